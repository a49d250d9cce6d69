// Helpers of the widget tests.
#include "plugins/widget_frame/tests/widget_test_env.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/rates.h"

namespace {

// The loader's list and catalogue are shared by the whole process, so a WidgetInstall resets them
// at both ends and one test's catalogue does not carry into the next.
void forgetSprites() {
  SpriteConfig::unloadAll();
  spriteCatalogue().entries.clear();
  spriteCatalogue().loaded = 0;
}

// Most significant byte first, as PNG wants its numbers: 0x01020304 goes out as 01 02 03 04.
void putBig(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += (char)((v >> s) & 0xFF);
}

// The length counts the data alone, while the checksum covers the type and the data but not the
// length. Exactly four characters of type are copied.
void putChunk(std::string& out, const char* type, const std::string& data) {
  putBig(out, (uint32_t)data.size());
  std::string body = std::string(type, 4) + data;
  out += body;
  putBig(out, (uint32_t)crc32(0, (const Bytef*)body.data(), (uInt)body.size()));
}

}  // namespace

WidgetInstall::WidgetInstall() {
  forgetSprites();
  namespace fs = std::filesystem;
  // A failed set-up returns early with error set, loaded at 0 and hmi null, so a test must check
  // error before it uses hmi.
  const char* from = std::getenv("CRV_SPRITE_DIR");
  if (!from || !fs::is_directory(from)) {
    error = "no built Sprite folder (CRV_SPRITE_DIR)";
    return;
  }
  const fs::path root = install.dir.path();
  fs::create_directories(root / "Sprite");
  for (const auto& e : fs::directory_iterator(from))
    if (e.is_regular_file()) fs::create_symlink(e.path(), root / "Sprite" / e.path().filename());
  if (!fs::exists(kVanillaSource)) {
    error = std::string("no ") + kVanillaSource + " (fonts-dejavu-core)";
    return;
  }
  fs::create_directories(root / "Data/Resource/Fonts");
  fs::create_symlink(kVanillaSource, root / "Data/Resource/Fonts/Vanilla.ttf");
  fs::create_directories(root / "db/base");
  loaded = SpriteConfig::loadCatalogue();
  hmi = new HmiSprites;
  hmi->plugins = &SpriteConfig::list();
  // The HMI points at a member of this object; the destructor's body deletes the HMI before the
  // members go, so the pointer does not outlive the list.
  hmi->current = &list;
  hmi->createManagers();
}

WidgetInstall::~WidgetInstall() {
  // The HMI goes first, because the code of its managers and widgets lives in the libraries that
  // forgetSprites unloads. After a failed set-up this deletes a null pointer, which does nothing.
  delete hmi;
  forgetSprites();
}

void writePng(const std::string& path, int w, int h, int (*pixel)(int x, int y)) {
  std::string raw;
  for (int y = 0; y < h; y++) {
    // Each row starts with its filter byte, so the raw data is h * (1 + 3 * w) bytes long: 14 for
    // a picture of 2 x 2.
    raw += '\0';  // no filter
    for (int x = 0; x < w; x++) {
      const int p = pixel(x, y);
      raw += (char)(p & 0xFF);
      raw += (char)((p >> 8) & 0xFF);
      raw += (char)((p >> 16) & 0xFF);
    }
  }
  // The bound is the worst case; compress then stores the real size in packedSize, and the buffer
  // is cut to it.
  uLongf packedSize = compressBound((uLong)raw.size());
  std::string packed(packedSize, '\0');
  compress((Bytef*)&packed[0], &packedSize, (const Bytef*)raw.data(), (uLong)raw.size());
  packed.resize(packedSize);
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  putBig(header, (uint32_t)w);
  putBig(header, (uint32_t)h);
  // The length is given because the zero bytes would otherwise end the text early.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", packed);
  putChunk(out, "IEND", "");
  writeWholeFile(path, out);
}

bool pixelIs(int x, int y, int packed) {
  const Rgba p = readPixel(x, y);
  return std::abs(p.r - (packed & 0xFF)) <= 2 && std::abs(p.g - ((packed >> 8) & 0xFF)) <= 2 &&
         std::abs(p.b - ((packed >> 16) & 0xFF)) <= 2;
}

void expectPixel(int x, int y, int packed) {
  const Rgba p = readPixel(x, y);
  EXPECT_TRUE(pixelIs(x, y, packed)) << "at " << x << "," << y << ": " << p.r << " " << p.g
                                     << " " << p.b << " for 0x" << std::hex << packed;
}

namespace {

std::string captured(const std::function<void(FILE*)>& fill) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  fill(f);
  // buffer and size are only settled once the stream is closed, and the buffer is then the
  // caller's to free.
  fclose(f);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

}  // namespace

// Each version adds fields to the older layout, so the thresholds here must match those of the
// reader. With v 13 and db 546 the visible line holds one number and four blocks follow; at db 557
// each block gains a "***" line after its "0".
std::string spriteRecordText(int v, int db, int kind, const char* name, int visible) {
  std::string t = std::string(name) + "\n";
  t += db >= 500 ? "3\t107\t0\n" : "3\t107\n";
  t += std::to_string(kind) + "\t0\t0\n";
  if (v < 14) t += std::to_string(visible) + "\n";
  else if (v < 20) t += std::to_string(visible) + "\t-1\n";
  else t += std::to_string(visible) + "\t-1\t1\n";
  t += captured([](FILE* f) { RateDef().write(f); });
  const int blocks = v > 12 ? 4 : 1;
  for (int i = 0; i < blocks; i++) {
    t += "0\n";
    if (db >= 557) t += "***\n";
    if (db >= 546) t += "0\t0\t0\n***\n";
  }
  return t;
}

int readRecordText(Sprite* widget, const std::string& text, int v, int db, std::string* rest) {
  FILE* f = fmemopen((void*)text.data(), text.size(), "r");
  const int ok = widget->read(f, v, db);
  // Collected even when the read fails, so the rest then starts where the reading stopped.
  std::string left;
  int c;
  while ((c = fgetc(f)) != EOF) left += (char)c;
  fclose(f);
  if (rest) *rest = left;
  return ok;
}

std::string recordOf(Sprite* widget) {
  return captured([&](FILE* f) { widget->write(f); });
}
