// Contexts: rules, layout of the rules and the handles, record, picking and moving, and the
// context list with its naming.
#include "behaviour/context.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "behaviour/element_list.h"
#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

// Holds a context's rules, scope label and rate, and handles their record, layout, picking and
// runtime highlights; CntxtList owns a list of contexts and keeps their names unique on adding.
// The open flag decides whether picks and moves go to the rules or to the context's own box. pick
// notes the spot hit in pickPart, which moveTo then uses. Adding, removing or swapping rules ends
// in arrangeRules, which names each rule by its position, and runtime messages find rules by that
// name. After read the rules have no context until relink sets it.
CntxtRep::CntxtRep(int cx, int cy, const char* contextName)
    : ArrowNodeObj(TT_Context, cx, cy, contextName), rate(15.0f), rules("rules", 20, 100),
      scope(0) {
  deleteArrow();
  rate.cyclic = 1;
  x = cx;
  y = cy;
  scope.holder = this;
  // An engine keeps only the geometry its files carry: no editor box, no handles.
  if (!kernelIsEngine()) fitSize();
}

CntxtRep::CntxtRep(CntxtRep* source)
    : ArrowNodeObj(TT_Context, 0, 0, source ? source->name : nullptr), rate(15.0f),
      rules("rules", 20, 100), scope(0) {
  deleteArrow();
  scope.holder = this;
  if (source != nullptr) {
    source->ArrowNodeObj::copyTo(static_cast<ArrowNodeObj*>(this));
    // A second time, because copyTo may have brought the source's exit arrow along.
    deleteArrow();
    source->rate.copyTo(rate);
    source->scope.copyTo(&scope);
    // The label must point to this context and not to the source's, whatever copyTo set.
    scope.holder = this;
    open = source->open;
    memcpy(handles, source->handles, sizeof handles);
    for (int i = 0; i < source->ruleCount(); i++) {
      // Rules are copied one by one, as each context deletes its own.
      Rule* r = new Rule(source->rule(i));
      r->context = this;
      rules.addElem(r);
    }
  }
  id = -1;
}

CntxtRep::~CntxtRep() {
  // clear does nothing for a marked context, so the mark has to go first or the rules would not be
  // freed.
  mark = 0;
  clear();
}

// The scope label and the rules are renumbered too, so a duplicated context shares no ids with its
// source. The result is the context's own.
int CntxtRep::newId() {
  int result = ArrowNodeObj::newId();
  scope.newId();
  for (int i = 0; i < ruleCount(); i++) rule(i)->newId();
  return result;
}

void CntxtRep::clear() {
  if (mark != 0) return;
  rules.clean(MDELETE);
  ArrowNodeObj::clear();
}

// ---------------------------------------------------------------------------------------------
// Record

