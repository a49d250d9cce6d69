// The CMake file "CMakeLists.txt" beside the engine makefile: it builds the engine here against
// an install tree (CORVANE_DIR: include/ and lib/), with the makefile's decisions. Every option
// text goes in quoted; one that could change the file's meaning is refused.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "codegen/build_files/build_values.h"

class Database;

namespace buildfiles {

// Writes the CMake file's text to f (the lists of v assembled by the makefile first). False with
// one line in problems when an option text cannot be written; f then holds a part only.
bool writeCMake(Database& db, MakeValues& v, FILE* f, std::vector<std::string>& problems);

}  // namespace buildfiles
