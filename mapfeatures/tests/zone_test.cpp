// Special zones: shape geometry and editing, zone queries and copies, the manager's operations
// of generated code, the feature events between the engine and the design side, the zone
// files of every version and format, and KML.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/random.h"
#include "database/database.h"
#include "database/scenario.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "mapfeatures/feature_zone.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string dataFile(const char* name) {
  const char* dir = std::getenv("CRV_TEST_DATA");
  return std::string(dir ? dir : "mapfeatures/tests/data") + "/zones/" + name;
}

struct ZoneRing {
  ZoneRing() : slots(64 * sizeof(EvtRecord)) {
    ring.bind(&header, slots.data(), (int)slots.size(), 64, true);
  }
  struct Seen {
    std::string event;
    FeaturePayload p;
  };
  std::vector<Seen> drain() {
    std::vector<Seen> out;
    while (const EvtRecord* e = ring.pop()) {
      Seen s;
      char n[33];
      std::memcpy(n, e->name, 32);
      n[32] = 0;
      s.event = n;
      std::memcpy(&s.p, &e->evt_dt, sizeof s.p);
      out.push_back(s);
    }
    return out;
  }
  EvtRingHeader header{};
  std::vector<char> slots;
  RtEvents ring;
};

// A scenario with the test map area (origin (1000, 2000), 2 pixels a metre, screen centre
// (400, 300), 800 x 600 pixels) and a zone manager on an event ring.
class Zones : public ::testing::Test {
 protected:
  void SetUp() override {
    kernelSetEngine(1);
    scenario = new ScnRep(&db);
    db.addScenario(scenario);
    mgr.bind(&db, scenario, &ring.ring);
  }
  void TearDown() override { kernelSetEngine(0); }
  ZoneRep* newZone(const char* name) {
    ZoneRep* z = new ZoneRep(&mgr, name);
    mgr.addZone(z);
    return z;
  }
  ShapeRep* circle(ZoneRep* z, double x, double y, float r) {
    ShapeRep* s = z->addShape(WCoord(x, y, 0), nullptr);
    s->type = SR_Circle;
    s->radius = r;
    return s;
  }

  MemoryIds ids{100};
  TestMapAreaScope map;
  TestInstall install;
  Database db;
  ScnRep* scenario = nullptr;
  ZoneRing ring;
  ZoneMgr mgr{&db, nullptr};
};

// A heading turned into a shape angle: a quarter turn on, wrapped into -pi..pi at both ends.
TEST(ZoneAngles, HeadingsBecomeAnglesAQuarterTurnOnWithinPlusMinusPi) {
  const double pi = M_PI;
  struct Case {
    double heading, angle;
  } cases[] = {{0, pi / 2},          {pi / 2, pi},        {pi / 2 + 0.5, -pi + 0.5},
               {pi, -pi / 2},        {-pi / 2, 0},        {-pi, -pi / 2},
               {-3 * pi, -pi / 2},   {-2 * pi, -1.5 * pi + 2 * pi}};
  for (const Case& c : cases)
    EXPECT_NEAR(headingToAngle(c.heading), c.angle, 1e-12) << "heading " << c.heading;
}

TEST_F(Zones, ShapesAnswerInsideAndDistanceAsTheirTypeSays) {
  ZoneRep* z = newZone("Z");
  ShapeRep* c = circle(z, 0, 0, 10);
  struct Case {
    const char* what;
    int volume;
    double x, y, z;
    int inside;
  };
  const Case cases[] = {
      {"strictly inside", 0, 9.99, 0, 0, 1}, {"on the rim", 0, 10, 0, 0, 0},
      {"band middle", 1, 0, 0, 150, 1},      {"band bottom", 1, 0, 0, 100, 1},
      {"band top", 1, 0, 0, 200, 1},         {"below the band", 1, 0, 0, 99, 0},
      {"sphere", 2, 0, 0, 9, 1},             {"outside the sphere", 2, 0, 0, 11, 0},
  };
  c->bottom = 100;
  c->top = 200;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c->volume = k.volume;
    EXPECT_EQ(c->isInside(WCoord(k.x, k.y, k.z)), k.inside);
  }
  c->volume = 0;
  EXPECT_NEAR(c->distanceTo(WCoord(25, 0, 0)), 15, 1e-6);

  ShapeRep* r = z->addShape(WCoord(0, 0, 0), "R");
  r->type = SR_Rectangle;
  r->width = 20;
  r->height = 10;
  r->angle = (float)M_PI / 2;
  EXPECT_EQ(r->isInside(WCoord(0, 9, 0)), 1);
  EXPECT_EQ(r->isInside(WCoord(9, 0, 0)), 0);

  // A triangle; the segment crosses only the closing edge (last vertex back to the first).
  ShapeRep* p = z->addShape(WCoord(0, 0, 0), "P");
  p->type = SR_Polygon;
  p->initPolygon();
  for (const WCoord& v : {WCoord(0, 0, 0), WCoord(100, 0, 0), WCoord(0, 100, 0)}) p->addVertex(v);
  EXPECT_EQ(p->isInside(WCoord(10, 10, 0)), 1);
  EXPECT_EQ(p->crosses(-50, 50, -10, 50), 0);
  EXPECT_EQ(p->crosses(-50, 50, 10, 50), 1);
  Coord2D hit{0, 0};
  ASSERT_EQ(p->nearestCrossing(-50, 50, 10, 50, &hit), 1);
  EXPECT_NEAR(hit.x, 0, 1e-4);
  EXPECT_NEAR(hit.y, 50, 1e-4);
  EXPECT_NEAR(p->distanceTo(WCoord(-5, 50, 0)), 5, 1e-6);
  // The base centre is the vertex mean.
  EXPECT_NEAR(p->base.x, 100.0 / 3, 1e-9);
}

