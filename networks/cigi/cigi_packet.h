// CIGI packets (Packet, type 127): one packet the generated engine sends to the IG at its rate
// (direction 0) or handles when the IG sends it (1). A node of the CIGI packet diagram with an
// entry point, an exit point and an arrow that may lead to another packet of its manager; it
// carries a CIGI packet identifier, the entity and data model whose state it carries (80-byte
// fields), user code with a runtime body and the variables its code declares (owned: copies
// take a duplicate). Sent packets lie above the diagram's axis (y < 0), received ones below.
// Single packets travel in ".pkt" files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/rates.h"
#include "dbobj/arrow_node.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_set.h"
#include "networks/net_box.h"

class PacketDef;
class PacketList;

class Packet : public CopiedItem<Packet, NetItem<ArrowNodeObj>> {
 public:
  Packet(int x, int y, const char* name);
  explicit Packet(Packet* source);
  ~Packet() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 read; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  void getPos(int handle, int out[2]) override;
  int relink() override;
  int update() override;
  void afterLoad() override;
  void unlink(Base* obj) override;
  const char* check() override;
  const char* checkData() override;
  void runtimeRefresh(int, float) override {}
  int hitSide(int px, int py) override { return hitHandle(this, px, py, 1, 6); }
  void generate(FILE*, int) override {}
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void unselect() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int isOn() override { return !disabled; }
  int isOff() override { return disabled; }
  int isDetached() override { return 1; }
  int acceptsSpot(int spot) override { return spot >= 1 && spot <= 6; }
  const char* defaultInit() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  virtual int isResizeHandle(int handle) { return handle >= 1 && handle <= 4; }
  void copyInto(Packet* target);
  const char* defaultRuntime();
  int takeFromDefinition(PacketDef* def);
  void buildInterface();
  void setInterface(UsrInterface* other);
  void unlinkInterfaces();
  void placeAt(int px, int py);
  void placeDefault();
  int addPoint(int kind);
  void deletePointOf(Base* point);
  void updateOutline();
  int exportFile(const char* path);
  // 1 read; 0 (unchanged, with a diagnostic) for a missing file, another type or a record cut
  // short. ext: null for "pkt".
  int importFile(const char* path, const char* ext);

  RateDef rate{1.0f};
  std::string identifier;     // 80-byte field, no spaces
  std::string entityName;     // 80-byte field
  std::string dataModelName;  // 80-byte field
  int16_t disabled = 0, flagA = 0, flagB = 1, direction = 0, once = 0, mark = 0;
  int posX = 0, posY = 0;
  NetPoint outline[10];
  CodeItem runtime;
  int dragState = 0;              // 0 none, 1 the arrow's start, 2 its end
  PacketList* owner = nullptr;
};
