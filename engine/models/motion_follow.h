// `MotionFollow`: the trajectory follower of the model library. It drives its entity along a
// trajectory feature of the scenario: it picks the point to join, steers the entity's
// dynamics towards each point in turn (optionally shifted sideways by an offset), commands
// speed and altitude by its modes and the points' values, raises each point's event when the
// point is reached, and at the end of the trajectory stops, loops or turns back. Keeps (never
// owns) the trajectory and its points; owns the U-turn point and the trajectory's name.
// SI units: metres, metres per second, radians clockwise from north, seconds.
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/models/motion_base.h"

class BasicDyn;
class TrajPoint;
class TrajRep;

class MotionFollow : public MotionBase {
 public:
  MotionFollow();
  explicit MotionFollow(int id);
  ~MotionFollow() override;

  int tic() override;
  int react(int type, MData* data) override;
  void setDefault() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;

  // A running follower is stopped first and auto_run set; 1 with a trajectory.
  int setTrajectory(TrajRep* t, double offsetMetres = 0.0);
  // By name among the scenario's trajectories (kind 3); an unknown name sets none.
  int setTrajectory(const char* name, double offsetMetres = 0.0);
  // Joins the trajectory at that point (running unchanged: move follows).
  void setStartPoint(TrajPoint* point);
  void setDirection(int d);
  // The trajectory's points become the coordinates (flat copies), extra points removed.
  void rebuildTrajectory(const WCoord* coords, int n);
  int isNearLastPoint(const WCoord& position, double radius);
  using MotionBase::move;
  using MotionBase::move2D;
  void move(double v);     // deprecated
  void move2D(double v);   // deprecated
  void stop() override;
  void forceSpeed(double v, bool quiet = false) override;

  TrajPoint* lastPoint = nullptr;
  int32_t direction = 1;
  double speed = 0.0;
  char* tjname = nullptr;
  double offset = 0.0;
  int32_t join = 0;
  int32_t closestApproach = 0;
  int32_t cruise_mode = 0;
  int32_t slow_down_at = 4;
  int32_t retargetCount = 0;
  float climbTimer = 0.0f;
  float bestBearing = 0.0f;
  double climbAngle = 0.0;
  WCoord target;
  WCoord* turnPoint = nullptr;

 private:
  void initState() override;
  void forgetNames() override;
  TrajPoint* nextOf(TrajPoint* p) const;
  TrajPoint* previousOf(TrajPoint* p) const;
  // The point to start from by the join mode (null when none).
  TrajPoint* joinPoint(BasicDyn* dyn, TrajPoint** neighbour);
  void computeTarget(TrajPoint* before, TrajPoint* point, TrajPoint* after);
  void applySpeed(BasicDyn* dyn);
  void computeClimb();
  void steer(BasicDyn* dyn);
  // Reach r (metres or seconds) against the distance (or time) to p.
  double reachTo(BasicDyn* dyn, TrajPoint* reachOf, const WCoord& p, double* d);
  int startStep(BasicDyn* dyn);
  int followStep(BasicDyn* dyn);
  int endOfTrajectory(BasicDyn* dyn);
  int uturnFirst(BasicDyn* dyn);
  int uturnSecond(BasicDyn* dyn);
};
