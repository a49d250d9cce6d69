// mesh_wind: adds a mesh or a wind zone to one scenario of a database folder and saves the
// database again:
//   CORVANE_DIR=<install> mesh_wind <parent folder> <database> <scenario> mesh
//       <north latitude> <west longitude> <south latitude> <east longitude> [<cell m> [spread]]
//   ... area <south latitude> <west longitude> <width m> <height m>
//   ... tube <latitude> <longitude>
// A mesh is a material mesh made ready for the engine's path search: steep terrain of the
// scenario's map area blocked, proximity applied (spread when the word "spread" is given)
// and weights computed. Areas and tubes are named as the wind manager names them.
#pragma once

#include <cstdio>

// The program: 0 done (one line on out), 1 refused or failed (one line on err, the database
// folder unchanged), 2 usage.
int meshWindMain(int argc, const char* const* argv, FILE* out, FILE* err);
