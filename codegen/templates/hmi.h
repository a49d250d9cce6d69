// The HMI family's text: the sprites' runtime classes, the AllSprites structure, the HMI
// window's frame and callbacks (or their stubs) and the sprite catalogue. Slots: @name@ a sprite,
// panel, window or manager name, @id@ its id, @kind@ its kind; the frame's @period@ in seconds.
#pragma once

// A sprite's runtime class, up to its variable block (the user's members).
constexpr const char kHmiSpriteClassHead[] = R"(
//==================================
class @name@_Spt : public @base@ 
{ 
  public: 
     @name@_Spt(int id): @base@(id) {} 
     int init(int _phase, MData* _mdata) override; 
     int tic() override; 

)";

// The end of a sprite's class, after its variable block.
constexpr const char kHmiSpriteClassTail[] = R"(}; 
)";

// A sprite's init, up to its init code.
constexpr const char kHmiSpriteInitHead[] = R"(
//==================================
int @name@_Spt::init(int _phase, MData* _mdata) 
{ 
   (void) _phase; (void) _mdata; 
)";

// A sprite's tic, up to its runtime code.
constexpr const char kHmiSpriteTicHead[] = R"(
//==================================
int @name@_Spt::tic() 
{ 
)";

// The end of a sprite's init and tic, after the user's code.
constexpr const char kHmiSpriteBodyTail[] = R"(   return 0; 
} 
)";

// The blank line after the sprites' classes and bodies.
constexpr const char kHmiSpritesEnd[] = R"(
)";

// A case of createSprite.
constexpr const char kHmiSpriteFactoryCase[] = R"(   if (def.kind == @kind@ && def.id == @id@) return new @name@_Spt(def.id); 
)";

// The AllSprites structure: a member per sprite.
constexpr const char kHmiAllSpritesHead[] = R"(//==================================
typedef struct {
)";

constexpr const char kHmiAllSpritesMember[] = R"(   @name@_Spt* @name@; // @kind@* inst (@id@)
)";

constexpr const char kHmiAllSpritesTail[] = R"(} AllSprites;

)";

// The HMI callbacks of a database without HMI: the engine's display manager keeps its
// own operations (initiate, close, onEvent, display).
constexpr const char kHmiStubs[] = R"(// ==================================== 
void hud_display() {} 
void hmi_display() {} 
void hmi_reshape(int width, int height) { (void) width; (void) height; } 
void hmi_mouse(int button, int state, int x, int y) { (void) button; (void) state; (void) x; (void) y; } 
void hmi_motion(int x, int y) { (void) x; (void) y; } 
void hmi_passive_motion(int x, int y) { (void) x; (void) y; } 
void hmi_wheel(int delta, int x, int y) { (void) delta; (void) x; (void) y; } 
void hmi_keyboard(unsigned char ch, int x, int y) { (void) ch; (void) x; (void) y; } 
)";

// The frame: hmi_display.
constexpr const char kHmiDisplayHead[] = R"(// ==================================== 
void hmi_display() 
{ 
)";

// The frame limit: the frame is drawn once a display period (seconds) has passed.
constexpr const char kHmiFrameLimitHead[] = R"(  static int   count = 0; 
  static float ctime = 0; 
  static float lcall = 0; 
  (void) count; 

  ctime += (cv_rtc->getCurrentRealTime()-lcall)*cv_rtc->getTimeScale(); 
  lcall = cv_rtc->getCurrentRealTime(); 
  if (fabs(ctime) > @period@) { 
     //printf("%d\n", ++count); 
)";

// The window selector (user code) opens the frame's drawing.
constexpr const char kHmiWinSelectorHead[] = R"(     // +++++++++ start 
     // User code, see HMI Properties::Runtime::WinPanel: 
)";

// After the window selector: the matrices and the clear, then the clear colour.
constexpr const char kHmiFrameClear[] = R"(     // +++++++++ end 
     glMatrixMode(GL_MODELVIEW); 
     glLoadIdentity(); 
     glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); 
)";

// The background colour (red, green, blue from 0 to 1).
constexpr const char kHmiClearColour[] = R"(     glClearColor(@red@, @green@, @blue@, 1);
)";

// The sprites drawn.
constexpr const char kHmiFrameDraw[] = R"(     glDisable(GL_DEPTH_TEST); 
     glPushMatrix(); // modelview stack
     if (hmi_draw) { 
        cv_rtc->hmi->draw(); 
        hmi_draw->clearHeaps(); 
     } 
     glMatrixMode(GL_MODELVIEW); 
     glPopMatrix(); // modelview stack
)";

// The window's own buffers (not under the Nimbrel viewer).
constexpr const char kHmiFrameSwap[] = R"(     glutSwapBuffers(); 
     glutPostRedisplay(); 
)";

constexpr const char kHmiFrameLimitTail[] = R"(     ctime = 0; 
      count = 0; 
  } 
)";

// The end of hmi_display and of hud_display.
constexpr const char kHmiDisplayTail[] = R"(} 

)";

