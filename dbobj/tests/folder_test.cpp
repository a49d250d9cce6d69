/*
 * Exercises the folder tree that groups database objects: saving, loading, relinking, navigation,
 * selection and removal. Members are written as references of id, type and name, and read leaves
 * them as such; relink then asks the registered FolderOwners for the real objects and fills the
 * member lists. FakeOwners plays that part here and must be alive when relink is called. Folders
 * themselves lie in one flat list, with nesting expressed by membership and by an object's folder
 * pointer. The tree's current folder decides what counts as shown, and therefore what can be
 * picked, moved or selected.
 */
#include "dbobj/folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "dbobj/code_item.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// The database's managers as the folder code sees them: one manager type whose objects are a
// vector, and whose folders are those of one tree.
class FakeOwners : public FolderOwners {
 public:
  // Registration is global and lasts as long as the object, so a test creates it just before
  // relink. The destructor sets no owners at all and does not restore earlier ones, so two of
  // these should not overlap.
  FakeOwners() { setFolderOwners(this); }
  ~FakeOwners() override { setFolderOwners(nullptr); }
  Base* find(int managerType, int type, const char* name) override {
    // Counted before the manager type is compared, so that zero means the folder code never asked.
    asked++;
    if (managerType != owner) return nullptr;
    for (Base* o : objects)
      if (o->type == type && o->equalName(name)) return o;
    // Folders are not in the objects vector; a reference of type 61 is looked up by name in the
    // tree under test.
    return type == 61 && tree != nullptr ? tree->findFolder(name) : nullptr;
  }
  int owner = 155;
  std::vector<Base*> objects;
  FolderMgr* tree = nullptr;
  int asked = 0;
};

// The process log in a temporary file while alive.
class CapturedLog {
 public:
  // The old log is saved before the new one takes its place; the members are declared in that
  // order, which is the order of their initialization.
  CapturedLog() : previous_(logFile), file_(tmpfile()) { logFile = file_; }
  ~CapturedLog() {
    logFile = previous_;
    fclose(file_);
  }
  std::string text() {
    fflush(file_);
    // The log is only appended to, so the position after the flush is also its size.
    long size = ftell(file_);
    std::string out((size_t)size, '\0');
    rewind(file_);
    if (size > 0 && fread(&out[0], 1, (size_t)size, file_) != (size_t)size) out.clear();
    // Back to the end, so that later log output is appended; C streams also need a positioning
    // call between reading and writing.
    fseek(file_, 0, SEEK_END);
    return out;
  }

 private:
  FILE* previous_;
  FILE* file_;
};

class FolderTest : public ::testing::Test {
 protected:
  FolderTest() : owner(155, "logics") {}
  void SetUp() override { tree.setName(&owner, "folders"); }
  // The flag is global, so a test that sets it must not pass it on to the next.
  void TearDown() override { omitCode = 0; }

  // Writes the tree and reads it back into `loaded` (named like the original).
  void roundTrip(FolderMgr& from, FolderMgr& loaded) {
    std::string text = captureWrite([&](FILE* f) { from.write(f); });
    // Naming the tree also sets its owner type, which relink needs to choose the manager it asks.
    loaded.setName(&owner, "folders");
    FILE* in = streamOf(text);
    ASSERT_EQ(loaded.read(in, DB_FILE_VERSION), 1) << text;
    fclose(in);
  }

  TestObj owner;
  FolderMgr tree;
};

TEST_F(FolderTest, TreeNamesItselfAfterItsOwner) {
  EXPECT_EQ(tree.ownerType, 155);
  EXPECT_STREQ(tree.name, (std::string(getTypeName(155)) + "::logics::folders").c_str());
  Folder unnamed(&tree, "");
  EXPECT_STREQ(unnamed.name, "Folder");
  EXPECT_EQ(unnamed.type, 61);
}

