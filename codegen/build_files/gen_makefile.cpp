// The engine makefile "<N>.mak" (NMAKE, the layout the development environment exports) and
// its CMake counterpart "CMakeLists.txt", which builds the engine here against an install
// tree; and the COM server's makefile "cvCOM.mak". The NMAKE texts keep their backslashes:
// they are read by Windows tools only.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "codegen/build_files/gen_build_files.h"
#include "codegen/families/networks/gen_dds.h"
#include "codegen/families/networks/gen_stanag.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/networks/hla/hla_frame.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/features.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "hmi/hmi_member.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "models/glstudio.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/simulink.h"
#include "models/sql_schema.h"
#include "navigation/navigation.h"
#include "networks/networks.h"
#include "platform/whole_file.h"

namespace {

typedef std::vector<std::string> Texts;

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

// Contained, with the case-insensitive retry.
bool findText(const char* text, const char* part) {
  return std::strstr(text, part) || strcasestr(text, part);
}

// Everything the makefiles decide, computed before anything is written.
struct MakeValues {
  std::string N, B, C, W, S, E, X, L, R, O, D, I, G, M;
  std::string F;   // the base of the generated sources' names, as the driver writes them
  int V = 0;
  bool debug = false, win64 = false, dll = false;
  // Conditions.
  bool osg = false, osgEarth = false, triton = false, silverLining = false, titan = false;
  bool nimbrel = false, qtGui = false, windowed = false, matlab = false, simulink = false;
  bool glStudio = false, sql = false, cigi = false, dds = false, hla = false, orbits = false;
  bool ddsLive = false, ddsIdl = false;   // the DDS manager is live; it writes "<N>_dds.idl"
  int stanagEdition = 0;   // the STANAG 4586 manager is live: its edition
  bool hmiDrawn = false;   // the database's HMI drawing mode is not 0
  int viewerKind = -1;
  ViewerList* viewers = nullptr;
  ViewerDef* viewerDef = nullptr;
  ModelList* models = nullptr;
  SFilRep* slk = nullptr;   // the first Simulink model
  std::vector<GlStRep*> glModels;
  Texts U, Lu, Fu;
  Texts rtiIncludes;
  std::string rtiOptions;
};

ViewerList* viewersOf(Database& db) {
  auto* v = dynamic_cast<ViewersMember*>(db.viewers);
  return v ? &v->list : nullptr;
}

std::string engineName(Database& db) {
  if (db.options.targetName[0]) return db.options.targetName;
  return fileName(preferences()->defaultDbName);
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

Texts systemLibraries(MakeValues& v) {
  Texts l = {"mpr.lib",      "netapi32.lib", "ws2_32.lib",   "comctl32.lib", "kernel32.lib",
             "user32.lib",   "gdi32.lib",    "winspool.lib", "comdlg32.lib", "advapi32.lib",
             "iphlpapi.lib", "shell32.lib",  "ole32.lib",    "oleaut32.lib", "uuid.lib",
             "odbc32.lib",   "odbccp32.lib", "wsock32.lib",  "opengl32.lib", "glu32.lib"};
  if (v.win64) l.insert(l.end(), {"glut64.lib", "sdl64.lib", "sdl_image64.lib"});
  else l.insert(l.end(), {"glut32.lib", "sdl.lib", "sdl_image.lib"});
  l.push_back("freetype.lib");
  if (v.debug) l.insert(l.end(), {"obtcD.lib", "obttD.lib", "draw_fontD.lib"});
  else l.insert(l.end(), {"obtc.lib", "obtt.lib", "draw_font.lib"});
  if (v.matlab && v.models && v.models->libName[0]) {
    l.push_back("mclmcrrt.lib");
    l.push_back(std::string(v.models->libName) + ".lib");
  }
  if (v.glStudio) l.push_back("winmm.lib");
  // The catalogue's library column names the import library ("features.lib"); its kinds share
  // one library, which is linked once.
  if (FeatureLibs* libs = featureLibs()) {
    Texts seen;
    for (int i = 0; i < libs->count(); i++)
      if (FeatureLib* f = libs->get(i)) {
        const std::string stem = baseOf(f->lib);
        bool known = stem.empty();
        for (const std::string& s : seen) known = known || s == stem;
        if (known) continue;
        seen.push_back(stem);
        l.push_back(stem + (v.debug ? "D.lib" : ".lib"));
      }
  }
  // The loaded sprite kinds' link libraries, as the feature libraries': the "Lib" of their
  // catalogue lines names the import library, which kinds of one plug-in share.
  if (Array<SpriteConfig>* sprites = v.hmiDrawn ? spriteLibraries() : nullptr) {
    Texts seen;
    for (int i = 0; i < sprites->count(); i++) {
      SpriteConfig* r = sprites->get(i);
      const std::string stem = r ? baseOf(r->lib) : "";
      bool known = stem.empty();
      for (const std::string& s : seen) known = known || s == stem;
      if (known) continue;
      seen.push_back(stem);
      l.push_back(stem + (v.debug ? "D.lib" : ".lib"));
    }
  }
  if (v.sql) l.push_back("libmysql.lib");
  if (v.osg)
    for (const char* stem : {"OpenThreads", "osg", "osgDB", "osgUtil", "osgGA", "osgViewer", "osgText",
                             "osgSim", "osgShadow", "osgManipulator", "osgParticle", "osgAudio", "vcc_osg"})
      l.push_back(stem + v.D);
  if (v.osgEarth) {
    for (const char* stem : {"osgEarthUtil", "osgEarthAnnotation", "osgEarthFeatures",
                             "osgEarthSymbology", "osgEarth", "vcc_earth", "libcurl"})
      l.push_back(stem + v.D);
    l.push_back("geos.lib");
  }
  if (v.qtGui) l.push_back(v.debug ? "earthUtilD.lib " : "earthUtil.lib ");
  if (v.triton) l.push_back(v.debug ? "vcc_tritonD.lib Triton-MTD-DLL.lib" : "vcc_triton.lib Triton-MT-DLL.lib");
  if (v.silverLining)
    l.push_back(v.debug ? "vcc_silverliningD.lib SilverLining-MTD-DLL.lib"
                        : "vcc_silverlining.lib SilverLining-MT-DLL.lib");
  if (v.titan) l.push_back(v.debug ? "vcc_titanD.lib" : "vcc_titan.lib");
  if (v.cigi) {
    if (v.win64) l.push_back(v.debug ? "cclD.lib networking64D.lib" : "ccl.lib networking64.lib");
    else l.push_back(v.debug ? "cclD.lib networkingD.lib" : "ccl.lib networking.lib");
  }
  return l;
}

const char* idbName(int V) { return V == 5 ? "vc100.idb" : V == 7 ? "vc140.idb" : nullptr; }

// Pieces each followed by "\\\n" but the last.
void pieces(FILE* f, const Texts& list) {
  for (size_t i = 0; i < list.size(); i++) {
    genPut(f, list[i]);
    if (i + 1 < list.size()) genPut(f, "\\\n");
  }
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

void writeMak(Database& db, MakeValues& v, FILE* f) {
  DbOptions& o = db.options;
  const char* B = v.B.c_str();
  const char* C = v.C.c_str();
  const char* S = v.S.c_str();
  const char* E = v.E.c_str();
  const char* X = v.X.c_str();
  const char* N = v.N.c_str();
  const char* F = v.F.c_str();
  const char* L = v.L.c_str();
  Texts Lsys = systemLibraries(v);

  // B1. Header and clean list.
  genPrint(f, "# Microsoft Developer Studio Generated NMAKE File, Based on %s.dsp\n", E);
  genPrint(f, "CFG=%s %s\n", v.W.c_str(), C);
  genPut(f, "!IF \"$(OS)\" == \"Windows_NT\"\nNULL=\n!ELSE\nNULL=nul\n!ENDIF\nCPP=cl.exe\nRSC=rc.exe\n");
  genPrint(f, "!IF  \"$(CFG)\" == \"%s %s\"\n", v.W.c_str(), C);
  genPrint(f, "OUTDIR=%s\\%s%s\n", B, C, S);
  genPrint(f, "INTDIR=%s\\%s%s\n", B, C, S);
  genPrint(f, "ALL : \"%s\\%s.%s\"\n", B, E, X);
  genPut(f, "CLEAN :\n");
  genPrint(f, " -@erase \"$(INTDIR)\\%s_code.obj\"\n", F);
  genPrint(f, "   -@erase \"$(INTDIR)\\%s_intf.obj\"\n", F);
  genPrint(f, " -@erase \"$(INTDIR)\\%s.pch\"\n", N);
  for (GlStRep* g : v.glModels) {
    genPrint(f, " -@erase \"$(INTDIR)\\%sApp.obj\"\n", g->designName);
    for (int i = 0; i < g->liveComponents.count(); i++)
      genPrint(f, "  -@erase \"$(INTDIR)\\%s.obj\"\n", baseOf(g->liveComponents.get(i)->componentFile).c_str());
  }
  assembleLists(db, v);
  for (const std::string& u : v.U) genPrint(f, "  -@erase \"$(INTDIR)\\%s.obj\"\n", objectStem(u).c_str());
  if (v.viewers) v.viewers->generate(f, 'N');
  if (const char* idb = idbName(v.V)) genPrint(f, " -@erase \"$(INTDIR)\\%s\"\n", idb);
  genPrint(f, " -@erase \"%s\\%s.%s\"\n", B, E, X);
  genPut(f, "\n\"$(OUTDIR)\" :\n    if not exist \"$(OUTDIR)/$(NULL)\" mkdir \"$(OUTDIR)\"\n\n");

  // B2. Compiler flags.
  genPut(f, "CPP_PROJ=/nologo ");
  genPut(f, v.R + (v.debug ? "d /Od /Gm /Zi " : v.O));
  if (v.osgEarth) genPut(f, "/GR /GS /TP /WX- /Gd /Oy- /Gm- /analyze- ");
  if (v.hla) genPut(f, v.rtiOptions + " ");
  genPut(f, "/W3 /EHsc /I \"$(CORVANE_DIR)\" /I \"$(CORVANE_DIR)/include\" /I \"$(CORVANE_DIR)/feature/include\" "
            "/I \"$(CORVANE_DIR)/sprite/include\" ");
  genPrint(f, "/I \"%s/include\" ", v.M.c_str());
  genPut(f, "/I \"$(CORVANE_DIR)/mapping/include\" /I \"$(CORVANE_DIR)/include/engine\" "
            "/I \"$(CORVANE_DIR)/model/engine\" /I \"$(CORVANE_DIR)/src/template\" ");
  if (v.orbits || v.viewerKind == VK_OpenGL) genPut(f, "/I \"$(CORVANE_DIR)/include/OBT\" ");
  if (v.osg)
    genPut(f, "/I \"$(CORVANE_DIR)/include/osg\" /I \"$(CORVANE_DIR)/include/osg/root\" "
              "/I \"$(CORVANE_DIR)/include/osg/audio\" ");
  if (v.osgEarth) genPut(f, "/I \"$(CORVANE_DIR)/include/osg/earth\" ");
  if (v.triton) genPut(f, "/I \"$(TRITON_PATH)/Public Headers\" /I \"$(CORVANE_DIR)/include/osg/triton\" ");
  if (v.silverLining)
    genPut(f, "/I \"$(SILVERLINING_PATH)/Public Headers\" /I \"$(CORVANE_DIR)/include/osg/silverlining\" ");
  if (v.nimbrel) genPut(f, "/I \"$(NIMBREL_DIR)/include\" ");
  if (v.cigi) genPut(f, "/I \"$(CORVANE_DIR)/include/CIGI\" ");
  if (v.dds) genPut(f, "/I \"$(CORVANE_DIR)/include/DDS\" ");
  if (v.matlab) {
    genPut(f, "/I \"$(MATLAB)/extern/include\" ");
    if (v.models->mfileFolder && *v.models->mfileFolder) genPrint(f, "/I \"%s\" ", v.models->mfileFolder);
  }
  if (v.simulink) {
    genPut(f, "/I \"$(MATLAB)/extern/include\" /I \"$(MATLAB)/simulink/include\" ");
    genPrint(f, "/I \"%s\" ", v.slk->rtwFolder);
    genPut(f, "/I \"$(MATLAB)/rtw/c/src\" /I \"$(MATLAB)/rtw/c/src/ext_mode/common\" ");
  }
  genPrint(f, "/I \"%s\" ", v.G.c_str());
  for (const std::string& e : explode(o.includeFolders)) genPrint(f, "/I \"%s\" ", trim(e).c_str());
  if (v.glStudio) {
    genPut(f, "/I \"$(GLSTUDIO)/plugins/include\" /I \"$(GLSTUDIO)/include\" ");
    for (GlStRep* g : v.glModels) genPrint(f, "/I \"%s\" ", g->sourceFolder);
  }
  if (v.sql) genPut(f, "/I \"$(MYSQL_DIR)/include\" ");
  if (v.hla)
    for (const std::string& e : v.rtiIncludes) genPrint(f, "/I \"%s\" ", trim(e).c_str());
  genPut(f, "/D \"WIN32\" ");
  if (v.win64) genPut(f, "/D \"WIN64\" ");
  genPut(f, "/wd4819 /wd4290 /wd4800 ");
  genPut(f, v.debug ? "/D \"_DEBUG\" " : "/D \"NDEBUG\" ");
  if (v.viewerKind == VK_VegaPrime) {
    genPut(f, "/D \"_CONSOLE\" /D \"_WINDOWS\" /D \"_HAS_ITERATOR_DEBUGGING=0\" /D \"VSG_GL_OPENGL_2\" /D \"_MBCS\" "
              "/wd4996 /wd4146 /wd4244 /wd4290 /wd4018 /wd4251 /wd4786 /wd4275 /wd4284 /wd4530 ");
  } else if (v.viewerKind == VK_Osg) {
    genPut(f, "/D \"_CONSOLE\" /D \"_UNICODE\" /D \"UNICODE\" /Gy /TP /wd4250 ");
  } else {
    if (v.dll) {
      genPut(f, "/D \"_CONSOLE\" /D \"_WINDLL\" ");
    } else {
      genPrint(f, "/D \"%s\" ", v.windowed ? "_WINDOWS" : "_CONSOLE");
      if (!v.debug) genPut(f, "/D \"_MBCS\" ");
    }
    if (o.runtimeLibrary == 1) genPut(f, "/D \"_AFXDLL\" ");
  }
  if (v.triton) genPut(f, "/D \"_VTRITON\" ");
  if (v.silverLining) genPut(f, "/D \"_VSILVERLINING\" ");
  if (v.simulink) {
    Array<char>* defines = v.slk->readDefines();
    for (int i = 0; i < defines->count(); i++)
      if (*defines->get(i)) genPrint(f, "/D \"%s\" ", defines->get(i));
    delete defines;
  }
  if (v.glStudio)
    for (GlStRep* g : v.glModels) genPrint(f, "/D \"GLSGEN_%sClass_STANDALONE\" ", g->designName);
  if (v.V > 3) genPut(f, "/D _CRT_SECURE_NO_WARNINGS /D _CRT_SECURE_NO_DEPRECATE ");
  for (const std::string& e : explode(o.defines))
    genPrint(f, e[0] == '/' || e[0] == '-' ? "%s " : "/D \"%s\" ", e.c_str());
  if (ViewerList* vl = v.viewers) {
    if (vl->isConsole()) genPut(f, "/D _VConsole ");
    if (vl->isOpenGL()) genPut(f, "/D _VOpenGL ");
    if (vl->isVegaPrime()) genPut(f, "/D _VVegaPrime ");
    if (vl->isGEarth()) genPut(f, "/D _VGEarth ");
    if (vl->isOsg() || vl->isOsgActive()) genPut(f, "/D _VOSG ");
    if (vl->isOsgEarth()) genPut(f, "/D _VOsgEarth ");
    if (vl->isDelta3D()) genPut(f, "/D _VDelta3D ");
    if (vl->isStk()) genPut(f, "/D _VSTK ");
    if (vl->isGlStudio()) genPut(f, "/D _VGLSTUDIO ");
    if (v.triton) genPut(f, "/D _VTRITON ");
    if (v.silverLining) genPut(f, "/D _VSILVERLINING ");
    if (v.nimbrel) genPut(f, "/D _VNMB ");
    if (vl->isQt()) genPut(f, "/D _VQT ");
  }
  genPrint(f, "/Fp\"%s%s\\%s.pch\" ", C, S, E);
  genPrint(f, "/Fo\"%s%s\\\\\" /Fd\"%s%s\\\\\" /FD /c\n", C, S, C, S);
  genPut(f, "\n");
  genPrint(f, "RSC_PROJ=/l 0x409 /fo\"$(INTDIR)\\%s.res\" /d \"NDEBUG\" /d \"_AFXDLL\" \n", E);
  genPut(f, "BSC32=bscmake.exe\n");
  genPrint(f, "BSC32_FLAGS=/nologo /o\"$(OUTDIR)\\%s.bsc\"\n", E);
  genPut(f, "BSC32_SBRS= \\\n\n");

  // B3. Link flags.
  genPrint(f, "%s=link.exe\n", L);
  genPrint(f, "%s_FLAGS=", L);
  writeLinkLibraries(f, Lsys, v);
  bool mil = false;
  if (v.models) {
    Array<char>* units = v.models->getAllUnits('#');
    for (int i = 0; units && i < units->count(); i++) {
      const std::string u = units->get(i);
      std::string piece;
      if (v.debug) {
        if (contains(u, ".lib")) piece = baseOf(u) + "D.lib ";
        else if (hasExtension(u)) piece = u + " ";
        else piece = u + "D.lib ";
      } else {
        piece = hasExtension(u) ? u + " " : u + ".lib ";
      }
      genPut(f, piece);
      mil = mil || contains(piece, "corvane_mil");
    }
    delete units;
  }
  if (!mil) genPrint(f, "corvane_mil%s ", v.D.c_str());
  if (v.qtGui || db.hmiUsesSprite(15)) {
    const PluginId slots[] = {PLG_RasterDraw, PLG_GlobeDraw,   PLG_WebMapDraw,     PLG_SvgMapDraw,
                              PLG_ArcInfoDraw, PLG_OpenFltDraw, PLG_NavChartDraw,  PLG_WireFrameDraw,
                              PLG_GridDraw,    PLG_ElevDraw,    PLG_CoastDraw,     PLG_RNavDraw,
                              PLG_MeshDraw,    PLG_WindDraw,    PLG_RoadDraw,      PLG_ExtraDraw,
                              PLG_OvrlyDraw,   PLG_GfxDraw,     PLG_FlightPlanDraw, PLG_OrbitDraw,
                              PLG_ScenDraw,    PLG_EntDraw,     PLG_PlanDraw};
    for (PluginId id : slots) {
      const PluginSlot& s = db.plugins.slot(id);
      if (s.dllName[0]) genPrint(f, "%s%s ", baseOf(s.dllName).c_str(), v.D.c_str());
    }
  }
  genPrint(f, "/libpath:\"%s\\lib\" ", v.I.c_str());
  if (v.win64) genPut(f, "/manifest:NO ");
  else genPrint(f, "/manifest /manifestfile:\"$(OUTDIR)\\%s.%s.intermediate.manifest\" ", E, X);
  if (v.V == 5 || v.V == 7)
    genPrint(f, "/libpath:\"%s\\lib\\%s%s\" ", v.I.c_str(), v.V == 5 ? "vc100" : "vc140", v.win64 ? "\\x64" : "");
  for (const std::string& e : v.Fu) genPrint(f, "/libpath:\"%s\" ", e.c_str());
  if (v.matlab && v.models->mfileFolder && *v.models->mfileFolder) {
    genPrint(f, "/libpath:\"%s\" ", v.models->mfileFolder);
    genPrint(f, "/libpath:\"$(MATLAB)/extern/lib/%s/microsoft\" ", v.win64 ? "win64" : "win32");
  }
  if (v.sql) genPut(f, "/libpath:\"$(MYSQL_DIR)/lib\" ");
  if (v.glStudio) genPut(f, "/libpath:\"$(GLSTUDIO)/plugins/lib\" /libpath:\"$(GLSTUDIO)/lib\" ");
  const char* vc = v.V == 5 ? "/vc100" : v.V == 7 ? "/vc140" : "";
  const char* vcShort = v.V == 5 ? "/vc10/win32" : v.V == 7 ? "/vc14/win32" : "";
  const std::string x64 = v.win64 ? "x64/" : "";
  const std::string vcSlash = *vc ? std::string(vc) + "/" : "";
  if (v.osg) genPrint(f, "/libpath:\"$(CORVANE_DIR)/lib%s%s\" ", vc, *vc ? "/osg" : "");
  if (v.osgEarth) genPrint(f, "/libpath:\"$(CORVANE_DIR)/lib%s%s\" ", vc, *vc ? "/osg/osgEarth" : "");
  if (v.triton) genPrint(f, "/libpath:\"$(TRITON_PATH)/lib%s\" ", vcShort);
  if (v.silverLining) genPrint(f, "/libpath:\"$(SILVERLINING_PATH)/lib%s\" ", vcShort);
  if (v.cigi) genPrint(f, "/libpath:\"$(CORVANE_DIR)/lib%s%sCIGI\" ", vcSlash.c_str(), x64.c_str());
  if (v.dds) genPrint(f, "/libpath:\"$(CORVANE_DIR)/lib%s%sDDS\" ", vcSlash.c_str(), x64.c_str());
  if (v.viewerKind == VK_VegaPrime)
    genPut(f, "/manifestuac:\"level='asInvoker' uiAccess='false'\" /dynamicbase:no ");
  else
    genPrint(f, "/nologo /subsystem:%s %s /incremental:no /pdb:\"$(OUTDIR)\\%s.pdb\" ",
             v.windowed || v.dll ? "windows" : "console", v.dll ? "/dll" : "", E);
  genPut(f, v.win64 ? "/MACHINE:X64 " : "/MACHINE:X86 ");
  if (o.linkDebugInfo) genPrint(f, "/debug /pdb:\"./%s.pdb\" ", E);
  if (o.largeAddressAware) genPut(f, "/LARGEADDRESSAWARE ");
  for (const std::string& e : explode(o.ignoredLibraries)) genPrint(f, "/nodefaultlib:\"%s\" ", e.c_str());
  genPrint(f, " /out:\"%s\\%s.%s\"", B, E, X);
  genPrint(f, " %s\n\n", o.linkOptions);

  // B4. Objects and the link rule.
  genPrint(f, "%s_OBJS= \\\n", L);
  genPrint(f, "   \"$(INTDIR)\\%s_code.obj\" \\\n", F);
  Texts objs;
  objs.push_back(" \"$(INTDIR)\\" + v.F + "_intf.obj\" ");
  for (const std::string& u : v.U) objs.push_back("  \"$(INTDIR)\\" + objectStem(u) + ".obj\" ");
  pieces(f, objs);
  if (v.simulink) {
    for (int i = 0; i < v.slk->sources.count(); i++)
      genPrint(f, "    \"$(INTDIR)\\%s.obj\" \\\n", objectStem(v.slk->sources.get(i)).c_str());
    if (const char* solver = v.slk->solverSource())
      genPrint(f, "    \"$(INTDIR)\\%s.obj\" \\\n", objectStem(solver).c_str());
    for (const char* s : {"rt_logging", "rt_sim", "crv_simulink"}) genPrint(f, "    \"$(INTDIR)\\%s.obj\" \\\n", s);
  }
  for (GlStRep* g : v.glModels) {
    if (!v.glStudio) break;
    genPrint(f, "   \"$(INTDIR)\\%sApp.obj\" \\\n", g->designName);
    for (int i = 0; i < g->liveComponents.count(); i++)
      genPrint(f, "   \"$(INTDIR)\\%s.obj\" \\\n", baseOf(g->liveComponents.get(i)->componentFile).c_str());
  }
  if (v.viewers) v.viewers->generate(f, 'O');
  genPut(f, "\n");
  genPrint(f, "\"%s\\%s.%s\" : \"$(OUTDIR)\" $(DEF_FILE) $(%s_OBJS)\n", B, E, X, L);
  genPrint(f, "    $(%s) @<<\n  $(%s_FLAGS) $(%s_OBJS)\n<<\n\n", L, L, L);
  if (v.V > 3 && !v.win64) {
    genPut(f, "END:\n");
    genPrint(f, "  mt.exe -nologo -manifest $(OUTDIR)/%s.%s.intermediate.manifest -outputresource:%s\\%s.%s;#1\n\n",
             E, X, B, E, X);
  }
  genPut(f, "!ENDIF \n");

  // B5. Inference rules.
  genPut(f, ".c{$(INTDIR)}.obj::\n   $(CPP) @<<    \n   $(CPP_PROJ) $< \n<<  \n"
            ".cpp{$(INTDIR)}.obj:: \n   $(CPP) @<<   \n   $(CPP_PROJ) $<  \n<<  \n"
            ".cxx{$(INTDIR)}.obj::  \n   $(CPP) @<< \n   $(CPP_PROJ) $<   \n<<   \n"
            ".c{$(INTDIR)}.sbr::  \n   $(CPP) @<<  \n   $(CPP_PROJ) $<  \n<<  \n"
            ".cpp{$(INTDIR)}.sbr::  \n   $(CPP) @<<  \n   $(CPP_PROJ) $<   \n<<  \n"
            ".cxx{$(INTDIR)}.sbr::  \n   $(CPP) @<<  \n   $(CPP_PROJ) $<  \n<<  \n");

  // B6. Source rules.
  genPrint(f, "!IF  \"$(CFG)\" == \"%s %s\"\n", v.W.c_str(), C);
  const bool gRelative = pathIsRelative(v.G.c_str());
  genPrint(f, gRelative ? "\nSOURCE=..\\%s\\%s_code.cpp \n" : "\nSOURCE=%s\\%s_code.cpp \n", v.G.c_str(), F);
  genPrint(f, "\"$(INTDIR)\\%s_code.obj\" : $(SOURCE) \"$(INTDIR)\" \n", F);
  genPut(f, " $(CPP) $(CPP_PROJ) $(SOURCE)  \n");
  genPrint(f, gRelative ? "\nSOURCE=..\\%s\\%s_intf.cpp \n" : "\nSOURCE=%s\\%s_intf.cpp \n", v.G.c_str(), F);
  genPrint(f, "\"$(INTDIR)\\%s_intf.obj\" : $(SOURCE) \"$(INTDIR)\" \n", F);
  genPut(f, "   $(CPP) $(CPP_PROJ) $(SOURCE)\n");
  const bool bRelative = pathIsRelative(B);
  for (const std::string& u : v.U) {
    if (bRelative) genPrint(f, "\nSOURCE=..\\%s\\%s \n", B, fileName(u).c_str());
    else if (hasFolder(u)) genPrint(f, "\nSOURCE=%s \n", u.c_str());
    else genPrint(f, "\nSOURCE=%s\\%s \n", B, fileName(u).c_str());
    genPrint(f, "\"$(INTDIR)\\%s.obj\" : $(SOURCE) \"$(INTDIR)\" \n", objectStem(u).c_str());
    genPut(f, " $(CPP) $(CPP_PROJ) $(SOURCE)\n");
  }
  if (v.simulink) {
    const std::string P = std::string(v.slk->rtwFolder) + "\\";
    for (int i = 0; i < v.slk->sources.count(); i++) {
      const std::string s = v.slk->sources.get(i);
      genPrint(f, contains(P, " ") ? "\nSOURCE=\"%s\" \n" : "\nSOURCE=%s \n", (P + s).c_str());
      genPrint(f, "\"$(INTDIR)\\%s.obj\" : $(SOURCE) \"$(INTDIR)\" \n", objectStem(s).c_str());
      genPut(f, "   $(CPP) $(CPP_PROJ) $(SOURCE)\n");
    }
    const char* matlab = std::getenv("MATLAB");
    std::string R = std::string(matlab ? matlab : "") + "/rtw/c/src/";
    for (char& c : R)
      if (c == '/') c = '\\';
    Texts rt;
    if (const char* solver = v.slk->solverSource()) rt.push_back(solver);
    rt.push_back("rt_logging.c");
    rt.push_back("rt_sim.c");
    for (const std::string& s : rt) {
      genPrint(f, contains(R, " ") ? "\nSOURCE=\"%s\" \n" : "\nSOURCE=%s \n", (R + s).c_str());
      genPrint(f, "\"$(INTDIR)\\%s.obj\" : $(SOURCE) \"$(INTDIR)\" \n", objectStem(s).c_str());
      genPut(f, "  $(CPP) $(CPP_PROJ) $(SOURCE)\n");
    }
    genPrint(f, "\nSOURCE=%s \n", (v.I + "\\runtime\\simulink\\crv_simulink.cpp").c_str());
    genPut(f, "\"$(INTDIR)\\crv_simulink.obj\" : $(SOURCE) \"$(INTDIR)\" \n");
    genPut(f, "  $(CPP) $(CPP_PROJ) $(SOURCE)\n");
  }
  for (GlStRep* g : v.glModels) {
    if (!v.glStudio) break;
    const std::string F = g->sourceFolder;
    auto rule = [&](const std::string& stem, const std::string& obj) {
      const std::string path = F + "/" + stem + ".cpp";
      genPrint(f, contains(F, " ") ? "\nSOURCE=\"%s\" \n" : "\nSOURCE=%s \n", path.c_str());
      genPrint(f, "\"$(INTDIR)\\%s.obj\" : $(SOURCE) \"$(INTDIR)\" \n", obj.c_str());
      genPut(f, "   $(CPP) $(CPP_PROJ) $(SOURCE)\n");
    };
    rule(std::string(g->designName) + "App", std::string(g->designName) + "App");
    for (int i = 0; i < g->liveComponents.count(); i++) {
      const std::string b = baseOf(g->liveComponents.get(i)->componentFile);
      rule(b, b);
    }
  }
  if (v.viewers) v.viewers->generate(f, 'P');
  genPut(f, "!ENDIF \n");
}

// ---- CMakeLists.txt ---------------------------------------------------------------------------

// A text that goes into the CMake file inside quotes: refused when it could change the file's
// meaning (a variable reference, a quote, a line break, a list separator).
bool cmakeSafe(const std::string& text) {
  if (text.find_first_of("\"\n\r;") != std::string::npos) return false;
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
    size_t k = at + 1;
    while (k < text.size() && (std::isalpha(static_cast<unsigned char>(text[k])))) k++;
    if (k < text.size() && text[k] == '{') return false;
  }
  return true;
}

// A path quoted for CMake: backslashes as '/'.
std::string cmakePath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return "\"" + path + "\"";
}
// A plain text quoted for CMake: backslashes escaped.
std::string cmakeText(const std::string& text) { return "\"" + genReplace(text.c_str(), "\\", "\\\\") + "\""; }

bool validTargetName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("_.+-", c)) return false;
  return true;
}

