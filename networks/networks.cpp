/*
 * Holds the DIS, LAN, HLA, 4586, CIGI and DDS managers of a database in one container and routes
 * work to them. Calls about one object go through a switch on its type code; calls about the whole
 * container visit the managers in turn. The constructor makes the container the owner of its
 * managers, and objects reach it back through the address of its anchor. Diagram calls use the
 * current category instead of a type. The same managers are written to and read from the database
 * file in one fixed order. At the end, installation registers the maker of the container and a
 * service object that falls back on the service it replaced.
 */
#include "networks/networks.h"

#include <cstring>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "link/ring_records.h"
#include "networks/net_box.h"

// --- construction and links --------------------------------------------------------------------

Networks::Networks() {
  // The owner must be set before objects are added: a manager links new objects through
  // networksLink(owner), and a null owner would lead to the current database's container, which
  // may be another one. The CIGI and DDS definitions are lists with an owner field of their own,
  // so they are set separately.
  pdus.owner = this;
  lan.owner = this;
  hla.owner = this;
  stn.owner = this;
  cigi.owner = this;
  cigi.definitions.owner = this;
  dds.owner = this;
  dds.definitions.owner = this;
}

// The managers are emptied while the whole container still exists, since their objects link back
// to its anchor. The two result lists are made on first use and may still be null here, which
// delete accepts.
Networks::~Networks() {
  clearAll();
  delete objList1_;
  delete objList2_;
}

// Null both when the link leads to no owner and when the owner is not a Networks container.
Networks* Networks::of(Base* link) { return dynamic_cast<Networks*>(NetOwner::of(link)); }

// Compares the managers' own type codes, not those of the objects they hold. The definition lists
// are not in the array, so their codes give null. managerOf casts the answer statically, so a code
// must stand for one manager class only.
BaseItem* Networks::manager(int type) {
  BaseItem* managers[] = {&pdus, &lan, &hla, &stn, &cigi, &dds};
  for (BaseItem* m : managers)
    if (m->type == type) return m;
  return nullptr;
}

Networks* databaseNetworks(Database* db) {
  return db ? dynamic_cast<Networks*>(db->networks) : nullptr;
}

// Null without a current database or without its container. The address points into the container,
// so a link taken from it is good only while that container lives.
Base* currentNetworksLink() {
  Networks* n = databaseNetworks(currentDatabase());
  return n ? &n->anchor : nullptr;
}

Base* networksLink(NetOwner* owner) {
  return owner ? owner->link() : currentNetworksLink();
}

// OMT items get their link here rather than from a manager loop like the one in
// BoxManager::relinkAll, so this must run again whenever the item list has been read or relinked.
// In the engine build linkNetworks stores nothing.
void Networks::omtLink() {
  for (int i = 0; i < hla.omt.count(); i++) linkNetworks(hla.omt.item(i), &anchor);
}

// An item the OMT list refuses is left unlinked and the answer is null.
OmtRep* Networks::omtAdd(OmtRep* item) {
  if (!hla.omt.add(item)) return nullptr;
  linkNetworks(item, &anchor);
  return item;
}

// --- by type code ------------------------------------------------------------------------------

Base* Networks::findByName(int type, const char* name) {
  // The four topic definition codes share one lookup by name alone, so the object found may carry
  // another of the four codes than the one asked for.
  switch (type) {
    case TT_Socket: return lan.findByName(name);
    case TT_DisPdu: return pdus.findByName(name);
    case TT_StnMsg: return stn.findMessage(name);
    case TT_StnDef: return stn.definitions.findByName(name);
    case TT_OmtItem: return hla.omt.findByName(name);
    case TT_FedItem: return hla.findItem(name);
    case TT_CigiPkt: return cigi.findByName(name);
    case TT_PacketDef: return cigi.definitions.findByName(name);
    case TT_Topic: return dds.findByName(name);
    case TT_TopicDef:
    case TT_TopicType:
    case TT_TopicEnum:
    case TT_TopicUnion: return dds.definitions.findByName(name);
    default: return nullptr;
  }
}

