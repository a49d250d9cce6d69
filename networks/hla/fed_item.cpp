/*
 * Keeps a federation item: an ordered list of class and member entries, the entities it refers to,
 * its diagram box and its file record. The entry list is the source of truth for the item's
 * variable interface, which rebuildInterfaces derives anew after entries are added, removed,
 * renamed, merged or moved. That derivation reads the nesting from the order and scope of the
 * entries, so a class has to stand before its members. After a read, entity references hold ids
 * only, and relink turns them into objects. Where netBuild() says the object model is not edited,
 * the entry list is left as read.
 */
#include "networks/hla/fed_item.h"

#include <algorithm>
#include <cstring>

#include "networks/net_manager.h"
#include "core/code_text.h"
#include "core/identifiers.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/hla_def.h"
#include "networks/net_box.h"
#include "networks/net_def_list.h"
#include "networks/net_io.h"

namespace {

// Lets check and checkData return a plain pointer although the message is built in a std::string
// that ends with the call. The extra byte copied is the terminator.
const char* tempCopy(const std::string& t) {
  char* out = strGetNew((int)t.size());
  memcpy(out, t.c_str(), t.size() + 1);
  return out;
}

// Names and scopes compared with "." and "_" counted alike.
bool sameDotted(const std::string& a, const char* b) {
  if (!b) b = "";
  const size_t n = strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; i++) {
    char x = a[i] == '.' ? '_' : a[i], y = b[i] == '.' ? '_' : b[i];
    if (x != y) return false;
  }
  return true;
}

// Compares whole parts between dots: "Base.Tank" contains "Base" and "Tank" but not "Tan". The
// last part has no dot after it, hence the npos length that runs to the end.
bool hasDottedPart(const std::string& path, const char* name) {
  if (path.empty() || !name) return false;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    if (path.compare(start, dot == std::string::npos ? std::string::npos : dot - start, name) == 0)
      return true;
    if (dot == std::string::npos) return false;
    start = dot + 1;
  }
}

std::string noBlanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

// Entry ids of items that belong to no manager yet.
int g_looseEntryIds = rand15() % 51;

}  // namespace

// --- SomEntry ------------------------------------------------------------------------------------

const char* const SomEntry::kSectionNames[kSections] = {"register", "discover", "code",
                                                        "remove",   "publish",  "variables"};

SomEntry::SomEntry(FedItem* item) : BaseItem(TT_SomItem, "SOM"), owner(item) {
  if (item && item->name) ownerName = item->name;
}

// An inactive entry turns active once one of the sections tested for its sort holds code. A class
// that is active is not turned off here; setEntryActive does that.
void SomEntry::checkActive() {
  if (!active) {
    if (isMember())
      active = !sections[Code].isBlank() || !sections[Variables].isBlank();
    else
      active = !sections[Discover].isBlank() || !sections[Code].isBlank() ||
               !sections[Publish].isBlank();
  } else if (!used && isMember() && sections[Code].isBlank()) {
    active = 0;
  }
}

bool SomEntry::sameScope(const char* n) const { return sameDotted(scope, n); }

// An entry that was merged by collapseEntry carries a dotted path, and then each part of it counts
// as its name: with "Base.Tank" both "Base" and "Tank" match. Without a path only its own name
// does.
bool SomEntry::matchesPath(const char* n) const {
  if (!n) return false;
  if (qualifiedName.empty()) return strcmp(name, n) == 0;
  return hasDottedPart(qualifiedName, n);
}

bool SomEntry::inPath(const char* n) const { return hasDottedPart(qualifiedName, n); }

// The id is left out on purpose, because ids are handed out per entry and the caller has to assign
// a fresh one. The variables section is copied only on request.
void SomEntry::copyFieldsTo(SomEntry* t, int withVariables) const {
  t->ownerName = ownerName;
  t->changeName(name);
  t->qualifiedName = qualifiedName;
  t->scope = scope;
  t->dataType = dataType;
  for (int s = 0; s < kSections; s++)
    if (s != Variables || withVariables) setCodeText(&t->sections[s], sections[s].text);
  t->publish = publish, t->subscribe = subscribe;
  t->flagA = flagA, t->flagB = flagB, t->active = active, t->used = used;
  t->kind = kind;
}

// --- construction and copies ---------------------------------------------------------------------

FedItem::FedItem(int px, int py, const char* itemName) : CopiedItem(TT_FedItem, itemName) {
  if (!itemName || !itemName[0]) changeName("");  // named by the manager it joins
  iface = new UsrInterface(this, name);
  if (!netBuild().laysOutBoxes()) {
    // The engine build: the position as given, no box, no networks container.
    boxX = (int16_t)px;
    boxY = (int16_t)py;
    boxW = boxH = 0;
    return;
  }
  boxW = 60;
  boxH = 40;
  // The point given is the centre, while boxX and boxY are the top-left corner. With no scroll,
  // (100, 100) gives a corner at (70, 80). The scroll is subtracted so that the stored y does not
  // depend on the view.
  boxX = (int16_t)(px - boxW / 2);
  boxY = (int16_t)(py - boxH / 2 - diagramScrollY());
  linkNetworks(this, currentNetworksLink());
  fitSize();
}

FedItem::FedItem(FedItem* other) : CopiedItem(TT_FedItem, nullptr) {
  // Made before copyInto, which replaces it, so that an item built from a null pointer has an
  // interface too.
  iface = new UsrInterface(this, name);
  if (other) other->copyInto(this);
}

FedItem::~FedItem() {
  dropOwnedInterface(iface);
  entries.clear();
  refs.clear();
}

// With word1 set, the entries and references survive a clear, including the one at the start of
// read.
void FedItem::clear() {
  if (!word1) {
    entries.clear();
    refs.clear();
  }
  PlainObj::clear();
}

