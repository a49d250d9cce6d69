#include "dbobj/anchor_node.h"

#include <cstring>

#include "dbobj/point_rep.h"
#include "dbobj/services.h"

AnchorNodeObj::AnchorNodeObj(int typeCode, int nx, int ny, const char* objectName)
    : NodeObj(typeCode, nx, ny, objectName), anchorX(nx + 5), anchorY(ny - 5) {}

AnchorNodeObj::~AnchorNodeObj() = default;

int AnchorNodeObj::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", anchorX, anchorY);
  return NodeObj::write(f);
}

int AnchorNodeObj::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  NodeFields in;
  // Files up to version 63 held the entry point first.
  if (version <= 63) {
    if (!readPointSection(f, version, 2, &in.entry, &in.entryNew)) return 0;
    in.pointsRead = true;
  }
  int ax = 0, ay = 0;
  if (fscanf(f, "%d %d", &ax, &ay) != 2) {
    kernelReport("cannot read element <%s>: anchor line missing or cut short; element "
                 "unchanged\n", name);
    return 0;
  }
  if (version >= 26) {
    if (!readNodeFields(f, version, in)) return 0;
  } else {
    // Files up to version 25 had no box line: the box keeps its values.
    in.x = x;
    in.y = y;
    in.width = width;
    in.height = height;
    if (!readObjFields(f, version, in.obj)) return 0;
  }
  anchorX = ax;
  anchorY = ay;
  applyNodeFields(in);
  return 1;
}

Base* AnchorNodeObj::getPoint(int kind) { return kind == 2 ? entryPoint : nullptr; }

int AnchorNodeObj::isPointFree(int kind) {
  if (kind == 2) return entryPoint == nullptr ? 1 : 0;
  if (kind == 3) return 0;
  return 1;
}

int AnchorNodeObj::acceptsSpot(int spot) {
  (void)spot;
  return -1;
}

void AnchorNodeObj::assign(AnchorNodeObj* src) {
  if (src == nullptr || src == this) return;
  deletePoints();
  src->NodeObj::copyTo(static_cast<NodeObj*>(this));
  anchorX = src->anchorX;
  anchorY = src->anchorY;
}

void AnchorNodeObj::copyTo(AnchorNodeObj* target) {
  if (target == nullptr || target == this) return;
  target->assign(this);
  target->id = -1;
}
