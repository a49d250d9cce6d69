// Sprite managers and the HMI root with its managers.
#include "hmi/sprite_mgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/file_faults.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/text_fields.h"
#include "dbobj/base_item.h"
#include "dbobj/services.h"
#include "platform/fs.h"
#include "core/whole_file.h"

namespace {

SpriteMgrMakerFn g_managerFactory = nullptr;

// Counts of a runtime section beyond this are not counts.
constexpr int kMaxSectionCount = 1000000;

// The rest of a file read and dropped.
void passOver(FILE* f) {
  while (fgetc(f) != EOF) {
  }
}

}  // namespace

void setSpriteMgrFactory(SpriteMgrMakerFn maker) { g_managerFactory = maker; }
SpriteMgrMakerFn spriteMgrFactory() { return g_managerFactory; }

// ---- SpriteMgr ----

SpriteMgr::SpriteMgr(int k, const char* text, HmiSprites* root, void* data)
    : kind(k), hmi(root), shared(data) {
  snprintf(name, sizeof name, "%s", text ? text : "");
  sprites.mode = MDELETE;
}

SpriteMgr::~SpriteMgr() {
  if (hmi) hmi->managerDetached(this);
  sprites.clean(MDELETE);
}

Sprite* SpriteMgr::findByName(int k, const char* text) {
  for (int i = 0; i < sprites.count(); i++)
    if (Sprite* s = sprites.get(i)->matchName(k, text)) return s;
  return nullptr;
}

Sprite* SpriteMgr::findById(int k, int value) {
  for (int i = 0; i < sprites.count(); i++)
    if (Sprite* s = sprites.get(i)->matchId(k, value)) return s;
  return nullptr;
}

void SpriteMgr::writeRt(FILE* f) {
  fprintf(f, "%s\n%d\n%d\n%d\n", name, dataVersion(), 610, sprites.count());
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->write(f);
}

int SpriteMgr::readRt(FILE* f, int v, int dbVersion) {
  int n = -1;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kMaxSectionCount) {
    kernelReport("sprite manager %s: the sprite count of its runtime section is missing or "
                 "not a count\n", name);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    Sprite* s = newSprite();
    if (!s || !s->read(f, v, dbVersion)) {
      delete s;
      kernelReport("sprite manager %s: sprite %d of %d of its runtime section is cut short or "
                   "malformed\n", name, i + 1, n);
      return 0;
    }
    addSprite(s);
  }
  return 1;
}

int SpriteMgr::appendRt(const char* folder, const char* file) {
  std::string path = std::string(folder ? folder : "") + "/" + (file ? file : "");
  if (!strchr(file ? file : "", '.')) path += ".rt";
  FILE* f = fopen(path.c_str(), "ab+");
  if (!f) return 0;
  writeRt(f);
  fclose(f);
  return 1;
}

void SpriteMgr::detach() {
  if (hmi) hmi->managerDetached(this);
}

void SpriteMgr::start() {
  active = 1;
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->start();
}

void SpriteMgr::stop() {
  active = 0;
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->stop();
}

void SpriteMgr::getBounds(int* rect) {
  rect[0] = rect[1] = 99999;
  rect[2] = rect[3] = -99999;
  for (int i = 0; i < sprites.count(); i++) {
    int r[4] = {99999, 99999, -99999, -99999};
    sprites.get(i)->getBounds(r);
    if (r[0] < rect[0]) rect[0] = r[0];
    if (r[1] < rect[1]) rect[1] = r[1];
    if (r[2] > rect[2]) rect[2] = r[2];
    if (r[3] > rect[3]) rect[3] = r[3];
  }
}

std::string SpriteMgr::collectText(int what) {
  std::string text;
  for (int i = 0; i < sprites.count(); i++) {
    const char* t = sprites.get(i)->codeText(what);
    if (t) text += t;
  }
  return text;
}

