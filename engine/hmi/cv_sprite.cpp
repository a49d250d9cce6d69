// Runtime sprites and their manager.
#include "engine/hmi/cv_sprite.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/type_codes.h"
#include "engine/entity/cv_scenario.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "hmi/sprite_mgr.h"

namespace {

HmiMapViewMaker g_mapViewMaker = nullptr;

// Falls back to the engine clock while there is no controller, so tic() without a time works
// before one exists.
double controllerTime() { return cv_rtc ? cv_rtc->getCurrentTime() : engineClock.currentTime; }

}  // namespace

// One factory serves the whole process. Replacing it affects only map views not made yet, because
// mapView() keeps the view it once got.
void setHmiMapViewMaker(HmiMapViewMaker maker) { g_mapViewMaker = maker; }
HmiMapViewMaker hmiMapViewMaker() { return g_mapViewMaker; }

// ---- Cv_Sprite ---------------------------------------------------------------------------------

Cv_Sprite::Cv_Sprite(int spriteId) : Cv_Base(spriteId, TT_Sprite) {}

// The display's focus is a bare pointer to a sprite, so it is cleared here if it still points to
// this one; otherwise the next key would go to a freed object.
Cv_Sprite::~Cv_Sprite() {
  if (manager && manager->display && manager->display->focus == this) manager->display->focus = nullptr;
}

int Cv_Sprite::init(int phase, MData* data) {
  (void)phase;
  (void)data;
  return 0;
}

// Converts the design period, counted in ticks of the design's base rate, into ticks of the engine
// clock. A period of 10 at 60 Hz on a 30 Hz clock gives 10 * 30 / 60 = 5. A negative period makes
// the sprite non-cyclic, so tic() and ticNow() pass over it.
void Cv_Sprite::restartRate() {
  if (!db || db->rate.period < 0) {
    rate.reset(RATE_NOT_CYCLIC, 0, 0);
    return;
  }
  double ticks = db->rate.period;
  const int base = engineClock.baseFrequency > 0 ? engineClock.baseFrequency : 30;
  if (db->rate.baseHz > 0 && db->rate.baseHz != base) ticks = ticks * base / db->rate.baseHz;
  int period = static_cast<int>(std::lround(ticks));
  // A period of 0, or one rounded down to 0, runs on every step.
  if (period < 1) period = 1;
  rate.reset(period, 0, 1);
}

// Returns 0 without touching the event when the run flag is off, which dispatchEvent() reads as
// not taken. An INIT event only runs the INIT phase; any other event, null included, restarts the
// rate and runs RESET.
int Cv_Sprite::activate(Event* newEvent, Cv_Base* source) {
  (void)source;
  if (!db || db->runFlag == 0) return 0;
  setEvent(newEvent);
  if (newEvent && newEvent->isName("INIT")) {
    init(INIT, nullptr);
  } else {
    restartRate();
    init(RESET, newEvent);
    first = 0;
  }
  return 1;
}

// The phase runs first, while the run flag is still set and the event still held. Afterwards
// activate() refuses every event until start() sets the flag again.
int Cv_Sprite::deactivate(int reason) {
  (void)reason;
  init(117, nullptr);
  if (db) db->runFlag = 0;
  clearEvent();
  return 1;
}

// The stream holds the base's data, then word2, then word1; restore() must read in this same
// order.
int Cv_Sprite::snapshot(SnapshotStream* stream) {
  if (!Cv_Base::snapshot(stream)) return 0;
  if (!stream->putInt32(word2) || !stream->putInt32(word1)) return 0;
  init(SNAPSHOT, nullptr);
  return 1;
}

int Cv_Sprite::restore(SnapshotStream* stream) {
  if (!Cv_Base::restore(stream)) return 0;
  // Both words are read into locals first, so a stream that ends early leaves word1 and word2
  // unchanged.
  int32_t second = 0, firstWord = 0;
  if (!stream->getInt32(&second) || !stream->getInt32(&firstWord)) return 0;
  word2 = second;
  word1 = firstWord;
  init(RESTORE, nullptr);
  return 1;
}

int Cv_Sprite::rebuild() {
  init(REBUILD, nullptr);
  return 1;
}

void Cv_Sprite::start() {
  if (db && db->runFlag == 0) {
    // Must come before activate(), which does nothing while the flag is 0.
    db->runFlag = 1;
    activate(event, nullptr);
  }
  init(START, event);
}

void Cv_Sprite::stop() {
  if (db && db->runFlag) deactivate(0);
}

void Cv_Sprite::restart() {
  restartRate();
  init(RESET, event);
  first = 0;
}

void Cv_Sprite::grabFocus() {
  if (manager && manager->display) manager->display->focus = this;
}

int Cv_Sprite::hasFocus() { return manager && manager->display && manager->display->focus == this; }

