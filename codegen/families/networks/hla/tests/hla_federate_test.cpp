// The federate of the fixture database "hla_federate" (a publisher object item with a data
// model, a subscriber interaction item, an entity-based subscriber object item, an excluded
// item) generated for the IEEE 1516 kinds: the whole generated sources per kind equal their
// goldens, kinds 1 and 4 differ from 3 only in the lines of the difference tables (the
// reviewed diffs are goldens too), and the settings' edge cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_program.h"
#include "codegen/families/networks/hla/hla_amb1516.h"
#include "codegen/tests/support/golden.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "database/preferences.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/networks.h"
#include "platform/fs.h"

namespace {

using gentest::count;

// The three sources of one generation as one text, each after a line naming it.
std::string joined(const GenTexts& t) {
  return "==== header\n" + t.header + "==== interface\n" + t.intf + "==== code\n" + t.code;
}

// The generator's test data (the fixture database and the goldens).
std::string codegenData() {
  const char* source = std::getenv("CRV_SOURCE_DIR");
  return std::string(source ? source : ".") + "/codegen/tests/data";
}


class HlaFederate : public testing::Test {
 protected:
  static void SetUpTestSuite() { gentest::setUpProcess(); }
  void SetUp() override {
    scratch = gentest::freshScratch("hla_federate_test");
    const std::string to = scratch + "/hla_federate";
    ASSERT_TRUE(gentest::copyFiles(codegenData() + "/hla_federate", to));
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, to.c_str(), &why), 1) << why;
    hla = &dynamic_cast<Networks*>(db.networks)->hla;
    ASSERT_EQ(hla->items.nbElem(), 4);
  }
  void TearDown() override { fsRemoveTree(scratch.c_str()); }

  std::string generate(int kind, bool standardRti = false) {
    hla->def.rtiKind = kind;
    GenOptions options;
    options.name = "hla_federate";
    options.standardRti = standardRti;
    GenTexts texts;
    problems.clear();
    EXPECT_EQ(genSources(db, options, texts, problems), 1) << (problems.empty() ? "" : problems[0]);
    std::string text = gentest::withToken(joined(texts), preferences()->runtimeFolder, "@RUNTIME@");
    text = gentest::withToken(text, preferences()->snapFolder, "@SNAPSHOT@");
    return gentest::withToken(text, scratch, "<scratch>");
  }

  Database db;
  FedList* hla = nullptr;
  std::string scratch;
  std::vector<std::string> problems;
};

TEST_F(HlaFederate, SourcesOfEachKindEqualTheirGoldens) {
  for (int kind : {3, 1, 4}) {
    const std::string text = generate(kind);
    const std::string name = "hla_federate_kind" + std::to_string(kind) + ".txt";
    EXPECT_TRUE(gentest::matchesGolden(name, text));
    EXPECT_TRUE(problems.empty()) << problems[0];
  }
}

// Kinds 1 and 4 differ from 3 in the rows of the difference tables only: the reviewed diffs.
TEST_F(HlaFederate, KindsOneAndFourDifferFromThreeOnlyInTheTablesRows) {
  const std::string k3 = generate(3), k1 = generate(1), k4 = generate(4);
  const std::string d1 = gentest::lineDiff(k3, k1), d4 = gentest::lineDiff(k3, k4);
  EXPECT_TRUE(gentest::matchesGolden("hla_federate_kind3_to_1.diff", d1));
  EXPECT_TRUE(gentest::matchesGolden("hla_federate_kind3_to_4.diff", d4));
  // Nothing of the classes' own bodies changes: the item condition, the routing keys.
  for (const std::string& d : {d1, d4}) {
    EXPECT_EQ(d.find("Aircraft_Cond"), std::string::npos);
    EXPECT_EQ(d.find("feditems.subscribe("), std::string::npos);
  }
}

