// A link of the folder owners that hands every manager on to the owners installed before it
// (dbobj/service_link.h); a library's link derives from it and answers for its own managers.
#pragma once

#include "dbobj/folder.h"
#include "dbobj/service_link.h"

class ForwardingFolderOwners : public ServiceLink<FolderOwners> {
 public:
  Base* find(int managerType, int type, const char* name) override {
    return nextOrNeutral()->find(managerType, type, name);
  }
};
