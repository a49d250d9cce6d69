// `PathSpline`: a uniform Catmull-Rom curve (tension one half) through a list of 3D control
// points, evaluated over the whole list with one parameter from 0 to 1, or on the segment that
// starts at one control point with a local parameter from 0 to 1. Control-point indices are
// clamped to the list, so the curve passes through every point and the end points repeat.
// Owns copies of its control points.
#pragma once

#include "core/wcoord.h"

class PathSpline {
 public:
  struct Point {
    double x, y, z;
  };

  PathSpline() = default;
  PathSpline(const PathSpline& other);
  PathSpline& operator=(const PathSpline& other);
  ~PathSpline();

  // Appends a copy; segmentLength becomes 1 / the number of points.
  void add(const Point& p);
  void clear();
  // The point of the whole curve at u (0 the first point). A spline without points answers
  // the origin.
  Point at(double u) const;
  // The point at local parameter t of the segment that starts at control point i, in one
  // static coordinate (flat metres) shared by every call: a later call overwrites it. A spline
  // without points answers the origin.
  WCoord* segmentAt(int i, double t) const;
  int count() const { return n_; }
  const Point& point(int i) const { return points_[clampIndex(i)]; }

  double segmentLength = 0.0;

 private:
  int clampIndex(int i) const { return i < 0 ? 0 : (i >= n_ ? n_ - 1 : i); }
  Point combine(int b, double t) const;

  Point* points_ = nullptr;
  int n_ = 0;
  int room_ = 0;
};