// Copies the plain fields only. Entries, interface and entity references are added by copyInto.
void FedItem::copyFrom(FedItem* other) {
  if (!other || other == this) return;
  BaseObj::copyFrom(other);
  rate = other->rate;
  direction = other->direction;
  kind = other->kind;
  eventName = other->eventName;
  dataModelName = other->dataModelName;
  mark = other->mark;
  paired = other->paired;
  registerEntities = other->registerEntities;
  off = other->off;
  owner = other->owner;
  boxX = other->boxX, boxY = other->boxY, boxW = other->boxW, boxH = other->boxH;
  left = other->left, right = other->right, bottom = other->bottom, top = other->top;
  spare = other->spare;
}

void FedItem::copyInto(FedItem* target) {
  if (!target || target == this) return;
  // Has to come first: it sets the target's owner, and nextEntryId below draws from that owner's
  // counter.
  target->copyFrom(this);
  target->id = -1;
  dropOwnedInterface(target->iface);
  target->iface = iface ? iface->duplicate() : new UsrInterface(target, target->name);
  // The duplicate was made from this item's interface, so its back pointer is set to the target
  // explicitly.
  target->iface->ownerObject = target;
  target->entries.clear();
  target->refs.clear();
  target->pairedObjects.clear();
  target->users.clear();
  for (auto& e : entries) {
    auto copy = std::make_unique<SomEntry>(target);
    copy->id = target->nextEntryId();
    // The 0 leaves the variables section out of the copy. The call also brings over the source's
    // owner name, which is why the next line sets it again from the target.
    e->copyFieldsTo(copy.get(), 0);
    copy->ownerName = target->name ? target->name : "";
    target->entries.push_back(std::move(copy));
  }
  target->pairedObjects = pairedObjects;
}

// An item in a manager takes the manager's next number. Items without one share the file-wide
// counter.
int FedItem::nextEntryId() { return owner ? owner->takeEntryId() : ++g_looseEntryIds; }

// The entry is not put into entries and has no entry id assigned yet. The caller owns the returned
// pointer.
SomEntry* FedItem::newEntry() {
  auto* e = new SomEntry(this);
  return e;
}

int FedItem::indexOf(const SomEntry* e) const {
  for (size_t i = 0; i < entries.size(); i++)
    if (entries[i].get() == e) return (int)i;
  return -1;
}

// --- file form -----------------------------------------------------------------------------------

int FedItem::write(FILE* f) {
  if (!BaseObj::write(f)) return 0;
  fileWriteString(f, eventName.c_str());
  fprintf(f, "%d\t%d\n", direction, kind);
  // The two zeros fill the box words that read takes and discards from versions 102 and 110 on.
  // Leaving them out would shift everything behind them.
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", boxX, boxY, boxW, boxH, off, 0, 0);
  fprintf(f, "%d\t%d\n", paired, registerEntities);
  rate.write(f);
  fileWriteString(f, dataModelName.c_str());
  fprintf(f, "%d\n", (int)entries.size());
  for (auto& e : entries) {
    fprintf(f, "%d\t%d\t%d\t%d\n", e->id, e->kind, e->publish, e->subscribe);
    fileWriteString(f, e->name);
    fileWriteString(f, e->qualifiedName.c_str());
    fileWriteString(f, e->scope.c_str());
    fileWriteString(f, e->dataType.c_str());
    // Sections go out in index order, and the table in readEntry must list them in the same order.
    // A change to one side needs the same change in the other.
    for (int s = 0; s < SomEntry::kSections; s++) {
      if (netBuild().buildsFromCode())
        e->sections[s].attachTo(e.get(), 10 + s, SomEntry::kSectionNames[s], 0);
      e->sections[s].write(f);
    }
    // flagA is not stored; readEntry sets it to 1.
    fprintf(f, "%d\t%d\t%d\n", e->flagB, e->active, e->used);
  }
  // From version 101 on, read expects an interface record at this point, so an item without an
  // interface writes a new one named after itself.
  if (!iface) iface = new UsrInterface(this, name);
  if (!iface->write(f)) return 0;
  fprintf(f, "%d\n", (int)pairedObjects.size());
  for (const PairedObject& p : pairedObjects) fprintf(f, "%d\n", p.id);
  return !ferror(f);
}

// The entry joins the output only when it has been read completely, so a failure leaves no
// half-filled entry behind.
int FedItem::readEntry(RecordIn& in, FILE*, int v, std::vector<std::unique_ptr<SomEntry>>* out) {
  auto e = std::make_unique<SomEntry>(this);
  int entryId = 0;
  if (!in.num(&entryId, "entry id") || !in.num(&e->kind, "entry kind") ||
      !in.num(&e->publish, "entry publish") || !in.num(&e->subscribe, "entry subscribe"))
    return 0;
  e->id = entryId;
  // Larger codes are folded into the range 0 to 3, for example 13 becomes 1, while codes up to 10
  // stay as read.
  if (e->kind > 10) e->kind %= 4;
  std::string text;
  if (!in.token(&text, "entry name", 512)) return 0;
  e->setName(text.c_str(), 1);
  if (v > 157 && !in.token(&e->qualifiedName, "qualified name", 512)) return 0;
  if (!in.token(&e->scope, "entry scope", 512) || !in.token(&e->dataType, "data type", 512))
    return 0;
  using S = SomEntry;
  // Lists each section with whether a file of version v holds it. Version 100, for instance, has
  // only register, code and publish, and the other three stay as the new entry made them.
  const struct {
    int section;
    bool present;
  } order[] = {{S::Register, true},     {S::Discover, v > 110}, {S::Code, true},
               {S::Remove, v > 111},    {S::Publish, v > 92},   {S::Variables, v > 101}};
  for (const auto& o : order)
    if (o.present && !in.code(&e->sections[o.section], v, S::kSectionNames[o.section])) return 0;
  if (v < 121 && e->sections[S::Code].text) {
    // The search runs on the code without its comments, so a cast that appears only in a comment
    // does not trigger the replacement.
    const char* stripped = strStripComments(e->sections[S::Code].text, 0);
    if (stripped && strstr(stripped, "(string)")) e->sections[S::Code].replaceText("(string)", "(char*)");
  }
  e->ownerName = name ? name : "";
  // These defaults stand for versions up to 102, which store no flags. Versions 103 to 156 store
  // flagB and count as active and used, 157 and 158 add active and leave used at 0, and from 159
  // on all three are read.
  e->flagA = 1, e->flagB = 1, e->active = 0, e->used = 0;
  if (v > 102) {
    if (v <= 156) {
      if (!in.num(&e->flagB, "entry flag")) return 0;
      e->active = e->used = 1;
    } else if (v <= 158) {
      if (!in.num(&e->flagB, "entry flag") || !in.num(&e->active, "entry active")) return 0;
    } else if (!in.num(&e->flagB, "entry flag") || !in.num(&e->active, "entry active") ||
               !in.num(&e->used, "entry used")) {
      return 0;
    }
  }
  // Relies on direction being read before the entries. Items of direction 0 do not keep the used
  // mark from the file.
  if (direction == 0) e->used = 0;
  out->push_back(std::move(e));
  return 1;
}

