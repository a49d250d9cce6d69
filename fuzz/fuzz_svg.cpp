// The SVG reader of the map's drawing layer: SvgDrawing::readSvg.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "maps/svg_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SvgMap* layer = (fuzzInstall(), new SvgMap);
  const std::string path = fuzzInstall() + "/side/drawing.svg";
  if (!fuzzWriteFile(path, data, size)) return 0;
  SvgDrawing drawing(layer);
  drawing.readSvg(path.c_str(), WCoord(0, 0, 0));
  return 0;
}
