/*
 * Pins down how Base behaves, mostly through TestObj: its virtual table layout, its text and code
 * forms, copying, renaming, selection and searching. The load tests run files through dbLoadItem
 * and then compare members, while the save tests compare exact bytes, so a change of format shows
 * up at once. Engine mode, omitCode and the two service pointers are global state that alters what
 * the same calls do. Tests switch them in mid-body and rely on the fixture to put them back.
 */
#include "dbobj/base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// Puts the global switches back after each test, also when an ASSERT ended the body early. Some
// tests finish in engine mode, and the rename test registers service objects that are locals of
// its own body, so neither setting may reach the next test.
class BaseTest : public ::testing::Test {
 protected:
  void TearDown() override {
    kernelSetEngine(0);
    omitCode = 0;
    setNetworksServices(nullptr);
    setNavigationServices(nullptr);
  }
};

// The slot order generated code and plug-ins rely on. The destructor is slot 2 of the list
// (two table entries in this ABI: complete and deleting), so slot n >= 3 is table index n.
TEST_F(BaseTest, VirtualOperationsKeepTheirSlotOrder) {
  // copyTo comes from ItemRoot, the root of the hierarchy, and must stay first in the table.
  EXPECT_EQ(vtableSlot(&ItemRoot::copyTo), 0);
  struct Slot {
    // The index found in the built table, set against the fixed number that callers depend on.
    long index;
    long expected;
    // Used only in the failure message, to tell which row of the table moved.
    const char* name;
  };
  // A virtual operation inserted in the middle shifts every later row, so new ones can only go at
  // the end. getAllSelected is overloaded, and the casts choose which of the two member pointers
  // is taken; without them the expression is ambiguous.
  const Slot slots[] = {
      {vtableSlot(&BaseItem::newId), 3, "newId"},
      {vtableSlot(&BaseItem::clear), 4, "clear"},
      {vtableSlot(&BaseItem::copyItem), 5, "copyItem"},
      {vtableSlot(&BaseItem::copy), 6, "copy"},
      {vtableSlot(&BaseItem::write), 7, "write"},
      {vtableSlot(&BaseItem::read), 8, "read"},
      {vtableSlot(&BaseItem::rename), 9, "rename"},
      {vtableSlot(&Base::moveBy), 10, "moveBy"},
      {vtableSlot(&Base::moveTo), 11, "moveTo"},
      {vtableSlot(&Base::isInside), 12, "isInside"},
      {vtableSlot(&Base::pick), 13, "pick"},
      {vtableSlot(&Base::duplicate), 14, "duplicate"},
      {vtableSlot(&Base::getPos), 15, "getPos"},
      {vtableSlot(&Base::attachPoint), 16, "attachPoint"},
      {vtableSlot(&Base::getSelectedOf), 17, "getSelectedOf"},
      {vtableSlot(&Base::getSelected), 18, "getSelected"},
      {vtableSlot(static_cast<GfxObjList* (Base::*)(int)>(&Base::getAllSelected)), 19,
       "getAllSelected(type)"},
      {vtableSlot(static_cast<GfxObjList* (Base::*)()>(&Base::getAllSelected)), 20,
       "getAllSelected()"},
      {vtableSlot(&Base::setScenario), 21, "setScenario"},
      {vtableSlot(&Base::setContext), 22, "setContext"},
      {vtableSlot(&Base::setNetworks), 23, "setNetworks"},
      {vtableSlot(&Base::setNavigation), 24, "setNavigation"},
      {vtableSlot(&Base::select), 25, "select"},
      {vtableSlot(&Base::writeCode), 26, "writeCode"},
      {vtableSlot(&Base::readCode), 27, "readCode"},
      {vtableSlot(&Base::relink), 28, "relink"},
      {vtableSlot(&Base::resetOwners), 29, "resetOwners"},
      {vtableSlot(&Base::update), 30, "update"},
      {vtableSlot(&Base::toggleLock), 31, "toggleLock"},
      {vtableSlot(&Base::afterLoad), 32, "afterLoad"},
      {vtableSlot(&Base::unlink), 33, "unlink"},
      {vtableSlot(&Base::isOrphan), 34, "isOrphan"},
      {vtableSlot(&Base::check), 35, "check"},
      {vtableSlot(&Base::checkData), 36, "checkData"},
      {vtableSlot(&Base::getCode), 37, "getCode"},
      {vtableSlot(&Base::describe), 38, "describe"},
      {vtableSlot(&Base::getDescription), 39, "getDescription"},
      // Overrides keep the slot of the operation they replace.
      {vtableSlot(&Base::write), 7, "Base::write"},
      {vtableSlot(&Base::rename), 9, "Base::rename"},
  };
  for (const auto& s : slots) EXPECT_EQ(s.index, s.expected) << s.name;
  // Base adds no other virtual operation: a class deriving from it starts at slot 40.
  struct Next : TestObj {
    // TestObj needs a type and a name; the values play no part in the slot check.
    Next() : TestObj(1, "n") {}
    virtual int appended() { return 0; }
  };
  EXPECT_EQ(vtableSlot(&Next::appended), 40);
  // For a member function that has no slot the helper answers -1, so these rows also fail if
  // either function becomes virtual.
  EXPECT_EQ(vtableSlot(&Base::assign), -1);
  EXPECT_EQ(vtableSlot(&Base::isNameFree), -1);
}

