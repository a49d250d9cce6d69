// The viewer list's operations on its viewers (declared in dbobj/viewer_list.h): creation and
// naming, activation and the build folder, the current viewer and the generator's questions,
// generation, checks, the list files and the exchange files.
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "maps/terrain_rep.h"
#include "core/whole_file.h"

namespace {

// The result is null for an empty slot and for an entry that is no Viewer, so the loops below test
// it before use.
Viewer* viewerAt(ViewerList* list, int i) { return dynamic_cast<Viewer*>(list->viewers.get(i)); }

// The list body as a list file's body (record_io.h).
class ViewerListBody : public ListBody {
 public:
  explicit ViewerListBody(ViewerList* list) : list_(list) {}
  void writeBody(FILE* f) override { list_->write(f); }
  int readBody(FILE* f, int version) override { return list_->read(f, version); }

 private:
  ViewerList* list_;
};

// The runtime folder names of the kinds whose front end lives under the install folder.
const char* runtimeFolderName(int kind) {
  // User, Nimbrel, Triton and SilverLining have no folder here and give null. activate works out
  // the User and Nimbrel folders by itself and leaves the build path alone for the rest.
  switch (kind) {
    case VK_Console: return "Console";
    case VK_OpenGL: return "OpenGL";
    case VK_VegaPrime: return "VegaPrime";
    case VK_GEarth: return "GEarth";
    case VK_Osg: return "OSG";
    case VK_Stk: return "STK";
    case VK_Delta3D: return "Delta3D";
    case VK_GlStudio: return "GLStudio";
    case VK_Qt: return "Qt";
    case VK_OsgEarth: return "OSG-Earth";
    case VK_Titan: return "Titan";
    default: return nullptr;
  }
}

bool hasText(const char* s) { return s != nullptr && *s != '\0'; }

// ".vwr" exchange file of a path: beside the path when it names a folder, else in the data
// folder's "shared" folder ("" when the data folder is unknown).
std::string exchangePath(const char* path) {
  if (path == nullptr || *path == '\0') return "";
  if (pathHasDir(path)) return std::string(pathGetDir(path)) + pathGetBase(path) + ".vwr";
  const char* data = getCorvaneData();
  if (!hasText(data)) return "";
  return std::string(data) + "/shared/" + pathGetBase(path) + ".vwr";
}

}  // namespace

// A code that is no kind gives null and leaves the list untouched. The viewer joins the list
// before it is activated, because activate finds the enabled viewers by walking the list.
Viewer* ViewerList::create(int x, int y, int kind) {
  if (!isViewerKind(kind)) return nullptr;
  auto* viewer = new Viewer(x, y, kind);
  add(viewer);
  activate(viewer->definition);
  return viewer;
}

void ViewerList::add(Viewer* viewer) {
  if (viewer == nullptr) return;
  // The id has to exist before the naming below, whose last two fallbacks are built from it.
  if (viewer->id == -1) viewer->newId();
  viewer->list = this;
  // An engine keeps the name and the list order it was given: no renaming and no sorting.
  if (kernelIsEngine()) {
    viewers.addElem(viewer, UNIQ);
    return;
  }
  const char* kindName = viewer->kindName();
  std::string name = kindName;
  // A viewer that already stands in the list does not clash with its own name.
  auto taken = [&](const std::string& n) {
    Base* other = viewers.findByName(n.c_str());
    return other != nullptr && other != viewer;
  };
  // Each fallback is tried only when the name before it is taken. For an OpenGL viewer with id 12
  // the order is "OpenGL", the name from makeUniqueName, "OpenGL_12", then "viewer_12".
  if (taken(name)) {
    const char* unique = makeUniqueName(kindName, nullptr);
    name = unique != nullptr ? unique : kindName;
    if (taken(name)) {
      name = std::string(kindName) + "_" + std::to_string(viewer->id);
      if (taken(name)) name = "viewer_" + std::to_string(viewer->id);
    }
  }
  // Naming comes before the sort, so that the new name decides the viewer's place.
  viewer->rename(name.c_str(), 0);
  viewers.addElem(viewer, UNIQ);
  viewers.sortByName();
}

