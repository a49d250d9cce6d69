// The database's files: its main file written and read, the save into its folder (recovering
// one that was killed), the load of a folder or of a runtime copy, the take-over of a loaded
// database, and the templates a new database starts from.
#include "database/database.h"
#include "database/database_internal.h"

#include "core/kernel_flavour.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "core/folders.h"
#include "core/id_counter.h"
#include "core/paths.h"
#include "core/rates.h"
#include "core/text_io.h"
#include "database/file_commit.h"
#include "database/kernel_setup.h"
#include "database/validation_set.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/services.h"
#include "platform/fs.h"
#include "core/whole_file.h"

using namespace database_internal;

namespace {

// An empty path answers false without touching the disk, and so does a path that names a plain
// file.
bool dirExistsAt(const std::string& path) {
  FsInfo info;
  return !path.empty() && fsStat(path.c_str(), &info) && info.isDir;
}

// Existence is tested by opening for reading, so a file that is there but cannot be opened counts
// as absent.
bool fileExistsAt(const std::string& path) {
  FILE* f = fileOpen(path.c_str(), "r");
  if (!f) return false;
  fclose(f);
  return true;
}

// The ID file of the folder holds a number.
bool idFileHasLine(const std::string& folder) {
  FILE* f = fileOpen(joinPath(folder, "last_id.txt").c_str(), "r");
  if (!f) return false;
  int value = 0;
  // The number itself is not judged here: 0 or a negative value also counts as a line. An empty
  // file or one that starts with text gives false.
  bool ok = fscanf(f, "%d", &value) == 1;
  fclose(f);
  return ok;
}

// A save killed before its end: a committed one is finished, the temporary files of one that
// was not are removed, so that the load reads the old or the new database whole.
void recoverInterruptedSave(const std::string& dir) {
  // Runs before the .db file is opened by loadFiles and before save starts its own batch, so
  // neither meets the leftovers of the earlier save. The outcome is only reported: the caller goes
  // on even when recovery ends in an error.
  const WholeFileRecovery done = wholeFileRecover(dir.c_str());
  if (done.marker && done.badMarker)
    kernelReport("database load: %s/%s is no commit marker; removed\n", dir.c_str(),
                 kWholeFileMarker);
  if (done.renamed)
    kernelReport("database load: the interrupted save of %s finished (%d files renamed)\n",
                 dir.c_str(), done.renamed);
  if (done.removed)
    kernelReport("database load: %d temporary files of an interrupted save removed from %s\n",
                 done.removed, dir.c_str());
  if (!done.error.empty())
    kernelReport("database load: cannot finish the interrupted save of %s: %s\n", dir.c_str(),
                 done.error.c_str());
}

// Returns 1 when a number was read, else 0. At the end of the file *out keeps its old value, so
// callers test the result before they use the number.
int readCount(FILE* f, int* out) {
  if (textAtEnd(f)) return 0;
  return fscanf(f, "%d", out) == 1;
}

// Exchanges the contents of two arrays by three moves through a temporary, so no element is
// copied. The Array objects stay at their addresses, which is why pointers to an array itself,
// such as a scenario's catalog, have to be corrected separately in takeOver.
template <class T>
void swapArrays(Array<T>& a, Array<T>& b) {
  Array<T> tmp;
  tmp.moveFrom(a);
  a.moveFrom(b);
  b.moveFrom(tmp);
  std::swap(a.mode, b.mode);
}

// While a database reads its files its own options are current, so that what is read against
// the current options goes by the options being loaded (cycle rates stated in another base
// frequency are rescaled to theirs, map areas take their projection settings). The options
// current before (given, as a fresh database may have made itself current) and the base
// frequency the rates counted in come back as they were when the read ends, whether it
// succeeded or not; a load that succeeds then makes the loaded options current.
struct OptionsInUse {
  // Both values are captured when the object is made, so it must be declared before the fresh
  // database whose construction may change them.
  DbOptions* options = currentOptions();
  int baseHz = rateOptionsBaseHz();
};

class ReadUnderOwnOptions {
 public:
  ReadUnderOwnOptions(DbOptions* reading, const OptionsInUse& before)
      : previous_(before.options), previousBaseHz_(before.baseHz) {
    // From here until end() the options being read are current. The object passed as reading must
    // outlive this scope, so callers declare the scope after the fresh database.
    setCurrentOptions(reading);
  }
  ~ReadUnderOwnOptions() { end(); }
  ReadUnderOwnOptions(const ReadUnderOwnOptions&) = delete;
  ReadUnderOwnOptions& operator=(const ReadUnderOwnOptions&) = delete;
  // Works once; later calls do nothing. A caller can therefore end the scope early, before
  // takeOver sets the current options, and the destructor will not put the previous ones back over
  // them. On an early return the destructor does the restoring.
  void end() {
    if (ended_) return;
    ended_ = true;
    setCurrentOptions(previous_);
    rateSetOptionsBaseHz(previousBaseHz_);
  }

