// The COM server's makefile "cvCOM.mak" (NMAKE; its texts are in codegen/templates/makefile.h,
// with the Windows tools' backslashes).
#include <string>
#include <vector>

#include "codegen/build_files/build_values.h"
#include "codegen/build_files/gen_build_files.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/makefile.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/viewer_list.h"
#include "models/model_list.h"

using namespace buildfiles;

// Unlike genMakefile, this skips editSources, refreshUseCounts and assembleLists. U, Lu and Fu
// come straight from the options here, so nothing that assembleLists adds reaches this makefile.
// The text is finished as one string before writeAll touches the target.
int genComMakefile(Database& db, const char* name, const MakefileFolders& folders) {
  MakeValues v = computeValues(db, name, folders);
  DbOptions& o = db.options;
  // C, N and L borrow the strings of v, so v.C, v.F and v.L must not be assigned again while the
  // text is being written.
  const char* C = v.C.c_str();
  const char* N = v.F.c_str();   // the generated sources' names
  const char* L = v.L.c_str();
  v.U = explode(o.sources);
  v.Lu = explode(o.libraries);
  v.Fu = explode(o.libraryFolders);
  const std::string text = genFormatted([&](FILE* f) {
    genEmit(f, kComHead, {{"C", C}, {"N", N}});
    if (const char* idb = idbName(v.V)) genEmit(f, kMakCleanFile, {{"file", idb}});
    for (const std::string& u : v.U) genEmit(f, kMakCleanObject, {{"obj", objectStem(u)}});
    if (v.viewers) v.viewers->generate(f, genCode(GenSection::MakeCleanList));
    genEmit(f, kComCleanEnd, {{"C", C}});
    // The debug text opens with a bare "d" and no blank, because it completes the switch that v.R
    // ends with: were that /MD, the line would read "/MDd /Od /Gm /Zi ". In release v.O is joined
    // directly too, so any blank between them has to come from the two strings.
    genPut(f, v.R + (v.debug ? "d /Od /Gm /Zi " : v.O) + (v.hla ? v.rtiOptions + " " : ""));
    genPut(f, kComIncludes);
    for (const std::string& e : explode(o.includeFolders)) genPrint(f, "/I \"%s\" ", trim(e).c_str());
    genPut(f, "/D \"WIN32\" ");
    if (v.win64) genPut(f, "/D \"WIN64\" ");
    genPut(f, v.debug ? "/D \"_DEBUG\" " : "/D \"NDEBUG\" ");
    genPut(f, "/D \"_WINDOWS\" ");
    if (!v.debug) genPut(f, "/D \"_MBCS\" ");
    genPut(f, "/D \"_USRDLL\" /D \"_ATL_DLL\" /D \"_ATL_MIN_CRT\" ");
    // An entry that starts with '/' or '-' is a whole compiler switch and passes as it is;
    // anything else becomes a macro. "/EHa" stays "/EHa", while "LEVEL=2" becomes /D "LEVEL=2".
    for (const std::string& e : explode(o.defines))
      genPrint(f, e[0] == '/' || e[0] == '-' ? "%s " : "/D \"%s\" ", e.c_str());
    genEmit(f, kComCompileTail, {{"C", C}, {"L", L}});
    writeLinkLibraries(f, {"kernel32.lib", "user32.lib", "gdi32.lib", "winspool.lib", "comdlg32.lib",
                           "advapi32.lib", "shell32.lib", "ole32.lib", "oleaut32.lib", "uuid.lib", "odbc32.lib",
                           "odbccp32.lib", "wsock32.lib"},
                       v);
    // Remembers whether a model unit already brought corvane_mil, so that the library is added
    // below only when none did.
    bool mil = false;
    if (v.models) {
      // The array belongs to this function, which deletes it after the loop; it may be null.
      Array<char>* units = v.models->getAllUnits('#');
      for (int i = 0; units && i < units->count(); i++) {
        const std::string u = units->get(i);
        // "nav.lib" and "nav.res" are linked as named, in debug too, while a bare "nav" gets the
        // ending v.D. writeMak differs: it turns "nav.lib" into "navD.lib" for a debug build.
        const std::string piece = contains(u, ".lib") || contains(u, ".res") ? u + " " : u + v.D + " ";
        genPut(f, piece);
        mil = mil || contains(piece, "corvane_mil");
      }
      delete units;
    }
    if (!mil) genPrint(f, "corvane_mil%s ", v.D.c_str());
    // The user's library folders precede the install's, so a library of the same name is found in
    // theirs first. The engine makefile writes the two the other way round.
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
    genEmit(f, kComLinkEnd, {{"L", L}, {"N", N}});
    Texts objs;
    // Collected before writing because pieces must know which entry is last: that one gets no line
    // continuation.
    objs.push_back("   \"$(INTDIR)\\" + v.F + "_code.obj\" ");
    for (const std::string& u : v.U) objs.push_back("  \"$(INTDIR)\\" + objectStem(u) + ".obj\" ");
    pieces(f, objs);
    if (v.viewers) v.viewers->generate(f, genCode(GenSection::MakeObjects));
    const std::string rules = inferenceRules({{"c", "obj", {}},
                                              {"cpp", "obj", {}},
                                              {"c", "sbr", {}},
                                              {"cpp", "sbr", {}},
                                              {"cxx", "sbr", {}}},
                                             "\n");
    genEmit(f, kComLinkRule, {{"L", L}, {"C", C}, {"rules", rules}});
    for (const char* part : {"code", "intf"})
      genEmit(f, kComGeneratedSource, {{"G", v.G}, {"N", N}, {"part", part}, {"O", v.O}, {"C", C}});
    // With a relative B of "build", "src/a.cpp" becomes "..\build\a.cpp": the source's own folder
    // is dropped. With an absolute B a source that names a folder is used as it stands, and a bare
    // file name is looked for in B.
    const bool bRelative = pathIsRelative(v.B.c_str());
    for (const std::string& u : v.U) {
      const std::string source =
          bRelative ? "..\\" + v.B + "\\" + fileName(u) : hasFolder(u) ? u : v.B + "\\" + fileName(u);
      genEmit(f, kMakSourceRule, {{"source", source}, {"obj", objectStem(u)}, {"indent", "  "}});
    }
    if (v.viewers) v.viewers->generate(f, genCode(GenSection::MakeSourceRules));
    genPut(f, kComTail);
  });
  strGetReset();
  // Trailing slashes go, so "/srv/rt//" gives "/srv/rt/COM/cvCOM.mak"; the size test keeps a lone
  // "/" from becoming empty.
  std::string runtime = preferences()->runtimeFolder;
  while (runtime.size() > 1 && runtime.back() == '/') runtime.pop_back();
  // Needed by writeAll but dropped afterwards: the caller learns of a failure from the 0 alone.
  std::vector<std::string> problems;
  return writeAll({{runtime + "/COM/cvCOM.mak", text}}, problems, nullptr) ? 1 : 0;
}
