// The runtime base: lifecycle, event and fact routing, fact lookups, mix-ins, snapshots.
#include "engine/kernel/cv_base.h"

#include <cstring>

#include "core/log_file.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/time_texts.h"
#include "core/type_codes.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/engine_services.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "link/shared_word.h"

// The hooks through which the base reaches logics, entities, scenarios and fact stores without
// knowing their classes. Each hook is tested before it is called, so with an empty table events go
// undelivered, raised facts are deleted and lookups find nothing.
RuntimeRoutes runtimeRoutes;

namespace {

int deliver(Cv_Base* from, int receiver, Event* event, int kind, Cv_Base* group,
            const char* entityName) {
  if (!runtimeRoutes.deliverEvent) return 0;
  return runtimeRoutes.deliverEvent(from, receiver, event, kind, group, entityName);
}

// Gives an empty text for a missing design or a design without a name, so the result can go
// straight to a %s in a log line.
const char* designName(BaseItem* design) {
  return design && design->name ? design->name : "";
}

int designIsKindOf(BaseItem* design, int family) { return design && design->isKindOf(family); }

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

Cv_Base::Cv_Base(int newId, int newType) : type(newType), id(newId) {
  if (cv_rtc) network = cv_rtc->networks;
}

Cv_Base::~Cv_Base() {
  clearEvent();
  dead = 1;
  mdata.release();
}

int Cv_Base::reset(MData* data) { return init(RESET, data); }

void Cv_Base::dump(FILE* stream) {
  // Without a stream the text goes to the log, and with neither open nothing is written. The
  // design's type is printed when there is a design, the runtime type otherwise.
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  BaseItem* design = getDb();
  std::fprintf(out, "   %s: (%s) is %s\n", getTypeName(design ? design->type : type),
               designName(design), disabled ? "disabled" : "enabled");
}

int Cv_Base::activate(Event* newEvent, Cv_Base* caller) {
  (void)caller;
  // reset runs init(RESET) with the event as its data before setEvent is called, so init code must
  // take the activating event from its argument and not from the held event.
  reset(newEvent);
  setEvent(newEvent);
  return 1;
}

int Cv_Base::deactivate(int reason) { return reason; }
void Cv_Base::addOutLinks(int n) { (void)n; }
void Cv_Base::traceIt(int level) { (void)level; }
void Cv_Base::exit() {}
void Cv_Base::relink() {}
int Cv_Base::cond() { return 0; }

void Cv_Base::raiseNetworkEvent(const char* name, int tag, const void* data) {
  TargetSpec target;
  target.kind = TK_Network;
  raiseEvent(name, tag, data, &target, nullptr);
}


// Compares the design's name exactly, upper and lower case included. An object without a design or
// with an unnamed design matches no text, not even an empty one.
int Cv_Base::isNamed(const char* text) {
  BaseItem* design = getDb();
  return text && design && design->name && std::strcmp(design->name, text) == 0;
}

// The walk starts at the parent, so an object is not inside itself. It ends only at a null parent,
// which means the parent chain must never form a ring.
int Cv_Base::isInside(const Cv_Base* other) const {
  if (!other) return 0;
  for (const Cv_Base* p = parent; p; p = p->parent) {
    if (p == other) return 1;
  }
  return 0;
}

int Cv_Base::defaultTarget() const {
  switch (type) {
    case TT_Logic: return TK_Logic;
    case TT_Group: return TK_Group;
    case TT_Entity: return TK_Entity;
    case TT_Scenario: return TK_Scenario;
    case TT_Knowledge: return TK_Knowledge;
    case TT_Context: return TK_Context;
    case TT_Model: return TK_Model;
    case TT_Player: return TK_Player;
    case TT_Sprite: return TK_Hmi;
    default: return TK_Scenario;
  }
}

// ---- events ------------------------------------------------------------------------------------

void Cv_Base::raiseEvent(const char* names, int tag, const void* data, const TargetSpec* target,
                         BaseItem* sender) {
  if (!names) return;
  if (!sender) sender = getDb();
  if (!std::strchr(names, ',')) {
    // The event is born with one reference, the creator's, which is given up once sendEvent
    // returns. The event lives on only if somebody took a reference during delivery.
    Event* e = new Event(names, tag, data, sender);
    sendEvent(e, target);
    e->release();
    return;
  }
  // One event per name, from the last to the first.
  Array<char>* list = strExplode(names, ',', 1);
  if (!list) return;
  // Each name gets an event of its own, so a receiver that keeps or changes one does not affect
  // the others. For "a,b,c" the order of sending is c, b, a.
  for (int i = list->nbElem() - 1; i >= 0; i--) {
    Event* e = new Event(list->get(i), tag, data, sender);
    sendEvent(e, target);
    e->release();
  }
  delete list;
}

void Cv_Base::raiseEvent(const char* name, int value, int kind, BaseItem* sender) {
  if (!name) return;
  if (!sender) sender = getDb();
  Event* e = new Event(name, T_None, nullptr, sender);
  // The qualified call drops the payload of the MData base, while a plain release() would give up
  // the reference to the event itself. Setting d to zero before i leaves no remains of a wider
  // value beside the int.
  e->MData::release();
  e->value.d = 0.0;
  e->value.i = value;
  TargetSpec spec;
  spec.kind = kind;
  sendEvent(e, &spec);
  e->release();
}

void Cv_Base::raiseEvent(const char* name, double value, int kind, BaseItem* sender) {
  if (!name) return;
  if (!sender) sender = getDb();
  Event* e = new Event(name, T_None, nullptr, sender);
  e->MData::release();
  e->value.d = value;
  TargetSpec spec;
  spec.kind = kind;
  sendEvent(e, &spec);
  e->release();
}

// Sends the event to the object itself, by a route chosen from its runtime type. The event is not
// released here: the caller keeps its reference and must give it up, whether or not anything was
// delivered.
void Cv_Base::raiseTo(Event* e) {
  if (!e) return;
  int kind = -1;
  switch (type) {
    case TT_Logic: deliver(this, RR_Self, e, TK_Logic, nullptr, nullptr); return;
    case TT_Entity: deliver(this, RR_Self, e, TK_Entity, nullptr, nullptr); return;
    case TT_Scenario: deliver(this, RR_Self, e, TK_Scenario, nullptr, nullptr); return;
    case TT_Component:
    // This route gets EVENT as its kind argument, where the other routes get a TK_ value.
    case TT_DataModel: deliver(this, RR_React, e, EVENT, nullptr, nullptr); return;
    case TT_Knowledge: deliver(this, RR_Self, e, TK_Knowledge, nullptr, nullptr); return;
    case TT_Player:
      // A player is reached through its scenario, so without one the event is dropped with no
      // warning.
      if (scenario) deliver(this, RR_Player, e, TK_Player, nullptr, nullptr);
      return;
    case TT_BehaveTree: deliver(this, RR_Self, e, TK_BehaveTree, nullptr, nullptr); return;
    case TT_Socket: kind = TK_Socket; break;
    case TT_DisPdu: kind = TK_DisPdu; break;
    case TT_Batch: kind = TK_Batch; break;
    case TT_SomItem: kind = TK_FedItem; break;
    case TT_Sprite: kind = TK_Hmi; break;
    case TT_CigiPkt: kind = TK_CigiPacket; break;
    default: {
      BaseItem* design = getDb();
      if (logFile) {
        std::fprintf(logFile, "Warning! Cannot raiseEvent for object <%s> type <%s>!\n",
                     designName(design), getTypeName(design ? design->type : type));
        std::fflush(logFile);
      }
      return;
    }
  }
  // The types that broke out of the switch have no direct route. They go through sendEvent under
  // their own target kind, and a kind without a case there returns 0.
  TargetSpec spec;
  spec.kind = kind;
  sendEvent(e, &spec);
}

// Finds the receiver for a target and hands the event over, checking first that the object has the
// link the route needs. A missing link or an unhandled kind gives 0; otherwise the route's own
// answer is returned. The caller's reference is left alone in every case.
int Cv_Base::sendEvent(Event* e, const TargetSpec* spec) {
  if (!e) return 0;
  const int kind = spec ? spec->kind : TK_Default;
  // An empty target name counts as no name, so the tests below need only look for null.
  const char* name = spec && spec->name && *spec->name ? spec->name : nullptr;
  switch (kind) {
    case TK_Default:
    case TK_Scenario:
      return scenario ? deliver(this, RR_Scenario, e, kind, nullptr, nullptr) : 0;
    case TK_Group: {
      if (!logic) return 0;
      // Without a name the group is the direct parent. With one it is the nearest ancestor whose
      // design has that name: with parents "b" then "a", the name "a" passes over "b". When no
      // ancestor matches, the event still goes to the logic, with a null group.
      Cv_Base* group = parent;
      if (name) {
        group = nullptr;
        for (Cv_Base* p = parent; p; p = p->parent) {
          if (p->isNamed(name)) {
            group = p;
            break;
          }
        }
      }
      return deliver(this, RR_Logic, e, TK_Group, group, nullptr);
    }
    case TK_Logic:
      return logic ? deliver(this, RR_Logic, e, TK_Logic, nullptr, nullptr) : 0;
    case TK_Knowledge:
      return knowledge ? deliver(this, RR_Knowledge, e, TK_Knowledge, nullptr, nullptr) : 0;
    case TK_Entity:
      // A named entity need not be the object's own, so this case asks for a scenario and passes
      // the name on. Without a name the object's own entity link is required.
      if (name) return scenario ? deliver(this, RR_Entity, e, TK_Entity, nullptr, name) : 0;
      return entity ? deliver(this, RR_Entity, e, TK_Entity, nullptr, nullptr) : 0;
    case TK_Network:
      return cv_rtc && cv_rtc->networks ? deliver(this, RR_Networks, e, TK_Network, nullptr, nullptr)
                                        : 0;
    case TK_Player:
      return scenario ? deliver(this, RR_Player, e, TK_Player, nullptr, nullptr) : 0;
    case TK_Master:
    case TK_Members:
      return entity ? deliver(this, RR_Entity, e, kind, nullptr, nullptr) : 0;
    default:
      return 0;
  }
}

// ---- facts -------------------------------------------------------------------------------------

int Cv_Base::sendFact(Fact* fact, int kind) {
  // Takes ownership of the fact, unlike sendEvent with its event. A nonzero answer from the route
  // means the receiver has the fact now; in all other cases it is deleted here. The caller must
  // not touch the fact after the call, whatever the result.
  if (!fact) return 0;
  // Zero stands for no receiver, so the RR_ values assigned below must all be nonzero.
  int receiver = 0;
  switch (kind) {
    case TK_Default:
    case TK_Scenario:
      if (scenario) receiver = RR_Scenario;
      break;
    case TK_Logic:
      if (logic) receiver = RR_Logic;
      break;
    case TK_Knowledge:
      if (knowledge) receiver = RR_Knowledge;
      break;
    case TK_Entity:
    case TK_Master:
    case TK_Members:
      if (entity) receiver = RR_Entity;
      break;
    case TK_Player:
      if (scenario) receiver = RR_Player;
      break;
    default:
      // Group facts (kind 2) walk the parent chain to its top and reach nobody; other kinds
      // have no fact receiver.
      break;
  }
  if (receiver && runtimeRoutes.deliverFact &&
      runtimeRoutes.deliverFact(this, receiver, fact, kind)) {
    return 1;
  }
  delete fact;
  return 0;
}

void Cv_Base::raiseFact(const char* text, int duration, int kind, BaseItem* sender) {
  if (!text) return;
  if (!sender) sender = getDb();
  sendFact(new Fact(text, duration, sender), kind);
}

void Cv_Base::raiseFact(const char* text, int tag, const void* data, int duration, int kind,
                        BaseItem* sender) {
  if (!text) return;
  if (!sender) sender = getDb();
  sendFact(new Fact(text, tag, data, duration, sender), kind);
}

void Cv_Base::raiseFact(const char* text, int value, int duration, int kind, BaseItem* sender) {
  if (!text) return;
  if (!sender) sender = getDb();
  Fact* f = new Fact(text, duration, sender);
  // As for events, the MData payload is dropped before the number is stored in the value, and d is
  // cleared ahead of the int.
  f->MData::release();
  f->value.d = 0.0;
  f->value.i = value;
  sendFact(f, kind);
}

void Cv_Base::raiseFact(const char* text, double value, int duration, int kind, BaseItem* sender) {
  if (!text) return;
  if (!sender) sender = getDb();
  Fact* f = new Fact(text, duration, sender);
  f->MData::release();
  f->value.d = value;
  sendFact(f, kind);
}

// The definition must not be null. An event uses its whole target, name included, while a fact
// uses only the target's kind, together with the duration. The result is 1 even when nobody
// received anything.
int Cv_Base::raiseDefinition(const EventDefinition* definition, int tag, const void* data) {
  BaseItem* sender = definition->sender;
  if (definition->kind == DEF_EVENT) {
    raiseEvent(definition->text, tag, data, &definition->target, sender);
  } else {
    raiseFact(definition->text, tag, data, definition->duration, definition->target.kind, sender);
  }
  return 1;
}

int Cv_Base::raiseDefinedFor(const EventDefinition* definition, Cv_Base* object) {
  return raiseDefined(definition, T_Entity, object);
}

FactStore* Cv_Base::storeFor(int owner) {
  if (!runtimeRoutes.factStore) return nullptr;
  return runtimeRoutes.factStore(this, owner);
}

// Names one store by target kind, with no search through other owners. The link to the owner is
// checked before the hook is asked, and null means there is no such store. A context's store can
// be reached only from the context itself.
FactStore* Cv_Base::storeAt(int kind) {
  switch (kind) {
    case TK_Context: return type == TT_Context ? storeFor(FO_Own) : nullptr;
    case TK_Group: return parent ? storeFor(FO_Parent) : nullptr;
    case TK_Logic: return logic ? storeFor(FO_Logic) : nullptr;
    case TK_Knowledge: return knowledge ? storeFor(FO_Knowledge) : nullptr;
    case TK_Default:
    case TK_Scenario: return scenario ? storeFor(FO_Scenario) : nullptr;
    case TK_Player: return scenario ? storeFor(FO_Player) : nullptr;
    case TK_Entity:
    case TK_Master:
    case TK_Members:
      if (!entity || !runtimeRoutes.entityFactStoreAt) return nullptr;
      // The three entity kinds share a hook that also gets the kind, so the choice among entity,
      // master and members is made behind it.
      return runtimeRoutes.entityFactStoreAt(this, kind);
    default: return nullptr;
  }
}

namespace {

// The owner chain of fact lookups, in order, for an object of the given type.
int chainOf(int type, int* owners) {
  // The order decides which store wins when several hold the same name. At most one of the first
  // two tests adds an entry, so the chain has five or six owners and fits the callers' arrays of
  // eight. Whoever adds owners must keep to that size.
  int n = 0;
  if (type == TT_Context || type == TT_Group) owners[n++] = FO_Own;
  if (type == TT_Player) owners[n++] = FO_Player;
  owners[n++] = FO_Logic;
  owners[n++] = FO_Knowledge;
  owners[n++] = FO_Entity;
  owners[n++] = FO_Scenario;
  owners[n++] = FO_Player;
  return n;
}

}  // namespace

// A single name returns the age of the first fact found along the chain, and an age of 0 or less
// counts as absent. A comma list returns just 1 as soon as any of its names is found in any store,
// so its result must not be read as an age.
int Cv_Base::hasFact(const char* names) {
  if (!names) return 0;
  int owners[8];
  const int n = chainOf(type, owners);
  if (std::strchr(names, ',')) {
    Array<char>* list = strExplode(names, ',', 1);
    int found = 0;
    for (int i = 0; list && i < list->nbElem() && !found; i++) {
      for (int k = 0; k < n && !found; k++) {
        FactStore* s = storeFor(owners[k]);
        if (s && s->age(list->get(i)) > 0) found = 1;
      }
    }
    delete list;
    return found;
  }
  for (int k = 0; k < n; k++) {
    FactStore* s = storeFor(owners[k]);
    if (!s) continue;
    const int age = s->age(names);
    if (age > 0) return age;
  }
  return 0;
}

Fact* Cv_Base::findFact(const char* name) {
  if (!name) return nullptr;
  int owners[8];
  const int n = chainOf(type, owners);
  for (int k = 0; k < n; k++) {
    FactStore* s = storeFor(owners[k]);
    Fact* f = s ? s->find(name) : nullptr;
    if (f) return f;
  }
  return nullptr;
}

int Cv_Base::removeFact(const char* name) {
  if (!name) return 0;
  int owners[8];
  const int n = chainOf(type, owners);
  for (int k = 0; k < n; k++) {
    FactStore* s = storeFor(owners[k]);
    // Only the first store that holds the name loses it. If the logic and the scenario both hold
    // it, the first call removes the logic's fact, and the scenario's is then the one that lookups
    // find.
    if (s && s->find(name)) return s->remove(name);
  }
  return 0;
}

int Cv_Base::hasFactAt(const char* name, int kind) {
  FactStore* s = name ? storeAt(kind) : nullptr;
  return s ? s->age(name) : 0;
}

Fact* Cv_Base::findFactAt(const char* name, int kind) {
  FactStore* s = name ? storeAt(kind) : nullptr;
  return s ? s->find(name) : nullptr;
}

int Cv_Base::removeFactAt(const char* name, int kind) {
  FactStore* s = name ? storeAt(kind) : nullptr;
  return s ? s->remove(name) : 0;
}

int Cv_Base::clearFacts(int kind) {
  FactStore* s = storeAt(kind);
  if (!s) return kind;
  return s->clear();
}

int Cv_Base::setFactAt(const char* text, int duration, int kind, BaseItem* sender) {
  return setFactAt(text, T_None, nullptr, duration, kind, sender);
}

int Cv_Base::setFactAt(const char* text, int tag, const void* data, int duration, int kind,
                       BaseItem* sender) {
  if (!text) return 0;
  FactStore* s = storeAt(kind);
  // The store is settled before the Fact is made, so a missing store leaves nothing to delete.
  if (!s) return 0;
  if (!sender) sender = getDb();
  return s->add(new Fact(text, tag, data, duration, sender));
}

// Takes ownership: the fact goes to a store or is deleted. Contexts, players and groups are told
// by runtime type and have no second choice, so a group without a parent loses the fact. The
// others go by design family and need the matching link; a logic design with no logic link falls
// through to the scenario.
int Cv_Base::addFact(Fact* fact) {
  if (!fact) return 0;
  FactStore* s = nullptr;
  BaseItem* design = getDb();
  if (type == TT_Context) {
    s = storeFor(FO_Own);
  } else if (type == TT_Player) {
    s = scenario ? storeFor(FO_Player) : nullptr;
  } else if (type == TT_Group) {
    s = parent ? storeFor(FO_Parent) : nullptr;
  } else if (designIsKindOf(design, TT_Logic) && logic) {
    s = storeFor(FO_Logic);
  } else if (designIsKindOf(design, TT_Knowledge) && knowledge) {
    s = storeFor(FO_Knowledge);
  } else if (designIsKindOf(design, TT_Entity) && entity) {
    s = storeFor(FO_Entity);
  } else if (scenario) {
    s = storeFor(FO_Scenario);
  }
  if (!s) {
    delete fact;
    return 0;
  }
  return s->add(fact);
}

// The store gets a copy of its own, so the caller keeps the fact it passed in.
int Cv_Base::copyFact(const Fact* fact) { return fact ? addFact(new Fact(*fact)) : 0; }

int Cv_Base::setFact(const char* text, int duration, BaseItem* sender) {
  if (!text) return 0;
  if (!sender) sender = getDb();
  return addFact(new Fact(text, duration, sender));
}

// Levels other than 2 are always due. Level 2 is due once per simulation second for each object:
// lastTrace remembers the second, and further calls within it return false. A true answer uses up
// that second, so ask only when about to trace.
bool traceLevelDue(Cv_Base* object, int level) {
  if (level != 2) return true;
  const int second = getCurrentSecond();
  if (second == object->lastTrace) return false;
  object->lastTrace = second;
  return true;
}

// ---- GUI ----------------------------------------------------------------------------------------

void Cv_Base::sendToGui(const char* text, int number) {
  EvtData payload;
  // The cleared payload supplies the terminator: strncpy writes at most 127 bytes, and byte 127
  // stays zero for longer texts.
  std::memset(&payload, 0, sizeof payload);
  if (text) std::strncpy(reinterpret_cast<char*>(payload.raw), text, 127);
  const int32_t words[2] = {type, number};
  std::memcpy(payload.raw + 256, words, sizeof words);
  // The time is cut to whole seconds before it is made into text, so 12.9 is sent as 12.
  const char* when = secondsToDuration(static_cast<float>(static_cast<int>(getCurrentTime())));
  simEvents.push(when, "", &payload, 1002, 0);
}

// ---- snapshots ----------------------------------------------------------------------------------

int Cv_Base::snapshot(SnapshotStream* stream) {
  if (!stream) return 0;
  // The order and widths written here must match restore exactly. The data pointer is cut to 32
  // bits and merely fills its place in the record, since restore discards it. The 16-bit flag says
  // whether an event record follows.
  int ok = stream->putInt32(id) && stream->putInt32(first) && stream->putInt32(skipUntil) &&
           stream->putInt32(disabled) && stream->putInt32(mdata.tag) &&
           stream->putInt32(static_cast<int32_t>(reinterpret_cast<uintptr_t>(mdata.data)));
  ok = ok && stream->putInt16(event ? 1 : 0);
  if (ok && event) ok = event->snapshot(stream);
  return ok;
}

int Cv_Base::restore(SnapshotStream* stream) {
  if (!stream) return 0;
  int32_t storedId, storedFirst, storedSkip, storedDisabled, storedTag, storedData;
  int16_t flag = 0;
  // Everything is read into locals first, so a stream that ends within these fields leaves the
  // object unchanged.
  if (!stream->getInt32(&storedId) || !stream->getInt32(&storedFirst) ||
      !stream->getInt32(&storedSkip) || !stream->getInt32(&storedDisabled) ||
      !stream->getInt32(&storedTag) || !stream->getInt32(&storedData) || !stream->getInt16(&flag)) {
    return 0;
  }
  id = storedId;
  first = storedFirst;
  skipUntil = storedSkip;
  disabled = storedDisabled;
  // A stored pointer means nothing in this process: the data stays as it is.
  (void)storedTag;
  (void)storedData;
  if (!flag) return 1;
  // The event is read into a fresh object, and the held one is let go only after the read has
  // succeeded.
  Event* restored = new Event();
  if (!restored->restore(stream)) {
    restored->release();
    return 0;
  }
  clearEvent();  // the event held until now is released, not leaked
  event = restored;  // the creation reference is the holder's
  return 1;
}

int Cv_Timer::snapshot(SnapshotStream* stream) const {
  return stream && stream->putInt32(word) && stream->putFloat(wakeTime);
}

int Cv_Timer::restore(SnapshotStream* stream) {
  int32_t w;
  float t;
  if (!stream || !stream->getInt32(&w) || !stream->getFloat(&t)) return 0;
  word = w;
  wakeTime = t;
  return 1;
}

// ---- cycle rate ---------------------------------------------------------------------------------

Cv_CycleRate::Cv_CycleRate() : timeBase(getCurrentTime()) {}

// In mode 0 the rate counts plain calls, whatever the time scale: with rate 3, two calls return 0
// and the third returns 1 and starts the count again. Other modes leave the decision to canCycle.
// An object that is not cyclic does not count at all.
int Cv_CycleRate::due() {
  if (!cyclic) return 0;
  if (mode != 0) return canCycle();
  if (counter < INT32_MAX) counter++;
  if (counter < rate) return 0;
  counter = 0;
  return 1;
}

int Cv_CycleRate::canCycle() {
  // A period that is never reached (a huge rate over a tiny time scale, or a free-run rate
  // from the control block) keeps the counter at its top instead of overflowing it.
  if (counter < INT32_MAX) counter += 1;
  bool fire;
  // With max_speed set in the control block, eff_freq replaces the object's own rate and the time
  // scale plays no part.
  if (rtc_shm && wordLoad(&rtc_shm->max_speed) != 0) {
    fire = counter >= wordLoad(&rtc_shm->eff_freq);
  } else {
    const double scale = engineClock.timeScale > 0 ? engineClock.timeScale : 1.0;
    // A faster clock needs fewer calls: rate 30 at scale 2 fires on every 15th call, at scale 0.5
    // on every 60th. The division is done in doubles, so rate 5 at scale 2 waits for 2.5 and fires
    // on the third call. A scale of zero or less counts as 1.
    fire = static_cast<double>(counter) >= static_cast<double>(rate) / scale;
  }
  if (!fire) return 0;
  counter = 0;
  return 1;
}

// The period in seconds at normal speed, with the time scale left out: rate 15 at a base frequency
// of 30 gives 0.5. The fallback to 30 also keeps the divisor from being zero.
double Cv_CycleRate::period() const {
  const int base = engineClock.baseFrequency > 0 ? engineClock.baseFrequency : 30;
  return static_cast<double>(rate) / base;
}

int Cv_CycleRate::snapshot(SnapshotStream* stream) const {
  return stream && stream->putInt32(cyclic) && stream->putInt32(counter) &&
         stream->putInt32(rate) && stream->putInt32(mode) && stream->putDouble(timeBase) &&
         stream->putInt32(runs);
}

int Cv_CycleRate::restore(SnapshotStream* stream) {
  int32_t c, n, r, m, u;
  double t;
  // The reads follow the order of snapshot, with the double between mode and runs. Nothing is
  // assigned until all six have succeeded.
  if (!stream || !stream->getInt32(&c) || !stream->getInt32(&n) || !stream->getInt32(&r) ||
      !stream->getInt32(&m) || !stream->getDouble(&t) || !stream->getInt32(&u)) {
    return 0;
  }
  cyclic = c;
  counter = n;
  rate = r;
  mode = m;
  timeBase = t;
  runs = u;
  return 1;
}

// ---- free functions -----------------------------------------------------------------------------

double randomBetween(double a, double b) {
  // r lies in 1 to 32767 for a draw that is not negative, so the fraction runs from 0 to 1 and
  // both ends can come up. Between 10 and 20, a draw of 16383 gives r = 16384 and the result 15.
  const int r = rand15() % 32767 + 1;
  return a + (r - 1) * (b - a) / 32766.0;
}

int everySecond() {
  const int base = engineClock.baseFrequency > 0 ? engineClock.baseFrequency : 30;
  // True during one cycle in each base-frequency's worth: at 30, in cycles 0, 30, 60 and so on. It
  // follows the cycle counter and not the simulation time, so the time scale does not enter into
  // it.
  return engineClock.cycle % base == 0;
}

Cv_Base* findGraphElement(const char* graph, const char* element) {
  // A runtime without a graph table gives the same null as a null name, so callers need only test
  // the result.
  if (!cv_rtc || !cv_rtc->graphs || !graph || !element) return nullptr;
  return cv_rtc->graphs->findElement(graph, element);
}

Cv_Base* findPatternElement(const char* pattern, const char* element) {
  if (!cv_rtc || !cv_rtc->patterns || !pattern || !element) return nullptr;
  return cv_rtc->patterns->findElement(pattern, element);
}
