// The SQL family: one class "<X>Db" per schema (derived from Cv_SqlDb) with the record types and
// row lists of its tables, the connection object of the active schema, the schema table, and
// the three functions the engine's SQL object runs: init (connects), create (creates the
// tables or reads their rows) and clean (disconnects). The password is never written: the
// generated code reads it at run time (genSqlPassword, CORVANE_SQL_PASSWORD).
#include "codegen/families/gen_sql.h"
#include "codegen/driver/gen_context.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/sql.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "database/database.h"
#include "models/sql_schema.h"

namespace {

SqlDbList* sqlListOf(Database& db) { return dynamic_cast<SqlDbList*>(db.sqlSchemas); }

std::string text(const char* s) { return s ? s : ""; }

std::string capitalized(const char* s) {
  std::string r = text(s);
  if (!r.empty()) r[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
  return r;
}

std::string lowered(const char* s) {
  std::string r = text(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

SqlDbRep* schemaOf(SqlTableRep* t) { return t ? dynamic_cast<SqlDbRep*>(t->context) : nullptr; }

// How a column type becomes a record field and how a row's text fills it.
enum FieldKind { FK_Value, FK_Array, FK_Text, FK_Unsupported };
struct SqlType {
  const char* type;
  const char* field;       // "int", "long", ... ("char" with FK_Array: an array of the length)
  FieldKind kind;
  const char* convert;     // FK_Value: the conversion's opening text
};
// First match wins; the comparison ignores case.
const SqlType kTypes[] = {
    {"INT", "int", FK_Value, " = atoi("},          {"INT()", "long", FK_Value, " = atol("},
    {"DECIMAL", "float", FK_Value, " = atof("},    {"DECIMAL()", "double", FK_Value, " = atof("},
    {"FLOAT", "float", FK_Value, " = atof("},      {"DOUBLE", "double", FK_Value, " = atof("},
    {"BINARY", "bool", FK_Value, " = (bool) atoi("}, {"VARBINARY()", "bool", FK_Unsupported, nullptr},
    {"CHAR", "char", FK_Value, " = (char)atoi("},  {"VARCHAR()", "char", FK_Array, nullptr},
    {"TEXT", "char*", FK_Text, nullptr},           {"LONGTEXT", "char*", FK_Text, nullptr},
    {"BLOB", "char*", FK_Text, nullptr},           {"LONGBLOB", "char*", FK_Text, nullptr},
    {"BIT", "bool", FK_Value, " = (bool) atoi("},  {"DATE", "char", FK_Array, nullptr},
    {"DATETIME", "long", FK_Value, " = atol("},    {"TIME", "long", FK_Value, " = atol("},
    {"TIMESTAMP", "long", FK_Value, " = atol("},   {"YEAR", "int", FK_Value, " = atoi("},
    {"ENUM", "char*", FK_Text, nullptr},           {"SET", "char*", FK_Text, nullptr}};
const SqlType kOther = {"", "char*", FK_Text, nullptr};

const SqlType& typeOf(const SqlColumn* c) {
  for (const SqlType& t : kTypes)
    if (strcasecmp(t.type, c->type) == 0) return t;
  return kOther;
}

bool takesLength(const SqlColumn* c) { return std::strstr(c->type, "()") != nullptr; }

// The array length of a field: the column's length ("100" for DATE); "" for no array.
std::string arrayLength(const SqlColumn* c, const SqlType& t) {
  if (strcasecmp(t.type, "DATE") == 0) return "100";
  if (t.kind == FK_Array || t.kind == FK_Unsupported) return c->typeParameter;
  return "";
}

std::string declaration(const SqlColumn* c) {
  const SqlType& t = typeOf(c);
  const std::string length = arrayLength(c, t);
  if ((t.kind == FK_Array || t.kind == FK_Unsupported) && length.empty())
    return std::string(t.field) + "* " + c->name;   // no length: a pointer
  if (!length.empty()) return std::string(t.field) + " " + c->name + "[" + length + "]";
  return std::string(t.field) + " " + c->name;
}

// The statement that stores the row's text aStr (never null here) into item->c; the copies
// into an array stay within it, texts are copied into an allocated text.
std::string assignment(const SqlColumn* c) {
  const SqlType& t = typeOf(c);
  const std::string field = std::string("item->") + c->name;
  switch (t.kind) {
    case FK_Value:
      return field + t.convert + "aStr)";
    case FK_Array:
      if (arrayLength(c, t).empty()) return field + " = strAlloc(aStr)";
      return "snprintf(" + field + ", sizeof " + field + ", \"%s\", aStr)";
    case FK_Text:
      return field + " = strAlloc(aStr)";
    case FK_Unsupported:
      break;
  }
  return "";
}

// The column's part of the CREATE statement (inside the C literal).
std::string columnText(const SqlColumn* c) {
  std::string s = std::string(c->name) + " ";
  if (takesLength(c)) {
    s += genReplace(c->type, "()", "") + "(" + c->typeParameter + ") ";
  } else {
    s += std::string(c->type) + " ";
  }
  if (c->isUnsigned) s += "UNSIGNED ";
  if (c->binary) s += "BINARY ";
  if (c->zerofill) s += "ZEROFILL ";
  if (c->primaryKey) s += "PRIMARY KEY ";
  if (c->unique) s += "UNIQUE ";
  if (c->autoIncrement) s += "AUTO_INCREMENT ";
  s += c->notNull ? "NOT NULL " : "NULL ";
  if (c->defaultValue[0]) s += std::string("DEFAULT ") + c->defaultValue + " ";
  return s;
}

void errorLines(FILE* f, const char* indent, const std::string& l) {
  genEmit(f, kSqlError, {{"indent", indent}, {"db", l}});
}

void tableCreate(SqlTableRep* t, FILE* f, const std::string& l) {
  const std::string name = text(t->name);
  if (t->dropFirst) genEmit(f, kSqlTableDrop, {{"db", l}, {"table", name}});
  std::string statement = "CREATE TABLE " + name + "(";
  for (size_t i = 0; i < t->columns.size(); i++) {
    if (i) statement += ", ";
    statement += columnText(t->columns[i]);
  }
  statement += ")";
  genEmit(f, kSqlTableCreate, {{"db", l}, {"statement", cLiteral(statement.c_str())}, {"table", name}});
  errorLines(f, "      ", l);
  genEmit(f, kSqlTableCreateTail);
}

void tableRead(SqlTableRep* t, FILE* f, const std::string& l, const std::string& record) {
  const std::string name = text(t->name);
  genEmit(f, kSqlRowsReadHead, {{"db", l}, {"table", name}, {"record", record}});
  for (size_t i = 0; i < t->columns.size(); i++) {
    const SqlColumn* c = t->columns[i];
    const int index = static_cast<int>(i);
    if (typeOf(c).kind == FK_Unsupported) genEmit(f, kSqlRowFieldUnsupported, {{"index", index}});
    else genEmit(f, kSqlRowField, {{"index", index}, {"assignment", assignment(c)}});
  }
  genEmit(f, kSqlRowsReadTail, {{"db", l}, {"table", name}});
  errorLines(f, "     ", l);
  genEmit(f, kSqlRowsReadEnd);
}

void connection(SqlDbList* list, SqlDbRep* s, FILE* f) {
  const std::string l = lowered(s->name);
  genEmit(f, kSqlConnectHead, {{"db", l}});
  genEmit(f, kSqlConnectNoClient);
  genEmit(f, kSqlConnectErrorTail);
  genEmit(f, kSqlConnectServer, {{"db", l}, {"host", cLiteral(list->host)}, {"user", cLiteral(list->user)}});
  genEmit(f, kSqlConnectErrorTail);
  const std::string line = "Connected to Database(" + text(s->name) + ") as " + list->user + "@" + list->host + "\n";
  genEmit(f, kSqlConnected, {{"line", cLiteral(line.c_str())}});
}

SqlDbRep* schemaAt(SqlDbList* list, int i) { return list->at(i); }

void sqlEmit(GenContext& g, FILE* f, GenSection code) {
  Database& db = *g.db;
  SqlDbList* list = sqlListOf(db);
  if (!list) return;
  const int n = list->count();
  if (list->sqlOff) {
    if (code == GenSection::Tables) genEmit(f, kSqlOff);
    return;
  }
  switch (code) {
    case GenSection::FirstIncludes:
      if (n > 0) genEmit(f, kSqlIncludes);
      break;
    case GenSection::Includes:
    case GenSection::Bodies:
      for (int i = 0; i < n; i++) genSqlSchema(schemaAt(list, i), f, code);
      break;
    case GenSection::ClassDecl:
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        genSqlSchema(s, f, GenSection::ClassDecl);
        genEmit(f, kSqlSchemaClassHead, {{"cls", capitalized(s->name)}});
        genSqlSchema(s, f, GenSection::SqlRowLists);
        genEmit(f, kSqlSchemaClassTail);
      }
      break;
    case GenSection::CodeIncludes:
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        if (s->isOn()) genEmit(f, kSqlConnectionExtern, {{"cls", capitalized(s->name)}, {"db", lowered(s->name)}});
      }
      break;
    case GenSection::Tables: {
      if (list->countActive() == 0) {
        genEmit(f, kSqlOff);
        break;
      }
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        if (s->isOn()) genEmit(f, kSqlConnectionObject, {{"cls", capitalized(s->name)}, {"db", lowered(s->name)}});
      }
      genEmit(f, kSqlSchemaTableHead);
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        genPrint(f, "\t{%d, %d, \"%s\" },\n", s->stored ? 0 : 1, s->id, text(s->name).c_str());
      }
      genEmit(f, kSqlSchemaTableTail);
      for (int i = 0; i < n; i++)
        if (schemaAt(list, i)->isOn()) connection(list, schemaAt(list, i), f);
      genEmit(f, kSqlCreateHead);
      for (int i = 0; i < n; i++) genSqlSchema(schemaAt(list, i), f, GenSection::Tables);
      genEmit(f, kSqlCleanHead);
      for (int i = 0; i < n; i++)
        if (schemaAt(list, i)->isOn()) genEmit(f, kSqlClose, {{"db", lowered(schemaAt(list, i)->name)}});
      genEmit(f, kSqlCleanTail);
      break;
    }
    default:
      break;
  }
}

