// The motion components of the model library in process: the trajectory follower and the
// slide along paths and trajectories, driven by a linear dynamics on a fixture entity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "dbobj/interface_set.h"
#include "engine/models/motion_common.h"
#include "engine/models/motion_follow.h"
#include "engine/models/motion_slide.h"
#include "mapfeatures/map_features.h"
#include "engine/tests/support/motion_fixture.h"

namespace {

constexpr double kDeg = M_PI / 180;

void defineEvent(PlacedObject& o, const char* name) {
  o.label.setText(name);
  o.type = DEF_EVENT;
  o.label.scope = TK_Entity;
}

// A trajectory (or path) through the corners, each point raising "P<i>".
template <class Line>
std::unique_ptr<Line> lineThrough(const std::vector<WCoord>& corners, int endMode,
                                  const char* endEvent = nullptr) {
  // Without an end event the line's own event stays undefined, and the component then raises its
  // default name, "_Done_Follow" or "_Done_Slide".
  auto line = std::make_unique<Line>(nullptr, "line");
  for (size_t i = 0; i < corners.size(); i++) {
    auto* p = line->addPoint(corners[i]);
    defineEvent(p->v.event, ("P" + std::to_string(i)).c_str());
  }
  line->endMode = endMode;
  if (endEvent) defineEvent(line->event, endEvent);
  return line;
}

// Three legs of 200 m, north, east and south. The line is open: nothing leads from the last corner
// back to the first.
const std::vector<WCoord> kSquare = {WCoord(0, 0, 0), WCoord(0, 200, 0), WCoord(200, 200, 0),
                                     WCoord(200, 0, 0)};

std::vector<std::string> names(std::initializer_list<const char*> list) {
  return std::vector<std::string>(list.begin(), list.end());
}

// ---- the trajectory follower ------------------------------------------------------------------

struct FollowRun {
  MotionWorld world;
  MotionEntity entity;
  LinearDyn dyn{47};
  MotionFollow follow{50};

