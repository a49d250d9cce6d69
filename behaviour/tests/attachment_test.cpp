// Behaviour attachments: shapes and anchors of the four kinds, naming on a page, records of old
// and damaged files, binding by name (older target names, "NULL", unresolved targets), an
// entity with one attachment of each kind saved in a database folder and read back, and the
// routing of runtime monitor records to the attachment they name.
#include "behaviour/attachment.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/attachment_draw.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/logic_manager.h"
#include "dbobj/pointless_obj.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "maps/terrain_rep.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/object_seams.h"
#include "database/scenario.h"
#include "database/validation_set.h"
#include "dbobj/arrow.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_services.h"
#include "dbobj/interface_set.h"
#include "dbobj/point_rep.h"
#include "dbobj/text_note.h"
#include "draw/opengl_lib.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/rt_interface.h"
#include "platform/fs.h"

namespace {

// A model member (component 18 unless given) as the models would offer it.
class FakeMember : public PointlessObj {
 public:
  FakeMember(int t, const char* n) : PointlessObj(t, n) {}
  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  Base* duplicate() override { return nullptr; }
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  void generate(FILE*, int) override {}
};

// The models' look-up as the model list answers it, over a few members; the rest goes on to
// the services installed before.
class FakeModelLookup : public InterfaceServices {
 public:
  FakeModelLookup() : next(interfaceServices()) { setInterfaceServices(this); }
  ~FakeModelLookup() override {
    setInterfaceServices(next);
    for (FakeMember* m : members) delete m;
  }
  FakeMember* add(int t, const char* n) {
    members.push_back(new FakeMember(t, n));
    members.back()->newId();
    return members.back();
  }
  BaseObj* findModelObject(int t, const char* n) override {
    for (FakeMember* m : members)
      if ((t == ALL || t == m->type) && strcmp(m->name, n) == 0) return m;
    return nullptr;
  }
  std::vector<FakeMember*> members;
  InterfaceServices* next;
};

// A model member that offers its own interface set, empty until its set is refreshed (as a
// member is until it is written or loaded).
class FakeClassMember : public FakeMember {
 public:
  FakeClassMember(int t, const char* n) : FakeMember(t, n), set(this, n) {}
  UsrInterface* getInterface() override { return &set; }
  UsrInterface set;
};

std::string recordOf(BaseBhv* a) {
  FILE* f = tmpfile();
  EXPECT_EQ(a->write(f), 1);
  std::string text = fileText(f);
  fclose(f);
  return text;
}

BaseBhv* readBack(int kind, EntRep* e, const std::string& text, int version) {
  FILE* f = tmpfile();
  fputs(text.c_str(), f);
  rewind(f);
  Base* b = attachmentHooks()->readAttachment(kind, e, f, version);
  fclose(f);
  return dynamic_cast<BaseBhv*>(b);
}

// The target line of a record replaced (the record's "NAME\n<type>\n" or "NULL\n").
std::string withTarget(std::string record, const std::string& from, const std::string& to) {
  size_t at = record.rfind(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) record.replace(at, from.size(), to);
  return record;
}

}  // namespace

// A hand-made file may place an attachment anywhere: the spots of a far one are held at the
// edge of their 16-bit screen units (a plain conversion overflowed), a near one keeps its own.
TEST(AttachmentKinds, LayoutHoldsTheSpotsOfAFarAttachmentAtTheScreenEdge) {
  ScratchInstall install;
  struct Case { int x, y; float zoom; bool atEdge; };
  const Case cases[] = {
      {181006, 100, 1.0f, true},      // x beyond the range
      {-181006, -90000, 1.0f, true},  // both below it
      {20000, 20000, 4.0f, true},     // in range until zoomed
      {200, 100, 2.0f, false},        // near: the zoomed position itself
  };
  for (const Case& c : cases) {
    LogkBhv logic(nullptr);
    logic.x = c.x;
    logic.y = c.y;
    logic.layout(c.zoom);
    for (int s = 1; s <= 4; s++) {
      int p[2];
      logic.spotPos(s, p);
      for (int axis = 0; axis < 2; axis++) {
        const long zoomed = static_cast<long>(p[axis] * c.zoom);
        const long want = std::clamp(zoomed, -32768L, 32767L);
        EXPECT_EQ(logic.spots[2 * (s - 1) + axis], want)
            << c.x << " " << c.y << " zoom " << c.zoom << " spot " << s << " axis " << axis;
      }
    }
    const bool edge = logic.spots[0] == 32767 || logic.spots[0] == -32768 ||
                      logic.spots[1] == 32767 || logic.spots[1] == -32768;
    EXPECT_EQ(edge, c.atEdge) << c.x << " " << c.y;
  }
}

