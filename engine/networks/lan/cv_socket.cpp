// Runtime sockets: definition, connection steps, sends, the framed receive step, callbacks,
// traces and error reports.
#include "engine/networks/lan/cv_socket.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_entity_list.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"
#include "networks/lan/socket_def.h"
#include "networks/lan/socket_list.h"
#include "platform/clock.h"

namespace {

// The reasons of refused input, each with its own one-line-a-second budget.
enum Refusal {
  // Each value is an index into refusals_, so a new reason needs an entry there too.
  RF_Size = 0,       // a size below 8 or above the cap
  RF_Length = 1,     // a size unlike the datagram's length
  RF_Callback = 2,   // a callback of another declared size
  RF_NoCallback = 3, // no callback for the message's type
  RF_Stream = 4,     // a stream's peer closed or failed
  RF_Send = 5,       // a message of a size that cannot be sent
  RF_Address = 6     // an address text that is not dotted IPv4
};

// The division drops the fraction: 1999999999 ns gives 1, so refuse() can compare seconds for
// equality.
int64_t wholeSeconds() { return clockNowNs() / 1000000000LL; }

}  // namespace

template class Cv_NetItem<Socket>;

Cv_Socket::Cv_Socket(int newId, Cv_Network* net) : Cv_NetItem<Socket>(newId, TT_Socket, {1026, 9, 8}) {
  network = net;
  // addCallback() fills this list with objects made by new and nothing here deletes them; the mode
  // leaves that to the list.
  callbacks.mode = MDELETE;
}

Cv_Socket::~Cv_Socket() {
  if (handle != INVALID_SOCKET) netClose(handle);
  handle = INVALID_SOCKET;
}

int Cv_Socket::hasEvents() const { return def && !def->text2.empty(); }

// 0 makes receiveStep() call get() on the raw socket; other values, and a missing definition,
// select framed MsgData messages.
int Cv_Socket::msgDataMode() const { return def ? def->words[2] : 1; }

// Compares whole comma-separated items, ignoring case. With the list "start,stop" and the name
// "stop", the item 0..5 has length 5 and is passed over, then 6..10 has length 4 and matches.
// Blanks count as part of an item.
int Cv_Socket::listensTo(const char* name) const {
  if (!def || !name || !*name) return 0;
  const std::string& list = def->text2;
  const size_t n = std::strlen(name);
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (end - start == n && strncasecmp(list.c_str() + start, name, n) == 0) return 1;
    start = end + 1;
  }
  return 0;
}

// ---- messages ----------------------------------------------------------------------------------

void Cv_Socket::say(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fputs(text, stdout);
  std::fflush(stdout);
  logText(text);
}

// The text goes to the log in any case; the rtcInform() message depends on the definition's report
// flag.
void Cv_Socket::error(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  logText(text);
  if (report) {
    char title[100];
    std::snprintf(title, sizeof title, "Socket %s", getName());
    rtcInform(title, text);
  }
}

