// The HMI record of the main file while the HMI subsystem is not built: the HMI root (its
// area, title, display settings, colour and the two selector code blocks) and its panels,
// each with its name, title, colour and two code blocks. A new HMI has the panel "Panel1".
// Panels holding sprite references or windows are refused; the sprites themselves live in
// the sprite managers' own files, which this stand-in neither reads nor writes.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/text_io.h"
#include "database/db_parts.h"
#include "database/record_io.h"
#include "database/standin_records.h"
#include "dbobj/code_item.h"

namespace {

const char* const kWinSelector =
    "// Put here the window panel selector\n\n"
    "   cv_rtc->hmi->selectWinPanel(0); // [0..n], -1 for none\n";
const char* const kHudSelector =
    "// Put here the HUD panel selector\n\n"
    "   cv_rtc->hmi->selectHudPanel(-1); // [0..n], -1 for none\n";
const char* const kPanelDefinitions =
    "// Describe here all panel variables\n// They will be accessible using P:\n\n";
const char* const kPanelCallback =
    "// Callback part\n\nswitch (phase) \n{\n  case INIT: { // once\n  } break;\n\n"
    "  case RESET: { // start\n  } break;\n\n  case ON_OPEN: { // on show\n  } break;\n\n"
    "  case ON_CLOSE: { // on hidden\n  } break;\n\n  case CLEAN: { // stop\n  } break;\n}\n";

// A code block shorter than 10 characters gets its default text.
void installDefault(CodeItem* item, const char* text) {
  if (!item->text || strlen(item->text) < 10) setCodeText(item, text);
}

struct HmiPanel {
  explicit HmiPanel(const std::string& panelName) : name(panelName) {
    installDefault(&definitions, kPanelDefinitions);
    installDefault(&callback, kPanelCallback);
  }

  void write(FILE* f, int id) {
    fileWriteString(f, name.c_str());
    fileWriteString(f, title.c_str());
    fprintf(f, "%d\n", color);
    writeOwnedCode(f, &definitions, 154, id, 10, "panel.def");
    writeOwnedCode(f, &callback, 154, id, 11, "panel.code");
    fprintf(f, "%d\t%d\n", id, 0);  // no sprite references
    fprintf(f, "%d\t", 0);          // no windows
  }

  int read(RecordIn& in, int v) {
    int id = 0;
    if (!in.token(&name, "panel name", 80) || !in.token(&title, "panel title")) return 0;
    if (title == "???") title.clear();
    if (v >= 375 && !in.num(&color, "panel colour")) return 0;
    if (v >= 374 && (!in.code(&definitions, v, "panel definitions") ||
                     !in.code(&callback, v, "panel callback")))
      return 0;
    if (!in.num(&id, "panel id") || !in.none("sprite references")) return 0;
    return v < 373 || in.none("HMI windows");
  }

  std::string name, title;
  int color = 0xFFFFFF;
  CodeItem definitions, callback;
};

class HmiPart : public DbPart {
 public:
  HmiPart() {
    reset();
    panels.emplace_back(new HmiPanel("Panel1"));
  }

  // A database that is emptied detaches the HMI's sprites; the HMI itself stays.
  void clear() override {}

  int write(FILE* f, const char*) override {
    fprintf(f, "%d\t%d\n%d\t%d\n%d\t%d\n%d\t%d\n", width, height, designWidth, designHeight,
            posX, posY, pos2X, pos2Y);
    fileWriteString(f, title.c_str());
    fprintf(f, "%d\t%d\t%d\n", disabled ? 0 : 1, border, afterBorder);
    fprintf(f, "%d\t%d\t%d\t%d\n", settings[0], settings[1], settings[2], settings[3]);
    fprintf(f, "%d\t%d\t%f\n", frameLimit, setting3, (double)displayPeriod);
    fprintf(f, "%d\t%d\n", color, menu);
    writeOwnedCode(f, &winSelector, 108, 1, 1, "selected.window.code");
    writeOwnedCode(f, &hudSelector, 108, 1, 2, "selected.panel.code");
    fprintf(f, "%d\n", (int)panels.size());
    for (size_t i = 0; i < panels.size(); i++) panels[i]->write(f, (int)i);
    return !ferror(f);
  }

