// BSD sockets for the engine's runtime sockets.
#include "platform/net_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

int WSAStartup(int version, WSADATA* data) {
  if (data) data->version = static_cast<int16_t>(version);
  return 0;
}

int WSACleanup() { return 0; }

int WSAGetLastError() { return errno; }

int netParseAddress(const char* text, in_addr* out) {
  if (!text || std::strlen(text) > static_cast<size_t>(NET_ADDRESS_MAX)) return 0;
  // The parse goes into a local, so *out keeps its old value when the text is rejected.
  in_addr a{};
  if (inet_pton(AF_INET, text, &a) != 1) return 0;
  if (out) *out = a;
  return 1;
}

void netMakeAddress(sockaddr_in* out, uint32_t addressNetworkOrder, int port) {
  std::memset(out, 0, sizeof *out);
  out->sin_family = AF_INET;
  // Only the port is swapped here, as the address already comes in network order. The cast keeps
  // the low 16 bits: port 65537 would become 1.
  out->sin_port = htons(static_cast<uint16_t>(port));
  out->sin_addr.s_addr = addressNetworkOrder;
}

int netParseIpv4(const char* text, uint32_t* out) {
  in_addr a{};
  if (!netParseAddress(text, &a)) return 0;
  if (out) *out = a.s_addr;
  return 1;
}

namespace {

// Lets the NetEndpoint overloads below hand over to the sockaddr_in ones, so that each system call
// is written once.
sockaddr_in recordOf(const NetEndpoint& at) {
  sockaddr_in record{};
  netMakeAddress(&record, at.address, at.port);
  return record;
}

}  // namespace

SOCKET netOpen(int udp) {
  // Close-on-exec is set in the same call that makes the socket. With a later fcntl, a child
  // started by another thread in between could inherit the descriptor.
  int fd = ::socket(AF_INET, (udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, 0);
  return fd < 0 ? INVALID_SOCKET : fd;
}

// A negative descriptor gives -1 without a system call, so errno then still holds an older error.
int netClose(SOCKET s) { return s >= 0 ? ::close(s) : -1; }

int netSetNonBlocking(SOCKET s, int nonBlocking) {
  int flags = ::fcntl(s, F_GETFL, 0);
  if (flags < 0) return -1;
  // Starts from the flags just read, so that the descriptor's other status flags survive the
  // change.
  flags = nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
  return ::fcntl(s, F_SETFL, flags) < 0 ? -1 : 0;
}

int netSetReuseAddress(SOCKET s) {
  int one = 1;
  return ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) < 0 ? -1 : 0;
}

int netSetBroadcast(SOCKET s) {
  int one = 1;
  return ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) < 0 ? -1 : 0;
}

int netSetMulticastTtl(SOCKET s, int ttl) {
  // The option is passed as one byte, so only the low 8 bits of ttl count: 257 would be sent as 1.
  unsigned char value = static_cast<unsigned char>(ttl);
  return ::setsockopt(s, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value) < 0 ? -1 : 0;
}

int netMulticastInterface(in_addr* out) {
  const char* text = std::getenv("CORVANE_MCAST_IF");
  // A variable that is set but empty counts as unset.
  if (!text || !*text) return 0;
  in_addr a{};
  if (!netParseAddress(text, &a)) {
    // inet_pton leaves errno alone when the text is malformed, so it is set here for callers that
    // report the -1 through WSAGetLastError.
    errno = EINVAL;
    return -1;
  }
  if (out) *out = a;
  return 1;
}

int netSetMulticastSendInterface(SOCKET s) {
  in_addr a{};
  int set = netMulticastInterface(&a);
  // Passes on both early results: 0 (unset, the socket keeps its default) and -1 (bad address).
  if (set <= 0) return set;
  return ::setsockopt(s, IPPROTO_IP, IP_MULTICAST_IF, &a, sizeof a) < 0 ? -1 : 0;
}

int netJoinGroup(SOCKET s, const in_addr& group) {
  ip_mreq request{};
  request.imr_multiaddr = group;
  request.imr_interface.s_addr = htonl(INADDR_ANY);
  in_addr a{};
  int set = netMulticastInterface(&a);
  // A malformed setting fails the join instead of quietly falling back to any interface.
  if (set < 0) return -1;
  if (set > 0) request.imr_interface = a;
  return ::setsockopt(s, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) < 0 ? -1 : 0;
}

int netBind(SOCKET s, const sockaddr_in& address) {
  return ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 ? -1 : 0;
}

int netListen(SOCKET s, int backlog) { return ::listen(s, backlog) < 0 ? -1 : 0; }

