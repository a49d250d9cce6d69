// User-data accessors: the setters, setDefault, setUserData and update of a generated class
// whose variables part declares annotated members (a CInterface parsed from it).
#pragma once

#include <cstdio>
#include <string>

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

// Codes 57 (setter declarations), 58 (inline setters), 77 (setDefault), 60 (setUserData) and
// 75 (update); any other code writes nothing.
void genUserData(CInterface* ifc, FILE* f, int code, const UserDataObject& object);
// Code 59: genUserData on every interface of the set, last first; other codes nothing.
void genUserDataSet(UsrInterface* set, FILE* f, int code, const UserDataObject& object);
