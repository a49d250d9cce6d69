/*
 * Stores and checks the link settings with the IG, and manages the packets together with their
 * folders and definitions. CigiSettings::write produces the newest layout, while read follows the
 * version of the section and leaves settings that an older one lacks as they were. PacketList
 * hands these steps to NodeManager through its protected overrides; on relink, bindDatabaseNumber
 * may replace the stored database number. Lookups by type, removals and code searches go through
 * the packets before the definitions.
 */
#include "networks/cigi/cigi_list.h"

#include <cstdlib>
#include <cstring>

#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/net_manager.h"
#include "networks/stanag/stn_def.h"

// --- CigiSettings --------------------------------------------------------------------------------

const char* const kCigiControlDefault =
    "// User setting of the IG Control message\n// Use igCtrl variable (class CigiIGCtrlVx); \n\n";

// The code blocks are split around the numbers, with control and include after the address. read
// expects exactly this sequence, not the order of the enum.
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

// Each test admits a block that sections have held since that version. A section of version 390 or
// less yields the variables code alone.
int CigiSettings::read(RecordIn& in, int v) {
  if (!in.code(&codes[Variables], v, "variables code")) return 0;
  if (v > 469 && (!in.code(&codes[Init], v, "init code") ||
                  !in.code(&codes[Runtime], v, "runtime code") ||
                  !in.num(&linkMode, "link mode")))
    return 0;
  if (v > 390 && !readPorts(in, v)) return 0;
  if (v > 470) {
    if (!in.code(&codes[Control], v, "control code")) return 0;
    // The block has to be read before it is replaced, otherwise the reader would stand in the
    // middle of it for the next field. A section of version 502 therefore loses its stored control
    // text, while one of 480 keeps it.
    if (v <= 479 || (v >= 500 && v <= 505)) {
      if (!netBuild().buildsFromCode())
        codes[Control].freeText();
      else
        setCodeText(&codes[Control], kCigiControlDefault);
    }
  }
  if (v > 473 && !in.code(&codes[Include], v, "include code")) return 0;
  if (v > 535) {
    // The variable reads from the file directly, past the reader, so the reader's own state is
    // tested first.
    if (!in.ok() || !dbNumberVariable.read(in.file(), v))
      return in.fail("database-number variable");
    if (!in.token(&variablePath, "variable file path")) return 0;
  }
  return 1;
}

void CigiSettings::writeCode(FILE* f, int c) {
  // Listed in the order of enum Code, because c indexes both this table and codes. Control is 4,
  // so it is written as "control" with the number 5.
  static const char* const names[5] = {"include", "variables", "init", "runtime", "control"};
  writeOwnedCode(f, &codes[c], 101, 1, c + 1, names[c]);
}

