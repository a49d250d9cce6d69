// The database's viewers member: the viewer list kept in "viewers.db" of the database folder
// (inline in the runtime export), with the answers the database's checks and the generator's
// folder choice ask of it. installViewers() makes the viewer kinds known to the kernel's
// viewer list and registers this member; every program that installs the other design
// members calls it once before its first Database.
#pragma once

#include <string>
#include <vector>

#include "database/viewers_db_part.h"
#include "dbobj/base_obj.h"
#include "dbobj/viewer_list.h"

class Database;

class ViewersMember : public ViewersDbPart {
 public:
  ViewersMember() = default;

  void clear() override { list.clear(); }
  int write(FILE* f, const char* folder) override { return list.writeFile(f, folder); }
  int read(FILE* f, int version, const char* folder) override {
    return list.readFile(f, version, folder);
  }
  // The viewers relink; the 3D views of legacy records go to the scenarios, read by now.
  void relink() override {
    list.viewers.relinkAll();
    list.applyLegacyViews();
  }
  void renewIds() override { list.viewers.newIds(); }
  void saveValues() override { list.viewers.saveValues(); }
  void restoreValues() override { list.viewers.restoreValues(); }
  void setDatabase(Database* db) override {
    database = db;
    list.database = db;
  }
  int countObjects() override { return list.viewers.count(); }
  Base* findObject(int type, int id) override { return list.viewers.findByTypeId(type, id); }
  Base* findSelected(int type) override;
  void addSelected(GfxObjList* out) override;
  int countSelected() override;
  void unselectAll() override { list.deselectAll(); }
  void unlinkObject(Base* object) override { list.viewers.unlinkAll(object); }
  int removeObject(Base* object) override;
  const char* check() override { return list.check(); }
  const char* checkData() override { return list.checkData(); }
  // -1 none of the kind, else the first one's enabled flag.
  int viewerState(int kind) override;
  // No viewer kind lets the OpenGL layer mix with the HMI.
  int viewerAllowsMix(int) override { return 0; }
  int currentIsNimbrel() override { return list.isNimbrel(); }
  int onRuntimeMsg(MonRecord* msg, int typed) override;

  ViewerList list;
};

// The viewer list of a database (its viewers member), or null while the member is the
// stand-in.
ViewerList* viewerListOf(Database* db);

// Makes the viewer kinds known and registers the viewers member; once per process.
void installViewers();

// Each enabled viewer's launch section (generation code 115), in list order; viewers that
// write none give none.
std::vector<std::string> viewerLaunchSections(Database* db);
