// The drawing context: construction, pen state and stacks, view and projection, frames and
// draw callbacks, window bounds and overlay areas, and the window pixel format.
#include "draw/opengl_lib.h"

#include "core/kernel_flavour.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/log_file.h"
#include "draw/shape_batch.h"
#include "draw/gl_marks.h"
#include "core/strings.h"
#include "platform/gl_surface.h"

DArray<PenWidthRecord> OpenGlLib::lineWidthStack;
DArray<PenColourRecord> OpenGlLib::colorStack;
DArray<PenColourRecord> OpenGlLib::bkgColorStack;
float OpenGlLib::unprojectedZ = 0;

// Defined after the static stacks, so they are constructed before this global and destroyed after
// it.
OpenGlLib ogl_drw("ogl_drw");

namespace {

// Snaps tiny and negative widths to exactly 0, which is why beginStroke and beginFill can compare
// lineWidth with 0 directly.
float lineWidthRule(float w) { return w < 1e-7f ? 0.0f : w; }

// A colour 0x00BBGGRR as r, g, b in 0..1, each times factor.
void unpackColour(int rgb, float factor, float out[3]) {
  // Red sits in the low byte: 0x000080FF with factor 1 gives r 1.0, g 0.502, b 0. The result is
  // not clamped, so a factor above 1 can leave 0..1.
  out[0] = float(rgb & 0xff) / 255.0f * factor;
  out[1] = float((rgb >> 8) & 0xff) / 255.0f * factor;
  out[2] = float((rgb >> 16) & 0xff) / 255.0f * factor;
}

// Records that were popped or cleared, kept for the next pushes: a frame pushes a pen state
// for every entity it draws, and the stacks are emptied at its end.
constexpr int kMostSpareRecords = 1 << 16;

template <class Record>
Array<Record>& spareRecords() {
  // One list per record type, made on first use and never deleted, so it stays usable while static
  // objects are being destroyed at program end.
  static Array<Record>* spare = [] {
    auto* a = new Array<Record>();
    a->mode = MDELETE;
    return a;
  }();
  return *spare;
}

template <class Record>
void dropRecord(Record* r) {
  if (!r) return;
  Array<Record>& spare = spareRecords<Record>();
  // Takes over the record in every case: it is kept for reuse, or deleted when the spare list is
  // full or refuses it. The caller must not touch it afterwards.
  if (spare.nbElem() >= kMostSpareRecords || !spare.addElem(r, MULTIPLE)) delete r;
}

template <class Record>
Record* newRecord(const Record& value) {
  Array<Record>& spare = spareRecords<Record>();
  // Reuses the last spare record if there is one. The assignment below overwrites the whole
  // record, so nothing of its former use survives.
  Record* r = spare.nbElem() > 0 ? spare.take(spare.nbElem() - 1) : new Record;
  *r = value;
  return r;
}

template <class Record>
void pushRecord(Array<Record>& stack, Record* r) {
  if (!r) return;
  if (!stack.addElem(r, MULTIPLE)) dropRecord(r);  // not stored: the push is dropped
}

// Empties a stack into the spare records.
template <class Record>
void clearRecords(Array<Record>& stack) {
  while (stack.nbElem() > 0) dropRecord(stack.take(stack.nbElem() - 1));
}

// The last record, taken out of the stack (the caller deletes it); null when empty.
template <class Record>
Record* popRecord(Array<Record>& stack) {
  const int n = stack.nbElem();
  if (n <= 0) return nullptr;
  return stack.take(n - 1);
}

}  // namespace

// The name is released with free, so it must come from malloc-style allocation; the font must come
// from new.
FontCacheEntry::~FontCacheEntry() {
  free(name);
  delete font;
}

// ---------------------------------------------------------------------------------------------
// Construction and binding

OpenGlLib::OpenGlLib(const char* instanceName) {
  fontCache.mode = MDELETE;
  drawCallbacks.mode = MDELETE;
  savedOrbitCamera.mode = 1;
  savedOrbitCamera.distance = 700.0;
  savedOrbitCamera.pitch = 50;
  savedOrbitCamera.unitFactor = 1.0f;
  savedFreeCamera.mode = 2;
  savedFreeCamera.distance = 2000.0;
  savedFreeCamera.unitFactor = 1.0f;
  stripArea1.vmin = stripArea2.vmin = 0;
  stripArea1.vmax = stripArea2.vmax = 1000;
  stripArea1.scale = stripArea2.scale = 1.6f;
  tga = new TgaPicture;
  jpeg = new JpegPicture;
  png = new PngPicture;
  gif = new GifPicture;
  bmp = new BmpPicture;
  name = instanceName ? strAlloc(instanceName) : nullptr;
  ftInitLibrary();
  drawCallbacks.clean(MDELETE);
  lineWidth = 1.0f;
  scaleFactor = 1.0f;
  vpX = vpY = vpWidth = vpHeight = 0;
}