// Names that are no SQL identifiers, and array lengths that are no plain number, are refused
// before anything is written.
void sqlChecks(Database& db, std::vector<std::string>& problems) {
  SqlDbList* list = sqlListOf(db);
  if (!list || list->sqlOff) return;
  for (int i = 0; i < list->count(); i++) {
    SqlDbRep* s = list->at(i);
    const std::string schema = text(s->name);
    if (!isSqlIdentifier(schema.c_str()))
      problems.push_back("Cannot generate: SQL schema " + schema + " (id " + std::to_string(s->id) +
                         "): the name is no SQL identifier");
    for (int k = 0; k < s->tables.count(); k++) {
      SqlTableRep* t = s->tables.at(k);
      const std::string table = text(t->name);
      if (!isSqlIdentifier(table.c_str()))
        problems.push_back("Cannot generate: SQL table " + table + " of schema " + schema + " (id " +
                           std::to_string(t->id) + "): the name is no SQL identifier");
      for (SqlColumn* c : t->columns) {
        const std::string where = "SQL column " + std::string(c->name) + " of table " + table + " of schema " +
                                  schema + " (id " + std::to_string(t->id) + "): ";
        if (!isSqlIdentifier(c->name)) problems.push_back("Cannot generate: " + where + "the name is no SQL identifier");
        const SqlType& type = typeOf(c);
        const std::string& length = c->typeParameter;
        if ((type.kind == FK_Array || type.kind == FK_Unsupported) &&
            length.find_first_not_of("0123456789") != std::string::npos)
          problems.push_back("Cannot generate: " + where + "the length \"" + length + "\" is no number");
        if (!isSqlTypeParameter(length.c_str()))
          problems.push_back("Cannot generate: " + where + "the type parameter \"" + length +
                             "\" holds more than digits and commas");
      }
    }
  }
}

