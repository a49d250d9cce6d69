// The scenario record (inline in the main file, in the scenario's own file of the database
// folder, in a ".scn" exchange file and in the runtime export), the ".scn" export and import,
// and the scenario template file of a template database. The map-area body and its 3D record
// go through the database's map-area seam.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/db_parts.h"
#include "database/empty_parts.h"
#include "database/file_commit.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/base_item.h"
#include "dbobj/services.h"

// The first value of the scenario settings line: kept from the last record read, 0 before.
int scnReservedValue = 0;

namespace {

constexpr int kMaxCount = 1000000;

// 1 when a scenario of the database other than s bears s's name.
bool anotherBearsName(Database* db, const ScnRep* s) {
  if (!db || !s->name) return false;
  for (int i = 0; i < db->scenarios.nbElem(); i++) {
    const ScnRep* other = db->scenarios.get(i);
    if (other && other != s && other->name && strcmp(other->name, s->name) == 0) return true;
  }
  return false;
}

int fail(const ScnRep* s, const char* what) {
  kernelReport("scenario record <%s>: %s cut short or malformed; nothing more read\n",
               s->name ? s->name : "", what);
  return 0;
}

int refuse(const ScnRep* s, int version, const char* what) {
  kernelReport("scenario record <%s> of version %d: %s cannot be read by this build\n",
               s->name ? s->name : "", version, what);
  return 0;
}

// Order of the display switches on the settings line.
constexpr int kSwitchOrder[10] = {0, 1, 2, 3, 5, 6, 7, 8, 4, 9};

}  // namespace

int ScnRep::canWrite() {
  int ok = 1;
  Database* db = database ? database : currentDatabase();
  auto check = [&ok, db](EntRep* e) {
    if (e->canWrite()) return;
    ok = 0;
    if (db)
      db->addMessage((std::string("Entity <") + (e->name ? e->name : "") +
                      "> holds behaviour attachments that cannot be saved by this build!")
                         .c_str());
  };
  for (int i = 0; i < entities.nbElem(); i++) check(entity(i));
  if (catalogOwned())
    for (int i = 0; i < catalog->nbElem(); i++) check(catalog->get(i));
  check(&player);
  return ok;
}

int ScnRep::write(FILE* f) { return writeRecord(f, nullptr); }

int ScnRep::writeRecord(FILE* f, const char* folder) {
  int ok = Base::write(f);
  writeFlags(f);
  fprintf(f, "%d", scnReservedValue);
  for (int i : kSwitchOrder) fprintf(f, "\t%d", displayFlags[i]);
  fprintf(f, "\n");
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", iconX, iconY, keepEngine, standalone, value5);
  fprintf(f, "%d\t%d\t%f\n", listWord1, listWord2, drawScale);
  events.write(f);
  // The code items carry the scenario's present identity, the display code too.
  if (id >= 0) {
    initCode.attachTo(this, 12, "init", 0);
    runtimeCode.attachTo(this, 13, "runtime", 0);
    display.setOwner(id, strAdd(name, ".display"));
  }
  initCode.write(f);
  runtimeCode.write(f);
  display.write(f);
  renumberEntities();
  fprintf(f, "%d\n", entities.nbElem());
  for (int i = 0; i < entities.nbElem(); i++)
    if (!entity(i)->saveOwnFile(f, folder)) ok = 0;
  if (!catalogOwned()) {
    fprintf(f, "%d\n", -1);
  } else {
    fprintf(f, "%d\n", catalog->nbElem());
    for (int i = 0; i < catalog->nbElem(); i++)
      if (!catalog->get(i)->write(f)) ok = 0;
  }
  facts.write(f);
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || mapAreaShared() || !mapArea) {
    fprintf(f, "%d\n", -1);
  } else {
    fprintf(f, "%d\n", 1);
    if (!maps->writeBody(mapArea, f)) ok = 0;
  }
  if (!player.write(f)) ok = 0;
  orders.write(f);
  const DateRecord& d = startDate;
  fprintf(f, "%hd\t%hd\t%hd\t%hd\t%hd\n", d.year, d.month, d.day, d.hour, d.minute);
  fprintf(f, "%f\t%d\t%lf\n", d.seconds, (int32_t)(uint32_t)(uint64_t)d.time, d.julianDay);
  fprintf(f, "%hd\t%hd\t%hd\t%hd\n", d.systemClock, d.localTime, d.reserved, d.set);
  viewCentre.write(f);
  fprintf(f, "%f\n", viewScale);
  return ok && !ferror(f);
}

