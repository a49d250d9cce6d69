// Mesh records by version, the manager's lists, files, runtime part, engine reports and the
// editor's mouse gestures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>

#include "platform/fs.h"
#include "core/text_io.h"
#include "database/text_fields.h"
#include "database/gui_state.h"
#include "database/tests/support/db_test_env.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "maps/terrain_rep.h"
#include "navigation/mesh_mgr.h"
#include "navigation/tests/support/mesh_wind_env.h"

namespace {

std::string cornerText(double x, double y) {
  return textOf([&](FILE* f) { WCoord(x, y, 0).write(f); });
}

struct Record {
  explicit Record(int v) : version(v) {}
  int version;
  int kind = MESH_MATERIAL;
  const char* name = "M";
  int id = 7;
  float w = 20, h = 10, cell = 5;
  // Node status per file record (row by row); empty: none written.
  std::vector<int> statuses;
};

// A mesh record as a file of that version holds it.
std::string meshText(const Record& r) {
  const int v = r.version;
  std::string s = itemText(v, r.name, r.id, 59, true);
  char line[128];
  snprintf(line, sizeof line, "%d\t%f\t%f\t%f\n", r.kind, r.w, r.h, r.cell);
  s += line;
  s += cornerText(100, 200);
  const bool old = v < 355 || (v >= 370 && v <= 433) || v == 450;
  if (!old) s += cornerText(100 + r.w, 200 - r.h);
  s += codeText(v) + codeText(v);
  s += v < 88 ? "0\t0\n" : v < 162 ? "0\t0\t1\n" : "0\t0\t1\t0\n";
  for (int st : r.statuses) {
    if (v < 285) s += cornerText(1, 2);
    if (r.kind == MESH_PROXIMITY) {
      if (v < 274) s += v < 161 ? "1\n" : "1\t10\n";
      continue;
    }
    s += v < 161 ? std::to_string(st) + "\n" : std::to_string(st) + "\t33\n";
  }
  return s;
}

std::vector<int> blockedAt(int count, int index) {
  std::vector<int> v((size_t)count, MS_FREE);
  v[(size_t)index] = MS_BLOCKED;
  return v;
}

std::string managerText(const std::vector<std::vector<Record>>& lists) {
  std::string s;
  for (const auto& l : lists) {
    s += std::to_string(l.size()) + "\n";
    for (const Record& r : l) s += meshText(r);
  }
  return s;
}

TagNode* node(MeshRep* m, int c, int r) { return static_cast<TagNode*>(m->getCell(c, r, 1)); }

// A built material mesh of the manager over a flat box (not added).
MeshRep* builtMesh(MeshMgr& mgr, double x, double y, double w, double h, int kind = 1) {
  MeshRep* m = new MeshRep(WCoord(x, y + h, 0), WCoord(x + w, y, 0), &mgr);
  m->kind = kind;
  EXPECT_EQ(m->build(1), 1);
  return m;
}

// The control block's state word for the life of the object.
class RunState {
 public:
  explicit RunState(int state) {
    std::memset(&block_, 0, sizeof block_);
    block_.sim_mode = state;
    previous_ = rtc_shm;
    rtc_shm = &block_;
  }
  ~RunState() { rtc_shm = previous_; }

 private:
  RtcSharedMem block_;
  RtcSharedMem* previous_;
};

MeshDataPayload report(int id, int action, int kind, const char* name) {
  MeshDataPayload d;
  std::memset(&d, 0, sizeof d);
  d.id = (int16_t)id;
  d.action = (int16_t)action;
  d.kind = (int16_t)kind;
  d.ctype = WC_XYZ;
  d.topLeftX = 0;
  d.topLeftY = 100;
  d.bottomRightX = 200;
  d.bottomRightY = 0;
  d.cellSize = 10;
  snprintf(d.name, sizeof d.name, "%s", name);
  return d;
}

}  // namespace

