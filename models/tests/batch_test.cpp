// Batches and the batch list: naming, the active chain and the control block's batch word,
// old records, runtime messages, box editing, exchange files and relinking.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/shared_memory.h"
#include "core/tests/support/child_process.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/arrow.h"
#include "dbobj/repository.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "models/batch.h"
#include "models/pattern.h"
#include "platform/fs.h"
#include "platform/shared_memory.h"
#include "models/tests/support/model_test_env.h"

namespace {

// Goes through testKey both for connecting the segment and for removing it, so the two calls must
// use the same number or the segment is left behind.
constexpr int kBlockKey = 7;

// The fixture keeps two process-wide values, the save mode and the control block pointer, and puts
// them back in TearDown. That also runs when an ASSERT leaves a test early, so a failed test does
// not pass its settings on to the next.
class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installPatterns();
    withoutFolder = preferences()->saveWithoutFolder;
    savedBlock = rtc_shm;
  }
  void TearDown() override {
    preferences()->saveWithoutFolder = withoutFolder;
    rtc_shm = savedBlock;
  }
  // A chain A -> B, and C on its own.
  void chain(BatchList& list) {
    // With empty names in a new list these become Bat, Bat2 and Bat3. The pointers refer to
    // batches of the list passed in, so they are good only while that list lives, and another call
    // overwrites them.
    a = list.create(100, 100, "");
    b = list.create(100, 200, "");
    c = list.create(300, 100, "");
    a->arrow->setTo(b, 2);
  }

  ModelInstall install;
  int withoutFolder = 1;
  RtcSharedMem* savedBlock = nullptr;
  BatchRep *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(BatchTest, NamesGoBatThenUniqueThenId) {
  BatchList list;
  // The requested name is not taken over: "Mine" still gives "Bat".
  EXPECT_STREQ("Bat", list.create(0, 0, "Mine")->name);
  EXPECT_STREQ("Bat2", list.create(0, 0, "")->name);
  EXPECT_STREQ("Bat3", list.create(0, 0, "")->name);
  // A list in which every form is taken.
  struct Crowded : BatchList {
    // Once the list holds one batch, every name starting with "Bat" looks taken. The first create
    // meets an empty list; the second finds no free numbered name and has to fall back to "batch_"
    // and its id, which this prefix test lets through.
    Base* find(const char* name, const char* base) override {
      if (std::strncmp(name, "Bat", 3) == 0) return batches.count() ? batches.get(0) : nullptr;
      return BatchList::find(name, base);
    }
  } crowded;
  crowded.create(0, 0, "");
  BatchRep* last = crowded.create(0, 0, "");
  EXPECT_EQ("batch_" + std::to_string(last->id), last->name);
  // "Bat2" is held by the second batch, so this rename is refused and "Bat" keeps its name for the
  // next line.
  EXPECT_EQ(0, list.renameBatch("Bat", "Bat2"));
  EXPECT_EQ(1, list.renameBatch("Bat", "Run"));
  EXPECT_NE(nullptr, list.findByName("Run"));
}

TEST_F(BatchTest, ActiveChainAndControlBlockWord) {
  int how = 0;
  auto* block = static_cast<RtcSharedMem*>(
      SharedMemMgr::connect(testKey(kBlockKey), (int)sizeof(RtcSharedMem), &how));
  ASSERT_NE(nullptr, block);
  rtc_shm = block;
  BatchList list;
  chain(list);
  list.setActive(a);
  list.updateActive();
  EXPECT_EQ(a, list.findActive());
  EXPECT_EQ(1, list.hasActiveBatch());
  EXPECT_EQ(1, block->batch);
  struct Flags {
    BatchRep* batch;
    int active, idle;
  };
  // A is the active one, B is reached through A's arrow and so is not idle though not active, and
  // C lies outside the chain and is idle.
  for (Flags f : {Flags{a, 1, 0}, Flags{b, 0, 0}, Flags{c, 0, 1}}) {
    EXPECT_EQ(f.active, f.batch->active) << f.batch->name;
    EXPECT_EQ(f.idle, f.batch->idle) << f.batch->name;
  }
  list.setActive(c);
  EXPECT_EQ(0, a->active);
  EXPECT_EQ(1, a->idle);
  EXPECT_EQ(1, b->idle);
  EXPECT_EQ(0, c->idle);
  // A loop in the chain ends.
  b->arrow->setTo(a, 2);
  // The chain is now A -> B -> A, so following the arrows has to stop at a batch already met or
  // this call would not return. B was idle after the switch to C; 0 on the next line shows that it
  // was reached again.
  list.setActive(a);
  EXPECT_EQ(0, b->idle);
  // Removing the active batch clears the block's word by itself, without another updateActive.
  list.removeObject(a);
  EXPECT_EQ(nullptr, list.findActive());
  EXPECT_EQ(0, block->batch);
  EXPECT_EQ(0, list.hasActiveBatch());
  // Cleared before the release because the list is destroyed only at the end of the test, when the
  // segment is already gone.
  rtc_shm = nullptr;
  SharedMemMgr::release(block);
  shmRemoveKey(testKey(kBlockKey));
}

