// Runtime models and the model manager of an entity.
#include "engine/models/model_runtime.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "dbobj/interface_set.h"
#include "engine/models/behavior.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"

namespace {

bool isComponentKind(int kind) {
  return kind == TT_Component || kind == TT_Simulink || kind == TT_GlStudio;
}

const char* nameOf(BaseItem* item) { return item && item->name ? item->name : ""; }

template <class T> T* findIn(Array<T>& list, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < list.nbElem(); i++)
    if (std::strcmp(nameOf(list.get(i)->db), name) == 0) return list.get(i);
  for (int i = 0; i < list.nbElem(); i++)
    if (!list.get(i)->disabled && list.get(i)->inheritsFrom(name)) return list.get(i);
  for (int i = 0; i < list.nbElem(); i++)
    if (list.get(i)->inheritsFrom(name)) return list.get(i);
  return nullptr;
}

template <class T> void collect(Array<T>& from, Array<T>* into, const char* name) {
  for (int i = 0; i < from.nbElem(); i++)
    if (std::strcmp(nameOf(from.get(i)->db), name) == 0) into->addElem(from.get(i), UNIQ);
  for (int i = 0; i < from.nbElem(); i++)
    if (!from.get(i)->disabled && from.get(i)->inheritsFrom(name)) into->addElem(from.get(i), UNIQ);
  for (int i = 0; i < from.nbElem(); i++)
    if (from.get(i)->inheritsFrom(name)) into->addElem(from.get(i), UNIQ);
}

// The bytes the model's writeState writes, through a scratch file.
bool recordedState(Cv_Model* m, std::string* out) {
  FILE* f = std::tmpfile();
  if (!f) return false;
  m->writeState(f);
  const long size = std::ftell(f);
  bool ok = size >= 0 && !std::ferror(f);
  if (ok) {
    out->assign(static_cast<size_t>(size), '\0');
    std::rewind(f);
    ok = size == 0 || std::fread(&(*out)[0], 1, out->size(), f) == out->size();
  }
  std::fclose(f);
  return ok;
}

// The model's readState over bytes; true when its members read exactly them (none left
// over, none missing).
bool replayState(Cv_Model* m, const std::string& bytes) {
  FILE* f = std::tmpfile();
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (ok) {
    std::rewind(f);
    m->readState(f);
    ok = !std::ferror(f) && !std::feof(f) && std::ftell(f) == static_cast<long>(bytes.size());
  }
  std::fclose(f);
  return ok;
}

}  // namespace

Cv_Component* findComponentIn(Array<Cv_Component>& list, const char* name) { return findIn(list, name); }
Cv_DataModel* findDataModelIn(Array<Cv_DataModel>& list, const char* name) { return findIn(list, name); }

// ---- Cv_Model ------------------------------------------------------------------------------------

Cv_Model::Cv_Model(int id) : Cv_Base(id, TT_Model) {
  model = this;
  components.mode = MDELETE;
  dataModels.mode = MDELETE;
}

Cv_Model::~Cv_Model() {
  const bool keep = cv_rtc && cv_rtc->keepMembers;
  for (int i = 0; i < components.nbElem(); i++) components.get(i)->clearEvent();
  components.clean(keep ? MKEEP : MDELETE);
  dataModels.clean(MDELETE);
  componentReact.clear();
  dataModelReact.clear();
  cycleWait.clear();
}

BaseItem* Cv_Model::getDb() { return db; }
const char* Cv_Model::designName() { return nameOf(db); }

int Cv_Model::init(int phase, MData* data) {
  for (int i = 0; i < components.nbElem(); i++)
    if (!components.get(i)->disabled) components.get(i)->init(phase, data);
  return 0;
}

