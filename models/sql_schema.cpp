// SQL tables, schemas and the SQL manager.
#include "models/sql_schema.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "database/record_io.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "core/whole_file.h"

namespace {

// The format version put at the head of exported files. Imports go by the version found in the
// file instead.
constexpr int kVersion = 610;
constexpr size_t kIdentifierMax = 64;


void copyCut(char* field, size_t size, const std::string& text) {
  std::snprintf(field, size, "%s", text.c_str());
}

// A counted block (empty for none); writes the length 0 for an empty text.
void writeBlock(FILE* f, const std::string& text) {
  // The empty case is written as a null text, which readBlock turns back into an empty string.
  if (text.empty()) {
    fileWriteText(f, nullptr);
    return;
  }
  // fileWriteText is given a terminated buffer of its own, since text is const.
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back('\0');
  fileWriteText(f, buf.data());
}

int readBlock(FILE* f, std::string* out) {
  // The end of the file is tested first, because a null from fileReadText is taken as an empty
  // block below and would hide a record cut short.
  if (textAtEnd(f)) return 0;
  char* text = fileReadText(f);
  *out = text != nullptr ? text : "";
  std::free(text);
  return 1;
}

// "***" stands for an empty field in the file, so a field whose real content is "***" comes back
// empty.
std::string tokenOrEmpty(const std::string& s) { return s == "***" ? std::string() : s; }

}  // namespace

int isSqlIdentifier(const char* text) {
  // "order_2" passes, "2nd" fails on its first character, and a name of 65 characters is too long.
  if (text == nullptr || text[0] == '\0' || std::strlen(text) > kIdentifierMax) return 0;
  // The cast matters: the ctype functions are undefined for negative values, which a plain char
  // may hold.
  if (!(std::isalpha((unsigned char)text[0]) || text[0] == '_')) return 0;
  for (const char* p = text; *p; p++)
    if (!(std::isalnum((unsigned char)*p) || *p == '_')) return 0;
  return 1;
}

int isSqlTypeParameter(const char* text) {
  // No parameter is valid, and so is an empty one. "10,2" passes, but "10, 2" fails because of the
  // blank.
  if (text == nullptr) return 1;
  for (const char* p = text; *p; p++)
    if (!(std::isdigit((unsigned char)*p) || *p == ',')) return 0;
  return 1;
}

// --- SqlTableRep --------------------------------------------------------------------------------

SqlTableRep::SqlTableRep(int px, int py, const char* objName, TableList* list)
    : NodeObj(TT_SqlTable, px, py, objName), tables(list) {
  // There are no columns yet, so the box comes from the name alone and has the minimum height.
  layout(scale);
}

SqlTableRep::~SqlTableRep() { deleteColumns(); }

void SqlTableRep::deleteColumns() {
  // The table owns its columns. Columns of other tables may point to them through referenced, so
  // references have to be resolved again before those pointers are used.
  for (SqlColumn* c : columns) delete c;
  columns.clear();
}

void SqlTableRep::clear() {
  deleteColumns();
  NodeObj::clear();
}

int SqlTableRep::write(FILE* f) {
  if (!NodeObj::write(f)) return 0;
  fprintf(f, "%d\t%f\t%d\t%d\t%d\n", off, realValue, startMode, dropFirst, keepRows);
  // The count comes first because read relies on it to know how many column records follow. The
  // order of fields below must stay in step with read.
  fprintf(f, "%d\n", (int)columns.size());
  for (const SqlColumn* c : columns) {
    fileWriteString(f, c->name);
    fileWriteString(f, c->type);
    fileWriteString(f, c->defaultValue);
    fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n", c->primaryKey, c->notNull, c->unique,
            c->autoIncrement, c->isUnsigned, c->zerofill, c->binary);
    // References are stored by name; the pointer and the broken mark are worked out again by
    // resolveReference.
    fileWriteString(f, c->refTable.c_str());
    fileWriteString(f, c->refColumn.c_str());
    fprintf(f, "%d\t%d\n", c->settingA, c->settingB);
    writeBlock(f, c->typeParameter);
    writeBlock(f, c->note);
  }
  return !ferror(f);
}

