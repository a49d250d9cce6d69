// Socket message definitions (Socket, type 54): one sending (direction 0) or receiving (1)
// link of the engine with its transport, address (20-byte field), port, cast mode, user code
// run when sending and when receiving, and its box in the LAN diagram, where senders stand
// above the horizontal axis (y < 0) and receivers below it. Positions and sizes are diagram
// units (int16); the outline is in screen units (times the scale). The config path is stored
// only: the engine opens it.
#pragma once

#include <cstdio>
#include <string>

#include "core/rates.h"
#include "dbobj/base_obj.h"
#include "networks/dis/dis_pdu.h"

class Socket : public CopiedItem<Socket, NetBox> {
 public:
  Socket(int x, int y, const char* name);
  explicit Socket(Socket* source);
  ~Socket() override;

  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  const char* checkData() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void saveValues() override { linkState = 0; }
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int isOn() override { return !disabled; }
  int isOff() override { return disabled; }
  const char* defaultInit() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  void copyInto(Socket* target);
  void computeOutline();
  // Position x, and y from a diagram point (less the vertical scroll, over the scale).
  void setPosition(int px, int py);
  void placeByDirection();
  int exportFile(const char* path);
  // 1 read; 0 (socket unchanged, with a diagnostic) when the file cannot be opened, names
  // another type (from version 478) or is cut short or malformed.
  int importFile(const char* path);

  static const char* const kSendDefault;
  static const char* const kReceiveDefault;

  RateDef rate;
  int16_t transport = 0, direction = 0, port = 50, castMode = 0;
  std::string address;     // 20-byte field, kept without spaces
  std::string text2;       // 80-byte field, kept without spaces
  std::string configPath;
  int16_t x = 0, y = 0, width = 100, height = 40, disabled = 0;
  int16_t words[3] = {1, 1, 1};
  int16_t anyAddress = 0, sharedPort = 0;
  CodeItem sendCode, receiveCode;
  int linkState = 0;
};
