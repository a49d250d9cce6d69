// Hand-derived test PDUs and their definitions.
#include "engine/tests/support/test_pdus.h"

#include <cstring>

#include "core/type_codes.h"
#include "networks/networks.h"

// Supplies PDUs that log their calls, plus the table and factory that create them. The PduWorld
// constructor fills two file-level vectors, one row per spec at the same index, and registers both
// functions. The factory finds a row by id and hands the new TestPdu that spec's socket name,
// which its INIT phase then binds. A later PduWorld replaces the rows of an earlier one.
int TestPdu::init(int phase, MData* data) {
  phases.push_back(phase);
  if (phase == ENTITY_FOCUS) focusData.push_back(data ? data->data : nullptr);
  if (phase == INIT && !socketName.empty()) setSocket(socketName.c_str());
  return 1;
}

void TestPdu::remove(Cv_Entity* leaving) {
  (void)leaving;
  removes++;
}

namespace {

std::vector<PduTbl> pduTable;
std::vector<PduSpec> pduSpecs;

const PduTbl* testPduTable() { return pduTable.data(); }
Cv_DisPdu* createTestPdu(int id, Cv_Network* net) {
  for (size_t i = 0; i < pduTable.size(); i++) {
    // The closing row has no spec behind it; skipping invalid rows keeps pduSpecs[i] in range.
    if (!pduTable[i].valid || pduTable[i].id != id) continue;
    TestPdu* p = new TestPdu(id);
    p->network = net;
    p->socketName = pduSpecs[i].socket;
    return p;
  }
  return nullptr;
}

}  // namespace

PduWorld::PduWorld(const std::vector<SocketSpec>& socketSpecs, const std::vector<PduSpec>& pdus)
    : sockets(socketSpecs, &table) {
  pduTable.clear();
  pduSpecs = pdus;
  int id = 500;
  for (const PduSpec& s : pdus) {
    DisPdu* d = sockets.definitions.pdus.create(0, 0, s.name.c_str());
    // Definition and table row share the id: the first spec gets 501, the second 502.
    d->id = ++id;
    d->text1 = s.entity;
    d->disabled = s.disabled;
    d->rate.period = s.rate;
    d->rate.mode = 0;
    PduTbl row{1, id, {0}};
    std::snprintf(row.name, sizeof row.name, "%s", s.name.c_str());
    pduTable.push_back(row);
  }
  pduTable.push_back(PduTbl{0, 0, {0}});
  table.getPduTbl = testPduTable;
  table.createPdu = createTestPdu;
  cvSetGenerated(&table);
}

// SocketWorld was given this table, so it leaves the unregistering to this destructor.
PduWorld::~PduWorld() { cvSetGenerated(nullptr); }

Cv_Network* PduWorld::makeNetwork() { return sockets.makeNetwork(); }

TestPdu* PduWorld::pdu(Cv_Network* net, const char* name) {
  return static_cast<TestPdu*>(net->find(TT_DisPdu, name));
}

DisEntityState sampleEntityState() {
  DisEntityState s;
  s.exercise = 3;
  s.timestamp = disRelativeTimestamp(1234.5);
  s.id.site = 17;
  s.id.application = 4242;
  s.id.entity = 9;
  s.force = 1;
  s.kind = 1;
  s.domain = 2;
  s.country = 225;
  s.category = 1;
  s.subcategory = 3;
  s.specific = 4;
  s.velocity[0] = 12.5f;
  s.velocity[1] = -3.25f;
  s.velocity[2] = 0.5f;
  // Near 4198944 a float steps by 0.5, so these fractions survive only in double.
  s.location[0] = 4198944.123;
  s.location[1] = 174747.456;
  s.location[2] = 4781886.789;
  s.orientation[0] = 1.25f;
  s.orientation[1] = -0.5f;
  s.orientation[2] = 0.125f;
  s.deadReckoning = 2;
  std::snprintf(s.marking, sizeof s.marking, "%s", "Falcon 7");
  return s;
}
