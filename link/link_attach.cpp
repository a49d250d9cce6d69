// Attach and detach sequences of the GUI and of an engine.
#include "link/link_attach.h"

#include <cstdio>
#include <cstring>

#include "core/shared_memory.h"
#include "link/shared_word.h"
#include "platform/shared_memory.h"

// Brings both ends of the link up and down around two shared blocks, the control block and the
// update block. The control block comes first, then the update block, and the rings and the entity
// pool are bound last because their attach calls take the update block. The GUI does this in one
// call; an engine does it in two, with switches for the optional monitor and interface rings. Both
// ends use the same global ring objects, and setSides tells these which end they serve. Detaching
// changes state words and local data but leaves the blocks mapped.
RtGraphics rtGraphics;
RtMonitor rtMonitor;
RtInterface simInterface;
RtInterface guiInterface;
RtEvents simEvents;
RtEvents guiEvents;
EntityPool entityPool;
Translator* guiTranslator = nullptr;

namespace {

// Attaches or creates one of the two fixed blocks and checks that it is whole; null when it
// cannot be had or an existing block under the key is too small to hold the record.
void* connectFixedBlock(const char* variable, int32_t defaultKey, int length, const char* name,
                        bool logKey, bool* created) {
  const int32_t key = linkKey(variable, defaultKey);
  if (logKey) linkLog("using %s 0x%08x\n", variable, static_cast<unsigned>(key));
  int how = 0;
  void* block = SharedMemMgr::connect(key, length, &how);
  if (!block) return nullptr;
  // An existing block keeps the size its creator gave it, so a successful connect does not prove
  // that the whole record fits; access past its end would leave the mapping.
  const int usable = SharedMemMgr::usableLength(block);
  if (usable < length) {
    linkLog("%s: the block of key 0x%08x holds %d bytes, %d needed: not used\n", name,
            static_cast<unsigned>(key), usable, length);
    return nullptr;
  }
  // Recorded only after the size check, so a block that was turned down never shows up in
  // logLinkBlocks or linkControlHolders.
  SharedMemList::add(key, name, block);
  if (created) *created = how == SHM_HOW_CREATED || key == 0;
  return block;
}

void setSides(LinkSide side) {
  rtGraphics.setSide(side);
  rtMonitor.setSide(side);
  simInterface.setSide(side);
  guiInterface.setSide(side);
  simEvents.setSide(side);
  guiEvents.setSide(side);
}

// Writes to the console as well, because linkLog is silent while no log is open. The flush gets
// the text out before the caller gives up.
void engineFailure(const char* text) {
  linkLog("%s", text);
  fputs(text, stdout);
  fflush(stdout);
}

}  // namespace

