// The platform body.
#include "engine/models/dyn_body.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/log_file.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/entity.h"
#include "dbobj/interface_set.h"
#include "engine/entity/cv_entity.h"
#include "engine/models/dyn_ctrl.h"
#include "engine/models/model_runtime.h"
#include "engine/models/motion_common.h"
#include "link/link_attach.h"

namespace {
// Holds a platform's dimensions and axle offsets and derives from them its turning radius and
// points ahead of or behind it. Those points are all measured from the entity's position along its
// heading, with negative ranges lying behind. Defaults and user data both end by recomputing the
// stored axle positions, and the outline is drawn once, when the model starts.
constexpr double kPi = 3.14159265358979323846;
constexpr int kRunStart = 112;   // a model starting for an entity made during the run
}  // namespace

// Inside a constructor the call resolves to this class's setDefault(), even for a derived object.
PtfBody::PtfBody() { setDefault(); }

PtfBody::~PtfBody() = default;

void PtfBody::setDefault() {
  width = length = height = 0;
  show_body = 0;
  weight = 0;
  max_steer = 45;
  f_axle_ofst = 2;
  r_axle_ofst = -2;
  // Zone and letter are saved across the reset because assigning a fresh coordinate would replace
  // them.
  const int16_t zone = eye_pos.zone, letter = eye_pos.letter;
  eye_pos = WCoord(0, 0, 0, WC_XYZ);
  eye_pos.zone = zone;
  eye_pos.letter = letter;
  hat = tilt = 0;
  bodyDrawn = 0;
  updateAxles();
}

int PtfBody::init(int phase, MData*) {
  if (phase == START || phase == kRunStart) drawBody();
  return 0;
}

float PtfBody::getSize() const {
  float s = length;
  if (height > s) s = height;
  if (width > s) s = width;
  return s;
}

float PtfBody::getTurnRadius() const {
  const double s = std::sin(max_steer * kPi / 180);
  // Zero steering means driving straight, so the radius is infinite and the division is avoided.
  // With the defaults, an axle distance of 4 and 45 degrees give 4 / 0.707, about 5.66.
  if (s == 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>((f_axle_ofst - r_axle_ofst) / s);
}

WCoord PtfBody::along(double bearing, double range) {
  if (!entity) return WCoord();
  WCoord c = entity->pos.offsetBy(bearing, 0, range);
  return c;
}

// The axle positions are fixed at the moment of the call and don't follow the entity; call it
// again after a move or an offset change.
void PtfBody::updateAxles() {
  if (!entity) return;
  const double h = entityHeading(entity);
  frontAxle = along(h, f_axle_ofst);
  rearAxle = along(h, r_axle_ofst);
}

WCoord PtfBody::aheadOfFrontAxle(double d) { return along(entityHeading(entity), f_axle_ofst + d); }
// The rear offset is negative, so subtracting d moves further back: -2 with d = 3 gives -5.
WCoord PtfBody::behindRearAxle(double d) { return along(entityHeading(entity), r_axle_ofst - d); }
WCoord PtfBody::aheadOfNose(double d) { return along(entityHeading(entity), length / 2 + d); }
WCoord PtfBody::behindTail(double d) {
  // Here the bearing is reversed and the range stays positive: length 10 with d = 3 lands 8 behind
  // the centre.
  return along(wrapAngle(entityHeading(entity) + kPi), length / 2 + d);
}

void PtfBody::drawBody() {
  if (!show_body || bodyDrawn) return;
  rtGraphics.attC = 0;
  rtGraphics.attD = 0;
  rtGraphics.attE = 0.5f;
  const char* name = entity ? entity->getName() : "";
  // The heading comes from the entity's own export record but the colour from its design record;
  // each falls back to 0.
  const float heading = entity && entity->exportRec ? entity->exportRec->heading : 0.0f;
  const EntityExport* designRecord = entity && entity->db ? entity->db->exportRec : nullptr;
  const int value = designRecord ? designRecord->colour : 0;
  rtGraphics.createOutline(name, GphPos(), width, length, heading, value, -1.0f);
  bodyDrawn = 1;
}

void PtfBody::setUserData(UsrInterface* u) {
  if (!u) return;
  CInterface* c = memberInterface(u, "PtfBody");
  if (!c) return;
  struct Named {
    const char* name;
    float* field;
  };
  for (const Named& n : {Named{"width", &width}, Named{"height", &height}, Named{"length", &length},
                         Named{"weight", &weight}, Named{"hat", &hat}, Named{"tilt", &tilt}}) {
    const char* v = c->getValue(n.name);
    if (v && *v) *n.field = static_cast<float>(std::atof(v));
  }
  const char* v = c->getValue("show_body");
  // Text that means neither true nor false leaves the setting alone.
  if (v && strMeansFalse(v)) show_body = 0;
  if (v && strMeansTrue(v)) show_body = 1;
  if ((v = c->getValue("max_steer")) && *v) max_steer = std::fabs(static_cast<float>(std::atof(v)));
  // The sign typed by the user is ignored: front is forced positive and rear negative, so 2 and -2
  // both give a rear offset of -2. This keeps the axle distance in getTurnRadius() from going
  // negative.
  if ((v = c->getValue("f_axle_ofst")) && *v) f_axle_ofst = std::fabs(static_cast<float>(std::atof(v)));
  if ((v = c->getValue("r_axle_ofst")) && *v) r_axle_ofst = -std::fabs(static_cast<float>(std::atof(v)));
  if (UsrInterface* eye = c->getUsrInterface("eye_pos")) eye_pos.setUserData(eye);
  // Must come after the offsets are read, since it uses them.
  updateAxles();
}

void PtfBody::update(const char* text) {
  if (text) push(83, text);
  startUpdate("PtfBody");
  struct Named {
    const char* name;
    float value;
  };
  for (const Named& n : {Named{"width", width}, Named{"length", length}, Named{"height", height},
                         Named{"weight", weight}, Named{"hat", hat}, Named{"tilt", tilt},
                         Named{"max_steer", max_steer}})
    Cv_DataModel::update(n.name, trimFloat(n.value));
  Cv_DataModel::update("f_axle_ofst", trimInt(static_cast<int>(f_axle_ofst)));
  Cv_DataModel::update("r_axle_ofst", trimInt(static_cast<int>(r_axle_ofst)));
  Cv_DataModel::update("show_body", strYesNo(show_body));
  updateCoord("eye_pos", eye_pos);
  endUpdate();
}

PtfBody* entityBody(Cv_Entity* e) {
  if (!e) return nullptr;
  Cv_ModelMgr mgr(e->models);
  for (int i = 0; i < mgr.count(); i++)
    for (int k = 0; k < mgr.model(i)->dataModels.nbElem(); k++)
      if (PtfBody* b = dynamic_cast<PtfBody*>(mgr.model(i)->dataModels.get(k))) return b;
  return nullptr;
}
