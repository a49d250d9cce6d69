// The message handler of the STANAG 4586 library stand-in: an in-process exchange without a
// wire. A handler has a local address (127.0.0.1 and a port of its own); it joins groups
// (address, port); a message sent to an address and port reaches, as one datagram, every handler
// that joined that group or whose local address it is. `datagram_arrived` takes the datagrams
// waiting for the handler, builds each message through the message builder of the database's
// message set and signals it with the sender's address and port.
//
// Datagram (the library's wrapper, network byte order): the version's 7 bytes, u16 message type,
// u16 VSM id, u16 CUCS id, u32 payload length, then the message's encoded fields.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtNetwork/QHostAddress>

#include <cstdint>
#include <deque>
#include <vector>

#include "4586/message_base.h"

class MessageHandler : public QObject {
  Q_OBJECT
 public:
  // Builds an empty message of a version and type number; null when the set has none.
  typedef QSharedPointer<Message> (*Builder)(IddVersion version, int type);

  explicit MessageHandler(QObject* parent = nullptr);
  ~MessageHandler() override;

  // The builder of every handler (the edition's message_handler.h sets the database's).
  static void set_builder(Builder builder);

  bool join_group(const QHostAddress& group, unsigned short port);
  bool leave_group(const QHostAddress& group);
  // False (one diagnostic line) for a null message or an address no handler holds nothing for;
  // a message that nobody takes is dropped as on a wire.
  bool send_msg(QSharedPointer<Message> msg, const QHostAddress& address, unsigned short port, int vsmId,
                int cucsId);

  QHostAddress local_address() const { return QHostAddress(QHostAddress::LocalHost); }
  unsigned short local_port() const { return port_; }
  int pending() const { return static_cast<int>(queue_.size()); }
  // The ids of the last datagram signalled.
  int last_vsm_id() const { return lastVsm_; }
  int last_cucs_id() const { return lastCucs_; }

  // The datagram of a message as the handler sends it.
  static std::vector<unsigned char> wrap(Message& msg, int vsmId, int cucsId);
  // Hands a datagram to the handlers of that address and port (the wire's work).
  static int deliver(const std::vector<unsigned char>& datagram, const QHostAddress& from,
                     unsigned short fromPort, const QHostAddress& to, unsigned short toPort);

 public slots:
  void datagram_arrived();

 signals:
  void message_arrived(QSharedPointer<Message>, QHostAddress, unsigned short);

 private:
  struct Datagram {
    std::vector<unsigned char> bytes;
    QHostAddress from;
    unsigned short fromPort;
  };
  struct Group {
    QHostAddress address;
    unsigned short port;
  };
  void take(const Datagram& d);

  unsigned short port_ = 0;
  std::vector<Group> groups_;
  std::deque<Datagram> queue_;
  int lastVsm_ = -1, lastCucs_ = -1;
  bool overflowTold_ = false;
};
