// The build files of a database's engine: the NMAKE makefile "<N>.mak" with its CMake
// counterpart "CMakeLists.txt" (the one that builds here), the COM server's "cvCOM.mak", and
// the MATLAB compiler's batch file "mbuild.bat" with its three operations.
#pragma once

#include "codegen/driver/gen_families.h"
#include <string>
#include <vector>

class Database;

// Folders a makefile call may take instead of the database's own; empty: the options' build
// folder (B) and the generation folder of the settings (G).
struct MakefileFolders {
  std::string build;
  std::string generated;
};

// Writes "<B>/<N>.mak" and "<B>/CMakeLists.txt" (N the given name without ".db"). Each file is
// written whole through a temporary file in B: 1 both written; 0 with one line in problems
// ("Cannot create <path>! error: <errno>", or an option text the CMake file refuses) and
// neither file changed. The options' additional sources keep the standard sources the call
// adds; the use counts are refreshed. A file whose text is already there is left untouched
// and its path added to unchanged (when given).
int genMakefile(Database& db, const char* name, const MakefileFolders& folders,
                std::vector<std::string>& problems, std::vector<std::string>* unchanged = nullptr);

// Writes "<runtime folder>/COM/cvCOM.mak" (folders as for genMakefile): 1, or 0 when it
// cannot be created (nothing said).
int genComMakefile(Database& db, const char* name, const MakefileFolders& folders = MakefileFolders());

// The MATLAB compiler's batch file "<install>/mbuild.bat" (written, never run here). Each
// returns -2 when its precondition fails or when a database text it would write holds a
// quote, a line break or one of & | < > ^ % (one line in problems naming it; nothing
// written), -1 after writing the batch file (the compiler is not run on this platform) and
// 0 when the file cannot be written. The build sets the build mark to 1 as after a run.
int setupMatlabCompiler(Database& db, std::vector<std::string>& problems);
int testMatlabCompiler(Database& db, std::vector<std::string>& problems);
int buildMatlabLibrary(Database& db, std::vector<std::string>& problems);
// The family of the MATLAB library build after the files.
extern const GenFamilyEntry kMatlabLibraryFamily;
