// Pictures decoded by SDL_image (PNG, JPEG, GIF, BMP and the rest it knows): the decoding half
// of loadTextureFile, up to the RGBA rows a texture would be made of.
#include <cstddef>
#include <cstdint>

#include "draw/pictures.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/side/picture.img";
  if (!fuzzWriteFile(path, data, size)) return 0;
  if (PictureRows* rows = decodePictureFile(path.c_str())) freePictureRows(rows);
  return 0;
}
