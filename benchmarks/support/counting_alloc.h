// A counting allocator for benchmarks that show a path allocates nothing: the program's own
// malloc, calloc and realloc (every shared library of the process, and operator new, reach
// them) count the calls made while counting is on, then hand over to the C library's.
// Include this header in exactly one source file of a benchmark program.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Counts the allocations made while it lives.
class Count {
 public:
  Count() : start_(calls()) { counting() = true; }
  ~Count() { counting() = false; }
  Count(const Count&) = delete;
  Count& operator=(const Count&) = delete;
  int64_t allocations() const { return calls() - start_; }

 private:
  int64_t start_;
};

}  // namespace benchalloc

extern "C" void* malloc(size_t size) noexcept {
  if (benchalloc::counting()) ++benchalloc::calls();
  return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept {
  if (benchalloc::counting()) ++benchalloc::calls();
  return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) noexcept {
  if (benchalloc::counting()) ++benchalloc::calls();
  return __libc_realloc(block, size);
}
