// The entity list's services by name and for all entities: the pending name of a design
// entity taken when its runtime entity is built, facts for every entity, parameter sets and
// "_UsrUpdate" records for a named entity, and the entities' snapshot records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity_list.h"
#include "engine/kernel/event.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/models/dyn_status.h"
#include "engine/tests/support/entity_run.h"

namespace {

TEST(EntityListPendingName, ADesignEntityTakesItsPendingNameOnceWhenItsEntityIsBuilt) {
  struct Case {
    const char* what;
    const char* name;
    const char* pending;     // null: none
    bool generated;          // made by generated code (build, then add) rather than create
    const char* want;
  };
  const Case cases[] = {
      {"a pending name is taken", "Alpha", "Scout", false, "Scout"},
      {"also by an entity generated code made", "Bravo", "Rover", true, "Rover"},
      {"the same name changes nothing", "Charlie", "Charlie", false, "Charlie"},
      {"an empty one is dropped", "Delta", "", false, "Delta"},
      {"no pending name", "Echo", nullptr, false, "Echo"},
  };
  kernelSetEngine(1);
  std::vector<std::unique_ptr<EntRep>> designs;   // outlive the scenario's entities
  {
    FixtureScenario scen(34);
    scen.entities.usesPool = false;
    int id = 900;
    for (const Case& c : cases) {
      designs.emplace_back(new EntRep(nullptr, TT_Entity, c.name));
      EntRep* d = designs.back().get();
      d->id = id++;
      if (c.pending) d->pendingName = strdup(c.pending);
      Cv_Entity* e = nullptr;
      if (c.generated) {
        e = scen.entities.build(scen.createEntity("Entity", TT_Entity, d->id), d, &scen);
        scen.entities.add(e);
      } else {
        e = scen.entities.create(d, &scen);
      }
      ASSERT_NE(e, nullptr) << c.what;
      EXPECT_STREQ(d->name, c.want) << c.what;
      EXPECT_EQ(d->pendingName, nullptr) << c.what << ": freed once taken";
      EXPECT_EQ(scen.entities.findByName(c.want), e) << c.what;
    }
  }
  kernelSetEngine(0);
}

// The list's order and its deletion list through adds, removals and a clear: each case a
// run of operations on entities 0 to 3 of one scenario, then the list's order and how many
// entities wait for deletion. A removed entity waits once however often it is removed, and
// one added again is running, so it no longer waits (a clean-up pass would delete it while
// it is listed).
TEST(EntityListOrder, AddsRemovalsAndClearKeepTheOrderAndTheDeletionList) {
  struct Case {
    const char* what;
    const char* ops;          // "a2": add entity 2, "r2": remove it, "c": clear
    const char* answers;      // what each add answers, in turn ('1' appended, '0' refused)
    std::vector<int> order;   // the list afterwards
    int waiting;              // entities waiting for deletion afterwards
  };
  const Case cases[] = {
      {"adding in turn", "a0 a1 a2 a3", "1111", {0, 1, 2, 3}, 0},
      {"an entity added twice is listed once", "a0 a1 a0 a1", "1100", {0, 1}, 0},
      {"a removal keeps the others' order", "a0 a1 a2 a3 r1", "1111", {0, 2, 3}, 1},
      {"the first and the last removed", "a0 a1 a2 a3 r0 r3", "1111", {1, 2}, 2},
      {"removed twice, waiting once", "a0 a1 r0 r0", "11", {1}, 1},
      {"one never added is not removed", "a0 r1", "1", {0}, 0},
      {"added again: at the end, no longer waiting", "a0 a1 a2 r0 a0", "1111", {1, 2, 0}, 0},
      {"removed again after that: waiting once more", "a0 a1 r0 a0 r0", "111", {1}, 1},
      {"a clear empties both lists", "a0 a1 a2 r1 c", "111", {}, 0},
      {"adding after a clear", "a0 a1 c a2 a3", "1111", {2, 3}, 0},
  };
  kernelSetEngine(1);
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<EntRep>> designs;   // outlive the scenario's entities
    std::vector<Cv_Entity*> made;
    std::string answers;
    std::vector<int> order;
    int waiting = -1;
    {
      FixtureScenario scen(34);
      scen.entities.usesPool = false;
      for (int i = 0; i < 4; i++) {
        designs.emplace_back(new EntRep(nullptr, TT_Entity, ("E" + std::to_string(i)).c_str()));
        designs.back()->id = 700 + i;
        made.push_back(scen.entities.build(scen.createEntity("Entity", TT_Entity, 700 + i),
                                           designs.back().get(), &scen));
        ASSERT_NE(made.back(), nullptr) << c.what;
      }
      std::vector<bool> owned(4, false);   // added at some point: the list's to delete
      for (const char* p = c.ops; *p; p++) {
        if (*p == 'a') {
          const int who = p[1] - '0';
          answers += scen.entities.add(made[who]) ? '1' : '0';
          owned[who] = true;
        } else if (*p == 'r') {
          scen.entities.remove(made[p[1] - '0']);
        } else if (*p == 'c') {
          scen.entities.clear();   // deletes what it listed or kept for deletion
          for (int i = 0; i < 4; i++) {
            if (owned[i]) made[i] = nullptr;
            owned[i] = false;
          }
        }
      }
      for (int i = 0; i < scen.entities.count(); i++) {
        const auto at = std::find(made.begin(), made.end(), scen.entities.get(i));
        order.push_back(at == made.end() ? -1 : static_cast<int>(at - made.begin()));
      }
      waiting = scen.entities.removedCount();
      // The ones the list never took stay the test's.
      for (int i = 0; i < 4; i++) {
        if (made[i] && !owned[i]) delete made[i];
      }
    }
    EXPECT_EQ(answers, c.answers) << c.what;
    EXPECT_EQ(order, c.order) << c.what;
    EXPECT_EQ(waiting, c.waiting) << c.what;
  }
  kernelSetEngine(0);
}

