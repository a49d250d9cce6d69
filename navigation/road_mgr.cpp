// The road manager: ownership, numbering, relinking, lookups, the node grid, copies and files.
#include "navigation/road_mgr.h"

#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/db_options.h"
#include "database/file_commit.h"
#include "database/plugin_table.h"
#include "database/scenario.h"
#include "navigation/rnav_db.h"
#include "core/whole_file.h"

// Owns the roads and nodes of a network and keeps their numbering, lookups, grid, copies and files
// consistent. Nodes live as long as some link uses them: newId recounts the uses, deletes the rest
// and numbers what remains. Files are read into a separate manager whose contents are taken over
// only when the whole part was readable. Links that were read must be connected by relinkAll
// before newId runs on them, because uses are counted through the links' node pointers. The grid
// only points at nodes and is a shortcut for searches by position.
int roadGeodesic() {
  DbOptions* o = currentOptions();
  return o ? o->geodesicRoads : 0;
}

RoadMgr::RoadMgr() : BaseItem(ROAD_MGR_TYPE, "RoadMgr") {
  roads.mode = MDELETE;
  nodes.mode = MDELETE;
}

RoadMgr::~RoadMgr() {
  // Set first so that newId and notifyDraw return at once if they are called while the roads and
  // nodes are being deleted.
  destroying = true;
  roads.clean(MDELETE);
  delete[] grid;
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->dying = true;
  nodes.clean(MDELETE);
  delete copyTable;
}

void RoadMgr::clear() {
  // The drawing plug-in hears of every road and node that goes.
  for (int i = 0; i < roads.nbElem(); i++) roads[i]->clear();
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->clear();
  // Roads go before nodes because their links point at them. The grid pointer is reset as the
  // manager lives on, and searches then use the plain list.
  roads.clean(MDELETE);
  delete[] grid;
  grid = nullptr;
  nodes.clean(MDELETE);
  changes++;
}

void RoadMgr::setScenario(Base* s) {
  scenario = s;
  for (int i = 0; i < roads.nbElem(); i++) roads[i]->setScenario(s);
}

void RoadMgr::addRoad(Road* r) {
  // A road the list does not accept is left untouched. Road ids start at 1: the third road added
  // gets id 3.
  if (!roads.addElem(r)) return;
  r->mgr = this;
  r->scenario = scenario;
  r->select(1);
  r->id = roads.nbElem();
}

Road* RoadMgr::createRoad(const char* n) {
  Road* r = new Road(n, this);
  addRoad(r);
  return r;
}

void RoadMgr::deleteRoad(Road* r) {
  roads.delItem(r, MDELETE);
  // Renumbering also deletes the nodes that only this road used.
  newId();
}

void RoadMgr::deleteLink(RoadLink* l) {
  // The road is fetched first because the link is gone after delItem. If this was its last link,
  // newId deletes the road too, so r is not used after that.
  Road* r = l->road;
  if (!r) return;
  r->links.delItem(l, MDELETE);
  changes++;
  r->updateLengths();
  newId();
}

// Pass append as 0 for a node that is already in the list; it then only gets its manager, id and
// place in the grid.
void RoadMgr::addNode(RoadNode* n, int sort, int append) {
  if (append) {
    nodes.addElem(n);
    n->select(1);
  }
  n->mgr = this;
  n->newId();
  if (sort) sortNodes();
  if (grid) addToBucket(n);
}

// Swaps neighbours until a pass changes nothing, so a list that is already in order costs one
// pass. Equal ids are not swapped, which is why the loop ends.
void RoadMgr::sortNodes() {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < nodes.nbElem(); i++)
      if (nodes[i + 1]->id < nodes[i]->id) {
        RoadNode* a = nodes.take(i);
        nodes.insertAt(i + 1, a);
        swapped = true;
      }
  }
}

