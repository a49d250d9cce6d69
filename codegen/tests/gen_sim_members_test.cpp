// The Simulink, GL Studio and MATLAB members of the fixture's model "Fx": their classes, bodies,
// tables and factories, and the edge cases of each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/families/gen_models.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/database.h"
#include "models/glstudio.h"
#include "models/matlab_function.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/simulink.h"
#include "platform/environment.h"
#include "platform/fs.h"

namespace {

using gentest::dataDir;
using gentest::emit;

// Texts are set through mutable copies (the setters normalise in place).
void setPart(CodeParts* parts, void (CodeParts::*setter)(char*), const char* text) {
  // The buffer dies when setPart returns, so a setter must not keep the pointer it is given.
  std::string copy = text;
  (parts->*setter)(&copy[0]);
}
// The counterpart of setPart for a single CodeItem, used where the item is a public field; the
// same lifetime rule holds for the text.
void setItem(CodeItem& item, const char* text) {
  std::string copy = text;
  item.setText(&copy[0], nullptr);
}

// Gives each test its own database, loaded from a private copy of gen_fixture, with Fx ready to
// take members. The helpers simulink and matlab create a member, tie it to Fx and add it to the
// list of its kind; text then generates one section of it.
class SimMembers : public testing::Test {
 protected:
  static void SetUpTestSuite() { gentest::setUpProcess(); }
  // Each step depends on the one before. A failed ASSERT leaves SetUp early and GoogleTest then
  // skips the test body, so tests may use ml and fx without a null check.
  void SetUp() override {
    scratch = gentest::freshScratch("gen_sim_members_test");
    const std::string to = scratch + "/gen_fixture";
    ASSERT_TRUE(gentest::copyFiles(dataDir() + "/gen_fixture", to));
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
    // dynamic_cast yields null when db.models is not a ModelList, which the next line turns into a
    // failure instead of a crash.
    ml = dynamic_cast<ModelList*>(db.models);
    ASSERT_NE(ml, nullptr);
    fx = ml->findModel("Fx");
    ASSERT_NE(fx, nullptr);
  }
  // Also runs after a failed SetUp, which is why scratch is assigned first there. The folder is
  // gone before db, a member, is destroyed.
  void TearDown() override { fsRemoveTree(scratch.c_str()); }

  // Builds a Simulink member whose model name is always "pid", so name shapes the class (s_Ctl)
  // while "pid" shapes the types (rtModel_pid, ExternalInputs_pid). The two flags decide whether
  // it has the input port u and the output port y.
  SFilRep* simulink(const char* name, bool inputs, bool outputs) {
    auto* s = new SFilRep(0, 0, name);
    std::snprintf(s->modelName, sizeof s->modelName, "pid");
    if (inputs) s->inputs.addElem(new SlkPort{"u", "double"});
    if (outputs) s->outputs.addElem(new SlkPort{"y", "double"});
    // Covers two short forms at once: I:u becomes a field of the inputs and $$Kp a field of the
    // default parameters.
    setPart(s, &CodeParts::setInit, "  I:u = 0; $$Kp = 2;\n");
    // This text lands in tic() before rt_OneStep, where the inputs of the step are filled.
    setPart(s, &CodeParts::setSource, "  I:u = ent()->getDyn()->speed;\n");
    // Lands after rt_OneStep, where only the output form is rewritten: O:y becomes a pointer
    // expression and I:u stays as typed, which the golden text pins down.
    setPart(s, &CodeParts::setVariables, "  O:y; I:u;\n");
    s->setModel(fx);
    fx->simulinks.add(s, ml);
    return s;
  }
  // Builds a MATLAB member with the given results and parameters. The implementation function gets
  // an "f" in front, so the member "Log" has the class m_Log and calls fLog.
  MFilRep* matlab(const char* name, std::vector<MatParam> outs, std::vector<MatParam> ins) {
    auto* m = new MFilRep(0, 0, name);
    std::snprintf(m->functionName, sizeof m->functionName, "f%s", name);
    // The list takes pointers, so each parameter is copied to the heap; the vectors passed in die
    // with the call.
    for (const MatParam& p : outs) m->results.addElem(new MatParam(p));
    for (const MatParam& p : ins) m->parameters.addElem(new MatParam(p));
    m->setModel(fx);
    fx->matlabFunctions.add(m, ml);
    return m;
  }
  // Static and typed on BaseObj, so the same call serves the Simulink, GL Studio and MATLAB
  // members. An empty result means that the member has nothing for that section.
  static std::string text(BaseObj* o, GenSection section) {
    return emit([&](FILE* f) { genWrappedMember(o, f, section); });
  }