TEST(MeshRecord, RoundTrip) {
  IdScope ids;
  MeshMgr mgr;
  MeshRep* m = builtMesh(mgr, 0, 0, 40, 20);
  m->cellSize = 10;
  ASSERT_EQ(m->build(1), 1);
  m->resetStatus(0);
  node(m, 2, 1)->status = MS_BLOCKED;
  node(m, 0, 0)->weight = 55;
  {
    char code[] = "return 1;";  // setText copies it
    m->costCode.setText(code, nullptr);
  }
  m->option2 = 5;
  m->weightsDone = 1;
  const std::string text = textOf([&](FILE* f) { EXPECT_EQ(m->write(f), 1); });
  FILE* f = readerOf(text);
  MeshRep back(WCoord(), WCoord(), nullptr);
  ASSERT_EQ(back.read(f, 610), 1);
  EXPECT_TRUE(textAtEnd(f));
  fclose(f);
  EXPECT_STREQ(back.name, m->name);
  EXPECT_EQ(back.id, m->id);
  EXPECT_EQ(back.cols, 4);
  EXPECT_EQ(back.rows, 2);
  EXPECT_DOUBLE_EQ(back.bottomRight.x, 40);
  EXPECT_EQ(node(&back, 2, 1)->status, MS_BLOCKED);
  EXPECT_EQ(node(&back, 0, 0)->weight, 55);
  EXPECT_EQ(node(&back, 2, 0)->downLeft, nullptr);  // cut around the blocked node
  EXPECT_STREQ(back.costCode.getText(), "return 1;");
  EXPECT_EQ(back.option2, 5);
  EXPECT_EQ(back.weightsDone, 1);
  delete m;
}

