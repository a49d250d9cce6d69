// The orbit list: names, engine messages, the run, retracking while drawing, the record in the
// navigation data and the holder that owns the orbits.
#include "models/orbit_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>
#include <string>

#include "core/type_codes.h"
#include "database/gui_state.h"
#include "database/orbit_seam.h"
#include "database/scenario.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "models/tests/support/model_test_env.h"

namespace {

// The control block says running (4) while alive.
class LiveRun {
 public:
  // The old pointer is taken in the initialiser list, before the body overwrites rtc_shm, so the
  // destructor can put back exactly what was there. Guards may nest as long as they end in reverse
  // order.
  LiveRun() : previous(rtc_shm) {
    block.sim_mode = RTC_Started;
    rtc_shm = &block;
  }
  ~LiveRun() { rtc_shm = previous; }

 private:
  RtcSharedMem block{};
  RtcSharedMem* previous;
};

struct CurrentScenario {
  explicit CurrentScenario(double jd) : scenario(static_cast<Database*>(nullptr)) {
    scenario.startDate.julianDay = jd;
    guiState.currentScenario = &scenario;
  }
  // Sets null instead of restoring an earlier scenario, unlike LiveRun. Two of these must not
  // overlap: when the inner one ends, the outer one is no longer current.
  ~CurrentScenario() { guiState.currentScenario = nullptr; }
  ScnRep scenario;
};

OrbitMessage message(int id, int kind, int code, const char* name, const char* text,
                     double date) {
  OrbitMessage m;
  // Zeroing the whole struct also clears the tails of the text fields and any padding, so the
  // bytes are defined when a test copies the message raw into an event payload.
  std::memset(&m, 0, sizeof m);
  m.id = id;
  m.kind = kind;
  m.code = code;
  putFieldText(m.name, sizeof m.name, name);
  putFieldText(m.text, sizeof m.text, text);
  m.date = date;
  return m;
}

// Six tab-separated numbers. The first arrives in a (7000) and the last in m0 (30); a text with
// fewer numbers is refused.
const char* kElements = "7000\t0.001\t51.6\t10\t20\t30";

// The destructor body empties the list while both members still exist. After it, list is destroyed
// before install, because members go in reverse order of declaration.
class OrbitListTest : public ::testing::Test {
 protected:
  ModelInstall install;
  OrbitList list;
  ~OrbitListTest() override { list.deleteAll(); }
};

}  // namespace

TEST_F(OrbitListTest, FreeNamesOfTheList) {
  // The probe is built directly and not through create, so it is not in the list and its own name
  // does not count as taken.
  OrbitRep probe(&list, 0, 0, "A");
  probe.id = 7;
  struct Case { std::vector<const char*> taken; const char* expected; } cases[] = {
      {{}, "A"},
      {{"A"}, "A2"},
      {{"A", "A2"}, "A3"},
      {{"A", "A2", "A3"}, "A4"},
  };
  for (const Case& c : cases) {
    list.deleteAll();
    for (const char* n : c.taken) list.create(0, 0, 0, n);
    EXPECT_EQ(list.uniqueName(&probe), c.expected);
  }
  // When every numbered name is taken: "Orb_<id>", then "<name>_<id>".
  struct Crowded : OrbitList {
    // Inverts the lookup: a name in free is reported as absent, and anything else as held by
    // dummy, whose address merely serves as a non-null answer. Numbered names such as A2 and A3
    // therefore look taken, which drives uniqueName to its id-based names.
    Base* find(const char* n, const char*) override {
      return free.count(n) ? nullptr : &dummy;
    }
    std::set<std::string> free;
    OrbitRep dummy{nullptr, 0, 0, "dummy"};
  } full;
  OrbitRep seven(&full, 0, 0, "A");
  seven.id = 7;
  full.free = {"Orb_7", "A_7"};
  EXPECT_EQ(full.uniqueName(&seven), "Orb_7");
  full.free = {"A_7"};
  EXPECT_EQ(full.uniqueName(&seven), "A_7");
}