// Leaves the focus alone when another sprite has it. hasFocus() also proves that manager and
// display are set.
void Cv_Sprite::releaseFocus() {
  if (hasFocus()) manager->display->focus = nullptr;
}

HmiArea Cv_Sprite::area() {
  HmiArea a;
  if (!db) return a;
  int rect[4] = {0, 0, 0, 0};  // left, top, right, bottom of the frame in design units
  db->getBounds(rect);
  // Design units to window pixels through the HMI's transform (zoom x p + offset).
  const float z = db->hmi ? db->hmi->viewZoom() : 1.0f;
  const float ox = db->hmi ? db->hmi->viewOffsetX() : 0.0f;
  const float oy = db->hmi ? db->hmi->viewOffsetY() : 0.0f;
  const float x0 = z * rect[0] + ox, x1 = z * rect[2] + ox;
  const float y0 = z * rect[1] + oy, y1 = z * rect[3] + oy;
  // The edges are put in order because bounds may come reversed, and width(), height() and
  // contains() need left <= right and bottom <= top. With zoom 2 and offset 10, x bounds 20 and 5
  // become 50 and 20, giving left 20 and right 50.
  a.left = x0 < x1 ? x0 : x1;
  a.right = x0 < x1 ? x1 : x0;
  a.bottom = y0 < y1 ? y0 : y1;
  a.top = y0 < y1 ? y1 : y0;
  return a;
}

// ---- Cv_GdiMapSprite ---------------------------------------------------------------------------

Cv_GdiMapSprite::~Cv_GdiMapSprite() { delete view_; }

// Made on first use and then kept. While no factory is installed each call returns null and the
// next one tries again.
HmiMapView* Cv_GdiMapSprite::mapView() {
  if (!view_ && g_mapViewMaker) view_ = g_mapViewMaker();
  return view_;
}

void Cv_GdiMapSprite::onDraw(OpenGlLib* context) {
  if (HmiMapView* v = cvCurrentScenario ? mapView() : nullptr) v->draw(cvCurrentScenario, context, area());
}

void Cv_GdiMapSprite::onPointer(int pointerEvent, int x, int y) {
  HmiMapView* v = cvCurrentScenario ? mapView() : nullptr;
  if (!v) return;
  // The display manager gives a release with y upwards, the other events in window rows.
  float up = static_cast<float>(y);
  // Window rows count downwards, so they are turned over: in an area 600 high, row 100 becomes
  // 500. A release already counts upwards and would be mirrored if turned again.
  if (pointerEvent != SPT_RELEASE && manager && manager->display)
    up = static_cast<float>(manager->display->areaHeight - y);
  const int button = manager && manager->display ? manager->display->mouse.button : 0;
  v->pointer(cvCurrentScenario, pointerEvent, button, static_cast<float>(x), up, area());
}

void Cv_GdiMapSprite::onWheel(int delta, int x, int y) {
  HmiMapView* v = cvCurrentScenario ? mapView() : nullptr;
  if (!v) return;
  const float up = manager && manager->display ? static_cast<float>(manager->display->areaHeight - y)
                                               : static_cast<float>(y);
  v->wheel(cvCurrentScenario, delta, static_cast<float>(x), up, area());
}

// ---- Cv_SpriteMgr ------------------------------------------------------------------------------

Cv_SpriteMgr::Cv_SpriteMgr() { sprites.mode = MDELETE; }

Cv_SpriteMgr::~Cv_SpriteMgr() {
  // The display holds plain pointers to the sprites, so it has to drop them before clean() deletes
  // the objects.
  if (display) display->forgetSprites();
  sprites.clean(MDELETE);
}

// Several managers may share a kind, so the search goes on past one that lacks the name; the first
// match wins.
Sprite* Cv_SpriteMgr::findDesign(int kind, const char* name) {
  if (!root || !name) return nullptr;
  for (int i = 0; i < root->managers.count(); i++) {
    SpriteMgr* m = root->managers.get(i);
    if (m->kind != kind) continue;
    if (Sprite* s = m->findSprite(name)) return s;
  }
  return nullptr;
}

// Runtime sprites keep the order of the table rows, and that order decides which sprite the loops
// and finders below reach first.
int Cv_SpriteMgr::build(HmiSprites* hmiRoot, Cv_Hmi* hmiDisplay) {
  root = hmiRoot;
  display = hmiDisplay;
  const GeneratedEngine& gen = cvGenerated();
  const SpriteTbl* row = gen.spriteTable;
  for (; row && row->valid; row++) {
    const char* name = row->name ? row->name : "";
    Sprite* design = findDesign(row->kind, name);
    if (!design) {
      char text[160];
      std::snprintf(text, sizeof text, "Build error: cannot find(%d, %s)!\n", row->kind, name);
      rtcLog("%s", text);
      if (cv_rtc) cv_rtc->inform("Cv_SpriteMgr", text);
      continue;
    }
    Cv_Sprite* sprite = gen.createSprite ? gen.createSprite(*row, design) : nullptr;
    if (!sprite) continue;
    design->setHmi(root);
    sprite->db = design;
    sprite->kind = row->kind;
    sprite->manager = this;
    sprite->scenario = cvCurrentScenario;
    // Only a sprite that the list accepted goes on to the display.
    if (!sprites.addElem(sprite, UNIQ)) continue;
    if (display) display->addSprite(row->panel, row->window, sprite);
  }
  if (display) {
    display->selectWinPanel(0);
    display->sortSprites();
  }
  return sprites.count();
}

