// Elevation pictures: grid projection, the layer picture and its renderer, grid pictures,
// hill shading and the export of every grid as a 24-bit bitmap with its corner text.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/folders.h"
#include "core/paths.h"
#include "database/db_options.h"
#include "draw/opengl_lib.h"
#include "maps/elev_map.h"
#include "maps/map_engine.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

// A grid name as one file name: separators become '_' and a leading dot is guarded, so that
// an export never leaves its folder.
std::string safeFileName(const std::string& name) {
  // An empty name turns into "grid", so out holds at least one character and the look at out[0]
  // below is valid.
  std::string out = name.empty() ? std::string("grid") : name;
  for (char& c : out)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  // Separators are already replaced here, so "../a" has become ".._a" and leaves as "_.._a".
  if (out[0] == '.') out.insert(out.begin(), '_');
  return out;
}

// The layer file's folder (with its separator) and base name: "%s%s".
std::string exportFolder(const std::string& layerFile) {
  // The result is the layer file's directory followed by its base name, so the bitmaps of a layer
  // sit in a folder beside the layer file. A path without a directory gives just the base name,
  // relative to the working directory, and an empty path gives an empty string, which the callers
  // take as "no export possible".
  if (layerFile.empty()) return "";
  const std::string dir = pathHasDir(layerFile.c_str()) ? pathGetDir(layerFile.c_str()) : "";
  return dir + pathGetBase(layerFile.c_str());
}

// Low byte first, the byte order of bitmap files, whatever the machine uses. Bits above the lower
// 16 are dropped by the casts, which lets put32 pass its whole value for the lower half.
void put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

bool isViewMode1(const OpenGlLib* ctx) { return ctx && ctx->viewMode == VIEW_ORBIT; }

}  // namespace

// --- grid --------------------------------------------------------------------------------------

void ElevGrid::project(float zoom) {
  (void)zoom;
  // Without a layer or its terrain the old screen corners stay as they are.
  const TerrainRep* t = owner ? owner->terrain : nullptr;
  if (!t) return;
  for (int k = 0; k < 4; k++) {
    // Corners 0 and 1 lie diagonally opposite, and shade() interpolates its cell positions between
    // just these two screen points, so they must be current before it runs.
    const Coord3D s = t->toScreen(corner[k].x, corner[k].y, 0);
    screen[k][0] = s.x;
    screen[k][1] = s.y;
  }
  diagonal = std::hypot(double(screen[1][0]) - screen[0][0], double(screen[1][1]) - screen[0][1]);
  // In the orbit view renderPicture draws nothing and each grid carries its own picture instead.
  // It is built once, while still empty, and takes every cell at twice the layer's reduction; a
  // reduction of 0 gives step 0, which buildPicture refuses.
  if (isViewMode1(owner->options) && picture.empty()) buildPicture(2 * owner->reduction);
}

// Thins the grid by taking one cell in step along both axes, without averaging. The integer
// division keeps the indexes inside the grid: 301 rows at step 4 give 75 picture rows, the last
// one read from row 74 * 4 = 296. Returns the number of picture rows, or 0 when nothing was built.
int ElevGrid::buildPicture(int step) {
  if (step < 1 || cells.empty() || !owner) return 0;
  if (!picture.alloc(rows / step, cols / step)) return 0;
  for (int i = 0; i < picture.nx; i++) {
    for (int j = 0; j < picture.ny; j++) {
      const ElevCell& e = at(i * step, j * step);
      PictureCell& p = picture.at(i, j);
      if (owner->noDataOn && e.height == owner->noDataValue) {
        p.blank = 1;
        p.height = 0;
        continue;
      }
      // The stored shade 0..255 becomes a brightness 0..1 for the colour bands; heights below zero
      // use their own set of bands, and zero itself belongs to the positive ones.
      uint8_t rgb[3] = {0, 0, 0};
      owner->bandColour(rgb, e.height < 0 ? owner->negBands : owner->posBands, e.height,
                        e.shade / 255.0f);
      p.r = rgb[0];
      p.g = rgb[1];
      p.b = rgb[2];
      p.blank = 0;
      p.height = e.height;
    }
  }
  return picture.nx;
}

