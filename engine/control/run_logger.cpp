// The run recorder and player: the files of a recording, the records noted while recording,
// the replay step and the jumps in time.
#include "engine/control/run_logger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "core/folders.h"
#include "core/strings.h"
#include "core/wcoord.h"
#include "database/database.h"
#include "database/run_logs.h"
#include "database/scenario.h"
#include "engine/control/database_world.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/event.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "platform/fs.h"

// Records a run into files that share one number and plays them back. While recording, states go
// straight to the log and their positions to the index file, whereas entity, event and user
// records wait in lists until stop writes them. A replay loads and checks those lists, pairs each
// removal with its creation, and moves one cursor a list through time, forward in steps or both
// ways in jumps. Start must come before anything is noted, and stop before the object goes, or the
// side files are not written. The mode itself lives in the control block.
int loggerModeSeen = 0;

namespace {

// The due time of a cursor with nothing left. appliedOf takes it as the sign that the last record
// has been applied too.
constexpr float kNever = 1e9f;
constexpr int kFreeNumberTries = 1000;   // record numbers tried after the second's own

// A text into a fixed field, cut to the field less its terminator, zero-filled.
void putField(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text) std::strncpy(field, text, size - 1);
}

// Tells whether a fixed field read from a file may be used as a C string; strcmp or a copy would
// otherwise run on past it.
bool terminated(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

// A name that may become part of a file name: not empty, no separator, no "..".
bool fileSafeName(const char* name) {
  return name && *name && !std::strchr(name, '/') && !std::strchr(name, '\\') &&
         !std::strstr(name, "..");
}

LogPosition positionOf(const WCoord& p) {
  LogPosition out{};
  out.x = p.x;
  out.y = p.y;
  out.z = p.z;
  // A position without a zone or letter is recorded as zone 24 and letter N.
  out.zone = static_cast<int16_t>(p.zone ? p.zone : 24);
  out.letter = static_cast<int16_t>(p.letter ? p.letter : 'N');
  out.ctype = p.ctype;
  return out;
}

WCoord coordOf(const LogPosition& p) {
  WCoord out(p.x, p.y, p.z, p.ctype);
  out.zone = p.zone;
  out.letter = static_cast<char>(p.letter);
  return out;
}

int64_t fileSize(FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(f);
  // The reading position is put back, so the size can be asked in the middle of a file.
  std::fseek(f, here, SEEK_SET);
  return size;
}

int64_t remaining(FILE* f) {
  const long here = std::ftell(f);
  const int64_t size = fileSize(f);
  // The -1 of a failure is smaller than any size a caller compares it with, so it is refused like
  // a file that is too short.
  return here < 0 || size < 0 ? -1 : size - here;
}

// Reads the object's bytes as they lie in memory, so the layout of T is the file format: changing
// a field changes what old recordings mean.
template <class T>
bool readOne(FILE* f, T* out) {
  return std::fread(out, sizeof *out, 1, f) == 1;
}
template <class T>
bool writeOne(FILE* f, const T& v) {
  return std::fwrite(&v, sizeof v, 1, f) == 1;
}

// The entity's id everywhere it is kept.
void giveId(Cv_Entity* e, int id) {
  e->id = id;
  if (e->db) {
    e->db->id = id;
    if (e->db->exportRec) e->db->exportRec->id = id;
  }
  if (e->exportRec) e->exportRec->id = id;
  e->localExport.id = id;
}

}  // namespace

RunLogger::RunLogger(RuntimeWorld* world) : world_(world) {
  // Without a DatabaseWorld, a database or its run logs, the settings keep their defaults and only
  // the folder is filled in below.
  header.version = LOGGER_VERSION;
  auto* dw = dynamic_cast<DatabaseWorld*>(world);
  Database* db = dw ? dw->database() : nullptr;
  auto* logs = db ? dynamic_cast<RunLogs*>(db->runLogs) : nullptr;
  if (logs) {
    settings_.period = logs->recordPeriod;
    settings_.graphics = logs->logOptA;
    settings_.guiEvents = logs->logOptB;
    settings_.userRecords = logs->logOptC;
    settings_.folder = logs->folder;
  }
  // A stored folder that cannot be one of this machine (none, a Windows drive path): the data
  // folder's "Log". A recording makes its folder.
  if (settings_.folder.empty() || fsHasDrive(settings_.folder.c_str()) || settings_.folder[0] != '/') {
    const char* data = getCorvaneData();
    // Without a data folder the setting stays empty; fileName then gives an empty name and opening
    // fails with a message.
    settings_.folder = data ? std::string(data) + "/Log" : std::string();
  }
}

RunLogger::~RunLogger() {
  // Only closes the files. The lists and the index count are written by stop, which must have run
  // before this for the recording to be complete.
  if (log_) std::fclose(log_);
  if (rec_) std::fclose(rec_);
  if (logRecord_) logRecord_->release();
  clear();
}

Cv_Scenario* RunLogger::scenario() const { return cvCurrentScenario; }

double RunLogger::now() const { return engineClock.currentTime; }

int RunLogger::getMode() {
  // Keeps a copy of the shared word in loggerModeSeen at each reading; without a block the mode is
  // 0.
  loggerModeSeen = rtc_shm ? wordLoad(&rtc_shm->logger_mode) : 0;
  return loggerModeSeen;
}

void RunLogger::setMode(int mode) {
  if (rtc_shm) wordStore(&rtc_shm->logger_mode, mode);
  loggerModeSeen = mode;
}

int RunLogger::inMode(int mode) { return getMode() == mode; }

std::string RunLogger::fileName(const char* ext) const {
  const char* db = world_ ? world_->databaseName() : database_.c_str();
  // The database name becomes part of a path, so one with a separator or ".." gives an empty name,
  // which the callers treat as a failure.
  if (!fileSafeName(db) || settings_.folder.empty()) return std::string();
  char tail[64];
  // Number 1700 with ".log" for a database "demo" gives demo_1700.log in the folder. All files of
  // a recording differ only in the extension.
  std::snprintf(tail, sizeof tail, "_%d%s", number_, ext);
  return settings_.folder + "/" + db + tail;
}

