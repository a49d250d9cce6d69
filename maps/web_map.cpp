// The online tile layer: tile system, tile tree, cache and download, settings record.
#include "maps/web_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/folders.h"
#include "core/paths.h"
#include "database/database.h"
#include "draw/opengl_lib.h"
#include "maps/map_engine.h"
#include "maps/map_text.h"
#include "maps/terrain_rep.h"
#include "core/tcp_client.h"
#include "core/whole_file.h"

namespace {

// Metres. Every resolution and tile width here derives from this sphere, whose equator is about
// 40,075,017 m long.
constexpr double kEarthRadius = 6378137.0;
constexpr double kPi = 3.14159265358979323846;
// load passes this to readRecord as the body version, so a stand-alone file is read with the
// newest branch of each version test there.
constexpr int kCurrentBodyVersion = 610;
constexpr size_t kNoTileBody = 1033;       // the server's answer where it has no tile
constexpr size_t kTileBodyCap = 4u << 20;  // a tile picture is far smaller

double clip(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// The environment is read once, on the first call. The reference lets the setter overwrite the
// same string, so a later change of the environment variable has no effect.
std::string& tokenSetting() {
  static std::string token = std::getenv("CORVANE_TILE_TOKEN") ? std::getenv("CORVANE_TILE_TOKEN")
                                                                : "";
  return token;
}

std::string& hostSetting() {
  static std::string host = std::getenv("CORVANE_TILE_HOST") ? std::getenv("CORVANE_TILE_HOST")
                                                              : "";
  return host;
}

// "host" or "host:port"; false for an empty host or a port outside 1..65535.
bool splitHostPort(const std::string& text, std::string* host, int* port) {
  // Without a colon, substr(0, npos) takes the whole text and port 80 stays.
  const size_t colon = text.rfind(':');
  *host = text.substr(0, colon);
  *port = 80;
  if (colon != std::string::npos) {
    char* end = nullptr;
    const long p = std::strtol(text.c_str() + colon + 1, &end, 10);
    // The first test refuses "host:" with nothing after the colon, and *end refuses trailing
    // characters as in "80x".
    if (!*(text.c_str() + colon + 1) || *end || p < 1 || p > 65535) return false;
    *port = static_cast<int>(p);
  }
  return !host->empty();
}

// Takes degrees and returns the flat map coordinates in which tile corners are kept.
WCoord flatOf(double lat, double lon) {
  WCoord c(lat, lon, 0, WC_LLA);
  c.convertTo(WC_XYZ);
  return c;
}

// The header's Content-Type, lower case; empty when there is none.
std::string contentType(const std::string& header) {
  std::string lower = header;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The leading newline ties the match to the start of a header line. The status line comes first,
  // so a field is always preceded by one. The 14 added below is the length of this search text.
  const size_t at = lower.find("\ncontent-type:");
  if (at == std::string::npos) return "";
  size_t b = at + 14;
  while (b < lower.size() && lower[b] == ' ') b++;
  // Stopping at a semicolon drops parameters: "image/png; q=1" gives "image/png".
  const size_t e = lower.find_first_of("\r\n;", b);
  return lower.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// Judges by the first bytes, for answers that carry no Content-Type. A body shorter than a
// signature simply does not match it.
bool looksLikePicture(const std::string& body) {
  static const char* const magic[] = {"\x89PNG", "\xff\xd8\xff", "GIF8", "BM"};
  for (const char* m : magic)
    if (body.compare(0, std::strlen(m), m) == 0) return true;
  return false;
}

// The database of the layer's own map area goes before the current one. The result is null when
// there is neither, and callers then skip the drawing entry.
PluginTable* pluginsFor(const WebMap* layer) {
  Database* db = layer && layer->terrain && layer->terrain->database ? layer->terrain->database
                                                                     : currentDatabase();
  return db ? &db->plugins : nullptr;
}

constexpr int kForgetTile = 21;   // to the drawing entry: this tile's children go
constexpr int kForgetLayer = 16;  // to the drawing entry: the whole tree goes

}  // namespace

// --- tile system ---------------------------------------------------------------------------------

double tileGroundResolution(double lat, int level) {
  lat = clip(lat, -TILE_MAX_LATITUDE, TILE_MAX_LATITUDE);
  // The circumference at this latitude divided by the map's width in pixels. At the equator and
  // level 1 that is 40,075,017 / 512, about 78,272 m a pixel.
  return std::cos(lat * kPi / 180) * 2 * kPi * kEarthRadius / (256.0 * std::ldexp(1.0, level));
}

// Pixels count from the north-west corner, x eastwards and y southwards. Latitude 0, longitude 0
// at level 1 gives 256.5 on both axes, cut to pixel 256, which lies in tile 1,1. The upper clip
// keeps longitude 180 on the last pixel, 511. At level 23 the largest pixel is 2,147,483,647,
// which just fits an int.
void latLongToPixelXY(double lat, double lon, int level, int* px, int* py) {
  // Without this clip a pole would give a sine of 1 or -1, and the logarithm below would have no
  // finite value.
  lat = clip(lat, -TILE_MAX_LATITUDE, TILE_MAX_LATITUDE);
  lon = clip(lon, -180, 180);
  const double mapSize = 256.0 * std::ldexp(1.0, level);
  const double s = std::sin(lat * kPi / 180);
  const double x = (lon + 180) / 360 * mapSize + 0.5;
  const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * kPi)) * mapSize + 0.5;
  *px = static_cast<int>(clip(x, 0, mapSize - 1));
  *py = static_cast<int>(clip(y, 0, mapSize - 1));
}