// Works directly on the item after clearing it, so a failed read leaves it partly filled. The
// caller must discard the item or have kept a copy.
int FedItem::read(FILE* f, int v) {
  clear();
  if (!BaseObj::read(f, v)) return 0;
  RecordIn in(f, "federation item");
  if (!readField(in, &eventName, 80, false, "event name")) return 0;
  eventName = noBlanks(eventName);
  if (!in.num(&direction, "direction") || !in.num(&kind, "kind")) return 0;
  if (!in.num(&boxX, "box x") || !in.num(&boxY, "box y") || !in.num(&boxW, "box width") ||
      !in.num(&boxH, "box height") || !in.num(&off, "off"))
    return 0;
  int dropped = 0;
  if (v >= 102 && !in.num(&dropped, "box word")) return 0;
  if (v >= 110 && !in.num(&dropped, "box word")) return 0;
  // Preset because older files lack these fields: paired is stored from version 160 and
  // registerEntities from 610.
  paired = 0;
  registerEntities = 0;
  if (v >= 160 && !in.num(&paired, "paired")) return 0;
  if (v >= 610 && !in.num(&registerEntities, "register entities")) return 0;
  // The engine build keeps the box as read (no editor scroll, no size).
  if (netBuild().laysOutBoxes()) {
    // Up to version 112 the stored y includes the scroll, which is taken off here, and the stored
    // size is kept. From 113 on, fitSize puts the size back to 60 x 40.
    if (v <= 112)
      boxY = (int16_t)(boxY - diagramScrollY());
    else
      fitSize();
  }
  if (!in.ok() || !rate.read(f, v)) return in.fail("rate");
  std::string text;
  // Read only to step over it. Version 107 holds both this text and the data model name that
  // follows.
  if (v >= 34 && v <= 107 && !in.token(&text, "old text")) return 0;
  dataModelName.clear();
  if (v >= 107 && !readField(in, &dataModelName, 80, false, "data model name")) return 0;
  int n = 0;
  if (!readCount(in, &n, 12, "SOM entries")) return 0;
  std::vector<std::unique_ptr<SomEntry>> read;
  for (int i = 0; i < n; i++)
    if (!readEntry(in, f, v, &read)) return 0;
  // The entries are replaced only after the whole list has been parsed. This matters when word1
  // made clear keep the old ones.
  entries = std::move(read);
  pairedObjects.clear();
  dropOwnedInterface(iface);
  // A new interface is made in any case, so files below version 101, which hold none, end up with
  // an empty one.
  iface = new UsrInterface(this, name);
  if (v >= 101 && !iface->read(f, v)) return in.fail("interface");
  if (v >= 108) {
    int count = 0;
    if (!readCount(in, &count, 2, "paired objects")) return 0;
    for (int i = 0; i < count; i++) {
      int pid = 0;
      if (!in.num(&pid, "paired object id")) return 0;
      bool known = false;
      // An id listed twice is kept once. The object stays null until relink looks it up.
      for (const PairedObject& p : pairedObjects) known |= p.id == pid;
      if (!known) pairedObjects.push_back(PairedObject{pid, 1, nullptr});
    }
  }
  return 1;
}

// --- object operations ---------------------------------------------------------------------------

int FedItem::newId() {
  int r = BaseItem::newId();
  // The entries need new numbers together with the item. Paired ids are then refreshed from the
  // objects they were resolved to, since those may have been renumbered as well; a reference
  // without an object keeps its id.
  for (auto& e : entries) e->id = nextEntryId();
  for (PairedObject& p : pairedObjects)
    if (p.object) p.id = p.object->id;
  return r;
}

int FedItem::rename(const char* newName, int check) {
  const char* ident = strToIdentifier(newName ? newName : "", nullptr);
  std::string candidate = ident ? ident : "";
  // The interface is renamed before the item because renameInterface needs the old name, which the
  // base rename replaces. An empty or unchanged name is simply written into the interface, cut to
  // its size.
  if (iface) {
    if (!candidate.empty() && (!name || candidate != name))
      iface->renameInterface(name ? name : "", candidate.c_str());
    else
      snprintf(iface->name, sizeof iface->name, "%s", candidate.c_str());
  }
  int r = PlainObj::rename(candidate.c_str(), check);
  // Taken from name as the base rename left it, not from the candidate.
  for (auto& e : entries) e->ownerName = name ? name : "";
  return r;
}