void RunLogger::prepare(const char* scenarioName, Event*) { scenarioName_ = scenarioName ? scenarioName : ""; }

void RunLogger::start() {
  // In a replay nothing is opened here: startReplay does that.
  if (getMode() == RTC_LoggerRecording) readFiles();
}

void RunLogger::stop(int state) { writeFiles(state); }

void RunLogger::tic(double time) { recordState(time); }

void RunLogger::startRecording(Event* event) {
  if (!event || !inMode(RTC_LoggerRecording)) return;
  // The log methods note nothing until openLog has set recording_, so start has to be called
  // first.
  if (Cv_Scenario* scen = scenario()) scen->recordEntities(event);
}

void RunLogger::reset() {
  // A negative time means no state has been written yet, so the first one is recorded without
  // waiting for a period.
  lastRecord_ = -1.0f;
  resetCursors();
}

void RunLogger::resetCursors() {
  for (Cursor* c : {&entCursor_, &evtCursor_, &usrCursor_, &idxCursor_}) *c = Cursor();
}

int RunLogger::startReplay() { return getMode() == RTC_LoggerReplaying ? readFiles() : 0; }

void RunLogger::clear() {
  entities.clear();
  events.clear();
  users.clear();
  indexes.clear();
  resetCursors();
}

void RunLogger::stopRecording() {
  if (recording_) clear();
}

int RunLogger::fail(const std::string& file, int record, const char* what) {
  char line[600];
  // Record -1 stands for the file as a whole and leaves the record number out of the message.
  if (record >= 0) {
    std::snprintf(line, sizeof line, "Logger Error: %s, record %d: %s", file.c_str(), record, what);
  } else {
    std::snprintf(line, sizeof line, "Logger Error: %s: %s", file.c_str(), what);
  }
  error_ = line;
  rtcSay("%s", line);
  // The title already says it is a logger error, so the text passed on starts after that prefix,
  // with which the line always begins.
  if (cv_rtc) cv_rtc->inform("Logger Error", line + std::strlen("Logger Error: "));
  if (log_) std::fclose(log_);
  log_ = nullptr;
  if (rec_) std::fclose(rec_);
  rec_ = nullptr;
  recording_ = false;
  // Nothing half loaded stays behind. With the lists empty and the end time at 0, later replay
  // steps find no record to apply.
  clear();
  endTime_ = 0.0f;
  // Returns 0 so that a caller can report and give up in one statement.
  return 0;
}

// ---- opening ----------------------------------------------------------------------------------------

int RunLogger::readFiles() {
  // Opens files for both directions: in recording mode it creates new ones, in replay mode it
  // reads existing ones. In any other mode it refreshes the header's settings and returns 0.
  error_.clear();
  header.version = LOGGER_VERSION;
  header.graphics = settings_.graphics;
  header.guiEvents = settings_.guiEvents;
  header.userRecords = settings_.userRecords;
  const int mode = getMode();
  if (mode != RTC_LoggerRecording && mode != RTC_LoggerReplaying) return 0;
  reset();
  if (log_) std::fclose(log_);
  log_ = nullptr;
  if (rec_) std::fclose(rec_);
  rec_ = nullptr;
  if (mode == RTC_LoggerReplaying) {
    // A replay takes its record number from the control block; 0 means none was chosen.
    number_ = rtc_shm ? wordLoad(&rtc_shm->replay_record) : number_;
    if (number_ == 0) return fail("(no record)", -1, "no record number");
  }
  return openLog(mode == RTC_LoggerReplaying);
}

bool RunLogger::recordingExists() const {
  FsInfo info;
  // One file of the set is enough to make the number count as taken, so leftovers of an incomplete
  // recording are not overwritten either.
  for (const char* ext : {".log", ".rec", ".ent", ".evt", ".usr"})
    if (fsStat(fileName(ext).c_str(), &info) && info.exists) return true;
  return false;
}

