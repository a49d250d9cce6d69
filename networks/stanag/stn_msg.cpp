/*
 * Keeps the messages sent and received over a STANAG 4586 link, draws them as boxes on either side
 * of a divider, and saves, loads, imports and exports them. A message refers to a definition and
 * has an interface of its own; the list owns the messages, the definitions, two folder trees and
 * the link settings. Reading gives a message just the name of its definition, so relinkAll must
 * follow a load to turn names into pointers. Box positions are stored relative to the divider, and
 * the drawn ones are recomputed from them. While a model runs, records bearing a message's name
 * control its highlight.
 */
#include "networks/stanag/stn_msg.h"

#include <cstdlib>
#include <cstring>

#include "core/identifiers.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/net_manager.h"

namespace {

const char* const kReceivedSource = "// message is type QSharedPointer<Object Type>\n\n";
const char* const kSentSource =
    "// msg is type QSharedPointer<Message>\n// message must de declared according to "
    "msg->getType()\n// QSharedPointer<T> message = qSharedPointerDynamicCast<T>(msg);\n\n";

// The flag word of a runtime record: its second text, read within its field, as a number.
int recordFlag(const MonRecord* msg) {
  // A text without a leading number reads as 0, which is the value both runtime handlers act on.
  char text[sizeof msg->text2];
  copyFieldText(text, sizeof text, msg->text2, sizeof msg->text2);
  return atoi(text);
}

// A single-message or list file: "<folder><base>.<ext>", or the shared folder of the data
// folder for a bare name.
std::string messagePath(const char* path, const char* ext) { return exchangePath(path, ext); }

}  // namespace

// --- StnMsg ------------------------------------------------------------------------------------

StnMsg::StnMsg(int px, int py, const char* msgName) : CopiedItem(TT_StnMsg, msgName) {
  if (!msgName || !msgName[0]) changeName("");  // named by the list it joins
  // The message owns its interface; the destructor, copyInto and read all rely on that.
  iface = new UsrInterface(this, name);
  if (!netBuild().laysOutBoxes()) {
    // The engine build: the position as given, no box, no networks container.
    storedX = px;
    storedY = py;
    width = height = 0;
    return;
  }
  // Must come before the next two lines, which need the size. The given point is the centre of the
  // box: at 60 by 40, px 100 gives a left edge of 70. The height that fitSize picked is replaced
  // by py.
  fitSize();
  storedX = px - width / 2;
  storedY = py - height / 2;
  updatePosition();
  linkNetworks(this, currentNetworksLink());
}

// Copies through copyInto; a null source leaves a message with its default values.
StnMsg::StnMsg(StnMsg* source) : CopiedItem(TT_StnMsg, nullptr) {
  if (source) source->copyInto(this);
}

StnMsg::~StnMsg() {
  if (iface) {
    iface->clear(ALL);
    delete iface;
  }
}

// Direction 1 gets the text for received messages and any other value the one for sent ones. Both
// are constants, so the caller must not free or change them.
const char* StnMsg::defaultSource() { return direction == 1 ? kReceivedSource : kSentSource; }

// The definition and the owner are shared with the source, while the interface is duplicated, so
// that each message can delete its own. Nothing happens for a null target or for the message
// itself.
void StnMsg::copyInto(StnMsg* target) {
  if (!target || target == this) return;
  target->copyFrom(this);
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->rate = rate;
  target->direction = direction, target->msgMark = msgMark, target->off = off;
  target->eventName = eventName;
  target->definition = definition;
  target->definitionName = definitionName;
  target->owner = owner;
  target->x0 = x0, target->y0 = y0, target->width = width, target->height = height;
  target->storedX = storedX, target->storedY = storedY;
  // The target's old interface is released before its pointer is overwritten, or it would leak.
  if (target->iface) {
    target->iface->clear(ALL);
    delete target->iface;
  }
  target->iface = iface ? iface->duplicate() : nullptr;
  // A negative number marks the copy as not yet numbered; StnMsgList::add gives such an item a new
  // one.
  target->id = -1;
}

