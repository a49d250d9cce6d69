// Small records and tables shared by several subsystems: the symbol definitions of the
// options' symbol list files (a picture or model standing for an entity kind on the map), a
// growable text buffer, the grid of the diagram editors (pixels), a table keyed by type code
// and id, a table keyed by two integers, a three-word item reference, and the database's
// string tables. Plain structures with non-virtual operations; not thread-safe.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/array.h"

class BaseItem;
class GfxObjList;
class OpenGlLib;

// ---- symbol definitions ---------------------------------------------------------------------
struct SymbolDef {
  SymbolDef() = default;
  ~SymbolDef();
  SymbolDef(const SymbolDef&) = delete;
  SymbolDef& operator=(const SymbolDef&) = delete;

  // Keeps a heap copy of the text unless it is null, empty or a number (then no name).
  void setName(const char* text);
  // Keeps a heap copy of a path that has an extension, and the extension in capitals as the
  // format; otherwise neither.
  void setPath(const char* path);

  int32_t code = 0;          // symbol number (first column)
  int32_t kind = 0;          // third column
  int32_t word1 = 0;
  int32_t word2 = 0;
  int32_t textureId = 0;     // set once the picture is loaded
  float size = 0;            // fourth column
  char* format = nullptr;    // "PNG" ..., owned
  char* name = nullptr;      // owned
  char* path = nullptr;      // owned
};

// Symbol list files: one record a line, "%d\t%s\t%d\t%f\t%s\t%s\n" (code, name, kind, size,
// format, path), an empty column for a missing text. Lines starting with "//" and blank lines
// are skipped; a line without a name column adds nothing. The reader empties the list first
// (deleting its records); columns are split at tabs, so an empty column and a path holding
// spaces read back as written. Both return 0 when the file cannot be opened, 1 otherwise.
int readSymbolList(const char* path, Array<SymbolDef>* list);
int writeSymbolList(const char* path, Array<SymbolDef>* list);

// ---- text buffer -----------------------------------------------------------------------------
// A heap text that grows by 500 bytes while an appended text does not fit.
struct TextBuffer {
  TextBuffer() = default;
  ~TextBuffer() { release(); }
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Allocates 500 zeroed bytes when there is no data. 0 when the heap refuses.
  int reserve();
  // Appends text (null does nothing). 0, with the buffer as it was, when the heap refuses.
  int append(const char* text);
  void release();

  int32_t length = 0;      // characters held
  int32_t size = 0;        // bytes allocated
  char* data = nullptr;
};

// ---- diagram grid ----------------------------------------------------------------------------
struct DiagramGrid {
  // Both coordinates down to a multiple of the step (toward zero) while visible and snap are
  // set (and the step is positive).
  void snap(int& x, int& y) const;
  void resetOffsets();
  // Grid lines over a width x height window, offset by the scroll values, in grey (dark when
  // darkLines is set, the editors' option) at z 0. Nothing unless visible or with a step of 0.
  void draw(OpenGlLib* gl, int scroll1, int scroll2, int width, int height,
            int darkLines = 0) const;

  int16_t visible = 0;
  int16_t snapOn = 0;        // snap flag
  int32_t step = 0;          // pixels
  int32_t offset1 = 0;       // rows
  int32_t offset2 = 0;       // columns
};

// ---- table keyed by type code and id -------------------------------------------------------
struct TypeIdEntry {
  int32_t word0 = 0;
  int32_t a = 0, b = 0;      // first pair
  int32_t c = 0, d = 0;      // second pair
  int32_t hits = 0;
  int32_t type = 0;
  int32_t id = 0;
};

class TypeIdTable : public Array<TypeIdEntry> {
 public:
  TypeIdTable() { mode = MDELETE; }
  // With id 0 the first entry of the type, whatever its id; null when none.
  TypeIdEntry* find(int type, int id);
  // Find or create the entry, count a hit, store the pair.
  TypeIdEntry* setFirst(int type, int id, int a, int b);
  TypeIdEntry* setSecond(int type, int id, int c, int d);
  TypeIdEntry* setBoth(int type, int id, int a, int b, int c, int d);
  bool getFirst(int type, int id, int& a, int& b);
  bool getSecond(int type, int id, int& c, int& d);
  bool getBoth(int type, int id, int& a, int& b, int& c, int& d);
  int hits(int type, int id);
  TypeIdEntry* resetHits(int type, int id);

 private:
  TypeIdEntry* findOrCreate(int type, int id);
};

// ---- table keyed by two integers -----------------------------------------------------------
struct PairEntry {
  int32_t key1 = 0, key2 = 0;
  float value = 0;
  int32_t a = 0, b = 0;
};

class PairTable : public DArray<PairEntry> {
 public:
  // Updates the entry of both keys or appends one; returns b.
  int set(int key1, int key2, float value, int a, int b);
  PairEntry* find(int key1, int key2);
};

// The program's one pair table (its entries are deleted at exit).
extern PairTable globalPairTable;

// ---- item reference --------------------------------------------------------------------------
struct ItemRef {
  int32_t type = 0;
  int32_t value = 0;
  int32_t id = 0;
  // type and id of the item (0, -1 for null), with the value between them.
  ItemRef* set(BaseItem* item, int value);
};

// ---- the database's string tables ----------------------------------------------------------
// A named record with two lists of heap strings (an enumeration: its labels and values).
struct StringListPair {
  char* name = nullptr;      // owned
  Array<char> first;
  Array<char> second;
  StringListPair() = default;
  ~StringListPair();
  StringListPair(const StringListPair&) = delete;
  StringListPair& operator=(const StringListPair&) = delete;
};

// A named record with one list of heap strings.
struct StringList {
  char* name = nullptr;      // owned
  Array<char> strings;
  StringList() = default;
  ~StringList();
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;
};

// Owns its records: the pairs (the type definitions) in itself, two further lists of records.
class StringTables : public Array<StringListPair> {
 public:
  StringTables() { mode = MDELETE; }
  ~StringTables() { clear(); }
  // Frees every string of every record's lists and deletes every record of the three lists.
  void clear();

  Array<StringList> second;
  Array<StringList> third;
};

// The first record of the list whose leading name equals text exactly; null when none.
template <class Record>
Record* findByLeadingName(Array<Record>* list, const char* text) {
  if (list == nullptr || text == nullptr) return nullptr;
  for (int i = 0; i < list->count(); i++) {
    Record* r = list->get(i);
    if (r != nullptr && r->name != nullptr && std::strcmp(r->name, text) == 0) return r;
  }
  return nullptr;
}

// Moves a container's two object lists by the same offsets (every member).
void moveObjectLists(GfxObjList* first, GfxObjList* second, int dx, int dy);

// The negation of the flag (the second argument is not used).
int isFalseFlag(int flag, void* unused);
