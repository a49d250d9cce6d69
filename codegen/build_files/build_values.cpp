// What the build files decide (build_values.h): the values and lists computed from the database,
// its options and the preferences, and the helpers the three makefiles share.
#include "codegen/build_files/build_values.h"

#include <cerrno>
#include <cstring>

#include "codegen/families/networks/gen_dds.h"
#include "codegen/families/networks/gen_stanag.h"
#include "codegen/families/networks/hla/hla_frame.h"
#include "codegen/templates/makefile.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/folders.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "models/glstudio.h"
#include "models/model_list.h"
#include "models/simulink.h"
#include "models/sql_schema.h"
#include "navigation/navigation.h"
#include "networks/networks.h"
#include "core/whole_file.h"

namespace buildfiles {

namespace {

// Contained, with the case-insensitive retry.
bool findText(const char* text, const char* part) {
  return std::strstr(text, part) || strcasestr(text, part);
}

ViewerList* viewersOf(Database& db) {
  auto* v = dynamic_cast<ViewersMember*>(db.viewers);
  return v ? &v->list : nullptr;
}

// Takes the first occurrence of text out of the options' additional sources with the ','
// before it (or after it, at the start), so that removing and adding it again on every call
// leaves the text as it was instead of one separator longer each time.
void removeSourceEntry(DbOptions& o, const std::string& text) {
  std::string s = o.sources;
  const size_t at = s.find(text);
  if (at == std::string::npos || text.empty()) return;
  size_t from = at, to = at + text.size();
  if (from > 0 && s[from - 1] == ',') from--;
  else if (to < s.size() && s[to] == ',') to++;
  s.erase(from, to - from);
  std::snprintf(o.sources, sizeof o.sources, "%s", s.c_str());
}

std::string cannotCreate(const std::string& path, int error) {
  return "Cannot create <" + path + ">! error: " + std::to_string(error);
}

// The whole content of a file, or false when it cannot be read.
bool readContent(const std::string& path, std::string* content) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  content->clear();
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content->append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

// A text split at ',' (runs of separators count as one: no entry is empty).
Texts explode(const std::string& text) {
  Texts out;
  std::string cur;
  for (char c : text) {
    if (c == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) a++;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) b--;
  return s.substr(a, b - a);
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The file name of a path (after the last '/' or '\\').
std::string fileName(const std::string& path) {
  const size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

// The file name without extension.
std::string baseOf(const std::string& path) {
  std::string n = fileName(path);
  const size_t dot = n.find_last_of('.');
  return dot == std::string::npos ? n : n.substr(0, dot);
}

bool hasExtension(const std::string& path) { return fileName(path).find('.') != std::string::npos; }

// The object stem: the file name with every ".cpp", then ".cxx", then ".c" removed.
std::string objectStem(const std::string& path) {
  std::string n = fileName(path);
  for (const char* ext : {".cpp", ".cxx", ".c"}) n = genReplace(n.c_str(), ext, "");
  return n;
}

bool hasFolder(const std::string& path) { return path.find_first_of("/\\") != std::string::npos; }

std::string engineName(Database& db) {
  if (db.options.targetName[0]) return db.options.targetName;
  return fileName(preferences()->defaultDbName);
}

// Step A2: the standard sources of the install folder in the options' additional sources.
void editSources(Database& db, MakeValues& v) {
  const std::string osgSetup = v.I + "\\Src\\OSG\\osg_setup.cpp";
  const std::string oglSource = v.I + "\\Src\\GL\\cv_ogl.cpp";
  removeSourceEntry(db.options, osgSetup);
  removeSourceEntry(db.options, oglSource);
  if (db.hmiDrawMode() != 0 && db.hmiUsesSprite(16) && !findText(db.options.sources, "osg_setup"))
    db.options.addSource(osgSetup.c_str());
  if (v.orbits && !findText(db.options.sources, "orbits_tle"))
    db.options.addSource((v.I + "\\Src\\OBT\\orbits_tle.cpp").c_str());
  if (v.viewerKind == VK_Osg && !findText(db.options.sources, "osg_setup"))
    db.options.addSource(osgSetup.c_str());
  if (v.viewerKind == VK_OpenGL && !findText(db.options.sources, "cv_ogl"))
    db.options.addSource(oglSource.c_str());
}

MakeValues computeValues(Database& db, const char* name, const MakefileFolders& folders) {
  MakeValues v;
  Preferences* p = preferences();
  DbOptions& o = db.options;
  v.N = name ? name : "";
  const size_t dotDb = v.N.find(".db");
  if (dotDb != std::string::npos) v.N.erase(dotDb, 3);
  // The driver names the sources through the database's identifier form of N ("my-engine"
  // writes "my_engine_intf.cpp"): the build files name the files it wrote.
  std::string intf = db.genIntfPath(v.N.c_str());
  intf.erase(0, intf.find_last_of('/') + 1);
  v.F = intf.substr(0, intf.size() - std::strlen("_intf.cpp"));
  const char* build = o.getBuildPath();
  v.B = !folders.build.empty() ? folders.build : (build ? build : "");
  v.I = getCorvaneDir() ? getCorvaneDir() : "";
  v.G = !folders.generated.empty() ? folders.generated : db.generatedFolder();
  v.M = p->modelFolder;
  v.debug = o.debugBuild != 0;
  v.win64 = p->win64 != 0;
  v.dll = o.targetKind == 1;
  v.C = v.debug ? "Debug" : "Release";
  v.W = v.win64 ? "Win64" : "Win32";
  v.S = v.win64 ? "_64" : "";
  v.X = v.dll ? "dll" : "exe";
  v.L = v.win64 ? "LINK64" : "LINK32";
  v.R = o.runtimeLibrary == 0 ? "/MT" : "/MD";
  if (o.optimisation == 0 || v.debug) v.O = " /Ob1 ";
  else if (o.optimisation == 1) v.O = " /Ob2 /Ot ";
  else v.O = " /O2 /Ob2 /Ot /Oi ";
  if (!v.debug && o.wholeProgramOpt) v.O += "/GL ";
  v.D = v.debug ? "D.lib" : ".lib";
  v.V = o.compilerVersion();

  v.viewers = viewersOf(db);
  if (v.viewers) {
    if (auto* cur = dynamic_cast<Viewer*>(v.viewers->getCurrent())) {
      v.viewerKind = cur->kind();
      v.viewerDef = cur->definition;
    }
    v.osgEarth = v.viewers->isOsgEarth();
    v.triton = v.viewers->hasTriton();
    v.silverLining = v.viewers->hasSilverLining();
    v.titan = v.viewers->hasTitan();
    v.nimbrel = v.viewers->hasNimbrel();
    v.qtGui = v.viewers->needsQtGui();
    v.windowed = v.viewers->isWindowed();
  }
  v.osg = v.viewerKind == VK_Osg || v.viewerKind == VK_OsgEarth || db.hmiUsesSprite(16) != 0;
  v.models = dynamic_cast<ModelList*>(db.models);
  if (v.models) {
    v.matlab = v.models->countUsed(TT_Matlab) > 0;
    v.simulink = v.models->countUsed(TT_Simulink) > 0;
    v.glStudio = v.models->countUsed(TT_GlStudio) > 0;
    v.slk = dynamic_cast<SFilRep*>(v.models->firstSimulink());
    // Every GL Studio model, enabled or not: the clean list names them all, the other lines
    // only while one of them is enabled.
    GfxObjList* all = v.models->getAll(TT_GlStudio);
    for (int i = 0; all && i < all->nbElem(); i++)
      if (auto* g = dynamic_cast<GlStRep*>(all->get(i))) v.glModels.push_back(g);
    delete all;
  }
  if (!v.slk) v.simulink = false;
  if (auto* sql = dynamic_cast<SqlDbList*>(db.sqlSchemas)) v.sql = sql->countActive() != 0;
  v.hmiDrawn = db.hmiDrawMode() != 0;
  if (auto* nets = dynamic_cast<Networks*>(db.networks)) {
    v.cigi = nets->count(TT_CigiPkt) > 0;
    v.dds = nets->count(TT_Topic) > 0;
    v.ddsLive = genDdsLive(db);
    v.ddsIdl = genDdsWritesIdl(db);
    if (genStanagLive(nets->stn)) v.stanagEdition = nets->stn.settings.edition;
    // The HLA condition is the sources' own: a federate is generated.
    v.hla = hlaFederateGenerated(db);
    if (v.hla) {
      HlaDef& s = nets->hla.def;
      v.rtiIncludes = explode(s.sources[1]);
      v.rtiOptions = s.sources[4];
    }
  }
  if (auto* nav = dynamic_cast<Navigation*>(db.navigation)) v.orbits = nav->count(TT_Orbit) > 0;
  return v;
}

// The source list U, the user libraries Lu and the library folders Fu.
void assembleLists(Database& db, MakeValues& v) {
  v.U = explode(db.options.sources);
  HlaDef* s = nullptr;
  if (v.hla)
    if (auto* nets = dynamic_cast<Networks*>(db.networks)) s = &nets->hla.def;
  if (s) {
    for (const std::string& e : explode(s->sources[0])) v.U.push_back(e);
    if (!s->ambSource.empty()) v.U.push_back(s->ambSource);
  }
  if (v.viewerDef)
    for (int i = 0; i < v.viewerDef->extraFiles.nbElem(); i++)
      if (const char* e = v.viewerDef->extraFiles.get(i))
        if (*e) v.U.push_back(e);
  v.Lu = explode(db.options.libraries);
  v.Fu = explode(db.options.libraryFolders);
  if (s) {
    for (const std::string& e : explode(s->sources[2])) v.Lu.push_back(e);
    for (const std::string& e : explode(s->sources[3])) v.Fu.push_back(e);
  }
}

const char* idbName(int V) { return V == 5 ? "vc100.idb" : V == 7 ? "vc140.idb" : nullptr; }

// Pieces each followed by a line continuation (kMakContinued) but the last.
void pieces(FILE* f, const Texts& list) {
  for (size_t i = 0; i < list.size(); i++) {
    genPut(f, list[i]);
    if (i + 1 < list.size()) genPut(f, kMakContinued);
  }
}

std::string inferenceRules(std::initializer_list<InferenceRule> rules, const char* after) {
  std::string text;
  for (const InferenceRule& r : rules)
    text += genFill(kMakInferenceRule, {{"from", r.from},
                                        {"to", r.to},
                                        {"end1", r.ends[0]},
                                        {"end2", r.ends[1]},
                                        {"end3", r.ends[2]},
                                        {"end4", r.ends[3]}}) +
            after;
  return text;
}

// The link line's libraries: the system ones the user does not list (a user library equal to
// a system one is written once, in the user's place), the user's, then "corvane<D>" unless
// the user names it.
void writeLinkLibraries(FILE* f, const Texts& system, const MakeValues& v) {
  for (const std::string& s : system) {
    bool listed = false;
    for (const std::string& u : v.Lu) listed = listed || u == s;
    if (!listed) genPrint(f, "%s ", s.c_str());
  }
  bool corvane = false;
  for (const std::string& u : v.Lu) {
    genPrint(f, contains(u, ".lib") || contains(u, ".res") ? "%s " : "%s.lib ", u.c_str());
    corvane = corvane || contains(u, "corvane");
  }
  if (!corvane) genPrint(f, "corvane%s ", v.D.c_str());
}


// Writes the files through temporary files beside them; all or none replace their targets. A
// file that already holds its text is left as it is (its time kept).
bool writeAll(const std::vector<std::pair<std::string, std::string>>& all, std::vector<std::string>& problems,
              std::vector<std::string>* unchanged) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& file : all) {
    std::string held;
    if (!readContent(file.first, &held) || held != file.second) files.push_back(file);
    else if (unchanged) unchanged->push_back(file.first);
  }
  if (files.empty()) return true;
  // The files of the first one's folder are committed together (the makefiles sit side by
  // side); any other goes through the commit path on its own.
  const size_t slash = files[0].first.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : files[0].first.substr(0, slash);
  WholeFileBatch batch(folder.c_str());
  for (const auto& file : files) {
    errno = 0;
    FILE* f = wholeFileCreateAsGiven(file.first.c_str());
    if (!f) {
      problems.push_back(cannotCreate(file.first, errno));
      return false;
    }
    const bool written = std::fwrite(file.second.data(), 1, file.second.size(), f) == file.second.size();
    if (!wholeFileFinish(f, written)) {
      problems.push_back(cannotCreate(file.first, errno ? errno : EIO));
      return false;
    }
  }
  std::string why;
  if (!batch.commit(&why)) {
    problems.push_back(cannotCreate(files[0].first, errno ? errno : EIO) + " (" + why + ")");
    return false;
  }
  return true;
}

}  // namespace buildfiles