Cv_Component* Cv_Model::createMember(const char* name, int kind) {
  const ModelTableRow* table = kind == TT_Component  ? getComponentTbl()
                               : kind == TT_Simulink ? getSimulinkTbl()
                               : kind == TT_GlStudio ? getGlStudioTbl()
                                                     : nullptr;
  if (!table || !name) return nullptr;
  const ModelTableRow* row = table;
  while (row->valid && std::strncmp(row->name, name, sizeof row->name) != 0) row++;
  if (!row->valid) return nullptr;
  Cv_Component* member = kind == TT_Component  ? createComponent(row->id)
                         : kind == TT_Simulink ? createSimulink(row->id)
                                               : createGlStudio(row->id);
  if (!member) return nullptr;
  Base* design = db ? db->findByTypeName(kind, name) : nullptr;
  if (design) {
    member->db = dynamic_cast<DModRep*>(design);
    member->model = this;
    member->entity = entity;
    member->scenario = entity ? entity->scenario : scenario;
  } else {
    member->model = this;
  }
  components.addElem(member, UNIQ);
  if (member->react(0, nullptr)) componentReact.addElem(member, UNIQ);
  return member;
}

Cv_DataModel* Cv_Model::createDataModelNamed(const char* name) {
  const ModelTableRow* row = getDataModelTbl();
  if (!row || !name) return nullptr;
  while (row->valid && std::strncmp(row->name, name, sizeof row->name) != 0) row++;
  if (!row->valid) return nullptr;
  Cv_DataModel* member = createDataModel(row->id);
  if (!member) return nullptr;
  member->id = row->id;
  Base* design = db ? db->findByTypeName(TT_DataModel, name) : nullptr;
  member->model = this;
  if (design) {
    member->db = dynamic_cast<DModRep*>(design);
    member->entity = entity;
    member->scenario = entity ? entity->scenario : scenario;
  }
  dataModels.addElem(member, UNIQ);
  if (member->react(0, nullptr)) dataModelReact.addElem(member, UNIQ);
  return member;
}

int Cv_Model::activate(Event* newEvent, Cv_Base* from) {
  if (db && db->isOff()) return 0;
  disabled = 0;
  endFlag = 0;
  setEvent(newEvent);
  restartDataModels();
  for (int i = 0; i < components.nbElem(); i++) components.get(i)->activate(newEvent, from);
  lastCycle = 0;
  chrono.clean();
  chrono.mark(ChronoMarks::kReset);
  init(RESET, event);
  first = 0;
  chrono.mark(ChronoMarks::kActivate);
  fourth = 0;
  return 1;
}

int Cv_Model::deactivate(int reason) {
  if (disabled) return reason;
  cycleWait.clear();
  disabled = 1;
  chrono.mark(ChronoMarks::kDeactivate);
  clearEvent();
  return reason;
}

void Cv_Model::restart() {
  lastCycle = 0;
  chrono.clean();
  chrono.mark(ChronoMarks::kReset);
  init(RESET, event);
  first = 0;
}

void Cv_Model::restartDataModels() {
  for (int i = 0; i < dataModels.nbElem(); i++) dataModels.get(i)->restart();
}

void Cv_Model::addToCycle(Cv_Component* member) {
  if (member) cycleWait.addElem(member, UNIQ);
}

void Cv_Model::removeFromCycle(Cv_Component* member) {
  if (member) cycleWait.delItem(member, MKEEP);
}

int Cv_Model::activateMember(BaseItem* design, Event* newEvent, Cv_Base* from) {
  if (disabled || !design || !isComponentKind(design->type)) return 0;
  for (int i = 0; i < components.nbElem(); i++) {
    Cv_Component* c = components.get(i);
    if (c->id == design->id) return c->activate(newEvent, from);
  }
  return 0;
}

void Cv_Model::writeState(FILE* file) {
  if (!file) return;
  MData data(T_File, file);
  for (int i = 0; i < components.nbElem(); i++) components.get(i)->init(RECORD, &data);
  for (int i = 0; i < dataModels.nbElem(); i++) dataModels.get(i)->init(RECORD, &data);
  init(RECORD, &data);
  data.data = nullptr;
}

