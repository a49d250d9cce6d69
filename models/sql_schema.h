// SQL schemas (type 102, tag "Dtb") with their tables (type 103, "Tbl"), and the SQL manager of
// a database: the schemas, the connection settings and the SQL-off switch.
//
// Table record (after the node part): "%d\t%f\t%d\t%d\t%d\n" off, real value, start mode, drop
// first, keep rows (before 177 "%d\t%f\n"); "%d\n" columns; per column name, type, default
// value token lines, seven "%d" flags on one line, reference table and column token lines,
// "%d\t%d\n" settings A, B, then the type parameter and the note as counted blocks (before
// 179 the note alone).
// Schema record: "%d\n" stored integer; "%d\t%d\t%d\n" x, y, off (before 175 x, y); the coded
// object part; "%d\n" tables and their records.
// Manager record: host, user and password-slot token lines (from 178), "%d\n" SQL off (from
// 393), "%d\n" schemas, each inline or, with a database folder, its name as a token line and
// the file "<name>.sql" ("102\t610" and the record). Old databases kept schemas in
// "<name>.ptn"; such a file is still read when its header type is 102.
//
// The password is never written: the slot stays empty. It comes from the environment variable
// CORVANE_SQL_PASSWORD; a password found in an old database is used in memory only while the
// variable is empty, and is gone from the files after the next save.
//
// Names that later become SQL: table and column names must be SQL identifiers
// ([A-Za-z_][A-Za-z0-9_]*, at most 64 characters). New columns, new tables and renames refuse
// others; such names read from an old file load and `check` reports them. A type parameter
// holds digits and commas only (else `check` reports it). Default values stay text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/db_parts.h"
#include "dbobj/node.h"
#include "dbobj/obj_list.h"
#include "models/manager_list.h"

class SqlDbRep;
class SqlTableRep;

// 1 when the text may stand as an SQL identifier.
int isSqlIdentifier(const char* text);
// 1 when the type parameter holds digits and commas only (empty passes).
int isSqlTypeParameter(const char* text);

struct SqlColumn {
  char name[80] = "";
  char type[16] = "";
  std::string typeParameter;
  char defaultValue[52] = "";
  std::string note;
  int16_t current = 1;
  int16_t broken = 0;
  int16_t primaryKey = 0, notNull = 0, unique = 0, autoIncrement = 0, isUnsigned = 0,
          zerofill = 0, binary = 0;
  int32_t settingA = 1, settingB = 1;
  std::string refTable;
  std::string refColumn;
  SqlColumn* referenced = nullptr;   // link
  SqlTableRep* table = nullptr;      // owner
};

class TableList;

class SqlTableRep : public NodeObj {
 public:
  SqlTableRep(int x, int y, const char* name, TableList* list);
  ~SqlTableRep() override;

  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  int rename(const char* name, int check) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int which, int out[2]) override;
  int relink() override;
  int update() override;
  const char* check() override;
  void unselect() override;
  int isOn() override { return !off; }
  int isOff() override { return off; }
  int acceptsSpot(int spot) override;
  const char* getCode() override { return nullptr; }
  void runtimeRefresh(int, float) override {}

  // A new column (current, settings 1), not yet added; the table's current flags cleared.
  SqlColumn* newColumn();
  // Refused (0, the column deleted) for none, an empty name, a name that is no SQL identifier
  // or a name taken without regard to case.
  int addColumn(SqlColumn* column);
  int removeColumn(SqlColumn* column);
  void setCurrent(SqlColumn* column);
  SqlColumn* currentColumn();
  SqlColumn* findColumn(const char* name);
  int resolveReference(SqlColumn* column);
  void resolveReferences();
  void layout(float scale);
  void copyContentTo(SqlTableRep* other) const;
  int importTbl(const char* name);
  int exportTbl(const char* name);

  float realValue = 100.0f;
  int32_t off = 0;
  int32_t startMode = 0;
  int32_t dropFirst = 1;
  int32_t keepRows = 0;
  std::vector<SqlColumn*> columns;   // owned
  int32_t rect[4] = {0, 0, 0, 0};    // screen rectangle x1, y1, x2, y2
  TableList* tables = nullptr;       // the schema's list
  int16_t activeSpot = -1;

 private:
  int addColumnChecked(SqlColumn* column, bool requireIdentifier);
  void deleteColumns();
};

