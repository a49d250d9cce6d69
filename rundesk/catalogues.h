// The catalogue lists of the install folder the runtime GUI reads: the feature catalogue
// ("<install>/Feature/features.lst", "features_user.lst"), whose libraries are added to the
// process's feature library table and bound, and the sprite catalogue
// ("<install>/Sprite/<name>"), read by the HMI's one catalogue reader (hmi/sprite_mgr.h) into
// the process's sprite catalogue, which is the sprite table.
// Lines are tab-separated fields (a run of tabs is one separator); "//" starts a comment line.
// A feature line has the five fields the catalogue's writer puts there (enabled, name,
// library, link library, include), and so has a sprite line. Lines of another shape are
// skipped; a name of more than 49 characters, and a library name that is not a plain name
// (isPlainName, core/paths.h), are refused with a message.
#pragma once

#include <string>
#include <vector>

#include "hmi/sprite_mgr.h"

// Splits a catalogue line at tab runs (line ends dropped).
std::vector<std::string> catalogueFields(const char* line);

// Reads a feature catalogue of <install>/Feature into the process's feature library table
// (made when none is installed) and binds each entry, saying which cannot be bound. The
// number of entries added; a missing file adds none, and a required one that is missing or
// lists no library is reported.
int loadFeatureList(const char* name, bool required = false);

// The process's sprite catalogue (spriteCatalogue(), read on first use).
std::vector<SpriteCatalogueEntry>& spriteTable();
// Reads a sprite catalogue file of <install>/Sprite again ("sprites_user.lst" gives user
// entries, any other name the others), replacing the table's entries of that kind. Always 0.
int loadSpriteList(const char* name);
