// What the engine flavour of the map area needs of the running engine: the size of its first
// display window, the run clock, and the event ring on which a layer that loads a new file
// during a run tells the runtime GUI ("_Update", code 1010). The engine sets them at start;
// on the design side they stay unset and nothing is pushed.
#pragma once

#include <cstdint>

struct LayerUpdate;
class RtEvents;

// Size of the engine's first display window; 0 while it has none.
extern int engineScreenWidth, engineScreenHeight;
// The engine's run clock in seconds (null: no run).
extern double (*mapRunClock)();
// The engine's outgoing event ring (null: nothing is pushed).
extern RtEvents* mapEventRing;

// Width and height of an elevation-layer picture: the engine's window when it has one, else
// 1920 x 1080 (always so on the design side).
int elevPictureWidth();
int elevPictureHeight();
// 1 in an engine whose run clock is not at 0.
int mapRunUnderWay();
// Pushes "_Update" (code 1010, empty second name) with u and the path copied into its field.
// A path that does not fit its 256 bytes is refused with a log line: nothing is pushed, 0.
// 1 when pushed.
int mapPushLayerUpdate(const char* path, const LayerUpdate& u);
// A picture or tile whose texture cannot be found: "Cannot find texture: <name>" on the
// design side, nothing in an engine.
void mapTextureMissing(const char* name);
