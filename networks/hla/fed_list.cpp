/*
 * Holds the HLA setup of a network: federation items, an object model document, federation-wide
 * code sections and two folder trees, one for publishing and one for subscribing. The items list
 * owns its items, while the folders only refer to them, so an item must leave the folders before
 * it is deleted. Loading runs in two steps: readBody restores the plain data, then relink sets
 * owners, resolves references and rebuilds the class list. That list is a flat copy of the entries
 * of the items that are on, so later changes to items show in it only after the next rebuild.
 * Several lookups work on this copy, others on the live entries.
 */
#include "networks/hla/fed_list.h"

#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "link/ring_records.h"
#include "networks/net_box.h"
#include "networks/net_def_list.h"
#include "networks/net_io.h"
#include "networks/net_manager.h"
#include "networks/stanag/stn_def.h"

namespace {

const char* tempCopy(const std::string& t) {
  char* out = strGetNew((int)t.size());
  memcpy(out, t.c_str(), t.size() + 1);
  return out;
}

// Callback for relinkFolderTree. The context must be the FedList that relink passes as this, as
// the cast does not check it.
Base* findInFedList(void* context, int type, const char* name) {
  return static_cast<FedList*>(context)->findByTypeName(type, name);
}

// Indexed by the section constants, as writeBody does with kSectionLabels[s], so the order here
// has to follow those constants.
const char* const kSectionLabels[FedList::kSections] = {
    "define", "connect", "runtime", "regions", "publish/subscribe", "synchro", "disconnect"};

}  // namespace

FedList::FedList() : BaseItem(TT_HLA, "HLA") {
  // The remainder keeps the first id below 51; a random 120, for instance, gives 18.
  nextEntryId = rand15() % 51;
  // The document and its settings hold each other's address. Copying a FedList member by member
  // would leave these pointers aimed at the source list.
  omt.settings = &def;
  def.document = &omt;
  nameFolderTree(publishFolders, TT_HLA, name, "folders_p");
  nameFolderTree(subscribeFolders, TT_HLA, name, "folders_s");
}

FedList::~FedList() { clearAll(1); }

FedList* fedListOf(Base* link) {
  return managerOf<FedList>(link, TT_HLA);
}

// --- body ----------------------------------------------------------------------------------------

void FedList::writeBody(FILE* f) {
  // The order of the writes is the file format. readBody takes the values back in the same
  // sequence, so a new field needs its place in both and a version test there, or older files lose
  // step.
  fprintf(f, "%d\n", BaseList::locked);
  def.write(f);
  fprintf(f, "%d\t%d\t%d\n", nextEntryId, hlaOff, fixedName);
  // Disconnect is left out on purpose: it follows the synchronization label further down, which is
  // where readBody expects it.
  for (int s : {Define, Connect, Runtime, Regions, PubSub, Synchro})
    writeOwnedCode(f, &sections[s], TT_HLA, 1, 10 + s, kSectionLabels[s]);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", modes[0], modes[1], modes[2], modes[3], modes[4]);
  fprintf(f, "%d\t%d\t%d\t%d\n", useRegions, def.master, def.waitFor, def.synchronize);
  fileWriteString(f, syncLabel.c_str());
  writeOwnedCode(f, &sections[Disconnect], TT_HLA, 1, 10 + Disconnect, kSectionLabels[Disconnect]);
  // The sixth mode belongs to the disconnect section and is stored behind it, apart from the other
  // five.
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", modes[5], verbose, joinAtStart, rtiTimeSync, requestUpdates);
  fprintf(f, "%d\n", items.count());
  for (int i = 0; i < items.count(); i++) items.get(i)->write(f);
  omt.write(f);
  publishFolders.write(f);
  subscribeFolders.write(f);
}

