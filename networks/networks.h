// The networks member of a database (Networks): the DIS manager, the LAN manager, the HLA
// manager, the STANAG 4586 manager, the CIGI manager and the DDS manager, in that order of
// construction. Each manager holds its objects: the HLA manager its federation items, object
// model and OMT items.
// Objects are reached by type code, the diagram operations act on the
// current category, and the network part of the database file is written LAN, HLA, DIS, 4586,
// CIGI, DDS, each manager inline or in its list file. installNetworks registers it (once at
// start, before the first Database is built) with the networks services of dbobj/services.h.
#pragma once

#include <cstdio>

#include "database/networks_db_part.h"
#include "dbobj/base.h"
#include "dbobj/obj_list.h"
#include "networks/cigi/cigi_list.h"
#include "networks/dds/dds_list.h"
#include "networks/dis/dis_pdu.h"
#include "networks/hla/fed_list.h"
#include "networks/lan/socket_list.h"
#include "networks/net_manager.h"
#include "networks/stanag/stn_msg.h"

// The container is the NetOwner of its managers (see net_manager.h): what the protocol code
// reaches of it.
class Networks : public NetworksDbPart, public NetOwner {
 public:
  Networks();
  ~Networks() override;

  // The container a networks link leads to, or null.
  static Networks* of(Base* link);

  // --- by type code ------------------------------------------------------------------------
  Base* add(Base* obj) override;
  Base* createObject(int type, int x, int y, const char* name);
  Base* findByName(int type, const char* name) override;
  Base* findById(int type, int id);
  int rename(int type, const char* oldName, const char* newName);
  void remove(Base* obj) override;
  int count(int type);
  GfxObjList* getObjList1();
  GfxObjList* getObjList2(int type);

  // --- NetOwner ----------------------------------------------------------------------------
  Base* link() override { return &anchor; }
  Database* ownerDatabase() override { return database; }
  BaseItem* manager(int type) override;

  // --- on the current category -------------------------------------------------------------
  void drawCategory(int mode, float scale);
  Base* pick(int x, int y, int mode);
  Base* pickExcept(int x, int y, int mode, Base* except);
  Base* pickType(int x, int y, int mode, int type);
  Base* pickTypeExcept(int x, int y, int mode, int type, Base* except);
  void moveBy(int dx, int dy, int which);
  int selectInside(int x1, int y1, int x2, int y2);
  const char* categoryName();
  static const char* categoryName(int category);

  // --- over all managers -------------------------------------------------------------------
  void clearAll();
  void resetSettings();
  void relinkAll();
  void unlinkAll(Base* obj);
  void deselectAll();
  void clearMarks();
  void newIds();
  Base* getAnySelected();
  Base* getSelected(int type);
  GfxObjList* getAllSelected();
  int countSelectedObjects(int type = ALL);
  void saveAll();
  void restoreAll();
  void decHighlight();
  int onRuntimeRecord(MonRecord* msg, int typed);
  void entityRemoved(Base* entity);
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);

  // --- DbPart ------------------------------------------------------------------------------
  void clear() override;
  int write(FILE* f, const char* folder) override;
  int read(FILE* f, int version, const char* folder) override;
  void relink() override { relinkAll(); }
  void renewIds() override { newIds(); }
  void updateGeometry() override;
  void resetRuntime() override { decHighlight(); }
  void saveValues() override { saveAll(); }
  void restoreValues() override { restoreAll(); }
  int countObjects() override { return count(ALL); }
  Base* findObject(int type, int id) override { return findById(type, id); }
  Base* findSelected(int type) override { return getSelected(type); }
  void addSelected(GfxObjList* out) override;
  int countSelected() override { return countSelectedObjects(ALL); }
  void unselectAll() override { deselectAll(); }
  void unlinkObject(Base* object) override { unlinkAll(object); }
  int removeObject(Base* object) override;
  const char* check() override;
  const char* checkData() override;
  int onRuntimeMsg(MonRecord* msg, int typed) override { return onRuntimeRecord(msg, typed); }
  int onUsedBy(int delta, Base* user, const char* itemName) override {
    return hla.usedBy(delta, user, itemName);
  }

  PduList pdus;
  SocketList lan;
  FedList hla;
  StnMsgList stn;
  PacketList cigi;
  TopicList dds;
  int currentCategory = 0;
  NetworksAnchor anchor{this};

 private:
  // The OMT items' networks link; an item added to the OMT document.
  void omtLink();
  OmtRep* omtAdd(OmtRep* item);
  GfxObjList* objList1_ = nullptr;
  GfxObjList* objList2_ = nullptr;
};

// The networks container of a database, or null.
Networks* databaseNetworks(Database* db);

void installNetworks();
// Back to a database without a networks member and the services installed before
// installNetworks.
void uninstallNetworks();
