// The validation table: catalogue list files, library binding through the validation folder,
// queues drawn every frame, the ".vld" file, plan points and attachments that leave the
// queues before they are deleted.
#include "database/validation_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/plan_point.h"
#include "draw/opengl_lib.h"
#include "link/link_state.h"
#include "platform/dynlib.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"

namespace {

// A byte copy of a file (the test libraries go into the scratch validation folder).
bool copyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  // Inserting the buffer bypasses the state of the input stream, so in.good() tells whether the
  // source opened. An empty source inserts nothing, which sets the fail bit of out and makes the
  // copy answer false.
  return in.good() && out.good();
}

// Model attachments for the tests: each names a target object; registration goes to the
// validation table of the entity's database.
class ValidationHooks : public AttachmentHooks {
 public:
  // The member initializer reads the installed hooks before the body replaces them, so the
  // destructor can restore them.
  ValidationHooks() : previous_(attachmentHooks()) { setAttachmentHooks(this); }
  ~ValidationHooks() override { setAttachmentHooks(previous_); }
  Base* target(Base* attachment) override {
    // Uses find rather than operator[], so asking about an unknown attachment gives null and adds
    // no entry to the map.
    auto it = targets.find(attachment);
    return it != targets.end() ? it->second : nullptr;
  }
  int targetIsOn(Base*) override { return 1; }
  void registerValidation(Base* attachment, EntRep* entity, int on) override {
    ValidationSet* v = validationSetFor(entity);
    // An entity without a validation table is passed over silently; neither registering nor
    // unregistering then does anything.
    if (v == nullptr) return;
    if (on)
      v->registerAttachment(attachment, entity);
    else
      v->unregisterAttachment(attachment);
  }
  std::map<Base*, Base*> targets;

 private:
  AttachmentHooks* previous_;
};

// The validation folder is a scratch folder holding the list files and copies of the test
// libraries of the build ("valstub.dll" is libvalstub.so, "valhalf.dll" libvalhalf.so).
class ValidationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests run without a shared memory block unless they plant their own, so no simulation
    // mode left by an earlier test can block queueing.
    rtc_shm = nullptr;
    folder = install.dir.file("Validation");
    ASSERT_TRUE(fsMakeDirs(folder.c_str()));
    // The preferences must name the scratch folder before a test reads the lists or activates an
    // entry, since both look there for their files.
    snprintf(install.prefs->validationFolder, sizeof install.prefs->validationFolder, "%s",
             folder.c_str());
    const char* lib = getenv("CRV_LIB_DIR");
    // Checked before use because building a std::string from a null pointer is undefined. The
    // environment variable must name the folder that holds the two built stub libraries.
    ASSERT_NE(nullptr, lib);
    ASSERT_TRUE(copyFile(std::string(lib) + "/libvalidation_stub.so", folder + "/libvalstub.so"));
    ASSERT_TRUE(copyFile(std::string(lib) + "/libvalidation_half.so", folder + "/libvalhalf.so"));
    // The test opens the same copy that a set binds for "valstub.dll". The counters are static
    // data of the library, so the calls made through the set show up in the functions fetched
    // here.
    void* stub = dynlibOpen((folder + "/libvalstub.so").c_str());
    ASSERT_NE(nullptr, stub);
    stubModule = stub;
    reset = reinterpret_cast<void (*)()>(dynlibSymbol(stub, "stubReset"));
    drawCount = reinterpret_cast<int (*)()>(dynlibSymbol(stub, "stubDrawCount"));
    drawOwner = reinterpret_cast<void* (*)(int)>(dynlibSymbol(stub, "stubDrawOwner"));
    drawData = reinterpret_cast<void* (*)(int)>(dynlibSymbol(stub, "stubDrawData"));
    drawContext = reinterpret_cast<void* (*)(int)>(dynlibSymbol(stub, "stubDrawContext"));
    drawMode = reinterpret_cast<int (*)(int)>(dynlibSymbol(stub, "stubDrawMode"));
    notifyCode = reinterpret_cast<int (*)()>(dynlibSymbol(stub, "stubNotifyCode"));
    // Clears the call count and the last notify code, so each test counts from zero. The recorded
    // draw pointers stay in their arrays, so an index is meaningful only below drawCount().
    reset();
  }
  void TearDown() override {
    // A test may have pointed this at a block on its own stack, which is gone by now.
    rtc_shm = nullptr;
    dynlibClose(stubModule);
  }
  // Without a user text no user list file is written, so a test can run with the main list alone.
  void lists(const std::string& main, const std::string& user = "") {
    writeWholeFile(folder + "/validation.lst", main);
    if (!user.empty()) writeWholeFile(folder + "/validation_user.lst", user);
  }

  TestInstall install;
  MemoryIds ids;
  std::string folder;
  void* stubModule = nullptr;
  void (*reset)() = nullptr;
  int (*drawCount)() = nullptr;
  void* (*drawOwner)(int) = nullptr;
  void* (*drawData)(int) = nullptr;
  void* (*drawContext)(int) = nullptr;
  int (*drawMode)(int) = nullptr;
  int (*notifyCode)() = nullptr;
};