// The standard sources of the install folder (step A2) are compiled into the engine libraries
// here: the CMake file leaves them out.
bool standardSource(const std::string& u) {
  for (const char* s : {"osg_setup.cpp", "cv_ogl.cpp", "orbits_tle.cpp"})
    if (fileName(u) == s) return true;
  return false;
}

// The plug-in folders of the sprite kinds whose headers the generated header includes (every
// loaded record, or those in use when the database generates for the sprites in use), each
// once: their headers lie in the install's Sprite/include/plugins/<folder>, their library is
// Sprite/lib<folder>.so. Also the stems of every loaded record's import library, which the
// CMake file does not link by name.
void spriteFolders(Database& db, const MakeValues& v, Texts& folders, Texts& stems) {
  Array<SpriteConfig>* list = v.hmiDrawn ? spriteLibraries() : nullptr;
  for (int i = 0; list && i < list->count(); i++) {
    SpriteConfig* c = list->get(i);
    if (!c) continue;
    if (c->lib[0]) stems.push_back(baseOf(c->lib));
    if (!c->include[0] || !c->dll[0] || (db.options.usedSpritesOnly && c->uses == 0)) continue;
    bool known = false;
    for (const std::string& d : folders) known = known || d == c->dll;
    if (!known) folders.push_back(c->dll);
  }
}

