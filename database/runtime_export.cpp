// The runtime export "<build folder>/<target>.rt" that an engine reads at start-up instead of
// the database folder, and the database's run hooks (runtime reset, design values kept at
// START and brought back after the run).
//
// A scenario's features, meshes and winds whose owners the program has not installed are
// written in the empty form of their own records (database/empty_parts.h); a member of the
// database or a scenario's roads without an owner refuses the export before anything is
// written. The HMI's section (its sprite managers') ends the export.
#include <cstdarg>
#include <cstring>
#include <string>

#include "core/id_counter.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/empty_parts.h"
#include "database/entity_track.h"
#include "database/entity.h"
#include "database/features.h"
#include "database/hmi_db_part.h"
#include "database/file_commit.h"
#include "database/scenario.h"
#include "database/text_fields.h"
#include "dbobj/code_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"

namespace {

// Counts of objects that this build holds none of: each must read 0.
int readZeros(FILE* f, int count, const char* what, const char* part) {
  for (int i = 0; i < count; i++) {
    // Starting from -1 keeps a failed scan from looking like a valid zero count.
    int n = -1;
    if (!textScanLine(f, 1, "%d", &n)) {
      kernelReport("%s: the %s part is cut short\n", what, part);
      return 0;
    }
    // A count above zero announces records that nothing here can read past, so the file position
    // would be lost for all later parts.
    if (n != 0) {
      kernelReport("%s: %d %s cannot be read by this build\n", what, n, part);
      return 0;
    }
  }
  return 1;
}

// Accepts versions 1 to 610 and consumes the line; the value itself is not handed back to the
// caller.
int readVersionLine(FILE* f, const char* what, const char* part) {
  int v = 0;
  if (!textScanLine(f, 1, "%d", &v) || v <= 0 || v > 610) {
    kernelReport("%s: the %s part has no version this build reads\n", what, part);
    return 0;
  }
  return 1;
}

}  // namespace

// Each of these writers is paired with the readEmpty function of the same kind below. The number
// and order of lines must match exactly, since the export has no markers by which a reader could
// find its place again.
void writeEmptyFeatures(FILE* f) { fprintf(f, "0\n"); }
// The version and three zero counts, which readEmptyMeshes takes as one version line and readZeros
// with a count of 3.
void writeEmptyMeshes(FILE* f) { fprintf(f, "610\n0\n0\n0\n"); }
void writeEmptyWinds(FILE* f) { fprintf(f, "610\n0\n0\n"); }
void writeEmptyRoads(FILE* f) {
  fprintf(f, "610\n%d\t%d\t%f\n%d\t%d\t%d\n", 0, 0, 0.0, 0, 0, 0);
  // A default code item fills the place of the cost code, so the record keeps the full shape that
  // readEmptyRoads expects.
  CodeItem cost;
  cost.write(f);
  fprintf(f, "0\n0\n");
}
void writeEmptySprites(FILE* f) { fprintf(f, "%d\n", 0); }

int readEmptyFeatures(FILE* f, const char* what) {
  return readZeros(f, 1, what, "feature managers");
}
int readEmptyMeshes(FILE* f, const char* what) {
  return readVersionLine(f, what, "meshes") && readZeros(f, 3, what, "meshes");
}
int readEmptyWinds(FILE* f, const char* what) {
  return readVersionLine(f, what, "winds") && readZeros(f, 2, what, "winds");
}
int readEmptyRoads(FILE* f, const char* what) {
  if (!readVersionLine(f, what, "roads")) return 0;
  // These numbers are read only to move past their lines; the format has to fit, but the values
  // are not checked.
  int a, b, c, d, e;
  float x;
  CodeItem cost;
  if (!textScanLine(f, 3, "%d %d %f", &a, &b, &x) || !textScanLine(f, 3, "%d %d %d", &c, &d, &e) ||
      !cost.read(f, 610)) {
    kernelReport("%s: the roads part is cut short\n", what);
    return 0;
  }
  return readZeros(f, 2, what, "roads");
}
int readEmptySprites(FILE* f, const char* what) {
  return readZeros(f, 1, what, "sprite managers");
}

// --- the export -----------------------------------------------------------------------------