TEST_F(FolderTest, MembersAreSavedAsReferencesAndComeBackOnRelink) {
  TestObj task(5, "Patrol"), state(70, "Idle");
  task.id = 11;
  state.id = 12;
  Folder* outer = tree.newFolder("outer");
  ASSERT_NE(outer, nullptr);
  outer->rename("Outer", 0);
  outer->x = 30;
  outer->y = 40;
  Folder* inner = tree.newFolder(nullptr);
  inner->rename("Inner", 0);
  inner->id = 21;
  outer->add(&task);
  outer->add(inner);
  inner->add(&state);

  std::string text = captureWrite([&](FILE* f) { tree.write(f); });
  // Both folders are counted although one lies inside the other.
  EXPECT_EQ(text.substr(0, 2), "2\n");
  // The outer folder's part: x and y, the number of members, then id, type and name of each. The
  // nested folder appears as an ordinary member of type 61.
  EXPECT_NE(text.find("30\t40\n2\n11\t5\tPatrol\n21\t61\tInner\n"), std::string::npos) << text;
  EXPECT_NE(text.find("1\n12\t70\tIdle\n"), std::string::npos) << text;

  FolderMgr loaded;
  roundTrip(tree, loaded);
  ASSERT_EQ(loaded.folders.count(), 2);
  Folder* outer2 = loaded.findFolder("Outer");
  Folder* inner2 = loaded.findFolder("Inner");
  ASSERT_NE(outer2, nullptr);
  ASSERT_NE(inner2, nullptr);
  EXPECT_EQ(outer2->x, 30);
  // Reading resolves nothing yet; the members stay empty until relink, when the objects they name
  // can be looked up.
  EXPECT_EQ(outer2->members.count(), 0);
  ASSERT_EQ(outer2->references.count(), 2);
  EXPECT_STREQ(outer2->references.get(1)->name, "Inner");
  EXPECT_EQ(outer2->references.get(1)->type, 61);

  // The loaded objects are fresh copies in the loaded database.
  TestObj task2(5, "Patrol"), state2(70, "Idle");
  FakeOwners owners;
  owners.objects = {&task2, &state2};
  owners.tree = &loaded;
  loaded.current = outer2;
  // The fresh objects were given no ids, yet they are found, because the lookup goes by type and
  // name. The stored id serves for the log message.
  loaded.relink();
  EXPECT_EQ(loaded.current, nullptr);  // the top level after relinking
  ASSERT_EQ(outer2->members.count(), 2);
  EXPECT_EQ(outer2->members.get(0), &task2);
  EXPECT_EQ(outer2->members.get(1), inner2);
  EXPECT_EQ(outer2->references.count(), 0);
  EXPECT_EQ(task2.folder, outer2);
  EXPECT_EQ(inner2->folder, outer2);
  EXPECT_EQ(state2.folder, inner2);
  EXPECT_EQ(loaded.getParent(inner2), outer2);
  EXPECT_EQ(loaded.getParent(outer2), nullptr);
  // With the top level current, only folders without a parent are shown.
  EXPECT_FALSE(loaded.isShown(inner2));
  EXPECT_TRUE(loaded.isShown(outer2));
}

TEST_F(FolderTest, UnresolvedMemberIsLoggedAndDropped) {
  TestObj kept(5, "Kept"), gone(5, "Gone");
  gone.id = 9;
  Folder* folder = tree.newFolder(nullptr);
  folder->add(&kept);
  folder->add(&gone);
  FolderMgr loaded;
  roundTrip(tree, loaded);

  TestObj kept2(5, "Kept");
  FakeOwners owners;
  owners.objects = {&kept2};
  CapturedLog log;
  loaded.relink();
  // The id in the message is the one saved in the file. The member that was found is kept, and the
  // reference list is emptied for both.
  EXPECT_EQ(log.text(), "Cannot retreive object <Gone> id: 9!\n");
  Folder* f = loaded.folders.get(0);
  ASSERT_EQ(f->members.count(), 1);
  EXPECT_EQ(f->members.get(0), &kept2);
  EXPECT_EQ(f->references.count(), 0);
}

