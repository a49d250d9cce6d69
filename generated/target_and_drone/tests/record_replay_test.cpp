// A recorded run of the sample and its replay: simengine_drone records scenario "Basic" (one
// state a step) while the test pauses it at several times, reading the time and the pool;
// the five files are read back with their layouts; a second engine replays the recording,
// moved back and forth to those times, and shows the recorded positions; a snapshot taken
// during the recording is restored in a new run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/run_logs.h"
#include "engine/control/logger_records.h"
#include "engine/tests/support/engine_run.h"
#include "generated/target_and_drone/tests/support/sample_export.h"
#include "link/entity_export.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "platform/fs.h"

namespace {

std::string program() {
  const char* bin = std::getenv("CRV_BIN_DIR");
  return std::string(bin ? bin : ".") + "/simengine_drone";
}

void request(EngineRun& run, int mode) { wordStore(&run.control()->sim_mode, mode); }

// The run logs of the export: one state a step, every record kind, the folder given.
void recordEveryStep(Database& db, const std::string& folder) {
  auto* logs = dynamic_cast<RunLogs*>(db.runLogs);
  ASSERT_NE(logs, nullptr);
  logs->recordPeriod = 1;
  logs->logOptA = logs->logOptB = logs->logOptC = 1;
  std::snprintf(logs->folder, sizeof logs->folder, "%s", folder.c_str());
}

struct Positions {
  float time = 0;
  std::map<int, std::pair<double, double>> byId;   // entity id -> x, y
};

Positions readPool(EngineRun& run) {
  Positions p;
  p.time = run.simTime();
  for (const PoolLine& l : poolOf(run)) p.byId[l.id] = {l.x, l.y};
  return p;
}

// What the models of each of the sample's entities record after its export record: the
// linear dynamics' five followers (value, target, inner value and scale, doubles), written by
// the model's pass over its members and once more by the model's own pass over its enabled
// components.
constexpr size_t kModelBytes = 2 * 5 * 4 * sizeof(double);

// One state of the ".log" file.
struct State {
  float time = 0;
  int64_t offset = 0;   // of the entities, after the time
  std::map<int, std::pair<double, double>> byId;
  std::map<int, std::string> models;   // entity id -> what its models recorded
};

template <class T>
bool take(const std::string& bytes, size_t* at, T* out) {
  if (*at + sizeof(T) > bytes.size()) return false;
  std::memcpy(out, bytes.data() + *at, sizeof(T));
  *at += sizeof(T);
  return true;
}

struct Recording {
  std::string scenario;
  LoggerHeader header{};
  std::vector<State> states;
  float endTime = 0;
  std::vector<EntityFileRecord> entities;
  std::vector<EventFileHead> events;
  std::vector<UserFileHead> users;
  std::vector<IndexFileRecord> indexes;
  std::string error;
};

Recording readRecording(const std::string& base) {
  Recording r;
  const std::string log = readWholeFile(base + ".log");
  size_t at = 0;
  int32_t length = 0;
  if (!take(log, &at, &length) || length < 0 || length > 79) {
    r.error = "bad head";
    return r;
  }
  r.scenario = log.substr(at, static_cast<size_t>(length));
  at += static_cast<size_t>(length);
  take(log, &at, &r.header);
  while (at < log.size()) {
    State s;
    if (!take(log, &at, &s.time)) break;
    s.offset = static_cast<int64_t>(at);
    for (;;) {
      int32_t id = 0;
      if (!take(log, &at, &id)) {
        r.error = "state cut short";
        return r;
      }
      if (id == LOG_STATE_END) break;
      EntityExport e{};
      if (!take(log, &at, &e) || at + kModelBytes > log.size()) {
        r.error = "state cut short";
        return r;
      }
      if (e.id != id) {
        r.error = "an entity record that is not the entity's (at " + std::to_string(at) + ")";
        return r;
      }
      const double x = e.x, y = e.y;   // copied out of the packed record
      s.byId[id] = {x, y};
      s.models[id] = log.substr(at, kModelBytes);
      at += kModelBytes;
    }
    r.states.push_back(s);
  }
  auto side = [&](const char* ext, auto&& each) {
    const std::string bytes = readWholeFile(base + ext);
    size_t p = 0;
    float end = 0;
    int32_t count = -1;
    if (!take(bytes, &p, &end) || !take(bytes, &p, &count)) {
      r.error = std::string("no head in ") + ext;
      return;
    }
    r.endTime = end;
    for (int i = 0; i < count; i++) each(bytes, &p);
    if (p != bytes.size()) r.error = std::string("trailing bytes in ") + ext;
  };
  side(".ent", [&](const std::string& b, size_t* p) {
    EntityFileRecord e{};
    if (take(b, p, &e)) r.entities.push_back(e);
  });
  side(".evt", [&](const std::string& b, size_t* p) {
    EventFileHead h{};
    if (!take(b, p, &h)) return;
    r.events.push_back(h);
    *p += static_cast<size_t>(h.size);
  });
  side(".usr", [&](const std::string& b, size_t* p) {
    UserFileHead h{};
    if (!take(b, p, &h)) return;
    r.users.push_back(h);
    *p += static_cast<size_t>(h.size);
  });
  side(".rec", [&](const std::string& b, size_t* p) {
    IndexFileRecord i{};
    if (take(b, p, &i)) r.indexes.push_back(i);
  });
  return r;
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

bool waitForSimTime(EngineRun& run, float t, float tolerance, int timeoutMs = 20000) {
  const int64_t end = clockNowNs() + static_cast<int64_t>(timeoutMs) * 1000000;
  while (clockNowNs() < end) {
    if (std::fabs(run.simTime() - t) <= tolerance) return true;
    clockSleepMs(20);
  }
  return false;
}

class RecordReplay : public testing::Test {
 protected:
  void prepare(EngineRun& run) {
    run.setProgram(program());
    run.setEnv("CORVANE_SNAP_DIR=" + snapDir());
    std::string why;
    const std::string folder = logDir();
    ASSERT_EQ(writeSampleExport(run.folder() + "/scratch", run.runtimeDir(), &why,
                                [folder](Database& db) { recordEveryStep(db, folder); }),
              1)
        << why;
  }
  void startReady(EngineRun& run) {
    fsMakeDirs(snapDir().c_str());
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
    ASSERT_TRUE(run.waitForState(2)) << run.output();
  }
  std::string logDir() { return recorder.folder() + "/logs"; }
  // The recorded state after time t (the one written at the next step: a state is written
  // before the step of its time moves the entities).
  static const State* stateAfter(const Recording& r, float t) {
    for (const State& s : r.states)
      if (s.time > t + 1e-4f) return &s;
    return nullptr;
  }
  // Every entity of the state stands within half a metre plus slack metres of where the pool
  // shows it (the probe prints the pool to the millimetre; six significant digits were 10 m
  // at these coordinates and failed whenever an entity stood between two of them).
  static std::string differences(const State& s, const Positions& p, double slack) {
    std::string out;
    for (const auto& [id, xy] : s.byId) {
      if (!p.byId.count(id)) {
        out += "entity " + std::to_string(id) + " not in the pool\n";
        continue;
      }
      const auto& shown = p.byId.at(id);
      if (std::fabs(shown.first - xy.first) > 0.5 + slack || std::fabs(shown.second - xy.second) > 0.5 + slack) {
        out += "entity " + std::to_string(id) + " recorded at " + std::to_string(xy.first) + " " +
               std::to_string(xy.second) + ", shown at " + std::to_string(shown.first) + " " +
               std::to_string(shown.second) + "\n";
      }
    }
    return out;
  }
  std::string snapDir() { return recorder.folder() + "/snaps"; }
  EngineRun recorder;
};

TEST_F(RecordReplay, TheSampleIsRecordedAndReplayedWithJumpsBackAndForth) {
  prepare(recorder);
  startReady(recorder);
  RtcSharedMem* c = recorder.control();
  wordStore(&c->logger_mode, RTC_LoggerRecording);
  floatStore(&c->req_speed, 0.25f);   // four times real time
  request(recorder, 3);
  ASSERT_TRUE(recorder.waitForState(4)) << recorder.output();

  // Paused at three times; a snapshot at the second; a catalog entity made before the second
  // pause and renamed twice after it.
  std::vector<Positions> paused;
  const float pauseAt[] = {3.0f, 6.0f, 9.0f};
  for (int i = 0; i < 3; i++) {
    ASSERT_TRUE(recorder.waitForTimeAbove(pauseAt[i])) << recorder.output();
    request(recorder, 5);
    ASSERT_TRUE(recorder.waitForState(6)) << recorder.output();
    clockSleepMs(100);
    paused.push_back(readPool(recorder));
    request(recorder, 7);
    ASSERT_TRUE(recorder.waitForState(4)) << recorder.output();
    if (i == 1) {
      // Taken at the next running step.
      ASSERT_EQ(recorder.probe({"snap", "__Snapshot", std::to_string(static_cast<int>(paused[1].time)), "rr"}), 0);
      for (int k = 0; k < 500 && readWholeFile(snapDir() + "/rr.srf").empty(); k++) clockSleepMs(10);
      ASSERT_FALSE(readWholeFile(snapDir() + "/rr.srf").empty()) << recorder.output();
    }
    if (i == 0) {
      ASSERT_EQ(recorder.probe({"command", "_NewEnt", "class=Entity", "catg=drone", "new=scout", "x=4099500",
                                "y=369200"}),
                0);
    }
    if (i == 1) {
      ASSERT_EQ(recorder.probe({"command", "_RenameEnt", "entity=scout", "text=scout_b"}), 0);
      clockSleepMs(300);
      ASSERT_EQ(recorder.probe({"command", "_RenameEnt", "entity=scout_b", "text=scout_c"}), 0);
      clockSleepMs(300);
    }
  }
  // A state is recorded after the last pause before the run stops (on a loaded machine the
  // stop could otherwise land before the next record).
  ASSERT_TRUE(recorder.waitForTimeAbove(paused.back().time + 1.0f)) << recorder.output();
  request(recorder, 8);
  ASSERT_TRUE(recorder.waitForState(2)) << recorder.output();
  // The state word is ready before the stop is done: the files are written when it says so.
  ASSERT_TRUE(recorder.waitForOutput("Simulation stopped!")) << recorder.output();

  // The five files.
  int number = 0;
  const std::string base = onlyRecording(logDir(), &number);
  ASSERT_FALSE(base.empty()) << recorder.output();
  ASSERT_NE(number, 0);
  const Recording r = readRecording(base);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.scenario, "Basic");
  EXPECT_EQ(r.header.version, 610);
  EXPECT_EQ(r.header.graphics, 1);
  EXPECT_EQ(r.header.guiEvents, 1);
  EXPECT_EQ(r.header.userRecords, 1);
  ASSERT_GT(r.states.size(), 100u);
  ASSERT_EQ(r.indexes.size(), r.states.size()) << "one index record a state";
  EXPECT_EQ(r.indexes.front().time, r.states.front().time);
  // The models' state moves with the run (the followers' values change as the entities fly).
  EXPECT_NE(r.states.front().models, r.states.back().models);
  for (size_t i = 0; i < r.states.size(); i++) {
    EXPECT_EQ(r.indexes[i].time, r.states[i].time) << i;
    EXPECT_EQ(r.indexes[i].position, r.states[i].offset) << i;
  }
  EXPECT_GE(r.endTime, paused.back().time);
  // Every design entity is noted at the start, the scout's creation and its two renames.
  std::vector<int32_t> kinds;
  for (const EntityFileRecord& e : r.entities) kinds.push_back(e.kind);
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds.front(), LOG_RESTORED);
  const std::vector<int32_t> tail(kinds.end() - 3, kinds.end());
  EXPECT_EQ(tail, (std::vector<int32_t>{LOG_CREATED, LOG_RENAMED, LOG_RENAMED}));
  const EntityFileRecord& made = r.entities[r.entities.size() - 3];
  EXPECT_STREQ(made.catalog, "drone");
  EXPECT_STREQ(made.name, "scout");
  EXPECT_EQ(made.position.x, 4099500.0);
  EXPECT_EQ(made.position.zone, 24);
  EXPECT_EQ(made.position.letter, 'N');
  EXPECT_STREQ(r.entities.back().base, "scout_b");
  EXPECT_STREQ(r.entities.back().name, "scout_c");
  // The GUI's commands are among the event records (kind 1, 64 bytes).
  int guiEvents = 0;
  for (const EventFileHead& h : r.events) {
    EXPECT_TRUE((h.kind == 1 && h.size == 64 && h.id == -1) || (h.kind == 2 && h.size == 476));
    guiEvents += h.kind == 1;
  }
  EXPECT_GE(guiEvents, 3);
  // What the pool showed at each pause is the state recorded next.
  for (const Positions& p : paused) {
    const State* s = stateAfter(r, p.time);
    ASSERT_NE(s, nullptr) << p.time;
    EXPECT_EQ(differences(*s, p, 0.0), "") << "at " << p.time;
  }

