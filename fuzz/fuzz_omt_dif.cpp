// OMT file import of an HLA 1.3 OMT DIF text: the parenthesised blocks, their records and the
// standard completion of the document; then the mark pass over what was read (every item marked,
// the types it uses with it, and the marks cleared), which types naming each other must end.
#include <cstddef>
#include <cstdint>

#include "core/temp_strings.h"
#include "fuzz/fuzz_support.h"
#include "networks/hla/omt_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/side/F.omt";
  if (!fuzzWriteFile(path, data, size)) return 0;
  OmtDef doc;
  doc.importFile(path.c_str());
  for (int i = 0; i < doc.count(); i++) doc.item(i)->setMark(1);
  doc.clearMarks();
  strGetReset();
  return 0;
}
