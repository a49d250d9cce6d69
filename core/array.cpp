// Table allocation of the growable pointer array, kept out of the template so that every
// instance shares one allocation path (and one test seam).
#include "core/array.h"

#include <cstdio>

namespace {
int allocOkLeft = 0;    // allocations still allowed before the simulated failures
int allocFailLeft = 0;  // simulated failures still to come

bool simulatedFailure() {
  if (allocFailLeft <= 0) return false;
  if (allocOkLeft > 0) {
    allocOkLeft--;
    return false;
  }
  allocFailLeft--;
  return true;
}
}  // namespace

void arraySimulateAllocFailure(int succeed, int fail) {
  allocOkLeft = succeed > 0 ? succeed : 0;
  allocFailLeft = fail > 0 ? fail : 0;
}

namespace array_detail {

void** allocTable(int64_t n) {
  if (n <= 0) n = 1;  // a table always has room for its first item
  if (simulatedFailure()) return nullptr;
  return static_cast<void**>(std::calloc((size_t)n, sizeof(void*)));
}

void freeTable(void** table) { std::free(table); }

void* allocZeroed(size_t count, size_t size) {
  if (simulatedFailure()) return nullptr;
  return std::calloc(count, size);
}

void reportNoMemory() {
  std::printf("Array allocation error! No more memory!\n");
  std::fflush(stdout);
}

}  // namespace array_detail
