// Simulink components, GL Studio components and MATLAB functions: the outside files they read,
// their records and versions, their checks, and a model holding one of each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/validation_set.h"
#include "dbobj/interface_set.h"
#include "dbobj/repository.h"
#include "models/glstudio.h"
#include "models/matlab_function.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/simulink.h"
#include "models/tests/support/model_test_env.h"

namespace {

// Tests the model members that wrap outside material, first alone and then inside larger
// containers. A typical test fills a member by hand, from a data file or from a record built for a
// certain version, lets relink or a parse call derive names, ports and sources, and compares the
// fields, the check text or the record written back. Later tests carry the members through a
// model, a database, exchange files and the repository. The fixture makes its own list the current
// manager, and tests with a Database put that database's list in its place. Fixed input is located
// here through CRV_TEST_DATA, or else relative to the working directory; written files go below
// the ModelInstall root.
std::string dataPath(const std::string& relative) {
  const char* root = std::getenv("CRV_TEST_DATA");
  return std::string(root ? root : "models/tests/data") + "/" + relative;
}

class Members : public ::testing::Test {
 protected:
  void SetUp() override { setCurrentModelList(&list); }
  // Fixture members are destroyed after TearDown, so clearing the current list here keeps it from
  // pointing at a destroyed one.
  void TearDown() override { setCurrentModelList(nullptr); }
  ModelInstall install;
  ModelList list;
};

// --- Simulink ------------------------------------------------------------------------------

TEST_F(Members, SimulinkReadsModelFileAndCodeFolder) {
  SFilRep s(0, 0, "Ctl");
  snprintf(s.modelFile, sizeof s.modelFile, "%s", dataPath("engine_ctl.mdl").c_str());
  snprintf(s.rtwFolder, sizeof s.rtwFolder, "%s", dataPath("rtw").c_str());
  // relink turns the two paths into content: the model file gives the name and the ports, the code
  // folder gives the sources.
  s.relink();
  EXPECT_STREQ("engine_ctl", s.modelName);
  ASSERT_EQ(2, s.inputs.count());
  ASSERT_EQ(1, s.outputs.count());   // "late_port" comes after both counts were reached
  EXPECT_STREQ("throttle", s.inputs.get(0)->name);
  EXPECT_STREQ("brake", s.inputs.get(1)->name);
  EXPECT_STREQ("rpm", s.outputs.get(0)->name);
  for (SlkPort* p : {s.inputs.get(0), s.inputs.get(1), s.outputs.get(0)})
    EXPECT_STREQ("double", p->type);
  ASSERT_EQ(2, s.sources.count());
  EXPECT_STREQ("a.cpp", s.sources.get(0));
  EXPECT_STREQ("b.c", s.sources.get(1));
  EXPECT_EQ(1, s.hasSource("b.c"));
  // The whole name has to match: "b.c~" begins with the listed "b.c" and is still no source.
  EXPECT_EQ(0, s.hasSource("b.c~"));
  Array<char>* defines = s.readDefines();
  std::vector<std::string> words;
  // The words are copied into std::string here, so the array and its entries can be released
  // before the comparison.
  for (int i = 0; i < defines->count(); i++) words.push_back(defines->get(i));
  defines->clean(MFREE);
  delete defines;
  EXPECT_EQ((std::vector<std::string>{"RT", "USE_RTMODEL", "MODEL=engine_ctl", "NUMST=2"}), words);
  EXPECT_EQ(nullptr, s.check());

  // A copy finds its sources again; a missing model file leaves no name and no ports.
  SFilRep copy(&s);
  // relink is not called on the copy, so the copy constructor itself has to fill the sources.
  EXPECT_EQ(2, copy.sources.count());
  EXPECT_EQ(-1, copy.id);
  snprintf(s.modelFile, sizeof s.modelFile, "%s", install.path("none.mdl").c_str());
  // The results of the earlier parse must go as well: a file that cannot be read leaves an empty
  // name and no inputs, not the old ones from engine_ctl.
  s.parseModelFile();
  EXPECT_STREQ("", s.modelName);
  EXPECT_EQ(0, s.inputs.count());
}

TEST_F(Members, SimulinkSolverByVersionAndChecks) {
  // Component records of each version with the Simulink lines after them.
  auto record = [](int version, const char* solverLine) {
    OldRecord r;
    r.version = version;
    r.type = TT_Component;
    r.name = "Ctl";
    // The member's own lines follow the component part in this order: model file, code folder, and
    // the solver line for versions that have one.
    return oldRecordText(r) + "/m/ctl.mdl\n/m/rtw\n" + solverLine;
  };
  // Version 187 has no solver line and gets solver 2. Version 200 has the line, but its value 1 is
  // passed over and the solver is still 2. At 256 and 610 the 1 is taken.
  struct Case {
    int version;
    const char* solverLine;
    int solver;
  } cases[] = {{187, "", 2}, {200, "1\n", 2}, {256, "1\n", 1}, {610, "1\n", 1}};
  for (const Case& c : cases) {
    SFilRep s(0, 0, "");
    ASSERT_EQ(1, readRecordText(install, &s, record(c.version, c.solverLine), c.version))
        << c.version;
    EXPECT_EQ(c.solver, s.solver) << c.version;
    EXPECT_STREQ("/m/rtw", s.rtwFolder) << c.version;
  }
  SFilRep cut(0, 0, "");
  // Although version 200 does not use the solver value, its line must be there: a record that ends
  // before it is refused.
  EXPECT_EQ(0, readRecordText(install, &cut, record(200, ""), 200));
  SFilRep written(0, 0, "Ctl");
  struct Solver {
    int solver;
    const char* source;
  } solvers[] = {{1, "ode5.c"}, {2, "ode4.c"}, {6, "ode14x.c"}, {0, nullptr}, {7, nullptr}};
  // Solver numbers 0 and 7 have no source file. The result is then a null pointer and not a
  // default name, so a caller must test it before use.
  for (const Solver& c : solvers) {
    written.solver = c.solver;
    if (c.source == nullptr)
      EXPECT_EQ(nullptr, written.solverSource());
    else
      EXPECT_STREQ(c.source, written.solverSource());
  }

  // The check texts, in their order.
  std::string model = dataPath("engine_ctl.mdl");
  // The rows keep pointers into model, so that string must stay alive and unchanged while the
  // table is in use.
  struct Check {
    const char* modelFile;
    const char* modelName;
    const char* folder;
    int off;
    const char* text;
  } checks[] = {
      {model.c_str(), "m", "rtw", 1, nullptr},
      {model.c_str(), "", "rtw", 0, "Model Name missing for\nSimulink: Ctl"},
      {"", "m", "rtw", 0, "Specify a Model for\nSimulink: Ctl"},
      {model.c_str(), "m", "", 0, "Specify a Directory for\nSimulink RTW code: Ctl"},
      {model.c_str(), "m", "rtw", 0, nullptr},
      {"/no/such.mdl", "m", "rtw", 0, "Model not found for\nSimulink: Ctl"},
  };
  for (const Check& c : checks) {
    SFilRep s(0, 0, "");
    s.changeName("Ctl");
    // The fields are set by hand and relink is not called, so modelName can be empty although the
    // file exists. check must judge the fields as they are: if it parsed the file again, the
    // second row would find engine_ctl and lose its text.
    snprintf(s.modelFile, sizeof s.modelFile, "%s", c.modelFile);
    snprintf(s.modelName, sizeof s.modelName, "%s", c.modelName);
    snprintf(s.rtwFolder, sizeof s.rtwFolder, "%s", c.folder);
    s.off = (int16_t)c.off;
    const char* got = s.check();
    if (c.text == nullptr)
      EXPECT_EQ(nullptr, got) << got;
    else
      EXPECT_STREQ(c.text, got);
  }
}

// --- GL Studio -----------------------------------------------------------------------------

TEST_F(Members, GlStudioDesignFileAndUserBlocks) {
  // The source folder is derived only when it is still empty. "/data/panels/cockpit.gls" loses its
  // file name and gains "/source", a path with backslashes keeps backslashes, and "bare.gls",
  // which has no folder, gives plain "source". The name is the file name without folder and
  // extension.
  struct Case {
    const char* source;   // source folder before the call
    const char* path;
    const char* expectSource;
    const char* expectName;
  } cases[] = {
      {"", "/data/panels/cockpit.gls", "/data/panels/source", "cockpit"},
      {"/keep", "/data/panels/cockpit.gls", "/keep", "cockpit"},
      {"", "D:\\panels\\radar.gls", "D:\\panels\\source", "radar"},
      {"", "bare.gls", "source", "bare"},
  };
  for (const Case& c : cases) {
    GlStRep g(0, 0, "Gls");
    snprintf(g.sourceFolder, sizeof g.sourceFolder, "%s", c.source);
    g.setDesignFile(c.path);
    EXPECT_STREQ(c.expectSource, g.sourceFolder) << c.path;
    EXPECT_STREQ(c.expectName, g.name) << c.path;
    EXPECT_STREQ(c.expectName, g.designName) << c.path;
    // One call renames three things together: the component, its design name and its interface
    // set.
    EXPECT_STREQ(c.expectName, g.panelInterfaces->name) << c.path;
    // The first call left the source folder filled, so this one finds it occupied and does not
    // derive it again from /other/place.
    g.setDesignFile("/other/place/second.gls");   // the source folder stays
    EXPECT_STREQ(c.expectSource, g.sourceFolder) << c.path;
  }
  // User blocks of fewer than five characters take their defaults at relink.
  GlStRep g(0, 0, "P");
  // A new component already starts with the default text, before relink is called.
  EXPECT_STREQ(GlStRep::defaultUserInit(), g.userInit.text);
  // The two texts sit on either side of the limit. "a=1;" has four characters and is replaced
  // although it is not empty, while "ab=1;" has five and is kept.
  char four[] = "a=1;", five[] = "ab=1;";
  g.userRuntime.setText(four, nullptr);
  g.userClean.setText(five, nullptr);
  g.relink();
  EXPECT_STREQ(GlStRep::defaultUserRuntime(), g.userRuntime.text);
  EXPECT_STREQ("ab=1;", g.userClean.text);
}

TEST_F(Members, GlStudioRecordVersions) {
  GlStRep g(0, 0, "P");
  g.setDesignFile("/data/panels/cockpit.gls");
  g.buildDesign = 0;
  char init[] = "panel->Init();";
  g.builderInit.setText(init, nullptr);
  std::string text = recordText(install, &g);
  // The code blocks are stored under the design's name, "cockpit", and not under the "P" given to
  // the constructor.
  EXPECT_NE(std::string::npos, text.find("cockpit.default.init")) << text;
  GlStRep a(0, 0, "");
  ASSERT_EQ(1, readRecordText(install, &a, text, 610));
  EXPECT_STREQ("cockpit", a.name);
  EXPECT_STREQ("panel->Init();", a.builderInit.text);
  EXPECT_EQ(0, a.buildDesign);
  // The ids are made equal first, so that the comparison of the two texts is about content and not
  // about which object was written.
  a.id = g.id;
  EXPECT_EQ(text, recordText(install, &a));

  // Version 194 holds no interface record; 195 holds one.
  for (int version : {194, 195}) {
    OldRecord r;
    r.version = version;
    r.type = TT_Component;
    r.name = "Old";
    // The record is put together in reading order: component part, design file, source folder, six
    // empty code blocks and a line with 1. Version 195 then expects the interface record, added
    // below as a name line and a 0 line.
    std::string rec = oldRecordText(r) + "/p/dash.gls\n/p/src\n";
    for (int i = 0; i < 6; i++) rec += oldEmptyCode(version);
    rec += "1\n";
    std::string withSet = rec + oldTokenLine("Old") + "0\n";
    GlStRep b(0, 0, "");
    ASSERT_EQ(1, readRecordText(install, &b, version == 195 ? withSet : rec, version)) << version;
    // The component part says "Old", but the name taken from the design file dash.gls wins.
    EXPECT_STREQ("dash", b.name) << version;
    EXPECT_STREQ("/p/src", b.sourceFolder) << version;
    EXPECT_STREQ("dash", b.panelInterfaces->name) << version;
    // The record held empty code blocks, and the default text stands in the user block without a
    // call to relink.
    EXPECT_STREQ(GlStRep::defaultUserClean(), b.userClean.text) << version;
    GlStRep c(0, 0, "");
    // The same text is judged by its version: 194 ends here and reads it whole, while 195 misses
    // its interface record and fails.
    EXPECT_EQ(version == 195 ? 0 : 1, readRecordText(install, &c, rec, version)) << version;
  }
}

TEST_F(Members, GlStudioGeneratedMainAndDesign) {
  GlStRep g(0, 0, "P");
  FILE* f = fopen(dataPath("panel/gls_main.cpp").c_str(), "r");
  ASSERT_NE(nullptr, f);
  // The generated main is split into the builder's init, runtime and clean texts. The file is
  // opened and closed by the caller.
  g.readGeneratedMain(f);
  fclose(f);
  EXPECT_STREQ("Cockpit* panel = new Cockpit();\npanel->Init();\n", g.builderInit.text);
  EXPECT_STREQ("panel->Calculate();\npanel->Draw();\n", g.builderRuntime.text);
  EXPECT_STREQ("panel->Shutdown();\ndelete panel;\n", g.builderClean.text);

  g.setDesignFile(dataPath("panel/cockpit.gls").c_str());
  testing::internal::CaptureStdout();
  ASSERT_EQ(1, g.parseDesign());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, out.find("???\n"));   // an end marker naming another object
  ASSERT_EQ(2, g.callbacks.count());
  EXPECT_STREQ("cockpit", g.callbacks.get(0)->objectName);
  EXPECT_STREQ("Button", g.callbacks.get(1)->className);
  // The component file is taken from the design's folder by its name, and read once.
  ASSERT_EQ(1, g.liveComponents.count());
  EXPECT_STREQ("left_gauge", g.liveComponents.get(0)->liveObjectName);
  // The folder part of the path is ignored: ../ELSEWHERE differs from the design's folder, yet
  // gauge.glc counts as the file already read.
  EXPECT_EQ(1, g.hasComponentFile("../ELSEWHERE/gauge.glc"));
  ASSERT_EQ(2, g.properties.count());
  EXPECT_STREQ("needle_angle", g.properties.get(0)->name);
  EXPECT_STREQ("char*", g.properties.get(1)->type);
}