// Gives the north-west corner of the pixel, not its middle. Pixels beyond the map are clipped to
// the last one, so the map's far east and south edges can't be obtained from here; setupTile sets
// them itself.
void pixelXYToLatLong(int px, int py, int level, double* lat, double* lon) {
  const double mapSize = 256.0 * std::ldexp(1.0, level);
  const double x = clip(px, 0, mapSize - 1) / mapSize - 0.5;
  const double y = 0.5 - clip(py, 0, mapSize - 1) / mapSize;
  *lat = 90 - 360 * std::atan(std::exp(-y * 2 * kPi)) / kPi;
  *lon = 360 * x;
}

// Tile x 1, y 2 at level 2: the high bits are 0 and 1 and give '2', the low bits are 1 and 0 and
// give '1', so the key is "21". Dropping the last digit names the parent tile.
std::string tileXYToQuadKey(int tx, int ty, int level) {
  std::string key;
  for (int i = level; i > 0; i--) {
    const int mask = 1 << (i - 1);
    key += static_cast<char>('0' + ((tx & mask) ? 1 : 0) + ((ty & mask) ? 2 : 0));
  }
  return key;
}

// A null key counts as empty. The outputs are written only on success, so a caller's values
// survive a refused key.
bool quadKeyToTileXY(const char* key, int* tx, int* ty, int* level) {
  const size_t n = key ? std::strlen(key) : 0;
  if (n == 0 || n > TILE_MAX_LEVEL) return false;
  int x = 0, y = 0;
  for (size_t i = 0; i < n; i++) {
    // The first digit carries the highest bit. In "21" the '2' sets y bit 2 and the '1' sets x bit
    // 1, giving tile 1,2 again.
    const int mask = 1 << (n - 1 - i);
    const char c = key[i];
    if (c < '0' || c > '3') return false;
    if (c == '1' || c == '3') x |= mask;
    if (c == '2' || c == '3') y |= mask;
  }
  *tx = x;
  *ty = y;
  *level = static_cast<int>(n);
  return true;
}

// Tile width halves with each level, so the first hit from the deepest level upwards is the
// smallest tile that is wide enough. For 1000 m, level 16 is about 611 m wide and level 15 about
// 1223 m, so the answer is 15.
int levelForSize(double metres) {
  for (int l = TILE_MAX_LEVEL; l >= 1; l--)
    if (256.0 * tileGroundResolution(0, l) > metres) return l;
  return 1;
}

// --- settings --------------------------------------------------------------------------------

const char* webMapToken() { return tokenSetting().c_str(); }
// Null clears the token. A pointer obtained earlier from webMapToken may no longer be valid after
// this call, because the string's storage can move.
void setWebMapToken(const char* token) { tokenSetting() = token ? token : ""; }
const char* webMapHost() { return hostSetting().c_str(); }
void setWebMapHost(const char* host) { hostSetting() = host ? host : ""; }

// --- the tree ----------------------------------------------------------------------------------

TileTree::TileTree(WebMap* owner) : layer(owner), factor(owner ? owner->alpha : 1.0f) {}

// Sends nothing to the drawing entry; WebMap::freeTree does that before it resets the tree.
TileTree::~TileTree() { deleteSubtree(root); }

// Works from the leaves up, and drops each texture while its node still exists. The pointer is
// null afterwards, so hasChildren is false for a parent whose children went this way.
void TileTree::deleteSubtree(std::unique_ptr<TileNode>& tile) {
  if (!tile) return;
  for (auto& c : tile->child) deleteSubtree(c);
  dropTileTexture(tile.get());
  tile.reset();
}

