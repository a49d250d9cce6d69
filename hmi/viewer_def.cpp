// The viewer definition base and the fifteen kinds: creation defaults, copies, define blocks,
// generated lines, checks and the windowed and add-on answers (records: viewer_records.cpp;
// configuration files, project patch and KML: viewer_config.cpp).
#include "hmi/viewer_def.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/colours.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/services.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "models/sql_schema.h"

namespace {

// Indexed by the kind code, so the order must not change. Entry 8 belongs to no kind and only
// keeps the later names in their places.
const char* const kKindNames[16] = {"Console", "User",   "OpenGL",  "VegaPrime",
                                    "GEarth",  "OSG",    "STK",     "Delta3D",
                                    "???",     "GLStudio", "Triton", "Qt",
                                    "Nimbrel", "SilverLining", "OsgEarth", "Titan"};

// A folder from the settings or the environment joined with a fixed sub-path; "" when the
// folder is unknown, so that no path lands at the file-system root.
std::string under(const char* folder, const char* sub) {
  // A null folder, as getenv returns for an unset variable, is treated like an empty one. The
  // sub-path has to bring its own leading slash, since none is added.
  if (folder == nullptr || *folder == '\0') return "";
  return std::string(folder) + sub;
}

const char* runtimeFolder() { return preferences()->runtimeFolder; }

// The "/5/" and "/6/" install folders of older installs become the current one.
void setSwapped(char* field, size_t width, const std::string& path) {
  // An empty path clears the field, so a definition whose folder is unknown ends up without a file
  // name, which missing() does not report.
  setViewerField(field, width, path.empty() ? "" : strUpgradeVersionDir(path.c_str()));
}

// An unset path or an unreadable file counts as not containing the text. The whole file is held in
// memory for the search and freed before returning.
bool fileContains(const char* path, const char* text) {
  if (path == nullptr || *path == '\0') return false;
  char* all = fileReadAll(path);
  if (all == nullptr) return false;
  const bool found = std::strstr(all, text) != nullptr;
  std::free(all);
  return found;
}

// The text set and naming a file that does not exist.
bool missing(const char* path) { return path[0] != '\0' && !fileExists(path); }

// The object name of a makefile entry: the file name without ".cpp", ".cxx" and ".c" (every
// occurrence); for a ".rc" file the base name.
std::string objectName(const char* path, bool* resource) {
  *resource = pathCheckExt(path, "rc");
  std::string name = *resource ? pathGetBase(path) : pathGetName(path);
  // The order of the endings matters: taking ".c" out first would turn "a.cpp" into "app", and
  // ".cpp" would no longer be found. With the longer endings first the result is "a".
  for (const char* ext : {".cpp", ".cxx", ".c"}) name = strReplaceAll(ext, "", name.c_str());
  return name;
}

Database* databaseOf(ViewerDef* def) {
  ViewerList* list = def->ownerList();
  return list != nullptr && list->database != nullptr ? list->database : nullptr;
}

}  // namespace

const char* viewerKindName(int kind) { return isViewerKind(kind) ? kKindNames[kind] : "???"; }

// Valid codes are 0 to 15 without 8, fifteen in all. A new kind needs this test and the name table
// changed together.
int isViewerKind(int kind) { return kind >= 0 && kind <= 15 && kind != 8; }

// Copies text into a fixed field, cut to fit and always terminated; null counts as empty. With a
// width of 8, "VegaPrime" becomes "VegaPri". The bytes behind the terminator keep their old
// contents.
void setViewerField(char* field, size_t width, const char* text) {
  // The width is unsigned, so width - 1 would wrap to a huge number for 0 and the limit below
  // would no longer hold.
  if (width == 0) return;
  if (text == nullptr) text = "";
  size_t n = std::strlen(text);
  if (n > width - 1) n = width - 1;
  // memmove allows text to lie inside the field itself, for example when a field is set to its own
  // tail.
  std::memmove(field, text, n);
  field[n] = '\0';
}

namespace {
// One maker for the whole program; while it is null, makeViewerDef builds design definitions.
ViewerDefMakerFn g_defMaker = nullptr;
}  // namespace

