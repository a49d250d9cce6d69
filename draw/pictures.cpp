// TGA reader, picture size probes and the SDL_image texture loader (see pictures.h).
#include "draw/pictures.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "platform/fs.h"

namespace {

constexpr size_t kTgaHeader = 18;

unsigned readLe16(const unsigned char* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }
unsigned readBe16(const unsigned char* p) { return (unsigned(p[0]) << 8) | unsigned(p[1]); }
uint32_t readBe32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
int32_t readLe32(const unsigned char* p) {
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                 (uint32_t(p[3]) << 24));
}

// Whole file into memory; false when it cannot be opened or read (or is absurdly large).
bool readWholeFile(const char* path, std::vector<unsigned char>& out) {
  FILE* f = path ? fsOpen(path, "rb") : nullptr;
  if (!f) return false;
  out.clear();
  unsigned char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
    if (out.size() + n > size_t(TGA_MAX_BYTES) + (size_t(1) << 20)) {
      fprintf(stderr, "cannot read picture %s: file larger than %lld bytes\n", path,
              (long long)TGA_MAX_BYTES);
      fclose(f);
      return false;
    }
    out.insert(out.end(), buf, buf + n);
  }
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

// Reads up to n leading bytes of a file; the number read, -1 when it cannot be opened.
long readHead(const char* path, unsigned char* buf, size_t n) {
  FILE* f = path ? fsOpen(path, "rb") : nullptr;
  if (!f) return -1;
  size_t got = fread(buf, 1, n, f);
  fclose(f);
  return long(got);
}