// Each row aims at one parsing or binding case: a missing runtime column, a trailing star, a
// lower-case kind, a row without a library, doubled tabs with a blank before the library, a
// library that does not exist, a path instead of a file name, and a second row for a name already
// taken.
const char* const kCatalogue =
    "2\n"
    "// kind\tname\tdraw\tnotify\tlibrary\truntime\n"
    "\n"
    "Model\tRadar\tValDraw\tValNotify\tvalstub.dll\t1\n"
    "Model\tMotion*\tValDraw\tValNotify\tvalstub.dll\n"
    "plan\tWaypoint\tValDraw\tValNotify\tvalstub.dll\n"
    "FUNCTION\tFn\tValDraw\tValNotify\n"
    "Model\tHalf\t\tValDraw\t\tValNotify\t\t valhalf.dll\n"
    "Model\tLost\tValDraw\tValNotify\tnone.dll\n"
    "Model\tSneaky\tValDraw\tValNotify\t../Validation/libvalstub.so\n"
    "Model\tRadar\tOther\tOther\tother.dll\n";

// Of the eight main rows seven are expected, as the FUNCTION row is dropped; the user list adds
// Visual and loses its two-column row, which makes eight entries. Order matters: entries stand in
// file order, the user list last.
TEST_F(ValidationTest, ListFilesGiveTheCatalogue) {
  lists(kCatalogue, "1\nVisual\tValDraw\tValNotify\tvalstub.dll\t1\nshort\tline\n");
  ValidationSet set;
  ASSERT_EQ(1, set.reloadLists());
  struct Case {
    int kind;
    const char* name;
    int runtime, userList;
    const char* dll;
  } cases[] = {
      {38, "Radar", 1, 0, "valstub.dll"}, {38, "Motion*", 0, 0, "valstub.dll"},
      {93, "Waypoint", 0, 0, "valstub.dll"}, {38, "Half", 0, 0, "valhalf.dll"},
      {38, "Lost", 0, 0, "none.dll"},  {38, "Sneaky", 0, 0, "../Validation/libvalstub.so"},
      {38, "Radar", 0, 0, "other.dll"}, {38, "Visual", 1, 1, "valstub.dll"},
  };
  ASSERT_EQ((int)(sizeof cases / sizeof cases[0]), set.catalogue.count());
  for (int i = 0; i < set.catalogue.count(); i++) {
    ValidationLib* e = set.catalogue.get(i);
    EXPECT_EQ(cases[i].kind, e->kind) << i;
    EXPECT_STREQ(cases[i].name, e->name) << i;
    EXPECT_EQ(cases[i].runtime, e->runtime) << i;
    EXPECT_EQ(cases[i].userList, e->userList) << i;
    EXPECT_STREQ(cases[i].dll, e->dllName) << i;
  }
  // The main list begins with 2 and the user list with 1; the expected value is that of the user
  // list.
  EXPECT_EQ(1, set.listVersion);
  // The first entry of a name wins; a prefix entry takes the names it begins.
  EXPECT_STREQ("valstub.dll", set.findEntry(38, "Radar")->dllName);
  // The star also matches nothing, so "Motion" itself hits. Leading blanks are skipped, case
  // counts, and the prefix must stand at the start of the name.
  struct Match {
    const char* name;
    bool hit;
  } matches[] = {{"MotionGoto", true}, {"Motion", true}, {"  MotionSlide", true},
                 {"Motio", false},     {"motion", false}, {"XMotion", false}};
  for (const Match& m : matches)
    EXPECT_EQ(m.hit, set.findEntry(38, m.name) != nullptr) << m.name;
  // The kind must match as well as the name: Radar exists only under 38.
  EXPECT_EQ(nullptr, set.findEntry(93, "Radar"));
}

