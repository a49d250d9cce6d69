// Components and data models: activation, restart, deactivation, start/stop, traces, state
// files, user data from the GUI and update reports to it.
#include "engine/models/model_member.h"

#include <cstdlib>
#include <cstring>

#include "core/log_file.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "behaviour/attachment.h"
#include "database/entity.h"
#include "dbobj/interface_set.h"
#include "dbobj/interface_variable.h"
#include "engine/models/behavior.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/models/model_runtime.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "link/link_attach.h"
#include "models/data_model.h"
#include "models/component.h"

// A missing class entry is logged and returned as null, so callers must test the result and leave
// their values alone.
CInterface* memberInterface(UsrInterface* u, const char* cls) {
  CInterface* c = u->get(cls);
  if (!c && logFile) {
    std::fprintf(logFile, "Error %s::setUserData(%s)!\n", cls, u->name);
    std::fflush(logFile);
  }
  return c;
}

// ---- reports -----------------------------------------------------------------------------------

void MemberReport::push(int code, const char* first, const char* group, const char* value) {
  // The ring stores its "value" argument at offset 4 and its "name" argument at offset 164.
  simInterface.push(code, value, first, group);
}

// Writes the head of a report: entity, attachment, class. Variables (84) follow and record 0 ends
// it, so each open needs a close.
void MemberReport::open(Cv_Base* member, Cv_Behavior* link, const char* className) {
  push(TT_Entity, "", "", member->entity ? member->entity->getName() : "");
  if (link) {
    push(link->type, "", "", link->designName());
  } else {
    // An empty record keeps the attachment's place in the sequence when the member has none.
    push(TT_Behavior, "", "", "");
  }
  push(82, "", "", className);
}

void MemberReport::one(Cv_Base* member, Cv_Behavior* link, const char* className, const char* name,
                       const char* value) {
  open(member, link, className);
  variable(name, value);
  close();
  // Counted only after the closing record, when the report is complete.
  simInterface.addReport();
}

void MemberReport::coord(Cv_Base* member, Cv_Behavior* link, const char* name, const WCoord& c) {
  coord(member, link, name, "WCoord", c.x, c.y, c.z, c.ctype);
}
void MemberReport::coord(Cv_Base* member, Cv_Behavior* link, const char* name, const Coord2D& c) {
  coord(member, link, name, "Coord2D", c.x, c.y, 0.0, 0);
}
void MemberReport::coord(Cv_Base* member, Cv_Behavior* link, const char* name, const Coord3D& c) {
  coord(member, link, name, "Coord3D", c.x, c.y, c.z, 0);
}

void MemberReport::variable(const char* name, const char* value) { push(84, name, "", value); }

void MemberReport::close() { push(0, "", "", ""); }

void MemberReport::coord(Cv_Base* member, Cv_Behavior* link, const char* name,
                         const char* className, double x, double y, double z, int ctype) {
  // Tested before the first push, so a null name writes no half report.
  if (!name) return;
  push(83, "", "", name);
  open(member, link, className);
  variable("x", trimFloat(static_cast<float>(x)));
  variable("y", trimFloat(static_cast<float>(y)));
  // The class name decides the fields: Coord2D sends x and y, Coord3D adds z, WCoord adds z and
  // ctype.
  const bool isWCoord = std::strcmp(className, "WCoord") == 0;
  if (isWCoord || std::strcmp(className, "Coord3D") == 0) variable("z", trimFloat(static_cast<float>(z)));
  if (isWCoord) variable("ctype", trimInt(ctype));
  close();
}

// ---- user data from the GUI ----------------------------------------------------------------------

