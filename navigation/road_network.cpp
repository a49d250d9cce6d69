// Road nodes, links and roads: construction, copies, records, numbering and chain queries.
#include "navigation/road_network.h"

#include <cstring>
#include <string>

#include "core/strings.h"
#include "navigation/road_mgr.h"

namespace {
// Implements the data side of a road network: nodes, the links that join two of them, and roads as
// ordered chains of links. Links share nodes and count themselves in a node's use counter, which
// must stay balanced when ends are set or dropped. Saving a road numbers its links and nodes and
// writes node ids; loading keeps those ids until relink turns them into pointers, so relink has to
// follow read. Copying uses a table of old and new nodes, so links that share a node also share
// its copy.
const char* nameOf(int v, const char* const* names, int n) {
  return (v >= 0 && v < n && names[v] != nullptr) ? names[v] : "???";
}
std::string numbered(const char* prefix, int n) { return std::string(prefix) + std::to_string(n); }
}  // namespace

const char* roadDirectionName(int v) {
  static const char* const n[] = {"Forward", "Backward", "Two Ways", "No Way"};
  return nameOf(v, n, 4);
}
const char* linkShapeName(int v) {
  static const char* const n[] = {"Line", "Arc"};
  return nameOf(v, n, 2);
}
const char* roadNetworkName(int v) {
  static const char* const n[] = {"Ground", "Airway"};
  return nameOf(v, n, 2);
}

// --- RoadNode ----------------------------------------------------------------------------------

RoadNode::RoadNode(RoadMgr* m, double x, double y) : RoadBase(ROAD_NODE_TYPE, "#"), pos(x, y, 0) {
  if (m) m->addNode(this, 0, 1);
}

// The use count and the vehicles are not carried over: the copy starts with no uses and gains them
// as links take it.
RoadNode::RoadNode(RoadNode* o, RoadMgr* m) : RoadBase(ROAD_NODE_TYPE, "#") {
  o->Base::copyTo(this);
  pos = o->pos;
  setting = o->setting;
  kind = o->kind;
  control = o->control;
  graphIndex = o->graphIndex;
  moved = o->moved;
  o->label.copyTo(&label);
  if (m) m->addNode(this, 0, 1);
}

RoadNode::~RoadNode() {
  dying = true;
  delete vehicles;
}

const char* RoadNode::kindName(int v) {
  static const char* const n[] = {"Way", "Intersect"};
  return nameOf(v, n, 2);
}
const char* RoadNode::controlName(int v) {
  static const char* const n[] = {"Pass", "Stop", nullptr, nullptr, "T-Light"};
  return nameOf(v, n, 5);
}

void RoadNode::use(int n) {
  if (!dying) uses += n;
}

// Numbers a node once; an id of 0 or more is kept. With 8 nodes in the manager the id becomes 7,
// the last index, and the name "#8". The id matches the node's place only if it is the last node
// in that list.
int RoadNode::newId() {
  if (id < 0 && mgr) {
    id = mgr->nodes.nbElem() - 1;
    replaceName(numbered("#", mgr->nodes.nbElem()).c_str());
  }
  return id;
}

void RoadNode::setLabel(const char* text) {
  if (text == nullptr || *text == 0)
    label.label.setText(numbered("#", id + 1).c_str());
  else
    label.label.setText(text);
}

void RoadNode::clear() {
  delete vehicles;
  // The node lives on after clear, so without the null the destructor would delete the list a
  // second time.
  vehicles = nullptr;
  if (mgr) mgr->notifyDraw(this, 23);
  Base::clear();
}

int RoadNode::write(FILE* f) {
  Base::write(f);
  pos.write(f);
  label.write(f);
  fprintf(f, "%d\t%d\t%f\n", kind, control, setting);
  return 1;
}

int RoadNode::read(FILE* f, int version) {
  if (!Base::read(f, version)) return 0;
  if (!pos.read(f)) return 0;
  if (!label.read(f, version)) return 0;
  int k = 0, c = 0;
  float s = 0;
  // Older records hold kind and setting, then control on a line of its own. Locals keep these
  // three members unchanged when the line is short, though base data, position and label have been
  // read by then.
  if (version > 572) {
    if (fscanf(f, "%d\t%d\t%f\n", &k, &c, &s) != 3) return 0;
  } else {
    if (fscanf(f, "%d\t%f\n", &k, &s) != 2 || fscanf(f, "%d\n", &c) != 1) return 0;
  }
  kind = k;
  control = c;
  setting = s;
  return 1;
}

Base* RoadNode::duplicate() { return new RoadNode(this, mgr); }

// --- RoadLink ----------------------------------------------------------------------------------

