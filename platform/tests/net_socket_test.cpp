// The socket layer on loopback: the datagram header peek (longer, shorter and empty
// datagrams, nothing waiting), address texts, the multicast interface setting and whole sends
// over TCP.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net_socket.h"

namespace {

// Two datagram sockets on loopback, with the receiver's address kept in to. Each test case makes a
// new pair, so no datagram is left over from the case before.
struct Pair {
  SOCKET receiver = INVALID_SOCKET, sender = INVALID_SOCKET;
  sockaddr_in to{};
  Pair() {
    receiver = netOpen(1);
    sender = netOpen(1);
    in_addr lo{};
    netParseAddress("127.0.0.1", &lo);
    // Port 0 lets the system pick a free port, so that test runs do not collide. The real number
    // exists only after the bind, which is why the address is made again below.
    netMakeAddress(&to, lo.s_addr, 0);
    EXPECT_EQ(netBind(receiver, to), 0);
    netMakeAddress(&to, lo.s_addr, netLocalPort(receiver));
    // With nothing waiting, a peek must come back at once; on a blocking socket the last peek of
    // each case would hang.
    EXPECT_EQ(netSetNonBlocking(receiver, 1), 0);
  }
  ~Pair() {
    netClose(receiver);
    netClose(sender);
  }
  void send(const std::vector<unsigned char>& bytes) {
    // An empty datagram is still sent and received as one, with a result of 0.
    ASSERT_EQ(netSendTo(sender, bytes.data(), bytes.size(), to), static_cast<long>(bytes.size()));
  }
};

std::vector<unsigned char> datagram(int32_t sizeField, size_t length) {
  std::vector<unsigned char> d(length, 0xAB);
  // The size field is bytes 4 to 7, in the machine's own byte order. A datagram under 8 bytes has
  // no complete header, so sizeField is left out and the fill stays.
  if (length >= 8) std::memcpy(d.data() + 4, &sizeField, 4);
  return d;
}

TEST(NetSocket, HeaderPeekOfDatagramsLeavesThemWaiting) {
  struct Case {
    const char* what;
    int32_t sizeField;
    size_t length;
    int32_t peeked;
    long peekedLength;
  };
  const Case cases[] = {
      {"exact header", 8, 8, 8, 8},
      {"a longer datagram reports its size field and whole length", 1000, 1000, 1000, 1000},
      {"a size field unlike the length", 64, 200, 64, 200},
      {"a datagram shorter than the header leaves the field at -1", 0, 4, -1, 4},
      {"an empty datagram", 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p;
    p.send(datagram(c.sizeField, c.length));
    unsigned char header[8];
    long length = 0;
    // The result is the size field and length is the datagram's true length, which need not agree:
    // a field of 64 in 200 bytes gives 64 and 200. Only 8 bytes are copied out, however long the
    // datagram is.
    EXPECT_EQ(netPeekDatagramHeader(p.receiver, header, &length), c.peeked);
    EXPECT_EQ(length, c.peekedLength);
    // Still waiting: a second peek sees the same, a drop takes it away.
    EXPECT_EQ(netPeekDatagramHeader(p.receiver, header, &length), c.peeked);
    netDropDatagram(p.receiver);
    EXPECT_EQ(netPeekDatagramHeader(p.receiver, header, &length), -1);
    // The length tells nothing waiting (-1) from an empty datagram (0); the result is -1 for both.
    EXPECT_EQ(length, -1);
  }
}

TEST(NetSocket, AddressTexts) {
  struct Case {
    const char* text;
    int ok;
  };
  // Just four decimal parts are taken, with nothing before or after them. The short form "10.0.0"
  // and trailing spaces, which inet_aton lets through, are refused.
  const Case cases[] = {{"127.0.0.1", 1},        {"239.1.1.1", 1},        {"255.255.255.255", 1},
                        {"10.0.0", 0},           {"host.example", 0},     {"1.2.3.4.5", 0},
                        {" 127.0.0.1", 0},       {"", 0},                 {"0127.000.000.0001xx", 0},
                        {"256.1.1.1", 0},        {"1.2.3.4              ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The output may be null when only the check is wanted.
    EXPECT_EQ(netParseAddress(c.text, nullptr), c.ok);
  }
  EXPECT_EQ(netParseAddress(nullptr, nullptr), 0);
}

TEST(NetSocket, MulticastInterfaceSetting) {
  const char* old = std::getenv("CORVANE_MCAST_IF");
  // Copied, because changing the environment may invalidate the pointer from getenv.
  std::string kept = old ? old : "";
  in_addr a{};
  unsetenv("CORVANE_MCAST_IF");
  // Three answers: 0 when the variable is not set, 1 with the address filled in, and -1 when it is
  // set to something that is no address.
  EXPECT_EQ(netMulticastInterface(&a), 0);
  setenv("CORVANE_MCAST_IF", "127.0.0.1", 1);
  EXPECT_EQ(netMulticastInterface(&a), 1);
  EXPECT_EQ(a.s_addr, htonl(INADDR_LOOPBACK));
  SOCKET s = netOpen(1);
  EXPECT_EQ(netSetMulticastSendInterface(s), 0);
  setenv("CORVANE_MCAST_IF", "not-an-address", 1);
  EXPECT_EQ(netMulticastInterface(&a), -1);
  // A bad setting makes the socket call fail too, so it does not pass for one that is not set.
  EXPECT_EQ(netSetMulticastSendInterface(s), -1);
  netClose(s);
  if (old)
    setenv("CORVANE_MCAST_IF", kept.c_str(), 1);
  else
    unsetenv("CORVANE_MCAST_IF");
}

TEST(NetSocket, TcpSendsEveryByteAndNeverRaisesSigpipe) {
  SOCKET server = netOpen(0);
  sockaddr_in at{};
  netMakeAddress(&at, htonl(INADDR_LOOPBACK), 0);
  ASSERT_EQ(netBind(server, at), 0);
  ASSERT_EQ(netListen(server, 1), 0);
  netMakeAddress(&at, htonl(INADDR_LOOPBACK), netLocalPort(server));
  SOCKET client = netOpen(0);
  // One thread can play both ends: the system completes the connection into the listener's queue
  // before netAccept is called.
  ASSERT_EQ(netConnect(client, at), 0);
  SOCKET peer = netAccept(server);
  ASSERT_NE(peer, INVALID_SOCKET);
  // More than the socket buffers hold at once: the reader drains while the sender waits.
  netSetNonBlocking(client, 1);
  std::vector<char> big(4 << 20, 'x');
  std::vector<char> got;
  long sent = 0;
  size_t offset = 0;
  while (offset < big.size()) {
    // Sends 4194304 bytes in pieces of at most 65536, so at least 64 rounds. A call may take only
    // part of its piece, and offset moves on by what was really sent.
    long n = netSendAll(client, big.data() + offset, std::min<size_t>(65536, big.size() - offset), 50);
    ASSERT_GT(n, 0);
    offset += static_cast<size_t>(n);
    sent += n;
    char buf[65536];
    // The same thread sends and receives, so this read must stop when the socket is empty; a
    // blocking one would wait for bytes that only the next round sends.
    netSetNonBlocking(peer, 1);
    for (long r; (r = netRecv(peer, buf, sizeof buf)) > 0;) got.insert(got.end(), buf, buf + r);
  }
  // Every byte has been sent by now, so the remainder is on its way and a blocking read can wait
  // for it. A non-blocking one could find the socket empty for a moment and fail the assertion.
  netSetNonBlocking(peer, 0);
  while (got.size() < big.size()) {
    char buf[65536];
    long r = netRecv(peer, buf, sizeof buf);
    ASSERT_GT(r, 0);
    got.insert(got.end(), buf, buf + r);
  }
  EXPECT_EQ(sent, static_cast<long>(big.size()));
  EXPECT_EQ(got, big);
  // The peer gone: a send fails with an error, and the process is not killed.
  netClose(peer);
  netSetNonBlocking(client, 0);
  long last = 1;
  // The first send after the close can still succeed, as the peer's reset arrives only in answer
  // to it. The loop therefore repeats until a send fails, 50 times at most.
  for (int i = 0; i < 50 && last > 0; i++) last = netSendAll(client, "abcd", 4);
  EXPECT_LT(last, 4);
  netClose(client);
  netClose(server);
}

}  // namespace

TEST(NetSocket, LookUpsBoundedWaitsAndConnectsWithinATime) {
  uint32_t address = 0;
  in_addr lo{};
  ASSERT_EQ(netParseAddress("127.0.0.1", &lo), 1);
  ASSERT_EQ(netLookUp("127.0.0.1", &address), 1);
  // Both sides are in network byte order, so they compare without conversion.
  EXPECT_EQ(address, lo.s_addr);
  ASSERT_EQ(netLookUp("localhost", &address), 1);
  EXPECT_EQ(address, lo.s_addr);
  EXPECT_EQ(netLookUp("", &address), 0);
  // Names under .invalid are reserved and do not resolve.
  EXPECT_EQ(netLookUp("no-such-host.invalid", &address), 0);

  SOCKET listener = netOpen(0);
  ASSERT_NE(listener, INVALID_SOCKET);
  ASSERT_EQ(netBind(listener, NetEndpoint{lo.s_addr, 0}), 0);
  ASSERT_EQ(netListen(listener, 1), 0);
  // Kept in a variable because the last step needs the number after the listener is closed.
  const int port = netLocalPort(listener);
  ASSERT_GT(port, 0);
  // The second argument picks what to wait for, 0 for reading and 1 for writing; the third is the
  // limit in milliseconds. A listener counts as readable once a connection is waiting to be
  // accepted, so 0 here is a wait that ran out.
  EXPECT_EQ(netWait(listener, 0, 20), 0);  // nobody connecting yet

  SOCKET client = netOpen(0);
  // On a blocking socket the connect itself could hold the thread for longer than the limit given
  // below.
  ASSERT_EQ(netSetNonBlocking(client, 1), 0);
  EXPECT_EQ(netConnectWithin(client, NetEndpoint{lo.s_addr, port}, 2000), 1);
  EXPECT_EQ(netWait(listener, 0, 2000), 1);
  SOCKET served = netAccept(listener);
  ASSERT_NE(served, INVALID_SOCKET);
  EXPECT_EQ(netWait(client, 1, 2000), 1);  // room to write
  EXPECT_EQ(netSendAll(served, "x", 1), 1);
  EXPECT_EQ(netWait(client, 0, 2000), 1);
  char got = 0;
  EXPECT_EQ(netRecv(client, &got, 1), 1);
  EXPECT_EQ(got, 'x');
  netClose(served);
  netClose(client);

  // The port closed: refused, not a time-out.
  netClose(listener);
  SOCKET late = netOpen(0);
  ASSERT_EQ(netSetNonBlocking(late, 1), 0);
  // Loopback answers a connect to a closed port with a reset at once, so the 2000 ms are not used
  // up.
  EXPECT_EQ(netConnectWithin(late, NetEndpoint{lo.s_addr, port}, 2000), -1);
  netClose(late);
}
