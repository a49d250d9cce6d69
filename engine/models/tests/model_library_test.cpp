// The model library in process: the linear follower, the platform status, the crash of the
// dynamics interface and the motion of the linear dynamics, each as a table of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "engine/models/dyn_body.h"
#include "engine/models/dyn_ctrl.h"
#include "engine/models/dyn_linear.h"
#include "engine/models/dyn_status.h"
#include "engine/models/model_runtime.h"
#include "engine/models/motion_slide.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/runtime_routes.h"
#include "engine/tests/support/fixture_world.h"

namespace {

// Builds followers, statuses and dynamics directly in the test process, feeds them rows of input
// and compares the fields they end up with. The shared globals logFile, runtimeRoutes and
// engineClock are redirected by some tests and put back at their end, so that the next test does
// not inherit them. A dynamics is prepared in a set order: init, setDefault, the position pointer,
// the enforced values, and then tic or a query. The followers and dynamics work in radians, so
// kDeg converts the degrees written in the tables.
constexpr double kDeg = M_PI / 180;

// The look-ups the generated entity classes make of an entity's members (getDyn, getStatus,
// getBody): the first dynamics among the components of any of its models, the first status
// and body among their data models; null without them, and for no entity.
TEST(EntityMembers, DynamicsStatusAndBodyAreFoundInAnyOfTheEntitysModels) {
  EXPECT_EQ(entityDynamics(nullptr), nullptr);
  EXPECT_EQ(entityStatus(nullptr), nullptr);
  EXPECT_EQ(entityBody(nullptr), nullptr);
  FixtureEntity e(TT_Entity, 7);
  auto* first = new FixtureModel(1);
  auto* second = new FixtureModel(2);
  e.models.addElem(first);
  e.models.addElem(second);
  auto* slide = new MotionSlide(1);   // a component that is no dynamics
  first->components.addElem(slide);
  EXPECT_EQ(entityDynamics(&e), nullptr);
  EXPECT_EQ(entityStatus(&e), nullptr);
  EXPECT_EQ(entityBody(&e), nullptr);
  auto* dyn = new LinearDyn(2);
  auto* status = new PtfStatus;
  auto* body = new PtfBody;
  // The dynamics and the status go into the second model and the body into the first, so a look-up
  // that stopped after the first model would miss two of the three.
  second->components.addElem(dyn);
  first->dataModels.addElem(body);
  second->dataModels.addElem(status);
  EXPECT_EQ(entityDynamics(&e), dyn);
  EXPECT_EQ(entityStatus(&e), status);
  EXPECT_EQ(entityBody(&e), body);
  EXPECT_EQ(e.getDyn(), dyn);
  EXPECT_EQ(e.getStatus(), status);
}

// A step has two stages: inner moves towards the target by at most the bound, then value moves
// towards inner by the difference divided by the weight. From 0 to 100 with bound 1 and weight 3,
// inner becomes 1 and value 1/3. With weight 1 the value equals inner.
TEST(LinearCtrl, StepsWrapsAndHoldsItsDeadBand) {
  struct Case {
    const char* what;
    int agl;
    double weight, value, target;
    int steps;
    // A negative wantValue in a row that is not angular selects the check of the rate instead;
    // wantInner is not compared then.
    double wantValue, wantInner, tolerance;
  } cases[] = {
      {"first step: inner by the bound, value by a third of it", 0, 3, 0, 100, 1, 1.0 / 3, 1, 1e-9},
      {"far from the target both stages settle at the bound", 0, 3, 0, 100, 60, -1, -1, 0},
      {"angular: 170 to -170 turns through 180", 1, 1, 170 * kDeg, -170 * kDeg, 1, 171 * kDeg, 171 * kDeg, 1e-9},
      {"dead band: 0.0005 left leaves the value", 0, 1, 0, 0.0005, 1, 0, 0.0005, 0},
  };
  for (const Case& k : cases) {
    LinearCtrl c;
    c.setParams(k.agl, k.weight, k.agl ? kDeg : 1.0);
    // The target has to be set after enforce, because enforce moves the target along with the
    // value; the other way round the follower would already be at rest.
    c.enforce(k.value);
    c.setTarget(k.target);
    double before = c.value;
    for (int i = 0; i < k.steps; i++) {
      before = c.value;
      c.step();
    }
    if (k.wantValue >= 0 || k.agl) {
      EXPECT_NEAR(c.value, k.wantValue, k.tolerance + 1e-12) << k.what;
      EXPECT_NEAR(c.inner, k.wantInner, 1e-9) << k.what;
    } else {
      // After 60 steps the lag behind inner is constant, so the value advances by the full bound
      // of 1 per step, whatever the weight.
      EXPECT_NEAR(c.value - before, 1.0, 1e-6) << k.what;
    }
  }

  // The target left by enforce is still 5 after preset(2). One step takes the value above 2, so
  // less than 3 remains: a tolerance of 3.01 accepts that, one of 2.0 does not.
  LinearCtrl held;
  held.enforce(5);
  for (int i = 0; i < 10; i++) held.step();
  EXPECT_EQ(held.value, 5) << "enforce: the value jumps and stays";
  held.preset(2);
  held.step();
  EXPECT_GT(held.value, 2) << "preset: back towards the old target";
  EXPECT_TRUE(held.isReached(3.01));
  EXPECT_FALSE(held.isReached(2.0));
}

TEST(LinearCtrl, UserDataReadsDegreesForAngularFollowers) {
  // User data is a set of interfaces named after the class that reads them. The follower looks up
  // "LinearCtrl" by name, which is why a set holding just "Other" leaves it alone.
  UsrInterface set(nullptr, "set");
  CInterface* c = new CInterface("LinearCtrl");
  c->addVariable("agl", "yes");
  c->addVariable("bound", "2");
  c->addVariable("weight", "");
  set.add(c);
  LinearCtrl f;
  f.setUserData(&set);
  EXPECT_EQ(f.agl, 1);
  EXPECT_NEAR(f.bound, 2 * kDeg, 1e-12);
  EXPECT_EQ(f.weight, 1.0) << "an empty value keeps the setting";
  // The limit is derived from the bound and has to change with it: a bound of 2 degrees gives 4
  // degrees here.
  EXPECT_NEAR(f.limit, 4 * kDeg, 1e-12);

  UsrInterface wrong(nullptr, "wrong");
  wrong.add(new CInterface("Other"));
  f.setUserData(&wrong);
  EXPECT_NEAR(f.bound, 2 * kDeg, 1e-12) << "a missing interface changes nothing";
}

// User data a follower cannot work with (a weight of 0 or less, a negative bound, no number)
// is refused with a line in the engine log and the setting stays: the follower still settles
// on its target instead of stepping by its whole bound around it.
TEST(LinearCtrl, UserDataItCannotWorkWithIsRefused) {
  // The wanted 3 and 1 are the values given to setParams before the user data is read, so a
  // refused row shows them unchanged.
  struct Case {
    const char* weight;
    const char* bound;
    double wantWeight, wantBound;
    bool refused;
  };
  const Case cases[] = {
      {"0", "", 3, 1, true},      {"-2", "", 3, 1, true},     {"abc", "", 3, 1, true},
      {"inf", "", 3, 1, true},    {"", "-1", 3, 1, true},     {"", "zz", 3, 1, true},
      {"0.5", "", 0.5, 1, false}, {"2", "0.5", 2, 0.5, false},
  };
  FILE* saved = logFile;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("weight \"") + k.weight + "\" bound \"" + k.bound + "\"");
    // Each case gets its own file, so a line found in it can come from this case alone. The
    // assertion precedes the redirection, so a failed tmpfile leaves logFile as it was.
    FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    logFile = log;
    UsrInterface set(nullptr, "set");
    CInterface* c = new CInterface("LinearCtrl");
    c->addVariable("weight", k.weight);
    c->addVariable("bound", k.bound);
    set.add(c);
    LinearCtrl f;
    f.setParams(0, 3, 1);
    f.setUserData(&set);
    // Restored before the temporary file is closed; otherwise logFile would point at a closed
    // stream.
    logFile = saved;
    std::rewind(log);
    char line[256] = "";
    const bool logged = std::fgets(line, sizeof line, log) != nullptr;
    std::fclose(log);
    EXPECT_EQ(f.weight, k.wantWeight);
    EXPECT_EQ(f.bound, k.wantBound);
    EXPECT_EQ(logged, k.refused) << line;
    if (k.refused) {
      EXPECT_NE(std::string(line).find("LinearCtrl::setUserData(set)"), std::string::npos);
    }
    f.setTarget(10);
    for (int i = 0; i < 400; i++) f.step();
    EXPECT_NEAR(f.value, 10, 0.01) << "settled";
    // One step more tells a settled follower from one that swings around the target and happened
    // to be close at step 400.
    f.step();
    EXPECT_NEAR(f.value, 10, 0.01) << "and stays";
  }
}

