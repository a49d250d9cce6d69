// The HMI display manager: runtime panels and windows, drawing and pointer routing.
#include "engine/hmi/cv_hmi.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "core/type_codes.h"
#include "draw/opengl_lib.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/runtime_data.h"
#include "hmi/hmi_rep.h"

namespace {

// Keeps runtime panels and windows built from the design records, draws the shown panel and its
// open windows, and routes pointer and key input to sprites. After build makes the panels, resize
// computes the window rectangles, addSprite fills the sprite lists and sortSprites orders them by
// layer; frame then draws and the mouse methods hit-test against the same lists. The order of a
// panel's openWindows is shared state: the front entry is drawn last and tested first. Panels own
// their windows, while sprites are held as plain pointers. State changes are reported to the
// generated code through onEvent, with window -1 for the panel itself.
constexpr int kTitleBar = 18;   // the title bar's height in pixels

// Ignores case; a null b is compared as an empty text.
bool sameName(const std::string& a, const char* b) { return strCompareNoCase(a.c_str(), b ? b : "") == 0; }

}  // namespace

HmiRtWindow* HmiRtPanel::findWindow(const char* text) {
  for (auto& w : windows)
    if (sameName(w->name, text)) return w.get();
  return nullptr;
}

HmiRtWindow* HmiRtPanel::findOpen(const char* text) {
  for (HmiRtWindow* w : openWindows)
    if (sameName(w->name, text)) return w;
  return nullptr;
}

Cv_Hmi::Cv_Hmi() = default;

// clear comes first, so the CLEAN events go out before close and before the drawing context is
// deleted.
Cv_Hmi::~Cv_Hmi() {
  clear();
  close();
  delete hmi_draw;
  hmi_draw = nullptr;
  panels.clear();
}

void Cv_Hmi::onEvent(int panel, int window, int phase) {
  const GeneratedEngine& gen = cvGenerated();
  // The hook is optional: without it, events are dropped silently.
  if (gen.hmiEvent) gen.hmiEvent(panel, window, phase);
}

Cv_Scenario* Cv_Hmi::scenario() { return cvCurrentScenario; }

HmiRtPanel* Cv_Hmi::panelAt(int index) {
  if (index < 0 || index >= static_cast<int>(panels.size())) return nullptr;
  return panels[static_cast<size_t>(index)].get();
}

HmiRtPanel* Cv_Hmi::findPanel(const char* text) {
  for (auto& p : panels)
    if (sameName(p->name, text)) return p.get();
  return nullptr;
}

// CLEAN reaches a panel's windows before the panel, while all of them still exist. The pointers
// are then reset because they refer to the panels just destroyed or to sprites reached through
// them.
void Cv_Hmi::clear() {
  for (auto& p : panels) {
    for (auto& w : p->windows) onEvent(p->id, w->id, CLEAN);
    onEvent(p->id, -1, CLEAN);
  }
  panels.clear();
  shown = nullptr;
  hudSprites = nullptr;
  grabbed = nullptr;
  grabbedWindow = nullptr;
}

void Cv_Hmi::build(HmiRep* root) {
  db = root;
  clear();
  if (root) {
    for (size_t i = 0; i < root->panels.size(); i++) {
      HmiPanel* dp = root->panels[i].get();
      auto panel = std::make_unique<HmiRtPanel>();
      // The id is the position in the list, which is what panelAt and addSprite index by.
      panel->id = static_cast<int>(i);
      panel->name = dp->name.substr(0, 79);
      panel->design = dp;
      // The panel joins the list only after its windows are built, so during its INIT events
      // panelAt does not find it yet.
      onEvent(panel->id, -1, INIT);
      for (size_t j = 0; j < dp->windows.size(); j++) {
        HmiWindow* dw = dp->windows[j].get();
        auto window = std::make_unique<HmiRtWindow>();
        window->id = static_cast<int>(j);
        window->name = dw->name.substr(0, 79);
        window->design = dw;
        onEvent(panel->id, window->id, INIT);
        panel->windows.push_back(std::move(window));
      }
      panels.push_back(std::move(panel));
    }
  }
  // Panel 0 is shown after a build. It gets phase 136 only when another index was selected before;
  // otherwise it is set without an event.
  if (shownIndex != 0) {
    if (shown) onEvent(shown->id, -1, 137);
    shownIndex = 0;
    shown = panelAt(0);
    if (shown) onEvent(shown->id, -1, 136);
  } else {
    shown = panelAt(0);
  }
  hudIndex = -1;
  hudSprites = nullptr;
}

