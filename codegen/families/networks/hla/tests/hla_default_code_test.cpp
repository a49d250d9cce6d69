// The default code texts of federation items inside a generated federate: an item whose code
// sections are left to their defaults, generated for every HLA 1.3 kind from the generator's
// fixture database and checked by the real compiler (syntax only) against our HLA 1.3 headers,
// the adapters' headers and the engine's include folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "codegen/families/networks/hla/tests/hla_fixture.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "networks/networks.h"

namespace {

using hlatest::addEntry;
using hlatest::addItem;

struct Publisher {
  const char* what;
  const char* dataModel;   // "" for none
  int paired;
};

// The fixture with one publisher object item at the top of the class tree whose sections all
// keep their defaults, generated for the RTI kind; "" when its sources compile, else the errors.
std::string compileDefaults(int kind, const Publisher& p, std::string* reflect) {
  const char* source = std::getenv("CRV_SOURCE_DIR");
  if (!source) return "CRV_SOURCE_DIR is not set";
  const char* adapterNames = std::getenv("CRV_HLA_ADAPTER_NAMES");
  if (!adapterNames) return "CRV_HLA_ADAPTER_NAMES is not set";
  const std::string root = source, names = adapterNames;
  gentest::setUpProcess();
  Database db;
  std::string why;
  if (!genLoadDatabase(db, (root + "/codegen/tests/data/gen_fixture").c_str(), &why)) return why;
  FedList& hla = dynamic_cast<Networks*>(db.networks)->hla;
  hla.def.rtiKind = kind;
  hla.def.federationName = "Corvane";
  FedItem* track = addItem(hla, "Track", 4, 0, 0);
  track->dataModelName = p.dataModel;
  track->paired = p.paired;
  SomEntry* cls = addEntry(track, SOM_ObjectClass, "Aircraft", 11);
  cls->scope = "HLAobjectRoot";   // the top of the class tree: the default gets its loop
  addEntry(track, SOM_Attribute, "speed", 12);
  *reflect = track->defaultReflectCode(cls);
  if (reflect->find("return CONTINUE; ") == std::string::npos) return "the default text has no loop";
  GenTexts t;
  GenOptions options;
  options.name = "gen_fixture";
  std::vector<std::string> lines;
  if (genSources(db, options, t, lines) != 1) return "generation failed: " + (lines.empty() ? "" : lines[0]);
  const std::string loop = p.paired ? "if (ent_idx >= getEntities().count())" : "if (hdl_idx >= getHandles().count())";
  if (t.code.find(loop) == std::string::npos) return "the default loop is not in the item's code";
  const std::string dir = gentest::freshScratch("hla_default_code_" + std::to_string(kind));
  gentest::writeTexts(t, dir);
  return gentest::syntaxErrors(dir, {t.intfName, t.codeName},
                               {dir + "/include/hla13", root + "/doubles/hla/hla13/include",
                                root + "/doubles/hla/include/adapters", names, root + "/engine/gen_include"});
}

// The handle loop of an item without paired objects, with and without a data model, and the
// entity loop of a paired item: every block the default opens is closed, so the federate
// compiles as it is generated.
TEST(HlaDefaultCode, APublisherLeftToItsDefaultsCompiles) {
  const Publisher publishers[] = {
      {"handles with a data model", "FxData", 0},
      {"handles", "", 0},
      {"paired with a data model", "FxData", 1},
  };
  for (const Publisher& p : publishers)
    for (int kind : {2, 7, 5}) {
      SCOPED_TRACE(std::string(p.what) + ", kind " + std::to_string(kind));
      std::string reflect;
      EXPECT_EQ(compileDefaults(kind, p, &reflect), "") << reflect;
    }
}

}  // namespace
