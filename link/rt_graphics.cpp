// Drawing-record ring and its typed pushes.
#include "link/rt_graphics.h"

#include <cstring>
#include <vector>

#include "link/field_texts.h"
#include "link/shared_word.h"

namespace {

// Builds fixed-layout drawing records and moves them through the shared ring. A create fills the
// object's `current` record through beginCreate, adds its payload at byte offsets counted from the
// start of the record, and queues it through push; updates start from prepare or from a caller's
// record and end in the same push. Because creates, prepare and pushUpdate share `current`, a
// record from prepare has to be filled and pushed before the next of these calls. pop copies the
// oldest record into `last_` and ends its texts.
unsigned char* at(GphItem* record, int offset) {
  return reinterpret_cast<unsigned char*>(record) + offset;
}

void putFloat(GphItem* record, int offset, float value) {
  std::memcpy(at(record, offset), &value, sizeof value);
}

void putInt(GphItem* record, int offset, int32_t value) {
  std::memcpy(at(record, offset), &value, sizeof value);
}

void putPos(GphItem* record, int offset, const GphPos& pos) {
  putFloat(record, offset, pos.x);
  putFloat(record, offset + 4, pos.y);
  putFloat(record, offset + 8, pos.z);
}

// Consecutive floats from offset on.
void putFloats(GphItem* record, int offset, std::initializer_list<float> values) {
  // Each value moves the offset by 4, so three floats from 200 fill bytes 200 to 211. The list's
  // length alone decides how far the write goes.
  for (float v : values) {
    putFloat(record, offset, v);
    offset += 4;
  }
}

// Text of a given field width at a payload offset, cut to width - 1, the rest zeroed.
void putText(GphItem* record, int offset, int width, const char* text) {
  putFieldText(reinterpret_cast<char*>(at(record, offset)), width, text);
}

// Attribute E is kept in the record as hundredths in a 16-bit word.
int16_t hundredths(float value) {
  // Clamped before the cast, since converting a float outside the int16 range is undefined in C++.
  // 1.5 gives 150; 400 gives 40000 and is held at 32767.
  const float scaled = value * 100.0f;
  if (!(scaled > -32768.0f)) return -32768;  // also NaN
  if (scaled > 32767.0f) return 32767;
  return static_cast<int16_t>(scaled);
}

// Kind-0 text: 64 bytes at 188, last byte 251. Kind-12 text: 256 bytes at 188, last 443.
constexpr int kKind0TextWidth = 64;
constexpr int kKind12TextWidth = 256;
constexpr int kPolyCount = 188;
constexpr int kPolyFirst = 192;
// Each point takes 12 bytes, so ten points fill 196 to 315.
constexpr int kPolyPoints = 196;

}  // namespace

RtGraphics::RtGraphics() : RingObject(RING_GRAPHICS) { std::memset(&current, 0, sizeof current); }

void RtGraphics::attach(UpdSharedMem* upd, bool created) {
  if (!upd) {
    ring_.unbind();
    return;
  }
  GphRingHeader& h = upd->graphics;
  ring_.bind(&h.write, &h.read, &h.pending, upd->graphics_slots, sizeof(GphItem),
             sizeof(GphItem), RING_SLOTS, created);
}

int RtGraphics::push(GphItem* record, int noStack) {
  if (!record) return 0;
  if (side_ == LINK_ENGINE) {
    // Answers 1 even with no ring bound, and leaves before the one-shot attributes are reset, so
    // they still apply to the next create.
    if (engineWritesSuppressed()) return 1;
    if (!ring_.bound()) return 0;
    // Runs before the stamp and the logger, so what the hook changes in the record reaches both
    // the logger and the ring, except ctime, which is overwritten next.
    if (preHook) preHook(record);
    record->ctime = engineClock ? engineClock() : (rtc_shm ? floatLoad(&rtc_shm->current_time) : 0);
    // Logged ahead of the ring push, so a record that a full ring then drops is still in the log.
    if (loggerSink && rtc_shm && wordLoad(&rtc_shm->logger_mode) == RTC_LoggerRecording) {
      loggerSink(record);
    }
  } else if (!ring_.bound()) {
    return 0;
  }
  const int result = ring_.push(record, noStack != 0);
  // A stacked or dropped record leaves C and E set for the next create. Updates and removals pass
  // here too, so a value set before one of them is gone by the next create.
  if (result == RING_STORED) {
    attC = 0;
    attE = 0;
  }
  attA = 1;
  // 1 when the record is queued (in the ring or on the stack), 0 when it was dropped.
  return result == RING_DROPPED ? 0 : 1;
}

