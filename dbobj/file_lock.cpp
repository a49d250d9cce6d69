#include "dbobj/file_lock.h"

int fileLockQuery(const char* path) {
  (void)path;
  return 0;
}

int fileLockToggle(int locked, const char* path) {
  (void)path;
  return locked ? 0 : 1;
}

void fileLockBreak(const char* path) { (void)path; }

void fileLockRelease(const char* path) { (void)path; }

int fileLockOwner() { return 0; }