TEST(MeshRecord, VersionGates) {
  IdScope ids;
  // A 20 x 10 box of cell 5: four columns and two rows are built. Old layouts hold one corner
  // and a file grid of trunc(20/5 + 1) x trunc(10/5 + 1) = 5 x 3 records.
  struct Case {
    int version;
    bool old;
    int blockedCol, blockedRow;  // where record 5 lands
    int weight;                  // of a read node (0: weights not stored)
  };
  const Case cases[] = {
      {400, true, 0, 1, 33},  {450, true, 0, 1, 33},  {355, false, 1, 1, 33},
      {451, false, 1, 1, 33}, {285, true, 0, 1, 33},  {284, true, 0, 1, 33},
      {161, true, 0, 1, 33},  {160, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Record r(c.version);
    r.statuses = blockedAt(c.old ? 15 : 8, 5);
    Record second(c.version);
    second.name = "N";
    second.statuses = blockedAt(c.old ? 15 : 8, 0);
    // Two meshes in a row: the second reads only when the first took all its lines.
    const std::string text = managerText({{r, second}, {}, {}});
    // Versions before 353 have no user list.
    const std::string input = c.version > 352 ? text : text.substr(0, text.size() - 2);
    FILE* f = readerOf(input);
    MeshMgr mgr;
    ASSERT_EQ(mgr.read(f, c.version), 1);
    EXPECT_TRUE(textAtEnd(f));
    fclose(f);
    ASSERT_EQ(mgr.materialMeshes.nbElem(), 2);
    MeshRep* m = mgr.materialMeshes[0];
    EXPECT_EQ(m->cols, 4);
    EXPECT_EQ(m->rows, 2);
    EXPECT_DOUBLE_EQ(m->bottomRight.x, 120);
    EXPECT_DOUBLE_EQ(m->bottomRight.y, 190);
    EXPECT_EQ(node(m, c.blockedCol, c.blockedRow)->status, MS_BLOCKED);
    EXPECT_EQ(node(m, 2, 0)->weight, c.weight);
    EXPECT_EQ(node(mgr.materialMeshes[1], 0, 0)->status, MS_BLOCKED);
  }
}

TEST(MeshRecord, ProximityNodeRecords) {
  IdScope ids;
  // Below 274 every proximity node record holds one more line, dropped; the material mesh
  // after it reads only when the proximity mesh took exactly its lines.
  for (int v : {200, 274}) {
    SCOPED_TRACE(v);
    Record prox(v);
    prox.kind = MESH_PROXIMITY;
    prox.statuses = std::vector<int>(15, 0);
    Record mat(v);
    mat.name = "After";
    mat.statuses = blockedAt(15, 1);
    FILE* f = readerOf(managerText({{prox, mat}, {}}));
    MeshMgr mgr;
    ASSERT_EQ(mgr.read(f, v), 1);
    EXPECT_TRUE(textAtEnd(f));
    fclose(f);
    EXPECT_EQ(mgr.proxMeshes.nbElem(), 1);
    ASSERT_EQ(mgr.materialMeshes.nbElem(), 1);
    EXPECT_EQ(node(mgr.materialMeshes[0], 1, 0)->status, MS_BLOCKED);
  }
}

TEST(MeshRecord, ManagerListsByVersion) {
  IdScope ids;
  struct Case {
    int version;
    bool three;
  };
  for (const Case& c : {Case{360, true}, Case{400, true}, Case{380, false}, Case{352, false},
                        Case{387, true}}) {
    SCOPED_TRACE(c.version);
    Record a(c.version), b(c.version), u(c.version);
    a.name = "A";
    a.statuses = std::vector<int>(c.version < 355 || (c.version >= 370 && c.version <= 433) ? 15 : 8, 1);
    // A proximity mesh stored in the first list lands in the proximity list.
    b.name = "B";
    b.kind = MESH_PROXIMITY;
    u.name = "U";
    u.kind = MESH_USER;
    std::vector<std::vector<Record>> lists = {{a, b}, {}};
    if (c.three) lists.push_back({u});
    FILE* f = readerOf(managerText(lists));
    MeshMgr mgr;
    ASSERT_EQ(mgr.read(f, c.version), 1);
    EXPECT_TRUE(textAtEnd(f));
    fclose(f);
    EXPECT_EQ(mgr.materialMeshes.nbElem(), 1);
    EXPECT_EQ(mgr.proxMeshes.nbElem(), 1);
    EXPECT_EQ(mgr.userMeshes.nbElem(), c.three ? 1 : 0);
    EXPECT_EQ(mgr.proxMeshes[0]->mgr, &mgr);
  }
}

TEST(MeshRecord, RefusedMeshesAndCutFiles) {
  IdScope ids;
  MeshMgr mgr;
  mgr.addMesh(builtMesh(mgr, 0, 0, 50, 50));
  ASSERT_EQ(mgr.countMeshes(), 1);
  // Records that can have no grid are dropped; the good one beside them is kept.
  Record good(610);
  good.name = "Good";
  good.statuses = std::vector<int>(8, 1);
  Record kind3(610), cell0(610), cellNeg(610);
  kind3.kind = 3;
  cell0.cell = 0;
  cellNeg.cell = -2;
  {
    FILE* f = readerOf(managerText({{kind3, cell0, cellNeg, good}, {}, {}}));
    ASSERT_EQ(mgr.read(f, 610), 1);
    fclose(f);
    ASSERT_EQ(mgr.countMeshes(), 1);
    EXPECT_STREQ(mgr.materialMeshes[0]->name, "Good");
  }
  Record noGrid(610);
  std::string nan = meshText(noGrid);
  nan.replace(nan.find("100.000000"), 10, "nan");
  {
    FILE* f = readerOf("1\n" + nan + "0\n0\n");
    ASSERT_EQ(mgr.read(f, 610), 1);
    fclose(f);
    EXPECT_EQ(mgr.countMeshes(), 0);
  }
  // Cut short, or counts beyond what follows: nothing loaded, the meshes kept.
  mgr.addMesh(builtMesh(mgr, 0, 0, 50, 50));
  const std::string whole = managerText({{good}, {}, {}});
  for (const std::string& text :
       {whole.substr(0, whole.size() - 10), std::string("3\n") + whole.substr(2),
        std::string("x\n"), std::string("-1\n")}) {
    FILE* f = readerOf(text);
    EXPECT_EQ(mgr.read(f, 610), 0);
    fclose(f);
    ASSERT_EQ(mgr.countMeshes(), 1);
    EXPECT_STREQ(mgr.materialMeshes[0]->name, "Mesh_1");
  }
}

TEST(MeshRecord, SharedFileAndCostCode) {
  TestInstall install;
  IdScope ids;
  MeshMgr mgr;
  MeshRep* m = builtMesh(mgr, 0, 0, 30, 30);
  m->changeName("Hill");
  ASSERT_TRUE(fsMakeDirs((install.dir.path() + "/Data/shared").c_str()));
  ASSERT_EQ(m->saveShared("Hill"), 1);
  const std::string path = install.dir.path() + "/Data/shared/Hill.msh";
  const std::string text = readWholeFile(path);
  EXPECT_EQ(text.rfind("59\t610\n", 0), 0u);
  EXPECT_EQ(mgr.loadShared("Hill"), 1);
  ASSERT_EQ(mgr.materialMeshes.nbElem(), 1);
  EXPECT_EQ(mgr.materialMeshes[0]->cols, m->cols);
  // With a folder in the name, that folder.
  ASSERT_EQ(m->saveShared((install.dir.path() + "/Other").c_str()), 1);
  EXPECT_FALSE(readWholeFile(install.dir.path() + "/Other.msh").empty());
  // Another type code, a missing file or a cut file: refused, the mesh unchanged.
  writeWholeFile(path, "60\t610\n" + text.substr(7));
  EXPECT_EQ(m->loadShared("Hill"), 0);
  EXPECT_EQ(mgr.loadShared("Hill"), 0);
  writeWholeFile(path, text.substr(0, text.size() / 2));
  EXPECT_EQ(m->loadShared("Hill"), 0);
  EXPECT_EQ(m->loadShared("Missing"), 0);
  EXPECT_STREQ(m->name, "Hill");
  EXPECT_EQ(m->cols, 20);
  EXPECT_EQ(mgr.countMeshes(), 1);
  delete m;

  EXPECT_STREQ(MeshRep::defaultCostCode(),
               "// This function is called with arguments:\n// (TagNode* f, TagNode* t, Entity* "
               "ent).\n// Must return an integer cost for moving f -> t\n\n  if (isDiagonal(f,t)) "
               "return f->getWeight()+2;\n  else return f->getWeight();\n");
}

TEST(MeshManager, ListsNamesAndKinds) {
  IdScope ids;
  MeshMgr mgr;
  MeshRep* a = builtMesh(mgr, 0, 0, 10, 10);
  EXPECT_STREQ(a->name, "Mesh_1");
  mgr.addMesh(a);
  mgr.addMesh(a);
  EXPECT_EQ(mgr.materialMeshes.nbElem(), 1);
  // A changed kind moves the mesh to the list of its kind.
  a->kind = MESH_USER;
  ASSERT_EQ(a->build(0), 1);
  mgr.addMesh(a);
  EXPECT_EQ(mgr.materialMeshes.nbElem(), 0);
  EXPECT_EQ(mgr.userMeshes.nbElem(), 1);
  // Names: a mesh named like another takes the first free "Mesh_n".
  MeshRep* b = builtMesh(mgr, 0, 0, 10, 10, MESH_PROXIMITY);
  EXPECT_STREQ(b->name, "Mesh_2");
  mgr.addMesh(b);
  MeshRep* c = builtMesh(mgr, 0, 0, 10, 10);
  c->changeName("Mesh_2");
  mgr.addMesh(c);
  EXPECT_STREQ(c->name, "Mesh_3");
  // Every mesh: material, proximity, user.
  Array<MeshRep>* all = mgr.getList(0);
  ASSERT_EQ(all->nbElem(), 3);
  EXPECT_EQ(all->get(0), c);
  EXPECT_EQ(all->get(1), b);
  EXPECT_EQ(all->get(2), a);
  EXPECT_EQ(mgr.getList(MESH_PROXIMITY), &mgr.proxMeshes);
  // A new mesh has no grid: selected and edited, but not in a list.
  MeshRep* n = mgr.newMesh(WCoord(0, 10, 0), WCoord(10, 0, 0));
  EXPECT_EQ(guiState.editedMesh, n);
  EXPECT_EQ(mgr.countMeshes(), 3);
  EXPECT_EQ(mgr.findById(n->id), nullptr);
  delete n;
  guiState.editedMesh = nullptr;
  // Rename and remove of one of them; a null or foreign mesh changes nothing.
  EXPECT_EQ(b->rename("Mesh_3", 1), 0);
  EXPECT_EQ(b->rename("Wide", 1), 1);
  EXPECT_EQ(mgr.findByName("Wide"), b);
  mgr.removeMesh(nullptr);
  MeshRep stranger(WCoord(0, 10, 0), WCoord(10, 0, 0), nullptr);
  mgr.removeMesh(&stranger);
  EXPECT_EQ(mgr.countMeshes(), 3);
  mgr.removeMesh(b);
  EXPECT_EQ(mgr.countMeshes(), 2);
  EXPECT_EQ(mgr.findByName("Wide"), nullptr);
}

TEST(MeshManager, FilesAndRuntimePart) {
  TestInstall install;
  IdScope ids;
  MeshMgr mgr;
  mgr.addMesh(builtMesh(mgr, 0, 0, 40, 20));
  mgr.addMesh(builtMesh(mgr, 0, 0, 40, 20, MESH_USER));
  const std::string dir = install.dir.path();
  ASSERT_EQ(mgr.saveFile(dir.c_str(), "Scn"), 1);
  EXPECT_EQ(readWholeFile(dir + "/Scn.msh").rfind("610\n1\n", 0), 0u);
  EXPECT_EQ(mgr.saveFile(dir.c_str(), "../Scn"), 0);
  MeshMgr back;
  ASSERT_EQ(back.loadFile(dir.c_str(), "Scn"), 1);
  EXPECT_EQ(back.materialMeshes.nbElem(), 1);
  EXPECT_EQ(back.userMeshes.nbElem(), 1);
  // A missing file keeps the meshes.
  EXPECT_EQ(back.loadFile(dir.c_str(), "Other"), 1);
  EXPECT_EQ(back.countMeshes(), 2);
  // The runtime part: the same lists behind "610".
  const std::string part = textOf([&](FILE* f) { mgr.writeRuntime(f); });
  EXPECT_EQ(part, readWholeFile(dir + "/Scn.msh"));
  FILE* f = readerOf(part);
  MeshMgr engine;
  ASSERT_EQ(engine.readRuntime(f), 1);
  fclose(f);
  EXPECT_EQ(engine.countMeshes(), 2);
  // A part whose mesh can have no grid: that mesh is not added.
  Record bad(610);
  bad.kind = 8;
  f = readerOf("610\n" + managerText({{bad}, {}, {}}));
  ASSERT_EQ(engine.readRuntime(f), 1);
  fclose(f);
  EXPECT_EQ(engine.countMeshes(), 0);
}

TEST(MeshManager, EngineReportsDuringARun) {
  IdScope ids;
  MeshMgr mgr;
  MeshRep* before = builtMesh(mgr, 0, 0, 10, 10);
  mgr.addMesh(before);
  RunState running(4);
  mgr.startRun();
  MeshDataPayload d = report(40, 26, MESH_MATERIAL, "Made");
  EXPECT_EQ(mgr.onMeshData(&d, sizeof d), 1);
  MeshRep* made = mgr.findById(40);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->name, "Made");
  EXPECT_EQ(made->cols, 20);
  EXPECT_EQ(made->rows, 10);
  EXPECT_EQ(mgr.runMeshes.nbElem(), 1);
  // Rename and delete of an unknown id change nothing; other actions are ignored.
  for (int action : {27, 29, 28}) {
    MeshDataPayload r = report(99, action, MESH_MATERIAL, "Other");
    mgr.onMeshData(&r, sizeof r);
  }
  EXPECT_EQ(mgr.countMeshes(), 2);
  EXPECT_STREQ(made->name, "Made");
  MeshDataPayload rn = report(40, 27, 0, "Renamed");
  mgr.onMeshData(&rn, sizeof rn);
  EXPECT_STREQ(made->name, "Renamed");
  // Malformed reports are dropped.
  MeshDataPayload bad = report(41, 26, 3, "K");
  EXPECT_EQ(mgr.onMeshData(&bad, sizeof bad), 0);
  bad = report(41, 26, 1, "C");
  bad.cellSize = 0;
  EXPECT_EQ(mgr.onMeshData(&bad, sizeof bad), 0);
  bad = report(41, 26, 1, "N");
  bad.topLeftX = NAN;
  EXPECT_EQ(mgr.onMeshData(&bad, sizeof bad), 0);
  bad = report(41, 26, 1, "T");
  std::memset(bad.name, 'x', sizeof bad.name);
  EXPECT_EQ(mgr.onMeshData(&bad, sizeof bad), 0);
  EXPECT_EQ(mgr.onMeshData(&bad, 20), 0);
  EXPECT_EQ(mgr.findById(41), nullptr);
  // The end of the run takes the run's meshes away; the earlier one stays.
  mgr.endRun();
  EXPECT_EQ(mgr.countMeshes(), 1);
  EXPECT_EQ(mgr.materialMeshes[0], before);
  // A delete report removes a mesh.
  MeshDataPayload del = report(before->id, 29, 0, "");
  mgr.onMeshData(&del, sizeof del);
  EXPECT_EQ(mgr.countMeshes(), 0);
}

