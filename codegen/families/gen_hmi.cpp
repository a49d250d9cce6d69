// The HMI family. Per sprite of the HMI's managers (in manager order) a runtime class
// "%s_Spt" deriving from `Cv_Sprite` (`Cv_GdiMapSprite` for a GdiMap area): the sprite's
// variable block as members, its init code in `init`, its runtime code in `tic`; one row of
// `sprite_tbl` per panel or window that holds the sprite ({1, id, kind, panel, window, "name"},
// panel -1 for a sprite placed nowhere) and one case of `createSprite`. The HMI text proper:
// `AllSprites`, the frame `hmi_display`, `hud_display`, the panel and window callbacks, the
// window's callbacks and its set-up, or the stubs of a database without HMI. The engine opens
// the HMI window itself (engine/hmi/): what the generated set-up does on it, and every other
// line written in the engine's dialect, is in codegen/README.md.
#include "codegen/families/gen_hmi.h"
#include "codegen/driver/gen_context.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/hmi.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/code_item.h"
#include "dbobj/viewer_list.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewers_part.h"

namespace {

const char* nameOf(BaseItem* item) { return item && item->name ? item->name : ""; }
std::string lit(const char* text) { return cLiteral(text); }
std::string lit(const std::string& text) { return cLiteral(text.c_str()); }

const char* textOf(CodeItem& item) {
  const char* t = item.getText();
  return t ? t : "";
}

// User code, then a line end when its last line has none (a last line that is a comment
// would swallow the next line).
void userText(FILE* f, const std::string& text) {
  genPut(f, text);
  if (!text.empty() && text.back() != '\n') genPut(f, "\n");
}

bool nimbrel(Database& db) {
  auto* viewers = dynamic_cast<ViewersMember*>(db.viewers);
  return viewers && viewers->list.isNimbrel();
}

// Every sprite of every manager, in manager order.
std::vector<Sprite*> allSprites(HmiSprites* root) {
  std::vector<Sprite*> out;
  if (!root) return out;
  for (int m = 0; m < root->managers.count(); m++) {
    SpriteMgr* mgr = root->managers.get(m);
    for (int i = 0; mgr && i < mgr->sprites.count(); i++)
      if (Sprite* s = mgr->sprites.get(i)) out.push_back(s);
  }
  return out;
}

// ---- the sprites' own text (GF_HmiText) ---------------------------------------------------

const char* baseClass(Sprite* s) { return s->kind == SP_GdiMap ? "Cv_GdiMapSprite" : "Cv_Sprite"; }

void spriteClass(FILE* f, Sprite* s) {
  genEmit(f, kHmiSpriteClassHead, {{"name", nameOf(s)}, {"base", baseClass(s)}});
  userText(f, textOf(s->variable));
  genEmit(f, kHmiSpriteClassTail);
}

void spriteBodies(FILE* f, Sprite* s) {
  genEmit(f, kHmiSpriteInitHead, {{"name", nameOf(s)}});
  userText(f, genExpand(textOf(s->init)));
  genEmit(f, kHmiSpriteBodyTail);
  genEmit(f, kHmiSpriteTicHead, {{"name", nameOf(s)}});
  userText(f, genExpand(textOf(s->runtime)));
  genEmit(f, kHmiSpriteBodyTail);
}

// The places of a sprite: (panel index, window index or -1), in panel and window order;
// (-1, -1) when no panel or window holds it.
std::vector<std::pair<int, int>> placesOf(HmiSprites* root, Sprite* s) {
  std::vector<std::pair<int, int>> out;
  for (size_t p = 0; p < root->panels.size(); p++) {
    HmiPanel* panel = root->panels[p].get();
    if (panel->sprites.indexOf(s) >= 0) out.push_back({static_cast<int>(p), -1});
    for (size_t w = 0; w < panel->windows.size(); w++)
      if (panel->windows[w]->sprites.indexOf(s) >= 0)
        out.push_back({static_cast<int>(p), static_cast<int>(w)});
  }
  if (out.empty()) out.push_back({-1, -1});
  return out;
}

void hmiText(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  HmiSprites* root = hmiOf(&db);
  if (!root) return;
  const std::vector<Sprite*> sprites = allSprites(root);
  switch (section) {
    case GenSection::ClassDecl:
      for (Sprite* s : sprites) spriteClass(f, s);
      if (!sprites.empty()) genEmit(f, kHmiSpritesEnd);
      break;
    case GenSection::Bodies:
      for (Sprite* s : sprites) spriteBodies(f, s);
      if (!sprites.empty()) genEmit(f, kHmiSpritesEnd);
      break;
    case GenSection::HmiSpriteRows:
      for (Sprite* s : sprites)
        for (const auto& place : placesOf(root, s))
          genPrint(f, "\t{1, %d, %s, %d, %d, \"%s\" },\n", s->id, getSpriteKindName(s->kind),
                   place.first, place.second, lit(nameOf(s)).c_str());
      break;
    case GenSection::HmiSpriteFactory:
      for (Sprite* s : sprites)
        genEmit(f, kHmiSpriteFactoryCase, {{"kind", getSpriteKindName(s->kind)}, {"id", s->id}, {"name", nameOf(s)}});
      break;
    default:
      break;
  }
}

// ---- the HMI text (GF_Sprites) --------------------------------------------------------------

void allSpritesStruct(HmiSprites* root, FILE* f) {
  genEmit(f, kHmiAllSpritesHead);
  for (Sprite* s : allSprites(root))
    genEmit(f, kHmiAllSpritesMember, {{"name", nameOf(s)}, {"kind", s->kindName()}, {"id", s->id}});
  genEmit(f, kHmiAllSpritesTail);
}

// A number as printf's "%f" writes it.
std::string fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

void colourPart(FILE* f, int colour) {
  genEmit(f, kHmiClearColour, {{"red", fixed((colour & 0xFF) / 255.0)},
                               {"green", fixed(((colour >> 8) & 0xFF) / 255.0)},
                               {"blue", fixed(((colour >> 16) & 0xFF) / 255.0)}});
}

// The code file: the frame, the head-up display and the panel and window callbacks.
void codeFile(Database& db, HmiSprites* root, FILE* f) {
  const bool glut = !nimbrel(db);
  const bool limited = glut && root->frameLimit;
  genEmit(f, kHmiDisplayHead);
  if (limited) genEmit(f, kHmiFrameLimitHead, {{"period", fixed(root->displayPeriod)}});
  genEmit(f, kHmiWinSelectorHead);
  userText(f, textOf(root->winSelector));
  genEmit(f, kHmiFrameClear);
  colourPart(f, root->color);
  genEmit(f, kHmiFrameDraw);
  if (glut) genEmit(f, kHmiFrameSwap);
  if (limited) genEmit(f, kHmiFrameLimitTail);
  genEmit(f, kHmiDisplayTail);

  genEmit(f, kHmiHudHead);
  userText(f, textOf(root->hudSelector));
  genEmit(f, kHmiDisplayTail);

  genEmit(f, kHmiOnEventHead);
  for (size_t p = 0; p < root->panels.size(); p++) {
    HmiPanel* panel = root->panels[p].get();
    genEmit(f, kHmiPanelHead, {{"id", panel->id}, {"name", panel->name}});
    for (auto& window : panel->windows) {
      genEmit(f, kHmiWindowHead, {{"id", window->id}, {"name", window->name}});
      userText(f, genExpand(textOf(window->callback)));
      genEmit(f, kHmiWindowTail, {{"name", window->name}});
    }
    genEmit(f, kHmiPanelDefault);
    userText(f, genExpand(textOf(panel->callback)));
    genEmit(f, kHmiPanelTail, {{"name", panel->name}});
  }
  genEmit(f, kHmiOnEventTail);
}

// The pointer offsets of a window with a dialog frame.
void offsets(FILE* f, HmiRep* root) {
  if (root->border) genEmit(f, kHmiPointerOffsets);
}

// The interface file: the window's callbacks and the set-up run once the engine has opened the
// window.
void interfaceFile(GenContext& g, HmiSprites* root, FILE* f) {
  Database& db = *g.db;
  const bool glut = !nimbrel(db);
  genEmit(f, kHmiCallbacksHead);
  if (glut) genEmit(f, kHmiReshapeAnimate);
  genEmit(f, kHmiKeyboardHead);
  if (glut) genEmit(f, kHmiKeyboardModifiers);
  genEmit(f, kHmiKeyboardTail);
  offsets(f, root);
  genEmit(f, kHmiMouseHead);
  offsets(f, root);
  if (glut) genEmit(f, kHmiMouseModifiers);
  genEmit(f, kHmiMotionHead);
  offsets(f, root);
  genEmit(f, kHmiPassiveMotionHead);
  offsets(f, root);
  genEmit(f, kHmiMenu);
  // The sprite managers' code text: none here (the sprites' classes carry their code).
  emitFamily(GF_HmiText, g, f, GenSection::HmiManagerCode);
  genEmit(f, kHmiSetupHead);
  if (glut) {
    genEmit(f, kHmiSetupOrigin);
    if (root->border) genEmit(f, kHmiSetupBorder);
    if (root->settings[3]) genEmit(f, kHmiSetupFullScreen);
    genEmit(f, kHmiSetupCallbacks);
    if (root->menu) genEmit(f, kHmiSetupMenu);
    genEmit(f, kHmiSetupClear);
  }
  genEmit(f, kHmiSetupSprites);
  for (int m = 0; m < root->managers.count(); m++) {
    SpriteMgr* mgr = root->managers.get(m);
    genEmit(f, kHmiSetupManager, {{"name", mgr->name}});
    for (int i = 0; i < mgr->sprites.count(); i++) {
      const char* n = nameOf(mgr->sprites.get(i));
      genEmit(f, kHmiSetupSprite, {{"name", n}, {"literal", lit(n)}});
    }
  }
  genEmit(f, kHmiSetupTail);
}

void hmiSprites(GenContext& g, FILE* f, GenSection s) {
  Database& db = *g.db;
  if (s == GenSection::HmiStubs) {
    genEmit(f, kHmiStubs);
    return;
  }
  HmiSprites* root = hmiOf(&db);
  if (!root) return;
  switch (s) {
    case GenSection::ClassDecl:
      allSpritesStruct(root, f);
      break;
    case GenSection::Tables:
      interfaceFile(g, root, f);
      break;
    case GenSection::Bodies:
      codeFile(db, root, f);
      break;
    case GenSection::HmiEntries:
      genEmit(f, kHmiEntries);
      break;
    default:
      break;
  }
}

// ---- the sprite catalogue (GF_SpriteCatalog) -----------------------------------------------

// The records listed: every loaded plug-in record, or only those in use when the database
// generates for the sprites in use.
std::vector<SpriteConfig*> listedRecords(Database& db) {
  std::vector<SpriteConfig*> out;
  Array<SpriteConfig>& list = SpriteConfig::list();
  for (int i = 0; i < list.count(); i++) {
    SpriteConfig* c = list.get(i);
    if (c && (!db.options.usedSpritesOnly || c->uses != 0)) out.push_back(c);
  }
  return out;
}

// A header name: the record's include with ".h" added when it has none.
std::string headerOf(const char* include) {
  std::string h = include;
  if (h.size() < 2 || h.compare(h.size() - 2, 2, ".h") != 0) h += ".h";
  return h;
}

// The manager class of a record's kind. The record's probe is the library's manager of the
// name "tmp", its first kind: a library of several kinds (TexShape, Strip and Horizon) would
// give every record the first one's class, so the library's factory is asked for a manager of
// the record's own name.
std::string managerClass(SpriteConfig* c) {
  if (c->dataFactory) {
    if (SpriteMgr* m = c->dataFactory(c->name, nullptr, nullptr)) {
      std::string cls = m->className();
      if (c->dataClean) c->dataClean(m);
      else delete m;
      return cls;
    }
  }
  return c->probe ? c->probe->className() : "";
}

void catalogue(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  switch (section) {
    case GenSection::Includes:
    case GenSection::IntfGlobals:
      genEmit(f, kSpriteCatalogueIncludes);
      for (SpriteConfig* c : listedRecords(db))
        if (c->include[0]) genEmit(f, kSpriteCatalogueInclude, {{"header", lit(headerOf(c->include))}});
      break;
    case GenSection::Tables:
      genEmit(f, kSpriteMgrFactoryHead);
      if (db.hmiDrawMode() != 0)
        for (SpriteConfig* c : listedRecords(db)) {
          const std::string cls = managerClass(c);
          if (!cls.empty()) genEmit(f, kSpriteMgrFactoryCase, {{"name", lit(c->name)}, {"cls", cls}});
        }
      genEmit(f, kSpriteMgrFactoryTail);
      break;
    case GenSection::HmiEntries:
      genEmit(f, kSpriteCatalogueEntries);
      break;
    default:
      break;
  }
}

// ---- names and checks -----------------------------------------------------------------------

void hmiNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  HmiSprites* root = hmiOf(&db);
  if (!root || db.hmiDrawMode() == 0) return;
  for (Sprite* s : allSprites(root)) {
    names.push_back({"Sprite", nameOf(s), s->id, ""});   // the member of `AllSprites`
    for (CodeItem* c : {&s->variable, &s->init, &s->runtime})
      if (*textOf(*c)) codes.push_back({"Sprite", nameOf(s), s->id, textOf(*c)});
  }
  if (*textOf(root->winSelector)) codes.push_back({"HMI", "window selector", 0, textOf(root->winSelector)});
  if (*textOf(root->hudSelector)) codes.push_back({"HMI", "head-up selector", 0, textOf(root->hudSelector)});
  for (auto& panel : root->panels) {
    if (*textOf(panel->callback)) codes.push_back({"Panel", panel->name, panel->id, textOf(panel->callback)});
    for (auto& window : panel->windows)
      if (*textOf(window->callback))
        codes.push_back({"Window", window->name, window->id, textOf(window->callback)});
  }
}

