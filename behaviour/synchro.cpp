// Synchros: inputs and their ports, record with the old forms, relinking by name.
#include "behaviour/synchro.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "behaviour/behaviour_services.h"
#include "behaviour/logic.h"
#include "behaviour/splitter.h"
#include "behaviour/transition.h"
#include "core/kernel_flavour.h"
#include "dbobj/arrow_node.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

namespace {

// Longest input line read; a longer one is damaged.
constexpr size_t kInputLineWidth = 4096;

// One input line: "type name path" (tab-separated). 1 done; 0 at the end of the file or on a
// line that is too long or does not hold the three fields.
int readInputLine(FILE* f, SyncRep::PendingInput& out) {
  std::string line;
  int c = 0;
  // Skip the end of the previous line.
  while ((c = fgetc(f)) == '\n' || c == '\r') {
  }
  // The loop above also passes over empty lines, so the end of the file here means that no input
  // line is left.
  if (c == EOF) return 0;
  while (c != EOF && c != '\n') {
    if (c != '\r') line += (char)c;
    // Tested after each character, so the text never grows past 4097: a line of 4096 characters
    // passes, the next one fails it.
    if (line.size() > kInputLineWidth) return 0;
    c = fgetc(f);
  }
  char* end = nullptr;
  const char* text = line.c_str();
  long type = strtol(text, &end, 10);
  // strtol leaves end at the start when it finds no number, which tells a missing type from a type
  // of 0.
  if (end == text) return 0;
  std::string fields[2];
  // Splits the rest at tabs and blanks: "70", "Idle" and "***" separated by tabs give type 70,
  // name Idle and an empty path. Text after the third field is ignored.
  const char* p = end;
  for (std::string& field : fields) {
    while (*p == '\t' || *p == ' ') p++;
    const char* start = p;
    while (*p != '\0' && *p != '\t' && *p != ' ') p++;
    if (p == start) return 0;
    field.assign(start, (size_t)(p - start));
  }
  out.type = (int)type;
  out.name = fields[0].substr(0, SyncRep::kNameWidth);
  // "***" is what write puts for an absent path, since an empty field could not be told from a
  // missing one.
  out.path = fields[1] == "***" ? std::string() : fields[1].substr(0, SyncRep::kPathWidth);
  return 1;
}

}  // namespace

SyncRep::SyncRep(int cx, int cy, const char* syncName)
    : AnchoredElement(TT_Synchro, cx, cy, syncName, 1) {
  colour = 16777215;
  scopeLabel.holder = this;
  // Must precede the arrow, which starts at the bottom middle: outside an engine, with x 100 and y
  // 50, the size 20 by 10 puts it at (110, 60).
  fitSize();
  arrows[0] = new ArrowRep(x + width / 2, y + height, 30, this);
  arrows[0]->link.setFrom(this, 0);
  arrows[0]->setFromPort(0);
}

SyncRep::SyncRep(SyncRep* source)
    : AnchoredElement(TT_Synchro, 0, 0, source ? source->name : nullptr, 1) {
  scopeLabel.holder = this;
  if (source == nullptr) return;
  source->AnchorNodeObj::copyTo(static_cast<AnchorNodeObj*>(this));
  source->scopeLabel.copyTo(&scopeLabel);
  // Set again after the copy so that the label surely points to this synchro and not to the
  // source.
  scopeLabel.holder = this;
  waitTime = source->waitTime;
  waitOption = source->waitOption;
  copyArrowsFrom(source);
  // The source's inputs are not taken over; the copy gets its own later through addInput,
  // attachPoint or relink.
  inputs.clear();
  if (source->xpoint != nullptr) {
    xpoint = new PointRep(source->xpoint, this);
    attachPoint(xpoint);
  }
  id = -1;
}

SyncRep::~SyncRep() {
  if (logic != nullptr) logic->unlink(this);
  inputs.clear();
  pending.clear();
  PointRep* p = xpoint;
  // The slot is emptied before the delete, so code reached from the point's destructor finds no
  // exit point here. clear and deletePoint do the same.
  xpoint = nullptr;
  delete p;
}

int SyncRep::hasInput(Base* e) const {
  return std::find(inputs.begin(), inputs.end(), e) != inputs.end() ? 1 : 0;
}

int SyncRep::newId() {
  int result = AnchoredElement::newId();
  scopeLabel.newId();
  if (xpoint != nullptr) xpoint->newId();
  return result;
}

