// Sprite managers (one per sprite kind, supplied by the sprite plug-ins), the HMI root of a
// database with its managers and selection (HmiSprites), the sprite catalogue ("sprites.lst"
// and "sprites_user.lst" in the install's "Sprite" folder) and the plug-in records made from
// it (SpriteConfig) with their loader.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/array.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"

class OpenGlLib;
class SpriteConfig;
class SpriteMgr;

// The drawing companion's "draw": sprite, drawing context, 0.
typedef void (*SpriteDrawFn)(Sprite* sprite, OpenGlLib* context, int flag);
// The main library's "dataFactory" (name, HMI or null, shared data or null) and "dataClean".
typedef SpriteMgr* (*SpriteFactoryFn)(const char* name, HmiSprites* hmi, void* shared);
typedef void (*SpriteCleanFn)(SpriteMgr* manager);
// The engine's manager factory of a manager name (the generated code's, which knows the
// manager classes it links); null for a name it does not know.
typedef SpriteMgr* (*SpriteMgrMakerFn)(const char* name);

// The factory an engine's HMI makes the managers of its runtime export with; null (the
// default) knows no manager.
void setSpriteMgrFactory(SpriteMgrMakerFn maker);
SpriteMgrMakerFn spriteMgrFactory();

class SpriteMgr {
 public:
  SpriteMgr(int kind, const char* name, HmiSprites* hmi, void* shared);
  virtual ~SpriteMgr();
  SpriteMgr(const SpriteMgr&) = delete;
  SpriteMgr& operator=(const SpriteMgr&) = delete;

  virtual Sprite* newSprite() = 0;
  virtual Sprite* findByName(int kind, const char* name);
  virtual Sprite* findById(int kind, int id);
  virtual const char* className() = 0;
  // Error text, or null when the sprite was made.
  virtual const char* createSprite(const char* name, int value) = 0;
  virtual void emptyHook(int) {}
  virtual int dataVersion() { return 56; }
  virtual int writeSpt(const char* folder, const char* base) = 0;
  virtual int importSpt(const char* suffix, const char* folder, const char* base) = 0;
  virtual int readSpt(const char* folder, const char* base, int merge) = 0;
  // The manager's section of the runtime export: "%s\n" name, "%d\n" data version, "%d\n"
  // 610, "%d\n" count, then each sprite as Sprite::write writes it (a widget writing more
  // than its sprites overrides it).
  virtual void writeRt(FILE* f);
  virtual int appendRt(const char* folder, const char* name);
  // The rest of a section after its name and versions: the count, then each sprite made by
  // newSprite, read and added. 0 when cut short or malformed (the sprites read so far stay).
  virtual int readRt(FILE* f, int dataVersion, int dbVersion);
  // Tells the HMI (HmiSprites::managerDetached): the design's empties the selection and takes
  // the manager's sprites out of its current list, an engine's does nothing.
  virtual void detach();
  virtual void start();
  virtual void stop();
  virtual void getBounds(int* rect);
  virtual std::string collectText(int what);
  virtual void setSelectedColor(int color);
  virtual void moveAll(float dx, float dy);
  virtual int addSprite(Sprite* sprite);
  virtual void removeByName(const char* name);
  virtual void removeSprite(Sprite* sprite);
  virtual Sprite* duplicate(Sprite* source, float dx, float dy);
  virtual int spare1(int) { return 0; }
  virtual int spare2() { return 0; }
  virtual int spare3(int, int) { return 0; }
  virtual int spare4() { return 0; }

  Sprite* findSprite(const char* name);
  Sprite* findSpriteById(int id);
  int countOfKind(int kind);
  void layoutAll();
  void resetAll();
  void relinkAll();
  std::string uniqueName(const char* text);
  void raise(Sprite* sprite);
  void lower(Sprite* sprite);
  Sprite* pickFirst(SpriteMouse* mouse);
  Sprite* anySelected();
  Sprite* anyQueryHook1(float x, float y);
  Sprite* anyQueryHook2(float x, float y);
  Sprite* firstSelected();
  // Deletes "<folder>/<base>/<name>.spt"; 1 when a file was deleted.
  int deleteSpt(const char* folder, const char* base);
  void copyTo(SpriteMgr* other);
  Array<Sprite>& collect(const char* pattern, const char* replacement, int replace, int byName);

  int kind;
  char name[80] = {};
  HmiSprites* hmi;
  void* shared;
  int active = 0;
  SpriteDrawFn drawer = nullptr;
  Array<Sprite> sprites;
};

