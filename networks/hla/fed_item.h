// Federation items (FedItem, type 53) of the HLA manager: one part of the federate's simulation
// object model, what it publishes (direction 0) or subscribes (1), for object classes (kind 0)
// or interaction classes (kind 1). Its SOM entries (SomEntry, type 88) name the classes,
// attributes and parameters of the object model, classes before their members and a subclass
// after its parent, each with six code sections. An item pairs scenario entities (type 14) by
// id, names a data model, keeps the objects a run reported and a variable interface built from
// its entries. The item owns its entries, references and interface; copies take their own.
// Text fields are cut on reading: event and data model names 80 bytes, entry names 512.
// Single items travel in "f[ps][oi]" files (header 53, 610).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/rates.h"
#include "dbobj/base_obj.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_set.h"
#include "dbobj/obj_list.h"
#include "networks/net_box.h"

class FedItem;
class FedList;
struct HlaClass;
class RecordIn;

// Entry kinds.
enum SomKind { SOM_ObjectClass = 0, SOM_Attribute = 1, SOM_Interaction = 2, SOM_Parameter = 3 };

class SomEntry : public BaseItem {
 public:
  // The six code sections, in file order.
  enum Section { Register, Discover, Code, Remove, Publish, Variables, kSections };
  static const char* const kSectionNames[kSections];

  explicit SomEntry(FedItem* owner);

  bool isClass() const { return kind == SOM_ObjectClass || kind == SOM_Interaction; }
  bool isMember() const { return kind == SOM_Attribute || kind == SOM_Parameter; }
  // Activation by the code: an inactive member with code or variables, or an inactive class
  // with discover, code or publish code becomes active; an active member that is not used and
  // has no code becomes inactive. Code made only of comments and blanks counts as none.
  void checkActive();
  // The scope equals name, "." and "_" counted alike.
  bool sameScope(const char* name) const;
  // The name (no qualified name) or one of the qualified name's dotted parts equals name.
  bool matchesPath(const char* name) const;
  // One of the qualified name's dotted parts equals name (false without a qualified name).
  bool inPath(const char* name) const;
  // The qualified name, else the name.
  const char* pathName() const { return qualifiedName.empty() ? name : qualifiedName.c_str(); }
  // Copies every field but id and owner (and the variables section when withVariables is 0).
  void copyFieldsTo(SomEntry* target, int withVariables) const;

  FedItem* owner = nullptr;
  std::string ownerName;
  std::string qualifiedName, scope, dataType;  // 512 each
  int publish = 0, subscribe = 0;
  int flagA = 1, flagB = 1;
  int active = 0, used = 0;
  int kind = SOM_ObjectClass;
  CodeItem sections[kSections];
};

class FedItem : public CopiedItem<FedItem, NetItem<PlainObj>> {
 public:
  // A paired scenario entity: its id, a state word (1) and the entity once bound.
  struct PairedObject {
    int id = -1;
    int state = 1;
    Base* object = nullptr;
  };
  // An object a run reported for the item.
  struct ObjectRef {
    int type = 0;
    int id = 0;
    std::string name;
  };

  FedItem(int x, int y, const char* name);
  explicit FedItem(FedItem* other);
  ~FedItem() override;

