/*
 * Holds one database's settings in memory and moves them to and from a line-based text file whose
 * layout depends on the version number in its first line. Loading resets the fields and then lets
 * read fill them in file order; a value the file lacks keeps what the field already held. Saving
 * writes the newest layout through a commit step. One options object at a time may be current, and
 * its base frequency and two of its switches are handed to other subsystems. The small helpers at
 * the top keep the fixed-width text fields and the heap-text lists in order for the setters.
 */
#include "database/db_options.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/code_shortcuts.h"
#include "core/folders.h"
#include "core/log_file.h"
#include "core/rates.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/time_texts.h"
#include "database/file_commit.h"
#include "database/preferences.h"
#include "database/text_fields.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"

namespace {

// Borrowed, not owned: replacing the current options frees nothing, and the destructor of the
// current object clears this pointer.
DbOptions* g_current = nullptr;

const char* kDmDefaults[] = {"default_dm.lst", "user_dm.lst"};
const char* kCpDefaults[] = {"default_cp.lst", "military_cp.lst", "user_cp.lst"};

bool containsNoCase(const char* text, const char* pattern) {
  if (!text || !pattern) return false;
  return strstr(text, pattern) || strcasestr(text, pattern);
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not expanded again and the loop ends. An empty search text would match everywhere and is
// refused.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  size_t p = 0;
  while ((p = s.find(from, p)) != std::string::npos) {
    s.replace(p, from.size(), to);
    p += to.size();
  }
}

// The name without the first occurrence of its extension (with its dot).
std::string withoutExtension(const char* text) {
  std::string s = text ? text : "";
  size_t slash = s.find_last_of("/\\");
  size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = s.find_last_of('.');
  // A dot counts only behind the first character of the last path part. "a.b/tool" has its last
  // dot in the folder and comes back whole, as does "dir/.cfg", whose dot opens the name.
  if (dot == std::string::npos || dot <= nameAt) return s;
  std::string ext = s.substr(dot);
  size_t first = s.find(ext);
  s.erase(first, ext.size());
  return s;
}

// Joins with a comma except in front of the first item: "a.c" and then "b.c" give "a.c,b.c".
// Repeated items are kept, and the result is cut to the field's width.
void appendItem(char* list, size_t size, const char* text) {
  std::string s = list;
  if (!s.empty()) s += ",";
  s += text ? text : "";
  textCopy(list, s.c_str(), size);
}

void removeFirst(char* list, size_t size, const char* text) {
  if (!text || !*text) return;
  std::string s = list;
  size_t p = s.find(text);
  if (p == std::string::npos) return;
  s.erase(p, strlen(text));
  textCopy(list, s.c_str(), size);
}

// Adds a heap copy that the list then owns. Returns 1 only when the name was really added; null,
// empty and already listed names (case ignored) give 0.
int addName(Array<char>& list, const char* name) {
  if (!name || !*name) return 0;
  for (int i = 0; i < list.nbElem(); i++)
    if (strCompareNoCase(list[i], name) == 0) return 0;
  char* copy = strdup(name);
  if (!copy) return 0;
  // The list did not take the copy, so it is still ours to free.
  if (!list.addElem(copy)) {
    free(copy);
    return 0;
  }
  return 1;
}

void removeName(Array<char>& list, const char* name) {
  if (!name) return;
  // Runs from the end because a deletion moves the later elements down; going forward would skip
  // the one after each match. MFREE matches the strdup in addName.
  for (int i = list.nbElem() - 1; i >= 0; i--)
    if (strCompareNoCase(list[i], name) == 0) list.delElem(i, MFREE);
}

int setText(char*& field, const char* text) {
  // Catches two nulls and also a caller passing the field's own pointer, which would otherwise be
  // freed before it is copied.
  if (field == text) return 0;
  if (field && text && strcmp(field, text) == 0) return 0;
  free(field);
  field = nullptr;
  // Empty text is stored as null, so the field is either null or a non-empty text here, and the
  // result is 0 when it was merely cleared.
  if (text && *text) {
    field = strdup(text);
    return 1;
  }
  return 0;
}

void readList(FILE* f, Array<char>& list) {
  int n = 0;
  if (textAtEnd(f) || fscanf(f, "%d\n", &n) != 1) return;
  // The count is only an upper limit. Reading stops at the first missing token, and addName drops
  // names already in the list, so it can grow by fewer than n.
  for (int i = 0; i < n; i++) {
    char name[512];
    if (!textReadToken(f, name, sizeof name)) break;
    addName(list, name);
  }
}

// The count line is written for an empty list too, as "0"; readList needs it to leave the file at
// the start of the next field.
void writeList(FILE* f, const Array<char>& list) {
  fprintf(f, "%d\n", list.nbElem());
  for (int i = 0; i < list.nbElem(); i++) fileWriteString(f, list[i]);
}

// Moves past a token that an older layout holds and no field takes, so that the following reads
// stay in step with the file.
void skipToken(FILE* f) {
  if (!textAtEnd(f)) fileReadString(f);
}

}  // namespace

