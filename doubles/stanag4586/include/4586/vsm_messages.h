// The library's own message: the VSM's answer to a control station's authorisation request,
// which the VSM also sends when it gives the vehicle up.
#pragma once

#include "4586/message_base.h"

enum class AccessAuthorized : unsigned char { NOT_AUTHORIZED = 0, AUTHORIZED = 1, RELINQUISH_HANDOVER = 2 };

class VSMAuthorisationResponse : public Message {
 public:
  enum { Type = 21 };
  VSMAuthorisationResponse() {
    msg_version.data[0] = '3';
    msg_version.data[1] = '0';
    msg_type = Type;
  }
  void encode(Buffer& b) override {
    b.push_int8(static_cast<unsigned char>(access_authorized));
    b.push_int32(vehicle_id);
  }
  bool decode(Buffer& b) override {
    unsigned char a = 0;
    if (!b.read_int8(a) || a > 2) return false;
    access_authorized = static_cast<AccessAuthorized>(a);
    return b.read_int32(vehicle_id);
  }

  AccessAuthorized access_authorized = AccessAuthorized::NOT_AUTHORIZED;
  int vehicle_id = 0;
};

// The builder an edition's message_handler.h sets: the message of the database's set that the
// edition's generated Messages makes, else the library's own authorisation response.
template <class Messages>
QSharedPointer<Message> crvStanagBuild(IddVersion version, int type) {
  QSharedPointer<Message> m = Messages::get_msg(version, type);
  if (m.isNull() && type == VSMAuthorisationResponse::Type) m = QSharedPointer<Message>(new VSMAuthorisationResponse);
  return m;
}
