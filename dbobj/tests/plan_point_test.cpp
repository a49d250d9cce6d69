/*
 * Tests plan points and the plan that holds them: file forms, list order, hooks to map features,
 * parameters shared with runtime copies, and sending to a running engine. The fixture installs
 * fake services, so the code under test reaches the entity, the map and the routine through them.
 * Points from makePoint are placed by screen position, and the expected map coordinates follow
 * from the fake's scale of 2 and offsets of 100 and 50. A point read from a file starts with ids
 * and gains its pointers to routine and feature in relink. The last test runs an engine in a child
 * process and compares what arrives there.
 */
#include "dbobj/plan_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "draw/opengl_lib.h"
#include "link/tests/support/link_test_support.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/interface_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// A map feature of the fake scenario: kind, id, map position and its screen box.
struct FakeFeature {
  int kind;
  int id;
  WCoord at;
  int x1, y1, x2, y2;
};

// The fakes travel as opaque pointers and are cast back in the services. Such a pointer must not
// reach code that looks inside a real Feature or entity.
Feature* asFeature(FakeFeature* f) { return reinterpret_cast<Feature*>(f); }
FakeFeature* fromFeature(Feature* f) { return reinterpret_cast<FakeFeature*>(f); }

// An entity as the plan code sees it: an opaque pointer the services answer for.
struct FakeEntity {
  std::string name;
  Base* scenario = nullptr;
  PlanList* plan = nullptr;
  WCoord at;
};

EntRep* asEntity(FakeEntity* e) { return reinterpret_cast<EntRep*>(e); }

// The scenario's map: map = (screen - offset) / scale, y growing upwards on the map; the
// elevation is a tenth of x.
class FakePlanServices : public PlanServices {
 public:
  // The fake is registered for as long as it exists and the destructor sets the services back to
  // null, so two of these must not overlap: the first to go would unregister the other.
  FakePlanServices() { setPlanServices(this); }
  ~FakePlanServices() override { setPlanServices(nullptr); }

  const char* entityName(EntRep* e) override { return fake(e)->name.c_str(); }
  Base* entityScenario(EntRep* e) override { return fake(e)->scenario; }
  PlanList* entityPlan(EntRep* e) override { return fake(e)->plan; }
  int entityPosition(EntRep* e, WCoord* out) override {
    *out = fake(e)->at;
    return 1;
  }
  // Screen (120, 30) gives x = (120 - 100) / 2 = 10 and y = (50 - 30) / 2 = 10. For a foreign
  // scenario the result is 0 and the outputs are left untouched.
  int screenToMap(Base* s, int sx, int sy, double* x, double* y) override {
    if (s != scenario) return 0;
    *x = (sx - offX) / scale;
    *y = (offY - sy) / scale;
    return 1;
  }
  int mapToScreen(Base* s, double x, double y, double z, double* sx, double* sy) override {
    (void)z;
    if (s != scenario) return 0;
    *sx = x * scale + offX;
    *sy = offY - y * scale;
    return 1;
  }
  float elevation(Base* s, double x, double y) override {
    (void)y;
    return s == scenario ? (float)(x / 10.0) : 0.0f;
  }
  // The kind is recorded before the search, so a test can see which kinds were tried and in what
  // order, misses included. The box bounds count as inside and the first match in the vector wins.
  Feature* pickFeature(Base* s, int kind, int sx, int sy) override {
    if (s != scenario) return nullptr;
    picks.push_back(kind);
    for (FakeFeature& f : features)
      if (f.kind == kind && f.x1 <= sx && sx <= f.x2 && f.y1 <= sy && sy <= f.y2)
        return asFeature(&f);
    return nullptr;
  }
  Feature* findFeature(Base* s, int kind, int id) override {
    if (s != scenario) return nullptr;
    for (FakeFeature& f : features)
      if (f.kind == kind && f.id == id) return asFeature(&f);
    return nullptr;
  }
  int featureKind(Feature* f) override { return fromFeature(f)->kind; }
  int featureId(Feature* f) override { return fromFeature(f)->id; }
  int featurePosition(Feature* f, WCoord* out) override {
    *out = fromFeature(f)->at;
    return 1;
  }
  BaseObj* findUserClass(int id) override {
    auto it = classes.find(id);
    return it == classes.end() ? nullptr : it->second;
  }
  void unbindPlan(PlanPoint* p) override { unbound.push_back(p); }
  // Returns a prepared map point whatever the screen position is, and keeps that position, so a
  // test can tell that this way was taken instead of screenToMap.
  int editor3DPick(PlanPoint* p, int sx, int sy, double* x, double* y, double* z) override {
    (void)p;
    pickX = sx;
    pickY = sy;
    *x = pick.x;
    *y = pick.y;
    *z = pick.z;
    return 1;
  }