int RunLogger::openLog(bool replay) {
  if (!replay) {
    // The seconds of the clock serve as the record number, cut to 32 bits. The step through the
    // unsigned type keeps the cut well defined.
    number_ = static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
    // Checked before the folder is made, so that a missing database name leaves nothing on the
    // disk.
    if (fileName(".log").empty()) return fail("(log folder)", -1, "no log folder or database name");
    if (!fsMakeDirs(settings_.folder.c_str())) return fail(settings_.folder, -1, "cannot make the log folder");
    // A recording begun in the same second as one before it (a STOP and a START at once)
    // takes the next number whose files are not there, instead of writing over that one.
    for (int tries = 0; recordingExists() && tries < kFreeNumberTries; tries++) number_++;
    if (recordingExists()) return fail(fileName(".log"), -1, "no free record number after it");
    const std::string name = fileName(".log");
    const char* scen = scenarioName_.c_str();
    log_ = std::fopen(name.c_str(), "wb");
    if (!log_) return fail(name, -1, "cannot create the file");
    const int32_t length = static_cast<int32_t>(std::strlen(scen));
    // The head is the length of the scenario's name, its bytes without a terminator, and the
    // header. The replay computes the start of the states from these three.
    if (!writeOne(log_, length) || std::fwrite(scen, 1, length, log_) != static_cast<size_t>(length) ||
        !writeOne(log_, header)) {
      return fail(name, -1, "cannot write the head");
    }
    // A seek, even to where the stream stands, gives the stream a known file position that
    // its writes then carry forward: each state's tell is answered without a system call.
    if (std::fseek(log_, 0, SEEK_CUR) != 0) return fail(name, -1, "cannot write the head");
    // The index records go to their file as the states come (the stop writes its end time
    // and count in front of them): a long recording grows no list in memory.
    const std::string recName = fileName(".rec");
    rec_ = std::fopen(recName.c_str(), "wb");
    if (!rec_) return fail(recName, -1, "cannot create the file");
    // Placeholders for the end time and the count. finishIndexes writes over these eight bytes, so
    // their types and order must stay the same in both places.
    if (!writeOne(rec_, 0.0f) || !writeOne(rec_, int32_t{0})) return fail(recName, -1, "cannot write the head");
    recCount_ = 0;
    // Set last, once both files are open: from here on the log methods and recordState accept
    // records.
    recording_ = true;
    endTime_ = 0.0f;
    return 1;
  }
  recording_ = false;
  clear();
  const std::string name = fileName(".log");
  if (name.empty()) return fail("(log folder)", -1, "no log folder or database name");
  log_ = std::fopen(name.c_str(), "rb");
  if (!log_) return fail(name, -1, "cannot open the file");
  // Kept for checking the index file, whose positions must lie inside this log.
  const int64_t logSize = fileSize(log_);
  int32_t length = 0;
  char recorded[LOG_NAME_MAX + 1] = {0};
  if (!readOne(log_, &length)) return fail(name, 0, "head cut short");
  // Checked before the read, because the name goes into a fixed buffer. That buffer has one byte
  // more than the limit and is zeroed, so the name always ends.
  if (length < 0 || length > LOG_NAME_MAX) return fail(name, 0, "scenario name longer than 79 characters");
  if (std::fread(recorded, 1, length, log_) != static_cast<size_t>(length)) return fail(name, 0, "head cut short");
  const char* current = cv_rtc ? cv_rtc->scenarioName() : scenarioName_.c_str();
  // A recording fits only the scenario it was made with, since its records name that scenario's
  // entities and templates.
  if (std::strcmp(recorded, current) != 0) {
    char text[300];
    std::snprintf(text, sizeof text, "Log file is for scenario <%s>\nCurrent is <%s>\nCannot continue",
                  recorded, current);
    rtcSay("Logger Error: %s", text);
    if (cv_rtc) cv_rtc->inform("Logger Error", text);
    error_ = text;
    std::fclose(log_);
    log_ = nullptr;
    return 0;
  }
  LoggerHeader h{};
  if (!readOne(log_, &h)) return fail(name, 0, "header cut short");
  if (h.version != LOGGER_VERSION) return fail(name, 0, "not a recording of version 610");
  header = h;
  float first = kNever;
  // Looks ahead at the time of the first state. A log without states is no error: the cursor then
  // keeps its reset value.
  if (readOne(log_, &first) && std::isfinite(first)) idxCursor_.next = first;
  // Goes back to the first state after the look ahead. With a name of 4 characters that is 4 + 4
  // bytes plus the header.
  std::fseek(log_, static_cast<long>(sizeof length + length + sizeof h), SEEK_SET);

  static const char* const kExt[] = {".ent", ".evt", ".rec", ".usr"};
  for (int which = 0; which < 4; which++) {
    const std::string side = fileName(kExt[which]);
    FILE* f = std::fopen(side.c_str(), "rb");
    if (!f) return fail(side, -1, "cannot open the file");
    int ok = 0;
    switch (which) {
      case 0: ok = readEntities(f, side); break;
      case 1: ok = readEvents(f, side); break;
      case 2: ok = readIndexes(f, side, logSize); break;
      default: ok = readUsers(f, side); break;
    }
    std::fclose(f);
    // The reader has already reported the failure and closed the log through fail; only the side
    // file had to be closed here.
    if (!ok) return 0;
  }
  // Needs the complete lists, as it links records to each other.
  pairRecords();
  return 1;
}

namespace {

// The end time and the count of a side file, checked against what the file still holds.
bool readCounts(FILE* f, float* end, int32_t* count, int64_t minRecord) {
  if (!readOne(f, end) || !readOne(f, count)) return false;
  if (!std::isfinite(*end) || *count < 0) return false;
  const int64_t left = remaining(f);
  // The smallest possible size of all records must fit into the rest of the file. The product is
  // taken in 64 bits, so a damaged count can neither overflow it nor lead to a huge reservation.
  return left >= 0 && static_cast<int64_t>(*count) * minRecord <= left;
}

}  // namespace

int RunLogger::readEntities(FILE* f, const std::string& name) {
  float end = 0;
  int32_t count = 0;
  if (!readCounts(f, &end, &count, sizeof(EntityFileRecord))) return fail(name, -1, "count does not fit the file");
  // The end of the replay is taken from this file; the other readers check their end time and do
  // not keep it.
  endTime_ = end;
  entities.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; i++) {
    // Each record has its own allocation, so the pointers set by pairRecords stay good when the
    // list moves.
    auto r = std::make_unique<EntityRecord>();
    EntityFileRecord& e = r->file;
    if (!readOne(f, &e)) return fail(name, i, "cut short");
    if (!std::isfinite(e.time)) return fail(name, i, "time is not a number");
    if (e.kind != LOG_CREATED && e.kind != LOG_REMOVED && e.kind != LOG_RESTORED && e.kind != LOG_RENAMED)
      return fail(name, i, "unknown kind");
    if (!terminated(e.className, sizeof e.className) || !terminated(e.catalog, sizeof e.catalog) ||
        !terminated(e.base, sizeof e.base) || !terminated(e.name, sizeof e.name) ||
        !logEventValid(e.event)) {
      return fail(name, i, "a name does not end inside its field");
    }
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) || !std::isfinite(e.position.z))
      return fail(name, i, "position is not a number");
    // The link bytes are cleared, so nothing of them is taken from the file.
    std::memset(e.link, 0, sizeof e.link);
    e.catalog[0] = e.kind == LOG_RENAMED ? 0 : e.catalog[0];
    entities.push_back(std::move(r));
  }
  // The cursor waits for the first record's time, or for nothing when the list is empty.
  entCursor_.next = entities.empty() ? kNever : entities.front()->file.time;
  return 1;
}

