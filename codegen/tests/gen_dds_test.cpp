// The DDS family on the fixture database with topics and data types added through the kernel:
// the manager's sections as the texts are typed (a switched-off topic, the `tic` body, the
// empty `react`), a manager that is off or holds only switched-off topics, the IDL of the data
// types with idlc as the oracle, the refusals of types and names IDL cannot take, and the
// files and the CMake text of a generation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/build_files/gen_build_files.h"
#include "codegen/families/networks/gen_dds.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "networks/dds/dds_list.h"
#include "networks/dds/dds_types.h"
#include "networks/networks.h"
#include "platform/fs.h"

namespace {

using gentest::count;
using gentest::readAll;

// Asks access() only whether the path can be found, so it answers for files and folders alike: the
// refusal test passes a folder, the generation test a file.
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// One field of a data type as a test writes it. It is filled by position, so trailing members can
// be left out: {"x", 11} has no text, no bound and no key. The expected texts below show the
// kinds: 6 is long, 7 unsigned long, 11 double, 50 string, 52 a sequence, and 100, 101 and 102
// refer by name to an enumeration, a structure and a union.
struct FieldSpec {
  const char* name;
  int kind;
  // The name of the type referred to for the kinds 100 to 102, and the element type for a sequence
  // (a basic kind such as "long", or a data type).
  const char* text = "";
  // The bound of a string or sequence: 12 on kind 50 gives string<12>, 4 on kind 52 with the text
  // "string" gives sequence<string, 4>. With 0 no bound is written.
  int attribute = 0;
  // Non-zero makes the field part of the key, which the IDL shows as @key.
  int key = 0;
};

// Each test works on its own database, loaded from a copy of the fixture in a scratch folder. The
// helpers add topics and types straight to nets->dds and check nothing, so that a test can also
// build what the generator has to refuse. The exact expected texts rely on the fixture bringing no
// topics or data types of its own.
class GenDds : public testing::Test {
 public:
  static void SetUpTestSuite() { gentest::setUpProcess(); }
  void SetUp() override {
    scratch = gentest::freshScratch("gen_dds_test");
    const std::string to = scratch + "/gen_fixture";
    // The assertions in SetUp are fatal, and googletest then skips the test body, so no test runs
    // on a half-loaded database. The copy lies inside the scratch folder and goes with it in
    // TearDown.
    ASSERT_TRUE(gentest::copyFiles(gentest::dataDir() + "/gen_fixture", to));
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
    // The cast gives null if the database holds another kind of networks object; the assertion
    // after it stops the test before a helper uses nets.
    nets = dynamic_cast<Networks*>(db.networks);
    ASSERT_NE(nets, nullptr);
    // section() hands the emitter only the database and no options, so the name of the generation
    // has to be in the database beforehand.
    std::snprintf(db.generatorName, sizeof db.generatorName, "%s", "gen_fixture");
  }
  void TearDown() override { fsRemoveTree(scratch.c_str()); }

