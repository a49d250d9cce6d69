// The CIGI manager (PacketList, "CIGI-MSG", 101) of the networks container: the link settings
// with the IG (CigiSettings), a disabled flag, two folder trees (sent and received packets),
// the packet definitions (PktDefList) and the packets. Its section goes into the database
// file or "cigipkts.db" (definitions inline), and into ".cigi" exchange files (without
// definitions).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/record_io.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/folder.h"
#include "dbobj/interface_variable.h"
#include "dbobj/obj_list.h"
#include "networks/cigi/cigi_def.h"
#include "networks/cigi/cigi_packet.h"
#include "networks/net_manager.h"


// The text the control code block of an old section takes (see CigiSettings::read).
extern const char* const kCigiControlDefault;

// The link settings as the manager's section holds them (the five code blocks, the ports,
// flags and address, the database-number variable with its file path), the last IG status an
// engine reported (event 1009) and the checks.
class CigiSettings {
 public:
  enum Code { Include, Variables, Init, Runtime, Control };

  void freeTexts() {
    for (CodeItem& c : codes) c.freeText();
  }
  void write(FILE* f);
  // The settings of a section of that version; 0 (with the reader's diagnostic) when cut
  // short. The control block of a section from 471 to 479 or 500 to 505 gets the default text
  // (the engine build clears it instead).
  int read(RecordIn& in, int v);

  // The address check: "CIGI: Unicast and IP are incompatible!" for a unicast link to a
  // multicast address (224 to 239), "CIGI: Multicast and IP are incompatible!" for a multicast
  // link to another; null otherwise.
  const char* check();
  const char* checkData() { return nullptr; }
  char versionDigit() const { return versionCode == 32 ? '2' : versionCode == 33 ? '3' : '0'; }
  void bindDatabaseNumber();
  // The 16-byte status block and the 16-bit word after it, from a runtime record of that many
  // bytes (at least 18; a null or shorter record is ignored).
  void setIgStatus(const void* record, size_t size);
  void clearIgStatus();
  void unlink(Base*) {}

  CodeItem codes[5];
  int linkMode = 0, hostPort = 8004, igPort = 8005;
  int16_t synchronous = 0, stampValid = 0, versionCode = 33, dbNumber = 0, startupWait = 2;
  int16_t smoothingOff = 1, trace = 1, igTrace = 0, waitForIg = 1, reserved = 0;
  std::string address = "224.0.0.1";  // 20-byte field
  Variable dbNumberVariable;
  std::string variablePath;
  uint8_t igStatus[16] = {0};
  int16_t igStatusWord = 0;

 private:
  void writeCode(FILE* f, int c);
  int readPorts(RecordIn& in, int v);
};

class PacketList : public NodeManager<PacketList, Packet, PktDefList> {
 public:
  PacketList();
  ~PacketList() override;

  Base* findByTypeId(int type, int id);
  int remove(Base* obj);
  void deselectAll();
  void clearMarks();
  // The IG status is cleared first.
  void saveValues();
  const char* check();
  const char* checkData();
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  Packet* findByArrowTarget(Base* obj);
  // The packet whose entry or exit point obj is, or null.
  Packet* findByPoint(Base* obj);

  CigiSettings settings;

 protected:
  void writeSettings(FILE* f) override { settings.write(f); }
  int readSettings(RecordIn& in, int v) override { return settings.read(in, v); }
  void freeSettings() override { settings.freeTexts(); }
  void unlinkSettings(Base* obj) override { settings.unlink(obj); }
  void relinkSettings() override { settings.bindDatabaseNumber(); }
  // A packet of a section before 469 gets its entry point and no entry target.
  void completeNode(Packet* p, int v) override;
};

// The CIGI manager of a networks link (null: the current database's), or null.
PacketList* cigiManagerOf(Base* networks);