void setViewerDefMaker(ViewerDefMakerFn maker) { g_defMaker = maker; }

// Uses the installed maker when there is one. Its result is returned as it is, so design file
// paths are set only if that maker sets them.
ViewerDef* makeViewerDef(int kind, Viewer* owner) {
  return g_defMaker != nullptr ? g_defMaker(kind, owner) : makeDesignViewerDef(kind, owner);
}

// The constructors leave the design paths to setDesignFiles, which is called here once the object
// is complete. That keeps creation and the choice of files apart, so another maker can use the
// same kinds with other files.
ViewerDef* makeDesignViewerDef(int kind, Viewer* owner) {
  ViewerDef* def = newViewerOfKind<PlainViewerKind>(kind, owner);
  if (def != nullptr) def->setDesignFiles();
  return def;
}

// ---------------------------------------------------------------------------------------------
// Base

ViewerDef::ViewerDef(int kindCode, Viewer* ownerViewer)
    : kind(kindCode), owner(ownerViewer), extraFiles("ViewerDef::extraFiles") {
  // The list owns its strings: addFile and copyTo put in strAlloc copies, and each removal frees
  // them.
  extraFiles.mode = MFREE;
}

ViewerDef::~ViewerDef() { extraFiles.clean(MFREE); }

// Copies the kind's own fields through copyKind, then the shared ones. The owner is left alone, so
// the copy keeps belonging to its own viewer. Null, the definition itself and another kind are
// ignored; the kind test is what makes the static_cast in each copyKind valid.
void ViewerDef::copyTo(ViewerDef* dst) {
  if (dst == nullptr || dst == this || dst->kind != kind) return;
  copyKind(dst);
  dst->kind = kind;
  code.copyTo(&dst->code);
  setViewerField(dst->sourceFile, sizeof dst->sourceFile, sourceFile);
  // The destination may already hold files, since the STK and Delta3D constructors add their own.
  // Without emptying the list first, these would appear twice in the generated makefile.
  dst->extraFiles.clean(MFREE);
  for (int i = 0; i < extraFiles.count(); i++) dst->extraFiles.addElem(strAlloc(extraFiles.get(i)));
}

// Keeps each path once, with forward slashes. Adding "src\a.cpp" after "src/a.cpp" removes the old
// entry and puts the new one at the end, so a repeated add also changes the order.
void ViewerDef::addFile(const char* path) {
  if (path == nullptr) return;
  // The copy is made before the removal. Should path point at a string of this list, removeFile
  // would free it, and only the copy is still valid then.
  char* copy = strAlloc(path);
  strReplaceChar('\\', '/', copy);
  removeFile(copy);
  extraFiles.addElem(copy);
}

void ViewerDef::removeFile(const char* name) {
  if (name == nullptr) return;
  // Runs from the end, so that deleting an entry does not shift those still to be tested. The name
  // is compared as given; unlike addFile, no slashes are converted.
  for (int i = extraFiles.count() - 1; i >= 0; i--)
    if (strEqual(extraFiles.get(i), name)) extraFiles.delElem(i, MFREE);
}

// A definition without an owner counts as disabled, which also switches off the source file test
// in baseCheck.
int ViewerDef::isOwnerEnabled() { return owner != nullptr ? owner->enabled : 0; }

ViewerList* ViewerDef::ownerList() { return owner != nullptr ? owner->list : nullptr; }

// Gives "" and never null, so the result can go straight into a message or a %s.
const char* ViewerDef::ownerName() {
  return owner != nullptr && owner->name != nullptr ? owner->name : "";
}

int ViewerDef::unlinkObject(Base* obj) {
  (void)obj;
  return 0;
}

// The last test of the kinds' own checks. Only an enabled viewer is tested, and an empty
// sourceFile passes; a path that is set must exist. Null means no complaint.
const char* ViewerDef::baseCheck() {
  if (isOwnerEnabled() && missing(sourceFile))
    return strAdd("Source file not found \nfor Viewer: ", ownerName());
  return nullptr;
}

const char* ViewerDef::check() { return baseCheck(); }

void ViewerDef::generate(FILE* f, int section) { generateFiles(f, section); }