  static FakeEntity* fake(EntRep* e) { return reinterpret_cast<FakeEntity*>(e); }

  Base* scenario = nullptr;
  double scale = 2.0, offX = 100.0, offY = 50.0;
  // Hooks hold addresses of elements in this vector. Add features before a point hooks to one,
  // since growing the vector can move them.
  std::vector<FakeFeature> features;
  std::vector<int> picks;
  std::map<int, BaseObj*> classes;
  std::vector<PlanPoint*> unbound;
  WCoord pick;
  int pickX = 0, pickY = 0;
};

class PlanPointTest : public ::testing::Test {
 protected:
  PlanPointTest() : scenario(17, "scn") {
    services.scenario = &scenario;
    entity.name = "Hunter";
    entity.scenario = &scenario;
    routine.id = 7;
    routine.hasRoutineData = true;
    // The DEF and MMX marks behind the variables matter to the tests: count has the range 0 to 50,
    // which the check test breaks with 51. The data has to be in place before addFromObject builds
    // the interface from the routine.
    routine.routineData = "   float speed;  //&& DEF[5]\n   int count;  //&& DEF[1] MMX[0,50]\n";
    routine.iface.addFromObject(&routine);
    services.classes[7] = &routine;
  }
  // A test may have passed the address of a local variable as the switch, so the pointer must not
  // survive into the next test.
  void TearDown() override { setPlanSendSwitch(nullptr); }

  // A point of the entity with the routine's parameters, at screen (sx, sy).
  PlanPoint* makePoint(const char* name, int sx = 100, int sy = 50) {
    PlanPoint* p = new PlanPoint(name);
    // The entity comes before setPos, because the screen position is converted with the entity's
    // scenario and the fake services refuse any other.
    p->setEntity(asEntity(&entity));
    p->setPos(sx, sy);
    p->routine = &routine;
    // With the routine set, the point has its parameter set after this call. The caller owns the
    // point until it hands it to a plan with add or insert.
    p->afterLoad();
    return p;
  }
  PlanList* readPlan(const char* fixture, int version) {
    // The caller deletes the plan in every case, as it is returned even when the fixture cannot be
    // opened.
    PlanList* plan = new PlanList(asEntity(&entity));
    FILE* f = fopen(testDataPath(fixture).c_str(), "r");
    EXPECT_NE(f, nullptr) << fixture;
    if (f == nullptr) return plan;
    EXPECT_EQ(plan->read(f, version), 1) << fixture;
    fclose(f);
    return plan;
  }

  // Members are destroyed in reverse order, so the routine, entity and scenario go while both fake
  // services still exist. Keep these two first.
  FakeIfaceServices ifaceServices;
  FakePlanServices services;
  TestObj scenario;
  FakeEntity entity;
  IfaceObj routine{92, "Survey"};
};

TEST_F(PlanPointTest, Version139HasNeitherFlagsNorHook) {
  PlanList* plan = readPlan("plan_v139.txt", 139);
  ASSERT_EQ(plan->points.count(), 2);
  PlanPoint* a = plan->points.get(0);
  EXPECT_STREQ(a->name, "Alpha");
  EXPECT_DOUBLE_EQ(a->position.x, 100.0);
  EXPECT_DOUBLE_EQ(a->position.y, 200.0);
  EXPECT_DOUBLE_EQ(a->position.z, 5.0);
  EXPECT_EQ(a->routineId, 7);
  // This form carries neither flags nor hook, so the read has to supply the values: both flags 1,
  // and id -1 with type 0 for no hook.
  EXPECT_EQ(a->flagA, 1);
  EXPECT_EQ(a->flagB, 1);
  EXPECT_EQ(a->hookId, -1);
  EXPECT_EQ(a->hookType, 0);
  EXPECT_EQ(a->followTerrain, 1);
  // The read knows the routine by its number alone, and no parameter set is made for it at this
  // stage.
  EXPECT_EQ(a->params, nullptr);
  EXPECT_EQ(plan->points.get(1)->locked, 1);
  EXPECT_EQ(plan->points.get(1)->routineId, -1);
  EXPECT_EQ(plan->enabled, 0);
  EXPECT_EQ(plan->listWordA, 1);
  EXPECT_EQ(plan->listWordB, 0);
  delete plan;
}