TEST(AttachmentKinds, ShapesSpotsAndArrowAnchors) {
  ScratchInstall install;
  struct Case {
    int kind;
    int w, h;            // box words
    int arrowBelowY;     // arrow start below the box word y; -1 no arrow
    int spots;
  } cases[] = {
      {TT_EntLogk, 50, 20, 60, 4},
      {TT_EntKnow, 80, 36, 76, 6},
      {TT_EntBhvT, 80, 36, 76, 6},
      {TT_EntModl, 100, 60, -1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<BaseBhv> a(makeAttachment(c.kind, nullptr));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, c.kind);
    EXPECT_EQ(a->width, c.w);
    EXPECT_EQ(a->height, c.h);
    if (c.arrowBelowY < 0) {
      EXPECT_EQ(a->arrow, nullptr);
      EXPECT_EQ(a->colour, 0xFFFFFF);
    } else {
      ASSERT_NE(a->arrow, nullptr);
      int fx = 0, fy = 0;
      a->arrow->link.getFromPoint(&fx, &fy);
      EXPECT_EQ(fx, a->x);
      EXPECT_EQ(fy - a->y, c.arrowBelowY);
    }
    // Every spot is found at its own position, within 10 pixels.
    for (int s = 1; s <= c.spots; s++) {
      int p[2];
      a->spotPos(s, p);
      EXPECT_EQ(a->hitSide(p[0] + 10, p[1] - 10), s) << "spot " << s;
    }
  }
  // The logic diamond's spots, the knowledge tag's corners (whole-number halves and sixths).
  LogkBhv logic(nullptr);
  int p[2];
  logic.spotPos(2, p);
  EXPECT_EQ(p[0], logic.x - 50);
  EXPECT_EQ(logic.pointPort(3), 4);
  KnowBhv know(nullptr);
  know.spotPos(5, p);
  EXPECT_EQ(p[0], know.x + 40);
  EXPECT_EQ(p[1], know.y + 36 - 6);
  EXPECT_EQ(know.pointPort(3), 5);
  // A logic attachment dragged by its left spot beyond its centre stops at half-width 5.
  logic.pickPart = 2;
  logic.moveTo(logic.x + 30, logic.y);
  EXPECT_EQ(logic.width, 5);
  // A model attachment picks by its corners and its inside only.
  ModlBhv model(nullptr);
  EXPECT_EQ(model.pick(model.x - 50, model.y - 30, 0), &model);
  EXPECT_EQ(model.pickPart, 1);
  EXPECT_EQ(model.pick(model.x, model.y, 0), &model);
  EXPECT_EQ(model.pick(model.x + 60, model.y, 0), nullptr);
}

TEST(AttachmentNaming, UniqueNamesOnAPage) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  struct Case {
    std::vector<const char*> page;
    const char* text;
    const char* expected;
  } cases[] = {
      {{"Patrol", "Patrol2"}, "Patrol", "Patrol3"},
      {{"Patrol"}, "Patrol", "Patrol2"},
      {{"Patrol8"}, "Patrol7", "Patrol9"},
      {{"Patrol"}, "42", "42"},
  };
  for (const Case& c : cases) {
    for (const char* n : c.page) {
      BaseBhv* a = makeAttachment(TT_EntLogk, e);
      a->changeName(n);
      e->logics.addElem(a);
    }
    EXPECT_EQ(uniqueAttachmentName(e, c.text, TT_EntLogk), c.expected) << c.text;
    e->clear();
  }
}

TEST(AttachmentBinding, TwoAttachmentsOfOneLogicAndTheFirstEntryPoint) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  LogkRep* l = databaseLogicMgr()->create("L");
  // Bound one after the other: "L", then "L_<id>".
  BaseBhv* a1 = makeAttachment(TT_EntLogk, e);
  BaseBhv* a2 = makeAttachment(TT_EntLogk, e);
  e->logics.addElem(a1);
  e->logics.addElem(a2);
  EXPECT_EQ(a1->setTarget(l), 0);
  EXPECT_EQ(a2->setTarget(l), 1);
  EXPECT_STREQ(a1->name, "L");
  std::string n = a2->name;
  ASSERT_EQ(n.rfind("L_", 0), 0u) << n;
  EXPECT_GT(atoi(n.c_str() + 2), 0) << n;
  e->clear();
  // Attached from the page: the second takes the page's next numbered name.
  BaseBhv* first = attachTo(e, l, 0, 0, 0);
  BaseBhv* second = attachTo(e, l, 0, 0, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(first->name, "L");
  EXPECT_STREQ(second->name, "L2");
  EXPECT_EQ(first->targetObject(), l);
  EXPECT_EQ(second->targetObject(), l);
  // The page's first attachment gets an entry point 5 left of and 40 above its anchor.
  ASSERT_NE(first->entryPoint, nullptr);
  EXPECT_EQ(second->entryPoint, nullptr);
  EXPECT_EQ(first->check(), nullptr);
  // A knowledge whose name is a prefix before "_<n>" is found by the attachment's name.
  KnowRep* k = databaseKnowledgeMgr()->create("Rules");
  BaseBhv* byName = makeAttachment(TT_EntKnow, e);
  e->knowledges.addElem(byName);
  byName->changeName("Rules_12");
  byName->newId();
  EXPECT_EQ(byName->targetObject(), k);
  // A model attachment named like a component and a data model binds to the component.
  FakeModelLookup models;
  FakeMember* dataModel = models.add(40, "Engine");
  FakeMember* component = models.add(18, "Engine");
  (void)dataModel;
  BaseBhv* m = makeAttachment(TT_EntModl, e);
  e->models.addElem(m);
  m->changeName("Engine");
  m->bindInModels();
  EXPECT_EQ(m->targetObject(), component);
}

