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

#include <map>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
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
  const char* n = nameOf(s);
  genPrint(f, "\n//==================================\nclass %s_Spt : public %s \n{ \n  public: \n",
           n, baseClass(s));
  genPrint(f, "     %s_Spt(int id): %s(id) {} \n", n, baseClass(s));
  genPut(f, "     int init(int _phase, MData* _mdata) override; \n     int tic() override; \n\n");
  userText(f, textOf(s->variable));
  genPut(f, "}; \n");
}

void spriteBodies(FILE* f, Sprite* s) {
  const char* n = nameOf(s);
  genPrint(f, "\n//==================================\nint %s_Spt::init(int _phase, MData* _mdata) \n{ \n"
              "   (void) _phase; (void) _mdata; \n", n);
  userText(f, genExpand(textOf(s->init)));
  genPut(f, "   return 0; \n} \n");
  genPrint(f, "\n//==================================\nint %s_Spt::tic() \n{ \n", n);
  userText(f, genExpand(textOf(s->runtime)));
  genPut(f, "   return 0; \n} \n");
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

void hmiText(Database& db, FILE* f, int section) {
  HmiSprites* root = hmiOf(&db);
  if (!root) return;
  const std::vector<Sprite*> sprites = allSprites(root);
  switch (section) {
    case 1:
      for (Sprite* s : sprites) spriteClass(f, s);
      if (!sprites.empty()) genPut(f, "\n");
      break;
    case 3:
      for (Sprite* s : sprites) spriteBodies(f, s);
      if (!sprites.empty()) genPut(f, "\n");
      break;
    case 34:
      for (Sprite* s : sprites)
        for (const auto& place : placesOf(root, s))
          genPrint(f, "\t{1, %d, %s, %d, %d, \"%s\" },\n", s->id, getSpriteKindName(s->kind),
                   place.first, place.second, lit(nameOf(s)).c_str());
      break;
    case 102:
      for (Sprite* s : sprites)
        genPrint(f, "   if (def.kind == %s && def.id == %d) return new %s_Spt(def.id); \n",
                 getSpriteKindName(s->kind), s->id, nameOf(s));
      break;
    default:
      break;
  }
}

// ---- the HMI text (GF_Sprites) --------------------------------------------------------------

const char* const kSeparator = "// ==================================== \n";

void allSpritesStruct(HmiSprites* root, FILE* f) {
  genPut(f, "//==================================\ntypedef struct {\n");
  for (Sprite* s : allSprites(root)) {
    const char* n = nameOf(s);
    genPrint(f, "   %s_Spt* %s; // %s* inst (%d)\n", n, n, s->kindName(), s->id);
  }
  genPut(f, "} AllSprites;\n\n");
}

void stubs(FILE* f) {
  // The display manager's own operations (initiate, close, onEvent, display) are the engine's.
  genPut(f, kSeparator);
  genPut(f, "void hud_display() {} \n"
            "void hmi_display() {} \n"
            "void hmi_reshape(int width, int height) {} \n"
            "void hmi_mouse(int button, int state, int x, int y) {} \n"
            "void hmi_motion(int x, int y) {} \n"
            "void hmi_passive_motion(int x, int y) {} \n"
            "void hmi_wheel(int delta, int x, int y) {} \n"
            "void hmi_keyboard(unsigned char ch, int x, int y) {} \n");
}

void colourPart(FILE* f, int colour) {
  genPrint(f, "     glClearColor(%f, %f, %f, 1);\n", (colour & 0xFF) / 255.0,
           ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
}

// Code 3: the frame, the head-up display and the panel and window callbacks.
void codeFile(Database& db, HmiSprites* root, FILE* f) {
  const bool glut = !nimbrel(db);
  const bool limited = glut && root->frameLimit;
  genPut(f, kSeparator);
  genPut(f, "void hmi_display() \n{ \n");
  if (limited) {
    genPut(f, "  static int   count = 0; \n  static float ctime = 0; \n  static float lcall = 0; \n\n"
              "  ctime += (cv_rtc->getCurrentRealTime()-lcall)*cv_rtc->getTimeScale(); \n"
              "  lcall = cv_rtc->getCurrentRealTime(); \n");
    genPrint(f, "  if (fabs(ctime) > %f) { \n", root->displayPeriod);
    genPut(f, "     //printf(\"%d\\n\", ++count); \n");
  }
  genPut(f, "     // +++++++++ start \n     // User code, see HMI Properties::Runtime::WinPanel: \n");
  userText(f, textOf(root->winSelector));
  genPut(f, "     // +++++++++ end \n"
            "     glMatrixMode(GL_MODELVIEW); \n"
            "     glLoadIdentity(); \n"
            "     glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); \n");
  colourPart(f, root->color);
  genPut(f, "     glDisable(GL_DEPTH_TEST); \n"
            "     glPushMatrix(); // modelview stack\n"
            "     if (hmi_draw) { \n"
            "        cv_rtc->hmi->draw(); \n"
            "        hmi_draw->clearHeaps(); \n"
            "     } \n"
            "     glMatrixMode(GL_MODELVIEW); \n"
            "     glPopMatrix(); // modelview stack\n");
  if (glut) genPut(f, "     glutSwapBuffers(); \n     glutPostRedisplay(); \n");
  if (limited) genPut(f, "     ctime = 0; \n      count = 0; \n  } \n");
  genPut(f, "} \n\n");

  genPut(f, kSeparator);
  genPut(f, "void hud_display() \n{ \n");
  userText(f, textOf(root->hudSelector));
  genPut(f, "} \n\n");

  genPut(f, kSeparator);
  genPut(f, "void hmi_on_event(int panel, int window, int phase) \n{\n   (void) phase; \n   switch (panel) {\n");
  for (size_t p = 0; p < root->panels.size(); p++) {
    HmiPanel* panel = root->panels[p].get();
    genPrint(f, "    case %d: { // %s\n       switch (window) {\n", panel->id, panel->name.c_str());
    for (auto& window : panel->windows) {
      genPrint(f, "         case %d: { // %s\n", window->id, window->name.c_str());
      userText(f, genExpand(textOf(window->callback)));
      genPrint(f, "         } break; // %s\n", window->name.c_str());
    }
    genPut(f, "         default: { // -1 or no window\n");
    userText(f, genExpand(textOf(panel->callback)));
    genPut(f, "         } break; // default\n       } // switch window\n");
    genPrint(f, "    } break; // %s\n", panel->name.c_str());
  }
  genPut(f, "   } // switch panel\n}\n\n");
}

// The pointer offsets of a window with a dialog frame.
void offsets(FILE* f, HmiRep* root) {
  if (root->border) genPut(f, "  x -= cv_rtc->hmi->dx; \n  y -= cv_rtc->hmi->dy; \n");
}

// Code 2: the window's callbacks and the set-up run once the engine has opened the window.
void interfaceFile(Database& db, HmiSprites* root, FILE* f) {
  const bool glut = !nimbrel(db);
  genPut(f, "extern void hmi_display(); // generated in _code.cpp\n"
            "extern void hmi_on_event(int panel, int window, int phase); // generated in _code.cpp\n\n");
  // hmi_animate
  genPut(f, kSeparator);
  genPut(f, "void hmi_animate() \n{ \n   static int count = 0; \n   Cv_Hmi* hmi = cv_rtc->hmi; \n\n"
            "   glutSetWindow(hmi->win); \n   glutPostRedisplay();\n\n"
            "   if (!count) {  // check if the window has been moved \n    // get the actual position \n"
            "      int x = glutGet(GLUT_WINDOW_X);\n      int y = glutGet(GLUT_WINDOW_Y);\n"
            "      // compare with the stored one \n      if (x != hmi->init_x || \n        y != hmi->init_y)\n"
            "      {  // update \n      hmi->init_x = x; \n      hmi->init_y = y;\n"
            "     // call the sprite manager callback \n      cv_rtc->sprites->windowMoved(x, y);\n"
            "      } \n      count = 5; \n   }  \n   count--; \n} \n\n");
  // hmi_visible
  genPut(f, kSeparator);
  genPut(f, "void hmi_visible(int state) \n{ \n  if (state == GLUT_VISIBLE) {   \n  glutIdleFunc(hmi_animate); \n"
            "  } \n  else { \n  glutIdleFunc(NULL); \n  }  \n} \n\n");
  // hmi_reshape
  genPut(f, kSeparator);
  genPut(f, "void hmi_reshape(int width, int height) \n{ \n  if (cv_rtc && cv_rtc->hmi) { \n"
            "     cv_rtc->hmi->resize(width, height); \n"
            "     cv_rtc->sprites->resize(); \n\n"
            "     glViewport(0, 0, width, height); \n     glMatrixMode(GL_PROJECTION); \n"
            "     glLoadIdentity(); \n     gluOrtho2D(0, width, 0, height); \n     glMatrixMode(GL_MODELVIEW); \n");
  if (glut) genPut(f, "     hmi_animate(); \n");
  genPut(f, "  } \n} \n\n");
  // hmi_close
  genPut(f, "// ====================================  \n");
  genPut(f, "void hmi_close(int v) \n{ \n   (void) v; \n"
            "   // the engine's step ends the run and destroys the window \n"
            "   if (cv_rtc && cv_rtc->hmi) cv_rtc->hmi->closeAsked = 1; \n} \n\n");
  // hmi_keyboard
  genPut(f, kSeparator);
  genPut(f, "void hmi_keyboard(unsigned char ch, int x, int y)  \n{  \n");
  if (glut)
    genPut(f, "  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT); \n"
              "  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL); \n\n"
              "  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); \n");
  genPut(f, "  if (cv_rtc->hmi->silentKeyboard()) { \n      cv_rtc->hmi->silentKeyboard(false); \n"
            "      return; // a key after a press \n  } \n  cv_rtc->hmi->keyboard(ch); \n\n"
            "  switch (ch) { \n  case 0: \n#ifndef _NIMBREL \n  hmi_close(0); \n#endif \n  break;  \n  } \n} \n\n");
  // hmi_wheel
  genPut(f, kSeparator);
  genPut(f, "void hmi_wheel(int delta, int x, int y) \n{ \n");
  offsets(f, root);
  genPut(f, "  cv_rtc->hmi->mouseWheel(delta, x, y); \n} \n\n");
  // hmi_mouse
  genPut(f, kSeparator);
  genPut(f, "void hmi_mouse(int button, int state, int x, int y) \n{ \n");
  offsets(f, root);
  if (glut)
    genPut(f, "  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT);   \n"
              "  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL);  \n"
              "  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); \n");
  genPut(f, "  cv_rtc->hmi->silentKeyboard(true); \n\n"
            "  switch (button) { \n"
            "     case 3: if (state == GLUT_DOWN) hmi_wheel(1, x, y); \n        return; \n"
            "     case 4: if (state == GLUT_DOWN) hmi_wheel(-1, x, y); \n        return; \n"
            "  }\n\n"
            "  cv_rtc->hmi->mouseDown(button, state, x, y); \n"
            "  cv_rtc->sprites->windowState(1); \n} \n\n");
  // hmi_motion, hmi_passive_motion
  genPut(f, kSeparator);
  genPut(f, "void hmi_motion(int x, int y) \n{ \n");
  offsets(f, root);
  genPut(f, "  cv_rtc->hmi->mouseMove(x, y); \n} \n\n");
  genPut(f, kSeparator);
  genPut(f, "void hmi_passive_motion(int x, int y) \n{ \n");
  offsets(f, root);
  genPut(f, "  cv_rtc->hmi->mousePassiveMove(x, y); \n} \n\n");
  // hmi_menu
  genPut(f, kSeparator);
  genPut(f, "void hmi_menu(int item) \n{ \n  switch (item) {  \n  case QUIT: \n#ifndef _NIMBREL \n"
            "  hmi_close(0); \n#endif \n  break;  \n  } \n} \n\n");
  // The sprite managers' code text for 77: none here (the sprites' classes carry their code).
  emitFamily(GF_HmiText, db, f, 77);
  // hmi_setup: what the design's `Cv_Hmi::initiate` does once the engine's window is open.
  genPut(f, kSeparator);
  genPut(f, "void hmi_setup() \n{\n");
  if (glut) {
    genPut(f, "  cv_rtc->hmi->dx = cv_rtc->hmi->dy = 0; \n");
    if (root->border) genPut(f, "  cv_rtc->hmi->dx = 0; // default border width in pixels \n"
                                "  cv_rtc->hmi->dy = 0; // the window system gives client coordinates \n");
    if (root->settings[3]) genPut(f, "  glutFullScreen(); \n");
    genPut(f, "  glutSetWindow(cv_rtc->hmi->win); \n"
              "  glutKeyboardFunc(hmi_keyboard); \n"
              "  glutReshapeFunc(hmi_reshape); \n"
              "  glutMouseFunc(hmi_mouse); \n"
              "  glutMotionFunc(hmi_motion); \n"
              "  glutPassiveMotionFunc(hmi_passive_motion); \n");
    if (root->menu)
      genPut(f, "  glutCreateMenu(hmi_menu); \n  glutAddMenuEntry(\"Quit\", QUIT); \n"
                "  glutAttachMenu(GLUT_RIGHT_BUTTON); \n");
    genPut(f, "  glClearDepth(1.0); \n  glClearColor(1.0, 1.0, 1.0, 1.0); \n  glutMainLoopEvent(); \n\n");
  }
  genPut(f, "  hmi_draw = cv_rtc->hmi->hmi_draw; \n\n"
            "  cv_rtc->sprites->setOgl(hmi_draw); \n\n"
            "  // Initiate the AllSprites structure\n");
  for (int m = 0; m < root->managers.count(); m++) {
    SpriteMgr* mgr = root->managers.get(m);
    genPrint(f, "// manager: %s\n", mgr->name);
    for (int i = 0; i < mgr->sprites.count(); i++) {
      const char* n = nameOf(mgr->sprites.get(i));
      genPrint(f, "  hmi.%s = (%s_Spt*) cv_rtc->sprites->find(\"%s\");\n", n, n, lit(n).c_str());
    }
  }
  genPut(f, "} \n\n");
}

void hmiSprites(Database& db, FILE* f, int section) {
  if (section == 104) {
    stubs(f);
    return;
  }
  HmiSprites* root = hmiOf(&db);
  if (!root) return;
  switch (section) {
    case 1:
      allSpritesStruct(root, f);
      break;
    case 2:
      interfaceFile(db, root, f);
      break;
    case 3:
      codeFile(db, root, f);
      break;
    case GEN_HMI_ENTRIES:
      genPut(f, "   table.spriteTable = sprite_tbl; \n"
                "   table.createSprite = createSprite; \n"
                "   table.hmiEvent = hmi_on_event; \n"
                "   table.hmiDisplay = hmi_display; \n"
                "   table.hmiSetup = hmi_setup; \n");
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

void catalogue(Database& db, FILE* f, int section) {
  switch (section) {
    case 0:
    case 39:
      genPut(f, "\n#define _HMI\n#define HMI_ENABLED // Deprecated !\n#include <cv_hmi.h>\n");
      for (SpriteConfig* c : listedRecords(db))
        if (c->include[0]) genPrint(f, "#include \"%s\"\n", lit(headerOf(c->include)).c_str());
      break;
    case 2:
      genPut(f, "\n//==================================\nSpriteMgr* createSprite(const char* name)\n{\n");
      if (db.hmiDrawMode() != 0)
        for (SpriteConfig* c : listedRecords(db)) {
          const std::string cls = managerClass(c);
          if (!cls.empty())
            genPrint(f, "  if (SAMESTR(name, \"%s\")) return new %s(name, NULL, NULL);\n", lit(c->name).c_str(),
                     cls.c_str());
        }
      genPut(f, "  (void) name; \n  return NULL;\n}\n\n");
      break;
    case GEN_HMI_ENTRIES:
      genPut(f, "   table.createSpriteMgr = createSprite; \n");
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

void registerHmiFamily() {
  registerFamily(GF_HmiText, hmiText);
  registerFamily(GF_Sprites, hmiSprites, hmiNames);
  registerFamily(GF_SpriteCatalog, catalogue);
  registerFamilyCheck(GF_Sprites, hmiChecks);
}
