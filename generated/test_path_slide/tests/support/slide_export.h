// Test helpers of simengine_slide: the shipped sample "test_path_slide" (data/samples/console,
// CRV_SAMPLES) copied under a scratch folder and loaded on the design side, its runtime export
// written as the GUI writes it before it starts the engine ("<folder>/test_path_slide.rt",
// scenario "Slide"), and the folder copies and file reads the tests share.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Database;

// Process set-up of the design side and of the generator: the sample's kinds, the generator,
// the feature library of the build's install (CORVANE_DIR = the build folder, CRV_BUILD_DIR as
// the build gives it to corvane_gen) and the plug-in folder. Once per process.
void slideSetUp();
// The shipped sample's folder ("$CRV_SAMPLES/test_path_slide"), empty without CRV_SAMPLES.
std::string shippedSlide();
// The names of the files of a folder, sorted.
std::vector<std::string> filesOf(const std::string& dir);
// Copies the files of a folder (not its sub-folders) into a new folder; 1 done.
int copyFiles(const std::string& from, const std::string& to);
// Loads a copy of the shipped sample made as "<scratch>/design/test_path_slide"; 1, or 0 with
// the loader's messages in *why.
int loadSlideCopy(Database& db, const std::string& scratch, std::string* why);
// Writes the runtime export of the loaded copy (start scenario "Slide") into folder; 1, or 0
// with the reason in *why. Leaves the process in the flavour it found. adjust, when given,
// changes the loaded copy before it is written.
int writeSlideExport(const std::string& scratch, const std::string& folder, std::string* why,
                     const std::function<void(Database&)>& adjust = nullptr);
