// The runtime scenario's handling of the GUI's underscore commands: creating, cloning,
// renaming, removing, freezing, enabling entities, their behaviour commands, fresh values on
// request, a federation item's report when the GUI selects it, and taking over the positions
// the GUI moved. Every payload field is read from the event's own copy of the ring record,
// within its field; an event without a full payload (one raised inside the engine under a
// command's name) is left alone.
#include <cstdlib>
#include <cstring>

#include "core/identifiers.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/entity/entity_hooks.h"
#include "engine/entity/entity_plan.h"
#include "engine/models/dyn_basic.h"
#include "dbobj/plan_point.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/shared_word.h"

namespace {

// Payload offsets of the GUI's commands.
constexpr int kIdAt = 0;
constexpr int kCodeAt = 4;
constexpr int kEntityAt = 8, kEntitySize = 80;
constexpr int kNewNameAt = 12, kNewNameSize = 80;
constexpr int kTextAt = 88, kTextSize = 128;
constexpr int kCatalogAt = 92, kCatalogSize = 32;
constexpr int kClassAt = 124, kClassSize = 32;
constexpr int kXAt = 156, kYAt = 160;
constexpr int kUnitAt = 216;

// A read-only view of a command's payload.
class Payload {
 public:
  explicit Payload(const Event* e)
      : bytes_(e && e->payloadSize() >= EVT_DATA_SIZE ? static_cast<const char*>(e->data)
                                                      : nullptr) {}
  bool present() const { return bytes_ != nullptr; }
  int32_t word(int at) const {
    int32_t v;
    std::memcpy(&v, bytes_ + at, sizeof v);
    return v;
  }
  float real(int at) const {
    float v;
    std::memcpy(&v, bytes_ + at, sizeof v);
    return v;
  }
  // The text of a field, cut at its width (a temporary text).
  const char* text(int at, int width) const {
    char* out = strGetNew(width + 1);
    copyFieldText(out, width + 1, bytes_ + at, width);
    return out;
  }
  const EvtData& raw() const { return *reinterpret_cast<const EvtData*>(bytes_); }

 private:
  const char* bytes_;
};

bool named(const Event* e, const char* name) { return std::strcmp(e->name, name) == 0; }

// The behaviour commands and the entity operation each calls (kind, behaviour name).
struct BehaviourCommand {
  const char* name;
  void (Cv_Entity::*operation)(int, const char*);
};

void startWithoutEvent(Cv_Entity* e, int kind, const char* name) { e->startBehavior(kind, name, nullptr); }
void restartWithoutEvent(Cv_Entity* e, int kind, const char* name) {
  e->restartBehavior(kind, name, nullptr);
}

}  // namespace

void Cv_Scenario::unitCommand(Cv_Entity* e, int code, int32_t argument) {
  switch (code) {
    case 11:
    case 12: e->makeUnit(argument); break;
    case 13: e->freeUnit(); break;
    case 14:
      if (Cv_Entity* unit = findEntity(static_cast<int>(argument))) e->joinUnit(unit);
      break;
    case 15: e->leaveUnit(); break;
    default: break;
  }
}

void Cv_Scenario::takeGuiPositions() {
  const bool batch = rtc_shm && wordLoad(&rtc_shm->batch) != 0;
  for (int i = 0; i < entities.count(); i++) {
    Cv_Entity* e = entities.get(i);
    if (!e->exportRec || !e->exportRec->copied) continue;
    if (!batch) e->readExportPos();
    e->exportRec->copied = 0;
  }
}

void Cv_Scenario::requestUpdate(Cv_Entity* e, int code, const char* text) {
  if (code == TT_PlanPoint) {
    // The running point of the plan, when it has that decimal id: its routine reports.
    char* end = nullptr;
    const long wanted = text ? std::strtol(text, &end, 10) : -1;
    Cv_EntityPlan* plan = e->plan;
    if (!text || !*text || *end || !plan || !plan->routine || !plan->current ||
        plan->current->id != wanted) {
      return;
    }
    plan->routine->update(nullptr);
    simInterface.addReport();
    return;
  }
  Cv_Base* found = e->find(code, text);
  if (!found || !behaviourHooks.updateFlag || !behaviourHooks.updateFlag(found)) return;
  if (behaviourHooks.update) behaviourHooks.update(found);
  simInterface.addReport();
}