void swapVersionFolders(const char* text, char* out, size_t size) {
  std::string s = text ? text : "";
  // The order matters: the 5 pass runs first and its result is picked up by the 6 pass, so
  // "C:/5/lib" becomes "C:/6/lib" and then "C:/7/lib". In the reverse order it would stop at 6.
  // Both separators are tried on each side, which covers mixed paths as well.
  for (const char* from : {"5", "6"}) {
    const char* to = from[0] == '5' ? "6" : "7";
    for (const char* sepA : {"\\", "/"})
      for (const char* sepB : {"\\", "/"})
        replaceAll(s, std::string(sepA) + from + sepB, std::string(sepA) + to + sepB);
  }
  textCopy(out, s.c_str(), size);
}

DbOptions* currentOptions() { return g_current; }

// The base frequency is passed as a number, so code that changes it on the current object must
// pass it again, as save, read and swapWith do. The two switches are passed as addresses inside
// the object, so they must be withdrawn before the object dies.
void setCurrentOptions(DbOptions* options) {
  g_current = options;
  rateSetOptionsBaseHz(options ? options->baseFrequency : 0);
  setShortcutExpansionSwitch(options ? &options->expandShortcuts : nullptr);
  setPlanSendSwitch(options ? &options->sendPlanChanges : nullptr);
}

// --- DbOptions ----------------------------------------------------------------------------

DbOptions::DbOptions() : list_dml("list_dml"), list_cmp("list_cmp") {
  // Without a data folder both symbol paths stay empty. reset does not touch them, so these
  // defaults also last through a later load until the file names others.
  if (const char* data = getCorvaneData()) {
    snprintf(symbolFile, sizeof symbolFile, "%s/Resource/ent_symbol.def", data);
    snprintf(symbol2525File, sizeof symbol2525File, "%s/Resource/ent_2525b.def", data);
  }
  // The build text fields have no initialisers; this call is what makes them valid empty strings.
  reset();
}

DbOptions::~DbOptions() {
  reset();   // frees the lists and texts
  // Withdraws the switch addresses that setCurrentOptions gave out, which would otherwise point
  // into a destroyed object.
  if (g_current == this) setCurrentOptions(nullptr);
}

void DbOptions::reset() {
  compilerFolder[0] = defines[0] = sources[0] = includeFolders[0] = compilerTools[0] = 0;
  linkOptions[0] = libraries[0] = ignoredLibraries[0] = libraryFolders[0] = 0;
  buildFolder[0] = targetName[0] = 0;
  // The names were made with strdup, hence MFREE for the elements.
  list_dml.clean(MFREE);
  list_cmp.clean(MFREE);
  free(batchPrologue);
  free(batchEpilogue);
  free(startPage);
  free(expandedBuildPath);
  // Must follow the frees: reset runs again on load and in the destructor, and a pointer left over
  // would be freed twice.
  batchPrologue = batchEpilogue = startPage = expandedBuildPath = nullptr;
  // Assigns only the base part, from a fresh object, so a switch declared in DbSwitches gets its
  // default back without being named here. Members declared in DbOptions itself are not reached by
  // this line.
  static_cast<DbSwitches&>(*this) = DbSwitches();
}

int DbOptions::load(const char* path) {
  // Comes before the path test and the open, so after a return of 0 the fields covered by reset
  // hold their defaults and not the previous database's values.
  reset();
  if (path && std::strlen(path) >= sizeof filePath) {
    // Cut to its field, the path would name another file.
    kernelReport("options file path of %zu characters is longer than %zu: not read\n",
                 std::strlen(path), sizeof filePath - 1);
    return 0;
  }
  if (path && *path) textCopy(filePath, path, sizeof filePath);
  FILE* f = fileOpen(filePath, "r");
  if (!f) return 0;
  // read reports nothing back: 1 means that the file was opened, and a short file simply leaves
  // its missing fields as they were.
  read(f);
  fclose(f);
  return 1;
}