// Frees what the context itself made. The pointers bound by setInterface and setOptions are not
// freed here and remain the caller's.
OpenGlLib::~OpenGlLib() {
  drawCallbacks.release(MDELETE);
  delete tga;
  delete jpeg;
  delete png;
  delete gif;
  delete bmp;
  free(name);
  if (tess) gluDeleteTess(tess);
  tess = nullptr;
  clearFontCache();  // deletes the cached fonts and closes the font library
}

// Stores the pointers without taking ownership, so the objects must outlive their use by this
// context. The two rectangles are read again at each size query, so later changes to them are
// seen.
void OpenGlLib::setInterface(void* activeTool, void* keyboard, MouseState* mouseState,
                             void* mouseSelection, GuiRect* selectedArea, GuiRect* zoomArea,
                             RtcSharedMem* controlBlock, FILE* stream) {
  active_tool = activeTool;
  keybd = keyboard;
  mouse = mouseState;
  mselect = mouseSelection;
  slctd_area = selectedArea;
  lzoom_area = zoomArea;
  rtc_shm = controlBlock;
  msgStream = stream;
}

void OpenGlLib::setOptions(void* preferences, void* databaseOptions, void* extra) {
  prefs = preferences;
  dbOptions = databaseOptions;
  extraOptions = extra;
}

void OpenGlLib::setOptionSwitch() { optionSwitch = 1; }

namespace {
int rectArea(const GuiRect* r) {
  if (!r) return 0;
  // The differences are taken in 64 bits so that extreme coordinates cannot overflow them. The
  // sign is dropped below, so corner order does not matter: top 10, bottom 110, left 0, right 50
  // gives -100 * 50 = -5000, returned as 5000.
  const int64_t a = (int64_t(r->top) - r->bottom) * (int64_t(r->right) - r->left);
  return int(a < 0 ? -a : a);
}
}  // namespace

int OpenGlLib::selectedAreaSize() const { return rectArea(slctd_area); }
int OpenGlLib::zoomAreaSize() const { return rectArea(lzoom_area); }

void OpenGlLib::setScreenBackground(float r, float g, float b) { glClearColor(r, g, b, 1.0f); }

// ---------------------------------------------------------------------------------------------
// Pen state

void OpenGlLib::pushColor() { pushRecord(colorStack, newRecord(PenColourRecord{color[0], color[1], color[2]})); }

// Saves the current colour before replacing it, so each call needs a matching popColor to get the
// earlier colour back. The same pairing holds for the other setters that push.
void OpenGlLib::setColor(int rgb, float factor) {
  pushColor();
  unpackColour(rgb, factor, color);
}

void OpenGlLib::setColor(float r, float g, float b) {
  pushColor();
  color[0] = r;
  color[1] = g;
  color[2] = b;
}

void OpenGlLib::popColor() {
  // With an empty stack the pen colour stays as it is, so a surplus pop does no more than nothing.
  if (PenColourRecord* r = popRecord(colorStack)) {
    color[0] = r->r;
    color[1] = r->g;
    color[2] = r->b;
    dropRecord(r);
  }
}

void OpenGlLib::pushBkgColor() {
  pushRecord(bkgColorStack, newRecord(PenColourRecord{bkgcol[0], bkgcol[1], bkgcol[2]}));
}

// The saved background colours survive the end of a frame, because clearHeaps leaves their stack
// alone; a push without its pop therefore stays on the stack across frames.
void OpenGlLib::setBkgColor(int rgb) {
  pushBkgColor();
  unpackColour(rgb, 1.0f, bkgcol);
}

void OpenGlLib::setBkgColor(float r, float g, float b) {
  pushBkgColor();
  bkgcol[0] = r;
  bkgcol[1] = g;
  bkgcol[2] = b;
}

