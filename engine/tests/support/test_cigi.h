// Test helper: the CIGI side of a network as generated code makes it, by hand: packets derived
// from `Cv_CigiPkt` and diagram points from the logic engine's `Cv_Point`, a fake generated
// manager that records the calls the engine makes (tic, setHeader, sendBuffer, standby, init),
// the packet definitions of a networks container and the generated entry's packet table and
// factory over them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour/logic.h"
#include "engine/kernel/generated_entry.h"
#include "engine/networks/cigi/cv_cigi.h"
#include "engine/networks/cv_network.h"
#include "networks/networks.h"

// What the engine asked of the generated side, in order.
extern std::vector<std::string> cigiCalls;

class TestPkt : public Cv_CigiPkt {
 public:
  using Cv_CigiPkt::Cv_CigiPkt;
  int init(int phase, MData* data) override;
  int tic() override;
  void react(Event*) override {}
  void setManager(Cv_CigiMgr* m) override { manager = m; }
  void remove(Cv_Entity*) override { removes++; }

  std::vector<int> phases;
  int tics = 0;
  int ticResult = AGAIN;
  int removes = 0;
  Cv_CigiMgr* manager = nullptr;
};

// A point of the diagram as the generated point class makes it: its condition and filter.
class TestPoint : public Cv_Point {
 public:
  using Cv_Point::Cv_Point;
  int cond() override { return condition; }
  int accept(void*) override { return accepting; }
  int condition = 0;
  int accepting = 1;
};

class FakeCigiMgr : public Cv_CigiMgr {
 public:
  int tic() override;
  int setHeader(int mode) override;
  int sendBuffer() override;
  int standby() override;
  void init(int phase, MData* data) override;
  Cv_Base* createPoint(MainType type, int pointId, MainType ptype, int pid) override;
  PointTbl* getPointTbl() override { return pointRows.data(); }

  int ticResult = AGAIN;
  int bytesPerSend = 100;
  int sends = 0;
  std::vector<int> phases;
  std::vector<PointTbl> pointRows;
  std::function<void(FakeCigiMgr*)> onSend;
};

struct PktSpec {
  PktSpec(std::string n, float r = 1, int off = 0, bool make = true, int mode = 0,
          std::string keys = "", std::string to = "")
      : name(std::move(n)), rate(r), disabled(off), made(make), entryMode(mode),
        names(std::move(keys)), next(std::move(to)) {}
  std::string name;
  float rate;                  // base ticks
  int disabled;
  bool made;                   // the factory makes it
  int entryMode;               // -1 no entry point; 0 at start; 14 or 18 on events; 16 facts
  std::string names;           // the entry point's event or fact names
  std::string next;            // the packet the arrow leads to
};

// The definitions of the packets (ids 701, 703 ...; their entry points one above), the
// generated entry's packet table and factory over them (on the given table, else its own,
// installed; the destructor removes its own) and networks with a fake manager.
class CigiWorld {
 public:
  explicit CigiWorld(const std::vector<PktSpec>& specs, GeneratedEngine* given = nullptr);
  ~CigiWorld();
  CigiWorld(const CigiWorld&) = delete;
  CigiWorld& operator=(const CigiWorld&) = delete;

  // A network with a new fake manager (kept in mgr), built over the definitions (INIT given).
  Cv_Network* makeNetwork(bool statistics = false);
  // The network as the generated createNetwork makes it: a fake manager, not built.
  Cv_Network* newNetwork();
  TestPkt* pkt(Cv_Network* net, const char* name);
  // One engine step of the network at time t (the cycle counter moves on).
  void step(Cv_Network* net, double t);
  int count(const std::string& call);

  Networks defs;
  GeneratedEngine own;
  GeneratedEngine* table;
  FakeCigiMgr* mgr = nullptr;
  std::vector<PointTbl> points;
};
