// The runtime feature set of a scenario: the engine's entry to the map feature managers of the
// scenario's design feature set (`ScnFeatures`). It makes sure the managers of the kinds the
// engine carries exist ("Points", "Paths", "Trajectories", "Special_Zones", "Search_Patterns"),
// starts and stops them with the run, relinks them when the map changes, draws their items,
// creates and removes items on the GUI's feature commands and answers lookups by kind, name and
// id.
//
// Its list of runtime objects holds one `Cv_FeatureItems` per manager: the object that carries
// the manager's items through snapshots (the items as the runtime export holds them, with
// each item's run mark). A restore reads and checks every manager's record before it changes
// any; it then puts the items read in place of the present ones, which are kept aside
// (`takenOut`) until the manager goes, so that nothing that pointed at them dangles.
//
// Hook-up for the runtime scenario (one call each):
//   at scenario build   features.attach(scenario->features, simEvents) then
//                       activate(event, scenario)
//   run start / stop    startAll() / stopAll()
//   map resized/changed relinkItems()
//   each map frame      draw(context)
//   GUI event popped    dispatch(name, payload): 1 when it was a feature command
//   messages            setInform(fn, user): the controller's inform(title, text)
#pragma once

#include <string>
#include <vector>

#include "core/array.h"
#include "engine/kernel/cv_base.h"
#include "mapfeatures/map_features.h"

class OpenGlLib;
class RtEvents;
struct EvtRecord;

// One manager's items in snapshots.
class Cv_FeatureItems : public Cv_Base {
 public:
  explicit Cv_FeatureItems(MapFeatureMgr* manager);
  int init(int phase, MData* data) override;
  int tic() override { return 0; }
  BaseItem* getDb() override { return nullptr; }
  // The manager's name, its items' records (a block) and their run marks; then SNAPSHOT.
  int snapshot(SnapshotStream* stream) override;
  // Reads and checks the record into pending items; nothing of the manager changes yet.
  int restore(SnapshotStream* stream) override;
  // Relinks the manager's items.
  int rebuild() override;
  // The pending items take the place of the manager's; the present ones are kept aside.
  void applyRestored();
  void dropRestored();

  MapFeatureMgr* manager;
  Array<Feature> pending;      // read by restore, owned until applied
  std::vector<int32_t> marks;  // their run marks
  int32_t pendingFlags = 0;
  bool hasPending = false;
};

class Cv_Features {
 public:
  typedef void (*InformFn)(void* user, const char* title, const char* text);

  Cv_Features();
  ~Cv_Features();
  Cv_Features(const Cv_Features&) = delete;
  Cv_Features& operator=(const Cv_Features&) = delete;

  // The scenario's design feature set and the engine-to-GUI event ring its managers report
  // on (null: they report nothing).
  void attach(ScnFeatures* set, RtEvents* events);
  // The managers of the compiled-in kinds that the set lacks are made and added.
  void build();
  // build, then one object per manager in the list (made when missing), each activated with
  // the event.
  void activate(Event* event, Cv_Scenario* scenario);
  void deactivate(int reason) { (void)reason; }
  // The objects of the list: restarted (RESET), snapshotted (the count first; 1 when all
  // were), restored (0, with nothing changed, when a count, name or record is refused),
  // rebuilt, deleted.
  void restartAll();
  int snapshot(SnapshotStream* stream);
  int restore(SnapshotStream* stream);
  void rebuild();
  void clear();
  // Every manager's items relinked, then the manager started (items added from here on are
  // marked and go when it stops). A kind without manager is reported again in the new run.
  void startAll();
  void stopAll();
  void relinkItems();
  // Every item (of the manager of that kind id) reports its display update.
  void notifyAll();
  void notify(int kind);
  void draw(OpenGlLib* context);

  // A new item of the manager of that kind id, named (spaces become '_') and added; null
  // without manager ("Feature Manager Unknown." is shown once per run).
  Feature* createItem(int kind, const char* name);
  // The manager of that kind removes the item; the item, or null without manager.
  Feature* removeItem(int kind, Feature* item);
  Feature* findItem(int kind, const char* name);
  // In the manager of that kind; without one, every manager is asked with (kind, id).
  Feature* findById(int kind, int id);
  Feature* findByName(const char* name);
  Array<Feature>* items(int kind);
  MapFeatureMgr* manager(int kind);
  // Whether a manager holds the item (by its address).
  bool holds(const Feature* item) const;
  // The managers in order: the first item (or the object linked to it) whose id is value;
  // null when none.
  BaseItem* askAll(int value);

  // The GUI's feature commands: "_UpdateFea" (the named item of the kind applies the payload,
  // made first when missing), "_RemoveFea" (the item found applies it), "_DeleteFea" (the
  // manager removes the items of that name), "_SelectFea" (the item found becomes the
  // current feature). An unknown feature is left alone. 1 when the name is one of the four.
  int dispatch(const char* eventName, const FeaturePayload& payload);
  int dispatch(const EvtRecord& event);

  static void setInform(InformFn fn, void* user);

  int32_t reserved = 0;
  Array<Cv_Base> objects;        // deleting: the runtime objects (one per manager)
  ScnFeatures* db = nullptr;
  RtEvents* events = nullptr;
  Feature* lastItem = nullptr;   // the last item created here
  Feature* current = nullptr;    // the current feature ("_SelectFea")
  int warned = 0;                // "Feature Manager Unknown." shown in this run
};
