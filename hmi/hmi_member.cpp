// The database's HMI member (see hmi_member.h).
#include "hmi/hmi_member.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/kernel_flavour.h"
#include "database/database.h"
#include "database/hmi_db_part.h"
#include "database/kernel_setup.h"
#include "database/scenario.h"
#include "dbobj/services.h"
#include "hmi/sprite_mgr.h"

namespace {

// The first database version that keeps the HMI and its sprite files with the database.
constexpr int kOwnSpriteFiles = 307;

class HmiMember : public HmiDbPart {
 public:
  // An engine's HMI takes no plug-in: its managers come with the runtime export.
  HmiMember() {
    if (!kernelIsEngine()) {
      hmi.plugins = &SpriteConfig::list();
      hmi.createManagers();
    }
    hmi.setShared(nullptr);
  }

  // Emptying the database detaches the sprites; the HMI itself stays.
  void clear() override {
    hmi.detachAll();
    oldSpritesImported = 0;
  }

  // The sprite files go beside the main file of a database save (also one that keeps every
  // record inline); the runtime export, which writes without code, writes none.
  int write(FILE* f, const char* folder) override {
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
  int read(FILE* f, int version, const char* folder) override {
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
    // A main file that keeps every record inline names no folder: the database's own.
    // Older databases keep their sprites in files per scenario (imported once all scenarios
    // are read, see relink); the HMI record then comes with a scenario record.
    std::string parent, base;
    const char* dir = folder ? folder : (database ? database->folder : nullptr);
    // An engine's sprites come with the runtime export only.
    if (!kernelIsEngine() && version >= kOwnSpriteFiles && splitFolder(dir, &parent, &base))
      return hmi.loadSprites(parent.c_str(), base.c_str(), 0);
    return 1;
  }

  // After a load: the sprites of an older database imported from its per-scenario files (once
  // per load), then the managers' sprites relinked and the references resolved.
  void relink() override {
    std::string parent, base;
    if (!kernelIsEngine() && database && database->version < kOwnSpriteFiles &&
        !oldSpritesImported &&
        splitFolder(database->folder, &parent, &base)) {
      for (int i = 0; i < database->scenarios.nbElem(); i++) {
        ScnRep* s = database->scenarios.get(i);
        if (s && s->name) hmi.importSprites(s->name, parent.c_str(), base.c_str());
      }
    }
    oldSpritesImported = 1;
    hmi.prepare();
  }

  // The runtime export ends with the sprite managers' sections.
  int writeRuntimeSprites(FILE* f, int drawMode) override { return hmi.writeRt(f, drawMode); }
  int readRuntimeSprites(FILE* f, const char* what) override { return hmi.readRt(f, what); }
  void setDatabase(Database* db) override { database = db; }
  // The drawing context, and the process's sprite plug-ins: their managers made where missing,
  // the list shared with the managers.
  void bindDrawContext(OpenGlLib* drawContext, Array<SpriteConfig>* plugins) override {
    context = drawContext;
    if (!plugins || kernelIsEngine()) return;
    hmi.plugins = plugins;
    hmi.createManagers();
    hmi.setShared(plugins);
  }
  void setEventRing(RtEvents* events) override { ring = events; }
  void draw(OpenGlLib* drawContext) override {
    if (!hmi.disabled) hmi.drawCurrent(drawContext ? drawContext : context);
  }
  const char* singleWindowName(int* height) override {
    HmiPanel* p = hmi.winPanel >= 0 && hmi.winPanel < (int)hmi.panels.size()
                      ? hmi.panels[(size_t)hmi.winPanel].get()
                      : nullptr;
    if (!p || p->windows.size() != 1) return nullptr;
    if (height) *height = p->windows[0]->height;
    return p->windows[0]->name.c_str();
  }
  // A run starts and stops the sprites with the database's run.
  void saveValues() override { hmi.startAll(); }
  void restoreValues() override { hmi.stopAll(); }
  int countObjects() override { return hmi.countAll(); }
  const char* check() override { return hmi.checkGdiOsg(); }
  BaseItem* findSprite(int kind, const char* name) override {
    SpriteMgr* m = hmi.findMgr(kind);
    return m ? m->findSprite(name) : nullptr;
  }
  void countSpriteUse() override {
    SpriteConfig::resetUses();
    hmi.countSpriteUse();
  }
  int drawsOnItsOwn() override { return hmi.disabled ? 1 : 0; }
  int spriteCount() override { return hmi.countAll(); }
  int spriteCountOfKind(int kind) override { return hmi.countOfKind(kind); }

  HmiSprites hmi;
  OpenGlLib* context = nullptr;
  RtEvents* ring = nullptr;
  int oldSpritesImported = 0;

 private:
  // The database folder into its parent and its own name (the sprite files' "<parent>/<base>").
  int splitFolder(const char* folder, std::string* parent, std::string* base) {
    if (!folder || !*folder) return 0;
    std::string dir = folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) return 0;
    const size_t at = dir.find_last_of('/');
    *parent = at == std::string::npos ? "." : dir.substr(0, at);
    *base = at == std::string::npos ? dir : dir.substr(at + 1);
    return 1;
  }
};

DbPart* makeHmiMember(Database* db) {
  auto* m = new HmiMember;
  m->database = db;
  return m;
}

}  // namespace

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
