// `MotionSlide`: the slide motion of the model library. It carries its entity along a path
// feature (a Catmull-Rom curve through the path's points, the dynamics held while it slides)
// or a trajectory feature (straight legs) by moving the entity's position itself, while the
// dynamics receive matching heading, pitch, altitude, speed and roll commands. It raises each
// point's event when the point is passed and, at the end, the line's end event or
// "_Done_Slide"; `status` 2 tells that the slide has ended. Keeps (never owns) the path, the
// trajectory and their points; owns the names and the bank follower.
// SI units: metres, metres per second, radians clockwise from north, seconds.
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/models/dyn_ctrl.h"
#include "engine/models/motion_base.h"
#include "engine/models/spline.h"

class BasicDyn;
class LinePoint;
class LineRep;
class PathPoint;
class PathRep;
class TrajPoint;
class TrajRep;

class MotionSlide : public MotionBase {
 public:
  MotionSlide();
  explicit MotionSlide(int id);
  ~MotionSlide() override;

  // A running slide is stopped first and auto_run set; running again when auto_run is set.
  void setPath(PathRep* p);
  // By name among the scenario's paths (kind 10); an unknown name sets none.
  void setPath(const char* name);
  void setTrajectory(TrajRep* t);
  void setTrajectory(const char* name);
  // Running again from the point closest to the entity.
  virtual void resume();
  virtual void resume2D();
  virtual void resume(double v);     // deprecated
  virtual void resume2D(double v);   // deprecated
  using MotionBase::move2D;
  virtual void move(double v);       // deprecated
  virtual void move2D(double v);     // deprecated

  void move() override;
  void stop() override;
  void forceSpeed(double v, bool quiet = false) override;
  int tic() override;
  int react(int type, MData* data) override;
  void setDefault() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;

  PathPoint* curPathPoint = nullptr;
  PathRep* path = nullptr;
  double pointRange = 0.0;
  char* pt_name = nullptr;
  char* tj_name = nullptr;
  int16_t force_hdg = 0;
  int16_t do_bank = 0;
  int32_t pointIndex = 1;
  float reach = 0.0f;
  float speedTimer = 0.0f;
  float speed = 0.0f;
  float heading = 0.0f;
  float elevation = 0.0f;
  float roll = 0.0f;
  float legProgress = 0.0f;
  float legDuration = 0.0f;
  LinearCtrl bankCtrl;
  PathSpline spline;   // the path's curve, taken at each leg

 private:
  // Set while the trajectory slide keeps the dynamics from moving the position (their
  // followers still tick); cleared, and the dynamics released, by `stop`.
  int32_t carrying = 0;
  void carry(BasicDyn* dyn);
  void initState() override;
  void forgetNames() override;
  LineRep* line() const;
  LinePoint* current() const;
  LinePoint* pointAt(int i) const;
  int pointCount() const;
  void setCurrent(LinePoint* p);
  void applySpeed(BasicDyn* dyn);
  void headingCommand(BasicDyn* dyn, const WCoord& p);
  void bankStep(BasicDyn* dyn);
  void closestPoint();
  // The steps shared by both slides.
  int start(BasicDyn* dyn, bool isPath);
  int approach(BasicDyn* dyn, bool isPath, double dt);
  int nextLeg(BasicDyn* dyn);
  int slideTrajectoryLeg(BasicDyn* dyn, double dt);
  int slidePathLeg(BasicDyn* dyn, double dt);
  int end(BasicDyn* dyn, bool isPath, double dt);
};