void OpenGlLib::popBkgColor() {
  if (PenColourRecord* r = popRecord(bkgColorStack)) {
    bkgcol[0] = r->r;
    bkgcol[1] = r->g;
    bkgcol[2] = r->b;
    dropRecord(r);
  }
}

void OpenGlLib::pushLineWidth() { pushRecord(lineWidthStack, newRecord(PenWidthRecord{lineWidth})); }

void OpenGlLib::setLineWidth(float w) {
  pushLineWidth();
  lineWidth = lineWidthRule(w);
}

void OpenGlLib::popLineWidth() {
  if (PenWidthRecord* r = popRecord(lineWidthStack)) {
    // The rule is applied again because pushLineWidth saves the lineWidth field as it stands, and
    // that public field can be assigned without going through setLineWidth.
    lineWidth = lineWidthRule(r->width);
    dropRecord(r);
  }
}

void OpenGlLib::setStipple(int factor) {
  // The pattern has every other bit set and factor stretches each bit, so factor 3 gives dashes of
  // three pixels with gaps of three.
  glLineStipple(factor, 43690);
  glEnable(GL_LINE_STIPPLE);
}

// Discards the saved records without restoring them: the current colour and line width keep their
// last values. A pop after this finds an empty stack and changes nothing.
void OpenGlLib::clearHeaps() {
  clearRecords(lineWidthStack);
  clearRecords(colorStack);
}

// Opaque colours are given with their alpha of 1 too: a colour given with three components
// after one given with four makes the driver draw what it holds (a draw call per change).
bool OpenGlLib::beginStroke(bool withAlpha) {
  if (lineWidth == 0) return false;
  shape_batch::drawFirst();   // over the shapes gathered before
  glLineWidth(lineWidth);
  // With transparency 0.25 the alpha is 0.75. Blending is not enabled here, so the alpha has a
  // visible effect only where blending is already on.
  glColor4f(color[0], color[1], color[2], withAlpha && transparency > 0 ? 1 - transparency : 1);
  return true;
}

// The result must be checked before drawing and then handed to endFill. A line width of 0 alone
// does not suppress a fill: with transparency 0.3 it is still drawn, at alpha 0.7.
int OpenGlLib::beginFill() {
  if (lineWidth == 0 && transparency == 0) return -1;
  shape_batch::drawFirst();
  // Width 0 is skipped because glLineWidth rejects it with GL_INVALID_VALUE.
  if (lineWidth > 0) glLineWidth(lineWidth);
  if (transparency > 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(color[0], color[1], color[2], 1 - transparency);
    return 1;
  }
  glColor4f(color[0], color[1], color[2], 1);
  return 0;
}

void OpenGlLib::endFill(int blended) {
  // Acts only on the result 1 of beginFill, so passing 0 or -1 is harmless.
  if (blended > 0) glDisable(GL_BLEND);
}

// ---------------------------------------------------------------------------------------------
// Window bounds and overlay areas

void GlWindow::updateBounds(float z) {
  // Only the zoom is compared. A change of width, height or originMode alone keeps the old bounds,
  // which is why setViewport sets zoom to -1 before calling this.
  if (z == zoom) return;
  const float w = float(width), h = float(height);
  if (originMode == 0) {
    x0 = -w * z;
    y0 = -h * z;
    x1 = w * z;
    y1 = h * z;
  } else {
    // The bounds grow and shrink about the window centre: width 800 gives 0..800 at zoom 1,
    // -400..1200 at zoom 2 and 200..600 at zoom 0.5.
    x0 = (w - w * z) / 2;
    y0 = (h - h * z) / 2;
    x1 = x0 + w * z;
    y1 = y0 + h * z;
  }
  zoom = z;
}

bool GlWindow::isPointVisible(float x, float y, float z) {
  updateBounds(z);
  return x0 < x && x < x1 && y0 < y && y < y1;
}

bool GlWindow::isSegmentVisible(float xa, float ya, float xb, float yb, float z) {
  // Must come before x0..y1 are read below; the nested calls to isPointVisible then find the same
  // zoom and recompute nothing.
  updateBounds(z);
  if (isPointVisible(xa, ya, z) || isPointVisible(xb, yb, z)) return true;
  if (xa < x0 && x0 < xb && ((y0 < ya && ya < y1) || (y0 < yb && yb < y1))) return true;
  if (ya < y0 && y0 < yb && ((x0 < xa && xa < x1) || (x0 < xb && xb < x1))) return true;
  return xa < x0 && ya < y0 && xb > x1 && yb > y1;
}

