// Messages of 64 and 1,024 bytes a second between two runtime sockets on loopback, over UDP
// and TCP: one send through the sending socket, then the receiving socket's receive step
// delivering it to get(MsgData*). Beside it the reference of the same run: a plain sendto and
// recv (UDP) or send and recv (TCP) loop of the same sizes.
#include <benchmark/benchmark.h>

#include <netinet/in.h>

#include <cstring>
#include <vector>

#include "engine/networks/lan/cv_socket.h"
#include "platform/net_socket.h"

namespace {

class BenchSocket : public Cv_Socket {
 public:
  BenchSocket() : Cv_Socket(1, nullptr) { trace = 0; }
  int init(int, MData*) override { return 1; }
  int tic() override { return AGAIN; }
  int get(MsgData* msg) override {
    received++;
    bytes += msg->size;
    return DONE;
  }
  int get() override { return 0; }
  void react(Event*) override {}
  void remove(Cv_Entity*) override {}
  long received = 0;
  long bytes = 0;
};

int freePort(int udp) {
  SOCKET s = netOpen(udp);
  sockaddr_in at{};
  netMakeAddress(&at, htonl(INADDR_LOOPBACK), 0);
  netBind(s, at);
  int port = netLocalPort(s);
  netClose(s);
  return port;
}

// A connected pair of runtime sockets (the receiver first: a TCP server accepts the client).
bool connectPair(BenchSocket& rx, BenchSocket& tx, int udp) {
  const int port = freePort(udp);
  for (BenchSocket* s : {&rx, &tx}) {
    s->protocol = udp;
    s->port = static_cast<int16_t>(port);
    std::strcpy(s->address, "127.0.0.1");
  }
  rx.role = 1;
  tx.role = 0;
  rx.connectAttempt();
  tx.connectAttempt();
  if (!udp) {
    rx.retry = 0;
    rx.connectAttempt();
  }
  return rx.connected && tx.connected;
}

void BM_CvSockets(benchmark::State& state) {
  const int udp = static_cast<int>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  BenchSocket rx, tx;
  if (!connectPair(rx, tx, udp)) {
    state.SkipWithError("the sockets did not connect");
    return;
  }
  std::vector<unsigned char> msg(static_cast<size_t>(size), 7);
  MsgData header;
  header.type = 7;
  header.size = size;
  std::memcpy(msg.data(), &header, sizeof header);
  for (auto _ : state) {
    if (!tx.send(reinterpret_cast<MsgData*>(msg.data()))) {
      state.SkipWithError("send failed");
      break;
    }
    const long before = rx.received;
    while (rx.received == before) rx.receiveStep();
  }
  state.SetItemsProcessed(rx.received);
  state.SetBytesProcessed(rx.bytes);
}

void BM_PlainLoopReference(benchmark::State& state) {
  const int udp = static_cast<int>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const int port = freePort(udp);
  sockaddr_in at{};
  netMakeAddress(&at, htonl(INADDR_LOOPBACK), port);
  SOCKET rx = netOpen(udp), tx = netOpen(udp), listener = INVALID_SOCKET;
  if (udp) {
    netBind(rx, at);
  } else {
    listener = rx;
    netSetReuseAddress(listener);
    netBind(listener, at);
    netListen(listener, 1);
    netConnect(tx, at);
    rx = netAccept(listener);
  }
  std::vector<unsigned char> msg(static_cast<size_t>(size), 7), in(static_cast<size_t>(size));
  long received = 0;
  for (auto _ : state) {
    if (udp)
      netSendTo(tx, msg.data(), msg.size(), at);
    else
      netSendAll(tx, msg.data(), msg.size());
    size_t got = 0;
    while (got < in.size()) {
      long n = netRecv(rx, in.data() + got, in.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    received++;
  }
  state.SetItemsProcessed(received);
  state.SetBytesProcessed(received * size);
  netClose(rx);
  netClose(tx);
  if (listener != INVALID_SOCKET) netClose(listener);
}

// Arguments: UDP (1) or TCP (0), message size.
void sizes(benchmark::internal::Benchmark* b) {
  for (int udp : {1, 0})
    for (int size : {64, 1024}) b->Args({udp, size});
}

BENCHMARK(BM_CvSockets)->Apply(sizes);
BENCHMARK(BM_PlainLoopReference)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
