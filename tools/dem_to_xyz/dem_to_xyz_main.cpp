/*
 * Hands the command line and the standard streams to demToXyzMain.
 */
#include <cstdio>

#include "tools/dem_to_xyz/dem_to_xyz.h"

int main(int argc, char** argv) { return demToXyzMain(argc, argv, stdin, stdout, stderr); }