// With the shield in use, 50 absorbs half the amount: 45 counts as 22.5 and the health of 100 ends
// at the integer 77. Health stays within 0 to 100, also for the negative amount that repairs. The
// damage level follows from the remaining health: 77 gives 0, 25 gives 1, 24 gives 2 and 4 gives
// 3.
TEST(PtfStatus, DamageForcesAndShield) {
  struct Case {
    int health, shield, amount;
    bool useShield;
    int wantHealth, wantDamage;
  } cases[] = {
      {100, 50, 45, true, 77, 0}, {30, 0, 6, false, 24, 2},   {24, 0, 20, false, 4, 3},
      {100, 0, 200, false, 0, 3}, {0, 0, -500, false, 100, 0}, {60, 0, 35, false, 25, 1},
  };
  for (const Case& k : cases) {
    PtfStatus s;
    s.health = k.health;
    s.shield = k.shield;
    s.applyDamage(k.amount, k.useShield);
    EXPECT_EQ(s.health, k.wantHealth) << k.health << " - " << k.amount;
    EXPECT_EQ(s.damage, k.wantDamage) << k.health << " - " << k.amount;
  }

  // In these rows 0 and 1 oppose each other in either order; equal forces and a pairing with 2 do
  // not.
  struct Force {
    int a, b;
    bool opponents;
  } forces[] = {{0, 1, true}, {1, 0, true}, {0, 2, false}, {0, 0, false}, {2, 1, false}};
  for (const Force& f : forces) {
    PtfStatus a, b;
    a.force = f.a;
    b.force = f.b;
    EXPECT_EQ(a.isOpponent(&b), f.opponents) << f.a << " vs " << f.b;
  }

  // The shield is clamped to 0 to 100, so 150 is read as 100 and -5 as 0. In the last row "Foe" in
  // iff outweighs "Blue" in force, giving force 1.
  struct Read {
    const char* shield;
    const char* iff;
    int wantShield, wantForce;
  } reads[] = {{"150", "", 100, 0}, {"-5", "", 0, 0}, {"20", "Foe", 20, 1}};
  for (const Read& r : reads) {
    UsrInterface set(nullptr, "set");
    CInterface* c = new CInterface("PtfStatus");
    c->addVariable("force", "Blue");
    c->addVariable("shield", r.shield);
    c->addVariable("iff", r.iff);
    c->addVariable("categ", "Life-Form");
    set.add(c);
    PtfStatus s;
    s.setUserData(&set);
    EXPECT_EQ(s.shield, r.wantShield) << r.shield;
    EXPECT_EQ(s.force, r.wantForce) << r.iff;
    EXPECT_EQ(s.categ, 5);
  }
  EXPECT_STREQ(statusSymbolName(5, 0, 2), "Civilian_Male_Friend");
  EXPECT_STREQ(statusSymbolName(0, 9, 1), "Artillery_Hostile");
  // An unknown first argument yields null, so a caller has to check the result before using it as
  // a string.
  EXPECT_EQ(statusSymbolName(9, 0, 1), nullptr);
}

