// The runtime sprites of an engine: every HMI sprite that the generated code knows gets a
// companion object of a generated class derived from `Cv_Sprite` (type 107), which runs the
// sprite's code at the sprite's rate and takes the pointer, wheel and keys that the HMI
// display manager (cv_hmi.h) routes to it. `Cv_SpriteMgr` (`cv_rtc->sprites`) builds them
// from the generated sprite table, passes the controller's phases on, runs them at their
// rates and finds them by name. A `GdiMap` area's runtime (`Cv_GdiMapSprite`) shows the
// running scenario's map in the sprite's rectangle and hands its pointer to that map.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "engine/kernel/cv_base.h"

class Sprite;
class HmiSprites;
class OpenGlLib;
class Cv_Hmi;
class Cv_SpriteMgr;

// One row of the generated sprite table `sprite_tbl`, ended by a row whose first word is 0:
// {1, sprite id, SP_ kind, panel index, window index (-1 the panel itself), "name"}.
struct SpriteTbl {
  int valid;
  int id;
  int kind;
  int panel;
  int window;
  const char* name;
};

// Pointer events given to `onPointer`.
enum SpritePointer { SPT_PRESS = 0, SPT_RELEASE = 1, SPT_DRAG = 2, SPT_MOTION = 3 };

// A rectangle of the HMI window in pixels, y upwards (origin lower left).
struct HmiArea {
  float left = 0, bottom = 0, right = 0, top = 0;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

class Cv_Sprite : public Cv_Base {
 public:
  explicit Cv_Sprite(int id);
  ~Cv_Sprite() override;

  // ---- the base's operations ----
  int init(int phase, MData* data) override;   // nothing: generated classes run the phase
  int activate(Event* event, Cv_Base* source) override;
  int deactivate(int reason) override;
  void addOutLinks(int) override {}
  void exit() override {}
  void relink() override {}
  int cond() override { return 1; }
  BaseItem* getDb() override { return nullptr; }
  int snapshot(SnapshotStream* stream) override;
  int restore(SnapshotStream* stream) override;
  int rebuild() override;

  // ---- the sprite's own ----
  // Pointer events (SpritePointer) at window pixels, as the display manager gives them.
  virtual void onPointer(int event, int x, int y) {
    (void)event;
    (void)x;
    (void)y;
  }
  virtual void onWheel(int delta, int x, int y) {
    (void)delta;
    (void)x;
    (void)y;
  }
  // After the design sprite was drawn into the context.
  virtual void onDraw(OpenGlLib* context) { (void)context; }
  // A key while this sprite holds the focus.
  virtual void onKey(int character) { (void)character; }
  virtual void onSpare1(int) {}
  virtual void onSpare2(int, int) {}
  // The run starts.
  virtual void onStart() {}

  // Sets the design sprite's run flag and activates with the current event when it was off;
  // then init (122, event).
  void start();
  // Deactivates when the design sprite runs.
  void stop();
  // The manager's reset step for this sprite.
  void restart();
  // The display manager's focus sprite (keys go to it).
  void grabFocus();
  int hasFocus();
  void releaseFocus();
  // Restarts the cycle rate from the design sprite's rate (local counting, cyclic).
  void restartRate();
  // The screen rectangle of the design sprite (its bounds, window pixels, y up); an empty
  // rectangle at 0 without a design sprite.
  HmiArea area();