// Fills the caller's containers, not the list's own, so the current items survive a failed read.
// Items read before a failure stay in out, and the caller has to delete them. The document is the
// exception, as it goes straight into omt.
int FedList::readItems(FILE* f, int v, GfxObjList* out, FolderMgr* pub, FolderMgr* sub) {
  RecordIn in(f, "HLA manager");
  int n = 0;
  if (!readCount(in, &n, 16, "federation items")) return 0;
  for (int i = 0; i < n; i++) {
    auto* item = new FedItem(0, 0, "");
    item->owner = this;
    if (!item->read(f, v)) {
      delete item;
      return in.fail("federation item");
    }
    // Set again after the read, so the item ends up owned by this list whatever read() did to the
    // field.
    item->owner = this;
    out->addElem(item, UNIQ);
  }
  if (v > 114 && !omt.read(in, v)) return 0;
  if (v > 527 && (!pub->read(f, v) || !sub->read(f, v))) return in.fail("HLA folders");
  return 1;
}

// Plain values and sections go straight into the members, while items and folders wait in locals
// until everything has been read. A caller that needs the old state after a failure must try the
// read on another list first, as importSom does.
int FedList::readBody(FILE* f, int v) {
  RecordIn in(f, "HLA manager");
  int flag = 0;
  // Files before version 73 have no such flag, and the 0 set above then leaves the list unlocked.
  if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
  BaseList::locked = flag;
  if (!def.read(in, v)) return 0;
  int offFlag = 0;
  if (!in.num(&nextEntryId, "next entry id") || !in.num(&offFlag, "HLA off")) return 0;
  hlaOff = offFlag != 0;
  if (v >= 84 && !in.num(&fixedName, "fixed name")) return 0;
  if (!in.code(&sections[Define], v, "define section")) return 0;
  if (v < 53) {
    // Versions below 53 hold two more sections at this place. They are read only to move past
    // them, otherwise the connect section would start at the wrong spot.
    CodeItem dropped;
    if (!in.code(&dropped, v, "old section") || !in.code(&dropped, v, "old section")) return 0;
  }
  if (!in.code(&sections[Connect], v, "connect section") ||
      !in.code(&sections[Runtime], v, "runtime section"))
    return 0;
  std::string dropped;
  // Versions 85 to 229 carry one extra token here, which is consumed and thrown away.
  if (v >= 85 && v <= 229 && !in.token(&dropped, "old runtime text")) return 0;
  if (v > 90) {
    for (int c : {Regions, PubSub, Synchro})
      if (!in.code(&sections[c], v, "section")) return 0;
    for (int i = 0; i < 5; i++)
      if (!in.num(&modes[i], "placement modes")) return 0;
    if (!in.num(&useRegions, "use regions") || !in.num(&def.master, "master federate") ||
        !in.num(&def.waitFor, "federates to wait for") ||
        !in.num(&def.synchronize, "synchronize") ||
        !in.token(&syncLabel, "synchronization label", 80))
      return 0;
    if (v > 91) {
      // Files of versions 92 to 222 do not store this value and take 1. From 223 on the stored
      // value replaces it below.
      requestUpdates = 1;
      if (!in.code(&sections[Disconnect], v, "disconnect section") ||
          !in.num(&modes[5], "disconnect mode"))
        return 0;
      if (v >= 94 && !in.num(&verbose, "verbose")) return 0;
      if (v >= 95 && (!in.num(&joinAtStart, "join at start") ||
                      !in.num(&rtiTimeSync, "RTI-time synchronization")))
        return 0;
      if (v >= 223 && !in.num(&requestUpdates, "request updates")) return 0;
    }
  }
  GfxObjList read;
  FolderMgr pub, sub;
  if (!readItems(f, v, &read, &pub, &sub)) {
    // The partly read items belong to no one else yet, so they are deleted here before the local
    // list is emptied.
    for (int i = 0; i < read.count(); i++) delete read.get(i);
    read.clear();
    return 0;
  }
  // From here on nothing can fail, so only now do the old items give way to the new ones.
  for (int i = 0; i < items.count(); i++) delete items.get(i);
  items.clear();
  items.moveFrom(read);
  if (v > 527) {
    publishFolders.clear();
    subscribeFolders.clear();
    takeFolders(publishFolders, pub);
    takeFolders(subscribeFolders, sub);
  }
  return 1;
}

// --- life cycle ----------------------------------------------------------------------------------

