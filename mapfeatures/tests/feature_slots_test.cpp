// The slots every map feature kind fills: class names, selection of items with parts, the pick
// queries and the copy of a manager's items into another manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/scenario.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "mapfeatures/search_ptn.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"

namespace {

// Checks what each map feature kind answers through its base class: class name, file filters,
// selection, picks and copying between managers. The fixture holds managers of points, paths,
// trajectories and patterns, built with null for both constructor arguments, so the items are made
// and added by hand. The tests mostly write the selection, pick and start phase fields directly
// and then ask the item or its manager, so an answer can be told apart from the stored flag.
class FeatureSlots : public ::testing::Test {
 protected:
  // The area is created before the pattern joins its manager, since the tests reach through `area`
  // and its gates without a null check. `x` comes back as the area's centre x, which lets a test
  // recognise a copy by position.
  SearchPtn* pattern(const char* name, double x = 0) {
    SearchPtn* p = new SearchPtn(&patterns, name);
    p->createArea(x, 0, 0);
    patterns.add(p);
    return p;
  }

  // Declared first, so it is constructed before the database and managers and destroyed after
  // them.
  MemoryIds ids{100};
  Database db;
  ScnRep scn{&db};
  LocPointMgr points{nullptr, nullptr};
  PathMgr paths{nullptr, nullptr};
  TrajMgr trajs{nullptr, nullptr};
  SearchPtnMgr patterns{nullptr, nullptr};
};

TEST_F(FeatureSlots, EveryClassAnswersItsNameThroughTheFramework) {
  PathRep* path = new PathRep(&paths, "P");
  paths.add(path);
  PathPoint* pathPoint = path->addPoint(WCoord(1, 2, 0, WC_XYZ));
  TrajRep* traj = new TrajRep(&trajs, "T");
  trajs.add(traj);
  TrajPoint* trajPoint = traj->addPoint(WCoord(1, 2, 0, WC_XYZ));
  LocPoint* point = new LocPoint(&points, "L");
  points.add(point);
  SearchPtn* p = pattern("S");
  struct Case {
    const MapFeature* item;
    const char* name;
  };
  // The items are held as base pointers, so a class that merely inherited its base's answer would
  // show up here. Both gates of an area share one class name.
  const Case items[] = {{point, "LocPoint"},        {path, "PathRep"},
                        {pathPoint, "PathPoint"},   {traj, "TrajRep"},
                        {trajPoint, "TrajPoint"},   {p, "SearchPtn"},
                        {p->area, "SearchArea"},    {p->area->entryGate, "AreaGate"},
                        {p->area->exitGate, "AreaGate"}};
  for (const Case& c : items) EXPECT_STREQ(c.item->getClassName(), c.name);
  const std::pair<const MapFeatureMgr*, const char*> managers[] = {
      {&points, "LocPointMgr"}, {&paths, "PathMgr"}, {&trajs, "TrajMgr"},
      {&patterns, "SearchPtnMgr"}};
  for (const auto& m : managers) EXPECT_STREQ(m.first->getClassName(), m.second);
}

// The filters a file dialog offers for each kind's exchange files, and for the export of one
// zone or pattern.
TEST_F(FeatureSlots, FileDialogsTakeEachKindsFilters) {
  ZoneMgr zones(nullptr, nullptr);
  struct Case {
    const MapFeatureMgr* mgr;
    const char* import;
    const char* exported;
  } managers[] = {{&points, "*.pnt;*.txt", "*.pnt;*.txt"},
                  {&paths, "*.pth", "*.pth"},
                  {&trajs, "*.trj;*.txt;*.gpx;*.csv", "*.trj;*.txt"},
                  {&zones, "*.spz;*.xzn;*.txt;*.cira;*.gar", "*.xzn;*.txt;*.cira;*.gar"},
                  {&patterns, "*.spn;*.spx", "*.spx"}};
  for (const Case& c : managers) {
    EXPECT_STREQ(c.mgr->importFilter(), c.import) << c.mgr->getClassName();
    EXPECT_STREQ(c.mgr->exportFilter(), c.exported) << c.mgr->getClassName();
  }
  // The zone and the point live on the stack and are not added to a manager; `zones` is declared
  // earlier and so outlives the zone.
  ZoneRep zone(&zones, "Z");
  LocPoint point(&points, "L");
  const std::pair<const MapFeature*, const char*> items[] = {
      {&zone, "*.spz"}, {pattern("S"), "*.spn"}, {&point, ""}};
  for (const auto& i : items)
    EXPECT_STREQ(i.first->fileFilter(), i.second) << i.first->getClassName();
}

TEST_F(FeatureSlots, SelectionOfItemsWithParts) {
  PathRep* path = new PathRep(&paths, "P");
  paths.add(path);
  PathPoint* a = path->addPoint(WCoord(1, 2, 0, WC_XYZ));
  PathPoint* b = path->addPoint(WCoord(3, 4, 0, WC_XYZ));
  // The flags are set by hand so that the start does not depend on what `addPoint` leaves in them.
  a->selected = b->selected = 0;
  path->selected = 0;
  EXPECT_EQ(path->isSelected(), 0);
  EXPECT_EQ(a->isSelected(), 1) << "a path point always counts as selected";
  // The path's own flag is still 0, so the 1 below has to come from its points. It follows their
  // `selected` field and not their `isSelected()`, which is 1 even while the path answers 0.
  b->selected = 1;
  EXPECT_EQ(path->isSelected(), 1) << "one selected point selects the path";
  path->deselect();
  EXPECT_EQ(b->selected, 0);
  EXPECT_EQ(path->isSelected(), 0);

  SearchPtn* p = pattern("S");
  SearchArea* area = p->area;
  ASSERT_EQ(area->selected, 1) << "a new area is selected";
  struct Case {
    const char* what;
    std::function<void()> act;
    int ptnFlag, areaFlag;
  };
  // The rows run in order on one pattern, each starting from the state the row before left.
  // Selecting the pattern does not reselect a cleared area, so the third row selects both, giving
  // the last row two flags to clear.
  const Case cases[] = {
      {"selecting the pattern leaves the area", [&] { p->select(1); }, 1, 1},
      {"a clear reaches the area", [&] { p->select(0); }, 0, 0},
      {"selecting again", [&] { p->select(1), area->select(1); }, 1, 1},
      {"deselect clears both", [&] { p->deselect(); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(p->selected, c.ptnFlag);
    EXPECT_EQ(p->isSelected(), c.ptnFlag);
    EXPECT_EQ(area->selected, c.areaFlag);
    EXPECT_EQ(area->isSelected(), 1) << "an area always counts as selected";
    EXPECT_EQ(area->entryGate->isSelected(), 0) << "a gate never does";
  }
}

TEST_F(FeatureSlots, PicksAnswerNothingAndClearTheMarks) {
  SearchPtn* p = pattern("S");
  // Both marks start at 1 so that clearing them can be seen. The gate's mark is checked only after
  // the gate itself is asked.
  p->area->pick = 1;
  p->area->entryGate->pick = 1;
  EXPECT_EQ(p->pickAt(Coord2D{0, 0}), nullptr);
  EXPECT_EQ(p->area->pick, 0) << "the area's mark is cleared when the pattern asks it";
  EXPECT_EQ(p->area->entryGate->pickAt(Coord2D{0, 0}), nullptr);
  EXPECT_EQ(p->area->entryGate->pick, 0);
  // The pattern was created at the very position picked, so the null answer does not come from
  // picking beside it.
  EXPECT_EQ(patterns.pickAt(Coord2D{0, 0}), nullptr);
  for (int kind : {FT_SPattern, FT_SearchArea, FT_AreaGate})
    EXPECT_EQ(patterns.pickKind(kind, 0, 0), nullptr) << kind;
}

TEST_F(FeatureSlots, CopiesOfItemsTakeFreeNamesInTheTarget) {
  pattern("Alpha", 10);
  pattern("Beta", 20);
  SearchPtnMgr target(nullptr, nullptr);
  SearchPtn* kept = new SearchPtn(&target, "Alpha");
  kept->createArea(99, 0, 0);
  target.add(kept);
  struct Case {
    const char* what;
    int startPhase;
    std::vector<std::string> names;
  };
  // The target already holds "Alpha" and the source brings "Alpha" and "Beta". Normally the first
  // copy becomes "Alpha2"; in the start phase the duplicate name is let through.
  const Case cases[] = {
      {"names made free", 0, {"Alpha", "Alpha2", "Beta"}},
      {"the start phase keeps the names", 1, {"Alpha", "Alpha", "Beta"}},
  };
  // Each round first deletes the former copies from the end of the list, leaving only the kept
  // pattern at index 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (target.count() > 1) target.items.delElem(target.count() - 1, MDELETE);
    // The phase is read from the source manager, not from the target.
    patterns.startPhase = (int16_t)c.startPhase;
    patterns.copyItemsTo(&target);
    ASSERT_EQ(target.count(), 3);
    for (int i = 0; i < 3; i++) {
      SearchPtn* copy = target.pattern(i);
      EXPECT_STREQ(copy->name, c.names[(size_t)i].c_str());
      EXPECT_EQ(copy->id, i + 1);
      EXPECT_EQ(copy->manager, &target);
      ASSERT_NE(copy->area, nullptr);
      // For "Alpha2" this means that renaming the copy renamed its area too.
      EXPECT_STREQ(copy->area->name, copy->name) << "the area follows its pattern's name";
    }
    // The kept pattern sits at 99, so 10 identifies the copy even when both are called "Alpha".
    EXPECT_EQ(target.pattern(1)->area->centre.x, 10.0);
    EXPECT_EQ(target.pattern(2)->area->centre.x, 20.0);
    EXPECT_NE(target.pattern(1)->area, patterns.pattern(0)->area) << "areas are copied";
    // Copying leaves the source as it was: same count, and no rename there.
    EXPECT_EQ(patterns.count(), 2);
    EXPECT_STREQ(patterns.pattern(0)->name, "Alpha");
  }
  // Points copy the same way.
  LocPoint* a = new LocPoint(&points, "Spot");
  points.add(a);
  LocPointMgr other(nullptr, nullptr);
  other.add(new LocPoint(&other, "Spot"));
  // The start phase was set on `patterns` alone, so this copy is renamed: "Spot" is taken in
  // `other` and becomes "Spot2".
  points.copyItemsTo(&other);
  ASSERT_EQ(other.count(), 2);
  EXPECT_STREQ(other.item(1)->name, "Spot2");
  EXPECT_STREQ(other.item(1)->getClassName(), "LocPoint");
}

}  // namespace
