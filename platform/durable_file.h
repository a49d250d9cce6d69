// Durable replacement of one file: a temporary file beside the target, created exclusively
// without following links, written through a stream over its descriptor (so that every
// write(2) passes one place), flushed and synced before it is renamed over the target, and
// the folder synced after. A device or a pipe at the target is written straight. What is saved
// together, and how a killed save is finished, is not decided here (core/whole_file.h).
#pragma once

#include <cstdio>
#include <string>

// What stands at the target of a write (a link followed).
enum class DurableTarget {
  File,      // a regular file this process may write, or nothing yet
  Folder,    // a folder: no file to write
  Disk,      // a block device: refused
  Device,    // a character device or a pipe: written straight
  ReadOnly,  // a regular file (not reached through a link) this process may not write
};
DurableTarget durableTargetKind(const char* target);

// Called with the file's name before every write(2) of a stream of ours.
using DurableWriteHook = void (*)(const char* path);

struct DurableStream;  // the descriptor of a stream below, held until durableClose/Discard

// A stream writing straight into the device or pipe at target; null on failure (errno kept).
FILE* durableOpenDirect(const char* target, DurableWriteHook hook, DurableStream** made);
// A stream writing the temporary file temp of target: an old file or link named temp is
// removed first (the link itself, never its target), temp is created exclusively without
// following links, with the permission bits of the regular file at target when there is one.
// Null on failure (errno kept: EISDIR for a folder named temp, ENOENT for a missing folder...).
FILE* durableOpenTemp(const char* target, const char* temp, DurableWriteHook hook,
                      DurableStream** made);
// Flushes and closes f, syncs its file to disk (not a device's or a pipe's) and closes the
// descriptor. 1 on success; 0 with the reason in *why when a write, the sync or a close
// failed. The temporary file is left where it is either way.
int durableClose(FILE* f, DurableStream* stream, std::string* why);
// Closes f and its descriptor and removes its temporary file (nothing for a device or pipe).
void durableDiscard(FILE* f, DurableStream* stream);

// Syncs a folder's entries to disk (after a rename or a removal in it); nothing when it cannot
// be opened.
void fsSyncFolder(const char* folder);
