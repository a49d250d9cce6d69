// Attach and detach of both ends of the link, keys, log lines, and two processes meeting.
#include "link/link_attach.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "link/tests/support/link_test_support.h"

namespace {

// Drives attach and detach of the link from the GUI and the engine side, against shared blocks
// found under test keys. The fixture gives each test released blocks, its own keys and no log
// file, and undoes all of it afterwards. GUI calls run in the test process; where both ends are
// needed, a ChildProcess plays the engine and the two move in lockstep through signal() and
// wait(). The GUI side logs to a file that readLog() reads back, while other tests catch lines
// with LogCapture. A child's return code names the step that failed, and join() hands it to the
// test.
constexpr int kKeys = 30;

std::string logPath() { return "/tmp/gui_out_" + std::to_string(testKey(kKeys)) + ".txt"; }

// Stands in for the GUI's own log opening ("gui_out.txt"); opening twice does nothing.
void openTestLog() {
  // A second fopen with "w" would empty the file and lose the first handle.
  if (!logFile) logFile = std::fopen(logPath().c_str(), "w");
}

// Reads through a handle of its own, so it sees what the writer has flushed or closed; a file that
// is absent gives an empty text.
std::string readLog() {
  std::string text;
  if (FILE* f = std::fopen(logPath().c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Takes a byte offset rather than a member, so the tests check the layout itself; memcpy keeps the
// read valid at any alignment.
int32_t readWord(const void* block, int offset) {
  int32_t v;
  std::memcpy(&v, static_cast<const char*>(block) + offset, sizeof v);
  return v;
}

class LinkAttachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    releaseLink();
    setLinkKeys(kKeys);
    std::remove(logPath().c_str());
  }
  void TearDown() override {
    // Tests that never call quitLink() leave the log open. The pointer must go back to null, since
    // openTestLog() opens only then.
    if (logFile) {
      std::fclose(logFile);
      logFile = nullptr;
    }
    releaseLink();
    removeLinkKeys(kKeys);
    std::remove(logPath().c_str());
  }
  // Sets the log opener alone; the remaining fields keep GuiLinkSetup's defaults, which the first
  // test finds to be pools of 100, 50 and 10.
  GuiLinkSetup guiSetup() const {
    GuiLinkSetup setup;
    setup.openLog = openTestLog;
    return setup;
  }
};

TEST_F(LinkAttachTest, GuiOnFreshBlocksMakesReadyAndQuitLeavesTheState) {
  ASSERT_EQ(attachLink(guiSetup()), 1);
  ASSERT_NE(rtc_shm, nullptr);
  EXPECT_EQ(rtc_shm->sim_mode, RTC_Idle);
  EXPECT_EQ(rtc_shm->gui, 1);
  EXPECT_TRUE(rtGraphics.isBound());
  EXPECT_EQ(rtGraphics.idCounter, 0);
  EXPECT_FALSE(rtMonitor.isBound());     // options off
  EXPECT_FALSE(simInterface.isBound());
  EXPECT_EQ(simEvents.capacity(), 50);
  EXPECT_EQ(guiEvents.capacity(), 10);
  EXPECT_EQ(entityPool.size(), 100);
  EXPECT_EQ(upd_shm->pool_size, 100);

  // The GUI's one translator is there after the attach and empty after the quit.
  ASSERT_NE(guiTranslator, nullptr);
  Translator* const translator = guiTranslator;
  // One filled entry makes the zero count after the quit prove that the list was emptied.
  auto* entry = new TranslationEntry;
  entry->first.addElem(new TranslationRecord);
  translator->entries.addElem(entry);

  // Quitting clears the gui flag but keeps the blocks attached: rtc_shm is still read below.
  quitLink();
  EXPECT_EQ(logFile, nullptr);
  EXPECT_EQ(rtc_shm->gui, 0);
  EXPECT_EQ(rtc_shm->sim_mode, RTC_Idle);
  EXPECT_EQ(translator->entries.nbElem(), 0);
  EXPECT_EQ(guiTranslator, translator);   // kept for the next attach, never deleted

  const std::string log = readLog();
  char line[64];
  std::snprintf(line, sizeof line, "using CRV_RTC_SHMKEY 0x%08x\n",
                static_cast<unsigned>(testKey(kKeys)));
  EXPECT_NE(log.find(line), std::string::npos) << log;
  std::snprintf(line, sizeof line, "using CRV_UPD_SHMKEY 0x%08x\n",
                static_cast<unsigned>(testKey(kKeys + 1)));
  EXPECT_NE(log.find(line), std::string::npos);
  std::snprintf(line, sizeof line, "using CRV_IFC_SHMKEY 0x%08x\n",
                static_cast<unsigned>(testKey(kKeys + 2)));
  // Both rings log the base key, although the gui ring's block lies at that key plus 50, so the
  // same line has to turn up twice.
  const size_t first = log.find(line);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find(line, first + 1), std::string::npos);  // once per event ring
  std::snprintf(line, sizeof line, "using CRV_ENT_SHMKEY 0x%08x\n",
                static_cast<unsigned>(testKey(kKeys + 3)));
  EXPECT_NE(log.find(line), std::string::npos);
  // The ASSERT on first shows the log is longer than five characters, so size() - 5 cannot wrap.
  EXPECT_EQ(log.substr(log.size() - 5), "Quit\n");

  ShmKeyInfo info;
  shmQueryKey(testKey(kKeys), &info);
  EXPECT_EQ(info.mode, 0600);
  EXPECT_EQ(info.size, 156u + 12u);
}

TEST_F(LinkAttachTest, OptionsBindMonitorAndInterfaceRingsAndThePoolSwitch) {
  GuiLinkSetup setup = guiSetup();
  setup.monitorLink = 1;
  setup.interfaceLink = 1;
  setup.entityPoolSwitch = 1;
  setup.settingsLoaded = 0;
  ASSERT_EQ(attachLink(setup), 1);
  EXPECT_TRUE(rtMonitor.isBound());
  EXPECT_TRUE(simInterface.isBound());
  EXPECT_TRUE(guiInterface.isBound());
  EXPECT_EQ(upd_shm->pool_switch, 1);
  EXPECT_NE(readLog().find("File Access\nCannot Load the Option file!\n"), std::string::npos);
}

TEST_F(LinkAttachTest, PoolSizesNoBlockCanHoldAreRefusedWithALine) {
  // The settings' sizes times the record size must fit a block's int length.
  const int mostEntities = INT_MAX / static_cast<int>(sizeof(EntityExport));
  // Division rounds down, so one more record passes INT_MAX. With records of 92 bytes, 23342213
  // entities take 2147483596 bytes and the next one makes 2147483688.
  const int mostEvents = INT_MAX / static_cast<int>(sizeof(EvtRecord));
  struct Case {
    const char* what;
    int entities, simEvents, guiEvents;
    const char* line;
  } cases[] = {
      {"entity pool", INT_MAX, 50, 10, "Runtime entity pool of 2147483647 entities refused"},
      {"entity pool one too many", mostEntities + 1, 50, 10, "Runtime entity pool of"},
      {"sim events", 100, INT_MAX, 10, "Event ring sim of 2147483647 events refused"},
      {"gui events one too many", 100, 50, mostEvents + 1, "Event ring gui of"},
  };
  for (const Case& c : cases) {
    releaseLink();
    LogCapture log;
    GuiLinkSetup setup = guiSetup();
    setup.entityPoolSize = c.entities;
    setup.simEventPool = c.simEvents;
    setup.guiEventPool = c.guiEvents;
    attachLink(setup);
    EXPECT_EQ(log.count(c.line), 1) << c.what;
    // A default count marks the parts a case leaves alone. Refusing one part must not stop the
    // other two from attaching.
    EXPECT_EQ(entityPool.isAttached(), c.entities == 100) << c.what;
    EXPECT_EQ(simEvents.isBound(), c.simEvents == 50) << c.what;
    EXPECT_EQ(guiEvents.isBound(), c.guiEvents == 10) << c.what;
  }
}

TEST_F(LinkAttachTest, KeyVariablesAreHexadecimal) {
  struct Case { const char* text; int32_t key; };
  const Case cases[] = {
      {"0x10100000", 0x10100000}, {"10100000", 0x10100000}, {" 0X1a2B ", 0x1a2b},
      {"ffffffff", -1},           {"zz", 0},                {"", 0},
      {"0x", 0},                  {"123456789", 0},         {"12 34", 0},
  };
  LogCapture log;
  for (const Case& c : cases) {
    envSet("CRV_TEST_KEY", c.text);
    // The fallback 7 must never come back here: a variable that is set but unreadable gives 0 and
    // one log line, five times in this table. Eight digits fill the 32 bits, so ffffffff is -1,
    // and a ninth digit is refused.
    EXPECT_EQ(linkKey("CRV_TEST_KEY", 7), c.key) << '"' << c.text << '"';
  }
  envUnset("CRV_TEST_KEY");
  EXPECT_EQ(linkKey("CRV_TEST_KEY", 0x10110000), 0x10110000);
  EXPECT_EQ(log.count("CRV_TEST_KEY holds no hexadecimal key"), 5);
}

TEST_F(LinkAttachTest, EngineWritesItsStartValuesAndTheGuiSeesThemAtTheirOffsets) {
  ChildProcess engine;
  ASSERT_TRUE(engine.start([](ChildProcess& self) {
    if (!engineAttachBlocks()) return 1;
    EngineLinkSetup setup;
    if (!engineAttachRings(setup)) return 2;
    if (rtc_shm->sim != 1 || rtc_shm->sim_mode != RTC_Initialising ||
        rtc_shm->req_speed != -1.0f || rtc_shm->eff_freq != 30) {
      return 3;
    }
    // Differs from the RTC_Idle that a GUI sets on fresh blocks, so an unwanted reset would show.
    rtc_shm->sim_mode = RTC_Started;  // a run is going on
    std::strcpy(rtc_shm->scenario, "alpha");
    const int slot = entityPool.findFree();
    EntityExport* r = entityPool.bindSlot(slot, 4242);
    if (!r) return 4;
    r->x = 1000.5;
    self.signal();
    if (!self.wait()) return 5;
    // Clears sim and sets RTC_Terminated, which the test reads while this process still waits with
    // the blocks attached.
    engineDetachLink();
    self.signal();
    self.wait();
    releaseLink();
    return 0;
  }));
  // The engine has to create the blocks first; otherwise the GUI would be the creator and set its
  // own start state.
  ASSERT_TRUE(engine.wait());
  ASSERT_EQ(attachLink(guiSetup()), 1);
  // The GUI joined a live run: the state stays, the engine's slot stays bound.
  EXPECT_EQ(readWord(rtc_shm, 0), RTC_Started);
  EXPECT_EQ(readWord(rtc_shm, 24), 1);
  EXPECT_EQ(readWord(rtc_shm, 28), 1);
  EXPECT_EQ(readWord(rtc_shm, 132), 30);
  EXPECT_STREQ(reinterpret_cast<const char*>(rtc_shm) + 48, "alpha");
  const EntityExport* r = entityPool.record(0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(readWord(r, 0), 4242);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(r)[22], 0);
  // Offset 60 is no multiple of 8, so the double is copied out instead of read in place.
  double x;
  std::memcpy(&x, reinterpret_cast<const char*>(r) + 60, sizeof x);
  EXPECT_DOUBLE_EQ(x, 1000.5);

  engine.signal();
  ASSERT_TRUE(engine.wait());
  EXPECT_EQ(rtc_shm->sim, 0);
  EXPECT_EQ(rtc_shm->sim_mode, RTC_Terminated);
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
}

// A GUI that restarts while the engine runs finds what was queued before: attaching to an
// existing block keeps the ring indexes (only a block's creator starts it empty).
TEST_F(LinkAttachTest, RestartedGuiKeepsPendingEventsBothWays) {
  ChildProcess engine;
  ASSERT_TRUE(engine.start([](ChildProcess& self) {
    if (!engineAttachBlocks() || !engineAttachRings(EngineLinkSetup())) return 1;
    for (int i = 0; i < 3; ++i) simEvents.push("_ToGui", nullptr, nullptr, 1, i);
    self.signal();
    if (!self.wait()) return 2;  // the GUI has pushed, restarted and pushed again
    // Values 0 to 2 come from the first GUI and 3 from the restarted one; a return of 12 means
    // that value 2 was missing or wrong.
    for (int i = 0; i < 4; ++i) {
      const EvtRecord* e = guiEvents.pop();
      if (!e || e->value != i) return 10 + i;
    }
    if (guiEvents.pop()) return 20;
    self.signal();
    self.wait();
    releaseLink();
    return 0;
  }));
  ASSERT_TRUE(engine.wait());
  ASSERT_EQ(attachLink(guiSetup()), 1);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(guiEvents.push("_ToEngine", nullptr, nullptr, 1, i), 1);
  ASSERT_NE(simEvents.pop(), nullptr);  // takes event 0 of the engine's

  quitLink();
  releaseLink();  // the GUI process ends; the engine still holds the blocks
  ASSERT_EQ(attachLink(guiSetup()), 1);
  ASSERT_EQ(guiEvents.push("_ToEngine", nullptr, nullptr, 1, 3), 1);
  for (int i = 1; i < 3; ++i) {
    const EvtRecord* e = simEvents.pop();
    ASSERT_NE(e, nullptr) << i;
    EXPECT_EQ(e->value, i);
  }
  engine.signal();
  EXPECT_TRUE(engine.wait());
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
}

TEST_F(LinkAttachTest, ABlockTooSmallForTheUpdateRecordIsNotUsed) {
  ChildProcess squatter;  // holds a short block under the update key
  const int32_t updKey = testKey(kKeys + 1);
  ASSERT_TRUE(squatter.start([updKey](ChildProcess& self) {
    if (!SharedMemMgr::connect(updKey, 100)) return 1;
    self.signal();
    self.wait();
    SharedMemMgr::releaseAll();
    return 0;
  }));
  ASSERT_TRUE(squatter.wait());
  // Without a usable update block the attach fails as a whole and returns 0.
  EXPECT_EQ(attachLink(guiSetup()), 0);
  const std::string log = readLog();
  EXPECT_NE(log.find("holds 100 bytes, 168676 needed: not used"), std::string::npos) << log;
  EXPECT_NE(log.find("Cannot connect/create UpdSharedMem shared-memory!"), std::string::npos);
  squatter.signal();
  EXPECT_EQ(squatter.join(), 0);
}

TEST_F(LinkAttachTest, EngineListsItsBlocks) {
  LogCapture log;
  ASSERT_EQ(engineAttachBlocks(), 1);
  ASSERT_EQ(engineAttachRings(EngineLinkSetup()), 1);
  engineCheckMonitor(1);
  engineCheckRtInterface(1);
  EXPECT_TRUE(rtMonitor.isBound());
  EXPECT_TRUE(simInterface.isBound() && guiInterface.isBound());
  engineCheckRtInterface(0);
  EXPECT_FALSE(simInterface.isBound() || guiInterface.isBound());
  logLinkBlocks();
  // The list keeps the records of earlier attaches in this process as well: at least one each.
  char line[64];
  std::snprintf(line, sizeof line, "rtc: %#010x (156)\n", static_cast<unsigned>(testKey(kKeys)));
  EXPECT_GE(log.count(line), 1);
  std::snprintf(line, sizeof line, "ent: %#010x (9200)\n",
                static_cast<unsigned>(testKey(kKeys + 3)));
  EXPECT_GE(log.count(line), 1);
  // The 50 is added after the cast to unsigned, where a large key wraps instead of overflowing a
  // signed int.
  std::snprintf(line, sizeof line, "gui: %#010x (4840)\n",
                static_cast<unsigned>(testKey(kKeys + 2)) + 50u);
  EXPECT_GE(log.count(line), 1);
}

}  // namespace