int ScnRep::readSettings(FILE* f, int v, int templateForm) {
  // A template file's line has the six-value form at least, and its first value is dropped.
  if (templateForm && v < 97) v = 26;
  int16_t s[10];
  for (int i = 0; i < 10; i++) s[i] = displayFlags[i];
  int reserved = scnReservedValue;
  char word[256];
  int ok;
  if (v < 15)
    ok = textScanLine(f, 3, "%hd %hd %255s", &s[0], &s[2], word);
  else if (v < 26)
    ok = textScanLine(f, 4, "%d %hd %hd %hd", &reserved, &s[0], &s[2], &s[3]);
  else if (v < 97)
    ok = textScanLine(f, 6, "%d %hd %hd %hd %hd %hd", &reserved, &s[0], &s[2], &s[3], &s[5], &s[6]);
  else if (v < 288)
    ok = textScanLine(f, 7, "%d %hd %hd %hd %hd %hd %hd", &reserved, &s[0], &s[1], &s[2], &s[3], &s[5],
                  &s[6]);
  else if (v < 465)
    ok = textScanLine(f, 9, "%d %hd %hd %hd %hd %hd %hd %hd %hd", &reserved, &s[0], &s[1], &s[2], &s[3],
                  &s[5], &s[6], &s[7], &s[8]);
  else
    ok = textScanLine(f, 11, "%d %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd", &reserved, &s[0], &s[1],
                  &s[2], &s[3], &s[5], &s[6], &s[7], &s[8], &s[4], &s[9]);
  if (!ok) return fail(this, "the settings line");
  if (!templateForm && !dryRun) scnReservedValue = reserved;
  for (int i = 0; i < 10; i++) displayFlags[i] = s[i];
  return 1;
}

int ScnRep::readIconLine(FILE* f, int v) {
  Database* db = database ? database : currentDatabase();
  int ok;
  if (v < 64)
    ok = textScanLine(f, 2, "%d %d", &iconX, &iconY);
  else if (v < 216)
    ok = textScanLine(f, 3, "%d %d %d", &iconX, &iconY, &keepEngine);
  else if (v < 426)
    ok = textScanLine(f, 4, "%d %d %d %d", &iconX, &iconY, &keepEngine, &value5);
  else
    ok = textScanLine(f, 5, "%d %d %d %d %d", &iconX, &iconY, &keepEngine, &standalone, &value5);
  if (!ok) return fail(this, "the icon line");
  if (v < 610) value5 = 0;
  if (v < 477 && keepEngine && !dryRun && db && db->options.autoStart == 0)
    db->options.autoStart = 2;
  return 1;
}

int ScnRep::read(FILE* f, int v) { return readRecord(f, v, nullptr); }

