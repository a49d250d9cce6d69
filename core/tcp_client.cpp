// TCP client and loopback server (see tcp_client.h).
#include "platform/tcp_client.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

int fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return 0;
}

bool lookUp(const char* host, int port, sockaddr_in* out) {
  std::memset(out, 0, sizeof(*out));
  out->sin_family = AF_INET;
  out->sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host, &out->sin_addr) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
  out->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

// Waits for the events on fd; 1 ready, 0 timed out, -1 error.
int waitFor(int fd, short events, int ms) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int r = poll(&p, 1, ms);
    if (r < 0 && errno == EINTR) continue;
    return r < 0 ? -1 : (r == 0 ? 0 : 1);
  }
}

bool sendAll(int fd, const char* data, size_t size, int ms) {
  while (size > 0) {
    if (waitFor(fd, POLLOUT, ms) != 1) return false;
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

int tcpExchange(const char* host, int port, const std::string& request, std::string* answer,
                const TcpLimits& limits, std::string* error) {
  if (!host || !*host) return fail(error, "no host");
  if (port <= 0 || port > 65535) return fail(error, "bad port");
  sockaddr_in addr;
  if (!lookUp(host, port, &addr)) return fail(error, std::string("unknown host ") + host);
  Socket s;
  s.fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s.fd < 0) return fail(error, "no socket");
  fcntl(s.fd, F_SETFL, fcntl(s.fd, F_GETFL) | O_NONBLOCK);
  if (connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    if (errno != EINPROGRESS) return fail(error, std::string("cannot connect to ") + host);
    if (waitFor(s.fd, POLLOUT, limits.connectMs) != 1)
      return fail(error, std::string("connecting to ") + host + " timed out");
    int soErr = 0;
    socklen_t len = sizeof(soErr);
    if (getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &soErr, &len) != 0 || soErr != 0)
      return fail(error, std::string("cannot connect to ") + host);
  }
  if (!sendAll(s.fd, request.data(), request.size(), limits.receiveMs))
    return fail(error, "request not sent");
  std::string got;
  char piece[512];
  for (;;) {
    const int w = waitFor(s.fd, POLLIN, limits.receiveMs);
    if (w == 0) return fail(error, "receive timed out");
    if (w < 0) return fail(error, "receive failed");
    const ssize_t n = recv(s.fd, piece, sizeof(piece), 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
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
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread(&LoopbackServer::serve, this, maxRequests, lifeMs);
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::vector<std::string> LoopbackServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackServer::serve(int maxRequests, int lifeMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifeMs);
  int served = 0;
  while (!stop_ && served < maxRequests && std::chrono::steady_clock::now() < end) {
    if (waitFor(listener_, POLLIN, 50) != 1) continue;
    Socket c;
    c.fd = accept(listener_, nullptr, nullptr);
    if (c.fd < 0) continue;
    served++;
    std::string request;
    char piece[512];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      if (waitFor(c.fd, POLLIN, 2000) != 1) break;
      const ssize_t n = recv(c.fd, piece, sizeof(piece), 0);
      if (n <= 0) break;
      request.append(piece, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }
    const std::string answer = responder_ ? responder_(request) : std::string();
    sendAll(c.fd, answer.data(), answer.size(), 2000);
  }
}
