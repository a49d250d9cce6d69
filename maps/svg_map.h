// The SVG layer of a map area (kind code 143, layer folder "SvgMap", file ".vgm"): drawings
// read from SVG files by our own subset reader (polygons, polylines, lines, texts and images;
// groups, paths, rectangles, circles, ellipses, transforms and style attributes are not
// interpreted), flipped to an upward y axis, placed in flat map metres (one SVG unit a metre
// from the origin given) and cropped to their view box. Rectangles, circles and ellipses come
// only from ".vgm" files. The layer projects its shown elements to screen floats; the pixels
// are drawn by the "SvgMapDraw" entry (maps/layer_draw.h). Style values are kept in
// hundredths (stroke width 1.5 is 150), colours as 0xBBGGRR. Texts are kept whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/wcoord.h"
#include "maps/map_layer.h"
#include "maps/picture_texture.h"

struct SymbolDef;
class SvgMap;

// Element kinds: the index of the element's list in a drawing and of the layer's hide flag.
enum SvgKind {
  SVG_Polygon = 0, SVG_Polyline = 1, SVG_Rect = 2, SVG_Circle = 3, SVG_Ellipse = 4,
  SVG_Line = 5, SVG_Image = 6, SVG_Text = 7, SVG_Path = 8
};
constexpr int SVG_KINDS = 9;
constexpr int VGM_VERSION = 13;

// One element. The fields of the other kinds stay zero.
struct SvgItem {
  uint8_t kind = 0;
  uint8_t flag = 0;
  uint8_t missing = 0;      // an image whose picture file was not found; never cleared
  int16_t strokeWidth = 0;  // hundredths
  int16_t opacity = 0;      // hundredths: stroke opacity, fill opacity of texts
  int32_t colour = 0;       // stroke colour, text colour
  // polygons and polylines (points in world units; screenPoints after projection)
  int16_t fillOpacity = 0;
  int32_t fillColour = 0;
  uint8_t filled = 0;
  uint8_t closed = 0;
  std::vector<Coord2D> points, screenPoints;
  // anchored kinds: rectangles, ellipses, circles, images, texts
  float x = 0, y = 0, screenX = 0, screenY = 0;
  int16_t width = 0, height = 0;  // rectangles and images; an ellipse's two radii
  int16_t radius = 0;             // circles
  // lines
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float screenX1 = 0, screenY1 = 0, screenX2 = 0, screenY2 = 0;
  // images and texts
  std::string href;
  int32_t extra = 0;
  uint8_t fontSize = 1;
  std::string fontFamily;
  std::string text;

  int count() const { return static_cast<int>(points.size()); }
};

// One SVG file placed on the map.
class SvgDrawing {
 public:
  // A new drawing tells the "SvgMapDraw" entry (code 16) once, as clear does.
  explicit SvgDrawing(SvgMap* owner);
  ~SvgDrawing();
  SvgDrawing(const SvgDrawing&) = delete;
  SvgDrawing& operator=(const SvgDrawing&) = delete;
  // A deep copy bound to another layer.
  std::unique_ptr<SvgDrawing> copyFor(SvgMap* owner) const;

  // Reads an SVG file placed at origin (type 99: left in flipped SVG units). 1 read (also when
  // a comment never ends: what came before stays); 0 when the file cannot be opened or the
  // "<svg" tag has no view box.
  int readSvg(const char* path, const WCoord& origin);
  // One drawing of the ".vgm" text of that version; 0 when cut short or malformed.
  int read(MapIn& in, int version);
  void write(FILE* f) const;
  // Tells "SvgMapDraw" (code 16), then frees every element.
  void clear();
  // Re-initialisation for a layer: option 0, factor 1, index -1, no name, bound, cleared.
  void reinit(SvgMap* owner);

  void project();
  void updateBounds();
  void moveBy(float dx, float dy);
  void moveTo(const WCoord& point);
  void scale(float sx, float sy);
  void scaleTo(const WCoord& point);
  void rotateView(const WCoord& centre, float angle);
  void crop(const WCoord& lo, const WCoord& hi);
  void loadPictures();
  float width() const;
  float height() const;

  // The list of a kind (0..8), or null.
  std::vector<std::unique_ptr<SvgItem>>* list(int kind);
  int total() const;
  void setIndex(int i) { index = i; }

  std::string name;    // file name without folder and extension (at most 79 characters)
  std::string folder;  // folder of the SVG file, trailing separator kept
  std::vector<std::unique_ptr<SvgItem>> items[SVG_KINDS];
  SvgMap* layer;
  int32_t option = 0;
  float factor = 1.0f;
  int32_t index = -1;
  WCoord minCorner, maxCorner;

 private:
  void add(std::unique_ptr<SvgItem> item);
  void prune();
  void fixPolys();
  void place(const WCoord& origin);
  bool hasMap() const;
};

class SvgMap : public MapLayer {
 public:
  SvgMap();
  ~SvgMap() override;
  // Copies are deep (drawings with their elements, picture records with texture id 0).
  SvgMap(const SvgMap& other);
  SvgMap& operator=(const SvgMap& other);

  // --- generic layer operations ----------------------------------------------------------------
  void clear() override { reset(); }
  int load(const char* file) override;
  int save(const char* file) override;
  void copyTo(MapLayer* other) const override;
  void writeSection(FILE* f) const override;
  int readSection(MapIn& in, int version) override;
  void project(float scale, int mode) override;
  int holdsData() const override { return !drawings.empty(); }
  int contentBounds(WCoord* lo, WCoord* hi) const override;

  // --- the layer -----------------------------------------------------------------------------
  // Deletes every drawing and picture record, zero bounds, no path, no hidden kinds.
  void reset();
  void write(FILE* f) const;
  // Replaces the layer with the ".vgm" text; 0 (a line in the process log, the layer as it
  // was) when the text is cut short, malformed or counts more than it can hold.
  int read(FILE* f);
  void reloadPictures();
  void updateBounds();
  int importSvg(const char* file, const WCoord& origin);
  void removeDrawing(SvgDrawing* drawing);
  void moveTo(const WCoord& point);
  void crop(const WCoord& lo, const WCoord& hi);

  uint8_t hiddenKinds[SVG_KINDS] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  float layerFactor = 1.0f;
  std::vector<std::unique_ptr<SvgDrawing>> drawings;
  std::vector<std::unique_ptr<SymbolDef>> pictures;
  // The GL texture of pictures[i] (its textureId is the same name), owned by the layer: each
  // goes with the layer's pictures, and only in the context that made it.
  std::vector<PictureTexture> pictureTextures;
  int32_t setting1 = 0, setting2 = 1, setting3 = 0;
  WCoord boundsMin, boundsMax;
  Coord2D screenMin{0, 0}, screenMax{0, 0};

 private:
  void copyContentsFrom(const SvgMap& other);
};
