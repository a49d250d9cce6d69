// The sprite catalogue and the sprite plug-in records with their loader.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/folders.h"
#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/strings.h"
#include "dbobj/services.h"
#include "hmi/sprite_mgr.h"
#include "platform/dynlib.h"
#include "core/whole_file.h"

namespace {

constexpr size_t kFieldMax = 49;

// Without an install folder this would give "/Sprite" at the file-system root, so callers test
// getCorvaneDir() first.
std::string spriteFolder() {
  const char* install = getCorvaneDir();
  return std::string(install ? install : "") + "/Sprite";
}

// The line split at tab runs, its line end dropped.
std::vector<std::string> fieldsOf(const std::string& line) {
  // A run of tabs counts as one separator, so an empty field cannot be expressed: "1", tab, "A",
  // two tabs, "B" gives three fields, not four. Spaces stay part of a field.
  std::vector<std::string> out;
  size_t i = 0;
  const size_t n = line.size();
  while (i < n) {
    while (i < n && line[i] == '\t') i++;
    if (i >= n) break;
    size_t j = i;
    while (j < n && line[j] != '\t') j++;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool isComment(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
  // On a blank line i equals the length, which compare accepts; the result is then false, and the
  // line falls out later by its field count.
  return line.compare(i, 2, "//") == 0;
}

// One catalogue line into an entry; false (with a log line for a refused field) otherwise.
bool parseLine(const std::string& line, const char* file, SpriteCatalogueEntry* e) {
  if (isComment(line)) return false;
  const std::vector<std::string> f = fieldsOf(line);
  // Lines with another number of fields, blank ones among them, are dropped without a log line.
  if (f.size() != 5) return false;
  // Field 0 is left out because it is only turned into a number and not kept as text.
  for (size_t i = 1; i < 5; i++)
    if (f[i].size() > kFieldMax) {
      kernelReport("sprite catalogue %s: a field of \"%.60s...\" is longer than %d characters; "
                   "the line is refused\n", file, f[1].c_str(), (int)kFieldMax);
      return false;
    }
  // The fields are later used as C strings, which would end at the NUL and differ from what the
  // catalogue holds.
  if (line.find('\0') != std::string::npos) {
    kernelReport("sprite catalogue %s: a line holds a NUL byte; the line is refused\n", file);
    return false;
  }
  // The library name is looked up inside the Sprite folder, so it must not lead out of it.
  if (!isPlainName(f[2].c_str()) || f[2].find('\\') != std::string::npos) {
    kernelReport("sprite catalogue %s: the library name \"%s\" holds a folder part or \"..\"; "
                 "the line is refused\n", file, f[2].c_str());
    return false;
  }
  // Text that is not a number gives 0, which leaves the line disabled.
  e->enabled = atoi(f[0].c_str());
  e->Name = f[1];
  e->DLL = f[2];
  e->Lib = f[3];
  e->Include = f[4];
  return true;
}

}  // namespace

// Appends to the entries already there. The result says only that the file could be opened: 1 is
// returned even when no line was accepted.
int spriteReadListFile(SpriteCatalogue& catalogue, const char* path, int user) {
  FILE* in = fopen(path, "r");
  if (!in) return 0;
  std::string line;
  int c;
  auto take = [&]() {
    // Drops the carriage return of a file with CR LF line ends where the C library does not
    // translate them.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    SpriteCatalogueEntry e;
    if (parseLine(line, path, &e)) {
      e.user = user;
      catalogue.entries.push_back(e);
    }
    line.clear();
  };
  // c is an int so that EOF stays distinct from every byte value; reading by character sets no
  // limit on the line length.
  while ((c = fgetc(in)) != EOF) {
    if (c == '\n') take();
    else line += (char)c;
  }
  // The last line may lack its line end.
  if (!line.empty()) take();
  fclose(in);
  return 1;
}

void spriteReadList(SpriteCatalogue& catalogue, const char* file, int user) {
  if (!getCorvaneDir()) {
    catalogue.loaded = 0;
    return;
  }
  const std::string path = spriteFolder() + "/" + file;
  catalogue.loaded = spriteReadListFile(catalogue, path.c_str(), user) ? 1 : 0;
}

SpriteCatalogue& spriteCatalogue() {
  static SpriteCatalogue catalogue;
  if (!catalogue.loaded) {
    // The readers append, so a repeated read without this would enter the lines twice.
    catalogue.entries.clear();
    spriteReadList(catalogue, "sprites.lst", 0);
    spriteReadList(catalogue, "sprites_user.lst", 1);
  }
  return catalogue;
}

void spriteWriteListsTo(SpriteCatalogue& catalogue, const char* folder) {
  // The user mark set on reading decides the file, so an entry returns to the list it came from. A
  // file that cannot be created is skipped and the other is still tried.
  for (int user = 0; user < 2; user++) {
    const std::string path =
        std::string(folder) + (user ? "/sprites_user.lst" : "/sprites.lst");
    FILE* f = wholeFileCreateAsGiven(path.c_str());
    if (!f) continue;
    // The heading starts with "//", so parseLine skips it when the list is read back.
    fprintf(f, "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n");
    for (const SpriteCatalogueEntry& e : catalogue.entries)
      if (e.user == user)
        fprintf(f, "%d\t%s\t%s\t%s\t%s\n", e.enabled, e.Name.c_str(), e.DLL.c_str(),
                e.Lib.c_str(), e.Include.c_str());
    wholeFileCommit(f);
  }
}

void spriteWriteLists(SpriteCatalogue& catalogue) {
  if (!getCorvaneDir()) return;
  spriteWriteListsTo(catalogue, spriteFolder().c_str());
}

// The first match in list order wins when several lines share a library. The pointer leads into
// the entries vector and is good only until that is changed or read again.
SpriteCatalogueEntry* spriteFindLine(const char* dll) {
  if (!dll) return nullptr;
  for (SpriteCatalogueEntry& e : spriteCatalogue().entries)
    if (strCompareNoCase(e.DLL.c_str(), dll) == 0) return &e;
  return nullptr;
}

// ---- plug-in records ----

Array<SpriteConfig>& SpriteConfig::list() {
  // The one list that all functions here share, made on first use.
  static Array<SpriteConfig> records;
  return records;
}

namespace {

// A new record of that catalogue line, appended to the list.
SpriteConfig* recordOfLine(SpriteCatalogueEntry* e) {
  auto* r = new SpriteConfig;
  // snprintf cuts a text that is too long for its buffer and still ends it with a NUL.
  snprintf(r->name, sizeof r->name, "%s", e->Name.c_str());
  snprintf(r->dll, sizeof r->dll, "%s", e->DLL.c_str());
  snprintf(r->include, sizeof r->include, "%s", e->Include.c_str());
  snprintf(r->lib, sizeof r->lib, "%s", e->Lib.c_str());
  // Also marks the catalogue line itself, so the lists written afterwards show it as enabled.
  e->enabled = 1;
  SpriteConfig::list().addElem(r);
  return r;
}

}  // namespace

// Makes the record only; the library is opened by load().
SpriteConfig* SpriteConfig::addFromCatalogue(const char* dll) {
  SpriteCatalogueEntry* e = spriteFindLine(dll);
  return e ? recordOfLine(e) : nullptr;
}

SpriteConfig* SpriteConfig::find(const char* text) {
  if (!text) return nullptr;
  Array<SpriteConfig>& l = list();
  // Names are tried over the whole list before libraries. With records A and B both served by
  // library L, "B" finds B, while "L" finds A, the first.
  for (int i = 0; i < l.count(); i++)
    if (strcmp(l.get(i)->name, text) == 0) return l.get(i);
  for (int i = 0; i < l.count(); i++)
    if (strcmp(l.get(i)->dll, text) == 0) return l.get(i);
  return nullptr;
}

// Only 1 means success. 0 means that nothing was opened: engine, no record, no install folder or
// no library file. Other negative codes come from the main library, -98 stands for a companion
// that is missing or does not open, -99 for one without draw(). The record must already be in the
// list.
int SpriteConfig::load(const char* text, std::string* error) {
  error->clear();
  if (kernelIsEngine()) {
    // Engines make the managers of the kinds they use through their generated code.
    *error = "An engine loads no sprite plug-in";
    return 0;
  }
  SpriteConfig* r = find(text);
  if (!r) {
    *error = std::string("Cannot find definition for: ") + (text ? text : "");
    return 0;
  }
  if (!getCorvaneDir()) {
    // No install folder, so no "Sprite" folder to look in (never one at the file-system root).
    char file[512];
    dynlibFileName(r->dll, file, sizeof file);
    *error = std::string("Cannot Find: ") + file + " (CORVANE_DIR is not set)";
    return 0;
  }
  const std::string folder = spriteFolder();
  char path[1024] = "";
  if (!dynlibFindFile(folder.c_str(), r->dll, path, sizeof path)) {
    *error = std::string("Cannot Find: ") + path;
    return 0;
  }
  int code = 1;
  void* lib = dynlibOpen(path);
  if (lib) {
    r->library = lib;
    r->dataFactory = (SpriteFactoryFn)dynlibSymbol(lib, "dataFactory");
    r->dataClean = (SpriteCleanFn)dynlibSymbol(lib, "dataClean");
    r->loadedMark = 0;
    r->spare[0] = r->spare[1] = r->spare[2] = 0;
    // The object made here is kept in the record and handed to dataClean by unloadAll.
    if (r->dataFactory) r->probe = r->dataFactory("tmp", nullptr, nullptr);
  } else {
    // An error code of 0 is replaced by 1, so a failed open cannot end up as 0, the code for
    // nothing opened.
    code = -(dynlibErrorCode() ? dynlibErrorCode() : 1);
    *error = std::string("Cannot load ") + path + ": " + dynlibErrorText();
  }
  // The drawing code sits in a second library whose name has an X added: "Gauge" goes with
  // "GaugeX". It is looked for even when the main library did not open.
  const std::string companion = std::string(r->dll) + "X";
  char drawPath[1024];
  if (!dynlibFindFile(folder.c_str(), companion.c_str(), drawPath, sizeof drawPath)) {
    *error = std::string("Cannot Find: ") + drawPath;
    r->draw = nullptr;
    return -98;
  }
  void* drawLib = dynlibOpen(drawPath);
  if (!drawLib) {
    // A companion that is there but does not load leaves the kind without drawing: a failure,
    // never the success of the library alone.
    *error = std::string("Cannot load ") + drawPath + ": " + dynlibErrorText();
    r->draw = nullptr;
    // A failure of the main library keeps its own code, say -126; only a 1 is turned into -98.
    return code == 1 ? -98 : code;
  }
  r->drawLibrary = drawLib;
  r->draw = (SpriteDrawFn)dynlibSymbol(drawLib, "draw");
  if (!r->draw) {
    *error = std::string("Cannot find draw() function in ") + r->dll + "X.dll!\n";
    return -99;
  }
  // Still negative here when the main library failed, although draw() was found.
  return code;
}

// Deletes all records, so a SpriteConfig pointer kept elsewhere is invalid afterwards, as is a
// draw function taken from one. dataClean is called before the record and its probe pointer are
// given up.
void SpriteConfig::unloadAll() {
  Array<SpriteConfig>& l = list();
  for (int i = 0; i < l.count(); i++) {
    SpriteConfig* r = l.get(i);
    if (r->dataClean) r->dataClean(r->probe);
    r->library = nullptr;  // the main library stays loaded
    if (r->drawLibrary) dynlibClose(r->drawLibrary);
    r->drawLibrary = nullptr;
    delete r;
  }
  l.clear();
}

void SpriteConfig::resetUses() {
  Array<SpriteConfig>& l = list();
  for (int i = 0; i < l.count(); i++) l.get(i)->uses = 0;
}

// Counts on top of the last resetUses. Unknown text gives null and counts nothing.
SpriteConfig* SpriteConfig::countUse(const char* text) {
  SpriteConfig* r = find(text);
  if (r) r->uses++;
  return r;
}

int SpriteConfig::loadCatalogueUntilExit() {
  // The initialiser of a static runs once, so repeated calls register unloadAll a single time.
  static const bool registered = std::atexit([] { SpriteConfig::unloadAll(); }) == 0;
  (void)registered;
  return loadCatalogue();
}

// Returns how many kinds this call loaded, not how many are loaded in total.
int SpriteConfig::loadCatalogue() {
  if (kernelIsEngine()) return 0;  // an engine loads no plug-in
  int loaded = 0;
  // One record per line: a library may serve several lines (one manager kind each).
  std::vector<size_t> lines;
  std::vector<SpriteCatalogueEntry>& entries = spriteCatalogue().entries;
  for (size_t i = 0; i < entries.size(); i++)
    if (entries[i].enabled) lines.push_back(i);
  for (size_t i : lines) {
    const std::string dll = entries[i].DLL, lineName = entries[i].Name;
    // A line that already has a record is passed over. This makes a second call harmless, but it
    // also means that a kind whose load failed is not tried again while its record is in the list.
    if (find(lineName.c_str())) continue;
    recordOfLine(&entries[i]);
    std::string error;
    // Loaded by line name, because a library name shared by several lines would lead find() to the
    // first of their records each time.
    const int code = load(lineName.c_str(), &error);
    if (code == 1) {
      loaded++;
    } else {
      kernelReport("sprite kind %s: %s (code %d)\n", dll.c_str(), error.c_str(), code);
    }
  }
  return loaded;
}
