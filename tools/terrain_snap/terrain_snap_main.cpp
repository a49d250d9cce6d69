/*
 * Hands the command line and the standard streams to terrainSnapMain.
 */
#include <cstdio>

#include "tools/terrain_snap/terrain_snap.h"

int main(int argc, char** argv) { return terrainSnapMain(argc, argv, stdout, stderr); }
