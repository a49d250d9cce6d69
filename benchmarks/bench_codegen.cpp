// The code generator on the sample database (data/samples/console/viredored): loading it and
// generating its engine sources into a temporary folder, beside loading it alone in the same
// run. The process loads as corvane_gen does, with the build's feature catalogue.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "database/database.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

const char* const kSample = CRV_SOURCE_DIR "/data/samples/console/viredored";

std::string outFolder() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/crv_bench_codegen_" + std::to_string(getpid());
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  envSet("CORVANE_DIR", CRV_BUILD_DIR);
  genProcessSetUp();
  std::atexit([] { fsRemoveTree(outFolder().c_str()); });
}

void BM_Load(benchmark::State& state) {
  setUp();
  for (auto _ : state) {
    Database db;
    std::string why;
    if (!genLoadDatabase(db, kSample, &why)) {
      state.SkipWithError(why.c_str());
      return;
    }
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_LoadAndGenerate(benchmark::State& state) {
  setUp();
  const std::string out = outFolder();
  for (auto _ : state) {
    Database db;
    std::string why;
    if (!genLoadDatabase(db, kSample, &why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    GenOptions options;
    options.name = db.options.targetName;
    GenReport report;
    if (!generateDatabase(db, out.c_str(), options, report)) {
      state.SkipWithError(report.problems.empty() ? "generation failed" : report.problems[0].c_str());
      return;
    }
  }
}
BENCHMARK(BM_LoadAndGenerate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
