// The GUI's entity commands pushed on the GUI-to-engine ring from another process (shm_probe)
// into a running test engine, and what comes back on the engine-to-GUI ring and in the pool:
// creation from the catalog, unique names, clones, renames, removals by id and by name, and
// commands of one step that meet an entity an earlier one removed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "link/link_blocks.h"
#include "link/shared_word.h"
#include "platform/clock.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/sim_reader.h"

namespace {

// One "sim" event as `shm_probe pop-fields` prints it.
struct SimEvent {
  std::string name;
  int word0 = 0, word4 = 0;
  std::string at8, at12, at88, catg, base;
  double x = 0, y = 0;
};

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, '\t')) parts.push_back(part);
  return parts;
}

bool parseFields(std::string line, SimEvent* e) {
  const auto p = splitTabs(line);
  if (p.size() < 10) return false;
  e->name = p[0];
  e->word0 = std::stoi(p[1]);
  e->word4 = std::stoi(p[2]);
  e->at8 = p[3];
  e->at12 = p[4];
  e->at88 = p[5];
  e->catg = p[6];
  e->base = p[7];
  e->x = std::stod(p[8]);
  e->y = std::stod(p[9]);
  return true;
}

class CommandRun : public SimReader<SimEvent> {
 public:
  explicit CommandRun(EngineRun& run) : SimReader<SimEvent>(run, "pop-fields", parseFields) {}
};

