// The routine stand-ins of "test_world".
#include "fixture_plan.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/models/dyn_basic.h"
#include "fixture_world.h"

namespace {

// The value of key in the set's interface named after the class, or null.
const char* valueOf(UsrInterface* set, const char* className, const char* key) {
  // The name is compared again after the lookup, so an interface that comes back under another
  // name counts as not found. Empty text also gives null, and the callers then keep the value they
  // had.
  CInterface* c = set ? set->get(className) : nullptr;
  if (!c || std::strcmp(c->name, className) != 0) return nullptr;
  const char* v = c->getValue(key);
  return v && *v ? v : nullptr;
}

// The common part of the routines: tic logs the call and then hands over to step, whose DONE or
// AGAIN becomes the result. A derived class therefore implements step and leaves tic alone, or its
// log line is lost. name_ is kept as a bare pointer, so it must outlive the routine; the classes
// below pass literals.
class Routine : public Cv_PlanPoint {
 public:
  Routine(const char* name, Cv_Entity* owner) : Cv_PlanPoint(0), name_(name) {
    entity = owner;
    scenario = owner ? owner->scenario : nullptr;
  }
  int tic(int n) override {
    fixtureSay(std::string("routine ") + name_ + " " + std::to_string(id) + " tic " +
               std::to_string(n));
    return step(n);
  }
  using Cv_PlanPoint::tic;
  using Cv_PlanPoint::update;
  void update(const char*) override {
    fixtureSay(std::string("routine ") + name_ + " " + std::to_string(id) + " update");
  }

 protected:
  virtual int step(int n) = 0;
  const char* name_;
};

class WaitRoutine : public Routine {
 public:
  explicit WaitRoutine(Cv_Entity* owner) : Routine("Wait", owner) {}
  void setDefault() override { seconds = 1; }
  void setUserData(UsrInterface* set) override {
    // Text that is not a number becomes 0 through atoi, which ends the wait as soon as the mark
    // reads 0 or more.
    if (const char* v = valueOf(set, "Wait", "seconds")) seconds = std::atoi(v);
    fixtureSay("routine Wait " + std::to_string(id) + " seconds " + std::to_string(seconds));
  }
  // Equality is enough: with seconds at 3, a reading of 2 gives AGAIN and a reading of 3 gives
  // DONE.
  int step(int) override { return chrono.time("activate") >= seconds ? DONE : AGAIN; }
  int seconds = 1;
};

class NextRoutine : public Routine {
 public:
  explicit NextRoutine(Cv_Entity* owner) : Routine("Next", owner) {}
  void setDefault() override {}
  void setUserData(UsrInterface*) override {}
  int step(int) override { return DONE; }
};

class GotoRoutine : public Routine {
 public:
  explicit GotoRoutine(Cv_Entity* owner) : Routine("Goto", owner) {}
  void setDefault() override {
    speed = 5;
    timeTo = 2;
    stopThere = false;
  }
  // Each key is applied on its own, so a missing one leaves its field as it was. A when_reached
  // other than the two exact words changes nothing either.
  void setUserData(UsrInterface* set) override {
    if (const char* v = valueOf(set, "Goto", "speed")) speed = static_cast<float>(std::atof(v));
    if (const char* v = valueOf(set, "Goto", "time_to")) timeTo = std::atoi(v);
    if (const char* v = valueOf(set, "Goto", "when_reached")) {
      if (std::strcmp(v, "Stop") == 0) stopThere = true;
      if (std::strcmp(v, "Continue") == 0) stopThere = false;
    }
  }
  int step(int) override {
    // The change is only reported here; the move below still runs in the same tic. The casts cut
    // off the fraction, so x = 12.9 is logged as 12.
    if (changed) {
      fixtureSay("routine Goto " + std::to_string(id) + " changed " +
                 std::to_string(static_cast<int>(coords.x)) + "," +
                 std::to_string(static_cast<int>(coords.y)));
    }
    if (!reachedPosXY(speed, static_cast<float>(timeTo))) return AGAIN;
    // An entity without dynamics, or no entity at all, skips the stop but still finishes the
    // routine.
    if (stopThere && entity && entity->getDyn()) entity->getDyn()->setSpeed(0.0);
    return DONE;
  }
  float speed = 5;
  int timeTo = 2;
  bool stopThere = false;
};

class OnceRoutine : public Routine {
 public:
  explicit OnceRoutine(Cv_Entity* owner) : Routine("Once", owner) {}
  void setDefault() override {}
  void setUserData(UsrInterface*) override {}
  int step(int) override { return AGAIN; }
};

}  // namespace

Cv_PlanPoint* fixtureCreatePlanPoint(int routineId, Cv_Entity* owner) {
  switch (routineId) {
    case FIXTURE_WAIT: return new WaitRoutine(owner);
    case FIXTURE_GOTO: return new GotoRoutine(owner);
    case FIXTURE_ONCE: return new OnceRoutine(owner);
    case FIXTURE_NEXT: return new NextRoutine(owner);
    default: return nullptr;
  }
}