TEST_F(PlanPointTest, Version250HasFlagAAndATwoNumberHook) {
  // The box is irrelevant here, as the feature is looked up by kind 2 and id 31. Its position (9,
  // 9) differs from the point's, so a relink that moved the point would show.
  services.features.push_back({2, 31, WCoord(9, 9, 0), 0, 0, 0, 0});
  PlanList* plan = readPlan("plan_v250.txt", 250);
  ASSERT_EQ(plan->points.count(), 1);
  PlanPoint* p = plan->points.get(0);
  EXPECT_EQ(p->routineId, 7);
  EXPECT_EQ(p->flagA, 0);
  // flagB is not part of the 250 form and falls back to 1, while flagA is read as 0.
  EXPECT_EQ(p->flagB, 1);
  EXPECT_EQ(p->hookId, 31);
  EXPECT_EQ(p->hookType, 2);
  EXPECT_EQ(p->followTerrain, 1);
  EXPECT_EQ(plan->enabled, 1);
  EXPECT_EQ(plan->listWordA, 0);
  plan->setEntity(asEntity(&entity));
  // Turns the stored numbers into pointers: routine id 7 through findUserClass, and the hook's
  // type 2 and id 31 through findFeature.
  plan->relink();
  EXPECT_EQ(p->routine, &routine);
  EXPECT_NE(p->hook, nullptr);
  EXPECT_EQ(p->sent, 1);
  EXPECT_DOUBLE_EQ(p->position.x, 150.0);  // relink does not move the point
  delete plan;
}

TEST_F(PlanPointTest, Version457HasEveryField) {
  PlanList* plan = readPlan("plan_v457.txt", 457);
  ASSERT_EQ(plan->points.count(), 1);
  PlanPoint* p = plan->points.get(0);
  EXPECT_STREQ(p->name, "Delta");
  EXPECT_EQ(p->flagA, 0);
  EXPECT_EQ(p->flagB, 0);
  EXPECT_EQ(p->hookId, -1);
  EXPECT_EQ(p->followTerrain, 0);
  EXPECT_EQ(plan->enabled, 0);
  EXPECT_EQ(plan->listWordA, 1);
  EXPECT_EQ(plan->listWordB, 4);
  delete plan;
}

TEST_F(PlanPointTest, PlanRoundTripsWithItsParameters) {
  PlanList plan(asEntity(&entity));
  PlanPoint* p = makePoint("Wp1", 120, 30);
  ASSERT_NE(p->params, nullptr);
  p->params->get("Survey")->setValue("speed", "12");
  p->flagB = 0;
  p->hookId = -1;
  p->followTerrain = 0;
  plan.add(p);
  plan.listWordB = 3;
  std::string text = captureWrite([&](FILE* f) { plan.write(f); });
  EXPECT_NE(text.find("7\t1\t0\n1\n"), std::string::npos) << text;  // routine, flags, params
  // The point ends with hook id -1, hook type 0 and terrain following 0. The plan's own line comes
  // after its points and closes with listWordB, here 3.
  EXPECT_NE(text.find("-1\t0\t0\n1\t1\t3\n"), std::string::npos) << text;

  PlanList back(asEntity(&entity));
  FILE* in = streamOf(text);
  ASSERT_EQ(back.read(in, DB_FILE_VERSION), 1);
  fclose(in);
  ASSERT_EQ(back.points.count(), 1);
  PlanPoint* q = back.points.get(0);
  EXPECT_STREQ(q->name, "Wp1");
  EXPECT_DOUBLE_EQ(q->position.x, 10.0);
  EXPECT_DOUBLE_EQ(q->position.y, 10.0);
  EXPECT_EQ(q->routineId, 7);
  EXPECT_EQ(q->flagB, 0);
  EXPECT_EQ(q->followTerrain, 0);
  EXPECT_EQ(back.listWordB, 3);
  // The set exists before relink, so the parameter values come out of the file itself and do not
  // depend on finding the routine again.
  ASSERT_NE(q->params, nullptr);
  EXPECT_STREQ(q->params->get("Survey")->getValue("speed"), "12");
  back.relink();
  EXPECT_EQ(q->routine, &routine);
  EXPECT_STREQ(q->params->get("Survey")->getValue("speed"), "12");  // refreshed, value kept
  // The set must name the point that was read as its owner, not the one that was written.
  EXPECT_EQ(q->params->ownerObject, q);
}

