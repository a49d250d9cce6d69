// The model manager's list record, its files in the database folder, the type lists and the
// MATLAB settings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "platform/fs.h"
#include "models/tests/support/model_test_env.h"

namespace {

// Reads a list record text of that version into the list (no folder).
int loadText(ModelInstall& install, ModelList& list, const std::string& text, int version,
             const char* folder = nullptr) {
  install.write("list.txt", text);
  FILE* f = fopen(install.path("list.txt").c_str(), "r");
  int ok = list.load(f, version, folder);
  fclose(f);
  return ok;
}

std::string saveText(ModelInstall& install, ModelList& list, const char* folder = nullptr) {
  FILE* f = fopen(install.path("out.txt").c_str(), "w");
  list.save(f, folder);
  fclose(f);
  return install.read("out.txt");
}

TEST(ModelListRecord, VersionGates) {
  ModelInstall install;
  const std::string full = "0\nlib\nm-files\n/opt/ml\n/opt/ml/mcc\n2\nR2020a\n";
  struct Case {
    int version;
    const char* lib;
    const char* matlab;
    int build;
    const char* release;
  } cases[] = {
      {180, "matlab", "", 0, ""},
      {181, "lib", "", 0, ""},
      {184, "lib", "", 2, ""},
      {308, "lib", "/opt/ml", 2, ""},
      {521, "lib", "/opt/ml", 2, "R2020a"},
  };
  for (const Case& c : cases) {
    // Lines absent in the version are not in the file.
    std::string text = "0\n";
    if (c.version > 180) text += "lib\nm-files\n";
    if (c.version > 307) text += "/opt/ml\n/opt/ml/mcc\n";
    if (c.version > 183) text += "2\n";
    if (c.version > 520) text += "R2020a\n";
    ModelList list;
    ASSERT_EQ(1, loadText(install, list, text, c.version)) << c.version;
    EXPECT_STREQ(c.lib, list.libName) << c.version;
    EXPECT_STREQ(c.matlab, list.matlabPath) << c.version;
    EXPECT_EQ(c.build, list.matlabBuild) << c.version;
    EXPECT_STREQ(c.release, list.release) << c.version;
  }
  // Kept as read, the build state written as 0 or 1.
  ModelList list;
  ASSERT_EQ(1, loadText(install, list, full, 610));
  EXPECT_EQ("0\nlib\nm-files\n/opt/ml\n/opt/ml/mcc\n1\nR2020a\n", saveText(install, list));
  // Cut short: refused, the list as it was.
  for (size_t cut : {full.size() - 8, (size_t)5}) {
    LogText log;
    EXPECT_EQ(0, loadText(install, list, full.substr(0, cut), 610)) << cut;
    EXPECT_STREQ("lib", list.libName);
  }
}

TEST(ModelListRecord, InlineRoundTripAndForeignMembers) {
  ModelInstall install;
  ModelList list;
  setCurrentModelList(&list);
  ModelRep* a = list.createModel("Alpha");
  a->createMember(TT_DataModel, 10, 10, "Speed");
  a->createMember(TT_Component, 20, 20, "");
  a->createMember(TT_Text, 30, 30, nullptr);
  list.createModel("Beta")->createMember(TT_DataModel, 0, 0, "Speed");
  std::string text = saveText(install, list);
  ModelList back;
  setCurrentModelList(&back);
  ASSERT_EQ(1, loadText(install, back, text, 610));
  back.relinkAll();
  ASSERT_EQ(2, back.modelCount());
  ModelRep* alpha = back.findModel("Alpha");
  ASSERT_NE(nullptr, alpha);
  EXPECT_EQ(1, alpha->count(TT_Component));
  EXPECT_EQ(1, alpha->count(TT_Text));
  EXPECT_NE(nullptr, back.findObject(TT_DataModel, "Speed2"));
  EXPECT_EQ(alpha, alpha->dataModels.get(0)->model);
  EXPECT_EQ(text, saveText(install, back));

  // A model whose Simulink list claims two members that are not there: refused, naming them.
  std::string foreign = text;
  const std::string marker = "0\n0\n0\n0\n100\t250\nNULL\nBeta";
  size_t at = foreign.find(marker);
  ASSERT_NE(std::string::npos, at) << foreign;
  foreign.replace(at, 4, "0\n2\n");   // Alpha: two Simulink components
  LogText log;
  EXPECT_EQ(0, loadText(install, back, foreign, 610));
  EXPECT_NE(std::string::npos, log.text().find("Simulink components")) << log.text();
  EXPECT_EQ(2, back.modelCount());
  setCurrentModelList(nullptr);
}

TEST(ModelListRecord, TypeLists) {
  ModelInstall install;
  install.write("Model/comps.lst",
                "// comment\n"
                "+ group\n"
                "\n"
                "x\t  Radar\t\tsensors/radar.h\t  radlib\r\n"
                "x\tThree\tfields\n"
                "x\tFive\ta\tb\tc\n");
  install.write("Model/dmods.lst", "   // also a comment\ny\tPos\tpos.h\tposlib\n");
  Database db;
  db.options.list_cmp.addElem(strdup("comps.lst"));
  db.options.list_cmp.addElem(strdup("missing.lst"));
  db.options.list_dml.addElem(strdup("dmods.lst"));
  ModelList* list = dynamic_cast<ModelList*>(db.models);
  ASSERT_NE(nullptr, list);
  list->relinkAll();
  ASSERT_EQ(1, list->comp_list.count());
  ModelTypeRecord* r = list->findType(TT_Component, "Radar");
  ASSERT_NE(nullptr, r);
  EXPECT_STREQ("sensors/radar.h", r->header);
  EXPECT_STREQ("radlib", r->library);
  EXPECT_EQ(nullptr, list->findType(TT_DataModel, "Radar"));
  EXPECT_NE(nullptr, list->findType(ALL, "Pos"));
  EXPECT_EQ(nullptr, list->findType(TT_Model, "Pos"));
  // A bound data model takes header and library from its class on relink.
  ModelRep* m = list->createModel("M");
  DModRep* pos = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "Pos"));
  pos->headerBound = 1;
  pos->relink();
  EXPECT_STREQ("pos.h", pos->header);
  EXPECT_STREQ("poslib", pos->library);
  EXPECT_EQ(1, pos->headerMissing);
  EXPECT_STREQ("Object:Pos\nCannot find Header file!", pos->check());
}

