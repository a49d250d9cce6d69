// The model family of the fixture database (the model "Fx" with the data model "FxData" and
// the component "FxTick"): the texts of the model list, the model class, the member tables and
// factories and the member classes, and the edge cases of each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/families/gen_models.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "models/header_markers.h"
#include "models/model.h"
#include "models/model_list.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

using gentest::count;

std::string fixtureDir() { return gentest::dataDir() + "/gen_fixture"; }

class GenModels : public testing::Test {
 protected:
  static void SetUpTestSuite() { gentest::setUpProcess(); }
  void SetUp() override {
    scratch = gentest::freshScratch("gen_models_test");
    const std::string to = scratch + "/gen_fixture";
    ASSERT_TRUE(gentest::copyFiles(fixtureDir(), to));
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
    models = dynamic_cast<ModelList*>(db.models);
    ASSERT_NE(models, nullptr);
    fx = models->findModel("Fx");
    ASSERT_NE(fx, nullptr);
    data = dynamic_cast<DModRep*>(models->findObject(40, "FxData"));
    tick = dynamic_cast<CompRep*>(models->findObject(18, "FxTick"));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(tick, nullptr);
  }
  void TearDown() override { fsRemoveTree(scratch.c_str()); }

  GenTexts generate() {
    GenOptions options;
    options.name = "gen_fixture";
    GenTexts texts;
    std::vector<std::string> problems;
    EXPECT_EQ(genSources(db, options, texts, problems), 1) << (problems.empty() ? "" : problems[0]);
    return texts;
  }

  Database db;
  std::string scratch;
  ModelList* models = nullptr;
  ModelRep* fx = nullptr;
  DModRep* data = nullptr;
  CompRep* tick = nullptr;
};

std::string member(DModRep* d, GenSection section) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  genMember(d, f, section);
  std::fclose(f);
  std::string out(buffer, size);
  std::free(buffer);
  return out;
}

std::string idText(Base* o) { return std::to_string(o->id); }

