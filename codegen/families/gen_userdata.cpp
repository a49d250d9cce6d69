// The user-data accessor emitter.
#include "codegen/families/gen_userdata.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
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

void setDefault(FILE* f, const std::string& C, const UserDataObject& o, CInterface* ifc) {
  genPrint(f, "// *************************************************\nvoid %s::setDefault()\n{\n", C.c_str());
  if (isComponentOrDataModel(o.type) && !o.baseClass.empty())
    genPrint(f, "   // Setup parent\n   %s::setDefault();\n", o.baseClass.c_str());
  const int n = ifc->variables.nbElem();
  for (int i = 0; i < n; i++) {
    Variable* v = ifc->variables.get(i);
    if (v && isNullKind(v)) genPrint(f, "   %s = NULL;\n", v->name);
  }
  for (int i = 0; i < n; i++) {
    Variable* v = ifc->variables.get(i);
    if (!v) continue;
    const std::string S = setterName(v);
    const bool setter = hasSetter(v);
    if (nestedOf(v)) {
      genPrint(f, pointerType(v) ? "   %s->setDefault();\n" : "   %s.setDefault();\n", v->name);
    } else if (isNullKind(v)) {
      // nothing
    } else if (v->enumeration[0]) {
      if (!v->defaultValue[0]) {
        genPrint(f, "   %s = (%s)0;\n", v->name, v->cType);
        continue;
      }
      const Entry* match = nullptr;
      const std::vector<Entry> list = entries(v);
      for (const Entry& e : list)
        if (e.value == v->defaultValue || e.label == v->defaultValue) match = &e;
      if (!match) continue;
      const char q = isTextKind(v) ? '"' : ' ';
      if (setter)
        genPrint(f, "   %s((%s)%c%s%c); \n", S.c_str(), v->cType, q, match->value.c_str(), q);
      else
        genPrint(f, "   %s = (%s)%c%s%c;\n", v->name, v->cType, q, match->value.c_str(), q);
    } else if (charPointer(v)) {
      if (setter) genPrint(f, "   %s((char*)%s); \n", S.c_str(), quotedDefault(v).c_str());
      else genPrint(f, "   genSetText(%s, %s); \n", v->name, quotedDefault(v).c_str());
    } else if (v->isWString()) {
      if (setter) genPrint(f, "   %s(L%s); \n", S.c_str(), quotedDefault(v).c_str());
      else genPrint(f, "   %s = L%s; \n", v->name, quotedDefault(v).c_str());
    } else if (v->isString()) {
      if (setter) genPrint(f, "   %s((char*)%s); \n", S.c_str(), quotedDefault(v).c_str());
      else genPrint(f, "   %s = %s; \n", v->name, quotedDefault(v).c_str());
    } else if (v->isPointer()) {
      if (!v->defaultValue[0]) genPrint(f, "   %s = NULL;\n", v->name);
      else genPrint(f, "   *%s = %s;\n", v->name, v->defaultValue);
    } else {
      const char* d = v->defaultValue[0] ? v->defaultValue : "0";
      if (setter) genPrint(f, "   %s((%s)%s); \n", S.c_str(), v->cType, d);
      else genPrint(f, "   %s = %s; \n", v->name, d);
    }
  }
  genPut(f, "}\n\n");
}