int Database::writeRuntime(const char* dir, const char* runtimeName) {
  // Writes the options, the body, all features, all meshes, all winds, all roads and the sprites,
  // in that order. loadRuntimeFile reads the same sequence, so a change to one needs the same
  // change in the other.
  if (!dir || !*dir || !runtimeName || !*runtimeName) {
    kernelReport("runtime export: no build folder or target name\n");
    return 0;
  }
  std::string path = std::string(dir) + "/" + runtimeName + ".rt";
  // This check comes before the output is opened, so refused content costs no file work at all.
  if (reportUnwritableContent(("runtime export " + path).c_str())) return 0;
  FileCommit out;
  FILE* f = out.open(path.c_str());
  if (!f) {
    kernelReport("runtime export: cannot write %s: %s\n", path.c_str(), out.error());
    return 0;
  }
  // Parts 1 and 2 without code texts and descriptions.
  int savedOmit = omitCode;
  // omitCode is a member that the writers consult, so it is put back right after the body;
  // otherwise a later save of the database would lose its code texts as well.
  omitCode = 1;
  options.write(f);
  int ok = writeBody(f, nullptr);
  omitCode = savedOmit;
  // The sections carry no scenario names: the position in the list is the only link between a
  // section and its scenario, so both sides must loop in list order.
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnFeatures* set = scenarios.get(i)->features;
    if (set) {
      // A failure is only noted here. The remaining parts are still written, and the whole output
      // is given up at the end.
      if (!set->writeRuntime(f, options.usedFeaturesOnly)) ok = 0;
    } else {
      writeEmptyFeatures(f);
    }
  }
  // The outer loop is over the kind of part, so two scenarios give meshes 0, meshes 1, winds 0,
  // winds 1.
  for (ScnPartId id : {SCP_Meshes, SCP_Winds})
    for (int i = 0; i < scenarios.nbElem(); i++)
      if (!writeScnPart(scenarios.get(i)->parts[id], id, f)) ok = 0;
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnManager* roads = scenarios.get(i)->roads;
    if (!roads) writeEmptyRoads(f);
    else if (!roads->writePart(f)) ok = 0;
  }
  // Without the HMI's member the export ends with the empty sprite section.
  if (HmiDbPart* h = hmiPart()) {
    if (!h->writeRuntimeSprites(f, hmiDrawMode())) ok = 0;
  } else {
    writeEmptySprites(f);
    // writeEmptySprites returns nothing, so the stream's error flag, which stays set once raised,
    // is asked instead.
    if (ferror(f)) ok = 0;
  }
  if (!ok) {
    kernelReport("runtime export: a part of %s could not be written; the previous export is "
                 "left as it was\n", path.c_str());
    out.abandon();
    return 0;
  }
  if (!out.commit()) {
    kernelReport("runtime export: cannot write %s: %s; the previous export is left as it was\n",
                 path.c_str(), out.error());
    return 0;
  }
  return 1;
}

int Database::loadRuntimeFile(const char* dir, const char* runtimeName) {
  DatabaseLoadScope scope(this);
  clear();
  std::string base = std::string(dir ? dir : "") + "/" + (runtimeName ? runtimeName : "");
  // With "/build" and "plant" the folder becomes "/build/plant", the name "plant", and the file
  // opened is "/build/plant.rt". Null arguments count as empty texts.
  snprintf(folder, sizeof folder, "%s", base.c_str());
  snprintf(name, sizeof name, "%s", runtimeName ? runtimeName : "");
  clearIdFile();
  FILE* f = fileOpen((base + ".rt").c_str(), "r");
  if (!f) {
    kernelReport("cannot open runtime export %s.rt\n", base.c_str());
    return 0;
  }
  loading = 1;
  options.read(f);
  readSymbolLists();
  // The body has to come first, because it brings the scenarios over which the loops below run.
  int ok = readBodyParts(f, nullptr, 0);
  const int n = scenarios.nbElem();
  const char* what = "runtime export";
  // Each loop stops as soon as ok is 0: after a failed part the file position means nothing, and
  // further reads would only add misleading reports.
  for (int i = 0; ok && i < n; i++) ok = readScenarioFeatures(scenarios.get(i), f, what);
  for (ScnPartId id : {SCP_Meshes, SCP_Winds})
    for (int i = 0; ok && i < n; i++) ok = readScnPart(scenarios.get(i)->parts[id], id, f, what);
  for (int i = 0; ok && i < n; i++) {
    ScnManager* roads = scenarios.get(i)->roads;
    ok = roads ? roads->readPart(f, what) : readEmptyRoads(f, what);
  }
  if (ok) {
    HmiDbPart* h = hmiPart();
    ok = h ? h->readRuntimeSprites(f, what) : readEmptySprites(f, what);
  }
  // Text left over means that reader and file disagree about the layout, even though each part
  // seemed to fit, so the load is refused.
  if (ok && !textAtEnd(f)) {
    kernelReport("runtime export: unexpected text after its last part\n");
    ok = 0;
  }
  fclose(f);
  loading = 0;
  if (!ok) {
    kernelReport("cannot read runtime export %s.rt; database unchanged\n", base.c_str());
    return 0;
  }
  // Linking waits until the last part is in and loading is 0 again, so references can reach
  // objects from any section.
  relinkAll();
  afterLoadAll();
  return 1;
}

