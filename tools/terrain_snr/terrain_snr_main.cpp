/*
 * Hands the command line and standard streams to terrainSnrMain, whose status becomes the exit
 * status.
 */
#include <cstdio>

#include "tools/terrain_snr/terrain_snr.h"

int main(int argc, char** argv) { return terrainSnrMain(argc, argv, stdout, stderr); }