RoadLink::RoadLink(Road* r) : RoadBase(ROAD_LINK_TYPE, "~"), road(r) {
  if (r) {
    direction = r->defaultDirection;
    scenario = r->scenario;
  }
}

RoadLink::RoadLink(RoadLink* other, Road* r) : RoadBase(ROAD_LINK_TYPE, "~") { copyFrom(other, r); }

RoadLink::~RoadLink() {
  delete merged;
  // Nonzero includes the -1 of a copied link, which holds its uses too. The nodes must still exist
  // here, because the count is changed through the pointers.
  if (attached) releaseNodes();
}

// Makes this link a copy of o inside road r. Each end is looked up in the road's copy table, then
// in the manager's; an end found in neither stays the original node, which both links then share.
void RoadLink::copyFrom(RoadLink* o, Road* r) {
  o->Base::copyTo(this);
  o->label.copyTo(&label);
  direction = o->direction;
  shape = o->shape;
  centreOffset = o->centreOffset;
  radius = o->radius;
  side = o->side;
  centre = o->centre;
  handle = o->handle;
  speed = o->speed;
  // Nonzero, so attach() does not count the nodes again and the destructor releases the uses taken
  // below.
  attached = -1;
  nodeAId = nodeBId = -1;
  nodeA = nodeB = nullptr;
  edgeForward = edgeBackward = nullptr;
  source = nullptr;
  merged = nullptr;
  road = r;
  RoadMgr* m = r ? r->mgr : nullptr;
  if (m) m->copyLinkLength(this, o);
  RoadNode* ends[2] = {o->nodeA, o->nodeB};
  for (RoadNode*& e : ends) {
    if (e == nullptr) continue;
    RoadNode* c = r ? roadFindCopiedNode(r->copyTable, e) : nullptr;
    if (!c && m) c = roadFindCopiedNode(m->copyTable, e);
    if (c) e = c;
    e->use(1);
  }
  nodeA = ends[0];
  nodeB = ends[1];
  computeLength();
  if (shape == LS_ARC && nodeA && nodeB) {
    computeArc();
    placeHandle();
  }
}

Base* RoadLink::duplicate() { return new RoadLink(this, road); }

int RoadLink::newId() {
  if (name == nullptr || *name == 0) replaceName(numbered("~", id).c_str());
  if (nodeA) nodeA->newId();
  if (nodeB) nodeB->newId();
  return id;
}

void RoadLink::setLabel(const char* text) {
  if (text == nullptr || *text == 0) replaceName(numbered("~", id).c_str());
  else replaceName(text);
}

void RoadLink::clear() {
  delete merged;
  merged = nullptr;
  if (attached) releaseNodes();
  nodeA = nodeB = nullptr;
  Base::clear();
}

int RoadLink::write(FILE* f) {
  Base::write(f);
  label.write(f);
  centre.write(f);
  fprintf(f, "%f\t%d\t%d\t%f\t%f\n", speed, direction, shape, centreOffset, side);
  // A link without a node is written with the id -1 (Road::check reports it).
  fprintf(f, "%d\t%d\n", nodeA ? nodeA->id : -1, nodeB ? nodeB->id : -1);
  return 1;
}

int RoadLink::read(FILE* f, int version) {
  clear();
  if (!Base::read(f, version)) return 0;
  if (!label.read(f, version)) return 0;
  float sp = 0;
  int d = 0;
  // Up to 572 the link carries the road's kind, which the road header lacks in those versions, so
  // the last link read decides it. Versions 573 to 602 have only speed and direction; from 603 the
  // centre, shape, offset and side are stored too.
  if (version <= 572) {
    int k = 0;
    if (fscanf(f, "%f\t%d\t%d\n", &sp, &d, &k) != 3) return 0;
    if (road) road->kind = k;
  } else if (version < 603) {
    if (fscanf(f, "%f\t%d\n", &sp, &d) != 2) return 0;
  } else {
    int s = 0;
    float off = 0, sd = 0;
    if (!centre.read(f)) return 0;
    if (fscanf(f, "%f\t%d\t%d\t%f\t%f\n", &sp, &d, &s, &off, &sd) != 5) return 0;
    shape = s;
    centreOffset = off;
    side = sd;
  }
  speed = sp;
  direction = d;
  if (fscanf(f, "%d\t%d\n", &nodeAId, &nodeBId) != 2) return 0;
  return 1;
}

