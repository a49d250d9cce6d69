/*
 * Drives the object list through picking, moving, searching, selection, removal, sorting, calls
 * passed on to the members, copying and text output, and then the list manager base through
 * TestList. Members are mostly locals of the test, so the lists hold plain pointers and the mode
 * argument decides who deletes. Results show up in counters and fields of the fakes, and many
 * tests build on the selection, ids or highlights left by their earlier lines, so the order of
 * statements matters. The fixture compares the number of live TestObj before and after, which
 * makes a forgotten copy or a wrong delete fail the test.
 */
#include "dbobj/obj_list.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/text_io.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// The live count is compared as a difference from SetUp, so objects that exist outside the test do
// not disturb it. TearDown runs after the test body has returned, when its local objects are
// already gone.
class ObjListTest : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore = TestObj::live; }
  void TearDown() override {
    // The engine setting outlives a test body: the unique-name test ends with it at 1, and the
    // tests that follow rely on 0.
    kernelSetEngine(0);
    EXPECT_EQ(TestObj::live, liveBefore);   // every test cleans up what it made
  }
  int liveBefore = 0;
};

// Stand-in identity for an owner pointer: the lists only pass it on.
BaseObj* ownerToken(void* p) { return reinterpret_cast<BaseObj*>(p); }

TEST_F(ObjListTest, DestroyingAListKeepsItsMembersAlive) {
  TestObj a(5, "a"), b(5, "b");
  {
    GfxObjList* list = new GfxObjList();
    list->mode = MDELETE;   // even an owning mode does not delete at destruction
    list->addElem(&a);
    list->addElem(&b);
    delete list;
  }
  // Both members are locals, so a list that deleted them would free stack memory. The count must
  // still include the two of them here.
  EXPECT_EQ(TestObj::live, liveBefore + 2);
  EXPECT_STREQ(a.name, "a");
}

TEST_F(ObjListTest, PickTakesTheLastAddedOverlappingMember) {
  // under covers 0 to 20 and over 10 to 30 on both axes, so (15, 15) lies in both and (5, 5) in
  // under alone.
  TestObj under(5, "under", 0, 0, 20, 20);
  TestObj over(6, "over", 10, 10, 20, 20);
  GfxObjList list;
  list.addElem(&under);
  list.addElem(&over);
  EXPECT_EQ(list.pick(15, 15, 0), &over);
  EXPECT_EQ(list.pick(5, 5, 0), &under);
  EXPECT_EQ(list.pick(100, 100, 0), nullptr);
  EXPECT_EQ(list.pickExcept<FakeCoded>(15, 15, 0, &over), &under);
  EXPECT_EQ(list.pickType<FakeCoded>(15, 15, 0, 5), &under);
  // With under excluded, the only other member at this point is over, whose type is 6, so the
  // search for type 5 finds nothing.
  EXPECT_EQ(list.pickTypeExcept<FakeCoded>(15, 15, 0, 5, &under), nullptr);

  // A second member of type 5 at the same point shows that the typed picks prefer the last added
  // one too; excluding it brings under back.
  FakeCoded top(5, "top", 12, 12);
  list.addElem(&top);
  EXPECT_EQ(list.pickType<FakeCoded>(15, 15, 0, 5), &top);
  EXPECT_EQ(list.pickType<FakeCoded>(15, 15, 0, ALL), nullptr);   // ALL is no type code
  EXPECT_EQ(list.pickTypeExcept<FakeCoded>(15, 15, 0, 5, &top), &under);
}

TEST_F(ObjListTest, MoveByAllSelectedOrNone) {
  TestObj a(5, "a", 0, 0), b(5, "b", 0, 0);
  b.select(1);
  GfxObjList list;
  list.addElem(&a);
  list.addElem(&b);
  // The third argument chooses who moves. Only b is selected, so its x goes 0, 5, 5, 6 over the
  // three calls while that of a goes 0, 0, 0, 1.
  list.moveBy(5, 5, ALL_SELECTED);
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(b.x, 5);
  list.moveBy(1, 0, 5);   // a type code moves none
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(b.x, 5);
  list.moveBy(1, 2, ALL);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.y, 2);
  EXPECT_EQ(b.x, 6);
}