TEST_F(BaseTest, NewObjectState) {
  TestObj obj(5, "t");
  EXPECT_EQ(obj.needsRelink, 1);
  EXPECT_EQ(obj.selCount, 0);
  // An object that was not copied is its own origin; copyTo later makes the copy point at its
  // source instead.
  EXPECT_EQ(obj.origin, &obj);
  EXPECT_EQ(obj.folder, nullptr);
  EXPECT_FLOAT_EQ(obj.scale, 1.0f);
  EXPECT_EQ(obj.flagB, 1);
  EXPECT_EQ(obj.userFlag, 0);
  EXPECT_EQ(obj.description.text, nullptr);
  EXPECT_STREQ(obj.getDescription(), "No Description");
  EXPECT_EQ(obj.relink(), 1);   // TestObj adds its relink count to Base's 0
  EXPECT_EQ(obj.needsRelink, 0);
  EXPECT_EQ(obj.update(), 1);
  // Two calls in a row give 1 and then 0, so the object ends as it began.
  EXPECT_EQ(obj.toggleLock(), 1);
  EXPECT_EQ(obj.toggleLock(), 0);
}

// select sets the count rather than adding to it: after select(3), select(0) gives 0, and after
// select(1), select(-1) gives -1 and not 0. Only a positive count makes the object selected.
TEST_F(BaseTest, SelectionCountAndSelectedQueries) {
  TestObj obj(5, "t");
  EXPECT_EQ(obj.getSelected(), nullptr);
  EXPECT_EQ(obj.select(3), 3);
  EXPECT_EQ(obj.selCount, 3);
  EXPECT_EQ(obj.select(0), 0);
  EXPECT_EQ(obj.selCount, 0);
  obj.select(1);
  EXPECT_EQ(obj.select(-1), -1);
  EXPECT_EQ(obj.getSelected(), nullptr);

  obj.select(1);
  // ALL matches whatever the type, 5 is the object's own code and 6 is not. Base::getAllSelected
  // below differs, as it does not treat ALL as a wildcard.
  EXPECT_EQ(obj.getSelectedOf(ALL), &obj);
  EXPECT_EQ(obj.getSelectedOf(5), &obj);
  EXPECT_EQ(obj.getSelectedOf(6), nullptr);
  // The Base:: prefix calls the base version directly, past any override in TestObj.
  EXPECT_EQ(obj.Base::getAllSelected(ALL), nullptr);   // only the exact type code
  GfxObjList* mine = obj.Base::getAllSelected(5);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->count(), 1);
  EXPECT_EQ(mine->get(0), &obj);
  // The caller owns the returned list and deletes it, but the list does not own its elements. If
  // it did, obj, which lives on the stack, would be destroyed here.
  delete mine;
  GfxObjList* any = obj.Base::getAllSelected();
  ASSERT_NE(any, nullptr);
  delete any;
  EXPECT_EQ(TestObj::live, 1);   // the lists never deleted the object
}

