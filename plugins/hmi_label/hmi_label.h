// The library hmi_label: Label, one line of text (at most 79 characters) in a box with an
// optional filled or translucent background, and its manager. The text style defaults to the
// TrueType face "<install>/Data/Resource/Fonts/Vanilla.ttf" at size 10; a text that begins
// with a double-byte character is drawn with the context's double-byte outline font (the face
// CHINESE_FONT names). Its dataFactory makes a LabelMgr for any catalogue name.
#pragma once

#include "draw/text_style.h"
#include "plugins/widget_frame/widget_frame.h"

class Label : public FramedWidget {
 public:
  Label(const char* name, SpriteMgr* manager, HmiSprites* hmi);
  ~Label() override;
  using Sprite::copyTo;
  using Sprite::read;

  void clear() override;
  int write(FILE* f) override;
  void draw(OpenGlLib* gl) override;
  const char* kindName() override { return "Label"; }
  Sprite* clone(float x, float y) override;
  void layout() override;
  int read(FILE* f, int v, int dbVersion) override;
  void afterLoad() override;
  int copyTo(Sprite* other) override;
  // The text, cut to 79 characters.
  virtual void setText(const char* value);

  char text[80] = "yours";
  int backgroundMode = 0;  // 0 none, 1 filled, 2 filled with alphaPercent opacity
  int alphaPercent = 50;
  int pendingLayout = 1;
  float textX = 0, textY = 0;
  TextStyle style;
  DbcsFont* dbcsFont = nullptr;

 private:
  void dropDbcsFont();
};

class LabelMgr : public WidgetMgr {
 public:
  LabelMgr(const char* name, HmiSprites* hmi, void* shared)
      : WidgetMgr(SP_Label, name, hmi, shared, "LabelMgr", "Name the Label!") {}
  Sprite* makeWidget(const char* name) override;
};