// Writes the fields in the order read() expects them; a change here needs the same change there,
// with a version test for older files.
int StnMsg::write(FILE* f) {
  if (!BaseObj::write(f)) return 0;
  fileWriteString(f, eventName.c_str());
  fprintf(f, "%d\t%d\n", direction, msgMark);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", storedX, storedY, width, height, off);
  rate.write(f);
  // The reader expects an interface record in every message, so an empty interface is made when
  // there is none.
  if (!iface) iface = new UsrInterface(this, name);
  if (!iface->write(f)) return 0;
  // An unresolved definition name is kept, so that a save does not drop it.
  const char* def = definition && definition->name ? definition->name
                    : !definitionName.empty()       ? definitionName.c_str()
                                                     : "NULL";
  fprintf(f, "%s\n", def);
  // Looks at the stream's error state once for all the prints above.
  return !ferror(f);
}

// Clears the message before reading, so a failure leaves it partly filled. Callers drop it then,
// or try the file on a scratch message first, as importFile does.
int StnMsg::read(FILE* f, int v) {
  clear();
  if (!BaseObj::read(f, v)) return 0;
  RecordIn in(f, "STANAG 4586 message");
  if (!readField(in, &eventName, 80, true, "event name") || !in.num(&direction, "direction") ||
      !in.num(&msgMark, "mark") || !in.num(&storedX, "box") || !in.num(&storedY, "box") ||
      !in.num(&width, "box") || !in.num(&height, "box") || !in.num(&off, "off"))
    return 0;
  if (!rate.read(f, v)) return in.fail("rate");
  if (!iface) iface = new UsrInterface(this, name);
  if (!iface->read(f, v)) return in.fail("interface");
  std::string def;
  if (dbReadWord(f, def, 255) != 1) return in.fail("definition name");
  // "NULL" is the written form of no definition and becomes an empty name. The pointer stays null
  // until relink() looks the name up.
  definitionName = def == "NULL" ? "" : def;
  definition = nullptr;
  updatePosition();
  return 1;
}

// The wanted name is first turned into an identifier. The interface is renamed before the base
// object because it must be told the old name, which is still in place at that point.
int StnMsg::rename(const char* newName, int check) {
  const char* ident = strToIdentifier(newName ? newName : "", nullptr);
  std::string candidate = ident ? ident : "";
  if (!candidate.empty() && (!name || candidate != name) && iface)
    iface->renameInterface(name ? name : "", candidate.c_str());
  return BaseObj::rename(candidate.c_str(), check);
}

// storedY counts from the divider, negative above it, and y0 is the place on the diagram. With
// storedY -160 and the divider at 400, y0 is 240. Call this after each change of the stored values
// or of the divider.
void StnMsg::updatePosition() {
  x0 = storedX;
  y0 = storedY + diagramScrollY();
}

// Takes stored coordinates, relative to the divider, whereas moveTo takes diagram coordinates.
void StnMsg::setPosition(int px, int py) {
  storedX = px;
  storedY = py;
  updatePosition();
}

void StnMsg::fitSize() {
  width = 60;
  height = 40;
  // A received box starts 120 below the divider. A sent one ends 120 above it: at height 40 its
  // top is at -160 and its bottom at -120.
  storedY = direction == 1 ? 120 : -120 - height;
  updatePosition();
}

// Shifts the stored position alone, without the lock, handle and divider rules of moveTo.
void StnMsg::moveBy(int dx, int dy) {
  storedX += dx;
  storedY += dy;
  updatePosition();
}

// Resizes by the grabbed side when handle is 1 to 4 (left, top, right, bottom), and otherwise
// centres the box on the point. The result is held on the box's own side of the divider and stored
// relative to it.
void StnMsg::moveTo(int px, int py) {
  const int divider = diagramScrollY();
  // The offset from the corner is recorded before the lock test, so a locked box gets it too.
  word3 = px - x0;
  word4 = py - y0;
  if (locked) return;
  int left = x0, top = y0, w = width, h = height;
  if (handle >= 1 && handle <= 4) {
    switch (handle) {
      // The opposite edge stays put: with left 100 and width 60, a drag to 80 gives left 80 and
      // width 80, so the right edge is still at 160.
      case 1: w += left - px, left = px; break;
      case 2: h += top - py, top = py; break;
      case 3: w = px - left; break;
      case 4: h = py - top; break;
      default: break;
    }
    if (w < 5) w = 5;
    if (h < 5) h = 5;
  } else {
    left = px - w / 2;
    top = py - h / 2;
  }
  // A sent box must stay above the divider and a received one below it. With the divider at 400
  // and height 40, a sent box with its top at 380 is set back to 360. Dropping the handle makes
  // the next move place the box by its centre.
  if (direction == 0 && top + h > divider) {
    top = divider - h;
    handle = -1;
  } else if (direction == 1 && top < divider) {
    top = divider;
    handle = -1;
  }
  width = w;
  height = h;
  storedX = left;
  storedY = top - divider;
  updatePosition();
}

