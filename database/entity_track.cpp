#include "database/entity_track.h"

#include "database/db_parts.h"
#include "database/entity.h"

EntTrack::EntTrack(EntRep* entity) : owner(entity), points("track") {
  points.mode = MDELETE;
  spare_.mode = MDELETE;
}

EntTrack::~EntTrack() {
  points.clean(MDELETE);
  spare_.clean(MDELETE);
}

namespace {
constexpr int kMostSparePoints = 256;
}  // namespace

TrackPoint* EntTrack::takeSpare() {
  if (spare_.nbElem() == 0) return new TrackPoint;
  TrackPoint* p = spare_.take(spare_.nbElem() - 1);
  *p = TrackPoint();
  return p;
}

void EntTrack::keepSpare(TrackPoint* p) {
  if (!p) return;
  if (spare_.nbElem() >= kMostSparePoints || !spare_.addElem(p)) delete p;
}

void EntTrack::dropAll() {
  while (points.nbElem() > 0) keepSpare(points.take(points.nbElem() - 1));
}

int EntTrack::displayOf(float x, float y, float z, float out[3]) {
  TerrainRep* area = owner ? owner->mapArea() : nullptr;
  double sx = 0, sy = 0;
  if (!area || !mapAreaSeam()->toScreen(area, x, y, z, &sx, &sy)) return 0;
  out[0] = (float)sx;
  out[1] = (float)sy;
  out[2] = 0;
  return 1;
}

TrackPoint* EntTrack::addPoint(float x, float y, float z, float time) {
  if (!active) return nullptr;
  float d[3];
  if (!displayOf(x, y, z, d)) return nullptr;
  if (points.nbElem() > 0) {
    const TrackPoint* last = points.get(points.nbElem() - 1);
    const float ex = d[0] - last->dx, ey = d[1] - last->dy, ez = d[2] - last->dz;
    const float d2 = ex * ex + ey * ey + ez * ez;
    if (d2 < 25) return nullptr;
    if (d2 > 10000) dropAll();
  }
  TrackPoint* p = takeSpare();
  p->x = x;
  p->y = y;
  p->z = z;
  p->dx = d[0];
  p->dy = d[1];
  p->dz = d[2];
  p->time = time;
  p->colour = colour;
  p->alpha = 255;
  if (!points.addElem(p)) {
    keepSpare(p);
    return nullptr;
  }
  return p;
}

void EntTrack::prune(float now) {
  if (duration == -1) return;
  for (int i = 0; i < points.nbElem();) {
    TrackPoint* p = points.get(i);
    const float t = p->time;
    if (t < now - duration || t > now) {
      keepSpare(points.take(i));
      continue;
    }
    if (fade && duration > 0) {
      const double a = ((duration + (double)t) * 255 - ((double)t * 30 + (double)now * 225)) / duration;
      p->alpha = (uint8_t)(a < 0 ? 0 : a > 255 ? 255 : (int)a);
    }
    i++;
  }
}

void EntTrack::tick(float now) {
  if (++frameCounter >= 30) {
    prune(now);
    frameCounter = 0;
  }
}

void EntTrack::clear() {
  dropAll();
  frameCounter = 0;
}

void EntTrack::copySettingsTo(EntTrack* other) const {
  if (!other) return;
  other->active = active;
  other->trackArg4 = trackArg4;
  other->trackArg3 = trackArg3;
  other->duration = duration;
  other->trackOpt = trackOpt;
  other->fade = fade;
  other->colour = colour;
}