TEST_F(Zones, RandomPointsAndVertexEditing) {
  ZoneRep* z = newZone("Z");
  ShapeRep* c = circle(z, 500, 500, 10);
  srand15(7);
  for (int i = 0; i < 20; i++) EXPECT_EQ(c->isInside(c->randomPoint()), 1);
  // A band that excludes altitude 0: every try fails and the centre comes back.
  c->volume = 1;
  c->bottom = 100;
  c->top = 200;
  const WCoord centre = c->randomPoint();
  EXPECT_EQ(centre.x, 500);
  EXPECT_EQ(centre.y, 500);

  ShapeRep* p = z->addShape(WCoord(0, 0, 0), "P");
  p->type = SR_Polygon;
  p->initPolygon();
  p->addVertex(WCoord(1, 2, 3));
  EXPECT_EQ(p->removeVertex(0), 0);
  EXPECT_EQ(p->count, 1);
  EXPECT_EQ(p->removeVertex(5), 0);
  p->addVertex(WCoord(4, 5, 6));
  EXPECT_EQ(p->removeVertex(5), 1);
  EXPECT_EQ(p->count, 2);
  EXPECT_EQ(p->setVertex(2, WCoord(0, 0, 0)), 0);
  // Growing past the capacity keeps every vertex.
  for (int i = 0; i < 15; i++) p->addVertex(WCoord(i, i, 0));
  EXPECT_EQ(p->count, 17);
  EXPECT_GE(p->capacity, 17);
  EXPECT_EQ(p->vertices[16].x, 14);
  p->setType(SR_Circle);
  EXPECT_EQ(p->type, SR_Polygon);
}

// The geometry of two states, field by field (the vertices up to the count).
void expectSameGeometry(const ShapeState& a, const ShapeState& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.base.x, b.base.x);
  EXPECT_EQ(a.base.y, b.base.y);
  EXPECT_EQ(a.base.z, b.base.z);
  EXPECT_EQ(a.rotMode, b.rotMode);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_EQ(a.angle, b.angle);
  EXPECT_EQ(a.volume, b.volume);
  EXPECT_EQ(a.radius, b.radius);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.hasEnds, b.hasEnds);
  if (a.hasEnds && b.hasEnds) {
    EXPECT_EQ(a.from.x, b.from.x);
    EXPECT_EQ(a.to.y, b.to.y);
  }
  ASSERT_EQ(a.count, b.count);
  EXPECT_EQ(a.capacity, b.capacity);
  for (int i = 0; i < a.count; i++) {
    EXPECT_EQ(a.vertices[(size_t)i].x, b.vertices[(size_t)i].x) << i;
    EXPECT_EQ(a.vertices[(size_t)i].y, b.vertices[(size_t)i].y) << i;
  }
}

