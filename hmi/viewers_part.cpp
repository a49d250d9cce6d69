// The viewers member of a database and the installation of the viewer kinds.
#include "hmi/viewers_part.h"

#include <cstdio>

#include "database/database.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"

namespace {

// The viewer kinds for the kernel's viewer list.
class HmiViewerKinds : public ViewerKinds {
 public:
  // An unknown kind gives null instead of a viewer that has no definition behind it.
  Base* makeViewer(int kind) override {
    return isViewerKind(kind) ? new Viewer(0, 0, kind) : nullptr;
  }
  int viewerKind(Base* viewer) override {
    // The kernel passes plain Base pointers, so an object of another class is answered with -1.
    auto* v = dynamic_cast<Viewer*>(viewer);
    return v != nullptr ? v->kind() : -1;
  }
  void adopt(Base* viewer, ViewerList* list) override {
    if (auto* v = dynamic_cast<Viewer*>(viewer)) v->list = list;
  }
};

// Lives as long as the program, since installViewers hands out its address.
HmiViewerKinds g_kinds;

DbPart* makeViewersMember(Database* db) {
  auto* member = new ViewersMember;
  // Also sets the database of the member's list.
  member->setDatabase(db);
  return member;
}

}  // namespace

Base* ViewersMember::findSelected(int type) {
  return type == ALL ? list.viewers.getSelected() : list.viewers.getSelectedOf(type);
}

void ViewersMember::addSelected(GfxObjList* out) {
  if (out == nullptr) return;
  // UNIQ keeps a viewer that is already in the caller's list from being added twice.
  for (int i = 0; i < list.viewers.count(); i++)
    if (Base* v = list.viewers.get(i))
      if (v->getSelected() != nullptr) out->addElem(v, UNIQ);
}

int ViewersMember::countSelected() {
  int n = 0;
  for (int i = 0; i < list.viewers.count(); i++)
    if (Base* v = list.viewers.get(i))
      if (v->getSelected() != nullptr) n++;
  return n;
}

int ViewersMember::removeObject(Base* object) {
  if (object == nullptr || !list.viewers.hasElem(object)) return 0;
  // MKEEP takes the object out without freeing it, so the delete below is the only one.
  list.viewers.delItem(object, MKEEP);
  delete object;
  return 1;
}

int ViewersMember::viewerState(int kind) {
  ViewerDef* def = list.findDef(kind);
  return def == nullptr ? -1 : def->isOwnerEnabled();
}

int ViewersMember::onRuntimeMsg(MonRecord* msg, int typed) {
  return typed ? list.viewers.onRuntimeMsgTyped(msg) : list.viewers.onRuntimeMsg(msg);
}

ViewerList* viewerListOf(Database* db) {
  auto* member = db != nullptr ? dynamic_cast<ViewersMember*>(db->viewers) : nullptr;
  return member != nullptr ? &member->list : nullptr;
}

void installViewers() {
  setViewerKinds(&g_kinds);
  setViewerDefMaker(makeDesignViewerDef);
  setDbPartMaker(DBP_Viewers, makeViewersMember);
}

std::vector<std::string> viewerLaunchSections(Database* db) {
  std::vector<std::string> sections;
  ViewerList* list = viewerListOf(db);
  if (list == nullptr) return sections;
  for (int i = 0; i < list->viewers.count(); i++) {
    auto* v = dynamic_cast<Viewer*>(list->viewers.get(i));
    if (v == nullptr || !v->enabled) continue;
    FILE* f = std::tmpfile();
    // Without a temporary file the loop ends, and the sections gathered so far are returned.
    if (f == nullptr) break;
    // The generator writes to a FILE, so its text is caught in a temporary file and read back.
    v->generate(f, 115);
    std::string text;
    // Switching a stream from writing to reading needs a reposition, and reading must start at the
    // beginning.
    std::rewind(f);
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    if (!text.empty()) sections.push_back(text);
  }
  return sections;
}
