// The runtime feature set of a scenario: the engine's entry to the map feature managers of the
// scenario's design feature set (`ScnFeatures`). It makes sure the managers of the kinds the
// engine carries exist ("Points", "Paths", "Trajectories", "Special_Zones", "Search_Patterns"),
// starts and stops them with the run, relinks them when the map changes, draws their items,
// creates and removes items on the GUI's feature commands and answers lookups by kind, name and
// id.
//
// Hook-up for the runtime scenario (one call each):
//   at scenario build   features.attach(scenario->features, simEvents) then activate()
//   run start / stop    startAll() / stopAll()
//   map resized/changed relinkItems()
//   each map frame      draw(context)
//   GUI event popped    dispatch(name, payload): 1 when it was a feature command
//   messages            setInform(fn, user): the controller's inform(title, text)
#pragma once

#include "core/array.h"
#include "mapfeatures/map_features.h"

class OpenGlLib;
class RtEvents;
struct EvtRecord;

class Cv_Features {
 public:
  typedef void (*InformFn)(void* user, const char* title, const char* text);

  Cv_Features() = default;
  ~Cv_Features() = default;
  Cv_Features(const Cv_Features&) = delete;
  Cv_Features& operator=(const Cv_Features&) = delete;

  // The scenario's design feature set and the engine-to-GUI event ring its managers report
  // on (null: they report nothing).
  void attach(ScnFeatures* set, RtEvents* events);
  // The managers of the compiled-in kinds that the set lacks are made and added.
  void build();
  void activate() { build(); }
  void deactivate(int reason) { (void)reason; }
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

  // The GUI's feature commands: "_UpdateFea" (the named item of the kind applies the payload,
  // made first when missing), "_RemoveFea" (the item found applies it), "_DeleteFea" (the
  // manager removes the items of that name), "_SelectFea" (the item found becomes the
  // current feature). An unknown feature is left alone. 1 when the name is one of the four.
  int dispatch(const char* eventName, const FeaturePayload& payload);
  int dispatch(const EvtRecord& event);

  static void setInform(InformFn fn, void* user);

  ScnFeatures* db = nullptr;
  RtEvents* events = nullptr;
  Feature* lastItem = nullptr;   // the last item created here
  Feature* current = nullptr;    // the current feature ("_SelectFea")
  int warned = 0;                // "Feature Manager Unknown." shown in this run
};
