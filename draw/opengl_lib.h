// OpenGlLib, the drawing context: one object per OpenGL window that owns the pen state (colour,
// transparency, line width, point size), the view mode and projection, the visible bounds of
// the window, the draw callbacks run at the end of every frame, the picture loaders and the
// bitmap-font cache, and pointers to the runtime GUI's state. Every primitive is a member and
// reads the pen state. The runtime GUI has one global instance, "ogl_drw"; generated code makes
// "ogl_draw" and "hmi_draw". Coordinates are floats in world units (2D primitives at z 0 unless
// they take a height), angles of the round primitives radians from +y clockwise, colours
// 0x00BBGGRR. All calls run on the thread whose OpenGL context is current; the line-width,
// pen-colour and background-colour stacks are shared by every instance.
//
// The members are grouped by area; each area's operations live in their own source file:
// context and frames (opengl_lib.cpp), camera (camera.cpp), lines and fills (lines.cpp),
// circles and arcs (circles.cpp), flat shapes, solids, textures and text (their own files).
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "core/wcoord.h"
#include "draw/camera.h"
#include "draw/fonts.h"
#include "draw/gl_window.h"
#include "draw/pictures.h"

struct GlSurface;
struct GlContext;
struct RtcSharedMem;
struct MouseState;

// A loaded bitmap font of the context's font cache: the file name without its folder (heap
// copy), the size, and the font; the entry owns both.
struct FontCacheEntry {
  char* name = nullptr;
  int32_t size = 0;
  FtFont* font = nullptr;
  FontCacheEntry() = default;
  FontCacheEntry(const FontCacheEntry&) = delete;
  FontCacheEntry& operator=(const FontCacheEntry&) = delete;
  ~FontCacheEntry();
};

// Records of the class-wide pen stacks.
struct PenWidthRecord {
  float width;
};
struct PenColourRecord {
  float r, g, b;
};

// View modes.
enum GlViewMode { VIEW_2D = 0, VIEW_ORBIT = 1, VIEW_FREE = 2, VIEW_NONE = 3 };

class OpenGlLib {
 public:
  // ---- members, in declaration order ----
  GlWindow window;
  RtcSharedMem* rtc_shm = nullptr;
  void* active_tool = nullptr;
  void* keybd = nullptr;
  MouseState* mouse = nullptr;
  void* mselect = nullptr;
  GuiRect* slctd_area = nullptr;
  GuiRect* lzoom_area = nullptr;
  FILE* msgStream = nullptr;      // receives the tessellator error message
  int32_t optionSwitch = 1;       // stored only
  int32_t interfaceSwitch = 0;    // stored only
  ViewCamera camera;              // the camera of the 3D view modes
  void* gfx_att1 = nullptr;       // entities of the current graphics record (scenario layer)
  void* gfx_att2 = nullptr;
  OverlayArea cornerArea;         // 200 x 200 pixels in the top-left corner
  OverlayArea stripArea1;         // two strips along the bottom, values 0..1000, scale 1.6
  OverlayArea stripArea2;
  WCoord refPosition1, refPosition2, refPosition3;  // not read here
  TgaPicture* tga = nullptr;
  JpegPicture* jpeg = nullptr;
  PngPicture* png = nullptr;
  GifPicture* gif = nullptr;
  BmpPicture* bmp = nullptr;
  int32_t vpX = 0, vpY = 0;            // pixel origin of the view
  int32_t vpWidth = 0, vpHeight = 0;   // window size in pixels (setViewport)
  void* hWnd = nullptr;                // the window (the window code's own handle)
  GlContext* ghRC = nullptr;           // its rendering context
  GlSurface* ghDC = nullptr;           // its surface: endFrame swaps it, outline fonts use it
  char* name = nullptr;                // heap copy of the instance name
  float callbackResult = 0;            // a value a graphics callback hands back
  int32_t orthographic = 0;            // 1 while the 2D projection is loaded
  int32_t viewMode = VIEW_2D;
  Array<FontCacheEntry> fontCache;     // mode MDELETE
  void* dbOptions = nullptr;           // setOptions
  void* prefs = nullptr;
  void* extraOptions = nullptr;
  GLUtesselator* tess = nullptr;       // made on the first tessellated fill
  ViewCamera savedOrbitCamera;
  ViewCamera savedFreeCamera;
  float color[3] = {0, 0, 0};          // pen colour r, g, b (0..1)
  float bkgcol[3] = {1, 1, 1};         // background colour (box behind boxed text)
  float transparency = 0;              // > 0: primitives draw with alpha 1 - transparency
  float scaleFactor = 1.0f;            // copied in by the scenario layer; not read here
  float lineWidth = 1.0f;              // pixels; 0: outlines are not drawn
  float pointSize = 1.0f;
  int32_t scenarioFlag = 0;            // set by the scenario layer; not read here
  double modelMatrix[16] = {};         // grabMatrices
  double projMatrix[16] = {};
  int32_t viewport[4] = {};
  Array<DrawCallback> drawCallbacks;   // mode MDELETE

