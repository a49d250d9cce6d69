// The runtime feature set: the managers of the compiled-in kinds, creation and lookups, the
// GUI's feature commands and the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "engine/features/cv_features.h"
#include "engine/kernel/snapshot_stream.h"
#include "mapfeatures/feature_zone.h"
#include "link/ring_records.h"
#include "link/rt_events.h"

namespace {

struct Informed {
  int count = 0;
  std::string title, text;
};

void captureInform(void* user, const char* title, const char* text) {
  Informed* i = static_cast<Informed*>(user);
  i->count++;
  i->title = title;
  i->text = text;
}

FeaturePayload command(int mgrKind, const char* name, int code, float x = 0, float y = 0) {
  FeaturePayload p;
  std::memset(&p, 0, sizeof p);
  p.mgrKind = mgrKind;
  p.kind = mgrKind;
  p.code = code;
  std::strncpy(p.name, name, sizeof p.name);
  p.x = x;
  p.y = y;
  return p;
}

class RuntimeFeatures : public ::testing::Test {
 protected:
  void SetUp() override {
    kernelSetEngine(1);
    Cv_Features::setInform(captureInform, &informed);
    ring.bind(&header, slots.data(), (int)slots.size(), 16, true);
    features.attach(&set, &ring);
    features.activate(nullptr, nullptr);
  }
  void TearDown() override {
    Cv_Features::setInform(nullptr, nullptr);
    set.clear();
    kernelSetEngine(0);
  }
  std::vector<std::string> drained() {
    std::vector<std::string> names;
    while (const EvtRecord* e = ring.pop()) names.push_back(e->name);
    return names;
  }

  Informed informed;
  EvtRingHeader header{};
  std::vector<char> slots = std::vector<char>(16 * sizeof(EvtRecord));
  RtEvents ring;
  ScnFeatures set;
  Cv_Features features;
};

TEST_F(RuntimeFeatures, BuildMakesTheKindsOnceAndCreationNamesAndFindsItems) {
  const int kinds = set.managers.nbElem();
  ASSERT_GE(kinds, 5);
  features.build();
  EXPECT_EQ(set.managers.nbElem(), kinds);
  EXPECT_NE(set.findMgr("Special_Zones"), nullptr);
  EXPECT_NE(set.findMgr("Search_Patterns"), nullptr);
  EXPECT_NE(set.findMgr("Points"), nullptr);
  EXPECT_NE(set.findMgr("Paths"), nullptr);
  EXPECT_NE(set.findMgr("Trajectories"), nullptr);

  Feature* p = features.createItem(FT_LocPoint, "Check point");
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "Check_point");
  EXPECT_EQ(features.lastItem, p);
  EXPECT_EQ(features.findItem(FT_LocPoint, "Check_point"), p);
  EXPECT_EQ(features.findByName("Check_point"), p);
  EXPECT_EQ(features.findById(FT_LocPoint, p->id), p);
  // No manager holds kind 2 (trajectory points): every manager is asked.
  Feature* t = features.createItem(FT_Trajectory, "T");
  TrajRep* traj = static_cast<TrajRep*>(t);
  traj->addPoint(WCoord(0, 0, 0));
  traj->addPoint(WCoord(5, 0, 0));
  EXPECT_EQ(features.findById(FT_TrajPoint, 1), traj->point(1));
  ASSERT_NE(features.items(FT_Path), nullptr);

  // A kind without manager: null, and the message once per run.
  EXPECT_EQ(features.createItem(FT_AreaGate, "Z"), nullptr);
  EXPECT_EQ(features.createItem(FT_AreaGate, "Z"), nullptr);
  EXPECT_EQ(informed.count, 1);
  EXPECT_EQ(informed.title, "Feature Error");
  EXPECT_EQ(informed.text, "Feature Manager Unknown.\nUncheck DbOptions::CodeGen::FeatureOptimize");
  features.startAll();
  EXPECT_EQ(features.createItem(FT_AreaGate, "Z"), nullptr);
  EXPECT_EQ(informed.count, 2);
  features.stopAll();
}

