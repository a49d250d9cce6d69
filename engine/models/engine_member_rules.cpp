/*
 * Resolves a member's parent by name, clearing the link when the search yields nothing or the
 * member itself, and installs one shared rules object.
 */
#include "engine/models/engine_member_rules.h"

#include "core/type_codes.h"
#include "models/data_model.h"

void EngineMemberRules::linkParent(DModRep* m, const char* n) {
  if (m->model == nullptr) return;
  Base* found = m->model->findByTypeName(ALL, n);
  m->parent = found != m ? dynamic_cast<BaseObj*>(found) : nullptr;
}

void installEngineMemberRules() {
  static EngineMemberRules rules;
  setMemberRules(&rules);
}
