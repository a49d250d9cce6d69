// Test helper: sockets derived from `Cv_Socket` by hand as generated code derives them, the
// socket definitions of a LAN manager they take their settings from, and the generated
// entry's socket table and factory over them (registered on the test's own table).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/generated_entry.h"
#include "engine/networks/cv_network.h"
#include "networks/networks.h"

// A socket whose user code records what reaches it. tic sends `outgoing` (when set) and
// answers ticResult; get(MsgData*) keeps the message and answers getResult; get() reads raw
// bytes through receive; react runs tic with the event, as generated code does.
class TestSocket : public Cv_Socket {
 public:
  TestSocket(int id, Cv_Network* net) : Cv_Socket(id, net) {}
  ~TestSocket() override;

  int init(int phase, MData* data) override;
  int tic() override;
  int get(MsgData* msg) override;
  int get() override;
  void react(Event* event) override;
  void remove(Cv_Entity* entity) override;

  std::vector<int> phases;
  std::vector<std::vector<unsigned char>> messages;
  std::string raw;
  std::vector<std::string> reacts;
  int tics = 0;
  int removes = 0;
  int ticResult = AGAIN;
  int getResult = DONE;
  std::vector<unsigned char> outgoing;
  int sent = 0;
  // Called by tic before it sends (may change outgoing or answer itself: -1 goes on).
  std::function<int(TestSocket*)> onTic;
};

// A definition of a socket for the LAN manager of a test (the table's row order is the
// order of these).
struct SocketSpec {
  std::string name;
  int protocol = 1;       // 1 UDP, 0 TCP
  int role = 0;           // 0 sending, 1 receiving
  int port = 0;
  std::string address = "127.0.0.1";
  int castMode = 0;
  std::string events;     // comma-separated event names
  std::string listFile;
  int msgData = 1;
  int report = 1;
  int trace = 1;
  int anyAddress = 0;
  int reuse = 0;
  int disabled = 0;
  float rate = 1;         // base ticks
  std::string entity;
};

// The definitions (a Networks container of its own) and the generated entry over them:
// installs the table; the destructor removes it.
class SocketWorld {
 public:
  explicit SocketWorld(const std::vector<SocketSpec>& specs, GeneratedEngine* table = nullptr);
  ~SocketWorld();
  SocketWorld(const SocketWorld&) = delete;
  SocketWorld& operator=(const SocketWorld&) = delete;

  // A network built over the definitions (owned by the caller).
  Cv_Network* makeNetwork();
  TestSocket* socket(Cv_Network* net, const char* name);
  Socket* definition(const char* name);

  Networks definitions;

 private:
  GeneratedEngine own_;
  GeneratedEngine* table_;
};

// A free port of 127.0.0.1 for UDP (udp 1) or TCP (udp 0).
int freeLoopbackPort(int udp);
// A message of that type and size (the header set, the user bytes 0, 1, 2 ... ).
std::vector<unsigned char> testMessage(int16_t type, int size, uint16_t source = 0);