// The position only selects the tile: any point inside it gives the same corners and key. Finding
// the picture may run a download, so the call can wait on the network.
void TileTree::setupTile(TileNode* tile, const WCoord& position, int lvl) {
  WCoord p;
  position.convertedCopy(p, WC_LLA);
  int px = 0, py = 0;
  latLongToPixelXY(p.lat, p.lon, lvl, &px, &py);
  const std::string key = tileXYToQuadKey(px / 256, py / 256, lvl);
  int tx = 0, ty = 0;
  // Reading the key back gives the tile numbers, so that corners and picture belong to the same
  // tile.
  quadKeyToTileXY(key.c_str(), &tx, &ty, &lvl);
  double north = 0, west = 0, south = 0, east = 0;
  pixelXYToLatLong(tx * 256, ty * 256, lvl, &north, &west);
  // On the last column or row this pixel is clipped: at level 1, pixel 512 becomes 511, which is
  // longitude 179.296875 instead of 180. The two tests below put the true edge in.
  pixelXYToLatLong(tx * 256 + 256, ty * 256 + 256, lvl, &south, &east);
  // The far edge is the next tile's first pixel; the last tile of a row ends at the edge.
  if ((tx + 1) * 256.0 >= 256.0 * std::ldexp(1.0, lvl)) east = 180;
  if ((ty + 1) * 256.0 >= 256.0 * std::ldexp(1.0, lvl)) south = -TILE_MAX_LATITUDE;
  tile->corner[0] = flatOf(south, west);
  tile->corner[1] = flatOf(north, west);
  tile->corner[2] = flatOf(north, east);
  tile->corner[3] = flatOf(south, east);
  if (layer && layer->terrainAlt) setAltitudes(tile, 1);
  tile->level = static_cast<int16_t>(lvl);
  const std::string path = tilePath(key, lvl);
  if (!path.empty()) {
    tile->picture.name = "x" + key;
    tile->picture.path = path;
  } else {
    tile->picture.name = "root";
    tile->picture.path = floorPicture();
    // The mark stops split from asking for children here, and selectTile draws the tile as it is,
    // with the floor picture.
    tile->failed = 1;
  }
}

int TileTree::split(TileNode* tile) {
  // Level 22 is the last that splits, which makes level 23 the deepest tile.
  if (!tile || tile->failed || tile->level > TILE_MAX_LEVEL - 1) return 0;
  WCoord centre((tile->corner[0].x + tile->corner[3].x) / 2,
                (tile->corner[0].y + tile->corner[1].y) / 2,
                (tile->corner[0].z + tile->corner[1].z + tile->corner[2].z + tile->corner[3].z) / 4);
  // Index of the corner each child lies towards, in child order; corners are stored in a different
  // order.
  const int toward[4] = {1, 2, 0, 3};  // north-west, north-east, south-west, south-east
  int failures = 0;
  for (int i = 0; i < 4; i++) {
    tile->child[i] = std::make_unique<TileNode>();
    // A point halfway from the centre to a corner lies well inside that quadrant, so setupTile
    // picks the right child and not a neighbour across an edge.
    WCoord at = centre.middle(tile->corner[toward[i]]);
    setupTile(tile->child[i].get(), at, tile->level + 1);
    failures += tile->child[i]->failed;
  }
  // With one to three failures the children stay, the failed ones showing the floor picture. With
  // four there is nothing finer to show, so the tile becomes a leaf again. refineTile and
  // expandTile then mark it failed, which prevents the same four requests at the next view change.
  if (failures == 4) {
    dropChildren(tile);
    return 0;
  }
  return 1;
}

int TileTree::dropChildren(TileNode* tile) {
  if (!tile || !tile->hasChildren()) return 1;
  // The call comes before the deletion because it hands over the tile's pointer.
  if (PluginTable* plugins = pluginsFor(layer))
    plugins->call(PLG_WebMapDraw, layer ? layer->options : nullptr, tile, kForgetTile);
  for (auto& c : tile->child) deleteSubtree(c);
  return 1;
}

// Must run on new tiles before refineTile or selectTile sees them, since both decide by the screen
// corners and the diagonal set here.
void TileTree::projectTiles(TileNode* tile, float scale) {
  (void)scale;  // the map area's own scale is part of its transform
  if (!tile || !layer || !layer->terrain) return;
  for (int i = 0; i < 4; i++)
    tile->screen[i] = layer->terrain->toScreen(tile->corner[i].x, tile->corner[i].y, tile->corner[i].z);
  const double dx = tile->screen[2].x - tile->screen[0].x, dy = tile->screen[2].y - tile->screen[0].y;
  // Pixels from the south-west to the north-east corner: a tile 300 wide and 400 high gives 500.
  // This is the value compared with minTile.
  tile->diagonal = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
  for (auto& c : tile->child) projectTiles(c.get(), scale);
}

// With on at 0, or without a map area, the heights go back to 0 for the whole subtree.
void TileTree::setAltitudes(TileNode* tile, int on) {
  if (!tile) return;
  for (WCoord& c : tile->corner)
    c.z = on && layer && layer->terrain ? layer->terrain->getAlt(c) : 0;
  for (auto& c : tile->child) setAltitudes(c.get(), on);
}

void TileTree::clearDraw(TileNode* tile) {
  if (!tile) return;
  tile->draw = 0;
  for (auto& c : tile->child) clearDraw(c.get());
}