int SqlTableRep::read(FILE* f, int version) {
  // The old columns go before anything is read, and a failure further down leaves the ones read so
  // far. importTbl therefore reads into a separate table first.
  deleteColumns();
  if (!NodeObj::read(f, version)) return 0;
  RecordIn in(f, "SQL table");
  in.num(&off, "table off");
  in.real(&realValue, "real value");
  // Older records lack these three numbers, and the table keeps the values it has.
  if (version >= 177) {
    in.num(&startMode, "start mode");
    in.num(&dropFirst, "drop first");
    in.num(&keepRows, "keep rows");
  }
  int n = 0;
  if (!in.num(&n, "column count")) return 0;
  if (n < 0) return in.fail("column count");
  for (int i = 0; i < n; i++) {
    // The column is not in the table's list yet, so the failure paths below have to delete it
    // themselves.
    SqlColumn* c = newColumn();
    std::string text, refTable, refColumn;
    in.token(&text, "column name");
    copyCut(c->name, sizeof c->name, tokenOrEmpty(text));
    in.token(&text, "column type");
    copyCut(c->type, sizeof c->type, tokenOrEmpty(text));
    in.token(&text, "default value");
    copyCut(c->defaultValue, sizeof c->defaultValue, tokenOrEmpty(text));
    // The order of this array is the order in which write puts out the flags.
    int16_t* flags[7] = {&c->primaryKey, &c->notNull,    &c->unique, &c->autoIncrement,
                         &c->isUnsigned, &c->zerofill, &c->binary};
    for (int16_t* flag : flags) in.num(flag, "column flag");
    in.token(&refTable, "reference table");
    in.token(&refColumn, "reference column");
    in.num(&c->settingA, "setting A");
    in.num(&c->settingB, "setting B");
    // One test answers for all the fields read since the column began.
    if (!in.ok()) {
      delete c;
      return 0;
    }
    c->refTable = tokenOrEmpty(refTable);
    c->refColumn = tokenOrEmpty(refColumn);
    // Before version 179 a column has just the note block. Later ones hold the type parameter
    // first, then the note.
    bool blocks = version >= 179 ? readBlock(f, &c->typeParameter) && readBlock(f, &c->note)
                                 : readBlock(f, &c->note);
    if (!blocks) {
      delete c;
      return in.fail("column text block");
    }
    // Names that are no identifiers are let in from files; check reports them later. A column with
    // an empty or repeated name is deleted by this call, and reading goes on with the next one.
    addColumnChecked(c, false);
  }
  return 1;
}

int SqlTableRep::rename(const char* newName, int check) {
  if (!isSqlIdentifier(newName)) return 0;
  if (check && context != nullptr) {
    SqlDbRep* schema = dynamic_cast<SqlDbRep*>(context);
    // Any other table of the schema with this name blocks the change, while the table's own
    // current name does not. With check 0 this test is skipped.
    Base* other = schema != nullptr ? schema->findByTypeName(ALL, newName) : nullptr;
    if (other != nullptr && other != this) return 0;
  }
  return NodeObj::rename(newName, check);
}

void SqlTableRep::moveTo(int px, int py) {
  if (locked) return;
  // The box position is the table's centre.
  if (activeSpot <= 0) {
    x = px;
    y = py;
    layout(scale);
    return;
  }
  // A corner is held, so the box is resized from that corner instead of moved.
  boxMoveTo(this, activeSpot, px, py);
}

int SqlTableRep::isInside(int x1, int y1, int x2, int y2) {
  // rect is already scaled by layout, so it is compared directly. A box touching the edge of the
  // rectangle is not selected.
  if (rect[0] > x1 && rect[2] < x2 && rect[1] > y1 && rect[3] < y2) {
    select(1);
    return 1;
  }
  return 0;
}

