/*
 * Checks the event, fact and order lists: how they name, sort, find, copy, search and store their
 * items, and how an order travels to the engine. Storage tests write a list into a byte string,
 * then feed those bytes, whole or cut, to another list, and the version number passed to read
 * picks the layout expected. Sending tests share the global guiEvents ring, which has to be bound
 * or attached before an order is sent, and they hold a LiveRun because send refuses to work in a
 * stopped state. What arrives is compared with a payload of 356 bytes assembled by hand.
 */
#include "dbobj/event_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/shared_memory.h"
#include "link/link_attach.h"
#include "link/tests/support/link_test_support.h"
#include "dbobj/tests/support/coded_fakes.h"
#include "dbobj/tests/support/test_objects.h"

namespace {

// ---- events ------------------------------------------------------------------------------------

TEST(EventListNames, SetCallbackAddsAnEventFoundWithoutRegardToCase) {
  EventList list;
  // Blanks become underscores in the stored name and in lookups alike, so "my event", "MY event"
  // and "My_Event" all reach this one entry.
  list.setCallback("my event", "");
  ASSERT_EQ(list.events.count(), 1);
  EXPECT_STREQ(list.events.get(0)->name, "my_event");
  // An event that exists with an empty callback yields a template text, while an unknown name,
  // such as "none" below, yields an empty string. A caller can tell the two apart.
  EXPECT_STREQ(list.getCallback("MY event"), "// Add here the Event* _event callback\n\n");
  EXPECT_EQ(list.find("MY event"), list.events.get(0));
  list.setCallback("My_Event", "go();\n");
  EXPECT_EQ(list.events.count(), 1);
  EXPECT_STREQ(list.getCallback("my event"), "go();\n");
  EXPECT_STREQ(list.getCallback("none"), "");

  // Additions land in name order, not at the end: "b" and then "a" are added after "my_event", yet
  // they take slots 1 and 0.
  list.addEvent("b", "b();");
  list.addEvent("a", nullptr);
  ASSERT_EQ(list.events.count(), 3);
  EXPECT_STREQ(list.events.get(0)->name, "a");
  EXPECT_STREQ(list.events.get(1)->name, "b");
  EXPECT_STREQ(list.events.get(2)->name, "my_event");
  EXPECT_EQ(list.swap(0, 2), 1);
  EXPECT_STREQ(list.events.get(0)->name, "my_event");
  // An index swapped with itself gives 0, as does one outside the list: -1, or 3 when the last
  // slot is 2.
  EXPECT_EQ(list.swap(1, 1), 0);
  EXPECT_EQ(list.swap(-1, 1), 0);
  EXPECT_EQ(list.swap(0, 3), 0);
  EXPECT_EQ(list.sort(), 2);
  EXPECT_STREQ(list.events.get(0)->name, "a");
  list.removeEvent("B");
  EXPECT_EQ(list.events.count(), 2);
  EXPECT_EQ(list.find("b"), nullptr);
}

TEST(EventListFile, RoundTripTagsEveryEventWithItsHolder) {
  TestObj scenario(17, "scn");
  scenario.id = 44;
  EventList list;
  list.holder = &scenario;
  list.addEvent("start", "begin();\n");
  list.addEvent("stop", "end();\n");
  std::string bytes = captureWrite([&](FILE* f) { list.write(f); });
  EXPECT_EQ(bytes.substr(0, 2), "2\n");
  // The tags are checked after write has run. The id is the holder's 44, but the owner type is 75
  // and not the holder's own 17; the tag counts from 1, so slot 1 carries 2, and ownerName is the
  // event's name.
  EXPECT_EQ(list.events.get(1)->ownerType, 75);
  EXPECT_EQ(list.events.get(1)->ownerId, 44);
  EXPECT_EQ(list.events.get(1)->tag, 2);
  EXPECT_STREQ(list.events.get(1)->ownerName, "stop");

  EventList back;
  // Something must already be in the list to show that a successful read replaces the contents and
  // does not add to them.
  back.addEvent("old", "x");
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  ASSERT_EQ(back.events.count(), 2);
  EXPECT_STREQ(back.getCallback("start"), "begin();\n");
  EXPECT_STREQ(back.getCallback("stop"), "end();\n");
  EXPECT_EQ(back.find("old"), nullptr);

  // Cut short in the second event: the list stays as it was.
  f = streamOf(bytes.substr(0, bytes.size() - 6));
  EXPECT_EQ(back.read(f, 610), 0);
  fclose(f);
  EXPECT_EQ(back.events.count(), 2);
  f = streamOf("-3\n");
  // A negative count is refused before the events already held are given up, so the two from the
  // good read survive.
  EXPECT_EQ(back.read(f, 610), 0);
  fclose(f);
  EXPECT_EQ(back.events.count(), 2);
}

TEST(EventListFile, OldFormIsDecodedAndUpgradedOnce) {
  EventList list;
  FILE* f = fopen(testDataPath("event_list_v550.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(list.read(f, 550), 1);
  // Being at the end proves that the old layout was consumed exactly; a reader that stopped early
  // would leave the rest for whatever is read next.
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  ASSERT_EQ(list.events.count(), 2);
  EXPECT_STREQ(list.events.get(0)->name, "Go_Home");   // byte collation: capitals first
  // Compared with the engine's reading below, only the first declaration changed: "FlightManage"
  // gained its last letter, while "FlightManager" on the second line stayed as it was. A plain
  // substring replacement would have turned that one into "FlightManagerr".
  EXPECT_STREQ(list.getCallback("go_home"), "FlightManager f;\nFlightManager g;");
  EXPECT_STREQ(list.getCallback("alpha"), "x = 1;");

  // An engine keeps the texts as the file holds them.
  EventList engineList;
  kernelSetEngine(1);
  f = fopen(testDataPath("event_list_v550.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  // The result is kept and checked only after the flavour is back at 0, since a failed ASSERT
  // returns from the test at once.
  const int engineRead = engineList.read(f, 550);
  fclose(f);
  kernelSetEngine(0);
  ASSERT_EQ(engineRead, 1);
  EXPECT_STREQ(engineList.getCallback("go_home"), "FlightManage f;\nFlightManager g;");

  // A length that the file does not hold is refused without taking that much memory.
  f = streamOf("1\n2000000000\nhuge\nx = 2;\n");
  testing::internal::CaptureStdout();
  // The length 2000000000 still fits a 32-bit int, so it parses as a valid number and can only be
  // refused by comparing it with what the stream really delivers. The report goes to standard
  // output, hence the capture.
  EXPECT_EQ(list.read(f, 550), 0);
  std::string out = testing::internal::GetCapturedStdout();
  fclose(f);
  EXPECT_NE(out.find("callback cut short"), std::string::npos) << out;
  EXPECT_EQ(list.events.count(), 2);
}

TEST(EventListCopyAndSearch, CopiesReplaceTheTargetsEventsAndSearchCounts) {
  EventList list, target;
  list.id = 3;
  list.addEvent("hit", "speed = speed * 2;");
  list.addEvent("miss", "none();");
  target.addEvent("gone", "x");
  // The target loses its own events first, and the source's id 3 is not handed on: the target has
  // -1 afterwards.
  list.copyList(&target);
  ASSERT_EQ(target.events.count(), 2);
  EXPECT_EQ(target.find("gone"), nullptr);
  EXPECT_EQ(target.id, -1);
  // Different pointers mean that each list owns its own event objects, so changing or deleting one
  // list does not touch the other.
  EXPECT_NE(target.events.get(0), list.events.get(0));
  EXPECT_STREQ(target.getCallback("hit"), "speed = speed * 2;");

  Array<BaseItem> hits;
  // The result counts occurrences, two in "speed = speed * 2;", while hits receives the list
  // itself once.
  EXPECT_EQ(list.searchCode("speed", nullptr, 0, 0, &hits), 2);
  EXPECT_EQ(hits.count(), 1);
  EXPECT_EQ(hits.get(0), &list);
  // With a replacement and the third argument at 1 the text is rewritten, and the result is again
  // the two occurrences.
  EXPECT_EQ(list.searchCode("speed", "rate", 1, 0, &hits), 2);
  EXPECT_STREQ(list.getCallback("hit"), "rate = rate * 2;");
  // The fourth argument extends the search to event names, here without regard to case. The list
  // is already among the hits and is not entered a second time.
  EXPECT_EQ(list.searchCode("HIT", nullptr, 0, 1, &hits), 1);
  EXPECT_EQ(hits.count(), 1);
}

// ---- facts -------------------------------------------------------------------------------------

TEST(FactListBasics, SetFindRemoveAndLongNames) {
  FactList list;
  EXPECT_EQ(list.setFact("engine hot", 1, 5, 2), 0);
  LabelText* fact = list.find("engine hot");
  ASSERT_NE(fact, nullptr);
  EXPECT_STREQ(fact->text, "engine_hot");
  EXPECT_EQ(fact->value, 5);
  EXPECT_EQ(fact->scope, 2);
  EXPECT_EQ(list.find("Engine_hot"), nullptr) << "facts compare byte for byte";
  // A long text is attached here so that the next setFact can be seen to drop it.
  fact->setLongText(2, "note");
  EXPECT_EQ(list.setFact("engine_hot", 0, 9, 4), 0);
  // The second argument decides whether the value counts: with 0 the given 9 is discarded and 0 is
  // stored. The fact object itself is reused, so the pointer found earlier stays valid.
  EXPECT_EQ(fact->value, 0);
  EXPECT_EQ(fact->scope, 4);
  EXPECT_EQ(fact->longText, nullptr);
  // The result 1 is not the slot where the fact ends up, because sorting has put "a" at slot 0.
  EXPECT_EQ(list.setFact("a", 1, 1, 1), 1);
  EXPECT_STREQ(list.facts.get(0)->text, "a");

  // A name longer than the 31-character field is cut, and found again by the long name.
  std::string longName(40, 'f');
  list.setFact(longName.c_str(), 1, 7, 1);
  list.setFact(longName.c_str(), 1, 8, 1);
  // Both calls cut the 40 letters to the same 31 before comparing, so the second updates the first
  // one's fact. The three are "a", "engine_hot" and the long one.
  EXPECT_EQ(list.facts.count(), 3);
  EXPECT_EQ(list.find(longName.c_str())->value, 8);
  EXPECT_EQ(strlen(list.find(longName.c_str())->text), 31u);

  // Adding straight to the array goes round setFact, which would have updated the existing "a".
  // That is how a duplicate can arise, and four facts then shrink to two.
  list.facts.addElem(new LabelText("a"));
  list.removeFact("a");
  EXPECT_EQ(list.facts.count(), 2) << "every fact of that name goes";

  Array<BaseItem> hits;
  // A fact has only its name to search, so the fourth argument must be 1 to find anything; with 0
  // the same word gives nothing.
  EXPECT_EQ(list.searchCode("engine_hot", nullptr, 0, 1, &hits), 1);
  EXPECT_EQ(hits.get(0), &list);
  EXPECT_EQ(list.searchCode("engine_hot", nullptr, 0, 0, &hits), 0);
}

TEST(FactListFile, RoundTripCopyAndOldScopes) {
  FactList list;
  list.setFact("hot", 1, 5, 2);
  list.setFact("cold", 0, 0, 1);
  list.facts.get(1)->flags = 3;
  list.facts.get(1)->setLongText(2, "very hot");
  std::string bytes = captureWrite([&](FILE* f) { list.write(f); });
  // After the count, a fact is stored as scope, long text length and flags, then the long text if
  // there is one, then name, value and name again. For "hot" that is 2, 8 and 3, where 8 is the
  // length of "very hot", and the blank is stored as "@".
  EXPECT_EQ(bytes, "2\n1\t0\t0\ncold\n0\ncold\n2\t8\t3\nvery@hot\nhot\n5\nhot\n");
  FactList back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  ASSERT_EQ(back.facts.count(), 2);
  EXPECT_EQ(back.find("hot")->flags, 3);
  EXPECT_STREQ(back.find("hot")->longText, "very hot");
  EXPECT_EQ(back.find("hot")->value, 5);

  FactList copy;
  list.copyList(&copy);
  ASSERT_EQ(copy.facts.count(), 2);
  // Copying carries value and scope but leaves flags and long text behind, unlike the file, which
  // keeps all four.
  EXPECT_EQ(copy.find("hot")->flags, 0);
  EXPECT_EQ(copy.find("hot")->longText, nullptr);
  EXPECT_EQ(copy.find("hot")->value, 5);
  EXPECT_EQ(copy.find("hot")->scope, 2);

  FactList old;
  f = fopen(testDataPath("fact_list_v64.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(old.read(f, 64), 1);
  fclose(f);
  EXPECT_EQ(old.find("hot")->scope, 3) << "scopes above 1 move up before version 65";
  EXPECT_EQ(old.find("hot")->value, 5);
  EXPECT_EQ(old.find("cold")->scope, 1);
}

// ---- orders ------------------------------------------------------------------------------------

std::vector<std::string> orderNames(OrderList& list) {
  // A missing group is shown as an empty string before the colon. The list must have no empty
  // slots, since the loop reads through each pointer without testing it.
  std::vector<std::string> out;
  for (int i = 0; i < list.orders.count(); i++)
    out.push_back(std::string(list.orders.get(i)->group ? list.orders.get(i)->group : "") + ":" +
                  list.orders.get(i)->name);
  return out;
}

TEST(OrderListSort, GroupsFirstThenByNameWithSeparatorsKeptInPlace) {
  OrderList list;
  list.setOrder("zulu", nullptr, 0, 0, "", "", 1, 1);
  list.setOrder("beta", "B", 0, 0, "", "", 1, 1);
  list.setOrder("alpha", nullptr, 0, 0, "", "", 1, 1);
  list.setOrder("one", "A", 0, 0, "", "", 1, 1);
  EXPECT_EQ(orderNames(list),
            (std::vector<std::string>{"A:one", "B:beta", ":alpha", ":zulu"}));

  // A separator in a group keeps its place between the orders around it.
  OrderList menu;
  // The orders go straight into the array because setOrder would sort after each one. The
  // separator splits the group into runs that are sorted apart: "d" stays alone before it, and
  // "b", "c", "a" become "a", "b", "c" after it.
  menu.orders.addElem(new Order("d"));
  menu.orders.addElem(new Order("-"));
  menu.orders.addElem(new Order("b"));
  menu.orders.addElem(new Order("c"));
  menu.orders.addElem(new Order("a"));
  for (int i = 0; i < menu.orders.count(); i++) menu.orders.get(i)->setGroup("G");
  menu.sort();
  EXPECT_EQ(orderNames(menu), (std::vector<std::string>{"G:d", "G:-", "G:a", "G:b", "G:c"}));

  // "-" always adds a separator; an existing order is changed in place.
  list.setOrder("-", "B", 0, 0, "", "", 1, 1);
  list.setOrder("-", "B", 0, 0, "", "", 1, 1);
  EXPECT_EQ(list.orders.count(), 6);
  // The pointer is taken before the update to prove that setOrder changes the same object, so
  // references held elsewhere remain good.
  Order* beta = list.find("beta");
  list.setOrder("beta", "B", 2, 1, "fast", "", 0, 1);
  EXPECT_EQ(list.find("beta"), beta);
  EXPECT_EQ(beta->target, 2);
  EXPECT_STREQ(beta->staticText, "fast");
}

TEST(OrderDescribe, OneLineTexts) {
  struct Case {
    const char* name;
    const char* group;
    int target, kind;
    const char* staticText;
    const char* request;
    int option1, option2;
    const char* text;
  };
  // Target 2 reads "select", 1 reads "position" and 0 leaves the arrow out. Kind 1 shows the
  // static text; kind 2 shows the request text, or "request data" when that is empty. A separator
  // shows just its group and dashes.
  const Case cases[] = {
      {"land", nullptr, 2, 2, "", "", 1, 1, "land :   -> select   (request data)   [1,1]"},
      {"climb", "Flight", 1, 1, "500", "", 0, 1,
       "[Flight] climb :   -> position   (static: 500)   [0,1]"},
      {"hold", nullptr, 0, 2, "", "How long?", 1, 0, "hold :   (request How long?)   [1,0]"},
      {"-", "Flight", 0, 0, "", "", 1, 1, "[Flight] --------------------"},
      {"-", nullptr, 0, 0, "", "", 1, 1, "--------------------"},
  };
  for (const auto& c : cases) {
    Order o(c.name);
    o.set(c.group, c.target, c.kind, c.staticText, c.request, c.option1, c.option2);
    EXPECT_STREQ(o.describe(), c.text);
  }
  Order wide("w");
  wide.setGroup(std::string(300, 'g').c_str());
  EXPECT_EQ(strlen(wide.describe()), 150u) << "the text is cut to its 150 characters";
}

TEST(OrderFile, RoundTripGroupFromVersion487AndNothingBefore50) {
  OrderList list;
  list.setOrder("go home", "Moves", 1, 1, "now please", "Where?", 0, 1);
  list.setOrder("-", nullptr, 0, 0, "", "", 1, 1);
  EXPECT_STREQ(list.orders.get(0)->name, "go_home");
  std::string bytes = captureWrite([&](FILE* f) { list.write(f); });
  // In the first order the 68 is followed by target 1, kind 1 and option1 0. Blanks are stored as
  // "@", and "***" stands for an empty text as well as for a missing group.
  EXPECT_EQ(bytes,
            "2\n68\t1\t1\t0\t1\t1\ngo_home\nMoves\nnow@please\nWhere?\n"
            "68\t0\t0\t1\t1\t1\n-\n***\n***\n***\n");
  OrderList back;
  FILE* f = streamOf(bytes);
  ASSERT_EQ(back.read(f, 610), 1);
  fclose(f);
  ASSERT_EQ(back.orders.count(), 2);
  Order* o = back.find("go_home");
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->group, "Moves");
  EXPECT_STREQ(o->staticText, "now please");
  EXPECT_STREQ(o->requestText, "Where?");
  EXPECT_EQ(o->option1, 0);
  // The "***" comes back as a null group and not as a text, which keeps the order among the
  // ungrouped ones.
  EXPECT_EQ(back.find("-")->group, nullptr);

  // Version 486: no group line.
  OrderList v486;
  f = streamOf("1\n68\t2\t0\t1\t1\t1\nland\n***\n***\n");
  ASSERT_EQ(v486.read(f, 486), 1);
  // Reaching the end shows that just two texts were read after the name. Expecting a group line as
  // well would shift the texts by one and run out of input.
  EXPECT_TRUE(dbAtEnd(f));
  fclose(f);
  EXPECT_EQ(v486.find("land")->target, 2);

  // Version 49: nothing is read and the file position stays.
  f = streamOf("1\n68\t2\t0\t1\t1\t1\nland\n");
  EXPECT_EQ(v486.read(f, 49), 1);
  EXPECT_EQ(ftell(f), 0);
  fclose(f);

  // Too long texts are cut to their fields.
  Order cut("x");
  std::string longText(300, 's');
  f = streamOf("68\t0\t1\t1\t1\t1\nx\n***\n" + longText + "\n" + longText + "\n");
  ASSERT_EQ(cut.read(f, 610), 1);
  fclose(f);
  EXPECT_EQ(strlen(cut.staticText), 127u);
  // The rest of an overlong line must be skipped. Otherwise the 173 characters left from the first
  // text, 300 less 127, would be taken as the request text and its length would be 173.
  EXPECT_EQ(strlen(cut.requestText), 199u);

  // Cut short: the list is unchanged.
  f = streamOf(bytes.substr(0, 40));
  // The first 40 bytes end right after the line "now@please", so the first order lacks its request
  // text.
  EXPECT_EQ(back.read(f, 610), 0);
  fclose(f);
  EXPECT_EQ(back.orders.count(), 2);
}

TEST(OrderListEdits, ReplaceRemoveCopyAndSearch) {
  OrderList list;
  list.setOrder("alpha", nullptr, 0, 0, "", "", 1, 1);
  list.setOrder("bravo", nullptr, 0, 0, "", "", 1, 1);
  Order* old = list.find("alpha");
  Order* fresh = new Order("charlie");
  // The list takes ownership of the new order and releases the old one without deleting it. The
  // old pointer has to be fetched beforehand, because the name no longer finds it afterwards.
  EXPECT_EQ(list.replace("alpha", fresh), 1);
  EXPECT_EQ(list.orders.get(0), fresh);
  delete old;   // the caller's now
  EXPECT_EQ(list.replace("nothing", fresh), 0);
  Order* bravo = list.find("bravo");
  EXPECT_EQ(list.replace("bravo", nullptr), 1);
  delete bravo;
  EXPECT_EQ(list.orders.count(), 2) << "the slot stays, empty";
  EXPECT_EQ(list.find("bravo"), nullptr);
  std::string bytes = captureWrite([&](FILE* f) { list.write(f); });
  EXPECT_EQ(bytes.substr(0, 2), "1\n") << "an empty slot is not written";

  list.setOrder("go_left", nullptr, 0, 0, "", "", 1, 1);
  list.setOrder("go_right", nullptr, 0, 0, "", "", 1, 1);
  Array<BaseItem> hits;
  // Here the hits are the matching orders themselves, one entry for each, where the event and fact
  // lists enter the list as a whole.
  EXPECT_EQ(list.searchCode("go", nullptr, 0, 1, &hits), 2);
  EXPECT_EQ(hits.count(), 2);
  EXPECT_EQ(list.searchCode("go", nullptr, 0, 0, &hits), 0);

  OrderList copy;
  copy.setOrder("gone", nullptr, 0, 0, "", "", 1, 1);
  list.copyTo(&copy);
  // The source has four slots, one of them emptied by replace; the copy receives only the three
  // real orders.
  EXPECT_EQ(copy.orders.count(), 3);
  EXPECT_EQ(copy.find("gone"), nullptr);
  EXPECT_NE(copy.find("go_left"), list.find("go_left"));

  list.removeOrder("go_left");
  EXPECT_EQ(list.find("go_left"), nullptr);
  list.remove(list.find("go_right"));
  EXPECT_EQ(list.find("go_right"), nullptr);
}

// ---- sending -----------------------------------------------------------------------------------

// The expected payload, built byte by byte.
std::vector<unsigned char> expectedPayload(int kind, int entityType, int word, int id, float x,
                                           float y, float z, const char* text) {
  // Starting from zeros supplies the end of the text and the unused tail. The text has to fit into
  // the 328 bytes from offset 28 on, as the copy does not check its length.
  std::vector<unsigned char> p(356, 0);
  auto put = [&](int at, const void* v, size_t n) { memcpy(&p[(size_t)at], v, n); };
  put(0, &kind, 4);
  put(4, &entityType, 4);
  put(8, &word, 4);
  put(12, &id, 4);
  put(16, &x, 4);
  put(20, &y, 4);
  put(24, &z, 4);
  put(28, text, strlen(text));
  return p;
}

// Binds the global ring to memory of the fixture, room for ten records, so that a test can send
// and pop within one process without a shared memory block.
class OrderSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(&header_, 0, sizeof header_);
    slots_.assign(10 * sizeof(EvtRecord), 0);
    ASSERT_EQ(guiEvents.bind(&header_, slots_.data(), (int)slots_.size(), 10, true), 1);
  }
  // The ring is global while its memory belongs to the fixture, so it must let go before the
  // fixture is destroyed.
  void TearDown() override { guiEvents.detach(); }
  EvtRingHeader header_;
  std::vector<unsigned char> slots_;
};

TEST_F(OrderSendTest, LiveRunPushesThePayloadWithEveryOtherByteZero) {
  TestObj entity(14, "jeep");
  entity.id = 70;
  TestObj object(5, "task");
  object.id = 71;
  object.word2 = 0x1234;
  std::string longName = "order_with_a_name_longer_than_31_chars";
  Order order(longName.c_str());
  order.set(nullptr, 2, 1, "full speed", "", 1, 1);
  order.targetEntity = &entity;
  order.targetObject = &object;
  order.position = WCoord(1.5, -2.25, 300.0);
  // This value has no place in the expected payload; it is set to show that sending clears it.
  order.reserved = 9;

  {
    // The block ends this stopped state before the live one below is set up.
    LiveRun stopped(2);
    EXPECT_EQ(order.send("ignored"), 0);
    EXPECT_EQ(guiEvents.pending(), 0);
    EXPECT_EQ(order.targetEntity, &entity) << "nothing sent, the picked target stays";
  }
  LiveRun running(4);
  EXPECT_EQ(order.send("second"), 1);
  const EvtRecord* e = guiEvents.pop();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(e->name), longName.substr(0, 31));
  EXPECT_STREQ(e->name2, "second");
  EXPECT_EQ(e->code, 0);
  EXPECT_EQ(e->value, 0);
  // The type 14 comes from the entity, but word and id come from the object: its 71 wins over the
  // entity's 70. The coordinates are narrowed from double to float.
  std::vector<unsigned char> want =
      expectedPayload(1, 14, 0x1234, 71, 1.5f, -2.25f, 300.0f, "full speed");
  // Comparing the full 356 bytes also catches leftovers behind the text, which a comparison of
  // single fields would miss.
  EXPECT_EQ(memcmp(e->evt_dt.raw, want.data(), 356), 0);
  // The picked target is used once.
  EXPECT_EQ(order.targetEntity, nullptr);
  EXPECT_EQ(order.targetObject, nullptr);
  EXPECT_EQ(order.reserved, 0);
  EXPECT_EQ(order.position.x, 0.0);
  // The position returns to a default that is not all zeros: zone and letter have values of their
  // own.
  EXPECT_EQ(order.position.zone, 24);
  EXPECT_EQ(order.position.letter, 'N');
  EXPECT_EQ(order.position.ctype, 0);

  // Paused counts as live; without target the id is -1 and the text empty.
  running.setState(6);
  Order bare("halt");
  EXPECT_EQ(bare.send(nullptr), 1);
  e = guiEvents.pop();
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->name2, "");
  want = expectedPayload(0, 0, 0, -1, 0, 0, 0, "");
  EXPECT_EQ(memcmp(e->evt_dt.raw, want.data(), 356), 0);

  // The entity's id stands in for a missing object.
  Order toEntity("follow");
  toEntity.targetEntity = &entity;
  toEntity.send("");
  e = guiEvents.pop();
  ASSERT_NE(e, nullptr);
  int id = 0;
  memcpy(&id, e->evt_dt.raw + 12, 4);
  EXPECT_EQ(id, 70);
}

TEST(OrderSendAcrossProcesses, TheEngineSideReadsTheOrderFromSharedMemory) {
  constexpr int kKeys = 40;
  releaseLink();
  setLinkKeys(kKeys);
  const int32_t updKey = testKey(kKeys + 1);   // the key holds this process's id: take it now
  int how = 0;
  UpdSharedMem* upd =
      static_cast<UpdSharedMem*>(SharedMemMgr::connect(updKey, (int)sizeof(UpdSharedMem), &how));
  ASSERT_NE(upd, nullptr);
  // The parent attaches the ring before the child starts, so the block exists by the time the
  // child looks for it.
  ASSERT_EQ(guiEvents.attach(upd, "gui", 10), 1);

  ChildProcess engine;
  ASSERT_TRUE(engine.start([&](ChildProcess& self) -> int {
    // The child waits until the order has been sent; popping earlier would find an empty ring.
    // Each failing step returns its own code, because a test assertion made in the child would not
    // reach the parent's result.
    if (!self.wait()) return 10;
    // The engine's own view: the update block and the ring's block attached by key.
    int childHow = 0;
    UpdSharedMem* mine = static_cast<UpdSharedMem*>(
        SharedMemMgr::connect(updKey, (int)sizeof(UpdSharedMem), &childHow));
    // It must have attached to an existing block. A newly created one would mean that the key
    // differs and the two processes share nothing.
    if (mine == nullptr || childHow != SHM_HOW_ATTACHED) return 11;
    RtEvents ring;
    ring.setSide(LINK_ENGINE);
    if (ring.attach(mine, "gui", 10) != 1) return 12;
    const EvtRecord* e = ring.pop();
    if (e == nullptr) return 13;
    if (strcmp(e->name, "refuel") != 0 || strcmp(e->name2, "tanker_1") != 0) return 14;
    std::vector<unsigned char> want = expectedPayload(2, 0, 0, -1, 0, 0, 0, "");
    if (memcmp(e->evt_dt.raw, want.data(), 356) != 0) return 15;
    return 0;
  }));
  {
    LiveRun running(4);
    Order order("refuel");
    order.parameterKind = 2;
    EXPECT_EQ(order.send("tanker_1"), 1);
  }
  // Sending is finished before this signal, so the record is complete when the child reads it.
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  releaseLink();
  removeLinkKeys(kKeys);
}

}  // namespace
