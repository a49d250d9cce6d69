// libcrv_frame_log.so: loaded into a program with LD_PRELOAD, it writes the time of each of its
// OpenGL buffer swaps (glXSwapBuffers), one line of monotonic-clock nanoseconds each, to the
// file CRV_FRAME_LOG names (nothing without it), and hands the swap on to the driver. It takes
// itself out of the environment the program hands its children (an engine the GUI starts does
// not log into the same file). scripts/rundesk-fps reads the file.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

FILE* g_log = nullptr;
using SwapFn = void (*)(void*, unsigned long);
SwapFn g_swap = nullptr;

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

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
  if (!g_swap) g_swap = reinterpret_cast<SwapFn>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
  if (g_swap) g_swap(display, drawable);
  if (!g_log) return;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::fprintf(g_log, "%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  std::fflush(g_log);
}
