// Transitions: record with the old forms, picking and dragging, dropping loose ends, checks.
#include "behaviour/transition.h"

#include <cstring>
#include <ostream>
#include <string>

#include "behaviour/logic.h"
#include "core/temp_strings.h"
#include "dbobj/services.h"

const char* const TRANSITION_DEFAULT_SOURCE = "// from() and to() are extremity objects\n\n";

namespace {

// Maps an old transition kind onto the trigger.
void mapOldKind(Trigger& t, int oldKind) {
  // An old record had one number for what the trigger now keeps in three fields. For example 16
  // sets eventMode to 16 and leaves kind alone, and a number without a case, such as 7, changes
  // nothing. The caller resets the trigger first, so the fields not set here hold their reset
  // values.
  switch (oldKind) {
    case 12: case 13: t.kind = oldKind; break;
    case 14: case 16: case 18: t.eventMode = oldKind; break;
    case 15: t.conditionMode = 15; break;
    default: break;
  }
}

// Gives null for a null pointer and for an object that is no BaseObj.
BaseObj* coded(Base* b) { return dynamic_cast<BaseObj*>(b); }

}  // namespace

LinkRep::LinkRep(Base* from, int fromPort, Base* to, int toPort, const char* linkName)
    : PointlessObj(TT_Link, linkName), geom(from, fromPort, to, toPort), rate(6.0f) {
  rate.cyclic = 0;
  trigger.conditionMode = 15;
  trigger.owner = this;
  scopeLabel.holder = this;
  geom.setStraight();
  // Part 11 is the target end, so the next moveTo() on a new link drags that end without a pick()
  // before it.
  pickPart = 11;
}

// Builds an unattached link first and then takes over the source's values. A null source leaves
// that plain link with no name.
LinkRep::LinkRep(LinkRep* source) : LinkRep(nullptr, 0, nullptr, 0, source ? source->name : nullptr) {
  if (source == nullptr) return;
  copyFrom(source);
  source->trigger.copyTo(&trigger);
  // The owner has to be this link and not the source, whatever the copied trigger holds.
  trigger.owner = this;
  geom = source->geom;
  geom.from = geom.to = nullptr;
  geom.fromPort = geom.toPort = 0;
  // The copy is joined again by name when its logic relinks.
  free(geom.fromName);
  free(geom.toName);
  geom.fromName = source->geom.from ? strdup(source->geom.from->name) : nullptr;
  geom.fromType = source->geom.from ? source->geom.from->type : -1;
  geom.toName = source->geom.to ? strdup(source->geom.to->name) : nullptr;
  geom.toType = source->geom.to ? source->geom.to->type : -1;
  // A target of type 2 is recorded by its id written as text instead of its name: id 57 gives
  // "57". The 16 bytes hold any 32-bit number with its sign.
  if (source->geom.to != nullptr && source->geom.to->type == 2) {
    char text[16];
    snprintf(text, sizeof text, "%d", source->geom.to->id);
    free(geom.toName);
    geom.toName = strdup(text);
  }
  if (source->geom.fromName && !geom.fromName) {
    geom.fromName = strdup(source->geom.fromName);
    geom.fromType = source->geom.fromType;
  }
  if (source->geom.toName && !geom.toName) {
    geom.toName = strdup(source->geom.toName);
    geom.toType = source->geom.toType;
  }
  source->rate.copyTo(rate);
  source->scopeLabel.copyTo(&scopeLabel);
  scopeLabel.holder = this;
  labelX = source->labelX;
  labelY = source->labelY;
  pickPart = -1;
  // The copy must not pass for its source, so it does not keep the source's id.
  id = -1;
}

// The logic and a synchro at the target end both know of this link, so both are told before it
// goes away; otherwise they would be left with a pointer to a deleted object.
LinkRep::~LinkRep() {
  if (logic != nullptr) logic->unlink(this);
  if (geom.to != nullptr && geom.to->type == TT_Synchro)
    behaviourServices()->removeSyncInput(coded(geom.to), this);
}

