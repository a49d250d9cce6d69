#!/bin/sh
# Makes the elevation reader fixtures of this folder once, with GDAL (gdal-bin), from grids
# whose heights the tests know. Run from this folder; the outputs are committed, so the
# tests never need GDAL.
set -e
command -v gdal_translate >/dev/null || { echo "gdal_translate (gdal-bin) is needed" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# DTED level 0, 45 N 6 E: 121 x 121 posts, post (column c east, row r north) = 100 + 10 c + r.
awk 'BEGIN { n = 121; print "ncols " n; print "nrows " n;
  printf "xllcorner %.10f\n", 6 - 0.5 / 120; printf "yllcorner %.10f\n", 45 - 0.5 / 120;
  printf "cellsize %.12f\n", 1 / 120; print "NODATA_value -32767";
  for (r = n - 1; r >= 0; r--) { line = "";
    for (c = 0; c < n; c++) line = line (c ? " " : "") (100 + 10 * c + r); print line } }' \
  > "$tmp/src45.asc"
gdal_translate -q -a_srs EPSG:4326 -of DTED "$tmp/src45.asc" n45_e6.dt0

# A 4 x 3 grid of 30 m cells in UTM zone 24 N, one no-data cell; as an ESRI ASCII grid and
# as a USGS DEM.
printf 'ncols 4\nnrows 3\nxllcorner 500000\nyllcorner 4000000\ncellsize 30\nNODATA_value -9999\n31 32 -9999 34\n21 22 23 24\n11 12 13 14\n' \
  > "$tmp/srcutm.asc"
gdal_translate -q -a_srs EPSG:32624 -of AAIGrid "$tmp/srcutm.asc" grid24.asc
gdal_translate -q -a_srs EPSG:32624 -of USGSDEM -co PRODUCT=DEFAULT "$tmp/srcutm.asc" small.dem
rm -f ./*.aux.xml ./*.prj
