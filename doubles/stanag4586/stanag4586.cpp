// The in-process exchange of the STANAG 4586 library stand-in: the handlers alive, their local
// ports and groups, and the datagrams waiting for each.
#include "4586/handler.h"

#include <cstdio>
#include <mutex>

namespace {

// The 17 bytes wrap puts before the payload: version 7, type 2, VSM id 2, CUCS id 2, length 4.
// take measures datagrams against this sum, so it has to change together with the pushes in wrap
// and the reads in take.
constexpr size_t kHeader = 7 + 2 + 2 + 2 + 4;
constexpr size_t kQueueLimit = 1000;       // datagrams waiting for one handler
// 65490 bytes, so that header and payload together stay within 65507.
constexpr size_t kPayloadLimit = 65507 - kHeader;   // a UDP datagram's room

// One mutex guards the handler list, the builder, the next port and the groups and queues of the
// handlers. It is not recursive: code that holds it must not call a method that locks it again.
// Being a local static, it is ready even for the set_builder call that the editions'
// message_handler.h makes during static initialisation.
std::mutex& lock() {
  static std::mutex m;
  return m;
}
// Plain pointers, not owned: a handler adds itself when constructed and removes itself when
// destroyed.
std::vector<MessageHandler*>& handlers() {
  static std::vector<MessageHandler*> all;
  return all;
}
MessageHandler::Builder builder = nullptr;
unsigned short nextPort = 40000;

}  // namespace

MessageHandler::MessageHandler(QObject* parent) : QObject(parent) {
  std::lock_guard<std::mutex> g(lock());
  port_ = nextPort++;
  // After 65535 the counter wraps to 0, which join_group and send_msg refuse as a port, so it
  // starts over.
  if (nextPort == 0) nextPort = 40000;
  handlers().push_back(this);
}

MessageHandler::~MessageHandler() {
  std::lock_guard<std::mutex> g(lock());
  auto& all = handlers();
  for (size_t i = 0; i < all.size(); i++)
    if (all[i] == this) {
      all.erase(all.begin() + static_cast<long>(i));
      break;
    }
}

void MessageHandler::set_builder(Builder b) {
  std::lock_guard<std::mutex> g(lock());
  builder = b;
}

// Joining the same address and port again adds no second entry and still succeeds.
bool MessageHandler::join_group(const QHostAddress& group, unsigned short port) {
  if (group.isNull() || port == 0) {
    std::fprintf(stderr, "STANAG 4586: cannot join group %s:%u\n", group.toString().toUtf8().constData(), port);
    return false;
  }
  std::lock_guard<std::mutex> g(lock());
  for (const Group& j : groups_)
    if (j.address == group && j.port == port) return true;
  groups_.push_back({group, port});
  return true;
}

bool MessageHandler::leave_group(const QHostAddress& group) {
  std::lock_guard<std::mutex> g(lock());
  bool left = false;
  // Goes from the back, so an erase does not shift entries still to be visited; the address is
  // left on every port it was joined with.
  for (size_t i = groups_.size(); i-- > 0;)
    if (groups_[i].address == group) {
      groups_.erase(groups_.begin() + static_cast<long>(i));
      left = true;
    }
  return left;
}

std::vector<unsigned char> MessageHandler::wrap(Message& msg, int vsmId, int cucsId) {
  // The payload is encoded first because the header carries its length.
  Buffer payload;
  msg.encode(payload);
  Buffer head;
  for (char c : msg.msg_version.data) head.push_byte(c);
  head.push_int16(msg.msg_type);
  // Ids are cut to 16 bits: -1 travels as 0xFFFF and take reports it as 65535.
  head.push_int16(static_cast<uint16_t>(vsmId));
  head.push_int16(static_cast<uint16_t>(cucsId));
  head.push_int32(static_cast<uint32_t>(payload.size()));
  std::vector<unsigned char> out = head.bytes();
  out.insert(out.end(), payload.bytes().begin(), payload.bytes().end());
  return out;
}

