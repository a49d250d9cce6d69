// The feature events of special zones and their shapes: what a running shape or zone sends
// when it changes, and the change a received event makes.
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/feature_zone_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "dbobj/services.h"

using namespace zone_internal;

// --- shape events --------------------------------------------------------------------------------

void ShapeRep::sendUpdate(int code) {
  // Each text built below is the tab-separated list that applyUpdate scans for the same type, so
  // the field order has to change on both sides together. volume is not sent; the receiver works
  // it out from top and bottom.
  if (!running() || !zone) return;
  char text[256] = "";
  const char* n = name ? name : "";
  switch (type) {
    case SR_Circle:
      std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%s", top, bottom, radius, n);
      break;
    case SR_Rectangle:
      std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%s", top, bottom, angle,
                    width, height, n);
      break;
    case SR_Segment:
      std::snprintf(text, sizeof text, "%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%s", from.x, from.y,
                    from.z, to.x, to.y, to.z, n);
      break;
    case SR_Polygon:
      // A changedVertex of -99 stands for a move of the whole polygon: the text carries the new
      // base, and the receiver moves its copy by the difference.
      if (code == FU_Change && changedVertex == -99) {
        std::snprintf(text, sizeof text, "%d\t%.3f\t%.3f\t%.3f", -99, base.x, base.y, base.z);
      } else if (code == FU_Change) {
        // currentVertex counts from 1 while the text carries an index from 0: vertex 3 goes out as
        // 2. A currentVertex of 0 gives -1, and nothing is posted.
        const int i = currentVertex - 1;
        if (i < 0 || i >= count) return;
        const WCoord& v = vertices[(size_t)i];
        std::snprintf(text, sizeof text, "%d\t%.3f\t%.3f\t%.3f", i, v.x, v.y, v.z);
      } else {
        std::snprintf(text, sizeof text, "%d\t%f\t%f\t%s", capacity, top, bottom, n);
      }
      break;
    default: return;
  }
  post("_UpdateFea", code, id, FT_SZone, zone->name, text, base.x, base.y, base.z, type);
}

// Takes over what sendUpdate wrote for the same type. Numbers missing at the end of a circle,
// rectangle or segment text keep their present values, as sscanf leaves unmatched arguments alone.
void ShapeRep::applyUpdate(const FeaturePayload& p) {
  const std::string text = payloadText(p);
  char shapeName[129] = "";
  if (type == SR_Circle || type == SR_Rectangle) {
    if (type == SR_Circle)
      std::sscanf(text.c_str(), "%f\t%f\t%f\t%128s", &top, &bottom, &radius, shapeName);
    else
      std::sscanf(text.c_str(), "%f\t%f\t%f\t%f\t%f\t%128s", &top, &bottom, &angle, &width,
                  &height, shapeName);
    if (*shapeName && zone && (!name || std::strcmp(name, shapeName) != 0))
      setName(zone->makeShapeName(shapeName).c_str(), 0);
    // Equal heights mean a flat shape: top 500 with bottom 500 gives 0, top 500 with bottom 100
    // gives 1.
    volume = top == bottom ? 0 : 1;
    base = WCoord(p.x, p.y, p.z, WC_XYZ);
  } else if (type == SR_Segment) {
    if (!hasEnds) {
      from = to = WCoord(0, 0, 0, WC_XYZ);
      hasEnds = 1;
    }
    std::sscanf(text.c_str(), "%lf\t%lf\t%lf\t%lf\t%lf\t%lf\t%128s", &from.x, &from.y, &from.z,
                &to.x, &to.y, &to.z, shapeName);
    if (*shapeName && zone && (!name || std::strcmp(name, shapeName) != 0))
      setName(zone->makeShapeName(shapeName).c_str(), 0);
    base.setMiddle(from, to);
  } else if (type == SR_Polygon) {
    if (p.code == ZU_RemoveVertex) {
      int i = -1;
      if (std::sscanf(text.c_str(), "%d", &i) == 1) removeVertex(i);
    } else if (!vertices.empty() && p.code != FU_Create) {
      int i = -1;
      WCoord pt(0, 0, 0, WC_XYZ);
      if (std::sscanf(text.c_str(), "%d\t%lf\t%lf\t%lf", &i, &pt.x, &pt.y, &pt.z) == 4) {
        kernelReport("2: %s (%s)\n", text.c_str(), name ? name : "");
        if (p.code == FU_Change && i == -99) {
          // moveBy takes a displacement, not a position: base (10, 10, 0) and a received point
          // (15, 12, 0) give (5, 2, 0).
          moveBy(pt.x - base.x, pt.y - base.y, pt.z - base.z);
        } else if (i >= 0 && i < capacity && i <= count && (p.code == ZU_SetVertex ||
                                                          p.code == FU_Change)) {
          // An index past the end would leave unset vertices between: refused.
          vertices[(size_t)i] = pt;
          // An index equal to count appends: with count 4, index 4 raises it to 5, while index 5
          // fails the test above.
          if (i + 1 > count) count = i + 1;
          if (p.code == FU_Change) changedVertex = i;
        }
        base = getCenter();
        updatePolygonScreen();
      }
    } else {
      int cap = 0;
      float t = 0, b = 0;
      // The capacity comes from the event text and sizes the polygon, so it has to lie between 1
      // and kZoneMaxVertices before initPolygon gets it.
      if (std::sscanf(text.c_str(), "%d\t%f\t%f", &cap, &t, &b) == 3 && cap > 0 &&
          cap <= kZoneMaxVertices) {
        top = t, bottom = b;
        initPolygon(cap);
        volume = top != bottom;
      }
    }
  }
  updateScreen();
}