// A negative window means the panel's own list. Returns 0 for a bad index or a null sprite; a
// sprite already in the list is not added twice but still gives 1.
int Cv_Hmi::addSprite(int panel, int window, Cv_Sprite* sprite) {
  HmiRtPanel* p = panelAt(panel);
  if (!p || !sprite) return 0;
  std::vector<Cv_Sprite*>* list = &p->sprites;
  if (window >= 0) {
    if (window >= static_cast<int>(p->windows.size())) return 0;
    list = &p->windows[static_cast<size_t>(window)]->sprites;
  }
  if (std::find(list->begin(), list->end(), sprite) == list->end()) list->push_back(sprite);
  return 1;
}

void Cv_Hmi::forgetSprites() {
  for (auto& p : panels) {
    p->sprites.clear();
    for (auto& w : p->windows) w->sprites.clear();
  }
  // Both point at sprites. hudSprites may stay, since it points at a panel's list, which is
  // emptied but still exists.
  focus = nullptr;
  grabbed = nullptr;
}

namespace {

int layerOf(const Cv_Sprite* s) { return s->db ? s->db->layer : 0; }

// By layer, ascending; an exchange sort that starts again after each swap.
void sortByLayer(std::vector<Cv_Sprite*>& list) {
  // Each swap puts one out-of-order pair right, so the loop ends. Equal layers keep their order,
  // as only a strictly greater layer moves: layers 2, 1, 1 become 1, 2, 1 and then 1, 1, 2.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < list.size(); i++) {
      if (layerOf(list[i]) > layerOf(list[i + 1])) {
        std::swap(list[i], list[i + 1]);
        swapped = true;
        break;
      }
    }
  }
}

}  // namespace

void Cv_Hmi::sortSprites() {
  for (auto& p : panels) {
    sortByLayer(p->sprites);
    for (auto& w : p->windows) sortByLayer(w->sprites);
  }
}

void Cv_Hmi::selectWinPanel(int index) {
  // Selecting the current index again sends no events and keeps the grabs.
  if (index == shownIndex) return;
  if (shown) onEvent(shown->id, -1, 137);
  shownIndex = index;
  // An index out of range leaves nothing shown but is still remembered in shownIndex.
  shown = panelAt(index);
  grabbed = nullptr;
  grabbedWindow = nullptr;
  if (shown) onEvent(shown->id, -1, 136);
}

void Cv_Hmi::selectHudPanel(int index) {
  if (index == hudIndex) return;
  hudIndex = index;
  HmiRtPanel* p = panelAt(index);
  hudSprites = p ? &p->sprites : nullptr;
}

// ---- drawing -------------------------------------------------------------------------------------

void Cv_Hmi::drawSprites(const std::vector<Cv_Sprite*>& list) {
  for (Cv_Sprite* s : list) {
    // The design part is drawn first, so what onDraw adds lies over it.
    if (s->db) s->db->draw(hmi_draw);
    s->onDraw(hmi_draw);
  }
}

