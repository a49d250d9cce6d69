// The generator's driver: the database prepared, the four texts formatted in memory and
// checked, then committed into the out folder all at once.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/families/networks/gen_cigi.h"
#include "codegen/driver/gen_context.h"
#include "codegen/families/networks/gen_dds.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/behaviour/gen_logics.h"
#include "codegen/templates/header_file.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/networks/hla/hla_frame.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/orbit_seam.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewers_part.h"
#include "models/glstudio.h"
#include "models/model_list.h"
#include "core/whole_file.h"
#include "models/sql_schema.h"
#include "networks/networks.h"
#include "platform/fs.h"

namespace {

std::string stripDb(const char* name) {
  std::string n = name ? name : "";
  const size_t at = n.find(".db");
  if (at != std::string::npos) n.erase(at, 3);
  return n;
}

// The file name part of a path.
std::string baseName(const char* path) {
  std::string p = path ? path : "";
  const size_t at = p.find_last_of('/');
  return at == std::string::npos ? p : p.substr(at + 1);
}

// The database made ready for generation: the use counters of the feature and sprite
// libraries, the scenarios' model entries and road marks, then the four lists of user classes
// ordered so that a class comes after the classes it derives from (each root stays first).
void prepare(Database& db) {
  db.refreshUseCounts();
  if (auto* classes = dynamic_cast<UserClassSet*>(db.userClasses)) classes->orderByDepth();
}

// With an enabled GL Studio component in the models, every GL Studio component (enabled or
// not) writes its builder file "gbuild.bat" into the install folder.
void buildGlStudioDesigns(Database& db) {
  auto* models = dynamic_cast<ModelList*>(db.models);
  if (!models || models->countUsed(TT_GlStudio) == 0) return;
  GfxObjList* all = models->getAll(TT_GlStudio);
  for (int i = 0; i < all->nbElem(); i++)
    if (auto* design = dynamic_cast<GlStRep*>(all->get(i))) design->buildWithBuilder();
  delete all;
}

// The lines of a whole-database check's text among the problems (its last line end dropped);
// 0 when the check passed.
int checkFailed(const char* text, std::vector<std::string>& problems) {
  if (!text) return 0;
  std::string rest = text;
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
  if (rest.empty()) rest = "Cannot generate: the database check failed";
  size_t at;
  while ((at = rest.find('\n')) != std::string::npos) {
    problems.push_back(rest.substr(0, at));
    rest.erase(0, at + 1);
  }
  problems.push_back(rest);
  return 1;
}

bool readFile(const std::string& path, std::string& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  out.clear();
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Through the commit path: the file joins the out folder's commit.
bool writeFile(const std::string& path, const std::string& text) {
  errno = 0;
  FILE* f = wholeFileCreateAsGiven(path.c_str());
  if (!f) return false;
  return wholeFileFinish(f, std::fwrite(text.data(), 1, text.size(), f) == text.size()) == 1;
}

std::string cannotCreate(const std::string& path, int error) {
  return "Cannot create <" + path + ">! error: " + std::to_string(error);
}

}  // namespace

int genSources(Database& db, const GenOptions& options, GenTexts& texts,
               std::vector<std::string>& problems) {
  // N: the given name, stored for the next call (up to 80 characters), else the stored one.
  if (options.name) std::snprintf(db.generatorName, sizeof db.generatorName, "%s", options.name);
  const std::string name = stripDb(db.generatorName);
  if (name.empty()) {
    problems.push_back(options.name ? "Cannot generate: the name is empty"
                                    : "Cannot generate: no name given and none stored");
    return 0;
  }
  if (!checkGenerationInput(db, problems)) return 0;
  std::string ddsIdl;
  if (!genDdsIdl(db, ddsIdl, problems)) return 0;
  setWatcherSwitch(options.watchers);
  hlatext::setStandardRti(options.standardRti);
  prepare(db);
  db.clearGeneratedNames();

  GenContext g;
  const GenFormattingScope formatting(g);
  g.db = &db;
  g.name = name;
  auto* viewers = dynamic_cast<ViewersMember*>(db.viewers);
  g.viewers = viewers ? &viewers->list : nullptr;
  g.hla = hlaFederateGenerated(db);
  g.rtiKind = hlaRtiKind(db);
  g.hmi = db.hmiDrawMode() != 0;
  g.qtGui = g.viewers && g.viewers->needsQtGui();
  g.gdiMap = db.hmiUsesSprite(15) != 0;
  g.library = db.options.targetKind == 1;
  g.batches = db.batches && db.batches->countObjects() > 0;
  if (auto* sql = dynamic_cast<SqlDbList*>(db.sqlSchemas)) g.sql = sql->countActive() > 0;
  if (auto* nets = dynamic_cast<Networks*>(db.networks)) {
    g.stanag = nets->stn.definitions.list.count() > 0;
    const bool sockets = nets->lan.list.nbElem() > 0;
    g.lan = sockets && !nets->lan.lanDisabled();
    g.lanStart = sockets && nets->lan.words[0] == 0;
  }
  g.cigi = genCigiLive(db);
  if (OrbitHolder* orbits = databaseOrbits(&db)) g.orbits = orbits->countObjects() > 0;
  g.vegaPrime = g.viewers && g.viewers->isVegaPrime();
  if (auto* models = dynamic_cast<ModelList*>(db.models))
    g.componentModels = models->countUsed(46) + models->countUsed(105) + models->countUsed(106) > 0;
  g.features = db.usesFeatures() != 0;
  g.compiler = db.options.compilerVersion();
  g.startScenario = db.startScenarioIfMain();

  const std::string headerPath = db.genHeaderPath(name.c_str());
  const std::string intfPath = db.genIntfPath(name.c_str());
  const std::string codePath = db.genCodePath(name.c_str());
  texts.configName = "db_config.h";
  texts.headerName = baseName(headerPath.c_str());
  texts.intfName = baseName(intfPath.c_str());
  texts.codeName = baseName(codePath.c_str());
  g.headerName = texts.headerName;
  texts.ddsIdl = ddsIdl;
  texts.ddsIdlName = ddsIdl.empty() ? "" : name + "_dds.idl";

  // The configuration header names the header of the options' engine name.
  const std::string engineHeader = baseName(db.genHeaderPath(nullptr));
  texts.config = genFill(kConfigInclude, {{"header", cLiteral(engineHeader.c_str())}});
  texts.header = genFormatted([&](FILE* f) { genHeaderFile(g, f); });
  texts.intf = genFormatted([&](FILE* f) { genIntfFile(g, f); });
  texts.code = genFormatted([&](FILE* f) { genCodeFile(g, f); });
  emitFamily(GF_MatlabLibrary, g, nullptr, GenSection::MatlabLibraryBuild);
  buildGlStudioDesigns(db);
  setWatcherSwitch(false);
  for (const std::string& line : g.notes) problems.push_back(line);
  texts.sideFiles = g.sideFiles;
  db.clearGeneratedNames();
  strGetReset();
  return 1;
}

int generateDatabase(Database& db, const char* outFolder, const GenOptions& options,
                     GenReport& report) {
  if (!outFolder || !*outFolder) {
    report.problems.push_back("Cannot generate: no out folder");
    return 0;
  }
  // The whole-database checks first: a database that fails one is not generated.
  if (checkFailed(db.checkAll(), report.problems) || checkFailed(db.checkDataAll(), report.problems))
    return 0;
  GenTexts texts;
  if (!genSources(db, options, texts, report.problems)) return 0;

  std::string out = outFolder;
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  const std::string headerTarget = out + "/" + texts.headerName;
  std::vector<std::pair<const std::string*, const std::string*>> files = {
      {&texts.configName, &texts.config},
      {&texts.headerName, &texts.header},
      {&texts.intfName, &texts.intf},
      {&texts.codeName, &texts.code}};
  if (!texts.ddsIdlName.empty()) files.push_back({&texts.ddsIdlName, &texts.ddsIdl});
  for (const auto& side : texts.sideFiles) files.emplace_back(&side.first, &side.second);
  // Every file whose content differs is written under its temporary name, then all of them
  // replace their namesakes in one commit (none when one cannot be written). An out folder
  // made here is taken away again when the generation fails.
  FsInfo outInfo;
  const bool outExists = fsStat(out.c_str(), &outInfo) && outInfo.isDir;
  if (!outExists && !fsMakeDirs(out.c_str())) {
    report.problems.push_back(cannotCreate(headerTarget, errno));
    return 0;
  }
  std::vector<GenFile> results;
  bool ok = true;
  {
    WholeFileBatch batch(out.c_str());
    for (const auto& file : files) {
      const std::string target = out + "/" + *file.first;
      std::string present;
      if (readFile(target, present) && present == *file.second) {
        results.push_back({*file.first, false});
        continue;
      }
      const size_t sub = file.first->find_last_of('/');
      if (sub != std::string::npos) fsMakeDirs((out + "/" + file.first->substr(0, sub)).c_str());
      if (!writeFile(target, *file.second)) {
        report.problems.push_back(cannotCreate(target, errno ? errno : EIO));
        ok = false;
        break;
      }
      results.push_back({*file.first, true});
    }
    std::string why;
    if (ok && !batch.commit(&why)) {
      report.problems.push_back(cannotCreate(headerTarget, errno ? errno : EIO) + " (" + why + ")");
      ok = false;
    }
  }
  if (!ok && !outExists) fsRemoveTree(out.c_str());
  if (!ok) return 0;
  for (const GenFile& r : results) {
    report.files.push_back(r);
    (r.written ? report.written : report.unchanged)++;
  }
  return 1;
}
