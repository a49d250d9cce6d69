// TCP client and loopback server (see tcp_client.h), over the socket calls of
// platform/net_socket.h.
#include "core/tcp_client.h"

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "platform/net_socket.h"

namespace {

int fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return 0;
}

struct Socket {
  SOCKET fd = INVALID_SOCKET;
  ~Socket() { netClose(fd); }
};

}  // namespace

int tcpExchange(const char* host, int port, const std::string& request, std::string* answer,
                const TcpLimits& limits, std::string* error) {
  if (!host || !*host) return fail(error, "no host");
  if (port <= 0 || port > 65535) return fail(error, "bad port");
  uint32_t address = 0;
  if (!netLookUp(host, &address)) return fail(error, std::string("unknown host ") + host);
  Socket s;
  s.fd = netOpen(0);
  if (s.fd == INVALID_SOCKET) return fail(error, "no socket");
  netSetNonBlocking(s.fd, 1);
  const int connected = netConnectWithin(s.fd, NetEndpoint{address, port}, limits.connectMs);
  if (connected == 0) return fail(error, std::string("connecting to ") + host + " timed out");
  if (connected < 0) return fail(error, std::string("cannot connect to ") + host);
  if (netSendAll(s.fd, request.data(), request.size(), limits.receiveMs) !=
      static_cast<long>(request.size()))
    return fail(error, "request not sent");
  std::string got;
  char piece[512];
  for (;;) {
    const int w = netWait(s.fd, 0, limits.receiveMs);
    if (w == 0) return fail(error, "receive timed out");
    if (w < 0) return fail(error, "receive failed");
    const long n = netRecv(s.fd, piece, sizeof(piece));
    if (n < 0 && errno == EAGAIN) continue;
    if (n < 0) return fail(error, "receive failed");
    if (n == 0) break;
    if (got.size() + static_cast<size_t>(n) > limits.maxBytes)
      return fail(error, "answer larger than the limit");
    got.append(piece, static_cast<size_t>(n));
  }
  if (answer) *answer = std::move(got);
  return 1;
}

// --- loopback server -------------------------------------------------------------------------

LoopbackServer::LoopbackServer(Responder responder, int maxRequests, int lifeMs)
    : responder_(std::move(responder)) {
  listener_ = netOpen(0);
  if (listener_ == INVALID_SOCKET) return;
  uint32_t loopback = 0;
  if (!netLookUp("127.0.0.1", &loopback) || netBind(listener_, NetEndpoint{loopback, 0}) != 0 ||
      netListen(listener_, 8) != 0 || (port_ = netLocalPort(listener_)) == 0) {
    netClose(listener_);
    listener_ = INVALID_SOCKET;
    return;
  }
  thread_ = std::thread(&LoopbackServer::serve, this, maxRequests, lifeMs);
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  netClose(listener_);
}

std::vector<std::string> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackServer::serve(int maxRequests, int lifeMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifeMs);
  int served = 0;
  while (!stop_ && served < maxRequests && std::chrono::steady_clock::now() < end) {
    if (netWait(listener_, 0, 50) != 1) continue;
    Socket c;
    c.fd = netAccept(listener_);
    if (c.fd == INVALID_SOCKET) continue;
    served++;
    std::string request;
    char piece[512];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      if (netWait(c.fd, 0, 2000) != 1) break;
      const long n = netRecv(c.fd, piece, sizeof(piece));
      if (n <= 0) break;
      request.append(piece, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }
    const std::string answer = responder_ ? responder_(request) : std::string();
    netSendAll(c.fd, answer.data(), answer.size(), 2000);
  }
}
