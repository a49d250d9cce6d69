/*
 * Supplies the wind and mesh tests with a temporary id mode, a flat map scene and text that passes
 * for a file. textOf captures what a writer prints, codeText and itemText assemble versioned
 * records from such pieces, and readerOf turns the finished text into a stream for a reader.
 */
#include "navigation/tests/support/mesh_wind_env.h"

#include <cstdlib>
#include <deque>

#include "core/id_counter.h"
#include "core/text_io.h"
#include "database/gui_state.h"
#include "maps/terrain_rep.h"

IdScope::IdScope() : previous_(getIdMode()) { setIdMode(1); }
IdScope::~IdScope() { setIdMode(previous_); }

FlatScene::FlatScene() : scenario(new ScnRep(static_cast<Database*>(nullptr))) {
  if (scenario->mapArea) placeFlat(scenario->mapArea, 0, 0, 1000, 1000, 1000, 1000);
}

FlatScene::~FlatScene() {
  guiState.editorTool = 0;
  guiState.selectedObject = nullptr;
  guiState.editedMesh = nullptr;
}

std::string textOf(const std::function<void(FILE*)>& write) {
  char* buf = nullptr;
  size_t n = 0;
  FILE* f = open_memstream(&buf, &n);
  write(f);
  // Closing flushes the stream and settles buf and n, so the string can only be built afterwards.
  fclose(f);
  std::string s(buf, n);
  free(buf);
  return s;
}

FILE* readerOf(const std::string& text) {
  // fmemopen reads the given buffer in place, so the copy must outlive the stream; a deque leaves
  // earlier strings where they are when another is appended.
  static std::deque<std::string> kept;
  kept.push_back(text);
  return fmemopen(const_cast<char*>(kept.back().data()), kept.back().size(), "r");
}

std::string codeText(int v) {
  std::string s = textOf([](FILE* f) { fileWriteText(f, nullptr); });
  if (v >= 557) s += textOf([](FILE* f) { fileWriteString(f, nullptr); });
  if (v >= 546) s += "0\t0\t0\n" + textOf([](FILE* f) { fileWriteString(f, nullptr); });
  return s;
}

std::string itemText(int v, const char* name, int id, int type, bool base) {
  std::string s = textOf([&](FILE* f) { fileWriteString(f, name); });
  s += std::to_string(id) + "\t" + std::to_string(type) + (v >= 500 ? "\t0\n" : "\n");
  if (base) s += "0\t0\n" + codeText(v);
  return s;
}