// The magnification and minification filters of the bound texture for filter 0 (nearest),
// 1 (linear), 2 (linear, nearest mipmap) and 3 (linear, linear mipmaps); others leave them.
void setFilter(int filter) {
  static const GLint kFilters[][2] = {{GL_NEAREST, GL_NEAREST},
                                      {GL_LINEAR, GL_LINEAR},
                                      {GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
                                      {GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR}};
  if (filter < 0 || filter >= static_cast<int>(sizeof kFilters / sizeof kFilters[0])) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, kFilters[filter][0]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, kFilters[filter][1]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TgaPicture

TgaPicture::TgaPicture(const char* file, int* error) {
  int code = load(file);
  if (error) *error = code;
}

TgaPicture::TgaPicture(const TgaPicture& other) { *this = other; }

TgaPicture& TgaPicture::operator=(const TgaPicture& other) {
  if (this == &other) return *this;
  unload();
  width = other.width;
  height = other.height;
  bpp = other.bpp;
  if (other.loaded && other.data) {
    size_t n = size_t(other.width) * size_t(other.height) * size_t(other.bpp);
    data = static_cast<unsigned char*>(malloc(n ? n : 1));
    if (data) {
      memcpy(data, other.data, n);
      loaded = 1;
    }
  }
  return *this;
}

TgaPicture::~TgaPicture() { free(data); }

int TgaPicture::readHeader(const char* file) {
  unsigned char h[kTgaHeader];
  long n = readHead(file, h, sizeof h);
  if (n < 0) return TGA_CANNOT_OPEN;
  if (n < long(kTgaHeader)) {
    fprintf(stderr, "cannot read TGA header of %s: file holds %ld of 18 header bytes\n", file, n);
    return TGA_UNSUPPORTED;
  }
  width = int32_t(readLe16(h + 12));
  height = int32_t(readLe16(h + 14));
  bpp = h[16] / 8;
  return TGA_OK;
}

int TgaPicture::load(const char* file) {
  std::vector<unsigned char> bytes;
  if (!readWholeFile(file, bytes)) return TGA_CANNOT_OPEN;
  return decode(bytes.data(), bytes.size());
}

int TgaPicture::decode(const unsigned char* bytes, size_t length) {
  unload();
  if (!bytes || length < kTgaHeader) {
    fprintf(stderr, "cannot decode TGA picture: %zu bytes is shorter than its 18-byte header\n",
            bytes ? length : size_t(0));
    return TGA_UNSUPPORTED;
  }
  const unsigned idLength = bytes[0];
  const unsigned type = bytes[2];
  const int64_t w = readLe16(bytes + 12);
  const int64_t h = readLe16(bytes + 14);
  const int64_t pixelBytes = bytes[16] / 8;
  const bool topFirst = (bytes[17] & 0x20) != 0;

  if ((type != 2 && type != 10) || (pixelBytes != 3 && pixelBytes != 4)) return TGA_UNSUPPORTED;
  if (w == 0 || h == 0) {
    fprintf(stderr, "cannot decode TGA picture: size %lldx%lld is empty\n", (long long)w,
            (long long)h);
    return TGA_UNSUPPORTED;
  }
  const int64_t total = w * h * pixelBytes;  // 64-bit: 65535 * 65535 * 4 does not fit 32 bits
  if (total > TGA_MAX_BYTES || w > PICTURE_MAX_SIDE || h > PICTURE_MAX_SIDE) {
    fprintf(stderr, "cannot decode TGA picture: size %lldx%lld exceeds %d pixels a side or %lld "
            "bytes; nothing loaded\n", (long long)w, (long long)h, PICTURE_MAX_SIDE,
            (long long)TGA_MAX_BYTES);
    return TGA_NO_MEMORY;
  }
  size_t pos = kTgaHeader + idLength;
  if (type == 2 && (pos > length || length - pos < size_t(total))) {
    fprintf(stderr, "cannot decode TGA picture: %lldx%lld needs %lld pixel bytes, the file holds "
            "%zu; nothing loaded\n", (long long)w, (long long)h, (long long)total,
            pos > length ? size_t(0) : length - pos);
    return TGA_UNSUPPORTED;
  }
  // A run-length packet (a count byte and one pixel, or a count byte and its pixels) gives at
  // most 128 pixels: a size beyond what the rest of the file can give is refused before the
  // pixels are allocated.
  const size_t pb = size_t(pixelBytes);
  const size_t rest = pos > length ? size_t(0) : length - pos;
  if (type == 10 && w * h > int64_t(rest / (1 + pb)) * 128 + 128) {
    fprintf(stderr, "cannot decode TGA picture: %lldx%lld pixels are more than the %zu bytes of "
            "run-length packets can give; nothing loaded\n", (long long)w, (long long)h, rest);
    return TGA_UNSUPPORTED;
  }
  // Zero-filled, so that an RLE stream cut short leaves defined (transparent black) pixels.
  unsigned char* out = static_cast<unsigned char*>(calloc(size_t(total), 1));
  if (!out) return TGA_NO_MEMORY;
  const size_t outBytes = size_t(total);

  if (type == 2) {
    for (size_t o = 0; o < outBytes; o += pb, pos += pb) {
      out[o] = bytes[pos + 2];
      out[o + 1] = bytes[pos + 1];
      out[o + 2] = bytes[pos];
      if (pb == 4) out[o + 3] = bytes[pos + 3];
    }
  } else {
    size_t o = 0;
    while (o < outBytes && pos < length) {
      const unsigned char head = bytes[pos++];
      size_t n = size_t(head & 0x7f) + 1;
      if (n > (outBytes - o) / pb) n = (outBytes - o) / pb;  // never past the image
      if (head & 0x80) {
        if (length - pos < pb) break;  // the run's pixel is missing
        const unsigned char* px = bytes + pos;
        pos += pb;
        for (size_t i = 0; i < n; i++, o += pb) {
          out[o] = px[2];
          out[o + 1] = px[1];
          out[o + 2] = px[0];
          if (pb == 4) out[o + 3] = px[3];
        }
      } else {
        for (size_t i = 0; i < n; i++, o += pb) {
          if (length - pos < pb) {  // the file ends inside the packet
            pos = length;
            break;
          }
          out[o] = bytes[pos + 2];
          out[o + 1] = bytes[pos + 1];
          out[o + 2] = bytes[pos];
          if (pb == 4) out[o + 3] = bytes[pos + 3];
          pos += pb;
        }
      }
    }
  }

  if (topFirst) {
    const size_t rowBytes = size_t(w) * pb;
    std::vector<unsigned char> tmp(rowBytes);
    for (int64_t i = 0; i < h / 2; i++) {
      unsigned char* a = out + size_t(i) * rowBytes;
      unsigned char* b = out + size_t(h - 1 - i) * rowBytes;
      memcpy(tmp.data(), a, rowBytes);
      memcpy(a, b, rowBytes);
      memcpy(b, tmp.data(), rowBytes);
    }
  }
  data = out;
  width = int32_t(w);
  height = int32_t(h);
  bpp = int32_t(pixelBytes);
  loaded = 1;
  return TGA_OK;
}

void TgaPicture::upload(unsigned int texture, int filter) {
  if (!loaded || !data) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of 3-byte pixels are not 4-aligned
  glTexImage2D(GL_TEXTURE_2D, 0, bpp, width, height, 0, bpp == 3 ? GL_RGB : GL_RGBA,
               GL_UNSIGNED_BYTE, data);
  glPopClientAttrib();
  setFilter(filter);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

unsigned int TgaPicture::makeTexture(int filter) {
  if (!loaded) return 0;
  GLuint t = 0;
  glGenTextures(1, &t);
  upload(t, filter);
  return t;
}

int TgaPicture::loadTexture(const char* file, unsigned int* texture, int filter) {
  int code = load(file);
  if (code != TGA_OK) return code;
  if (texture) *texture = loaded ? makeTexture(filter) : 0;
  return TGA_OK;
}

int TgaPicture::loadTextureFromMemory(const unsigned char* bytes, size_t length,
                                      unsigned int* texture, int filter) {
  int code = decode(bytes, length);
  if (code != TGA_OK) return code;
  if (texture) *texture = loaded ? makeTexture(filter) : 0;
  return TGA_OK;
}

int TgaPicture::loadInto(const char* file, unsigned int texture, int filter) {
  int code = load(file);
  if (code == TGA_OK) upload(texture, filter);
  return code;
}

int TgaPicture::decodeInto(const unsigned char* bytes, size_t length, unsigned int texture,
                           int filter) {
  int code = decode(bytes, length);
  if (code == TGA_OK) upload(texture, filter);
  return code;
}

void TgaPicture::reupload(unsigned int texture) {
  if (!loaded || !data) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, bpp, width, height, 0, bpp == 3 ? GL_RGB : GL_RGBA,
               GL_UNSIGNED_BYTE, data);
  glPopClientAttrib();
}

void TgaPicture::updateTexture(unsigned int texture) {
  // The sub-image is sent as RGBA bytes: only a 4-byte picture holds enough of them.
  if (!loaded || !data || bpp != 4) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, data);
}

void TgaPicture::unload() {
  free(data);
  data = nullptr;
  loaded = 0;
  width = 0;
  height = 0;
  bpp = 0;
}

// ---------------------------------------------------------------------------------------------
// Size probes

int JpegPicture::readSize(const char* path) {
  FILE* f = path ? fsOpen(path, "rb") : nullptr;
  if (!f) return 0;
  int result = 0;
  if (fgetc(f) != 0xFF || fgetc(f) != 0xD8) {
    fclose(f);
    return 0;
  }
  for (;;) {
    int c = fgetc(f);
    if (c == EOF || c != 0xFF) break;  // bytes before the next marker end the search
    do c = fgetc(f);
    while (c == 0xFF);
    if (c == EOF) break;
    const int m = c;
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      unsigned char b[7];
      if (fread(b, 1, sizeof b, f) != sizeof b) break;  // length, precision, height, width
      const int h = int(readBe16(b + 3));
      const int w = int(readBe16(b + 5));
      if (fgetc(f) == EOF) break;  // the component count must follow
      height = h;
      width = w;
      result = 1;
      break;
    }
    if (m == 0xD9 || m == 0xDA) break;
    unsigned char lb[2];
    if (fread(lb, 1, 2, f) != 2) break;
    const unsigned len = readBe16(lb);
    if (len <= 1) break;
    if (fseek(f, long(len) - 2, SEEK_CUR) != 0) break;
  }
  fclose(f);
  return result;
}

