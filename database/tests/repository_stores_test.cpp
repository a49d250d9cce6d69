// The repository's stores of scenarios and entities: written with the repository, read back
// by another, and what a damaged store file does to a load.
#include "database/repository_stores.h"

#include <gtest/gtest.h>

#include <string>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/repository.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

class RepositoryStoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = install.dir.file("repo");
    fsMakeDirs(folder.c_str());
  }
  void TearDown() override {
    repositoryScenarios()->clear();
    repositoryServices()->clearStore(TT_Scenario);
    repositoryServices()->clearStore(TT_Entity);
  }
  // A repository "lib" holding the scenario Harbour (one entity, init code) and the entity
  // Scout, with code parts naming them, saved.
  void saveLibrary() {
    Repository repo;
    ScnRep* s = new ScnRep(repositoryHome());
    s->setName("Harbour", 1);
    EntRep* boat = new EntRep(s, TT_Entity, "Boat");
    s->addEntity(boat, 1);
    boat->placeAt(10, 20, 0);
    CodeParts parts;
    char source[] = "// harbour source\n";
    parts.setSource(source);
    repositoryScenarios()->add(s, &parts);
    EntRep* scout = new EntRep(nullptr, TT_Entity, "Scout");
    repositoryEntities()->add(scout, nullptr);
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
  }

  TestInstall install;
  MemoryIds ids;
  TestMapAreaScope maps;
  Database db;
  std::string folder;
};

}  // namespace

TEST_F(RepositoryStoresTest, StoresAreWrittenWithTheRepositoryAndReadBack) {
  saveLibrary();
  const std::string scenarios = readWholeFile(folder + "/lib/Scenario.db");
  EXPECT_EQ(scenarios.compare(0, 7, "17\t610\n"), 0);
  EXPECT_NE(scenarios.find("// harbour source"), std::string::npos);
  EXPECT_EQ(readWholeFile(folder + "/lib/Entity.db").compare(0, 7, "14\t610\n"), 0);
  repositoryServices()->clearStore(TT_Scenario);
  repositoryServices()->clearStore(TT_Entity);
  EXPECT_EQ(repositoryScenarios()->count(), 0);

  Repository repo;
  ASSERT_EQ(repo.load(folder.c_str(), "lib"), 1);
  ScnRep* harbour = repositoryScenarios()->find("Harbour");
  ASSERT_NE(harbour, nullptr);
  ASSERT_EQ(harbour->entityCount(), 1);
  EXPECT_STREQ(harbour->entity(0)->name, "Boat");
  EXPECT_DOUBLE_EQ(harbour->entity(0)->posX(), 10);
  EXPECT_NE(harbour->database, &db) << "stored scenarios share nothing with the open database";
  EXPECT_EQ(currentDatabase(), &db);
  ASSERT_EQ(repositoryScenarios()->parts.nbElem(), 1);
  EXPECT_STREQ(repositoryScenarios()->parts.get(0)->getSource(), "// harbour source\n");
  ASSERT_NE(repositoryEntities()->find("Scout"), nullptr);
  EXPECT_EQ(repositoryEntities()->parts.nbElem(), 1);

  // Removing takes the code parts at the same place along.
  repositoryScenarios()->remove("Harbour");
  EXPECT_EQ(repositoryScenarios()->count(), 0);
  EXPECT_EQ(repositoryScenarios()->parts.nbElem(), 0);
  // A repository without store files has empty stores.
  repositoryEntities()->add(new EntRep(nullptr, TT_Entity, "Stale"), nullptr);
  ASSERT_EQ(repo.save(folder.c_str(), "bare"), 1);
  std::remove((folder + "/bare/Entity.db").c_str());
  ASSERT_EQ(repo.load(folder.c_str(), "bare"), 1);
  EXPECT_EQ(repositoryEntities()->count(), 0);
}

// A store file cut short, naming another kind or holding a record this build cannot read
// refuses the load with its file and line; the repository keeps what it held.
TEST_F(RepositoryStoresTest, DamagedStoreRefusesTheLoadAndChangesNothing) {
  saveLibrary();
  const std::string good = readWholeFile(folder + "/lib/Scenario.db");
  struct Case {
    const char* what;
    std::string text;
    const char* line;   // the line the diagnostic names
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), ": line "},
      {"another kind", "38" + good.substr(2), ": line 1: names kind 38"},
      {"no header", "", ": line 1: no type"},
      {"count beyond the file", "17\t610\n2000000\n", ": line "},
  };
  Repository repo;
  ASSERT_EQ(repo.load(folder.c_str(), "lib"), 1);
  ASSERT_NE(repositoryScenarios()->find("Harbour"), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(fsMakeDirs((folder + "/bad").c_str()));
    writeWholeFile(folder + "/bad.rep", readWholeFile(folder + "/lib.rep"));
    writeWholeFile(folder + "/bad/Scenario.db", c.text);
    LogCapture log;
    EXPECT_EQ(repo.load(folder.c_str(), "bad"), 0);
    EXPECT_NE(log.text().find("bad/Scenario.db" + std::string(c.line)), std::string::npos)
        << log.text();
    EXPECT_NE(repositoryScenarios()->find("Harbour"), nullptr);
    EXPECT_NE(repositoryEntities()->find("Scout"), nullptr);
    EXPECT_EQ(repo.folder, folder + "/lib");
  }
}
