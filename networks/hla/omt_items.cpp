/*
 * Implements the items of an OMT document: their creation by kind, box geometry, picking and
 * dragging, versioned text records, and lookup of the types they refer to. The base class writes
 * and reads the common part of a record and then hands over to the kind's writeKind or readKind,
 * which must agree line by line. Links between items are plain pointers that the records leave
 * out; unlink clears them when a target goes. Marking follows those pointers, while crossRef finds
 * its targets by name in the document. Visibility depends on the shared omtDisplay, and a pick
 * must come before a drag because it chooses the part moved.
 */
#include "networks/hla/omt_items.h"

#include <cctype>
#include <cstring>
#include <ostream>

#include "core/ctypes.h"
#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/record_io.h"
#include "draw/opengl_lib.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/hla/omt_def.h"

// With its default page of 0 the display shows class items until another page is set.
OmtDisplay omtDisplay;

const char* omtKindLabel(int kind) {
  // The labels are indexed by the OmtKind value, so their order has to match that enumeration.
  static const char* const labels[10] = {"Enumeration", "Complex", "Class",  "Interaction",
                                         "Infos",       "Variant", "Array",  "Basic",
                                         "Simple",      "Note"};
  return kind >= 0 && kind < 10 ? labels[kind] : "???";
}

OmtRep* newOmtItem(int kind, int x, int y, const char* name) {
  switch (kind) {
    case OMT_Enumeration: return new OmtEnum(x, y, name);
    case OMT_Complex: return new OmtComplex(x, y, name);
    case OMT_Class: return new OmtClass(x, y, name);
    case OMT_Interaction: return new OmtInteraction(x, y, name);
    case OMT_Variant: return new OmtVariant(x, y, name);
    case OMT_Array: return new OmtArray(x, y, name);
    case OMT_Basic: return new OmtBasic(x, y, name);
    case OMT_Simple: return new OmtSimple(x, y, name);
    default: return nullptr;
  }
}

namespace {

// A text line: tabs become blanks and runs of blanks one blank, in the item too.
void writeText(FILE* f, std::string& text) {
  // Saving therefore changes the text in memory as well, which is why the record writers take long
  // texts by non-const reference.
  collapseBlanks(&text);
  fileWriteString(f, text.c_str());
}

void writeString(FILE* f, const std::string& text) { fileWriteString(f, text.c_str()); }

// A string line cut to a field of width bytes (0: an owned text).
int readText(RecordIn& in, std::string* out, size_t width, const char* field) {
  return in.token(out, field, width);
}

// The name token: one blank-free word.
int readWord(RecordIn& in, std::string* out, const char* field) {
  if (!in.ok()) return 0;
  // The width 511 in the format leaves room for the terminating NUL; change both numbers together.
  char word[512];
  if (fscanf(in.file(), "%511s", word) != 1) return in.fail(field);
  int c;
  // Reads on to the end of the line so the next reader starts on a fresh one. A word of more than
  // 511 characters leaves a non-blank character here and fails instead of being split in two.
  while ((c = fgetc(in.file())) != EOF && c != '\n' && isspace(c)) {
  }
  if (c != EOF && c != '\n') return in.fail(field);  // more than one word on the line
  *out = word;
  return 1;
}

void writeField(FILE* f, OmtField& d) {
  // This is the order of the record, not of the struct, which declares resolution before
  // cardinality. readField takes the same order, so a change here needs one there.
  for (const std::string* s : {&d.name, &d.dataType, &d.cardinality, &d.units, &d.resolution,
                               &d.accuracy, &d.accuracyCondition, &d.nameNotes})
    writeString(f, *s);
  writeText(f, d.semantics);
}

int readField(RecordIn& in, OmtField* d, int v) {
  *d = OmtField();
  if (!readText(in, &d->name, 512, "field name") ||
      !readText(in, &d->dataType, 512, "field data type") ||
      !readText(in, &d->cardinality, 30, "field cardinality") ||
      !readText(in, &d->units, 10, "field units") ||
      !readText(in, &d->resolution, 20, "field resolution") ||
      !readText(in, &d->accuracy, 10, "field accuracy") ||
      !readText(in, &d->accuracyCondition, 40, "field accuracy condition") ||
      !readText(in, &d->nameNotes, 66, "field name notes"))
    return 0;
  // Records before version 119 end at the name notes. Reading a semantics line for version 118
  // would swallow the first line of whatever follows; the text stays empty from the reset above.
  return v < 119 || readText(in, &d->semantics, 0, "field semantics");
}

const char* sharing(int publish, int subscribe) {
  if (publish && subscribe) return "PublishSubscribe";
  if (publish) return "Publish";
  if (subscribe) return "Subscribe";
  return "Neither";
}

// Transportation and order words are compared without regard to case: a 1516 file writes
// "Receive" and "TimeStamp" where the document's defaults are "receive" and "timestamp".
const char* transportationOf(const std::string& t) {
  // The older spelling and the IEEE 1516 one both give the 1516 name, so "RELIABLE" becomes
  // "HLAreliable". An unknown or empty word gives "NA".
  const char* s = t.c_str();
  if (strEqualNoCase(s, "best_effort") || strEqualNoCase(s, "HLAbestEffort")) return "HLAbestEffort";
  if (strEqualNoCase(s, "reliable") || strEqualNoCase(s, "HLAreliable")) return "HLAreliable";
  return "NA";
}

const char* orderOf(const std::string& o) {
  if (strEqualNoCase(o.c_str(), "receive")) return "Receive";
  if (strEqualNoCase(o.c_str(), "timestamp")) return "TimeStamp";
  return "NA";
}

// The result points into the argument's own text, so it holds only while that string lives
// unchanged.
const char* orNa(const std::string& s) { return s.empty() ? "NA" : s.c_str(); }

// The IEEE 1516 name of a MOM item's name: "HLA" and the name with its first letter
// lower-cased, unless it starts with "HLA".
const char* hlaNameOf(bool mom, const std::string& name) {
  // With the MOM flag set, "Manager" gives "HLAmanager"; without it the name is returned as it
  // stands.
  if (!mom || strStartWith("HLA", name.c_str(), 1)) return strDupTemp(name.c_str());
  std::string n = name;
  // The cast keeps characters above 127 from reaching tolower as negative values, for which its
  // behaviour is undefined.
  if (!n.empty()) n[0] = (char)tolower((unsigned char)n[0]);
  return strDupTemp(("HLA" + n).c_str());
}

// Repeats passes of neighbour swaps until one pass swaps nothing: 3, 1, 2 becomes 1, 2, 3 in the
// first pass and the second confirms it. The strict comparison keeps items with equal keys in
// their order and lets the loop end; with "<=" equal neighbours would swap forever.
template <class T, class Key>
void exchangeSort(std::vector<T>& v, Key key) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    // Written as i + 1 < size because size - 1 would wrap around on an empty vector.
    for (size_t i = 0; i + 1 < v.size(); i++)
      if (key(v[i + 1]) < key(v[i])) {
        std::swap(v[i], v[i + 1]);
        swapped = true;
      }
  }
}