const PoolLine* slotOf(const std::vector<PoolLine>& records, int id) {
  for (const auto& r : records)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace

TEST(ScenarioCommandsEngine, EntityCommandsFromAnotherProcess) {
  EngineRun run;
  ExportScenario basic{"Basic", {}, {"Truck"}, true};
  basic.entities = {{"Alpha", 10, 20, true}, {"Bravo", 30, 40, true}};
  run.writeScenarios({basic});
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.waitForState(RTC_Idle)) << run.output();
  wordStore(&run.control()->sim_mode, RTC_Starting);
  ASSERT_TRUE(run.waitForState(RTC_Started)) << run.output();
  CommandRun gui(run);

  // "_NewEnt": made from the catalog entry at (x, y, 0), on a pool slot, announced.
  ASSERT_TRUE(gui.command({"_NewEnt", "catg=Truck", "class=Entity", "new=Scout", "x=100", "y=200"}));
  SimEvent made;
  ASSERT_TRUE(gui.next("_NewEnt", &made)) << run.output();
  EXPECT_EQ(made.at12, "Scout");
  EXPECT_EQ(made.catg, "Truck");
  EXPECT_DOUBLE_EQ(made.x, 100);
  EXPECT_DOUBLE_EQ(made.y, 200);
  auto records = poolOf(run);
  const PoolLine* r = slotOf(records, made.word0);
  ASSERT_NE(r, nullptr) << "the new entity's id is in the pool";
  EXPECT_EQ(r->slot, made.word4) << "announced with its slot";
  EXPECT_EQ(r->runtime, 1);
  EXPECT_DOUBLE_EQ(r->x, 100);
  EXPECT_DOUBLE_EQ(r->y, 200);
  EXPECT_EQ(records.size(), 3u);

  // The same again: a unique name, another slot.
  ASSERT_TRUE(gui.command({"_NewEnt", "catg=Truck", "class=Entity", "new=Scout", "x=100", "y=200"}));
  SimEvent second;
  ASSERT_TRUE(gui.next("_NewEnt", &second)) << run.output();
  EXPECT_EQ(second.at12, "Scout2");
  EXPECT_NE(second.word0, made.word0);
  EXPECT_NE(second.word4, made.word4);
  // An unknown class or catalog entry makes nothing.
  ASSERT_TRUE(gui.command({"_NewEnt", "catg=Truck", "class=Tank", "new=Nobody"}));
  ASSERT_TRUE(gui.command({"_NewEnt", "catg=Plane", "class=Entity", "new=Nobody"}));

  // "_CloneEnt": at the source's place plus the offsets, under a name of its own.
  ASSERT_TRUE(gui.command({"_CloneEnt", "new=Alpha", "class=Entity", "x=5", "y=-5"}));
  SimEvent clone;
  ASSERT_TRUE(gui.next("_CloneEnt", &clone)) << run.output();
  EXPECT_EQ(clone.at12, "Alpha2");
  EXPECT_EQ(clone.base, "Alpha");
  EXPECT_DOUBLE_EQ(clone.x, 15);
  EXPECT_DOUBLE_EQ(clone.y, 15);

  // "_RenameEnt": refused for a taken name, done for a free one.
  ASSERT_TRUE(gui.command({"_RenameEnt", "entity=Scout", "text=Bravo"}));
  ASSERT_TRUE(gui.command({"_RenameEnt", "entity=Scout", "text=Ranger"}));
  SimEvent renamed;
  ASSERT_TRUE(gui.next("_RenameEnt", &renamed)) << run.output();
  EXPECT_EQ(renamed.word4, 10);
  EXPECT_EQ(renamed.at8, "Scout");
  EXPECT_EQ(renamed.at88, "Ranger");

  // "_RemoveEnt": nothing with id -1 and no name; by id; by name when the id is nobody's.
  ASSERT_TRUE(gui.command({"_RemoveEnt", "id=-1"}));
  ASSERT_TRUE(gui.command({"_RemoveEnt", "id=" + std::to_string(made.word0)}));
  SimEvent removed;
  ASSERT_TRUE(gui.next("_RemoveEnt", &removed)) << run.output();
  EXPECT_EQ(removed.word0, made.word0);
  EXPECT_EQ(removed.at8, "Ranger");
  ASSERT_TRUE(gui.command({"_RemoveEnt", "id=99999", "entity=Scout2"}));
  ASSERT_TRUE(gui.next("_RemoveEnt", &removed)) << run.output();
  EXPECT_EQ(removed.word0, second.word0);
  records = poolOf(run);
  EXPECT_EQ(slotOf(records, made.word0), nullptr) << "the slot is free again";
  EXPECT_EQ(slotOf(records, second.word0), nullptr);
  EXPECT_EQ(records.size(), 3u) << "Alpha, Bravo and the clone";
  EXPECT_EQ(gui.count("_RenameEnt"), 1) << "the rename to a taken name sent nothing";
  EXPECT_EQ(gui.count("_RemoveEnt"), 2) << "id -1 with no name removed nothing";

  // Commands of one step: the rename finds nothing once the removal took its entity.
  wordStore(&run.control()->sim_mode, RTC_Pausing);
  ASSERT_TRUE(run.waitForState(RTC_Paused)) << run.output();
  ASSERT_TRUE(gui.command({"_RemoveEnt", "id=-1", "entity=Alpha2"}));
  ASSERT_TRUE(gui.command({"_RenameEnt", "entity=Alpha2", "text=Ghost"}));
  ASSERT_TRUE(gui.command({"_NoSuchCommand", "entity=Alpha"}));
  ASSERT_EQ(run.probe({"push", "_UserCommand", "", "0", "0", "do it now"}), 0);
  wordStore(&run.control()->sim_mode, RTC_Resuming);
  ASSERT_TRUE(gui.next("_RemoveEnt", &removed)) << run.output();
  EXPECT_EQ(removed.at8, "Alpha2");
  EXPECT_TRUE(run.waitForOutput("scenario Basic: react _UserCommand")) << run.output();
  EXPECT_TRUE(run.waitForOutput("event _UserCommand kind 7 text \"do it now\"")) << run.output();
  EXPECT_TRUE(run.waitForOutput("scenario Basic: react _NoSuchCommand")) << run.output();
  EXPECT_EQ(gui.count("_RenameEnt"), 1);
  EXPECT_EQ(poolOf(run).size(), 2u);

  wordStore(&run.control()->sim_mode, RTC_Terminated);
  EXPECT_EQ(run.waitExit(), 0) << run.output();
}