TEST_F(BaseTest, TextFormRoundTripsByteForByte) {
  TestObj obj(5, "x");
  // With 0 as second argument the space stays in the name. The file stores it as '@', and loading
  // turns it back.
  obj.setName("a b", 0);
  obj.id = 7;
  obj.stamp = 1234;
  obj.userFlag = 1;
  obj.locked = 1;
  // Leading spaces and a CR LF line end are the two parts of a description that the file changes.
  char desc[] = "  two spaces\r\nthen a line";
  obj.description.setText(desc, nullptr);
  obj.description.attachTo(&obj, 7, "desc", 0);
  std::string path = tempPath("obj.txt");
  ASSERT_EQ(dbSaveItem(path.c_str(), &obj), 1);
  std::string bytes = readWholeFile(path);
  // The lines are type and version, name, then id, type and stamp, then user flag and lock, then
  // the description's length. The length is 24: 12 characters in the first line, one line feed and
  // 11 in the second, so the carriage return is not counted. Each leading space is written as byte
  // 0xbd. The prefix compared is exactly 31 bytes long.
  EXPECT_EQ(bytes.substr(0, 31), "5\t610\na@b\n7\t5\t1234\n1\t1\n24\n\xbd\xbdtwo");

  TestObj back(5, nullptr);
  ASSERT_EQ(dbLoadItem(path.c_str(), &back), 1);
  EXPECT_STREQ(back.name, "a b");
  EXPECT_EQ(back.id, 7);
  EXPECT_EQ(back.stamp, 1234);
  EXPECT_EQ(back.userFlag, 1);
  EXPECT_EQ(back.locked, 1);
  EXPECT_STREQ(back.description.text, "  two spaces\nthen a line");
  EXPECT_EQ(back.description.ownerId, 7);
  EXPECT_EQ(back.description.tag, 7);
  // Built from the object's name, a dot and the name given to attachTo.
  EXPECT_STREQ(back.description.ownerName, "a b.desc");

  // Saving the loaded object must give the same bytes again, so nothing is lost or converted twice
  // on the way through.
  std::string again = tempPath("again.txt");
  ASSERT_EQ(dbSaveItem(again.c_str(), &back), 1);
  EXPECT_EQ(readWholeFile(again), bytes);
}

TEST_F(BaseTest, OldFormsOfVersions137And138) {
  TestObj old(5, nullptr);
  // Set beforehand so that a load which touched the stamp would show.
  old.stamp = 55;
  ASSERT_EQ(dbLoadItem(testDataPath("base_v137.txt").c_str(), &old), 1);
  EXPECT_STREQ(old.name, "Old_Task");
  EXPECT_EQ(old.id, 12);
  EXPECT_EQ(old.type, 5);
  EXPECT_EQ(old.userFlag, 1);
  EXPECT_EQ(old.locked, 1);
  EXPECT_EQ(old.stamp, 55);   // the old form has no stamp and leaves it alone
  EXPECT_STREQ(old.description.text, "first\nsecond");
  EXPECT_EQ(old.description.name, nullptr);

  // This form does set the stamp, to 0, where the one before it left the member as it was.
  TestObj newer(5, nullptr);
  ASSERT_EQ(dbLoadItem(testDataPath("base_v138.txt").c_str(), &newer), 1);
  EXPECT_STREQ(newer.name, "New Task");
  EXPECT_EQ(newer.id, 13);
  EXPECT_EQ(newer.stamp, 0);
  EXPECT_EQ(newer.locked, 1);
  EXPECT_STREQ(newer.description.text, "first\nsecond");
}

