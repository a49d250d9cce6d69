// The file-lock layer behind the list and object files of managers and coded objects: a
// multi-user lock service may stand behind these calls. In this system every file is
// unlocked: the query answers 0, the toggle the negation of the flag it is given, the break
// and release hooks do nothing and the lock owner is 0.
#pragma once

// 1 when the file is locked by another user, 0 when it is free.
int fileLockQuery(const char* path);
// The lock flag after toggling the given one for the path.
int fileLockToggle(int locked, const char* path);
// Breaks a lock before a file is opened for writing.
void fileLockBreak(const char* path);
// Releases this user's lock on the path.
void fileLockRelease(const char* path);
// Owner value of the lock layer.
int fileLockOwner();