TEST(ModelListRecord, MatlabSettings) {
  ModelInstall install;
  fsMakeDirs(install.path("R2019b").c_str());
  fsMakeDirs(install.path("Program Files (x86)/R2013a").c_str());
  Preferences* p = preferences();
  int host64 = p->host64;
  struct Case {
    std::string folder;
    int host64;
    const char* tail;
    int year;
  } cases[] = {
      {install.path("R2019b"), 1, "/bin/win64/mcc.exe", 2019},
      {install.path("R2019b"), 0, "/bin/win32/mcc.exe", 2019},
      {install.path("Program Files (x86)/R2013a"), 1, "/bin/win32/mcc.exe", 2013},
      {install.root(), 1, "/bin/win64/mcc.exe", 0},
  };
  for (const Case& c : cases) {
    setenv("MATLAB", c.folder.c_str(), 1);
    p->host64 = c.host64;
    ModelList list;
    EXPECT_EQ(c.folder, list.matlabPath);
    EXPECT_EQ(c.folder + c.tail, list.compilerPath);
    EXPECT_EQ(c.year, matlabReleaseYear) << c.folder;
  }
  // A stored folder that exists stays; one that does not follows the environment.
  ModelList list;
  list.setMatlabFolder(install.path("R2019b").c_str());
  setenv("MATLAB", install.root().c_str(), 1);
  list.setMatlabPath();
  EXPECT_EQ(install.path("R2019b"), list.matlabPath);
  list.setMatlabFolder("/no/such/R2010a");
  unsetenv("MATLAB");
  list.setMatlabPath();
  EXPECT_STREQ("", list.matlabPath);
  EXPECT_STREQ("", list.compilerPath);
  p->host64 = host64;
}

// Databases saved with their folder (one file a model); the setting comes back afterwards.
class ModelListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    withoutFolder = preferences()->saveWithoutFolder;
    preferences()->saveWithoutFolder = 0;
  }
  void TearDown() override { preferences()->saveWithoutFolder = withoutFolder; }
  ModelInstall install;
  int withoutFolder = 1;
};

// Saves the database in folder mode, loads it into another, saves that, and compares.
TEST_F(ModelListFiles, FolderSaveReloadGivesIdenticalFiles) {
  {
    Database db;
    ModelList* list = dynamic_cast<ModelList*>(db.models);
    ASSERT_NE(nullptr, list);
    ModelRep* engine = list->createModel("Engine");
    ModelRep* body = list->createModel("Body");
    engine->createMember(TT_Component, 10, 10, "");
    DModRep* d = static_cast<DModRep*>(body->createMember(TT_DataModel, 20, 20, "State"));
    d->setInherit("Cpt");
    ASSERT_EQ(1, db.save(install.root().c_str(), "one"));
    // Relinked as a load relinks and saved again once the folder numbers the ids (the
    // networks' standard types are in the file with their ids).
    db.relinkAll();
    ASSERT_EQ(1, db.save(install.root().c_str(), "one"));
    std::string engineFile = install.read("one/Engine.mdl");
    std::string bodyFile = install.read("one/Body.mdl");
    std::string mainFile = install.read("one/one.db");
    ASSERT_EQ(0u, engineFile.find("38\t610\n"));

    Database again;
    ASSERT_EQ(1, again.load(install.root().c_str(), "one"));
    ModelList* back = dynamic_cast<ModelList*>(again.models);
    ASSERT_EQ(2, back->modelCount());
    DModRep* state = static_cast<DModRep*>(back->findObject(TT_DataModel, "State"));
    ASSERT_NE(nullptr, state);
    EXPECT_EQ(back->findObject(TT_Component, "Cpt"), state->parent);
    ASSERT_EQ(1, again.save(install.root().c_str(), "one"));
    EXPECT_EQ(engineFile, install.read("one/Engine.mdl"));
    EXPECT_EQ(bodyFile, install.read("one/Body.mdl"));
    // The main file differs only in the random database id of its second line.
    auto tail = [](const std::string& s) { return s.substr(s.find('\n', s.find('\n') + 1)); };
    EXPECT_EQ(tail(mainFile), tail(install.read("one/one.db")));
  }
}