// A failed load must leave the object as it was. The cases break off at different points: at the
// header, at the name, before the flags and inside the description. Since name and id come before
// the description in the text, a reader that assigned members while parsing would fail the third
// case.
TEST_F(BaseTest, BadFilesFailWithADiagnosticAndChangeNothing) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"base_v137_long_name.txt", "name longer than 79 characters"},
      {"base_cut_short.txt", "user flag and lock line missing"},
      {"base_block_cut_short.txt", "cut short"},
      {"header_wrong_type.txt", "type code 17 where 5"},
  };
  // Each case gets a fresh object, so one bad load cannot hide or cause a failure in the next.
  for (const auto& c : cases) {
    TestObj obj(5, "keep");
    obj.id = 3;
    char text[] = "kept description";
    obj.description.setText(text, nullptr);
    // Diagnostics go to standard output, so capturing has to start before the load and end before
    // the text is searched.
    testing::internal::CaptureStdout();
    EXPECT_EQ(dbLoadItem(testDataPath(c.file).c_str(), &obj), 0) << c.file;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.message), std::string::npos) << c.file << ": " << out;
    EXPECT_STREQ(obj.name, "keep") << c.file;
    EXPECT_EQ(obj.id, 3);
    EXPECT_STREQ(obj.description.text, "kept description");
  }
}

// The code form begins with id, type and user flag; it carries no name, stamp or lock. An empty
// description is a length of 0 followed by its closing lines.
TEST_F(BaseTest, CodeFormHasNoNameLine) {
  TestObj obj(5, "n");
  obj.id = 9;
  obj.userFlag = 1;
  std::string text = captureWrite([&](FILE* f) { obj.writeCode(f); });
  EXPECT_EQ(text, "9\t5\t1\n0\n***\n0\t0\t0\n***\n");
  // Starts with another type and name: the type is taken from the stream and becomes 5, while the
  // name stays. dbLoadItem, in contrast, refuses a type that differs from the object's.
  TestObj back(6, "other");
  FILE* f = streamOf(text);
  // The form has no header to read a version from, so the caller passes it in.
  ASSERT_EQ(back.readCode(f, 610), 1);
  fclose(f);
  EXPECT_EQ(back.id, 9);
  EXPECT_EQ(back.type, 5);
  EXPECT_EQ(back.userFlag, 1);
  EXPECT_STREQ(back.name, "other");
}

TEST_F(BaseTest, OmitCodeWritesTheDescriptionAsAnEmptyBlock) {
  TestObj obj(5, "n");
  obj.id = 1;
  obj.stamp = 2;
  char text[] = "secret code";
  obj.description.setText(text, nullptr);
  omitCode = 1;
  std::string written = captureWrite([&](FILE* f) { obj.write(f); });
  omitCode = 0;
  // write itself gives no type and version line; that comes from dbSaveItem. The description's
  // length is 0 although the object still holds its text.
  EXPECT_EQ(written, "n\n1\t5\t2\n0\t0\n0\n***\n0\t0\t0\n***\n");
  EXPECT_STREQ(obj.description.text, "secret code");
}

