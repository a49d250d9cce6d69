// Entities: EntBase, the map-facing part (its 92-byte runtime record, position and attitude,
// unit membership, info box, screen moves and picks), and EntRep, the whole entity (four
// behaviour attachment lists with their notes, fact/event/order lists, user code, display
// symbol, picture and 3D models, base class, tags and catalog name). One class serves three
// roles by type code: 14 an entity of a scenario, 60 the scenario's player, 63 a catalog
// entry. The entity owns its attachments, notes, lists, code and texts, its private runtime
// record while ownsExport is set, and a private symbol entry made for its picture; it never
// owns its unit, its members (they belong to the scenario's lists) or `linked`.
// Positions are world units of the scenario's map (metres on a flat map), altitude metres,
// angles radians; screen values are window pixels.
#pragma once

#include <string>

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "database/db_lists.h"
#include "dbobj/base.h"
#include "dbobj/code_item.h"
#include "dbobj/event_lists.h"
#include "dbobj/obj_list.h"
#include "draw/text_style.h"
#include "link/entity_export.h"

class EntRep;
class EntTrack;
class Feature;
class OpenGlLib;
class PlanList;
class PlanPoint;
class ScnRep;
struct SymbolDef;
class TerrainRep;

// Mode of the attachment copies: a design copy (ALL) or a runtime copy.
constexpr int COPY_DESIGN = 1112;
constexpr int COPY_RUNTIME = 1113;

// Future-track settings: the engine sets them, the drawing plug-in reads them.
struct EntFTrack {
  int32_t reserved[3] = {0, 0, 0};
  int16_t setting = 0;
  int16_t length = 0;
  int32_t colour = 0;   // 0: the runtime record's colour word is taken at relink
};

// One 3D model entry of an entity.
struct ModelEntry {
  int16_t kind = 0;
  int16_t code = 0;
  float scale = 0;      // first of four floats
  float value2 = 0, value3 = 0, value4 = 0;
  float extra[3] = {0, 0, 0};
  char* file = nullptr; // heap text or null
  int32_t trailing = 0; // cleared with the entry

  void clear();         // frees the file, zeroes the rest
  void copyTo(ModelEntry* target) const;
};

class EntBase : public Base {
 public:
  EntBase(int type, const char* name);
  ~EntBase() override;
  EntBase(const EntBase&) = delete;
  EntBase& operator=(const EntBase&) = delete;

  // --- Base operations ----------------------------------------------------------------------
  void clear() override;
  int rename(const char* name, int check) override;
  // Screen moves of the map (nothing while locked); a unit whose members follow moves them.
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  void getPos(int spot, int out[2]) override;
  void setScenario(Base* owner) override;
  int select(int n) override;
  int relink() override;
  void unlink(Base* object) override;
  const char* check() override { return nullptr; }
  const char* checkData() override { return nullptr; }
  // The EntBase part of the entity record (Base part, position, motion, unit, tracks, plan,
  // info box). read: 1 done, 0 when cut short or malformed (a diagnostic is written).
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  // --- added at the end of the table --------------------------------------------------------
  virtual int decHighlight() = 0;
  virtual void bindModels() = 0;

  // --- runtime record -----------------------------------------------------------------------
  // A fresh private record with the construction defaults (bytes 12 = 100, 17 = 1, 18 = 1),
  // owned again; the record pointed to before is left alone.
  void newPrivateRecord();
  double posX() const { return exportRec->x; }
  double posY() const { return exportRec->y; }
  float altitude() const { return exportRec->z; }

  // --- position (world units) ---------------------------------------------------------------
  void setPos(double x, double y);
  // Moves by a world delta (members follow when membersFollow is set); in a live run the
  // move is reported to the engine ("_EntUpdatePos") unless the item marker is -99.
  void updatePos(double dx, double dy);
  // Puts the entity at a world point and altitude without moving its members.
  void placeAt(double x, double y, double z);
  // Map altitude under the entity; 0 without a map area.
  double groundAltitude();
  // The scenario's map area, or null.
  TerrainRep* mapArea();
  // The world delta of a screen delta; 0 without a map area that converts.
  int screenDelta(int dx, int dy, double* wx, double* wy);
  // Ground following; entities override to add their plan.
  virtual void followTerrain();