// A name already taken is emptied rather than refused, which lets the manager choose a new one.
// For example, a PDU "A" added beside another "A" reaches pdus.add without a name and gets a
// unique one made from its type tag; the engine build leaves it empty. Pass only objects that are
// not listed yet, as a listed one would match its own name. An object of a type not handled here
// comes back unchanged and in no manager.
Base* Networks::add(Base* obj) {
  if (!obj) return nullptr;
  if (obj->name && obj->name[0] && findByName(obj->type, obj->name)) obj->changeName("");
  switch (obj->type) {
    case TT_Socket: return lan.add(static_cast<Socket*>(obj));
    case TT_DisPdu: return pdus.add(static_cast<DisPdu*>(obj));
    case TT_StnMsg: return stn.add(static_cast<StnMsg*>(obj));
    case TT_StnDef: return stn.definitions.add(static_cast<StnDef*>(obj));
    case TT_OmtItem: return omtAdd(static_cast<OmtRep*>(obj));
    case TT_FedItem: return hla.add(static_cast<FedItem*>(obj));
    case TT_CigiPkt: return cigi.add(static_cast<Packet*>(obj));
    case TT_PacketDef: return cigi.definitions.add(static_cast<PacketDef*>(obj));
    case TT_Topic: return dds.add(static_cast<Topic*>(obj));
    case TT_TopicDef: return dds.definitions.add(static_cast<TopicDef*>(obj));
    default: return obj;
  }
}

Base* Networks::createObject(int type, int x, int y, const char* name) {
  Base* obj = nullptr;
  switch (type) {
    case TT_Socket: obj = new Socket(x, y, name); break;
    case TT_StnMsg: obj = new StnMsg(x, y, name); break;
    case TT_CigiPkt: obj = new Packet(x, y, name); break;
    case TT_PacketDef: obj = new PacketDef(x, y, name); break;
    case TT_Topic: obj = new Topic(x, y, name); break;
    case TT_TopicDef:
    case TT_TopicType:
    case TT_TopicEnum:
    case TT_TopicUnion: obj = makeTopicDef(type, x, y, name); break;
    case TT_FedItem: obj = new FedItem(x, y, name); break;
    // PDUs and OMT items end here as well: this call creates none.
    default: return nullptr;
  }
  // Going through add settles name clashes, so the object may come back with another name than the
  // one passed in; callers should read the name from the result.
  return add(obj);
}

Base* Networks::findById(int type, int id) {
  switch (type) {
    case TT_Socket: return lan.list.findByTypeId(type, id);
    case TT_DisPdu: return pdus.list.findByTypeId(type, id);
    case TT_StnMsg: return stn.findById(id);
    case TT_StnDef: return stn.definitions.findById(id);
    case TT_OmtItem: return hla.omt.items.findByTypeId(type, id);
    case TT_FedItem: return hla.items.findByTypeId(type, id);
    case TT_CigiPkt: return cigi.list.findByTypeId(type, id);
    case TT_PacketDef: return cigi.definitions.findById(id);
    case TT_Topic: return dds.list.findByTypeId(type, id);
    case TT_TopicDef: return dds.definitions.findById(id);
    default: return nullptr;
  }
}

// The meaning of 1 depends on the manager: the BoxManager form also answers 1 when no object has
// the old name, while the NodeManager form answers 0. Both answer 0 when the new name is taken,
// which includes renaming an object to the name it already has. For HLA items the old name is
// looked up first, so an unknown one gives 0.
int Networks::rename(int type, const char* oldName, const char* newName) {
  switch (type) {
    case TT_Socket: return lan.renameObject(oldName, newName);
    case TT_DisPdu: return pdus.renameObject(oldName, newName);
    case TT_StnMsg: return stn.renameObject(oldName, newName);
    case TT_StnDef: return stn.definitions.renameObject(oldName, newName);
    case TT_OmtItem: return hla.omt.renameItem(oldName, newName);
    case TT_FedItem: return hla.findItem(oldName) ? hla.renameObject(oldName, newName) : 0;
    case TT_CigiPkt: return cigi.renameObject(oldName, newName);
    case TT_PacketDef: return cigi.definitions.renameObject(oldName, newName);
    case TT_Topic: return dds.renameObject(oldName, newName);
    case TT_TopicDef: return dds.definitions.renameObject(oldName, newName);
    default: return 0;
  }
}

