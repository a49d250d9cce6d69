/*
 * Drives Repository and RepKind against in-memory holders. Objects go in through add, save writes
 * an index (name.rep) plus a .db file for the dirty kinds in a folder of the same name, and load
 * brings back the index while loadKind brings back the objects. The fake holders register
 * themselves on construction and unregister on destruction, so they must be alive before a test
 * stores objects or reads kind files. The fixture gives a test its own folder and binds the
 * program's id counter at 41, which shows whether repository ids leak into it. Index state (items,
 * dirty, loaded) and holder state (lists, reads) are checked apart, since either can change
 * without the other.
 */
#include "dbobj/repository.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/id_counter.h"
#include "core/paths.h"
#include "core/type_codes.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/test_objects.h"
#include "dbobj/viewer_list.h"

namespace {

// A storable object: its text form is the Base form plus one payload line. Its copies keep
// the original's id (as the stored classes of the behaviour and model subsystems do when
// they have one); keepId = false gives copies without id.
class StoredObj : public TestObj {
 public:
  StoredObj(int type, const char* name, int id0 = -1, bool keep = true)
      : TestObj(type, name), keepId(keep) {
    // -1 means no id, which makes add draw a number for the stored copy.
    id = id0;
  }
  Base* duplicate() override {
    // The copy is built with id -1 and takes the original's id last, only under keepId. An
    // original without id passes on -1 either way: Patrol goes in with -1, so its stored copy gets
    // 1 from the counter.
    StoredObj* copy = new StoredObj(type, name, -1, keepId);
    copyTo(copy);
    copy->payload = payload;
    if (keepId) copy->id = id;
    return copy;
  }
  // Only counts calls, so a test can see that add reset the owners of the stored copy.
  void resetOwners() override { ownersReset++; }
  int write(FILE* f) override {
    if (!Base::write(f)) return 0;
    // The payload line must follow the Base form, because read takes them back in the same order.
    fprintf(f, "%d\n", payload);
    return 1;
  }
  int read(FILE* f, int version) override {
    if (!Base::read(f, version)) return 0;
    // fscanf returns the number of values converted, so a missing or non-numeric payload fails the
    // object and, through readKind, the whole kind.
    return fscanf(f, "%d\n", &payload) == 1;
  }
  int payload = 0;
  int ownersReset = 0;
  bool keepId;
};

// The holders: one owning list per kind, written as "%d\n" count and the objects.
class FakeHolders : public RepositoryServices {
 public:
  FakeHolders() { setRepositoryServices(this); }
  ~FakeHolders() override {
    // Unregisters before the objects go, so no call arrives while the lists are being freed. Tests
    // declare the holders ahead of the Repository, which is therefore destroyed first.
    setRepositoryServices(nullptr);
    for (auto& k : lists)
      for (Base* b : k.second) delete b;
  }
  int readKind(int kind, FILE* f, int version) override {
    // Counted before anything can fail, so a failed read counts as well.
    reads[kind]++;
    // A second read replaces the kind's objects instead of doubling them. Pointers to the old ones
    // are dead afterwards.
    clearKind(kind);
    int n = 0;
    if (fscanf(f, "%d\n", &n) != 1) return 0;
    for (int i = 0; i < n; i++) {
      StoredObj* o = new StoredObj(kind, "");
      // The failed object is not in the list yet, so it has to be deleted here. Objects read
      // before it stay in the list.
      if (!o->read(f, version)) {
        delete o;
        return 0;
      }
      lists[kind].push_back(o);
    }
    return 1;
  }
  int writeKind(int kind, FILE* f) override {
    fprintf(f, "%d\n", (int)lists[kind].size());
    for (Base* b : lists[kind]) b->write(f);
    return 1;
  }
  Base* find(int kind, const char* name) override {
    for (Base* b : lists[kind])
      if (b->equalName(name)) return b;
    return nullptr;
  }
  int store(int kind, Base* copy) override {
    // A refused copy is not taken over: returning 0 leaves it with the caller, while 1 means the
    // list owns it.
    if (kind == refuse) return 0;
    lists[kind].push_back(copy);
    return 1;
  }
  void remove(int kind, const char* name) override {
    auto& v = lists[kind];
    for (size_t i = 0; i < v.size(); i++)
      if (v[i]->equalName(name)) {
        // The vector holds raw pointers, so the object is deleted before its slot is erased.
        // Returning at once limits the removal to the first match and avoids going on with shifted
        // positions.
        delete v[i];
        v.erase(v.begin() + (long)i);
        return;
      }
  }
  void clearKind(int kind) override {
    for (Base* b : lists[kind]) delete b;
    lists[kind].clear();
  }
  void clearHolders() override {
    for (int k : {1, 28, 7, 5, 70, 6, 8, 9, 10, 13, 18, 40, 46, 105, 106, 29, 42, 80, 99})
      clearKind(k);
  }
  void renumber() override {
    // Only these three kinds get new ids, in this order. With two objects of kind 1 and one of
    // kind 5, the counter therefore ends at 2, not 3.
    for (int k : {1, 28, 7})
      for (Base* b : lists[k]) b->newId();
  }
  void bindToTemplate(Base* obj) override { bound = obj; }
  void refreshTemplate(int kind, int arg, float value) override {
    // Records the arguments and nothing else. refreshed starts at 0, so a test can read 0 as "not
    // called".
    refreshed = kind;
    refreshArg = arg;
    refreshValue = value;
  }
  void setSettingsRepositoryName(const char* name) override { settingsName = name; }

