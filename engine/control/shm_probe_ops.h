// Probe operations on a running engine's link, by key: the control block's words read and
// written by name, events pushed on the GUI-to-engine ring and popped from the engine-to-GUI
// ring, as the runtime GUI would. Used by the `shm_probe` tool and by tests. Blocks are
// attached only when they exist (a probe never creates the control or update block).
#pragma once

#include <cstdint>
#include <cstdio>

#include "link/entity_export.h"
#include "link/link_blocks.h"
#include "link/ring_records.h"

// Kinds of control-block words.
enum ProbeWordKind { PW_Int = 'i', PW_Float = 'f', PW_Text = 's' };

struct ProbeWord {
  const char* name;     // as the tool takes it
  const char* alias;    // a second accepted name, or null
  int offset;           // bytes into RtcSharedMem
  int kind;             // ProbeWordKind
};

// The word of that name (or alias), or null.
const ProbeWord* probeFindWord(const char* name);
// The table of words, ended by a null name.
const ProbeWord* probeWords();

// Writes the word's value as text into out ("%d", "%g" or the text cut at its field). 1, or
// 0 for an unknown name.
int probeGetWord(const RtcSharedMem* block, const char* name, char* out, int outSize);
// Sets the word from text: an int32 (decimal, or hexadecimal with 0x), a float, or a text
// (cut to 79 characters). 1, or 0 for an unknown name or a value that does not parse.
int probeSetWord(RtcSharedMem* block, const char* name, const char* value);
// Fills the 80-byte scenario field with c and no terminator (a faulty peer's write).
void probeFillScenario(RtcSharedMem* block, char c);

// The existing control and update blocks of the keys in CRV_RTC_SHMKEY and CRV_UPD_SHMKEY
// (or their defaults); null when they do not exist or are too small.
RtcSharedMem* probeAttachControl();
UpdSharedMem* probeAttachUpdate();

// Pushes an event on the GUI-to-engine ring "gui" (payload text at byte 0, may be null).
// 1, or 0 when the ring cannot be had.
int probePushGuiEvent(UpdSharedMem* upd, const char* name, const char* name2, int code,
                      int value, const char* payloadText);
// Fills a command payload from "field=value" texts, as the GUI's commands lay it out:
// id (int32 at 0), code (int32 at 4), entity (text at 8, 80), new (text at 12, 80), feature
// (text at 20, 68), text (text at 88, 128), catg (text at 92, 32), class (text at 124, 32),
// x and y (floats at 156, 160), unit (int32 at 216), f1 and f2 (floats at 228, 232). Fields
// are written in the order given (texts cut at their width). 0 for an unknown field or a
// number that does not parse.
int probeCommandPayload(EvtData* payload, int count, const char* const* fields);
// Pushes a command with such a payload on "gui"; 0 when the fields are bad or the ring
// cannot be had.
int probePushCommand(UpdSharedMem* upd, const char* name, int count, const char* const* fields);
// The same with a second name (an entity the command goes to, as the GUI's plan commands).
// Besides the fields above: w12, w16 (int32 at 12, 16), routine (int32 at 20), px, py, pz
// (floats at 24, 28, 32).
int probePushCommandTo(UpdSharedMem* upd, const char* name, const char* name2, int count,
                       const char* const* fields);
// Pops the oldest event of the engine-to-GUI ring "sim" into out; 0 when none.
int probePopSimEvent(UpdSharedMem* upd, EvtRecord* out);
// Pushes a "__Keyboard" event (key text cut to 31 characters, modifier flags) on "gui".
int probePushKey(UpdSharedMem* upd, const char* key, int shift, int control);

// The entity pool of CRV_ENT_SHMKEY (its size in slots from the update block, bounded by the
// block's real size); null when it does not exist. slots gets the usable count.
const EntityExport* probeAttachPool(UpdSharedMem* upd, int* slots);
// One line per slot in use: "slot id enabled frozen runtime copiedFrom x y" (x and y to the
// millimetre).
void probePrintPool(const EntityExport* pool, int slots, FILE* out);
// The motion of the slots in use, read at the record's byte offsets: "slot x y speed(32)
// heading(40) cmd_speed(52) cmd_heading(54) health(12) force(16)".
// The unit fields of the slots in use, one line each: slot id is-a-unit side member-of x y
// (x and y to the millimetre).
void probePrintUnits(const EntityExport* pool, int slots, FILE* out);
void probePrintMotion(const EntityExport* pool, int slots, FILE* out);
// Pops the engine-to-GUI interface records as the GUI does and prints one line per record:
// "code first|group|value" (first text at offset 4, group at 84, value at 164). How many.
int probePrintInterface(UpdSharedMem* upd, FILE* out);

// Writes a focus request as the GUI does: entity name, kind and object name (each cut to 79
// characters), then the positive request word.
void probeRequestFocus(UpdSharedMem* upd, const char* entity, int kind, const char* object);

// Pops the oldest trace of the monitor ring into out; 0 when none.
int probePopMonitor(UpdSharedMem* upd, MonRecord* out);

// Unbinds the probe's rings and releases every block this process attached.
void probeReleaseAll();

// Pushes a snapshot request ("__Snapshot" or "__Restore") on the "gui" ring: int32 number,
// then the name (cut at 120 characters, terminated). 1, or 0 when the ring cannot be had.
int probePushSnapshot(UpdSharedMem* upd, const char* eventName, int32_t number, const char* name);