  // The class-wide pen stacks.
  static Array<PenWidthRecord> lineWidthStack;
  static Array<PenColourRecord> colorStack;
  static Array<PenColourRecord> bkgColorStack;

  // ---- construction and binding ----
  explicit OpenGlLib(const char* name);
  ~OpenGlLib();
  OpenGlLib(const OpenGlLib&) = delete;
  OpenGlLib& operator=(const OpenGlLib&) = delete;

  void setInterface(void* active_tool, void* keybd, MouseState* mouse, void* mselect,
                    GuiRect* slctd_area, GuiRect* lzoom_area, RtcSharedMem* rtc_shm,
                    FILE* stream);
  void setOptions(void* prefs, void* dbOptions, void* extra = nullptr);
  void setOptionSwitch();
  // |(top - bottom) * (right - left)| of the rectangle; 0 without one.
  int selectedAreaSize() const;
  int zoomAreaSize() const;
  // Background colour of the 3D window (the OpenGL clear colour).
  void setScreenBackground(float r, float g, float b);

  // ---- pen state ----
  void pushColor();
  void setColor(int rgb, float factor = 1.0f);
  void setColor(float r, float g, float b);
  void popColor();
  void pushBkgColor();
  void setBkgColor(int rgb);
  void setBkgColor(float r, float g, float b);
  void popBkgColor();
  void pushLineWidth();
  void setLineWidth(float w);  // below 1e-7 (negative included) stores 0
  void popLineWidth();
  void setStipple(int factor);  // glLineStipple(factor, 0xAAAA), enabled; the caller disables
  // Empties the line-width and pen-colour stacks (not the background stack).
  static void clearHeaps();

  // The two drawing conventions every primitive follows.
  // Stroke: false (draw nothing) when the line width is 0; otherwise sets the line width and
  // the pen colour, with alpha 1 - transparency when withAlpha and transparency > 0.
  bool beginStroke(bool withAlpha);
  // Fill: -1 (draw nothing) when line width and transparency are both 0; otherwise sets the
  // line width and the colour, enabling blending when transparent; returns 1 when it did.
  int beginFill();
  static void endFill(int blended);

  // ---- view and projection ----
  void initViewport(int w, int h);
  void setViewport(int w, int h);
  void set2D();
  void restoreProjection();
  void beginOverlay();
  void endOverlay();
  void grabMatrices();
  // Window position of a point with the grabbed matrices; a shared pair.
  float* project(float x, float y, float z);
  // World x, y under a pixel (depth read back); a shared pair, z in unprojectedZ.
  float* unproject(float px, float py);
  static float unprojectedZ;

