/*
 * Hands folder lookups on to the next installed owners, or to neutral ones finding nothing.
 */
#include "dbobj/forwarding_folder_owners.h"

FolderOwners* ForwardingFolderOwners::nextOrNeutral() {
  static FolderOwners neutral;
  return next != nullptr ? next : &neutral;
}

Base* ForwardingFolderOwners::find(int managerType, int type, const char* name) {
  return nextOrNeutral()->find(managerType, type, name);
}