int PngPicture::readSize(const char* path) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  unsigned char h[24];
  if (readHead(path, h, sizeof h) < long(sizeof h)) return 0;
  if (memcmp(h, sig, 8) != 0 || memcmp(h + 12, "IHDR", 4) != 0) return 0;
  const uint32_t w = readBe32(h + 16), hh = readBe32(h + 20);
  if (w > 0x7fffffffu || hh > 0x7fffffffu) return 0;
  width = int32_t(w);
  height = int32_t(hh);
  return 1;
}

int GifPicture::readSize(const char* path) {
  unsigned char h[24];
  if (readHead(path, h, sizeof h) < long(sizeof h)) return 0;
  if (memcmp(h, "GIF", 3) != 0) return 0;
  width = int32_t(readLe16(h + 6));
  height = int32_t(readLe16(h + 8));
  return 1;
}

int BmpPicture::readSize(const char* path) {
  // File header (14 bytes), then either a BITMAPCOREHEADER (12 bytes, 16-bit sizes) or an
  // info header of 40 bytes or more (32-bit sizes; a negative height means top-down rows).
  unsigned char h[26];
  long n = readHead(path, h, sizeof h);
  if (n < 22 || h[0] != 'B' || h[1] != 'M') return 0;
  const int32_t headerSize = readLe32(h + 14);
  if (headerSize == 12) {
    width = int32_t(readLe16(h + 18));
    height = int32_t(readLe16(h + 20));
    return 1;
  }
  if (headerSize < 40 || n < 26) return 0;
  const int32_t w = readLe32(h + 18), hh = readLe32(h + 22);
  if (w <= 0 || hh == INT32_MIN || hh == 0) return 0;
  width = w;
  height = hh < 0 ? -hh : hh;
  return 1;
}