TEST_F(Members, GlStudioHostileDesignsAndBuilderFile) {
  // Objects nested far deeper than any design: one line in the log, no exhaustion.
  std::string deep;
  // No object gets an end marker, so each one is nested in the one before, 5000 levels deep. The
  // parser has to stop at a limit of its own, report it and still return 1, or the depth of its
  // nesting would be set by the file.
  for (int i = 0; i < 5000; i++) deep += "ObjectClass: Box\nName: b" + std::to_string(i) + "\n";
  install.write("deep/deep.gls", deep);
  GlStRep g(0, 0, "P");
  g.setDesignFile(install.path("deep/deep.gls").c_str());
  {
    LogText log;
    testing::internal::CaptureStdout();
    ASSERT_EQ(1, g.parseDesign());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("nested deeper than"));
  }

  // Lines longer than 511 characters are cut; values are cut to their fields.
  install.write("long/long.gls", "ObjectClass: Box\nName: " + std::string(3000, 'n') +
                                     "\nObjectCallbackCode: " + std::string(600, 'c') + "\n");
  g.setDesignFile(install.path("long/long.gls").c_str());
  ASSERT_EQ(1, g.parseDesign());
  // The callback is still found after the overlong name line, so the cut-off rest of that line
  // does not upset the lines that follow.
  ASSERT_EQ(1, g.callbacks.count());
  // The name is cut twice: the line stops at 511 characters, which leaves 505 after "Name: ", and
  // the field then keeps 79 of them.
  EXPECT_EQ(std::string(79, 'n'), g.callbacks.get(0)->objectName);

  // The builder file: written as the builder would be called, never run.
  struct Case {
    const char* design;
    int build;
    int result;
  } cases[] = {
      {"/data/panels/cockpit.gls", 1, 1},
      {"/data/panels/cockpit.gls", 0, 0},
      {"/data/pan\"els/x.gls", 1, 0},
      {"/data/panels/x.gls & rm -rf x", 1, 0},
      {"/data/panels/x.gls\nrm", 1, 0},
      {"/data/%PATH%/x.gls", 1, 0},
      {"/data/a|b/x.gls", 1, 0},
  };
  for (const Case& c : cases) {
    // A file left from the round before would hide a refusal, so it is removed first and its
    // presence then reflects this call.
    remove(install.path("gbuild.bat").c_str());
    GlStRep b(0, 0, "B");
    // The path is put straight into the field, so buildWithBuilder itself has to judge it.
    snprintf(b.designFile, sizeof b.designFile, "%s", c.design);
    b.buildDesign = c.build;
    EXPECT_EQ(c.result, b.buildWithBuilder()) << c.design;
    EXPECT_EQ(c.result == 1, fileExists(install.path("gbuild.bat").c_str())) << c.design;
  }
  GlStRep b(0, 0, "");
  b.changeName("B");
  snprintf(b.designFile, sizeof b.designFile, "C:\\panels\\cockpit.gls");
  ASSERT_EQ(1, b.buildWithBuilder());
  // The design path is taken apart: "C:" becomes a line of its own, since cd in a batch file does
  // not change the current drive, then follows the folder, and the builder gets the bare file
  // name. Its two output streams go to separate files.
  EXPECT_EQ("C:\ncd C:\\panels\nglstudio -m standalone -g cockpit.gls 1> io1.err 2> io2.err\n",
            install.read("gbuild.bat"));

  // The rows also fix the order of the checks. In the second one "d" is just a bare name, yet the
  // text is about the empty source folder, so that is tested before the design file is looked for.
  struct Check {
    const char* design;
    const char* source;
    const char* text;
  } checks[] = {
      {"", "s", "Specify a Design file for\nGL-Studio: B"},
      {"d", "", "Specify a Directory for\nGL-Studio: B"},
      {"/no/such.gls", "s", "Design file not found for\nGL-Studio: B"},
  };
  for (const Check& c : checks) {
    snprintf(b.designFile, sizeof b.designFile, "%s", c.design);
    snprintf(b.sourceFolder, sizeof b.sourceFolder, "%s", c.source);
    EXPECT_STREQ(c.text, b.check());
  }
  // The source folder still holds "s" from the last row, which is enough for check to pass once
  // the design file exists.
  snprintf(b.designFile, sizeof b.designFile, "%s", dataPath("panel/cockpit.gls").c_str());
  EXPECT_EQ(nullptr, b.check());
}

