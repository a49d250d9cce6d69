// The small helpers the entity's source files share: a field's heap copy of a text, and the
// scenario and database an object belongs to (the database in use when its scenario names
// none). Internal to the database folder.
#pragma once

#include <cstdlib>
#include <cstring>

#include "database/database.h"
#include "database/scenario.h"

namespace entity_internal {

inline char* heapCopy(const char* text) { return text ? strdup(text) : nullptr; }

inline void replaceText(char** field, const char* text) {
  char* copy = heapCopy(text);
  free(*field);
  *field = copy;
}

inline ScnRep* scenarioOf(const Base* object) { return static_cast<ScnRep*>(object->scenario); }

inline Database* databaseOf(const Base* object) {
  ScnRep* s = scenarioOf(object);
  return s && s->database ? s->database : databaseInUse();
}

}  // namespace entity_internal
