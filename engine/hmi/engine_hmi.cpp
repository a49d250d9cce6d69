/*
 * Supplies the database with an HMI member whose root keeps sprites only in its managers.
 * Installing registers a maker; the database's member then creates its own root, and the hooks for
 * selection, text and plug-ins do nothing, while drawing and the runtime export go straight to the
 * sprites and managers.
 */
#include "engine/hmi/engine_hmi.h"

#include "database/kernel_setup.h"

std::string EngineHmiSprites::collectText(int what) {
  (void)what;
  return std::string();
}

void EngineHmiSprites::drawSprite(Sprite* sprite, OpenGlLib* context) { sprite->draw(context); }

void EngineHmiSprites::managerDetached(SpriteMgr* manager) { (void)manager; }

int EngineHmiSprites::listNewSprite(Sprite* sprite) {
  (void)sprite;
  return 1;
}

void EngineHmiSprites::dropSelected(Sprite* sprite) { (void)sprite; }

// Returns the number of managers whose write failed, so 0 means success. A failure doesn't stop
// the others, and empty managers write no file.
int EngineHmiSprites::saveSprites(const char* folder, const char* base) {
  int failed = 0;
  for (int i = 0; i < managers.count(); i++)
    if (managers.get(i)->sprites.count() > 0 && !managers.get(i)->writeSpt(folder, base))
      failed++;
  return failed;
}

int EngineHmiSprites::writeRt(FILE* f, int drawMode) {
  (void)drawMode;
  return writeManagersRt(f);
}

int EngineHmiSprites::readRt(FILE* f, const char* what) { return readManagersRt(f, what); }

EngineHmiMember::EngineHmiMember() : HmiMember(new EngineHmiSprites, nullptr) {}

void EngineHmiMember::bindDrawContext(OpenGlLib* drawContext, Array<SpriteConfig>* plugins) {
  (void)plugins;
  context = drawContext;
}

int EngineHmiMember::loadOwnSprites(int version, const char* folder) {
  (void)version;
  (void)folder;
  // Having nothing to load counts as success.
  return 1;
}

namespace {

DbPart* makeEngineHmiMember(Database* db) {
  auto* m = new EngineHmiMember;
  m->database = db;
  return m;
}

}  // namespace

void installEngineHmi() { setDbPartMaker(DBP_Hmi, makeEngineHmiMember); }
