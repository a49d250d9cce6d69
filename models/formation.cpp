// Formations: member slots as offsets from the leader, the editing grid and the record.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/headings.h"
#include "core/kernel_flavour.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "models/graph.h"
#include "models/pattern.h"

namespace {

// Half of this size is what moveTo subtracts when it centres a fresh box on a point.
constexpr int kBoxSize = 60;
constexpr int kOriginRadius = 5;
// While editing, a pick in this mode leaves the member selection and multiSelect alone and goes on
// to the ordinary box test.
constexpr int kNoSelectMode = 1118;

void copyUnit(char* out, const std::string& text) {
  std::snprintf(out, sizeof(FormationAxis::unit), "%s", text.c_str());
}

void writeAxis(FILE* f, const FormationAxis& a) {
  fprintf(f, "%f\t%f\t%f\n", a.minimum, a.maximum, a.step);
  fileWriteString(f, a.unit);
}

// The axis is read into a local copy first, so a failure at any of its values leaves the caller's
// axis as it was.
int readAxis(RecordIn& in, FormationAxis* a, const char* field) {
  FormationAxis read;
  std::string unit;
  if (!in.real(&read.minimum, field) || !in.real(&read.maximum, field) ||
      !in.real(&read.step, field) || !in.token(&unit, field, sizeof read.unit))
    return 0;
  copyUnit(read.unit, unit);
  *a = read;
  return 1;
}

}  // namespace

FormationRep::FormationRep(int px, int py, const char* objName)
    : NodeObj(TT_Formation, px, py, objName) {
  x = px;
  y = py;
  width = kBoxSize;
  height = kBoxSize;
  resetAxes();
}

// Members are deep copies with their formation link turned to this object, because each formation
// deletes its own list. The pattern is only a shared link, and id is set to -1 after the base copy
// so that the source's id is not carried over. The axes copied here are derived again by the
// closing recompute.
FormationRep::FormationRep(const FormationRep& source)
    : NodeObj(TT_Formation, source.x, source.y, source.name) {
  const_cast<FormationRep&>(source).NodeObj::copyTo(static_cast<NodeObj*>(this));
  extent = source.extent;
  axisX = source.axisX;
  axisY = source.axisY;
  off = source.off;
  editing = source.editing;
  multiSelect = source.multiSelect;
  viewX = source.viewX;
  viewY = source.viewY;
  pattern = source.pattern;
  id = -1;
  for (const FormationMember* m : source.members) {
    FormationMember* copy = new FormationMember(*m);
    copy->formation = this;
    members.push_back(copy);
  }
  recompute();
}

FormationRep::~FormationRep() { deleteMembers(); }

void FormationRep::deleteMembers() {
  for (FormationMember* m : members) delete m;
  members.clear();
}

void FormationRep::clear() {
  if (!isAlias) deleteMembers();
  NodeObj::clear();
}

// The constant 1 on the first line is the word that read skips for versions above 153, so it must
// stay between the off flag and the extent.
int FormationRep::write(FILE* f) {
  if (f == nullptr || !NodeObj::write(f)) return 0;
  fprintf(f, "%d\t%d\t%f\n", off, 1, extent);
  fprintf(f, "%d\n", memberCount());
  for (const FormationMember* m : members) {
    fprintf(f, "%d\t%d\n", m->number, m->isLeader);
    fprintf(f, "%f\t%f\t%f\n", m->x, m->y, m->z);
  }
  writeAxis(f, axisX);
  writeAxis(f, axisY);
  return !ferror(f);
}