TEST_F(OrbitListTest, SecondOrbitOfATakenNameIsRenamedAndTheListStaysSorted) {
  list.create(0, 0, 0, "Zulu");
  list.create(0, 0, 0, "A");
  // create renames with the tag, where uniqueName would extend the name to A2. The list already
  // holds two orbits, yet the number is 2, so it is not a count of the orbits.
  OrbitRep* second = list.create(0, 0, 0, "A");
  EXPECT_STREQ(second->name, "Orb2");  // the tag with the next free number
  OrbitRep* third = list.create(0, 0, 0, "A");
  EXPECT_STREQ(third->name, "Orb3");
  // A strict comparison proves both the order and that names differ. By byte value the list runs
  // A, Orb2, Orb3, Zulu.
  for (int k = 0; k + 1 < list.count(); k++)
    EXPECT_LT(std::strcmp(list.at(k)->name, list.at(k + 1)->name), 0);
}

TEST_F(OrbitListTest, MessagesCreateRetrackRedefineAndDelete) {
  OrbitMessage create = message(41, TT_Orbit, 30, "Eng", kElements, 2451545.5);
  ASSERT_EQ(list.applyRuntimeMessage(create), 1);
  OrbitRep* o = list.findById(41);
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->name, "Eng");
  EXPECT_EQ(o->x, 100);
  EXPECT_EQ(o->y, 150);
  EXPECT_EQ(o->a, 7000);
  EXPECT_EQ(o->m0, 30);
  EXPECT_EQ(o->runtimeCreated, 1);
  EXPECT_FALSE(o->track.empty());
  EXPECT_EQ(o->lastTrackTime, 2451545.5);
  // A create for a taken name is ignored.
  EXPECT_EQ(list.applyRuntimeMessage(message(42, TT_Orbit, 30, "Eng", kElements, 2451545.5)), 0);
  EXPECT_EQ(list.count(), 1);
  // Code 31 moves the track to the message's date and 32 replaces the elements. Both work on the
  // existing object, so o stays valid until code 33 deletes it.
  EXPECT_EQ(list.applyRuntimeMessage(message(41, TT_Orbit, 31, "", "", 2451546.0)), 1);
  EXPECT_EQ(o->lastTrackTime, 2451546.0);
  EXPECT_EQ(list.applyRuntimeMessage(message(41, TT_Orbit, 32, "", "8000\t0\t10\t0\t0\t0", 2451546.0)), 1);
  EXPECT_EQ(o->a, 8000);
  EXPECT_EQ(list.applyRuntimeMessage(message(99, TT_Orbit, 33, "", "", 0)), 0);
  EXPECT_EQ(list.applyRuntimeMessage(message(41, TT_Orbit, 33, "", "", 0)), 1);
  EXPECT_EQ(list.count(), 0);
}

TEST_F(OrbitListTest, TleOrbitFromAMessage) {
  const char* tle =
      "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
  // The text has no name line, so the name comes from the message. The date lies about 26 minutes
  // before the set's epoch, close enough for a track to be computed.
  ASSERT_EQ(list.applyRuntimeMessage(message(5, TT_OrbitTLE, 30, "Station", tle, 2454730.0)), 1);
  auto* o = dynamic_cast<OrbitTleRep*>(list.findById(5));
  ASSERT_NE(o, nullptr);
  EXPECT_STREQ(o->name, "Station");
  EXPECT_NEAR(o->i, 51.6416, 1e-9);
  EXPECT_FALSE(o->track.empty());
}

