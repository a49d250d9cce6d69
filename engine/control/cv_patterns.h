// Runtime patterns and formations: every pattern of the generated pattern table becomes a
// `Cv_Pattern` holding a `Cv_Formation` per design formation; the controller keeps them in its
// `Cv_PatternManager` (the `patterns` field). A formation is a leader slot (0) and follower
// slots, each at a bearing, elevation angle and range from the leader; user code fills them
// with entities, places the followers and asks whether they are in position. Copies made for
// a run are dropped when the run stops. A removed entity never stays in a slot.
#pragma once

#include <cstdint>
#include <vector>

#include "core/array.h"
#include "core/wcoord.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/engine_services.h"

class Cv_Entity;
class Cv_Pattern;
class FormationRep;
class PatternList;
class PatternRep;
struct FormationMember;

// A row of the generated pattern table (valid 0 ends it).
struct PatternTableRow {
  int32_t valid;
  int32_t id;
  char name[80];
};

struct FormationSlot {
  const FormationMember* def = nullptr;
  Cv_Entity* entity = nullptr;
  WCoord pos{};
  int32_t reached = 0;
};

class Cv_Formation : public Cv_Base {
 public:
  explicit Cv_Formation(int id);

  // Any phase: one free slot per slot definition of db, enabled.
  int init(int phase, MData* data) override;
  int tic() override { return 0; }
  void dump(FILE*) override {}
  BaseItem* getDb() override;
  int snapshot(SnapshotStream*) override { return 1; }
  int restore(SnapshotStream*) override { return 1; }
  int rebuild() override { return 1; }

  int isEmpty() const;
  int hasFreeSlot() const;
  int allInPosition() const;
  // The first free follower slot's index; 0 with fewer than two slots or none free.
  int join(Cv_Entity* entity);
  // The first slot holding it is freed; its index (0 also for the leader's).
  int leave(Cv_Entity* entity);
  int slotOf(const Cv_Entity* entity) const;   // index + 1, 0 none
  void swap(int i, int j);                      // followers only
  void setLeader(Cv_Entity* entity, float bearing);
  void placeAround(float bearing, float scale);
  int isLeader(const char* name) const;
  void raiseEvent(const char* name);
  void copyFrom(const Cv_Formation* other);
  // Frees every slot holding the entity; 1 when one did.
  int forget(const Cv_Entity* entity);

  FormationRep* db = nullptr;
  Cv_Pattern* pattern = nullptr;
  std::vector<FormationSlot> slots;
  int32_t copy = 0;
};

class Cv_Pattern : public Cv_Base {
 public:
  explicit Cv_Pattern(int id);
  ~Cv_Pattern() override;

  int init(int, MData*) override { return 1; }
  int tic() override;   // dropUnused
  void dump(FILE* stream) override;
  BaseItem* getDb() override;
  int snapshot(SnapshotStream*) override { return 1; }
  int restore(SnapshotStream*) override { return 1; }
  int rebuild() override { return 1; }

  // The generated formation of a design formation id; null for an id it does not know.
  virtual Cv_Formation* createFormation(int formationId);

  void addFormation(FormationRep* design);
  void dropUnused();
  void purgeFormations();
  void resetFormations();
  Cv_Formation* findFormation(const char* name);
  Cv_Formation* findByEntity(const Cv_Entity* entity);
  Cv_Formation* findByLeader(const char* name);

  DArray<Cv_Formation> formations;   // owned
  PatternRep* db = nullptr;
};

class Cv_PatternManager : public Cv_PatternMgr {
 public:
  Cv_PatternManager() = default;
  ~Cv_PatternManager() override;
  Cv_PatternManager(const Cv_PatternManager&) = delete;
  Cv_PatternManager& operator=(const Cv_PatternManager&) = delete;

  int build(RuntimeWorld* world) override;
  int buildFrom(PatternList* list);
  // Once a second of a run: ticAll.
  void everySecond() override { ticAll(); }
  // The end of a run: the copies purged, every slot freed.
  void stop() override;
  Cv_Base* findElement(const char* pattern, const char* element) override;
  int snapshot(SnapshotStream*) override { return 1; }
  int restore(SnapshotStream*) override { return 1; }
  void rebuild() override {}
  void forgetEntity(Cv_Base* entity) override;

  // Each running step: every enabled pattern's dropUnused.
  void ticAll();
  void purgeAll();
  void resetAll();
  Cv_Pattern* find(const char* name);
  Cv_Base* findItem(int kind, const char* name);   // 98 a pattern, 99 a formation
  Cv_Formation* findByLeader(const char* name);
  // A copy of the formation named after the last ':' (kind 99 only), appended to its pattern.
  Cv_Formation* instantiate(int kind, const char* name);
  void dumpAll(FILE* stream);

  DArray<Cv_Pattern> patterns;   // owned
};

// The controller's pattern manager, or null.
Cv_PatternManager* pattern();