TEST(AttachmentRecords, TargetsByVersionNullAndUnresolved) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  FakeModelLookup models;
  FakeMember* sgp4 = models.add(18, "pSGP4");
  databaseLogicMgr()->create("Guard");
  struct Case {
    const char* stored;
    int version;
    const char* expected;
  } cases[] = {
      {"SGP4", 421, "pSGP4"},         {"Orbit_SGP4", 421, "pSGP4"}, {"SGP4", 422, "SGP4"},
      {"pJ2", 450, "pTwoBody"},       {"pJ2", 451, "pJ2"},
      {"FlightManage", 550, "FlightManager"}, {"FlightManage", 551, "FlightManage"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BaseBhv::targetNameForVersion(c.stored, c.version), c.expected)
        << c.stored << " " << c.version;
  EXPECT_EQ(BaseBhv::ownNameForVersion("pJ2", 400), "pTwoBody");
  // A model attachment whose stored target became pSGP4 links to it.
  BaseBhv* orbit = makeAttachment(TT_EntModl, e);
  e->models.addElem(orbit);
  orbit->pendingTarget = BaseBhv::targetNameForVersion("SGP4", 421);
  orbit->targetPending = true;
  orbit->link(e);
  EXPECT_EQ(orbit->targetObject(), sgp4);
  // "NULL" links by the attachment's own name: a logic attachment named Guard.
  BaseBhv* g = makeAttachment(TT_EntLogk, e);
  g->changeName("Guard");
  g->newId();
  g->setTarget(nullptr);
  std::string nullRecord = recordOf(g);
  delete g;
  ASSERT_NE(nullRecord.find("NULL\n0\t0\n"), std::string::npos);
  BaseBhv* back = readBack(TT_EntLogk, e, nullRecord, 610);
  ASSERT_NE(back, nullptr);
  e->logics.addElem(back);
  back->link(e);
  EXPECT_EQ(back->targetObject(), databaseLogicMgr()->find("Guard"));
  // A name that names nothing: unbound, reported by the check.
  BaseBhv* lost = readBack(TT_EntLogk, e, withTarget(nullRecord, "NULL\n", "Nowhere\n1\n"), 610);
  ASSERT_NE(lost, nullptr);
  e->logics.addElem(lost);
  lost->link(e);
  EXPECT_EQ(lost->targetObject(), nullptr);
  EXPECT_STREQ(lost->check(), "Scout: Behavior <Guard>\nCannot find object reference!");
}

// The entry and exit points of an attachment lead into the attachment itself: read back and
// linked, they are bound to it without a word about a missing element (they are no logic's).
TEST(AttachmentRecords, PointsReadBackLeadIntoTheirAttachmentQuietly) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  BaseBhv* patrol = attachTo(e, databaseLogicMgr()->create("Patrol"), 1, 0, 0);
  ASSERT_NE(patrol, nullptr);
  ASSERT_NE(patrol->entryPoint, nullptr);
  if (patrol->exitPoint == nullptr) patrol->createPoint(TT_XPoint);
  ASSERT_NE(patrol->exitPoint, nullptr);
  std::string record = recordOf(patrol);
  ASSERT_NE(record.find("Patrol\n15\n"), std::string::npos) << "the points name their attachment";
  BaseBhv* back = readBack(TT_EntLogk, e, record, 610);
  ASSERT_NE(back, nullptr);
  e->logics.addElem(back);
  testing::internal::CaptureStdout();
  back->link(e);
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said.find("cannot find the element"), std::string::npos) << said;
  for (PointRep* p : {back->entryPoint, back->exitPoint}) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target, back);
    EXPECT_EQ(p->pendingName, nullptr);
    EXPECT_EQ(p->targetType, -1);
    EXPECT_STREQ(p->name, back->name);
  }
}

// An attachment bound while its member's set was still empty takes the member's variables
// when it relinks its parameters and when it is written, so that the runtime finds the
// interface named after the member in the set the attachment hands over.
TEST(AttachmentBinding, ParametersTakeTheVariablesOfAMemberBoundWithAnEmptySet) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  FakeClassMember dyn(TT_Component, "Dyn");
  dyn.newId();
  BaseBhv* a = attachTo(e, &dyn, 0, 0, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->getInterface(), nullptr);
  EXPECT_EQ(a->getInterface()->get("Dyn"), nullptr) << "the member offered an empty set";
  std::string declarations = "float max_spd;  //&& DEF[70] UNIT[m/s]\n";
  dyn.setVariables(&declarations[0]);
  struct Case {
    const char* how;
    std::function<void()> step;
  } cases[] = {
      {"relinkParams", [&] { a->relinkParams(e); }},
      {"write", [&] { (void)recordOf(a); }},
  };
  for (const Case& c : cases) {
    a->getInterface()->clear(ALL);
    c.step();
    CInterface* made = a->getInterface()->get("Dyn");
    ASSERT_NE(made, nullptr) << c.how;
    EXPECT_NE(made->findVariable("max_spd"), nullptr) << c.how;
  }
  // Values already held are kept when the declarations are read again.
  ASSERT_NE(a->getInterface()->get("Dyn")->setValue("max_spd", "55"), -1);
  a->relinkParams(e);
  EXPECT_STREQ(a->getInterface()->get("Dyn")->getValue("max_spd"), "55");
  // An engine's members come from the runtime export without their declarations: the set read
  // with the attachment stays whole.
  std::string none;
  dyn.setVariables(&none[0]);
  kernelSetEngine(1);
  a->relinkParams(e);
  kernelSetEngine(0);
  ASSERT_NE(a->getInterface()->get("Dyn"), nullptr);
  EXPECT_STREQ(a->getInterface()->get("Dyn")->getValue("max_spd"), "55");
  e->models.removeObj(a, MDELETE);
}

