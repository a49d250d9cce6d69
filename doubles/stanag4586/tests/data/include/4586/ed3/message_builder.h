// A message set of two messages for the library's tests, in the form the code generator writes.
#pragma once

#include <QtCore/QSharedPointer>

#include "4586/message_base.h"

class Probe : public Message {
 public:
  Probe() {
    msg_version.data[0] = '3';
    msg_version.data[1] = '0';
    msg_type = 1;
  }
  void encode(Buffer& b) { b.push_int16(speed); b.push_int40(distance); }
  bool decode(Buffer& b) {
    if (!b.read_int16(speed)) return false;
    if (!b.read_int40(distance)) return false;
    return true;
  }
  short speed = 0;
  long long distance = 0;
};

static char iddversion[] = {'3', '0', 0, 0, 0, 0, 0};

class MessageBuilder {
 public:
  static QSharedPointer<Message> get_msg(IddVersion ver, int type) {
    if (!memcmp(ver.data, iddversion, 7)) {
      switch (type) {
        case 1: return QSharedPointer<Message>(new Probe);
      }
    }
    return QSharedPointer<Message>();
  }
};
