// The HMI root, its panels and windows: records, relinking, selection and pointer editing.
#include "hmi/hmi_rep.h"

#include <cmath>
#include <cstring>

#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "hmi/sprite.h"

// HmiRep::reset() puts this text and the HUD one into the root's selectors directly, so unlike the
// panel and window texts they are set in an engine as well.
const char* const kHmiWinSelector =
    "// Put here the window panel selector\n\n"
    "   cv_rtc->hmi->selectWinPanel(0); // [0..n], -1 for none\n";
const char* const kHmiHudSelector =
    "// Put here the HUD panel selector\n\n"
    "   cv_rtc->hmi->selectHudPanel(-1); // [0..n], -1 for none\n";

namespace {

const char* const kPanelDefinitions =
    "// Describe here all panel variables\n// They will be accessible using P:\n\n";
const char* const kPanelCallback =
    "// Callback part\n\nswitch (phase) \n{\n  case INIT: { // once\n  } break;\n\n"
    "  case RESET: { // start\n  } break;\n\n  case ON_OPEN: { // on show\n  } break;\n\n"
    "  case ON_CLOSE: { // on hidden\n  } break;\n\n  case CLEAN: { // stop\n  } break;\n}\n";
const char* const kWindowDefinitions =
    "// Describe here all panel variables\n// They will be accessible using W:\n\n";
const char* const kWindowCallback =
    "// Callback part \n\nswitch (phase) \n{\n  case INIT: { // start\n  } break;\n\n"
    "  case ON_OPEN: { // on show\n  } break;\n\n  case ON_CLOSE: {\n  } break;\n\n"
    "  case CLEAN: { // stop\n  } break;\n}\n";

// Names of panels and windows hold 79 characters, reference names 81.
constexpr size_t kNameMax = 79;
constexpr size_t kRefNameMax = kSpriteRefNameMax;

// Text shorter than 10 characters counts as no code and is replaced; longer text is kept. That
// makes it harmless to call this again on every relink.
void installDefault(CodeItem* item, const char* text) {
  if (kernelIsEngine()) return;  // an engine installs no default code texts
  if (!item->text || strlen(item->text) < 10) setCodeText(item, text);
}

// A code block of a panel, window or the root: the design build sets its owner fields first.
void writeCode(FILE* f, CodeItem* item, int ownerType, int ownerId, int tag,
               const char* ownerName) {
  if (kernelIsEngine()) item->write(f);
  else writeOwnedCode(f, item, ownerType, ownerId, tag, ownerName);
}

// A name line of a panel or window: refused when longer than its field.
int readName(RecordIn& in, std::string* out, const char* field) {
  std::string text;
  if (!in.token(&text, field)) return 0;
  if (text.size() > kNameMax) {
    kernelReport("database file: the %s %s is longer than %d characters\n", in.what(), field,
                 (int)kNameMax);
    return in.fail(field);
  }
  *out = text;
  return 1;
}

int readTitle(RecordIn& in, std::string* out) {
  if (!in.token(out, "title", kNameMax + 1)) return 0;
  if (*out == "???") out->clear();
  return 1;
}

// The rest of a reference line: blanks, then the name up to the line's end.
int readRefName(RecordIn& in, std::string* out) {
  FILE* f = in.file();
  int c = fgetc(f);
  while (c == ' ' || c == '\t') c = fgetc(f);
  std::string name;
  // A blank or tab ends the name just as a line end does, so a stored name is a single word.
  while (c != EOF && c != '\n' && c != '\r' && c != ' ' && c != '\t') {
    name += (char)c;
    c = fgetc(f);
  }
  // The character that ended the name goes back to the stream, so the next read starts at the
  // separator.
  if (c != EOF) ungetc(c, f);
  // A NUL byte would end the name when it is written: what is read must be what is written.
  if (name.empty() || name.find('\0') != std::string::npos)
    return in.fail("sprite reference name");
  if (name.size() > kRefNameMax) {
    kernelReport("database file: a sprite reference name of the %s is longer than %d "
                 "characters\n", in.what(), (int)kRefNameMax);
    return in.fail("sprite reference name");
  }
  *out = name;
  return 1;
}

// "%d\t%d\n" (owner id, count), then the references; a reference equal in kind, id and name to
// one already read is dropped.
int readRefs(RecordIn& in, int withNames, int* ownerId, std::vector<SpriteRef>* refs) {
  // refs is not emptied first. When a record is merged into a panel that already has references,
  // the new ones are added and the duplicate test also covers the old ones. A count of zero adds
  // nothing.
  int n = 0;
  if (!in.num(ownerId, "id") || !in.num(&n, "sprite reference count")) return 0;
  for (int i = 0; i < n; i++) {
    SpriteRef r;
    if (!in.num(&r.kind, "sprite reference kind") || !in.num(&r.id, "sprite reference id"))
      return 0;
    // Without names the name stays empty, and resolveRefs() then looks the sprite up by its id.
    if (withNames && !readRefName(in, &r.name)) return 0;
    bool seen = false;
    for (const SpriteRef& o : *refs)
      if (o.kind == r.kind && o.id == r.id && o.name == r.name) seen = true;
    if (!seen) refs->push_back(r);
  }
  return 1;
}

// Resolves the references into the sprite list; unresolved ones stay in refs.
void resolveRefs(HmiRep* hmi, Array<Sprite>& sprites, std::vector<SpriteRef>& refs) {
  // The name decides when there is one, and the id is used just for nameless references. Resolved
  // entries also stay in refs, marked as resolved; writeSpriteRefs() relies on that mark to avoid
  // writing a sprite twice.
  for (SpriteRef& r : refs) {
    Sprite* s = r.name.empty() ? hmi->findSpriteById(r.kind, r.id)
                               : hmi->findSpriteByName(r.kind, r.name.c_str());
    r.resolved = s != nullptr;
    if (s) sprites.addElem(s, UNIQ);
  }
  sprites.compact();
}

std::string panelWhat(const char* kind, const std::string& name) {
  return name.empty() ? std::string("HMI ") + kind : std::string("HMI ") + kind + " " + name;
}

}  // namespace

