// The records of a scenario's features, meshes, winds and roads while no owner is installed for
// them, and of the HMI's sprite managers (no HMI): written in the empty form of their own records
// (the runtime export and the scenario template file hold them) and read back only in that
// form. A record holding anything is refused with a diagnostic line naming the file kind
// ("what"); 1 read, 0 refused or cut short.
//   features  "0\n"
//   meshes    "610\n" and three counts "0\n"
//   winds     "610\n" and two counts "0\n" (areas, tubes)
//   roads     "610\n", the settings lines "0\t0\t0.000000\n" and "0\t0\t0\n", an empty cost
//             code item, then two counts "0\n" (roads, nodes)
//   HMI       "0\n" (no sprite manager in use)
#pragma once

#include <cstdio>

void writeEmptyFeatures(FILE* f);
void writeEmptyMeshes(FILE* f);
void writeEmptyWinds(FILE* f);
void writeEmptyRoads(FILE* f);
void writeEmptySprites(FILE* f);
int readEmptyFeatures(FILE* f, const char* what);
int readEmptyMeshes(FILE* f, const char* what);
int readEmptyWinds(FILE* f, const char* what);
int readEmptyRoads(FILE* f, const char* what);
int readEmptySprites(FILE* f, const char* what);
