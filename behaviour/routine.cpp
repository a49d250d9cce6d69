// Routines and routine lists: records, interfaces, naming and the ".rtn" files.
#include "behaviour/routine.h"

#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "behaviour/element_list.h"
#include "behaviour/logic.h"
#include "behaviour/user_class.h"
#include "core/kernel_flavour.h"
#include "core/id_counter.h"
#include "core/identifiers.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/interface_set.h"
#include "dbobj/obj_list.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"
#include "core/whole_file.h"

namespace {

const char* const kDefaultCode =
    "// call: number of iterations. Starts at 1\n// change: true after each interface update.\n"
    "// coords: WCoord& routine coordinates on Terrain.\n// chrono.time(\"activate\") is "
    "available.\n\n// This call moves the entity, with its current speed,// (unless another "
    "one specified on parameter) \n// towards the point coordinates, until it is reached \nif "
    "(reachedPos(speed)) {  // entity does not stop, use moveToPos() otherwise\n   // add your "
    "code here...  \n} \nreturn AGAIN; // or DONE to jump to the next plan's point \n";
const char* const kDefaultVariables =
    "// Declare here your data (for the interface)\n// All parameters are private to the "
    "Routine.\n// To define Interface (public), add //&& LBL[...\n\n   float speed;  //&&  "
    "DEF[] UNIT[m/s]\n   // add your declarations here...\n";

void copyText(const CodeItem& from, CodeItem& to) {
  to.freeText();
  if (from.text != nullptr) to.text = strdup(from.text);
}

// setText takes a writable text.
void setBlock(CodeItem& block, const char* text, const char* defaultText) {
  std::string copy = text != nullptr ? text : "";
  block.setText(text != nullptr ? &copy[0] : nullptr, defaultText);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// RoutineRep

RoutineRep::RoutineRep(const char* routineName, RoutineList* list)
    : Unplaced<PointlessObj>(TT_Routine, routineName), rate(30.0f), owner(list) {
  rate.cyclic = 1;
}

RoutineRep::~RoutineRep() {
  mark = 0;
  clear();
}

void RoutineRep::clear() {
  delete interface;
  interface = nullptr;
  code.freeText();
  variables.freeText();
  BaseObj::clear();
}

const char* RoutineRep::defaultCode() { return strDupTemp(kDefaultCode); }
const char* RoutineRep::defaultVariables() { return strDupTemp(kDefaultVariables); }
const char* routineDefaultVariables() { return strDupTemp(kDefaultVariables); }
const char* RoutineRep::defaultDescription() {
  return kernelIsEngine() ? nullptr : strDupTemp("No Description");
}

void RoutineRep::refreshInterface() {
  if (interface == nullptr) interface = new UsrInterface(this, name);
  interface->addFromObject(this);
  CInterface* first = interface->classes.count() > 0 ? interface->classes.get(0) : nullptr;
  if (first == nullptr || first->variables.count() == 0) {
    delete interface;
    interface = nullptr;
  }
}

void RoutineRep::resetInterface() {
  if (interface != nullptr && interface->classes.count() > 1) interface->clear(ALL);
}

const char* RoutineRep::checkRate() {
  if (rate.cyclic == 0 || rate.period >= 0) return nullptr;
  std::string text = std::string("Proc::") + (name ? name : "") + "\nChoose a Frequency!";
  return strDupTemp(text.c_str());
}

int RoutineRep::rename(const char* newName, int check) {
  (void)check;
  char* ident = strToIdentifier(newName != nullptr ? newName : "", nullptr);
  std::string n = ident != nullptr ? ident : "";
  if (interface != nullptr) {
    if (!n.empty() && name != nullptr && n != name && interface->get(name) != nullptr)
      interface->renameInterface(name, n.c_str());
    else
      snprintf(interface->name, sizeof interface->name, "%s", n.c_str());
  }
  changeName(n.c_str());
  return 1;
}

void RoutineRep::copyTo(RoutineRep* target) {
  if (target == nullptr || target == this) return;
  BaseItem::copyItem(target);
  rate.copyTo(target->rate);
  copyText(code, target->code);
  copyText(variables, target->variables);
  copyText(description, target->description);
  target->owner = owner;
  delete target->interface;
  target->interface = interface != nullptr ? interface->duplicate() : nullptr;
}

Base* RoutineRep::duplicate() {
  RoutineRep* copy = new RoutineRep(name, owner);
  copyTo(copy);
  return copy;
}

void RoutineRep::getPos(int spot, int out[2]) {
  if (owner != nullptr) {
    owner->getPos(spot, out);
    return;
  }
  out[0] = 0;
  out[1] = 0;
}

int RoutineRep::searchCode(const char* pattern, const char* replacement, int replace,
                           int nameOnly, GfxObjList* hits) {
  int n = 0;
  if (nameOnly) {
    n = name != nullptr && pattern != nullptr && strncmp(name, pattern, strlen(pattern)) == 0;
  } else {
    n = variables.searchReplace(pattern, replacement, replace) +
        code.searchReplace(pattern, replacement, replace);
  }
  if (n > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  return n;
}

int RoutineRep::write(FILE* f) {
  if (f == nullptr) return 0;
  if (!BaseItem::write(f)) return 0;
  rate.write(f);
  code.attachTo(this, 14, "code", 0);
  variables.attachTo(this, 15, "variables", 0);
  if (!code.write(f) || !variables.write(f) || !description.write(f)) return 0;
  refreshInterface();
  fprintf(f, "%d\n", interface != nullptr ? 1 : 0);
  if (interface != nullptr && !interface->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int RoutineRep::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read routine <%s>: %s missing or cut short; routine unchanged\n",
                 name ? name : "", what);
    return 0;
  };
  if (f == nullptr) return 0;
  ItemFields item;
  if (!readItemFields(f, version, item)) return cut("item part");
  RateDef r = rate;
  if (!r.read(f, version)) return cut("rate");
  CodeItem readCode, readVariables, readDescription;
  if (!readCode.read(f, version)) return cut("code");
  if (!readVariables.read(f, version)) return cut("variables");
  if (version > 304 && !readDescription.read(f, version)) return cut("description");
  int flag = 0;
  if (fscanf(f, "%d", &flag) != 1) return cut("interface flag");
  UsrInterface* readInterface = nullptr;
  if (flag == 1) {
    readInterface = new UsrInterface(this, item.name.c_str());
    if (!readInterface->read(f, version)) {
      delete readInterface;
      return cut("interface");
    }
  }
  applyItemFields(item);
  rate = r;
  code.takeFrom(readCode);
  variables.takeFrom(readVariables);
  if (version > 304) description.takeFrom(readDescription);
  delete interface;
  interface = readInterface;
  if (interface != nullptr) {
    snprintf(interface->name, sizeof interface->name, "%s", name);
    interface->addFromObject(this);
  }
  if (id == -1) newId();
  return 1;
}

// ---------------------------------------------------------------------------------------------
// RoutineList

RoutineList::RoutineList(UserClass* ownerClass, const char* listName)
    : Unplaced<Base>(TT_RoutineList, listName), routines("routines", 20, 100), owner(ownerClass) {
  placeNearOwner();
}

RoutineList::RoutineList(UserClass* ownerClass, RoutineList* source)
    : Unplaced<Base>(TT_RoutineList, source ? source->name : nullptr), routines("routines", 20, 100),
      owner(ownerClass) {
  if (source != nullptr) {
    assign(source);
    type = TT_RoutineList;
    id = -1;
    for (int i = 0; i < source->count(); i++) {
      RoutineRep* copy = new RoutineRep(source->routine(i)->name, this);
      source->routine(i)->copyTo(copy);
      copy->owner = this;
      routines.addElem(copy);
    }
  }
  current = nullptr;
  placeNearOwner();
}

RoutineList::~RoutineList() {
  // Engines too unlink the routines first: a plan point must never keep a deleted routine.
  for (int i = 0; i < count(); i++) dropFromDatabase(routine(i));
  current = nullptr;
  routines.clean(MDELETE);
}

void RoutineList::dropFromDatabase(RoutineRep* r) {
  Database* db = currentDatabase();
  if (db == nullptr || r == nullptr || db->closing) return;
  db->unlinkObject(r);
  // The entities drop the plan points that run the routine.
  auto drop = [r](EntRep* e) {
    if (e != nullptr && e->plans != nullptr) e->plans->removeRoutine(r);
  };
  for (int i = 0; i < db->scenarios.count(); i++) {
    ScnRep* s = db->scenarios.get(i);
    drop(&s->player);
    for (int j = 0; j < s->entities.count(); j++) drop(dynamic_cast<EntRep*>(s->entities.get(j)));
    if (s->catalog != nullptr && s->catalog != &db->catalog)
      for (int j = 0; j < s->catalog->count(); j++) drop(s->catalog->get(j));
  }
  for (int j = 0; j < db->catalog.count(); j++) drop(db->catalog.get(j));
}

int RoutineList::newId() {
  int result = Base::newId();
  for (int i = 0; i < count(); i++) routine(i)->newId();
  return result;
}

int RoutineList::write(FILE* f) {
  if (f == nullptr) return 0;
  if (!Base::write(f)) return 0;
  fprintf(f, "%d\t%d\n%d\n", x, y, count());
  for (int i = 0; i < count(); i++)
    if (!routine(i)->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int RoutineList::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read routine list <%s>: %s missing, cut short or damaged; list "
                 "unchanged\n", name ? name : "", what);
    return 0;
  };
  if (f == nullptr) return 0;
  BaseFields base;
  if (!readBaseFields(f, version, base)) return cut("object part");
  int rx = 0, ry = 0, n = 0;
  if (fscanf(f, "%d %d", &rx, &ry) != 2) return cut("position");
  if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxElementCount) return cut("routine count");
  DArray<RoutineRep> read("read", 20, 100);
  for (int i = 0; i < n; i++) {
    RoutineRep* r = new RoutineRep(nullptr, this);
    if (!r->read(f, version)) {
      delete r;
      return cut("routine");
    }
    read.addElem(r);
  }
  applyBaseFields(base);
  x = rx;
  y = ry;
  routines.clean(MDELETE);
  current = nullptr;
  routines.moveFrom(read);
  return 1;
}