// The live sprites are written first, then the references that found no sprite, so a sprite that
// is missing now is not lost by saving. Resolved references are skipped because the sprite list
// speaks for them: two live sprites and three references, one of them unresolved, give three
// lines. A sprite taken out of the list after resolving is therefore not written again.
void writeSpriteRefs(FILE* f, int ownerId, Array<Sprite>& sprites, std::vector<SpriteRef>& refs) {
  std::vector<SpriteRef> out;
  for (int i = 0; i < sprites.count(); i++) {
    Sprite* s = sprites.get(i);
    if (!s) continue;
    SpriteRef r;
    r.kind = s->refKind();
    r.id = (int16_t)s->id;
    r.name = s->name ? s->name : "";
    r.resolved = 1;
    out.push_back(r);
  }
  for (const SpriteRef& r : refs)
    if (!r.resolved) out.push_back(r);
  // Nameless entries are filtered out before the count is printed, since the count must match the
  // lines that follow and readRefName() fails the record on an empty name.
  std::vector<SpriteRef> kept;
  for (const SpriteRef& r : out) {
    if (r.name.empty()) {
      if (!kernelIsEngine()) kernelReport("Removing nameless sprite!\n");
      continue;
    }
    kept.push_back(r);
  }
  fprintf(f, "%d\t%d\n", ownerId, (int)kept.size());
  for (const SpriteRef& r : kept) fprintf(f, "%d\t%d\t%s\n", r.kind, r.id, r.name.c_str());
}

// Turns the live sprites back into unresolved references and empties the list, so that a later
// relink can find the sprites again. It reads kind, id and name from the sprites, so it has to run
// while they still exist.
void keepRefs(Array<Sprite>& sprites, std::vector<SpriteRef>& refs) {
  for (int i = 0; i < sprites.count(); i++) {
    Sprite* s = sprites.get(i);
    if (!s) continue;
    SpriteRef r;
    r.kind = s->refKind();
    r.id = (int16_t)s->id;
    r.name = s->name ? s->name : "";
    bool seen = false;
    for (SpriteRef& o : refs)
      if (o.kind == r.kind && o.id == r.id && o.name == r.name) {
        // The reference is already known from an earlier resolve; clearing the mark makes it count
        // as unresolved again without adding a second entry.
        o.resolved = 0;
        seen = true;
      }
    if (!seen) refs.push_back(r);
  }
  sprites.clear();
}

// ---- windows ----

int HmiSpriteHolder::countOfKind(int kind) const {
  // This compares the sprite's kind field, whereas removeRef() and the written references go by
  // refKind().
  int n = 0;
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i) && sprites.get(i)->kind == kind) n++;
  return n;
}

void HmiSpriteHolder::removeRef(const SpriteRef& ref) {
  // Walking from the end keeps a deletion from shifting entries that are still to be visited. The
  // name in ref plays no part in the match.
  for (int i = sprites.count() - 1; i >= 0; i--) {
    Sprite* s = sprites.get(i);
    if (s && s->refKind() == ref.kind && s->id == ref.id) sprites.delElem(i, MKEEP);
  }
}

void HmiSpriteHolder::installCode(const char* definitionsText, const char* callbackText) {
  installDefault(&definitions, definitionsText);
  installDefault(&callback, callbackText);
}