TEST_F(Zones, StatesAreDetachedCopiesThatPutTheShapeBack) {
  ZoneRep* z = newZone("Z");
  struct Case {
    const char* what;
    void (*make)(ShapeRep*);
  };
  const Case cases[] = {
      {"volume circle",
       [](ShapeRep* s) {
         s->type = SR_Circle;
         s->radius = 12;
         s->volume = 1, s->bottom = 10, s->top = 90;
       }},
      {"turned rectangle",
       [](ShapeRep* s) {
         s->type = SR_Rectangle;
         s->setSize(20, 10);
         s->angle = 0.5f;
       }},
      {"polygon",
       [](ShapeRep* s) {
         s->type = SR_Polygon;
         s->initPolygon();
         for (double v : {0.0, 30.0, 60.0}) s->addVertex(WCoord(1000 + v, 2000 + v * v / 60, 0));
       }},
      {"segment",
       [](ShapeRep* s) {
         s->setType(SR_Segment);
         s->to = WCoord(1100, 2050, 0, WC_XYZ);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeRep* s = z->addShape(WCoord(1000, 2000, 0), c.what);
    s->updateScreen();
    c.make(s);
    s->updateScreen();
    const WCoord centre = s->getCenter();
    const float screenX = s->screen[0];
    std::unique_ptr<ShapeState> saved(s->getState());
    ASSERT_NE(saved, nullptr);
    std::unique_ptr<ShapeState> original(s->getState());

    // Editing the shape leaves the state as it was (its own vertices and ends).
    s->moveBy(50, 60, 0);
    s->setSize(3, 4);
    if (s->type == SR_Polygon) {
      s->setVertex(0, WCoord(-5, -5, 0));
      s->addVertex(WCoord(7, 7, 0));
    }
    expectSameGeometry(*saved, *original);

    // A null state changes nothing.
    const double movedX = s->getCenter().x;
    s->setState(nullptr);
    EXPECT_EQ(s->getCenter().x, movedX);

    // The state puts the geometry back, with the screen data of the map.
    s->setState(saved.get());
    std::unique_ptr<ShapeState> back(s->getState());
    expectSameGeometry(*back, *original);
    EXPECT_NEAR(s->getCenter().x, centre.x, 1e-9);
    EXPECT_NEAR(s->getCenter().y, centre.y, 1e-9);
    EXPECT_FLOAT_EQ(s->screen[0], screenX);
    if (s->type == SR_Polygon) {
      ASSERT_EQ(s->screenPts.size(), 3u);
      EXPECT_EQ(s->isInside(WCoord(1035, 2025, 0)), 1);
    }
    // ... and stays the caller's: editing the shape again leaves it alone.
    s->moveBy(1, 1, 0);
    expectSameGeometry(*saved, *original);
  }
}

TEST_F(Zones, TypeChangesAndMovesOfSegments) {
  ZoneRep* z = newZone("Z");
  ShapeRep* s = z->addShape(WCoord(1000, 2000, 0), "S");
  s->updateScreen();
  s->setType(SR_Segment);
  ASSERT_EQ(s->hasEnds, 1);
  // Screen (390, 310) and (410, 290) on the test map: world (995, 2005) and (1005, 1995).
  EXPECT_NEAR(s->from.x, 995, 1e-9);
  EXPECT_NEAR(s->from.y, 2005, 1e-9);
  EXPECT_NEAR(s->to.x, 1005, 1e-9);
  const WCoord from = s->from;
  s->moveTo(WCoord(1100, 2100, 0));
  s->shift(5, 5);
  EXPECT_EQ(s->from.x, from.x);
  s->moveBy(10, 0, 0);
  EXPECT_EQ(s->from.x, from.x + 10);
  s->setType(SR_Circle);
  EXPECT_EQ(s->hasEnds, 0);
  EXPECT_FLOAT_EQ(s->radius, 400.0f / 20);   // the map is 400 m wide
}

TEST_F(Zones, HitTestsAtThePixelEdges) {
  ZoneRep* z = newZone("Z");
  ShapeRep* c = circle(z, 1000, 2000, 10);   // screen (400, 300), 20 pixels
  c->updateScreen();
  ShapeRep* r = z->addShape(WCoord(1000, 2000, 0), "R");
  r->type = SR_Rectangle;
  r->width = 20;   // 40 x 20 pixels
  r->height = 10;
  r->updateScreen();
  ShapeRep* g = z->addShape(WCoord(1000, 2000, 0), "G");
  g->type = SR_Segment;
  g->hasEnds = 1;
  g->from = WCoord(1000, 2000, 0);
  g->to = WCoord(1050, 2000, 0);   // screen (400, 300) to (500, 300)
  struct Case {
    ShapeRep* s;
    float x, y;
    int hit;
  };
  const Case cases[] = {{c, 419, 300, 1}, {c, 420, 300, 0}, {r, 419, 309, 1}, {r, 420, 300, 0},
                        {r, 400, 310, 0}, {g, 450, 304.9f, 1}, {g, 450, 305, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.s->name) + " " + std::to_string(k.x) + "," + std::to_string(k.y));
    EXPECT_EQ(k.s->hitTest(Coord2D{k.x, k.y}), k.hit);
  }
}

TEST_F(Zones, FrameworkSlotsOfZonesAndShapes) {
  ZoneRep* z = newZone("Z");
  ShapeRep* a = circle(z, 1000, 2000, 10);   // screen (400, 300), 20 pixels
  ShapeRep* b = circle(z, 1100, 2000, 10);   // screen (600, 300)
  a->updateScreen();
  b->updateScreen();
  EXPECT_STREQ(z->getClassName(), "ZoneRep");
  EXPECT_STREQ(a->getClassName(), "Circle");
  EXPECT_STREQ(z->mapManager()->getClassName(), "ZoneMgr");

  // The zone's pick answers the shape under the point; the manager's reaches it too.
  z->pick = 1;
  EXPECT_EQ(z->pickAt(Coord2D{605, 300}), b);
  EXPECT_EQ(z->pick, 0);
  EXPECT_EQ(z->pickAt(Coord2D{500, 300}), nullptr);
  EXPECT_EQ(z->mapManager()->pickAt(Coord2D{401, 301}), a);

  // A shape counts as selected always; the zone when it or one of its shapes is.
  EXPECT_EQ(z->isSelected(), 1);   // the shape added last is selected
  z->deselect();
  EXPECT_EQ(b->selected, 0);
  EXPECT_EQ(a->isSelected(), 1);
  EXPECT_EQ(z->isSelected(), 0);
  b->select(1);
  EXPECT_EQ(z->isSelected(), 1);
  z->deselect();
  EXPECT_EQ(b->selected, 0);
  EXPECT_EQ(z->isSelected(), 0);
  z->select(1);
  a->select(1);
  z->select(0);
  EXPECT_EQ(a->selected, 0);
  EXPECT_EQ(z->isSelected(), 0);
}

TEST_F(Zones, ZoneQueriesNamesAndCopies) {
  ZoneRep* empty = newZone("E");
  EXPECT_EQ(empty->findShapeAt(WCoord(0, 0, 0)), nullptr);
  EXPECT_EQ(empty->distanceTo(WCoord(0, 0, 0)), 1e9);
  EXPECT_EQ(empty->getExtent(), 0);
  EXPECT_EQ(empty->crosses(0, 0, 1, 1), 0);
  const WCoord r = empty->randomPoint();
  EXPECT_EQ(r.x + r.y + r.z, 0);
  empty->moveTo(WCoord(50, 50, 0));   // nothing to move

  ZoneRep* z = newZone("Z");
  ShapeRep* a = circle(z, 0, 0, 10);
  circle(z, 100, 0, 10);
  circle(z, 200, 0, 10);
  EXPECT_STREQ(z->shape(0)->name, "Z");
  EXPECT_STREQ(z->shape(1)->name, "Z1");
  EXPECT_STREQ(z->shape(2)->name, "Z2");
  delete z->shape(2);
  z->shapes.pop_back();
  EXPECT_NEAR(z->distanceTo(WCoord(50, 0, 0)), 40, 1e-6);
  EXPECT_EQ(z->nearestShape(WCoord(50, 0, 0)), a);
  EXPECT_NEAR(z->getExtent(), 60, 1e-9);
  EXPECT_EQ(z->findShapeAt(WCoord(101, 0, 0)), z->shape(1));

  ZoneRep* n = newZone("N");
  n->addShape(WCoord(0, 0, 0), "A7");
  n->addShape(WCoord(0, 0, 0), "A8");
  EXPECT_EQ(n->makeShapeName("A7"), "A9");
  EXPECT_EQ(n->makeShapeName("B"), "B");

  ShapeRep* p = n->addShape(WCoord(0, 0, 0), "P");
  p->type = SR_Polygon;
  p->initPolygon();
  for (int i = 0; i < 4; i++) p->addVertex(WCoord(i * 10.0, (i % 2) * 10.0, 0));
  p->currentVertex = 3;
  EXPECT_EQ(n->removeShape(p), 1);
  EXPECT_EQ(n->shapeCount(), 3);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->vertices[2].x, 30);   // index 2 went, the last moved down

  ASSERT_EQ(n->addTexture(dataFile("tile.png").c_str()), 0);
  n->textures[0].textureId = 9;
  ZoneRep copy(&mgr, "copy");
  n->copyFieldsTo(&copy);
  ASSERT_EQ(copy.shapeCount(), 3);
  EXPECT_STREQ(copy.shape(0)->name, "A9");    // A7 is taken in the source zone
  EXPECT_STREQ(copy.shape(2)->name, "P2");
  EXPECT_EQ(copy.shape(2)->count, 3);
  EXPECT_NE(copy.shape(2)->vertices.data(), p->vertices.data());
  ASSERT_EQ(copy.textures.size(), 1u);
  EXPECT_EQ(copy.textures[0].textureId, 0);
}

