// RunLogs: the recorder's settings and the list of recorded runs found in the log folder
// ("<data folder>/Log"), a member of the Database kept in the main file. The engine's logger
// writes five files per run, "<database>_<start time>" with ".log", ".ent", ".evt", ".rec" and
// ".usr"; the log file begins with an int32 title length and the title, the event file with
// the run's duration as a 32-bit float. The control block's logger mode is 125 while
// recording, 126 while replaying (its replay word then holds the run's start time), 0 none.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/db_parts.h"

struct RunRecord {
  std::string logFile, entFile, evtFile, recFile, usrFile;
  char title[80] = {0};
  char description[100] = {0};
  int64_t startTime = 0;   // seconds since 1970, from the file name
};

// The recorder's settings, as clear gives them.
struct RecorderSettings {
  int32_t recordPeriod = 10;
  int16_t logOptA = 0, logOptB = 1, logOptC = 0;
  int32_t savedLoggerMode = 0;
};

class RunLogs : public DbPart, public RecorderSettings {
 public:
  static constexpr int kRecord = 125;
  static constexpr int kReplay = 126;

  RunLogs();
  void clear() override;
  // "%d\t%d\n" record period and the control block's logger mode, the log folder, the three
  // recorder options.
  int write(FILE* f, const char* folder) override;
  int read(FILE* f, int version, const char* folder) override;
  // After a load: logger mode and replay word of the control block 0, the list rescanned.
  void relink() override;

  void clearList();
  // Rebuilds the list from the log folder; with selectLast the last run becomes current.
  void scan(int selectLast);
  // "At hh:mm the d/m/yyyy" of a time in local time (temporary text).
  static const char* timeText(int64_t time);
  double currentDuration();
  int64_t currentStartTime();
  // Removes the five files of the run and its record; a current run after it keeps being
  // current (its index moves down); the current run itself leaves no current run.
  void deleteRun(int index);
  void setLoggerMode(int mode);
  bool isLoggerMode(int mode);
  void setPeriodIndex(int index);
  int periodIndex() const;
  int count() const { return (int)runs.size(); }

  int32_t currentRun = -1;
  std::vector<RunRecord> runs;
  char folder[256] = {0};
  float lastDuration = 0;

 private:
  std::string databaseName() const;
};

DbPart* makeRunLogs(Database* db);