void SyncRep::clear() {
  if (!isAlias) {
    // The diagram is told while the point still exists, so this has to come before the delete. An
    // alias skips the whole block and leaves its point and inputs alone.
    if (logic != nullptr && xpoint != nullptr) logic->unlink(xpoint);
    PointRep* p = xpoint;
    xpoint = nullptr;
    delete p;
    inputs.clear();
    pending.clear();
  }
  AnchoredElement::clear();
}

int SyncRep::write(FILE* f) {
  if (f == nullptr || arrows[0] == nullptr) return 0;
  if (!arrows[0]->write(f)) return 0;
  fprintf(f, "%d\t%d\n", waitTime, waitOption);
  if (!scopeLabel.write(f)) return 0;
  // The count goes first because read relies on it to know how many input lines follow.
  fprintf(f, "%d\n", inputCount());
  for (Base* in : inputs) {
    BaseObj* e = dynamic_cast<BaseObj*>(in);
    // Inputs are stored by type, name and path, not by pointer; the path is baseClass, or "***"
    // when there is none, so that each line keeps three fields.
    const char* path = e != nullptr && e->baseClass != nullptr && e->baseClass[0] != '\0'
                           ? e->baseClass
                           : "***";
    fprintf(f, "%d\t%s\t%s\n", in->type, in->name != nullptr && in->name[0] ? in->name : "***",
            path);
  }
  if (!AnchorNodeObj::write(f)) return 0;
  if (xpoint != nullptr) {
    fputs("XPOINT\n", f);
    if (!xpoint->write(f)) return 0;
  } else {
    fputs("NULL\n", f);
  }
  return ferror(f) ? 0 : 1;
}

int SyncRep::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read synchro <%s>: %s missing, cut short or damaged\n",
                 name ? name : "", what);
    return 0;
  };
  // Names left from an earlier read are dropped at once, even if this read then fails.
  pending.clear();
  if (!readArrow(f, version, 0)) return cut("exit arrow");
  // wt starts from the current time because the box line of versions 15 to 25 holds none; the
  // other forms overwrite it.
  int nx = x, ny = y, w = width, wt = waitTime, opt = 0, size = 0;
  // The label is read into a temporary, so a record cut short further on leaves scopeLabel as it
  // was.
  PlacedObject label;
  if (version >= 15) {
    if (version <= 25) {
      if (fscanf(f, "%d %d %d %d", &nx, &ny, &w, &opt) != 4) return cut("box line");
    } else if (!readWaitLine(f, version, &wt, &opt)) {
      return cut("wait line");
    }
    if (!label.read(f, version)) return cut("scope label");
  } else {
    // Before version 15 there is no label record: five numbers are followed by the time and the
    // label text as tokens, and the fourth number becomes the label's scope.
    std::string time, text;
    if (fscanf(f, "%d %d %d %d %d", &nx, &ny, &w, &size, &opt) != 5 || !dbReadToken(f, time) ||
        !dbReadToken(f, text))
      return cut("box line");
    wt = waitSecondsOf(time.c_str());
    label.label.scope = size;
    label.labelChanged(text.c_str());
  }
  int n = 0;
  if (fscanf(f, "%d", &n) != 1) return cut("input count");
  // The bound is checked before the loop, so a damaged count cannot start a huge read.
  if (n < 0 || n > kMaxElementCount) return cut("input count");
  std::vector<PendingInput> named;
  for (int i = 0; i < n; i++) {
    PendingInput in;
    if (!readInputLine(f, in)) return cut("input line");
    named.push_back(in);
  }
  // None of the record forms read above holds a height, so the current one is handed on.
  if (!readNodeOver(f, version, nx, ny, w, height)) return cut("node record");
  PointRep* point = nullptr;
  bool isNew = false;
  if (version >= 28) {
    // The exit point is read in place when the synchro has one.
    exitPoint = xpoint;
    int ok = readPointSection(f, version, 3, &point, &isNew);
    // Reset before the result is looked at, so that a failed read does not leave it set.
    exitPoint = nullptr;
    if (!ok) return cut("exit point");
  }
  // Only a newly made point replaces the old one; a point read in place keeps its object and must
  // not be deleted.
  if (isNew) {
    delete xpoint;
    xpoint = point;
    equipPoint(xpoint);
  }
  // From here on nothing can fail, so the wait values, the label and the input names change
  // together or not at all.
  waitTime = wt;
  waitOption = opt;
  // The exit arrow leaves from the bottom middle, whatever port the file gave it.
  arrows[0]->setFromPort(0);
  label.copyTo(&scopeLabel);
  scopeLabel.id = label.id;
  scopeLabel.stamp = label.stamp;   // the label read keeps its own stamp (copyTo renews it)
  scopeLabel.holder = this;
  // These are still only names; relink turns them into pointers.
  pending = std::move(named);
  pickPart = -1;
  return 1;
}

