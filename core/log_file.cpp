// The process's diagnostic log stream (see log_file.h).
#include "core/log_file.h"

FILE* logFile = nullptr;

void logText(const char* text) {
  if (!logFile) return;
  std::fputs(text, logFile);
  std::fflush(logFile);
}