int CntxtRep::write(FILE* f) {
  if (f == nullptr) return 0;
  // The rate comes before the node part, and read depends on this order.
  rate.write(f);
  if (!ArrowNodeObj::write(f)) return 0;
  if (!scope.write(f)) return 0;
  fprintf(f, "%d\n", ruleCount());
  for (int i = 0; i < ruleCount(); i++)
    if (!rule(i)->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int CntxtRep::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read context <%s>: %s missing, cut short or damaged\n",
                 name ? name : "", what);
    return 0;
  };
  if (f == nullptr) return 0;
  // The old rules go first, so a failed read leaves the context without rules.
  rules.clean(MDELETE);
  // Read into a copy and taken over only once the node part is in, so a failure in either keeps
  // the old rate.
  RateDef r = rate;
  if (!r.read(f, version)) return cut("rate");
  if (!ArrowNodeObj::read(f, version)) return cut("node part");
  deleteArrow();   // a context has no exit arrow, whatever the record held
  rate = r;
  if (!scope.read(f, version)) return cut("scope label");
  scope.holder = this;
  int n = 0;
  // The limit keeps a damaged count from starting a huge loop.
  if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxRules) return cut("rule count");
  for (int i = 0; i < n; i++) {
    Rule* rl = new Rule(this);
    if (!rl->read(f, version)) {
      delete rl;
      // One damaged rule discards the rules before it as well; a context is never left with part
      // of its rules.
      rules.clean(MDELETE);
      return cut("rule");
    }
    // relink sets the owner again once the whole list is loaded.
    rl->context = nullptr;
    rules.addElem(rl);
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Rules

int CntxtRep::indexOf(Rule* r) {
  for (int i = 0; i < ruleCount(); i++)
    if (rule(i) == r) return i;
  return -1;
}

// The context takes ownership, and the rule loses its former name to its position number.
void CntxtRep::addRule(Rule* r) {
  if (r == nullptr) return;
  if (r->id < 0) r->newId();
  rules.addElem(r, UNIQ);
  r->context = this;
  arrangeRules();
}

Rule* CntxtRep::newRule(int kind, const char* ruleName) {
  if (kind != TT_Rule) return nullptr;
  Rule* r = new Rule(this);
  r->newId();
  // A rule that the list refuses belongs to nobody and is deleted here.
  if (!rules.addElem(r)) {
    delete r;
    return nullptr;
  }
  r->changeName(ruleName != nullptr ? ruleName : "");
  arrangeRules();
  return r;
}

void CntxtRep::removeRuleAt(int index, int mode) {
  if (index < 0 || index >= ruleCount()) return;
  // Mode -1 stands for deleting the rule; other modes go to the list unchanged.
  rules.delElem(index, mode == -1 ? MDELETE : mode);
  arrangeRules();
}

// A rule that is not in this context has index -1, which removeRuleAt ignores.
void CntxtRep::removeRule(Rule* r, int mode) { removeRuleAt(indexOf(r), mode); }

void CntxtRep::swapRules(int a, int b) {
  if (a < 0 || b < 0 || a >= ruleCount() || b >= ruleCount()) return;
  Rule* t = rules.items[a];
  rules.items[a] = rules.items[b];
  rules.items[b] = t;
  // The swap writes the items directly, so the list's change counter has to be raised by hand.
  rules.changes++;
  arrangeRules();
}

void CntxtRep::moveRuleUp(Rule* r) {
  int i = indexOf(r);
  if (i > 0) swapRules(i, i - 1);
}

void CntxtRep::moveRuleDown(Rule* r) {
  int i = indexOf(r);
  if (i >= 0 && i + 1 < ruleCount()) swapRules(i, i + 1);
}

// Stacks the rules below each other and renames them "1", "2" and so on. A rule takes 80 in
// height, or 105 with an otherwise text: if only the second has one, the third starts at kRuleTop
// + 185. Call it after any change of order or number.
void CntxtRep::arrangeRules() {
  int top = kRuleTop;
  for (int i = 0; i < ruleCount(); i++) {
    Rule* r = rule(i);
    r->changeName(std::to_string(i + 1).c_str());
    r->setPosition(kRuleLeft, top);
    r->right = kRuleLeft + kRuleWidth;
    bool otherwise = r->otherwise.text != nullptr && r->otherwise.text[0] != '\0';
    top += otherwise ? 105 : 80;
  }
}

void CntxtRep::fixRuleBoxes() {
  for (int i = 0; i < ruleCount(); i++) rule(i)->setBottom();
}

void CntxtRep::selectRules(int n) {
  for (int i = 0; i < ruleCount(); i++) rule(i)->select(n);
}

// Fills the box corners in the coordinates of the given scale. At (200, 100) with width 60, height
// 80 and scale 1 the top tab spans (170, 90) to (230, 110) and the bottom tab (170, 170) to (230,
// 190). Tab heights derive from the width, not the height.
void CntxtRep::layoutHandles(float s) {
  int w = width, h = height;
  // Top tab, bottom tab (corner pairs), then handles 2, 3, 5 and 6.
  int raw[16] = {x - w / 2, y - w / 6,         x + w / 2, y + w / 6,
                 x - w / 2, y + h - w / 6,     x + w / 2, y + h + w / 6,
                 x - w / 2, y,                 x + w / 2, y,
                 x - w / 2, y + h,             x + w / 2, y + h};
  for (int i = 0; i < 16; i++) handles[i] = (int)((float)raw[i] * s);
}

// ---------------------------------------------------------------------------------------------
// Spots, picking and moving

void CntxtRep::getPos(int spot, int out[2]) {
  int w = width, h = height;
  switch (spot) {
    case 1: out[0] = x; out[1] = y; break;
    case 2: out[0] = x - w / 2; out[1] = y; break;
    case 3: out[0] = x + w / 2; out[1] = y; break;
    case 4: out[0] = x; out[1] = y + h + w / 6; break;
    case 5: out[0] = x - w / 2; out[1] = y + h; break;
    case 6: out[0] = x + w / 2; out[1] = y + h; break;
    default: out[0] = x; out[1] = y; break;
  }
}

// Works in unscaled coordinates, so pick divides by the scale first. A spot reaches 4 pixels each
// way, and the lowest number wins where two overlap.
int CntxtRep::hitSide(int px, int py) {
  for (int spot = 1; spot <= 6; spot++) {
    int p[2];
    getPos(spot, p);
    if (abs(px - p[0]) < 5 && abs(py - p[1]) < 5) return spot;
  }
  return -1;
}

Base* CntxtRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached()) return nullptr;
  // An open context shows its rules, so its own box, label and points cannot be hit.
  if (open) {
    for (int i = 0; i < ruleCount(); i++)
      if (Base* hit = rule(i)->pick(px, py, mode)) return hit;
    return nullptr;
  }
  if (scope.type != 0)
    if (Base* hit = scope.pick(px, py, mode)) return hit;
  // A hit on the context itself is not accepted from the base; its own spots and box decide that
  // below.
  if (Base* hit = ArrowNodeObj::pick(px, py, mode))
    if (hit != this) return hit;
  float s = scale > 0 ? scale : 1.0f;
  int spot = hitSide((int)((float)px / s), (int)((float)py / s));
  pickPart = (int16_t)spot;
  if (isLinkSpot(spot)) return this;
  // The handles are laid out in the pick's scale because the raw pointer is compared with them.
  // Entries 0, 1, 6 and 7 are the outer corners of the two tabs, so the whole box counts as the
  // body.
  layoutHandles(s);
  if (px > handles[0] && py > handles[1] && px < handles[6] && py < handles[7]) {
    pickPart = 0;
    return this;
  }
  return nullptr;
}