void Cv_Hmi::draw() {
  if (!shown || !hmi_draw) return;
  drawSprites(shown->sprites);
  // The front window (the first, which takes the pointer) is drawn last, on top.
  for (auto it = shown->openWindows.rbegin(); it != shown->openWindows.rend(); ++it) {
    HmiRtWindow* w = *it;
    HmiWindow* d = w->design;
    if (d && !d->noFrame) {
      hmi_draw->pushLineWidth();
      hmi_draw->setLineWidth(2);
      hmi_draw->setColor(0x000000);
      hmi_draw->drawRect(w->left, w->bottom, w->right, w->top);
      hmi_draw->popLineWidth();
    }
    hmi_draw->setColor(d ? d->color : 0xFFFFFF);
    hmi_draw->fillRect(w->left, w->bottom, w->right, w->top);
    if (d && d->titleBar) {
      hmi_draw->setColor(d->titleColor);
      hmi_draw->fillRect(w->left, w->top - kTitleBar, w->right, w->top);
      hmi_draw->setColor(0xFFFFFF);
      hmi_draw->drawText(w->left + 5, w->top - 13, w->name.c_str(), 1);
      const float cx = w->right - 12, cy = w->top - 8;
      hmi_draw->setColor(0.7f, 0.0f, 0.0f);
      hmi_draw->fillRect(cx - 10, cy - 6, cx + 10, cy + 6);
      hmi_draw->setColor(0x000000);
      hmi_draw->drawRect(cx - 10, cy - 6, cx + 10, cy + 6);
    }
    drawSprites(w->sprites);
  }
}