  // The replay, in a new engine: moved to each pause time (forwards, then backwards), the
  // pool shows the recorded state of the time reached.
  EngineRun player;
  prepare(player);
  startReady(player);
  RtcSharedMem* pc = player.control();
  wordStore(&pc->replay_record, number);
  wordStore(&pc->logger_mode, RTC_LoggerReplaying);
  request(player, 3);
  ASSERT_TRUE(player.waitForOutput("Replay started!")) << player.output();
  ASSERT_TRUE(player.waitForState(4)) << player.output();
  request(player, 5);
  ASSERT_TRUE(player.waitForState(6)) << player.output();
  const int order[] = {2, 0, 1, 2, 0};
  std::vector<std::string> renamedTo;   // the scout's new names on the last move
  for (int i : order) {
    renamedTo.clear();
    std::string event;
    for (int k = 0; k < 2000 && player.probe({"pop-fields"}, &event) == 0; k++) {}
    const int seek = static_cast<int>(std::lround(paused[i].time));
    // Where the move lands: back, the last state at or before the seek time (else the first);
    // forward, the first at or after it (else the last).
    const float from = player.simTime();
    float expected = seek < from ? r.states.front().time : r.states.back().time;
    if (seek < from) {
      for (const State& st : r.states)
        if (st.time <= seek) expected = st.time;
    } else {
      for (auto it = r.states.rbegin(); it != r.states.rend(); ++it)
        if (it->time >= seek) expected = it->time;
    }
    wordStore(&pc->seek_time, seek);
    wordStore(&pc->seek_request, 1);
    ASSERT_TRUE(waitForSimTime(player, expected, 1e-4f)) << seek << " from " << from << "\n" << player.output();
    clockSleepMs(300);
    const Positions shown = readPool(player);
    const State* recorded = nullptr;
    for (const State& st : r.states)
      if (st.time == shown.time) recorded = &st;
    ASSERT_NE(recorded, nullptr) << "no state at " << shown.time;
    EXPECT_EQ(differences(*recorded, shown, 0.0), "") << "at " << shown.time;
    for (int k = 0; k < 2000 && player.probe({"pop-fields"}, &event) == 0; k++) {
      // "_RenameEnt", id, code, old name, -, new name ...
      if (event.rfind("_RenameEnt\t", 0) != 0) continue;
      std::vector<std::string> fields;
      size_t from = 0;
      for (size_t tab; (tab = event.find_first_of("\t\n", from)) != std::string::npos; from = tab + 1)
        fields.push_back(event.substr(from, tab - from));
      if (fields.size() > 5) renamedTo.push_back(fields[5]);
    }
  }
  // Renamed twice, then moved back before both: the first name again.
  EXPECT_EQ(renamedTo, (std::vector<std::string>{"scout_b", "scout"}));
  // Back before the scout's creation and renames: its first name is back and, never removed,
  // it stays.
  const std::string out = player.output() + readWholeFile(player.installDir() + "/sim_out.txt");
  EXPECT_NE(out.find("Do not remove scout because cannot recreate it"), std::string::npos) << out;
  wordStore(&pc->seek_request, 0);
  request(player, 8);
  ASSERT_TRUE(player.waitForOutput("Replay stopped!")) << player.output();
  request(player, 9);
  EXPECT_EQ(player.waitExit(), 0) << player.output();
  request(recorder, 9);
  EXPECT_EQ(recorder.waitExit(), 0) << recorder.output();

