// Pictures into OpenGL 2D textures: our own TGA reader (uncompressed and run-length-encoded
// true colour, 24 or 32 bits), size probes that read width and height from JPEG, PNG, GIF and
// BMP headers, and the SDL_image loader for those four formats. Sizes are pixels; pixel rows
// are held bottom row first. Textures belong to the OpenGL context current at the call.
// A picture is at most TGA_MAX_BYTES of pixels (and each side at most PICTURE_MAX_SIDE);
// bigger ones are refused with a diagnostic on stderr.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int64_t TGA_MAX_BYTES = int64_t(1) << 28;  // 256 MiB of pixels
constexpr int PICTURE_MAX_SIDE = 16384;

// Result codes of the TGA reader.
enum TgaResult { TGA_OK = 0, TGA_CANNOT_OPEN = 1, TGA_UNSUPPORTED = 2, TGA_NO_MEMORY = 3 };

class TgaPicture {
 public:
  int16_t loaded = 0;             // 1 while pixels are held
  unsigned char* data = nullptr;  // width * height * bpp bytes, rows bottom-up, RGB or RGBA
  int32_t width = 0;
  int32_t height = 0;
  int32_t bpp = 0;                // bytes per pixel: 3 or 4

  TgaPicture() = default;
  // Loads the file at once; the result code goes to *error when given.
  TgaPicture(const char* file, int* error);
  TgaPicture(const TgaPicture& other);
  TgaPicture& operator=(const TgaPicture& other);
  ~TgaPicture();

  // Width, height and bytes per pixel from the 18-byte header, no pixels: 0, or 1 when the
  // file cannot be opened (a header cut short gives 2).
  int readHeader(const char* file);
  // Reads the whole file and decodes it: TGA_CANNOT_OPEN, else the result of decode.
  int load(const char* file);
  // Decodes a TGA held in memory (length bytes): TGA_OK, TGA_UNSUPPORTED (other image
  // types or pixel sizes, a header or an uncompressed image cut short, zero size) or
  // TGA_NO_MEMORY (too large, or the heap refuses).
  int decode(const unsigned char* bytes, size_t length);

  // Sends the pixels to the texture with the filter code (0 nearest, 1 linear, 2 and 3 linear
  // with mipmap minification, other codes no filter). Nothing when not loaded.
  void upload(unsigned int texture, int filter);
  // A new texture holding the pixels, or 0 when not loaded.
  unsigned int makeTexture(int filter);
  // load, then a new texture into *texture (0 when nothing loaded); a non-zero load code is
  // returned as it is and leaves *texture alone.
  int loadTexture(const char* file, unsigned int* texture, int filter);
  int loadTextureFromMemory(const unsigned char* bytes, size_t length, unsigned int* texture,
                            int filter);
  // load or decode, then upload into an existing texture; returns the code.
  int loadInto(const char* file, unsigned int texture, int filter);
  int decodeInto(const unsigned char* bytes, size_t length, unsigned int texture, int filter);
  // Sends the pixels again into the bound texture, filters untouched.
  void reupload(unsigned int texture);
  // Replaces the texture's contents (RGBA bytes) at (0, 0) with glTexSubImage2D.
  void updateTexture(unsigned int texture);
  // Frees the pixels; loaded, width, height and bpp become 0.
  void unload();
};

// Size probes: readSize returns 1 and sets width and height from the file header, or 0 and
// leaves them. load reads the size, then makes a mipmapped texture with SDL_image into
// *texture and binds it; it returns 1 when the texture was made, 0 when the picture could not
// be decoded (*texture is then 0).
class JpegPicture {
 public:
  int32_t width = 0;
  int32_t height = 0;
  int readSize(const char* path);
  int load(const char* path, unsigned int* texture);
};

class PngPicture {
 public:
  int32_t width = 0;
  int32_t height = 0;
  int readSize(const char* path);
  int load(const char* path, unsigned int* texture);
};

class GifPicture {
 public:
  int32_t width = 0;
  int32_t height = 0;
  int readSize(const char* path);
  int load(const char* path, unsigned int* texture);
};

class BmpPicture {
 public:
  int32_t width = 0;
  int32_t height = 0;
  int readSize(const char* path);
  int load(const char* path, unsigned int* texture);
};

// Decodes a picture with SDL_image into a new texture (RGBA, bottom row first), with mipmaps
// or not; 0 when the picture cannot be decoded ("IMG_Load: <reason>" on stdout and in the
// runtime log) or is larger than PICTURE_MAX_SIDE on a side.
unsigned int loadTextureFile(const char* path, bool mipmaps);
// The decoding half of loadTextureFile, which needs no drawing context: the picture as 32-bit
// RGBA rows, bottom row first (an SDL surface); null as loadTextureFile refuses it. Freed with
// freePictureRows.
struct PictureRows;
PictureRows* decodePictureFile(const char* path);
void freePictureRows(PictureRows* rows);
// The rows' pixels (first row the bottom one, pitch bytes apart) and their size.
const unsigned char* pictureRowsPixels(const PictureRows* rows, int* width, int* height,
                                       int* pitch);