// Gives each cell a brightness from the angle between the ground's normal and the direction to the
// light. The ground at a cell is the triangle of the cell, its neighbour in the next row and the
// diagonal neighbour, so the loops stop one short of the last row and column. Positions are in
// screen units, which is why project() must have run first.
void ElevGrid::shade(int on, const float light[3], float factor) {
  if (rows < 2 || cells.empty()) return;
  const double sx0 = screen[0][0], sx1 = screen[1][0];
  const double sy0 = screen[0][1], sy1 = screen[1][1];
  auto X = [&](int t) { return sx0 + t * (sx1 - sx0) / rows; };
  auto Y = [&](int i) { return sy0 + i * (sy1 - sy0) / cols; };
  for (int t = 0; t < rows - 1; t++) {
    for (int i = 0; i < cols - 1; i++) {
      // With shading off every cell visited gets the same brightness, so switching off also needs
      // a pass over the grid to overwrite the old slopes.
      double value = 255.0 * factor;
      if (on) {
        const double p1[3] = {X(t), Y(i), double(at(t, i).height)};
        const double p2[3] = {X(t + 1), Y(i), double(at(t + 1, i).height)};
        const double p3[3] = {X(t + 1), Y(i + 1), double(at(t + 1, i + 1).height)};
        const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        const double v[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
        double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]};
        // The normal on the upper side of the ground, whatever way the screen axes run.
        if (n[2] < 0)
          for (double& k : n) k = -k;
        const double l[3] = {light[0] - p1[0], light[1] - p1[1], light[2] - p1[2]};
        const double nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double ll = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
        double a = 0;
        if (nn > 0 && ll > 0) {
          // Rounding can push the cosine slightly past 1 or -1, where acos returns no number,
          // hence the clamp. A zero-length normal or light vector skips this and leaves the angle
          // at 0, which counts as fully lit.
          const double c = (n[0] * l[0] + n[1] * l[1] + n[2] * l[2]) / (nn * ll);
          a = std::acos(std::max(-1.0, std::min(1.0, c)));
        }
        // A slope that faces the light (a small angle to its normal) is bright, one that
        // turns away from it dark.
        value = (180.0 - std::fabs(a * 180.0 / 3.14159265358979323846)) * 255.0 / 180.0 * factor;
      }
      const int s = static_cast<int>(value);
      at(t, i).shade = static_cast<uint8_t>(std::max(0, std::min(255, s)));
    }
  }
}

std::string ElevGrid::bitmapPath() const {
  const std::string folder = owner ? exportFolder(owner->path) : "";
  if (folder.empty()) return "";
  return folder + "/" + safeFileName(name) + ".bmp";
}