// The names that become C++ identifiers: the schema's class and connection object, and, for a
// table with the memory switch, its list member and its record's fields.
void sqlNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>&) {
  SqlDbList* list = sqlListOf(db);
  if (!list || list->sqlOff) return;
  for (int i = 0; i < list->count(); i++) {
    SqlDbRep* s = list->at(i);
    names.push_back({"SQL schema", text(s->name), s->id, capitalized(s->name) + "Db"});
    names.push_back({"SQL schema", text(s->name), s->id, "db_" + lowered(s->name)});
    for (int k = 0; k < s->tables.count(); k++) {
      SqlTableRep* t = s->tables.at(k);
      if (!t->keepRows) continue;
      names.push_back({"SQL table", text(t->name), t->id, ""});
      for (const SqlColumn* c : t->columns) names.push_back({"SQL column", c->name, t->id, ""});
    }
  }
}

}  // namespace

void genSqlTable(SqlTableRep* t, FILE* f, GenSection code) {
  if (!t) return;
  SqlDbRep* s = schemaOf(t);
  const std::string xc = capitalized(s ? s->name : ""), tc = capitalized(t->name), xl = lowered(s ? s->name : "");
  const std::string record = "T" + xc + tc;
  switch (code) {
    case GenSection::ClassDecl:
      if (!t->keepRows) break;
      genEmit(f, kSqlRecordHead);
      for (const SqlColumn* c : t->columns) genEmit(f, kSqlRecordField, {{"declaration", declaration(c)}});
      genEmit(f, kSqlRecordTail, {{"record", record}});
      break;
    case GenSection::SqlRowLists:
      if (t->keepRows) genEmit(f, kSqlRowList, {{"record", record}, {"table", text(t->name)}});
      break;
    case GenSection::Tables:
      if (t->startMode == 0) tableCreate(t, f, xl);
      else if (t->startMode == 1 && t->keepRows) tableRead(t, f, xl, record);
      break;
    default:
      break;
  }
}

void genSqlTables(SqlDbRep* s, FILE* f, GenSection code) {
  if (!s) return;
  if (code == GenSection::Tables) genEmit(f, kSqlReaderLocals);
  for (int i = 0; i < s->tables.count(); i++) genSqlTable(s->tables.at(i), f, code);
}

void genSqlSchema(SqlDbRep* s, FILE* f, GenSection code) {
  if (!s || s->isOff()) return;
  switch (code) {
    case GenSection::Includes:
      genPut(f, genExpand(s->getInclude()));
      genEmit(f, kSqlSchemaEnd);
      break;
    case GenSection::ClassDecl:
    case GenSection::SqlRowLists:
    case GenSection::Tables:
    case GenSection::Bodies:
      genSqlTables(s, f, code);
      genEmit(f, kSqlSchemaEnd);
      break;
    default:
      break;
  }
}

void describeSqlTable(SqlTableRep* t, std::ostream& report) {
  if (!t) return;
  report << "Table <" << text(t->name) << ">: ";
  if (t->description.text && *t->description.text) report << t->description.text;
  report << "\n";
}

const GenFamilyEntry kSqlFamily = {GF_SqlSchemas, sqlEmit, sqlNames, sqlChecks};