TEST_F(ObjListTest, FindsByNameTypeAndId) {
  FakeCoded a(5, "alpha"), b(6, "beta"), c(6, "gamma");
  // Shares its name with b but comes later in the list, so a search by name alone stops at b, and
  // only the type 61 leads to the folder.
  TestObj folder(61, "beta");   // not a coded object
  a.id = 1;
  b.id = 2;
  c.id = 3;
  folder.id = 4;
  TestObj part(2, "entry");
  part.id = 9;
  c.part = &part;
  GfxObjList list;
  for (Base* m : std::vector<Base*>{&a, &b, &c, &folder}) list.addElem(m);

  EXPECT_EQ(list.findByName("beta"), &b);
  EXPECT_EQ(list.findByName("BETA"), nullptr);
  EXPECT_EQ(list.countName("beta"), 2);
  EXPECT_EQ(list.findById<FakeCoded>(3), &c);
  EXPECT_EQ(list.findById<FakeCoded>(4), &folder);
  EXPECT_EQ(list.findByTypeId<FakeCoded>(2, 9), &part);   // a member's part answers
  EXPECT_EQ(list.findByTypeId<FakeCoded>(61, 4), &folder);
  // Type and id must belong to the same object: id 1 exists, but on a, whose type is 5.
  EXPECT_EQ(list.findByTypeId<FakeCoded>(6, 1), nullptr);
  // With ALL the member's own name is tried first, whatever its type's search says.
  EXPECT_EQ(list.findByTypeName<FakeCoded>(ALL, "gamma"), &c);
  EXPECT_EQ(list.findByTypeName<FakeCoded>(6, "gamma"), &c);
  EXPECT_EQ(list.findByTypeName<FakeCoded>(5, "gamma"), nullptr);
  EXPECT_EQ(list.findByTypeName<FakeCoded>(61, "beta"), &folder);

  // Three members are now called alpha, in the groups Grp, Other and none. A null base class asks
  // for an object without a group, so the search passes over a and inGroup and ends at noGroup.
  a.baseClass = "Grp";
  FakeCoded inGroup(5, "alpha");
  FakeCoded noGroup(5, "alpha");
  list.addElem(&inGroup);
  list.addElem(&noGroup);
  inGroup.baseClass = "Other";
  EXPECT_EQ(list.findByNameBase<FakeCoded>("alpha", "Other"), &inGroup);
  EXPECT_EQ(list.findByNameBase<FakeCoded>("alpha", nullptr), &noGroup);
  EXPECT_EQ(list.findByNameBase<FakeCoded>("alpha", ""), &noGroup);
  EXPECT_EQ(list.findByNameBase<FakeCoded>("beta", nullptr), &b);
  EXPECT_EQ(list.findByNameBase<FakeCoded>("alpha", "None"), nullptr);
}

TEST_F(ObjListTest, SelectionCollectionAndCounts) {
  TestObj a(5, "a", 0, 0), b(6, "b", 50, 50);
  TestObj point(2, "pt");
  TestObj holder(7, "holder", 100, 100);
  // The holder itself is not selected; it only reports a selected part. The collecting calls pick
  // up that part, while countSelected and getSelected below are answered by the members.
  holder.selectedPart = &point;
  GfxObjList list;
  list.addElem(&a);
  list.addElem(&b);
  list.addElem(&holder);
  EXPECT_EQ(list.getAll(9), nullptr);   // none: no empty list
  // The caller owns the list returned here and must delete it. Its mode is MKEEP, as checked
  // below, so the members it points to survive.
  GfxObjList* parts = list.getAllSelected(ALL);
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(parts->count(), 1);   // only the holder's selected part
  EXPECT_EQ(parts->get(0), &point);
  delete parts;

  // This is more than a query: counting marks the members found as selected, and the checks below
  // depend on a having been selected here.
  EXPECT_EQ(list.countInside(-1, -1, 20, 20), 1);   // a is inside, and selected by it
  EXPECT_EQ(a.selCount, 1);
  b.select(1);
  EXPECT_EQ(list.countSelected(ALL), 2);
  EXPECT_EQ(list.countSelected(6), 1);
  EXPECT_EQ(list.getSelected(), &a);
  EXPECT_EQ(list.getSelectedOf(6), &b);

  GfxObjList* all = list.getAll(ALL);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->count(), 3);
  EXPECT_EQ(all->mode, MKEEP);
  delete all;
  GfxObjList* selected = list.getAllSelected(ALL);
  ASSERT_NE(selected, nullptr);
  // a and b are selected members and the third entry is the holder's part, in list order.
  ASSERT_EQ(selected->count(), 3);
  EXPECT_EQ(selected->get(2), &point);
  delete selected;
  // No member has type 2. The type is compared with that of the selected part, so the point is
  // still found.
  GfxObjList* points = list.getAllSelected(2);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->count(), 1);
  delete points;

  FakeCoded coded(5, "c");
  coded.select(2);
  coded.selectMark = 1;
  list.addElem(&coded);
  // Resets the count and the mark together, even after select(2). b has type 6 and keeps its
  // selection until deselectAll.
  list.deselectType<FakeCoded>(5);
  EXPECT_EQ(a.selCount, 0);
  EXPECT_EQ(coded.selCount, 0);
  EXPECT_EQ(coded.selectMark, 0);
  EXPECT_EQ(b.selCount, 1);
  list.deselectAll<FakeCoded>();
  EXPECT_EQ(b.selCount, 0);
}

