// User-data accessors: the setters, setDefault, setUserData and update of a generated class
// whose variables part declares annotated members (a CInterface parsed from it).
#pragma once

#include <cstdio>
#include <string>

#include "codegen/driver/gen_section.h"

class BaseObj;
class CInterface;
class UsrInterface;

// What the emitter reads of the object: its type code, name O, base class B (components and
// data models) and variables text.
struct UserDataObject {
  int type = 0;
  std::string name;
  std::string baseClass;
  std::string variables;
};
UserDataObject userDataObject(BaseObj* object);

// The sections UserDataSetterDecls, UserDataSetters (the inline setters), UserDataSetDefault,
// UserDataSetUserData and UserDataUpdate; any other section writes nothing. The int form takes
// the section's code (genCode), for the families that still pass one.
void genUserData(CInterface* ifc, FILE* f, GenSection section, const UserDataObject& object);
// SetUserDataBindings: genUserData on every interface of the set, last first; other sections
// nothing.
void genUserDataSet(UsrInterface* set, FILE* f, GenSection section, const UserDataObject& object);