// --- MATLAB --------------------------------------------------------------------------------

TEST_F(Members, MatlabFunctionTexts) {
  // The function line may follow a comment, may lack results, and may run over several lines.
  // Three dots join the next line without adding a blank, so "lo...", line break, "okup" reads as
  // lookup. Text without a function line gives an empty name and empty lists.
  struct Case {
    const char* text;
    const char* name;
    std::vector<std::string> results, parameters;
  } cases[] = {
      {"function y = square(x)\n  y = x * x;\n", "square", {"y"}, {"x"}},
      {"function [a, b] = split(v)\n", "split", {"a", "b"}, {"v"}},
      {"% helper\nfunction show(m, n)\n", "show", {}, {"m", "n"}},
      {"function y = range(lo, ...\n hi)\n", "range", {"y"}, {"lo", "hi"}},
      {"function y = lo...\nokup(x)\n", "lookup", {"y"}, {"x"}},
      {"function ...\n  y = scale(x)\n", "scale", {"y"}, {"x"}},
      {"y = 1;\n", "", {}, {}},
  };
  for (const Case& c : cases) {
    MFilRep m(0, 0, "F");
    {
    // This string is gone before parseFunction runs, so setSource has to keep its own copy of the
    // text.
    std::string text = c.text;
    m.setSource(&text[0]);
  }
    m.parseFunction(1);
    EXPECT_STREQ(c.name, m.functionName) << c.text;
    std::vector<std::string> r, p;
    for (int i = 0; i < m.results.count(); i++) {
      r.push_back(m.results.get(i)->name);
      // Results that are not declared anywhere count as scalars.
      EXPECT_STREQ("scalar", m.results.get(i)->kind);
    }
    for (int i = 0; i < m.parameters.count(); i++) p.push_back(m.parameters.get(i)->name);
    EXPECT_EQ(c.results, r) << c.text;
    EXPECT_EQ(c.parameters, p) << c.text;
  }
  MFilRep m(0, 0, "F");
  {
    std::string text = "function y = square(x)\n";
    m.setSource(&text[0]);
  }
  m.parseFunction(0);
  std::string vars = m.getVariables();
  // With no declarations given, the variables text is made from the function line: results first,
  // marked with "return", then the parameters. The search allows for other text in front.
  EXPECT_NE(std::string::npos, vars.find("\nreturn y scalar\nx scalar\n")) << vars;
  EXPECT_STREQ("???", m.resultName(5));
  EXPECT_STREQ("???", m.parameterName(-1));
}