int attachLink(const GuiLinkSetup& setup) {
  if (!guiTranslator) {
    static Translator translator;   // lives as long as the program
    guiTranslator = &translator;
    (void)guiTranslator->load(nullptr);
  }
  if (setup.resetToolState) setup.resetToolState();
  // The log is opened before the keys are taken, so that their lines reach it; opening an
  // open log does nothing.
  if (setup.openLog) setup.openLog();
  if (!setup.settingsLoaded) linkLog("File Access\nCannot Load the Option file!\n");
  if (setup.readRecentDatabases) setup.readRecentDatabases();
  setSides(LINK_GUI);

  RtcSharedMem* rtc = static_cast<RtcSharedMem*>(connectFixedBlock(
      "CRV_RTC_SHMKEY", RTC_DEFAULT_KEY, sizeof(RtcSharedMem), "rtc", true, nullptr));
  if (!rtc) {
    linkLog("Cannot connect/create RtcSharedMem shared-memory!\n");
    return 0;
  }
  rtc_shm = rtc;
  int32_t fresh = RTC_Fresh;  // only a fresh block turns ready; a running engine keeps its state
  // Test and store are one atomic step, so a state that an engine writes at the same moment is not
  // overwritten: 0 becomes 2, while 4 stays 4.
  __atomic_compare_exchange_n(&rtc->sim_mode, &fresh, RTC_Idle, false, __ATOMIC_ACQ_REL,
                              __ATOMIC_ACQUIRE);
  wordStore(&rtc->gui, 1);

  bool created = false;
  UpdSharedMem* upd = static_cast<UpdSharedMem*>(connectFixedBlock(
      "CRV_UPD_SHMKEY", UPD_DEFAULT_KEY, sizeof(UpdSharedMem), "upd", true, &created));
  if (!upd) {
    linkLog("Cannot connect/create UpdSharedMem shared-memory!\n");
    return 0;
  }
  upd_shm = upd;
  // The created flag here belongs to the update block, which holds the ring headers; whether the
  // control block was new plays no part.
  rtGraphics.attach(upd, created);
  rtGraphics.idCounter = 0;

  if (setup.bindDrawingInterface) setup.bindDrawingInterface();
  if (setup.openLog) setup.openLog();

  if (setup.monitorLink) {
    rtMonitor.attach(upd, created);
  } else {
    rtMonitor.detach();
  }
  if (setup.interfaceLink) {
    guiInterface.attach(upd, "gui", created);
    simInterface.attach(upd, "sim", created);
  } else {
    guiInterface.detach();
    simInterface.detach();
  }
  wordStore(&upd->pool_switch, setup.entityPoolSwitch);

  // Depends on rtc_shm being set above, since linkRunIsLive reads the run state through it: in
  // state 4 or 6 the slots are kept, otherwise they are all freed. A pool or event ring that is
  // already bound is left alone, and a failure in these three lines does not change the return
  // value.
  if (!entityPool.isAttached()) entityPool.attach(upd, setup.entityPoolSize, linkRunIsLive());
  if (!simEvents.isBound()) simEvents.attach(upd, "sim", setup.simEventPool);
  if (!guiEvents.isBound()) guiEvents.attach(upd, "gui", setup.guiEventPool);

  if (setup.clearSelection) setup.clearSelection();
  return 1;
}

void quitLink() {
  if (guiTranslator) guiTranslator->cleanup();
  if (logFile) {
    fputs("Quit\n", logFile);
    fflush(logFile);
    fclose(logFile);
    // With the pointer null, later linkLog calls return early instead of writing to a closed
    // stream.
    logFile = nullptr;
  }
  // Only the word is cleared; rtc_shm stays set and the block stays mapped.
  if (rtc_shm) wordStore(&rtc_shm->gui, 0);
}

// Takes from the four rings that run from engine to GUI; guiEvents and guiInterface carry the
// other direction and are not touched. For 2 events, 0 drawings, 3 traces and 1 message it returns
// 6.
int discardEngineRecords() {
  const int events = simEvents.channel().discardQueued();
  const int drawings = rtGraphics.channel().discardQueued();
  const int traces = rtMonitor.channel().discardQueued();
  const int messages = simInterface.discardQueued();
  const int all = events + drawings + traces + messages;
  if (all > 0) {
    linkLog("Left from the last run, not read: %d events, %d drawing records, %d traces, %d "
            "interface messages\n",
            events, drawings, traces, messages);
  }
  return all;
}

int linkControlHolders() {
  if (!rtc_shm) return -1;
  // The list keeps every attach of the process: the latest record of the block's address is
  // the block now mapped there.
  for (int i = SharedMemList::nbElem() - 1; i >= 0; --i) {
    const SharedMemEntry* e = SharedMemList::get(i);
    // The address alone is not enough, as an older entry may carry the same one; the name must
    // match too.
    if (!e || e->address != rtc_shm || std::strcmp(e->name, "rtc") != 0) continue;
    if (e->key == 0) return 1;
    ShmKeyInfo info;
    // A failed query and a vanished key both give -1, so callers can tell "unknown" from a real
    // count.
    if (shmQueryKey(e->key, &info) != 0 || !info.exists) return -1;
    return info.attached;
  }
  return -1;
}