// The RTI of a live federation's CMake file: the API header folder of our own for its kind
// (none for a kind without one), and the HLA settings' include folders and libraries, which
// replace our headers and the double when they name any.
struct RtiFolders {
  std::string api;                  // "rti1516e", "pitch1516", "rti1516" under include/hla
  Texts includes, libraries, libraryFolders;
};

RtiFolders rtiFolders(Database& db) {
  RtiFolders r;
  auto* nets = dynamic_cast<Networks*>(db.networks);
  if (!nets) return r;
  HlaDef& s = nets->hla.def;
  switch (s.rtiKind) {
    case 1: r.api = "pitch1516"; break;
    case 3: r.api = "rti1516e"; break;
    case 4: r.api = "rti1516"; break;
    case 2: case 5: case 7: r.api = "hla13"; break;  // RTI.hh, fedtime.hh and the Hla13 adapters
    default: return r;
  }
  for (const std::string& e : explode(s.sources[1]))
    if (!trim(e).empty()) r.includes.push_back(trim(e));
  for (const std::string& e : explode(s.sources[2])) {
    std::string lib = trim(e);
    if (lib.size() > 4 && lib.compare(lib.size() - 4, 4, ".lib") == 0) lib.resize(lib.size() - 4);
    if (!lib.empty()) r.libraries.push_back(lib);
  }
  for (const std::string& e : explode(s.sources[3]))
    if (!trim(e).empty()) r.libraryFolders.push_back(trim(e));
  return r;
}

