// CIGI packet definitions (PacketDef, type 162) and their list (PktDefList, "CIGI-DEF"), held
// by the CIGI manager: the reusable catalogue of packet kinds a packet can take its contents
// from. A definition has a direction (0 sent by the engine, else received), a CIGI packet
// identifier (none when empty), user code with a runtime body, the variables its code
// declares (owned: copies take a duplicate) and a box given by its centre (the definitions are
// detached: never drawn or picked). The list lives in the manager's section, "cigidef.db" or a
// ".pdef" file; a single definition travels in a ".pdef" file too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "dbobj/base_obj.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_set.h"
#include "networks/net_box.h"
#include "networks/net_def_list.h"

// The callback template of packets and packet definitions.
extern const char* const kCigiCallbackTemplate;
extern const char* const kCigiPacketVariables;

class PacketDef : public CopiedItem<PacketDef, NetDefItem<PlainObj>> {
 public:
  PacketDef(int x, int y, const char* name);
  explicit PacketDef(PacketDef* source);
  ~PacketDef() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 read; 0 with a diagnostic (the definition unchanged) when cut short or malformed.
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  int relink() override;
  const char* check() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  void fitSize() override;
  const char* defaultInit() override { return kCigiCallbackTemplate; }
  const char* defaultSource() override;
  const char* defaultVariables() override { return kCigiPacketVariables; }

  void copyInto(PacketDef* target);
  const char* defaultRuntime();
  int takeFromPacket(class Packet* packet);
  void buildInterface();
  void setInterface(UsrInterface* other);
  void unlinkInterfaces();
  void setIdentifier(const char* text);
  void placeDefault();
  int isCorner(int n) const { return n >= 1 && n <= 4; }
  int exportFile(const char* path);
  // 1 read; 0 (unchanged, with a diagnostic) for a missing file, another type or a record cut
  // short. ext: null for "pdef".
  int importFile(const char* path, const char* ext);

  int16_t direction = 0;
  std::string identifier;  // empty: none
  CodeItem runtime;
};

class PktDefList : public NetDefList {
 public:
  PktDefList();
  BaseObj* makeEmpty() override { return new PacketDef(0, 0, ""); }
  PacketDef* create(int x, int y, const char* name);
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
};
