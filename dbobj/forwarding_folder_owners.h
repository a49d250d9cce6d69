// Chain link of the folder owners. A library that owns some managers installs a link above the
// owners already installed: it keeps those as next, answers for its own managers, and the
// others go on to next, or find nothing when there is no next.
#pragma once

#include "dbobj/folder.h"

class ForwardingFolderOwners : public FolderOwners {
 public:
  Base* find(int managerType, int type, const char* name) override {
    return nextOrNeutral()->find(managerType, type, name);
  }

  FolderOwners* next = nullptr;   // installed before this link (not owned)

 protected:
  FolderOwners* nextOrNeutral() {
    static FolderOwners neutral;
    return next != nullptr ? next : &neutral;
  }
};