Base* SqlTableRep::pick(int px, int py, int) {
  // During a drag the corner in hand is kept; otherwise each pick starts without one.
  if (!dmodDragInProgress) activeSpot = -1;
  if (isDetached()) return nullptr;
  // The inside is tested before the corners, so a corner is picked only from the edge or from
  // outside, up to 10 units away in both directions.
  if (px > rect[0] && px < rect[2] && py > rect[1] && py < rect[3]) return this;
  // The corner numbers run clockwise from the top left: 1, 3, 5, 7.
  int spots[4][3] = {{1, rect[0], rect[1]}, {3, rect[2], rect[1]}, {5, rect[2], rect[3]},
                     {7, rect[0], rect[3]}};
  for (auto& s : spots)
    if (std::abs(px - s[1]) <= 10 && std::abs(py - s[2]) <= 10) {
      activeSpot = (int16_t)s[0];
      return this;
    }
  return nullptr;
}

Base* SqlTableRep::duplicate() {
  // The copy knows the same table list but is not entered in it. The caller owns it and must add
  // or delete it.
  SqlTableRep* copy = new SqlTableRep(x, y, name, tables);
  const_cast<SqlTableRep*>(this)->NodeObj::copyTo(static_cast<NodeObj*>(copy));
  copyContentTo(copy);
  copy->layout(scale);
  return copy;
}

void SqlTableRep::copyContentTo(SqlTableRep* other) const {
  // other must not be this table, as its columns are deleted before the copying starts.
  other->deleteColumns();
  other->realValue = realValue;
  other->off = off;
  other->startMode = startMode;
  other->dropFirst = dropFirst;
  other->keepRows = keepRows;
  for (const SqlColumn* c : columns) {
    SqlColumn* n = new SqlColumn(*c);
    n->table = other;
    // The old pointer leads to a column of the source's surroundings. It stays null until the copy
    // resolves its references by name.
    n->referenced = nullptr;
    other->columns.push_back(n);
  }
}

void SqlTableRep::getPos(int which, int out[2]) {
  // Here the corners are numbered 0 to 3, clockwise from the top left, unlike the spots used by
  // pick.
  out[0] = which == 1 || which == 2 ? rect[2] : rect[0];
  out[1] = which >= 2 ? rect[3] : rect[1];
}

int SqlTableRep::relink() {
  unselect();
  int r = NodeObj::relink();
  resolveReferences();
  // Comes last because the size depends on the name and the columns as they finally stand.
  layout(scale);
  return r;
}

int SqlTableRep::update() {
  resolveReferences();
  activeSpot = -1;
  return 1;
}

const char* SqlTableRep::check() {
  // One text is shared by all tables, so a result holds only until the next table reports
  // something.
  static std::string text;
  SqlDbRep* schema = dynamic_cast<SqlDbRep*>(context);
  std::string where = std::string(name) + " of " + (schema != nullptr ? schema->name : "");
  // The first finding ends the check, so a table with several problems shows them one after
  // another as they are solved.
  if (columns.empty()) {
    text = "Table " + where + " is empty!";
    return text.c_str();
  }
  if (!isSqlIdentifier(name)) {
    text = "Table " + where + ": the name is not an SQL identifier!";
    return text.c_str();
  }
  for (const SqlColumn* c : columns) {
    if (!isSqlIdentifier(c->name)) {
      text = "Table " + where + ": column " + c->name + " is not an SQL identifier!";
      return text.c_str();
    }
    if (!isSqlTypeParameter(c->typeParameter.c_str())) {
      text = "Table " + where + ": column " + c->name +
             " has a type parameter other than digits and commas!";
      return text.c_str();
    }
  }
  return nullptr;
}

void SqlTableRep::unselect() {
  select(0);
  for (SqlColumn* c : columns) c->current = 0;
}

int SqlTableRep::acceptsSpot(int spot) { return isCornerSpot(spot); }

