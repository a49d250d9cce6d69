// LinkGeom: the geometry of a link on a logic diagram (an element's exit arrow, a transition):
// a from element left at one of its connection spots (ports), a to element entered at one of
// its ports, the two end points, a shape (0 straight, 1 curve, 2 elbow) with four control
// points, the handle test and drags of its ends and middle handles, and its text form, in
// which the two elements are named (an entry point by its id) and found again by `relink`.
// All coordinates are integer pixels of the unscaled diagram. The link never owns its
// elements; it owns the two pending names read from a file until they are resolved.
// Handles: 10 from end, 11 to end, 12 and 13 the middle control points, -1 none.
#pragma once

#include <cstdint>
#include <cstdio>

class Base;
class BaseObj;

struct LinkPoint {
  int32_t x = 0;
  int32_t y = 0;
};

enum LinkShape { LINK_STRAIGHT = 0, LINK_CURVE = 1, LINK_ELBOW = 2 };

class LinkGeom {
 public:
  // From element and port to element and port: mode curve, all points 0, fresh.
  LinkGeom(Base* from, int fromPort, Base* to, int toPort);
  // Straight link without elements: ports 0, fromPoint (0, 0), toPoint (x + dx, y + dy).
  LinkGeom(int x, int y, int dy, int dx);
  // The same with toPoint (x, y + dy).
  LinkGeom(int x, int y, int dy);
  // Copies take every field but the two pending names (the copy has none).
  LinkGeom(const LinkGeom& other);
  LinkGeom& operator=(const LinkGeom& other);
  ~LinkGeom();

  // from = element, fromPort = port; with an element cp1 = fromPoint = its spot position.
  void setFrom(Base* element, int port);
  // to = element (told of the from element through attachPoint), toPort = port; with an
  // element cp4 = toPoint = its spot position.
  void setTo(Base* element, int port);
  void setFromPort(int port) { fromPort = port; }
  void setToPort(int port) { toPort = port; }

  // The ends: cp1 / cp4 in curve and elbow modes, fromPoint / toPoint when straight.
  void getFromPoint(int* x, int* y) const;
  void getToPoint(int* x, int* y) const;
  // Curve and elbow: control point i (1 to 4; other values write nothing). Straight: toPoint.
  void getControlPoint(int i, int out[2]) const;

  void setStraight();    // cp2 = fromPoint, cp3 = toPoint
  void setCurve();       // middle handles at a quarter and three quarters of the line
  void setElbow();       // middle handles above the two ends, a quarter from each end's y
  void cycleShape();     // straight -> curve -> elbow -> straight
  // Without a to element: toPoint = 20 pixels below fromPoint, returns 1; else 0.
  int setDefaultEnd();

  // Handle under the mouse position (x, y) of a drawing zoomed by zoom, or -1. In straight
  // mode a hit on an end also moves that end to the position (the drag starts there).
  int hitTest(int x, int y, float zoom);
  // 1 when both ends (zoomed) lie strictly inside the rectangle.
  int isInside(int x1, int y1, int x2, int y2, float zoom);
  // Moves the control points (curve, elbow) and the ends that have no element.
  void moveBy(int dx, int dy);
  // Drags the handle to the mouse position (x, y) of a drawing zoomed by zoom.
  void moveHandle(int x, int y, float zoom, int handle);
  // Forgets obj as from or to element (its port becomes 0).
  void unlink(Base* obj);
  // Forgets the pending name of the to end: the end was given an element or let loose.
  void dropPendingTo();

  // Text form: from element, to element, ports/points/mode/word, cp1..cp4, aux. 1 written.
  // An end whose name is still pending (read, not yet resolved) is written with that name,
  // so that saving before a successful relink loses no reference.
  int write(FILE* f);
  // Reads the text form; the element names stay pending until relink. 1 done; 0 (with a
  // diagnostic, the link unchanged) when the form is cut short or malformed.
  int read(FILE* f, int version);
  // Resolves the pending names in the logic's element lists (group: the group path), an entry
  // point by its id. Resolved names are freed; unresolved ones stay for a later relink.
  // Returns the last lookup's answer (null without a logic or without names).
  Base* relink(BaseObj* logic, const char* group);

  // The three corners of the head of an arrow ending at (x2, y2): barbs 10 pixels back along
  // the line and 5 to each side, then the tip, then the other barb. Nothing when the points
  // are equal (returns 0); 1 otherwise.
  static int arrowHead(int x1, int y1, int x2, int y2, int out[6]);

  // Fields, in order.
  char* fromName = nullptr;    // pending from element name (owned)
  char* toName = nullptr;      // pending to element name, or an entry point's decimal id
  int32_t fromType = -1;       // type code of fromName; -1 when none
  int32_t toType = -1;
  int32_t fromPort = -1;
  int32_t toPort = -1;
  Base* from = nullptr;        // link, not owned
  Base* to = nullptr;          // link, not owned; null for a loose end
  int32_t word = 0;            // kept and saved
  int32_t mode = LINK_CURVE;
  LinkPoint fromPoint;
  LinkPoint toPoint;
  LinkPoint aux[3];            // saved and copied only
  LinkPoint cp1, cp2, cp3, cp4;
  int32_t fresh = 1;           // 1 built in memory, 0 read from a file

 private:
  void copyFields(const LinkGeom& other);
  void freeNames();
};