  // --- units (members are entities of the same scenario or catalog) -------------------------
  int addMember(EntRep* entity);
  int removeMember(EntRep* entity);
  void forgetMembers();
  void setEnabledRecursive();
  void clearEnabledRecursive();
  int isUnit() const { return exportRec->is_unit != 0; }
  // The unit's full id this entity is a member of (0 when none). The runtime record's
  // member_of keeps its low 16 bits for the engine.
  int32_t memberOfId() const { return memberOf; }
  void setMemberOf(int32_t id);

  // --- runtime binding, per-frame work and tracks (entity_runtime.cpp) ---------------------
  // Per drawn frame: the history track recorded while the run is live, "EntDraw" (code 0),
  // "PlanDraw" while the plan holds points, and a red cross when check has a message.
  void drawFrame(OpenGlLib* context);
  // While on, drawFrame keeps its check's answer and asks again only when the design revision
  // (dbobj/base.h) or the run's liveness has changed since. A program turns it on only around
  // frames whose every change to the design bumps the revision (rundesk's paint); off, the
  // default, every frame checks.
  static void reuseChecks(bool on);
  // Whether check has a message, kept as reuseChecks says.
  bool checkFails();
  // While the run is live and the history track is on: a point at the entity's position and
  // the control block's time (with the record's velocity when it has one), then the track's
  // pruning at that time.
  void recordTrackPoint();
  // "EntDraw" with code 36 when the entity has a history track; its answer, else 0.
  int drawTrack(OpenGlLib* context);
  // The scenario's position synchronisation of this entity; 0 without scenario.
  int syncPosition();
  // on 1: the track made when missing and switched on with these values and the record's
  // colour; any other value switches it off and drops its points.
  void setHistoryTrack(int on, int duration, int third, int fourth);
  // on 1: the settings made when missing, setting and length taken, colour 4757472 when
  // colourFlag is -1; any other value deletes them.
  void setFutureTrack(int on, int length, int setting, int colourFlag);
  void initFutureTrack(int on);

  void setStatusText(const char* text);
  void setLinked(Base* object);
  int isInInfoBox(int x, int y) const;

  // Fields after the Base part, in order. (The runtime record is `exportRec`: `export` is a
  // reserved word.)
  EntityExport* exportRec = nullptr;
  EntRep* unit = nullptr;
  EntTrack* track = nullptr;     // history track (owned; made when switched on or read)
  EntFTrack* ftrack = nullptr;
  PlanList* plans = nullptr;     // plan points (owned; made with the first point)
  Base* linked = nullptr;
  int16_t infoSize = 20;
  int16_t infoWidth = 100;
  int16_t infoHeight = 50;
  float infoAngle = 1.0471976f;
  float infoX = 0, infoY = 0;
  Array<EntRep> members;         // mode MKEEP
  // Member names read from a file, resolved into members at relink (heap texts).
  Array<char> memberNames;
  int16_t ownsExport = 1;
  int16_t membersFollow = 1;
  int16_t editMark = 0;
  char* statusText = nullptr;
  int16_t exportOrigin = 1;
  int32_t memberOf = 0;          // full id of the unit (see memberOfId)
  // History-track settings read from a file (active, trackArg3, duration, colour, trackOpt,
  // fade): relink makes the track from them; until then a write gives them back unchanged.
  // Once the track exists its own values are written.
  int16_t trackStored = 0;
  int32_t trackValues[6] = {0, 0, 0, 0, 0, 0};

 protected:
  // Set while the destructor runs: clear does nothing then.
  int16_t destroying = 0;
  // The design revision checkFails last asked check under, the run's liveness then, the answer.
  uint64_t checkedRevision_ = 0;
  int8_t checkedLive_ = -1;
  bool checkFailed_ = false;
  // Unit member resolution and the member-side check of relink.
  void resolveMembers();
  void checkUnitLink();
  // The entity of that name (or, with a null name, that id) where this entity's unit and
  // members live: a type-14 entity among its scenario's entities, another with a scenario in
  // that scenario's catalog, one without a scenario in the database catalog.
  EntRep* findInUnitScope(const char* name, int id);
};

class Info;