TEST_F(RuntimeFeatures, GuiCommandsUpdateRemoveDeleteAndSelect) {
  features.startAll();
  // "_UpdateFea" of a feature not yet there creates it and applies the payload.
  FeaturePayload up = command(FT_LocPoint, "P9", FU_Change, 12, 34);
  std::strcpy(up.text, "8.00\t0.00\t0\t1.5\t2\t3\t40.0");
  EXPECT_EQ(features.dispatch("_UpdateFea", up), 1);
  LocPoint* p = static_cast<LocPoint*>(features.findItem(FT_LocPoint, "P9"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->v.pos.x, 12.0);
  EXPECT_EQ(p->size, 8.0f);
  EXPECT_EQ(p->v.first, 3);
  // A second one updates the same point.
  up.x = 50;
  features.dispatch("_UpdateFea", up);
  EXPECT_EQ(set.findMgr("Points")->count(), 1);
  EXPECT_EQ(p->v.pos.x, 50.0);

  // A path point removed from the GUI: taken out of the path.
  PathMgr* paths = static_cast<PathMgr*>(set.findMgr("Paths"));
  paths->setPathPoint("R", 0, WCoord(0, 0, 0), 0, 0, 0, 1);
  paths->setPathPoint("R", 1, WCoord(1, 0, 0), 0, 0, 0, 1);
  drained();
  PathRep* r = static_cast<PathRep*>(paths->findByName("R"));
  FeaturePayload rm = command(FT_Path, "R", FU_RemovePoint);
  rm.itemId = 2;
  EXPECT_EQ(features.dispatch("_RemoveFea", rm), 1);
  EXPECT_EQ(r->count(), 1);

  // "_SelectFea" makes the item current; "_DeleteFea" removes it by name.
  EXPECT_EQ(features.dispatch("_SelectFea", command(FT_Path, "R", 0)), 1);
  EXPECT_EQ(features.current, r);
  EXPECT_EQ(features.dispatch("_DeleteFea", command(FT_Path, "R", FU_Delete)), 1);
  EXPECT_EQ(paths->findByName("R"), nullptr);
  EXPECT_EQ(features.current, nullptr);
  EXPECT_EQ(drained(), std::vector<std::string>{"_DeleteFea"});

  // Unknown features and kinds are left alone; other events are not the set's.
  EXPECT_EQ(features.dispatch("_RemoveFea", command(FT_Path, "Nobody", FU_RemovePoint)), 1);
  EXPECT_EQ(features.dispatch("_DeleteFea", command(FT_SZone, "Z", FU_Delete)), 1);
  EXPECT_EQ(features.dispatch("_SelectFea", command(FT_Path, "Nobody", 0)), 1);
  EXPECT_EQ(features.dispatch("_NewEnt", command(FT_Path, "R", 0)), 0);
  // A name of 80 characters without terminator is cut to 79.
  FeaturePayload longName = command(FT_LocPoint, "", FU_Change);
  std::memset(longName.name, 'N', sizeof longName.name);
  features.dispatch("_UpdateFea", longName);
  EXPECT_NE(features.findItem(FT_LocPoint, std::string(79, 'N').c_str()), nullptr);

  // Stopping the run removes what the run added (the points made by the commands included).
  features.stopAll();
  EXPECT_EQ(set.findMgr("Points")->count(), 0);
}

TEST_F(RuntimeFeatures, TheEventRecordFormIsDispatchedLikeItsPayload) {
  EvtRecord e{};
  std::strcpy(e.name, "_UpdateFea");
  const FeaturePayload p = command(FT_Trajectory, "T1", FU_Change, 3, 4);
  std::memcpy(&e.evt_dt, &p, sizeof p);
  EXPECT_EQ(features.dispatch(e), 1);
  TrajRep* t = static_cast<TrajRep*>(features.findItem(FT_Trajectory, "T1"));
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->count(), 1);
  EXPECT_EQ(t->point(0)->v.pos.y, 4.0);
}

TEST_F(RuntimeFeatures, ARecordWithoutAnyTerminatorIsReadWithinItsFields) {
  // A peer may leave no zero byte anywhere in the record: the names are read within their
  // fields (the sanitizer build catches a read past the record).
  std::unique_ptr<EvtRecord> e(new EvtRecord);
  std::memset(e.get(), 'x', sizeof *e);
  EXPECT_EQ(features.dispatch(*e), 0);
  std::memcpy(e->name, "_UpdateFea", 10);
  e->name[10] = 0;
  const FeaturePayload p = command(FT_LocPoint, "", FU_Change);
  std::memcpy(&e->evt_dt, &p, sizeof p);
  std::memset(reinterpret_cast<FeaturePayload*>(&e->evt_dt)->name, 'P', sizeof p.name);
  EXPECT_EQ(features.dispatch(*e), 1);
  EXPECT_NE(features.findItem(FT_LocPoint, std::string(79, 'P').c_str()), nullptr);
}

}  // namespace