int FedItem::relink() {
  if (!netBuild().editsObjectModel()) {
    // The engine build keeps every entry and entity reference; the runtime finds entities
    // by id, so the references' links are cleared.
    needsRelink = 0;
    awaitsRelink = 0;
    rebuildInterfaces();
    for (auto& p : pairedObjects) p.object = nullptr;
    return 0;
  }
  PlainObj::relink();
  awaitsRelink = 0;
  // Pruning comes before the rebuild because the interface is derived from the entries that
  // remain.
  pruneEntries();
  rebuildInterfaces();
  NetOwner* n = owner ? owner->owner : nullptr;
  // The database of the owning manager is preferred, so that an item in a second loaded database
  // does not resolve ids against the current one.
  Database* db = n && n->ownerDatabase() ? n->ownerDatabase() : currentDatabase();
  for (size_t i = 0; i < pairedObjects.size();) {
    Base* ent = db ? db->findObject(TT_Entity, pairedObjects[i].id) : nullptr;
    if (!ent) {
      // The index is not advanced after an erase, because the next reference has moved into this
      // slot. Without a database nothing is found and all references go.
      pairedObjects.erase(pairedObjects.begin() + (long)i);
      continue;
    }
    pairedObjects[i].object = ent;
    i++;
  }
  return 0;
}

int FedItem::update() {
  grabbed_ = -1;
  if (netBuild().editsObjectModel()) pruneEntries();   // the engine build drops no entry
  for (auto& e : entries) e->checkActive();
  return 1;
}

void FedItem::afterLoad() {
  if (iface) {
    iface->removeDuplicates();
    iface->syncNames(this);
  }
}

void FedItem::unlink(Base* obj) {
  PlainObj::unlink(obj);
  if (!obj) return;
  if (obj->type == TT_Entity) {
    // An entity can be both a paired object and a user of the item, so both lists are searched.
    // MKEEP takes it off the list without deleting it.
    removeReference(obj);
    users.removeObj(obj, MKEEP);
  }
  // The data model is linked by name, so removing any data model of that name clears the link.
  if (obj->type == TT_DataModel && obj->name && dataModelName == obj->name) dataModelName.clear();
}

// Returns the first complaint, or null when there is none, with the interface's own complaint
// ahead of the rest. Inactive entries are skipped, and the two kinds are counted apart: one active
// object class plus one active interaction passes, a second of either is reported.
const char* FedItem::check() {
  if (iface)
    if (const char* m = iface->checkValues()) return m;
  const std::string itemName = name ? name : "";
  if (entries.empty()) return tempCopy("FedItem " + itemName + " has no declaration!");
  int objects = 0, interactions = 0;
  for (auto& e : entries) {
    if (!e->active) continue;
    if (e->kind == SOM_ObjectClass && ++objects == 2)
      return tempCopy("FedItem " + itemName + " has two active Objects\nCreate another FedItem for: " +
                      e->name);
    if (e->kind == SOM_Interaction && ++interactions == 2)
      return tempCopy("FedItem " + itemName +
                      " has two active Interactions\nCreate another FedItem for: " + e->name);
  }
  return nullptr;
}

const char* FedItem::checkData() {
  if (dataModelName.empty()) return nullptr;
  for (const PairedObject& p : pairedObjects) {
    auto* ent = dynamic_cast<EntRep*>(p.object);
    // References not resolved to an entity are passed over, since only a known entity can be asked
    // for its data model.
    if (!ent || ent->findDataModel(dataModelName.c_str(), 1)) continue;
    return tempCopy("FedItem " + std::string(name ? name : "") + ":\nEntity <" +
                    (ent->name ? ent->name : "") + "> is missing <" + dataModelName +
                    "> DataModel.\nWill be skipped!");
  }
  return nullptr;
}

int FedItem::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                        GfxObjList* hits) {
  int sum = 0;
  for (auto& e : entries) {
    if (nameOnly) {
      if (pattern && strcmp(e->name, pattern) == 0) {
        if (hits) hits->addElem(this, UNIQ);
        // One matching entry is enough, as the hit is the item and not the entry. Name hits appear
        // in the list only and are not added to the sum.
        break;
      }
      continue;
    }
    int n = 0;
    for (CodeItem& c : e->sections) n += c.searchReplace(pattern, replacement, replace);
    if (n > 0 && hits) hits->addElem(this, UNIQ);
    sum += n;
  }
  return sum + PlainObj::searchCode(pattern, replacement, replace, nameOnly, hits);
}

void FedItem::restoreValues() {
  NetItem::restoreValues();
  users.clear();
}

int FedItem::decHighlight() {
  if (highlight > 0) highlight--;
  // Object references are dropped on each call, not just when the highlight reaches 0.
  refs.clear();
  return highlight;
}

// The record's number text names the object reference the message is about.
int FedItem::onRuntimeMsg(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  char number[sizeof msg->text2];
  copyFieldText(number, sizeof number, msg->text2, sizeof msg->text2);
  removeRef(atoi(number));
  highlight = (int16_t)msg->value;
  // A value of 0 is returned as 1, so that 0 always means the record was for another item.
  return msg->value ? msg->value : 1;
}

int FedItem::onRuntimeMsgTyped(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  char number[sizeof msg->text2];
  copyFieldText(number, sizeof number, msg->text2, sizeof msg->text2);
  // With a number the record also names an object, which is listed under that number until
  // onRuntimeMsg removes it. Without one only the highlight changes.
  if (number[0]) {
    char objectName[sizeof msg->entity];
    copyFieldText(objectName, sizeof objectName, msg->entity, sizeof msg->entity);
    setRefName(atoi(number), objectName);
  }
  spare = 0;
  highlight = (int16_t)msg->value;
  return msg->value ? msg->value : 1;
}

// --- diagram box ---------------------------------------------------------------------------------

void FedItem::fitSize() {
  // Puts the size back to 60 x 40 and scales the edges. At scale 2 a box at boxX 70 has left 140
  // and right 260.
  boxW = 60;
  boxH = 40;
  const float s = scale;
  left = boxX * s;
  right = (boxX + boxW) * s;
  top = boxY * s;
  bottom = (boxY + boxH) * s;
}