  // ---- frames and callbacks ----
  void beginFrame();
  void endFrame();
  int clearAndSwap();
  DrawCallback* addDrawCallback(const char* name, void (*function)());
  void removeDrawCallback(const char* name);
  DrawCallback* enableDrawCallback(const char* name);
  DrawCallback* disableDrawCallback(const char* name);
  DrawCallback* findDrawCallback(const char* name);

  // ---- camera (camera.cpp) ----
  void setOrbitCamera();
  void setFreeCamera();
  void resetCamera(const Coord3D* centre);
  void setCameraCentre(const Coord3D* centre);
  void turnCamera(float amount);
  void tiltCamera(float amount);
  void moveCameraForward(float amount);
  void moveCameraSideways(float amount);
  void zoomCamera(float amount);
  void updateCamera();

  // ---- lines, polylines, fills and points (lines.cpp) ----
  int drawLine(float x1, float y1, float x2, float y2);
  void drawStippledLine(float x1, float y1, float x2, float y2, int factor);
  void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2);
  void drawStippledLine3D(float x1, float y1, float z1, float x2, float y2, float z2,
                          int factor);
  void drawLineStrip(int count, const Coord2D* points);
  void drawLineStripList(Array<Coord2D>& points);
  void drawStippledLineStrip(int count, const Coord2D* points, int factor);
  void drawLineStrip3D(int count, const Coord3D* points);
  void drawLineStripList3D(Array<Coord3D>& points);
  void drawStippledLineStrip3D(int count, const Coord3D* points, int factor);
  void drawPolyline(int count, const Coord2D* points, float z, int closed);
  void drawPolyline3D(int count, const Coord3D* points, int closed);
  void fillConvexPolygon(int count, const Coord2D* points, float z);
  void fillConvexPolygon3D(int count, const Coord3D* points);
  void fillPolygon(int count, const Coord2D* points, float z);
  void fillPolygon3D(int count, const Coord3D* points);
  void beginTessPolygon();
  void endTessPolygon();
  void drawPoint(float x, float y);
  void drawPoint3D(float x, float y, float z);

  // ---- circles, ellipses, arcs and sectors (circles.cpp) ----
  // Segments of a circle of radius r: (r * 80 - 500 + 4000) / 195 clamped to [20, 300].
  static float segmentValue(float r);
  static int segmentsRounded(float r);    // half up (full circles, ellipses)
  static int segmentsTruncated(float r);  // truncated before clamping (half circles, bulges)
  void drawCircle(float x, float y, float r);
  void drawCircle3D(float x, float y, float z, float r);
  void fillCircle(float x, float y, float r);
  void fillCircle3D(float x, float y, float z, float r);
  void drawEllipse(float x, float y, float rx, float ry);
  void fillEllipse(float x, float y, float rx, float ry);
  void drawArc(float x, float y, float r, float start, float sweep, int withCentre);
  void drawArc3D(float x, float y, float z, float r, float start, float sweep, int withCentre);
  void fillSector(float x, float y, float r, float start, float sweep);
  void drawSemicircle(const Coord2D* p1, const Coord2D* p2, int direction);
  void drawSemicircleArrow(const Coord2D* p1, const Coord2D* p2, int direction, int arrowSize);
  void drawSemicircle3D(const Coord3D* p1, const Coord3D* p2, int direction);
  void drawBulgeArc(const Coord2D* p1, const Coord2D* p2, float bulge, int direction,
                    int unused = 0);
  void drawCircleXCross(float x, float y, float r);
  void drawCircleCross(float x, float y, float r);

  // ---- flat shapes, solids, textures and text: declared below by their units ----
};

// Chooses and sets the window pixel format of a surface: double-buffered RGBA, 24 colour bits,
// 32 depth bits (the closest offered). 1, or 0 with "bSetupPixelFormat error: ..." in the
// runtime log.
int bSetupPixelFormat(GlSurface* dc);

// Points the shared 2D vertex buffer of the tessellated fills holds (it only grows).
int tessBufferCapacity2D();

// The runtime GUI's drawing context.
extern OpenGlLib ogl_drw;
