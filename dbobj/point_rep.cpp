/*
 * Implements entry and exit points (types 2 and 3) that sit on the diagram and link to a target
 * element, each carrying a trigger, a rate and a label. A point is either bound to a target
 * through bindTo or holds a pending name and type after read, which relink later resolves into a
 * real link. Mouse work runs as pick, moveTo, update: pick records in pickPart what was hit,
 * moveTo drags that part, and update commits a dragged link end and resets pickPart. Positions are
 * stored unscaled, so mouse coordinates are divided by scale first. Reading gathers a whole record
 * in locals before changing the point.
 */
#include "dbobj/point_rep.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <string>

#include "core/code_text.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"
#include "dbobj/small_types.h"

namespace {

// Longest target name a point file may hold.
constexpr int kTargetNameWidth = 511;

// The constructor stores this result as the point's starting spot: 1 for type 2, 5 for type 3, -1
// otherwise.
int defaultMaxLinks(BaseObj* target, int kind) {
  (void)target;
  return kind == 2 ? 1 : kind == 3 ? 5 : -1;
}

// The reach is inclusive: with reach 10, a distance of exactly 10 still counts as a hit.
bool within(int a, int b, int reach) { return abs(a - b) <= reach; }

// The type codes relink is willing to look up by name; a pending target of another type stays
// unresolved.
bool isElementType(int type) {
  switch (type) {
    case 5: case 70: case 6: case 9: case 11: case 13: case 10: case 7:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Replaceable hook, called by the constructor without a null test, so it must always point at a
// function.
int (*PointRep::maxLinksOf)(BaseObj* target, int kind) = defaultMaxLinks;

// ---------------------------------------------------------------------------------------------
// Construction and copies

PointRep::PointRep(int nx, int ny, int pointType, BaseObj* newTarget)
    : PointlessObj(pointType, "Point") {
  // The trigger and label hold back pointers to their point, so every path that copies or replaces
  // them has to set these again.
  trigger.owner = this;
  label.holder = this;
  bindTo(newTarget);
  scenario = newTarget != nullptr ? newTarget->scenario : nullptr;
  if (pointType == 2) {
    trigger.kind = TRG_AT_START;
    wordB = 0;
  } else if (pointType == 3) {
    trigger.conditionMode = TRG_ON_CONDITION;
    wordB = 1;
  }
  spot = maxLinksOf(newTarget, pointType);
  wordC = 0;
  if (newTarget != nullptr && newTarget->type == 10) {
    // A type 10 target keeps a register of its points; clear and the destructor withdraw the point
    // again. Its exits use a fixed spot in place of the one from maxLinksOf.
    behaviourServices()->addSyncInput(newTarget, this);
    if (pointType == 3) spot = kSynchroExitSpot;
  }
  setPos(nx, ny);
  rate.setPeriod(6);
  text[0] = '\0';
}

// Everything is copied from source first, then its link state is thrown away and newTarget bound,
// so the copy's name comes from newTarget. The id becomes -1, which keeps the copy from sharing
// the source's id.
PointRep::PointRep(PointRep* source, BaseObj* newTarget)
    : PointlessObj(source != nullptr ? source->type : 2, "Point") {
  trigger.owner = this;
  label.holder = this;
  if (source != nullptr) {
    assign(source);
    source->BaseObj::copyTo(static_cast<BaseObj*>(this));
    source->trigger.copyTo(&trigger);
    id = -1;
  }
  target = nullptr;
  dropPending();
  bindTo(newTarget);
  trigger.owner = this;
  label.holder = this;
}

PointRep::~PointRep() {
  // An alias never withdraws the registration. The target is a link and is not deleted here.
  if (!isAlias && target != nullptr && target->type == 10 && !target->isAlias)
    behaviourServices()->removeSyncInput(target, this);
  target = nullptr;
  dropPending();
}

Base* PointRep::duplicate() { return new (std::nothrow) PointRep(this, target); }

void PointRep::assign(PointRep* source) {
  if (source == nullptr || source == this) return;
  copyFrom(source);
  // Copying the trigger and label may bring the source's back pointers along, so owner and holder
  // are pointed back at this point right after.
  source->trigger.copyTo(&trigger);
  trigger.owner = this;
  source->rate.copyTo(rate);
  source->label.copyTo(&label);
  label.holder = this;
  wordA = source->wordA;
  spot = source->spot;
  x = source->x;
  y = source->y;
  wordB = source->wordB;
  wordC = source->wordC;
  dragX = source->dragX;
  dragY = source->dragY;
  dropPending();
  // The pending name is duplicated, not shared, because each point frees its own in dropPending.
  // The old one is released just above, before the new one is stored.
  if (source->pendingName != nullptr) {
    pendingName = strAlloc(source->pendingName);
    targetType = source->targetType;
  }
  labelX = source->labelX;
  labelY = source->labelY;
  memcpy(text, source->text, sizeof text);
}

// The copy ends up unbound: id -1, no target and no pending name, even though assign has just
// duplicated the pending name. The caller has to bind it, since relink has nothing to resolve.
void PointRep::copyTo(PointRep* copy) {
  if (copy == nullptr || copy == this) return;
  copy->assign(this);
  BaseObj::copyTo(static_cast<BaseObj*>(copy));
  trigger.copyTo(&copy->trigger);
  copy->trigger.owner = copy;
  copy->id = -1;
  copy->target = nullptr;
  copy->dropPending();
  copy->label.holder = copy;
}

// Picks the full point copy when the object really is a PointRep; otherwise just the BaseObj part
// is copied.
void PointRep::copyTo(BaseObj* copy) {
  if (PointRep* point = dynamic_cast<PointRep*>(copy))
    copyTo(point);
  else
    BaseObj::copyTo(copy);
}

// Keeps the rule that targetType is -1 whenever no name is pending; relink relies on it to return
// early.
void PointRep::dropPending() {
  free(pendingName);
  pendingName = nullptr;
  targetType = -1;
}

// Binding ends any pending state, so a point never has both a bound target and a name awaiting
// relink. The point takes over the target's name, or an empty one without a target.
void PointRep::bindTo(BaseObj* newTarget) {
  dropPending();
  target = newTarget;
  if (newTarget != nullptr) newTarget->attachPoint(this);
  changeName(newTarget != nullptr && newTarget->name != nullptr ? newTarget->name : "");
}

void PointRep::setTarget(BaseObj* newTarget, int check) {
  bindTo(newTarget);
  // With check set, linking an entry or exit to a type 70 target resets wordC; isValidLink reports
  // that same pairing as 0.
  if (check && newTarget != nullptr && newTarget->type == 70 && (type == 2 || type == 3))
    wordC = 0;
}

// ---------------------------------------------------------------------------------------------
// Position, selection, types

void PointRep::setPos(int nx, int ny) {
  x = nx;
  y = ny;
  // The label anchor sits at a fixed offset: a point at (100, 40) gets its label at (109, 31).
  // read restores the same offset.
  labelX = nx + 9;
  labelY = ny - 9;
}

// Places the point relative to one of the target's spots. The link's own spot is left as it was,
// and without a target nothing moves and 0 is returned.
int PointRep::setAnchor(int anchorSpot, int dx, int dy) {
  if (target == nullptr) return 0;
  int p[2] = {0, 0};
  target->getPos(anchorSpot, p);
  setPos(p[0] + dx, p[1] + dy);
  return 1;
}

void PointRep::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
  labelX += dx;
  labelY += dy;
}

void PointRep::getPos(int anchorSpot, int out[2]) {
  (void)anchorSpot;
  // Yields the middle of the link line, whichever spot is asked for: a point at (100, 40) whose
  // target spot lies at (160, 80) gives (130, 60). Starting s at the point's own position makes an
  // unbound point return (x, y).
  int s[2] = {x, y};
  if (target != nullptr) target->getPos(spot, s);
  out[0] = (x + s[0]) / 2;
  out[1] = (y + s[1]) / 2;
  // The runtime GUI's view offsets, which a set word1 would subtract once, are 0 here.
  word1 = 0;
}

int PointRep::select(int n) {
  BaseObj::select(n);
  label.select(n);
  setSelectMark(n);
  return n;
}

void PointRep::copySelection(Base* other) {
  if (other == nullptr) return;
  selCount = other->selCount;
  label.selCount = other->selCount;
}

// The point takes precedence over its label when both are selected.
Base* PointRep::getSelected() { return selCount >= 1 ? this : label.getSelected(); }

// A selected point also answers to its target's type, so a search for that element type can return
// the point itself.
Base* PointRep::getSelectedOf(int wanted) {
  if (selCount > 0 &&
      (wanted == type || wanted == ALL || (target != nullptr && target->type == wanted)))
    return this;
  return label.getSelectedOf(wanted);
}

int PointRep::isOfType(int wanted) {
  return wanted == type || (target != nullptr && target->type == wanted) ? 1 : 0;
}

int PointRep::isNotOfType(int wanted) {
  if (target != nullptr) return wanted == type || wanted == target->type ? 0 : 1;
  return wanted != type ? 1 : 0;
}

int PointRep::isValidLink() {
  // The type read from file stands in while the target is unresolved, so the answer does not
  // depend on relink having run.
  int targetKind = target != nullptr ? target->type : targetType;
  return (type == 2 || type == 3) && targetKind == 70 ? 0 : 1;
}

// Null means the trigger is not in an event mode; otherwise the keywords are split at commas.
Array<char>* PointRep::getWatchList() {
  if (trigger.eventMode != TRG_ON_EVENT && trigger.eventMode != TRG_ON_EVENTS) return nullptr;
  return strExplode(trigger.keywords, ',', 0);
}

// ---------------------------------------------------------------------------------------------
// Picking and dragging

Base* PointRep::pick(int mx, int my, int mode) {
  // Cleared first, so a failed pick leaves nothing for moveTo to drag. The codes are 11 for the
  // point or its text, 12 for the middle of the link line and 10 for the link's end at the target.
  pickPart = -1;
  if (target == nullptr || target->isDetached()) return nullptr;
  // A scale of 0 counts as 1 to avoid dividing by zero. At scale 2, a mouse x of 100 becomes 50 in
  // stored units.
  float s = scale != 0.0f ? scale : 1.0f;
  int px = (int)((float)mx / s);
  int py = (int)((float)my / s);
  int sp[2] = {x, y};
  target->getPos(spot, sp);
  // The label is tried before the point's own parts and wins where they overlap; pickPart then
  // stays -1. It receives the raw mouse position, not the unscaled one.
  Base* result = label.pick(mx, my, mode);
  if (result == nullptr) {
    if (within(px, x, 10) && within(py, y, 10)) {
      pickPart = 11;
      result = this;
    } else if (within(px, (sp[0] + x) / 2, 5) && within(py, (y + sp[1]) / 2, 5)) {
      pickPart = 12;
      result = this;
    }
  }
  if (mode == ALL && result == nullptr) {
    // The text box is tested in screen units, taking 7 units per character and a height of 15.
    // With "abc", labelX 109 and scale 1, x must lie strictly between 111 and 130; an empty text
    // can never be hit.
    float length = (float)strlen(text);
    float fx = (float)mx;
    float fy = (float)my;
    if (fx > (float)(labelX + 2) * s && fx < ((float)labelX + 7.0f * length) * s &&
        fy > (float)labelY * s && fy < (float)(labelY + 15) * s) {
      pickPart = 11;
      return this;
    }
    if (within(px, sp[0], 5) && within(py, sp[1], 5)) {
      pickPart = 10;
      // Starting the drag at the grabbed position gives update valid coordinates even if no moveTo
      // follows.
      dragX = px;
      dragY = py;
      return this;
    }
  }
  return result;
}

void PointRep::moveTo(int mx, int my) {
  float s = scale != 0.0f ? scale : 1.0f;
  int px = (int)((float)mx / s);
  int py = (int)((float)my / s);
  if (DiagramGrid* grid = databaseServices()->diagramGrid()) grid->snap(px, py);
  // A locked point ignores the drag. Part 12 matches neither case below, so grabbing the middle of
  // the link selects without moving anything.
  if (locked) return;
  if (pickPart == 11) {
    setPos(px, py);
  } else if (pickPart == 10) {
    dragX = px;
    dragY = py;
  }
}

int PointRep::update() {
  if (pickPart == 10 && target != nullptr) {
    float s = scale != 0.0f ? scale : 1.0f;
    // The drag position is multiplied by scale again because it was stored unscaled. A drop that
    // hits no side (-1) keeps the old spot, and a type 10 target keeps its spot wherever the end
    // is dropped.
    int side = target->hitSide((int)((float)dragX * s), (int)((float)dragY * s));
    if (side != -1 && target->type != 10) spot = side;
  }
  pickPart = -1;
  return 1;
}

// Bounds are strict, so a point exactly on the rectangle's edge is outside. A hit also selects the
// point, which makes this more than a query.
int PointRep::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached()) return 0;
  float s = scale;
  if ((float)x * s > (float)x1 && (float)y * s > (float)y1 && (float)x * s < (float)x2 &&
      (float)y * s < (float)y2) {
    select(1);
    return 1;
  }
  return 0;
}

