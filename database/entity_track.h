// The history track of an entity: points left behind while the engine runs, each living
// `duration` seconds of simulation time and fading with age. Display positions are window
// pixels on the flat map (earth-centred kilometres in the globe view). Owned by its entity.
// The points lie in one ring of records owned by the track (64 at first, doubled when full and
// never shrunk), so that a track records and drops points with every frame without the heap
// once it has held as many as it holds at most.
#pragma once

#include <cstdint>
#include <memory>

class EntRep;

struct TrackPoint {
  float x = 0, y = 0, z = 0;          // world position
  float vx = 0, vy = 0, vz = 0;       // velocity (when the record has one)
  float dx = 0, dy = 0, dz = 0;       // display position
  float time = 0;                     // simulation time in seconds
  int32_t colour = 0;                 // the track colour at creation
  uint8_t alpha = 255;
};

class EntTrack {
 public:
  explicit EntTrack(EntRep* owner);
  ~EntTrack();
  EntTrack(const EntTrack&) = delete;
  EntTrack& operator=(const EntTrack&) = delete;

  // Records a point at a world position and time; null when inactive, when it lies closer
  // than 5 display units to the last point, when no display position can be had, or when the
  // ring is full and cannot grow. A jump of more than 100 display units starts the track
  // again. The point stays where it is until the next addPoint, prune or clear.
  TrackPoint* addPoint(float x, float y, float z, float time);
  // Drops points older than duration (or later than now) and fades the others.
  void prune(float now);
  // Every 30th call: prune.
  void tick(float now);
  // Deletes every point; frame counter 0.
  void clear();
  // The settings (not the points) into other.
  void copySettingsTo(EntTrack* other) const;
  int count() const { return count_; }
  // The points oldest first, i within 0 .. count - 1; see addPoint for how long one stays put.
  TrackPoint* point(int i) const { return &ring_[(first_ + i) & (capacity_ - 1)]; }

  int16_t active = 1;
  int16_t trackArg4 = 1;
  int16_t trackArg3 = 1;
  int16_t duration = 15;
  int16_t trackOpt = 1;
  int16_t fade = 1;
  int32_t colour = 0;
  int32_t frameCounter = 0;
  EntRep* owner = nullptr;

 private:
  // Room for one more point: false when the ring is full and cannot grow.
  bool makeRoom();
  std::unique_ptr<TrackPoint[]> ring_;
  int capacity_ = 0;   // 0 or a power of two
  int first_ = 0;      // ring index of the oldest point
  int count_ = 0;
  // The display position of a world point: 1 screen pixels, 2 earth-centred kilometres (the
  // globe view); 0 when the owner's map area cannot tell.
  int displayOf(float x, float y, float z, float out[3]);
};