TEST_F(Members, MatlabDeclarationsAndKinds) {
  MFilRep m(0, 0, "F");
  {
    std::string text = "function out = f(a, b, c, d)\n";
    m.setSource(&text[0]);
  }
  {
    // The lines mix the forms a declaration can take: a comment, a result without a name, kinds
    // written with capitals, a line starting with dots, and d, which has no kind and ends up as a
    // plain double.
    std::string text = 
      "// kinds\nreturn vector\nreturn out Matrix\n... continued\na matrix\nb String\nc "
      "struct\nd\n";
    m.setVariables(&text[0]);
  }
  m.parseFunction(0);
  // The function line names one result, out. The nameless "return vector" adds a second one,
  // called "ret", which comes first, as its line does.
  ASSERT_EQ(2, m.results.count());
  EXPECT_STREQ("ret", m.results.get(0)->name);
  EXPECT_STREQ("vector", m.results.get(0)->kind);
  EXPECT_STREQ("out", m.results.get(1)->name);
  EXPECT_STREQ("matrix", m.results.get(1)->kind);
  ASSERT_EQ(4, m.parameters.count());
  // Passing by reference adds "&" to the vector, table and mwArray types, while char* and double
  // stay as they are. Indexes outside the lists, such as 7 and -1, fall back to double.
  struct Type {
    bool result;
    int index, byRef;
    const char* type;
  } types[] = {
      {true, 0, 0, "std::vector<double>"}, {true, 0, 1, "std::vector<double>&"},
      {true, 1, 0, "Table<double>"},       {true, 1, 1, "Table<double>&"},
      {false, 0, 0, "std::vector<double>"}, {false, 0, 1, "std::vector<double>&"},
      {false, 1, 0, "char*"},              {false, 1, 1, "char*"},
      {false, 2, 0, "mwArray"},            {false, 2, 1, "mwArray&"},
      {false, 3, 1, "double"},             {true, 7, 1, "double"},
      {false, -1, 0, "double"},
  };
  for (const Type& t : types)
    EXPECT_STREQ(t.type, t.result ? m.resultType(t.index, t.byRef)
                                  : m.parameterType(t.index, t.byRef))
        << t.index << t.byRef;
}