TEST_F(BatchTest, ChainOrderAndCopies) {
  BatchList list;
  chain(list);
  // The batches were created as A, B, C, but the chain now runs C -> A -> B, and that is the order
  // expected below.
  c->arrow->setTo(a, 2);
  list.orderByChain();
  ASSERT_EQ(3, list.count());
  EXPECT_EQ(c, list.at(0));
  EXPECT_EQ(a, list.at(1));
  EXPECT_EQ(b, list.at(2));
  BatchList other;
  other.create(0, 0, "");
  // The target's own batch is replaced, not kept: three batches afterwards, not four. Each copy
  // belongs to the new list and has its own arrow.
  list.copyTo(&other);
  ASSERT_EQ(3, other.count());
  EXPECT_STREQ(c->name, other.at(0)->name);
  EXPECT_EQ(&other, other.at(0)->list);
  EXPECT_NE(c->arrow, other.at(0)->arrow);
  EXPECT_EQ(3, list.allIdle());
}

TEST_F(BatchTest, OldListReadsWithoutLinkedNames) {
  // A version-286 list: flags, count, one batch without a linked-name line.
  std::string node = oldNodeText(286, TT_Batch, "Old");
  std::string text = "81\t286\n0\n1\n81\n0\t1\t0\t5\nNULL\n" + node;
  install.write("db/batchs.db", text);
  FILE* main = fopen(install.path("main.txt").c_str(), "w");
  fputs("batchs.db\n", main);
  fclose(main);
  main = fopen(install.path("main.txt").c_str(), "r");
  BatchList list;
  // The main file supplies only the name line. The 610 passed here is its version, while the list
  // file states 286 in its own header, and that one has to decide how the batch record is read,
  // since no linked name is present.
  ASSERT_EQ(1, list.load(main, 610, install.path("db").c_str()));
  fclose(main);
  ASSERT_EQ(1, list.count());
  EXPECT_STREQ("Old", list.at(0)->name);
  EXPECT_STREQ("", list.at(0)->linkedName);
  EXPECT_EQ(5, list.at(0)->word);
  // Fitted: files below 562 get the default half sizes.
  EXPECT_EQ(24, list.at(0)->width);
  EXPECT_EQ(25, list.at(0)->height);
}

TEST_F(BatchTest, RuntimeMessagesNameTheirBatch) {
  BatchList list;
  chain(list);
  MonRecord msg{};
  std::memset(msg.object, 'x', sizeof msg.object);   // no terminator inside the field
  msg.value = 2;
  std::snprintf(msg.text2, sizeof msg.text2, "7");
  // 0 means that no batch was addressed; the batches stay as they were.
  EXPECT_EQ(0, list.onRuntimeMsg(&msg, 1));
  EXPECT_EQ(0, a->state);
  std::snprintf(msg.object, sizeof msg.object, "%s", "Other");
  EXPECT_EQ(0, list.onRuntimeMsg(&msg, 1));
  for (BatchRep* x : {a, b, c}) EXPECT_EQ(0, x->iteration);
  std::snprintf(msg.object, sizeof msg.object, "%s", b->name);
  // The iteration is the leading number of the text: "12abc" gives 12, no digits give 0, a sign is
  // kept, and a number too large for an int stops at 2147483647.
  struct Case {
    const char* text;
    int iteration;
  } cases[] = {{"7", 7}, {"12abc", 12}, {"", 0}, {"99999999999999", 2147483647}, {"-3", -3}};
  for (const Case& k : cases) {
    std::snprintf(msg.text2, sizeof msg.text2, "%s", k.text);
    EXPECT_EQ(2, list.onRuntimeMsg(&msg, 1)) << k.text;
    EXPECT_EQ(2, b->state);
    EXPECT_EQ(k.iteration, b->iteration) << k.text;
  }
  std::memset(msg.text2, '9', sizeof msg.text2);     // no terminator: read inside the field
  list.onRuntimeMsg(&msg, 1);
  EXPECT_EQ(2147483647, b->iteration);
  EXPECT_EQ(0, a->state);
  // The message still carries the value 2 and still finds its batch, but with 0 as the second
  // argument the state becomes 0. The return value is therefore not the new state.
  EXPECT_EQ(2, list.onRuntimeMsg(&msg, 0));
  EXPECT_EQ(0, b->state);
  // The run marks go back with the database's update.
  b->iteration = 4;
  b->state = 3;
  list.updateAll();
  EXPECT_EQ(0, b->iteration);
  EXPECT_EQ(0, b->state);
}