const char* HmiSpriteHolder::gdiOsgMessage(const char* kind) const {
  // One string serves all panels and windows, so the returned pointer holds its text just until
  // the next holder with more than one GdiOsg sprite is reported.
  static std::string message;
  if (countOfKind(SP_GdiOsg) <= 1) return nullptr;
  message = std::string(kind) + " " + name + "can only have one GdiOsg!";
  return message.c_str();
}

HmiWindow::HmiWindow(HmiPanel* owner, const char* text, int index)
    : HmiSpriteHolder(index, text), panel(owner) {
  if (owner && owner->hmi) {
    // A new window starts 50 units inside the HMI area: with the area at 50, 50 it is placed at
    // 100, 100. Without a panel or root it keeps its default position.
    x = (int16_t)(owner->hmi->posX + 50);
    y = (int16_t)(owner->hmi->posY + 50);
  }
  installDefaults();
}

HmiWindow::~HmiWindow() = default;

void HmiWindow::installDefaults() { installCode(kWindowDefinitions, kWindowCallback); }

int HmiWindow::write(FILE* f) {
  fileWriteString(f, name.c_str());
  fileWriteString(f, title.c_str());
  fprintf(f, "%d\t%d\t%d\t%d\n", x, y, width, height);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", modal, noFrame, flag3, movable, flag5, flag6);
  fprintf(f, "%d\t%d\t%d\n", color, titleBar, titleColor);
  // The code blocks are tagged from the panel's id, so panel 3 gives 4 for the definitions and 5
  // for the callback. HmiRep::write() sets the panel ids to their positions just before this runs.
  const int pid = panel ? panel->id : 0;
  writeCode(f, &definitions, 153, id, pid + 1, "window.def");
  writeCode(f, &callback, 153, id, pid + 2, "window.code");
  writeSpriteRefs(f, id, sprites, refs);
  return !ferror(f);
}

int HmiWindow::read(FILE* f, int v) {
  std::string what = panelWhat("window", name);
  RecordIn in(f, what.c_str());
  if (!readName(in, &name, "window name") || !readTitle(in, &title)) return 0;
  what = panelWhat("window", name);
  // A second reader on the same file carries the name just read, so that later failures are
  // reported under it and not under the window's provisional name.
  RecordIn rec(f, what.c_str());
  if (!rec.num(&x, "window geometry") || !rec.num(&y, "window geometry") ||
      !rec.num(&width, "window geometry") || !rec.num(&height, "window geometry"))
    return 0;
  for (int16_t* flag : {&modal, &noFrame, &flag3, &movable, &flag5, &flag6})
    if (!rec.num(flag, "window flags")) return 0;
  // The gates for colour and code differ by one version: a record of version 374 has the code
  // blocks but no colour, and the colour keeps its default. The reading order must follow write().
  if (v >= 375 && !rec.num(&color, "window colour")) return 0;
  if (!rec.num(&titleBar, "window title bar") || !rec.num(&titleColor, "window title colour"))
    return 0;
  if (v >= 374 && (!rec.code(&definitions, v, "window definitions") ||
                   !rec.code(&callback, v, "window callback")))
    return 0;
  int owner = 0;
  // Window references carry names from version 478 on, except in version 500. HmiPanel::read() has
  // no such exception for the panel's own references.
  const int withNames = v >= 478 && v != 500;
  return readRefs(rec, withNames, &owner, &refs);
}

// Needs the root's sprites to be loaded already. The default texts are installed again because a
// record may bring a code text too short to count as code.
void HmiWindow::relink() {
  resolveRefs(panel->hmi, sprites, refs);
  installDefaults();
}

// Editing takes two presses. The first, within 3 pixels of an edge, sets state 1 (move). The next
// one, within 10 pixels of the top left corner, gives state 2, of the bottom right corner state 3,
// and elsewhere drops the window with 0. With x 100, width 200, scale 0.5 and no offset, the edges
// lie at 50 and 150 on the screen.
int HmiWindow::mouseDown(float px, float py) {
  HmiRep* hmi = panel->hmi;
  const float z = hmi->scale;
  const float ax = x * z + hmi->offsetX(), ay = y * z + hmi->offsetY();
  const float bx = (x + width) * z + hmi->offsetX(), by = (y + height) * z + hmi->offsetY();
  lastX = px;
  lastY = py;
  if (dragState) {
    if (std::fabs(px - ax) <= 10 && std::fabs(py - ay) <= 10) return dragState = 2;
    if (std::fabs(px - bx) <= 10 && std::fabs(py - by) <= 10) return dragState = 3;
    return dragState = 0;
  }
  const bool nearX = px >= ax - 3 && px <= bx + 3, nearY = py >= ay - 3 && py <= by + 3;
  const bool onEdge = (nearY && (std::fabs(px - ax) <= 3 || std::fabs(px - bx) <= 3)) ||
                      (nearX && (std::fabs(py - ay) <= 3 || std::fabs(py - by) <= 3));
  return dragState = onEdge ? 1 : 0;
}

