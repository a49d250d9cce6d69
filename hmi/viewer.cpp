// The viewer object: its record, its answers forwarded to its definition, and its box.
#include "hmi/viewer.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "hmi/viewer_def.h"
#include "link/ring_records.h"

namespace {

// The object name of a trace record, ended within its field.
std::string objectNameOf(const MonRecord* msg) {
  return std::string(msg->object, strnlen(msg->object, sizeof msg->object));
}

}  // namespace

Viewer::Viewer(int px, int py, int kindCode) : PlainObj(TT_Viewer, nullptr) {
  x = (int16_t)px;
  y = (int16_t)py;
  definition = makeViewerDef(kindCode, this);
}

Viewer::Viewer(const Viewer* src) : PlainObj(TT_Viewer, nullptr) {
  if (src != nullptr) const_cast<Viewer*>(src)->copyWithDef(this);
  shown = 1;
}

Viewer::~Viewer() {
  delete definition;
  definition = nullptr;
}

void Viewer::clear() {
  delete definition;
  definition = nullptr;
  BaseObj::clear();
}

int Viewer::kind() const { return definition != nullptr ? definition->kind : -1; }

const char* Viewer::kindName() const { return viewerKindName(kind()); }

int Viewer::write(FILE* f) {
  if (f == nullptr || definition == nullptr) return 0;
  int ok = definition->write(f);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", x, y, width, height, enabled);
  ok &= BaseObj::write(f);
  return ok && !ferror(f) ? 1 : 0;
}

int Viewer::read(FILE* f, int version) {
  if (f == nullptr || definition == nullptr) return 0;
  if (!definition->read(f, version)) return 0;
  RecordIn in(f, "viewer");
  int16_t values[5] = {0, 0, 0, 0, 0};
  for (int16_t& v : values)
    if (!in.num(&v, "box")) return 0;
  if (!BaseObj::read(f, version)) return 0;
  x = values[0];
  y = values[1];
  width = values[2];
  height = values[3];
  enabled = values[4];
  shown = 0;
  viewerMark = 0;
  return 1;
}

void Viewer::generate(FILE* f, int section) {
  if (definition == nullptr || f == nullptr) return;
  if (section == 45) fprintf(f, "%s\n", definition->defineBlock());
  definition->generate(f, section);
}

const char* Viewer::check() {
  return enabled && definition != nullptr ? definition->check() : nullptr;
}

int Viewer::relink() {
  if (definition != nullptr) definition->relink();
  return BaseObj::relink();
}

void Viewer::unlink(Base* obj) {
  if (definition != nullptr) definition->unlinkObject(obj);
}

void Viewer::saveValues() {
  if (definition != nullptr) definition->saveValues();
}

void Viewer::restoreValues() {
  if (definition != nullptr) definition->restoreValues();
}

void Viewer::fitSize() {
  width = 100;
  height = 60;
}

int Viewer::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr || name == nullptr || objectNameOf(msg) != name) return 0;
  highlight = 0;
  return msg->value;
}

int Viewer::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr || name == nullptr || objectNameOf(msg) != name) return 0;
  highlight = (int16_t)msg->value;
  return msg->value;
}

int Viewer::decHighlight() {
  highlight = 0;
  return 0;
}

void Viewer::moveBy(int dx, int dy) {
  x = (int16_t)(x + dx);
  y = (int16_t)(y + dy);
}

void Viewer::moveTo(int px, int py) {
  dragDx = (int16_t)(px - x);
  dragDy = (int16_t)(py - y);
  if (locked || dragHandle != 0) return;
  x = (int16_t)px;
  y = (int16_t)py;
}

int Viewer::isInside(int x1, int y1, int x2, int y2) {
  select(1);
  return shown && !locked && x - halfWidth > x1 && x + halfWidth < x2 && y - halfHeight > y1 &&
                 y + halfHeight < y2
             ? 1
             : 0;
}

void Viewer::cornerPos(int n, int out[2]) const {
  out[0] = n == 2 || n == 3 ? x + halfWidth : x - halfWidth;
  out[1] = n == 3 || n == 4 ? y + halfHeight : y - halfHeight;
}

int Viewer::hitCorner(int px, int py) const {
  for (int n = 1; n <= 4; n++) {
    int c[2];
    cornerPos(n, c);
    if (std::abs(px - c[0]) <= 10 && std::abs(py - c[1]) <= 10) return n;
  }
  return -1;
}

Base* Viewer::pick(int px, int py, int) {
  if (!shown || locked) return nullptr;
  const int corner = hitCorner(px, py);
  if (corner > 0) {
    dragHandle = (int16_t)corner;
    return this;
  }
  if (px > x - halfWidth && px < x + halfWidth && py > y - halfHeight && py < y + halfHeight) {
    dragHandle = 0;
    return this;
  }
  return nullptr;
}

void Viewer::getPos(int spot, int out[2]) {
  if (spot >= 1 && spot <= 4) {
    cornerPos(spot, out);
    return;
  }
  out[0] = x;
  out[1] = y;
}

Base* Viewer::duplicate() { return new Viewer(this); }

void Viewer::copyWithDef(Viewer* dst) {
  if (dst == nullptr || dst == this) return;
  dst->copyFrom(this);
  dst->x = x;
  dst->y = y;
  dst->width = width;
  dst->height = height;
  dst->enabled = enabled;
  dst->highlight = highlight;
  dst->shown = shown;
  dst->viewerMark = viewerMark;
  dst->halfWidth = halfWidth;
  dst->halfHeight = halfHeight;
  dst->id = -1;
  delete dst->definition;
  dst->definition = definition != nullptr ? makeViewerDef(definition->kind, dst) : nullptr;
  if (dst->definition != nullptr) definition->copyTo(dst->definition);
}
