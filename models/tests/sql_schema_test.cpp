// SQL tables (columns, identifiers, references, layout, records by version), schemas and the
// SQL manager (active schemas, settings, schema files, the password rule, exchange files).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "models/graph.h"
#include "models/sql_schema.h"
#include "platform/fs.h"
#include "models/tests/support/model_test_env.h"

namespace {

// Each test gets its own scratch install, and the process-wide state the tests change (the
// preference and the password variable) is reset on both sides. Tables and lists read and write
// through FILE pointers, so readText, writeText and loadList pass the text through small files in
// the install folder.
class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installGraphs();
    withoutFolder = preferences()->saveWithoutFolder;
    // A password set in the shell that runs the tests would otherwise win over the values the
    // tests expect from password().
    unsetenv(SqlDbList::kPasswordVariable);
  }
  // Runs even when an ASSERT leaves a test early, so a test that stopped between setenv and
  // unsetenv does not hand its password on to the next one. The variable is removed, not put back
  // to an earlier value.
  void TearDown() override {
    preferences()->saveWithoutFolder = withoutFolder;
    unsetenv(SqlDbList::kPasswordVariable);
  }
  // Takes any type with read(FILE*, int) and returns its answer unchanged, so failing reads can be
  // tested too. Each call overwrites the same rec.txt.
  template <class Object>
  int readText(Object* o, const std::string& text, int version) {
    install.write("rec.txt", text);
    FILE* f = fopen(install.path("rec.txt").c_str(), "r");
    int ok = o->read(f, version);
    fclose(f);
    return ok;
  }
  template <class Object>
  std::string writeText(Object* o) {
    FILE* f = fopen(install.path("out.txt").c_str(), "w");
    o->write(f);
    fclose(f);
    return install.read("out.txt");
  }
  int loadList(SqlDbList* list, const std::string& text, int version) {
    install.write("list.txt", text);
    FILE* f = fopen(install.path("list.txt").c_str(), "r");
    int ok = list->load(f, version, nullptr);
    fclose(f);
    return ok;
  }
  // Writes the name straight into the field without any check, so that addColumn() is what accepts
  // or refuses it. The column is not part of the table's columns until addColumn() returns 1.
  SqlColumn* column(SqlTableRep* t, const char* name) {
    SqlColumn* c = t->newColumn();
    std::snprintf(c->name, sizeof c->name, "%s", name);
    return c;
  }
  // Every file under the folder, concatenated.
  std::string folderText(const std::string& relative) {
    // A file that does not exist reads as an empty string, so the same call works whether the
    // schema is stored in db.db or in a file of its own.
    std::string all;
    for (const char* name : {"db.db", "Main.sql", "Main.ptn"})
      all += install.read(relative + "/" + name);
    return all;
  }

  // As a member it is built before SetUp() and destroyed after TearDown(), so the scratch folder
  // and settings are in place for both.
  ModelInstall install;
  int withoutFolder = 1;
};

TEST_F(SqlTest, LayoutColumnsAndIdentifiers) {
  SqlDbRep schema("Shop");
  SqlTableRep* orders = schema.createTable(TT_SqlTable, 200, 100, "Orders");
  ASSERT_NE(nullptr, orders);
  EXPECT_EQ(1, orders->addColumn(column(orders, "id")));
  EXPECT_EQ(1, orders->addColumn(column(orders, "customer_name")));
  orders->layout(1.0f);
  // Two columns give 144 by 77. The table's x is its centre, so the left edge is 200 minus half
  // the width, 128.
  EXPECT_EQ(144, orders->width);
  EXPECT_EQ(77, orders->height);
  EXPECT_EQ(200 - 72, orders->rect[0]);
  SqlTableRep* small = schema.createTable(TT_SqlTable, 0, 0, "t");
  small->addColumn(column(small, "a"));
  small->layout(1.0f);
  // The short names do not shrink the box below 100, the width a table without columns also has on
  // the design side.
  EXPECT_EQ(100, small->width);
  EXPECT_EQ(45, small->height);

  // Refused columns: a name taken without regard to case, empty, or no SQL identifier.
  for (const char* bad : {"ID", "", "drop table", "1st", "a-b", "x;--"})
    EXPECT_EQ(0, orders->addColumn(column(orders, bad))) << bad;
  // The limit is 64 characters. The name field holds 79, so the 65 characters arrive uncut and it
  // is addColumn() that refuses them.
  EXPECT_EQ(0, orders->addColumn(column(orders, std::string(65, 'c').c_str())));
  EXPECT_EQ(1, orders->addColumn(column(orders, std::string(64, 'c').c_str())));
  // Only id, customer_name and the 64-character name were accepted. The last accepted column is
  // the current one, and the refused ones left no trace.
  EXPECT_EQ(3u, orders->columns.size());
  EXPECT_EQ(orders->columns[2], orders->currentColumn());
  // New tables and renames take identifiers only.
  EXPECT_EQ(nullptr, schema.createTable(TT_SqlTable, 0, 0, "bad name"));
  // Here the name is a valid identifier and the type is what gets refused.
  EXPECT_EQ(nullptr, schema.createTable(TT_Chart, 0, 0, "Chart"));
  EXPECT_EQ(0, orders->rename("Orders;DROP", 1));
  EXPECT_EQ(0, orders->rename("t", 1));   // another table of the schema has it
  EXPECT_EQ(1, orders->rename("Orders2", 1));
  // Renaming through the list applies the same identifier rule as renaming the table itself.
  EXPECT_EQ(0, schema.tables.renameMember("Orders2", "x y"));
}