TEST_F(Zones, InsertedShapesFollowTheLastInsertedOne) {
  ZoneRep* z = newZone("I");
  ShapeRep* a = z->addShape(WCoord(0, 0, 0), "A");
  ShapeRep* b = z->addShape(WCoord(0, 0, 0), "B");
  // No shape inserted yet: the first goes to the end, the next ones after it.
  ShapeRep* x = z->insertShape(WCoord(5, 6, 7), nullptr);
  EXPECT_STREQ(x->name, "???");
  EXPECT_EQ(x->base.z, 0);
  ShapeRep* y = z->insertShape(WCoord(0, 0, 0), "A");
  EXPECT_STREQ(y->name, "A2");
  // Inserted after y, which is no longer the last shape once another follows.
  ShapeRep* w = z->insertShape(WCoord(0, 0, 0), "W");
  EXPECT_EQ(z->shapes, (std::vector<ShapeRep*>{a, b, x, y, w}));
  z->removeShape(b);
  ShapeRep* v = z->insertShape(WCoord(0, 0, 0), "V");
  EXPECT_EQ(z->shapes, (std::vector<ShapeRep*>{a, x, y, w, v}));
  // The last inserted shape removed: the next one is appended.
  z->removeShape(v);
  ShapeRep* u = z->insertShape(WCoord(0, 0, 0), "U");
  EXPECT_EQ(z->shapes.back(), u);
  // After a shape moved in front of the last inserted one, the next lands right after it.
  std::swap(z->shapes[1], z->shapes[4]);   // u now second
  ShapeRep* t = z->insertShape(WCoord(0, 0, 0), "T");
  EXPECT_EQ(z->shapes[2], t);

  // At a screen point: the map area's world point under it (screen centre (400, 300) is the
  // origin (1000, 2000), 2 pixels a metre).
  ASSERT_NE(scenario->mapArea, nullptr);
  ShapeRep* s = z->insertShapeAt(420, 300, "S");
  EXPECT_EQ(z->shapes[3], s);
  EXPECT_NEAR(s->base.x, 1010, 1e-6);
  EXPECT_NEAR(s->base.y, 2000, 1e-6);
  EXPECT_EQ(s->base.ctype, WC_XYZ);
}

TEST_F(Zones, TexturesTakeThePictureSize) {
  ZoneRep* z = newZone("T");
  const std::string png = dataFile("tile.png");
  EXPECT_EQ(z->addTexture(png.c_str()), 0);
  EXPECT_EQ(z->textures[0].width, 4);
  EXPECT_EQ(z->textures[0].height, 2);
  EXPECT_EQ(z->textures[0].name, "tile.png");
  EXPECT_EQ(z->addTexture(png.c_str()), 0);       // the same path twice
  EXPECT_EQ(z->addTexture("picture.bmp"), 0);     // not a texture picture
  EXPECT_EQ(z->textures.size(), 1u);
  EXPECT_EQ(z->removeTexture(3), 3);
  EXPECT_EQ(z->removeTexture(0), 0);
  EXPECT_EQ(z->currentTextureRecord(), nullptr);
}

// --- the manager and its events ----------------------------------------------------------------

struct Reported {
  std::vector<int> codes;
  std::vector<int> ids;
};

Reported reported(ZoneRing& ring) {
  Reported r;
  for (const ZoneRing::Seen& s : ring.drain()) {
    r.codes.push_back(s.p.code);
    r.ids.push_back(s.p.itemId);
  }
  return r;
}

