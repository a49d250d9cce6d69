// The runtime entity's motion through its dynamics, its messages to the GUI and its status
// dump.
#include <cmath>
#include <cstring>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "core/units.h"
#include "database/entity.h"
#include "database/entity_track.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/models/behavior.h"
#include "engine/models/dyn_basic.h"
#include "engine/models/dyn_body.h"
#include "engine/models/dyn_status.h"
#include "engine/kernel/engine_clock.h"
#include "engine/models/model_runtime.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"

namespace {

// Connects an entity to its dynamics, answers geometric questions about it and pushes its
// messages, symbol and track changes towards the GUI. getDyn() may give null: the motion setters
// then do nothing and the getters answer 0. Code here that moves the entity writes pos first and
// then hands the new height to the dynamics, so that both hold the same altitude. The symbol and
// track methods change the design record db when there is one, and then push an event whose
// payload has fixed byte offsets. Angles are radians, used as clockwise from north when they are
// turned into east and north.
constexpr double kPi = 3.14159265358979323846;
constexpr int kUnitRadians = 2;
constexpr int kUnitMetresPerSecond = 9;
constexpr int kUnitMetres = 15;

// The type of the starting point picks the method: an XYZ start uses plain x and y of the target,
// other types leave the work to headingTo.
double bearing(const WCoord& from, const WCoord& to) {
  return from.isType(WC_XYZ) ? from.headingToXY(to.x, to.y) : from.headingTo(to);
}

}  // namespace

// The value arrives in the caller's unit and is converted to metres per second, the unit handed to
// the dynamics. The setters below do the same with radians and metres.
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

// The getters convert no units: they give the dynamics' own value narrowed to float. A result of 0
// can therefore also mean that the entity has no dynamics.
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

void Cv_Entity::headTo(Cv_Entity* other) {
  if (other) headTo(other->pos);
}

void Cv_Entity::aimAt(Cv_Entity* other) {
  BasicDyn* d = getDyn();
  if (!d || !other) return;
  d->setHeadingTo(other->pos);
  d->setPitchTo(other->pos);
}

void Cv_Entity::setPos(double x, double y, double z) {
  pos.set(x, y, z);
  // Written after the numbers, so that the position counts as XYZ whatever type it had before;
  // bearing() and groundOffset() choose their arithmetic by this type.
  pos.ctype = WC_XYZ;
  if (BasicDyn* d = getDyn()) d->enforceAltitude(z);
}

// Gives the unsigned angle between the present heading and the direction to p, so the caller
// cannot tell left from right. A missing point or missing dynamics gives 0, the same answer as a
// perfect heading.
float Cv_Entity::headingErrorTo(WCoord* p) {
  BasicDyn* d = getDyn();
  if (!d || !p) return 0.0f;
  const float b = static_cast<float>(bearing(pos, *p));
  const double diff = d->getAzim() - b;
  // Takes the short way round the circle. With heading 6.2 and bearing 0.1 the difference is 6.1,
  // more than pi, so a full turn is taken off and the result is about 0.18.
  if (diff > kPi) return static_cast<float>(std::fabs(diff - 2 * kPi));
  if (diff < -kPi) return static_cast<float>(std::fabs(diff + 2 * kPi));
  return static_cast<float>(std::fabs(diff));
}

namespace {

// The chart of that name for the entity: the one it kept when the name is the same, else the
// graph manager's; "Cannot find Chart" to the GUI when there is none (the kept one stays).
Cv_Base* chartFor(Cv_Entity* e, const char* name) {
  if (!name) return nullptr;
  auto* kept = static_cast<Cv_Base*>(e->chart);
  // The kept chart is compared by the name in its design record, so asking for another name leads
  // to a new search and, when that succeeds, replaces the kept chart.
  BaseItem* design = kept ? kept->getDb() : nullptr;
  if (design && design->name && std::strcmp(design->name, name) == 0) return kept;
  Cv_Base* found = cv_rtc && cv_rtc->graphs ? cv_rtc->graphs->findChart(e, name) : nullptr;
  if (found) {
    e->chart = found;
    return found;
  }
  char title[120], text[300];
  std::snprintf(title, sizeof title, "Entity %.80s", e->getName());
  std::snprintf(text, sizeof text, "Cannot find Chart: %.80s\nMake sure Entity <%.80s>\nis registered into the Chart", name,
                e->getName());
  if (cv_rtc) cv_rtc->inform(title, text);
  return nullptr;
}

}  // namespace

void Cv_Entity::setChartData(const char* chartName, float value, int a, int b) {
  Cv_Base* c = chartFor(this, chartName);
  if (c) cv_rtc->graphs->chartData(c, value, static_cast<float>(a), static_cast<float>(b));
}