TEST(AttachmentRecords, DamagedRecordsAreRefused) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  LogkRep* l = databaseLogicMgr()->create("L");
  BaseBhv* group = makeAttachment(TT_EntLogk, e);
  e->logics.addElem(group);
  group->changeName("G");
  group->newId();
  BaseBhv* member = attachTo(e, l, 0, 0, 0);
  group->add(member);
  std::string record = recordOf(group);
  // The group keeps its member as an id: read back, resolved against the entity.
  {
    BaseBhv* back = readBack(TT_EntLogk, e, record, 610);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->pendingMemberIds.size(), 1u);
    EXPECT_EQ(back->pendingMemberIds[0], member->id);
    back->resolveGroup();
    ASSERT_EQ(back->memberCount(), 1);
    EXPECT_EQ(back->member(0), member);
    back->removeMember(member);
    delete back;
    group->add(member);
  }
  Diagnostics quiet;
  std::string hugeCount = record;
  size_t at = hugeCount.find("\n1\n" + std::to_string(member->id) + "\t");
  ASSERT_NE(at, std::string::npos);
  hugeCount.replace(at, 3, "\n2000000000\n");
  std::string longName = record;
  at = longName.find(std::to_string(member->id) + "\tL\n");
  ASSERT_NE(at, std::string::npos);
  longName.replace(at, std::to_string(member->id).size() + 3,
                   std::to_string(member->id) + "\t" + std::string(5000, 'x') + "\n");
  // A member line far longer than any name: read up to its end, the id kept.
  {
    BaseBhv* back = readBack(TT_EntLogk, e, longName, 610);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->pendingMemberIds.size(), 1u);
    EXPECT_EQ(back->pendingMemberIds[0], member->id);
    delete back;
  }
  for (const std::string& bad : {record.substr(0, record.size() / 2),
                                 record.substr(0, record.size() - 4), hugeCount}) {
    EXPECT_EQ(readBack(TT_EntLogk, e, bad, 610), nullptr);
  }
  EXPECT_NE(quiet.text().find("behaviour attachment"), std::string::npos);
}

namespace {

std::map<std::string, std::string> folderFiles(const std::string& folder) {
  std::vector<FsEntry> entries;
  fsListDir(folder.c_str(), entries);
  std::map<std::string, std::string> files;
  // The files of the scenario and of the attached objects (the main file carries counters).
  for (const FsEntry& f : entries) {
    std::string ext = f.name.substr(f.name.rfind('.') + 1);
    if (!f.isDir && (f.name == "S.db" || ext == "lgk" || ext == "knw" || ext == "bvt"))
      files[f.name] = readWholeFile(folder + "/" + f.name);
  }
  return files;
}

}  // namespace

TEST(AttachmentEntities, OneOfEachKindSavedInAFolderAndReadBack) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  FakeModelLookup models;
  FakeMember* engine = models.add(18, "Engine");
  SaveMode mode(0);
  {
    Database db;
    EntRep* e = addScout(db);
    attachTo(e, databaseLogicMgr()->create("Patrol"), 0, 10, 0);
    attachTo(e, databaseKnowledgeMgr()->create("Rules"), 0, 0, 0);
    BhvTreeRep* t = databaseBTreeMgr()->newTree("Tree");
    t->root->addSequence(0, 0, nullptr);
    attachTo(e, t, 0, 0, 0);
    attachTo(e, engine, 0, 0, 0);
    ASSERT_EQ(e->logics.count() + e->knowledges.count() + e->btrees.count() + e->models.count(),
              4);
    ScnRep* s = db.findScenario("S");
    if (s && s->mapArea) s->mapArea->updateRange();  // the map range a load computes
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  std::map<std::string, std::string> saved = folderFiles(parent + "/D");
  ASSERT_EQ(saved.size(), 4u);
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  ScnRep* s = db.findScenario("S");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->entityCount(), 1);
  EntRep* e = s->entity(0);
  ASSERT_EQ(e->logics.count(), 1);
  ASSERT_EQ(e->knowledges.count(), 1);
  ASSERT_EQ(e->btrees.count(), 1);
  ASSERT_EQ(e->models.count(), 1);
  struct Bound {
    Base* attachment;
    BaseObj* target;
    int type;
  } bound[] = {
      {e->logics.get(0), databaseLogicMgr()->find("Patrol"), TT_EntLogk},
      {e->knowledges.get(0), databaseKnowledgeMgr()->find("Rules"), TT_EntKnow},
      {e->btrees.get(0), databaseBTreeMgr()->findByName("Tree"), TT_EntBhvT},
      {e->models.get(0), engine, TT_EntModl},
  };
  for (const Bound& b : bound) {
    BaseBhv* a = dynamic_cast<BaseBhv*>(b.attachment);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, b.type);
    EXPECT_NE(b.target, nullptr);
    EXPECT_EQ(a->targetObject(), b.target) << a->name;
    EXPECT_EQ(a->entity, e);
  }
  // Saved again: every file of the folder is the same.
  ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  std::map<std::string, std::string> again = folderFiles(parent + "/D");
  ASSERT_EQ(again.size(), saved.size());
  for (const auto& f : saved) EXPECT_EQ(again[f.first], f.second) << f.first;
}

TEST(AttachmentMonitor, RecordsReachTheAttachmentTheyName) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  BhvTreeRep* t = databaseBTreeMgr()->newTree("Tree");
  BaseBhv* a = attachTo(e, t, 0, 0, 0);
  ASSERT_NE(a, nullptr);
  MonRecord msg;
  memset(&msg, 0, sizeof msg);
  strcpy(msg.entity, "Scout");
  strcpy(msg.object, "Tree");
  strcpy(msg.owner, "Tree");
  msg.domain = 25;             // the behaviour-tree page
  msg.type = TT_BehaveTree;
  msg.value = 9;
  EXPECT_EQ(routeMonitorRecord(e, &msg, 1), 9);
  EXPECT_EQ(a->messages.size(), 1u);
  EXPECT_EQ(routeMonitorRecord(e, &msg, 0), 9);
  EXPECT_EQ(a->messages.size(), 2u);
  // The wrong page, or a name of no attachment: 0, nothing kept.
  msg.domain = 3;
  EXPECT_EQ(routeMonitorRecord(e, &msg, 0), 0);
  msg.domain = 25;
  strcpy(msg.object, "Other");
  EXPECT_EQ(routeMonitorRecord(e, &msg, 0), 0);
  EXPECT_EQ(a->messages.size(), 2u);
  // The kept records are passed on to the target and dropped.
  EXPECT_EQ(a->replayMessages(-1), 1);
  EXPECT_EQ(a->messages.size(), 1u);
  // Past 20 records the list starts again.
  strcpy(msg.object, "Tree");
  for (int i = 0; i < 25; i++) a->addRuntimeMsg(&msg);
  EXPECT_LE(a->messages.size(), 20u);
}