// Gives the middle of side h, numbered as in moveTo, or the centre for other values, in scaled
// units. A 60 by 40 box at (100, 200) has its right side at (160, 220), which scale 2 turns into
// (320, 440).
void StnMsg::getPos(int h, int out[2]) {
  const float s = scale;
  int px = x0 + width / 2, py = y0 + height / 2;
  switch (h) {
    case 1: px = x0; break;
    case 2: py = y0; break;
    case 3: px = x0 + width; break;
    case 4: py = y0 + height; break;
    default: break;
  }
  out[0] = (int)(px * s);
  out[1] = (int)(py * s);
}

int StnMsg::hitSide(int px, int py) { return hitHandle(this, px, py, 0, 4); }

int StnMsg::relink() {
  // The name read from the file, else the bound definition's (a second relink finds it again).
  std::string wanted = !definitionName.empty() ? definitionName
                       : definition && definition->name ? definition->name
                                                         : "";
  // Without an owner there is no list to search, so the message becomes unbound but its name is
  // kept for a later call.
  definition = owner && !wanted.empty() ? owner->definitions.findByName(wanted.c_str()) : nullptr;
  // An unresolved name is kept, so that a later save does not drop it.
  definitionName = definition ? "" : wanted;
  linkNetworks(this, networksLink(owner ? owner->owner : nullptr));
  needsRelink = 0;
  return 0;
}

// Needs the final name of the message, which is why importFile calls it after the renaming.
void StnMsg::afterLoad() {
  if (iface) {
    iface->removeDuplicates();
    iface->syncNames(this);
  }
}

// Returns the first problem found, or null for none. The definition is tested first because the
// next test goes through it.
const char* StnMsg::check() {
  if (!definition) return "Cannot find definition message!";
  if (const char* m = definition->check()) return m;
  return iface ? iface->checkValues() : nullptr;
}

// Counts down by one per call, stops at 0 and returns what is left.
int StnMsg::decHighlight() {
  if (highlight > 0) return --highlight;
  return 0;
}

// Records for other names are ignored and give 0. A flag of 0 switches the highlight off; any
// other flag leaves it alone, and the record's value is returned either way.
int StnMsg::onRuntimeMsg(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  if (recordFlag(msg) == 0) highlight = 0;
  return msg->value;
}

// Differs from onRuntimeMsg in that a flag of 0 loads the highlight from the record's value, and
// the highlight is what is returned.
int StnMsg::onRuntimeMsgTyped(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  if (recordFlag(msg) == 0) highlight = (int16_t)msg->value;
  return highlight;
}

int StnMsg::exportFile(const char* p) {
  auto body = [this](FILE* f) { return write(f); };
  return writeExchange(messagePath(p, extension()), TT_StnMsg, body);
}

int StnMsg::importFile(const char* p, const char* ext) {
  std::string file = messagePath(p, ext ? ext : extension());
  int v = 0;
  // Checked on a scratch message first: this one changes only when the whole file reads.
  FILE* f = openCheckedExchange(file, TT_StnMsg, "message", [](FILE* in, int version) {
    StnMsg scratch(0, 0, "");
    return scratch.read(in, version);
  }, &v);
  if (!f) return 0;
  int ok = read(f, v);
  fclose(f);
  if (!ok) return 0;
  // Binds the definition name just read, then settles the message's own name within the owner, and
  // leaves the interface to the end so that it sees the result.
  relink();
  std::string own = name ? name : "";
  rename(own.c_str(), 0);
  if (owner) renameImported(owner, &owner->list, this, TT_StnMsg);
  afterLoad();
  BaseItem::newId();
  return 1;
}

// --- StnMsgList --------------------------------------------------------------------------------

StnMsgList::StnMsgList() : BaseItem(TT_Stn4586, "STANAG-4586-MSG") {
  counter = rand15() % 51;
  // The definitions reach the edition in the link settings through this pointer; their importers
  // compare with it or set it.
  definitions.messages = this;
  nameFolderTree(sentFolders, TT_Stn4586, name, "Sent");
  nameFolderTree(receivedFolders, TT_Stn4586, name, "Received");
}