// One plug-in record (a loaded sprite kind).
class SpriteConfig {
 public:
  // The catalogue entry of that library name (any case) as a new record appended to list();
  // null when the catalogue has no such entry.
  static SpriteConfig* addFromCatalogue(const char* dll);
  // First record whose name equals the text exactly, else whose dll does.
  static SpriteConfig* find(const char* text);
  // 1 loaded; 0 no record or no main library; a negative code when the main library did not
  // load; -98 no drawing companion, or one that does not load; -99 a companion without "draw".
  // error: what went wrong.
  // An engine loads none (0).
  static int load(const char* text, std::string* error);
  static void unloadAll();
  static void resetUses();
  static SpriteConfig* countUse(const char* text);
  static Array<SpriteConfig>& list();
  // Adds every enabled catalogue entry and loads it; the loading lines go to the process log.
  // The number of kinds loaded (0 in an engine, which loads no plug-in).
  static int loadCatalogue();
  // loadCatalogue for a program that keeps the kinds to its end: they are unloaded when the
  // process exits (registered once).
  static int loadCatalogueUntilExit();

  int uses = 0;
  char name[80] = {};
  char dll[80] = {};
  char include[80] = {};
  char lib[80] = {};
  int loadedMark = 0;
  SpriteMgr* probe = nullptr;
  SpriteDrawFn draw = nullptr;
  void* library = nullptr;
  void* drawLibrary = nullptr;
  SpriteFactoryFn dataFactory = nullptr;
  SpriteCleanFn dataClean = nullptr;
  int spare[3] = {};
};

// One catalogue line.
struct SpriteCatalogueEntry {
  int enabled = 0;
  int user = 0;
  std::string Name, DLL, Lib, Include;
};

struct SpriteCatalogue {
  std::vector<SpriteCatalogueEntry> entries;
  int loaded = 0;
};

// The catalogue reader: "<install>/Sprite/<file>". Lines of exactly five tab-separated fields
// (runs of tabs count as one); "//" after blanks is a comment. A field over 49 characters or a
// DLL holding '/', '\\' or ".." refuses its line with a log line. Lines of any length.
void spriteReadList(SpriteCatalogue& catalogue, const char* file, int user);
// The same on a file given by path (user flag as given); 0 when it cannot be opened.
int spriteReadListFile(SpriteCatalogue& catalogue, const char* path, int user);
// The process-wide catalogue, read on first use.
SpriteCatalogue& spriteCatalogue();
// Writes "sprites.lst" and "sprites_user.lst" of the install's "Sprite" folder.
void spriteWriteLists(SpriteCatalogue& catalogue);
// Entry whose DLL equals the text without regard to case, or null.
SpriteCatalogueEntry* spriteFindLine(const char* dll);
// The two catalogue files into a folder (what spriteWriteLists writes there).
void spriteWriteListsTo(SpriteCatalogue& catalogue, const char* folder);

class HmiSprites : public HmiRep {
 public:
  HmiSprites();
  ~HmiSprites() override;

  // The centre update lays out every sprite.
  void updateCentre() override { layoutAll(); }
  Sprite* findSpriteByName(int kind, const char* name) override;
  Sprite* findSpriteById(int kind, int id) override;

