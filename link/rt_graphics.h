// `RtGraphics`: the ring of 100 drawing records (476 bytes) from the engine to the GUI at
// update block + 32, and the family of typed pushes that build the records. Each create
// prepares the object's own current record (a fresh id from its counter, the kind, op 1, the
// attributes A-E, the names), fills the kind's payload and queues it, returning the id (-1
// when the ring is unbound). Positions are stored as three floats. Attribute C and E are
// one-shot (back to 0 after a push that found room), A goes back to 1 after every push, B and
// D persist. Updates marked expendable are dropped instead of stacked when the ring is full.
#pragma once

#include <cstdio>
#include <initializer_list>

#include "core/array.h"
#include "core/wcoord.h"
#include "link/link_blocks.h"
#include "link/link_state.h"
#include "link/ring_channel.h"

// A drawing position: three floats, made from anything with x, y and z (such as `WCoord`).
struct GphPos {
  float x = 0, y = 0, z = 0;
  GphPos() = default;
  GphPos(double px, double py, double pz)
      : x(static_cast<float>(px)), y(static_cast<float>(py)), z(static_cast<float>(pz)) {}
  template <class P>
  GphPos(const P& p)  // NOLINT: implicit on purpose, positions come as WCoord
      : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z)) {}
};

constexpr int GPH_NEXT_ID = -999;  // prepare(): take the next id of the counter

class RtGraphics : public RingObject {
 public:
  RtGraphics();

  // Binds to the update block's graphics ring (header zeroed only when this process made the
  // block). Null unbinds.
  void attach(UpdSharedMem* upd, bool created);
  void detach() { ring_.unbind(); }

  // Queues a copy of a record; noStack drops it when the ring is full. 0 when unbound.
  int push(GphItem* record, int noStack);
  // Oldest record (a copy, its texts terminated) or null.
  const GphItem* pop();
  // "SimGraphics: [read..write[ rest: pending"; nothing for a null file.
  void printState(FILE* file) const;

  // ---- creates, by kind (name: the entity the shape is attached to, or null) ----
  int createKind0(const char* name, const GphPos& pos, int a, int b, const char* text, int c,
                  int createValue, float duration);
  int createKind1(const char* name, const GphPos& pos, int16_t attributeA, int createValue,
                  float duration);
  int createKind2(const char* name, const GphPos& pos, float f1, int createValue, float duration);
  int createKind3(const char* name, const GphPos& pos, float f1, float f2, int createValue,
                  float duration);
  int createKind4(const char* name, const GphPos& pos, float f1, float f2, float f3,
                  int createValue, float duration);
  int createKind5(const char* name, const char* name2, const GphPos& pos1, const GphPos& pos2,
                  int createValue, float duration);
  int createKind6(const char* name, const GphPos& pos, float f1, float f2, float f3,
                  int createValue, float duration, float f4);
  int createKind7(const char* name, const GphPos& pos, float f1, float f2, float f3, float f4,
                  float f5, int createValue, float duration);
  int createKind8(const char* name, const GphPos& pos, float f1, float f2, float f3, float f4,
                  int createValue, float duration, int mode);
  int createKind8(const char* name, const GphPos& pos1, const char* name2, const GphPos& pos2,
                  float f1, float f2, int createValue, float duration);
  int createKind11(const char* name, const GphPos& pos1, const char* name2, const GphPos& pos2,
                   float f1, int i, int createValue, float duration);
  int createKind12(const char* text, const GphPos& pos, float f1, float f2, float duration);
  // The outline of an entity's body (kind 65540, carried as gphSetKind says): position at
  // 188, then length, heading, width (floats at 200, 204, 208), the int32 value at 212 and the
  // float value at 216. The id, or -1 when the record could not be queued.
  int createOutline(const char* name, const GphPos& pos, float width, float length,
                    float heading, int value, float fvalue);
  // A polyline of any length: a create with the first 10 points, then expendable update
  // records of 10 points each appended (first index -1); the create's id.
  int createPolyline(int kind, int count, const GphPos* points, int createValue, float duration);
  int createPolyline(int kind, const Array<WCoord>& points, int createValue, float duration);

  // ---- updates ----
  // Points of an existing polyline from index first on, 10 per record (expendable).
  int updatePoints(int id, int count, const GphPos* points, int first);
  // The object's current record zeroed with id (GPH_NEXT_ID: the next counter value), op 3
  // and attribute B 7.
  GphItem* prepare(int id);
  // Asks the GUI to remove record id.
  int remove(int id, const char* name, const char* name2);
  // Sends a caller's record again as an expendable update.
  int resend(GphItem* record);
  // New geometry for a caller's record, sent as an expendable update.
  int updateTwoPositions(GphItem* record, const GphPos& pos1, const GphPos& pos2);
  int updateTextPosition(GphItem* record, const char* text, const GphPos& pos);
  int updatePosition(GphItem* record, const GphPos& pos, float f1);
  int updatePosition(GphItem* record, const GphPos& pos, float f1, float f2);
  int updatePosition(GphItem* record, const GphPos& pos, float f1, float f2, float f3);

  // Attributes read by every create (public, as callers set them before a create).
  int16_t attA = 1;   // one-shot
  int16_t attB = 7;   // persistent
  int16_t attC = 0;   // one-shot
  int16_t attD = 0;   // persistent
  float attE = 0;     // one-shot scalar, stored x 100
  int idCounter = 1;  // the next create takes idCounter + 1
  GphItem current;    // the object's own record

  // Engine side: called before each push (the generated hook), the clock that stamps ctime,
  // and the logger that takes a copy while it records. Null when unused.
  void (*preHook)(GphItem*) = nullptr;
  float (*engineClock)() = nullptr;
  void (*loggerSink)(const GphItem*) = nullptr;

 private:
  GphItem& beginCreate(int kind, const char* name, const char* name2);
  // A record of two positions (at 188 and 200) begun, or null when no ring is bound.
  GphItem* beginTwoPositions(int kind, const char* name, const char* name2, const GphPos& pos1,
                             const GphPos& pos2);
  int finishCreate(int createValue, float duration);
  // A create of a position at 188 followed by floats at 200, 204, ...
  int createPositionFloats(int kind, const char* name, const GphPos& pos,
                           std::initializer_list<float> floats, int createValue,
                           float duration);
  int pushUpdate(GphItem* record);
  // New position at 188 and floats from 200 on for a caller's record, both names cleared.
  int updatePositionFloats(GphItem* record, const GphPos& pos,
                           std::initializer_list<float> floats);

  GphItem last_{};
};