void Cv_SpriteMgr::broadcast(int phase, MData* data) {
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->init(phase, data);
}

void Cv_SpriteMgr::activateAll(Event* startEvent, Cv_Base* source) {
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->activate(startEvent, source);
}

void Cv_SpriteMgr::resetAll() {
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->restart();
}

// Layout comes before onStart for each sprite in turn, so onStart sees its own sprite laid out,
// while later ones in the list may not be yet.
void Cv_SpriteMgr::startAll() {
  for (int i = 0; i < sprites.count(); i++) {
    Cv_Sprite* s = sprites.get(i);
    if (s->db) s->db->layout();
    s->onStart();
  }
}

void Cv_SpriteMgr::tic() { tic(controllerTime()); }

void Cv_SpriteMgr::tic(double time) {
  for (int i = 0; i < sprites.count(); i++) {
    Cv_Sprite* s = sprites.get(i);
    Cv_CycleRate& r = s->rate;
    if (!r.cyclic) continue;
    int due;
    // Local counting: with rate 3 the counter goes 1, 2, 3, and the third call is due and sets it
    // back to 0. The limit keeps the counter from overflowing.
    if (r.mode == 0) {
      if (r.counter < INT32_MAX) r.counter++;
      due = r.counter >= r.rate;
      if (due) r.counter = 0;
    } else {
      due = r.canCycle();
    }
    if (!due) continue;
    // The count and times are updated after the run, so code inside tic still reads the previous
    // run's lastRun.
    s->tic();
    s->ticks++;
    r.runs++;
    s->lastRun = time;
    r.timeBase = time;
  }
}

void Cv_SpriteMgr::ticNow(double time) {
  for (int i = 0; i < sprites.count(); i++) {
    Cv_Sprite* s = sprites.get(i);
    Cv_CycleRate& r = s->rate;
    if (!r.cyclic) continue;
    // A sprite of rate 5 that stood at 4 runs now and is next due five steps later, not one.
    if (r.mode == 0) r.counter = 0;
    s->tic();
    s->ticks++;
    r.runs++;
    s->lastRun = time;
    r.timeBase = time;
  }
}

void Cv_SpriteMgr::stop() {
  for (int i = 0; i < sprites.count(); i++) {
    Cv_Sprite* s = sprites.get(i);
    s->init(STOP, nullptr);
    s->init(CLEAN, nullptr);
    // Released last, so the STOP and CLEAN phases can still read the event.
    s->clearEvent();
  }
}

void Cv_SpriteMgr::setScenario(Cv_Scenario* scen) {
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->scenario = scen;
}

int Cv_SpriteMgr::dispatchEvent(Event* raised, int kind) {
  (void)kind;
  if (!raised) return 0;
  int taken = 0;
  // The bitwise OR keeps the loop going after a sprite took the event, so each sprite is offered
  // it.
  for (int i = 0; i < sprites.count(); i++) taken |= sprites.get(i)->activate(raised, nullptr);
  return taken ? 1 : 0;
}

Cv_Sprite* Cv_SpriteMgr::find(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < sprites.count(); i++) {
    Cv_Sprite* s = sprites.get(i);
    if (s->db && std::strcmp(s->db->name, name) == 0) return s;
  }
  return nullptr;
}

// Unlike find(), tells apart sprites of different kinds that share a name.
Cv_Sprite* Cv_SpriteMgr::findByKindName(int kind, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < sprites.count(); i++) {
    Cv_Sprite* s = sprites.get(i);
    if (s->kind == kind && s->db && std::strcmp(s->db->name, name) == 0) return s;
  }
  return nullptr;
}

Cv_Sprite* Cv_SpriteMgr::findByKindId(int kind, int spriteId) {
  for (int i = 0; i < sprites.count(); i++) {
    Cv_Sprite* s = sprites.get(i);
    if (s->kind == kind && s->id == spriteId) return s;
  }
  return nullptr;
}

void Cv_SpriteMgr::windowState(int state) {
  for (int i = 0; i < sprites.count(); i++)
    if (Sprite* d = sprites.get(i)->db) d->setWindowState(state);
}
