// Copying one file to a new name without touching anything that already exists: the target
// is created exclusively (an existing file or link of that name is left alone), and neither
// the source nor the target is reached through a symbolic link.
#pragma once

// 1 when the source was copied to the new target; 0 when the source is missing, is a
// symbolic link or no regular file, the target already exists (in any form) or a read or
// write failed (a target begun is then removed).
int fsCopyToNew(const char* source, const char* target);
