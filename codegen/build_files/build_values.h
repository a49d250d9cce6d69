// What the build files of a database's engine decide, computed before anything is written: the
// names and folders (N, B, G, I, ...), the conditions each feature turns on, the source and
// library lists; and the helpers the engine makefile, its CMake file and the COM server's
// makefile share (the text helpers, the link libraries, the all-or-none writing of the files).
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "codegen/build_files/gen_build_files.h"

class Database;
class ViewerList;
class ViewerDef;
class ModelList;
class SFilRep;
class GlStRep;

namespace buildfiles {

typedef std::vector<std::string> Texts;

// A text split at ',' (runs of separators count as one: no entry is empty).
Texts explode(const std::string& text);
// The text without its leading and trailing blanks and tabs.
std::string trim(const std::string& s);
bool contains(const std::string& s, const char* part);
// The file name of a path (after the last '/' or '\\').
std::string fileName(const std::string& path);
// The file name without extension.
std::string baseOf(const std::string& path);
bool hasExtension(const std::string& path);
// The object stem: the file name with every ".cpp", then ".cxx", then ".c" removed.
std::string objectStem(const std::string& path);
bool hasFolder(const std::string& path);

// Everything the makefiles decide, computed before anything is written.
struct MakeValues {
  std::string N, B, C, W, S, E, X, L, R, O, D, I, G, M;
  std::string F;   // the base of the generated sources' names, as the driver writes them
  int V = 0;
  bool debug = false, win64 = false, dll = false;
  // Conditions.
  bool osg = false, osgEarth = false, triton = false, silverLining = false, titan = false;
  bool nimbrel = false, qtGui = false, windowed = false, matlab = false, simulink = false;
  bool glStudio = false, sql = false, cigi = false, dds = false, hla = false, orbits = false;
  bool ddsLive = false, ddsIdl = false;   // the DDS manager is live; it writes "<N>_dds.idl"
  int stanagEdition = 0;   // the STANAG 4586 manager is live: its edition
  bool hmiDrawn = false;   // the database's HMI drawing mode is not 0
  int viewerKind = -1;
  ViewerList* viewers = nullptr;
  ViewerDef* viewerDef = nullptr;
  ModelList* models = nullptr;
  SFilRep* slk = nullptr;   // the first Simulink model
  std::vector<GlStRep*> glModels;
  Texts U, Lu, Fu;
  Texts rtiIncludes;
  std::string rtiOptions;
};

MakeValues computeValues(Database& db, const char* name, const MakefileFolders& folders);
// The engine's name: the options' target name, else the preferences' default database name.
std::string engineName(Database& db);
// Step A2: the standard sources of the install folder in the options' additional sources.
void editSources(Database& db, MakeValues& v);
// The source list U, the user libraries Lu and the library folders Fu.
void assembleLists(Database& db, MakeValues& v);

// The compiler's program database of compiler codes 5 and 7, else null.
const char* idbName(int V);
// Pieces each followed by a line continuation (kMakContinued) but the last.
void pieces(FILE* f, const Texts& list);
// An inference rule of a makefile (kMakInferenceRule): the sources' ending, the outputs'
// ending (obj or sbr) and the blanks that close its four lines.
struct InferenceRule {
  const char* from;
  const char* to;
  const char* ends[4];
};
// The rules' text, each rule followed by after.
std::string inferenceRules(std::initializer_list<InferenceRule> rules, const char* after);
// The link line's libraries: the system ones the user does not list (a user library equal to
// a system one is written once, in the user's place), the user's, then "corvane<D>" unless
// the user names it.
void writeLinkLibraries(FILE* f, const Texts& system, const MakeValues& v);

// Writes the files through temporary files beside them; all or none replace their targets. A
// file that already holds its text is left as it is (its time kept) and its path added to
// unchanged (when given). False with one line in problems when one cannot be written.
bool writeAll(const std::vector<std::pair<std::string, std::string>>& all, std::vector<std::string>& problems,
              std::vector<std::string>* unchanged);

}  // namespace buildfiles
