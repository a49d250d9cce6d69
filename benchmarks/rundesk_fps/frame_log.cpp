// libcrv_frame_log.so: loaded into a program with LD_PRELOAD, it logs the program's OpenGL
// frames to the file CRV_FRAME_LOG names (nothing without it): "c <ns>" at the first glClear
// after a buffer swap (where a frame's drawing begins) and "s <ns>" when a swap
// (glXSwapBuffers) has returned, in nanoseconds of the monotonic clock; each call is handed on
// to the driver. It takes itself out of the environment the program hands its children (an
// engine the GUI starts does not log into the same file). scripts/rundesk-fps reads the file.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

FILE* g_log = nullptr;
bool g_cleared = false;   // a glClear since the last swap
using SwapFn = void (*)(void*, unsigned long);
using ClearFn = void (*)(unsigned);
SwapFn g_swap = nullptr;
ClearFn g_clear = nullptr;

void mark(char what) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::fprintf(g_log, "%c %lld\n", what,
               static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  std::fflush(g_log);
}

__attribute__((constructor)) void openLog() {
  const char* path = std::getenv("CRV_FRAME_LOG");
  if (path && *path) g_log = std::fopen(path, "w");
  unsetenv("LD_PRELOAD");
  unsetenv("CRV_FRAME_LOG");
}

__attribute__((destructor)) void closeLog() {
  if (g_log) std::fclose(g_log);
  g_log = nullptr;
}

}  // namespace

extern "C" void glClear(unsigned mask) {
  if (!g_clear) g_clear = reinterpret_cast<ClearFn>(dlsym(RTLD_NEXT, "glClear"));
  if (g_log && !g_cleared) mark('c');
  g_cleared = true;
  if (g_clear) g_clear(mask);
}

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
  if (!g_swap) g_swap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  if (g_swap) g_swap(display, drawable);
  if (g_log) mark('s');
  g_cleared = false;
}
