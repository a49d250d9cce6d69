// ViewerList: the list of viewers (type code 65) of a database or of the repository, as far as
// the kernel needs it: holding, clearing, finding, sorting, and the list's text form. Viewers
// themselves (their kinds, definitions and file forms) belong to the HMI subsystem, which
// installs its ViewerKinds once at start; until then no viewer kind is known, so an empty list
// reads and writes and a list holding viewers is refused. The list owns its viewers.
// Not thread-safe, like every database object.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/obj_list.h"

class Base;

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

  int32_t setting = 0;  // the list's setting word, kept as read
  GfxObjList viewers;   // owned
};