// A routine renamed (as RoutineRep::rename does it: the object and its own interface) while
// points keep parameter values for it. A load reads, relinks, then runs afterLoad; the values
// must survive that twice, whether the point was written before or after the rename, with the
// set and its one class named after the routine.
TEST_F(PlanPointTest, ParameterValuesFollowARenamedRoutineThroughSaveAndLoad) {
  auto written = [](PlanList& plan) {
    return captureWrite([&](FILE* f) { plan.write(f); });
  };
  auto readBack = [&](const std::string& text) {
    PlanList* back = new PlanList(asEntity(&entity));
    FILE* in = streamOf(text);
    EXPECT_EQ(back->read(in, DB_FILE_VERSION), 1) << text;
    fclose(in);
    back->relink();
    for (int i = 0; i < back->points.count(); i++) back->points.get(i)->afterLoad();
    return back;
  };
  struct Case { const char* what; bool renamedBeforeTheFirstWrite; const char* newName; };
  const Case cases[] = {
      {"renamed in the open database, then saved", true, "Scout"},
      {"saved, then renamed before the load", false, "Scout"},
      {"renamed by case only", false, "SURVEY"},
  };
  for (const Case& c : cases) {
    // The routine still has the name the previous case gave it, so it is set back to Survey first.
    // The class is addressed by whatever name it has now, and the interface's name is a separate
    // buffer that has to follow.
    routine.changeName("Survey");
    routine.iface.renameInterface(routine.iface.classes[0]->name, "Survey");
    std::snprintf(routine.iface.name, sizeof routine.iface.name, "Survey");
    auto rename = [&] {
      routine.changeName(c.newName);
      routine.iface.renameInterface("Survey", c.newName);
      std::snprintf(routine.iface.name, sizeof routine.iface.name, "%s", c.newName);
    };
    PlanList plan(asEntity(&entity));
    PlanPoint* p = makePoint("Wp1");
    p->params->get("Survey")->setValue("speed", "12");
    plan.add(p);
    if (c.renamedBeforeTheFirstWrite) rename();
    const std::string first = written(plan);
    if (!c.renamedBeforeTheFirstWrite) rename();
    PlanList* once = readBack(first);
    // The second round writes what the first one loaded. A set that was repaired in memory but
    // saved under the old name would fail here and not before.
    PlanList* twice = readBack(written(*once));
    for (PlanList* back : {once, twice}) {
      ASSERT_EQ(back->points.count(), 1) << c.what;
      UsrInterface* set = back->points.get(0)->params;
      ASSERT_NE(set, nullptr) << c.what;
      EXPECT_STREQ(set->name, c.newName) << c.what;
      // Exactly one class may remain. A load that missed the old name, or took Survey and SURVEY
      // for two different classes, would leave a second one beside it.
      ASSERT_EQ(set->classes.count(), 1) << c.what << "\n" << first;
      EXPECT_STREQ(set->classes[0]->name, c.newName) << c.what;
      EXPECT_STREQ(set->classes[0]->getValue("speed"), "12") << c.what << "\n" << first;
    }
    delete once;
    delete twice;
  }
  routine.changeName("Survey");
}

TEST_F(PlanPointTest, CutShortPointLeavesThePlanWithWhatWasRead) {
  PlanList plan(asEntity(&entity));
  plan.add(makePoint("A"));
  plan.add(makePoint("B"));
  std::string text = captureWrite([&](FILE* f) { plan.write(f); });
  // Keeps the name line of B and the six characters after it, so A is complete and B breaks off
  // early in its data.
  text = text.substr(0, text.rfind("B\n") + 8);
  PlanList back;
  FILE* in = streamOf(text);
  // The read reports failure with 0, yet the points completed before the break stay in the plan.
  // The point that broke off is not added.
  EXPECT_EQ(back.read(in, DB_FILE_VERSION), 0);
  fclose(in);
  ASSERT_EQ(back.points.count(), 1);
  EXPECT_STREQ(back.points.get(0)->name, "A");
}

TEST_F(PlanPointTest, InsertMovesPastFollowingPointsWithoutFlagA) {
  PlanList plan(asEntity(&entity));
  const char* names[] = {"P0", "P1", "P2", "P3", "P4"};
  for (const char* n : names) plan.add(makePoint(n));
  plan.points.get(2)->flagA = 0;
  plan.points.get(3)->flagA = 0;
  struct Case {
    int wished;
    int landed;
  };
  // The rows run on the same growing plan, so their order matters. Wish 2 meets P2 and P3 with
  // flagA 0, steps over both and lands on 4, in front of P4. Wish 0 stays, as P0 has flagA 1. By
  // then there are seven points, so -1 appends at 7, and 40 lies beyond the end and appends at 8.
  const Case cases[] = {{2, 4}, {0, 0}, {-1, 7}, {40, 8}};
  for (const Case& c : cases) {
    PlanPoint* p = makePoint("New");
    p->routine = nullptr;  // keeps its own name
    p->id = c.wished;
    plan.insert(p);
    EXPECT_EQ(plan.points.get(c.landed), p) << c.wished;
    EXPECT_EQ(p->id, c.landed);
    EXPECT_EQ(p->selCount, 1);
    // Inserting selects the new point and deselects the others. Index 1 is looked at when the new
    // point itself is at 0.
    EXPECT_EQ(plan.points.get(c.landed == 0 ? 1 : 0)->selCount, 0);
  }
  // Ids are kept equal to the list index, so an insert in the middle has to renumber the points
  // behind it.
  for (int i = 0; i < plan.points.count(); i++) EXPECT_EQ(plan.points.get(i)->id, i);

  PlanPoint* named = makePoint("Mine");
  named->id = -1;
  plan.insert(named);  // a named point takes its routine's name
  EXPECT_STREQ(named->name, "Survey");
}

