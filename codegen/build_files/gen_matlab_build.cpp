// The MATLAB compiler's batch file "mbuild.bat" in the install folder: the compiler's set-up,
// a test compile and the build of the database's MATLAB library. The batch file is written as
// the command interpreter of the compiler's platform reads it, and never run here: each
// operation that would run it returns -1 after writing it (the build still sets its mark, as
// after a run). The database texts it holds go in unquoted, so a text that the command
// interpreter would read as more than a name is refused before anything is written.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/build_files/gen_build_files.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/templates/matlab_build.h"
#include "codegen/text/gen_template.h"
#include "core/folders.h"
#include "dbobj/services.h"
#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "models/matlab_function.h"
#include "models/model_list.h"
#include "core/whole_file.h"

namespace {

ModelList* modelsOf(Database& db) { return dynamic_cast<ModelList*>(db.models); }

// The drive of a folder ("D:"), or "" without one.
std::string driveOf(const std::string& folder) {
  const char* drive = pathGetDrive(folder.c_str());
  return drive ? drive : "";
}

struct Checked {
  const char* what;
  std::string text;
};

// 1 when no text holds a quote, a line break or one of & | < > ^ %; else 0 with one line.
int checkTexts(const std::vector<Checked>& texts, std::vector<std::string>& problems) {
  for (const Checked& t : texts)
    if (t.text.find_first_of("\"\r\n&|<>^%") != std::string::npos) {
      const std::string line = std::string("Cannot write mbuild.bat: the ") + t.what +
                               " holds a quote, a line break or one of & | < > ^ %: " + t.text;
      problems.push_back(line);
      kernelReport("%s\n", line.c_str());
      return 0;
    }
  return 1;
}

// Writes the batch file: -1 written (the compiler is not run here), 0 it cannot be written.
int writeBatch(const std::string& text, std::vector<std::string>& problems) {
  const char* install = getCorvaneDir();
  if (!install || !*install) {
    problems.push_back("Cannot write mbuild.bat: no install folder (CORVANE_DIR unset)");
    return 0;
  }
  const std::string path = std::string(install) + "/mbuild.bat";
  FILE* f = wholeFileCreateAsGiven(path.c_str());
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f) ok = wholeFileFinish(f, ok);
  if (!ok) {
    problems.push_back("Cannot write " + path);
    return 0;
  }
  kernelReport("%s written; the MATLAB compiler is not run on this platform\n", path.c_str());
  return -1;
}

std::string mfileFolder(ModelList* ml) {
  if (ml->mfileFolder && *ml->mfileFolder) return ml->mfileFolder;
  return std::string(preferences()->runtimeFolder) + "\\matlab\\m-files";
}

void matlabBuildEmit(GenContext& g, FILE*, GenSection) {
  Database& db = *g.db;
  std::vector<std::string> problems;
  buildMatlabLibrary(db, problems);
}

}  // namespace

int setupMatlabCompiler(Database& db, std::vector<std::string>& problems) {
  ModelList* ml = modelsOf(db);
  const char* matlab = std::getenv("MATLAB");
  if (!ml || !matlab) return -2;
  const std::string F = ml->matlabPath && *ml->matlabPath ? ml->matlabPath : matlab;
  if (!checkTexts({{"MATLAB folder", F}}, problems)) return -2;
  return writeBatch(genFill(kMbuildSetup, {{"drive", driveOf(F)}, {"matlab", F}}), problems);
}

int testMatlabCompiler(Database& db, std::vector<std::string>& problems) {
  ModelList* ml = modelsOf(db);
  if (!ml || !std::getenv("MATLAB")) return -2;
  if (!fileExists(ml->compilerPath)) return -1;
  const std::string M = mfileFolder(ml);
  if (!checkTexts({{"M-file folder", M}, {"compiler path", ml->compilerPath}, {"library name", ml->libName}},
                  problems))
    return -2;
  return writeBatch(genFill(kMbuildTest, {{"drive", driveOf(M)},
                                          {"folder", M},
                                          {"compiler", ml->compilerPath},
                                          {"library", ml->libName}}),
                    problems);
}

int buildMatlabLibrary(Database& db, std::vector<std::string>& problems) {
  ModelList* ml = modelsOf(db);
  if (!ml || ml->countUsed(TT_Matlab) == 0 || ml->matlabBuild < 2) return -2;
  if (!fileExists(ml->compilerPath)) return -1;
  const std::string M = mfileFolder(ml);
  const char* build = db.options.getBuildPath();
  std::vector<Checked> texts = {{"M-file folder", M},
                                {"compiler path", ml->compilerPath},
                                {"library name", ml->libName},
                                {"build folder", build ? build : ""}};
  std::string files;
  GfxObjList* all = ml->getAll(TT_Matlab);
  for (int i = 0; all && i < all->nbElem(); i++)
    if (auto* m = dynamic_cast<MFilRep*>(all->get(i))) {
      const std::string name = pathGetName(m->mFile);
      texts.push_back({"M-file name", name});
      files += name + " ";
    }
  delete all;
  if (!checkTexts(texts, problems)) return -2;
  const std::string text = genFill(kMbuildLibrary, {{"drive", driveOf(M)},
                                                    {"folder", M},
                                                    {"compiler", ml->compilerPath},
                                                    {"library", ml->libName},
                                                    {"files", files},
                                                    {"build", build ? build : ""}});
  const int rc = writeBatch(text, problems);
  if (rc == -1) ml->matlabBuild = 1;   // as after a run
  return rc;
}

const GenFamilyEntry kMatlabLibraryFamily = {GF_MatlabLibrary, matlabBuildEmit, nullptr, nullptr};
