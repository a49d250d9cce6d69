// The HMI of a database: its root (HmiRep, a drawable area with a title, display settings,
// two selector code blocks and a list of panels), the panels (HmiPanel, one page of the
// display each, with sprites placed on it and a list of windows) and the windows (HmiWindow,
// framed boxes with a title bar holding sprites of their own). Panels and windows name their
// sprites by reference (SpriteRef: kind, id, name); the sprites belong to the sprite managers
// (sprite.h). A reference whose sprite is not found (its plug-in is not loaded) is kept and
// written back, so that a later load with the plug-in finds it again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/array.h"
#include "core/type_codes.h"
#include "dbobj/code_item.h"
#include "draw/gfx_area.h"

class Sprite;
class HmiRep;
class HmiPanel;
class RecordIn;
struct MouseRec;

// One sprite reference of a panel or a window.
struct SpriteRef {
  int kind = 0;
  int16_t id = 0;
  std::string name;  // at most 81 characters
  int resolved = 0;  // the sprite was found when the HMI was last relinked
};

// Reference list of a panel or window: the resolved references of the sprites held, then the
// unresolved ones read from the file (nameless ones dropped with a log line), written as
// "%d\t%d\n" (owner id, count) and one "%d\t%d\t%s\n" per reference.
void writeSpriteRefs(FILE* f, int ownerId, Array<Sprite>& sprites, std::vector<SpriteRef>& refs);
// The sprites of a list become unresolved references (not twice) and the list is emptied:
// what a panel or window keeps of sprites whose managers go away.
void keepRefs(Array<Sprite>& sprites, std::vector<SpriteRef>& refs);

// What a panel and a window both hold: their number, name, title and colour, their sprites
// with the references read for them, and their two code blocks.
class HmiSpriteHolder {
 public:
  HmiSpriteHolder(int index, const char* text) : id(index), name(text ? text : "") {}
  int indexOf(Sprite* sprite) const { return sprites.indexOf(sprite) + 1; }
  int countOfKind(int kind) const;
  // The sprites of that reference taken out of the list (kept).
  void removeRef(const SpriteRef& ref);

  int id;
  std::string name;
  std::string title;
  int color = 0xFFFFFF;
  Array<Sprite> sprites;
  CodeItem definitions, callback;
  std::vector<SpriteRef> refs;

 protected:
  // The default texts of the code blocks that hold fewer than 10 characters (none in an
  // engine).
  void installCode(const char* definitionsText, const char* callbackText);
  // "<kind> <name>can only have one GdiOsg!" (a temporary) when more than one GdiOsg sprite
  // is held, else null.
  const char* gdiOsgMessage(const char* kind) const;
};

class HmiWindow : public HmiSpriteHolder {
 public:
  HmiWindow(HmiPanel* panel, const char* name, int index);
  ~HmiWindow();

  int write(FILE* f);
  // 0 with a diagnostic naming the window when the record is cut short or malformed.
  int read(FILE* f, int version);
  void relink();
  void addSprite(Sprite* sprite) { sprites.addElem(sprite, UNIQ); }
  void removeSprite(Sprite* sprite) { sprites.delItem(sprite, MKEEP); }
  void clearSprites() { sprites.clear(); }
  const char* checkGdiOsg() const { return gdiOsgMessage("HmiWindow"); }
  // Pointer editing in screen coordinates: 0 idle, 1 grabbed, 2 and 3 a corner dragged.
  int mouseDown(float x, float y);
  int mouseDrag(float x, float y);
  void clearDrag() { dragState = 0; }
  void installDefaults();

  int16_t x = 0, y = 0, width = 200, height = 150;
  int16_t modal = 1, noFrame = 0, flag3 = 0, movable = 1, flag5 = 0, flag6 = 0;
  int titleBar = 1;
  int titleColor = 0xFF0000;
  HmiPanel* panel;
  int dragState = 0;
  float lastX = 0, lastY = 0;
};

class HmiPanel : public HmiSpriteHolder {
 public:
  HmiPanel(HmiRep* hmi, const char* name, int index);
  ~HmiPanel();