int RunLogger::readEvents(FILE* f, const std::string& name) {
  float end = 0;
  int32_t count = 0;
  // A record is at least its head, so this checks only a lower bound; each payload is checked
  // against the rest of the file when its head is known.
  if (!readCounts(f, &end, &count, sizeof(EventFileHead))) return fail(name, -1, "count does not fit the file");
  for (int32_t i = 0; i < count; i++) {
    auto r = std::make_unique<EventRecord>();
    EventFileHead& h = r->head;
    if (!readOne(f, &h)) return fail(name, i, "cut short");
    if (!std::isfinite(h.time)) return fail(name, i, "time is not a number");
    int32_t size = 0;
    if (h.kind == LOG_GUI_EVENT) {
      // A GUI event has operation 0 and one fixed size, a graphics record an operation from 1 to 3
      // and the size of GphItem. A recording made with another GphItem size is refused here.
      if (h.operation != 0 || h.size != LOG_EVENT_SIZE) return fail(name, i, "bad event operation or size");
      size = LOG_EVENT_SIZE;
    } else if (h.kind == LOG_GRAPHICS) {
      if (h.operation < 1 || h.operation > 3 || h.size != static_cast<int32_t>(sizeof(GphItem)))
        return fail(name, i, "bad graphics operation or size");
      size = h.size;
    } else {
      return fail(name, i, "unknown kind");
    }
    const int64_t left = remaining(f);
    if (left < size) return fail(name, i, "payload cut short");
    r->payload.resize(static_cast<size_t>(size));
    if (std::fread(r->payload.data(), 1, r->payload.size(), f) != r->payload.size()) return fail(name, i, "cut short");
    // The fixed-size payload is checked here, once, so decoding it later can rely on its name
    // ending.
    if (h.kind == LOG_GUI_EVENT && !logEventValid(r->payload.data())) return fail(name, i, "event name does not end inside its field");
    std::memset(h.links, 0, sizeof h.links);
    events.push_back(std::move(r));
  }
  evtCursor_.next = events.empty() ? kNever : events.front()->head.time;
  return 1;
}

int RunLogger::readUsers(FILE* f, const std::string& name) {
  float end = 0;
  int32_t count = 0;
  if (!readCounts(f, &end, &count, sizeof(UserFileHead))) return fail(name, -1, "count does not fit the file");
  for (int32_t i = 0; i < count; i++) {
    auto r = std::make_unique<UserRecord>();
    UserFileHead& h = r->head;
    if (!readOne(f, &h)) return fail(name, i, "cut short");
    if (!std::isfinite(h.time)) return fail(name, i, "time is not a number");
    const int64_t left = remaining(f);
    // A failed size query gives -1 and is refused by the same test, since a size of 0 or more is
    // larger.
    if (h.size < 0 || left < h.size) return fail(name, i, "data size does not fit the file");
    r->data.resize(static_cast<size_t>(h.size));
    // A record without data is allowed; the read is skipped because an empty vector may have no
    // buffer.
    if (h.size > 0 && std::fread(r->data.data(), 1, r->data.size(), f) != r->data.size())
      return fail(name, i, "cut short");
    std::memset(h.pointer, 0, sizeof h.pointer);
    users.push_back(std::move(r));
  }
  usrCursor_.next = users.empty() ? kNever : users.front()->head.time;
  return 1;
}

int RunLogger::readIndexes(FILE* f, const std::string& name, int64_t logSize) {
  float end = 0;
  int32_t count = 0;
  if (!readCounts(f, &end, &count, sizeof(IndexFileRecord))) return fail(name, -1, "count does not fit the file");
  indexes.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; i++) {
    IndexFileRecord r{};
    if (!readOne(f, &r)) return fail(name, i, "cut short");
    if (!std::isfinite(r.time)) return fail(name, i, "time is not a number");
    // Seeking later uses the position as it stands, so it must lie between 0 and the log's size,
    // both included.
    if (r.position < 0 || r.position > logSize) return fail(name, i, "position outside the log file");
    indexes.push_back(IndexRecord{r.time, r.position});
  }
  // Replaces the time found by the look ahead in openLog with that of the first index record.
  if (!indexes.empty()) idxCursor_.next = indexes.front().time;
  return 1;
}

void RunLogger::pairRecords() {
  for (size_t i = 0; i < entities.size(); i++) {
    EntityRecord* r = entities[i].get();
    if (r->file.kind != LOG_REMOVED) continue;
    // Walks back from the record before i to the first: for i = 3 it visits 2, 1 and 0, for i = 0
    // none. The nearest earlier creation wins, so an id used twice pairs with its latest entity.
    for (size_t j = i; j-- > 0;) {
      EntityRecord* c = entities[j].get();
      if (c->file.id == r->file.id && (c->file.kind == LOG_CREATED || c->file.kind == LOG_RESTORED)) {
        // Linked both ways: the creation then knows that it is removed later, and the removal
        // knows how to bring the entity back.
        r->pair = c;
        c->pair = r;
        break;
      }
    }
  }
  for (size_t i = 0; i < events.size(); i++) {
    EventRecord* r = events[i].get();
    // Operations 2 and 3 act on an item that an operation 1 with the same id sent before; going
    // backward needs that item again.
    if (r->head.kind != LOG_GRAPHICS || (r->head.operation != 2 && r->head.operation != 3)) continue;
    for (size_t j = i; j-- > 0;) {
      EventRecord* c = events[j].get();
      if (c->head.kind == LOG_GRAPHICS && c->head.operation == 1 && c->head.id == r->head.id) {
        r->pair = c;
        // Several later records may share one creation. Each keeps its own link to it, while the
        // creation's link ends on the last of them.
        c->pair = r;
        break;
      }
    }
  }
}

// ---- recording ---------------------------------------------------------------------------------------

