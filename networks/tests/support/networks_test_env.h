// Helpers of the networks tests: a database folder test with the design kernel installed and ids
// from memory, a container filled with objects of every kind (PDUs, sockets, STANAG 4586
// definitions and messages with folders) and record texts read and written through a list
// body.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/log_file.h"

#include "database/tests/support/database_folder_test.h"
#include "database/tests/support/object_test_env.h"
#include "networks/networks.h"

class Database;
class EntRep;

class NetworksTest : public DatabaseFolderTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<MemoryIds> ids;
};

// Fills the container: two PDUs (one disabled, a linked name, a rate), three sockets (two
// receivers on one port, one with a config path; a broadcast sender), LAN words and code,
// two STANAG definitions with fields, LOI and a description, two messages bound to them
// (both directions, with interface variables) filed in folders, and link settings.
void fillNetworks(Networks* n);
// Fills the CIGI manager: link settings and code, two sent packets (the first's arrow leads to
// the second; entity, data model, identifier, rate, interface variables) and a received one,
// filed in folders of both trees; two packet definitions (one with an interface, one received
// with an identifier) in a definition folder. Relinks the container.
void fillCigi(Networks* n);
// Fills the DDS manager: runtime code, a sent and a received topic in folders of both trees,
// and a data type of every kind: a plain one, a structure with three fields (one of kind
// "sequence" with code), an enumeration with two keys and a union with two members.
void fillDds(Networks* n);
// Adds a class record of that kind (an attribute or parameter of type HLAfloat32BE) to the
// model's object or interaction classes.
HlaClass* addClass(HlaDef& d, int kind, const char* name, const char* parent);
// Object classes BaseEntity (under the MOM root), Aircraft with Speed and Altitude; the
// interaction Fire with Ammo.
void fillModel(HlaDef& d);
// A federation item of that kind and direction made by the manager.
FedItem* makeItem(FedList& l, const char* name, int direction, int kind);
// Fills the HLA manager: items of both directions and kinds with entries, code, a data model,
// an event, flags, a paired entity (when given), the federation sections and settings,
// folders and an OMT item. Relinks the container.
void fillFed(Networks* n, EntRep* paired = nullptr);
// A scenario "Basic" with the entity "drone"; its map area's range as a load computes it.
EntRep* addDrone(Database& db);
// The body a list body writes.
std::string bodyText(ListBody* body);
// Reads text as a body of that version: the reader's answer.
int readBodyText(ListBody* body, const std::string& text, int version);
// An object's record, and an object read from a record of that version.
std::string objectText(Base* obj);
int readObjectText(Base* obj, const std::string& text, int version);
// The coded-object part of a record as a file of that version holds it: no base class, the
// name, id 5 and the type, no description and empty code parts (and the colour line from 410).
std::string codedObjectText(int version, const char* name, int type);
// An empty code block as a file of that version holds it.
std::string emptyCodeText(int version);

// What the log file and standard output receive while f runs.
template <class F>
std::string captured(F f) {
  FILE* saved = logFile;
  logFile = tmpfile();
  fflush(stdout);
  FILE* out = tmpfile();
  int copy = dup(fileno(stdout));
  dup2(fileno(out), fileno(stdout));
  f();
  fflush(stdout);
  dup2(copy, fileno(stdout));
  close(copy);
  std::string text;
  for (FILE* s : {logFile, out}) {
    fflush(s);
    rewind(s);
    char b[512];
    size_t n;
    while ((n = fread(b, 1, sizeof b, s)) > 0) text.append(b, n);
    fclose(s);
  }
  logFile = saved;
  return text;
}