// The depth of a class or interaction up its superclass chain, stopping at a loop.
template <class Item>
int chainDepth(Item* item) {
  // Holds the items already passed, the start included. For A under B under C under A, the walk
  // from A counts B and C, meets A again and returns 2. An item without a superclass, or one that
  // is its own, has depth 0.
  std::vector<Item*> met{item};
  int d = 0;
  for (Item* s = item->superclass; s && s != met.back(); s = s->superclass) {
    for (Item* m : met)
      if (m == s) return d;
    met.push_back(s);
    d++;
  }
  return d;
}

}  // namespace

// --- OmtRep ------------------------------------------------------------------------------------

OmtRep::OmtRep(int k, int px, int py, const char* name)
    : PlainObj(TT_OmtItem, "OmtRep"), kind(k), x((int16_t)px), y((int16_t)py) {
  setOmtName(name ? name : "");
  if (!netBuild().laysOutBoxes()) {
    width = height = 0;   // the engine build: no box
    return;
  }
  updateBox();
}

// Mark-like working state (busy, errorState, the drag offset) is left out and starts at its
// defaults. The derived copies take superclass, basic and referencedTypes as pointers, so a
// duplicate refers to the same items as its source.
OmtRep::OmtRep(const OmtRep& o)
    : PlainObj(TT_OmtItem, "OmtRep"),
      kind(o.kind),
      omtName(o.omtName),
      nameNotes(o.nameNotes),
      mom(o.mom),
      x(o.x),
      y(o.y),
      width(o.width),
      height(o.height),
      level(o.level),
      highlighted(o.highlighted),
      fomRecord(o.fomRecord),
      left(o.left),
      top(o.top),
      right(o.right),
      bottom(o.bottom) {
  const_cast<OmtRep&>(o).BaseObj::copyTo(this);
  // Set after copyTo, so that the copy does not keep an identifier taken over from the source.
  id = -1;
}

// Other items may hold this one as superclass, basic item or referenced type without owning it; a
// link left behind would dangle.
OmtRep::~OmtRep() { dropModelLinksTo(this); }

void OmtRep::setOmtName(const char* name) {
  if (!name || omtName == name) return;
  // The name is turned into an identifier because the record stores it as a single blank-free
  // word; a blank inside would make readWord reject the record. Uniqueness is not checked here.
  const char* ident = strToIdentifier(name, nullptr);
  omtName = fieldCut(ident && ident[0] ? ident : "Omt", 512);
}

// The check argument is ignored and 1 is returned even for a null name, which leaves the old name
// in place.
int OmtRep::rename(const char* name, int) {
  setOmtName(name);
  return 1;
}