TEST_F(ValidationTest, BindingStatusAndDrawing) {
  lists(kCatalogue);
  ValidationSet set;
  set.reloadLists();
  LogCapture log;
  struct Case {
    const char* name;
    int active, status;
    const char* line;
  } cases[] = {
      {"Radar", 1, 0, nullptr},
      {"Lost", 0, 1, "Cannot find Plugin: "},
      {"Half", 0, 3, "Cannot find Call<ValNotify> in Validation: "},
      {"Sneaky", 0, 1, "not a plain file name"},
  };
  // A failed activation leaves the entry inactive with a status that tells why: 1 when the library
  // is not found or its name holds a path, 3 when the library loads but lacks the notify function.
  for (const Case& c : cases) {
    ValidationLib* e = set.findEntry(38, c.name);
    ASSERT_NE(nullptr, e) << c.name;
    EXPECT_EQ(c.active, set.activate(e)) << c.name;
    EXPECT_EQ(c.active, set.isActive(e)) << c.name;
    EXPECT_EQ(c.status, e->status) << c.name;
    if (c.line != nullptr) {
      EXPECT_NE(std::string::npos, log.text().find(c.line)) << c.name;
    }
  }
  EXPECT_EQ(1, set.active.count());
  // The three failed entries keep their nonzero status, yet the sum stays 0.
  EXPECT_EQ(0, set.errorSum());

  // Each frame draws every queued item once with the owner, data and mode.
  ValidationLib* radar = set.findEntry(38, "Radar");
  InterfaceObject attA(TT_EntModl, "a"), attB(TT_EntModl, "b");
  // The owners are plain ints because the stub only stores the pointer and never looks behind it;
  // two distinct addresses are enough.
  int ownerA = 0, ownerB = 0;
  ASSERT_EQ(1, radar->queueAttachment(&attA, &ownerA, attA.getInterface()));
  ASSERT_EQ(1, radar->queueAttachment(&attB, &ownerB, attB.getInterface()));
  EXPECT_EQ(0, radar->queueAttachment(&attA, &ownerA, attA.getInterface()));   // once
  EXPECT_EQ(1, set.drawAll(&ogl_drw, 35));
  ASSERT_EQ(2, drawCount());
  EXPECT_EQ(&ogl_drw, drawContext(0));
  EXPECT_EQ(&ownerA, drawOwner(0));
  EXPECT_EQ(attB.getInterface(), drawData(1));
  EXPECT_EQ(35, drawMode(1));
  // Radar stays active here. Only its queue is emptied, so the zero count after the next frame
  // shows that nothing was left to draw, not that the library was gone.
  set.clearQueues();
  reset();
  set.drawAll(&ogl_drw, 0);
  EXPECT_EQ(0, drawCount());
  EXPECT_EQ(1, set.deactivate(radar));
  // A second call finds the entry no longer active and answers 0.
  EXPECT_EQ(0, set.deactivate(radar));
}