// Entries as one CMake list inside quotes (each passed through quote, which adds the quotes).
template <class Quote>
std::string cmakeList(const Texts& entries, Quote quote) {
  std::string out;
  for (const std::string& e : entries) {
    const std::string q = quote(e);
    out += (out.empty() ? "" : ";") + q.substr(1, q.size() - 2);
  }
  return out;
}

void writeRti(FILE* f, const std::string& E, const RtiFolders& rti) {
  const std::string ourIncludes = "${CORVANE_DIR}/include/hla/" + rti.api;
  const std::string ourLibraries = std::string(rti.api == "hla13" ? "${CORVANE_DIR}/lib/hla/libcrv_hla13_double.so;" : "") +
                                   "${CORVANE_DIR}/lib/hla/libcrv_hla_double.so";
  genPut(f, "# The HLA RTI: its API headers and libraries. No RTI is packaged for this platform: by\n"
            "# default our API headers and the recording RTI double of the install stand in for it.\n"
            "# The HLA settings' RTI folders, or -DCORVANE_RTI_INCLUDE=... -DCORVANE_RTI_LIBRARIES=...\n"
            "# (with -DCORVANE_RTI_LIBRARY_DIRS=...), name a real RTI's; the adapter headers stay ours.\n");
  genPrint(f, "set(CORVANE_RTI_INCLUDE \"%s\" CACHE STRING \"The RTI's API header folders\")\n",
           rti.includes.empty() ? ourIncludes.c_str() : cmakeList(rti.includes, cmakePath).c_str());
  genPrint(f, "set(CORVANE_RTI_LIBRARIES \"%s\" CACHE STRING \"The RTI's libraries\")\n",
           rti.libraries.empty() ? ourLibraries.c_str() : cmakeList(rti.libraries, cmakeText).c_str());
  genPrint(f, "set(CORVANE_RTI_LIBRARY_DIRS \"%s\" CACHE STRING \"The RTI's library folders\")\n",
           cmakeList(rti.libraryFolders, cmakePath).c_str());
  genPrint(f, "target_include_directories(%s SYSTEM PRIVATE ${CORVANE_RTI_INCLUDE} \"${CORVANE_DIR}/include/hla/adapters\")\n",
           E.c_str());
  genPrint(f, "target_link_directories(%s PRIVATE ${CORVANE_RTI_LIBRARY_DIRS})\n", E.c_str());
  genPrint(f, "target_link_libraries(%s PRIVATE ${CORVANE_RTI_LIBRARIES})\n", E.c_str());
  genPut(f, "# The federate's text keeps auto_ptr, as the RTI APIs have it.\n");
  genPrint(f, "target_compile_options(%s PRIVATE -Wno-deprecated-declarations)\n", E.c_str());
}

