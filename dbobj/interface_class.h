// CInterface: one named class of interface variables (dbobj/interface_variable.h), the public
// data of a logic, knowledge, routine, behaviour tree, component, data model, packet or C++
// class. Built and refreshed from annotated member declarations (an object's "variables"
// code, or a class header "<database>/include/<name>.h", then the install folder), or made
// from the predefined types Coord2D and Coord3D; aligned with the repository class of the same
// name; written with its name and the saved part of each variable. Generated engine code reads
// values with getValue (by name or by index) and nested sets with getUsrInterface.
// Owns its variables (in declaration order); its set is a link. The summary of getValuesText
// is cut to 49 characters.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "core/value_store.h"
#include "dbobj/interface_variable.h"

class BaseItem;
class UsrInterface;

class CInterface : public ValueStore {
 public:
  explicit CInterface(const char* name = nullptr);
  CInterface(const CInterface& source);  // filled by copyTo (the value store stays empty)
  CInterface& operator=(const CInterface&) = delete;
  ~CInterface();

  CInterface* duplicate();
  // Owner, change count, user-defined flag, summary and name; the target's variables are
  // replaced by deep copies owned by the target; the target's change count becomes 0.
  void copyTo(CInterface* target);

  // Appended, owner set to this class: 1. When the list cannot grow the variable is deleted: 0.
  int add(Variable* variable);
  Variable* addVariable(const char* name, const char* value);
  Variable* findVariable(const char* name);            // byte comparison
  Variable* getVariable(int position);                 // null out of range
  bool hasVariable(const char* name);
  // Value, else default; "" when there is no such variable.
  const char* getValue(const char* name);
  const char* getValue(int index);                     // the variable whose index field is it
  int valueEquals(const char* name, const char* text); // -1 missing, else 1/0
  int setValue(const char* name, const char* text);    // Variable::setValue; -1 missing
  // 1; 0 and "Cannot find variable <v> in Interface <c>" in the process log when missing.
  int setDefault(const char* name, const char* text);
  const char* getLabel(const char* name);              // "" when missing
  int setEnabled(const char* name, int flag);          // -1 missing, else 1
  int setReadOnly(const char* name, int flag);
  UsrInterface* getUsrInterface(const char* name);
  const char* getFullName();
  Variable* findPath(const char* path);
  int fillLabels();
  void clearValues(int deep);
  void deleteVariables();
  void clearChanged();
  const char* checkValues();
  const char* getValuesText();
  void copyValuesFrom(CInterface* other);
  void syncWith(CInterface* other);
  void syncWithClass();
  void updateFromEntity(BaseItem* entity);
  void saveValues();
  void restoreValues();

  // Parses a block of annotated declarations (one per line): variables still declared are
  // refreshed (values kept), new ones added, vanished ones deleted; indexes renumbered.
  void parseDeclarations(const char* text);
  // Parses the class header of that name (see the header comment). 1 when found and parsed.
  // A name that is not a plain name (isPlainName, core/paths.h) is refused (0): it would
  // reach outside the include folders.
  int loadClassHeader(const char* name);
  // 1 for "Coord2D" and "Coord3D" (variables x, y and z made or refreshed), else 0.
  int makePredefined(const char* typeName);

  // 1 done; 0 with a diagnostic when the form is cut short (variables read so far are kept).
  int read(FILE* f, int version);
  int write(FILE* f);

  // Fields, in order (after the value store).
  UsrInterface* owner = nullptr;  // link
  int32_t changeCount = 0;
  int32_t userDefined = 1;        // 0 for "LinearDyn" and "LinearCtrl" (set by write)
  char summary[50] = "";
  char name[80] = "";
  DArray<Variable> variables;     // owned, in declaration order

 private:
  void applyNestedDefaults();
  void syncVariablesWith(CInterface* other);
};

// 0 for the engine-library classes "LinearDyn" and "LinearCtrl", else 1.
int isUserDefinedClassName(const char* name);
