// The message of the STANAG 4586 message-handler library: its interface document version
// (seven characters) and its type number, and the encoder and decoder each message class of
// the database's message set gives (written by the code generator into message_types.h).
#pragma once

#include <cstring>

#include "4586/buffer.h"

struct IddVersion {
  char data[7];
};

class Message {
 public:
  Message() { std::memset(msg_version.data, 0, sizeof msg_version.data); }
  virtual ~Message() = default;

  unsigned short type() const { return msg_type; }
  virtual void encode(Buffer& b) = 0;
  // False when the buffer ends before the message does.
  virtual bool decode(Buffer& b) = 0;

  IddVersion msg_version;
  unsigned short msg_type = 0;
};