TEST_F(SqlTest, ReferencesBreakWithMissingTables) {
  SqlDbRep schema("Shop");
  SqlTableRep* customers = schema.createTable(TT_SqlTable, 0, 0, "Customers");
  customers->addColumn(column(customers, "id"));
  SqlTableRep* orders = schema.createTable(TT_SqlTable, 0, 0, "Orders");
  SqlColumn* ref = column(orders, "customer");
  // References are held as names and resolved by update(), which sets referenced and broken. This
  // one has a target, the next names a table the schema does not have, and the third has no
  // reference at all, which does not count as broken.
  ref->refTable = "Customers";
  ref->refColumn = "id";
  orders->addColumn(ref);
  SqlColumn* missing = column(orders, "item");
  missing->refTable = "Items";
  missing->refColumn = "id";
  orders->addColumn(missing);
  SqlColumn* plain = column(orders, "note");
  orders->addColumn(plain);
  orders->update();
  EXPECT_EQ(0, ref->broken);
  EXPECT_EQ(customers->columns[0], ref->referenced);
  EXPECT_EQ(1, missing->broken);
  EXPECT_EQ(0, plain->broken);
  EXPECT_EQ(nullptr, plain->referenced);
  // Centre and selection counts over the tables.
  customers->x = 10;
  orders->x = 31;
  // centre() returns how many tables it took in and leaves the mean in centreX. The mean of 10 and
  // 31 is 20.5, stored as the integer 20. With ALL_SELECTED only the table at 31 counts.
  EXPECT_EQ(2, schema.centre(ALL));
  EXPECT_EQ(20, schema.centreX);
  orders->select(1);
  EXPECT_EQ(1, schema.countSelected(TT_SqlTable));
  EXPECT_EQ(0, schema.countSelected(TT_Chart));
  EXPECT_EQ(1, schema.centre(ALL_SELECTED));
  EXPECT_EQ(31, schema.centreX);
  // The caller owns the list getAll() returns and must delete it. For a type the schema does not
  // hold it returns null instead of an empty list.
  GfxObjList* all = schema.getAll(ALL);
  ASSERT_NE(nullptr, all);
  EXPECT_EQ(2, all->count());
  delete all;
  EXPECT_EQ(nullptr, schema.getAll(TT_Graph));
  // Removing a table resolves the references again without a call to update(). If it did not,
  // ref->referenced would still point at a column of the removed table.
  ASSERT_EQ(1, schema.removeTable(customers));
  EXPECT_EQ(1, ref->broken);
  EXPECT_EQ(nullptr, ref->referenced);
}

// A column record of the given version (seven flags; blocks by version).
std::string columnText(int version, const char* name, const char* param, const char* note) {
  // The first three lines are name, type and default value, with *** for an empty one. The first
  // of the seven flags is the primary key.
  std::string s = std::string(name) + "\nVARCHAR()\n***\n1\t0\t0\t0\t0\t0\t0\n***\n***\n1\t1\n";
  // A block is its length, a newline and the bare text with no newline after it. At version 179
  // the parameter 40 and the note first give "2", then "405", then "first", so a reader must take
  // exactly the counted characters.
  auto block = [](const char* t) { return std::to_string(std::strlen(t)) + "\n" + t; };
  if (version >= 179) s += block(param);
  s += block(note);
  return s;
}