int RoadLink::relink() {
  RoadMgr* m = getRoadMgr();
  if (m) {
    // An end that is already set is skipped, so a second relink does not count it twice. The id
    // -1, written for a missing end, leaves the pointer null.
    if (!nodeA && nodeAId >= 0 && (nodeA = m->nodeById(nodeAId)) != nullptr) nodeA->use(1);
    if (!nodeB && nodeBId >= 0 && (nodeB = m->nodeById(nodeBId)) != nullptr) nodeB->use(1);
  }
  select(0);
  if (shape == LS_ARC && nodeA && nodeB) placeHandle();
  needsRelink = 0;
  return 0;
}

void RoadLink::attach() {
  if (attached) return;
  holdNodes();
  delete merged;
  merged = nullptr;
  attached = 1;
}
void RoadLink::detach() {
  if (!attached) return;
  releaseNodes();
  attached = 0;
}
void RoadLink::holdNodes() {
  if (nodeA) nodeA->use(1);
  if (nodeB) nodeB->use(1);
}
void RoadLink::releaseNodes() {
  if (nodeA) nodeA->use(-1);
  if (nodeB) nodeB->use(-1);
}
void RoadLink::setNodes(RoadNode* a, RoadNode* b) {
  releaseNodes();
  nodeA = a;
  nodeB = b;
  holdNodes();
}
RoadNode* RoadLink::otherNode(RoadNode* n) const {
  if (n == nodeA) return nodeB;
  if (n == nodeB) return nodeA;
  return nullptr;
}
// Tests the end nodes only: a link that crosses the rectangle with both ends outside gives 0.
int RoadLink::isInRect(const WCoord& c1, const WCoord& c2) const {
  return (nodeA && nodeA->pos.isInRect(c1, c2)) || (nodeB && nodeB->pos.isInRect(c1, c2));
}
RoadMgr* RoadLink::getRoadMgr() const { return road ? road->mgr : nullptr; }
int RoadLink::allows(RoadNode* from, RoadNode* to) const {
  if (direction == RD_NO_WAY) return 0;
  if (from == nodeA && to == nodeB) return direction == RD_FORWARD || direction == RD_TWO_WAYS;
  if (from == nodeB && to == nodeA) return direction == RD_BACKWARD || direction == RD_TWO_WAYS;
  return 0;
}

// --- copy tables -------------------------------------------------------------------------------

void roadAddCopyPair(RoadCopyTable& t, RoadNode* oldNode, RoadNode* newNode) {
  RoadCopyPair* p = new RoadCopyPair{oldNode->id, oldNode, newNode};
  // Walks back from the end to keep the table sorted by old id, as the binary search in
  // roadFindCopiedNode needs. An equal id goes behind those present: adding 5 to 2, 5, 9 stops at
  // index 1 and inserts at 2.
  int i = t.nbElem() - 1;
  while (i >= 0 && t[i]->oldId > p->oldId) i--;
  if (!t.insertAt(i + 1, p)) delete p;
}

// The ids of the old nodes must not change while the table is in use, since pairs are sorted by
// the id each had when added.
RoadNode* roadFindCopiedNode(RoadCopyTable* t, RoadNode* oldNode) {
  if (t == nullptr || oldNode == nullptr) return nullptr;
  int lo = 0, hi = t->nbElem() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    RoadCopyPair* p = t->get(mid);
    if (p->oldId < oldNode->id) lo = mid + 1;
    else if (p->oldId > oldNode->id) hi = mid - 1;
    else {
      // Ids may repeat (nodes not yet numbered): look around for the very node.
      for (int j = mid; j >= 0 && t->get(j)->oldId == p->oldId; j--)
        if (t->get(j)->oldNode == oldNode) return t->get(j)->newNode;
      for (int j = mid + 1; j < t->nbElem() && t->get(j)->oldId == p->oldId; j++)
        if (t->get(j)->oldNode == oldNode) return t->get(j)->newNode;
      return nullptr;
    }
  }
  return nullptr;
}

// --- Road --------------------------------------------------------------------------------------

Road::Road(const char* n, RoadMgr* m) : RoadBase(ROAD_TYPE, n), mgr(m) {
  links.mode = MDELETE;
  trafficLinks.mode = MDELETE;
  if (m) scenario = m->scenario;
}

Road::Road(Road* other, RoadMgr* m) : RoadBase(ROAD_TYPE, other->name) {
  links.mode = MDELETE;
  trafficLinks.mode = MDELETE;
  copyFrom(other, m);
}

Road::~Road() {
  trafficLinks.clean(MDELETE);
  links.clean(MDELETE);
  delete copyTable;
}

const char* Road::kindName(int v) {
  static const char* const n[] = {"Street", "Road", "Highway", "Ferry", "Taxiway", "Route"};
  return nameOf(v, n, 6);
}

