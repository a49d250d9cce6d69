// The process's diagnostic log: "gui_out.txt" in the runtime GUI, "sim_out.txt" in an engine.
// A C stream that stays null until the program opens its log; kernel code writes its warning
// lines to it with fprintf only while it is not null. The program that opens it closes it.
#pragma once

#include <cstdio>

extern FILE* logFile;

// The text written to the log as it is, and flushed, while the log is open.
void logText(const char* text);