// The fixture's texts hold the tables, factories and classes as the design writes them (in the
// engine's dialect where the README's table says so).
TEST_F(GenModels, FixtureModelTexts) {
  const GenTexts t = generate();
  const std::string F = idText(fx), D = idText(data), K = idText(tick);
  const std::vector<std::string> intf = {
      "//==================================\nconst ModelTableRow model_tbl[] = {\n\t{1, " + F +
          ", \"Fx\" },\n\t{0, 0, \"\" }\n};\n\n",
      "\n\n//==================================\nconst ModelTableRow Fx_Mdl::datamodel_tbl[] = {\n\t{1, " + D +
          ", \"FxData\" },\n\t{0, 0, \"\" }\n};\n\n",
      "\n\n//==================================\nconst ModelTableRow Fx_Mdl::component_tbl[] = {\n\t{1, " + K +
          ", \"FxTick\" },\n\t{0, 0, \"\" }\n};\n\n",
      "//**********************************\nCv_Model* createModel(int id)\n{\n  if (id == " + F +
          ") return new Fx_Mdl(" + F + ");\n  return NULL;\n}\n\n",
      "//**********************************\nCv_DataModel* createDataModel(int id)\n{\n   Cv_DataModel* found = NULL;\n"
      "   if (!found) { \n      Fx_Mdl model(" + F + ");\n      found = model.createDataModel(id);\n   } \n"
      "   return found;\n}\n\n",
      "//**********************************\nCv_Component* createComponent(int id)\n{\n   Cv_Component* found = NULL;\n"
      "   if (!found) { \n      Fx_Mdl model(" + F + ");\n      found = model.createComponent(id);\n   } \n"
      "   return found;\n}\n\n",
      "//**********************************\nCv_DataModel* Fx_Mdl::createDataModel(int id)\n{\n  if (id == " + D +
          ") return new FxData();\n  return NULL;\n}\n\n",
      "//**********************************\nCv_Component* Fx_Mdl::createComponent(int id)\n{\n  if (id == " + K +
          ") return new FxTick(" + K + ");\n  return NULL;\n}\n\n",
      "Player* FxTick::ply() { return (Player*)((Scenario*)scen())->ply(); }\n\n",
      "   table.modelTable = model_tbl; \n   table.createModel = createModel; \n"};
  for (const std::string& s : intf) EXPECT_EQ(count(t.intf, s), 1u) << s;
  const std::vector<std::string> header = {
      "\nclass Fx_Mdl;\n\n",
      "class FxData;\n",
      "class FxTick;\n",
      "\n\n//==================================\nclass FxTick : public Cv_Component\n{\n  public:\n\n"
      "    FxTick() : Cv_Component(0) { init(INIT, NULL); }\n"
      "    FxTick(int id) : Cv_Component(id) { init(INIT, NULL); }\n"
      "    ~FxTick() { if (!cleaned) init(CLEAN, NULL); }\n\n",
      "  public: \n    Fx_Mdl*    model();\n    Scenario*  scen();\n    Entity*    ent();\n    Player*    ply();\n\n  public:\n\n",
      "inline Fx_Mdl*   FxTick::model() { return (Fx_Mdl*)Cv_Base::model; }\n"
      "inline Scenario* FxTick::scen() { return (Scenario*)Cv_Base::scenario; }\n"
      "inline Entity*   FxTick::ent() { return (Entity*)Cv_Base::entity; }\n",
      "\n\n//==================================\nclass FxData : public Cv_DataModel\n{\n  public:\n\n",
      "//==================================\nclass Fx_Mdl : public Cv_Model\n{\n  public:\n"
      "    Fx_Mdl(int id): Cv_Model(id) {}\n    ~Fx_Mdl() {}\n\n",
      "inline Fx_Mdl* Fx_Mdl::model()  { return this; }\n\n"};
  for (const std::string& s : header) EXPECT_EQ(count(t.header, s), 1u) << s;
  const std::vector<std::string> code = {
      // Both are attached to the rover, without init code of their attachments: the ids are
      // marked used (an engine builds without warnings).
      "//**********************************\nvoid FxTick::setUserCode()\n{\n  if (!entity || !link) return; \n"
      "  int _id = entity->getId(); \n  int _bid = link->id; \n  if (entity->copied) _id = entity->copied; \n"
      "  if (link->copiedId) _bid = link->copiedId; \n  (void) _id; (void) _bid; \n}\n\n",
      "//**********************************\nvoid FxData::setUserCode()\n{\n  if (!entity) return;\n"
      "  int _id = entity->getId(); \n  if (entity->copied) _id = entity->copied; \n  (void) _id; \n}\n\n",
      "// ************************************************* \nint FxTick::tic()\n{\n"
      "   count++;\n   if (count <= 3) printf(\"FxTick tic %d\\n\", count);\n\n  return AGAIN;\n}\n\n",
      "int FxData::react(int _type, MData* _mdata)\n{\n   int rval = 0; // refuse react\n",
      "   rval = 1;  // accept react\n   return rval;\n}\n\n",
      "int FxTick::react(int _type, MData* _mdata)\n{\n   int rval = 0;\n"};
  for (const std::string& s : code) EXPECT_EQ(count(t.code, s), 1u) << s;
  // The component's react switch is off: its react refuses.
  EXPECT_EQ(count(t.code, "   rval = 1;\n"), 0u);
}

struct MemberCase {
  const char* what;
  std::function<void(DModRep* data, CompRep* tick)> change;
  DModRep* (*which)(DModRep* data, CompRep* tick);
  GenSection section;
  std::vector<std::string> once;
  std::vector<std::string> absent;
};

DModRep* theData(DModRep* d, CompRep*) { return d; }
DModRep* theTick(DModRep*, CompRep* c) { return c; }

// One summary asked of an object after its description is set.
struct SummaryCase {
  const char* what;
  BaseObj* object;
  const char* description;
  const char* summary;
};
template <size_t N>
void expectSummaries(const SummaryCase (&cases)[N]) {
  for (const SummaryCase& c : cases) {
    std::string text = c.description;
    c.object->description.setText(&text[0], nullptr);
    std::ostringstream summary;
    c.object->describe(summary);
    EXPECT_EQ(summary.str(), c.summary) << c.what;
  }
}

