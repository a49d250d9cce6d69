// ViewerList: the list of viewers (type code 65) of a database or of the repository, as far as
// the kernel needs it: holding, clearing, finding, sorting, and the list's text form. Viewers
// themselves (their kinds, definitions and file forms) belong to the HMI subsystem, which
// installs its ViewerKinds once at start; until then no viewer kind is known, so an empty list
// reads and writes and a list holding viewers is refused. The list owns its viewers.
// The list's viewer operations (current viewer, activation, generation, files) are defined by
// the HMI library (hmi/viewer_list_ops.cpp): a program that calls them links crv_hmi.
// Not thread-safe, like every database object.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/obj_list.h"

class Base;
class Database;
class Viewer;
class ViewerDef;
class ViewerList;

// The viewer kinds known to the process.
class ViewerKinds {
 public:
  virtual ~ViewerKinds() = default;
  // A new, empty viewer of that kind (the caller owns it); null for a kind not known.
  virtual Base* makeViewer(int kind) {
    (void)kind;
    return nullptr;
  }
  // The kind of a viewer made by makeViewer; -1 for anything else.
  virtual int viewerKind(Base* viewer) {
    (void)viewer;
    return -1;
  }
  // A viewer read into the list is about to join it.
  virtual void adopt(Base* viewer, ViewerList* list) {
    (void)viewer;
    (void)list;
  }
};

// The installed kinds; never null (none known while none is installed).
ViewerKinds* viewerKinds();
// Installs an implementation (not owned); null goes back to the empty default.
void setViewerKinds(ViewerKinds* kinds);

class ViewerList : public BaseList {
 public:
  ViewerList();
  ~ViewerList();
  ViewerList(const ViewerList&) = delete;
  ViewerList& operator=(const ViewerList&) = delete;

  // Deletes every viewer.
  void clear();
  // The list form: the list flags ("%d\n" lock flag, from version 73), "%d\n" the list's
  // setting, "%d\n" the count, then per viewer "%d\n" its kind and the viewer's own form read
  // by its read (file, version). 1 done (the viewers read replace those held); 0 with a
  // diagnostic when the form is cut short, a kind is not known or a viewer cannot be read,
  // the list then unchanged.
  int read(FILE* f, int version);
  // The same form; 0 for a null file, a write error or a viewer whose kind is not known (the
  // form is then incomplete).
  int write(FILE* f);
  // Relinks every viewer, then sorts the list by name.
  int relinkAndSort();

  // BaseList: the viewer of that name (and base class when one is given), or null.
  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override;

  // ---- viewer operations (defined in hmi/viewer_list_ops.cpp) ----
  // A new viewer of the kind at (x, y), added and activated; null for a code that is not a
  // kind.
  Viewer* create(int x, int y, int kind);
  // Gives the viewer an id when it has none, names it after its kind (unique in the list),
  // appends it and sorts the list by name (the engine only appends).
  void add(Viewer* viewer);
  // Enables the viewer of def and disables those that cannot be used with it; the build
  // folder of the database options follows the current viewer (not in the engine).
  void activate(ViewerDef* def);
  // The first enabled viewer that is not an add-on, or null.
  Viewer* getCurrent();
  ViewerDef* findDef(int kind);
  ViewerDef* findEnabledDef(int kind);
  // Questions on the current viewer (0 without one).
  int isConsole();
  int isUser();
  int isOpenGL();
  int isVegaPrime();
  int isGEarth();
  int isOsg();
  int isStk();
  int isDelta3D();
  int isGlStudio();
  int isTriton();
  int isQt();
  int isNimbrel();
  int isOsgEarth();
  int isTitan();
  int needsQtGui();
  int isWindowed();
  // The enabled flag of the first viewer of the kind (0 without one).
  int hasTriton();
  int hasSilverLining();
  int hasTitan();
  int hasNimbrel();
  int isOsgActive();
  // Every enabled viewer's share of a generated file, in list order.
  void generate(FILE* f, int section);
  // The first error message (a temporary), or null.
  const char* check();
  const char* checkData();
  // With a folder: the token line "viewers.db" in f and the file "<folder>/viewers.db"
  // ("65\t610\n" and the body); without one the body into f. 0 when a file could not be
  // written ("Viewers are read-only!" added to the database's messages).
  int writeFile(FILE* f, const char* folder);
  // The mirror of writeFile. A list file that cannot be opened leaves the list as it was (1);
  // 0 when cut short or malformed (the list unchanged). The 3D views of legacy records wait
  // for applyLegacyViews (the database's relink, once its scenarios are read).
  int readFile(FILE* f, int version, const char* folder);
  // ".vwr" exchange files ("<data>/shared/<name>.vwr" for a bare name). 1 done; 0 when the
  // file cannot be created or opened, or holds another type code (the list then unchanged).
  int exportFile(const char* path);
  int importFile(const char* path);
  void deselectAll();
  void updateGeometry() {}
  void clearMarks();
  // 0 when a viewer named newName exists; else renames the viewer named oldName, 1.
  int rename(const char* oldName, const char* newName);
  void collect(GfxObjList* out);
  // other's viewers are replaced by copies of this list's.
  void copyInto(ViewerList* other);
  Base* findByName(const char* name);
  // The 3D views of legacy OSG and Delta3D records read into the list go to every scenario's
  // map area of the database (not in the engine); the records then forget them.
  void applyLegacyViews();

  int32_t setting = 0;  // the list's setting word, kept as read
  GfxObjList viewers;   // owned
  Database* database = nullptr;   // the owning database (link), null for a free list
};
