// The SQL family on the fixture database gen_sql (the schema "corvaneFx" with the tables
// Units, created and dropped first; Readings, read into memory; Archive, read without the
// memory switch): the texts and their edge cases, the checks, the password that no file holds,
// and the fixture's engine against a private MariaDB server (its own data folder, a unix
// socket, no network port), whose information_schema is the oracle.
#include <gtest/gtest.h>
#include <mysql.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "engine/tests/support/engine_run.h"
#include "link/link_state.h"
#include "link/shared_word.h"
#include "models/sql_schema.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace {

using gentest::count;
using gentest::dataDir;
using gentest::readAll;
using gentest::setUpProcess;

// A short scratch folder (a unix socket path must stay under 108 bytes).
std::string scratchFolder(const char* what) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp && std::strlen(tmp) < 40 ? tmp : "/tmp";
  std::string dir = base + "/" + what + "_" + std::to_string(getpid());
  fsRemoveTree(dir.c_str());
  fsMakeDirs(dir.c_str());
  return dir;
}

// A copy of a fixture database under folder, loaded into db.
void loadCopy(Database& db, const std::string& folder, const char* name) {
  const std::string to = folder + "/" + name;
  ASSERT_TRUE(gentest::copyFiles(dataDir() + "/" + name, to));
  std::string why;
  ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
}

class GenSql : public testing::Test {
 protected:
  void SetUp() override {
    setUpProcess();
    scratch = scratchFolder("gen_sql_test");
    loadCopy(db, scratch, "gen_sql");
    list = dynamic_cast<SqlDbList*>(db.sqlSchemas);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    schema = list->at(0);
    units = schema->tables.findTable("Units");
    readings = schema->tables.findTable("Readings");
    ASSERT_NE(units, nullptr);
    ASSERT_NE(readings, nullptr);
  }
  void TearDown() override { fsRemoveTree(scratch.c_str()); }

  GenTexts generate(std::vector<std::string>* problems = nullptr) {
    GenOptions options;
    options.name = "gen_sql";
    GenTexts texts;
    std::vector<std::string> own;
    std::vector<std::string>& p = problems ? *problems : own;
    const int ok = genSources(db, options, texts, p);
    if (!problems) {
      EXPECT_EQ(ok, 1) << (p.empty() ? "" : p[0]);
    }
    return texts;
  }

  Database db;
  std::string scratch;
  SqlDbList* list = nullptr;
  SqlDbRep* schema = nullptr;
  SqlTableRep* units = nullptr;
  SqlTableRep* readings = nullptr;
};

