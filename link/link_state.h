// Process-wide state of the engine link: the attached control and update blocks (null while
// no link exists), the keys of the four shared blocks (hexadecimal environment variables),
// and the link's log lines, which go to the process log `logFile` (core/log_file.h:
// "gui_out.txt" in the runtime GUI, "sim_out.txt" in an engine; skipped while it is null).
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/log_file.h"
#include "link/link_blocks.h"

// Writes one printf-style line to the process log `logFile` (when open) and flushes it.
void linkLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The attached control block and update block of this process, or null.
extern RtcSharedMem* rtc_shm;
extern UpdSharedMem* upd_shm;

// True while a simulation run is live: the control block reads running (4) or paused (6).
bool linkRunIsLive();

// Engine side: set when the generated autostart answers true; the engine then queues
// nothing on the rings.
extern int engineAutostart;
// Engine side: pushes are dropped (with success) in autostart or while the control block's
// max_speed word (free run) is set.
bool engineWritesSuppressed();

// Which end of the link a ring object serves; GUI pops wait on a stale count, engine pops never.
enum LinkSide { LINK_GUI = 0, LINK_ENGINE = 1 };

// Key variables and their defaults.
constexpr int32_t RTC_DEFAULT_KEY = 0x10100000;   // CRV_RTC_SHMKEY, control block
constexpr int32_t UPD_DEFAULT_KEY = 0x10120000;   // CRV_UPD_SHMKEY, update block
constexpr int32_t IFC_DEFAULT_KEY = 0x10130000;   // CRV_IFC_SHMKEY, event ring "sim"
constexpr int32_t ENT_DEFAULT_KEY = 0x10110000;   // CRV_ENT_SHMKEY, entity pool
constexpr int32_t GUI_EVENTS_KEY_STEP = 50;       // event ring "gui" = CRV_IFC_SHMKEY + 50

// The key in the named environment variable (hexadecimal, a leading 0x allowed), or the
// default when the variable is not set. A text that is not a hexadecimal number gives key 0
// (a private block: the programs then do not meet) and a log line saying so.
int32_t linkKey(const char* variable, int32_t defaultKey);

// Copies a text field of a record that came through shared memory: at most fieldWidth - 1
// bytes, up to its first NUL, always terminated in out (outSize > 0).
void copyFieldText(char* out, int outSize, const char* field, int fieldWidth);
// Stores text into a fixed field: cut to fieldWidth - 1 characters, the rest zero-filled;
// null stores an empty text.
void putFieldText(char* field, int fieldWidth, const char* text);