TEST_F(PlanPointTest, AddNamesOnlyNamelessPoints) {
  PlanList plan(asEntity(&entity));
  PlanPoint* p = makePoint("Plan");
  plan.add(p);
  PlanPoint* nameless = makePoint("x");
  nameless->changeName("");
  plan.add(nameless);
  // The empty name is replaced by one that does not collide with Plan, which the first point
  // keeps.
  EXPECT_STREQ(nameless->name, "Plan2");
  // A name already used in the plan is refused with 0 and the point keeps its own, as the next
  // call still finds Plan2.
  EXPECT_EQ(plan.renamePoint("Plan2", "Plan"), 0);
  EXPECT_EQ(plan.renamePoint("Plan2", "Third"), 1);
  EXPECT_EQ(plan.find("Third"), nameless);
  EXPECT_EQ(plan.find("Third", nullptr), nameless);
  EXPECT_EQ(plan.getList()->count(), 2);
}

TEST_F(PlanPointTest, RenameCarriesTheParameterInterface) {
  PlanPoint* p = makePoint("Wp");
  ASSERT_NE(p->params->get("Survey"), nullptr);
  // The class carries the routine's name at first. It gets the point's name here so that the
  // point's rename has a matching class to carry along.
  p->params->renameInterface("Survey", "Wp");
  EXPECT_EQ(p->rename("Wp two", 0), 1);
  // The blank becomes an underscore, and the class has to receive the same converted name or a
  // lookup by the point's name would miss it.
  EXPECT_STREQ(p->name, "Wp_two");
  EXPECT_NE(p->params->get("Wp_two"), nullptr);
  delete p;
}

TEST_F(PlanPointTest, SharedParametersLiveUntilTheLastHolderLetsGo) {
  PlanPoint* design = makePoint("Wp");
  UsrInterface* set = design->params;
  // A runtime copy shares the parameter set instead of copying it. While it lives the set has mark
  // 1 and names the copy as its owner.
  PlanPoint* runtime = design->duplicateRT();
  EXPECT_EQ(runtime->params, set);
  EXPECT_EQ(runtime->id, design->id);
  EXPECT_EQ(set->mark, 1);
  EXPECT_EQ(set->ownerObject, runtime);
  delete runtime;  // the design point still holds the set
  EXPECT_EQ(design->params, set);
  EXPECT_EQ(set->mark, 0);
  // The owner must be taken off the runtime copy when that goes, otherwise the set would keep the
  // address of a deleted point.
  EXPECT_NE(set->ownerObject, runtime);
  EXPECT_NE(set->get("Survey"), nullptr);
  PlanPoint* copy = static_cast<PlanPoint*>(design->duplicate());
  EXPECT_NE(copy->params, set);  // a design copy has its own
  EXPECT_EQ(copy->params->ownerObject, copy);
  delete copy;
  delete design;  // the last holder: the set goes (the sanitizer run checks)

  PlanList plan(asEntity(&entity));
  plan.add(makePoint("A"));
  PlanList* run = plan.duplicateRT();
  EXPECT_EQ(run->points.get(0)->params, plan.points.get(0)->params);
  EXPECT_EQ(run->points.get(0)->list, run);
  // Deleting the runtime plan deletes its points but must leave the sets they shared with the
  // design plan.
  delete run;
  EXPECT_NE(plan.points.get(0)->params, nullptr);
}

TEST_F(PlanPointTest, MoveByTurnsTheScreenDeltaIntoMapUnitsWhateverTheViewOffset) {
  PlanPoint* p = makePoint("Wp", 120, 30);
  EXPECT_DOUBLE_EQ(p->position.x, 10.0);
  EXPECT_DOUBLE_EQ(p->position.y, 10.0);
  services.offX = 700;  // the view was panned since: a delta must not see the offsets
  services.offY = -300;
  // The map delta is 10 / 2 = 5 and 4 / 2 = 2, giving (15, 12), and the height follows the
  // terrain: 15 / 10 = 1.5. Converting the delta like a position would bring the offsets in, (10 -
  // 700) / 2 = -345.
  p->moveBy(10, -4);
  EXPECT_DOUBLE_EQ(p->position.x, 15.0);
  EXPECT_DOUBLE_EQ(p->position.y, 12.0);  // up the screen is north
  EXPECT_FLOAT_EQ((float)p->position.z, 1.5f);
  p->followTerrain = 0;
  p->locked = 1;
  p->moveBy(10, 0);
  EXPECT_DOUBLE_EQ(p->position.x, 15.0);
  delete p;
}