std::string TileTree::floorPicture() const {
  const char* dir = getCorvaneDir();
  return std::string(dir ? dir : "") + "/Data/Map/Servers/" + layer->serverName() + "/" +
         layer->styleLetter() + "_floor.png";
}

// Looks in the cache first, then asks the server. An empty result makes setupTile mark the tile
// failed.
std::string TileTree::tilePath(const std::string& key, int lvl) {
  const char* dir = getCorvaneDir();
  if (!dir || !layer) return "";
  // Keys hold the digits 0 to 3 only, so the file stays inside the cache folder.
  int tx = 0, ty = 0, checked = 0;
  if (!quadKeyToTileXY(key.c_str(), &tx, &ty, &checked)) return "";
  const std::string styleFolder = std::string(dir) + "/Data/Map/Servers/" + layer->serverName() +
                                  "/" + layer->styleLetter();
  const std::string folder = styleFolder + "/" + std::to_string(lvl);
  // One missing level folder makes the folders of all 23 levels, so tiles of the other levels find
  // theirs ready.
  if (!dirExists(folder.c_str()))
    for (int l = 1; l <= TILE_MAX_LEVEL; l++) dirCreate((styleFolder + "/" + std::to_string(l)).c_str());
  // The cached file is named after the format the server is asked for, so that the picture
  // decoder chosen by the extension reads it.
  const char* format = ".jpeg";
  const std::string file = folder + "/" + key + format;
  // A cached file is used whatever its age; clearCache is the way to have it fetched again.
  if (fileExists(file.c_str())) return file;
  if (layer->customServer || !*webMapHost()) return "";  // no server to ask
  const std::string address = std::string("http://") + webMapHost() + "/tiles/" +
                              layer->styleLetter() + key + format + "?g=637" +
                              layer->shadingQuery() + "&token=" + webMapToken();
  return download(address, file) ? file : "";
}

// Runs the whole exchange before it returns. The file is created only after status, size and type
// have been checked, so an error page does not end up in the cache as a tile.
int TileTree::download(const std::string& address, const std::string& file) {
  // Counted before any check, so failed attempts are included.
  requests++;
  std::string rest = address;
  for (const char* scheme : {"http://", "https://"})
    if (rest.compare(0, std::strlen(scheme), scheme) == 0) rest = rest.substr(std::strlen(scheme));
  const size_t slash = rest.find('/');
  const std::string hostText = rest.substr(0, slash);
  const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
  std::string host;
  int port = 80;
  // The fetch messages name the file and not the address, because the address contains the access
  // token.
  const std::string name = pathGetName(file.c_str());
  if (!splitHostPort(hostText, &host, &port)) {
    mapLog("Tile %s: no tile server host", name.c_str());
    return 0;
  }
  // HTTP/1.0 has no chunked bodies, so whatever follows the header can be taken as the picture.
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + hostText + "\r\n\r\n";
  TcpLimits limits;
  limits.maxBytes = kTileBodyCap;
  std::string answer, error;
  if (!tcpExchange(host.c_str(), port, request, &answer, limits, &error)) {
    mapLog("Tile %s not fetched: %s", name.c_str(), error.c_str());
    return 0;
  }
  size_t end = answer.find("\r\n\r\n");
  size_t skip = 4;
  if (end == std::string::npos) end = answer.find("\n\r\n\r");
  if (end == std::string::npos) {
    mapLog("Tile %s not fetched: answer without a header end", name.c_str());
    return 0;
  }
  const std::string header = answer.substr(0, end);
  const std::string body = answer.substr(end + skip);
  int status = 0;
  // The starred fields are read but not counted, so a good status line gives exactly 1. A redirect
  // counts as a failure, as does any status but 200.
  if (std::sscanf(header.c_str(), "HTTP/%*d.%*d %d", &status) != 1 || status != 200) {
    mapLog("Tile %s not fetched: status %d", name.c_str(), status);
    return 0;
  }
  // Left without a log line, since a missing tile is an ordinary answer.
  if (body.size() == kNoTileBody) return 0;  // the server has no tile there
  const std::string type = contentType(header);
  // A stated type must begin with "image/"; the first bytes decide only when no type is given.
  if (body.empty() || (type.empty() ? !looksLikePicture(body) : type.compare(0, 6, "image/") != 0)) {
    mapLog("Tile %s not fetched: the answer is no picture", name.c_str());
    return 0;
  }
  FILE* f = wholeFileCreateAsGiven(file.c_str());
  if (!f) {
    mapLog("Tile %s: cannot create %s", name.c_str(), file.c_str());
    return 0;
  }
  // A short write reaches wholeFileFinish as false, and its result decides whether the tile counts
  // as stored.
  const bool written = std::fwrite(body.data(), 1, body.size(), f) == body.size();
  if (!wholeFileFinish(f, written)) {
    mapLog("Tile %s: cannot write %s", name.c_str(), file.c_str());
    return 0;
  }
  return 1;
}

