/*
 * Keeps a named list of variables in step with annotated declarations and answers value queries
 * from it. parseDeclarations turns marked lines into variables, reuses those already held under
 * the same name, and ends by aligning the list with the repository class through syncWithClass.
 * loadClassHeader only locates and reads the text for it, while makePredefined parses built-in
 * lines. Value reads fall back to the default when the value is empty. The owner link leads to the
 * enclosing set, which CLASS[ lines, syncWithClass and getFullName use for their lookups, so set
 * it before parsing. write and read must keep the same field order.
 */
#include "dbobj/interface_class.h"

#include "core/kernel_flavour.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"
#include "dbobj/services.h"

namespace {

// Ascending by index, equal indexes compare as 0. Both pointers are dereferenced, so a list must
// be compacted before it is sorted with this.
int compareIndex(Variable* a, Variable* b) {
  return a->index < b->index ? -1 : (a->index > b->index ? 1 : 0);
}

std::string headerPath(const char* folder, const char* name) {
  std::string path = std::string(folder) + "/include/" + name;
  // The suffix is added only when ".h" occurs nowhere in the name: "Plane" gives
  // "<folder>/include/Plane.h", while "Plane.hpp" is kept as it stands.
  if (std::strstr(name, ".h") == nullptr) path += ".h";
  return path;
}

const char* const kCoordX = "float x; //&& LBL[X] DEF[0] NOSET DSPL";
const char* const kCoordY = "float y; //&& LBL[Y] DEF[0] NOSET DSPL";
const char* const kCoordZ = "float z; //&& LBL[Z] DEF[0] NOSET DSPL";

}  // namespace

int isUserDefinedClassName(const char* name) {
  // || binds tighter than ?:, so a match with either name gives 0.
  return strEqual(name, "LinearDyn") || strEqual(name, "LinearCtrl") ? 0 : 1;
}

CInterface::CInterface(const char* className) { copyField(name, sizeof(name), className); }

// The const_cast is needed because copyTo is not a const method; it only reads from the source.
CInterface::CInterface(const CInterface& source) : ValueStore() {
  const_cast<CInterface&>(source).copyTo(this);
}

CInterface::~CInterface() { deleteVariables(); }

CInterface* CInterface::duplicate() { return new CInterface(*this); }

void CInterface::copyTo(CInterface* target) {
  // Copying onto itself must stop here, because deleteVariables below would destroy the variables
  // about to be copied.
  if (target == nullptr || target == this) return;
  // The copy points to the same set as the source. A caller that puts it in another set has to
  // change owner afterwards, as UsrInterface::copyTo does.
  target->owner = owner;
  target->userDefined = userDefined;
  std::memcpy(target->summary, summary, sizeof(summary));
  std::memcpy(target->name, name, sizeof(name));
  target->deleteVariables();
  for (int i = 0; i < variables.nbElem(); i++) {
    target->add(new Variable(*variables[i]));
  }
  target->changeCount = 0;
}

// Takes ownership in both outcomes: after a 0 for a non-null variable, the caller's pointer is no
// longer valid.
int CInterface::add(Variable* variable) {
  if (variable == nullptr) return 0;
  if (!variables.addElem(variable)) {
    delete variable;  // the list could not grow (the array printed its message)
    return 0;
  }
  variable->owner = this;
  return 1;
}

Variable* CInterface::addVariable(const char* varName, const char* varValue) {
  // An existing variable is returned as it is; varValue is not applied to it.
  Variable* v = findVariable(varName);
  if (v != nullptr) return v;
  v = new Variable(varName, varValue);
  add(v);
  // Looked up again instead of returning v, since add deletes v when the list cannot grow; the
  // result is then null.
  return findVariable(varName);
}

Variable* CInterface::findVariable(const char* varName) {
  if (varName == nullptr) return nullptr;
  for (int i = 0; i < variables.nbElem(); i++)
    if (std::strcmp(variables[i]->name, varName) == 0) return variables[i];
  return nullptr;
}

Variable* CInterface::getVariable(int position) {
  return position >= 0 && position < variables.nbElem() ? variables[position] : nullptr;
}

bool CInterface::hasVariable(const char* varName) { return findVariable(varName) != nullptr; }

