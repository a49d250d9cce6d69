// The catalogue lists of the install folder the runtime GUI reads: the feature catalogue
// ("<install>/Feature/features.lst", "features_user.lst"), whose libraries are added to the
// process's feature library table and bound, and the sprite catalogue
// ("<install>/Sprite/<name>"), whose entries go to the sprite table (no library is loaded).
// Lines are tab-separated fields (a run of tabs is one separator); "//" starts a comment line.
// A feature line has the five fields the catalogue's writer puts there (enabled, name,
// library, link library, include); a sprite line six (the sixth unused). Lines of another
// shape are skipped; a name of more than 49 characters, and a feature library name that is
// not a plain name (isPlainName, core/paths.h), are refused with a message.
#pragma once

#include <string>
#include <vector>

// Splits a catalogue line at tab runs (line ends dropped).
std::vector<std::string> catalogueFields(const char* line);

// Reads a feature catalogue of <install>/Feature into the process's feature library table
// (made when none is installed) and binds each entry. The number of entries added; a missing
// file adds none.
int loadFeatureList(const char* name);

struct SpriteEntry {
  int enabled = 0;
  std::string name, library, linkLibrary, include;
};
// The process's sprite catalogue table.
std::vector<SpriteEntry>& spriteTable();
// Reads a sprite catalogue of <install>/Sprite into the sprite table. Always 0.
int loadSpriteList(const char* name);