bool OmtRep::isMom() { return strEqualNoCase(mom.c_str(), "true"); }

// x and y are the unscaled centre; the four edges are scaled. With x 100, width 100 and scale 0.5,
// left is 25 and right is 75. The edges are stored values, so they follow a change of position,
// size or scale only when this runs again.
void OmtRep::updateBox() {
  const float s = scale;
  left = (int32_t)((x - width / 2) * s);
  top = (int32_t)((y - height / 2) * s);
  right = (int32_t)((x + width / 2) * s);
  bottom = (int32_t)((y + height / 2) * s);
}

void OmtRep::fitSize() {
  width = 100;
  height = 50;
  updateBox();
}

// Handle 0 is the centre; 1 to 8 run clockwise from the top left corner, so odd numbers are
// corners and even ones the middles of sides. Positions are unscaled. A handle out of range leaves
// out untouched.
void OmtRep::getPos(int handle, int out[2]) {
  static const int dx[9] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
  static const int dy[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
  if (handle < 0 || handle > 8) return;
  out[0] = x + dx[handle] * (width / 2);
  out[1] = y + dy[handle] * (height / 2);
}

int OmtRep::hitSide(int px, int py) {
  // The first handle within 10 units in both directions wins, so in a very small box the centre
  // hides the corners. For the default 100 by 50 box at (100, 100), the point (58, 80) hits handle
  // 1 at (50, 75).
  for (int h = 0; h <= 8; h++) {
    int p[2];
    getPos(h, p);
    if (std::abs(px - p[0]) <= 10 && std::abs(py - p[1]) <= 10) return h;
  }
  return -1;
}

bool OmtRep::isVisible() {
  // Highlighting overrides the hiding of MOM items, but not the page test below.
  if (omtDisplay.hideMom && isMom() && !highlighted) return false;
  static const int pageKinds[9] = {OMT_Class,  OMT_Interaction, OMT_Enumeration,
                                   OMT_Complex, OMT_Variant,    OMT_Array,
                                   OMT_Basic,   OMT_Simple,     OMT_Note};
  const int page = omtDisplay.page;
  // A page outside 0 to 8 shows every kind. The index is tested before the table is read.
  return page < 0 || page > 8 || pageKinds[page] == kind;
}

int OmtRep::isInside(int x1, int y1, int x2, int y2) {
  // The box must lie strictly inside the rectangle; touching an edge is not enough. A hit also
  // selects the item, so this is more than a query.
  if (!isVisible() || !(x1 < left && right < x2 && y1 < top && bottom < y2)) return 0;
  select(1);
  return 1;
}

Base* OmtRep::pick(int px, int py, int) {
  if (!isVisible()) return nullptr;
  // pickPart is kept for moveTo and is set even when the pick fails. Corners are tried before the
  // box, so one can be grabbed from slightly outside it.
  pickPart = (int16_t)hitSide(px, py);
  if (isCornerHandle(pickPart)) return this;
  if (px > left && px < right && py > top && py < bottom) {
    // A hit on the middle of a side, when inside the box, becomes part 0: it moves the item and
    // does not resize it.
    pickPart = 0;
    return this;
  }
  return nullptr;
}

void OmtRep::moveBy(int dx, int dy) {
  x = (int16_t)(x + dx);
  y = (int16_t)(y + dy);
}

void OmtRep::moveTo(int px, int py) {
  const int qx = (int)(px / scale), qy = (int)(py / scale);
  // The offset is recorded before the lock is tested, so it is updated for a locked item too.
  dragX = qx - x;
  dragY = qy - y;
  if (locked) return;
  // Parts 0 and -1 move the whole item, its centre jumping to the pointer.
  if (pickPart < 1) {
    x = (int16_t)qx;
    y = (int16_t)qy;
    const int* key = static_cast<const int*>(ogl_drw.keybd);
    OmtDef* doc = currentOmtDocument();
    if (key && *key && doc) {
      // The list belongs to this block, the items in it do not. Starting the test at the parent
      // includes direct children, since an item counts as its own descendant; o != this keeps the
      // dragged item from moving twice in a superclass loop.
      std::unique_ptr<std::vector<OmtRep*>> same(doc->newListOf(kind, 0));
      for (OmtRep* o : *same)
        if (o != this && o->getParent() && o->getParent()->isDescendantOf(this))
          o->moveBy(dragX, dragY);
    }
    return;
  }
  // dw and dh are the growth, mx and my the pointer's way from the dragged corner. Half of that
  // way goes to the centre so the opposite corner stays put. With scale 1 and edges 50, 75, 150,
  // 125, dragging corner 5 to (170, 135) gives size 120 by 60 and centre (110, 105), leaving left
  // at 50 and top at 75.
  int dw = 0, dh = 0, mx = 0, my = 0;
  switch (pickPart) {
    case 1: dw = left - qx; dh = top - qy; mx = qx - left; my = qy - top; break;
    case 3: dw = qx - right; dh = top - qy; mx = qx - right; my = qy - top; break;
    case 5: dw = qx - right; dh = qy - bottom; mx = qx - right; my = qy - bottom; break;
    case 7: dw = left - qx; dh = qy - bottom; mx = qx - left; my = qy - bottom; break;
    default: return;
  }
  // The lower bound of 5 keeps the size positive when a corner is dragged past the opposite one.
  width = (int16_t)std::max(5, width + dw);
  height = (int16_t)std::max(5, height + dh);
  x = (int16_t)(x + mx / 2);
  y = (int16_t)(y + my / 2);
}

bool OmtRep::isDescendantOf(OmtRep* item) {
  // Remembers the items passed, so a loop in the parent chain ends with false instead of running
  // forever. The item itself counts as a descendant.
  std::vector<OmtRep*> met;
  for (OmtRep* o = this; o; o = o->getParent()) {
    if (o == item) return true;
    for (OmtRep* m : met)
      if (m == o) return false;
    met.push_back(o);
  }
  return false;
}

// Null means no error; otherwise the name of the faulty item is the message. Enumerations override
// this with their duplicate test.
const char* OmtRep::check() { return errorState ? omtName.c_str() : nullptr; }

void OmtRep::describe(std::ostream& report) { report << "Omt <" << omtName << ">: \n"; }

void OmtRep::crossRef(int lvl, OmtDef* document) {
  // The level is only ever raised, so it ends as the longest path that reached the item. A class
  // at 0 using a record that uses a simple type based on a basic one gives levels 0, 1, 2 and 3.
  if (lvl > level) level = (int16_t)lvl;
  if (kind == OMT_Basic || kind == OMT_Enumeration) return;
  // An item still being walked has been reached through its own references. Stopping here ends the
  // recursion for types that name each other.
  if (busy) {
    if (logFile)
      fprintf(logFile, "Warning: cross-references of %s(%s)!\n", kindName(), omtName.c_str());
    return;
  }
  busy = 1;
  // The document is passed down so that the whole walk looks names up in one place. A name it does
  // not hold is skipped.
  OmtDef* doc = document ? document : currentOmtDocument();
  if (doc)
    for (const std::string& n : referencedNames())
      if (OmtRep* r = doc->findByName(n.c_str(), nullptr)) r->crossRef(lvl + 1, doc);
  busy = 0;
}

int OmtRep::write(FILE* f) {
  if (!BaseObj::write(f)) return 0;
  // The name is a word of its own line: an empty one is written as the name setOmtName gives
  // it (an empty line would be skipped, every later field read one line early).
  fprintf(f, "%s\n", omtName.empty() ? "Omt" : omtName.c_str());
  writeString(f, mom);
  writeString(f, nameNotes);
  fprintf(f, "%d\t%d\t%d\t%d\n", x, y, width, height);
  writeKind(f);
  // The stream's error flag stays set once raised, so one test at the end covers the prints before
  // it.
  return !ferror(f);
}

int OmtRep::read(FILE* f, int v) {
  // The lists must be emptied first because the readKind methods append to them; reading into a
  // filled item would otherwise keep the old entries as well.
  clear();
  if (!BaseObj::read(f, v)) return 0;
  RecordIn in(f, "OMT item");
  std::string word;
  // Before version 206 the record has no name line of its own, and the name from the common part
  // is used.
  if (v < 206) {
    omtName = fieldCut(name ? name : "", 512);
  } else {
    if (!readWord(in, &word, "name")) return 0;
    word.resize(std::strlen(word.c_str()));   // a name ends at a NUL byte
    if (word.empty()) word = "Omt";             // nothing before it: as setOmtName("")
    omtName = word == "==OmtRep==" ? fieldCut(name ? name : "", 512) : word;
  }
  if (!readText(in, &mom, 10, "MOM") || !readText(in, &nameNotes, 64, "name notes") ||
      !in.num(&x, "box") || !in.num(&y, "box") || !in.num(&width, "box") ||
      !in.num(&height, "box"))
    return 0;
  if (mom.empty()) mom = "false";
  if (!readKind(in, v)) return 0;
  // The edges are not stored, so they are derived anew from the position and size just read.
  if (netBuild().laysOutBoxes()) updateBox();
  return 1;
}

// --- OmtBasic ----------------------------------------------------------------------------------

void OmtBasic::clear() {
  encoding.clear();
  interpretation.clear();
}

// Null texts become empty ones. The cut to 20 matches the width readKind uses for the endian line.
void OmtBasic::set(const char* n, int bits, const char* interp, const char* end,
                   const char* enc) {
  setOmtName(n);
  size = bits;
  interpretation = interp ? interp : "";
  endian = fieldCut(end ? end : "", 20);
  encoding = enc ? enc : "";
}

void OmtBasic::writeKind(FILE* f) {
  fprintf(f, "%d\n", size);
  writeString(f, endian);
  writeText(f, encoding);
  writeText(f, interpretation);
}

int OmtBasic::readKind(RecordIn& in, int) {
  return in.num(&size, "size") && readText(in, &endian, 20, "endian") &&
         readText(in, &encoding, 0, "encoding") &&
         readText(in, &interpretation, 0, "interpretation");
}

// --- OmtSimple ---------------------------------------------------------------------------------

void OmtSimple::clear() { semantics.clear(); }

// The units notes are not among the arguments and keep their value.
void OmtSimple::set(const char* n, const char* rep, const char* u, const char* res,
                    const char* acc, const char* sem) {
  setOmtName(n);
  representation = fieldCut(rep ? rep : "", 512);
  units = fieldCut(u ? u : "", 50);
  resolution = fieldCut(res ? res : "", 10);
  accuracy = fieldCut(acc ? acc : "", 50);
  semantics = sem ? sem : "";
}

void OmtSimple::setMark(int value) {
  mark = value;
  if (basic) basic->setMark(value);
}

void OmtSimple::unlink(Base* obj) {
  OmtRep::unlink(obj);
  if (basic == obj) basic = nullptr;
}

void OmtSimple::writeKind(FILE* f) {
  // unitsNotes stands between units and resolution in the record, unlike in the class; readKind
  // relies on this order.
  for (const std::string* s : {&representation, &units, &unitsNotes, &resolution, &accuracy})
    writeString(f, *s);
  writeText(f, semantics);
}

int OmtSimple::readKind(RecordIn& in, int) {
  return readText(in, &representation, 512, "representation") &&
         readText(in, &units, 50, "units") && readText(in, &unitsNotes, 64, "units notes") &&
         readText(in, &resolution, 10, "resolution") && readText(in, &accuracy, 50, "accuracy") &&
         readText(in, &semantics, 0, "semantics");
}

// --- referrers ---------------------------------------------------------------------------------

void OmtReferrer::setMark(int value) {
  // Two types may name each other (a record holding an array of itself): an item already of
  // the value has been or is being marked, and is not entered again.
  mark = value;
  // The spread stops at an item that already has the value, and what lies behind it is not visited
  // from here. A new marking run therefore needs a value the items do not yet hold.
  for (OmtRep* r : referencedTypes)
    if (r != this && r->mark != value) r->setMark(value);
}

void OmtReferrer::unlink(Base* obj) {
  OmtRep::unlink(obj);
  // Runs from the back so that an erase shifts only entries already tested; the form i-- > 0 also
  // copes with an empty list.
  for (size_t i = referencedTypes.size(); i-- > 0;)
    if (referencedTypes[i] == obj) referencedTypes.erase(referencedTypes.begin() + (long)i);
}

// Null and repeated items are ignored, so a type used by two fields is listed once, at its first
// place.
void OmtReferrer::addReference(OmtRep* item) {
  if (!item) return;
  for (OmtRep* r : referencedTypes)
    if (r == item) return;
  referencedTypes.push_back(item);
}

// --- OmtArray ----------------------------------------------------------------------------------

void OmtArray::clear() { semantics.clear(); }

void OmtArray::set(const char* n, const char* type, const char* card, const char* enc,
                   const char* sem) {
  setOmtName(n);
  dataType = fieldCut(type ? type : "", 512);
  cardinality = fieldCut(card ? card : "", 30);
  encoding = fieldCut(enc ? enc : "", 30);
  semantics = sem ? sem : "";
}

void OmtArray::writeKind(FILE* f) {
  for (const std::string* s : {&dataType, &cardinality, &encoding}) writeString(f, *s);
  writeText(f, semantics);
}

int OmtArray::readKind(RecordIn& in, int) {
  return readText(in, &dataType, 512, "data type") &&
         readText(in, &cardinality, 30, "cardinality") &&
         readText(in, &encoding, 30, "encoding") && readText(in, &semantics, 0, "semantics");
}

// --- OmtEnum -----------------------------------------------------------------------------------

void OmtEnum::clear() {
  semantics.clear();
  enumerators.clear();
}

void OmtEnum::set(const char* n, const char* rep, const char* sem) {
  setOmtName(n);
  representation = fieldCut(rep ? rep : "", 30);
  semantics = sem ? sem : "";
}

// Duplicates are accepted here and left for checkDuplicates to report.
void OmtEnum::addEnumerator(const char* n, int value) {
  enumerators.push_back(HlaEnumerator{fieldCut(n ? n : "", 512), value});
}

HlaEnumerator* OmtEnum::findEnumerator(const char* n) {
  // The pointer leads into the vector: adding an enumerator may invalidate it, and sorting may put
  // another entry in its place.
  for (HlaEnumerator& e : enumerators)
    if (n && e.name == n) return &e;
  return nullptr;
}

const char* OmtEnum::checkDuplicates() {
  // The first clashing pair decides, and within a pair the name is compared before the value. For
  // A=1, B=1, C=2, C=3 the report is the value 1, because A and B meet before the two C entries.
  for (size_t i = 0; i < enumerators.size(); i++)
    for (size_t j = 0; j < enumerators.size(); j++) {
      if (i == j) continue;
      if (enumerators[i].name == enumerators[j].name)
        return strAdd(omtName.c_str(), "\nDuplicate Enumerator:\n", enumerators[i].name.c_str());
      if (enumerators[i].value == enumerators[j].value)
        return strAdd(omtName.c_str(), "\nDuplicate Value: ",
                      std::to_string(enumerators[i].value).c_str());
    }
  return nullptr;
}

void OmtEnum::sortEnumerators(int mode) {
  // A mode other than 0 sorts by value. Entries with equal keys keep their order.
  if (mode == 0)
    exchangeSort(enumerators, [](const HlaEnumerator& e) { return e.name; });
  else
    exchangeSort(enumerators, [](const HlaEnumerator& e) { return e.value; });
}

const char* OmtEnum::cTypeName() {
  switch (size) {
    case 8: return "octet";
    case 16: return "short";
    case 32: return omtName.c_str();  // the enumeration's own typedef
    case 64: return "long";
    default: return "int";
  }
}

void OmtEnum::writeKind(FILE* f) {
  writeString(f, representation);
  writeText(f, semantics);
  fprintf(f, "%d\t%d\t%d\n", size, spare, (int)enumerators.size());
  for (const HlaEnumerator& e : enumerators) {
    writeString(f, e.name);
    fprintf(f, "%d\n", e.value);
  }
}

int OmtEnum::readKind(RecordIn& in, int v) {
  // The record grew by version: representation and semantics from 119, spare from 229, size from
  // 273. A version 250 record thus has spare but no size, and size keeps the item's present value.
  // Size comes before spare when both are there.
  if (v > 118 && (!readText(in, &representation, 30, "representation") ||
                  !readText(in, &semantics, 0, "semantics")))
    return 0;
  int n = 0;
  if (v >= 273 && !in.num(&size, "size")) return 0;
  if (v >= 229 && !in.num(&spare, "spare")) return 0;
  if (!readCount(in, &n, 4, "enumerators")) return 0;
  for (int i = 0; i < n; i++) {
    HlaEnumerator e;
    if (!readText(in, &e.name, 512, "enumerator name") || !in.num(&e.value, "enumerator value"))
      return 0;
    enumerators.push_back(e);
  }
  // Up to version 604 the size is derived from the representation and replaces a differing stored
  // one, so this must follow the reading of both.
  if (v < 605) {
    const int expected = cTypeBitSize(convHlaTypeToC(representation.c_str()));
    if (expected != size) {
      if (logFile)
        fprintf(logFile, "OmtEnum %s: fixed the size from %d to %d\n", omtName.c_str(), size,
                expected);
      size = expected;
    }
  }
  return 1;
}

// --- OmtComplex and OmtVariant -----------------------------------------------------------------

void OmtComplex::clear() {
  semantics.clear();
  fields.clear();
}

// One name per field in field order, repeats included; crossRef looks them up in this order.
std::vector<std::string> OmtComplex::referencedNames() {
  std::vector<std::string> out;
  for (const OmtField& d : fields) out.push_back(d.dataType);
  return out;
}

OmtField* OmtComplex::findField(const char* n) {
  for (OmtField& d : fields)
    if (n && d.name == n) return &d;
  return nullptr;
}

void OmtComplex::sortFields() {
  exchangeSort(fields, [](const OmtField& d) { return d.name; });
}

void OmtComplex::writeKind(FILE* f) {
  writeText(f, semantics);
  writeString(f, encoding);
  fprintf(f, "%d\n", (int)fields.size());
  for (OmtField& d : fields) writeField(f, d);
}

int OmtComplex::readKind(RecordIn& in, int v) {
  int n = 0;
  if (!readText(in, &semantics, 0, "semantics")) return 0;
  // Encoding came with version 212; an older record leaves the item's current value,
  // "HLAfixedRecord" in a new item.
  if (v > 211 && !readText(in, &encoding, 30, "encoding")) return 0;
  if (!readCount(in, &n, 16, "fields")) return 0;
  for (int i = 0; i < n; i++) {
    OmtField d;
    if (!readField(in, &d, v)) return 0;
    fields.push_back(d);
  }
  return 1;
}

void OmtVariant::clear() {
  OmtComplex::clear();
  discriminant.semantics.clear();
}

std::vector<std::string> OmtVariant::referencedNames() {
  // The discriminant's type comes first, ahead of those of the fields.
  std::vector<std::string> out{discriminant.dataType};
  for (const std::string& n : OmtComplex::referencedNames()) out.push_back(n);
  return out;
}

void OmtVariant::writeKind(FILE* f) {
  OmtComplex::writeKind(f);
  // The discriminant follows the whole complex part, so the field count above it does not include
  // it.
  writeField(f, discriminant);
}

int OmtVariant::readKind(RecordIn& in, int v) {
  return OmtComplex::readKind(in, v) && readField(in, &discriminant, v);
}

// --- OmtClass ----------------------------------------------------------------------------------

void OmtClass::clear() {
  semantics.clear();
  attributes.clear();
}

void OmtClass::setMark(int value) {
  OmtReferrer::setMark(value);
  // Marking climbs to the superclass but does not reach subclasses. The item's own mark is set by
  // the line above, which is what ends a loop in the chain.
  if (superclass && superclass != this && superclass->mark != value) superclass->setMark(value);
}

void OmtClass::unlink(Base* obj) {
  OmtReferrer::unlink(obj);
  // Only the pointer is dropped; superId keeps its number.
  if (superclass == obj) superclass = nullptr;
}

std::vector<std::string> OmtClass::referencedNames() {
  std::vector<std::string> out;
  for (const OmtAttribute& a : attributes) out.push_back(a.dataType);
  return out;
}

OmtAttribute* OmtClass::findAttribute(const char* n) {
  // Searches the class's own attributes; those of the superclass are not looked at.
  for (OmtAttribute& a : attributes)
    if (n && a.name == n) return &a;
  return nullptr;
}

void OmtClass::sortAttributes() {
  exchangeSort(attributes, [](const OmtAttribute& a) { return a.name; });
}

int OmtClass::depth() { return chainDepth(this); }

const char* OmtClass::sharingText() { return sharing(publish, subscribe); }
const char* OmtClass::attrSharing(const OmtAttribute& a) { return sharing(a.publish, a.subscribe); }
const char* OmtClass::attrOwnership(const OmtAttribute& a) {
  if (a.divest && a.acquire) return "DivestAcquire";
  if (a.divest) return "Divest";
  if (a.acquire) return "Acquire";
  return "NoTransfer";
}
// This and the following texts are for display and export of the value; the stored word is
// unchanged, and writeKind saves it as it is.
const char* OmtClass::attrTransportation(const OmtAttribute& a) {
  return transportationOf(a.transportation);
}
const char* OmtClass::attrOrder(const OmtAttribute& a) { return orderOf(a.order); }
const char* OmtClass::attrDataType(const OmtAttribute& a) { return orNa(a.dataType); }
const char* OmtClass::attrUpdateType(const OmtAttribute& a) { return orNa(a.updateType); }
const char* OmtClass::attrUpdateCondition(const OmtAttribute& a) {
  return orNa(a.updateCondition);
}
const char* OmtClass::attrDimensions(const OmtAttribute& a) { return orNa(a.dimensions); }
const char* OmtClass::hlaName() { return hlaNameOf(isMom(), omtName); }
// An attribute has no MOM flag of its own, so the flag of its class decides on the prefix.
const char* OmtClass::hlaAttributeName(const char* n) { return hlaNameOf(isMom(), n ? n : ""); }

void OmtClass::writeKind(FILE* f) {
  // The superclass is saved as superId, not taken from the pointer. Whoever changes superclass has
  // to keep superId in step, and after a read the pointer has to be set from the number.
  fprintf(f, "%d\t%d\t%d\t%d\n", ident, publish, subscribe, superId);
  writeText(f, semantics);
  fprintf(f, "%d\n", (int)attributes.size());
  for (OmtAttribute& a : attributes) {
    for (const std::string* s :
         {&a.name, &a.dataType, &a.cardinality, &a.units, &a.resolution, &a.accuracy,
          &a.accuracyCondition, &a.updateType, &a.updateCondition, &a.updateConditionNotes})
      writeString(f, *s);
    fprintf(f, "%d\t%d\t%d\t%d\n", a.divest, a.acquire, a.publish, a.subscribe);
    writeString(f, a.nameNotes);
    writeText(f, a.semantics);
    for (const std::string* s : {&a.transportation, &a.order, &a.dimensions}) writeString(f, *s);
  }
}

int OmtClass::readKind(RecordIn& in, int v) {
  int n = 0;
  if (!in.num(&ident, "ID") || !in.num(&publish, "publish") ||
      !in.num(&subscribe, "subscribe") || !in.num(&superId, "superclass ID") ||
      !readText(in, &semantics, 0, "semantics") || !readCount(in, &n, 30, "attributes"))
    return 0;
  for (int i = 0; i < n; i++) {
    OmtAttribute a;
    if (!readText(in, &a.name, 512, "attribute name") ||
        !readText(in, &a.dataType, 512, "attribute data type") ||
        !readText(in, &a.cardinality, 30, "attribute cardinality") ||
        !readText(in, &a.units, 10, "attribute units") ||
        !readText(in, &a.resolution, 20, "attribute resolution") ||
        !readText(in, &a.accuracy, 10, "attribute accuracy") ||
        !readText(in, &a.accuracyCondition, 40, "attribute accuracy condition") ||
        !readText(in, &a.updateType, 15, "attribute update type") ||
        !readText(in, &a.updateCondition, 40, "attribute update condition") ||
        !readText(in, &a.updateConditionNotes, 67, "attribute update condition notes") ||
        !in.num(&a.divest, "attribute divest") || !in.num(&a.acquire, "attribute acquire") ||
        !in.num(&a.publish, "attribute publish") ||
        !in.num(&a.subscribe, "attribute subscribe") ||
        !readText(in, &a.nameNotes, 64, "attribute name notes") ||
        !readText(in, &a.semantics, 0, "attribute semantics"))
      return 0;
    // Up to version 115 these three lines are absent, and the fresh attribute keeps "best_effort",
    // "timestamp" and "NA".
    if (v > 115 && (!readText(in, &a.transportation, 20, "attribute transportation") ||
                    !readText(in, &a.order, 20, "attribute order") ||
                    !readText(in, &a.dimensions, 32, "attribute dimensions")))
      return 0;
    // Added once complete, so a failed read leaves the attributes before it in the item.
    attributes.push_back(a);
  }
  return 1;
}

// --- OmtInteraction ----------------------------------------------------------------------------

void OmtInteraction::clear() {
  semantics.clear();
  parameters.clear();
}

void OmtInteraction::setMark(int value) {
  OmtReferrer::setMark(value);
  // As for classes, the comparison of marks ends a loop in the superclass chain.
  if (superclass && superclass != this && superclass->mark != value) superclass->setMark(value);
}

void OmtInteraction::unlink(Base* obj) {
  OmtReferrer::unlink(obj);
  if (superclass == obj) superclass = nullptr;
}

std::vector<std::string> OmtInteraction::referencedNames() {
  std::vector<std::string> out;
  for (const HlaRecordField& p : parameters) out.push_back(p.dataType);
  return out;
}

HlaRecordField* OmtInteraction::findParameter(const char* n) {
  for (HlaRecordField& p : parameters)
    if (n && p.name == n) return &p;
  return nullptr;
}

void OmtInteraction::sortParameters() {
  exchangeSort(parameters, [](const HlaRecordField& p) { return p.name; });
}

int OmtInteraction::depth() { return chainDepth(this); }

const char* OmtInteraction::sharingText() { return sharing(publish, subscribe); }
const char* OmtInteraction::transportationText() { return transportationOf(transportation); }
const char* OmtInteraction::orderText() { return orderOf(order); }
const char* OmtInteraction::dimensionsText() { return orNa(dimensions); }
const char* OmtInteraction::paramDataType(const HlaRecordField& p) { return orNa(p.dataType); }
const char* OmtInteraction::hlaName() { return hlaNameOf(isMom(), omtName); }
const char* OmtInteraction::hlaParameterName(const char* n) {
  return hlaNameOf(isMom(), n ? n : "");
}

void OmtInteraction::writeKind(FILE* f) {
  fprintf(f, "%d\t%d\t%d\t%d\n", ident, publish, subscribe, superId);
  writeText(f, semantics);
  // Transportation, order and dimensions belong to the interaction as a whole and precede the
  // parameter count, whereas a class writes them per attribute.
  for (const std::string* s : {&transportation, &order, &dimensions}) writeString(f, *s);
  fprintf(f, "%d\n", (int)parameters.size());
  for (HlaRecordField& p : parameters) {
    writeString(f, p.name);
    writeString(f, p.dataType);
    writeString(f, p.nameNotes);
    writeText(f, p.semantics);
  }
}

int OmtInteraction::readKind(RecordIn& in, int v) {
  int n = 0;
  if (!in.num(&ident, "ID") || !in.num(&publish, "publish") ||
      !in.num(&subscribe, "subscribe") || !in.num(&superId, "superclass ID") ||
      !readText(in, &semantics, 0, "semantics"))
    return 0;
  // For version 115 and older the item keeps its present words, since clear does not reset them; a
  // new interaction has "best_effort" and "receive".
  if (v > 115 && (!readText(in, &transportation, 20, "transportation") ||
                  !readText(in, &order, 20, "order") ||
                  !readText(in, &dimensions, 32, "dimensions")))
    return 0;
  if (!readCount(in, &n, 8, "parameters")) return 0;
  for (int i = 0; i < n; i++) {
    HlaRecordField p;
    if (!readText(in, &p.name, 512, "parameter name") ||
        !readText(in, &p.dataType, 512, "parameter data type") ||
        !readText(in, &p.nameNotes, 64, "parameter name notes") ||
        !readText(in, &p.semantics, 0, "parameter semantics"))
      return 0;
    parameters.push_back(p);
  }
  return 1;
}