// The shift is in diagram units: at scale 2, a dx of 10 moves the drawn edges by 20.
void FedItem::moveBy(int dx, int dy) {
  boxX = (int16_t)(boxX + dx);
  boxY = (int16_t)(boxY + dy);
  const float s = scale;
  left = boxX * s, right = (boxX + boxW) * s, top = boxY * s, bottom = (boxY + boxH) * s;
}

// Sides 1 to 4 are the middles of the left, top, right and bottom edges, and any other number
// gives the centre. A 60 x 40 box at (70, 80) has its centre at (100, 100) and side 3 at (130,
// 100).
void FedItem::getPos(int side, int out[2]) {
  const int cx = boxX + boxW / 2, cy = boxY + boxH / 2;
  switch (side) {
    case 1: out[0] = boxX, out[1] = cy; break;
    case 2: out[0] = cx, out[1] = boxY; break;
    case 3: out[0] = boxX + boxW, out[1] = cy; break;
    case 4: out[0] = cx, out[1] = boxY + boxH; break;
    default: out[0] = cx, out[1] = cy; break;
  }
}

// The handle found is the one the following drag (moveTo) moves, until update.
int FedItem::hitSide(int px, int py) {
  grabbed_ = -1;
  // The centre is tried first, so on a box small enough for the zones to overlap, the body wins
  // over the edges. For the box at (70, 80), a press at (125, 95) is 25 from the centre but within
  // 10 of (130, 100), which grabs side 3.
  for (int side = 0; side <= 4 && grabbed_ < 0; side++) {
    int p[2];
    getPos(side, p);
    if (std::abs(px - p[0]) <= 10 && std::abs(py - p[1]) <= 10) grabbed_ = side;
  }
  return grabbed_;
}

void FedItem::moveTo(int px, int py) {
  const int divider = diagramScrollY();
  const int side = grabbed_ < 0 ? 0 : grabbed_;
  // The scroll position divides the diagram: items of direction 0 stay above it and the others
  // below. The pointer is clamped and not the box, so a box moved by its centre can reach halfway
  // across.
  if (direction == 0 && py > divider) py = divider;
  if (direction != 0 && py < divider) py = divider;
  switch (side) {
    case 0:
      boxX = (int16_t)(px - boxW / 2);
      boxY = (int16_t)(py - boxH / 2);
      break;
    case 1: {
      // The right edge is remembered first so that it stays fixed while the left one moves. With
      // boxX 70 and width 60 the edge is 130: dragging to 120 gives width 10 at 120, and dragging
      // to 128 stops at width 5 with boxX 125.
      const int r = boxX + boxW;
      boxW = (int16_t)std::max(5, r - px);
      boxX = (int16_t)(r - boxW);
      break;
    }
    case 2: {
      const int b = boxY + boxH;
      boxH = (int16_t)std::max(5, b - py);
      boxY = (int16_t)(b - boxH);
      break;
    }
    case 3: boxW = (int16_t)std::max(5, px - boxX); break;
    case 4: boxH = (int16_t)std::max(5, py - boxY); break;
    default: break;
  }
  const float s = scale;
  left = boxX * s, right = (boxX + boxW) * s, top = boxY * s, bottom = (boxY + boxH) * s;
}

void FedItem::updateGeometry() {
  const float s = scale;
  left = (float)boxX;
  right = left + boxW * s;
  top = boxY * s + (float)diagramScrollY();
  bottom = top + boxH * s;
}

// Here the point is the top-left corner, unlike in the constructor, where it is the centre.
void FedItem::placeAt(int px, int py) {
  boxX = (int16_t)px;
  boxY = (int16_t)py;
  if (!netBuild().laysOutBoxes()) return;   // the engine build stores the position only
  const float s = scale;
  left = boxX * s, right = (boxX + boxW) * s, top = boxY * s, bottom = (boxY + boxH) * s;
}

// --- entries -------------------------------------------------------------------------------------

void FedItem::insertMember(std::unique_ptr<SomEntry> e) {
  // Finds the first class the member's scope refers to. If none is listed, the function ends
  // without placing the entry, which is then destroyed with e.
  for (size_t i = 0; i < entries.size(); i++) {
    SomEntry* c = entries[i].get();
    if (!c->isClass() || !c->matchesPath(e->scope.c_str())) continue;
    // Moves past the members already there, so the new one goes last in its class and ahead of any
    // class that follows.
    size_t at = i + 1;
    while (at < entries.size() && entries[at]->isMember()) at++;
    // rebuildInterfaces groups by the exact scope text, so a member joining a merged class takes
    // its full path, such as "Base.Tank" in place of "Tank".
    if (!c->qualifiedName.empty()) e->scope = c->qualifiedName;
    entries.insert(entries.begin() + (long)at, std::move(e));
    return;
  }
}

void FedItem::addEntry(HlaClass* record) {
  // The engine build edits no entry: the interfaces are rebuilt from the entries as read.
  if (!netBuild().editsObjectModel()) {
    rebuildInterfaces();
    return;
  }
  if (!record) return;
  const bool isClass = record->kind == SOM_ObjectClass || record->kind == SOM_Interaction;
  // A class goes in after its parent, so missing parents are added first by recursion, up to one
  // that is listed, unknown to the model or marked mom. The test against record itself stops a
  // class that names itself as parent.
  if (isClass && !record->parent.empty() && !isMomName(record->parent.c_str())) {
    bool parentListed = false;
    for (auto& e : entries)
      parentListed |= e->kind == record->kind && strcmp(e->name, record->parent.c_str()) == 0;
    HlaDef* model = owner ? &owner->def : nullptr;
    HlaClass* parent = !parentListed && model ? model->findParentClass(record) : nullptr;
    if (parent && parent != record && !parent->mom) addEntry(parent);
  }
  // findEntryIndex answers 0 for no match, so a record already listed with the same name, scope
  // and kind is not added twice.
  if (findEntryIndex(record->name.c_str(), record->parent.c_str(), record->kind) == 0) {
    auto e = std::make_unique<SomEntry>(this);
    e->id = nextEntryId();
    e->changeName(record->name.c_str());
    e->scope = record->parent;
    e->dataType = record->dataType;
    e->kind = record->kind;
    e->publish = direction == 0;
    e->subscribe = direction == 1;
    if (isClass)
      entries.push_back(std::move(e));
    else
      insertMember(std::move(e));
  }
  rebuildInterfaces();
}

