// The LAN manager (SocketList, type 86, "LAN"): the socket definitions sorted by name, five
// LAN-wide int16 settings and the declaration code shared by the sockets; its body goes into
// the database file, "sockets.db" or a ".lan" file. It keeps each socket's shared-port flag
// (another socket of the list has the same port) up to date at relink, check and import.
#pragma once

#include <cstdio>

#include "database/record_io.h"
#include "dbobj/base_item.h"
#include "dbobj/obj_list.h"
#include "networks/lan/socket_def.h"

class Networks;

class SocketList : public BaseItem, public BaseList, public ListBody {
 public:
  SocketList();
  ~SocketList() override;

  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &list; }
  int newId() override;
  void clear() override;
  void writeBody(FILE* f) override;
  int readBody(FILE* f, int version) override;

  Socket* findByName(const char* name);
  Socket* add(Socket* socket);
  Socket* create(int x, int y, const char* name);
  int renameObject(const char* oldName, const char* newName);
  int remove(Base* obj);
  void relinkAll();
  const char* check();
  const char* checkData();
  void updateGeometry();
  void deselectAll() { list.deselectAll(); }
  void clearMarks();
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  int exportFile(const char* path);
  // 1 read; 0 (manager unchanged, with a diagnostic) when the file cannot be opened, names
  // another type (from version 478) or is cut short or malformed.
  int importFile(const char* path);
  void copyTo(SocketList* other);
  void markSharedPorts();
  void removeDirection(int direction);
  void arrange();
  static const char* defaultDeclaration();
  void swapContent(SocketList& other);

  // words[0] first (0: the generated code declares the socket table), [1] second (0: it
  // connects the sockets), [2] third, [3] fourth, [4] fifth.
  int16_t words[5] = {0, 1, 0, 0, 0};
  // The LAN settings as the engine's sockets read them: the second word disables the LAN
  // (no socket is built), the third closes the sockets when the engine stops (value 1), the
  // fourth drops received messages whose source is the fifth word, the engine's source id.
  int16_t lanDisabled() const { return words[1]; }
  int16_t closeOnStop() const { return words[2]; }
  int16_t filterOwn() const { return words[3]; }
  int16_t sourceId() const { return words[4]; }
  CodeItem declaration;
  GfxObjList list;
  Networks* owner = nullptr;
};
