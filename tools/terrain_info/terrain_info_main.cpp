/*
 * Runs terrainInfoMain on the standard streams and exits with its status.
 */
#include <cstdio>

#include "tools/terrain_info/terrain_info.h"

int main(int argc, char** argv) { return terrainInfoMain(argc, argv, stdout, stderr); }