// Does nothing when the tile already has a texture. After a failure the texture stays empty, so
// the next call tries again.
void TileTree::loadTileTexture(TileNode* tile) {
  if (!tile || !layer || !layer->options || tile->picture.texture) return;
  int w = 0, h = 0;
  const int id = layer->options->getTexture(tile->picture.path.c_str(), &w, &h);
  if (!id) {
    mapTextureMissing(tile->picture.path.c_str());
    return;
  }
  tile->picture.texture.take(id);
  tile->picture.width = w;
  tile->picture.height = h;
  texturesPending = 0;
}

WCoord TileTree::tileCentre(const TileNode* tile) {
  return tile->corner[0].middle(tile->corner[2]);
}

// Looks up as many as 20 pictures: four level-1 tiles and four children of each. A child that
// can't be split stays as a leaf.
void TileTree::makeWorld() {
  root = std::make_unique<TileNode>();
  root->corner[0] = flatOf(-89, -179);
  root->corner[1] = flatOf(89, -179);
  root->corner[2] = flatOf(89, 179);
  root->corner[3] = flatOf(-89, 179);
  // Level 0 makes refineTile and selectTile go on to the children whatever the diagonal is, so the
  // world is shown through its tiles.
  root->level = 0;
  root->picture.name = "root";
  root->picture.path = floorPicture();
  // One point inside each level-1 tile, in child order.
  const double at[4][2] = {{60, -90}, {60, 90}, {-60, -90}, {-60, 90}};
  for (int i = 0; i < 4; i++) {
    root->child[i] = std::make_unique<TileNode>();
    setupTile(root->child[i].get(), flatOf(at[i][0], at[i][1]), 1);
    split(root->child[i].get());
  }
}

int TileTree::countTiles(const TileNode* tile) {
  if (!tile) return 0;
  int n = 1;
  for (const auto& c : tile->child) n += countTiles(c.get());
  return n;
}

int TileTree::countDrawn(const TileNode* tile) {
  if (!tile) return 0;
  int n = tile->draw ? 1 : 0;
  for (const auto& c : tile->child) n += countDrawn(c.get());
  return n;
}

// --- the layer ---------------------------------------------------------------------------------

WebMap::WebMap() : MapLayer(MLK_WebMap, nullptr, "tile", "online tile") {}

WebMap::~WebMap() { freeTree(); }

WebMap::WebMap(const WebMap& other) : MapLayer(other) { copySettings(other); }

// The tree goes first, while the layer still has its own options and map area for telling the
// drawing entry.
WebMap& WebMap::operator=(const WebMap& other) {
  if (this != &other) {
    freeTree();
    MapLayer::operator=(other);
    copySettings(other);
  }
  return *this;
}

// load also passes its result through this list, so a new setting must be added here or it is read
// from the file and lost.
void WebMap::copySettings(const WebMap& o) {
  level = o.level;
  minTile = o.minTile;
  prune = o.prune;
  world = o.world;
  option3 = o.option3;
  shown = o.shown;
  terrainAlt = o.terrainAlt;
  minBound = o.minBound;
  maxBound = o.maxBound;
  screenMin = o.screenMin;
  screenMax = o.screenMax;
  customServer = o.customServer;
  style = o.style;
  alpha = o.alpha;
  fileToken = o.fileToken;
}

// The drawing entry is told while the tree still exists. Without a tree it is not called.
void WebMap::freeTree() {
  if (!tree) return;
  if (PluginTable* plugins = pluginsFor(this)) plugins->call(PLG_WebMapDraw, options, this, kForgetLayer);
  tree.reset();
}

void WebMap::clear() {
  MapLayer::clear();
  freeTree();
  minBound = WCoord();
  maxBound = WCoord();
}

// The settings are copied; the copy has no tile tree until it is shown.
void WebMap::copyTo(MapLayer* other) const {
  if (!other || other == this) return;
  // The cast is unchecked, so the caller must pass a WebMap.
  WebMap* o = static_cast<WebMap*>(other);
  TerrainRep* keep = o->terrain;
  *o = *this;
  o->items = 0;
  // The target keeps its own map area, and a shown copy builds a tree for that area.
  o->terrain = keep;
  if (o->shown && o->terrain) o->build();
}

// The letter goes into the cache folder, the floor picture's name and the request, so changing it
// changes all three.
const char* WebMap::styleLetter() const {
  switch (style) {
    case 0: return "a";
    case 1: return "h";
    case 2:
    case 3: return "r";
    default: return "x";
  }
}

void WebMap::tileWidths(const WCoord& position, int lvl, double* eastWest, double* northSouth) const {
  WCoord p;
  position.convertedCopy(p, WC_LLA);
  const double g = 2 * kPi * kEarthRadius / std::ldexp(1.0, lvl);
  *eastWest = std::cos(kPi / 180) * g;
  *northSouth = std::cos(p.lat * kPi / 180) * g;
}