 private:
  DbOptions* previous_;
  int previousBaseHz_;
  bool ended_ = false;
};

}  // namespace

// --- the main file ------------------------------------------------------------------------

int Database::refuseMissingOwner(const char* what, const char* owner) {
  kernelReport("%s: no owner of %s is installed (installDesignKernel() was not called); nothing "
               "written, the files on disk are unchanged\n", what, owner);
  addMessage(("No owner of " + std::string(owner) + " is installed: nothing saved!").c_str());
  return 1;
}

// Returns 0 when everything can be written, else a non-zero count. It writes nothing, so callers
// run it before they create a folder or open a file. A kernel not set up or a missing owner ends
// the check at once with 1; entities and scenarios that cannot be written are all counted first,
// so the user gets a message for each such catalog entity.
int Database::reportUnwritableContent(const char* what) {
  if (kernelNotSetUp(this, what, "nothing written, the files on disk are unchanged")) return 1;
  // A member or a scenario manager whose owner is not installed cannot write its record.
  for (int i = 0; i < DBP_COUNT; i++)
    if (const char* owner = missingOwnerOf(part((DbPartId)i)))
      return refuseMissingOwner(what, owner);
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (const char* owner = missingOwnerOf(scenarios.get(i)->roads))
      return refuseMissingOwner(what, owner);
  int count = 0;
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (!scenarios.get(i)->canWrite()) count++;
  // An unshared catalog is not written by writeSharedParts, so its entities cannot block the save
  // here.
  if (catalogShared)
    for (int i = 0; i < catalog.nbElem(); i++) {
      EntRep* e = catalog.get(i);
      if (e->canWrite()) continue;
      count++;
      addMessage(("Entity <" + std::string(e->name ? e->name : "") +
                  "> holds behaviour attachments that cannot be saved by this build!").c_str());
    }
  if (count)
    kernelReport("%s: entities hold behaviour attachments whose records this build does not "
                 "write; nothing written, the files on disk are unchanged\n", what);
  return count;
}

// Writes the records in the order readBodyParts reads them; a change of order or a new record
// needs the same change there, tied to a new version number. A part that fails clears ok but the
// rest is still written. With a null dir the parts are told to write without a folder.
int Database::writeBody(FILE* f, const char* dir) {
  if (reportUnwritableContent("database file")) return 0;
  int ok = 1;
  fprintf(f, "%d\n", 610);
  // The first number is the inline flag: 0 when the parts were given a folder, 1 when not. A
  // database with id 7 saved with its folder writes 0 and 7; readBodyParts drops its dir when it
  // finds 1.
  fprintf(f, "%d\t%d\n", dir ? 0 : 1, id);
  // The word NULL stands for no start scenario, and the reader turns it back into a null pointer.
  fileWriteString(f, startScenario ? startScenario : "NULL");
  if (!writeSharedParts(f)) ok = 0;
  fileWriteString(f, templateName);
  // The ID counter travels in the main file so that continueIds can go on from it when the folder
  // has no usable last_id.txt.
  fprintf(f, "%d\t%d\n", scenarios.nbElem(), getIdCounter());
  for (int i = 0; i < scenarios.nbElem(); i++)
    if (!scenarios.get(i)->saveToDb(f, dir)) ok = 0;
  fprintf(f, "%d\n", dbReservedValue);
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, networks, userClasses,
                    viewers}) {
    if (!p->write(f, dir)) ok = 0;
  }
  if (!writeToolParts(f, dir)) ok = 0;
  if (!hmi->write(f, dir)) ok = 0;
  return ok;
}

// Used by both the main file and the template file. A count of -1 means the catalog is not shared,
// while 0 means a shared catalog that is empty; readSharedParts relies on that difference. The map
// area is a 1 followed by its body, or -1 alone.
int Database::writeSharedParts(FILE* f) {
  int ok = 1;
  fprintf(f, "%d\n", catalogShared ? catalog.nbElem() : -1);
  for (int i = 0; catalogShared && i < catalog.nbElem(); i++)
    if (!catalog.get(i)->write(f)) ok = 0;
  MapAreaSeam* maps = mapAreaSeam();
  if (maps && mapShared && mapArea) {
    fprintf(f, "%d\n", 1);
    if (!maps->writeBody(mapArea, f)) ok = 0;
  } else {
    fprintf(f, "%d\n", -1);
  }
  return ok;
}

