// `RunLogger`: the controller's recorder of a run and its player. While recording (control
// block logger mode 125) it writes the entities' states every record period (base ticks) into
// "<folder>/<database>_<N>.log" with an index record a state into ".rec", and keeps the entity
// changes, graphics records, GUI events and user records in memory until the stop writes
// ".ent", ".evt" and ".usr" and puts the end time and count in front of ".rec"'s records (N:
// the calendar second at which the recording began, or the next number whose files are not
// there when a recording of that second exists). In replay (mode 126, N from the control
// block) it reads the five files back, checked as outside input, re-applies what falls due at
// each step and jumps backwards and forwards while the replay is paused. Times in simulation
// seconds; every file little-endian with the layouts of logger_records.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/control/logger_records.h"
#include "engine/kernel/engine_services.h"

class Cv_Scenario;

class RunLogger : public Logger {
 public:
  // The settings come from the runtime database's run logs (record period, the three flags,
  // the log folder); without them: period 10, graphics and user records off, GUI events on,
  // the folder "<data folder>/Log".
  explicit RunLogger(RuntimeWorld* world);
  ~RunLogger() override;
  RunLogger(const RunLogger&) = delete;
  RunLogger& operator=(const RunLogger&) = delete;

  // ---- the controller's seam ----
  void prepare(const char* scenarioName, Event* startEvent) override;
  void start() override;                 // a recording opens its ".log"
  void stop(int state) override;         // writeFiles
  void tic(double time) override;        // recordState
  void startRecording(Event* event) override;
  void setRecord(int record) override { number_ = record; }
  int record() override { return number_; }
  void reset() override;
  int startReplay() override;            // readFiles in replay mode
  int replayStep(double time) override;
  double moveTo(double time) override;   // jumpBackward or jumpForward from the current time
  double endTime() override { return endTime_; }

  // ---- records ----
  int inMode(int mode) override;
  void logCatalogEntity(Cv_Entity* entity, int id, const WCoord& position, const char* name) override;
  void logClonedEntity(const char* baseName, const char* className, int id, const WCoord& position,
                       const char* name) override;
  void logRemoval(Cv_Entity* entity) override;
  void logRestore(const char* designName, Event* event, int id) override;
  void updateRestore(Cv_Entity* entity, Event* event) override;
  void logRename(int id, const char* oldName, const char* newName) override;
  void logEvent(Event* event) override;
  void logGraphics(const GphItem* record) override;
  void logUserData(int id, int size, const void* data) override;

  // ---- the logger's operations ----
  // Opens the recording for the mode in the control block; 0 (with "Logger Error" and a line
  // naming the file and the record) when it cannot.
  int readFiles();
  void recordState(double time);
  int writeFiles(int code);
  void stopRecording();
  void clear();
  int getMode();
  void setMode(int mode);
  double jumpBackward(double time);
  double jumpForward(double time);

  // The settings, readable by tests and tools.
  struct Settings {
    int32_t period = 10;   // base ticks between state records
    int32_t graphics = 0, guiEvents = 1, userRecords = 0;
    std::string folder;
  };
  const Settings& settings() const { return settings_; }
  void setSettings(const Settings& s) { settings_ = s; }
  // The database name of the files when the logger has no world.
  void setDatabaseName(const char* name) { database_ = name ? name : ""; }
  // "<folder>/<database>_<N><ext>"; empty when the database name (holding '/' or "..") cannot
  // be a file name.
  std::string fileName(const char* ext) const;
  // The user callback of replayed user records (time, id, data, direction 0 forward, 1 back).
  void (*userCallback)(float time, int id, const void* data, int size, int direction) = nullptr;
  // The last failure of readFiles (file and record), empty when none.
  const std::string& lastError() const { return error_; }

  std::vector<std::unique_ptr<EntityRecord>> entities;
  std::vector<std::unique_ptr<EventRecord>> events;
  std::vector<std::unique_ptr<UserRecord>> users;
  std::vector<IndexRecord> indexes;   // read back in replay (recording writes them at once)
  LoggerHeader header{};

 private:
  struct Cursor {
    int at = 0;
    float next = 1e9f;
  };
  Cv_Scenario* scenario() const;
  double now() const;
  void resetCursors();
  int fail(const std::string& file, int record, const char* what);
  // Whether any of the five files of the current record number is there.
  bool recordingExists() const;
  int openLog(bool replay);
  int readEntities(FILE* f, const std::string& name);
  int readEvents(FILE* f, const std::string& name);
  int readUsers(FILE* f, const std::string& name);
  int readIndexes(FILE* f, const std::string& name, int64_t logSize);
  void pairRecords();
  // ".ent" (0), ".evt" (1) or ".usr" (2) from its list.
  int writeSide(const char* ext, int which);
  // The ".rec" file written while recording: its end time and count put in front.
  int finishIndexes();
  // Entity records: applied forward (replay and jumps), undone backwards; 0 when a creation
  // or restoration cannot be made.
  int applyEntity(EntityRecord* r, bool forward);
  int createFrom(const EntityRecord* r);
  int restoreFrom(EntityRecord* r);
  void sendGraphics(EventRecord* r, int op);
  int loadState(const IndexRecord& r);
  template <class List>
  static void advance(const List& list, Cursor* c, float (*timeOf)(const typename List::value_type&));

  RuntimeWorld* world_ = nullptr;
  Settings settings_;
  std::string scenarioName_;
  std::string database_;
  int32_t number_ = 0;
  float lastRecord_ = -1.0f;
  float endTime_ = 0.0f;
  FILE* log_ = nullptr;
  FILE* rec_ = nullptr;   // while recording, the index records as they come
  int32_t recCount_ = 0;
  Event* logRecord_ = nullptr;   // the "LogRecord" event, held
  bool recording_ = false;
  Cursor entCursor_, evtCursor_, usrCursor_, idxCursor_;
  std::string error_;
};

// The logger mode last read by any logger query (125 recording, 126 replaying, else off).
extern int loggerModeSeen;
