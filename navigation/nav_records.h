// The aeronautical reference records (navaids, waypoints, holdings, airports, runways, routes
// and their legs, procedures and their legs, regions and restricted areas with their boundary
// points), the reference kinds by which the rest of the system names a kind of record, and
// NavRef, the head by which a record gives its position and the record it refers to.
//
// Text fields are fixed character arrays of the widths below (a width of 5 holds at most 4
// characters); the numbered fields (textN, valueN, codeN) are carried from reading to writing
// unchanged. Records begin with their origin: 0 for the reference file (".rnav"), 1 for a record
// the user or the system added, kept in the database instead.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/wcoord.h"

// Reference kinds.
enum NavRefKind : int32_t {
  NRK_None = 2300,      // "NoSelection"
  NRK_Navaid = 2301,    // "GeoRefNavaid"
  NRK_Waypoint = 2302,  // "GeoRefWaypoint"
  NRK_Holding = 2303,   // "GeoRefHolding"
  NRK_Airport = 2304,   // "GndRefAirport"
  NRK_Runway = 2305,    // "GndRefRunway"
  NRK_Route = 2306,     // "AirRefEnroute"
  NRK_Sid = 2307,       // "AirRefSid"
  NRK_Star = 2308,      // "AirRefStar"
  NRK_Approach = 2309,  // "AirRefApproach"
  NRK_Region = 2310,    // "AirRefRegion"
  NRK_Restrict = 2311,  // "AirRefRestrict"
  NRK_Final = 2312,     // "AirRefFinal"
  NRK_ProcLeg = 2400,   // "AirProcLeg"
  NRK_RouteLeg = 2401   // "AirRouteLeg"
};

// Procedure kinds (AirRefProcedure::procKind).
enum ProcKind : int16_t { PK_Sid = 111, PK_Star = 112, PK_Approach = 113, PK_Final = 114 };
// The reference kind of a procedure kind (0 for another value).
int procKindRef(int procKind);

// Region kinds (AirRefRegion::regionKind): the two that are counted and stored.
enum RegionKind : int16_t { RK_Region1 = 211, RK_Region2 = 212 };

struct NavRef {
  int16_t mark = 0;
  int16_t highlight = 0;
  int16_t lonSign = 0;
  float screen[2] = {0, 0};
  float screenMid[2] = {0, 0};
  WCoord pos;
  float screenHeading = 0;
  void* ref = nullptr;
  int32_t refKind = 0;
};

struct GeoRefNavaid {
  uint8_t origin = 0;
  char text1[5] = {}, airport[5] = {}, text2[3] = {}, ident[6] = {}, region[3] = {};
  int16_t value1 = 0;
  float value2 = 0;
  char text3[8] = {};
  double latitude = 0, longitude = 0;
  float value3 = 0;
  char text4[5] = {}, text5[35] = {}, update1[5] = {}, update2[5] = {};
  int16_t value4 = 0, value5 = 0;
  NavRef nav;
};

struct GeoRefWaypoint {
  uint8_t origin = 0;
  char text1[5] = {}, airport[5] = {}, text2[3] = {};
  char code1 = 0;
  int16_t value1 = 0;
  char ident[6] = {}, region[4] = {}, text3[4] = {}, text4[8] = {};
  double latitude = 0, longitude = 0;
  float value2 = 0, elevation = 0;
  char text5[5] = {}, text6[4] = {}, text7[35] = {}, update1[5] = {}, update2[5] = {};
  int16_t value3 = 0, value4 = 0;
  NavRef nav;
};

struct GeoRefHolding {
  uint8_t origin = 0;
  char text1[5] = {}, text2[5] = {}, text3[3] = {}, text4[3] = {}, fixIdent[6] = {},
       fixRegion[3] = {};
  char fixSection = 0, fixSubsection = 0, code1 = 0, turn = 0;
  int16_t value1 = 0;
  float inboundCourse = 0, legDistance = 0, legTime = 0;
  float altitudeLow = 0, altitudeHigh = 0, speed = 0, value2 = 0, turnRadius = 0;
  char name[30] = {};
  int16_t value3 = 0, value4 = 0;
  NavRef nav;
  WCoord filePos;  // the position as the file holds it (written back as read)
  WCoord abeam, outboundEnd, inboundEnd;
  float screenCorners[4][2] = {};
};

