// The pump of the engine's rings.
#include "rundesk/pump.h"

#include <cstring>
#include <string>

#include "core/type_codes.h"
#include "database/database.h"
#include "database/features.h"
#include "database/orbit_seam.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/shared_word.h"
#include "maps/terrain_rep.h"
#include "models/graph.h"
#include "navigation/navigation.h"
#include "navigation/navigation_part.h"
#include "networks/networks.h"

namespace {

// Moves what the engine put in four rings (traces, events, interface messages, drawing records)
// into the scenario and the database while a run is live. pumpEngine visits the rings in that
// order, copies each record, checks it where a fault function exists and routes it;
// dispatchEngineEvent picks an event's receiver by name or code. PumpSettings bounds the work of
// one call, and the rest waits for the next. pumpEngineQuiet is the reduced form, which applies at
// most one trace and discards the events.
float simTime() { return rtc_shm ? floatLoad(&rtc_shm->current_time) : 0.0f; }

bool runLive() { return linkRunIsLive(); }

// Hands up to most popped records (copies) to f, stopping at the first pop that gives none.
template <class Record, class Ring, class F>
void takeUpTo(Ring& ring, int most, F f) {
  // f gets the copy, so what it checks and what it then uses are the same bytes, whatever becomes
  // of the slot pop pointed to.
  for (int i = 0; i < most; i++) {
    const Record* r = ring.pop();
    if (!r) return;
    Record copy = *r;
    f(&copy);
  }
}

// Zero or a negative setting means the default: 0 gives 256, 40 stays 40. A limit of 0 taken
// literally would leave the rings undrained.
int clampLimit(int limit) { return limit > 0 ? limit : 256; }

// The trace domains (target kinds) the engine writes: 0 to 29.
constexpr int kLastTraceDomain = 29;

// The GUI log line of a dropped record.
void dropped(const char* channel, const char* fault) { linkLog("%s dropped: %s\n", channel, fault); }

// "_PopupChart": the chart's id (int32 at 0) and name (at 88). The plot window is the design
// editor's: the GUI logs the chart and the data files its registered entities write.
void logChartPopup(ScnRep* scenario, Database* db, const EvtRecord* event) {
  int32_t id = 0;
  // Copied bytewise because the payload is raw bytes, which need not be aligned or typed for an
  // int32 read.
  std::memcpy(&id, event->evt_dt.raw, sizeof id);
  char chart[80];
  copyFieldText(chart, sizeof chart, reinterpret_cast<const char*>(event->evt_dt.raw + 88), sizeof chart);
  auto* graphs = db ? dynamic_cast<GraphList*>(db->graphs) : nullptr;
  // A missing database, another kind of list or an unknown id each end as a null def, and the
  // chart is then logged with its file unknown.
  auto* def = graphs ? dynamic_cast<ChartRep*>(graphs->findObject(TT_Chart, id)) : nullptr;
  std::string files;
  if (def && scenario && scenario->name) {
    for (const ChartItem& item : def->items) {
      // One file per charted entity: folder /d, database db, scenario s, entity 12 and chart speed
      // give /d/db_s_12_speed.cht.
      files += std::string(" ") + db->folder + "/" + db->name + "_" + scenario->name + "_" +
               std::to_string(item.entityId) + "_" + chart + ".cht";
    }
  }
  linkLog("_PopupChart: chart %d <%s>, file%s\n", id, chart, files.empty() ? ": unknown" : files.c_str());
}

}  // namespace

// Returns null for a usable record, else the text for the log. Both numbers come from the engine,
// so they are range-checked before the scenario routes by them.
const char* monitorRecordFault(const MonRecord& r) {
  if (r.domain < 0 || r.domain > kLastTraceDomain) return "the trace domain lies outside 0 to 29";
  if (r.type < 0 || r.type > TT_PacketDef) return "the object's type code is unknown";
  return nullptr;
}

const char* interfaceMessageFault(const IfcMessage& m) {
  if (m.code < 0 || m.code > TT_PacketDef) return "the message code is unknown";
  return nullptr;
}