TEST_F(Zones, ManagerOperationsReportTheirChanges) {
  mgr.start();
  const WCoord at(10, 20, 0);
  ASSERT_EQ(mgr.setRectangle("Z", "R", at, 30, 40, 0.5f, 200, 100), 1);
  ASSERT_EQ(mgr.updateRectangle("Z", "R", WCoord(15, 25, 0), -1, -1, -1, -1, -1), 1);
  ShapeRep* r = mgr.findShape("Z", "R");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->width, 30);
  EXPECT_EQ(r->height, 40);
  EXPECT_EQ(r->angle, 0.5f);
  EXPECT_EQ(r->top, 200);
  EXPECT_EQ(r->bottom, 100);
  EXPECT_EQ(r->base.x, 15);
  ASSERT_EQ(mgr.setCircle("Z", "C", at, 10, 100, 20), 1);
  ASSERT_EQ(mgr.updateCircle("Z", "C", at, -1, 50, -1), 1);
  EXPECT_EQ(mgr.findShape("Z", "C")->bottom, 20);
  EXPECT_EQ(mgr.findShape("Z", "C")->top, 50);
  EXPECT_EQ(mgr.updateCircle("Z", "nothing", at, 1, 1, 1), 0);
  ASSERT_EQ(mgr.setSegment("Z", "S", WCoord(0, 0, 0), WCoord(10, 0, 0)), 1);
  ring.drain();
  // A new shape in a zone of three: code 8 for all four.
  ASSERT_EQ(mgr.setCircle("Z", "D", at, 5, 0, 0), 1);
  EXPECT_EQ(reported(ring).codes, (std::vector<int>{8, 8, 8, 8}));
  ASSERT_EQ(mgr.setSegment("Z", "S", WCoord(1, 1, 0), WCoord(9, 9, 0)), 1);
  EXPECT_EQ(reported(ring).codes, (std::vector<int>{6, 6, 6, 6}));

  for (int i = 0; i < 3; i++) mgr.addPolygonPoint("P", "poly", WCoord(i, i * i, 0), 10, 0);
  EXPECT_EQ(reported(ring).codes, (std::vector<int>{8, 6, 6, 6}));
  ASSERT_EQ(mgr.findShape("P", "poly")->count, 3);
  mgr.quiet = 1;
  mgr.addPolygonPoint("P", "poly", WCoord(5, 5, 0), 10, 0);
  mgr.setZoneFill("P", 1, 0xff, 20);
  mgr.addPolygonPoint("Q", "q", WCoord(5, 5, 0), 10, 0);
  EXPECT_EQ(reported(ring).codes, (std::vector<int>{8}));   // the creation only
  mgr.quiet = 0;

  EXPECT_STREQ(mgr.prepareNew("", 0), "Name the Special-Zone!");
  EXPECT_STREQ(mgr.prepareNew("Z", 0), "Already exist with this name!");
  EXPECT_EQ(mgr.prepareNew("New", 3), nullptr);
  for (int i = 0; i < mgr.count(); i++)
    EXPECT_EQ(mgr.zone(i)->selected, std::strcmp(mgr.zone(i)->name, "New") == 0 ? 1 : 0);
  // add of a shape or of a zone already there changes nothing.
  const int zones = mgr.count();
  mgr.addZone(mgr.findShape("Z", "C") ? reinterpret_cast<ZoneRep*>(mgr.findShape("Z", "C")) : nullptr);
  mgr.addZone(mgr.findZone("Z"));
  EXPECT_EQ(mgr.count(), zones);
  // The framework's add, which the engine's item creation calls, keeps the same rules: a
  // shape or a zone already there changes nothing (nor its id), and a zone added while
  // running stays when the simulation stops.
  MapFeatureMgr& framework = mgr;
  const int idOfZ = mgr.findZone("Z")->id;
  framework.add(mgr.findShape("Z", "C"));
  framework.add(mgr.findZone("Z"));
  EXPECT_EQ(mgr.count(), zones);
  EXPECT_EQ(mgr.findZone("Z")->id, idOfZ);
  MapFeature* made = framework.newItem();
  made->setFeatureName("Made");
  framework.add(made);
  ASSERT_EQ(mgr.count(), zones + 1);
  EXPECT_EQ(made->id, zones + 1);
  mgr.stop();
  EXPECT_EQ(mgr.findZone("Made"), made);
  EXPECT_EQ(mgr.count(), zones + 1);
}

