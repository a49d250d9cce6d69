// The controller's snapshots: its record with the scenario's (its entities, then its map
// features), the graphs' and the patterns' after it, written into the snapshot manager's open file; restore reads the record back,
// rebinds the focus by ids and lets every restored object rebuild its links.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/behaviour/knowledge.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/rtc.h"
#include "engine/networks/cv_network.h"
#include "engine/control/snap_file.h"
#include "engine/kernel/snapshot_stream.h"

namespace {

// What the controller record holds of the controller, read whole before any of it is applied.
struct ControllerRecord {
  int32_t stepsThisSecond = 0, cycle = 0;
  double step = 0.0, lastLag = 0.0;
  unsigned char runState[44] = {0};
  int32_t startupWord = 0, speedControl = 0, baseFrequency = 0;
  double time = 0.0, timeScale = 0.0;
  int32_t needsInit = 0, focusEntity = 0, focusObject = 0, focusKind = -1;
  double elapsed = 0.0, waitThreshold = 0.0;
  int32_t waits = 0;
};

int readRecord(SnapshotStream* s, ControllerRecord* r) {
  return s->getInt32(&r->stepsThisSecond) && s->getInt32(&r->cycle) && s->getDouble(&r->step) &&
         s->getDouble(&r->lastLag) && s->getBytes(r->runState, sizeof r->runState) &&
         s->getInt32(&r->startupWord) && s->getInt32(&r->speedControl) &&
         s->getInt32(&r->baseFrequency) && s->getDouble(&r->time) && s->getDouble(&r->timeScale) &&
         s->getInt32(&r->needsInit) && s->getInt32(&r->focusEntity) &&
         s->getInt32(&r->focusObject) && s->getInt32(&r->focusKind) &&
         s->getDouble(&r->elapsed) && s->getDouble(&r->waitThreshold) && s->getInt32(&r->waits);
}

// A record that a sane controller could not have written.
const char* recordFault(const ControllerRecord& r) {
  if (!(r.step > 0.0) || !std::isfinite(r.step)) return "integration step";
  if (!std::isfinite(r.time) || r.time < 0.0) return "simulation time";
  if (!std::isfinite(r.timeScale) || r.timeScale < 0.0 || r.timeScale > RTC_MAX_TIME_SCALE) {
    return "time scale";
  }
  if (r.baseFrequency <= 0) return "base frequency";
  return nullptr;
}

// The scenario's record: the ids of every entity it holds (the player included), so that a
// restore can check them all before it applies anything; then its base part, then per entity
// its id and its own record.
int snapshotScenario(Cv_Scenario* scen, SnapshotStream* s) {
  const int n = scen->entities.count();
  if (!s->putInt32(n + (scen->player ? 1 : 0))) return 0;
  for (int i = 0; i < n; i++) {
    if (!s->putInt32(scen->entities.get(i)->id)) return 0;
  }
  if (scen->player && !s->putInt32(scen->player->id)) return 0;
  if (!scen->Cv_Base::snapshot(s) || !scen->entities.snapshot(s)) return 0;
  if (scen->player && (!s->putInt32(scen->player->id) || !scen->player->snapshot(s))) return 0;
  return scen->features.snapshot(s);
}

// Reads the ids the scenario's record starts with and finds each entity in the run; 0, with
// nothing applied, when the list is cut short or an entity of the snapshot is gone.
int scenarioEntities(Cv_Scenario* scen, SnapshotStream* s, std::vector<Cv_Entity*>* out) {
  int32_t n = 0;
  if (!s->getInt32(&n) || n < 0 || n > (1 << 20)) {
    rtcLog("Restore: the scenario's entity list is cut short\n");
    return 0;
  }
  for (int32_t i = 0; i < n; i++) {
    int32_t entityId = 0;
    if (!s->getInt32(&entityId)) {
      rtcLog("Restore: the scenario's entity list is cut short\n");
      return 0;
    }
    Cv_Entity* e = scen->findEntity(entityId);
    if (!e) {
      rtcLog("Restore refused: entity %d of the snapshot is no longer in the run\n", entityId);
      return 0;
    }
    out->push_back(e);
  }
  return 1;
}

int restoreScenario(Cv_Scenario* scen, SnapshotStream* s, const std::vector<Cv_Entity*>& list) {
  if (!scen->Cv_Base::restore(s)) return 0;
  for (Cv_Entity* e : list) {
    int32_t entityId = 0;
    if (!s->getInt32(&entityId) || entityId != e->id) {
      rtcLog("Restore: the record of entity %s is out of place\n", e->getName());
      return 0;
    }
    if (!e->restore(s)) {
      rtcLog("Restore: the record of entity %s is refused\n", e->getName());
      return 0;
    }
  }
  if (!scen->features.restore(s)) {
    rtcLog("Restore: the scenario's features are refused\n");
    return 0;
  }
  return 1;
}

// The entity's behaviour object of that id (a knowledge's point or context among them), or
// null.
Cv_Base* objectById(Cv_Entity* e, int32_t objectId) {
  if (!e || !objectId) return nullptr;
  for (Array<Cv_Base>* list : {&e->logics, &e->knowledges, &e->models, &e->btrees}) {
    if (list == &e->knowledges) {
      if (Cv_Base* k = KnowledgeList::findElement(*list, objectId)) return k;
      continue;
    }
    for (int i = 0; i < list->nbElem(); i++) {
      if (list->get(i)->id == objectId) return list->get(i);
    }
  }
  return nullptr;
}

// Presence flag of an optional part; 1 when it agrees with what this engine holds.
int partFlag(SnapshotStream* s, bool present, const char* part) {
  int16_t flag = 0;
  if (!s->getInt16(&flag)) return 0;
  if ((flag != 0) != present) {
    rtcLog("Restore: the snapshot %s %s part, this engine %s\n", flag ? "has a" : "has no", part,
           present ? "has one" : "has none");
    return 0;
  }
  return 1;
}

// The snapshot request payload: int32 number, then the name, terminated within the payload.
int payloadName(Event* event, int32_t* number, std::string* name) {
  const int size = event ? event->payloadSize() : 0;
  if (size < 5 || !event->data) return 0;
  const char* bytes = static_cast<const char*>(event->data);
  std::memcpy(number, bytes, 4);
  const void* end = std::memchr(bytes + 4, 0, static_cast<size_t>(size - 4));
  if (!end) return 0;
  name->assign(bytes + 4);
  return 1;
}

}  // namespace