const char* drawingRecordFault(const GphItem& g) {
  if (g.op != GPH_CREATE && g.op != GPH_REMOVE && g.op != GPH_UPDATE)
    return "the operation is not 1, 2 or 3";
  return nullptr;
}

PumpSettings pumpSettings(Database* db) {
  PumpSettings s;
  s.limit = clampLimit(preferences()->spareSetting10);
  // The database options carry no full-drain switch in this build.
  if (db) s.quiet = db->options.quietRuntimeMsgs;
  return s;
}

void dispatchEngineEvent(ScnRep* scenario, Database* db, const EvtRecord* event) {
  if (!event) return;
  char name2[80];
  copyFieldText(name2, sizeof name2, event->name2, sizeof event->name2);
  // The comparison is bounded by the field's size, as a name that fills the field has no
  // terminator. The name is tested before the code, so a chart popup is taken whatever code it
  // carries.
  if (std::strncmp(event->name, "_PopupChart", sizeof event->name) == 0) {
    logChartPopup(scenario, db, event);
    return;
  }
  switch (event->code) {
    case 1000:   // information messages are consumed without display
      return;
    // The runtime entity is looked up only to word the log line; the event is not delivered to it.
    case 1001: {
      EntRep* target = scenario ? scenario->findRtEntity(name2) : nullptr;
      linkLog("Entity event for %s: %s\n", name2, target ? "no receiver in this build" : "no such runtime entity");
      return;
    }
    case 1003: {   // every feature manager of the scenario
      ScnFeatures* features = scenario ? scenario->features : nullptr;
      // No scenario, no feature managers and an event nobody takes all end in the same log line.
      if (!features || !features->takeEngineEvent(event)) {
        char eventName[sizeof event->name];
        copyFieldText(eventName, sizeof eventName, event->name, sizeof event->name);
        linkLog("Feature event %s not taken\n", eventName);
      }
      return;
    }
    case 1005: {
      Navigation* nav = db ? partContainer(db->navigation) : nullptr;
      if (!nav || !nav->fplans.onRuntimeMsg(event)) linkLog("Flight-plan follower event not taken\n");
      return;
    }
    case 1006:   // the validation table accepts and ignores it
      return;
    case 1007: {
      OrbitHolder* orbits = databaseOrbits(db);
      if (!orbits || !orbits->applyRuntimeMessage(event->evt_dt)) linkLog("Orbit event not taken\n");
      return;
    }
    case 1009: {   // the IG status block, from the record's copy
      Networks* networks = databaseNetworks(db);
      if (networks)
        networks->cigi.settings.setIgStatus(&event->evt_dt, sizeof event->evt_dt);
      else
        linkLog("CIGI settings event: the database holds no CIGI manager\n");
      return;
    }
    case 1010:
      // Without a scenario or a map area the event is dropped without a log line.
      if (scenario && scenario->mapArea) scenario->mapArea->onUpdateMessage(event);
      return;
    default:
      // Codes not listed above are left to the scenario.
      if (scenario) scenario->dispatchRuntimeEvent(event);
      return;
  }
}

