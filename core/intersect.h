// Intersection, containment and proximity tests for picking and layout in the editors and the
// map: segments and lines, points in polygons, triangles, quadrilaterals and rectangles, lines
// against circles, spheres and planes, and the sideways offset of a path.
// Points: Coord2D / Coord3D (floats) or arrays of two doubles, as each function says; headings
// are radians from +y clockwise (core/headings.h). Results "shared" live in one process-wide
// object per function, overwritten by the next call; one thread only.
#pragma once

#include "core/array.h"
#include "core/wcoord.h"

// A plane a x + b y + c z + d = 0 ((a, b, c) a normal vector).
struct PlaneEq {
  float a, b, c, d;
};

// --- segments and lines ---
// True when segment A1-A2 touches or crosses B1-B2 by the orientation test. The orientation
// cross product is truncated to an integer, so a point within about one unit of area of a
// segment counts as on it: (0, 0)-(10, 1) "meets" (5, 0.55)-(5, 0.58).
bool segmentsIntersectOrient(const Coord2D& a1, const Coord2D& a2, const Coord2D& b1,
                             const Coord2D& b2);
// Proper crossing of segments A-B and C-D (computed in floats); touching ends and collinear
// overlaps give false. The point goes to x, y only on success.
bool segmentIntersectD(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy, double& x, double& y);
// The same on float points; out is set to (0, 0) first.
bool segmentIntersect2F(const Coord2D& a1, const Coord2D& a2, const Coord2D& b1, const Coord2D& b2,
                        Coord2D& out);
// The same on copies converted to WC_XYZ; out gets type WC_XYZ, the point and z = 0, or
// x = y = z = 0 when the segments do not cross.
bool segmentIntersectW(WCoord a1, WCoord a2, WCoord b1, WCoord b2, WCoord& out);
// Intersection of the two infinite lines; false, outputs untouched, when they are parallel.
bool lineIntersectD(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                    double b2x, double b2y, double& x, double& y);
bool lineIntersect2F(const Coord2D& a1, const Coord2D& a2, const Coord2D& b1, const Coord2D& b2,
                     Coord2D& out);
// Segment A-B moved sideways by distance: at the heading from A to B minus pi/2 (to the left
// of the direction of travel for a positive distance).
void offsetSegment(double ax, double ay, double bx, double by, double& oax, double& oay,
                   double& obx, double& oby, double distance);
// Both segments moved by offsetSegment, then segmentIntersectD. The first segment's start is
// nudged by 1e-7 first (x when vertical, y when horizontal).
bool offsetSegmentsIntersect(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                             double b2x, double b2y, double distance, double& x, double& y);
// Both segments moved by offsetSegment and intersected as infinite lines; false when the first
// segment is vertical or horizontal.
bool offsetLinesIntersect(double a1x, double a1y, double a2x, double a2y, double b1x, double b1y,
                          double b2x, double b2y, double distance, double& x, double& y);
// Points where the infinite line A-B meets the circle: 0, 1 (tangent; p1 only) or 2.
int lineCircleIntersect(float ax, float ay, float bx, float by, float cx, float cy, float radius,
                        Coord2D& p1, Coord2D& p2);
// The same in space with a sphere; a line given by two equal points meets nothing.
int lineSphereIntersect3F(float ax, float ay, float az, float bx, float by, float bz, float cx,
                          float cy, float cz, float radius, Coord3D& p1, Coord3D& p2);

// 1 when the circle (centre x, y and radius) meets the rectangle given by its centre and
// full width and height (touching counts), else 0. Only x and y of the centres count.
int circleMeetsRect(const WCoord& centre, double radius, const WCoord& rectCentre, double width,
                    double height);

// --- containment (strict unless said) ---
// Box: xmin, xmax, ymin, ymax. Integer rectangle: left, top, right, bottom (bottom < top).
// Crossing-number test over n vertices (x, y pairs of doubles); false when n < 3. A point on
// a left or bottom edge is outside, on a right or top edge inside.
bool isPointInPolygon(int n, const double* vertices, const double point[2]);
bool isPointInPolygon2F(int n, const Coord2D* vertices, const Coord2D& point);
// Over an array of pointers to pairs of doubles.
bool isPointInPolygonArr(Array<double>& vertices, const double point[2]);
// False unless the point is strictly inside the box; else the parity of the crossings (by
// segmentsIntersectOrient) of the ray to (xmax + 50, y) with the edges.
bool isPointInPolygonByRay(const Coord2D* vertices, int n, const Coord2D& point,
                           const float box[4]);
