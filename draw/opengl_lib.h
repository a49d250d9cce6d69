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
#include "draw/text_style.h"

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

  // The class-wide pen stacks. They own their records: what is left on them when the program
  // ends (a push without its pop outside a frame) is deleted with them.
  static DArray<PenWidthRecord> lineWidthStack;
  static DArray<PenColourRecord> colorStack;
  static DArray<PenColourRecord> bkgColorStack;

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

  // ---- shape batches (shape_batch.cpp) ----
  // Between beginShapeBatch and endShapeBatch (which nest) the flat shapes of this context,
  // drawLine, drawRect, drawPolyline and fillConvexPolygon at height 0 (fills opaque), are
  // gathered and drawn together at the outermost end, in one call for the lines and one for
  // the fills, with the pixels that drawing each at once gives: each shape gets a depth of
  // its own in the order drawn, and the depth test keeps it over the shapes drawn before it.
  // Any other drawing of the context draws what was gathered first. Shapes are drawn at once,
  // as outside a batch, where that could not give the same pixels: no depth buffer of at
  // least 16 bits, matrices that mix depth into x or y, the depth test, blending, stencil,
  // stipple, smoothing, texturing, lighting, fog, scissor or clip planes on, polygons not
  // filled, or selection or feedback mode. Afterwards the depth buffer holds the batch's
  // depths (a view that draws with the depth test clears it first). Drawing made with OpenGL
  // directly, not through the context, lands under the shapes gathered before it. The OpenGL
  // context current at the beginning stays current until the end, as in a text batch.
  void beginShapeBatch();
  void endShapeBatch();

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
  // Half circle from p1 to p2 about their midpoint, radius half their distance, turning by
  // the sign of direction (the turns of search pattern paths).
  void drawHalfCircle(const Coord2D* p1, const Coord2D* p2, int direction);
  void drawBulgeArc(const Coord2D* p1, const Coord2D* p2, float bulge, int direction,
                    int unused = 0);
  void drawCircleXCross(float x, float y, float r);
  void drawCircleCross(float x, float y, float r);

  // ---- flat shapes, solids, textures and text: declared below by their units ----

  // ---- flat shapes (shapes.cpp) ----
  // Sizes are full sides (s = size / 2); angles radians, clockwise about the centre; angle 0
  // takes the unrotated path. Strokes use the opaque pen colour (transparency ignored).
  void drawRect(float x1, float y1, float x2, float y2);
  void fillRect(float x1, float y1, float x2, float y2);
  void drawRotatedRect(float x, float y, float w, float h, float angle);
  void drawCrossedRect(float x1, float y1, float x2, float y2);
  void drawRotatedCrossedRect(float x, float y, float w, float h, float angle);
  // The w x h rectangle centred at (x - dx, y - dy), rotated about (x, y).
  void fillOffsetRect(float x, float y, float w, float h, float angle, float dx, float dy);
  void fillRotatedRect(float x, float y, float z, float w, float h, float angle);
  void drawSquare(float x, float y, float size);
  void drawRotatedSquare(float x, float y, float size, float angle);
  void drawCrossedSquare(float x, float y, float size);
  void drawRotatedCrossedSquare(float x, float y, float size, float angle);
  void fillSquare(float x, float y, float size);
  void fillRotatedSquare(float x, float y, float size, float angle);
  void drawSquare3D(const Coord3D* centre, float size);
  void drawRotatedSquare3D(const Coord3D* centre, float size, float angle);
  void drawRotatedRect3D(float x, float y, float z, float w, float h, float angle);
  void drawRect3D(const Coord3D* a, const Coord3D* b);
  void fillSquare3D(const Coord3D* centre, float size);
  void fillRotatedSquare3D(const Coord3D* centre, float size, float angle);
  void fillRect3D(const Coord3D* a, const Coord3D* b);
  // A square snapped to whole units with its corners cut by size / 3.
  void drawCutSquare(float x, float y, float size);
  void drawQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c, const Coord2D* d, float z);
  void drawCrossedQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c, const Coord2D* d);
  void fillQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c, const Coord2D* d);
  void drawQuad3D(const Coord3D* a, const Coord3D* b, const Coord3D* c, const Coord3D* d);
  void fillQuad3D(const Coord3D* a, const Coord3D* b, const Coord3D* c, const Coord3D* d);
  void drawTriangle(float x, float y, float size);      // apex up
  void drawTriangleDown(float x, float y, float size);  // apex down
  void drawRotatedTriangle(float x, float y, float size, float angle);
  void fillTriangle(float x, float y, float size, float angle);
  void fillEquilateral(float x, float y, float size);
  void fillEquilateralDown(float x, float y, float size);
  void drawTrianglePoints(const Coord2D* a, const Coord2D* b, const Coord2D* c);
  void drawTrianglePoints3D(const Coord3D* a, const Coord3D* b, const Coord3D* c);
  void drawBowTie(float x, float y, float size, float angle);
  void fillBowTie(float x, float y, float size, float angle);
  void drawDiamond(float x, float y, float size);
  void fillDiamond(float x, float y, float size);
  void drawCross(float x, float y, float size);
  void drawXCross(float x, float y, float size);
  // Grid lines inside the rectangle, divisions each way, at least 5 units apart.
  void drawGrid(float x1, float y1, float x2, float y2, int divisions);
  // (x, y) is the top-left corner; the box extends w right and h down; corner radius r.
  void drawRoundedRect(float x, float y, float w, float h, float r);
  // Filled, then outlined in black: the pen colour is black afterwards (not pushed).
  void fillRoundedRect(float x, float y, float w, float h, float r);
  // Filled arrow head pointing along the segment, at its end (middle 0) or its midpoint; in the
  // opaque pen colour whatever the line width. Nothing for a segment without x-y extent.
  void drawArrowHead(float x1, float y1, float z1, float x2, float y2, float z2, float size,
                     int middle);
  void drawArrowHeadOutline(float x1, float y1, float z1, float x2, float y2, float z2,
                            float size, int middle);

  // ---- solids and 3D symbols (solids.cpp) ----
  // Slices of spheres and cylinders (rule C): (R * 40 - 50 + 1000) / 99 truncated; the drawing
  // keeps it within [2, 1000], and within [2, 256] for spheres (GLUT's vertex index limit).
  static int solidSlices(float r);
  // Steps of spherical sectors each way (rule B): (R * 30 - 250 + 10000) / 495, in [20, 100].
  static int sectorSteps(float r);
  void drawWireCube(float x, float y, float z, float size);
  void fillCube(float x, float y, float z, float size);
  void drawWireCone(float x, float y, float z, float size);
  void fillCone(float x, float y, float z, float size);
  void drawWireCylinder(float x, float y, float z0, float z1, float r);
  void fillCylinder(float x, float y, float z0, float z1, float r);
  // Tapered cylinder from p2 (radius r1) to p1 (radius r2); nothing when p1 = p2.
  void drawWireCylinderBetween(const Coord3D* p1, const Coord3D* p2, float r1, float r2);
  void fillCylinderBetween(const Coord3D* p1, const Coord3D* p2, float r1, float r2);
  void drawWireSphere(float x, float y, float z, float r);
  void drawSphere(float x, float y, float z, float r);
  // Patch of the sphere of that radius seen with the spans (radians) about heading and
  // elevation, with its edge rays.
  void drawWireSector(float x, float y, float z, float heading, float elevation, float hSpan,
                      float vSpan, float radius);
  void fillSector3D(float x, float y, float z, float heading, float elevation, float hSpan,
                    float vSpan, float radius);
  // Cone of the aperture (radians, at most 170 degrees) aimed from (x, y, z) along heading and
  // elevation, its base length away.
  void drawWireConeAimed(float x, float y, float z, float heading, float elevation,
                         float aperture, float length);
  void fillConeAimed(float x, float y, float z, float heading, float elevation, float aperture,
                     float length);
  // Cone with its base at p2 pointing to p1.
  void drawWireConeBetween(const Coord3D* p1, const Coord3D* p2, float aperture, float length);
  void fillConeBetween(const Coord3D* p1, const Coord3D* p2, float aperture, float length);
  void drawPrism(const Coord3D* a, const Coord3D* b, const Coord3D* c, const Coord3D* d,
                 float height);
  void drawBox(const Coord2D* p1, const Coord2D* p2, float z0, float z1);
  void drawRotatedBox(float x, float y, float z0, float w, float h, float height, float angle);
  void fillRotatedBoxSides(float x, float y, float z0, float w, float h, float height,
                           float angle);

  // ---- zone solids and map feature display (zone_solids.cpp) ----
  // Filled disc at height z (the circle segment rule).
  void fillDisc3D(float x, float y, float z, float r) { fillCircle3D(x, y, z, r); }
  // Filled box over the w x h rectangle turned by angle, from z0 to z0 + height: its four
  // sides, its bottom and its top.
  void fillBox(float x, float y, float z0, float w, float h, float height, float angle);
  int32_t fillSwitch = 1;                  // filled map shapes are drawn only while set
  int32_t displayMode = 0;                 // 2: hidden map features are drawn too
  int32_t selectionColour = 0x0000ffff;    // 0x00BBGGRR of selected map features
  int32_t outlineColour = 0x00ffffff;      // 0x00BBGGRR of map item outlines in editors

  // ---- textures and textured primitives (textures.cpp) ----
  // Every call reads the picture again into a new texture (no cache). The texture id, or 0
  // when the picture cannot be found or decoded (width and height then unwritten).
  int getTexture(const char* name, int* width, int* height);
  // The picture's path: name, else "./" and its file name, else "./<last folder>/<file name>";
  // "Cannot find texture: <name>" when none exists. The decoder follows the extension (".tga",
  // ".jpg", ".jpeg", ".png", ".gif", ".bmp", case ignored). *id = 0 first; true with the new
  // texture in *id.
  bool loadTexture(const char* name, int* id, int* width, int* height);
  // Binds the texture with nearest minification, linear magnification, modulate (the pen
  // colour tints it) or replace; returns id.
  int bindTexture(int id, int modulate);
  void drawTexturedQuad(const Coord2D* a, const Coord2D* b, const Coord2D* c, const Coord2D* d,
                        int id, int blend, int modulate);
  void drawTexturedRect(const Coord2D* p1, const Coord2D* p2, int id, int blend, int modulate);
  void drawTexturedRotatedQuad(float x, float y, float w, float h, float angle, int id,
                               int blend, int modulate);
  // Turned counter-clockwise by angle about the centre, the picture mirrored left to right.
  void drawTexturedRotatedRect(const Coord2D* centre, float w, float h, float angle, int id,
                               int blend, int modulate);
  void drawTexturedTriangle(const Coord2D* apex, const Coord2D* left, const Coord2D* right,
                            int id, int blend, int modulate);
  void drawTexturedTriangle3D(const Coord3D* apex, const Coord3D* left, const Coord3D* right,
                              int id, int blend, int modulate);
  void drawTexturedQuad3D(const Coord3D* a, const Coord3D* b, const Coord3D* c,
                          const Coord3D* d, int id, int blend, int modulate);

  // ---- text (text.cpp) ----
  // GLUT text with a font index (bitmap indices 0..6, stroke 0..1, clamped). Bitmap text sits
  // at the raster position: pixels, not scaled. Angles of stroke text are degrees.
  // Bitmap text is drawn from a texture of the font's glyphs, made once per context and font
  // from GLUT's own bitmaps (the same pixels, as quads); without one it falls back on GLUT.
  // Between beginTextBatch and endTextBatch (which nest) the bitmap text of the context is
  // gathered and drawn in one go at the outermost end, over whatever was drawn meanwhile: for
  // many labels at once, such as every entity's name. A batch keeps the strings it draws in
  // the font's texture, each as one quad (the same pixels as its glyphs), until the room for
  // them runs out while few of them are in use.
  void beginTextBatch();
  void endTextBatch();
  void drawText(float x, float y, const char* text, int index);
  void drawText3D(float x, float y, float z, const char* text, int index);
  void drawTextAt(float x, float y, float z, const char* text, int index);
  int drawBoxedText(float x, float y, const char* text, int index);
  void drawStrokeText(float x, float y, float angle, const char* text, float scale, int index);
  void drawBoxedStrokeText(float x, float y, float angle, const char* text, float scale,
                           int index);
  int textWidth(const char* text, int index);
  float strokeTextWidth(const char* text, int index, float scale);
  int charWidth(int index, char c);
  float strokeCharWidth(int index, float scale, char c);
  // Text with a style (GLUT font or font file).
  void drawStyledText(float x, float y, const char* text, TextStyle* style);
  void drawStyledBoxedText(float x, float y, const char* text, TextStyle* style);
  void drawStyledStrokeText(float x, float y, float angle, const char* text, TextStyle* style);
  void drawStyledBoxedStrokeText(float x, float y, float angle, const char* text,
                                 TextStyle* style);
  // In the 3D view modes in the style's colour.
  void drawStyledText3D(float x, float y, float z, const char* text, TextStyle* style);
  void drawStyledTextAt(float x, float y, float z, const char* text, TextStyle* style);
  float styleCharWidth(TextStyle* style, char c);
  float styleCharHeight(TextStyle* style, char c);
  float styleTextWidth(TextStyle* style, const char* text);
  // Font files: the cached font of the record's file name and size (loaded on first need).
  FtFont* getFont(FontFileRecord* record);
  void releaseFont(FontFileRecord* record);
  void clearFontCache();
  // A font-file text is drawn from the second call on: the first one loads the font.
  void drawFontText(float x, float y, const char* text, TextStyle* style);
  void drawFontText3D(float x, float y, float z, const char* text, TextStyle* style);
  void drawFontTextRotated(float x, float y, float angle, const char* text, TextStyle* style);
  void drawFontBoxedText(float x, float y, const char* text, TextStyle* style);
  void drawFontBoxedTextRotated(float x, float y, float angle, const char* text,
                                TextStyle* style);
  // The value formatted with format, which must hold exactly one floating-point conversion
  // (%e %f %g %a with flags, width and precision of at most three digits each; "%%" allowed);
  // any other format is drawn as it stands, never interpreted.
  void drawFontValue(float x, float y, const char* format, FtFont font, float value);
  // Double-byte text: the face is CHINESE_FONT (a font file or face name; read once per
  // process, "SimHei" when unset, which falls back to the installed CJK face).
  DbcsFont* createDbcsFont(int size);
  void drawDbcsText(int x, int y, int z, const char* text, DbcsFont* font);
};

// Chooses and sets the window pixel format of a surface: double-buffered RGBA, 24 colour bits,
// 32 depth bits (the closest offered). 1, or 0 with "bSetupPixelFormat error: ..." in the
// runtime log.
int bSetupPixelFormat(GlSurface* dc);

// Points the shared 2D vertex buffer of the tessellated fills holds (it only grows).
int tessBufferCapacity2D();

// Testing aid: shapes the shape batches have gathered since the program began.
long shapesGathered();
// Testing aid: texts the current context's glyph textures keep as labels, every font.
int textLabelsKept();

// The runtime GUI's drawing context.
extern OpenGlLib ogl_drw;