int DbOptions::save(const char* path) {
  // The limit counts the closing zero: with a field of 256, a path of 255 characters is accepted
  // and one of 256 is refused.
  if (path && std::strlen(path) >= sizeof filePath) {
    kernelReport("options file path of %zu characters is longer than %zu: not written\n",
                 std::strlen(path), sizeof filePath - 1);
    return 0;
  }
  if (path && *path) textCopy(filePath, path, sizeof filePath);
  if (!commitFile(filePath, "options file", [this](FILE* f) {
        write(f);
        return 1;
      }))
    return 0;
  // Runs only after a successful commit. The division is whole-number: a step of 40 ms gives 25
  // Hz, one of 30 ms gives 33 Hz. A step of 0 is left out because it would divide by zero.
  if (asynchronous == 1 && asyncStepMs != 0) {
    baseFrequency = clockFrequency = 1000 / asyncStepMs;
    if (g_current == this) rateSetOptionsBaseHz(baseFrequency);
  }
  return 1;
}

// The order of these calls is the file format, and read's branches for the newest version must
// consume the same values in the same order. Adding or moving a value means a new version number
// here and a matching test in read.
void DbOptions::write(FILE* f) {
  // Always the newest number and not the version field, which after reading an older file holds
  // that file's version; saving therefore upgrades the file.
  fprintf(f, "%d\n", 610);
  fileWriteString(f, compilerFolder);
  fileWriteString(f, compilerTools);
  fileWriteString(f, buildFolder);
  fileWriteString(f, defines);
  fileWriteString(f, linkOptions);
  fileWriteString(f, targetName);
  fileWriteString(f, sources);
  fileWriteString(f, includeFolders);
  fileWriteString(f, libraries);
  fileWriteString(f, ignoredLibraries);
  fileWriteString(f, libraryFolders);
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", generalOption1, sendPlanChanges,
          generalOption2, generalOption3, autoStart, quietRuntimeMsgs, generalOption4,
          geodesicRoads, generalOption5);
  fprintf(f, "%d\t%d\t%d\t%d\n", runtimeLibrary, targetKind, entityPoolFlag, generalOption6);
  fprintf(f, "%d\t%d\n", latLonDecimal, generalOption7);
  fprintf(f, "%d\n", generalOption8);
  fileWriteText(f, batchPrologue);
  fileWriteText(f, batchEpilogue);
  // The constant 0 keeps a place on the line that no field uses; read passes nullptr at the same
  // position.
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", baseFrequency, clockFrequency, asyncStepMs, 0,
          asynchronous, worldCoordType, mapBackground, watchersEnabled);
  writeList(f, list_dml);
  writeList(f, list_cmp);
  fprintf(f, "%d\t%d\t%d\t%f\t%f\t%f\t%d\n", generalOption9, displayRecord.value1,
          displayRecord.value2, displayRecord.reals[0], displayRecord.reals[1],
          displayRecord.reals[2], displayRecord.colour);
  fprintf(f, "%d\t%d\n", generalOption10, expandShortcuts);
  fprintf(f, "%d\t%d\n", debugBuild, linkDebugInfo);
  fileWriteText(f, startPage);
  fprintf(f, "%d\t%d\t%d\n", optimisation, wholeProgramOpt, usedModelsOnly);
  fprintf(f, "%d\t%d\n", usedFeaturesOnly, usedSpritesOnly);
  fprintf(f, "%d\t%f\t%f\n", generalOption11, reals[0], reals[1]);
  fprintf(f, "%d\n", latitudeScaling);
  fprintf(f, "%d\n", keepGeoCentre);
  fprintf(f, "%d\n", mapAreaOption);
  fprintf(f, "%d\n", largeAddressAware);
  fileWriteString(f, symbolFile);
  fileWriteString(f, symbol2525File);
}