// Members and axes are parsed into locals and replace the old ones only once both axes have been
// read. The base part goes straight into the object before that.
int FormationRep::read(FILE* f, int version) {
  if (f == nullptr || !NodeObj::read(f, version)) return 0;
  RecordIn in(f, "formation");
  int offFlag = 0, ignored = 0, n = 0;
  float ext = 100.0f;
  if (!in.num(&offFlag, "off flag")) return 0;
  if (version > 153 && !in.num(&ignored, "formation word")) return 0;
  if (!in.real(&ext, "extent") || !in.num(&n, "member count")) return 0;
  if (n < 0) return in.fail("member count");
  std::vector<FormationMember> read;
  // The count is trusted only as far as the file goes: a record cut short stops at its end.
  for (int i = 0; i < n; i++) {
    FormationMember m;
    if (!in.num(&m.number, "member number") || !in.num(&m.isLeader, "leader flag") ||
        !in.real(&m.x, "member x") || !in.real(&m.y, "member y") || !in.real(&m.z, "member z"))
      return 0;
    read.push_back(m);
  }
  FormationAxis ax, ay;
  if (!readAxis(in, &ax, "x axis") || !readAxis(in, &ay, "y axis")) return 0;
  deleteMembers();
  off = offFlag;
  extent = ext;
  for (const FormationMember& m : read) {
    FormationMember* slot = new FormationMember(m);
    slot->formation = this;
    members.push_back(slot);
    // Number and leader flag follow the position in the list, not the record: members stored as 5
    // and 9 become 1 and 2, and the first one leads.
    slot->isLeader = members.size() == 1 ? 1 : 0;
    slot->number = (int32_t)members.size();
    recompute();
  }
  // The axes read stay until the next recompute derives them from the extent again.
  axisX = ax;
  axisY = ay;
  return 1;
}

int FormationRep::rename(const char* newName, int check) {
  return renameInPattern(this, TT_Formation, newName, check);
}

void FormationRep::moveBy(int dx, int dy) {
  if (!editing) {
    NodeObj::moveBy(dx, dy);
    return;
  }
  viewX = dx;
  viewY = dy;
  recompute();
}

void FormationRep::moveTo(int px, int py) {
  if (editing) {
    if (FormationMember* m = firstSelectedMember()) {
      m->x = 0;
      m->y = 0;
      recompute();
    }
    return;
  }
  if (locked) return;
  // With no resize handle held, the box is centred on the point: width 60 and px 100 give x 70.
  // The spot comes from the last pick, so a resize needs a pick on a handle first.
  if (!isResizeHandle(activeSpot)) {
    x = px - width / 2;
    y = py - height / 2;
    return;
  }
  boxMoveTo(this, activeSpot, px, py);
}

// While editing, only the grid origin is tested, at minus the view offset and strictly inside the
// rectangle. A hit selects the whole formation, and the count left in multiSelect makes the next
// pick keep that selection. An empty formation gives 0 even on a hit.
int FormationRep::isInside(int x1, int y1, int x2, int y2) {
  if (!editing) return NodeObj::isInside(x1, y1, x2, y2);
  const int ox = -viewX, oy = -viewY;
  if (!(ox > x1 && ox < x2 && oy > y1 && oy < y2)) return 0;
  for (FormationMember* m : members) m->selected = 1;
  multiSelect = memberCount();
  return multiSelect;
}

Base* FormationRep::pick(int px, int py, int mode) {
  if (isDetached()) return nullptr;
  if (editing && mode != kNoSelectMode) {
    if (!multiSelect) unselectMembers();
    // The flag protects a selection for one pick only; the pick after that clears it.
    multiSelect = 0;
    // The origin lies at (-viewX, -viewY): with viewX at -200, a px of 203 is 3 away and still
    // counts as on it.
    if (std::abs(px + viewX) <= kOriginRadius && std::abs(py + viewY) <= kOriginRadius)
      for (FormationMember* m : members) m->selected = 1;
    return this;
  }
  // Cleared first, so that a handle held in an earlier drag does not survive a pick that hits the
  // body or nothing.
  activeSpot = 0;
  if (Base* hit = NodeObj::pick(px, py, mode)) return hit;
  int spot = NodeObj::hitSide(px, py);
  if (isResizeHandle(spot)) {
    activeSpot = (int16_t)spot;
    pickPart = (int16_t)spot;
    return this;
  }
  return nullptr;
}

Base* FormationRep::getSelected() { return editing ? this : NodeObj::getSelected(); }

int FormationRep::relink() {
  NodeObj::relink();
  unselectMembers();
  multiSelect = 0;
  recompute();
  return 0;
}

int FormationRep::update() {
  activeSpot = -1;
  return 1;
}

// The text lives in checkText, so the returned pointer holds only until the next failing check or
// the end of this object.
const char* FormationRep::check() {
  if (!members.empty()) return nullptr;
  checkText = std::string("Formation ") + name + " of " +
              (pattern != nullptr && pattern->name != nullptr ? pattern->name : "") + " is empty!";
  return checkText.c_str();
}