// Enables the definition's owner and switches off the viewers that cannot run beside it. With
// Console and Triton enabled, activating OpenGL leaves OpenGL and Triton on and Console off. In a
// design the build folder may then follow the current viewer.
void ViewerList::activate(ViewerDef* def) {
  if (def == nullptr || def->owner == nullptr) return;
  Viewer* own = def->owner;
  // This only tests for an enabled Nimbrel viewer; the two cases that use it call syncBuildFolder
  // themselves.
  auto syncIfNimbrel = [&]() { return findEnabledDef(VK_Nimbrel) != nullptr; };
  auto syncBuildFolder = [&]() {
    if (kernelIsEngine() || database == nullptr) return;
    Viewer* current = getCurrent();
    if (current == nullptr || current->definition == nullptr) return;
    const char* build = database->options.getBuildPath();
    const std::string b = build != nullptr ? build : "";
    const char* install = getCorvaneDir();
    const char* nimbrel = getNimbrelDir();
    std::string folder;
    const int k = current->kind();
    if (k == VK_Nimbrel) {
      if (hasText(install) && strStartWith(install, b.c_str(), 0))
        folder = std::string(nimbrel != nullptr ? nimbrel : "") + "/Exe";
      // With no Nimbrel folder the text above could be a bare "/Exe", so it is cleared and the
      // build path stays as it is.
      if (!hasText(nimbrel)) folder.clear();
    } else if (k == VK_User) {
      // The User kind builds where its source file lies. Trailing separators go, so a source in
      // "src/" gives "src"; a source without a folder gives an empty text and changes nothing.
      std::string dir = pathGetDir(current->definition->sourceFile);
      while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
      folder = dir;
    } else if (const char* name = runtimeFolderName(k)) {
      const bool underNimbrel = hasText(nimbrel) && strStartWith(nimbrel, b.c_str(), 0);
      const bool underInstall = hasText(install) && strStartWith(install, b.c_str(), 0) &&
                                strFind(name, b.c_str(), 0) == nullptr;
      // An install folder is needed in either case. With "C:/App" as install folder, the osgEarth
      // kind gives "C:/App/Runtime/OSG-Earth".
      if (hasText(install) && (underNimbrel || underInstall))
        folder = std::string(install) + "/Runtime/" + name;
    }
    // An empty folder means that no rule applied. The comparison avoids setting the path that is
    // already in force.
    if (!folder.empty() && !strEqual(folder.c_str(), b.c_str()))
      database->options.setBuildPath(folder.c_str());
  };
  // The flag is set before the switch because several cases return early, and the build folder
  // step looks for the current viewer among the enabled ones.
  own->enabled = 1;
  switch (def->kind) {
    // These two run beside any front end, so nothing else is disabled and the build folder is left
    // alone.
    case VK_Triton:
    case VK_SilverLining:
      return;
    case VK_OpenGL:
    case VK_Osg:
      // Beside an enabled Nimbrel or Qt viewer these graphics kinds join it and disable nobody.
      // Without one they fall through to the loop and become the only front end.
      if (syncIfNimbrel()) {
        syncBuildFolder();
        return;
      }
      if (findEnabledDef(VK_Qt) != nullptr) return;
      break;
    // Joining works with Nimbrel only: when Qt is enabled, the loop below runs and switches Qt
    // off.
    case VK_OsgEarth:
      if (syncIfNimbrel()) {
        syncBuildFolder();
        return;
      }
      break;
    default:
      break;
  }
  // The reverse of the joining above: activating Nimbrel or Qt leaves the flags of the OSG and
  // OpenGL viewers as they were.
  const bool keepGraphics = def->kind == VK_Nimbrel || def->kind == VK_Qt;
  for (int i = 0; i < viewers.count(); i++) {
    Viewer* v = viewerAt(this, i);
    if (v == nullptr) continue;
    const int k = v->kind();
    if (k == VK_Triton || k == VK_SilverLining) continue;
    if (keepGraphics && (k == VK_Osg || k == VK_OpenGL)) continue;
    // The test is on the definition and not on the kind, so a second viewer of the same kind is
    // switched off too.
    v->enabled = v->definition == def ? 1 : 0;
  }
  // This must follow the loop: before it, a viewer about to be disabled could still be found as
  // the current one.
  syncBuildFolder();
}

// List order decides when several front ends are enabled. Add-ons are passed over, so a list with
// nothing but enabled add-ons has no current viewer. The result has a definition, which isWindowed
// relies on.
Viewer* ViewerList::getCurrent() {
  for (int i = 0; i < viewers.count(); i++) {
    Viewer* v = viewerAt(this, i);
    if (v != nullptr && v->enabled && v->definition != nullptr && !v->definition->isAddOn())
      return v;
  }
  return nullptr;
}

ViewerDef* ViewerList::findDef(int kind) {
  for (int i = 0; i < viewers.count(); i++) {
    Viewer* v = viewerAt(this, i);
    if (v != nullptr && v->kind() == kind) return v->definition;
  }
  return nullptr;
}