void FedList::relink() {
  def.afterLoad();
  for (int i = 0; i < items.count(); i++) {
    FedItem* it = item(i);
    // Owner and networks link come before the item's own relink, which can then reach the list and
    // its surroundings.
    it->owner = this;
    linkNetworks(it, networksLink(owner));
    it->relink();
  }
  if (def.fomFormat)
    omt.importFom(&def);  // relinks the document too
  else
    omt.relink();
  // Folder members are looked up by name through findByTypeName, so the items have to be in place
  // and relinked first.
  relinkFolderTree(publishFolders, findInFedList, this);
  relinkFolderTree(subscribeFolders, findInFedList, this);
  items.sortByName();
  // Comes last because the class list copies entries as they stand after relinking and follows the
  // item order just sorted.
  rebuildClassList();
}

// With full at 0 the settings and the document are kept; items, sections, class list and folders
// go in both cases.
void FedList::clearAll(int full) {
  if (full) {
    def.clear();
    omt.clear();
  }
  for (int i = 0; i < items.count(); i++) delete items.get(i);
  items.clear();
  classList.clear();
  for (CodeItem& c : sections) c.freeText();
  publishFolders.clear();
  subscribeFolders.clear();
}

void FedList::reset() {
  def.reset();
  fixedName = 0;
  useRegions = 0;
  for (int& m : modes) m = 1;
  syncLabel.clear();
  publishFolders.current = nullptr;
  subscribeFolders.current = nullptr;
}

int FedList::newId() {
  items.newIds();
  publishFolders.renumber();
  subscribeFolders.renumber();
  return 0;
}

// Returns null if all is well, otherwise the first message found. A list with HLA switched off
// passes without any check.
const char* FedList::check() {
  if (hlaOff) return nullptr;
  // The engine build checks the items only.
  if (!netBuild().checksAll()) return items.check();
  // A kind of 0 counts as no RTI chosen. It is accepted only while there are no items and no fixed
  // name.
  if ((items.count() > 0 || fixedName) && def.rtiKind == 0) return "Set an RTI for HLA!";
  if (const char* m = items.check()) return m;
  if (const char* m = publishFolders.check()) return m;
  if (const char* m = subscribeFolders.check()) return m;
  return omt.check();
}

const char* FedList::checkData() {
  if (const char* m = items.checkData()) return m;
  return nullptr;
}

int FedList::exportSom(const char* n) {
  return writeExchangeBody(exchangePath(n, "som"), TT_FedItem, this);
}

// Reads the body twice: a trial into a scratch list, then the real read. A damaged file is thus
// found before clearAll drops anything from this list.
int FedList::importSom(const char* n) {
  const std::string file = exchangePath(n, "som");
  int v = 0;
  FILE* f = openExchange(file, TT_FedItem, 0, &v);
  if (!f) return 0;
  // The position is taken after openExchange, so it marks the start of the body, and the second
  // read returns there instead of to the start of the file.
  long start = ftell(f);
  {
    // The scratch list lives only in this block, and its destructor frees the trial items before
    // the real read begins.
    FedList scratch;
    scratch.owner = owner;
    if (!scratch.readBody(f, v)) {
      reportExchange(file, f, "HLA manager");
      fclose(f);
      return 0;
    }
  }
  fseek(f, start, SEEK_SET);
  clearAll(0);
  int ok = readBody(f, v);
  fclose(f);
  if (!ok) return 0;
  relink();
  // Ids are replaced only after relink, so whatever relink resolves still sees the ids from the
  // file.
  newId();
  return 1;
}

// --- items ---------------------------------------------------------------------------------------

FedItem* FedList::add(FedItem* it) {
  if (!it) return nullptr;
  // An id of -1 means none given yet; an item that already has one keeps it.
  if (it->id == -1) it->BaseItem::newId();
  it->owner = this;
  // The engine build: no unique name, no networks container, no folder.
  const bool files = netBuild().filesObjects();
  if (files) linkNetworks(it, networksLink(owner));
  // The name is settled before the item joins the list, so a search for clashes in items cannot
  // meet the item itself.
  if (files) nameNewObject(this, it, TT_FedItem);
  items.addElem(it, UNIQ);
  // Direction 0 files the item in the publishing tree, any other in the subscribing one. Without a
  // current folder it stays outside the folders.
  FolderMgr& tree = it->direction == 0 ? publishFolders : subscribeFolders;
  if (files && tree.current) tree.current->add(it);
  items.sortByName();
  return it;
}

