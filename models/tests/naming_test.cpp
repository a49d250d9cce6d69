// Names of models and members across the model manager, and the manager's questions.
#include <gtest/gtest.h>

#include <string>

#include "core/type_codes.h"
#include "dbobj/interface_services.h"
#include "dbobj/services.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/tests/support/model_test_env.h"

namespace {

// Checks how the model manager names, finds, orders and removes models and their members, mostly
// with small setups of one or two models. The fixture makes its own list the current manager
// before a test and clears that setting in TearDown, which runs while the list still exists, so
// the global setting does not outlast the object it points to. Tests create models through the
// list and members through a model, then ask the list or the service interfaces about them. The
// install folder is declared before the list and is therefore destroyed after it.
class ModelNaming : public ::testing::Test {
 protected:
  void SetUp() override { setCurrentModelList(&list); }
  void TearDown() override { setCurrentModelList(nullptr); }
  ModelInstall install;
  ModelList list;
};

// A taken model name gets a number counted from 2, and an empty name is replaced by the tag Mdl.
TEST_F(ModelNaming, ModelsTakeNumberedNames) {
  ModelRep* a = list.createModel("Engine");
  ModelRep* b = list.createModel("Engine");
  ModelRep* c = list.createModel("Engine");
  EXPECT_STREQ("Engine", a->name);
  EXPECT_STREQ("Engine2", b->name);
  EXPECT_STREQ("Engine3", c->name);
  EXPECT_EQ(150, a->y);
  EXPECT_EQ(250, b->y);
  EXPECT_EQ(350, c->y);   // 100 below the lowest of the others
  ModelRep* d = list.createModel("");
  EXPECT_STREQ("Mdl", d->name);
  EXPECT_EQ(1, list.renameModel("Mdl", "Body"));
  // The first model still holds Engine, so the rename returns 0. The lookup below shows that the
  // refused model kept the name Body.
  EXPECT_EQ(0, list.renameModel("Body", "Engine"));
  EXPECT_EQ(d, list.findModel("Body"));
}

TEST_F(ModelNaming, MemberNamesAreUniqueAcrossTheManager) {
  ModelRep* m1 = list.createModel("M1");
  ModelRep* m2 = list.createModel("M2");
  struct Step {
    ModelRep* model;
    int kind;
    const char* name;
    const char* expected;
  } steps[] = {
      {m1, TT_DataModel, "Speed", "Speed"},   // free
      {m2, TT_DataModel, "Speed", "Speed2"},  // the manager knows it; numbered in the list
      {m1, TT_Component, "Radar", "Cpt"},     // a new component is named after its tag
      {m2, TT_Component, "Radar", "Cpt2"},
      {m1, TT_DataModel, "Radar", "Radar"},
      {m2, TT_DataModel, "Radar2", "Radar2"},
      {m2, TT_DataModel, "Radar", "Radar3"},  // Radar elsewhere, Radar2 in this list
  };
  // Rows depend on the names left by earlier rows, so reordering them changes the expected
  // results. The fifth row gets plain Radar only because the components that asked for it became
  // Cpt and Cpt2.
  for (const Step& s : steps) {
    Base* made = s.model->createMember(s.kind, 10, 20, s.name);
    ASSERT_NE(nullptr, made) << s.expected;
    EXPECT_STREQ(s.expected, made->name);
  }
  // When the numbered name is taken elsewhere too, the tag and the id.
  m1->createMember(TT_DataModel, 0, 0, "Radar3x");
  DModRep* r3 = static_cast<DModRep*>(m1->findByTypeName(TT_DataModel, "Radar3x"));
  ASSERT_NE(nullptr, r3);
  r3->rename("Gauge", 0);
  m1->createMember(TT_DataModel, 0, 0, "Gauge2");
  // Gauge is held by the first model, so the second has to number it. Its own list would allow
  // Gauge2, but the first model holds that as well, which forces the form with the id.
  Base* g = m2->createMember(TT_DataModel, 0, 0, "Gauge");
  EXPECT_EQ("Dml_" + std::to_string(g->id), std::string(g->name));
  // An unknown kind creates nothing and yields null, so the comparison gives 0.
  EXPECT_EQ(0, m1->createMember(99, 0, 0, "x") != nullptr);
}

TEST_F(ModelNaming, BoundMembersAreRefusedNotRenamed) {
  ModelRep* m = list.createModel("M");
  m->createMember(TT_DataModel, 0, 0, "Pos");
  DModRep* bound = new DModRep(0, 0, "Pos");
  bound->headerBound = 1;
  bound->setModel(m);
  // A header-bound member keeps its name or is not added at all: Pos is taken, so add returns null
  // instead of making Pos2. The refused object stays with the caller, which is why the test
  // deletes it.
  EXPECT_EQ(nullptr, m->dataModels.add(bound, &list));
  delete bound;
  DModRep* hidden = new DModRep(0, 0, "Hidden");
  hidden->shown = 0;
  // The name Hidden is free here, so this refusal does not come from a clash of names.
  EXPECT_EQ(nullptr, m->dataModels.add(hidden, &list));
  delete hidden;
  EXPECT_EQ(1, m->count(TT_DataModel));
}

TEST_F(ModelNaming, FindAndUniqueMemberName) {
  ModelRep* m = list.createModel("Plant");
  Base* pump = m->createMember(TT_Component, 0, 0, "");
  pump->rename("Pump", 0);
  EXPECT_EQ(nullptr, list.findObject(ALL, "Plant"));   // never a model by its own name
  EXPECT_EQ(m, list.findObject(TT_Model, "Plant"));
  EXPECT_EQ(pump, list.findObject(ALL, "Pump"));
  EXPECT_EQ(pump, list.findObject(TT_Component, "Pump"));
  EXPECT_EQ(nullptr, list.findObject(TT_DataModel, "Pump"));
  EXPECT_EQ(pump, list.findObjectById(ALL, pump->id));
  DModRep* copy = new DModRep(0, 0, "Pump7");
  copy->setModel(m);
  // Adding straight to the member array bypasses the naming done by createMember, so the test can
  // give the copy a duplicate name below.
  m->dataModels.members.addElem(copy);
  copy->changeName("Pump");
  EXPECT_STREQ("Pump2", m->uniqueMemberName(copy));
  copy->changeName("Pump7");
  // A member's own entry does not count as a clash, so an unshared name comes back unchanged,
  // although the copy is itself in the list.
  EXPECT_STREQ("Pump7", m->uniqueMemberName(copy));
}

TEST_F(ModelNaming, RemovingAParentLeavesItsUsersWithoutParent) {
  ModelRep* a = list.createModel("A");
  ModelRep* b = list.createModel("B");
  DModRep* base = static_cast<DModRep*>(a->createMember(TT_DataModel, 0, 0, "Base"));
  DModRep* child = static_cast<DModRep*>(b->createMember(TT_DataModel, 0, 0, "Child"));
  child->setInherit("Base");
  EXPECT_EQ(base, child->parent);
  Array<Base> users;
  EXPECT_EQ(1, list.collectUsers(base, &users));
  // The child sits in another model than its parent, so removal has to clear parent pointers
  // across the whole manager. The child still remembers the parent's name, which is what check
  // reports afterwards.
  EXPECT_EQ(1, list.remove(base));
  EXPECT_EQ(nullptr, child->parent);
  EXPECT_STREQ("Cannot find: Base", child->check());
  // Switching a member off silences check even though its parent is still missing.
  child->off = 1;
  EXPECT_EQ(nullptr, child->check());
}

TEST_F(ModelNaming, CopiesShareNothing) {
  ModelRep* m = list.createModel("Src");
  m->createMember(TT_DataModel, 5, 5, "D");
  m->createMember(TT_Component, 5, 5, "C");
  // The copy constructor duplicates the members and points them at the new model. The copy is not
  // added to the list, so the test deletes it itself.
  ModelRep* copy = new ModelRep(m);
  EXPECT_EQ(m->x + 10, copy->x);
  ASSERT_EQ(1, copy->dataModels.count());
  EXPECT_NE(m->dataModels.get(0), copy->dataModels.get(0));
  EXPECT_EQ(copy, copy->dataModels.get(0)->model);
  // Removing the source first makes the next read meaningful: the copied member must still have
  // its own name once the original model is gone.
  list.removeModel(m);
  EXPECT_STREQ("D", copy->dataModels.get(0)->name);
  delete copy;
}

TEST_F(ModelNaming, OrderByDependencies) {
  ModelRep* m = list.createModel("M");
  DModRep* a = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "A"));
  DModRep* b = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "B"));
  DModRep* c = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "C"));
  DModRep* x = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "X"));
  a->addUses("B");
  b->setInherit("C");
  Array<Base> units;
  // A uses B and B inherits C, so the depths are C 0, B 1 and A 2, with X at 0. The input order A,
  // B, X, C puts X ahead of C, and the sort keeps that order between equals.
  for (DModRep* d : {a, b, x, c}) units.addElem(d);
  EXPECT_EQ(1, list.orderByDependencies(&units));
  std::string order;
  for (int i = 0; i < units.count(); i++) order += units.get(i)->name;
  EXPECT_EQ("XCBA", order);   // independent X keeps its place among depth 0
  // A cycle is reported and the call ends.
  c->addUses("A");
  LogText log;
  // The added link closes the ring A to B to C to A, so no valid order exists and the call returns
  // 0.
  EXPECT_EQ(0, list.orderByDependencies(&units));
  EXPECT_NE(std::string::npos, log.text().find("cycle"));
}