const char* CInterface::getValue(const char* varName) {
  Variable* v = findVariable(varName);
  if (v == nullptr) return "";
  // An empty value means "not set": value "" with default "5" reads as "5", so a deliberately
  // empty value cannot be told from an unset one.
  return v->value[0] != '\0' ? v->value : v->defaultValue;
}

// Searches by the index field, not by list position. Parsed indexes start at 1 and can have gaps,
// so index 3 may sit at position 1.
const char* CInterface::getValue(int wanted) {
  for (int i = 0; i < variables.nbElem(); i++) {
    Variable* v = variables[i];
    if (v->index == wanted) return v->value[0] != '\0' ? v->value : v->defaultValue;
  }
  return "";
}

// Compares the effective value (value, else default). The result has three states, and -1 counts
// as true in a plain condition, so test for 1.
int CInterface::valueEquals(const char* varName, const char* text) {
  Variable* v = findVariable(varName);
  if (v == nullptr) return -1;
  return strEqual(v->value[0] != '\0' ? v->value : v->defaultValue, text) ? 1 : 0;
}

int CInterface::setValue(const char* varName, const char* text) {
  Variable* v = findVariable(varName);
  return v ? v->setValue(text) : -1;
}

int CInterface::setDefault(const char* varName, const char* text) {
  Variable* v = findVariable(varName);
  if (v == nullptr) {
    // The engine stays silent here. Elsewhere the message can be ordinary, since
    // UsrInterface::setDefaultAll tries the name on each class of a set, including those without
    // it.
    if (!kernelIsEngine())
      kernelLog("Cannot find variable <%s> in Interface <%s>\n", varName ? varName : "", name);
    return 0;
  }
  return v->setDefault(text);
}

const char* CInterface::getLabel(const char* varName) {
  Variable* v = findVariable(varName);
  return v ? v->label : "";
}

int CInterface::setEnabled(const char* varName, int flag) {
  Variable* v = findVariable(varName);
  if (v == nullptr) return -1;
  v->enabled = (int16_t)flag;
  return 1;
}

int CInterface::setReadOnly(const char* varName, int flag) {
  Variable* v = findVariable(varName);
  if (v == nullptr) return -1;
  v->readOnly = (int16_t)flag;
  return 1;
}

UsrInterface* CInterface::getUsrInterface(const char* varName) {
  Variable* v = findVariable(varName);
  return v ? v->nested : nullptr;
}

// Climbs from the class to the variable holding its set, then to that variable's class, and so on.
// Class "Coord3D" in the set of variable "pos" of a top class "Logic1" gives
// "Logic1::pos::Coord3D".
const char* CInterface::getFullName() {
  if (owner == nullptr) return name;
  Variable* holder = owner->owningVariable;
  if (holder == nullptr) return strDup(name);
  std::string prefix = holder->owner ? holder->owner->getFullName() : "";
  if (!prefix.empty()) prefix += "::";
  return strDup((prefix + holder->name + "::" + name).c_str());
}

Variable* CInterface::findPath(const char* path) {
  // pathBelow consumes this class's own part of the path; null means the path does not lead
  // through this class. The remainder is offered to the variables in order and the first hit wins.
  const char* rest = pathBelow(path, name);
  if (rest == nullptr) return nullptr;
  for (int i = 0; i < variables.nbElem(); i++) {
    Variable* found = variables[i]->findPath(rest);
    if (found != nullptr) return found;
  }
  return nullptr;
}

int CInterface::fillLabels() {
  for (int i = 0; i < variables.nbElem(); i++) variables[i]->ensureLabel();
  return 1;
}

// Empties values but leaves defaults, so getValue then returns the defaults. With deep set, the
// same is done through the nested sets at all levels.
void CInterface::clearValues(int deep) {
  for (int i = 0; i < variables.nbElem(); i++) {
    Variable* v = variables[i];
    v->value[0] = '\0';
    if (deep && v->nested != nullptr) {
      for (int c = 0; c < v->nested->classes.nbElem(); c++)
        v->nested->classes[c]->clearValues(deep);
      // The loop above goes straight to the nested classes, so the nested set's own lastChanged
      // has to be reset here.
      v->nested->lastChanged = nullptr;
    }
  }
}

void CInterface::deleteVariables() { variables.clean(MDELETE); }

