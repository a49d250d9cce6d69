// The instrument panel in a replay: simengine_drone, on a display, records a run of the sample
// at real time and is paused once while recording; a second engine replays the recording and is
// paused right after its step of the same simulated time. The label's rectangle of the HMI
// window shows the same pixels in both. Moved back while paused, the replay's label follows
// the time reached.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/screen_grab.h"
#include "database/database.h"
#include "database/run_logs.h"
#include "engine/tests/support/engine_run.h"
#include "generated/target_and_drone/tests/support/own_display.h"
#include "generated/target_and_drone/tests/support/sample_export.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "platform/fs.h"

namespace {

std::string program() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  return std::string(bin ? bin : ".") + "/simengine_drone";
}

void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

// A command's first line of output, or "" when it failed.
std::string firstLine(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char line[512];
    if (std::fgets(line, sizeof line, p)) out = line;
    if (pclose(p) != 0) out.clear();
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The place on the screen of the engine's HMI window (titled with the database's name), on the
// test's own display.
bool hmiWindowAt(int* left, int* top) {
  std::string window;
  for (int i = 0; i < 100 && window.empty(); i++) {
    window = firstLine("xdotool search --name '^target_and_drone$' 2>/dev/null");
    if (window.empty()) clockSleepMs(100);
  }
  if (window.empty()) return false;
  const std::string geometry =
      firstLine("xdotool getwindowgeometry --shell " + window + " | grep -E '^(X|Y)=' | tr '\\n' ' '");
  return std::sscanf(geometry.c_str(), "X=%d Y=%d", left, top) == 2;
}

// The label's rectangle in the window (250 x 30 about (130, 60) of the 400 rows, y up), inside
// its frame, captured as a BMP file; the file's bytes, "" when the capture failed.
std::string labelPixels(const std::string& file) {
  int left = 0, top = 0;
  if (!hmiWindowAt(&left, &top)) return "";
  if (!grabScreenRect(left + 8, top + 400 - 73, left + 252, top + 400 - 47, file.c_str())) return "";
  return readWholeFile(file);
}

// The base name "<folder>/<database>_<N>" of the one recording in folder, and N.
std::string onlyRecording(const std::string& folder, int* number) {
  std::vector<FsEntry> entries;
  fsListDir(folder.c_str(), entries);
  std::string found;
  for (const FsEntry& e : entries) {
    const size_t dot = e.name.rfind(".log");
    if (dot == std::string::npos || dot + 4 != e.name.size()) continue;
    found = folder + "/" + e.name.substr(0, dot);
    *number = std::atoi(e.name.substr(e.name.rfind('_') + 1).c_str());
  }
  return found;
}

class ReplayPanel : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display.ready()) << display.error();
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0)
        << "xdotool is missing (scripts/install-deps installs it)";
  }
  // The sample's export with a state recorded every step into logDir(), on the display.
  void prepare(EngineRun& run) {
    run.setProgram(program());
    run.keepDisplay();
    std::string why;
    const std::string folder = logDir();
    ASSERT_EQ(writeSampleExport(run.folder() + "/scratch", run.runtimeDir(), &why,
                                [folder](Database& db) {
                                  auto* logs = dynamic_cast<RunLogs*>(db.runLogs);
                                  if (!logs) return;
                                  logs->recordPeriod = 1;
                                  std::snprintf(logs->folder, sizeof logs->folder, "%s", folder.c_str());
                                }),
              1)
        << why;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
    ASSERT_TRUE(run.waitForState(2)) << run.output();
  }
  std::string logDir() { return recorder.folder() + "/logs"; }
  OwnDisplay display;   // before the engines, which it outlives
  EngineRun recorder;
};

