// The entity's runtime side: binding its record to the shared entity pool, the work of each
// drawn frame, the history and future tracks, and the plan requests posted to the engine.
#include <cstring>

#include "database/database.h"
#include "database/entity.h"
#include "database/entity_track.h"
#include "database/plan_validation.h"
#include "database/scenario.h"
#include "database/validation_set.h"
#include "dbobj/plan_point.h"
#include "draw/opengl_lib.h"
#include "link/link_attach.h"
#include "link/link_state.h"

namespace {

// Plan points go to the validation table of their entity's database unless a caller installs
// another.
PlanValidation* g_validation = validationPlanSeam();

// "Runtime Entity Pool too small!" goes to the log once per process run.
bool g_poolWarned = false;

Database* databaseFor(const Base* object) {
  ScnRep* s = static_cast<ScnRep*>(object->scenario);
  return s && s->database ? s->database : databaseInUse();
}

void postPlanEvent(const char* eventName, const char* entityName, int32_t word) {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  std::memcpy(payload.raw, &word, sizeof word);
  guiEvents.push(eventName, entityName, &payload, 0, 0);
}

}  // namespace

PlanValidation* planValidation() { return g_validation; }
void setPlanValidation(PlanValidation* validation) {
  g_validation = validation ? validation : validationPlanSeam();
}

// --- pool binding ---------------------------------------------------------------------------

void EntRep::bindExport(int n) {
  if (upd_shm && upd_shm->pool_switch) {
    EntityExport* target = nullptr;
    if (n >= 0 && n < upd_shm->pool_size) target = entityPool.record(n);
    if (target) {
      if (ownsExport) {
        if (exportOrigin == 1) {
          std::memcpy(target, exportRec, sizeof *target);
          target->copied = 1;
        }
        delete exportRec;
        ownsExport = 0;
      }
      exportRec = target;
    } else if (!g_poolWarned) {
      g_poolWarned = true;
      linkLog("Runtime Entity Pool too small! (> %d)", n);
    }
  }
  if (id >= 0) exportRec->id = id;
  exportRec->slot = (int16_t)n;
  exportRec->free = 0;
}

// --- frames and tracks ----------------------------------------------------------------------

void EntBase::recordTrackPoint() {
  if (!linkRunIsLive() || !track || !track->active) return;
  const float now = rtc_shm ? rtc_shm->current_time : 0.0f;
  TrackPoint* point = track->addPoint((float)exportRec->x, (float)exportRec->y, exportRec->z, now);
  if (point && exportRec->has_velocity) {
    point->vx = exportRec->vx;
    point->vy = exportRec->vy;
    point->vz = exportRec->vz;
  }
  track->prune(now);
}

void EntBase::drawFrame(OpenGlLib* context) {
  int p[2] = {0, 0};
  getPos(0, p);
  recordTrackPoint();
  Database* db = databaseFor(this);
  if (db) {
    db->plugins.call(PLG_EntDraw, context, this, 0);
    if (plans && plans->points.nbElem() > 0) {
      db->plugins.call(PLG_PlanDraw, context, this, 0);
      plans->changes = 0;
    }
  }
  if (checkFails() && context) {
    TerrainRep* area = mapArea();
    MapAreaSeam* maps = mapAreaSeam();
    const float d = 8.0f * (maps && area ? maps->getScale(area) : 1.0f);
    context->setColor(1.0f, 0.0f, 0.0f);
    context->drawLine(p[0] - d, p[1] - d, p[0] + d, p[1] + d);
    context->drawLine(p[0] - d, p[1] + d, p[0] + d, p[1] - d);
  }
}

namespace {
bool g_reuseChecks = false;
}  // namespace

void EntBase::reuseChecks(bool on) { g_reuseChecks = on; }

bool EntBase::checkFails() {
  const int8_t live = linkRunIsLive() ? 1 : 0;
  const uint64_t revision = designRevision();
  if (g_reuseChecks && checkedRevision_ == revision && checkedLive_ == live) return checkFailed_;
  const bool failed = check() != nullptr;
  checkedRevision_ = revision;
  checkedLive_ = live;
  checkFailed_ = failed;
  return failed;
}

int EntBase::drawTrack(OpenGlLib* context) {
  if (!track) return 0;
  Database* db = databaseFor(this);
  return db ? db->plugins.call(PLG_EntDraw, context, this, 36) : 0;
}

int EntBase::syncPosition() {
  ScnRep* s = static_cast<ScnRep*>(scenario);
  return s ? s->syncEntityPosition(static_cast<EntRep*>(this)) : 0;
}