void CInterface::clearChanged() {
  for (int i = 0; i < variables.nbElem(); i++) variables[i]->changed = 0;
  changeCount = 0;
}

// Checks the value that getValue would return, so a bad default is reported too. Stops at the
// first message; null means no variable gave one.
const char* CInterface::checkValues() {
  for (int i = 0; i < variables.nbElem(); i++) {
    Variable* v = variables[i];
    const char* msg = v->checkValue(v->value[0] != '\0' ? v->value : v->defaultValue);
    if (msg != nullptr) return msg;
  }
  return nullptr;
}

const char* CInterface::getValuesText() {
  std::string text;
  for (int i = 0; i < variables.nbElem(); i++) {
    Variable* v = variables[i];
    // Hidden variables and those with neither value nor default leave no trace in the text, not
    // even a separator.
    if (!v->displayed) continue;
    const char* shown = v->value[0] != '\0' ? v->value : v->defaultValue;
    if (shown[0] == '\0') continue;
    if (v->isBool() && !kernelIsEngine()) shown = strMeansTrue(shown) ? "true" : "false";
    text += text.empty() ? "[" : ", ";
    text += shown;
  }
  if (!text.empty()) {
    const size_t room = sizeof(summary) - 1;
    // Keeps space for the closing bracket. With a 50-byte summary, room is 49: a text of 60
    // characters is cut to 45, "..." makes 48 and "]" makes 49. A text of 48 characters still fits
    // whole.
    if (text.size() + 1 > room) text = text.substr(0, room - 4) + "...";
    text += "]";
  }
  // The result lives in this object and is overwritten by the next call. When nothing is shown it
  // is empty, without brackets.
  copyField(summary, sizeof(summary), text.c_str());
  return summary;
}

// Pairs variables by name; those present on one side only are left alone.
void CInterface::copyValuesFrom(CInterface* other) {
  if (other == nullptr || other == this) return;
  for (int i = 0; i < other->variables.nbElem(); i++) {
    Variable* mine = findVariable(other->variables[i]->name);
    if (mine != nullptr) mine->copyValueFrom(other->variables[i]);
  }
}

// The default of a variable with a nested set is a list for that set's members: "x(1),y(2)" makes
// 1 the default of x and 2 that of y.
void CInterface::applyNestedDefaults() {
  for (int i = 0; i < variables.nbElem(); i++) {
    Variable* v = variables[i];
    if (v->nested != nullptr && v->defaultValue[0] != '\0')
      v->nested->applyDefaults(v->defaultValue);
  }
}

// The other class must not be null; both callers check it. Variables it does not have stay
// unchanged.
void CInterface::syncVariablesWith(CInterface* other) {
  for (int i = 0; i < variables.nbElem(); i++) {
    Variable* v = variables[i];
    Variable* o = other->findVariable(v->name);
    if (o != nullptr && o != v) v->syncWith(o);
  }
  // Runs once the loop has aligned the variables, so the lists handed to the nested sets are the
  // final defaults.
  applyNestedDefaults();
}

void CInterface::syncWith(CInterface* other) {
  if (other == nullptr || other == this) return;
  syncVariablesWith(other);
}

// Looks for the definition object under the set's name first, then under the class name. The
// second lookup happens only if the first finds no object, not when that object's set lacks this
// class.
void CInterface::syncWithClass() {
  InterfaceServices* services = interfaceServices();
  BaseObj* found = nullptr;
  if (owner != nullptr && owner->name[0] != '\0') found = services->findModelObject(ALL, owner->name);
  if (found == nullptr && name[0] != '\0') found = services->findModelObject(ALL, name);
  if (found == nullptr) return;
  UsrInterface* set = found->getInterface();
  CInterface* repository = set ? set->get(name) : nullptr;
  // This class may itself be the repository's copy, in which case there is nothing to align with.
  if (repository == nullptr || repository == this) return;
  syncVariablesWith(repository);
}

void CInterface::updateFromEntity(BaseItem* entity) {
  for (int i = 0; i < variables.nbElem(); i++) variables[i]->updateFromEntity(entity);
}

void CInterface::saveValues() {
  for (int i = 0; i < variables.nbElem(); i++) variables[i]->saveValue();
}

