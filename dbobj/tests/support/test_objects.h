// Concrete objects and service stand-ins for the dbobj tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dbobj/base.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"

// The box shared by the test objects: a database object of the kind ObjectBase (Base,
// BaseObj) drawn as a box at (x, y) of size w x h, moved by moveBy and moveTo. `live` counts
// the instances of each kind of box.
template <class ObjectBase>
class BoxFake : public ObjectBase {
 public:
  static int live;

  BoxFake(int type, const char* name, int x0, int y0, int w0, int h0)
      : ObjectBase(type, name), x(x0), y(y0), w(w0), h(h0) {
    live++;
  }
  ~BoxFake() override { live--; }

  void moveBy(int dx, int dy) override {
    x += dx;
    y += dy;
  }
  void moveTo(int nx, int ny) override {
    x = nx;
    y = ny;
  }

  int x, y, w, h;
};
template <class ObjectBase>
int BoxFake<ObjectBase>::live = 0;

// A database object drawn as a box of 10 x 10 by default: a pick includes the top and left
// edges, a rectangle every edge, and every connection spot is the corner.
class TestObj : public BoxFake<Base> {
 public:
  TestObj(int type, const char* name, int x = 0, int y = 0, int w = 10, int h = 10)
      : BoxFake<Base>(type, name, x, y, w, h) {}

  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int px, int py, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  const char* getCode() override { return nullptr; }
  Base* getSelected() override;
  void clear() override;
  const char* check() override { return error.empty() ? nullptr : error.c_str(); }
  int relink() override;

  Base* selectedPart = nullptr;  // answered by getSelected when set (a selected part)
  int clears = 0;
  int relinks = 0;
  std::string error;
};

// Stand-in for a coded object: the coded operations that the list templates call.
class FakeCoded : public TestObj {
 public:
  FakeCoded(int type, const char* name, int x = 0, int y = 0) : TestObj(type, name, x, y) {}

  void setLogic(BaseObj* o) { logic = o; }
  void setKnowledge(BaseObj* o) { knowledge = o; }
  void setBehaviorTree(BaseObj* o) { tree = o; }
  void runtimeRefresh(int a, float b) { refreshA = a; refreshB = b; }
  void saveValues() { saved++; }
  void restoreValues() { restored++; }
  int decHighlight() { return highlight > 0 ? --highlight : 0; }
  void generate(FILE* f, int section) { fprintf(f, "gen %s %d\n", name, section); }
  int onRuntimeMsg(int* value) { return accepts ? *value : 0; }
  int onRuntimeMsgTyped(int* value) { return accepts ? *value : 0; }
  void unselect() { selCount = 0; selectMark = 0; }
  int isDetached() { return detached; }
  void fitSize() { fitted++; }
  Base* findById(int wanted) { return id == wanted ? this : nullptr; }
  Base* findByTypeId(int t, int wanted) { return type == t && id == wanted ? this : partById(t, wanted); }
  Base* findByTypeName(int t, const char* n) { return type == t && equalName(n) ? this : nullptr; }
  Base* pickExcept(int px, int py, int mode, Base* except) {
    Base* hit = pick(px, py, mode);
    return hit == except ? nullptr : hit;
  }
  Base* pickType(int px, int py, int mode, int t) { return type == t ? pick(px, py, mode) : nullptr; }
  Base* pickTypeExcept(int px, int py, int mode, int t, Base* except) {
    Base* hit = pickType(px, py, mode, t);
    return hit == except ? nullptr : hit;
  }
  int hasBaseClassName(const char* n) {
    bool mineEmpty = baseClass.empty();
    bool otherEmpty = n == nullptr || n[0] == '\0';
    if (mineEmpty || otherEmpty) return mineEmpty && otherEmpty;
    return baseClass == n;
  }
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) {
    codeSearches++;
    return Base::searchCode(pattern, replacement, replace, nameOnly, hits) + codeHits;
  }
  Base* getPoint(int kind) { return kind == 2 ? entryPoint : nullptr; }

  Base* partById(int t, int wanted) {
    return part != nullptr && part->type == t && part->id == wanted ? part : nullptr;
  }

  BaseObj* logic = nullptr;
  BaseObj* knowledge = nullptr;
  BaseObj* tree = nullptr;
  int refreshA = 0;
  float refreshB = 0;
  int saved = 0, restored = 0, fitted = 0, detached = 0, accepts = 0;
  int selectMark = 0;
  int codeSearches = 0, codeHits = 0;
  std::string baseClass;
  Base* entryPoint = nullptr;
  Base* part = nullptr;
};