void SpriteMgr::setSelectedColor(int color) {
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i)->selected) sprites.get(i)->setColor(color);
}

void SpriteMgr::moveAll(float dx, float dy) {
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->moveBy(dx, dy);
}

int SpriteMgr::addSprite(Sprite* sprite) {
  if (!sprite) return 0;
  // A sprite already held keeps its id.
  if (!sprites.hasElem(sprite)) {
    sprites.addElem(sprite);
    sprite->setId(sprites.count());
  }
  return hmi ? hmi->listNewSprite(sprite) : 1;
}

void SpriteMgr::removeByName(const char* text) {
  for (int i = sprites.count() - 1; i >= 0; i--) {
    Sprite* s = sprites.get(i);
    if (!s->name || !text || strcmp(s->name, text) != 0) continue;
    if (hmi) {
      // The HMI forgets it first (its own removal path would come back here).
      hmi->unselect(s);
      if (hmi->current) hmi->current->delItem(s, MKEEP, 0);
      for (auto& p : hmi->panels) p->removeSpriteEverywhere(s);
      hmi->scratch.clear();
    }
    sprites.delElem(i, MDELETE);
  }
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->setId(i + 1);
}

void SpriteMgr::removeSprite(Sprite* sprite) {
  if (sprite && sprite->name) {
    std::string text = sprite->name;
    removeByName(text.c_str());
  }
}

Sprite* SpriteMgr::duplicate(Sprite* source, float dx, float dy) {
  if (!source || !source->canDuplicate()) return nullptr;
  Sprite* copy = source->clone(dx, dy);
  if (!copy) return nullptr;
  copy->setName(uniqueName(copy->name).c_str());
  addSprite(copy);
  return copy;
}

Sprite* SpriteMgr::findSprite(const char* text) {
  for (int i = 0; i < sprites.count(); i++)
    if (text && sprites.get(i)->name && strcmp(sprites.get(i)->name, text) == 0)
      return sprites.get(i);
  return nullptr;
}

Sprite* SpriteMgr::findSpriteById(int value) {
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i)->id == value) return sprites.get(i);
  return nullptr;
}

int SpriteMgr::countOfKind(int k) {
  int n = 0;
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i)->kind == k) n++;
  return n;
}

void SpriteMgr::layoutAll() {
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->layout();
}

void SpriteMgr::resetAll() {
  for (int i = 0; i < sprites.count(); i++) sprites.get(i)->unselect();
}

void SpriteMgr::relinkAll() {
  for (int i = 0; i < sprites.count(); i++) {
    Sprite* s = sprites.get(i);
    s->manager = this;
    s->afterLoad();
    s->layout();
  }
  for (int i = 0; i < sprites.count(); i++)
    for (int j = sprites.count() - 1; j > i; j--)
      if (sprites.get(j)->name && sprites.get(i)->name &&
          strcmp(sprites.get(j)->name, sprites.get(i)->name) == 0)
        sprites.delElem(j, MDELETE);
}

std::string SpriteMgr::uniqueName(const char* text) {
  if (!text) return "";
  if (!findSprite(text)) return text;
  char* namePart = nullptr;
  char* numberPart = nullptr;
  strExtractNameNumber(text, &namePart, &numberPart);
  const std::string base = namePart ? namePart : text;
  const int number = numberPart && *numberPart ? atoi(numberPart) : 1;
  for (int i = 1; i <= sprites.count() + 1; i++) {
    const std::string candidate = base + std::to_string(number + i);
    if (!findSprite(candidate.c_str())) return candidate;
  }
  return text;
}

void SpriteMgr::raise(Sprite* sprite) {
  const int i = sprites.indexOf(sprite);
  if (i < 0 || i + 1 >= sprites.count()) return;
  Sprite* next = sprites.get(i + 1);
  sprites.delElem(i + 1, MKEEP);
  sprites.insertAt(i, next);
}