  void setShared(void* pointer);
  void prepare();
  void createManagers();
  SpriteMgr* ensureManager(SpriteConfig* record);
  void releaseManagers();
  SpriteMgr* findMgr(int kind);
  SpriteMgr* findMgrByName(const char* name);
  int countAll();
  int countOfKind(int kind);
  int countUsedManagers();
  Array<Sprite>& spritesOfKind(int kind);
  void getBounds(int* rect);
  void moveAll(float dx, float dy);
  void detachAll();
  void startAll();
  void stopAll();
  void layoutAll();
  // The managers' texts (an engine's HMI collects none).
  virtual std::string collectText(int what);
  // Each sprite of the current list by drawSprite.
  void drawCurrent(OpenGlLib* context);
  // One sprite: through its manager's drawing companion when it has one, else its own draw
  // (an engine's HMI always draws the sprite itself).
  virtual void drawSprite(Sprite* sprite, OpenGlLib* context);
  Sprite* pickCurrent(SpriteMouse* mouse);
  Sprite* anySelected();
  Sprite* anyQueryHook1(float x, float y);
  Sprite* anyQueryHook2(float x, float y);
  void select(Sprite* sprite);
  void unselect(Sprite* sprite);
  void clearSelection();
  void moveSelection(float dx, float dy);
  void alignSelection(int mode);
  void addToCurrentList(Sprite* sprite);
  // The selection emptied and the manager's sprites taken out of the current list.
  void removeManagerSprites(SpriteMgr* manager);
  // A manager detached or deleted while it names this HMI: removeManagerSprites here; an
  // engine's HMI leaves its lists as they are.
  virtual void managerDetached(SpriteMgr* manager);
  // A manager's new sprite joins the current list (layer after the last when it has none) and
  // the list is sorted; 0 when it already was there. An engine's HMI keeps no current list: 1.
  virtual int listNewSprite(Sprite* sprite);
  // The selection forgets the sprite (unselected), or every sprite for null; an engine's HMI
  // selects nothing and leaves the sprites' flags as they are.
  virtual void dropSelected(Sprite* sprite);
  void removeSprite(Sprite* sprite);
  void sortCurrentList();
  void raise(Sprite* sprite);
  void lower(Sprite* sprite);
  int searchCode(const char* pattern, const char* replacement, int replace, int byName,
                 Array<Sprite>* result);
  void countSpriteUse();
  // The number of managers whose file could not be written: the design writes the files of
  // the catalogue's enabled kinds that hold sprites and deletes those of the empty ones; an
  // engine writes every manager that holds sprites and deletes no file.
  virtual int saveSprites(const char* folder, const char* base);
  // Each enabled kind's "<folder>/<base>/<manager name>.spt" (merge: added to what the managers
  // hold). 0, with a line naming the file and why, when one cannot be read (fsReadFault, or
  // cut short or malformed), or is missing while the HMI's panels or windows name a sprite of
  // its kind; a missing file of a kind the HMI does not name is a kind without sprites.
  int loadSprites(const char* folder, const char* base, int merge);
  int importSprites(const char* scenario, const char* folder, const char* base);
  // The HMI section of the runtime export (writeManagersRt). drawMode: the database's HMI
  // drawing mode; 0 writes "0\n" on the design side (an engine always writes its managers).
  // 1 when written.
  virtual int writeRt(FILE* f, int drawMode);
  // Reads that section; what names the file in diagnostics. The design takes nothing (the
  // rest of the file is passed over); an engine reads it by readManagersRt.
  virtual int readRt(FILE* f, const char* what);
  // "%d\n" the number of managers that hold sprites, then their sections (SpriteMgr::writeRt).
  // 1 when written.
  int writeManagersRt(FILE* f);
  // Every manager detached, then one manager per section made by the engine's factory
  // (spriteMgrFactory) and filled. A name the factory does not know stops the reading with a
  // line: the rest of the file (that section and those after it) is passed over and the HMI
  // keeps the managers read before it. 0 when a section is cut short or malformed.
  int readManagersRt(FILE* f, const char* what);
  // The settings of the root (HmiRep::copyFrom), the shared pointer and the plug-in list into
  // the other HMI, which gets one new manager per plug-in record (made by the record's factory
  // with this HMI and the other's shared data, drawer from the record); the other keeps its
  // own panels, selection and scratch lists, and its managers are released first.
  void copyTo(HmiSprites* other);

  // The managers released (their plug-in's dataClean, when the HMI has plug-ins: an engine's
  // has none) and deleted; the panels stay as they are.
  void dropManagers();

  // ".hmi" files: "%d\t%d\n" (610, the number of managers), one line per manager (its name
  // when it holds sprites, its ".spt" file written beside the ".hmi" file in the folder of
  // the base name; else "NULL"), then the root as HmiRep::write writes it. A path without
  // folder lands in the data folder's "shared" folder, ".hmi" added when it has no extension.
  // 1 when written; 0 with a line when the file or a sprite file cannot be written.
  int exportHmi(const char* path);
  // Reads an ".hmi" file (the path as given) with the sprite files beside it into a fresh HMI
  // made with this one's plug-ins, which takes this one's place when the whole file was read:
  // a file that cannot be opened, a count or name out of bounds, a sprite file present but
  // malformed or a root cut short leaves the HMI as it was (the selection emptied) and gives
  // 0 with a line. A manager name this HMI lacks is passed over with a line, its panels'
  // references kept. merge: the HMI's current list forgotten first; the sprites read join
  // the managers' own, the root's settings (not its area and selectors) are taken, and the
  // file's panels replace the panels at their places (the others kept, more appended).
  int importHmi(const char* path, int merge);

  void* shared = nullptr;
  Array<Sprite> selection;
  Array<Sprite> scratch;
  Array<SpriteMgr> managers;
  Array<SpriteConfig>* plugins = nullptr;
};