int MessageHandler::deliver(const std::vector<unsigned char>& datagram, const QHostAddress& from,
                            unsigned short fromPort, const QHostAddress& to, unsigned short toPort) {
  std::lock_guard<std::mutex> g(lock());
  int reached = 0;
  for (MessageHandler* h : handlers()) {
    bool takes = h->local_address() == to && h->port_ == toPort;
    // One flag covers the local address and the groups, so a handler matching several ways still
    // gets one copy. The sender is not excluded.
    for (const Group& j : h->groups_) takes = takes || (j.address == to && j.port == toPort);
    if (!takes) continue;
    if (h->queue_.size() >= kQueueLimit) {
      if (!h->overflowTold_)
        std::fprintf(stderr, "STANAG 4586: %zu datagrams wait for port %u; later ones are dropped\n",
                     h->queue_.size(), h->port_);
      // Keeps the diagnostic to one line until datagram_arrived empties the queue.
      h->overflowTold_ = true;
      continue;
    }
    h->queue_.push_back({datagram, from, fromPort});
    reached++;
  }
  return reached;
}

bool MessageHandler::send_msg(QSharedPointer<Message> msg, const QHostAddress& address, unsigned short port,
                              int vsmId, int cucsId) {
  if (msg.isNull() || address.isNull() || port == 0) {
    std::fprintf(stderr, "STANAG 4586: nothing sent (%s)\n", msg.isNull() ? "no message" : "no address or port");
    return false;
  }
  const std::vector<unsigned char> datagram = wrap(*msg, vsmId, cucsId);
  if (datagram.size() - kHeader > kPayloadLimit) {
    std::fprintf(stderr, "STANAG 4586: message %u of %zu bytes is too long for a datagram; not sent\n",
                 msg->msg_type, datagram.size());
    return false;
  }
  // The count of handlers reached is ignored: true means sent, not received.
  deliver(datagram, local_address(), port_, address, port);
  return true;
}

void MessageHandler::take(const Datagram& d) {
  const size_t n = d.bytes.size();
  if (n < kHeader) {
    std::fprintf(stderr, "STANAG 4586: datagram of %zu bytes from %s:%u is shorter than its header; dropped\n", n,
                 d.from.toString().toUtf8().constData(), d.fromPort);
    return;
  }
  // The size check above guarantees the 17 header bytes, so the header reads need no checks of
  // their own.
  Buffer b(d.bytes);
  IddVersion version;
  for (char& c : version.data) b.read_byte(c);
  uint16_t type = 0, vsm = 0, cucs = 0;
  uint32_t length = 0;
  b.read_int16(type);
  b.read_int16(vsm);
  b.read_int16(cucs);
  b.read_int32(length);
  if (length != n - kHeader) {
    std::fprintf(stderr, "STANAG 4586: message %u from %s:%u says %u bytes and holds %zu; dropped\n", type,
                 d.from.toString().toUtf8().constData(), d.fromPort, length, n - kHeader);
    return;
  }
  // The pointer is copied under the lock and called after its release, so a builder may itself use
  // handlers.
  Builder build;
  {
    std::lock_guard<std::mutex> g(lock());
    build = builder;
  }
  QSharedPointer<Message> msg = build ? build(version, type) : QSharedPointer<Message>();
  if (msg.isNull()) {
    std::fprintf(stderr, "STANAG 4586: message %u from %s:%u is not in the message set; dropped\n", type,
                 d.from.toString().toUtf8().constData(), d.fromPort);
    return;
  }
  // Decoding must consume the payload exactly; a leftover byte drops the message too.
  if (!msg->decode(b) || b.remaining() != 0) {
    std::fprintf(stderr, "STANAG 4586: message %u from %s:%u does not decode (%u bytes); dropped\n", type,
                 d.from.toString().toUtf8().constData(), d.fromPort, length);
    return;
  }
  // Set before the signal, so a directly connected slot can ask for the ids of the message it is
  // given.
  lastVsm_ = vsm;
  lastCucs_ = cucs;
  emit message_arrived(msg, d.from, d.fromPort);
}

void MessageHandler::datagram_arrived() {
  std::deque<Datagram> waiting;
  {
    std::lock_guard<std::mutex> g(lock());
    // Takes the whole queue at once and frees the lock before take runs, so slots can call
    // send_msg. Datagrams queued meanwhile wait for the next call.
    waiting.swap(queue_);
    overflowTold_ = false;
  }
  for (const Datagram& d : waiting) take(d);
}