void Cv_Hmi::frame() {
  if (!hmi_draw) return;
  // At least 1 by 1, because glOrtho rejects a range of zero width or height.
  const int w = areaWidth > 0 ? areaWidth : 1, h = areaHeight > 0 ? areaHeight : 1;
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel with the origin at the bottom left, which is why the pointer methods
  // flip y.
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const int c = db ? db->color : 0xFFFFFF;
  // The low byte is red: 0x0000FF clears to pure red.
  glClearColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Without the depth test, drawing order alone decides what is on top.
  glDisable(GL_DEPTH_TEST);
  glPushMatrix();
  draw();
  OpenGlLib::clearHeaps();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void Cv_Hmi::resize(int width, int height) {
  areaWidth = width;
  areaHeight = height;
  if (!db) return;
  db->setPlacement(db->posX, db->posY, width, height);
  db->panX = static_cast<float>(-db->posX);
  db->panY = static_cast<float>(-db->posY);
  db->updateCentre();
  // With zoom 1 and ox -100, a window designed at x 150 and 200 wide gets left 50 and right 250.
  const float zoom = db->zoom, ox = db->panX, oy = db->panY;
  for (auto& p : panels) {
    for (auto& w : p->windows) {
      HmiWindow* d = w->design;
      if (!d) continue;
      w->left = zoom * d->x + ox;
      w->bottom = zoom * d->y + oy;
      w->right = zoom * (d->x + d->width) + ox;
      w->top = zoom * (d->y + d->height) + oy;
    }
  }
}

// ---- windows -------------------------------------------------------------------------------------

void Cv_Hmi::moveWindow(HmiRtWindow* w, float mx, float my, int accumulate) {
  if (!w) return;
  // Only drags accumulate. openWindow passes 0, as it has already counted the offset in its
  // distance.
  if (accumulate) {
    w->offsetX += mx;
    w->offsetY += my;
  }
  w->left += mx;
  w->right += mx;
  w->bottom += my;
  w->top += my;
  for (Cv_Sprite* s : w->sprites) {
    if (!s->db) continue;
    s->db->moveBy(mx, my);
    s->db->layout();
  }
}

int Cv_Hmi::openWindow(const char* panelName, const char* windowName, int x, int y) {
  HmiRtPanel* p = findPanel(panelName);
  if (!p) return 0;
  HmiRtWindow* w = p->findWindow(windowName);
  if (!w || p->findOpen(windowName)) return 0;
  // A newly opened window goes to the front, so it is drawn on top and hit first.
  p->openWindows.insert(p->openWindows.begin(), w);
  float mx, my;
  // A negative x or y asks for the design position, aligned by the bottom left corner; otherwise
  // the top left corner goes to x, y, with y counted from the bottom.
  if (x < 0 || y < 0) {
    const float rx = db ? static_cast<float>(db->posX) : 0, ry = db ? static_cast<float>(db->posY) : 0;
    const float dxw = w->design ? w->design->x : 0, dyw = w->design ? w->design->y : 0;
    mx = (dxw - rx) - w->left;
    my = (dyw - ry) - w->bottom;
  } else {
    mx = static_cast<float>(x) - w->left;
    my = static_cast<float>(y) - w->top;
  }
  // The offset of earlier drags is added again. With a target left of 50 and a window dragged 30
  // to the right, left is 80 and mx is -30 + 30 = 0, so it reopens where it was dropped.
  // Truncation keeps the move to whole pixels.
  mx = std::trunc(mx + w->offsetX);
  my = std::trunc(my + w->offsetY);
  moveWindow(w, mx, my, 0);
  onEvent(p->id, w->id, 136);
  return 1;
}

int Cv_Hmi::closeWindow(const char* panelName, const char* windowName) {
  grabbedWindow = nullptr;
  HmiRtPanel* p = findPanel(panelName);
  if (!p) return 0;
  HmiRtWindow* w = p->findOpen(windowName);
  if (!w) return 0;
  p->openWindows.erase(std::find(p->openWindows.begin(), p->openWindows.end(), w));
  onEvent(p->id, w->id, 137);
  return 1;
}

int Cv_Hmi::closeWindowOnShownPanel(const char* windowName) {
  return closeWindow(shown ? shown->name.c_str() : "", windowName);
}

int Cv_Hmi::closeAllWindows(const char* panelName) {
  grabbedWindow = nullptr;
  HmiRtPanel* p = findPanel(panelName);
  if (!p) return 0;
  // Each window leaves the list before its event, so a handler sees it as closed. The list is read
  // afresh each round; a handler that opens a window on this panel adds another round.
  while (!p->openWindows.empty()) {
    HmiRtWindow* w = p->openWindows.front();
    p->openWindows.erase(p->openWindows.begin());
    onEvent(p->id, w->id, 137);
  }
  return 1;
}

// The window need not be open, only known to the panel.
int Cv_Hmi::sendPhase(const char* panelName, const char* windowName, int phase) {
  HmiRtPanel* p = findPanel(panelName);
  HmiRtWindow* w = p ? p->findWindow(windowName) : nullptr;
  if (!w) return 0;
  onEvent(p->id, w->id, phase);
  return 1;
}

// ---- pointer and keys ------------------------------------------------------------------------------

HmiRtWindow* Cv_Hmi::windowUnder(float x, float fy) {
  if (!shown) return nullptr;
  // A grabbed window keeps the pointer even when a fast drag runs outside its rectangle.
  if (grabbedWindow) return grabbedWindow;
  for (HmiRtWindow* w : shown->openWindows)
    if (w->contains(x, fy)) return w;
  return nullptr;
}

namespace {

bool onTitleBar(const HmiRtWindow* w, float x, float fy) {
  // The bounds are exclusive: with top at 300, fy must lie between 282 and 300.
  return w->design && w->design->titleBar && x > w->left && x < w->right &&
         fy > w->top - kTitleBar && fy < w->top;
}

bool onCloseBox(const HmiRtWindow* w, float x, float fy) {
  return x > w->right - 24 && x < w->right - 4 && fy > w->top - 12 && fy < w->top + 4;
}

bool isModal(const HmiRtWindow* w) { return w && w->design && w->design->modal; }

}  // namespace

void Cv_Hmi::mouseDown(int button, int state, int x, int y) {
  // Pointer y counts from the top: in an area 600 high, y 10 becomes 590.
  const int fy = areaHeight - y;
  mouse.button = button;
  mouse.x = static_cast<float>(x);
  mouse.y = static_cast<float>(fy);
  // State 1 is the release, state 0 the press, as GLUT numbers them.
  if (state == 1) {
    if (grabbed) grabbed->onPointer(SPT_RELEASE, x, fy);
    grabbedWindow = nullptr;
    return;
  }
  hit = 0;
  grabbed = nullptr;
  if (!shown) return;
  const float fx = static_cast<float>(x), ffy = static_cast<float>(fy);
  std::vector<Cv_Sprite*>* candidates = nullptr;
  if (HmiRtWindow* w = windowUnder(fx, ffy)) {
    if (onTitleBar(w, fx, ffy) || grabbedWindow == w) {
      grabbedWindow = w;
      // closeWindow also clears grabbedWindow, so the closed window does not keep the pointer.
      if (onCloseBox(w, fx, ffy)) closeWindowOnShownPanel(w->name.c_str());
      return;
    }
    grabbedWindow = nullptr;
    auto& open = shown->openWindows;
    auto at = std::find(open.begin(), open.end(), w);
    // The two windows trade places: pressing C in A, B, C gives C, B, A.
    if (at != open.end() && at != open.begin()) std::iter_swap(open.begin(), at);
    candidates = &w->sprites;
  } else {
    // A modal window in front blocks presses on the panel's own sprites.
    if (!shown->openWindows.empty() && isModal(shown->openWindows.front())) return;
    candidates = &shown->sprites;
  }
  if (state == 0) {
    // Walks against the drawing order, so of overlapping sprites the topmost takes the press.
    for (auto it = candidates->rbegin(); it != candidates->rend(); ++it) {
      Cv_Sprite* s = *it;
      if (s->kind == SP_TexShape || s->kind == SP_Lamp || s->kind == SP_Label || !s->db) continue;
      if (!s->db->pick(&mouse)) continue;
      hit = 1;
      grabbed = s;
      // A map sprite gets y from the top, the other kinds the flipped one.
      if (s->kind == SP_GdiMap) s->onPointer(SPT_PRESS, x, y);
      else s->onPointer(SPT_PRESS, x, fy);
      break;
    }
  }
  if (!hit) focus = nullptr;
}

void Cv_Hmi::mouseMove(int x, int y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(areaHeight - y);
  HmiRtWindow* w = windowUnder(fx, fy);
  if (w && w->design && w->design->movable && (grabbedWindow == w || onTitleBar(w, fx, fy))) {
    // The step is measured from the last stored position, which must then advance: from 100 to 104
    // moves the window by 4, and the next step starts at 104.
    moveWindow(w, fx - mouse.x, fy - mouse.y, 1);
    mouse.x = fx;
    mouse.y = fy;
  }
  if (grabbed) grabbed->onPointer(SPT_DRAG, x, y);
}

void Cv_Hmi::mousePassiveMove(int x, int y) {
  if (!shown) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(areaHeight - y);
  // A modal window swallows the motion, whether it is under the pointer or in front.
  if (isModal(windowUnder(fx, fy))) return;
  if (!shown->openWindows.empty() && isModal(shown->openWindows.front())) return;
  for (auto it = shown->sprites.rbegin(); it != shown->sprites.rend(); ++it)
    if ((*it)->kind == SP_GdiMap) (*it)->onPointer(SPT_MOTION, x, y);
}

void Cv_Hmi::mouseWheel(int delta, int x, int y) {
  // A grabbed sprite takes the wheel wherever the pointer is; otherwise the first map in the
  // panel's list does, and windows' sprites are not searched.
  if (!grabbed && shown) {
    for (Cv_Sprite* s : shown->sprites) {
      if (s->kind == SP_GdiMap) {
        grabbed = s;
        break;
      }
    }
  }
  if (grabbed) grabbed->onWheel(delta, x, y);
}

void Cv_Hmi::keyboard(int character) {
  // Keys are dropped while no sprite has the focus, for instance after a press that hit none.
  if (focus) focus->onKey(character);
}
