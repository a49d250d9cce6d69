// The controller's focus of the GUI on an entity, its statistics, the simulated date, the
// keyboard events and the broadcasts to the scenario, the networks and the sprites.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <string>

#include "core/temp_strings.h"
#include "core/time_texts.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/kernel/rtc.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"
#include "link/shared_word.h"

namespace {

// The type tag is tested before the static_cast. A player counts as an entity here; another type
// gives null, which focus() treats as a request to clear the focus.
Cv_Entity* asEntity(Cv_Base* b) {
  return b && (b->type == TT_Entity || b->type == TT_Player) ? static_cast<Cv_Entity*>(b) : nullptr;
}

// The entity's behaviour object of that kind and name, or null.
Cv_Base* behaviourObject(Cv_Entity* e, int kind, const char* name) {
  Array<Cv_Base>* list = nullptr;
  switch (kind) {
    case 1: list = &e->logics; break;
    case 28: list = &e->knowledges; break;
    case 38: list = &e->models; break;
    case 137: list = &e->btrees; break;
    default: return nullptr;
  }
  // The first object that answers to the name wins, so a later one with the same name is not
  // reached.
  for (int i = 0; i < list->nbElem(); i++) {
    if (list->get(i)->isNamed(name)) return list->get(i);
  }
  return nullptr;
}

// The variable is read at the first call and kept for the process, so a later change has no
// effect. Missing, empty, non-numeric, zero and negative values give 16.
double monitorLimit() {
  static double limit = [] {
    const char* text = std::getenv("CRV_MONITOR_LIMIT");
    const double value = text && *text ? std::atof(text) : 0.0;
    return value > 0.0 ? value : 16.0;
  }();
  return limit;
}

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

}  // namespace

// ---- focus -------------------------------------------------------------------------------------

void Cv_RTC::focus(Cv_Base* target, int kind, const char* objectName) {
  Cv_Scenario* scen = cvCurrentScenario;
  // 1. The entity focused until now lets go.
  if (Cv_Entity* old = asEntity(focusEntity)) {
    // The old entity is released before the new one is set. Focusing the same entity again
    // therefore still sends it an unfocus and then a focus.
    if (old->db) old->db->select(0);
    if (scen) scen->unfocusEntity(old);
    if (networks) networks->focusPass(ENTITY_UNFOCUS, old);
  }
  // 2.
  Cv_Entity* e = asEntity(target);
  // Object and kind are reset before the new target is looked at, so a null target ends with no
  // entity, no object and kind -1.
  focusEntity = e;
  focusObject = nullptr;
  focusKind = -1;
  // 3-4.
  if (e) {
    if (e->db) e->db->select(1);
    if (scen) scen->focusEntity(e);
    if (networks) networks->focusPass(ENTITY_FOCUS, e);
    focusKind = kind;
    // A name that matches nothing leaves focusObject null while the entity and the kind stay
    // focused.
    if (objectName && *objectName) focusObject = behaviourObject(e, kind, objectName);
    if (upd) {
      // The shared field may be filled to its last byte without a terminator, hence the local copy
      // with one byte more.
      char held[sizeof upd->focus_entity + 1];
      copyFieldText(held, sizeof held, upd->focus_entity, sizeof upd->focus_entity);
      // When the block already holds this name, as after a request handled by takeFocusRequest,
      // neither word nor text is touched. Otherwise the name is written first and then the state
      // -1, which takeFocusRequest does not take for a request because it is not positive.
      if (std::strcmp(held, e->getName()) != 0) {
        putFieldText(upd->focus_entity, sizeof upd->focus_entity, e->getName());
        wordStore(&upd->focus_state, -1);
      }
    }
  } else if (upd) {
    putFieldText(upd->focus_entity, sizeof upd->focus_entity, "");
    wordStore(&upd->focus_state, -1);
  }
}