StnMsgList::~StnMsgList() { clearAll(1); }

Base* StnMsgList::find(const char* n, const char*) { return findByName(n); }

StnMsg* StnMsgList::findMessage(const char* n) {
  return n ? static_cast<StnMsg*>(list.findByName(n)) : nullptr;
}

// Messages and definitions share one space of names, and a message is found before a definition of
// the same name.
Base* StnMsgList::findByName(const char* n) {
  if (StnMsg* m = findMessage(n)) return m;
  return definitions.findByName(n);
}

// Sent folders are searched before received ones. Whatever is not found here, of any type, is
// passed on to the definitions.
Base* StnMsgList::findByTypeName(int type, const char* n) {
  if (type == TT_Folder) {
    if (Base* f = sentFolders.findFolder(n)) return f;
    if (Base* f = receivedFolders.findFolder(n)) return f;
  } else if (type == TT_StnMsg) {
    if (StnMsg* m = findMessage(n)) return m;
  }
  return definitions.findByTypeName(type, n);
}

Base* StnMsgList::findByTypeId(int type, int id) {
  if (type == TT_Folder) {
    if (Base* f = sentFolders.findFolderId(id)) return f;
    if (Base* f = receivedFolders.findFolderId(id)) return f;
  } else if (type == TT_StnMsg) {
    for (int i = 0; i < list.count(); i++)
      if (list.get(i)->id == id) return list.get(i);
  }
  return definitions.findByTypeId(type, id);
}

// Asks the definitions first, the reverse of findByName.
Base* StnMsgList::findById(int id) {
  if (Base* d = definitions.findById(id)) return d;
  for (int i = 0; i < list.count(); i++)
    if (list.get(i)->id == id) return list.get(i);
  return nullptr;
}

int StnMsgList::newId() {
  list.newIds();
  definitions.newId();
  sentFolders.renumber();
  receivedFolders.renumber();
  return 0;
}

// The order of these records is the file format that readBody follows. Messages come before
// definitions, so they are saved with definition names and not with positions in a list.
void StnMsgList::writeBody(FILE* f) {
  writeFlags(f);
  settings.rate.write(f);
  fprintf(f, "%d\t%d\t%d\n", settings.edition, settings.off, settings.port);
  fileWriteString(f, settings.address.c_str());
  fileWriteString(f, settings.text.c_str());
  for (const std::string& s : settings.texts) fileWriteString(f, s.c_str());
  fprintf(f, "%d\t%d\t%d\n", counter, settings.off, reserved);
  fprintf(f, "%d\n", list.count());
  for (int i = 0; i < list.count(); i++) list.get(i)->write(f);
  definitions.write(f);
  sentFolders.write(f);
  receivedFolders.write(f);
}

int StnMsgList::readBody(FILE* f, int v) {
  RecordIn in(f, "STANAG 4586 manager");
  int flag = 0;
  // Fields added in later versions are read only when the file is new enough, and otherwise keep
  // the value they had; here that means a flag of 0.
  if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
  free(path);
  path = nullptr;
  locked = flag;
  StnLinkSettings& s = settings;
  if (!s.rate.read(f, v)) return in.fail("link rate");
  if (!in.num(&s.edition, "edition") || !in.num(&s.off, "link off")) return 0;
  if (v >= 320 && (!in.num(&s.port, "port") || !readField(in, &s.address, 0, false, "group address")))
    return 0;
  if (!readField(in, &s.text, 256, false, "link text")) return 0;
  for (std::string& t : s.texts)
    if (!readField(in, &t, 80, false, "link texts")) return 0;
  int offAgain = 0, n = 0;
  if (!in.num(&counter, "counter") || !in.num(&offAgain, "link off") ||
      !in.num(&reserved, "reserved word"))
    return 0;
  // The link switch is stored twice in the file. The second value replaces the first and is
  // reduced to 0 or 1.
  s.off = offAgain != 0;
  if (!readCount(in, &n, 8, "STANAG 4586 messages")) return 0;
  for (int i = 0; i < n; i++) {
    // The arguments are placeholders that read() overwrites. A message that fails is not in the
    // list yet, so it has to be deleted here.
    StnMsg* m = new StnMsg(0, 0, "");
    if (!m->read(f, v)) {
      delete m;
      return in.fail("STANAG 4586 message");
    }
    // The owner is enough for now. The definitions follow later in the file, so binding waits for
    // relinkAll.
    m->owner = this;
    list.addElem(m, UNIQ);
  }
  if (!definitions.read(f, v)) return in.fail("STANAG 4586 definitions");
  if (v > 526 && (!sentFolders.read(f, v) || !receivedFolders.read(f, v)))
    return in.fail("message folders");
  return 1;
}

