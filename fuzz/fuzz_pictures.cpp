// The picture readers: the first byte picks one, the rest is the file. 0: the TGA decoder;
// 1 to 4: the JPEG, PNG, GIF and BMP size probes; 5: the TGA header probe.
#include <cstddef>
#include <cstdint>

#include "draw/pictures.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int which = data[0] % 6;
  data++;
  size--;
  if (which == 0) {
    TgaPicture picture;
    picture.decode(data, size);
    return 0;
  }
  const std::string path = fuzzInstall() + "/side/picture";
  if (!fuzzWriteFile(path, data, size)) return 0;
  switch (which) {
    case 1: { JpegPicture p; p.readSize(path.c_str()); break; }
    case 2: { PngPicture p; p.readSize(path.c_str()); break; }
    case 3: { GifPicture p; p.readSize(path.c_str()); break; }
    case 4: { BmpPicture p; p.readSize(path.c_str()); break; }
    default: { TgaPicture p; p.readHeader(path.c_str()); break; }
  }
  return 0;
}