// The file is purely positional. Each version test decides whether a value is present at this
// point, so one wrong boundary shifts everything after it. A file without a version number changes
// nothing.
void DbOptions::read(FILE* f) {
  int v = 0;
  if (!f || fscanf(f, "%d\n", &v) != 1) return;
  version = v;
  // Scratch for the fields that must go through a setter, wider than the fields themselves; the
  // setter then normalises and cuts the text.
  char text[2048];
  textReadToken(f, compilerFolder, sizeof compilerFolder);
  textReadToken(f, compilerTools, sizeof compilerTools);
  // The setter swaps old version folders and drops the cached expansion, which a direct copy into
  // buildFolder would leave outdated.
  if (textReadToken(f, text, sizeof text)) setBuildPath(text);
  textReadToken(f, defines, sizeof defines);
  textReadToken(f, linkOptions, sizeof linkOptions);
  if (textReadToken(f, text, sizeof text)) setTargetName(text);
  textReadToken(f, sources, sizeof sources);
  textReadToken(f, includeFolders, sizeof includeFolders);
  if (textReadToken(f, text, sizeof text)) setLibraries(text);
  textReadToken(f, ignoredLibraries, sizeof ignoredLibraries);
  textReadToken(f, libraryFolders, sizeof libraryFolders);

  // The number lines of lines 13 and 14, by version.
  auto assign = [f](std::initializer_list<int*> targets) { textReadIntsTo(f, targets); };
  int* rtl = &runtimeLibrary;
  int* tk = &targetKind;
  int* epf = &entityPoolFlag;
  // Up to version 26 the general and the build numbers share one call; up to 32 they still do,
  // after one extra token. From 33 on they are read by two calls. Version 100, for example, falls
  // in the branch up to 130: six numbers, with sendPlanChanges second, then four build numbers.
  if (v <= 26) {
    assign({&generalOption1, &quietRuntimeMsgs, &generalOption4, nullptr, nullptr, rtl, tk, epf,
            nullptr, nullptr});
  } else if (v <= 28) {
    skipToken(f);
    assign({&generalOption1, &quietRuntimeMsgs, &generalOption4, nullptr, rtl, tk, epf, nullptr});
  } else if (v <= 32) {
    skipToken(f);
    assign({&generalOption1, &generalOption2, &quietRuntimeMsgs, &generalOption4, nullptr, rtl,
            tk, epf, nullptr});
  } else if (v <= 45) {
    skipToken(f);
    assign({&generalOption1, &generalOption2, &generalOption3, &quietRuntimeMsgs, &generalOption4,
            nullptr});
    assign({rtl, tk, epf, nullptr});
  } else if (v <= 99) {
    assign({&generalOption1, &generalOption2, &generalOption3, &quietRuntimeMsgs,
            &generalOption4});
    assign({rtl, tk, epf, &generalOption6});
  } else if (v <= 130) {
    assign({&generalOption1, &sendPlanChanges, &generalOption2, &generalOption3,
            &quietRuntimeMsgs, &generalOption4});
    assign({rtl, tk, epf, &generalOption6});
  } else if (v <= 144) {
    assign({&generalOption1, &sendPlanChanges, &generalOption2, &generalOption3,
            &quietRuntimeMsgs, &generalOption4, &geodesicRoads});
    // Versions 145 to 315 add generalOption5 but not autoStart, except 311, which already has the
    // nine-number line and so goes to the last branch with 316 and above.
    assign({rtl, tk, epf, &generalOption6});
  } else if (v != 311 && v <= 315) {
    assign({&generalOption1, &sendPlanChanges, &generalOption2, &generalOption3,
            &quietRuntimeMsgs, &generalOption4, &geodesicRoads, &generalOption5});
    assign({rtl, tk, epf, &generalOption6});
  } else {
    assign({&generalOption1, &sendPlanChanges, &generalOption2, &generalOption3, &autoStart,
            &quietRuntimeMsgs, &generalOption4, &geodesicRoads, &generalOption5});
    assign({rtl, tk, epf, &generalOption6});
  }
  // Version 46 to 209 files have neither line, 210 to 330 only the first, and 331 onwards both.
  if (v >= 46) {
    if (v >= 210) assign({&latLonDecimal, &generalOption7});
    if (v > 330) assign({&generalOption8});
  }
  if (!textAtEnd(f)) {
    // The new text is read before the old one is freed, and at the end of the file the old one
    // stays.
    char* t = fileReadText(f);
    free(batchPrologue);
    batchPrologue = t;
  }
  if (!textAtEnd(f)) {
    char* t = fileReadText(f);
    free(batchEpilogue);
    batchEpilogue = t;
  }
  // Files up to version 424 carry no clock frequency, so it follows the base frequency; up to 75
  // the watcher switch is missing too and is turned on.
  if (v <= 75) {
    assign({&baseFrequency, &asyncStepMs, nullptr, &asynchronous, &worldCoordType,
            &mapBackground});
    watchersEnabled = 1;
    clockFrequency = baseFrequency;
  } else if (v <= 424) {
    assign({&baseFrequency, &asyncStepMs, nullptr, &asynchronous, &worldCoordType, &mapBackground,
            &watchersEnabled});
    clockFrequency = baseFrequency;
  } else {
    assign({&baseFrequency, &clockFrequency, &asyncStepMs, nullptr, &asynchronous,
            &worldCoordType, &mapBackground, &watchersEnabled});
  }
  if (v > 108) {
    // The defaults go in first, and addName ignores repeats, so the stored names that follow add
    // only what is new. Versions 109 to 309 have two tokens here in place of the lists.
    restoreDefaultLists(40);
    restoreDefaultLists(18);
    if (v >= 310) {
      readList(f, list_dml);
      readList(f, list_cmp);
    } else {
      skipToken(f);
      skipToken(f);
    }
  }
  if (v > 122 && !textAtEnd(f)) {
    // The locals start from the present values and are copied back by the number of conversions
    // made, so a broken line changes only the fields before the break. With k equal to 4,
    // generalOption9, both short values and reals[0] are taken; a negative k takes nothing.
    short s1 = displayRecord.value1, s2 = displayRecord.value2;
    float r[3] = {displayRecord.reals[0], displayRecord.reals[1], displayRecord.reals[2]};
    int colour = displayRecord.colour;
    if (v >= 518) {
      int g9 = generalOption9;
      int k = fscanf(f, "%d\t%hd\t%hd\t%f\t%f\t%f\t%d\n", &g9, &s1, &s2, &r[0], &r[1], &r[2],
                     &colour);
      if (k >= 1) generalOption9 = g9;
      if (k >= 2) displayRecord.value1 = s1;
      if (k >= 3) displayRecord.value2 = s2;
      for (int i = 0; i < 3; i++)
        if (k >= 4 + i) displayRecord.reals[i] = r[i];
      if (k >= 7) displayRecord.colour = colour;
    } else {
      // The shorter form before version 518 has one short value, two reals and the colour; value2
      // and reals[2] keep what they had.
      int k = fscanf(f, "%hd\t%f\t%f\t%d\n", &s1, &r[0], &r[1], &colour);
      if (k >= 1) displayRecord.value1 = s1;
      if (k >= 2) displayRecord.reals[0] = r[0];
      if (k >= 3) displayRecord.reals[1] = r[1];
      if (k >= 4) displayRecord.colour = colour;
    }
  }
  if (v >= 128 && v <= 309) skipToken(f);
  // The number line of these versions has no generalOption5, so it is derived from worldCoordType.
  // This has to wait until the frequency line above has been read.
  if (v <= 144) generalOption5 = worldCoordType;
  if (v > 165) assign({&generalOption10, &expandShortcuts});
  // From version 570 the line holds two numbers, from 168 to 569 one, with linkDebugInfo then set
  // to 0. Reading goes through shorts because %hd needs them, and a failed conversion keeps the
  // old value.
  if (v >= 570) {
    short a = debugBuild, b = linkDebugInfo;
    int k = textAtEnd(f) ? 0 : fscanf(f, "%hd\t%hd\n", &a, &b);
    if (k >= 1) debugBuild = a;
    if (k >= 2) linkDebugInfo = b;
  } else if (v >= 168) {
    short a = debugBuild;
    if (!textAtEnd(f) && fscanf(f, "%hd\n", &a) == 1) debugBuild = a;
    linkDebugInfo = 0;
  }
  if (v > 168 && !textAtEnd(f)) {
    char* t = fileReadText(f);
    if (t) {
      free(startPage);
      startPage = t;
      // An empty page, or one whose text mentions an installation or the blank page in any letter
      // case, is pointed at the present installation's blank page. Other addresses are kept as
      // stored.
      if (!*t || containsNoCase(t, "release") || containsNoCase(t, "corvane") ||
          containsNoCase(t, "blank_page")) {
        const char* inst = getCorvaneDir();
        std::string folder = inst ? inst : "";
        while (!folder.empty() && folder[0] == '/') folder.erase(0, 1);
        std::string page = "file:///" + folder + "/Data/Resource/blank_page.html";
        free(startPage);
        startPage = strdup(page.c_str());
      }
    }
  }
  // These files have no optimisation line, and the runtime library read further up is replaced by
  // 1. The line then grows with the version: one number up to 235, two up to 267, three after
  // that.
  if (v <= 217) {
    runtimeLibrary = 1;
  } else if (v <= 235) {
    assign({&optimisation});
  } else if (v <= 267) {
    assign({&optimisation, &wholeProgramOpt});
  } else {
    assign({&optimisation, &wholeProgramOpt, &usedModelsOnly});
  }
  if (v > 262) assign({&usedFeaturesOnly, &usedSpritesOnly});
  if (v > 265 && !textAtEnd(f)) {
    int g = generalOption11;
    float a = reals[0], b = reals[1];
    int k = fscanf(f, "%d\t%f\t%f\n", &g, &a, &b);
    if (k >= 1) generalOption11 = g;
    if (k >= 2) reals[0] = a;
    if (k >= 3) reals[1] = b;
  }
  if (v > 275) assign({&latitudeScaling});
  if (v > 394) assign({&keepGeoCentre});
  if (v >= 460) assign({&mapAreaOption});
  if (v > 566) assign({&largeAddressAware});
  if (v >= 416) {
    if (textReadToken(f, text, sizeof text)) setSymbolFile(text);
    if (textReadToken(f, text, sizeof text)) setSymbol2525File(text);
  }
  // Applied after the whole file is read, and also for versions whose file lacks the value.
  setLatLonDecimal(latLonDecimal);
  // White in a file older than version 479 becomes the default grey of new options; from 479 on a
  // stored white is kept.
  if (v < 479 && mapBackground == 0xFFFFFF) mapBackground = 0xEEEEEE;
  // Other options objects can be read without disturbing the rates of the loaded database.
  if (g_current == this) rateSetOptionsBaseHz(baseFrequency);
}