// A controller in this process running "Basic": Alpha (with a plan of one routine "Wait"),
// Bravo and Charlie, the first two with the model "Dynamic".
class EntityListServices : public EntityRunTest {
 protected:
  void start() {
    withDynamics = {"Alpha", "Bravo"};
    startWith({{"Wait", 0, 0, true, "seconds", "30"}});
    list = &cvCurrentScenario->entities;
  }
  static int shield(Cv_Entity* e) { return e->getStatus() ? e->getStatus()->shield : -1; }
  Cv_EntityList* list = nullptr;
};

TEST_F(EntityListServices, AFactReachesEveryEnabledEntityAndStaysTheCallers) {
  start();
  Cv_Entity* charlie = named("Charlie");
  charlie->disable();
  Fact fact("seen", 0, nullptr);
  EXPECT_EQ(list->dispatchFactAll(&fact, TK_Entity), 2);
  for (const char* n : {"Alpha", "Bravo"}) {
    ASSERT_NE(named(n)->fbase, nullptr) << n;
    EXPECT_NE(named(n)->fbase->find("seen"), nullptr) << n << " keeps a copy";
  }
  ASSERT_NE(charlie->fbase, nullptr);
  EXPECT_EQ(charlie->fbase->find("seen"), nullptr) << "a disabled entity takes no fact";
  EXPECT_EQ(list->dispatchFactAll(nullptr, TK_Entity), 0);
}

TEST_F(EntityListServices, ParameterSetsAndUpdatesGoToTheNamedEntityOnly) {
  start();
  const int alphaShield = shield(named("Alpha"));
  UsrInterface set(nullptr, "PtfStatus");
  CInterface* c = new CInterface("PtfStatus");
  c->addVariable("shield", alphaShield == 40 ? "41" : "40");
  set.add(c);
  const int want = alphaShield == 40 ? 41 : 40;
  EXPECT_EQ(list->setUserData("Bravo", TT_DataModel, &set), 1);
  EXPECT_EQ(shield(named("Bravo")), want);
  EXPECT_EQ(shield(named("Alpha")), alphaShield) << "another entity keeps its values";
  EXPECT_EQ(list->setUserData("Nobody", TT_DataModel, &set), 0);
  EXPECT_EQ(list->setUserData(nullptr, TT_DataModel, &set), 0);

  // The plan point's set as the GUI sends it after the entity's record.
  steps(1);
  engineCheckRtInterface(1);
  RtInterface gui;
  gui.setSide(LINK_GUI);
  gui.attach(rtc->upd, "gui", false);
  gui.push(TT_PlanPoint, "0", nullptr, nullptr);
  gui.push(82, "", nullptr, nullptr);
  gui.push(84, "4", "seconds", "Wait");
  gui.push(0, "", nullptr, nullptr);
  EXPECT_EQ(list->userUpdate("Nobody"), 0);
  EXPECT_EQ(list->userUpdate(nullptr), 0);
  EXPECT_EQ(linesWith("entity Alpha: react _UsrUpdate"), 0) << "nothing read for no entity";
  EXPECT_EQ(list->userUpdate("Alpha"), 1);
  EXPECT_EQ(plan()->routine->changed, 1) << "the running routine took the set";
  EXPECT_EQ(linesWith("entity Alpha: react _UsrUpdate"), 1);
}

TEST_F(EntityListServices, TheSnapshotHoldsEveryEntitysRecordAfterItsId) {
  start();
  steps(3);
  named("Charlie")->disable();
  FILE* f = std::tmpfile();
  SnapshotStream out(f);
  ASSERT_EQ(list->snapshot(&out), 1);
  const long size = std::ftell(f);
  std::rewind(f);
  SnapshotStream in(f);
  for (int i = 0; i < list->count(); i++) {
    Cv_Entity* e = list->get(i);
    int32_t id = 0;
    ASSERT_EQ(in.getInt32(&id), 1) << i;
    EXPECT_EQ(id, e->id) << "disabled entities too, in list order";
    ASSERT_EQ(e->restore(&in), 1) << e->getName();
  }
  EXPECT_EQ(std::ftell(f), size) << "nothing more";
  std::fclose(f);
  EXPECT_EQ(list->snapshot(nullptr), 0);
}

}  // namespace