// The one-line summaries of a model, a component and a data model, each asked of the object
// (the generator's describe service writes them), with and without a description; the
// database report lists the model followed by its members.
TEST_F(GenModels, SummariesOfModelsComponentsAndDataModels) {
  const SummaryCase cases[] = {
      {"model", fx, "", "Model <Fx>: \n"},
      {"model with a description", fx, "The fixture's model.", "Model <Fx>: The fixture's model.\n"},
      {"component", tick, "", "Component <FxTick>: \n"},
      {"component with a description", tick, "Counts its ticks.", "Component <FxTick>: Counts its ticks.\n"},
      {"data model", data, "", "Object <FxData>: \n"},
      {"data model with a description", data, "Holds the data.", "Object <FxData>: Holds the data.\n"},
  };
  expectSummaries(cases);
  std::ostringstream report;
  describeDatabase(db, report);
  const std::string r = report.str();
  const size_t model = r.find("Model <Fx>: The fixture's model.\n");
  ASSERT_NE(model, std::string::npos) << r;
  EXPECT_LT(model, r.find("Component <FxTick>: Counts its ticks.\n")) << r;
  EXPECT_LT(r.find("Component <FxTick>: Counts its ticks.\n"), r.find("Object <FxData>: Holds the data.\n")) << r;
  EXPECT_NE(r.find("Object <FxData>: Holds the data.\n"), std::string::npos) << r;
  EXPECT_EQ(count(r, "Model <"), static_cast<size_t>(models->modelCount())) << r;
}

TEST_F(GenModels, MemberEdgeCases) {
  const std::vector<MemberCase> cases = {
      {"a data model without base class", nullptr, theData, GenSection::Bodies,
       {"int FxData::init(int _phase, MData* _mdata)\n{\n"},
       {"FxData::init(_phase, _mdata);\n", "rval = Cv_DataModel::react"}},
      {"a data model with a base class", [](DModRep* d, CompRep*) { d->setInherit("BaseData"); }, theData, GenSection::ClassDecl,
       {"class FxData : public BaseData\n"}, {"public Cv_DataModel"}},
      {"base init and react of a data model with a base class",
       [](DModRep* d, CompRep*) { d->setInherit("BaseData"); }, theData, GenSection::Bodies,
       {"  BaseData::init(_phase, _mdata);\n\n", "   rval = BaseData::react(_type, _mdata);\n\n"}, {}},
      {"a component with a base class",
       [](DModRep*, CompRep* c) { c->setInherit("BaseTick"); }, theTick, GenSection::ClassDecl,
       {"class FxTick : public BaseTick\n", "    FxTick() : BaseTick(0) { init(INIT, NULL); }\n",
        "    FxTick(int id) : BaseTick(id) { init(INIT, NULL); }\n"},
       {"public Cv_Component"}},
      {"a component with a base class ticks the base first",
       [](DModRep*, CompRep* c) { c->setInherit("BaseTick"); }, theTick, GenSection::Bodies,
       {"int FxTick::tic()\n{\n   BaseTick::tic();\n\n   count++;"}, {}},
      {"a switched-off component writes nothing", [](DModRep*, CompRep* c) { c->off = 1; }, theTick, GenSection::ClassDecl, {},
       {"FxTick"}},
      {"a library component writes only setUserCode",
       [](DModRep*, CompRep* c) { c->headerBound = 1; }, theTick, GenSection::Bodies,
       {"//**********************************\nvoid FxTick::setUserCode()\n{\n"}, {"FxTick::tic", "FxTick::init"}},
      {"a library component has no class", [](DModRep*, CompRep* c) { c->headerBound = 1; }, theTick, GenSection::ClassDecl, {},
       {"class FxTick"}},
      {"the react code is never rewritten, the init code is",
       [](DModRep* d, CompRep*) {
         char init[] = "  if (ent()) scen();\n";
         d->init.setText(init, "");
         char react[] = "  if (ent()) rval = 1;\n";
         d->reactCode.setText(react, "");
       },
       theData, GenSection::MemberClassFileBodies, {"  if (entity) scenario;\n", "  if (ent()) rval = 1;\n"}, {"if (ent()) scen()"}},
      {"a react switch makes react accept", [](DModRep*, CompRep* c) { c->reactAccept2 = 1; }, theTick, GenSection::Bodies,
       {"   rval = 1;\n   return rval;\n"}, {}},
  };
  for (const MemberCase& c : cases) {
    SetUp();
    if (c.change) c.change(data, tick);
    const std::string out = member(c.which(data, tick), c.section);
    for (const std::string& s : c.once) EXPECT_EQ(count(out, s), 1u) << c.what << ": " << s << "\n" << out;
    for (const std::string& s : c.absent) EXPECT_EQ(count(out, s), 0u) << c.what << ": " << s << "\n" << out;
    TearDown();
  }
}

