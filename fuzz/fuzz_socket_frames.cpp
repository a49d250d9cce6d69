// What a peer sends to a receiving socket: the input is cut into pieces that go through a
// socket pair, as datagrams (first byte even) or as one byte stream (odd), into the socket's
// receive step and its callback polling, which take turns by the bits of the second byte. The
// socket frames messages by their 8-byte header and must refuse every size, length and cut
// that does not fit, never reading past what it holds.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/networks/lan/cv_socket.h"
#include "fuzz/fuzz_support.h"

namespace {

class FuzzSocket : public Cv_Socket {
 public:
  FuzzSocket() : Cv_Socket(1, nullptr) {}
  int init(int, MData*) override { return 1; }
  int tic() override { return AGAIN; }
  int get(MsgData* msg) override {
    // Touch every byte the header announces: a read past the buffer is a fault.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(msg);
    for (int32_t i = 0; i < msg->size; i++) sum += b[i];
    return (sum & 1) ? AGAIN : DONE;
  }
  int get() override { return 0; }
  void react(Event*) override {}
  void remove(Cv_Entity*) override {}
  unsigned sum = 0;
};

unsigned callbackSum = 0;
void touch(MsgData* msg) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(msg);
  for (int32_t i = 0; i < msg->size; i++) callbackSum += b[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzInstall();
  if (size < 2) return 0;
  const bool stream = data[0] & 1;
  const unsigned turns = data[1];
  int fds[2];
  if (socketpair(AF_UNIX, stream ? SOCK_STREAM : SOCK_DGRAM, 0, fds) != 0) return 0;
  FuzzSocket s;
  s.protocol = stream ? 0 : 1;
  s.role = 1;
  s.connected = 1;
  s.trace = 0;
  s.report = 0;
  s.handle = fds[0];
  s.addCallback(7, 16, touch);
  s.addCallback(7, 24, touch);
  s.addCallback(8, 8, touch);
  size_t at = 2;
  int turn = 0;
  // Pieces: a 16-bit length, then that many bytes (cut to what is left).
  while (at < size && s.connected) {
    size_t length = at + 1 < size ? (static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8) : 0;
    at += 2;
    if (at > size) at = size;
    if (length > size - at) length = size - at;
    if (::send(fds[1], data + at, length, MSG_DONTWAIT | MSG_NOSIGNAL) < 0) break;
    at += length;
    for (int i = 0; i < 4 && s.connected; i++) {
      if ((turns >> (turn++ % 8)) & 1)
        s.pollCallbacks();
      else
        s.receiveStep();
    }
  }
  for (int i = 0; i < 64 && s.connected; i++) {
    if (s.pollCallbacks() == 0) s.receiveStep();
  }
  if (s.handle != fds[0]) {
    // Closed by the socket itself (a stream that lied): only the peer end is left.
  } else {
    s.handle = INVALID_SOCKET;
    ::close(fds[0]);
  }
  ::close(fds[1]);
  return 0;
}
