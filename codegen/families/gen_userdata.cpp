// The user-data accessor emitter.
#include "codegen/families/gen_userdata.h"
#include "codegen/driver/gen_context.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/templates/userdata.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/interface_variable.h"

namespace {

// The engine's text buffers (NAME_SIZE of its generated-code headers), terminator included.
constexpr int kEngineNameSize = 80;

bool isComponentOrDataModel(int type) { return type == 18 || type == 40; }

// The generated class name C.
std::string className(const UserDataObject& o) {
  if (isComponentOrDataModel(o.type)) return o.name;
  if (o.type == 127) return "CigiPkt_" + o.name;
  return o.name + "_" + getTypeTag(o.type);
}

const char* runtimeBase(int type) {
  switch (type) {
    case 1: return "Cv_Logic";
    case 18: case 105: case 106: return "Cv_Component";
    case 28: return "Cv_Knowledge";
    case 40: return "Cv_DataModel";
    case 137: return "Cv_BehaveTree";
    case 92: return "Cv_PlanPoint";
    default: return "???";
  }
}

// S: the SET annotation, else "set" and the words of the name capitalised.
std::string setterName(const Variable* v) {
  if (v->setter[0]) return v->setter;
  std::string s = "set";
  bool up = true;
  for (const char* p = v->name; *p; p++) {
    if (*p == '_') {
      up = true;
      continue;
    }
    s += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
    up = false;
  }
  return s;
}

bool isNullKind(const Variable* v) { return v->kind == VK_NULL; }
bool isTextKind(const Variable* v) { return v->kind == VK_TEXT; }
bool hasSetter(const Variable* v) { return !v->noSetter && !setterName(v).empty(); }
bool generatedSetter(const Variable* v) { return hasSetter(v) && !isNullKind(v) && !v->userSetter; }
bool charPointer(Variable* v) { return v->isCharPointer() || isTextKind(v); }
bool pointerType(const Variable* v) {
  const size_t n = std::strlen(v->cType);
  return n && v->cType[n - 1] == '*';
}

CInterface* nestedOf(Variable* v) { return v->firstNested(); }

struct Entry {
  std::string label, value;
};
std::vector<Entry> entries(const Variable* v) {
  std::vector<Entry> out;
  std::string list = v->enumeration;
  size_t at = 0;
  while (at <= list.size() && !list.empty()) {
    size_t comma = list.find(',', at);
    std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const size_t eq = item.find('=');
    if (!item.empty())
      out.push_back(eq == std::string::npos ? Entry{item, item} : Entry{item.substr(0, eq), item.substr(eq + 1)});
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

std::string trimmed(const char* s) {
  std::string t = s;
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.erase(0, 1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
  return t;
}

std::string quotedDefault(const Variable* v) {
  std::string d = v->defaultValue;
  if (d.empty()) return "\"\"";
  const std::string t = trimmed(d.c_str());
  if (t.empty() || t.front() != '"') d = "\"" + d;
  if (t.empty() || t.back() != '"' || t.size() == 1) d += "\"";
  return d;
}

// The way to a member's own members: "->" through a pointer, else ".".
const char* access(const Variable* v) { return pointerType(v) ? "->" : "."; }

// An enumeration value as written: between double quotes for a text member.
std::string enumValue(const Variable* v, const std::string& value) {
  const std::string q = isTextKind(v) ? "\"" : " ";
  return "(" + std::string(v->cType) + ")" + q + value + q;
}

void setDefault(FILE* f, const std::string& C, const UserDataObject& o, CInterface* ifc) {
  genEmit(f, kSetDefaultHead, {{"cls", C}});
  if (isComponentOrDataModel(o.type) && !o.baseClass.empty()) genEmit(f, kSetDefaultParent, {{"base", o.baseClass}});
  const int n = ifc->variables.nbElem();
  for (int i = 0; i < n; i++) {
    Variable* v = ifc->variables.get(i);
    if (v && isNullKind(v)) genEmit(f, kDefaultAssign, {{"name", v->name}, {"value", "NULL"}});
  }
  for (int i = 0; i < n; i++) {
    Variable* v = ifc->variables.get(i);
    if (!v) continue;
    const std::string S = setterName(v);
    const bool setter = hasSetter(v);
    // The default given to the setter, or assigned (spaced: the assignment ends "; ").
    auto give = [&](const std::string& toSetter, const std::string& assigned, bool spaced) {
      if (setter) genEmit(f, kDefaultSetterCall, {{"setter", S}, {"value", toSetter}});
      else genEmit(f, spaced ? kDefaultAssignSpaced : kDefaultAssign, {{"name", v->name}, {"value", assigned}});
    };
    if (nestedOf(v)) {
      genEmit(f, kMemberSetDefault, {{"name", v->name}, {"access", access(v)}});
    } else if (isNullKind(v)) {
      // nothing
    } else if (v->enumeration[0]) {
      if (!v->defaultValue[0]) {
        genEmit(f, kDefaultAssign, {{"name", v->name}, {"value", "(" + std::string(v->cType) + ")0"}});
        continue;
      }
      const Entry* match = nullptr;
      const std::vector<Entry> list = entries(v);
      for (const Entry& e : list)
        if (e.value == v->defaultValue || e.label == v->defaultValue) match = &e;
      if (!match) continue;
      give(enumValue(v, match->value), enumValue(v, match->value), false);
    } else if (charPointer(v)) {
      if (setter) genEmit(f, kDefaultSetterCall, {{"setter", S}, {"value", "(char*)" + quotedDefault(v)}});
      else genEmit(f, kDefaultSetText, {{"name", v->name}, {"value", quotedDefault(v)}});
    } else if (v->isWString()) {
      give("L" + quotedDefault(v), "L" + quotedDefault(v), true);
    } else if (v->isString()) {
      give("(char*)" + quotedDefault(v), quotedDefault(v), true);
    } else if (v->isPointer()) {
      if (!v->defaultValue[0]) genEmit(f, kDefaultAssign, {{"name", v->name}, {"value", "NULL"}});
      else genEmit(f, kDefaultAssign, {{"name", "*" + std::string(v->name)}, {"value", v->defaultValue}});
    } else {
      const char* d = v->defaultValue[0] ? v->defaultValue : "0";
      give("(" + std::string(v->cType) + ")" + d, d, true);
    }
  }
  genEmit(f, kSetDefaultEnd);
}

// What setUserData does with the value read for a member of a plain kind: the setter's call (a
// number or a flag only when a value was read) or the assignment.
std::string takeValue(Variable* v, const std::string& S, bool setter) {
  const std::string N = v->name;
  auto take = [&](const char* expr, bool guarded) {
    if (setter) return std::string(guarded ? "if (GOTSTR(_data)) " : "") + S + "(" + expr + "); ";
    return " " + N + " = " + expr + "; ";
  };
  if (v->isBool()) return take("strMeansTrue(_data)", true);
  if (v->isInteger()) return take("atoi(_data)", true);
  if (v->isReal()) return take("atof(_data)", true);
  if (charPointer(v)) return setter ? take("_data", false) : " genSetText(" + N + ", _data); ";
  if (v->isWString()) return take("char2wstring(_data)", false);
  if (v->isString()) return take("_data", false);
  if (v->isChar()) return take("_data[0]", false);
  if (v->isPointer()) return "*" + N + " = _data;";
  return " " + N + " = _data;";
}

void setUserData(FILE* f, const std::string& C, const UserDataObject& o, CInterface* ifc) {
  const bool parent = isComponentOrDataModel(o.type) && !o.baseClass.empty();
  genEmit(f, kSetUserDataHead,
          {{"cls", C}, {"parent", parent ? genFill(kSetUserDataParent, {{"base", o.baseClass}}) : ""},
           {"object", o.name}, {"data", ifc->variables.nbElem() > 0 ? kSetUserDataLocal : ""}});
  for (int i = 0; i < ifc->variables.nbElem(); i++) {
    Variable* v = ifc->variables.get(i);
    if (!v || isNullKind(v)) continue;
    const std::string S = setterName(v);
    const bool setter = hasSetter(v);
    if (nestedOf(v)) {
      genEmit(f, kMemberSetUserData, {{"name", v->name}, {"access", access(v)}});
      continue;
    }
    if (v->enumeration[0]) {
      genEmit(f, kEnumGetValue, {{"name", v->name}});
      for (const Entry& e : entries(v)) {
        const std::string value = enumValue(v, e.value);
        const std::string action = setter ? S + "(" + value + ")" : std::string(v->name) + " = " + value;
        genEmit(f, kEnumEntryTake, {{"label", cLiteral(e.label.c_str())}, {"action", action}});
      }
      continue;
    }
    genEmit(f, kGetValue, {{"name", v->name}, {"take", takeValue(v, S, setter)}});
  }
  if (isComponentOrDataModel(o.type) && o.variables.find("userSetData()") != std::string::npos)
    genEmit(f, kUserSetDataCall);
  genEmit(f, kSetUserDataEnd);
}

void update(FILE* f, const std::string& C, const UserDataObject& o, CInterface* ifc) {
  const char* R = runtimeBase(o.type);
  std::string start = C;
  if (o.type == 1 || o.type == 28 || o.type == 92 || o.type == 137) {
    const size_t last = start.find_last_not_of('_', start.find_last_of('_'));
    const size_t run = start.find_last_of('_');
    if (run != std::string::npos) start = start.substr(0, last == std::string::npos ? 0 : last + 1);
  }
  const bool parent = isComponentOrDataModel(o.type) && !o.baseClass.empty();
  genEmit(f, kUpdateHead,
          {{"cls", C}, {"parent", parent ? genFill(kUpdateParent, {{"base", o.baseClass}}) : ""}, {"runtime", R},
           {"start", start}});
  for (int i = 0; i < ifc->variables.nbElem(); i++) {
    Variable* v = ifc->variables.get(i);
    if (!v || isNullKind(v)) continue;
    const std::string N = v->name;
    if (nestedOf(v)) {
      genEmit(f, kMemberUpdate, {{"name", N}, {"access", access(v)}});
    } else if (v->enumeration[0]) {
      genEmit(f, kEnumUpdateHead);
      for (const Entry& e : entries(v)) {
        if (e.label.size() >= size_t(kEngineNameSize))
          genNote("User data of " + o.name + ", member " + v->name + ": the enumeration label \"" +
                  e.label + "\" is longer than the " + std::to_string(kEngineNameSize - 1) +
                  " characters an engine's update text holds: it is cut");
        const std::string test = isTextKind(v) ? "SAMESTR(" + N + ", \"" + e.value + "\")" : N + " == " + e.value;
        genEmit(f, kEnumUpdateEntry, {{"test", test}, {"label", cLiteral(e.label.c_str())}});
      }
      genEmit(f, kEnumUpdateEnd, {{"runtime", R}, {"name", N}});
    } else if (v->isBool()) {
      genEmit(f, kValueUpdate, {{"runtime", R}, {"name", N}, {"value", "trimBool(" + N + ")"}});
    } else if (v->isInteger()) {
      genEmit(f, kValueUpdate, {{"runtime", R}, {"name", N}, {"value", "trimInt(" + N + ")"}});
    } else if (v->isReal()) {
      genEmit(f, kValueUpdate, {{"runtime", R}, {"name", N}, {"value", "trimFloat(" + N + ")"}});
    } else if (charPointer(v)) {
      genEmit(f, kValueUpdate, {{"runtime", R}, {"name", N}, {"value", N}});
    } else if (v->isString()) {
      genEmit(f, kValueUpdate, {{"runtime", R}, {"name", N}, {"value", "(char*)" + N + ".c_str()"}});
    }
  }
  genEmit(f, kUpdateEnd);
}

}  // namespace

UserDataObject userDataObject(BaseObj* object) {
  UserDataObject o;
  if (!object) return o;
  o.type = object->type;
  o.name = object->name ? object->name : "";
  o.baseClass = object->baseClass ? object->baseClass : "";
  o.variables = object->variables.text ? object->variables.text : "";
  return o;
}

void genUserData(CInterface* ifc, FILE* f, GenSection section, const UserDataObject& o) {
  if (!ifc) return;
  const std::string C = className(o);
  switch (section) {
    case GenSection::UserDataSetterDecls:
      for (int i = 0; i < ifc->variables.nbElem(); i++) {
        Variable* v = ifc->variables.get(i);
        if (!v || !generatedSetter(v)) continue;
        const std::string param = charPointer(v) ? "const char*" : nestedOf(v) ? std::string(v->cType) + "&" : v->cType;
        genEmit(f, kSetterDecl, {{"setter", setterName(v)}, {"param", param}});
      }
      break;
    case GenSection::UserDataSetters:
      if (o.type != TT_Routine) genEmit(f, kSettersHead);
      for (int i = 0; i < ifc->variables.nbElem(); i++) {
        Variable* v = ifc->variables.get(i);
        if (!v || !generatedSetter(v)) continue;
        const std::string N = v->name;
        std::string param = v->cType, body = N + " = _data;";
        // A text member is copied within its size (an array member; see genSetText).
        if (charPointer(v)) {
          param = "const char*";
          body = "genSetText(" + N + ", _data);";
        } else if (nestedOf(v) && pointerType(v)) {
          body = "*" + N + " = *_data;";
        } else if (nestedOf(v)) {
          param += "&";
        }
        genEmit(f, kSetter, {{"cls", C}, {"setter", setterName(v)}, {"param", param}, {"body", body}});
      }
      break;
    case GenSection::UserDataSetDefault: setDefault(f, C, o, ifc); break;
    case GenSection::UserDataSetUserData: setUserData(f, C, o, ifc); break;
    case GenSection::UserDataUpdate: update(f, C, o, ifc); break;
    default: break;
  }
}


void genUserDataSet(UsrInterface* set, FILE* f, GenSection section, const UserDataObject& o) {
  if (!set || section != GenSection::SetUserDataBindings) return;
  for (int i = set->classes.nbElem() - 1; i >= 0; i--) genUserData(set->classes.get(i), f, section, o);
}
