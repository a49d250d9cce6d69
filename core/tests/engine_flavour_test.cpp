// The engine flavour of identifiers and cycle rates, beside the design flavour in one binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "core/kernel_flavour.h"
#include "core/rates.h"
#include "core/tests/support/scratch_dir.h"

namespace {

// Each test runs in the engine flavour, with options at 60 Hz (which the engine must ignore),
// its own counter word and a database folder whose ID file holds 500.
class EngineFlavour : public testing::Test {
 protected:
  void SetUp() override {
    previous = setIdFileCounter(&counter);
    dir.write("last_id.txt", "500\n");
    setIdFile(dir.path().c_str());
    rateSetOptionsBaseHz(60);
    kernelSetEngine(1);
  }
  void TearDown() override {
    kernelSetEngine(0);
    rateSetOptionsBaseHz(0);
    setIdMode(0);
    clearIdFile();
    setIdFileCounter(previous);
  }
  static RateDef readLine(const char* line, int version) {
    FILE* f = std::tmpfile();
    std::fputs(line, f);
    std::rewind(f);
    RateDef r;
    EXPECT_EQ(r.read(f, version), 1) << line;
    std::fclose(f);
    return r;
  }

  int32_t counter = 0;
  int32_t* previous = nullptr;
  ScratchDir dir;
};

TEST_F(EngineFlavour, IdsLiveInMemoryOnly) {
  counter = 41;  // the stored counter of the loaded database
  EXPECT_EQ(nextId(), 42);
  EXPECT_EQ(nextId(), 43);
  EXPECT_EQ(getIdCounter(), 43);
  EXPECT_EQ(setIdCounter(7), 1);
  EXPECT_EQ(counter, 7);
  raiseIdCounter(20);
  EXPECT_EQ(counter, 20);
  EXPECT_EQ(setIdMode(119), 0);  // stored as 0, nothing reloaded from the file
  EXPECT_EQ(counter, 20);
  EXPECT_EQ(nextId(), 21);
  EXPECT_EQ(setIdMode(3), 3);
  EXPECT_EQ(dir.read("last_id.txt"), "500\n");  // the folder's file is never touched

  // The design flavour in the same process goes on from the file.
  kernelSetEngine(0);
  setIdMode(0);
  EXPECT_EQ(nextId(), 501);
  EXPECT_EQ(dir.read("last_id.txt"), "501\n");
}

TEST_F(EngineFlavour, NoIdFileGivesNoWarningInTheEngine) {
  clearIdFile();
  counter = 5;
  testing::internal::CaptureStdout();
  int id = nextId();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(id, 6);
  EXPECT_EQ(out.find("setIdFile"), std::string::npos) << out;
}

TEST_F(EngineFlavour, RatesCountInThirtyHertz) {
  RateDef byDefault;
  EXPECT_EQ(byDefault.baseHz, 30);
  EXPECT_FLOAT_EQ(byDefault.period, 1.0f);
  RateDef fromPeriod(2.5f);
  EXPECT_FLOAT_EQ(fromPeriod.period, 3.0f);
  EXPECT_EQ(fromPeriod.baseHz, 30);
  for (const char* text : {"event", "10 hz", "2 sec", "On Event", ""}) {
    RateDef fromText(text);
    EXPECT_FLOAT_EQ(fromText.period, -1.0f) << text;
    EXPECT_EQ(fromText.baseHz, 30) << text;
    EXPECT_FLOAT_EQ(RateDef::parse(text), -1.0f) << text;
  }
  RateDef r;
  r.baseHz = 60;
  r.setPeriod(4.4f);
  EXPECT_FLOAT_EQ(r.period, 4.0f);
  EXPECT_EQ(r.baseHz, 60);  // setPeriod keeps the base
  for (float p : {1.0f, 30.0f, 7.0f, RATE_ON_EVENT}) EXPECT_STREQ(RateDef::label(p), "") << p;
}

TEST_F(EngineFlavour, RatesAreKeptAsRead) {
  struct Case {
    const char* line;
    int version;
    float period;
    int base;
  } cases[] = {
      {"0\t2.000000\t0\t60\n", 429, 2.0f, 60},   // not rescaled to another base
      {"0\t0.000000\t0\t30\n", 600, 1.0f, 30},   // no period: 1
      {"0\t18.000000\n", 428, 19.0f, 30},        // old 18 becomes 19
      {"0\t0.000000\n", 428, 0.0f, 30},          // old 0 stays 0
  };
  for (const Case& c : cases) {
    RateDef r = readLine(c.line, c.version);
    EXPECT_FLOAT_EQ(r.period, c.period) << c.line;
    EXPECT_EQ(r.baseHz, c.base) << c.line;
  }
  // The design flavour rescales the same four-field line to its options' 60 Hz.
  kernelSetEngine(0);
  RateDef design = readLine("0\t2.000000\t0\t30\n", 429);
  EXPECT_FLOAT_EQ(design.period, 4.0f);
  EXPECT_EQ(design.baseHz, 60);
  EXPECT_STRNE(RateDef::label(30.0f), "");
}

}  // namespace
