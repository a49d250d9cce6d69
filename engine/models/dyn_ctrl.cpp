// The linear follower.
#include "engine/models/dyn_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/log_file.h"
#include "core/strings.h"
#include "dbobj/interface_set.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// The number of a user-data text when the follower can work with it: above 0 for the weight
// (it divides the remaining difference), 0 or more for the bound (the clamp of a step).
// Anything else (no number, 0 or less, infinite) gives a line in the engine log and false, and
// the follower keeps its setting.
bool usableParam(const char* owner, const char* key, const char* text, bool zeroAllowed,
                 double* out) {
  // Parsing stops at the first character that is no part of a number, so "5 m" gives 5. end stays
  // equal to text when there is no number at all.
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end != text && std::isfinite(v) && (v > 0 || (zeroAllowed && v == 0))) {
    *out = v;
    return true;
  }
  if (logFile) {
    std::fprintf(logFile, "Error LinearCtrl::setUserData(%s): %s \"%s\" refused (%s)\n", owner,
                 key, text, zeroAllowed ? "a number of 0 or more" : "a number above 0");
    std::fflush(logFile);
  }
  return false;
}
}  // namespace

// One correction is enough for the difference of two wrapped angles, which never exceeds 2 pi
// either way. Target -3.0 minus inner 3.0 is -6.0 and becomes 0.283, the short way across pi.
double wrapAngle(double x) {
  if (x > kPi) return x - 2 * kPi;
  if (x < -kPi) return x + 2 * kPi;
  return x;
}

LinearCtrl::LinearCtrl() { setDefault(); }

// The follower owns the buffer that toText allocates; free accepts null when toText was never
// called.
LinearCtrl::~LinearCtrl() { std::free(text); }

double LinearCtrl::wrap(double x) const { return agl == 1 ? wrapAngle(x) : x; }

int LinearCtrl::init(int phase, MData* data) {
  switch (phase) {
    case INIT:
      // INIT also clears the motion state, then falls through. RESET alone keeps value, target,
      // inner and the configured weight and bound.
      setDefault();
      inner = value = target = 0.0;
      [[fallthrough]];
    case RESET:
      factor = 1.0;
      limit = 1.0;
      lastStep = 0.0;
      scale = 1.0;
      break;
    case RECORD:
    case REPLAY: {
      FILE* f = data && data->tag == T_File ? static_cast<FILE*>(data->data) : nullptr;
      if (!f) break;
      // This order is the layout in the recording, shared by writing and reading, so both must
      // change together. A short read ends the loop and the fields after it keep what they had.
      double* fields[4] = {&value, &target, &inner, &scale};
      for (double* d : fields) {
        if (phase == RECORD) {
          std::fwrite(d, sizeof(double), 1, f);
        } else if (std::fread(d, sizeof(double), 1, f) != 1) {
          break;
        }
      }
      break;
    }
    default:
      break;
  }
  return 0;
}

int LinearCtrl::tic() {
  step();
  return 0;
}

void LinearCtrl::setDefault() {
  agl = 0;
  weight = 1.0;
  bound = 1.0;
}

void LinearCtrl::setUserData(UsrInterface* u) {
  if (!u) return;
  CInterface* c = memberInterface(u, "LinearCtrl");
  if (!c) return;
  const char* a = c->getValue("agl");
  if (a && strMeansFalse(a)) {
    agl = 0;
  } else if (a && strMeansTrue(a)) {
    agl = 1;
  }
  const char* owner = u->name;
  double v = 0;
  const char* w = c->getValue("weight");
  if (w && *w && usableParam(owner, "weight", w, false, &v)) weight = v;
  const char* b = c->getValue("bound");
  // agl has to be read before this line, because an angular bound is given in degrees and kept in
  // radians: 5 becomes 0.0873. update converts it back.
  if (b && *b && usableParam(owner, "bound", b, true, &v)) bound = v * (agl == 1 ? kDegToRad : 1.0);
  limit = bound * 2 * factor;
  // The target may have been set while the follower was still linear, so it is brought into the
  // wrapped range.
  if (agl == 1) target = wrapAngle(target);
}

void LinearCtrl::update(const char* reportText) {
  if (reportText) push(83, reportText);
  startUpdate("LinearCtrl");
  Cv_DataModel::update("agl", agl ? "Yes" : "No");
  Cv_DataModel::update("weight", trimFloat(static_cast<float>(weight)));
  Cv_DataModel::update("bound", trimFloat(static_cast<float>(agl == 1 ? bound * kRadToDeg : bound)));
  endUpdate();
}

double LinearCtrl::setTarget(double x) {
  target = wrap(x);
  return target;
}

// The target stays, so the next steps leave x again and head for it; enforce also moves the target
// and leaves nothing to follow.
void LinearCtrl::preset(double x) { inner = value = wrap(x); }

void LinearCtrl::enforce(double x) { inner = value = target = wrap(x); }

// The bound of an angular follower is in radians here, and w must not be 0 because step divides by
// it.
void LinearCtrl::setParams(int angular, double w, double b) {
  agl = angular;
  weight = w;
  bound = b;
  limit = 2 * bound * factor;
}

// Two chained stages: inner chases target, then value chases inner. With weight 3, bound 1, factor
// and scale 1, target 10 and both stages at 0, inner gets 10/3 clamped to 1, and value then gets
// 1/3.
void LinearCtrl::step() {
  auto clamp = [this](double d) { return std::max(-bound, std::min(bound, d)); };
  double d = wrap(target - inner);
  double s = clamp(d / weight) * factor;
  lastStep = s;
  inner = wrap(inner + s * scale);
  const double e = wrap(inner - value);
  lastStep = e;
  // Within 0.001 of inner, value stays put, so it can rest slightly off the target; lastStep then
  // holds that gap.
  if (!(e > 0.001) && !(e < -0.001)) return;
  s = clamp(e / weight) * factor;
  lastStep = s;
  value = wrap(value + s * scale);
}

void LinearCtrl::boostStep(float boost) {
  const double kept = scale;
  scale *= 1.0 + 9.0 * boost;
  step();
  scale = kept;
}

// The comparison is strict, so a tolerance of 0 is never met.
bool LinearCtrl::isReached(double tolerance) const { return tolerance > std::fabs(wrap(target - value)); }

double LinearCtrl::getError() const { return wrap(target - value); }

// The receiver keeps its own value, target, inner and factor.
void LinearCtrl::copyParamsTo(LinearCtrl* other) const {
  other->scale = scale;
  other->agl = agl;
  other->weight = weight;
  other->bound = bound;
  other->limit = limit;
}

void LinearCtrl::copyParamsFrom(const LinearCtrl* other) { other->copyParamsTo(this); }

// The text belongs to the follower and is overwritten by the next call; longer text is cut at 49
// characters.
const char* LinearCtrl::toText() {
  if (!text) text = static_cast<char*>(std::malloc(50));
  if (!text) return "";
  std::snprintf(text, 50, "value(%.2f) target(%.2f) scale(%.3f) agl:%d", value, target, scale, agl);
  return text;
}
