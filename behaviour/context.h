// CntxtRep: one context of a knowledge diagram (type code 29, tag "Ctx"): a box (x its
// horizontal centre, y its top, 60 x 80 when made, diagram pixels) holding an ordered set of
// rules evaluated together at the context's cycle rate (15 base ticks when made). It has entry
// and exit points but no exit arrow. Opened in the diagram it shows its rules, and picking and
// moving act on them. The context owns its rules (Rule, rule.h) and names and places them by
// their order. CntxtList is the knowledge's list of its contexts (owned).
#pragma once

#include <cstdint>
#include <cstdio>

#include "behaviour/rule.h"
#include "core/array.h"
#include "core/rates.h"
#include "dbobj/arrow_node.h"
#include "dbobj/obj_list.h"
#include "dbobj/placed_object.h"

class CntxtRep : public ArrowNodeObj {
 public:
  static constexpr int kRuleLeft = 50, kRuleTop = 80, kRuleWidth = 200;
  static constexpr int kMaxRules = 1000000;

  CntxtRep(int x, int y, const char* name);
  explicit CntxtRep(CntxtRep* source);   // a copy with copies of the rules; id -1
  ~CntxtRep() override;

  // --- Base / BaseObj / node slots -----------------------------------------------------------
  int newId() override;
  void clear() override;
  // Rate line, the node record (arrow part "NULL"), the scope label, "%d\n" rule count and
  // every rule.
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short (the context then holds no rules).
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override { return new CntxtRep(this); }
  void getPos(int spot, int out[2]) override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override;
  int select(int n) override;
  int relink() override;
  void resetOwners() override;
  int update() override;
  void afterLoad() override {}
  const char* check() override;
  const char* checkData() override { return nullptr; }
  void describe(std::ostream& report) override;
  int hitSide(int x, int y) override;
  void runtimeRefresh(int a, float b) override {
    (void)a;
    (void)b;
  }
  void generate(FILE* f, int section) override;
  UsrInterface* getInterface() override { return nullptr; }
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int acceptsSpot(int spot) override { return isLinkSpot(spot); }
  const char* defaultInclude() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  // --- rules ---------------------------------------------------------------------------------
  Rule* rule(int i) { return rules.get(i); }
  int ruleCount() const { return rules.count(); }
  void addRule(Rule* rule);
  Rule* newRule(int type, const char* name);
  // Mode: 1 (or -1) deletes, 2 frees, 0 keeps.
  void removeRuleAt(int index, int mode);
  void removeRule(Rule* rule, int mode);
  void moveRuleUp(Rule* rule);
  void moveRuleDown(Rule* rule);
  // Names the rules "1", "2" ... and places them one below the other.
  void arrangeRules();
  void fixRuleBoxes();
  void selectRules(int n);
  void layoutHandles(float scale);
  int hasKnowledge() { return knowledge != nullptr ? 1 : 0; }
  int isLinkSpot(int spot) { return spot == 2 || spot == 3 || spot == 5 || spot == 6; }
  int pointPort(int kind) { return kind == 2 ? 1 : kind == 3 ? 4 : -1; }

  // Fields, in order.
  RateDef rate;
  DArray<Rule> rules;      // owned, in evaluation order
  PlacedObject scope;      // scope label; holder is the context
  int32_t open = 0;        // opened in the diagram (view state, not written)
  int32_t handles[16] = {};

 private:
  int indexOf(Rule* rule);
  void swapRules(int a, int b);
};

class CntxtList : public BaseList {
 public:
  CntxtList() : contexts("contexts", 20, 100) {}
  ~CntxtList() { deleteAll(); }

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &contexts; }

  CntxtRep* at(int i) { return static_cast<CntxtRep*>(contexts.get(i)); }
  int count() const { return contexts.count(); }
  CntxtRep* find(const char* name);
  CntxtRep* create(BaseObj* knowledge, int x, int y, const char* name);
  // Unique name in the list (name, next numbered name, "Ctx_<id>", "<name>_<id>"), appended,
  // sorted by name.
  CntxtRep* add(CntxtRep* context);
  // "%d\n" count and that many contexts. 1 done; 0 with a diagnostic when cut short (the
  // contexts read before the fault are kept).
  int read(FILE* f, int version);
  int write(FILE* f);
  void copyFrom(CntxtList* source);
  void deleteAll();
  void setKnowledgeAll(BaseObj* knowledge);
  void unselectAll();
  void closeAll(int n);
  int renameContext(const char* oldName, const char* newName);

  GfxObjList contexts;
};
