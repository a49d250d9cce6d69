/*
 * Holds the LAN's sockets with the declaration code they share, and reads, writes, checks and
 * arranges them. The body is written in one layout but read in several, gated by version, and the
 * manager takes the result after the last socket was read. Shared-port flags depend on the whole
 * list, so they are recomputed in full instead of being adjusted per change.
 */
#include "networks/lan/socket_list.h"

#include <cstdlib>
#include <string>

#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "networks/net_io.h"
#include "networks/net_manager.h"

namespace {

const char* const kDeclarationDefault =
    "// Add here all your message data classes\n// using the following format for each message "
    "definition:\n\nclass MyMsg : public MsgData {\n  public: \n     MyMsg() { size = "
    "sizeof(*this); type = 123; }\n     // where 123 is the class type integer of your "
    "choice.\n\n  public: \n     // add here your specific data...\n};\n\n";

const SocketList::Kind kLanManager = {TT_Socket, TT_LAN, 478, "lan", "LAN manager"};

}  // namespace

SocketList::SocketList() : BoxManager(TT_LAN, "LAN", kLanManager) {}

SocketList::~SocketList() { clear(); }

// The words keep their values: only the declaration text and the sockets go.
void SocketList::clear() {
  declaration.freeText();
  list.clean(MDELETE);
}

void SocketList::writeBody(FILE* f) {
  writeFlags(f);
  writeOwnedCode(f, &declaration, TT_LAN, 1, 10, "declare");
  // The words are not in index order: "4 5" then "3 6 7" reads back as {3, 4, 5, 7, 6}.
  fprintf(f, "%d\t%d\n", words[1], words[2]);
  fprintf(f, "%d\t%d\t%d\n", words[0], words[4], words[3]);
  fprintf(f, "%d\n", list.count());
  for (int i = 0; i < list.count(); i++) list.get(i)->write(f);
}

int SocketList::readBody(FILE* f, int v) {
  RecordIn in(f, "LAN manager");
  // The fourth and fifth words start at 0 for versions that lack them, while the first three fall
  // back on the manager's present values.
  int16_t w[5] = {words[0], words[1], words[2], 0, 0};
  int flag = 0, n = 0;
  if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
  if (v < 558) {
    if (v >= 26 && !in.num(&w[0], "first word")) return 0;
    if (v >= 386 && (!in.num(&w[4], "fifth word") || !in.num(&w[3], "fourth word"))) return 0;
    if (w[4] == 1125 && v < 432) w[3] = w[4] = 0;
  }
  CodeItem code;
  if (!in.code(&code, v, "declaration code")) return 0;
  if (v >= 257 && v <= 430) {
    if (!in.num(&w[1], "second word")) return 0;
  } else if (v >= 431) {
    if (!in.num(&w[1], "second word") || !in.num(&w[2], "third word")) return 0;
    if (v >= 558 && (!in.num(&w[0], "first word") || !in.num(&w[4], "fifth word") ||
                     !in.num(&w[3], "fourth word")))
      return 0;
  }
  if (!readCount(in, &n, 8, "socket messages")) return 0;
  GfxObjList read;
  for (int i = 0; i < n; i++) {
    Socket* s = new Socket(0, 0, "");
    if (!s->read(f, v)) {
      // The failed socket is not in the list yet, so it is deleted on its own before the list
      // deletes the ones read earlier.
      delete s;
      read.clean(MDELETE);
      return in.fail("socket message");
    }
    read.addElem(s, UNIQ);
  }
  free(path);
  path = nullptr;
  locked = flag;
  for (int i = 0; i < 5; i++) words[i] = w[i];
  declaration.takeFrom(code);
  list.moveFrom(read, UNIQ);
  return 1;
}

const char* SocketList::check() {
  // Ports may have been edited since the last relink, so the flags are refreshed before the
  // sockets are checked.
  markSharedPorts();
  return list.check();
}

const char* SocketList::checkData() { return list.checkData(); }

void SocketList::updateGeometry() {
  for (int i = 0; i < list.count(); i++) static_cast<Socket*>(list.get(i))->computeOutline();
}

void SocketList::swapSettings(SocketList& other) {
  for (int i = 0; i < 5; i++) std::swap(words[i], other.words[i]);
}

void SocketList::markSharedPorts() {
  for (int i = 0; i < list.count(); i++) {
    Socket* s = static_cast<Socket*>(list.get(i));
    // Cleared first, so a socket whose port no longer matches another loses its mark. Ports 5000,
    // 5000 and 6000 give 1, 1 and 0.
    s->sharedPort = 0;
    for (int j = 0; j < list.count(); j++)
      if (j != i && static_cast<Socket*>(list.get(j))->port == s->port) s->sharedPort = 1;
  }
}

void SocketList::removeDirection(int direction) {
  // Runs from the end, so a deletion does not shift the elements still to be visited.
  for (int i = list.count() - 1; i >= 0; i--)
    if (static_cast<Socket*>(list.get(i))->direction == direction) list.delElem(i, MDELETE);
}

void SocketList::arrange() {
  for (int i = 0; i < list.count(); i++) {
    Socket* s = static_cast<Socket*>(list.get(i));
    if (!s->isDetached()) s->placeByDirection();
  }
}

const char* SocketList::defaultDeclaration() { return kDeclarationDefault; }