class EntRep : public EntBase, public BaseList {
 public:
  EntRep();                                        // type 14, no scenario
  explicit EntRep(EntRep* source);                 // copy of source (none: as the default)
  EntRep(ScnRep* scenario, int type, const char* name);
  EntRep(ScnRep* scenario, int type);
  ~EntRep() override;

  // --- Base operations ----------------------------------------------------------------------
  int newId() override;
  void clear() override;
  int rename(const char* name, int check) override;
  void moveBy(int dx, int dy) override;            // boxes and notes of the behaviour pages
  void moveTo(int x, int y) override;
  Base* pick(int x, int y, int mode) override;     // null: the scenario picks on the map
  Base* duplicate() override;
  Base* getSelectedOf(int type) override;
  Base* getSelected() override { return nullptr; }
  GfxObjList* getAllSelected() override;
  void setScenario(Base* owner) override;
  int relink() override;
  int update() override;
  void afterLoad() override;
  void unlink(Base* object) override;
  // A missing base class is told in the entity's own message, which holds until its next
  // check; an attachment's message is that attachment's.
  const char* check() override;
  const char* getCode() override { return nullptr; }
  int decHighlight() override;
  void bindModels() override;
  void followTerrain() override;
  // BaseList
  Base* find(const char* name, const char* baseClass) override;
  GfxObjList* getList() override { return &logics; }

  // --- files (entity_files.cpp) ---------------------------------------------------------------
  // The entity record: the EntBase part, then the EntRep part (no header line).
  int write(FILE* f) override;
  int read(FILE* f, int version) override;
  // The short record of old entity templates (version 47 and below).
  int readCode(FILE* f, int version) override;
  // 1 when this build can write the entity's record (its attachments, and those of its
  // members, can be written); else 0 with why naming the entity.
  int canWrite();
  // Exchange file ".ent" and order file ".ecmd": a path with a folder gives that folder and
  // the base name; a bare name the "shared" folder of the data folder. 1 done, 0 when the file
  // cannot be opened or is of another type (the entity unchanged).
  int writeEnt(const char* path);
  int readEnt(const char* path);
  int writeCommands(const char* path);
  int readCommands(const char* path);
  static const char* exchangePath(const char* path, const char* extension);   // temporary
  // Entity templates "<data>/Template/<database template>/Ent_<name>.db".
  int saveTemplate(const char* templateName);
  int loadTemplate(const char* templateName);
  int writeTemplateBody(FILE* f);
  int readTemplateBody(FILE* f, int version);
  // Per-entity file "<scenario>_<entity>.db" of a scenario kept in files. loadOwnFile: 1 read,
  // 0 malformed or cut short, -1 when the file is missing (the entity unchanged).
  int saveOwnFile(FILE* scenarioFile, const char* folder);
  int loadOwnFile(FILE* scenarioFile, int version, const char* folder);

  // --- run values (runtime_export.cpp) ------------------------------------------------------
  // Every attachment keeps (restores) its values; every plan point its parameters.
  void saveValues();
  void restoreValues();

  // --- runtime binding and plans (entity_runtime.cpp) ---------------------------------------
  // Binds the runtime record to pool slot n: a slot inside the pool takes the private record
  // (copied in with byte 27 set when exportOrigin is 1, kept as the engine wrote it when 2);
  // outside the pool the private record stays and one line goes to the log per process.
  // Then the record's id, slot and byte 22.
  void bindExport(int slot);
  // Plan points: insertPlan refuses a point without routine (null); both make the plan list
  // when missing and register the point with the validation table.
  PlanPoint* insertPlan(PlanPoint* point);
  PlanPoint* addPlan(PlanPoint* point);
  // In a live run only: "_FreezePlan"/"_ReleasePlan" with the point id (-1 for null) and the
  // point's (or the list's) frozen flag set or cleared.
  void freezePlan(PlanPoint* point);
  void releasePlan(PlanPoint* point);
  // "_RemovePlan" when live; the point unregistered, removed and deleted.
  void removePlan(PlanPoint* point);
  void enablePlan();
  // Every point unregistered and deleted; "_RemovePlan" with -1 when live.
  void removeAllPlans();
  void unhookPlans(Feature* feature);
  void updatePlanHooks();
  // The validation check with code 134 on every plan point.
  void revalidate();
  // Every plan point leaves the validation table, then the plan list is deleted.
  void dropPlans();