// Writes the makefile parts for sourceFile and the extra files: erase commands for 78, the object
// list for 79 and the build rules for 80. Every other section returns at once, so the kinds can
// pass on any section they are given.
void ViewerDef::generateFiles(FILE* f, int section) {
  if (f == nullptr || (section != 78 && section != 79 && section != 80)) return;
  const int n = extraFiles.count();
  bool rc = false;
  if (sourceFile[0] != '\0') {
    const std::string obj = objectName(sourceFile, &rc);
    if (section == 78) {
      fprintf(f, "  -@erase \"$(INTDIR)/%s.obj\"\n", obj.c_str());
    } else if (section == 79) {
      // Entries of the object list are joined by a backslash at the line end. With a source and
      // two extra files, the first two lines end in one and the last does not; a backslash there
      // would pull the next makefile line into the list.
      fprintf(f, " \"$(INTDIR)/%s.obj\" %s", obj.c_str(), n > 0 ? "\\\n" : "\n");
    } else {
      fprintf(f, "\nSOURCE=%s \n", sourceFile);
      fprintf(f, "\"$(INTDIR)/%s.obj\" : $(SOURCE) \"$(INTDIR)\" \n", obj.c_str());
      fprintf(f, " $(CPP) $(CPP_PROJ) $(SOURCE)\n");
    }
  }
  for (int i = 0; i < n; i++) {
    const char* file = extraFiles.get(i);
    const std::string obj = objectName(file, &rc);
    // Resource scripts compile to .res and everything else to .obj. The same choice is used in all
    // three sections, so the erase, list and rule entries name the same file.
    const char* ext = rc ? "res" : "obj";
    if (section == 78) {
      fprintf(f, "  -@erase \"$(INTDIR)/%s.%s\"\n", obj.c_str(), ext);
    } else if (section == 79) {
      fprintf(f, "  \"$(INTDIR)/%s.%s\" %s", obj.c_str(), ext, i + 1 < n ? "\\\n" : "\n");
    } else {
      fprintf(f, "\nSOURCE=%s \n", file);
      fprintf(f, "\"$(INTDIR)/%s.%s\" : $(SOURCE) \"$(INTDIR)\" \n", obj.c_str(), ext);
      if (rc)
        fprintf(f, "  $(RSC) $(RSC_PROJ) /Fo\"Release/%s.res\" $(SOURCE)\n", obj.c_str());
      else
        fprintf(f, "  $(CPP) $(CPP_PROJ) $(SOURCE)\n");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Shared answers

namespace {

// OpenGL, OSG and Delta3D are add-ons beside an enabled Nimbrel viewer.
int besideNimbrel(ViewerDef* def) {
  // The Nimbrel viewer must be in the same list and its owner enabled; a definition outside a list
  // is never an add-on this way.
  ViewerList* list = def->ownerList();
  if (list == nullptr) return 0;
  ViewerDef* nimbrel = list->findDef(VK_Nimbrel);
  return nimbrel != nullptr && nimbrel->isOwnerEnabled() ? 1 : 0;
}

int hasActiveSql(ViewerDef* def) {
  Database* db = databaseOf(def);
  if (db == nullptr) return 0;
  // The cast gives null both for a null pointer and for an object of another class, so either case
  // counts as no active schema.
  auto* sql = dynamic_cast<SqlDbList*>(db->sqlSchemas);
  return sql != nullptr && sql->countActive() > 0;
}

// Returns the caller's message when the path is set but the file does not exist, else null. A
// header that was never chosen is no error.
const char* headerMissing(const char* header, const char* what) {
  return missing(header) ? what : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Kinds: creation, defines, generation, checks

ConsoleViewer::ConsoleViewer(Viewer* o) : ViewerDef(VK_Console, o) {}
void ConsoleViewer::setDesignFiles() {
  setSwapped(sourceFile, sizeof sourceFile, under(runtimeFolder(), "/Console/cv_console.cpp"));
}
const char* ConsoleViewer::defineBlock() {
  return "#ifndef _VConsole // Viewer Console\n#define _VConsole\n#endif\n";
}

UserViewer::UserViewer(Viewer* o) : ViewerDef(VK_User, o) {}
const char* UserViewer::defineBlock() {
  return "#ifndef _VUser // Viewer User\n#define _VUser\n#endif\n";
}
const char* UserViewer::check() {
  // This test runs for a disabled viewer too; only the source file test in baseCheck depends on
  // the viewer being enabled.
  if (missing(headerFile)) return strAdd("Header file not found \nfor User Viewer: ", ownerName());
  return baseCheck();
}
// Copies the whole fixed-size array, terminator included. Both sides have the same class, so the
// sizes agree.
void UserViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<UserViewer*>(dst);
  std::memcpy(d->headerFile, headerFile, sizeof headerFile);
}

OpenGLViewer::OpenGLViewer(Viewer* o)
    : ViewerDef(VK_OpenGL, o), ViewerWindow(10, 10, 800, 800) {}
void OpenGLViewer::setDesignFiles() {
  setSwapped(sourceFile, sizeof sourceFile, under(runtimeFolder(), "/OpenGl/cv_opengl.cpp"));
}
const char* OpenGLViewer::defineBlock() {
  return "#ifndef _VOpenGL // Viewer OpenGL\n#define _VOpenGL\n#endif\n";
}
int OpenGLViewer::isAddOn() { return besideNimbrel(this); }
// convToRGB receives the three background entries as its outputs, so the packed colour itself is
// not stored here.
void OpenGLViewer::setBackground(int colour) {
  convToRGB(colour, background[0], background[1], background[2]);
}
void OpenGLViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<OpenGLViewer*>(dst);
  // The window part comes from a second base class, which has its own copy function; without this
  // call the copy would keep the window its constructor gave it.
  copyWindow(d);
  std::memcpy(d->background, background, sizeof background);
  std::memcpy(d->h, h, sizeof h);
}

VegaPrimeViewer::VegaPrimeViewer(Viewer* o) : ViewerDef(VK_VegaPrime, o) {}
void VegaPrimeViewer::setDesignFiles() {
  setSwapped(sourceFile, sizeof sourceFile, under(runtimeFolder(), "/VegaPrime/crv_vega.cpp"));
  setSwapped(headerFile, sizeof headerFile, under(runtimeFolder(), "/VegaPrime/crv_vega.h"));
}
const char* VegaPrimeViewer::defineBlock() {
  return "#ifndef _VVegaPrime // Viewer Vega-Prime\n#define _VVegaPrime\n#endif\n";
}
const char* VegaPrimeViewer::check() {
  // Tested before any file, so an unsupported generation is reported even when all of its files
  // exist. The order of the tests decides which single message appears.
  if (generation <= 0) return "VegaPrime3 is no more supported in v7.\nYou need v6 with vc90";
  if (missing(headerFile)) return "Header file not found for Viewer VegaPrime";
  if (missing(acfFile)) return "ACF file not found for Viewer VegaPrime";
  return baseCheck();
}
void VegaPrimeViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<VegaPrimeViewer*>(dst);
  std::memcpy(d->headerFile, headerFile, sizeof headerFile);
  std::memcpy(d->acfFile, acfFile, sizeof acfFile);
  d->generation = generation;
}

OsgViewer::OsgViewer(Viewer* o) : ViewerDef(VK_Osg, o) {}
void OsgViewer::setDesignFiles() {
  setSwapped(sourceFile, sizeof sourceFile, under(runtimeFolder(), "/OSG/cv_runtime_osg.cpp"));
  setSwapped(headerFile, sizeof headerFile, under(runtimeFolder(), "/OSG/cv_runtime_osg.h"));
}
const char* OsgViewer::defineBlock() {
  // The text carries osgVersion and so cannot be a literal as in the other kinds; it is built in a
  // buffer from strGetNew. snprintf keeps it within the 256 characters asked for.
  char* s = strGetNew(256);
  snprintf(s, 256,
           "#ifndef _VOSG\n#define _VOSG %d  // Viewer OpenSceneGraph\n#include \"cv_osg.h\"\n"
           "#include \"visual_effects.h\"\n#include \"sound_effects.h\"\n#endif\n",
           osgVersion);
  return s;
}
void OsgViewer::generate(FILE* f, int section) {
  if (f == nullptr) return;
  if (section == 45) {
    fprintf(f, "\n\n#ifdef _VOSG\n");
    // winsock2.h has to come before the viewer header: if that header pulled in windows.h first,
    // the older winsock.h would be in place and its declarations would clash.
    if (hasActiveSql(this)) fprintf(f, "#include <winsock2.h>\n");
    fprintf(f, "#include \"%s\"\n", headerFile);
    fprintf(f, "#endif\n\n");
  }
  generateFiles(f, section);
}
int OsgViewer::unlinkObject(Base* obj) {
  if (obj == nullptr) return 0;
  // -1 stands for no tracked object. Resetting it keeps the definition from naming an object that
  // is being removed.
  if (obj->id == trackedId) trackedId = -1;
  return obj->id;
}
const char* OsgViewer::check() {
  if (const char* m = headerMissing(headerFile, "Header file not found for Viewer OSG")) return m;
  return baseCheck();
}
int OsgViewer::isAddOn() { return besideNimbrel(this); }
// trackedId is copied as a number, so the copy tracks the same object as this viewer.
void OsgViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<OsgViewer*>(dst);
  std::memcpy(d->headerFile, headerFile, sizeof headerFile);
  copyWindow(d);
  d->autoCode = autoCode;
  d->trackedId = trackedId;
  d->osgVersion = osgVersion;
  std::memcpy(d->a, a, sizeof a);
  std::memcpy(d->f, f, sizeof f);
  std::memcpy(d->h, h, sizeof h);
}

namespace {
const char* const kStkFiles[] = {
    "AgDrawElem.cpp",        "AgDrawElemCollection.cpp",     "agexeccmdresult.cpp",
    "AgObjPathCollection.cpp", "agpickinfodata.cpp",         "AgRubberBandPickInfoData.cpp",
    "agstkxapplication.cpp", "aguiax2dcntrl.cpp",            "aguiaxvocntrl.cpp",
    "ChildFrm.cpp",          "ConnectCommandDlg.cpp",        "ConnectPortDialog.cpp",
    "CPPMDI.cpp",            "CPPMDI2DView.cpp",             "CPPMDIDoc.cpp",
    "CPPMDIVOView.cpp",      "font.cpp",                     "MainFrm.cpp",
    "picture.cpp",           "StdAfx.cpp",                   "STKAppSink.cpp"};
}  // namespace

// The files are added at construction and not in setDesignFiles, so every maker gets them. An
// unknown install folder adds none. When the object is then the target of copyTo, its list is
// replaced by the source's.
StkViewer::StkViewer(Viewer* o) : ViewerDef(VK_Stk, o) {
  const std::string folder = under(getCorvaneDir(), "/runtime/stk/viewer/");
  if (!folder.empty())
    for (const char* file : kStkFiles) addFile((folder + file).c_str());
}
const char* StkViewer::defineBlock() { return "#ifndef _VSTK  // Viewer STK\n#define _VSTK\n#endif\n"; }
void StkViewer::generate(FILE* f, int section) {
  // Only modes 0 and 2 take part in generation; in any other mode not even the makefile entries
  // are written.
  if (f == nullptr || (mode != 0 && mode != 2)) return;
  if (section == 0 && headerFile[0] != '\0') fprintf(f, "#include <%s>\n", headerFile);
  generateFiles(f, section);
}
const char* StkViewer::check() {
  // Each mode asks for its own file: the scenario for mode 1, the header for mode 2. Mode 0 goes
  // straight to the common source file test.
  if (mode == 1 && missing(scenarioFile)) return "STK Viewer: Cannot find Scenario File!";
  if (mode == 2 && missing(headerFile)) return "Header file not found for Viewer STK";
  return baseCheck();
}
void StkViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<StkViewer*>(dst);
  std::memcpy(d->headerFile, headerFile, sizeof headerFile);
  std::memcpy(d->scenarioFile, scenarioFile, sizeof scenarioFile);
  d->mode = mode;
  std::memcpy(d->f, f, sizeof f);
  std::memcpy(d->t1, t1, sizeof t1);
  std::memcpy(d->t2, t2, sizeof t2);
}