void Cv_Entity::removeChartFile(const char* chartName) {
  Cv_Base* c = chartFor(this, chartName);
  if (c) cv_rtc->graphs->removeChartFile(c);
}

void Cv_Entity::sendMessage(const char* text) {
  // An entity without a scenario sends an empty scenario name.
  pushInfoMessage(scenario ? scenario->getName() : "", getName(), text, TT_Entity);
}

namespace {

// heading is used as a printf format and must hold exactly one %d for the count; none is printed
// as it stands.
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
  // A null stream means the log file; with neither there is no dump.
  FILE* out = stream ? stream : logFile;
  if (!out) return;
  std::fprintf(out, "*** Entity %s (logk=%d, know=%d, modl=%d, btree=%d)\n", getName(),
               logics.nbElem(), knowledges.nbElem(), models.nbElem(), btrees.nbElem());
  dumpList(out, "  Event Wait List (%d)\n", "  No Event List\n", eventWait);
  dumpList(out, "  Fact Wait List (%d)\n", "  No Fact List\n", factWait);
  if (timeWait.nbElem() == 0) {
    std::fputs("  No Time List\n", out);
  } else {
    std::fprintf(out, "  Time Wait List (%d)\n", timeWait.nbElem());
    for (int i = 0; i < timeWait.nbElem(); i++) {
      // A time entry is shown through the object that waits on it. An entry without an owner is
      // counted in the heading but prints nothing.
      if (Cv_Base* owner = timeWait.get(i)->owner) owner->dump(out);
    }
  }
  dumpList(out, "  Condition Wait List (%d)\n", "  No Condition List\n", conditionWait);
  dumpList(out, "  Cycle Wait List (%d)\n", "  No Cycle List\n", cycleWait);
  for (Array<Cv_Base>* list : {&logics, &knowledges, &models, &btrees}) {
    for (int i = 0; i < list->nbElem(); i++) list->get(i)->dump(out);
  }
  BehaviorList::dumpAll(behaviors, out);
}

// ---- sliding along a path ----------------------------------------------------------------------

namespace {

// Common body of the four step methods: turns the entity, then puts it on p at once. enforce
// imposes the heading directly instead of asking the dynamics to turn; keepZ holds the present
// height and back turns the entity's rear to the point. Without dynamics only the position
// changes.
void slide(Cv_Entity* e, WCoord* p, bool enforce, bool withPitch, bool keepZ, bool back) {
  if (!p) return;
  BasicDyn* d = e->getDyn();
  if (d) {
    if (enforce) {
      // Heading and pitch must be worked out before pos is changed: once the entity stands on p,
      // there is no direction left between the two. For a point due north the bearing is 0, and
      // stepping back gives pi, so the entity faces south.
      d->enforceHeading(bearing(e->pos, *p) + (back ? kPi : 0.0));
    } else if (back) {
      d->setHeadingAway(*p);
    } else {
      d->setHeadingTo(*p);
    }
    if (withPitch) d->setPitchTo(*p);
  }
  const double z = keepZ ? e->pos.z : p->z;
  e->pos.set(p->x, p->y, z);
  e->pos.ctype = WC_XYZ;
  if (d) d->enforceAltitude(z);
}

}  // namespace

void Cv_Entity::stepTo(WCoord* p, bool enforce) { slide(this, p, enforce, true, false, false); }
void Cv_Entity::stepToXY(WCoord* p, bool enforce) { slide(this, p, enforce, false, true, false); }
void Cv_Entity::stepBackTo(WCoord* p, bool enforce) { slide(this, p, enforce, true, false, true); }
void Cv_Entity::stepBackToXY(WCoord* p, bool enforce) {
  slide(this, p, enforce, false, true, true);
}

// ---- opponents ------------------------------------------------------------------------------------

int Cv_Entity::isOpponent(Cv_Entity* other) {
  PtfStatus* mine = getStatus();
  PtfStatus* theirs = other ? other->getStatus() : nullptr;
  // The entity's own status makes the judgement. If either side has no status the answer is 0, so
  // such entities are never opponents here.
  return mine && theirs && mine->isOpponent(theirs) ? 1 : 0;
}

// Takes the first match in the order of the array, not the nearest one.
Cv_Entity* Cv_Entity::firstOpponent(Array<Cv_Entity>* candidates) {
  if (!candidates) return nullptr;
  for (int i = 0; i < candidates->nbElem(); i++) {
    if (isOpponent(candidates->get(i))) return candidates->get(i);
  }
  return nullptr;
}