  // The snapshot of the second pause restored in a new run shows the positions of its stamp.
  EngineRun restored;
  prepare(restored);
  startReady(restored);
  request(restored, 3);
  ASSERT_TRUE(restored.waitForState(4)) << restored.output();
  // Restored while running: the time jumps to the snapshot's, and the entities go on from
  // where the recording had them.
  ASSERT_EQ(restored.probe({"snap", "__Restore", std::to_string(static_cast<int>(paused[1].time)), "rr"}), 0);
  ASSERT_TRUE(waitForSimTime(restored, paused[1].time + 0.2f, 0.25f)) << restored.output();
  request(restored, 5);
  ASSERT_TRUE(restored.waitForState(6)) << restored.output();
  clockSleepMs(100);
  const Positions back = readPool(restored);
  const State* after = stateAfter(r, back.time);
  ASSERT_NE(after, nullptr) << back.time;
  // The design entities (the scout, made at run time, is not rebuilt by a restore).
  State expected = *after;
  for (auto it = expected.byId.begin(); it != expected.byId.end();) it = paused[0].byId.count(it->first) ? std::next(it) : expected.byId.erase(it);
  EXPECT_EQ(differences(expected, back, 1.0), "") << "at " << back.time;
  request(restored, 9);
  EXPECT_EQ(restored.waitExit(), 0) << restored.output();
}

}  // namespace
