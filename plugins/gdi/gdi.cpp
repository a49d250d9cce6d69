// The Gdi widget, its ".gdi" files and its manager.
#include "plugins/gdi/gdi.h"

#include <cstring>

#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "core/whole_file.h"

// Keeps a panel rectangle as a versioned text record and wraps that record in files of its own.
// Export and import both resolve their path through gdiFilePath, whose empty result means refusal.
// Records pass through writeGdi and readGdi, so the order of fields in the two must stay matched.
// An imported file starts with two version numbers, which decide what parts the record is expected
// to hold.
std::string gdiFilePath(const char* path, const char* folder) {
  if (!path || !*path) return "";
  std::string full = path;
  // A path that already names a directory ignores folder altogether.
  if (!pathHasDir(path)) {
    if (folder && *folder) {
      full = std::string(folder) + "/" + pathGetName(path);
    } else {
      const char* data = getCorvaneData();
      full = std::string(data ? data : "") + "/shared/HMI/" + path;
    }
  }
  if (!pathHasExt(full.c_str())) full = pathSetExt(full.c_str(), "gdi");
  // The comparison ignores case, so "panel1.GDI" passes and keeps its spelling, while "a.txt" is
  // refused.
  if (strCompareNoCase(pathGetExt(full.c_str(), 0), "gdi") != 0) return "";
  return full;
}

Gdi::Gdi(const char* text, SpriteMgr* mgr, HmiSprites* root, int k) : FramedWidget(k, text, mgr, root) {}

Gdi::~Gdi() = default;

void Gdi::clear() { Sprite::clear(); }

// Draws no shape: it only leaves a colour current, which drawGdiWidget then uses for the outline.
void Gdi::draw(OpenGlLib* gl) {
  if (!visible) return;
  // Without display preferences the current colour stays as it is.
  if (auto* prefs = static_cast<GdiDisplayPrefs*>(gl->prefs)) setCurrentColour(gl, prefs->colour);
}

void Gdi::layout() {
  if (!hmi) return;
  frame.update(1);
  frame.transform(hmi, 1);
  pendingLayout = 0;
}

void Gdi::afterLoad() {
  afterLoadHook();
  layout();
  // layout() clears this flag when there is an HMI, so it has to be set after that call.
  pendingLayout = 1;
}

int Gdi::writeGdi(FILE* f) {
  fprintf(f, "%d\t%d\t%d\n", fillEnabled, fillPercent, frame.locked);
  writeFrameLine(f, frame);
  Sprite::write(f);
  // The text obeys the code-omission switch (left out of runtime blocks).
  mouseCode.setOwner(1000 + kind, id, 10, "mousecode", 1);
  mouseCode.write(f);
  return !ferror(f);
}

int Gdi::write(FILE* f) { return writeGdi(f); }

int Gdi::readHead(FILE* f) {
  if (fscanf(f, "%d\t%d\t%d\n", &fillEnabled, &fillPercent, &frame.locked) != 3) return 0;
  return readFrameLine(f, &frame);
}

int Gdi::readCodeItems(FILE* f, int dbVersion) {
  return variable.read(f, dbVersion) && init.read(f, dbVersion) && runtime.read(f, dbVersion);
}

// Version 12 has code items but no mouse code, 16 has neither, and 17 has mouse code only.
int Gdi::readGdi(FILE* f, int v, int dbVersion) {
  clear();
  if (!readHead(f)) return 0;
  if (v < 13 && !readCodeItems(f, dbVersion)) return 0;
  if (!Sprite::read(f, v, dbVersion)) return 0;
  if (v > 16 && !mouseCode.read(f, dbVersion)) return 0;
  return 1;
}

int Gdi::read(FILE* f, int v, int dbVersion) { return readGdi(f, v, dbVersion); }

void Gdi::copyGdi(Gdi* other) {
  Sprite::copyTo(other);
  other->frame = frame;
  other->fillEnabled = fillEnabled;
  other->fillPercent = fillPercent;
  other->pendingLayout = pendingLayout;
  mouseCode.copyTo(&other->mouseCode);
}

// A target that is no Gdi receives just the Sprite part.
int Gdi::copyTo(Sprite* other) {
  if (auto* g = dynamic_cast<Gdi*>(other)) copyGdi(g);
  else Sprite::copyTo(other);
  return 0;
}

Sprite* Gdi::clone(float x, float y) {
  return cloneWidget(this, x, y);
}

int Gdi::exportFile(const char* path, const char* folder) {
  const std::string full = gdiFilePath(path, folder);
  if (full.empty()) return 0;
  FILE* f = wholeFileCreateAsGiven(full.c_str());
  if (!f) return 0;
  fprintf(f, "%d\n", kWidgetRecordVersion);
  fprintf(f, "%d\n", kWidgetDbVersion);
  // The call is virtual, so a derived widget exports its own longer record.
  write(f);
  // The stream's error state is taken before wholeFileFinish, which is told whether the writing
  // succeeded.
  const int failed = ferror(f);
  return wholeFileFinish(f, !failed);
}

Sprite* GdiMgr::makeWidget(const char* text) { return new Gdi(text, this, hmi); }

int GdiMgr::importGdi(const char* path, const char* folder, const float* position) {
  const std::string full = gdiFilePath(path, folder);
  if (full.empty()) return 0;
  FILE* f = fopen(full.c_str(), "r");
  if (!f) return 0;
  int v = 0, dbVersion = 0;
  Gdi* widget = nullptr;
  if (fscanf(f, "%d\n", &v) == 1 && fscanf(f, "%d\n", &dbVersion) == 1) {
    widget = new Gdi("", this, hmi);
    if (!widget->read(f, v, dbVersion)) {
      delete widget;
      widget = nullptr;
    }
  }
  fclose(f);
  if (!widget) {
    kernelReport("GdiMgr: %s holds no readable Gdi record; nothing is imported\n", full.c_str());
    return 0;
  }
  // The widget joins the manager only after its whole record was read, so a failed import leaves
  // the list unchanged.
  addSprite(widget);
  if (position) {
    widget->frame.x = position[0];
    widget->frame.y = position[1];
  }
  return 1;
}