// Takes ownership of the message and returns it, or null for null. The number is given first
// because the fallback names below are built from it.
StnMsg* StnMsgList::add(StnMsg* m) {
  if (!m) return nullptr;
  if (m->id < 0) m->BaseItem::newId();
  // The engine build: no unique name, no networks container, no folder.
  const bool files = netBuild().filesObjects();
  if (files && (!m->name || !m->name[0])) {
    const char* tag = getTypeTag(TT_StnMsg);
    std::string n = makeUniqueName(tag, nullptr);
    // A name already used by a message or a definition is replaced by the type tag and the number,
    // as in "tag_12". If the checked rename refuses, the number is added to the current name, and
    // the last rename goes through without a check.
    if (findByName(n.c_str())) n = std::string(tag) + "_" + std::to_string(m->id);
    if (!m->rename(n.c_str(), 1)) n = std::string(m->name ? m->name : "") + "_" + std::to_string(m->id);
    m->rename(n.c_str(), 0);
  }
  m->owner = this;
  if (files) linkNetworks(m, networksLink(owner));
  list.addElem(m, UNIQ);
  // The direction picks the tree, and the message is filed only when a folder of that tree is
  // current.
  FolderMgr& tree = m->direction == 1 ? receivedFolders : sentFolders;
  if (files && tree.current) tree.current->add(m);
  list.sortByName();
  return m;
}

StnMsg* StnMsgList::createMessage(int x, int y, const char* n) { return add(new StnMsg(x, y, n)); }

// Counts by pointer, so messages not yet relinked are not included; a null definition gives 0.
int StnMsgList::countUsers(StnDef* def) {
  int n = 0;
  for (int i = 0; i < list.count(); i++)
    if (def && static_cast<StnMsg*>(list.get(i))->definition == def) n++;
  return n;
}

GfxObjList* StnMsgList::getObjList(int direction) {
  // One list serves all calls: the next call empties and refills it, for either direction. Callers
  // must not free it or keep it.
  static GfxObjList objects("StnMsgList::getObjList");
  objects.clear();
  for (int i = 0; i < list.count(); i++)
    if (static_cast<StnMsg*>(list.get(i))->direction == direction) objects.addElem(list.get(i));
  objects.sortByName();
  return &objects;
}

int StnMsgList::renameObject(const char* oldName, const char* newName) {
  // Refused when any message or definition has the new name, which includes renaming an object to
  // its present name.
  if (findByName(newName)) return 0;
  if (StnMsg* m = findMessage(oldName)) {
    m->rename(newName, 0);
    return 1;
  }
  return definitions.renameObject(oldName, newName);
}

int StnMsgList::removeByType(int type, const char* n) {
  if (type == TT_StnDef) return definitions.remove(definitions.findByName(n));
  if (type == TT_StnMsg) return remove(findMessage(n));
  return 0;
}

// A definition is handed to its own list. A message must belong to this list, or nothing is
// removed and 0 is returned.
int StnMsgList::remove(Base* obj) {
  if (!obj) return 0;
  if (obj->type == TT_StnDef) return definitions.remove(static_cast<StnDef*>(obj));
  if (obj->type != TT_StnMsg || !list.hasElem(obj)) return 0;
  // Links and folder entries go before the object is deleted, or they would be left pointing at
  // freed memory.
  list.unlinkAll(obj);
  definitions.list.unlinkAll(obj);
  definitions.folders.removeMember(obj);
  sentFolders.removeMember(obj);
  receivedFolders.removeMember(obj);
  return list.removeObj(obj, MDELETE) > 0;
}

void StnMsgList::unlinkAll(Base* obj) {
  for (int i = 0; i < list.count(); i++) {
    StnMsg* m = static_cast<StnMsg*>(list.get(i));
    if (m->definition == obj) {
      // The name is kept when the pointer is dropped, so a save still writes it and a later relink
      // can find a definition of that name. The object must therefore still exist during this
      // call.
      m->definitionName = obj->name ? obj->name : "";
      m->definition = nullptr;
    }
    m->unlink(obj);
  }
  definitions.list.unlinkAll(obj);
  definitions.folders.removeMember(obj);
  sentFolders.removeMember(obj);
  receivedFolders.removeMember(obj);
}