// The fixture's texts as the design writes them: the statements (attributes in their fixed
// order, no ", " after the last column), the record type, the schema class, the table, the
// three functions and the factory of the engine's SQL object.
TEST_F(GenSql, FixtureTexts) {
  const GenTexts t = generate();
  const std::string S = std::to_string(schema->id);
  const std::vector<std::string> header = {
      "#define _VSQL \n#include <my_global.h>\n#include <mysql.h>\n"
      "#ifndef _VConsole // Viewer Console\n#define _VConsole\n#endif\n\n\n#include <cv_scenarios.h>\n",
      "\ntypedef struct { \n int id;\n char label[20];\n double value;\n char* note;\n char* kind;\n"
      " char day[100];\n bool flags[4];\n} TCorvaneFxReadings; \n\n",
      "\n\n//================================== \nclass CorvaneFxDb : public Cv_SqlDb \n{ \n  public: \n"
      " MYSQL *ptr;\n\n DArray<TCorvaneFxReadings> Readings; \n\n}; \n\n"};
  for (const std::string& s : header) EXPECT_EQ(count(t.header, s), 1u) << s;
  const std::vector<std::string> intf = {
      "CorvaneFxDb db_corvanefx; \n\n\n\n\n//==================================\nSqlDbTbl sqldb_tbl[] = {\n"
      "\t{1, " + S + ", \"corvaneFx\" },\n\t{0, 0, NULL }\n};\n\n\n\n//**********************************\n"
      "SqlDbTbl* getSqlDbTbl() { return sqldb_tbl; }\n\n",
      "//**********************************\nvoid Cv_SqlDb::init()\n{\n  ready = false; // for now\n"
      "  db_corvanefx.ptr = mysql_init(NULL);\n  if (db_corvanefx.ptr == NULL) { \n",
      "  if (mysql_real_connect(db_corvanefx.ptr, \"localhost\", \"corvane_fx\", genSqlPassword(), \"corvanefx\", 0, "
      "NULL, 0) == NULL) { \n     char msg[200]; \n"
      "     snprintf(msg, sizeof msg, \"Error %u: %s\\nCreate it under mySQL Workbench\", mysql_errno(db_corvanefx.ptr), "
      "mysql_error(db_corvanefx.ptr)); \n     if (fout) fputs(msg, fout); \n"
      "     cv_rtc->inform(\"mySQL Error\", msg); \n     return; \n  } \n"
      "  fputs(\"Connected to Database(corvaneFx) as corvane_fx@localhost\\n\", stdout);\n  ready = true; // ok\n}\n\n",
      "//**********************************\nvoid Cv_SqlDb::create()\n{\n  MYSQL_RES* myRES; \n  MYSQL_ROW myROW; \n"
      "  char* aStr; \n  (void) myRES; (void) myROW; (void) aStr; \n\n",
      "  // drop the table \n  mysql_query(db_corvanefx.ptr, \"DROP TABLE IF EXISTS Units\");\n"
      "  // create the SQL database\n  if (mysql_query(db_corvanefx.ptr, \"CREATE TABLE Units("
      "id INT UNSIGNED PRIMARY KEY AUTO_INCREMENT NOT NULL , name VARCHAR(20) UNIQUE NOT NULL DEFAULT 'none' , "
      "speed DOUBLE NULL DEFAULT 1.5 , code CHAR BINARY NULL , count INT UNSIGNED ZEROFILL NULL DEFAULT 7 )\")) { \n"
      "      if (fout) fprintf(fout, \"Cannot create SQL table: <Units>!\\n\");\n"
      "      if (fout) fprintf(fout, \"Error %u: %s\\n\", mysql_errno(db_corvanefx.ptr), mysql_error(db_corvanefx.ptr)); \n"
      "  } \n\n}\n\n",
      "  if (!mysql_query(db_corvanefx.ptr, \"SELECT * FROM Readings\")) { \n"
      "     myRES = mysql_store_result(db_corvanefx.ptr); \n     if (myRES) {  \n"
      "        for (unsigned int i = 0; i < myRES->row_count; i++) {  \n"
      "            myROW = mysql_fetch_row(myRES);  \n            if (!myROW) break;  \n"
      "          TCorvaneFxReadings* item = new TCorvaneFxReadings(); \n"
      "              for (unsigned int j = 0; j < mysql_num_fields(myRES); j++) { \n"
      "                  aStr = myROW[j]; \n                  if (!aStr) continue; \n"
      "                 if (j==0) item->id = atoi(aStr);\n"
      "                 if (j==1) snprintf(item->label, sizeof item->label, \"%s\", aStr);\n"
      "                 if (j==2) item->value = atof(aStr);\n"
      "                 if (j==3) item->note = strAlloc(aStr);\n"
      "                 if (j==4) item->kind = strAlloc(aStr);\n"
      "                 if (j==5) snprintf(item->day, sizeof item->day, \"%s\", aStr);\n"
      "                 if (j==6) {} // unsupported yet!\n"
      "              }  \n          db_corvanefx.Readings.addElem(item);\n          } \n"
      "          mysql_free_result(myRES); \n      } \n  } \n  else { \n"
      "     if (fout) fprintf(fout, \"Cannot select SQL table: <Readings>!\\n\"); \n"
      "     if (fout) fprintf(fout, \"Error %u: %s\\n\", mysql_errno(db_corvanefx.ptr), mysql_error(db_corvanefx.ptr));\n"
      "  } \n",
      "//**********************************\nvoid Cv_SqlDb::clean()\n{\n  mysql_close(db_corvanefx.ptr); \n}\n\n",
      "   table.createSql = []() -> SqlObject* { return new Cv_SqlDb; }; \n   table.createNetwork = createNetwork; \n"};
  for (const std::string& s : intf) EXPECT_EQ(count(t.intf, s), 1u) << s;
  EXPECT_EQ(count(t.code, "#include \"./gen_sql_hdr.h\"\n\nextern CorvaneFxDb db_corvanefx; \n\n"), 1u);
  // A table read without the memory switch gets nothing.
  for (const std::string* text : {&t.header, &t.intf}) EXPECT_EQ(count(*text, "Archive"), 0u);
  // The password is never a literal, whatever the manager holds.
  EXPECT_EQ(count(t.intf, "genSqlPassword()"), 1u);
}