void Cv_Model::readState(FILE* file) {
  if (!file) return;
  MData data(T_File, file);
  for (int i = 0; i < components.nbElem(); i++) components.get(i)->init(REPLAY, &data);
  for (int i = 0; i < dataModels.nbElem(); i++) dataModels.get(i)->init(REPLAY, &data);
  init(REPLAY, &data);
  data.data = nullptr;
}

int Cv_Model::cycle(int cycleNumber) {
  if (cycleNumber != lastCycle) {
    lastCycle = cycleNumber;
    if (entity && cv_rtc && cv_rtc->canMonitor() && cv_rtc->focusEntity == entity) traceCountdown = 3;
    if (firstCycle && entity && entity->db && entity->db->exportRec && entity->db->exportRec->rt_clone) {
      for (int i = 0; i < dataModels.nbElem(); i++) dataModels.get(i)->init(112, nullptr);
      firstCycle = 0;
    }
  }
  if (cycleWait.nbElem() > 0) {
    runCycleList();
    if (traceCountdown > 0) traceCountdown--;
  }
  const int r = tic();
  return endFlag ? QUIT : r;
}

void Cv_Model::runCycleList() {
  for (int i = 0; i < cycleWait.nbElem();) {
    Cv_Component* m = cycleWait.get(i);
    if (!m->cyclic) {
      i++;
      continue;
    }
    if (m->mode == 0) {
      m->counter++;
      if (m->counter < m->rate) {
        i++;
        continue;
      }
      m->counter = 0;
    } else if (!m->canCycle()) {
      i++;
      continue;
    }
    int r;
    bool removed = false;
    if (m->hold > 0) {  // -1: never activated, not held
      r = 7;
    } else if (m->disabled) {
      r = 1;
    } else {
      r = m->tic();
      if (r != AGAIN && r != 7) {
        m->deactivate(r);
        if (r == QUIT) endFlag = 1;
        removeFromCycle(m);
        removed = true;
      }
    }
    m->runs++;
    m->timeBase = getCurrentTime();
    if (traceCountdown > 0) m->traceIt(r);
    if (m->link) m->link->traceLevel = r;
    if (!removed) i++;
  }
}

void Cv_Model::start() {
  for (int i = 0; i < components.nbElem(); i++) {
    Cv_Component* c = components.get(i);
    if (c->disabled) continue;
    if (c->hold) c->hold = 0;
    c->init(START, c->event);
    c->chrono.mark(ChronoMarks::kStart);
  }
  for (int i = 0; i < dataModels.nbElem(); i++)
    if (!dataModels.get(i)->disabled) dataModels.get(i)->init(START, dataModels.get(i)->event);
  chrono.mark(ChronoMarks::kStart);
}

void Cv_Model::pause() {
  for (int i = 0; i < components.nbElem(); i++) {
    Cv_Component* c = components.get(i);
    if (c->disabled) continue;
    c->init(PAUSE, c->event);
    c->chrono.mark("pause");
  }
  for (int i = 0; i < dataModels.nbElem(); i++)
    if (!dataModels.get(i)->disabled) dataModels.get(i)->init(PAUSE, dataModels.get(i)->event);
}

void Cv_Model::resume() {
  for (int i = 0; i < components.nbElem(); i++)
    if (!components.get(i)->disabled) components.get(i)->init(RESUME, components.get(i)->event);
  for (int i = 0; i < dataModels.nbElem(); i++)
    if (!dataModels.get(i)->disabled) dataModels.get(i)->init(RESUME, dataModels.get(i)->event);
}

