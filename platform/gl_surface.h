// OpenGL surfaces: an X window or an offscreen (GLX pbuffer) drawable with a pixel format,
// a rendering context on it, make-current and buffer swap. The drawing library binds its
// contexts to these; nothing outside platform/ sees X11 or GLX.
// A surface owns its own display connection; contexts made on it must be deleted before it is
// closed (surfaceClose deletes any that are left). One thread uses a surface.
#pragma once

#include <cstdint>

struct GlSurface;  // a window or pbuffer with its display connection
struct GlContext;  // a rendering context made on a surface

// What a surface is drawn on.
enum GlSurfaceKind { GL_SURFACE_WINDOW = 0, GL_SURFACE_OFFSCREEN = 1 };

// Pixel-format request in the classic 40-byte descriptor layout; zero fields mean "don't care".
#pragma pack(push, 1)
struct GlPixelFormat {
  uint16_t nSize;
  uint16_t nVersion;
  uint32_t dwFlags;
  uint8_t iPixelType;
  uint8_t cColorBits;
  uint8_t cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift;
  uint8_t cAlphaBits, cAlphaShift;
  uint8_t cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
  uint8_t cDepthBits;
  uint8_t cStencilBits;
  uint8_t cAuxBuffers;
  uint8_t iLayerType;
  uint8_t bReserved;
  uint32_t dwLayerMask;
  uint32_t dwVisibleMask;
  uint32_t dwDamageMask;
};
#pragma pack(pop)
static_assert(sizeof(GlPixelFormat) == 40, "pixel format descriptor is 40 bytes");

// dwFlags bits and pixel types of GlPixelFormat.
constexpr uint32_t GLPF_DOUBLEBUFFER = 0x00000001;
constexpr uint32_t GLPF_DRAW_TO_WINDOW = 0x00000004;
constexpr uint32_t GLPF_SUPPORT_OPENGL = 0x00000020;
constexpr uint8_t GLPF_TYPE_RGBA = 0;

// True when an X display can be opened (DISPLAY set and the server answers). A server that
// refuses at first is asked again for about three seconds, once per process.
bool surfaceDisplayAvailable();

// Opens the display for a new surface of the given kind and size in pixels (at least 1x1);
// no drawable exists until surfaceSetPixelFormat. Null with a diagnostic on stderr when no
// display can be opened.
GlSurface* surfaceOpen(int kind, int width, int height, const char* title);

// Closest pixel format for the request: a 1-based format number, 0 when the display offers
// no format with an RGBA colour buffer that the surface kind can use. A request for more depth
// bits than any format has gets the deepest format offered.
int surfaceChoosePixelFormat(GlSurface* surface, const GlPixelFormat* request);

// Creates the surface's drawable with the chosen format (an X window, mapped, or a pbuffer);
// 1 on success, 0 when the format number is invalid, already set, or the drawable cannot be
// made. Also initialises the GLUT toolkit once per process (its fonts and solids need it).
int surfaceSetPixelFormat(GlSurface* surface, int format);

// Rendering context for the surface's format (direct rendering when the server allows it);
// null when the surface has no format yet or the context cannot be made.
GlContext* surfaceCreateContext(GlSurface* surface);
// Makes the context current on its surface; a null context releases the current one. 1 or 0.
int surfaceMakeCurrent(GlSurface* surface, GlContext* context);
// Swaps the front and back buffers of a double-buffered surface; 1 or 0 (null surface).
int surfaceSwapBuffers(GlSurface* surface);
// Deletes a context (releasing it first when it is current); null is ignored.
void surfaceDeleteContext(GlContext* context);
// The GLX context current on this thread, whoever made it (ours or a window toolkit's), as an
// opaque key; null when none is current. A key can come back for a later context once the
// first is destroyed: what is kept per key must be checked inside the context itself.
void* surfaceCurrentContextKey();
// Deletes the surface's remaining contexts, its drawable and its display connection.
void surfaceClose(GlSurface* surface);

// Initialises the GLUT toolkit once per process (its bitmap and stroke fonts and its solids
// refuse to work before). surfaceSetPixelFormat does it; window code that makes its OpenGL
// context some other way calls it once a display is open. false when there is no display.
bool surfaceInitGlut();

int surfaceWidth(const GlSurface* surface);
int surfaceHeight(const GlSurface* surface);
// Depth bits of the chosen format (0 before a format is set).
int surfaceDepthBits(const GlSurface* surface);