int SyncRep::rename(const char* newName, int check) {
  int result = AnchoredElement::rename(newName, check);
  // Passes on name as it stands after the base call, not newName, so the exit point follows the
  // name the synchro really ended up with.
  if (xpoint != nullptr) xpoint->rename(name, 0);
  return result;
}

void SyncRep::moveBy(int dx, int dy) {
  AnchoredElement::moveBy(dx, dy);
  if (xpoint != nullptr) xpoint->moveBy(dx, dy);
}

void SyncRep::moveTo(int px, int py) {
  int mx = 0, my = 0;
  elementPointer(this, px, py, &mx, &my);
  if (locked) return;
  // The right edge is noted before x changes, since a drag of the left end must keep it in place.
  const int right = x + width;
  switch (pickPart) {
    case 5:
      moveBy(mx - (x + width / 2), my - (y + height / 2));
      break;
    case 3:
      // Both ends refuse a width of 10 or less: with the right edge at 140, pointer 120 gives
      // width 20, while pointer 131 would give 9 and changes nothing.
      if (right - mx > 10) {
        x = mx;
        width = right - mx;
      }
      break;
    case 4:
      if (mx - x > 10) width = mx - x;
      break;
    default:
      break;
  }
  // Worked out anew from the box: width 20 and height 10 give (x + 12, y + 15), the same place as
  // in fitSize.
  anchorX = x + width / 2 + 2;
  anchorY = y + height + 5;
  if (arrows[0] != nullptr) arrows[0]->moveTo(px, py);
  if (entryPoint != nullptr) entryPoint->moveTo(px, py);
  if (xpoint != nullptr) xpoint->moveTo(px, py);
}

int SyncRep::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached()) return 0;
  return selectWhenInside(this, x1, y1, x2, y2, x - 3, y - 3, x + width + 3, y + height + 3);
}

Base* SyncRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached()) return nullptr;
  if (Base* hit = scopeLabel.pick(px, py, mode)) return hit;
  const float s = scale > 0 ? scale : 1.0f;
  // Here the pointer is divided by the scale and the box stays unscaled: at scale 2 the point
  // (220, 110) becomes (110, 55).
  const int ux = (int)((float)px / s), uy = (int)((float)py / s);
  Base* hit = nullptr;
  // The two end handles come before the body, whose box with its margin of 5 covers them at the
  // usual height of 10; the other way round they could not be grabbed.
  if (abs(ux - x) <= 4 && abs(uy - (y + height / 2)) <= 4) {
    pickPart = 3;
    hit = this;
  } else if (abs(ux - (x + width)) <= 4 && abs(uy - (y + height / 2)) <= 4) {
    pickPart = 4;
    hit = this;
  } else if (nameLabelHit(this, px, py, anchorX, anchorY) ||
             (ux >= x - 5 && ux <= x + width + 5 && uy >= y - 5 && uy <= y + height)) {
    pickPart = 5;
    hit = this;
  } else {
    hit = NodeObj::pick(px, py, mode);
  }
  // In this mode an arrow or the exit point wins over a hit already found on the bar, unlike in
  // the splitter, where the bar comes first.
  if (mode == 1112) {
    if (Base* a = pickArrows(px, py, mode)) return a;
    if (xpoint != nullptr)
      if (Base* p = xpoint->pick(px, py, mode)) return p;
  }
  return hit;
}

Base* SyncRep::duplicate() { return new SyncRep(this); }

void SyncRep::getPos(int spot, int out[2]) {
  if (spot == 0) {
    out[0] = x + width / 2;
    out[1] = y + height;
  } else if (spot == 99) {
    out[0] = x + width;
    out[1] = y + height / 2;
  } else {
    const int n = inputCount();
    // Input ports divide the top edge evenly in whole pixels: width 50 with 3 inputs gives steps
    // of 12, so ports 1 to 3 lie at x + 12, x + 24 and x + 36. Without inputs port 1 is the
    // middle.
    out[0] = x + spot * (width / (n == 0 ? 2 : n + 1));
    out[1] = y;
  }
}

// Adds an input without touching the geometry, while addInput also widens the bar. An object
// already in the list is not added twice.
void SyncRep::attachPoint(Base* e) {
  // The synchro's own exit point leads out of it: no input.
  if (e == nullptr || (e == xpoint && xpoint != nullptr) || e->type == 3) return;
  if (hasInput(e)) return;
  // An entry point is always the first input.
  if (e->type == 2)
    inputs.insert(inputs.begin(), e);
  else
    inputs.push_back(e);
  renumberInputs();
}

