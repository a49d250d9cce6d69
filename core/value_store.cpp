/*
 * Stores and fetches small typed values by key with a linear scan over the inherited pointer
 * array. The setters share one path: entryFor finds or appends the entry, releaseValue frees what
 * it owned, then the new kind and value go in. The getters copy the stored bytes out and may drop
 * the entry afterwards. The array deletes entries but not what they point to, so an owned value
 * must be released before its entry is deleted.
 */
#include "core/value_store.h"

#include <cstdlib>
#include <cstring>

#include "core/strings.h"

// The base array knows nothing of owned values, so they are released here, while the table still
// exists.
ValueStore::~ValueStore() { clear(); }

// Frees by kind, then zeroes the pointer and the owned flag, so a second call on the same entry
// does nothing.
void ValueStore::releaseValue(ValueEntry* e) {
  if (e == nullptr || !e->owned) return;
  if (e->kind == VS_TEXT) std::free(e->value.text);
  else if (e->kind == VS_POINTER) std::free(e->value.pointer);
  e->value.pointer = nullptr;
  e->owned = 0;
}

ValueEntry* ValueStore::findEntry(int key) const {
  for (int i = 0; i < itemCount; i++)
    if (items[i] != nullptr && items[i]->key == key) return items[i];
  return nullptr;
}

int ValueStore::hasKey(int key) const { return findEntry(key) != nullptr ? 1 : 0; }

int ValueStore::countKey(int key) const {
  int n = 0;
  for (int i = 0; i < itemCount; i++)
    if (items[i] != nullptr && items[i]->key == key) n++;
  return n;
}

ValueEntry* ValueStore::entryFor(int key) {
  ValueEntry* e = findEntry(key);
  if (e != nullptr) return e;
  e = new ValueEntry();
  // All zero means no kind and not owned, so the releaseValue call in the setters passes over a
  // fresh entry.
  std::memset(e, 0, sizeof(*e));
  e->key = key;
  if (!addElem(e)) {
    // The table could not grow (the array printed its message): the value is not stored.
    delete e;
    return nullptr;
  }
  return e;
}

void ValueStore::setInt(int key, int32_t v) {
  ValueEntry* e = entryFor(key);
  if (e == nullptr) return;
  releaseValue(e);
  // The int fills four of the eight bytes; clearing them all keeps remains of an earlier double or
  // pointer out of a wider read.
  std::memset(e->value.bytes, 0, sizeof(e->value.bytes));
  e->kind = VS_INT;
  e->value.i = v;
}

void ValueStore::setFloat(int key, float v) {
  ValueEntry* e = entryFor(key);
  if (e == nullptr) return;
  releaseValue(e);
  std::memset(e->value.bytes, 0, sizeof(e->value.bytes));
  e->kind = VS_FLOAT;
  e->value.f = v;
}

void ValueStore::setDouble(int key, double v) {
  ValueEntry* e = entryFor(key);
  if (e == nullptr) return;
  releaseValue(e);
  e->kind = VS_DOUBLE;
  e->value.d = v;
}

void ValueStore::setString(int key, const char* text) {
  // The copy is made first: the text may be the one the entry holds.
  char* copy = strAlloc(text);
  ValueEntry* e = entryFor(key);
  if (e == nullptr) {
    std::free(copy);
    return;
  }
  releaseValue(e);
  e->kind = VS_TEXT;
  e->owned = 1;
  e->value.text = copy;
}

void ValueStore::setPointer(int key, void* p, int owned) {
  ValueEntry* e = entryFor(key);
  if (e == nullptr) return;
  // Storing the same pointer again only changes ownership: after setPointer(k, p, 1), a call with
  // owned 0 hands p back unfreed.
  if (!(e->kind == VS_POINTER && e->value.pointer == p)) releaseValue(e);
  e->kind = VS_POINTER;
  e->owned = owned ? 1 : 0;
  e->value.pointer = p;
}

int32_t ValueStore::getInt(int key, bool removeIt) {
  ValueEntry* e = findEntry(key);
  if (e == nullptr) return 0;
  int32_t v;
  // The raw bytes are read whatever the kind, without conversion: a stored float 1.0f comes back
  // as 1065353216.
  std::memcpy(&v, e->value.bytes, sizeof(v));
  if (removeIt) remove(e);
  return v;
}

void* ValueStore::getPointer(int key, bool removeIt) {
  ValueEntry* e = findEntry(key);
  if (e == nullptr) return nullptr;
  void* p = e->value.pointer;
  if (removeIt) {
    e->owned = 0;  // the caller takes the value over
    remove(e);
  }
  return p;
}

float ValueStore::getFloat(int key, bool removeIt) {
  ValueEntry* e = findEntry(key);
  if (e == nullptr) return 0.0f;
  float v;
  std::memcpy(&v, e->value.bytes, sizeof(v));
  if (removeIt) remove(e);
  return v;
}

double ValueStore::getDouble(int key, bool removeIt) {
  ValueEntry* e = findEntry(key);
  if (e == nullptr) return 0.0;
  double v;
  std::memcpy(&v, e->value.bytes, sizeof(v));
  if (removeIt) remove(e);
  return v;
}

char* ValueStore::getString(int key, bool removeIt) {
  ValueEntry* e = findEntry(key);
  if (e == nullptr) return nullptr;
  // The copy has to be made before the removal, which frees the stored text.
  char* result = e->kind == VS_TEXT ? strDup(e->value.text) : nullptr;
  if (removeIt) remove(e);
  return result;
}

void ValueStore::remove(ValueEntry* entry) {
  if (entry == nullptr) return;
  for (int i = 0; i < itemCount; i++) {
    // Matched by address, not key, so among duplicates exactly this entry goes.
    if (items[i] == entry) {
      releaseValue(entry);
      delElem(i, MDELETE);
      return;
    }
  }
}

void ValueStore::removeKey(int key) {
  int i = 0;
  while (i < itemCount) {
    if (items[i] != nullptr && items[i]->key == key) {
      releaseValue(items[i]);
      delElem(i, MDELETE);  // compacts; index i is examined again
    } else {
      i++;
    }
  }
}

void ValueStore::clear() {
  for (int i = 0; i < itemCount; i++) releaseValue(items[i]);
  clean(MDELETE);
}