// The standard RTI dialect of kind 3 differs from the vendor's text only in its table's rows
// (the reviewed diff is a golden): the unique_ptr ambassador and factory, HLA_EVOKED with the
// RTI's own address, the time implementation named at creation, class names with their root.
// Kinds 1 and 4 are the vendors' whatever the switch, and the switch is off by default; HLA 1.3
// (kind 2) takes rooted names and the RTI's address in the federation's name.
TEST_F(HlaFederate, StandardRtiDialectDiffersOnlyInItsRows) {
  const std::string vendor = generate(3), standard = generate(3, true);
  const std::string d = gentest::lineDiff(vendor, standard);
  EXPECT_TRUE(gentest::matchesGolden("hla_federate_kind3_to_standard.diff", d));
  for (const char* piece : {"std::unique_ptr<RTIambassador> _rtiAmbassador;",
                            "_rtiAmbassador->connect(*this, HLA_EVOKED, localSettingsDesignator);",
                            "L\"HLAinteger64Time\"", "getInteractionClassHandle(L\"HLAinteractionRoot.Fire.Event\")",
                            "getObjectClassHandle(L\"HLAobjectRoot.Aircraft\")"})
    EXPECT_NE(d.find(piece), std::string::npos) << piece;
  EXPECT_EQ(d.find("Aircraft_Cond"), std::string::npos);
  EXPECT_EQ(generate(1, true), generate(1));
  EXPECT_EQ(generate(4, true), generate(4));
  // HLA 1.3: names with their root, the RTI's address with the federation's name.
  const std::string v13 = gentest::lineDiff(generate(2), generate(2, true));
  EXPECT_TRUE(gentest::matchesGolden("hla_federate_kind2_to_standard.diff", v13));
  for (const char* piece : {"getObjectClassHandle(\"ObjectRoot.Aircraft\")",
                            "getInteractionClassHandle(\"InteractionRoot.Fire.Event\")",
                            "joinFederationExecution(_fedname, \"rti://localhost:8989/Corvane\", this)"})
    EXPECT_NE(v13.find(piece), std::string::npos) << piece;
  EXPECT_EQ(GenOptions().standardRti, false);
}

// The driver's HLA condition: the start-up lines, the entry points' externs, the entity's
// export and section 40 come with a generated federate only.
TEST_F(HlaFederate, DriverConditionHoldsForAGeneratedFederateOnly) {
  const char* const lines[] = {"   cv_amb = new CorvaneAmbassador(); \n   CorvaneAmbassadorInit(); \n\n",
                               "extern void CorvaneAmbassadorInit(); \n", "   CorvaneAmbassadorExport(this); \n",
                               "#include \"usergui.h\"\n\nstatic char sbuff[250]; \n\nextern CorvaneAmbassador* cv_amb;\n\n"};
  struct Case {
    const char* what;
    int kind;
    int off;
    bool generated;
  };
  for (const Case& c : {Case{"kind 3", 3, 0, true}, Case{"kind 1", 1, 0, true}, Case{"kind 4", 4, 0, true},
                        Case{"disabled", 3, 1, false}, Case{"no RTI chosen", 0, 0, false}}) {
    hla->hlaOff = c.off;
    const std::string text = generate(c.kind);
    for (const char* line : lines) EXPECT_EQ(text.find(line) != std::string::npos, c.generated) << c.what << ": " << line;
    // The KD includes only for kind 7, the two pragmas only for kinds 1 and 4.
    EXPECT_EQ(text.find("stdafx13.h"), std::string::npos) << c.what;
    EXPECT_EQ(text.find("#pragma warning(disable:4786)") != std::string::npos, c.generated && c.kind != 3) << c.what;
  }
}

TEST_F(HlaFederate, ExcludedItemHasNoClassNoRowAndNoCase) {
  const std::string text = generate(3);
  EXPECT_EQ(text.find("FedP_Spare"), std::string::npos);
  EXPECT_EQ(text.find("\"Spare\""), std::string::npos);
  EXPECT_EQ(count(text, "class FedP_Plane : public Cv_FedItem"), 1u);
  EXPECT_EQ(count(text, "class FedS_Fire : public Cv_FedItem"), 1u);
  EXPECT_EQ(count(text, "class FedS_Watch : public Cv_FedItem"), 1u);
}

