// The hand-written generated logic of the logic tests.
#include "logic_fixture.h"

#include <cstring>

#include "core/id_counter.h"
#include "core/log_file.h"
#include "core/type_codes.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "engine/kernel/engine_clock.h"

namespace {

// Unknown phases give "?" rather than null, so the result can always be appended to a string.
const char* phaseName(int phase) {
  switch (phase) {
    case INIT: return "INIT";
    case RESET: return "RESET";
    case START: return "START";
    case STOP: return "STOP";
    case CLEAN: return "CLEAN";
    case EXIT: return "EXIT";
    case PAUSE: return "PAUSE";
    case RESUME: return "RESUME";
    default: return "?";
  }
}

// Looks up the scripted result under a key made of a word and an element's name. With results["tic
// Drive"] = DONE the task "Drive" ends at its next tic; without the entry it gets the fallback.
// The map is read at each call, so a test can change an answer between two steps, and find adds no
// entry for a missing key.
int answer(LogicFixture* f, const std::string& key, int otherwise) {
  auto it = f->results.find(key);
  return it == f->results.end() ? otherwise : it->second;
}

// Like the other element classes here, it keeps a pointer to the fixture and writes what happens
// to it into calls. The fixture must therefore outlive every logic made from it. Both handlers
// report DONE at once, so a state never holds up the logic by itself.
class FixState : public Cv_State {
 public:
  FixState(int id, LogicFixture* f) : Cv_State(id), f_(f) {}
  int onDo() override {
    f_->calls.push_back(std::string("do ") + name());
    return DONE;
  }
  int onExit() override {
    f_->calls.push_back(std::string("exit ") + name());
    return DONE;
  }

 private:
  LogicFixture* f_;
};

class FixTask : public Cv_Task {
 public:
  FixTask(int id, LogicFixture* f) : Cv_Task(id), f_(f) {}
  int init(int phase, MData*) override {
    // Only the two ends of the task's life are recorded; other phases leave no trace, which keeps
    // the expected call lists short.
    if (phase == INIT || phase == EXIT) f_->calls.push_back(std::string(phaseName(phase)) + " " + name());
    return 1;
  }
  int tic() override {
    f_->calls.push_back(std::string("tic ") + name());
    // Without a scripted answer the task goes on, so a test must give one to see it end.
    return answer(f_, std::string("tic ") + name(), AGAIN);
  }

 private:
  LogicFixture* f_;
};

// Stays closed until the test scripts a nonzero "cond" answer. Asking the condition leaves no
// record; only act does.
class FixLink : public Cv_Link {
 public:
  FixLink(int id, LogicFixture* f) : Cv_Link(id), f_(f) {}
  void act() override { f_->calls.push_back(std::string("act ") + name()); }
  int cond() override { return answer(f_, std::string("cond ") + name(), 0); }

 private:
  LogicFixture* f_;
};

class FixWatcher : public Cv_Watcher {
 public:
  FixWatcher(int id, LogicFixture* f) : Cv_Watcher(id), f_(f) {}
  int cond() override {
    f_->calls.push_back(std::string("lamp ") + name());
    const int v = answer(f_, std::string("lamp ") + name(), 0);
    // set is called for a nonzero answer alone, so a 0 does not overwrite a value set before.
    if (v) set(v);
    return v;
  }

 private:
  LogicFixture* f_;
};

class FixPoint : public Cv_Point {
 public:
  FixPoint(int type, int id, int ptype, int pid, LogicFixture* f)
      : Cv_Point(type, id, ptype, pid), f_(f) {}
  int cond() override { return answer(f_, std::string("cond point ") + name(), 0); }

 private:
  LogicFixture* f_;
};

// The log word and the result key differ: the run is recorded as "run X" but scripted as "act X".
// In calls, "act X" comes from a link, not from an action.
class FixAction : public Cv_Action {
 public:
  FixAction(int id, LogicFixture* f) : Cv_Action(id), f_(f) {}
  int tic() override {
    f_->calls.push_back(std::string("run ") + name());
    return answer(f_, std::string("act ") + name(), DONE);
  }

 private:
  LogicFixture* f_;
};

class FixDelay : public Cv_Delay {
 public:
  FixDelay(int id, LogicFixture* f) : Cv_Delay(id), f_(f) {}
  int cond() override { return answer(f_, std::string("delay ") + name(), 0); }