// The first refusal of a reason in a second is logged; later ones in that second are just counted,
// before any formatting. Five in second 100 give one line and a count of 4, and the next one, in
// second 103, is logged with "4 more since the last line".
void Cv_Socket::refuse(int reason, const char* format, ...) {
  Refusals& r = refusals_[reason];
  const int64_t now = wholeSeconds();
  if (r.second == now) {
    r.count++;
    return;
  }
  char text[200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  char line[320];
  if (r.count > 0)
    std::snprintf(line, sizeof line, "Socket %s: %s (%d more since the last line)\n", getName(),
                  text, r.count);
  else
    std::snprintf(line, sizeof line, "Socket %s: %s\n", getName(), text);
  logText(line);
  r.second = now;
  r.count = 0;
}

void Cv_Socket::traceIt(int value) {
  if (!cv_rtc || !cv_rtc->canMonitor()) return;
  // 99 and -99, the marks of a finished and a tried connection, pass whatever the monitor's focus
  // is.
  if (value != 99 && value != -99 && cv_rtc->focusKind != route_.focusKind) return;
  if (value == 3) {
    // Value 3 marks message traffic and is pushed at most once per second of engine time. traced3_
    // tells that lastTrace holds a real second, so the first message is not mistaken for a repeat.
    const int32_t second = static_cast<int32_t>(getCurrentTime());
    if (traced3_ && lastTrace == second) return;
    traced3_ = 1;
    lastTrace = second;
  }
  const char* scen = scenario ? scenario->getName() : "";
  const char* ent = entity ? entity->getName() : "";
  rtMonitor.push(static_cast<float>(getCurrentTime()), route_.objectKind, route_.domain, scen ? scen : "",
                 ent ? ent : "", "", "", getName(), value, "");
}

// ---- definition and list file ------------------------------------------------------------------

void Cv_Socket::takeDefinition(Socket* definition, SocketList* lanSettings, Cv_Network* net) {
  lan = lanSettings;
  def = definition;
  if (!def) return;
  protocol = def->transport;
  role = def->direction;
  port = def->port;
  castMode = def->castMode;
  // Set before the address check below, because error() reads it.
  report = def->words[0];
  trace = def->words[1];
  std::snprintf(address, sizeof address, "%s", def->address.c_str());
  if (def->address.size() >= sizeof address)
    error("%s: Address <%s> is longer than 21 characters!\n", getName(), def->address.c_str());
  // Runs after the definition's values are copied, so that the list file can replace address, port
  // and cast mode.
  if (!def->configPath.empty()) readListFile();
  network = net;
  // Sets the flag but does not clear it: a socket disabled earlier stays so under an enabled
  // definition.
  if (def->disabled) disabled = 1;
}

void Cv_Socket::readListFile() {
  if (!def || def->configPath.empty()) return;
  readSocketList(def->configPath.c_str(), getName(), address, &port, &castMode);
}

// ---- connection --------------------------------------------------------------------------------

int Cv_Socket::resolve(uint32_t* out) {
  if (!netParseIpv4(address, out)) {
    error("%s: Address <%s> is not a dotted IPv4 address!\n", getName(), address);
    return 0;
  }
  return 1;
}

// Returns the connected state. An unfinished attempt keeps its handle and connectStep, so that
// later calls resume where setup() stopped.
int Cv_Socket::connectAttempt() {
  if (trace) traceIt(-99);
  // After a real attempt the next 30 calls just count down, and the 31st tries again. close(),
  // disconnect() and deactivate() zero the counter so that the next call acts at once.
  if (retry > 0) {
    retry--;
    return connected;
  }
  retry = 30;
  if (handle == INVALID_SOCKET) {
    if (WSAStartup(0x0101, &wsaData) != 0) {
      error("%s: WSA Initialization failed!\n", getName());
      return 0;
    }
    handle = netOpen(protocol == 1);
    if (handle == INVALID_SOCKET) {
      error("%s: Wsocket creation failed!\n", getName());
      return 0;
    }
    // A TCP socket starts out blocking, so a client's connect waits for its result; a server is
    // switched over in tcpSetup().
    if (protocol == 0) netSetNonBlocking(handle, 0);
    connectStep = 0;
  }
  int r = setup();
  if (r <= 0) {
    say("%s trying to connect...\n", getName());
    // A result of 0 or less is the negated step to resume at: -3 from tcpSetup() stores 3, and the
    // next attempt skips bind, listen and the mode change and goes straight to accept.
    connectStep = static_cast<int16_t>(-r);
  } else {
    connected = 1;
    say("Socket %s is now connected\n", getName());
    if (trace) traceIt(99);
  }
  return connected;
}

int Cv_Socket::setup() { return protocol == 0 ? tcpSetup(connectStep) : udpSetup(connectStep); }

int Cv_Socket::tcpSetup(int step) {
  uint32_t ip = 0;
  if (!resolve(&ip)) return 0;
  const bool any = def && def->anyAddress;
  // Just a server may bind the wildcard address; a client needs the real one to connect to. The
  // address text must parse in both cases.
  const NetEndpoint at{role == 1 && any ? NET_ANY_ADDRESS : ip, static_cast<uint16_t>(port)};
  if (role == 0) {
    if (netConnect(handle, at) != 0) {
      say("Connection to Server...\n");
      // A socket whose connect failed is not used again: the next attempt opens a new one.
      netClose(handle);
      handle = INVALID_SOCKET;
      return 0;
    }
    say("Connected!\n");
    return 1;
  }
  if (step <= 0) {
    // A server binds again after each client: its port may still hold the last connection.
    netSetReuseAddress(handle);
    if (netBind(handle, at) != 0) {
      error("%s: Socket Error (%d)\n", getName(), WSAGetLastError());
      return 0;
    }
  }
  // Returning -1 keeps the next attempt from binding again, which would fail on a socket already
  // bound.
  if (step <= 1 && netListen(handle, 0) != 0) return -1;
  // Has to come before the accept, which would otherwise hold up the caller until a client
  // arrives.
  if (step <= 2 && netSetNonBlocking(handle, 1) != 0) {
    error("%s: Cannot set Non-Block! (%d)!\n", getName(), WSAGetLastError());
    return -2;
  }
  SOCKET client = netAccept(handle);
  if (client == INVALID_SOCKET) {
    say("Waiting for Client...\n");
    return -3;
  }
  // The connection takes the listening socket's place, which is closed.
  netClose(handle);
  handle = client;
  // Set on the accepted socket itself, since on Linux it does not inherit the listener's mode.
  netSetNonBlocking(handle, 1);
  // Bytes counted for an earlier client must not be taken for the start of this one's first
  // message.
  rxHave_ = rxSize_ = rxDiscard_ = 0;
  say("Connected!\n");
  return 1;
}

int Cv_Socket::udpSetup(int step) {
  uint32_t ip = 0;
  if (!resolve(&ip)) return 0;
  const bool reuse = def && def->sharedPort;
  // A sender neither binds nor contacts a peer: "connected" means that its options are set, and
  // send() names the destination for each datagram. This branch ignores step, so a failed attempt
  // sets all options again.
  if (role == 0) {
    // A TTL of 1 keeps multicast datagrams on the local network, as routers do not forward them.
    if (castMode == 1 && (netSetMulticastTtl(handle, 1) != 0 || netSetMulticastSendInterface(handle) != 0)) {
      error("%s: Cannot set Multicast! (%d)!\n", getName(), WSAGetLastError());
      return -2;
    }
    if (reuse && netSetReuseAddress(handle) != 0) {
      error("%s: Cannot set Reuse Address! (%d)!\n", getName(), WSAGetLastError());
      return -2;
    }
    if (castMode == 2 && netSetBroadcast(handle) != 0) {
      error("%s: Cannot set Broadcast! (%d)!\n", getName(), WSAGetLastError());
      return -2;
    }
    say("Connected!\n");
    return 1;
  }
  const bool any = def && def->anyAddress;
  const NetEndpoint at{any ? NET_ANY_ADDRESS : ip, static_cast<uint16_t>(port)};
  if (step <= 0) {
    if (reuse && netSetReuseAddress(handle) != 0) {
      error("%s: Cannot set Reuse Address (%d)!\n", getName(), WSAGetLastError());
      return 0;
    }
    if (netBind(handle, at) != 0) {
      error("%s: Socket Error: %d\n", getName(), WSAGetLastError());
      return 0;
    }
  }
  if (step <= 1) {
    if (castMode == 1) {
      // The group is the configured address, even where the bind above used the wildcard.
      if (netJoinGroup(handle, ip) != 0) {
        char text[120];
        std::snprintf(text, sizeof text, "%s: IP_ADD_MEMBERSHIP Error: %d\n", getName(), WSAGetLastError());
        error("%s", text);
        // Bound already: the next attempt joins again.
        return -1;
      }
    } else if (castMode == 2 && netSetBroadcast(handle) != 0) {
      error("%s: Cannot set Broadcast (%d)!\n", getName(), WSAGetLastError());
      return -1;
    }
  }
  if (netSetNonBlocking(handle, 1) != 0) {
    error("%s: Cannot set Non-Block! (%d)!\n", getName(), WSAGetLastError());
    // Step 2 resumes at the mode change, with the bind and the group membership kept.
    return -2;
  }
  say("Connected!\n");
  return 1;
}

void Cv_Socket::close() {
  if (handle == INVALID_SOCKET) return;
  netClose(handle);
  say("Socket %s closed\n", getName());
  handle = INVALID_SOCKET;
  connected = 0;
  connectStep = 0;
  retry = 0;
  rxHave_ = rxSize_ = rxDiscard_ = 0;
}

// Like close(), but for a stream ended by its peer or by a failure, and logged through refuse() so
// that a flapping peer cannot flood the log. The callers have already checked the handle.
void Cv_Socket::disconnect(const char* why) {
  refuse(RF_Stream, "%s: the connection is closed", why);
  netClose(handle);
  handle = INVALID_SOCKET;
  connected = 0;
  connectStep = 0;
  // Lets a TCP server listen again in its next receiveStep() without waiting out the countdown.
  retry = 0;
  rxHave_ = rxSize_ = rxDiscard_ = 0;
}

// ---- life --------------------------------------------------------------------------------------

void Cv_Socket::findEntity() {
  // Looked up at every activation: the scenario's entities are made again for each run, and a
  // pointer kept from an earlier run would lead nowhere.
  Cv_Scenario* scen = scenario ? scenario : cvCurrentScenario;
  // Cleared first, so a missing name, scenario or match leaves no pointer from an earlier run.
  entity = nullptr;
  if (def && !def->linkedName.empty() && scen)
    entity = scen->entities.findByName(def->linkedName.c_str());
  if (first) {
    first = 0;
    if (trace) traceIt(1);
  }
}

void Cv_Socket::activated(Cv_Base* caller) {
  (void)caller;
  // Goes before reset() so that code run from there finds this run's entity.
  findEntity();
  reset(gEvent());
}

int Cv_Socket::deactivate(int reason) {
  const int result = Cv_NetItem<Socket>::deactivate(reason);
  retry = 0;
  return result;
}

void Cv_Socket::resetRate() {
  const int ticks = def ? static_cast<int>(def->rate.period) : 1;
  rate.reset(ticks, def ? def->rate.mode : 0, 1);
  // A random starting point within the period spreads sockets of equal rate over different ticks.
  // Rates from SOCKET_ON_EVENT_TICKS up are left alone.
  if (rate.rate >= 0 && rate.rate < SOCKET_ON_EVENT_TICKS)
    rate.counter = static_cast<int32_t>(randomBetween(0, rate.rate));
}

// Returns 0 while there is no connection, so it can be called again later. Once connected, a
// sender with events joins the event list, a receiver the listen list, and another sender the
// cycle list if its rate is cyclic.
int Cv_Socket::start() {
  if (!connected) connectAttempt();
  if (!connected) return 0;
  if (role == 0 && hasEvents()) {
    if (network) network->addToEventList(this);
  } else {
    resetRate();
    if (role == 1) {
      if (network) network->addToListenList(this);
    } else if (rate.cyclic && network) {
      network->addToCycleList(this);
    }
  }
  init(INIT, nullptr);
  if (trace) traceIt(1);
  return 1;
}

// Not a pure query: a yes counts a run and stamps the time. A disabled socket does not even reach
// rate.due().
int Cv_Socket::isDue() {
  if (disabled || !rate.due()) return 0;
  rate.runs++;
  rate.timeBase = getCurrentTime();
  return 1;
}

// ---- sends -------------------------------------------------------------------------------------

int Cv_Socket::send(MsgData* msg) {
  if (!msg) return 0;
  const int cap = protocol == 1 ? NET_UDP_MESSAGE_MAX : NET_TCP_MESSAGE_MAX;
  // The size includes the 8-byte header, so a message without a body has size 8.
  if (msg->size < static_cast<int32_t>(sizeof(MsgData)) || msg->size > cap) {
    refuse(RF_Send, "a message of size %d is not sent (8 to %d bytes)", msg->size, cap);
    return 0;
  }
  if (!send(static_cast<const void*>(msg), msg->size)) return 0;
  return 1;
}

int Cv_Socket::send(const void* data, int size) {
  if (!data || size < 0 || handle == INVALID_SOCKET || !connected) return 0;
  if (protocol == 1) {
    uint32_t ip = 0;
    if (!resolve(&ip)) return 0;
    // Built from the address text and port at each send, so a change to either applies from the
    // next datagram.
    const NetEndpoint to{ip, static_cast<uint16_t>(port)};
    if (netSendTo(handle, data, static_cast<size_t>(size), to) != size) {
      error("%s: Connection closed at other end!\n", getName());
      return 0;
    }
  } else {
    long n = netSendAll(handle, data, static_cast<size_t>(size));
    if (n != size) {
      if (n <= 0) error("%s: Connection closed at other end!\n", getName());
      return 0;
    }
  }
  if (trace) traceIt(3);
  return 1;
}

int Cv_Socket::receive(void* buffer, int size) {
  if (!buffer || size <= 0 || handle == INVALID_SOCKET) return 0;
  long n = netRecvNow(handle, buffer, static_cast<size_t>(size));
  // A datagram socket hands on a negative result; a stream gives 0 alike for nothing waiting, a
  // closed peer and a failure.
  if (protocol == 1) return static_cast<int>(n);
  return n <= 0 ? 0 : static_cast<int>(n);
}

// ---- framed receive ----------------------------------------------------------------------------

int Cv_Socket::filtered(const MsgData* msg) const {
  if (!lan || !lan->filterOwn()) return 0;
  const int16_t own = lan->sourceId();
  // An own id of 0 turns the filter off. The cast matches the unsigned source field: an id of -1
  // is compared as 65535.
  return own != 0 && msg->source == static_cast<uint16_t>(own);
}

// Finds the next message's header and sets rxSize_ for readMessage() or dropMessage(), one of
// which must follow to consume it. A datagram is merely peeked at and stays queued; a stream
// header is held in rxHeader_, and a repeated call returns the same one.
int Cv_Socket::nextHeader(MsgData* header) {
  if (handle == INVALID_SOCKET) return 0;
  if (protocol == 1) {
    long length = 0;
    int32_t size = netPeekDatagramHeader(handle, rxHeader_, &length);
    if (length < 0) return 0;
    if (length < static_cast<long>(sizeof(MsgData)) || size < static_cast<int32_t>(sizeof(MsgData)) ||
        size > NET_UDP_MESSAGE_MAX) {
      refuse(RF_Size, "a datagram of %ld bytes announcing %d is dropped", length, size);
      netDropDatagram(handle);
      return 0;
    }
    // A datagram carries exactly one message: 24 bytes announcing 16 are dropped whole.
    if (size != length) {
      refuse(RF_Length, "a datagram of %ld bytes announcing %d is dropped", length, size);
      netDropDatagram(handle);
      return 0;
    }
    std::memcpy(header, rxHeader_, sizeof *header);
    rxSize_ = size;
    return 1;
  }
  // A stream: the header is taken off the stream into the socket and kept across steps.
  if (rxSize_ == 0) {
    // A header may arrive in pieces: after 5 bytes rxHave_ is 5 and the step ends, and the next
    // one asks for the remaining 3.
    while (rxHave_ < 8) {
      long n = netRecvNow(handle, rxHeader_ + rxHave_, static_cast<size_t>(8 - rxHave_));
      if (n == 0) {
        disconnect("the peer closed the stream");
        return 0;
      }
      if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        disconnect("the stream failed");
        return 0;
      }
      rxHave_ += static_cast<int>(n);
    }
    int32_t size = 0;
    std::memcpy(&size, rxHeader_ + 4, sizeof size);
    if (size < static_cast<int32_t>(sizeof(MsgData)) || size > NET_TCP_MESSAGE_MAX) {
      refuse(RF_Size, "a stream message announcing %d bytes (8 to %d)", size, NET_TCP_MESSAGE_MAX);
      // A stream has no message boundaries of its own, so with an unusable size the next header
      // cannot be found and the connection has to end.
      disconnect("the peer's header lies");
      return 0;
    }
    rxSize_ = size;
  }
  std::memcpy(header, rxHeader_, sizeof *header);
  return 1;
}

