#include "networks/cigi/cigi_list.h"

#include <cstdlib>
#include <cstring>

#include "core/kernel_flavour.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "networks/net_io.h"
#include "networks/net_list.h"
#include "networks/networks.h"
#include "networks/stanag/stn_def.h"

// --- CigiSettings --------------------------------------------------------------------------------

const char* const kCigiControlDefault =
    "// User setting of the IG Control message\n// Use igCtrl variable (class CigiIGCtrlVx); \n\n";

void CigiSettings::write(FILE* f) {
  for (int c : {Variables, Init, Runtime}) writeCode(f, c);
  fprintf(f, "%d\n", linkMode);
  fprintf(f, "%d\t%d\t%d\t%d\n", hostPort, igPort, synchronous, versionCode);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", dbNumber, smoothingOff, igTrace, stampValid,
          trace, startupWait, waitForIg, reserved);
  fileWriteString(f, address.c_str());
  for (int c : {Control, Include}) writeCode(f, c);
  dbNumberVariable.write(f);
  fileWriteString(f, variablePath.c_str());
}

int CigiSettings::read(RecordIn& in, int v) {
  if (!in.code(&codes[Variables], v, "variables code")) return 0;
  if (v > 469 && (!in.code(&codes[Init], v, "init code") ||
                  !in.code(&codes[Runtime], v, "runtime code") ||
                  !in.num(&linkMode, "link mode")))
    return 0;
  if (v > 390 && !readPorts(in, v)) return 0;
  if (v > 470) {
    if (!in.code(&codes[Control], v, "control code")) return 0;
    if (v <= 479 || (v >= 500 && v <= 505)) {
      if (kernelIsEngine())
        codes[Control].freeText();
      else
        setCodeText(&codes[Control], kCigiControlDefault);
    }
  }
  if (v > 473 && !in.code(&codes[Include], v, "include code")) return 0;
  if (v > 535) {
    if (!in.ok() || !dbNumberVariable.read(in.file(), v))
      return in.fail("database-number variable");
    if (!in.token(&variablePath, "variable file path")) return 0;
  }
  return 1;
}

void CigiSettings::writeCode(FILE* f, int c) {
  static const char* const names[5] = {"include", "variables", "init", "runtime", "control"};
  writeOwnedCode(f, &codes[c], 101, 1, c + 1, names[c]);
}

int CigiSettings::readPorts(RecordIn& in, int v) {
  if (!in.num(&hostPort, "host-to-IG port") || !in.num(&igPort, "IG-to-host port") ||
      !in.num(&synchronous, "synchronous") || !in.num(&versionCode, "version code"))
    return 0;
  if ((v >= 480 && v <= 499) || v >= 506) {
    if (!in.num(&dbNumber, "database number") || !in.num(&smoothingOff, "smoothing off"))
      return 0;
    if (v >= 516 && !in.num(&igTrace, "IG trace")) return 0;
    if (v >= 517 && (!in.num(&stampValid, "time stamp valid") || !in.num(&trace, "trace") ||
                     !in.num(&startupWait, "start-up wait") ||
                     !in.num(&waitForIg, "wait for the IG")))
      return 0;
    if (v >= 539 && !in.num(&reserved, "reserved flag")) return 0;
  } else {
    int dropped = 0;
    if (!in.num(&dropped, "port line")) return 0;
  }
  return in.token(&address, "IG address", 20);
}

const char* CigiSettings::check() {
  const int n = atoi(address.substr(0, 3).c_str());
  const bool multicast = n >= 224 && n <= 239;
  if (linkMode == 0 && multicast) return "CIGI: Unicast and IP are incompatible!";
  if (linkMode != 0 && !multicast) return "CIGI: Multicast and IP are incompatible!";
  return nullptr;
}

void CigiSettings::bindDatabaseNumber() {
  Variable& v = dbNumberVariable;
  if (!v.comment || !v.comment[0]) return;
  dbNumber = (int16_t)atoi(v.value[0] ? v.value : v.defaultValue);
}

void CigiSettings::setIgStatus(const void* record, size_t size) {
  if (!record || size < sizeof igStatus + sizeof igStatusWord) return;
  memcpy(igStatus, record, sizeof igStatus);
  memcpy(&igStatusWord, static_cast<const uint8_t*>(record) + sizeof igStatus,
         sizeof igStatusWord);
}

void CigiSettings::clearIgStatus() {
  memset(igStatus, 0, sizeof igStatus);
  igStatusWord = 0;
}

// --- PacketList ----------------------------------------------------------------------------------

PacketList::PacketList() : BaseItem(101, "CIGI-MSG") {
  nameFolderTree(sendFolders, 101, name, "folders_s");
  nameFolderTree(receiveFolders, 101, name, "folders_r");
}

PacketList::~PacketList() { clearAll(1); }

PacketList* cigiManagerOf(Base* link) {
  Networks* n = Networks::of(link ? link : currentNetworksLink());
  return n ? &n->cigi : nullptr;
}