// Afterwards a node's id equals its place in the list, counted from 0, while road ids count from
// 1. Names starting with a digit, '~' or '#' are treated as automatic and rewritten: the node at
// index 4 becomes "#5". Other names are kept. Pointers to unused nodes and to roads without links
// are invalid after this call.
int RoadMgr::newId() {
  if (destroying) return id;
  countNodeLinks();
  for (int i = 0; i < nodes.nbElem();) {
    RoadNode* n = nodes[i];
    if (n->uses > 0) {
      n->id = i;
      n->graphIndex = -1;
      const char c = n->name[0];
      if ((c >= '0' && c <= '9') || c == '~' || c == '#')
        n->setRawName(("#" + std::to_string(i + 1)).c_str());
      i++;
    } else {
      // The bucket entry has to go before the node does, or the grid would keep a pointer to
      // deleted memory.
      if (grid) removeFromBuckets(n);
      nodes.delElem(i, MDELETE);
    }
  }
  for (int i = 0; i < roads.nbElem(); i++) roads[i]->newId();
  for (int i = 0; i < roads.nbElem();) {
    Road* r = roads[i];
    if (r->links.nbElem()) {
      r->id = i + 1;
      r->newId();
      i++;
    } else {
      roads.delElem(i, MDELETE);
    }
  }
  sortNodes();
  return id;
}

void RoadMgr::unselectAll() {
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->select(0);
  for (int r = 0; r < roads.nbElem(); r++) {
    roads[r]->select(0);
    for (int i = 0; i < roads[r]->links.nbElem(); i++) roads[r]->links[i]->select(0);
  }
}

// The order matters. Nodes are sorted before the links look for them, and links are connected
// before newId, which would otherwise count no uses and delete the nodes. The grid comes last,
// when the set of nodes is settled.
void RoadMgr::relinkAll() {
  sortNodes();
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->relink();
  for (int r = 0; r < roads.nbElem(); r++) roads[r]->relink();
  setScenario(scenario);
  updateLengths();
  newId();
  classifyNodes();
  unselectAll();
  rebuildGrid();
}

// --- lookups -----------------------------------------------------------------------------------

RoadNode* RoadMgr::nodeById(int i) const {
  int lo = 0, hi = nodes.nbElem() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (nodes[mid]->id < i) lo = mid + 1;
    else if (nodes[mid]->id > i) hi = mid - 1;
    else return nodes[mid];
  }
  return nullptr;
}

// Without a grid, or for a point outside its bounds, the whole list is searched. Of several nodes
// at the same distance the first one wins. A node looking for its neighbour passes itself as
// excluded.
RoadNode* RoadMgr::nearestNode(const WCoord& p, RoadNode* excluded) const {
  const Array<RoadNode>* candidates = &nodes;
  if (grid && p.isInRect(boundsMin, boundsMax)) candidates = &grid[cellOf(p)];
  RoadNode* best = nullptr;
  double bestD = 1e9;
  for (int i = 0; i < candidates->nbElem(); i++) {
    RoadNode* n = candidates->get(i);
    if (n == excluded) continue;
    const double d = p.ctype == WC_XYZ ? p.rangeTo(n->pos) : p.distanceTo(n->pos);
    if (d < bestD) {
      bestD = d;
      best = n;
    }
  }
  return best;
}

RoadNode* RoadMgr::nodeNear(const WCoord& p, double distance) const {
  RoadNode* n = nearestNode(p, nullptr);
  if (!n) return nullptr;
  const double d = p.ctype == WC_XYZ ? p.rangeTo(n->pos) : p.distanceTo(n->pos);
  // A node at exactly the given distance does not count as near.
  return d < distance ? n : nullptr;
}