TEST_F(Zones, EventsCarryTheirPayloadAndTheOtherSideBuildsTheSameZone) {
  // Stopped: nothing is posted.
  mgr.setCircle("Z", "C", WCoord(10, 20, 30), 5, 200, 100);
  EXPECT_TRUE(ring.drain().empty());
  mgr.start();
  mgr.setCircle("Z", "C", WCoord(10, 20, 30), 5, 200, 100);
  std::vector<ZoneRing::Seen> seen = ring.drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].event, "_UpdateFea");
  const FeaturePayload& p = seen[0].p;
  // Bytes 0 to 240: id, kind, shape type, manager kind, code, name, text, x, y, z.
  unsigned char expected[240] = {};
  const int32_t words[5] = {0, 4, 0, 4, 6};
  std::memcpy(expected, words, sizeof words);
  std::strcpy(reinterpret_cast<char*>(expected) + 20, "Z");
  std::strcpy(reinterpret_cast<char*>(expected) + 100, "200.000\t100.000\t5.000\tC");
  const float xyz[3] = {10, 20, 30};
  std::memcpy(expected + 228, xyz, sizeof xyz);
  EXPECT_EQ(std::memcmp(&p, expected, sizeof expected), 0);

  // The design side applies the event and holds the same zone.
  kernelSetEngine(0);
  ZoneMgr gui(&db, nullptr);
  gui.bind(&db, scenario, nullptr);
  ASSERT_EQ(gui.applyNamedUpdate("_UpdateFea", p), 1);
  ShapeRep* c = gui.findShape("Z", "Z");   // made without a name, renamed only when it differs
  ASSERT_NE(gui.findZone("Z"), nullptr);
  ASSERT_EQ(gui.findZone("Z")->shapeCount(), 1);
  c = gui.findZone("Z")->shape(0);
  EXPECT_EQ(c->type, SR_Circle);
  EXPECT_EQ(c->radius, 5);
  EXPECT_EQ(c->volume, 1);
  EXPECT_EQ(c->base.z, 30);
  FeaturePayload flat = p;
  std::snprintf(flat.text, sizeof flat.text, "100.000\t100.000\t5.000\tC");
  gui.applyNamedUpdate("_UpdateFea", flat);
  EXPECT_EQ(c->volume, 0);   // top equal to bottom: a ground circle

  // A polygon built by codes 8 and 2, then moved by code 6 with -99.
  FeaturePayload q{};
  q.itemId = 1;
  q.kind = FT_SZone;
  q.shape = SR_Polygon;
  q.mgrKind = FT_SZone;
  q.code = FU_Create;
  std::strcpy(q.name, "Z");
  std::strcpy(q.text, "10\t0.0\t0.0\tpoly");
  gui.applyNamedUpdate("_UpdateFea", q);
  ShapeRep* poly = gui.findZone("Z")->shape(1);
  ASSERT_EQ(poly->type, SR_Polygon);
  ASSERT_EQ(poly->capacity, 10);
  const double xs[3] = {0, 30, 0}, ys[3] = {0, 0, 30};
  for (int i = 0; i < 3; i++) {
    q.code = ZU_SetVertex;
    std::snprintf(q.text, sizeof q.text, "%d\t%f\t%f\t0", i, xs[i], ys[i]);
    gui.applyNamedUpdate("_UpdateFea", q);
  }
  EXPECT_EQ(poly->count, 3);
  EXPECT_NEAR(poly->base.x, 10, 1e-9);
  EXPECT_NEAR(poly->base.y, 10, 1e-9);
  // An index that would leave a gap is refused.
  std::snprintf(q.text, sizeof q.text, "%d\t1\t1\t0", 7);
  gui.applyNamedUpdate("_UpdateFea", q);
  EXPECT_EQ(poly->count, 3);
  q.code = FU_Change;
  std::snprintf(q.text, sizeof q.text, "-99\t20\t10\t0");
  gui.applyNamedUpdate("_UpdateFea", q);
  EXPECT_NEAR(poly->vertices[0].x, 10, 1e-9);
  EXPECT_NEAR(poly->vertices[1].x, 40, 1e-9);
  // A capacity out of range allocates nothing.
  q.itemId = 2;
  q.code = FU_Create;
  std::strcpy(q.text, "2000000000\t0\t0\tbig");
  gui.applyNamedUpdate("_UpdateFea", q);
  EXPECT_EQ(gui.findZone("Z")->shape(2)->capacity, 0);

  // "_RemoveFea" beyond the list changes nothing.
  q.itemId = 9;
  q.code = ZU_RemoveShape;
  gui.applyNamedUpdate("_RemoveFea", q);
  EXPECT_EQ(gui.findZone("Z")->shapeCount(), 3);

  // An event for an unknown zone creates it while running; it goes at stop.
  gui.start();
  q.itemId = 0;
  q.code = FU_Create;
  q.shape = SR_Circle;
  std::strcpy(q.name, "Other");
  std::strcpy(q.text, "1\t0\t3\tc");
  gui.applyNamedUpdate("_UpdateFea", q);
  ASSERT_NE(gui.findZone("Other"), nullptr);
  gui.addZone(new ZoneRep(&gui, "Kept"));   // not made by an event
  gui.stop();
  EXPECT_EQ(gui.findZone("Other"), nullptr);
  EXPECT_EQ(gui.findZone("Z"), nullptr);
  EXPECT_NE(gui.findZone("Kept"), nullptr);
  kernelSetEngine(1);
}

TEST_F(Zones, ACreationForANewShapeIdNeverTakesOverAnUnnamedPolygon) {
  // A polygon made by an event keeps the zone's name (its own name is not applied); the
  // creation of shape 1 that follows makes a second shape rather than resetting the polygon.
  ZoneMgr design(&db, nullptr);
  design.bind(&db, scenario, nullptr);
  FeaturePayload p{};
  p.kind = p.mgrKind = FT_SZone;
  std::strcpy(p.name, "W");
  struct Step {
    int itemId, shape, code;
    const char* text;
  };
  const Step steps[] = {{0, SR_Polygon, FU_Create, "10\t0.0\t0.0\tpoly"},
                        {0, SR_Polygon, ZU_SetVertex, "0\t0\t0\t0"},
                        {0, SR_Polygon, ZU_SetVertex, "1\t30\t0\t0"},
                        {0, SR_Polygon, ZU_SetVertex, "2\t0\t30\t0"},
                        {1, SR_Circle, FU_Create, "100.0\t100.0\t3.0\tring"}};
  for (const Step& st : steps) {
    p.itemId = st.itemId;
    p.shape = st.shape;
    p.code = st.code;
    std::snprintf(p.text, sizeof p.text, "%s", st.text);
    ASSERT_EQ(design.applyNamedUpdate("_UpdateFea", p), 1);
  }
  ZoneRep* w = design.findZone("W");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->shapeCount(), 2);
  EXPECT_STREQ(w->shape(0)->name, "W");
  EXPECT_EQ(w->shape(0)->type, SR_Polygon);
  EXPECT_EQ(w->shape(0)->count, 3);
  EXPECT_EQ(w->shape(1)->type, SR_Circle);
  EXPECT_EQ(w->shape(1)->radius, 3);
  // A change for an id not in the list still finds the shape bearing the zone's name.
  p.itemId = 7;
  p.shape = SR_Polygon;
  p.code = ZU_SetVertex;
  std::strcpy(p.text, "3\t30\t30\t0");
  design.applyNamedUpdate("_UpdateFea", p);
  EXPECT_EQ(w->shapeCount(), 2);
  EXPECT_EQ(w->shape(0)->count, 4);
}