void setUserData(FILE* f, const std::string& C, const UserDataObject& o, CInterface* ifc) {
  genPrint(f, "// *************************************************\nvoid %s::setUserData(UsrInterface* setup)\n"
              "{\n   if (!setup) return;\n", C.c_str());
  if (isComponentOrDataModel(o.type) && !o.baseClass.empty())
    genPrint(f, "   // Setup parent\n   %s::setUserData(setup);\n", o.baseClass.c_str());
  genPrint(f, "   // Setup local\n   CInterface* intfc = setup->get(\"%s\");\n   if (!intfc) { \n", o.name.c_str());
  genPrint(f, "      printf(\"Error %s::setUserData() with %s!\\n\", setup->getFullName());\n",
           o.name.c_str(), "%s");
  genPut(f, "      return; \n   } \n");
  if (ifc->variables.nbElem() > 0) genPut(f, "   const char* _data =NULL;\n");
  for (int i = 0; i < ifc->variables.nbElem(); i++) {
    Variable* v = ifc->variables.get(i);
    if (!v || isNullKind(v)) continue;
    const std::string S = setterName(v);
    const bool setter = hasSetter(v);
    if (nestedOf(v)) {
      genPrint(f, pointerType(v) ? "   %s->setUserData(intfc->getUsrInterface(\"%s\"));\n"
                                 : "   %s.setUserData(intfc->getUsrInterface(\"%s\"));\n",
               v->name, v->name);
      continue;
    }
    if (v->enumeration[0]) {
      genPrint(f, "   _data = intfc->getValue(\"%s\");\n", v->name);
      const char q = isTextKind(v) ? '"' : ' ';
      for (const Entry& e : entries(v)) {
        const std::string label = cLiteral(e.label.c_str());
        if (setter)
          genPrint(f, "     if (strEqual(_data, \"%s\")) %s((%s)%c%s%c); // %s\n", label.c_str(), S.c_str(),
                   v->cType, q, e.value.c_str(), q, label.c_str());
        else
          genPrint(f, "     if (strEqual(_data, \"%s\")) %s = (%s)%c%s%c; // %s\n", label.c_str(), v->name,
                   v->cType, q, e.value.c_str(), q, label.c_str());
      }
      continue;
    }
    genPrint(f, "   _data = intfc->getValue(\"%s\"); ", v->name);
    const char* n = setter ? S.c_str() : v->name;
    if (v->isBool()) genPrint(f, setter ? "if (GOTSTR(_data)) %s(strMeansTrue(_data)); \n" : " %s = strMeansTrue(_data); \n", n);
    else if (v->isInteger()) genPrint(f, setter ? "if (GOTSTR(_data)) %s(atoi(_data)); \n" : " %s = atoi(_data); \n", n);
    else if (v->isReal()) genPrint(f, setter ? "if (GOTSTR(_data)) %s(atof(_data)); \n" : " %s = atof(_data); \n", n);
    else if (charPointer(v)) genPrint(f, setter ? "%s(_data); \n" : " genSetText(%s, _data); \n", n);
    else if (v->isWString()) genPrint(f, setter ? "%s(char2wstring(_data)); \n" : " %s = char2wstring(_data); \n", n);
    else if (v->isString()) genPrint(f, setter ? "%s(_data); \n" : " %s = _data; \n", n);
    else if (v->isChar()) genPrint(f, setter ? "%s(_data[0]); \n" : " %s = _data[0]; \n", n);
    else if (v->isPointer()) genPrint(f, "*%s = _data;\n", v->name);
    else genPrint(f, " %s = _data;\n", v->name);
  }
  if (isComponentOrDataModel(o.type) && o.variables.find("userSetData()") != std::string::npos)
    genPut(f, "\n   userSetData();\n");
  genPut(f, "\n   // Put below user code to wrap-up settings\n\n}\n\n");
}