  std::map<int, std::vector<Base*>> lists;
  std::map<int, int> reads;
  // -1 matches none of the kinds used here, so nothing is refused until a test sets a code.
  int refuse = -1;
  Base* bound = nullptr;
  int refreshed = 0, refreshArg = 0;
  float refreshValue = 0;
  std::string settingsName;
};

class RepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = tempPath("repo");
    // Clears what an earlier run may have left, so that names and files found later come from this
    // test.
    dirRemove(dir.c_str());
    ASSERT_EQ(dirCreate(dir.c_str()), 1);
    // The open database's counter: file mode on its own "last_id.txt".
    db = dir + "/db";
    ASSERT_EQ(dirCreate(db.c_str()), 1);
    // The file and programWord both start at 41, so the program's next id is 42 as long as the
    // repository touches neither.
    writeWholeFile(db + "/last_id.txt", "41\n");
    // The earlier binding is kept for TearDown. programWord dies with the fixture, so leaving it
    // bound would leave a dangling pointer.
    previousWord = setIdFileCounter(&programWord);
    setIdFile(db.c_str());
    setIdMode(0);
  }
  void TearDown() override {
    clearIdFile();
    setIdFileCounter(previousWord);
    dirRemove(dir.c_str());
  }
  std::string file(const std::string& name) { return readWholeFile(dir + "/" + name); }

  std::string dir, db;
  int32_t programWord = 41;
  int32_t* previousWord = nullptr;
};

// Index lines of the kinds that hold nothing, in registration order from `from` on.
std::string emptyKinds(std::initializer_list<int> codes) {
  std::string s;
  // One line per code: {38, 7} gives "38\t0\n7\t0\n".
  for (int c : codes) s += std::to_string(c) + "\t0\n";
  return s;
}