int ScnRep::readRecord(FILE* f, int v, const char* folder) {
  if (!Base::read(f, v)) return 0;
  if (!readFlags(f, v)) return fail(this, "the list flags");
  if (!readSettings(f, v)) return 0;
  if (v > 38 && !readIconLine(f, v)) return 0;
  if (v > 89) {
    int ok = v < 122 ? textScanLine(f, 2, "%d %d", &listWord1, &listWord2)
                     : textScanLine(f, 3, "%d %d %f", &listWord1, &listWord2, &drawScale);
    if (!ok) return fail(this, "the list words");
    changeCounter = nullptr;
  }
  if (!readEventsAndCode(f, v)) return 0;
  int n = 0;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kMaxCount) return fail(this, "the entity count");
  for (int i = 0; i < n; i++) {
    EntRep* e = new EntRep(this, TT_Entity);
    e->diagX = 100;
    e->diagY = (int16_t)(80 + 50 * i);
    int got = e->loadOwnFile(f, v, folder);
    if (got <= 0) {
      delete e;
      if (got < 0) continue;   // a missing entity file: the entity is left out, the load goes on
      return fail(this, "an entity record");
    }
    entities.addElem(e);
  }
  if (v > 36 && !readCatalog(f, v)) return 0;
  renumberEntities();
  if (v >= 15 && !facts.read(f, v)) return fail(this, "the fact list");
  if (!readMapArea(f, v)) return 0;
  if (v >= 198 && v <= 306 && !readHmiRecord(f, v)) return 0;
  if (v >= 163 && v <= 499 && !readThreeD(f, v)) return 0;
  if (!readPlayerAndOrders(f, v)) return 0;
  startDate = DateRecord{};
  if (v > 293) {
    if (v < 404) {
      if (!readRawDate(f, v < 397 ? 16 : 40)) return 0;
    } else {
      DateRecord& d = startDate;
      int low = 0;
      if (!textScanLine(f, 5, "%hd %hd %hd %hd %hd", &d.year, &d.month, &d.day, &d.hour, &d.minute) ||
          !textScanLine(f, 3, "%f %d %lf", &d.seconds, &low, &d.julianDay) ||
          !textScanLine(f, 4, "%hd %hd %hd %hd", &d.systemClock, &d.localTime, &d.reserved, &d.set))
        return fail(this, "the start date");
      d.time = (int64_t)low;
    }
  }
  editState = 1;
  if (v < 280) {
    viewSet = 0;
  } else {
    if (!viewCentre.read(f)) return fail(this, "the view centre");
    if (!textScanLine(f, 1, "%f", &viewScale)) return fail(this, "the view scale");
    viewSet = 1;
  }
  if ((v >= 352 && v <= 369) || (v >= 388 && v <= 401)) {
    int16_t a = 0, b = 0;
    if (!textScanLine(f, 2, "%hd %hd", &a, &b)) return fail(this, "an old view line");
  }
  return 1;
}

// The old text line (before 204), the events, the two code items and the display code.
int ScnRep::readEventsAndCode(FILE* f, int v) {
  if (v < 204) {
    std::string skipped;
    if (!dbReadToken(f, skipped)) return fail(this, "an old text line");
  }
  if (!events.read(f, v)) return fail(this, "the event list");
  if (!initCode.read(f, v) || !runtimeCode.read(f, v)) return fail(this, "the code items");
  if (!display.read(f, v)) return fail(this, "the display code");
  return 1;
}

// The player (from 35), the orders (from 51) and the old flight-plan list (288 to 291).
int ScnRep::readPlayerAndOrders(FILE* f, int v) {
  if (v > 34 && !player.read(f, v)) return fail(this, "the player");
  if (v > 50) {
    orders.clear();
    if (!orders.read(f, v)) return fail(this, "the order list");
  }
  if (v >= 288 && v <= 291 && !readOldPlanList(f, v)) return 0;
  return 1;
}

