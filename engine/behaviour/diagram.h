// Cv_Diagram: what the logic executor (Cv_Logic, logic.h) and the knowledge executor
// (Cv_Knowledge, knowledge.h) share: the fact database and Chrono marks they own, the time
// wait list (pointing at their elements' timers), the second of the last step, the done, trace,
// hold and update counters, the end of a step, and the GUI reports of their declared
// variables. Times are simulation seconds. One thread.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "engine/kernel/chrono.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/fact_db.h"

class UsrInterface;

class Cv_Diagram : public Cv_Base {
 public:
  Cv_Diagram(int id, int type);

  int cond() override { return 0; }
  BaseItem* getDb() override { return designDiagram(); }
  // ---- generated operations ----
  virtual void setUserData(UsrInterface* ifc) { (void)ifc; }
  // The generated report of the diagram's declared variables (nothing here).
  virtual void update(const char* ifc = nullptr) { (void)ifc; }

  // ---- GUI reports ----
  void startUpdate(const char* className);
  void update(const char* name, const char* value);
  int endUpdate();
  void push(int code, const char* text);
  void updateOne(const char* className, const char* name, const char* value);
  // One user-data message of the GUI applied with setUserData.
  int readInterface();
  // The design diagram's name ("" without one).
  const char* name() const;

  FactDatabase facts;
  Chrono chrono;
  Array<Cv_Timer> timeWait;
  int32_t lastSecond = 0;
  int32_t done = 0;
  int32_t traceCountdown = 0;
  int32_t hold = 0;
  int32_t updatePending = 0;

 protected:
  // The design that titles the reports (the attachment's), or null.
  virtual BaseItem* reportDesign() = 0;
  // The design diagram (its name, the interface the GUI's user data names), or null.
  virtual BaseItem* designDiagram() const = 0;
  // 1 while the GUI focuses this executor (its entity, the focus kind, this).
  int focusedAs(int focusKind) const;
  // The end of a step: expired facts dropped, the generated tic, the trace countdown; QUIT
  // once the diagram is done, else the tic's result.
  int finishStep(int second);
  void note(int result) {
    if (result == QUIT) done = 1;
  }
};
