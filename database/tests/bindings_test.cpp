// The database's variable bindings: the ".bdr" file kept through the binding table, and the
// bindings of an entity resolved against its attachments when it is inserted or updated.
#include <gtest/gtest.h>

#include <string>

#include "core/id_counter.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/text_note.h"
#include "platform/fs.h"
#include "database/tests/support/database_folder_test.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "database/tests/support/test_map_area.h"

namespace {

// A behaviour attachment with an interface set of one class parsed from its declarations;
// `definition` is the name of what it instantiates.
class InterfaceAttachment : public InterfaceObject {
 public:
  InterfaceAttachment(const char* definitionName, const char* declarations)
      : InterfaceObject(TT_Logic, definitionName), definition(definitionName) {
    CInterface* c = new CInterface(definitionName);
    c->owner = &set;
    set.add(c);
    c->parseDeclarations(declarations);
  }
  Variable* variable(const char* path) { return set.findPath(path); }
  std::string definition;
};

// The attachment hooks name an attachment's definition.
class DefinitionHooks : public AttachmentHooks {
 public:
  DefinitionHooks() { setAttachmentHooks(this); }
  ~DefinitionHooks() override { setAttachmentHooks(nullptr); }
  const char* targetName(Base* attachment) override {
    InterfaceAttachment* a = dynamic_cast<InterfaceAttachment*>(attachment);
    return a ? a->definition.c_str() : nullptr;
  }
};

class DatabaseBindingsTest : public DatabaseFolderTest {
 protected:
  void TearDown() override {
    guiState = GuiState();
    DatabaseFolderTest::TearDown();
  }
  std::string bdr(const std::string& db) { return dbFile(db, ".bdr"); }
  // A saved database "name" whose bindings file is then replaced by the fixture's text.
  void databaseWithBindings(const std::string& name, const std::string& fixtureName) {
    Database db;
    ASSERT_EQ(db.save(parent.c_str(), name.c_str()), 1);
    writeWholeFile(bdr(name), readWholeFile(fixture("bindings/" + fixtureName)));
  }
};

}  // namespace

TEST_F(DatabaseBindingsTest, BindingsFileLoadsAndSavesByteForByte) {
  databaseWithBindings("B", "four.bdr");
  Database db;
  ASSERT_EQ(db.load(parent.c_str(), "B"), 1);
  ASSERT_EQ(db.bindings.bindings.nbElem(), 4);
  const Binding* b = db.bindings.bindings[0];
  EXPECT_EQ(b->source.kind, 38);
  EXPECT_STREQ(b->source.className, "Motion");
  EXPECT_STREQ(b->target.className, "Display Unit");
  EXPECT_STREQ(db.bindings.bindings[2]->source.className, "");  // "***"
  EXPECT_EQ(db.bindings.bindings[2]->target.kind, TT_Entity);
  ASSERT_EQ(db.save(parent.c_str(), "B"), 1);
  EXPECT_EQ(readWholeFile(bdr("B")), readWholeFile(fixture("bindings/four.bdr")));
  // A template keeps them too.
  ASSERT_EQ(db.saveTemplate("T"), 1);
  Database other;
  ASSERT_EQ(other.loadTemplate("T"), 1);
  EXPECT_EQ(other.bindings.bindings.nbElem(), 4);
}

TEST_F(DatabaseBindingsTest, ACutShortBindingsFileKeepsWhatPrecedesTheFault) {
  databaseWithBindings("C", "cut_short.bdr");
  Database db;
  testing::internal::CaptureStdout();
  ASSERT_EQ(db.load(parent.c_str(), "C"), 1);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("binding 2 of 3 cut short"), std::string::npos) << out;
  ASSERT_EQ(db.bindings.bindings.nbElem(), 1);
  EXPECT_STREQ(db.bindings.bindings[0]->target.variable, "shown_speed");
}

TEST_F(DatabaseBindingsTest, InsertedAndUpdatedEntitiesResolveTheirBoundVariables) {
  MemoryIds ids{100};
  TestMapAreaScope map;
  DefinitionHooks hooks;
  Database db;
  ScnRep* scn = new ScnRep(&db);
  ASSERT_TRUE(db.scenarios.addElem(scn));
  db.bindings.add(BindingEnd(38, "Motion", "speed"), BindingEnd(1, "Display", "shown"));

  EntRep* e = new EntRep(scn, TT_Entity, "Drone");
  InterfaceAttachment* motion = new InterfaceAttachment("Motion", "float speed; //&&\n");
  InterfaceAttachment* display = new InterfaceAttachment("Display", "float shown; //&&\n");
  e->models.addElem(motion);
  e->logics.addElem(display);
  Info* note = new Info(10, 10);
  e->logicNotes.addElem(note);

  ASSERT_EQ(scn->insertEntity(e, 0), 1);
  ResolvedBindings* r = db.bindings.resolvedFor(e);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->pairs.nbElem(), 1);
  EXPECT_EQ(r->pairs[0]->source, motion->variable("speed"));
  EXPECT_EQ(r->pairs[0]->target, display->variable("shown"));
  ASSERT_NE(r->pairs[0]->source, nullptr);
  // The update that insertion runs gives the page notes their entity.
  EXPECT_EQ(note->owner, e);
  EXPECT_EQ(note->ownerId, e->id);
  EXPECT_EQ(note->ownerType, TT_Entity);

  // An attachment added later takes part from the next update on.
  InterfaceAttachment* second = new InterfaceAttachment("Display", "float shown; //&&\n");
  e->knowledges.addElem(second);
  e->update();
  ASSERT_EQ(db.bindings.resolvedFor(e)->pairs.nbElem(), 2);
  EXPECT_EQ(db.bindings.resolvedFor(e)->pairs[1]->target, second->variable("shown"));

  // The current scenario's entities resolve all at once; a deleted entity is unresolved.
  db.bindings.resolved.clean(MDELETE);
  guiState.currentScenario = scn;
  db.bindings.resolveAll();
  ASSERT_NE(db.bindings.resolvedFor(e), nullptr);
  scn->deleteEntity(e);
  EXPECT_EQ(db.bindings.resolved.nbElem(), 0);
}
