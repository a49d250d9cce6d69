// The viewer list's holding and text form (see viewer_list.h).
#include "dbobj/viewer_list.h"

#include "dbobj/base_obj.h"
#include "dbobj/services.h"

namespace {
ViewerKinds defaultKinds;
// Starts at the default and is never set to null, so callers use the result of viewerKinds without
// a test.
ViewerKinds* installedKinds = &defaultKinds;

// Reads "%d\n" into *value; false when the line is missing or not a number.
bool readInt(FILE* f, int* value) { return fscanf(f, "%d\n", value) == 1; }
}  // namespace

ViewerKinds* viewerKinds() { return installedKinds; }

// Only the pointer is kept: kinds must live as long as it stays installed.
void setViewerKinds(ViewerKinds* kinds) { installedKinds = kinds ? kinds : &defaultKinds; }

ViewerList::ViewerList() : viewers("viewers") { viewers.mode = MDELETE; }

ViewerList::~ViewerList() { clear(); }

void ViewerList::clear() { viewers.clean(MDELETE); }

int ViewerList::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  // The lock flag read goes back when the rest of the list is refused.
  const int32_t lockedBefore = locked;
  // Used for refusals after readFlags, which may already have changed the lock flag.
  auto refuse = [this, lockedBefore]() {
    locked = lockedBefore;
    return 0;
  };
  if (!readFlags(f, version)) return 0;
  int word = 0, count = 0;
  if (!readInt(f, &word) || !readInt(f, &count) || count < 0) {
    kernelReport("cannot read viewer list: setting or count line missing; list unchanged\n");
    return refuse();
  }
  // Collects the new viewers apart, so the held ones survive until the whole form has been read.
  GfxObjList loaded("viewers read");
  bool ok = true;
  for (int i = 0; i < count && ok; i++) {
    int kind = 0;
    if (!readInt(f, &kind)) {
      kernelReport("cannot read viewer list: viewer %d of %d cut short; list unchanged\n", i + 1,
                   count);
      ok = false;
      break;
    }
    Base* viewer = viewerKinds()->makeViewer(kind);
    if (viewer == nullptr) {
      kernelReport(
          "cannot read viewer list: viewer %d has kind %d, which is not known; list "
          "unchanged\n",
          i + 1, kind);
      ok = false;
      break;
    }
    // In both failures the viewer is not in loaded, so cleaning that list would miss it and it is
    // deleted here.
    if (!viewer->read(f, version) || !loaded.addElem(viewer, MULTIPLE)) {
      kernelReport(
          "cannot read viewer list: viewer %d (kind %d) cannot be read; list "
          "unchanged\n",
          i + 1, kind);
      delete viewer;
      ok = false;
    }
  }
  if (!ok) {
    loaded.clean(MDELETE);
    return refuse();
  }
  // From here on nothing is refused. A count of 0 also gets here and leaves the list empty.
  clear();
  setting = word;
  for (int i = 0; i < loaded.count(); i++) {
    viewerKinds()->adopt(loaded.get(i), this);
    // A viewer the list does not accept has no other owner and is deleted.
    if (!viewers.addElem(loaded.get(i), MULTIPLE)) delete loaded.get(i);
  }
  // The viewers now belong to the member list or are gone, so the scratch list must let go of its
  // pointers.
  loaded.clear();
  return 1;
}

int ViewerList::write(FILE* f) {
  if (f == nullptr) return 0;
  int ok = writeFlags(f);
  fprintf(f, "%d\n", setting);
  fprintf(f, "%d\n", viewers.count());
  for (int i = 0; i < viewers.count(); i++) {
    Base* viewer = viewers.get(i);
    // A null entry counts as unknown too. The count line is already written by then, hence the
    // incomplete file.
    const int kind = viewer ? viewerKinds()->viewerKind(viewer) : -1;
    if (kind < 0) {
      kernelReport(
          "cannot write viewer list: viewer %d has no known kind; the list file is "
          "incomplete\n",
          i + 1);
      return 0;
    }
    fprintf(f, "%d\n", kind);
    // A viewer that fails does not stop the loop; the failure shows in the result.
    ok &= viewer->write(f);
  }
  return ok && !ferror(f) ? 1 : 0;
}

int ViewerList::relinkAndSort() {
  viewers.relinkAll();
  return viewers.sortByName();
}

Base* ViewerList::find(const char* name, const char* baseClass) {
  return viewers.findByNameBase(name, baseClass);
}

// Hands out the member itself, not a copy: changes made through the pointer change this list,
// which keeps ownership.
GfxObjList* ViewerList::getList() { return &viewers; }