int HmiWindow::mouseDrag(float px, float py) {
  HmiRep* hmi = panel->hmi;
  const float z = hmi->scale > 0 ? hmi->scale : 1.0f;
  if (dragState == 1) {
    // The mouse distance is cut to whole design units. At scale 2 a move of one pixel gives zero
    // and leaves lastX and lastY alone, so slow drags add up until they reach a unit.
    const int dx = (int)((px - lastX) / z), dy = (int)((py - lastY) / z);
    if (dx || dy) {
      x = (int16_t)(x + dx);
      y = (int16_t)(y + dy);
      // The window's sprites have positions of their own and must move by the same amount;
      // resizing leaves them where they are.
      for (int i = 0; i < sprites.count(); i++)
        if (sprites.get(i)) sprites.get(i)->moveBy((float)dx, (float)dy);
      lastX = px;
      lastY = py;
    }
  } else if (dragState == 2) {
    // The bottom right corner is noted before x and y change, so that it stays put: x 100 and
    // width 200 give 300, and dragging the left side to 120 leaves a width of 180.
    const int bx = x + width, by = y + height;
    x = (int16_t)((px - hmi->offsetX()) / z);
    y = (int16_t)((py - hmi->offsetY()) / z);
    width = (int16_t)(bx - x);
    height = (int16_t)(by - y);
  } else if (dragState == 3) {
    width = (int16_t)((px - hmi->offsetX()) / z - x);
    height = (int16_t)((py - hmi->offsetY()) / z - y);
  }
  hmi->updateCentre();
  return dragState;
}

// ---- panels ----

HmiPanel::HmiPanel(HmiRep* owner, const char* text, int index)
    : HmiSpriteHolder(index, text), hmi(owner) {
  installDefaults();
}

// The root's current may point at the sprite list of this panel or of one of its windows, all of
// which are about to go, so it is cleared here to keep it from dangling.
HmiPanel::~HmiPanel() {
  if (hmi && (hmi->current == &sprites)) hmi->current = nullptr;
  for (auto& w : windows)
    if (hmi && hmi->current == &w->sprites) hmi->current = nullptr;
}

void HmiPanel::installDefaults() { installCode(kPanelDefinitions, kPanelCallback); }

int HmiPanel::write(FILE* f) {
  fileWriteString(f, name.c_str());
  fileWriteString(f, title.c_str());
  fprintf(f, "%d\n", color);
  writeCode(f, &definitions, 154, id, 10, "panel.def");
  writeCode(f, &callback, 154, id, 11, "panel.code");
  writeSpriteRefs(f, id, sprites, refs);
  fprintf(f, "%d\t", (int)windows.size());
  int ok = 1;
  for (auto& w : windows)
    if (!w->write(f)) ok = 0;
  return ok && !ferror(f);
}

int HmiPanel::read(FILE* f, int v, int merge) {
  (void)merge;
  std::string what = panelWhat("panel", std::to_string(id));
  RecordIn in(f, what.c_str());
  if (!readName(in, &name, "panel name")) return 0;
  what = panelWhat("panel", name);
  RecordIn rec(f, what.c_str());
  if (!readTitle(rec, &title)) return 0;
  if (v >= 375 && !rec.num(&color, "panel colour")) return 0;
  if (v >= 374 && (!rec.code(&definitions, v, "panel definitions") ||
                   !rec.code(&callback, v, "panel callback")))
    return 0;
  int owner = 0;
  if (!readRefs(rec, v >= 478, &owner, &refs)) return 0;
  // Windows exist in records from version 373 on. They are appended, also to a panel that already
  // has windows, as in a merge.
  if (v >= 373) {
    int n = 0;
    if (!rec.num(&n, "window count")) return 0;
    for (int i = 0; i < n; i++)
      if (!newWindow()->read(f, v)) return 0;
  }
  // newWindow() selected each window as it was made. This undoes the selection in the panel; the
  // root's current is set again by HmiRep::afterLoad().
  currentWindow = -1;
  return 1;
}

// The panel's references are resolved first, then each window's, with that window selected
// meanwhile. Window ids are renumbered to their positions, which the selection goes by.
void HmiPanel::relink() {
  resolveRefs(hmi, sprites, refs);
  for (size_t i = 0; i < windows.size(); i++) {
    windows[i]->id = (int)i;
    selectWindow((int)i);
    windows[i]->relink();
  }
  selectWindow(-1);
  // A sprite named by both the panel and a window belongs to the window, so it is taken out of the
  // panel's own list. This must follow the relinking of the windows, whose lists are filled there.
  for (auto& w : windows)
    for (int i = 0; i < w->sprites.count(); i++) sprites.delItem(w->sprites.get(i), MKEEP);
  installDefaults();
}

