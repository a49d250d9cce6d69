// Runtime formations and patterns: slots, placement, copies and their end, removed entities,
// and the manager's build from a generated table.
#include "engine/control/cv_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/type_codes.h"
#include "engine/kernel/generated_entry.h"
#include "models/pattern.h"
#include "engine/tests/support/motion_fixture.h"

namespace {

// A design formation with a leader slot and followers at (bearing, elevation, range).
FormationRep* makeDesign(const std::vector<std::vector<float>>& followers, int id = 1) {
  auto* rep = new FormationRep(0, 0, "f");
  rep->id = id;
  // The first member is the leader's slot, so followers[i] describes members[i + 1]: two followers
  // make three members.
  rep->addMember();
  for (size_t i = 0; i < followers.size(); i++) rep->addMember();
  for (size_t i = 0; i < followers.size(); i++) {
    FormationMember* m = rep->members[i + 1];
    m->bearing = followers[i][0];
    m->elevation = followers[i][1];
    m->range = followers[i][2];
  }
  return rep;
}

// Owns the design passed in. The formation points into that design through db and the slots' def,
// so neither may be used once this object is gone.
struct FormationUnderTest {
  explicit FormationUnderTest(FormationRep* design) : rep(design), f(design->id) {
    // The constructor receives only the id, so db has to be set before init, which sizes the slots
    // from it.
    f.db = rep;
    f.init(INIT, nullptr);
  }
  // Deletes through rep rather than f.db: copyFrom repoints f.db at another formation's design,
  // which belongs to someone else.
  ~FormationUnderTest() { delete rep; }
  FormationRep* rep;
  Cv_Formation f;
};

}  // namespace

// Pins two numberings that are easy to mix up. join and leave answer the slot's index, with 0 for
// no follower slot; slotOf answers the index plus one, so that 0 can mean "not in the formation".
TEST(Formation, SlotsFillFreeAndAnswer) {
  MotionEntity a, b, c;
  {
    // With a leader slot only, nobody can join, and allInPosition holds because there is no
    // follower to wait for.
    FormationUnderTest one(makeDesign({}));
    EXPECT_EQ(one.f.join(&a), 0);
    EXPECT_EQ(one.f.isEmpty(), 1);
    EXPECT_EQ(one.f.allInPosition(), 1);
    EXPECT_EQ(one.f.hasFreeSlot(), 0);
  }
  FormationUnderTest t(makeDesign({{0, 0, 10}, {1, 0, 10}}));
  Cv_Formation& f = t.f;
  ASSERT_EQ(f.slots.size(), 3u);
  f.setLeader(&a, 0);
  EXPECT_EQ(f.isEmpty(), 1) << "a leader alone";
  EXPECT_EQ(f.join(&b), 1);
  EXPECT_EQ(f.join(&c), 2);
  EXPECT_EQ(f.join(&a), 0) << "full";
  EXPECT_EQ(f.hasFreeSlot(), 0);
  EXPECT_EQ(f.allInPosition(), 0);
  // The flags are set by hand here; nothing in this test moves the entities.
  f.slots[1].reached = f.slots[2].reached = 1;
  EXPECT_EQ(f.allInPosition(), 1);
  // c joined at index 2, hence 3.
  EXPECT_EQ(f.slotOf(&c), 3);
  f.swap(0, 2);
  EXPECT_EQ(f.slotOf(&a), 1) << "swap with 0 does nothing";
  // b moves from index 1 to index 2, so slotOf gives 3 and the leave below gives 2.
  f.swap(1, 2);
  EXPECT_EQ(f.slotOf(&b), 3);
  EXPECT_EQ(f.leave(&a), 0) << "the leader leaving answers 0";
  EXPECT_EQ(f.slots[0].entity, nullptr) << "yet its slot is freed";
  EXPECT_EQ(f.leave(&b), 2);
  // The flag set to 1 above goes with the entity; left standing, it would count the slot's next
  // follower as already in position.
  EXPECT_EQ(f.slots[2].reached, 0);
  EXPECT_EQ(f.hasFreeSlot(), 1);
}