// The CIGI class library of an engine with CIGI packets: its folder (include/ and lib/) and
// its name are cache variables, the install's own subset by default; another library is
// chosen at configuration (-DCIGI_DIR=... -DCIGI_LIBRARY=...).
void writeCMakeCigi(FILE* f, const std::string& E) {
  genPut(f, "# The CIGI class library: its headers in ${CIGI_DIR}/include, the library in ${CIGI_DIR}/lib.\n"
            "set(CIGI_DIR \"${CORVANE_DIR}/cigi\" CACHE PATH \"The CIGI class library (include/ and lib/), "
            "the install's subset by default\")\n"
            "set(CIGI_LIBRARY crv_cigi CACHE STRING \"The CIGI class library's name in ${CIGI_DIR}/lib\")\n"
            "find_library(CIGI_LIBRARY_FILE NAMES ${CIGI_LIBRARY} PATHS \"${CIGI_DIR}/lib\" NO_DEFAULT_PATH)\n"
            "if(NOT CIGI_LIBRARY_FILE)\n"
            "  message(FATAL_ERROR \"No CIGI class library '${CIGI_LIBRARY}' in '${CIGI_DIR}/lib' (CIGI_DIR, CIGI_LIBRARY)\")\n"
            "endif()\n");
  genPrint(f, "target_include_directories(%s PRIVATE \"${CIGI_DIR}/include\")\n", E.c_str());
  genPrint(f, "target_link_libraries(%s PRIVATE \"${CIGI_LIBRARY_FILE}\")\n", E.c_str());
}