Delta3DViewer::Delta3DViewer(Viewer* o) : ViewerDef(VK_Delta3D, o) {
  // DELTA_ROOT comes from the environment. When it is not set, getenv returns null, under() turns
  // that into "" and the field stays empty.
  setSwapped(mapFile, sizeof mapFile, under(std::getenv("DELTA_ROOT"), "/examples/data/demoMap"));
  addBaseSource();
}
void Delta3DViewer::setDesignFiles() {
  setSwapped(sourceFile, sizeof sourceFile, under(runtimeFolder(), "/Delta3D/cv_d3d.cpp"));
  setSwapped(headerFile, sizeof headerFile, under(runtimeFolder(), "/Delta3D/cv_d3d.h"));
}
const char* Delta3DViewer::defineBlock() {
  return "#ifndef _VDelta3D  // Viewer Delta-3D\n#define _VDelta3D\n#endif\n";
}
// Can be called again without doubling the entry, because addFile removes an equal path before
// adding it.
void Delta3DViewer::addBaseSource() {
  const std::string base = under(getCorvaneDir(), "/runtime/delta3d/d3d_base.cpp");
  if (!base.empty()) addFile(base.c_str());
}
const char* Delta3DViewer::check() {
  if (const char* m = headerMissing(headerFile, "Header file not found for Viewer Delta3D"))
    return m;
  return baseCheck();
}
int Delta3DViewer::isAddOn() { return besideNimbrel(this); }
void Delta3DViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<Delta3DViewer*>(dst);
  std::memcpy(d->headerFile, headerFile, sizeof headerFile);
  std::memcpy(d->mapFile, mapFile, sizeof mapFile);
  std::memcpy(d->t1, t1, sizeof t1);
  copyWindow(d);
  std::memcpy(d->a, a, sizeof a);
}

