// The fact database: expiry in whole simulated seconds, ages, restamping of present facts,
// removal, the listing, and the facts of a logic reached through the owner chain.
#include "engine/kernel/fact_db.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/kernel/engine_clock.h"
#include "engine/behaviour/logic.h"

namespace {

// A minimal generated logic without elements.
class EmptyLogic : public Cv_Logic {
 public:
  // A logic that can be created and stepped without any design data: its tables are null, which
  // stands for no elements, so the create operations have nothing to build.
  EmptyLogic() : Cv_Logic(1) {}
  int init(int, MData*) override { return 1; }
  int tic() override { return AGAIN; }
  const LogicPointRow* getPointTbl() override { return nullptr; }
  const LogicElementRow* getTaskTbl() override { return nullptr; }
  const LogicElementRow* getStateTbl() override { return nullptr; }
  const LogicElementRow* getLinkTbl() override { return nullptr; }
  const LogicElementRow* getWatcherTbl() override { return nullptr; }
  Cv_Point* createPoint(int, int, int, int) override { return nullptr; }
  Cv_Task* createTask(int) override { return nullptr; }
  Cv_State* createState(int) override { return nullptr; }
  Cv_Link* createLink(int) override { return nullptr; }
  Cv_Watcher* createWatcher(int) override { return nullptr; }
};

// Each test gets a fresh database, but the clock is global and is set to zero on both sides of it.
class FactDb : public ::testing::Test {
 protected:
  void SetUp() override { engineClock.currentTime = 0.0; }
  void TearDown() override { engineClock.currentTime = 0.0; }
  // Moves the clock only. Nothing expires until expire is called.
  static void at(double t) { engineClock.currentTime = t; }
  FactDatabase db;
};

TEST_F(FactDb, AFactOfTwoSecondsAddedAtTenIsGoneAfterTheFirstExpiryAtOrAfterThirteen) {
  at(10.0);
  EXPECT_EQ(db.add(new Fact("alarm", 2, nullptr)), 1);
  struct Step {
    double time;
    bool present;
  };
  // A fact goes when its elapsed whole seconds exceed the duration. At 12.9 these are 2, not more
  // than 2, so it stays; at 13.0 they are 3.
  const Step steps[] = {{10.5, true}, {11.0, true}, {12.0, true}, {12.9, true}, {13.0, false}};
  for (const Step& s : steps) {
    at(s.time);
    db.expire(static_cast<int>(s.time));
    EXPECT_EQ(db.find("alarm") != nullptr, s.present) << "at " << s.time;
  }
}

TEST_F(FactDb, ExpiryRunsOncePerSecondAndUnlimitedFactsStay) {
  at(1.0);
  db.add(new Fact("brief", 1, nullptr));
  db.add(new Fact("always", 0, nullptr));
  at(3.0);
  // The argument only tells whether this second was already handled, while the elapsed time comes
  // from the clock: 3 - 1 = 2. Measured with the argument it would be 2 - 1 = 1 and the fact would
  // stay.
  db.expire(2);   // a second already past: runs, but "brief" has 2 elapsed seconds: > 1
  EXPECT_EQ(db.find("brief"), nullptr);
  db.add(new Fact("brief", 1, nullptr));
  at(5.2);
  EXPECT_EQ(db.expire(2), 0) << "the same second again does nothing, however late the clock";
  EXPECT_NE(db.find("brief"), nullptr);
  // A new second lets the check run: 5.2 - 3.0 is 2 whole seconds, more than 1, and the result
  // counts the one fact removed.
  EXPECT_EQ(db.expire(5), 1);
  at(100000.0);
  db.expire(100000);
  EXPECT_NE(db.find("always"), nullptr) << "duration 0 never expires";
}

// The age is the elapsed whole seconds plus one: 9.7 - 7.6 = 2.1 gives 3. Starting from one leaves
// 0 free to mean that the fact is absent.
TEST_F(FactDb, AgeCountsWholeSecondsFromOne) {
  at(7.6);
  db.add(new Fact("seen", 0, nullptr));
  at(8.0);
  EXPECT_EQ(db.age("seen"), 1) << "stamped 0.4 s ago";
  at(9.7);
  EXPECT_EQ(db.age("seen"), 3);
  EXPECT_EQ(db.age("unknown"), 0);
}

TEST_F(FactDb, AddingAPresentFactRestampsItAndKeepsItsDurationWhenTheNewOneHasNone) {
  at(1.0);
  db.add(new Fact("x 4", 5, nullptr));
  at(3.0);
  // 1 reports a new entry, 0 one that was already present. The test hands over the new fact in
  // both cases and releases neither.
  EXPECT_EQ(db.add(new Fact("x", 0, nullptr)), 0);
  ASSERT_EQ(db.count(), 1);
  EXPECT_EQ(db.at(0)->duration, 5);
  EXPECT_FLOAT_EQ(db.at(0)->stamp, 3.0f);
  EXPECT_EQ(db.at(0)->value.i, 4) << "the value stays";
  db.add(new Fact("x", 9, nullptr));
  EXPECT_EQ(db.at(0)->duration, 9);
  int payload = 0;
  // Setting a present fact stores the payload's address itself, so the payload must live as long
  // as it may be read.
  EXPECT_EQ(db.set("x", 0, &payload, 0, nullptr), 0);
  EXPECT_EQ(db.at(0)->data, &payload);
  EXPECT_EQ(db.set("y 2.5", 0, nullptr, 3, nullptr), 1);
  EXPECT_EQ(db.count(), 2);
  // put gives back the entry already present, and its duration of 0 keeps the 3 set before.
  Fact* same = db.put("y", 0, nullptr);
  EXPECT_EQ(same, db.find("y"));
  EXPECT_EQ(same->duration, 3);
}

TEST_F(FactDb, RemovalOperationsAndTheValueSlots) {
  db.add(new Fact("a", 0, nullptr));
  db.add(new Fact("b", 0, nullptr));
  db.add(new Fact("c", 0, nullptr));
  void* slot = db.putInt("d", 41, 0, nullptr);
  // The returned pointer leads into the fact itself, so it is valid only while the fact is in the
  // database.
  EXPECT_EQ(slot, &db.find("d")->value);
  EXPECT_EQ(db.find("d")->value.i, 41);
  db.putFloat("e", 1.5f, 0, nullptr);
  EXPECT_FLOAT_EQ(db.find("e")->value.f, 1.5f);
  // 1 << 40 does not fit in 32 bits, so a value cut to an int would show up here.
  db.putInt64("g", int64_t{1} << 40, 0, nullptr);
  EXPECT_EQ(*reinterpret_cast<int64_t*>(&db.find("g")->value), int64_t{1} << 40);
  EXPECT_EQ(db.remove("nothing"), 0);
  EXPECT_TRUE(db.take("b"));
  EXPECT_FALSE(db.take("b"));
  // The model is the very fact that gets deleted, so its name may not be read after that.
  EXPECT_EQ(db.removeLike(db.find("c")), 1) << "the model may be one of the database's own";
  EXPECT_TRUE(db.popFirst());
  EXPECT_STREQ(db.at(0)->name, "d");
  EXPECT_TRUE(db.popLast());
  // Of a, b, c, d, e and g, the removals above leave d and e.
  EXPECT_EQ(db.clear(), 2);
  EXPECT_FALSE(db.popFirst());
}

TEST_F(FactDb, TheListingNamesEachFactWithItsLifetime) {
  FILE* out = std::tmpfile();
  EmptyLogic owner;
  // The owner supplies the heading of the listing and is declared first, so it outlives the
  // database.
  FactDatabase facts(&owner);
  facts.add(new Fact("hot 2.5", 4, nullptr));
  facts.add(new Fact("cold", 0, nullptr));
  facts.dump(out);
  std::rewind(out);
  char buf[1024] = {0};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  std::fclose(out);
  // A fact without a value is listed as 0.0, and a duration of 0 as Unlimited.
  EXPECT_EQ(std::string(buf, n),
            "Logic  Fact Database:\n.   hot (2.5) - Brief(4)\n.   cold (0.0) - Unlimited\n\n");
}

TEST_F(FactDb, FactTextsLongerThanTheNameFieldAreCutAndStillFoundOnce) {
  const std::string longName(50, 'f');
  db.put(longName.c_str(), 0, nullptr);
  db.put(longName.c_str(), 0, nullptr);
  // The lookup has to treat the 50-character text as its first 31 characters. Compared in full, it
  // would never match the stored name and the second put would add another entry.
  EXPECT_EQ(db.count(), 1);
  EXPECT_EQ(std::strlen(db.at(0)->name), 31u);
}

TEST_F(FactDb, ALogicsFactsAreFoundAlongTheOwnerChainAndARestartEmptiesThem) {
  // The owner chain reaches the logic's database through the global routes, so they must be in
  // place before the first fact is raised.
  installLogicRoutes();
  EmptyLogic lg;
  at(2.0);
  lg.raiseFact("ready", 0, TK_Logic, nullptr);
  EXPECT_EQ(lg.hasFact("ready"), 1);
  EXPECT_EQ(lg.hasFact("other,ready"), 1);
  lg.restart();
  EXPECT_EQ(lg.hasFact("ready"), 0) << "a restart forgets the facts raised before";
  EXPECT_EQ(lg.step(2), AGAIN) << "a logic without elements steps to its tic's answer";
}

}  // namespace