RoadNode* RoadMgr::nodeByName(const char* n) const {
  for (int i = 0; i < nodes.nbElem(); i++)
    if (strcmp(nodes[i]->name, n) == 0) return nodes[i];
  return nullptr;
}
Road* RoadMgr::roadByName(const char* n) const {
  for (int i = 0; i < roads.nbElem(); i++)
    if (strcmp(roads[i]->name, n) == 0) return roads[i];
  return nullptr;
}
Road* RoadMgr::roadById(int i) const {
  for (int k = 0; k < roads.nbElem(); k++)
    if (roads[k]->id == i) return roads[k];
  return nullptr;
}
RoadLink* RoadMgr::linkById(int i) const {
  for (int k = 0; k < roads.nbElem(); k++)
    if (RoadLink* l = roads[k]->findLinkById(i)) return l;
  return nullptr;
}
RoadLink* RoadMgr::linkByName(const char* n) const {
  for (int k = 0; k < roads.nbElem(); k++)
    if (RoadLink* l = roads[k]->findLinkByName(n)) return l;
  return nullptr;
}
Road* RoadMgr::selectedRoad() const {
  for (int k = 0; k < roads.nbElem(); k++)
    if (roads[k]->selCount > 0) return roads[k];
  return nullptr;
}
// Counts roads, not links: a road passing through n has two links there but adds one.
int RoadMgr::countRoadsAt(RoadNode* n) const {
  int c = 0;
  for (int k = 0; k < roads.nbElem(); k++) c += roads[k]->findLinkAt(n) != nullptr;
  return c;
}
// One link inside the rectangle is enough to keep the whole road. After a deletion k stays, since
// the next road has moved into its place.
void RoadMgr::keepRoadsInRect(const WCoord& c1, const WCoord& c2) {
  for (int k = 0; k < roads.nbElem();) {
    Road* r = roads[k];
    bool inside = false;
    for (int i = 0; !inside && i < r->links.nbElem(); i++) inside = r->links[i]->isInRect(c1, c2);
    if (inside) {
      k++;
    } else {
      roads.delElem(k, MDELETE);
      newId();
    }
  }
}

int RoadMgr::searchCode(const char* pattern, const char* text, int replace, Array<BaseItem>* hits) {
  if (costCode.searchReplace(pattern, text, replace) <= 0) return 0;
  if (hits) hits->addElem(this, UNIQ);
  return 1;
}

// --- grid --------------------------------------------------------------------------------------

int RoadMgr::cellOf(const WCoord& p) const {
  const float cx = (float)((boundsMax.x - boundsMin.x) / 10.0);
  const float cy = (float)((boundsMax.y - boundsMin.y) / 10.0);
  int row = cy > 0 ? (int)((p.y - boundsMin.y) / cy) : 0;
  int col = cx > 0 ? (int)((p.x - boundsMin.x) / cx) : 0;
  row = row < 0 ? 0 : (row >= ROAD_GRID ? ROAD_GRID - 1 : row);
  col = col < 0 ? 0 : (col >= ROAD_GRID ? ROAD_GRID - 1 : col);
  return row * ROAD_GRID + col;
}

// 500 nodes still have no grid, 501 do. The bounds must be complete before the first node is
// filed, because cellOf computes from them; they stay fixed until the next rebuild.
void RoadMgr::rebuildGrid() {
  delete[] grid;
  grid = nullptr;
  if (nodes.nbElem() <= ROAD_GRID_MIN_NODES) return;
  boundsMin = WCoord(999999999, 999999999, 0);
  boundsMax = WCoord(-999999999, -999999999, 0);
  for (int i = 0; i < nodes.nbElem(); i++) {
    const WCoord& p = nodes[i]->pos;
    if (p.x < boundsMin.x) boundsMin.x = p.x;
    if (p.y < boundsMin.y) boundsMin.y = p.y;
    if (p.x > boundsMax.x) boundsMax.x = p.x;
    if (p.y > boundsMax.y) boundsMax.y = p.y;
  }
  grid = new Array<RoadNode>[ROAD_GRID * ROAD_GRID];
  for (int i = 0; i < nodes.nbElem(); i++) addToBucket(nodes[i]);
}

void RoadMgr::addToBucket(RoadNode* n) {
  if (grid) grid[cellOf(n->pos)].addElem(n, UNIQ);
}
void RoadMgr::removeFromBuckets(RoadNode* n) {
  if (!grid) return;
  // All cells are searched instead of asking cellOf, because the node may have moved since it was
  // filed. MKEEP leaves the node itself to the node list.
  for (int c = 0; c < ROAD_GRID * ROAD_GRID; c++)
    if (grid[c].hasElem(n)) {
      grid[c].delItem(n, MKEEP);
      return;
    }
}
void RoadMgr::rebucket(RoadNode* n) {
  removeFromBuckets(n);
  addToBucket(n);
}

// --- copies ------------------------------------------------------------------------------------