void Networks::remove(Base* obj) {
  if (!obj) return;
  switch (obj->type) {
    case TT_Socket: lan.remove(obj); break;
    case TT_DisPdu: pdus.remove(obj); break;
    case TT_StnMsg: stn.remove(obj); break;
    case TT_StnDef: stn.definitions.remove(static_cast<StnDef*>(obj)); break;
    case TT_OmtItem: hla.omt.remove(static_cast<OmtRep*>(obj)); break;
    case TT_FedItem: hla.remove(obj); break;
    case TT_CigiPkt:
    case TT_PacketDef: cigi.remove(obj); break;
    case TT_Topic:
    case TT_TopicDef: dds.remove(obj); break;
    case TT_EPoint:
    case TT_XPoint:
      // Offered to the CIGI manager (a packet deletes its own point), then to the DDS
      // manager; the DDS objects drop their links to it first, while it still exists.
      dds.remove(obj);
      cigi.remove(obj);
      break;
    case TT_Folder: {
      // The first manager whose folder trees hold it (the engine build has no folders).
      if (!netBuild().filesObjects()) break;
      Folder* folder = static_cast<Folder*>(obj);
      // An answer of 0 means that the tree does not hold the folder. The chain must stop at the
      // first other answer, because the folder has then been deleted and its pointer must not be
      // passed on. The DDS manager comes last, so its answer is not needed.
      if (stn.sentFolders.deleteFolder(folder) == 0 &&
          stn.receivedFolders.deleteFolder(folder) == 0 && cigi.removeFolder(folder) == 0 &&
          hla.removeFolder(folder) == 0)
        dds.removeFolder(folder);
      break;
    }
    default: break;
  }
}

int Networks::removeObject(Base* obj) {
  if (!obj) return 0;
  // The type is copied now because remove may delete obj, and the count at the end still needs it.
  const int type = obj->type;
  // Points are in none of the lists tested below and count has no case for them, so they are
  // handled first, and only when a CIGI packet holds the point.
  if ((type == TT_EPoint || type == TT_XPoint) && cigi.findByPoint(obj)) {
    remove(obj);
    return 1;
  }
  // Membership is tested by pointer, so an object of a known type that belongs to another
  // container is refused. Folders are in none of these lists and give 0 too.
  if (!lan.list.hasElem(obj) && !pdus.list.hasElem(obj) && !stn.list.hasElem(obj) &&
      !stn.definitions.list.hasElem(obj) && !hla.omt.items.hasElem(obj) &&
      !hla.items.hasElem(obj) &&
      !cigi.list.hasElem(obj) &&
      !cigi.definitions.list.hasElem(obj) && !dds.list.hasElem(obj) &&
      !dds.definitions.list.hasElem(obj))
    return 0;
  // Success is measured by the count, since remove returns nothing. With 5 packet definitions, a
  // refused removal leaves 5 and 5 < 5 gives 0; a real one leaves 4 and gives 1.
  const int before = count(type);
  remove(obj);  // a definition in use stays
  return count(type) < before;
}

int Networks::count(int type) {
  switch (type) {
    case TT_Socket: return lan.list.count();
    case TT_DisPdu: return pdus.list.count();
    case TT_StnMsg: return stn.list.count();
    case TT_StnDef: return stn.definitions.list.count();
    case TT_OmtItem: return hla.omt.count();
    case TT_FedItem: return hla.items.count();
    case TT_CigiPkt: return cigi.list.count();
    case TT_PacketDef: return cigi.definitions.list.count();
    case TT_Topic: return dds.list.count();
    case TT_TopicDef: return dds.definitions.list.count();
    // Definitions and OMT items are not part of the total. Packets and topics are, although
    // getObjList1 leaves them out, so this is no bound for indexing that list: 2 sockets, 3 PDUs
    // and 4 packets count as 9 here but fill 5 entries there.
    case ALL:
      return lan.list.count() + pdus.list.count() + stn.list.count() + cigi.list.count() +
             dds.list.count() + hla.items.count();
    default: return 0;
  }
}