// The scope label is an object of its own inside the link and needs its own new id; the id
// returned is the link's.
int LinkRep::newId() {
  int result = BaseObj::newId();
  scopeLabel.newId();
  trigger.owner = this;
  return result;
}

void LinkRep::clear() {
  geom.dropPendingTo();
  trigger.clear();
  BaseObj::clear();
}

// Writes the parts in the order in which read() takes them for versions above 71: label position,
// trigger, geometry, object part, rate, scope label. A change here needs the same change there.
// Returns 1 on success and 0 on a null file or a failed write.
int LinkRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", labelX, labelY);
  trigger.owner = this;
  if (!trigger.write(f) || !geom.write(f) || !BaseObj::write(f)) return 0;
  rate.write(f);
  if (!scopeLabel.write(f)) return 0;
  // The result of rate.write() is not looked at above; a stream error during it is still noticed
  // here, because the error flag of the file stays set.
  return ferror(f) ? 0 : 1;
}

// Reads a record of the given version in one of three forms: below 71, exactly 71, and above. All
// parts go into locals first and are applied together at the end, so a record that is cut short
// returns 0, logs the part that failed and leaves the link's fields as they were.
int LinkRep::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read transition <%s>: %s missing or cut short\n", name, what);
    return 0;
  };
  int lx = 0, ly = 0, oldKind = 0, oldSetting = 0, oldSwitch = 0, dropped = 0;
  Trigger t;
  CodeItem oldCode;
  if (version < 71) {
    if (fscanf(f, "%d %d %d %d", &lx, &ly, &oldKind, &oldSetting) != 4) return cut("label line");
    std::string time, keywords;
    if (!dbReadToken(f, time) || !dbReadToken(f, keywords)) return cut("time and keywords");
    Trigger::setTimeText(t.time3, time);
    t.setKeywords(keywords.c_str());
    // The reset comes before timeReference and the mapped kind, which would otherwise be at risk
    // of being cleared. The time and keywords set before it survive, as the tests of old kinds
    // expect.
    t.reset();
    t.timeReference = oldSetting;
    mapOldKind(t, oldKind);
    if (!oldCode.read(f, version)) return cut("old code block");
  } else if (version == 71) {
    if (fscanf(f, "%d %d %d %d %d", &lx, &ly, &oldKind, &oldSwitch, &dropped) != 5)
      return cut("label line");
    if (!t.read(f, version)) return cut("trigger");
    t.reset();
    // Version 71 used 13 for two meanings and told them apart by the switch: 13 with switch 1
    // stays 13, 13 with switch 0 becomes 17. Other kinds map as in older records.
    if (oldKind == 13)
      t.kind = oldSwitch != 0 ? 13 : 17;
    else
      mapOldKind(t, oldKind);
  } else {
    if (fscanf(f, "%d %d", &lx, &ly) != 2) return cut("label line");
    if (!t.read(f, version)) return cut("trigger");
  }
  LinkGeom g(nullptr, -1, nullptr, -1);
  if (!g.read(f, version)) return cut("link geometry");
  ObjFields obj;
  if (!readObjFields(f, version, obj)) return cut("object part");
  RateDef r = rate;
  if (!r.read(f, version)) return cut("rate");
  PlacedObject label;
  std::string triggerName;
  // Records before version 26 have no scope label; the freshly built one is applied in its place.
  // The trigger's name follows the label only in versions 65 to 70.
  if (version >= 26) {
    if (!label.read(f, version)) return cut("scope label");
    if (version >= 65 && version <= 70 && !dbReadToken(f, triggerName))
      return cut("trigger name");
  }
  // Everything is read: apply.
  labelX = lx;
  labelY = ly;
  trigger.takeFrom(t);
  trigger.owner = this;
  geom = g;
  geom.fromName = g.fromName ? strdup(g.fromName) : nullptr;
  geom.toName = g.toName ? strdup(g.toName) : nullptr;
  applyObjFields(obj);
  rate = r;
  label.copyTo(&scopeLabel);
  scopeLabel.id = label.id;
  scopeLabel.stamp = label.stamp;   // the label read keeps its own stamp (copyTo renews it)
  scopeLabel.holder = this;
  // In versions 65 to 70 the object part's code is the trigger's condition, and the block read
  // earlier is the link's source. With "x > 1" in the object part and "return go;" in the old
  // block, the first moves to the trigger and the second takes its place.
  if (version >= 65 && version <= 70) {
    snprintf(trigger.name, sizeof trigger.name, "%s", triggerName.c_str());
    if (source.text != nullptr && source.text[0] != '\0') {
      // The condition has to be taken before freeText(), which releases the text it is taken from.
      trigger.setCondition(source.text);
      source.freeText();
      if (oldCode.text != nullptr) source.takeFrom(oldCode);
    }
  }
  pickPart = -1;
  return 1;
}