// --- zone events ---------------------------------------------------------------------------------

int ZoneRep::zoneAttributes(char* text, size_t size) const {
  // applyUpdate scans these six fields in this order. The answer is that of snprintf: the length
  // the full text needs, even when size cuts it short.
  const int shownFlag = shown();
  return std::snprintf(text, size, "%d\t%d\t%d\t%d\t%d\t%d", shownFlag ? 1 : 0, style(),
                       colour(), fillMode, fillColour, transparency);
}

void ZoneRep::sendUpdate(int code) {
  // Display attributes belong to the zone and go out as one event; the other codes concern the
  // shapes, and each shape posts its own.
  if (code != FU_Display) {
    for (ShapeRep* s : shapes) s->sendUpdate(code);
    return;
  }
  char text[128];
  zoneAttributes(text, sizeof text);
  post("_UpdateFea", FU_Display, id, FT_SZone, name, text, 0, 0, 0, -1);
}

void ZoneRep::applyUpdate(const FeaturePayload& p) {
  if (p.code == FU_Display) {
    const std::string text = payloadText(p);
    short vis = display1;
    int st = style(), col = colour();
    std::sscanf(text.c_str(), "%hd\t%d\t%d\t%d\t%d\t%d", &vis, &st, &col, &fillMode, &fillColour,
                &transparency);
    display1 = vis;
    setStyle(st);
    setColour(col);
    return;
  }
  ShapeRep* s = static_cast<ShapeRep*>(matchPart(FT_Shape, p.itemId));
  // The payload names the zone: a shape made without a name bears it too. A creation whose
  // id matches no shape makes a new one instead of taking that shape over.
  if (!s && p.code != FU_Create) s = findShapeByName(payloadName(p).c_str());
  if (!s) {
    // Removing a shape that is not here does nothing; without this test the event would first
    // create it.
    if (p.code == ZU_RemoveShape) return;
    s = addShape(WCoord(p.x, p.y, 0, WC_XYZ), nullptr);
    s->flags |= 1;
    // The sender's id is kept so that matchPart can find this shape for later events. type must be
    // set before applyUpdate runs, because that method branches on it.
    s->id = p.itemId;
    s->type = p.shape;
  }
  if (p.code == ZU_RemoveShape) {
    takeOut(s);
    return;
  }
  s->applyUpdate(p);
}
