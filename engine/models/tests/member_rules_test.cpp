// The engine's rules for the models' members, beside the design side's: records read as they
// are, no default boxes, no headers or rescans, no edits, parents from the owning model only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "engine/models/engine_member_rules.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/glstudio.h"
#include "models/matlab_function.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/simulink.h"
#include "models/tests/support/model_test_env.h"

namespace {

// The models' test data (models/tests/data), beside this folder's.
std::string modelsData(const std::string& relative) {
  const char* root = std::getenv("CRV_TEST_DATA");
  std::string folder = root ? root : "engine/models/tests/data";
  const std::string mine = "engine/models/tests/data";
  if (folder.size() >= mine.size() && folder.compare(folder.size() - mine.size(), mine.size(), mine) == 0)
    folder = folder.substr(0, folder.size() - mine.size()) + "models/tests/data";
  return folder + "/" + relative;
}

// The engine's rules and flavour while it lives (engine 1), else the design side's.
struct Flavour {
  explicit Flavour(int engine) {
    kernelSetEngine(engine);
    setMemberRules(engine ? &rules : nullptr);
  }
  ~Flavour() {
    kernelSetEngine(0);
    setMemberRules(nullptr);
  }
  EngineMemberRules rules;
};

class EngineMembers : public ::testing::Test {
 protected:
  void SetUp() override { setCurrentModelList(&list); }
  void TearDown() override { setCurrentModelList(nullptr); }

  // Reads a record text of that version into a fresh object of the record's kind.
  DModRep* readRecord(const OldRecord& r) { return readOldRecord(install, r); }

  ModelInstall install;
  ModelList list;
};


// An engine takes component records as they are: none of the upgrades of older files.
TEST_F(EngineMembers, EngineReadsComponentsWithoutUpgrades) {
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    OldRecord r;
    r.type = TT_Component;
    r.version = 344;
    r.initText = "case RESUME: {}";
    std::unique_ptr<DModRep> resumed(readRecord(r));
    ASSERT_TRUE(resumed);
    EXPECT_STREQ(engine ? "case RESUME: {}" : "case RELEASE: {}", resumed->init.text);
    r = OldRecord();
    r.type = TT_Component;
    r.version = 421;
    r.name = "Orbit_SGP4";
    std::unique_ptr<DModRep> renamed(readRecord(r));
    ASSERT_TRUE(renamed);
    EXPECT_STREQ(engine ? "Orbit_SGP4" : "pSGP4", renamed->name);
    // The data model's old class name is still mended.
    r = OldRecord();
    r.version = 252;
    r.header = "HiYawCtrl";
    std::unique_ptr<DModRep> yaw(readRecord(r));
    ASSERT_TRUE(yaw);
    EXPECT_STREQ("HiHdgCtrl", yaw->header);
  }
}

// Members added in an engine keep their names; new boxes are unsized and never picked.
TEST_F(EngineMembers, EngineMembersKeepNamesAndHaveNoEditorBox) {
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    ModelList models;
    models.addModel(new ModelRep("Same"));
    models.addModel(new ModelRep("Same"));
    ASSERT_EQ(2, models.modelCount());
    EXPECT_STREQ(engine ? "Same" : "Same2", models.modelAt(1)->name);
    ModelRep* m = models.createModel("M");
    Base* first = m->createMember(TT_Component, 0, 0, "");
    Base* second = m->createMember(TT_Component, 0, 0, "");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(engine ? 0 : 1, std::string(first->name) != second->name);
    EXPECT_EQ(2, m->components.count());
    DModRep* d = static_cast<DModRep*>(m->createMember(TT_DataModel, 10, 20, "State"));
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(10, d->x);
    EXPECT_EQ(20, d->y);
    EXPECT_EQ(engine ? 0 : 110, d->width);
    EXPECT_EQ(engine ? 0 : 60, d->height);
    d->width = 110;
    d->height = 60;
    d->computeScreenBox(1.0f);
    EXPECT_EQ(engine ? nullptr : d, d->pick(10, 20, 0));
  }
}

