// Loading a database re-reads its FOM: the IEEE 1516-2010 reader (HlaDef::loadFom), the OMT
// document built from the model (OmtDef::importFom) and the document's relink, on a generated
// model of 2,000 object classes with 10 attributes each. BM_XmlReadMemoryReference parses the
// same text with libxml2's xmlReadMemory, for the readers' figures to stand beside. The file
// lives in $TMPDIR (default /tmp) and is removed at exit.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/folders.h"
#include "core/id_counter.h"
#include "networks/hla/fed_list.h"

namespace {

std::string benchFile() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/crv_bench_fom.xml";
}

std::string modelText() {
  std::string t =
      "<?xml version=\"1.0\"?>\n<objectModel>\n  <modelIdentification>\n"
      "    <name>Bench</name>\n    <type>FOM</type>\n  </modelIdentification>\n"
      "  <objects>\n    <objectClass>\n      <name>HLAobjectRoot</name>\n";
  for (int c = 0; c < 2000; c++) {
    t += "      <objectClass>\n        <name>Class" + std::to_string(c) +
         "</name>\n        <sharing>PublishSubscribe</sharing>\n"
         "        <semantics>A generated class</semantics>\n";
    for (int a = 0; a < 10; a++)
      t += "        <attribute>\n          <name>attr" + std::to_string(a) +
           "</name>\n          <dataType>HLAfloat64BE</dataType>\n"
           "          <updateType>Conditional</updateType>\n"
           "          <ownership>DivestAcquire</ownership>\n"
           "          <sharing>PublishSubscribe</sharing>\n"
           "          <transportation>HLAreliable</transportation>\n"
           "          <order>TimeStamp</order>\n        </attribute>\n";
    t += "      </objectClass>\n";
  }
  t += "    </objectClass>\n  </objects>\n</objectModel>\n";
  return t;
}

const std::string& text() {
  static const std::string t = [] {
    setIdMode(1);  // ids drawn in memory: the benchmark opens no database
    std::string s = modelText();
    FILE* f = std::fopen(benchFile().c_str(), "w");
    if (f) {
      std::fwrite(s.data(), 1, s.size(), f);
      std::fclose(f);
    }
    std::atexit([] { std::remove(benchFile().c_str()); });
    return s;
  }();
  return t;
}

void BM_LoadFom(benchmark::State& state) {
  text();
  FedList hla;
  hla.def.setFomFile(benchFile().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(hla.def.loadFom());
  state.SetBytesProcessed(state.iterations() * (int64_t)text().size());
}
BENCHMARK(BM_LoadFom)->Unit(benchmark::kMillisecond);

void BM_ImportFom(benchmark::State& state) {
  text();
  FedList hla;
  hla.def.setFomFile(benchFile().c_str());
  hla.def.loadFom();
  for (auto _ : state) {
    state.PauseTiming();
    hla.omt.removeKind(ALL);
    state.ResumeTiming();
    hla.omt.importFom(&hla.def);
  }
}
BENCHMARK(BM_ImportFom)->Unit(benchmark::kMillisecond);

void BM_Relink(benchmark::State& state) {
  text();
  FedList hla;
  hla.def.setFomFile(benchFile().c_str());
  hla.def.loadFom();
  hla.omt.importFom(&hla.def);
  for (auto _ : state) hla.omt.relink();
}
BENCHMARK(BM_Relink)->Unit(benchmark::kMillisecond);

void BM_XmlReadMemoryReference(benchmark::State& state) {
  const std::string& t = text();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(t.data(), (int)t.size(), "bench.xml", nullptr, 0);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(state.iterations() * (int64_t)t.size());
}
BENCHMARK(BM_XmlReadMemoryReference)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