int Database::readRuntime(const char* dir, const char* runtimeName) {
  if (!loadRuntime(dir, runtimeName)) return 0;
  // Ids handed out from here on continue from the stored counter (the counter file of the
  // design side is never used by an engine).
  raiseIdCounter(savedIdCounter);
  if (eventRing) setEventRing(eventRing);   // the scenarios just read report on it too
  return 1;
}

// Hands the same pointer to the HMI, to each scenario's feature set and to each of its managers.
// The ring is not copied, so it must outlive its use there. Scenarios that arrive later do not
// have it until this is called again, as readRuntime does.
void Database::setEventRing(RtEvents* ring) {
  eventRing = ring;
  if (HmiDbPart* h = hmiPart()) h->setEventRing(ring);
  for (int i = 0; i < scenarios.nbElem(); i++) {
    ScnFeatures* set = scenarios.get(i)->features;
    if (!set) continue;
    set->eventSink = ring;
    for (int m = 0; m < set->managers.nbElem(); m++) set->managers.get(m)->eventSink = ring;
  }
}

// --- run hooks ------------------------------------------------------------------------------

void Database::resetRuntime() {
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->updateRuntimeEntities();
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, networks, navigation, batches})
    p->resetRuntime();
}

void Database::saveValues() {
  valuesSaved = 1;
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->saveValues();
  // A shared catalog is saved once here; the scenarios skip it because catalogOwned is false for
  // them.
  if (catalogShared)
    for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->saveValues();
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, networks, navigation, runLogs,
                    graphs, viewers})
    p->saveValues();
}

void Database::restoreValues(int force) {
  // Without saved values only the features' runtime state comes back.
  if (!valuesSaved && !force) {
    // The flag is cleared by a full restore, so a second call without force ends here. With force
    // the full restore runs even when nothing was marked as saved.
    for (int i = 0; i < scenarios.nbElem(); i++)
      if (scenarios.get(i)->features) scenarios.get(i)->features->restoreAll();
    return;
  }
  valuesSaved = 0;
  for (int i = 0; i < scenarios.nbElem(); i++) scenarios.get(i)->restoreValues();
  if (catalogShared)
    for (int i = 0; i < catalog.nbElem(); i++) catalog.get(i)->restoreValues();
  for (DbPart* p : {logics, knowledge, behaviourTrees, models, networks, navigation, runLogs,
                    graphs, viewers})
    p->restoreValues();
}

void ScnRep::saveValues() {
  // keepDate opens the save and restoreDate closes the restore, so the kept date spans everything
  // in between.
  keepDate();
  updateClock();
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->saveValues();
  if (catalogOwned())
    for (int i = 0; i < catalog->nbElem(); i++) catalog->get(i)->saveValues();
  player.saveValues();
  if (features) features->saveAll();
  // The plug-ins are told last, when the scenario's own values are already kept.
  callPlugin(PLG_ScenDraw, 1, this, 14);
  callPlugin(PLG_Editor3D, 1, this, 14);
}

void ScnRep::restoreValues() {
  callPlugin(PLG_Editor3D, 1, this, 15);
  callPlugin(PLG_GfxDraw, 1, this, 16);
  // Runtime entities only lose their tracks here; the values brought back are those of the design
  // entities in the next loop.
  for (int i = 0; i < runtimeEntities.nbElem(); i++)
    if (runtimeEntities.get(i)->track) runtimeEntities.get(i)->track->clear();
  for (int i = 0; i < entities.nbElem(); i++) entity(i)->restoreValues();
  if (catalogOwned())
    for (int i = 0; i < catalog->nbElem(); i++) catalog->get(i)->restoreValues();
  player.restoreValues();
  if (features) features->restoreAll();
  callPlugin(PLG_ScenDraw, 1, this, 15);
  restoreDate();
}

// Each call takes one step off the count: a highlight of 3 is gone after three calls and then
// stays at 0.
void ScnRep::updateRuntimeEntities() {
  // The refresh countdown, then the runtime entities' and the player's (with their
  // attachments' highlight counts).
  if (highlight != 0) highlight--;
  for (int i = 0; i < runtimeEntities.nbElem(); i++)
    if (runtimeEntities.get(i)) runtimeEntities.get(i)->decHighlight();
  player.decHighlight();
}

void EntRep::saveValues() {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) l->saveValues();
  if (plans) {
    for (int i = 0; i < plans->points.nbElem(); i++)
      if (plans->points.get(i)) plans->points.get(i)->saveParams();
    // restoreValues does not bring this flag back, so a plan stays unfrozen after the run unless
    // other code sets it.
    plans->frozen = 0;
  }
}

void EntRep::restoreValues() {
  for (GfxObjList* l : {&logics, &knowledges, &models, &btrees}) l->restoreValues();
  if (plans)
    for (int i = 0; i < plans->points.nbElem(); i++)
      if (plans->points.get(i)) plans->points.get(i)->restoreParams();
  if (track) track->clear();
}