// In an engine a header binding reads no header, the base model is looked up in the owning
// model only, and a rename refuses nothing and leaves the code as it is.
TEST_F(EngineMembers, EngineHeaderBaseModelAndRenameRules) {
  for (int engine : {1, 0}) {
    SCOPED_TRACE(engine);
    Flavour flavour(engine);
    ModelList models;
    setCurrentModelList(&models);
    ModelRep* a = models.createModel("A");
    ModelRep* b = models.createModel("B");
    b->createMember(TT_DataModel, 0, 0, "Elsewhere");
    Base* own = a->createMember(TT_DataModel, 0, 0, "Own");
    DModRep* d = static_cast<DModRep*>(a->createMember(TT_DataModel, 0, 0, "Dm"));
    ASSERT_TRUE(own && d);
    d->setInherit("Elsewhere");
    d->relink();
    EXPECT_STREQ("Elsewhere", d->inherit);
    EXPECT_EQ(engine ? nullptr : b->findByTypeName(ALL, "Elsewhere"), d->parent);
    d->setInherit("Own");
    EXPECT_EQ(own, d->parent);
    // Without an owning model the link stays in an engine.
    DModRep loose(0, 0, "Loose");
    loose.parent = d;
    loose.setInherit("Own");
    EXPECT_EQ(engine ? static_cast<Base*>(d) : own, static_cast<Base*>(loose.parent));
    EXPECT_STREQ("Own", loose.inherit);

    // A header that does not exist: the engine keeps what the object holds.
    d->modelOnly = 1;
    d->instanciate = 0;
    d->addUses("Keep");
    d->bindHeader("Nav", "no_such_header.h", "libnav");
    EXPECT_STREQ("Nav", d->name);
    EXPECT_EQ(1, d->headerBound);
    EXPECT_STREQ("no_such_header.h", d->header);
    EXPECT_EQ(engine ? 1 : 0, d->modelOnly);
    EXPECT_EQ(engine ? 0 : 1, d->instanciate);
    EXPECT_EQ(engine ? 1 : 0, d->hasUses("Keep"));
    EXPECT_EQ(engine ? 1 : 0, d->update());
    EXPECT_EQ(engine ? 0 : 1, d->headerMissing);

    char code[] = "Nav::step(); Nav();\n";
    d->source.setText(code, nullptr);
    EXPECT_EQ(engine ? 1 : 0, d->rename("Elsewhere", 1));   // held by another model
    ASSERT_EQ(1, d->rename("Pilot", 1));
    EXPECT_STREQ("Pilot", d->name);
    EXPECT_STREQ(engine ? "Nav::step(); Nav();\n" : "Pilot::step(); Pilot();\n", d->source.text);
    setCurrentModelList(&list);
  }
}

TEST_F(EngineMembers, EngineBuildKeepsNoBoxesNamesOrRescans) {
  // A GL Studio record written by the design side keeps its code tags through an engine's
  // read and write.
  GlStRep design(0, 0, "P");
  design.setDesignFile("/data/panels/cockpit.gls");
  std::string text = recordText(install, &design);
  Flavour flavour(1);
  GlStRep engineCopy(0, 0, "");
  ASSERT_EQ(1, readRecordText(install, &engineCopy, text, 610));
  engineCopy.id = design.id;
  EXPECT_EQ(text, recordText(install, &engineCopy));

  SFilRep s(0, 0, "Ctl");
  GlStRep g(0, 0, "Gls");
  MFilRep f(0, 0, "Fn");
  for (DModRep* d : {static_cast<DModRep*>(&s), static_cast<DModRep*>(&g),
                     static_cast<DModRep*>(&f)}) {
    EXPECT_EQ(0, d->width);
    EXPECT_EQ(0, d->height);
  }
  snprintf(s.rtwFolder, sizeof s.rtwFolder, "%s", modelsData("rtw").c_str());
  s.solver = 3;
  SFilRep copy(&s);
  EXPECT_EQ(3, copy.solver);
  EXPECT_EQ(0, copy.sources.count());   // no rescan in the engine
  // Two members of one name added at run time keep it.
  ModelRep* m = list.createModel("M");
  MFilRep* one = new MFilRep(0, 0, "");
  SFilRep* two = new SFilRep(0, 0, "");
  one->changeName("Same");
  two->changeName("Same");
  ASSERT_NE(nullptr, m->addMember(one));
  ASSERT_NE(nullptr, m->addMember(two));
  EXPECT_STREQ("Same", one->name);
  EXPECT_STREQ("Same", two->name);
}

}  // namespace