struct SqlCase {
  const char* what;
  std::function<void(SqlDbList*, SqlDbRep*, SqlTableRep*, SqlTableRep*)> change;
  std::vector<std::string> header, intf, code;   // each once
  std::vector<std::string> absent;                 // in no file
};

// The edge cases of the schemas and tables.
TEST_F(GenSql, EdgeCases) {
  const std::string empties = "//**********************************\nvoid Cv_SqlDb::init() {}\nvoid Cv_SqlDb::create() {}\n"
                              "void Cv_SqlDb::clean() {}\n\n";
  const std::vector<SqlCase> cases = {
      {"no schema", [](SqlDbList* l, SqlDbRep*, SqlTableRep*, SqlTableRep*) { l->deleteAll(); },
       {}, {empties}, {}, {"#include <mysql.h>", "Db : public Cv_SqlDb", "sqldb_tbl", "createSql", "extern CorvaneFxDb"}},
      {"a schema switched off", [](SqlDbList*, SqlDbRep* s, SqlTableRep*, SqlTableRep*) { s->off = 1; },
       {"#include <mysql.h>\n", "class CorvaneFxDb : public Cv_SqlDb \n{ \n  public: \n MYSQL *ptr;\n\n}; \n\n"},
       {empties}, {}, {"CorvaneFxDb db_corvanefx", "sqldb_tbl", "} TCorvaneFxReadings; ", "createSql"}},
      {"SQL switched off", [](SqlDbList* l, SqlDbRep*, SqlTableRep*, SqlTableRep*) { l->sqlOff = 1; },
       {}, {empties}, {}, {"#include <mysql.h>", "CorvaneFxDb", "sqldb_tbl", "createSql"}},
      {"a lower-case schema name",
       [](SqlDbList*, SqlDbRep* s, SqlTableRep*, SqlTableRep*) { s->setName("stock", 1); },
       {"class StockDb : public Cv_SqlDb \n", "} TStockReadings; \n"},
       {"StockDb db_stock; \n", "  mysql_close(db_stock.ptr); \n", "\"corvane_fx\", genSqlPassword(), \"stock\", 0",
        "          db_stock.Readings.addElem(item);\n"},
       {"extern StockDb db_stock; \n"}, {"CorvaneFxDb", "TCorvaneFxReadings;", "db_corvanefx.ptr", "\"corvanefx\""}},
      {"VARCHAR() without length",
       [](SqlDbList*, SqlDbRep*, SqlTableRep* u, SqlTableRep* r) {
         u->findColumn("name")->typeParameter.clear();
         r->findColumn("label")->typeParameter.clear();
       },
       {" char* label;\n"}, {" name VARCHAR() UNIQUE NOT NULL", "if (j==1) item->label = strAlloc(aStr);\n"}, {},
       {"char label["}},
      {"the memory switch makes the record, the list and the reader",
       [](SqlDbList*, SqlDbRep*, SqlTableRep*, SqlTableRep* r) { r->keepRows = 0; },
       {"class CorvaneFxDb : public Cv_SqlDb \n{ \n  public: \n MYSQL *ptr;\n\n\n}; \n\n"}, {}, {},
       {"} TCorvaneFxReadings; ", "SELECT * FROM Readings", "DArray<"}},
      {"mode 0 without the drop switch",
       [](SqlDbList*, SqlDbRep*, SqlTableRep* u, SqlTableRep*) { u->dropFirst = 0; },
       {}, {"  // create the SQL database\n  if (mysql_query(db_corvanefx.ptr, \"CREATE TABLE Units("}, {},
       {"DROP TABLE"}},
      {"another mode writes no statement",
       [](SqlDbList*, SqlDbRep*, SqlTableRep* u, SqlTableRep* r) { u->startMode = 2; r->startMode = 2; },
       {"} TCorvaneFxReadings; \n"}, {"void Cv_SqlDb::create()\n{\n  MYSQL_RES* myRES; \n  MYSQL_ROW myROW; \n  char* aStr; \n"
        "  (void) myRES; (void) myROW; (void) aStr; \n\n\n}\n\n"},
       {}, {"CREATE TABLE", "SELECT * FROM"}},
      {"a default with quotes is escaped for the literal",
       [](SqlDbList*, SqlDbRep*, SqlTableRep* u, SqlTableRep*) {
         std::snprintf(u->findColumn("name")->defaultValue, 52, "%s", "'say \"hi\" \\ now'");
       },
       {}, {"DEFAULT 'say \\\"hi\\\" \\\\ now' , speed"}, {}, {}},
      {"host and user are escaped for the literal",
       [](SqlDbList* l, SqlDbRep*, SqlTableRep*, SqlTableRep*) { std::snprintf(l->user, 80, "%s", "x\"y%d"); },
       {}, {"\"localhost\", \"x\\\"y%d\", genSqlPassword()", "fputs(\"Connected to Database(corvaneFx) as x\\\"y%d@localhost\\n\", stdout);\n"},
       {}, {}},
  };
  for (const SqlCase& c : cases) {
    SetUp();
    c.change(list, schema, units, readings);
    const GenTexts t = generate();
    for (const std::string& s : c.header) EXPECT_EQ(count(t.header, s), 1u) << c.what << ": " << s;
    for (const std::string& s : c.intf) EXPECT_EQ(count(t.intf, s), 1u) << c.what << ": " << s;
    for (const std::string& s : c.code) EXPECT_EQ(count(t.code, s), 1u) << c.what << ": " << s;
    for (const std::string& s : c.absent)
      for (const std::string* text : {&t.header, &t.intf, &t.code})
        EXPECT_EQ(count(*text, s), 0u) << c.what << ": " << s;
    TearDown();
  }
}

