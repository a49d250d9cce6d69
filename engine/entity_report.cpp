// The runtime entity's motion through its dynamics, its messages to the GUI and its status
// dump.
#include <cmath>
#include <cstring>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "core/units.h"
#include "engine/cv_entity.h"
#include "engine/cv_scenario.h"
#include "engine/dyn_basic.h"
#include "engine/rtc.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Target codes for convUnit. The setters below convert the caller's unit to one of these first, so
// the dynamics get radians, metres per second and metres whatever unit the caller used.
constexpr int kUnitRadians = 2;
constexpr int kUnitMetresPerSecond = 9;
constexpr int kUnitMetres = 15;

// The type of the starting point alone picks the formula: flat x/y when it is WC_XYZ, otherwise
// WCoord's own headingTo.
double bearing(const WCoord& from, const WCoord& to) {
  return from.isType(WC_XYZ) ? from.headingToXY(to.x, to.y) : from.headingTo(to);
}

}  // namespace

// Without dynamics this and the setters below drop the value silently, and the getters answer 0,
// so a 0 does not prove that the entity stands still.
void Cv_Entity::setSpeed(float value, int unit) {
  if (BasicDyn* d = getDyn()) d->setSpeed(convUnit(value, unit, kUnitMetresPerSecond));
}
void Cv_Entity::setHeading(float value, int unit) {
  if (BasicDyn* d = getDyn()) d->setHeading(convUnit(value, unit, kUnitRadians));
}
void Cv_Entity::setAltitude(float value, int unit) {
  if (BasicDyn* d = getDyn()) d->setAltitude(convUnit(value, unit, kUnitMetres));
}
void Cv_Entity::setPitch(float value, int unit) {
  if (BasicDyn* d = getDyn()) d->setPitch(convUnit(value, unit, kUnitRadians));
}
void Cv_Entity::setRoll(float value, int unit) {
  if (BasicDyn* d = getDyn()) d->setRoll(convUnit(value, unit, kUnitRadians));
}

float Cv_Entity::getSpeed() { return getDyn() ? static_cast<float>(getDyn()->getSpeed()) : 0.0f; }
float Cv_Entity::getHeading() { return getDyn() ? static_cast<float>(getDyn()->getAzim()) : 0.0f; }
float Cv_Entity::getAltitude() {
  return getDyn() ? static_cast<float>(getDyn()->getAltitude()) : 0.0f;
}
float Cv_Entity::getPitch() { return getDyn() ? static_cast<float>(getDyn()->getElev()) : 0.0f; }
float Cv_Entity::getRoll() { return getDyn() ? static_cast<float>(getDyn()->getRoll()) : 0.0f; }

void Cv_Entity::headTo(WCoord& point) {
  if (BasicDyn* d = getDyn()) d->setHeadingTo(point);
}

// Uses the other's position at the moment of the call; following a moving entity takes repeated
// calls.
void Cv_Entity::headTo(Cv_Entity* other) {
  if (other) headTo(other->pos);
}

void Cv_Entity::aimAt(Cv_Entity* other) {
  BasicDyn* d = getDyn();
  if (!d || !other) return;
  d->setHeadingTo(other->pos);
  d->setPitchTo(other->pos);
}

// Marks the position as WC_XYZ whatever type it had, so headingErrorTo takes the flat formula from
// then on. The dynamics are handed z alone.
void Cv_Entity::setPos(double x, double y, double z) {
  pos.set(x, y, z);
  pos.ctype = WC_XYZ;
  if (BasicDyn* d = getDyn()) d->enforceAltitude(z);
}

// Size of the turn to the point in radians, without its side. A difference beyond half a turn is
// brought back by one full turn: azimuth 6.2 and bearing 0.1 differ by 6.1, which gives |6.1 -
// 6.283| = 0.18. One turn is enough as long as both angles lie in the same one-turn range. A 0
// also comes back without dynamics or point.
float Cv_Entity::headingErrorTo(WCoord* p) {
  BasicDyn* d = getDyn();
  if (!d || !p) return 0.0f;
  const float b = static_cast<float>(bearing(pos, *p));
  const double diff = d->getAzim() - b;
  if (diff > kPi) return static_cast<float>(std::fabs(diff - 2 * kPi));
  if (diff < -kPi) return static_cast<float>(std::fabs(diff + 2 * kPi));
  return static_cast<float>(std::fabs(diff));
}

void Cv_Entity::sendMessage(const char* text) {
  if (!cv_rtc) return;
  EvtData payload;
  // Cleared first, as the bytes not set below would otherwise be indeterminate.
  std::memset(&payload, 0, sizeof payload);
  putFieldText(payload.message.value, sizeof payload.message.value, text ? text : "");
  const int32_t kind[2] = {TT_Entity, 0};
  std::memcpy(payload.raw + 256, kind, sizeof kind);
  simEvents.push(scenario ? scenario->getName() : "", getName(), &payload, EVT_INFO_CODE, 0);
}

namespace {

// heading is a printf format that must hold exactly one %d, for the count; none is written as it
// stands.
void dumpList(FILE* out, const char* heading, const char* none, const Array<Cv_Base>& list) {
  if (list.nbElem() == 0) {
    std::fputs(none, out);
    return;
  }
  std::fprintf(out, heading, list.nbElem());
  for (int i = 0; i < list.nbElem(); i++) list.get(i)->dump(out);
}

}  // namespace

void Cv_Entity::dump(FILE* stream) {
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "*** Entity %s (logk=%d, know=%d, modl=%d, btree=%d)\n", getName(),
               logics.nbElem(), knowledges.nbElem(), models.nbElem(), btrees.nbElem());
  dumpList(out, "  Event Wait List (%d)\n", "  No Event List\n", eventWait);
  dumpList(out, "  Fact Wait List (%d)\n", "  No Fact List\n", factWait);
  // These entries are dumped through their owner, so dumpList does not fit. One without an owner
  // is counted in the heading yet prints nothing.
  if (timeWait.nbElem() == 0) {
    std::fputs("  No Time List\n", out);
  } else {
    std::fprintf(out, "  Time Wait List (%d)\n", timeWait.nbElem());
    for (int i = 0; i < timeWait.nbElem(); i++) {
      if (Cv_Base* owner = timeWait.get(i)->owner) owner->dump(out);
    }
  }
  dumpList(out, "  Condition Wait List (%d)\n", "  No Condition List\n", conditionWait);
  dumpList(out, "  Cycle Wait List (%d)\n", "  No Cycle List\n", cycleWait);
  for (Array<Cv_Base>* list : {&logics, &knowledges, &models, &btrees}) {
    for (int i = 0; i < list->nbElem(); i++) list->get(i)->dump(out);
  }
}
