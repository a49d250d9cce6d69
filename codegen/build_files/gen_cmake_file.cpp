// The CMake file "CMakeLists.txt" (gen_cmake_file.h); its texts are codegen/templates/cmake_file.h.
#include "codegen/build_files/gen_cmake_file.h"

#include <cctype>
#include <cstring>

#include "codegen/families/networks/hla/hla_frame.h"
#include "codegen/templates/cmake_file.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "database/database.h"
#include "hmi/sprite_mgr.h"
#include "networks/networks.h"

namespace buildfiles {

namespace {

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

// Entries each on a line of its own ("\n  <entry>"), each passed through quote.
template <class Quote>
std::string cmakeLines(const Texts& entries, Quote quote) {
  std::string out;
  for (const std::string& e : entries) out += "\n  " + quote(e);
  return out;
}

void writeRti(FILE* f, const std::string& E, const RtiFolders& rti) {
  const std::string ourIncludes = "${CORVANE_DIR}/include/hla/" + rti.api;
  const std::string ourLibraries = std::string(rti.api == "hla13" ? "${CORVANE_DIR}/lib/hla/libcrv_hla13_double.so;" : "") +
                                   "${CORVANE_DIR}/lib/hla/libcrv_hla_double.so";
  genEmit(f, kCMakeRti,
          {{"include", rti.includes.empty() ? ourIncludes : cmakeList(rti.includes, cmakePath)},
           {"libraries", rti.libraries.empty() ? ourLibraries : cmakeList(rti.libraries, cmakeText)},
           {"folders", cmakeList(rti.libraryFolders, cmakePath)},
           {"E", E}});
}

}  // namespace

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
  genEmit(f, kCMakeHead, {{"E", E}, {"config", v.C}});
  for (const std::string& m : missing) genEmit(f, kCMakeMissing, {{"what", m}});
  const bool sameFolder = v.G == v.B;
  genEmit(f, kCMakeTarget,
          {{"genDir", sameFolder ? "\"${CMAKE_CURRENT_LIST_DIR}\"" : cmakePath(v.G)},
           {"kind", v.dll ? "library" : "executable"},
           {"E", E},
           {"shared", v.dll ? " SHARED" : ""},
           {"F", v.F},
           {"sources", cmakeLines(sources, cmakePath)},
           {"hlaInclude", hlaInclude.empty() ? std::string() : genFill(kCMakeHlaInclude, {{"folder", hlaInclude}})},
           {"includes", cmakeLines(includes, cmakePath)}});
  if (!spritePlugins.empty()) {
    auto pluginHeaders = [](const std::string& d) { return cmakePath("${CORVANE_DIR}/Sprite/include/plugins/" + d); };
    auto pluginLibrary = [](const std::string& d) { return cmakePath("${CORVANE_DIR}/Sprite/lib" + d + ".so"); };
    genEmit(f, kCMakeSpritePlugins,
            {{"E", E},
             {"includes", cmakeLines(spritePlugins, pluginHeaders)},
             {"libraries", cmakeLines(spritePlugins, pluginLibrary)}});
  }
  if (!definitions.empty())
    genEmit(f, kCMakeDefinitions, {{"E", E}, {"definitions", cmakeLines(definitions, cmakeText)}});
  genEmit(f, kCMakeCompileOptions, {{"E", E}, {"options", cmakeLines(options, cmakeText)}});
  if (!v.Fu.empty()) genEmit(f, kCMakeLinkDirectories, {{"E", E}, {"folders", cmakeLines(v.Fu, cmakePath)}});
  genEmit(f, kCMakeLibraries,
          {{"E", E}, {"main", v.dll ? "" : kCMakeEngineMain}, {"libraries", cmakeLines(libraries, cmakeText)}});
  if (!rti.api.empty()) writeRti(f, E, rti);
  if (v.osg) genEmit(f, kCMakeOsg, {{"E", E}});
  if (v.sql) genEmit(f, kCMakeSql, {{"E", E}});
  if (v.ddsLive) {
    genPut(f, kCMakeDdsHead);
    if (v.ddsIdl) genEmit(f, kCMakeDdsTypes, {{"E", E}, {"N", v.N}});
    genEmit(f, kCMakeDdsLibrary, {{"E", E}});
  }
  if (v.cigi) genEmit(f, kCMakeCigi, {{"E", E}});
  if (v.stanagEdition) genEmit(f, kCMakeStanag, {{"ed", v.stanagEdition}, {"E", E}, {"F", v.F}});
  std::string rpath = v.ddsLive ? "${CORVANE_DIR}/lib;${CORVANE_DIR}/lib/dds" : "${CORVANE_DIR}/lib";
  if (!rti.api.empty()) rpath += ";${CORVANE_DIR}/lib/hla";
  if (v.cigi) rpath += ";${CIGI_DIR}/lib";
  if (v.stanagEdition) rpath += ";${CORVANE_DIR}/lib/4586";
  if (!spritePlugins.empty()) rpath += ";${CORVANE_DIR}/Sprite";
  genEmit(f, kCMakeRpath, {{"E", E}, {"rpath", rpath}});
  return true;
}

}  // namespace buildfiles