void CInterface::restoreValues() {
  for (int i = 0; i < variables.nbElem(); i++) variables[i]->restoreValue();
}

// ---------------------------------------------------------------------------------------------
// Parsing

void CInterface::parseDeclarations(const char* text) {
  // Block comments go first, so that markers inside them are not taken for declarations.
  const char* stripped = strStripBlockComments(text, 0);
  const std::string work = stripped ? stripped : "";
  // Starts a mark and sweep: a variable whose count is still 0 after the loop is deleted. A text
  // without a single marker therefore empties the class.
  for (int i = 0; i < variables.nbElem(); i++) variables[i]->parseCount = 0;
  int line = 0;
  size_t pos = 0;
  while (pos < work.size()) {
    // The nearer of the two markers.
    size_t main = work.find("//&&", pos);
    size_t alt = work.find("[!#", pos);
    if (main == std::string::npos && alt == std::string::npos) break;
    bool isAlt = main == std::string::npos || (alt != std::string::npos && alt < main);
    size_t at = isAlt ? alt : main;
    size_t begin = work.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    size_t end = work.find('\n', at);
    if (end == std::string::npos) end = work.size();
    std::string text1 = work.substr(begin, end - begin);
    if (!text1.empty() && text1.back() == '\r') text1.pop_back();
    if (isAlt && isCommentLine(text1.c_str())) {
      // Steps past this marker only, not the whole line, so that a "//&&" further along the same
      // line can still be found.
      pos = at + 3;
      continue;
    }
    // Counts marked lines, not physical ones, and CLASS[ lines use up a number as well: members on
    // the first and third marked lines get indexes 1 and 3.
    line++;
    std::string member = declMemberName(text1.c_str());
    Variable* existing = member.empty() ? nullptr : findVariable(member.c_str());
    if (existing != nullptr) {
      existing->parseAnnotations(text1.c_str(), 1);
      existing->index = (int16_t)line;
    } else if (strFind("CLASS[", text1.c_str(), 0) != nullptr) {
      // Such a line declares nothing here; it changes the default of a member in another class of
      // the same set. "CLASS[Base,speed] DEF[10]" sets the default of speed in Base to 10,
      // provided Base is already in the set. An unknown class or member is passed over.
      std::string tag = Variable::getTag("CLASS[", text1.c_str());
      size_t comma = tag.find(',');
      std::string className = trimBlanks(tag.substr(0, comma).c_str());
      std::string memberName =
          comma == std::string::npos ? "" : trimBlanks(tag.substr(comma + 1).c_str());
      CInterface* other = owner ? owner->get(className.c_str()) : nullptr;
      Variable* target = other ? other->findVariable(memberName.c_str()) : nullptr;
      std::string def = Variable::getTag("DEF[", text1.c_str());
      if (target != nullptr && !def.empty()) {
        if (target->nested != nullptr)
          target->nested->applyDefaults(def.c_str());
        else
          target->setDefault(def.c_str());
      }
    } else {
      Variable* v = new Variable();
      v->parseDeclaration(text1.c_str());
      if (v->name[0] != '\0') {
        v->index = (int16_t)line;
        add(v);
      } else {
        delete v;
      }
    }
    // Continues after the line, so a line holding several markers is handled once.
    pos = end;
  }
  for (int i = 0; i < variables.nbElem(); i++) {
    if (variables[i]->parseCount == 0) {
      delete variables[i];
      // Emptied slots keep the positions steady during the loop. compact must then run before the
      // sort, whose comparison dereferences each entry.
      variables.items[i] = nullptr;
    }
  }
  variables.compact();
  variables.bubbleSort(compareIndex);
  changeCount = 0;
  syncWithClass();
}