int engineAttachBlocks() {
  setSides(LINK_ENGINE);
  RtcSharedMem* rtc = static_cast<RtcSharedMem*>(connectFixedBlock(
      "CRV_RTC_SHMKEY", RTC_DEFAULT_KEY, sizeof(RtcSharedMem), "rtc", false, nullptr));
  if (!rtc) {
    engineFailure("Cannot connect/create RtcSharedMem shared-memory!\nAborting!\n");
    return 0;
  }
  rtc_shm = rtc;
  // These stores replace whatever an earlier run left in the block, so that its clock, speed
  // request or time jump does not carry over into this one.
  wordStore(&rtc->sim, 1);
  wordStore(&rtc->clock_base, 0);
  floatStore(&rtc->current_time, 0.0f);
  floatStore(&rtc->req_speed, -1.0f);
  wordStore(&rtc->sim_mode, RTC_Initialising);
  wordStore(&rtc->time_jump, 0);

  bool created = false;
  UpdSharedMem* upd = static_cast<UpdSharedMem*>(connectFixedBlock(
      "CRV_UPD_SHMKEY", UPD_DEFAULT_KEY, sizeof(UpdSharedMem), "upd", false, &created));
  if (!upd) {
    engineFailure("Cannot connect/create UpdSharedMem shared-memory!\nAborting!\n");
    return 0;
  }
  upd_shm = upd;
  wordStore(&upd->focus_state, 0);
  // This word also matters to engineWritesSuppressed: a non-zero value left from before would make
  // that function report that pushes are to be dropped.
  wordStore(&rtc->max_speed, 0);  // time factor 1: not free-running
  wordStore(&rtc->eff_freq, 30);
  // Stays unbound until engineCheckMonitor is called with a non-zero switch.
  rtMonitor.detach();
  rtGraphics.attach(upd, created);
  return 1;
}

int engineAttachRings(const EngineLinkSetup& setup) {
  // Needs engineAttachBlocks to have succeeded first, as that call sets upd_shm.
  if (!upd_shm) return 0;
  setSides(LINK_ENGINE);
  // Without keepSlots, an existing pool has all its slots freed too: a starting engine takes none
  // over from the last run.
  int ok = entityPool.attach(upd_shm, setup.entityPoolSize);
  // The &= does not short-circuit, so all three attaches are tried even after one fails, and one 0
  // makes the result 0.
  ok &= simEvents.attach(upd_shm, "sim", setup.simEventPool);
  ok &= guiEvents.attach(upd_shm, "gui", setup.guiEventPool);
  return ok;
}

void engineCheckMonitor(int on) {
  if (on && upd_shm) {
    // The header of a block this process made is still zero-filled; binding keeps it.
    rtMonitor.attach(upd_shm, false);
  } else {
    rtMonitor.detach();
  }
  // Emptied in both cases, so no trace stacked under the old setting outlives the switch.
  rtMonitor.channel().clearStack();
}

void engineCheckRtInterface(int on) {
  if (on && upd_shm) {
    guiInterface.attach(upd_shm, "gui", false);
    simInterface.attach(upd_shm, "sim", false);
  } else {
    guiInterface.detach();
    simInterface.detach();
  }
}

void engineDetachLink() {
  // An engine whose start-up failed at the control block can still call this: the words are
  // skipped and the stacks are emptied all the same.
  if (rtc_shm) {
    wordStore(&rtc_shm->sim, 0);
    wordStore(&rtc_shm->sim_mode, RTC_Terminated);
  }
  rtGraphics.channel().clearStack();
  rtMonitor.channel().clearStack();
  simInterface.channel().clearStack();
  guiInterface.channel().clearStack();
  simEvents.channel().clearStack();
  guiEvents.channel().clearStack();
}

void logLinkBlocks() {
  for (int i = 0; i < SharedMemList::nbElem(); ++i) {
    const SharedMemEntry* e = SharedMemList::get(i);
    if (!e) continue;
    linkLog("%s: %#010x (%ld)\n", e->name, static_cast<unsigned>(e->key),
            static_cast<long>(SharedMemMgr::usableLength(e->address)));
  }
}
