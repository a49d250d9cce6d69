// The database's HMI member (see hmi_member.h).
#include "hmi/hmi_member.h"

#include <cstring>
#include <memory>
#include <string>

#include "database/database.h"
#include "database/hmi_db_part.h"
#include "database/kernel_setup.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "hmi/sprite_mgr.h"

namespace {

// The first database version that keeps the HMI and its sprite files with the database.
constexpr int kOwnSpriteFiles = 307;

DbPart* makeHmiMember(Database* db) {
  auto* m = new HmiMember(new HmiSprites, &SpriteConfig::list());
  m->database = db;
  return m;
}

}  // namespace

HmiMember::HmiMember(HmiSprites* sprites, Array<SpriteConfig>* plugins)
    : root(sprites), hmi(*sprites) {
  if (plugins) {
    hmi.plugins = plugins;
    hmi.createManagers();
  }
  hmi.setShared(nullptr);
}

// The sprite files go beside the main file of a database save (also one that keeps every
// record inline); the runtime export, which writes without code, writes none.
int HmiMember::write(FILE* f, const char* folder) {
  int ok = hmi.write(f);
  std::string parent, base;
  const char* dir = folder ? folder : (!omitCode && database ? database->folder : nullptr);
  if (splitFolder(dir, &parent, &base) && hmi.saveSprites(parent.c_str(), base.c_str())) {
    if (database) database->addMessage("HMI sprite files cannot be written!");
    ok = 0;
  }
  return ok;
}

// The record is read into a scratch root first: a record that fails leaves the HMI as it was.
int HmiMember::read(FILE* f, int version, const char* folder) {
  HmiRep scratch;
  if (!scratch.read(f, version, 0)) return 0;
  hmi.copyFrom(scratch);
  // The selectors keep what was read, owner fields included.
  hmi.winSelector.takeFrom(scratch.winSelector);
  hmi.hudSelector.takeFrom(scratch.hudSelector);
  hmi.clearPanels();
  for (auto& p : scratch.panels) {
    p->hmi = &hmi;
    hmi.panels.push_back(std::move(p));
  }
  scratch.panels.clear();
  scratch.current = nullptr;
  hmi.current = hmi.panels.empty() ? nullptr : &hmi.panels[0]->sprites;
  return loadOwnSprites(version, folder);
}

// A main file that keeps every record inline names no folder: the database's own. Older
// databases keep their sprites in files per scenario (imported once all scenarios are read,
// see relink); the HMI record then comes with a scenario record.
int HmiMember::loadOwnSprites(int version, const char* folder) {
  std::string parent, base;
  const char* dir = folder ? folder : (database ? database->folder : nullptr);
  if (version >= kOwnSpriteFiles && splitFolder(dir, &parent, &base))
  return hmi.loadSprites(parent.c_str(), base.c_str(), 0);
  return 1;
}


void HmiMember::relink() {
  importOldSprites();
  oldSpritesImported = 1;
  hmi.prepare();
}

void HmiMember::importOldSprites() {
  std::string parent, base;
  if (!database || database->version >= kOwnSpriteFiles || oldSpritesImported ||
      !splitFolder(database->folder, &parent, &base))
    return;
  for (int i = 0; i < database->scenarios.nbElem(); i++) {
    ScnRep* s = database->scenarios.get(i);
    if (s && s->name) hmi.importSprites(s->name, parent.c_str(), base.c_str());
  }
}

// The drawing context, and the process's sprite plug-ins: their managers made where missing,
// the list shared with the managers.
void HmiMember::bindDrawContext(OpenGlLib* drawContext, Array<SpriteConfig>* plugins) {
  context = drawContext;
  if (!plugins) return;
  hmi.plugins = plugins;
  hmi.createManagers();
  hmi.setShared(plugins);
}

void installHmi() {
  setDbPartMaker(DBP_Hmi, makeHmiMember);
  setSpriteLibraries(&SpriteConfig::list());
}

HmiSprites* hmiOf(Database* db) {
  auto* m = db ? dynamic_cast<HmiMember*>(db->hmi) : nullptr;
  return m ? &m->hmi : nullptr;
}

HmiSprites* hmiOfPart(DbPart* part) {
  auto* m = dynamic_cast<HmiMember*>(part);
  return m ? &m->hmi : nullptr;
}
