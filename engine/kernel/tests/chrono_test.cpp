// Named time marks against the engine clock.
#include "engine/kernel/chrono.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"

class ChronoTest : public ::testing::Test {
 protected:
  void SetUp() override { engineClockReset(); }
  void TearDown() override { engineClockReset(); }
  void at(double t) { engineClock.currentTime = t; }
};

TEST_F(ChronoTest, AbsentMarksAnswerMinusOneOrZero) {
  Chrono c;
  at(5);
  EXPECT_FLOAT_EQ(c.time("start"), -1.0f);
  EXPECT_FLOAT_EQ(c.since("start"), 0.0f);
  EXPECT_FALSE(c.isOlder("start", 0));
  EXPECT_FALSE(c.isYounger("start", 100));
}

TEST_F(ChronoTest, MarkRestampsWithoutOffsetSetAppliesIt) {
  Chrono c;
  at(10);
  c.mark("Start", 3);  // new: now + offset
  at(20);
  EXPECT_FLOAT_EQ(c.time("start"), 7.0f);  // names compared without case
  c.mark("start", 3);  // existing: restamped to now, offset ignored
  EXPECT_FLOAT_EQ(c.time("START"), 0.0f);
  c.set("start", -2);
  EXPECT_FLOAT_EQ(c.time("start"), 2.0f);
  EXPECT_EQ(c.nbElem(), 1);
  c.mark("pause");
  EXPECT_STREQ(c.get(0)->name, "pause");  // new marks go in front
  EXPECT_TRUE(c.remove("start"));
  EXPECT_FALSE(c.remove("start"));
  EXPECT_EQ(c.nbElem(), 1);
}

TEST_F(ChronoTest, ElapsedFiresEveryPeriodAfterCreatingTheMark) {
  Chrono c;
  int fired = 0;
  for (int cycle = 0; cycle <= 30 * 10; cycle++) {  // 10 s at 30 Hz
    at(cycle / 30.0);
    fired += c.elapsed("tick", 2.0f);
  }
  EXPECT_EQ(fired, 5);
}

TEST_F(ChronoTest, OlderAndYounger) {
  Chrono c;
  at(1);
  c.mark("activate");
  at(4);
  EXPECT_TRUE(c.isOlder("activate", 2.5f));
  EXPECT_FALSE(c.isOlder("activate", 3.0f));
  EXPECT_TRUE(c.isYounger("activate", 3.5f));
  EXPECT_FALSE(c.isYounger("activate", 3.0f));
}

TEST_F(ChronoTest, LongNamesAreCutAndStillFound) {
  Chrono c;
  const std::string name(200, 'm');
  c.mark(name.c_str());
  ASSERT_EQ(c.nbElem(), 1);
  EXPECT_EQ(std::string(c.get(0)->name).size(), 79u);
  EXPECT_NE(c.find(name.c_str()), nullptr);
}

TEST_F(ChronoTest, SnapshotRestoreReplacesTheMarks) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  SnapshotStream stream(file);
  Chrono a;
  at(3);
  a.mark("start");
  a.mark("reset", 1);
  ASSERT_EQ(a.snapshot(&stream), 1);
  EXPECT_EQ(std::ftell(file), 4 + 2 * 84);
  std::rewind(file);
  Chrono b;
  b.mark("stale");
  ASSERT_EQ(b.restore(&stream), 1);
  ASSERT_EQ(b.nbElem(), 2);
  EXPECT_EQ(b.find("stale"), nullptr);
  EXPECT_FLOAT_EQ(b.find("reset")->time, 4.0f);
  // A count that no snapshot of ours holds is refused.
  std::rewind(file);
  stream.setFile(file);
  stream.putInt32(-3);
  std::rewind(file);
  EXPECT_EQ(b.restore(&stream), 0);
  EXPECT_EQ(b.nbElem(), 0);
  std::fclose(file);
}

TEST_F(ChronoTest, MarksMadeAgainAfterRemoveOrCleanHoldOnlyTheirNewNameAndTime) {
  // A mark that is dropped is used again for the next new one: nothing of its old name or
  // time may show, in the lookups or in the 84 bytes a snapshot writes.
  Chrono c;
  at(1);
  c.mark("deactivate");
  c.mark(std::string(120, 'x').c_str());
  EXPECT_TRUE(c.remove("deactivate"));
  c.clean(MDELETE);
  EXPECT_EQ(c.nbElem(), 0);
  EXPECT_EQ(c.find("deactivate"), nullptr);
  struct Case { const char* name; double now; float offset; };
  const Case cases[] = {{"start", 2, 0}, {"A", 3, 1.5f}, {"activate", 4, 0}};
  for (const Case& k : cases) {
    at(k.now);
    c.mark(k.name, k.offset);
  }
  ASSERT_EQ(c.nbElem(), 3);
  for (const Case& k : cases) {
    const ChronoMark* m = c.find(k.name);
    ASSERT_NE(m, nullptr) << k.name;
    EXPECT_FLOAT_EQ(m->time, static_cast<float>(k.now + k.offset)) << k.name;
    char expected[80] = {0};
    std::snprintf(expected, sizeof expected, "%s", k.name);
    EXPECT_EQ(std::memcmp(m->name, expected, sizeof expected), 0) << k.name;
  }
  EXPECT_EQ(c.find("startivate"), nullptr);
  EXPECT_EQ(c.find("x"), nullptr);
  // Removing and marking over and over keeps one mark of the name.
  for (int i = 0; i < 50; i++) {
    c.remove("start");
    c.mark("start");
  }
  EXPECT_EQ(c.nbElem(), 3);
}