void Cv_Model::stop() {
  for (int i = 0; i < components.nbElem(); i++) {
    Cv_Component* c = components.get(i);
    if (c->disabled) continue;
    c->init(STOP, c->event);
    c->disabled = 1;
    c->chrono.remove(ChronoMarks::kStart);
    c->chrono.remove("pause");
  }
  for (int i = 0; i < dataModels.nbElem(); i++)
    if (!dataModels.get(i)->disabled) dataModels.get(i)->init(STOP, dataModels.get(i)->event);
  chrono.remove(ChronoMarks::kStart);
}

void Cv_Model::dispatchEvent(Event* e) {
  if (!e || !e->name[0]) return;
  for (int i = 0; i < componentReact.nbElem(); i++)
    if (!componentReact.get(i)->disabled) componentReact.get(i)->react(EVENT, e);
  for (int i = 0; i < dataModelReact.nbElem(); i++)
    if (!dataModelReact.get(i)->disabled) dataModelReact.get(i)->react(EVENT, e);
}

Cv_Component* Cv_Model::findComponent(const char* name) { return findIn(components, name); }
Cv_DataModel* Cv_Model::findDataModel(const char* name) { return findIn(dataModels, name); }

Cv_Base* Cv_Model::findMember(int kind, const char* name) {
  if (isComponentKind(kind)) return findComponent(name);
  if (kind == TT_DataModel) return findDataModel(name);
  return nullptr;
}

Cv_Base* Cv_Model::find(const char* name) {
  if (Cv_Base* c = findComponent(name)) return c;
  return findDataModel(name);
}

Cv_Base* Cv_Model::findMemberById(int memberId) {
  for (int i = 0; i < components.nbElem(); i++)
    if (components.get(i)->id == memberId) return components.get(i);
  for (int i = 0; i < dataModels.nbElem(); i++)
    if (dataModels.get(i)->id == memberId) return dataModels.get(i);
  return nullptr;
}

void Cv_Model::setMemberData(int kind, UsrInterface* u) {
  if (!u) return;
  const char* module = u->name;
  if (isComponentKind(kind)) {
    for (int i = 0; i < components.nbElem(); i++)
      if (std::strcmp(nameOf(components.get(i)->db), module) == 0) {
        components.get(i)->setUserData(u);
        return;
      }
  } else if (kind == TT_DataModel) {
    for (int i = 0; i < dataModels.nbElem(); i++)
      if (std::strcmp(nameOf(dataModels.get(i)->db), module) == 0) {
        dataModels.get(i)->setUserData(u);
        return;
      }
  }
}

int Cv_Model::holdMember(int kind, const char* name) {
  Cv_Component* c = isComponentKind(kind) ? findComponent(name) : nullptr;
  if (!c) return 0;
  c->hold = 1;
  return 1;
}

int Cv_Model::releaseMember(int kind, const char* name) {
  Cv_Component* c = isComponentKind(kind) ? findComponent(name) : nullptr;
  if (!c) return 0;
  c->hold = 0;
  return 1;
}

int Cv_Model::stopMember(int kind, const char* name) {
  Cv_Component* c = isComponentKind(kind) ? findComponent(name) : nullptr;
  if (!c) return 0;
  c->deactivate(DONE);
  return 1;
}

void Cv_Model::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "    +++ Model %s:\n", designName());
  if (cycleWait.nbElem() > 0) {
    std::fprintf(out, "Cycle Wait List (%d)\n", cycleWait.nbElem());
    for (int i = 0; i < cycleWait.nbElem(); i++) cycleWait.get(i)->dump(out);
  } else {
    std::fprintf(out, "No Cycle List\n");
  }
}

int Cv_Model::snapshot(SnapshotStream* stream) {
  int ok = chrono.snapshot(stream);
  for (int i = 0; i < components.nbElem(); i++) ok = components.get(i)->snapshot(stream) && ok;
  for (int i = 0; i < dataModels.nbElem(); i++) ok = dataModels.get(i)->snapshot(stream) && ok;
  ok = ok && stream->putInt32(lastCycle) && stream->putInt32(endFlag) &&
       stream->putInt32(traceCountdown) && stream->putInt32(fourth);
  // The members' own values, as they record them.
  std::string state;
  ok = ok && recordedState(this, &state) && stream->putBlock(state);
  init(SNAPSHOT, nullptr);
  return ok ? 1 : 0;
}

