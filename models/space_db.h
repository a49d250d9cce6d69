// The satellite catalogue of a navigation data set (type 132): named two-line element sets
// read from a TLE file. Names are cut to 49 characters and lines to 79; both lines of an entry
// end in CR LF. The catalogue's name and file are kept in the navigation record as two token
// lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class RecordIn;

struct SpaceDbEntry {
  char name[50] = "";
  char line1[80] = "";
  char line2[80] = "";
};

class SpaceDb {
 public:
  SpaceDb() = default;

  void clear();
  void reset();
  // Forgets the path; a path naming no file becomes "./" with its file name, stored only when
  // that file exists.
  void setFile(const char* path);
  void write(FILE* f) const;
  int read(RecordIn& in);
  void copyTo(SpaceDb* other) const;
  const SpaceDbEntry* find(const char* entryName) const;
  // Adds the sets of a TLE file; the number added, 0 when it cannot be opened.
  int load(const char* path);

  std::string name;  // spaces as '_', at most 79 characters
  std::string path;  // empty: none
  std::vector<SpaceDbEntry> entries;
  int32_t id = 0;
  int32_t type = 132;
};