// What the scenario's side of the engine link reaches through the installed attachment hooks:
// the engine's interface reports set the variables of a real logic attachment's parameter set
// (not the logic's own), and the runtime monitor records routed by the scenario reach the
// attachment they name.
TEST(AttachmentRuntime, InterfaceReportsAndMonitorRecordsReachALogicAttachment) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  LogkRep* l = databaseLogicMgr()->create("L");
  ASSERT_NE(l->getInterface(), nullptr);
  CInterface* own = new CInterface("Move");
  own->addVariable("speed", "0");
  own->addVariable("range", "0");
  l->getInterface()->add(own);
  BaseBhv* a = attachTo(e, l, 0, 0, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->getInterface(), nullptr);
  CInterface* bound = a->getInterface()->get("Move");
  ASSERT_NE(bound, nullptr);
  ASSERT_NE(bound, own);

  // The engine's report: entity, the logic page's child named by its target, the interface,
  // the variables up to the kind-0 message.
  std::unique_ptr<UpdSharedMem> block(new UpdSharedMem());
  RtInterface ring;
  ring.attach(block.get(), "sim", true);
  ring.push(14, "Scout", "", "");
  ring.push(TT_EntLogk, "L", "", "");
  ring.push(82, "Move", "", "");
  ring.push(1, "12.5", "speed", "");
  ring.push(0, "300", "range", "");
  const IfcMessage* first = ring.pop();
  ASSERT_NE(first, nullptr);
  IfcMessage copy = *first;
  ScnRep* scn = dynamic_cast<ScnRep*>(e->scenario);
  ASSERT_NE(scn, nullptr);
  EXPECT_EQ(scn->applyIfcMessage(&copy, &ring), 1);
  EXPECT_STREQ(bound->getValue("speed"), "12.5");
  EXPECT_STREQ(bound->getValue("range"), "300");
  EXPECT_STREQ(own->getValue("speed"), "0");

  // A trace record of the logic page naming the attachment: handled, kept, its value answered.
  MonRecord msg;
  memset(&msg, 0, sizeof msg);
  strcpy(msg.entity, "Scout");
  strcpy(msg.object, "L");
  strcpy(msg.owner, "L");
  msg.domain = 3;
  msg.type = TT_Logic;
  msg.value = 9;
  EXPECT_EQ(scn->routeRuntimeMsg(&msg), 9);
  EXPECT_EQ(a->messages.size(), 1u);
  EXPECT_EQ(scn->routeRuntimeMsg2(&msg), 9);
  EXPECT_EQ(a->messages.size(), 2u);
  // About the scenario, or without target: the scenario refreshes, the attachment sees nothing.
  msg.type = TT_Scenario;
  EXPECT_EQ(scn->routeRuntimeMsg(&msg), 0);
  msg.type = TT_Logic;
  msg.value = -2;
  EXPECT_EQ(scn->routeRuntimeMsg(&msg), 0);
  EXPECT_EQ(a->messages.size(), 2u);
}