TEST(Formation, PlaceAroundScalesRangesAndKeepsAngles) {
  MotionEntity leader;
  leader.pos.x = 100;
  leader.pos.y = 200;
  const float half = static_cast<float>(M_PI / 2);
  FormationUnderTest t(makeDesign({{0, 0, 10}, {half, 0.1f, 20}}));
  t.f.setLeader(&leader, 0);
  // The factor 2 turns the design ranges 10 and 20 into 20 and 40.
  t.f.placeAround(0, 2);
  for (size_t i = 1; i < t.f.slots.size(); i++) {
    const FormationMember* d = t.f.slots[i].def;
    double bearing, elevation, range;
    // Measured from slot 0, so the leader's own position (100, 200) drops out of the comparison.
    t.f.slots[0].pos.polarTo(t.f.slots[i].pos, bearing, elevation, range);
    EXPECT_NEAR(range, 2 * d->range, 1e-3) << i;
    EXPECT_NEAR(elevation, d->elevation, 1e-4) << i;
    // Bearings that differ by a full turn are the same direction; remainder folds the difference
    // into -pi to pi before it is compared with 0.
    EXPECT_NEAR(std::remainder(bearing - d->bearing, 2 * M_PI), 0, 1e-4) << i;
  }
}

TEST(Formation, CopyFromKeepsTheEntitiesInSlotOrder) {
  MotionEntity a, b;
  // Declared before the target on purpose: after copyFrom the target points at this design, and
  // locals are destroyed in reverse order, so the source outlives it.
  FormationUnderTest from(makeDesign({{0, 0, 5}, {0, 0, 6}, {0, 0, 7}}, 2));
  FormationUnderTest to(makeDesign({{0, 0, 1}}, 3));
  to.f.setLeader(&a, 0);
  to.f.join(&b);
  to.f.copyFrom(&from.f);
  // The target grows from two slots to the source's four; a and b keep indexes 0 and 1, and the
  // added slots start empty.
  ASSERT_EQ(to.f.slots.size(), 4u);
  EXPECT_EQ(to.f.db, from.rep);
  EXPECT_EQ(to.f.slots[0].entity, &a);
  EXPECT_EQ(to.f.slots[1].entity, &b);
  EXPECT_EQ(to.f.slots[2].entity, nullptr);
  // The same pointer, not an equal copy: both formations share the source's member definitions.
  EXPECT_EQ(to.f.slots[3].def, from.f.slots[3].def);
  EXPECT_EQ(from.f.slots[1].entity, nullptr) << "the source keeps its own slots";
}

// ---- patterns and the manager ----------------------------------------------------------------

namespace {

// The formation id that createFormation refuses; SetUp sets it before the build.
int unknownFormation = 0;

class TestPattern : public Cv_Pattern {
 public:
  using Cv_Pattern::Cv_Pattern;
  Cv_Formation* createFormation(int formationId) override {
    return formationId == unknownFormation ? nullptr : new Cv_Formation(formationId);
  }
};

// The table is handed over as a bare pointer without a length, so the zero row has to stay last to
// mark its end.
const PatternTableRow kPatterns[] = {{1, 5, "p"}, {0, 0, ""}};
const PatternTableRow* patternTable() { return kPatterns; }
Cv_Pattern* makePattern(int id) { return new TestPattern(id); }

class PatternManagerTest : public ::testing::Test {
 protected:
  // The generated entry is registered and the design list filled before buildFrom, which needs
  // both. The ids 11, 12 and 13 differ so that the factory can refuse just one of them.
  void SetUp() override {
    generated.getPatternTbl = patternTable;
    generated.createPattern = makePattern;
    cvSetGenerated(&generated);
    PatternRep* p = list.newPattern("p");
    FormationRep* wedge = makeDesign({{0, 0, 10}, {1, 0, 10}}, 11);
    wedge->setName("wedge", 0);
    FormationRep* other = makeDesign({{0, 0, 10}}, 12);
    other->setName("other", 0);
    FormationRep* lost = makeDesign({}, 13);
    lost->setName("lost", 0);
    unknownFormation = 13;
    p->formations.add(wedge);
    p->formations.add(other);
    p->formations.add(lost);
    // Still answers 1 although the factory returns null for "lost".
    ASSERT_EQ(mgr.buildFrom(&list), 1);
  }
  // The registered pointer refers to a member of this fixture, so it is withdrawn before the
  // fixture is destroyed.
  void TearDown() override { cvSetGenerated(nullptr); }
  GeneratedEngine generated;
  PatternList list;
  // Declared after the list so that it is destroyed first, while the designs it was built from
  // still exist.
  Cv_PatternManager mgr;
};

}  // namespace

