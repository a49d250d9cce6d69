// The widgets of the library hmi_horizon: TexShape (a rectangle showing one of its pictures,
// or filled or outlined), Strip (a textured shape seen through a clip window, shifted by a
// scroll offset, with pointers and a centre line) and Horizon (the attitude indicator: the
// picture turned by the roll and shifted by the pitch inside the clip window), with their
// managers. The library's dataFactory makes the manager whose class the catalogue name names:
// a name beginning with "Strip" a StripMgr, with "Horizon" a HorizonMgr, any other a
// TexShapeMgr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/widget_frame/widget_frame.h"

// One picture of a TexShape.
struct ShapePicture {
  int code = 0, kind = 0;
  int width = 0, height = 0;
  int textureId = 0;  // 0 until the picture is first drawn
  float size = 1.0f;
  std::string path;         // empty when the file did not exist when it was set
  std::string file;         // the file the picture is loaded from: the path itself, or a
                            // relative path found in the loaded database's folder
  std::string displayName;  // the file name, first letter upper-cased
  std::string name;
};

class TexShape : public FramedWidget {
 public:
  TexShape(const char* name, SpriteMgr* manager, HmiSprites* hmi, int kind = SP_TexShape);
  ~TexShape() override;
  using Sprite::copyTo;
  using Sprite::read;

  void clear() override;
  int write(FILE* f) override;
  void draw(OpenGlLib* gl) override;
  const char* kindName() override { return "TexShape"; }
  Sprite* clone(float x, float y) override;
  void layout() override;
  int read(FILE* f, int v, int dbVersion) override;
  void afterLoad() override;
  int copyTo(Sprite* other) override;

  // The picture list. addPicture gives the new picture's index, or -1 when the path is
  // already in the list or its extension is none of tga, jpg, jpeg, png, gif and bmp.
  virtual int addPicture(const char* path);
  virtual ShapePicture* findPicture(const char* path);
  virtual void removePicture(int index);
  virtual void setCurrentPicture(int index);
  virtual int maxPictureWidth();
  virtual int maxPictureHeight();
  virtual void clearPictures();

  int fillEnabled = 0;
  int fillPercent = 50;
  int pendingLayout = 1;
  int auxValue = 0;
  int fillColor = -1;
  int currentPicture = 0;
  std::vector<ShapePicture*> pictures;

 protected:
  // The picture, the filled rectangle or the outline, whatever the visible word.
  void drawBody(OpenGlLib* gl);
  // The fixed-size rule and the corners in design units.
  void sizeAndCorners();
  int readShape(FILE* f, int v, int dbVersion);
  void copyShape(TexShape* other);
};

class Strip : public TexShape {
 public:
  Strip(const char* name, SpriteMgr* manager, HmiSprites* hmi, int kind = SP_Strip);
  using Sprite::copyTo;
  using Sprite::read;

  int write(FILE* f) override;
  void draw(OpenGlLib* gl) override;
  const char* kindName() override { return "Strip"; }
  Sprite* clone(float x, float y) override;
  int isInside(SpriteMouse*) override { return 0; }
  Sprite* pick(SpriteMouse*) override { return nullptr; }
  int queryHook2(float, float) override { return 1; }
  void layout() override;
  int read(FILE* f, int v, int dbVersion) override;
  void afterLoad() override;
  int copyTo(Sprite* other) override;

  int16_t orientation = 0;
  int16_t auxFlag = 0;
  float valueMin = -1.0f, valueMax = 1.0f;
  float offsetMin = -10.0f, offsetMax = 10.0f;
  float clipCentreX = 0, clipCentreY = 0;
  int clipWidth = 0, clipHeight = 0;
  int16_t markerStyle = 0;
  int16_t centreLine = 0;
  float scrollX = 0, scrollY = 0;
  float clipCorners[4][2] = {};  // P1 left-top, P2 left-bottom, P3 right-bottom, P4 right-top

 protected:
  // The clip corners in design units, then mapped to the screen.
  void clipLayout();
  // The scissor over the clip window, its size scaled as its corners are.
  void beginClip();
  void drawWindow(OpenGlLib* gl);
  int readStrip(FILE* f, int v, int dbVersion);
  void copyStrip(Strip* other);
};

class Horizon : public Strip {
 public:
  Horizon(const char* name, SpriteMgr* manager, HmiSprites* hmi);
  using Sprite::copyTo;
  using Sprite::read;

  int write(FILE* f) override;
  void draw(OpenGlLib* gl) override;
  const char* kindName() override { return "Horizon"; }
  Sprite* clone(float x, float y) override;
  void layout() override;
  int read(FILE* f, int v, int dbVersion) override;
  void afterLoad() override;
  int copyTo(Sprite* other) override;

  float rollValue = 0, pitchValue = 0;
  float rollAngle = 0, pitchOffset = 0;
  float rollAngleMin = -1.5707963267948966f, rollAngleMax = 1.5707963267948966f;
  float rollValueMin = -1.0f, rollValueMax = 1.0f;
  int16_t symbolStyle = 0;
  float screenCentre[2] = {};
};

class TexShapeMgr : public WidgetMgr {
 public:
  TexShapeMgr(const char* name, HmiSprites* hmi, void* shared)
      : WidgetMgr(SP_TexShape, name, hmi, shared, "TexShapeMgr", "Name the Shape!") {}
  Sprite* makeWidget(const char* name) override;
};

class StripMgr : public WidgetMgr {
 public:
  StripMgr(const char* name, HmiSprites* hmi, void* shared)
      : WidgetMgr(SP_Strip, name, hmi, shared, "StripMgr", "Name the Strip!") {}
  Sprite* makeWidget(const char* name) override;
};

class HorizonMgr : public WidgetMgr {
 public:
  HorizonMgr(const char* name, HmiSprites* hmi, void* shared)
      : WidgetMgr(SP_Horizon, name, hmi, shared, "HorizonMgr", "Name the Horizon!") {}
  Sprite* makeWidget(const char* name) override;
};
