// The engine's runtime sockets: `MsgData`, the 8-byte header of every socket message, the
// generated socket table's row, `Cv_Socket` (one socket definition of the database's LAN
// manager at run time: its TCP or UDP socket, its connection steps, sends, the framed
// receive step and the callbacks by message type) and `Cv_SocketMgr`, the runtime network's
// part that builds the sockets from the generated table, keeps their wait lists and drives
// them every engine step. Generated code derives one class per socket definition from
// `Cv_Socket` and fills in the user operations (init, tic, get, react, remove).
//
// What a peer sends is checked before anything is allocated or delivered: a message size
// below 8, above NET_UDP_MESSAGE_MAX (datagrams) or NET_TCP_MESSAGE_MAX (streams), or unlike
// the datagram's length drops the message with one engine-log line (at most one a second per
// socket and reason, with the count of those not written). A TCP stream keeps a message cut
// across steps until it is whole; a stream whose header lies is closed and the server waits
// for a client again. The `source` field is no authentication: a receiver takes datagrams
// from any peer that reaches its address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/array.h"
#include "engine/kernel/cv_base.h"
#include "engine/networks/cv_net_object.h"
#include "platform/net_socket.h"

class Cv_Network;
class Cv_Entity;
class Cv_Scenario;
class Networks;
class Socket;
class SocketList;
class SnapshotStream;

#pragma pack(push, 1)
struct MsgData {
  uint16_t source = 0;   // source id of the sending engine
  int16_t type = 0;      // message type of the user class
  int32_t size = 8;      // bytes of the whole message, header included
};
#pragma pack(pop)
static_assert(sizeof(MsgData) == 8, "the message header is 8 bytes");
static_assert(offsetof(MsgData, type) == 2 && offsetof(MsgData, size) == 4, "header layout");

// Largest message a datagram carries, and the largest one a stream may announce.
constexpr int NET_UDP_MESSAGE_MAX = 65507;
constexpr int NET_TCP_MESSAGE_MAX = 1 << 20;
// Rates from this period on (base ticks) are "On Event": no random start of the counter.
constexpr int SOCKET_ON_EVENT_TICKS = 473364000;

// A row of the generated socket table, ended by a row with valid 0.
struct SocketTbl {
  int valid;
  int id;
  const char* name;
};

typedef void (*MsgCallback)(MsgData* msg);

struct SocketCallback {
  int16_t type;
  int32_t size;
  MsgCallback function;
};

extern template class Cv_NetItem<Socket>;

class Cv_Socket : public Cv_NetItem<Socket> {
 public:
  Cv_Socket(int id, Cv_Network* net);
  ~Cv_Socket() override;

  // ---- the socket's own operations ----
  // User code for a received framed message: AGAIN (0) reads the next one in the same step.
  virtual int get(MsgData* msg) = 0;
  // User code that reads raw data (MsgData mode 0); a positive answer counts as data read.
  virtual int get() = 0;
  virtual void react(Event* event) = 0;

  // ---- the runtime part ----
  // The network object's deactivation, then the connection steps start again.
  int deactivate(int reason) override;
  // Also outside the socket watch for 99 and -99 (connection made and lost); level 3 (data)
  // once a second; the record names the scenario and the entity.
  void traceIt(int value) override;

  // ---- used by generated code ----
  // The message's size bytes from its start; 1 sent whole, 0 otherwise.
  int send(MsgData* msg);
  // Raw bytes; 1 when every byte was sent.
  int send(const void* data, int size);
  // One recv of up to size bytes: UDP the result as it is, TCP 0 on a close or an error.
  int receive(void* buffer, int size);
  // 0 when the type and function are registered already, else 1.
  int addCallback(int16_t type, int size, MsgCallback function);
  // Delivers the waiting message to each callback of its type; 0 when nothing is waiting.
  int pollCallbacks();

  // ---- used by the socket manager ----
  // The definition's values (then the socket list file's), the LAN settings and the network.
  void takeDefinition(Socket* definition, SocketList* lanSettings, Cv_Network* net);
  // Reads the definition's socket list file into address, port and cast mode.
  void readListFile();
  // One connection attempt (every 31 calls while not connected); 1 when connected.
  int connectAttempt();
  // Connection attempt, then the socket's wait list, INIT and trace 1; 1 once started.
  int start();
  // The rate gate of the cycle and listen lists (the run counted when due).
  int isDue() override;
  // One receive call of a receiving socket: 0 asks for another one in the same step.
  int receiveStep();
  // Closes the handle ("Socket %s closed"); the connection steps start again at the next start.
  void close();
  // The first-activation lookup of the definition's entity in the scenario, with trace 1.
  void findEntity();
  int hasEvents() const;
  int listensTo(const char* name) const;
  int msgDataMode() const;