TEST_F(Members, MatlabRecordVersionsAndChecks) {
  install.write("m/fact.m", "% factorial\nfunction f = fact(n)\n  f = prod(1:n);\n");
  install.write("m/two.m", "function a = one(x)\nfunction b = two(y)\n");
  install.write("m/short.m", "function\n");
  MFilRep w(0, 0, "");
  w.changeName("F");
  w.optionWord = 3;
  w.setMFile(install.path("m/fact.m").c_str());
  w.relink();
  EXPECT_STREQ("fact", w.functionName);
  std::string text = recordText(install, &w);
  // "\nfact\n" has six characters, so finding it six before the end proves that the function name
  // is the last line of the record.
  EXPECT_EQ(text.size() - 6, text.rfind("\nfact\n")) << text;
  // Data-model records of each version with the MATLAB lines after them.
  std::string file = install.path("m/fact.m");
  auto record = [&file](int version) {
    OldRecord r;
    r.version = version;
    r.type = TT_DataModel;
    r.name = "F";
    std::string s = oldRecordText(r);
    // Versions above 180 add the option word and the M-file path, and those above 182 add the
    // function name as well. The cases 180, 182 and 183 sit at these limits.
    if (version > 180) s += "3\n" + file + "\n";
    if (version > 182) s += "stale_name\n";
    return s;
  };
  struct Case {
    int version;
    int option;
    bool hasFile;
  } cases[] = {{180, 0, false}, {182, 3, true}, {183, 3, true}};
  for (const Case& c : cases) {
    MFilRep m(0, 0, "");
    ASSERT_EQ(1, readRecordText(install, &m, record(c.version), c.version)) << c.version;
    EXPECT_EQ(c.option, m.optionWord) << c.version;
    EXPECT_EQ(c.hasFile, m.mFile[0] != '\0') << c.version;
    // The 183 record brought "stale_name" along. relink reads the M-file again, and the name found
    // there, "fact", replaces it; without a file the name stays empty.
    m.relink();
    EXPECT_STREQ(c.hasFile ? "fact" : "", m.functionName) << c.version;
  }
  MFilRep cut(0, 0, "");
  std::string shortRecord = record(183);
  // "stale_name" and its line feed are 11 characters, so just the last line is cut off, and
  // version 183 cannot do without it.
  EXPECT_EQ(0, readRecordText(install, &cut, shortRecord.substr(0, shortRecord.size() - 11), 183));
  // none.m does not exist, yet the complaint is about the missing function term and not about the
  // file. The path itself is only asked for when it is empty.
  struct Check {
    std::string file;
    const char* text;
  } checks[] = {
      {"", "Specify an M-file for\nMatlab function: F"},
      {install.path("m/none.m"), "Function term missing for\nMatlab function: F"},
      {install.path("m/two.m"), "Only one function per M-File for\nMatlab function: F"},
      {install.path("m/short.m"), "Wrong or empty definition for\nMatlab function: F"},
      {install.path("m/fact.m"), nullptr},
  };
  for (const Check& c : checks) {
    // One object goes through all the rows. The last one expects no complaint after four rows that
    // had one, so findings about an earlier file must not stick.
    w.setMFile(c.file.c_str());
    if (c.text == nullptr)
      EXPECT_EQ(nullptr, w.check());
    else
      EXPECT_STREQ(c.text, w.check());
  }
}

TEST_F(Members, MatlabFunctionInTheSourcePartNeedsNoFile) {
  struct Case {
    const char* source;
    const char* text;
  } cases[] = {
      {"% factorial\nfunction f = fact(n)\n  f = prod(1:n);\n", nullptr},
      {"function a = one(x)\nfunction b = two(y)\n", "Only one function per M-File for\nMatlab function: F"},
      {"% nothing yet\n", "Specify an M-file for\nMatlab function: F"},
  };
  for (const Case& c : cases) {
    MFilRep m(0, 0, "F");
    std::string text = c.source;
    // No M-file path is set, so check has to go by the source text. One function is enough to
    // pass, two are refused as they would be in a file, and a text holding just a comment counts
    // as no function and leads back to the demand for a file.
    m.setSource(&text[0]);
    if (c.text == nullptr)
      EXPECT_EQ(nullptr, m.check()) << c.source;
    else
      EXPECT_STREQ(c.text, m.check()) << c.source;
  }
}