Base* PacketList::find(const char* n, const char*) { return findByName(n); }

Packet* PacketList::findByName(const char* n) {
  return n ? static_cast<Packet*>(list.findByName(n)) : nullptr;
}

Base* PacketList::findByTypeName(int type, const char* n) {
  Base* b = findByName(n);
  if (b && (type == ALL || type == TT_CigiPkt)) return b;
  if (type == TT_Folder)
    if (Base* f = findDirectedFolder(this, n)) return f;
  return definitions.findByTypeName(type, n);
}

Base* PacketList::findByTypeId(int type, int id) {
  for (int i = 0; i < list.count(); i++)
    if (Base* b = static_cast<Packet*>(list.get(i))->findByTypeId(type, id)) return b;
  if (type == TT_Folder)
    if (Base* f = findDirectedFolderId(this, id)) return f;
  return definitions.findByTypeId(type, id);
}

Base* PacketList::findById(int id) {
  for (int i = 0; i < list.count(); i++)
    if (Base* b = static_cast<Packet*>(list.get(i))->findById(id)) return b;
  return definitions.findById(id);
}

int PacketList::newId() {
  definitions.newId();
  list.newIds();
  sendFolders.renumber();
  receiveFolders.renumber();
  return 0;
}

int PacketList::writeSection(FILE* f, int withDefinitions) {
  writeFlags(f);
  settings.write(f);
  fprintf(f, "%d\t%d\n", disabled, withDefinitions ? 1 : 0);
  fprintf(f, "%d\n", list.count());
  int ok = 1;
  for (int i = 0; i < list.count(); i++) ok &= list.get(i)->write(f);
  if (withDefinitions) ok &= definitions.write(f);
  ok &= sendFolders.write(f);
  ok &= receiveFolders.write(f);
  return ok && !ferror(f);
}

int PacketList::readPackets(FILE* f, int v, int withDefinitions, GfxObjList* packets,
                            FolderMgr* send, FolderMgr* receive, PktDefList* defs) {
  RecordIn in(f, "CIGI manager");
  int n = 0;
  if (!readCount(in, &n, 8, "CIGI packets")) return 0;
  for (int i = 0; i < n; i++) {
    Packet* p = new Packet(0, 0, "");
    p->owner = this;
    if (!p->read(f, v)) {
      delete p;
      return in.fail("CIGI packet");
    }
    packets->addElem(p);
    if (v < 469 && !p->entryPoint) {
      int h[2];
      p->getPos(1, h);
      p->setPoint(new PointRep(h[0] - 5, h[1] - 40, 2, p));
      p->fitSize();
    }
    if (v < 469 && p->entryPoint) p->entryPoint->setTarget(nullptr, 0);
  }
  if (v > 533 && withDefinitions && !defs->read(f, v)) return in.fail("CIGI packet definitions");
  if (v > 522 && (!send->read(f, v) || !receive->read(f, v))) return in.fail("packet folders");
  return 1;
}

int PacketList::readBody(FILE* f, int v) {
  RecordIn in(f, "CIGI manager");
  int flag = 0, withDefinitions = 1;
  if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
  if (!settings.read(in, v) || !in.num(&disabled, "disabled")) return 0;
  if (v >= 544 && !in.num(&withDefinitions, "with definitions")) return 0;
  locked = flag;
  GfxObjList packets;
  FolderMgr send, receive;
  if (!readPackets(f, v, withDefinitions, &packets, &send, &receive, &definitions)) {
    packets.clean(MDELETE);
    return 0;
  }
  for (int i = 0; i < list.count(); i++) list.get(i)->clear();
  list.clean(MDELETE);
  list.moveFrom(packets);
  if (v > 522) {
    sendFolders.clear();
    receiveFolders.clear();
    takeFolders(sendFolders, send);
    takeFolders(receiveFolders, receive);
  }
  return 1;
}

Packet* PacketList::add(Packet* p) { return addDirectedNode(this, p, TT_CigiPkt); }

Packet* PacketList::create(int x, int y, const char* n) { return add(new Packet(x, y, n)); }

int PacketList::renameObject(const char* oldName, const char* newName) {
  return renameDirectedNode(this, oldName, newName);
}

int PacketList::remove(Base* obj) {
  if (!obj) return 0;
  if (list.hasElem(obj)) {
    list.removeObj(obj, MKEEP);
    unlinkAll(obj);
    delete obj;
    return 1;
  }
  for (int i = 0; i < list.count(); i++) static_cast<Packet*>(list.get(i))->deletePointOf(obj);
  return definitions.remove(obj);
}

int PacketList::removeFolder(Folder* folder) { return removeDirectedFolder(this, folder); }

void PacketList::unlinkAll(Base* obj) {
  if (!obj) return;
  settings.unlink(obj);
  sendFolders.removeMember(obj);
  receiveFolders.removeMember(obj);
  list.unlinkAll(obj);
  definitions.unlinkAll(obj);
}