// The list emitters: INSTANCIATE 0 keeps the table row but no factory case; a library member
// keeps both but has no forward declaration; no models gives empty tables and factories.
TEST_F(GenModels, ListEdgeCases) {
  const std::string D = idText(data), K = idText(tick);
  data->instanciate = 0;
  tick->headerBound = 1;
  std::snprintf(tick->header, sizeof tick->header, "%s", "tick_lib");
  GenTexts t = generate();
  // A unit name without ".h" gets it; one with it is included as it is.
  EXPECT_EQ(count(t.header, "#include <tick_lib.h>\n"), 1u);
  std::snprintf(tick->header, sizeof tick->header, "%s", "tick_lib.h");
  t = generate();
  EXPECT_EQ(count(t.header, "#include <tick_lib.h>\n"), 1u);
  EXPECT_EQ(count(t.header, "tick_lib.h.h"), 0u);
  EXPECT_EQ(count(t.intf, "\t{1, " + D + ", \"FxData\" },\n"), 1u);
  EXPECT_EQ(count(t.intf, "  if (id == " + D + ") return new FxData();\n"), 0u);
  EXPECT_EQ(count(t.intf, "\t{1, " + K + ", \"FxTick\" },\n"), 1u);
  EXPECT_EQ(count(t.intf, "  if (id == " + K + ") return new FxTick(" + K + ");\n"), 1u);
  EXPECT_EQ(count(t.header, "class FxTick;\n"), 0u);
  EXPECT_EQ(count(t.header, "class FxData;\n"), 1u);

  // A component that no attachment uses gets an empty setUserCode.
  CompRep loose(0, 0, "Loose");
  loose.rename("Loose", 0);
  EXPECT_EQ(count(member(&loose, GenSection::Bodies), "//**********************************\nvoid Loose::setUserCode()\n{\n}\n\n"), 1u);

  DbPart* const held = db.models;
  ModelList none;
  db.models = &none;
  t = generate();
  db.models = held;
  EXPECT_EQ(count(t.intf, "const ModelTableRow model_tbl[] = {\n\t{0, 0, \"\" }\n};\n\n"), 1u);
  // A factory without a case marks its id used.
  EXPECT_EQ(count(t.intf, "Cv_Model* createModel(int id)\n{\n  (void) id;\n  return NULL;\n}\n\n"), 1u);
  EXPECT_EQ(count(t.intf, "Cv_DataModel* createDataModel(int id)\n{\n   Cv_DataModel* found = NULL;\n   (void) id;\n"
                          "   return found;\n}\n\n"), 1u);
  EXPECT_EQ(count(t.header, "class Fx_Mdl"), 0u);
}

// Members named like classes of the engine's model library stand for those classes: their table
// rows and factory cases are written, and no class, forward declaration or body of their own
// (which would define the engine's class a second time).
TEST_F(GenModels, MembersNamedLikeEngineLibraryClassesStandForThem) {
  struct Case {
    const char* tickName;
    const char* dataName;
  };
  const Case cases[] = {{"MotionSlide", "PtfStatus"}, {"LinearDyn", "PtfBody"}, {"Export", "PtfStatus"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tickName);
    SetUp();
    ASSERT_EQ(tick->rename(c.tickName, 0), 1);
    ASSERT_EQ(data->rename(c.dataName, 0), 1);
    const std::string D = idText(data), K = idText(tick), T = c.tickName, N = c.dataName;
    const GenTexts t = generate();
    EXPECT_EQ(count(t.intf, "\t{1, " + K + ", \"" + T + "\" },\n"), 1u);
    EXPECT_EQ(count(t.intf, "\t{1, " + D + ", \"" + N + "\" },\n"), 1u);
    EXPECT_EQ(count(t.intf, "  if (id == " + K + ") return new " + T + "(" + K + ");\n"), 1u);
    EXPECT_EQ(count(t.intf, "  if (id == " + D + ") return new " + N + "();\n"), 1u);
    for (const std::string& name : {T, N}) {
      EXPECT_EQ(count(t.header, "class " + name), 0u) << name;
      EXPECT_EQ(count(t.intf, name + "::"), 0u) << name;
      EXPECT_EQ(count(t.code, name + "::"), 0u) << name;
    }
    TearDown();
  }
  // Another name keeps its class.
  SetUp();
  ASSERT_EQ(tick->rename("MotionSlider", 0), 1);
  EXPECT_EQ(count(generate().header, "class MotionSlider : public Cv_Component\n"), 1u);
}

