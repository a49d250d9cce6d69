// The HMI window: a freeglut window with the HMI's drawing context. Its callbacks feed the
// display manager; the engine's step pumps its events (glutMainLoopEvent), so that no GLUT
// main loop takes the program over.
#include <GL/freeglut.h>
#include <GL/gl.h>

#include "draw/opengl_lib.h"
#include "engine/hmi/cv_hmi.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "hmi/hmi_rep.h"
#include "platform/gl_surface.h"

namespace {

Cv_Hmi* g_window = nullptr;   // the display manager whose window is open

void onDisplay() {
  if (!g_window) return;
  const GeneratedEngine& gen = cvGenerated();
  if (gen.hmiDisplay) {
    gen.hmiDisplay();
  } else {
    g_window->frame();
    glutSwapBuffers();
  }
}

void onReshape(int width, int height) {
  if (!g_window) return;
  g_window->resize(width, height);
  glViewport(0, 0, width, height);
}

void keepModifiers() {
  const int m = glutGetModifiers();
  g_window->keybd.alt = (m & GLUT_ACTIVE_ALT) != 0;
  g_window->keybd.ctrl = (m & GLUT_ACTIVE_CTRL) != 0;
  g_window->keybd.shift = (m & GLUT_ACTIVE_SHIFT) != 0;
}

void onKeyboard(unsigned char ch, int, int) {
  if (!g_window) return;
  keepModifiers();
  if (g_window->silentKeyboard()) {
    g_window->silentKeyboard(0);
    return;
  }
  g_window->keyboard(ch);
}

void onMouse(int button, int state, int x, int y) {
  if (!g_window) return;
  x -= g_window->dx;
  y -= g_window->dy;
  keepModifiers();
  // The wheel as buttons 3 and 4 (servers whose wheel freeglut does not report apart).
  if (button == 3 || button == 4) {
    if (state == GLUT_DOWN) g_window->mouseWheel(button == 3 ? 1 : -1, x, y);
    return;
  }
  g_window->mouseDown(button, state, x, y);
  if (cv_rtc && cv_rtc->sprites) cv_rtc->sprites->windowState(1);
}

void onWheel(int, int direction, int x, int y) {
  if (g_window) g_window->mouseWheel(direction, x - g_window->dx, y - g_window->dy);
}

void onMotion(int x, int y) {
  if (g_window) g_window->mouseMove(x - g_window->dx, y - g_window->dy);
}

void onPassiveMotion(int x, int y) {
  if (g_window) g_window->mousePassiveMove(x - g_window->dx, y - g_window->dy);
}

void onClose() {
  if (!g_window) return;
  // freeglut destroys the window after this call: nothing may draw into it any more.
  g_window->closeAsked = 1;
  g_window->win = 0;
}

}  // namespace

int Cv_Hmi::initiate() {
  if (win) return 1;
  if (!surfaceDisplayAvailable()) {
    rtcSay("No display: the HMI window is not opened");
    return 0;
  }
  // The toolkit may have been started already by the drawing library (its fonts need it).
  if (!glutGet(GLUT_INIT_STATE) && !surfaceInitGlut()) {
    rtcSay("No display: the HMI window is not opened");
    return 0;
  }
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  const int width = db && db->designWidth > 0 ? db->designWidth : 600;
  const int height = db && db->designHeight > 0 ? db->designHeight : 400;
  glutInitWindowSize(width, height);
  glutInitWindowPosition(db ? db->posX : 0, db ? db->posY : 0);
  unsigned mode = GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH | GLUT_STENCIL;
  glutInitDisplayMode(mode);
  if (!glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) {
    mode = GLUT_DOUBLE | GLUT_RGBA;
    glutInitDisplayMode(mode);
  }
  if (!glutGet(GLUT_DISPLAY_MODE_POSSIBLE)) {
    rtcSay("The display offers no double-buffered RGBA visual: the HMI window is not opened");
    return 0;
  }
  win = glutCreateWindow(title.c_str());
  if (win <= 0) {
    win = 0;
    rtcSay("The HMI window cannot be made");
    return 0;
  }
  g_window = this;
  closeAsked = 0;
  dx = dy = 0;
  glutSetWindow(win);
  glutDisplayFunc(onDisplay);
  glutKeyboardFunc(onKeyboard);
  glutReshapeFunc(onReshape);
  glutMouseFunc(onMouse);
  glutMouseWheelFunc(onWheel);
  glutMotionFunc(onMotion);
  glutPassiveMotionFunc(onPassiveMotion);
  glutCloseFunc(onClose);
  glClearDepth(1.0);
  glClearColor(1.0, 1.0, 1.0, 1.0);
  init_x = glutGet(GLUT_WINDOW_X);
  init_y = glutGet(GLUT_WINDOW_Y);

  if (!hmi_draw) hmi_draw = new OpenGlLib("hmi_draw");
  hmi_draw->setInterface(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         cv_rtc ? cv_rtc->rtc_shm : nullptr, nullptr);
  resize(width, height);
  const GeneratedEngine& gen = cvGenerated();
  if (gen.hmiSetup) gen.hmiSetup();
  glutMainLoopEvent();
  return 1;
}

void Cv_Hmi::display() {
  if (!win) return;
  glutSetWindow(win);
  glutPostRedisplay();
  glutMainLoopEvent();
}

void Cv_Hmi::close() {
  if (g_window == this) g_window = nullptr;   // its close callback is not ours to answer
  if (win) {
    puts("Destroying GLUT window...");
    glutDestroyWindow(win);
    glutMainLoopEvent();
    win = 0;
  }
}