// A manager over a GfxObjList: find by name (and base class for FakeCoded members).
class TestList : public BaseList {
 public:
  ~TestList() { list.clean(MDELETE); }
  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &list; }
  GfxObjList list;
};

// A loaded database made of plain vectors. refersTo lists the entities (by pointer) whose
// object lookup answers for the item sought.
class FakeDatabase : public DatabaseServices {
 public:
  struct Scenario {
    BaseItem* player = nullptr;
    std::vector<BaseItem*> entities;
    std::vector<BaseItem*> catalog;
    std::vector<BaseItem*> features;
  };
  int scenarioCount() override { return (int)scenarios.size(); }
  BaseItem* scenarioPlayer(int s) override { return scenarios[s].player; }
  int entityCount(int s) override { return (int)scenarios[s].entities.size(); }
  BaseItem* entity(int s, int i) override { return scenarios[s].entities[i]; }
  int sharesCatalog() override { return shared ? 1 : 0; }
  int sharedCatalogCount() override { return (int)sharedCatalog.size(); }
  BaseItem* sharedCatalogEntry(int i) override { return sharedCatalog[i]; }
  int catalogCount(int s) override { return (int)scenarios[s].catalog.size(); }
  BaseItem* catalogEntry(int s, int i) override { return scenarios[s].catalog[i]; }
  void addFeatureUsers(int s, Array<BaseItem>* list, int type, int id) override;
  BaseItem* entityFindObject(BaseItem* entity, int type, int id) override;

  std::vector<Scenario> scenarios;
  bool shared = false;
  std::vector<BaseItem*> sharedCatalog;
  std::vector<BaseItem*> users;   // entities and features that refer to `target`
  BaseItem* target = nullptr;
};

class FakeNetworks : public NetworksServices {
 public:
  BaseList* definitionManager(Base* net, int type) override {
    return net == container && type == managerType ? manager : nullptr;
  }
  void addUsers(Array<BaseItem>* list, int type, int id) override {
    if (target != nullptr && type == target->type && id == target->id)
      for (BaseItem* u : users) list->addElem(u);
  }
  Base* container = nullptr;
  int managerType = 0;
  BaseList* manager = nullptr;
  BaseItem* target = nullptr;
  std::vector<BaseItem*> users;
};

class FakeNavigation : public NavigationServices {
 public:
  BaseList* manager(Base* nav, int type) override {
    return nav == container && type == managerType ? list : nullptr;
  }
  Base* container = nullptr;
  int managerType = 0;
  BaseList* list = nullptr;
};

// Index in the virtual table of a virtual member function, for the slot-order tests (Itanium
// C++ ABI: a pointer to a virtual member holds 1 + the byte offset of its slot; the
// destructor takes two entries). -1 for a non-virtual member.
template <class PMF>
long vtableSlot(PMF pmf) {
  struct Rep {
    uintptr_t ptr;
    ptrdiff_t adj;
  } rep;
  static_assert(sizeof(PMF) == sizeof(Rep), "Itanium member pointer");
  std::memcpy(&rep, &pmf, sizeof rep);
  if ((rep.ptr & 1) == 0) return -1;
  return (long)((rep.ptr - 1) / sizeof(void*));
}

// Helpers for files in the test program's own temporary folder and the fixture folder.
std::string testDataPath(const char* name);
// A folder of this process under the system's temporary folder (no trailing '/'), removed
// with everything in it when the program ends, so that programs run at the same time never
// share a file.
std::string tempFolder();
// A file of the running test in tempFolder() ("<folder>/<suite>_<test>_<name>").
std::string tempPath(const char* name);
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& bytes);
// A read stream over bytes (a temporary file, rewound).
FILE* streamOf(const std::string& bytes);
// Everything written by fn into a temporary stream.
template <class Fn> std::string captureWrite(Fn fn) {
  FILE* f = tmpfile();
  fn(f);
  fflush(f);
  long size = ftell(f);
  rewind(f);
  std::string out((size_t)size, '\0');
  if (size > 0 && fread(&out[0], 1, (size_t)size, f) != (size_t)size) out.clear();
  fclose(f);
  return out;
}
