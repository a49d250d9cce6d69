// `LinearCtrl`: the linear follower of the model library. It holds one scalar of a moving
// platform (altitude, speed, heading, pitch or roll): the commanded `target` and the shown
// `value`, which approaches the target through `inner`, each stage moving by at most `bound`
// per base tick (times `factor` and `scale`). Angular followers wrap into [-pi, pi] and take the
// shorter way. Configured from the user-data node "LinearCtrl".
#pragma once

#include "engine/models/model_member.h"

class LinearCtrl : public PlainMember<Cv_DataModel> {
 public:
  LinearCtrl();
  ~LinearCtrl() override;

  int init(int phase, MData* data) override;
  int tic() override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;
  void setDefault() override;

  double setTarget(double x);
  void preset(double x);
  void enforce(double x);
  void setParams(int angular, double weight, double bound);
  void step();
  // One step with scale multiplied by (1 + 9 x boost).
  void boostStep(float boost);
  bool isReached(double tolerance) const;
  double getError() const;
  void setAngular() { agl = 1; }
  void copyParamsTo(LinearCtrl* other) const;
  void copyParamsFrom(const LinearCtrl* other);
  const char* toText();
  double wrap(double x) const;

  double value = 0.0;
  double target = 0.0;
  double scale = 1.0;
  int32_t agl = 0;
  double weight = 1.0;
  double bound = 1.0;
  double factor = 1.0;
  double limit = 1.0;
  double inner = 0.0;
  double lastStep = 0.0;
  char* text = nullptr;
};

// Once: above pi minus 2 pi, below -pi plus 2 pi.
double wrapAngle(double x);