// ---- the chrono against a plain list of marks ------------------------------------------------
// Every operation, the kernel marks' short way and the plain array operations mixed at random,
// on a chrono and on a straightforward model of what it must hold (names front first, compared
// without case on their first 79 characters): after each step both hold the same names, in the
// same order, with the same times. A kernel mark list that was not written out in time, an
// index left pointing at a mark that was taken out, or an own record given up twice shows here
// as a difference or, under the sanitizers, as a use after free.
namespace {

struct ModelMark {
  std::string name;
  float time;
};

class ChronoModel {
 public:
  static std::string cut(const std::string& s) { return s.substr(0, 79); }
  static bool same(const std::string& a, const std::string& b) {
    const std::string x = cut(a), y = cut(b);
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); i++) {
      if (std::tolower(static_cast<unsigned char>(x[i])) !=
          std::tolower(static_cast<unsigned char>(y[i])))
        return false;
    }
    return true;
  }
  int find(const std::string& name) const {
    for (size_t i = 0; i < marks.size(); i++)
      if (same(marks[i].name, name)) return static_cast<int>(i);
    return -1;
  }
  // mark: an existing one restamped to now, else a new one in front at now + offset.
  void mark(const std::string& name, float now, float offset) {
    const int at = find(name);
    if (at >= 0) {
      marks[at].time = now;
    } else {
      marks.insert(marks.begin(), {cut(name), now + offset});
    }
  }
  void set(const std::string& name, float now, float offset) {
    const int at = find(name);
    if (at >= 0) {
      marks[at].time = now + offset;
    } else {
      marks.insert(marks.begin(), {cut(name), now + offset});
    }
  }
  int elapsed(const std::string& name, double now, float seconds) {
    const int at = find(name);
    if (at < 0) {
      marks.insert(marks.begin(), {cut(name), static_cast<float>(now)});
      return 0;
    }
    if (now - static_cast<double>(marks[at].time) >= static_cast<double>(seconds)) {
      marks[at].time = static_cast<float>(now);
      return 1;
    }
    return 0;
  }
  int remove(const std::string& name) {
    const int at = find(name);
    if (at < 0) return 0;
    marks.erase(marks.begin() + at);
    return 1;
  }
  std::vector<ModelMark> marks;
};

const ChronoName* const kKernelNames[] = {&ChronoMarks::kActivate, &ChronoMarks::kDeactivate,
                                          &ChronoMarks::kStart, &ChronoMarks::kPause,
                                          &ChronoMarks::kReset};