// Returns 1 when a whole message, header included, is in rx_. On a stream, 0 can also mean that
// the rest is still to come; rxHave_ and rx_ then keep what was read.
int Cv_Socket::readMessage() {
  if (rxSize_ <= 0 || handle == INVALID_SOCKET) return 0;
  // The size stays the same while a message is incomplete, so the part already in rx_ is not
  // wiped.
  if (static_cast<int>(rx_.size()) != rxSize_) rx_.assign(static_cast<size_t>(rxSize_), 0);
  if (protocol == 1) {
    long n = netRecvNow(handle, rx_.data(), rx_.size());
    // Cleared before the check, so that a failed read does not leave a size pending.
    rxSize_ = 0;
    if (n != static_cast<long>(rx_.size())) {
      error("%s: Wrong message size received!\n", getName());
      return 0;
    }
    return 1;
  }
  if (rxHave_ == 8 && rxSize_ >= 8) std::memcpy(rx_.data(), rxHeader_, 8);
  // rxHave_ counts the header too: for a size of 20 it starts at 8, 7 bytes bring it to 15, and
  // the next read asks for 5.
  while (rxHave_ < rxSize_) {
    long n = netRecvNow(handle, rx_.data() + rxHave_, static_cast<size_t>(rxSize_ - rxHave_));
    if (n == 0) {
      disconnect("the peer closed the stream within a message");
      return 0;
    }
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;   // the rest comes later
      disconnect("the stream failed within a message");
      return 0;
    }
    rxHave_ += static_cast<int>(n);
  }
  rxHave_ = 0;
  rxSize_ = 0;
  // A discarded message reports 0 even when complete; the cleared flag is what tells the caller
  // that it is gone.
  if (rxDiscard_) {
    rxDiscard_ = 0;
    return 0;
  }
  return 1;
}

