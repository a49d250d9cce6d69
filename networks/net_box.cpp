/*
 * Hit-tests network boxes against their outline and holds the rules that differ between builds.
 * The scroll is added to the mouse point, since the outline does not include the horizontal
 * scroll. pick stores the handle that a later drag uses.
 */
#include "networks/net_box.h"

#include <cstdlib>

#include "core/kernel_flavour.h"
#include "networks/net_manager.h"

// Within 10 units on both axes counts as a hit; where corners overlap, the lowest handle wins.
int hitHandle(Base* obj, int px, int py, int first, int last) {
  for (int h = first; h <= last; h++) {
    int p[2];
    obj->getPos(h, p);
    if (abs(p[0] - px) <= 10 && abs(p[1] - py) <= 10) return h;
  }
  return -1;
}

int NetBox::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached()) return 0;
  if (diagramScrolled()) {
    const int sx = (int)(diagramScrollX() * scale), sy = (int)(diagramScrollY() * scale);
    x1 += sx, x2 += sx, y1 += sy, y2 += sy;
  }
  if (outline[0].x > x1 && outline[2].x < x2 && outline[0].y > y1 && outline[3].y < y2) {
    select(1);
    return 1;
  }
  return 0;
}

Base* NetBox::pick(int px, int py, int) {
  handle = -1;
  if (isDetached()) return nullptr;
  if (diagramScrolled()) {
    px += (int)(diagramScrollX() * scale);
    py += (int)(diagramScrollY() * scale);
  }
  // Corners are tried before the inside, so a small box can still be resized.
  int h = hitSide(px, py);
  if (h > 0) {
    handle = h;
    return this;
  }
  if (px > outline[0].x && px < outline[2].x && py > outline[0].y && py < outline[3].y) {
    handle = 0;
    return this;
  }
  return nullptr;
}

void NetBox::getPos(int h, int out[2]) {
  // Skips outline points 2 and 5, the side points.
  static const int corner[5] = {0, 0, 1, 3, 4};
  const NetPoint& p = outline[h >= 1 && h <= 4 ? corner[h] : 0];
  out[0] = p.x;
  out[1] = p.y;
}

int NetBox::relink() {
  if (netBuild().filesObjects()) setNetworks(currentNetworksLink());
  needsRelink = 0;
  return 0;
}

void NetBox::unlink(Base* obj) {
  BaseObj::unlink(obj);
  if (obj && obj->name && linkedName == obj->name) linkedName.clear();
}

namespace {
NetBuild g_designBuild;
NetBuild* g_engineBuild = nullptr;
}  // namespace

// Without an engine build set, the design rules apply even in the engine.
NetBuild& netBuild() { return g_engineBuild && kernelIsEngine() ? *g_engineBuild : g_designBuild; }

void setEngineNetBuild(NetBuild* build) { g_engineBuild = build; }
