// Chain link of the folder owners. A library that owns some managers installs a link above the
// owners already installed: it keeps those as next, answers for its own managers, and the
// others go on to next, or find nothing when there is no next.
#pragma once

#include "dbobj/folder.h"

class ForwardingFolderOwners : public FolderOwners {
 public:
  Base* find(int managerType, int type, const char* name) override;

  FolderOwners* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral owners when there is none.
  FolderOwners* nextOrNeutral();
};