// The list belongs to the container and is refilled by each call, so callers must neither delete
// it nor keep it across another call. The objects in it remain those of the managers.
GfxObjList* Networks::getObjList1() {
  if (!objList1_) objList1_ = new GfxObjList("Networks::getObjList1");
  // Without emptying it first, a second call would list the objects again behind those of the
  // first.
  objList1_->clear();
  // DIS, DDS, CIGI, 4586, LAN, HLA: the DDS and CIGI managers answer no list.
  for (GfxObjList* l : {&pdus.list, &stn.list, &lan.list, &hla.items})
    for (int i = 0; i < l->count(); i++) objList1_->addElem(l->get(i));
  objList1_->sortByName();
  return objList1_;
}

// Works like getObjList1 with a second list of its own, except for ALL, which hands out the list
// of getObjList1 itself. Asking for another type overwrites the previous answer.
GfxObjList* Networks::getObjList2(int type) {
  if (type == ALL) return getObjList1();
  if (!objList2_) objList2_ = new GfxObjList("Networks::getObjList2");
  objList2_->clear();
  GfxObjList* from = nullptr;
  switch (type) {
    case TT_Socket: from = &lan.list; break;
    case TT_DisPdu: from = &pdus.list; break;
    case TT_StnMsg: from = &stn.list; break;
    case TT_StnDef: from = &stn.definitions.list; break;
    case TT_OmtItem: from = &hla.omt.items; break;
    case TT_FedItem: from = &hla.items; break;
    case TT_PacketDef: from = &cigi.definitions.list; break;
    case TT_TopicDef: from = &dds.definitions.list; break;
    default: break;
  }
  // Types without a source list, such as TT_CigiPkt and TT_Topic, give an empty list, not null.
  if (from)
    for (int i = 0; i < from->count(); i++) objList2_->addElem(from->get(i));
  objList2_->sortByName();
  return objList2_;
}

// --- on the current category -------------------------------------------------------------------

namespace {

// The list the diagram operations of a category act on (the 4586 messages answer none).
GfxObjList* categoryList(Networks* n, int category) {
  // Callers must test for null: a category without a list makes their operation a no-op, or gives
  // null or 0.
  switch (category) {
    case TT_DisPdu: return &n->pdus.list;
    case TT_Socket: return &n->lan.list;
    case TT_StnDef: return &n->stn.definitions.list;
    case TT_OmtItem: return &n->hla.omt.items;
    case TT_FedItem: return &n->hla.items;
    case TT_PacketDef: return &n->cigi.definitions.list;
    case TT_TopicDef: return &n->dds.definitions.list;
    default: return nullptr;
  }
}

}  // namespace

void Networks::drawCategory(int mode, float) {
  // The 4586 definitions' draw hook draws nothing; the OMT document sets its display state
  // (its items draw nothing); the other categories draw nothing here.
  if (currentCategory == TT_OmtItem) hla.omt.draw(mode, 0);
}

Base* Networks::pick(int x, int y, int mode) {
  // The OMT document does its own hit test; the other categories search their list.
  if (currentCategory == TT_OmtItem) return hla.omt.pick(x, y, mode);
  GfxObjList* l = categoryList(this, currentCategory);
  return l ? l->pick(x, y, mode) : nullptr;
}

Base* Networks::pickExcept(int x, int y, int mode, Base* except) {
  GfxObjList* l = categoryList(this, currentCategory);
  return l ? l->pickExcept(x, y, mode, except) : nullptr;
}

Base* Networks::pickType(int x, int y, int mode, int type) {
  if (currentCategory == TT_OmtItem) return hla.omt.pickType(x, y, mode, type);
  GfxObjList* l = categoryList(this, currentCategory);
  return l ? l->pickType(x, y, mode, type) : nullptr;
}

Base* Networks::pickTypeExcept(int x, int y, int mode, int type, Base* except) {
  if (currentCategory == TT_OmtItem) return hla.omt.pickTypeExcept(x, y, mode, type, except);
  GfxObjList* l = categoryList(this, currentCategory);
  return l ? l->pickTypeExcept(x, y, mode, type, except) : nullptr;
}