TEST_F(ObjListTest, RemoveObjOfADoubledEntryRemovesBothAndCountsThem) {
  GfxObjList list;
  TestObj* kept = new TestObj(5, "kept");
  TestObj* twice = new TestObj(5, "twice");
  list.addElem(kept);
  list.addElem(twice);
  list.addElem(twice);
  // The result counts removed entries, not objects. The object itself may be deleted only once
  // although it stood in the list twice, and the pointer twice is dangling from here on.
  EXPECT_EQ(list.removeObj(twice, MDELETE), 2);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.get(0), kept);
  EXPECT_EQ(TestObj::live, liveBefore + 1);   // deleted once

  TestObj outside(5, "outside");
  // An object that is not a member is left alone, neither cleared nor deleted, even with MDELETE;
  // here it is a local.
  EXPECT_EQ(list.removeObj(&outside, MDELETE), 0);
  EXPECT_EQ(outside.clears, 0);
  EXPECT_EQ(list.removeObj(nullptr, MDELETE), 0);
  EXPECT_EQ(list.removeObj(kept, MKEEP), 1);
  EXPECT_EQ(kept->clears, 1);   // cleared, then forgotten
  EXPECT_EQ(list.count(), 0);
  // MKEEP leaves ownership with the test, so without this delete the live count in TearDown would
  // be one too high.
  delete kept;
}

TEST_F(ObjListTest, SortByNameIsStableInCollatingOrder) {
  // The order expected below is that of the C locale; another collation setting in the process
  // could change it.
  setlocale(LC_COLLATE, "C");
  TestObj c(5, "charlie"), a1(5, "alpha"), b(5, "bravo"), a2(6, "alpha");
  GfxObjList list;
  for (Base* m : std::vector<Base*>{&c, &a1, &b, &a2}) list.addElem(m);
  // The answer is one less than the number of members: 3 for four, and -1 for the empty list
  // below.
  EXPECT_EQ(list.sortByName(), 3);
  // a1 was added before a2 and must stay in front of it, since their names are equal; the
  // differing types play no part.
  std::vector<Base*> expected = {&a1, &a2, &b, &c};
  for (int i = 0; i < 4; i++) EXPECT_EQ(list.get(i), expected[i]) << i;
  GfxObjList empty;
  EXPECT_EQ(empty.sortByName(), -1);
}

TEST_F(ObjListTest, ApplyOperationsReachEveryMember) {
  FakeCoded a(5, "a"), b(6, "b");
  TestObj plain(61, "folder");
  a.highlight = 2;
  b.highlight = 1;
  a.word1 = 5;
  plain.word1 = 6;
  GfxObjList list;
  list.addElem(&a);
  list.addElem(&plain);
  list.addElem(&b);

  EXPECT_EQ(list.relinkAll(), 1);   // the last member's answer
  EXPECT_EQ(a.relinks, 1);
  EXPECT_EQ(list.updateAll(), 1);
  list.clearWord1();
  EXPECT_EQ(a.word1, 0);
  EXPECT_EQ(plain.word1, 0);

  int token = 0;
  // The token is the address of a local int, good only for comparing. Nothing may call through it
  // as an object.
  list.setLogic<FakeCoded>(ownerToken(&token));
  list.setKnowledge<FakeCoded>(ownerToken(&token));
  list.setBehaviorTree<FakeCoded>(nullptr);
  EXPECT_EQ(a.logic, ownerToken(&token));
  EXPECT_EQ(b.knowledge, ownerToken(&token));
  EXPECT_EQ(b.tree, nullptr);
  list.notifyAll<FakeCoded>(3, 0.5f);
  EXPECT_EQ(b.refreshA, 3);
  EXPECT_FLOAT_EQ(b.refreshB, 0.5f);
  list.saveValues<FakeCoded>();
  list.restoreValues<FakeCoded>();
  // Two coded members with one save and one restore apiece give 4; the folder has no share in
  // this.
  EXPECT_EQ(a.saved + a.restored + b.saved + b.restored, 4);
  // The highlights were 2 and 1. Both drop by one, and the answer comes from b because it is the
  // last coded member.
  EXPECT_EQ(list.decHighlight<FakeCoded>(), 0);   // b's answer: 1 -> 0
  EXPECT_EQ(a.highlight, 1);

  int value = 42;
  // With no member accepting, the list answers 0. Once a accepts, its answer is passed back,
  // although b comes after it and does not accept.
  EXPECT_EQ(list.onRuntimeMsg<FakeCoded>(&value), 0);
  a.accepts = 1;
  EXPECT_EQ(list.onRuntimeMsg<FakeCoded>(&value), 42);
  EXPECT_EQ(list.onRuntimeMsgTyped<FakeCoded>(&value), 42);

  b.detached = 1;
  list.fitAttached<FakeCoded>();
  EXPECT_EQ(a.fitted, 1);
  EXPECT_EQ(b.fitted, 0);

  std::string generated = captureWrite([&](FILE* f) { list.generate<FakeCoded>(f, 7); });
  // The folder stands between a and b in the list but writes nothing, as it is not a coded object.
  EXPECT_EQ(generated, "gen a 7\ngen b 7\n");

  EXPECT_EQ(list.hasEntryPoints<FakeCoded>(), 0);
  TestObj entry(2, "in");
  b.entryPoint = &entry;
  EXPECT_EQ(list.hasEntryPoints<FakeCoded>(), 1);   // an action (6) with an entry point
  // The entry point is still set on b, so the changed answer comes from the type alone.
  b.type = 12;
  EXPECT_EQ(list.hasEntryPoints<FakeCoded>(), 0);   // kind 12 is not asked

  plain.error = "bad folder";
  // a comes first and has no error, so the check must go on past it to reach the folder's text.
  EXPECT_STREQ(list.check(), "bad folder");
  EXPECT_EQ(list.checkData(), nullptr);
  std::ostringstream report;
  list.describe(report);
  EXPECT_EQ(report.str(), "");
}

