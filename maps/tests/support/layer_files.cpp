/*
 * Writes one file for each of eight layers into the scratch folder and then points a map area at
 * them. Four layers are built in code or from a picture; the other four are loaded from fixtures
 * and saved again. The steps are chained through ok, so after a first failure the later saves are
 * skipped and their paths name files that were not written. Check ok before calling loadInto().
 */
#include "maps/tests/support/layer_files.h"

#include "maps/coast_map.h"
#include "maps/terrain_rep.h"

LayerFiles::LayerFiles(const ScratchFolder& dir) {
  ElevMap elev;
  addTestGrid(&elev, 0, 0, 1000, 1000, 4, 4, 42, "hill");
  elevation = dir.file("hill.elev");
  ok = elev.save(elevation.c_str()) == 1;

  CoastMap c;
  CoastPolygon* p = c.addPolygon();
  p->coordType = WC_XYZ;
  p->points = {CoastPoint{0, 0}, CoastPoint{500, 200}, CoastPoint{900, 100}};
  p->boundsMin = WCoord(0, 0, 0);
  p->boundsMax = WCoord(900, 200, 0);
  c.updateBounds();
  coast = dir.file("shore.cst");
  ok = ok && c.save(coast.c_str()) == 1;

  RasterMap r;
  ok = ok && r.addPicture(fixturePath("web/red_400x300.png").c_str(), WCoord(100, 100, 0));
  picture = dir.file("photo.map");
  ok = ok && r.saveFile(picture.c_str()) == 1;

  SvgMap s;
  svg = dir.file("plan.vgm");
  ok = ok && s.load(fixturePath("svg/v11.vgm").c_str()) > 0 && s.save(svg.c_str()) == 1;

  ArcInfoMap a;
  arcInfo = dir.file("roads.geo");
  ok = ok && a.load(fixturePath("geo/v115.geo").c_str()) > 0 && a.saveGeo(arcInfo.c_str()) > 0;

  OpenFltMap o;
  openFlt = dir.file("town.opf");
  ok = ok && o.load(fixturePath("osg/triangles.flt").c_str()) > 0 &&
       o.save(openFlt.c_str()) > 0;

  NavChartMap n;
  navChart = dir.file("bay.nav");
  ok = ok && n.load(fixturePath("chart_v115.nav").c_str()) > 0 && n.save(navChart.c_str()) > 0;

  WireFrameMap w;
  WireGrid* g = w.addGrid("mesh");
  g->setCorners(WCoord(0, 0, 0), WCoord(300, 300, 0));
  g->allocCells(2, 2);
  // at(1, 0) gets {0, 300, 6} and at(0, 1) gets {300, 0, 5}, so the four cells fall on the corners
  // of the box set above.
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 2; j++) g->at(i, j) = WireCell{300.0 * j, 300.0 * i, 5.0f + i};
  g->updateMinMax();
  w.updateBounds();
  wireFrame = dir.file("mesh.wrf");
  ok = ok && w.save(wireFrame.c_str()) > 0;
}

void LayerFiles::loadInto(TerrainRep* t) const {
  t->elevation.setPath(elevation.c_str());
  t->coast.setPath(coast.c_str());
  t->picture.load(picture.c_str());
  t->svg.setPath(svg.c_str());
  t->arcInfo.setPath(arcInfo.c_str());
  t->openFlt.setPath(openFlt.c_str());
  t->navChart.setPath(navChart.c_str());
  t->wireFrame.setPath(wireFrame.c_str());
  t->webMap.style = 2;
  t->webMap.fileToken = "9876543";
}
