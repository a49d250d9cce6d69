// The edit frame of a widget: geometry, handles, dragging and drawing.
#include <cmath>

#include "core/wcoord.h"
#include "draw/opengl_lib.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"

namespace {

// The slots of the handle arrays in use; 0 means no handle, and 5 to 7 stay empty.
constexpr int kHandles[] = {1, 2, 3, 4, 8, 9};

// The HMI transform (an engine's is its runtime window's zoom and offsets).
float zoomOf(HmiRep* hmi) { return hmi ? hmi->viewZoom() : 1.0f; }

}  // namespace

// x and y are the centre and y grows upwards: with the default 0, 0, 100, 100 the left top corner
// is (-50, 50). Without handles the old handle positions remain, so a frame that is to be edited
// needs withHandles set.
void SpriteFrame::update(int withHandles) {
  const float l = x - w / 2, r = x + w / 2, t = y + h / 2, b = y - h / 2;
  corners[0][0] = l, corners[0][1] = t;
  corners[1][0] = r, corners[1][1] = t;
  corners[2][0] = r, corners[2][1] = b;
  corners[3][0] = l, corners[3][1] = b;
  if (!withHandles) return;
  handles[1][0] = l, handles[1][1] = y;
  handles[2][0] = x, handles[2][1] = t;
  handles[3][0] = r, handles[3][1] = y;
  handles[4][0] = x, handles[4][1] = b;
  handles[8][0] = r, handles[8][1] = b;
  handles[9][0] = x, handles[9][1] = y;
}

// Needs corners that update() has brought up to date. With zoom 2 and offset 10 a design value of
// 50 lands at 110; without an HMI the screen equals the design.
void SpriteFrame::transform(HmiRep* hmi, int withHandles) {
  zoom = zoomOf(hmi);
  const float ox = hmi ? hmi->viewOffsetX() : 0, oy = hmi ? hmi->viewOffsetY() : 0;
  for (int i = 0; i < 4; i++) {
    screenCorners[i][0] = corners[i][0] * zoom + ox;
    screenCorners[i][1] = corners[i][1] * zoom + oy;
  }
  if (!withHandles) return;
  for (int k : kHandles) {
    screenHandles[k][0] = handles[k][0] * zoom + ox;
    screenHandles[k][1] = handles[k][1] * zoom + oy;
  }
}

// Tests the screen corners, so transform() must have run after the last change. Points on the edge
// count as inside.
int SpriteFrame::isInside(SpriteMouse* mouse) {
  const float l = screenCorners[0][0], r = screenCorners[1][0];
  const float t = screenCorners[0][1], b = screenCorners[2][1];
  return mouse->x >= std::fmin(l, r) && mouse->x <= std::fmax(l, r) &&
         mouse->y >= std::fmin(t, b) && mouse->y <= std::fmax(t, b);
}

int SpriteFrame::pickHandle(SpriteMouse* mouse) {
  handle = 0;
  // The first hit wins, so on a tiny frame whose handles overlap the centre is taken and the frame
  // can still be moved.
  for (int k : {9, 3, 1, 2, 4, 8}) {
    const float dx = mouse->x - screenHandles[k][0], dy = mouse->y - screenHandles[k][1];
    // Squared distance in pixels, a radius of about 4.5 at any zoom: an offset of (4, 1) gives 17
    // and hits, (4, 2) gives 20 and misses.
    if (dx * dx + dy * dy < 20) {
      handle = k;
      break;
    }
  }
  return handle;
}

// Keeps the starting pointer and centre, from which dragHandle works out a move with offset.
void SpriteFrame::startDrag(SpriteMouse* mouse) {
  mouseX = mouse->x;
  mouseY = mouse->y;
  startX = x;
  startY = y;
}

int SpriteFrame::dragHandle(HmiRep* hmi, float px, float py) {
  const float z = zoomOf(hmi);
  if (moveWithOffset) {
    // Measured from the start of the drag and not from the last step, so rounding does not add up.
    // At zoom 2 a pointer 30 pixels further moves the centre by 15.
    x = startX + (px - mouseX) / z;
    y = startY + (py - mouseY) / z;
    update(1);
    transform(hmi, 1);
    return 11;
  }
  if (handle == 9) {
    const float ox = hmi ? hmi->viewOffsetX() : 0, oy = hmi ? hmi->viewOffsetY() : 0;
    // The inverse of transform(): the centre goes right under the pointer. This case stands before
    // the locked test, so a locked frame can still be moved.
    x = (px - ox) / z;
    y = (py - oy) / z;
  } else if (locked) {
    return 0;
  } else if (handle == 1 || handle == 3) {
    // d is positive when the edge is pulled outwards. It is the distance to the edge's present
    // screen place, which the transform below renews after each step.
    const float d = (handle == 1 ? screenHandles[1][0] - px : px - screenHandles[3][0]) / z;
    if (w + d > 1) {
      w += d;
      // Moving the centre by half of d keeps the opposite edge still: width 100 at x 0 with the
      // right edge pulled by 10 gives width 110 at x 5, and the left edge stays at -50.
      x += handle == 1 ? -d / 2 : d / 2;
    }
  } else if (handle == 2 || handle == 4) {
    const float d = (handle == 2 ? py - screenHandles[2][1] : screenHandles[4][1] - py) / z;
    if (h + d > 1) {
      h += d;
      y += handle == 2 ? d / 2 : -d / 2;
    }
  } else if (handle == 8) {
    // The corner keeps the proportions and follows the horizontal movement alone: 200 x 100 pulled
    // 10 pixels at zoom 1 becomes 220 x 110. The centre stays, so all sides move. The small term
    // avoids a division by zero.
    const float ratio = w / (h + 1e-7f);
    const float nh = h + (px - screenHandles[8][0]) / z;
    const float nw = ratio * nh;
    if (nw > 1 && nh > 1) {
      w = nw;
      h = nh;
    }
  }
  update(1);
  transform(hmi, 1);
  return handle;
}