// Writes what readToolParts reads, except the viewers: both callers write those just before this
// call, while the reader takes them as its first record.
int Database::writeToolParts(FILE* f, const char* dir) {
  int ok = 1;
  stub->write(f);
  for (DbPart* p : {batches, patterns, sqlSchemas, runLogs, navigation})
    if (!p->write(f, dir)) ok = 0;
  return ok;
}

// Each record is read only from the version that introduced it, since an older file has no text
// for it and the reader would run into the next record. A version 180 file yields viewers, stub,
// batches, patterns and SQL schemas, but no run logs (from 205) and no navigation (from 289).
int Database::readToolParts(FILE* f, int v, const char* dir) {
  if (v > 45 && !viewers->read(f, v, dir)) return 0;
  if (v > 80 && !stub->read(f, v)) return 0;
  if (v > 103 && !batches->read(f, v, dir)) return 0;
  if (v > 152 && !patterns->read(f, v, dir)) return 0;
  if (v > 171 && !sqlSchemas->read(f, v, dir)) return 0;
  if (v > 204 && !runLogs->read(f, v, dir)) return 0;
  return v <= 288 || navigation->read(f, v, dir);
}

// The shared catalog (from version 276) and the shared map area (from version 500) of a main
// or template file. what names the file in diagnostics.
int Database::readSharedParts(FILE* f, int v, const char* what) {
  int n = 0;
  catalogShared = 0;
  if (v > 275) {
    if (!readCount(f, &n)) return 0;
    // Zero still makes the catalog shared, though empty; a negative count leaves it unshared and
    // the loop below does not run.
    if (n >= 0) catalogShared = 1;
    // A damaged number is stopped here, before the loop would start creating entries for it.
    if (n > 1000000) {
      kernelReport("%s: shared catalog count %d is not a count\n", what, n);
      return 0;
    }
    for (int i = 0; i < n; i++) {
      EntRep* e = new EntRep(nullptr, TT_Catalog);
      // Starting places in one column, 50 apart, given before the record is read: the first entry
      // starts at y 80, the third at 80 + 50 * 2 = 180.
      e->diagX = 100;
      e->diagY = (int16_t)(80 + 50 * i);
      if (!e->read(f, v)) {
        // The entry is not yet in the catalog, so it has to be deleted here or it would be lost.
        delete e;
        kernelReport("%s: shared catalog entry %d cut short or malformed\n", what, i + 1);
        return 0;
      }
      catalog.addElem(e);
    }
  }
  mapShared = 0;
  if (v > 499) {
    if (!readCount(f, &n)) return 0;
    if (n != -1) {
      MapAreaSeam* maps = mapAreaSeam();
      TerrainRep* area = maps ? maps->create(this, nullptr) : nullptr;
      if (!area) {
        kernelReport("%s: its shared map area cannot be read by this build\n", what);
        return 0;
      }
      // The area is attached before its body is read, so after a failed read the database still
      // holds it.
      mapArea = area;
      mapShared = 1;
      if (!maps->readBody(area, f, v)) return 0;
    }
  }
  return 1;
}

// The plain main file must end after its last record, hence the 1 for atEnd.
int Database::readBody(FILE* f, const char* dir) { return readBodyParts(f, dir, 1); }

