// link_layout: prints the sizes and offsets of the engine link's shared records, so that the
// layout another build relies on can be compared at a glance.
#include <cstddef>
#include <cstdio>

#include "link/entity_export.h"
#include "link/link_blocks.h"
#include "link/ring_records.h"

namespace {
void row(const char* what, size_t value) { std::printf("%-40s %7zu\n", what, value); }
}  // namespace

int main() {
  std::printf("record sizes (bytes)\n");
  row("RtcSharedMem control block", sizeof(RtcSharedMem));
  row("UpdSharedMem update block", sizeof(UpdSharedMem));
  row("RtEvents event (EvtRecord)", sizeof(EvtRecord));
  row("EvtData event payload", sizeof(EvtData));
  row("RtGraphics drawing record (GphItem)", sizeof(GphItem));
  row("RtMonitor trace record (MonRecord)", sizeof(MonRecord));
  row("RtInterface message (IfcMessage)", sizeof(IfcMessage));
  row("EntityExport pool slot", sizeof(EntityExport));

  std::printf("\nupdate block regions (offset)\n");
  row("event ring header \"sim\"", offsetof(UpdSharedMem, sim_events));
  row("event ring header \"gui\"", offsetof(UpdSharedMem, gui_events));
  row("RtGraphics ring", offsetof(UpdSharedMem, graphics));
  row("RtGraphics slots", offsetof(UpdSharedMem, graphics_slots));
  row("RtMonitor ring", offsetof(UpdSharedMem, monitor));
  row("RtMonitor slots", offsetof(UpdSharedMem, monitor_slots));
  row("RtInterface ring \"sim\"", offsetof(UpdSharedMem, sim_interface));
  row("RtInterface ring \"gui\"", offsetof(UpdSharedMem, gui_interface));
  row("entity-pool switch", offsetof(UpdSharedMem, pool_switch));
  row("entity-pool size", offsetof(UpdSharedMem, pool_size));
  row("entity-pool search start", offsetof(UpdSharedMem, pool_start));
  row("focus state", offsetof(UpdSharedMem, focus_state));
  row("focus entity name", offsetof(UpdSharedMem, focus_entity));
  row("focus object name", offsetof(UpdSharedMem, focus_object));
  row("end of block", sizeof(UpdSharedMem));

  std::printf("\ncontrol block fields (offset)\n");
  row("sim_mode", offsetof(RtcSharedMem, sim_mode));
  row("logger_mode", offsetof(RtcSharedMem, logger_mode));
  row("replay_record", offsetof(RtcSharedMem, replay_record));
  row("batch", offsetof(RtcSharedMem, batch));
  row("sim", offsetof(RtcSharedMem, sim));
  row("gui", offsetof(RtcSharedMem, gui));
  row("scenario", offsetof(RtcSharedMem, scenario));
  row("time_jump", offsetof(RtcSharedMem, time_jump));
  row("eff_freq", offsetof(RtcSharedMem, eff_freq));
  row("clock_base", offsetof(RtcSharedMem, clock_base));
  row("current_time", offsetof(RtcSharedMem, current_time));
  row("req_speed", offsetof(RtcSharedMem, req_speed));
  row("max_speed", offsetof(RtcSharedMem, max_speed));
  row("no_restart", offsetof(RtcSharedMem, no_restart));

  std::printf("\nevent and pool fields (offset)\n");
  row("event code", offsetof(EvtRecord, code));
  row("event evt_dt", offsetof(EvtRecord, evt_dt));
  row("new_ent catg (in evt_dt)", offsetof(EvtNewEnt, catg));
  row("layer_update pos (in evt_dt)", offsetof(LayerUpdate, pos));
  row("EntityExport free flag", offsetof(EntityExport, free));
  row("EntityExport x", offsetof(EntityExport, x));
  return 0;
}