void RoutineList::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
}

void RoutineList::getPos(int spot, int out[2]) {
  out[0] = x;
  out[1] = spot == 0 ? y - 10 : spot == 2 ? y + 30 : y;
}

int RoutineList::relink() {
  if (id < 0) newId();
  type = TT_RoutineList;
  select(0);
  for (int i = 0; i < count(); i++) routine(i)->resetInterface();
  current = nullptr;
  placeNearOwner();
  needsRelink = 0;
  return 0;
}

int RoutineList::indexOf(RoutineRep* r) {
  for (int i = 0; i < count(); i++)
    if (routine(i) == r) return i;
  return -1;
}

RoutineRep* RoutineList::findRoutine(const char* routineName) {
  if (routineName == nullptr) return nullptr;
  for (int i = 0; i < count(); i++)
    if (routine(i)->name != nullptr && strcmp(routine(i)->name, routineName) == 0)
      return routine(i);
  return nullptr;
}

RoutineRep* RoutineList::addRoutine(const char* routineName) {
  if (findRoutine(routineName) != nullptr) return nullptr;
  RoutineRep* r = new RoutineRep(routineName, this);
  r->id = nextId();
  if (!routines.addElem(r)) {
    delete r;
    return nullptr;
  }
  current = r;
  return r;
}

