// MData and NamedValue.
#include "engine/kernel/runtime_data.h"

#include <cstdlib>
#include <cstring>

void MData::set(int newTag, const void* pointer) {
  // The old tag must still be in place here, because release frees the data only while the tag
  // reads T_Text.
  release();
  tag = newTag;
  if (newTag == T_Text) {
    if (pointer) {
      const size_t n = std::strlen(static_cast<const char*>(pointer));
      char* copy = static_cast<char*>(std::malloc(n + 1));
      // If the allocation fails, the tag stays T_Text with null data, so readers of a text must
      // allow for null.
      if (copy) std::memcpy(copy, pointer, n + 1);
      data = copy;
    }
  } else if (newTag == T_Float) {
    if (pointer) std::memcpy(value.bytes, pointer, 4);
    data = nullptr;
  } else {
    data = const_cast<void*>(pointer);
  }
}

void MData::release() {
  if (tag == T_Text && data) std::free(data);
  tag = T_None;
  data = nullptr;
}

void MData::copyFrom(const MData& other) {
  // Without this check, release would free the very text that is about to be duplicated.
  if (&other == this) return;
  release();
  value = other.value;
  if (other.tag == T_Text) {
    set(T_Text, other.data);
  } else {
    // The pointer is shared, not duplicated; a T_Float needs nothing more, since its bytes came
    // over with the value.
    tag = other.tag;
    data = other.data;
  }
}

NamedValue::NamedValue(const char* text, int newTag, const void* pointer) {
  setName(text);
  set(newTag, pointer);
}

void NamedValue::setName(const char* text) {
  std::memset(name, 0, sizeof name);
  if (text) std::strncpy(name, text, sizeof name - 1);
}

void NamedValue::copyFrom(const NamedValue& other) {
  if (&other == this) return;
  MData::copyFrom(other);
  std::memcpy(name, other.name, sizeof name);
  std::memcpy(words, other.words, sizeof words);
}
