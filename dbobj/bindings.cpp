#include "dbobj/bindings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"
#include "dbobj/interface_variable.h"
#include "dbobj/services.h"
#include "core/whole_file.h"

namespace {

bool sameEnd(const BindingEnd& a, const BindingEnd& b) {
  return std::strcmp(a.className, b.className) == 0 && std::strcmp(a.variable, b.variable) == 0;
}

void writeEnd(FILE* f, const BindingEnd& end) {
  fprintf(f, "%d\n", end.kind);
  fileWriteString(f, end.className);
  fileWriteString(f, end.variable);
}

// One half of a binding; 0 when the file ends before it is complete. A name longer than its
// field is cut to it, with a diagnostic naming the file and the binding.
int readEnd(FILE* f, BindingEnd& end, const char* path, int index) {
  int kind = 0;
  std::string cls, var;
  if (fscanf(f, "%d\n", &kind) != 1 || !dbReadToken(f, cls) || !dbReadToken(f, var)) return 0;
  end = BindingEnd(kind, cls.c_str(), var.c_str());
  if (cls.size() >= sizeof end.className || var.size() >= sizeof end.variable)
    kernelReport("bindings file %s: binding %d names a class or variable longer than %d or %d "
                 "characters; cut to that length\n",
                 path, index, (int)sizeof end.className - 1, (int)sizeof end.variable - 1);
  return 1;
}

// The variable of the path in the interface set of the attachment, or null.
Variable* findIn(BaseObj* attachment, const char* path) {
  UsrInterface* set = attachment ? attachment->getInterface() : nullptr;
  return set ? set->findPath(path) : nullptr;
}

bool instantiates(BaseObj* attachment, const char* className) {
  if (attachment == nullptr) return false;
  const char* definition = interfaceServices()->attachmentDefinitionName(attachment);
  return definition != nullptr && std::strcmp(definition, className) == 0;
}

template <class T>
void swapItems(DArray<T>& a, DArray<T>& b) {
  DArray<T> held;
  held.moveFrom(a);
  a.moveFrom(b);
  b.moveFrom(held);
}

}  // namespace

BindingEnd::BindingEnd(int endKind, const char* cls, const char* var) : kind(endKind) {
  copyField(className, sizeof(className), cls);
  copyField(variable, sizeof(variable), var);
}

BindingTable::~BindingTable() { BindingTable::clear(); }

void BindingTable::clear() {
  bindings.clean(MDELETE);
  resolved.clean(MDELETE);
}

int BindingTable::read(const char* path) {
  clear();
  FILE* f = path ? fileOpen(path, "r") : nullptr;
  if (f == nullptr) return 0;
  int version = 0, count = 0;
  if (fscanf(f, "%d\n", &version) != 1 || fscanf(f, "%d", &count) != 1) {
    fclose(f);
    kernelReport("cannot read bindings file %s: version or count missing; no bindings read\n",
                 path);
    return 0;
  }
  int ok = 1;
  for (int i = 0; i < count; i++) {
    Binding* b = new Binding();
    if (!readEnd(f, b->source, path, i + 1) || !readEnd(f, b->target, path, i + 1)) {
      delete b;
      kernelReport("cannot read bindings file %s: binding %d of %d cut short; the %d before "
                   "it are kept\n", path, i + 1, count, i);
      ok = 0;
      break;
    }
    if (!bindings.addElem(b)) delete b;
  }
  fclose(f);
  return ok;
}

int BindingTable::write(const char* path) {
  FILE* f = path ? wholeFileCreate(path) : nullptr;
  if (f == nullptr) return 0;
  int ok = write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  if (!ok) kernelReport("cannot write bindings file %s\n", path);
  return ok;
}

int BindingTable::write(FILE* f) {
  fprintf(f, "%d\n", DB_FILE_VERSION);
  fprintf(f, "%d\n", bindings.nbElem());
  for (int i = 0; i < bindings.nbElem(); i++) {
    writeEnd(f, bindings[i]->source);
    writeEnd(f, bindings[i]->target);
  }
  return ferror(f) ? 0 : 1;
}

void BindingTable::swapWith(BindingTable& other) {
  swapItems(bindings, other.bindings);
  swapItems(resolved, other.resolved);
}

void BindingTable::add(const BindingEnd& source, const BindingEnd& target) {
  Binding* b = new Binding();
  b->source = source;
  b->target = target;
  if (!bindings.addElem(b)) delete b;
}

void BindingTable::removeSource(const BindingEnd& half) {
  for (int i = 0; i < bindings.nbElem(); i++) {
    if (sameEnd(bindings[i]->source, half)) {
      delete bindings[i];
      bindings.items[i] = nullptr;
    }
  }
  bindings.compact();
}

void BindingTable::removeTarget(const BindingEnd& half) {
  for (int i = 0; i < bindings.nbElem(); i++) {
    if (sameEnd(bindings[i]->target, half)) {
      delete bindings[i];
      bindings.items[i] = nullptr;
    }
  }
  bindings.compact();
}

void BindingTable::collect(const BindingEnd& half, Array<Binding>* result) {
  if (result == nullptr) return;
  for (int i = 0; i < bindings.nbElem(); i++)
    if (sameEnd(bindings[i]->source, half)) result->addElem(bindings[i], UNIQ);
}

ResolvedBindings* BindingTable::resolvedFor(BaseItem* entity) {
  for (int i = 0; i < resolved.nbElem(); i++)
    if (resolved[i]->entity == entity) return resolved[i];
  return nullptr;
}

void BindingTable::unresolve(BaseItem* entity) {
  ResolvedBindings* entry = resolvedFor(entity);
  if (entry != nullptr) resolved.delItem(entry, MDELETE);
}

void BindingTable::resolve(BaseItem* entity) {
  unresolve(entity);
  if (entity == nullptr || bindings.nbElem() == 0) return;
  InterfaceServices* services = interfaceServices();
  ResolvedBindings* entry = new ResolvedBindings(entity);
  const int n = services->attachmentCount(entity);
  for (int b = 0; b < bindings.nbElem(); b++) {
    const Binding* binding = bindings[b];
    if (binding->target.kind == TT_Entity) continue;
    for (int i = 0; i < n; i++) {
      BaseObj* from = services->attachment(entity, i);
      if (!instantiates(from, binding->source.className)) continue;
      Variable* source = findIn(from, binding->source.variable);
      if (source == nullptr) continue;
      for (int j = 0; j < n; j++) {
        BaseObj* to = services->attachment(entity, j);
        if (!instantiates(to, binding->target.className)) continue;
        Variable* target = findIn(to, binding->target.variable);
        if (target == nullptr) continue;
        BoundPair* pair = new BoundPair();
        pair->source = source;
        pair->target = target;
        if (!entry->pairs.addElem(pair)) delete pair;
      }
    }
  }
  if (entry->pairs.nbElem() == 0 || !resolved.addElem(entry)) delete entry;
}

void BindingTable::resolveAll() {
  InterfaceServices* services = interfaceServices();
  if (bindings.nbElem() == 0 || !services->hasCurrentScenario()) return;
  for (int runtime = 0; runtime <= 1; runtime++) {
    const int n = services->scenarioEntityCount(runtime);
    for (int i = 0; i < n; i++) resolve(services->scenarioEntity(runtime, i));
  }
}