// Reads the records in the order writeBody writes them, with version tests for those that older
// files lack or hold in another form. Returns 0 at the first record that fails, leaving the
// database half filled, so it must run on a database the caller can throw away. With atEnd 0 text
// after the last record is accepted.
int Database::readBodyParts(FILE* f, const char* dir, int atEnd) {
  // Line 1: the version alone. A first line with a type code in front of the version is
  // another kind of file.
  char line[256];
  if (!fgets(line, sizeof line, f)) {
    kernelReport("database file: no version line (the file is empty or ends before it)\n");
    return 0;
  }
  int v = 0, second = 0;
  // Asking for two numbers tells the kinds of file apart: a first line of 610 gives one field and
  // is accepted, while 3 610 gives two and is refused with 3 reported as its type code.
  int fields = sscanf(line, "%d %d", &v, &second);
  if (fields != 1) {
    if (fields == 2)
      kernelReport("database file: type code %d in its first line; not a database file\n", v);
    else
      kernelReport("database file: no version in its first line\n");
    return 0;
  }
  // 610 is also the version writeBody and saveTemplate write. The three places belong together:
  // raising the written version without this limit would make new files unreadable.
  if (v <= 0 || v > 610) {
    kernelReport("database file: version %d is not one this build reads\n", v);
    return 0;
  }
  version = (int16_t)v;
  // Files up to version 73 have no flag and count as inline.
  int inlineFlag = 1;
  int n = 0;
  if (v > 73) {
    if (!readCount(f, &inlineFlag)) return 0;
    if (v >= 546) {
      int dbId = 0;
      if (!readCount(f, &dbId)) return 0;
      id = (int16_t)dbId;
    }
  }
  // From here on a null dir tells the parts that their content is not in files of the folder.
  if (inlineFlag) dir = nullptr;
  if (v < 541) {
    // Older files hold a number in this place. It is read to get past it and then dropped, as n is
    // filled again by the scenario count.
    if (!readCount(f, &n)) return 0;
  } else {
    char text[512];
    if (!textReadToken(f, text, sizeof text)) return 0;
    setStartScenario(strcmp(text, "NULL") == 0 ? nullptr : text);
  }
  if (!readSharedParts(f, v, "database file")) return 0;
  if (v > 25) {
    char text[512];
    if (!textReadToken(f, text, sizeof text)) return 0;
    textCopy(templateName, text, sizeof templateName);
    char dirT[512];
    // An engine keeps the name as read: it never looks for the template folder.
    if (templateName[0] && !kernelIsEngine() &&
        !dirExistsAt(templateFolder(templateName, dirT, sizeof dirT)))
      templateName[0] = 0;
  }
  int idCounter = 0;
  if (!readCount(f, &n) || !readCount(f, &idCounter)) return 0;
  // Kept apart from the live counter; continueIds decides later whether it is needed.
  savedIdCounter = idCounter;
  if (n < 0 || n > 1000000) {
    kernelReport("database file: scenario count %d is not a count\n", n);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    // The scenario gets a starting place before it is read, 50 further down for each one: 100,
    // 150, 200. It joins the list only once it was read whole, and is deleted otherwise.
    ScnRep* s = new ScnRep(this, 100, 100 + 50 * i);
    if (!s->loadFromDb(f, v, dir)) {
      delete s;
      kernelReport("database file: scenario %d of %d cut short or malformed\n", i + 1, n);
      return 0;
    }
    scenarios.addElem(s);
  }
  if (v > 536 && !readCount(f, &dbReservedValue)) return 0;
  if (!logics->read(f, v, dir)) return 0;
  if (v > 14 && !knowledge->read(f, v, dir)) return 0;
  // The behaviour tree record exists in two ranges of versions: files of version 470 and 500 have
  // it, one of version 490 does not. Reading it in the gap would swallow the record that follows.
  if (((v > 464 && v < 485) || v > 499) && !behaviourTrees->read(f, v, dir)) return 0;
  if (v > 19 && !models->read(f, v, dir)) return 0;
  if (v > 25 && (!graphs->read(f, v, dir) || !networks->read(f, v, dir))) return 0;
  if (!userClasses->read(f, v, dir) || !readToolParts(f, v, dir)) return 0;
  if (v > 306 && !hmi->read(f, v, dir)) return 0;
  // Text left over means that reader and file disagree about the records, so the file is refused
  // even though each record was read.
  if (atEnd && !textAtEnd(f)) {
    kernelReport("database file: unexpected text after its last record\n");
    return 0;
  }
  return 1;
}

// --- save ---------------------------------------------------------------------------------

