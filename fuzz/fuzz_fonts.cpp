// The bitmap font loader: FtFont::init opens the face with FreeType and renders the 128 glyphs
// it keeps (no drawing context needed: glyphs become pixel arrays, drawn later).
#include <cstddef>
#include <cstdint>

#include "draw/fonts.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/fonts/face.font";
  if (!fuzzWriteFile(path, data, size)) return 0;
  FtFont font;
  font.init(path.c_str(), 12);
  return 0;
}