void CntxtRep::moveBy(int dx, int dy) {
  // With the context open only the rules shift; the closed box keeps its place.
  if (open) {
    for (int i = 0; i < ruleCount(); i++) rule(i)->moveBy(dx, dy);
    return;
  }
  ArrowNodeObj::moveBy(dx, dy);
  layoutHandles(1.0f);
}

void CntxtRep::moveTo(int px, int py) {
  float s = scale > 0 ? scale : 1.0f;
  int mx = (int)((float)px / s), my = (int)((float)py / s);
  int dx = mx - x, dy = my - (y + height / 2);
  if (locked) return;
  int spot = pickPart;
  if (!isLinkSpot(spot)) {
    // The end points shift by the same distance as the box. dx and dy were taken from the old
    // position, so this does not depend on x and y being set afterwards.
    if (entryPoint != nullptr) entryPoint->moveBy(dx, dy);
    if (exitPoint != nullptr) exitPoint->moveBy(dx, dy);
    x = mx;
    // The pointer holds the middle of the box: at y 140 with height 80 the top goes to 100.
    y = my - height / 2;
  } else {
    int hp[2];
    getPos(spot, hp);
    switch (spot) {
      case 2: x += hp[0] - mx; y += my - hp[1]; break;
      case 3: x += mx - hp[0]; y += my - hp[1]; break;
      case 5: x += hp[0] - mx; height += my - hp[1]; break;
      case 6: x += mx - hp[0]; height += my - hp[1]; break;
      default: break;
    }
  }
  layoutHandles(1.0f);
}

// ---------------------------------------------------------------------------------------------
// Selection, relinking, checks

Base* CntxtRep::getSelectedOf(int t) {
  if (t == TT_Rule || t == ALL)
    for (int i = 0; i < ruleCount(); i++)
      if (rule(i)->selCount > 0) return rule(i);
  if (t == TT_Context || t == ALL) {
    // An open context is returned whether it is selected or not, once no selected rule has been
    // found for ALL.
    if (open) return this;
    if (Base* hit = ArrowNodeObj::getSelectedOf(t)) return hit;
  }
  return scope.getSelectedOf(t);
}

// Unlike getSelectedOf, an open context without a selected rule gives null here.
Base* CntxtRep::getSelected() {
  if (open) {
    for (int i = 0; i < ruleCount(); i++)
      if (rule(i)->selCount > 0) return rule(i);
    return nullptr;
  }
  if (Base* hit = ArrowNodeObj::getSelected()) return hit;
  return scope.getSelected();
}

int CntxtRep::select(int n) {
  int result = ArrowNodeObj::select(n);
  scope.select(n);
  return result;
}