TEST_F(ObjListTest, SearchCodeUsesTheCodedObjectsOwnSearch) {
  FakeCoded coded(5, "findme");
  coded.codeHits = 2;
  TestObj plain(61, "plain");
  char text[] = "findme here";
  plain.description.setText(text, nullptr);
  GfxObjList list;
  list.addElem(&coded);
  list.addElem(&plain);
  GfxObjList hits;
  // The total adds the 2 hits reported by the coded object to 1 for the text in the folder's
  // description. The hit list receives only plain, because the fake counts without adding itself.
  EXPECT_EQ(list.searchCode<FakeCoded>("findme", nullptr, 0, 0, &hits), 3);
  EXPECT_EQ(coded.codeSearches, 1);
  EXPECT_EQ(hits.count(), 1);
  EXPECT_EQ(hits.get(0), &plain);
}

TEST_F(ObjListTest, DuplicateAllAndWrite) {
  TestObj a(5, "a", 1, 2), b(5, "b", 3, 4);
  a.id = 1;
  a.stamp = 10;
  b.id = 2;
  b.stamp = 20;
  GfxObjList list;
  list.addElem(&a);
  list.addElem(&b);
  GfxObjList copies;
  // A member already in the target must be gone after duplicateAll, yet not deleted, as it is a
  // local; hence the count of 2 and not 3.
  TestObj stale(5, "stale");
  copies.addElem(&stale);
  list.duplicateAll(&copies);
  ASSERT_EQ(copies.count(), 2);
  EXPECT_STREQ(copies.get(0)->name, "a");
  EXPECT_EQ(copies.get(0)->id, -1);
  EXPECT_EQ(static_cast<TestObj*>(copies.get(1))->x, 3);
  // The copies are heap objects and a list does not delete its members at destruction, so they
  // have to be deleted here.
  copies.clean(MDELETE);

  std::string text = captureWrite([&](FILE* f) { list.write(f); });
  // The number of members comes first, then for each one its name followed by id, type and stamp,
  // as in 1, 5, 10 for a.
  EXPECT_EQ(text, "2\na\n1\t5\t10\n0\t0\n0\n***\n0\t0\t0\n***\nb\n2\t5\t20\n0\t0\n0\n***\n0\t0\t0\n***\n");
  GfxObjList empty;
  EXPECT_EQ(captureWrite([&](FILE* f) { empty.write(f); }), "0\n");
}

// ---------------------------------------------------------------------------------------------
// BaseList

