// Throughput of the database line primitives on a 50 MB file of records, each a token line,
// a counted block of user code and a character line. The file lives in $TMPDIR (default /tmp)
// and is removed at exit unless CRV_BENCH_KEEP is set (to compare with `cat` on it).
// Reports bytes per second of file processed; BM_PlainReadReference reads the same file as
// `cat` does, for the reader's figure to stand beside, and BM_PlainReadWholeReference (and
// BM_PlainReadWholeAndScanReference) read it with one fread into one fresh buffer, for
// fileReadAll's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/text_io.h"

namespace {

constexpr long long kTargetBytes = 50LL * 1000 * 1000;

std::string benchFile() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/crv_bench_text_io.txt";
}

// A record's texts: a name with spaces and a block of code with leading blanks, CR LF line
// ends, a quoted string and blank lines, as user code in a database looks.
struct Record {
  std::string name = "entity number 12345 of the scenario";
  std::string code;
  Record() {
    for (int i = 0; i < 8; i++)
      code += "    if (speed > max_speed) { speed = max_speed; log(\"limit \", i); }\r\n";
    code += "\r\n\r\n\r\n// end of the routine\r\n";
  }
};

// Writes records until the file holds about kTargetBytes; returns the bytes written.
long long writeFile(const std::string& path, int* records) {
  static Record r;
  FILE* f = fileOpen(path.c_str(), "w");
  if (!f) return 0;
  std::string code = r.code;
  int n = 0;
  while (ftell(f) < kTargetBytes) {
    fileWriteString(f, r.name.c_str());
    fileWriteText(f, &code[0]);  // normalised in place: the same bytes every time
    fileWriteChar(f, 'x');
    n++;
  }
  long long size = ftell(f);
  fclose(f);
  if (records) *records = n;
  return size;
}

void BM_WriteTokenLinesAndBlocks(benchmark::State& state) {
  std::string path = benchFile();
  long long bytes = 0;
  for (auto _ : state) bytes += writeFile(path, nullptr);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteTokenLinesAndBlocks)->Unit(benchmark::kMillisecond);

void BM_ReadTokenLinesAndBlocks(benchmark::State& state) {
  std::string path = benchFile();
  int records = 0;
  long long size = writeFile(path, &records);
  if (size == 0) {
    state.SkipWithError("cannot write the benchmark file");
    return;
  }
  for (auto _ : state) {
    FILE* f = fileOpen(path.c_str(), "r");
    long long chars = 0;
    for (int i = 0; i < records; i++) {
      chars += (long long)strlen(fileReadString(f));
      char* code = fileReadText(f);
      chars += code ? (long long)strlen(code) : 0;
      free(code);
      chars += fileReadChar(f) == 'x';
    }
    fclose(f);
    benchmark::DoNotOptimize(chars);
  }
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["file_MB"] = (double)size / 1e6;
}
BENCHMARK(BM_ReadTokenLinesAndBlocks)->Unit(benchmark::kMillisecond);

// The reference: the same file read in 64 KiB pieces and thrown away, as `cat` to /dev/null.
void BM_PlainReadReference(benchmark::State& state) {
  std::string path = benchFile();
  long long size = fileSize(path.c_str());
  if (size == 0) size = writeFile(path, nullptr);
  std::vector<char> buf(1 << 16);
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      state.SkipWithError("cannot open the benchmark file");
      return;
    }
    long long got = 0;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) got += (long long)n;
    std::fclose(f);
    benchmark::DoNotOptimize(got);
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_PlainReadReference)->Unit(benchmark::kMillisecond);

// The references of fileReadAll: the file read with one fread into one buffer of its size,
// taken from the heap and given back each time as fileReadAll's is; with scan, its bytes
// then looked at once (a search for a byte that is not there), as any reader of the text
// does. Where the first look at a fresh page from the program is dear (a virtual machine
// with shadow page tables), the scan costs as much as the read.
void plainReadWhole(benchmark::State& state, bool scan) {
  std::string path = benchFile();
  long long size = fileSize(path.c_str());
  if (size == 0) size = writeFile(path, nullptr);
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    char* all = f ? static_cast<char*>(std::malloc(size_t(size) + 1)) : nullptr;
    if (!all) {
      if (f) std::fclose(f);
      state.SkipWithError("cannot read the benchmark file");
      return;
    }
    const size_t got = std::fread(all, 1, size_t(size), f);
    all[got] = 0;
    std::fclose(f);
    if (scan) benchmark::DoNotOptimize(std::memchr(all, '\r', got));
    benchmark::DoNotOptimize(all);
    std::free(all);
  }
  state.SetBytesProcessed(state.iterations() * size);
}
void BM_PlainReadWholeReference(benchmark::State& state) { plainReadWhole(state, false); }
BENCHMARK(BM_PlainReadWholeReference)->Unit(benchmark::kMillisecond);
void BM_PlainReadWholeAndScanReference(benchmark::State& state) { plainReadWhole(state, true); }
BENCHMARK(BM_PlainReadWholeAndScanReference)->Unit(benchmark::kMillisecond);

void BM_ReadWholeFile(benchmark::State& state) {
  std::string path = benchFile();
  long long size = fileSize(path.c_str());
  if (size == 0) size = writeFile(path, nullptr);
  for (auto _ : state) {
    char* all = fileReadAll(path.c_str());
    benchmark::DoNotOptimize(all);
    free(all);
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMillisecond);

struct RemoveAtExit {
  ~RemoveAtExit() {
    if (!std::getenv("CRV_BENCH_KEEP")) std::remove(benchFile().c_str());
  }
} removeAtExit;

}  // namespace

BENCHMARK_MAIN();
