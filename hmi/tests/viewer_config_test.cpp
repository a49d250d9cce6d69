// The Triton and SilverLining configuration files, the Nimbrel project patch and configuration
// sources, and the GEarth KML document (checked by xmllint).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "database/database.h"
#include "database/features.h"
#include "database/scenario.h"
#include "database/tests/support/test_map_area.h"
#include "dbobj/viewer_list.h"
#include "hmi/tests/viewer_test_env.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "platform/process.h"

namespace {

// Runs viewer definitions against real files in a scratch install and compares the text they leave
// behind. Triton and SilverLining settings go from file to sections, back to a file and in again,
// with settingsOf flattening the sections into one string for Triton. The Nimbrel tests build a
// product folder under the install and name it through NIMBREL_DIR. The KML document is written
// first without and then with a scenario, and an external xmllint process judges both.
class ViewerConfigTest : public ViewerTest {};

// Flattens sections, groups and settings into one string, so a single comparison covers content,
// order and grouping. A section gives [title|label], a group gives {...} with its comments ahead
// of its settings, and a pair gives key=value; as in "{# Long;a=b;}". Comments are listed first
// whatever their place in the group.
std::string settingsOf(SkyViewerBase* sky) {
  std::string s;
  for (int i = 0; i < sky->sections.count(); i++) {
    CfgSection* section = sky->sections.get(i);
    s += std::string("[") + section->title + "|" + section->label + "]";
    for (int g = 0; g < section->groups.count(); g++) {
      CfgGroup* group = section->groups.get(g);
      s += "{";
      for (int c = 0; c < group->comments.count(); c++) s += std::string(group->comments.get(c)) + ";";
      for (int k = 0; k < group->settings.count(); k++) {
        CfgSetting* setting = group->settings.get(k);
        // A line kept verbatim is marked with ~ and its key and value are not looked at, so an
        // unparsed line cannot pass for a pair.
        s += setting->verbatim ? std::string("~") + setting->verbatim + ";"
                               : std::string(setting->key) + "=" + setting->value + ";";
      }
      s += "}";
    }
  }
  return s;
}

TEST_F(ViewerConfigTest, TritonFileReadsIntoSectionsAndComesBackTheSame) {
  Viewer v(0, 0, VK_Triton);
  auto* triton = static_cast<TritonViewer*>(v.definition);
  setViewerField(triton->configFile, 256, fixture("triton.config").c_str());
  triton->loadConfig();
  const std::string first = settingsOf(triton);
  EXPECT_EQ(first,
            "[Ocean settings|Ocean]"
            "{# Wave model;# (two comment lines share a group);wave-model=JONSWAP;"
            "choppiness=1.5;}"
            "{# A comment after a setting starts a group;foam=on;~  indented line;"
            "~no equals sign here;}"
            "[Settings for the|]"
            "{settings-before-comment=kept;}"
            "{# Long;" + std::string(49, 'k') + "=" + std::string(49, 'v') + ";}");
  // Written without '#' around the titles; read again it gives the same sections.
  const std::string saved = install.dir.file("Triton.config");
  // From here the path points into the scratch install, so saving does not overwrite the fixture.
  setViewerField(triton->configFile, 256, saved.c_str());
  ASSERT_EQ(triton->saveConfig(), 1);
  const std::string text = readWholeFile(saved);
  // 105 is the length of the expected start: 89 signs, a line end, the 14 characters of "Ocean
  // settings" and another line end.
  EXPECT_EQ(text.compare(0, 105, std::string(89, '#') + "\nOcean settings\n" ), 0) << text;
  // The same definition loads again without being emptied by hand. loadConfig must replace the
  // sections it holds; if it added to them, the string would differ from first.
  triton->loadConfig();
  EXPECT_EQ(settingsOf(triton), first);
  // A file that cannot be created answers 0; a missing one loads nothing.
  setViewerField(triton->configFile, 256, "/no/such/folder/x.config");
  EXPECT_EQ(triton->saveConfig(), 0);
  // The sections of the last good load are still held here, so the count of 0 shows that a missing
  // file drops them too.
  triton->loadConfig();
  EXPECT_EQ(triton->sections.count(), 0);
}

TEST_F(ViewerConfigTest, SilverLiningTitleKeepsItsBlankAndLabel) {
  Viewer v(0, 0, VK_SilverLining);
  auto* sky = static_cast<SilverLiningViewer*>(v.definition);
  setViewerField(sky->configFile, 256, fixture("silverlining.config").c_str());
  sky->loadConfig();
  ASSERT_EQ(sky->sections.count(), 1);
  EXPECT_STREQ(sky->sections.get(0)->title, " Sky settings");
  EXPECT_STREQ(sky->sections.get(0)->label, "Sky");
  const std::string saved = install.dir.file("SilverLining.config");
  setViewerField(sky->configFile, 256, saved.c_str());
  ASSERT_EQ(sky->saveConfig(), 1);
  // The title's own leading blank comes after the "# " put in front of it, which is why two blanks
  // stand before Sky. Triton, by contrast, writes its title bare.
  EXPECT_EQ(readWholeFile(saved), std::string(89, '#') + "\n#  Sky settings\n" + std::string(89, '#') +
                                      "\n\n# Clouds\nclouds = 3\n\n");
}

class NimbrelTest : public ViewerConfigTest {
 protected:
  // Builds the folder tree after the base set-up. Gui is listed before Gui/Projects because a
  // parent has to exist first, and the first folder that cannot be made ends the set-up with a
  // failure.
  void SetUp() override {
    ViewerConfigTest::SetUp();
    folder = install.dir.file("nim\"brel");   // a quote the C literal must escape
    ASSERT_EQ(dirCreate(folder.c_str()), 1);
    for (const char* sub : {"/Gui", "/Gui/Projects", "/Include", "/Src", "/Exe"})
      ASSERT_EQ(dirCreate((folder + sub).c_str()), 1);
  }
  std::string folder;
};

TEST_F(NimbrelTest, ProjectPatchSetsDestinationAndTargets) {
  // Set before the viewer is created, because the project path is worked out from it at that
  // point; with the variable unset sourceFile would be empty.
  EnvVar nimbrel("NIMBREL_DIR", folder.c_str());
  Database db;
  // Backslashes on purpose: the patched DESTDIR must come out with forward slashes, as
  // C:/Builds/drone.
  db.options.setBuildPath("C:\\Builds\\drone");
  db.options.setTargetName("drone");
  Viewer* v = viewerListOf(&db)->create(0, 0, VK_Nimbrel);
  auto* def = static_cast<NimbrelViewer*>(v->definition);
  const std::string project = std::string(def->sourceFile);
  EXPECT_EQ(project, folder + "/Gui/Projects/Nimbrel-vc140.pro");
  // The patch rewrites the project in place, so it works on a copy of the fixture.
  writeWholeFile(project, readWholeFile(fixture("nimbrel.pro")));
  ASSERT_EQ(def->patchProject(), 1);
  EXPECT_EQ(readWholeFile(project),
            "TEMPLATE = app\n"
            "DESTDIR = C:/Builds/drone\n"
            "TARGET = drone\n"
            "TARGET = drone\n"
            "SOURCES += main.cpp\n");
  // No temporary file may stay beside the project once the patch has succeeded.
  EXPECT_FALSE(fileExists((project + ".tmp").c_str()));
  // A project that cannot be read is left alone.
  setViewerField(def->sourceFile, 256, (folder + "/missing.pro").c_str());
  EXPECT_EQ(def->patchProject(), 0);
}

TEST_F(NimbrelTest, ConfigurationSourcesOnlyUnderASetFolderAndEscaped) {
  Database db;
  db.options.setTargetName("drone");
  Viewer* v = viewerListOf(&db)->create(0, 0, VK_Nimbrel);
  {
    // NIMBREL_DIR unset: nothing is written anywhere.
    captured([&](FILE* f) { v->definition->generate(f, 45); });
    EXPECT_FALSE(fileExists((folder + "/Include/db_config.h").c_str()));
  }
  // The viewer was created while the variable was unset, yet generate must now write under the
  // folder: for these sources NIMBREL_DIR is looked up when generating, not at creation.
  EnvVar nimbrel("NIMBREL_DIR", folder.c_str());
  // Called for their files alone; the text that goes to the stream is dropped.
  captured([&](FILE* f) { v->definition->generate(f, 45); });
  captured([&](FILE* f) { v->definition->generate(f, 39); });
  // In the generated source the folder's quote must read \" or it would end the include path
  // early, so the expected text holds a backslash before it.
  const std::string escaped = install.dir.path() + "/nim\\\"brel/Gen/";
  EXPECT_EQ(readWholeFile(folder + "/Include/db_config.h"),
            "#include \"" + escaped + "drone_hdr.h\"\n");
  EXPECT_EQ(readWholeFile(folder + "/Src/db_config.cpp"),
            "#include \"" + escaped + "drone_code.cpp\"\n#include \"" + escaped + "drone_intf.cpp\"\n");
}

// xmllint's verdict on a file: its exit status; -1 when it cannot be run (which fails the
// test: the package is libxml2-utils).
int xmllint(const std::string& path) {
  // The argument list must end with a null pointer. With --noout xmllint prints no document, and
  // its exit status is the verdict.
  const char* argv[] = {"xmllint", "--noout", path.c_str(), nullptr};
  int pid = 0, status = -1;
  if (!procSpawn("/usr/bin/xmllint", argv, nullptr, &pid)) return -1;
  // A process that did not end by exiting within the wait also gives -1, so callers comparing with
  // 0 fail on it as well.
  return procWait(pid, 60000, &status) == PROC_EXITED ? status : -1;
}

TEST_F(ViewerConfigTest, InitialKmlWithoutAndWithFeaturesIsWellFormed) {
  TestMapAreaScope map;   // outlives the scenario's map area
  Database db;
  Viewer v(0, 0, VK_GEarth);
  auto* earth = static_cast<GEarthViewer*>(v.definition);
  setViewerField(earth->kmlFolder, 256, install.dir.path().c_str());
  const std::string path = install.dir.file("initial.kml");
  ASSERT_EQ(earth->writeInitialKml(nullptr), 1);
  const std::string bare = readWholeFile(path);
  // 39 characters are the whole XML declaration with its line end. It must come first, since XML
  // allows nothing before it.
  EXPECT_EQ(bare.compare(0, 39, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"), 0);
  EXPECT_NE(bare.find("  <Document id=\"initial\">\n<!-- Points -->\n"), std::string::npos);
  EXPECT_NE(bare.find("    </Style> \n </Document> \n</kml> \n"), std::string::npos);
  ASSERT_EQ(xmllint(path), 0) << "xmllint (libxml2-utils) must read the document";

  // A scenario with a point, a trajectory and a zone.
  auto* scenario = new ScnRep(&db);
  db.addScenario(scenario);
  if (scenario->features == nullptr) scenario->features = new ScnFeatures;
  LocPointMgr points(&db, nullptr);
  TrajMgr paths(&db, nullptr);
  ZoneMgr zones(&db, nullptr);
  // The list type is spelled out because the three addresses have different types and a braced
  // list could not deduce a common one.
  for (MapFeatureMgr* m : std::initializer_list<MapFeatureMgr*>{&points, &paths, &zones}) {
    m->bind(&db, scenario, nullptr);
    scenario->features->managers.addElem(m);
  }
  auto* point = new LocPoint(&points, "Tower");
  points.add(point);
  point->v.pos = WCoord(48.5, 2.25, 100, WC_LLA);
  paths.createLine("Leg", WCoord(10, 20, 30), WCoord(40, 50, 60), 3);
  auto* zone = new ZoneRep(&zones, "Area");
  zones.addZone(zone);
  ShapeRep* shape = zone->addShape(WCoord(0, 0, 0), nullptr);
  shape->type = SR_Circle;
  shape->radius = 100;
  ASSERT_EQ(earth->writeInitialKml(scenario), 1);
  const std::string full = readWholeFile(path);
  EXPECT_NE(full.find("<Placemark id=\"pt_"), std::string::npos);
  EXPECT_NE(full.find("<name>Leg</name>"), std::string::npos);
  // The run with features writes to the same path as the bare one, so the larger size shows that
  // the features were added to the document.
  EXPECT_GT(full.size(), bare.size());
  EXPECT_EQ(xmllint(path), 0) << full;
  // The list points to managers on this function's stack, which are destroyed before db and its
  // scenario. Emptying it here keeps the scenario from holding dead pointers.
  scenario->features->managers.clear();
  // A folder that cannot take the document.
  setViewerField(earth->kmlFolder, 256, "/no/such/folder");
  EXPECT_EQ(earth->writeInitialKml(nullptr), 0);
}

}  // namespace