// Names that are no SQL identifiers and lengths that are no number are refused before
// anything is written, with lines naming the schema, the table and the column: by the
// family's check when the sources are formatted, and, for those the database's own check
// reports, by that check first when they are generated.
TEST_F(GenSql, BadNamesAreRefusedBeforeWriting) {
  struct Case {
    const char* what;
    std::function<void(SqlDbRep*, SqlTableRep*)> change;
    std::string line;
    std::string checkLine = "";   // the database check's line when it comes first
  };
  const std::vector<Case> cases = {
      {"column", [](SqlDbRep*, SqlTableRep* u) { std::snprintf(u->findColumn("speed")->name, 80, "%s", "sp eed"); },
       "Cannot generate: SQL column sp eed of table Units of schema corvaneFx",
       "Table Units of corvaneFx: column sp eed is not an SQL identifier!"},
      {"table", [](SqlDbRep*, SqlTableRep* u) { u->setName("Un-its", 0); },
       "Cannot generate: SQL table Un-its of schema corvaneFx",
       "Table Un-its of corvaneFx: the name is not an SQL identifier!"},
      {"schema", [](SqlDbRep* s, SqlTableRep*) { s->setName("corvane;Fx", 0); },
       "Cannot generate: SQL schema corvane;Fx"},
      {"length", [](SqlDbRep*, SqlTableRep* u) { u->findColumn("name")->typeParameter = "20,2"; },
       "Cannot generate: SQL column name of table Units of schema corvaneFx"},
      {"a field that is a C++ keyword",
       [](SqlDbRep* s, SqlTableRep*) {
         std::snprintf(s->tables.findTable("Readings")->findColumn("note")->name, 80, "%s", "delete");
       },
       "Cannot generate: SQL column delete"}};
  for (const Case& c : cases) {
    SetUp();
    c.change(schema, units);
    const std::string out = scratch + "/out";
    GenReport report;
    GenOptions options;
    options.name = "gen_sql";
    EXPECT_EQ(generateDatabase(db, out.c_str(), options, report), 0) << c.what;
    std::string lines;
    for (const std::string& p : report.problems) lines += p + "\n";
    const std::string& expected = c.checkLine.empty() ? c.line : c.checkLine;
    EXPECT_NE(lines.find(expected), std::string::npos) << c.what << "\n" << lines;
    GenTexts texts;
    std::vector<std::string> formatted;
    EXPECT_EQ(genSources(db, options, texts, formatted), 0) << c.what;
    lines.clear();
    for (const std::string& p : formatted) lines += p + "\n";
    EXPECT_NE(lines.find(c.line), std::string::npos) << c.what << "\n" << lines;
    struct stat st;
    EXPECT_NE(stat((out + "/gen_sql_intf.cpp").c_str(), &st), 0) << c.what;
    TearDown();
  }
}