int Cv_RTC::writeState(SnapshotStream* s) {
  Cv_Scenario* scen = cvCurrentScenario;
  int ok = s->putInt32(engineClock.stepsThisSecond) && s->putInt32(engineClock.cycle) &&
           s->putDouble(step) && s->putDouble(lastLag) && s->putBytes(runState, sizeof runState) &&
           s->putInt32(startupWord) && s->putInt32(speedControl) &&
           s->putInt32(engineClock.baseFrequency) && s->putDouble(engineClock.currentTime) &&
           s->putDouble(engineClock.timeScale) && s->putInt32(needsInit) &&
           s->putInt32(focusEntity ? focusEntity->id : 0) &&
           s->putInt32(focusObject ? focusObject->id : 0) && s->putInt32(focusKind) &&
           s->putDouble(elapsed) && s->putDouble(waitThreshold) && s->putInt32(waits);
  ok = ok && s->putInt16(networks ? 1 : 0);
  if (ok && networks) ok = networks->snapshot(s);
  ok = ok && s->putInt16(scen ? 1 : 0);
  if (ok && scen) ok = snapshotScenario(scen, s);
  ok = ok && s->putInt16(graphs ? 1 : 0);
  if (ok && graphs) ok = graphs->snapshot(s);
  ok = ok && s->putInt16(patterns ? 1 : 0);
  if (ok && patterns) ok = patterns->snapshot(s);
  ok = ok && s->putInt16(startEvent ? 1 : 0);
  if (ok && startEvent) ok = startEvent->snapshot(s);
  return ok;
}

