// The runtime GUI's per-frame pump of the engine's rings, while a run is live (state word 4 or
// 6): monitor traces, engine events, interface messages, drawing records, in that order, each
// channel taking at most `limit` records a frame (the application setting, 256 by default).
#pragma once

class Database;
class ScnRep;

struct PumpSettings {
  int limit = 256;       // messages handled per channel and frame
  int fullDrain = 0;     // database option: the monitor channel drains up to limit records
  int quiet = 1;         // database option: 0 writes a log line for every record taken
};

// The settings of the current application settings and database options.
PumpSettings pumpSettings(Database* db);

// One frame's pump. 1 when any channel carried data, else 0 (also outside a live run).
int pumpEngine(ScnRep* scenario, Database* db, const PumpSettings& settings);
// The second pump: one monitor record a frame (negative values only, first routing) and the
// engine events drained and ignored. Nothing in this program calls it.
int pumpEngineQuiet(ScnRep* scenario);
// One engine event handed to its receiver by its code.
void dispatchEngineEvent(ScnRep* scenario, Database* db, const struct EvtRecord* event);

// The records come from another process. Their texts are cut to their fields by the rings'
// pops; each check answers the first other field that cannot be used (a trace domain, type
// code, message code or drawing operation outside its range), or null when the record may be
// handed on. The pump drops a faulty record with a line in the GUI log ("RuntimeMsg dropped:
// ...", "SimInterface dropped: ...", "SimGraphics dropped: ..."). An engine event needs no
// check: its code picks a receiver, any other code the scenario's dispatcher.
const char* monitorRecordFault(const struct MonRecord& record);
const char* interfaceMessageFault(const struct IfcMessage& message);
const char* drawingRecordFault(const struct GphItem& record);