TEST_F(RepositoryTest, FirstSaveWritesIndexCreatesFolderAndWritesDirtyKinds) {
  FakeHolders holders;
  Repository repo;
  StoredObj logic(1, "Patrol");        // no id: takes one from the repository's counter
  StoredObj task(5, "Climb", 7);       // keeps its id
  EXPECT_EQ(repo.add(&logic), &logic);
  EXPECT_EQ(repo.add(&task), &task);
  EXPECT_EQ(repo.changed, 1);
  // Patrol drew the only number, 0 to 1; Climb came with 7 and left the counter alone.
  EXPECT_EQ(repo.idCounter, 1);
  ASSERT_EQ(holders.lists[1].size(), 1u);
  EXPECT_EQ(holders.lists[1][0]->id, 1);
  EXPECT_NE(holders.lists[1][0], &logic);  // a copy is stored
  EXPECT_EQ(static_cast<StoredObj*>(holders.lists[1][0])->ownersReset, 1);
  EXPECT_EQ(logic.id, -1);                 // the original is untouched

  ASSERT_EQ(repo.save(dir.c_str(), "lib"), 1);
  // The first line ends with the id counter, 1 here. Each kind then has a line of code and count,
  // followed by one "name, id" line per item.
  std::string expected = "610\t1\n1\t1\nPatrol\t1\n" + emptyKinds({38, 7}) + "5\t1\nClimb\t7\n" +
                         emptyKinds({70, 6, 8, 9, 10, 13, 28, 137, 29, 18, 40, 106, 105, 46,
                                     41, 98, 42, 80, 99, 65, 81});
  EXPECT_EQ(file("lib.rep"), expected);
  EXPECT_TRUE(dirExists((dir + "/lib").c_str()));
  std::string logicFile = file("lib/Logic.db");
  // The second line is the count from writeKind: one object.
  EXPECT_EQ(logicFile.substr(0, 6), "610\n1\n");
  EXPECT_NE(logicFile.find("Patrol"), std::string::npos);
  EXPECT_TRUE(fileExists((dir + "/lib/Task.db").c_str()));
  EXPECT_FALSE(fileExists((dir + "/lib/Model.db").c_str()));  // not dirty: not written
  // A save that fully succeeds clears the flags and leaves the repository open under the saved
  // name.
  EXPECT_EQ(repo.changed, 0);
  EXPECT_EQ(repo.findKind(1)->dirty, 0);
  EXPECT_EQ(repo.open, 1);
}

TEST_F(RepositoryTest, AddTakesIdsFromItsOwnCounterAndLeavesTheProgramsAlone) {
  FakeHolders holders;
  Repository repo;
  repo.idCounter = 100;
  StoredObj a(1, "A"), b(28, "B");
  repo.add(&a);
  repo.add(&b);
  // Both kinds share one counter: 100 becomes 101 for A, then 102 for B.
  EXPECT_EQ(holders.lists[1][0]->id, 101);
  EXPECT_EQ(holders.lists[28][0]->id, 102);
  EXPECT_EQ(repo.idCounter, 102);
  // The database's counter: file, bound word and mode as before.
  EXPECT_EQ(readWholeFile(db + "/last_id.txt"), "41\n");
  EXPECT_EQ(programWord, 41);
  EXPECT_EQ(getIdMode(), 0);
  // Setting the counter returns the previous binding, so getting &programWord back proves that add
  // restored it.
  EXPECT_EQ(setIdFileCounter(&programWord), &programWord);
  EXPECT_EQ(nextId(), 42);  // the program goes on from its file
}

TEST_F(RepositoryTest, DuplicateOrUnstorableAddStoresNothing) {
  FakeHolders holders;
  Repository repo;
  // again has another id but the same name and kind as first: duplicates are judged by name. 17
  // and 14 are codes the repository does not store.
  StoredObj first(5, "Climb", 3), again(5, "Climb", 4), scenario(17, "Scn"), entity(14, "E");
  repo.add(&first);
  repo.changed = 0;
  for (StoredObj* o : {&again, &scenario, &entity}) {
    // add returns its argument even when it stores nothing, so the result cannot tell success from
    // refusal; has can.
    EXPECT_EQ(repo.add(o), o);
  }
  EXPECT_EQ(holders.lists[5].size(), 1u);
  EXPECT_EQ(repo.findKind(5)->items.count(), 1);
  EXPECT_EQ(repo.changed, 0);
  EXPECT_FALSE(Repository::isStorable(17));
  EXPECT_FALSE(Repository::isStorable(14));
  for (int code : {1, 38, 7, 5, 70, 6, 8, 9, 10, 13, 28, 137, 29, 18, 40, 106, 105, 46, 41, 98,
                   42, 80, 99, 65, 81})
    EXPECT_TRUE(Repository::isStorable(code)) << code;

  // A kind no holder takes (no subsystem installed): the copy is dropped, no item is left.
  holders.refuse = 70;
  StoredObj state(70, "Idle", 9);
  // Taken after state is built, so an equal count after add means the refused duplicate was
  // deleted.
  int before = TestObj::live;
  EXPECT_EQ(repo.add(&state), &state);
  EXPECT_EQ(TestObj::live, before);
  EXPECT_FALSE(repo.has(70, "Idle"));
}