void SpriteFrame::getRect(int* rect) {
  // Design units, not pixels; the casts cut towards zero, so -50.5 becomes -50.
  rect[0] = (int)corners[0][0];
  rect[1] = (int)corners[0][1];
  rect[2] = (int)corners[2][0];
  rect[3] = (int)corners[2][1];
}

void SpriteFrame::draw(OpenGlLib* gl, int mode) {
  const float l = screenCorners[0][0], r = screenCorners[1][0];
  const float t = screenCorners[0][1], b = screenCorners[2][1];
  if (mode == 0) {
    gl->drawRect(l, t, r, b);
    return;
  }
  const int frameColor = 0xFF0000;
  gl->setColor(frameColor);
  gl->drawRect(l, t, r, b);
  auto handleAt = [&](int k, int fill) {
    gl->setColor(fill);
    gl->fillSquare(screenHandles[k][0], screenHandles[k][1], 7);
    gl->setColor(frameColor);
    gl->drawSquare(screenHandles[k][0], screenHandles[k][1], 7);
  };
  if (mode == 9 || mode == 1112) handleAt(9, 0x807C);
  if (locked) return;
  for (int k = 1; k <= 4; k++)
    if (mode == k || mode == 1112) handleAt(k, 0x00FFFF);
  if (mode == 8 || mode == 1112) handleAt(8, 0x0A82DD);
}

void StripFrame::transformStrip(HmiRep* hmi) {
  transform(hmi, 1);
  // The strip is 15 design units wide and grows with the zoom, to 30 pixels at zoom 2.
  stripWidth = 15 * zoomOf(hmi);
  const float r = std::fmax(screenCorners[0][0], screenCorners[1][0]);
  strip[0] = r - stripWidth;
  // Index 1 holds the larger y, the upper edge; the strip tests rely on this order.
  strip[1] = std::fmax(screenCorners[0][1], screenCorners[2][1]);
  strip[2] = r;
  strip[3] = std::fmin(screenCorners[0][1], screenCorners[2][1]);
}

int StripFrame::isInsideStrip(SpriteMouse* mouse) {
  return mouse->x >= strip[0] && mouse->x <= strip[2] && mouse->y <= strip[1] &&
         mouse->y >= strip[3];
}

int StripFrame::scrollClick(float px, float py, int count) {
  if (px < strip[0] || px > strip[2]) return 0;
  // On a strip 90 pixels high the outer 30 at each end scroll. A click between them moves nothing
  // but still returns 1.
  const float third = (strip[1] - strip[3]) / 3;
  if (py >= strip[1] - third && py <= strip[1]) {
    if (first > 0) first--;
    direction = 3;
  } else if (py <= strip[3] + third && py >= strip[3]) {
    // Keeps first at count - 1 or below; with a count of 0 it is not raised.
    if (first < count - 1) first++;
    direction = -3;
  }
  return 1;
}

void StripFrame::drawStrip(OpenGlLib* gl, int mode) {
  const float l = strip[0], t = strip[1], r = strip[2], b = strip[3];
  gl->setColor(0.8f, 0.8f, 0.8f);
  gl->fillRect(l, t, r, b);
  const float side = r - l;
  // Each arrow is as high as the strip is wide, with its tip on the strip's end.
  const Coord2D up[3] = {{l, t - side}, {r, t - side}, {(l + r) / 2, t}};
  const Coord2D down[3] = {{l, b + side}, {r, b + side}, {(l + r) / 2, b}};
  const float dim = 0.533f;
  if (direction > 0) gl->setColor(1.0f, 1.0f, 1.0f);
  else gl->setColor(dim, dim, dim);
  gl->fillConvexPolygon(3, up, 0);
  if (direction < 0) gl->setColor(1.0f, 1.0f, 1.0f);
  else gl->setColor(dim, dim, dim);
  gl->fillConvexPolygon(3, down, 0);
  // Steps the 3 or -3 set by scrollClick back to 0, so the arrow clicked stays white for three
  // draws.
  if (direction > 0) direction--;
  else if (direction < 0) direction++;
  if (mode == 1117) {
    gl->setColor(0.0f, 0.0f, 0.0f);
    gl->drawRect(l, t, r, b);
  }
}
