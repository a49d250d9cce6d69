// Plane and space geometry on plain numbers and float points: headings between points, points
// at a heading and distance, distances (to points, lines, segments), angles, rotations,
// interpolation, and the clearances of a world coordinate (WCoord::clearance*, declared with
// WCoord). Headings are radians from +y (north on the map) clockwise, in (-pi, pi]; a move of d
// at heading h is (sin h * d, cos h * d); pitch is up from the horizontal plane.
// Results "in a shared point" live in one process-wide point per function, overwritten by the
// next call: copy them at once (one thread only).
#pragma once

#include "core/wcoord.h"

// --- headings and elevation ---
double headingBetweenD(double x1, double y1, double x2, double y2);
double headingFrom2F(const Coord2D& p, double x, double y);
double headingBetween2F(const Coord2D& a, const Coord2D& b);
double headingBetween3F(const Coord3D& a, const Coord3D& b);  // floats, clamped arcsines
double elevationBetween3F(const Coord3D& a, const Coord3D& b);
// Length and the mathematical angle atan2(y, x) (from +x, counter-clockwise).
void vectorToPolar(double x, double y, double& length, double& angle);

// --- points at a heading and distance ---
void polarToVector(double length, double heading, double& x, double& y);
void polarOffset2D(double x, double y, double heading, double distance, double& outX,
                   double& outY);
const double* polarOffset2DShared(double x, double y, double heading, double distance);
Coord2D& polarOffset2F(const Coord2D& p, double heading, double distance);
void polarOffsetD(double x, double y, double z, double heading, double pitch, double distance,
                  double& outX, double& outY, double& outZ);
const double* polarOffset3DShared(double x, double y, double z, double heading, double pitch,
                                  double distance);
Coord3D& polarOffset3F(const Coord3D& p, double heading, double pitch, double distance);

// --- distances and lengths ---
double distance3F(const Coord3D& a, const Coord3D& b);
double vectorLength2F(const Coord2D& v);
double vectorLength3F(const Coord3D& v);
double circleGap2F(const Coord2D& a, const Coord2D& b, float radius);
// Distance from p to the infinite line through a and b (3D double points); 999999999 when a = b.
double distPointLine3D(const double p[3], const double a[3], const double b[3]);
double distPointSegment(double px, double py, double ax, double ay, double bx, double by);
double distPointSegmentD(const double p[2], const double a[2], const double b[2]);
double distPointSegmentSqD(const double p[2], const double a[2], const double b[2]);
double distPointSegmentSqW(double px, double py, const WCoord& a, const WCoord& b);
// a or b, whichever is nearer to p (a unless b is strictly nearer).
const Coord2D& nearerPoint2F(const Coord2D& p, const Coord2D& a, const Coord2D& b);

// --- angles (cosine clamped to [-1, 1]; 0 for a zero vector) ---
double angleBetweenVectors2F(const Coord2D& u, const Coord2D& v);
double angleBetweenVectors3F(const Coord3D& u, const Coord3D& v);
double angleAtVertex2F(const Coord2D& vertex, const Coord2D& a, const Coord2D& b);
double angleAtVertex3F(const Coord3D& vertex, const Coord3D& a, const Coord3D& b);
double angleBetweenSegmentsD(double a1x, double a1y, double a2x, double a2y, double b1x,
                             double b1y, double b2x, double b2y);

// --- rotation, interpolation and copies ---
// The point turned about the centre by -angle (clockwise for a positive angle), shared result.
Coord2D& rotatePoint(double cx, double cy, float angle, double px, double py);
Coord2D& rotatePoint2F(const Coord2D& centre, float angle, const Coord2D& p);
void rotatedRectCorners(float cx, float cy, float width, float height, float angle, Coord2D& c1,
                        Coord2D& c2, Coord2D& c3, Coord2D& c4);
// v turned by angle about the (normalised) axis, right-hand rule; a zero axis leaves v as it is.
void rotateAboutAxis(Coord3D& out, const Coord3D& v, const void* unused, const Coord3D& axis,
                     float angle);
Coord2D& lerp2F(const Coord2D& a, const Coord2D& b, float t);
Coord3D& lerp3F(const Coord3D& a, const Coord3D& b, float t);
Coord2D midpoint2F(const Coord2D& a, const Coord2D& b);
// A new array of n points from a to b in equal steps (the caller frees it with free); null when
// n < 1.
Coord3D* pointsAlongLine3F(const Coord3D& a, const Coord3D& b, int n);
void fillPointsAlongLine3F(Coord3D* out, const Coord3D& a, const Coord3D& b, int n);
void pointTowards3F(Coord3D& out, const Coord3D& a, const Coord3D& b);
Coord3D* copyPoint3F(Coord3D* destination, const Coord3D* source);