  Database db;
  // Both ml and fx point into db and must not be used beyond its lifetime.
  ModelList* ml = nullptr;
  ModelRep* fx = nullptr;
  std::string scratch;
};

// The R2017 model: typedefs (from 2015), the "ModelData" short forms (direct only above 2018).
TEST_F(SimMembers, SimulinkGolden) {
  // Must precede the text calls, because the release is read while the text is being generated.
  std::snprintf(ml->release, sizeof ml->release, "MATLAB R2017b");
  SFilRep* s = simulink("Ctl", true, true);
  // The include follows the model name "pid", not the member's name "Ctl".
  EXPECT_EQ(text(s, GenSection::Includes), "#include <pid.h> \n");
  EXPECT_EQ(text(s, GenSection::ClassDecl),
            "typedef rtModel_pid_T rtModel_pid; \n"
            "typedef ExtU_pid_T ExternalInputs_pid; \n"
            "typedef ExtY_pid_T ExternalOutputs_pid; \n\n"
            "//=================================\n"
            "class s_Ctl : public Cv_Component\n{ \n  public: \n"
            "    s_Ctl() : Cv_Component(0) { init(INIT, NULL); }\n"
            "    s_Ctl(int id) : Cv_Component(id) {}\n"
            "    ~s_Ctl() { if (!cleaned) init(CLEAN, NULL); }\n\n"
            "    void setUserCode() override;\n    int init(int, MData*) override;\n"
            "    int  react(int, MData*) override;\n    int  tic() override;\n\n"
            "  public: \n    Fx_Mdl*    model();\n    Scenario*  scen();\n    Entity*    ent();\n    Player*    ply();\n\n"
            "  private: \n    rtModel_pid* mdl;\n}; \n\n"
            "inline Fx_Mdl*   s_Ctl::model() { return (Fx_Mdl*)Cv_Base::model; }\n"
            "inline Scenario* s_Ctl::scen() { return (Scenario*)Cv_Base::scenario; }\n"
            "inline Entity*   s_Ctl::ent() { return (Entity*)Cv_Base::entity; }\n");
  // ply() calls a method of Scenario and so needs its full definition, while the three inline
  // accessors of the class merely cast pointers.
  EXPECT_EQ(text(s, GenSection::Tables), "Player* s_Ctl::ply() { return (Player*)((Scenario*)scen())->ply(); }\n\n");
  // The order inside the bodies matters: init creates mdl before the user's text dereferences it,
  // and tic fills the inputs, steps the model and then reads the outputs.
  EXPECT_EQ(text(s, GenSection::Bodies),
            "// ************************************************* \nint s_Ctl::init(int _phase, MData* _mdata)\n{\n"
            "   (void) _phase; (void) _mdata;\n"
            "   if (_phase == INIT) {\n      mdl = rt_createModel();\n      rt_initializeModel(mdl);\n   } \n"
            "   if (_phase == CLEAN) {\n      if (mdl) rt_exitModel(mdl);\n      mdl = NULL;\n   }\n\n"
            "  ((ExternalInputs_pid *) mdl->ModelData.inputs)->u = 0; ((Parameters_pid *) mdl->ModelData.defaultParam)->Kp = 2;\n"
            "   return 0;\n}\n\n"
            "// ************************************************* \nint s_Ctl::react(int _event, MData* _mdata)\n{\n"
            "   (void) _event; (void) _mdata;\n   return 0;\n}\n\n"
            "//**********************************\nvoid s_Ctl::setUserCode()\n{\n}\n\n"
            "// ************************************************* \nint s_Ctl::tic()\n{\n"
            "  ((ExternalInputs_pid *) mdl->ModelData.inputs)->u = ent()->getDyn()->speed;\n"
            "   rt_OneStep(mdl); \n"
            "  ((ExternalOutputs_pid *) mdl->ModelData.outputs)->y; I:u;\n"
            "\n  return AGAIN;\n}\n\n");
  EXPECT_EQ(text(s, GenSection::ModelCodeGlobals),
            "extern rtModel_pid* rt_createModel(void); \nextern int_T rt_exitModel(rtModel_pid*); \n"
            "extern int_T rt_initializeModel(rtModel_pid*);\nextern void rt_OneStep(rtModel_pid*);\n\n");
  // The MatlabMember section lists the fields of CMatLab, so a Simulink member adds nothing to it.
  EXPECT_EQ(text(s, GenSection::MatlabMember), "");
}

// Regenerates one and the same member under different release strings, so a difference in the text
// can come from the release alone.
TEST_F(SimMembers, SimulinkReleases) {
  // typedefs tells whether the class text must begin with the rtModel typedef; inputForm is what
  // I:u must turn into.
  struct Case {
    const char* release;
    bool typedefs;
    const char* inputForm;
  };
  // Pairs of neighbours mark the two limits: R2014a and R2015a for the typedefs, R2018b and R2019a
  // for the loss of "ModelData". "MATLAB 9.3" has no R-year and is treated like an empty release.
  const Case cases[] = {
      {"", false, "((ExternalInputs_pid *) mdl->ModelData.inputs)->u"},
      {"MATLAB 9.3", false, "((ExternalInputs_pid *) mdl->ModelData.inputs)->u"},
      {"R2014a", false, "((ExternalInputs_pid *) mdl->ModelData.inputs)->u"},
      {"R2015a", true, "((ExternalInputs_pid *) mdl->ModelData.inputs)->u"},
      {"R2018b", true, "((ExternalInputs_pid *) mdl->ModelData.inputs)->u"},
      {"R2019a", true, "((ExternalInputs_pid *) mdl->inputs)->u"},
  };
  SFilRep* s = simulink("Ctl", true, true);
  // Makes sure that the member reaches ml through its model; otherwise the releases set in the
  // loop would not be the ones the generator reads.
  ASSERT_EQ(fx->manager(), ml);
  ASSERT_EQ(dynamic_cast<ModelRep*>(s->model), fx);
  for (const Case& c : cases) {
    std::snprintf(ml->release, sizeof ml->release, "%s", c.release);
    // Comparing with 0 demands the typedef at the very start; a text without it gives npos, which
    // counts as false.
    EXPECT_EQ(text(s, GenSection::ClassDecl).find("typedef rtModel_pid_T rtModel_pid; \n") == 0, c.typedefs) << c.release;
    EXPECT_NE(text(s, GenSection::Bodies).find(c.inputForm), std::string::npos) << c.release << "\n" << text(s, GenSection::Bodies);
  }
  // Set again although the last case leaves the same value, so these checks do not depend on the
  // order of the table.
  std::snprintf(ml->release, sizeof ml->release, "R2019a");
  EXPECT_NE(text(s, GenSection::Bodies).find("((Parameters_pid *) mdl->defaultParam)->Kp"), std::string::npos);
  EXPECT_NE(text(s, GenSection::Bodies).find("((ExternalOutputs_pid *) mdl->outputs)->y"), std::string::npos);
  // Without outputs: no ExtY typedef, "mdl" still declared.
  SFilRep* quiet = simulink("Quiet", true, false);
  const std::string decl = text(quiet, GenSection::ClassDecl);
  EXPECT_EQ(decl.find("ExtY"), std::string::npos) << decl;
  // With no outputs the class rule follows the inputs typedef directly; the blank line seen in the
  // golden text belongs to the outputs typedef.
  EXPECT_NE(decl.find("typedef ExtU_pid_T ExternalInputs_pid; \n//="), std::string::npos) << decl;
  EXPECT_NE(decl.find("    rtModel_pid* mdl;\n"), std::string::npos) << decl;
}

// Tests the GL Studio short form first, where "O:" becomes the design name and an arrow, and then
// the complete bodies built from user and builder texts.
TEST_F(SimMembers, GlStudioRewriteAndBodies) {
  auto* g = new GlStRep(0, 0, "Panel");
  std::snprintf(g->designName, sizeof g->designName, "Cockpit");
  g->setModel(fx);
  fx->glStudios.add(g, ml);
  struct Case {
    const char* text;
    const char* expected;
  };
  // The rewrite applies when "O:" starts a word: at the start of the text, after a space, or after
  // '(' or '+'. It leaves XO: and 9O: alone, where a letter or digit comes before, and also
  // anything inside double or single quotes.
  const Case cases[] = {
      {"O:Show();\n", "Cockpit->Show();\n"},
      {" x = O:Alt;\n", " x = Cockpit->Alt;\n"},
      {"(O:a+O:b);\n", "(Cockpit->a+Cockpit->b);\n"},
      {"XO:a; 9O:b; \"O:c\"; 'O:d';\n", "XO:a; 9O:b; \"O:c\"; 'O:d';\n"},
  };
  for (const Case& c : cases) {
    // Replaces the text of the previous pass, so one component serves all cases.
    setItem(g->userInit, c.text);
    const std::string body = text(g, GenSection::Bodies);
    // Includes the INIT line in the search, so the rewritten text must be the first thing in that
    // branch.
    EXPECT_NE(body.find(std::string("   if (_phase == INIT) {\n") + c.expected), std::string::npos) << c.text << "\n" << body;
  }
  // Empties the user's part left over from the loop, so the INIT branch below holds the builder's
  // line alone.
  setItem(g->userInit, "");
  setItem(g->builderInit, "  O:Create();\n");
  setItem(g->userClean, "");
  setItem(g->builderClean, "  O:Destroy();\n");
  // In tic() the user's runtime comes first, then the generated FrameInterval lines, then the
  // builder's runtime, and FrameAnimate last.
  setItem(g->userRuntime, "  O:Update();\n");
  // The builder's frame timer call is replaced as well: frameTimer.ElapsedSecondsDouble() comes
  // out as cv_rtc->getCurrentRealTime().
  setItem(g->builderRuntime, "  double t = frameTimer.ElapsedSecondsDouble();\n");
  EXPECT_EQ(text(g, GenSection::Bodies),
            "using namespace disti; \n\n"
            "// ************************************************* \nint g_Panel::init(int _phase, MData* _mdata)\n{\n"
            "   (void) _phase; (void) _mdata;\n   if (_phase == INIT) {\n  Cockpit->Create();\n"
            "   } \n   if (_phase == CLEAN) {\n  Cockpit->Destroy();\n   }\n\n   return 0;\n}\n\n"
            "// ************************************************* \nint g_Panel::react(int _event, MData* _mdata)\n{\n"
            "   (void) _event; (void) _mdata;\n   return 0;\n}\n\n"
            "//**********************************\nvoid g_Panel::setUserCode()\n{\n}\n\n"
            "// ************************************************* \nint g_Panel::tic()\n{\n  Cockpit->Update();\n"
            "int _ti = 1.f/cv_rtc->getCurrentClockFreq()*166666; \nCockpit->FrameInterval(_ti); \n"
            "  double t = cv_rtc->getCurrentRealTime();\n  Cockpit->FrameAnimate();\n\n  return AGAIN;\n}\n\n");
  // The header name is the design name plus "App.h", and it goes with the model code; the Includes
  // section stays empty for this kind.
  EXPECT_EQ(text(g, GenSection::ModelCodeGlobals), "#include \"CockpitApp.h\"\n\n");
  EXPECT_EQ(text(g, GenSection::Includes), "");
}

// Generating the sources writes the GL Studio builder's "gbuild.bat" into the install folder once
// the models hold an enabled GL Studio component: every component writes it, switched off or
// not, so the last one listed stays; without an enabled one nothing is written.
TEST_F(SimMembers, GenerationWritesTheGlStudioBuilderFile) {
  // The file lies in the install folder, outside scratch, so TearDown does not remove it and the
  // test has to do so itself.
  const std::string batch = std::string(getCorvaneDir()) + "/gbuild.bat";
  // A file left from an earlier run would make the first check, that none exists, fail.
  std::remove(batch.c_str());
  // Runs a full generation with new texts and problems each time; the batch file is a side effect
  // of genSources, and the returned texts are not looked at.
  auto generate = [&] {
    GenOptions options;
    options.name = "gen_fixture";
    GenTexts t;
    std::vector<std::string> problems;
    EXPECT_EQ(genSources(db, options, t, problems), 1) << (problems.empty() ? "" : problems[0]);
  };
  // Adds a component to Fx with its switch set. The design file is given as a path, which the
  // batch later splits into the folder for cd and the file name for -g.
  auto add = [&](const char* design, int off) {
    auto* g = new GlStRep(0, 0, "Gls");
    g->setDesignFile(design);
    g->setModel(fx);
    fx->glStudios.add(g, ml);
    g->off = off;
    return g;
  };
  // The sole component is switched off, so no batch file may appear.
  GlStRep* dash = add("/designs/dash/Dash.gls", 1);
  generate();
  EXPECT_FALSE(fileExists(batch.c_str()));
  // Switching the same component on is enough for the file to be written. Its path has no drive,
  // so the first line is blank.
  dash->off = 0;
  generate();
  EXPECT_EQ(gentest::readAll(batch), "\ncd /designs/dash\nglstudio -m standalone -g Dash.gls 1> io1.err 2> io2.err\n");
  // This one is off but comes after the enabled Dash, so its version is the one that remains. The
  // path has a drive, which fills the first line with "D:".
  add("D:/designs/Zulu.gls", 1);
  generate();
  EXPECT_EQ(gentest::readAll(batch), "D:\ncd D:/designs\nglstudio -m standalone -g Zulu.gls 1> io1.err 2> io2.err\n");
  std::remove(batch.c_str());
}

// Switched-off members: nothing of their own, no row, no factory case.
TEST_F(SimMembers, SwitchedOffMembersInNoTableAndNoFactory) {
  // One enabled and one disabled member share a list, so the table has to leave out the one and
  // keep the other.
  SFilRep* on = simulink("On", true, true);
  SFilRep* off = simulink("Off", true, true);
  // The switch is set after the member has joined the list, so leaving it out is decided during
  // generation and not when it is added.
  off->off = 1;
  auto* g = new GlStRep(0, 0, "Dark");
  std::snprintf(g->designName, sizeof g->designName, "Dash");
  g->setModel(fx);
  fx->glStudios.add(g, ml);
  g->off = 1;
  for (GenSection code : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies,
                           GenSection::ModelCodeGlobals}) {
    EXPECT_EQ(text(off, code), "") << genCode(code);
    EXPECT_EQ(text(g, code), "") << genCode(code);
  }
  const std::string tables = emit([&](FILE* f) {
    genWrappedList(&fx->simulinks, f, GenSection::SimulinkTable, fx);
    genWrappedList(&fx->glStudios, f, GenSection::GlStudioTable, fx);
  });
  // The Simulink table holds the row for On and the closing row of zeros; the GL Studio list has
  // just the closing row, and its factory writes (void) id because no case uses the parameter. The
  // ids are taken from the object, not written as literals.
  EXPECT_EQ(tables,
            "\n\n//==================================\nconst ModelTableRow Fx_Mdl::simulink_tbl[] = {\n\t{1, " +
                std::to_string(on->id) + ", \"On\" },\n\t{0, 0, \"\" }\n};\n\n"
                "//**********************************\nCv_Component* Fx_Mdl::createSimulink(int id)\n{\n  if (id == " +
                std::to_string(on->id) + ") return new s_On(" + std::to_string(on->id) +
                ");\n  return NULL;\n}\n\n"
                "\n\n//==================================\nconst ModelTableRow Fx_Mdl::glstudio_tbl[] = {\n\t{0, 0, \"\" }\n};\n\n"
                "//**********************************\nCv_Component* Fx_Mdl::createGlStudio(int id)\n{\n  (void) id;\n"
                "  return NULL;\n}\n\n");
}