namespace {

// The design variable that a record addresses, for its range and kind.
Variable* designVariable(BaseItem* design, const char* group, const char* name) {
  BaseObj* object = dynamic_cast<BaseObj*>(design);
  if (!object) return nullptr;
  UsrInterface* set = object->getInterface();
  if (!set) return nullptr;
  CInterface* cls = set->get(group);
  // The name is compared again so that an entry of another class is not used.
  if (!cls || std::strcmp(cls->name, group ? group : "") != 0) return nullptr;
  return cls->findVariable(name);
}

// Checks and adds one variable; a refused value is logged and left out.
void addChecked(CInterface* cls, BaseItem* design, const char* who, const IfcMessage* m) {
  // In these records extra holds the class, value the variable's name and name its text. A
  // variable the design does not declare is added without a check.
  if (Variable* declared = designVariable(design, m->extra, m->value)) {
    if (const char* problem = declared->checkValue(m->name)) {
      if (logFile) {
        std::fprintf(logFile, "%s: user data %s refused: %s\n", who, m->value, problem);
        std::fflush(logFile);
      }
      return;
    }
  }
  cls->addVariable(m->value, m->name);
}

// Reads records into set until a record 0 or an empty ring.
void readInto(UsrInterface* set, BaseItem* design, const char* who, bool nested) {
  while (const IfcMessage* m = guiInterface.pop()) {
    switch (m->code) {
      case 0:
        return;
      case 84: {
        CInterface* cls = set->get(m->extra);
        // The class entry is made at its first variable; later variables of that class join it.
        if (!cls || std::strcmp(cls->name, m->extra) != 0) {
          cls = new CInterface(m->extra);
          set->add(cls);
        }
        addChecked(cls, design, who, m);
        break;
      }
      case 83: {
        CInterface* cls = new CInterface(m->extra);
        set->add(cls);
        Variable* v = cls->addVariable(m->value, m->name);
        UsrInterface* inner = new UsrInterface(nullptr, "");
        // The records after an 83 up to the closing 0 belong to the nested set, read without a
        // design and so without checks.
        readInto(inner, nullptr, who, true);
        if (v) {
          // The variable takes over inner and its former nested set is freed; with no variable
          // nothing would own inner, so it is deleted.
          delete v->nested;
          v->nested = inner;
        } else {
          delete inner;
        }
        // The inner read has already consumed the closing 0, so the outer read must end here too
        // or it would eat the next message.
        return;
      }
      default:
        (void)nested;
        break;
    }
  }
}

}  // namespace

// Returns a new set that the caller must delete, or null if record 0 or an empty ring comes before
// any 82.
UsrInterface* readUserDataMessage(BaseItem* design, const char* who) {
  UsrInterface* set = nullptr;
  while (!set) {
    const IfcMessage* m = guiInterface.pop();
    if (!m || m->code == 0) return nullptr;
    if (m->code == 82) set = new UsrInterface(dynamic_cast<Base*>(design), m->name);
    // 83 and 84 before any 82 are skipped.
  }
  readInto(set, design, who, false);
  return set;
}

UsrInterface* attachmentInterface(Cv_Behavior* link, Cv_Entity* entity) {
  if (!link || !link->db) return nullptr;
  UsrInterface* set = link->db->getInterface();
  // Refreshed from the entity before use; the set comes from the design, and the callers here do
  // not delete it.
  if (set && entity) set->updateFromEntity(entity->db);
  return set;
}

namespace {

UsrInterface* designInterface(DModRep* db) { return db ? db->getInterface() : nullptr; }

// The monitor record of a member's trace, under the conditions of the component trace.
bool traceAllowed(Cv_Base* member) {
  // Traces only the entity in focus, viewed by models, while monitoring is possible and the member
  // is enabled.
  if (!member->entity || !cv_rtc || !cv_rtc->canMonitor()) return false;
  return cv_rtc->focusEntity == member->entity && cv_rtc->focusKind == TT_Model && !member->disabled;
}

// Whether the member's design derives (through its parent design, not itself) from the class.
int designInheritsFrom(DModRep* db, const char* className) {
  if (!db || !className) return 0;
  DModRep* parent = dynamic_cast<DModRep*>(db->parent);
  return parent && parent != db ? parent->inheritsFrom(className) : 0;
}

}  // namespace

// One user-data message from the GUI applied to a member, then UPDATE.
template <class M> int readUserDataOf(M* m) {
  // The set is deleted after UPDATE, so setUserData must copy what it wants to keep. Without a
  // message neither call is made, and 1 is returned all the same.
  UsrInterface* set = readUserDataMessage(m->db, m->memberName());
  if (set) {
    m->setUserData(set);
    m->init(UPDATE, nullptr);
    delete set;
  }
  return 1;
}