TEST_F(Zones, EndEditReportsAChangeOfVertexZero) {
  mgr.start();
  mgr.addPolygonPoint("Z", "P", WCoord(0, 0, 0), 0, 0);
  mgr.addPolygonPoint("Z", "P", WCoord(10, 0, 0), 0, 0);
  ShapeRep* p = mgr.findShape("Z", "P");
  p->endEdit();
  ring.drain();
  p->setVertex(0, WCoord(-5, -5, 0));
  p->endEdit();
  std::vector<ZoneRing::Seen> seen = ring.drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].p.code, 6);
  EXPECT_STREQ(seen[0].p.text, "0\t-5.000\t-5.000\t0.000");
  p->endEdit();   // nothing changed since
  EXPECT_TRUE(ring.drain().empty());
}

// --- files ---------------------------------------------------------------------------------------

TEST_F(Zones, ZoneRecordsOfEachVersionRead) {
  struct Case {
    const char* file;
    int K;
    int textures, fillColour, sendMouse, rotMode;
  };
  const Case cases[] = {{"zone189.rec", 189, 0, 0x123456, 1, 1},
                        {"zone190.rec", 190, 1, 0x123456, 0, 1},
                        {"zone192.rec", 192, 0, 0x123456, 1, 1},
                        {"zone280.rec", 280, 0, 0x00ff00, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FILE* f = std::fopen(dataFile(c.file).c_str(), "r");
    ASSERT_NE(f, nullptr);
    ZoneRep z(&mgr);
    ASSERT_EQ(z.readBody(f, c.K, 610), 1);
    int next = 0;
    EXPECT_EQ(std::fscanf(f, "%d", &next), 1);   // the record ends where the next begins
    EXPECT_EQ(next, 4242);
    std::fclose(f);
    EXPECT_STREQ(z.name, "Area");
    EXPECT_EQ(z.fillColour, c.fillColour);
    EXPECT_EQ((int)z.textures.size(), c.textures);
    EXPECT_EQ(z.sendMouseEvents, c.sendMouse);
    ASSERT_EQ(z.shapeCount(), 1);
    EXPECT_EQ(z.shape(0)->type, SR_Circle);
    EXPECT_EQ(z.shape(0)->radius, 25);
    EXPECT_EQ(z.shape(0)->rotMode, c.rotMode);
    EXPECT_STREQ(z.shape(0)->name, "Ring");
  }
  // A polygon announcing more vertices than allowed is refused before allocation.
  FILE* f = std::fopen(dataFile("bad_polygon.rec").c_str(), "r");
  ASSERT_NE(f, nullptr);
  ZoneRep z(&mgr);
  EXPECT_EQ(z.readBody(f, 301, 610), 0);
  std::fclose(f);
}

TEST_F(Zones, ExchangeFilesSaveLoadAndSaveIdentically) {
  mgr.setCircle("A", "c", WCoord(10, 20, 0), 5, 0, 0);
  mgr.setRectangle("A", "r", WCoord(30, 40, 0), 6, 7, 0.25f, 50, 10);
  mgr.setSegment("B", "s", WCoord(1, 2, 0), WCoord(3, 4, 0));
  for (int i = 0; i < 12; i++) mgr.addPolygonPoint("B", "p", WCoord(i, i * 2.0, 0), 9, 1);
  const std::string dir = install.dir.path();
  for (const char* ext : {"xzn", "txt"}) {
    SCOPED_TRACE(ext);
    const std::string one = dir + "/one." + ext, two = dir + "/two." + ext;
    ASSERT_EQ(mgr.exportFile(one.c_str(), nullptr), 2);
    ZoneMgr other(&db, nullptr);
    other.bind(&db, scenario, nullptr);
    ASSERT_EQ(other.importFile(one.c_str(), nullptr, nullptr), 2);
    ASSERT_EQ(other.exportFile(two.c_str(), nullptr), 2);
    if (std::string(ext) == "xzn") {
      EXPECT_EQ(slurp(one), slurp(two));
    } else {
      // The text file keeps no base centre of its own: each shape takes its centre.
      ZoneMgr third(&db, nullptr);
      third.bind(&db, scenario, nullptr);
      ASSERT_EQ(third.importFile(two.c_str(), nullptr, nullptr), 2);
      ASSERT_EQ(third.exportFile(one.c_str(), nullptr), 2);
      EXPECT_EQ(slurp(one), slurp(two));
    }
  }
  ZoneRep* a = mgr.findZone("A");
  const std::string spz = dir + "/single.zone";
  ASSERT_EQ(a->exportSpz(spz.c_str(), nullptr), 1);
  ZoneMgr other(&db, nullptr);
  other.bind(&db, scenario, nullptr);
  const WCoord to(100, 100, 0);
  ASSERT_EQ(other.importFile((dir + "/single.spz").c_str(), nullptr, &to), 1);
  ASSERT_NE(other.findZone("A"), nullptr);
  EXPECT_NEAR(other.findZone("A")->getCenter().x, 100, 1e-4);
  other.findZone("A")->moveTo(a->getCenter());
  ASSERT_EQ(other.findZone("A")->exportSpz((dir + "/again").c_str(), nullptr), 1);
  EXPECT_EQ(slurp(dir + "/single.spz"), slurp(dir + "/again.spz"));

  // ".cira": the 12-point polygon keeps 10; zone A has no polygon and writes nothing.
  ASSERT_EQ(mgr.exportFile((dir + "/poly.cira").c_str(), nullptr), 2);
  const std::string cira = slurp(dir + "/poly.cira");
  EXPECT_EQ(cira.find("A_Ind"), std::string::npos);
  EXPECT_NE(cira.find("B_Ind\tB_Num_Sides\tB_Point_Lat_0\tB_Point_Lon_0"), std::string::npos);
  ZoneMgr back(&db, nullptr);
  back.bind(&db, scenario, nullptr);
  ASSERT_EQ(back.importFile((dir + "/poly.cira").c_str(), nullptr, nullptr), 1);
  ShapeRep* p = back.findZone("B")->shape(0);
  EXPECT_EQ(p->count, 10);
  EXPECT_EQ(p->vertices[9].y, 18);
  EXPECT_EQ(p->top, 9);

  // A bare name goes to <data>/Shared/features.
  fsMakeDirs((install.dir.path() + "/Data/Shared/features").c_str());
  ASSERT_EQ(mgr.exportFile("bare", nullptr), 2);
  EXPECT_FALSE(slurp(install.dir.path() + "/Data/Shared/features/bare.xzn").empty());
  EXPECT_EQ(mgr.exportFile((dir + "/x.doc").c_str(), nullptr), 0);
}

TEST_F(Zones, TextFilesBelowVersion280AndAreaLists) {
  ASSERT_EQ(mgr.importFile(dataFile("old.txt").c_str(), nullptr, nullptr), 1);
  ZoneRep* z = mgr.findZone("Old");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->colour(), 255);
  EXPECT_EQ(z->transparency, 40);
  ASSERT_EQ(z->shapeCount(), 2);
  EXPECT_EQ(z->shape(0)->base.x, 10);
  EXPECT_EQ(z->shape(1)->base.x, 300);
  EXPECT_EQ(z->shape(1)->radius, 7);

  ASSERT_EQ(mgr.importFile(dataFile("areas.gar").c_str(), nullptr, nullptr), 2);
  ZoneRep* g = mgr.findZone("areas");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->shapeCount(), 2);
  EXPECT_EQ(g->shape(0)->count, 3);
  EXPECT_EQ(g->shape(1)->count, 1);
  EXPECT_STREQ(g->shape(1)->name, "South");
}