// Line 9: the scenario's own catalog, or -1 for the database's shared one.
int ScnRep::readCatalog(FILE* f, int v) {
  Database* db = database ? database : currentDatabase();
  int count = 0;
  if (v < 276) {
    // An old record always keeps its own catalog.
    if (!textScanLine(f, 1, "%d", &count) || count < 0 || count > kMaxCount)
      return fail(this, "the catalog count");
    freeCatalog();
    catalog = new Array<EntRep>("catalog");
    catalog->mode = MDELETE;
  } else {
    if (!textScanLine(f, 1, "%d", &count) || count > kMaxCount) return fail(this, "the catalog count");
    freeCatalog();
    if (count < 0 && db && db->catalogShared) {
      catalog = &db->catalog;
    } else {
      // An own list; also when the record asks for a shared catalog that the database does
      // not keep (the other scenarios' own catalogs stay as they are).
      catalog = new Array<EntRep>("catalog");
      catalog->mode = MDELETE;
    }
  }
  for (int i = 0; i < count; i++) {
    EntRep* e = new EntRep(this, TT_Catalog);
    e->diagX = 100;
    e->diagY = (int16_t)(80 + 50 * i);
    if (!e->read(f, v)) {
      delete e;
      return fail(this, "a catalog entry");
    }
    catalog->addElem(e);
  }
  return 1;
}

// Line 11: before 500 always a body; from 500 a flag, -1 for the shared (or a new empty) map
// area. An own map area reads the body; when the database shares one, that one is used.
int ScnRep::readMapArea(FILE* f, int v) {
  Database* db = database ? database : currentDatabase();
  bool dbShares = db && db->mapShared && db->mapArea;
  int flag = 1;
  if (v >= 500 && !textScanLine(f, 1, "%d", &flag)) return fail(this, "the map-area flag");
  // Without the map-area seam there is no map area: a record holding one is refused.
  MapAreaSeam* maps = mapAreaSeam();
  if (flag != -1) {
    if (maps && (!mapArea || mapAreaShared())) mapArea = maps->create(db, this);
    if (!maps || !mapArea) return refuse(this, v, "the map area");
    if (!maps->readBody(mapArea, f, v)) return fail(this, "the map area");
    if (dbShares) {
      maps->destroy(mapArea);
      mapArea = db->mapArea;
    }
  } else if (dbShares) {
    releaseMapArea();
    mapArea = db->mapArea;
  } else if (!mapArea || mapAreaShared()) {
    mapArea = maps ? maps->create(db, this) : nullptr;
  }
  return 1;
}

// The database HMI's record of old scenario records (a scratch read leaves the HMI alone).
int ScnRep::readHmiRecord(FILE* f, int v) {
  Database* db = database ? database : currentDatabase();
  if (!db) return fail(this, "the HMI record");
  DbPart* hmi = dryRun ? makeDbPart(DBP_Hmi, db) : db->hmi;
  int ok = hmi->read(f, v, nullptr);
  if (dryRun) delete hmi;
  return ok ? 1 : fail(this, "the HMI record");
}

// The map area's 3D record kept apart from the body. A scratch read of a scenario on the
// database's shared map area reads it into a map area of its own that is dropped again.
int ScnRep::readThreeD(FILE* f, int v) {
  Database* db = database ? database : currentDatabase();
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps) return refuse(this, v, "the map area's 3D record");
  TerrainRep* target = mapArea;
  TerrainRep* scratch = nullptr;
  if (dryRun && mapAreaShared()) target = scratch = maps->create(db, this);
  if (!target) return refuse(this, v, "the map area's 3D record");
  int ok = maps->readThreeD(target, f, v);
  if (scratch) maps->destroy(scratch);
  return ok ? 1 : fail(this, "the map area's 3D record");
}

namespace {
OldPlanListReader g_oldPlanListReader = nullptr;
}  // namespace

void setOldPlanListReader(OldPlanListReader reader) { g_oldPlanListReader = reader; }

// The flight-plan list of records 288 to 291: read and dropped. The list's record is "%d\n"
// count, the plans, and its lock line; without the navigation subsystem's reader only an
// empty list is read.
int ScnRep::readOldPlanList(FILE* f, int v) {
  if (g_oldPlanListReader)
    return g_oldPlanListReader(f, v) ? 1 : fail(this, "the old flight-plan list");
  int count = -1, locked = 0;
  if (!textScanLine(f, 1, "%d", &count) || count < 0) return fail(this, "the old flight-plan list");
  if (count > 0) return refuse(this, v, "the old flight-plan list's plans");
  if (!textScanLine(f, 1, "%d", &locked)) return fail(this, "the old flight-plan list");
  return 1;
}

