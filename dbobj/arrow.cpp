/*
 * Keeps an arrow's link, label and flags in step while it is built, copied, loaded, dragged and
 * retargeted. A drag depends on order: pick records the handle in pickPart, moveTo moves that
 * handle, and update reads it to settle the drop, then resets it. A target that is a synchro also
 * keeps a list of inputs, so the drag methods and setTarget report changes to it through
 * behaviourServices. Loading gathers the values in locals and commits them once nothing more can
 * fail.
 */
#include "dbobj/arrow.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"

namespace {

constexpr int kArrowType = 4;
constexpr int kSynchro = 10;
constexpr int kDelay = 13;
constexpr int kExitPoint = 3;
// Pick mode of the drop's target search.
constexpr int kDropPickMode = 1113;

// Gives null both for a null pointer and for a Base that is not a BaseObj, so callers test the
// result before using it.
BaseObj* coded(Base* b) { return b != nullptr ? dynamic_cast<BaseObj*>(b) : nullptr; }

// Consumes at most one line end (LF, CR LF or a lone CR) and puts any other character back. A
// newline in the fscanf format would skip all following white space instead, including blanks or
// empty lines that belong to the label.
void skipLineEnd(FILE* f) {
  int c = fgetc(f);
  if (c == '\r') c = fgetc(f);
  if (c != '\n' && c != EOF) ungetc(c, f);
}

}  // namespace

ArrowRep::ArrowRep(int x, int y, Base* element)
    : PointlessObj(kArrowType, "Arrow"), link(x, y, 40) {
  init(element);
}

ArrowRep::ArrowRep(int x, int y, int dy, int dx, Base* element)
    : PointlessObj(kArrowType, "Arrow"), link(x, y, dy, dx) {
  init(element);
}

ArrowRep::ArrowRep(int x, int y, int dy, Base* element)
    : PointlessObj(kArrowType, "Arrow"), link(x, y, dy) {
  init(element);
}

// Shared by the constructors that start a fresh arrow. placeLabel comes last because it computes
// the label position from the link's two ends.
void ArrowRep::init(Base* element) {
  // exitPort: the spot the arrow leaves from until its element says otherwise.
  exitPort = 6;
  link.setFrom(element, 6);
  dangling = 1;
  immediate = 0;
  label.holder = this;
  placeLabel();
}

ArrowRep::ArrowRep(ArrowRep* source, Base* element)
    : PointlessObj(kArrowType, "Arrow"), link(0, 0, 0) {
  label.holder = this;
  if (source == nullptr) {
    init(element);
    return;
  }
  assign(source);
  // The qualified call runs the BaseObj copy alone. The link and label have already been taken
  // over by assign.
  source->BaseObj::copyTo(static_cast<BaseObj*>(this));
  id = -1;
  label.holder = this;
  link = source->link;   // without the pending names
  // The copy leaves the new element by the port the source used, not by the default 6 of init.
  link.setFrom(element, source->link.fromPort);
  link.to = nullptr;
  link.toPort = -1;
  dangling = source->dangling;
  immediate = source->immediate;
}

ArrowRep::~ArrowRep() = default;

void ArrowRep::assign(ArrowRep* source) {
  if (source == nullptr || source == this) return;
  copyFrom(source);
  // The pending names are copied too, so that an arrow not yet relinked stays resolvable.
  link = source->link;
  // Each arrow frees its own names in clear, so the strings are duplicated here; sharing the
  // pointers would free them twice.
  if (source->link.fromName != nullptr) link.fromName = strdup(source->link.fromName);
  if (source->link.toName != nullptr) link.toName = strdup(source->link.toName);
  source->label.copyTo(&label);
  label.holder = this;
  dangling = source->dangling;
  immediate = source->immediate;
  exitPort = source->exitPort;
}

// The label gets an id of its own, but only the arrow's result is returned.
int ArrowRep::newId() {
  int result = BaseObj::newId();
  label.newId();
  return result;
}