// Judged by the first viewer of the kind alone, since findDef stops there.
ViewerDef* ViewerList::findEnabledDef(int kind) {
  ViewerDef* def = findDef(kind);
  return def != nullptr && def->isOwnerEnabled() ? def : nullptr;
}

namespace {
// Asks about the one current front end, so an enabled add-on answers 0.
int currentIs(ViewerList* list, int kind) {
  Viewer* v = list->getCurrent();
  return v != nullptr && v->kind() == kind ? 1 : 0;
}
// Asks for the enabled flag whoever is current, which suits kinds that run beside a front end.
// Thus hasTriton can be 1 while isTriton is 0.
int firstEnabled(ViewerList* list, int kind) {
  ViewerDef* def = list->findDef(kind);
  return def != nullptr ? def->isOwnerEnabled() : 0;
}
}  // namespace

int ViewerList::isConsole() { return currentIs(this, VK_Console); }
int ViewerList::isUser() { return currentIs(this, VK_User); }
int ViewerList::isOpenGL() { return currentIs(this, VK_OpenGL); }
int ViewerList::isVegaPrime() { return currentIs(this, VK_VegaPrime); }
int ViewerList::isGEarth() { return currentIs(this, VK_GEarth); }
int ViewerList::isOsg() { return currentIs(this, VK_Osg); }
int ViewerList::isStk() { return currentIs(this, VK_Stk); }
int ViewerList::isDelta3D() { return currentIs(this, VK_Delta3D); }
int ViewerList::isGlStudio() { return currentIs(this, VK_GlStudio); }
int ViewerList::isTriton() { return currentIs(this, VK_Triton); }
int ViewerList::isQt() { return currentIs(this, VK_Qt); }
int ViewerList::isNimbrel() { return currentIs(this, VK_Nimbrel); }
int ViewerList::isOsgEarth() { return currentIs(this, VK_OsgEarth); }
int ViewerList::isTitan() { return currentIs(this, VK_Titan); }

int ViewerList::needsQtGui() {
  Viewer* v = getCurrent();
  if (v == nullptr) return 0;
  if (v->kind() == VK_OpenGL || v->kind() == VK_Nimbrel) return 1;
  // The kind check makes the cast valid; the Qt viewer's own setting then decides.
  if (v->kind() == VK_Qt) return static_cast<QtViewer*>(v->definition)->qtGui;
  return 0;
}

int ViewerList::isWindowed() {
  Viewer* v = getCurrent();
  return v != nullptr ? v->definition->isWindowsApp() : 0;
}

int ViewerList::hasTriton() { return firstEnabled(this, VK_Triton); }
int ViewerList::hasSilverLining() { return firstEnabled(this, VK_SilverLining); }
int ViewerList::hasTitan() { return firstEnabled(this, VK_Titan); }
int ViewerList::hasNimbrel() { return firstEnabled(this, VK_Nimbrel); }

// OSG need not be the current viewer to count. Without any OSG viewer in the list the answer is 0,
// whatever sprites the HMI uses.
int ViewerList::isOsgActive() {
  ViewerDef* osg = findDef(VK_Osg);
  if (osg == nullptr) return 0;
  if (osg->isOwnerEnabled()) return 1;
  // The HMI's GDI-OSG sprites (kind 16) want the OSG viewer too (not in the engine).
  if (kernelIsEngine() || database == nullptr) return 0;
  return database->hmiUsesSprite(16) ? 1 : 0;
}

// Add-ons take part as well: every enabled viewer, in list order, adds its share to the same
// section.
void ViewerList::generate(FILE* f, int section) {
  for (int i = 0; i < viewers.count(); i++) {
    Viewer* v = viewerAt(this, i);
    if (v != nullptr && v->enabled) v->generate(f, section);
  }
}

// The first problem found is returned. An enabled add-on alone still gives the second message,
// because getCurrent skips it. Disabled viewers are asked too, and a definition's message is a
// temporary that should be used promptly.
const char* ViewerList::check() {
  if (viewers.count() == 0) return "Create a Viewer First!\nCannot continue.";
  if (getCurrent() == nullptr) return "Enable at least one Viewer!";
  for (int i = 0; i < viewers.count(); i++) {
    Viewer* v = viewerAt(this, i);
    if (v == nullptr) continue;
    if (const char* message = v->check()) return message;
  }
  return nullptr;
}

const char* ViewerList::checkData() {
  for (int i = 0; i < viewers.count(); i++)
    if (Base* v = viewers.get(i))
      if (const char* message = v->checkData()) return message;
  return nullptr;
}

