// The HLA manager of the networks container (FedList, "HLA", 85): the federate settings and
// object model (HlaDef), the federation settings (an off flag, a fixed-name flag, regions,
// synchronization, verbosity, joining, RTI-time synchronization, update requests), seven
// federation code sections with their placement modes, the OMT document (OmtDef), the
// federation items (FedItem, sorted by name) with two folder trees (publishing and subscribing
// items), the counter the items' entries take their ids from, and the class list: private
// copies of the entries of the items that are on, read by the federate generators with the
// class paths and the sections' default texts. Its body goes into the database file or
// "feditems.db", and into ".som" exchange files.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/record_io.h"
#include "dbobj/base_item.h"
#include "dbobj/code_item.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/hla_def.h"
#include "networks/hla/omt_def.h"

class NetOwner;

class FedList : public BaseItem, public BaseList, public ListBody {
 public:
  // The federation code sections; a section's tag in the record is 10 + its value.
  static constexpr int kSections = 7;
  enum Section { Define, Connect, Runtime, Regions, PubSub, Synchro, Disconnect };

  FedList();
  ~FedList() override;

  // --- BaseItem / BaseList / ListBody --------------------------------------------------------
  int newId() override;
  Base* find(const char* n, const char*) override { return findByName(n); }
  GfxObjList* getList() override { return &items; }
  // Emptied with the database: everything, the settings reset.
  void clear() override {
    clearAll(1);
    reset();
  }
  void writeBody(FILE* f) override;
  // 1 read; 0 (with a diagnostic naming the record) when the body is cut short or malformed.
  int readBody(FILE* f, int version) override;

  // --- persistence and life cycle ------------------------------------------------------------
  void relink();
  // With full set the object model and the OMT document are emptied too; the items, the class
  // list, the sections' texts and the folder trees always.
  void clearAll(int full);
  void reset();
  const char* check();
  const char* checkData();
  int exportSom(const char* name);
  // 1 read; 0 (list unchanged, with a diagnostic) when the file is missing, of another type
  // or cut short.
  int importSom(const char* name);

  // --- items ---------------------------------------------------------------------------------
  FedItem* add(FedItem* item);
  FedItem* createItem(int kind, int x, int y, const char* name);
  Base* findByName(const char* n);
  FedItem* findItem(const char* n);
  Base* findByTypeName(int type, const char* n);
  Base* findByTypeId(int type, int id);
  Base* findById(int id);
  int renameObject(const char* oldName, const char* newName);
  void removeByName(int type, const char* n);
  int remove(Base* obj);
  GfxObjList* getObjList(int direction);
  void getUsers(Array<BaseItem>* list, int type, int id);
  void collectItems(GfxObjList* out);
  void copyTo(FedList* other);
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  FedItem* item(int i) { return static_cast<FedItem*>(items.get(i)); }
  int takeEntryId() { return ++nextEntryId; }

  // --- forwarded work of the networks container ----------------------------------------------
  void moveBy(int dx, int dy, int which);
  void deselectAll();
  void unlinkAll(Base* obj);
  void entityRemoved(Base* entity);
  void clearMarks();
  void updateGeometry();
  void saveValues();
  void restoreValues();
  void decHighlight();
  int onRuntimeMsg(MonRecord* msg, int typed);
  // "_FedUsedBy" of a run: 1 when the named item took the change.
  int usedBy(int delta, Base* entity, const char* itemName);

  // --- folders -------------------------------------------------------------------------------
  int hasCurrentFolder();
  void goUpFolder();
  void clearCurrentFolders();
  int removeFolder(Folder* folder);
  int addToMarkedFolder(Base* obj);
  int addAllToMarkedFolder(GfxObjList* list);

  // --- class list and code sections ----------------------------------------------------------
  void rebuildClassList();
  SomEntry* copyEntry(FedItem* item, SomEntry* e);
  int classCount() const { return (int)classList.size(); }
  SomEntry* classEntry(int i) { return classList[i].get(); }
  int isListedBefore(int n, SomEntry* e);
  int nextListed(int i, SomEntry* e);
  int indexOfListed(SomEntry* e);
  SomEntry* findListed(const char* name, const char* scope, int mode);
  SomEntry* findTwinEntry(SomEntry* e);
  FedItem* findItemFor(SomEntry* e, int direction);
  FedItem* findItemByClass(int entryKind, const char* name);
  FedItem* findItemWithEntry(int direction, int entryKind, const char* name);
  // The dotted class path of a class-list entry (temporary string).
  const char* classNameList(SomEntry* e);

  static const char* defaultDefineCode();
  static const char* defaultConnectCode();
  static const char* defaultRegionsCode();
  static const char* defaultPublishCode();
  static const char* defaultSynchroCode();
  static const char* defaultRuntimeCode();
  static const char* defaultDisconnectCode();
  int hasConnectCode();
  int hasRegionsCode();
  int hasPublishCode();
  int hasSynchroCode();
  int hasRuntimeCode();
  int hasDisconnectCode();

  HlaDef def;
  // Federation settings. The entry counter starts at a number drawn at construction (0 to 50).
  int nextEntryId = 0, hlaOff = 0, fixedName = 0;
  CodeItem sections[kSections];
  // Placement modes of the connect, regions, publish/subscribe, synchro, runtime and
  // disconnect sections.
  int modes[6] = {1, 1, 1, 1, 1, 1};
  int useRegions = 0;
  std::string syncLabel;  // 80
  int verbose = 0, joinAtStart = 0, rtiTimeSync = 1, requestUpdates = 1;
  OmtDef omt;
  FolderMgr publishFolders, subscribeFolders;
  GfxObjList items{"FedList::items"};
  std::vector<std::unique_ptr<SomEntry>> classList;
  NetOwner* owner = nullptr;

 private:
  int readItems(FILE* f, int v, GfxObjList* out, FolderMgr* pub, FolderMgr* sub);
  int hasUserCode(int section, const char* defaultText);
};

// The HLA manager of a networks link (null: the current database's), or null.
FedList* fedListOf(Base* networks);