void Networks::moveBy(int dx, int dy, int which) {
  if (GfxObjList* l = categoryList(this, currentCategory)) l->moveBy(dx, dy, which);
}

int Networks::selectInside(int x1, int y1, int x2, int y2) {
  GfxObjList* l = categoryList(this, currentCategory);
  return l ? l->countInside(x1, y1, x2, y2) : 0;
}

const char* Networks::categoryName() { return categoryName(currentCategory); }

const char* Networks::categoryName(int category) {
  switch (category) {
    case 53: return "HLA SOM objects";
    case 54: return "LAN sockets";
    case 55: return "DIS PDUs";
    case 90: return "OMT definition";
    case 125: return "4586 messages";
    case 126: return "4586 definitions";
    case 127: return "CIGI packets";
    case 146: return "DDS topics";
    case 147: return "PSM definition";
    case 162: return "CIGI definitions";
    case 163: return "PDU definitions";
    default: return "???";
  }
}

// --- over all managers -------------------------------------------------------------------------

void Networks::clearAll() {
  // Emptying the managers makes pointers to their objects invalid. The HLA settings are reset here
  // too, but those of the 4586 manager are not: that takes resetSettings.
  lan.clear();
  pdus.clearAll(1);
  hla.clearAll(ALL);
  hla.reset();
  stn.clearAll(1);
  cigi.clear();
  dds.clear();
}

void Networks::resetSettings() {
  hla.reset();
  stn.reset();
}

// Differs from clearAll in also resetting the 4586 settings; the HLA reset simply runs twice.
void Networks::clear() {
  clearAll();
  resetSettings();
}

void Networks::relinkAll() {
  pdus.relinkAll();
  lan.relinkAll();
  hla.relink();
  // Follows hla.relink, so that the items present after it get the anchor.
  omtLink();
  stn.relinkAll();
  cigi.relinkAll();
  dds.relinkAll();
}

// Call this while obj still exists: the managers are asked to drop their references to it. The DIS
// and LAN managers are reached through their lists, as BoxManager defines no unlinkAll of its own.
void Networks::unlinkAll(Base* obj) {
  if (!obj) return;
  hla.unlinkAll(obj);
  pdus.list.unlinkAll(obj);
  lan.list.unlinkAll(obj);
  stn.unlinkAll(obj);
  cigi.unlinkAll(obj);
  dds.unlinkAll(obj);
}

void Networks::deselectAll() {
  pdus.deselectAll();
  hla.deselectAll();
  lan.deselectAll();
  stn.deselectAll();
  cigi.deselectAll();
  dds.deselectAll();
}

void Networks::clearMarks() {
  pdus.clearMarks();
  lan.clearMarks();
  stn.clearMarks();
  hla.omt.clearMarks();
  hla.clearMarks();
  cigi.clearMarks();
  dds.clearMarks();
}

void Networks::updateGeometry() {
  lan.updateGeometry();
  hla.updateGeometry();
  stn.updateGeometry();
  cigi.updateGeometry();
  dds.updateGeometry();
}

void Networks::newIds() {
  pdus.newId();
  lan.newId();
  hla.newId();
  stn.newId();
  cigi.newId();
  dds.newId();
}

// Stops at the first manager with a message, so later ones are not examined until that problem is
// gone. Null means that none had anything to report.
const char* Networks::check() {
  if (const char* m = pdus.list.check()) return m;
  if (const char* m = lan.check()) return m;
  if (const char* m = hla.check()) return m;
  if (const char* m = stn.check()) return m;
  if (const char* m = cigi.check()) return m;
  return dds.check();
}

const char* Networks::checkData() {
  if (const char* m = pdus.list.checkData()) return m;
  if (const char* m = lan.checkData()) return m;
  if (const char* m = hla.checkData()) return m;
  if (const char* m = stn.checkData()) return m;
  if (const char* m = cigi.checkData()) return m;
  return dds.checkData();
}

// This and the next selection calls look at PDUs and sockets only. A selected PDU wins over a
// selected socket.
Base* Networks::getAnySelected() {
  if (Base* b = pdus.list.getSelected()) return b;
  return lan.list.getSelected();
}