// No generated file holds the password of the SQL account: neither the one of the setting nor
// one found in an old database.
TEST_F(GenSql, NoFileHoldsThePassword) {
  struct Case {
    const char* what;
    const char* setting;   // CORVANE_SQL_PASSWORD, null: not set
    const char* stored;    // the password slot of the database file, null: empty
  };
  for (const Case& c : {Case{"the setting", "pw-Zq81-never-written", nullptr},
                        Case{"an old database's", nullptr, "old-Secret-77"}}) {
    SetUp();
    const std::string secret = c.setting ? c.setting : c.stored;
    if (c.stored) {
      const std::string file = scratch + "/gen_sql/gen_sql.db";
      std::string text = readAll(file);
      const std::string slot = "localhost\ncorvane_fx\n***\n";
      ASSERT_NE(text.find(slot), std::string::npos);
      text.replace(text.find(slot), slot.size(), "localhost\ncorvane_fx\n" + secret + "\n");
      std::ofstream(file, std::ios::binary) << text;
    }
    Database reloaded;
    Database& target = c.stored ? reloaded : db;
    if (c.stored) {
      std::string why;
      ASSERT_EQ(genLoadDatabase(reloaded, (scratch + "/gen_sql").c_str(), &why), 1) << why;
      list = dynamic_cast<SqlDbList*>(reloaded.sqlSchemas);
      ASSERT_NE(list, nullptr);
    }
    if (c.setting) envSet(SqlDbList::kPasswordVariable, c.setting);
    else envUnset(SqlDbList::kPasswordVariable);
    EXPECT_EQ(list->password(), secret) << c.what;
    const std::string out = scratch + "/out";
    GenReport report;
    GenOptions options;
    options.name = "gen_sql";
    const int done = generateDatabase(target, out.c_str(), options, report);
    envUnset(SqlDbList::kPasswordVariable);
    ASSERT_EQ(done, 1) << c.what << ": " << (report.problems.empty() ? "" : report.problems[0]);
    std::vector<FsEntry> entries;
    ASSERT_TRUE(fsListDir(out.c_str(), entries));
    EXPECT_EQ(entries.size(), 4u);
    for (const FsEntry& e : entries) {
      const std::string text = readAll(out + "/" + e.name);
      EXPECT_FALSE(text.empty()) << e.name;
      EXPECT_EQ(text.find(secret), std::string::npos) << c.what << ": " << e.name;
    }
    TearDown();
  }
}

// ---- The fixture's engine against a private server ----