TEST_F(PlanPointTest, SetPosUsesTheMapOrThe3DEditorPick) {
  PlanPoint* p = makePoint("Wp", 140, 10);
  EXPECT_DOUBLE_EQ(p->position.x, 20.0);
  EXPECT_DOUBLE_EQ(p->position.y, 20.0);
  EXPECT_FLOAT_EQ((float)p->position.z, 2.0f);
  EXPECT_EQ(p->position.ctype, 0);
  // ogl_drw is shared by the whole program, so its mode is saved here and put back right after
  // setPos.
  int mode = ogl_drw.viewMode;
  // This mode sends setPos to the 3D editor's pick. The result is the prepared (1, 2, 3) and not
  // the (-33.5, 3) that screenToMap would give for (33, 44).
  ogl_drw.viewMode = VIEW_NONE;
  services.pick = WCoord(1, 2, 3);
  // Preset so that the 0 expected below proves that setPos resets the coordinate type.
  p->position.ctype = WC_LLA;
  p->setPos(33, 44);
  ogl_drw.viewMode = mode;
  EXPECT_EQ(services.pickX, 33);
  EXPECT_EQ(services.pickY, 44);
  EXPECT_DOUBLE_EQ(p->position.x, 1.0);
  EXPECT_DOUBLE_EQ(p->position.z, 3.0);
  EXPECT_EQ(p->position.ctype, 0);
  delete p;
}

TEST_F(PlanPointTest, PickWithinFivePixelsAndStrictRectangle) {
  PlanPoint* p = makePoint("Wp", 120, 30);  // on screen at (120, 30)
  EXPECT_EQ(p->pick(125, 30, 0), nullptr);  // exactly 5 pixels: a miss
  // Offsets of 3 and 4 make a distance of exactly 5, a miss, so the distance is measured straight
  // and not along each axis. The next one, 4 and 2, is about 4.47 and hits.
  EXPECT_EQ(p->pick(123, 34, 0), nullptr);
  EXPECT_EQ(p->pick(124, 32, 0), p);
  EXPECT_EQ(p->selCount, 1);
  // The successful pick has selected the point. It is cleared so that the selection made by
  // isInside can be told apart.
  p->select(0);
  // The left edge of 120 equals the point's x, and a point on the edge does not count as inside.
  EXPECT_EQ(p->isInside(120, 0, 200, 100), 0);
  EXPECT_EQ(p->isInside(119, 29, 121, 31), 1);
  EXPECT_EQ(p->selCount, 1);
  delete p;
}

