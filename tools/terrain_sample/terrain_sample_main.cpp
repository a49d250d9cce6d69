/*
 * Runs terrainSampleMain on the standard streams and exits with its status.
 */
#include <cstdio>

#include "tools/terrain_sample/terrain_sample.h"

int main(int argc, char** argv) { return terrainSampleMain(argc, argv, stdout, stderr); }