// The head-up display, around its selector (user code).
constexpr const char kHmiHudHead[] = R"(// ==================================== 
void hud_display() 
{ 
)";

// hmi_on_event: a case per panel, in it a case per window, with their callbacks.
constexpr const char kHmiOnEventHead[] = R"(// ==================================== 
void hmi_on_event(int panel, int window, int phase) 
{
   (void) phase; 
   switch (panel) {
)";

constexpr const char kHmiPanelHead[] = R"(    case @id@: { // @name@
       switch (window) {
)";

constexpr const char kHmiWindowHead[] = R"(         case @id@: { // @name@
)";

constexpr const char kHmiWindowTail[] = R"(         } break; // @name@
)";

// The panel's own callback: no window or one without a case.
constexpr const char kHmiPanelDefault[] = R"(         default: { // -1 or no window
)";

constexpr const char kHmiPanelTail[] = R"(         } break; // default
       } // switch window
    } break; // @name@
)";

constexpr const char kHmiOnEventTail[] = R"(   } // switch panel
}

)";

// The pointer offsets of a window with a dialog frame.
constexpr const char kHmiPointerOffsets[] = R"(  x -= cv_rtc->hmi->dx; 
  y -= cv_rtc->hmi->dy; 
)";

// The window's callbacks (interface file): what they call in the code file, hmi_animate,
// hmi_visible and hmi_reshape up to its own animation.
constexpr const char kHmiCallbacksHead[] = R"(extern void hmi_display(); // generated in _code.cpp
extern void hmi_on_event(int panel, int window, int phase); // generated in _code.cpp

// ==================================== 
void hmi_animate() 
{ 
   static int count = 0; 
   Cv_Hmi* hmi = cv_rtc->hmi; 

   glutSetWindow(hmi->win); 
   glutPostRedisplay();

   if (!count) {  // check if the window has been moved 
    // get the actual position 
      int x = glutGet(GLUT_WINDOW_X);
      int y = glutGet(GLUT_WINDOW_Y);
      // compare with the stored one 
      if (x != hmi->init_x || 
        y != hmi->init_y)
      {  // update 
      hmi->init_x = x; 
      hmi->init_y = y;
     // call the sprite manager callback 
      cv_rtc->sprites->windowMoved(x, y);
      } 
      count = 5; 
   }  
   count--; 
} 

// ==================================== 
void hmi_visible(int state) 
{ 
  if (state == GLUT_VISIBLE) {   
  glutIdleFunc(hmi_animate); 
  } 
  else { 
  glutIdleFunc(NULL); 
  }  
} 

// ==================================== 
void hmi_reshape(int width, int height) 
{ 
  if (cv_rtc && cv_rtc->hmi) { 
     cv_rtc->hmi->resize(width, height); 
     cv_rtc->sprites->resize(); 

     glViewport(0, 0, width, height); 
     glMatrixMode(GL_PROJECTION); 
     glLoadIdentity(); 
     gluOrtho2D(0, width, 0, height); 
     glMatrixMode(GL_MODELVIEW); 
)";

// The window's own animation after a resize (not under the Nimbrel viewer).
constexpr const char kHmiReshapeAnimate[] = R"(     hmi_animate(); 
)";

// The end of hmi_reshape, hmi_close, and hmi_keyboard up to its modifiers.
constexpr const char kHmiKeyboardHead[] = R"(  } 
} 

// ====================================  
void hmi_close(int v) 
{ 
   (void) v; 
   // the engine's step ends the run and destroys the window 
   if (cv_rtc && cv_rtc->hmi) cv_rtc->hmi->closeAsked = 1; 
} 

// ==================================== 
void hmi_keyboard(unsigned char ch, int x, int y)  
{  
  (void) x; (void) y; 
)";

// The window's modifier keys (not under the Nimbrel viewer).
constexpr const char kHmiKeyboardModifiers[] = R"(  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT); 
  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL); 

  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); 
)";

// The rest of hmi_keyboard, and hmi_wheel up to the pointer offsets.
constexpr const char kHmiKeyboardTail[] = R"(  if (cv_rtc->hmi->silentKeyboard()) { 
      cv_rtc->hmi->silentKeyboard(false); 
      return; // a key after a press 
  } 
  cv_rtc->hmi->keyboard(ch); 

  switch (ch) { 
  case 0: 
#ifndef _NIMBREL 
  hmi_close(0); 
#endif 
  break;  
  } 
} 

// ==================================== 
void hmi_wheel(int delta, int x, int y) 
{ 
)";

// The rest of hmi_wheel, and hmi_mouse up to the pointer offsets.
constexpr const char kHmiMouseHead[] = R"(  cv_rtc->hmi->mouseWheel(delta, x, y); 
} 

// ==================================== 
void hmi_mouse(int button, int state, int x, int y) 
{ 
)";

// The window's modifier keys at a click (not under the Nimbrel viewer).
constexpr const char kHmiMouseModifiers[] = R"(  cv_rtc->hmi->keybd.alt = (glutGetModifiers() & GLUT_ACTIVE_ALT);   
  cv_rtc->hmi->keybd.ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL);  
  cv_rtc->hmi->keybd.shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT); 
)";

