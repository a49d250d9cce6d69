// Test helper: the GUI's side of a running test engine through shm_probe: commands pushed on
// the "gui" ring (to the scenario, or to an entity as second name), and the "sim" events read
// back with one of the probe's pop forms, parsed into E (which has a `name`) and kept in
// arrival order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_blocks.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "engine_run.h"

template <class E> class SimReader {
 public:
  using Parse = bool (*)(std::string line, E* out);
  SimReader(EngineRun& run, const char* popCommand, Parse parse)
      : run_(run), pop_(popCommand), parse_(parse) {}

  // Pushes a command; true when shm_probe took it.
  bool command(const std::vector<std::string>& args) { return probe({"command"}, args); }
  bool commandTo(const std::string& entity, const std::vector<std::string>& args) {
    return probe({"command-to", entity}, args);
  }
  // Pops every "sim" event waiting now into the seen list.
  void drain() {
    std::string out;
    while (run_.probe({pop_}, &out) == 0) {
      if (!out.empty() && out.back() == '\n') out.pop_back();
      E e;
      if (parse_(out, &e)) seen_.push_back(e);
    }
  }
  // The next unread event named name, waiting up to 60 s; false when none came.
  bool next(const std::string& name, E* out) {
    for (int i = 0; i < 1200; i++) {
      drain();
      for (size_t k = read_; k < seen_.size(); k++) {
        if (seen_[k].name == name) {
          *out = seen_[k];
          read_ = k + 1;
          return true;
        }
      }
      clockSleepMs(50);
    }
    return false;
  }
  // Events named name that arrived (all read so far).
  int count(const std::string& name) {
    drain();
    int n = 0;
    for (const auto& e : seen_) n += e.name == name;
    return n;
  }

 private:
  bool probe(std::vector<std::string> head, const std::vector<std::string>& args) {
    head.insert(head.end(), args.begin(), args.end());
    return run_.probe(head) == 0;
  }
  EngineRun& run_;
  std::string pop_;
  Parse parse_;
  std::vector<E> seen_;
  size_t read_ = 0;
};

// Starts the test engine and its run (START), as the GUI does.
inline ::testing::AssertionResult startRunning(EngineRun& run) {
  if (!run.start()) return ::testing::AssertionFailure() << "the test engine did not start";
  if (!run.waitForState(RTC_Idle)) return ::testing::AssertionFailure() << run.output();
  wordStore(&run.control()->sim_mode, RTC_Starting);
  if (!run.waitForState(RTC_Started)) return ::testing::AssertionFailure() << run.output();
  return ::testing::AssertionSuccess();
}