FedItem* FedList::createItem(int kind, int x, int y, const char* n) {
  auto* it = new FedItem(x, y, n);
  it->owner = this;
  it->setKind(kind);
  return add(it);
}

FedItem* FedList::findItem(const char* n) {
  return n ? static_cast<FedItem*>(items.findByName(n)) : nullptr;
}

// Items come first, so an item hides a document entry of the same name.
Base* FedList::findByName(const char* n) {
  if (FedItem* it = findItem(n)) return it;
  return n ? omt.findByName(n) : nullptr;
}

// ALL finds items but no folders; those are searched only when TT_Folder is asked for. An item
// with the wanted name does not block that folder search.
Base* FedList::findByTypeName(int type, const char* n) {
  FedItem* it = findItem(n);
  if (it && (type == ALL || type == TT_FedItem)) return it;
  if (type == TT_Folder) {
    if (Base* f = publishFolders.findFolder(n)) return f;
    return subscribeFolders.findFolder(n);
  }
  return nullptr;
}

Base* FedList::findByTypeId(int type, int fid) {
  for (int i = 0; i < items.count(); i++)
    if (item(i)->type == type && item(i)->id == fid) return item(i);
  if (type == TT_Folder) {
    if (Base* f = publishFolders.findFolderId(fid)) return f;
    return subscribeFolders.findFolderId(fid);
  }
  return nullptr;
}

// The document is searched first, so it wins when one of its entries and an item share an id.
Base* FedList::findById(int fid) {
  if (Base* b = omt.items.findByTypeId(TT_OmtItem, fid)) return b;
  return items.findByTypeId(TT_FedItem, fid);
}

// Returns 0 only if the new name is taken, which includes renaming an object to its present name.
// An unknown old name changes nothing and still gives 1.
int FedList::renameObject(const char* oldName, const char* newName) {
  if (findByName(newName)) return 0;
  if (Base* b = findByName(oldName)) b->rename(newName, 0);
  return 1;
}

void FedList::removeByName(int type, const char* n) {
  if (type == TT_OmtItem) {
    if (OmtRep* o = omt.findByName(n)) omt.remove(o);
  } else if (type == TT_FedItem) {
    remove(findItem(n));
  }
}

int FedList::remove(Base* obj) {
  if (!obj || obj->type != TT_FedItem || !items.hasElem(obj)) return 0;
  // Every reference is dropped before the object is deleted: links from other items, both folder
  // trees, then the list slot. removeObj must leave the object alive, since it is deleted below.
  items.unlinkAll(obj);
  publishFolders.removeMember(obj);
  subscribeFolders.removeMember(obj);
  items.removeObj(obj, MKEEP);
  // The copied entries stay in the class list until the next rebuild, so their owner is set to
  // null to avoid a dangling pointer. Code that walks the list has to expect that.
  for (auto& e : classList)
    if (e->owner == obj) e->owner = nullptr;
  delete obj;
  return 1;
}

GfxObjList* FedList::getObjList(int direction) {
  // One static list serves all calls and all FedList objects. The next call, even for the other
  // direction, overwrites the result, so the caller should use it at once and not delete it.
  static GfxObjList list("FedList::getObjList");
  list.clear();
  for (int i = 0; i < items.count(); i++)
    if (item(i)->direction == direction) list.addElem(item(i));
  list.sortByName();
  return &list;
}

void FedList::getUsers(Array<BaseItem>* list, int type, int uid) {
  if (!list || type != TT_DataModel) return;
  // Items store the model by name, not by id, so the id is first resolved to a name in the owner's
  // database, or in the current one if the owner has none.
  Database* db = owner && owner->ownerDatabase() ? owner->ownerDatabase() : currentDatabase();
  Base* model = db ? db->findObject(type, uid) : nullptr;
  if (!model || !model->name) return;
  for (int i = 0; i < items.count(); i++)
    if (!item(i)->dataModelName.empty() && item(i)->dataModelName == model->name)
      list->addElem(item(i), MULTIPLE);
}

void FedList::collectItems(GfxObjList* out) {
  if (!out) return;
  for (int i = 0; i < items.count(); i++) out->addElem(items.get(i), UNIQ);
}