TEST_F(FolderTest, OnlyTheFiveManagerTypesResolveMembers) {
  TestObj other(52, "network");
  FolderMgr foreign;
  foreign.setName(&other, "folders");
  TestObj member(53, "item");
  member.id = 4;
  foreign.newFolder(nullptr)->add(&member);
  std::string text = captureWrite([&](FILE* f) { foreign.write(f); });
  FolderMgr loaded;
  loaded.setName(&other, "folders");
  FILE* in = streamOf(text);
  ASSERT_EQ(loaded.read(in, DB_FILE_VERSION), 1);
  fclose(in);

  FakeOwners owners;
  // The fake would answer for this type, so a lookup would succeed if it were made. That it is
  // never asked shows that the tree checks its own owner type first.
  owners.owner = 52;
  owners.objects = {&member};
  CapturedLog log;
  loaded.relink();
  EXPECT_EQ(owners.asked, 0);
  EXPECT_EQ(log.text(), "Cannot retreive object <item> id: 4!\n");
  EXPECT_EQ(loaded.folders.get(0)->members.count(), 0);
}

TEST_F(FolderTest, EmptyTreeAndOmitCodeWriteZero) {
  EXPECT_EQ(captureWrite([&](FILE* f) { tree.write(f); }), "0\n");
  tree.newFolder(nullptr);
  tree.newFolder(nullptr);
  omitCode = 1;
  // Two folders exist, but a set omitCode makes the tree write the same as an empty one, which
  // still reads as a valid file.
  EXPECT_EQ(captureWrite([&](FILE* f) { tree.write(f); }), "0\n");
}

TEST_F(FolderTest, CrLfFileWithBlankAndLongMemberNamesReads) {
  // A folder written by another platform: CR LF line ends; a member whose name holds a blank;
  // one whose name is longer than the 79 characters a reference keeps.
  std::string longName(90, 'n');
  std::string base = captureWrite([](FILE* f) {
    Folder model(nullptr, "Stored");
    model.id = 3;
    // The qualified call writes the base part alone, without the folder's position and members.
    // Those are added by hand below, so that their line ends and names can be chosen freely.
    model.Base::write(f);
  });
  std::string crlf;
  for (char c : base) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  crlf += "5\t6\r\n2\r\n7\t5\tTwo words\r\n8\t5\t" + longName + "\r\n";
  FolderMgr loaded;
  loaded.setName(&owner, "folders");
  FILE* in = streamOf("1\r\n" + crlf);
  ASSERT_EQ(loaded.read(in, DB_FILE_VERSION), 1);
  fclose(in);
  Folder* f = loaded.findFolder("Stored");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->id, 3);
  EXPECT_EQ(f->x, 5);
  EXPECT_EQ(f->y, 6);
  ASSERT_EQ(f->references.count(), 2);
  // The name runs to the end of its line, so a blank does not end it, and the carriage return is
  // not left in it.
  EXPECT_STREQ(f->references.get(0)->name, "Two words");
  EXPECT_EQ(std::string(f->references.get(1)->name), longName.substr(0, 79));
}

TEST_F(FolderTest, TreeCutShortKeepsTheFoldersReadBeforeTheFault) {
  Folder* a = tree.newFolder(nullptr);
  a->rename("A", 0);
  TestObj m(5, "m");
  Folder* b = tree.newFolder(nullptr);
  b->rename("B", 0);
  b->add(&m);
  std::string text = captureWrite([&](FILE* f) { tree.write(f); });
  // The cut removes type and name from the member line of "B", leaving the id alone, while "A" is
  // complete.
  text = text.substr(0, text.rfind("\t5\tm"));  // the last member line cut
  FolderMgr loaded;
  loaded.setName(&owner, "folders");
  FILE* in = streamOf(text);
  EXPECT_EQ(loaded.read(in, DB_FILE_VERSION), 0);
  fclose(in);
  ASSERT_EQ(loaded.folders.count(), 1);
  EXPECT_STREQ(loaded.folders.get(0)->name, "A");

  FILE* bad = streamOf("x\n");
  EXPECT_EQ(loaded.read(bad, DB_FILE_VERSION), 0);
  fclose(bad);
  // A count that is not a number fails before anything is changed, so "A" from the earlier read
  // remains.
  EXPECT_EQ(loaded.folders.count(), 1);
}

