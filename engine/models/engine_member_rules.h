// The engine's rules for the members of the models: an engine builds each member from its
// record alone. A new member has no default box, no header file or repository type is read,
// old records are taken as they are, nothing is edited (renames are neither refused nor
// carried into the code) and a parent class is looked for in the member's own model only
// (without one the link stays as it is). installEngineMemberRules, from installEngine().
#pragma once

#include "models/member_rules.h"

class EngineMemberRules : public MemberRules {
 public:
  bool keepsBoxes() const override { return false; }
  bool consultsHeaders() const override { return false; }
  bool upgradesRecords() const override { return false; }
  bool edits() const override { return false; }
  void linkParent(DModRep* m, const char* n) override;
};

void installEngineMemberRules();