void LinkRep::moveBy(int dx, int dy) {
  labelX += dx;
  labelY += dy;
  geom.moveBy(dx, dy);
}

void LinkRep::moveTo(int px, int py) {
  // Pointer positions are scaled, label positions are not: at scale 2 a pointer at 300 means 150.
  int mx = (int)((float)px / scale), my = (int)((float)py / scale);
  if (pickPart == 11 && geom.to != nullptr && geom.to->type == TT_Synchro)
    behaviourServices()->removeSyncInput(coded(geom.to), this);
  if (locked) return;
  int n = name ? (int)strlen(name) : 0;
  switch (pickPart) {
    case 4:
      // Dragging by the name moves the whole link. Names count 8 units a character, so 4 * n puts
      // the pointer at the middle: for 5 characters and mx 100, labelX becomes 80.
      moveBy(mx - 4 * n - labelX, my - 12 - labelY);
      break;
    case 5:
      // Dragging by the mark left of the name moves the label alone and leaves the line where it
      // is.
      labelX = mx + 10;
      labelY = my - 7;
      break;
    default:
      geom.moveHandle(px, py, scale, pickPart);
      // A dragged source end lets go of its element; update() looks for a new one if the port is
      // -1.
      if (pickPart == 10) geom.from = nullptr;
      break;
  }
}

// A link counts as inside when its line or its label point is. The label test is strict and
// expects x1 < x2 and y1 < y2, so a point on the border is outside. A hit also selects the link.
int LinkRep::isInside(int x1, int y1, int x2, int y2) {
  bool in = geom.isInside(x1, y1, x2, y2, scale) ||
            (labelX > x1 && labelX < x2 && labelY > y1 && labelY < y2);
  if (in) select(1);
  return in ? 1 : 0;
}

// Tests the line's handles first, then the mark, the name and the scope label, so the handles win
// where they overlap. The part found is kept in pickPart, which moveTo() uses to decide what a
// drag moves. Returns the link, its scope label, or null when nothing was hit or the link is
// detached.
Base* LinkRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached()) return nullptr;
  int handle = geom.hitTest(px, py, scale);
  if (handle != -1) {
    pickPart = (int16_t)handle;
    return this;
  }
  float s = scale;
  int n = name ? (int)strlen(name) : 0;
  bool inY = py > (labelY - 4) * s && py < (labelY + 15) * s;
  // The mark and the name share the strip from labelX + 4 to labelX + 5, and the mark wins as it
  // is tested first: at scale 2 with labelX 150, px 309 gives part 5.
  if (inY && px > (labelX - 14) * s && px < (labelX + 5) * s) {
    pickPart = 5;
    return this;
  }
  // With an empty name the right limit lies left of the left one, so this part cannot be hit.
  if (inY && px > (labelX + 4) * s && px < (labelX + 8 * n) * s) {
    pickPart = 4;
    return this;
  }
  if (scopeLabel.type != 0 && scopeLabel.pick(px, py, mode) != nullptr) {
    pickPart = 0;
    return &scopeLabel;
  }
  return nullptr;
}

Base* LinkRep::duplicate() { return new LinkRep(this); }

