// The flight-plan list and the navigation container: naming, run-time plans, counts and GUI
// lists, icon arrangement, follower events, unlinking, the database record and whole saves.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"
#include "platform/fs.h"
#include "database/tests/support/database_folder_test.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"

namespace {

// Adds a point at y 1000 and altitude 300, so points of one plan differ only in name, kind, region
// and x. It leaves navRef alone: a test that needs a point bound to a navaid sets it on the
// returned pointer.
FlightPoint* point(FlightPlan* plan, const char* name, int kind, double x,
                   const char* region = "LF") {
  auto* p = new FlightPoint(plan);
  p->setName(name, 0);
  navCopyText(p->icao, sizeof p->icao, region);
  p->refKind = kind;
  p->pos = WCoord(x, 1000, 300);
  plan->addPoint(p);
  return p;
}

// Copies the names in list order, so comparing the result with a vector checks the sorting as well
// as the members.
std::vector<std::string> names(GfxObjList* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); i++) out.push_back(list->get(i)->name);
  return out;
}

// Navigation must be installed before a test adds plans. The members outlive TearDown, so nav is
// destroyed only after uninstallNavigation() has run.
class FPlanListTest : public ::testing::Test {
 protected:
  void SetUp() override { installNavigation(); }
  void TearDown() override {
    // A test may have pointed this global at block, which dies with the fixture; left set, it
    // would dangle into the next test.
    rtc_shm = nullptr;
    uninstallNavigation();
  }
  Navigation nav;
  RtcSharedMem block{};
};

}  // namespace

TEST_F(FPlanListTest, AddedPlansAreNamedAnewSortedAndLinkedToTheContainer) {
  FPlanList& list = nav.fplans;
  FlightPlan* b = list.create(0, 0, "B");
  FlightPlan* a = list.create(0, 0, "A");
  // "A" is taken, so list.add gives the plan a new name instead of refusing it: Fpl2 here, and
  // Fpl3 for the next clash.
  FlightPlan* a2 = list.add(new FlightPlan(nullptr, "A"));
  FlightPlan* a3 = list.add(new FlightPlan(nullptr, "A"));
  EXPECT_STREQ(a2->name, "Fpl2");
  EXPECT_STREQ(a3->name, "Fpl3");
  EXPECT_EQ(names(&list.plans), (std::vector<std::string>{"A", "B", "Fpl2", "Fpl3"}));
  EXPECT_EQ(a2->getNav(), &nav);
  EXPECT_EQ(Navigation::of(a2->navigation), &nav);
  // The name test of the plan kind asks the container's list.
  EXPECT_EQ(b->isNameFree("A"), 0);
  EXPECT_EQ(b->isNameFree("C"), 1);
  // Adding a member again keeps one entry.
  EXPECT_EQ(list.add(a), a);
  // The four are A, B, Fpl2 and Fpl3; a second entry for A would make it five.
  EXPECT_EQ(list.count(), 4);

  // Unique names for imports: the own name when free, else built from it.
  FlightPlan loose(nullptr, "A");
  loose.id = 41;
  EXPECT_STREQ(list.uniqueName(&loose), "A2");
  FlightPlan free(nullptr, "Z");
  EXPECT_STREQ(list.uniqueName(&free), "Z");
  EXPECT_STREQ(list.uniqueName(a), "A");  // its own name in the list

  // The container empties a taken name before adding.
  auto* other = new FlightPlan(nullptr, "B");
  // Unlike list.add, which made up "Fpl2" for a clash, the container's add leaves the plan with an
  // empty name, so looking up "B" still finds the first one.
  nav.add(other);
  EXPECT_STREQ(other->name, "");
  EXPECT_EQ(nav.findByName(TT_FlightPlan, "B"), b);
  // The empty name sorts before "A", which puts this plan at index 0.
  EXPECT_EQ(nav.getItem(TT_FlightPlan, 0), other);
  EXPECT_EQ(nav.getItem(TT_Orbit, 0), nullptr);
  EXPECT_EQ(nav.remove(other), 1);
  EXPECT_EQ(nav.count(TT_FlightPlan), 4);
}