void PacketList::deselectAll() {
  for (int i = 0; i < list.count(); i++) static_cast<Packet*>(list.get(i))->unselect();
  definitions.deselectAll();
  sendFolders.deselect(ALL);
  receiveFolders.deselect(ALL);
}

void PacketList::clearMarks() {
  for (int i = 0; i < list.count(); i++) static_cast<Packet*>(list.get(i))->mark = 0;
  definitions.list.deselectAll();
  sendFolders.clearMarks();
  receiveFolders.clearMarks();
}

void PacketList::updateGeometry() {
  for (int i = 0; i < list.count(); i++) static_cast<Packet*>(list.get(i))->updateOutline();
}

void PacketList::saveValues() {
  settings.clearIgStatus();
  list.saveValues();
  definitions.list.saveValues();
}

void PacketList::restoreValues() {
  list.restoreValues();
  definitions.list.restoreValues();
}

void PacketList::decHighlight() {
  definitions.list.decHighlight();
  list.decHighlight();
}

namespace {

Base* findInPackets(void* context, int type, const char* name) {
  return static_cast<PacketList*>(context)->findByTypeName(type, name);
}

}  // namespace

void PacketList::relinkAll() {
  settings.bindDatabaseNumber();
  definitions.owner = owner;
  definitions.relinkAll();
  for (int i = 0; i < list.count(); i++) {
    Packet* p = static_cast<Packet*>(list.get(i));
    p->owner = this;
    p->relink();
  }
  relinkFolderTree(sendFolders, findInPackets, this);
  relinkFolderTree(receiveFolders, findInPackets, this);
  list.sortByName();
}

void PacketList::clearAll(int all) {
  if (all) {
    settings.freeTexts();
    definitions.clear();
  }
  for (int i = 0; i < list.count(); i++) list.get(i)->clear();
  list.clean(MDELETE);
  sendFolders.clear();
  receiveFolders.clear();
}

const char* PacketList::check() {
  // The engine build checks the definition list only.
  if (kernelIsEngine()) return definitions.check();
  if (list.count() > 0)
    if (const char* m = settings.check()) return m;
  if (const char* m = list.check()) return m;
  return definitions.check();
}

const char* PacketList::checkData() {
  if (kernelIsEngine()) return definitions.list.checkData();
  if (const char* m = list.checkData()) return m;
  return definitions.list.checkData();
}

int PacketList::searchCode(const char* pattern, const char* replacement, int replace,
                           int nameOnly, GfxObjList* hits) {
  int n = 0;
  if (!nameOnly)
    for (CodeItem& c : settings.codes) n += c.searchReplace(pattern, replacement, replace);
  for (int i = 0; i < list.count(); i++)
    n += static_cast<Packet*>(list.get(i))->searchCode(pattern, replacement, replace, nameOnly,
                                                        hits);
  return n + definitions.searchCode(pattern, replacement, replace, nameOnly, hits);
}

void PacketList::copyTo(PacketList* other) {
  if (!other || other == this) return;
  copyItem(other);
  for (int i = 0; i < other->list.count(); i++) other->list.get(i)->clear();
  other->list.clean(MDELETE);
  for (int i = 0; i < list.count(); i++) {
    Packet* copy = new Packet(static_cast<Packet*>(list.get(i)));
    copy->owner = other;
    other->list.addElem(copy);
  }
  definitions.copyTo(&other->definitions);
}

Packet* PacketList::findByPoint(Base* obj) {
  if (!obj) return nullptr;
  for (int i = 0; i < list.count(); i++) {
    Packet* p = static_cast<Packet*>(list.get(i));
    if (obj == p->entryPoint || obj == p->exitPoint) return p;
  }
  return nullptr;
}

Packet* PacketList::findByArrowTarget(Base* obj) {
  for (int i = 0; i < list.count(); i++) {
    Packet* p = static_cast<Packet*>(list.get(i));
    if (obj && p->arrow && p->arrow->link.to == obj) return p;
  }
  return nullptr;
}

void PacketList::collectInto(GfxObjList* out) {
  if (!out) return;
  for (int i = 0; i < list.count(); i++) out->addElem(list.get(i), UNIQ);
}

int PacketList::hasCurrentFolder() { return sendFolders.current || receiveFolders.current; }

void PacketList::leaveCurrentFolder() { leaveDirectedFolder(this); }

void PacketList::resetCurrentFolders() {
  sendFolders.current = nullptr;
  receiveFolders.current = nullptr;
}

int PacketList::exportFile(const char* p) {
  return writeExchange(exchangePath(p, "cigi"), 127,
                       [this](FILE* f) { return writeSection(f, 0); });
}

int PacketList::importFile(const char* p) {
  return importCheckedExchange(this, exchangePath(p, "cigi"), 127, "CIGI manager");
}