void RoadMgr::copyTo(RoadMgr* t) {
  unselectAll();
  copyItem(t);
  if (scenario) t->scenario = scenario;
  if (view) t->view = view;
  costCode.copyTo(&t->costCode);
  t->storedSwitch = storedSwitch, t->mergeTraffic = mergeTraffic, t->mergeLength = mergeLength;
  t->snapDistance = snapDistance, t->nodeSearchRadius = nodeSearchRadius, t->costMode = costMode;
  t->clear();
  t->copyTable = new RoadCopyTable("copy", nodes.nbElem() + 1, 0);
  t->copyTable->mode = MDELETE;
  // Nodes are copied before roads: the table pairs each node with its copy, so the copied links
  // can be given the new nodes. It is needed only until the roads are done.
  for (int i = 0; i < nodes.nbElem(); i++)
    roadAddCopyPair(*t->copyTable, nodes[i], new RoadNode(nodes[i], t));
  for (int i = 0; i < roads.nbElem(); i++) t->addRoad(new Road(roads[i], t));
  delete t->copyTable;
  t->copyTable = nullptr;
  t->newId();
  t->buildTrafficLinks();
  t->relinkAll();
  t->settleCopy();
  t->changes = 0;
}

// --- records -----------------------------------------------------------------------------------

void RoadMgr::writeRoadsAndNodes(FILE* f) {
  fprintf(f, "%d\n", roads.nbElem());
  for (int i = 0; i < roads.nbElem(); i++) roads[i]->write(f);
  fprintf(f, "%d\n", nodes.nbElem());
  for (int i = 0; i < nodes.nbElem(); i++) nodes[i]->write(f);
}

int RoadMgr::write(FILE* f) {
  // Renumbering first means unused nodes are not written and the ids in the file have no gaps. The
  // version line is not part of this; saveFile writes it in front.
  newId();
  fprintf(f, "%d\t%d\t%f\n", costMode, storedSwitch, nodeSearchRadius);
  fprintf(f, "%d\t%d\t%d\n", 1, mergeTraffic, mergeLength);
  costCode.setOwner(ROAD_MGR_TYPE, scenario ? scenario->id : 0, 20, "costf", 0);
  costCode.write(f);
  writeRoadsAndNodes(f);
  return 1;
}

// Reads into this (empty) manager; 0 when the part is cut short or a count is not followed by
// its records.
int RoadMgr::readBody(FILE* f, int v, bool manager, bool presize) {
  if (manager) {
    // The locals start from the current values, so fields that an older version lacks keep their
    // defaults: version 225 has no radius, and earlier ones have only the mode.
    int mode = costMode;
    int16_t sw = storedSwitch;
    float radius = nodeSearchRadius;
    if (v > 225) {
      if (fscanf(f, "%d\t%hd\t%f\n", &mode, &sw, &radius) != 3) return 0;
    } else if (v == 225) {
      if (fscanf(f, "%d\t%hd\n", &mode, &sw) != 2) return 0;
    } else if (fscanf(f, "%d\n", &mode) != 1) {
      return 0;
    }
    costMode = mode, storedSwitch = sw, nodeSearchRadius = radius;
    if (v > 274) {
      int ignored = 0;
      int16_t mt = 0, ml = 0;
      if (fscanf(f, "%d\t%hd\t%hd\n", &ignored, &mt, &ml) != 3) return 0;
      mergeTraffic = mt, mergeLength = ml;
    }
    if (!costCode.read(f, v)) return 0;
  }
  int nRoads = 0, nNodes = 0;
  if (fscanf(f, "%d\n", &nRoads) != 1 || nRoads < 0) return 0;
  for (int i = 0; i < nRoads; i++) {
    Road* r = new Road("", this);
    if (!r->read(f, v)) {
      // The road is not in the list yet and must be deleted here. A node is listed before it is
      // read, so the list cleans it up.
      delete r;
      return 0;
    }
    addRoad(r);
  }
  if (fscanf(f, "%d\n", &nNodes) != 1 || nNodes < 0) return 0;
  // A node takes more than two bytes of the file: a count beyond that sizes nothing (the
  // reads below then stop at the end of the file).
  const long left = navBytesLeft(f);
  // With 1000 bytes left, a count of up to 500 reserves space; a larger one lets the list grow as
  // nodes are read.
  if (presize && nNodes > 0 && left >= 0 && nNodes <= left / 2) nodes.alloc(nNodes);
  for (int i = 0; i < nNodes; i++) {
    RoadNode* n = new RoadNode(nullptr, 0, 0);
    nodes.addElem(n);
    n->mgr = this;
    if (!n->read(f, v)) return 0;
    if (n->id < 0) n->newId();
    if (grid) addToBucket(n);
  }
  return 1;
}

