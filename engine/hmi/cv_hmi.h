// `Cv_Hmi`, the engine's HMI display manager (`cv_rtc->hmi`): it mirrors the panels and
// windows of the runtime database's HMI root as runtime panels and windows, keeps the shown
// panel and the windows open on it, draws them into the HMI window's drawing context, routes
// that window's pointer, wheel and keys to the runtime sprites (cv_sprite.h) and reports the
// life of panels and windows (phases 111 built, 136 shown or opened, 137 hidden or closed,
// 113 cleared) to the generated code's panel and window callbacks.
//
// The HMI window is a GLUT (freeglut) window with a drawing context of its own (`hmi_draw`):
// `initiate` opens it (without a display it opens nothing, logs one line and the run goes
// on), `display` lets it handle its events and draw a frame (the controller calls it every
// step, idle or paused), `close` destroys it. Pointer positions are window pixels with the
// origin at the top left as the window system gives them; rectangles are y upwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/hmi/cv_sprite.h"
#include "hmi/sprite.h"

class HmiRep;
class HmiPanel;
class HmiWindow;
class OpenGlLib;

// A window of a runtime panel: its design index and name, its screen rectangle and the sum
// of its moves.
struct HmiRtWindow {
  int id = 0;
  std::string name;
  float left = 0, bottom = 0, right = 0, top = 0;
  float offsetX = 0, offsetY = 0;
  HmiWindow* design = nullptr;
  std::vector<Cv_Sprite*> sprites;   // not owning
  bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// A runtime panel: the sprites placed on it, the windows open on it (the first is the front
// window for the pointer) and all its windows.
struct HmiRtPanel {
  int id = 0;
  std::string name;
  HmiPanel* design = nullptr;
  std::vector<Cv_Sprite*> sprites;                   // not owning
  std::vector<HmiRtWindow*> openWindows;             // not owning
  std::vector<std::unique_ptr<HmiRtWindow>> windows;
  HmiRtWindow* findWindow(const char* name);
  HmiRtWindow* findOpen(const char* name);
};

class Cv_Hmi {
 public:
  Cv_Hmi();
  // clear, then the drawing context and the window go.
  ~Cv_Hmi();
  Cv_Hmi(const Cv_Hmi&) = delete;
  Cv_Hmi& operator=(const Cv_Hmi&) = delete;

  // Runtime panels and windows from the root (each sent 111), panel 0 shown (136).
  void build(HmiRep* root);
  // 113 for every window and panel; the runtime panels go.
  void clear();
  // 1 when placed: window < 0 on the panel itself, else in that window (never twice).
  int addSprite(int panel, int window, Cv_Sprite* sprite);
  // Every list by the design sprites' layer, ascending.
  void sortSprites();
  void selectWinPanel(int index);
  void selectHudPanel(int index);
  // One frame of the shown panel into hmi_draw (the front window drawn last, on top).
  void draw();
  // The root placed with design size width x height and its offsets minus its position; the
  // windows' rectangles follow from their design geometry.
  void resize(int width, int height);
  int openWindow(const char* panel, const char* window, int x, int y);
  int closeWindow(const char* panel, const char* window);
  int closeWindowOnShownPanel(const char* window);
  int closeAllWindows(const char* panel);
  int sendPhase(const char* panel, const char* window, int phase);
  // Moves a window by (dx, dy), adding the move to its offsets when accumulate is set.
  void moveWindow(HmiRtWindow* window, float dx, float dy, int accumulate);
  // Pointer: button and state as GLUT gives them (state 0 down, 1 up).
  void mouseDown(int button, int state, int x, int y);
  void mouseMove(int x, int y);
  void mousePassiveMove(int x, int y);
  void mouseWheel(int delta, int x, int y);
  void keyboard(int character);
  Cv_Scenario* scenario();
  // The generated panel and window callbacks (nothing without them).
  void onEvent(int panel, int window, int phase);

  // ---- the HMI window ----
  // Opens the window titled `title` at the root's size and position with its drawing
  // context; without a display one log line and nothing opened. 1 when open.
  int initiate();
  // Window events handled and one frame drawn (nothing without a window); a close asked by
  // the window's close box ends the run.
  void display();
  // Destroys the window and its context.
  void close();
  int silentKeyboard() { return silentKeys; }
  void silentKeyboard(int flag) { silentKeys = flag; }
  // One whole frame: the pixel projection of the area, the root's colour as background, draw.
  void frame();

  // The runtime sprites are going: nothing keeps them.
  void forgetSprites();
  HmiRtPanel* shownPanel() { return shown; }
  HmiRtPanel* panelAt(int index);
  HmiRtPanel* findPanel(const char* name);

  HmiRep* db = nullptr;
  std::vector<std::unique_ptr<HmiRtPanel>> panels;
  int shownIndex = -1;
  HmiRtPanel* shown = nullptr;
  int hudIndex = -1;
  std::vector<Cv_Sprite*>* hudSprites = nullptr;
  Cv_Sprite* focus = nullptr;
  SpriteMouse mouse;
  int hit = 0;
  Cv_Sprite* grabbed = nullptr;
  HmiRtWindow* grabbedWindow = nullptr;
  OpenGlLib* hmi_draw = nullptr;
  int areaWidth = 0, areaHeight = 0;

  // The window (GLUT's number, 0 when none) and what generated code reads of it.
  int win = 0;
  void* hWnd = nullptr;
  int init_x = 0, init_y = 0, dx = 0, dy = 0;
  struct {
    int alt = 0, ctrl = 0, shift = 0;
  } keybd;
  int permkey = 0;
  std::string title = "HMI";   // the window's title (the controller gives the database name)
  int closeAsked = 0;          // the window's close box was pressed

 private:
  HmiRtWindow* windowUnder(float x, float fy);
  void drawSprites(const std::vector<Cv_Sprite*>& list);
  int silentKeys = 0;
};