TEST_F(ObjListTest, MakeUniqueNameUsesTheTrailingNumber) {
  // The members are allocated here and the test never deletes them, so the live count in TearDown
  // holds only if the manager does.
  TestList mgr;
  mgr.list.addElem(new TestObj(5, "n"));
  mgr.list.addElem(new TestObj(5, "n2"));
  mgr.list.addElem(new TestObj(5, "v7"));
  FakeCoded* grouped = new FakeCoded(5, "g2");
  grouped->baseClass = "G";
  mgr.list.addElem(grouped);
  struct Case {
    const char* name;
    const char* baseClass;
    const char* expected;
  };
  // A name without a number starts counting at 2, even when it is free itself, as x shows; a
  // trailing number is raised by one, as in v7. Candidates already found in the same base class
  // are skipped.
  const Case cases[] = {
      {"n", nullptr, "n3"},        // n2 is taken
      {"v7", nullptr, "v8"},
      {"x", nullptr, "x2"},
      {"123", nullptr, "123"},     // digits only: unchanged
      {"", nullptr, ""},
      {"g", "G", "g3"},            // g2 exists in base class G
      {"g", "H", "g2"},            // g2 of base class G does not count in H
  };
  for (const auto& c : cases)
    EXPECT_STREQ(mgr.makeUniqueName(c.name, c.baseClass), c.expected) << c.name;

  // find knows more names than the list holds (here: every number up to 40): counting goes
  // on past the list's count until a name is free.
  struct FindsMore : TestList {
    // The list of wide is empty, yet w2 to w40 are reported as taken, so the count has to climb to
    // 41.
    Base* find(const char* name, const char* baseClass) override {
      int n = 0;
      if (std::sscanf(name, "w%d", &n) == 1 && n <= 40) return &taken;
      return TestList::find(name, baseClass);
    }
    TestObj taken{5, "taken"};
  } wide;
  EXPECT_STREQ(wide.makeUniqueName("w", nullptr), "w41");

  // Every candidate taken: the name itself.
  struct AllTaken : TestList {
    // No candidate can ever be free here, so the test returns at all only if the counting has an
    // upper limit.
    Base* find(const char*, const char*) override { return &taken; }
    TestObj taken{5, "taken"};
  } full;
  EXPECT_STREQ(full.makeUniqueName("k", nullptr), "k");
  EXPECT_EQ(mgr.searchCode<FakeCoded>("n", nullptr, 0, 1, nullptr), 2);   // n and n2
  kernelSetEngine(1);
  // The same search on the same members finds nothing while the engine setting is on.
  EXPECT_EQ(mgr.searchCode<FakeCoded>("n", nullptr, 0, 1, nullptr), 0);
}

TEST_F(ObjListTest, BaseListFlagsAndFiles) {
  TestList mgr;
  EXPECT_EQ(captureWrite([&](FILE* f) { mgr.writeFlags(f); }), "0\n");
  // Nonzero values, so that the zeros checked after readFlags prove that reading resets both.
  mgr.word0 = 5;
  mgr.lockInfo = 6;
  FILE* f = streamOf("1\nrest\n");
  ASSERT_EQ(mgr.readFlags(f, 73), 1);
  EXPECT_EQ(mgr.locked, 1);
  EXPECT_EQ(mgr.word0, 0);
  EXPECT_EQ(mgr.lockInfo, 0);
  // Exactly one line was consumed, which leaves the stream at the data that follows the flags.
  EXPECT_STREQ(fileReadString(f), "rest");
  fclose(f);
  f = streamOf("1\n");
  mgr.locked = 0;
  ASSERT_EQ(mgr.readFlags(f, 72), 1);   // no lock line before 73
  EXPECT_EQ(mgr.locked, 0);
  fclose(f);
  // The missing line is reported on standard output. The capture has to begin before the read and
  // be collected after it.
  testing::internal::CaptureStdout();
  f = streamOf("");
  EXPECT_EQ(mgr.readFlags(f, 600), 0);
  fclose(f);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("lock line missing"), std::string::npos);

  // Without a folder no path is built, so path stays null and no file is opened.
  EXPECT_EQ(mgr.openFile("r", nullptr, "x.db"), nullptr);
  EXPECT_EQ(mgr.path, nullptr);
  std::string folder = tempFolder();
  FILE* w = mgr.openFile("w", folder.c_str(), "golf_list.db");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::string(mgr.path), folder + "/golf_list.db");
  EXPECT_EQ(mgr.locked, 0);
  // The file must exist on disk before it can be opened with "r" below; its content is not read.
  fputs("3\n", w);
  fclose(w);
  FILE* r = mgr.openFile("r", folder.c_str(), "golf_list.db");
  ASSERT_NE(r, nullptr);
  fclose(r);
  // The answer is the state after the switch, starting from unlocked.
  EXPECT_EQ(mgr.toggleLock(), 1);
  EXPECT_EQ(mgr.toggleLock(), 0);
}

}  // namespace