void FedList::copyTo(FedList* other) {
  if (!other || other == this) return;
  copyItem(other);
  for (int i = 0; i < items.count(); i++) {
    auto* copy = new FedItem(item(i));
    // The copy has to point to the list that receives it, as relink and the other methods count on
    // the owner being the holding list.
    copy->owner = other;
    other->items.addElem(copy);
  }
  omt.copyTo(&other->omt);
}

int FedList::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int n = 0;
  if (!nameOnly)
    for (CodeItem& c : sections) n += c.searchReplace(pattern, replacement, replace);
  return n + BaseList::searchCode(pattern, replacement, replace, nameOnly, hits);
}

// --- forwarded work ------------------------------------------------------------------------------

void FedList::moveBy(int dx, int dy, int which) {
  items.moveBy(dx, dy, which);
  publishFolders.moveSelected(dx, dy);
  subscribeFolders.moveSelected(dx, dy);
}

void FedList::deselectAll() {
  items.deselectAll();
  for (int i = 0; i < omt.count(); i++) omt.item(i)->unselect();
  publishFolders.deselect(ALL);
  subscribeFolders.deselect(ALL);
}

void FedList::unlinkAll(Base* obj) {
  if (!obj) return;
  // Entities get an extra pass through the items, made before the general unlinking so that it
  // still finds the links in place.
  if (obj->type == TT_Entity) entityRemoved(obj);
  items.unlinkAll(obj);
  omt.items.unlinkAll(obj);
  publishFolders.removeMember(obj);
  subscribeFolders.removeMember(obj);
}

void FedList::entityRemoved(Base* entity) {
  for (int i = 0; i < items.count(); i++) item(i)->entityRemoved(entity);
}

void FedList::clearMarks() {
  for (int i = 0; i < items.count(); i++) item(i)->mark = 0;
  publishFolders.clearMarks();
  subscribeFolders.clearMarks();
}

void FedList::updateGeometry() {
  for (int i = 0; i < items.count(); i++) item(i)->updateGeometry();
}

void FedList::saveValues() { items.saveValues(); }

void FedList::restoreValues() { items.restoreValues(); }

void FedList::decHighlight() { items.decHighlight(); }

int FedList::onRuntimeMsg(MonRecord* msg, int typed) {
  return typed ? items.onRuntimeMsgTyped(msg) : items.onRuntimeMsg(msg);
}

int FedList::usedBy(int delta, Base* entity, const char* itemName) {
  FedItem* it = findItem(itemName);
  // Only steps of 1 and -1 are accepted, so one call changes the use by a single entity.
  if (!it || !entity || (delta != 1 && delta != -1)) return 0;
  it->usedBy(delta, entity);
  return 1;
}

// --- folders -------------------------------------------------------------------------------------

int FedList::hasCurrentFolder() { return publishFolders.current || subscribeFolders.current; }

void FedList::goUpFolder() {
  // The publishing tree has priority: the subscribing tree moves up only when the former has no
  // current folder.
  if (publishFolders.current)
    publishFolders.goUp();
  else if (subscribeFolders.current)
    subscribeFolders.goUp();
}

void FedList::clearCurrentFolders() {
  publishFolders.current = nullptr;
  subscribeFolders.current = nullptr;
}

int FedList::removeFolder(Folder* folder) {
  int r = publishFolders.deleteFolder(folder);
  // The subscribing tree is tried only if the first one returned 0, and any other result is passed
  // on as it is.
  return r != 0 ? r : subscribeFolders.deleteFolder(folder);
}

int FedList::addToMarkedFolder(Base* obj) {
  Folder* marked = publishFolders.getMarked();
  if (!marked) marked = subscribeFolders.getMarked();
  if (!marked || !obj) return 0;
  marked->add(obj);
  // A mark serves for one addition. The early return above leaves the marks alone when the object
  // is null.
  publishFolders.clearMarks();
  subscribeFolders.clearMarks();
  return 1;
}

int FedList::addAllToMarkedFolder(GfxObjList* list) {
  if (!list) return 0;
  Folder* marked = publishFolders.getMarked();
  if (!marked) marked = subscribeFolders.getMarked();
  if (!marked) return 0;
  for (int i = 0; i < list->count(); i++) marked->add(list->get(i));
  publishFolders.clearMarks();
  subscribeFolders.clearMarks();
  // The number of objects handed to the folder. An empty list also gives 0, although the marks
  // have been cleared by then.
  return list->count();
}