// A zone text file whose shape count is beyond what the rest of the file can hold: the count
// is refused with a line naming the zone before any shape is made (a count of 100000 made each
// shape and renumbered all the others, for minutes); the zones read before stay.
TEST_F(Zones, TextFileShapeCountBeyondTheFileIsRefused) {
  const std::string path = install.dir.file("counts.txt");
  // Version 270: colour, fill mode, transparency, shape count.
  writeWholeFile(path, std::string("123\t270\nFirst\n255\n1\n40\n0\n") +
                           "Big\n255\n1\n40\n100000\n0\n1\t2\t0\n");
  testing::internal::CaptureStdout();
  mgr.importFile(path.c_str(), nullptr, nullptr);
  const std::string said = testing::internal::GetCapturedStdout();
  EXPECT_NE(said.find("zone Big announces 100000 shapes, more than the file holds"),
            std::string::npos) << said;
  ASSERT_NE(mgr.findZone("First"), nullptr);
  ZoneRep* big = mgr.findZone("Big");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->shapeCount(), 0);
}

TEST_F(Zones, KmlOfZones) {
  ZoneRep* z = newZone("K");
  z->setColour(0x112233);
  ShapeRep* c = circle(z, 0, 0, 1000);
  c->top = 50;
  c->setColour(0x112233);
  struct Alpha {
    int transparency;
    const char* colour;
  };
  for (const Alpha& a : {Alpha{50, "7f112233"}, Alpha{0, "ff112233"}, Alpha{100, "00112233"}}) {
    z->transparency = a.transparency;
    EXPECT_NE(std::string(c->getText(100)).find(std::string("<color>") + a.colour),
              std::string::npos);
  }
  z->transparency = 50;
  const std::string text = c->getText(100);
  std::vector<std::string> points;
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("      ", 0) == 0 && l.find(',') != std::string::npos) points.push_back(l);
  ASSERT_EQ(points.size(), 21u);
  double lon = 0, lat = 0, alt = 0;
  ASSERT_EQ(std::sscanf(points[0].c_str(), "%lf,%lf,%lf", &lon, &lat, &alt), 3);
  EXPECT_NEAR(lon, 0, 1e-9);
  EXPECT_NEAR(lat, 1000 * 360 / 40075016.6856, 1e-6);
  EXPECT_EQ(alt, 50);
  EXPECT_EQ(points[20].substr(0, 20), points[0].substr(0, 20));
  EXPECT_EQ(c->getText(99), std::string());

  ShapeRep* s = z->addShape(WCoord(0, 0, 0), "seg");
  s->type = SR_Segment;
  EXPECT_EQ(s->getText(100), std::string());
  ShapeRep* p = z->addShape(WCoord(0, 0, 0), "tri");
  p->type = SR_Polygon;
  p->initPolygon();
  for (int i = 0; i < 3; i++) p->addVertex(WCoord(i * 100.0, (i == 1) * 100.0, 0));
  p->top = 5;
  ShapeRep* r = z->addShape(WCoord(0, 0, 0), "box");
  r->type = SR_Rectangle;
  r->width = 100;
  r->height = 50;
  r->top = 5;
  // An invisible zone still answers its shapes' texts.
  z->setVisible(0);
  EXPECT_EQ(slurp(dataFile("zone.kml")), std::string(z->getText(100)));
}

}  // namespace