// Follows the pattern's formation count through a copy's life: 2 after the build, 3 with a copy,
// and 2 again once ticAll or stop removes it.
TEST_F(PatternManagerTest, BuildsCopiesAndDropsThemAtTheRightTime) {
  Cv_Pattern* p = mgr.find("p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->formations.nbElem(), 2) << "the unknown formation is skipped, the others kept";
  auto* wedge = static_cast<Cv_Formation*>(mgr.findItem(TT_Formation, "wedge"));
  ASSERT_NE(wedge, nullptr);
  EXPECT_EQ(mgr.findItem(TT_Pattern, "p"), p);
  EXPECT_EQ(mgr.findElement("p", "other"), mgr.findItem(TT_Formation, "other"));

  // Only formations can be instantiated; a pattern's type gives null.
  EXPECT_EQ(mgr.instantiate(TT_Pattern, "p"), nullptr);
  // The name may carry a prefix, as here, or stand alone, as in the second call further down.
  Cv_Formation* copy = mgr.instantiate(TT_Formation, "x:p:wedge");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->copy, 1);
  EXPECT_EQ(copy->slots.size(), wedge->slots.size());
  EXPECT_EQ(p->formations.nbElem(), 3);

  MotionEntity a, b;
  copy->setLeader(&a, 0);
  copy->join(&b);
  copy->disabled = 1;
  mgr.ticAll();
  EXPECT_EQ(p->formations.nbElem(), 3) << "disabled but with a follower: kept";
  copy->leave(&b);
  copy->disabled = 0;
  mgr.ticAll();
  EXPECT_EQ(p->formations.nbElem(), 3) << "enabled: kept";
  copy->disabled = 1;
  // The leader a is still in slot 0, yet the copy goes: only followers keep a disabled copy alive.
  // The copy pointer is not used after this tick.
  mgr.ticAll();
  EXPECT_EQ(p->formations.nbElem(), 2) << "disabled without follower: dropped";

  // At the stop the copies go, the database formations stay with their slots freed.
  Cv_Formation* second = mgr.instantiate(TT_Formation, "wedge");
  ASSERT_NE(second, nullptr);
  wedge->setLeader(&a, 0);
  wedge->join(&b);
  // The second copy was never disabled, so stop removes copies without the conditions ticAll
  // applies.
  mgr.stop();
  EXPECT_EQ(p->formations.nbElem(), 2);
  EXPECT_EQ(wedge->slotOf(&a), 0);
  EXPECT_EQ(wedge->slotOf(&b), 0);
}

TEST_F(PatternManagerTest, ARemovedEntityLeavesEverySlot) {
  auto* wedge = static_cast<Cv_Formation*>(mgr.findItem(TT_Formation, "wedge"));
  ASSERT_NE(wedge, nullptr);
  auto* gone = new MotionEntity;
  MotionEntity kept;
  wedge->setLeader(gone, 0);
  wedge->join(&kept);
  // Has to come before the delete, because the slots hold plain pointers to their entities.
  mgr.forgetEntity(gone);
  delete gone;
  EXPECT_EQ(wedge->slots[0].entity, nullptr);
  // The follower stays at index 1 (slotOf 2); it does not move up into the freed leader slot.
  EXPECT_EQ(wedge->slotOf(&kept), 2);
}