TEST_F(ModelListFiles, BrokenAndUnwritableModelFiles) {
  {
    Database db;
    ModelList* list = dynamic_cast<ModelList*>(db.models);
    list->createModel("Good")->createMember(TT_DataModel, 0, 0, "Kept");
    list->createModel("Cut")->createMember(TT_DataModel, 0, 0, "Lost");
    ASSERT_EQ(1, db.save(install.root().c_str(), "db"));
    std::string cut = install.read("db/Cut.mdl");
    install.write("db/Cut.mdl", cut.substr(0, cut.size() / 2));
    {
      LogText log;
      Database again;
      ASSERT_EQ(1, again.load(install.root().c_str(), "db"));
      ModelList* back = dynamic_cast<ModelList*>(again.models);
      EXPECT_EQ(1, back->modelCount());
      EXPECT_NE(nullptr, back->findObject(TT_DataModel, "Kept"));
      EXPECT_NE(std::string::npos, log.text().find("Cut.mdl")) << log.text();
    }
    // A model file whose MATLAB list claims a member that is not there is not loaded.
    std::string good = install.read("db/Good.mdl");
    size_t at = good.rfind("\n0\n0\n0\n");
    ASSERT_NE(std::string::npos, at);
    install.write("db/Good.mdl", good.substr(0, at) + "\n1\n0\n0\n");
    {
      LogText log;
      Database again;
      EXPECT_EQ(1, again.load(install.root().c_str(), "db"));
      EXPECT_EQ(nullptr, dynamic_cast<ModelList*>(again.models)->findModel("Good"));
      EXPECT_NE(std::string::npos, log.text().find("MATLAB functions")) << log.text();
    }
    // An unwritable model file: a message, the save goes on.
    install.write("db/Good.mdl", good);
    if (getuid() != 0) {
      chmod(install.path("db").c_str(), 0555);
      EXPECT_EQ(0, db.save(install.root().c_str(), "db"));
      chmod(install.path("db").c_str(), 0755);
      ASSERT_NE(nullptr, db.messages);
      EXPECT_NE(std::string::npos, std::string(db.messages).find("Model <Good> is read-only!"));
    }
  }
}

TEST_F(ModelListFiles, StandInRecordsLoad) {
  // What the database wrote before the model manager existed: no models, the settings.
  ModelList list;
  ASSERT_EQ(1, loadText(install, list, "0\nmatlab\n***\n***\n***\n0\n***\n", 610));
  EXPECT_EQ(0, list.modelCount());
  EXPECT_STREQ("matlab", list.libName);
  EXPECT_STREQ("", list.mfileFolder);
  EXPECT_EQ("0\nmatlab\n***\n***\n***\n0\n***\n", saveText(install, list));
}

}  // namespace

// An engine skips a model file it cannot write without a message; the others are written.
TEST_F(ModelListFiles, EngineSavesWithoutReadOnlyMessage) {
  Database db;
  ModelList* list = dynamic_cast<ModelList*>(db.models);
  ASSERT_NE(nullptr, list);
  list->createModel("Good");
  list->createModel("Bad");
  expectEngineSavesSilently(install, db, "Good.mdl", "Bad.mdl",
                            [list](FILE* f, const char* folder) { return list->save(f, folder); });
}

// The object lists a model hands out are views: building them leaves every member in its
// model (they used to be taken over, emptying the model's lists).
TEST(ModelListRecord, ObjectListsLeaveTheMembersInTheirModel) {
  ModelInstall install;
  Database db;
  ModelList* list = dynamic_cast<ModelList*>(db.models);
  ASSERT_NE(nullptr, list);
  ModelRep* m = list->createModel("M");
  m->createMember(TT_DataModel, 0, 0, "Pos");
  m->createMember(TT_DataModel, 0, 0, "Speed");
  m->createMember(TT_Component, 0, 0, "Radar");
  const auto held = [&](int kind) { return m->listOf(kind)->members.count(); };
  struct Case { const char* what; std::function<GfxObjList*()> build; int expected; };
  const Case cases[] = {
      {"getObjList1", [&] { return m->getObjList1(); }, 3},
      {"getObjList2(ALL)", [&] { return m->getObjList2(ALL); }, 3},
      {"getObjList2(data models)", [&] { return m->getObjList2(TT_DataModel); }, 2},
      {"getAll(components)", [&] { return m->getAll(TT_Component); }, 1},
  };
  for (const Case& c : cases) {
    for (int pass = 0; pass < 2; pass++) {
      GfxObjList* view = c.build();
      EXPECT_EQ(c.expected, view->count()) << c.what << " pass " << pass;
      if (std::string(c.what).rfind("getAll", 0) == 0) delete view;
      EXPECT_EQ(2, held(TT_DataModel)) << c.what;
      EXPECT_EQ(1, held(TT_Component)) << c.what;
    }
  }
}