namespace {

template <class Picture>
int loadPicture(Picture* p, const char* path, unsigned int* texture) {
  p->readSize(path);
  unsigned int t = loadTextureFile(path, true);
  if (texture) *texture = t;
  glBindTexture(GL_TEXTURE_2D, t);
  return t != 0 ? 1 : 0;
}

// What the walk of a GIF up to the end of its first image (the one SDL_image decodes) finds.
enum GifWalk { GIF_NOT_GIF, GIF_CUT_SHORT, GIF_WHOLE };

// Walks a GIF's blocks up to the end of its first image, giving that image's size (not the
// screen size of the header). A GIF that ends before (in an extension, the image descriptor
// or the image's data blocks) is cut short: the decoder can loop for ever on it.
GifWalk gifFirstImage(const char* path, int64_t* w, int64_t* h) {
  FILE* f = fsOpen(path, "rb");
  if (!f) return GIF_NOT_GIF;
  unsigned char head[13];
  GifWalk walk = GIF_NOT_GIF;
  // Data blocks up to an empty one; false when the file ends first.
  auto skipBlocks = [f]() {
    int n = fgetc(f);
    while (n > 0) {
      fseek(f, n, SEEK_CUR);
      n = fgetc(f);
    }
    return n == 0;
  };
  if (fread(head, 1, sizeof head, f) == sizeof head && memcmp(head, "GIF", 3) == 0) {
    walk = GIF_CUT_SHORT;
    if (head[10] & 0x80) fseek(f, 3L << ((head[10] & 7) + 1), SEEK_CUR);  // colour table
    // Up to the first image descriptor: extensions (a label, then data blocks) are passed
    // over, and so are stray bytes, as the decoder does.
    int c = fgetc(f);
    while (c != EOF && c != 0x2c && c != 0x3b) {
      if (c == 0x21 && (fgetc(f) == EOF || !skipBlocks())) {
        c = EOF;
        break;
      }
      c = fgetc(f);
    }
    unsigned char d[9];
    if (c == 0x2c && fread(d, 1, sizeof d, f) == sizeof d) {
      *w = readLe16(d + 4);
      *h = readLe16(d + 6);
      if (d[8] & 0x80) fseek(f, 3L << ((d[8] & 7) + 1), SEEK_CUR);  // local colour table
      if (fgetc(f) != EOF && skipBlocks()) walk = GIF_WHOLE;  // code size, then the data
    }
  }
  fclose(f);
  return walk;
}

// A GIF is handed to the decoder from memory, followed by zeros: the decoder reads an
// extension's blocks until an empty one and loops for ever when the file ends first (wherever
// its reading of a damaged file has got to); a zero is an empty block. False for other files
// (and GIFs above TGA_MAX_BYTES), which the decoder reads from the file.
bool readGifPadded(const char* path, std::vector<unsigned char>* bytes) {
  FILE* f = fsOpen(path, "rb");
  if (!f) return false;
  unsigned char magic[3];
  long size = -1;
  if (fread(magic, 1, 3, f) == 3 && memcmp(magic, "GIF", 3) == 0 && fseek(f, 0, SEEK_END) == 0)
    size = ftell(f);
  bool read = false;
  if (size > 0 && size <= TGA_MAX_BYTES && fseek(f, 0, SEEK_SET) == 0) {
    bytes->assign(size_t(size) + 512, 0);
    read = fread(bytes->data(), 1, size_t(size), f) == size_t(size);
  }
  fclose(f);
  return read;
}

// Why the decoder must not be given the picture, checked on its header before anything is
// allocated for it; empty when it may. The size is the first image's for a GIF (a GIF image
// of 0 pixels is refused: the decoder writes through a surface it never made; so is a GIF
// cut short before the end of its first image, on which it can loop for ever), the header's
// for PNG, JPEG and BMP: each side at most PICTURE_MAX_SIDE, the RGBA pixels at most
// TGA_MAX_BYTES, and an uncompressed BMP's rows within the file. A BMP whose header the size
// probe does not know is refused (the decoder took one of 26 bytes, and a size from it).
std::string pictureRefusal(const char* path) {
  int64_t w = -1, h = -1;
  JpegPicture jpeg;
  PngPicture png;
  BmpPicture bmp;
  bool isBmp = false;
  const GifWalk gif = gifFirstImage(path, &w, &h);
  if (gif == GIF_CUT_SHORT) return "it ends before its first image is whole";
  if (gif == GIF_WHOLE) {
    if (w == 0 || h == 0) return "its first image has no pixels";
  } else if (png.readSize(path)) {
    w = png.width, h = png.height;
  } else if (jpeg.readSize(path)) {
    w = jpeg.width, h = jpeg.height;
  } else if (bmp.readSize(path)) {
    w = bmp.width, h = bmp.height;
    isBmp = true;
  } else {
    unsigned char magic[2];
    if (readHead(path, magic, 2) == 2 && magic[0] == 'B' && magic[1] == 'M')
      return "its BMP header is not one this loader knows";
    return std::string();  // left to the decoder, which refuses what it does not know
  }
  if (w > PICTURE_MAX_SIDE || h > PICTURE_MAX_SIDE || w * h * 4 > TGA_MAX_BYTES)
    return "its size " + std::to_string(w) + "x" + std::to_string(h) + " is beyond " +
           std::to_string(PICTURE_MAX_SIDE) + " pixels a side or " +
           std::to_string(TGA_MAX_BYTES) + " bytes of pixels";
  // The decoder's surfaces are narrower than PICTURE_MAX_SIDE: at that width it makes none,
  // and its GIF reader then writes through the surface it does not have.
  if (w >= PICTURE_MAX_SIDE)
    return "its width " + std::to_string(w) + " is beyond the decoder's " +
           std::to_string(PICTURE_MAX_SIDE - 1) + " pixels";
  if (isBmp) {
    unsigned char head[34] = {};
    const long got = readHead(path, head, sizeof head);
    const int32_t headerSize = readLe32(head + 14);
    int bits = 0;
    if (headerSize == 12) bits = int(readLe16(head + 24));
    else if (got >= 30) bits = int(readLe16(head + 28));
    if (got < (headerSize == 12 ? 26 : 34) || bits == 0)
      return "its BMP header is cut short or gives no bits a pixel";
    // Anything else made the decoder size its rows from the number (862 MB for 65280 bits).
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
      return "its BMP header gives " + std::to_string(bits) + " bits a pixel";
    const int32_t compression = headerSize >= 40 ? readLe32(head + 30) : 0;
    long bytes = -1;
    if (FILE* f = fsOpen(path, "rb")) {
      if (fseek(f, 0, SEEK_END) == 0) bytes = ftell(f);
      fclose(f);
    }
    const int64_t rowBytes = (w * bits + 31) / 32 * 4;
    if (compression == 0 && bits > 0 && bytes >= 0 && rowBytes * h > bytes)
      return "its rows of pixels are more than the file holds";
  }
  return std::string();
}

}  // namespace