// The start date as raw bytes (the first 16 or all 40 of the date record). The record before
// it ends at its line end; only the '\n' of a CR LF line end whose '\r' closed the last
// token is still to skip. The date's own bytes may be blanks or line ends (the low byte of
// the years 2057 to 2061 and 2080): they are never skipped.
int ScnRep::readRawDate(FILE* f, size_t bytes) {
  long at = ftell(f);
  if (at > 0 && fseek(f, at - 1, SEEK_SET) == 0) {
    int before = fgetc(f);
    if (before == '\r') {
      int c = fgetc(f);
      if (c != '\n' && c != EOF) ungetc(c, f);
    }
  }
  if (fread(&startDate, 1, bytes, f) != bytes) return fail(this, "the start date");
  return 1;
}

int ScnRep::saveToDb(FILE* f, const char* folder) {
  if (!folder) return write(f);
  std::string fileName = std::string(name ? name : "") + ".db";
  fileWriteString(f, fileName.c_str());
  int ok = 1;
  int written = commitFile((std::string(folder) + "/" + fileName).c_str(), "scenario file",
                           [this, folder, &ok](FILE* out) {
                             fprintf(out, "%d\t%d\n", TT_Scenario, 610);
                             // Entity files that cannot be written are named in the
                             // messages; the scenario file itself is still written.
                             ok = writeRecord(out, folder);
                             return 1;
                           });
  if (!written) {
    Database* db = database ? database : currentDatabase();
    if (db) db->addMessage((std::string("Scenario <") + (name ? name : "") + "> is read-only!").c_str());
    return 0;
  }
  return ok;
}

int ScnRep::loadFromDb(FILE* f, int v, const char* folder) {
  if (!folder) return read(f, v);
  std::string fileName;
  if (!dbReadToken(f, fileName)) return fail(this, "the scenario file name");
  if (!isPlainName(fileName.c_str())) {
    kernelReport("database file: scenario file name %s leaves the database folder; refused\n",
                 fileName.c_str());
    return 0;
  }
  std::string path = std::string(folder) + "/" + fileName;
  FILE* in = fileOpen(path.c_str(), "r");
  if (!in) {
    kernelReport("scenario file %s is missing; the scenario stays empty\n", path.c_str());
    return 1;
  }
  int type = 0, fv = 0;
  int ok = textScanLine(in, 2, "%d %d", &type, &fv);
  if (!ok || fv <= 0 || fv > 610) {
    kernelReport("scenario file %s: no header this build reads\n", path.c_str());
    ok = 0;
  } else {
    ok = readRecord(in, fv, folder);
  }
  fclose(in);
  return ok;
}

int ScnRep::readAndRelink(FILE* f, int v) {
  if (!read(f, v)) return 0;
  relink();
  afterLoad();
  return 1;
}

namespace {

// The ".scn" path: the same rule as the entity exchange files.
const char* scnPath(const char* path) { return EntRep::exchangePath(path, "scn"); }

}  // namespace

int ScnRep::exportFile(const char* path) {
  const char* file = scnPath(path);
  if (!file) return 0;
  if (!canWrite()) return 0;
  return commitFile(file, "scenario file", [this](FILE* f) {
    fprintf(f, "%d\t%d\n", TT_Scenario, 610);
    return write(f);
  });
}