  // Adds a topic whose include, variable and init texts are all filled, the first and last with
  // the topic's name in them, so that the expected sections show which topic wrote what and in
  // which order. once decides the end of the tic body: 1 gives "return DONE", 0 gives "return
  // AGAIN".
  Topic* topic(const char* name, const char* source, int once, int disabled = 0) {
    Topic* t = nets->dds.create(0, 0, name);
    // The setters take a writable char pointer, hence a local string for each text. With an empty
    // source &s[0] points at the terminating zero, which is a valid empty text.
    std::string s = source;
    t->setSource(&s[0]);
    std::string v = "  int sent_;\n";
    t->setVariables(&v[0]);
    std::string inc = "// include of " + std::string(name);
    t->setInclude(&inc[0]);
    std::string init = "  // init of " + std::string(name) + "\n";
    t->setInit(&init[0]);
    t->once = static_cast<int16_t>(once);
    t->disabled = static_cast<int16_t>(disabled);
    return t;
  }
  // Adds a structure with its fields in the given order. A type named in a field need not exist
  // yet, as names are looked up only when the IDL is made; Track below names Extra before Extra is
  // added.
  TopicDef* structure(const char* name, const std::vector<FieldSpec>& fields) {
    auto* d = new TopicType(0, 0, name);
    for (const FieldSpec& s : fields) {
      std::unique_ptr<TopicField> f = d->newField();
      f->name = s.name;
      f->kind = s.kind;
      f->text = s.text;
      f->attribute = s.attribute;
      f->shortAttribute = static_cast<int16_t>(s.key);
      // The type owns its fields through unique_ptr; after the move f is null and must not be
      // used.
      d->fields.push_back(std::move(f));
    }
    // From here on the list holds the type. The tests keep the returned pointer only to alter the
    // type, never to delete it.
    nets->dds.definitions.add(d);
    return d;
  }
  // Adds an enumeration with its keys in the given order. An empty list of keys is allowed here,
  // and the refusal test uses that.
  TopicDef* enumeration(const char* name, const std::vector<const char*>& keys) {
    auto* d = new TopicEnum(0, 0, name);
    for (const char* k : keys) {
      TopicKey key = static_cast<TopicEnum*>(d)->newKey();
      key.name = k;
      d->keys.push_back(key);
    }
    nets->dds.definitions.add(d);
    return d;
  }
  // Each inner list is one member of the union. A proper member has one field, but two are passed
  // through so that the refusal can be tested. Only name, kind and text are taken over: a bound or
  // key given in a FieldSpec has no effect in a union.
  TopicDef* unionOf(const char* name, const std::vector<std::vector<FieldSpec>>& members) {
    auto* d = new TopicUnion(0, 0, name);
    for (const auto& fields : members) {
      std::unique_ptr<TopicMember> m = static_cast<TopicUnion*>(d)->newMember();
      for (const FieldSpec& s : fields) {
        auto f = std::make_unique<TopicField>();
        f->name = s.name;
        f->kind = s.kind;
        f->text = s.text;
        m->fields.push_back(std::move(f));
      }
      d->members.push_back(std::move(m));
    }
    nets->dds.definitions.add(d);
    return d;
  }
  // The types of a track exchange: an enumeration, a union, a keyed structure using both.
  void trackTypes() {
    enumeration("Side", {"Blue", "Red"});
    // Covers the forms a field can take: a key, plain numbers, strings and sequences with and
    // without a bound, and references to an enumeration and a union.
    structure("Track", {{"id", 6, "", 0, 1},
                        {"x", 11},
                        {"count", 7},
                        {"name", 50},
                        {"callsign", 50, "", 12},
                        {"path", 52, "long"},
                        {"marks", 52, "string", 4},
                        {"side", 100, "Side"},
                        {"extra", 102, "Extra"}});
    // Added last although Track uses it, so the IDL cannot simply follow the order of creation:
    // Extra has to come out before Track. The case labels count the members from 1, so level is
    // case 1 and label is case 2.
    unionOf("Extra", {{{"level", 6}}, {{"label", 50}}});
  }
  // The text of one section alone: the emitter writes to a FILE*, which gentest::emit supplies and
  // whose content it returns as a string.
  std::string section(GenSection code) { return gentest::emit([&](FILE* f) { genDdsManager(db, f, code); }); }

