/*
 * Keeps the recorder's settings, finds this database's recorded runs in the log folder and drives
 * the control block's logger mode. scan turns matching file names into run records, and currentRun
 * is the index into that list which the duration, start-time and replay calls work on. The
 * settings travel with the database's main file, but the list is built only from the folder, so
 * relink scans again after a load. A run must be selected before setLoggerMode is asked to replay
 * it.
 */
#include "database/run_logs.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/folders.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/time_texts.h"
#include "database/database.h"
#include "database/db_options.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "link/link_state.h"

namespace {

// Ticks are thirtieths of a second: 6 ticks give 30 / 6 = 5 hz, and 90 ticks last 3 seconds.
struct Period {
  int ticks;
  const char* label;
};
// The ticks must stay in ascending order and start at 1, because periodIndex stops at the first
// larger entry and steps back by one.
constexpr Period kPeriods[] = {{1, "30 hz"},   {2, "15 hz"},   {3, "10 hz"},  {6, "5 hz"},
                               {10, "3 hz"},   {15, "2 hz"},   {30, "1 hz"},  {60, "2 sec"},
                               {90, "3 sec"},  {150, "5 sec"}, {300, "10 sec"},
                               {450, "15 sec"}, {900, "30 sec"}};
constexpr int kPeriodCount = (int)(sizeof kPeriods / sizeof kPeriods[0]);

int readInt(FILE* f, int* value) {
  if (textAtEnd(f)) return 0;
  return fscanf(f, "%d", value) == 1;
}

// The title at the start of a log file: an int32 length n and n bytes, taken only when
// 0 <= n < 80 and the bytes are all there; otherwise empty.
void readTitle(const std::string& path, char* title, size_t size) {
  title[0] = 0;
  FILE* f = fileOpen(path.c_str(), "rb");
  if (!f) return;
  int32_t n = 0;
  // The size test leaves room for the terminator, so title[n] stays inside the buffer.
  if (fread(&n, sizeof n, 1, f) == 1 && n >= 0 && n < 80 && (size_t)n < size) {
    if (fread(title, 1, (size_t)n, f) == (size_t)n)
      title[n] = 0;
    else
      title[0] = 0;
  }
  fclose(f);
}

// The duration at the start of an event file; 0 when it cannot be read.
float readDuration(const std::string& path) {
  FILE* f = fileOpen(path.c_str(), "rb");
  if (!f) return 0;
  float d = 0;
  if (fread(&d, sizeof d, 1, f) != 1) d = 0;
  fclose(f);
  return d;
}

// Swaps the last ".log" for ext, so "plant_1700000000.log" with ".evt" gives
// "plant_1700000000.evt"; a name without ".log" gets ext appended.
std::string withExtension(const std::string& logName, const char* ext) {
  size_t p = logName.rfind(".log");
  return (p == std::string::npos ? logName : logName.substr(0, p)) + ext;
}

}  // namespace

DbPart* makeRunLogs(Database* db) {
  RunLogs* logs = new RunLogs;
  logs->setDatabase(db);
  return logs;
}

RunLogs::RunLogs() { clear(); }

void RunLogs::clear() {
  // Assigning a fresh base part resets the recorder's settings alone; the folder and the list are
  // reset separately below.
  static_cast<RecorderSettings&>(*this) = RecorderSettings();
  const char* data = getCorvaneData();
  swapVersionFolders(data ? (std::string(data) + "/Log").c_str() : "", folder, sizeof folder);
  clearList();
}

void RunLogs::clearList() {
  runs.clear();
  currentRun = -1;
}

int RunLogs::write(FILE* f, const char*) {
  fprintf(f, "%d\t%d\n", recordPeriod, rtc_shm ? rtc_shm->logger_mode : 0);
  fileWriteString(f, folder);
  fprintf(f, "%d\t%d\t%d\n", logOptA, logOptB, logOptC);
  return !ferror(f);
}

int RunLogs::read(FILE* f, int v, const char*) {
  int period = 0, mode = 0;
  char text[256];
  // Values go into locals first and reach the members only after the last read has succeeded, so a
  // record that is cut short leaves the settings as they were.
  if (!readInt(f, &period) || !readInt(f, &mode) || !textReadToken(f, text, sizeof text)) {
    kernelReport("database file: the run-log settings are cut short\n");
    return 0;
  }
  int a = 0, b = 0, c = 0;
  if (v >= 450) {
    if (!readInt(f, &a) || !readInt(f, &b) || !readInt(f, &c)) {
      kernelReport("database file: the run-log settings are cut short\n");
      return 0;
    }
    logOptA = (int16_t)a;
    logOptC = (int16_t)c;
  } else if (!readInt(f, &a) || !readInt(f, &b)) {
    kernelReport("database file: the run-log settings are cut short\n");
    return 0;
  }
  // Before version 450 the record ends with two numbers: the first is read past and dropped, the
  // second is logOptB, while logOptA and logOptC keep their values.
  logOptB = (int16_t)b;
  recordPeriod = period;
  // The stored mode is only put aside; relink sets the control block to 0, so loading a file does
  // not itself start a recording or replay.
  savedLoggerMode = mode;
  swapVersionFolders(text, folder, sizeof folder);
  return 1;
}