TEST_F(FPlanListTest, PlansAddedDuringARunAreRemovedAfterIt) {
  // Created while rtc_shm is still null, so this plan is not marked as added during a run and its
  // runCount stays 0.
  FlightPlan* kept = nav.fplans.create(0, 0, "Kept");
  rtc_shm = &block;
  // With the state word at 4, create sets runCount to 1. That mark separates the plan that goes
  // after the run from the one that stays.
  block.sim_mode = 4;
  FlightPlan* added = nav.fplans.create(0, 0, "Added");
  EXPECT_EQ(added->runCount, 1);
  EXPECT_EQ(kept->runCount, 0);
  auto* follower = new PlanFollower;
  std::strcpy(follower->name, "Drone");
  kept->followers.push_back(follower);
  nav.beforeRun();
  block.sim_mode = 8;
  // Drops the marked plan and also empties the follower list of the plan that stays, since
  // followers belong to the run.
  nav.afterRun();
  EXPECT_EQ(nav.count(TT_FlightPlan), 1);
  EXPECT_EQ(nav.fplans.get(0), kept);
  EXPECT_TRUE(kept->followers.empty());
  // State 6 marks new plans just as state 4 does.
  block.sim_mode = 6;
  EXPECT_EQ(nav.fplans.create(0, 0, "Paused")->runCount, 1);
}

TEST_F(FPlanListTest, CountsAndTheGuiLists) {
  for (const char* n : {"C", "A", "B"}) nav.add(new FlightPlan(nullptr, n));
  EXPECT_EQ(nav.count(TT_FlightPlan), 3);
  EXPECT_EQ(nav.count(ALL), 3);
  EXPECT_EQ(nav.count(TT_Orbit), 0);
  EXPECT_EQ(nav.count(TT_Entity), 0);
  GfxObjList* plans = nav.getObjList2(TT_FlightPlan);
  EXPECT_EQ(names(plans), (std::vector<std::string>{"A", "B", "C"}));
  // getObjList2 refills and returns one shared list, so asking for orbits empties the list that
  // plans points to. Read a result before the next call.
  EXPECT_EQ(nav.getObjList2(TT_Orbit), plans);
  EXPECT_EQ(plans->count(), 0);
  GfxObjList* all = nav.getObjList2(ALL);
  EXPECT_EQ(all, nav.getObjList1());
  EXPECT_EQ(all->count(), 3);
  // getAll builds a separate list that the caller must delete, hence the unique_ptr. When nothing
  // matches it returns null, not an empty list.
  std::unique_ptr<GfxObjList> copy(nav.getAll(ALL));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->count(), 3);
  EXPECT_EQ(nav.getAll(TT_Orbit), nullptr);

  // Index 1 of the sorted list is "B", although "A" was added second.
  nav.fplans.get(1)->select(1);
  EXPECT_EQ(nav.countSelected(TT_FlightPlan), 1);
  EXPECT_EQ(nav.firstSelected(TT_FlightPlan), nav.fplans.get(1));
  nav.currentKind = TT_FlightPlan;
  EXPECT_STREQ(nav.currentKindName(), "FPlan");
  // Only selected plans of currentKind move, and the result counts them. X starts at 100, so an
  // offset of 5 gives 105.
  EXPECT_EQ(nav.moveSelected(5, 7), 1);
  EXPECT_EQ(nav.fplans.get(1)->X, 105);
  nav.currentKind = 0;
  // "B" is still selected, but with kind 0 nothing matches and nothing moves.
  EXPECT_EQ(nav.moveSelected(5, 7), 0);
  EXPECT_STREQ(nav.currentKindName(), "???");
  EXPECT_EQ(nav.fplans.deselectFor(0, 0, 1118, 0), 0);
  EXPECT_EQ(nav.countSelected(ALL), 1);
  nav.deselectAll();
  EXPECT_EQ(nav.countSelected(ALL), 0);
  EXPECT_EQ(nav.fplans.selectByName("C"), 1);
  EXPECT_EQ(nav.fplans.selectByName("none"), 0);
}