// The factor turns metres into screen pixels, 1 without a map area. At 0.001 pixels a metre and
// minTile 400, a level-7 tile measures about 313 pixels and a level-6 tile about 626, so the
// answer is 6.
int WebMap::levelForView() const {
  const double k = terrain ? double(terrain->getScale()) * terrain->pixelsPerMetre : 1.0;
  for (int l = TILE_MAX_LEVEL; l >= 1; l--)
    if (256.0 * tileGroundResolution(0, l) * k > minTile) return l;
  return 1;
}

void WebMap::show() {
  shown = 1;
  build();
}

void WebMap::hide() {
  shown = 0;
  freeTree();
  minBound = WCoord();
  maxBound = WCoord();
}

// Does nothing while a tree exists, so a caller that wants a new one must free the old one first,
// as rebuild does.
void WebMap::build() {
  if (!shown || tree || !terrain) return;
  if (world) {
    tree = std::make_unique<TileTree>(this);
    tree->makeWorld();
  } else {
    // The longer side decides, so that one tile is wide enough for the area in both directions.
    level = levelForSize(std::max(terrain->extentX, terrain->extentY));
    tree = std::make_unique<TileTree>(this);
    tree->root = std::make_unique<TileNode>();
    tree->setupTile(tree->root.get(), terrain->origin, level);
    const TileNode* r = tree->root.get();
    const WCoord lo = terrain->getMinBound(WC_XYZ), hi = terrain->getMaxBound(WC_XYZ);
    // All four comparisons are strict: an area that touches the tile's edge counts as outside.
    // Even a wide enough tile can miss part of the area when the area lies across a tile edge.
    const bool inside = lo.x > r->corner[0].x && lo.y > r->corner[0].y && hi.x < r->corner[2].x &&
                        hi.y < r->corner[2].y;
    if (!inside) {
      // Level 1 has no larger square of tiles to grow into, so the whole world takes its place.
      if (level == 1) {
        tree = std::make_unique<TileTree>(this);
        tree->makeWorld();
      } else {
        growOnce();
      }
    }
  }
  tree->factor = alpha;
  // The order matters: refine reads the projected sizes, and select marks tiles that refine may
  // just have made.
  tree->projectTiles(tree->root.get(), terrain->getScale());
  refine();
  select();
}

// The root becomes one quadrant of a new root of the same level; the three others are set up
// around it, going round the square from the old tile.
void WebMap::growOnce() {
  // The root is empty from here until the new one is moved in near the end.
  std::unique_ptr<TileNode> old = std::move(tree->root);
  const WCoord centre = TileTree::tileCentre(old.get());
  const WCoord& o = terrain->origin;
  // Direction from the area's origin to the old tile's centre. If the centre lies north-east, the
  // origin is in the tile's south-west part, so tiles are needed south and west and the old tile
  // becomes the north-east quadrant.
  double bearing = o.isType(WC_XYZ) ? o.headingToXY(centre.x, centre.y) : o.headingTo(centre);
  bearing *= 180 / kPi;
  enum { NW = 0, NE = 1, SW = 2, SE = 3 };
  const double north = 0, east = kPi / 2, south = kPi, west = -kPi / 2;
  struct Step {
    int quadrant;
    double bearing;
  };
  int first = NE;
  Step steps[3];
  // Negative bearings are west of north. A bearing of 45 keeps the old tile north-east, then adds
  // south-east, south-west and north-west, each bordering the one before.
  if (bearing >= 0 && bearing <= 90) {
    first = NE;
    steps[0] = {SE, south}, steps[1] = {SW, west}, steps[2] = {NW, north};
  } else if (bearing > 90) {
    first = SE;
    steps[0] = {SW, west}, steps[1] = {NW, north}, steps[2] = {NE, east};
  } else if (bearing >= -90) {
    first = NW;
    steps[0] = {NE, east}, steps[1] = {SE, south}, steps[2] = {SW, west};
  } else {
    first = SW;
    steps[0] = {NW, north}, steps[1] = {NE, east}, steps[2] = {SE, south};
  }
  auto top = std::make_unique<TileNode>();
  const int lvl = old->level;
  top->child[first] = std::move(old);
  // Moving the unique_ptr leaves the node where it is, so this plain pointer stays valid.
  const TileNode* previous = top->child[first].get();
  for (const Step& s : steps) {
    // Each step starts from the centre of the tile actually set up, so small errors in the widths
    // do not add up round the square.
    const WCoord c = TileTree::tileCentre(previous);
    double ew = 0, ns = 0;
    tileWidths(c, lvl, &ew, &ns);
    const double width = (s.bearing == north || s.bearing == south) ? ns : ew;
    const WCoord at = c.offsetBy(s.bearing, 0, width);
    top->child[s.quadrant] = std::make_unique<TileNode>();
    tree->setupTile(top->child[s.quadrant].get(), at, lvl);
    previous = top->child[s.quadrant].get();
  }
  // Each outer corner comes from the quadrant that reaches it.
  top->corner[0] = top->child[SW]->corner[0];
  top->corner[1] = top->child[NW]->corner[1];
  top->corner[2] = top->child[NE]->corner[2];
  top->corner[3] = top->child[SE]->corner[3];
  top->level = static_cast<int16_t>(lvl);
  top->draw = 1;
  top->picture.name = "root";
  top->picture.path = tree->floorPicture();
  tree->root = std::move(top);
  tree->projectTiles(tree->root.get(), 1.0f);
}