TEST_F(SqlTest, TableRecordsByVersion) {
  // Version 176 has only two settings, so the other three must come out as 0, 1 and 0. The later
  // rows store the opposite of each, so a reader that ignored them would fail.
  struct Case {
    int version;
    const char* settings;
    int startMode, dropFirst, keepRows;
    const char* param;
  } cases[] = {
      {176, "0\t2.5\n", 0, 1, 0, ""},
      {178, "0\t2.5\t1\t0\t1\n", 1, 0, 1, ""},
      {179, "0\t2.5\t1\t0\t1\n", 1, 0, 1, "40"},
  };
  for (const Case& c : cases) {
    SqlTableRep t(0, 0, "", nullptr);
    // The 2 after the settings is the column count. The names a and A differ only in case, so the
    // second is a duplicate, yet its record must still be read through to its end.
    std::string text = oldNodeText(c.version, TT_SqlTable, "T") + c.settings + "2\n" +
                       columnText(c.version, "a", "40", "first") +
                       columnText(c.version, "A", "40", "dropped");
    ASSERT_EQ(1, readText(&t, text, c.version)) << c.version;
    EXPECT_FLOAT_EQ(2.5f, t.realValue);
    EXPECT_EQ(c.startMode, t.startMode) << c.version;
    EXPECT_EQ(c.dropFirst, t.dropFirst) << c.version;
    EXPECT_EQ(c.keepRows, t.keepRows) << c.version;
    ASSERT_EQ(1u, t.columns.size()) << c.version;   // the duplicate name is dropped
    // The parameter 40 is passed to columnText() in every case but written only from version 179,
    // so the older records are expected to give an empty one.
    EXPECT_EQ(c.param, t.columns[0]->typeParameter) << c.version;
    EXPECT_EQ("first", t.columns[0]->note) << c.version;
    EXPECT_EQ(1, t.columns[0]->primaryKey);
  }
  // Written and read again unchanged; a cut record fails.
  SqlTableRep t(0, 0, "", nullptr);
  ASSERT_EQ(1, readText(&t, oldNodeText(610, TT_SqlTable, "T") + "0\t1.0\t0\t1\t0\n1\n" +
                                columnText(610, "a", "8,2", "n"), 610));
  FILE* f = fopen(install.path("out.txt").c_str(), "w");
  t.write(f);
  fclose(f);
  const std::string text = install.read("out.txt");
  SqlTableRep back(0, 0, "", nullptr);
  ASSERT_EQ(1, readText(&back, text, 610));
  EXPECT_EQ("8,2", back.columns[0]->typeParameter);
  SqlTableRep cut(0, 0, "", nullptr);
  // Anything the failing reads log goes to a scratch file instead of the process log.
  LogText log;
  // Cutting six characters leaves the last column incomplete, and read() must report that instead
  // of accepting a partial table. The next line does the same for a negative column count.
  EXPECT_EQ(0, readText(&cut, text.substr(0, text.size() - 6), 610));
  EXPECT_EQ(0, readText(&cut, oldNodeText(610, TT_SqlTable, "T") + "0\t1.0\t0\t1\t0\n-3\n", 610));
}