// --- class list ----------------------------------------------------------------------------------

SomEntry* FedList::copyEntry(FedItem* it, SomEntry* e) {
  auto* copy = new SomEntry(it);
  copy->id = e->id;
  e->copyFieldsTo(copy, 0);
  return copy;
}

void FedList::rebuildClassList() {
  classList.clear();
  for (int i = 0; i < items.count(); i++) {
    FedItem* it = item(i);
    if (!it->isOn()) continue;
    for (auto& e : it->entries) {
      std::unique_ptr<SomEntry> copy(copyEntry(it, e.get()));
      // Only kinds 0 to 3 are listed; a copy of another kind is freed when the unique_ptr ends.
      if (copy->kind >= 0 && copy->kind <= 3) classList.push_back(std::move(copy));
    }
  }
  // Pruning waits until all copies are made, so the list reflects the entries as they were before
  // it. The copies are separate objects and stay valid whatever is pruned.
  for (int i = 0; i < items.count(); i++) item(i)->pruneEntries();
}

namespace {

// Two entries are the same if kind, name and scope agree; the publish and subscribe flags do not
// count here. A null matches nothing.
bool sameEntry(SomEntry* a, SomEntry* b) {
  return a && b && a->kind == b->kind && strcmp(a->name, b->name) == 0 &&
         a->sameScope(b->scope.c_str());
}

}  // namespace

// Position n itself is not searched, which lets a caller skip repeats. In a list A, B, A the entry
// at 2 gives 1 and the one at 0 gives 0.
int FedList::isListedBefore(int n, SomEntry* e) {
  for (int i = 0; i < n && i < classCount(); i++)
    if (sameEntry(classList[i].get(), e)) return 1;
  return 0;
}

// Starts behind i, so passing each result back in visits all repeats: in A, B, A the entry A gives
// 2 from 0, then -1.
int FedList::nextListed(int i, SomEntry* e) {
  for (int j = i + 1; j < classCount(); j++)
    if (sameEntry(classList[j].get(), e)) return j;
  return -1;
}

int FedList::indexOfListed(SomEntry* e) { return nextListed(-1, e); }

// Mode 0 wants a published entry, mode 1 a subscribed one, and other modes find nothing. A null or
// empty scope accepts every scope.
SomEntry* FedList::findListed(const char* n, const char* scope, int mode) {
  if (!n || (mode != 0 && mode != 1)) return nullptr;
  for (auto& e : classList) {
    if (strcmp(e->name, n) != 0) continue;
    if (scope && scope[0] && e->scope != scope) continue;
    if ((mode == 0 && e->publish) || (mode == 1 && e->subscribe)) return e.get();
  }
  return nullptr;
}

// Searches the live entries, including those of items that are off, and unlike sameEntry alone it
// also needs equal publish and subscribe flags.
SomEntry* FedList::findTwinEntry(SomEntry* e) {
  if (!e) return nullptr;
  for (int i = 0; i < items.count(); i++)
    for (auto& o : item(i)->entries)
      if (o.get() != e && sameEntry(o.get(), e) && o->publish == e->publish &&
          o->subscribe == e->subscribe)
        return o.get();
  return nullptr;
}

FedItem* FedList::findItemFor(SomEntry* e, int direction) {
  for (int i = 0; i < items.count(); i++)
    if (item(i)->direction == direction && item(i)->findEntryFor(e)) return item(i);
  return nullptr;
}

FedItem* FedList::findItemByClass(int entryKind, const char* n) {
  if (!n) return nullptr;
  for (int i = 0; i < items.count(); i++)
    for (auto& e : item(i)->entries)
      if (e->kind == entryKind && e->active &&
          (strcmp(e->name, n) == 0 || e->inPath(n)))
        return item(i);
  return nullptr;
}

FedItem* FedList::findItemWithEntry(int direction, int entryKind, const char* n) {
  if (!n) return nullptr;
  for (int i = 0; i < items.count(); i++) {
    if (item(i)->direction != direction) continue;
    for (auto& e : item(i)->entries)
      if (e->kind == entryKind && strcmp(e->name, n) == 0) return item(i);
  }
  return nullptr;
}

