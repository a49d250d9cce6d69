// The registered generated entry and its defaults.
#include "engine/kernel/generated_entry.h"

#include <cstring>

namespace {
// Holds the one registered table and answers through defaults when a hook is missing. With nothing
// registered, an empty table whose hooks are all null stands in, so callers test single hooks and
// never the table.
const GeneratedEngine kEmpty;
const GeneratedEngine* registered = nullptr;
}  // namespace

void cvSetGenerated(const GeneratedEngine* table) { registered = table; }

const GeneratedEngine& cvGenerated() { return registered ? *registered : kEmpty; }

int genAutostart() {
  const GeneratedEngine& g = cvGenerated();
  return g.autostart ? (g.autostart() ? 1 : 0) : 0;
}

const char* genRuntimePath() {
  const GeneratedEngine& g = cvGenerated();
  return g.getRuntimePath ? g.getRuntimePath() : nullptr;
}

int genEntPoolSize() {
  const GeneratedEngine& g = cvGenerated();
  return g.rtEntPoolSize ? g.rtEntPoolSize() : 100;
}

int genEvtPoolSize(const char* ring) {
  const GeneratedEngine& g = cvGenerated();
  // A supplied hook decides for every ring name; the defaults apply only without it, giving 0 for
  // a null or other name.
  if (g.sgEvtPoolSize) return g.sgEvtPoolSize(ring);
  if (ring && std::strcmp(ring, "sim") == 0) return 50;
  if (ring && std::strcmp(ring, "gui") == 0) return 10;
  return 0;
}