GlStudioViewer::GlStudioViewer(Viewer* o) : ViewerDef(VK_GlStudio, o) {}
void GlStudioViewer::setDesignFiles() {
  setSwapped(sourceFile, sizeof sourceFile,
             under(runtimeFolder(), "/GL-Studio/glstudio_main.cpp"));
}
const char* GlStudioViewer::defineBlock() {
  return "#ifndef _VGLSTUDIO  // Viewer GL-Studio\n#define _VGLSTUDIO\n#endif\n";
}
// Decides from the source text: the word WinMain anywhere in the file, even in a comment, gives 1.
// The file is read again on each call, so an edit is noticed at once.
int GlStudioViewer::isWindowsApp() { return fileContains(sourceFile, "WinMain") ? 1 : 0; }

// Shared by Triton and SilverLining, which differ in the environment variable and the path below
// it. Both are kept as plain pointers, so they must outlive the object; the two kinds pass string
// literals.
SkyViewerBase::SkyViewerBase(int k, Viewer* o, const char* pathVariable, const char* configTail)
    : ViewerDef(k, o), sections("sections"), pathVariable(pathVariable), configTail(configTail) {
  sections.mode = MDELETE;
}
void SkyViewerBase::setDesignFiles() {
  // The configuration file is looked for in the library's own install folder, named by the
  // environment variable. This sets the path only; the contents are read by loadConfig.
  setSwapped(configFile, sizeof configFile, under(std::getenv(pathVariable), configTail));
}
SkyViewerBase::~SkyViewerBase() { clearConfig(); }
void SkyViewerBase::generate(FILE* f, int section) {
  // Mode 0 alone writes code, which matches check(), where that mode relies on an OSG or Delta3D
  // viewer to draw in.
  if (f == nullptr || mode != 0) return;
  if (section == 0 && headerFile[0] != '\0') fprintf(f, "#include <%s>\n", headerFile);
  generateFiles(f, section);
}
const char* SkyViewerBase::check() {
  const std::string product = productName();
  if (mode == 0) {
    ViewerList* list = ownerList();
    // It is enough that one of the two viewers is in the list; whether it is enabled is not asked.
    // A definition outside a list gets the same message.
    if (list == nullptr || (list->findDef(VK_Osg) == nullptr && list->findDef(VK_Delta3D) == nullptr))
      return "Open an OpenScenGraph/Delta3D Viewer";
  } else if (missing(headerFile)) {
    return strAdd("Header file not found for Viewer ", product.c_str());
  }
  if (missing(configFile)) return strAdd("Config file not found for Viewer ", product.c_str());
  return baseCheck();
}
int SkyViewerBase::isAddOn() {
  // In mode 0 the kind is an add-on wherever it stands; in the other modes only beside an enabled
  // Nimbrel viewer.
  return mode == 0 ? 1 : besideNimbrel(this);
}
// The loaded sections are not copied, only the path of their file. loadConfig on the copy builds
// sections of its own, so the two never share a group or setting.
void SkyViewerBase::copyKind(ViewerDef* dst) {
  auto* d = static_cast<SkyViewerBase*>(dst);
  std::memcpy(d->headerFile, headerFile, sizeof headerFile);
  std::memcpy(d->configFile, configFile, sizeof configFile);
  d->mode = mode;
}