  int write(FILE* f);
  int read(FILE* f, int version, int merge);
  void relink();
  HmiWindow* newWindow();
  void deleteWindow(HmiWindow* window);
  void deleteAllWindows() { windows.clear(); }
  // The window's sprite list becomes the HMI's current list; an index outside the windows
  // selects the panel itself and gives 0.
  int selectWindow(int index);
  HmiWindow* currentWindowObject();
  void placeSprite(HmiWindow* window, Sprite* sprite);
  void removeSpriteEverywhere(Sprite* sprite);
  // Its own message, else the first window's.
  const char* checkGdiOsg();
  int mouseDown(float x, float y);
  int mouseDrag(float x, float y);
  void clearDrag();
  void installDefaults();

  HmiRep* hmi;
  std::vector<std::unique_ptr<HmiWindow>> windows;
  int currentWindow = -1;
};

class HmiRep : public GfxArea {
 public:
  HmiRep();
  ~HmiRep() override;
  HmiRep(const HmiRep&) = delete;
  HmiRep& operator=(const HmiRep&) = delete;

  int getType() override { return TT_HMI; }
  // The design build's centre update does nothing (the sprite layout comes with HmiSprites);
  // an engine's sets the pan offsets to minus the area's position.
  void updateCentre() override;

  void reset();
  void clearPanels();
  int write(FILE* f);
  // 0 with a diagnostic naming the HMI, panel or window that is cut short or malformed.
  int read(FILE* f, int version, int merge);
  void afterLoad();
  HmiPanel* findPanel(const char* name);
  HmiPanel* getOrCreatePanel(const char* name);
  int selectWinPanel(int index);
  int selectHudPanel(int index);
  int selectWinPanelByName(const char* name);
  int selectHudPanelByName(const char* name);
  HmiPanel* panelAt(int index);
  int panelOfSprite(Sprite* sprite);
  int windowOfSprite(Sprite* sprite);
  void deletePanel(HmiPanel* panel);
  void deleteWindow(HmiWindow* window);
  const char* checkGdiOsg();
  void setScale(float value);
  void addScale(float delta);
  void setPixelSize(int w, int h);
  std::string panelNames(int* index);
  std::string windowNames(int* index);
  void selectWindow(int entry);
  void selectPanelForEdit(int index);
  int mouseDown(float x, float y);
  int mouseDrag(float x, float y);
  int isInsideArea(float x, float y);
  void copyFrom(HmiRep& other);

  // Sprite look-ups of relinking; the plain root has no managers and finds none.
  virtual Sprite* findSpriteByName(int kind, const char* name);
  virtual Sprite* findSpriteById(int kind, int id);

  // A design point to the screen and back: zoom x p + offsets.
  float offsetX() const { return panX + shiftX; }
  float offsetY() const { return panY + shiftY; }
  // The transform the sprite frames and isInsideArea use: the design build's scale and summed
  // offsets; in an engine the area's zoom and its pan offsets alone.
  float viewZoom() const;
  float viewOffsetX() const;
  float viewOffsetY() const;

  int disabled = 0;
  int16_t settings[4] = {0, 1, 0, 0};  // the second is the zoom switch, the fourth full screen
  int16_t border = 0, afterBorder = 1;
  int16_t menu = 1, frameLimit = 1;
  int color = 0xFFFFFF;
  int setting3 = 3;
  float displayPeriod = 0.1f;
  int16_t editSetting = 1;
  int editInt12 = 12, editInt0 = 0;
  std::vector<std::unique_ptr<HmiPanel>> panels;
  Array<Sprite>* current = nullptr;
  CodeItem winSelector, hudSelector;
  float scale = 1.0f;
  int winPanel = -1, hudPanel = -1;
  int frameState = 0;
  float frameAX = 0, frameAY = 0, frameBX = 0, frameBY = 0;
  std::string title = "HMI Panel";
};

extern const char* const kHmiWinSelector;
extern const char* const kHmiHudSelector;