namespace {

// Where `to` lies from `from` on the ground: metres east and north.
void groundOffset(const WCoord& from, const WCoord& to, double& east, double& north) {
  if (from.ctype == WC_XYZ && to.ctype == WC_XYZ) {
    east = to.x - from.x;
    north = to.y - from.y;
    return;
  }
  double dx = 0, dy = 0;
  from.distanceXY(to, dx, dy);
  // Only the length of the offset is used from distanceXY; the direction comes from bearing(). A
  // range of 100 at bearing pi/2 gives 100 east and 0 north.
  const double range = std::hypot(dx, dy);
  const double b = bearing(from, to);
  east = range * std::sin(b);
  north = range * std::cos(b);
}

// A body's rectangle on the ground around its centre, its length along the heading.
struct Footprint {
  double cx, cy, heading, halfWidth, halfLength;

  // Turns the offset from the centre into the body's own axes and compares each with half the
  // size; the border counts as inside. With heading pi/2, halfLength 3 and halfWidth 1, the point
  // (2, 0) has along 2 and across 0 and is inside, while (0, 2) has across -2 and is outside.
  bool holds(double x, double y) const {
    const double dx = x - cx, dy = y - cy;
    const double along = dx * std::sin(heading) + dy * std::cos(heading);
    const double across = dx * std::cos(heading) - dy * std::sin(heading);
    return std::fabs(along) <= halfLength && std::fabs(across) <= halfWidth;
  }
  bool holdsACornerOf(const Footprint& o) const {
    const double ax = std::sin(o.heading), ay = std::cos(o.heading);  // along
    const double cxs = std::cos(o.heading), cys = -std::sin(o.heading);  // across
    // The signs l and w run through -1 and 1, which gives the four corners: front or rear combined
    // with left or right.
    for (int l = -1; l <= 1; l += 2)
      for (int w = -1; w <= 1; w += 2) {
        const double x = o.cx + l * o.halfLength * ax + w * o.halfWidth * cxs;
        const double y = o.cy + l * o.halfLength * ay + w * o.halfWidth * cys;
        if (holds(x, y)) return true;
      }
    return false;
  }
};

double headingOf(Cv_Entity* e) {
  BasicDyn* d = e->getDyn();
  // Without dynamics the body is taken to point north.
  return d ? d->getAzim() : 0.0;
}

}  // namespace

// Goes from cheap tests to costly ones: height, then distance on the ground, then the turned
// rectangles. A missing entity or a missing body on either side means no collision.
int Cv_Entity::collides(Cv_Entity* other, int mode) {
  if (!other) return 0;
  PtfBody* mine = getBody();
  PtfBody* theirs = other->getBody();
  if (!mine || !theirs) return 0;
  // The bodies are apart when the height difference reaches the sum of both heights. At 5 apart
  // with heights 2 and 2, 5 - 2 - 2 = 1, so there is no collision; exactly touching also counts as
  // apart.
  if (std::fabs(pos.z - other->pos.z) - mine->height - theirs->height >= 0) return 0;
  double east = 0, north = 0;
  groundOffset(pos, other->pos, east, north);
  if (std::hypot(east, north) - mine->getSize() - theirs->getSize() >= 0) return 0;
  // This mode is satisfied with the height and distance tests; the others go on to the rectangles.
  if (mode == 1116) return 1;
  // This entity is the origin, so the other one's centre is simply its east and north offset.
  const Footprint a{0, 0, headingOf(this), mine->getWidth() / 2.0, mine->getLength() / 2.0};
  const Footprint b{east, north, headingOf(other), theirs->getWidth() / 2.0,
                    theirs->getLength() / 2.0};
  // The centres are tested as well as the corners: two long bodies crossing at the middle, each
  // with halfLength 5 and halfWidth 1, have no corner inside each other, yet each holds the
  // other's centre.
  if (a.holds(b.cx, b.cy) || b.holds(a.cx, a.cy)) return 1;
  return a.holdsACornerOf(b) || b.holdsACornerOf(a) ? 1 : 0;
}

float Cv_Entity::heightAboveReference() {
  // Without a scenario the reference is 0 and the result is pos.z itself.
  const double reference = scenario ? scenario->terrain.refHeight : 0.0;
  return static_cast<float>(pos.z - reference);
}

// ---- symbol and tracks ------------------------------------------------------------------------------

namespace {

// The comparison is case-sensitive and needs the full tail; a text shorter than the tail never
// matches.
bool endsWith(const char* text, const char* tail) {
  const size_t n = std::strlen(text), t = std::strlen(tail);
  return n >= t && std::strcmp(text + n - t, tail) == 0;
}

// "_EntHTrack" / "_EntFTrack": +4 the code, +8 the entity's name, +216.. the arguments.
void pushTrack(const char* event, Cv_Entity* e, int code, int a, int b, int c) {
  EvtData payload;
  // Clearing the whole payload first means that bytes not written below reach the receiver as
  // zero.
  std::memset(&payload, 0, sizeof payload);
  std::memcpy(payload.raw + 4, &code, 4);
  putFieldText(reinterpret_cast<char*>(payload.raw + 8), 80, e->getName());
  const int32_t args[3] = {a, b, c};
  // Code 41 carries a single value, so just the first argument is copied and the other two stay
  // zero.
  std::memcpy(payload.raw + 216, args, code == 41 ? 4 : sizeof args);
  simEvents.push(event, "", &payload, 0, 0);
}

}  // namespace