TEST_F(Members, NewMembersKeepTheGivenName) {
  // A null name and an empty name both mean that none was given, and the member then takes the
  // short name of its kind: Mlb, Slk or Gls.
  struct Case {
    const char* given;
    std::function<DModRep*(const char*)> make;
    const char* expected;
  } cases[] = {
      {"Lookup", [](const char* n) { return new MFilRep(0, 0, n); }, "Lookup"},
      {"", [](const char* n) { return new MFilRep(0, 0, n); }, "Mlb"},
      {"Plant", [](const char* n) { return new SFilRep(0, 0, n); }, "Plant"},
      {nullptr, [](const char* n) { return new SFilRep(0, 0, n); }, "Slk"},
      {"Dash", [](const char* n) { return new GlStRep(0, 0, n); }, "Dash"},
      {"", [](const char* n) { return new GlStRep(0, 0, n); }, "Gls"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DModRep> m(c.make(c.given));
    EXPECT_STREQ(c.expected, m->name) << (c.given ? c.given : "(null)");
  }
}

TEST_F(Members, AComponentRecordCutInItsOwnLinesChangesNothing) {
  // The component part is whole; the member's own lines are missing.
  OldRecord r;
  r.version = 500;
  r.type = TT_Component;
  r.name = "Other";
  const std::string rec = oldRecordText(r);
  SFilRep s(0, 0, "Keep");
  // The component part is complete and carries the name "Other", so a reader that stored fields as
  // it went would have renamed the member before failing. The old name shows that nothing is taken
  // over until the whole record has been read.
  EXPECT_EQ(0, readRecordText(install, &s, rec, 500));
  EXPECT_STREQ("Keep", s.name);
  GlStRep g(0, 0, "Keep");
  // This record goes one line further, to the design file, and ends where the source folder is
  // due.
  EXPECT_EQ(0, readRecordText(install, &g, rec + "/p/dash.gls\n", 500));
  EXPECT_STREQ("Keep", g.name);
  CompRep whole(0, 0, "Keep");
  EXPECT_EQ(1, readRecordText(install, &whole, rec, 500)) << "the same part reads as a component";
  EXPECT_STREQ("Other", whole.name);
}

// --- a model with one of each ------------------------------------------------------------------

class MemberFiles : public Members {
 protected:
  void SetUp() override {
    Members::SetUp();
    withoutFolder = preferences()->saveWithoutFolder;
    // With 0, a database is saved into a folder of its own name, which is why the test below can
    // read "one/Cockpit.mdl".
    preferences()->saveWithoutFolder = 0;
  }
  void TearDown() override {
    // The preferences outlive the test, so the old value is put back for the tests that run after
    // it.
    preferences()->saveWithoutFolder = withoutFolder;
    Members::TearDown();
  }
  int withoutFolder = 1;
};

TEST_F(MemberFiles, ModelWithEveryMemberSavesLoadsAndSavesAgain) {
  Database db;
  ModelList* models = dynamic_cast<ModelList*>(db.models);
  // The fixture made its own list current; from here on the database's list takes its place.
  setCurrentModelList(models);
  ModelRep* m = models->createModel("Cockpit");
  SFilRep* s = static_cast<SFilRep*>(m->createMember(TT_Simulink, 10, 10, "Ctl"));
  GlStRep* g = static_cast<GlStRep*>(m->createMember(TT_GlStudio, 30, 10, "Gls"));
  MFilRep* f = static_cast<MFilRep*>(m->createMember(TT_Matlab, 50, 10, "Fn"));
  ASSERT_TRUE(s && g && f);
  EXPECT_EQ(90, s->width);
  EXPECT_EQ(40, g->height);
  snprintf(s->modelFile, sizeof s->modelFile, "%s", dataPath("engine_ctl.mdl").c_str());
  snprintf(s->rtwFolder, sizeof s->rtwFolder, "%s", dataPath("rtw").c_str());
  s->solver = 5;
  g->setDesignFile(dataPath("panel/cockpit.gls").c_str());
  {
    std::string text = "function y = square(x)\n";
    f->setSource(&text[0]);
  }
  models->relinkAll();
  ASSERT_EQ(1, db.save(install.root().c_str(), "one"));
  std::string first = install.read("one/Cockpit.mdl");

  Database again;
  // The first database is still alive, so the current list is moved to the one about to be loaded.
  setCurrentModelList(dynamic_cast<ModelList*>(again.models));
  ASSERT_EQ(1, again.load(install.root().c_str(), "one"));
  ModelList* back = dynamic_cast<ModelList*>(again.models);
  SFilRep* s2 = dynamic_cast<SFilRep*>(back->findObject(TT_Simulink, "Ctl"));
  ASSERT_NE(nullptr, s2);
  EXPECT_EQ(5, s2->solver);
  // relinkAll is not called on the loaded database, so load alone has to bring back the ports and
  // the sources.
  EXPECT_EQ(2, s2->inputs.count());
  EXPECT_EQ(2, s2->sources.count());
  // The member was created as "Gls", but setDesignFile renamed it after cockpit.gls, and it is
  // saved under that name.
  ASSERT_NE(nullptr, back->findObject(TT_GlStudio, "cockpit"));
  MFilRep* f2 = dynamic_cast<MFilRep*>(back->findObject(TT_Matlab, "Fn"));
  ASSERT_NE(nullptr, f2);
  EXPECT_STREQ("square", f2->functionName);
  ASSERT_EQ(1, again.save(install.root().c_str(), "one"));
  // Saving what was loaded must give the same text again, so a field lost or changed on the way
  // would show up here.
  EXPECT_EQ(first, install.read("one/Cockpit.mdl"));
  // The manager's checks now count real members.
  f2->off = 1;
  // check also complains when this variable is missing, so it is set to leave the number of active
  // Simulink models as the thing to complain about.
  setenv("MATLAB", install.root().c_str(), 1);
  SFilRep* second = static_cast<SFilRep*>(
      back->findModel("Cockpit")->createMember(TT_Simulink, 0, 0, "Second"));
  ASSERT_NE(nullptr, second);
  // Second gets the same existing files as the first member, so it has no fault of its own and the
  // rule of one active Simulink model is what it breaks.
  snprintf(second->modelFile, sizeof second->modelFile, "%s", s2->modelFile);
  snprintf(second->rtwFolder, sizeof second->rtwFolder, "%s", s2->rtwFolder);
  second->relink();
  EXPECT_STREQ("Only one Simulink Model can be active!\nCannot continue.", back->check());
  second->off = 1;
  unsetenv("MATLAB");
  EXPECT_STREQ("Define MATLAB environment variable!", back->check());
}

// The selected member of a type is found among the members of every kind, whichever member
// of another kind is selected before it.
TEST_F(MemberFiles, SelectedMembersAreFoundByType) {
  Database db;
  ModelList* models = dynamic_cast<ModelList*>(db.models);
  setCurrentModelList(models);
  ModelRep* m = models->createModel("Cockpit");
  Base* ctl = m->createMember(TT_Simulink, 10, 10, "Ctl");
  Base* fn = m->createMember(TT_Matlab, 50, 10, "Fn");
  ASSERT_TRUE(ctl && fn);
  EXPECT_EQ(m->getSelectedOf(ALL), nullptr);
  fn->select(1);
  EXPECT_EQ(m->getSelectedOf(TT_Matlab), fn);
  EXPECT_EQ(m->getSelectedOf(ALL), fn);
  EXPECT_EQ(m->getSelectedOf(TT_Simulink), nullptr);
  ctl->select(1);
  EXPECT_EQ(m->getSelectedOf(TT_Matlab), fn) << "a selected member of another kind first";
  // Fn was selected first, yet Ctl is returned: the answer follows the order in which the kinds
  // are searched, not the order of selection.
  EXPECT_EQ(m->getSelectedOf(ALL), ctl);
  EXPECT_EQ(db.findSelected(TT_Matlab), fn);
  EXPECT_EQ(db.findSelected(TT_Simulink), ctl);
  // The database is destroyed when this body ends, so the pointer to its list is cleared first.
  setCurrentModelList(nullptr);
}

TEST_F(MemberFiles, ExchangeFilesByBareName) {
  SFilRep s(0, 0, "Ctl");
  s.solver = 4;
  snprintf(s.rtwFolder, sizeof s.rtwFolder, "%s", dataPath("rtw").c_str());
  ASSERT_EQ(1, s.exportFile("ctl.txt"));   // the extension is always replaced
  // Position 0 means that the file begins with this line, which holds the type code of the kind
  // and the version.
  EXPECT_EQ(0u, install.read("Data/shared/ctl.slk").find("105\t610\n"));
  GlStRep g(0, 0, "Gls");
  g.setDesignFile("/data/panels/panel.gls");
  ASSERT_EQ(1, g.exportFile("panel"));
  MFilRep f(0, 0, "Fn");
  f.setMFile("/m/fact.m");
  ASSERT_EQ(1, f.exportFile("fn"));
  EXPECT_EQ(0u, install.read("Data/shared/fn.mtl").find("46\t610\n"));

  SFilRep s2(0, 0, "");
  ASSERT_EQ(1, s2.importFile("ctl"));
  EXPECT_EQ(4, s2.solver);
  // s2 is not relinked here, so the import itself has to look up the sources in the code folder it
  // has just read.
  EXPECT_EQ(2, s2.sources.count());
  EXPECT_EQ(0, s2.importFile("panel"));   // a GL Studio file (type 106)
  GlStRep g2(0, 0, "");
  ASSERT_EQ(1, g2.importFile("panel"));
  EXPECT_STREQ("/data/panels/panel.gls", g2.designFile);
  MFilRep f2(0, 0, "");
  // Importing replaces the extension too: "fn.m" leads to the fn.mtl written above.
  ASSERT_EQ(1, f2.importFile("fn.m"));
  EXPECT_STREQ("/m/fact.m", f2.mFile);
  f2.setMFile("C:\\tools\\5\\fact.m");   // the fixed version-folder swap
  EXPECT_STREQ("C:\\tools\\7\\fact.m", f2.mFile);
}

}  // namespace