int Cv_RTC::readState(SnapshotStream* s) {
  Cv_Scenario* scen = cvCurrentScenario;
  ControllerRecord r;
  if (!readRecord(s, &r)) {
    rtcLog("Restore: controller record cut short\n");
    return 0;
  }
  if (const char* fault = recordFault(r)) {
    rtcLog("Restore: controller record refused (%s)\n", fault);
    return 0;
  }
  // Every entity of the snapshot must still be in the run before anything is applied.
  if (!partFlag(s, networks != nullptr, "network") || (networks && !networks->restore(s))) return 0;
  std::vector<Cv_Entity*> entities;
  if (!partFlag(s, scen != nullptr, "scenario") || (scen && !scenarioEntities(scen, s, &entities))) {
    return 0;
  }
  if ((scen && !restoreScenario(scen, s, entities)) ||
      !partFlag(s, graphs != nullptr, "graph") || (graphs && !graphs->restore(s)) ||
      !partFlag(s, patterns != nullptr, "pattern") || (patterns && !patterns->restore(s))) {
    return 0;
  }
  int16_t hasEvent = 0;
  Event* restored = nullptr;
  if (!s->getInt16(&hasEvent)) return 0;
  if (hasEvent) {
    restored = new Event();
    if (!restored->restore(s)) {
      restored->release();
      return 0;
    }
  }
  engineClock.stepsThisSecond = r.stepsThisSecond;
  engineClock.cycle = r.cycle;
  step = r.step;
  lastLag = r.lastLag;
  std::memcpy(runState, r.runState, sizeof runState);
  startupWord = r.startupWord;
  speedControl = r.speedControl;
  engineClock.baseFrequency = r.baseFrequency;
  engineClock.currentTime = r.time;
  engineClock.timeScale = r.timeScale;
  needsInit = r.needsInit;
  elapsed = r.elapsed;
  waitThreshold = r.waitThreshold;
  waits = r.waits;
  if (restored) {
    if (startEvent) {
      startEvent->release();
      startEvent->release();
    }
    startEvent = restored;
    startEvent->hold();
  }
  // The focus by ids: an entity or object that is gone leaves no focus.
  Cv_Entity* entity = scen && r.focusEntity ? scen->findEntity(r.focusEntity) : nullptr;
  if (entity) {
    focus(entity, r.focusKind, nullptr);
    focusObject = objectById(entity, r.focusObject);
  } else {
    unfocus(nullptr);
  }
  return 1;
}

int Cv_RTC::snapshot(int32_t number, const char* name) {
  if (!snapshots || !snapshots->open(name, 1, number)) {
    char text[128];
    std::snprintf(text, sizeof text, "Cannot Snapshot on: %.80s!\n", name ? name : "");
    inform("Cv_RTC", text);
    return 0;
  }
  const int ok = writeState(snapshots->stream());
  snapshots->close();
  if (!ok) rtcLog("Snapshot %s: write error\n", name);
  return ok;
}

int Cv_RTC::snapshotNow() {
  const char* scenario = world ? world->runningScenarioName() : nullptr;
  const int32_t seconds = static_cast<int32_t>(engineClock.currentTime);
  char name[SNAPFILE_NAME_SIZE + 16];
  std::snprintf(name, sizeof name, "%s_%d", scenario ? scenario : "", seconds);
  return snapshot(seconds, name);
}

int Cv_RTC::restore(const char* name) {
  if (!snapshots || !snapshots->open(name, 2, 0)) {
    char text[128];
    std::snprintf(text, sizeof text, "Cannot Restore from: %.80s!\n", name ? name : "");
    inform("Cv_RTC", text);
    return 0;
  }
  const int ok = readState(snapshots->stream());
  snapshots->close();
  if (!ok) {
    rtcLog("Restore from %s failed\n", name);
    return 0;
  }
  if (Cv_Scenario* scen = cvCurrentScenario) {
    for (int i = 0; i < scen->entities.count(); i++) scen->entities.get(i)->rebuild();
    scen->rebuild();
  }
  if (networks) networks->rebuild();
  if (graphs) graphs->rebuild();
  if (patterns) patterns->rebuild();
  if (rtc_shm) writeClockWords();
  if (cvCurrentScenario) cvCurrentScenario->traceIt(-2);
  return 1;
}

int Cv_RTC::restoreIndex(int i) {
  const char* name = snapshots ? snapshots->takenName(i) : nullptr;
  if (!name) return 0;
  const std::string held(name);
  return restore(held.c_str());
}

int Cv_RTC::restoreNearest(int seconds) {
  const char* name = snapshots ? snapshots->findNearest(seconds) : nullptr;
  if (!name) return 0;
  const std::string held(name);
  return restore(held.c_str());
}

void Cv_RTC::deleteSnapshots() {
  if (snapshots) snapshots->deleteAll();
}

void Cv_RTC::deleteSnapshotsAfter(int seconds) {
  if (snapshots) snapshots->deleteAfter(seconds);
}

void Cv_RTC::snapshotEvent(Event* event) {
  int32_t number = 0;
  std::string name;
  if (!payloadName(event, &number, &name)) {
    rtcLog("%s: payload without a terminated snapshot name\n", event->name);
    return;
  }
  if (event->isName("__Snapshot")) {
    snapshot(number, name.c_str());
  } else {
    restore(name.c_str());
  }
}