// Applies the symbol to the design record where the kind calls for it, then announces it in every
// case, even without a record. A null name is treated as empty.
void Cv_Entity::setSymbol(int kind, const char* name, float scale) {
  const char* symbol = name ? name : "";
  if (db) {
    if (kind == 3 && (endsWith(symbol, "tga") || endsWith(symbol, "png") || endsWith(symbol, "jpg"))) {
      db->setPicture(symbol, 0);
    } else if (kind == 4 || kind == 5) {
      db->bindSymbolByName(kind, symbol, 0);
    }
    // A scale of 0 keeps the present size in the record, though the event still carries the 0.
    if (scale != 0.0f) db->shapeSize = scale;
  }
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  const int32_t code = 16;
  std::memcpy(payload.raw + 4, &code, 4);
  // The fields follow each other: the name takes 80 bytes from 8 to 88 and the symbol 128 bytes
  // from 88 to 216, where the kind begins. Changing one length would shift into the next field.
  putFieldText(reinterpret_cast<char*>(payload.raw + 8), 80, getName());
  putFieldText(reinterpret_cast<char*>(payload.raw + 88), 128, symbol);
  const int32_t symbolKind = kind;
  std::memcpy(payload.raw + 216, &symbolKind, 4);
  std::memcpy(payload.raw + 228, &scale, 4);
  simEvents.push("_SymbolChange", "", &payload, 0, 0);
}

// Codes 37 and 40 set the track with the given arguments, 38 resets it with zeros and 39 empties
// an existing track. The event is pushed for other codes too, and also when there is no design
// record.
void Cv_Entity::historyTrack(int code, int a, int b, int c) {
  if (db) {
    if (code == 37 || code == 40) {
      db->setHistoryTrack(1, a, b, c);
    } else if (code == 38) {
      db->setHistoryTrack(0, 0, 0, 0);
    } else if (code == 39 && db->track) {
      db->track->clear();
    }
  }
  pushTrack("_EntHTrack", this, code, a, b, c);
}

void Cv_Entity::setHistoryTrackValue(int a) {
  // Unlike historyTrack, nothing is announced when there is no track to change.
  if (!db || !db->track) return;
  db->track->colour = a;
  pushTrack("_EntHTrack", this, 41, a, 0, 0);
}

void Cv_Entity::futureTrack(int code, int a, int b, int c) {
  if (db) {
    if (code == 37 || code == 40) db->setFutureTrack(1, a, b, c);
    // There is no branch for code 39 here: it leaves the record alone and is just passed on in the
    // event.
    if (code == 38) db->setFutureTrack(0, 0, 0, 0);
  }
  pushTrack("_EntFTrack", this, code, a, b, c);
}

void Cv_Entity::setFutureTrackValue(int a) {
  if (!db || !db->ftrack) return;
  db->ftrack->colour = a;
  pushTrack("_EntFTrack", this, 41, a, 0, 0);
}

// ---- monitor traces and member texts ---------------------------------------------------------------

void Cv_Entity::traceIt(int level) {
  // A trace is made just for the entity in focus, and only when it is focused as an entity and
  // monitoring is possible.
  if (!cv_rtc || !cv_rtc->canMonitor() || cv_rtc->focusEntity != this ||
      cv_rtc->focusKind != TT_Entity) {
    return;
  }
  // The second as the entity's step counts it (the time in single precision, as the
  // scenario hands it on), so that the step's new second is the trace's new second too.
  const int second = static_cast<int>(static_cast<float>(getCurrentTime()));
  // Level 2 comes from every new second of the step and is limited to one trace per second. Other
  // levels pass each time, but they also move lastTrace, so a level 2 trace later in the same
  // second is dropped.
  if (level == 2 && second == lastTrace) return;
  lastTrace = second;
  rtMonitor.push(static_cast<float>(second), db ? db->type : type, isPlayer() ? TK_Player : TK_Entity,
                 scenario ? scenario->getName() : "", getName(), "", "", "", level, "");
}

void Cv_Entity::writeMemberTexts(FILE* file, int code) {
  if (!file) return;
  for (int i = 0; i < models.nbElem(); i++) {
    Cv_Model* m = static_cast<Cv_Model*>(models.get(i));
    for (int k = 0; k < m->components.nbElem(); k++) {
      // A component without text for this code gives null and is skipped.
      if (const char* text = m->components.get(k)->getText(code)) std::fputs(text, file);
    }
  }
}