void Cv_Socket::dropMessage() {
  if (protocol == 1) {
    netDropDatagram(handle);
    rxSize_ = 0;
    return;
  }
  // The message is read and thrown away (the stream stays in step), now or in later steps.
  rxDiscard_ = 1;
  readMessage();
}

// Handles at most one framed message per call. The result is 1 except where get(msg) supplies its
// own.
int Cv_Socket::receiveStep() {
  if (!connected || handle == INVALID_SOCKET) {
    // A server whose client left waits for the next one.
    if (role == 1 && protocol == 0) connectAttempt();
    return 1;
  }
  if (msgDataMode() == 0) {
    if (get() > 0 && trace) traceIt(3);
    return 1;
  }
  // readMessage() returns 0 for a discarded message whether finished or not, so the flag is tested
  // again: still set, the step ends; cleared, the next header is tried at once.
  if (rxDiscard_ && (readMessage() || rxDiscard_)) return 1;
  MsgData header;
  if (!nextHeader(&header)) return 1;
  if (!readMessage()) return 1;
  // Points into rx_, which the next message overwrites, so a receiver must copy what it wants to
  // keep.
  MsgData* msg = reinterpret_cast<MsgData*>(rx_.data());
  if (filtered(msg)) return 1;
  if (trace) traceIt(3);
  return get(msg);
}