namespace {

Base* findInMessages(void* context, int type, const char* name) {
  return static_cast<StnMsgList*>(context)->findByTypeName(type, name);
}

}  // namespace

void StnMsgList::relinkAll() {
  for (int i = 0; i < list.count(); i++) {
    StnMsg* m = static_cast<StnMsg*>(list.get(i));
    m->owner = this;
    m->relink();
  }
  definitions.relinkAll();
  // Messages bound after the definitions have their final names.
  for (int i = 0; i < list.count(); i++) static_cast<StnMsg*>(list.get(i))->relink();
  // Folder members are looked up by name through findInMessages, so this has to wait until
  // messages and definitions are linked.
  relinkFolderTree(sentFolders, findInMessages, this);
  relinkFolderTree(receivedFolders, findInMessages, this);
  list.sortByName();
}

// Deletes the messages and empties both folder trees; the definitions go too when full is set, as
// in the destructor.
void StnMsgList::clearAll(int full) {
  if (full) definitions.clear();
  for (int i = 0; i < list.count(); i++) list.get(i)->clear();
  list.clean(MDELETE);
  sentFolders.clear();
  receivedFolders.clear();
}

// Forgets the definitions' file path and the current folders but leaves the contents alone. With
// no current folder, add() files new messages nowhere.
void StnMsgList::reset() {
  free(definitions.path);
  definitions.path = nullptr;
  sentFolders.current = nullptr;
  receivedFolders.current = nullptr;
}

const char* StnMsgList::check() {
  // With the link switched off, faults in messages or definitions are not reported.
  if (settings.off) return nullptr;
  if (const char* m = list.check()) return m;
  return definitions.check();
}

const char* StnMsgList::checkData() { return list.checkData(); }

void StnMsgList::deselectAll() {
  list.deselectAll();
  definitions.deselectAll();
  sentFolders.deselect(ALL);
  receivedFolders.deselect(ALL);
}

void StnMsgList::clearMarks() {
  for (int i = 0; i < list.count(); i++) static_cast<StnMsg*>(list.get(i))->msgMark = 0;
  sentFolders.clearMarks();
  receivedFolders.clearMarks();
}

// Needed whenever the divider has moved, since the drawn positions depend on it and the stored
// ones do not.
void StnMsgList::updateGeometry() {
  for (int i = 0; i < list.count(); i++) static_cast<StnMsg*>(list.get(i))->updatePosition();
}

void StnMsgList::copyTo(StnMsgList* other) {
  if (!other || other == this) return;
  copyItem(other);
  for (int i = 0; i < list.count(); i++) {
    // The copy still points at this list's definition. Because its owner is the other list, a
    // relink there finds the definition of the same name in that list.
    StnMsg* copy = new StnMsg(static_cast<StnMsg*>(list.get(i)));
    copy->owner = other;
    other->list.addElem(copy);
  }
  definitions.copyTo(&other->definitions);
}

void StnMsgList::collectItems(GfxObjList* out) {
  if (!out) return;
  for (int i = 0; i < list.count(); i++) out->addElem(list.get(i), UNIQ);
}

void StnMsgList::markUsedDefinitions() {
  // All marks are cleared before any is set, so a definition whose last message has gone ends up
  // unused.
  for (int i = 0; i < definitions.list.count(); i++)
    static_cast<StnDef*>(definitions.list.get(i))->used = 0;
  for (int i = 0; i < list.count(); i++)
    if (StnDef* d = static_cast<StnMsg*>(list.get(i))->definition) d->used = 1;
}

int StnMsgList::searchCode(const char* pattern, const char* replacement, int replace,
                           int nameOnly, GfxObjList* hits) {
  return BaseList::searchCode(pattern, replacement, replace, nameOnly, hits);
}

int StnMsgList::exportFile(const char* p) {
  return writeExchangeBody(messagePath(p, "4586"), TT_StnMsg, this);
}

int StnMsgList::importFile(const char* p) {
  // Builds the path as exportFile does, so the name given for an export also finds the file again.
  return importCheckedExchange(this, messagePath(p, "4586"), TT_StnMsg, "STANAG 4586 manager");
}
