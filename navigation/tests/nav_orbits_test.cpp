// Orbits in the navigation container: the name check of the object framework, adding,
// lookups and the object lists the GUI shows, through the database's orbit holder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/orbit_seam.h"
#include "dbobj/services.h"
#include "models/orbit_list.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"

namespace {

// Checks that orbits, kept by a holder inside the database's navigation container, take part in
// naming, lookup and list building beside the flight plans. Both installs must precede the
// Database, whose container is then fetched and used to reach the OrbitList. Orbits are created
// directly in that list or handed to Navigation::add(), and results are compared as names in list
// order, a null list counting as empty. The lists from getAll() and getAllSelected() belong to the
// caller and are held in unique_ptr here; those from getObjList1() and getObjList2() are not
// freed.
std::vector<std::string> names(GfxObjList* list) {
  std::vector<std::string> out;
  for (int i = 0; list && i < list->count(); i++) out.push_back(list->get(i)->name);
  return out;
}

class NavOrbitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The holder maker is registered before the Database is made; without one the container's
    // orbits pointer stays null.
    installOrbits();
    installNavigation();
    db = std::make_unique<Database>();
    nav = databaseContainer(db.get());
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->orbits, nullptr);
    orbits = holderOrbitList(nav->orbits);
    ASSERT_NE(orbits, nullptr);
  }
  void TearDown() override {
    // The database goes first, while the navigation part and the holder maker it was built with
    // are still installed.
    db.reset();
    uninstallNavigation();
    setOrbitHolderMaker(nullptr);
  }
  std::unique_ptr<Database> db;
  // Both pointers are borrowed from db and are dead once it is reset.
  Navigation* nav = nullptr;
  OrbitList* orbits = nullptr;
};

}  // namespace

TEST_F(NavOrbitsTest, NameCheckOfOrbitsAsksTheContainersOrbitList) {
  OrbitRep* a = orbits->create(0, 0, 0, "Alpha");
  OrbitRep* b = orbits->create(0, 0, 1, "Beta");
  EXPECT_EQ(a->navigation, &nav->anchor);
  EXPECT_EQ(b->navigation, &nav->anchor);
  // The name check reaches the other orbits by this route: from an orbit's anchor, through the
  // services, to the holder's list.
  EXPECT_EQ(navigationServices()->manager(&nav->anchor, TT_Orbit), nav->orbits->list());
  EXPECT_EQ(b->isNameFree("Alpha"), 0);
  EXPECT_EQ(b->isNameFree("Gamma"), 1);
  // A refused rename returns 0 and leaves the old name in place.
  EXPECT_EQ(b->rename("Alpha", 1), 0);
  EXPECT_STREQ(b->name, "Beta");
  EXPECT_EQ(b->rename("Gamma", 1), 1);
  // A plan of the same name does not block an orbit's name, nor the other way round.
  FlightPlan* plan = nav->fplans.create(0, 0, "Delta");
  EXPECT_EQ(a->isNameFree("Delta"), 1);
  EXPECT_EQ(plan->isNameFree("Alpha"), 1);
}