// The new window becomes the selected one. Its name counts from 1 and its id from 0: the first
// window is Win1 with id 0.
HmiWindow* HmiPanel::newWindow() {
  char text[32];
  snprintf(text, sizeof text, "Win%d", (int)windows.size() + 1);
  windows.emplace_back(new HmiWindow(this, text, (int)windows.size()));
  selectWindow((int)windows.size() - 1);
  return windows.back().get();
}

void HmiPanel::deleteWindow(HmiWindow* window) {
  for (size_t i = 0; i < windows.size(); i++)
    if (windows[i].get() == window) {
      // current has to move to the panel's list before the erase, which destroys the window and
      // its list.
      if (hmi && hmi->current == &window->sprites) hmi->current = &sprites;
      windows.erase(windows.begin() + (long)i);
      break;
    }
  if (currentWindow >= (int)windows.size()) currentWindow = -1;
}

// Any index outside the list, normally -1, selects the panel's base and returns 0. Either way the
// root's current follows, so this panel's list becomes the current one whatever winPanel says.
int HmiPanel::selectWindow(int index) {
  if (index < 0 || index >= (int)windows.size()) {
    currentWindow = -1;
    if (hmi) hmi->current = &sprites;
    return 0;
  }
  currentWindow = index;
  if (hmi) hmi->current = &windows[(size_t)index]->sprites;
  return 1;
}

HmiWindow* HmiPanel::currentWindowObject() {
  return currentWindow >= 0 && currentWindow < (int)windows.size()
             ? windows[(size_t)currentWindow].get()
             : nullptr;
}

// Keeps a sprite in one list at most: it leaves every window first, then joins the given window
// and leaves the panel's list. A null window puts it on the panel itself.
void HmiPanel::placeSprite(HmiWindow* window, Sprite* sprite) {
  for (auto& w : windows) w->removeSprite(sprite);
  if (window) {
    window->addSprite(sprite);
    sprites.delItem(sprite, MKEEP);
  } else {
    sprites.addElem(sprite, UNIQ);
  }
}

void HmiPanel::removeSpriteEverywhere(Sprite* sprite) {
  sprites.delItem(sprite, MKEEP);
  for (auto& w : windows) w->removeSprite(sprite);
}

const char* HmiPanel::checkGdiOsg() {
  if (const char* m = gdiOsgMessage("HmiPanel")) return m;
  for (auto& w : windows)
    if (const char* m = w->checkGdiOsg()) return m;
  return nullptr;
}

int HmiPanel::mouseDown(float x, float y) {
  for (auto& w : windows)
    if (w->mouseDown(x, y)) return 1;
  return 0;
}

int HmiPanel::mouseDrag(float x, float y) {
  for (auto& w : windows)
    if (w->dragState) {
      w->mouseDrag(x, y);
      return 1;
    }
  return 0;
}

void HmiPanel::clearDrag() {
  for (auto& w : windows) w->clearDrag();
}

// ---- the root ----

HmiRep::HmiRep() {
  setSize(1000, 1000);
  updateCentre();
  setPlacement(50, 50, 600, 400);
  reset();
  getOrCreatePanel("Panel1");
  // getOrCreatePanel() sets winPanel but not current, so the first panel's list is made current
  // here.
  current = &panels[0]->sprites;
}

HmiRep::~HmiRep() {
  // The panels are destroyed in the body, while the root's members still exist, because
  // ~HmiPanel() reads current.
  current = nullptr;
  panels.clear();
}

// Leaves the root without a panel. The constructor creates one afterwards, and after a read
// afterLoad() does so if the record brought none.
void HmiRep::reset() {
  current = nullptr;
  panels.clear();
  setCodeText(&winSelector, kHmiWinSelector);
  setCodeText(&hudSelector, kHmiHudSelector);
}

void HmiRep::clearPanels() {
  current = nullptr;
  panels.clear();
}

int HmiRep::write(FILE* f) {
  GfxArea::write(f);
  fileWriteString(f, title.c_str());
  fprintf(f, "%d\t%d\t%d\n", disabled ? 0 : 1, border, afterBorder);
  fprintf(f, "%d\t%d\t%d\t%d\n", settings[0], settings[1], settings[2], settings[3]);
  fprintf(f, "%d\t%d\t%f\n", frameLimit, setting3, (double)displayPeriod);
  fprintf(f, "%d\t%d\n", color, menu);
  writeCode(f, &winSelector, 108, 1, 1, "selected.window.code");
  writeCode(f, &hudSelector, 108, 1, 2, "selected.panel.code");
  fprintf(f, "%d\n", (int)panels.size());
  int ok = 1;
  for (size_t i = 0; i < panels.size(); i++) {
    // Ids are renumbered to the positions before each panel is written, since the panel's id goes
    // into its record and into the code tags of its windows.
    panels[i]->id = (int)i;
    if (!panels[i]->write(f)) ok = 0;
  }
  return ok && !ferror(f);
}

