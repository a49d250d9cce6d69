// The runtime bases of the members of a model: `Cv_Component`, an active member that ticks at
// its own cycle rate in its model's cycle wait list, and `Cv_DataModel`, a passive member that
// is initialised, reset, started, paused and stopped with its model but never ticks. Both, on
// `Cv_ModelMember`, take their settings from their design record and from user data edited in
// the GUI, and report their variables on the engine-to-GUI interface ring. The classes generated for a database
// (and the model library) derive from them.
// Keeps (never owns) its design record, its model, entity, scenario and attachment instance.
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"

class Cv_Behavior;
class CInterface;
class DModRep;
class UsrInterface;
struct IfcMessage;

// A row of the generated member and model tables (ModelTbl, ComponentTbl, DataModelTbl,
// SimulinkTbl, GlStudioTbl); valid 0 ends a table.
struct ModelTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};
static_assert(sizeof(ModelTableRow) == 88, "a model table row is 88 bytes");

// The report records of an object's variables on the engine-to-GUI interface ring: the
// opening records (14 entity name, owner kind and name or 69, 82 class), one 84 per variable
// and the closing 0. Shared by components and data models.
class MemberReport {
 public:
  // One record: first text (offset 4), group (offset 84), value (offset 164).
  static void push(int code, const char* first, const char* group, const char* value);
  static void open(Cv_Base* member, Cv_Behavior* link, const char* className);
  static void variable(const char* name, const char* value);
  static void close();
  // A one-variable report (opening records, 84, 0) that raises the ring's report counter.
  static void one(Cv_Base* member, Cv_Behavior* link, const char* className, const char* name,
                  const char* value);
  static void coord(Cv_Base* member, Cv_Behavior* link, const char* name, const WCoord& c);
  static void coord(Cv_Base* member, Cv_Behavior* link, const char* name, const Coord2D& c);
  static void coord(Cv_Base* member, Cv_Behavior* link, const char* name, const Coord3D& c);
  // The report of a coordinate variable: 83 (name), the opening records with the class
  // ("Coord2D", "Coord3D", "WCoord"), "x", "y" (and "z"; "ctype" for a WCoord), then 0.
  // Nothing for a null name.
  static void coord(Cv_Base* member, Cv_Behavior* link, const char* name, const char* className,
                    double x, double y, double z, int ctype);
};

// Reads one user-data message from the GUI-to-engine interface ring for member's design
// record: 82 a new set, 84 a variable of a class, 83 a nested set, 0 the end (or an empty
// ring). A value that the design variable refuses (checkValue) is dropped with a log line.
// Returns the set read (the caller deletes it), or null when no record 82 arrived.
UsrInterface* readUserDataMessage(BaseItem* design, const char* who);

// The interface named after the class in the set, or null after the line
// "Error <cls>::setUserData(<set>)!" on the engine log. The set must not be null.
CInterface* memberInterface(UsrInterface* u, const char* cls);

// What a component and a data model share: the design record and attachment, the generated
// operations' defaults, the recording and replay phases, the user data read from the GUI and
// the reports of their variables.
class Cv_ModelMember : public Cv_Base {
 public:
  Cv_ModelMember(int id, int type) : Cv_Base(id, type) {}

  int init(int phase, MData* data) override;
  BaseItem* getDb() override;

  virtual void setUserCode() = 0;
  virtual int react(int type, MData* data) = 0;
  virtual void setUserData(UsrInterface* u);
  virtual void update(const char* text = nullptr);
  virtual void setDefault();

  void resume();
  // The RECORD and REPLAY phases with the file.
  void writeState(FILE* f);
  void readState(FILE* f);
  // Whether the design derives (through its parent design) from the class.
  int inheritsFrom(const char* className);
  // One message from the GUI: setUserData with it, then UPDATE. 1.
  int readUserData();
  void startUpdate(const char* className);
  void update(const char* name, const char* value);
  void endUpdate();
  void push(int code, const char* text);
  void updateOne(const char* className, const char* name, const char* value);
  void updateCoord(const char* name, const WCoord& c);
  void updateCoord(const char* name, const Coord2D& c);
  void updateCoord(const char* name, const Coord3D& c);
  // The design name (the class's name without a design record).
  const char* memberName();

  DModRep* db = nullptr;
  Cv_Behavior* link = nullptr;
  int32_t updatePending = 0;
};

class Cv_Component : public Cv_ModelMember, public Cv_Timer, public Cv_CycleRate {
 public:
  explicit Cv_Component(int id = 0);
  ~Cv_Component() override;

  int activate(Event* event, Cv_Base* from) override;
  int deactivate(int reason) override;
  void traceIt(int state) override;
  int tic() override = 0;
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override;

  virtual const char* getText(int selector);

  void restart();
  void start();
  void stop();
  void pause();
  void resize();

  Chrono chrono;
  int16_t cleaned = 0;
  int32_t reserved[3] = {0, 0, 0};
  int32_t hold = -1;
};

class Cv_DataModel : public Cv_ModelMember {
 public:
  Cv_DataModel();
  ~Cv_DataModel() override;

  int tic() override { return 0; }
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override { return 1; }

  void restart();
  void start();
  void stop();
  void pause();
};

// A member of the model library: one without user code and without reactions (a generated
// member has both), on a component or a data model.
template <class Member> class PlainMember : public Member {
 public:
  using Member::Member;
  void setUserCode() override {}
  int react(int, MData*) override { return 0; }
};

// The user-data interface of an attachment refreshed from its entity (components and data
// models take it after their own record's), or null.
UsrInterface* attachmentInterface(Cv_Behavior* link, Cv_Entity* entity);