SqlColumn* SqlTableRep::newColumn() {
  for (SqlColumn* c : columns) c->current = 0;
  SqlColumn* c = new SqlColumn;
  // The column knows its table but is not in the list. The caller hands it to addColumn or deletes
  // it.
  c->table = this;
  return c;
}

int SqlTableRep::addColumn(SqlColumn* column) { return addColumnChecked(column, true); }

int SqlTableRep::addColumnChecked(SqlColumn* column, bool requireIdentifier) {
  if (column == nullptr) return 0;
  // addColumnChecked takes ownership. A refused column that is not yet in the table is deleted, so
  // the caller must not use the pointer after a 0. Calling it again for a column already present
  // checks its name anew and makes it current.
  bool refused = column->name[0] == '\0' || (requireIdentifier && !isSqlIdentifier(column->name));
  for (const SqlColumn* c : columns)
    if (c != column && strCompareNoCase(c->name, column->name) == 0) refused = true;
  if (refused) {
    bool present = false;
    for (const SqlColumn* c : columns) present = present || c == column;
    // A refused column that is already listed must survive, since the list still points to it.
    if (!present) delete column;
    return 0;
  }
  for (SqlColumn* c : columns) c->current = 0;
  column->current = 1;
  column->table = this;
  bool present = false;
  for (const SqlColumn* c : columns) present = present || c == column;
  if (!present) columns.push_back(column);
  return 1;
}

int SqlTableRep::removeColumn(SqlColumn* column) {
  if (column == nullptr) return 0;
  // The name decides, not the pointer: a separate column object with the same name removes the
  // stored one and is itself left alone.
  std::string target = column->name;
  for (size_t i = 0; i < columns.size(); i++)
    if (target == columns[i]->name) {
      delete columns[i];
      columns.erase(columns.begin() + (long)i);
      return 1;
    }
  return 0;
}

void SqlTableRep::setCurrent(SqlColumn* column) {
  // Null, or a column of another table, leaves no column current.
  for (SqlColumn* c : columns) c->current = c == column;
}

SqlColumn* SqlTableRep::currentColumn() {
  for (SqlColumn* c : columns)
    if (c->current) return c;
  return nullptr;
}

SqlColumn* SqlTableRep::findColumn(const char* columnName) {
  if (columnName == nullptr) return nullptr;
  for (SqlColumn* c : columns)
    if (std::strcmp(c->name, columnName) == 0) return c;
  return nullptr;
}

int SqlTableRep::resolveReference(SqlColumn* column) {
  // Both results are reset first, so nothing from an earlier run remains. A column that names no
  // table is not broken.
  column->referenced = nullptr;
  column->broken = 0;
  if (column->refTable.empty()) return 0;
  // The target is looked up in the list this table belongs to; a table without a list finds
  // nothing, and its references count as broken.
  SqlTableRep* target = tables != nullptr ? tables->findTable(column->refTable.c_str()) : nullptr;
  SqlColumn* c = target != nullptr ? target->findColumn(column->refColumn.c_str()) : nullptr;
  if (c != nullptr) {
    column->referenced = c;
    return 0;
  }
  column->broken = 1;
  return 1;
}

void SqlTableRep::resolveReferences() {
  for (SqlColumn* c : columns) resolveReference(c);
}

void SqlTableRep::layout(float s) {
  // An engine keeps the box its file gave and lays nothing out.
  if (kernelIsEngine()) return;
  size_t chars = std::strlen(name);
  // The widest text sets the width at 9 units a character, with 3 extra characters for columns. A
  // name of 5 and a longest column of 12 give 15 * 9 = 135; anything narrower than 100 becomes
  // 100.
  for (const SqlColumn* c : columns) chars = std::max(chars, std::strlen(c->name) + 3);
  int w = std::max((int)chars * 9, 100);
  // The height is 45 for no column or one, then 45 plus 16 for each column: three columns give 93.
  int h = columns.size() < 2 ? 45 : 16 * (int)columns.size() + 45;
  width = w;
  height = h;
  // x and y are the centre in unscaled units, while rect holds scaled edges. With x 200, width 135
  // and scale 1 the left edge is 132 and the right 267, the halves being cut off.
  rect[0] = (int)(((float)x - (float)w / 2) * s);
  rect[1] = (int)(((float)y - (float)h / 2) * s);
  rect[2] = (int)(((float)x + (float)w / 2) * s);
  rect[3] = (int)(((float)y + (float)h / 2) * s);
}