void update(FILE* f, const std::string& C, const UserDataObject& o, CInterface* ifc) {
  const char* R = runtimeBase(o.type);
  genPrint(f, "// *************************************************\nvoid %s::update(const char* ifc)\n{ \n", C.c_str());
  if (isComponentOrDataModel(o.type) && !o.baseClass.empty())
    genPrint(f, "   // Update parent\n   %s::update(ifc);\n\n", o.baseClass.c_str());
  genPrint(f, "   char* _data = strGetNew(NAME_SIZE); \n   if (ifc) { \n      %s::push(TT_NestedIfc, ifc);\n   } \n", R);
  std::string start = C;
  if (o.type == 1 || o.type == 28 || o.type == 92 || o.type == 137) {
    const size_t last = start.find_last_not_of('_', start.find_last_of('_'));
    const size_t run = start.find_last_of('_');
    if (run != std::string::npos) start = start.substr(0, last == std::string::npos ? 0 : last + 1);
  }
  genPrint(f, "   startUpdate(\"%s\"); \n\n", start.c_str());
  for (int i = 0; i < ifc->variables.nbElem(); i++) {
    Variable* v = ifc->variables.get(i);
    if (!v || isNullKind(v)) continue;
    if (nestedOf(v)) {
      genPrint(f, pointerType(v) ? "   %s->update(\"%s\");\n" : "   %s.update(\"%s\");\n", v->name, v->name);
    } else if (v->enumeration[0]) {
      genPut(f, "   CLRSTR(_data); \n");
      for (const Entry& e : entries(v)) {
        if (e.label.size() >= size_t(kEngineNameSize))
          genNote("User data of " + o.name + ", member " + v->name + ": the enumeration label \"" +
                  e.label + "\" is longer than the " + std::to_string(kEngineNameSize - 1) +
                  " characters an engine's update text holds: it is cut");
        const std::string label = cLiteral(e.label.c_str());
        if (isTextKind(v))
          genPrint(f, "     if (SAMESTR(%s, \"%s\")) snprintf(_data, NAME_SIZE, \"%%s\", \"%s\");\n", v->name,
                   e.value.c_str(), label.c_str());
        else
          genPrint(f, "     if (%s == %s) snprintf(_data, NAME_SIZE, \"%%s\", \"%s\");\n", v->name, e.value.c_str(),
                   label.c_str());
      }
      genPrint(f, "     if (GOTSTR(_data)) %s::update(\"%s\", _data); \n\n", R, v->name);
    } else if (v->isBool()) {
      genPrint(f, "   %s::update(\"%s\", trimBool(%s)); \n", R, v->name, v->name);
    } else if (v->isInteger()) {
      genPrint(f, "   %s::update(\"%s\", trimInt(%s)); \n", R, v->name, v->name);
    } else if (v->isReal()) {
      genPrint(f, "   %s::update(\"%s\", trimFloat(%s)); \n", R, v->name, v->name);
    } else if (charPointer(v)) {
      genPrint(f, "   %s::update(\"%s\", %s); \n", R, v->name, v->name);
    } else if (v->isString()) {
      genPrint(f, "   %s::update(\"%s\", (char*)%s.c_str()); \n", R, v->name, v->name);
    }
  }
  genPut(f, "\n   endUpdate();\n}\n\n");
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

void genUserData(CInterface* ifc, FILE* f, int code, const UserDataObject& o) {
  if (!ifc) return;
  const std::string C = className(o);
  switch (code) {
    case 57:
      for (int i = 0; i < ifc->variables.nbElem(); i++) {
        Variable* v = ifc->variables.get(i);
        if (!v || !generatedSetter(v)) continue;
        const std::string S = setterName(v);
        if (charPointer(v)) genPrint(f, "     void %s(const char*);\n", S.c_str());
        else if (nestedOf(v)) genPrint(f, "     void %s(%s&);\n", S.c_str(), v->cType);
        else genPrint(f, "     void %s(%s);\n", S.c_str(), v->cType);
      }
      break;
    case 58:
      if (o.type != 92) genPut(f, "//*******************************\n");
      for (int i = 0; i < ifc->variables.nbElem(); i++) {
        Variable* v = ifc->variables.get(i);
        if (!v || !generatedSetter(v)) continue;
        const std::string S = setterName(v);
        // A text member is copied within its size (an array member; see genSetText).
        if (charPointer(v))
          genPrint(f, "inline void %s::%s(const char* _data) { genSetText(%s, _data); }\n", C.c_str(), S.c_str(), v->name);
        else if (nestedOf(v) && pointerType(v))
          genPrint(f, "inline void %s::%s(%s _data) { *%s = *_data; }\n", C.c_str(), S.c_str(), v->cType, v->name);
        else if (nestedOf(v))
          genPrint(f, "inline void %s::%s(%s& _data) { %s = _data; }\n", C.c_str(), S.c_str(), v->cType, v->name);
        else
          genPrint(f, "inline void %s::%s(%s _data) { %s = _data; }\n", C.c_str(), S.c_str(), v->cType, v->name);
      }
      break;
    case 77: setDefault(f, C, o, ifc); break;
    case 60: setUserData(f, C, o, ifc); break;
    case 75: update(f, C, o, ifc); break;
    default: break;
  }
}

void genUserDataSet(UsrInterface* set, FILE* f, int code, const UserDataObject& o) {
  if (!set || code != 59) return;
  for (int i = set->classes.nbElem() - 1; i >= 0; i--) genUserData(set->classes.get(i), f, code, o);
}
