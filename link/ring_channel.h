// The ring protocol shared by every message ring of the engine link: a single-producer,
// single-consumer queue of fixed-size slots in shared memory with a header of a write index
// (moved by the producer only), a read index (moved by the consumer only) and a pending count
// (a hint that both write), plus a process-local overflow stack of at most 1000 records on
// the producer's side. No lock: a record is copied before its index is published (release),
// and a consumer copies a record out before it frees the slot. Every index read from shared
// memory is checked against the ring's own size before it is used.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "link/link_state.h"

// Which ring a channel serves (its name in log lines).
enum RingKind { RING_INTERFACE = 0, RING_EVENTS = 1, RING_GRAPHICS = 2, RING_MONITOR = 3 };

// Result of a push into a bound channel.
enum RingPush { RING_STORED = 1, RING_STACKED = 2, RING_DROPPED = 3 };

constexpr int RING_STACK_LIMIT = 1000;   // records on the overflow stack
constexpr int RING_STALE_REREADS = 32;  // a GUI pop's re-reads of a stale pending count

class RingChannel {
 public:
  explicit RingChannel(RingKind kind);

  // Binds the channel to its header words and size slots of slotBytes each, of which the
  // first recordBytes are copied per record. created: the block was made by this process,
  // so the indexes are set to 0; otherwise they are kept (records a peer left stay queued)
  // and only indexes out of range are reset, with a log line. The stack is emptied.
  void bind(int32_t* write, int32_t* read, int32_t* pending, void* slots, int slotBytes,
            int recordBytes, int size, bool created);
  // Forgets the header and empties the overflow stack.
  void unbind();
  bool bound() const { return slots_ != nullptr; }
  int size() const { return size_; }

  // Queues a copy of a record: into the ring when it has room, else onto the overflow stack
  // (unless expendable, or the stack is full: then dropped). 0 when unbound.
  int push(const void* record, bool expendable);
  // Moves stacked records into the ring while it has room, oldest first.
  void flushStack();
  // Copies the oldest record into out (recordBytes) and frees its slot; false when none.
  // waitOnStale: when the pending count says records wait but the indexes show none, re-read
  // the indexes (yielding between reads, at most 32 times), then set the count from them and
  // give up (the GUI's pop); it never sleeps. A count that only counts records this consumer
  // already took is set right from the indexes at once.
  bool pop(void* out, bool waitOnStale);
  // Takes every queued record off unread (the consumer's side: its read index moves to the
  // write index) and sets the count from the indexes; the number taken off (0 when unbound
  // or the header is out of range).
  int discardQueued();
  // Recomputes the pending count from the indexes (the producer's side, also after a wait).
  void recount();
  // Zeroes write index, read index and pending count (the owner's reset).
  void resetIndexes();
  // True when a push would not find room.
  bool full() const;

  int pending() const;
  int writeIndex() const;
  int readIndex() const;
  int stackSize() const { return static_cast<int>(stack_.size()); }
  void clearStack() { stack_.clear(); }

 private:
  static constexpr int kRecountRounds = 64;
  bool indexesInRange(int32_t write, int32_t read) const;
  // The consumer sets the count from the indexes; returns it.
  int consumerRecount();
  bool fullAt(int32_t write, int32_t read, bool honourReentry) const;
  unsigned char* slot(int32_t index) const;
  void reportCorrupt(int32_t write, int32_t read);

  RingKind kind_;
  int32_t* write_ = nullptr;
  int32_t* read_ = nullptr;
  int32_t* pending_ = nullptr;
  unsigned char* slots_ = nullptr;
  int slotBytes_ = 0;
  int recordBytes_ = 0;
  int size_ = 0;
  bool reentry_ = false;        // set while the stack is being flushed
  bool corruptReported_ = false;
  int takenSinceRecount_ = 0;   // records this consumer took since it last set the count
  std::deque<std::vector<unsigned char>> stack_;
};

// "RtInterface", "RtEvents", "RtGraphics" or "RtMonitor".
const char* ringName(RingKind kind);

// What the ring objects `RtInterface`, `RtEvents`, `RtGraphics` and `RtMonitor` share: their
// channel, the end of the link this process serves (the GUI by default), and the protocol's
// operations on the channel.
class RingObject {
 public:
  void setSide(LinkSide side) { side_ = side; }
  bool isBound() const { return ring_.bound(); }
  void flushStack() { ring_.flushStack(); }
  void recount() { ring_.recount(); }
  int pending() const { return ring_.pending(); }
  int stackSize() const { return ring_.stackSize(); }
  RingChannel& channel() { return ring_; }

 protected:
  explicit RingObject(RingKind kind) : ring_(kind) {}
  // Copies the oldest record into out: the GUI's pop waits on a stale count, the engine's
  // never waits. False when there is none.
  bool popInto(void* out) { return ring_.pop(out, side_ == LINK_GUI); }

  RingChannel ring_;
  LinkSide side_ = LINK_GUI;
};
