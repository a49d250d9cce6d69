// The LAN manager (SocketList, type 86, "LAN"): the socket definitions sorted by name, five
// LAN-wide int16 settings and the declaration code shared by the sockets; its body goes into
// the database file, "sockets.db" or a ".lan" file. It keeps each socket's shared-port flag
// (another socket of the list has the same port) up to date at relink, check and import.
#pragma once

#include <cstdio>

#include "database/record_io.h"
#include "dbobj/base_item.h"
#include "dbobj/obj_list.h"
#include "networks/lan/socket_def.h"
#include "networks/net_manager.h"


class SocketList : public BoxManager<SocketList, Socket> {
 public:
  SocketList();
  ~SocketList() override;

  void clear() override;
  void writeBody(FILE* f) override;
  int readBody(FILE* f, int version) override;

  const char* check();
  const char* checkData();
  void updateGeometry();
  void markSharedPorts();
  void removeDirection(int direction);
  void arrange();
  static const char* defaultDeclaration();
  // The ports shared after a relink.
  void afterRelink() { markSharedPorts(); }
  // The words, exchanged by swapContent.
  void swapSettings(SocketList& other);

  // words[0] first (0: the generated code declares the socket table), [1] second (0: it
  // connects the sockets), [2] third, [3] fourth, [4] fifth.
  int16_t words[5] = {0, 1, 0, 0, 0};
  // The LAN settings as the engine's sockets read them: the second word disables the LAN
  // (no socket is built), the third closes the sockets when the engine stops (value 1), the
  // fourth drops received messages whose source is the fifth word, the engine's source id.
  int16_t lanDisabled() const { return words[1]; }
  int16_t closeOnStop() const { return words[2]; }
  int16_t filterOwn() const { return words[3]; }
  int16_t sourceId() const { return words[4]; }
};
