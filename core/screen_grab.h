// Desktop conveniences: text onto the system clipboard, and the whole screen or a rectangle of
// it saved as a BMP file (14-byte file header, 40-byte information header, colour table, pixel
// rows bottom row first). Both need an X display (DISPLAY). The error text of the last grab
// is process-wide; one thread at a time.
#pragma once

#include <cstdint>

struct ScreenBitmap;  // a capture of the platform layer (platform/x11_screen.h)

#pragma pack(push, 1)
// The BMP file header.
struct BitmapFileHeader {
  uint16_t bfType;       // 0x4D42 "BM"
  uint32_t bfSize;       // whole file
  uint16_t bfReserved1;  // 0
  uint16_t bfReserved2;  // 0
  uint32_t bfOffBits;    // offset of the pixel rows
};
// The bitmap information header; the colour table (4 bytes per colour) follows it.
struct BitmapInfoHeader {
  uint32_t biSize;  // 40
  int32_t biWidth;
  int32_t biHeight;  // positive: bottom row first
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;  // 0: uncompressed
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BitmapFileHeader) == 14, "BMP file header is 14 bytes");
static_assert(sizeof(BitmapInfoHeader) == 40, "BMP information header is 40 bytes");

// Puts the text (plain text) on the clipboard; 1 when it is there, 0 with a diagnostic line
// when it could not be placed (no display, text too long).
int copyTextToClipboard(const char* text);

// grabScreenRect over the whole screen.
bool grabScreen(const char* file);
// Captures the rectangle |x2 - x1| by |y2 - y1| whose top-left corner is (min(x1, x2),
// min(y1, y2)) and writes it as a BMP file (created or overwritten); true when no step failed.
bool grabScreenRect(int x1, int y1, int x2, int y2, const char* file);
// The last grab's error text ("CreateBMPFile error: CreateFile" ...); null when it succeeded.
const char* grabScreenError();

// Width, height, planes (1) and bits per pixel (24 or 32) of a capture; 1 on success, 0 for
// null.
int screenBitmapDescribe(const ScreenBitmap* bitmap, int* width, int* height, int* planes,
                         int* bitsPerPixel);
// Writes the capture's pixels into out, which holds at least bytes, as device-independent
// bitmap rows at the capture's own bits per pixel: bottom row first, each row padded to a
// multiple of 4 bytes, blue-green-red byte order (plus one unused zero byte at 32 bits per
// pixel). The number of rows written; 0 when out is too small.
int screenBitmapRows(const ScreenBitmap* bitmap, unsigned char* out, long long bytes);

// Writes the capture to the file: information block, pixel rows, file header. Failures set the
// error text; the rows are fetched before the file is made, so a failed fetch writes nothing.
void CreateBMPFile(const char* file, ScreenBitmap* bitmap);
// The information block of the capture with room for its colour table (freed by the caller
// with free); "CreateBitmapInfoStruct error: GetObject" when the capture cannot be described
// (the block then describes an empty bitmap).
BitmapInfoHeader* CreateBitmapInfoStruct(const ScreenBitmap* bitmap);
// The same for a bitmap format: colour depth c = planes x bits per pixel rounded up to 1, 4, 8,
// 16, 24 or 32; the block holds 40 + 4 x 2^c bytes when c is below 24, else 40.
BitmapInfoHeader* bitmapInfoForFormat(int width, int height, int planes, int bitsPerPixel);