// Taking items out of the other lists moves their ownership, so the temporary manager deletes none
// of them when it ends. Their mgr pointers must change for the same reason. Ids stay as read,
// because the links still have to be connected by them.
void RoadMgr::takeContents(RoadMgr& o) {
  clear();
  storedSwitch = o.storedSwitch, mergeTraffic = o.mergeTraffic, mergeLength = o.mergeLength;
  nodeSearchRadius = o.nodeSearchRadius, costMode = o.costMode;
  costCode.takeFrom(o.costCode);
  while (o.roads.nbElem()) {
    Road* r = o.roads.take(0);
    r->mgr = this;
    roads.addElem(r);
  }
  while (o.nodes.nbElem()) {
    RoadNode* n = o.nodes.take(0);
    n->mgr = this;
    nodes.addElem(n);
  }
  changes++;
}

int RoadMgr::read(FILE* f, int version) {
  RoadMgr fresh;
  if (!fresh.readBody(f, version, true, true)) {
    fprintf(stderr, "RoadMgr: the road part is cut short or malformed; roads left as they were\n");
    return 0;
  }
  takeContents(fresh);
  return 1;
}

int RoadMgr::readRuntime(FILE* f) {
  int v = 0;
  RoadMgr fresh;
  if (fscanf(f, "%d\n", &v) != 1 || !fresh.readBody(f, v, true, false)) {
    fprintf(stderr, "RoadMgr: the runtime road part is cut short or malformed\n");
    return 0;
  }
  takeContents(fresh);
  return 1;
}

// Opens for appending, so the road part lands after whatever the export already holds.
int RoadMgr::writeRuntime(const char* path) {
  FILE* f = fopen(path, "ab+");
  if (!f) return 0;
  writeRuntime(f);
  fflush(f);
  fclose(f);
  return 1;
}

int RoadMgr::writeRuntime(FILE* f) {
  newId();
  fprintf(f, "%d\n", DB_FILE_VERSION);
  fprintf(f, "%d\t%d\t%f\n", costMode, storedSwitch, nodeSearchRadius);
  fprintf(f, "%d\t%d\t%d\n", 1, mergeTraffic, mergeLength);
  costCode.write(f);
  writeRoadsAndNodes(f);
  return ferror(f) ? 0 : 1;
}

// --- drawing -----------------------------------------------------------------------------------

void RoadMgr::draw(OpenGlLib* context) {
  // The context is kept because clearing a road or node reports to the plug-in outside a frame
  // too.
  view = context;
  notifyDraw(scenario, 0);
}

void RoadMgr::notifyDraw(Base* object, int code) {
  if (destroying) return;
  Database* db = nullptr;
  // The type is checked before the cast. A scenario without a database, or another kind of owner,
  // falls back to the current database; with none at all, nothing is called.
  if (scenario && scenario->type == TT_Scenario) db = static_cast<ScnRep*>(scenario)->database;
  if (!db) db = currentDatabase();
  if (db) db->plugins.call(PLG_RoadDraw, static_cast<OpenGlLib*>(view), object, code);
}

// --- files -------------------------------------------------------------------------------------

namespace {
std::string scenarioFile(const char* folder, const char* scenarioName) {
  return std::string(folder) + "/" + scenarioName + ".rds";
}
// The shared road file of a path: a bare name lies in <data>/Shared/roads; a name without an
// extension gets "rds"; another extension gives "".
std::string sharedPath(const char* path) {
  if (!path || !*path) return "";
  std::string p = path;
  if (p.find('/') == std::string::npos && p.find('\\') == std::string::npos)
    p = std::string(getCorvaneData()) + "/Shared/roads/" + p;
  const size_t slash = p.find_last_of("/\\");
  const size_t dot = p.find_last_of('.');
  // A dot before the last slash belongs to a folder: "maps.v2/net" becomes "maps.v2/net.rds",
  // while "maps/net.txt" gives "".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return p + ".rds";
  return p.substr(dot + 1) == "rds" ? p : "";
}
}  // namespace