// With merge, the area and the two selectors are read and dropped, while title, border and display
// settings still replace the present ones. The version gates must consume exactly what that
// version wrote, or every later field shifts.
int HmiRep::read(FILE* f, int v, int merge) {
  RecordIn in(f, "HMI");
  if (!merge) {
    reset();
    if (!GfxArea::read(f, v)) return in.fail("area");
  } else {
    // The area has to be read to get past it in the file; this throwaway object takes the values
    // so that the root keeps its own.
    struct Dropped : GfxArea {
      int getType() override { return TT_HMI; }
    } dropped;
    if (!dropped.read(f, v)) return in.fail("area");
  }
  int stored = 0;
  if (v > 240) {
    if (!in.token(&title, "title", kNameMax + 1) || !in.num(&stored, "HMI on") ||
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
    // Versions 201 to 237 stored one setting, 238 and 239 two, later ones four. Versions 239 to
    // 280 add four numbers that are dropped, so version 239 reads two settings and then those
    // four.
    const int n = v >= 240 ? 4 : v >= 238 ? 2 : 1;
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
  // Records before version 344 end here. This is a success without panels or selectors, and
  // afterLoad() supplies Panel1.
  if (v < 344) return 1;
  // The selectors are read into locals so that a merge moves past them without touching the root's
  // own.
  CodeItem win, hud;
  if (!in.code(&win, v, "window panel selector") || !in.code(&hud, v, "HUD panel selector"))
    return 0;
  if (!merge) {
    winSelector.takeFrom(win);
    hudSelector.takeFrom(hud);
  }
  int n = 0;
  if (!in.num(&n, "panel count")) return 0;
  // A merge reads record i into the existing panel i and adds panels for the surplus: three
  // records on two panels update both and create a third. The empty name makes getOrCreatePanel()
  // skip the search and create a new panel.
  for (int i = 0; i < n; i++) {
    HmiPanel* p = merge && i < (int)panels.size() ? panels[(size_t)i].get()
                                                   : getOrCreatePanel("");
    if (!p->read(f, v, merge)) return 0;
  }
  return 1;
}

void HmiRep::afterLoad() {
  resetView();
  if (panels.empty()) getOrCreatePanel("Panel1");
  for (size_t i = 0; i < panels.size(); i++) {
    panels[i]->id = (int)i;
    panels[i]->relink();
  }
  // Relinking left current at the last panel's list, so it goes back to the first.
  current = panels.empty() ? nullptr : &panels[0]->sprites;
  updateCentre();
}

// Case is ignored here, while selectWinPanelByName() and selectHudPanelByName() need an exact
// match. A null text counts as an empty name.
HmiPanel* HmiRep::findPanel(const char* text) {
  for (auto& p : panels)
    if (strCompareNoCase(p->name.c_str(), text ? text : "") == 0) return p.get();
  return nullptr;
}

HmiPanel* HmiRep::getOrCreatePanel(const char* text) {
  HmiPanel* p = text && *text ? findPanel(text) : nullptr;
  if (!p) {
    panels.emplace_back(new HmiPanel(this, text, (int)panels.size()));
    p = panels.back().get();
  }
  // The panel found or created also becomes the window panel, so even a plain lookup through this
  // method changes winPanel.
  for (size_t i = 0; i < panels.size(); i++)
    if (panels[i].get() == p) winPanel = (int)i;
  return p;
}

int HmiRep::selectWinPanel(int index) {
  if (index < 0 || index >= (int)panels.size()) {
    winPanel = -1;
    return 0;
  }
  winPanel = index;
  return 1;
}

int HmiRep::selectHudPanel(int index) {
  if (index < 0 || index >= (int)panels.size()) {
    hudPanel = -1;
    return 0;
  }
  hudPanel = index;
  return 1;
}

int HmiRep::selectWinPanelByName(const char* text) {
  for (size_t i = 0; i < panels.size(); i++)
    if (panels[i]->name == (text ? text : "")) return selectWinPanel((int)i);
  winPanel = -1;
  return 0;
}

int HmiRep::selectHudPanelByName(const char* text) {
  for (size_t i = 0; i < panels.size(); i++)
    if (panels[i]->name == (text ? text : "")) return selectHudPanel((int)i);
  hudPanel = -1;
  return 0;
}

// Not a pure getter: a valid index also becomes the window panel. An invalid one returns null and
// leaves winPanel alone, unlike selectWinPanel(), which sets it to -1.
HmiPanel* HmiRep::panelAt(int index) {
  if (index < 0 || index >= (int)panels.size()) return nullptr;
  winPanel = index;
  return panels[(size_t)index].get();
}

int HmiRep::panelOfSprite(Sprite* sprite) {
  for (size_t i = 0; i < panels.size(); i++) {
    if (panels[i]->indexOf(sprite)) return (int)i;
    for (auto& w : panels[i]->windows)
      if (w->indexOf(sprite)) return (int)i;
  }
  return -1;
}

// Also makes the sprite's panel the window panel. The result is -1 both for a sprite in no panel,
// where winPanel stays, and for one directly on a panel, where winPanel has changed.
int HmiRep::windowOfSprite(Sprite* sprite) {
  const int p = panelOfSprite(sprite);
  if (p < 0) return -1;
  winPanel = p;
  auto& windows = panels[(size_t)p]->windows;
  for (size_t i = 0; i < windows.size(); i++)
    if (windows[i]->indexOf(sprite)) return (int)i;
  return -1;
}

void HmiRep::deletePanel(HmiPanel* panel) {
  for (size_t i = 0; i < panels.size(); i++)
    if (panels[i].get() == panel) {
      panel->deleteAllWindows();
      if (current == &panel->sprites) current = nullptr;
      panels.erase(panels.begin() + (long)i);
      break;
    }
  // An index past the end falls back to the first panel for windows and to none for the HUD: if
  // both were 2 and two panels remain, winPanel becomes 0 and hudPanel -1.
  if (winPanel >= (int)panels.size()) winPanel = panels.empty() ? -1 : 0;
  if (hudPanel >= (int)panels.size()) hudPanel = -1;
}

void HmiRep::deleteWindow(HmiWindow* window) {
  for (auto& p : panels)
    for (auto& w : p->windows)
      if (w.get() == window) {
        p->deleteWindow(window);
        return;
      }
}

const char* HmiRep::checkGdiOsg() {
  for (auto& p : panels)
    if (const char* m = p->checkGdiOsg()) return m;
  return nullptr;
}

void HmiRep::setScale(float value) {
  // Scaling works just while settings[1] is on; otherwise the scale is forced to 1. The floor of
  // 0.01 keeps it positive for the code that divides by it.
  if (settings[1]) scale = value < 0.01f ? 0.01f : value;
  else scale = 1.0f;
  updateCentre();
}

void HmiRep::addScale(float delta) {
  if (settings[1]) {
    scale += delta;
    if (scale < 0.01f) scale = 0.01f;
  }
  updateCentre();
}

void HmiRep::setPixelSize(int w, int h) {
  setSize(w, h);
  updateCentre();
}

std::string HmiRep::panelNames(int* index) {
  std::string text;
  for (size_t i = 0; i < panels.size(); i++) {
    if (i) text += ",";
    text += panels[i]->name;
  }
  if (index) *index = winPanel;
  return text;
}

// The entries match what selectWindow() takes: 0 is the base, then the windows, then "+". With
// Win1 and Win2 and the second selected, the text is "Base Window,Win1,Win2,+" and index is 2.
// Without a window panel, index is -1.
std::string HmiRep::windowNames(int* index) {
  std::string text = "Base Window,";
  HmiPanel* p = winPanel >= 0 && winPanel < (int)panels.size() ? panels[(size_t)winPanel].get()
                                                                : nullptr;
  if (p)
    for (auto& w : p->windows) text += w->name + ",";
  text += "+";
  if (index) *index = p ? p->currentWindow + 1 : -1;
  return text;
}

// An entry beyond the present windows creates the ones lacking. With two windows, the "+" entry is
// 3, so a third window is made and selected.
void HmiRep::selectWindow(int entry) {
  if (winPanel < 0 || winPanel >= (int)panels.size()) return;
  HmiPanel* p = panels[(size_t)winPanel].get();
  if (entry <= 0) {
    p->selectWindow(-1);
    return;
  }
  while ((int)p->windows.size() < entry) p->newWindow();
  p->selectWindow(entry - 1);
}

void HmiRep::selectPanelForEdit(int index) {
  HmiPanel* p = panelAt(index);
  if (p) p->selectWindow(-1);
}

// The area's frame uses the same two presses as a window: an edge first, then a corner. State 1
// merely arms the frame for the next press, as mouseDrag() moves it in states 2 and 3 alone.
int HmiRep::mouseDown(float x, float y) {
  const float ax = posX * scale + offsetX(), ay = posY * scale + offsetY();
  const float bx = (posX + designWidth) * scale + offsetX();
  const float by = (posY + designHeight) * scale + offsetY();
  if (frameState) {
    if (std::fabs(x - ax) <= 10 && std::fabs(y - ay) <= 10) frameState = 2;
    else if (std::fabs(x - bx) <= 10 && std::fabs(y - by) <= 10) frameState = 3;
    else frameState = 0;
  } else {
    const bool nearX = x >= ax - 3 && x <= bx + 3, nearY = y >= ay - 3 && y <= by + 3;
    const bool onEdge = (nearY && (std::fabs(x - ax) <= 3 || std::fabs(x - bx) <= 3)) ||
                        (nearX && (std::fabs(y - ay) <= 3 || std::fabs(y - by) <= 3));
    frameState = onEdge ? 1 : 0;
  }
  frameAX = ax;
  frameAY = ay;
  frameBX = bx;
  frameBY = by;
  // The frame comes first: the panels' windows see the press when it did not take the frame.
  if (frameState == 0)
    for (auto& p : panels)
      if (p->mouseDown(x, y)) break;
  return frameState;
}

int HmiRep::mouseDrag(float x, float y) {
  const float z = scale > 0 ? scale : 1.0f;
  if (frameState == 2 || frameState == 3) {
    const int px = (int)((x - offsetX()) / z), py = (int)((y - offsetY()) / z);
    // One corner follows the mouse and the opposite one stays, both in design units.
    int ax = posX, ay = posY, bx = posX + designWidth, by = posY + designHeight;
    if (frameState == 2) {
      ax = px;
      ay = py;
    } else {
      bx = px;
      by = py;
    }
    // A drag that would leave 100 units or less in either direction is ignored, and the area keeps
    // its last placement: with the right side at 650, a left corner dragged to 560 changes
    // nothing.
    if (bx - ax > 100 && by - ay > 100) {
      setPlacement(ax, ay, bx - ax, by - ay);
      settings[0] = 0;
    }
  } else {
    for (auto& p : panels)
      if (p->mouseDrag(x, y)) break;
  }
  updateCentre();
  return frameState;
}

// In an engine the pan is the negated area position, so that at zoom 1 the area's corner lands on
// the screen origin: posX 50 gives 50 - 50 = 0. Other programs keep their own offsets, and the
// call does nothing there.
void HmiRep::updateCentre() {
  if (!kernelIsEngine()) return;
  panX = (float)-posX;
  panY = (float)-posY;
}

// An engine draws by zoom, other programs by scale; a value of zero or less counts as 1.
float HmiRep::viewZoom() const {
  if (kernelIsEngine()) return zoom > 0 ? zoom : 1.0f;
  return scale > 0 ? scale : 1.0f;
}

float HmiRep::viewOffsetX() const { return kernelIsEngine() ? panX : offsetX(); }
float HmiRep::viewOffsetY() const { return kernelIsEngine() ? panY : offsetY(); }

// The borders count as inside. In an engine with posX 50, design width 600 and zoom 1, x runs from
// 0 to 600.
int HmiRep::isInsideArea(float x, float y) {
  const float z = viewZoom(), ox = viewOffsetX(), oy = viewOffsetY();
  const float ax = posX * z + ox, ay = posY * z + oy;
  const float bx = (posX + designWidth) * z + ox;
  const float by = (posY + designHeight) * z + oy;
  return x >= ax && x <= bx && y >= ay && y <= by;
}

// Copies the root's own values but not its panels, nor current. winPanel and hudPanel come over as
// plain indexes, so they fit just where this root has corresponding panels.
void HmiRep::copyFrom(HmiRep& other) {
  posX = other.posX;
  posY = other.posY;
  pos2X = other.pos2X;
  pos2Y = other.pos2Y;
  setSize(other.width, other.height);
  designWidth = other.designWidth;
  designHeight = other.designHeight;
  zoom = other.zoom;
  disabled = other.disabled;
  for (int i = 0; i < 4; i++) settings[i] = other.settings[i];
  border = other.border;
  afterBorder = other.afterBorder;
  menu = other.menu;
  frameLimit = other.frameLimit;
  setting3 = other.setting3;
  displayPeriod = other.displayPeriod;
  color = other.color;
  other.winSelector.copyTo(&winSelector);
  other.hudSelector.copyTo(&hudSelector);
  scale = other.scale;
  winPanel = other.winPanel;
  hudPanel = other.hudPanel;
  frameState = other.frameState;
  title = other.title;
}

// This base root knows no sprites, so with these two lookups every reference stays unresolved, and
// writeSpriteRefs() writes the named ones back unchanged.
Sprite* HmiRep::findSpriteByName(int, const char*) { return nullptr; }
Sprite* HmiRep::findSpriteById(int, int) { return nullptr; }
