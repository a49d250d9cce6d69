// STANAG 4586 message definitions (StnDef, type 126) and their list (StnDefList, type 124,
// "STANAG-4586-DEF"), which the message list holds and writes inside its own body. A
// definition has its message number, source (8-byte field), latency, push/pull mode, LOI
// support, its fields in wire order and a diagram box given by its centre (100 x 50 when
// made). Copies of a definition copy its fields (each definition owns its own).
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "networks/net_box.h"

class StnDefList;
class StnMsgList;

// One field of a message: name (80-byte field), wire type code (0 to 13), size (bytes, or
// the element count for type 13), comment, default value (21-byte field), range and scale.
struct StnField {
  std::string name;
  int16_t typeCode = 3;
  int16_t size = 4;
  int16_t isUnsigned = 0;
  std::string comment;
  int16_t problem = 0;
  std::string defaultValue;
  float minimum = -1000000.0f;
  float maximum = 1000000.0f;
  float scale = 1.0f;
};

class StnDef : public CopiedItem<StnDef, PlainObj> {
 public:
  StnDef(StnDefList* list, int x, int y, const char* name);
  // A copy of source with its own copy of the fields; id -1.
  explicit StnDef(StnDef* source);
  ~StnDef() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  void getPos(int handle, int out[2]) override;
  const char* check() override;
  int hitSide(int x, int y) override;
  void fitSize() override;
  int isDetached() override { return 1; }
  // The summary line of the text report: "4586 <name>: ".
  void describe(std::ostream& report) override;

  void copyInto(StnDef* target);
  StnField newField();
  void setDescription(const char* text);
  // Sorted by name (mode 0) or type code (1); the count less one.
  int sortFields(int mode);
  int isCorner(int handle) const { return handle == 1 || handle == 3 || handle == 5 || handle == 7; }
  void updateBox();
  void dropModelLinks();

  int number = 0;
  std::string sender;  // the source of the message set, 8-byte field
  int maxLatency = 0;
  int pushPull = 0;
  int defMark = 0;
  int16_t loi[4] = {0, 0, 0, 0};
  std::vector<StnField> fields;
  std::string descriptionText;  // empty: none
  int x = 0, y = 0, width = 100, height = 50;
  StnDefList* owner = nullptr;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // drawing box
  int handle = -1;
  int used = 0;  // set by StnMsgList::markUsedDefinitions
};

// A record of a name table: message, vehicle or country number and name (128-byte field).
struct StnNameRecord {
  int number = 0;
  std::string name;
};

class StnDefList : public BaseItem, public BaseList {
 public:
  StnDefList();
  ~StnDefList() override;

  Base* find(const char* name, const char* baseClass) override { return findByName(name, baseClass); }
  GfxObjList* getList() override { return &list; }
  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when the list is cut short or malformed.
  int read(FILE* f, int version) override;

  StnDef* add(StnDef* def);
  StnDef* createDef(int x, int y, const char* name);
  StnDef* findByName(const char* name, const char* baseClass = nullptr);
  Base* findByTypeName(int type, const char* name);
  Base* findByTypeId(int type, int id);
  Base* findById(int id);
  StnDef* findByNumber(int number);
  const StnNameRecord* findNameRecord(int number, const std::vector<StnNameRecord>& table);
  int renameObject(const char* oldName, const char* newName);
  // Removed and deleted unless a message uses it (then only deselected); 1 when removed.
  int remove(StnDef* def);
  int removeAt(int index);
  void removeAll(int type);
  void relinkAll();
  const char* check();
  void copyTo(StnDefList* other);
  // Places every definition at 0, 0 (all of them first when reset is set).
  void layout(int reset);
  GfxObjList* getAll(int sort);
  void deselectAll();
  // The name tables and the type name list, by the message list's edition (2: messages and
  // vehicles, 3: also countries): each table from "4586/ed<edition>/<table>_names.def" of the
  // data folder when it is there (a message-set import writes it), else of the install's
  // "data" folder.
  void loadNameTables();
  // A name table file ("number name" lines, blanks in names dropped); 0 (table unchanged) when
  // the file is missing or holds a line of 512 characters or more.
  int readNameTable(const char* path, std::vector<StnNameRecord>& table);
  // A ".def" file to importDefFile, an ".xml" file to importMessageSet; then the list is laid
  // out. The importer's answer (0 for other extensions).
  int importFile(const char* path);
  // The messages of a ".def" message description of the message list's edition: their number,
  // or 0 with a diagnostic naming the file and the line (nothing added) for a file of another
  // type or edition, a message without its "args" block, an over-long line or an array size
  // out of range.
  int importDefFile(const char* path);
  // The messages of a "msgSet3" XML message set: their number, or 0 with nothing added. The
  // edition the set names becomes the message list's and its message names are written to
  // the data folder's "4586/ed<edition>/message_names.def".
  int importMessageSet(const char* path);
  // The type code and unsigned flag of a message-set field kind of that size: 1 for a known
  // kind (an unlisted size is a problem, the type kept), 0 for an unsupported one.
  int classifyField(int msgNumber, StnField* field, const char* kind, int size);
  // The LOI support of level n on a "<LOI" line: 0 none, 1 control, 2 monitor, 3 both.
  int readLoi(int n, const char* line);

  std::vector<StnNameRecord> messageNames, vehicleNames, countryNames;
  std::vector<std::string> typeNames;
  std::vector<std::string> importKinds;
  FolderMgr folders;
  GfxObjList list;
  int reserved = 0;
  std::vector<std::string> importProblems;
  StnMsgList* messages = nullptr;  // the message list that holds this list
};

