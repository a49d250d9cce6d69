// The Catmull-Rom spline.
#include "engine/models/spline.h"

#include <algorithm>
#include <cmath>

// Stores control points in a growing array and blends four neighbouring ones into a point of the
// curve; at and segmentAt both evaluate through combine. Copying goes through assignment, which
// relies on the members' initial null and zeros when it clears.
PathSpline::PathSpline(const PathSpline& other) { *this = other; }

PathSpline& PathSpline::operator=(const PathSpline& other) {
  // Clearing would otherwise destroy the points about to be copied.
  if (this == &other) return *this;
  clear();
  for (int i = 0; i < other.n_; i++) add(other.points_[i]);
  segmentLength = other.segmentLength;
  return *this;
}

PathSpline::~PathSpline() { delete[] points_; }

void PathSpline::clear() {
  delete[] points_;
  points_ = nullptr;
  n_ = room_ = 0;
}

void PathSpline::add(const Point& p) {
  if (n_ == room_) {
    // Room grows 20, 120, 220.
    const int room = room_ == 0 ? 20 : room_ + 100;
    Point* grown = new Point[room];
    std::copy(points_, points_ + n_, grown);
    delete[] points_;
    points_ = grown;
    room_ = room;
  }
  points_[n_++] = p;
  segmentLength = 1.0 / n_;
}

PathSpline::Point PathSpline::combine(int b, double t) const {
  if (n_ == 0) return Point{0, 0, 0};
  const double t2 = t * t, t3 = t2 * t;
  // The weights sum to 1. At t = 0 only p1 counts, at t = 1 only p2; at 0.5 they are -0.0625,
  // 0.5625, 0.5625, -0.0625.
  const double w0 = (2 * t2 - t3 - t) * 0.5;
  const double w1 = (3 * t3 - 5 * t2 + 2) * 0.5;
  const double w2 = (4 * t2 - 3 * t3 + t) * 0.5;
  const double w3 = (t3 - t2) * 0.5;
  const Point& p0 = point(b - 1);
  const Point& p1 = point(b);
  const Point& p2 = point(b + 1);
  const Point& p3 = point(b + 2);
  return Point{w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
               w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y,
               w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z};
}

PathSpline::Point PathSpline::at(double u) const {
  if (n_ == 0 || segmentLength <= 0) return Point{0, 0, 0};
  // With four points, u = 0.6 gives b = 2 and t = 0.4; the last point is first met at 0.75.
  const int b = static_cast<int>(u / segmentLength);
  const double t = (u - b * segmentLength) / segmentLength;
  return combine(b, t);
}

WCoord* PathSpline::segmentAt(int i, double t) const {
  static WCoord result;
  const Point p = combine(i, t);
  result = WCoord(p.x, p.y, p.z, WC_XYZ);
  return &result;
}