int Database::save(const char* parent, const char* dbName) {
  if (readOnly) return 0;
  free(messages);
  messages = nullptr;
  // The database id stays what construction drew or the main file gave: a load and a save
  // write the same id.
  omitCode = 0;
  // Copied before folder is overwritten below, because continueIds may need the ID file of the
  // folder the database came from.
  const std::string previousFolder = folder;
  std::string dir = joinPath(parent ? parent : "", dbName ? dbName : "");
  std::string stem = lastComponent(dbName);
  if (stem.empty()) {
    kernelReport("database save: no database name\n");
    return 0;
  }
  // Checked before folder and name change and before anything is created, so a refused save leaves
  // both the disk and this database's place as they were.
  if (reportUnwritableContent(("database save of " + dir).c_str())) return 0;
  textCopy(folder, dir.c_str(), sizeof folder);
  textCopy(name, stem.c_str(), sizeof name);
  if (!dirExistsAt(dir) && !fsMakeDirs(dir.c_str())) {
    kernelReport("database save: cannot create the folder %s\n", dir.c_str());
    addMessage("Database folder cannot be created!");
    return 0;
  }
  // Every file of the folder is renamed into place at the end, all of them or none.
  recoverInterruptedSave(dir);
  WholeFileBatch batch(dir.c_str());
  int ok = 1;
  std::string base = joinPath(dir, stem);
  if (!options.save((base + ".opt").c_str())) {
    addMessage("Options are read-only!");
    ok = 0;
  }
  if (!plugins.save((base + ".plg").c_str())) {
    addMessage("Plugins are read-only!");
    ok = 0;
  }
  if (!validation->save((base + ".vld").c_str())) {
    addMessage("Validation is read-only!");
    ok = 0;
  }
  if (!saveBindings((base + ".bdr").c_str())) {
    addMessage("Bindings are read-only!");
    ok = 0;
  }
  setIdFile(dir.c_str());
  // A folder without an ID number takes over a counter. This has to be settled before writeBody,
  // which puts the current counter into the main file.
  if (!idFileHasLine(dir)) continueIds(previousFolder);
  // The map layers' own files first: a layer's save may settle the path the body names.
  if (!saveMapLayerFiles()) ok = 0;

  FileCommit out;
  FILE* f = out.open((base + ".db").c_str());
  if (!f) {
    kernelReport("database save: cannot write %s.db: %s\n", base.c_str(), out.error());
    addMessage("Database file is read-only!");
    return 0;
  }
  // With saveWithoutFolder set the body gets a null dir and is marked as inline.
  if (!writeBody(f, preferences()->saveWithoutFolder ? nullptr : dir.c_str())) ok = 0;
  if (!out.commit()) {
    kernelReport("database save: cannot write %s.db: %s\n", base.c_str(), out.error());
    addMessage("Database file is read-only!");
    return 0;
  }
  if (!saveFeatures(dir.c_str(), stem.c_str())) ok = 0;
  if (!saveScnManagers(dir.c_str())) ok = 0;
  if (!saveScnPartFiles(this, dir.c_str())) ok = 0;
  std::string why;
  if (!batch.commit(&why)) {
    kernelReport("database save: %s not saved, its files are unchanged: %s\n", dir.c_str(),
                 why.c_str());
    addMessage("Database file is read-only!");
    return 0;
  }
  modified = 0;
  return ok;
}

// Returns 0 if the layer files of some area could not be written, after trying the others too.
// Without a map seam or without an area there is nothing to save, which counts as success.
int Database::saveMapLayerFiles() {
  int ok = 1;
  MapAreaSeam* maps = mapAreaSeam();
  auto save = [&](TerrainRep* area, const char* owner) {
    if (!maps || !area || maps->saveLayerFiles(area)) return;
    ok = 0;
    kernelReport("database save: map layer files of %s cannot all be written\n", owner);
    addMessage(("Map layers of <" + std::string(owner) + "> are read-only!").c_str());
  };
  if (mapShared) save(mapArea, "the shared map area");
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    // A scenario that uses the shared map area is passed over, as that area was saved above.
    if (!(mapShared && s->mapArea == mapArea)) save(s->mapArea, s->name ? s->name : "");
  }
  return ok;
}

int Database::saveBindings(const char* path) {
  return commitFile(path, "bindings file", [this](FILE* f) { return bindings.write(f); });
}

// --- load ---------------------------------------------------------------------------------

int Database::load(const char* parent, const char* dbName) {
  const std::string what = "database load of " + joinPath(parent ? parent : "", dbName ? dbName : "");
  if (kernelNotSetUp(this, what.c_str(), "database unchanged")) return 0;
  return loadFresh([&](Database& fresh) { return fresh.loadFiles(parent, dbName); });
}

// Common frame of load and loadRuntime: read fills a fresh database, and this one changes only
// after it succeeded, by takeOver. The swap leaves the old contents in fresh, which takes them
// along when it goes out of scope at the return.
int Database::loadFresh(const std::function<int(Database&)>& read) {
  std::string previousFolder = folder;
  const OptionsInUse before;
  Database fresh;
  ReadUnderOwnOptions readScope(&fresh.options, before);
  const int ok = read(fresh);
  // Ended before takeOver, which may make the loaded options current; ending later would put the
  // previous ones back.
  readScope.end();
  if (!ok) {
    // Back to this database's own ID file and options.
    if (!previousFolder.empty())
      setIdFile(previousFolder.c_str());
    else
      clearIdFile();
    // The display of latitude and longitude is set outside the database and may follow the failed
    // one by now, so it is set again from this database's options.
    setLatLonDecimal(options.latLonDecimal);
    return 0;
  }
  takeOver(fresh, TakeAll);
  return 1;
}

int Database::loadRuntime(const char* dir, const char* runtimeName) {
  const std::string what = "runtime export " + std::string(dir ? dir : "") + "/" +
                           (runtimeName ? runtimeName : "") + ".rt";
  if (kernelNotSetUp(this, what.c_str(), "database unchanged")) return 0;
  return loadFresh([&](Database& fresh) { return fresh.loadRuntimeFile(dir, runtimeName); });
}