TEST_F(FolderTest, PickAndRectangleUseTheIconBoxWhicheverWayItsCornersLie) {
  struct Corners {
    FolderCorner c1, c3;
  };
  // All three layouts span x from 10 to 50 and y from 10 to 40; only the corner that is stored
  // first differs.
  const Corners layouts[] = {
      {{10, 10}, {50, 40}},  // c1 top-left, c3 bottom-right (y down)
      {{10, 40}, {50, 10}},  // c1 lower on screen than c3
      {{50, 40}, {10, 10}},
  };
  struct Hit {
    int x, y;
    bool hit;
  };
  // The border does not belong to the box: x 11 hits, x 10 and x 50 miss, and the same holds for y
  // 10 and y 40.
  const Hit hits[] = {{30, 25, true}, {11, 11, true}, {49, 39, true},
                      {10, 25, false}, {50, 25, false}, {30, 10, false}, {30, 40, false},
                      {5, 25, false}};
  struct Rect {
    int x1, y1, x2, y2;
    int selected;
  };
  // The rectangle has to lie strictly outside the box on all sides. From 9 to 51 encloses it,
  // while an edge at 10 or 50 only touches it and selects nothing.
  const Rect rects[] = {{9, 9, 51, 41, 1}, {10, 9, 51, 41, 0}, {9, 9, 50, 41, 0},
                        {9, 10, 51, 41, 0}, {9, 9, 51, 40, 0}};
  for (const Corners& l : layouts) {
    Folder f(&tree, "f");
    f.c1 = l.c1;
    f.c3 = l.c3;
    for (const Hit& h : hits)
      EXPECT_EQ(f.pick(h.x, h.y, 0) == &f, h.hit)
          << h.x << "," << h.y << " corners " << l.c1.x << "," << l.c1.y;
    for (const Rect& r : rects) {
      // Clears the selection left by the previous rectangle, which could otherwise show up in the
      // next result.
      f.select(0);
      EXPECT_EQ(f.isInside(r.x1, r.y1, r.x2, r.y2), r.selected) << r.x1 << "," << r.y1;
    }
  }
}

TEST_F(FolderTest, AddRemoveAndFind) {
  Folder* f = tree.newFolder(nullptr);
  f->rename("F", 0);
  f->id = 70;
  TestObj a(5, "a");
  a.id = 1;
  EXPECT_EQ(f->add(nullptr), 0);
  EXPECT_EQ(f->add(&a), 1);
  // Breaks the back link by hand to show that adding a present member repairs it, even though the
  // result is 0.
  a.folder = nullptr;
  EXPECT_EQ(f->add(&a), 0);  // already a member: only the link is set again
  EXPECT_EQ(a.folder, f);
  EXPECT_EQ(f->members.count(), 1);
  EXPECT_EQ(f->findId(5, 1), &a);
  // A folder's search covers the folder itself as well as its members.
  EXPECT_EQ(f->findId(61, 70), f);
  EXPECT_EQ(f->findName(5, "a"), &a);
  EXPECT_EQ(f->findName(5, "A"), nullptr);
  EXPECT_EQ(tree.findId(5, 1), &a);
  EXPECT_EQ(tree.findName(61, "F"), f);
  EXPECT_EQ(tree.findFolderId(70), f);
  EXPECT_EQ(f->remove(&a), 1);
  EXPECT_EQ(a.folder, nullptr);
  EXPECT_EQ(f->remove(&a), 0);
}