// The path of a program of the server package: the folders of PATH, then the system's own
// (the server lies in /usr/sbin, which a user's PATH may lack); "" when none has it.
std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = std::string(path ? path : "") + ":/usr/sbin:/usr/bin:/sbin:/bin";
  size_t at = 0;
  while (at <= folders.size()) {
    size_t end = folders.find(':', at);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(at, end - at) + "/" + name;
    if (end > at && access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return "";
}

// Starts a program (no shell) with its output into a file; the child's id, 0 when it cannot
// be started.
int startProgram(const std::string& name, const std::vector<std::string>& args, const std::string& log) {
  const std::string program = findProgram(name);
  if (program.empty()) return 0;
  std::vector<const char*> argv = {program.c_str()};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  ProcSpawnOptions options;
  options.outputPath = log.c_str();
  int pid = 0;
  return procSpawn(program.c_str(), argv.data(), &options, &pid) ? pid : 0;
}

// A MariaDB server of its own: a data folder made by mariadb-install-db, a unix socket, no
// network port. The destructor stops it (by its process id) and removes the folder.
class PrivateServer {
 public:
  explicit PrivateServer(const std::string& folder) : folder_(folder) {}
  ~PrivateServer() {
    if (root_) mysql_close(root_);
    if (pid_ > 0) {
      int status = 0;
      procTerminate(pid_);
      if (procWait(pid_, 30000, &status) == PROC_TIMEOUT) procKillAndReap(pid_);
    }
  }
  std::string socket() const { return folder_ + "/s.sock"; }
  std::string log() const { return readAll(folder_ + "/install.log") + readAll(folder_ + "/server.log"); }

  // Installs and starts the server and connects as its root; false (with the log) on failure.
  bool start() {
    const passwd* pw = getpwuid(getuid());
    const std::string user = pw ? pw->pw_name : "root";
    const std::string data = folder_ + "/data";
    const int install = startProgram("mariadb-install-db",
                                     {"--no-defaults", "--datadir=" + data, "--auth-root-authentication-method=normal",
                                      "--skip-test-db", "--skip-name-resolve", "--user=" + user},
                                     folder_ + "/install.log");
    int status = -1;
    if (!install || procWait(install, 120000, &status) != PROC_EXITED || status != 0) {
      if (install) procKillAndReap(install);
      return false;
    }
    pid_ = startProgram("mariadbd",
                        {"--no-defaults", "--datadir=" + data, "--socket=" + socket(), "--skip-networking",
                         "--pid-file=" + folder_ + "/server.pid", "--log-error=" + folder_ + "/server.log",
                         "--user=" + user, "--tmpdir=" + folder_, "--innodb-buffer-pool-size=16M", "--skip-log-bin",
                         "--skip-name-resolve"},
                        folder_ + "/server.out");
    if (!pid_) return false;
    for (int i = 0; i < 600; i++) {
      if (procWait(pid_, 0, &status) != PROC_TIMEOUT) {
        pid_ = 0;
        return false;
      }
      root_ = mysql_init(nullptr);
      if (root_ && mysql_real_connect(root_, "localhost", "root", "", nullptr, 0, socket().c_str(), 0)) return true;
      if (root_) mysql_close(root_);
      root_ = nullptr;
      clockSleepMs(100);
    }
    return false;
  }

  // Runs statements as root; the first error, "" when all pass.
  std::string run(const std::vector<std::string>& statements) {
    for (const std::string& s : statements)
      if (mysql_query(root_, s.c_str())) return s + ": " + mysql_error(root_);
    return "";
  }
  // The rows of a query, their fields joined by '|' ("NULL" for a null field).
  std::vector<std::string> rows(const std::string& query) {
    std::vector<std::string> out;
    if (mysql_query(root_, query.c_str())) {
      out.push_back(std::string("error: ") + mysql_error(root_));
      return out;
    }
    MYSQL_RES* res = mysql_store_result(root_);
    if (!res) return out;
    const unsigned n = mysql_num_fields(res);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
      std::string line;
      for (unsigned j = 0; j < n; j++) line += std::string(j ? "|" : "") + (row[j] ? row[j] : "NULL");
      out.push_back(line);
    }
    mysql_free_result(res);
    return out;
  }
  std::string status(const char* name) {
    const std::vector<std::string> r = rows(std::string("SHOW GLOBAL STATUS LIKE '") + name + "'");
    return r.empty() ? "" : r[0];
  }

 private:
  std::string folder_;
  int pid_ = 0;
  MYSQL* root_ = nullptr;
};

// Pops the engine's "sim" events until one is named name2; its line, "" when none came.
std::string popEvent(EngineRun& run, const std::string& name2) {
  for (int i = 0; i < 400; i++) {
    std::string line;
    const int rc = run.probe({"pop"}, &line);
    if (rc == 3) {
      clockSleepMs(50);
      continue;
    }
    if (rc != 0) return "";
    if (line.find(name2) != std::string::npos) return line;
  }
  return "";
}

