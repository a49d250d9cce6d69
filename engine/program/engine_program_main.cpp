// The main of every generated engine program: the engine's main loop with the table that the
// database's interface file writes (generatedEngine), so that no database writes a main.
#include "engine/control/engine_main.h"

int main() { return cvEngineMain(generatedEngine()); }