// Runs on the fresh database of loadFresh, never on the one in use, because clear() empties it
// first. The side files come before the main file, whose records are read against the loaded
// options. A missing options file is reported and the load goes on; a missing or malformed main
// file ends it with 0.
int Database::loadFiles(const char* parent, const char* dbName) {
  DatabaseLoadScope scope(this);
  clear();
  readOnly = relinked = 0;
  std::string dir = joinPath(parent ? parent : "", dbName ? dbName : "");
  std::string stem = lastComponent(dbName);
  textCopy(folder, dir.c_str(), sizeof folder);
  textCopy(name, stem.c_str(), sizeof name);
  std::string base = joinPath(dir, stem);
  if (!stem.empty()) recoverInterruptedSave(dir);
  FILE* f = stem.empty() ? nullptr : fileOpen((base + ".db").c_str(), "r");
  if (!f) {
    kernelReport("cannot open database file %s.db; database unchanged\n", base.c_str());
    return 0;
  }
  setIdFile(dir.c_str());
  if (!options.load((base + ".opt").c_str()))
    kernelReport("cannot open the options file %s.opt; the database keeps the default options\n",
                 base.c_str());
  readSymbolLists();
  plugins.load((base + ".plg").c_str());
  validation->load((base + ".vld").c_str());
  bindings.read((base + ".bdr").c_str());
  Preferences* p = preferences();
  // Preferences fill only the settings the options file left empty; a value stored with the
  // database wins.
  if (!options.compilerFolder[0])
    textCopy(options.compilerFolder, p->compilerFolder, sizeof options.compilerFolder);
  if (!options.compilerTools[0])
    textCopy(options.compilerTools, p->compilerTools, sizeof options.compilerTools);
  if (!options.buildFolder[0]) options.setBuildPath(p->runtimeFolder);
  if (!options.targetName[0]) options.setTargetName(lastComponent(p->defaultDbName).c_str());
  loading = 1;
  int ok = readBody(f, dir.c_str());
  // Taken before the file is closed, so that the report can say how far the reading got.
  long stoppedAt = ftell(f);
  fclose(f);
  loading = 0;
  if (!ok) {
    kernelReport("cannot read database file %s.db (cut short or malformed before byte %ld); "
                 "database unchanged\n", base.c_str(), stoppedAt);
    return 0;
  }
  loadFeatures(dir.c_str(), stem.c_str());
  loadScnManagers(dir.c_str());
  loadScnPartFiles(this, dir.c_str());
  // Linking waits until the main file, the features, the managers and the scenario part files are
  // all in, as the objects to be linked may come from different files.
  relinkAll();
  afterLoadAll();
  // Files older than version 73 get new ids. Later ones need care only when the folder has no ID
  // number; the empty argument then sends continueIds straight to the counter from the main file.
  if (version < 73)
    renewIds();
  else if (!idFileHasLine(dir))
    continueIds("");
  return 1;
}

void Database::continueIds(const std::string& previousFolder) {
  // The counter of the folder the database came from, else the one its main file carried.
  int carried = -1;
  if (!previousFolder.empty() && idFileHasLine(previousFolder)) {
    FILE* f = fileOpen(joinPath(previousFolder, "last_id.txt").c_str(), "r");
    if (f) {
      if (fscanf(f, "%d", &carried) != 1) carried = -1;
      fclose(f);
    }
  }
  // A counter of 0 in the main file counts as none, while 0 in the ID file is accepted. With 120
  // in the previous folder's file the count goes on from 120 whatever the main file says; with
  // neither source the ids are renewed.
  if (carried < 0 && savedIdCounter > 0) carried = savedIdCounter;
  if (carried >= 0)
    setIdCounter(carried);
  else
    renewIds();
}

