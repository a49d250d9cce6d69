/*
 * Keeps the geometry of one diagram link and turns it into text and back. Two sets of points work
 * side by side: fromPoint and toPoint are the ends of a straight link, cp1 to cp4 those of a curve
 * or elbow, and mode decides which set the queries, hit tests and drags use. Reading is a two-step
 * job: read stores the element names as pending, and relink later swaps them for element pointers,
 * so an end without a pointer may still have a name. Elements are asked for their spot positions
 * through spotOf whenever an end has to follow them.
 */
#include "dbobj/link_geom.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbobj/base.h"
#include "dbobj/base_obj.h"
#include "dbobj/services.h"

namespace {

// Element names in a link's text form are single words of at most 99 characters.
constexpr int kNameWidth = 99;

bool within(int a, int b, int reach) { return std::abs(a - b) <= reach; }

// The reach is a square, not a circle, with its bounds included: at reach 10 a mouse at (10, 10)
// still hits a point at (0, 0), while (11, 0) misses.
bool near(int x, int y, const LinkPoint& p, int reach) {
  return within(x, p.x, reach) && within(y, p.y, reach);
}

// Position of an element's connection spot (the point keeps its value when the element has
// no such spot).
LinkPoint spotOf(Base* element, int port, LinkPoint start) {
  // The array starts with the point's old value because getPos may write nothing for an unknown
  // port; NodeObj::getPos does so outside 0 to 8, and the old position then comes back.
  int out[2] = {start.x, start.y};
  element->getPos(port, out);
  LinkPoint p;
  p.x = out[0];
  p.y = out[1];
  return p;
}

// One element line of the text form: a word ("NULL" or a name) and, after a name, its type
// code. 1 read; 0 at a form cut short or a word too long (the reason in *why).
int readElement(FILE* f, std::string& name, int& type, bool& present, const char** why) {
  std::string word;
  int got = dbReadWord(f, word, kNameWidth);
  if (got == 0) {
    *why = "element name missing";
    return 0;
  }
  if (got < 0) {
    *why = "element name longer than 99 characters";
    return 0;
  }
  // NULL stands for an end without an element and has no type code after it, so reading a number
  // here would eat the first field of what follows.
  if (word == "NULL") {
    present = false;
    return 1;
  }
  if (fscanf(f, "%d", &type) != 1) {
    *why = "element type code missing";
    return 0;
  }
  present = true;
  name = word;
  return 1;
}

int readPoint(FILE* f, LinkPoint& p) { return fscanf(f, "%d %d", &p.x, &p.y) == 2; }

void writePoint(FILE* f, const LinkPoint& p) { fprintf(f, "%d\t%d\n", p.x, p.y); }

// Mouse pixels become unscaled diagram pixels, cut toward zero: 105 at zoom 2 gives 52, and -5
// gives -2. The zoom must not be 0.
int truncDiv(int v, float zoom) { return (int)((float)v / zoom); }

}  // namespace

LinkGeom::LinkGeom(Base* fromElement, int fromSpot, Base* toElement, int toSpot)
    : fromPort(fromSpot), toPort(toSpot), from(fromElement), to(toElement), mode(LINK_CURVE) {}

// The vertical offset comes before the horizontal one: (10, 20, 5, 30) puts toPoint at (40, 25).
LinkGeom::LinkGeom(int x, int y, int dy, int dx) : fromPort(0), toPort(0), mode(LINK_STRAIGHT) {
  toPoint.x = x + dx;
  toPoint.y = y + dy;
}

LinkGeom::LinkGeom(int x, int y, int dy) : fromPort(0), toPort(0), mode(LINK_STRAIGHT) {
  toPoint.x = x;
  toPoint.y = y + dy;
}

LinkGeom::LinkGeom(const LinkGeom& other) { copyFields(other); }

LinkGeom& LinkGeom::operator=(const LinkGeom& other) {
  // Without this test a self-assignment would free the pending names and leave both ends
  // unresolvable.
  if (this != &other) {
    freeNames();
    copyFields(other);
  }
  return *this;
}

LinkGeom::~LinkGeom() { freeNames(); }

void LinkGeom::copyFields(const LinkGeom& o) {
  // The names are set to null without being freed, so an object that may hold some must call
  // freeNames first. Sharing the pointers instead would make two destructors free the same string.
  // The type codes are copied all the same, but have no effect without a name.
  fromName = nullptr;
  toName = nullptr;
  fromType = o.fromType;
  toType = o.toType;
  fromPort = o.fromPort;
  toPort = o.toPort;
  from = o.from;
  to = o.to;
  word = o.word;
  mode = o.mode;
  fromPoint = o.fromPoint;
  toPoint = o.toPoint;
  for (int i = 0; i < 3; i++) aux[i] = o.aux[i];
  cp1 = o.cp1;
  cp2 = o.cp2;
  cp3 = o.cp3;
  cp4 = o.cp4;
  fresh = o.fresh;
}