namespace {

TEST_F(RuntimeFeatures, ZoneEventsGoToTheZoneManager) {
  ZoneMgr* zones = dynamic_cast<ZoneMgr*>(set.findMgr("Special_Zones"));
  ASSERT_NE(zones, nullptr);
  FeaturePayload p{};
  p.itemId = 0;
  p.kind = FT_SZone;
  p.shape = SR_Circle;
  p.mgrKind = FT_SZone;
  p.code = FU_Create;
  std::strcpy(p.name, "Zone");
  std::strcpy(p.text, "100.0\t0.0\t25.0\tDisc");
  p.x = 3;
  EXPECT_EQ(features.dispatch("_UpdateFea", p), 1);
  ZoneRep* z = zones->findZone("Zone");
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->shapeCount(), 1);
  EXPECT_EQ(z->shape(0)->radius, 25);
  EXPECT_EQ(z->shape(0)->volume, 1);
  p.itemId = 5;
  p.code = ZU_RemoveShape;
  EXPECT_EQ(features.dispatch("_RemoveFea", p), 1);
  EXPECT_EQ(z->shapeCount(), 1);
  p.itemId = 0;
  EXPECT_EQ(features.dispatch("_RemoveFea", p), 1);
  EXPECT_EQ(z->shapeCount(), 0);
  EXPECT_EQ(features.dispatch("_DeleteFea", p), 1);
  EXPECT_EQ(zones->findZone("Zone"), nullptr);
}

}  // namespace

namespace {

std::string fileBytes(FILE* f) {
  std::string bytes(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  if (!bytes.empty() && std::fread(&bytes[0], 1, bytes.size(), f) != bytes.size()) bytes.clear();
  return bytes;
}

void putWord(std::string& bytes, size_t at, int32_t v) {
  for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
}

}  // namespace

// A snapshot of the feature set brings every manager's items back as they were; a record cut
// short or altered is refused whole and leaves the items as they are.
TEST_F(RuntimeFeatures, SnapshotsBringTheItemsBackAndBadRecordsChangeNothing) {
  features.startAll();
  LocPoint* beacon = static_cast<LocPoint*>(features.createItem(FT_LocPoint, "Beacon"));
  ASSERT_NE(beacon, nullptr);
  beacon->v.pos.x = 100;
  FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  SnapshotStream w(out);
  ASSERT_EQ(features.snapshot(&w), 1);
  const std::string taken = fileBytes(out);
  std::fclose(out);
  ASSERT_GT(taken.size(), 8u);

  // The run goes on: the point moves, another one is made.
  beacon->v.pos.x = 900;
  ASSERT_NE(features.createItem(FT_LocPoint, "Late"), nullptr);
  features.current = beacon;
  const int32_t flagsBefore = features.manager(FT_LocPoint)->flags;

  // The first object's record: its manager's name (a counted string at byte 4), then the
  // block's count.
  const size_t nameLength = std::strlen(set.managers.get(0)->name);
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    bool whole;
  };
  const Case cases[] = {
      {"cut short in the middle", [](std::string& b) { b.resize(b.size() / 2); }, false},
      {"cut short by one byte", [](std::string& b) { b.resize(b.size() - 1); }, false},
      {"one manager more", [](std::string& b) { putWord(b, 0, 1 + static_cast<int32_t>(b[0])); }, false},
      {"another manager's record", [](std::string& b) { b[8] = '#'; }, false},
      {"a block count beyond the file",
       [nameLength](std::string& b) { putWord(b, 8 + nameLength, 0x7fff0000); }, false},
      {"the record as taken", [](std::string&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = taken;
    c.spoil(bytes);
    FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), in);
    std::rewind(in);
    SnapshotStream r(in);
    EXPECT_EQ(features.restore(&r), c.whole ? 1 : 0);
    std::fclose(in);
    LocPoint* b = static_cast<LocPoint*>(features.findItem(FT_LocPoint, "Beacon"));
    ASSERT_NE(b, nullptr);
    if (c.whole) {
      EXPECT_EQ(b->v.pos.x, 100.0);
      EXPECT_EQ(features.findItem(FT_LocPoint, "Late"), nullptr);
      EXPECT_EQ(features.manager(FT_LocPoint)->count(), 1);
      EXPECT_EQ(features.current, b) << "the current feature follows its name";
      EXPECT_EQ(b->runMark(), 1) << "an item made during the run still goes when it stops";
    } else {
      EXPECT_EQ(b, beacon);
      EXPECT_EQ(b->v.pos.x, 900.0);
      EXPECT_NE(features.findItem(FT_LocPoint, "Late"), nullptr);
      EXPECT_EQ(features.manager(FT_LocPoint)->count(), 2);
      EXPECT_EQ(features.manager(FT_LocPoint)->flags, flagsBefore);
      EXPECT_EQ(features.current, beacon);
    }
  }
  features.stopAll();
  EXPECT_EQ(features.manager(FT_LocPoint)->count(), 0);
}

// askAll: the managers in order, the first item with that id.
TEST_F(RuntimeFeatures, AskAllFindsTheFirstItemWithTheId) {
  Feature* t = features.createItem(FT_Trajectory, "T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(features.askAll(t->id), t);
  EXPECT_EQ(features.askAll(999), nullptr);
}
