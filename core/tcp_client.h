// A small TCP client for one request and its answer (IPv4, over platform/net_socket.h):
// connect with a time limit, send the whole request, read until the peer closes, with a
// receive time limit and a cap on the answer's size. Also a loopback server that answers requests in a thread of its
// own, for the programs' tests (it listens on 127.0.0.1 only).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TcpLimits {
  int connectMs = 10000;         // connecting
  int receiveMs = 10000;         // silence between two pieces of the answer
  size_t maxBytes = 16u << 20;   // the answer is refused past this size
};

// Connects to host (a dotted address or a name; the first IPv4 address of the answer) at
// port, sends request whole and collects the answer until the peer closes. 1 on success
// (answer filled); 0 with a one-line reason in *error (host unknown, connect refused or timed
// out, send failed, receive timed out, answer larger than the cap).
int tcpExchange(const char* host, int port, const std::string& request, std::string* answer,
                const TcpLimits& limits, std::string* error);

class LoopbackServer {
 public:
  // The answer to one request (the request as received, up to its blank line).
  typedef std::function<std::string(const std::string& request)> Responder;
  // Listens on 127.0.0.1 at a free port; serves at most maxRequests connections, and stops
  // by itself after lifeMs.
  LoopbackServer(Responder responder, int maxRequests, int lifeMs = 20000);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  int port() const { return port_; }  // 0 when the server could not start
  std::vector<std::string> requests() const;

 private:
  void serve(int maxRequests, int lifeMs);
  Responder responder_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