TEST_F(RepositoryTest, LoadReadsTheIndexAndKindFilesOnlyWhenNeeded) {
  {
    // These holders are destroyed at the end of the block, so whatever the second set finds must
    // come from the files.
    FakeHolders holders;
    Repository repo;
    StoredObj logic(1, "Patrol", 12), other(1, "Guard", 13);
    logic.payload = 5;
    repo.add(&logic);
    repo.add(&other);
    ASSERT_EQ(repo.save(dir.c_str(), "lib"), 1);
  }
  FakeHolders holders;
  Repository repo;
  ASSERT_EQ(repo.load(dir.c_str(), "lib"), 1);
  EXPECT_EQ(repo.folder, dir + "/lib");
  EXPECT_TRUE(repo.has(1, "Patrol"));
  EXPECT_FALSE(repo.has(5, "Patrol"));
  EXPECT_EQ(repo.findKind(1)->loaded, 0);
  EXPECT_EQ(repo.find(1, "Patrol"), nullptr);  // find never reads a kind file
  EXPECT_EQ(holders.reads[1], 0);
  // Reads the kind file into the holder and links the index items to the objects found there.
  ASSERT_EQ(repo.loadKind(1), 1);
  Base* found = repo.find(1, "Patrol");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(static_cast<StoredObj*>(found)->payload, 5);
  EXPECT_EQ(repo.findId(1, 13), repo.find(1, "Guard"));
  EXPECT_EQ(repo.findKind(1)->find("Patrol")->object, found);
  EXPECT_EQ(repo.findKind(1)->loaded, 1);
  // Kind 99 is storable but holds no such object, and 17 is not storable at all; both give null.
  EXPECT_EQ(repo.find(99, "Patrol"), nullptr);
  EXPECT_EQ(repo.find(17, "Patrol"), nullptr);

  // A missing kind file leaves the holder as it was.
  EXPECT_EQ(repo.loadKind(38), 0);
  // Adding to a kind not loaded yet reads its file first.
  StoredObj third(1, "Third", 14);
  // Cleared so that the single read counted below belongs to the add on fresh. That read also
  // replaces the kind 1 objects repo was using, as both share these holders.
  holders.reads.clear();
  Repository fresh;
  ASSERT_EQ(fresh.load(dir.c_str(), "lib"), 1);
  fresh.add(&third);
  EXPECT_EQ(holders.reads[1], 1);
  EXPECT_NE(fresh.find(1, "Patrol"), nullptr);
  EXPECT_NE(fresh.find(1, "Third"), nullptr);
}

TEST_F(RepositoryTest, Version29IndexHasNoIdsAndIsResolvedAtOnce) {
  ASSERT_EQ(dirCreate((dir + "/old").c_str()), 1);
  writeWholeFile(dir + "/old.rep", readWholeFile(testDataPath("repository_v29.rep")));
  writeWholeFile(dir + "/old/Logic.db", readWholeFile(testDataPath("repository_v29_logic.db")));
  FakeHolders holders;
  Repository repo;
  ASSERT_EQ(repo.load(dir.c_str(), "old"), 1);
  EXPECT_EQ(repo.idCounter, 57);
  RepKind* logics = repo.findKind(1);
  // Names in this format carry no ids, so load has to read the kind files at once to get them from
  // the objects.
  EXPECT_EQ(logics->loaded, 1);
  ASSERT_EQ(logics->items.count(), 2);
  EXPECT_EQ(logics->find("Alpha")->id, 33);  // taken from its object
  EXPECT_NE(logics->find("Alpha")->object, nullptr);
  EXPECT_EQ(logics->find("Beta")->id, -1);   // no object of that name: unresolved
  EXPECT_EQ(logics->find("Beta")->object, nullptr);
  RepKind* tasks = repo.findKind(5);
  ASSERT_EQ(tasks->items.count(), 1);
  EXPECT_EQ(tasks->items.get(0)->id, -1);
  EXPECT_EQ(tasks->loaded, 1);  // resolved (its file is missing, nothing found)
}

