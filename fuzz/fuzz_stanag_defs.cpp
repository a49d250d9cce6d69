// The STANAG 4586 definition readers: the input as a ".def" message description, as a
// "msgSet3" XML message set and as a name table of the edition.
#include <cstddef>
#include <cstdint>

#include "core/temp_strings.h"
#include "fuzz/fuzz_support.h"
#include "networks/stanag/stn_msg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string side = fuzzInstall() + "/side/";
  for (const char* name : {"F.def", "F.xml"}) {
    const std::string path = side + name;
    if (!fuzzWriteFile(path, data, size)) return 0;
    StnMsgList list;
    list.settings.edition = 3;
    list.definitions.importFile(path.c_str());
    list.definitions.readNameTable(path.c_str(), list.definitions.vehicleNames);
  }
  strGetReset();
  return 0;
}