TEST_F(ValidationTest, LiveRunQueuesOnlyRuntimeEntries) {
  lists(kCatalogue);
  ValidationSet set;
  set.reloadLists();
  ValidationLib* radar = set.findEntry(38, "Radar");           // runtime flag 1
  ValidationLib* motion = set.findEntry(38, "MotionGoto");     // runtime flag 0
  ASSERT_EQ(1, set.activate(radar));
  ASSERT_EQ(1, set.activate(motion));
  RtcSharedMem block{};
  rtc_shm = &block;
  InterfaceObject att(TT_EntModl, "a");
  PlanPoint point("Waypoint");
  // In these two modes an entry without the runtime flag refuses both attachments and plan points.
  for (int state : {4, 6}) {
    block.sim_mode = state;
    EXPECT_EQ(0, motion->queueAttachment(&att, nullptr, nullptr)) << state;
    EXPECT_EQ(0, motion->queuePlan(&point, nullptr)) << state;
  }
  // The mode is still 6 from the loop, so this shows that the runtime flag lets Radar through.
  EXPECT_EQ(1, radar->queueAttachment(&att, nullptr, nullptr));
  block.sim_mode = 2;
  EXPECT_EQ(1, motion->queueAttachment(&att, nullptr, nullptr));
  EXPECT_EQ(1, motion->queuePlan(&point, nullptr));
  // The point is a local object, so it has to leave the queue before it is destroyed.
  motion->dequeuePlan(&point);
}

TEST_F(ValidationTest, VldFileRoundTripAndCutShort) {
  lists(kCatalogue);
  ValidationSet set;
  set.reloadLists();
  set.activate(set.findEntry(38, "Radar"));
  set.activate(set.findEntry(93, "Waypoint"));
  std::string file = install.dir.file("db.vld");
  ASSERT_EQ(1, set.save(file.c_str()));
  std::string text = readWholeFile(file);
  // The file holds the version, the entry count, and for each entry a line with kind and runtime
  // flag followed by name, draw function, notify function and library, one a line.
  EXPECT_EQ(0u, text.find("610\n2\n38\t1\nRadar\nValDraw\nValNotify\nvalstub.dll\n93\t0\n")) << text;

  // The file naming another library activates the same catalogue entries.
  size_t at = text.find("valstub.dll");
  // The 11 skipped characters are the length of "valstub.dll"; only the first entry, Radar, is
  // changed.
  writeWholeFile(file, text.substr(0, at) + "other.dll" + text.substr(at + 11));
  ValidationSet back;
  // This set never called reloadLists, so load has to read the catalogue itself. It then looks up
  // kind and name, and the first Radar entry wins over the library named in the file.
  ASSERT_EQ(1, back.load(file.c_str()));
  ASSERT_EQ(2, back.active.count());
  EXPECT_STREQ("Radar", back.active.get(0)->name);
  EXPECT_STREQ("valstub.dll", back.active.get(0)->dllName);
  EXPECT_EQ(93, back.active.get(1)->kind);

  // Old versions and damaged files: what is dropped is said, with the file and why.
  struct Case {
    std::string text;
    int active;
    std::string said;
  } cases[] = {
      {"400\n1\n93\nWaypoint\na\nb\nc\n", 1, ""},          // kind only
      {"170\n1\nRadar\na\nb\nc\n", 1, ""},                 // no number line, kind 38
      {"610\n2\n38\t0\nRadar\na\nb\nc\n38\t0\nMotion", 1,   // cut short: what was read
       " is cut short after 1 of its 2 entries; the others are dropped\n"},
      {"610\n9\n38\t0\nNobody\na\nb\nc\n", 0,                // not in the catalogue
       ": entry 1 (Nobody) is not in the validation catalogue; it is dropped\n"},
      {"610\n-4\n", 0, " has no entry count after its version; its validations are dropped\n"},
      {"garbage\n", 0, " has no version line; its validations are dropped\n"},
  };
  for (const Case& c : cases) {
    writeWholeFile(file, c.text);
    ValidationSet s;
    testing::internal::CaptureStdout();
    // Damaged content still answers 1, because the file could be read; the loss shows only in the
    // active count and the printed line.
    EXPECT_EQ(1, s.load(file.c_str())) << c.text;
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(c.active, s.active.count()) << c.text;
    if (c.said.empty())
      EXPECT_EQ(said, "") << c.text;
    else
      EXPECT_NE(said.find("validation file " + file + c.said), std::string::npos) << said;
  }
  // A file there that is no file to read keeps nothing either, and says why.
  const struct {
    const char* what;
    // The function returns void because a fatal gtest assertion needs that. Such a failure leaves
    // only the lambda, and the loop body goes on.
    void (*plant)(const std::string& file);
    const char* said;
  } planted[] = {
      {"a folder", [](const std::string& f) { ASSERT_EQ(mkdir(f.c_str(), 0755), 0); },
       "it is a folder"},
      {"a link that loops", [](const std::string& f) { ASSERT_EQ(symlink(f.c_str(), f.c_str()), 0); },
       "it is a link that loops"},
  };
  for (const auto& c : planted) {
    SCOPED_TRACE(c.what);
    // The regular file of the previous loop must go first, or mkdir and symlink would fail on the
    // existing name.
    std::remove(file.c_str());
    c.plant(file);
    ValidationSet s;
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, s.load(file.c_str()));
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, s.active.count());
    EXPECT_EQ(said, "validation file " + file + " cannot be read: " + c.said +
                        "; its validations are dropped\n");
    // rmdir takes away the folder and remove the link, so both kinds leave the path free.
    rmdir(file.c_str());
    std::remove(file.c_str());
  }
  ValidationSet none;
  EXPECT_EQ(0, none.load(install.dir.file("missing.vld").c_str()));
  EXPECT_EQ(0, none.active.count());
  // The catalogue is filled even when there is no validation file to load.
  EXPECT_GT(none.catalogue.count(), 0);
}