TEST_F(RepositoryTest, MissingRepositoryFallsBackToBase) {
  {
    FakeHolders holders;
    Repository repo;
    StoredObj logic(1, "Shared", 2);
    repo.add(&logic);
    ASSERT_EQ(repo.save(dir.c_str(), "base"), 1);
  }
  FakeHolders holders;
  Repository repo;
  // There is no "mine" index, so load turns to "base", still returns 1, and reports the name it
  // really used through the settings call.
  EXPECT_EQ(repo.load(dir.c_str(), "mine"), 1);
  EXPECT_EQ(holders.settingsName, "base");
  EXPECT_EQ(repo.folder, dir + "/base");
  EXPECT_TRUE(repo.has(1, "Shared"));

  // Index and folder both go, so the fallback has nothing to find either.
  dirRemove((dir + "/base").c_str());
  std::remove((dir + "/base.rep").c_str());
  Repository none;
  EXPECT_EQ(none.load(dir.c_str(), "mine"), 0);
  EXPECT_EQ(none.open, 0);
  EXPECT_EQ(none.loadKind(1), 0);  // closed: a failure, never a success
}

TEST_F(RepositoryTest, IndexWithForeignKindsOrCutShort) {
  // Counter 3, then kind 1 with one name, the unknown kind 500 with two, kind 5 with one, and kind
  // 7 announcing two names but giving only G.
  writeWholeFile(dir + "/odd.rep",
                 "610\t3\n1\t1\nA\t5\n500\t2\nX\t1\nY\t2\n5\t1\nT\t6\n7\t2\nG\t8\n");
  FakeHolders holders;
  Repository repo;
  // A failed load keeps what it had read up to the break, so 0 does not mean an empty repository.
  EXPECT_EQ(repo.load(dir.c_str(), "odd"), 0);  // the group kind is cut short
  EXPECT_TRUE(repo.has(1, "A"));
  EXPECT_TRUE(repo.has(5, "T"));                // read past the foreign kind's names
  EXPECT_EQ(repo.findKind(5)->find("T")->id, 6);
  EXPECT_TRUE(repo.has(7, "G"));

  // Here the item count is not a number; the file after it lacks even the first line.
  writeWholeFile(dir + "/bad.rep", "610\t3\n1\tx\n");
  Repository bad;
  EXPECT_EQ(bad.load(dir.c_str(), "bad"), 0);
  writeWholeFile(dir + "/empty.rep", "");
  Repository empty;
  EXPECT_EQ(empty.load(dir.c_str(), "empty"), 0);
}

TEST_F(RepositoryTest, LongIndexNamesAreCut) {
  std::string longName(100, 'q');
  writeWholeFile(dir + "/long.rep", "610\t0\n5\t1\n" + longName + "\t4\n");
  Repository repo;
  ASSERT_EQ(repo.load(dir.c_str(), "long"), 1);
  RepItem* item = repo.findKind(5)->findId(4);
  ASSERT_NE(item, nullptr);
  // 79 characters are kept. The rest of the long name is skipped, not taken for the id, since the
  // item is found under 4.
  EXPECT_EQ(std::string(item->name), longName.substr(0, 79));
}