struct GndRefRunway;
struct AirRefProcedure;

struct GndRefAirport {
  uint8_t origin = 0;
  char text1[5] = {}, ident[5] = {}, region[3] = {};
  char code1 = 0, code2 = 0, code3 = 0;
  int16_t value1 = 0;
  float value2 = 0, value3 = 0;
  double latitude = 0, longitude = 0;
  float value4 = 0, elevation = 0, value5 = 0;
  char text2[6] = {}, text3[6] = {};
  char code4 = 0, code5 = 0, code6 = 0;
  float value6 = 0, value7 = 0;
  char text4[4] = {}, text5[5] = {}, text6[35] = {}, update1[5] = {}, update2[5] = {};
  int16_t value8 = 0, value9 = 0;
  NavRef nav;
  // Filled by linking; they never own.
  std::vector<GndRefRunway*> runways;
  std::vector<AirRefProcedure*> sids, stars, approaches, finals;
};

struct GndRefRunway {
  uint8_t origin = 0;
  char text1[5] = {}, ident[6] = {}, airport[5] = {}, airportRegion[3] = {};
  char code1 = 0;
  int16_t value1 = 0;
  float length = 0;
  char code2 = 0;
  float bearing = 0;
  double latitude = 0, longitude = 0;
  float value2 = 0, value3 = 0, value4 = 0, value5 = 0, value6 = 0, value7 = 0;
  char text2[5] = {};
  char code3 = 0;
  char text3[5] = {}, text4[5] = {};
  char code4 = 0;
  char text5[25] = {};
  int16_t value8 = 0, value9 = 0;
  NavRef nav;
  WCoord endPos;
  float screenEnd[2] = {0, 0};
};

struct AirRouteLeg {
  char text1[5] = {}, text2[7] = {};
  int16_t sequence = 0;
  char fixIdent[6] = {}, fixRegion[3] = {};
  char fixSection = 0, fixSubsection = 0;
  int16_t value1 = 0;
  char text3[5] = {};
  char code1 = 0, code2 = 0, level = 0, code3 = 0;
  char text4[3] = {};
  char code4 = 0;
  char text5[5] = {}, text6[3] = {}, text7[7] = {};
  float value2 = 0, value3 = 0, value4 = 0, value5 = 0, value6 = 0;
  float altitude = 0, value7 = 0, value8 = 0, value9 = 0;
  int16_t value10 = 0, value11 = 0;
  NavRef nav;
  WCoord filePos;  // the position as the file holds it (written back as read)
};

struct AirRefEnroute {
  uint8_t origin = 0;
  char name[8] = {};
  int16_t highlight = 0;
  int32_t level = 0;  // 1 high-level route, 0 low-level
  std::vector<std::unique_ptr<AirRouteLeg>> legs;
};

struct AirProcLeg {
  char text1[5] = {}, text2[7] = {}, airport[5] = {}, airportRegion[3] = {};
  char code1 = 0, code2 = 0;
  char transition[6] = {};
  int16_t sequence = 0;
  char fixIdent[6] = {}, fixRegion[3] = {};
  char fixSection = 0, fixSubsection = 0;
  int16_t value1 = 0;
  char text3[5] = {};
  char code3 = 0;
  float value2 = 0;
  char text4[3] = {};
  char code4 = 0;
  char text5[5] = {}, text6[3] = {};
  float value3 = 0, value4 = 0, value5 = 0, value6 = 0;
  char code5 = 0;
  float value7 = 0;
  char code6 = 0, code7 = 0;
  float altitude = 0, value8 = 0, value9 = 0, value10 = 0, value11 = 0;
  char text7[6] = {}, text8[3] = {};
  char code8 = 0, code9 = 0, code10 = 0;
  int16_t value12 = 0, value13 = 0;
  NavRef nav;
  WCoord filePos;  // the position as the file holds it (written back as read)
};

