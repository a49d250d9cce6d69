// The viewer list: naming, activation and the build folder, the current viewer and the
// generator's questions, generation order, checks, exchange files, the database member and
// the launch sections.
#include <gtest/gtest.h>

#include <string>

#include "core/paths.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/viewer_list.h"
#include "hmi/tests/viewer_test_env.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"

namespace {

class ViewerListTest : public ViewerTest {
 protected:
  std::string inst() { return install.dir.path(); }
};

TEST_F(ViewerListTest, NamesFollowTheKindThenUniqueThenIdThenViewer) {
  ViewerList list;
  EXPECT_STREQ(list.create(0, 0, VK_Osg)->name, "OSG");
  EXPECT_STREQ(list.create(0, 0, VK_Osg)->name, "OSG2");
  EXPECT_EQ(list.create(0, 0, 8), nullptr);
  // A numbered name already taken is skipped (the kind with the id, and "viewer_" with the
  // id, follow only when no numbered name is free, which a list never runs out of).
  ViewerList full;
  full.create(0, 0, VK_Osg);
  full.create(0, 0, VK_Console)->rename("OSG2", 0);
  EXPECT_STREQ(full.create(0, 0, VK_Osg)->name, "OSG3");
  // The list is sorted by name.
  for (int i = 1; i < full.viewers.count(); i++)
    EXPECT_LE(std::string(full.viewers.get(i - 1)->name), std::string(full.viewers.get(i)->name));
}

TEST_F(ViewerListTest, ActivationKeepsWhatCanBeUsedTogether) {
  Database db;
  ViewerList* list = viewerListOf(&db);
  db.options.setBuildPath((inst() + "/Builds/mine").c_str());
  Viewer* qt = list->create(0, 0, VK_Qt);
  Viewer* triton = list->create(0, 0, VK_Triton);
  db.options.setBuildPath((inst() + "/Builds/mine").c_str());
  Viewer* osg = list->create(0, 0, VK_Osg);
  // Beside an enabled Qt viewer: both enabled, the build folder untouched.
  EXPECT_EQ(osg->enabled, 1);
  EXPECT_EQ(qt->enabled, 1);
  EXPECT_EQ(std::string(db.options.getBuildPath()), inst() + "/Builds/mine");
  // A Console viewer disables every other but Triton and moves the build folder.
  Viewer* console = list->create(0, 0, VK_Console);
  EXPECT_EQ(console->enabled, 1);
  EXPECT_EQ(osg->enabled, 0);
  EXPECT_EQ(qt->enabled, 0);
  EXPECT_EQ(triton->enabled, 1);
  EXPECT_EQ(std::string(db.options.getBuildPath()), inst() + "/Runtime/Console");
  // A folder that already names the kind stays.
  db.options.setBuildPath((inst() + "/work/console_build").c_str());
  list->activate(console->definition);
  EXPECT_EQ(std::string(db.options.getBuildPath()), inst() + "/work/console_build");
  // Outside the install folder nothing moves.
  db.options.setBuildPath("/elsewhere/build");
  list->activate(osg->definition);
  EXPECT_EQ(std::string(db.options.getBuildPath()), "/elsewhere/build");
  EXPECT_EQ(console->enabled, 0);
}

TEST_F(ViewerListTest, CurrentViewerAndQuestions) {
  ViewerList list;
  EXPECT_STREQ(list.check(), "Create a Viewer First!\nCannot continue.");
  EXPECT_EQ(list.getCurrent(), nullptr);
  EXPECT_EQ(list.isOsg() + list.needsQtGui() + list.isWindowed(), 0);
  // Only a Triton add-on enabled: no current viewer.
  Viewer* triton = list.create(0, 0, VK_Triton);
  EXPECT_EQ(list.getCurrent(), nullptr);
  EXPECT_STREQ(list.check(), "Enable at least one Viewer!");
  EXPECT_EQ(list.hasTriton(), 1);
  // OSG and Nimbrel enabled: the Nimbrel viewer is current, OSG only adds to it.
  Viewer* osg = list.create(0, 0, VK_Osg);
  EXPECT_EQ(list.isOsg(), 1);
  Viewer* nimbrel = list.create(0, 0, VK_Nimbrel);
  osg->enabled = 1;
  EXPECT_EQ(list.getCurrent(), nimbrel);
  EXPECT_EQ(list.isNimbrel(), 1);
  EXPECT_EQ(list.isOsg(), 0);
  EXPECT_EQ(list.needsQtGui(), 1);
  EXPECT_EQ(list.isWindowed(), 1);
  EXPECT_EQ(list.hasNimbrel(), 1);
  EXPECT_EQ(list.isOsgActive(), 1);
  EXPECT_EQ(list.findEnabledDef(VK_Osg), osg->definition);
  EXPECT_EQ(triton->enabled, 1);
  // A Qt viewer answers the Qt GUI with its option.
  ViewerList qtList;
  Viewer* qt = qtList.create(0, 0, VK_Qt);
  EXPECT_EQ(qtList.needsQtGui(), 0);
  static_cast<QtViewer*>(qt->definition)->qtGui = 1;
  EXPECT_EQ(qtList.needsQtGui(), 1);
  // Its relink takes the first OpenGL viewer's enabled flag.
  Viewer* gl = qtList.create(0, 0, VK_OpenGL);
  gl->enabled = 0;
  qtList.viewers.relinkAll();
  EXPECT_EQ(static_cast<QtViewer*>(qt->definition)->qtGui, 0);
}

TEST_F(ViewerListTest, DefineBlocksOfEnabledViewersInListOrder) {
  ViewerList list;
  Viewer* osg = list.create(0, 0, VK_Osg);
  list.create(0, 0, VK_Triton);
  list.create(0, 0, VK_Console)->enabled = 0;
  osg->enabled = 1;
  const std::string header = captured([&](FILE* f) { list.generate(f, 45); });
  const size_t o = header.find("#ifndef _VOSG\n"), t = header.find("#ifndef _VTRITON\n");
  ASSERT_NE(o, std::string::npos);
  ASSERT_NE(t, std::string::npos);
  EXPECT_LT(o, t);   // "OSG" sorts before "Triton"
  EXPECT_NE(header.find("#endif\n\n\n\n#ifdef _VOSG\n"), std::string::npos);   // block, empty line, then the kind's lines
  EXPECT_NE(header.find("#include <TritonDrawable.h>\n#endif\n\n"), std::string::npos);
  EXPECT_EQ(header.find("_VConsole"), std::string::npos);
}

TEST_F(ViewerListTest, ExchangeFilesRoundTripAndRefuseOtherTypes) {
  ViewerList list;
  list.create(0, 0, VK_Osg);
  list.create(0, 0, VK_Triton);
  const std::string path = install.dir.file("pair.vwr");
  ASSERT_EQ(list.exportFile(install.dir.file("pair").c_str()), 1);
  EXPECT_EQ(readWholeFile(path).compare(0, 7, "65\t610\n"), 0);
  ViewerList back;
  ASSERT_EQ(back.importFile(path.c_str()), 1);
  ASSERT_EQ(back.viewers.count(), 2);
  EXPECT_STREQ(back.viewers.get(0)->name, "OSG");
  EXPECT_NE(back.viewers.get(0)->id, list.viewers.get(0)->id);   // new ids
  // A bare name goes to the data folder's "shared" folder.
  ASSERT_EQ(dirCreate((inst() + "/Data/shared").c_str()), 1);
  ASSERT_EQ(list.exportFile("bare"), 1);
  EXPECT_NE(readWholeFile(inst() + "/Data/shared/bare.vwr"), "");
  // Another type code: nothing changes.
  std::string other = readWholeFile(path);
  other.replace(0, 2, "66");
  writeWholeFile(install.dir.file("other.vwr"), other);
  EXPECT_EQ(back.importFile(install.dir.file("other.vwr").c_str()), 0);
  EXPECT_EQ(back.viewers.count(), 2);
  EXPECT_EQ(back.importFile(install.dir.file("none.vwr").c_str()), 0);
}

TEST_F(ViewerListTest, DatabaseMemberAnswersAndReadsTheStandInFile) {
  Database db;
  ASSERT_NE(viewerListOf(&db), nullptr);
  ASSERT_NE(db.viewersPart(), nullptr);
  EXPECT_EQ(db.viewersPart()->viewerState(VK_Osg), -1);
  Viewer* osg = viewerListOf(&db)->create(0, 0, VK_Osg);
  EXPECT_EQ(db.viewersPart()->viewerState(VK_Osg), 1);
  osg->enabled = 0;
  EXPECT_EQ(db.viewersPart()->viewerState(VK_Osg), 0);
  EXPECT_EQ(db.viewersPart()->currentIsNimbrel(), 0);
  viewerListOf(&db)->create(0, 0, VK_Nimbrel);
  EXPECT_EQ(db.viewersPart()->currentIsNimbrel(), 1);
  EXPECT_EQ(db.viewers->countObjects(), 2);
  EXPECT_EQ(db.viewers->findObject(TT_Viewer, osg->id), osg);
  // What databases saved before the viewers existed hold reads as an empty list.
  FILE* f = streamOf("0\n3\n0\n");
  ASSERT_EQ(db.viewers->read(f, 610, nullptr), 1);
  std::fclose(f);
  EXPECT_EQ(db.viewers->countObjects(), 0);
  EXPECT_EQ(viewerListOf(&db)->setting, 3);
}

TEST_F(ViewerListTest, QtLaunchSectionIsQuotedAndUnsafeNamesGiveNone) {
  Database db;
  ViewerList* list = viewerListOf(&db);
  Viewer* qt = list->create(0, 0, VK_Qt);
  auto* def = static_cast<QtViewer*>(qt->definition);
  setViewerField(def->buildFolder, 256, "/qt/my build's");
  setViewerField(def->exeName, 80, "front_end");
  db.options.debugBuild = 1;
  std::vector<std::string> sections = viewerLaunchSections(&db);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0],
            "\ncd '/qt/my build'\\''s' || exit 1\ncd 'debug' || exit 1\n'./front_end' &\n");
  struct Case {
    const char* folder;
    const char* exe;
  };
  const Case unsafe[] = {{"/qt/a\nrm -rf x", "front_end"}, {"/qt", "x; reboot"}, {"/qt", ""},
                         {"/qt", "9lives"}};
  for (const Case& c : unsafe) {
    setViewerField(def->buildFolder, 256, c.folder);
    setViewerField(def->exeName, 80, c.exe);
    LogCapture log;
    EXPECT_TRUE(viewerLaunchSections(&db).empty()) << c.exe;
    EXPECT_NE(log.text().find("no launch section"), std::string::npos);
  }
  // Build commands (text only, never run).
  db.options.debugBuild = 0;
  db.options.setBuildPath("/b");
  setViewerField(def->buildFolder, 256, "/qt");
  EXPECT_EQ(captured([&](FILE* f) { def->generate(f, 114); }),
            "\ncd /qt\nnmake -f Makefile.Release 1> /b/io1.err 2> /b/io2.err\n");
}

}  // namespace
