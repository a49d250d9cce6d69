// The entry point libFuzzer and the replay program call: the target's own input step (its
// LLVMFuzzerTestOneInput, compiled as fuzzTargetOneInput), then the kernel's temporary strings
// released. A run then frees what it allocated: libFuzzer runs an input again and scans the
// whole heap for leaks whenever a run leaves more blocks allocated than it found, which a run
// that refills the string ring after another input's reset would otherwise do every time.
#include <cstddef>
#include <cstdint>

#include "core/temp_strings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int result = fuzzTargetOneInput(data, size);
  strGetReset();
  return result;
}
