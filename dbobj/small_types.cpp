/*
 * Reads and writes tab-separated symbol lists and supplies small helpers for diagrams and lookups:
 * a growing text buffer, a grid, integer-keyed tables and string lists. The tables search linearly
 * and return the first match; their setters update an existing entry or append a new one, and
 * delete the new one again when the array refuses it. Strings come from the C heap and are freed,
 * while entries are C++ objects and are deleted, which is why the clean-up code treats them
 * separately.
 */
#include "dbobj/small_types.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "core/whole_file.h"

PairTable globalPairTable;

// ---------------------------------------------------------------------------------------------
// SymbolDef

SymbolDef::~SymbolDef() {
  free(format);
  free(name);
  free(path);
}

// Null, empty or purely numeric text leaves the symbol without a name. The old name is freed
// before text is copied, so text must not point to it.
void SymbolDef::setName(const char* text) {
  free(name);
  name = nullptr;
  if (text == nullptr || text[0] == '\0' || strIsNumber(text)) return;
  name = strAlloc(text);
}

// Sets path and format together, since format is the upper-case extension of the path. A path
// without extension is not kept, and both fields are then null.
void SymbolDef::setPath(const char* newPath) {
  free(path);
  path = nullptr;
  free(format);
  format = nullptr;
  if (newPath == nullptr || newPath[0] == '\0' || !pathHasExt(newPath)) return;
  path = strAlloc(newPath);
  format = strAlloc(strUpper(pathGetExt(newPath, 0)));
}

namespace {

// Empty columns are kept so that later ones hold their positions: "5<tab>A<tab><tab>2.0" gives
// four columns, the third empty. An empty line gives one empty column.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> columns;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos
                                                                  : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return columns;
}

bool parseInt(const std::string& text, int* out) {
  const char* s = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number. Trailing spaces are accepted and other trailing text is not: "12 " gives 12,
  // "12a" fails and leaves *out alone.
  errno = 0;
  long v = strtol(s, &end, 10);
  if (end == s || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  while (*end == ' ') end++;
  if (*end != '\0') return false;
  *out = (int)v;
  return true;
}

}  // namespace

int readSymbolList(const char* path, Array<SymbolDef>* list) {
  if (list == nullptr) return 0;
  FILE* f = path != nullptr ? fileOpen(path, "r") : nullptr;
  if (f == nullptr) return 0;
  // Emptied only once the file is open, so a failed open leaves the caller's list as it was.
  list->clean(MDELETE);
  std::string line;
  int lineNumber = 0;
  while (dbReadLine(f, line)) {
    lineNumber++;
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
    std::vector<std::string> columns = splitTabs(line);
    if (columns.size() < 2) continue;   // no name column
    int code = 0;
    if (!parseInt(columns[0], &code)) {
      kernelReport("symbol list %s: line %d has no symbol number; line skipped\n", path,
                   lineNumber);
      continue;
    }
    SymbolDef* symbol = new (std::nothrow) SymbolDef();
    if (symbol == nullptr) break;
    symbol->code = code;
    // Columns from the third on are optional, and an unreadable kind keeps its default. Column
    // index 4, the format, is not read because setPath derives it from the path at index 5.
    if (columns.size() > 2) parseInt(columns[2], &symbol->kind);
    if (columns.size() > 3) symbol->size = strtof(columns[3].c_str(), nullptr);
    symbol->setName(columns[1].c_str());
    symbol->setPath(columns.size() > 5 ? columns[5].c_str() : nullptr);
    if (!list->addElem(symbol)) delete symbol;
  }
  fclose(f);
  return 1;
}

// Writes the column order that readSymbolList expects, with missing strings as empty columns.
// Comment lines of a file read earlier are not kept, and size is rounded to six decimals:
// 0.0000004 is written as 0.000000.
int writeSymbolList(const char* path, Array<SymbolDef>* list) {
  if (list == nullptr || path == nullptr) return 0;
  FILE* f = wholeFileCreate(path);
  if (f == nullptr) return 0;
  for (int i = 0; i < list->count(); i++) {
    SymbolDef* s = list->get(i);
    if (s == nullptr) continue;
    fprintf(f, "%d\t%s\t%d\t%f\t%s\t%s\n", s->code, s->name ? s->name : "", s->kind, s->size,
            s->format ? s->format : "", s->path ? s->path : "");
  }
  // The stream error is taken before the file is finished, and wholeFileFinish is told of it; a
  // failure of either gives 0.
  int ok = ferror(f) ? 0 : 1;
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}