const GphItem* RtGraphics::pop() {
  if (!popInto(&last_)) return nullptr;
  endFieldTexts(last_.att1, last_.att2);
  // Only these kinds hold text in the payload. In other kinds the same bytes belong to numbers, so
  // the terminator depends on the kind.
  if (last_.kind == 0) *at(&last_, GPH_PAYLOAD + kKind0TextWidth - 1) = 0;
  if (last_.kind == 12) *at(&last_, GPH_PAYLOAD + kKind12TextWidth - 1) = 0;
  return &last_;
}

void RtGraphics::printState(FILE* file) const {
  if (!file) return;
  fprintf(file, "SimGraphics: [%d..%d[ rest: %d\n", ring_.readIndex(), ring_.writeIndex(),
          ring_.pending());
}

// Callers check that the ring is bound first, so a create without a ring uses up no id and leaves
// `current` as it was.
GphItem& RtGraphics::beginCreate(int kind, const char* name, const char* name2) {
  std::memset(&current, 0, sizeof current);
  ++idCounter;
  current.id = static_cast<int16_t>(idCounter);
  current.kind = static_cast<int16_t>(kind);
  current.op = GPH_CREATE;
  current.attA = attA;
  current.attB = attB;
  current.attC = attC;
  current.attD = attD;
  current.attE = hundredths(attE);
  putFieldText(current.att1, sizeof current.att1, name);
  putFieldText(current.att2, sizeof current.att2, name2);
  return current;
}

// Returns the id whatever push answers; it is read back from the record, so the caller holds the
// same 16-bit value the receiver sees.
int RtGraphics::finishCreate(int createValue, float duration) {
  current.create_value = createValue;
  current.duration = duration;
  push(&current, 0);
  return current.id;
}

// Payload layout: text 188 to 251, position 252 to 263, a and b as floats at 264 and 268, c as an
// integer at 276. Bytes 272 to 275 stay zero.
int RtGraphics::createKind0(const char* name, const GphPos& pos, int a, int b, const char* text,
                            int c, int createValue, float duration) {
  if (!ring_.bound()) return -1;
  GphItem& r = beginCreate(0, name, nullptr);
  putText(&r, GPH_PAYLOAD, kKind0TextWidth, text);
  putPos(&r, 252, pos);
  putFloat(&r, 264, static_cast<float>(a));
  putFloat(&r, 268, static_cast<float>(b));
  putInt(&r, 276, c);
  return finishCreate(createValue, duration);
}

int RtGraphics::createKind1(const char* name, const GphPos& pos, int16_t attributeA,
                            int createValue, float duration) {
  if (!ring_.bound()) return -1;
  GphItem& r = beginCreate(1, name, nullptr);
  // Replaces the value beginCreate took from the attA member; the push still sets that member back
  // to 1.
  r.attA = attributeA;
  putPos(&r, 188, pos);
  return finishCreate(createValue, duration);
}

int RtGraphics::createPositionFloats(int kind, const char* name, const GphPos& pos,
                                     std::initializer_list<float> floats, int createValue,
                                     float duration) {
  if (!ring_.bound()) return -1;
  GphItem& r = beginCreate(kind, name, nullptr);
  putPos(&r, 188, pos);
  putFloats(&r, 200, floats);
  return finishCreate(createValue, duration);
}

int RtGraphics::createKind2(const char* name, const GphPos& pos, float f1, int createValue,
                            float duration) {
  return createPositionFloats(2, name, pos, {f1}, createValue, duration);
}

int RtGraphics::createKind3(const char* name, const GphPos& pos, float f1, float f2,
                            int createValue, float duration) {
  return createPositionFloats(3, name, pos, {f1, f2}, createValue, duration);
}

int RtGraphics::createKind4(const char* name, const GphPos& pos, float f1, float f2, float f3,
                            int createValue, float duration) {
  // The record order differs from the argument order: f2 at 200, f3 at 204, f1 at 208.
  // createOutline places its length, heading and width the same way.
  return createPositionFloats(4, name, pos, {f2, f3, f1}, createValue, duration);
}

// The null check comes before beginCreate, so callers must test the result before writing to it or
// finishing the create.
GphItem* RtGraphics::beginTwoPositions(int kind, const char* name, const char* name2,
                                       const GphPos& pos1, const GphPos& pos2) {
  if (!ring_.bound()) return nullptr;
  GphItem& r = beginCreate(kind, name, name2);
  putPos(&r, 188, pos1);
  putPos(&r, 200, pos2);
  return &r;
}

int RtGraphics::createKind5(const char* name, const char* name2, const GphPos& pos1,
                            const GphPos& pos2, int createValue, float duration) {
  if (!beginTwoPositions(5, name, name2, pos1, pos2)) return -1;
  return finishCreate(createValue, duration);
}