// Names that are no SQL identifiers load from old files and fail the check; so does a type
// parameter other than digits and commas; long texts are cut to their fields.
TEST_F(SqlTest, OldNamesLoadButFailTheCheck) {
  SqlDbRep schema("S");
  struct Case {
    const char* table;
    const char* column;
    const char* param;
    const char* message;
  } cases[] = {
      {"T", "a", "10,2", nullptr},
      {"T", "bad@name", "", "Table T of S: column bad name is not an SQL identifier!"},
      {"T", "a", "10);DROP", "Table T of S: column a has a type parameter other than digits "
                             "and commas!"},
      {"My@Table", "a", "", "Table My Table of S: the name is not an SQL identifier!"},
  };
  for (const Case& c : cases) {
    // Built directly because createTable() refuses names that are no identifiers. It therefore
    // needs its context set by hand, as check() names the schema in its messages.
    SqlTableRep* t = new SqlTableRep(0, 0, "", &schema.tables);
    t->context = &schema;
    ASSERT_EQ(1, readText(t, oldNodeText(610, TT_SqlTable, c.table) + "0\t1.0\t0\t1\t0\n1\n" +
                                 columnText(610, c.column, c.param, ""), 610));
    ASSERT_EQ(1u, t->columns.size());
    if (c.message == nullptr) {
      EXPECT_EQ(nullptr, t->check());
    } else {
      ASSERT_NE(nullptr, t->check()) << c.column;
      // The @ in a stored name shows as a blank in the message: bad@name is reported as bad name.
      EXPECT_STREQ(c.message, t->check());
    }
    delete t;
  }
  SqlTableRep empty(0, 0, "E", &schema.tables);
  empty.context = &schema;
  EXPECT_STREQ("Table E of S is empty!", empty.check());
  // Fields cut with a terminator.
  SqlTableRep t(0, 0, "", nullptr);
  // The fields hold 80, 16 and 52 characters with the terminator, so 100, 30 and 70 characters
  // come back as 79, 15 and 51. The two closing 0 lines of the record are the empty type parameter
  // and the empty note.
  std::string longName(100, 'n'), longType(30, 'T'), longDefault(70, 'd');
  std::string col = longName + "\n" + longType + "\n" + longDefault +
                    "\n0\t0\t0\t0\t0\t0\t0\n***\n***\n1\t1\n0\n0\n";
  ASSERT_EQ(1, readText(&t, oldNodeText(610, TT_SqlTable, "T") + "0\t1.0\t0\t1\t0\n1\n" + col, 610));
  EXPECT_EQ(std::string(79, 'n'), t.columns[0]->name);
  EXPECT_EQ(std::string(15, 'T'), t.columns[0]->type);
  EXPECT_EQ(std::string(51, 'd'), t.columns[0]->defaultValue);
}

TEST_F(SqlTest, ActiveSchemasAndSettings) {
  SqlDbList list;
  SqlDbRep* a = list.create("A");
  // The argument looks up the table that createTable() makes in the same statement, which relies
  // on the C++17 rule that the object expression is evaluated before the arguments. Both schemas
  // get a table with a column, because check() also reports empty tables.
  a->createTable(TT_SqlTable, 0, 0, "T")->addColumn(column(a->tables.at(0), "x"));
  SqlDbRep* b = list.create("B");
  b->createTable(TT_SqlTable, 0, 0, "U")->addColumn(column(b->tables.at(0), "y"));
  // Each new schema is placed 100 below the one before it.
  EXPECT_EQ(150, a->y);
  EXPECT_EQ(250, b->y);
  EXPECT_EQ(2, list.countActive());
  EXPECT_STREQ("More than one SQL Schema active!\nOnly one is allowed.", list.check());
  // A schema that is off does not count as active, so one active schema remains and the check
  // passes. Setting sqlOff on the list brings the count to 0 whatever the schemas say.
  b->off = 1;
  EXPECT_EQ(nullptr, list.check());
  b->off = 0;
  list.sqlOff = 1;
  EXPECT_EQ(0, list.countActive());
  EXPECT_EQ(nullptr, list.check());
  // With SQL off the check still looks at the tables.
  b->createTable(TT_SqlTable, 0, 0, "Empty");
  EXPECT_STREQ("Table Empty of B is empty!", list.check());

  // Settings by version: none before 178 (defaults kept), SQL off from 393.
  struct Case {
    // The last 0 in each text is the number of schemas. At 178 the host, user and password lines
    // come before it, and at 393 the SQL off flag stands between them and the count.
    int version;
    const char* text;
    const char* host;
    const char* user;
    int off;
  } cases[] = {
      {177, "0\n", "localhost", "root", 0},
      {178, "db.example\nalice\n***\n0\n", "db.example", "alice", 0},
      {393, "db.example\nalice\n***\n1\n0\n", "db.example", "alice", 1},
  };
  for (const Case& c : cases) {
    SqlDbList l;
    std::snprintf(l.host, sizeof l.host, "changed");
    ASSERT_EQ(1, loadList(&l, c.text, c.version)) << c.version;
    // Loading again after clear() shows that the host "changed" does not survive, not even at
    // version 177, whose text has no host line to overwrite it.
    l.clear();
    ASSERT_EQ(1, loadList(&l, c.text, c.version)) << c.version;
    EXPECT_STREQ(c.host, l.host) << c.version;
    EXPECT_STREQ(c.user, l.user) << c.version;
    EXPECT_EQ(c.off, l.sqlOff) << c.version;
    EXPECT_EQ("", l.password());
  }
  // A long host is cut to its field; a cut list or a negative count fails, the list unchanged.
  SqlDbList l;
  ASSERT_EQ(1, loadList(&l, std::string(120, 'h') + "\nu\n***\n0\n0\n", 610));
  EXPECT_EQ(std::string(79, 'h'), l.host);
  l.create("Kept");
  LogText log;
  // The count promises two schemas but the text ends there. The schema Kept must still be in the
  // list after this and after the count of -1.
  EXPECT_EQ(0, loadList(&l, "h\nu\n***\n0\n2\n", 610));
  EXPECT_EQ(0, loadList(&l, "h\nu\n***\n0\n-1\n", 610));
  EXPECT_EQ(1, l.count());
}