TEST_F(RepositoryTest, FolderIsMadeByTheFileSystemAndNamesCannotLeaveIt) {
  FakeHolders holders;
  Repository repo;
  StoredObj logic(1, "L", 1);
  repo.add(&logic);
  // Shell syntax in a name is a plain folder name here.
  const char* name = "lib;touch pwned$(touch pwned2)";
  ASSERT_EQ(repo.save(dir.c_str(), name), 1);
  EXPECT_TRUE(dirExists((dir + "/" + name).c_str()));
  EXPECT_TRUE(fileExists((dir + "/" + name + "/Logic.db").c_str()));
  EXPECT_FALSE(fileExists("pwned"));
  EXPECT_FALSE(fileExists((dir + "/pwned").c_str()));
  EXPECT_FALSE(fileExists("pwned2"));

  for (const char* bad : {"../out", "a/b", "..", ""}) {
    // Bad names are turned down by save and load alike, the empty one included.
    EXPECT_EQ(repo.save(dir.c_str(), bad), 0) << bad;
    EXPECT_EQ(repo.load(dir.c_str(), bad), 0) << bad;
  }
  EXPECT_EQ(repo.save("", "lib"), 0);  // never at the file-system root
  EXPECT_FALSE(fileExists((dir + "/../out.rep").c_str()));
}

TEST_F(RepositoryTest, UnwritableKindFileKeepsTheKindDirty) {
  FakeHolders holders;
  Repository repo;
  StoredObj logic(1, "L", 1), task(5, "T", 2);
  repo.add(&logic);
  repo.add(&task);
  // A folder cannot be opened for writing as a file, so kind 1 fails while the folder "lib" itself
  // stays usable.
  ASSERT_EQ(dirCreate((dir + "/lib/Logic.db").c_str()), 1);  // a folder where the file goes
  EXPECT_EQ(repo.save(dir.c_str(), "lib"), 0);
  EXPECT_EQ(repo.findKind(1)->dirty, 1);
  // One failed kind does not stop the others. Task is written and clean, while Logic stays dirty
  // and changed stays 1, so a later save can try again.
  EXPECT_EQ(repo.findKind(5)->dirty, 0);
  EXPECT_EQ(repo.changed, 1);
  EXPECT_EQ(repo.save((dir + "/missing").c_str(), "lib"), 0);  // index cannot be written
}

TEST_F(RepositoryTest, RemoveDeletesObjectAndItemAndAlwaysDropsTheCurrentObject) {
  FakeHolders holders;
  Repository repo;
  StoredObj task(5, "Climb", 7), other(5, "Dive", 8);
  repo.add(&task);
  repo.add(&other);
  repo.save(dir.c_str(), "lib");
  // Dive is made current but Climb is removed: the current object is dropped even when it is not
  // the one deleted.
  repo.setCurrent(repo.find(5, "Dive"));
  int before = TestObj::live;
  repo.remove(5, "Climb");
  // Exactly one object dies, the stored copy; the local task lives on.
  EXPECT_EQ(TestObj::live, before - 1);
  EXPECT_FALSE(repo.has(5, "Climb"));
  EXPECT_EQ(repo.find(5, "Climb"), nullptr);
  EXPECT_EQ(repo.current, nullptr);
  EXPECT_EQ(repo.changed, 1);
  EXPECT_EQ(repo.findKind(5)->dirty, 1);

  repo.changed = 0;
  repo.setCurrentKind(5);
  repo.remove(5, "Nothing");
  // Removing an unknown name deletes nothing, yet still sets changed and drops the current kind.
  EXPECT_EQ(repo.changed, 1);
  EXPECT_EQ(repo.currentKind, 0);

  repo.removeId(5, 8);
  EXPECT_FALSE(repo.has(5, "Dive"));
  repo.removeId(5, 99);  // no such id: nothing
}