 private:
  void setPlanFrozen(PlanPoint* point, int frozen);

 public:

  // --- copies -------------------------------------------------------------------------------
  void copyTo(EntRep* target);
  void copyToRT(EntRep* target);
  void copyLogkTo(int mode, EntRep* target);
  void copyKnowTo(int mode, EntRep* target);
  void copyModlTo(int mode, EntRep* target);
  void copyBhvTreeTo(int mode, EntRep* target);
  EntRep* cloneForRuntime();

  // --- naming, tags, classes ----------------------------------------------------------------
  void setCatalog(const char* name);
  int hasTag(const char* name) const;
  int isBaseClass(const char* name);
  void setBaseClass(const char* name);
  // The generated class's base: baseClass, "Entity" when none.
  const char* baseClassName() const;
  // 1 when the entity's own base-class name is className (exact comparison); 0 without one.
  int hasBaseClass(const char* className) const;

  // The four attachment lists (each attachment cleared and deleted) and the four note lists
  // emptied, the members let go (their unit links cleared); the former name, the picture and the look-up texts freed; the
  // symbol binding reset (code 0, kind 1, no entry, size 1.0) and no group shown. The design
  // side also takes the model attachments out of the validation table; an engine does not.
  void clearBehaviors();

  // --- display symbol, picture and models ---------------------------------------------------
  void setPicture(const char* path, int takeSize);
  void bindModelEntry(int kind, int code, int takeSize);
  void bindSymbolByName(int kind, const char* name, int takeSize);
  void setModelFile(ModelEntry* entry, const char* file, float size);
  void resetDisplay();
  void clearDisplayRefs();

  // --- look-ups -----------------------------------------------------------------------------
  Base* findChild(int kind, const char* name, Base* skip);
  Base* findObject(int type, int id);
  Base* findById(int id);
  Base* findComponent(const char* name, int exact);
  Base* findDataModel(const char* name, int exact);
  // The value text of a variable (interface path) of the named component or data model,
  // or null.
  const char* getVariable(const char* componentName, const char* path);
  const char* getDataModelVariable(const char* dataModelName, const char* path);
  // The attachment list of a kind (15, 16, 39, 136), or null.
  GfxObjList* attachmentList(int kind);
  // 1 when an attachment of that kind names the object (by target, else by target name).
  int usesObject(int kind, const char* name);
  // Drops (deletes) every attachment of that kind whose target is object; returns how many.
  int dropAttachmentsTo(int kind, Base* object);
  // Adds to list the attachments (any kind when kind is ALL) whose target is object.
  void addAttachmentsUsing(int kind, Base* object, GfxObjList* list);
  void runRegisterHooks();
  void runRefreshHooks(int code);
  void moveAll(int dx, int dy, int which);
  int searchReplace(const char* pattern, const char* replacement, int replace, int nameOnly,
                    GfxObjList* hits);
  void replaceClassName(const char* oldName, const char* newName);