// With HOME set to "/u", "$(HOME)/build" gives "/u/build". Only a variable at the start, after
// optional blanks, is looked up. The text belongs to this object: callers must not free it, nor
// keep it across a folder change, a reset or a swap. The environment is read when the cache is
// filled, so a later change to the variable does not show.
const char* DbOptions::getBuildPath() {
  if (expandedBuildPath) return expandedBuildPath;
  std::string s = buildFolder;
  size_t start = s.find_first_not_of(' ');
  if (start != std::string::npos && s.compare(start, 2, "$(") == 0) {
    size_t close = s.find(')', start + 2);
    if (close != std::string::npos) {
      std::string name = s.substr(start + 2, close - start - 2);
      const char* value = name.empty() ? nullptr : getenv(name.c_str());
      if (value) replaceAll(s, "$(" + name + ")", value);
    }
  }
  expandedBuildPath = strdup(s.c_str());
  return expandedBuildPath;
}

void DbOptions::setBuildPath(const char* text) {
  char swapped[sizeof buildFolder];
  swapVersionFolders(text, swapped, sizeof swapped);
  // Both texts are cut to the same width, so the comparison is exact, and setting the same folder
  // again keeps pointers from getBuildPath valid.
  if (strcmp(swapped, buildFolder) != 0) {
    free(expandedBuildPath);
    expandedBuildPath = nullptr;
  }
  textCopy(buildFolder, swapped, sizeof buildFolder);
}