void GlWindow::drawBounds(float z) {
  updateBounds(z);
  // Sets OpenGL's width and colour directly: the pen fields of the context are untouched, but
  // OpenGL's current colour is left green.
  glLineWidth(1.0f);
  glColor3f(0.8f, 0.0f, 0.8f);
  glRectOutline(x0, y0, x1, y1);
  glColor3f(0.0f, 1.0f, 0.0f);
  glRectOutline(x0 - 2, y0 - 2, x0 + 2, y0 + 2);
}

// Linear map with clamping. For y0 40, y1 200 and values 0..1000, the usable pixels are 45..195,
// so 500 gives 45 + 0.5 * 150 = 120, and 2000 is held at 195.
float OverlayArea::valueToPixel(float v) const {
  const float lo = y0 + 5, hi = y1 - 5;
  // An empty value range would divide by zero; every value then lands on the lower margin.
  if (vmax == vmin) return lo;
  float p = lo + (v - vmin) / (vmax - vmin) * (hi - lo);
  // The limits are sorted because an area less than 10 pixels high puts lo above hi.
  const float a = lo < hi ? lo : hi, b = lo < hi ? hi : lo;
  if (p < a) p = a;
  if (p > b) p = b;
  return p;
}

// The inverse of valueToPixel: with the same area, pixel 120 gives 75 / 150 * 1000 = 500. Pixels
// beyond the margins give the nearest end of the value range.
float OverlayArea::pixelToValue(float p) const {
  const float lo = y0 + 5, hi = y1 - 5;
  // An area exactly 10 pixels high leaves no usable height, which would divide by zero.
  if (hi == lo) return vmin;
  float v = vmin + (p - lo) / (hi - lo) * (vmax - vmin);
  // Sorted so that a range running downwards, vmin above vmax, is clamped correctly too.
  const float a = vmin < vmax ? vmin : vmax, b = vmin < vmax ? vmax : vmin;
  if (v < a) v = a;
  if (v > b) v = b;
  return v;
}

// ---------------------------------------------------------------------------------------------
// View and projection

void OpenGlLib::initViewport(int w, int h) {
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT);
  setViewport(w, h);
}

namespace {
void loadOrtho2D(int w, int h) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One world unit is one pixel, with the origin at the lower left. Depth is switched off below,
  // so later shapes simply cover earlier ones.
  gluOrtho2D(0, w, 0, h);
  // The modelview matrix must be left selected: beginFrame loads the identity and the camera
  // without choosing a matrix mode itself.
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
}

void loadPerspective(double fov, int w, int h, const ViewCamera& c) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A window of height 0, as when minimised, gets an aspect ratio of 1 instead of a division by
  // zero.
  gluPerspective(fov, h != 0 ? double(w) / double(h) : 1.0, c.nearDist, c.farDist);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}
}  // namespace

// Records the size and refreshes the visible bounds first, in every view mode, then loads the
// projection of the mode and lays out the overlays. The projection calls need the OpenGL context
// to be current.
void OpenGlLib::setViewport(int w, int h) {
  vpWidth = w;
  vpHeight = h;
  window.width = w;
  window.height = h;
  window.zoom = -1;
  window.updateBounds(1.0f);
  switch (viewMode) {
    case VIEW_ORBIT:
      loadPerspective(42, w, h, camera);
      orthographic = 0;
      break;
    case VIEW_FREE:
      loadPerspective(50, w, h, camera);
      orthographic = 0;
      break;
    case VIEW_2D:
      loadOrtho2D(w, h);
      orthographic = 1;
      break;
    default:
      return;  // no drawing: no viewport, no layout
  }
  glViewport(0, 0, w, h);
  if (kernelIsEngine()) return;  // an engine lays out no overlays
  cornerArea.x0 = 0;
  // Pixel y runs upwards, so the top-left corner spans h - 200 to h.
  cornerArea.y0 = float(h - 200);
  cornerArea.x1 = 200;
  cornerArea.y1 = float(h);
  for (OverlayArea* strip : {&stripArea1, &stripArea2}) {
    strip->x0 = 0;
    strip->y0 = 40;
    strip->x1 = float(w - 5);
    // Integer division: a height of 768 gives 40 + 153 = 193. Both strips receive the same
    // rectangle.
    strip->y1 = float(40 + h / 5);
  }
}