TEST_F(ReplayPanel, TheLabelShowsTheSamePixelsInTheRecordingAndItsReplay) {
  ASSERT_NO_FATAL_FAILURE(prepare(recorder));
  RtcSharedMem* c = recorder.control();
  wordStore(&c->logger_mode, RTC_LoggerRecording);
  // At real time: faster, the entities' pool records (which the recording keeps) follow
  // their positions (which the panel reads) only every few steps.
  request(recorder, 3);
  ASSERT_TRUE(recorder.waitForState(4)) << recorder.output();
  // Paused, then the recording goes on for a while after the pause.
  ASSERT_TRUE(recorder.waitForTimeAbove(6.0f)) << recorder.output();
  request(recorder, 5);
  ASSERT_TRUE(recorder.waitForState(6)) << recorder.output();
  clockSleepMs(500);   // a few frames of the paused window
  // The time of the last step, whose state the panel shows.
  const float pausedAt = recorder.simTime();
  const std::string recorded = labelPixels(recorder.folder() + "/recorded.bmp");
  ASSERT_FALSE(recorded.empty()) << "no HMI window to capture\n" << recorder.output();
  request(recorder, 7);
  ASSERT_TRUE(recorder.waitForState(4)) << recorder.output();
  ASSERT_TRUE(recorder.waitForTimeAbove(pausedAt + 1.0f)) << recorder.output();
  request(recorder, 8);
  ASSERT_TRUE(recorder.waitForOutput("Simulation stopped!")) << recorder.output();
  request(recorder, 9);
  ASSERT_EQ(recorder.waitExit(), 0) << recorder.output();
  int number = 0;
  ASSERT_FALSE(onlyRecording(logDir(), &number).empty()) << recorder.output();

  // The replay, slowed down near that time to a step every quarter second, is paused right
  // after its step of that time (a replay shows the time of its next step).
  EngineRun player;
  ASSERT_NO_FATAL_FAILURE(prepare(player));
  RtcSharedMem* pc = player.control();
  wordStore(&pc->replay_record, number);
  wordStore(&pc->logger_mode, RTC_LoggerReplaying);
  floatStore(&pc->req_speed, 0.25f);
  request(player, 3);
  ASSERT_TRUE(player.waitForOutput("Replay started!")) << player.output();
  ASSERT_TRUE(player.waitForTimeAbove(pausedAt - 1.0f)) << player.output();
  floatStore(&pc->req_speed, 8.0f);
  const int64_t end = clockNowNs() + 30000000000LL;
  while (player.simTime() <= pausedAt + 1e-4f && clockNowNs() < end) clockSleepMs(2);
  request(player, 5);
  ASSERT_TRUE(player.waitForState(6)) << player.output();
  ASSERT_GT(player.simTime(), pausedAt);
  ASSERT_LT(player.simTime(), pausedAt + 0.05f) << "the replay went past the step of " << pausedAt << " s";
  clockSleepMs(500);
  const std::string replayed = labelPixels(player.folder() + "/replayed.bmp");
  ASSERT_FALSE(replayed.empty()) << "no HMI window to capture\n" << player.output();
  EXPECT_TRUE(recorded == replayed) << "the label differs at " << pausedAt << " s: compare "
                                    << recorder.folder() << "/recorded.bmp and " << player.folder()
                                    << "/replayed.bmp";

  // Moved back while paused: the label shows the state of the time reached (its distance
  // flown starts again), not the one it showed at the end.
  wordStore(&pc->seek_time, 2);
  wordStore(&pc->seek_request, 1);
  for (int k = 0; k < 200 && player.simTime() > 3.0f; k++) clockSleepMs(20);
  ASSERT_LT(player.simTime(), 3.0f) << player.output();
  clockSleepMs(500);
  const std::string back = labelPixels(player.folder() + "/back.bmp");
  ASSERT_FALSE(back.empty());
  EXPECT_FALSE(back == replayed) << "the label did not follow the move back to " << player.simTime() << " s";
  wordStore(&pc->seek_request, 0);
  request(player, 8);
  ASSERT_TRUE(player.waitForOutput("Replay stopped!")) << player.output();
  request(player, 9);
  EXPECT_EQ(player.waitExit(), 0) << player.output();
}

}  // namespace