void RunLogger::recordState(double time) {
  if (!log_ || !recording_) return;
  // Without a controller, or with a base rate that is not positive, 30 Hz is assumed, which also
  // keeps the divisions below from dividing by zero.
  const int base = cv_rtc ? cv_rtc->getClockFreq() : 30;
  // The period is set in ticks of the base clock: 15 ticks at 30 Hz are 0.5 s, and with the half
  // tick of tolerance a state is written from about 0.483 s on.
  const double period = static_cast<double>(settings_.period) / (base > 0 ? base : 30);
  // The first state is written at once; then one a period. Half a tick of tolerance: the
  // times of two steps one period apart differ by the period give or take rounding, and a
  // period of one step records every step.
  if (lastRecord_ >= 0 && time - lastRecord_ < period - 0.5 / (base > 0 ? base : 30)) return;
  lastRecord_ = static_cast<float>(time);
  const float t = static_cast<float>(time);
  // The index record first: where the entities' records of this state begin, after its time
  // (their size depends on what each entity's models record).
  const long here = std::ftell(log_);
  if (here < 0 || !rec_) return;
  IndexFileRecord index{};
  index.time = t;
  // With the log at byte 100 the state's time takes bytes 100 to 103 and the index points to 104,
  // where loadState begins to read the entities.
  index.position = static_cast<int64_t>(here) + static_cast<int64_t>(sizeof t);
  if (!writeOne(rec_, index)) return;
  // Counts an index record once it is written; finishIndexes puts this number into the head.
  recCount_++;
  if (!writeOne(log_, t)) return;
  if (Cv_Scenario* scen = scenario()) {
    // Id, export record and the models' state of every entity that is not disabled, then
    // the end marker.
    scen->entities.record(log_);
    // "LogRecord" to the scenario: one event made once and handed out again each state (its
    // receivers hold it by reference count, never change it).
    if (!logRecord_) logRecord_ = new Event("LogRecord", T_None, nullptr, nullptr);
    logRecord_->sender = scen->getDb();
    logRecord_->stamp = t;
    scen->dispatchEvent(logRecord_, TK_Scenario);
  } else {
    // Without a scenario the state still gets its end marker, so a reader finds an empty state and
    // not the next one's bytes.
    writeOne(log_, LOG_STATE_END);
  }
}

int RunLogger::writeSide(const char* ext, int which) {
  const std::string name = fileName(ext);
  FILE* f = name.empty() ? nullptr : std::fopen(name.c_str(), "wb");
  if (!f) {
    rtcSay("Logger Error: cannot write %s", name.c_str());
    return 0;
  }
  const float end = static_cast<float>(now());
  // From here on each write depends on the ones before it: after a failure nothing more is added,
  // but the file is still closed.
  bool ok = writeOne(f, end);
  switch (which) {
    case 0:
      ok = ok && writeOne(f, static_cast<int32_t>(entities.size()));
      for (auto& r : entities) ok = ok && writeOne(f, r->file);
      break;
    case 1:
      ok = ok && writeOne(f, static_cast<int32_t>(events.size()));
      for (auto& r : events) {
        ok = ok && writeOne(f, r->head);
        if (!r->payload.empty()) ok = ok && std::fwrite(r->payload.data(), 1, r->payload.size(), f) == r->payload.size();
      }
      break;
    case 2:
      ok = ok && writeOne(f, static_cast<int32_t>(users.size()));
      for (auto& r : users) {
        ok = ok && writeOne(f, r->head);
        if (!r->data.empty()) ok = ok && std::fwrite(r->data.data(), 1, r->data.size(), f) == r->data.size();
      }
      break;
    default:
      break;
  }
  // Buffered data may reach the disk only at the close, so its result counts too. It stands first
  // in the condition so that the file is closed even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) rtcSay("Logger Error: cannot write %s", name.c_str());
  return ok ? 1 : 0;
}

int RunLogger::finishIndexes() {
  if (!rec_) return 0;
  const float end = static_cast<float>(now());
  // Goes back over the placeholders of openLog. The index records behind them are not touched.
  bool ok = std::fseek(rec_, 0, SEEK_SET) == 0 && writeOne(rec_, end) && writeOne(rec_, recCount_);
  ok = std::fclose(rec_) == 0 && ok;
  // Forgotten whatever the close returned: the stream may not be used or closed a second time.
  rec_ = nullptr;
  if (!ok) rtcSay("Logger Error: cannot write %s", fileName(".rec").c_str());
  return ok ? 1 : 0;
}

int RunLogger::writeFiles(int code) {
  if (log_) {
    std::fflush(log_);
    std::fclose(log_);
    log_ = nullptr;
  }
  if (recording_) {
    // Cleared before the lists are written, so that nothing is added to them meanwhile. After a
    // replay this block is skipped and the loaded lists stay.
    recording_ = false;
    writeSide(".ent", 0);
    writeSide(".evt", 1);
    writeSide(".usr", 2);
    // The index file was written during the run and needs only its head, unlike the three lists
    // above.
    finishIndexes();
    clear();
  }
  return code;
}

// ---- records noted while recording ------------------------------------------------------------------

void RunLogger::logCatalogEntity(Cv_Entity* entity, int id, const WCoord& position, const char* name) {
  if (!recording_ || !entity) return;
  auto r = std::make_unique<EntityRecord>();
  EntityFileRecord& e = r->file;
  e.time = static_cast<float>(now());
  e.id = id;
  e.kind = LOG_CREATED;
  const char* cls = entity->db ? entity->db->baseClassName() : nullptr;
  putField(e.className, sizeof e.className, cls && *cls ? cls : "Entity");
  // A catalog name here and a base name in logClonedEntity tell createFrom which way to make the
  // entity again.
  putField(e.catalog, sizeof e.catalog, entity->db ? entity->db->catalogName : nullptr);
  putField(e.name, sizeof e.name, name);
  e.position = positionOf(position);
  entities.push_back(std::move(r));
}