// Adds a class and everything below it, and returns the index of the first record after that
// subtree. It relies on the model listing each class directly ahead of its children. For Base,
// attribute a, Tank, attribute gun of Tank, Other, a call on Base recurses into Tank, gets 4 back
// and stops at Other, whose parent differs.
int FedItem::addClassTree(HlaClass* record) {
  HlaDef* model = owner ? &owner->def : nullptr;
  if (!record || !model) return 0;
  auto& list = record->kind == SOM_Interaction ? model->interactionClasses : model->objectClasses;
  int at = -1;
  for (size_t i = 0; i < list.size(); i++)
    if (list[i].get() == record) at = (int)i;
  if (at < 0) return 0;
  addEntry(record);
  int i = at + 1;
  while (i < (int)list.size() && list[i]->parent == record->name) {
    HlaClass* next = list[i].get();
    if (next->kind == SOM_Attribute || next->kind == SOM_Parameter) {
      addEntry(next);
      i++;
    } else {
      // The nested call answers 0 when it cannot find the class, so the maximum guarantees that
      // the loop moves forward.
      i = std::max(i + 1, addClassTree(next));
    }
  }
  return i;
}

void FedItem::removeEntry(const char* n, const char* scope, int k) {
  if (!netBuild().editsObjectModel()) {
    rebuildInterfaces();
    return;
  }
  if (!n) return;
  for (size_t i = 0; i < entries.size();) {
    SomEntry* e = entries[i].get();
    if (e->kind != k || strcmp(e->name, n) != 0 || !e->sameScope(scope)) {
      i++;
      continue;
    }
    const bool isClass = e->isClass();
    // Members and subclasses scoped under it (by name or dotted path), subclasses with their
    // own members.
    std::vector<std::string> scopes{e->name, e->pathName()};
    // The erase destroys e, which is why its kind and scope names were copied beforehand.
    entries.erase(entries.begin() + (long)i);
    if (!isClass) break;
    // Removes the unbroken run that follows the class. Each subclass met adds its own names to
    // scopes, so its members go too: for Base, a, Tank, gun, Other, removing Base takes the first
    // four and ends at Other.
    while (i < entries.size()) {
      SomEntry* m = entries[i].get();
      bool under = false;
      for (const std::string& s : scopes) under |= m->sameScope(s.c_str());
      if (!under) break;
      if (m->isClass()) {
        scopes.push_back(m->name);
        scopes.push_back(m->pathName());
      }
      entries.erase(entries.begin() + (long)i);
    }
  }
  rebuildInterfaces();
}

int FedItem::renameEntry(const char* oldName, const char* scope, int k, const char* newName) {
  if (!netBuild().editsObjectModel()) return 0;   // nothing renamed in the engine build
  const char* ident = strToIdentifier(newName ? newName : "", nullptr);
  const std::string to = ident ? ident : "";
  // Refuses a name already used by an entry of the same kind and scope. This includes renaming an
  // entry to the name it has.
  for (auto& e : entries)
    if (e->kind == k && to == e->name && e->sameScope(scope)) return 0;
  for (size_t i = 0; i < entries.size(); i++) {
    SomEntry* e = entries[i].get();
    if (e->kind != k || !oldName || strcmp(e->name, oldName) != 0 || !e->sameScope(scope)) continue;
    e->changeName(to.c_str());
    // Members carry the class name as their scope, so they are changed with it; otherwise the
    // rebuild would no longer find their class.
    if (e->isClass())
      for (size_t j = i + 1; j < entries.size() && entries[j]->sameScope(oldName); j++)
        entries[j]->scope = to;
  }
  rebuildInterfaces();
  return 1;
}

// Merges a class into its parent, the nearest entry of the same kind before it. With Base, a,
// Tank, gun, the entry Base becomes Tank with the path "Base.Tank", a and gun get that path as
// scope, the old Tank goes and 0 is returned. The answer is -1 for a member or an unlisted entry,
// and the entry's own index when the class before it is not its parent.
int FedItem::collapseEntry(SomEntry* entry) {
  int at = indexOf(entry);
  if (at < 0) return -1;
  if (entry->isMember()) return -1;
  int p = at - 1;
  while (p >= 0 && entries[p]->kind != entry->kind) p--;
  if (p < 0 || !entry->sameScope(entries[p]->name)) return at;
  SomEntry* parent = entries[p].get();
  // Copies, because the parent is renamed just below while scopedUnder still needs its former
  // name.
  const std::string parentName = parent->name;
  const std::string entryName = entry->name;
  const std::string merged = std::string(parent->pathName()) + "." + entry->pathName();
  parent->changeName(entryName.c_str());
  parent->qualifiedName = merged;
  auto scopedUnder = [&](SomEntry* e) {
    return e->sameScope(parentName.c_str()) || e->sameScope(entryName.c_str());
  };
  for (int i = p + 1; i < (int)entries.size(); i++)
    if (i < at || (i > at && scopedUnder(entries[i].get()))) entries[i]->scope = merged;
  entries.erase(entries.begin() + at);
  rebuildInterfaces();
  return p;
}