 private:
  LogicFixture* f_;
};

// Recorded as "choose X" and scripted as "choice X"; without an entry the answer is 0.
class FixChoice : public Cv_Choice {
 public:
  FixChoice(int id, LogicFixture* f) : Cv_Choice(id), f_(f) {}
  int cond() override {
    f_->calls.push_back(std::string("choose ") + name());
    return answer(f_, std::string("choice ") + name(), 0);
  }

 private:
  LogicFixture* f_;
};

// Takes its own copy of the declared inputs when it is created, so instances count arrivals
// separately. An input added with syncInput after that does not reach an existing instance.
class FixSynchro : public Cv_Synchro {
 public:
  FixSynchro(int id, LogicFixture* f) : Cv_Synchro(id), f_(f), io_(f->syncInputs[id]) {}
  int init(int phase, MData*) override {
    // Clears at every phase, not just INIT, so arrivals counted before a reset do not count
    // towards the next firing.
    syncClear(io_.data(), static_cast<int>(io_.size()));
    (void)phase;
    return 1;
  }
  // Only asks whether all inputs are in; the counting is done by tic, which books the arrival that
  // iotbl describes.
  int cond() override { return syncAllArrived(io_.data(), static_cast<int>(io_.size())); }
  int tic() override {
    f_->calls.push_back(std::string("arrive ") + name());
    return syncCountArrival(io_.data(), static_cast<int>(io_.size()), iotbl);
  }

 private:
  LogicFixture* f_;
  std::vector<SyncIOTbl> io_;
};

// Serves the fixture's vectors as the generated tables and creates an element for each id asked
// for. The getters hand out pointers into the vectors, and adding a row can move that storage, so
// all elements must be declared before the logic is made.
class FixLogic : public Cv_Logic {
 public:
  FixLogic(int id, LogicFixture* f) : Cv_Logic(id), f_(f) {}
  int init(int phase, MData*) override {
    f_->calls.push_back(std::string("logic ") + phaseName(phase));
    return 1;
  }
  int tic() override { return AGAIN; }
  const LogicPointRow* getPointTbl() override { return f_->points.data(); }
  const LogicElementRow* getTaskTbl() override { return f_->tasks.data(); }
  const LogicElementRow* getStateTbl() override { return f_->states.data(); }
  const LogicElementRow* getLinkTbl() override { return f_->links.data(); }
  const LogicElementRow* getWatcherTbl() override { return f_->watchers.data(); }
  Cv_Point* createPoint(int type, int id, int ptype, int pid) override {
    return new FixPoint(type, id, ptype, pid, f_);
  }
  Cv_Task* createTask(int id) override { return new FixTask(id, f_); }
  Cv_State* createState(int id) override { return new FixState(id, f_); }
  Cv_Link* createLink(int id) override { return new FixLink(id, f_); }
  Cv_Watcher* createWatcher(int id) override { return new FixWatcher(id, f_); }
  const LogicElementRow* getActionTbl() override { return f_->actions.data(); }
  const LogicElementRow* getDelayTbl() override { return f_->delays.data(); }
  const LogicElementRow* getChoiceTbl() override { return f_->choices.data(); }
  const LogicElementRow* getSplitterTbl() override { return f_->splitters.data(); }
  const LogicElementRow* getSynchroTbl() override { return f_->synchros.data(); }
  // User data from the GUI: the variable "level" of the interface "Probe", when there is one.
  void setUserData(UsrInterface* u) override {
    CInterface* c = u ? u->get("Probe") : nullptr;
    const char* v = c ? c->getValue("level") : nullptr;
    // Logged whenever the variable exists, even with empty text; a null set, a missing interface
    // or a missing variable is ignored.
    if (v) f_->calls.push_back(std::string("level ") + v);
  }
  Cv_Action* createAction(int id) override { return new FixAction(id, f_); }
  Cv_Delay* createDelay(int id) override { return new FixDelay(id, f_); }
  Cv_Choice* createChoice(int id) override { return new FixChoice(id, f_); }
  // Splitters, like groups, are plain runtime objects and write nothing into calls themselves;
  // their effect shows through the elements they start.
  Cv_Splitter* createSplitter(int id) override { return new Cv_Splitter(id); }
  Cv_Synchro* createSynchro(int id) override { return new FixSynchro(id, f_); }
  const LogicElementRow* getGroupTbl() override { return f_->groups.data(); }
  Cv_Group* createGroup(int id) override { return new Cv_Group(id); }

 private:
  LogicFixture* f_;
};

}  // namespace

// The mode that was in force is kept and put back by the destructor, so the fixture's id mode does
// not leak into later tests of the process.
LogicFixture::LogicFixture() : savedIdMode_(setIdMode(1)), design(nullptr, "Fix") {}
LogicFixture::~LogicFixture() { setIdMode(savedIdMode_); }