void Road::copyFrom(Road* o, RoadMgr* m) {
  o->Base::copyTo(this);
  kind = o->kind;
  defaultDirection = o->defaultDirection;
  network = o->network;
  width = o->width;
  extra1 = o->extra1, extra2 = o->extra2, extra3 = o->extra3, extra4 = o->extra4;
  extra5 = o->extra5;
  cost = o->cost;
  extra6 = o->extra6;
  mgr = m;
  if (m) scenario = m->scenario;
  // If the manager has a copy table, the links find their nodes there. Otherwise the road first
  // copies each node once: for links A-B and B-C the table gets A, B and C, and both new links
  // meet at one copy of B. Without a manager the new links use the original nodes.
  if (m && m->copyTable == nullptr) {
    copyTable = new RoadCopyTable("copy", 2 * o->links.nbElem() + 1, 0);
    copyTable->mode = MDELETE;
    for (int i = 0; i < o->links.nbElem(); i++) {
      RoadLink* l = o->links[i];
      for (RoadNode* e : {l->nodeA, l->nodeB})
        if (e && !roadFindCopiedNode(copyTable, e))
          roadAddCopyPair(*copyTable, e, new RoadNode(e, m));
    }
  }
  for (int i = 0; i < o->links.nbElem(); i++) links.addElem(new RoadLink(o->links[i], this));
  delete copyTable;
  copyTable = nullptr;
}

Base* Road::duplicate() { return new Road(this, mgr); }

void Road::clear() { empty(true); }

// A road read from a file is emptied without telling the drawing plug-in: nothing of it was
// drawn yet.
void Road::empty(bool notify) {
  trafficLinks.clean(MDELETE);
  links.clean(MDELETE);
  if (notify && mgr) mgr->notifyDraw(this, 24);
  Base::clear();
}

int Road::newId() {
  for (int i = 0; i < links.nbElem();) {
    RoadLink* l = links[i];
    // Links with equal ends are deleted, and so are links with both ends null, as those compare
    // equal too. The index stays put after a deletion because the next link moves into the freed
    // place.
    if (l->nodeA == l->nodeB) {
      links.delElem(i, MDELETE);
      if (mgr) mgr->changes++;
      updateLengths();
      continue;
    }
    l->id = i + 1;
    if (l->name[0] == '~' || strcmp(l->name, "???") == 0) l->setRawName(numbered("~", i).c_str());
    l->newId();
    i++;
  }
  for (int i = 0; i < trafficLinks.nbElem(); i++) {
    trafficLinks[i]->id = i + 1;
    trafficLinks[i]->setRawName("");
  }
  return id;
}

int Road::write(FILE* f) {
  // Has to run first: it drops links with equal ends before the count is written, and numbers the
  // nodes whose ids the links write. Saving can therefore change the road.
  newId();
  Base::write(f);
  fprintf(f, "%d\t%d\t%d\n", width, extra1, extra6);
  fprintf(f, "%d\t%d\t%d\t%d\n", network, extra2, kind, defaultDirection);
  fprintf(f, "%d\t%d\t%d\n", extra3, extra5, extra4);
  fprintf(f, "%f\n", cost);
  fprintf(f, "%d\n", links.nbElem());
  for (int i = 0; i < links.nbElem(); i++) links[i]->write(f);
  return 1;
}

int Road::read(FILE* f, int version) {
  empty(false);
  if (!Base::read(f, version)) return 0;
  int16_t w = 0, e1 = 0, e2 = 0, e3 = 0, e4 = 0, e5 = 0;
  // k starts from the current kind, and c below from the current cost, so files too old to hold
  // them leave both unchanged.
  int e6 = 0, net = 0, k = kind, dd = 0, n = 0;
  if (fscanf(f, "%hd\t%hd\t%d\n", &w, &e1, &e6) != 3) return 0;
  if (version >= 573) {
    if (fscanf(f, "%d\t%hd\t%d\t%d\n", &net, &e2, &k, &dd) != 4) return 0;
  } else if (fscanf(f, "%d\t%hd\t%d\n", &net, &e2, &dd) != 3) {
    return 0;
  }
  if (fscanf(f, "%hd\t%hd\t%hd\n", &e3, &e5, &e4) != 3) return 0;
  float c = cost;
  if (version > 578 && fscanf(f, "%f\n", &c) != 1) return 0;
  if (fscanf(f, "%d\n", &n) != 1 || n < 0) return 0;
  width = w, extra1 = e1, extra2 = e2, extra3 = e3, extra4 = e4, extra5 = e5, extra6 = e6;
  network = net, kind = k, defaultDirection = dd, cost = c;
  for (int i = 0; i < n; i++) {
    RoadLink* l = new RoadLink(this);
    l->attached = 1;
    if (!l->read(f, version)) {
      // Links read before the failing one stay in the road, so a result of 0 can leave it partly
      // filled.
      delete l;
      return 0;
    }
    links.addElem(l);
  }
  return 1;
}