// Spot 0 is the label's position; other numbers are passed on as control points of the line.
void LinkRep::getPos(int spot, int out[2]) {
  if (spot == 0) {
    out[0] = labelX;
    out[1] = labelY;
    return;
  }
  geom.getControlPoint(spot, out);
}

// The link answers before its scope label. As select() marks both, the label is returned only when
// the link itself is not selected or is not of the type asked for.
Base* LinkRep::getSelectedOf(int t) {
  if (selCount > 0 && (t == ALL || t == type)) return this;
  return scopeLabel.getSelectedOf(t);
}

Base* LinkRep::getSelected() {
  if (selCount > 0) return this;
  return scopeLabel.getSelected();
}

int LinkRep::select(int n) {
  scopeLabel.select(n);
  return BaseObj::select(n);
}

void LinkRep::unselect() {
  scopeLabel.select(0);
  BaseObj::unselect();
}

// The ends are found again through the logic, so the link's logic must be set before this is
// called.
int LinkRep::relink() {
  BaseObj::relink();
  geom.relink(logic, baseClass);
  trigger.owner = this;
  return 0;
}

// Ends a drag by joining each loose end, one whose port is -1, to the element under it. An end
// with another port is left alone. Returns 1 in every case, also when nothing was found.
int LinkRep::update() {
  // Without a logic of this type there are no element lists to search, so the ends stay as they
  // are.
  LogkRep* owner = dynamic_cast<LogkRep*>(logic);
  if (owner == nullptr) {
    pickPart = -1;
    return 1;
  }
  auto elementAt = [&](int px, int py, const int* kinds, int n) -> BaseObj* {
    // The order of kinds decides first: an element of an earlier kind wins over one of a later
    // kind at the same point. Within a list the search runs backwards, so the later element wins.
    // A point on a side counts as well as one within the element.
    for (int i = 0; i < n; i++) {
      ElementList* list = owner->listOf(kinds[i]);
      if (list == nullptr) continue;
      for (int j = list->count() - 1; j >= 0; j--) {
        BaseObj* e = list->at(j);
        if (e == nullptr || e == this || e->isDetached()) continue;
        if (e->pickType(px, py, 0, kinds[i]) == e || e->hitSide(px, py) != -1) return e;
      }
    }
    return nullptr;
  };
  if (geom.fromPort == -1) {
    int fx, fy;
    geom.getFromPoint(&fx, &fy);
    // The search uses scaled positions: at scale 2 an end at 150 is looked up at 300.
    fx = (int)((float)fx * scale);
    fy = (int)((float)fy * scale);
    static const int sources[] = {TT_Task, TT_State, TT_Delay, TT_Group};
    if (BaseObj* e = elementAt(fx, fy, sources, 4)) {
      int port = e->hitSide(fx, fy);
      // A point within the element but on none of its sides joins at port 0, as -1 would still
      // mark the end as loose.
      geom.setFrom(e, port == -1 ? 0 : port);
      e->setSelectMark(0);
    }
  }
  if (geom.toPort == -1) {
    int tx, ty;
    geom.getToPoint(&tx, &ty);
    tx = (int)((float)tx * scale);
    ty = (int)((float)ty * scale);
    static const int targets[] = {TT_Task,    TT_State,    TT_Action, TT_Choice,
                                  TT_Synchro, TT_Splitter, TT_Delay,  TT_Group};
    BaseObj* e = elementAt(tx, ty, targets, 8);
    if (e == nullptr) {
      // The synchro has to be told while geom.to still points to it, so this comes before the
      // pointer is cleared.
      if (geom.to != nullptr && geom.to->type == TT_Synchro)
        behaviourServices()->removeSyncInput(coded(geom.to), this);
      geom.to = nullptr;
      geom.toPort = -1;
      pickPart = -1;
      return 1;
    }
    int port = e->hitSide(tx, ty);
    geom.setTo(e, port == -1 ? 0 : port);
    e->setSelectMark(0);
    // A synchro keeps track of the links that end in it; the destructor and unlink() withdraw what
    // is added here.
    if (e->type == TT_Synchro) behaviourServices()->addSyncInput(e, this);
  }
  pickPart = -1;
  return 1;
}