Base* Networks::getSelected(int type) {
  if (Base* b = pdus.list.getSelectedOf(type)) return b;
  return lan.list.getSelectedOf(type);
}

// Unlike getObjList1, this makes a new list that the caller must delete. With nothing selected the
// empty list is deleted here and the answer is null.
GfxObjList* Networks::getAllSelected() {
  GfxObjList* out = new GfxObjList();
  addSelected(out);
  if (out->count() == 0) {
    delete out;
    return nullptr;
  }
  return out;
}

// Appends to what out already holds. selCount is a counter, so an object selected several times
// still qualifies once.
void Networks::addSelected(GfxObjList* out) {
  for (GfxObjList* l : {&pdus.list, &lan.list})
    for (int i = 0; i < l->count(); i++)
      if (l->get(i)->selCount > 0) out->addElem(l->get(i), UNIQ);
}

int Networks::countSelectedObjects(int type) {
  return pdus.list.countSelected(type) + lan.list.countSelected(type);
}

// Must cover the same managers as restoreAll, or values would be restored that were never saved.
// Only the messages of the 4586 manager are included, while NodeManager's saveValues also takes in
// the definitions.
void Networks::saveAll() {
  pdus.list.saveValues();
  hla.saveValues();
  lan.list.saveValues();
  stn.list.saveValues();
  cigi.saveValues();
  dds.saveValues();
}

void Networks::restoreAll() {
  pdus.list.restoreValues();
  hla.restoreValues();
  lan.list.restoreValues();
  stn.list.restoreValues();
  cigi.restoreValues();
  dds.restoreValues();
}

void Networks::decHighlight() {
  pdus.list.decHighlight();
  hla.decHighlight();
  lan.list.decHighlight();
  stn.list.decHighlight();
  cigi.decHighlight();
  dds.decHighlight();
}

int Networks::onRuntimeRecord(MonRecord* msg, int typed) {
  if (!msg) return 0;
  GfxObjList* l = nullptr;
  // These numbers are a numbering of their own, apart from the type codes used elsewhere in this
  // container. HLA records go to the manager itself; for the others only the list is chosen, so l
  // is set whenever the switch is left without returning.
  switch (msg->type) {  // the record's object kind
    case 16: l = &pdus.list; break;
    case 9: l = &lan.list; break;
    case 21: l = &stn.list; break;
    case 24: l = &cigi.list; break;
    case 29: l = &dds.list; break;
    case 10: return hla.onRuntimeMsg(msg, typed);
    default: return 0;
  }
  return typed ? l->onRuntimeMsgTyped(msg) : l->onRuntimeMsg(msg);
}

int Networks::searchCode(const char* pattern, const char* replacement, int replace,
                         int nameOnly, GfxObjList* hits) {
  // DIS, DDS, CIGI, 4586, LAN, HLA: the order in which the hits are listed.
  int n = pdus.searchCode(pattern, replacement, replace, nameOnly, hits);
  // The sum can exceed the number of entries added to hits: BoxManager counts matches in its
  // declaration code without listing them. With 2 matches there and 3 in its objects, it adds 5 to
  // n.
  n += dds.searchCode(pattern, replacement, replace, nameOnly, hits);
  n += cigi.searchCode(pattern, replacement, replace, nameOnly, hits);
  n += stn.searchCode(pattern, replacement, replace, nameOnly, hits);
  n += lan.searchCode(pattern, replacement, replace, nameOnly, hits);
  n += hla.searchCode(pattern, replacement, replace, nameOnly, hits);
  return n;
}

void Networks::entityRemoved(Base* entity) {
  if (entity) hla.entityRemoved(entity);
}

// --- the network part of the database file -----------------------------------------------------