// Kept outside the test because the lambda that counts has no captures; each case resets it first.
int crashedEvents = 0;

TEST(BasicDyn, CrashRaisesItsEventOnceAndKillsTheStatus) {
  // The whole route table is copied, since the replacement below stays in force for the process
  // until the copy is written back.
  RuntimeRoutes saved = runtimeRoutes;
  runtimeRoutes.deliverEvent = [](Cv_Base*, int, Event* e, int, Cv_Base*, const char*) {
    if (std::string(e->name) == "_Crashed") crashedEvents++;
    return 1;
  };
  struct Case {
    const char* what;
    int calls;
    int wantEvents;
  } cases[] = {{"once", 1, 1}, {"three tics in a row", 3, 1}};
  for (const Case& k : cases) {
    crashedEvents = 0;
    FixtureEntity owner(TT_Entity, 3);
    owner.entity = &owner;   // as the entity list binds it
    LinearDyn d(47);
    d.entity = &owner;
    for (int i = 0; i < k.calls; i++) d.crash();
    EXPECT_EQ(crashedEvents, k.wantEvents) << k.what;
    EXPECT_EQ(d.state, 2);
    EXPECT_EQ(d.crashState, 2);
    EXPECT_TRUE(d.isCrashed());
  }
  LinearDyn alone(47);
  // startCrash just marks the crash as begun and tic completes it, here on a dynamics with no
  // entity, so raising the event has to cope with a null one.
  alone.startCrash();
  crashedEvents = 0;
  alone.tic();
  EXPECT_EQ(alone.crashState, 2) << "a started crash ends on the next tic";
  EXPECT_EQ(crashedEvents, 0) << "no entity: no event";
  runtimeRoutes = saved;
}

