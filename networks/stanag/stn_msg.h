// STANAG 4586 messages (StnMsg, type 125) and their list, the 4586 manager (StnMsgList, type
// 124, "STANAG-4586-MSG"). A message is sent (direction 0) or received (1), names its
// definition (bound by name at relink), carries user code, an event name (80-byte field,
// no spaces), a rate and a variable interface. The diagram divider lies at the GUI's vertical
// scroll: sent messages above it, received ones below. The list holds the link settings, the
// definition list and two folder trees (sent, received); its body goes into the database file,
// "stanag4586.db" or a ".4586" file; single messages travel in ".4586e" and ".4586r" files.
#pragma once

#include <cstdio>
#include <string>

#include "core/rates.h"
#include "database/record_io.h"
#include "dbobj/base_obj.h"
#include "dbobj/folder.h"
#include "dbobj/interface_set.h"
#include "networks/net_box.h"
#include "networks/stanag/stn_def.h"

class NetOwner;

class StnMsg : public CopiedItem<StnMsg, NetItem<PlainObj>> {
 public:
  StnMsg(int x, int y, const char* name);
  explicit StnMsg(StnMsg* source);
  ~StnMsg() override;

  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  void getPos(int handle, int out[2]) override;
  int relink() override;
  void afterLoad() override;
  const char* check() override;
  int hitSide(int x, int y) override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int isOn() override { return !off; }
  int isOff() override { return off; }
  int isDetached() override { return 1; }
  const char* defaultSource() override;

  void copyInto(StnMsg* target);
  void setPosition(int px, int py);
  void setDirection(int d) { direction = d; }
  void updatePosition();
  int exportFile(const char* path);
  // 1 read; 0 (message unchanged, with a diagnostic) when the file cannot be opened, names
  // another type or is cut short or malformed. ext: the extension to read (null: the
  // message's own, "4586r" or "4586e").
  int importFile(const char* path, const char* ext);
  const char* extension() const { return direction == 1 ? "4586r" : "4586e"; }

  RateDef rate{30.0f};
  int direction = 0;
  int msgMark = 1;
  int off = 0;
  std::string eventName;  // 80-byte field, no spaces
  StnDef* definition = nullptr;
  class StnMsgList* owner = nullptr;
  int x0 = 0, y0 = 0, width = 60, height = 40;
  int storedX = 0, storedY = 0;
  std::string definitionName;  // read from the file, kept until relink
  int handle = -1;
};

// The link settings of the STANAG 4586 list.
struct StnLinkSettings {
  RateDef rate;
  int edition = 0;
  std::string address = "238.255.60.20";
  int port = 45125;
  std::string text;       // 256-byte field
  std::string texts[8];   // two groups of four, 80-byte fields
  int off = 0;
};

class StnMsgList : public BaseItem, public BaseList, public ListBody {
 public:
  StnMsgList();
  ~StnMsgList() override;

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &list; }
  int newId() override;
  void clear() override { clearAll(1); }
  void writeBody(FILE* f) override;
  int readBody(FILE* f, int version) override;

  StnMsg* add(StnMsg* msg);
  StnMsg* createMessage(int x, int y, const char* name);
  StnMsg* findMessage(const char* name);
  Base* findByName(const char* name);
  Base* findByTypeName(int type, const char* name);
  Base* findByTypeId(int type, int id);
  Base* findById(int id);
  int countUsers(StnDef* def);
  GfxObjList* getObjList(int direction);
  int renameObject(const char* oldName, const char* newName);
  int removeByType(int type, const char* name);
  int remove(Base* obj);
  void unlinkAll(Base* obj);
  void relinkAll();
  void clearAll(int full);
  void reset();
  const char* check();
  const char* checkData();
  void deselectAll();
  void clearMarks();
  void updateGeometry();
  void copyTo(StnMsgList* other);
  void collectItems(GfxObjList* out);
  void markUsedDefinitions();
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  int exportFile(const char* path);
  // 1 read; 0 (list unchanged, with a diagnostic) when the file cannot be opened, names
  // another type or is cut short or malformed.
  int importFile(const char* path);
  void swapContent(StnMsgList& other);

  StnLinkSettings settings;
  int reserved = 0;
  FolderMgr sentFolders, receivedFolders;
  StnDefList definitions;
  GfxObjList list;
  int counter = 0;
  NetOwner* owner = nullptr;
};