int ScnRep::importFile(const char* path) {
  const char* built = scnPath(path);
  if (!built) return 0;
  std::string file = built;
  int v = 0;
  // The record is read into a scratch scenario first: a file cut short changes nothing.
  {
    FILE* f = fileOpen(file.c_str(), "r");
    if (!f) return 0;
    int type = 0;
    int ok = textScanLine(f, 2, "%d %d", &type, &v);
    if (!ok || type != TT_Scenario || v <= 0 || v > 610) {
      kernelReport("scenario file %s: type %d, not a scenario; refused\n", file.c_str(), type);
      fclose(f);
      return 0;
    }
    ScnRep scratch(database);
    scratch.dryRun = 1;
    ok = scratch.read(f, v);
    fclose(f);
    if (!ok) {
      kernelReport("scenario file %s: cut short or malformed; scenario unchanged\n", file.c_str());
      return 0;
    }
  }
  FILE* f = fileOpen(file.c_str(), "r");
  if (!f) return 0;
  int type = 0;
  textScanLine(f, 2, "%d %d", &type, &v);
  clear();
  player.newPrivateRecord();
  int ok = read(f, v);
  fclose(f);
  relink();
  afterLoad();
  newId();
  if (anotherBearsName(database, this)) changeName(database->uniqueScenarioName(this));
  return ok;
}

// --- scenario template files ----------------------------------------------------------------

namespace {

// "<data>/Template/<templateName>/Scn_<scenario>.db"; "" without a template or for a name
// that would leave the template folder.
std::string scnTemplatePath(Database* db, const char* scenarioName) {
  if (!db || !db->templateName[0] || !isPlainName(scenarioName)) return "";
  char dir[512];
  if (!*Database::templateFolder(db->templateName, dir, sizeof dir)) return "";
  return std::string(dir) + "/Scn_" + scenarioName + ".db";
}

const char kTemplateWhat[] = "scenario template";

}  // namespace

int ScnRep::saveTemplate(const char* scenarioName, int withEntities) {
  Database* db = database ? database : currentDatabase();
  const std::string path = scnTemplatePath(db, scenarioName);
  if (path.empty()) {
    if (db && db->templateName[0])
      kernelReport("scenario template <%s>: not a name of the template folder; nothing written\n",
                   scenarioName ? scenarioName : "");
    return 0;
  }
  if (!canWrite()) return 0;
  // The 3D record goes out even without a map area: a fresh one's.
  MapAreaSeam* maps = mapAreaSeam();
  TerrainRep* threeD = mapArea;
  TerrainRep* scratch = nullptr;
  if (!threeD && maps) threeD = scratch = maps->create(db, this);
  if (!maps || !threeD) {
    kernelReport("scenario template %s: the map area's 3D record cannot be written by this "
                 "build; nothing written\n", path.c_str());
    return 0;
  }
  int ok = commitFile(path.c_str(), kTemplateWhat, [&](FILE* f) {
    int good = 1;
    fprintf(f, "%d\n", 610);
    good &= Base::write(f);
    fprintf(f, "%d", 0);
    for (int i : kSwitchOrder) fprintf(f, "\t%d", displayFlags[i]);
    fprintf(f, "\n%d\t%d\n%d\t%d\n", iconX, iconY, listWord1, listWord2);
    events.write(f);
    if (id >= 0) {
      initCode.attachTo(this, 12, "init", 0);
      runtimeCode.attachTo(this, 13, "methods", 0);
    }
    display.setOwner(id, name);
    initCode.write(f);
    runtimeCode.write(f);
    display.write(f);
    facts.write(f);
    if (mapAreaShared() || !mapArea) {
      fprintf(f, "%d\n", -1);
    } else {
      fprintf(f, "%d\n", 1);
      good &= maps->writeBody(mapArea, f);
    }
    good &= player.write(f);
    orders.write(f);
    fwrite(&startDate, 1, sizeof startDate, f);
    renumberEntities();
    if (!catalogOwned()) {
      fprintf(f, "%d\n", -1);
    } else {
      fprintf(f, "%d\n", catalog->nbElem());
      for (int i = 0; i < catalog->nbElem(); i++) good &= catalog->get(i)->write(f);
    }
    fprintf(f, "%d\n", 610);
    good &= writeScnPart(parts[SCP_Winds], SCP_Winds, f);
    good &= writeScnPart(parts[SCP_Meshes], SCP_Meshes, f);
    if (roads) good &= roads->writePart(f);
    else writeEmptyRoads(f);
    good &= maps->writeThreeD(threeD, f);
    if (!withEntities) {
      fprintf(f, "%d\n", 0);
    } else {
      fprintf(f, "%d\n", entities.nbElem());
      for (int i = 0; i < entities.nbElem(); i++) good &= entity(i)->write(f);
    }
    return good;
  });
  if (scratch) maps->destroy(scratch);
  // The scenario's own records name the second code item "runtime".
  if (id >= 0) runtimeCode.attachTo(this, 13, "runtime", 0);
  return ok;
}

