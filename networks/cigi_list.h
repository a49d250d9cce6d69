// The CIGI manager (PacketList, "CIGI-MSG", 101) of the networks container: the link settings
// with the IG (CigiSettings), a disabled flag, two folder trees (sent and received packets),
// the packet definitions (PktDefList) and the packets. Its section goes into the database
// file or "cigipkts.db" (definitions inline), and into ".cigi" exchange files (without
// definitions).
#pragma once

#include <cstdint>
#include <cstdio>

#include "database/network_standins.h"
#include "dbobj/base_item.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "networks/cigi_def.h"
#include "networks/cigi_packet.h"

class Networks;

// The link settings: the record of the manager's section (see network_standins.h), the last
// IG status an engine reported (event 1009) and the checks.
class CigiSettings : public network_standins::CigiSettingsRecord {
 public:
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

  uint8_t igStatus[16] = {0};
  int16_t igStatusWord = 0;
};

class PacketList : public BaseItem, public BaseList, public ListBody {
 public:
  PacketList();
  ~PacketList() override;

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return nullptr; }
  int newId() override;
  void clear() override { clearAll(1); }
  void writeBody(FILE* f) override { writeSection(f, 1); }
  int readBody(FILE* f, int version) override;

  int writeSection(FILE* f, int withDefinitions);
  Packet* add(Packet* packet);
  Packet* create(int x, int y, const char* name);
  Packet* findByName(const char* name);
  Base* findByTypeName(int type, const char* name);
  Base* findByTypeId(int type, int id);
  Base* findById(int id);
  int renameObject(const char* oldName, const char* newName);
  int remove(Base* obj);
  int removeFolder(Folder* folder);
  void unlinkAll(Base* obj);
  void deselectAll();
  void clearMarks();
  void updateGeometry();
  void saveValues();
  void restoreValues();
  void decHighlight();
  void relinkAll();
  void clearAll(int all);
  const char* check();
  const char* checkData();
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  void copyTo(PacketList* other);
  Packet* findByArrowTarget(Base* obj);
  // The packet whose entry or exit point obj is, or null.
  Packet* findByPoint(Base* obj);
  void collectInto(GfxObjList* out);
  int hasCurrentFolder();
  void leaveCurrentFolder();
  void resetCurrentFolders();
  int exportFile(const char* path);
  // 1 read; 0 (manager unchanged, with a diagnostic) when the file is missing, of another type
  // or cut short. The definitions stay as they are.
  int importFile(const char* path);

  CigiSettings settings;
  int disabled = 0;
  FolderMgr sendFolders, receiveFolders;
  PktDefList definitions;
  GfxObjList list;
  Networks* owner = nullptr;

 private:
  // The packets and trees of a section into out-lists: 1 read.
  int readPackets(FILE* f, int version, int withDefinitions, GfxObjList* packets,
                  FolderMgr* send, FolderMgr* receive, PktDefList* defs);
};

// The CIGI manager of a networks link (null: the current database's), or null.
PacketList* cigiManagerOf(Base* networks);
