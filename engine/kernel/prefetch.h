// Asking the processor for memory before it is read: a step over many objects of their own
// (entities, their logics and models, the elements those wait on) waits mostly on memory, and
// the processor fetches several lines side by side when told early enough. Nothing is read
// or changed: a prefetch of any address is harmless, so a stale guess costs only time.
#pragma once

#include <cstddef>

// The cache lines of the object's first bytes.
inline void prefetchLines(const void* object, size_t bytes) {
  if (!object) return;
  const char* p = static_cast<const char*>(object);
  for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(p + off);
}

// The cache lines of the given fields (their addresses are only computed, not read).
template <class... Fields>
inline void prefetchFields(const Fields*... fields) {
  (__builtin_prefetch(fields), ...);
}