TEST(AttachmentDraw, ShapesGroupsAndNotesOnThePage) {
  ScratchInstall install;
  REQUIRE_OFFSCREEN_GL();
  OpenGlLib gl("behaviour page test");
  glViewport(0, 0, kTestSurfaceSize, kTestSurfaceSize);
  gl.setViewport(kTestSurfaceSize, kTestSurfaceSize);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  EntRep entity;
  struct Case {
    int kind;
    int x, y;
    int r, g, b;           // fill at the shape's middle
    int outX, outY;        // inside the picking box but outside the shape
    int arrowX, arrowY;    // on the loose exit arrow; -1 none
  } cases[] = {
      {TT_EntLogk, 80, 60, 0xA0, 0xC8, 0xF0, 80 - 42, 60 - 16, 80, 60 + 70},
      {TT_EntKnow, 80, 60, 0xF0, 0xD8, 0x90, 80, 60 - 3, 80, 60 + 36 + 60},
      {TT_EntBhvT, 80, 60, 0xB8, 0xE0, 0xB0, 80, 60 - 3, 80, 60 + 36 + 60},
      {TT_EntModl, 80, 60, 0xFF, 0xFF, 0xFF, 80 + 55, 60, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    glClearColor(0.5f, 0.5f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    BaseBhv* a = makeAttachment(c.kind, &entity);
    a->x = c.x;
    a->y = c.y;
    a->layout(1.0f);
    entity.attachmentList(c.kind)->addElem(a);
    drawBehaviourPage(&gl, &entity, c.kind);
    int mid[2];
    a->spotPos(0, mid);
    Pixel in = surfacePixel(mid[0], mid[1]);
    EXPECT_NEAR(in.r, c.r, 8);
    EXPECT_NEAR(in.g, c.g, 8);
    EXPECT_NEAR(in.b, c.b, 8);
    Pixel out = surfacePixel(c.outX, c.outY);
    EXPECT_NEAR(out.r, 0x80, 8) << "outside the shape";
    if (c.arrowX >= 0) {
      int dark = 0;
      for (int dx = -1; dx <= 1; dx++) {
        Pixel p = surfacePixel(c.arrowX + dx, c.arrowY);
        if (p.r < 40 && p.g < 40 && p.b < 40) dark++;
      }
      EXPECT_GT(dark, 0) << "no arrow below the shape";
    }
  }
  // A group gets a second frame inside its outline; a note is drawn on the page.
  glClear(GL_COLOR_BUFFER_BIT);
  BaseBhv* g = static_cast<BaseBhv*>(entity.models.get(0));
  g->makeGroup();
  g->width = 100;
  g->height = 60;
  g->layout(1.0f);
  Info* note = new Info(150, 150);
  note->setText("Watch the gate");
  entity.modelNotes.addElem(note);
  drawBehaviourPage(&gl, &entity, TT_EntModl);
  int darkInner = 0;
  for (int dx = -1; dx <= 1; dx++) {
    Pixel p = surfacePixel(g->x - 50 + 4 + dx, g->y);
    if (p.r < 40) darkInner++;
  }
  EXPECT_GT(darkInner, 0) << "no group frame";
  Pixel notePixel = surfacePixel(152, 152);
  EXPECT_GT(notePixel.r, 200);
  EXPECT_GT(notePixel.g, 200);
  EXPECT_LT(notePixel.b, 240);
  // The group's own note and member show only while the group is shown.
  BaseBhv* member = makeAttachment(TT_EntModl, &entity);
  member->x = 60;
  member->y = 150;
  member->layout(1.0f);
  entity.models.addElem(member);
  g->add(member);
  note->setOwner(g);
  struct Shown {
    BaseBhv* group;
    bool noteDrawn;
    bool memberDrawn;
  } shownCases[] = {{nullptr, false, false}, {g, true, true}};
  for (const Shown& c : shownCases) {
    entity.setShownGroup(TT_EntModl, c.group);
    glClear(GL_COLOR_BUFFER_BIT);
    drawBehaviourPage(&gl, &entity, TT_EntModl);
    EXPECT_EQ(surfacePixel(152, 152).r > 200, c.noteDrawn) << (c.group != nullptr);
    EXPECT_EQ(surfacePixel(60, 150).r > 200, c.memberDrawn) << (c.group != nullptr);
    EXPECT_EQ(surfacePixel(g->x, g->y).r > 200, c.group == nullptr) << "the group itself";
  }
}

TEST(AttachmentEntities, GroupsComeBackResolvedWithTheirPaths) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  SaveMode mode(0);
  {
    Database db;
    EntRep* e = addScout(db);
    LogkRep* l = databaseLogicMgr()->create("Patrol");
    BaseBhv* group = makeAttachment(TT_EntLogk, e);
    e->logics.addElem(group);
    group->changeName("Duties");
    group->newId();
    group->makeGroup();
    BaseBhv* member = attachTo(e, l, 0, 0, 0);
    group->add(member);
    member->off = 0;
    group->off = 1;
    EXPECT_STREQ(member->baseClass, "Duties");
    EXPECT_TRUE(member->isOff()) << "a switched-off group switches its members off";
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
  EntRep* e = db.findScenario("S")->entity(0);
  ASSERT_EQ(e->logics.count(), 2);
  BaseBhv* group = dynamic_cast<BaseBhv*>(e->logics.findByName("Duties"));
  BaseBhv* member = dynamic_cast<BaseBhv*>(e->logics.findByName("Patrol"));
  ASSERT_NE(group, nullptr);
  ASSERT_NE(member, nullptr);
  ASSERT_EQ(group->memberCount(), 1);
  EXPECT_EQ(group->member(0), member);
  EXPECT_EQ(member->group, group);
  EXPECT_STREQ(member->baseClass, "Duties");
  EXPECT_EQ(member->targetObject(), databaseLogicMgr()->find("Patrol"));
  EXPECT_TRUE(member->isOff());
  EXPECT_EQ(group->check(), nullptr);
  // Dissolved: the member moves to the top level; a name taken there is numbered.
  BaseBhv* clash = makeAttachment(TT_EntLogk, e);
  e->logics.addElem(clash);
  clash->changeName("Patrol");
  group->ungroup();
  EXPECT_EQ(group->memberCount(), 0);
  EXPECT_EQ(member->group, nullptr);
  EXPECT_STREQ(member->name, "Patrol2");
  EXPECT_EQ(member->baseClass, nullptr);
  EXPECT_FALSE(member->isOff());

  // The label is searched and selected with its attachment.
  group->label.labelChanged("Lead");
  group->label.type = 1;   // a label that takes part (type 0 is never selected)
  GfxObjList hits("hits");
  EXPECT_EQ(group->searchCode("Lead", nullptr, 0, 0, &hits), 1);
  group->select(1);
  EXPECT_GT(group->label.selCount, 0);
  group->select(0);
  EXPECT_EQ(group->label.selCount, 0);
  // A group deleted from the page takes its members with it.
  group->add(member);
  ASSERT_EQ(member->group, group);
  e->removeAttachment(group, 1);
  EXPECT_EQ(e->logics.findByName("Duties"), nullptr);
  EXPECT_EQ(e->logics.findByName("Patrol2"), nullptr);
  ASSERT_EQ(e->logics.count(), 1);
  EXPECT_EQ(e->logics.get(0), clash);
}

TEST(AttachmentEntities, ExchangeFilesCarryAttachmentsAndACutOneChangesNothing) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  attachTo(e, databaseLogicMgr()->create("Patrol"), 0, 0, 0);
  attachTo(e, databaseBTreeMgr()->newTree("Tree"), 0, 0, 0);
  std::string file = install.file("Scout.ent");
  ASSERT_EQ(e->writeEnt(file.c_str()), 1);
  std::string text = readWholeFile(file);
  // Read into another entity: both attachments, bound again.
  EntRep* other = new EntRep(db.findScenario("S"), TT_Entity, "Other");
  db.findScenario("S")->addEntity(other, 0);
  ASSERT_EQ(other->readEnt(file.c_str()), 1);
  other->relink();
  ASSERT_EQ(other->logics.count(), 1);
  ASSERT_EQ(other->btrees.count(), 1);
  EXPECT_EQ(attachmentHooks()->target(other->btrees.get(0)),
            databaseBTreeMgr()->findByName("Tree"));
  // Cut inside the behaviour-tree attachment: refused, the entity keeps what it held.
  size_t at = text.find("\nTree\n136\n");
  ASSERT_NE(at, std::string::npos);
  writeWholeFile(file, text.substr(0, at));
  Diagnostics quiet;
  EXPECT_EQ(other->readEnt(file.c_str()), 0);
  EXPECT_EQ(other->logics.count(), 1);
  EXPECT_EQ(other->btrees.count(), 1);
  EXPECT_NE(quiet.text().find("behaviour attachment 1 of 1 (kind 136) is cut short or damaged"),
            std::string::npos)
      << quiet.text();
}

TEST(AttachmentRecords, ReadExitArrowsFindTheAttachmentTheyName) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  BaseBhv* patrol = attachTo(e, databaseLogicMgr()->create("Patrol"), 0, 0, 0);
  BaseBhv* guard = attachTo(e, databaseLogicMgr()->create("Guard"), 0, 0, 200);
  ASSERT_NE(patrol->arrow, nullptr);
  patrol->arrow->setTo(guard, 2);
  std::string record = recordOf(patrol);
  struct Case {
    const char* renameGuardTo;   // the page's attachment renamed before linking
    bool connected;
  } cases[] = {{"Guard", true}, {"Sentry", false}};
  for (const Case& c : cases) {
    guard->changeName(c.renameGuardTo);
    BaseBhv* back = readBack(TT_EntLogk, e, record, 610);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->arrow, nullptr);
    EXPECT_EQ(back->arrow->link.to, nullptr) << "names stay pending until linking";
    e->logics.addElem(back);
    back->link(e);
    EXPECT_EQ(back->arrow->link.from, back);
    EXPECT_EQ(back->arrow->link.to, c.connected ? guard : nullptr) << c.renameGuardTo;
    EXPECT_EQ(back->arrow->dangling, c.connected ? 0 : 1) << c.renameGuardTo;
    if (c.connected) {
      EXPECT_EQ(back->arrow->link.toPort, 2);
    }
    e->logics.removeObj(back, MDELETE);
  }
}