// "engine.exe" is stored as "engine"; the extension is given separately by targetExtension from
// targetKind.
void DbOptions::setTargetName(const char* text) {
  textCopy(targetName, withoutExtension(text).c_str(), sizeof targetName);
}

const char* DbOptions::targetExtension() const {
  switch (targetKind) {
    case 0: return "exe";
    case 1:
    case 2: return "dll";
    default: return "???";
  }
}

void DbOptions::addSource(const char* text) { appendItem(sources, sizeof sources, text); }
void DbOptions::addLibrary(const char* text) { appendItem(libraries, sizeof libraries, text); }
void DbOptions::removeSource(const char* text) { removeFirst(sources, sizeof sources, text); }
void DbOptions::removeLibrary(const char* text) { removeFirst(libraries, sizeof libraries, text); }

void DbOptions::setLibraries(const char* text) {
  std::string list = text ? text : "";
  // Done on the full text before the cut, so that surplus blanks do not use up the field's width.
  collapseBlanks(&list);
  textCopy(libraries, list.c_str(), sizeof libraries);
}

int DbOptions::setBatchPrologue(const char* text) { return setText(batchPrologue, text); }
int DbOptions::setBatchEpilogue(const char* text) { return setText(batchEpilogue, text); }

void DbOptions::setStartPage(const char* text) {
  free(startPage);
  startPage = text ? strdup(text) : nullptr;
}