const char* FedList::classNameList(SomEntry* e) {
  if (!e) return tempCopy("");
  if (e->isMember() || e->scope.empty()) return tempCopy(e->name);
  int at = -1;
  for (int i = 0; i < classCount(); i++)
    if (classList[i].get() == e) at = i;
  std::string path = e->pathName();
  std::string wanted = e->scope;
  // Walks back from the entry and takes the nearest earlier class whose name is the wanted scope,
  // so parents have to be listed before children. For C in scope B and B in scope A, with plain
  // path names, the result grows from C to B.C to A.B.C. A missing parent leaves the path as far
  // as it got.
  for (int i = at - 1; i >= 0 && !wanted.empty(); i--) {
    SomEntry* c = classList[i].get();
    if (c->kind != e->kind || wanted != c->name) continue;
    path = std::string(c->pathName()) + "." + path;
    wanted = c->scope;
  }
  return tempCopy(path);
}

// --- federation sections -------------------------------------------------------------------------

const char* FedList::defaultDefineCode() {
  return tempCopy("// Add here your FedAmbassador #include, #define and #typedef\n\n");
}
const char* FedList::defaultConnectCode() {
  return tempCopy(
      "// Add here the code to Create and Connect to the Federation\n// or simply put code at "
      "Create/Join time.\n\n");
}
const char* FedList::defaultRegionsCode() {
  return tempCopy(
      "// Create here the Region and initialize its bounds\n// Use Class variables (1516):\n//  "
      "  RegionHandleSet _userRegion;\n//    AttributeHandleSetRegionHandleSetPairVector "
      "_regionHandleSet;\n// or (1.3):\n//    Region* _regions[5]; \n//    AttributeHandle "
      "_attrHandlesArray[1]; \n// This code is called before Publishing-Subscription\n\n");
}
const char* FedList::defaultPublishCode() {
  return tempCopy(
      "// Publish and Subscribe all Object class Attributes.\n// Publish and Subscribe all "
      "interaction class Parameters.\n// or simply the code at Publish-Subscribe time.\n\n");
}
const char* FedList::defaultSynchroCode() {
  return tempCopy("// Synchronization code. Called before the Runtime loop\n\n");
}
const char* FedList::defaultRuntimeCode() {
  return tempCopy(
      "// Main Federate runtime loop (called at each cycle)\n// If you use Manual Runtime Call "
      "(RTI tunning)\n// do not forget: _rtiAmbassador.tick(0.001, 0.01); // 1.3\n// or: "
      "_rtiAmbassador->evokeMultipleCallbacks(0.001, 0.01); // 1516\n// to receive & update "
      "attributes and interactions!\n\n");
}
const char* FedList::defaultDisconnectCode() {
  return tempCopy(
      "// Add here the code to Leave the Federation\n// or simply put code at Leave/Exit "
      "time.\n\n");
}

// Comments are stripped first, so the default texts, which are all comments, count as no code.
// More than five letters must remain: "start();" has five and is ignored, "connect();" has seven
// and counts.
int FedList::hasUserCode(int section, const char* defaultText) {
  // The engine build has no default texts: only the stored text counts.
  if (!netBuild().buildsFromCode()) defaultText = "";
  const char* text = sections[section].text && sections[section].text[0]
                         ? sections[section].text
                         : defaultText;
  const char* stripped = strStripComments(text, 0);
  return strCountLetters(stripped ? stripped : "") > 5;
}

// Each of these has to pair a section with that section's own default, which stands in when no
// text is stored.
int FedList::hasConnectCode() { return hasUserCode(Connect, defaultConnectCode()); }
int FedList::hasRegionsCode() { return hasUserCode(Regions, defaultRegionsCode()); }
int FedList::hasPublishCode() { return hasUserCode(PubSub, defaultPublishCode()); }
int FedList::hasSynchroCode() { return hasUserCode(Synchro, defaultSynchroCode()); }
int FedList::hasRuntimeCode() { return hasUserCode(Runtime, defaultRuntimeCode()); }
int FedList::hasDisconnectCode() { return hasUserCode(Disconnect, defaultDisconnectCode()); }