// ---------------------------------------------------------------------------------------------
// TextBuffer

namespace {
constexpr int kTextBufferStep = 500;
}

int TextBuffer::reserve() {
  if (data != nullptr) return 1;
  data = static_cast<char*>(calloc(kTextBufferStep, 1));
  if (data == nullptr) return 0;
  length = 0;
  size = kTextBufferStep;
  return 1;
}

// Appends text and keeps the buffer terminated; null text succeeds without allocating. On failure
// the earlier content stays intact. The text must not lie inside the buffer, because realloc may
// move it.
int TextBuffer::append(const char* text) {
  if (text == nullptr) return 1;
  if (!reserve()) return 0;
  int64_t add = (int64_t)strlen(text);
  // Sizes are computed in 64 bits so that the INT32_MAX test works. The >= keeps a byte for the
  // terminator: in an empty buffer of 500, 499 characters fit and 500 grow it to 1000.
  int64_t newSize = size;
  while (add >= newSize - length) newSize += kTextBufferStep;
  if (newSize > INT32_MAX) return 0;
  if (newSize != size) {
    char* grown = static_cast<char*>(realloc(data, (size_t)newSize));
    if (grown == nullptr) return 0;
    memset(grown + size, 0, (size_t)(newSize - size));
    data = grown;
    size = (int32_t)newSize;
  }
  memcpy(data + length, text, (size_t)add + 1);
  length += (int32_t)add;
  return 1;
}

void TextBuffer::release() {
  free(data);
  data = nullptr;
  length = 0;
  size = 0;
}

// ---------------------------------------------------------------------------------------------
// DiagramGrid

void DiagramGrid::snap(int& x, int& y) const {
  if (!visible || !snapOn || step <= 0) return;
  // Integer division rounds towards zero: with step 10, 27 becomes 20 and -27 becomes -20.
  x = x / step * step;
  y = y / step * step;
}

void DiagramGrid::resetOffsets() {
  offset1 = 0;
  offset2 = 0;
}