// Renders this grid into a temporary picture, packs it as an uncompressed bitmap with one pixel
// for r cells along each axis, and then writes the text file with the geographic corners. Returns
// 1 when both files are done; a failure of the bitmap ends the call before the text is begun.
int ElevGrid::exportBitmap(int r, float factor) {
  if (!owner || cells.empty() || r < 1) return 0;
  const std::string file = bitmapPath();
  if (file.empty()) return 0;
  const int w = cols / r, h = rows / r;
  if (w < 1 || h < 1) return 0;
  ElevPicture pic;
  if (!pic.alloc(w, h)) return 0;
  // In export mode renderPicture multiplies the pixel index by the layer's reduction. The thinning
  // is already contained in w and h, so the reduction has to be 1 for the w by h pixels to span
  // the grid from corner to corner.
  owner->reduction = 1;
  const float origin[2] = {0.0f, 0.0f};
  owner->renderPicture(pic, origin, corner[0], corner[1], w, h, 1.0f, true, this);
  // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16,
  // while 4 pixels take 12 and need no padding.
  const uint32_t stride = (3u * uint32_t(w) + 3u) & ~3u;
  // The 54 bytes are the file header of 14 and the info header of 40. Filling with zeros also
  // settles the padding and the header fields not set below, among them the compression field,
  // where 0 means none.
  std::vector<uint8_t> bmp(54 + size_t(stride) * size_t(h), 0);
  uint8_t* p = bmp.data();
  p[0] = 'B';
  p[1] = 'M';
  put32(p + 2, uint32_t(bmp.size()));  // the whole file, row padding counted
  put32(p + 10, 54);
  put32(p + 14, 40);
  put32(p + 18, uint32_t(w));
  // A positive height means that the bottom row is stored first. That fits the picture, whose row
  // 0 lies at the lower corner, so the rows are copied without turning them over.
  put32(p + 22, uint32_t(h));
  put16(p + 26, 1);
  put16(p + 28, 24);
  for (int j = 0; j < h; j++) {
    uint8_t* row = p + 54 + size_t(j) * stride;
    for (int i = 0; i < w; i++) {
      const PictureCell& c = pic.at(i, j);
      uint8_t* px = row + size_t(i) * 3;
      if (c.blank) {
        px[0] = px[1] = px[2] = 255;
      } else {
        // Pixels are stored blue, green, red. The factor brightens the colours up to the cap of
        // 255, and blank cells are written white instead of in the map background.
        px[0] = static_cast<uint8_t>(std::min(255.0f, c.b * factor));
        px[1] = static_cast<uint8_t>(std::min(255.0f, c.g * factor));
        px[2] = static_cast<uint8_t>(std::min(255.0f, c.r * factor));
      }
    }
  }
  deleteTexture();  // made from the bitmap this export replaces
  FILE* f = wholeFileCreateAsGiven(file.c_str());
  if (!f) {
    elevLog("elevation export: %s cannot be created", file.c_str());
    return 0;
  }
  const bool written = std::fwrite(bmp.data(), 1, bmp.size(), f) == bmp.size();
  if (!wholeFileFinish(f, written)) return 0;
  const std::string text = file.substr(0, file.size() - 4) + ".txt";
  FILE* t = wholeFileCreateAsGiven(text.c_str());
  if (!t) {
    elevLog("elevation export: %s cannot be created", text.c_str());
    return 0;
  }
  // The corners are copied because convertToLLA changes its object, and the grid must keep its own
  // in their present coordinates.
  WCoord a(corner[0]), b(corner[1]);
  a.convertToLLA();
  b.convertToLLA();
  std::fprintf(t, "lower-left:   %f, %f\n", a.lat, a.lon);
  std::fprintf(t, "upper-left:   %f, %f\n", b.lat, a.lon);
  std::fprintf(t, "upper-right:  %f, %f\n", b.lat, b.lon);
  std::fprintf(t, "lower-right:  %f, %f\n", a.lat, b.lon);
  std::fprintf(t, "image width:  %d\n", w);
  std::fprintf(t, "image height: %d\n", h);
  std::fprintf(t, "reduction:    %d\n", r);
  return wholeFileCommit(t) ? 1 : 0;
}

void ElevGrid::removeBitmap() {
  deleteTexture();
  const std::string file = bitmapPath();
  if (!file.empty()) std::remove(file.c_str());
}

void ElevGrid::loadTexture(OpenGlLib* context) {
  // A loaded texture is kept and a failed one is not tried again. A missing bitmap just returns,
  // so a later call can still pick up a file exported in the meantime.
  if (!context || texture || texture.failed()) return;
  const std::string file = bitmapPath();
  if (file.empty() || !fileExists(file.c_str())) return;
  int w = 0, h = 0;
  texture.take(context->getTexture(file.c_str(), &w, &h));
  if (!texture) mapTextureMissing(file.c_str());
}

// --- layer -------------------------------------------------------------------------------------

void ElevMap::project(float scale, int mode) {
  (void)mode;
  projectPicture(scale);
}