// The names come from strdup, hence free. Setting them to null makes a second clear harmless.
void ArrowRep::clear() {
  free(link.fromName);
  free(link.toName);
  link.fromName = nullptr;
  link.toName = nullptr;
  BaseObj::clear();
}

// Writes the layout that read expects from version 413 on. The order of the four numbers, then
// label, link and object fields, must stay the same in both methods. On failure the lines already
// written remain in the file.
int ArrowRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\n", dangling, immediate, link.word, exitPort);
  if (!label.write(f)) return 0;
  if (!link.write(f)) return 0;
  return BaseObj::write(f);
}

// Three layouts exist for the flags and label; the link and object fields follow in each.
// Everything is read into locals first, so a return of 0 leaves the arrow as it was.
int ArrowRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  // The word of the flags line is the link's word, which the link's own line then gives.
  int inDangling = dangling, inImmediate = 0, inWord = 0, inExitPort = exitPort;
  PlacedObject inLabel;
  inLabel.holder = this;
  int ok = 0;
  // Four numbers: "1 0 7 6" gives dangling 1, immediate 0, link word 7 and exit port 6.
  if (version >= 413) {
    ok = fscanf(f, "%d %d %d %d", &inDangling, &inImmediate, &inWord, &inExitPort) == 4;
    skipLineEnd(f);
    ok = ok && inLabel.read(f, version);
  } else if (version >= 15) {
    ok = fscanf(f, "%d %d %d", &inDangling, &inWord, &inExitPort) == 3;
    skipLineEnd(f);
    ok = ok && inLabel.read(f, version);
  } else {
    // Before version 15 the label was no full object: its scope sits in the flags line and its
    // text is a single token.
    int scope = 0;
    ok = fscanf(f, "%d %d %d %d", &inDangling, &inWord, &scope, &inExitPort) == 4;
    skipLineEnd(f);
    std::string text;
    ok = ok && dbReadToken(f, text);
    if (ok) {
      inLabel.label.scope = scope;
      inLabel.labelChanged(text.c_str());
    }
  }
  if (!ok) {
    kernelReport("cannot read arrow of <%s>: flags or label cut short; arrow unchanged\n",
                 link.from != nullptr ? link.from->name : "");
    return 0;
  }
  // The read works on a copy of the link, so a failure half way cannot damage the real one.
  LinkGeom inLink(link);
  if (!inLink.read(f, version)) return 0;
  ObjFields obj;
  if (!readObjFields(f, version, obj)) return 0;

  // Nothing below can fail; the commit starts here.
  dangling = inDangling;
  immediate = inImmediate;
  exitPort = inExitPort;
  link = inLink;   // names are not copied: take them over
  link.fromName = inLink.fromName;
  link.toName = inLink.toName;
  // Ownership of both names has passed to this arrow, so the temporary must no longer refer to
  // them.
  inLink.fromName = nullptr;
  inLink.toName = nullptr;
  // The label read takes the place of the old one with its own identity (copyTo would make
  // it a copy: new id, fresh stamp, the read label as origin).
  Base* keepOrigin = label.origin;
  inLabel.copyTo(&label);
  // A copied origin would point to inLabel, which disappears when this method returns.
  label.origin = keepOrigin;
  label.id = inLabel.id;
  label.stamp = inLabel.stamp;
  // Base::copyTo clears the lock, so the value read from the file is put back.
  label.locked = inLabel.locked;
  label.holder = this;
  applyObjFields(obj);
  return 1;
}

void ArrowRep::moveBy(int dx, int dy) {
  link.moveBy(dx, dy);
  label.moveBy(dx, dy);
}

void ArrowRep::moveTo(int mx, int my) {
  if (locked) return;
  // The synchro loses this input as soon as its arrow end is dragged. link.to stays set until the
  // drop, so each further move repeats the call; dropping on the synchro again adds the input back
  // in update.
  if (pickPart == 11 && link.to != nullptr && link.to->type == kSynchro)
    behaviourServices()->removeSyncInput(coded(link.to), link.from);
  link.moveHandle((int)((float)mx * scale), (int)((float)my * scale), scale, pickPart);
  if (pickPart == 10)
    if (BaseObj* from = coded(link.from)) from->setSelectMark(ALL);
  placeLabel();
}