int Cv_Model::restore(SnapshotStream* stream) {
  int ok = chrono.restore(stream);
  for (int i = 0; i < components.nbElem(); i++) ok = components.get(i)->restore(stream) && ok;
  for (int i = 0; i < dataModels.nbElem(); i++) ok = dataModels.get(i)->restore(stream) && ok;
  ok = ok && stream->getInt32(&lastCycle) && stream->getInt32(&endFlag) &&
       stream->getInt32(&traceCountdown) && stream->getInt32(&fourth);
  std::string state;
  ok = ok && stream->getBlock(&state);
  if (ok && !replayState(this, state)) {
    if (logFile) {
      std::fprintf(logFile, "Model %s: the members' values of the snapshot do not fit them\n",
                   designName());
      std::fflush(logFile);
    }
    ok = 0;
  }
  init(RESTORE, nullptr);
  return ok ? 1 : 0;
}

int Cv_Model::rebuild() {
  for (int i = 0; i < components.nbElem(); i++) components.get(i)->rebuild();
  for (int i = 0; i < dataModels.nbElem(); i++) dataModels.get(i)->rebuild();
  init(REBUILD, nullptr);
  return 1;
}

// ---- Cv_ModelMgr -----------------------------------------------------------------------------------

namespace {
const ModelTableRow* modelTable = nullptr;
Cv_Model* (*modelFactory)(int) = nullptr;
}  // namespace

void setModelFactory(const ModelTableRow* table, Cv_Model* (*create)(int id)) {
  modelTable = table;
  modelFactory = create;
}

Cv_Base* Cv_ModelMgr::addMember(const char* modelName, const char* memberName, int kind,
                                Database* db, Cv_Scenario* scen, Cv_Entity* ent) {
  if (!modelName || !modelTable || !modelFactory) return nullptr;
  int modelId = -1;
  for (const ModelTableRow* row = modelTable; row->valid; row++)
    if (std::strncmp(row->name, modelName, sizeof row->name) == 0) modelId = row->id;
  Cv_Model* m = modelFactory(modelId);
  if (!m) return nullptr;
  ModelList* list = db ? dynamic_cast<ModelList*>(db->models) : nullptr;
  ModelRep* design = list ? dynamic_cast<ModelRep*>(list->find(modelName, nullptr)) : nullptr;
  if (design) {
    m->db = design;
    m->model = m;
    m->entity = ent;
    m->scenario = scen;
    m->setScenario(scen);
    m->setEntity(ent);
    m->disabled = 1;
  }
  models.addElem(m);
  if (isComponentKind(kind)) return m->createMember(memberName, kind);
  if (kind == TT_DataModel) return m->createDataModelNamed(memberName);
  return nullptr;
}

int Cv_ModelMgr::run(int cycleNumber) {
  const int n = count();
  for (int i = 0; i < n && i < count(); i++) {
    Cv_Model* m = model(i);
    const int r = m->cycle(cycleNumber);
    if (m->endFlag || r == QUIT) m->deactivate(QUIT);
  }
  return 0;
}

void Cv_ModelMgr::activateAll(Event* e, Cv_Base* from) {
  for (int i = 0; i < count(); i++) model(i)->activate(e, from);
}

int Cv_ModelMgr::deactivateAll(int reason) {
  for (int i = 0; i < count(); i++) model(i)->deactivate(reason);
  return reason;
}

void Cv_ModelMgr::finishAll() { deactivateAll(DONE); }

void Cv_ModelMgr::initAll(int phase, MData* data) {
  for (int i = 0; i < count(); i++) model(i)->init(phase, data);
}