void SpriteMgr::lower(Sprite* sprite) {
  const int i = sprites.indexOf(sprite);
  if (i <= 0) return;
  Sprite* prev = sprites.get(i - 1);
  sprites.delElem(i - 1, MKEEP);
  sprites.insertAt(i, prev);
}

Sprite* SpriteMgr::pickFirst(SpriteMouse* mouse) {
  for (int i = 0; i < sprites.count(); i++)
    if (Sprite* s = sprites.get(i)->pick(mouse)) return s;
  return nullptr;
}

Sprite* SpriteMgr::anySelected() {
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i)->isSelected()) return sprites.get(i);
  return nullptr;
}

Sprite* SpriteMgr::anyQueryHook1(float x, float y) {
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i)->queryHook1(x, y)) return sprites.get(i);
  return nullptr;
}

Sprite* SpriteMgr::anyQueryHook2(float x, float y) {
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i)->queryHook2(x, y)) return sprites.get(i);
  return nullptr;
}

Sprite* SpriteMgr::firstSelected() {
  for (int i = 0; i < sprites.count(); i++)
    if (sprites.get(i)->selected) return sprites.get(i);
  return nullptr;
}

int SpriteMgr::deleteSpt(const char* folder, const char* base) {
  const std::string path = std::string(folder ? folder : "") + "/" + (base ? base : "") + "/" +
                           name + ".spt";
  if (!fileExists(path.c_str())) return 0;
  // Removed with the database save's other files, not before.
  return wholeFileRemove(path.c_str());
}

void SpriteMgr::copyTo(SpriteMgr* other) {
  other->kind = kind;
  snprintf(other->name, sizeof other->name, "%s", name);
  other->active = active;
  other->hmi = hmi;
  other->shared = shared;
  other->drawer = drawer;
  other->sprites.clean(MDELETE);
}

Array<Sprite>& SpriteMgr::collect(const char* pattern, const char* replacement, int replace,
                                  int byName) {
  static Array<Sprite> found;
  found.clear();
  for (int i = 0; i < sprites.count(); i++)
    sprites.get(i)->searchCode(pattern, replacement, replace, byName, &found);
  return found;
}

// ---- HmiSprites ----

HmiSprites::HmiSprites() = default;

HmiSprites::~HmiSprites() { releaseManagers(); }

Sprite* HmiSprites::findSpriteByName(int k, const char* text) {
  for (int i = 0; i < managers.count(); i++)
    if (Sprite* s = managers.get(i)->findByName(k, text)) return s;
  return nullptr;
}

Sprite* HmiSprites::findSpriteById(int k, int value) {
  for (int i = 0; i < managers.count(); i++)
    if (Sprite* s = managers.get(i)->findById(k, value)) return s;
  return nullptr;
}

void HmiSprites::setShared(void* pointer) {
  shared = pointer;
  prepare();
}

void HmiSprites::prepare() {
  for (int i = 0; i < managers.count(); i++) {
    SpriteMgr* m = managers.get(i);
    m->hmi = this;
    m->shared = shared;
    m->relinkAll();
  }
  if (current) {
    sortCurrentList();
    for (int i = 0; i < current->count(); i++) current->get(i)->layer = i;
  }
  afterLoad();
}

void HmiSprites::createManagers() {
  if (!plugins) return;
  for (int i = 0; i < plugins->count(); i++) ensureManager(plugins->get(i));
}

SpriteMgr* HmiSprites::ensureManager(SpriteConfig* record) {
  if (!record || !record->draw || !record->dataFactory) return nullptr;
  for (int i = 0; i < managers.count(); i++)
    if (strcmp(managers.get(i)->name, record->name) == 0) return managers.get(i);
  SpriteMgr* m = record->dataFactory(record->name, this, shared);
  if (!m) {
    kernelReport("sprite kind %s: its factory made no manager\n", record->name);
    return nullptr;
  }
  if (strcmp(m->name, record->name) != 0 && strcmp(m->name, record->dll) != 0) {
    kernelReport("sprite kind %s: its factory made the manager %s of another kind\n",
                 record->name, m->name);
    if (record->dataClean) record->dataClean(m);
    m->hmi = nullptr;
    delete m;
    return nullptr;
  }
  m->hmi = this;
  m->shared = shared;
  m->drawer = record->draw;
  managers.addElem(m);
  return m;
}