  int read(FILE* f, int v, const char*) override {
    reset();
    RecordIn in(f, "HMI");
    if (!readArea(in, v)) return 0;
    int stored = 0;
    if (v > 240) {
      if (!in.token(&title, "title", 80) || !in.num(&stored, "HMI on") ||
          !in.num(&border, "border"))
        return 0;
      if (v > 241 && !in.num(&afterBorder, "setting after the border")) return 0;
    } else {
      float dropped = 0;
      for (int i = 0; i < 4; i++)
        if (!in.real(&dropped, "old area values")) return 0;
      if (!in.num(&stored, "HMI on")) return 0;
    }
    if (v > 200) {
      int n = v >= 240 ? 4 : v >= 238 ? 2 : 1;
      for (int i = 0; i < n; i++)
        if (!in.num(&settings[i], "display settings")) return 0;
      float dropped = 0;
      if (v >= 239 && v <= 280)
        for (int i = 0; i < 4; i++)
          if (!in.real(&dropped, "old display values")) return 0;
    }
    if (v > 313) {
      if (!in.num(&frameLimit, "frame limit") || !in.num(&setting3, "display setting") ||
          !in.real(&displayPeriod, "display period"))
        return 0;
      if (v >= 564 && !in.num(&color, "colour")) return 0;
      if (v > 600 && !in.num(&menu, "menu")) return 0;
    }
    disabled = stored ? 0 : 1;
    if (v >= 344) {
      int n = 0;
      if (!in.code(&winSelector, v, "window panel selector") ||
          !in.code(&hudSelector, v, "HUD panel selector") || !in.num(&n, "panel count"))
        return 0;
      for (int i = 0; i < n; i++) {
        panels.emplace_back(new HmiPanel(""));
        if (!panels.back()->read(in, v)) return 0;
      }
    }
    // After the load: a panel at least, and every panel's code blocks filled.
    if (panels.empty()) panels.emplace_back(new HmiPanel("Panel1"));
    for (auto& p : panels) {
      installDefault(&p->definitions, kPanelDefinitions);
      installDefault(&p->callback, kPanelCallback);
    }
    return 1;
  }

 private:
  // No panels; both selector blocks with their default texts.
  void reset() {
    panels.clear();
    setCodeText(&winSelector, kWinSelector);
    setCodeText(&hudSelector, kHudSelector);
  }

  int readArea(RecordIn& in, int v) {
    if (!in.num(&width, "area size") || !in.num(&height, "area size")) return 0;
    if (v > 198 && (!in.num(&designWidth, "design size") || !in.num(&designHeight, "design size")))
      return 0;
    if (v <= 240) return 1;
    if (v > 282)
      return in.num(&posX, "area position") && in.num(&posY, "area position") &&
             in.num(&pos2X, "area position") && in.num(&pos2Y, "area position");
    float x = 0, y = 0;
    if (!in.real(&x, "area position") || !in.real(&y, "area position")) return 0;
    posX = (int)x;
    posY = (int)y;
    if (v > 280) {
      if (!in.real(&x, "area position") || !in.real(&y, "area position")) return 0;
      pos2X = (int)x;
      pos2Y = (int)y;
    }
    return 1;
  }

  // The area: pixel size, design size, position, second position.
  int width = 1000, height = 1000, designWidth = 600, designHeight = 400;
  int posX = 50, posY = 50, pos2X = 100, pos2Y = 100;
  std::string title = "HMI Panel";
  int disabled = 0;
  int16_t border = 0, afterBorder = 1;
  int16_t settings[4] = {0, 1, 0, 0};  // the second is the zoom switch, the fourth full screen
  int16_t frameLimit = 1, menu = 1;
  int setting3 = 3;
  float displayPeriod = 0.1f;
  int color = 0xFFFFFF;
  CodeItem winSelector, hudSelector;
  std::vector<std::unique_ptr<HmiPanel>> panels;
};

}  // namespace

DbPart* makeHmiStandIn() { return new HmiPart; }