// Restores the links that a read leaves open: the targets of the end points and the owner of each
// rule. It also renumbers the rules and clears their selection, and it returns 0 in all cases.
int CntxtRep::relink() {
  ArrowNodeObj::relink();
  if (entryPoint != nullptr) entryPoint->setTarget(this, 0);
  if (exitPoint != nullptr) exitPoint->setTarget(this, 0);
  for (int i = 0; i < ruleCount(); i++) rule(i)->relinkRule(this);
  arrangeRules();
  selectRules(0);
  return 0;
}

void CntxtRep::resetOwners() {
  ArrowNodeObj::resetOwners();
  // The rules stay in the list but have no owner until relink is called.
  for (int i = 0; i < ruleCount(); i++) rule(i)->context = nullptr;
}

int CntxtRep::update() {
  for (int i = 0; i < ruleCount(); i++) rule(i)->update();
  // Ends a drag: without a picked part the next moveTo has to rely on a new pick.
  pickPart = -1;
  return 1;
}

// Rules are checked in list order before the scope label, and the first error ends the check.
const char* CntxtRep::check() {
  for (int i = 0; i < ruleCount(); i++)
    if (const char* error = rule(i)->check()) return error;
  return scope.check();
}

void CntxtRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }

void CntxtRep::generate(FILE* f, int section) { codeGenServices()->generate(this, f, section); }

// The result is the sum over the context, its scope label and its rules; hits collects from all
// three.
int CntxtRep::searchCode(const char* pattern, const char* replacement, int replace,
                         int nameOnly, GfxObjList* hits) {
  int n = ArrowNodeObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  n += scope.searchCode(pattern, replacement, replace, nameOnly, hits);
  for (int i = 0; i < ruleCount(); i++)
    n += rule(i)->searchCode(pattern, replacement, replace, nameOnly, hits);
  return n;
}

void CntxtRep::unselect() {
  select(0);
  // select covers the context and its scope label but not the rules, so they are cleared here.
  for (int i = 0; i < ruleCount(); i++) rule(i)->select(0);
}

int CntxtRep::decHighlight() {
  int result = ArrowNodeObj::decHighlight();
  for (int i = 0; i < ruleCount(); i++)
    if (rule(i)->highlight > 0) rule(i)->highlight--;
  return result;
}

namespace {

// The rule of the context named by the message's object field.
Rule* ruleNamed(CntxtRep* c, MonRecord* msg) {
  // The field may be full with no terminator, so the copy has room for one more character. The
  // name compared is a position number such as "3", so the rules must be in the order the running
  // program knows.
  char ruleName[sizeof msg->object + 1];
  memcpy(ruleName, msg->object, sizeof msg->object);
  ruleName[sizeof msg->object] = '\0';
  for (int i = 0; i < c->ruleCount(); i++)
    if (c->rule(i)->name != nullptr && strcmp(c->rule(i)->name, ruleName) == 0)
      return c->rule(i);
  return nullptr;
}

}  // namespace

// Counts highlights down: messages for the context's own type are handled first and return 0, then
// the base may take the message, and last a rule is looked up by name. An unknown rule gives 0.
int CntxtRep::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr) return 0;
  if (msg->type == TT_Context) {
    if (highlight > 0) highlight--;
    return 0;
  }
  if (ArrowNodeObj::onRuntimeMsg(msg)) return msg->value;
  if (msg->type == TT_Rule) {
    Rule* r = ruleNamed(this, msg);
    if (r == nullptr) return 0;
    if (r->highlight > 0) r->highlight--;
    return msg->value;
  }
  return 0;
}

int CntxtRep::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr) return 0;
  if (ArrowNodeObj::onRuntimeMsgTyped(msg)) return msg->value;
  if (msg->type == TT_Rule) {
    Rule* r = ruleNamed(this, msg);
    if (r == nullptr) return 0;
    // Starts the rule's highlight at full length; onRuntimeMsg and decHighlight count it down.
    r->highlight = (int16_t)databaseServices()->highlightLength();
    return msg->value;
  }
  return 0;
}

void CntxtRep::fitSize() {
  if (kernelIsEngine()) return;
  width = 60;
  height = 80;
  layoutHandles(1.0f);
}

const char* CntxtRep::defaultInclude() {
  return "// Declare here #include, #define and typedef\n\n";
}

const char* CntxtRep::defaultSource() {
  const char* k = knowledge != nullptr && knowledge->name != nullptr ? knowledge->name : "";
  // The text is built in a temporary string that ends with this statement, so a copy is returned.
  // Knowledge "Guard" and context "Idle" give "Context|Guard_Ctx_Idle::method(...".
  return strDupTemp((std::string("// Declare here all your logic methods\n// Do not forget to "
                              "write Context|") + k + "_Ctx_" + (name ? name : "") +
                  "::method(...\n\n").c_str());
}