int Networks::write(FILE* f, const char* folder) {
  // A part that fails clears ok but does not stop the rest, so one read-only file does not keep
  // the other managers from being written. The order of the calls must stay that of read, which
  // takes the parts from f in the same sequence.
  int ok = 1;
  // The engine build posts no read-only message (the failure stays a line of the log).
  Database* messages = netBuild().messageTarget(database);
  ok &= writeListFile(f, folder, "sockets.db", 54, "Sockets are read-only!", messages, &lan);
  ok &= writeListFile(f, folder, "feditems.db", 53, "SOM is read-only!", messages, &hla);
  ok &= writeListFile(f, folder, "pdus.db", 55, "PDUs are read-only!", messages, &pdus);
  ok &= writeListFile(f, folder, "stanag4586.db", 125, "MSG is read-only!", messages, &stn);
  ok &= writeListFile(f, folder, "cigipkts.db", 127, "CIGI Packets are read-only!", messages,
                      &cigi);
  ok &= writeListFile(f, folder, "dds.db", 145, "DDS is read-only!", messages, &dds);
  return ok;
}

// Each manager is read only from the file version that introduced its part: version 300 gives LAN,
// HLA and DIS, and stops short of 4586, which starts at 319. The old content is gone before
// reading begins, so a failure leaves the parts read so far and does not bring back the earlier
// ones.
int Networks::read(FILE* f, int v, const char* folder) {
  clearAll();
  if (!readListFile(f, v, folder, "LAN", &lan)) return 0;
  if (v >= 26 && !readListFile(f, v, folder, "HLA", &hla)) return 0;
  omtLink();
  if (v >= 234 && !readListFile(f, v, folder, "DIS", &pdus)) return 0;
  if (v >= 319 && !readListFile(f, v, folder, "STANAG 4586", &stn)) return 0;
  if (v >= 392 && !readListFile(f, v, folder, "CIGI", &cigi)) return 0;
  if (v >= 526 && !readListFile(f, v, folder, "DDS", &dds)) return 0;
  return 1;
}

// --- installation ------------------------------------------------------------------------------

namespace {

class ContainerServices : public NetworksServices {
 public:
  // The previous service is asked only when the link leads to no Networks container. For a
  // container of this class, a type not listed, such as TT_DisPdu, gives null at once. The
  // managers have several bases, so the conversion to BaseList may shift the address; the result
  // must not be reinterpreted as a BaseItem.
  BaseList* definitionManager(Base* networks, int type) override {
    Networks* n = Networks::of(networks);
    if (!n) return previous ? previous->definitionManager(networks, type) : nullptr;
    switch (type) {
      case TT_Socket: return &n->lan;
      case TT_StnMsg: return &n->stn;
      case TT_StnDef: return &n->stn.definitions;
      case TT_OmtItem: return &n->hla.omt;
      case TT_FedItem: return &n->hla;
      case TT_CigiPkt: return &n->cigi;
      case TT_PacketDef: return &n->cigi.definitions;
      case TT_Topic: return &n->dds;
      case TT_TopicDef: return &n->dds.definitions;
      default: return nullptr;
    }
  }
  // Only the HLA manager is asked for users. The previous service gets its turn only when the
  // current database has no container of this kind.
  void addUsers(Array<BaseItem>* list, int type, int id) override {
    if (Networks* n = databaseNetworks(currentDatabase())) {
      n->hla.getUsers(list, type, id);
      return;
    }
    if (previous) previous->addUsers(list, type, id);
  }
  // The service that was active before installation, or null; it is borrowed, not owned.
  NetworksServices* previous = nullptr;
};

ContainerServices g_services;
bool g_installed = false;

DbPart* makeNetworks(Database*) { return new Networks; }

}  // namespace

void installNetworks() {
  // A second installation would store g_services as its own previous service, and the fallback
  // calls above would then call themselves without end.
  if (g_installed) return;
  g_installed = true;
  setDbPartMaker(DBP_Networks, makeNetworks);
  // Must be read before the next line replaces the active service.
  g_services.previous = networksServices();
  setNetworksServices(&g_services);
}

void uninstallNetworks() {
  if (!g_installed) return;
  g_installed = false;
  setDbPartMaker(DBP_Networks, nullptr);
  // Puts back the service found at installation, whatever is active now, so services installed
  // later should be removed first. The maker is set to null, not to an earlier one.
  setNetworksServices(g_services.previous);
  g_services.previous = nullptr;
}
