// The engine program's main loop, called by the generated main with its table: creates the
// controller, calls `autorun`, prints "Simulation Engine is ready" and steps the controller
// while the control block's run word is set (in time-control mode 2 only when `canTic`
// allows), then destroys it. A console stop signal (SIGINT, SIGTERM, SIGHUP) is acted on by
// the loop itself: stop, one step, run word 0, state 9, the controller destroyed.
// Returns the process exit code (0).
#pragma once

struct GeneratedEngine;

int cvEngineMain(const GeneratedEngine* generated);

// The second main loop, which leaves all stepping and pacing to the controller's own blocking
// loop: creates the controller, calls `autorun`, then `Cv_RTC::run` (which prints "Simulation
// Engine is ready" and follows the control block until the state word is 9; it refuses
// time-control mode 2), then destroys it. A console stop signal ends `run` as a quit would.
// Returns the process exit code (0).
int cvEngineRun(const GeneratedEngine* generated);

// The table of a generated database, written by its interface file; the engine's program
// mains run cvEngineMain (library crv_engine_main) or cvEngineRun (crv_engine_run_main) with it.
const GeneratedEngine* generatedEngine();