  // The entity gets its position before the dynamics are bound to it, and the heading is turned
  // into radians. The follower's settings are changed after setDefault(), so that the test's
  // values stand and not the defaults.
  explicit FollowRun(const WCoord& start, double headingDegrees = 0) {
    entity.pos = start;
    bindDynamics(dyn, entity);
    dyn.enforceHeading(headingDegrees * kDeg);
    follow.entity = &entity;
    follow.init(INIT, nullptr);
    follow.setDefault();
    follow.hold = 0;
    follow.alt_mode = 0;
    follow.force_speed = 10;
  }
  // Ticks until the follower stops or the tick budget is spent.
  void run(int ticks, size_t stopAtEvents = 0) {
    // A stopAtEvents of 0 sets no limit. Looping and returning runs never stop by themselves, so
    // they need a count of events to end on; it is checked after the tick.
    for (int i = 0; i < ticks && follow.running; i++) {
      world.tick({&dyn, &follow});
      if (stopAtEvents && raisedEvents.size() >= stopAtEvents) return;
    }
  }
};

TEST(MotionFollow, SquareTrajectoryRaisesEachPointThenTheEndByEndAction) {
  struct Case {
    const char* what;
    int endMode;
    const char* endEvent;
    size_t eventsWanted;
    std::vector<std::string> want;
    int wantStatus;
  } cases[] = {
      {"stop", 1, "End", 5, names({"P0", "P1", "P2", "P3", "End"}), 2},
      {"no end definition", 1, nullptr, 5, names({"P0", "P1", "P2", "P3", "_Done_Follow"}), 2},
      {"none: stops too", 0, "End", 5, names({"P0", "P1", "P2", "P3", "End"}), 2},
      {"loop starts again from the first point", 2, "End", 7,
       names({"P0", "P1", "P2", "P3", "End", "P0", "P1"}), 1},
      {"U-turn follows back", 3, "End", 8, names({"P0", "P1", "P2", "P3", "End", "P3", "P2", "P1"}), 1},
  };
  for (const Case& k : cases) {
    FollowRun r(WCoord(0, 0, 0));
    auto traj = lineThrough<TrajRep>(kSquare, k.endMode, k.endEvent);
    EXPECT_EQ(r.follow.setTrajectory(traj.get(), 0), 1);
    r.follow.move();
    // 18000 ticks are 600 s at 30 per second. The three legs take about 60 s at 10 m/s, so the
    // budget only ends a run that got stuck.
    r.run(30 * 600, k.eventsWanted);
    EXPECT_EQ(raisedNames(), k.want) << k.what;
    EXPECT_EQ(r.follow.status, k.wantStatus) << k.what;
    // End mode 1 also brings the target speed down to 0. Mode 0 ends the run with the same events
    // and status, but leaves the speed of 10 in force.
    if (k.endMode == 1) {
      EXPECT_EQ(r.dyn.getTargetSpeed(), 0) << k.what;
      EXPECT_EQ(raisedEvents.back().value, traj.get()) << "the end event carries the trajectory";
    }
    if (k.endMode == 0) {
      EXPECT_EQ(r.dyn.getTargetSpeed(), 10) << "no end action leaves the speed";
    }
  }
}

TEST(MotionFollow, OnePointEmptyAndUnjoinableTrajectories) {
  {
    FollowRun r(WCoord(0, -100, 0));
    auto traj = lineThrough<TrajRep>({WCoord(0, 0, 0)}, 1, "End");
    r.follow.setTrajectory(traj.get(), 0);
    r.follow.move();
    r.run(30 * 60);
    EXPECT_EQ(raisedNames(), names({"P0", "End"})) << "one point: its event and the end once";
    EXPECT_EQ(raisedEvents[0].value, traj->point(0));
    EXPECT_EQ(r.follow.status, 2);
    EXPECT_EQ(r.dyn.getTargetSpeed(), 0);
    // The circle is centred 10 m south of the point. Stopping 10 m short gives about 0 and
    // standing on the point gives 10, while an entity that never left its start gives 90.
    EXPECT_LT(std::hypot(r.entity.pos.x, r.entity.pos.y + 10), 10.5) << "steered to the point";
  }
  // The far points lie due east of an entity heading north, so the score is 90 x 2e7 = 1.8e9. That
  // is above the 1e9 the search starts from, and no point is chosen.
  struct Case {
    const char* what;
    std::vector<WCoord> points;
    int join;
  } cases[] = {
      {"no points", {}, 0},
      {"no points, last", {}, 1},
      {"closest finds no score below 1e9", {WCoord(2e7, 0, 0), WCoord(2.1e7, 0, 0)}, 2},
  };
  for (const Case& k : cases) {
    FollowRun r(WCoord(0, 0, 0));
    auto traj = lineThrough<TrajRep>(k.points, 1, "End");
    r.follow.setTrajectory(traj.get(), 0);
    // The choice of the first point is made from join once the follower starts, so it has to be
    // set before move(): 0 is the first point, 1 the last, 2 the closest.
    r.follow.join = k.join;
    r.follow.move();
    r.run(10);
    EXPECT_TRUE(raisedEvents.empty()) << k.what;
    EXPECT_EQ(r.follow.status, 2) << k.what << ": finished, never started";
    EXPECT_EQ(r.follow.curPoint, nullptr) << k.what;
  }
}

TEST(MotionFollow, ClosestJoinScoresAngleTimesDistanceOutsideSixtyDegrees) {
  // Heading north; A 50 degrees off at 900 m, B 70 degrees off at 100 m.
  const WCoord a(900 * std::sin(50 * kDeg), 900 * std::cos(50 * kDeg), 0);
  // A lies within 60 degrees and scores its plain distance, 900. B lies outside and scores 70 x
  // 100 = 7000, so A wins although it is nine times as far away.
  const WCoord b(100 * std::sin(70 * kDeg), 100 * std::cos(70 * kDeg), 0);
  FollowRun r(WCoord(0, 0, 0), 0);
  // B is put first in the line, so neither the order of the points nor the distance alone would
  // lead to A, which is point(1).
  auto traj = lineThrough<TrajRep>({b, a}, 1);
  r.follow.setTrajectory(traj.get(), 0);
  r.follow.join = 2;
  r.follow.move();
  r.world.tick({&r.dyn, &r.follow});
  EXPECT_EQ(r.follow.curPoint, traj->point(1)) << "900 < 70 x 100";
}

TEST(MotionFollow, OffsetTargetsAreShiftedToTheRight) {
  struct Case {
    const char* what;
    std::vector<WCoord> points;
    double offset;
    // At the corner, the leg north along x = 0 moves east to x = 10 and the leg east along y = 200
    // moves south to y = 190; they cross at (10, 190). On the straight line both shifted legs lie
    // on x = 10 and have no single crossing, so the target is the point itself, without the
    // offset.
    double wantX, wantY;   // target while heading for the second point
  } cases[] = {
      {"corner: the shifted legs cross", kSquare, 10, 10, 190},
      {"straight line: parallel legs give the point", {WCoord(0, 0, 0), WCoord(0, 100, 0), WCoord(0, 200, 0)}, 10, 0, 100},
      {"offset 0 is the point", kSquare, 0, 0, 200},
  };
  for (const Case& k : cases) {
    FollowRun r(WCoord(0, 0, 0));
    auto traj = lineThrough<TrajRep>(k.points, 1);
    r.follow.setTrajectory(traj.get(), k.offset);
    r.follow.move();
    r.world.tick({&r.dyn, &r.follow});
    // The first point has no leg before it, so its target is just moved sideways from the leg that
    // follows: 10 m to the right of a leg going north is (10, 0).
    EXPECT_NEAR(r.follow.target.x, k.offset, 1e-9) << k.what << ": first point, only a next one";
    EXPECT_NEAR(r.follow.target.y, 0, 1e-9) << k.what;
    // Placed on the first target: it is reached and the second point becomes current.
    r.entity.pos.set(r.follow.target.x, r.follow.target.y, 0);
    // Reaching the target and moving on to the next point can take more than one tick; three are
    // allowed, and the ASSERT below stops the test if the point has not changed by then.
    for (int i = 0; i < 3 && r.follow.curPoint != traj->point(1); i++) r.world.tick({&r.dyn, &r.follow});
    ASSERT_EQ(r.follow.curPoint, traj->point(1)) << k.what;
    EXPECT_NEAR(r.follow.target.x, k.wantX, 1e-6) << k.what;
    EXPECT_NEAR(r.follow.target.y, k.wantY, 1e-6) << k.what;
  }
}

TEST(MotionFollow, SpeedsReachUnitsAndRetargeting) {
  struct Reach {
    float value;
    int unit;
    double want;
    // Units 0 to 2 are lengths given in metres: 10, 0.5 x 1000 = 500 and 1 x 1609.344. Units 3 and
    // 4 are times given in seconds, 7 and 2 x 60 = 120, and set the flag, so the caller knows
    // which comparison to make.
    bool time;
  } reaches[] = {{0.5f, 1, 500, false}, {2, 4, 120, true}, {10, 0, 10, false}, {1, 2, 1609.344, false}, {7, 3, 7, true}};
  for (const Reach& k : reaches) {
    PointValues v;
    v.reach = k.value;
    v.reachUnit = static_cast<int16_t>(k.unit);
    bool time = false;
    EXPECT_NEAR(reachValue(v, &time), k.want, 1e-3) << k.value << " unit " << k.unit;
    EXPECT_EQ(time, k.time);
  }

  // Constrained speed: kind 2 with time 0 gives 10 m/s; kind 1 the point's speed.
  struct Speed {
    int kind, time;
    float pointSpeed;
    // The first point is 200 m away, so a time of 10 s asks for 200 / 10 = 20 m/s. A time of 0
    // allows no such division, and the speed stays at 10.
    double want;
  } speeds[] = {{2, 0, 0, 10}, {2, 10, 0, 20}, {1, 0, 7, 7}};
  for (const Speed& k : speeds) {
    FollowRun r(WCoord(0, 0, 0));
    auto traj = lineThrough<TrajRep>({WCoord(0, 200, 0), WCoord(0, 400, 0)}, 1);
    traj->point(0)->v.first = k.kind;
    traj->point(0)->v.second = k.time;
    traj->point(0)->v.third = k.pointSpeed;
    r.follow.setTrajectory(traj.get(), 0);
    // Only the constrained mode, 1, looks at the speed values stored in the points; they are
    // filled in before the run starts.
    r.follow.speed_mode = 1;
    r.follow.move();
    r.world.tick({&r.dyn, &r.follow});   // start
    r.world.tick({&r.dyn, &r.follow});   // new leg: speed applied
    EXPECT_NEAR(r.dyn.getTargetSpeed(), k.want, 1e-6) << "kind " << k.kind << " time " << k.time;
  }

  // The target is recomputed every third tic at 15 base ticks; a period of 0 does not divide
  // by zero (taken as 1 tick: every 31st tic).
  struct Period {
    // retargetCount counts the tics since the last recomputation and returns to 0 with it. At rate
    // 15 it reads 2 after two tics and 0 after the third; at rate 60 it is back at 0 after each
    // tic.
    int rate, tics, wantCount;
  } periods[] = {{15, 3, 0}, {15, 2, 2}, {60, 1, 0}, {0, 5, 5}};
  for (const Period& k : periods) {
    FollowRun r(WCoord(0, 0, 0));
    auto traj = lineThrough<TrajRep>({WCoord(0, 1000, 0), WCoord(0, 2000, 0)}, 1);
    r.follow.setTrajectory(traj.get(), 0);
    r.follow.move();
    // These two ticks are the start and the new leg. The rate is changed only after them, so the
    // counting begins at 0 in each case.
    r.world.tick({&r.dyn, &r.follow});
    r.world.tick({&r.dyn, &r.follow});
    r.follow.rate = k.rate;
    for (int i = 0; i < k.tics; i++) r.world.tick({&r.dyn, &r.follow});
    EXPECT_EQ(r.follow.retargetCount, k.wantCount) << "rate " << k.rate << " after " << k.tics;
  }
}

TEST(MotionFollow, CruiseModeSlowsDownForTurns) {
  struct Case {
    const char* what;
    int cruise;
    double startY, heading, nextX, nextY;
    // From y = 185 the point is 15 m away, 1.5 s at 10 m/s, and the coming turn counts: a right
    // angle halves the speed, straight on keeps it. From y = 0 it is 20 s away, and what counts is
    // how far the point lies off the present heading.
    double wantSpeed;
  } cases[] = {
      {"no cruise mode", 0, 185, 0, 100, 200, 10},
      {"a right angle ahead within the slow-down time", 1, 185, 0, 100, 200, 5},
      {"straight on within the slow-down time", 1, 185, 0, 0, 300, 10},
      {"far away, heading at the point", 1, 0, 0, 100, 200, 10},
      {"far away, the point 90 degrees off", 1, 0, 90, 100, 200, 5},
  };
  for (const Case& k : cases) {
    FollowRun r(WCoord(0, k.startY, 0), k.heading);
    // The speed is forced at once, because the time to the point is worked out from it; building
    // up speed from standstill would give other times.
    r.dyn.enforceSpeed(10);
    auto traj = lineThrough<TrajRep>({WCoord(0, 200, 0), WCoord(k.nextX, k.nextY, 0)}, 1);
    r.follow.setTrajectory(traj.get(), 0);
    r.follow.cruise_mode = k.cruise;
    // The first point is fixed as the current one, so the join rule does not choose and the
    // geometry of the case is the one used.
    r.follow.setStartPoint(traj->point(0));
    r.follow.move();
    // The follower is ticked directly and the dynamics are not, so the entity stays where the case
    // put it between the two calls.
    r.follow.tic();   // new leg: the forced speed
    r.follow.tic();   // following: the speed times the turn factor
    EXPECT_NEAR(r.dyn.getTargetSpeed(), k.wantSpeed, 1e-4) << k.what;
  }
}

TEST(MotionFollow, IdleWithoutTrajectoryAndRefusedWithoutDynamics) {
  FollowRun r(WCoord(0, 0, 0));
  r.follow.move();
  r.world.tick({&r.follow});
  // An answer of 7 keeps a member in the cycle list, so the follower can take up its work as soon
  // as it gets an active trajectory.
  EXPECT_EQ(r.world.lastAnswer, 7) << "no trajectory: idle";
  auto traj = lineThrough<TrajRep>(kSquare, 1);
  r.follow.setTrajectory(traj.get(), 0);
  traj->live = 0;
  r.world.tick({&r.follow});
  EXPECT_EQ(r.world.lastAnswer, 7) << "inactive trajectory: idle";
  traj->live = 1;
  // Without dynamics there is nothing to steer, so the follower does not wait as it does above but
  // answers 1. The dynamics are put back before the next checks.
  r.entity.dyn = nullptr;
  r.world.tick({&r.follow});
  EXPECT_EQ(r.world.lastAnswer, 1) << "without dynamics the model lets it go";

  r.entity.dyn = &r.dyn;
  std::unique_ptr<UsrInterface> set(userData(
      "MotionFollow", {{"join", "Last"}, {"speed_mode", "constrained"}, {"alt_mode", "Whatever"}, {"auto_run", "yes"}}));
  r.follow.setUserData(set.get());
  EXPECT_EQ(r.follow.join, 1);
  // Joining at the last point also turns the direction round, as the points can then only be
  // followed backwards.
  EXPECT_EQ(r.follow.direction, -1);
  EXPECT_EQ(r.follow.speed_mode, 1);
  EXPECT_EQ(r.follow.alt_mode, 0) << "an unknown text leaves the mode";
  EXPECT_EQ(r.follow.running, 1);
}

// ---- the slide --------------------------------------------------------------------------------

struct SlideRun {
  MotionWorld world;
  MotionEntity entity;
  LinearDyn dyn{47};
  MotionSlide slide{51};