void WebMap::project(float scale, int mode) {
  (void)mode;
  if (shown && tree && tree->root) {
    tree->projectTiles(tree->root.get(), scale);
    refine();
    select();
  }
  // The bounds are projected even when the layer is hidden or has no tree.
  if (terrain) {
    const Coord3D a = terrain->toScreen(minBound.x, minBound.y, 0);
    const Coord3D b = terrain->toScreen(maxBound.x, maxBound.y, 0);
    screenMin = Coord2D{a.x, a.y};
    screenMax = Coord2D{b.x, b.y};
  }
}

int WebMap::refine() {
  if (!tree || !tree->root || !options || options->viewMode != VIEW_2D) return -1;
  return refineTile(tree->root.get());
}

// Splits visible leaves until the diagonal is no more than minTile. With minTile 400, a diagonal
// of 1000 becomes about 500 and then 250, where it stops. Children that already exist are visited
// without the window test.
int WebMap::refineTile(TileNode* tile) {
  if (minTile < tile->diagonal || tile->level == 0) {
    if (!tile->hasChildren() &&
        options->window.isSegmentVisible(tile->screen[0].x, tile->screen[0].y, tile->screen[2].x,
                                         tile->screen[2].y, 0.6f)) {
      if (!tree->split(tile)) {
        // The mark here also covers a tile at the deepest level. Its own picture stays in place
        // and is still drawn; it is only not split again.
        tile->failed = 1;
        return -1;
      }
      for (auto& c : tile->child) tree->projectTiles(c.get(), terrain ? terrain->getScale() : 1.0f);
    }
    // A child's -1 is ignored, so its siblings are still refined.
    for (auto& c : tile->child)
      if (c) refineTile(c.get());
  }
  return 1;
}

int WebMap::select() {
  if (!tree || !tree->root || !options || options->viewMode != VIEW_2D) return -1;
  selectTile(tree->root.get());
  return 1;
}

// A failed tile or a leaf is drawn itself, a tile outside the window loses its marks, and a tile
// still too large hands over to its children. A drawn tile therefore has no drawn tile above or
// below it.
void WebMap::selectTile(TileNode* tile) {
  // Tiles not visited keep no mark of an earlier view.
  if (tile->failed) {
    tile->draw = 1;
    for (auto& c : tile->child) tree->clearDraw(c.get());
    return;
  }
  if (!options->window.isSegmentVisible(tile->screen[0].x, tile->screen[0].y, tile->screen[2].x,
                                        tile->screen[2].y, 1.0f)) {
    tree->clearDraw(tile);
    return;
  }
  // The same size test as in refineTile; if the two differed, tiles could be split and then not
  // used.
  if (tile->hasChildren() && (minTile < tile->diagonal || tile->level == 0)) {
    for (auto& c : tile->child) selectTile(c.get());
    tile->draw = 0;
    return;
  }
  tile->draw = 1;
  for (auto& c : tile->child) tree->clearDraw(c.get());
  // Reached when the tile is small enough to be drawn itself. Zooming in later splits it again,
  // with pictures from the cache where they are there.
  if (prune) tree->dropChildren(tile);
}

void WebMap::reloadSettings() {
  // Building comes first, so that the bounds below are taken from the new tree.
  if (shown) build();
  if (tree && tree->root) {
    tree->factor = alpha;
    minBound = tree->root->corner[0];
    maxBound = tree->root->corner[2];
  }
}

int WebMap::updateAltitudes() {
  if (!tree || !tree->root) return 0;
  tree->setAltitudes(tree->root.get(), terrainAlt);
  return 1;
}

// Works on the map area and not on the window, so it can fetch many tiles: two full levels below
// one tile are 4 + 16 = 20.
int WebMap::expandTo(int lvl) {
  if (level >= lvl || !tree || !tree->root) return 0;
  int made = 0;
  expandTile(tree->root.get(), lvl, &made);
  return made;
}

int WebMap::expandTile(TileNode* tile, int lvl, int* made) {
  if (tile->failed || tile->level >= lvl) return 1;
  if (!tile->hasChildren() && terrain && terrain->overlapsBox(tile->corner[0], tile->corner[2])) {
    // One failed split ends the whole walk, since each caller above passes the 0 on. expandTo
    // still returns the number made until then, children with a floor picture included.
    if (!tree->split(tile)) {
      tile->failed = 1;
      return 0;
    }
    *made += 4;
    for (auto& c : tile->child) tree->projectTiles(c.get(), terrain->getScale());
  }
  for (auto& c : tile->child)
    if (c && !expandTile(c.get(), lvl, made)) return 0;
  return 1;
}