int RtGraphics::createKind6(const char* name, const GphPos& pos, float f1, float f2, float f3,
                            int createValue, float duration, float f4) {
  // f4 comes last in the argument list but first in the record, at 200; f1 to f3 follow at 204 to
  // 212.
  return createPositionFloats(6, name, pos, {f4, f1, f2, f3}, createValue, duration);
}

int RtGraphics::createKind7(const char* name, const GphPos& pos, float f1, float f2, float f3,
                            float f4, float f5, int createValue, float duration) {
  return createPositionFloats(7, name, pos, {f1, f2, f3, f4, f5}, createValue, duration);
}

int RtGraphics::createKind8(const char* name, const GphPos& pos, float f1, float f2, float f3,
                            float f4, int createValue, float duration, int mode) {
  GphItem* r = beginTwoPositions(8, name, nullptr, pos, GphPos());  // the second: the origin
  if (!r) return -1;
  // The mode is an integer between the second position and the floats, which run from 216 to 231.
  putInt(r, 212, mode);
  putFloats(r, 216, {f1, f2, f3, f4});
  return finishCreate(createValue, duration);
}

int RtGraphics::createKind8(const char* name, const GphPos& pos1, const char* name2,
                            const GphPos& pos2, float f1, float f2, int createValue,
                            float duration) {
  GphItem* r = beginTwoPositions(8, name, name2, pos1, pos2);
  if (!r) return -1;
  // Shares the layout of the other overload with the mode fixed at 3. The floats at 216 and 220
  // are zero, so f1 and f2 land at 224 and 228.
  putInt(r, 212, 3);
  putFloats(r, 216, {0, 0, f1, f2});
  return finishCreate(createValue, duration);
}

int RtGraphics::createKind11(const char* name, const GphPos& pos1, const char* name2,
                             const GphPos& pos2, float f1, int i, int createValue,
                             float duration) {
  GphItem* r = beginTwoPositions(11, name, name2, pos1, pos2);
  if (!r) return -1;
  putFloat(r, 212, f1);
  putInt(r, 216, i);
  return finishCreate(createValue, duration);
}

int RtGraphics::createKind12(const char* text, const GphPos& pos, float f1, float f2,
                             float duration) {
  if (!ring_.bound()) return -1;
  GphItem& r = beginCreate(12, nullptr, nullptr);
  // Fixed at 1, whatever the caller left in attA.
  r.attA = 1;
  putText(&r, GPH_PAYLOAD, kKind12TextWidth, text);
  putPos(&r, 444, GphPos());
  putFloat(&r, 456, f2);
  putFloat(&r, 460, f1);
  // The 256-byte text pushes the numbers back to 444. This position fills 464 to 475, the last
  // bytes of the 476-byte record, so nothing more fits behind it.
  putPos(&r, 464, pos);
  return finishCreate(0, duration);
}

int RtGraphics::createOutline(const char* name, const GphPos& pos, float width, float length,
                              float heading, int value, float fvalue) {
  if (!ring_.bound()) return -1;
  // The outline kind does not fit the 16-bit kind field: 65540 - 65536 leaves 4, the kind begun
  // here, and gphSetKind then sets the full kind. finishCreate is not used, so create_value and
  // duration stay zero.
  GphItem& r = beginCreate(4, name, nullptr);
  gphSetKind(r, GPH_KIND_OUTLINE);
  putPos(&r, 188, pos);
  putFloats(&r, 200, {length, heading, width});
  putInt(&r, 212, value);
  putFloat(&r, 216, fvalue);
  return push(&current, 0) ? current.id : -1;
}

int RtGraphics::createPolyline(int kind, int count, const GphPos* points, int createValue,
                               float duration) {
  if (!ring_.bound()) return -1;
  // A negative count or a missing table still creates a record, with no points, and so still
  // yields an id.
  if (count < 0 || (count > 0 && !points)) count = 0;
  GphItem& r = beginCreate(kind, nullptr, nullptr);
  const int first = count < GPH_MAX_POINTS ? count : GPH_MAX_POINTS;
  putInt(&r, kPolyCount, first);
  putInt(&r, kPolyFirst, 0);
  for (int i = 0; i < first; ++i) putPos(&r, kPolyPoints + 12 * i, points[i]);
  const int id = finishCreate(createValue, duration);
  // The rest follows as appended updates of the same record.
  GphItem update = current;
  // The copy is taken after the create was pushed, so the updates carry its id, kind, names and
  // attributes while `current` keeps the create itself. For 25 points the create takes 10 and two
  // updates take 10 and 5.
  update.op = GPH_UPDATE;
  for (int done = first; done < count; done += GPH_MAX_POINTS) {
    const int n = count - done < GPH_MAX_POINTS ? count - done : GPH_MAX_POINTS;
    // Without this a short last part would still carry points of the part before it.
    std::memset(update.payload, 0, sizeof update.payload);
    putInt(&update, kPolyCount, n);
    putInt(&update, kPolyFirst, -1);
    for (int i = 0; i < n; ++i) putPos(&update, kPolyPoints + 12 * i, points[done + i]);
    push(&update, 1);
  }
  return id;
}

