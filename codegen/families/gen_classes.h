// The user-class family: the global code, the classes derived from Entity and Player with
// their per-entity code, the bodies of the root classes' init, draw, tic and react,
// globalInit, and the routines (plan-point classes) with their table and factory.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>

#include "codegen/driver/gen_section.h"

class Database;
class RoutineRep;
class UserClass;

// The family of user classes and routines.
extern const GenFamilyEntry kUserClassFamily;

// The routine emitter: ClassDecl (the class declaration) and Tables (the definitions) of one
// routine, owner the name of the class that holds it; other sections write nothing.
void genRoutine(RoutineRep* routine, const char* owner, FILE* f, GenSection section);
