// `EntityExport`: the 92-byte record of one runtime entity in the shared entity pool (slot i at
// byte 92 * i), written by the entity that owns the slot and read by the GUI to draw it.
// Another program reads these bytes: offsets are fixed and checked below; the two doubles sit
// at 4-aligned offsets, so the record is packed to 4. Angles in radians, speeds in m/s,
// positions in the scenario's world coordinates.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 4)
struct EntityExport {
  int32_t id;            // 0  entity id
  int32_t colour;        // 4  colour word (passed on unchanged)
  int16_t slot;          // 8  pool slot
  uint16_t age;          // 10 tics since the record was refreshed
  uint8_t health;        // 12 (100 in a new record)
  uint8_t damage;        // 13 damage level
  uint8_t type_code;     // 14
  uint8_t category;      // 15
  uint8_t force;         // 16
  uint8_t enabled;       // 17 1 enabled, 0 disabled
  uint8_t shown;         // 18
  uint8_t in_use;        // 19 set by the engine only
  uint8_t is_frozen;     // 20
  uint8_t rt_clone;      // 21 created at run time
  uint8_t free;          // 22 1 free slot, 0 in use
  uint8_t is_unit;       // 23
  uint8_t grounded;      // 24 follows the ground
  uint8_t has_velocity;  // 25 the velocity triple is set
  uint8_t unit_side;     // 26
  uint8_t copied;        // 27 filled or moved by the GUI
  int16_t member_of;     // 28 id of the unit, 0 when none
  int16_t copied_from;   // 30 id of the entity a copy was made from
  float speed;           // 32
  float vspeed;          // 36 vertical speed
  float heading;         // 40
  float pitch;           // 44
  float roll;            // 48
  int16_t cmd_speed;     // 52 commanded speed x 10
  int16_t cmd_heading;   // 54 commanded heading in tenths of a degree
  int32_t cmd_alt;       // 56 commanded altitude x 10
  double x;              // 60
  double y;              // 68
  float z;               // 76
  float vx, vy, vz;      // 80, 84, 88 velocity (extra vector)
};
#pragma pack(pop)
static_assert(sizeof(EntityExport) == 92, "EntityExport is 92 bytes");
static_assert(offsetof(EntityExport, colour) == 4 && offsetof(EntityExport, slot) == 8 &&
                  offsetof(EntityExport, age) == 10,
              "slot at 8");
static_assert(offsetof(EntityExport, health) == 12 && offsetof(EntityExport, force) == 16 &&
                  offsetof(EntityExport, enabled) == 17 && offsetof(EntityExport, in_use) == 19 &&
                  offsetof(EntityExport, is_frozen) == 20,
              "state bytes");
static_assert(offsetof(EntityExport, rt_clone) == 21 && offsetof(EntityExport, free) == 22 &&
                  offsetof(EntityExport, is_unit) == 23 && offsetof(EntityExport, grounded) == 24 &&
                  offsetof(EntityExport, has_velocity) == 25 &&
                  offsetof(EntityExport, unit_side) == 26 && offsetof(EntityExport, copied) == 27,
              "pool flags");
static_assert(offsetof(EntityExport, member_of) == 28 &&
                  offsetof(EntityExport, copied_from) == 30 && offsetof(EntityExport, speed) == 32 &&
                  offsetof(EntityExport, vspeed) == 36 && offsetof(EntityExport, heading) == 40 &&
                  offsetof(EntityExport, pitch) == 44 && offsetof(EntityExport, roll) == 48 &&
                  offsetof(EntityExport, cmd_speed) == 52 &&
                  offsetof(EntityExport, cmd_heading) == 54 && offsetof(EntityExport, cmd_alt) == 56,
              "motion fields");
static_assert(offsetof(EntityExport, x) == 60 && offsetof(EntityExport, y) == 68 &&
                  offsetof(EntityExport, z) == 76 && offsetof(EntityExport, vx) == 80 &&
                  offsetof(EntityExport, vz) == 88,
              "position fields");