int RtGraphics::createPolyline(int kind, const Array<WCoord>& points, int createValue,
                               float duration) {
  std::vector<GphPos> table;
  const int n = points.nbElem();
  table.reserve(static_cast<size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    const WCoord* p = points.get(i);
    // A null element becomes the origin instead of being skipped, so every later point keeps its
    // index.
    table.push_back(p ? GphPos(*p) : GphPos());
  }
  return createPolyline(kind, n, table.data(), createValue, duration);
}

int RtGraphics::updatePoints(int id, int count, const GphPos* points, int first) {
  if (!ring_.bound()) return 0;
  if (count <= 0 || !points) return 1;
  for (int done = 0; done < count; done += GPH_MAX_POINTS) {
    const int n = count - done < GPH_MAX_POINTS ? count - done : GPH_MAX_POINTS;
    // prepare zeroes the record for each part, so nothing of the previous part remains. With 25
    // points and first 30, the parts start at 30, 40 and 50.
    GphItem* r = prepare(id);
    putInt(r, kPolyCount, n);
    putInt(r, kPolyFirst, first + done);
    for (int i = 0; i < n; ++i) putPos(r, kPolyPoints + 12 * i, points[done + i]);
    push(r, 1);
  }
  return 1;
}

GphItem* RtGraphics::prepare(int id) {
  std::memset(&current, 0, sizeof current);
  if (id == GPH_NEXT_ID) id = ++idCounter;
  current.id = static_cast<int16_t>(id);
  current.op = GPH_UPDATE;
  // A literal, not the attB member. Unlike beginCreate, prepare reads none of the attribute
  // members.
  current.attB = 7;
  return &current;
}

int RtGraphics::remove(int id, const char* name, const char* name2) {
  GphItem* r = prepare(id);
  putFieldText(r->att1, sizeof r->att1, name);
  putFieldText(r->att2, sizeof r->att2, name2);
  // Replaces the update op set by prepare. The push lets the record go to the overflow stack, so a
  // full ring alone does not lose a removal as it may an update.
  r->op = GPH_REMOVE;
  return push(r, 0);
}

int RtGraphics::pushUpdate(GphItem* record) {
  // The caller may pass the record it got from prepare, and memcpy onto itself is undefined.
  // Pushing the copy keeps the hook and the time stamp out of the caller's record.
  if (record != &current) std::memcpy(&current, record, sizeof current);
  current.op = GPH_UPDATE;
  return push(&current, 1);
}

int RtGraphics::resend(GphItem* record) {
  if (!record) return 0;
  record->op = GPH_UPDATE;
  return pushUpdate(record);
}

int RtGraphics::updateTwoPositions(GphItem* record, const GphPos& pos1, const GphPos& pos2) {
  // The second position goes out as the floats at 200 to 211, the place beginTwoPositions gives
  // it.
  return updatePositionFloats(record, pos1, {pos2.x, pos2.y, pos2.z});
}

// Writes to the layout of createKind0 in the caller's own record; its numbers from 264 on and its
// second name are kept.
int RtGraphics::updateTextPosition(GphItem* record, const char* text, const GphPos& pos) {
  if (!record) return 0;
  putFieldText(record->att1, sizeof record->att1, nullptr);
  putText(record, GPH_PAYLOAD, kKind0TextWidth, text);
  putPos(record, 252, pos);
  return pushUpdate(record);
}

// Edits the caller's record in place, so it holds the new geometry for a later resend. Floats
// beyond the list keep their values: with one float, only 200 to 203 change after the position.
int RtGraphics::updatePositionFloats(GphItem* record, const GphPos& pos,
                                     std::initializer_list<float> floats) {
  if (!record) return 0;
  putFieldText(record->att1, sizeof record->att1, nullptr);
  putFieldText(record->att2, sizeof record->att2, nullptr);
  putPos(record, 188, pos);
  putFloats(record, 200, floats);
  return pushUpdate(record);
}

int RtGraphics::updatePosition(GphItem* record, const GphPos& pos, float f1) {
  return updatePositionFloats(record, pos, {f1});
}

int RtGraphics::updatePosition(GphItem* record, const GphPos& pos, float f1, float f2) {
  return updatePositionFloats(record, pos, {f1, f2});
}

int RtGraphics::updatePosition(GphItem* record, const GphPos& pos, float f1, float f2,
                               float f3) {
  return updatePositionFloats(record, pos, {f1, f2, f3});
}