TEST_F(FPlanListTest, IconArrangement) {
  // Names of 3, 9 and 12 characters (sorted: "abc", "abcdefghi", "abcdefghijkl").
  for (const char* n : {"abcdefghijkl", "abc", "abcdefghi"}) nav.add(new FlightPlan(nullptr, n));
  // With autoArrange off, arrangeIcons leaves the icons at their initial x of 100, one on top of
  // the other.
  nav.fplans.autoArrange = 0;
  nav.arrangeIcons();
  for (int i = 0; i < 3; i++) EXPECT_EQ(nav.fplans.get(i)->X, 100);
  nav.fplans.autoArrange = 1;
  nav.arrangeIcons();
  // abc: (50, 150), x 100; abcdefghi: x 100 + 27 = 127, w 24 -> (127, 150), x 201;
  // abcdefghijkl: x 201 + 36 = 237 > 200, w 36 -> new row (86, 230).
  struct Want {
    // The running x after an icon is its own x plus its w plus 50: 127 + 24 + 50 = 201. A new row
    // starts again from 50, so the last icon lands at 50 + 36 = 86, and its y is 80 further on,
    // 150 + 80 = 230.
    const char* name;
    int x, y;
  } want[] = {{"abc", 50, 150}, {"abcdefghi", 127, 150}, {"abcdefghijkl", 86, 230}};
  for (int i = 0; i < 3; i++) {
    FlightPlan* p = nav.fplans.get(i);
    EXPECT_STREQ(p->name, want[i].name);
    EXPECT_EQ(p->X, want[i].x) << want[i].name;
    EXPECT_EQ(p->Y, want[i].y) << want[i].name;
  }
}

TEST_F(FPlanListTest, FollowerEventsReachOnlyTheNamedPlan) {
  FlightPlan* p1 = nav.fplans.create(0, 0, "P1");
  EvtRecord e{};
  std::strcpy(e.name2, "Drone");
  e.code = EVT_PLAN_FOLLOWER;
  e.evt_dt.flight_plan.kind = FRK_Join;
  std::strcpy(e.evt_dt.flight_plan.text, "1 2 3");
  std::strcpy(e.evt_dt.flight_plan.name, "P9");
  // No plan is called "P9", so the event is not taken and P1 gains no follower.
  EXPECT_EQ(nav.fplans.onRuntimeMsg(&e), 0);
  EXPECT_TRUE(p1->followers.empty());
  // Fills the whole name field with no terminating zero. The list has to detect this before
  // comparing names, or it would read past the field; it prints a message and drops the event.
  std::memset(e.evt_dt.flight_plan.name, 'P', sizeof e.evt_dt.flight_plan.name);
  testing::internal::CaptureStdout();
  EXPECT_EQ(nav.fplans.onRuntimeMsg(&e), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("not terminated"), std::string::npos);
  EXPECT_TRUE(p1->followers.empty());
  std::strcpy(e.evt_dt.flight_plan.name, "P1");
  EXPECT_EQ(nav.fplans.onRuntimeMsg(&e), 1);
  ASSERT_EQ(p1->followers.size(), 1u);
  // The argument is a plan and not one of the followers, so the search finds nothing even though
  // P1 now has one.
  EXPECT_EQ(nav.fplans.findByFollower(p1), nullptr);
  EXPECT_EQ(nav.fplans.onRuntimeMsg(nullptr), 0);
}

TEST_F(FPlanListTest, UnlinkingTakesPlansOutAndDeletesOnlyPoints) {
  GeoRefNavaid* n = nav.createNavaid("N1", "LF");
  FlightPlan* only = nav.fplans.create(0, 0, "Only");
  FlightPoint* p = point(only, "N1", NRK_Navaid, 0);
  // The binding is this pointer; unlinking goes by it.
  p->navRef = n;
  FlightPlan* two = nav.fplans.create(0, 0, "Two");
  point(two, "N1", NRK_Navaid, 0)->navRef = n;
  // This point has no navRef, so it must survive when the navaid is unlinked.
  point(two, "W1", NRK_Waypoint, 10);
  FlightPlan* gone = nav.fplans.create(0, 0, "Gone");
  nav.fplans.unlinkObject(gone);  // taken out, not deleted
  EXPECT_EQ(nav.fplans.findByName("Gone"), nullptr);
  // Unlinking a plan from the list hands it back to the caller, so the test has to delete it.
  delete gone;
  // A deleted record: the points bound to it go.
  EXPECT_EQ(only->unlinkObject(n), 1);
  EXPECT_EQ(two->unlinkObject(n), 1);
  EXPECT_EQ(two->count(), 1);
  // "Only" has lost its single point but remains in the list: unlinking a navaid removes points,
  // never the plan.
  EXPECT_EQ(nav.count(TT_FlightPlan), 2);
}