int LogicFixture::takeId() {
  // The id counter stays above every id given, as an engine's counter stays above the ids of
  // the database it runs: ids drawn later (a group instance's) are fresh.
  const int id = nextId_++;
  raiseIdCounter(id);
  return id;
}

// Gives the element a new id and copies it into the row, which ties the design object to its
// runtime twin. Call it once per element: a second call would change the id and leave earlier rows
// and references pointing at the old one. A name longer than the field is cut off.
LogicElementRow LogicFixture::row(BaseObj* e) {
  LogicElementRow r;
  std::memset(&r, 0, sizeof r);
  r.valid = 1;
  e->id = takeId();
  r.id = e->id;
  std::snprintf(r.name, sizeof r.name, "%s", e->name);
  return r;
}

StateRep* LogicFixture::state(const char* name) {
  auto* s = static_cast<StateRep*>(design.createElement(TT_State, 0, 0, name));
  states.push_back(row(s));
  return s;
}

TaskRep* LogicFixture::task(const char* name, float period, int cyclic, BaseObj* next) {
  auto* t = static_cast<TaskRep*>(design.createElement(TT_Task, 0, 0, name));
  t->rate.period = period;
  t->rate.cyclic = static_cast<int16_t>(cyclic);
  t->rate.mode = 0;
  // The arrow is stored in the design element, not in the row, so the runtime can find it only
  // through the design that make attaches.
  if (next) t->setArrowTarget(next);
  tasks.push_back(row(t));
  return t;
}

WatchRep* LogicFixture::watcher(const char* name, float period, int cyclic) {
  auto* w = static_cast<WatchRep*>(design.createElement(TT_Watcher, 0, 0, name));
  w->rate.period = period;
  w->rate.cyclic = static_cast<int16_t>(cyclic);
  w->rate.mode = 0;
  watchers.push_back(row(w));
  return w;
}

// Reuses the element's point of this kind, or creates one if the element is a node; otherwise it
// returns null and adds no row. The element itself must not be null. Call it once per element and
// kind, since each call appends a row with a fresh id.
PointRep* LogicFixture::point(BaseObj* element, int kind) {
  auto* node = dynamic_cast<NodeObj*>(element);
  auto* p = static_cast<PointRep*>(element->getPoint(kind));
  if (!p && node) p = node->createPoint(kind);
  if (!p) return nullptr;
  p->trigger.kind = 0;
  p->trigger.eventMode = 0;
  p->trigger.conditionMode = 0;
  p->rate.period = 0;
  p->rate.mode = 0;
  LogicPointRow r;
  std::memset(&r, 0, sizeof r);
  r.valid = 1;
  r.type = kind;
  p->id = takeId();
  r.id = p->id;
  // The row takes the element's name, so points of two kinds on one element have the same name and
  // differ in type and id.
  std::snprintf(r.name, sizeof r.name, "%s", element->name);
  r.leadsToType = element->type;
  // Copies the id as it is now, so the element must already have its row.
  r.leadsToId = element->id;
  points.push_back(r);
  return p;
}

ActnRep* LogicFixture::action(const char* name, int withDelay) {
  auto* a = static_cast<ActnRep*>(design.createElement(TT_Action, 0, 0, name));
  actions.push_back(row(a));
  // The delay belongs to the action and is not created here, but it needs an id and a row of its
  // own to be found in the delay table.
  if (withDelay) {
    DelayRep* d = a->getDelay();
    delays.push_back(row(d));
  }
  return a;
}

DelayRep* LogicFixture::delay(const char* name) {
  auto* d = static_cast<DelayRep*>(design.createElement(TT_Delay, 0, 0, name));
  d->rate.period = 0;
  d->rate.cyclic = 1;
  d->rate.mode = 0;
  delays.push_back(row(d));
  return d;
}

ChoiceRep* LogicFixture::choice(const char* name) {
  auto* c = static_cast<ChoiceRep*>(design.createElement(TT_Choice, 0, 0, name));
  choices.push_back(row(c));
  return c;
}

SplitRep* LogicFixture::splitter(const char* name, int startDelay) {
  auto* s = static_cast<SplitRep*>(design.createElement(TT_Splitter, 0, 0, name));
  s->waitTime = startDelay;
  splitters.push_back(row(s));
  return s;
}

SyncRep* LogicFixture::synchro(const char* name, int fireDelay) {
  auto* s = static_cast<SyncRep*>(design.createElement(TT_Synchro, 0, 0, name));
  s->waitTime = fireDelay;
  synchros.push_back(row(s));
  return s;
}