// Returns the position counted from 1, so that 0 can mean not found. An empty scope matches any,
// and a given one must match exactly, without treating dots and underscores alike.
int FedItem::findEntryIndex(const char* n, const char* scope, int k) {
  for (size_t i = 0; i < entries.size(); i++) {
    SomEntry* e = entries[i].get();
    if (e->kind == k && n && strcmp(e->name, n) == 0 && (!scope || !scope[0] || e->scope == scope))
      return (int)i + 1;
  }
  return 0;
}

// An item of kind 0 drops interactions and their parameters, and an item of another kind drops
// everything else. Being active does not save an entry of the wrong sort.
void FedItem::pruneEntries() {
  for (auto& e : entries) e->checkActive();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [this](const std::unique_ptr<SomEntry>& e) {
                                 const bool interaction =
                                     e->kind == SOM_Interaction || e->kind == SOM_Parameter;
                                 return kind == 0 ? interaction : !interaction;
                               }),
                entries.end());
}

// Overwrites the flags of all entries, so individual settings are lost. A value other than 0 or 1
// leaves both flags off.
void FedItem::setDirection(int d) {
  direction = d;
  for (auto& e : entries) {
    e->publish = d == 0;
    e->subscribe = d == 1;
  }
}

void FedItem::setKind(int k) {
  kind = k;
  // Applies only while the item still waits for its relink. A later change of kind leaves the rate
  // alone.
  if (awaitsRelink && k == 1) rate.setPeriod(100000000.0f);
}

SomEntry* FedItem::findEntryById(int eid) {
  for (auto& e : entries)
    if (e->id == eid) return e.get();
  return nullptr;
}

SomEntry* FedItem::findEntryByName(const char* n) {
  for (auto& e : entries)
    if (n && strcmp(e->name, n) == 0) return e.get();
  return nullptr;
}

// Matches by kind, name and scope and not by id, so it can find the counterpart of an entry that
// belongs to another item.
SomEntry* FedItem::findEntryFor(const SomEntry* o) {
  if (!o) return nullptr;
  for (auto& e : entries)
    if (e->kind == o->kind && strcmp(e->name, o->name) == 0 && e->sameScope(o->scope.c_str()))
      return e.get();
  return nullptr;
}

SomEntry* FedItem::findActiveObject() {
  for (auto& e : entries)
    if (e->kind == SOM_ObjectClass && e->active) return e.get();
  return nullptr;
}

SomEntry* FedItem::findActiveInteraction() {
  for (auto& e : entries)
    if (e->kind == SOM_Interaction && e->active) return e.get();
  return nullptr;
}

int FedItem::countActiveClasses() {
  int n = 0;
  for (auto& e : entries) n += e->isClass() && e->active;
  return n;
}

int FedItem::hasTwoClasses() {
  int n = 0;
  for (auto& e : entries) n += e->isClass();
  return n >= 2;
}

SomEntry* FedItem::findClassEntry(SomEntry* m) {
  // An entry that is not listed gives -1, so the loop does not run and m is not touched, which
  // covers a null m too. The backward search returns the nearest earlier entry named by the scope.
  const int at = indexOf(m);
  for (int i = at - 1; i >= 0; i--)
    if (m->scope == entries[i]->name) return entries[i].get();
  return nullptr;
}

int FedItem::countMomEntries() {
  int n = 0;
  for (auto& e : entries) n += isMomName(e->scope.c_str());
  return n;
}

void FedItem::setEntryUsed(SomEntry* e, int value) {
  const int at = indexOf(e);
  if (at < 0) return;
  e->used = value;
  // Only entries of another kind are changed, so the mark reaches the members of a class but not
  // its subclasses, which share its kind.
  for (size_t i = at + 1; i < entries.size(); i++)
    if (entries[i]->scope == e->name && entries[i]->kind != e->kind) entries[i]->used = value;
}

void FedItem::setEntryActive(SomEntry* e, int value) {
  if (indexOf(e) < 0) return;
  e->active = value;
  // Switching a class off also clears the used mark on it and its members. Switching it on does
  // not set the mark again.
  if (value == 0 && e->isClass()) setEntryUsed(e, 0);
}

int FedItem::moveEntryUp(SomEntry* e) {
  const int at = indexOf(e);
  if (at <= 0) return 0;
  SomEntry* o = entries[at - 1].get();
  // Only direct neighbours of the same kind and scope trade places. Any other swap could put a
  // member ahead of its class or into another one, and the rebuild would nest it wrongly.
  if (o->kind != e->kind || o->scope != e->scope) return 0;
  std::swap(entries[at - 1], entries[at]);
  rebuildInterfaces();
  return 1;
}

int FedItem::moveEntryDown(SomEntry* e) {
  const int at = indexOf(e);
  if (at < 0 || at + 1 >= (int)entries.size()) return 0;
  SomEntry* o = entries[at + 1].get();
  if (o->kind != e->kind || o->scope != e->scope) return 0;
  std::swap(entries[at + 1], entries[at]);
  rebuildInterfaces();
  return 1;
}

// --- the variable interface ----------------------------------------------------------------------