  Database db;
  // Points into db and is valid only as long as db holds the same networks object.
  Networks* nets = nullptr;
  std::string scratch;
};

// One topic's share of each code, typed from the emitter's text (in the engine's dialect).
TEST_F(GenDds, TheSectionsOfALiveManager) {
  // The two live topics differ on purpose in both the return-done switch and the end of the
  // source. This one ends its last line itself, so the body must not gain an empty line.
  Topic* send = topic("Sender", "   write(&sample);\n", 1);
  // The source ends in a line comment without a line end. If the emitter did not end that line,
  // the "return AGAIN;" after it would become part of the comment.
  Topic* listen = topic("Listener", "   takeEach(print); // the last line", 0);
  Topic* off = topic("Quiet", "   never();", 0, 1);
  // Fixed ids let the table rows and the factory lines be typed out in full. Sender is created
  // first and has the lower id, yet the expected texts put Listener first: neither creation nor id
  // sets the order.
  send->id = 11;
  listen->id = 12;
  off->id = 13;
  // The complete class text of Sender, from the separator line to the last inline function. It is
  // kept apart because it is needed twice: as the tail of the expected class section and as a text
  // to be found in the output.
  const std::string sendClass =
      "\n\n//**********************************\n"
      "class DdsTopic_Sender : public Cv_DdsTopic\n{\n  public:\n\n"
      "    DdsTopic_Sender() : Cv_DdsTopic(0), mgr(NULL) { init(INIT, NULL); } \n"
      "    DdsTopic_Sender(int id) : Cv_DdsTopic(id), mgr(NULL) {}  \n"
      "    ~DdsTopic_Sender() { init(CLEAN, NULL); }  \n\n"
      "    int  tic() override; \n    int  react(Event*) override;\n"
      "    int  init(int _phase, MData*) override;\n    void remove(Cv_Entity*) override {}\n"
      "    void setManager(Cv_DdsMgr*) override;\n"
      "    Net*      net(); \n    Entity*   ent(); \n    Scenario* scen(); \n    Player*   ply();\n\n"
      "\n  public: \n  private: \n  DdsMgr* mgr; \n\n  int sent_;\n}; \n\n"
      "inline Net* DdsTopic_Sender::net() { return (Net*)Cv_Base::network; } \n"
      "inline Entity* DdsTopic_Sender::ent() { return (Entity*)entity; } \n"
      "inline Scenario* DdsTopic_Sender::scen() { return (Scenario*)cvCurrentScenario; } \n"
      "inline Player* DdsTopic_Sender::ply() { return (Player*)scen()->ply(); }\n"
      "inline void DdsTopic_Sender::setManager(Cv_DdsMgr* ptr) { mgr = (DdsMgr*) ptr; }\n";
  struct Case {
    GenSection code;
    std::string expected;
  };
  // The sections in which the manager has nothing to say are listed with an empty text, so that a
  // stray line there fails too.
  const Case cases[] = {
      {GenSection::Includes, "#include <cv_dds.h>\n\n// include of Listener\n\n// include of Sender\n\n"},
      {GenSection::ClassDecl, "\n\n//**********************************\nclass DdsMgr : public Cv_DdsMgr {};\n\n"
          "const DdsTopicTbl* getDdsTopicTbl();\nCv_DdsTopic* createDdsTopic(int id);\n" +
              sendClass},
      {GenSection::DdsTopicTable, "\n\n//==================================\nDdsTopicTbl dds_topic_tbl[] = {\n"
            "\t{1, 12, \"Listener\" },\n\t{1, 11, \"Sender\" },\n\t{0, 0, \"\" }\n};\n\n"},
      {GenSection::Tables, "//**********************************\nconst DdsTopicTbl* getDdsTopicTbl()\n{\n"
          "  return dds_topic_tbl;\n}\n\n"
          "//**********************************\nCv_DdsTopic* createDdsTopic(int id)\n{\n"
          "  if (id == 12) return new DdsTopic_Listener(12);\n"
          "  if (id == 11) return new DdsTopic_Sender(11);\n  return NULL;\n}\n\n"
          "\n//**********************************\nint DdsTopic_Listener::react(Event* evt)\n{\n"
          "  (void) evt;\n  return 0;\n}\n\n"
          "\n//**********************************\nint DdsTopic_Sender::react(Event* evt)\n{\n"
          "  (void) evt;\n  return 0;\n}\n\n"},
      // The tic bodies: the source text, then DONE with the return-done switch, AGAIN without;
      // a last line of user code is ended before the return.
      {GenSection::Bodies, "\n//**********************************\nint DdsTopic_Listener::init(int _phase, MData* _mdata)\n{\n"
          "  (void) _phase; (void) _mdata;\n\n  // init of Listener\n  return 0;\n}\n\n"
          "\n//**********************************\nint DdsTopic_Listener::tic()\n{\n"
          "   takeEach(print); // the last line\n  return AGAIN; \n}\n\n"
          "\n//**********************************\nint DdsTopic_Sender::init(int _phase, MData* _mdata)\n{\n"
          "  (void) _phase; (void) _mdata;\n\n  // init of Sender\n  return 0;\n}\n\n"
          "\n//**********************************\nint DdsTopic_Sender::tic()\n{\n"
          "   write(&sample);\n  return DONE; \n}\n\n"},
      {GenSection::FirstIncludes, ""},
      {GenSection::TypeDefs, ""},
      {GenSection::NetInit, ""},
      {GenSection::NetworkEntries, "   table.createDdsMgr = []() -> Cv_TopicMgrBase* { return new DdsMgr; }; \n"
                        "   table.getDdsTopicTbl = getDdsTopicTbl; \n"
                        "   table.createDdsTopic = createDdsTopic; \n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(genCode(c.code));
    const std::string text = section(c.code);
    // The class section cannot be compared as a whole, since Listener's class is not typed out.
    // The expected text is the manager's lines with sendClass appended, so taking off the length
    // of sendClass leaves the length of the manager's part.
    if (c.code == GenSection::ClassDecl) {
      // The manager's lines, then the two classes (the second one the first's text renamed).
      EXPECT_EQ(text.substr(0, c.expected.size() - sendClass.size()),
                c.expected.substr(0, c.expected.size() - sendClass.size()));
      EXPECT_EQ(count(text, sendClass), 1u) << text;
      EXPECT_EQ(count(text, "class DdsTopic_Listener : public Cv_DdsTopic\n"), 1u);
    } else {
      EXPECT_EQ(text, c.expected);
    }
    // Needed above all for the class section, where the comparison covers only parts of the text
    // and an extra class would go unnoticed.
    EXPECT_EQ(count(text, "Quiet"), 0u) << "the switched-off topic writes nothing";
  }
}

// A manager that is off, or whose topics are all switched off, writes nothing for any code
// and no IDL.
TEST_F(GenDds, AManagerWithoutLiveTopicsWritesNothing) {
  // The data types stay in the database in both rounds, so the empty IDL shows that types alone
  // are not enough: a live topic is needed as well.
  trackTypes();
  topic("Sender", "", 0);
  struct Case {
    const char* what;
    int managerOff, topicOff;
  };
  // Each round sets both switches, so the second turns the manager on again before the topics go
  // off. Each switch is thus shown to be enough by itself.
  for (const Case& c : {Case{"manager off", 1, 0}, Case{"topics off", 0, 1}}) {
    SCOPED_TRACE(c.what);
    nets->dds.disabled = c.managerOff;
    static_cast<Topic*>(nets->dds.list.get(0))->disabled = static_cast<int16_t>(c.topicOff);
    for (GenSection code : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies,
                            GenSection::FirstIncludes, GenSection::TypeDefs, GenSection::DdsTopicTable,
                            GenSection::NetInit, GenSection::NetworkEntries})
      EXPECT_EQ(section(code), "") << genCode(code);
    std::string idl;
    std::vector<std::string> problems;
    // Nothing to write counts as success: the call returns true and leaves the text empty.
    EXPECT_TRUE(genDdsIdl(db, idl, problems));
    EXPECT_EQ(idl, "");
  }
}

// The data types as IDL: each after the types it uses, the key, the bounds; idlc takes it.
TEST_F(GenDds, TheDataTypesAsIdlThatIdlcCompiles) {
  // Without a live topic the IDL would be empty, whatever types there are.
  topic("Sender", "", 0);
  trackTypes();
  std::string idl;
  std::vector<std::string> problems;
  // The message is evaluated only on failure, so problems[0] relies on a false result coming with
  // at least one problem.
  ASSERT_TRUE(genDdsIdl(db, idl, problems)) << problems[0];
  EXPECT_EQ(idl,
            "// The DDS data types of the database, written by the code generator for idlc.\n"
            "module Dds {\n"
            "\n  union Extra switch (long) {\n    case 1: long level;\n    case 2: string label;\n  };\n"
            "\n  enum Side { Blue, Red };\n"
            "\n  struct Track {\n    @key long id;\n    double x;\n    unsigned long count;\n"
            "    string name;\n    string<12> callsign;\n    sequence<long> path;\n"
            "    sequence<string, 4> marks;\n    Side side;\n    Extra extra;\n  };\n"
            "};\n");
  // The header includes what idlc makes of it.
  EXPECT_EQ(count(section(GenSection::Includes), "#include \"gen_fixture_dds.h\"\n"), 1u);
  // idlc names its header after the IDL file, so this base name has to match the include checked
  // above.
  const std::string path = scratch + "/gen_fixture_dds.idl";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(idl.c_str(), f);
  // Closing flushes the text to disk before idlc, a separate process, reads the file.
  std::fclose(f);
  // idlc writes its output into the current folder, hence the cd, which affects only the child
  // shell. With && idlc does not run at all if the folder cannot be entered.
  const std::string cmd = "cd " + scratch + " && idlc -x final gen_fixture_dds.idl 2>&1";
  // Looks for the tool before using it, so that a machine without idlc gets this message rather
  // than what looks like an error in the IDL.
  ASSERT_EQ(std::system("command -v idlc >/dev/null 2>&1"), 0) << "idlc is needed (scripts/install-deps)";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  const std::string header = readAll(scratch + "/gen_fixture_dds.h");
  // In the C header module and type are joined by an underscore: Track in the module Dds becomes
  // Dds_Track.
  EXPECT_EQ(count(header, "extern const dds_topic_descriptor_t Dds_Track_desc;"), 1u) << header;
}

// Types and names IDL cannot take stop the generation with their line; nothing is written.
TEST_F(GenDds, TypesAndNamesIdlCannotTakeAreRefused) {
  struct Case {
    const char* what;
    std::function<void(GenDds*)> make;
    // Searched for anywhere in a problem. Most entries begin at "): " because the id in front of
    // it is not fixed by the test.
    const char* line;   // the start of the expected line
  };
  const Case cases[] = {
      {"missing structure", [](GenDds* t) { t->structure("A", {{"b", 101, "Nowhere"}}); },
       "Cannot generate: DDS type A (id "},
      {"enumeration named as structure",
       [](GenDds* t) {
         // B exists but is of the wrong sort: kind 100 asks for an enumeration. This differs from
         // the first case, where the name is not found at all.
         t->structure("B", {{"x", 6}});
         t->structure("A", {{"b", 100, "B"}});
       },
       "): the field b names <B>, which is a structured type, not a enumeration"},
      {"sequence of nothing", [](GenDds* t) { t->structure("A", {{"s", 52, "Nothing"}}); },
       "): the sequence s names the element type <Nothing>, which is neither a basic kind nor a DDS data type"},
      {"type name not an identifier",   // as a file may hold it
       [](GenDds* t) { t->structure("A", {{"x", 6}})->setName("Bad-Name", 0); },
       "): the type Bad-Name: the name holds a character IDL does not take"},
      {"field name is a keyword", [](GenDds* t) { t->structure("A", {{"Module", 6}}); },
       "): the field Module: the name is a reserved word of IDL or of the generated C"},
      {"field name is a C word", [](GenDds* t) { t->structure("A", {{"while", 6}}); },
       "): the field while: the name is a reserved word of IDL or of the generated C"},
      {"two fields equal but for case", [](GenDds* t) { t->structure("A", {{"speed", 6}, {"Speed", 11}}); },
       "): the field Speed is named like the field speed (IDL names differ by more than case)"},
      {"key named like a type",
       [](GenDds* t) {
         // The names of enumeration keys live in the scope around the enumeration, here the
         // module, next to the type names. So BLUE and Blue meet although they belong to different
         // types.
         t->structure("Blue", {{"x", 6}});
         t->enumeration("Side", {"BLUE"});
       },
       "): the key BLUE is named like the type Blue (IDL names differ by more than case)"},
      {"type named like the module", [](GenDds* t) { t->structure("DDS", {{"x", 6}}); },
       "): the type DDS is named like the module Dds (IDL names differ by more than case)"},
      {"wide string", [](GenDds* t) { t->structure("A", {{"w", 51}}); },
       "): the field w is of the kind wstring, which has no IDL form here"},
      {"long double", [](GenDds* t) { t->structure("A", {{"w", 12}}); },
       "): the field w is of the kind longdouble, which has no IDL form here"},
      {"union member of two fields", [](GenDds* t) { t->unionOf("U", {{{"a", 6}, {"b", 6}}}); },
       "): member 1 holds 2 fields (a union member holds one)"},
      {"enumeration without keys", [](GenDds* t) { t->enumeration("E", {}); }, "): the enumeration has no keys"},
      {"circle",
       [](GenDds* t) {
         // The circle closes only when B is added. The message gives the way round, beginning and
         // ending with the same type.
         t->structure("A", {{"b", 101, "B"}});
         t->structure("B", {{"a", 101, "A"}});
       },
       "): the types use each other in a circle (A -> B -> A)"},
      {"topic whose class is no identifier",   // as a file may hold it
       [](GenDds* t) { t->topic("Tracks", "", 0)->setName("tracks-out", 0); },
       "Cannot generate: DDS topic tracks-out (id "},
      {"two topics of one class",   // as a file may hold them
       [](GenDds* t) { t->topic("Other", "", 0)->setName("Sender", 0); },
       "): its class \"DdsTopic_Sender\" is also that of DDS topic Sender (id "},
      {"topic code with a brace left open", [](GenDds* t) { t->topic("Open", "  if (x) {\n", 0); },
       "Cannot generate: DDS topic Open (id "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database; clearing the DDS list keeps the bad type of one case from
    // failing the next.
    nets->dds.clearAll(1);
    // A live topic is needed for the types to be looked at. It is also the partner in the case of
    // two topics with one class.
    topic("Sender", "", 0);
    c.make(this);
    GenOptions options;
    options.name = "gen_fixture";
    GenReport report;
    const std::string out = scratch + "/out";
    // Removes what an earlier case may have left, so that the check at the end of the loop speaks
    // only of this run.
    fsRemoveTree(out.c_str());
    EXPECT_EQ(generateDatabase(db, out.c_str(), options, report), 0);
    bool found = false;
    // One matching problem is enough; further problems beside it do not fail the case.
    for (const std::string& p : report.problems) found = found || p.find(c.line) != std::string::npos;
    EXPECT_TRUE(found) << (report.problems.empty() ? "no problem" : report.problems[0]);
    // Not even the output folder may appear, so the input has to be checked before the first
    // write.
    EXPECT_FALSE(exists(out));
  }
}

// A generation writes "<N>_dds.idl" beside the sources, and the CMake file hands it to idlc
// and links the engine's DDS library; without live topics neither.
TEST_F(GenDds, TheGenerationWritesTheIdlAndTheCMakeFileCompilesIt) {
  trackTypes();
  Topic* t = topic("Sender", "", 0);
  // Each round writes to a folder of its own, out1 and then out0; in a shared folder the IDL of
  // the live round would still be there in the second.
  for (int live : {1, 0}) {
    SCOPED_TRACE(live);
    t->disabled = static_cast<int16_t>(!live);
    const std::string out = scratch + "/out" + std::to_string(live);
    GenOptions options;
    options.name = "gen_fixture";
    GenReport report;
    // A database with data types but no live topic still generates successfully; it just has no
    // IDL.
    ASSERT_EQ(generateDatabase(db, out.c_str(), options, report), 1)
        << (report.problems.empty() ? "" : report.problems[0]);
    EXPECT_EQ(exists(out + "/gen_fixture_dds.idl"), live != 0);
    // The build folder and the folder of the generated sources are the same here, so the
    // CMakeLists.txt is read back from beside the sources.
    MakefileFolders folders;
    folders.build = out;
    folders.generated = out;
    std::vector<std::string> problems;
    ASSERT_EQ(genMakefile(db, "gen_fixture", folders, problems), 1) << (problems.empty() ? "" : problems[0]);
    const std::string cmake = readAll(out + "/CMakeLists.txt");
    // Counting guards both ways: the live round needs the line exactly once, the other not at all.
    EXPECT_EQ(count(cmake, "find_package(CycloneDDS REQUIRED)\n"), live ? 1u : 0u) << cmake;
    EXPECT_EQ(count(cmake, "idlc_generate(TARGET "), live ? 1u : 0u);
    EXPECT_EQ(count(cmake, "/gen_fixture_dds.idl\" DEFAULT_EXTENSIBILITY final)\n"), live ? 1u : 0u);
    EXPECT_EQ(count(cmake, "/lib/dds/libcrv_engine_dds.so\" CycloneDDS::ddsc)\n"), live ? 1u : 0u);
    EXPECT_EQ(count(cmake, "needs DDS"), 0u);
  }
}

}  // namespace