TritonViewer::TritonViewer(Viewer* o)
    : SkyViewerBase(VK_Triton, o, "TRITON_PATH", "/Resources/Triton.config") {}
const char* TritonViewer::defineBlock() {
  return "#ifndef _VTRITON\n#define _VTRITON\n#include <Triton.h>\n#include <TritonDrawable.h>\n"
         "#endif\n";
}
void TritonViewer::copyKind(ViewerDef* dst) {
  // The base copies the header, configuration file and mode; leaving out this call would lose
  // them, since this override replaces the base version.
  SkyViewerBase::copyKind(dst);
  static_cast<TritonViewer*>(dst)->a1 = a1;
}

SilverLiningViewer::SilverLiningViewer(Viewer* o)
    : SkyViewerBase(VK_SilverLining, o, "SILVERLINING_PATH", "/Resources/SilverLining.config") {}
const char* SilverLiningViewer::defineBlock() {
  return "#ifndef _VSILVERLINING\n#define _VSILVERLINING\n#include <SilverLining.h>\n"
         "#include <SkyDrawable.h>\n#include <CloudsDrawable.h>\n#endif\n";
}

QtViewer::QtViewer(Viewer* o) : ViewerDef(VK_Qt, o) {}
void QtViewer::setDesignFiles() {
  setSwapped(buildFolder, sizeof buildFolder, under(getCorvaneDir(), "/Runtime/Qt/"));
}
const char* QtViewer::defineBlock() { return "#ifndef _VQT\n#define _VQT  // Viewer Qt\n#endif\n"; }
void QtViewer::relink() {
  ViewerList* list = ownerList();
  ViewerDef* opengl = list != nullptr ? list->findDef(VK_OpenGL) : nullptr;
  // The flag follows the enabled state of the OpenGL viewer in the same list. With no such viewer
  // it keeps its last value. The list link has to be in place before this runs.
  if (opengl != nullptr) qtGui = opengl->isOwnerEnabled();
}
// The folder is tested first, then the program name, then the source file, and the first failure
// is the one reported. Unlike the source file, folder and name are required even while the viewer
// is disabled.
const char* QtViewer::check() {
  if (buildFolder[0] == '\0' || !dirExists(buildFolder))
    return "Build Directory not found for Viewer Qt";
  if (exeName[0] != '\0') return baseCheck();
  return "No Qt executable name";
}
void QtViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<QtViewer*>(dst);
  d->qtGui = qtGui;
  std::memcpy(d->exeName, exeName, sizeof exeName);
  std::memcpy(d->buildFolder, buildFolder, sizeof buildFolder);
}