int Road::relink() {
  for (int i = 0; i < links.nbElem(); i++) links[i]->relink();
  needsRelink = 0;
  select(0);
  return 0;
}

void Road::setScenario(Base* owner) {
  scenario = owner;
  for (int i = 0; i < links.nbElem(); i++) links[i]->scenario = owner;
}

const char* Road::check() {
  // Static so that the returned text outlives the call; the next failing check on any road
  // overwrites it.
  static std::string message;
  for (int i = 0; i < links.nbElem(); i++)
    if (!links[i]->nodeA || !links[i]->nodeB) {
      message = std::string("Strip problem with Road: ") + name;
      return message.c_str();
    }
  return nullptr;
}

Base* Road::pick(int x, int y, int mode) {
  for (int i = 0; i < links.nbElem(); i++)
    if (links[i]->pick(x, y, mode)) {
      select(1);
      return this;
    }
  return nullptr;
}

RoadNode* Road::firstNode() const { return links.nbElem() ? links[0]->nodeA : nullptr; }
RoadNode* Road::lastNode() const {
  return links.nbElem() ? links[links.nbElem() - 1]->nodeB : nullptr;
}
// Gives the first match in chain order: with links A-B and B-C, node B gives A-B, while
// linkStartingAt gives B-C.
RoadLink* Road::findLinkAt(RoadNode* n) const {
  for (int i = 0; i < links.nbElem(); i++)
    if (links[i]->nodeA == n || links[i]->nodeB == n) return links[i];
  return nullptr;
}
RoadLink* Road::linkStartingAt(RoadNode* n) const {
  for (int i = 0; i < links.nbElem(); i++)
    if (links[i]->nodeA == n) return links[i];
  return nullptr;
}
RoadLink* Road::linkEndingAt(RoadNode* n) const {
  for (int i = 0; i < links.nbElem(); i++)
    if (links[i]->nodeB == n) return links[i];
  return nullptr;
}
RoadLink* Road::linkBetween(RoadNode* a, RoadNode* b, int eitherWay) const {
  for (int i = 0; i < links.nbElem(); i++) {
    RoadLink* l = links[i];
    if ((l->nodeA == a && l->nodeB == b) || (eitherWay && l->nodeA == b && l->nodeB == a))
      return l;
  }
  return nullptr;
}
RoadLink* Road::findLinkById(int i) const {
  for (int k = 0; k < links.nbElem(); k++)
    if (links[k]->id == i) return links[k];
  return nullptr;
}
RoadLink* Road::findLinkByName(const char* n) const {
  for (int k = 0; k < links.nbElem(); k++)
    if (strcmp(links[k]->name, n) == 0) return links[k];
  return nullptr;
}
// An id is the index plus 1, so links[id] is the following link: of 3 links, id 1 gives links[1]
// and id 3 gives null. This holds only if newId has run since the list last changed.
RoadLink* Road::nextLink(RoadLink* l) const {
  return (l && l->id >= 0 && l->id < links.nbElem()) ? links[l->id] : nullptr;
}
RoadLink* Road::prevLink(RoadLink* l) const {
  return (l && l->id >= 2 && l->id - 2 < links.nbElem()) ? links[l->id - 2] : nullptr;
}
// Takes the first node of each link and then the last node of the chain, so A-B, B-C gives A, B,
// C. It relies on links joining end to end.
void Road::collectNodes() {
  nodes.clear();
  for (int i = 0; i < links.nbElem(); i++) nodes.addElem(links[i]->nodeA, UNIQ);
  if (links.nbElem()) nodes.addElem(lastNode(), UNIQ);
}
// Without allLinks the existing links keep their direction, and d reaches only links constructed
// for this road later.
void Road::setDirection(int d, int allLinks) {
  defaultDirection = d;
  if (allLinks)
    for (int i = 0; i < links.nbElem(); i++) links[i]->direction = d;
}
// Nothing is renumbered here, so nextLink and prevLink work with outdated ids until newId runs.
void Road::insertLinkAfter(RoadLink* after, RoadLink* link) {
  links.insertAfter(after, link);
  nodes.addElem(link->nodeA, UNIQ);
  nodes.addElem(link->nodeB, UNIQ);
}
void Road::holdNodes() {
  for (int i = 0; i < links.nbElem(); i++) links[i]->holdNodes();
}