namespace {

// A database whose models hold a "MotionSlide" component has the catalogue's "Motion" entry
// active after loading (the built-in component kinds bring their validation library).
TEST_F(MemberFiles, BuiltInComponentActivatesItsValidationEntry) {
  std::string folder = install.path("Validation");
  // The first line gives the number of entries, and the entries have tab-separated fields. Radar
  // is listed as well, but the model below has no component for it, so just Motion may become
  // active.
  install.write("Validation/validation.lst",
                "2\nModel\tMotion\tValDraw\tValNotify\tvalstub.dll\nModel\tRadar\tValDraw\t"
                "ValNotify\tvalstub.dll\n");
  const char* lib = std::getenv("CRV_LIB_DIR");
  ASSERT_NE(nullptr, lib);
  {
    // The catalogue says valstub.dll, while the library is copied to libvalstub.so, the name it
    // has to be found under on this platform.
    std::ifstream in(std::string(lib) + "/libvalidation_stub.so", std::ios::binary);
    std::ofstream out(folder + "/libvalstub.so", std::ios::binary);
    out << in.rdbuf();
    // Both streams close at the end of this block, so the library is complete on disk before a
    // database tries to load it.
    ASSERT_TRUE(in.good() && out.good());
  }
  // The preference is a character buffer that the next line overwrites, so its text is copied here
  // and not pointed to.
  std::string previous = preferences()->validationFolder;
  snprintf(preferences()->validationFolder, sizeof preferences()->validationFolder, "%s",
           folder.c_str());
  {
    Database db;
    ModelList* models = dynamic_cast<ModelList*>(db.models);
    setCurrentModelList(models);
    ModelRep* m = models->createModel("Motions");
    Base* c = m->createMember(TT_Component, 0, 0, "");
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(1, c->rename("MotionSlide", 1));
    ASSERT_EQ(1, db.save(install.root().c_str(), "moving"));
    Database again;
    // The current list still belongs to the first database. It is cleared, so loading has to work
    // without one.
    setCurrentModelList(nullptr);
    ASSERT_EQ(1, again.load(install.root().c_str(), "moving"));
    ValidationSet* set = validationSetOf(&again);
    ASSERT_NE(nullptr, set);
    ASSERT_EQ(1, set->active.count());
    EXPECT_STREQ("Motion", set->active.get(0)->name);
    EXPECT_EQ(0, set->errorSum());
  }
  // Both databases were destroyed with the block above, so the folder is switched back after their
  // last use of it.
  snprintf(preferences()->validationFolder, sizeof preferences()->validationFolder, "%s",
           previous.c_str());
}

}  // namespace

