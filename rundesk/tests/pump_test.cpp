// The per-frame pump of the engine's rings, over an event ring and a control block in this
// process's memory.
#include "rundesk/pump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/features.h"
#include "database/scenario.h"
#include "install/install.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "link/shared_word.h"
#include "maps/tests/support/engine_push.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "models/graph.h"
#include "mapfeatures/tests/support/feature_event.h"
#include "networks/networks.h"
#include "rundesk/desk.h"
#include "rundesk/tests/support/desk_lists.h"
#include "rundesk/tests/support/desk_test_env.h"

namespace {

// The engine-to-GUI event ring bound to local memory and a control block in the given state;
// the process log goes to a scratch file. Everything is put back afterwards.
class LocalLink {
 public:
  // The constructor swaps three process-wide globals, the control block pointer, the event ring's
  // binding and the log file. The object therefore has to outlive each pump call that relies on
  // it.
  LocalLink(int capacity, int state) : slots_(capacity) {
    savedControl_ = rtc_shm;
    control_.sim_mode = state;
    rtc_shm = &control_;
    // The ring keeps its records in the vector's own memory, and the size is passed in bytes. The
    // vector gets its full length in the initialiser list and is not resized afterwards, because a
    // reallocation would leave the ring pointing at freed slots.
    simEvents.bind(&header_, slots_.data(), static_cast<int>(slots_.size() * sizeof(EvtRecord)),
                   capacity, true);
    savedLog_ = logFile;
    logFile = std::tmpfile();
  }
  // The body runs before the members are destroyed, so the ring lets go of header_ and slots_
  // while they still exist. Restoring the saved pointers also lets two links nest, as long as the
  // later one ends first.
  ~LocalLink() {
    simEvents.detach();
    rtc_shm = savedControl_;
    std::fclose(logFile);
    logFile = savedLog_;
  }
  // The loop index travels as the last argument, so the events of one call differ in it. ASSERT_EQ
  // needs a function returning void, and a failed one leaves this helper only, not the test that
  // called it.
  void push(int count, int code, const char* name2 = "") {
    for (int i = 0; i < count; i++) ASSERT_EQ(simEvents.push("_Info", name2, nullptr, code, i), 1);
  }
  void push(const char* name, const EvtData& data, int code) {
    ASSERT_EQ(simEvents.push(name, "", &data, code, 0), 1);
  }
  // Reading runs until end of file, which leaves the position behind the last line. What the pump
  // logs later is appended there, so a test may read the log and then go on pumping.
  std::string log() const {
    std::fflush(logFile);
    std::rewind(logFile);
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, logFile)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  RtcSharedMem control_{};
  EvtRingHeader header_{};
  std::vector<EvtRecord> slots_;
  RtcSharedMem* savedControl_ = nullptr;
  FILE* savedLog_ = nullptr;
};

// The default feature library staged in a scratch install and bound, as the GUI binds it: the
// scenarios made while it lives get a manager of every kind of its catalogue.
class BoundFeatureLibrary {
 public:
  // The catalogue is process-wide, so its loaded mark and entries from an earlier test are dropped
  // before load() runs against this install. A library that does not bind turns staged false,
  // which the tests assert on before they use a scenario.
  BoundFeatureLibrary() : previous_(featureLibs()) {
    staged = stageSampleInstall(install);
    FeatureConfig::setLoaded(0);
    FeatureConfig::list().clean(MDELETE);
    setFeatureLibs(&libs_);
    Array<FeatureDef>& catalogue = FeatureConfig::load();
    char message[256];
    for (int i = 0; i < catalogue.nbElem(); i++) {
      libs_.add(*catalogue.get(i));
      if (libs_.bind(catalogue.get(i)->name, message, sizeof message) != 1) staged = false;
    }
  }
  // The libraries are unloaded first, while their files still exist. The member install is
  // declared first and so destroyed last, and only then does the scratch folder disappear.
  ~BoundFeatureLibrary() {
    libs_.unloadAll();
    setFeatureLibs(previous_);
    FeatureConfig::list().clean(MDELETE);
    FeatureConfig::setLoaded(0);
  }

  ScratchInstall install;
  bool staged = false;