int SqlTableRep::exportTbl(const char* fileName) {
  std::string path = exchangeFilePath(fileName, ".tbl", "shared");
  FILE* f = path.empty() ? nullptr : wholeFileCreate(path.c_str());
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", TT_SqlTable, kVersion);
  int ok = write(f);
  // wholeFileFinish is called after a failed write too and is told the outcome. The export counts
  // as done only if both steps succeed.
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}

int SqlTableRep::importTbl(const char* fileName) {
  std::string path = exchangeFilePath(fileName, ".tbl", "shared");
  FILE* f = path.empty() ? nullptr : fileOpen(path.c_str(), "r");
  if (f == nullptr) return 0;
  int type = 0, version = 0;
  // The file is read into this temporary table, so a wrong or shortened file leaves the real one
  // as it was.
  SqlTableRep fresh(x, y, name, tables);
  int ok = fscanf(f, "%d %d", &type, &version) == 2 && type == TT_SqlTable &&
           fresh.read(f, version);
  fclose(f);
  if (!ok) {
    kernelReport("%s is no table file or is cut short; nothing imported\n", path.c_str());
    return 0;
  }
  // The schema is saved around assign, so that the table still belongs to the same one afterwards.
  Base* schema = context;
  assign(&fresh);
  fresh.copyContentTo(this);
  context = schema;
  // The copied columns carry no resolved references yet, and the box has to fit the new content.
  relink();
  return 1;
}

// --- TableList ----------------------------------------------------------------------------------

void TableList::add(SqlTableRep* table) {
  // resolveReference searches through this pointer, so it has to name the list that really holds
  // the table.
  if (table != nullptr) table->tables = this;
  SortedMembers::add(table);
}

SqlTableRep* TableList::create(SqlDbRep* schema, int px, int py, const char* tableName) {
  // A bad name gives null and creates nothing.
  if (!isSqlIdentifier(tableName)) return nullptr;
  SqlTableRep* t = new SqlTableRep(px, py, tableName, this);
  // The schema is set before the table is entered, so it is never listed without its owner.
  t->context = schema;
  add(t);
  return t;
}

int TableList::renameMember(const char* oldName, const char* newName) {
  return isSqlIdentifier(newName) ? SortedMembers::renameMember(oldName, newName) : 0;
}

void TableList::setSchema(SqlDbRep* schema) {
  for (int i = 0; i < count(); i++) at(i)->context = schema;
}

void TableList::resolveAll() {
  for (int i = 0; i < count(); i++) at(i)->resolveReferences();
}

// --- SqlDbRep -----------------------------------------------------------------------------------

SqlDbRep::SqlDbRep(const char* objName) : MemberHolder(TT_SqlDb, objName) { context = this; }

SqlDbRep::SqlDbRep(const SqlDbRep& source) : MemberHolder(TT_SqlDb, source.name) {
  source.copyTo(this);
}

SqlDbRep::~SqlDbRep() { tables.deleteAll(); }