  // ---- fields of the socket part ----
  int16_t port = 50;
  char address[22] = "127.0.0.1";
  int castMode = 0;    // 0 unicast, 1 multicast, 2 broadcast
  int protocol = 0;    // 0 TCP, 1 UDP
  int role = 0;        // 0 sending (TCP client), 1 receiving (TCP server)
  SocketList* lan = nullptr;
  int16_t connected = 0;
  int16_t connectStep = 0;
  int16_t report = 1;
  int16_t trace = 1;
  WSADATA wsaData;
  SOCKET handle = INVALID_SOCKET;
  Array<SocketCallback> callbacks;
  int32_t retry = 0;

 protected:
  // The definition's entity found (trace 1 at the first time), then the reset.
  void activated(Cv_Base* caller) override;
  int tracing() override { return trace; }

 private:
  // The Part's error report: engine log, and the GUI when the report flag is set.
  void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A refused input: one log line a second per reason, with the count of the others.
  void refuse(int reason, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void say(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int setup();
  int tcpSetup(int step);
  int udpSetup(int step);
  int resolve(uint32_t* addressNetworkOrder);
  // The next waiting message's header (checked): 1 when one is ready to be read.
  int nextHeader(MsgData* header);
  // Reads the message nextHeader announced into rx_: 1 whole, 0 not yet (or dropped).
  int readMessage();
  // Drops the announced message (a datagram, or a stream's peer).
  void dropMessage();
  // Closes a stream whose peer left or lied; a server waits for a client again.
  void disconnect(const char* why);
  int filtered(const MsgData* msg) const;
  void resetRate();

  std::vector<unsigned char> rx_;    // the message being read (a stream keeps it across steps)
  int rxHave_ = 0;                   // bytes of rx_ read so far (streams)
  int rxSize_ = 0;                   // size of the announced message, 0 none
  unsigned char rxHeader_[8] = {0};
  int rxDiscard_ = 0;                // the stream message being read is thrown away
  int traced3_ = 0;                  // a trace 3 was sent (in the second of lastTrace)
  struct Refusals {
    int64_t second = -1;
    int count = 0;
  };
  Refusals refusals_[8];
};

class Cv_SocketMgr {
 public:
  Cv_SocketMgr();
  ~Cv_SocketMgr();
  Cv_SocketMgr(const Cv_SocketMgr&) = delete;
  Cv_SocketMgr& operator=(const Cv_SocketMgr&) = delete;

  // The sockets of the generated table with their definitions (none when the LAN settings
  // are disabled); the number of sockets built.
  int build(Cv_Network* net, Networks* definitions);
  void init(int phase, MData* data);
  void activate(Event* event, Cv_Base* caller);
  void reset();
  void update();
  void stop();
  void removeFromWaitLists(Cv_Base* object);
  void entityRemoved(Cv_Entity* entity);
  void setScenario(Cv_Scenario* scenario);
  int snapshot(SnapshotStream* stream);
  int restore(SnapshotStream* stream);
  void rebuild();
  void dump(FILE* stream);
  Cv_Socket* findById(int id);
  Cv_Socket* findByName(const char* name);
  void closeAll();
  int countEnabled();
  // One connection attempt for every socket neither disabled nor connected.
  void connect();
  // ENTITY_FOCUS (121) and ENTITY_UNFOCUS (141) with the entity.
  void focusPass(int phase, Cv_Entity* entity);
  void raiseEvent(const char* name, int tag, const void* data, const TargetSpec* target);

  Array<Cv_Socket> cycleWait;
  Array<Cv_Socket> eventWait;
  Array<Cv_Socket> connectList;
  Array<Cv_Socket> listenList;
  Array<Cv_Socket> all;
};

// A socket list file (address, port and cast mode of one socket): see cv_socket.cpp. Posts
// its failures with the title "Socket <name>". The last valid line counts; 1 when the file
// was opened, 0 otherwise (the values stay).
int readSocketList(const char* path, const char* socketName, char* address, int16_t* port,
                   int* castMode);