int ArrowRep::isInside(int x1, int y1, int x2, int y2) {
  (void)x1;
  (void)y1;
  (void)x2;
  (void)y2;
  return 0;
}

// pickPart is reset first, so a miss leaves -1 and a following update changes nothing but
// pickPart. The label is tried before the line and in every mode, while the line itself answers
// only to ALL.
Base* ArrowRep::pick(int mx, int my, int mode) {
  pickPart = -1;
  BaseObj* from = coded(link.from);
  if (link.from == nullptr || (from != nullptr && from->isDetached())) return nullptr;
  if (link.to != nullptr && link.to->isAlias) return nullptr;
  if (Base* hit = label.pick(mx, my, mode)) {
    pickPart = 0;
    return hit;
  }
  if (mode != ALL) return nullptr;
  pickPart = (int16_t)link.hitTest(mx, my, scale);
  if (pickPart != -1) {
    // The element receives the same handle number as the arrow.
    link.from->pickPart = pickPart;
    return this;
  }
  return nullptr;
}

Base* ArrowRep::duplicate() { return new ArrowRep(this, link.from); }

void ArrowRep::getPos(int spot, int out[2]) { link.getControlPoint(spot, out); }

Base* ArrowRep::getSelectedOf(int typeCode) {
  if (selCount > 0 && (typeCode == kArrowType || typeCode == ALL)) return this;
  return label.getSelectedOf(typeCode);
}

Base* ArrowRep::getSelected() {
  if (selCount >= 1) return this;
  return label.getSelected();
}

int ArrowRep::select(int n) {
  BaseObj::select(n);
  label.select(n);
  Base* from = link.from;
  if (from != nullptr) {
    if (from->type == kDelay && n == 0 && behaviourServices()->delayOwner(from) != nullptr)
      from->select(0);
    // The count is assigned, not passed through select, so the element ends with exactly the
    // arrow's count.
    from->selCount = selCount;
  }
  return n;
}

void ArrowRep::unselect() {
  select(0);
  label.select(0);
}

int ArrowRep::relink() {
  BaseObj::relink();
  link.relink(logic, baseClass);
  return 0;
}

// Settles a drag according to pickPart: 10 recomputes the port on the source element, 11 looks for
// a new target, and other values change no link.
int ArrowRep::update() {
  if (pickPart == 10 && link.from != nullptr) {
    int fx = 0, fy = 0;
    link.getFromPoint(&fx, &fy);
    const int px = (int)((float)fx * scale), py = (int)((float)fy * scale);
    BaseObj* from = coded(link.from);
    int port = from != nullptr ? from->hitSide(px, py) : -1;
    // exitPort is the fallback when the end lies on no side, and is always used for a synchro. It
    // is not changed here, so it stays valid for later drags.
    if (port == -1 || link.from->type == kSynchro) port = exitPort;
    link.fromPort = port;
  } else if (pickPart == 11) {
    int tx = 0, ty = 0;
    link.getToPoint(&tx, &ty);
    const int px = (int)((float)tx * scale), py = (int)((float)ty * scale);
    Base* hit = nullptr;
    if (logic != nullptr) {
      // Exit points are refused as targets, so the search goes on past them.
      auto accept = [](Base* b) { return b != nullptr && b->type != kExitPoint ? b : nullptr; };
      hit = accept(logic->pickType(px, py, kDropPickMode, 5));
      if (hit == nullptr) hit = accept(logic->pickType(px, py, kDropPickMode, 70));
      // The first accepted hit wins, so the order decides between overlapping elements: type 5
      // comes before 70, then these five in turn, and 7 last. link.from is handed over as the
      // element to leave out.
      const int excepted[] = {6, 9, 10, 11, 13};
      for (int t : excepted) {
        if (hit != nullptr) break;
        hit = accept(logic->pickTypeExcept(px, py, kDropPickMode, t, link.from));
      }
      if (hit == nullptr) hit = accept(logic->pickType(px, py, kDropPickMode, 7));
    }
    if (hit != nullptr) {
      // A pending name would describe the target that this drop has just replaced.
      link.dropPendingTo();
      link.to = hit;
      dangling = 0;
      BaseObj* target = coded(hit);
      int port = target != nullptr ? target->hitSide(px, py) : -1;
      link.toPort = port == -1 ? 0 : port;
      // The synchro records the element the arrow leaves, not the arrow itself.
      if (hit->type == kSynchro) behaviourServices()->addSyncInput(target, link.from);
    } else {
      // The old synchro must be told before link.to is cleared, as the pointer is needed for the
      // call.
      if (link.to != nullptr && link.to->type == kSynchro)
        behaviourServices()->removeSyncInput(coded(link.to), link.from);
      link.dropPendingTo();
      link.to = nullptr;
      if (!dangling) {
        dangling = 1;
        immediate = 0;
      }
    }
  }
  pickPart = -1;
  return 1;
}