// The plans in the database record, between the reference data and the orbits.
TEST(FPlanListRecord, PlansInTheDatabaseRecord) {
  installNavigation();
  std::unique_ptr<DbPart> part(makeDbPart(DBP_Navigation, nullptr));
  Navigation* nav = partContainer(part.get());
  ASSERT_NE(nav, nullptr);
  FlightPlan* plan = nav->fplans.create(10, 20, "Route1");
  point(plan, "LFPG", NRK_Airport, 0);
  point(plan, "N1", NRK_Navaid, 5000);
  // The ids are set by hand so that the record holds known, different values for the two plans.
  plan->id = 501;
  nav->fplans.create(30, 40, "Route0")->id = 502;
  std::string text = recordText(part.get());
  ASSERT_NE(text.find("Route1"), std::string::npos);
  for (int dv : {610}) {
    SCOPED_TRACE(dv);
    std::string record = text;
    std::unique_ptr<DbPart> again(makeDbPart(DBP_Navigation, nullptr));
    std::string rest;
    // The extra "next" line is a marker. It must be exactly what is left over, which shows that
    // the reader took neither too few nor too many lines.
    ASSERT_EQ(readRecordText(again.get(), record + "next\n", dv, nullptr, &rest), 1);
    EXPECT_EQ(rest.substr(rest.find_first_not_of(" \t\r\n")), "next\n");
    Navigation* back = partContainer(again.get());
    ASSERT_EQ(back->count(TT_FlightPlan), 2);
    EXPECT_STREQ(back->fplans.get(0)->name, "Route0");
    FlightPlan* r1 = back->fplans.get(1);
    ASSERT_EQ(r1->count(), 2);
    EXPECT_STREQ(r1->at(1)->name, "N1");
    EXPECT_EQ(r1->X, 10);
    // Writing the loaded part again must give the same text, which also covers fields not checked
    // one by one above.
    EXPECT_EQ(recordText(again.get()), text);
    EXPECT_EQ(again->countObjects(), 2);
    EXPECT_EQ(again->findObject(TT_FlightPlan, r1->id), r1);
  }
  // A count beyond the end of the file loads nothing.
  std::unique_ptr<DbPart> bad(makeDbPart(DBP_Navigation, nullptr));
  std::string overlong = text;
  // The search matches a line holding only "2"; adding 1 skips the newline before it, so that just
  // the digit is replaced.
  size_t at = overlong.find("\n2\n") + 1;  // the plan count
  overlong.replace(at, 1, "99999");
  testing::internal::CaptureStdout();
  EXPECT_EQ(readRecordText(bad.get(), overlong, 610), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("flight plans"), std::string::npos);
  // The load fails as a whole: reference data and plans alike stay out of the container.
  EXPECT_EQ(partContainer(bad.get())->count(ALL), 0);
  part.reset();
  uninstallNavigation();
}

namespace {

// The folder fixture is set up first and torn down last, so navigation is installed only while the
// test folder exists.
class SavedPlans : public DatabaseFolderTest {
 protected:
  void SetUp() override {
    DatabaseFolderTest::SetUp();
    installNavigation();
  }
  void TearDown() override {
    uninstallNavigation();
    DatabaseFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(SavedPlans, SaveLoadAndSaveAgainGiveTheSameFiles) {
  for (int oneFile : {0, 1}) {
    SCOPED_TRACE(oneFile);
    // Runs the same check for both ways of storing a database; the two names keep their files
    // apart.
    prefs->saveWithoutFolder = oneFile;
    std::string a = oneFile ? "one_file" : "with_folder";
    {
      // The inner block destroys this database before the next one loads, so everything checked
      // below comes from the files.
      Database db;
      Navigation* nav = databaseContainer(&db);
      ASSERT_NE(nav, nullptr);
      ASSERT_TRUE(nav->setFile(fixture("full_v130.rnav").c_str()));
      nav->loadFile(nav->path.c_str());
      nav->createNavaid("USR", "LF");
      FlightPlan* plan = nav->fplans.create(10, 20, "Route1");
      point(plan, "LFPG", NRK_Airport, 0);
      point(plan, "USR", NRK_Navaid, 5000);
      nav->fplans.create(30, 40, "Route0");
      // Saved, relinked as a load relinks and saved again once the folder numbers the ids (the
      // networks' standard types are in the file with their ids).
      ASSERT_EQ(db.save(parent.c_str(), a.c_str()), 1);
      db.relinkAll();
      ASSERT_EQ(db.save(parent.c_str(), a.c_str()), 1);
    }
    std::string first = readWholeFile(dbFile(a, ".db"));
    ASSERT_NE(first.find("Route1"), std::string::npos);
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), a.c_str()), 1);
    Navigation* nav = databaseContainer(&db);
    ASSERT_EQ(nav->count(TT_FlightPlan), 2);
    EXPECT_EQ(nav->fplans.get(1)->count(), 2);
    // The test never set navRef, so the match shows that the load bound the point to the navaid of
    // this database.
    EXPECT_EQ(nav->fplans.get(1)->at(1)->navRef, nav->findNavaid("USR", "LF"));
    EXPECT_EQ(nav->countOrigin(1), 1);
    // The navaid created above and two more from the fixture file.
    EXPECT_EQ(nav->countNavaids(), 3);
    ASSERT_EQ(db.save(parent.c_str(), a.c_str()), 1);
    // The same file but the save's random number on the second line.
    std::string second = readWholeFile(dbFile(a, ".db"));
    // Cuts at the second newline, so the first two lines are left out of the comparison: "a\nb\nc"
    // becomes "\nc".
    auto body = [](const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); };
    EXPECT_EQ(body(second), body(first));
  }
}