TEST_F(ModelNaming, UnitsAndCounts) {
  ModelInstall& in = install;
  in.write("Model/include/Eng.h", "// [!VL]  INHERIT \n");
  ModelRep* m = list.createModel("M");
  ModelRep* n = list.createModel("N");
  CompRep* c1 = static_cast<CompRep*>(m->createMember(TT_Component, 0, 0, ""));
  CompRep* c2 = static_cast<CompRep*>(n->createMember(TT_Component, 0, 0, ""));
  c1->bindHeader("E1", "Eng.h", "englib");
  c2->bindHeader("E2", "Eng.h", "englib");
  // Both components name the same header from different models, and the result holds it once. The
  // caller owns the array and its strings: clean with MFREE frees the strings, then delete frees
  // the array.
  Array<char>* headers = list.getAllUnits('$');
  ASSERT_EQ(1, headers->count());
  EXPECT_STREQ("Eng.h", headers->get(0));
  headers->clean(MFREE);
  delete headers;
  EXPECT_EQ(1, list.usesLibrary("englib"));
  EXPECT_EQ(2, list.countUsed(TT_Component));
  c2->off = 1;
  EXPECT_EQ(1, list.countUsed(TT_Component));
  // The second component is off by now, but the first still names englib, so one library remains.
  Array<char>* libs = list.getAllUnits('#');
  EXPECT_EQ(1, libs->count());
  libs->clean(MFREE);
  delete libs;
  EXPECT_EQ(1, list.hasMembers(TT_Component));
  EXPECT_EQ(0, list.hasMembers(TT_Simulink));
}

}  // namespace