int DbOptions::addDataModelList(const char* name) { return addName(list_dml, name); }
int DbOptions::addComponentList(const char* name) { return addName(list_cmp, name); }
void DbOptions::removeDataModelList(const char* name) { removeName(list_dml, name); }
void DbOptions::removeComponentList(const char* name) { removeName(list_cmp, name); }

// Can be repeated at will, since names already listed are skipped; existing entries stay, and a
// kind other than 40 or 18 does nothing.
void DbOptions::restoreDefaultLists(int kind) {
  if (kind == 40)
    for (const char* n : kDmDefaults) addName(list_dml, n);
  else if (kind == 18)
    for (const char* n : kCpDefaults) addName(list_cmp, n);
}

void DbOptions::setSymbolFile(const char* path) {
  swapVersionFolders(path, symbolFile, sizeof symbolFile);
}

void DbOptions::setSymbol2525File(const char* path) {
  swapVersionFolders(path, symbol2525File, sizeof symbol2525File);
}

int DbOptions::compilerVersion() const {
  static const struct { const char* text; int code; } table[] = {
      {"\\vc98", 1}, {"\\vc7", 2}, {"2003", 2}, {"studio 8", 3}, {"Visual Studio 9.0", 4},
      {"Visual Studio 10.0", 5}, {"Visual Studio 11.0", 6}, {"Visual Studio 14.0", 7}};
  // The first match in table order wins. A folder ending in "Microsoft Visual Studio 10.0/VC"
  // gives 5, and "/VC98" gives 1 through the second test, which swaps the leading backslash for a
  // slash. With no match the user's preferred compiler decides.
  for (const auto& t : table) {
    if (containsNoCase(compilerFolder, t.text)) return t.code;
    // The folder may be stored with '/' separators on this platform.
    if (t.text[0] == '\\') {
      std::string slash = std::string("/") + (t.text + 1);
      if (containsNoCase(compilerFolder, slash.c_str())) return t.code;
    }
  }
  return preferences()->defaultCompiler;
}

const char* DbOptions::compilerVersionName() const { return vcVersionName(compilerVersion()); }

// For code 5 on a 64-bit host the result is "C:\Program Files (x86)\Microsoft Visual Studio
// 10.0\Common7\Tools\vsvars32.bat". Each tail needs exactly two %s, for the base and the batch
// file.
const char* DbOptions::vsvarsPath() const {
  const char* tail;
  switch (compilerVersion()) {
    case 4: tail = "%s 9.0\\%s"; break;
    case 5: tail = "%s 10.0\\%s"; break;
    case 6: tail = "%s 11.0\\%s"; break;
    case 7: tail = "%s 14.0\\%s"; break;
    default: {
      // The empty result comes from strGetNew as well, so callers handle every result the same
      // way.
      char* empty = strGetNew(1);
      empty[0] = 0;
      return empty;
    }
  }
  char base[128];
  snprintf(base, sizeof base, "C:\\Program Files%s\\Microsoft Visual Studio",
           preferences()->host64 ? " (x86)" : "");
  char* out = strGetNew(256);
  snprintf(out, 256, tail, base, "Common7\\Tools\\vsvars32.bat");
  return out;
}

// --- DbStub -----------------------------------------------------------------------------------

int DbStub::read(FILE* f, int version) {
  // Virtual, so a derived record drops its own content before reading.
  clear();
  int value = 0, count = 0;
  if (fscanf(f, "%d\n", &value) != 1) return 0;
  if (fscanf(f, "%d\n", &count) != 1) return 0;
  // The tokens are read only to move the file on. On the three zeros that write produces, the
  // count is 0, the loop is skipped, and the third zero is taken by the version test below.
  for (int i = 0; i < count; i++) {
    if (textAtEnd(f)) return 0;
    fileReadString(f);
  }
  if (version > 81 && fscanf(f, "%d\n", &value) != 1) return 0;
  return 1;
}