namespace {

// A model attachment joins the validation queue of its entity's database when the entity binds
// its models, and leaves every queue when it is deleted, whichever path deletes it.
// Dragging the ends of an exit arrow on the logic page: the end connects to the spot of the
// attachment it is dropped on, or is left dangling; the start takes the spot under it, else
// the logic kind's port; the drag ends either way.
TEST(AttachmentArrows, ArrowEndDragsConnectOrDangle) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  BaseBhv* from = attachTo(e, databaseLogicMgr()->create("Patrol"), 0, 0, 0);
  BaseBhv* to = attachTo(e, databaseLogicMgr()->create("Guard"), 1, 300, 0);
  ASSERT_TRUE(from && to && from->arrow);
  ArrowRep* arrow = from->arrow;
  int spot[2];
  to->spotPos(2, spot);
  struct Case {
    int x, y;        // where the end is dropped
    Base* target;    // what the arrow then leads to
  } cases[] = {{spot[0], spot[1], to}, {spot[0] + 200, spot[1] + 200, nullptr}};
  for (const Case& c : cases) {
    arrow->link.mode = LINK_STRAIGHT;
    arrow->link.toPoint.x = c.x;
    arrow->link.toPoint.y = c.y;
    arrow->pickPart = 11;
    EXPECT_EQ(from->update(), 1);
    EXPECT_EQ(arrow->link.to, c.target);
    EXPECT_EQ(arrow->dangling, c.target ? 0 : 1);
    if (c.target) {
      EXPECT_EQ(arrow->link.toPort, 2);
    }
    EXPECT_EQ(arrow->pickPart, -1);
  }
  // The start dropped away from every spot takes the logic kind's port.
  arrow->link.fromPoint.x = 5000;
  arrow->link.fromPoint.y = 5000;
  arrow->pickPart = 10;
  from->update();
  EXPECT_EQ(arrow->link.fromPort, 3);
  EXPECT_EQ(arrow->pickPart, -1);
}

// Refreshing the models marks the targets of the switched-on model attachments.
TEST(AttachmentEntities, RefreshingModelsMarksTheTargetsOfSwitchedOnAttachments) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  FakeMember radar(TT_Component, "Radar"), sonar(TT_Component, "Sonar");
  ASSERT_NE(attachTo(e, &radar, 0, 0, 0), nullptr);
  BaseBhv* off = attachTo(e, &sonar, 0, 0, 0);
  ASSERT_NE(off, nullptr);
  off->off = 1;
  db.findScenario("S")->refreshModels();
  EXPECT_EQ(radar.mark, 1);
  EXPECT_EQ(sonar.mark, 0);
}

TEST(AttachmentValidation, ModelAttachmentsJoinAndLeaveTheQueues) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  ValidationSet* set = validationSetOf(&db);
  ASSERT_NE(nullptr, set);
  ValidationLib* radar = new ValidationLib;   // an entry without a library: queues only
  std::strcpy(radar->name, "Radar");
  set->catalogue.addElem(radar);
  set->active.addElem(radar);
  FakeMember radarComponent(TT_Component, "Radar"), other(TT_Component, "Sonar");
  BaseBhv* watched = attachTo(e, &radarComponent, 0, 0, 0);
  BaseBhv* unwatched = attachTo(e, &other, 0, 0, 0);
  ASSERT_TRUE(watched && unwatched);
  e->bindModels();
  ASSERT_EQ(1, radar->queue.count());
  EXPECT_EQ(e, radar->queue.get(0)->owner);
  EXPECT_EQ(watched->getInterface(), radar->queue.get(0)->data);
  // Deleted straight away, without the entity's unregistering.
  e->models.delItem(watched, MKEEP);
  delete watched;
  EXPECT_EQ(0, radar->queue.count());
  EXPECT_EQ(0, set->drawAll(&ogl_drw, 0));
}

}  // namespace