// Uses the ids of both elements, so both must have been declared first. Inputs keep the order of
// these calls.
void LogicFixture::syncInput(SyncRep* synchro, BaseObj* input) {
  syncInputs[synchro->id].push_back(SyncIOTbl{0, input->type, input->id});
}

// The members are declared before the group, so their ids are lower: with members 5 and 6 just
// taken, the group gets 7.
GroupRep* LogicFixture::group(const char* name, int reentrant, std::vector<BaseObj*> members) {
  auto* g = static_cast<GroupRep*>(design.createElement(TT_Group, 0, 0, name));
  g->setReentrant(reentrant);
  for (BaseObj* m : members) g->addMember(m);
  groups.push_back(row(g));
  return g;
}

// Writes a row without touching the design or drawing an id, so it can name an element that does
// not exist. Note that kind here is the type of the element led to, whereas in point it is the
// type of the point.
void LogicFixture::badPointRow(int type, int id, const char* name, int kind, int elementId) {
  LogicPointRow r;
  std::memset(&r, 0, sizeof r);
  r.valid = 1;
  r.type = type;
  r.id = id;
  std::snprintf(r.name, sizeof r.name, "%s", name);
  r.leadsToType = kind;
  r.leadsToId = elementId;
  points.push_back(r);
}

// The two ends are joined in the design; the row holds only the link's id and name.
LinkRep* LogicFixture::link(const char* name, BaseObj* from, BaseObj* to) {
  LinkRep* l = design.addTransition(TT_Link, from, 0, to, 0, name);
  l->rate.period = 0;
  l->rate.mode = 0;
  links.push_back(row(l));
  return l;
}

// Closes every table with an empty row whose valid is 0, including unused ones, so each getter
// points at a readable row. Rows added after this call would lie behind the closing row, so this
// comes last. The logic returned has no design attached yet.
Cv_Logic* LogicFixture::makeUnbuilt(int id) {
  for (auto* v : {&tasks, &states, &links, &watchers, &actions, &delays, &choices, &splitters,
                  &synchros, &groups}) {
    v->push_back(LogicElementRow{});
  }
  points.push_back(LogicPointRow{});
  return new FixLogic(id, this);
}

// The design, entity and scenario are set before build, which needs them in place. A logic that
// fails to build is deleted here, so a null result leaves nothing to free.
Cv_Logic* LogicFixture::make(int id, Cv_Entity* entity) {
  Cv_Logic* lg = makeUnbuilt(id);
  lg->db = &design;
  if (entity) {
    lg->setEntity(entity);
    lg->setScenario(entity->scenario);
  }
  if (!lg->build()) {
    delete lg;
    return nullptr;
  }
  return lg;
}

void dispatchNamed(Cv_Logic* logic, const char* name) {
  Event* e = new Event(name, T_None, nullptr, nullptr);
  logic->dispatchEvent(e, 3, nullptr);
  // Gives up this function's hold on the event only after the dispatch, which uses it throughout.
  e->release();
}

// Sends the global log to a temporary file for the life of the object. Captures may nest, but must
// end in reverse order, since each puts back the file it found. If no temporary file can be
// opened, logFile is null meanwhile and text gives an empty string.
LogCapture::LogCapture() : file_(std::tmpfile()), saved_(logFile) { logFile = file_; }

LogCapture::~LogCapture() {
  // Restored before the close, so the global never points at a closed file.
  logFile = saved_;
  if (file_) std::fclose(file_);
}

std::string LogCapture::text() {
  if (!file_) return "";
  std::fflush(file_);
  // Reads from the start each time, so every call returns the whole log so far. Reading up to the
  // end leaves the position there, and later log lines are appended after it.
  std::rewind(file_);
  std::string s;
  // A line of more than 511 characters arrives in several pieces, which the loop joins again.
  char buf[512];
  while (std::fgets(buf, sizeof buf, file_)) s += buf;
  return s;
}

void setClock(double seconds, int cycle) {
  engineClock.currentTime = seconds;
  engineClock.cycle = cycle;
}

int stepAt(Cv_Logic* logic, double seconds) {
  engineClock.currentTime = seconds;
  // Each call counts as a new cycle even when the time is unchanged, so work done once per cycle
  // can run again.
  engineClock.cycle++;
  // The step receives whole seconds while the clock keeps the fraction: at 2.7 the logic is
  // stepped with 2 but reads 2.7 from the clock.
  return logic->step(static_cast<int>(seconds));
}
