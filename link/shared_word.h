// Access to 32-bit words that another process reads and writes at the same time (ring
// indexes, counts, control words). Stores publish with release order, loads take with acquire
// order, so a record copied before its index is published is whole when the peer sees it.
#pragma once

#include <cstdint>
#include <cstring>

inline int32_t wordLoad(const int32_t* word) { return __atomic_load_n(word, __ATOMIC_ACQUIRE); }

inline void wordStore(int32_t* word, int32_t value) {
  __atomic_store_n(word, value, __ATOMIC_RELEASE);
}

inline int32_t wordAdd(int32_t* word, int32_t delta) {
  return __atomic_add_fetch(word, delta, __ATOMIC_ACQ_REL);
}

// Loads and stores in one order that both processes see alike (sequentially consistent),
// for a count that each side publishes and then checks against the other side's index.
inline int32_t wordLoadOrdered(const int32_t* word) {
  return __atomic_load_n(word, __ATOMIC_SEQ_CST);
}

inline void wordStoreOrdered(int32_t* word, int32_t value) {
  __atomic_store_n(word, value, __ATOMIC_SEQ_CST);
}

// Decrements the word unless it is already 0 or below; true when it did.
inline bool wordDecrementIfPositive(int32_t* word) {
  int32_t value = wordLoad(word);
  while (value > 0) {
    if (__atomic_compare_exchange_n(word, &value, value - 1, false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE)) {
      return true;
    }
  }
  return false;
}

// Float words of the control block, moved as their 32-bit patterns.
inline float floatLoad(const float* word) {
  int32_t bits = wordLoad(reinterpret_cast<const int32_t*>(word));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void floatStore(float* word, float value) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  wordStore(reinterpret_cast<int32_t*>(word), bits);
}