namespace {

struct DrawCall {
  OpenGlLib* context;
  void* subject;
  int code;
};
// Global because a plug-in entry is a plain function pointer and cannot carry the test's own
// state.
std::vector<DrawCall> g_drawCalls;
int recordingDraw(OpenGlLib* context, void* subject, int code) {
  g_drawCalls.push_back({context, subject, code});
  // Any value but 0 would do: pluginDraw returns 0 without an entry, so 5 proves that the entry's
  // result is passed on.
  return 5;
}

}  // namespace

// "FlightPlanDraw" through a stub entry; "RNavDraw" with code 16 when the part is cleared.
TEST(FPlanListPlugins, DrawAndClearNotification) {
  installNavigation();
  {
    // The block ends before uninstallNavigation(), so the database is destroyed while navigation
    // is still installed.
    TestInstall install;
    Database db;
    ScnRep scn{&db};
    guiState.currentScenario = &scn;
    Navigation* nav = databaseContainer(&db);
    ASSERT_NE(nav, nullptr);
    // The recording entry only stores this pointer, so any address can stand for a drawing
    // context.
    auto* context = reinterpret_cast<OpenGlLib*>(&g_drawCalls);
    g_drawCalls.clear();
    EXPECT_EQ(nav->fplans.pluginDraw(context), 0);  // no entry bound
    db.plugins.slot(PLG_FlightPlanDraw).entry = recordingDraw;
    db.plugins.slot(PLG_RNavDraw).entry = recordingDraw;
    EXPECT_EQ(nav->fplans.pluginDraw(context), 5);
    // Both slots are bound, yet one call was recorded: drawing the plans does not call the
    // RNavDraw entry.
    ASSERT_EQ(g_drawCalls.size(), 1u);
    EXPECT_EQ(g_drawCalls[0].subject, &scn);
    EXPECT_EQ(g_drawCalls[0].code, 0);
    // Not linked yet: clearing tells nothing; linked and shown: code 16 before the data go.
    nav->hidden = 0;
    nav->state = 1;
    db.navigation->clear();
    // Being shown is not enough; until link() has run, clearing makes no call.
    EXPECT_EQ(g_drawCalls.size(), 1u);
    nav->fplans.create(0, 0, "P");
    nav->link();
    db.navigation->clear();
    ASSERT_EQ(g_drawCalls.size(), 2u);
    EXPECT_EQ(g_drawCalls[1].code, 16);
    EXPECT_EQ(nav->count(ALL), 0);  // the plans deleted with the clearing
    // A whole-database clear tells it too: the plug-in table is reset after its members.
    nav->fplans.create(0, 0, "Q");
    nav->link();
    db.clear();
    ASSERT_EQ(g_drawCalls.size(), 3u);
    EXPECT_EQ(g_drawCalls[2].code, 16);
    // The clear has emptied the slot, yet the call with code 16 was recorded, so the members were
    // cleared while the entry was still bound.
    EXPECT_EQ(db.plugins.slot(PLG_RNavDraw).entry, nullptr);
    db.plugins.slot(PLG_FlightPlanDraw).entry = nullptr;
    db.plugins.slot(PLG_RNavDraw).entry = nullptr;
    // guiState is global and still points at scn, which ends with this block.
    guiState = GuiState();
  }
  uninstallNavigation();
}