int RoadMgr::saveFile(const char* folder, const char* scenarioName) {
  if (!isPlainName(scenarioName) || !folder) return 0;
  return commitFile(scenarioFile(folder, scenarioName).c_str(), "road file", [this](FILE* f) {
    fprintf(f, "%d\n", DB_FILE_VERSION);
    return write(f);
  });
}

int RoadMgr::loadFile(const char* folder, const char* scenarioName) {
  if (!isPlainName(scenarioName)) return 0;
  FILE* f = fopen(scenarioFile(folder, scenarioName).c_str(), "r");
  // A scenario whose road file cannot be opened gets an empty network, and that counts as success.
  // A file that opens but cannot be read gives 0 and leaves the roads alone.
  if (!f) {
    clear();
    return 1;
  }
  int v = 0;
  int ok = fscanf(f, "%d\n", &v) == 1 && read(f, v);
  fclose(f);
  if (ok) relinkAll();
  return ok;
}

int RoadMgr::exportRoads(const char* path) {
  const std::string p = sharedPath(path);
  if (p.empty()) return 0;
  FILE* f = wholeFileCreateAsGiven(p.c_str());
  if (!f) return 0;
  // The ids are made consecutive before writing; settings and cost code are left out, which is why
  // importRoads reads with manager false.
  newId();
  fprintf(f, "%d\n", DB_FILE_VERSION);
  writeRoadsAndNodes(f);
  if (!wholeFileCommit(f)) {
    return 0;
  }
  return roads.nbElem();
}

int RoadMgr::importRoads(const char* path) {
  const std::string p = sharedPath(path);
  if (p.empty()) return 0;
  FILE* f = fopen(p.c_str(), "r");
  if (!f) return 0;
  int v = 0;
  RoadMgr fresh;
  const int ok = fscanf(f, "%d\n", &v) == 1 && fresh.readBody(f, v, false, false);
  fclose(f);
  if (!ok) {
    fprintf(stderr, "RoadMgr: the road file %s is cut short or malformed\n", p.c_str());
    return 0;
  }
  // The imported links find their own nodes before the ids are mixed with ours.
  fresh.sortNodes();
  for (int i = 0; i < fresh.roads.nbElem(); i++) fresh.roads[i]->relink();
  const int count = fresh.roads.nbElem();
  while (fresh.roads.nbElem()) {
    Road* r = fresh.roads.take(0);
    // An imported road replaces the one of the same name, and newId then drops nodes only the old
    // one used. If the file holds a name twice, the later road stays, yet the returned count
    // includes both.
    if (Road* old = roadByName(r->name)) {
      roads.delItem(old, MDELETE);
      newId();
    }
    r->mgr = this;
    addRoad(r);
  }
  // Imported nodes keep their identity; renumbering gives them ids of this manager.
  while (fresh.nodes.nbElem()) {
    RoadNode* n = fresh.nodes.take(0);
    n->mgr = this;
    n->id = -1;
    nodes.addElem(n);
    n->newId();
  }
  // Ids must be unique across old and imported nodes before relinkAll sorts and relinks by them.
  newId();
  relinkAll();
  return count;
}

// Returns static text that the caller must not free. The speed+1 avoids a division by zero: a
// distance of 100 costs 100 at speed 0 and 5 at speed 19. Only the branch without _GUI adds the
// vehicle count to the traffic cost.
const char* RoadMgr::defaultCostCode() {
  static const char* const text =
      "// This function is called with arguments:\n"
      "// (RoadData* n, RdNavType mode) // see cv_roads.h\n"
      "// Must set n->cost\n"
      "\n"
      "   if (mode == NV_Faster)   n->cost = n->dist/(n->speed+1);\n"
      "   if (mode == NV_Shorter)  n->cost = n->dist;\n"
      "   if (mode == NV_Weighted) n->cost = n->dist*n->road->cost;\n"
      "   if (mode == NV_UserCost) n->cost = 1; // replace with your function\n"
      "#ifdef _GUI\n"
      "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);\n"
      "#else\n"
      "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();\n"
      "#endif\n";
  return text;
}