int CigiSettings::readPorts(RecordIn& in, int v) {
  if (!in.num(&hostPort, "host-to-IG port") || !in.num(&igPort, "IG-to-host port") ||
      !in.num(&synchronous, "synchronous") || !in.num(&versionCode, "version code"))
    return 0;
  // Versions 500 to 505 lack the fields that 480 to 499 already had, hence the gap in the range.
  // Version 502 reads one number and drops it; version 510 reads the database number and
  // smoothing, and leaves the traces, waits and reserved flag untouched.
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

// A variable with an empty comment counts as not set, and the number read from the section stays.
// Otherwise its value wins over its default, and text that is not a number gives 0.
void CigiSettings::bindDatabaseNumber() {
  Variable& v = dbNumberVariable;
  if (!v.comment || !v.comment[0]) return;
  dbNumber = (int16_t)atoi(v.value[0] ? v.value : v.defaultValue);
}

void CigiSettings::setIgStatus(const void* record, size_t size) {
  // Needs 16 + 2 = 18 bytes; a shorter record leaves the previous status in place. memcpy is used
  // for the word because the record carries no promise of alignment.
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

namespace {

const PacketList::Kind kCigiManager = {TT_CigiPkt, 127, "cigi", "CIGI manager", "CIGI packet",
                                       "CIGI packets", "CIGI packet definitions",
                                       "packet folders", 534, 523, true};

}  // namespace

PacketList::PacketList() : NodeManager(101, "CIGI-MSG", kCigiManager) {}

// Clearing runs here, while settings and the overrides of this class still exist. Once the base
// destructor runs, a virtual call would no longer reach them.
PacketList::~PacketList() { clearAll(1); }

// The 101 is the number that the PacketList constructor passes to its base.
PacketList* cigiManagerOf(Base* link) { return managerOf<PacketList>(link, 101); }

Base* PacketList::findByTypeId(int type, int id) {
  for (int i = 0; i < list.count(); i++)
    if (Base* b = node(i)->findByTypeId(type, id)) return b;
  if (type == TT_Folder)
    if (Base* f = findFolderId(id)) return f;
  return definitions.findByTypeId(type, id);
}

void PacketList::completeNode(Packet* p, int v) {
  if (v >= 469) return;
  if (!p->entryPoint) {
    // The new entry point stands at an offset of (-5, -40) from handle 1, as in Packet::addPoint.
    // A 60 by 35 box centred on (100, 100) at scale 1 has handle 1 at (80, 83), which puts the
    // point at (75, 43).
    int h[2];
    p->getPos(1, h);
    p->setPoint(new PointRep(h[0] - 5, h[1] - 40, 2, p));
    p->fitSize();
  }
  if (p->entryPoint) p->entryPoint->setTarget(nullptr, 0);
}

int PacketList::remove(Base* obj) {
  if (!obj) return 0;
  if (list.hasElem(obj)) {
    // MKEEP leaves the packet alive when it is taken off the list, because unlinkAll still needs
    // it to clear the references others hold. Deletion comes last.
    list.removeObj(obj, MKEEP);
    unlinkAll(obj);
    delete obj;
    return 1;
  }
  // An object that is not a packet may be some packet's entry or exit point, or a definition.
  for (int i = 0; i < list.count(); i++) node(i)->deletePointOf(obj);
  return definitions.remove(obj);
}

void PacketList::deselectAll() {
  for (int i = 0; i < list.count(); i++) node(i)->unselect();
  definitions.deselectAll();
  sendFolders.deselect(ALL);
  receiveFolders.deselect(ALL);
}

void PacketList::clearMarks() {
  for (int i = 0; i < list.count(); i++) node(i)->mark = 0;
  definitions.list.deselectAll();
  sendFolders.clearMarks();
  receiveFolders.clearMarks();
}

void PacketList::saveValues() {
  settings.clearIgStatus();
  NodeManager::saveValues();
}

const char* PacketList::check() {
  // The engine build checks the definition list only.
  if (!netBuild().checksAll()) return definitions.check();
  // The address is checked when there is at least one packet, so an unused manager does not
  // complain about its settings.
  if (list.count() > 0)
    if (const char* m = settings.check()) return m;
  if (const char* m = list.check()) return m;
  return definitions.check();
}

const char* PacketList::checkData() {
  if (!netBuild().checksAll()) return definitions.list.checkData();
  if (const char* m = list.checkData()) return m;
  return definitions.list.checkData();
}

int PacketList::searchCode(const char* pattern, const char* replacement, int replace,
                           int nameOnly, GfxObjList* hits) {
  int n = 0;
  // Matches in the settings code raise the count but add nothing to hits, so the count can be
  // above zero while hits stays empty.
  if (!nameOnly)
    for (CodeItem& c : settings.codes) n += c.searchReplace(pattern, replacement, replace);
  for (int i = 0; i < list.count(); i++)
    n += node(i)->searchCode(pattern, replacement, replace, nameOnly, hits);
  return n + definitions.searchCode(pattern, replacement, replace, nameOnly, hits);
}

Packet* PacketList::findByPoint(Base* obj) {
  // Without this test a null would match the first packet that lacks an entry or exit point.
  if (!obj) return nullptr;
  for (int i = 0; i < list.count(); i++) {
    Packet* p = node(i);
    if (obj == p->entryPoint || obj == p->exitPoint) return p;
  }
  return nullptr;
}

Packet* PacketList::findByArrowTarget(Base* obj) {
  for (int i = 0; i < list.count(); i++) {
    Packet* p = node(i);
    // The test on obj keeps a null from matching an arrow that has no target.
    if (obj && p->arrow && p->arrow->link.to == obj) return p;
  }
  return nullptr;
}
