// The database main file ("<folder>/F/F.db"): Database::load on the input. A database that
// loads is saved, loaded from that save and saved again, and both saves must hold the same
// files byte for byte: what the writer wrote must read back as what it was.
// The one normalising round allowed: writing a text block puts the text into the block's form
// (fileWriteText, core/text_io.h: a lone CR reads back as a space, a run of empty lines keeps
// one, leading spaces are stored as markers), so a hand-made text may change once. The loaded
// database is therefore saved twice, and the second save, which writes the texts as the first
// left them, is the one compared. A main file of an older version (its first line) is upgraded
// by its first save, and some old fields have no form in the current version (a cycle rate of
// period 0 is held as read, and the current form reads it as 1): such a file gets one whole
// round more, its upgraded save loaded and saved before the compared pair.
// The last byte of the input picks the save's form (odd: everything in the main file; even:
// the scenarios' and members' files of the folder beside it). A first save that refuses the
// database (content this build cannot write, with its message) ends the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/base_item.h"
#include "fuzz/fuzz_support.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "db_main round trip: %s %s\n", what, detail.c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzTrimLog();
  const std::string parent = fuzzInstall() + "/dbs";
  if (!fuzzWriteFile(parent + "/F/F.db", data, size)) return 0;
  preferences()->saveWithoutFolder = size > 0 ? data[size - 1] & 1 : 1;
  const std::string normalising = fuzzInstall() + "/saved0";
  const std::string first = fuzzInstall() + "/saved1";
  const std::string second = fuzzInstall() + "/saved2";
  if (!fuzzFreshFolder(normalising) || !fuzzFreshFolder(first) || !fuzzFreshFolder(second))
    return 0;
  {
    Database db;
    if (!db.load(parent.c_str(), "F")) return 0;
    if (!db.save(normalising.c_str(), "F")) return 0;
    if (!db.save(first.c_str(), "F"))
      fail("a database saved once cannot be saved again:", db.messages ? db.messages : "");
  }
  // The save compared with the next one: the first, or the upgraded one of an older file.
  std::string compared = first;
  if (std::atoi(std::string(reinterpret_cast<const char*>(data), size).c_str()) <
      DB_FILE_VERSION) {
    compared = fuzzInstall() + "/upgraded";
    if (!fuzzFreshFolder(compared)) return 0;
    Database db;
    if (!db.load(first.c_str(), "F")) fail("the upgrading save does not load:", first + "/F");
    if (!db.save(compared.c_str(), "F"))
      fail("what the upgrading save wrote cannot be saved again:", db.messages ? db.messages : "");
  }
  {
    Database db;
    if (!db.load(compared.c_str(), "F")) fail("the first save does not load:", compared + "/F");
    if (!db.save(second.c_str(), "F"))
      fail("what the first save wrote cannot be saved again:", db.messages ? db.messages : "");
  }
  const std::string differs = fuzzFolderDifference(compared, second);
  if (differs.empty()) return 0;
  // Every options file read holds the default lists of model classes (the reader adds them
  // before the stored lists), while a database whose folder has no options file keeps options
  // without them: its first save writes no lists, and the database saved from that holds the
  // defaults. So the options file alone may change once more, and from there on nothing does.
  const std::string options = "/F/F.opt";
  if (differs != options || !fuzzFolderDifference(compared, second, options).empty())
    fail("the second save changed", compared + differs + " (" + second + differs + ")");
  const std::string third = fuzzInstall() + "/saved3";
  if (!fuzzFreshFolder(third)) return 0;
  Database db;
  if (!db.load(second.c_str(), "F")) fail("the second save does not load:", second + "/F");
  if (!db.save(third.c_str(), "F"))
    fail("what the second save wrote cannot be saved again:", db.messages ? db.messages : "");
  const std::string again = fuzzFolderDifference(second, third);
  if (!again.empty()) fail("the third save changed", second + again + " (" + third + again + ")");
  return 0;
}