 private:
  FeatureLibs* previous_;
  FeatureLibs libs_;
};

// The tab-separated text carries the shape's figures and the x and y arguments its place. The
// third figure, 25.000, is the radius that a test later reads back from the zone as 25.
EvtData zoneCircle(const char* zone, float x, float y) {
  return featurePayload(FT_SZone, FT_SZone, FU_Create, 0, zone, "100.000\t50.000\t25.000\tdisc",
                        x, y, 0, SR_Circle);
}

// A GUI database whose scenario "Basic" holds a manager of every kind of the default feature
// library.
struct FeatureScenario {
  // The scenario is handed to the database and is not deleted here. The pointer s is valid as long
  // as db lives.
  FeatureScenario() : s(new ScnRep(&db)) {
    s->setName("Basic", 1);
    db.addScenario(s);
  }
  // The member order matters. The library is bound before the scenario is made, so that the
  // scenario gets its managers, and it is unloaded after the database has gone, so that their code
  // is still loaded when they are destroyed.
  BoundFeatureLibrary library;
  Database db;
  ScnRep* s;
};

// Gives null when the scenario has no manager of that name or when it is of another class, so
// callers check the result before they use it.
ZoneMgr* zonesOf(ScnRep* s) { return dynamic_cast<ZoneMgr*>(s->features->findMgr("Special_Zones")); }

}  // namespace

TEST(Pump, EachFrameHandlesAtMostTheLimitPerChannel) {
  LocalLink link(400, RTC_Started);
  link.push(300, 1000);
  ASSERT_EQ(simEvents.pending(), 300);
  PumpSettings settings;   // 256 a frame
  // With 300 events waiting and a limit of 256, the first frame leaves 300 - 256 = 44 and the
  // second takes those. The third finds nothing and returns 0, so the result tells whether the
  // frame did any work.
  EXPECT_EQ(pumpEngine(nullptr, nullptr, settings), 1);
  EXPECT_EQ(simEvents.pending(), 44);
  EXPECT_EQ(pumpEngine(nullptr, nullptr, settings), 1);
  EXPECT_EQ(simEvents.pending(), 0);
  EXPECT_EQ(pumpEngine(nullptr, nullptr, settings), 0);
  const std::string log = link.log();
  // The log line gives the number waiting when the frame began, not the number handled. That is
  // why the first frame shows 300 although it took 256.
  EXPECT_NE(log.find("] SimEvents: 300\n"), std::string::npos) << log;
  EXPECT_NE(log.find("] SimEvents: 44\n"), std::string::npos) << log;

  settings.limit = 100;
  link.push(150, 1000);
  pumpEngine(nullptr, nullptr, settings);
  EXPECT_EQ(simEvents.pending(), 50);
}

// In these four states the pump returns 0 and leaves the events in the ring, so they are not lost.
// A paused run is pumped like a started one.
TEST(Pump, NothingIsTakenOutsideALiveRun) {
  for (int state : {RTC_Idle, RTC_Starting, RTC_Pausing, RTC_Stopping}) {
    LocalLink link(20, state);
    link.push(5, 1000);
    EXPECT_EQ(pumpEngine(nullptr, nullptr, PumpSettings()), 0) << state;
    EXPECT_EQ(simEvents.pending(), 5) << state;
  }
  LocalLink paused(20, RTC_Paused);
  paused.push(5, 1000);
  EXPECT_EQ(pumpEngine(nullptr, nullptr, PumpSettings()), 1);
  EXPECT_EQ(simEvents.pending(), 0);
}

TEST(Pump, EventsGoToTheirReceiversByCode) {
  ScratchInstall install;
  Database db;
  ScnRep* s = new ScnRep(&db);
  s->setName("Basic", 1);
  db.addScenario(s);
  // One row is one event code with the text its handling leaves in the log. The event's names are
  // "_Info" and "tank", so a logged line shows which of the two the receiver reports.
  struct Case {
    int code;
    const char* logged;   // null: nothing logged
  };
  const Case cases[] = {
      {1000, nullptr},   // information: consumed without display
      {1006, nullptr},   // accepted and ignored
      {1001, "Entity event for tank: no such runtime entity"},
      {1003, "Feature event _Info not taken"},   // the scenario has no feature manager
      {1007, "Orbit event not taken"},
  };
  for (const auto& c : cases) {
    LocalLink link(20, RTC_Started);
    link.push(1, c.code, "tank");
    // Both counts are taken before the frame to show that an event naming an unknown entity, here
    // "tank", does not create one.
    const int before = s->runtimeEntities.nbElem();
    const int listCount = s->entityCount();
    EXPECT_EQ(pumpEngine(s, &db, PumpSettings()), 1) << c.code;
    EXPECT_EQ(simEvents.pending(), 0) << c.code;
    EXPECT_EQ(s->runtimeEntities.nbElem(), before) << c.code;
    EXPECT_EQ(s->entityCount(), listCount) << c.code;
    const std::string log = link.log();
    if (c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << c.code << ": " << log;
    } else {
      // Only the channel's own line.
      EXPECT_EQ(log.find('\n'), log.size() - 1) << c.code << ": " << log;
    }
  }
}