std::string faultLine(const std::string& kind, const std::string& name, int id, const std::string& why) {
  return "Cannot generate: " + kind + " " + name + " (id " + std::to_string(id) + "): " + why;
}

bool unfit(const std::string& name) { return name.find_first_of("\r\n\"") != std::string::npos; }

// A name that ends a line comment must not end in a backslash (blanks after it aside): the
// compiler would join the next line of code to the comment.
bool endsInBackslash(const std::string& name) {
  const size_t last = name.find_last_not_of(" \t");
  return last != std::string::npos && name[last] == '\\';
}

// Panel, window and manager names end comment lines, sprite names go into strings and class
// names: a line break or a quote is refused, and a comment's name ending in a backslash; two
// sprites of one name would make one class twice.
void hmiChecks(Database& db, std::vector<std::string>& problems) {
  HmiSprites* root = hmiOf(&db);
  if (!root || db.hmiDrawMode() == 0) return;
  const char* why = "its name holds a line break or a quote";
  const char* continued = "its name ends in a backslash, which would join the next line of code to its comment";
  for (auto& panel : root->panels) {
    if (unfit(panel->name)) problems.push_back(faultLine("Panel", panel->name, panel->id, why));
    else if (endsInBackslash(panel->name)) problems.push_back(faultLine("Panel", panel->name, panel->id, continued));
    for (auto& window : panel->windows) {
      if (unfit(window->name)) problems.push_back(faultLine("Window", window->name, window->id, why));
      else if (endsInBackslash(window->name))
        problems.push_back(faultLine("Window", window->name, window->id, continued));
    }
  }
  // A manager has no id: its line names its kind.
  for (int m = 0; m < root->managers.count(); m++) {
    SpriteMgr* mgr = root->managers.get(m);
    if (!mgr) continue;
    const std::string name = mgr->name;
    const char* fault = name.find_first_of("\r\n") != std::string::npos ? "its name holds a line break"
                        : endsInBackslash(name)                          ? continued
                                                                          : nullptr;
    if (fault)
      problems.push_back("Cannot generate: Manager " + name + " (kind " + std::to_string(mgr->kind) + "): " + fault);
  }
  std::map<std::string, Sprite*> seen;
  for (Sprite* s : allSprites(root)) {
    const std::string n = nameOf(s);
    if (unfit(n)) {
      problems.push_back(faultLine("Sprite", n, s->id, why));
      continue;
    }
    auto found = seen.find(n);
    if (found != seen.end()) {
      problems.push_back(faultLine("Sprite", n, s->id, "its class \"" + n + "_Spt\" is also that of the sprite of id " +
                                                          std::to_string(found->second->id)));
    } else {
      seen[n] = s;
    }
  }
}

}  // namespace

const GenFamilyEntry kHmiTextFamily = {GF_HmiText, hmiText, nullptr, nullptr};
const GenFamilyEntry kSpritesFamily = {GF_Sprites, hmiSprites, hmiNames, hmiChecks};
const GenFamilyEntry kSpriteCatalogFamily = {GF_SpriteCatalog, catalogue, nullptr, nullptr};