// Returns false with a line in problems when an option text cannot be written.
bool writeCMake(Database& db, MakeValues& v, FILE* f, std::vector<std::string>& problems) {
  DbOptions& o = db.options;
  struct Option {
    const char* what;
    Texts entries;
  };
  Texts sources;
  for (const std::string& u : v.U)
    if (!standardSource(u)) sources.push_back(u);
  Texts definitions, options;
  for (const std::string& e : explode(o.defines)) {
    if (e[0] == '-') options.push_back(e);
    else if (e[0] != '/') definitions.push_back(e);   // "/..." switches are the MSVC compiler's
  }
  Texts includes;
  for (const std::string& e : explode(o.includeFolders))
    if (!trim(e).empty()) includes.push_back(trim(e));
  for (const std::string& e : v.rtiIncludes)
    if (!trim(e).empty()) includes.push_back(trim(e));
  Texts ignored = explode(o.ignoredLibraries);
  Texts spritePlugins, spriteStems;
  spriteFolders(db, v, spritePlugins, spriteStems);
  Texts libraries;
  for (const std::string& u : v.Lu) {
    if (contains(u, ".res") || contains(u, "corvane")) continue;   // Windows resources; the install's own
    bool skip = false;
    for (const std::string& i : ignored) skip = skip || trim(i) == u;
    // The sprite plug-ins' libraries are linked from the install's Sprite folder below.
    for (const std::string& stem : spriteStems)
      skip = skip || trim(u) == stem + (v.debug ? "D.lib" : ".lib");
    if (skip) continue;
    std::string lib = trim(u);
    if (lib.size() > 4 && lib.compare(lib.size() - 4, 4, ".lib") == 0) lib.resize(lib.size() - 4);
    if (!lib.empty()) libraries.push_back(lib);
  }
  const Option checked[] = {{"additional sources", sources},   {"preprocessor definitions", explode(o.defines)},
                            {"include folders", includes},      {"libraries", libraries},
                            {"library folders", v.Fu},          {"engine name", {v.E}},
                            {"sprite plug-ins", spritePlugins},
                            {"folder of generated sources", {v.G}}, {"name of the generated files", {v.N}}};
  for (const Option& opt : checked)
    for (const std::string& e : opt.entries)
      if (!cmakeSafe(e)) {
        problems.push_back("Cannot write CMakeLists.txt: the option " + std::string(opt.what) +
                           " holds a variable reference, a quote, a ';' or a line break: " + e);
        return false;
      }
  if (!validTargetName(v.E)) {
    problems.push_back("Cannot write CMakeLists.txt: the option engine name is not a program name "
                       "(letters, digits, '_', '.', '+', '-'): " + v.E);
    return false;
  }
  // Conditions served by no package here stop the configuration.
  Texts missing;
  if (v.matlab || v.simulink) missing.push_back("MATLAB");
  if (v.glStudio) missing.push_back("GL Studio");
  if (v.triton) missing.push_back("Triton");
  if (v.silverLining) missing.push_back("SilverLining");
  if (v.osgEarth) missing.push_back("osgEarth");
  if (v.titan) missing.push_back("Titan");
  if (v.nimbrel) missing.push_back("Nimbrel");
  // A live federation: its "crv_header.h" lies in the generation folder's include/hla13,
  // hla1516 or hlaEvolved; its RTI is the HLA settings' (their include folders and libraries),
  // else our API headers with the recording RTI double of the install.
  const std::string hlaInclude = hlaGenerationIncludeFolder(db);
  const RtiFolders rti = hlaInclude.empty() ? RtiFolders() : rtiFolders(db);
  if (!hlaInclude.empty() && rti.api.empty()) missing.push_back("an HLA RTI");
  for (const Texts* list : {&rti.includes, &rti.libraries, &rti.libraryFolders})
    for (const std::string& e : *list)
      if (!cmakeSafe(e)) {
        problems.push_back("Cannot write CMakeLists.txt: the HLA settings' RTI folders or libraries hold a "
                           "variable reference, a quote, a ';' or a line break: " + e);
        return false;
      }

  const std::string E = v.E;
  genPut(f, "# The engine program of the database, built from its generated sources against an\n"
            "# install tree (CORVANE_DIR: include/ and lib/). Written by the code generator beside\n"
            "# the NMAKE file, with the same decisions:\n"
            "#   cmake -S <this folder> -B <build folder> -DCORVANE_DIR=<install>\n"
            "#   cmake --build <build folder>\n");
  genPut(f, "cmake_minimum_required(VERSION 3.16)\n");
  genPrint(f, "project(%s LANGUAGES C CXX)\n\n", E.c_str());
  genPut(f, "set(CMAKE_CXX_STANDARD 17)\nset(CMAKE_CXX_STANDARD_REQUIRED ON)\n");
  genPrint(f, "if(NOT CMAKE_BUILD_TYPE)\n  set(CMAKE_BUILD_TYPE %s CACHE STRING \"Debug or Release\" FORCE)\nendif()\n",
           v.C.c_str());
  genPut(f, "set(CORVANE_DIR \"$ENV{CORVANE_DIR}\" CACHE PATH \"The install tree (include/ and lib/)\")\n"
            "if(NOT EXISTS \"${CORVANE_DIR}/include/engine/cv_rtc.h\" OR NOT EXISTS \"${CORVANE_DIR}/lib/libcrv_engine.so\")\n"
            "  message(FATAL_ERROR \"CORVANE_DIR ('${CORVANE_DIR}') is not an install tree with include/ and lib/: \"\n"
            "    \"stage one from the project's build with scripts/stage-include-lib <build folder> <install folder> \"\n"
            "    \"(make run stages build/install) and give its path\")\n"
            "endif()\n");
  for (const std::string& m : missing)
    genPrint(f, "message(FATAL_ERROR \"This engine needs %s, which is not available on this platform\")\n", m.c_str());
  genPut(f, "\n");
  const bool sameFolder = v.G == v.B;
  genPrint(f, "set(CORVANE_GEN_DIR %s)\n", sameFolder ? "\"${CMAKE_CURRENT_LIST_DIR}\"" : cmakePath(v.G).c_str());
  genPrint(f, "add_%s(%s%s\n", v.dll ? "library" : "executable", E.c_str(), v.dll ? " SHARED" : "");
  genPrint(f, "  \"${CORVANE_GEN_DIR}/%s_intf.cpp\"\n  \"${CORVANE_GEN_DIR}/%s_code.cpp\"", v.F.c_str(), v.F.c_str());
  for (const std::string& s : sources) genPrint(f, "\n  %s", cmakePath(s).c_str());
  genPut(f, ")\n");
  genPrint(f, "target_include_directories(%s PRIVATE", E.c_str());
  if (!hlaInclude.empty()) genPrint(f, " \"${CORVANE_GEN_DIR}/%s\"", hlaInclude.c_str());
  genPut(f, " \"${CORVANE_GEN_DIR}\"");
  for (const std::string& i : includes) genPrint(f, "\n  %s", cmakePath(i).c_str());
  genPut(f, "\n  \"${CORVANE_DIR}/include/engine\" \"${CORVANE_DIR}/include\")\n");
  if (!spritePlugins.empty()) {
    genPut(f, "# The sprite plug-ins of the catalogue: their headers and libraries in the install's Sprite folder.\n");
    genPrint(f, "target_include_directories(%s PRIVATE \"${CORVANE_DIR}/Sprite/include\"", E.c_str());
    for (const std::string& d : spritePlugins)
      genPrint(f, "\n  %s", cmakePath("${CORVANE_DIR}/Sprite/include/plugins/" + d).c_str());
    genPut(f, ")\n");
    genPrint(f, "target_link_libraries(%s PRIVATE", E.c_str());
    for (const std::string& d : spritePlugins)
      genPrint(f, "\n  %s", cmakePath("${CORVANE_DIR}/Sprite/lib" + d + ".so").c_str());
    genPut(f, ")\n");
  }
  if (!definitions.empty()) {
    genPrint(f, "target_compile_definitions(%s PRIVATE", E.c_str());
    for (const std::string& d : definitions) genPrint(f, "\n  %s", cmakeText(d).c_str());
    genPut(f, ")\n");
  }
  genPut(f, "# User code of a database is not the install's own: its warnings stay warnings.\n");
  genPrint(f, "target_compile_options(%s PRIVATE -Wno-unknown-pragmas", E.c_str());
  for (const std::string& d : options) genPrint(f, "\n  %s", cmakeText(d).c_str());
  genPut(f, ")\n");
  if (!v.Fu.empty()) {
    genPrint(f, "target_link_directories(%s PRIVATE", E.c_str());
    for (const std::string& d : v.Fu) genPrint(f, "\n  %s", cmakePath(d).c_str());
    genPut(f, ")\n");
  }
  genPut(f, "file(GLOB CORVANE_LIBRARIES \"${CORVANE_DIR}/lib/libcrv_*.so\")\n");
  genPrint(f, "target_link_libraries(%s PRIVATE", E.c_str());
  if (!v.dll) genPut(f, "\n  \"${CORVANE_DIR}/lib/libcrv_engine_main.a\"");
  genPut(f, "\n  ${CORVANE_LIBRARIES}");
  for (const std::string& l : libraries) genPrint(f, "\n  %s", cmakeText(l).c_str());
  genPut(f, ")\n");
  // Generated code calls the window system itself (an HMI's set-up and callbacks): OpenGL, GLU
  // and GLUT, which the NMAKE file links as well.
  genPut(f, "find_package(OpenGL REQUIRED)\nfind_package(GLUT REQUIRED)\n");
  genPrint(f, "target_link_libraries(%s PRIVATE OpenGL::GL OpenGL::GLU GLUT::GLUT)\n", E.c_str());
  if (!rti.api.empty()) writeRti(f, E, rti);
  if (v.osg) {
    genPut(f, "find_package(OpenSceneGraph REQUIRED COMPONENTS osgDB osgUtil osgGA osgViewer osgText osgSim "
              "osgShadow osgManipulator osgParticle)\n");
    genPrint(f, "target_include_directories(%s SYSTEM PRIVATE ${OPENSCENEGRAPH_INCLUDE_DIRS})\n", E.c_str());
    genPrint(f, "target_link_libraries(%s PRIVATE ${OPENSCENEGRAPH_LIBRARIES})\n", E.c_str());
  }
  if (v.sql) {
    genPut(f, "find_package(PkgConfig REQUIRED)\npkg_check_modules(MARIADB REQUIRED IMPORTED_TARGET libmariadb)\n");
    genPrint(f, "target_link_libraries(%s PRIVATE PkgConfig::MARIADB)\n", E.c_str());
  }
  if (v.ddsLive) {
    genPut(f, "# The DDS topics: the data types compiled by idlc, the engine's DDS library, Cyclone DDS.\n"
              "find_package(CycloneDDS REQUIRED)\n");
    if (v.ddsIdl) {
      genPrint(f, "idlc_generate(TARGET %s_dds_types FILES \"${CORVANE_GEN_DIR}/%s_dds.idl\" DEFAULT_EXTENSIBILITY final)\n",
               E.c_str(), v.N.c_str());
      genPrint(f, "target_link_libraries(%s PRIVATE %s_dds_types)\n", E.c_str(), E.c_str());
    }
    genPrint(f, "target_link_libraries(%s PRIVATE \"${CORVANE_DIR}/lib/dds/libcrv_engine_dds.so\" CycloneDDS::ddsc)\n",
             E.c_str());
  }
  if (v.cigi) writeCMakeCigi(f, E);
  if (v.stanagEdition) {
    const int ed = v.stanagEdition;
    genPrint(f, "# The STANAG 4586 VSM: a Qt object (moc on the header) over the message-handler library, with\n"
                "# the database's message-set headers of the generation folder's include/4586/ed%d first.\n"
                "find_package(Qt5 REQUIRED COMPONENTS Core Network)\n", ed);
    genPrint(f, "target_include_directories(%s BEFORE PRIVATE \"${CORVANE_GEN_DIR}/include\")\n", E.c_str());
    genPrint(f, "target_include_directories(%s PRIVATE \"${CORVANE_DIR}/include/4586/ed%d\")\n", E.c_str(), ed);
    genPrint(f, "qt5_wrap_cpp(%s_moc \"${CORVANE_GEN_DIR}/%s_hdr.h\" TARGET %s)\n", E.c_str(), v.F.c_str(), E.c_str());
    genPrint(f, "target_sources(%s PRIVATE ${%s_moc})\n", E.c_str(), E.c_str());
    genPrint(f, "target_link_libraries(%s PRIVATE \"${CORVANE_DIR}/lib/4586/libcrv_stanag4586.so\" Qt5::Core Qt5::Network)\n",
             E.c_str());
  }
  std::string rpath = v.ddsLive ? "${CORVANE_DIR}/lib;${CORVANE_DIR}/lib/dds" : "${CORVANE_DIR}/lib";
  if (!rti.api.empty()) rpath += ";${CORVANE_DIR}/lib/hla";
  if (v.cigi) rpath += ";${CIGI_DIR}/lib";
  if (v.stanagEdition) rpath += ";${CORVANE_DIR}/lib/4586";
  if (!spritePlugins.empty()) rpath += ";${CORVANE_DIR}/Sprite";
  genPrint(f, "set_target_properties(%s PROPERTIES BUILD_RPATH \"%s\" INSTALL_RPATH \"%s\")\n", E.c_str(),
           rpath.c_str(), rpath.c_str());
  return true;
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

}  // namespace