TEST(Pump, AChartPopupIsLoggedWithItsDataFiles) {
  ScratchInstall install;
  Database db;
  // Folder and name are set by hand because the data file's path is built from them. The database
  // is not loaded from there.
  std::snprintf(db.folder, sizeof db.folder, "/data/dbs");
  std::snprintf(db.name, sizeof db.name, "alpha");
  ScnRep* s = new ScnRep(&db);
  s->setName("Basic", 1);
  db.addScenario(s);
  auto* graphs = dynamic_cast<GraphList*>(db.graphs);
  ASSERT_NE(graphs, nullptr);
  GraphRep* g = graphs->create("g");
  auto* chart = dynamic_cast<ChartRep*>(g->createMember(TT_Chart, 0, 0, "speed"));
  ASSERT_NE(chart, nullptr);
  ChartItem item;
  // The item's entity id becomes part of the file name. Folder /data/dbs, database alpha, scenario
  // Basic, entity 7 and speed give /data/dbs/alpha_Basic_7_speed.cht.
  item.entityId = 7;
  chart->items.push_back(item);
  EvtData payload{};
  const int32_t id = chart->id;
  // The payload is raw bytes. The chart id fills the first four and the name starts at byte 88.
  // The payload starts out zeroed and at most 79 characters are copied, so the name stays
  // terminated.
  std::memcpy(payload.raw, &id, sizeof id);
  std::strncpy(reinterpret_cast<char*>(payload.raw + 88), "speed", 79);
  LocalLink link(20, RTC_Started);
  link.push("_PopupChart", payload, 0);
  EXPECT_EQ(pumpEngine(s, &db, PumpSettings()), 1);
  const std::string log = link.log();
  EXPECT_NE(log.find("_PopupChart: chart " + std::to_string(id) + " <speed>, file /data/dbs/alpha_Basic_7_speed.cht\n"),
            std::string::npos)
      << log;
}

TEST(Pump, IgStatusEventsReachTheLoadedDatabasesCigiSettings) {
  ScratchInstall install;
  installDesignKernel();
  {
    Database db;
    Networks* networks = databaseNetworks(&db);
    ASSERT_NE(networks, nullptr);
    LocalLink link(20, RTC_Started);
    EvtData data{};
    // Bytes 0 to 19 get the values 1 to 20, so that a shifted or shortened copy shows up. The
    // first 16 are expected in igStatus, and bytes 16 and 17, holding 17 and 18, form the status
    // word.
    for (int i = 0; i < 20; i++) data.raw[i] = static_cast<uint8_t>(i + 1);
    link.push("_Cigi", data, 1009);
    EXPECT_EQ(pumpEngine(nullptr, &db, PumpSettings()), 1);
    const CigiSettings& s = networks->cigi.settings;
    for (int i = 0; i < 16; i++) EXPECT_EQ(s.igStatus[i], i + 1) << i;
    int16_t word = 0;
    // The expected word is read with the machine's own byte order, as a plain copy would give it.
    // On a little-endian machine that is 17 + 18 * 256 = 4625.
    std::memcpy(&word, data.raw + 16, sizeof word);
    EXPECT_EQ(s.igStatusWord, word);
    // The values pass clears it again.
    networks->saveValues();
    EXPECT_EQ(s.igStatus[0], 0);
    EXPECT_EQ(s.igStatusWord, 0);
    // Without a database the event is only logged.
    link.push("_Cigi", data, 1009);
    // The event counts as handled even without a database: the frame returns 1 and leaves a log
    // line.
    EXPECT_EQ(pumpEngine(nullptr, nullptr, PumpSettings()), 1);
    EXPECT_NE(link.log().find("CIGI settings event: the database holds no CIGI manager"),
              std::string::npos);
  }
}