  Cv_CycleRate rate;
  int32_t word1 = 0;
  Sprite* db = nullptr;          // the design sprite
  Cv_SpriteMgr* manager = nullptr;
  int32_t word2 = 0;
  int kind = 0;                  // the table row's kind
  int ticks = 0;                 // how often tic ran
  double lastRun = 0.0;          // the controller's time at the last tic
};

// The running scenario's map shown in a GdiMap area and given the area's pointer: one per
// area, made by the factory that the scenario side of the engine installs (one per process);
// without a factory a GdiMap area shows the widget alone. Coordinates are window pixels, y up
// from the bottom of the HMI area; the area is the sprite's rectangle in the same pixels.
class HmiMapView {
 public:
  virtual ~HmiMapView() = default;
  // Draws the scenario's map fitted to the area with the HMI's drawing context.
  virtual void draw(Cv_Scenario* scenario, OpenGlLib* context, const HmiArea& area) = 0;
  // A pointer event (SpritePointer) with its button at (x, y).
  virtual void pointer(Cv_Scenario* scenario, int event, int button, float x, float y,
                       const HmiArea& area) = 0;
  // A wheel turn (positive away from the user) at (x, y).
  virtual void wheel(Cv_Scenario* scenario, int delta, float x, float y, const HmiArea& area) = 0;
};
typedef HmiMapView* (*HmiMapViewMaker)();
void setHmiMapViewMaker(HmiMapViewMaker maker);
HmiMapViewMaker hmiMapViewMaker();

// The runtime of a GdiMap sprite: its map view (made at first use) drawn into the sprite's
// rectangle after the widget, the pointer and wheel given to it with y turned upwards.
// Generated "%s_Spt" classes of GdiMap sprites derive from it.
class Cv_GdiMapSprite : public Cv_Sprite {
 public:
  explicit Cv_GdiMapSprite(int id) : Cv_Sprite(id) {}
  ~Cv_GdiMapSprite() override;
  void onDraw(OpenGlLib* context) override;
  void onPointer(int event, int x, int y) override;
  void onWheel(int delta, int x, int y) override;
  // The area's map view, or null without a factory.
  HmiMapView* mapView();

 private:
  HmiMapView* view_ = nullptr;   // owned
};

// The controller's list of runtime sprites (`cv_rtc->sprites`).
class Cv_SpriteMgr {
 public:
  Cv_SpriteMgr();
  ~Cv_SpriteMgr();
  Cv_SpriteMgr(const Cv_SpriteMgr&) = delete;
  Cv_SpriteMgr& operator=(const Cv_SpriteMgr&) = delete;

  // One runtime sprite per row of the generated table (cvGenerated().spriteTable, made by its
  // createSprite) whose design sprite the root holds, handed to the display manager at the
  // row's panel and window; a row without design sprite is reported ("Build error: cannot
  // find(%d, %s)!") and passed over. Then the display shows panel 0 and sorts its lists. The
  // number of runtime sprites.
  int build(HmiSprites* root, Cv_Hmi* display);
  int count() { return sprites.count(); }
  Cv_Sprite* at(int i) { return sprites.get(i); }

  // init (phase, data) on every runtime sprite.
  void broadcast(int phase, MData* data);
  void activateAll(Event* event, Cv_Base* source);
  // Every sprite's rate restarted, init (114, its event), its first-activation word cleared.
  void resetAll();
  // Every design sprite laid out, then onStart.
  void startAll();
  // One running step: the sprites due on it run tic.
  void tic();
  void tic(double time);
  // Every cyclic sprite runs tic now, due or not, and counts its period from here: a replay
  // moved while paused shows the state of the time it reached.
  void ticNow(double time);
  // init (124), init (113), the current event released, for every sprite.
  void stop();
  void setScenario(Cv_Scenario* scenario);
  // An event raised to the HMI (target kind 20): each running sprite's activate with it; 1
  // when a sprite took it.
  int dispatchEvent(Event* event, int kind);

  Cv_Sprite* find(const char* name);
  Cv_Sprite* findByKindName(int kind, const char* name);
  Cv_Sprite* findByKindId(int kind, int id);
  // The design sprite of that kind and name among the root's managers, in their order.
  Sprite* findDesign(int kind, const char* name);
  // setWindowState (state) on every design sprite.
  void windowState(int state);
  // Generated code calls these; this engine carries no bodies for them.
  void setOgl(OpenGlLib*) {}
  void windowMoved(int, int) {}
  void resize() {}

  Array<Cv_Sprite> sprites;   // owning
  HmiSprites* root = nullptr;
  Cv_Hmi* display = nullptr;
};