// Swaps rather than copies, so each object keeps one owner and other ends up with the old
// contents. TakeSideFiles stops after options, plugins, validation and bindings; TakeTemplate adds
// the catalog, the member records and the map area but leaves the scenarios, id, folder and name
// alone; TakeAll takes those as well.
void Database::takeOver(Database& other, TakeOver what) {
  options.swapWith(other.options);
  plugins.swapWith(other.plugins);
  std::swap(validation, other.validation);
  // Each validation table answers to the database that now holds it.
  if (ValidationSet* v = validationSetOf(this)) v->database = this;
  if (ValidationSet* v = validationSetOf(&other)) v->database = &other;
  bindings.swapWith(other.bindings);
  if (what == TakeSideFiles) {
    if (currentDatabase() == this) setCurrentOptions(&options);
    setLatLonDecimal(options.latLonDecimal);
    RateDef::refreshLabels();
    return;
  }
  if (what == TakeAll) {
    std::swap(readOnly, other.readOnly);
    std::swap(relinked, other.relinked);
    std::swap(loading, other.loading);
    std::swap(id, other.id);
    std::swap(folder, other.folder);
    std::swap(name, other.name);
    swapArrays(scenarios, other.scenarios);
    std::swap(savedIdCounter, other.savedIdCounter);
    std::swap(version, other.version);
    std::swap(modified, other.modified);
    std::swap(valuesSaved, other.valuesSaved);
    std::swap(startScenario, other.startScenario);
    std::swap(messages, other.messages);
    swapArrays(generatedNames, other.generatedNames);
    swapArrays(symbols, other.symbols);
    swapArrays(symbols2, other.symbols2);
    // The globe and the clock scenario belong to the map areas and scenarios they were made
    // for: they leave with them (the loaded database has none, as after a clear).
    std::swap(globe, other.globe);
    std::swap(clockScenario, other.clockScenario);
  }
  std::swap(catalogShared, other.catalogShared);
  std::swap(mapShared, other.mapShared);
  swapArrays(catalog, other.catalog);
  // Every member record; a template has no HMI record, so a template keeps the HMI.
  for (int i = 0; i < DBP_COUNT; i++)
    if (i != DBP_Hmi || what == TakeAll) std::swap(part((DbPartId)i), other.part((DbPartId)i));
  std::swap(mapArea, other.mapArea);
  std::swap(stub, other.stub);
  std::swap(templateName, other.templateName);
  MapAreaSeam* maps = mapAreaSeam();
  // Both databases are put right, not just this one: the old contents in other are still used
  // while it is being destroyed, and must not point into the database that is now live.
  for (Database* db : {this, &other}) {
    for (int i = 0; i < DBP_COUNT; i++) db->part((DbPartId)i)->setDatabase(db);
    // Scenarios point at their database and, when shared, at its catalog.
    Database* previous = db == this ? &other : this;
    for (int i = 0; i < db->scenarios.nbElem(); i++) {
      ScnRep* sc = db->scenarios.get(i);
      sc->database = db;
      sc->bindFeatures();
      // A shared catalog is known to a scenario by the address of the database's array. swapArrays
      // moved the entries but not the array, so a scenario that changed sides still holds the
      // other database's address.
      if (sc->catalog == &previous->catalog) sc->catalog = &db->catalog;
      // An own map area belongs to its scenario in this database.
      if (maps && sc->mapArea && !(db->mapShared && sc->mapArea == db->mapArea))
        maps->setOwners(sc->mapArea, db, sc);
    }
    if (maps && db->mapArea && db->mapShared) maps->setOwners(db->mapArea, db, nullptr);
  }
  // If another database is current, its options stay in force.
  if (currentDatabase() == this) setCurrentOptions(&options);
  setLatLonDecimal(options.latLonDecimal);
  RateDef::refreshLabels();
}

// --- templates ----------------------------------------------------------------------------

const char* Database::templateFolder(const char* tname, char* out, size_t size) {
  const char* data = getCorvaneData();
  // A template is a folder of the template folder: a name that would lead elsewhere (a name
  // read from a database file, for instance) has none.
  if (!data || !isPlainName(tname)) {
    textCopy(out, "", size);
    return out;
  }
  textCopy(out, (std::string(data) + "/Template/" + tname).c_str(), size);
  return out;
}

// For entities and scenarios the list file must exist. For other types a template name with a
// valid folder path is enough, and the disk is not looked at.
int Database::hasTemplateList(int type) const {
  if (!templateName[0]) return 0;
  char dir[512];
  if (!*templateFolder(templateName, dir, sizeof dir)) return 0;
  if (type == TT_Entity) return fileExistsAt(joinPath(dir, "entity.lst"));
  if (type == TT_Scenario) return fileExistsAt(joinPath(dir, "scenario.lst"));
  return 1;
}