// With no outputs the call operator is void and the class has no result fields. The implementation
// is called with the inputs alone, fLog(v_ptr, s_ptr), without the output count that leads the
// argument list when there are results.
TEST_F(SimMembers, MatlabFunctionWithoutOutputs) {
  MFilRep* m = matlab("Log", {}, {{"v", "vector"}, {"s", "string"}});
  // The field of CMatLab through which user code reaches the function object.
  EXPECT_EQ(text(m, GenSection::MatlabMember), "    m_Log Log;\n");
  EXPECT_EQ(text(m, GenSection::ClassDecl),
            "//=================================\nclass m_Log\n{ \n  public: \n    m_Log(); \n    ~m_Log(); \n"
            "    void operator()(std::vector<double>& v, char* s);\n}; \n\n");
  EXPECT_EQ(text(m, GenSection::Tables),
            "//**********************************\nm_Log::m_Log()\n{\n  puts(\"Matlab m.Log() function registered\"); \n}\n\n"
            "//**********************************\nm_Log::~m_Log()\n{\n}\n\n"
            "//**********************************\nvoid m_Log::operator()(std::vector<double>& v, char* s)\n{ \n  try { \n"
            "  // Create input data \n"
            "  double* v_data; \n  mwArray v_ptr(1, v.size(), mxDOUBLE_CLASS, mxREAL);\n"
            "  v_data = (double*) calloc(v.size(), sizeof(double)); \n  for (int i=0; i<v.size(); i++) v_data[i] = v[i]; \n"
            "  v_ptr.SetData(v_data, v.size());  \n  mwArray s_ptr(s); \n"
            "\n     // Create output data \n\n   // Call the implementation function \n  fLog(v_ptr, s_ptr);\n\n"
            "  // The return value is an mxArray. Use mxGetPr() to get a pointer to data it contains. \n"
            "   } \n   catch (const mwException& e) {\n     std::cerr << e.what() << std::endl;\n   } \n"
            "   catch (...) {\n     std::cerr << \"Unexpected error thrown\" << std::endl; \n   } \n} \n\n");
}