void LinkGeom::freeNames() {
  free(fromName);
  free(toName);
  fromName = nullptr;
  toName = nullptr;
}

void LinkGeom::dropPendingTo() {
  free(toName);
  toName = nullptr;
  toType = -1;
}

void LinkGeom::setFrom(Base* element, int port) {
  // A pending name left from a read has to go, or a later relink would replace the element given
  // here.
  free(fromName);
  fromName = nullptr;
  fromType = -1;
  from = element;
  fromPort = port;
  if (element != nullptr) {
    cp1 = spotOf(element, port, cp1);
    fromPoint = cp1;
  }
}

void LinkGeom::setTo(Base* element, int port) {
  dropPendingTo();
  to = element;
  // The target is told of the current from element, so when both ends are set, setFrom has to come
  // first; otherwise attachPoint gets the previous one or null.
  if (element != nullptr) element->attachPoint(from);
  toPort = port;
  if (element != nullptr) {
    cp4 = spotOf(element, port, cp4);
    toPoint = cp4;
  }
}

void LinkGeom::getFromPoint(int* x, int* y) const {
  // While a curve or elbow is shown the end is taken from cp1, which a drag may have placed on an
  // element's spot while fromPoint holds the mouse position.
  const LinkPoint& p = mode == LINK_STRAIGHT ? fromPoint : cp1;
  *x = p.x;
  *y = p.y;
}

void LinkGeom::getToPoint(int* x, int* y) const {
  const LinkPoint& p = mode == LINK_STRAIGHT ? toPoint : cp4;
  *x = p.x;
  *y = p.y;
}

void LinkGeom::getControlPoint(int i, int out[2]) const {
  const LinkPoint* p = nullptr;
  if (mode == LINK_STRAIGHT) {
    p = &toPoint;
  } else {
    switch (i) {
      case 1: p = &cp1; break;
      case 2: p = &cp2; break;
      case 3: p = &cp3; break;
      case 4: p = &cp4; break;
      // Returning here leaves the caller's array as it was and keeps the null p from being read
      // below.
      default: return;
    }
  }
  out[0] = p->x;
  out[1] = p->y;
}

void LinkGeom::setStraight() {
  cp2 = fromPoint;
  cp3 = toPoint;
  mode = LINK_STRAIGHT;
}

void LinkGeom::setCurve() {
  // Weighted means in integer arithmetic, so fractions are dropped. From (0, 0) to (100, 40), cp2
  // becomes (25, 10) and cp3 (75, 30).
  cp2.x = (3 * fromPoint.x + toPoint.x) / 4;
  cp2.y = (3 * fromPoint.y + toPoint.y) / 4;
  cp3.x = (fromPoint.x + 3 * toPoint.x) / 4;
  cp3.y = (fromPoint.y + 3 * toPoint.y) / 4;
  mode = LINK_CURVE;
}

void LinkGeom::setElbow() {
  // Each middle handle keeps the x of its own end, so the link leaves and arrives vertically. From
  // (0, 0) to (100, 40), cp2 is (0, 10) and cp3 (100, 30).
  cp2.x = fromPoint.x;
  cp2.y = (3 * fromPoint.y + toPoint.y) / 4;
  cp3.x = toPoint.x;
  cp3.y = (fromPoint.y + 3 * toPoint.y) / 4;
  mode = LINK_ELBOW;
}

void LinkGeom::cycleShape() {
  switch (mode) {
    case LINK_STRAIGHT: setCurve(); break;
    case LINK_CURVE: setElbow(); break;
    // Besides the elbow, this also brings an unknown mode number read from a file back to
    // straight.
    default: setStraight(); break;
  }
}

int LinkGeom::setDefaultEnd() {
  if (to != nullptr) return 0;
  toPoint.x = fromPoint.x;
  toPoint.y = fromPoint.y + 20;
  return 1;
}

