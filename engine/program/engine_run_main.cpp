// The second main of generated engine programs: the controller's own blocking loop
// (cvEngineRun) with the table that the database's interface file writes (generatedEngine).
#include "engine/control/engine_main.h"

int main() { return cvEngineRun(generatedEngine()); }
