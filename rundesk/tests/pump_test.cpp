// The per-frame pump of the engine's rings, over an event ring and a control block in this
// process's memory.
#include "rundesk/pump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "database/database.h"
#include "database/scenario.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "link/shared_word.h"
#include "support/desk_test_env.h"

namespace {

// The engine-to-GUI event ring bound to local memory and a control block in the given state;
// the process log goes to a scratch file. Everything is put back afterwards.
class LocalLink {
 public:
  LocalLink(int capacity, int state) : slots_(capacity) {
    savedControl_ = rtc_shm;
    control_.sim_mode = state;
    rtc_shm = &control_;
    simEvents.bind(&header_, slots_.data(), static_cast<int>(slots_.size() * sizeof(EvtRecord)),
                   capacity, true);
    savedLog_ = logFile;
    logFile = std::tmpfile();
  }
  ~LocalLink() {
    simEvents.detach();
    rtc_shm = savedControl_;
    std::fclose(logFile);
    logFile = savedLog_;
  }
  void push(int count, int code, const char* name2 = "") {
    for (int i = 0; i < count; i++) ASSERT_EQ(simEvents.push("_Info", name2, nullptr, code, i), 1);
  }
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

}  // namespace

TEST(Pump, EachFrameHandlesAtMostTheLimitPerChannel) {
  LocalLink link(400, RTC_Started);
  link.push(300, 1000);
  ASSERT_EQ(simEvents.pending(), 300);
  PumpSettings settings;   // 256 a frame
  EXPECT_EQ(pumpEngine(nullptr, nullptr, settings), 1);
  EXPECT_EQ(simEvents.pending(), 44);
  EXPECT_EQ(pumpEngine(nullptr, nullptr, settings), 1);
  EXPECT_EQ(simEvents.pending(), 0);
  EXPECT_EQ(pumpEngine(nullptr, nullptr, settings), 0);
  const std::string log = link.log();
  EXPECT_NE(log.find("] SimEvents: 300\n"), std::string::npos) << log;
  EXPECT_NE(log.find("] SimEvents: 44\n"), std::string::npos) << log;

  settings.limit = 100;
  link.push(150, 1000);
  pumpEngine(nullptr, nullptr, settings);
  EXPECT_EQ(simEvents.pending(), 50);
}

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
  struct Case {
    int code;
    const char* logged;   // null: nothing logged
  };
  const Case cases[] = {
      {1000, nullptr},   // information: consumed without display
      {1006, nullptr},   // accepted and ignored
      {1001, "Entity event for tank: no such runtime entity"},
      {1003, "Feature event: no receiver in this build"},
      {1009, "CIGI settings event: no CIGI manager in this build"},
      {1007, "Orbit event not taken"},
  };
  for (const auto& c : cases) {
    LocalLink link(20, RTC_Started);
    link.push(1, c.code, "tank");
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

TEST(Pump, MonitorInterfaceAndDrawingChannelsKeepTheirOwnRules) {
  ScratchInstall install;
  Database db;
  ScnRep* s = new ScnRep(&db);
  s->setName("Basic", 1);
  db.addScenario(s);
  LocalLink link(20, RTC_Started);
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
  EXPECT_EQ(rtMonitor.pending(), 2);      // one trace a frame
  EXPECT_EQ(simInterface.pending(), 2);   // no report yet
  EXPECT_EQ(rtGraphics.pending(), 30);    // at most the limit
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
  rtMonitor.detach();
  simInterface.detach();
  rtGraphics.detach();
}
