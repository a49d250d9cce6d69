// The controller's questions on the viewers of its database (the runtime export's list).
#include "dbobj/viewer_list.h"
#include "engine/control/database_world.h"
#include "engine/kernel/rtc.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"

namespace {

// Answers questions on the viewers of the database behind the world: both methods share one
// lookup, which gives null when there is no world or it is not a DatabaseWorld, and their answer
// is then null or 0.
ViewerList* engineViewers(RuntimeWorld* world) {
  auto* databaseWorld = dynamic_cast<DatabaseWorld*>(world);
  return databaseWorld != nullptr ? viewerListOf(databaseWorld->database()) : nullptr;
}

}  // namespace

Viewer* Cv_RTC::currentViewer() {
  ViewerList* list = engineViewers(world);
  return list != nullptr ? list->getCurrent() : nullptr;
}

int Cv_RTC::viewerSetting(int kind) {
  ViewerList* list = engineViewers(world);
  ViewerDef* def = list != nullptr ? list->findDef(kind) : nullptr;
  return def != nullptr ? def->isOwnerEnabled() : 0;
}