// True when the polygon turns left at some vertex and right at another; false for n <= 2.
bool isPolygonConcave(int n, const Coord2D* vertices);
bool isPolygonConcaveArr(Array<double>& vertices);
// Barycentric test; points on an edge are outside.
bool isPointInTriangle2F(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c);
bool isPointInTriangleD(double px, double py, double ax, double ay, double bx, double by, double cx,
                        double cy);
// Inside triangle A, B, C or triangle A, C, D, or on the open diagonal A-C between them.
bool isPointInQuad(const Coord2D& p, const Coord2D& a, const Coord2D& b, const Coord2D& c,
                   const Coord2D& d);
// Rectangle of that centre and size turned by angle (corners as rotatedRectCorners), tested
// as isPointInQuad.
bool isPointInRotatedRect(const Coord2D& p, const Coord2D& centre, float width, float height,
                          float angle);
bool isInsideBox(const Coord2D& p, const float box[4]);
bool isInsideRect(const Coord2D& p, const int rect[4]);

// --- proximity ---
// Distance from P to an edge of the axis-aligned box with opposite corners A and B below 5.
bool isNearBoxEdge(const Coord2D& p, const Coord2D& a, const Coord2D& b);
bool isNearBoxEdgeF(const Coord2D& p, float ax, float ay, float bx, float by);
// Distance from P to segment A-B at most the tolerance.
bool isNearSegment(const Coord2D& a, const Coord2D& b, const Coord2D& p, float tolerance);
// P inside the axis-aligned rectangle of that centre and size, or within margin of an edge.
bool isNearRect(const Coord2D& p, float margin, const Coord2D& centre, float width, float height);
bool isNearRectD(const double p[2], double margin, const double centre[2], double width,
                 double height);

// --- planes in space ---
// (P3 - P1) x (P2 - P1), not normalised; returns out.
Coord3D& planeNormal(Coord3D& out, const Coord3D& p1, const Coord3D& p2, const Coord3D& p3);
// Shared plane through three points with the unit normal (P2 - P1) x (P3 - P1); all zero when
// the points are on one line.
const PlaneEq& planeFromPoints(const Coord3D& p1, const Coord3D& p2, const Coord3D& p3);
// Shared plane through the point with that normal (kept as given).
const PlaneEq& planeFromNormalPoint(const Coord3D& point, const Coord3D& normal);
// Foot of the perpendicular from P to the plane through A, B, C (P itself when they are on one
// line); returns out.
Coord3D& projectPointOnPlane3(Coord3D& out, const Coord3D& p, const Coord3D& a, const Coord3D& b,
                              const Coord3D& c);
// Where the line through Q and P meets the plane. False when the line is parallel to the plane,
// and also when the point found is exactly (0, 0, 0), which callers take as "no point".
bool intersectLinePlane(const Coord3D& p, const Coord3D& q, const PlaneEq& plane, Coord3D& out);
// The ray from origin at heading and pitch: false for pitch 0; otherwise the line through the
// origin and the point at slant distance |origin.z / sin(pitch)| along the ray, as
// intersectLinePlane.
bool intersectRayPlane(const Coord3D& origin, double heading, double pitch, const PlaneEq& plane,
                       Coord3D& out);

// --- path offset ---
// The path point current moved sideways by distance, for drawing a path at an offset: with
// both neighbours, the crossing of the two moved legs (offsetSegmentsIntersect), or current
// unchanged when they do not cross; at the first or last point (previous or next null) moved
// by WCoord::offsetBy at right angles to its one leg, on the same side as the inner points.
// out keeps current's type and z.
void offsetPathVertex(WCoord& out, const WCoord* previous, const WCoord& current,
                      const WCoord* next, double distance);
