// Hand-derived CIGI packets, points, the fake generated manager and their definitions.
#include "engine/tests/support/test_cigi.h"

#include <cstdio>

#include "core/type_codes.h"
#include "dbobj/point_rep.h"
#include "engine/kernel/engine_clock.h"

std::vector<std::string> cigiCalls;

int TestPkt::init(int phase, MData* data) {
  (void)data;
  phases.push_back(phase);
  // Every phase is kept in phases, but only RESET enters the shared call log.
  if (phase == RESET) cigiCalls.push_back("reset " + std::string(getName()));
  return 1;
}

int TestPkt::tic() {
  tics++;
  cigiCalls.push_back("tic " + std::string(getName()));
  return ticResult;
}

int FakeCigiMgr::tic() {
  cigiCalls.push_back("mgr tic");
  return ticResult;
}

int FakeCigiMgr::setHeader(int mode) {
  cigiCalls.push_back("setHeader " + std::to_string(mode));
  hdr_set = 1;
  return 1;
}

int FakeCigiMgr::sendBuffer() {
  cigiCalls.push_back("sendBuffer");
  sends++;
  // The hook runs before the counters are cleared, so it still sees the packet count and header
  // flag of the buffer being sent.
  if (onSend) onSend(this);
  nb_pkt = 0;
  hdr_set = 0;
  return bytesPerSend;
}

int FakeCigiMgr::standby() {
  cigiCalls.push_back("standby");
  return 1;
}

void FakeCigiMgr::init(int phase, MData* data) {
  phases.push_back(phase);
  if (phase == INIT)
    for (int i = 0; i < nb(); i++) get(i)->setManager(this);
  Cv_CigiMgr::init(phase, data);
}

Cv_Base* FakeCigiMgr::createPoint(MainType type, int pointId, MainType ptype, int pid) {
  return new TestPoint(type, pointId, ptype, pid);
}

namespace {

// The generated entry takes plain functions with no context, so the rows and specs live at file
// level; constructing another CigiWorld replaces those of the earlier one.
std::vector<CigiPktTbl> pktRows;
std::vector<PktSpec> pktSpecs;

const CigiPktTbl* testPktTable() { return pktRows.data(); }
Cv_CigiPkt* createTestPkt(int pktId, Cv_Network* net) {
  for (size_t i = 0; i < pktSpecs.size(); i++) {
    // Rows and specs share an index. A spec with made false still has its table row, but the
    // factory answers null for it.
    if (pktRows[i].id != pktId || !pktSpecs[i].made) continue;
    TestPkt* p = new TestPkt(pktId);
    p->network = net;
    return p;
  }
  return nullptr;
}

}  // namespace

CigiWorld::CigiWorld(const std::vector<PktSpec>& specs, GeneratedEngine* given)
    : table(given ? given : &own) {
  pktRows.clear();
  pktSpecs = specs;
  // Ids advance by two to leave room for the entry point: the first packet is 701 with point 702,
  // the second 703 with point 704.
  int id = 701;
  for (const PktSpec& s : specs) {
    Packet* d = defs.cigi.create(0, 0, s.name.c_str());
    d->id = id;
    d->disabled = static_cast<int16_t>(s.disabled);
    d->rate.period = s.rate;
    d->rate.mode = 0;
    CigiPktTbl row{1, id, {0}};
    std::snprintf(row.name, sizeof row.name, "%s", s.name.c_str());
    pktRows.push_back(row);
    // A negative mode leaves the packet without an entry point, both in its definition and in the
    // point rows.
    if (s.entryMode >= 0) {
      d->addPoint(2);
      d->entryPoint->id = id + 1;
      Trigger& t = d->entryPoint->trigger;
      // Mode 0 sets the start trigger and no event mode; mode 14, for example, leaves kind at 0
      // and goes into eventMode unchanged.
      t.kind = s.entryMode == 0 ? TRG_AT_START : 0;
      t.eventMode = s.entryMode == 0 ? 0 : s.entryMode;
      if (!s.names.empty()) t.setKeywords(s.names.c_str());
      PointTbl p{};
      p.valid = 1;
      p.type = TT_EPoint;
      p.id = id + 1;
      p.leadsToType = TT_CigiPkt;
      p.leadsToId = id;
      points.push_back(p);
    }
    id += 2;
  }
  // Arrows need a second pass, because a packet may lead to one defined after it.
  for (const PktSpec& s : specs)
    if (!s.next.empty())
      defs.cigi.findByName(s.name.c_str())->setArrowTarget(defs.cigi.findByName(s.next.c_str()));
  // Zeroed rows end both tables, also when there are no packets or points.
  pktRows.push_back(CigiPktTbl{0, 0, {0}});
  points.push_back(PointTbl{});
  table->getCigiPktTbl = testPktTable;
  table->createCigiPkt = createTestPkt;
  // A table passed in by the caller is only filled here; installing and removing it stays with the
  // caller.
  if (table == &own) cvSetGenerated(&own);
  cigiCalls.clear();
}

CigiWorld::~CigiWorld() {
  if (table == &own) cvSetGenerated(nullptr);
}

Cv_Network* CigiWorld::newNetwork() {
  auto* net = new Cv_Network(0);
  mgr = new FakeCigiMgr;
  // Each manager gets its own copy of the rows, so its table pointer does not depend on this
  // world's vector.
  mgr->pointRows = points;
  net->cigi = mgr;
  return net;
}

Cv_Network* CigiWorld::makeNetwork(bool statistics) {
  // The setting goes into the definitions before build reads them.
  defs.cigi.settings.igTrace = statistics ? 1 : 0;
  Cv_Network* net = newNetwork();
  net->build(&defs);
  net->init(INIT, nullptr);
  return net;
}

TestPkt* CigiWorld::pkt(Cv_Network* net, const char* name) {
  // The cast relies on the factory above, which makes nothing but TestPkt.
  return static_cast<TestPkt*>(net->find(TT_CigiPkt, name));
}

void CigiWorld::step(Cv_Network* net, double t) {
  // Cycle and time are moved before the update, so code run by it sees the new step.
  engineClock.cycle++;
  engineClock.currentTime = t;
  net->update(t);
}

int CigiWorld::count(const std::string& call) {
  int n = 0;
  for (const std::string& c : cigiCalls) n += c == call;
  return n;
}