void HmiSprites::releaseManagers() {
  dropManagers();
  reset();
}

void HmiSprites::dropManagers() {
  for (int i = 0; i < managers.count(); i++) {
    SpriteMgr* m = managers.get(i);
    if (!plugins) continue;
    for (int j = 0; j < plugins->count(); j++) {
      SpriteConfig* r = plugins->get(j);
      if (strcmp(r->name, m->name) == 0 || strcmp(r->dll, m->name) == 0) {
        if (r->dataClean) r->dataClean(m);
        break;
      }
    }
  }
  selection.clear();
  current = nullptr;
  for (int i = 0; i < managers.count(); i++) {
    managers.get(i)->hmi = nullptr;
    delete managers.get(i);
  }
  managers.clear();
}

SpriteMgr* HmiSprites::findMgr(int k) {
  for (int i = 0; i < managers.count(); i++)
    if (managers.get(i)->kind == k) return managers.get(i);
  return nullptr;
}

SpriteMgr* HmiSprites::findMgrByName(const char* text) {
  if (!text) return nullptr;
  const std::string plural = std::string(text) + "s";
  for (int i = 0; i < managers.count(); i++)
    if (strcmp(managers.get(i)->name, text) == 0 || plural == managers.get(i)->name)
      return managers.get(i);
  return nullptr;
}

int HmiSprites::countAll() {
  int n = 0;
  for (int i = 0; i < managers.count(); i++) n += managers.get(i)->sprites.count();
  return n;
}

int HmiSprites::countOfKind(int k) {
  int n = 0;
  for (int i = 0; i < managers.count(); i++) n += managers.get(i)->countOfKind(k);
  return n;
}

int HmiSprites::countUsedManagers() {
  int n = 0;
  for (int i = 0; i < managers.count(); i++)
    if (managers.get(i)->sprites.count() > 0) n++;
  return n;
}

Array<Sprite>& HmiSprites::spritesOfKind(int k) {
  static Array<Sprite> list;
  list.clear();
  if (SpriteMgr* m = findMgr(k))
    for (int i = 0; i < m->sprites.count(); i++) list.addElem(m->sprites.get(i));
  return list;
}

void HmiSprites::getBounds(int* rect) {
  rect[0] = rect[1] = 99999;
  rect[2] = rect[3] = -99999;
  for (int i = 0; i < managers.count(); i++) {
    int r[4];
    managers.get(i)->getBounds(r);
    if (r[0] < rect[0]) rect[0] = r[0];
    if (r[1] < rect[1]) rect[1] = r[1];
    if (r[2] > rect[2]) rect[2] = r[2];
    if (r[3] > rect[3]) rect[3] = r[3];
  }
}

void HmiSprites::moveAll(float dx, float dy) {
  for (int i = 0; i < managers.count(); i++) managers.get(i)->moveAll(dx, dy);
}

void HmiSprites::detachAll() {
  for (int i = 0; i < managers.count(); i++) managers.get(i)->detach();
}

void HmiSprites::startAll() {
  for (int i = 0; i < managers.count(); i++) managers.get(i)->start();
}

void HmiSprites::stopAll() {
  for (int i = 0; i < managers.count(); i++) managers.get(i)->stop();
}

void HmiSprites::layoutAll() {
  for (int i = 0; i < managers.count(); i++) managers.get(i)->layoutAll();
}

std::string HmiSprites::collectText(int what) {
  std::string text;
  for (int i = 0; i < managers.count(); i++) text += managers.get(i)->collectText(what);
  return text;
}