void RunLogger::logClonedEntity(const char* baseName, const char* className, int id,
                                const WCoord& position, const char* name) {
  if (!recording_) return;
  auto r = std::make_unique<EntityRecord>();
  EntityFileRecord& e = r->file;
  e.time = static_cast<float>(now());
  e.id = id;
  e.kind = LOG_CREATED;
  putField(e.className, sizeof e.className, className && *className ? className : "Entity");
  // The entity that was copied is kept by name, and a replay must find it in the scenario to
  // repeat the copy.
  putField(e.base, sizeof e.base, baseName);
  putField(e.name, sizeof e.name, name);
  e.position = positionOf(position);
  entities.push_back(std::move(r));
}

void RunLogger::logRemoval(Cv_Entity* entity) {
  if (!recording_ || !entity) return;
  auto r = std::make_unique<EntityRecord>();
  r->file.time = static_cast<float>(now());
  r->file.id = entity->id;
  r->file.kind = LOG_REMOVED;
  // The name serves the reader of the file; a replay finds the entity by its id and rebuilds it
  // from the paired creation.
  putField(r->file.name, sizeof r->file.name, entity->getName());
  entities.push_back(std::move(r));
}

void RunLogger::logRestore(const char* designName, Event* event, int id) {
  if (!recording_) return;
  auto r = std::make_unique<EntityRecord>();
  r->file.time = static_cast<float>(now());
  r->file.id = id;
  r->file.kind = LOG_RESTORED;
  putField(r->file.name, sizeof r->file.name, designName);
  // The start event is stored inside the record, because restoreFrom initiates the entity with it
  // again.
  logEncodeEvent(event, r->file.event);
  entities.push_back(std::move(r));
}

void RunLogger::updateRestore(Cv_Entity* entity, Event* event) {
  if (!entity) return;
  for (auto& r : entities) {
    // The first restore with this id gets the new event, and the search ends there.
    if (r->file.kind == LOG_RESTORED && r->file.id == entity->id) {
      logEncodeEvent(event, r->file.event);
      return;
    }
  }
}

void RunLogger::logRename(int id, const char* oldName, const char* newName) {
  if (!recording_) return;
  auto r = std::make_unique<EntityRecord>();
  r->file.time = static_cast<float>(now());
  r->file.id = id;
  r->file.kind = LOG_RENAMED;
  // The old name goes into the base field, so the record can be applied in both directions.
  putField(r->file.base, sizeof r->file.base, oldName);
  putField(r->file.name, sizeof r->file.name, newName);
  entities.push_back(std::move(r));
}

void RunLogger::logEvent(Event* event) {
  // The header holds the settings as they were when the recording was opened; a later change of
  // the settings does not reach it.
  if (!recording_ || !event || !header.guiEvents) return;
  auto r = std::make_unique<EventRecord>();
  r->head.time = static_cast<float>(now());
  r->head.kind = LOG_GUI_EVENT;
  r->head.id = -1;
  r->head.size = LOG_EVENT_SIZE;
  r->payload.resize(LOG_EVENT_SIZE);
  logEncodeEvent(event, r->payload.data());
  events.push_back(std::move(r));
}

void RunLogger::logGraphics(const GphItem* record) {
  if (!recording_ || !record || !header.graphics) return;
  auto r = std::make_unique<EventRecord>();
  r->head.time = static_cast<float>(now());
  r->head.kind = LOG_GRAPHICS;
  r->head.id = record->id;
  r->head.operation = record->op;
  // readEvents compares this size with its own GphItem, so the raw copy is read back only by a
  // matching layout.
  r->head.size = sizeof(GphItem);
  r->payload.resize(sizeof(GphItem));
  std::memcpy(r->payload.data(), record, sizeof(GphItem));
  events.push_back(std::move(r));
}

void RunLogger::logUserData(int id, int size, const void* data) {
  // Size 0 with a null pointer is a valid, empty record; a null pointer with a size is not.
  if (!recording_ || !header.userRecords || size < 0 || (size > 0 && !data)) return;
  auto r = std::make_unique<UserRecord>();
  r->head.time = static_cast<float>(now());
  r->head.id = id;
  r->head.size = size;
  r->data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  users.push_back(std::move(r));
}

// ---- replay -----------------------------------------------------------------------------------------

int RunLogger::createFrom(const EntityRecord* r) {
  Cv_Scenario* scen = scenario();
  if (!scen) return 0;
  const EntityFileRecord& e = r->file;
  WCoord at = coordOf(e.position);
  Cv_Entity* made = nullptr;
  // The catalog name is looked at first and the base name only without one. A record with neither
  // makes nothing and counts as a failure.
  if (e.catalog[0]) {
    if (!scen->templates.findByName(e.catalog)) return 0;
    made = scen->createEntity(e.className, e.catalog, at, e.name);
  } else if (e.base[0]) {
    Cv_Entity* base = scen->findEntity(e.base);
    if (!base) return 0;
    made = scen->createEntity(e.className, base, at, e.name);
  }
  if (!made) return 0;
  // The new entity gets an id of its own when made. It must carry the recorded one, because later
  // records look it up by that id.
  giveId(made, e.id);
  return 1;
}

int RunLogger::restoreFrom(EntityRecord* r) {
  Cv_Scenario* scen = scenario();
  const EntityFileRecord& e = r->file;
  // Without a scenario or a name there is nothing to restore, which counts as done; a name the
  // design does not know is a failure.
  if (!scen || !e.name[0]) return 1;
  EntRep* design = scen->db ? scen->db->findDesignEntity(e.name) : nullptr;
  if (!design) return 0;
  Cv_Entity* made = scen->entities.create(design, scen);
  // Nothing was made: that is in order if an entity with the recorded id is there already.
  if (!made) return scen->findEntity(e.id) ? 1 : 0;
  Event* start = logDecodeEvent(e.event);
  made->initiateEntity(start, scen, true);
  made->init(RESET, nullptr);
  // Id and name are given after the initialisation, so the values of the recording are the ones
  // that stay.
  giveId(made, e.id);
  made->rename(e.name);
  made->raiseEvent("_RestoreEnt", T_None, nullptr, TK_Entity);
  // The decoded event belongs to this function and may be null, when the record held none that
  // could be decoded.
  if (start) start->release();
  return 1;
}