TEST_F(NavOrbitsTest, OrbitsReadWithTheDatabaseHoldTheContainerAsTheirLink) {
  OrbitRep* kept = orbits->create(0, 0, 0, "Kept");
  ASSERT_NE(kept, nullptr);
  std::string path = ::testing::TempDir() + "nav_orbits_record.txt";
  // Opened for update so that one stream serves both ways. C requires a repositioning call between
  // writing and reading, which is the rewind below.
  FILE* f = std::fopen(path.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(nav->orbits->write(f), 1);
  // Emptied first, so that an orbit found as "Kept" later can only have come from the file; the
  // pointer kept is not used after this.
  nav->orbits->clear();
  std::rewind(f);
  ASSERT_EQ(nav->orbits->read(f, 610), 1);
  std::fclose(f);
  std::remove(path.c_str());
  Base* read = nav->findByName(TT_Orbit, "Kept");
  ASSERT_NE(read, nullptr);
  // The link is a pointer of the running program, so reading has to set it anew. Without it the
  // name check of orbits could not find the container's list.
  EXPECT_EQ(read->navigation, &nav->anchor);
  OrbitRep* other = orbits->create(0, 0, 0, "Other");
  EXPECT_EQ(other->isNameFree("Kept"), 0);
}

// The orbits are built without a container and add() links them. A taken name does not refuse the
// object: the second "Sat" is stored under another name, and both can be found. Nothing is deleted
// here, as an added orbit passes to the container.
TEST_F(NavOrbitsTest, AddTakesOrbitsThroughTheHolderWithFreeNames) {
  auto* first = new OrbitRep(nullptr, 0, 0, "Sat");
  EXPECT_EQ(nav->add(first), first);
  auto* second = new OrbitRep(nullptr, 0, 0, "Sat");
  EXPECT_EQ(nav->add(second), second);
  EXPECT_STRNE(second->name, "Sat");
  EXPECT_EQ(second->navigation, &nav->anchor);
  EXPECT_EQ(nav->count(TT_Orbit), 2);
  EXPECT_EQ(nav->findByName(TT_Orbit, "Sat"), first);
  EXPECT_EQ(nav->findByName(TT_Orbit, second->name), second);
  EXPECT_EQ(nav->findByName(TT_Orbit, "None"), nullptr);
  // The lookup keeps to the kind asked for, so an orbit's name finds no plan.
  EXPECT_EQ(nav->findByName(TT_FlightPlan, "Sat"), nullptr);
  // Objects of other kinds are refused.
  NavigationAnchor stranger(nullptr);
  // The refusal matters for ownership too: stranger lives on the stack and must not end up in a
  // list that deletes its objects.
  EXPECT_EQ(nav->add(&stranger), nullptr);
  EXPECT_EQ(nav->add(nullptr), nullptr);
}

TEST_F(NavOrbitsTest, ItemsAndListsHoldPlansAndOrbits) {
  // Created out of order on purpose: index 0 gives "Ob", since items are kept by name and not by
  // creation. An index below zero or equal to the count gives null.
  orbits->create(0, 0, 0, "Oz");
  orbits->create(0, 0, 0, "Ob");
  nav->fplans.create(0, 0, "Pz");
  nav->fplans.create(0, 0, "Pa");
  struct Case {
    int index;
    const char* name;  // null: none
  } cases[] = {{0, "Ob"}, {1, "Oz"}, {2, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    Base* item = nav->getItem(TT_Orbit, c.index);
    if (c.name)
      EXPECT_STREQ(item ? item->name : "", c.name) << c.index;
    else
      EXPECT_EQ(item, nullptr) << c.index;
  }
  EXPECT_STREQ(nav->getItem(TT_FlightPlan, 0)->name, "Pa");

  // The combined list puts all plans before the orbits, each group sorted by name.
  EXPECT_EQ(names(nav->getObjList1()), (std::vector<std::string>{"Pa", "Pz", "Ob", "Oz"}));
  EXPECT_EQ(names(nav->getObjList2(TT_Orbit)), (std::vector<std::string>{"Ob", "Oz"}));
  EXPECT_EQ(names(nav->getObjList2(TT_FlightPlan)), (std::vector<std::string>{"Pa", "Pz"}));

  struct AllCase {
    int type;
    std::vector<std::string> expected;
  } all[] = {{TT_Orbit, {"Ob", "Oz"}},
             {TT_FlightPlan, {"Pa", "Pz"}},
             {ALL, {"Pa", "Pz", "Ob", "Oz"}}};
  for (const AllCase& c : all) {
    std::unique_ptr<GfxObjList> got(nav->getAll(c.type));
    ASSERT_NE(got, nullptr) << c.type;
    EXPECT_EQ(names(got.get()), c.expected) << c.type;
  }
  EXPECT_EQ(nav->getAll(TT_FlightPoint), nullptr);
}

// A kind with no objects gives a null list, not an empty one, so callers have to test the pointer.
// ALL is null only when both kinds are empty: a single orbit is enough for a list.
TEST_F(NavOrbitsTest, EmptyKindsGiveNoList) {
  EXPECT_EQ(nav->getAll(TT_Orbit), nullptr);
  EXPECT_EQ(nav->getAll(ALL), nullptr);
  orbits->create(0, 0, 0, "Only");
  EXPECT_EQ(nav->getAll(TT_FlightPlan), nullptr);
  std::unique_ptr<GfxObjList> all(nav->getAll(ALL));
  EXPECT_EQ(names(all.get()), std::vector<std::string>{"Only"});
}

// The selection of the container: plans, their selected points and orbits in one new list,
// the same list the database gathers through its navigation part; none selected: no list.
TEST_F(NavOrbitsTest, SelectedPlansPointsAndOrbitsComeInOneList) {
  orbits->create(0, 0, 0, "Oz");
  OrbitRep* ob = orbits->create(0, 0, 0, "Ob");
  FlightPlan* pz = nav->fplans.create(0, 0, "Pz");
  FlightPlan* pa = nav->fplans.create(0, 0, "Pa");
  auto* wp = new FlightPoint(pa);
  wp->setName("WP1", 0);
  pa->addPoint(wp);
  // Starts from a known state, whatever creating the objects may have left selected.
  nav->deselectAll();
  EXPECT_EQ(nav->getAllSelected(), nullptr);
  EXPECT_EQ(db->getAllSelected(), nullptr);

  struct Case {
    Base* selected;
    std::vector<std::string> expected;  // in the list's order, after the earlier selections
  } cases[] = {{wp, {"WP1"}}, {ob, {"WP1", "Ob"}}, {pz, {"WP1", "Pz", "Ob"}}};  // plans by name: Pa, Pz
  for (const Case& c : cases) {
    // Selections pile up from row to row. Pa comes before Pz by name, so its point WP1 leads even
    // though Pa itself is not selected; Pz follows, and the orbits come last.
    c.selected->selCount = 1;
    std::unique_ptr<GfxObjList> got(nav->getAllSelected());
    ASSERT_NE(got, nullptr) << c.selected->name;
    EXPECT_EQ(names(got.get()), c.expected) << c.selected->name;
    std::unique_ptr<GfxObjList> fromDb(db->getAllSelected());
    EXPECT_EQ(names(fromDb.get()), c.expected) << c.selected->name;
  }
  // The list already holds Pz, so addSelected() skips it and appends only WP1 and Ob, leaving Pz
  // in front.
  GfxObjList into;
  into.addUnique(pz);
  nav->addSelected(&into);
  EXPECT_EQ(names(&into), (std::vector<std::string>{"Pz", "WP1", "Ob"}));  // each once
  // A null list is accepted and ignored.
  nav->addSelected(nullptr);
}

TEST(NavOrbitsWithoutHolder, OrbitsAreNotTakenWithoutAHolder) {
  setOrbitHolderMaker(nullptr);
  installNavigation();
  {
    // The inner block destroys the database before uninstallNavigation() runs.
    Database db;
    Navigation* nav = databaseContainer(&db);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->orbits, nullptr);
    EXPECT_EQ(navigationServices()->manager(&nav->anchor, TT_Orbit), nullptr);
    // A local object is enough, because add() refuses it and ownership stays here.
    OrbitRep orbit(nullptr, 0, 0, "Loose");
    EXPECT_EQ(nav->add(&orbit), nullptr);
    EXPECT_EQ(nav->getItem(TT_Orbit, 0), nullptr);
    EXPECT_EQ(nav->findByName(TT_Orbit, "Loose"), nullptr);
    EXPECT_EQ(nav->getAll(TT_Orbit), nullptr);
  }
  uninstallNavigation();
}