int LinkGeom::hitTest(int mx, int my, float zoom) {
  const int x = truncDiv(mx, zoom);
  const int y = truncDiv(my, zoom);
  // Handles can overlap, so the order is a ranking: the to end wins over the from end, both win
  // over the middle handles, and cp3 wins over cp2. A link whose two ends coincide therefore
  // offers its to end for dragging.
  if (mode != LINK_STRAIGHT) {
    int result = -1;
    if (near(x, y, cp1, 10)) result = 10;
    if (near(x, y, cp4, 10)) return 11;
    if (result == -1) {
      if (near(x, y, cp2, 5)) result = 12;
      if (near(x, y, cp3, 5)) result = 13;
    }
    return result;
  }
  if (from != nullptr) cp1 = spotOf(from, fromPort, cp1);
  if (near(x, y, fromPoint, 5)) {
    fromPoint.x = x;
    fromPoint.y = y;
    return 10;
  }
  if (to != nullptr) {
    // The attached element may have moved since the last call, so its spot is asked for again
    // before the test.
    cp4 = spotOf(to, toPort, cp4);
    if (near(x, y, cp4, 10)) {
      toPoint.x = x;
      toPoint.y = y;
      return 11;
    }
  } else if (near(x, y, toPoint, 10)) {
    return 11;
  }
  return -1;
}

int LinkGeom::isInside(int x1, int y1, int x2, int y2, float zoom) {
  // An attached end is measured where its element is now; the stored point serves for a loose end
  // or a port without a spot. The members themselves are not changed.
  LinkPoint a = from != nullptr ? spotOf(from, fromPort, fromPoint) : fromPoint;
  LinkPoint b = to != nullptr ? spotOf(to, toPort, toPoint) : toPoint;
  auto inside = [&](const LinkPoint& p) {
    float px = (float)p.x * zoom;
    float py = (float)p.y * zoom;
    return (float)x1 < px && px < (float)x2 && (float)y1 < py && py < (float)y2;
  };
  return inside(a) && inside(b) ? 1 : 0;
}

void LinkGeom::moveBy(int dx, int dy) {
  if (mode != LINK_STRAIGHT) {
    LinkPoint* cps[] = {&cp1, &cp2, &cp3, &cp4};
    for (LinkPoint* p : cps) {
      p->x += dx;
      p->y += dy;
    }
  }
  // An end with an element stays put here, because its position is asked from the element; only a
  // loose end has to be shifted by hand.
  if (from == nullptr) {
    fromPoint.x += dx;
    fromPoint.y += dy;
  }
  if (to == nullptr) {
    toPoint.x += dx;
    toPoint.y += dy;
  }
}

void LinkGeom::moveHandle(int mx, int my, float zoom, int handle) {
  LinkPoint p;
  p.x = truncDiv(mx, zoom);
  p.y = truncDiv(my, zoom);
  if (mode == LINK_STRAIGHT) {
    if (handle == 10) {
      fromPoint = p;
      // Port -1 is no spot of a node, so a later spotOf on a node returns the dragged position
      // instead of jumping back to the old spot.
      fromPort = -1;
    } else if (handle == 11) {
      toPoint = p;
      toPort = -1;
    }
    return;
  }
  switch (handle) {
    case 10:
      fromPort = -1;
      // The end follows the mouse; an element that has a position of its own for spot -1
      // (a point) holds the end there instead.
      cp1 = from != nullptr ? spotOf(from, -1, p) : p;
      fromPoint = p;
      break;
    case 11:
      // The loose end follows the mouse, so that the drop looks for a target under it.
      toPoint = p;
      cp4 = p;
      to = nullptr;
      dropPendingTo();
      toPort = -1;
      break;
    case 12: cp2 = p; break;
    case 13: cp3 = p; break;
    default: break;
  }
}

void LinkGeom::unlink(Base* obj) {
  if (obj == nullptr) return;
  // Both ends are tested separately, since a link may leave and enter the same element.
  if (obj == from) {
    from = nullptr;
    fromPort = 0;
  }
  if (obj == to) {
    to = nullptr;
    toPort = 0;
  }
}

int LinkGeom::write(FILE* f) {
  if (f == nullptr) return 0;
  if (from != nullptr)
    fprintf(f, "%s\n%d\n", from->name, from->type);
  else if (fromName != nullptr)
    fprintf(f, "%s\n%d\n", fromName, fromType);
  else
    fputs("NULL\n", f);
  // An entry point is written by its id, the form that relink converts back for type 2. Other
  // elements are written by name.
  if (to != nullptr && to->type == 2)
    fprintf(f, "%d\n%d\n", to->id, 2);
  else if (to != nullptr)
    fprintf(f, "%s\n%d\n", to->name, to->type);
  else if (toName != nullptr)
    fprintf(f, "%s\n%d\n", toName, toType);   // an entry point's id stays its decimal text
  else
    fputs("NULL\n", f);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", fromPort, toPort, fromPoint.x, fromPoint.y,
          toPoint.x, toPoint.y, mode, word);
  writePoint(f, cp1);
  writePoint(f, cp2);
  writePoint(f, cp3);
  writePoint(f, cp4);
  for (const LinkPoint& p : aux) writePoint(f, p);
  return ferror(f) ? 0 : 1;
}