void RunLogs::relink() {
  if (rtc_shm) {
    rtc_shm->logger_mode = 0;
    rtc_shm->replay_record = 0;
  }
  scan(0);
}

std::string RunLogs::databaseName() const {
  if (!database) return "";
  const char* last = pathGetLastName(database->folder);
  return last && *last ? last : database->name;
}

void RunLogs::scan(int selectLast) {
  runs.clear();
  std::unique_ptr<Array<char>> names(folder[0] ? dirList(folder, ".log", 0) : nullptr);
  const std::string dbName = databaseName();
  for (int i = 0; names && i < names->nbElem(); i++) {
    std::string file = names->get(i);
    // Splitting at the last underscore lets the database name hold underscores itself:
    // "my_db_1700000000.log" gives "my_db" and 1700000000.
    size_t us = file.rfind('_');
    if (us == std::string::npos || file.substr(0, us) != dbName) continue;
    size_t dot = file.find('.', us + 1);
    std::string number = file.substr(us + 1, dot == std::string::npos ? std::string::npos
                                                                      : dot - us - 1);
    RunRecord r;
    r.logFile = file;
    r.entFile = withExtension(file, ".ent");
    r.evtFile = withExtension(file, ".evt");
    r.recFile = withExtension(file, ".rec");
    r.usrFile = withExtension(file, ".usr");
    r.startTime = strtoll(number.c_str(), nullptr, 10);
    readTitle(std::string(folder) + "/" + file, r.title, sizeof r.title);
    lastDuration = readDuration(std::string(folder) + "/" + r.evtFile);
    snprintf(r.description, sizeof r.description, "%s - duration: %s", timeText(r.startTime),
             secondsToDuration(lastDuration));
    // Runs shorter than one second are left out, and so are runs whose event file cannot be read,
    // since their duration counts as 0.
    if (lastDuration >= 1.0f) runs.push_back(r);
  }
  if (names) names->clean(MFREE);
  if (selectLast) currentRun = count() - 1;
  // A rescan keeps the old index when it still fits the new list; with an empty list the selection
  // becomes -1.
  if (currentRun >= count()) currentRun = -1;
}

const char* RunLogs::timeText(int64_t value) {
  time_t t = (time_t)value;
  struct tm local {};
  localtime_r(&t, &local);
  char* s = strGetNew(80);
  snprintf(s, 81, "At %02d:%02d the %d/%d/%d", local.tm_hour, local.tm_min, local.tm_mday,
           local.tm_mon + 1, local.tm_year + 1900);
  return s;
}

double RunLogs::currentDuration() {
  if (currentRun < 0 || currentRun >= count()) return 0;
  // Reads the event file again instead of using the value from the scan, where lastDuration was
  // overwritten by each matching file.
  lastDuration = readDuration(std::string(folder) + "/" + runs[currentRun].evtFile);
  return lastDuration;
}

int64_t RunLogs::currentStartTime() {
  if (currentRun < 0 || currentRun >= count()) return 0;
  return runs[currentRun].startTime;
}

void RunLogs::deleteRun(int index) {
  if (index < 0 || index >= count()) return;
  // This reference points into the vector, so the files have to be removed before erase
  // invalidates it.
  const RunRecord& r = runs[index];
  for (const std::string* file : {&r.logFile, &r.entFile, &r.evtFile, &r.recFile, &r.usrFile})
    std::remove((std::string(folder) + "/" + *file).c_str());
  runs.erase(runs.begin() + index);
  if (index == currentRun)
    currentRun = -1;
  else if (index < currentRun)
    currentRun--;   // the same run stays selected
}

void RunLogs::setLoggerMode(int mode) {
  if (!rtc_shm) return;
  rtc_shm->logger_mode = mode;
  // The control block's word is 32 bits: the start time's low 32 bits, read unsigned.
  rtc_shm->replay_record = mode == kReplay ? (int32_t)(uint32_t)currentStartTime() : 0;
}

bool RunLogs::isLoggerMode(int mode) { return rtc_shm && rtc_shm->logger_mode == mode; }

void RunLogs::setPeriodIndex(int index) {
  // An index outside the table falls back to 30 ticks, the "1 hz" entry.
  recordPeriod = index >= 0 && index < kPeriodCount ? kPeriods[index].ticks : 30;
}

int RunLogs::periodIndex() const {
  if (recordPeriod < 1 || recordPeriod > 900) return -1;
  for (int i = 0; i < kPeriodCount; i++) {
    if (kPeriods[i].ticks == recordPeriod) return i;
    // A period between two entries takes the shorter one: 5 ticks stops at the entry for 6 and
    // returns index 2, which is 3 ticks.
    if (kPeriods[i].ticks > recordPeriod) return i - 1;
  }
  return kPeriodCount - 1;
}
