#include "database/entity_track.h"

#include <algorithm>
#include <new>
#include <utility>

#include "database/db_parts.h"
#include "database/entity.h"

EntTrack::EntTrack(EntRep* entity) : owner(entity) {}

EntTrack::~EntTrack() = default;

namespace {
constexpr int kFirstCapacity = 64;
constexpr int kMostCapacity = 1 << 26;
}  // namespace

bool EntTrack::makeRoom() {
  if (count_ < capacity_) return true;
  if (capacity_ >= kMostCapacity) return false;
  const int grown = capacity_ > 0 ? capacity_ * 2 : kFirstCapacity;
  std::unique_ptr<TrackPoint[]> ring(new (std::nothrow) TrackPoint[grown]);
  if (!ring) return false;
  for (int i = 0; i < count_; i++) ring[i] = *point(i);
  ring_ = std::move(ring);
  capacity_ = grown;
  first_ = 0;
  return true;
}

int EntTrack::displayOf(float x, float y, float z, float out[3]) {
  TerrainRep* area = owner ? owner->mapArea() : nullptr;
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || !area) return 0;
  double globe[3];
  if (maps->toGlobeDisplay(area, x, y, z, globe)) {
    for (int i = 0; i < 3; i++) out[i] = (float)globe[i];
    return 2;
  }
  double sx = 0, sy = 0;
  if (!maps->toScreen(area, x, y, z, &sx, &sy)) return 0;
  out[0] = (float)sx;
  out[1] = (float)sy;
  out[2] = 0;
  return 1;
}

TrackPoint* EntTrack::addPoint(float x, float y, float z, float time) {
  if (!active) return nullptr;
  float d[3];
  const int kind = displayOf(x, y, z, d);
  if (!kind) return nullptr;
  // In the globe view every point is placed again (the globe turns under them); on the flat
  // map the points keep the screen positions they were recorded at.
  if (kind == 2)
    for (int i = 0; i < count_; i++) {
      TrackPoint* p = point(i);
      float again[3];
      if (displayOf(p->x, p->y, p->z, again) == 2) {
        p->dx = again[0];
        p->dy = again[1];
        p->dz = again[2];
      }
    }
  if (count_ > 0) {
    const TrackPoint* last = point(count_ - 1);
    const float ex = d[0] - last->dx, ey = d[1] - last->dy, ez = d[2] - last->dz;
    const float d2 = ex * ex + ey * ey + ez * ez;
    if (d2 < 25) return nullptr;
    if (d2 > 10000) count_ = 0;
  }
  if (!makeRoom()) return nullptr;
  TrackPoint* p = point(count_);
  *p = TrackPoint();
  p->x = x;
  p->y = y;
  p->z = z;
  p->dx = d[0];
  p->dy = d[1];
  p->dz = d[2];
  p->time = time;
  p->colour = colour;
  p->alpha = 255;
  count_++;
  return p;
}

void EntTrack::prune(float now) {
  if (duration == -1) return;
  auto gone = [&](const TrackPoint& p) { return p.time < now - duration || p.time > now; };
  // A track is recorded in time order, so its old points leave from the front: the ring's start
  // moves past them.
  while (count_ > 0 && gone(*point(0))) {
    first_ = (first_ + 1) & (capacity_ - 1);
    count_--;
  }
  // The others fade (one pass over the ring's one or two runs of records); any other point that
  // goes (one of the future after a jump back in time) is closed up behind the ones that stay.
  const bool fading = fade && duration > 0;
  const double nowPart = (double)now * 225;
  bool anyGone = false;
  for (int run = 0, done = 0; run < 2 && done < count_; run++) {
    TrackPoint* p = point(done);
    const int n = run == 0 ? std::min(count_, capacity_ - first_) : count_ - done;
    for (TrackPoint* end = p + n; p != end; p++) {
      if (gone(*p)) {
        anyGone = true;
        continue;
      }
      if (fading) {
        const double t = p->time;
        const double a = ((duration + t) * 255 - (t * 30 + nowPart)) / duration;
        p->alpha = (uint8_t)(a < 0 ? 0 : a > 255 ? 255 : (int)a);
      }
    }
    done += n;
  }
  if (!anyGone) return;
  int kept = 0;
  for (int i = 0; i < count_; i++) {
    TrackPoint* p = point(i);
    if (gone(*p)) continue;
    if (kept != i) *point(kept) = *p;
    kept++;
  }
  count_ = kept;
}

void EntTrack::tick(float now) {
  if (++frameCounter >= 30) {
    prune(now);
    frameCounter = 0;
  }
}

void EntTrack::clear() {
  count_ = 0;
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
