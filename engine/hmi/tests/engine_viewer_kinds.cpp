// The engine's viewer definitions (engine/hmi/engine_viewers.h): no design default, no
// generated line, no check and no add-on, the runtime export read back to equal settings, and
// the positions of legacy 3D records read and dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "database/database.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "engine/hmi/engine_viewers.h"
#include "hmi/tests/viewer_test_env.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "install/install.h"

namespace {

// The engine flavour and the engine's viewer definitions for the life of the object; the
// design's definitions again after it.
class EngineKinds {
 public:
  EngineKinds() : saved_(kernelIsEngine()) {
    kernelSetEngine(1);
    installEngineViewers();
  }
  ~EngineKinds() {
    installViewers();
    kernelSetEngine(saved_);
  }

 private:
  int saved_;
};

using EngineViewerTest = ViewerTest;

using EngineViewerRecordTest = ViewerRecordTest;

TEST_F(EngineViewerTest, SetNoFileButKeepNumbersAndStkFiles) {
  EngineKinds engine;
  EnvVar delta("DELTA_ROOT", "/opt/delta");
  for (int kind : {0, 2, 4, 5, 11, 14}) {
    Viewer v(0, 0, kind);
    EXPECT_STREQ(v.definition->sourceFile, "") << kind;
    EXPECT_EQ(v.definition->check(), nullptr);
    EXPECT_EQ(captured([&](FILE* f) { v.definition->generate(f, 79); }), "");
  }
  EXPECT_STREQ(static_cast<GEarthViewer*>(Viewer(0, 0, VK_GEarth).definition)->kmlStyle.getText(), "");
  EXPECT_EQ(static_cast<OsgViewer*>(Viewer(0, 0, VK_Osg).definition)->windowWidth, 800);
  EXPECT_EQ(Viewer(0, 0, VK_Stk).definition->extraFiles.count(), 21);
  Viewer d3d(0, 0, VK_Delta3D);
  EXPECT_STREQ(static_cast<Delta3DViewer*>(d3d.definition)->mapFile, "/opt/delta/examples/data/demoMap");
  EXPECT_STREQ(static_cast<Delta3DViewer*>(d3d.definition)->headerFile, "");
  EXPECT_EQ(d3d.definition->extraFiles.count(), 1);
  // Add-ons only on the design side; the GEarth ids only in the engine.
  Viewer triton(0, 0, VK_Triton);
  EXPECT_EQ(triton.definition->isAddOn(), 0);
  Viewer earth(0, 0, VK_GEarth);
  earth.definition->addObjectId(&triton);
  EXPECT_EQ(static_cast<GEarthViewer*>(earth.definition)->objectIds.count(), 1);
}


// The design's definitions take their defaults, check, generate and are add-ons; the
// engine's made in the same process do none of it.
TEST_F(EngineViewerTest, DifferFromTheDesignsOfTheSameKind) {
  ASSERT_EQ(dirCreate((install.dir.path() + "/nimbrel").c_str()), 1);
  EnvVar nimbrelDir("NIMBREL_DIR", (install.dir.path() + "/nimbrel").c_str());
  for (int engine : {0, 1}) {
    SCOPED_TRACE(engine ? "engine" : "design");
    std::unique_ptr<EngineKinds> kinds(engine ? new EngineKinds : nullptr);
    ViewerList list;
    Viewer* nimbrel = list.create(0, 0, VK_Nimbrel);
    Viewer* gl = list.create(0, 0, VK_OpenGL);
    Viewer* console = list.create(0, 0, VK_Console);
    ASSERT_NE(nimbrel, nullptr);
    ASSERT_NE(gl, nullptr);
    ASSERT_NE(console, nullptr);
    nimbrel->enabled = 1;
    console->enabled = 1;
    EXPECT_EQ(std::string(console->definition->sourceFile).empty(), engine == 1);
    EXPECT_EQ(std::string(static_cast<NimbrelViewer*>(nimbrel->definition)->buildFolder).empty(),
              engine == 1);
    EXPECT_EQ(gl->definition->isAddOn(), engine ? 0 : 1);
    // A source file that is not there: the design says so, the engine checks nothing.
    setViewerField(console->definition->sourceFile, 256, "/nowhere/cv_console.cpp");
    EXPECT_EQ(console->definition->check() == nullptr, engine == 1);
    EXPECT_EQ(captured([&](FILE* f) { console->definition->generate(f, 79); }).empty(),
              engine == 1);
    // Only the engine's GEarth kind keeps the ids it is handed.
    Viewer* earth = list.create(0, 0, VK_GEarth);
    earth->definition->addObjectId(console);
    EXPECT_EQ(static_cast<GEarthViewer*>(earth->definition)->objectIds.count(), engine);
  }
}

TEST_F(EngineViewerRecordTest, RuntimeExportReadByTheEngineGivesEqualSettings) {
  const std::string build = parent + "/build";
  ASSERT_EQ(dirCreate(build.c_str()), 1);
  std::string design;
  {
    Database db;
    fillEveryKind(*viewerListOf(&db));
    ASSERT_EQ(db.writeRuntime(build.c_str(), "drone"), 1);
    omitCode = 1;   // what the export carries: no code texts
    design = captured([&](FILE* f) { viewerListOf(&db)->write(f); });
    omitCode = 0;
  }
  EngineKinds engine;
  Database runtime;
  ASSERT_EQ(runtime.readRuntime(build.c_str(), "drone"), 1);
  ViewerList* list = viewerListOf(&runtime);
  ASSERT_EQ(list->viewers.count(), 15);
  omitCode = 1;
  const std::string back = captured([&](FILE* f) { list->write(f); });
  omitCode = 0;
  EXPECT_EQ(back, design);
  // The style block travels with its text although code is omitted.
  EXPECT_STREQ(defOf<GEarthViewer>(*list, VK_GEarth)->kmlStyle.getText(), "<Style id=\"X\"/>\n");
}

TEST_F(EngineViewerRecordTest, ReadDelta3DPositionsAndDropThem) {
  EngineKinds engine;
  Database db;
  db.addScenario(new ScnRep(&db));
  ViewerList* list = viewerListOf(&db);
  ASSERT_EQ(list->importFile(fixture("delta3d_v336.vwr").c_str()), 1);
  auto* d3d = static_cast<Delta3DViewer*>(list->findDef(VK_Delta3D));
  ASSERT_NE(d3d, nullptr);
  EXPECT_FALSE(d3d->hasLegacyView);
  EXPECT_EQ(d3d->a[8], 3);
}

}  // namespace