NimbrelViewer::NimbrelViewer(Viewer* o) : ViewerDef(VK_Nimbrel, o) {}
void NimbrelViewer::setDesignFiles() {
  setSwapped(sourceFile, sizeof sourceFile,
             under(getNimbrelDir(), "/Gui/Projects/Nimbrel-vc140.pro"));
  // The folder is taken as it is, without the version upgrade applied to the project path above. A
  // null result is stored as an empty string.
  setViewerField(buildFolder, sizeof buildFolder, getNimbrelDir());
}
const char* NimbrelViewer::defineBlock() {
  return "#ifndef _VNMB\n#define _VNMB  // Viewer Corvane deprecated\n#endif\n";
}
const char* NimbrelViewer::check() {
  // Stricter than baseCheck: an empty path is an error here, and a disabled viewer is tested as
  // well. sourceFile holds the project that patchProject rewrites, so it has to exist.
  if (sourceFile[0] == '\0' || !fileExists(sourceFile))
    return strAdd("Project file not found \nfor Viewer: ", ownerName());
  if (buildFolder[0] == '\0' || !dirExists(buildFolder))
    return strAdd("Build Directory not found for Nimbrel: ", ownerName());
  return baseCheck();
}
void NimbrelViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<NimbrelViewer*>(dst);
  std::memcpy(d->buildFolder, buildFolder, sizeof buildFolder);
  d->a1 = a1;
}

