/*
 * Turns a rectangle of the X screen into a BMP file, and hands text to the platform clipboard. A
 * grab clears the shared error text, captures the pixels and passes the capture to the writer,
 * which builds the information block, fetches the rows into memory and only then opens the output.
 * A failing step records its message in the shared text, and the grab's result is whether that
 * text is still null at the end.
 */
#include "core/screen_grab.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/fs.h"
#include "platform/x11_screen.h"
#include "core/whole_file.h"

namespace {

// Points at a string literal, so nothing is freed. A later failure overwrites an earlier one, and
// callers see the last message.
const char* grabError = nullptr;

void setGrabError(const char* text) {
  grabError = text;
  fprintf(stderr, "%s\n", text);
}

int colourDepth(int bits) {
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  if (bits <= 16) return 16;
  if (bits <= 24) return 24;
  return 32;
}

uint32_t colourTableEntries(const BitmapInfoHeader* info) { return info->biClrUsed; }

}  // namespace

int copyTextToClipboard(const char* text) { return clipboardSetText(text); }

int screenBitmapDescribe(const ScreenBitmap* bitmap, int* width, int* height, int* planes,
                         int* bitsPerPixel) {
  if (!bitmap) return 0;
  *width = bitmap->width;
  *height = bitmap->height;
  *planes = 1;
  *bitsPerPixel = bitmap->bitsPerPixel;
  return 1;
}

int screenBitmapRows(const ScreenBitmap* bitmap, unsigned char* out, long long bytes) {
  if (!bitmap || !out) return 0;
  int bytesPerPixel = bitmap->bitsPerPixel / 8;
  // Rounds the row up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes. The 64-bit product keeps wide rows from overflowing.
  long long rowBytes = (static_cast<long long>(bitmap->width) * bitmap->bitsPerPixel + 31) / 32 * 4;
  if (rowBytes * bitmap->height > bytes) return 0;
  for (int r = 0; r < bitmap->height; ++r) {
    unsigned char* row = out + rowBytes * r;
    // Clears the padding and, at 32 bits, the fourth byte of each pixel, which the loop below
    // leaves alone.
    std::memset(row, 0, static_cast<size_t>(rowBytes));
    const uint32_t* src =
        &bitmap->pixels[static_cast<size_t>(bitmap->height - 1 - r) * bitmap->width];
    for (int c = 0; c < bitmap->width; ++c) {
      unsigned char* px = row + static_cast<size_t>(c) * bytesPerPixel;
      px[0] = static_cast<unsigned char>(src[c] & 0xFF);
      px[1] = static_cast<unsigned char>((src[c] >> 8) & 0xFF);
      px[2] = static_cast<unsigned char>((src[c] >> 16) & 0xFF);
    }
  }
  return bitmap->height;
}

BitmapInfoHeader* bitmapInfoForFormat(int width, int height, int planes, int bitsPerPixel) {
  int c = colourDepth(planes * bitsPerPixel);
  // Below 24 bits a colour table follows the header: depth 8 gives 256 entries and a block of 40 +
  // 1024 = 1064 bytes.
  uint32_t colours = c < 24 ? (1u << c) : 0u;
  size_t bytes = sizeof(BitmapInfoHeader) + 4 * static_cast<size_t>(colours);
  // calloc leaves the colour table and the resolution fields at zero.
  BitmapInfoHeader* info = static_cast<BitmapInfoHeader*>(calloc(1, bytes));
  if (!info) return nullptr;
  info->biSize = sizeof(BitmapInfoHeader);
  info->biWidth = width;
  info->biHeight = height;
  info->biPlanes = static_cast<uint16_t>(planes);
  info->biBitCount = static_cast<uint16_t>(bitsPerPixel);
  info->biCompression = 0;
  long long rowBytes = (static_cast<long long>(width) * c + 31) / 32 * 4;
  info->biSizeImage = static_cast<uint32_t>(rowBytes * height);
  info->biClrUsed = colours;
  info->biClrImportant = 0;
  return info;
}

