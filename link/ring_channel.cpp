// Lock-free single-producer single-consumer ring over shared memory.
#include "link/ring_channel.h"

#include <cstring>
#include <thread>

#include "link/link_state.h"
#include "link/shared_word.h"

const char* ringName(RingKind kind) {
  switch (kind) {
    case RING_INTERFACE: return "RtInterface";
    case RING_EVENTS: return "RtEvents";
    case RING_GRAPHICS: return "RtGraphics";
    case RING_MONITOR: return "RtMonitor";
  }
  return "ring";
}

RingChannel::RingChannel(RingKind kind) : kind_(kind) {}

void RingChannel::bind(int32_t* write, int32_t* read, int32_t* pending, void* slots,
                       int slotBytes, int recordBytes, int size, bool created) {
  unbind();
  if (!write || !read || !pending || !slots || slotBytes <= 0 || size < 2 ||
      recordBytes <= 0 || recordBytes > slotBytes) {
    return;
  }
  write_ = write;
  read_ = read;
  pending_ = pending;
  slots_ = static_cast<unsigned char*>(slots);
  slotBytes_ = slotBytes;
  recordBytes_ = recordBytes;
  size_ = size;
  corruptReported_ = false;
  if (created) {
    resetIndexes();
    return;
  }
  const int32_t w = wordLoad(write_);
  const int32_t r = wordLoad(read_);
  if (!indexesInRange(w, r)) {
    linkLog("%s: ring header out of range (write %d, read %d, size %d): indexes reset\n",
            ringName(kind_), w, r, size_);
    resetIndexes();
    return;
  }
  const int32_t p = wordLoad(pending_);
  if (p < 0 || p >= size_) recount();
}

void RingChannel::unbind() {
  write_ = read_ = pending_ = nullptr;
  slots_ = nullptr;
  size_ = 0;
  reentry_ = false;
  takenSinceRecount_ = 0;
  stack_.clear();
}

bool RingChannel::indexesInRange(int32_t write, int32_t read) const {
  return write >= 0 && write < size_ && read >= 0 && read < size_;
}

bool RingChannel::fullAt(int32_t write, int32_t read, bool honourReentry) const {
  if (honourReentry && reentry_) return true;
  if (write < 0 || write >= size_) return true;
  return write + 1 == read || (write == size_ - 1 && read == 0);
}

bool RingChannel::full() const {
  if (!bound()) return true;
  return fullAt(wordLoad(write_), wordLoad(read_), true);
}

unsigned char* RingChannel::slot(int32_t index) const {
  return slots_ + static_cast<size_t>(index) * static_cast<size_t>(slotBytes_);
}

void RingChannel::reportCorrupt(int32_t write, int32_t read) {
  if (corruptReported_) return;
  corruptReported_ = true;
  linkLog("%s: ring header out of range (write %d, read %d, size %d): nothing read\n",
          ringName(kind_), write, read, size_);
}

int RingChannel::pending() const { return bound() ? wordLoad(pending_) : 0; }
int RingChannel::writeIndex() const { return bound() ? wordLoad(write_) : 0; }
int RingChannel::readIndex() const { return bound() ? wordLoad(read_) : 0; }

void RingChannel::resetIndexes() {
  if (!bound()) return;
  wordStore(write_, 0);
  wordStore(read_, 0);
  wordStore(pending_, 0);
  takenSinceRecount_ = 0;
}

void RingChannel::recount() {
  if (!bound()) return;
  // The count is published after the producer's write index and checked against the read
  // index once it is out: when the consumer moved meanwhile it is computed again, until the
  // read index stands still across a publication. A consumer's move that this check misses
  // comes after the count in the order of the two sides, so the consumer knows it (see pop).
  int32_t r = wordLoadOrdered(read_);
  for (int round = 0; round < kRecountRounds; ++round) {
    const int32_t w = wordLoadOrdered(write_);
    int32_t count = w - r;
    if (count < 0) count += size_;
    if (count < 0 || count >= size_) count = 0;
    wordStoreOrdered(pending_, count);
    const int32_t again = wordLoadOrdered(read_);
    if (again == r) break;
    r = again;
  }
}