TEST_F(BatchTest, BoxHandlesAndResize) {
  BatchList list;
  BatchRep* x = list.create(200, 200, "");
  // The fraction is dropped after the subtraction: 200 - 31.2 = 168.8 gives 168. Cutting 31.2 to
  // 31 first would give 169.
  EXPECT_EQ(168, x->bounds[0]);        // 24 x 1.3 (towards zero)
  EXPECT_EQ(200 + 32, x->bounds[3]);   // 25 x 1.3 (rounded towards zero)
  // Sides are numbered 1 left, 2 top, 3 right, 4 bottom; 5 is the top-left and 6 the bottom-right
  // corner, and -1 is the inside. A point 2 units inside both left and top counts as the corner,
  // not as a side.
  struct Case {
    int px, py, spot;
  } cases[] = {
      {x->bounds[0], 200, 1}, {200, x->bounds[1], 2}, {x->bounds[2], 200, 3},
      {200, x->bounds[3], 4}, {x->bounds[0] + 2, x->bounds[1] + 2, 5},
      {x->bounds[2] - 1, x->bounds[3] - 1, 6}, {200, 200, -1},
  };
  for (const Case& k : cases) EXPECT_EQ(k.spot, x->hitSide(k.px, k.py)) << k.px << "," << k.py;
  // Dragging the bottom-right corner: half sizes follow, never below 25.
  ASSERT_EQ(x, x->pick(x->bounds[2], x->bounds[3], 0));
  // The half size is half the distance from the centre to the pointer: 10 and 12 give 5 and 6,
  // both raised to 25.
  x->moveTo(210, 212);
  EXPECT_EQ(25, x->width);
  EXPECT_EQ(25, x->height);
  // From the centre (200, 200) the pointer is 100 and 120 away, which gives 50 and 60.
  x->moveTo(300, 320);
  EXPECT_EQ(50, x->width);
  EXPECT_EQ(60, x->height);
  x->update();
  // The body moves the box with its arrow.
  ASSERT_EQ(x, x->pick(200, 200, 0));
  // The same call that resized before now moves the box, because the last pick hit the body. A
  // pick has to come before moveTo to choose between the two.
  x->moveTo(250, 260);
  EXPECT_EQ(250, x->x);
  EXPECT_EQ(260, x->y);
}

TEST_F(BatchTest, ExchangeFileAndRefusedImport) {
  BatchList list;
  chain(list);
  list.setActive(a);
  ASSERT_EQ(1, list.exportFile("runs"));
  EXPECT_TRUE(fileExists(install.path("Data/shared/runs.vwr").c_str()));
  EXPECT_EQ(0u, install.read("Data/shared/runs.vwr").find("81\t610\n"));

  BatchList other;
  other.create(0, 0, "");
  // A viewer file (another type) and a file cut short are refused; the list is unchanged.
  install.write("Data/shared/view.vwr", "65\t610\n0\n0\n0\n");
  EXPECT_EQ(0, other.importFile("view"));
  std::string good = install.read("Data/shared/runs.vwr");
  // Half a file still has a valid header, so the fault shows only while the records are being
  // read. The list may not be emptied before the whole file has been read.
  install.write("Data/shared/cut.vwr", good.substr(0, good.size() / 2));
  EXPECT_EQ(0, other.importFile("cut"));
  ASSERT_EQ(1, other.count());

  // Only runs.vwr exists, so the ending of the given path is replaced. The import then replaces
  // the list's batch, keeps the active mark and the arrow, and gives new ids.
  ASSERT_EQ(1, other.importFile(install.path("Data/shared/runs.txt").c_str()));
  ASSERT_EQ(3, other.count());
  BatchRep* first = other.findActive();
  ASSERT_NE(nullptr, first);
  EXPECT_STREQ(a->name, first->name);
  EXPECT_EQ(other.findByName(b->name), first->next());
  EXPECT_NE(a->id, first->id);
}

