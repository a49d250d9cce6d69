// Drawing of the OpenFlight and navigation chart layers of a map area, in the calling form of
// the plug-in table's entries "OpenFltDraw" and "NavChartDraw": (drawing context, the map
// area, code). They draw in window pixels (the 2D projection of the context) from the screen
// points that the map area's last view change left in the layer; the code is not used. Each
// returns 1 when it drew the layer, 0 for a missing context or map area or a hidden layer.
#pragma once

class OpenGlLib;

// Every visible chart: points as crosses, lines in red (stippled when dashed), the areas of
// "SEAARE", "LAKARE", "BUAARE" and "LNDARE" filled (or outlined), soundings as points.
int navChartDraw(OpenGlLib* context, void* mapArea, int code);
// Every visible tile: each vertex list as a filled polygon in its colour (the packed colour of
// its first vertex, else the tile's colour).
int openFltDraw(OpenGlLib* context, void* mapArea, int code);