int RunLogger::applyEntity(EntityRecord* r, bool forward) {
  Cv_Scenario* scen = scenario();
  if (!scen) return 1;
  EntityFileRecord& e = r->file;
  // Every kind is decided by whether the id exists now, so applying a record whose effect is
  // already there changes nothing.
  Cv_Entity* existing = scen->findEntity(e.id);
  switch (e.kind) {
    case LOG_CREATED:
      if (forward) return existing ? 1 : createFrom(r);
      if (!existing) return 1;
      // A creation without a pair was not removed later in the recording. Going backward leaves
      // that entity in place and says so.
      if (!r->pair) {
        rtcSay("Do not remove %s because cannot recreate it", existing->getName());
        return 1;
      }
      existing->remove();
      return 1;
    case LOG_REMOVED:
      if (!forward) {
        // Undone: the entity comes back from its creation record.
        if (!existing && r->pair && r->pair->file.kind == LOG_CREATED) return createFrom(r->pair);
        return 1;
      }
      if (!existing) return 1;
      // Removed only when the paired record could bring it back on the way backward.
      if (r->pair) {
        existing->remove();
      } else {
        rtcSay("Do not remove %s because cannot recreate it", existing->getName());
      }
      return 1;
    case LOG_RESTORED:
      // A restore is not undone when going backward: the entity stays.
      if (!forward || existing) return 1;
      return restoreFrom(r);
    case LOG_RENAMED:
      // Forward gives the new name and backward the old one; with renameToOld set, forward gives
      // the old one as well.
      if (existing) existing->rename(forward && !r->renameToOld ? e.name : e.base);
      return 1;
    default:
      return 1;
  }
}

void RunLogger::sendGraphics(EventRecord* r, int op) {
  if (r->payload.size() != sizeof(GphItem)) return;
  GphItem item;
  std::memcpy(&item, r->payload.data(), sizeof item);
  // The operation is changed in a copy, so the stored record can be sent again with its own in
  // either direction.
  item.op = static_cast<int16_t>(op);
  rtGraphics.push(&item, 0);
}

int RunLogger::loadState(const IndexRecord& r) {
  Cv_Scenario* scen = scenario();
  if (!log_ || !scen) return 1;
  // The index position lies behind the state's time, so the entities are read from here directly.
  if (std::fseek(log_, static_cast<long>(r.position), SEEK_SET) != 0) return 1;
  scen->entities.replay(log_);
  return 1;
}

int RunLogger::replayStep(double time) {
  const float t = static_cast<float>(time);
  if (t > endTime_) return 1;
  bool applied = true;
  // Each pass takes at most one due record from each list, and passes go on until none is due. A
  // step that covers several records thus applies all of them.
  while (applied) {
    applied = false;
    // The time test alone is not enough: an empty list has no record at the cursor.
    if (t >= entCursor_.next && entCursor_.at < static_cast<int>(entities.size())) {
      applyEntity(entities[entCursor_.at].get(), true);
      advance(entities, &entCursor_, [](const std::unique_ptr<EntityRecord>& r) { return r->file.time; });
      applied = true;
    }
    if (t >= evtCursor_.next && evtCursor_.at < static_cast<int>(events.size())) {
      EventRecord* r = events[evtCursor_.at].get();
      // Recorded GUI events are passed over without being sent again; only graphics have an effect
      // here.
      if (r->head.kind == LOG_GRAPHICS) sendGraphics(r, r->head.operation);
      advance(events, &evtCursor_, [](const std::unique_ptr<EventRecord>& e) { return e->head.time; });
      applied = true;
    }
    if (t >= usrCursor_.next && usrCursor_.at < static_cast<int>(users.size())) {
      UserRecord* r = users[usrCursor_.at].get();
      // The last argument tells the direction: 0 when going forward, 1 when jumpBackward passes
      // the record.
      if (userCallback) userCallback(r->head.time, r->head.id, r->data.data(), r->head.size, 0);
      advance(users, &usrCursor_, [](const std::unique_ptr<UserRecord>& u) { return u->head.time; });
      applied = true;
    }
    if (t >= idxCursor_.next && idxCursor_.at < static_cast<int>(indexes.size())) {
      loadState(indexes[idxCursor_.at]);
      advance(indexes, &idxCursor_, [](const IndexRecord& i) { return i.time; });
      applied = true;
    }
  }
  return 1;
}

template <class List>
void RunLogger::advance(const List& list, Cursor* c, float (*timeOf)(const typename List::value_type&)) {
  if (c->at + 1 < static_cast<int>(list.size())) {
    c->at++;
    c->next = timeOf(list[c->at]);
  } else {
    // With three records the cursor ends at 2 with nothing due. appliedOf reads that as three
    // applied, and as two while the third is still due.
    c->next = kNever;   // the cursor stays on the last record
  }
}

double RunLogger::moveTo(double time) {
  // A jump to the present time counts as forward. The result is the time of the state shown, which
  // may differ from the one asked for, or 0 when there are no states or an entity could not be
  // made.
  return time < now() ? jumpBackward(time) : jumpForward(time);
}

namespace {

// How many records of a list have been applied: those before the cursor, and the last one
// too when the cursor rests on it with nothing due.
template <class Cur>
int appliedOf(const Cur& c, size_t size) {
  if (size == 0) return 0;
  return c.next >= kNever ? static_cast<int>(size) : c.at;
}

}  // namespace

// The cursor after n applied records of a list of size records (timeOf(k): record k's time).
template <class TimeOf>
static void setApplied(int n, size_t size, int* at, float* next, TimeOf timeOf) {
  // The counterpart of appliedOf. For 5 records, n = 5 gives cursor 4 with nothing due, and n = 2
  // gives cursor 2 due at that record's time.
  if (size == 0) {
    *at = 0;
    *next = kNever;
  } else if (n >= static_cast<int>(size)) {
    *at = static_cast<int>(size) - 1;
    *next = kNever;
  } else {
    *at = n < 0 ? 0 : n;
    *next = timeOf(*at);
  }
}