// Members that depend on each other: the header is still written, in the order reached, and
// one line names the members of the cycle.
TEST_F(GenModels, DependencyCycleIsNamed) {
  tick->setInherit("FxData");
  data->addUses("FxTick");
  testing::internal::CaptureStderr();
  const GenTexts t = generate();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(err, "Models: the members' dependencies hold a cycle: "), 1u) << err;
  EXPECT_EQ(count(err, "FxData"), 1u) << err;
  EXPECT_EQ(count(err, "FxTick"), 1u) << err;
  EXPECT_EQ(count(t.header, "class FxTick : public FxData\n"), 1u);
}

// A model whose name cannot make its class's name is refused by the driver's check, naming it.
TEST_F(GenModels, AModelNameThatMakesNoIdentifierIsRefused) {
  for (const char* name : {"9Lives", "class"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(fx->rename(name, 0), 1);
    ASSERT_STREQ(fx->name, name);
    std::vector<std::string> problems;
    EXPECT_EQ(checkGenerationInput(db, problems), std::string(name) == "class" ? 1 : 0);
    const std::string expected = "Cannot generate: Model " + std::string(name) + " (id " + idText(fx) +
                                 "): \"" + name + "_Mdl\" is not an identifier";
    bool found = false;
    for (const std::string& p : problems) found = found || p == expected;
    EXPECT_EQ(found, std::string(name) != "class") << (problems.empty() ? "no problem" : problems[0]);
  }
}

// The MATLAB frame: without a MATLAB function none of its texts, with one all of them.
TEST_F(GenModels, MatlabFrameAllOrNothing) {
  const std::vector<std::pair<std::string, int>> texts = {
      {"\n#include <matlab.h>\n", 0},
      {"\n//========================\nclass CMatLab \n{\n  public: \n", 0},
      {"CMatLab m;\n\n", 1},
      {"#include \"mclcppclass.h\"\n#include \"table.cpp\"\n\n", 1},
      {"#include \"matlab.h\"\n#include \"mclcppclass.h\"\n#include \"table.cpp\"\nextern CMatLab m;\n\n", 2},
      {"int mclNoPrintHandler(const char *s) { return 1; } \n\n", 2},
      {"  if (len > 0 && s[ len-1 ] != '\\n') written += mclWrite(2 /* stderr */, \"\\n\", sizeof(char));\n", 2}};
  auto in = [](const GenTexts& t, int file) { return file == 0 ? t.header : file == 1 ? t.intf : t.code; };
  GenTexts t = generate();
  for (const auto& x : texts) EXPECT_EQ(count(in(t, x.second), x.first), 0u) << x.first;
  ASSERT_NE(fx->createMember(46, 200, 10, "FxMat"), nullptr);
  t = generate();
  for (const auto& x : texts) EXPECT_EQ(count(in(t, x.second), x.first), 1u) << x.first;
}

// The class files read back through the header markers: INHERIT, USES (with its trailing ", "),
// FREQUENCY and HELP as written; the code file holds the bodies with the old-code rewrite.
TEST_F(GenModels, ClassFilesReadBack) {
  const std::string include = scratch + "/gen_fixture/include";
  ASSERT_TRUE(fsMakeDirs(include.c_str()));
  tick->setInherit("BaseTick");
  tick->addUses("FxData");
  char help[] = "Counts its ticks.";
  tick->description.setText(help, "");
  data->addUses("FxTick");
  data->addUses("Other");
  struct Case {
    DModRep* member;
    const char* header;
    const char* inherit;
    const char* uses;
  };
  for (const Case& c : {Case{tick, "FxTick", "BaseTick", "FxData, "}, Case{data, "FxData", "", "FxTick, Other, "}}) {
    const std::string h = include + "/" + c.header + ".h", code = include + "/" + c.header + ".cpp";
    ASSERT_EQ(genClassFiles(c.member, h.c_str(), code.c_str()), 1) << c.header;
    const char* inherit = headerGetKey("INHERIT", c.header);
    ASSERT_NE(inherit, nullptr) << c.header;
    EXPECT_EQ(std::string(inherit), c.inherit);
    const char* uses = headerGetKey("USES", (std::string(c.header) + ".h").c_str());
    ASSERT_NE(uses, nullptr);
    // The line ends with ", "; the reader gives it without the trailing blank.
    const std::string written = c.uses;
    EXPECT_EQ(std::string(uses), written.substr(0, written.size() - 1));
    std::ifstream hin(h);
    std::stringstream head;
    head << hin.rdbuf();
    EXPECT_EQ(count(head.str(), "// [!VL]  USES " + written + "\n\n"), 1u);
    std::ifstream in(code);
    std::stringstream body;
    body << in.rdbuf();
    EXPECT_EQ(count(body.str(), "#include <" + std::string(c.header) + ".h> \n"), 1u);
  }
  const char* frequency = headerGetKey("FREQUENCY", "FxTick");
  ASSERT_NE(frequency, nullptr);
  EXPECT_FALSE(std::string(frequency).empty());
  const char* described = headerGetKey("HELP", "FxTick");
  ASSERT_NE(described, nullptr);
  EXPECT_EQ(count(described, "/** \\brief FxTick data-model class file \n\nCounts its ticks.\n*/  \n"), 1u) << described;
  // A code file that cannot be created: 0.
  EXPECT_EQ(genClassFiles(tick, (include + "/x.h").c_str(), (scratch + "/none/x.cpp").c_str()), 0);
}

// The graph table, the graph factory and the curve-set factory: every curve set has its case,
// a graph without curves only its row; no chart factory while no graph holds charts.
TEST_F(GenModels, GraphTexts) {
  auto* graphs = dynamic_cast<GraphList*>(db.graphs);
  ASSERT_NE(graphs, nullptr);
  Base* g = graphs->findMember(41, "FxGraph");
  Base* empty = graphs->findMember(41, "FxEmpty");
  Base* lift = graphs->findMember(42, "FxLift");
  Base* drag = graphs->findMember(42, "FxDrag");
  if (!g) g = graphs->findObjectNamed("FxGraph");
  if (!empty) empty = graphs->findObjectNamed("FxEmpty");
  ASSERT_TRUE(g && empty && lift && drag);
  const GenTexts t = generate();
  const std::string G = idText(g), E = idText(empty), L = idText(lift), R = idText(drag);
  const std::vector<std::string> intf = {
      "\n\n\n\n//==================================\nconst GraphTableRow graph_tbl[] = {\n\t{1, " + E +
          ", \"FxEmpty\" },\n\t{1, " + G + ", \"FxGraph\" },\n\t{0, 0, \"\" }\n};\n\n",
      "\n\n//**********************************\nconst GraphTableRow* getGraphTbl() { return graph_tbl; }\n\n",
      "//**********************************\nCv_Graph* createGraph(int id)\n{\n  return new Cv_GenGraph(id);\n}\n\n",
      "  if (id == " + L + ") return new Cv_Curves(" + L + ");\n",
      "  if (id == " + R + ") return new Cv_Curves(" + R + ");\n",
      "   table.getGraphTbl = getGraphTbl; \n   table.createGraph = createGraph; \n"};
  for (const std::string& s : intf) EXPECT_EQ(count(t.intf, s), 1u) << s;
  EXPECT_EQ(count(t.intf, "return new Cv_Curves("), 2u);
  EXPECT_EQ(count(t.intf, "Cv_Chart"), 0u);
}

// The one-line summaries of a curve set and a chart, each asked of the object, with and
// without a description; the database report lists every graph's curve sets, then its charts,
// after the models.
TEST_F(GenModels, SummariesOfCurveSetsAndCharts) {
  auto* graphs = dynamic_cast<GraphList*>(db.graphs);
  ASSERT_NE(graphs, nullptr);
  auto* g = dynamic_cast<GraphRep*>(graphs->findObjectNamed("FxGraph"));
  ASSERT_NE(g, nullptr);
  auto* lift = dynamic_cast<BaseObj*>(graphs->findMember(42, "FxLift"));
  auto* chart = dynamic_cast<BaseObj*>(g->createMember(TT_Chart, 300, 60, "FxPlot"));
  ASSERT_NE(lift, nullptr);
  ASSERT_NE(chart, nullptr);
  const SummaryCase cases[] = {
      {"curve set", lift, "", "Curves <FxLift>: \n"},
      {"chart", chart, "", "Chart <FxPlot>: \n"},
      {"chart with a description", chart, "Plots the heights.", "Chart <FxPlot>: Plots the heights.\n"},
      {"curve set with a description", lift, "Lift by angle.", "Curves <FxLift>: Lift by angle.\n"},
  };
  expectSummaries(cases);
  std::ostringstream report;
  describeDatabase(db, report);
  const std::string r = report.str();
  const size_t curves = r.find("Curves <FxLift>: Lift by angle.\n");
  ASSERT_NE(curves, std::string::npos) << r;
  EXPECT_LT(r.find("Model <Fx>"), curves) << r;
  EXPECT_LT(curves, r.find("Chart <FxPlot>: Plots the heights.\n")) << r;
  EXPECT_EQ(count(r, "Curves <"), 2u) << r;
  EXPECT_EQ(count(r, "Chart <"), 1u) << r;
}

// A graph holding a chart gets the chart factory with one case per chart, as text (the
// engine has no runtime chart class yet, so such a database does not compile).
TEST_F(GenModels, ChartFactoryIsWrittenAsText) {
  auto* graphs = dynamic_cast<GraphList*>(db.graphs);
  ASSERT_NE(graphs, nullptr);
  auto* g = dynamic_cast<GraphRep*>(graphs->findObjectNamed("FxGraph"));
  ASSERT_NE(g, nullptr);
  Base* chart = g->createMember(TT_Chart, 300, 60, "FxPlot");
  ASSERT_NE(chart, nullptr);
  const GenTexts t = generate();
  const std::string C = idText(chart);
  for (const std::string& s :
       {std::string("    Cv_Chart* createChart(Cv_Entity* owner, int id);\n"),
        "//**********************************\nCv_Chart* Cv_GenGraph::createChart(Cv_Entity* owner, int id)\n{\n"
        "  if (id == " + C + ") return new Cv_Chart(owner->getId(), " + C + ");\n  return NULL;\n}\n\n"})
    EXPECT_EQ(count(t.intf, s), 1u) << s;
  EXPECT_EQ(count(t.intf, "return new Cv_Curves("), 2u);
}

// The sample's generated texts hold its models with their members, and its graph with the
// curve sets.
TEST(GenSample, ModelsAndGraph) {
  GenTexts t;
  ASSERT_TRUE(gentest::generateSample(t));
  for (const char* row : {"\t{1, 43, \"Dynamic\" },\n", "\t{1, 52, \"Others\" },\n", "\t{1, 60, \"Sensors\" },\n",
                          "\t{1, 65, \"State\" },\n", "\t{1, 70, \"Weapons\" },\n",
                          "\t{1, 238, \"droneMdl\" },\n", "\t{1, 267, \"targetMdl\" },\n", "\t{1, 77, \""})
    EXPECT_EQ(count(t.intf, row), 1u) << row;
  for (const char* cls : {"class DRI : public", "class LOStoDrone : public", "class hidingCandidates : public"})
    EXPECT_EQ(count(t.header, cls), 1u) << cls;
  for (const char* c : {"  if (id == 78) return new Cv_Curves(78);\n", "  if (id == 80) return new Cv_Curves(80);\n"})
    EXPECT_EQ(count(t.intf, c), 1u) << c;
  // Members named like the engine's library classes are made as those classes: BasicDyn, the
  // engine's abstract dynamics, as the class it derives from (LinearDyn); PtfBody, a component
  // of the sample but a data model of the engine, not at all.
  struct Factory {
    const char* line;
    size_t times;
  };
  for (const Factory& f : {Factory{"  if (id == 46) return new LinearDyn(46);\n", 1},
                           Factory{"return new BasicDyn(", 0}, Factory{"  if (id == 47) return new MotionSlide(47);\n", 1},
                           Factory{"return new PtfBody(", 0}, Factory{"  if (id == 69) return new PtfStatus();\n", 1},
                           Factory{"  if (id == 239) return new DRI(239);\n", 1}})
    EXPECT_EQ(count(t.intf, f.line), f.times) << f.line;
}

}  // namespace
