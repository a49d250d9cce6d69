// Hand-derived test sockets and their definitions.
#include "engine/tests/support/test_sockets.h"

#include <netinet/in.h>

#include <cstring>

#include "core/type_codes.h"
#include "platform/net_socket.h"

// Provides sockets that log what reaches them and the world that creates them. The SocketWorld
// constructor turns each spec into a LAN definition and a table row with the same id, then
// registers the table and factory. The factory reads file-level vectors, so the world built last
// decides which ids exist.
TestSocket::~TestSocket() = default;

int TestSocket::init(int phase, MData* data) {
  (void)data;
  phases.push_back(phase);
  return 1;
}

// An onTic answer of 0 or more ends the call before anything is sent and replaces ticResult.
// Outgoing is not cleared, so it goes out again on every tic that gets that far.
int TestSocket::tic() {
  tics++;
  if (onTic) {
    int answer = onTic(this);
    if (answer >= 0) return answer;
  }
  if (!outgoing.empty()) {
    if (send(reinterpret_cast<MsgData*>(outgoing.data()))) sent++;
  }
  return ticResult;
}

int TestSocket::get(MsgData* msg) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(msg);
  // The size counts the header too, so the copy holds the whole message.
  messages.emplace_back(b, b + msg->size);
  return getResult;
}

int TestSocket::get() {
  char buffer[4096];
  int n = receive(buffer, sizeof buffer);
  if (n > 0) raw.append(buffer, static_cast<size_t>(n));
  return n;
}

void TestSocket::react(Event* event) {
  reacts.push_back(event ? event->name : "");
  // The event is set only around tic, whose answer is dropped here.
  setEvent(event);
  tic();
  clearEvent();
}

void TestSocket::remove(Cv_Entity* entity) {
  (void)entity;
  removes++;
}

namespace {

std::vector<std::string> tableNames;
std::vector<SocketTbl> table;

const SocketTbl* testSocketTable() { return table.data(); }
Cv_Socket* createTestSocket(int id, Cv_Network* net) {
  for (const SocketTbl& row : table)
    if (row.valid && row.id == id) return new TestSocket(id, net);
  return nullptr;
}

}  // namespace

SocketWorld::SocketWorld(const std::vector<SocketSpec>& specs, GeneratedEngine* given)
    : table_(given ? given : &own_) {
  definitions.lan.words[1] = 0;   // the LAN is on
  tableNames.clear();
  table.clear();
  int id = 300;
  for (const SocketSpec& s : specs) {
    Socket* d = definitions.lan.create(0, 0, s.name.c_str());
    d->id = ++id;
    d->transport = static_cast<int16_t>(s.protocol);
    d->direction = static_cast<int16_t>(s.role);
    // The field is a signed 16-bit one: port 50000 is stored as -15536, with the same bits.
    d->port = static_cast<int16_t>(s.port);
    d->address = s.address;
    d->castMode = static_cast<int16_t>(s.castMode);
    d->text2 = s.events;
    d->configPath = s.listFile;
    d->words[0] = static_cast<int16_t>(s.report);
    d->words[1] = static_cast<int16_t>(s.trace);
    d->words[2] = static_cast<int16_t>(s.msgData);
    d->anyAddress = static_cast<int16_t>(s.anyAddress);
    d->sharedPort = static_cast<int16_t>(s.reuse);
    d->disabled = static_cast<int16_t>(s.disabled);
    d->rate.period = s.rate;
    d->rate.mode = 0;
    d->linkedName = s.entity;
    tableNames.push_back(s.name);
  }
  id = 300;
  for (size_t i = 0; i < tableNames.size(); i++) table.push_back({1, ++id, nullptr});
  // Names are linked only once tableNames has stopped growing, since a reallocation would leave
  // earlier c_str pointers dangling.
  for (size_t i = 0; i < tableNames.size(); i++) table[i].name = tableNames[i].c_str();
  table.push_back({0, 0, nullptr});
  table_->getSocketTbl = testSocketTable;
  table_->createSocket = createTestSocket;
  cvSetGenerated(table_);
}

SocketWorld::~SocketWorld() {
  table_->getSocketTbl = nullptr;
  table_->createSocket = nullptr;
  // A table passed in stays registered, without its socket part; its owner unregisters it.
  if (table_ == &own_) cvSetGenerated(nullptr);
}

Cv_Network* SocketWorld::makeNetwork() {
  auto* net = new Cv_Network(0);
  net->build(&definitions);
  return net;
}

TestSocket* SocketWorld::socket(Cv_Network* net, const char* name) {
  return static_cast<TestSocket*>(net->findSocket(name));
}

Socket* SocketWorld::definition(const char* name) { return definitions.lan.findByName(name); }

int freeLoopbackPort(int udp) {
  SOCKET s = netOpen(udp);
  sockaddr_in at{};
  // Port 0 lets the system choose; the socket is closed before returning so the caller can bind
  // that port. A failed bind gives 0.
  netMakeAddress(&at, htonl(INADDR_LOOPBACK), 0);
  int port = 0;
  if (netBind(s, at) == 0) port = netLocalPort(s);
  netClose(s);
  return port;
}

std::vector<unsigned char> testMessage(int16_t type, int size, uint16_t source) {
  // A size below 8 still gets an 8-byte buffer, but the header keeps the size asked for. Size 12
  // gives user bytes 0 to 3; the values wrap to 0 after 255.
  std::vector<unsigned char> m(static_cast<size_t>(size < 8 ? 8 : size), 0);
  for (size_t i = 8; i < m.size(); i++) m[i] = static_cast<unsigned char>(i - 8);
  MsgData h;
  h.source = source;
  h.type = type;
  h.size = size;
  std::memcpy(m.data(), &h, sizeof h);
  return m;
}
