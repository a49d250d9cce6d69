// Shared libraries loaded at run time by name (plug-in tables, validation and feature
// libraries). Wraps dlopen/dlsym/dlclose; the rest of the system never sees <dlfcn.h>.
// Library names stored in database files are Windows names ("X.dll"); dynlibFileName is the
// one place where such a name becomes this platform's file name.
#pragma once

#include <cstddef>

// This platform's file name of a library stored as "X.dll": "libX.so" (the name a CMake
// library target X gets). The rule: a trailing ".dll" or ".so" (any case) is dropped, "lib" is
// put in front unless the name already begins with it, and ".so" is appended; so "X.dll",
// "X.so", "libX.dll" and "libX.so" all give "libX.so". Writes into out (cut to outSize) and
// returns out.
char* dynlibFileName(const char* name, char* out, size_t outSize);

// Path of the library file for a stored name inside folder: folder + "/" + dynlibFileName,
// or the file of the folder whose name differs from it only in case (as Windows matched
// library names). Returns 1 when that file exists, 0 otherwise (out holds the path either
// way: the file found, else the path made from the name).
int dynlibFindFile(const char* folder, const char* name, char* out, size_t outSize);

// Loads a library file (a path, never searched on the system's library path). Null on failure.
void* dynlibOpen(const char* path);
// Address of an exported symbol, or null.
void* dynlibSymbol(void* lib, const char* name);
// Address of a symbol exported by any library the process has loaded so far (with its
// dependencies, such as those of a plug-in another library loaded globally), or null.
void* dynlibLoadedSymbol(const char* name);
// Keeps every library already loaded whose path holds the text mapped until the process ends
// (even when whoever loaded it unloads it), so that what it allocated can still be named
// when the process exits. The number of libraries kept.
int dynlibKeepLoaded(const char* pathPart);
// Unloads a library; null does nothing.
void dynlibClose(void* lib);
// Text of the last failure of dynlibOpen or dynlibSymbol ("" when none).
const char* dynlibErrorText();
// Number of the last failure (the stand-in for a system error code in messages): 0 none,
// 2 file missing, 8 not a loadable library for this platform, 127 symbol missing, 1 other.
int dynlibErrorCode();