int Database::saveTemplate(const char* tname) {
  if (!tname || !*tname) return 0;
  if (reportUnwritableContent(("template " + std::string(tname)).c_str())) return 0;
  char dirBuf[512];
  std::string dir = templateFolder(tname, dirBuf, sizeof dirBuf);
  if (dir.empty()) {
    kernelReport("template <%s>: no template folder (CORVANE_DATA / CORVANE_DIR unset, or a "
                 "name with folder parts)\n", tname);
    return 0;
  }
  if (!dirExistsAt(dir) && !fsMakeDirs(dir.c_str())) {
    kernelReport("template %s: cannot create %s\n", tname, dir.c_str());
    return 0;
  }
  std::string base = joinPath(dir, tname);
  int ok = options.save((base + ".opt").c_str());
  // Results are joined with &= so that each following file is still written after an earlier one
  // failed.
  ok &= plugins.save((base + ".plg").c_str());
  ok &= validation->save((base + ".vld").c_str());
  ok &= saveBindings((base + ".bdr").c_str());
  FileCommit out;
  FILE* f = out.open((base + ".db").c_str());
  if (f) {
    // A template starts with the version and goes straight on to the shared parts: it has no
    // inline flag, id, start scenario, scenario records or HMI. User classes come before networks
    // here, the reverse of the main file, and readTemplateBody expects that order.
    fprintf(f, "%d\n", 610);
    ok &= writeSharedParts(f);
    for (DbPart* p : {logics, knowledge, behaviourTrees, models, graphs, userClasses, networks,
                      viewers})
      ok &= p->write(f, nullptr);
    ok &= writeToolParts(f, nullptr);
    ok &= out.commit();
  } else {
    ok = 0;
  }
  if (strcmp(templateName, tname) != 0) {
    textCopy(templateName, tname, sizeof templateName);
    // The template name is stored in the main file, so a changed name leaves the database with
    // something to save.
    modified = 1;
  }
  // One scenario template file per scenario ("Scn_<scenario>.db"), with its entities.
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnRep* s = scenarios.get(i);
    if (!s->saveTemplate(s->name, 1)) ok = 0;
  }
  return ok;
}

// Counterpart of the body saveTemplate writes. The parts get a null dir, as a template holds its
// content in the file itself. Text after the last record is not checked.
int Database::readTemplateBody(FILE* f) {
  int v = 0;
  if (!readCount(f, &v) || v <= 0 || v > 610) {
    kernelReport("template file: no version this build reads\n");
    return 0;
  }
  if (!readSharedParts(f, v, "template file")) return 0;
  if (v > 207 && (!logics->read(f, v, nullptr) || !knowledge->read(f, v, nullptr))) return 0;
  if (v > 207 && ((v > 464 && v < 485) || v > 499) && !behaviourTrees->read(f, v, nullptr))
    return 0;
  if (!models->read(f, v, nullptr) || !graphs->read(f, v, nullptr)) return 0;
  if (!userClasses->read(f, v, nullptr) || !networks->read(f, v, nullptr)) return 0;
  return readToolParts(f, v, nullptr);
}

int Database::loadTemplate(const char* requested) {
  // The choice of no template is served by the template named Blank, and its name is not kept:
  // templateName stays empty below.
  const char* tname = requested && strcmp(requested, "No_Template!") == 0 ? "Blank" : requested;
  if (!tname || !*tname) return 0;
  char dirBuf[512];
  std::string dir = templateFolder(tname, dirBuf, sizeof dirBuf);
  if (dir.empty()) {
    kernelReport("template <%s>: no template folder (CORVANE_DATA / CORVANE_DIR unset, or a "
                 "name with folder parts)\n", tname);
    return 0;
  }
  std::string base = joinPath(dir, tname);
  if (kernelNotSetUp(this, ("template " + std::string(tname)).c_str(), "database unchanged")) return 0;
  const OptionsInUse before;
  Database fresh;
  DatabaseLoadScope scope(&fresh);
  ReadUnderOwnOptions readScope(&fresh.options, before);
  fresh.options.load((base + ".opt").c_str());
  fresh.plugins.load((base + ".plg").c_str());
  fresh.validation->load((base + ".vld").c_str());
  fresh.bindings.read((base + ".bdr").c_str());
  FILE* f = fileOpen((base + ".db").c_str(), "r");
  if (f) {
    fresh.loading = 1;
    int ok = fresh.readTemplateBody(f);
    fclose(f);
    if (!ok) {
      kernelReport("cannot read template file %s.db; database unchanged\n", base.c_str());
      // The early return lets readScope restore the previous options and base frequency; the
      // latitude and longitude display is not part of that scope and is set here.
      setLatLonDecimal(options.latLonDecimal);
      return 0;
    }
    fresh.relinkAll();
    fresh.afterLoadAll();
  }
  readScope.end();
  // A template without a main file is still valid: its options, plugins, validation and bindings
  // are taken and the records of this database stay.
  if (!f) {
    takeOver(fresh, TakeSideFiles);
    return 1;
  }
  fresh.templateName[0] = 0;
  if (strcmp(tname, "Blank") != 0) textCopy(fresh.templateName, tname, sizeof fresh.templateName);
  takeOver(fresh, TakeTemplate);
  return 1;
}