double RunLogger::jumpBackward(double time) {
  const float t = static_cast<float>(time);
  // Entity records whose time is at or after t are undone, the latest first.
  int n = appliedOf(entCursor_, entities.size());
  // A record at exactly t is undone here, while jumpForward applies it. The latest goes first, so
  // a removal is undone before the creation it depends on.
  while (n > 0 && entities[n - 1]->file.time >= t) {
    if (!applyEntity(entities[n - 1].get(), false)) return 0.0;
    n--;
  }
  setApplied(n, entities.size(), &entCursor_.at, &entCursor_.next, [this](int k) { return entities[k]->file.time; });
  // Graphics records are taken back.
  n = appliedOf(evtCursor_, events.size());
  while (n > 0 && events[n - 1]->head.time >= t) {
    EventRecord* r = events[n - 1].get();
    if (r->head.kind == LOG_GRAPHICS) {
      // An operation 1 is taken back by sending 2 for the same item, and a 2 by sending its
      // creation again. For a 3 the creation is sent and then the record itself. Without a pair
      // nothing is sent for 2 and 3.
      if (r->head.operation == 1) {
        sendGraphics(r, 2);
      } else if (r->head.operation == 2 && r->pair) {
        sendGraphics(r->pair, 1);
      } else if (r->head.operation == 3 && r->pair) {
        sendGraphics(r->pair, 1);
        sendGraphics(r, 3);
      }
    }
    n--;
  }
  setApplied(n, events.size(), &evtCursor_.at, &evtCursor_.next, [this](int k) { return events[k]->head.time; });
  // User records: every one walked is called back.
  n = appliedOf(usrCursor_, users.size());
  while (n > 0 && users[n - 1]->head.time >= t) {
    UserRecord* r = users[n - 1].get();
    if (userCallback) userCallback(r->head.time, r->head.id, r->data.data(), r->head.size, 1);
    n--;
  }
  setApplied(n, users.size(), &usrCursor_.at, &usrCursor_.next, [this](int k) { return users[k]->head.time; });
  // The state of the last index record at or before t.
  if (indexes.empty()) return 0.0;
  int found = -1;
  // Begins at the cursor's own record, held inside the list, and searches towards the start. With
  // states at 0, 1, 2 and 3 s and t = 1.5 the state at 1 s is shown, and the one at 2 s is due
  // next.
  for (int k = std::min(appliedOf(idxCursor_, indexes.size()), static_cast<int>(indexes.size()) - 1); k >= 0; k--) {
    if (indexes[k].time <= t) {
      found = k;
      break;
    }
  }
  if (found < 0) {
    // Before the first state: the replay stands at the first, and shows it.
    loadState(indexes[0]);
    setApplied(1, indexes.size(), &idxCursor_.at, &idxCursor_.next, [this](int k) { return indexes[k].time; });
    // Here the result is later than the time asked for, as there is no earlier state to show.
    return indexes[0].time;
  }
  loadState(indexes[found]);
  setApplied(found + 1, indexes.size(), &idxCursor_.at, &idxCursor_.next, [this](int k) { return indexes[k].time; });
  return indexes[found].time;
}

double RunLogger::jumpForward(double time) {
  const float t = static_cast<float>(time);
  // Every record up to t not applied yet is applied.
  int n = appliedOf(entCursor_, entities.size());
  // The search starts at the first record not applied yet, so nothing is applied twice.
  while (n < static_cast<int>(entities.size()) && entities[n]->file.time <= t) {
    if (!applyEntity(entities[n].get(), true)) return 0.0;
    n++;
  }
  setApplied(n, entities.size(), &entCursor_.at, &entCursor_.next, [this](int k) { return entities[k]->file.time; });
  n = appliedOf(evtCursor_, events.size());
  while (n < static_cast<int>(events.size()) && events[n]->head.time <= t) {
    EventRecord* r = events[n].get();
    // All graphics on the way are sent in their order and not just the last, since later ones may
    // refer to items sent earlier.
    if (r->head.kind == LOG_GRAPHICS) sendGraphics(r, r->head.operation);
    n++;
  }
  setApplied(n, events.size(), &evtCursor_.at, &evtCursor_.next, [this](int k) { return events[k]->head.time; });
  n = appliedOf(usrCursor_, users.size());
  while (n < static_cast<int>(users.size()) && users[n]->head.time <= t) {
    UserRecord* r = users[n].get();
    if (userCallback) userCallback(r->head.time, r->head.id, r->data.data(), r->head.size, 0);
    n++;
  }
  setApplied(n, users.size(), &usrCursor_.at, &usrCursor_.next, [this](int k) { return users[k]->head.time; });
  // The state of the first index record at or after t.
  if (indexes.empty()) return 0.0;
  // Starts at the last state applied, or at the first when none was. With states at 0, 1, 2 and 3
  // s, two applied and t = 1.5, the state at 2 s is shown and 2.0 is returned.
  for (int k = std::max(0, appliedOf(idxCursor_, indexes.size()) - 1); k < static_cast<int>(indexes.size()); k++) {
    if (indexes[k].time >= t) {
      loadState(indexes[k]);
      setApplied(k + 1, indexes.size(), &idxCursor_.at, &idxCursor_.next, [this](int i) { return indexes[i].time; });
      return indexes[k].time;
    }
  }
  // Past the last state: the replay stands at the last, and shows it.
  loadState(indexes.back());
  // All states count as applied, so a following replay step loads none until a jump backward moves
  // the cursor.
  setApplied(static_cast<int>(indexes.size()), indexes.size(), &idxCursor_.at, &idxCursor_.next,
             [this](int i) { return indexes[i].time; });
  return indexes.back().time;
}