int SyncRep::addInput(Base* e) {
  // A refused object changes nothing, and the caller just gets the current count back.
  if (e == nullptr || e->type == 3 || hasInput(e)) return inputCount();
  if (e->type == 2)
    inputs.insert(inputs.begin(), e);
  else
    inputs.push_back(e);
  // Ten pixels more for each input, with the name moved along; removeInput takes back the same
  // amount.
  width += 10;
  anchorX += 10;
  renumberInputs();
  return inputCount();
}

int SyncRep::removeInput(Base* e) {
  auto it = std::find(inputs.begin(), inputs.end(), e);
  if (e == nullptr || it == inputs.end()) return inputCount();
  inputs.erase(it);
  // A bar already at 20 or less is not narrowed, and then the name stays where it is too.
  if (width > 20) {
    width -= 10;
    anchorX -= 10;
  }
  renumberInputs();
  return inputCount();
}

// Makes each port equal to the place in the list plus one, the spot number getPos expects. It has
// to run after every change of the list, because an insertion at the front or a removal shifts the
// others. Each kind of input keeps its port in a different field.
void SyncRep::renumberInputs() {
  for (int i = 0; i < inputCount(); i++) {
    Base* in = inputs[(size_t)i];
    const int port = i + 1;
    if (in->type == 2) {
      if (PointRep* p = dynamic_cast<PointRep*>(in)) p->spot = port;
    } else if (in->type == TT_Link) {
      if (LinkRep* l = dynamic_cast<LinkRep*>(in)) l->geom.toPort = port;
    } else if (ArrowNodeObj* node = dynamic_cast<ArrowNodeObj*>(in)) {
      // Only an arrow that ends at this synchro is changed, so one that leads elsewhere keeps its
      // port.
      if (node->arrow != nullptr && node->arrow->link.to == this) node->arrow->link.toPort = port;
    } else if (AnchoredElement* a = dynamic_cast<AnchoredElement*>(in)) {
      // An element stands in the list once, so if two of its arrows lead here both get the same
      // port.
      for (ArrowRep* arrow : a->arrows)
        if (arrow != nullptr && arrow->link.to == this) arrow->link.toPort = port;
    }
  }
}

void SyncRep::setWaitTime(const char* text) { waitTime = waitSecondsOf(text); }

Base* SyncRep::getSelectedOf(int typeCode) {
  if (Base* hit = AnchoredElement::getSelectedOf(typeCode)) return hit;
  if (xpoint != nullptr)
    if (Base* hit = xpoint->getSelectedOf(typeCode)) return hit;
  return scopeLabel.getSelectedOf(typeCode);
}

Base* SyncRep::getSelected() {
  if (Base* hit = AnchoredElement::getSelected()) return hit;
  if (xpoint != nullptr)
    if (Base* hit = xpoint->getSelected()) return hit;
  return scopeLabel.getSelected();
}

int SyncRep::select(int n) {
  int result = AnchoredElement::select(n);
  if (xpoint != nullptr) xpoint->select(n);
  scopeLabel.select(n);
  return result;
}

int SyncRep::relink() {
  fitSize();
  AnchoredElement::relink();
  if (xpoint != nullptr) xpoint->relink();
  LogkRep* l = dynamic_cast<LogkRep*>(logic);
  for (const PendingInput& in : pending) {
    Base* found = nullptr;
    if (in.type == 2) {
      // An entry point is accepted only if the stored name equals the synchro's own.
      if (entryPoint != nullptr && name != nullptr && in.name == name) found = entryPoint;
    } else if (l != nullptr) {
      // Needs the diagram, so without one the other names stay unresolved. Names that are not
      // found are dropped when pending is cleared below.
      found = l->findElement(in.type, in.name.c_str(), in.path.c_str());
    }
    // The list may already hold the element, for example from an earlier attachPoint, so it is
    // checked before adding.
    if (found != nullptr && !hasInput(found)) inputs.push_back(found);
  }
  pending.clear();
  // Each input widens the bar and moves the name as addInput does (not in an engine, which
  // keeps the geometry of its files).
  if (!kernelIsEngine()) {
    // Computed from the count rather than added up, so a second relink gives the same result: 3
    // inputs make width 50 and the name at x + 42, as three addInput calls on a fresh bar would.
    width = 20 + 10 * inputCount();
    anchorX = x + 12 + 10 * inputCount();
  }
  renumberInputs();
  return 0;
}

