/*
 * Gives map tests their surroundings: scope objects replace process-wide state (current options,
 * log stream, environment variables) and put it back or unset it when they end. Nested
 * OptionsScope or QuietLog objects must end in reverse order, because each restores the pointer it
 * found. The free functions write files and build small grids and pictures for the tests to read.
 */
#include "maps/tests/support/maps_test_env.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/log_file.h"
#include "core/temp_strings.h"
#include "core/wcoord.h"
#include "maps/terrain_rep.h"
#include "platform/fs.h"

OptionsScope::OptionsScope(bool geodetic) : previous_(currentOptions()) {
  options.worldCoordType = geodetic ? WC_LLA : WC_XYZ;
  setCurrentOptions(&options);
}

OptionsScope::~OptionsScope() { setCurrentOptions(previous_); }

ScratchFolder::ScratchFolder() {
  char tmpl[] = "/tmp/mapstestXXXXXX";
  // mkdtemp() writes the chosen name over the Xs, so tmpl has to be a writable array and not a
  // literal.
  char* made = mkdtemp(tmpl);
  path_ = made ? made : "/tmp/mapstest-fallback";
}

ScratchFolder::~ScratchFolder() { fsRemoveTree(path_.c_str()); }

std::string fixturePath(const std::string& name) {
  const char* dir = getenv("CRV_TEST_DATA");
  return std::string(dir ? dir : ".") + "/" + name;
}

std::string wholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void putWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

void placeFlat(TerrainRep* t, double x0, double y0, double x1, double y1, int w, int h) {
  t->setBounds(WCoord(x0, y0, 0), WCoord(x1, y1, 0));
  t->setSize(w, h);
  t->updateCentre();
}

ElevGrid* addTestGrid(ElevMap* layer, double x0, double y0, double x1, double y1, int rows,
                      int cols, int height, const char* name) {
  auto g = std::make_unique<ElevGrid>(layer);
  if (!g->allocGrid(rows, cols)) return nullptr;
  g->setName(name);
  g->corner[0] = WCoord(x0, y0, 0);
  g->corner[1] = WCoord(x1, y1, 0);
  g->deriveCorners();
  g->fill(static_cast<int16_t>(height));
  ElevGrid* raw = g.get();
  // The layer takes the grid over, so the raw pointer is fetched before the move and returned only
  // if the layer accepted the grid.
  return layer->addGrid(std::move(g)) ? raw : nullptr;
}

bool putReplaced(const std::string& path, std::string text, const std::string& from,
                 const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  putWholeFile(path, text);
  return true;
}

QuietLog::QuietLog() : previous_(logFile), file_(tmpfile()) { logFile = file_; }

QuietLog::~QuietLog() {
  logFile = previous_;
  if (file_) fclose(file_);
}

std::string QuietLog::text() {
  if (!file_) return std::string();
  fflush(file_);
  // The position after the flush is the length of the log, so it gives the number of bytes to read
  // back from the start.
  std::string s(static_cast<size_t>(ftell(file_)), '\0');
  rewind(file_);
  const size_t n = fread(&s[0], 1, s.size(), file_);
  s.resize(n);
  return s;
}

DataFolderScope::DataFolderScope(const std::string& folder) : data_(folder + "/Data") {
  setenv("CORVANE_DIR", folder.c_str(), 1);
  setenv("CORVANE_DATA", data_.c_str(), 1);
  utilCleanup();
}

DataFolderScope::~DataFolderScope() {
  unsetenv("CORVANE_DIR");
  unsetenv("CORVANE_DATA");
  utilCleanup();
}

std::string upperRedBmp() {
  std::string bmp(54, '\0');
  auto put32 = [&bmp](size_t at, uint32_t v) {
    // Least significant byte first, as BMP wants. The file size is 54 + 8 * 8 * 3 = 246, stored as
    // f6 00 00 00. A row takes 24 bytes, a multiple of four, so it needs no padding.
    for (int k = 0; k < 4; k++) bmp[at + k] = char((v >> (8 * k)) & 0xff);
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, 54 + 8 * 8 * 3);
  put32(10, 54);
  put32(14, 40);
  put32(18, 8);
  put32(22, 8);
  bmp[26] = 1;
  bmp[28] = 24;
  for (int row = 0; row < 8; row++)  // rows stored bottom-up, pixels blue, green, red
    for (int col = 0; col < 8; col++)
      bmp += row < 4 ? std::string("\xff\x00\x00", 3) : std::string("\x00\x00\xff", 3);
  return bmp;
}

int QuietLog::count(const std::string& said) {
  const std::string all = text();
  int n = 0;
  // Matches do not overlap, as the search goes on behind each one: "aa" is found once in "aaa". An
  // empty text counts 0; without that test the search would never move on.
  for (size_t at = all.find(said); !said.empty() && at != std::string::npos; at = all.find(said, at + said.size())) n++;
  return n;
}
