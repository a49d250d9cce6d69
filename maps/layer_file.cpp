// Helpers of the layers' own file readers (see layer_file.h).
#include "maps/layer_file.h"

#include <cstdarg>
#include <cstdio>

#include "core/log_file.h"

void layerLog(const char* format, ...) {
  if (!logFile) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(logFile, format, args);
  va_end(args);
  std::fflush(logFile);
}

namespace {

// Bytes from the current position to the end of the file.
long bytesLeft(FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end - here;
}

}  // namespace

int layerCountFits(MapIn& in, const char* what, int n) {
  if (n >= 0 && in.file() && static_cast<long>(n) <= bytesLeft(in.file()) / 2) return 1;
  layerLog("%s: %d entries cannot be held by the rest of the file; nothing of it was taken\n",
           what, n);
  return in.fail(what);
}