  // Built up like the follower's run, with the settings changed after setDefault(), but at 20 m/s.
  explicit SlideRun(const WCoord& start) {
    entity.pos = start;
    bindDynamics(dyn, entity);
    slide.entity = &entity;
    slide.init(INIT, nullptr);
    slide.setDefault();
    slide.hold = 0;
    slide.force_speed = 20;
  }
  // Ticks until the slide stops; the least distance to each of the points.
  std::vector<double> run(int ticks, const std::vector<WCoord>& points, size_t stopAtEvents = 0) {
    std::vector<double> least(points.size(), 1e18);
    for (int i = 0; i < ticks && slide.running; i++) {
      world.tick({&dyn, &slide});
      // Checked on each tick, so a division by a leg of no length or by a speed of 0 is reported
      // where it first happens.
      EXPECT_FALSE(std::isnan(entity.pos.x) || std::isnan(entity.pos.y)) << "tick " << i;
      for (size_t k = 0; k < points.size(); k++)
        least[k] = std::min(least[k], std::hypot(entity.pos.x - points[k].x, entity.pos.y - points[k].y));
      if (stopAtEvents && raisedEvents.size() >= stopAtEvents) break;
    }
    return least;
  }
};

TEST(MotionSlide, PathPassesThroughEachControlPointAndRaisesItsEvents) {
  struct Case {
    const char* what;
    int endMode;
    const char* endEvent;
    // 0 lets the run go on to its end. The loop has no end, so it is cut off after seven events,
    // two of them from the second round.
    size_t stopAt;
    std::vector<std::string> want;
    int wantStatus;
  } cases[] = {
      {"stop", 1, nullptr, 0, names({"P0", "P1", "P2", "P3", "_Done_Slide"}), 2},
      {"end definition", 1, "End", 0, names({"P0", "P1", "P2", "P3", "End"}), 2},
      {"loop: again without finishing", 2, nullptr, 7, names({"P0", "P1", "P2", "P3", "_Done_Slide", "P0", "P1"}), 1},
  };
  for (const Case& k : cases) {
    SlideRun r(kSquare[0]);
    auto path = lineThrough<PathRep>(kSquare, k.endMode, k.endEvent);
    r.slide.setPath(path.get());
    r.slide.move2D();
    const std::vector<double> least = r.run(30 * 300, kSquare, k.stopAt);
    EXPECT_EQ(raisedNames(), k.want) << k.what;
    // The path slide places the entity itself and so meets each point exactly. The trajectory
    // slide steers towards its points and is only required to come within 10 m.
    for (size_t i = 0; i < kSquare.size(); i++) EXPECT_LT(least[i], 1e-6) << k.what << ": point " << i;
    EXPECT_EQ(r.slide.status, k.wantStatus) << k.what;
    if (k.wantStatus == 2) {
      // During a path leg the slide holds the dynamics, so that they do not move the entity as
      // well. If they stayed held, nothing would move it after the slide.
      EXPECT_EQ(r.dyn.hold, 0) << "the dynamics are released at the end";
      EXPECT_EQ(r.dyn.getTargetSpeed(), 0) << "end action 1 stops the entity";
      EXPECT_EQ(raisedEvents.back().value, path.get());
    }
  }
}

TEST(MotionSlide, TrajectoryLegsReachEachPoint) {
  SlideRun r(kSquare[0]);
  auto traj = lineThrough<TrajRep>(kSquare, 1);
  r.slide.setTrajectory(traj.get());
  r.slide.move2D();
  const std::vector<double> least = r.run(30 * 300, kSquare);
  EXPECT_EQ(raisedNames(), names({"P0", "P1", "P2", "P3", "_Done_Slide"}));
  for (size_t i = 0; i < kSquare.size(); i++) EXPECT_LT(least[i], 10.0) << "within reach of point " << i;
  EXPECT_EQ(r.slide.status, 2);
  EXPECT_EQ(r.dyn.hold, 0) << "the trajectory slide never holds the dynamics";
}

TEST(MotionSlide, TrajectoryCarriesTheEntityAtTheCommandedSpeedOnly) {
  // North from (0, -400) to a trajectory (0, 0) -> (0, 2000): one second of approach, then one
  // second of a leg, each at 20 m/s; the dynamics tick too but must not add their own move.
  struct Case {
    const char* what;
    // Step 0 is the approach to the first point, 1 the planning of a leg and 2 the travel along
    // it.
    int wantStep;
    int altMode;
    int dim;
  } cases[] = {
      {"approach", 0, 0, 2},
      {"leg", 2, 0, 2},
      {"leg in 3D, forced altitude", 2, 2, 3},
  };
  for (const Case& k : cases) {
    SlideRun r(WCoord(0, -400, 0));
    r.dyn.dim = k.dim;
    auto traj = lineThrough<TrajRep>({WCoord(0, 0, 0), WCoord(0, 2000, 0)}, 1);
    r.slide.setTrajectory(traj.get());
    r.slide.move2D();
    r.slide.alt_mode = k.altMode;
    r.slide.force_alt = 300;
    // The approach is 400 m, about 20 s at 20 m/s, well within the limit of 60 s. For the case
    // that wants step 0 the loop ends at once.
    for (int i = 0; i < 30 * 60 && r.slide.step != k.wantStep; i++) r.world.tick({&r.dyn, &r.slide});
    for (int i = 0; i < 30; i++) r.world.tick({&r.dyn, &r.slide});   // the dynamics reach 20 m/s
    ASSERT_EQ(r.slide.step, k.wantStep) << k.what;
    const double y0 = r.entity.pos.y;
    // 30 ticks are one second, so 20 m are expected. If the dynamics added their own move the
    // result would be near 40. The step is checked before and after, so the whole second belongs
    // to the same phase.
    for (int i = 0; i < 30; i++) r.world.tick({&r.dyn, &r.slide});
    ASSERT_EQ(r.slide.step, k.wantStep) << k.what;
    EXPECT_NEAR(r.entity.pos.y - y0, 20.0, 0.5) << k.what << ": metres in one second";
    if (k.altMode == 2) {
      EXPECT_GT(r.entity.pos.z, 0) << k.what << ": the height follows the forced altitude";
    }
    // The trajectory slide freezes the dynamics instead of holding them; stopping in the middle of
    // a leg has to undo this too.
    r.slide.stop();
    EXPECT_EQ(r.dyn.frozen, 0) << k.what << ": the dynamics move the entity again after the slide";
  }
}

TEST(MotionSlide, ShortLinesNeverUseAMissingPoint) {
  struct Case {
    const char* what;
    bool path;
    std::vector<WCoord> points;
    // End mode 2 over a single point would start again on the same spot for ever, so the run ends
    // after one round. Two equal points make a leg of no length, and both still raise their
    // events.
    int endMode;
    std::vector<std::string> want;
  } cases[] = {
      {"path without points", true, {}, 1, {}},
      {"trajectory without points", false, {}, 1, {}},
      {"path of one point", true, {WCoord(0, 0, 0)}, 1, names({"P0", "_Done_Slide"})},
      {"trajectory of one point", false, {WCoord(0, 0, 0)}, 1, names({"P0", "_Done_Slide"})},
      {"loop over one point ends once", true, {WCoord(0, 0, 0)}, 2, names({"P0", "_Done_Slide"})},
      {"a leg of no length", true, {WCoord(0, 0, 0), WCoord(0, 0, 0), WCoord(0, 50, 0)}, 1,
       names({"P0", "P1", "P2", "_Done_Slide"})},
  };
  for (const Case& k : cases) {
    SlideRun r(WCoord(0, 0, 0));
    std::unique_ptr<PathRep> path;
    std::unique_ptr<TrajRep> traj;
    if (k.path) {
      path = lineThrough<PathRep>(k.points, k.endMode);
      r.slide.setPath(path.get());
    } else {
      traj = lineThrough<TrajRep>(k.points, k.endMode);
      r.slide.setTrajectory(traj.get());
    }
    r.slide.move2D();
    // No distances are asked for, but run() still checks on each tick that the position is a
    // number.
    r.run(30 * 60, {});
    EXPECT_EQ(raisedNames(), k.want) << k.what;
    EXPECT_EQ(r.slide.status, 2) << k.what;
    EXPECT_EQ(r.slide.running, 0) << k.what;
  }
}

TEST(MotionSlide, BankingBackwardsStandingStillAndRepositioning) {
  {
    // Heading north, the point due east: a 90 degree error asks for a 45 degree bank.
    SlideRun r(WCoord(0, 0, 0));
    auto path = lineThrough<PathRep>({WCoord(500, 0, 0), WCoord(1000, 0, 0)}, 1);
    r.slide.setPath(path.get());
    r.slide.do_bank = 1;
    r.slide.move2D();
    r.world.tick({&r.dyn, &r.slide});   // start
    r.world.tick({&r.dyn, &r.slide});   // approach with the bank step
    // The bank asked for is half the heading error, 90 / 2 = 45 degrees. The roll is positive
    // because the turn goes to the right.
    EXPECT_NEAR(r.slide.bankCtrl.target, 45 * kDeg, 1e-6);
    EXPECT_GT(r.dyn.getTargetRoll(), 0);
  }
  {
    // Backwards along a path: the heading is made to jump away from the next point.
    SlideRun r(WCoord(0, 0, 0));
    auto path = lineThrough<PathRep>({WCoord(0, 0, 0), WCoord(0, 100, 0)}, 1);
    r.slide.setPath(path.get());
    r.slide.force_speed = -10;
    r.slide.force_hdg = 1;
    r.slide.move2D();
    for (int i = 0; i < 6; i++) r.world.tick({&r.dyn, &r.slide});
    EXPECT_EQ(r.slide.step, 2);
    EXPECT_GT(r.entity.pos.y, 0) << "still placed along the path";
    // The absolute value is compared because half a turn may be given as plus or minus pi.
    EXPECT_NEAR(std::fabs(r.dyn.getAzim()), M_PI, 1e-6) << "facing away from the point";
  }
  {
    // A speed of 0: the path leg never ends and the entity stays at the leg's start.
    SlideRun r(WCoord(0, 0, 0));
    auto path = lineThrough<PathRep>({WCoord(0, 0, 0), WCoord(0, 100, 0)}, 1);
    r.slide.setPath(path.get());
    r.slide.force_speed = 0;
    r.slide.move2D();
    // 90 ticks are 3 s. The slide is on its leg for nearly all of them, so a leg wrongly taken as
    // finished would show in the step.
    for (int i = 0; i < 90; i++) r.world.tick({&r.dyn, &r.slide});
    EXPECT_EQ(r.slide.step, 2);
    EXPECT_NEAR(r.entity.pos.y, 0, 1e-9);
  }
  {
    // "_EntUpdatePos" during a leg plans it again and raises the previous point once more.
    SlideRun r(WCoord(0, 0, 0));
    auto path = lineThrough<PathRep>({WCoord(0, 0, 0), WCoord(0, 1000, 0)}, 1);
    r.slide.setPath(path.get());
    r.slide.move2D();
    for (int i = 0; i < 4; i++) r.world.tick({&r.dyn, &r.slide});
    ASSERT_EQ(r.slide.step, 2);
    Event moved("_EntUpdatePos", T_None, nullptr, nullptr);
    EXPECT_EQ(r.slide.react(EVENT, &moved), 1);
    // Step 1 plans the leg from the new position. The event of the point behind belongs to that
    // planning, so the next tick raises P0 a second time.
    EXPECT_EQ(r.slide.step, 1);
    r.world.tick({&r.dyn, &r.slide});
    EXPECT_EQ(raisedNames(), names({"P0", "P0"}));
  }
}

TEST(MotionSlide, UserDataResumeAndMissingDynamics) {
  // From (90, 260) the second corner is about 108 m away and the third about 125 m; the other two
  // are more than 270 m off.
  SlideRun r(WCoord(90, 260, 0));
  auto path = lineThrough<PathRep>(kSquare, 1);
  r.slide.setPath(path.get());
  r.slide.resume2D();
  EXPECT_EQ(r.slide.curPathPoint, path->point(1)) << "the closest point";
  // pointIndex runs one ahead of the zero-based number of the current point: 2 goes with point(1).
  EXPECT_EQ(r.slide.pointIndex, 2);
  EXPECT_EQ(r.slide.alt_mode, 0);

  r.entity.dyn = nullptr;
  r.world.tick({&r.slide});
  EXPECT_EQ(r.world.lastAnswer, 1);
  r.entity.dyn = &r.dyn;

  // The texts are turned into numbers: Manual is speed mode 0 and Forced altitude mode 2, while
  // "yes" and "on" both switch a flag on.
  std::unique_ptr<UsrInterface> set(userData(
      "MotionSlide", {{"force_hdg", "yes"}, {"do_bank", "on"}, {"speed_mode", "Manual"}, {"alt_mode", "Forced"}}));
  r.slide.setUserData(set.get());
  EXPECT_EQ(r.slide.force_hdg, 1);
  EXPECT_EQ(r.slide.do_bank, 1);
  EXPECT_EQ(r.slide.speed_mode, 0);
  EXPECT_EQ(r.slide.alt_mode, 2);
  // This set has no MotionSlide interface. The altitude mode of 2 differs from the 0 seen before
  // the user data, so a fall back to it would be noticed.
  std::unique_ptr<UsrInterface> other(userData("Other", {}));
  r.slide.setUserData(other.get());
  EXPECT_EQ(r.slide.alt_mode, 2) << "a missing interface changes nothing";
}

}  // namespace