TEST_F(FolderTest, OpenCloseAndGoUp) {
  EXPECT_EQ(tree.goUp(), nullptr);  // top level: stays there, nothing selected
  EXPECT_EQ(tree.current, nullptr);
  EXPECT_EQ(tree.countSelected(), 0);
  // No selection gives a null pointer and not an empty list. When a list is returned, the caller
  // owns it and deletes it, as below.
  EXPECT_EQ(tree.getAllSelected(ALL), nullptr);

  Folder* outer = tree.newFolder(nullptr);
  outer->select(1);
  outer->open();
  EXPECT_EQ(tree.current, outer);
  // Opening a folder also clears its selection, so it is not moved or deleted while the view is
  // inside it.
  EXPECT_EQ(outer->selCount, 0);
  Folder* inner = tree.newFolder("inner");  // made inside the current folder
  EXPECT_EQ(inner->folder, outer);
  EXPECT_TRUE(outer->members.hasElem(inner));
  inner->open();
  outer->close();  // not current: nothing
  EXPECT_EQ(tree.current, inner);
  inner->close();
  EXPECT_EQ(tree.current, outer);
  // Closing the inner folder makes its parent current and leaves that parent selected; goUp, by
  // contrast, ends with nothing selected.
  EXPECT_EQ(outer->selCount, 1);
  EXPECT_EQ(tree.getSelected(), outer);
  GfxObjList* selected = tree.getAllSelected(61);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->count(), 1);
  delete selected;
  EXPECT_EQ(tree.getAllSelected(5), nullptr);
  EXPECT_EQ(tree.goUp(), nullptr);
  EXPECT_EQ(tree.countSelected(), 0);
}