// An entity's look-ups by id answer with the attachment whose target bears the id (and the
// type), after the attachment's own node part; an attachment that lost its target no longer
// answers for it. The database's look-up meets the scenarios' entities first.
TEST(AttachmentLookups, TheAttachmentOfATargetAnswersForItsIdAndType) {
  ScratchInstall install;
  Database db;
  EntRep* e = addScout(db);
  LogkRep* l = databaseLogicMgr()->create("L");
  KnowRep* k = databaseKnowledgeMgr()->create("Rules");
  BaseBhv* logic = attachTo(e, l, 0, 0, 0);
  BaseBhv* know = attachTo(e, k, 0, 0, 0);
  ASSERT_NE(logic, nullptr);
  ASSERT_NE(know, nullptr);
  ASSERT_NE(logic->entryPoint, nullptr);
  ASSERT_NE(l->id, k->id);
  struct Case {
    const char* what;
    int type, id;
    Base* expected;
  } cases[] = {
      {"a logic by its type and id", TT_Logic, l->id, logic},
      {"a knowledge by its type and id", TT_Knowledge, k->id, know},
      {"a logic's id under the knowledge type", TT_Knowledge, l->id, nullptr},
      {"a knowledge's id under the logic type", TT_Logic, k->id, nullptr},
      {"the attachment itself", TT_EntLogk, logic->id, logic},
      {"the attachment's entry point", 2, logic->entryPoint->id, logic->entryPoint},
      {"an id nothing bears", TT_Logic, 987654, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e->findObject(c.type, c.id), c.expected) << c.what;
    EXPECT_EQ(logic->findByTypeId(c.type, c.id) != nullptr || know->findByTypeId(c.type, c.id) != nullptr,
              c.expected != nullptr)
        << c.what;
  }
  EXPECT_EQ(e->findById(l->id), logic);
  EXPECT_EQ(e->findById(k->id), know);
  EXPECT_EQ(e->findById(logic->entryPoint->id), logic->entryPoint);
  EXPECT_EQ(e->findById(987654), nullptr);
  EXPECT_EQ(db.findObject(TT_Logic, l->id), logic);
  // Without its target the attachment answers only for itself.
  logic->setTarget(nullptr);
  EXPECT_EQ(e->findObject(TT_Logic, l->id), nullptr);
  EXPECT_EQ(e->findById(l->id), nullptr);
  EXPECT_EQ(e->findById(logic->id), logic);
}

// The runtime copy of an entity: its attachments carry no code parts (nor do their points) and
// keep their targets. Whatever the link's state, an attachment shares the parameter set of the
// design one (one set, counted; deleting the copy leaves the design one's set), so a copy made
// before a run is live still carries the entity's values, not its logic's defaults.
TEST(AttachmentRuntime, RuntimeCopiesHoldNoCodeAndShareTheEntitysParameters) {
  struct Mode {
    const char* what;
    int32_t simMode;
  } modes[] = {{"design", 0}, {"start requested", 3}, {"live run", 4}, {"paused run", 6}};
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.what);
    ScratchInstall install;
    Database db;
    EntRep* e = addScout(db);
    LogkRep* l = databaseLogicMgr()->create("L");
    CInterface* own = new CInterface("Move");
    own->addVariable("speed", "0");
    l->getInterface()->add(own);
    BaseBhv* a = attachTo(e, l, 0, 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->entryPoint, nullptr);
    std::string init = "speed = 5;", source = "tick();", pointCode = "wake();";
    a->setInit(&init[0]);
    a->setSource(&source[0]);
    a->entryPoint->setSource(&pointCode[0]);
    ASSERT_NE(a->params->get("Move"), nullptr);
    a->params->get("Move")->setValue("speed", "5");

    RtcSharedMem block{};
    block.sim_mode = mode.simMode;
    RtcSharedMem* previous = rtc_shm;
    rtc_shm = &block;
    EntRep* clone = e->cloneForRuntime();
    rtc_shm = previous;
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->logics.count(), 1);
    BaseBhv* copy = dynamic_cast<BaseBhv*>(clone->logics.get(0));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, a);

    EXPECT_EQ(copy->targetObject(), l);
    EXPECT_EQ(copy->init.text, nullptr);
    EXPECT_EQ(copy->source.text, nullptr);
    ASSERT_NE(copy->entryPoint, nullptr);
    EXPECT_EQ(copy->entryPoint->source.text, nullptr);
    EXPECT_STREQ(a->init.text, "speed = 5;");
    EXPECT_STREQ(a->entryPoint->source.text, "wake();");

    ASSERT_NE(copy->params, nullptr);
    // Shared in every state of the link: the copy carries the entity's values, not the logic's
    // defaults.
    EXPECT_EQ(copy->params, a->params);
    ASSERT_NE(copy->params->get("Move"), nullptr);
    EXPECT_STREQ(copy->params->get("Move")->getValue("speed"), "5");
    EXPECT_EQ(a->params->refs, 1);
    delete clone;
    // The design attachment's set outlives the copy whether or not it was shared.
    EXPECT_EQ(a->params->refs, 0);
    ASSERT_NE(a->params->get("Move"), nullptr);
    EXPECT_STREQ(a->params->get("Move")->getValue("speed"), "5");
  }
}