void HmiSprites::drawCurrent(OpenGlLib* context) {
  if (!current) return;
  for (int i = 0; i < current->count(); i++) {
    Sprite* s = current->get(i);
    if (!s) continue;
    drawSprite(s, context);
  }
}

void HmiSprites::drawSprite(Sprite* sprite, OpenGlLib* context) {
  if (sprite->manager && sprite->manager->drawer) sprite->manager->drawer(sprite, context, 0);
  else sprite->draw(context);
}

Sprite* HmiSprites::pickCurrent(SpriteMouse* mouse) {
  if (!current) return nullptr;
  for (int i = current->count() - 1; i >= 0; i--)
    if (Sprite* s = current->get(i)->pick(mouse)) return s;
  return nullptr;
}

Sprite* HmiSprites::anySelected() {
  if (!current) return nullptr;
  for (int i = 0; i < current->count(); i++)
    if (current->get(i)->isSelected()) return current->get(i);
  return nullptr;
}

Sprite* HmiSprites::anyQueryHook1(float x, float y) {
  if (!current) return nullptr;
  for (int i = 0; i < current->count(); i++)
    if (current->get(i)->queryHook1(x, y)) return current->get(i);
  return nullptr;
}

Sprite* HmiSprites::anyQueryHook2(float x, float y) {
  if (!current) return nullptr;
  for (int i = 0; i < current->count(); i++)
    if (current->get(i)->queryHook2(x, y)) return current->get(i);
  return nullptr;
}

void HmiSprites::select(Sprite* sprite) {
  if (!sprite) return;
  sprite->setSelected(1);
  selection.addElem(sprite, UNIQ);
}

void HmiSprites::unselect(Sprite* sprite) {
  if (!sprite) return;
  sprite->setSelected(0);
  selection.delItem(sprite, MKEEP, 0);
}

void HmiSprites::clearSelection() {
  for (int i = 0; i < selection.count(); i++) selection.get(i)->unselect();
  selection.clear();
  for (int i = 0; i < managers.count(); i++) managers.get(i)->resetAll();
}

void HmiSprites::moveSelection(float dx, float dy) {
  for (int i = 0; i < selection.count(); i++) selection.get(i)->moveBy(dx, dy);
}

void HmiSprites::alignSelection(int mode) {
  if (selection.count() < 2) return;
  float fx = 0, fy = 0;
  selection.get(0)->getPosition(&fx, &fy);
  for (int i = 1; i < selection.count(); i++) {
    float x = 0, y = 0;
    selection.get(i)->getPosition(&x, &y);
    if (mode == 5) selection.get(i)->moveBy(fx - x, 0);
    else if (mode == 6) selection.get(i)->moveBy(0, fy - y);
  }
}

void HmiSprites::addToCurrentList(Sprite* sprite) {
  if (!current || !sprite || current->hasElem(sprite)) return;
  current->addElem(sprite);
  if (sprite->layer == -1) sprite->layer = current->count() + 1;
  sortCurrentList();
}

void HmiSprites::managerDetached(SpriteMgr* manager) { removeManagerSprites(manager); }

int HmiSprites::listNewSprite(Sprite* sprite) {
  if (!current) return 1;
  if (current->hasElem(sprite)) return 0;
  current->addElem(sprite);
  if (sprite->layer == -1) sprite->layer = current->count() + 1;
  sortCurrentList();
  return 1;
}

void HmiSprites::dropSelected(Sprite* sprite) {
  if (sprite) unselect(sprite);
  else selection.clear();
}

void HmiSprites::removeManagerSprites(SpriteMgr* manager) {
  dropSelected(nullptr);
  if (!current) return;
  for (int i = current->count() - 1; i >= 0; i--)
    if (current->get(i)->manager == manager) current->delElem(i, MKEEP);
}