// Compares three ways of copying: copyTo in normal mode, copyToRT, and copyTo in engine mode. All
// three give the copy the id -1, so it never shares the source's id.
TEST_F(BaseTest, CopiesStartUnlockedWithoutIdAndNeedRelink) {
  TestObj src(5, "src");
  src.id = 21;
  src.stamp = 100;
  src.locked = 1;
  // Cleared so that the copies can be told apart: copyTo sets it to 1 by itself, copyToRT carries
  // the 0 over.
  src.needsRelink = 0;
  src.selCount = 2;
  src.highlight = 4;
  src.scale = 2.5f;
  TestObj owner(17, "scn");
  src.setScenario(&owner);
  char text[] = "about it";
  src.description.setText(text, nullptr);
  src.description.name = strdup("descr");

  TestObj copy(5, "copy");
  src.copyTo(&copy);
  EXPECT_STREQ(copy.name, "src");
  EXPECT_EQ(copy.id, -1);
  // The copy is stamped with the current time, not the source's 100. Two seconds of slack allow
  // for the clock moving on between the copy and this check.
  EXPECT_GE(copy.stamp, (int32_t)time(nullptr) - 2);
  EXPECT_EQ(copy.locked, 0);
  EXPECT_EQ(copy.needsRelink, 1);
  EXPECT_EQ(copy.selCount, 2);
  EXPECT_EQ(copy.origin, &src);
  EXPECT_EQ(copy.scenario, &owner);
  EXPECT_FLOAT_EQ(copy.scale, 2.5f);
  EXPECT_STREQ(copy.description.text, "about it");
  // The text is duplicated, so changing or freeing one description leaves the other intact. The
  // scenario pointer above is shared instead.
  EXPECT_NE(copy.description.text, src.description.text);
  EXPECT_STREQ(copy.description.name, "descr");
  EXPECT_EQ(src.id, 21);   // the source is unchanged

  // copyToRT drops the description's text but keeps its name, and resets selection, lock and
  // highlight.
  TestObj rt(5, "rt");
  src.copyToRT(&rt);
  EXPECT_EQ(rt.description.text, nullptr);
  EXPECT_STREQ(rt.description.name, "descr");
  EXPECT_EQ(rt.selCount, 0);
  EXPECT_EQ(rt.locked, 0);
  EXPECT_EQ(rt.highlight, 0);
  EXPECT_EQ(rt.needsRelink, 0);   // taken from the source
  EXPECT_EQ(rt.id, -1);

  // The engine keeps the source's stamp and no description on copies.
  kernelSetEngine(1);
  // Unlike copyToRT, copyTo in engine mode also leaves out the description's name.
  TestObj engineCopy(5, "e");
  src.copyTo(&engineCopy);
  EXPECT_EQ(engineCopy.stamp, 100);
  EXPECT_EQ(engineCopy.description.text, nullptr);
  EXPECT_EQ(engineCopy.description.name, nullptr);
  EXPECT_EQ(engineCopy.id, -1);
  EXPECT_EQ(engineCopy.needsRelink, 1);
}

// isNameFree chooses the list to search by the object's type: 54 leads to the networks services,
// 119 to the navigation services. The container must be set on the object as well, otherwise every
// name counts as free.
TEST_F(BaseTest, RenameChecksNamesInTheNetworksAndNavigationContainers) {
  TestObj nets(52, "networks");
  TestList sockets;
  sockets.list.addElem(new TestObj(54, "sock_a"));
  TestObj* mine = new TestObj(54, "sock_b");
  sockets.list.addElem(mine);
  FakeNetworks services;
  services.container = &nets;
  // The fake hands out the socket list for this type code.
  services.managerType = 54;
  services.manager = &sockets;
  setNetworksServices(&services);

  mine->setNetworks(&nets);
  EXPECT_EQ(mine->isNameFree("sock_a"), 0);
  EXPECT_EQ(mine->rename("sock a", 1), 0);   // made "sock_a": taken
  EXPECT_EQ(mine->rename("sock_b", 1), 0);   // its own name counts as taken
  EXPECT_STREQ(mine->name, "sock_b");
  // "sock c" becomes "sock_c" before the search, finds no match and is stored in that converted
  // form.
  EXPECT_EQ(mine->rename("sock c", 1), 1);
  EXPECT_STREQ(mine->name, "sock_c");
  // This leaves two elements named "sock_a" in the list, so only the check keeps names unique.
  EXPECT_EQ(mine->rename("sock_a", 0), 1);   // without check nothing is searched
  // None of these characters survives the conversion to an identifier. The refusal leaves the
  // former name in place.
  EXPECT_EQ(mine->rename("<#>", 0), 0);      // an empty identifier is always refused
  EXPECT_STREQ(mine->name, "sock_a");

  TestObj loose(54, "x");   // no networks container: free
  EXPECT_EQ(loose.isNameFree("sock_a"), 1);
  TestObj other(5, "y");    // no container kind
  other.setNetworks(&nets);
  EXPECT_EQ(other.isNameFree("sock_a"), 1);

  TestObj nav(120, "navigation");
  TestList plans;
  plans.list.addElem(new TestObj(119, "plan1"));
  FakeNavigation navServices;
  navServices.container = &nav;
  navServices.managerType = 119;
  navServices.list = &plans;
  setNavigationServices(&navServices);
  // The plan is not in the list itself; the navigation container set below is enough for the
  // search.
  TestObj plan(119, "plan2");
  plan.setNavigation(&nav);
  EXPECT_EQ(plan.isNameFree("plan1"), 0);
  EXPECT_EQ(plan.isNameFree("plan3"), 1);
  TestObj orbit(131, "orb");
  orbit.setNavigation(&nav);
  EXPECT_EQ(orbit.isNameFree("plan1"), 1);   // the orbits are another list
}