void EntBase::setHistoryTrack(int on, int duration, int third, int fourth) {
  if (on == 1) {
    if (!track) track = new EntTrack(static_cast<EntRep*>(this));
    track->active = 1;
    track->trackArg3 = (int16_t)third;
    track->trackArg4 = (int16_t)fourth;
    track->duration = (int16_t)duration;
    track->colour = exportRec->colour;
  } else if (track) {
    track->active = 0;
    track->clear();
  }
}

void EntBase::setFutureTrack(int on, int length, int setting, int colourFlag) {
  if (on == 1) {
    if (!ftrack) ftrack = new EntFTrack;
    ftrack->setting = (int16_t)setting;
    ftrack->length = (int16_t)length;
    if (colourFlag == -1) ftrack->colour = 4757472;
  } else {
    delete ftrack;
    ftrack = nullptr;
  }
}

void EntBase::initFutureTrack(int on) {
  if (on != 1) {
    delete ftrack;
    ftrack = nullptr;
  } else if (!ftrack) {
    ftrack = new EntFTrack;
    ftrack->setting = 0;
    ftrack->length = 60;
    ftrack->colour = 4757472;
  }
}

// --- plans ----------------------------------------------------------------------------------

PlanPoint* EntRep::insertPlan(PlanPoint* point) {
  if (!point || !point->routine) return nullptr;
  if (!plans) plans = new PlanList(this);
  // The point is this entity's from the start: its events name it, its ground is its map's.
  if (point->entity != this) point->setEntity(this);
  plans->insert(point);
  planValidation()->registerPlan(point, this);
  return point;
}

PlanPoint* EntRep::addPlan(PlanPoint* point) {
  if (!point) return nullptr;
  if (!plans) plans = new PlanList(this);
  if (point->entity != this) point->setEntity(this);
  plans->add(point);
  planValidation()->registerPlan(point, this);
  return point;
}

// In a live run only: the request posted, then the point's (or the whole plan's) flag.
void EntRep::freezePlan(PlanPoint* point) { setPlanFrozen(point, 1); }

void EntRep::releasePlan(PlanPoint* point) { setPlanFrozen(point, 0); }

void EntRep::setPlanFrozen(PlanPoint* point, int frozen) {
  if (!linkRunIsLive()) return;
  postPlanEvent(frozen ? "_FreezePlan" : "_ReleasePlan", name, point ? point->id : -1);
  if (point)
    point->frozen = frozen;
  else if (plans)
    plans->frozen = frozen;
}

void EntRep::removePlan(PlanPoint* point) {
  if (!point) return;
  if (linkRunIsLive()) postPlanEvent("_RemovePlan", name, point->id);
  if (plans && plans->hasPoint(point)) {
    planValidation()->unregisterPlan(point);
    plans->removeId(point->id);
  }
}

void EntRep::enablePlan() {
  if (!plans) return;
  plans->enabled = 1;
  if (linkRunIsLive()) postPlanEvent("_EnablePlan", name, 0);
}

void EntRep::removeAllPlans() {
  if (plans) {
    // Each point leaves the validation table before it is deleted, so that no queue of the
    // table keeps a point that is gone.
    for (int i = 0; i < plans->points.nbElem(); i++)
      if (plans->points.get(i)) planValidation()->unregisterPlan(plans->points.get(i));
    plans->clear();
  }
  if (linkRunIsLive()) postPlanEvent("_RemovePlan", name, -1);
}

void EntRep::unhookPlans(Feature* feature) {
  if (plans) plans->unhook(feature);
}

void EntRep::updatePlanHooks() {
  if (!plans) return;
  for (int i = 0; i < plans->points.nbElem(); i++)
    if (plans->points.get(i)) plans->points.get(i)->updateHook();
}

void EntRep::revalidate() {
  if (ValidationSet* v = validationSetFor(this))
    for (int i = 0; i < models.nbElem(); i++)
      if (models.get(i)) v->checkModel(134, models.get(i), 0, this);
  if (plans)
    for (int i = 0; i < plans->points.nbElem(); i++)
      if (plans->points.get(i)) planValidation()->checkPlan(plans->points.get(i), 134);
}

void EntRep::dropPlans() {
  if (!plans) return;
  for (int i = 0; i < plans->points.nbElem(); i++)
    if (plans->points.get(i)) planValidation()->unregisterPlan(plans->points.get(i));
  delete plans;
  plans = nullptr;
}