TEST(MeshManager, EditorGestures) {
  FlatScene scene;
  MeshMgr mgr;
  mgr.scenario = scene.scenario.get();
  // The new-box band: 11 pixels count, 10 do not; the press keeps the top-left corner.
  guiState.editorTool = MESH_TYPE;
  struct Band {
    int dx, dy;
    int dragged;
  };
  for (const Band& b : {Band{10, 0, 0}, Band{11, 0, 1}, Band{0, -10, 0}, Band{0, -11, 1},
                        Band{-11, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << b.dx << "," << b.dy);
    EXPECT_EQ(mgr.onClick(300, 300), nullptr);
    mgr.onDrag(300 + b.dx, 300 + b.dy);
    EXPECT_EQ(mgr.newBoxDragged, b.dragged);
    EXPECT_LE(mgr.pressX, mgr.dragX);
    EXPECT_GE(mgr.pressY, mgr.dragY);
  }
  guiState.editorTool = 0;
  // Painting the edited mesh: modes 1 to 4 set status 1, 4, 2, 3.
  MeshRep* m = builtMesh(mgr, 100, 100, 400, 400);
  mgr.addMesh(m);
  guiState.editedMesh = m;
  const Coord3D centre = scene.scenario->mapArea->toScreen(310, 310, 0);
  TagNode* under = static_cast<TagNode*>(m->cellAt(310, 310, 1));
  ASSERT_NE(under, nullptr);
  const int expected[5] = {0, 1, 4, 2, 3};
  for (int mode = 1; mode <= 4; mode++) {
    mgr.paintMode = mode;
    EXPECT_EQ(mgr.onClick(centre.x, centre.y), m);
    EXPECT_EQ(under->status, expected[mode]) << mode;
  }
  mgr.paintMode = 1;
  mgr.onDrag((int)centre.x, (int)centre.y);
  EXPECT_EQ(under->status, 1);
  // Dragging the edited mesh moves it by the world offset, unless it is locked.
  mgr.paintMode = 0;
  const Coord3D right = scene.scenario->mapArea->toScreen(360, 310, 0);
  mgr.pressX = centre.x;
  mgr.pressY = centre.y;
  mgr.onDrag((int)right.x, (int)centre.y);
  EXPECT_NEAR(m->topLeft.x, 150, 2);
  m->locked = 1;
  mgr.onDrag((int)centre.x, (int)centre.y);
  EXPECT_NEAR(m->topLeft.x, 150, 2);
  m->locked = 0;
  guiState.editedMesh = nullptr;
  // Picking in list order; a hidden kind is not picked.
  MeshRep* user = builtMesh(mgr, 100, 100, 400, 400, MESH_USER);
  mgr.addMesh(user);
  const Coord3D inside = scene.scenario->mapArea->toScreen(320, 320, 0);
  EXPECT_EQ(mgr.onClick(inside.x, inside.y), m);
  EXPECT_EQ(mgr.getSelected(), m);
  mgr.hiddenKinds = 1;
  EXPECT_EQ(mgr.onClick(inside.x, inside.y), user);
  EXPECT_EQ(m->selCount, 0);
  mgr.hiddenKinds = 1 | 4;
  EXPECT_EQ(mgr.onClick(inside.x, inside.y), nullptr);
}

TEST(MeshManager, CopyGivesOwnMeshes) {
  IdScope ids;
  MeshMgr mgr;
  mgr.addMesh(builtMesh(mgr, 0, 0, 40, 20));
  mgr.addMesh(builtMesh(mgr, 0, 0, 40, 20, MESH_PROXIMITY));
  mgr.paintMode = 2;
  mgr.hiddenKinds = 2;
  MeshMgr copy;
  mgr.copyTo(&copy);
  EXPECT_EQ(copy.paintMode, 0);
  EXPECT_EQ(copy.hiddenKinds, 2);
  ASSERT_EQ(copy.countMeshes(), 2);
  EXPECT_NE(copy.materialMeshes[0], mgr.materialMeshes[0]);
  EXPECT_EQ(copy.materialMeshes[0]->mgr, &copy);
  EXPECT_STREQ(copy.proxMeshes[0]->name, mgr.proxMeshes[0]->name);
  Array<BaseItem> hits;
  {
    char code[] = "cost here";  // setText copies it
    mgr.materialMeshes[0]->costCode.setText(code, nullptr);
  }
  EXPECT_EQ(mgr.searchReplace("here", "there", 1, 0, &hits), 1);
  EXPECT_EQ(hits.nbElem(), 1);
  EXPECT_STREQ(mgr.materialMeshes[0]->costCode.getText(), "cost there");
}