// Pointing at a point: on the plane (flat position, no great circle) the bearing is the plane's,
// which is the way the dynamics then moves, also far from the equator of the flat map; with
// great-circle use it is the geodetic one.
TEST(BasicDyn, PointsAtPointsOnThePlaneOrTheGreatCircle) {
  // Bearings run clockwise from north, with y as north on the plane: an offset of (100, 100) gives
  // 45 degrees and (-50, 0) gives -90. In WC_LLA coordinates the first component is the latitude
  // and the second the longitude, so (0, 1) lies due east of (0, 0).
  struct Case {
    const char* what;
    WCoord from, to;
    int useGc;
    double towards, away;
  } cases[] = {
      {"north-east, far north on the plane", WCoord(0, 5000000, 0), WCoord(100, 5000100, 0), 0,
       45 * kDeg, -135 * kDeg},
      {"due north", WCoord(10, 20, 0), WCoord(10, 1020, 0), 0, 0, M_PI},
      {"west", WCoord(0, 0, 0), WCoord(-50, 0, 0), 0, -90 * kDeg, 90 * kDeg},
      {"great circle: east along a parallel", WCoord(0, 0, 0, WC_LLA), WCoord(0, 1, 0, WC_LLA), 1,
       90 * kDeg, -90 * kDeg},
  };
  for (const Case& k : cases) {
    WCoord where = k.from;
    LinearDyn d(47);
    d.init(INIT, nullptr);
    d.setDefault();
    d.position = &where;
    d.use_gc = static_cast<int16_t>(k.useGc);
    d.setHeadingTo(k.to);
    EXPECT_NEAR(d.getTargetAzim(), k.towards, 1e-9) << k.what;
    d.enforceHeadingAway(k.to);
    EXPECT_NEAR(wrapAngle(d.getAzim() - k.away), 0, 1e-9) << k.what;  // pi and -pi alike
    // With the heading at 0 the offset from the nose equals the bearing itself, so the same
    // expected value serves.
    d.enforceHeading(0);
    EXPECT_NEAR(d.bearingOffset(k.to), k.towards, 1e-9) << k.what;
  }
  // The pitch towards a point above: 45 degrees on the plane.
  WCoord where(0, 5000000, 0);
  LinearDyn d(47);
  d.init(INIT, nullptr);
  d.setDefault();
  d.position = &where;
  // The pitch test works in three dimensions: 100 m across and 100 m up give 45 degrees.
  d.dim = 3;
  d.setPitchTo(WCoord(100, 5000000, 100));
  EXPECT_NEAR(d.getTargetElev(), 45 * kDeg, 1e-6);
}

TEST(LinearDyn, MovesAlongHeadingAndPitch) {
  struct Case {
    const char* what;
    double heading, pitch, speed, dt;
    int dim, frozen;
    double dx, dy, dz;
  } cases[] = {
      {"east", 90 * kDeg, 0, 10, 0.1, 3, 0, 1, 0, 0},
      {"south", 180 * kDeg, 0, 10, 0.1, 3, 0, 0, -1, 0},
      {"climbing 30 degrees", 0, 30 * kDeg, 10, 1, 3, 0, 0, 8.660254, 5},
      {"planar ignores the pitch", 0, 30 * kDeg, 10, 1, 2, 0, 0, 10, 0},
      {"frozen stays", 90 * kDeg, 0, 10, 1, 3, 1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    engineClock.currentTime = 100;
    WCoord where(0, 0, 0);
    LinearDyn d(47);
    d.init(INIT, nullptr);
    d.setDefault();
    d.position = &where;
    d.dim = k.dim;
    d.frozen = k.frozen;
    // The enforce calls make the followers jump, so the single tic runs at the full speed and
    // final angles instead of easing towards them.
    d.enforceHeading(k.heading);
    d.enforcePitch(k.pitch);
    d.enforceSpeed(k.speed);
    d.enforceAltitude(0);
    // tic takes its step from the clock minus timeBase. For the first row that is 0.1 s, and 10
    // m/s gives 1 m. Climbing at 30 degrees for 1 s splits 10 m into 8.66 m forward and 5 m up.
    d.timeBase = 100 - k.dt;
    d.tic();
    EXPECT_NEAR(where.x, k.dx, 1e-6) << k.what;
    EXPECT_NEAR(where.y, k.dy, 1e-6) << k.what;
    EXPECT_NEAR(where.z, k.dz, 1e-6) << k.what;
    if (k.dim == 3 && !k.frozen) {
      EXPECT_NEAR(d.getAltitude(), where.z, 1e-9) << k.what;
    }
  }
  LinearDyn still(47);
  still.init(INIT, nullptr);
  WCoord p(0, 0, 0);
  still.position = &p;
  // At speed 0 the large constant stands for a point that is not reached, in place of a division
  // by zero.
  EXPECT_EQ(still.timeToReach(WCoord(100, 0, 0)), 999999999.0);
  still.setAltitude(1000);
  EXPECT_EQ(still.getTargetElev(), 0.0);
  engineClock.currentTime = 0;
}

}  // namespace