// Projects every grid on each call, but renders the layer picture anew only when its size, the
// zoom or the position has changed enough to be seen. A locked picture is left alone after the
// grids are projected.
void ElevMap::projectPicture(float zoom) {
  if (grids.empty() || !terrain) return;
  for (const auto& g : grids) g->project(zoom);
  if (pictureLocked) return;
  const int r = std::max<int>(1, reduction);
  // One picture cell covers r by r screen pixels: a view 1000 pixels wide at reduction 4 needs 250
  // columns.
  const int nx = terrain->width / r, ny = terrain->height / r;
  if (nx != picture.nx || ny != picture.ny) {
    lastZoom = 0;
    lastGrid = nullptr;
    picture.alloc(nx, ny);
  }
  const WCoord o = terrain->getOrigin(WC_XYZ);
  const Coord3D s = terrain->toScreen(o.x, o.y, 0);
  // The tolerance is one percent of the new zoom. A lastZoom of 0, set by resetPicture and after a
  // change of size, exceeds it for any positive zoom and so forces a new picture.
  if (std::fabs(lastZoom - zoom) > zoom / 100) {
    makePicture(zoom);
    lastZoom = zoom;
  } else if (std::hypot(s.x - lastCentre[0], s.y - lastCentre[1]) > 1.0f) {
    makePicture(zoom);
  } else {
    return;
  }
  // The position is stored only when a picture was made. Small moves therefore add up against the
  // last rendered position until they pass one pixel.
  lastCentre[0] = s.x;
  lastCentre[1] = s.y;
}

void ElevMap::makePicture(float factor) {
  lastZoom = 0;
  lastGrid = nullptr;
  // In screen mode the terrain's own projection decides what is drawn; the bounds, width, height
  // and factor passed here matter only to an export. That is why the setters below can pass 1.0.
  renderPicture(picture, pictureOrigin, boundsMin, boundsMax, elevPictureWidth(), elevPictureHeight(),
                factor, false);
}

void ElevMap::resetPicture() {
  lastZoom = 0;
  lastGrid = nullptr;
}

// Fills a picture by looking up the elevation cell beneath each pixel and colouring it by height
// band and shade. An export spreads the pixels between the two given corners, while the screen
// mode asks the terrain for the world position. With only set, other grids that overlap it do not
// contribute.
void ElevMap::renderPicture(ElevPicture& pic, const float origin[2], const WCoord& lower,
                            const WCoord& upper, int width, int height, float factor,
                            bool exportMode, ElevGrid* only) {
  if (pic.empty() || isViewMode1(options)) return;
  if (!exportMode && !terrain) return;
  if (!exportMode) renders++;
  WCoord lo(lower), hi(upper);
  lo.convertTo(WC_XYZ);
  hi.convertTo(WC_XYZ);
  const DbOptions* opts = mapOptions();
  const uint32_t bg = opts ? static_cast<uint32_t>(opts->mapBackground) : 0u;
  const uint8_t back[3] = {uint8_t(bg), uint8_t(bg >> 8), uint8_t(bg >> 16)};
  const int r = std::max<int>(1, reduction);
  std::vector<double> xs(size_t(pic.nx)), ys(size_t(pic.ny));
  if (exportMode) {
    const double w = width * factor, h = height * factor;
    for (int i = 0; i < pic.nx; i++) xs[size_t(i)] = lo.x + (hi.x - lo.x) * (r * i + origin[0]) / w;
    for (int j = 0; j < pic.ny; j++) ys[size_t(j)] = lo.y + (hi.y - lo.y) * (r * j + origin[1]) / h;
  } else {
    // Just two screen points are converted to world coordinates and the rest is interpolated
    // between them, which spares a conversion for each pixel and assumes that the view's axes run
    // along the world's.
    const WCoord w0 = terrain->screenToWorldF(origin[0], origin[1]);
    const WCoord w1 =
        terrain->screenToWorldF(origin[0] + float(r * pic.nx), origin[1] + float(r * pic.ny));
    for (int i = 0; i < pic.nx; i++) xs[size_t(i)] = w0.x + (w1.x - w0.x) * i / pic.nx;
    for (int j = 0; j < pic.ny; j++) ys[size_t(j)] = w0.y + (w1.y - w0.y) * j / pic.ny;
  }
  WCoord p(0, 0, 0, WC_XYZ);
  for (int i = 0; i < pic.nx; i++) {
    p.x = xs[size_t(i)];
    for (int j = 0; j < pic.ny; j++) {
      p.y = ys[size_t(j)];
      PictureCell& c = pic.at(i, j);
      const ElevCell* e = only ? (only->contains(p) ? only->findCell(p) : nullptr) : findCell(p);
      if (!e) {
        c.r = back[0];
        c.g = back[1];
        c.b = back[2];
        c.blank = 1;
        c.height = 0;
      } else if (noDataOn && e->height == noDataValue) {
        c.blank = 1;
        c.height = 0;
      } else {
        uint8_t rgb[3] = {0, 0, 0};
        bandColour(rgb, e->height < 0 ? negBands : posBands, e->height, e->shade / 255.0f);
        c.r = rgb[0];
        c.g = rgb[1];
        c.b = rgb[2];
        c.height = e->height;
        c.blank = 0;
      }
    }
  }
}

