// The process's diagnostic log stream (see log_file.h).
#include "core/log_file.h"

FILE* logFile = nullptr;
