// The FOM readers of the HLA manager's object model (HLA 1.3 FED, IEEE 1516-2000 and
// 1516-2010 XML, told apart by their content) and the OMT document built from what they read,
// with the mark pass over its items (every item marked with the types it uses, then cleared).
#include <cstddef>
#include <cstdint>

#include "core/temp_strings.h"
#include "fuzz/fuzz_support.h"
#include "networks/hla/fed_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/side/F.fom";
  if (!fuzzWriteFile(path, data, size)) return 0;
  FedList hla;
  hla.def.setFomFile(path.c_str());
  if (hla.def.loadFom()) {
    hla.omt.importFom(&hla.def);
    for (int i = 0; i < hla.omt.count(); i++) hla.omt.item(i)->setMark(1);
    hla.omt.clearMarks();
  }
  strGetReset();
  return 0;
}