void SqlDbRep::copyTo(SqlDbRep* target) const {
  const_cast<SqlDbRep*>(this)->BaseObj::copyTo(static_cast<BaseObj*>(target));
  // target must not be this schema, or its tables would be deleted before they are copied.
  target->tables.deleteAll();
  for (int i = 0; i < tables.count(); i++) {
    SqlTableRep* t = static_cast<SqlTableRep*>(tables.at(i)->duplicate());
    // The duplicate still points to the source's list and must be bound to the new list and
    // schema. Its references are resolved later, when the target is relinked.
    t->tables = &target->tables;
    t->context = target;
    target->tables.members.addElem(t);
  }
  // The shift of 10 keeps a copy from covering its original. importSql restores the position
  // afterwards.
  target->x = x + 10;
  target->y = y + 10;
  target->off = off;
  target->stored = stored;
  target->context = target;
}

void SqlDbRep::clear() {
  tables.deleteAll();
  BaseObj::clear();
}

int SqlDbRep::write(FILE* f) {
  // The schema's own numbers come before the base record, the reverse of the order used for a
  // table.
  fprintf(f, "%d\n%d\t%d\t%d\n", stored, x, y, off);
  if (!BaseObj::write(f)) return 0;
  fprintf(f, "%d\n", tables.count());
  for (int i = 0; i < tables.count(); i++)
    if (!tables.at(i)->write(f)) return 0;
  return !ferror(f);
}

int SqlDbRep::read(FILE* f, int version) {
  tables.deleteAll();
  RecordIn in(f, "SQL schema");
  // The numbers wait in locals, so a damaged start of the record leaves position and state alone,
  // although the tables are already gone.
  int st = 0, px = x, py = y, o = 0;
  in.num(&st, "stored integer");
  in.num(&px, "schema x");
  in.num(&py, "schema y");
  if (version >= 175) in.num(&o, "schema off");
  if (!in.ok() || !BaseObj::read(f, version)) return 0;
  stored = st;
  x = px;
  y = py;
  off = o;
  int n = 0;
  if (!in.num(&n, "table count")) return 0;
  if (n < 0) return in.fail("table count");
  for (int i = 0; i < n; i++) {
    // The list is passed in from the start, so the table can find its neighbours once references
    // are resolved.
    SqlTableRep* t = new SqlTableRep(0, 0, "", &tables);
    t->context = this;
    if (!t->read(f, version)) {
      delete t;
      return in.fail("table record");
    }
    // Tables are added in file order without sorting; relink sorts them later. If a later record
    // fails, the ones added so far stay.
    tables.members.addElem(t);
  }
  return 1;
}

void SqlDbRep::moveBy(int dx, int dy) {
  // Moves the tables and not the schema's own position, while moveTo does the opposite.
  for (int i = 0; i < tables.count(); i++) tables.at(i)->moveBy(dx, dy);
}

void SqlDbRep::moveTo(int px, int py) {
  x = px;
  y = py;
}

int SqlDbRep::relink() {
  context = this;
  // Owners are set before the tables are relinked, so a table finds its schema throughout.
  tables.setSchema(this);
  BaseObj::relink();
  for (int i = 0; i < tables.count(); i++) {
    tables.at(i)->tables = &tables;
    tables.at(i)->relink();
  }
  // Sorted after the loop, since a change of order during it would upset the index.
  sortByName(tables.members);
  return 0;
}

const char* SqlDbRep::check() { return tables.members.check(); }

void SqlDbRep::generate(FILE* f, int section) { codeGenServices()->generate(this, f, section); }

Base* SqlDbRep::findByTypeName(int type, const char* tableName) {
  if (type == TT_SqlTable || type == ALL) return tables.find(tableName, nullptr);
  return nullptr;
}

Base* SqlDbRep::findByTypeId(int type, int objId) {
  // The schema's own id is matched only when its own type is asked for.
  if (type == TT_SqlDb && id == objId) return this;
  for (int i = 0; i < tables.count(); i++)
    if (tables.at(i)->type == type && tables.at(i)->id == objId) return tables.at(i);
  return nullptr;
}

SqlTableRep* SqlDbRep::createTable(int type, int px, int py, const char* tableName) {
  return type == TT_SqlTable ? tables.create(this, px, py, tableName) : nullptr;
}