  // --- behaviour pages (entity_pages.cpp) -----------------------------------------------------
  // Kinds are the attachment types 15 logic, 16 knowledge, 39 model, 136 behaviour tree.
  // The text split into a base and a trailing number; "<base><n>" for the first n above the
  // number (or 1) that no attachment of the page bears; the text itself without a base or after
  // as many tries as the page holds attachments plus one.
  std::string uniqueAttachmentName(const char* text, int kind);
  // The attachment (and, for a group, its members) put on its page of this entity: its
  // target found again by name, a unique name when the page holds one of its name, the
  // page's shown group joined. Null when it is no attachment of the four kinds.
  Base* insertAttachment(Base* attachment);
  // The attachment becomes a group of the other selected attachments of its page; the
  // selected notes of the page take it as owner; then insertAttachment.
  Base* makeGroupOf(Base* attachment);
  // The note list of a kind, or null.
  GfxObjList* noteList(int kind);
  // The note takes this entity, or the shown group (of the page of kind, or with ALL the
  // first page showing one), as owner; with a page kind it joins that page's notes.
  void addNote(Info* note, int kind);
  Info* newNote(int x, int y, int kind);
  // Every note whose owner is group takes the group's own group (or this entity).
  void noteGroupRemoved(Base* group);
  // The note leaves the first note list holding it and is deleted; 0 when none held it.
  int removeNote(Base* note);
  // With deleteIt the attachment is unlinked, its page shows the parent group when it was the
  // shown one, its entry point is unlinked, its notes pass to its group, and it is removed and
  // deleted (a model one leaves the validation table first); without, it is only unbound.
  void removeAttachment(Base* attachment, int deleteIt);
  // Every attachment of the page whose target is object: removed (deleteIt) or unbound.
  void dropTarget(int kind, Base* object, int deleteIt);
  void dropLogicTarget(Base* object, int deleteIt) { dropTarget(TT_EntLogk, object, deleteIt); }
  void dropKnowledgeTarget(Base* object, int deleteIt) { dropTarget(TT_EntKnow, object, deleteIt); }
  void dropModelTarget(Base* object, int deleteIt) { dropTarget(TT_EntModl, object, deleteIt); }
  void dropBtreeTarget(Base* object, int deleteIt) { dropTarget(136, object, deleteIt); }
  // Look-ups of the pages.
  int hasAttachmentNamed(int kind, const char* name);
  int hasLogicNamed(const char* n) { return hasAttachmentNamed(TT_EntLogk, n); }
  int hasKnowledgeNamed(const char* n) { return hasAttachmentNamed(TT_EntKnow, n); }
  int hasModelNamed(const char* n) { return hasAttachmentNamed(TT_EntModl, n); }
  int hasBtreeNamed(const char* n) { return hasAttachmentNamed(136, n); }
  static int listHasTarget(GfxObjList* list, Base* object);
  Base* findModelAttachment(Base* object);
  // "::<group>::...::<name>" from the top group down.
  std::string groupPath(Base* attachment);
  // Shown groups: with ALL the first of logic, knowledge, model, behaviour tree that is set.
  Base* shownGroup(int kind);
  int isShownGroup(int kind, Base* group);
  void setShownGroup(int kind, Base* group);
  void showGroup(Base* attachment);
  void showParentGroup(int kind);
  // Selection and picking over the four attachment lists, then the four note lists (notes
  // are of type 71).
  Base* pickOnPages(int x, int y, int type, int mode);
  Base* pickExcept(int x, int y, int mode, Base* except);
  Base* getSelected2(int type);
  int countSelected(int type);
  void deselectPages();
  // The per-kind removes: removeAttachment when the attachment is of that page's kind (any
  // other attachment is left alone; the entity updates in every case).
  void removeLogic(Base* attachment, int deleteIt) { removeOfKind(TT_EntLogk, attachment, deleteIt); }
  void removeKnowledge(Base* attachment, int deleteIt) { removeOfKind(TT_EntKnow, attachment, deleteIt); }
  void removeModel(Base* attachment, int deleteIt) { removeOfKind(TT_EntModl, attachment, deleteIt); }
  void removeBtree(Base* attachment, int deleteIt) { removeOfKind(136, attachment, deleteIt); }
  void removeOfKind(int kind, Base* attachment, int deleteIt);
  // 1 when an attachment of the page targets the object.
  int usesLogic(Base* object) { return listHasTarget(&logics, object); }
  int usesKnowledge(Base* object) { return listHasTarget(&knowledges, object); }
  int usesModel(Base* object) { return listHasTarget(&models, object); }
  int usesBtree(Base* object) { return listHasTarget(&btrees, object); }
  // 1 when the exit arrow of another logic, knowledge or behaviour-tree attachment ends at it.
  int isArrowTarget(Base* attachment);
  // Appends once every attachment that targets the object: type 1 from the logic page, 18
  // and 40 from the model page, 28 from the knowledge page, 137 from the behaviour-tree page.
  void collectUsers(int type, Base* object, GfxObjList* list);
  // New lists (the caller deletes them; they own nothing) of the attachments of a kind (0:
  // every kind) whose highlight runs and whose flag word (word3) is 0, and of one kind whose
  // highlight is 0 or whose flag word is set.
  GfxObjList* listHighlighted(int kind);
  GfxObjList* listNotHighlighted(int kind);
  // A new list (MFREE, the caller deletes it) of the names the entry and exit points of the
  // attachments of a kind (0: logic, knowledge and behaviour tree) watch, each once.
  Array<char>* collectWatchLists(int kind);
  // Mean box position (x, y) of all attachments (ALL) or of the selected ones (1111): the
  // number counted; 0 leaves the outputs unchanged.
  int averagePosition(int which, int* outX, int* outY);
  // Every switched-on model attachment's target gets its refresh mark (mark) set to 1.
  void markModelTargets();
  // A process-wide list, emptied first, of the page's group attachments that are shown.
  GfxObjList* shownGroups(int kind);

