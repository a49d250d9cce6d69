// The database's HMI member: the HMI root with its sprite managers (HmiSprites) in the chain of
// the main file, the sprite files of its managers beside the database, and the HMI's answers
// to the database's checks, drawing and run. installHmi() registers it; every program that
// builds design databases calls it once before its first Database. Each new member takes the
// process's loaded sprite plug-ins (SpriteConfig::list(), also the list the database hands
// over in bindDrawContext) and makes their managers. The engine installs a member of its own
// (engine/hmi/engine_hmi.h) that takes none, reads no sprite file and makes its managers from
// the runtime export's sections through the generated factory (setSpriteMgrFactory). The HMI's section ends the runtime export; databases older than
// version 307 have their sprites imported from their per-scenario files after the load.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "database/db_parts.h"
#include "database/hmi_db_part.h"
#include "hmi/sprite_mgr.h"

class Database;
class OpenGlLib;
class RtEvents;

class HmiMember : public HmiDbPart {
 public:
  // The member owns root; with plugins (the design's), root takes them and makes their
  // managers.
  HmiMember(HmiSprites* root, Array<SpriteConfig>* plugins);

  // Emptying the database detaches the sprites; the HMI itself stays.
  void clear() override {
    hmi.detachAll();
    oldSpritesImported = 0;
  }

  // The sprite files go beside the main file of a database save (also one that keeps every
  // record inline); the runtime export, which writes without code, writes none.
  int write(FILE* f, const char* folder) override;

  // The record is read into a scratch root first: a record that fails leaves the HMI as it was.
  int read(FILE* f, int version, const char* folder) override;

  // After a load: the sprites of an older database imported from its per-scenario files (once
  // per load), then the managers' sprites relinked and the references resolved.
  void relink() override;

  // The runtime export ends with the sprite managers' sections.
  int writeRuntimeSprites(FILE* f, int drawMode) override { return hmi.writeRt(f, drawMode); }
  int readRuntimeSprites(FILE* f, const char* what) override { return hmi.readRt(f, what); }
  void setDatabase(Database* db) override { database = db; }
  // The drawing context, and the process's sprite plug-ins: their managers made where missing,
  // the list shared with the managers.
  void bindDrawContext(OpenGlLib* drawContext, Array<SpriteConfig>* plugins) override;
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

  std::unique_ptr<HmiSprites> root;
  HmiSprites& hmi;
  OpenGlLib* context = nullptr;
  RtEvents* ring = nullptr;
  int oldSpritesImported = 0;

 protected:
  // The sprite files of a database of that version from its folder (a read's last step).
  virtual int loadOwnSprites(int version, const char* folder);
  // The sprites of a database older than version 307 from its per-scenario files.
  virtual void importOldSprites();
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


void installHmi();
// The HMI root of a database, or null while no HMI member is installed.
HmiSprites* hmiOf(Database* db);
// The HMI root of an HMI member, or null for another member.
HmiSprites* hmiOfPart(DbPart* part);