// The chrono's marks as the model holds them; the record's name field zero after its end.
::testing::AssertionResult sameMarks(Chrono& c, const ChronoModel& model) {
  if (c.nbElem() != static_cast<int>(model.marks.size()))
    return ::testing::AssertionFailure()
           << c.nbElem() << " marks, the model " << model.marks.size();
  for (int i = 0; i < c.nbElem(); i++) {
    const ChronoMark* m = c.get(i);
    char expected[80] = {0};
    std::memcpy(expected, model.marks[i].name.data(), model.marks[i].name.size());
    if (std::memcmp(m->name, expected, sizeof expected) != 0)
      return ::testing::AssertionFailure()
             << "mark " << i << " is \"" << m->name << "\", the model's \"" << expected << "\"";
    if (m->time != model.marks[i].time)
      return ::testing::AssertionFailure()
             << "mark " << i << " (" << m->name << ") at " << m->time << ", the model's "
             << model.marks[i].time;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(ChronoTest, EveryOperationHoldsWhatAPlainListOfMarksHolds) {
  const std::string longName = std::string(100, 'L');
  const std::vector<std::string> names = {"activate", "Activate", "DEACTIVATE", "start",
                                          "Start",    "pause",    "reset",      "waiting",
                                          "x",        "startx",   longName,     longName + "z",
                                          "st"};
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int run = 0; run < 60; run++) {
    Chrono c;
    ChronoModel model;
    double now = 0;
    at(now);
    for (int step = 0; step < 400; step++) {
      const std::string& name = names[next(static_cast<unsigned>(names.size()))];
      const ChronoName& kernel = *kKernelNames[next(5)];
      const float offset = static_cast<float>(next(5));
      const float fnow = static_cast<float>(now);
      const unsigned op = next(17);
      std::string what;
      switch (op) {
        case 0:
        case 1:
          what = "mark " + std::string(kernel.text());
          c.mark(kernel, offset);
          model.mark(kernel.text(), fnow, offset);
          break;
        case 2:
          what = "remove " + std::string(kernel.text());
          EXPECT_EQ(c.remove(kernel), model.remove(kernel.text()));
          break;
        case 3:
          what = "restart " + std::string(kernel.text());
          c.restart(kernel);
          model.marks.clear();
          model.mark(kernel.text(), fnow, 0);
          break;
        case 4:
          what = "clean";
          c.clean();
          model.marks.clear();
          break;
        case 5:
          what = "mark " + name;
          c.mark(name.c_str(), offset);
          model.mark(name, fnow, offset);
          break;
        case 6:
          what = "set " + name;
          c.set(name.c_str(), offset);
          model.set(name, fnow, offset);
          break;
        case 7:
          what = "elapsed " + name;
          EXPECT_EQ(c.elapsed(name.c_str(), 2.0f), model.elapsed(name, now, 2.0f));
          break;
        case 8:
          what = "remove " + name;
          EXPECT_EQ(c.remove(name.c_str()), model.remove(name));
          break;
        case 9: {
          what = "find " + name + " / " + kernel.text();
          const int at = model.find(name);
          const ChronoMark* m = c.find(name.c_str());
          EXPECT_EQ(m != nullptr, at >= 0) << name;
          if (m && at >= 0) {
            EXPECT_EQ(m->time, model.marks[at].time) << name;
          }
          const ChronoMark* k = c.find(kernel);
          EXPECT_EQ(k, c.find(kernel.text()));
          EXPECT_FLOAT_EQ(c.time(name.c_str()),
                          at < 0 ? -1.0f
                                 : static_cast<float>(now - static_cast<double>(model.marks[at].time)));
          break;
        }
        case 10: {
          // A mark made by hand and appended through the array operations.
          what = "addElem " + name;
          auto* m = new ChronoMark;
          std::memset(m, 0, sizeof *m);
          std::snprintf(m->name, sizeof m->name, "%s", name.c_str());
          m->time = fnow - 1;
          ASSERT_EQ(c.addElem(m), 1);
          model.marks.push_back({ChronoModel::cut(name), fnow - 1});
          break;
        }
        case 11:
          if (c.nbElem() > 0) {
            const int at = static_cast<int>(next(static_cast<unsigned>(c.nbElem())));
            what = "take " + std::to_string(at);
            delete c.take(at);
            model.marks.erase(model.marks.begin() + at);
          }
          break;
        case 12: {
          what = "snapshot and restore";
          std::rewind(file);
          SnapshotStream out(file);
          ASSERT_EQ(c.snapshot(&out), 1);
          std::rewind(file);
          SnapshotStream in(file);
          ASSERT_EQ(c.restore(&in), 1);
          break;
        }
        case 13: {
          what = "indexOf";
          const ChronoMark* m = c.find(kernel);
          const int at = model.find(kernel.text());
          EXPECT_EQ(m ? c.indexOf(m) : -1, at);
          break;
        }
        default:
          what = "clock";
          now += next(3) * 0.5;
          at(now);
          break;
      }
      ASSERT_TRUE(sameMarks(c, model)) << "run " << run << ", step " << step << ": " << what;
    }
  }
  std::fclose(file);
}

TEST_F(ChronoTest, KernelMarksOfARestartedObjectReadAsMarkedInOrder) {
  // What an object that starts again does to its marks, read back through every way of
  // looking at them: the marks stamped since the restart, front first, and nothing older.
  Chrono c;
  at(1);
  c.mark("userMark");
  c.mark(ChronoMarks::kDeactivate);
  at(2);
  c.restart(ChronoMarks::kReset);
  c.mark(ChronoMarks::kActivate);
  at(3);
  c.mark(ChronoMarks::kStart);
  EXPECT_EQ(c.find("userMark"), nullptr);
  EXPECT_EQ(c.find(ChronoMarks::kDeactivate), nullptr);
  ASSERT_EQ(c.nbElem(), 3);
  EXPECT_STREQ(c.get(0)->name, "start");
  EXPECT_STREQ(c.get(1)->name, "activate");
  EXPECT_STREQ(c.get(2)->name, "reset");
  EXPECT_FLOAT_EQ(c.time("activate"), 1.0f);
  EXPECT_FLOAT_EQ(c.time("START"), 0.0f);
  // The object leaves: deactivate in front, start gone.
  at(5);
  c.mark(ChronoMarks::kDeactivate);
  EXPECT_EQ(c.remove(ChronoMarks::kStart), 1);
  EXPECT_EQ(c.remove(ChronoMarks::kStart), 0);
  ASSERT_EQ(c.nbElem(), 3);
  EXPECT_STREQ(c.get(0)->name, "deactivate");
  EXPECT_FLOAT_EQ(c.time("deactivate"), 0.0f);
}