// The rest of hmi_mouse (buttons 3 and 4 are the wheel), and hmi_motion up to the pointer
// offsets.
constexpr const char kHmiMotionHead[] = R"(  cv_rtc->hmi->silentKeyboard(true); 

  switch (button) { 
     case 3: if (state == GLUT_DOWN) hmi_wheel(1, x, y); 
        return; 
     case 4: if (state == GLUT_DOWN) hmi_wheel(-1, x, y); 
        return; 
  }

  cv_rtc->hmi->mouseDown(button, state, x, y); 
  cv_rtc->sprites->windowState(1); 
} 

// ==================================== 
void hmi_motion(int x, int y) 
{ 
)";

// The rest of hmi_motion, and hmi_passive_motion up to the pointer offsets.
constexpr const char kHmiPassiveMotionHead[] = R"(  cv_rtc->hmi->mouseMove(x, y); 
} 

// ==================================== 
void hmi_passive_motion(int x, int y) 
{ 
)";

// The rest of hmi_passive_motion, and hmi_menu.
constexpr const char kHmiMenu[] = R"(  cv_rtc->hmi->mousePassiveMove(x, y); 
} 

// ==================================== 
void hmi_menu(int item) 
{ 
  switch (item) {  
  case QUIT: 
#ifndef _NIMBREL 
  hmi_close(0); 
#endif 
  break;  
  } 
} 

)";

// hmi_setup: what the design's Cv_Hmi::initiate does once the engine's window is open.
constexpr const char kHmiSetupHead[] = R"(// ==================================== 
void hmi_setup() 
{
)";

// The window's own set-up (not under the Nimbrel viewer): its origin, then the border, the
// full screen, the callbacks, the menu and the clear values.
constexpr const char kHmiSetupOrigin[] = R"(  cv_rtc->hmi->dx = cv_rtc->hmi->dy = 0; 
)";

constexpr const char kHmiSetupBorder[] = R"(  cv_rtc->hmi->dx = 0; // default border width in pixels 
  cv_rtc->hmi->dy = 0; // the window system gives client coordinates 
)";

constexpr const char kHmiSetupFullScreen[] = R"(  glutFullScreen(); 
)";

constexpr const char kHmiSetupCallbacks[] = R"(  glutSetWindow(cv_rtc->hmi->win); 
  glutKeyboardFunc(hmi_keyboard); 
  glutReshapeFunc(hmi_reshape); 
  glutMouseFunc(hmi_mouse); 
  glutMotionFunc(hmi_motion); 
  glutPassiveMotionFunc(hmi_passive_motion); 
)";

constexpr const char kHmiSetupMenu[] = R"(  glutCreateMenu(hmi_menu); 
  glutAddMenuEntry("Quit", QUIT); 
  glutAttachMenu(GLUT_RIGHT_BUTTON); 
)";

constexpr const char kHmiSetupClear[] = R"(  glClearDepth(1.0); 
  glClearColor(1.0, 1.0, 1.0, 1.0); 
  glutMainLoopEvent(); 

)";

// The drawing context, then the AllSprites structure filled manager by manager.
constexpr const char kHmiSetupSprites[] = R"(  hmi_draw = cv_rtc->hmi->hmi_draw; 

  cv_rtc->sprites->setOgl(hmi_draw); 

  // Initiate the AllSprites structure
)";

constexpr const char kHmiSetupManager[] = R"(// manager: @name@
)";

constexpr const char kHmiSetupSprite[] = R"(  hmi.@name@ = (@name@_Spt*) cv_rtc->sprites->find("@literal@");
)";

constexpr const char kHmiSetupTail[] = R"(} 

)";

// The HMI's entries of the generated entry table.
constexpr const char kHmiEntries[] = R"(   table.spriteTable = sprite_tbl; 
   table.createSprite = createSprite; 
   table.hmiEvent = hmi_on_event; 
   table.hmiDisplay = hmi_display; 
   table.hmiSetup = hmi_setup; 
)";

// The sprite catalogue: the HMI's includes, then a record's header.
constexpr const char kSpriteCatalogueIncludes[] = R"(
#define _HMI
#define HMI_ENABLED // Deprecated !
#include <cv_hmi.h>
)";

constexpr const char kSpriteCatalogueInclude[] = R"(#include "@header@"
)";

// The sprite managers' factory: a case per record of a known manager class.
constexpr const char kSpriteMgrFactoryHead[] = R"(
//==================================
SpriteMgr* createSprite(const char* name)
{
)";

constexpr const char kSpriteMgrFactoryCase[] = R"(  if (SAMESTR(name, "@name@")) return new @cls@(name, NULL, NULL);
)";

constexpr const char kSpriteMgrFactoryTail[] = R"(  (void) name; 
  return NULL;
}

)";

// The catalogue's entry of the generated entry table.
constexpr const char kSpriteCatalogueEntries[] = R"(   table.createSpriteMgr = createSprite; 
)";