void HmiSprites::removeSprite(Sprite* sprite) {
  if (!sprite) return;
  dropSelected(sprite);
  if (sprite->link) {
    if (auto* other = dynamic_cast<Sprite*>(sprite->link)) other->dropLink(sprite);
  } else if (current && current->hasElem(sprite)) {
    current->delItem(sprite, MKEEP, 0);
    if (sprite->manager) sprite->manager->removeSprite(sprite);
  }
  scratch.clear();
}

void HmiSprites::sortCurrentList() {
  if (!current) return;
  for (int i = 1; i < current->count(); i++) {
    Sprite* a = current->get(i - 1);
    Sprite* b = current->get(i);
    if (a->layer > b->layer) {
      current->delElem(i, MKEEP);
      current->insertAt(i - 1, b);
      if (i > 1) i -= 2;
    }
  }
}

void HmiSprites::raise(Sprite* sprite) {
  if (!current) return;
  const int i = current->indexOf(sprite);
  if (i < 0 || i + 1 >= current->count()) return;
  Sprite* next = current->get(i + 1);
  std::swap(sprite->layer, next->layer);
  current->delElem(i + 1, MKEEP);
  current->insertAt(i, next);
}

void HmiSprites::lower(Sprite* sprite) {
  if (!current) return;
  const int i = current->indexOf(sprite);
  if (i <= 0) return;
  Sprite* prev = current->get(i - 1);
  std::swap(sprite->layer, prev->layer);
  current->delElem(i - 1, MKEEP);
  current->insertAt(i, prev);
}

int HmiSprites::searchCode(const char* pattern, const char* replacement, int replace,
                           int byName, Array<Sprite>* result) {
  int n = 0;
  for (int i = 0; i < managers.count(); i++) {
    SpriteMgr* m = managers.get(i);
    for (int j = 0; j < m->sprites.count(); j++)
      n += m->sprites.get(j)->searchCode(pattern, replacement, replace, byName, result);
  }
  return n;
}

void HmiSprites::countSpriteUse() {
  for (int i = 0; i < managers.count(); i++) {
    SpriteMgr* m = managers.get(i);
    if (m->sprites.count() == 0) continue;
    if (!SpriteConfig::countUse(m->name)) {
      for (int j = 0; plugins && j < plugins->count(); j++)
        if (strcmp(plugins->get(j)->dll, m->name) == 0) {
          plugins->get(j)->uses++;
          break;
        }
    }
  }
}

int HmiSprites::saveSprites(const char* folder, const char* base) {
  int failed = 0;
  for (const SpriteCatalogueEntry& e : spriteCatalogue().entries) {
    if (!e.enabled) continue;
    SpriteMgr* m = findMgrByName(e.Name.c_str());
    if (!m) continue;
    if (m->sprites.count() > 0) {
      if (!m->writeSpt(folder, base)) failed++;
    } else {
      m->deleteSpt(folder, base);
    }
  }
  return failed;
}

namespace {

// A sprite of the manager's kind that the HMI's panels or windows name (null when none).
const SpriteRef* listedSpriteOf(HmiRep& hmi, int kind) {
  for (const auto& panel : hmi.panels) {
    for (const SpriteRef& r : panel->refs)
      if (r.kind == kind) return &r;
    for (const auto& window : panel->windows)
      for (const SpriteRef& r : window->refs)
        if (r.kind == kind) return &r;
  }
  return nullptr;
}

}  // namespace