void FormationRep::unselect() {
  select(0);
  unselectMembers();
  multiSelect = 0;
}

void FormationRep::fitSize() {
  // An engine keeps the box its file gave.
  if (!kernelIsEngine()) {
    width = kBoxSize;
    height = kBoxSize;
  }
  recompute();
}

int FormationRep::isResizeHandle(int spot) { return isCornerSpot(spot); }

// Takes ownership of the member. The leader flag is set before the push, while an empty list still
// shows that this is the first one; the number is taken after it, so numbers start at 1.
void FormationRep::appendMember(FormationMember* member) {
  if (member == nullptr) return;
  member->isLeader = members.empty() ? 1 : 0;
  member->formation = this;
  members.push_back(member);
  member->number = (int32_t)members.size();
  recompute();
}

FormationMember* FormationRep::addMember() {
  FormationMember* m = new FormationMember;
  appendMember(m);
  return m;
}

void FormationRep::renumber() {
  for (size_t i = 0; i < members.size(); i++) {
    members[i]->number = (int32_t)i + 1;
    members[i]->isLeader = i == 0 ? 1 : 0;
  }
}

// Deletes the member, so the caller's pointer is dead afterwards; a pointer not in the list is
// ignored. Removing the leader promotes the next member through renumber, and recompute then
// measures from that one.
void FormationRep::removeMember(FormationMember* member) {
  for (size_t i = 0; i < members.size(); i++)
    if (members[i] == member) {
      delete member;
      members.erase(members.begin() + (long)i);
      renumber();
      recompute();
      return;
    }
}

// Survivors keep their order. With members 1, 2 and 3 and the first and last selected, the old 2
// becomes number 1 and leader, and 2 is returned.
int FormationRep::deleteSelectedMembers() {
  int n = 0;
  std::vector<FormationMember*> kept;
  for (FormationMember* m : members) {
    if (m->selected) {
      delete m;
      n++;
    } else {
      kept.push_back(m);
    }
  }
  members.swap(kept);
  if (n > 0) {
    renumber();
    recompute();
  }
  return n;
}

FormationMember* FormationRep::firstSelectedMember() {
  for (FormationMember* m : members)
    if (m->selected) return m;
  return nullptr;
}

int FormationRep::countSelectedMembers() {
  int n = 0;
  for (FormationMember* m : members) n += m->selected ? 1 : 0;
  return n;
}

void FormationRep::unselectMembers() {
  for (FormationMember* m : members) m->selected = 0;
}

// Screen y grows downwards and a member's y upwards, so a dy of 10 lowers y by 10. Bearing,
// elevation and range keep their old values until recompute runs.
void FormationRep::moveSelectedMembers(int dx, int dy) {
  for (FormationMember* m : members)
    if (m->selected) {
      m->x += (float)dx;
      m->y -= (float)dy;
    }
}

// Both axes depend on extent alone: 100 gives -100 to 100 in steps of 10.
void FormationRep::resetAxes() {
  for (FormationAxis* a : {&axisX, &axisY}) {
    a->minimum = -extent;
    a->maximum = extent;
    a->step = extent / 10.0f;
    copyUnit(a->unit, "m");
  }
}

// Measures the members from the first one, whose own bearing, elevation and range are zero. The
// axes are reset even for an empty formation, so axis values set from elsewhere last only until
// the next call.
void FormationRep::recompute() {
  resetAxes();
  if (members.empty()) return;
  const FormationMember* lead = members[0];
  Coord3D from{lead->x, lead->y, lead->z};
  for (size_t i = 0; i < members.size(); i++) {
    FormationMember* m = members[i];
    if (i == 0) {
      m->bearing = m->elevation = m->range = 0;
      continue;
    }
    Coord3D to{m->x, m->y, m->z};
    m->bearing = (float)headingBetween3F(from, to);
    m->elevation = (float)elevationBetween3F(from, to);
    m->range = (float)distance3F(from, to);
  }
}

void FormationRep::close() {
  editing = 0;
  unselectMembers();
  multiSelect = 0;
  recompute();
}