void OpenGlLib::set2D() {
  // Relies on the orthographic flag rather than asking OpenGL, so code that loads a projection
  // must keep the flag in step.
  if (orthographic) return;
  loadOrtho2D(vpWidth, vpHeight);
  orthographic = 1;
}

void OpenGlLib::restoreProjection() {
  if (viewMode == VIEW_ORBIT || viewMode == VIEW_FREE) {
    loadPerspective(42, vpWidth, vpHeight, camera);
    orthographic = 0;
  } else if (viewMode == VIEW_2D) {
    set2D();
  }
}

// Saves only the projection matrix. The modelview matrix is replaced by the identity and
// endOverlay does not bring it back, so world drawing afterwards needs its view loaded again. Each
// call needs its endOverlay to keep the projection stack balanced.
void OpenGlLib::beginOverlay() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, vpWidth, 0, vpHeight);
  glScalef(1, 1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  orthographic = 1;
}

void OpenGlLib::endOverlay() {
  // beginOverlay pushed the projection matrix: pop that stack, whatever is selected now.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Call this while the matrices of the scene are loaded: project and unproject work from this copy,
// not from OpenGL's current state, and keep using it after the camera moves until the next call.
void OpenGlLib::grabMatrices() {
  glGetDoublev(GL_MODELVIEW_MATRIX, modelMatrix);
  glGetDoublev(GL_PROJECTION_MATRIX, projMatrix);
  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  for (int i = 0; i < 4; i++) viewport[i] = vp[i];
}

float* OpenGlLib::project(float x, float y, float z) {
  // Static, so the next call on any instance overwrites the pair; copy the values before
  // projecting another point. Before the first grabMatrices the matrices are all zero, gluProject
  // fails and the result is 0, 0.
  static float result[2];
  GLdouble wx = 0, wy = 0, wz = 0;
  GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
  gluProject(x, y, z, modelMatrix, projMatrix, vp, &wx, &wy, &wz);
  result[0] = float(wx);
  result[1] = float(wy);
  return result;
}

float* OpenGlLib::unproject(float px, float py) {
  static float result[2];
  GLfloat depth = 0;
  // Reads the depth left in the current framebuffer, so the scene must already be drawn and not
  // yet cleared. Pixel y counts from the bottom. Where nothing was drawn the cleared depth of 1
  // yields a point on the far plane.
  glReadPixels(int(px), int(py), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  GLdouble ox = 0, oy = 0, oz = 0;
  GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
  gluUnProject(px, py, depth, modelMatrix, projMatrix, vp, &ox, &oy, &oz);
  result[0] = float(ox);
  result[1] = float(oy);
  unprojectedZ = float(oz);
  return result;
}

// ---------------------------------------------------------------------------------------------
// Frames and callbacks

void OpenGlLib::beginFrame() {
  if (viewMode == VIEW_NONE) return;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glLoadIdentity();
  if (viewMode == VIEW_ORBIT) {
    glScalef(1, 1, 1);
    glColor3f(0, 0, 0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    float elevation = 180.0f - (camera.pitch + camera.pitchInc);
    // Keeps the view direction from becoming parallel to the up vector 0, 1, 0, where gluLookAt
    // has no defined orientation.
    if (elevation < 1) elevation = 1;
    if (elevation > 179) elevation = 179;
    const double a = elevation * M_PI / 180.0;
    const double cx = camera.centreX, cy = camera.centreY, cz = camera.centreZ;
    // The eye circles the centre in the y-z plane. With pitch 50, no increment and distance 700,
    // the elevation is 130 degrees, which puts the eye about 450 behind the centre in y and 536
    // above it.
    gluLookAt(cx, cy + cos(a) * camera.distance, cz + sin(a) * camera.distance, cx, cy, cz, 0, 1,
              0);
    // Matched by the glPopMatrix in endFrame, so viewMode must not change between a 3D mode and
    // another mode within a frame. The heading then turns the world about a vertical axis through
    // the centre: move it to the origin, rotate, move back.
    glPushMatrix();
    glTranslatef(camera.centreX, camera.centreY, 0);
    glRotatef(-(camera.heading + camera.headingInc), 0, 0, 1);
    glTranslatef(-camera.centreX, -camera.centreY, 0);
  } else if (viewMode == VIEW_FREE) {
    glScalef(1, 1, 1);
    glColor3f(0, 0, 0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, camera.centreX, camera.centreY,
              camera.centreZ, 0, 0, 1);
    glPushMatrix();
  }
}

void OpenGlLib::endFrame() {
  if (viewMode != VIEW_NONE) {
    glScalef(1, 1, 1);
    // By index, re-reading the count: a callback may add or remove callbacks.
    for (int i = 0; i < drawCallbacks.nbElem(); i++) {
      DrawCallback* cb = drawCallbacks.get(i);
      if (cb && cb->enabled && cb->function) cb->function();
    }
    if (viewMode == VIEW_ORBIT || viewMode == VIEW_FREE) glPopMatrix();
  }
  // The swap and the clearing of the stacks below also take place in VIEW_NONE, where no callbacks
  // run. The stacks go last because callbacks may push pen states.
  if (ghDC) surfaceSwapBuffers(ghDC);
  clearHeaps();
}

// Shows an empty frame: no callbacks run and the pen stacks are left as they are. Returns the
// result of the swap.
int OpenGlLib::clearAndSwap() {
  if (viewMode != VIEW_NONE) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return surfaceSwapBuffers(ghDC);
}

DrawCallback* OpenGlLib::findDrawCallback(const char* cbName) {
  if (!cbName) return nullptr;
  for (int i = 0; i < drawCallbacks.nbElem(); i++) {
    DrawCallback* cb = drawCallbacks.get(i);
    if (cb && strcmp(cb->name, cbName) == 0) return cb;
  }
  return nullptr;
}

DrawCallback* OpenGlLib::addDrawCallback(const char* cbName, void (*function)()) {
  if (!cbName) return nullptr;
  // Names are unique. A second registration returns the existing record unchanged: the new
  // function is ignored and a disabled callback stays disabled.
  if (DrawCallback* existing = findDrawCallback(cbName)) return existing;
  // The array of 80 must also hold the terminating zero, so 79 characters fit and 80 are refused.
  // Refusing avoids a cut name that later lookups by the full name would miss.
  if (strlen(cbName) >= sizeof(DrawCallback::name)) {
    fprintf(stderr, "draw callback name longer than 79 characters refused: %.79s...\n", cbName);
    return nullptr;
  }
  DrawCallback* cb = new DrawCallback;
  snprintf(cb->name, sizeof cb->name, "%s", cbName);
  cb->function = function;
  cb->enabled = 1;
  if (!drawCallbacks.addElem(cb, MULTIPLE)) {
    // The list did not take the record, so it is still owned here.
    delete cb;
    return nullptr;
  }
  return cb;
}

void OpenGlLib::removeDrawCallback(const char* cbName) {
  if (DrawCallback* cb = findDrawCallback(cbName)) drawCallbacks.delItem(cb, MDELETE, 1);
}

DrawCallback* OpenGlLib::enableDrawCallback(const char* cbName) {
  DrawCallback* cb = findDrawCallback(cbName);
  // An unknown or null name changes nothing and returns null, so the caller can tell whether the
  // callback exists.
  if (cb) cb->enabled = 1;
  return cb;
}

DrawCallback* OpenGlLib::disableDrawCallback(const char* cbName) {
  DrawCallback* cb = findDrawCallback(cbName);
  if (cb) cb->enabled = 0;
  return cb;
}

// ---------------------------------------------------------------------------------------------
// Pixel format

int bSetupPixelFormat(GlSurface* dc) {
  GlPixelFormat pfd;
  // Zeroed first so that the fields not set below do not carry random requests into the choice of
  // format.
  memset(&pfd, 0, sizeof pfd);
  pfd.nSize = sizeof(GlPixelFormat);
  pfd.nVersion = 1;
  pfd.dwFlags = GLPF_DRAW_TO_WINDOW | GLPF_SUPPORT_OPENGL | GLPF_DOUBLEBUFFER;
  pfd.iPixelType = GLPF_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  const int format = surfaceChoosePixelFormat(dc, &pfd);
  if (format == 0) {
    if (logFile) fprintf(logFile, "bSetupPixelFormat error: ChoosePixelFormat failed\n");
    return 0;
  }
  if (!surfaceSetPixelFormat(dc, format)) {
    if (logFile) fprintf(logFile, "bSetupPixelFormat error: SetPixelFormat failed\n");
    return 0;
  }
  return 1;
}