int JpegPicture::load(const char* path, unsigned int* texture) {
  return loadPicture(this, path, texture);
}
int PngPicture::load(const char* path, unsigned int* texture) {
  return loadPicture(this, path, texture);
}
int GifPicture::load(const char* path, unsigned int* texture) {
  return loadPicture(this, path, texture);
}
int BmpPicture::load(const char* path, unsigned int* texture) {
  return loadPicture(this, path, texture);
}

// ---------------------------------------------------------------------------------------------
// SDL_image loader

PictureRows* decodePictureFile(const char* path) {
  std::string resolved = path ? fsResolveExisting(path) : std::string();
  const char* file = resolved.empty() ? (path ? path : "") : resolved.c_str();
  const std::string refused = pictureRefusal(file);
  if (!refused.empty()) {
    fprintf(stderr, "cannot make a texture of %s: %s\n", path, refused.c_str());
    if (logFile) fprintf(logFile, "cannot make a texture of %s: %s\n", path, refused.c_str());
    return nullptr;
  }
  SDL_Surface* loaded = nullptr;
  std::vector<unsigned char> gif;
  if (readGifPadded(file, &gif)) {
    char type[] = "GIF";
    loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(gif.data(), int(gif.size())), 1, type);
  } else {
    loaded = IMG_Load(file);
  }
  if (!loaded) {
    if (logFile) fprintf(logFile, "IMG_Load: %s\n", SDL_GetError());
    printf("IMG_Load: %s\n", SDL_GetError());
    return nullptr;
  }
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > PICTURE_MAX_SIDE ||
      loaded->h > PICTURE_MAX_SIDE) {
    fprintf(stderr, "cannot make a texture of %s: size %dx%d outside 1..%d pixels a side\n",
            path, loaded->w, loaded->h, PICTURE_MAX_SIDE);
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  // 32 bits, bytes R, G, B, A in memory; the other format fields as loaded.
  SDL_PixelFormat fmt = *loaded->format;
  fmt.palette = nullptr;
  fmt.BitsPerPixel = 32;
  fmt.BytesPerPixel = 4;
  fmt.Rmask = 0x000000ff;
  fmt.Gmask = 0x0000ff00;
  fmt.Bmask = 0x00ff0000;
  fmt.Amask = 0xff000000;
  fmt.Rshift = 0;
  fmt.Gshift = 8;
  fmt.Bshift = 16;
  fmt.Ashift = 24;
  fmt.Rloss = fmt.Gloss = fmt.Bloss = fmt.Aloss = 0;
  SDL_Surface* rgba = SDL_ConvertSurface(loaded, &fmt, SDL_SWSURFACE);
  if (!rgba) {
    printf("IMG_Load: %s\n", SDL_GetError());
    if (logFile) fprintf(logFile, "IMG_Load: %s\n", SDL_GetError());
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  SDL_Surface* flipped = SDL_CreateRGBSurface(SDL_SWSURFACE, rgba->w, rgba->h, 32, fmt.Rmask,
                                              fmt.Gmask, fmt.Bmask, fmt.Amask);
  if (!flipped) {
    fprintf(stderr, "cannot make a texture of %s: %s; no texture\n", path, SDL_GetError());
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  SDL_LockSurface(rgba);
  SDL_LockSurface(flipped);
  const int rowBytes = rgba->w * 4;
  for (int i = 0; i < rgba->h; i++) {
    memcpy(static_cast<unsigned char*>(flipped->pixels) + size_t(i) * flipped->pitch,
           static_cast<unsigned char*>(rgba->pixels) + size_t(rgba->h - 1 - i) * rgba->pitch,
           size_t(rowBytes));
  }
  SDL_UnlockSurface(flipped);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  return reinterpret_cast<PictureRows*>(flipped);
}

void freePictureRows(PictureRows* rows) { SDL_FreeSurface(reinterpret_cast<SDL_Surface*>(rows)); }

const unsigned char* pictureRowsPixels(const PictureRows* rows, int* width, int* height,
                                       int* pitch) {
  const SDL_Surface* s = reinterpret_cast<const SDL_Surface*>(rows);
  *width = s->w;
  *height = s->h;
  *pitch = s->pitch;
  return static_cast<const unsigned char*>(s->pixels);
}

unsigned int loadTextureFile(const char* path, bool mipmaps) {
  PictureRows* rows = decodePictureFile(path);
  if (!rows) return 0;
  SDL_Surface* flipped = reinterpret_cast<SDL_Surface*>(rows);
  SDL_LockSurface(flipped);
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, flipped->pitch / 4);
  if (mipmaps) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, flipped->w, flipped->h, GL_RGBA, GL_UNSIGNED_BYTE,
                      flipped->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, 4, flipped->w, flipped->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPopClientAttrib();
  SDL_UnlockSurface(flipped);
  SDL_FreeSurface(flipped);
  return t;
}
