/*
 * Hands the process arguments and standard streams to meshWindMain unchanged.
 */
#include <cstdio>

#include "tools/mesh_wind/mesh_wind.h"

int main(int argc, char** argv) { return meshWindMain(argc, argv, stdout, stderr); }