int SyncRep::update() {
  AnchoredElement::update();
  if (xpoint != nullptr) xpoint->update();
  return 1;
}

void SyncRep::unlink(Base* obj) {
  AnchoredElement::unlink(obj);
  // removeInput also narrows the bar and renumbers the inputs that remain.
  if (obj != nullptr && hasInput(obj)) removeInput(obj);
}

const char* SyncRep::check() {
  if (const char* error = checkPointAndArrows()) return error;
  if (xpoint != nullptr)
    if (const char* error = xpoint->check()) return error;
  return scopeLabel.check();
}

int SyncRep::hitSide(int px, int py) {
  // The whole bar with a margin of 3 answers with the next free port: with 2 inputs it returns 3.
  if (px >= x - 3 && px <= x + width + 3 && py >= y - 3 && py <= y + height + 3)
    return inputCount() + 1;
  return -1;
}

Base* SyncRep::getPoint(int kind) { return kind == 3 ? xpoint : entryPoint; }

Base* SyncRep::setPoint(Base* object) {
  PointRep* point = dynamic_cast<PointRep*>(object);
  if (point == nullptr) return nullptr;
  if (point->type == 3) {
    // An exit point already present is not replaced; null tells the caller that the new one was
    // not taken.
    if (xpoint != nullptr) return nullptr;
    xpoint = point;
    equipPoint(point);
    if (point->id < 0) point->newId();
    return point;
  }
  return AnchoredElement::setPoint(point);
}

int SyncRep::isPointFree(int kind) {
  if (kind == 3) return xpoint == nullptr ? 1 : 0;
  return AnchoredElement::isPointFree(kind);
}

void SyncRep::deletePoint(int kind) {
  if (kind != 3) {
    AnchoredElement::deletePoint(kind);
    return;
  }
  PointRep* p = xpoint;
  xpoint = nullptr;
  delete p;
}

int SyncRep::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int n = AnchoredElement::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (xpoint != nullptr) n += xpoint->searchCode(pattern, replacement, replace, nameOnly, hits);
  return n + scopeLabel.searchCode(pattern, replacement, replace, nameOnly, hits);
}

void SyncRep::setBaseClass(const char* group) {
  AnchoredElement::setBaseClass(group);
  if (xpoint != nullptr) xpoint->setBaseClass(group);
}

int SyncRep::decHighlight() {
  if (xpoint != nullptr) xpoint->decHighlight();
  return AnchoredElement::decHighlight();
}

int SyncRep::onRuntimeMsgTyped(MonRecord* msg) {
  // Messages of type 3 go to the exit point, and its result is returned without highlighting the
  // exit arrow.
  if (msg != nullptr && msg->type == 3 && xpoint != nullptr) return xpoint->onRuntimeMsgTyped(msg);
  int value = BaseObj::onRuntimeMsgTyped(msg);
  if (value == 2) highlightArrow(0);
  return value;
}

void SyncRep::connectArrow(GfxObjList* list) {
  connectArrows(list, true);
  // Attached after the arrows, yet it becomes input 1, because attachPoint puts an object of type
  // 2 at the front; a missing entry point is ignored.
  attachPoint(entryPoint);
  attachPoint(xpoint);
}

void SyncRep::fitSize() {
  if (kernelIsEngine()) return;
  width = 20;
  height = 10;
  anchorX = x + 12;
  anchorY = y + 15;
}

void SyncRep::setLogic(BaseObj* owner) {
  AnchoredElement::setLogic(owner);
  if (xpoint != nullptr) xpoint->setLogic(owner);
}

Base* SyncRep::findByTypeId(int typeCode, int wanted) {
  // Both the type and the id must match the exit point; otherwise the search goes on in the base
  // class.
  if (xpoint != nullptr && typeCode == 3 && xpoint->id == wanted) return xpoint;
  return AnchoredElement::findByTypeId(typeCode, wanted);
}

// ---------------------------------------------------------------------------------------------

int LogicBehaviourServices::addSyncInput(BaseObj* synchro, Base* input) {
  SyncRep* s = dynamic_cast<SyncRep*>(synchro);
  // An object that is no synchro gives 0; otherwise the result is the number of inputs after the
  // call.
  return s != nullptr ? s->addInput(input) : 0;
}

int LogicBehaviourServices::removeSyncInput(BaseObj* synchro, Base* input) {
  // While the synchro is being destroyed it is no SyncRep any more: nothing to take out.
  SyncRep* s = dynamic_cast<SyncRep*>(synchro);
  return s != nullptr ? s->removeInput(input) : 0;
}