TEST_F(FolderTest, NewDeleteAndRenameFolders) {
  Folder* a = tree.newFolder(nullptr);
  EXPECT_STREQ(a->name, "folder");
  a->rename("A", 0);
  EXPECT_EQ(tree.newFolder("A"), nullptr);  // the name is taken
  // The argument is only tested for being free: the new folder is called "folder" until
  // renameFolder below gives it the name B.
  Folder* b = tree.newFolder("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(tree.renameFolder("folder", "A"), 0);
  EXPECT_EQ(tree.renameFolder("folder", "B"), 1);
  EXPECT_EQ(tree.findFolder("B"), b);

  TestObj m(5, "m");
  a->add(&m);
  // Three results to tell apart: -1 for a folder that still has members, 0 for one not found, 1
  // for success.
  EXPECT_EQ(tree.removeFolder("A"), -1);  // still has members: kept
  EXPECT_EQ(tree.findFolder("A"), a);
  EXPECT_EQ(tree.removeFolder("none"), 0);
  Folder stranger(&tree, "stranger");
  // It names this tree as its manager but was never put into the list, and only listed folders are
  // deleted.
  EXPECT_EQ(tree.deleteFolder(&stranger), 0);
  a->remove(&m);
  EXPECT_EQ(tree.deleteFolder(a), 1);
  EXPECT_EQ(tree.folders.count(), 1);
}

TEST_F(FolderTest, DeletedSubFolderLeavesItsParentEvenWhenTheParentIsNotCurrent) {
  Folder* parent = tree.newFolder(nullptr);
  parent->rename("P", 0);
  Folder* child = tree.newFolder(nullptr);
  child->rename("C", 0);
  parent->add(child);
  ASSERT_EQ(tree.current, nullptr);  // the parent is not the current folder
  EXPECT_EQ(tree.deleteFolder(child), 1);
  EXPECT_EQ(parent->members.count(), 0);  // no pointer to the deleted folder is left
  std::string text = captureWrite([&](FILE* f) { tree.write(f); });
  // The parent is written with a member count of zero, so no reference to the deleted folder
  // reaches the file.
  EXPECT_NE(text.find("\n0\n"), std::string::npos);

  // Deleting the current folder takes the view up to its parent.
  Folder* sub = tree.newFolder(nullptr);
  parent->add(sub);
  sub->open();
  EXPECT_EQ(tree.deleteFolder(sub), 1);
  EXPECT_EQ(tree.current, parent);
}

TEST_F(FolderTest, ShownFoldersAloneMoveAndPick) {
  Folder* top = tree.newFolder(nullptr);
  Folder* nested = tree.newFolder(nullptr);
  top->add(nested);
  for (Folder* f : {top, nested}) {
    // Both boxes are the same, so only the question of being shown can tell the two folders apart.
    f->c1 = {0, 0};
    f->c3 = {20, 20};
    f->select(1);
    f->word1 = 1;
  }
  EXPECT_EQ(tree.getMarked(), top);
  EXPECT_EQ(tree.pick(10, 10, 0), top);
  EXPECT_EQ(tree.getMarked(), nullptr);  // the pick marks were cleared
  EXPECT_EQ(tree.pickOther(10, 10, 0, top), nullptr);  // the nested one is not shown
  EXPECT_EQ(tree.pickType(10, 10, 0, 5), nullptr);
  EXPECT_EQ(tree.pickTypeOther(10, 10, 0, 61, nullptr), top);
  tree.moveSelected(3, 4);
  EXPECT_EQ(top->x, 3);
  EXPECT_EQ(nested->x, 0);
  tree.deselect(ALL);
  // Moving changed x and y but not the box corners: had they moved to 3 and 23, the rectangle up
  // to 21 would not enclose them. The result 0 is not the number of folders selected.
  EXPECT_EQ(tree.selectInside(-1, -1, 21, 21), 0);
  EXPECT_EQ(top->selCount, 1);
  EXPECT_EQ(nested->selCount, 0);
}

TEST_F(FolderTest, CopyKeepsPlaceButNoMembers) {
  Folder* f = tree.newFolder(nullptr);
  f->x = 7;
  f->c3 = {9, 9};
  f->id = 44;
  TestObj m(5, "m");
  f->add(&m);
  f->references.addElem(new ObjRef);
  Base* copy = f->duplicate();
  Folder* c = static_cast<Folder*>(copy);
  EXPECT_EQ(c->manager, &tree);
  EXPECT_EQ(c->x, 7);
  EXPECT_EQ(c->c3.x, 9);
  // A copy has no id of its own yet, and no members, since an object's single folder pointer
  // cannot name both folders.
  EXPECT_EQ(c->id, -1);
  EXPECT_EQ(c->members.count(), 0);
  EXPECT_EQ(c->references.count(), 0);
  delete copy;
  EXPECT_EQ(f->members.count(), 1);
}

TEST_F(FolderTest, ClearForgetsMembersWithoutDeletingThem) {
  int before = TestObj::live;
  {
    TestObj m(5, "m");
    Folder* f = tree.newFolder(nullptr);
    f->add(&m);
    tree.clear();
    EXPECT_EQ(tree.folders.count(), 0);
    // The object is on the stack, so the live count would have dropped had clear destroyed it.
    EXPECT_EQ(TestObj::live, before + 1);
    m.folder = nullptr;  // the folder is gone; its member is not
  }
  EXPECT_EQ(TestObj::live, before);
}

TEST_F(FolderTest, ObjectLeavesItsFolderForTheParent) {
  Folder* parent = tree.newFolder(nullptr);
  Folder* child = tree.newFolder(nullptr);
  parent->add(child);
  TestObj m(5, "m");
  EXPECT_EQ(m.leaveFolder(), 0);
  child->add(&m);
  // Leaving goes up one level at a time: first from child to parent, then from parent to the top
  // level, where folder is null.
  EXPECT_EQ(m.leaveFolder(), 1);
  EXPECT_EQ(m.folder, parent);
  EXPECT_FALSE(child->members.hasElem(&m));
  EXPECT_TRUE(parent->members.hasElem(&m));
  EXPECT_EQ(m.leaveFolder(), 1);  // out of the top folder: the top level
  EXPECT_EQ(m.folder, nullptr);
  EXPECT_FALSE(parent->members.hasElem(&m));
}

TEST_F(FolderTest, RemoveMemberTakesTheObjectOutOfEveryFolder) {
  Folder* a = tree.newFolder(nullptr);
  Folder* b = tree.newFolder(nullptr);
  TestObj m(5, "m");
  a->add(&m);
  b->add(&m);
  // The object's folder pointer names only one of the two folders, so following it would miss the
  // other; the whole list has to be searched.
  tree.removeMember(&m);
  EXPECT_EQ(a->members.count(), 0);
  EXPECT_EQ(b->members.count(), 0);
  EXPECT_EQ(m.folder, nullptr);
}

}  // namespace