// Compares with stored coordinates directly, without scaling. The point and the middle of its link
// both answer 1, each with a reach of 10.
int PointRep::hitSide(int mx, int my) {
  if (within(mx, x, 10) && within(my, y, 10)) return 1;
  int s[2] = {x, y};
  if (target != nullptr) target->getPos(spot, s);
  if (within(mx, (x + s[0]) / 2, 10) && within(my, (y + s[1]) / 2, 10)) return 1;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Other operations

int PointRep::newId() {
  // The label receives a new id as well, but the returned value is the point's.
  trigger.owner = this;
  int result = BaseObj::newId();
  label.newId();
  return result;
}

void PointRep::clear() {
  if (!isAlias) {
    // Withdrawal comes before BaseObj::clear, while target is still at hand. An alias skips both
    // this and clearing the trigger.
    if (target != nullptr && target->type == 10 && !target->isAlias)
      behaviourServices()->removeSyncInput(target, this);
    trigger.clear();
  }
  BaseObj::clear();
}

int PointRep::relink() {
  BaseObj::relink();
  // No pending name: the point is already bound, or was saved without a target.
  if (targetType == -1) return 0;
  BaseObj* found = nullptr;
  if (logic != nullptr && isElementType(targetType))
    found = behaviourServices()->findElement(logic, targetType, pendingName, baseClass);
  if (found != nullptr) {
    // bindTo frees pendingName, which is fine here because the search is over. In the failing
    // branch the name is kept, so write can save it again and a later relink can retry.
    bindTo(found);
  } else {
    kernelReport("cannot find the element <%s> (type %d) of %s point %d%s%s: "
                 "the point keeps the name and stays without target\n",
                 pendingName != nullptr ? pendingName : "", targetType,
                 type == 3 ? "exit" : "entry", id, logic != nullptr ? " in logic " : "",
                 logic != nullptr && logic->name != nullptr ? logic->name : "");
  }
  return 0;
}

const char* PointRep::check() {
  // A negative period counts as an error just for a cyclic rate; otherwise the label's own check
  // decides.
  if (rate.cyclic != 0 && rate.period < 0)
    return strAdd(getFullName(), "\n", "Choose a Frequency!");
  return label.check();
}

const char* PointRep::getCode() {
  // A condition takes precedence over an event filter when both modes are set. Either falls back
  // to the trigger's default text when none was entered, and null means the point has no code.
  if (trigger.conditionMode == TRG_ON_CONDITION) {
    const char* code = trigger.condition.text != nullptr ? trigger.condition.getText()
                                                         : trigger.defaultCondition();
    return strStripComments(code, 1);
  }
  if (trigger.eventMode == TRG_ON_EVENT || trigger.eventMode == TRG_ON_EVENTS) {
    const char* code =
        trigger.filter.text != nullptr ? trigger.filter.getText() : trigger.defaultFilter();
    return strStripComments(code, 1);
  }
  return nullptr;
}

void PointRep::describe(std::ostream& report) {
  // A nonzero wordA keeps the point out of the description, and likewise out of the generated
  // code.
  if (wordA != 0) return;
  codeGenServices()->describe(this, report);
}

void PointRep::generate(FILE* f, int section) {
  if (wordA != 0) return;
  codeGenServices()->generate(this, f, section);
}

int PointRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                         GfxObjList* hits) {
  BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  trigger.searchCode(pattern, replacement, replace, hits);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Text form

int PointRep::write(FILE* f) {
  if (f == nullptr) return 0;
  if (target != nullptr) {
    // Base class and name are brought up to date before anything is written, because the target
    // may have been renamed since binding and relink will search by name, type and base class.
    setBaseClass(target->baseClass);
    if (target->name != nullptr && !equalName(target->name)) changeName(target->name);
  }
  if (target != nullptr && target->name != nullptr && target->name[0] != '\0')
    fprintf(f, "%s\n%d\n", target->name, target->type);
  else if (pendingName != nullptr)
    fprintf(f, "%s\n%d\n", pendingName, targetType);
  else
    fprintf(f, "NULL\n");
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", spot, x, y, wordB, wordC, wordA);
  trigger.owner = this;
  // Each result is combined with &=, which does not short-circuit, so the later parts are still
  // written after one fails. The order here is the one read expects.
  int ok = trigger.write(f);
  ok &= label.write(f);
  ok &= BaseObj::write(f);
  rate.write(f);
  return ok && !ferror(f) ? 1 : 0;
}

// Forms by file version (after the target line "NULL" or name and type code):
//   before 15: "spot x y wordB wordC k t scope" and the tokens time 3, keywords, label text;
//   15 to 70:  "spot x y wordB wordC k t" and the tokens time 3, keywords, (from 65) name;
//   71:        "spot x y wordB wordC k", "%d\t%d\n" (dropped, f), the trigger;
//   72 to 226: "spot x y wordB wordC", the trigger;
//   from 227:  "spot x y wordB wordC wordA", the trigger.
// Then the label (from 15), the coded-object form and the rate. Before 72 the old kind k sets
// the trigger's mode; before 71 the source code part becomes the trigger's condition.
int PointRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  std::string targetWord;
  // A result of 0 means the file ended; a negative one means the name was too long.
  int got = dbReadWord(f, targetWord, kTargetNameWidth);
  if (got <= 0) {
    kernelReport(got == 0 ? "cannot read point: file ends before its target line; "
                            "point unchanged\n"
                          : "cannot read point: target name longer than %d characters; "
                            "point unchanged\n",
                 kTargetNameWidth);
    return 0;
  }
  bool hasTarget = targetWord != "NULL";
  int readTargetType = -1;
  if (hasTarget && fscanf(f, "%d\n", &readTargetType) != 1) {
    kernelReport("cannot read point of <%s>: target type line missing; point unchanged\n",
                 targetWord.c_str());
    return 0;
  }

  int n[8] = {0, 0, 0, 0, 0, 0, 0, 0};   // spot, x, y, wordB, wordC, then by version
  int oldKind = 0;
  int flag = 1;
  // Starts from the present value, so files before version 227, which do not hold it, leave wordA
  // alone.
  int readWordA = wordA;
  Trigger in;
  bool ok;
  if (version < 71) {
    trigger.copyTo(&in);   // what the old forms do not hold stays as it is
    if (version < 15)
      ok = fscanf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &n[0], &n[1], &n[2], &n[3], &n[4],
                  &n[5], &n[6], &n[7]) == 8;
    else
      ok = fscanf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5],
                  &n[6]) == 7;
    // In version 40, for example, seven numbers are read: n[5] is the old kind and n[6] the time
    // reference. Before 15 an eighth, n[7], holds the label's scope.
    oldKind = n[5];
    in.timeReference = n[6];
  } else if (version == 71) {
    int dropped = 0;
    ok = fscanf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5]) == 6 &&
         fscanf(f, "%d\t%d\n", &dropped, &flag) == 2;
    oldKind = n[5];
  } else if (version < 227) {
    ok = fscanf(f, "%d\t%d\t%d\t%d\t%d\n", &n[0], &n[1], &n[2], &n[3], &n[4]) == 5;
  } else {
    ok = fscanf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", &n[0], &n[1], &n[2], &n[3], &n[4], &readWordA) ==
         6;
  }
  if (!ok) {
    kernelReport("cannot read point of <%s>: numbers line missing or cut short; "
                 "point unchanged\n", targetWord.c_str());
    return 0;
  }

  std::string oldLabelText;
  if (version < 71) {
    std::string tokens[3];
    // The third token is the label text before 15 and the trigger name from 65 on; versions 15 to
    // 64 have two tokens.
    int tokenCount = version < 15 ? 3 : version >= 65 ? 3 : 2;
    for (int i = 0; i < tokenCount; i++) {
      if (!dbReadToken(f, tokens[i])) {
        kernelReport("cannot read point of <%s>: trigger texts cut short; point unchanged\n",
                     targetWord.c_str());
        return 0;
      }
    }
    Trigger::setTimeText(in.time3, tokens[0]);
    in.setKeywords(tokens[1].c_str());
    if (version < 15)
      oldLabelText = tokens[2];
    else if (version >= 65)
      snprintf(in.name, Trigger::kNameSize, "%s", tokens[2].c_str());
    in.reset();
  } else {
    if (!in.read(f, version)) {
      kernelReport("cannot read point of <%s>: trigger cut short; point unchanged\n",
                   targetWord.c_str());
      return 0;
    }
    if (version == 71) in.reset();
  }

  PlacedObject::PlacedFields labelFields;
  if (version >= 15 && !PlacedObject::readPlacedFields(f, version, labelFields)) {
    kernelReport("cannot read point of <%s>: label cut short; point unchanged\n",
                 targetWord.c_str());
    return 0;
  }
  ObjFields objFields;
  if (!readObjFields(f, version, objFields)) return 0;
  // Read into a copy so that a failure leaves the point's rate untouched.
  RateDef readRate = rate;
  if (!readRate.read(f, version)) {
    kernelReport("cannot read point of <%s>: rate line missing; point unchanged\n",
                 targetWord.c_str());
    return 0;
  }

  // The record is complete: apply it.
  if (version < 71 && objFields.code.source.text != nullptr) {
    // The old source text moves to the trigger and is freed in objFields, so applyObjFields below
    // does not also store it as the point's own code.
    std::string condition = objFields.code.source.text;
    in.condition.setText(&condition[0], nullptr);
    objFields.code.source.freeText();
  }
  if (version < 72) {
    switch (oldKind) {
      case 12: in.kind = TRG_AT_START; break;
      // flag starts at 1 and is read just in version 71, so older files with kind 13 always become
      // TRG_AT_TIME.
      case 13: in.kind = flag == 0 ? TRG_BETWEEN : TRG_AT_TIME; break;
      case 14: case 16: case 18: in.eventMode = oldKind; break;
      case 15: in.conditionMode = TRG_ON_CONDITION; break;
      default: break;
    }
  }
  // The point stays unbound after reading until relink finds the element, which may not have been
  // loaded yet.
  target = nullptr;
  dropPending();
  if (hasTarget) {
    pendingName = strAlloc(targetWord.c_str());
    targetType = readTargetType;
  }
  spot = n[0];
  x = n[1];
  y = n[2];
  wordB = n[3];
  wordC = n[4];
  wordA = readWordA;
  trigger.takeFrom(in);
  // takeFrom receives a local trigger that has no link to this point, so the owner is set
  // afterwards.
  trigger.owner = this;
  if (version >= 15) {
    label.applyPlacedFields(labelFields);
  } else {
    label.label.scope = n[7];
    label.labelChanged(oldLabelText.c_str());
  }
  applyObjFields(objFields);
  rate = readRate;
  // The label anchor and text are not taken from the file; the anchor is derived from the position
  // as in setPos, and the text starts empty.
  labelX = x + 9;
  labelY = y - 9;
  text[0] = '\0';
  return 1;
}
