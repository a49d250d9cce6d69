// Keyed value store: small typed values (int, float, double, owned text, pointer) under
// 32-bit integer keys. It is a growable pointer array (core/array.h, mode MDELETE) of heap
// entries of 16 bytes; lookups are linear and keys are not unique by construction (setters
// update the first entry with the key). Texts are heap copies the store always owns; pointers
// are owned only when the caller says so, and an owned pointer is released with free().
// Every interface class (dbobj/interface_class.h) is built on one. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/array.h"

// Entry kinds.
constexpr int VS_INT = 1;
constexpr int VS_FLOAT = 2;
constexpr int VS_DOUBLE = 3;
constexpr int VS_TEXT = 4;
constexpr int VS_POINTER = 5;

struct ValueEntry {
  int32_t key;
  int16_t kind;   // VS_INT .. VS_POINTER
  int16_t owned;  // kinds 4 and 5: non-zero when the store frees the value
  union {
    int32_t i;
    float f;
    double d;
    char* text;
    void* pointer;
    unsigned char bytes[8];
  } value;
};
static_assert(sizeof(ValueEntry) == 16, "a value entry is 16 bytes");
static_assert(offsetof(ValueEntry, value) == 8, "the value follows key, kind and owned");

class ValueStore : public Array<ValueEntry> {
 public:
  ValueStore() { mode = MDELETE; }
  ~ValueStore();
  ValueStore(const ValueStore&) = delete;
  ValueStore& operator=(const ValueStore&) = delete;

  // The first entry with the key takes the kind and value; without one an entry is appended.
  // An owned text or pointer the entry held is released first (unless it is the very pointer
  // being stored again). When the table cannot grow nothing is stored.
  void setInt(int key, int32_t v);
  void setFloat(int key, float v);
  void setDouble(int key, double v);
  void setString(int key, const char* text);  // stores a heap copy, owned; null stays null
  void setPointer(int key, void* p, int owned);

  // The first entry's value read as that type (0 when the key is absent). With remove the
  // entry is then removed: an owned text or pointer is released, except by getPointer, which
  // hands an owned value over to the caller.
  int32_t getInt(int key, bool remove = false);
  void* getPointer(int key, bool remove = false);
  float getFloat(int key, bool remove = false);
  double getDouble(int key, bool remove = false);
  // Temporary copy (core/temp_strings.h) of the text; null when the key is absent, when the
  // entry holds no text (another kind) or a null text.
  char* getString(int key, bool remove = false);

  ValueEntry* findEntry(int key) const;
  int hasKey(int key) const;
  int countKey(int key) const;
  // Removes every entry with the key (owned values released); the others keep their order.
  void removeKey(int key);
  // Deletes the entry (owned value released) and closes the gap; null does nothing.
  void remove(ValueEntry* entry);
  // Releases every owned value and deletes every entry (the table is kept).
  void clear();

 private:
  ValueEntry* entryFor(int key);  // first entry, or a new appended one (null on failure)
  static void releaseValue(ValueEntry* e);
};