void WebMap::setCustomServer(int value) {
  // An unchanged value returns early, so the tree and its textures are not thrown away for
  // nothing.
  if (value == customServer) return;
  customServer = value;
  rebuild();
}

void WebMap::setStyle(int value) {
  if (value == style) return;
  style = value;
  rebuild();
}

void WebMap::rebuild() {
  freeTree();
  minBound = WCoord();
  maxBound = WCoord();
  build();
}

void WebMap::setAlpha(float value) {
  alpha = value;
  // The tree has its own copy of the factor, so both change together and no rebuild is needed.
  if (tree) tree->factor = value;
}

int WebMap::clearCache() {
  const char* dir = getCorvaneDir();
  if (dir) {
    // The floor picture lies beside this folder, not in it, so failed tiles still have one after
    // the removal.
    const std::string folder =
        std::string(dir) + "/Data/Map/Servers/" + serverName() + "/" + styleLetter();
    dirRemove(folder.c_str());
    dirCreate(folder.c_str());
  }
  // Runs even without an installation folder, so tiles marked failed get a new attempt.
  rebuild();
  return 1;
}

int WebMap::save(const char* file) {
  if (!file || !*file) return 0;
  // The bounds are taken from the tree just before writing; without a tree the stored ones are
  // written.
  if (tree && tree->root) {
    minBound = tree->root->corner[0];
    maxBound = tree->root->corner[2];
  }
  std::string p = file;
  // The ending is looked for anywhere in the name: "area" becomes "area.wmap", "area.wmap" stays.
  if (p.find(".wmap") == std::string::npos) p += ".wmap";
  FILE* f = wholeFileCreateAsGiven(p.c_str());
  if (!f) return 0;
  writeRecord(f);
  return wholeFileCommit(f);
}

int WebMap::load(const char* file) {
  if (!file || !*file) return 0;
  const std::vector<std::string> tries = layerFileTries(file, "tile");
  for (const std::string& p : tries) {
    FILE* f = std::fopen(p.c_str(), "r");
    if (!f) continue;
    // Reading goes into a copy because readRecord fills fields as it goes and may stop halfway.
    // The copy has no tree, so nothing is reported to the drawing entry.
    WebMap scratch(*this);
    MapIn in(f, p.c_str());
    const int ok = scratch.readRecord(in, kCurrentBodyVersion);
    std::fclose(f);
    // The first file that opens decides; a bad record does not lead on to the next name.
    if (!ok) return 0;  // the layer stays as it was
    freeTree();
    copySettings(scratch);
    reloadSettings();
    return 1;
  }
  return 0;
}

// Order and number of values must match readRecord line by line. The leading 12 tells it that
// alpha follows on the heights line.
void WebMap::writeRecord(FILE* f) const {
  std::fprintf(f, "%d\n", 12);
  std::fprintf(f, "%d\t%d\t%d\t%d\n", shown, option3, minTile, kindCode);
  std::fprintf(f, "%d\t%d\n", customServer, style);
  std::fprintf(f, "%d\t%f\n", terrainAlt, alpha);
  mapWriteToken(f, fileToken);
  std::fprintf(f, "%d\t%d\n", prune, world);
  minBound.write(f);
  maxBound.write(f);
}

// Fields missing from an older body keep their present values. Body version 500, for example, has
// server, heights, token and pruning, but no world value.
int WebMap::readRecord(MapIn& in, int v) {
  freeTree();
  items = 0;
  int rv = 0;
  if (!in.line("online tile record version", 1, "%d", &rv) ||
      !in.line("online tile settings", 4, "%d %d %d %d", &shown, &option3, &minTile, &kindCode))
    return 0;
  if (v > 461 && !in.line("online tile server", 2, "%d %d", &customServer, &style)) return 0;
  if (v > 462) {
    int ok = rv > 11 ? in.line("online tile heights", 2, "%d %f", &terrainAlt, &alpha)
                     : in.line("online tile heights", 1, "%d", &terrainAlt);
    std::string token;
    if (!ok || !in.token("online tile token", &token)) return 0;
    // Three asterisks count as no token.
    if (token == "***") token.clear();
    fileToken = token;
    // A token from a record replaces the user's setting for the whole process, even if a later
    // line of the record fails. An empty one leaves the setting alone.
    if (!token.empty()) setWebMapToken(token.c_str());
  }
  if (v >= 464) {
    int ok = v > 564 ? in.line("online tile pruning", 2, "%d %d", &prune, &world)
                     : in.line("online tile pruning", 1, "%d", &prune);
    if (!ok) return 0;
  }
  return in.coord("online tile bounds", &minBound) && in.coord("online tile bounds", &maxBound);
}