// A null target drops whatever is focused; a target other than the focused one changes nothing.
void Cv_RTC::unfocus(Cv_Base* target) {
  if (target && target != focusEntity) return;
  if (Cv_Entity* old = asEntity(focusEntity)) {
    if (old->db) old->db->select(0);
    if (cvCurrentScenario) cvCurrentScenario->unfocusEntity(old);
    if (networks) networks->focusPass(ENTITY_UNFOCUS, old);
  }
  focusEntity = nullptr;
  focusObject = nullptr;
  focusKind = -1;
  if (upd) {
    putFieldText(upd->focus_entity, sizeof upd->focus_entity, "");
    wordStore(&upd->focus_state, -1);
  }
}

// Id 0 or no current scenario clears the focus.
void Cv_RTC::focusById(int entityId) {
  Cv_Scenario* scen = cvCurrentScenario;
  if (entityId == 0 || !scen) {
    focus(nullptr, -1, nullptr);
    return;
  }
  focus(scen->findEntity(entityId), TT_Entity, nullptr);
}

void Cv_RTC::focusNext() {
  Cv_Scenario* scen = cvCurrentScenario;
  if (!scen || scen->entities.count() == 0) return;
  const int n = scen->entities.count();
  // With no focus, or a focused entity that has left the list, the index is negative and the walk
  // starts at entity 0. With 3 entities, index 2 goes to (2 + 1) % 3 = 0.
  const int at = focusEntity ? scen->entities.indexOf(asEntity(focusEntity)) : -1;
  focus(scen->entities.get(at < 0 ? 0 : (at + 1) % n), TT_Entity, nullptr);
}

void Cv_RTC::focusPrevious() {
  Cv_Scenario* scen = cvCurrentScenario;
  if (!scen || scen->entities.count() == 0) return;
  const int n = scen->entities.count();
  int next = 0;
  if (focusEntity) {
    const int at = scen->entities.indexOf(asEntity(focusEntity));
    // Adding n before the modulo keeps the value from going negative: with 3 entities, index 0
    // goes to (0 + 3 - 1) % 3 = 2. An entity no longer in the list leads to the last one, while no
    // focus at all leads to entity 0.
    next = at < 0 ? n - 1 : (at + n - 1) % n;
  }
  focus(scen->entities.get(next), TT_Entity, nullptr);
}

void Cv_RTC::takeFocusRequest() {
  // Only a positive state is a pending request; 0 is one already answered and -1 a change made by
  // the engine.
  if (!upd || !rtMonitor.isBound() || wordLoad(&upd->focus_state) <= 0) return;
  // The texts are another program's: each is cut at its field.
  char name[sizeof upd->focus_entity + 1];
  char object[sizeof upd->focus_object + 1];
  copyFieldText(name, sizeof name, upd->focus_entity, sizeof upd->focus_entity);
  copyFieldText(object, sizeof object, upd->focus_object, sizeof upd->focus_object);
  const int kind = wordLoad(&upd->focus_kind);
  // An empty name gives null, and the focus() call below then clears the focus.
  Cv_Entity* e = cvCurrentScenario && name[0] ? cvCurrentScenario->findEntity(name) : nullptr;
  focus(e, kind, object);
  // The state is read again because focus() may have set it to -1, and that notice must not be
  // overwritten by the acknowledgement 0.
  if (wordLoad(&upd->focus_state) > 0) wordStore(&upd->focus_state, 0);
}

int Cv_RTC::canMonitor() {
  if (!rtMonitor.isBound()) return 0;
  if (rtc_shm && wordLoad(&rtc_shm->batch) != 0) return 0;
  // Monitoring is refused when the time scale falls below the reciprocal of the limit: with the
  // default 16 that is 1 / 16 = 0.0625.
  return engineClock.timeScale >= 1.0 / monitorLimit() ? 1 : 0;
}

// ---- statistics and date -------------------------------------------------------------------------

void Cv_RTC::printStats() {
  rtcSay("---- STATS ----");
  rtcSay(" %d entities created", created);
  rtcSay(" %d entities deleted", deleted);
  rtcSay("---------------");
  // Without a sample the sum itself is printed, which avoids a division by zero.
  const double mean = freqCount > 0 ? static_cast<double>(freqSum) / freqCount : freqSum;
  rtcSay("Mean frequency %.1f Hz", mean);
}

