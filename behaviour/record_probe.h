// Whether the record of an exchange file (".lgk", ".knw", ".bvt") reads whole. The record is
// read once into probe, a scratch object of its kind, so that an import refuses a damaged
// file before the object that imports it changes. open gives the file positioned after its
// header line with the file version, or null after reporting why.
#pragma once

#include <cstdio>
#include <string>

#include "dbobj/services.h"

// 1 when the record read; 0 when the file did not open, or with "cannot import <kind> file
// <file>: damaged record; nothing changed" in the process log when it did not read.
template <class Rep>
int recordFileReads(const std::string& file, FILE* (*open)(const std::string&, int*),
                    Rep& probe, const char* kind) {
  int version = 0;
  FILE* f = open(file, &version);
  if (f == nullptr) return 0;
  const int ok = probe.read(f, version);
  fclose(f);
  if (!ok)
    kernelReport("cannot import %s file %s: damaged record; nothing changed\n", kind,
                 file.c_str());
  return ok;
}