void Cv_ModelMgr::restartAll() {
  for (int i = 0; i < count(); i++) model(i)->restart();
}
void Cv_ModelMgr::startAll() {
  for (int i = 0; i < count(); i++)
    if (!model(i)->disabled) model(i)->start();
}
void Cv_ModelMgr::pauseAll() {
  for (int i = 0; i < count(); i++)
    if (!model(i)->disabled) model(i)->pause();
}
void Cv_ModelMgr::resumeAll() {
  for (int i = 0; i < count(); i++)
    if (!model(i)->disabled) model(i)->resume();
}
void Cv_ModelMgr::stopAll() {
  for (int i = 0; i < count(); i++)
    if (!model(i)->disabled) model(i)->stop();
}

void Cv_ModelMgr::dispatchEvent(Event* e) {
  for (int i = 0; i < count(); i++) model(i)->dispatchEvent(e);
}

void Cv_ModelMgr::resizeAll() {
  for (int i = 0; i < count(); i++)
    for (int k = 0; k < model(i)->components.nbElem(); k++) model(i)->components.get(k)->resize();
}

void Cv_ModelMgr::dumpAll(FILE* stream) {
  for (int i = 0; i < count(); i++) model(i)->dump(stream);
}

void Cv_ModelMgr::relinkAll() {
  for (int i = 0; i < count(); i++) model(i)->relink();
}

int Cv_ModelMgr::snapshot(SnapshotStream* stream) {
  if (!stream || !stream->putInt32(count())) return 0;
  for (int i = 0; i < count(); i++)
    if (!model(i)->snapshot(stream)) return 0;
  return 1;
}

int Cv_ModelMgr::restore(SnapshotStream* stream) {
  int32_t stored = 0;
  if (!stream || !stream->getInt32(&stored) || stored != count()) return 0;
  for (int i = 0; i < count(); i++)
    if (!model(i)->restore(stream)) return 0;
  return 1;
}

void Cv_ModelMgr::writeState(FILE* file) {
  for (int i = 0; i < count(); i++) model(i)->writeState(file);
}

void Cv_ModelMgr::readState(FILE* file) {
  for (int i = 0; i < count(); i++) model(i)->readState(file);
}

void Cv_ModelMgr::rebuildAll() {
  for (int i = 0; i < count(); i++) model(i)->rebuild();
}

void Cv_ModelMgr::setMemberData(int kind, UsrInterface* u) {
  for (int i = 0; i < count(); i++) model(i)->setMemberData(kind, u);
}

Cv_Model* Cv_ModelMgr::find(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < count(); i++)
    if (std::strcmp(model(i)->designName(), name) == 0) return model(i);
  return nullptr;
}

Cv_Base* Cv_ModelMgr::findMember(int kind, const char* name) {
  if (kind == TT_Model) return find(name);
  if (!isComponentKind(kind) && kind != TT_DataModel && kind != ALL) return nullptr;
  for (int i = 0; i < count(); i++)
    if (Cv_Base* m = model(i)->find(name)) return m;
  return nullptr;
}

Cv_Base* Cv_ModelMgr::findById(int wanted) {
  for (int i = 0; i < count(); i++) {
    if (model(i)->id == wanted) return model(i);
    if (Cv_Base* m = model(i)->findMemberById(wanted)) return m;
  }
  return nullptr;
}

Array<Cv_Component>* Cv_ModelMgr::getAllComponents(const char* className) {
  Array<Cv_Component>* all = new Array<Cv_Component>();
  if (className)
    for (int i = 0; i < count(); i++) collect(model(i)->components, all, className);
  return all;
}

Array<Cv_DataModel>* Cv_ModelMgr::getAllDataModels(const char* className) {
  Array<Cv_DataModel>* all = new Array<Cv_DataModel>();
  if (className)
    for (int i = 0; i < count(); i++) collect(model(i)->dataModels, all, className);
  return all;
}

void Cv_ModelMgr::clear() { models.clean(MDELETE); }