int ScnRep::readTemplate(FILE* f) {
  int v = 0;
  if (!textScanLine(f, 1, "%d", &v) || v <= 0 || v > 610) return fail(this, "the template version");
  if (!Base::read(f, v)) return 0;
  if (!readSettings(f, v, 1)) return 0;
  if (v > 38 && !textScanLine(f, 2, "%d %d", &iconX, &iconY)) return fail(this, "the icon line");
  if (v > 89) {
    if (!textScanLine(f, 2, "%d %d", &listWord1, &listWord2)) return fail(this, "the list words");
    changeCounter = nullptr;
  }
  if (!readEventsAndCode(f, v)) return 0;
  if (!facts.read(f, v)) return fail(this, "the fact list");
  if (!readMapArea(f, v)) return 0;
  if (v >= 198 && v <= 306 && !readHmiRecord(f, v)) return 0;
  if (!readPlayerAndOrders(f, v)) return 0;
  startDate = DateRecord{};
  if (v > 293 && !readRawDate(f, v > 396 ? 40 : 16)) return 0;
  if (v > 227 && !readCatalog(f, v)) return 0;
  int again = 0;
  if (!textScanLine(f, 1, "%d", &again)) return fail(this, "the repeated version");
  // Older templates end here.
  if (textAtEnd(f)) return 1;
  if (!readScnPart(parts[SCP_Winds], SCP_Winds, f, kTemplateWhat) ||
      !readScnPart(parts[SCP_Meshes], SCP_Meshes, f, kTemplateWhat) ||
      !(roads ? roads->readPart(f, kTemplateWhat) : readEmptyRoads(f, kTemplateWhat)))
    return 0;
  if (((v > 481 && v < 500) || v > 507) && !readThreeD(f, v)) return 0;
  if (v > 499) {
    int n = 0;
    if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kMaxCount)
      return fail(this, "the entity count");
    for (int i = 0; i < n; i++) {
      EntRep* e = new EntRep(this, TT_Entity);
      e->diagX = 100;
      e->diagY = (int16_t)(80 + 50 * i);
      if (!e->read(f, v)) {
        delete e;
        return fail(this, "an entity record");
      }
      entities.addElem(e);
    }
  }
  return 1;
}

int ScnRep::loadTemplate(const char* scenarioName) {
  Database* db = database ? database : currentDatabase();
  const std::string path = scnTemplatePath(db, scenarioName);
  if (path.empty()) return 0;
  // The whole file is read into a scratch scenario first: a template cut short or holding
  // what this build cannot read leaves the scenario (and the database) unchanged.
  {
    FILE* f = fileOpen(path.c_str(), "r");
    if (!f) return 0;
    ScnRep scratch(database);
    scratch.dryRun = 1;
    int ok = scratch.readTemplate(f);
    fclose(f);
    if (!ok) {
      kernelReport("scenario template %s: cut short or malformed; scenario unchanged\n",
                   path.c_str());
      return 0;
    }
  }
  FILE* f = fileOpen(path.c_str(), "r");
  if (!f) return 0;
  int ok = readTemplate(f);
  fclose(f);
  // The scenario name of the template, unless another scenario bears it.
  if (!rename(scenarioName, 1) && anotherBearsName(database, this))
    changeName(database->uniqueScenarioName(this));
  renumberEntities();
  relink();
  afterLoad();
  update();
  return ok;
}
