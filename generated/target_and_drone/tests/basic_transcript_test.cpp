// The console transcript of scenario "Basic" run by simengine_drone from start to stop at the
// highest speed, no command in between, against the recorded one (tests/data/
// basic_transcript.txt). It is the oracle of the program's behaviour as a whole: every line
// the engine and the sample's code print, in their order.
//
// Where the compared part ends: the program's lines carry no simulated time, and the stop
// request lands at whatever step the engine happens to be in when the test sets it. So the
// test sends the stop only once the run has printed the first "targetSpeed= 30.000000" (the
// drone's task seeing the target start its escape at 30 m/s), and compares every line up to
// and including the first such line. Everything before it was printed before the request was
// even made; everything after it (the escape, the stop and end lines) depends on when the
// request is taken, and is recorded in the file but not compared. The plain and the sanitizer
// builds print the same lines over the whole story, the escape and the hiding place included.
// No wait of the test is tied to the
// machine's speed: every wait is for a line or a state, bounded only to keep a lost engine
// from hanging the suite.
//
// Values of the wall clock (the "collapsed time: …" of the drone's path search, the engine's
// closing "Mean frequency … Hz") are masked, on both sides, with "*".
//
// To record the transcript again, run this test with CRV_RECORD_TRANSCRIPT set to the path
// to write; the test then writes the masked transcript of its run there (whole, the part
// after the cut too) before comparing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/support/engine_run.h"
#include "link/shared_word.h"
#include "generated/target_and_drone/tests/support/sample_export.h"

namespace {

const char kLastComparedLine[] = "targetSpeed= 30.000000";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The line with the wall-clock values it carries replaced by "*": the text between a prefix
// and the next suffix (the end of the line when the suffix is empty).
std::string masked(const std::string& line) {
  struct WallClock {
    const char* prefix;
    const char* suffix;
  };
  static const WallClock kWallClock[] = {{"collapsed time: ", " sec"},
                                         {"Mean frequency ", " Hz"}};
  for (const WallClock& w : kWallClock) {
    const size_t at = line.find(w.prefix);
    if (at == std::string::npos) continue;
    const size_t from = at + std::string(w.prefix).size();
    size_t to = *w.suffix ? line.find(w.suffix, from) : line.size();
    if (to == std::string::npos) to = line.size();
    return line.substr(0, from) + "*" + line.substr(to);
  }
  return line;
}

std::vector<std::string> maskedLines(const std::string& text) {
  std::vector<std::string> lines = linesOf(text);
  for (std::string& line : lines) line = masked(line);
  return lines;
}

// The lines up to and including the first that is the last compared line; all of them when
// there is none (the comparison then shows where the two part).
std::vector<std::string> comparedPart(const std::vector<std::string>& lines) {
  std::vector<std::string> part;
  for (const std::string& line : lines) {
    part.push_back(line);
    if (line == kLastComparedLine) break;
  }
  return part;
}

TEST(BasicTranscript, MaskingReplacesOnlyTheWallClockValue) {
  EXPECT_EQ(masked("collapsed time: 0.001234 sec"), "collapsed time: * sec");
  EXPECT_EQ(masked("Mean frequency 29.8 Hz"), "Mean frequency * Hz");
  EXPECT_EQ(masked("distance= 583.095189"), "distance= 583.095189");
  EXPECT_EQ(comparedPart({"a", kLastComparedLine, "b"}),
            (std::vector<std::string>{"a", kLastComparedLine}));
}

TEST(BasicTranscript, RunFromStartToStopAtTheHighestSpeedGivesTheRecordedLines) {
  const char* data = std::getenv("CRV_TEST_DATA");
  ASSERT_NE(data, nullptr);
  const std::string recordedPath = std::string(data) + "/basic_transcript.txt";

  EngineRun run;
  const char* bin = std::getenv("CRV_BIN_DIR");
  run.setProgram(std::string(bin ? bin : ".") + "/simengine_drone");
  std::string why;
  ASSERT_EQ(writeSampleExport(run.folder() + "/scratch", run.runtimeDir(), &why), 1) << why;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  RtcSharedMem* c = run.control();
  floatStore(&c->req_speed, 0.0f);   // as fast as the machine goes
  wordStore(&c->sim_mode, 3);
  ASSERT_TRUE(run.waitForState(4)) << run.output();
  // Not found: the run went another way, and prints on at the highest speed; only the end of
  // what it printed is shown.
  ASSERT_TRUE(run.waitForOutput(kLastComparedLine, 300000))
      << "..." << run.output().substr(run.output().size() > 4000 ? run.output().size() - 4000 : 0);
  wordStore(&c->sim_mode, 8);
  ASSERT_TRUE(run.waitForState(2)) << run.output();
  wordStore(&c->sim_mode, 9);
  ASSERT_EQ(run.waitExit(), 0) << run.output();

  const std::vector<std::string> got = maskedLines(run.output());
  if (const char* record = std::getenv("CRV_RECORD_TRANSCRIPT")) {
    FILE* f = std::fopen(record, "w");
    ASSERT_NE(f, nullptr) << record;
    for (const std::string& line : got) std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
  const std::string recordedText = readWholeFile(recordedPath);
  ASSERT_FALSE(recordedText.empty()) << "no recorded transcript at " << recordedPath;
  const std::vector<std::string> recorded = comparedPart(maskedLines(recordedText));
  ASSERT_EQ(recorded.back(), kLastComparedLine) << "the recorded transcript does not reach the cut";
  const std::vector<std::string> compared = comparedPart(got);
  // Line by line, so that a difference names its line.
  for (size_t i = 0; i < recorded.size() && i < compared.size(); i++)
    ASSERT_EQ(compared[i], recorded[i]) << "line " << i + 1 << " of the transcript";
  EXPECT_EQ(compared.size(), recorded.size()) << run.output();
}

}  // namespace