int SqlDbRep::addTable(SqlTableRep* table) {
  if (table == nullptr || table->type != TT_SqlTable) return 0;
  table->context = this;
  tables.add(table);
  return 1;
}

int SqlDbRep::removeTable(SqlTableRep* table) {
  // The table is deleted along with its removal, so the pointer is dead after a result of 1.
  if (table == nullptr || tables.members.removeObj(table, MDELETE) == 0) return 0;
  // Columns that referred to the deleted table would keep pointers into freed memory; resolving
  // again clears them and marks them broken.
  tables.resolveAll();
  return 1;
}

int SqlDbRep::countSelected(int type) {
  return type == TT_SqlTable || type == ALL ? tables.members.countSelected(ALL) : 0;
}

int SqlDbRep::centre(int which) {
  long sx = 0, sy = 0;
  int n = 0;
  for (int i = 0; i < tables.count(); i++) {
    SqlTableRep* t = tables.at(i);
    // With ALL_SELECTED, tables that are not selected are left out of the mean.
    if (which == ALL_SELECTED && t->selCount <= 0) continue;
    sx += t->x;
    sy += t->y;
    n++;
  }
  // With nothing to average, the old centre stays and 0 is returned. Two tables at x 10 and 21
  // give 15, as the division cuts off.
  if (n > 0) {
    centreX = (int)(sx / n);
    centreY = (int)(sy / n);
  }
  return n;
}

GfxObjList* SqlDbRep::getObjList1() {
  // The list is shared by all schemas and refilled on each call. The caller must neither delete it
  // nor keep it across another call.
  static GfxObjList shared("SqlDbRep::getObjList1");
  shared.clear();
  shared.addArray(tables.members);
  sortByName(shared);
  return &shared;
}

GfxObjList* SqlDbRep::getObjList2(int type) {
  static GfxObjList shared("SqlDbRep::getObjList2");
  shared.clear();
  if (type == TT_SqlTable || type == ALL) shared.addArray(tables.members);
  sortByName(shared);
  return &shared;
}

GfxObjList* SqlDbRep::getAll(int type) {
  // Unlike the two lists above, this one is new and passes to the caller, who gets null instead of
  // an empty list.
  if ((type != TT_SqlTable && type != ALL) || tables.count() == 0) return nullptr;
  GfxObjList* all = new GfxObjList("SqlDbRep::getAll");
  all->addArray(tables.members);
  return all;
}

int SqlDbRep::exportSql(const char* fileName) {
  std::string path = exchangeFilePath(fileName, ".sql", "shared");
  FILE* f = path.empty() ? nullptr : wholeFileCreate(path.c_str());
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\n", TT_SqlDb, kVersion);
  int ok = write(f);
  if (!wholeFileFinish(f, ok)) ok = 0;
  return ok;
}

int SqlDbRep::importSql(const char* fileName) {
  std::string path = exchangeFilePath(fileName, ".sql", "shared");
  FILE* f = path.empty() ? nullptr : fileOpen(path.c_str(), "r");
  if (f == nullptr) return 0;
  int type = 0, version = 0;
  // A temporary schema takes the file, so this one is touched only after the whole record has been
  // read.
  SqlDbRep fresh(name);
  int ok = fscanf(f, "%d %d", &type, &version) == 2 && type == TT_SqlDb && fresh.read(f, version);
  fclose(f);
  if (!ok) {
    kernelReport("%s is no schema file or is cut short; nothing imported\n", path.c_str());
    return 0;
  }
  // copyTo would set the file's position plus 10; the schema stays where it is on the canvas
  // instead.
  int px = x, py = y;
  fresh.copyTo(this);
  x = px;
  y = py;
  relink();
  // The copied identity may still belong to the schema the file was exported from, so this one
  // takes a new id.
  newId();
  return 1;
}

// --- SqlDbList ----------------------------------------------------------------------------------

