// The frame every widget plug-in is built on: the manager that creates, names, saves, loads,
// imports and exports the widgets of one kind (WidgetMgr), and the helpers of the widgets'
// frames (the corners A, B, C, D on the screen, the strict point test, the frame lines of the
// records). Compiled into each widget library.
//
// Files of a manager: "<folder>/<subfolder>/<manager name>.spt" holds the lines 56 (the record
// version), 610 (the database version) and the count, then each widget's record; a save
// replaces the file only once it is written whole (else the old file stays). A runtime
// block is the manager's name line, the same three lines and the records written with the
// code texts left out.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/wcoord.h"
#include "hmi/sprite_mgr.h"

class OpenGlLib;

constexpr int kWidgetRecordVersion = 56;
constexpr int kWidgetDbVersion = 610;

// Corner indexes of SpriteFrame: A left-top, B right-top, C right-bottom, D left-bottom.
enum { kCornerA = 0, kCornerB = 1, kCornerC = 2, kCornerD = 3 };

// A corner of the frame on the screen.
inline Coord2D screenCorner(const SpriteFrame& frame, int i) {
  return Coord2D{frame.screenCorners[i][0], frame.screenCorners[i][1]};
}
// 1 when the mouse point lies strictly inside the frame's screen corners.
int frameHolds(const SpriteFrame& frame, const SpriteMouse* mouse);
// The frame's integer bounding rectangle (left, top, right, bottom) in design units.
void frameBounds(SpriteFrame& frame, int* rect);
// "%f\t%f\t%f\t%f\n": centre x, centre y, width, height.
void writeFrameLine(FILE* f, const SpriteFrame& frame);
int readFrameLine(FILE* f, SpriteFrame* frame);
// The current colour of the context becomes the packed 0xBBGGRR colour (no push).
void setCurrentColour(OpenGlLib* gl, int packed);
// A design point to the screen through the owner HMI: x * scale + x offset.
void mapPoint(HmiSprites* hmi, float* x, float* y);
// The HMI's scale (1 without an HMI).
float hmiScale(HmiSprites* hmi);

// A widget drawn in one edit frame: its position, bounds, picks and moves are the frame's, it
// holds no code text and it can be duplicated.
class FramedWidget : public Sprite {
 public:
  using Sprite::Sprite;

  const char* codeText(int) override { return ""; }
  void getBounds(int* rect) override { frameBounds(frame, rect); }
  void getPosition(float* x, float* y) override {
    *x = frame.x;
    *y = frame.y;
  }
  int canDuplicate() override { return 1; }
  int isInside(SpriteMouse* mouse) override { return frameHolds(frame, mouse); }
  Sprite* pick(SpriteMouse* mouse) override { return isInside(mouse) ? this : nullptr; }
  int queryHook1(float, float) override { return 0; }
  int queryHook2(float, float) override { return 0; }
  void moveBy(float dx, float dy) override {
    frame.x += dx;
    frame.y += dy;
  }

  SpriteFrame frame;
};

// A widget's clone: a new widget of its class with its name, manager and HMI, the widget's
// fields copied in, then placed at x, y through queryHook1.
template <class W>
Sprite* cloneWidget(W* widget, float x, float y) {
  auto* copy = new W(widget->name, widget->manager, widget->hmi);
  widget->copyTo(copy);
  copy->queryHook1(x, y);
  return copy;
}

class WidgetMgr : public SpriteMgr {
 public:
  WidgetMgr(int kind, const char* name, HmiSprites* hmi, void* shared, const char* mgrClass,
            const char* emptyNameMessage);
  ~WidgetMgr() override;

  // A widget of the manager's class with that name, this manager and its HMI.
  virtual Sprite* makeWidget(const char* name) = 0;

  Sprite* newSprite() override { return makeWidget(""); }
  const char* className() override { return mgrClass_; }
  const char* createSprite(const char* name, int value) override;
  void emptyHook(int) override {}
  int writeSpt(const char* folder, const char* base) override;
  int importSpt(const char* suffix, const char* folder, const char* base) override;
  int readSpt(const char* folder, const char* base, int keep) override;
  void writeRt(FILE* f) override;
  int readRt(FILE* f, int v, int dbVersion) override;
  void detach() override;
  void removeSprite(Sprite* sprite) override;

  // The widget drawn last among those under the mouse point, else null.
  virtual Sprite* pickTop(SpriteMouse* mouse);

  // Reads count widget records into out. 0, with a line naming what and the record, when the
  // count is negative or larger than the bytes left in the file, or a record is cut short or
  // malformed; then nothing is kept.
  int readRecords(FILE* f, int count, int v, int dbVersion, const char* what,
                  std::vector<Sprite*>* out);
  // The header lines and records of an open ".spt" file into out.
  int readSptFile(FILE* f, const char* what, std::vector<Sprite*>* out);
  // Appends widgets read elsewhere (each added to the list and the HMI).
  void adopt(std::vector<Sprite*>& widgets);
  // Deletes one widget of this manager after the HMI forgot it.
  void dropWidget(Sprite* sprite);

  int modified = 0;  // set when a widget is created

 protected:
  std::string sptPath(const char* folder, const char* base, const char* suffix) const;

 private:
  const char* mgrClass_;
  const char* emptyNameMessage_;
};