void ArrowRep::unlink(Base* obj) { link.unlink(obj); }

// Only immediate arrows can fail here, apart from a label error, and an orphan target is accepted.
// The text reads "<A> cannot Immediate to <B>!", with an empty name when an end is null.
const char* ArrowRep::check() {
  if (const char* error = label.check()) return error;
  if (!immediate) return nullptr;
  if (link.to != nullptr && link.to->isOrphan()) return nullptr;
  const char* fromName = link.from != nullptr ? link.from->name : "";
  const char* toName = link.to != nullptr ? link.to->name : "";
  checkMessage_.clear();
  checkMessage_.append("<").append(fromName).append("> cannot Immediate to <").append(toName);
  checkMessage_.append(">!\n");
  return checkMessage_.c_str();
}

void ArrowRep::describe(std::ostream& report) { codeGenServices()->describe(this, report); }

void ArrowRep::generate(FILE* f, int section) {
  (void)f;
  (void)section;
}

int ArrowRep::searchCode(const char* pattern, const char* replacement, int replace,
                         int nameOnly, GfxObjList* hits) {
  return BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits) +
         label.searchCode(pattern, replacement, replace, nameOnly, hits);
}

void ArrowRep::attachFrom(Base* element) {
  link.setFrom(element, 6);
  dangling = 1;
  immediate = 0;
  placeLabel();
}

void ArrowRep::setTo(Base* element, int port) {
  link.setTo(element, port);
  if (element != nullptr) {
    dangling = 0;
  } else {
    dangling = 1;
    immediate = 0;
  }
}

// The synchro call needs the old target, so it precedes the assignment. Passing null leaves the
// arrow dangling and clears immediate, and null is returned.
Base* ArrowRep::setTarget(Base* element) {
  if (link.to != nullptr && link.to->type == kSynchro)
    behaviourServices()->removeSyncInput(coded(link.to), link.from);
  link.dropPendingTo();
  link.to = element;
  if (element != nullptr) {
    dangling = 0;
  } else {
    dangling = 1;
    immediate = 0;
  }
  return element;
}

// Both values change together so that update's fallback agrees with the port in use.
void ArrowRep::setFromPort(int port) {
  exitPort = port;
  link.fromPort = port;
}

void ArrowRep::placeLabel() {
  int fx = 0, fy = 0, tx = 0, ty = 0;
  link.getFromPoint(&fx, &fy);
  link.getToPoint(&tx, &ty);
  // Integer arithmetic: with ends (100, 100) and (100, 140), x is 300 / 3 + 13 = 113 and y is 340
  // / 3 - 5 = 108.
  label.x = (tx + 2 * fx) / 3 + 13;
  label.y = (ty + 2 * fy) / 3 - 5;
}

// Sets the counts directly; unlike select, it does not write back to the element, so an element
// can call it from its own select.
void ArrowRep::copySelection(Base* other) {
  if (other == nullptr) return;
  selCount = other->selCount;
  label.selCount = other->selCount;
}