void DiagramGrid::draw(OpenGlLib* gl, int scroll1, int scroll2, int width, int height,
                       int darkLines) const {
  if (gl == nullptr || !visible || step <= 0) return;
  if (darkLines)
    gl->setColor(0.4f, 0.4f, 0.4f);
  else
    gl->setColor(0.8f, 0.8f, 0.8f);
  gl->setLineWidth(1.0f);
  // The remainder puts the first line within one step of the edge: step 20, offset 5 and scroll 30
  // give lines at 15, 35, 55. A negative sum starts just outside the area, and the next line falls
  // inside or on the edge.
  for (int y = (offset1 + scroll1) % step; y < height; y += step)
    gl->drawLine3D(0.0f, (float)y, 0.0f, (float)width, (float)y, 0.0f);
  for (int x = (offset2 + scroll2) % step; x < width; x += step)
    gl->drawLine3D((float)x, 0.0f, 0.0f, (float)x, (float)height, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// TypeIdTable

TypeIdEntry* TypeIdTable::find(int type, int id) {
  for (int i = 0; i < count(); i++) {
    TypeIdEntry* e = get(i);
    if (e != nullptr && e->type == type && (id == 0 || e->id == id)) return e;
  }
  return nullptr;
}

TypeIdEntry* TypeIdTable::findOrCreate(int type, int id) {
  TypeIdEntry* e = find(type, id);
  if (e != nullptr) return e;
  e = new (std::nothrow) TypeIdEntry();
  if (e == nullptr) return nullptr;
  e->type = type;
  e->id = id;
  if (!addElem(e)) {
    delete e;
    return nullptr;
  }
  return e;
}

TypeIdEntry* TypeIdTable::setFirst(int type, int id, int a, int b) {
  TypeIdEntry* e = findOrCreate(type, id);
  if (e == nullptr) return nullptr;
  e->hits++;
  e->a = a;
  e->b = b;
  return e;
}

TypeIdEntry* TypeIdTable::setSecond(int type, int id, int c, int d) {
  TypeIdEntry* e = findOrCreate(type, id);
  if (e == nullptr) return nullptr;
  e->hits++;
  e->c = c;
  e->d = d;
  return e;
}

// Goes through both setters, so one call raises the hit count by two.
TypeIdEntry* TypeIdTable::setBoth(int type, int id, int a, int b, int c, int d) {
  setFirst(type, id, a, b);
  return setSecond(type, id, c, d);
}

// False leaves a and b untouched. True means that the entry exists, even if only setSecond has
// filled it; reading does not count as a hit.
bool TypeIdTable::getFirst(int type, int id, int& a, int& b) {
  TypeIdEntry* e = find(type, id);
  if (e == nullptr) return false;
  a = e->a;
  b = e->b;
  return true;
}

bool TypeIdTable::getSecond(int type, int id, int& c, int& d) {
  TypeIdEntry* e = find(type, id);
  if (e == nullptr) return false;
  c = e->c;
  d = e->d;
  return true;
}

bool TypeIdTable::getBoth(int type, int id, int& a, int& b, int& c, int& d) {
  TypeIdEntry* e = find(type, id);
  if (e == nullptr) return false;
  a = e->a;
  b = e->b;
  c = e->c;
  d = e->d;
  return true;
}

int TypeIdTable::hits(int type, int id) {
  TypeIdEntry* e = find(type, id);
  return e != nullptr ? e->hits : 0;
}

TypeIdEntry* TypeIdTable::resetHits(int type, int id) {
  TypeIdEntry* e = find(type, id);
  if (e != nullptr) e->hits = 0;
  return e;
}

// ---------------------------------------------------------------------------------------------
// PairTable, ItemRef

PairEntry* PairTable::find(int key1, int key2) {
  for (int i = 0; i < count(); i++) {
    PairEntry* e = get(i);
    if (e != nullptr && e->key1 == key1 && e->key2 == key2) return e;
  }
  return nullptr;
}

// Returns b even when a new pair could not be stored, so the result does not tell success.
int PairTable::set(int key1, int key2, float value, int a, int b) {
  PairEntry* e = find(key1, key2);
  if (e == nullptr) {
    e = new (std::nothrow) PairEntry();
    if (e == nullptr) return b;
    e->key1 = key1;
    e->key2 = key2;
    if (!addElem(e)) {
      delete e;
      return b;
    }
  }
  e->value = value;
  e->a = a;
  e->b = b;
  return b;
}

// Copies the item's type and id, not its pointer. Without an item they become 0 and -1, while
// newValue is still stored.
ItemRef* ItemRef::set(BaseItem* item, int newValue) {
  type = item != nullptr ? item->type : 0;
  value = newValue;
  id = item != nullptr ? item->id : -1;
  return this;
}

// ---------------------------------------------------------------------------------------------
// StringTables and list helpers

StringListPair::~StringListPair() {
  free(name);
  first.clean(MFREE);
  second.clean(MFREE);
}

StringList::~StringList() {
  free(name);
  strings.clean(MFREE);
}

// Frees the strings of each entry before deleting the entry, first for the pairs held by the table
// itself, then for the two single-list tables.
void StringTables::clear() {
  for (int i = 0; i < count(); i++) {
    StringListPair* r = get(i);
    if (r == nullptr) continue;
    r->first.clean(MFREE);
    r->second.clean(MFREE);
  }
  clean(MDELETE);
  Array<StringList>* lists[2] = {&second, &third};
  for (Array<StringList>* list : lists) {
    for (int i = 0; i < list->count(); i++)
      if (list->get(i) != nullptr) list->get(i)->strings.clean(MFREE);
    list->clean(MDELETE);
  }
}

void moveObjectLists(GfxObjList* first, GfxObjList* second, int dx, int dy) {
  if (first != nullptr) first->moveBy(dx, dy, ALL);
  if (second != nullptr) second->moveBy(dx, dy, ALL);
}

int isFalseFlag(int flag, void* unused) {
  (void)unused;
  return flag ? 0 : 1;
}
