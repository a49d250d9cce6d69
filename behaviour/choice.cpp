// Choices: triangle geometry, record, picking and vertex drags.
#include "behaviour/choice.h"

#include <cstdlib>
#include <ostream>

#include "core/kernel_flavour.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"

// Models the YES/NO branch of a logic diagram as a triangle with two arrows, and handles its
// record, hit tests and vertex drags. Arrow 0 is the YES arrow and arrow 1 the NO arrow, whichever
// vertex they leave from; setSwapped alone assigns the vertices. pick notes the part that was hit
// in pickPart, and moveTo drags that part, so a drag needs a pick before it. The vertices are
// stored as absolute coordinates, and moveTo derives the centre and the label position from them.
const char* const CHOICE_DEFAULT_SOURCE = "// The function must return YES or NO\n\nreturn YES;\n";

ChoiceRep::ChoiceRep(int cx, int cy, const char* choiceName)
    : AnchoredElement(TT_Choice, cx, cy, choiceName, 2) {
  colour = kColour;
  // The arrows below start at the right and left vertices, so the triangle comes first. In an
  // engine the vertices are still 0 here and are filled by read.
  fitSize();
  arrows[0] = new ArrowRep(rightX, rightY, 40, 10, this);
  arrows[1] = new ArrowRep(leftX, leftY, 40, -10, this);
  setSwapped(0);
}

ChoiceRep::ChoiceRep(ChoiceRep* source)
    : AnchoredElement(TT_Choice, 0, 0, source ? source->name : nullptr, 2) {
  if (source == nullptr) return;
  source->AnchorNodeObj::copyTo(static_cast<AnchorNodeObj*>(this));
  apexX = source->apexX;
  apexY = source->apexY;
  rightX = source->rightX;
  rightY = source->rightY;
  leftX = source->leftX;
  leftY = source->leftY;
  swapped = source->swapped;
  copyArrowsFrom(source);
  // The copy is a new object, so it needs an id of its own before it can be found by one.
  id = -1;
}

ChoiceRep::~ChoiceRep() {
  // The diagram has to drop its references while this object still exists.
  if (logic != nullptr) logic->unlink(this);
}

// A choice at (100, 50) gets its apex at (100, 41), its base vertices at (109, 59) and (91, 59)
// and its label at (111, 45).
void ChoiceRep::makeTriangle() {
  apexX = x;
  apexY = y - 9;
  rightX = x + 9;
  rightY = y + 9;
  leftX = x - 9;
  leftY = y + 9;
  width = 0;
  height = 0;
  anchorX = x + 11;
  anchorY = y - 5;
}

void ChoiceRep::fitSize() {
  // An engine keeps the corners its files carry.
  if (!kernelIsEngine()) makeTriangle();
}

// Only the vertices change places; the arrows keep their meaning and targets. With a flag of 1 the
// YES arrow leaves by port 3 and the NO arrow by port 2.
void ChoiceRep::setSwapped(int flag) {
  swapped = flag;
  const int yesPort = flag ? 3 : 2, noPort = flag ? 2 : 3;
  if (arrows[0] != nullptr) {
    // The port is held both by the arrow and by its link, and the two must agree.
    arrows[0]->setFromPort(yesPort);
    arrows[0]->link.setFrom(this, yesPort);
  }
  if (arrows[1] != nullptr) {
    arrows[1]->setFromPort(noPort);
    arrows[1]->link.setFrom(this, noPort);
  }
}

void ChoiceRep::setYesTarget(Base* element) {
  if (arrows[0] != nullptr) arrows[0]->setTarget(element);
}

void ChoiceRep::setNoTarget(Base* element) {
  if (arrows[1] != nullptr) arrows[1]->setTarget(element);
}

int ChoiceRep::write(FILE* f) {
  // Checked before anything is written, so a missing arrow leaves no partial record.
  if (f == nullptr || arrows[0] == nullptr || arrows[1] == nullptr) return 0;
  if (!arrows[0]->write(f) || !arrows[1]->write(f)) return 0;
  fprintf(f, "%d\t%d\n%d\t%d\n%d\t%d\n%d\n", apexX, apexY, rightX, rightY, leftX, leftY,
          swapped);
  if (!AnchorNodeObj::write(f)) return 0;
  return ferror(f) ? 0 : 1;
}