int CInterface::loadClassHeader(const char* headerName) {
  // A header name from a database file must name a file of the include folder itself.
  if (!isPlainName(headerName)) {
    kernelReport("class header name \"%s\" refused: it must name a file of the include folder\n",
                 headerName ? headerName : "");
    return 0;
  }
  InterfaceServices* services = interfaceServices();
  const char* dbFolder = services->databaseFolder();
  std::string path;
  if (dbFolder != nullptr && dbFolder[0] != '\0') {
    // Search order: the name itself in the database's include folder, then the file name
    // registered for the class object, then the name itself in the install folder. A refused
    // registered name leaves the path at the missing file, so the install folder is still tried.
    path = headerPath(dbFolder, headerName);
    if (!fileExists(path.c_str())) {
      BaseObj* known = services->findClassObject(ALL, headerName);
      const char* file = known ? services->headerFileName(known) : nullptr;
      if (file != nullptr && file[0] != '\0') {
        if (isPlainName(file))
          path = std::string(dbFolder) + "/include/" + file;
        else
          kernelReport("class header name \"%s\" refused: it must name a file of the include "
                       "folder\n", file);
      }
    }
  }
  if (path.empty() || !fileExists(path.c_str())) {
    const char* install = getCorvaneDir();
    if (install == nullptr || install[0] == '\0') return 0;
    path = headerPath(install, headerName);
    if (!fileExists(path.c_str())) return 0;
  }
  char* text = fileReadAll(path.c_str());
  if (text == nullptr) return 0;
  // Until this point the variables are untouched, so the returns of 0 above leave the class as it
  // was.
  parseDeclarations(text);
  std::free(text);
  changeCount = 0;
  return 1;
}

int CInterface::makePredefined(const char* typeName) {
  const char* decls[3] = {kCoordX, kCoordY, kCoordZ};
  const char* names[3] = {"x", "y", "z"};
  int count;
  if (strEqual(typeName, "Coord2D")) {
    copyField(name, sizeof(name), "Coord2D");
    count = 2;
  } else if (strEqual(typeName, "Coord3D")) {
    copyField(name, sizeof(name), "Coord3D");
    count = 3;
  } else {
    return 0;
  }
  for (int i = 0; i < count; i++) {
    // Variables already present are parsed again in place, so pointers to them stay valid.
    // Variables with other names are not removed.
    Variable* v = findVariable(names[i]);
    if (v == nullptr) {
      v = new Variable();
      v->parseDeclaration(decls[i]);
      v->index = (int16_t)(i + 1);
      add(v);
    } else {
      v->parseDeclaration(decls[i]);
      v->index = (int16_t)(i + 1);
    }
  }
  variables.bubbleSort(compareIndex);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Text form

int CInterface::write(FILE* f) {
  if (f == nullptr) return 0;
  fileWriteString(f, name);
  // Refreshed from the name at each write; the flag itself is not written out.
  userDefined = isUserDefinedClassName(name);
  fprintf(f, "%d\n", variables.nbElem());
  for (int i = 0; i < variables.nbElem(); i++)
    if (!variables[i]->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int CInterface::read(FILE* f, int version) {
  std::string token;
  if (!dbReadToken(f, token)) {
    kernelReport("cannot read interface class: name missing (file cut short)\n");
    return 0;
  }
  copyField(name, sizeof(name), token.c_str());
  // The old name is replaced before the variables are read, so the checks in the loop see the new
  // one.
  if (version <= 550 && strEqual(name, "FlightManage")) copyField(name, sizeof(name), "FlightManager");
  int count = 0;
  if (fscanf(f, "%d\n", &count) != 1) {
    kernelReport("cannot read interface class %s: variable count missing\n", name);
    return 0;
  }
  for (int i = 0; i < count; i++) {
    Variable* v = new Variable();
    if (!v->read(f, version)) {
      delete v;
      kernelReport("cannot read interface class %s: variable %d of %d cut short\n", name, i + 1,
                   count);
      changeCount = 0;
      // The variables read so far stay in the class. UsrInterface::read discards the whole class
      // in this case.
      return 0;
    }
    // A failed add has already deleted v, so the conversions below must not touch it.
    if (!add(v)) continue;
    // Older LinearCtrl data: with a default present the value is emptied, so the default takes
    // effect; with none, the value becomes "true".
    if (version < 545 && std::strcmp(v->name, "agl") == 0 && std::strcmp(name, "LinearCtrl") == 0) {
      if (v->defaultValue[0] != '\0')
        v->value[0] = '\0';
      else
        copyField(v->value, sizeof(v->value), "true");
    }
    if (version < 575 && std::strcmp(v->name, "clamped") == 0 && strStartWith("LandDyn", name, 1))
      copyField(v->name, sizeof(v->name), "grounded");
  }
  changeCount = 0;
  return 1;
}