int pumpEngine(ScnRep* scenario, Database* db, const PumpSettings& settings) {
  // Outside a live run no ring is touched, and what they hold stays unread.
  if (!runLive()) return 0;
  // Clamped again for callers that fill PumpSettings themselves; on a value from pumpSettings it
  // changes nothing.
  const int limit = clampLimit(settings.limit);
  int carried = 0;

  // 1. Monitor traces.
  if (rtMonitor.isBound() && scenario) {
    const int p = rtMonitor.pending();
    if (p != 0) {
      carried = 1;
      linkLog("[%f] RuntimeMsg: %d\n", simTime(), p);
      // Without fullDrain one trace is taken per call, however many wait; the others stay for
      // later frames.
      const int most = settings.fullDrain ? limit : 1;
      // The first pass relies on the count read above and later ones ask again, so with fullDrain
      // traces that arrive meanwhile are taken too, up to the limit. An empty pop or a dropped
      // record uses up a pass, which keeps the loop finite.
      for (int i = 0; i < most && (i == 0 || rtMonitor.pending() != 0); i++) {
        const MonRecord* r = rtMonitor.pop();
        if (!r) continue;
        MonRecord copy = *r;
        if (const char* fault = monitorRecordFault(copy)) {
          dropped("RuntimeMsg", fault);
          continue;
        }
        if (!settings.quiet) {
          linkLog("RuntimeMsg domain %d type %d entity %s owner %s object %s level %d\n",
                  copy.domain, copy.type, copy.entity, copy.owner, copy.object, copy.value);
        }
        // The sign of value picks the route: -1 goes to routeRuntimeMsg, 0 and above to
        // routeRuntimeMsg2. The features then get the trace in either case.
        if (copy.value < 0)
          scenario->routeRuntimeMsg(&copy);
        else
          scenario->routeRuntimeMsg2(&copy);
        if (scenario->features) scenario->features->applyRuntimeMsg(&copy);
      }
    }
  }

  // 2. Engine events.
  if (simEvents.isBound()) {
    const int p = simEvents.pending();
    if (p > 0) {
      carried = 1;
      linkLog("[%f] SimEvents: %d\n", simTime(), p);
      // The number is fixed before the first event is handled: with 300 pending and a limit of
      // 256, 256 are taken now and 44 stay. Events arriving during the handling wait for a later
      // call.
      takeUpTo<EvtRecord>(simEvents, p < limit ? p : limit,
                          [scenario, db](EvtRecord* e) { dispatchEngineEvent(scenario, db, e); });
    }
  }

  // 3. Interface messages.
  if (simInterface.isBound() && simInterface.reports() != 0) {
    const int p = simInterface.pending();
    if (p > 0) {
      carried = 1;
      linkLog("[%f] SimInterface: %d\n", simTime(), p);
      const int quiet = settings.quiet;
      takeUpTo<IfcMessage>(simInterface, p < limit ? p : limit, [scenario, quiet](IfcMessage* m) {
        if (const char* fault = interfaceMessageFault(*m)) {
          dropped("SimInterface", fault);
          return;
        }
        if (!quiet) linkLog("SimInterface code %d %s\n", m->code, m->name);
        if (scenario) {
          scenario->applyIfcMessage(m, &simInterface);
        }
      });
    }
    // Taken after the messages, and also when a report came with nothing pending, so such a report
    // does not keep this step open.
    simInterface.takeReport();
  }

  // 4. Drawing records.
  if (rtGraphics.isBound() && rtGraphics.pending() > 0) {
    carried = 1;
    linkLog("[%f] SimGraphics: %d\n", simTime(), rtGraphics.pending());
    // Here pending is asked before each pass, so records added during the drawing are included
    // until the limit is reached. Faulty records count towards it.
    for (int i = 0; i < limit && rtGraphics.pending() > 0; i++) {
      const GphItem* g = rtGraphics.pop();
      GphItem copy;
      if (g) copy = *g;
      if (const char* fault = g ? drawingRecordFault(copy) : nullptr) {
        dropped("SimGraphics", fault);
        continue;
      }
      // A pop that gives nothing is still passed on, as a null record.
      if (scenario) scenario->applyGraphicsRecord(g ? &copy : nullptr);
    }
  }
  return carried;
}

// Interface messages and drawing records are left in their rings. A result of 1 means that a trace
// or an event was waiting, not that it was applied.
int pumpEngineQuiet(ScnRep* scenario) {
  if (!runLive()) return 0;
  int carried = 0;
  if (rtMonitor.isBound() && scenario && rtMonitor.pending() != 0) {
    carried = 1;
    if (const MonRecord* r = rtMonitor.pop()) {
      MonRecord copy = *r;
      if (const char* fault = monitorRecordFault(copy)) {
        dropped("RuntimeMsg", fault);
      } else if (copy.value < 0) {
        scenario->routeRuntimeMsg(&copy);
      }
    }
  }
  if (simEvents.isBound()) {
    const int p = simEvents.pending();
    if (p > 0) {
      carried = 1;
      linkLog("[%f] SimulationMsg: %d\n", simTime(), p);
      // Empties the ring without dispatching or any limit. Testing pop as well ends the loop if
      // pending still counts records that pop does not give.
      while (simEvents.pending() > 0 && simEvents.pop()) {
      }
    }
  }
  return carried;
}
