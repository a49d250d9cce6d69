// A counting allocator for benchmarks that show a path allocates nothing: the program's own
// malloc, calloc and realloc (every shared library of the process, and operator new, reach
// them) count the calls made while counting is on, then hand over to the C library's. Calls
// made directly from the OpenGL driver and the X libraries (their code loaded when counting
// starts) are counted apart, so that a drawing benchmark can tell its own allocations from
// the driver's. Include this header in exactly one source file of a benchmark program.
#pragma once

#include <link.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace benchalloc {

inline bool& counting() {
  static bool on = false;
  return on;
}
inline int64_t& calls() {
  static int64_t n = 0;
  return n;
}
inline int64_t& driverCalls() {
  static int64_t n = 0;
  return n;
}

// Address ranges of the driver's and the X libraries' code.
struct Ranges {
  static constexpr int kMost = 64;
  uintptr_t begin[kMost];
  uintptr_t end[kMost];
  int count = 0;
  bool holds(uintptr_t a) const {
    for (int i = 0; i < count; i++)
      if (a >= begin[i] && a < end[i]) return true;
    return false;
  }
};
inline Ranges& driverCode() {
  static Ranges r;
  return r;
}

inline bool isDriverLibrary(const char* path) {
  if (!path) return false;
  const char* marks[] = {"/dri/", "libGL", "libgallium", "libLLVM", "libglapi", "libX11",
                         "libxcb", "libEGL", "libOpenGL", "libdrm"};
  for (const char* m : marks)
    if (std::strstr(path, m)) return true;
  return false;
}

inline void findDriverCode() {
  Ranges& r = driverCode();
  r.count = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        Ranges* ranges = static_cast<Ranges*>(data);
        if (!isDriverLibrary(info->dlpi_name)) return 0;
        for (int i = 0; i < info->dlpi_phnum && ranges->count < Ranges::kMost; i++) {
          const ElfW(Phdr)& h = info->dlpi_phdr[i];
          if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
          ranges->begin[ranges->count] = info->dlpi_addr + h.p_vaddr;
          ranges->end[ranges->count] = info->dlpi_addr + h.p_vaddr + h.p_memsz;
          ranges->count++;
        }
        return 0;
      },
      &r);
}

inline void countCall(void* caller) {
  if (driverCode().holds(reinterpret_cast<uintptr_t>(caller)))
    ++driverCalls();
  else
    ++calls();
}

// Counts the allocations made while it lives.
class Count {
 public:
  Count() {
    findDriverCode();
    start_ = calls();
    driverStart_ = driverCalls();
    counting() = true;
  }
  ~Count() { counting() = false; }
  Count(const Count&) = delete;
  Count& operator=(const Count&) = delete;
  // Allocations other than the driver's.
  int64_t allocations() const { return calls() - start_; }
  int64_t driverAllocations() const { return driverCalls() - driverStart_; }

 private:
  int64_t start_ = 0;
  int64_t driverStart_ = 0;
};

}  // namespace benchalloc

extern "C" void* malloc(size_t size) noexcept {
  if (benchalloc::counting()) benchalloc::countCall(__builtin_return_address(0));
  return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept {
  if (benchalloc::counting()) benchalloc::countCall(__builtin_return_address(0));
  return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) noexcept {
  if (benchalloc::counting()) benchalloc::countCall(__builtin_return_address(0));
  return __libc_realloc(block, size);
}
