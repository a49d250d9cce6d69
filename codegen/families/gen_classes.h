// The user-class family: the global code, the classes derived from Entity and Player with
// their per-entity code, the bodies of the root classes' init, draw, tic and react,
// globalInit, and the routines (plan-point classes) with their table and factory.
#pragma once

#include <cstdio>

class Database;
class RoutineRep;
class UserClass;

// Registers the family (GF_UserClasses) and its checks.
void registerUserClassFamily();

// The routine emitter: 1 (class declaration) and 2 (definitions) of one routine, owner O the
// name of the class that holds it; other codes write nothing.
void genRoutine(RoutineRep* routine, const char* owner, FILE* f, int code);
