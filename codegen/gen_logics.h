// The logic family of the generator: logics, their point classes, element classes, tables
// and factories, and the logic manager's table and factory.
#pragma once

#include <cstdio>

class LogkRep;

// One logic's share of a section (0 include, 1 declarations, 2 tables and factories, 3 bodies).
void genLogic(LogkRep* logic, FILE* f, int section);
// Registers the family GF_Logics (called by installCodeGen).
void registerLogicFamily();
