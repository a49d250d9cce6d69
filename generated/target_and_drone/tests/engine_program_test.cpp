// simengine_drone started from the test with its own shared-memory keys on the runtime export
// of the sample database, driven through the control block and the rings as the GUI drives it.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/support/engine_run.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "generated/target_and_drone/tests/support/sample_export.h"

namespace {

std::string program() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  return std::string(bin ? bin : ".") + "/simengine_drone";
}

void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

// One "sim" event as `shm_probe pop-fields` prints it: name, words at 0 and 4, texts at 8, 12,
// 88, 92 and 124, floats at 156 and 160 (for "_NewEnt": id, slot, -, name, -, catalog, base,
// x, y).
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line.substr(0, line.find('\n')));
  while (std::getline(in, part, '\t')) parts.push_back(part);
  return parts;
}

// Every "sim" event waiting now.
std::vector<std::vector<std::string>> popAll(EngineRun& run) {
  std::vector<std::vector<std::string>> events;
  std::string out;
  while (run.probe({"pop-fields"}, &out) == 0) events.push_back(fieldsOf(out));
  return events;
}

// The "sim" events named name that arrive within the timeout (at least one when waiting).
std::vector<std::vector<std::string>> eventsNamed(EngineRun& run, const std::string& name,
                                                  int timeoutMs) {
  std::vector<std::vector<std::string>> found;
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  do {
    for (auto& e : popAll(run))
      if (!e.empty() && e[0] == name) found.push_back(e);
    if (!found.empty()) break;
    clockSleepMs(50);
  } while (clockNowNs() < end);
  return found;
}

class EngineProgram : public testing::Test {
 protected:
  void SetUp() override {
    run.setProgram(program());
    std::string why;
    ASSERT_EQ(writeSampleExport(run.folder() + "/scratch", run.runtimeDir(), &why), 1) << why;
  }
  // Started, ready (state 2) and announced.
  void startReady() {
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
    ASSERT_TRUE(run.waitForState(2)) << run.output();
  }
  EngineRun run;
};

TEST_F(EngineProgram, StartsReadyWithoutDisplayAndEndsOnInterrupt) {
  startReady();
  RtcSharedMem* c = run.control();
  EXPECT_EQ(wordLoad(&c->sim), 1);
  EXPECT_EQ(wordLoad(&c->sim_mode), 2);
  EXPECT_EQ(wordLoad(&c->eff_freq), 30);
  const std::string out = run.output();
  EXPECT_NE(out.find("RTC initialized successfully"), std::string::npos) << out;
  // Idle: the time does not move.
  EXPECT_EQ(run.simTime(), 0.0f);

  // A run, then the console interrupt in the middle of it.
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(1.0f)) << run.output();
  ASSERT_EQ(kill(run.pid(), SIGINT), 0);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  EXPECT_EQ(wordLoad(&c->sim_mode), 9);
  EXPECT_EQ(wordLoad(&c->sim), 0);
}

