// The run recorder's files without a running scenario: what a recording writes with its
// flags, the replay's cursors and jumps over index and user records, and recordings from
// elsewhere that are refused whole with the file and record named.
#include "engine/control/run_logger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/engine_clock.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_state.h"
#include "platform/fs.h"

namespace {

// One user record as the replay handed it back. The tests compare ids and directions, where 0 is a
// record passed going forward in time and 1 is one undone by a jump back.
struct Call {
  float time;
  int id, direction;
};
// Global because noteCall is a plain function with no fixture to write to. SetUp empties it, and a
// test that checks several jumps clears it before each so that the ids belong to that jump alone.
std::vector<Call> calls;
void noteCall(float time, int id, const void*, int, int direction) { calls.push_back({time, id, direction}); }

// The counter keeps folders apart within one process, while the time and the address of n help to
// keep separate runs apart. Each fixture object gets its own folder, so file names and record
// numbers of one test don't meet those of another.
std::string scratchFolder() {
  static int n = 0;
  const std::string f = testing::TempDir() + "/run_logger_" + std::to_string(std::time(nullptr)) + "_" +
                        std::to_string(reinterpret_cast<uintptr_t>(&n) % 100000) + "_" + std::to_string(++n);
  fsMakeDirs(f.c_str());
  return f;
}

// Opening with "wb" truncates, so content that was cut short really leaves a shorter file. A
// failed ASSERT here returns from this helper only, and the calling test carries on.
void writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class RunLoggerTest : public testing::Test {
 protected:
  // The global rtc_shm is pointed at a zeroed block owned by the fixture, so the tests set the
  // logger mode and replay number without a controller.
  void SetUp() override {
    held_ = rtc_shm;
    std::memset(&block_, 0, sizeof block_);
    rtc_shm = &block_;
    engineClock.currentTime = 0.0;
    calls.clear();
  }
  void TearDown() override {
    // The pointer goes back before block_ is destroyed with the fixture; otherwise the global
    // would be left dangling.
    rtc_shm = held_;
    engineClock.currentTime = 0.0;
    fsRemoveTree(folder_.c_str());
  }
  RunLogger::Settings settings(int flags) {
    RunLogger::Settings s;
    s.period = 3;
    s.graphics = s.guiEvents = s.userRecords = flags;
    s.folder = folder_;
    return s;
  }
  // A recording of states at 0.1 s steps from 0.1 to 2.0 s (a state each 0.1 s: period 3 at
  // 30 Hz), user records 1 to 4 at 0.5, 1.0, 1.5 and 2.0 s, stopped at 2.0 s; its number.
  int record(int flags) {
    // Name, settings and scenario are given before start(), and the mode is set to recording
    // first. The logger is local, so whatever a test reads afterwards comes from the files it
    // left.
    RunLogger logger(nullptr);
    logger.setDatabaseName("db");
    logger.setSettings(settings(flags));
    logger.prepare("Basic", nullptr);
    block_.logger_mode = RTC_LoggerRecording;
    logger.start();
    for (int step = 1; step <= 20; step++) {
      engineClock.currentTime = step * 0.1;
      logger.tic(engineClock.currentTime);
      // Steps 5, 10, 15 and 20 write a record whose id equals its value: step 15 gives id 3 at 1.5
      // s. An id in a test therefore tells the record's time as id x 0.5 s.
      if (step % 5 == 0) {
        const int32_t v = step / 5;
        logger.logUserData(v, sizeof v, &v);
      }
    }
    logger.stop(RTC_Idle);
    return logger.record();
  }
  std::string path(int number, const char* ext) {
    return folder_ + "/db_" + std::to_string(number) + ext;
  }
  // A logger set for replaying the recording.
  void replaying(RunLogger* logger, int number) {
    // The same database name, folder and number lead to the recorded files, and "Basic" has to
    // match the scenario name in the log's head or startReplay() refuses. The flags are 0 here,
    // yet user records of a recording made with flags 1 are still called back.
    logger->setDatabaseName("db");
    logger->setSettings(settings(0));
    logger->prepare("Basic", nullptr);
    logger->userCallback = noteCall;
    block_.logger_mode = RTC_LoggerReplaying;
    block_.replay_record = number;
  }

  RtcSharedMem block_{};
  RtcSharedMem* held_ = nullptr;
  std::string folder_ = scratchFolder();
};

TEST_F(RunLoggerTest, ARecordingHasAnIndexRecordPerStateAndItsFlagsDecideTheSideFiles) {
  struct Case {
    int flags;
    size_t usrSize;   // 8 bytes of head, then 4 x (20 + 4) with user records
  };
  for (const Case& c : {Case{1, 8 + 4 * 24}, Case{0, 8}}) {
    SCOPED_TRACE(c.flags);
    const int number = record(c.flags);
    ASSERT_NE(number, 0);
    const std::string log = readWholeFile(path(number, ".log"));
    // Head: 5, "Basic", {610, flags...}; then 20 states of a time and the end marker.
    ASSERT_EQ(log.size(), 4 + 5 + 16 + 20 * 8u);
    EXPECT_EQ(log.substr(4, 5), "Basic");
    int32_t head[4];
    std::memcpy(head, log.data() + 9, sizeof head);
    EXPECT_EQ(head[0], 610);
    EXPECT_EQ(head[1], c.flags);
    const std::string rec = readWholeFile(path(number, ".rec"));
    // The index file has 8 bytes of head, the end time and then the count, followed by 16 bytes
    // per index: the time at offset 0 and a 64-bit log position at offset 8. The first index thus
    // has its time at byte 8 and its position at byte 16.
    ASSERT_EQ(rec.size(), 8 + 20 * 16u);
    int32_t count = 0;
    float end = 0, firstIndex = 0, firstState = 0;
    std::memcpy(&end, rec.data(), 4);
    std::memcpy(&count, rec.data() + 4, 4);
    std::memcpy(&firstIndex, rec.data() + 8, 4);
    std::memcpy(&firstState, log.data() + 25, 4);
    EXPECT_EQ(count, 20);
    EXPECT_FLOAT_EQ(end, 2.0f);
    // Compared exactly, not nearly: the index and the state must carry the very same float.
    EXPECT_EQ(firstIndex, firstState);
    int64_t position = 0;
    std::memcpy(&position, rec.data() + 16, 8);
    // 25 bytes of head plus the 4-byte time of the first state give 29.
    EXPECT_EQ(position, 29) << "the states after the first time";
    EXPECT_EQ(readWholeFile(path(number, ".usr")).size(), c.usrSize);
    // Nothing graphical and no entity change happens in record(), so both files hold only their
    // 8-byte head, whatever the flags.
    EXPECT_EQ(readWholeFile(path(number, ".evt")).size(), 8u);
    EXPECT_EQ(readWholeFile(path(number, ".ent")).size(), 8u);
  }
}

TEST_F(RunLoggerTest, ReplayCallsUserRecordsWhenDueAndJumpsToTheIndexTimes) {
  const int number = record(1);
  RunLogger logger(nullptr);
  replaying(&logger, number);
  ASSERT_EQ(logger.startReplay(), 1) << logger.lastError();
  EXPECT_FLOAT_EQ(static_cast<float>(logger.endTime()), 2.0f);
  ASSERT_EQ(logger.indexes.size(), 20u);

  // Steps up to 1.2 s: the records of 0.5 and 1.0 s, forward.
  for (int step = 0; step <= 12; step++) logger.replayStep(step * 0.1);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].id, 2);
  EXPECT_EQ(calls[1].direction, 0);

  struct Case {
    double from, to;
    float reached;
    std::vector<int> ids;   // user records called back, in order
    int direction;
  };
  // The cases form a chain: each starts at the time the one before reached, because the logger
  // keeps its cursors between jumps. Reordering them or dropping one changes the ids expected
  // later.
  const Case cases[] = {
      {1.2, 0.75, 0.7f, {2}, 1},        // back: the last index at or before 0.75; 1.0 s undone
      {0.7, 1.65, 1.7f, {2, 3}, 0},     // forward: the first index at or after 1.65
      {1.7, 0.0, 0.1f, {3, 2, 1}, 1},   // before the first index: the cursor on it
      {0.1, 5.0, 2.0f, {1, 2, 3, 4}, 0},   // past the last: the last index
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    calls.clear();
    // moveTo() is given only the target, so the time being left is put on the clock first.
    engineClock.currentTime = c.from;
    EXPECT_FLOAT_EQ(static_cast<float>(logger.moveTo(c.to)), c.reached);
    std::vector<int> ids;
    for (const Call& k : calls) {
      ids.push_back(k.id);
      EXPECT_EQ(k.direction, c.direction);
    }
    EXPECT_EQ(ids, c.ids);
  }
  // A step past the end changes nothing.
  engineClock.currentTime = 2.0;
  // The jump back puts all four user records ahead of the cursor again. By time alone they would
  // all be due at 2.5 s, but that lies past the end at 2.0 s, so none is called.
  logger.moveTo(0.0);
  calls.clear();
  logger.replayStep(2.5);
  EXPECT_TRUE(calls.empty());
}

