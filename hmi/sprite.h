// Sprite: the database item every instrument-panel widget derives from (type code 107). The
// widget classes live in the sprite plug-ins; this base holds what all of them share (kind,
// rate, visibility, layer, colour, code blocks, description, user values), writes and reads
// it, copies and finds sprites. The virtual operations keep their slot order (plug-ins built
// against this header rely on it). SpriteFrame is the position frame with resize handles that
// widgets use while a panel is edited.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/array.h"
#include "core/rates.h"
#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"

class HmiSprites;
class HmiRep;
class SpriteMgr;
class OpenGlLib;
struct MouseRec;

// Kinds (SP_...) and names (getSpriteKindName) of core/type_codes.h.

// A pointer position in screen pixels, with its button.
struct SpriteMouse {
  float x = 0, y = 0;
  int button = 0;
};

// The longest sprite name a panel's or window's reference holds.
constexpr size_t kSpriteRefNameMax = 81;

class Sprite : public BaseItem {
 public:
  Sprite(int kind, const char* name, SpriteMgr* manager, HmiSprites* hmi);
  ~Sprite() override;

  ItemRoot* copyTo(ItemRoot* target) override { return ItemRoot::copyTo(target); }
  using BaseItem::read;
  void clear() override;
  int write(FILE* f) override;
  virtual void draw(OpenGlLib* context) { (void)context; }
  virtual const char* kindName() { return "Sprite"; }
  virtual const char* codeText(int what) {
    (void)what;
    return "";
  }
  // Integer rectangle of the frame: left, top, right, bottom.
  virtual void getBounds(int* rect) { (void)rect; }
  virtual void getPosition(float* x, float* y) {
    *x = 0;
    *y = 0;
  }
  virtual Sprite* clone(float dx, float dy) {
    (void)dx;
    (void)dy;
    return nullptr;
  }
  virtual int canDuplicate() { return 0; }
  virtual Sprite* matchName(int kind, const char* name);
  virtual Sprite* matchId(int kind, int id);
  virtual int isInside(SpriteMouse* mouse) {
    (void)mouse;
    return 0;
  }
  virtual Sprite* pick(SpriteMouse* mouse) { return isInside(mouse) ? this : nullptr; }
  virtual int queryHook1(float x, float y) {
    (void)x;
    (void)y;
    return 0;
  }
  virtual int queryHook2(float x, float y) {
    (void)x;
    (void)y;
    return 0;
  }
  virtual int isSelected() { return selected; }
  virtual void moveBy(float dx, float dy) {
    (void)dx;
    (void)dy;
  }
  virtual void layout() {}
  virtual void spare1(int) {}
  virtual void spare2(int) {}
  virtual void spare3() {}
  virtual int spare4(int) { return 0; }
  virtual void setSelected(int flag) { selected = (int16_t)flag; }
  // v: the sprite data version of the manager's file; dbVersion: the database's. 0 when a
  // line is missing or malformed.
  virtual int read(FILE* f, int v, int dbVersion);
  virtual void afterLoad() {}
  virtual void start() {}
  virtual void stop() {}
  virtual void setId(int value) { id = value; }
  virtual void unselect() { setSelected(0); }
  virtual void setColor(int value) { color = value; }
  virtual void setOption(int value) { option = value; }
  virtual void setVisible(int flag) { visible = flag; }
  virtual BaseItem* dropLink(BaseItem* object);
  virtual int copyTo(Sprite* other);
  virtual int spare5() { return 0; }
  virtual int spare6() { return 0; }
  virtual void* identity(void* p) { return p; }
  virtual const char* defaultName() { return "Spt"; }
  virtual void setHmi(HmiSprites* root) { hmi = root; }
  virtual void setWindowState(int state) { windowState = state; }
  virtual int exportFile(const char* path, const char* folder) {
    (void)path;
    (void)folder;
    return 0;
  }
  virtual const char* exportExtension() { return nullptr; }
  virtual int searchCode(const char* pattern, const char* replacement, int replace, int byName,
                         Array<Sprite>* result);
  virtual void emptyHook(int, int, int) {}

  void copyFrom(Sprite* other);
  // A new name passes through strToIdentifier and is applied only when it differs.
  void setName(const char* text);
  // "No Description" (the default text) leaves the description empty.
  void setDescription(const char* text);
  const char* defaultDescription() { return "No Description"; }
  int isManagerActive();
  void setFlagAndLinked(int value);
  // The kind written into references: the manager's kind, else the sprite's own.
  int refKind();

  RateDef rate;
  int linked = 0;
  int visible = 0;
  int layer = -1;
  HmiSprites* hmi;
  BaseItem* link = nullptr;
  SpriteMgr* manager;
  CodeItem variable, init, runtime;
  int spare = 0;
  int runFlag = 1;
  CodeItem description;
  struct Values {
    int size = 0, used = 0;
    unsigned char* data = nullptr;
  } values;
  int windowState = 0;
  int aux = 0;
  int kind;
  int option = 1;
  int color = 0;
  int16_t selected = 0;
  int16_t tag = 0;
  float scale = 1.0f;
};

// The frame of a widget while it is edited, in design units; the HMI transform maps a design
// point p to the screen as zoom x p + offset.
class SpriteFrame {
 public:
  SpriteFrame() { update(1); }
  virtual ~SpriteFrame() = default;

  virtual int isInside(SpriteMouse* mouse);
  // Centre first, then 3, 1, 2, 4, 8; the handle hit (also stored as the dragged one), else 0.
  virtual int pickHandle(SpriteMouse* mouse);
  // Screen coordinates; the handle code, 11 while the HMI moves selections with an offset, 0
  // for a resize handle of a locked frame.
  virtual int dragHandle(HmiRep* hmi, float x, float y);

  void update(int withHandles);
  void transform(HmiRep* hmi, int withHandles);
  void startDrag(SpriteMouse* mouse);
  void getRect(int* rect);
  // Mode 0: the outline in the current colour; else the outline in red, the centre handle
  // with 9 or 1112, the edge handle named by the mode (all with 1112) and the corner handle
  // (8 or 1112) unless locked.
  void draw(OpenGlLib* context, int mode);

  float x = 0, y = 0, w = 100, h = 100;
  int locked = 0;
  int handle = 0;
  float mouseX = 0, mouseY = 0, startX = 0, startY = 0;
  float corners[4][2] = {};  // left-top, right-top, right-bottom, left-bottom
  float handles[10][2] = {};  // 1 to 4 edge middles, 8 the bottom-right corner, 9 the centre
  int moveWithOffset = 0;     // the HMI moves the selection keeping the pointer's offset
  // Screen geometry after transform.
  float screenCorners[4][2] = {};
  float screenHandles[10][2] = {};
  float zoom = 1.0f;
};

// A frame with a scroll strip on its right side (list widgets).
class StripFrame : public SpriteFrame {
 public:
  int isInsideStrip(SpriteMouse* mouse);
  // 1 when x lies across the strip (the top third scrolls up, the bottom third down).
  int scrollClick(float x, float y, int count);
  void drawStrip(OpenGlLib* context, int mode);
  void transformStrip(HmiRep* hmi);

  float stripWidth = 15;
  float strip[4] = {};  // left, top, right, bottom on the screen
  int first = 0;
  int direction = 0;
};
