// The SQL family: one class "<X>Db" per schema (derived from Cv_SqlDb) with the record types and
// row lists of its tables, the connection object of the active schema, the schema table, and
// the three functions the engine's SQL object runs: init (connects), create (creates the
// tables or reads their rows) and clean (disconnects). The password is never written: the
// generated code reads it at run time (genSqlPassword, CORVANE_SQL_PASSWORD).
#include "codegen/families/gen_sql.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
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
  genPrint(f, "%sif (fout) fprintf(fout, \"Error %%u: %%s\\n\", mysql_errno(db_%s.ptr), mysql_error(db_%s.ptr));",
           indent, l.c_str(), l.c_str());
}

void tableCreate(SqlTableRep* t, FILE* f, const std::string& l) {
  const std::string name = text(t->name);
  if (t->dropFirst) {
    genPut(f, "  // drop the table \n");
    genPrint(f, "  mysql_query(db_%s.ptr, \"DROP TABLE IF EXISTS %s\");\n", l.c_str(), name.c_str());
  }
  genPut(f, "  // create the SQL database\n");
  std::string statement = "CREATE TABLE " + name + "(";
  for (size_t i = 0; i < t->columns.size(); i++) {
    if (i) statement += ", ";
    statement += columnText(t->columns[i]);
  }
  statement += ")";
  genPrint(f, "  if (mysql_query(db_%s.ptr, \"%s\")) { \n", l.c_str(), cLiteral(statement.c_str()).c_str());
  genPrint(f, "      if (fout) fprintf(fout, \"Cannot create SQL table: <%s>!\\n\");\n", name.c_str());
  errorLines(f, "      ", l);
  genPut(f, " \n  } \n");
}

void tableRead(SqlTableRep* t, FILE* f, const std::string& l, const std::string& record) {
  const std::string name = text(t->name);
  genPrint(f, "  if (!mysql_query(db_%s.ptr, \"SELECT * FROM %s\")) { \n", l.c_str(), name.c_str());
  genPrint(f, "     myRES = mysql_store_result(db_%s.ptr); \n", l.c_str());
  genPut(f, "     if (myRES) {  \n"
            "        for (unsigned int i = 0; i < myRES->row_count; i++) {  \n"
            "            myROW = mysql_fetch_row(myRES);  \n"
            "            if (!myROW) break;  \n");
  genPrint(f, "          %s* item = new %s(); \n", record.c_str(), record.c_str());
  genPut(f, "              for (unsigned int j = 0; j < mysql_num_fields(myRES); j++) { \n"
            "                  aStr = myROW[j]; \n"
            "                  if (!aStr) continue; \n");
  for (size_t i = 0; i < t->columns.size(); i++) {
    const SqlColumn* c = t->columns[i];
    if (typeOf(c).kind == FK_Unsupported)
      genPrint(f, "                 if (j==%d) {} // unsupported yet!\n", static_cast<int>(i));
    else
      genPrint(f, "                 if (j==%d) %s;\n", static_cast<int>(i), assignment(c).c_str());
  }
  genPut(f, "              }  \n");
  genPrint(f, "          db_%s.%s.addElem(item);\n", l.c_str(), name.c_str());
  genPut(f, "          } \n          mysql_free_result(myRES); \n      } \n  } \n  else { \n");
  genPrint(f, "     if (fout) fprintf(fout, \"Cannot select SQL table: <%s>!\\n\"); \n", name.c_str());
  errorLines(f, "     ", l);
  genPut(f, "\n  } \n");
}

// Error block of the connection: the message within its buffer, to the log and the GUI.
void errorBlock(FILE* f, const std::string& l, bool handle) {
  genPut(f, "     char msg[200]; \n");
  if (handle)
    genPrint(f, "     snprintf(msg, sizeof msg, \"Error %%u: %%s\\nCreate it under mySQL Workbench\", "
                "mysql_errno(db_%s.ptr), mysql_error(db_%s.ptr)); \n", l.c_str(), l.c_str());
  else
    genPut(f, "     snprintf(msg, sizeof msg, \"Error: %s\\n\", \"the MySQL client cannot start\"); \n");
  genPut(f, "     if (fout) fputs(msg, fout); \n"
            "     cv_rtc->inform(\"mySQL Error\", msg); \n"
            "     return; \n");
}

void connection(SqlDbList* list, SqlDbRep* s, FILE* f) {
  const std::string l = lowered(s->name);
  genPrint(f, "  db_%s.ptr = mysql_init(NULL);\n", l.c_str());
  genPrint(f, "  if (db_%s.ptr == NULL) { \n", l.c_str());
  errorBlock(f, l, false);
  genPut(f, "  }\n");
  genPrint(f, "  if (mysql_real_connect(db_%s.ptr, \"%s\", \"%s\", genSqlPassword(), \"%s\", 0, NULL, 0) == NULL) { \n",
           l.c_str(), cLiteral(list->host).c_str(), cLiteral(list->user).c_str(), l.c_str());
  errorBlock(f, l, true);
  genPut(f, "  } \n");
  const std::string line = "Connected to Database(" + text(s->name) + ") as " + list->user + "@" + list->host + "\n";
  genPrint(f, "  fputs(\"%s\", stdout);\n", cLiteral(line.c_str()).c_str());
  genPut(f, "  ready = true; // ok\n");
}