// The tables of a schema.
class TableList : public SortedMembers<SqlTableRep> {
 public:
  TableList() : SortedMembers("TableList::members", "Tbl") {}

  // Added as in every member list, the table linked to this list.
  void add(SqlTableRep* table);
  // Null for a name that is no SQL identifier.
  SqlTableRep* create(SqlDbRep* schema, int x, int y, const char* name);
  SqlTableRep* findTable(const char* name) { return static_cast<SqlTableRep*>(find(name, nullptr)); }
  // Refused (0) as in every member list, and for a new name that is no SQL identifier.
  int renameMember(const char* oldName, const char* newName);
  void setSchema(SqlDbRep* schema);
  void resolveAll();
};

// The member list: the tables.
class SqlDbRep : public MemberHolder {
 public:
  explicit SqlDbRep(const char* name);
  SqlDbRep(const SqlDbRep& source);  // a copy, 10 right of and below its source
  ~SqlDbRep() override;

  void clear() override;
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  Base* duplicate() override { return new SqlDbRep(*this); }
  int relink() override;
  const char* check() override;
  const char* getCode() override { return nullptr; }
  void generate(FILE* f, int section) override;
  void unselect() override { tables.unselectAll(); }
  int isOn() override { return !off; }
  int isOff() override { return off; }
  Base* findByTypeName(int type, const char* name) override;
  Base* findByTypeId(int type, int id) override;

  SqlTableRep* createTable(int type, int x, int y, const char* name);
  int addTable(SqlTableRep* table);
  int removeTable(SqlTableRep* table);
  int countSelected(int type);           // 103 or ALL
  // Integer means of the tables' box positions (ALL, or 1111 the selected ones) into centreX,
  // centreY; returns their number (nothing stored for none).
  int centre(int which);
  // The tables sorted by name in a list shared by all calls (valid until the next call):
  // all of them; or for 103 and ALL all of them, for another type none.
  GfxObjList* getObjList1();
  GfxObjList* getObjList2(int type);
  // A new list of the tables for 103 or ALL; null when empty or for other types.
  GfxObjList* getAll(int type);
  void detachTables() { tables.members.clear(); }
  int elementCount() const { return tables.count(); }
  void copyTo(SqlDbRep* target) const;
  // ".sql" exchange files (bare name: "<data>/shared/<name>.sql"). 1 done; 0 refused.
  int importSql(const char* name);
  int exportSql(const char* name);

  TableList tables;
  int32_t off = 0;
  int32_t stored = 0;
  int32_t centreX = 0, centreY = 0;

 protected:
  GfxObjList* memberListAt(int i) override { return i == 0 ? &tables.members : nullptr; }
};

class SqlDbList : public ManagerList<SqlDbRep> {
 public:
  static constexpr const char* kPasswordVariable = "CORVANE_SQL_PASSWORD";

  SqlDbList();
  ~SqlDbList();

  void clear() override;
  void addSelected(GfxObjList* out) override;
  const char* check() override;
  const char* checkData() override { return firstMessage(&Base::check); }
  // Schemas are not looked up by name across the database's members.
  Base* findObjectNamed(const char*) override { return nullptr; }

  int countActive();
  int load(FILE* f, int version, const char* folder) override;
  int save(FILE* f, const char* folder) override;
  // The password for the connection: the environment variable's, else one read from an old
  // database (memory only). Never written anywhere by this system.
  std::string password() const;

  char host[80] = "localhost";
  char user[80] = "root";
  int32_t sqlOff = 0;
  GfxObjList schemas{"SqlDbList::schemas"};   // owned

 protected:
  int removeElement(Base* object) override;
  FILE* openMemberFile(const char* folder, const std::string& name, int* version) override;

 private:
  std::string legacyPassword_;
};