// The receive chain, the reflect counter, request-updates off, and the safe forms.
TEST_F(HlaFederate, ReceiveChainReflectCounterAndSafeForms) {
  const std::string text = generate(3);
  for (const char* piece : {
           "   if (theInteraction == _sIevent.Id) { // Event\n",
           "         if (i->first == _sIevent.FooId) {\n",
           "        int _RAircraft = 0;\n",
           "               _RAircraft++;\n",
           "        if (_RAircraft) cv_rtc->networks->feditems.subscribe(",
           "int CorvaneAmbassador::requestUpdates() \n{ \n   return 0;\n} \n",
           "         if (_joined) _rtiAmbassador->resignFederationExecution(DELETE_OBJECTS);\n",
           "   if (entity && !local) {\n",
           "         if (entity) { \n            add(entity);  \n            store(entity); \n         } \n",
           "         entity = new Entity(\"default\", objectInstanceName);  \n",
       })
    EXPECT_EQ(count(text, piece), 1u) << piece;
  EXPECT_EQ(count(text, "snprintf(_fedname, sizeof _fedname,"), 2u);
  for (const char* absent : {"strlcpy", "throw(", "(int)theObject)", "(int) handle,", "._impl", "strcpy(_fedname"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  // Every wait of the federate ends when the controller stops or after a bounded time.
  EXPECT_EQ(count(text, "if (genRtcStopping() || time(0) > _until)"), 5u);
}

struct ModeCase {
  int mode;
  std::vector<std::string> present, absent;
};

// Generation modes 0 to 3 of connect, synchronize and disconnect.
TEST_F(HlaFederate, GenerationModesOfConnectSynchronizeAndDisconnect) {
  const std::vector<ModeCase> cases = {
      {0, {"   if (_enabled) return 1;\n    if (!usrConnect()) return 0;\n", "    if (!usrSynchronize()) return 0;\n",
           "    if (!usrDisconnect()) return 0;\n", "   return _joined;\n"},
       {"   return usrConnect();\n"}},
      {1, {"   return usrConnect();\n} \n", "   return usrSynchronize();\n} \n", "   return usrDisconnect();\n} \n",
           "Join Federation Execution"},
       {"if (!usrConnect())", "   return _joined;\n"}},
      {2, {"   if (_enabled) return 1;\n   return usrConnect();\n} \n", "{ \n    return usrSynchronize();\n} \n",
           "{ \n    return usrDisconnect();\n} \n"},
       {"Join Federation Execution", "callForSyncPoint(\"ReadyToRun\")", "resignFederationExecution"}},
      {3, {"   return _joined;\n} \n", "callForSyncPoint(\"ReadyToRun\")", "resignFederationExecution"},
       {"if (!usrConnect())", "return usrConnect();", "return usrSynchronize();", "return usrDisconnect();"}},
  };
  for (const ModeCase& c : cases) {
    hla->modes[0] = hla->modes[3] = hla->modes[5] = c.mode;
    const std::string text = generate(3);
    for (const std::string& p : c.present) EXPECT_NE(text.find(p), std::string::npos) << "mode " << c.mode << ": " << p;
    for (const std::string& p : c.absent) EXPECT_EQ(text.find(p), std::string::npos) << "mode " << c.mode << ": " << p;
  }
}

// Join moment 0 joins in CorvaneAmbassadorInit and leaves in CorvaneAmbassadorExit; 1 joins
// when the controller starts and leaves when it stops.
TEST_F(HlaFederate, JoinMoments) {
  hla->joinAtStart = 0;
  std::string text = generate(3);
  EXPECT_NE(text.find("void CorvaneAmbassadorInit() \n{ \n   if (!cv_amb) return; \n   puts(\"Joining Federation...\");"),
            std::string::npos);
  EXPECT_NE(text.find("      case RTC_Starting: \n         break; \n"), std::string::npos);
  EXPECT_NE(text.find("void CorvaneAmbassadorExit() \n{ \n   if (!cv_amb) return; \n   puts(\"Leaving Federation...\");"),
            std::string::npos);
  hla->joinAtStart = 1;
  text = generate(3);
  EXPECT_NE(text.find("void CorvaneAmbassadorInit() \n{ \n   if (!cv_amb) return; \n} \n"), std::string::npos);
  EXPECT_NE(text.find("      case RTC_Starting: \n         if (!cv_amb) break; \n         puts(\"Joining Federation...\");"),
            std::string::npos);
  EXPECT_NE(text.find("         CorvaneAmbassadorReset(); \n"), std::string::npos);
  EXPECT_NE(text.find("         puts(\"Leaving Federation...\"); \n         if (cv_amb) cv_amb->disconnect(); \n"),
            std::string::npos);
  EXPECT_NE(text.find("void CorvaneAmbassadorExit() \n{ \n   if (cv_amb) delete cv_amb; \n"), std::string::npos);
}

struct FomCase {
  const char* path;
  int byFile;
  int kind;
  const char* written;
};

// The FOM reference: forward slashes, kind 4's doubled backslashes (a doubled separator
// collapsed first), the bare name with the reference-form flag.
TEST_F(HlaFederate, FomReferenceForms) {
  const std::vector<FomCase> cases = {
      {"C:\\Corvane\\\\Fom\\corvane_fom.xml", 0, 3, "C:/Corvane//Fom/corvane_fom.xml"},
      {"C:\\Corvane\\\\Fom\\corvane_fom.xml", 0, 1, "C:/Corvane//Fom/corvane_fom.xml"},
      {"C:\\Corvane\\\\Fom\\corvane_fom.xml", 0, 4, "C:\\\\Corvane\\\\Fom\\\\corvane_fom.xml"},
      {"C:\\Corvane\\Fom\\corvane_fom.xml", 1, 3, "corvane_fom.xml"},
      {"C:\\Corvane\\Fom\\corvane_fom.xml", 1, 4, "corvane_fom.xml"},
      {"corvane_fom.xml", 0, 4, "corvane_fom.xml"},
  };
  for (const FomCase& c : cases) {
    hla->def.fomPath = c.path;
    hla->def.fomByFile = c.byFile;
    EXPECT_EQ(hlaFomReference(*hla, c.kind), c.written) << c.path << " kind " << c.kind;
  }
}

TEST_F(HlaFederate, PitchWritesTheCrcPortMakNoHostOrPort) {
  std::string text = generate(1);
  EXPECT_NE(text.find("args.push_back(wstring(L\"crcPort = \").append(L\"8989\")); \n"), std::string::npos);
  EXPECT_NE(text.find("args.push_back(wstring(L\"crcHost = \").append(L\"localhost\")); \n"), std::string::npos);
  text = generate(4);
  EXPECT_EQ(text.find("crcPort"), std::string::npos);
  EXPECT_EQ(text.find("crcHost"), std::string::npos);
}

// A federate name longer than _fedname holds is cut by the federate, with a warning.
TEST_F(HlaFederate, LongFederateNameIsCutWithAWarning) {
  hla->fixedName = 0;
  GenOptions options;
  options.name = "hla_federate_with_a_rather_long_name";
  GenTexts texts;
  problems.clear();
  ASSERT_EQ(genSources(db, options, texts, problems), 1);
  bool warned = false;
  for (const std::string& p : problems) warned = warned || p.find("is longer than 25 characters") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_NE(texts.intf.find("snprintf(_fedname, sizeof _fedname, \"hla_federate_with_a_rather_long_name-%ld\", fed_id);"),
            std::string::npos);
}

// An entry no subscriber item holds is not routed, with a warning (no null dereference).
TEST_F(HlaFederate, EntryWithoutSubscriberItemIsSkippedWithAWarning) {
  FedItem* plane = hla->findItem("Plane");
  FedItem* watch = hla->findItem("Watch");
  ASSERT_TRUE(plane && watch);
  plane->findEntryByName("Aircraft")->subscribe = 1;
  plane->findEntryByName("speed")->subscribe = 1;
  watch->findEntryByName("speed")->setName("velocity", 0);
  const std::string text = generate(3);
  bool warned = false;
  for (const std::string& p : problems) warned = warned || p.find("HLA: no subscriber item holds Aircraft::speed") == 0;
  EXPECT_TRUE(warned);
  EXPECT_EQ(text.find("// speed -> "), std::string::npos);
  EXPECT_NE(text.find("// velocity -> Watch"), std::string::npos);
}

}  // namespace