OsgEarthViewer::OsgEarthViewer(Viewer* o) : ViewerDef(VK_OsgEarth, o) {}
void OsgEarthViewer::setDesignFiles() {
  // One runtime folder serves all three files. If it is unknown, each field is cleared rather than
  // left with a path that starts at the root.
  const char* rt = runtimeFolder();
  setSwapped(sourceFile, sizeof sourceFile, under(rt, "/OSG-Earth/cv_runtime_earth.cpp"));
  setSwapped(headerFile, sizeof headerFile, under(rt, "/OSG-Earth/cv_runtime_earth.h"));
  setSwapped(configFile, sizeof configFile, under(rt, "/OSG-Earth/Config/corvane_default.earth"));
}
const char* OsgEarthViewer::defineBlock() {
  return "#ifndef _VOsgEarth  // Viewer OsgEarth\n#define _VOsgEarth\n#endif\n";
}
void OsgEarthViewer::generate(FILE* f, int section) {
  if (f == nullptr) return;
  if (section == 45) {
    fprintf(f, "\n#ifdef _VOsgEarth\n");
    if (hasActiveSql(this)) fprintf(f, "#include <winsock2.h>\n");
    fprintf(f, "#endif\n");
  } else if (section == 128) {
    // Macros are replaced by the preprocessor wherever their name appears, so these are removed
    // before cv_earth.h is read and cannot change identifiers in it. OK, OFF and ALL are defined
    // again afterwards for the code that follows; the other names stay undefined.
    fprintf(f,
            "\n\n#ifdef _VOsgEarth\n#undef OK    \n#undef OFF   \n#undef ON    \n#undef HINT  \n"
            "#undef RESIZE  \n#undef ALL     \n#undef CREATE  \n#undef ANY    \n\n"
            "#include \"OSG/Earth/cv_earth.h\"\n\n#define OK      1 \n#define OFF     0 \n"
            "#define ALL  1112 \n#endif\n\n");
  }
  generateFiles(f, section);
}
const char* OsgEarthViewer::check() {
  if (missing(configFile)) return "Config file not found for Viewer OsgEarth";
  return baseCheck();
}
void OsgEarthViewer::copyKind(ViewerDef* dst) {
  auto* d = static_cast<OsgEarthViewer*>(dst);
  std::memcpy(d->configFile, configFile, sizeof configFile);
  std::memcpy(d->headerFile, headerFile, sizeof headerFile);
  std::memcpy(d->t1, t1, sizeof t1);
  d->w1 = w1;
  d->autoCode = autoCode;
  // Position and size are handled by the window base, as in the OSG and Delta3D kinds. A field
  // added to this class needs its own line in this function, or copies will silently lack it.
  copyWindow(d);
  std::memcpy(d->h, h, sizeof h);
  d->a1 = a1;
  d->a2 = a2;
  std::memcpy(d->f, f, sizeof f);
}

TitanViewer::TitanViewer(Viewer* o) : ViewerDef(VK_Titan, o) {}
void TitanViewer::setDesignFiles() {
  // Only the source file is set for this kind, so the inherited check has just that one path to
  // test.
  setSwapped(sourceFile, sizeof sourceFile, under(runtimeFolder(), "/Titan/cv_runtime_titan.cpp"));
}
const char* TitanViewer::defineBlock() {
  return "#ifndef _VTitan // Titan User\n#define _VTitan\n#endif\n";
}
