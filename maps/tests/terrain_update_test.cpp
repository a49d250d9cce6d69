// The engine's "_Update" message (event code 1010) pushed on the engine-to-GUI event ring by
// another process reaches the named layer with its fields; other names, and a valid word
// other than 1, load nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "link/rt_events.h"
#include "link/tests/support/link_test_support.h"
#include "maps/terrain_rep.h"
#include "maps/tests/support/engine_push.h"

namespace {

constexpr int kKeys = 40;  // test key slots 40..43 (and IFC + 50)

// Builds the payload of one message. The whole record is zeroed first and the copy stops one byte
// short of the array, so the path ends in a zero even when it is too long.
EvtData layerUpdate(const char* path, int kind, int valid, int ctype, double pos, float z,
                    int zone, char letter) {
  EvtData d;
  std::memset(&d, 0, sizeof d);
  std::strncpy(d.layer_update.path, path, sizeof d.layer_update.path - 1);
  d.layer_update.kind = kind;
  d.layer_update.valid = static_cast<int16_t>(valid);
  d.layer_update.flag = 1;
  d.layer_update.ctype = ctype;
  d.layer_update.pos = pos;
  d.layer_update.z = z;
  d.layer_update.zone = static_cast<int16_t>(zone);
  d.layer_update.letter = static_cast<uint8_t>(letter);
  return d;
}

class LayerUpdateTest : public LinkKeysTest<kKeys> {};

TEST_F(LayerUpdateTest, EventsFromTheEngineReachTheirLayers) {
  ChildProcess engine;
  // Two messages that must load, then one that misses each condition: a name that merely begins
  // with the right one, and a valid word of 0.
  ASSERT_TRUE(pushFromEngine(
      engine,
      {{"_Update", layerUpdate("/maps/roads.shp", 66, 1, WC_UTM, 512345.5, 7, 32, 'S')},
       {"_Update", layerUpdate("/maps/alps.elev", 50, 1, WC_LLA, 45.5, 12, 0, 0)},
       {"_Updated", layerUpdate("/maps/other.elev", 50, 1, WC_XYZ, 1, 1, 0, 0)},
       {"_Update", layerUpdate("/maps/skip.elev", 51, 0, WC_XYZ, 1, 1, 0, 0)}}));

  LogCapture log;
  TerrainRep area;
  area.elevation.demType = 7;
  int handled = 0;
  while (const EvtRecord* e = simEvents.pop()) {
    // The handler takes a pointer it may write through while the ring gives a const one, so it
    // works on a copy.
    EvtRecord copy = *e;
    area.onUpdateMessage(&copy);
    if (++handled == 1) {
      // The shapefile layer takes its origin in the given UTM zone, then is asked to load.
      EXPECT_EQ(area.arcInfo.originSet, 1);
      EXPECT_EQ(area.arcInfo.origin.ctype, WC_UTM);
      EXPECT_DOUBLE_EQ(area.arcInfo.origin.x, 512345.5);
      // The message has one position field, and it fills both x and y.
      EXPECT_DOUBLE_EQ(area.arcInfo.origin.y, 512345.5);
      EXPECT_DOUBLE_EQ(area.arcInfo.origin.z, 7);
      EXPECT_EQ(area.arcInfo.origin.zone, 32);
      EXPECT_EQ(area.arcInfo.origin.letter, 'S');
      EXPECT_EQ(area.elevation.demType, 7) << "not the elevation layer";
    }
    if (handled == 2) {
      // Kind 50 goes to the elevation layer, and the coordinate type of the message replaces the 7
      // set before the loop.
      EXPECT_EQ(area.elevation.demType, WC_LLA);
      EXPECT_EQ(area.elevation.demTypeSet, 1);
    }
  }
  // The child is signalled before it is joined, and its exit code must be 0.
  engine.signal();
  EXPECT_EQ(engine.join(), 0);
  // All four records came through the ring, so the two without effect were turned down by the
  // handler and not lost on the way.
  EXPECT_EQ(handled, 4);
  EXPECT_EQ(area.elevation.demType, WC_LLA) << "the other name and the invalid one change nothing";
  // The path in the log is the trace of a load being tried: once for each accepted message, not at
  // all for the others.
  EXPECT_EQ(log.count("/maps/roads.shp"), 1);
  EXPECT_EQ(log.count("/maps/alps.elev"), 1);
  EXPECT_EQ(log.count("/maps/other.elev"), 0);
  EXPECT_EQ(log.count("/maps/skip.elev"), 0);
}

TEST_F(LayerUpdateTest, UnterminatedPathFromThePeerIsRefused) {
  LogCapture log;
  TerrainRep area;
  EvtRecord e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.name, "_Update");
  e.code = 1010;
  e.evt_dt.layer_update.kind = 50;
  e.evt_dt.layer_update.valid = 1;
  // Fills the array to its last byte, so there is no terminating zero. The kind and the valid word
  // are right, which leaves the path as the sole reason to refuse. The type flag must keep its
  // starting value of -1.
  std::memset(e.evt_dt.layer_update.path, 'a', sizeof e.evt_dt.layer_update.path);
  area.onUpdateMessage(&e);
  EXPECT_EQ(area.elevation.demTypeSet, -1);
  EXPECT_EQ(log.count("without its end"), 1);
  e.code = 1009;  // another code: not this message
  // The path is now well formed and the other fields are unchanged, so the code 1009 alone must
  // stop the message.
  std::strcpy(e.evt_dt.layer_update.path, "/x.elev");
  area.onUpdateMessage(&e);
  EXPECT_EQ(log.count("/x.elev"), 0);
}

}  // namespace
