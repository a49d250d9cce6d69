// The two blocks that the runtime GUI and an engine both map at start: the 156-byte control
// block `RtcSharedMem` (state machine word, run word, clock values) and the 168676-byte update
// block `UpdSharedMem` (the two event-ring headers, the graphics, monitor and interface rings,
// the entity-pool counters and the focus record). Both are read by another program: every
// offset and reserved gap is part of the format and checked below. int32 words are
// little-endian; floats are 32-bit IEEE values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/ring_records.h"

// States of RtcSharedMem::sim_mode.
enum RtcState {
  RTC_Fresh = 0,        // a block nobody has written yet
  RTC_Initialising = 1,
  RTC_Idle = 2,         // ready
  RTC_Starting = 3,
  RTC_Started = 4,      // running
  RTC_Pausing = 5,
  RTC_Paused = 6,
  RTC_Resuming = 7,
  RTC_Stopping = 8,
  RTC_Terminated = 9
};

enum RtcLoggerMode { RTC_LoggerRecording = 125, RTC_LoggerReplaying = 126 };

struct RtcSharedMem {
  int32_t sim_mode;        // 0   RtcState
  int32_t logger_mode;     // 4   RtcLoggerMode or idle
  int32_t replay_record;   // 8   record file chosen for replay
  int32_t seek_time;       // 12  replay position in seconds (engine replay; the GUI leaves it)
  int32_t seek_request;    // 16  replay seek request (engine replay; the GUI leaves it)
  int32_t batch;           // 20  non-zero while a batch of runs is in progress
  int32_t sim;             // 24  run word: the engine's loop runs while it is set
  int32_t gui;             // 28  1 while a runtime GUI is attached
  int32_t reserved[4];     // 32
  char scenario[80];       // 48  scenario the engine runs
  int32_t time_jump;       // 128 requested jump of simulated time in seconds
  int32_t eff_freq;        // 132 effective steps per second
  int32_t clock_base;      // 136 copied from the runtime scenario's time settings
  float current_time;      // 140 simulated time in seconds
  float req_speed;         // 144 requested time factor (-1 none)
  int32_t max_speed;       // 148 1 while the engine runs unpaced
  int32_t no_restart;      // 152 engine-internal batch guard
};
static_assert(sizeof(RtcSharedMem) == 156, "control block is 156 bytes");
static_assert(offsetof(RtcSharedMem, logger_mode) == 4 &&
                  offsetof(RtcSharedMem, replay_record) == 8 &&
                  offsetof(RtcSharedMem, seek_time) == 12 &&
                  offsetof(RtcSharedMem, seek_request) == 16,
              "logger and replay words");
static_assert(offsetof(RtcSharedMem, batch) == 20 && offsetof(RtcSharedMem, sim) == 24 &&
                  offsetof(RtcSharedMem, gui) == 28,
              "run words");
static_assert(offsetof(RtcSharedMem, reserved) == 32 && offsetof(RtcSharedMem, scenario) == 48,
              "scenario at 48");
static_assert(offsetof(RtcSharedMem, time_jump) == 128 && offsetof(RtcSharedMem, eff_freq) == 132 &&
                  offsetof(RtcSharedMem, clock_base) == 136 &&
                  offsetof(RtcSharedMem, current_time) == 140 &&
                  offsetof(RtcSharedMem, req_speed) == 144 &&
                  offsetof(RtcSharedMem, max_speed) == 148 &&
                  offsetof(RtcSharedMem, no_restart) == 152,
              "clock words");

// Ring headers (int32 words in shared memory).
struct EvtRingHeader {
  int32_t capacity;   // slots of the event block, set by its creator
  int32_t write;      // slot the producer fills next
  int32_t read;       // slot the consumer takes next
  int32_t pending;    // hint: write - read (+ capacity)
};
struct GphRingHeader {
  int32_t write, read, pending;
};
struct MonRingHeader {
  int32_t write, read, pending, reserved;
};
struct IfcRingHeader {
  int32_t write, read;
  int32_t reports;    // complete reports waiting (sender increments, receiver decrements)
  int32_t pending;
};
static_assert(sizeof(EvtRingHeader) == 16 && sizeof(GphRingHeader) == 12 &&
                  sizeof(MonRingHeader) == 16 && sizeof(IfcRingHeader) == 16,
              "ring headers");

constexpr int RING_SLOTS = 100;  // slots of the graphics, monitor and interface rings

struct UpdSharedMem {
  EvtRingHeader sim_events;                     // 0      engine-to-GUI event ring header
  EvtRingHeader gui_events;                     // 16     GUI-to-engine event ring header
  GphRingHeader graphics;                       // 32
  GphItem graphics_slots[RING_SLOTS];           // 44
  MonRingHeader monitor;                        // 47644
  MonRecord monitor_slots[RING_SLOTS];          // 47660
  IfcRingHeader sim_interface;                  // 119660 engine to GUI
  IfcMessage sim_interface_slots[RING_SLOTS];   // 119676
  IfcRingHeader gui_interface;                  // 144076 GUI to engine
  IfcMessage gui_interface_slots[RING_SLOTS];   // 144092
  int32_t pool_switch;    // 168492 entities publish through the shared pool
  int32_t pool_size;      // 168496 pool size in slots
  int32_t pool_start;     // 168500 slot where the next free-slot search starts
  int32_t pool_used;      // 168504 reserved by the GUI; the engine's in-use count
  int32_t focus_state;    // 168508 >0 focus request pending, -1 cleared (engine's)
  int32_t focus_kind;     // 168512
  char focus_entity[80];  // 168516
  char focus_object[80];  // 168596
};
static_assert(sizeof(UpdSharedMem) == 168676, "update block is 168676 bytes");
static_assert(offsetof(UpdSharedMem, gui_events) == 16, "gui event header at 16");
static_assert(offsetof(UpdSharedMem, graphics) == 32 &&
                  offsetof(UpdSharedMem, graphics_slots) == 44,
              "graphics ring at 32");
static_assert(offsetof(UpdSharedMem, monitor) == 47644 &&
                  offsetof(UpdSharedMem, monitor_slots) == 47660,
              "monitor ring at 47644");
static_assert(offsetof(UpdSharedMem, sim_interface) == 119660 &&
                  offsetof(UpdSharedMem, sim_interface_slots) == 119676,
              "sim interface ring at 119660");
static_assert(offsetof(UpdSharedMem, gui_interface) == 144076 &&
                  offsetof(UpdSharedMem, gui_interface_slots) == 144092,
              "gui interface ring at 144076");
static_assert(offsetof(UpdSharedMem, pool_switch) == 168492 &&
                  offsetof(UpdSharedMem, pool_size) == 168496 &&
                  offsetof(UpdSharedMem, pool_start) == 168500 &&
                  offsetof(UpdSharedMem, pool_used) == 168504,
              "pool counters");
static_assert(offsetof(UpdSharedMem, focus_state) == 168508 &&
                  offsetof(UpdSharedMem, focus_kind) == 168512 &&
                  offsetof(UpdSharedMem, focus_entity) == 168516 &&
                  offsetof(UpdSharedMem, focus_object) == 168596,
              "focus record");