TEST_F(BatchTest, DatabaseFilesAndMissingArrowTarget) {
  // 1 writes the batches into the main file, 0 into batchs.db beside it.
  for (int inlineMode : {1, 0}) {
    preferences()->saveWithoutFolder = inlineMode;
    Database db;
    BatchList* list = dynamic_cast<BatchList*>(db.batches);
    ASSERT_NE(nullptr, list);
    chain(*list);
    list->setActive(a);
    std::snprintf(c->linkedName, sizeof c->linkedName, "Scn");
    ASSERT_EQ(1, db.save(install.root().c_str(), "bt"));
    // Relinked as a load relinks and saved again once the folder numbers the ids (the
    // networks' standard types are in the file with their ids).
    db.relinkAll();
    ASSERT_EQ(1, db.save(install.root().c_str(), "bt"));
    const std::string main = install.read("bt/bt.db");
    EXPECT_EQ(!inlineMode, fileExists(install.path("bt/batchs.db").c_str()));
    const std::string batches = inlineMode ? "" : install.read("bt/batchs.db");
    Database again;
    ASSERT_EQ(1, again.load(install.root().c_str(), "bt"));
    BatchList* back = dynamic_cast<BatchList*>(again.batches);
    ASSERT_EQ(3, back->count());
    BatchRep* active = back->findActive();
    ASSERT_NE(nullptr, active);
    EXPECT_EQ(back->findByName(b->name), active->next());
    EXPECT_STREQ("Scn", back->findByName(c->name)->linkedName);
    ASSERT_EQ(1, again.save(install.root().c_str(), "bt"));
    // Drops the first two lines, so the comparison starts at the newline that ends the second:
    // "a\nb\nc" gives "\nc".
    auto tail = [](const std::string& s) { return s.substr(s.find('\n', s.find('\n') + 1)); };
    EXPECT_EQ(tail(main), tail(install.read("bt/bt.db"))) << inlineMode;
    if (!inlineMode) {
      EXPECT_EQ(batches, install.read("bt/batchs.db"));
      // A target that is gone at relink is logged; the arrow stays loose.
      std::string text = batches;
      std::string target = std::string("\n") + b->name + "\n";
      // Searching from the first "XARROW" skips the batch names before it and finds the arrow's
      // target line. The newlines on both sides make it match a whole line only.
      size_t at = text.find(target, text.find("XARROW"));
      ASSERT_NE(std::string::npos, at);
      text.replace(at, target.size(), "\nGone\n");
      install.write("bt/batchs.db", text);
      Database broken;
      LogText log;
      ASSERT_EQ(1, broken.load(install.root().c_str(), "bt"));
      EXPECT_NE(std::string::npos, log.text().find("Cannot link Batch <" + std::string(a->name) +
                                                   ">!!"));
      BatchRep* loose = dynamic_cast<BatchList*>(broken.batches)->findByName(a->name);
      EXPECT_EQ(nullptr, loose->next());
    }
    // The second pass uses the same folder name and must not find files of the first.
    fsRemoveTree(install.path("bt").c_str());
  }
}

TEST_F(BatchTest, UnwritableBatchFile) {
  // Inline batches would never open batchs.db, and the save would have nothing to fail on.
  preferences()->saveWithoutFolder = 0;
  Database db;
  chain(*dynamic_cast<BatchList*>(db.batches));
  // A folder standing where the file belongs makes opening it for writing fail, whatever rights
  // the user running the test has.
  fsMakeDirs(install.path("db/batchs.db/blocked").c_str());
  EXPECT_EQ(0, db.save(install.root().c_str(), "db"));
  ASSERT_NE(nullptr, db.messages);
  EXPECT_NE(std::string::npos, std::string(db.messages).find("Batchs are read-only!"));
}

TEST_F(BatchTest, EngineKeepsNames) {
  kernelSetEngine(1);
  BatchList list;
  BatchRep* first = new BatchRep(&list, 0, 0, "Same");
  BatchRep* second = new BatchRep(&list, 0, 0, "Same");
  list.add(first);
  list.add(second);
  // The engine switch is process-wide, so it is turned off again as soon as both batches are
  // added. Under it the second keeps the duplicate name, yet still receives an id.
  kernelSetEngine(0);
  EXPECT_STREQ("Same", second->name);
  EXPECT_NE(-1, second->id);
}

TEST_F(BatchTest, RepositoryKeepsBatches) {
  const std::string folder = install.path("rep");
  fsMakeDirs(folder.c_str());
  BatchList list;
  BatchRep* x = list.create(10, 20, "");
  x->word = 9;
  {
    Repository repo;
    ASSERT_EQ(1, repo.save(folder.c_str(), "lib"));
    ASSERT_NE(nullptr, repo.add(x));
    ASSERT_EQ(1, repo.save(folder.c_str(), "lib"));
  }
  // The first repository is closed and the holders are cleared, so the batch found below has to
  // come from the folder.
  repositoryServices()->clearHolders();
  Repository repo;
  ASSERT_EQ(1, repo.load(folder.c_str(), "lib"));
  ASSERT_EQ(1, repo.loadKind(TT_Batch));
  BatchRep* stored = dynamic_cast<BatchRep*>(repo.find(TT_Batch, "Bat"));
  ASSERT_NE(nullptr, stored);
  EXPECT_EQ(9, stored->word);
  // The link points at the loaded batch itself, not at x, which is still alive in the list.
  EXPECT_EQ(stored, stored->ownerLink8);
  repositoryServices()->clearHolders();
}

}  // namespace