BitmapInfoHeader* CreateBitmapInfoStruct(const ScreenBitmap* bitmap) {
  int width = 0, height = 0, planes = 1, bitsPerPixel = 32;
  if (!screenBitmapDescribe(bitmap, &width, &height, &planes, &bitsPerPixel)) {
    setGrabError("CreateBitmapInfoStruct error: GetObject");
    width = height = 0;
  }
  return bitmapInfoForFormat(width, height, planes, bitsPerPixel);
}

void CreateBMPFile(const char* file, ScreenBitmap* bitmap) {
  BitmapInfoHeader* info = CreateBitmapInfoStruct(bitmap);
  // The extra byte keeps the request above zero for an empty bitmap, where malloc(0) might return
  // null.
  unsigned char* bits = info ? static_cast<unsigned char*>(malloc(info->biSizeImage + 1)) : nullptr;
  if (!bits) {
    setGrabError("CreateBMPFile error: GlobalAlloc");
    free(info);
    return;
  }
  // The second test catches the empty block of a null capture: 0 rows fetched would equal a height
  // of 0 and pass as success.
  if (screenBitmapRows(bitmap, bits, info->biSizeImage) != info->biHeight || info->biHeight == 0) {
    setGrabError("CreateBMPFile error: GetDIBits");
    free(bits);
    free(info);
    return;
  }
  FILE* out = file ? wholeFileCreate(file) : nullptr;
  if (!out) {
    setGrabError("CreateBMPFile error: CreateFile");
    free(bits);
    free(info);
    return;
  }
  uint32_t infoBytes = info->biSize + 4 * colourTableEntries(info);
  BitmapFileHeader header;
  header.bfType = 0x4D42;
  header.bfOffBits = static_cast<uint32_t>(sizeof(BitmapFileHeader)) + infoBytes;
  header.bfSize = header.bfOffBits + info->biSizeImage;
  header.bfReserved1 = 0;
  header.bfReserved2 = 0;
  bool written = true;
  if (fwrite(&header, sizeof header, 1, out) != 1) setGrabError("CreateBMPFile error: WriteFile1"), written = false;
  if (fwrite(info, infoBytes, 1, out) != 1) setGrabError("CreateBMPFile error: WriteFile2"), written = false;
  if (fwrite(bits, info->biSizeImage, 1, out) != 1) setGrabError("CreateBMPFile error: WriteFile3"), written = false;
  // A picture written whole replaces the last one of that name; a cut one never does.
  if (!wholeFileFinish(out, written) && written) setGrabError("CreateBMPFile error: CloseHandle");
  free(bits);
  free(info);
}

bool grabScreenRect(int x1, int y1, int x2, int y2, const char* file) {
  grabError = nullptr;
  // The difference of two ints can exceed an int, so it is taken in 64 bits and checked before the
  // narrowing casts.
  long long width = static_cast<long long>(x2) - x1;
  long long height = static_cast<long long>(y2) - y1;
  if (width < 0) width = -width;
  if (height < 0) height = -height;
  int left = x1 < x2 ? x1 : x2;
  int top = y1 < y2 ? y1 : y2;
  ScreenBitmap* bitmap = nullptr;
  if (width <= 0x7FFFFFFF && height <= 0x7FFFFFFF)
    bitmap = screenCapture(left, top, static_cast<int>(width), static_cast<int>(height));
  if (!bitmap)
    fprintf(stderr,
            "grabScreenRect: cannot capture %lldx%lld at (%d, %d) (no X display, an "
            "empty or too large rectangle); %s not written\n",
            width, height, left, top, file ? file : "(no file)");
  // Called even with a null capture: the writer then sets the error text, which makes the result
  // below false.
  CreateBMPFile(file, bitmap);
  screenBitmapFree(bitmap);
  return grabError == nullptr;
}

bool grabScreen(const char* file) {
  int width = 0, height = 0;
  screenSize(&width, &height);
  return grabScreenRect(0, 0, width, height, file);
}

const char* grabScreenError() { return grabError; }