// The password is never written; an old database's password is used in memory while the
// variable is empty, and is gone from the files after the next save.
TEST_F(SqlTest, PasswordNeverReachesTheFiles) {
  const std::string secret = "s3cr3t-Pw";
  // With 1 the schema is stored inside db.db, with 0 in its own Main.sql, so both ways of saving
  // are searched for the password.
  for (int inlineMode : {1, 0}) {
    preferences()->saveWithoutFolder = inlineMode;
    Database db;
    SqlDbList* list = dynamic_cast<SqlDbList*>(db.sqlSchemas);
    ASSERT_NE(nullptr, list);
    list->create("Main")->createTable(TT_SqlTable, 0, 0, "T");
    ASSERT_EQ(1, db.save(install.root().c_str(), "db"));
    // Put a password into the slot, as an old database holds it.
    std::string main = install.read("db/db.db");
    size_t at = main.find("localhost\nroot\n***\n");
    ASSERT_NE(std::string::npos, at);
    // 19 is the length of the matched text: localhost, root and *** with their three newlines.
    // Only the *** slot changes, so the file stays loadable.
    main.replace(at, 19, "localhost\nroot\n" + secret + "\n");
    install.write("db/db.db", main);

    Database again;
    ASSERT_EQ(1, again.load(install.root().c_str(), "db"));
    SqlDbList* back = dynamic_cast<SqlDbList*>(again.sqlSchemas);
    EXPECT_EQ(secret, back->password());
    setenv(SqlDbList::kPasswordVariable, "from-env", 1);
    EXPECT_EQ("from-env", back->password());
    // Saved while the variable is set and the old password is still in memory, so either of them
    // could reach the files here.
    ASSERT_EQ(1, again.save(install.root().c_str(), "db"));
    unsetenv(SqlDbList::kPasswordVariable);
    std::string files = folderText("db");
    EXPECT_EQ(std::string::npos, files.find(secret)) << inlineMode;
    EXPECT_EQ(std::string::npos, files.find("from-env")) << inlineMode;
    // The slot itself is still written, as ***, which keeps the line order the reader expects.
    EXPECT_NE(std::string::npos, files.find("localhost\nroot\n***\n"));
    EXPECT_EQ(!inlineMode, fileExists(install.path("db/Main.sql").c_str()));
    EXPECT_FALSE(fileExists(install.path("db/Main.ptn").c_str()));
    // The second pass must start without the files of the first, or the checks on existing files
    // would prove nothing.
    fsRemoveTree(install.path("db").c_str());
  }
}

// Schema files of old databases ("<name>.ptn", type 102) still load; a pattern file of that
// name is never taken for the schema.
TEST_F(SqlTest, OldSchemaFilesLoad) {
  // The schema has to be saved as a file of its own, since the test then moves that file to the
  // old name.
  preferences()->saveWithoutFolder = 0;
  {
    Database db;
    SqlDbList* list = dynamic_cast<SqlDbList*>(db.sqlSchemas);
    list->create("Main")->createTable(TT_SqlTable, 0, 0, "Kept");
    ASSERT_EQ(1, db.save(install.root().c_str(), "db"));
  }
  std::string schema = install.read("db/Main.sql");
  // With Main.sql gone the load has to fall back to the .ptn file.
  std::remove(install.path("db/Main.sql").c_str());
  install.write("db/Main.ptn", schema);
  {
    Database db;
    ASSERT_EQ(1, db.load(install.root().c_str(), "db"));
    SqlDbList* list = dynamic_cast<SqlDbList*>(db.sqlSchemas);
    ASSERT_EQ(1, list->count());
    EXPECT_NE(nullptr, list->at(0)->tables.findTable("Kept"));
  }
  // The header now carries type 98, not a schema's. The database still loads and still lists the
  // schema, but without tables.
  install.write("db/Main.ptn", "98\t610\n0\n");
  {
    LogText log;
    Database db;
    ASSERT_EQ(1, db.load(install.root().c_str(), "db"));
    SqlDbList* list = dynamic_cast<SqlDbList*>(db.sqlSchemas);
    ASSERT_EQ(1, list->count());
    EXPECT_EQ(0, list->at(0)->tables.count());
  }
}

