// Look-ups of the runtime managers: the database of the controller's world, and the first
// item of a design name or of an id in their arrays.
#pragma once

#include "core/array.h"
#include "engine/control/database_world.h"

// The database of a world built from the runtime export, or null.
inline Database* worldDatabase(RuntimeWorld* world) {
  auto* dbWorld = dynamic_cast<DatabaseWorld*>(world);
  return dbWorld ? dbWorld->database() : nullptr;
}

template <class T>
T* findNamedIn(const Array<T>& list, const char* name) {
  for (int i = 0; name && i < list.nbElem(); i++) {
    if (list.get(i)->isNamed(name)) return list.get(i);
  }
  return nullptr;
}

template <class T>
T* findIdIn(const Array<T>& list, int id) {
  for (int i = 0; i < list.nbElem(); i++) {
    if (list.get(i)->id == id) return list.get(i);
  }
  return nullptr;
}