TEST_F(RepositoryTest, ResetRenumbersFromZeroAndMarksKindsDirty) {
  FakeHolders holders;
  Repository repo;
  StoredObj l1(1, "L1", 40), l2(1, "L2", 41), task(5, "T", 42);
  repo.add(&l1);
  repo.add(&l2);
  repo.add(&task);
  // Saving first clears the dirty flags, so those seen below come from reset.
  repo.save(dir.c_str(), "lib");
  repo.reset();
  // The counter restarts at 0 and the two logics take 1 and 2, replacing 40 and 41.
  EXPECT_EQ(repo.idCounter, 2);
  EXPECT_EQ(repo.find(1, "L1")->id, 1);
  EXPECT_EQ(repo.findKind(1)->find("L1")->id, 1);  // the index follows
  EXPECT_EQ(repo.findKind(1)->find("L2")->id, 2);
  EXPECT_EQ(repo.findKind(1)->dirty, 1);
  // Kind 5 is marked although the fake holders give it no new ids; the empty kind 38 is not.
  EXPECT_EQ(repo.findKind(5)->dirty, 1);
  EXPECT_EQ(repo.findKind(38)->dirty, 0);
  EXPECT_EQ(readWholeFile(db + "/last_id.txt"), "41\n");
}

TEST_F(RepositoryTest, ClearEmptiesEveryKind) {
  FakeHolders holders;
  Repository repo;
  StoredObj l(1, "L", 1), t(5, "T", 2);
  repo.add(&l);
  repo.add(&t);
  repo.setCurrent(repo.find(5, "T"));
  repo.clear();
  for (int i = 0; i < repo.kinds.count(); i++) {
    EXPECT_EQ(repo.kinds.get(i)->items.count(), 0);
    // Loaded without items means known to be empty, as opposed to still waiting for its file.
    EXPECT_EQ(repo.kinds.get(i)->loaded, 1);
    EXPECT_EQ(repo.kinds.get(i)->dirty, 0);
  }
  EXPECT_TRUE(holders.lists[1].empty());
  EXPECT_TRUE(holders.lists[5].empty());
  EXPECT_EQ(repo.current, nullptr);
}

TEST_F(RepositoryTest, CurrentObjectIsBoundAndRefreshedThroughItsTemplate) {
  FakeHolders holders;
  Repository repo;
  StoredObj part(18, "Engine", 3), logic(1, "L", 4);
  // part was never added: setCurrent takes the pointer as given and passes that same object on for
  // binding.
  repo.setCurrent(&part);
  EXPECT_EQ(holders.bound, &part);
  repo.setCurrentObject(6);
  EXPECT_EQ(holders.refreshed, 18);
  EXPECT_EQ(holders.refreshArg, 6);
  EXPECT_FLOAT_EQ(holders.refreshValue, 1.0f);
  // Back to 0, so the value left by the first refresh cannot hide a missing or extra call.
  holders.refreshed = 0;
  repo.setCurrent(&logic);
  repo.setCurrentObject(6);
  EXPECT_EQ(holders.refreshed, 0);  // a logic has no template
  repo.setCurrentKind(38);
  // Choosing a kind gives up the current object.
  EXPECT_EQ(repo.current, nullptr);
  EXPECT_EQ(repo.currentKind, 38);
}

// Viewers of one kind (2), known while the test runs: any coded box of type 65.
class OneViewerKind : public ViewerKinds {
 public:
  OneViewerKind() { setViewerKinds(this); }
  ~OneViewerKind() override { setViewerKinds(nullptr); }
  // Must agree with viewerKind: 2 makes a box of type 65, and such a box reports 2. A mismatch
  // would keep written viewers from being rebuilt on reading.
  Base* makeViewer(int kind) override { return kind == 2 ? new CodedBox(65, "") : nullptr; }
  int viewerKind(Base* viewer) override {
    return dynamic_cast<CodedBox*>(viewer) != nullptr && viewer->type == 65 ? 2 : -1;
  }
};