TEST(Pump, MonitorInterfaceAndDrawingChannelsKeepTheirOwnRules) {
  ScratchInstall install;
  Database db;
  ScnRep* s = new ScnRep(&db);
  s->setName("Basic", 1);
  db.addScenario(s);
  LocalLink link(20, RTC_Started);
  // One zeroed block on the heap carries all three rings, standing where the shared memory would
  // be. Passing true at each attach goes with a block that no one else has prepared.
  std::unique_ptr<UpdSharedMem> upd(new UpdSharedMem{});
  rtMonitor.attach(upd.get(), true);
  simInterface.attach(upd.get(), "sim", true);
  rtGraphics.attach(upd.get(), true);

  for (int value : {-1, 5, -2})
    ASSERT_EQ(rtMonitor.push(1.0f, 14, 1, "Basic", "nobody", "", "trace", "", value, ""), 1);
  ASSERT_EQ(simInterface.push(0, "a", "", ""), 1);
  ASSERT_EQ(simInterface.push(0, "b", "", ""), 1);
  for (int i = 0; i < 50; i++) {
    GphItem g{};
    g.id = static_cast<int16_t>(i);
    ASSERT_GE(rtGraphics.push(&g, 1), 1);
  }
  PumpSettings settings;
  settings.limit = 20;
  // Interface messages wait for a complete report.
  EXPECT_EQ(pumpEngine(s, &db, settings), 1);
  // The first frame runs with fullDrain off, so one of the three traces is taken. Drawing records
  // go from 50 to 30 under the limit of 20.
  EXPECT_EQ(rtMonitor.pending(), 2);      // one trace a frame
  EXPECT_EQ(simInterface.pending(), 2);   // no report yet
  EXPECT_EQ(rtGraphics.pending(), 30);    // at most the limit
  // The report releases the two waiting interface messages, and the same frame uses it up, so
  // reports() is back at 0. With fullDrain on, the two remaining traces go together, while the
  // drawing channel still keeps to 20 and drops from 30 to 10.
  simInterface.addReport();
  settings.fullDrain = 1;
  EXPECT_EQ(pumpEngine(s, &db, settings), 1);
  EXPECT_EQ(rtMonitor.pending(), 0);      // drained up to the limit
  EXPECT_EQ(simInterface.pending(), 0);
  EXPECT_EQ(simInterface.reports(), 0);
  EXPECT_EQ(rtGraphics.pending(), 10);
  const std::string log = link.log();
  for (const char* line : {"] RuntimeMsg: 3\n", "] RuntimeMsg: 2\n", "] SimInterface: 2\n",
                           "] SimGraphics: 50\n", "] SimGraphics: 30\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  // The order of the channels in a frame.
  EXPECT_LT(log.find("RuntimeMsg: 3"), log.find("SimGraphics: 50"));
  // The rings are globals that outlive this test, whereas upd is freed at its end. They have to be
  // detached before that.
  rtMonitor.detach();
  simInterface.detach();
  rtGraphics.detach();
}

// Records come from another process: a record whose trace domain, type code, message code or
// drawing operation lies outside its range is dropped with a line in the GUI log; the records
// around it are handed on.
TEST(Pump, RecordsWithUnusableFieldsAreDroppedWithALogLine) {
  ScratchInstall install;
  Database db;
  ScnRep* s = new ScnRep(&db);
  s->setName("Basic", 1);
  db.addScenario(s);
  struct Case {
    const char* what;
    std::function<void(UpdSharedMem&, LocalLink&)> spoil;   // spoils the first record pushed
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"trace domain", [](UpdSharedMem& u, LocalLink&) { u.monitor_slots[u.monitor.read].domain = 4000; },
       "RuntimeMsg dropped: the trace domain lies outside 0 to 29"},
      {"trace type", [](UpdSharedMem& u, LocalLink&) { u.monitor_slots[u.monitor.read].type = -7; },
       "RuntimeMsg dropped: the object's type code is unknown"},
      {"interface code", [](UpdSharedMem& u, LocalLink&) { u.sim_interface_slots[u.sim_interface.read].code = 1 << 20; },
       "SimInterface dropped: the message code is unknown"},
      {"drawing operation", [](UpdSharedMem& u, LocalLink&) { u.graphics_slots[u.graphics.read].op = 77; },
       "SimGraphics dropped: the operation is not 1, 2 or 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalLink link(20, RTC_Started);
    std::unique_ptr<UpdSharedMem> upd(new UpdSharedMem{});
    rtMonitor.attach(upd.get(), true);
    simInterface.attach(upd.get(), "sim", true);
    rtGraphics.attach(upd.get(), true);
    // Each channel gets two equal records. The first is spoilt and the second stays good, which
    // shows that a dropped record does not stop the one behind it.
    for (int i = 0; i < 2; i++) {
      ASSERT_EQ(rtMonitor.push(1.0f, 14, 6, "Basic", "nobody", "", "", "", 1, ""), 1);
      link.push(1, 1000);
      ASSERT_EQ(simInterface.push(0, "", "", ""), 1);
      GphItem g{};
      g.op = GPH_CREATE;
      ASSERT_GE(rtGraphics.push(&g, 1), 1);
    }
    // Without a report the interface messages would stay in their ring, and the check that nothing
    // is pending would fail.
    simInterface.addReport();
    // The record is changed in its slot after the push and before the frame. The read index still
    // points at the first record then, so the spoiling hits that one and bypasses whatever push()
    // writes.
    c.spoil(*upd, link);
    PumpSettings settings;
    // Without the full drain a frame takes a single trace, and the second one would still be
    // pending.
    settings.fullDrain = 1;
    EXPECT_EQ(pumpEngine(s, &db, settings), 1);
    // Every record was taken; only the spoilt one is in the log.
    EXPECT_EQ(rtMonitor.pending() + simEvents.pending() + simInterface.pending() +
                  rtGraphics.pending(), 0);
    const std::string log = link.log();
    EXPECT_EQ(occurrences(log, "dropped:"), 1) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    rtMonitor.detach();
    simInterface.detach();
    rtGraphics.detach();
  }
  // A record as the engine writes it has no fault.
  MonRecord trace{};
  EXPECT_EQ(monitorRecordFault(trace), nullptr);
  IfcMessage message{};
  message.code = 84;
  EXPECT_EQ(interfaceMessageFault(message), nullptr);
  GphItem drawing{};
  drawing.op = GPH_UPDATE;
  EXPECT_EQ(drawingRecordFault(drawing), nullptr);
}

TEST(Pump, FeatureEventsReachTheScenarioFeatureManagers) {
  FeatureScenario gui;
  ASSERT_TRUE(gui.library.staged);
  ScnRep* s = gui.s;
  Database& db = gui.db;
  ZoneMgr* zones = zonesOf(s);
  ASSERT_NE(zones, nullptr);
  LocPointMgr* points = dynamic_cast<LocPointMgr*>(s->features->findMgr("Points"));
  ASSERT_NE(points, nullptr);
  // The point has to exist before the change event arrives. It starts at x 100 and must stand at x
  // 7 after the frame.
  ASSERT_EQ(points->addPoint("Alpha", WCoord(100, 200, 0, WC_XYZ), ""), 1);

  LocalLink link(20, RTC_Started);
  link.push("_UpdateFea", zoneCircle("Zulu", 10, 20), 1003);
  link.push("_UpdateFea",
            featurePayload(FT_LocPoint, FT_LocPoint, FU_Change, 1, "Alpha",
                           "4.00\t0.00\t0\t0.0\t0\t0\t10.0", 7, 8),
            1003);
  // The first type, 77, belongs to no manager although the second is a valid point type. No point
  // "Stray" may appear, and this is the one event of the three that gets a log line.
  link.push("_UpdateFea", featurePayload(77, FT_LocPoint, FU_Create, 0, "Stray", "", 0, 0), 1003);
  EXPECT_EQ(pumpEngine(s, &db, PumpSettings()), 1);
  EXPECT_EQ(simEvents.pending(), 0);

  ZoneRep* zulu = zones->findZone("Zulu");
  ASSERT_NE(zulu, nullptr);
  EXPECT_EQ(zulu->runMark(), 1);
  ASSERT_EQ(zulu->shapeCount(), 1);
  EXPECT_FLOAT_EQ(zulu->shape(0)->radius, 25);
  LocPoint* alpha = static_cast<LocPoint*>(points->findByName("Alpha"));
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->v.pos.x, 7);
  EXPECT_EQ(points->findByName("Stray"), nullptr);
  // Only the event no manager took is logged.
  const std::string log = link.log();
  EXPECT_EQ(occurrences(log, "Feature event"), 1) << log;
  EXPECT_NE(log.find("Feature event _UpdateFea not taken"), std::string::npos) << log;

  // The second link is bound while the first still lives, and it has an empty log of its own. The
  // line about the stray event therefore cannot disturb the check that the deletion is taken
  // silently.
  LocalLink second(20, RTC_Started);
  second.push("_DeleteFea", featurePayload(FT_SZone, FT_SZone, FU_Delete, 0, "Zulu", "", 0, 0),
              1003);
  EXPECT_EQ(pumpEngine(s, &db, PumpSettings()), 1);
  EXPECT_EQ(zones->findZone("Zulu"), nullptr);
  EXPECT_EQ(second.log().find("Feature event"), std::string::npos);
}

// The engine is another process: what it pushes on the named ring reaches the GUI's zones.
class PumpAcrossProcesses : public LinkKeysTest<160> {};   // key slots 160..163

TEST_F(PumpAcrossProcesses, AZoneTheEnginePushesIsMadeInTheGuiScenario) {
  FeatureScenario gui;
  ASSERT_TRUE(gui.library.staged);
  ScnRep* s = gui.s;
  Database& db = gui.db;
  ASSERT_NE(zonesOf(s), nullptr);

  std::vector<PushedEvent> events = {{"_UpdateFea", zoneCircle("Zulu", 10, 20), 1003},
                                     {"_UpdateFea", zoneCircle("Yankee", 30, 40), 1003}};
  ChildProcess engine;
  ASSERT_TRUE(pushFromEngine(engine, events));
  // The pump takes events only in a live run, so this process sets the state itself once the
  // engine's events have been pushed.
  rtc_shm->sim_mode = RTC_Started;
  EXPECT_EQ(pumpEngine(s, &db, PumpSettings()), 1);
  // The child is released only after the frame has run, and its exit code of 0 shows that its side
  // went through as well.
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  for (const char* name : {"Zulu", "Yankee"}) {
    ZoneRep* z = zonesOf(s)->findZone(name);
    ASSERT_NE(z, nullptr) << name;
    EXPECT_EQ(z->runMark(), 1) << name;
    ASSERT_EQ(z->shapeCount(), 1) << name;
    EXPECT_EQ(z->shape(0)->type, SR_Circle) << name;
  }
  // Yankee's own x of 30, against Zulu's 10, shows that each zone got its own payload and not its
  // neighbour's.
  EXPECT_FLOAT_EQ(zonesOf(s)->findZone("Yankee")->shape(0)->base.x, 30);
}

TEST(Pump, TheViewRedrawsAtTheClocksTicksWhileARunIsUnderWayWhateverTheEnginesRate) {
  // The map view repaints from the frame clock only while the engine moves the run on, and
  // then at 60 frames a second however fast or slow the engine steps; otherwise it waits for
  // a user action.
  struct Case { int state, rate; double interval; const char* why; };
  const double tick = 1.0 / 60;
  const Case cases[] = {
      {RTC_Fresh, 30, 0, "no engine yet"},
      {RTC_Initialising, 30, 0, "an engine loading"},
      {RTC_Idle, 30, 0, "loaded, not running"},
      {RTC_Starting, 30, tick, "starting: the engine moves it to running"},
      {RTC_Started, 30, tick, "running"},
      {RTC_Started, 0, tick, "running, no rate reported yet"},
      {RTC_Started, 200, tick, "a fast engine"},
      {RTC_Started, 16, tick, "a 16 Hz engine does not slow the view down"},
      {RTC_Started, 2, tick, "a slow engine"},
      {RTC_Paused, 30, tick, "paused"},
      {RTC_Stopping, 30, tick, "stopping"},
      {RTC_Terminated, 30, 0, "ended"},
  };
  // The desk is given the address of the lists, so they are declared first and destroyed last.
  TestLists lists;
  Rundesk desk(&lists);
  for (const Case& c : cases) {
    LocalLink link(10, c.state);
    // The rate runs from 0 to 200 across the started cases while the expected interval stays at
    // 1/60 s. Only the state decides between that and 0.
    rtc_shm->eff_freq = c.rate;
    EXPECT_DOUBLE_EQ(desk.frameInterval(), c.interval) << c.why;
  }
  // No LocalLink is alive here, so the global is saved and put back by hand.
  RtcSharedMem* saved = rtc_shm;
  rtc_shm = nullptr;   // no link at all
  EXPECT_EQ(desk.frameInterval(), 0.0);
  rtc_shm = saved;
}
