// Attach and detach sequences of the engine link, for both ends. The runtime GUI attaches
// once when its map window is created (`attachLink`) and detaches when it is destroyed
// (`quitLink`); an engine attaches during its controller's start-up (`engineAttachBlocks`,
// `engineAttachRings`) and detaches at shutdown (`engineDetachLink`). The process's ring objects, entity pool and
// block pointers (rtc_shm, upd_shm) are globals shared with the rest of the kernel.
// Ring headers are reset only in a block this process created: attaching to a running peer
// keeps what it has queued; likewise a GUI that attaches during a live run leaves the
// entity pool's slots as the engine bound them.
#pragma once

#include "core/translator.h"
#include "link/entity_pool.h"
#include "link/link_state.h"
#include "link/rt_events.h"
#include "link/rt_graphics.h"
#include "link/rt_interface.h"
#include "link/rt_monitor.h"

extern RtGraphics rtGraphics;      // drawing records, engine to GUI
extern RtMonitor rtMonitor;        // traces, engine to GUI
extern RtInterface simInterface;   // interface messages, engine to GUI
extern RtInterface guiInterface;   // interface messages, GUI to engine
extern RtEvents simEvents;         // events, engine to GUI ("sim")
extern RtEvents guiEvents;         // events, GUI to engine ("gui")
extern EntityPool entityPool;

// What the GUI's attach needs from the database options, the application settings and the
// GUI itself. The hooks are the GUI's own steps; a null hook is skipped.
struct GuiLinkSetup {
  int settingsLoaded = 1;     // the application settings were read
  int monitorLink = 0;        // database option: bind the monitor ring
  int interfaceLink = 0;      // database option: bind the interface rings
  int entityPoolSwitch = 0;   // database option: entities publish through the pool
  int entityPoolSize = 100;   // application setting: pool slots
  int simEventPool = 50;      // application setting: engine-to-GUI events
  int guiEventPool = 10;      // application setting: GUI-to-engine events
  void (*resetToolState)() = nullptr;        // tool state back to 0
  void (*readRecentDatabases)() = nullptr;   // the list of recent databases
  void (*bindDrawingInterface)() = nullptr;  // drawing context interface state, id counter
  void (*openLog)() = nullptr;               // opens "gui_out.txt" into logFile (idempotent)
  void (*clearSelection)() = nullptr;        // current scenario, selection and drag globals
};

// The GUI program's one translator of its label and hint texts: made and loaded (its result
// ignored) by the first attachLink, emptied by quitLink before its "Quit" line, never deleted.
// Null until the first attach.
extern Translator* guiTranslator;

// The GUI's attach sequence. 1, or 0 when the control or update block cannot be had (logged).
int attachLink(const GuiLinkSetup& setup);
// The GUI's detach: the translator emptied, "Quit" in the log, the log closed, gui = 0. The
// mappings stay until the process ends.
void quitLink();

// The GUI's side before it starts a run: what the engine-to-GUI rings still hold from the run
// before (the removals its stop sent, drawing records, traces, interface reports) is taken off
// unread, so that the new run's entities do not receive it. The records taken off, with a log
// line when there were any.
int discardEngineRecords();

// Processes that hold this process's control block now, this one included: 1 when no engine
// (nor another GUI) is attached; -1 when no control block is attached or the system does not
// say. A private block (key 0) has no other holder.
int linkControlHolders();

// What the engine's start-up takes from its generated settings.
struct EngineLinkSetup {
  int entityPoolSize = 100;   // rtEntPoolSize
  int simEventPool = 50;      // sgEvtPoolSize("sim")
  int guiEventPool = 10;      // sgEvtPoolSize("gui")
};

// The engine's controller start-up, first part: the control block (run word and start values:
// sim 1, sim_mode 1, clock 0, req_speed -1, no time jump) and the update block (focus word 0,
// free run off, effective rate 30), the graphics ring bound and the monitor left unbound.
// 1, or 0 after "Cannot connect/create RtcSharedMem shared-memory!\nAborting!\n" (or the
// UpdSharedMem text) on the log and the console.
int engineAttachBlocks();
// Second part ("Initialize Shared-Mem..."): the entity pool and the two event rings.
// 1, or 0 when one of them cannot be had (logged).
int engineAttachRings(const EngineLinkSetup& setup);
// The options' monitor switch: bind the monitor ring or leave it unbound; the stack empties.
void engineCheckMonitor(int on);
// The options' interface switch: bind both interface rings or neither; the stacks empty.
void engineCheckRtInterface(int on);
// The engine's shutdown: sim = 0, sim_mode = 9, the rings' local stacks emptied.
void engineDetachLink();
// One line "%s: %#010x (%ld)\n" (name, key, size) per recorded block, on the log.
void logLinkBlocks();
