// Viewer definitions: each kind's defaults, extra files and object names, makefile lines,
// define blocks, the windowed and add-on answers, the check messages and copies (the
// engine's definitions: engine/hmi/tests/engine_viewer_kinds.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/paths.h"
#include "database/preferences.h"
#include "dbobj/viewer_list.h"
#include "hmi/tests/viewer_test_env.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"

namespace {

// Pins down how viewer definitions behave for each kind, mostly through tables of cases. A Viewer
// is created for a kind number, its definition is cast to the concrete type to set fields, and the
// text from generate, the yes/no answers or the message from check is compared. Viewers made
// through one ViewerList can influence each other's answers, so tests about neighbours share a
// list while the others use a fresh list or a viewer on its own. rt and inst supply the scratch
// install's folders for the expected paths.
class ViewerDefTest : public ViewerTest {
 protected:
  std::string rt() { return std::string(install.prefs->runtimeFolder); }
  std::string inst() { return install.dir.path(); }
};

TEST_F(ViewerDefTest, EachKindsDefaults) {
  struct Case {
    int kind;
    const char* name;
    std::string source;
  };
  // Kind 8 is left out because it has no definition; it is checked after the loop. An empty source
  // means that the kind has no default main file, or that the product folder it would come from is
  // not set.
  const Case cases[] = {
      {0, "Console", rt() + "/Console/cv_console.cpp"},
      {1, "User", ""},
      {2, "OpenGL", rt() + "/OpenGl/cv_opengl.cpp"},
      {3, "VegaPrime", rt() + "/VegaPrime/crv_vega.cpp"},
      {4, "GEarth", rt() + "/GEarth/cv_gearth.cpp"},
      {5, "OSG", rt() + "/OSG/cv_runtime_osg.cpp"},
      {6, "STK", ""},
      {7, "Delta3D", rt() + "/Delta3D/cv_d3d.cpp"},
      {9, "GLStudio", rt() + "/GL-Studio/glstudio_main.cpp"},
      {10, "Triton", ""},
      {11, "Qt", ""},
      {12, "Nimbrel", ""},   // NIMBREL_DIR unset: no project file at the root
      {13, "SilverLining", ""},
      {14, "OsgEarth", rt() + "/OSG-Earth/cv_runtime_earth.cpp"},
      {15, "Titan", rt() + "/Titan/cv_runtime_titan.cpp"},
  };
  for (const Case& c : cases) {
    Viewer v(0, 0, c.kind);
    // Stops the test for a kind without a definition, since the lines below go through the
    // pointer.
    ASSERT_NE(v.definition, nullptr) << c.kind;
    EXPECT_STREQ(v.kindName(), c.name);
    EXPECT_EQ(std::string(v.definition->sourceFile), c.source) << c.name;
  }
  EXPECT_STREQ(viewerKindName(8), "???");
  EXPECT_EQ(Viewer(0, 0, 8).definition, nullptr);
  // 16 is one past the last kind in the table; an unknown number must give null, not some default
  // kind.
  EXPECT_EQ(makeViewerDef(16, nullptr), nullptr);

  Viewer stk(0, 0, VK_Stk);
  // An ASSERT, because index 20, the last of 21, is read just below.
  ASSERT_EQ(stk.definition->extraFiles.count(), 21);
  EXPECT_EQ(std::string(stk.definition->extraFiles.get(0)), inst() + "/runtime/stk/viewer/AgDrawElem.cpp");
  EXPECT_EQ(std::string(stk.definition->extraFiles.get(20)), inst() + "/runtime/stk/viewer/STKAppSink.cpp");
  // Unset product folders leave the files empty, never a path at the root.
  EXPECT_STREQ(static_cast<TritonViewer*>(Viewer(0, 0, VK_Triton).definition)->configFile, "");
  // The temporary viewer lives until the end of the whole statement, so the field is still valid
  // while it is compared. Keeping the pointer for a later line would leave it dangling.
  EXPECT_STREQ(static_cast<Delta3DViewer*>(Viewer(0, 0, VK_Delta3D).definition)->mapFile, "");
  {
    // The variables are set before the viewers below are created, because the default paths are
    // filled in at creation: /opt/delta becomes /opt/delta/examples/data/demoMap.
    EnvVar delta("DELTA_ROOT", "/opt/delta");
    EnvVar tri("TRITON_PATH", "/opt/triton");
    EnvVar nmb("NIMBREL_DIR", "/opt/nimbrel");
    Viewer d3d(0, 0, VK_Delta3D);
    EXPECT_STREQ(static_cast<Delta3DViewer*>(d3d.definition)->mapFile, "/opt/delta/examples/data/demoMap");
    ASSERT_EQ(d3d.definition->extraFiles.count(), 1);
    // The base source is already in the list from creation, so adding it again must leave the
    // count at 1.
    static_cast<Delta3DViewer*>(d3d.definition)->addBaseSource();
    EXPECT_EQ(d3d.definition->extraFiles.count(), 1);
    EXPECT_STREQ(static_cast<TritonViewer*>(Viewer(0, 0, VK_Triton).definition)->configFile,
                 "/opt/triton/Resources/Triton.config");
    Viewer nimbrel(0, 0, VK_Nimbrel);
    EXPECT_STREQ(nimbrel.definition->sourceFile, "/opt/nimbrel/Gui/Projects/Nimbrel-vc140.pro");
    EXPECT_STREQ(static_cast<NimbrelViewer*>(nimbrel.definition)->buildFolder, "/opt/nimbrel");
  }
  EXPECT_EQ(std::string(static_cast<QtViewer*>(Viewer(0, 0, VK_Qt).definition)->buildFolder),
            inst() + "/Runtime/Qt/");
}

TEST_F(ViewerDefTest, AddFileTakesSlashesAndKeepsTheLastOfEqualNames) {
  Viewer v(0, 0, VK_User);
  ViewerDef* def = v.definition;
  // Stored with forward slashes, as C:/Work/Src/a.cpp. The third call names the same file in
  // another case, so this entry goes and the new spelling is added at the end, which puts
  // /other/b.cpp first.
  def->addFile("C:\\Work\\Src\\a.cpp");
  def->addFile("/other/b.cpp");
  def->addFile("c:/work/src/A.CPP");
  ASSERT_EQ(def->extraFiles.count(), 2);
  EXPECT_STREQ(def->extraFiles.get(0), "/other/b.cpp");
  EXPECT_STREQ(def->extraFiles.get(1), "c:/work/src/A.CPP");
  // Removal ignores case as well, so this matches /other/b.cpp.
  def->removeFile("/OTHER/B.cpp");
  EXPECT_EQ(def->extraFiles.count(), 1);
}

TEST_F(ViewerDefTest, MakefileSectionsAndObjectNames) {
  Viewer v(0, 0, VK_User);
  ViewerDef* def = v.definition;
  // Two dots in the name: the object must be main.obj, cut at the first dot and not at the last.
  setViewerField(def->sourceFile, 256, "/src/main.c.cpp");
  // Section 79 lists the objects and 78 the erase commands. Both are built from the same files, so
  // their object names have to agree or a clean would miss some.
  EXPECT_EQ(captured([&](FILE* f) { def->generate(f, 79); }), " \"$(INTDIR)/main.obj\" \n");
  EXPECT_EQ(captured([&](FILE* f) { def->generate(f, 78); }), "  -@erase \"$(INTDIR)/main.obj\"\n");
  def->addFile("/src/res.rc");
  def->addFile("/src/tool.cc");
  // A backslash continues the list and must follow each entry except the last, or the makefile
  // would run on into the next line. A .rc file becomes .res, while tool.cc becomes toolc.obj.
  EXPECT_EQ(captured([&](FILE* f) { def->generate(f, 79); }),
            " \"$(INTDIR)/main.obj\" \\\n"
            "  \"$(INTDIR)/res.res\" \\\n"
            "  \"$(INTDIR)/toolc.obj\" \n");
  EXPECT_EQ(captured([&](FILE* f) { def->generate(f, 78); }),
            "  -@erase \"$(INTDIR)/main.obj\"\n"
            "  -@erase \"$(INTDIR)/res.res\"\n"
            "  -@erase \"$(INTDIR)/toolc.obj\"\n");
  // Section 80 holds one build rule per file, the main source first. The resource file goes
  // through $(RSC) with its output named by /Fo, the C++ files through $(CPP).
  EXPECT_EQ(captured([&](FILE* f) { def->generate(f, 80); }),
            "\nSOURCE=/src/main.c.cpp \n"
            "\"$(INTDIR)/main.obj\" : $(SOURCE) \"$(INTDIR)\" \n"
            " $(CPP) $(CPP_PROJ) $(SOURCE)\n"
            "\nSOURCE=/src/res.rc \n"
            "\"$(INTDIR)/res.res\" : $(SOURCE) \"$(INTDIR)\" \n"
            "  $(RSC) $(RSC_PROJ) /Fo\"Release/res.res\" $(SOURCE)\n"
            "\nSOURCE=/src/tool.cc \n"
            "\"$(INTDIR)/toolc.obj\" : $(SOURCE) \"$(INTDIR)\" \n"
            "  $(CPP) $(CPP_PROJ) $(SOURCE)\n");
  EXPECT_EQ(captured([&](FILE* f) { def->generate(f, 45); }), "");
}

TEST_F(ViewerDefTest, KindSpecificSectionsAndDefines) {
  ViewerList list;
  auto* osg = static_cast<OsgViewer*>(list.create(0, 0, VK_Osg)->definition);
  EXPECT_NE(std::string(osg->defineBlock()).find("#define _VOSG 34  // Viewer OpenSceneGraph\n"),
            std::string::npos);
  // The version field goes straight into the define, 34 being the value a new viewer starts with.
  // The blank after 36 in the searched text keeps a longer number from matching.
  osg->osgVersion = 36;
  EXPECT_NE(std::string(osg->defineBlock()).find("#define _VOSG 36 "), std::string::npos);
  // The include sits inside #ifdef _VOSG, so the header is pulled in only where the define block
  // above has been seen.
  EXPECT_EQ(captured([&](FILE* f) { osg->generate(f, 45); }),
            "\n\n#ifdef _VOSG\n#include \"" + std::string(osg->headerFile) + "\"\n#endif\n\n");
  // STK: mode 1 writes nothing at all and makes the engine windowed; mode 2 its header.
  Viewer stkViewer(0, 0, VK_Stk);
  auto* stk = static_cast<StkViewer*>(stkViewer.definition);
  setViewerField(stk->headerFile, 256, "stk.h");
  stk->mode = 1;
  // Covers both include sections and the three makefile sections, so in this mode nothing of the
  // viewer reaches the generated project.
  for (int section : {0, 45, 78, 79, 80}) EXPECT_EQ(captured([&](FILE* f) { stk->generate(f, section); }), "");
  EXPECT_EQ(stk->isWindowsApp(), 1);
  stk->mode = 2;
  // Here the header is written in angle brackets, unlike the quoted OSG one.
  EXPECT_EQ(captured([&](FILE* f) { stk->generate(f, 0); }), "#include <stk.h>\n");
  EXPECT_EQ(stk->isWindowsApp(), 0);
  // Triton writes only as an add-on (mode 0).
  Viewer tritonViewer(0, 0, VK_Triton);
  auto* triton = static_cast<TritonViewer*>(tritonViewer.definition);
  setViewerField(triton->headerFile, 256, "Triton.h");
  EXPECT_EQ(captured([&](FILE* f) { triton->generate(f, 0); }), "#include <Triton.h>\n");
  triton->mode = 1;
  EXPECT_EQ(captured([&](FILE* f) { triton->generate(f, 0); }), "");
  Viewer earth(0, 0, VK_OsgEarth);
  const std::string undefs = captured([&](FILE* f) { earth.definition->generate(f, 128); });
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix;
  // the text printed on failure is the whole block.
  EXPECT_EQ(undefs.rfind("\n\n#ifdef _VOsgEarth\n#undef OK    \n", 0), 0u) << undefs;
  EXPECT_NE(undefs.find("#define ALL  1112 \n#endif\n\n"), std::string::npos);
}

TEST_F(ViewerDefTest, WindowedAndAddOnAnswers) {
  // The list is shared on purpose: whether a viewer is an add-on depends on the others in it.
  ViewerList list;
  Viewer* gl = list.create(0, 0, VK_OpenGL);
  Viewer* triton = list.create(0, 0, VK_Triton);
  Viewer* glstudio = list.create(0, 0, VK_GlStudio);
  EXPECT_EQ(gl->definition->isWindowsApp(), 1);
  EXPECT_EQ(gl->definition->isAddOn(), 0);
  EXPECT_EQ(triton->definition->isAddOn(), 1);     // mode 0
  // Being an add-on does not rule out being windowed; the two answers are separate.
  EXPECT_EQ(triton->definition->isWindowsApp(), 1);
  static_cast<TritonViewer*>(triton->definition)->mode = 1;
  EXPECT_EQ(triton->definition->isAddOn(), 0);
  // Beside an enabled Nimbrel viewer the graphic kinds only add to it.
  Viewer* nimbrel = list.create(0, 0, VK_Nimbrel);
  EXPECT_EQ(gl->definition->isAddOn(), 1);
  // Triton is in mode 1 here and had just answered 0, so this 1 comes from the Nimbrel viewer and
  // not from its own mode.
  EXPECT_EQ(triton->definition->isAddOn(), 1);
  // Disabling is enough; the viewer stays in the list and no longer counts.
  nimbrel->enabled = 0;
  EXPECT_EQ(gl->definition->isAddOn(), 0);
  // GL Studio is windowed when its main source holds WinMain.
  const std::string source = install.dir.file("glstudio_main.cpp");
  writeWholeFile(source, "int WinMain() { return 0; }\n");
  // The file with WinMain exists already, but sourceFile still holds the default path, so the
  // answer must be 0 until the field points at it.
  EXPECT_EQ(glstudio->definition->isWindowsApp(), 0);
  setViewerField(glstudio->definition->sourceFile, 256, source.c_str());
  EXPECT_EQ(glstudio->definition->isWindowsApp(), 1);
}

TEST_F(ViewerDefTest, CheckMessages) {
  const std::string present = install.dir.file("present.h");
  writeWholeFile(present, "\n");
  const std::string folder = install.dir.path();
  struct Case {
    int kind;
    std::function<void(ViewerDef*)> set;
    const char* message;   // null: none
  };
  // Makes a row's set function that puts path into the header field and empties the source field,
  // so that a missing source cannot be what check reports. The closure keeps just the pointer,
  // which is fine for the string literals passed here.
  auto header = [](const char* path) {
    return [path](ViewerDef* d) {
      // The header field belongs to the concrete kinds and not to ViewerDef, hence the casts. For
      // a kind outside these three h would stay null, so header suits the User, OSG and Delta3D
      // rows.
      char* h = nullptr;
      if (auto* u = dynamic_cast<UserViewer*>(d)) h = u->headerFile;
      if (auto* o = dynamic_cast<OsgViewer*>(d)) h = o->headerFile;
      if (auto* t = dynamic_cast<Delta3DViewer*>(d)) h = t->headerFile;
      setViewerField(h, 256, path);
      setViewerField(d->sourceFile, 256, "");
    };
  };
  // Each row spoils one thing in an otherwise default definition and gives the exact message, line
  // breaks included. Rows for the same kind follow the stages of its check: for Qt first the build
  // folder, then the program name, then the source file. Triton needs no change, because it stands
  // alone in its list and asks for a graphic viewer.
  const Case cases[] = {
      {VK_Console, [](ViewerDef*) {}, "Source file not found \nfor Viewer: Console"},
      {VK_Console, [&](ViewerDef* d) { setViewerField(d->sourceFile, 256, present.c_str()); }, nullptr},
      {VK_User, header("/missing.h"), "Header file not found \nfor User Viewer: User"},
      {VK_Osg, header("/missing.h"), "Header file not found for Viewer OSG"},
      {VK_Delta3D, header("/missing.h"), "Header file not found for Viewer Delta3D"},
      {VK_VegaPrime, [](ViewerDef* d) { static_cast<VegaPrimeViewer*>(d)->generation = 0; },
       "VegaPrime3 is no more supported in v7.\nYou need v6 with vc90"},
      {VK_VegaPrime, [](ViewerDef* d) { setViewerField(static_cast<VegaPrimeViewer*>(d)->headerFile, 256, "/m.h"); },
       "Header file not found for Viewer VegaPrime"},
      {VK_VegaPrime, [&](ViewerDef* d) {
         // The header has to exist here, or the header message of the row before would come
         // instead of the one about the ACF file.
         auto* vp = static_cast<VegaPrimeViewer*>(d);
         setViewerField(vp->headerFile, 256, present.c_str());
         setViewerField(vp->acfFile, 256, "/m.acf");
       }, "ACF file not found for Viewer VegaPrime"},
      {VK_OsgEarth, [](ViewerDef*) {}, "Config file not found for Viewer OsgEarth"},
      {VK_Stk, [](ViewerDef* d) {
         // The mode decides what is looked at: mode 1 reports the scenario file, mode 2 in the
         // next row the header.
         auto* s = static_cast<StkViewer*>(d);
         s->mode = 1;
         setViewerField(s->scenarioFile, 256, "/m.sc");
       }, "STK Viewer: Cannot find Scenario File!"},
      {VK_Stk, [](ViewerDef* d) {
         auto* s = static_cast<StkViewer*>(d);
         s->mode = 2;
         setViewerField(s->headerFile, 256, "/m.h");
       }, "Header file not found for Viewer STK"},
      {VK_Triton, [](ViewerDef*) {}, "Open an OpenScenGraph/Delta3D Viewer"},
      {VK_SilverLining, [](ViewerDef* d) {
         auto* s = static_cast<SilverLiningViewer*>(d);
         s->mode = 1;
         setViewerField(s->headerFile, 256, "/m.h");
       }, "Header file not found for Viewer SilverLining"},
      {VK_SilverLining, [](ViewerDef* d) {
         auto* s = static_cast<SilverLiningViewer*>(d);
         s->mode = 1;
         setViewerField(s->configFile, 256, "/m.config");
       }, "Config file not found for Viewer SilverLining"},
      {VK_Qt, [](ViewerDef* d) { setViewerField(static_cast<QtViewer*>(d)->buildFolder, 256, "/no/such"); },
       "Build Directory not found for Viewer Qt"},
      {VK_Qt, [&](ViewerDef* d) { setViewerField(static_cast<QtViewer*>(d)->buildFolder, 256, folder.c_str()); },
       "No Qt executable name"},
      {VK_Qt, [&](ViewerDef* d) {
         // Folder and program name are both valid here, so the check gets as far as the source
         // file.
         auto* q = static_cast<QtViewer*>(d);
         setViewerField(q->buildFolder, 256, folder.c_str());
         setViewerField(q->exeName, 80, "gui");
         setViewerField(d->sourceFile, 256, "/m.cpp");
       }, "Source file not found \nfor Viewer: Qt"},
      {VK_Nimbrel, [](ViewerDef*) {}, "Project file not found \nfor Viewer: Nimbrel"},
      {VK_Nimbrel, [&](ViewerDef* d) { setViewerField(d->sourceFile, 256, present.c_str()); },
       "Build Directory not found for Nimbrel: Nimbrel"},
  };
  for (const Case& c : cases) {
    // A new list for each row, so no viewer left from an earlier one can change the answer;
    // Triton's message depends on there being no OSG viewer.
    ViewerList list;
    Viewer* v = list.create(0, 0, c.kind);
    v->enabled = 1;
    c.set(v->definition);
    // Asks the definition directly, while the last line of this test goes through the viewer,
    // where being disabled gives null.
    const char* m = v->definition->check();
    if (c.message == nullptr)
      EXPECT_EQ(m, nullptr) << c.kind;
    else
      EXPECT_STREQ(m, c.message) << c.kind;
  }
  // Triton in mode 0 is content with a disabled OSG viewer; a disabled viewer checks nothing.
  ViewerList list;
  Viewer* triton = list.create(0, 0, VK_Triton);
  // Its mere presence in the list satisfies Triton, enabled or not.
  Viewer* osg = list.create(0, 0, VK_Osg);
  osg->enabled = 0;
  EXPECT_EQ(triton->definition->check(), nullptr);
  EXPECT_EQ(osg->check(), nullptr);
}

TEST_F(ViewerDefTest, ACopyBelongsToTheViewerThatHoldsIt) {
  ViewerList list;
  Viewer* original = list.create(0, 0, VK_Osg);
  static_cast<OsgViewer*>(original->definition)->trackedId = 12;
  original->definition->addFile("/x/a.cpp");
  auto* copy = static_cast<Viewer*>(original->duplicate());
  // The copy is not in a list until it is added. In this list it goes by the name OSG2, beside the
  // original OSG, as the message further down shows.
  list.add(copy);
  copy->enabled = 1;
  ASSERT_NE(copy->definition, original->definition);
  // A copied definition must point at its new viewer. If it kept the original as owner, its
  // messages and its look at neighbouring viewers would go by the wrong one.
  EXPECT_EQ(copy->definition->owner, copy);
  EXPECT_EQ(copy->shown, 1);
  EXPECT_EQ(static_cast<OsgViewer*>(copy->definition)->trackedId, 12);
  ASSERT_EQ(copy->definition->extraFiles.count(), 1);
  // Different pointers mean that the file names were copied too, so removing a file from one
  // viewer leaves the other's list intact.
  EXPECT_NE(copy->definition->extraFiles.get(0), original->definition->extraFiles.get(0));
  // With the header emptied, the missing source file is what check reports.
  setViewerField(static_cast<OsgViewer*>(copy->definition)->headerFile, 256, "");
  setViewerField(copy->definition->sourceFile, 256, "/missing.cpp");
  EXPECT_STREQ(copy->definition->check(), "Source file not found \nfor Viewer: OSG2");
  // The OSG kind forgets a tracked object that goes.
  Viewer other(0, 0, VK_Console);
  // Matches the trackedId of 12 that the copy took over. The id is what counts: other is a Console
  // viewer outside the list.
  other.id = 12;
  copy->unlink(&other);
  // -1 stands for no tracked object, so the copy does not go on following an id that is gone.
  EXPECT_EQ(static_cast<OsgViewer*>(copy->definition)->trackedId, -1);
}

}  // namespace