namespace {

TEST_F(ModelNaming, ServicesAnswerFromTheCurrentManager) {
  ModelRep* m = list.createModel("Plant");
  DModRep* base = static_cast<DModRep*>(m->createMember(TT_DataModel, 0, 0, "Base"));
  CompRep* pump = static_cast<CompRep*>(m->createMember(TT_Component, 0, 0, ""));
  pump->setInherit("Base");
  ASSERT_EQ(1, modelServices()->modelCount());
  EXPECT_EQ(m, modelServices()->model(0));
  EXPECT_EQ(nullptr, modelServices()->model(1));
  InterfaceServices* s = interfaceServices();
  // Asked for ALL kinds, this service also finds a model by its own name, unlike findObject on the
  // list, which returns null for that.
  EXPECT_EQ(m, s->findModelObject(ALL, "Plant"));
  EXPECT_EQ(pump, s->findModelObject(ALL, "Cpt"));
  EXPECT_EQ(nullptr, s->findModelObject(TT_DataModel, "Cpt"));
  EXPECT_EQ(pump, s->findClassObject(ALL, "Cpt"));
  EXPECT_EQ(base, s->findClassObject(TT_DataModel, "Base"));
  EXPECT_EQ(base, s->baseDataModel(pump));
  EXPECT_EQ(1, s->isNamedOrDerived(pump, "Base"));
  EXPECT_EQ(0, s->declarationSource(pump));
  pump->headerBound = 1;
  EXPECT_EQ(1, s->declarationSource(pump));
  // With no current manager the service reports zero models, although the list and its model still
  // exist. TearDown clearing the setting again does no harm.
  setCurrentModelList(nullptr);
  EXPECT_EQ(0, modelServices()->modelCount());
}

}  // namespace