  // --- Base / BaseObj slots ----------------------------------------------------------------
  void clear() override;
  int write(FILE* f) override;
  // 1 read; 0 with a diagnostic when the record is cut short or malformed (item then empty).
  int read(FILE* f, int version) override;
  int newId() override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  void getPos(int side, int out[2]) override;
  int relink() override;
  int update() override;
  void afterLoad() override;
  void unlink(Base* obj) override;
  const char* check() override;
  const char* checkData() override;
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits) override;
  // The users dropped too.
  void restoreValues() override;
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int isOn() override { return !off; }
  int isOff() override { return off != 0; }
  int isDetached() override { return 1; }
  int hitSide(int x, int y) override;
  // The callback and private data parts' defaults.
  const char* defaultInit() override { return defaultCallbackCode(); }
  const char* defaultVariables() override { return defaultDataCode(); }

  // --- copies --------------------------------------------------------------------------------
  // Item fields of other (the base object, rate, direction, kind, names, flags, box, owner);
  // the lists and the interface stay this item's own.
  void copyFrom(FedItem* other);
  // target becomes a copy with id -1: its own entries (new ids, no variables section), its own
  // paired records and a duplicate of the interface.
  void copyInto(FedItem* target);

  // --- entries -------------------------------------------------------------------------------
  void addEntry(HlaClass* record);
  // Adds the class, its members and subclasses (recursively) from the object model's list;
  // the index reached in that list.
  int addClassTree(HlaClass* record);
  void removeEntry(const char* name, const char* scope, int kind);
  // 0 when an entry of that kind with the new name and scope exists, else 1.
  int renameEntry(const char* oldName, const char* scope, int kind, const char* newName);
  // The position of the merged parent; -1 for a member; the position when nothing merged.
  int collapseEntry(SomEntry* entry);
  void rebuildInterfaces();
  int findEntryIndex(const char* name, const char* scope, int kind);
  void pruneEntries();
  void removeFromList(Base* obj) { users.removeObj(obj, MKEEP); }
  int acceptsType(int t) { return t >= 1 && t <= 4; }
  void setDirection(int d);
  void setKind(int k);
  SomEntry* newEntry();
  SomEntry* entry(int i) { return entries[i].get(); }
  int entryCount() const { return (int)entries.size(); }
  int indexOf(const SomEntry* e) const;

  SomEntry* findEntryById(int id);
  SomEntry* findEntryByName(const char* name);
  SomEntry* findEntryFor(const SomEntry* e);
  SomEntry* findActiveObject();
  SomEntry* findActiveInteraction();
  int countActiveClasses();
  int hasTwoClasses();
  SomEntry* findClassEntry(SomEntry* e);
  int countMomEntries();
  void setEntryUsed(SomEntry* e, int value);
  void setEntryActive(SomEntry* e, int value);
  int moveEntryUp(SomEntry* e);
  int moveEntryDown(SomEntry* e);

  // --- references ----------------------------------------------------------------------------
  void addReference(Base* obj);
  void removeReference(Base* obj);
  void removeReferenceId(int id);
  ObjectRef* setRefName(int id, const char* name);
  ObjectRef* findRef(int id);
  void removeRef(int id);
  // "_FedUsedBy": +1 adds the user once to the second object list, -1 removes it.
  void usedBy(int delta, Base* user);
  void entityRemoved(Base* entity) { removeFromList(entity); }

  // --- default texts (temporary strings) -----------------------------------------------------
  const char* defaultRegisterCode();
  const char* defaultDiscoverCode(SomEntry* e);
  const char* defaultRemoveCode(SomEntry* e);
  const char* defaultVariablesCode(SomEntry* e);
  void defaultEntryCode(SomEntry* e, const char* extra);
  const char* defaultPublishCode(SomEntry* e);
  const char* defaultDataCode();
  const char* defaultCallbackCode();
  const char* defaultReflectCode(SomEntry* e);
  int isPaired() const { return !dataModelName.empty(); }
  int hasEvent() const { return !eventName.empty(); }

  // --- diagram box ---------------------------------------------------------------------------
  void placeAt(int x, int y);
  // The drawing edges from the stored box, the zoom and the editor's vertical scroll.
  void updateGeometry();

  // --- single-item files ---------------------------------------------------------------------
  // The extension "f[ps][oi]" of the item's direction and kind.
  std::string fileExtension() const;
  int exportFile(const char* path);
  // 1 read; 0 (unchanged, with a diagnostic) for a missing file, another type or a record
  // cut short. ext: null for the item's own extension.
  int importFile(const char* path, const char* ext);

  RateDef rate{30.0f};
  int direction = 0, kind = 0;
  std::string eventName, dataModelName;  // 80 each
  std::vector<PairedObject> pairedObjects;
  GfxObjList users{"FedItem::users"};  // the second object list (entities using the item)
  int paired = 0, registerEntities = 0, off = 0;
  FedList* owner = nullptr;
  std::vector<std::unique_ptr<SomEntry>> entries;
  std::vector<ObjectRef> refs;
  int16_t boxX = 0, boxY = 0, boxW = 60, boxH = 40;
  float left = 0, right = 0, bottom = 0, top = 0;
  int spare = 0;
  int awaitsRelink = 1;

 private:
  int nextEntryId();
  void insertMember(std::unique_ptr<SomEntry> e);
  int readEntry(RecordIn& in, FILE* f, int v, std::vector<std::unique_ptr<SomEntry>>* out);
  int grabbed_ = -1;
};

// The label generated code names a paired object by: "<prefix>-<name>" with a prefix, else
// "<qualifier>:<name>" when the object has a base-class qualifier, else its name (temporary).
const char* fedItemLabel(Base* obj, const char* prefix);
