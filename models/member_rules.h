// How the models and their members (data models, components, MATLAB functions, Simulink and GL
// Studio components) are set up, read, linked and edited. These are the design side's rules;
// an engine installs its own (engine/models/engine_member_rules.h), which build the members
// from their records alone: no default boxes, no header files or repository types, no
// upgrades of old records, no edits.
#pragma once

class DModRep;

class MemberRules {
 public:
  virtual ~MemberRules() = default;
  // A new member gets its kind's default box on the screen, and a read one its screen box
  // (and an old one the default size).
  virtual bool keepsBoxes() const { return true; }
  // Header files and the model repository are read: old records' header folders, the keys of
  // a bound header, a missing header, the repository's types, the object-model link and a
  // Simulink model's sources.
  virtual bool consultsHeaders() const { return true; }
  // Old records are brought up to date as they are read (renamed code cases and headers).
  virtual bool upgradesRecords() const { return true; }
  // Members are edited: a rename is refused when another member holds the name and is carried
  // into the code parts, members are picked on the screen, and a model or member added without
  // a name or with one held by another gets a free one.
  virtual bool edits() const { return true; }
  // The parent class named n of m: looked for in m's model, then in the model list; found
  // nowhere, m has none.
  virtual void linkParent(DModRep* m, const char* n);
};

// The rules in force (the design side's until an engine installs its own).
MemberRules* memberRules();
// r stays owned by the caller; null goes back to the design side's rules.
void setMemberRules(MemberRules* r);