// Checks how the kinds and number of outputs shape the class, the call and the copying of results,
// by fragments instead of whole texts.
TEST_F(SimMembers, MatlabFunctionOutputs) {
  struct Case {
    const char* what;
    std::vector<MatParam> outs, ins;
    std::vector<std::string> present, absent;
  };
  // Two scalar outputs are left in the fields a and b with no return statement, and "b_ptr, )"
  // must not occur, since without inputs a comma would dangle. A second matrix output sits in its
  // own block because it declares d, e, n and real_data again, which would clash with the first; a
  // lone matrix gets no block. A string result is allocated one char longer than its element
  // count, for the closing zero.
  const Case cases[] = {
      {"two plain outputs without inputs",
       {{"a", "scalar"}, {"b", "scalar"}},
       {},
       {"    void operator()();\n", "\n  public: \n    double a; \n    double b; \n", "  mwArray a_ptr;\n  mwArray b_ptr;\n",
        "  fF(2, a_ptr, b_ptr);\n", "  a = a_ptr.Get(1,1); \n  b = b_ptr.Get(1,1); \n"},
       {"b_ptr, )", "   return "}},
      {"one struct output",
       {{"st", "struct"}},
       {{"x", "scalar"}},
       {"    mwArray& operator()(double x);\n", "    mwArray* st; \n", "  st = NULL;\n", "  if (st) delete st;\n",
        "   if (st) delete st;\n   st = new mwArray;\n", "  fF(1, *st, x_ptr);\n", "   return *st; \n",
        "  double x_data[] = {x}; \n  mwArray x_ptr(1, 1, mxDOUBLE_CLASS, mxREAL);\n  x_ptr.SetData(x_data, 1);\n"},
       {}},
      {"matrix input and matrix output",
       {{"t", "matrix"}},
       {{"mi", "matrix"}},
       {"    Table<double>& operator()(std::vector<double>& mi);\n", "    Table<double> t; \n",
        "  mwArray mi_ptr(1, mi.size(), mxDOUBLE_CLASS, mxREAL);\n", "  // Return value (t) setup \n  int d = t_ptr.GetDimensions(); \n"
        "  int e = t_ptr.NumberOfElements();\n  int n = e/d;\n  t.allocate(n, d);\n"
        "  double* real_data = (double*)calloc(e, sizeof(double));\n  t_ptr.GetData(real_data, e);\n",
        "        t.set(r,c,real_data[r*d+c]);\n", "   return t; \n"},
       {"  { \n"}},
      {"a matrix output after the first declares its own in a block",
       {{"t", "matrix"}, {"u", "matrix"}},
       {},
       {"  fF(2, t_ptr, u_ptr);\n", "  FREE(real_data); \n  { \n  // Return value (u) setup \n  int d = u_ptr.GetDimensions(); \n",
        "        u.set(r,c,real_data[r*d+c]);\n     }\n  } \n  FREE(real_data); \n  } \n   } \n   catch"},
       {}},
      {"vector and string outputs",
       {{"v", "vector"}, {"s", "String"}},
       {},
       {"    std::vector<double> v; \n    char* s; \n", "  v.clear(); \n", "     v.push_back(v_ptr.Get(1,i)); \n",
        "  s = (char*) malloc(sizeof(char)*(s_ptr.NumberOfElements()+1)); \n", "  s[s_ptr.NumberOfElements()] = '\\0'; \n"},
       {}},
  };
  for (const Case& c : cases) {
    MFilRep* m = matlab("F", c.outs, c.ins);
    // Joins the class and its definitions, so a fragment may come from either section.
    const std::string all = text(m, GenSection::ClassDecl) + text(m, GenSection::Tables);
    for (const std::string& p : c.present) EXPECT_NE(all.find(p), std::string::npos) << c.what << ": " << p << "\n" << all;
    for (const std::string& a : c.absent) EXPECT_EQ(all.find(a), std::string::npos) << c.what << ": " << a << "\n" << all;
    // Takes the member out of the list, since the next case adds another one that is also named
    // "F".
    fx->matlabFunctions.remove(m);
  }
}