int LinkGeom::read(FILE* f, int version) {
  (void)version;  // one form for every version
  if (f == nullptr) return 0;
  std::string fromWord, toWord;
  int fType = -1, tType = -1;
  bool hasFrom = false, hasTo = false;
  const char* why = nullptr;
  // Everything is parsed into this scratch link and the local strings first, so each early return
  // leaves the members untouched.
  LinkGeom in(0, 0, 0);
  if (!readElement(f, fromWord, fType, hasFrom, &why) ||
      !readElement(f, toWord, tType, hasTo, &why)) {
    kernelReport("cannot read link: %s; link unchanged\n", why);
    return 0;
  }
  if (fscanf(f, "%d %d %d %d %d %d %d %d", &in.fromPort, &in.toPort, &in.fromPoint.x,
             &in.fromPoint.y, &in.toPoint.x, &in.toPoint.y, &in.mode, &in.word) != 8) {
    kernelReport("cannot read link: ports, ends and shape line missing or cut short; "
                 "link unchanged\n");
    return 0;
  }
  LinkPoint* pts[] = {&in.cp1, &in.cp2, &in.cp3, &in.cp4, &in.aux[0], &in.aux[1], &in.aux[2]};
  for (LinkPoint* p : pts) {
    if (!readPoint(f, *p)) {
      kernelReport("cannot read link: control points cut short; link unchanged\n");
      return 0;
    }
  }
  // Taking the line end here lets the next reader start on its own line; any other character is
  // pushed back for it.
  int c = fgetc(f);  // the line end of the last point line
  if (c == '\r') c = fgetc(f);
  if (c != '\n' && c != EOF) ungetc(c, f);

  // The old names must be freed before copyFields, which overwrites their pointers. The scratch
  // link holds no names, so its destructor frees nothing that is still in use.
  freeNames();
  Base* keepFrom = from;
  Base* keepTo = to;
  copyFields(in);
  // The elements stay as they are (null for a new link) until relink finds the names.
  from = keepFrom;
  to = keepTo;
  fromType = hasFrom ? fType : -1;
  toType = hasTo ? tType : -1;
  if (hasFrom) fromName = strdup(fromWord.c_str());
  if (hasTo) toName = strdup(toWord.c_str());
  fresh = 0;
  return 1;
}

Base* LinkGeom::relink(BaseObj* logic, const char* group) {
  if (logic == nullptr) return nullptr;
  Base* result = nullptr;
  auto lookup = [&](const char* name, int type) -> Base* {
    switch (type) {
      case 5: case 70: case 6: case 9: case 10: case 11: case 13: case 7:
        return behaviourServices()->findElement(logic, type, name, group);
      default:
        return nullptr;
    }
  };
  // An end found takes the element, and its pending name and type go.
  auto settle = [](Base* found, Base*& end, char*& name, int32_t& type) {
    // A failed lookup keeps name and type, so write can still save the reference and relink can
    // try again.
    if (found == nullptr) return;
    end = found;
    free(name);
    name = nullptr;
    type = -1;
  };
  if (fromName != nullptr) {
    result = lookup(fromName, fromType);
    settle(result, from, fromName, fromType);
  }
  if (toName != nullptr) {
    if (toType == 2) {
      char* end = nullptr;
      long id = strtol(toName, &end, 10);
      // The whole text must be a number: "12" is looked up as id 12, while "12a" or an empty text
      // finds nothing.
      result = end != toName && *end == '\0' ? logic->findByTypeId(2, (int)id) : nullptr;
    } else {
      result = lookup(toName, toType);
    }
    settle(result, to, toName, toType);
  }
  // With both names pending this is the answer for the to end alone, so null does not tell whether
  // the from end was found.
  return result;
}

int LinkGeom::arrowHead(int x1, int y1, int x2, int y2, int out[6]) {
  if (x1 == x2 && y1 == y2) return 0;
  double a = atan2((double)(y2 - y1), (double)(x2 - x1) + 0.0000001);
  double c = cos(a), s = sin(a);
  // Each barb lies 10 back along the direction (c, s) and 5 to one side. For an arrow from (0, 0)
  // to (100, 0), c is 1 and s is 0, which gives (90, 5), the tip (100, 0) and (90, -5).
  out[0] = x2 - (int)(10 * c + 5 * s);
  out[1] = y2 - (int)(10 * s - 5 * c);
  out[2] = x2;
  out[3] = y2;
  out[4] = x2 - (int)(10 * c - 5 * s);
  out[5] = y2 - (int)(5 * c + 10 * s);
  return 1;
}
