// Parameter sets the GUI sends for a running object ("_UsrUpdate"): the interface message is
// handed from the controller to the current scenario, which finds the entity it names; the
// entity reads the record that names the object and lets that object read the set.
#include <cstdlib>
#include <cstring>

#include "core/type_codes.h"
#include "database/entity.h"
#include "engine/models/behavior.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/control/database_world.h"
#include "engine/entity/entity_hooks.h"
#include "engine/entity/entity_plan.h"
#include "engine/behaviour/knowledge.h"
#include "engine/behaviour/logic.h"
#include "engine/models/model_member.h"
#include "dbobj/plan_point.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"

namespace {

// The name text of a record (byte 164), terminated within its field.
void nameOf(const IfcMessage* m, char (&out)[81]) { copyFieldText(out, sizeof out, m->name, 80); }

// A plan point id: decimal digits only (an optional minus sign); false otherwise.
bool pointIdOf(const char* text, int* id) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end || v < -1 || v > 1000000) return false;
  *id = static_cast<int>(v);
  return true;
}

}  // namespace

int DatabaseWorld::interfaceMessage(const IfcMessage* first, RtInterface* ring) {
  (void)ring;
  return cvCurrentScenario && first ? cvCurrentScenario->userUpdate(first) : 0;
}

int Cv_Scenario::userUpdate(const IfcMessage* record) {
  if (!record || record->code != TT_Entity) return 0;
  char name[81];
  nameOf(record, name);
  if (player && player->db && player->db->name && std::strcmp(player->db->name, name) == 0) {
    return player->userUpdate();
  }
  return entities.userUpdate(name);
}

int Cv_Entity::userUpdate() {
  const IfcMessage* m = guiInterface.pop();
  if (!m) return 0;
  const int kind = m->code;
  char name[81];
  nameOf(m, name);
  if (kind == TT_PlanPoint) {
    int pointId = 0;
    if (!plan || !pointIdOf(name, &pointId)) return 0;
    if (plan->routine && plan->current && plan->current->id == pointId) {
      plan->routine->readUserData();
      raiseEvent("_UsrUpdate", TT_PlanPoint, plan->routine, TK_Entity);
      return 1;
    }
    PlanPoint* p = plan->findPoint(pointId);
    return p ? plan->readPointUserData(p) : 0;
  }
  if (kind == TT_EntModl) {
    Cv_Base* link = find(TT_EntModl, name);
    Cv_Base* member = link && behaviourHooks.attached ? behaviourHooks.attached(link) : nullptr;
    if (!member) return 0;
    if (member->type == TT_DataModel) {
      static_cast<Cv_DataModel*>(member)->readUserData();
    } else if (member->type == TT_Component || member->type == TT_Simulink ||
               member->type == TT_GlStudio) {
      static_cast<Cv_Component*>(member)->readUserData();
    } else {
      return 0;
    }
    raiseEvent("_UsrUpdate", member->type, member, TK_Entity);
    return 1;
  }
  if (kind == TT_EntLogk || kind == TT_EntKnow) {
    // The logic or the knowledge of the attachment of that name reads its set.
    auto* b = dynamic_cast<Cv_Behavior*>(find(kind, name));
    Cv_Base* target = b ? b->target : nullptr;
    int read = 0;
    if (kind == TT_EntLogk) {
      if (auto* logic = dynamic_cast<Cv_Logic*>(target)) read = logic->readInterface();
    } else if (auto* knowledge = dynamic_cast<Cv_Knowledge*>(target)) {
      read = knowledge->readInterface();
    }
    if (!read) return 0;
    raiseEvent("_UsrUpdate", kind == TT_EntLogk ? TT_Logic : TT_Knowledge, target, TK_Entity);
    return 1;
  }
  return 0;
}