// The recording (RECORD) or replay (REPLAY) phase with the file for the call.
template <class M> void stateFile(M* m, FILE* f, int phase) {
  MData data(T_File, f);
  m->init(phase, &data);
  // Detaches the file before data is destroyed; f stays the caller's.
  data.data = nullptr;
}

// ---- Cv_ModelMember ---------------------------------------------------------------------------

int Cv_ModelMember::init(int, MData*) { return 0; }
BaseItem* Cv_ModelMember::getDb() { return db; }
void Cv_ModelMember::setUserData(UsrInterface*) {}
void Cv_ModelMember::update(const char*) {}
void Cv_ModelMember::setDefault() {}
const char* Cv_ModelMember::memberName() { return db && db->name ? db->name : ""; }
void Cv_ModelMember::resume() { init(RESUME, event); }

void Cv_ModelMember::writeState(FILE* f) { stateFile(this, f, RECORD); }
void Cv_ModelMember::readState(FILE* f) { stateFile(this, f, REPLAY); }

int Cv_ModelMember::inheritsFrom(const char* className) { return designInheritsFrom(db, className); }
int Cv_ModelMember::readUserData() { return readUserDataOf(this); }

void Cv_ModelMember::startUpdate(const char* className) {
  MemberReport::open(this, link, className);
  updatePending = 1;
}

void Cv_ModelMember::update(const char* name, const char* value) {
  // Values sent outside startUpdate and endUpdate are dropped, as they would land outside a
  // report.
  if (updatePending) MemberReport::variable(name, value);
}

void Cv_ModelMember::endUpdate() {
  MemberReport::close();
  updatePending = 0;
}

void Cv_ModelMember::push(int code, const char* text) { MemberReport::push(code, "", "", text); }
void Cv_ModelMember::updateOne(const char* className, const char* name, const char* value) {
  MemberReport::one(this, link, className, name, value);
}

void Cv_ModelMember::updateCoord(const char* name, const WCoord& c) { MemberReport::coord(this, link, name, c); }
void Cv_ModelMember::updateCoord(const char* name, const Coord2D& c) { MemberReport::coord(this, link, name, c); }
void Cv_ModelMember::updateCoord(const char* name, const Coord3D& c) { MemberReport::coord(this, link, name, c); }

// ---- Cv_Component ----------------------------------------------------------------------------------

Cv_Component::Cv_Component(int id) : Cv_ModelMember(id, TT_Component), Cv_Timer(this) {}

Cv_Component::~Cv_Component() = default;

const char* Cv_Component::getText(int) { return nullptr; }

int Cv_Component::activate(Event* newEvent, Cv_Base* from) {
  (void)from;
  if (first) {
    // Runs before setEvent, so INIT still gets the earlier event while RESET gets the new one.
    init(INIT, event);
    cleaned = 0;
  }
  first = 0;
  // Tested after INIT, so a disabled component is initialised once and then refused with 0.
  if (disabled) return 0;
  setEvent(newEvent);
  restart();
  if (model) model->addToCycle(this);
  if (link) link->markStarted();
  chrono.mark(ChronoMarks::kActivate);
  traceIt(1);
  // Activation ends a negative hold; a positive one stays in force here and is cleared by start.
  if (hold < 0) hold = 0;
  return 1;
}

// Later steps override earlier ones: defaults, then the design's data, then the attachment's.
// RESET comes after them so that init sees the final values and a fresh set of marks.
void Cv_Component::restart() {
  if (db) {
    Cv_CycleRate::reset(static_cast<int>(static_cast<CompRep*>(db)->rate.period),
                        static_cast<CompRep*>(db)->rate.mode, 1);
  } else {
    Cv_CycleRate::reset(0, 0, 1);
  }
  setDefault();
  if (UsrInterface* u = designInterface(db)) setUserData(u);
  if (UsrInterface* u = attachmentInterface(link, entity)) setUserData(u);
  // Spreads components over the cycle: with rate 9 the counter starts anywhere from 0 to 9. It
  // must follow the rate reset.
  if (db && static_cast<CompRep*>(db)->randomStart) counter = std::rand() % (rate + 1);
  chrono.clean();
  chrono.mark(ChronoMarks::kReset);
  init(RESET, event);
  setUserCode();
}