struct AirRefProcedure {
  uint8_t origin = 0;
  char name[15] = {}, airport[5] = {}, airportRegion[4] = {};
  int16_t highlight = 0;
  int16_t segments = 0;
  int16_t procKind = PK_Sid;
  std::vector<std::unique_ptr<AirProcLeg>> legs;
};

struct AirAreaPoint {
  int16_t mark = 0;
  int16_t sequence = 0;  // a drop starts a new closed outline
  WCoord pos;
  WCoord arcCentre;
  float arcDistance = 0, arcBearing = 0, altitude1 = 0, altitude2 = 0;
  float screen[2] = {0, 0};
  // Set by linking: positions in map coordinates, arc distance in metres, arc bearing in
  // radians, altitudes in metres. The file keeps latitude/longitude, nautical miles, degrees
  // and feet: the values as read are kept for writing.
  int16_t mapUnits = 0;
  WCoord filePos, fileCentre;
  float fileValues[4] = {};
};

// A screen polyline of an area, built by the projection.
struct AreaOutline {
  std::vector<float> points;
};

struct AirRefRegion {
  uint8_t origin = 0;
  char text1[5] = {};
  char code1 = 0;
  char name[5] = {}, text2[5] = {};
  char code2 = 0;
  int16_t firstSequence = 0, value1 = 0;
  char text3[5] = {}, text4[5] = {};
  char code3 = 0, code4 = 0, code5 = 0;
  char text5[5] = {};
  double latitude = 0, longitude = 0, latitude2 = 0, longitude2 = 0;
  float value2 = 0, value3 = 0, value4 = 0, value5 = 0, value6 = 0;
  char text6[3] = {}, text7[27] = {};
  int16_t value7 = 0, value8 = 0;
  int16_t regionKind = 0;
  NavRef nav;
  std::vector<std::unique_ptr<AirAreaPoint>> points;
  std::vector<std::unique_ptr<AreaOutline>> outlines;
};

struct AirRefRestrict {
  uint8_t origin = 0;
  char text1[5] = {}, region[3] = {};
  char code1 = 0;
  char designation[11] = {};
  char code2 = 0;
  int16_t firstSequence = 0, value1 = 0;
  char code3 = 0, code4 = 0, code5 = 0;
  char text2[9] = {};
  double latitude = 0, longitude = 0, latitude2 = 0, longitude2 = 0;
  float value2 = 0, value3 = 0, altitudeB = 0, altitudeA = 0;
  char code6 = 0, code7 = 0;
  char text3[31] = {};
  int16_t value4 = 0, value5 = 0;
  NavRef nav;
  std::vector<std::unique_ptr<AirAreaPoint>> points;
  std::vector<std::unique_ptr<AreaOutline>> outlines;
};

template <class T>
using NavList = std::vector<std::unique_ptr<T>>;

// The four containers, each made on first use.
struct GeoRefSet {
  NavList<GeoRefNavaid> navaids;
  NavList<GeoRefWaypoint> waypoints;
  NavList<GeoRefHolding> holdings;
};
struct GndRefSet {
  NavList<GndRefAirport> airports;
  NavList<GndRefRunway> runways;
};
struct AirRefSet {
  NavList<AirRefEnroute> routes;
  NavList<AirRefProcedure> sids, stars, approaches, finals;
};
struct AirAreaSet {
  NavList<AirRefRegion> regions;
  NavList<AirRefRestrict> restricts;
  void* spare = nullptr;  // the third slot, kept null
};

// A boundary point's fields from the file's units to the map's (linking), and back (writing).
void navPointMapUnits(AirAreaPoint& p);
void navPointFileUnits(AirAreaPoint& p);

// Copies text into a fixed field of width n, cut to n - 1 characters.
void navCopyText(char* field, size_t n, const char* text);
template <size_t N>
void navSetText(char (&field)[N], const char* text) {
  navCopyText(field, N, text);
}
