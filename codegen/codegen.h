// The code generator: a loaded database turned into the sources of its engine program
// ("db_config.h", "<N>_hdr.h", "<N>_intf.cpp", "<N>_code.cpp"). The driver writes the fixed
// text of each file and, at fixed places, asks the database's object families to write their
// share by section (`GenSection`); the families are one ordered list in the driver
// (codegen/driver/gen_family_list.cpp).
//
// Everything is formatted into memory first and checked; only then are the files written,
// into a temporary folder on the out folder's file system (inside it when it exists, else
// beside it), each replacing its namesake only when its content differs (an unchanged file
// keeps its time). On any failure the temporary folder is removed and the out folder is left
// as it was.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

class Database;

// Installs the generator: the services through which database objects describe and generate
// themselves (dbobj/services.h). Once per process,
// after the kernel's installs.
void installCodeGen();

struct GenOptions {
  // N, the name of the generated files (without ".db"), stored in the database for the next
  // call; null: the name stored by the previous call (none: nothing is generated).
  const char* name = nullptr;
  // The watcher switch: the logics' watchers are generated only when it is on. Nothing in the
  // programs turns it on.
  bool watchers = false;
  // The "standard RTI" dialect of the HLA federates of the IEEE 1516-2010 and HLA 1.3 kinds:
  // the standard API's forms where the federate's text is one vendor's (codegen/README.md).
  // Off by default; corvane_gen --standard-rti turns it on.
  bool standardRti = false;
};

struct GenFile {
  std::string name;   // file name in the out folder
  bool written = false;   // false: unchanged
};

struct GenReport {
  std::vector<GenFile> files;
  // Diagnostics, one line each ("Cannot generate: ...", "Cannot create <...>! error: ...").
  std::vector<std::string> problems;
  int written = 0;
  int unchanged = 0;
};

// The four texts of a database, formatted in memory (no file touched).
struct GenTexts {
  std::string configName, headerName, intfName, codeName;   // file names
  std::string config, header, intf, code;
  // The DDS data types as IDL ("<N>_dds.idl"); both empty when the DDS manager is not live.
  std::string ddsIdlName, ddsIdl;
  // Files beside the sources (path relative to the out folder, text), such as the federate's
  // "include/hla13/crv_header.h".
  std::vector<std::pair<std::string, std::string>> sideFiles;
};

// Formats the four sources of the loaded database under the name N (options.name, else the
// stored name). 1 done; 0 with lines in problems (an empty name, or input that cannot become
// C++: see checkGenerationInput). The whole-database checks are generateDatabase's.
int genSources(Database& db, const GenOptions& options, GenTexts& texts,
               std::vector<std::string>& problems);

// The whole-database checks (Database::checkAll, then checkDataAll), genSources, then the files
// written into outFolder as described above. 1 done; 0 refused or failed (report.problems says
// why, a failed check with the lines of its text; nothing in outFolder changed, and a database
// that fails its check has nothing generated at all).
int generateDatabase(Database& db, const char* outFolder, const GenOptions& options,
                     GenReport& report);

// Names that become C++ identifiers and user code texts, checked before anything is written:
// one line "Cannot generate: <kind> <name> (id <n>): <reason>" per fault. 1 when clean.
int checkGenerationInput(Database& db, std::vector<std::string>& problems);

// The text report of the database: its summary (Database::describe), then the summary of every
// logic (with its elements and groups) and of every knowledge and its contexts, of every batch
// and formation, of every model followed by its members, and of the scenarios' behaviour
// attachments, in list order.
void describeDatabase(Database& db, std::ostream& report);

// The rest of every line of text that follows an occurrence of marker, joined without
// separators; "" for a null text. A line ends at LF, CR or the end of the text.
std::string extractComments(const char* text, const char* marker);

// text as the inside of a C++ string literal: '"', '\\', line ends, tabs and other control
// characters escaped. Null gives "".
std::string cLiteral(const char* text);