int ViewerList::writeFile(FILE* f, const char* folder) {
  ViewerListBody body(this);
  // Without a folder the list is written straight into the caller's open file; otherwise it gets a
  // list file of its own in that folder.
  if (folder == nullptr) {
    body.writeBody(f);
    return f != nullptr && !ferror(f);
  }
  // The engine adds no message for a file it cannot write.
  return writeListFile(f, folder, "viewers.db", 65, "Viewers are read-only!",
                       kernelIsEngine() ? nullptr : database, &body);
}

int ViewerList::readFile(FILE* f, int version, const char* folder) {
  ViewerListBody body(this);
  if (folder == nullptr) {
    if (!body.readBody(f, version)) return 0;
  } else if (!readListFile(f, version, folder, "viewer", &body)) {
    return 0;
  }
  return 1;
}

int ViewerList::exportFile(const char* path) {
  const std::string file = exchangePath(path);
  if (file.empty()) return 0;
  FILE* f = wholeFileCreate(file.c_str());
  if (f == nullptr) return 0;
  // The leading line holds the list type and the file version; importFile refuses a file whose
  // type is not 65.
  fprintf(f, "%d\t%d\n", 65, 610);
  write(f);
  const int ok = !ferror(f);
  return wholeFileFinish(f, ok);
}

int ViewerList::importFile(const char* path) {
  const std::string file = exchangePath(path);
  if (file.empty()) return 0;
  FILE* f = fileOpen(file.c_str(), "r");
  if (f == nullptr) return 0;
  int type = 0, version = 0;
  // Both numbers must parse and the type must match before read is called, so a foreign file
  // cannot disturb the list.
  if (fscanf(f, "%d\t%d\n", &type, &version) != 2 || type != 65) {
    kernelReport("viewer file %s: not a viewer list (type %d); list unchanged\n", file.c_str(),
                 type);
    std::fclose(f);
    return 0;
  }
  const int ok = read(f, version);
  std::fclose(f);
  if (!ok) return 0;
  // These steps need the complete list and are skipped when reading failed. The legacy positions
  // come last; until then they only wait in the definitions.
  viewers.relinkAll();
  viewers.sortByName();
  viewers.newIds();
  applyLegacyViews();
  return 1;
}

void ViewerList::deselectAll() { viewers.deselectAll(); }

void ViewerList::clearMarks() {
  for (int i = 0; i < viewers.count(); i++)
    if (Viewer* v = viewerAt(this, i)) v->viewerMark = 0;
}

// A new name that any viewer already bears is refused, its own present name included. An unknown
// old name changes nothing and still returns 1. The list is not sorted again here.
int ViewerList::rename(const char* oldName, const char* newName) {
  if (newName == nullptr || viewers.findByName(newName) != nullptr) return 0;
  if (Base* v = viewers.findByName(oldName)) v->rename(newName, 0);
  return 1;
}

void ViewerList::collect(GfxObjList* out) {
  if (out == nullptr) return;
  for (int i = 0; i < viewers.count(); i++) out->addElem(viewers.get(i), UNIQ);
}

void ViewerList::copyInto(ViewerList* other) {
  // Copying a list onto itself is refused, since the clear below would empty the source first.
  if (other == nullptr || other == this) return;
  other->clear();
  for (int i = 0; i < viewers.count(); i++) {
    Viewer* v = viewerAt(this, i);
    if (v == nullptr) continue;
    auto* copy = new Viewer(v);
    // The copy bypasses add, which would rename it and sort the list, so its list pointer is set
    // by hand.
    copy->list = other;
    other->viewers.addElem(copy);
  }
}

Base* ViewerList::findByName(const char* name) { return viewers.findByName(name); }

void ViewerList::applyLegacyViews() {
  for (int i = 0; i < viewers.count(); i++) {
    Viewer* v = viewerAt(this, i);
    ViewerDef* def = v != nullptr ? v->definition : nullptr;
    if (def == nullptr || !def->hasLegacyView) continue;
    if (database != nullptr && !kernelIsEngine()) {
      for (int s = 0; s < database->scenarios.count(); s++) {
        ScnRep* scenario = database->scenarios.get(s);
        TerrainRep* area = scenario != nullptr ? scenario->mapArea : nullptr;
        // A scenario without a map area of its own falls back on the database's. Several scenarios
        // may thus write the same values into one area, and when several viewers hold positions
        // the last in the list prevails.
        if (area == nullptr) area = database->mapArea;
        if (area == nullptr) continue;
        area->threeD.coord2 = def->legacySecond;
        if (def->hasLegacyFirst) area->threeD.coord1 = def->legacyFirst;
      }
    }
    // The flags are cleared even when nothing was applied, as in an engine, so old positions are
    // never applied a second time.
    def->hasLegacyView = false;
    def->hasLegacyFirst = false;
  }
}