int64_t Cv_RTC::currentDate() {
  // The fraction of a second is cut off: 12.9 counts as 12. Without a start date the result is
  // just the elapsed seconds, which dateText then shows as a moment in 1970 or thereabouts.
  const int64_t seconds = static_cast<int64_t>(engineClock.currentTime);
  Cv_Scenario* scen = cvCurrentScenario;
  if (scen && scen->db && scen->db->startDate.set) return scen->db->startDate.time + seconds;
  return seconds;
}

const char* Cv_RTC::dateText() {
  const time_t when = static_cast<time_t>(currentDate());
  std::tm local{};
  char* out = strGetNew(80);
  // The conversion uses the local time zone of the machine; if it fails the text is empty, not
  // null.
  if (!localtime_r(&when, &local)) {
    out[0] = '\0';
    return out;
  }
  std::snprintf(out, 80, "%d %s %d - %s", local.tm_mday, kMonths[local.tm_mon % 12],
                local.tm_year + 1900,
                formatDuration(local.tm_hour, local.tm_min, static_cast<float>(local.tm_sec)));
  return out;
}

// ---- broadcasts --------------------------------------------------------------------------------

void Cv_RTC::raiseToAll(Event* event, int kind) {
  // Kind 0 reaches all three receivers, in the order scenario, networks, sprites, with the same
  // event object; a specific kind reaches its own receiver.
  if (!event) return;
  if ((kind == 0 || kind == TK_Scenario) && cvCurrentScenario) {
    cvCurrentScenario->dispatchEvent(event, TK_Scenario);
  }
  if ((kind == 0 || kind == TK_Network) && networks) networks->dispatchEvent(event, TK_Network);
  if ((kind == 0 || kind == TK_Hmi) && sprites) sprites->dispatchEvent(event, TK_Hmi);
}

void Cv_RTC::raiseNamedToAll(const char* name, int kind) {
  if (!name) return;
  Event* e = new Event(name, T_Pointer, nullptr, nullptr);
  raiseToAll(e, kind);
  // The event is released after the broadcast has returned, because the receivers work on it until
  // then.
  e->release();
}

Cv_RTC::RaiseReply Cv_RTC::raiseValueToAll(const char* name, int tag, void* data, int kind) {
  RaiseReply reply{0, name};
  if (!name) return reply;
  Event* e = new Event(name, tag, data, nullptr);
  raiseToAll(e, kind);
  // For these kinds the answer of the networks matters, and raiseToAll discards answers, so the
  // event is dispatched here and the result goes into the reply. For other kinds the code stays 0.
  if (networks && (kind == TK_Socket || kind == TK_FedItem || (kind >= 26 && kind <= 28))) {
    reply.code = networks->dispatchEvent(e, kind);
  }
  e->release();
  return reply;
}

int Cv_RTC::notifyUser(const char* name, void* data) {
  // Without a registered callback the answer is 0.
  return userCallback ? userCallback(name, data) : 0;
}

void Cv_RTC::keyboardEvent(Event* event) {
  const EvtKeyboard* key = static_cast<const EvtKeyboard*>(event->data);
  char keyText[sizeof key->key + 1] = {0};
  // An event without key data goes through with an empty name.
  if (key) copyFieldText(keyText, sizeof keyText, key->key, sizeof key->key);
  // The event name holds 31 characters: a longer key name is cut.
  std::string name = std::string(key && key->control ? "CTRL-" : "") +
                     (key && key->shift ? "SHIFT-" : "") + keyText;
  // The incoming event is renamed in place, for example to "CTRL-SHIFT-F1" for the key "F1" with
  // both modifiers. Clearing the field first and copying at most its size less one keeps the name
  // terminated.
  std::memset(event->name, 0, sizeof event->name);
  std::memcpy(event->name, name.c_str(), std::min(name.size(), sizeof event->name - 1));
  event->multi = 0;
  event->tag = T_Keyboard;
  std::printf("Keyboard: <%s>\n", event->name);
  std::fflush(stdout);
  raiseToAll(event, 0);
}