const char* CntxtRep::defaultVariables() {
  return "// Declare here your context data and methods\n\n// Methods section:\npublic:\n\n"
         "protected:\n\nprivate:\n\n\n// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n";
}

// ---------------------------------------------------------------------------------------------
// CntxtList

Base* CntxtList::find(const char* contextName, const char* baseClass) {
  (void)baseClass;
  return find(contextName);
}

CntxtRep* CntxtList::find(const char* contextName) {
  if (contextName == nullptr) return nullptr;
  return static_cast<CntxtRep*>(contexts.findByName(contextName));
}

CntxtRep* CntxtList::create(BaseObj* knowledge, int cx, int cy, const char* contextName) {
  CntxtRep* c = new CntxtRep(cx, cy, contextName);
  // An empty name lets add choose a free one.
  if (contextName == nullptr || contextName[0] == '\0') c->changeName("");
  c->setKnowledge(knowledge);
  return add(c);
}

// A context new to the list keeps its name if that is set and free. Otherwise it gets one from
// makeUniqueName, then the type tag with its id, then its old name with its id, such as "Idle_7".
// The id is therefore assigned first.
CntxtRep* CntxtList::add(CntxtRep* c) {
  if (c == nullptr) return nullptr;
  if (c->id == -1) c->newId();
  if (!contexts.hasElem(c)) {
    auto taken = [&](const std::string& candidate) {
      Base* other = contexts.findByName(candidate.c_str());
      return other != nullptr && other != c;
    };
    std::string n = c->name != nullptr ? c->name : "";
    if (n.empty() || taken(n)) {
      std::string candidate = makeUniqueName(n.c_str(), nullptr);
      if (taken(candidate)) {
        candidate = std::string(getTypeTag(TT_Context)) + "_" + std::to_string(c->id);
        if (taken(candidate)) candidate = n + "_" + std::to_string(c->id);
      }
      c->changeName(candidate.c_str());
    }
  }
  contexts.addElem(c, UNIQ);
  contexts.sortByName();
  return c;
}

// Appends to what the list already holds and does not sort. After a failure the contexts read
// before the damaged one remain.
int CntxtList::read(FILE* f, int version) {
  int n = 0;
  if (fscanf(f, "%d", &n) != 1 || n < 0 || n > kMaxElementCount) {
    kernelReport("cannot read the context list: count missing or damaged\n");
    return 0;
  }
  for (int i = 0; i < n; i++) {
    CntxtRep* c = new CntxtRep(0, 0, nullptr);
    c->changeName("");
    if (!c->read(f, version)) {
      delete c;
      return 0;
    }
    contexts.addElem(c);
  }
  return 1;
}

int CntxtList::write(FILE* f) {
  fprintf(f, "%d\n", count());
  for (int i = 0; i < count(); i++)
    if (!at(i)->write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

// The source must be another list, since this one is emptied first. The copies have id -1 until
// they are given new ids.
void CntxtList::copyFrom(CntxtList* source) {
  deleteAll();
  if (source == nullptr) return;
  for (int i = 0; i < source->count(); i++) contexts.addElem(new CntxtRep(source->at(i)));
}

void CntxtList::deleteAll() {
  GfxObjList doomed;
  // As the contexts leave the list before they are deleted, it is already empty while their
  // destructors run.
  doomed.moveFrom(contexts);
  for (int i = 0; i < doomed.count(); i++) delete doomed.get(i);
  doomed.clear();
}

void CntxtList::setKnowledgeAll(BaseObj* knowledge) {
  for (int i = 0; i < count(); i++) at(i)->setKnowledge(knowledge);
}

void CntxtList::unselectAll() {
  for (int i = 0; i < count(); i++) at(i)->unselect();
}

// Closing returns picks and moves to the context's own box. n is passed to each rule's select, so
// 0 also clears their selection.
void CntxtList::closeAll(int n) {
  for (int i = 0; i < count(); i++) {
    at(i)->open = 0;
    at(i)->selectRules(n);
  }
}

int CntxtList::renameContext(const char* oldName, const char* newName) {
  if (find(newName) != nullptr) return 0;
  if (CntxtRep* c = find(oldName)) c->changeName(newName);
  return 1;
}