int RoutineList::removeRoutine(const char* routineName) {
  RoutineRep* r = findRoutine(routineName);
  if (r == nullptr) return 0;
  dropFromDatabase(r);
  if (current == r) current = nullptr;
  routines.delItem(r, MDELETE, 1);
  return 1;
}

int RoutineList::renameRoutine(const char* routineName, const char* newName) {
  RoutineRep* r = findRoutine(routineName);
  return r != nullptr ? r->rename(newName, 0) : 0;
}

void RoutineList::setTexts(const char* routineName, const char* codeText,
                           const char* variablesText, const char* descriptionText) {
  RoutineRep* r = findRoutine(routineName);
  if (r == nullptr) return;
  setBlock(r->code, codeText, kDefaultCode);
  setBlock(r->variables, variablesText, kDefaultVariables);
  // An engine gives a missing description no default text.
  setBlock(r->description, descriptionText, kernelIsEngine() ? nullptr : "No Description");
}

void RoutineList::setRate(const char* routineName, int word, float period) {
  RoutineRep* r = findRoutine(routineName);
  if (r == nullptr) return;
  r->rate.cyclic = (int16_t)word;
  r->rate.setPeriod(period);
}

void RoutineList::moveRoutineUp(RoutineRep* r) {
  int i = indexOf(r);
  if (i <= 0) return;
  routines.items[i] = routines.items[i - 1];
  routines.items[i - 1] = r;
}

