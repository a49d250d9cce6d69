// Values of a coordinate taken from an interface set: the set's class "WCoord", "Coord2D" or
// "Coord3D" gives the fields by name; empty values leave their field as it is.
#include <cstdio>
#include <cstdlib>

#include "core/wcoord.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"

namespace {

// The class of that name in the set, or null after the error line "Error <kind>::setUserData()
// with <set>!".
CInterface* coordClass(UsrInterface* set, const char* className) {
  CInterface* c = set->get(className);
  if (c == nullptr) printf("Error %s::setUserData() with %s!\n", className, set->name);
  return c;
}

template <typename T>
void takeValue(CInterface* c, const char* name, T* field) {
  const char* text = c->getValue(name);
  if (text != nullptr && *text != '\0') *field = (T)strtod(text, nullptr);
}

}  // namespace

void WCoord::setUserData(UsrInterface* set) {
  if (set == nullptr) return;
  CInterface* c = coordClass(set, "WCoord");
  if (c == nullptr) return;
  takeValue(c, "x", &x);
  takeValue(c, "y", &y);
  takeValue(c, "z", &z);
  const char* type = c->getValue("ctype");
  if (type != nullptr && *type != '\0') ctype = (int32_t)strtol(type, nullptr, 10);
}

void Coord2D::setUserData(UsrInterface* set) {
  if (set == nullptr) return;
  CInterface* c = coordClass(set, "Coord2D");
  if (c == nullptr) return;
  takeValue(c, "x", &x);
  takeValue(c, "y", &y);
}

void Coord3D::setUserData(UsrInterface* set) {
  if (set == nullptr) return;
  CInterface* c = coordClass(set, "Coord3D");
  if (c == nullptr) return;
  takeValue(c, "x", &x);
  takeValue(c, "y", &y);
  takeValue(c, "z", &z);
}
