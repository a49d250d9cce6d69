// The export component.
#include "engine/models/dyn_export.h"

#include <cstdio>
#include <cstdlib>

#include "core/strings.h"
#include "database/entity.h"
#include "database/entity_track.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_status.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "link/link_state.h"
#include "link/shared_word.h"

// Nothing is bound here, so record stays null, and tic answers QUIT, until init runs with INIT or
// RESET.
Export::Export(int componentId) : PlainMember(componentId) {}

Export::Export() : PlainMember(0), auto_del(1), del_after(10) { bind(); }

// Without an entity the record is cleared, which is what makes tic quit.
void Export::bind() {
  if (entity) {
    record = entity->getExport();
    status = entity->getStatus();
  } else {
    record = nullptr;
  }
  exportAccumulator = 0.0f;
}

int Export::init(int phase, MData*) {
  if (phase == INIT) {
    auto_del = 1;
    del_after = 10;
  }
  // RESET fetches the record and status again but keeps the configured auto-delete settings.
  if (phase == INIT || phase == RESET) bind();
  return 0;
}

void Export::setUserData(UsrInterface* u) {
  if (!u) return;
  CInterface* c = memberInterface(u, "Export");
  if (!c) return;
  const char* v = c->getValue("del_after");
  if (v && *v) del_after = std::atoi(v);
  v = c->getValue("is_ghost");
  if (v && *v) auto_del = strMeansTrue(v) ? 1 : 0;
  v = c->getValue("auto_del");
  // Read after is_ghost, so auto_del decides when both are given.
  if (v && *v) auto_del = strMeansTrue(v) ? 1 : 0;
}

void Export::update(const char* text) {
  if (text) push(83, text);
  startUpdate("Export");
  Cv_Component::update("del_after", trimInt(del_after));
  Cv_Component::update("auto_del", trimBool(auto_del));
  endUpdate();
}

// A negative delAfter keeps the present delay. Switching the flag on restarts the age, so the
// entity gets the full delay from now.
void Export::setAutoDelete(int flag, int delAfter) {
  auto_del = flag;
  if (delAfter >= 0) del_after = delAfter;
  if (flag && record) record->age = 0;
}

// The age counts tics, so it is multiplied by the time since the previous tic. At 0.5 s per tic,
// age 21 gives 10.5, cut to 10, which does not exceed a delay of 10; age 22 gives 11 and does.
int Export::getUpdateAge() {
  if (!record) return 0;
  return static_cast<int>((getCurrentTime() - timeBase) * record->age);
}

int Export::tic() {
  if (!record) return QUIT;
  // The entity's definition keeps its track when it has one switched on; points older than
  // the track's duration are dropped as they age.
  if (entity && entity->db && entity->db->track && entity->db->track->active) {
    EntTrack* track = entity->db->track;
    const float now = static_cast<float>(getCurrentTime());
    track->addPoint(static_cast<float>(entity->pos.x), static_cast<float>(entity->pos.y),
                    static_cast<float>(entity->pos.z), now);
    track->tick(now);
  }
  if (auto_del) {
    record->age = static_cast<uint16_t>(record->age + 1);
    // A negative del_after turns removal off even with auto_del set. After remove the tic returns
    // at once, so nothing more is written to the record.
    if (record->in_use && del_after >= 0 && getUpdateAge() > del_after && entity) {
      entity->remove();
      return AGAIN;
    }
  }
  // A nonzero max_speed skips the publishing below, while the track and auto-delete above still
  // run.
  if (rtc_shm && wordLoad(&rtc_shm->max_speed) != 0) return AGAIN;
  // Publishing is paced by the time scale: at 0.25 every fourth tic publishes, at 1 or more every
  // tic does. What exceeds 1 is dropped.
  exportAccumulator += static_cast<float>(engineClock.timeScale);
  if (exportAccumulator < 1.0f) return AGAIN;
  exportAccumulator = 0.0f;
  if (entity) {
    entity->updateExport(false);
    record->enabled = entity->disabled ? 0 : 1;
    // Fetched at each publish, so a replaced dynamics is picked up.
    dyn = entity->getDyn();
  }
  if (dyn) {
    record->heading = static_cast<float>(dyn->getAzim());
    record->pitch = static_cast<float>(dyn->getElev());
    record->roll = static_cast<float>(dyn->getRoll());
    record->speed = static_cast<float>(dyn->getSpeed());
    record->vspeed = static_cast<float>(dyn->getVerticalSpeed());
    // Commanded values are stored as whole tenths, with the rest cut off. The commanded heading is
    // also turned into degrees, so 1 radian becomes 572, while the actual heading above stays in
    // radians.
    record->cmd_speed = static_cast<int16_t>(dyn->getTargetSpeed() * 10);
    record->cmd_heading = static_cast<int16_t>(dyn->getTargetAzim() * 57.29577951308232 * 10);
    // Altitude needs the wider type: 15000 m is 150000 tenths, beyond 16 bits.
    record->cmd_alt = static_cast<int32_t>(dyn->getTargetAltitude() * 10);
  }
  if (status) {
    record->type_code = static_cast<uint8_t>(status->type);
    record->category = static_cast<uint8_t>(status->categ);
    record->damage = static_cast<uint8_t>(status->getDamage());
    record->health = static_cast<uint8_t>(status->getHealth());
    record->force = static_cast<uint8_t>(status->force);
  }
  return AGAIN;
}