  // --- units ----------------------------------------------------------------------------------
  int makeUnit(int kind);
  int freeUnit();
  void releaseMembers();
  int hasMemberName(const char* name) const;
  void setTypeRecursive(int type);

  // --- default code texts (temporaries) -----------------------------------------------------
  static const char* callbackTemplate();
  static const char* cycleTemplate();
  static const char* displayTemplate();
  static const char* guiTemplate();

  // Fields after the two bases, in order.
  int16_t diagX = 100, diagY = 80;
  GfxObjList logics;
  GfxObjList knowledges;
  GfxObjList models;
  GfxObjList btrees;
  FactList facts;
  EventList events;
  OrderList orders;
  CodeItem initCode;
  CodeItem runtimeCode;
  DisplayCode displayCode;
  int16_t symbolCode = 0;
  int16_t shapeKind = 1;
  int16_t symbolType = 0;
  int16_t displayA = 0, displayB = 0;
  float shapeSize = 1.0f;
  char* picture = nullptr;
  // Engine only: the name held before the first rename (heap), kept until the entity is
  // cleared, so that the runtime entity can report the rename.
  char* formerName = nullptr;
  // Engine only: a name the entity is to take (heap), applied and freed when the runtime
  // entity is built from it.
  char* pendingName = nullptr;
  SymbolDef* symbol = nullptr;
  ModelEntry model2;
  ModelEntry model1;
  TextStyle labelStyle;
  char* baseClass = nullptr;
  char* tags = nullptr;
  char* catalogName = nullptr;
  char* lookupName = nullptr;
  int16_t displayOpt = 0;
  int16_t flag17Copy = 0;
  int16_t displayOn = 1;
  Base* lookupResult = nullptr;
  Base* shownLogicGroup = nullptr;
  Base* shownKnowledgeGroup = nullptr;
  Base* shownModelGroup = nullptr;
  Base* shownBtreeGroup = nullptr;
  GfxObjList logicNotes;
  GfxObjList knowledgeNotes;
  GfxObjList modelNotes;
  GfxObjList btreeNotes;
  // Set by the GUI on the copy of a catalog entry that it inserts (moved 10 pixels on insert).
  int16_t fromCatalog = 0;
  // 1 while `symbol` is the private entry made for the picture (owned).
  int16_t symbolOwned = 0;
  // The data-model look-up keeps its own cache (the component one is lookupName/lookupResult).
  char* dataLookupName = nullptr;
  Base* dataLookupResult = nullptr;

 private:
  void buildCommon(ScnRep* scenario);
  void copyAttachments(GfxObjList& from, int mode, EntRep* target, GfxObjList& to);
  void dropPrivateSymbol();
  // No picture, no symbol entry (a private one deleted), symbol code 0, kind 1, size 1.0.
  void resetSymbol();
  void forgetLookups();
  // Every attachment cleared and deleted (with leaveValidation a model attachment first leaves
  // the validation table), no group shown, the look-up caches forgotten.
  void dropAttachments(int leaveValidation);
  static void deleteAll(GfxObjList& list);
  // The parts of copyTo and copyToRT that are the same: a fresh private record holding this
  // entity's values with no id, unit, members or link; the order, event and fact lists with
  // the label style; the models, picture and symbol, with the look-up cache and shown
  // groups cleared.
  void copyRecordTo(EntRep* target);
  // The fact, event and order lists take their names and this entity as their holder.
  void nameLists();
  void copyListsTo(EntRep* target);
  void copyDisplayTo(EntRep* target);
  // The last message of check (its room kept for the next: the map view asks with its frames).
  std::string checkMessage_;
};

// The entity of a list slot holding entities (all members of scenario lists are EntRep).
inline EntRep* asEntity(Base* object) { return static_cast<EntRep*>(object); }