TEST_F(SqlTest, TableAndSchemaExchangeFiles) {
  SqlDbRep schema("Shop");
  SqlTableRep* t = schema.createTable(TT_SqlTable, 0, 0, "Orders");
  t->addColumn(column(t, "id"));
  ASSERT_EQ(1, t->exportTbl("Orders"));
  ASSERT_EQ(1, schema.exportSql("Shop"));
  EXPECT_TRUE(fileExists(install.path("Data/shared/Orders.tbl").c_str()));
  EXPECT_TRUE(fileExists(install.path("Data/shared/Shop.sql").c_str()));

  SqlDbRep other("Other");
  SqlTableRep* u = other.createTable(TT_SqlTable, 0, 0, "Items");
  // The import takes the name stored in the file, so the table Items becomes Orders.
  ASSERT_EQ(1, u->importTbl("Orders"));
  EXPECT_STREQ("Orders", u->name);
  EXPECT_NE(nullptr, u->findColumn("id"));
  ASSERT_EQ(1, other.importSql("Shop"));
  u = other.tables.findTable("Orders");   // the import replaced the tables
  ASSERT_NE(nullptr, u);
  // Imported tables must point at the schema that took them in, not at the one that exported them.
  EXPECT_EQ(&other, u->context);
  // A file of another kind leaves the object unchanged.
  install.write("Data/shared/Wrong.sql", "103\t610\n");
  LogText log;
  EXPECT_EQ(0, other.importSql("Wrong"));
  // Only Shop.sql was exported and there is no Shop.tbl, so this covers a missing file, while the
  // line before covers a file with the wrong type in its header.
  EXPECT_EQ(0, u->importTbl("Shop"));
  EXPECT_NE(nullptr, other.tables.findTable("Orders"));
}

}  // namespace

// --- the engine flavour -------------------------------------------------------------------------

// An engine keeps the names and boxes it reads, lays no table out, and its SQL manager answers
// no object query.
TEST_F(SqlTest, EngineKeepsNamesAndBoxesAndAnswersNoQuery) {
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    // The flavour is process-wide. The scope sets it back to the design side on leaving the pass,
    // also when an ASSERT returns early.
    FlavourScope flavour(engine);
    SqlDbList list;
    list.add(new SqlDbRep("Shop"));
    // On the design side add() makes a taken name unique by appending a number, so the second Shop
    // becomes Shop2. An engine leaves both names equal.
    list.add(new SqlDbRep("Shop"));
    EXPECT_STREQ(engine ? "Shop" : "Shop2", list.at(1)->name);
    SqlDbRep* shop = list.at(0);
    SqlTableRep* a = shop->createTable(TT_SqlTable, 200, 100, "Orders");
    ASSERT_NE(nullptr, a);
    SqlTableRep* b = new SqlTableRep(0, 0, "Orders", nullptr);
    ASSERT_EQ(1, shop->addTable(b));
    EXPECT_STREQ(engine ? "Orders" : "Orders2", b->name);
    EXPECT_EQ(engine ? 0 : 100, a->width);
    EXPECT_EQ(engine ? 0 : 45, a->height);
    // A table read keeps the box of its record in an engine.
    a->addColumn(column(a, "id"));
    a->addColumn(column(a, "customer_name"));
    // 31 by 17 is a size the layout would not give these columns, so the result shows whether the
    // box was read or computed. The design side arrives at 144 by 77, as in the layout test with
    // the same two names.
    a->width = 31;
    a->height = 17;
    const std::string text = writeText(a);
    SqlTableRep back(0, 0, "", &shop->tables);
    ASSERT_EQ(1, readText(&back, text, 610));
    back.relink();
    EXPECT_EQ(engine ? 31 : 144, back.width);
    EXPECT_EQ(engine ? 17 : 77, back.height);

    GfxObjList* schemas = list.getAll(TT_SqlDb);
    GfxObjList* tables = list.getAll(TT_SqlTable);
    ASSERT_NE(nullptr, tables);
    // For tables an engine returns an empty list, for schemas null. The table back is not counted,
    // because it was never added to the schema.
    EXPECT_EQ(engine ? 0 : 2, tables->count());
    if (engine) {
      EXPECT_EQ(nullptr, schemas);
    } else {
      ASSERT_NE(nullptr, schemas);
      EXPECT_EQ(2, schemas->count());
    }
    delete schemas;
    delete tables;
  }
}