TEST_F(BaseTest, SearchCodeInDescriptionOrName) {
  TestObj obj(5, "Alpha");
  char text[] = "call foo(); foo again";
  obj.description.setText(text, nullptr);
  GfxObjList hits;
  // The result counts occurrences, two here, while the list receives the object once.
  EXPECT_EQ(obj.searchCode("foo", nullptr, 0, 0, &hits), 2);
  EXPECT_EQ(hits.count(), 1);
  // With the third argument 1 the matches are replaced in the description, and the result is the
  // number replaced.
  EXPECT_EQ(obj.searchCode("foo", "bar", 1, 0, &hits), 2);
  EXPECT_STREQ(obj.description.text, "call bar(); bar again");
  EXPECT_EQ(hits.count(), 1);   // added once
  // With the fourth argument 1 the name is searched, and only from its start: "Al" matches "Alpha"
  // but "ph" does not.
  EXPECT_EQ(obj.searchCode("Al", nullptr, 0, 1, &hits), 1);
  EXPECT_EQ(obj.searchCode("ph", nullptr, 0, 1, &hits), 0);
  EXPECT_EQ(obj.searchCode("zzz", nullptr, 0, 0, &hits), 0);
  // Descriptions are not searched in engine mode: "bar" now occurs twice in the text, yet the
  // result is 0.
  kernelSetEngine(1);
  EXPECT_EQ(obj.searchCode("bar", nullptr, 0, 0, &hits), 0);
}

TEST_F(BaseTest, NamesAndDescriptions) {
  TestObj obj(5, "abc");
  EXPECT_EQ(obj.equalName("abc"), 1);
  EXPECT_EQ(obj.equalName("ABC"), 0);
  // A null name is accepted and must not crash.
  obj.updateName(nullptr);
  obj.updateName("new name");
  // updateName makes an identifier of the name, so the space becomes an underscore.
  EXPECT_STREQ(obj.name, "new_name");
  char text[] = "what it does";
  obj.description.setText(text, nullptr);
  EXPECT_STREQ(obj.getDescription(), "what it does");
  obj.clear();
  EXPECT_EQ(obj.description.text, nullptr);
  std::ostringstream report;
  obj.Base::describe(report);
  EXPECT_EQ(report.str(), "");
  EXPECT_STREQ(Base::defaultDescription(), "No Description");
  kernelSetEngine(1);
  // In engine mode there is no default text, so callers have to expect null.
  EXPECT_EQ(Base::defaultDescription(), nullptr);
}

}  // namespace