// The marker is applied while rendering and the stored heights are not touched, so switching it
// off brings the marked heights back.
void ElevMap::setNoData(int on, int16_t value) {
  if (pictureLocked || on == noDataOn) return;
  noDataOn = static_cast<int16_t>(on);
  noDataValue = value;
  makePicture(1.0f);
}

void ElevMap::setShading(int on) {
  if (pictureLocked || on == shading) return;
  shading = static_cast<int16_t>(on);
  shadeGrids();
}

void ElevMap::setShadeFactor(float factor) {
  shadeFactor = factor;
  shadeGrids();
}

// Recomputes the shade of the enabled grids with one light shared by all, then redraws.
// lightPosition moves the light along a diagonal of the layer's screen rectangle: at 0 it stands
// at the x of the lower bound and the y of the upper one, at 1 at the opposite corner. With x from
// 100 to 500, a position of 0.25 gives 200.
void ElevMap::shadeGrids() {
  if (!terrain) return;
  const Coord3D a = terrain->toScreen(boundsMin.x, boundsMin.y, 0);
  const Coord3D b = terrain->toScreen(boundsMax.x, boundsMax.y, 0);
  const float light[3] = {a.x + (b.x - a.x) * lightPosition, b.y + (a.y - b.y) * lightPosition,
                          lightHeight};
  for (const auto& g : grids) {
    if (g->disabled) continue;
    g->project(terrain->scale);
    g->shade(shading, light, shadeFactor);
  }
  makePicture(1.0f);
}

void ElevMap::setPictureSize(int nx, int ny) {
  if (pictureLocked || (nx == picture.nx && ny == picture.ny)) return;
  lastZoom = 0;
  lastGrid = nullptr;
  picture.alloc(nx, ny);
}

// Stops at the first grid that fails and leaves the bitmaps already written in place. After the
// loop the picture is emptied and locked, so projectPicture no longer renders it until
// removeBitmaps lifts the lock.
int ElevMap::exportBitmaps(int r, float factor) {
  const std::string folder = exportFolder(path);
  if (folder.empty()) return 0;
  if (!dirExists(folder.c_str()) && !dirCreate(folder.c_str())) {
    elevLog("elevation export: folder %s cannot be made", folder.c_str());
    return 0;
  }
  int ok = 1;
  for (const auto& g : grids) {
    if (!g->exportBitmap(r, factor)) {
      ok = 0;
      break;
    }
  }
  picture.clear();
  pictureLocked = 1;
  return ok;
}

int ElevMap::exportBitmapsToData(const char* name, int r, float factor) {
  if (!name || !*name) return 0;
  const char* install = getCorvaneDir();
  if (!install || !*install) {
    elevLog("elevation export: no installation folder (CORVANE_DIR is not set)");
    return 0;
  }
  // Only the file name is taken: the export stays in the installation's elevation folder.
  path = mapCut(std::string(install) + "/Data/Elev/" + pathGetName(name), 256);
  pictureLocked = 1;
  const int ok = exportBitmaps(r, factor);
  if (terrain) terrain->updateView(VIEW_CHANGED);
  return ok;
}

// The lock stands for bitmaps in use, so files are deleted only while it is set. Clearing it
// together with lastZoom lets the next projectPicture render the layer again.
void ElevMap::removeBitmaps() {
  if (pictureLocked)
    for (const auto& g : grids) g->removeBitmap();
  pictureLocked = 0;
  lastZoom = 0;
  lastGrid = nullptr;
}