void FedItem::rebuildInterfaces() {
  // Turns the flat list into nested groups in one pass. With Tank (scope Base), pos (scope Tank)
  // and Ship (scope Base), the first group is Base and holds Tank, pos opens a nested group Tank
  // under that variable, and Ship finds the interface named Base and returns to its group.
  dropOwnedInterface(iface);
  CInterface* group = nullptr;
  Variable* last = nullptr;
  std::vector<Variable*> stack;
  auto newSet = [this](const char* setName, UsrInterface** set) {
    *set = new UsrInterface(this, setName);
    auto* g = new CInterface(setName);
    g->owner = *set;
    (*set)->add(g);
    return g;
  };
  for (auto& e : entries) {
    const char* scope = e->scope.c_str();
    if (!group) {
      // With exactly one entry of MOM scope, the first group is named after the entry itself and
      // otherwise after its scope.
      const char* setName = countMomEntries() == 1 ? e->name : scope;
      UsrInterface* set = nullptr;
      group = newSet(setName, &set);
      if (!iface) {
        iface = set;
      } else {  // an interface without a group: the group joins it
        group->owner = iface;
        // The group is taken out of the temporary set before the set is deleted, so that it lives
        // on in iface.
        set->classes.clear();
        iface->add(group);
        delete set;
      }
    } else if (strcmp(group->name, scope) != 0) {
      // Searches the variables from the newest back, so that the closest one of that name is
      // taken.
      int found = -1;
      for (int i = (int)stack.size() - 1; i >= 0 && found < 0; i--)
        if (strcmp(stack[i]->name, scope) == 0) found = i;
      bool placed = false;
      if (found >= 0) {
        // Cuts off what came after the variable found, so that deeper variables cannot attract
        // later entries.
        stack.resize(found + 1);
        if (Variable* v = stack.back(); v->nested) {
          group = v->nested->classes.count() > 0 ? v->nested->classes.get(0) : nullptr;
          placed = group != nullptr;
        }
      }
      if (!placed) {
        if (iface && strcmp(iface->name, scope) == 0 && iface->classes.count() > 0) {
          group = iface->classes.get(0);
        } else if (last && !last->nested) {
          UsrInterface* set = nullptr;
          group = newSet(scope, &set);
          // The constructor set the item as owner, but a nested set belongs to the variable it
          // hangs from.
          set->ownerObject = nullptr;
          set->owningVariable = last;
          last->nested = set;
        } else {  // nowhere to hang it: a group of the item's own interface
          group = new CInterface(scope);
          group->owner = iface;
          iface->add(group);
        }
      }
    }
    Variable* v = group->addVariable(e->name, nullptr);
    if (!v) continue;
    // The entry id links the variable back to its entry. It is narrowed to 16 bits here.
    v->index = (int16_t)e->id;
    last = v;
    stack.push_back(v);
  }
  // An item without entries still ends up with an interface, named after the item.
  if (!iface) iface = new UsrInterface(this, name);
}

// --- references ----------------------------------------------------------------------------------

void FedItem::addReference(Base* obj) {
  if (!obj) return;
  for (const PairedObject& p : pairedObjects)
    if (p.object == obj) return;
  pairedObjects.push_back(PairedObject{obj->id, 1, obj});
}

void FedItem::removeReference(Base* obj) {
  // Compares object pointers, so it works on resolved references; removeReferenceId serves those
  // known only by number.
  pairedObjects.erase(std::remove_if(pairedObjects.begin(), pairedObjects.end(),
                                     [obj](const PairedObject& p) { return p.object == obj; }),
                      pairedObjects.end());
}

void FedItem::removeReferenceId(int rid) {
  pairedObjects.erase(std::remove_if(pairedObjects.begin(), pairedObjects.end(),
                                     [rid](const PairedObject& p) { return p.id == rid; }),
                      pairedObjects.end());
}

// Renames the reference with this id or adds one, cutting the name to its 80-byte field. The
// pointer returned leads into refs, so do not hold it while references are added or removed.
FedItem::ObjectRef* FedItem::setRefName(int rid, const char* n) {
  if (ObjectRef* r = findRef(rid)) {
    r->name = fieldCut(n ? n : "", 80);
    return r;
  }
  refs.push_back(ObjectRef{0, rid, fieldCut(n ? n : "", 80)});
  return &refs.back();
}

FedItem::ObjectRef* FedItem::findRef(int rid) {
  for (ObjectRef& r : refs)
    if (r.id == rid) return &r;
  return nullptr;
}

void FedItem::removeRef(int rid) {
  for (size_t i = 0; i < refs.size(); i++)
    if (refs[i].id == rid) {
      refs.erase(refs.begin() + (long)i);
      return;
    }
}

// Only the sign of delta counts, and 0 does nothing. The list holds who uses the item, not how
// often.
void FedItem::usedBy(int delta, Base* user) {
  if (!user) return;
  if (delta > 0)
    users.addElem(user, UNIQ);
  else if (delta < 0)
    users.removeObj(user, MKEEP);
}

// A prefix takes precedence over the base class: prefix "P" and name "Tank" give "P-Tank". Without
// a prefix the base class and a colon go in front, or else the name stands alone.
const char* fedItemLabel(Base* obj, const char* prefix) {
  if (!obj) return "";
  const char* n = obj->name ? obj->name : "";
  if (prefix && prefix[0]) return strAdd(prefix, "-", n);
  auto* coded = dynamic_cast<BaseObj*>(obj);
  if (coded && coded->baseClass && coded->baseClass[0]) return strAdd(coded->baseClass, ":", n);
  return strAdd(n, "");
}

// --- single-item files ---------------------------------------------------------------------------

std::string FedItem::fileExtension() const {
  // Four bytes hold the three letters and the terminator. Direction 1 with kind 0 gives "fso", and
  // direction 0 with kind 1 gives "fpi".
  char ext[4];
  snprintf(ext, sizeof ext, "f%c%c", direction ? 's' : 'p', kind ? 'i' : 'o');
  return ext;
}

int FedItem::exportFile(const char* p) {
  return writeExchange(exchangePath(p, fileExtension().c_str()), TT_FedItem,
                       [this](FILE* f) { return write(f); });
}

int FedItem::importFile(const char* p, const char* ext) {
  const std::string e = ext && ext[0] ? ext : fileExtension();
  // An item that is in no manager falls back on the list of the networks it is linked to when
  // looking for namesakes.
  FedList* list = owner ? owner : fedListOf(networks);
  return importSingle(this, p, e.c_str(), TT_FedItem, "federation item", [list] {
    return namesakesIn(list, &FedList::items);
  });
}
