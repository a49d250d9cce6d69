// Test helper: the sample database "viredored" (data/samples/console, CRV_SAMPLES) loaded from
// a scratch copy on the design side, and its runtime export written as the GUI writes it
// before it starts the engine ("<folder>/target_and_drone.rt", scenario "Basic").
#pragma once

#include <functional>
#include <string>

class Database;

// Process set-up of the design side: the sample's kinds, the feature library of the build's
// install (CORVANE_DIR = the build folder) and the plug-in folder. Once per process.
void sampleSetUp();
// Loads a copy of the shipped sample made under scratch into db; 1, or 0 with the loader's
// messages in *why.
int loadSampleCopy(Database& db, const std::string& scratch, std::string* why);
// Writes the runtime export of the loaded copy (start scenario "Basic") into folder; 1, or
// 0 with the reason in *why. Leaves the process in the flavour it found.
// adjust, when given, changes the loaded copy before it is written.
int writeSampleExport(const std::string& scratch, const std::string& folder, std::string* why,
                      const std::function<void(Database&)>& adjust = nullptr);