SqlDbRep* schemaAt(SqlDbList* list, int i) { return list->at(i); }

void sqlEmit(Database& db, FILE* f, int section) {
  SqlDbList* list = sqlListOf(db);
  if (!list) return;
  const int n = list->count();
  if (list->sqlOff) {
    if (section == 2)
      genPut(f, "//**********************************\nvoid Cv_SqlDb::init() {}\nvoid Cv_SqlDb::create() {}\n"
                "void Cv_SqlDb::clean() {}\n\n");
    return;
  }
  switch (section) {
    case 45:
      if (n > 0) genPut(f, "#define _VSQL \n#include <my_global.h>\n#include <mysql.h>\n");
      break;
    case 0:
    case 3:
      for (int i = 0; i < n; i++) genSqlSchema(schemaAt(list, i), f, section);
      break;
    case 1:
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        genSqlSchema(s, f, 1);
        genPrint(f, "\n//================================== \nclass %sDb : public Cv_SqlDb \n{ \n  public: \n MYSQL *ptr;\n\n",
                 capitalized(s->name).c_str());
        genSqlSchema(s, f, 36);
        genPut(f, "}; \n\n");
      }
      break;
    case 46:
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        if (s->isOn()) genPrint(f, "extern %sDb db_%s; \n", capitalized(s->name).c_str(), lowered(s->name).c_str());
      }
      break;
    case 2: {
      if (list->countActive() == 0) {
        genPut(f, "//**********************************\nvoid Cv_SqlDb::init() {}\nvoid Cv_SqlDb::create() {}\n"
                  "void Cv_SqlDb::clean() {}\n\n");
        break;
      }
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        if (s->isOn()) genPrint(f, "%sDb db_%s; \n", capitalized(s->name).c_str(), lowered(s->name).c_str());
      }
      genPut(f, "\n\n\n\n//==================================\nSqlDbTbl sqldb_tbl[] = {\n");
      for (int i = 0; i < n; i++) {
        SqlDbRep* s = schemaAt(list, i);
        genPrint(f, "\t{%d, %d, \"%s\" },\n", s->stored ? 0 : 1, s->id, text(s->name).c_str());
      }
      genPut(f, "\t{0, 0, NULL }\n};\n\n\n\n//**********************************\n"
                "SqlDbTbl* getSqlDbTbl() { return sqldb_tbl; }\n\n");
      genPut(f, "//**********************************\nvoid Cv_SqlDb::init()\n{\n  ready = false; // for now\n");
      for (int i = 0; i < n; i++)
        if (schemaAt(list, i)->isOn()) connection(list, schemaAt(list, i), f);
      genPut(f, "}\n\n//**********************************\nvoid Cv_SqlDb::create()\n{\n");
      for (int i = 0; i < n; i++) genSqlSchema(schemaAt(list, i), f, 2);
      genPut(f, "}\n\n//**********************************\nvoid Cv_SqlDb::clean()\n{\n");
      for (int i = 0; i < n; i++)
        if (schemaAt(list, i)->isOn()) genPrint(f, "  mysql_close(db_%s.ptr); \n", lowered(schemaAt(list, i)->name).c_str());
      genPut(f, "}\n\n");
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

void genSqlTable(SqlTableRep* t, FILE* f, int code) {
  if (!t) return;
  SqlDbRep* s = schemaOf(t);
  const std::string xc = capitalized(s ? s->name : ""), tc = capitalized(t->name), xl = lowered(s ? s->name : "");
  const std::string record = "T" + xc + tc;
  switch (code) {
    case 1:
      if (!t->keepRows) break;
      genPut(f, "\n");
      genPut(f, "typedef struct { \n");
      for (const SqlColumn* c : t->columns) genPrint(f, " %s;\n", declaration(c).c_str());
      genPrint(f, "} %s; \n\n", record.c_str());
      break;
    case 36:
      if (t->keepRows) genPrint(f, " DArray<%s> %s; \n", record.c_str(), text(t->name).c_str());
      break;
    case 2:
      if (t->startMode == 0) tableCreate(t, f, xl);
      else if (t->startMode == 1 && t->keepRows) tableRead(t, f, xl, record);
      break;
    default:
      break;
  }
}

void genSqlTables(SqlDbRep* s, FILE* f, int code) {
  if (!s) return;
  if (code == 2)
    genPut(f, "  MYSQL_RES* myRES; \n  MYSQL_ROW myROW; \n  char* aStr; \n\n");
  for (int i = 0; i < s->tables.count(); i++) genSqlTable(s->tables.at(i), f, code);
}

void genSqlSchema(SqlDbRep* s, FILE* f, int code) {
  if (!s || s->isOff()) return;
  switch (code) {
    case 0:
      genPut(f, genExpand(s->getInclude()));
      genPut(f, "\n");
      break;
    case 1:
    case 36:
    case 2:
    case 3:
      genSqlTables(s, f, code);
      genPut(f, "\n");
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

void registerSqlFamily() {
  registerFamily(GF_SqlSchemas, sqlEmit, sqlNames);
  registerFamilyCheck(GF_SqlSchemas, sqlChecks);
}