void LinkRep::setTarget(Base* element, int port) {
  if (element != nullptr && element->type == TT_Synchro)
    behaviourServices()->removeSyncInput(coded(element), this);
  geom.setTo(element, port);
}

void LinkRep::unlink(Base* obj) {
  BaseObj::unlink(obj);
  if (obj == nullptr || obj == this) return;
  // Either end going away stops the link from being an input of the synchro. This needs both
  // pointers, so it runs before geom.unlink().
  if (geom.to != nullptr && geom.to->type == TT_Synchro && (obj == geom.to || obj == geom.from))
    behaviourServices()->removeSyncInput(coded(geom.to), this);
  geom.unlink(obj);
}

void LinkRep::connectArrow(GfxObjList* list) {
  if (list == nullptr) return;
  int fx, fy, tx, ty;
  geom.getFromPoint(&fx, &fy);
  geom.getToPoint(&tx, &ty);
  // The loop does not stop at a hit: if several elements of the list touch the same end, the last
  // one gets it.
  for (int i = 0; i < list->count(); i++) {
    BaseObj* e = coded(list->get(i));
    if (e == nullptr || e == this) continue;
    int port = e->hitSide(fx, fy);
    if (port != -1) geom.setFrom(e, port);
    port = e->hitSide(tx, ty);
    if (port != -1) {
      if (geom.to != nullptr && geom.to->type == TT_Synchro)
        behaviourServices()->removeSyncInput(coded(geom.to), this);
      geom.setTo(e, port);
    } else if (e->getPointLink(2, tx, ty) != -1 && e->getPoint(2) != nullptr) {
      geom.setTo(e->getPoint(2), 0);
    }
  }
}

// Returns the first complaint found, or what the scope label's check gives when the link itself
// has none. The open ends are tested first because the tests after it use geom.from.
const char* LinkRep::check() {
  if (geom.from == nullptr || geom.to == nullptr) {
    // The fixed text takes 24 characters and the terminator one, so 32 more than the name is
    // enough.
    size_t n = strlen(name) + 32;
    char* out = strGetNew((int)n);
    snprintf(out, n, "%s: Close all Transitions!", name);
    return out;
  }
  // The type is compared before the cast, since static_cast does not check that the element is a
  // group.
  if (geom.from->type == TT_Group && static_cast<GroupRep*>(geom.from)->reentrant != 0) {
    size_t n = strlen(geom.from->name) + 48;
    char* out = strGetNew((int)n);
    snprintf(out, n, "%s: Reentrant Groups cannot have Links!", geom.from->name);
    return out;
  }
  if (const char* error = checkFrequency(this, rate)) return error;
  return scopeLabel.check();
}

void LinkRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }
int LinkRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int total = BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  // The trigger holds code texts and adds no name of its own, so it is left out of a search by
  // name.
  if (!nameOnly) total += trigger.searchCode(pattern, replacement, replace, hits);
  total += scopeLabel.searchCode(pattern, replacement, replace, nameOnly, hits);
  return total;
}

const char* LinkRep::defaultSource() { return TRANSITION_DEFAULT_SOURCE; }

// ---------------------------------------------------------------------------------------------

LinkRep* LinkList::create(LogkRep* logic, Base* from, int fromPort, Base* to, int toPort,
                          const char* linkName) {
  LinkRep* link = new LinkRep(from, fromPort, to, toPort, linkName);
  link->setLogic(logic);
  add(link);
  return link;
}

void LinkList::followElement(Base* element, int dx, int dy) {
  for (int i = 0; i < count(); i++) {
    LinkRep* link = static_cast<LinkRep*>(at(i));
    if (link == nullptr || link->geom.from != element) continue;
    // Only a link that moves as a whole is shifted: a loop back to the same element, or one with a
    // loose target. Shifting a link to another element would pull its far end away from that
    // element.
    if (link->geom.to == element || link->geom.to == nullptr) link->moveBy(dx, dy);
  }
}