int HmiSprites::loadSprites(const char* folder, const char* base, int merge) {
  if (!merge) detachAll();
  for (const SpriteCatalogueEntry& e : spriteCatalogue().entries) {
    if (!e.enabled) continue;
    SpriteMgr* m = findMgrByName(e.Name.c_str());
    if (!m) continue;
    const std::string path = std::string(folder ? folder : "") + "/" + (base ? base : "") + "/" +
                             m->name + ".spt";
    // A missing file is a kind without sprites, unless the HMI names one of its sprites; a
    // file that is there but does not read must not pass for that, or the next save would
    // delete it.
    const std::string fault = fsReadFault(path.c_str());
    const bool missing = fault == kFsMissing;
    const SpriteRef* listed = missing ? listedSpriteOf(*this, m->kind) : nullptr;
    if (listed) {
      kernelReport("cannot read the sprite file %s: it is missing, though the HMI shows its "
                   "sprite %s; the database is not loaded\n", path.c_str(), listed->name.c_str());
      return 0;
    }
    if (!fault.empty() && !missing) {
      kernelReport("cannot read the sprite file %s: %s; the database is not loaded\n",
                   path.c_str(), fault.c_str());
      return 0;
    }
    if (m->readSpt(folder, base, merge) || missing) continue;
    kernelReport("cannot read the sprite file %s: it is cut short or malformed; the database "
                 "is not loaded\n", path.c_str());
    return 0;
  }
  return 1;
}

int HmiSprites::importSprites(const char* scenario, const char* folder, const char* base) {
  for (const SpriteCatalogueEntry& e : spriteCatalogue().entries) {
    if (!e.enabled) continue;
    if (SpriteMgr* m = findMgrByName(e.Name.c_str())) m->importSpt(scenario, folder, base);
  }
  return 1;
}

int HmiSprites::writeRt(FILE* f, int drawMode) {
  if (drawMode == 0) {
    fprintf(f, "%d\n", 0);
    return !ferror(f);
  }
  return writeManagersRt(f);
}

int HmiSprites::writeManagersRt(FILE* f) {
  fprintf(f, "%d\n", countUsedManagers());
  for (int i = 0; i < managers.count(); i++)
    if (managers.get(i)->sprites.count() > 0) managers.get(i)->writeRt(f);
  return !ferror(f);
}

int HmiSprites::readRt(FILE* f, const char* what) {
  (void)what;
  passOver(f);
  return 1;
}

int HmiSprites::readManagersRt(FILE* f, const char* what) {
  if (!what) what = "runtime export";
  detachAll();
  int n = -1;
  if (!textScanLine(f, 1, "%d", &n) || n < 0 || n > kMaxSectionCount) {
    kernelReport("%s: the count of sprite managers is missing or not a count\n", what);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    std::string text;
    int v = 0, dbVersion = 0;
    if (dbReadWord(f, text, 79) != 1 || !textScanLine(f, 1, "%d", &v) ||
        !textScanLine(f, 1, "%d", &dbVersion)) {
      kernelReport("%s: sprite manager section %d of %d is cut short or malformed\n", what,
                   i + 1, n);
      return 0;
    }
    SpriteMgrMakerFn maker = spriteMgrFactory();
    SpriteMgr* m = maker ? maker(text.c_str()) : nullptr;
    if (!m) {
      kernelReport("%s: this engine knows no sprite manager %s; its sprites and the %d "
                   "section(s) after it are not read\n", what, text.c_str(), n - i - 1);
      passOver(f);
      return 1;
    }
    m->hmi = this;
    m->shared = shared;
    m->detach();
    if (!m->readRt(f, v, dbVersion)) {
      kernelReport("%s: the sprites of manager %s are cut short or malformed\n", what,
                   text.c_str());
      m->hmi = nullptr;
      delete m;
      return 0;
    }
    managers.addElem(m);
  }
  return 1;
}

void HmiSprites::copyTo(HmiSprites* other) {
  if (!other || other == this) return;
  other->copyFrom(*this);
  other->shared = shared;
  other->plugins = plugins;
  // The other's panels keep the references of the sprites its old managers held.
  for (auto& p : other->panels) {
    keepRefs(p->sprites, p->refs);
    for (auto& w : p->windows) keepRefs(w->sprites, w->refs);
  }
  other->dropManagers();
  other->createManagers();
}