TEST_F(OrbitListTest, MalformedMessagesAreDroppedWithALogLine) {
  LogText log;
  OrbitMessage unterminated = message(1, TT_Orbit, 30, "N", kElements, 2451545.5);
  // Filling the whole field removes its terminator, so a reader must bound its search by the field
  // size.
  std::memset(unterminated.name, 'x', sizeof unterminated.name);
  OrbitMessage textUnterminated = message(1, TT_Orbit, 30, "N", kElements, 2451545.5);
  std::memset(textUnterminated.text, '7', sizeof textUnterminated.text);
  const OrbitMessage bad[] = {
      message(1, 14, 30, "N", kElements, 2451545.5),          // kind
      message(1, TT_Orbit, 29, "N", kElements, 2451545.5),    // code
      message(1, TT_Orbit, 30, "N", kElements, NAN),          // date
      message(1, TT_Orbit, 30, "N", kElements, INFINITY),
      message(1, TT_Orbit, 30, "N", "7000\t0.1\t5", 2451545.5),  // five elements
      message(1, TT_Orbit, 30, "N", "7000\tnan\t5\t1\t1\t1", 2451545.5),
      unterminated,
      textUnterminated,
  };
  for (const OrbitMessage& m : bad) EXPECT_EQ(list.applyRuntimeMessage(m), 0);
  EXPECT_EQ(list.count(), 0);
  std::string text = log.text();
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, sizeof bad / sizeof bad[0]) << text;
  // Through the raw event payload as the scenario hands it over.
  EvtData payload;
  OrbitMessage ok = message(3, TT_Orbit, 30, "Raw", kElements, 2451545.5);
  std::memcpy(payload.raw, &ok, sizeof ok);
  EXPECT_EQ(list.applyRuntimeMessage(payload), 1);
}

TEST_F(OrbitListTest, RestoreValuesRemovesWhatTheRunCreated) {
  list.create(0, 0, 0, "Design");
  {
    LiveRun run;
    list.create(0, 0, 0, "DuringRun");
    list.applyRuntimeMessage(message(77, TT_Orbit, 30, "FromEngine", kElements, 2451545.5));
  }
  // Ending the run removes nothing by itself; restoreValues does that, for orbits made by create
  // during the run as well as for those from messages.
  EXPECT_EQ(list.count(), 3);
  list.restoreValues();
  ASSERT_EQ(list.count(), 1);
  EXPECT_STREQ(list.at(0)->name, "Design");
}

TEST_F(OrbitListTest, DrawingRetracksAfterAQuarterPeriod) {
  OrbitRep* o = list.create(0, 0, 0, "R");
  // The period is 0 until the propagator is built. With the default a of 20000 it is about 28,150
  // s, so the draws at 0.2 and 0.3 periods fall on either side of the quarter, about 7,037 s.
  o->buildPropagator();
  const double periodDays = o->period / 86400.0;
  const double start = 2451545.0;
  CurrentScenario scenario(start);
  LiveRun run;
  o->computeTrack(start);
  scenario.scenario.startDate.julianDay = start + 0.2 * periodDays;
  list.drawOrbits(nullptr);
  EXPECT_EQ(o->lastTrackTime, start);
  scenario.scenario.startDate.julianDay = start + 0.3 * periodDays;
  list.drawOrbits(nullptr);
  EXPECT_EQ(o->lastTrackTime, start + 0.3 * periodDays);
  EXPECT_EQ(list.pickOrbit(nullptr), 0);  // no database, no plug-in
}

TEST_F(OrbitListTest, SelectionMovesTracksAndConversion) {
  OrbitRep* a = list.create(10, 10, 0, "A");
  auto* t = static_cast<OrbitTleRep*>(list.create(50, 50, 1, "T"));
  // isInside also selects what it finds: the orbit at 50, 50 lies in the rectangle and becomes the
  // selection that the calls below use.
  EXPECT_EQ(t->isInside(40, 40, 60, 60), 1);
  EXPECT_EQ(a->isInside(40, 40, 60, 60), 0);
  EXPECT_EQ(list.getSelected2(TT_Orbit), t);
  EXPECT_EQ(list.moveBy(5, 5), 1);
  EXPECT_EQ(t->x, 55);
  list.hideTracks();
  EXPECT_EQ(a->showTrack + t->showTrack, 0);
  list.showTracks();
  EXPECT_EQ(a->showTrack + t->showTrack, 2);
  t->setTle("T\r\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
            "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
  // The conversion puts an object of another class in place of t under the same id, so the id is
  // saved first and t is not used afterwards.
  int id = t->id;
  list.convertSelectedToTwoBody();
  OrbitRep* c = list.findById(id);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(dynamic_cast<OrbitTleRep*>(c), nullptr);
  EXPECT_EQ(c->tleFlag, 0);
  EXPECT_EQ(c->selCount, 0);
  EXPECT_NEAR(c->i, 51.6416, 1e-9);
  EXPECT_TRUE(c->propagator);
  list.deselectAll(0);
  GfxObjList* all = list.getAll(TT_Orbit);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->count(), 2);
  // The returned list belongs to the caller, while the orbits in it stay with the orbit list,
  // which the fixture empties.
  delete all;
  EXPECT_EQ(list.getAll(TT_Graph), nullptr);
}