TEST_F(EngineProgram, BasicRunsTheDroneAndTheTarget) {
  startReady();
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  // The drone's sensor measures the distance to the target every step.
  ASSERT_TRUE(run.waitForOutput("distance= ")) << run.output();
  // The drone flies its search path (200 m at 10 m/s) and stops at its end; far apart, neither
  // sees the other.
  ASSERT_TRUE(run.waitForOutput("finish path move and stop !!! ----------")) << run.output();
  EXPECT_EQ(run.output().find("_FirstTargetDetected"), std::string::npos);
  // The operator moves the drone next to the target (remote control, position): the drone
  // sees the target, the target sees the drone and runs to hide.
  ASSERT_EQ(run.probe({"command", "_UpdateEnt", "entity=drone", "code=5", "f1=4099900", "f2=369500"}), 0);
  ASSERT_TRUE(run.waitForOutput("_FirstTargetDetected !!! ----------")) << run.output();
  ASSERT_TRUE(run.waitForOutput("leave slide and stop !!! ----------")) << run.output();
  ASSERT_TRUE(run.waitForOutput("_FirstDroneDetected !!! ----------")) << run.output();
  // The target knows it is seen and starts its escape along its initial path at 30 m/s (the
  // drone's task reports the speed of its known target).
  ASSERT_TRUE(run.waitForOutput("targetSpeed= 30.000000")) << run.output();
  // The drone leaves the scenario: the target runs its initial path, then to its hiding place.
  ASSERT_EQ(run.probe({"command", "_RemoveEnt", "id=-1", "entity=drone"}), 0);
  ASSERT_TRUE(run.waitForOutput("hidingPos= (")) << run.output();
  ASSERT_TRUE(run.waitForOutput("-> azimuth = ")) << run.output();
  ASSERT_TRUE(run.waitForOutput("Reached Hiding Pos and Stop !!! ----------")) << run.output();
  request(run, 8);
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  request(run, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  // The generated graph table and curve factory agree with the database's graph: the engine
  // found every graph and curve set it was given.
  const std::string log = readWholeFile(run.installDir() + "/sim_out.txt");
  EXPECT_NE(log.find("Simulation stopped!"), std::string::npos) << log;
  EXPECT_EQ(log.find("Cannot initiate Graph"), std::string::npos) << log;
  EXPECT_EQ(log.find("Fix the database in the GUI and save"), std::string::npos) << log;
}

TEST_F(EngineProgram, ScriptedRunOfTwoMinutesAtTheHighestSpeed) {
  startReady();
  RtcSharedMem* c = run.control();
  floatStore(&c->req_speed, 0.0f);   // as fast as the machine goes
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForTimeAbove(120.0f, 120000)) << run.output();
  request(run, 8);
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  request(run, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
  EXPECT_EQ(wordLoad(&c->sim), 0);
  const std::string out = run.output();
  // The key lines, in the order the run gives them.
  const char* const kLines[] = {"Simulation Engine is ready",
                                "Simulation started!",
                                "collapsed time: ",
                                "L:m_optPath_old.size()= 0",
                                "L:m_optPath.size()= 2",
                                "finish path move and stop !!! ----------",
                                // the drone and the target in range of each other (either
                                // first), the target's escape to its hiding place
                                "Detected !!! ----------",
                                "hidingPos= (",
                                "Reached Hiding Pos and Stop !!! ----------",
                                "Simulation stopped!",
                                "Simulation ends!"};
  size_t at = 0;
  for (const char* line : kLines) {
    const size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << out;
    at = found;
  }
  EXPECT_GT(linesWith(out, "distance= ").size(), 100u);
  EXPECT_GT(linesWith(out, "L:m_isInDangerZone= 0").size(), 10u);
  EXPECT_FALSE(linesWith(out, "_FirstTargetDetected !!! ----------").empty());
  EXPECT_FALSE(linesWith(out, "_FirstDroneDetected !!! ----------").empty());
}

TEST_F(EngineProgram, NewEntitiesFromTheCatalog) {
  startReady();
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  popAll(run);
  ASSERT_EQ(run.probe({"command", "_NewEnt", "class=Entity", "catg=drone", "new=scout", "x=4099500",
                       "y=369200"}),
            0);
  auto made = eventsNamed(run, "_NewEnt", 60000);
  ASSERT_EQ(made.size(), 1u) << run.output();
  const auto& e = made[0];
  ASSERT_GE(e.size(), 10u);
  EXPECT_GT(std::stoi(e[1]), 0);     // id
  EXPECT_GE(std::stoi(e[2]), 3);     // a slot after those of the three design entities
  EXPECT_EQ(e[4], "scout");
  EXPECT_EQ(e[6], "drone");          // catalog
  EXPECT_EQ(e[7], "Entity");         // base class
  EXPECT_DOUBLE_EQ(std::stod(e[8]), 4099500);
  EXPECT_DOUBLE_EQ(std::stod(e[9]), 369200);
  // The new drone has its sensor: its distances come along with the first drone's.
  ASSERT_TRUE(run.waitForOutput("distance= 583.09")) << run.output();

  // An unknown class or catalog entry makes nothing.
  ASSERT_EQ(run.probe({"command", "_NewEnt", "class=Truck", "catg=drone", "new=t1", "x=1", "y=2"}), 0);
  ASSERT_EQ(run.probe({"command", "_NewEnt", "class=Entity", "catg=tank", "new=t2", "x=1", "y=2"}), 0);
  const std::string refused = "Cannot create Entity(t2) from Catalog<tank>";
  for (int i = 0; i < 1200 && readWholeFile(run.installDir() + "/sim_out.txt").find(refused) == std::string::npos; i++)
    clockSleepMs(50);
  EXPECT_NE(readWholeFile(run.installDir() + "/sim_out.txt").find(refused), std::string::npos);
  EXPECT_TRUE(eventsNamed(run, "_NewEnt", 2000).empty());
  std::string pool;
  ASSERT_EQ(run.probe({"pool"}, &pool), 0);
  // The three design entities and the new drone.
  EXPECT_EQ(linesWith(pool, " ").size(), 4u) << pool;
  request(run, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

// The operator stops the drone's sensor through its model attachment: the component stops by
// its own stop and measures no more; started again, it measures again.
TEST_F(EngineProgram, StoppingAndStartingAModelAttachmentStopsAndStartsItsComponent) {
  startReady();
  request(run, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  ASSERT_TRUE(run.waitForOutput("distance= ")) << run.output();
  auto measured = [this] {
    const std::string out = run.output();
    int n = 0;
    for (size_t at = out.find("distance= "); at != std::string::npos; at = out.find("distance= ", at + 1)) n++;
    return n;
  };
  ASSERT_EQ(run.probe({"command", "_StopBhv", "entity=drone", "code=39", "text=DRI"}), 0);
  clockSleepMs(1000);   // the command is taken at the next step
  const int stopped = measured();
  clockSleepMs(1000);
  EXPECT_EQ(measured(), stopped) << "the sensor still measures";
  ASSERT_EQ(run.probe({"command", "_StartBhv", "entity=drone", "code=39", "text=DRI"}), 0);
  bool again = false;
  for (int i = 0; i < 100 && !again; i++) {
    clockSleepMs(50);
    again = measured() > stopped;
  }
  EXPECT_TRUE(again) << run.output();
  request(run, 9);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}

TEST_F(EngineProgram, BadExportsAreRefusedAndTheEngineStillGetsReady) {
  const std::string path = run.runtimeDir() + "/target_and_drone.rt";
  const std::string whole = readWholeFile(path);
  ASSERT_GT(whole.size(), 1000u);
  struct Case {
    const char* what;
    std::string content;
  };
  std::string otherVersion = whole;
  const size_t tab = otherVersion.find('\t');
  ASSERT_NE(tab, std::string::npos);
  otherVersion.replace(tab + 1, 3, "999");
  const Case cases[] = {{"cut short", whole.substr(0, whole.size() / 2)},
                        {"another version", otherVersion},
                        {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineRun bad;
    bad.setProgram(program());
    {
      FILE* f = std::fopen((bad.runtimeDir() + "/target_and_drone.rt").c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fwrite(c.content.data(), 1, c.content.size(), f);
      std::fclose(f);
    }
    ASSERT_TRUE(bad.start());
    ASSERT_TRUE(bad.waitForOutput("Simulation Engine is ready")) << bad.output();
    ASSERT_TRUE(bad.waitForState(2)) << bad.output();
    const std::string log = readWholeFile(bad.installDir() + "/sim_out.txt");
    EXPECT_NE(log.find("Failed! Cannot find or load the Database!"), std::string::npos) << log;
    wordStore(&bad.control()->sim_mode, 9);
    EXPECT_EQ(bad.waitExit(), 0) << bad.output();
  }
}

}  // namespace