// The members in the database's sources: the declarations, CMatLab's members, the factories'
// cases, the bodies and the includes at their places.
TEST_F(SimMembers, MembersInTheSources) {
  std::snprintf(ml->release, sizeof ml->release, "R2019a");
  SFilRep* s = simulink("Ctl", true, true);
  // The returned member is not needed here, because its texts are found by the name "Gain".
  matlab("Gain", {{"y", "scalar"}}, {{"x", "scalar"}});
  GenOptions options;
  options.name = "gen_fixture";
  GenTexts texts;
  std::vector<std::string> problems;
  // An ASSERT, since searching half-filled texts would only add misleading failures.
  ASSERT_EQ(genSources(db, options, texts, problems), 1) << (problems.empty() ? "" : problems[0]);
  EXPECT_NE(texts.header.find("#include <pid.h> \n"), std::string::npos);
  EXPECT_NE(texts.header.find("class s_Ctl : public Cv_Component\n"), std::string::npos);
  EXPECT_NE(texts.header.find("class CMatLab \n{\n  public: \n    m_Gain Gain;\n};\n\n"), std::string::npos) << texts.header;
  EXPECT_NE(texts.header.find("class m_Gain\n"), std::string::npos);
  // The factory case holds the member's id twice, once in the comparison and once in the
  // constructor call.
  const std::string id = std::to_string(s->id);
  // The parts are spread over three texts: declarations in the header, the factory, ply() and the
  // MATLAB definitions in intf, and the Simulink bodies with their extern functions in code.
  EXPECT_NE(texts.intf.find("  if (id == " + id + ") return new s_Ctl(" + id + ");\n"), std::string::npos) << texts.intf;
  EXPECT_NE(texts.intf.find("Player* s_Ctl::ply()"), std::string::npos);
  EXPECT_NE(texts.intf.find("m_Gain::m_Gain()"), std::string::npos);
  EXPECT_NE(texts.code.find("int s_Ctl::tic()"), std::string::npos);
  EXPECT_NE(texts.code.find("extern void rt_OneStep(rtModel_pid*);"), std::string::npos);
  std::ostringstream summary;
  setItem(s->description, "the speed loop");
  // Writes the summary line from the member's name and its description text.
  s->describe(summary);
  EXPECT_EQ(summary.str(), "Table <Ctl>: the speed loop\n");
}

}  // namespace