TEST_F(RunLoggerTest, ARecordingFromElsewhereIsRefusedWholeWithTheFileAndRecordNamed) {
  const int number = record(1);
  const std::string ent = path(number, ".ent"), usr = path(number, ".usr"), evt = path(number, ".evt");
  const std::string rec = path(number, ".rec"), log = path(number, ".log");
  const std::string goodLog = readWholeFile(log), goodUsr = readWholeFile(usr), goodRec = readWholeFile(rec);
  // Builds a file with a count of 1 and one 440-byte record, its kind at offset 8. Without the
  // terminator, the 84 bytes from offset 252 are filled so that no zero byte ends the name inside
  // them.
  auto entityFile = [](int32_t kind, bool terminatedName) {
    std::string b(8, '\0');
    const int32_t count = 1;
    std::memcpy(&b[4], &count, 4);
    std::string r(440, '\0');
    std::memcpy(&r[8], &kind, 4);
    if (!terminatedName) std::memset(&r[252], 'a', 84);
    return b + r;
  };
  // Takes the bytes by value, so the good copy stays intact for the other cases.
  auto withCount = [](std::string bytes, int32_t count) {
    std::memcpy(&bytes[4], &count, 4);
    return bytes;
  };
  std::string longName = goodLog;
  // One more than the 79 characters allowed; only the length is changed, not the name after it.
  const int32_t eighty = 80;
  std::memcpy(&longName[0], &eighty, 4);
  std::string farIndex = goodRec;
  // 1048576, far past the 185 bytes of the log, written over the position of the first index.
  const int64_t beyond = 1 << 20;
  std::memcpy(&farIndex[16], &beyond, 8);
  std::string badGraphics(8 + 28 + 476, '\0');
  {
    // The size agrees with the 476 bytes that follow the 28-byte record head, which leaves the
    // operation as the thing to refuse.
    const int32_t count = 1, head[] = {2, 7, 9, 476};   // kind 2, id 7, operation 9, size
    std::memcpy(&badGraphics[4], &count, 4);
    std::memcpy(&badGraphics[12], head, sizeof head);
  }
  struct Case {
    const char* what;
    std::string file, bytes, message;
  };
  // Each case spoils one file and leaves the others good, so the message must come from that file.
  // For the records cut short, 104 bytes become 102: records 0 to 2 end at byte 80, and record 3
  // has its 20-byte head but only 2 of its 4 data bytes.
  const Case cases[] = {
      {"an unknown entity kind", ent, entityFile(130, true), ".ent, record 0: unknown kind"},
      {"a name running past its field", ent, entityFile(127, false),
       ".ent, record 0: a name does not end inside its field"},
      {"a count beyond the file", usr, withCount(goodUsr, 1000000), ".usr: count does not fit the file"},
      {"a negative count", usr, withCount(goodUsr, -1), ".usr: count does not fit the file"},
      {"records cut short", usr, goodUsr.substr(0, goodUsr.size() - 2), ".usr, record 3: data size does not fit the file"},
      {"a graphics operation that is none", evt, badGraphics, ".evt, record 0: bad graphics operation or size"},
      {"an index beyond the log", rec, farIndex, ".rec, record 0: position outside the log file"},
      {"a head name of 80 characters", log, longName, ".log, record 0: scenario name longer than 79 characters"},
      {"a missing side file", rec, "", ".rec: cannot open the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string kept = readWholeFile(c.file);
    // Empty bytes stand for a file that is absent, not for one of zero length.
    if (c.bytes.empty()) {
      std::remove(c.file.c_str());
    } else {
      writeBytes(c.file, c.bytes);
    }
    RunLogger logger(nullptr);
    replaying(&logger, number);
    testing::internal::CaptureStdout();
    EXPECT_EQ(logger.startReplay(), 0);
    // Fetching the text also ends the capture, which must happen before the next case begins
    // another.
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(logger.lastError().find(c.message), std::string::npos) << logger.lastError();
    EXPECT_NE(said.find("Logger Error: " + c.file), std::string::npos) << said;
    // Refused whole: records from files that were read without error must not stay behind either.
    EXPECT_TRUE(logger.entities.empty() && logger.users.empty() && logger.indexes.empty());
    // Put back for the next case, and for the last check of this test, which needs the recording
    // as it was.
    writeBytes(c.file, kept);
  }
  // Another scenario's recording.
  RunLogger other(nullptr);
  replaying(&other, number);
  // Replaces the scenario name given in replaying(); the files are good, so the name alone causes
  // the refusal.
  other.prepare("Elsewhere", nullptr);
  testing::internal::CaptureStdout();
  EXPECT_EQ(other.startReplay(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(other.lastError(), "Log file is for scenario <Basic>\nCurrent is <Elsewhere>\nCannot continue");
  // Untouched, the recording opens.
  RunLogger good(nullptr);
  replaying(&good, number);
  EXPECT_EQ(good.startReplay(), 1) << good.lastError();
}

TEST_F(RunLoggerTest, NamesThatCouldLeaveTheLogFolderMakeNoFileName) {
  RunLogger logger(nullptr);
  logger.setSettings(settings(0));
  // "x..y" has no separator and is still refused, as two dots in a row are enough.
  for (const char* bad : {"../up", "a/b", "", "x..y"}) {
    logger.setDatabaseName(bad);
    EXPECT_EQ(logger.fileName(".log"), "") << bad;
  }
  logger.setDatabaseName("db");
  logger.setRecord(12);
  EXPECT_EQ(logger.fileName(".ent"), folder_ + "/db_12.ent");
}

// Two recordings begun within one calendar second (a STOP and a START at once) are two
// recordings: the second takes the next free number rather than writing over the first.
TEST_F(RunLoggerTest, ARecordingBegunInTheSameSecondKeepsTheOneBefore) {
  const int first = record(1);
  const std::string log = readWholeFile(path(first, ".log")), usr = readWholeFile(path(first, ".usr"));
  const std::string rec = readWholeFile(path(first, ".rec"));
  RunLogger logger(nullptr);
  logger.setDatabaseName("db");
  logger.setSettings(settings(1));
  logger.prepare("Basic", nullptr);
  block_.logger_mode = RTC_LoggerRecording;
  // record() left the clock at 2.0 s, so the second recording is started from zero again.
  engineClock.currentTime = 0.0;
  logger.start();
  engineClock.currentTime = 0.1;
  // A single state, so that the two recordings can be told apart by their index counts, 20 and 1.
  logger.tic(engineClock.currentTime);
  logger.stop(RTC_Idle);
  const int second = logger.record();
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first);
  // Byte for byte as before the second recording, which shows that none of these files was
  // reopened for writing.
  EXPECT_EQ(readWholeFile(path(first, ".log")), log);
  EXPECT_EQ(readWholeFile(path(first, ".rec")), rec);
  EXPECT_EQ(readWholeFile(path(first, ".usr")), usr);
  for (int number : {first, second}) {
    SCOPED_TRACE(number);
    RunLogger replay(nullptr);
    replaying(&replay, number);
    ASSERT_EQ(replay.startReplay(), 1) << replay.lastError();
    EXPECT_EQ(replay.indexes.size(), number == first ? 20u : 1u);
  }
}

}  // namespace