// Viewers are held by the repository's own viewer list: a copy is its own ownerLink7, the
// kind file holds the list's form, and another repository reads them back. The installed
// holders never see the kind.
TEST_F(RepositoryTest, ViewersAreHeldByTheRepositorysViewerList) {
  FakeHolders holders;
  // Declared outside the block because both repositories need the viewer kinds, one to write and
  // one to read.
  OneViewerKind kinds;
  CodedBox osg(65, "Osg"), console(65, "Console");
  {
    Repository repo;
    EXPECT_EQ(repo.add(&osg), &osg);
    EXPECT_EQ(repo.add(&console), &console);
    EXPECT_EQ(repo.add(&osg), &osg);   // stored already
    EXPECT_TRUE(holders.lists[65].empty());
    ASSERT_EQ(repo.viewers.viewers.count(), 2);
    // Osg was added first, so the order comes from sorting, not from insertion.
    EXPECT_STREQ(repo.viewers.viewers.get(0)->name, "Console");   // sorted by name
    BaseObj* stored = dynamic_cast<BaseObj*>(repo.find(65, "Osg"));
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &osg);
    // The link must point at the copy itself, not at the original osg.
    EXPECT_EQ(stored->ownerLink7, stored);
    EXPECT_EQ(repo.findKind(65)->find("Osg")->object, stored);
    ASSERT_EQ(repo.save(dir.c_str(), "lib"), 1);
    EXPECT_EQ(file("lib/Viewer.db").substr(0, 4), "610\n");
    repo.clear();
    EXPECT_EQ(repo.viewers.viewers.count(), 0);
  }
  Repository repo;
  ASSERT_EQ(repo.load(dir.c_str(), "lib"), 1);
  EXPECT_EQ(repo.find(65, "Osg"), nullptr);   // not read before it is needed
  ASSERT_EQ(repo.loadKind(65), 1);
  ASSERT_NE(repo.find(65, "Osg"), nullptr);
  ASSERT_NE(repo.find(65, "Console"), nullptr);
  EXPECT_EQ(repo.findKind(65)->find("Console")->object, repo.find(65, "Console"));
  // One call clears the viewer list and the index alike; Console stays in both.
  repo.remove(65, "Osg");
  EXPECT_EQ(repo.find(65, "Osg"), nullptr);
  EXPECT_EQ(repo.viewers.viewers.count(), 1);
  EXPECT_FALSE(repo.has(65, "Osg"));
}

TEST(RepKindTest, NamesRenameAndFind) {
  RepKind kind(5);
  StoredObj a(5, "A", 1), b(5, "B", 2);
  // RepKind keeps the pointer it is given, without copying. These are stack objects, so it must
  // not delete them.
  kind.add(&a);
  kind.add(&b);
  EXPECT_EQ(kind.rename("A", "B"), 0);  // taken
  EXPECT_EQ(kind.rename("A", ""), 0);
  EXPECT_EQ(kind.rename("Z", "C"), 0);  // nothing named Z
  EXPECT_EQ(kind.rename("A", "C"), 1);
  // A rename reaches the object too, not only the index item.
  EXPECT_STREQ(a.name, "C");
  EXPECT_EQ(kind.find("C")->object, &a);
  EXPECT_EQ(kind.findId(2)->object, &b);
  EXPECT_TRUE(kind.has(5, "B"));
  EXPECT_FALSE(kind.has(6, "B"));
  std::string text = captureWrite([&](FILE* f) { kind.writeNames(f); });
  EXPECT_EQ(text, "5\t2\nC\t1\nB\t2\n");
  // At this level a second item of the same name is accepted, unlike in Repository::add. That
  // makes three items, and remove takes both named B, leaving one.
  kind.add(&b);
  kind.remove("B");  // every item of the name
  EXPECT_EQ(kind.items.count(), 1);

  RepKind old(7);
  FILE* in = streamOf("One word\nTwo\n");
  // Returns the number of names read. In version 29 the whole line is the name, so "One word"
  // keeps its space and the id stays -1.
  EXPECT_EQ(old.readNames(in, 2, 29), 2);
  fclose(in);
  EXPECT_STREQ(old.items.get(0)->name, "One word");
  EXPECT_EQ(old.items.get(1)->id, -1);
  EXPECT_EQ(old.items.get(1)->object, nullptr);
}

}  // namespace
