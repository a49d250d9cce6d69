#include "interface_fakes.h"

#include <cstring>

#include "core/type_codes.h"

CInterface* addParsedClass(UsrInterface& set, const char* name, const char* declarations) {
  CInterface* c = new CInterface(name);
  c->owner = &set;
  set.add(c);
  c->parseDeclarations(declarations);
  return c;
}

IfaceObj::IfaceObj(int type, const char* name, const char* declarations)
    : BaseObj(type, name), iface(this, name) {
  if (declarations != nullptr) {
    std::string text = declarations;
    setVariables(&text[0]);
  }
}

Base* IfaceObj::duplicate() {
  IfaceObj* copy = new IfaceObj(type, name);
  iface.copyTo(&copy->iface);
  copy->iface.ownerObject = copy;
  return copy;
}

const char* FakeIfaceServices::attachmentDefinitionName(BaseObj* a) {
  IfaceObj* o = dynamic_cast<IfaceObj*>(a);
  return o ? o->definition.c_str() : nullptr;
}

int FakeIfaceServices::entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) {
  auto it = states.find(entity);
  if (it == states.end()) return 0;
  *out = it->second;
  return 1;
}

BaseObj* FakeIfaceServices::findModelObject(int type, const char* name) {
  modelLookups++;
  for (IfaceObj* o : models)
    if ((type == ALL || o->type == type) && name && std::strcmp(o->name, name) == 0) return o;
  return nullptr;
}

BaseObj* FakeIfaceServices::findClassObject(int type, const char* name) {
  for (IfaceObj* o : classObjects)
    if ((type == ALL || o->type == type) && name && std::strcmp(o->name, name) == 0) return o;
  return nullptr;
}

BaseObj* FakeIfaceServices::baseDataModel(BaseObj* m) {
  IfaceObj* o = dynamic_cast<IfaceObj*>(m);
  return o ? o->baseModel : nullptr;
}

int FakeIfaceServices::declarationSource(BaseObj* m) {
  IfaceObj* o = dynamic_cast<IfaceObj*>(m);
  return o ? o->declarationSource : 0;
}

const char* FakeIfaceServices::headerFileName(BaseObj* m) {
  IfaceObj* o = dynamic_cast<IfaceObj*>(m);
  return o ? o->headerFile.c_str() : nullptr;
}

const char* FakeIfaceServices::routineDataText(BaseObj* r) {
  IfaceObj* o = dynamic_cast<IfaceObj*>(r);
  return o && o->hasRoutineData ? o->routineData.c_str() : nullptr;
}

const char* FakeIfaceServices::hlaCppType(const char* typeName) {
  auto it = hlaTypes.find(typeName ? typeName : "");
  return it == hlaTypes.end() ? typeName : it->second.c_str();
}
