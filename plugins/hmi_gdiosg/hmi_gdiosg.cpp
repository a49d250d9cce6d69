// GdiOsg and its manager.
#include "plugins/hmi_gdiosg/hmi_gdiosg.h"

#include <cstring>

#include "core/text_io.h"
#include "dbobj/base_item.h"

namespace {

// The scene text of the old records lay in a buffer of 256 bytes.
constexpr size_t kOldSceneText = 255;

int readOldSceneText(FILE* f, GdiOsg* w) {
  std::string text;
  if (!dbReadToken(f, text)) return 0;
  // Longer text is cut, not refused: 300 characters become 255.
  if (text.size() > kOldSceneText) text.resize(kOldSceneText);
  w->sceneText = text;
  w->hasSceneText = true;
  return 1;
}

}  // namespace

GdiOsg::GdiOsg(const char* text, SpriteMgr* mgr, HmiSprites* root) : Gdi(text, mgr, root, SP_GdiOsg) {}

// readGdi reaches this through the virtual call. The state and osgFlag are not reset, so a record
// without them leaves them as they were.
void GdiOsg::clear() {
  Gdi::clear();
  sceneText.clear();
  hasSceneText = false;
}

Sprite* GdiOsg::pick(SpriteMouse* mouse) {
  // The state is set before the hit test, so a miss changes it too.
  interactionState = 2;
  return isInside(mouse) ? this : nullptr;
}

int GdiOsg::write(FILE* f) {
  writeGdi(f);
  fprintf(f, "%d\t%d\n", hasSceneText ? 1 : 0, interactionState);
  // The text is written only when the flag before it is 1, as read() relies on that flag to know
  // whether to expect it.
  if (hasSceneText) fileWriteString(f, sceneText.c_str());
  fprintf(f, "%d\n", osgFlag);
  return !ferror(f);
}

int GdiOsg::read(FILE* f, int v, int d) {
  // In these records the scene text directly follows the frame, ahead of any code items and the
  // sprite part.
  if (v < 16) {
    clear();
    if (!readHead(f) || !readOldSceneText(f, this)) return 0;
    if (v < 13 && !readCodeItems(f, d)) return 0;
    return Sprite::read(f, v, d);
  }
  if (!readGdi(f, v, d)) return 0;
  sceneText.clear();
  hasSceneText = false;
  if (v > 52) {
    int present = 0;
    if (fscanf(f, "%d\t%hd\n", &present, &interactionState) != 2) return 0;
    if (present) {
      std::string text;
      if (!dbReadToken(f, text)) return 0;
      sceneText = text;
      hasSceneText = true;
    }
    return fscanf(f, "%hd\n", &osgFlag) == 1;
  }
  if (!readOldSceneText(f, this)) return 0;
  if (v >= 32) {
    int dropped1 = 0, dropped2 = 0;
    std::string dropped;
    // Two numbers and a second text are read only to move past them; the state between them is
    // kept.
    if (fscanf(f, "%d\t%d\t%hd\n", &dropped1, &dropped2, &interactionState) != 3) return 0;
    if (!dbReadToken(f, dropped)) return 0;
  }
  // Version 32 stops before this number, so osgFlag keeps its value.
  if (v >= 33 && fscanf(f, "%hd\n", &osgFlag) != 1) return 0;
  return 1;
}

int GdiOsg::copyTo(Sprite* other) {
  if (auto* o = dynamic_cast<GdiOsg*>(other)) {
    o->interactionState = interactionState;
    o->osgFlag = osgFlag;
    o->hasSceneText = hasSceneText;
    o->sceneText = sceneText;
  }
  return Gdi::copyTo(other);
}

Sprite* GdiOsg::clone(float x, float y) {
  return cloneWidget(this, x, y);
}

Sprite* GdiOsgMgr::makeWidget(const char* text) { return new GdiOsg(text, this, hmi); }