int Cv_Component::deactivate(int reason) {
  (void)reason;
  traceIt(-1);
  chrono.mark(ChronoMarks::kDeactivate);
  if (link) link->deactivate(DONE);
  // CLEAN is sent once for each INIT; a repeated deactivate sends init only DISABLE.
  if (!cleaned) {
    init(CLEAN, nullptr);
    cleaned = 1;
  }
  init(DISABLE, nullptr);
  disabled = 1;
  // Makes the next activation run INIT again.
  first = 1;
  clearEvent();
  return DONE;
}

void Cv_Component::start() {
  if (disabled) {
    // Cleared first, since activate returns early while disabled is set.
    disabled = 0;
    activate(event, this);
  }
  if (hold) hold = 0;
  init(START, event);
  chrono.mark(ChronoMarks::kStart);
}

void Cv_Component::stop() {
  if (!disabled) {
    init(STOP, event);
    // The first flag is left alone, so a later start resets the component without a new INIT.
    disabled = 1;
  }
  chrono.remove(ChronoMarks::kStart);
  chrono.remove("pause");
}

// Only tells the component and sets a mark; hold and disabled do not change.
void Cv_Component::pause() {
  init(PAUSE, event);
  chrono.mark("pause");
}

void Cv_Component::resize() { init(RESIZE, nullptr); }

void Cv_Component::traceIt(int state) {
  if (!traceAllowed(this)) return;
  const int second = static_cast<int>(getCurrentTime());
  // State 2 is limited to one record per whole second: at 12.1 and 12.9 the second call is
  // dropped.
  if (state == 2 && second == lastTrace) return;
  lastTrace = second;
  rtMonitor.push(static_cast<float>(second), db ? db->type : type, 12,
                 scenario ? scenario->getName() : "", entity->getName(),
                 link ? link->designName() : "", "", memberName(), state, "");
}

int Cv_Component::snapshot(SnapshotStream* stream) {
  // The first part that fails skips the rest, but SNAPSHOT is sent either way; restore must read
  // the parts in this same order.
  int ok = Cv_Base::snapshot(stream) && Cv_Timer::snapshot(stream) &&
           Cv_CycleRate::snapshot(stream) && chrono.snapshot(stream);
  init(SNAPSHOT, nullptr);
  return ok ? 1 : 0;
}

int Cv_Component::restore(SnapshotStream* stream) {
  int ok = Cv_Base::restore(stream) && Cv_Timer::restore(stream) &&
           Cv_CycleRate::restore(stream) && chrono.restore(stream);
  init(RESTORE, nullptr);
  return ok ? 1 : 0;
}

int Cv_Component::rebuild() { return init(REBUILD, nullptr); }

// ---- Cv_DataModel --------------------------------------------------------------------------------

Cv_DataModel::Cv_DataModel() : Cv_ModelMember(0, TT_DataModel) {}
Cv_DataModel::~Cv_DataModel() = default;

// Data models add nothing to the stream and get no SNAPSHOT phase by default.
int Cv_DataModel::snapshot(SnapshotStream*) { return 1; }
int Cv_DataModel::restore(SnapshotStream*) { return 1; }

void Cv_DataModel::restart() {
  if (first) init(INIT, event);
  first = 0;
  if (disabled) return;
  setDefault();
  // RESET runs twice: here on the defaults, and again after the user data so that init can work
  // from the loaded values.
  init(RESET, event);
  if (UsrInterface* u = designInterface(db)) setUserData(u);
  if (UsrInterface* u = attachmentInterface(link, entity)) setUserData(u);
  init(RESET, event);
  if (link) link->markStarted();
  setUserCode();
}

void Cv_DataModel::start() {
  // Unlike the component's start, this neither activates nor clears disabled; a disabled model is
  // skipped.
  if (!disabled) init(START, event);
}
void Cv_DataModel::stop() {
  if (!disabled) init(STOP, event);
}
// Sent even while disabled, unlike START and STOP.
void Cv_DataModel::pause() { init(PAUSE, event); }