// The editor's lists of a schema and of the manager.
TEST_F(SqlTest, SharedTableListsSelectionAndRenames) {
  SqlDbList list;
  SqlDbRep* shop = list.create("Shop");
  list.create("Stock");
  shop->createTable(TT_SqlTable, 0, 0, "b_items");
  shop->createTable(TT_SqlTable, 0, 0, "a_orders");
  GfxObjList* all = shop->getObjList1();
  ASSERT_EQ(2, all->count());
  // The list is sorted by name: a_orders comes first although it was created second.
  EXPECT_STREQ("a_orders", all->get(0)->name);
  EXPECT_EQ(all, shop->getObjList1());   // one shared list, refilled
  EXPECT_EQ(2, shop->getObjList2(TT_SqlTable)->count());
  EXPECT_EQ(2, shop->getObjList2(ALL)->count());
  // Unlike getAll(), this gives an empty list for a type the schema does not hold. None of these
  // lists is deleted here.
  EXPECT_EQ(0, shop->getObjList2(TT_Chart)->count());
  // Typed picks go over the tables.
  SqlTableRep* items = shop->tables.findTable("b_items");
  // Moved well away so that only b_items lies at 200, 100. Excluding it must then leave nothing to
  // pick.
  shop->tables.findTable("a_orders")->moveTo(500, 500);
  items->moveTo(200, 100);
  EXPECT_EQ(items, shop->pickType(200, 100, 0, TT_SqlTable));
  EXPECT_EQ(nullptr, shop->pickType(200, 100, 0, TT_Chart));
  EXPECT_EQ(nullptr, shop->pickExcept(200, 100, 0, items));
  EXPECT_EQ(nullptr, shop->pickTypeExcept(200, 100, 0, TT_SqlTable, items));

  shop->select(1);
  shop->tables.at(0)->select(1);
  // The count is 1 although a table inside the schema is selected as well: only schemas are moved
  // and counted. The schema goes from x 100 to 105.
  EXPECT_EQ(1, list.moveSelected(5, 7));
  EXPECT_EQ(105, shop->x);
  // The argument decides what stays selected: the table is still selected after 1118 and no longer
  // after 0, which also brings selCount to 0.
  list.deselectAll(1118);
  EXPECT_EQ(1, shop->countSelected(ALL));
  list.deselectAll(0);
  EXPECT_EQ(0, shop->countSelected(ALL));
  EXPECT_EQ(0, shop->selCount);
  EXPECT_EQ(0, list.moveSelected(5, 7));

  EXPECT_EQ(shop, list.findById(shop->id));
  EXPECT_EQ(nullptr, list.findById(-5));
  // A rename to a taken name is refused, not made unique as add() does on the design side. The
  // empty name is refused too.
  EXPECT_EQ(0, list.renameMember("Shop", "Stock"));
  EXPECT_EQ(0, list.renameMember("Shop", ""));
  ASSERT_EQ(1, list.renameMember("Shop", "Zshop"));
  // The renamed schema now stands behind Stock, in name order, so indexes into the list do not
  // survive a rename.
  EXPECT_STREQ("Zshop", list.at(1)->name);
}

// An engine skips a schema file it cannot write without a message.
TEST_F(SqlTest, EngineSavesWithoutReadOnlyMessage) {
  Database db;
  SqlDbList* list = dynamic_cast<SqlDbList*>(db.sqlSchemas);
  ASSERT_NE(nullptr, list);
  list->create("Good");
  list->create("Bad");
  // The file names must match the schemas created above: Good has to be written although the file
  // for Bad is blocked.
  expectEngineSavesSilently(install, db, "Good.sql", "Bad.sql",
                            [list](FILE* f, const char* folder) { return list->save(f, folder); });
}
