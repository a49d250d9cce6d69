// The build-error scanner: the compiler's and linker's output that an engine build leaves in
// "io1.err" and "io2.err". One process-wide list of the error lines last listed.
#pragma once

#include <string>
#include <vector>

class DbOptions;

// Deletes "<folder>/io1.err" and "<folder>/io2.err" when they exist.
void clearErrors(const char* folder);
// Empties the error-line list, then prints (and keeps) every line of the two files, each up
// to 1023 characters, that contains ".cpp(".
void listErrors(const char* folder);
const std::vector<std::string>& errorLines();
// The verdict on a build: -1 when the error files are (nearly) empty, 1 when the last error
// found stands and the built program is missing, else 0. The files lie in the current Nimbrel
// viewer's folder (nimbrelFolder non-empty), in "<genFolder>/COM" for the COM-server build
// (build kind 2), else in the options' build folder.
int checkBuild(DbOptions* options, const char* nimbrelFolder = nullptr,
               const char* genFolder = nullptr);
// The verdict of one file: 0 after a "link.exe" line, 1 after an error line; the last counts.
// Starts from verdict.
int scanErrorFile(const char* path, int verdict);