int ChoiceRep::read(FILE* f, int version) {
  auto cut = [&](const char* what) {
    kernelReport("cannot read choice <%s>: %s missing or cut short\n", name ? name : "", what);
    return 0;
  };
  if (!readArrow(f, version, 0) || !readArrow(f, version, 1)) return cut("arrows");
  // The numbers wait here until the node record has been read too, so a record cut short leaves
  // the vertices as they were.
  int v[7] = {0};
  if (fscanf(f, "%d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) != 7)
    return cut("vertex lines");
  if (!AnchorNodeObj::read(f, version)) return cut("node record");
  apexX = v[0];
  apexY = v[1];
  rightX = v[2];
  rightY = v[3];
  leftX = v[4];
  leftY = v[5];
  // The arrows leave from the vertices the swap names, whatever ports the file gave them.
  if (v[6] != 0 && v[6] != 1)
    kernelReport("choice <%s>: swap flag %d read as set\n", name ? name : "", v[6]);
  setSwapped(v[6] != 0 ? 1 : 0);
  // An earlier pick no longer fits the new geometry.
  pickPart = -1;
  return 1;
}

void ChoiceRep::moveBy(int dx, int dy) {
  apexX += dx;
  apexY += dy;
  rightX += dx;
  rightY += dy;
  leftX += dx;
  leftY += dy;
  AnchoredElement::moveBy(dx, dy);
}

// Part 0 moves the whole triangle; parts 1 to 3 drag the apex, right or left vertex and adjust the
// others to keep the shape symmetric. A drag that would make the triangle too small is ignored.
void ChoiceRep::moveTo(int px, int py) {
  int mx = 0, my = 0;
  elementPointer(this, px, py, &mx, &my);
  const int dx = mx - apexX, dy = my - (apexY + rightY) / 2;
  if (locked) return;
  switch (pickPart) {
    case 0:
      moveBy(dx, dy);
      break;
    case 1: {
      const int d = my - apexY;
      // The first test keeps the new base wider than 10. From apex y 41 and base 91 to 109, a
      // pointer at y 44 gives d = 3: the apex goes to 44 and the base to 88 to 112.
      if (rightX - leftX + 2 * d > 10 && apexY < rightY - 2 * d - 10) {
        apexY = my;
        rightX += d;
        leftX -= d;
      }
      break;
    }
    case 2: {
      const int d = mx - rightX;
      // The left side equals the width after the drag. With the base from 91 to 109 and the
      // pointer at 111 it is 22, so the right vertex goes to 111, the left to 89 and the apex
      // rises by 2.
      if (2 * mx - rightX - leftX > 15) {
        rightX = mx;
        apexY -= d;
        leftX -= d;
      }
      break;
    }
    case 3: {
      const int d = leftX - mx;
      if (rightX + leftX - 2 * mx > 15) {
        leftX = mx;
        apexY -= d;
        rightX += d;
      }
      break;
    }
    default:
      break;
  }
  // Recomputed after every kind of drag, with the same result as makeTriangle: base 91 to 109 and
  // heights 41 and 59 give (100, 50) again, and the label (111, 45).
  x = (leftX + rightX) / 2;
  y = (leftY + apexY) / 2;
  anchorX = rightX + 2;
  anchorY = (apexY + rightY) / 2 - 5;
  // The arrows and the entry point get the pointer as it came in, not mx and my.
  for (ArrowRep* a : arrows)
    if (a != nullptr) a->moveTo(px, py);
  if (entryPoint != nullptr) entryPoint->moveTo(px, py);
}

int ChoiceRep::isInside(int x1, int y1, int x2, int y2) {
  if (isDetached()) return 0;
  return selectWhenInside(this, x1, y1, x2, y2, leftX, apexY, rightX, rightY);
}

// The body is tested before the vertices, so a vertex is grabbed only on or outside the edge of
// the box. With the apex at (100, 41) and scale 1, a point at (100, 43) is the body, and one at
// (100, 39) is the apex.
Base* ChoiceRep::pick(int px, int py, int mode) {
  pickPart = -1;
  if (isDetached()) return nullptr;
  if (Base* hit = NodeObj::pick(px, py, mode)) return hit;
  const float s = scale > 0 ? scale : 1.0f;
  const float fx = (float)px / s, fy = (float)py / s;
  if (fx > (float)leftX && fx < (float)rightX && fy > (float)apexY && fy < (float)rightY) {
    pickPart = 0;
  } else if (nameLabelHit(this, px, py, anchorX, anchorY)) {
    pickPart = 0;
  } else {
    const int ux = (int)fx, uy = (int)fy;
    const int vx[3] = {apexX, rightX, leftX}, vy[3] = {apexY, rightY, leftY};
    for (int i = 0; i < 3; i++)
      if (abs(ux - vx[i]) <= 5 && abs(uy - vy[i]) <= 5) pickPart = (int16_t)(i + 1);
  }
  // In this mode an arrow wins over the body but not over a vertex. pickPart is put back
  // afterwards, so a miss on the arrows does not change the result.
  if (mode == 1112 && pickPart <= 0) {
    const int16_t before = pickPart;
    if (Base* hit = pickArrows(px, py, mode)) return hit;
    pickPart = before;
  }
  return pickPart >= 0 ? this : nullptr;
}

Base* ChoiceRep::duplicate() { return new ChoiceRep(this); }

// Other spots leave out untouched, so a caller has to set it beforehand.
void ChoiceRep::getPos(int spot, int out[2]) {
  switch (spot) {
    case 0: out[0] = x; out[1] = y; break;
    case 1: out[0] = apexX; out[1] = apexY; break;
    case 2: out[0] = rightX; out[1] = rightY; break;
    case 3: out[0] = leftX; out[1] = leftY; break;
    default: break;
  }
}

int ChoiceRep::hitSide(int px, int py) {
  return abs(px - apexX) <= 10 && abs(py - apexY) <= 10 ? 1 : -1;
}

int ChoiceRep::onRuntimeMsgTyped(MonRecord* msg) {
  int value = BaseObj::onRuntimeMsgTyped(msg);
  // The value names the YES or NO outcome, not a port, so swapping does not matter here.
  if (value == 2) highlightArrow(0);
  if (value == 3) highlightArrow(1);
  return value;
}

const char* ChoiceRep::defaultSource() { return CHOICE_DEFAULT_SOURCE; }