int DbStub::write(FILE* f) {
  fprintf(f, "0\n0\n0\n");
  return 1;
}

// Goes field by field because the class cannot be copied and has reference members; those stay
// bound to their own object and so show the exchanged values. A new setting needs its own line
// here, or it stays behind with the old object.
void DbOptions::swapWith(DbOptions& o) {
  using std::swap;
  swap(generalOption1, o.generalOption1);
  swap(sendPlanChanges, o.sendPlanChanges);
  swap(generalOption8, o.generalOption8);
  swap(generalOption2, o.generalOption2);
  swap(generalOption3, o.generalOption3);
  swap(autoStart, o.autoStart);
  swap(quietRuntimeMsgs, o.quietRuntimeMsgs);
  swap(watchersEnabled, o.watchersEnabled);
  swap(generalOption4, o.generalOption4);
  swap(version, o.version);
  swap(baseFrequency, o.baseFrequency);
  swap(clockFrequency, o.clockFrequency);
  swap(asyncStepMs, o.asyncStepMs);
  swap(asynchronous, o.asynchronous);
  swap(runtimeLibrary, o.runtimeLibrary);
  swap(targetKind, o.targetKind);
  swap(worldCoordType, o.worldCoordType);
  swap(debugBuild, o.debugBuild);
  swap(linkDebugInfo, o.linkDebugInfo);
  swap(optimisation, o.optimisation);
  swap(wholeProgramOpt, o.wholeProgramOpt);
  swap(usedFeaturesOnly, o.usedFeaturesOnly);
  swap(usedSpritesOnly, o.usedSpritesOnly);
  swap(usedModelsOnly, o.usedModelsOnly);
  swap(largeAddressAware, o.largeAddressAware);
  swap(mapBackground, o.mapBackground);
  swap(entityPoolFlag, o.entityPoolFlag);
  swap(geodesicRoads, o.geodesicRoads);
  swap(generalOption5, o.generalOption5);
  swap(generalOption9, o.generalOption9);
  swap(mapAreaOption, o.mapAreaOption);
  swap(expandShortcuts, o.expandShortcuts);
  swap(generalOption10, o.generalOption10);
  swap(latitudeScaling, o.latitudeScaling);
  swap(keepGeoCentre, o.keepGeoCentre);
  swap(latLonDecimal, o.latLonDecimal);
  swap(generalOption7, o.generalOption7);
  swap(displayRecord, o.displayRecord);
  swap(generalOption11, o.generalOption11);
  swap(reals, o.reals);
  swap(filePath, o.filePath);
  swap(symbolFile, o.symbolFile);
  swap(symbol2525File, o.symbol2525File);
  swap(compilerFolder, o.compilerFolder);
  swap(defines, o.defines);
  swap(sources, o.sources);
  swap(includeFolders, o.includeFolders);
  swap(compilerTools, o.compilerTools);
  swap(linkOptions, o.linkOptions);
  swap(libraries, o.libraries);
  swap(ignoredLibraries, o.ignoredLibraries);
  swap(libraryFolders, o.libraryFolders);
  swap(buildFolder, o.buildFolder);
  swap(targetName, o.targetName);
  // The lists change places in three moves through an empty temporary, without copying the names
  // one by one here.
  for (auto lists : {std::make_pair(&list_dml, &o.list_dml), std::make_pair(&list_cmp, &o.list_cmp)}) {
    Array<char> tmp;
    tmp.moveFrom(*lists.first);
    lists.first->moveFrom(*lists.second);
    lists.second->moveFrom(tmp);
  }
  // Only the pointers change hands, so each text still has one owner, and the cached path travels
  // with the folder it was made from.
  swap(batchPrologue, o.batchPrologue);
  swap(batchEpilogue, o.batchEpilogue);
  swap(startPage, o.startPage);
  swap(expandedBuildPath, o.expandedBuildPath);
  swap(generalOption6, o.generalOption6);
  // The current object is still the same one but now has another base frequency, so the rates must
  // be told, whichever side of the swap it is on.
  if (g_current == this) rateSetOptionsBaseHz(baseFrequency);
  if (g_current == &o) rateSetOptionsBaseHz(o.baseFrequency);
}