int netConnect(SOCKET s, const sockaddr_in& address) {
  for (;;) {
    if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

SOCKET netAccept(SOCKET s) {
  for (;;) {
    // Close-on-exec has to be asked for again, since an accepted socket does not take it from the
    // listener. On Linux it does not take O_NONBLOCK either, so a caller that needs that mode sets
    // it on the new socket.
    int fd = ::accept4(s, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != EINTR) return INVALID_SOCKET;
  }
}

int netLocalPort(SOCKET s) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) < 0) return 0;
  return ntohs(a.sin_port);
}

int netLookUp(const char* host, uint32_t* out) {
  in_addr a{};
  if (!host || !*host) return 0;
  // A dotted address is answered here without asking the resolver.
  if (inet_pton(AF_INET, host, &a) != 1) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return 0;
    // The AF_INET hint makes this cast valid. The address is copied out before freeaddrinfo
    // releases the list.
    a = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
  }
  *out = a.s_addr;
  return 1;
}

int netWait(SOCKET s, int forWrite, int ms) {
  pollfd p{s, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
  for (;;) {
    const int r = ::poll(&p, 1, ms);
    if (r < 0 && errno == EINTR) continue;
    // poll also reports error and hang-up conditions, which count as ready (1) here; the next call
    // on the socket then shows what happened.
    return r < 0 ? -1 : (r == 0 ? 0 : 1);
  }
}

int netConnectWithin(SOCKET s, const NetEndpoint& to, int ms) {
  const sockaddr_in address = recordOf(to);
  if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 1;
  if (errno != EINPROGRESS) return -1;
  if (netWait(s, 1, ms) != 1) return 0;
  // A socket also turns writable when its connection attempt fails, so SO_ERROR decides: 0 means
  // connected, while a refused connection leaves ECONNREFUSED there.
  int soErr = 0;
  socklen_t len = sizeof(soErr);
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &soErr, &len) != 0 || soErr != 0) return -1;
  return 1;
}

// sent is the offset of the next byte. With size 1000 and a first send that takes 600, the next
// one starts at bytes + 600 with 400 left.
long netSendAll(SOCKET s, const void* data, size_t size, int waitMs) {
  const char* bytes = static_cast<const char*>(data);
  size_t sent = 0;
  while (sent < size) {
    ssize_t n = ::send(s, bytes + sent, size - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{s, POLLOUT, 0};
      // waitMs bounds each wait for room, not the whole transfer, so a slow peer that keeps
      // reading can hold the caller much longer.
      if (::poll(&p, 1, waitMs) > 0) continue;
    }
    break;
  }
  // A size of 0 skips the loop and returns 0, not -1.
  if (sent == 0 && size > 0) return -1;
  return static_cast<long>(sent);
}

long netSendTo(SOCKET s, const void* data, size_t size, const sockaddr_in& address) {
  for (;;) {
    // A datagram goes out whole or not at all, so only interruptions need the loop, not short
    // writes.
    ssize_t n = ::sendto(s, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                         sizeof address);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

long netRecv(SOCKET s, void* buffer, size_t size, int flags) {
  for (;;) {
    ssize_t n = ::recv(s, buffer, size, flags);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

int netPending(SOCKET s) {
  int n = 0;
  if (::ioctl(s, FIONREAD, &n) < 0) return 0;
  return n;
}

int32_t netPeekDatagramHeader(SOCKET s, void* header, long* length) {
  unsigned char* h = static_cast<unsigned char*>(header);
  const int32_t none = -1;
  // recv writes only the bytes it gets. A 3-byte datagram leaves this -1 in place with *length 3,
  // while an empty queue gives -1 in both.
  std::memcpy(h + 4, &none, sizeof none);
  // MSG_TRUNC: the answer is the datagram's whole length, the buffer holds its first 8 bytes.
  long n = netRecv(s, h, 8, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
  if (length) *length = n;
  int32_t size = 0;
  // memcpy because header may not be aligned for an int32_t. The field is read in host byte order,
  // without a swap.
  std::memcpy(&size, h + 4, sizeof size);
  return size;
}

// Receiving a datagram into a short buffer discards the rest of it, so 8 bytes are enough to
// remove one of any length. On an empty queue the call returns at once.
void netDropDatagram(SOCKET s) {
  unsigned char scrap[8];
  netRecv(s, scrap, sizeof scrap, MSG_DONTWAIT);
}

int netBind(SOCKET s, const NetEndpoint& at) { return netBind(s, recordOf(at)); }

int netConnect(SOCKET s, const NetEndpoint& at) { return netConnect(s, recordOf(at)); }

long netSendTo(SOCKET s, const void* data, size_t size, const NetEndpoint& to) {
  return netSendTo(s, data, size, recordOf(to));
}

int netJoinGroup(SOCKET s, uint32_t groupNetworkOrder) {
  in_addr group{};
  group.s_addr = groupNetworkOrder;
  return netJoinGroup(s, group);
}

long netRecvNow(SOCKET s, void* buffer, size_t size) { return netRecv(s, buffer, size, MSG_DONTWAIT); }
