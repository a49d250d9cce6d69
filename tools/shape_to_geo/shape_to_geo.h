// shape_to_geo: one shapefile whose positions are transverse Mercator grid coordinates (a grid
// with its own central meridian, latitude of origin and false easting and northing) into a ".geo"
// file of the map area's shapefile layer. The shapefile, its attribute table and the ".geo"
// writer are the layer's (maps/arcinfo_map.h); the program sets the four parameters of the global
// projection (core/geodesy.h) from its command line and installs its own step from the grid to
// latitude and longitude: a transverse Mercator projection on a sphere of radius 6378137 m with
// scale 1 on the central meridian, the latitude of origin added after the inverse.
#pragma once

#include <cstdio>

class ToolArgs;

// The program's step from the grid to latitude and longitude (a TmToLlaStep): easting and
// northing in metres of the global projection -> degrees.
void shapeGridToLatLon(double easting, double northing, double& latOut, double& lonOut);

// "/easting", "/northing", "/meridian" and "/origin" of a scanned command line into the global
// projection (each read as atof reads it; an option not given leaves its value).
void applyGridOptions(const ToolArgs& args);

// `shape_to_geo /input <shapefile> /output <geo> [/easting m] [/northing m] [/meridian deg]
// [/origin deg]`. Statuses: 0 written (a shapefile without shapes gives a ".geo" without a
// shapefile, with a warning); 1 the shapefile cannot be read (a cut ".shp", an index that lies,
// a record of a kind other than the file's and null, no ".dbf") or the ".geo" cannot be written, nothing written; 2 a wrong command line (an
// option without its value, /input or /output missing, a path over 255 characters). Messages,
// the layer's diagnostics among them, go to err.
int shapeToGeoMain(int argc, char** argv, FILE* out, FILE* err);
