// The design side's answer to the engine's feature events (code 1003): the payload of the
// event record is decoded and applied to the manager whose kind it names, so that the GUI's
// copy of the items follows the engine's while a run goes on. Items made here carry the run
// mark (they go when the run ends), and nothing applied here is reported back to the engine.
#include <cstring>

#include "link/link_state.h"
#include "link/ring_records.h"
#include "mapfeatures/feature_zone.h"
#include "mapfeatures/map_features.h"
#include "mapfeatures/search_ptn.h"

namespace {

static_assert(sizeof(FeaturePayload) == sizeof(EvtData), "a feature payload fills the event");

// The payload of a feature event with its name cut to 79 characters and its text to 127,
// whatever the sender left in them.
FeaturePayload payloadOf(const EvtRecord& event) {
  FeaturePayload p;
  std::memcpy(&p, &event.evt_dt, sizeof p);
  p.name[sizeof p.name - 1] = 0;
  p.text[sizeof p.text - 1] = 0;
  return p;
}

// The manager reports nothing while an event of the engine is applied: an echo would make the
// engine apply the change a second time, to items that may have changed meanwhile (a shape
// removed there renumbers the rest, so its echo would remove another one).
class Unreported {
 public:
  explicit Unreported(FeatureMgr* manager) : manager_(manager), sink_(manager->eventSink) {
    manager_->eventSink = nullptr;
  }
  ~Unreported() { manager_->eventSink = sink_; }
  Unreported(const Unreported&) = delete;
  Unreported& operator=(const Unreported&) = delete;

 private:
  FeatureMgr* manager_;
  void* sink_;
};

bool named(const char* eventName, const char* wanted) { return std::strcmp(eventName, wanted) == 0; }

}  // namespace

int MapFeatureMgr::takeEngineEvent(const EvtRecord* event) {
  if (!event || event->code != kFeatureEventPayload) return 0;
  const FeaturePayload p = payloadOf(*event);
  if (p.mgrKind != kindId) return 0;
  char eventName[sizeof event->name + 1];
  copyFieldText(eventName, sizeof eventName, event->name, sizeof event->name);
  Unreported quiet(this);

  // The engine's current feature is the one selected here: the item of that name alone.
  if (named(eventName, "_SelectFea")) {
    MapFeature* chosen = *p.name ? findByName(p.name) : nullptr;
    for (int i = 0; i < items.nbElem(); i++)
      if (item(i) != chosen) item(i)->deselect();
    if (chosen) chosen->select(1);
    return 1;
  }
  // Zones and patterns route their events themselves (shapes are addressed by position).
  if (ZoneMgr* zones = dynamic_cast<ZoneMgr*>(this))
    return zones->applyNamedUpdate(eventName, p) ? 1 : 0;
  if (SearchPtnMgr* patterns = dynamic_cast<SearchPtnMgr*>(this)) {
    if (!named(eventName, "_UpdateFea") && !named(eventName, "_DeleteFea")) return 0;
    patterns->applyNamedUpdate(eventName, p);
    return 1;
  }

  if (named(eventName, "_UpdateFea")) {
    MapFeature* item = findByName(p.name);
    if (!item && *p.name) {
      item = newItem();
      item->setFeatureName(p.name);
      add(item);
      item->flags |= 1;   // made during the run: deleted when it stops
    }
    if (item) item->applyUpdate(p);
    return 1;
  }
  if (named(eventName, "_RemoveFea")) {
    if (MapFeature* item = findByName(p.name)) item->applyUpdate(p);
    return 1;
  }
  if (named(eventName, "_DeleteFea")) {
    if (*p.name) removeNamed(p.name);
    return 1;
  }
  return 0;
}
