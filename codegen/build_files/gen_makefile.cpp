// The engine makefile "<N>.mak" (NMAKE, the layout the development environment exports; its
// texts in codegen/templates/makefile.h keep their backslashes: they are read by Windows tools
// only), and genMakefile, which writes it with its CMake counterpart (gen_cmake_file.h).
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/build_files/build_values.h"
#include "codegen/build_files/gen_build_files.h"
#include "codegen/build_files/gen_cmake_file.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/makefile.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/features.h"
#include "dbobj/viewer_list.h"
#include "hmi/hmi_member.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewer_def.h"
#include "models/glstudio.h"
#include "models/model.h"
#include "models/model_list.h"
#include "models/simulink.h"

using namespace buildfiles;

namespace {

// The link line's system libraries and those of the conditions, in the design's order; the
// catalogue's feature libraries and the sprite kinds' are linked once each, by their stem.
Texts systemLibraries(MakeValues& v) {
  // writeLinkLibraries compares these entries with the user's libraries to drop doubles, so a name
  // has to be spelled as a user would list it: "kernel32.lib" in the options takes the place of
  // the one here.
  Texts l = {"mpr.lib",      "netapi32.lib", "ws2_32.lib",   "comctl32.lib", "kernel32.lib",
             "user32.lib",   "gdi32.lib",    "winspool.lib", "comdlg32.lib", "advapi32.lib",
             "iphlpapi.lib", "shell32.lib",  "ole32.lib",    "oleaut32.lib", "uuid.lib",
             "odbc32.lib",   "odbccp32.lib", "wsock32.lib",  "opengl32.lib", "glu32.lib"};
  if (v.win64) l.insert(l.end(), {"glut64.lib", "sdl64.lib", "sdl_image64.lib"});
  else l.insert(l.end(), {"glut32.lib", "sdl.lib", "sdl_image.lib"});
  l.push_back("freetype.lib");
  if (v.debug) l.insert(l.end(), {"obtcD.lib", "obttD.lib", "draw_fontD.lib"});
  else l.insert(l.end(), {"obtc.lib", "obtt.lib", "draw_font.lib"});
  // Both libraries depend on the model list having a library name; with an empty name neither is
  // linked, even when the MATLAB condition is on.
  if (v.matlab && v.models && v.models->libName[0]) {
    l.push_back("mclmcrrt.lib");
    l.push_back(std::string(v.models->libName) + ".lib");
  }
  if (v.glStudio) l.push_back("winmm.lib");
  // The catalogue's library column names the import library ("features.lib"); its kinds share
  // one library, which is linked once.
  if (FeatureLibs* libs = featureLibs()) {
    // Records are compared by stem, without folder and extension: "a/radar.lib" and "radar.lib"
    // both give "radar", which is linked once, as "radarD.lib" in debug and "radar.lib" in
    // release.
    Texts seen;
    for (int i = 0; i < libs->count(); i++)
      if (FeatureLib* f = libs->get(i)) {
        const std::string stem = baseOf(f->lib);
        // An empty stem counts as known from the start, so a record that names no library adds no
        // bare ".lib" to the link line.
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
    // A fresh list: sprite kinds are compared with one another, not with the feature libraries
    // above. A null record yields an empty stem and is passed over by the same test.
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

// Writes the makefile from top to bottom and changes v on the way: assembleLists fills U, Lu and
// Fu inside this call. v.E must already hold the engine's name, since the pointers taken first
// borrow the strings of v and stay in use to the end; assigning one of those strings in between
// would leave its pointer dangling.
void writeMak(Database& db, MakeValues& v, FILE* f) {
  DbOptions& o = db.options;
  const char* B = v.B.c_str();
  const char* C = v.C.c_str();
  const char* S = v.S.c_str();
  const char* E = v.E.c_str();
  const char* X = v.X.c_str();
  const char* L = v.L.c_str();
  // Can be computed ahead of assembleLists because it reads conditions, models and catalogues,
  // none of the three lists.
  Texts Lsys = systemLibraries(v);

  // B1. Header and clean list.
  genEmit(f, kMakHead, {{"E", E}, {"W", v.W}, {"C", C}, {"B", B}, {"S", S}, {"X", X}, {"F", v.F}, {"N", v.N}});
  for (GlStRep* g : v.glModels) {
    genEmit(f, kMakCleanApp, {{"design", g->designName}});
    for (int i = 0; i < g->liveComponents.count(); i++)
      genEmit(f, kMakCleanObject, {{"obj", baseOf(g->liveComponents.get(i)->componentFile)}});
  }
  // Has to run before the first use of v.U on the next line. The link flags, the objects, the
  // source rules and later writeCMake all read the lists it leaves in v.
  assembleLists(db, v);
  for (const std::string& u : v.U) genEmit(f, kMakCleanObject, {{"obj", objectStem(u)}});
  if (v.viewers) v.viewers->generate(f, genCode(GenSection::MakeCleanList));
  if (const char* idb = idbName(v.V)) genEmit(f, kMakCleanFile, {{"file", idb}});
  genEmit(f, kMakCleanTarget, {{"B", B}, {"E", E}, {"X", X}});

  // B2. Compiler flags.
  genPut(f, v.R + (v.debug ? "d /Od /Gm /Zi " : v.O));
  // These follow the general flags on purpose of order: cl lets the later of two contradicting
  // switches win, so /Gm- here cancels the /Gm of a debug build. /TP compiles .c sources as C++ as
  // well.
  if (v.osgEarth) genPut(f, "/GR /GS /TP /WX- /Gd /Oy- /Gm- /analyze- ");
  if (v.hla) genPut(f, v.rtiOptions + " ");
  genEmit(f, kMakIncludes, {{"M", v.M}});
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
  // From here on v.matlab implies a model list and v.simulink a first Simulink model: v.models and
  // v.slk are used without a test, so computeValues must not set a condition without its pointer.
  // The M-file folder, in contrast, may be null or empty and is then left out.
  if (v.matlab) {
    genPut(f, "/I \"$(MATLAB)/extern/include\" ");
    if (v.models->mfileFolder && *v.models->mfileFolder) genPrint(f, "/I \"%s\" ", v.models->mfileFolder);
  }
  if (v.simulink) {
    genPut(f, "/I \"$(MATLAB)/extern/include\" /I \"$(MATLAB)/simulink/include\" ");
    genPrint(f, "/I \"%s\" ", v.slk->rtwFolder);
    genPut(f, "/I \"$(MATLAB)/rtw/c/src\" /I \"$(MATLAB)/rtw/c/src/ext_mode/common\" ");
  }
  // cl searches /I folders in the order written. The generated sources' folder therefore comes
  // after the install's and before the user's, and of two headers with the same name the earlier
  // folder's is taken.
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
  // The viewer kind settles the character set, and _UNICODE and _MBCS exclude each other in the C
  // runtime's headers. Vega Prime takes _MBCS, the Osg kind takes UNICODE, and the remaining kinds
  // get _MBCS in a release program but not in a DLL or a debug build. _AFXDLL is likewise confined
  // to the last branch.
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
    // The array is ours to delete. Its empty entries are skipped, since /D "" names no macro.
    Array<char>* defines = v.slk->readDefines();
    for (int i = 0; i < defines->count(); i++)
      if (*defines->get(i)) genPrint(f, "/D \"%s\" ", defines->get(i));
    delete defines;
  }
  if (v.glStudio)
    for (GlStRep* g : v.glModels) genPrint(f, "/D \"GLSGEN_%sClass_STANDALONE\" ", g->designName);
  if (v.V > 3) genPut(f, "/D _CRT_SECURE_NO_WARNINGS /D _CRT_SECURE_NO_DEPRECATE ");
  // Switches and macros are told apart by the first character, as in the COM makefile. writeCMake
  // reads the same option differently: it passes '-' entries on as compile options and drops those
  // starting with '/'.
  for (const std::string& e : explode(o.defines))
    genPrint(f, e[0] == '/' || e[0] == '-' ? "%s " : "/D \"%s\" ", e.c_str());
  // The tests are independent, not alternatives, so a list with several kinds of viewer defines
  // several macros. The Triton and SilverLining macros repeat the ones written above, which also
  // cover a database without a viewer list; defining a macro twice with the same value does no
  // harm.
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
  genEmit(f, kMakCompileTail, {{"C", C}, {"S", S}, {"E", E}, {"L", L}});

  // B3. Link flags.
  writeLinkLibraries(f, Lsys, v);
  // Set once a model's unit names corvane_mil, which keeps the default one below from being linked
  // a second time.
  bool mil = false;
  if (v.models) {
    Array<char>* units = v.models->getAllUnits('#');
    for (int i = 0; units && i < units->count(); i++) {
      const std::string u = units->get(i);
      std::string piece;
      // In debug "libs/nav.lib" becomes "navD.lib", losing its folder, so it must be reachable
      // through a /libpath; "nav.res" stays and "nav" becomes "navD.lib". In release a name with
      // an extension stays and "nav" becomes "nav.lib".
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
  // The drawing plug-ins are linked through import libraries named after their DLLs: a slot
  // holding "draw/raster.dll" adds "raster" followed by v.D. A slot with an empty DLL name adds
  // nothing.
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
  // The intermediate manifest named here is for 32-bit builds; the kMakManifest step after the
  // link rule is held to the same condition, and to compiler codes above 3. Change the two
  // together.
  if (v.win64) genPut(f, "/manifest:NO ");
  else genPrint(f, "/manifest /manifestfile:\"$(OUTDIR)\\%s.%s.intermediate.manifest\" ", E, X);
  // Compiler codes 5 and 7 have library folders of their own below the install's lib. With I
  // "C:\cv", code 7 and a 64-bit build this gives "C:\cv\lib\vc140\x64".
  if (v.V == 5 || v.V == 7)
    genPrint(f, "/libpath:\"%s\\lib\\%s%s\" ", v.I.c_str(), v.V == 5 ? "vc100" : "vc140", v.win64 ? "\\x64" : "");
  for (const std::string& e : v.Fu) genPrint(f, "/libpath:\"%s\" ", e.c_str());
  if (v.matlab && v.models->mfileFolder && *v.models->mfileFolder) {
    genPrint(f, "/libpath:\"%s\" ", v.models->mfileFolder);
    genPrint(f, "/libpath:\"$(MATLAB)/extern/lib/%s/microsoft\" ", v.win64 ? "win64" : "win32");
  }
  if (v.sql) genPut(f, "/libpath:\"$(MYSQL_DIR)/lib\" ");
  if (v.glStudio) genPut(f, "/libpath:\"$(GLSTUDIO)/plugins/lib\" /libpath:\"$(GLSTUDIO)/lib\" ");
  // Three spellings of the compiler's folder for the paths below: vc starts with a slash, vcSlash
  // also ends with one, and vcShort is the form used under the Triton and SilverLining folders.
  // With code 7 and a 64-bit build the CIGI path becomes "$(CORVANE_DIR)/lib/vc140/x64/CIGI".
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
  // This may be the second /pdb on the line. LINK uses the last of a repeated option, so the
  // program database then goes to "./<E>.pdb" and not to $(OUTDIR).
  if (o.linkDebugInfo) genPrint(f, "/debug /pdb:\"./%s.pdb\" ", E);
  if (o.largeAddressAware) genPut(f, "/LARGEADDRESSAWARE ");
  for (const std::string& e : explode(o.ignoredLibraries)) genPrint(f, "/nodefaultlib:\"%s\" ", e.c_str());
  genEmit(f, kMakLinkEnd, {{"B", B}, {"E", E}, {"X", X}, {"linkOptions", o.linkOptions}, {"L", L}, {"F", v.F}});

  // B4. Objects and the link rule.
  Texts objs;
  // Objects lie directly in $(INTDIR) under the source's stem, whatever folder the source is in.
  // The source rules further down must derive the name with the same objectStem, or NMAKE cannot
  // connect an object with its rule.
  objs.push_back(" \"$(INTDIR)\\" + v.F + "_intf.obj\" ");
  for (const std::string& u : v.U) objs.push_back("  \"$(INTDIR)\\" + objectStem(u) + ".obj\" ");
  pieces(f, objs);
  if (v.simulink) {
    // Every object named in this block needs its counterpart among the Simulink source rules
    // below: the model's own sources, the solver when there is one (null otherwise), and the three
    // runtime files.
    for (int i = 0; i < v.slk->sources.count(); i++)
      genEmit(f, kMakSimulinkObject, {{"obj", objectStem(v.slk->sources.get(i))}});
    if (const char* solver = v.slk->solverSource()) genEmit(f, kMakSimulinkObject, {{"obj", objectStem(solver)}});
    for (const char* s : {"rt_logging", "rt_sim", "crv_simulink"}) genEmit(f, kMakSimulinkObject, {{"obj", s}});
  }
  for (GlStRep* g : v.glModels) {
    // The model list alone does not decide: without the GL Studio condition no object is listed,
    // and the source rules make the same test.
    if (!v.glStudio) break;
    genEmit(f, kMakGlStudioObject, {{"obj", std::string(g->designName) + "App"}});
    for (int i = 0; i < g->liveComponents.count(); i++)
      genEmit(f, kMakGlStudioObject, {{"obj", baseOf(g->liveComponents.get(i)->componentFile)}});
  }
  if (v.viewers) v.viewers->generate(f, genCode(GenSection::MakeObjects));
  genEmit(f, kMakLinkRule, {{"B", B}, {"E", E}, {"X", X}, {"L", L}});
  if (v.V > 3 && !v.win64) genEmit(f, kMakManifest, {{"E", E}, {"X", X}, {"B", B}});

  // B5. Inference rules; B6. Source rules.
  const std::string rules = inferenceRules({{"c", "obj", {"", "    ", " ", "  "}},
                                            {"cpp", "obj", {" ", "   ", "  ", "  "}},
                                            {"cxx", "obj", {"  ", " ", "   ", "   "}},
                                            {"c", "sbr", {"  ", "  ", "  ", "  "}},
                                            {"cpp", "sbr", {"  ", "  ", "   ", "  "}},
                                            {"cxx", "sbr", {"  ", "  ", "  ", "  "}}},
                                           "");
  genEmit(f, kMakRules, {{"rules", rules}, {"W", v.W}, {"C", C}});
  // A relative generation folder is reached from one level up: "gen" becomes "..\gen", while an
  // absolute one is used unchanged.
  const std::string gen = pathIsRelative(v.G.c_str()) ? "..\\" + v.G : v.G;
  genEmit(f, kMakGeneratedSources, {{"gen", gen}, {"F", v.F}});
  // The same choice of path as in the COM makefile. With B "C:/b", the source "D:/s/a.cpp" is kept
  // and "a.cpp" becomes "C:/b\a.cpp"; a relative B puts every source in "..\<B>".
  const bool bRelative = pathIsRelative(B);
  for (const std::string& u : v.U) {
    const std::string source =
        bRelative ? "..\\" + v.B + "\\" + fileName(u) : hasFolder(u) ? u : v.B + "\\" + fileName(u);
    genEmit(f, kMakSourceRule, {{"source", source}, {"obj", objectStem(u)}, {"indent", " "}});
  }
  // A path in quotes when its folder holds a blank.
  auto quoted = [](const std::string& folder, const std::string& path) {
    return contains(folder, " ") ? "\"" + path + "\"" : path;
  };
  if (v.simulink) {
    const std::string P = std::string(v.slk->rtwFolder) + "\\";
    for (int i = 0; i < v.slk->sources.count(); i++) {
      const std::string s = v.slk->sources.get(i);
      genEmit(f, kMakSourceRule, {{"source", quoted(P, P + s)}, {"obj", objectStem(s)}, {"indent", "   "}});
    }
    // Read from the environment while generating, whereas the $(MATLAB) in the flags above is
    // expanded when NMAKE runs. Having the real path lets quoted see whether it holds a blank. If
    // the variable is unset the path starts at "\rtw\c\src\".
    const char* matlab = std::getenv("MATLAB");
    std::string R = std::string(matlab ? matlab : "") + "/rtw/c/src/";
    for (char& c : R)
      if (c == '/') c = '\\';
    // The solver, if any, and the two runtime files share the folder R; crv_simulink.cpp comes
    // from the install folder and gets its rule separately.
    Texts rt;
    if (const char* solver = v.slk->solverSource()) rt.push_back(solver);
    rt.push_back("rt_logging.c");
    rt.push_back("rt_sim.c");
    for (const std::string& s : rt)
      genEmit(f, kMakSourceRule, {{"source", quoted(R, R + s)}, {"obj", objectStem(s)}, {"indent", "  "}});
    genEmit(f, kMakSourceRule,
            {{"source", v.I + "\\runtime\\simulink\\crv_simulink.cpp"}, {"obj", "crv_simulink"}, {"indent", "  "}});
  }
  for (GlStRep* g : v.glModels) {
    if (!v.glStudio) break;
    const std::string folder = g->sourceFolder;
    // Takes a stem, not a file name: whatever extension the component file has is replaced, so
    // "dial.x" leads to a rule for "dial.cpp" in the model's source folder, with object "dial".
    auto rule = [&](const std::string& stem) {
      genEmit(f, kMakSourceRule, {{"source", quoted(folder, folder + "/" + stem + ".cpp")}, {"obj", stem}, {"indent", "   "}});
    };
    rule(std::string(g->designName) + "App");
    for (int i = 0; i < g->liveComponents.count(); i++) rule(baseOf(g->liveComponents.get(i)->componentFile));
  }
  // The viewers write three parts of this makefile: their clean lines, their objects and, here,
  // the rules for those objects. Leaving out one call would put the parts out of step.
  if (v.viewers) v.viewers->generate(f, genCode(GenSection::MakeSourceRules));
  genPut(f, kMakEnd);
}

}  // namespace

// The steps build on each other: editSources changes the options before the lists are made from
// them, and v.E is set before writeMak borrows it. Both texts are complete before a file is
// touched. A return of 0 does not undo the edited sources or the refreshed use counts.
int genMakefile(Database& db, const char* name, const MakefileFolders& folders,
                std::vector<std::string>& problems, std::vector<std::string>* unchanged) {
  MakeValues v = computeValues(db, name, folders);
  editSources(db, v);
  db.refreshUseCounts();
  v.E = engineName(db);
  std::string cmake;
  // Must come before writeCMake, which reads the U, Lu and Fu that writeMak has had assembled in
  // v.
  const std::string mak = genFormatted([&](FILE* f) { writeMak(db, v, f); });
  bool ok = true;
  cmake = genFormatted([&](FILE* f) { ok = writeCMake(db, v, f, problems); });
  strGetReset();
  // writeCMake has already put its line in problems. Leaving here discards its partial text and
  // keeps the finished makefile from being written without its counterpart.
  if (!ok) return 0;
  // "out/" and "out" must lead to the same target path; a lone "/" is kept.
  std::string folder = v.B;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Both files go through one call because writeAll replaces all or none; two calls could leave a
  // new makefile beside an old CMake file.
  if (!writeAll({{folder + "/" + v.N + ".mak", mak}, {folder + "/CMakeLists.txt", cmake}}, problems, unchanged))
    return 0;
  return 1;
}