// The pair of type and function must be new; the same pair with another size is refused. One type
// may have several functions.
int Cv_Socket::addCallback(int16_t type, int size, MsgCallback function) {
  for (int i = 0; i < callbacks.nbElem(); i++) {
    SocketCallback* c = callbacks.get(i);
    if (c->type == type && c->function == function) return 0;
  }
  callbacks.addElem(new SocketCallback{type, size, function});
  return 1;
}

int Cv_Socket::pollCallbacks() {
  if (!connected) return 0;
  if (rxDiscard_ && (readMessage() || rxDiscard_)) return 1;
  MsgData header;
  if (!nextHeader(&header)) return 0;
  int matched = 0;
  for (int i = 0; i < callbacks.nbElem(); i++) {
    SocketCallback* c = callbacks.get(i);
    if (c->type != header.type) continue;
    // The first match takes the message already found, and each further callback of that type
    // takes another one. With two callbacks for type 7 and messages 7, 7, 9 waiting, each gets one
    // 7 and the 9 is left for the next poll.
    if (matched > 0 && !nextHeader(&header)) break;
    // A message of another type ends the round unread: its datagram is still queued, or its stream
    // header still held, for the next call.
    if (header.type != c->type) break;
    matched++;
    // The sizes must be equal, so a callback can rely on its declared size when it reads the
    // message.
    if (c->size != header.size) {
      refuse(RF_Callback, "a message of type %d and %d bytes meets a callback of %d bytes: dropped",
             header.type, header.size, c->size);
      dropMessage();
      return 1;
    }
    if (!readMessage()) return 1;
    MsgData* msg = reinterpret_cast<MsgData*>(rx_.data());
    // A message from this station's own id has been consumed by now; it is just not passed on.
    if (!filtered(msg) && c->function) c->function(msg);
  }
  if (matched == 0) {
    // Without this drop an unhandled message would stay at the front and block those behind it.
    refuse(RF_NoCallback, "a message of type %d has no callback: dropped", header.type);
    dropMessage();
  }
  return 1;
}