TEST_F(PlanPointTest, MoveToHooksToAFeatureAndRelinkReportsBadHooks) {
  services.features.push_back({9, 44, WCoord(70, 80, 0), 190, 40, 210, 60});
  PlanPoint* p = makePoint("Wp");
  p->moveTo(200, 50);
  // The kinds are tried in this order, and the feature of kind 9 is found last.
  EXPECT_EQ(services.picks, (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(p->hookType, 9);
  EXPECT_EQ(p->hookId, 44);
  // The point takes the feature's own position, 70, and not the 50 that screen x 200 converts to.
  EXPECT_DOUBLE_EQ(p->position.x, 70.0);
  // Screen (120, 30) lies outside the feature's box, so the hook is dropped and the position comes
  // from the screen again: (120 - 100) / 2 = 10.
  p->moveTo(120, 30);
  EXPECT_EQ(p->hook, nullptr);
  EXPECT_EQ(p->hookType, 0);
  EXPECT_EQ(p->hookId, -1);
  EXPECT_DOUBLE_EQ(p->position.x, 10.0);

  LogToString log;
  // Two different failures follow. An unsupported type is logged and resets type and id, while a
  // supported type whose id is not found gives the other message and a null hook.
  p->hookType = 5;
  p->hookId = 3;
  p->relink();
  EXPECT_EQ(p->hookType, 0);
  EXPECT_EQ(p->hookId, -1);
  p->hookType = 9;
  p->hookId = 45;  // no such feature any more
  p->relink();
  EXPECT_EQ(log.text(),
            "Entity Hunter: Plan-Point hook on not supported type (5)!\n"
            "Entity Hunter: Cannot hook Plan-Point!\n");
  EXPECT_EQ(p->hook, nullptr);
  // Just the id is set again. The type 9 has to have survived the failed lookup for this relink to
  // find the feature.
  p->hookId = 44;
  p->relink();
  EXPECT_NE(p->hook, nullptr);

  PlanList plan(asEntity(&entity));
  plan.add(p);
  // The plan lets go of a feature for the points hooked to it, pointer and id both.
  plan.unhook(p->hook);
  EXPECT_EQ(p->hook, nullptr);
  EXPECT_EQ(p->hookId, -1);
}

TEST_F(PlanPointTest, UnknownRoutineIsWrittenAsMinusOne) {
  PlanPoint* p = makePoint("Wp");
  // The fake services know no class 99, so relink ends with a null routine. The file then gets -1
  // instead of the stale number.
  p->routineId = 99;
  p->relink();
  EXPECT_EQ(p->routine, nullptr);
  std::string text = captureWrite([&](FILE* f) { p->write(f); });
  EXPECT_NE(text.find("-1\t1\t1\n"), std::string::npos) << text;
  delete p;
}

TEST_F(PlanPointTest, ListOperations) {
  PlanList plan(asEntity(&entity));
  entity.plan = &plan;
  entity.at = WCoord(0, 0, 0);
  PlanPoint* a = makePoint("A", 100, 50);   // map (0, 0)
  PlanPoint* b = makePoint("B", 106, 42);   // map (3, 4)
  PlanPoint* c = makePoint("C", 106, 50);   // map (3, 0)
  for (PlanPoint* p : {a, b, c}) {
    // With terrain following on, B and C would stand at height 0.3 and the lengths below would no
    // longer be whole numbers.
    p->followTerrain = 0;
    p->position.z = 0;
    plan.add(p);
  }
  // The first leg runs from the entity's position to A and is 0. A to B is 5, from sides 3 and 4,
  // and B to C is 4.
  EXPECT_FLOAT_EQ(plan.length(), 0.0f + 5.0f + 4.0f);
  EXPECT_EQ(plan.moveUp(a), 0);
  EXPECT_EQ(plan.moveDown(c), 0);
  int changes = plan.changes;
  // The order is now B, A, C, which the neighbour checks below rely on.
  EXPECT_EQ(plan.moveDown(a), 1);
  EXPECT_EQ(plan.points.get(1), a);
  EXPECT_EQ(plan.changes, changes + 1);
  EXPECT_EQ(a->previous(), b);
  EXPECT_EQ(a->next(), c);
  EXPECT_EQ(b->previous(), nullptr);
  EXPECT_EQ(c->next(), nullptr);
  plan.flagPoint(1);
  // An index beyond the end is ignored.
  plan.flagPoint(7);
  EXPECT_EQ(a->done, 1);
  plan.flagAll();
  EXPECT_EQ(b->done + c->done, 2);
  plan.clearDone();
  EXPECT_EQ(a->done, 0);

  PlanPoint* next = makePoint("D");
  next->routine = nullptr;
  next->setEntity(asEntity(&entity));
  // The point D is not in the plan. It reaches the entity's plan through the services and takes
  // the routine from the last point there, which is why entity.plan was set above.
  next->takeLastRoutine();
  EXPECT_EQ(next->routine, &routine);
  delete next;

  // Starts the count afresh, so the three entries below come from removeRoutine alone.
  services.unbound.clear();
  plan.removeRoutine(&routine);
  EXPECT_EQ(plan.points.count(), 0);
  EXPECT_EQ(services.unbound.size(), 3u);
  // The plan is a local of this test, so the entity must not keep its address.
  entity.plan = nullptr;
}

TEST_F(PlanPointTest, CheckReportsTheFirstBadParameter) {
  PlanList plan(asEntity(&entity));
  PlanPoint* p = makePoint("Wp");
  plan.add(p);
  EXPECT_EQ(plan.checkAll(), nullptr);
  p->params->get("Survey")->setValue("count", "51");
  const char* message = plan.checkAll();
  ASSERT_NE(message, nullptr);
  EXPECT_NE(std::string(message).find("Survey"), std::string::npos);
  EXPECT_STREQ(PlanPoint::defaultCode(), "// Implement here the Plan\n\n");
}

TEST_F(PlanPointTest, NothingIsSentWithoutALiveRun) {
  releaseLink();
  PlanList plan(asEntity(&entity));
  PlanPoint* p = makePoint("Wp");
  Variable* speed = p->params->get("Survey")->findVariable("speed");
  speed->setValue("9");
  speed->touch();
  LiveRun stopped(2);
  plan.add(p);
  EXPECT_EQ(p->sent, 1);
  EXPECT_EQ(speed->changed, 0);  // cleared although nothing was sent

  int off = 0;
  // The switch is passed by address and read later, so off has to live until sendPlan has run.
  setPlanSendSwitch(&off);
  speed->touch();
  p->sendPlan();
  EXPECT_EQ(speed->changed, 1);  // the option is off: nothing touched
}

// The GUI side adds points while an engine process runs; the engine reads what came through
// the real rings in shared memory.
TEST_F(PlanPointTest, LiveRunSendsInsertEventsAndParametersToTheEngine) {
  constexpr int kKeys = 200;
  releaseLink();
  // Both processes must use the same keys, so they are set before the child starts. They are
  // removed again at the end of the test.
  setLinkKeys(kKeys);
  ChildProcess engine;
  // The child attaches, signals and waits. The parent attaches after that signal, adds the points
  // and signals back, and then the child empties the rings. Its return code tells which step or
  // record failed, and join hands it to the parent.
  ASSERT_TRUE(engine.start([](ChildProcess& self) {
    if (!engineAttachBlocks() || !engineAttachRings(EngineLinkSetup())) return 1;
    engineCheckRtInterface(1);
    self.signal();
    if (!self.wait()) return 2;
    // Two "_PlanInsert" events with the 9 payload words and every other byte zero.
    for (int n = 0; n < 2; n++) {
      const EvtRecord* e = guiEvents.pop();
      if (e == nullptr) return 10 + n;
      if (std::strcmp(e->name, "_PlanInsert") != 0 || std::strcmp(e->name2, "Hunter") != 0)
        return 12;
      int32_t w[6];
      float xyz[3];
      std::memcpy(w, e->evt_dt.raw, sizeof w);
      std::memcpy(xyz, e->evt_dt.raw + 24, sizeof xyz);
      // The first word is the point's index in the plan. The last is the routine id, 7 for the
      // first point and -1 for the second, which has no routine.
      const int32_t expected[6] = {n, 1, n == 0 ? 1 : 0, 0, 1, n == 0 ? 7 : -1};
      if (std::memcmp(w, expected, sizeof w) != 0) return 20 + n;
      // Screen x 120 and 140 give map x 10 and 20, and both points have y 10. The height 1 of the
      // first is terrain, 10 / 10, and that of the second is set by hand.
      if (xyz[0] != 10.0f * (n + 1) || xyz[1] != 10.0f || xyz[2] != 1.0f) return 22 + n;
      // Nine payload words of 4 bytes fill the first 36 bytes.
      for (int i = 36; i < EVT_DATA_SIZE; i++)
        if (e->evt_dt.raw[i] != 0) return 24;
    }
    if (guiEvents.pop() != nullptr) return 25;
    // The first point's parameters, once: 14, 93, 82, 84 (changed variables only), 0.
    struct Expected {
      int code;
      const char* at4;
      const char* at84;
      const char* at164;
    };
    // speed is listed because it was touched before the point was added. The routine's other
    // variable, count, was not changed and must not appear.
    const Expected records[] = {{14, "", "", "Hunter"},
                                {93, "", "", "0"},
                                {82, "", "", ""},
                                {84, "speed", "Survey", "12"},
                                {0, "", "", ""}};
    for (const Expected& r : records) {
      const IfcMessage* m = guiInterface.pop();
      if (m == nullptr) return 30;
      if (m->code != r.code) return 31;
      const char* bytes = reinterpret_cast<const char*>(m);
      if (std::strcmp(bytes + 4, r.at4) != 0 || std::strcmp(bytes + 84, r.at84) != 0 ||
          std::strcmp(bytes + 164, r.at164) != 0)
        return 40 + r.code % 10;
    }
    if (guiInterface.pop() != nullptr) return 50;
    if (guiInterface.reports() != 1) return 51;
    releaseLink();
    return 0;
  }));
  // Waits until the child has attached its blocks and rings before this side attaches.
  ASSERT_TRUE(engine.wait());
  GuiLinkSetup setup;
  setup.interfaceLink = 1;
  ASSERT_EQ(attachLink(setup), 1);
  rtc_shm->sim_mode = 4;  // running

  PlanList plan(asEntity(&entity));
  PlanPoint* first = makePoint("Wp1", 120, 30);
  first->params->get("Survey")->setValue("speed", "12");
  first->params->get("Survey")->findVariable("speed")->touch();
  plan.add(first);
  PlanPoint* second = makePoint("Wp2", 140, 30);
  second->routine = nullptr;
  second->flagB = 0;
  second->followTerrain = 0;
  second->position.z = 1;
  second->sent = 1;  // its parameters went before: the event alone
  plan.add(second);
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  releaseLink();
  removeLinkKeys(kKeys);
}

}  // namespace
