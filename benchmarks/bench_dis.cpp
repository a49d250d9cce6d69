// Entity State PDUs a second through one UDP socket on loopback: each one encoded by the
// engine's encoder (its time stamp and location new each time), sent, received, checked by
// the DIS manager's intake (`Cv_DisMgr::deliver`) and decoded by a PDU's receive, which keeps
// it by sender. Beside it the reference of the same run: a plain sendto and recv loop of
// 144-byte datagrams through one socket.
#include <benchmark/benchmark.h>

#include <netinet/in.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/networks/cv_network.h"
#include "engine/networks/dis/cv_pdu.h"
#include "platform/net_socket.h"

namespace {

class BenchPdu : public Cv_Pdu {
 public:
  BenchPdu() : Cv_Pdu(1) {}
  int init(int, MData*) override { return 1; }
  void remove(Cv_Entity*) override {}
};

// One UDP socket bound to a free loopback port; it sends to itself.
struct LoopSocket {
  LoopSocket() {
    s = netOpen(1);
    netMakeAddress(&at, htonl(INADDR_LOOPBACK), 0);
    netBind(s, at);
    netMakeAddress(&at, htonl(INADDR_LOOPBACK), netLocalPort(s));
  }
  ~LoopSocket() { netClose(s); }
  SOCKET s;
  sockaddr_in at{};
};

void BM_DisEntityStates(benchmark::State& state) {
  LoopSocket sock;
  Cv_DisMgr dis;
  auto* pdu = new BenchPdu;
  pdu->exercise = 3;
  dis.items.addElem(pdu);   // owned by the manager
  DisEntityState s;
  s.exercise = 3;
  s.id.site = 17;
  s.id.application = 4242;
  s.id.entity = 9;
  s.location[0] = 4198944.0;
  s.location[1] = 174747.0;
  s.location[2] = 4781886.0;
  std::snprintf(s.marking, sizeof s.marking, "%s", "Falcon");
  uint8_t out[DIS_ENTITY_STATE_SIZE], in[2048];
  long n = 0;
  for (auto _ : state) {
    s.timestamp = disRelativeTimestamp(n * 0.01);
    s.location[0] += 1.0;
    disEncodeEntityState(s, out);
    if (netSendTo(sock.s, out, sizeof out, sock.at) != static_cast<long>(sizeof out)) {
      state.SkipWithError("send failed");
      break;
    }
    const long got = netRecv(sock.s, in, sizeof in);
    if (got != DIS_ENTITY_STATE_SIZE || dis.deliver(in, static_cast<int>(got)) != 1) {
      state.SkipWithError("the datagram did not come back whole or was refused");
      break;
    }
    n++;
  }
  const DisEntityState* last = pdu->lastState(s.id);
  if (!last || last->location[0] != s.location[0]) state.SkipWithError("the last state is not the one sent");
  state.SetItemsProcessed(n);
}

void BM_PlainLoopReference(benchmark::State& state) {
  LoopSocket sock;
  std::vector<unsigned char> msg(DIS_ENTITY_STATE_SIZE, 7), in(2048);
  long n = 0;
  for (auto _ : state) {
    msg[8] = static_cast<unsigned char>(n);
    netSendTo(sock.s, msg.data(), msg.size(), sock.at);
    if (netRecv(sock.s, in.data(), in.size()) != DIS_ENTITY_STATE_SIZE) {
      state.SkipWithError("the datagram did not come back whole");
      break;
    }
    n++;
  }
  state.SetItemsProcessed(n);
}

// Rates by the wall clock: the time spent waiting on the socket counts.
BENCHMARK(BM_DisEntityStates)->UseRealTime();
BENCHMARK(BM_PlainLoopReference)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
