// A snapshot from elsewhere: the input is cut into its reference index (".ptr", after a 16-bit
// little-endian length) and its data file (".srf"), written into the snapshot folder of the
// scratch install and opened for reading through the snapshot manager; the data then goes
// into the restore of a fixture: a start-up event, a chart's slots, a timer, a text and a
// graph manager's record (a graph holding a chart), as the controller's restore reads its
// objects, each refusing what does not fit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/control/cv_graphs.h"
#include "engine/control/snap_file.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/event.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzzInstall() + "/snapshots";
  size_t ptrLength = 0;
  if (size >= 2) ptrLength = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
  const size_t at = size >= 2 ? 2 : size;
  if (ptrLength > size - at) ptrLength = size - at;
  fuzzWriteFile(folder + "/fixture.ptr", data + at, ptrLength);
  fuzzWriteFile(folder + "/fixture.srf", data + at + ptrLength, size - at - ptrLength);
  SnapFile snaps(folder.c_str());
  if (snaps.open("fixture", 2, 0)) {
    SnapshotStream* in = snaps.stream();
    Event start;
    Cv_Chart chart(1, 80);
    Cv_Timer timer;
    char text[80];
    int32_t words = 0;
    Cv_GraphManager graphs;
    auto* graph = new Cv_Graph(3);
    graph->charts.addElem(new Cv_Chart(1, 80));
    graphs.graphs.addElem(graph);
    if (start.restore(in) && chart.restore(in) && timer.restore(in) && snaps.readString(text, sizeof text)) {
      graphs.restore(in);
      while (in->getInt32(&words)) {
      }
    }
    snaps.close();
  }
  return 0;
}