TEST(GenSqlServer, FixtureEngineCreatesReadsAndReports) {
  setUpProcess();
  const char* bin = std::getenv("CRV_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  const std::string folder = scratchFolder("crvsql");
  {
    PrivateServer server(folder);
    ASSERT_TRUE(server.start()) << "the MariaDB server did not start:\n" << server.log();
    // The account of the fixture, a stale Units table (the drop switch replaces it) and the
    // rows of Readings (a label longer than its field, a NULL text, a NULL date).
    ASSERT_EQ(server.run({"CREATE DATABASE corvanefx",
                          "CREATE USER 'corvane_fx'@'localhost' IDENTIFIED BY 'fx-pass-1'",
                          "GRANT ALL ON corvanefx.* TO 'corvane_fx'@'localhost'",
                          "CREATE TABLE corvanefx.Units (stale INT)",
                          "CREATE TABLE corvanefx.Readings (id INT, label VARCHAR(64), value DOUBLE, note TEXT, "
                          "kind ENUM('low','high'), day DATE, flags VARBINARY(4))",
                          "INSERT INTO corvanefx.Readings VALUES (1, 'first', 2.5, 'hello', 'low', '2026-01-02', "
                          "'ab'), (2, 'a label longer than its field', 3.25, NULL, 'high', NULL, NULL)"}),
              "");
    const std::string abortedBefore = server.status("Aborted_clients");

    {
      EngineRun run;
      run.setProgram(std::string(bin) + "/gen_sql_engine");
      run.setEnv(std::string("CORVANE_SQL_PASSWORD=fx-pass-1"));
      run.setEnv("MYSQL_UNIX_PORT=" + server.socket());
      ASSERT_EQ(gentest::writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_sql"), 1);
      ASSERT_TRUE(run.start());
      ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
      EXPECT_NE(run.output().find("Connected to Database(corvaneFx) as corvane_fx@localhost\n"), std::string::npos)
          << run.output();
      ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();

      // Every column of Units as declared: type, nullability, default, key, extra.
      const std::vector<std::string> columns = server.rows(
          "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COALESCE(COLUMN_DEFAULT, 'none-set'), COLUMN_KEY, EXTRA "
          "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'corvanefx' AND TABLE_NAME = 'Units' "
          "ORDER BY ORDINAL_POSITION");
      const std::vector<std::string> expected = {
          "id|int(10) unsigned|NO|none-set|PRI|auto_increment",
          "name|varchar(20)|NO|'none'|UNI|",
          "speed|double|YES|1.5||",
          "code|char(1)|YES|NULL||",
          "count|int(10) unsigned zerofill|YES|0000000007||"};
      EXPECT_EQ(columns, expected);
      EXPECT_EQ(server.rows("SELECT COLLATION_NAME LIKE '%_bin' FROM information_schema.COLUMNS WHERE "
                            "TABLE_SCHEMA = 'corvanefx' AND TABLE_NAME = 'Units' AND COLUMN_NAME = 'code'"),
                std::vector<std::string>{"1"});
      // The table Archive is neither created nor read.
      EXPECT_TRUE(server.rows("SELECT 1 FROM information_schema.TABLES WHERE TABLE_NAME = 'Archive'").empty());

      // A run: the component prints the rows read at start.
      wordStore(&run.control()->sim_mode, 3);
      ASSERT_TRUE(run.waitForOutput("SqRow 2|")) << run.output();
      const std::string out = run.output();
      EXPECT_NE(out.find("SqRows 2 rows\n"), std::string::npos) << out;
      EXPECT_NE(out.find("SqRow 1|first|2.50|hello|low|2026-01-02\n"), std::string::npos) << out;
      EXPECT_NE(out.find("SqRow 2|a label longer than|3.25|NULL|high|\n"), std::string::npos) << out;
      wordStore(&run.control()->sim_mode, 9);
      // It ends by itself (a sanitizer build may still report the rows' texts as leaks).
      EXPECT_NE(run.waitExit(), -1) << run.output();
    }
    // The engine closed its connection at shutdown (no client left without closing).
    EXPECT_EQ(server.status("Aborted_clients"), abortedBefore);

    // A wrong password: the error block reports to the GUI and the engine goes on, with no
    // table touched.
    ASSERT_EQ(server.run({"DROP TABLE corvanefx.Units"}), "");
    {
      EngineRun run;
      run.setProgram(std::string(bin) + "/gen_sql_engine");
      run.setEnv(std::string("CORVANE_SQL_PASSWORD=wrong"));
      run.setEnv("MYSQL_UNIX_PORT=" + server.socket());
      ASSERT_EQ(gentest::writeFixtureExport(run.folder() + "/scratch", run.runtimeDir(), "gen_sql"), 1);
      ASSERT_TRUE(run.start());
      ASSERT_TRUE(run.waitForOutput("Simulation Engine is ready")) << run.output();
      ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
      const std::string line = popEvent(run, "mySQL Error");
      EXPECT_NE(line.find("Error 1045: Access denied for user 'corvane_fx'@'localhost'"), std::string::npos)
          << line << "\n" << run.output();
      EXPECT_EQ(run.output().find("Connected to Database"), std::string::npos) << run.output();
      wordStore(&run.control()->sim_mode, 3);
      ASSERT_TRUE(run.waitForOutput("SqRows 0 rows\n")) << run.output();
      wordStore(&run.control()->sim_mode, 9);
      // It ends by itself (a sanitizer build may still report the rows' texts as leaks).
      EXPECT_NE(run.waitExit(), -1) << run.output();
    }
    EXPECT_TRUE(server.rows("SELECT 1 FROM information_schema.TABLES WHERE TABLE_NAME = 'Units'").empty());
  }
  fsRemoveTree(folder.c_str());
}

}  // namespace
