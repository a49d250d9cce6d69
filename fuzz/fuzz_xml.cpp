// The XML reader of the system's own XML files: every line's tag and attributes, then the
// file again item by item, as the flight-plan and layer readers go through it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/temp_strings.h"
#include "core/xml.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/side/F.xml";
  if (!fuzzWriteFile(path, data, size)) return 0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  for (int lines = 0; lines < 100000; lines++) {
    const char* tag = xmlNextTag(f);
    if (std::feof(f) && (!tag || !*tag)) break;
    xmlParseTag(tag);
    for (int i = 0; i < xmlTagList.nbElem(); i++) xmlAttrValue(i);
    xmlGetAttrIn(tag, "name");
  }
  std::rewind(f);
  xmlFindTag(f, "FPoint");
  xmlPeekTag(f, "FPoint");
  xmlReadValue(f, "Name");
  while (char* item = xmlReadItem(f, 1, 1)) {
    xmlLineValue(item, nullptr);
    std::free(item);
  }
  std::rewind(f);
  while (char* tag = xmlReadTag(f, 0, 1)) std::free(tag);
  std::fclose(f);
  return 0;
}