namespace {

// The repository keeps stored model members of every kind in its model template and writes
// one file a kind.
TEST_F(Members, RepositoryStoresEveryMemberKind) {
  std::string dir = install.root();
  {
    Repository repo;
    SFilRep s(0, 0, "");
    s.changeName("Ctl");
    s.solver = 6;
    GlStRep g(0, 0, "");
    g.setDesignFile("/data/panels/dash.gls");
    MFilRep f(0, 0, "");
    f.changeName("Fn");
    f.setMFile("/m/fn.m");
    for (Base* b : {static_cast<Base*>(&s), static_cast<Base*>(&g), static_cast<Base*>(&f)})
      EXPECT_EQ(b, repo.add(b));
    SFilRep* stored = dynamic_cast<SFilRep*>(repo.find(TT_Simulink, "Ctl"));
    ASSERT_NE(nullptr, stored);
    // add returns the object it was given, while find returns the stored one, which is a separate
    // copy.
    EXPECT_NE(&s, stored);
    ASSERT_NE(nullptr, stored->model);
    EXPECT_STREQ("_repository", stored->model->name);
    ASSERT_EQ(1, repo.save(dir.c_str(), "lib"));
    // This empties the repository in memory. The saved files remain, and the second repository
    // below reads them.
    repo.clear();
    EXPECT_EQ(nullptr, repo.find(TT_Simulink, "Ctl"));
  }
  Repository repo;
  ASSERT_EQ(1, repo.load(dir.c_str(), "lib"));
  // Members are brought in kind by kind after load, before they are looked up.
  for (int kind : {TT_Simulink, TT_GlStudio, TT_Matlab}) EXPECT_EQ(1, repo.loadKind(kind)) << kind;
  SFilRep* s = dynamic_cast<SFilRep*>(repo.find(TT_Simulink, "Ctl"));
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(6, s->solver);
  // The GL Studio member is stored under "dash", the name it took from its design file.
  EXPECT_NE(nullptr, dynamic_cast<GlStRep*>(repo.find(TT_GlStudio, "dash")));
  MFilRep* f = dynamic_cast<MFilRep*>(repo.find(TT_Matlab, "Fn"));
  ASSERT_NE(nullptr, f);
  EXPECT_STREQ("/m/fn.m", f->mFile);
  repo.remove(TT_Matlab, "Fn");
  EXPECT_EQ(nullptr, repo.find(TT_Matlab, "Fn"));
  repo.clear();
}

// Whole models go into the repository's own model manager: each copy is its own model and its
// members', a member named like a member of a stored model is renamed by its tag and id (the
// database's manager is not asked), and the kind file brings them back.
TEST_F(Members, RepositoryStoresModelsInItsOwnManager) {
  std::string dir = install.root();
  // The fixture's list is the current manager and now holds a "Speed" of its own. It is there to
  // show that the repository does not consult it.
  ModelRep* inDatabase = list.createModel("Local");
  inDatabase->createMember(TT_DataModel, 0, 0, "Speed");
  {
    Repository repo;
    // Outside every manager the members are named through the database's: set them after.
    ModelRep engine("Engine");
    engine.createMember(TT_DataModel, 0, 0, "")->changeName("Speed");
    engine.createMember(TT_Text, 5, 5, "");
    ModelRep pump("Pump");
    pump.createMember(TT_DataModel, 0, 0, "")->changeName("Speed");   // as Engine's member
    EXPECT_EQ(&engine, repo.add(&engine));
    EXPECT_EQ(&pump, repo.add(&pump));
    EXPECT_EQ(&engine, repo.add(&engine));          // a second time: nothing more stored

    ModelRep* e = dynamic_cast<ModelRep*>(repo.find(TT_Model, "Engine"));
    ModelRep* p = dynamic_cast<ModelRep*>(repo.find(TT_Model, "Pump"));
    ASSERT_NE(nullptr, e);
    ASSERT_NE(nullptr, p);
    EXPECT_NE(&engine, e);
    // A model counts as its own model, and the copy must point to itself and not back to the
    // original.
    EXPECT_EQ(e, e->model);
    ASSERT_NE(nullptr, e->owner);
    EXPECT_NE(&list, e->owner);
    EXPECT_EQ(e->owner, p->owner);
    EXPECT_EQ(2, e->owner->modelCount());
    // Engine kept its Speed although the database's manager holds one; Pump's was renamed.
    ASSERT_EQ(1, e->dataModels.count());
    EXPECT_STREQ("Speed", e->dataModels.get(0)->name);
    EXPECT_EQ(e, e->dataModels.get(0)->model);
    ASSERT_EQ(1, p->dataModels.count());
    BaseObj* renamed = p->dataModels.get(0);
    // The new name joins the tag "Dml_" and the id of the stored copy, so an id of 12 would give
    // "Dml_12".
    EXPECT_EQ("Dml_" + std::to_string(renamed->id), std::string(renamed->name));
    EXPECT_STREQ("Speed", pump.dataModels.get(0)->name);   // the original keeps its name
    // The database's manager still has its one model, so storing Engine and Pump did not register
    // them there.
    EXPECT_EQ(1, list.modelCount());
    EXPECT_STREQ("Speed", inDatabase->dataModels.get(0)->name);

    ASSERT_EQ(1, repo.save(dir.c_str(), "lib"));
    repo.clear();
    EXPECT_EQ(nullptr, repo.find(TT_Model, "Engine"));
  }
  Repository repo;
  ASSERT_EQ(1, repo.load(dir.c_str(), "lib"));
  ASSERT_EQ(1, repo.loadKind(TT_Model));
  ModelRep* e = dynamic_cast<ModelRep*>(repo.find(TT_Model, "Engine"));
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(1, e->dataModels.count());
  // The text member created without a name comes back too, in the model's list of labels.
  EXPECT_EQ(1, e->labels.count());
  ASSERT_NE(nullptr, repo.findKind(TT_Model));
  RepItem* item = repo.findKind(TT_Model)->find("Engine");
  ASSERT_NE(nullptr, item);
  // The kind's item and find must lead to the same loaded object, not to two copies of it.
  EXPECT_EQ(e, item->object);
  repo.remove(TT_Model, "Engine");
  EXPECT_EQ(nullptr, repo.find(TT_Model, "Engine"));
  // Removing one model leaves the other one from the same kind file in place.
  EXPECT_NE(nullptr, repo.find(TT_Model, "Pump"));
  repo.clear();
  EXPECT_EQ(nullptr, repo.find(TT_Model, "Pump"));
}

}  // namespace
