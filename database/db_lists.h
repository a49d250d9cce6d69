// How the lists of scenarios and entities release their objects: every list that holds
// ScnRep or EntRep (the database's scenarios and catalog, a scenario's lists) destroys them
// through the objects' own units, so that a list can be declared where only the class name
// is known. Include this before any Array<ScnRep> or Array<EntRep> is used.
#pragma once

#include "core/array.h"

class ScnRep;
class EntRep;

template <>
struct ArrayDestroy<ScnRep> {
  static void destroy(ScnRep* scenario);   // delete (scenario.cpp)
};
template <>
struct ArrayDestroy<EntRep> {
  static void destroy(EntRep* entity);     // delete (entity.cpp)
};