SqlDbList::SqlDbList()
    : ManagerList(schemas, {TT_SqlDb, "Dtb", ".sql", "SQL Schema", "SQL schemas", "schema", "SqlDbList::getAll"}) {}

SqlDbList::~SqlDbList() { deleteAll(); }

void SqlDbList::clear() {
  deleteAll();
  copyCut(host, sizeof host, "localhost");
  copyCut(user, sizeof user, "root");
  // clear goes back to the same starting values that load uses for old files.
  legacyPassword_.clear();
  sqlOff = 0;
}

int SqlDbList::countActive() {
  // With SQL switched off as a whole no schema counts as active, so check does not complain about
  // several.
  if (sqlOff) return 0;
  int n = 0;
  for (int i = 0; i < count(); i++) n += at(i)->isOn() != 0;
  return n;
}

void SqlDbList::addSelected(GfxObjList* out) {
  for (int i = 0; i < count(); i++)
    for (int k = 0; k < at(i)->tables.count(); k++)
      if (at(i)->tables.at(k)->selCount > 0) out->addElem(at(i)->tables.at(k), UNIQ);
}

int SqlDbList::removeElement(Base* object) {
  for (int i = 0; i < count(); i++)
    if (SqlTableRep* t = dynamic_cast<SqlTableRep*>(object))
      if (at(i)->tables.members.hasElem(t)) return at(i)->removeTable(t);
  return 0;
}

const char* SqlDbList::check() {
  if (countActive() > 1) return "More than one SQL Schema active!\nOnly one is allowed.";
  return checkData();
}

std::string SqlDbList::password() const {
  const char* env = std::getenv(kPasswordVariable);
  // The environment variable wins over a password read from an old file; a variable that is set
  // but empty counts as not set.
  if (env != nullptr && env[0] != '\0') return env;
  return legacyPassword_;
}

int SqlDbList::save(FILE* f, const char* folder) {
  if (f == nullptr) return 0;
  fileWriteString(f, host);
  fileWriteString(f, user);
  // The slot is still written because load expects three texts before the number.
  fileWriteString(f, nullptr);   // the password slot stays empty
  fprintf(f, "%d\n", sqlOff);
  return saveObjects(f, folder);
}

int SqlDbList::load(FILE* f, int v, const char* folder) {
  if (f == nullptr) return 0;
  RecordIn in(f, "SQL schemas");
  // These defaults serve files up to version 177, which hold no connection settings. The off flag
  // exists only after version 392.
  std::string h = "localhost", u = "root", p;
  int offFlag = 0;
  if (v > 177) {
    in.token(&h, "SQL host", sizeof host);
    in.token(&u, "SQL user", sizeof user);
    in.token(&p, "SQL password slot", 80);
  }
  if (v > 392) in.num(&offFlag, "SQL off");
  // The settings are applied after the schemas have loaded, so a failure here leaves host, user,
  // password and off flag unchanged.
  if (!loadObjects(in, v, folder)) return 0;
  copyCut(host, sizeof host, tokenOrEmpty(h));
  copyCut(user, sizeof user, tokenOrEmpty(u));
  legacyPassword_ = tokenOrEmpty(p);
  sqlOff = offFlag;
  return 1;
}

FILE* SqlDbList::openMemberFile(const char* folder, const std::string& schemaName, int* version) {
  // The schema's own file; an old database keeps it in "<name>.ptn" (type 102).
  for (const char* ext : {".sql", ".ptn"}) {
    std::string path = std::string(folder) + "/" + schemaName + ext;
    FILE* sf = fileOpen(path.c_str(), "r");
    if (sf == nullptr) continue;
    int type = 0;
    // The stream is returned just behind the header, ready for the schema record, and the caller
    // has to close it. A file of another type is closed and the next extension is tried.
    if (fscanf(sf, "%d %d", &type, version) == 2 && type == TT_SqlDb) return sf;
    fclose(sf);
  }
  kernelReport("no schema file for <%s>; the schema stays empty\n", schemaName.c_str());
  return nullptr;
}
