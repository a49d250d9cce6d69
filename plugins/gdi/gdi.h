// Gdi: a rectangle of an HMI panel whose content the widget does not draw itself (its own
// drawing takes the colour of the display preferences; the drawing companion outlines the
// area), with the user code "mousecode" for its mouse handling, and its manager GdiMgr, which
// also imports ".gdi" files. Written once and built into hmi_gdi, hmi_gdimap and hmi_gdiosg.
//
// A ".gdi" file holds the lines 56 and 610 and one widget record. A path without a folder is
// completed with the folder given, else with "<data folder>/shared/HMI/"; a path without an
// extension gets "gdi", and any other extension than "gdi" is refused.
#pragma once

#include <cstdint>
#include <string>

#include "dbobj/code_item.h"
#include "plugins/widget_frame/widget_frame.h"

// The display preferences a drawing context may be given (OpenGlLib::setOptions): their first
// word is the packed 0xBBGGRR colour that Gdi areas take.
struct GdiDisplayPrefs {
  int32_t colour = 0;
};

// The completed path of a ".gdi" file for path and folder (either may be null), or "" when the
// extension is not "gdi".
std::string gdiFilePath(const char* path, const char* folder);

class Gdi : public FramedWidget {
 public:
  Gdi(const char* name, SpriteMgr* manager, HmiSprites* hmi, int kind = SP_Gdi);
  ~Gdi() override;
  using Sprite::copyTo;
  using Sprite::read;

  void clear() override;
  int write(FILE* f) override;
  void draw(OpenGlLib* gl) override;
  const char* kindName() override { return "Gdi"; }
  Sprite* clone(float x, float y) override;
  void layout() override;
  int read(FILE* f, int v, int dbVersion) override;
  void afterLoad() override;
  int copyTo(Sprite* other) override;
  int exportFile(const char* path, const char* folder) override;
  const char* exportExtension() override { return ".gdi"; }
  virtual void afterLoadHook() {}

  int fillEnabled = 0;
  int fillPercent = 50;
  int pendingLayout = 1;
  CodeItem mouseCode;

 protected:
  // Lines 1 and 2 of the record (fill values, fixed-size flag; the frame).
  int readHead(FILE* f);
  int readCodeItems(FILE* f, int dbVersion);
  int readGdi(FILE* f, int v, int dbVersion);
  int writeGdi(FILE* f);
  void copyGdi(Gdi* other);
};

class GdiMgr : public WidgetMgr {
 public:
  GdiMgr(const char* name, HmiSprites* hmi, void* shared)
      : GdiMgr(SP_Gdi, name, hmi, shared, "GdiMgr", "Name the Gdi!") {}
  Sprite* makeWidget(const char* name) override;
  // Reads one Gdi from a ".gdi" file and adds it; at the position when one is given. 1 done;
  // 0 for a refused path, a file that cannot be opened or a record that cannot be read (then
  // nothing is added).
  virtual int importGdi(const char* path, const char* folder, const float* position);
  virtual const char* fileFilter() { return "*.gdi"; }

 protected:
  GdiMgr(int kind, const char* name, HmiSprites* hmi, void* shared, const char* mgrClass,
         const char* message)
      : WidgetMgr(kind, name, hmi, shared, mgrClass, message) {}
};

// The drawing companion's work for the widgets of a Gdi library: the widget's own drawing,
// then the outline of a Gdi or GdiOsg area in the current colour.
void drawGdiWidget(Sprite* sprite, OpenGlLib* gl);
