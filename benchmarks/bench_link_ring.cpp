// Event rings between two processes: records per second through one ring of 50 slots, and
// the round trip of one event out and back (median over the run). Both processes use the
// engine's pop, which never waits, and spin (yielding) while a ring is empty; the producer
// waits for room instead of stacking, so every record goes through shared memory.
// BM_LinkRingPop: records per second taken by this process from a ring of 10 or 50 slots
// that a peer process fills, with the GUI's pop (which reads the indexes again on a count
// they do not bear out) beside the engine's pop (which never waits) as the reference.
// Counter pops_over_20ms: single pop calls that took over 20 ms (a pop that slept on a stale
// count); waits_over_20ms: records that took over 20 ms to arrive, pops and yields included
// (on a busy machine the peer's scheduling shows there, with either pop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "core/shared_memory.h"
#include "core/tests/support/child_process.h"
#include "link/rt_events.h"
#include "link/shared_word.h"

namespace {

constexpr int kCapacity = 50;
constexpr int kStopCode = -1;

// One shared block holding two event rings, parent to child and child to parent.
struct LinkBlock {
  EvtRingHeader toChild;
  EvtRingHeader toParent;
  EvtRecord childSlots[kCapacity];
  EvtRecord parentSlots[kCapacity];
};

const EvtRecord* popSpin(RtEvents& ring) {
  for (int tries = 0;; ++tries) {
    if (const EvtRecord* e = ring.pop()) return e;
    if (tries > 64) std::this_thread::yield();
  }
}

void pushWhenRoom(RtEvents& ring, const char* name, const EvtData* payload, int code, int value) {
  for (int tries = 0; ring.channel().full(); ++tries) {
    if (tries > 64) std::this_thread::yield();
  }
  ring.push(name, nullptr, payload, code, value);
}

void bindRing(RtEvents& ring, EvtRingHeader* header, EvtRecord* slots, bool created,
              int capacity = kCapacity, LinkSide side = LINK_ENGINE) {
  ring.setSide(side);
  ring.bind(header, slots, capacity * static_cast<int>(sizeof(EvtRecord)), capacity, created);
}

// The child: echo == true sends every event back, otherwise it only takes them.
bool startPeer(ChildProcess& peer, LinkBlock* block, bool echo) {
  return peer.start([block, echo](ChildProcess&) {
    RtEvents in, out;
    bindRing(in, &block->toChild, block->childSlots, false);
    bindRing(out, &block->toParent, block->parentSlots, false);
    while (true) {
      const EvtRecord* e = popSpin(in);
      if (e->code == kStopCode) break;
      if (echo) pushWhenRoom(out, e->name, &e->evt_dt, e->code, e->value);
    }
    return 0;
  });
}

struct Session {
  explicit Session(bool echo) {
    SharedMemMgr::releaseAll();
    block = static_cast<LinkBlock*>(SharedMemMgr::connect(testKey(250), sizeof(LinkBlock)));
    if (!block) return;
    bindRing(out, &block->toChild, block->childSlots, true);
    bindRing(in, &block->toParent, block->parentSlots, true);
    ok = startPeer(peer, block, echo);
    std::memset(&payload, 0, sizeof payload);
    std::strcpy(payload.message.value, "benchmark payload");
  }
  ~Session() {
    if (ok) {
      pushWhenRoom(out, "stop", nullptr, kStopCode, 0);
      peer.join();
    }
    out.detach();
    in.detach();
    SharedMemMgr::releaseAll();
  }
  LinkBlock* block = nullptr;
  RtEvents out, in;
  ChildProcess peer;
  EvtData payload;
  bool ok = false;
};

void BM_LinkRingThroughput(benchmark::State& state) {
  Session s(false);
  if (!s.ok) {
    state.SkipWithError("cannot set up the shared block or the peer process");
    return;
  }
  const int batch = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) pushWhenRoom(s.out, "_Bench", &s.payload, 1000, i);
    while (s.out.channel().readIndex() != s.out.channel().writeIndex()) {
      std::this_thread::yield();
    }
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.SetBytesProcessed(state.iterations() * batch * static_cast<int64_t>(sizeof(EvtRecord)));
}
BENCHMARK(BM_LinkRingThroughput)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LinkRingRoundTrip(benchmark::State& state) {
  Session s(true);
  if (!s.ok) {
    state.SkipWithError("cannot set up the shared block or the peer process");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int value = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pushWhenRoom(s.out, "_Ping", &s.payload, 1000, value);
    const EvtRecord* back = popSpin(s.in);
    const auto t1 = std::chrono::steady_clock::now();
    if (back->value != value) {
      state.SkipWithError("echo out of order");
      break;
    }
    ++value;
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  if (!micros.empty()) {
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_rtt_us"] = micros[micros.size() / 2];
  }
}
BENCHMARK(BM_LinkRingRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The peer fills the ring to this process with `batch` records at each signal, until the
// block's stop word is set.
struct PopSession {
  PopSession(int capacity, LinkSide side, int batch) {
    SharedMemMgr::releaseAll();
    block = static_cast<LinkBlock*>(SharedMemMgr::connect(testKey(251), sizeof(LinkBlock)));
    if (!block) return;
    bindRing(in, &block->toParent, block->parentSlots, true, capacity, side);
    std::memset(&block->toChild, 0, sizeof block->toChild);  // its first word: the stop word
    ok = peer.start([this, capacity, batch](ChildProcess& self) {
      RtEvents out;
      bindRing(out, &block->toParent, block->parentSlots, false, capacity);
      EvtData payload;
      std::memset(&payload, 0, sizeof payload);
      while (self.wait() && !wordLoad(stopWord())) {
        for (int i = 0; i < batch; ++i) pushWhenRoom(out, "_Bench", &payload, 1000, i);
      }
      return 0;
    });
  }
  ~PopSession() {
    if (ok) {
      wordStore(stopWord(), 1);
      peer.signal();
      peer.join();
    }
    in.detach();
    SharedMemMgr::releaseAll();
  }
  int32_t* stopWord() { return reinterpret_cast<int32_t*>(&block->toChild); }

  LinkBlock* block = nullptr;
  RtEvents in;
  ChildProcess peer;
  bool ok = false;
};

// Arguments: slots (10 or 50), side (0 the engine's pop, 1 the GUI's).
void BM_LinkRingPop(benchmark::State& state) {
  const int capacity = static_cast<int>(state.range(0));
  const LinkSide side = state.range(1) ? LINK_GUI : LINK_ENGINE;
  const int batch = 20000;
  PopSession s(capacity, side, batch);
  if (!s.ok) {
    state.SkipWithError("cannot set up the shared block or the peer process");
    return;
  }
  int64_t slowPops = 0;
  int64_t slowWaits = 0;
  const auto limit = std::chrono::milliseconds(20);
  for (auto _ : state) {
    s.peer.signal();
    for (int i = 0; i < batch; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const EvtRecord* e = nullptr;
      for (int tries = 0; !e; ++tries) {
        const auto p0 = std::chrono::steady_clock::now();
        e = s.in.pop();
        if (std::chrono::steady_clock::now() - p0 > limit) ++slowPops;
        if (!e && tries > 64) std::this_thread::yield();
      }
      if (std::chrono::steady_clock::now() - t0 > limit) ++slowWaits;
      if (e->value != i) {
        state.SkipWithError("records out of order");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * batch);
  state.counters["pops_over_20ms"] = static_cast<double>(slowPops);
  state.counters["waits_over_20ms"] = static_cast<double>(slowWaits);
}
BENCHMARK(BM_LinkRingPop)
    ->ArgNames({"slots", "gui"})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
