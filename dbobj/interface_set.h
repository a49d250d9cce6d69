// UsrInterface: the set of interface classes (dbobj/interface_class.h) that one object
// publishes, or the nested set of a structured variable. Filled from the object's own
// declarations (addFromObject), a class header (addClassHeader) or a predefined coordinate
// type (addPredefined); written to and read from the owner's database file, copied with the
// owner, aligned with the classes of the model repository and searched by name and by path
// ("set:class:variable", "set:variable", "variable", "variable:nested"). Generated engine code
// receives a set through setUserData and takes its classes with get.
// Owns its classes; owner object, owning variable and last changed variable are links.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "dbobj/base_item.h"
#include "dbobj/interface_class.h"

class Base;
class BaseObj;

class UsrInterface final : public ItemRoot {
 public:
  UsrInterface(Base* ownerObject = nullptr, const char* name = nullptr);
  UsrInterface(const UsrInterface&) = delete;
  UsrInterface& operator=(const UsrInterface&) = delete;
  ~UsrInterface();

  // Slot 1: target (a UsrInterface; anything else only has its mark reset) becomes a copy.
  ItemRoot* copyTo(ItemRoot* target) override;
  // New set with the same owner object and name, filled by copyTo.
  UsrInterface* duplicate();
  // Deep copy of the classes into target (its own classes are deleted first); the target
  // keeps this set's owner object and owning variable; its change count is cleared.
  void copyTo(UsrInterface* target);
  // Fields and name of the source; the class list is left to the caller (copyTo).
  void assign(UsrInterface* source);
  // Deletes every class; with ALL the mark is reset too.
  void clear(int type);

  // First class for null or ""; byte comparison with the name as a class holds it (cut to
  // 79 characters).
  CInterface* get(const char* name);
  CInterface* last();
  void add(CInterface* item);          // appended; its owner is not changed
  int keepOnly(const char* name);      // deletes the other classes; returns how many
  int removeDuplicates();              // keeps the first of each name; returns classes left
  int renameInterface(const char* oldName, const char* newName);
  const char* getFullName();
  int isOwnerType(int type);
  Variable* findPath(const char* path);

  // Classes from a coded object's declarations (see dbobj/interface_set.cpp for the kinds).
  void addFromObject(BaseObj* object);
  int addClassHeader(const char* headerName, const char* className);
  int addPredefined(const char* typeName);
  void syncNames(BaseObj* ownerObject);
  void setDefaultAll(const char* variableName, const char* text);
  // "name(value), name(value)": setDefaultAll for each item.
  void applyDefaults(const char* list);
  void copyValuesFrom(UsrInterface* other);
  void syncWith(UsrInterface* other);
  void syncWithClasses();
  void clearValues(int deep);
  void clearChanged();
  // "<class>: <message>" (temporary) for the first invalid value; null when all are valid.
  const char* checkValues();
  void updateFromEntity(BaseItem* entity);
  void saveValues();
  void restoreValues();
  // Walks CLASS[name] ... CLASS[/name] blocks of text with a stack of classes; DEF[member,
  // value] sets the default of the member of the class on top. Returns the position after
  // the closing CLASS[/...] tag (the end of the text when none); null for an unknown class.
  // flag is handed on through the nested blocks.
  const char* parseClassTags(int flag, const char* text, Array<CInterface>* stack);

  // 1 done; 0 with a diagnostic when the form is cut short (classes read so far are kept).
  int read(FILE* f, int version);
  int write(FILE* f);

  // Fields, in order (after ItemRoot).
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  int32_t fileVersion = 0;          // version of the file last read
  int32_t changeCount = 0;
  Base* ownerObject = nullptr;      // the publishing object; null for a nested set
  Variable* owningVariable = nullptr;  // the variable whose nested set this is
  Variable* lastChanged = nullptr;
  char name[80] = "";
  DArray<CInterface> classes;       // owned
  // Holders beyond the first: a behaviour attachment's runtime copies share its parameter set
  // and each release lowers the count; the holder that finds it at 0 deletes the set.
  int16_t refs = 0;

 private:
  // The class of that name, created and appended (owned by this set) when missing; null when
  // the list cannot grow.
  CInterface* takeOrCreate(const char* className);
  // addFromObject for the object and, first, its base data models (depth counts the levels).
  void addFromObjectAt(BaseObj* object, int depth);
};