// Plan points and model attachments of an entity join the queues and leave them before they
// are deleted, so drawing afterwards touches nothing that is gone.
TEST_F(ValidationTest, DeletedPointsAndAttachmentsLeaveTheQueues) {
  lists(kCatalogue);
  // Declared before the database and the scenario, so it is destroyed after them and the hooks
  // stay installed while they are torn down.
  ValidationHooks hooks;
  Database db;
  ValidationSet* set = validationSetOf(&db);
  ASSERT_NE(nullptr, set);
  set->reloadLists();
  ASSERT_EQ(1, set->activate(set->findEntry(38, "Radar")));
  ASSERT_EQ(1, set->activate(set->findEntry(93, "Waypoint")));
  ScnRep scn(&db);
  EntRep* tank = new EntRep(&scn, TT_Entity, "Tank");
  InterfaceObject radar(TT_Component, "Radar");
  InterfaceObject* att = new InterfaceObject(TT_EntModl, "sensor");
  // The catalogue entry is found by the name of the target, "Radar", not by the attachment's own
  // name "sensor".
  hooks.targets[att] = &radar;
  tank->models.addElem(att);
  tank->addPlan(new PlanPoint("Waypoint"));
  tank->addPlan(new PlanPoint("Waypoint"));
  // No catalogue entry has this name, so the point joins no queue and is missing from the count of
  // three below.
  tank->addPlan(new PlanPoint("Other"));
  tank->bindModels();
  set->drawAll(&ogl_drw, 0);
  EXPECT_EQ(3, drawCount());   // the attachment and two points
  EXPECT_EQ(tank, drawOwner(0));
  EXPECT_EQ(att->getInterface(), drawData(0));
  // The stub's notify function returns the code it is given, so the answer 144 shows that the call
  // reached the library and its result came back.
  EXPECT_EQ(144, set->checkModel(144, att, 0, tank));
  EXPECT_EQ(144, notifyCode());

  tank->removeAllPlans();
  reset();
  set->drawAll(&ogl_drw, 0);
  // Only the attachment is left, since removing the plans took both points out of the queue.
  EXPECT_EQ(1, drawCount());
  tank->clear();   // unregisters the attachment, then deletes it
  delete tank;
  reset();
  set->drawAll(&ogl_drw, 0);
  EXPECT_EQ(0, drawCount());
  for (int i = 0; i < set->active.count(); i++) EXPECT_EQ(0, set->active.get(i)->queue.count());
  // The database's clear unloads the libraries.
  db.clear();
  EXPECT_EQ(0, set->active.count());
}

}  // namespace
