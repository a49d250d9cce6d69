#include "test_objects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/fs.h"
#include "platform/process.h"

int TestObj::isInside(int x1, int y1, int x2, int y2) {
  if (x >= x1 && y >= y1 && x + w <= x2 && y + h <= y2) {
    select(1);
    return 1;
  }
  return 0;
}

Base* TestObj::pick(int px, int py, int mode) {
  (void)mode;
  return px >= x && px < x + w && py >= y && py < y + h ? this : nullptr;
}

Base* TestObj::duplicate() {
  TestObj* copy = new TestObj(type, name, x, y, w, h);
  copyTo(copy);
  return copy;
}

void TestObj::getPos(int spot, int out[2]) {
  (void)spot;
  out[0] = x;
  out[1] = y;
}

Base* TestObj::getSelected() {
  if (selCount > 0) return this;
  return selectedPart;
}

void TestObj::clear() {
  clears++;
  Base::clear();
}

int TestObj::relink() {
  relinks++;
  return Base::relink() + relinks;
}

Base* TestList::find(const char* name, const char* baseClass) {
  for (int i = 0; i < list.count(); i++) {
    Base* m = list.get(i);
    if (!m->equalName(name)) continue;
    if (baseClass == nullptr) return m;
    FakeCoded* c = dynamic_cast<FakeCoded*>(m);
    if (c != nullptr && c->hasBaseClassName(baseClass)) return m;
  }
  return nullptr;
}

void FakeDatabase::addFeatureUsers(int s, Array<BaseItem>* list, int type, int id) {
  if (target == nullptr || type != target->type || id != target->id) return;
  for (BaseItem* f : scenarios[s].features)
    for (BaseItem* u : users)
      if (u == f) list->addElem(f);
}

BaseItem* FakeDatabase::entityFindObject(BaseItem* entity, int type, int id) {
  if (target == nullptr || type != target->type || id != target->id) return nullptr;
  for (BaseItem* u : users)
    if (u == entity) return target;
  return nullptr;
}

std::string testDataPath(const char* name) {
  const char* dir = getenv("CRV_TEST_DATA");
  std::string base = dir ? dir : "dbobj/tests/data";
  return base + "/" + name;
}

namespace {
// The folder of tempFolder(), removed with its contents when the program ends.
struct ProcessTempFolder {
  std::string path;
  ~ProcessTempFolder() {
    if (!path.empty()) fsRemoveTree(path.c_str());
  }
};
ProcessTempFolder processTemp;
}  // namespace

std::string tempFolder() {
  if (processTemp.path.empty()) {
    std::string dir = ::testing::TempDir();
    if (dir.empty() || dir.back() != '/') dir += '/';
    dir += "dbobj_tests." + std::to_string(procSelfId());
    fsRemoveTree(dir.c_str());   // left by an earlier program of the same id
    fsMakeDirs(dir.c_str());
    processTemp.path = dir;
  }
  return processTemp.path;
}

std::string tempPath(const char* name) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string prefix = info ? std::string(info->test_suite_name()) + "_" + info->name() : "t";
  return tempFolder() + "/" + prefix + "_" + name;
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

FILE* streamOf(const std::string& bytes) {
  FILE* f = tmpfile();
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
  rewind(f);
  return f;
}