int RingChannel::consumerRecount() {
  // The consumer's own index is exact; the count follows the write index until it stands
  // still across a publication, so a push that this misses publishes its own count later.
  const int32_t r = wordLoadOrdered(read_);
  int32_t count = 0;
  for (int round = 0; round < kRecountRounds; ++round) {
    const int32_t w = wordLoadOrdered(write_);
    count = w - r;
    if (count < 0) count += size_;
    if (count < 0 || count >= size_) count = 0;
    wordStoreOrdered(pending_, count);
    if (wordLoadOrdered(write_) == w) break;
  }
  takenSinceRecount_ = 0;
  return count;
}

int RingChannel::push(const void* record, bool expendable) {
  if (!bound()) return 0;
  if (!stack_.empty()) flushStack();
  const int32_t w = wordLoad(write_);
  const int32_t r = wordLoad(read_);
  int result;
  if (stack_.empty() && !fullAt(w, r, true)) {
    std::memcpy(slot(w), record, static_cast<size_t>(recordBytes_));
    wordStore(write_, (w + 1) % size_);
    result = RING_STORED;
  } else if (!expendable && stackSize() < RING_STACK_LIMIT) {
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    stack_.emplace_back(bytes, bytes + recordBytes_);
    linkLog("Overfilled Stack used for %s (%d)\n", ringName(kind_), stackSize());
    result = RING_STACKED;
  } else {
    result = RING_DROPPED;
  }
  recount();
  return result;
}

void RingChannel::flushStack() {
  if (!bound() || stack_.empty() || reentry_) return;
  reentry_ = true;
  while (!stack_.empty()) {
    const int32_t w = wordLoad(write_);
    const int32_t r = wordLoad(read_);
    if (fullAt(w, r, false)) break;
    std::memcpy(slot(w), stack_.front().data(), static_cast<size_t>(recordBytes_));
    stack_.pop_front();
    wordStore(write_, (w + 1) % size_);
    recount();
    if (kind_ == RING_EVENTS) {
      linkLog("RtEvents Stack Minus (%d)\n", stackSize());
    } else if (kind_ == RING_GRAPHICS) {
      linkLog("RtGraphics Stack reduced (%d), pop to %d\n", stackSize(), w);
      linkLog("RtGraphics pile size (%d) [%d..%d[\n", wordLoad(pending_), wordLoad(read_),
              wordLoad(write_));
    }
  }
  reentry_ = false;
}

int RingChannel::discardQueued() {
  if (!bound()) return 0;
  const int32_t w = wordLoadOrdered(write_);
  const int32_t r = wordLoad(read_);
  if (!indexesInRange(w, r)) {
    reportCorrupt(w, r);
    return 0;
  }
  int32_t n = w - r;
  if (n < 0) n += size_;
  wordStoreOrdered(read_, w);
  consumerRecount();
  return n;
}

bool RingChannel::pop(void* out, bool waitOnStale) {
  if (!bound()) return false;
  int32_t p = wordLoadOrdered(pending_);
  if (p == 0) return false;
  int32_t w = wordLoad(write_);
  int32_t r = wordLoad(read_);
  int rereads = 0;
  while (true) {
    if (!indexesInRange(w, r)) {
      reportCorrupt(w, r);
      return false;
    }
    if (r != w) break;
    // The count says records wait, the indexes show none. A count no larger than what this
    // consumer took since it last set the count itself can be the producer's count of
    // records already taken (published while a pop was under way): the indexes contradict
    // it, so it is set right from them and nothing waits. Any other count may be a writer's
    // that is between its write index and its count: the GUI's pop reads the indexes again
    // for a moment, then sets the count from them; a record published later publishes its
    // own count, and the caller reads it at its next pass.
    if (p > 0 && p <= takenSinceRecount_) {
      if (consumerRecount() == 0) return false;
    } else {
      if (!waitOnStale) return false;
      if (rereads > RING_STALE_REREADS) return false;
      if (rereads == RING_STALE_REREADS) {
        if (consumerRecount() == 0) return false;
      } else if (rereads >= 8) {
        std::this_thread::yield();
      }
      ++rereads;
    }
    p = wordLoadOrdered(pending_);
    if (p == 0) return false;
    w = wordLoad(write_);
    r = wordLoad(read_);
  }
  std::memcpy(out, slot(r), static_cast<size_t>(recordBytes_));
  // Count first, slot last: the count may run high for a moment, never low.
  wordDecrementIfPositive(pending_);
  wordStoreOrdered(read_, (r + 1) % size_);
  if (takenSinceRecount_ < size_) ++takenSinceRecount_;
  return true;
}