int genMakefile(Database& db, const char* name, const MakefileFolders& folders,
                std::vector<std::string>& problems, std::vector<std::string>* unchanged) {
  MakeValues v = computeValues(db, name, folders);
  editSources(db, v);
  db.refreshUseCounts();
  v.E = engineName(db);
  std::string cmake;
  const std::string mak = genFormatted([&](FILE* f) { writeMak(db, v, f); });
  bool ok = true;
  cmake = genFormatted([&](FILE* f) { ok = writeCMake(db, v, f, problems); });
  strGetReset();
  if (!ok) return 0;
  std::string folder = v.B;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!writeAll({{folder + "/" + v.N + ".mak", mak}, {folder + "/CMakeLists.txt", cmake}}, problems, unchanged))
    return 0;
  return 1;
}

int genComMakefile(Database& db, const char* name, const MakefileFolders& folders) {
  MakeValues v = computeValues(db, name, folders);
  DbOptions& o = db.options;
  const char* C = v.C.c_str();
  const char* N = v.F.c_str();   // the generated sources' names
  const char* L = v.L.c_str();
  v.U = explode(o.sources);
  v.Lu = explode(o.libraries);
  v.Fu = explode(o.libraryFolders);
  const std::string text = genFormatted([&](FILE* f) {
    genPut(f, "# Microsoft Developer Studio Generated NMAKE File, Based on cvCOM.dsp\n");
    genPrint(f, "CFG=cvCOM - Win32 %s MinSize\n", C);
    genPut(f, "CPP=cl.exe\nMTL=midl.exe\nRSC=rc.exe\n");
    genPrint(f, "OUTDIR=.\\%s\nINTDIR=.\\%s\nOutDir=.\\%s\n\n", C, C, C);
    genPrint(f, "ALL : \".\\cvCOM.dll\" \".\\%s\\regsvr32.trg\"\n\n", C);
    genPut(f, "CLEAN :\n");
    genPrint(f, "   -@erase \"$(INTDIR)\\%s_code.obj\"\n   -@erase \"$(INTDIR)\\%s_intf.obj\"\n", N, N);
    genPut(f, "   -@erase \"$(INTDIR)\\cvCOM.obj\"\n   -@erase \"$(INTDIR)\\cvCOM.res\"\n   -@erase \"$(INTDIR)\\cvRTC.obj\"\n"
              "   -@erase \"$(OUTDIR)\\cvCOM.exp\"\n   -@erase \"$(OUTDIR)\\cvCOM.lib\"\n");
    if (const char* idb = idbName(v.V)) genPrint(f, " -@erase \"$(INTDIR)\\%s\"\n", idb);
    for (const std::string& u : v.U) genPrint(f, "  -@erase \"$(INTDIR)\\%s.obj\"\n", objectStem(u).c_str());
    if (v.viewers) v.viewers->generate(f, 'N');
    genPut(f, "   -@erase \".\\cvCOM.dll\"\n   -@erase \".\\cvCOM.h\"\n   -@erase \".\\cvCOM.tlb\"\n   -@erase \".\\cvCOM_i.c\"\n");
    genPrint(f, "   -@erase \".\\%s\\regsvr32.trg\"\n\n", C);
    genPut(f, "\"$(OUTDIR)\" :\n    if not exist \"$(OUTDIR)/$(NULL)\" mkdir \"$(OUTDIR)\"\n\n");
    genPut(f, "CPP_PROJ=/nologo ");
    genPut(f, v.R + (v.debug ? "d /Od /Gm /Zi " : v.O) + (v.hla ? v.rtiOptions + " " : ""));
    genPut(f, "/W3 /I \"$(CORVANE_DIR)\\include\" /I \"$(CORVANE_DIR)\\include\\engine\" "
              "/I \"$(CORVANE_DIR)\\model\\include\" /I \"$(CORVANE_DIR)\\mapping\\include\" "
              "/I \"$(CORVANE_DIR)\\src\\template\" ");
    for (const std::string& e : explode(o.includeFolders)) genPrint(f, "/I \"%s\" ", trim(e).c_str());
    genPut(f, "/D \"WIN32\" ");
    if (v.win64) genPut(f, "/D \"WIN64\" ");
    genPut(f, v.debug ? "/D \"_DEBUG\" " : "/D \"NDEBUG\" ");
    genPut(f, "/D \"_WINDOWS\" ");
    if (!v.debug) genPut(f, "/D \"_MBCS\" ");
    genPut(f, "/D \"_USRDLL\" /D \"_ATL_DLL\" /D \"_ATL_MIN_CRT\" ");
    for (const std::string& e : explode(o.defines))
      genPrint(f, e[0] == '/' || e[0] == '-' ? "%s " : "/D \"%s\" ", e.c_str());
    genPrint(f, "/Fo\"%s\\\\\" /Fd\"%s\\\\\" /FD /c\n", C, C);
    genPut(f, "\nRSC_PROJ=/l 0x1009 /fo\"$(INTDIR)\\cvCOM.res\" /d \"NDEBUG\"\nBSC32=bscmake.exe\n"
              "BSC32_FLAGS=/nologo /o\"$(OUTDIR)\\cvCOM.bsc\"\nBSC32_SBRS= \\\n\n");
    genPrint(f, "%s=link.exe\n%s_FLAGS=", L, L);
    writeLinkLibraries(f, {"kernel32.lib", "user32.lib", "gdi32.lib", "winspool.lib", "comdlg32.lib",
                           "advapi32.lib", "shell32.lib", "ole32.lib", "oleaut32.lib", "uuid.lib", "odbc32.lib",
                           "odbccp32.lib", "wsock32.lib"},
                       v);
    bool mil = false;
    if (v.models) {
      Array<char>* units = v.models->getAllUnits('#');
      for (int i = 0; units && i < units->count(); i++) {
        const std::string u = units->get(i);
        const std::string piece = contains(u, ".lib") || contains(u, ".res") ? u + " " : u + v.D + " ";
        genPut(f, piece);
        mil = mil || contains(piece, "corvane_mil");
      }
      delete units;
    }
    if (!mil) genPrint(f, "corvane_mil%s ", v.D.c_str());
    for (const std::string& e : v.Fu) genPrint(f, "/libpath:\"%s\" ", e.c_str());
    genPrint(f, "/libpath:\"%s\\lib\" ", v.I.c_str());
    if (v.V == 5) genPut(f, "/libpath:\"$(CORVANE_DIR)\\lib\\vc100\" ");
    if (v.V == 7) genPut(f, "/libpath:\"$(CORVANE_DIR)\\lib\\vc140\" ");
    genPut(f, "/nologo /subsystem:windows /dll /incremental:no /pdb:\"$(OUTDIR)\\cvCOM.pdb\" ");
    if (v.debug) genPut(f, "/debug /pdbtype:sept ");
    genPut(f, v.win64 ? "/MACHINE:X64 " : "/MACHINE:X86 ");
    if (v.V > 3) genPut(f, "/manifest:yes /manifestUac:\"level='asInvoker' uiAccess='false'\" ");
    genPut(f, "/opt:ref ");
    for (const std::string& e : explode(o.ignoredLibraries)) genPrint(f, "/nodefaultlib:\"%s\" ", e.c_str());
    genPut(f, "/def:\".\\cvCOM.def\" /out:\".\\cvCOM.dll\" /implib:\"$(OUTDIR)\\cvCOM.lib\"\nDEF_FILE= \\\n   \".\\cvCOM.def\"\n");
    genPrint(f, "%s_OBJS= \\\n", L);
    genPut(f, " \"$(INTDIR)\\cvCOM.obj\" \\\n   \"$(INTDIR)\\cvCOM.res\" \\\n   \"$(INTDIR)\\cvRTC.obj\" \\\n");
    genPrint(f, "   \"$(INTDIR)\\%s_intf.obj\" \\\n", N);
    Texts objs;
    objs.push_back("   \"$(INTDIR)\\" + v.F + "_code.obj\" ");
    for (const std::string& u : v.U) objs.push_back("  \"$(INTDIR)\\" + objectStem(u) + ".obj\" ");
    pieces(f, objs);
    if (v.viewers) v.viewers->generate(f, 'O');
    genPut(f, "\n");
    genPrint(f, "\".\\cvCOM.dll\" : \"$(OUTDIR)\" $(DEF_FILE) $(%s_OBJS)\n", L);
    genPrint(f, "    $(%s) @<<\n    $(%s_FLAGS) $(%s_OBJS)\n<<\n\n", L, L, L);
    genPrint(f, "OutDir=.\\%s\n", C);
    genPut(f, "TargetPath=.\\cvCOM.dll\nInputPath=.\\cvCOM.dll\nSOURCE=\"$(InputPath)\"\n\n"
              "\"$(OUTDIR)\\regsvr32.trg\" : $(SOURCE) \"$(INTDIR)\" \"$(OUTDIR)\"\n   <<tempfile.bat\n @echo off\n"
              "   regsvr32 /c \"$(TargetPath)\"\n echo regsvr32 exec. time > \"$(OutDir)\\regsvr32.trg\"\n<<\n\n");
    for (const char* rule : {".c{$(INTDIR)}.obj::\n", ".cpp{$(INTDIR)}.obj::\n", ".c{$(INTDIR)}.sbr::\n",
                             ".cpp{$(INTDIR)}.sbr::\n", ".cxx{$(INTDIR)}.sbr::\n"}) {
      genPut(f, rule);
      genPut(f, "   $(CPP) @<<\n   $(CPP_PROJ) $<\n<<\n\n");
    }
    genPut(f, "MTL_PROJ=\n!IF \"$(NO_EXTERNAL_DEPS)\" != \"1\"\n!IF EXISTS(\"cvCOM.dep\")\n!INCLUDE \"cvCOM.dep\"\n"
              "!ELSE\n!MESSAGE Warning: cannot find \"cvCOM.dep\"\n!ENDIF\n!ENDIF\n\n");
    for (const char* part : {"code", "intf"}) {
      genPrint(f, "SOURCE=%s\\%s_%s.cpp\n", v.G.c_str(), N, part);
      genPrint(f, "CPP_SWITCHES=/nologo /MT /W3 %s /I \"$(CORVANE_DIR)\\include\" /I \"$(CORVANE_DIR)\\include\\engine\" "
                  "/I \"$(CORVANE_DIR)\\model\\include\" /I \"$(CORVANE_DIR)\\src\\template\" /D \"WIN32\" /D \"NDEBUG\" "
                  "/D \"_WINDOWS\" /D \"_MBCS\" /D \"_USRDLL\" /D \"_ATL_DLL\" /D \"_ATL_MIN_CRT\" ",
               v.O.c_str());
      genPrint(f, "/Fo\"%s\\\\\" /Fd\"%s\\\\\" /FD /c\n", C, C);
      genPrint(f, "\"$(INTDIR)\\%s_%s.obj\" : $(SOURCE) \"$(INTDIR)\"\n", N, part);
      genPut(f, "   $(CPP) @<<\n  $(CPP_SWITCHES) $(SOURCE)\n<<\n\n");
    }
    const bool bRelative = pathIsRelative(v.B.c_str());
    for (const std::string& u : v.U) {
      if (bRelative) genPrint(f, "\nSOURCE=..\\%s\\%s \n", v.B.c_str(), fileName(u).c_str());
      else if (hasFolder(u)) genPrint(f, "\nSOURCE=%s \n", u.c_str());
      else genPrint(f, "\nSOURCE=%s\\%s \n", v.B.c_str(), fileName(u).c_str());
      genPrint(f, "\"$(INTDIR)\\%s.obj\" : $(SOURCE) \"$(INTDIR)\" \n", objectStem(u).c_str());
      genPut(f, "  $(CPP) $(CPP_PROJ) $(SOURCE)\n");
    }
    if (v.viewers) v.viewers->generate(f, 'P');
    genPut(f, "\nSOURCE=.\\cvCOM.cpp\n\"$(INTDIR)\\cvCOM.obj\" : $(SOURCE) \"$(INTDIR)\"\n");
    genPut(f, "\nSOURCE=.\\cvCOM.idl\nMTL_SWITCHES=/tlb \".\\cvCOM.tlb\" /h \"cvCOM.h\" /iid \"cvCOM_i.c\" /Oicf\n"
              "\".\\cvCOM.tlb\"  \".\\cvCOM.h\" \".\\cvCOM_i.c\" : $(SOURCE) \"$(INTDIR)\"\n   $(MTL) @<<\n"
              "  $(MTL_SWITCHES) $(SOURCE)\n<<\n");
    genPut(f, "\nSOURCE=.\\cvCOM.rc\n\"$(INTDIR)\\cvCOM.res\" : $(SOURCE) \"$(INTDIR)\"\n   $(RSC) $(RSC_PROJ) $(SOURCE)\n\n");
    genPut(f, "\nSOURCE=.\\cvRTC.cpp\n\"$(INTDIR)\\cvRTC.obj\" : $(SOURCE) \"$(INTDIR)\"\n");
  });
  strGetReset();
  std::string runtime = preferences()->runtimeFolder;
  while (runtime.size() > 1 && runtime.back() == '/') runtime.pop_back();
  std::vector<std::string> problems;
  return writeAll({{runtime + "/COM/cvCOM.mak", text}}, problems, nullptr) ? 1 : 0;
}