TEST_F(OrbitListTest, RecordRoundTripAndOldListsOfTleOrbitsOnly) {
  list.create(1, 2, 0, "P");
  auto* t = static_cast<OrbitTleRep*>(list.create(3, 4, 1, "T"));
  t->setTle("T\r\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
            "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
  FILE* f = std::tmpfile();
  ASSERT_EQ(list.write(f), 1);
  std::rewind(f);
  OrbitList back;
  ASSERT_EQ(back.read(f, 610), 1);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(dynamic_cast<OrbitTleRep*>(back.at(0)), nullptr);
  auto* tb = dynamic_cast<OrbitTleRep*>(back.at(1));
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(tb->tleText, t->tleText);
  back.deleteAll();
  // A list cut short reads as a failure and keeps nothing half-read.
  std::rewind(f);
  std::string whole;
  for (int ch; (ch = std::fgetc(f)) != EOF;) whole += (char)ch;
  std::fclose(f);
  FILE* cut = std::tmpfile();
  std::fputs(whole.substr(0, whole.size() / 2).c_str(), cut);
  std::rewind(cut);
  EXPECT_EQ(back.read(cut, 610), 0);
  back.deleteAll();
  std::fclose(cut);
}

TEST_F(OrbitListTest, HolderDeletesItsOrbits) {
  installOrbits();
  std::unique_ptr<OrbitHolder> holder(makeOrbitHolder());
  ASSERT_NE(holder, nullptr);
  OrbitList* l = holderOrbitList(holder.get());
  ASSERT_NE(l, nullptr);
  l->create(0, 0, 0, "One");
  l->create(0, 0, 1, "Two");
  EXPECT_EQ(holder->countObjects(), 2);
  holder->clear();  // deleted, not forgotten (LeakSanitizer watches)
  EXPECT_EQ(holder->countObjects(), 0);
  // clear left the holder empty, so a new orbit is needed to show that the destructor deletes as
  // well. l points into the holder and dies with it.
  l->create(0, 0, 0, "Three");
  holder.reset();   // the holder goes: its orbits with it
  // Undoes installOrbits, since the maker is process-wide and would reach later tests.
  setOrbitHolderMaker(nullptr);
}

TEST(OrbitUpdateMessage, PayloadOfAnEngineUpdate) {
  OrbitList list;
  OrbitRep* o = list.create(0, 0, 0, "P");
  o->id = 12;
  o->a = 7000;
  OrbitMessage m = orbitUpdateMessage(o, 2451545.25);
  // Reading at byte offsets pins the layout itself: name at 12, text at 92, date at 348, which
  // leaves 80 and 256 bytes for the two texts. Since 348 is not a multiple of eight, the date is
  // copied out rather than read in place.
  const auto* raw = reinterpret_cast<const unsigned char*>(&m);
  int32_t word;
  std::memcpy(&word, raw + 0, 4);
  EXPECT_EQ(word, 12);
  std::memcpy(&word, raw + 4, 4);
  EXPECT_EQ(word, 131);
  std::memcpy(&word, raw + 8, 4);
  EXPECT_EQ(word, 32);
  EXPECT_EQ(raw[12], 0);  // a plain orbit sends no name
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw + 92)).substr(0, 11), "7000.000000");
  double date;
  std::memcpy(&date, raw + 348, 8);
  EXPECT_EQ(date, 2451545.25);
  list.deleteAll();
}