void Cv_Scenario::handleCommand(Event* ev) {
  if (!ev || (ev->name[0] != '_' && !named(ev, "WorldWidget"))) return;
  if (named(ev, "_GuiReady") || named(ev, "WorldWidget")) {
    takeGuiPositions();
    return;
  }
  const Payload p(ev);
  if (!p.present()) return;
  FeaturePayload feature;
  static_assert(sizeof feature == sizeof(EvtData), "a feature command fills the payload");
  std::memcpy(&feature, &p.raw(), sizeof feature);
  if (features.dispatch(ev->name, feature)) return;
  if (named(ev, "_CloneEnt")) {
    Cv_Entity* source = entities.findByName(p.text(kNewNameAt, kNewNameSize));
    if (!source) return;
    WCoord at = source->pos;
    at.x += p.real(kXAt);
    at.y += p.real(kYAt);
    Cv_Entity* made = createEntity(p.text(kClassAt, kClassSize), source, at, nullptr);
    // The clone goes on at the base's current speed and heading.
    BasicDyn* from = source->getDyn();
    BasicDyn* to = made ? made->getDyn() : nullptr;
    if (from && to) {
      to->enforceSpeed(from->getSpeed());
      to->enforceHeading(from->getAzim());
    }
    return;
  }
  if (named(ev, "_NewEnt")) {
    WCoord at(p.real(kXAt), p.real(kYAt), 0.0, WC_XYZ);
    at.zone = 24;
    at.letter = 'N';
    Cv_Entity* made = createEntity(p.text(kClassAt, kClassSize), p.text(kCatalogAt, kCatalogSize),
                                   at, p.text(kNewNameAt, kNewNameSize));
    if (made) made->init(RESET, nullptr);
    return;
  }
  if (named(ev, "_UpdateScn")) {
    announceRuntimeEntities();
    return;
  }
  if (named(ev, "_RemoveEnt")) {
    const int32_t wanted = p.word(kIdAt);
    Cv_Entity* e = wanted >= 0 ? findEntity(static_cast<int>(wanted)) : nullptr;
    const char* name = p.text(kEntityAt, kEntitySize);
    if (!e && *name) e = findEntity(name);
    if (e) e->remove();
    return;
  }
  if (named(ev, "_SelectFedItem")) {
    rtcNetworkSelectFedItem(p.text(kEntityAt, kEntitySize));
    return;
  }
  static const char* const kEntityCommands[] = {
      "_RenameEnt", "_FreezeEnt", "_ReleaseEnt", "_DisableEnt", "_EnableEnt", "_UpdateEnt",
      "_EnableBhv", "_FreezeBhv", "_ReleaseBhv", "_StopBhv", "_StartBhv", "_RestartBhv",
      "_LeaveBhv", "_UnitCtrl", "_RequestUpd"};
  bool known = false;
  for (const char* c : kEntityCommands) known = known || named(ev, c);
  if (!known) return;  // feature and user commands: nothing here
  Cv_Entity* e = findEntity(p.text(kEntityAt, kEntitySize));
  if (!e) return;
  const int code = p.word(kCodeAt);
  const char* text = p.text(kTextAt, kTextSize);
  if (named(ev, "_RenameEnt")) {
    e->rename(text);
  } else if (named(ev, "_FreezeEnt")) {
    e->freeze();
  } else if (named(ev, "_ReleaseEnt")) {
    e->unfreeze();
  } else if (named(ev, "_DisableEnt")) {
    e->disable();
  } else if (named(ev, "_EnableEnt")) {
    e->enable();
  } else if (named(ev, "_UpdateEnt")) {
    EvtData copy = p.raw();
    e->remoteControl(copy);
  } else if (named(ev, "_UnitCtrl")) {
    unitCommand(e, code, p.word(kUnitAt));
  } else if (named(ev, "_RequestUpd")) {
    requestUpdate(e, code, text);
  } else {
    static const BehaviourCommand kBehaviour[] = {
        {"_EnableBhv", &Cv_Entity::enableBehavior},   {"_FreezeBhv", &Cv_Entity::freezeBehavior},
        {"_ReleaseBhv", &Cv_Entity::releaseBehavior}, {"_StopBhv", &Cv_Entity::stopBehavior},
        {"_LeaveBhv", &Cv_Entity::leaveBehavior}};
    for (const BehaviourCommand& c : kBehaviour) {
      if (named(ev, c.name)) (e->*c.operation)(code, text);
    }
    if (named(ev, "_StartBhv")) startWithoutEvent(e, code, text);
    if (named(ev, "_RestartBhv")) restartWithoutEvent(e, code, text);
  }
}

void Cv_Scenario::announceRuntimeEntities() {
  for (int i = 0; i < entities.count(); i++) {
    Cv_Entity* e = entities.get(i);
    if (!e->exportRec || !e->exportRec->rt_clone) continue;
    const int source = e->exportRec->copied_from;
    if (Cv_Entity* t = templates.findById(source)) {
      e->updateGUI(nullptr, t->getName(), "_NewEnt");
    } else if (Cv_Entity* base = entities.findById(source)) {
      e->updateGUI(base, nullptr, "_CloneEnt");
    }
  }
}

// ---- renaming an entity -------------------------------------------------------------------------

int Cv_Entity::rename(const char* newName) {
  if (!newName || !db) return 0;
  const char* wanted = strToIdentifier(newName, nullptr);
  if (!wanted || !*wanted || (scenario && scenario->findEntity(wanted))) return 0;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  const int32_t code = 10;
  std::memcpy(payload.raw + kCodeAt, &code, sizeof code);
  putFieldText(reinterpret_cast<char*>(payload.raw + kEntityAt), kEntitySize, getName());
  putFieldText(reinterpret_cast<char*>(payload.raw + kTextAt), kTextSize, wanted);
  simEvents.push("_RenameEnt", "", &payload, 0, 0);
  Logger* logger = cv_rtc ? cv_rtc->logger : nullptr;
  if (logger && logger->inMode(RTC_LoggerRecording)) logger->logRename(id, getName(), wanted);
  db->rename(wanted, 0);
  return 1;
}