void RoutineList::moveRoutineDown(RoutineRep* r) {
  int i = indexOf(r);
  if (i < 0 || i + 1 >= count()) return;
  routines.items[i] = routines.items[i + 1];
  routines.items[i + 1] = r;
}

void RoutineList::sortRoutines() {
  // Exchange sort that steps back one place after each swap.
  int i = 0;
  while (i + 1 < count()) {
    const char* a = routine(i)->name ? routine(i)->name : "";
    const char* b = routine(i + 1)->name ? routine(i + 1)->name : "";
    if (strcoll(a, b) > 0) {
      RoutineRep* t = routines.items[i];
      routines.items[i] = routines.items[i + 1];
      routines.items[i + 1] = t;
      if (i > 0) i--;
    } else {
      i++;
    }
  }
}

void RoutineList::placeNearOwner() {
  if (owner == nullptr) return;
  x = owner->x + 60;
  y = owner->y - 40;
}

void RoutineList::makeUniqueRoutineName(RoutineRep* r) {
  if (r == nullptr) return;
  std::string n = r->name != nullptr ? r->name : "";
  auto taken = [&](const std::string& candidate) {
    for (int i = 0; i < count(); i++)
      if (routine(i) != r && routine(i)->name != nullptr && candidate == routine(i)->name)
        return true;
    return false;
  };
  std::string candidate = n;
  for (int k = 1; taken(candidate) && k <= count() + 1; k++) candidate = n + "_" + std::to_string(k);
  r->changeName(candidate.c_str());
}

int RoutineList::searchCode(const char* pattern, const char* replacement, int replace,
                            int nameOnly, GfxObjList* hits) {
  int n = 0;
  for (int i = 0; i < count(); i++)
    n += routine(i)->searchCode(pattern, replacement, replace, nameOnly, hits);
  return n;
}

std::string RoutineList::singleFilePath(const char* path) {
  // The logic's rule, with the routine's extension.
  std::string file = LogkRep::singleFilePath(path);
  if (file.size() > 4) file.replace(file.size() - 4, 4, ".rtn");
  return file;
}

int RoutineList::importFile(const char* path) {
  std::string file = singleFilePath(path);
  FILE* f = file.empty() ? nullptr : fileOpen(file.c_str(), "r");
  if (f == nullptr) {
    kernelReport("cannot import routine file %s: it does not open\n", file.c_str());
    return 0;
  }
  int fileType = 0, version = 0;
  if (fscanf(f, "%d %d", &fileType, &version) != 2 || fileType != TT_Routine) {
    kernelReport("cannot import routine file %s: not a routine file (type %d); nothing "
                 "changed\n", file.c_str(), fileType);
    fclose(f);
    return 0;
  }
  RoutineRep* r = new RoutineRep(nullptr, this);
  int ok = r->read(f, version);
  fclose(f);
  if (!ok) {
    delete r;
    return 0;
  }
  if (findRoutine(r->name) != nullptr) makeUniqueRoutineName(r);
  routines.addElem(r);
  newId();
  return 1;
}

int RoutineList::exportFile(RoutineRep* r, const char* path) {
  if (r == nullptr) return 0;
  std::string file = singleFilePath(path);
  FILE* f = file.empty() ? nullptr : wholeFileCreate(file.c_str());
  if (f == nullptr) {
    kernelReport("cannot export routine <%s>: file %s cannot be made\n", r->name, file.c_str());
    return 0;
  }
  fprintf(f, "%d\t%d\n", TT_Routine, DB_FILE_VERSION);
  int ok = r->write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}
