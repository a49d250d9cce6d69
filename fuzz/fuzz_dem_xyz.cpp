// dem_to_xyz's reader and conversion: the first byte picks the operator's answers (all, every
// 2nd column and 3rd row, a subset), the rest is the DEM.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/dem_to_xyz/dem_to_xyz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const char* const kAnswers[] = {"0\n1\n", "1\n2\n3\n1.5\n", "2\n2\n3\n1\n2\n-0.5\n"};
  static FILE* sink = std::fopen("/dev/null", "w");
  std::string answers = kAnswers[data[0] % 3];
  FILE* in = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "r");
  FILE* ask = fmemopen(&answers[0], answers.size(), "r");
  if (in && ask && sink) {
    DemXyzStreams io;
    io.input = in;
    io.inputName = "fuzz.dem";
    io.answers = ask;
    io.output = sink;
    io.report = sink;
    io.console = sink;
    demToXyz(io);
  }
  if (in) std::fclose(in);
  if (ask) std::fclose(ask);
  return 0;
}
