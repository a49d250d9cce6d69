#include "networks/lan/socket_list.h"

#include <cstdlib>
#include <string>

#include "networks/net_link.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "networks/net_io.h"
#include "networks/net_list.h"
#include "networks/networks.h"

namespace {

const char* const kDeclarationDefault =
    "// Add here all your message data classes\n// using the following format for each message "
    "definition:\n\nclass MyMsg : public MsgData {\n  public: \n     MyMsg() { size = "
    "sizeof(*this); type = 123; }\n     // where 123 is the class type integer of your "
    "choice.\n\n  public: \n     // add here your specific data...\n};\n\n";

}  // namespace

SocketList::SocketList() : BaseItem(TT_LAN, "LAN") {}

SocketList::~SocketList() {
  declaration.freeText();
  list.clean(MDELETE);
}

Base* SocketList::find(const char* n, const char*) { return findByName(n); }

Socket* SocketList::findByName(const char* n) {
  return n ? static_cast<Socket*>(list.findByName(n)) : nullptr;
}

int SocketList::newId() {
  list.newIds();
  return 0;
}

void SocketList::clear() {
  declaration.freeText();
  list.clean(MDELETE);
}

void SocketList::writeBody(FILE* f) {
  writeFlags(f);
  writeOwnedCode(f, &declaration, TT_LAN, 1, 10, "declare");
  fprintf(f, "%d\t%d\n", words[1], words[2]);
  fprintf(f, "%d\t%d\t%d\n", words[0], words[4], words[3]);
  fprintf(f, "%d\n", list.count());
  for (int i = 0; i < list.count(); i++) list.get(i)->write(f);
}

int SocketList::readBody(FILE* f, int v) {
  RecordIn in(f, "LAN manager");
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

Socket* SocketList::add(Socket* s) { return addToManager(this, s, TT_Socket); }

Socket* SocketList::create(int x, int y, const char* n) { return add(new Socket(x, y, n)); }

int SocketList::renameObject(const char* oldName, const char* newName) {
  if (findByName(newName)) return 0;
  if (Socket* s = findByName(oldName)) s->rename(newName, 0);
  return 1;
}

int SocketList::remove(Base* obj) {
  if (!obj || !list.hasElem(obj)) return 0;
  return list.removeObj(obj, MDELETE) > 0;
}

void SocketList::relinkAll() {
  list.relinkAll();
  for (int i = 0; i < list.count(); i++) linkNetworks(list.get(i), networksLink(owner));
  markSharedPorts();
  list.sortByName();
}

const char* SocketList::check() {
  markSharedPorts();
  return list.check();
}

const char* SocketList::checkData() { return list.checkData(); }

void SocketList::updateGeometry() {
  for (int i = 0; i < list.count(); i++) static_cast<Socket*>(list.get(i))->computeOutline();
}

void SocketList::clearMarks() {
  for (int i = 0; i < list.count(); i++) list.get(i)->mark = 0;
}

int SocketList::searchCode(const char* pattern, const char* replacement, int replace,
                           int nameOnly, GfxObjList* hits) {
  return searchManagerCode(this, pattern, replacement, replace, nameOnly, hits);
}

int SocketList::exportFile(const char* p) {
  return writeExchangeBody(exchangePath(p, "lan"), TT_LAN, this);
}

int SocketList::importFile(const char* p) {
  return importManager(this, exchangePath(p, "lan"), TT_LAN, 478, "LAN manager");
}

void SocketList::swapContent(SocketList& other) {
  swapManagerContent(*this, other);
  for (int i = 0; i < 5; i++) std::swap(words[i], other.words[i]);
}

void SocketList::copyTo(SocketList* other) { copyManagerObjects<SocketList, Socket>(this, other); }

void SocketList::markSharedPorts() {
  for (int i = 0; i < list.count(); i++) {
    Socket* s = static_cast<Socket*>(list.get(i));
    s->sharedPort = 0;
    for (int j = 0; j < list.count(); j++)
      if (j != i && static_cast<Socket*>(list.get(j))->port == s->port) s->sharedPort = 1;
  }
}

void SocketList::removeDirection(int direction) {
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
