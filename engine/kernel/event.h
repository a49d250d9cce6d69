// Events and facts of the running engine. An `Event` is a named, reference-counted `MData`
// with the design object that raised it and the simulation time (seconds) it was made at;
// its name holds at most 31 characters (longer names are cut) and may be a comma-separated
// list. A `Fact` is an event with a lifetime in whole simulation seconds (0: unlimited).
// Events are made with new and end through release() when the last holder lets go.
#pragma once

#include <cstdint>

#include "engine/kernel/runtime_data.h"

class BaseItem;      // design object that raised an event (a database object's base item)
class SnapshotStream;

// Where an event or fact goes: a target kind and an optional name.
struct TargetSpec {
  int32_t kind = 0;
  const char* name = nullptr;
};

// Target kinds.
enum TargetKind {
  TK_Default = 0,
  TK_Context = 1,
  TK_Group = 2,
  TK_Logic = 3,
  TK_Knowledge = 4,
  TK_Model = 5,
  TK_Entity = 6,
  TK_Scenario = 7,
  TK_Network = 8,
  TK_Socket = 9,
  TK_FedItem = 10,
  TK_Player = 11,
  TK_Component = 12,
  TK_Master = 13,
  TK_Members = 14,
  TK_Batch = 15,
  TK_Pdu = 16,
  TK_Formation = 18,
  TK_FlightPlan = 19,
  TK_Hmi = 20,
  TK_Packet = 24,
  TK_BehaveTree = 25,
  TK_CigiPacket = 26,
  TK_DisPdu = 27,
  TK_Topic = 29
};
// The kind stored under a target text ("Logic" 3 ... "Unit" reads as 13); -1 when unknown.
int targetKindFromText(const char* text);
// The stored text of a kind; "" for kinds without one.
const char* targetKindText(int kind);

// What a design object raises (an entry or exit, a point, a transition ...): kind 0 nothing,
// 34 an event, any other value a fact; its text, target and duration in seconds.
struct EventDefinition {
  int32_t kind = 0;
  const char* text = nullptr;
  TargetSpec target;
  int32_t duration = 0;
  BaseItem* sender = nullptr;   // the design object standing for the definition
};
constexpr int DEF_EVENT = 34;
constexpr int DEF_FACT = 35;

class Event : public MData {
 public:
  // Empty event: no name, no data, one reference, stamped now.
  Event();
  // From a text "name [value]": tag and data as MData::set, then the text is parsed.
  Event(const char* text, int tag, const void* data, BaseItem* sender);
  // As above with tag and data copied from source (none when null).
  Event(const char* text, const MData* source, BaseItem* sender);
  // A copy: name, tag, data (a text duplicated) and sender; stamped now.
  explicit Event(const Event& other);
  Event& operator=(const Event&) = delete;
  virtual ~Event();

  // Parses "name", "name value" or a comma list (see the header): sets name, multi and,
  // for a value, the tag T_Text with an owned copy or the number in the value.
  void parse(const char* text);
  // Exact, case-sensitive equality of the name with text.
  int isName(const char* text) const;
  // The names: split at commas when multi is set, else the name alone. The list is a
  // temporary table valid until the next split (strSplitStatic).
  char** splitNames(int* count) const;
  // Drops one reference; at 0 the data is released and the event deleted. Returns the
  // references left (0 when deleted).
  int release() {
    if (refs > 1) return --refs;
    return releaseLast();
  }
  void hold() { refs++; }

  // Keeps a private copy of bytes as the event's data (tag T_Pointer), freed with the event,
  // so that receivers never read a buffer that its producer reuses.
  void takeCopyOf(const void* bytes, int size);
  // Bytes of the private copy (0 when the event holds none).
  int payloadSize() const { return ownedCopy_ ? ownedSize_ : 0; }

  int snapshot(SnapshotStream* stream) const;
  int restore(SnapshotStream* stream);

  char name[32] = {0};
  int16_t refs = 1;
  int16_t multi = 0;
  BaseItem* sender = nullptr;
  float stamp = 0.0f;

 private:
  int releaseLast();
  void* ownedCopy_ = nullptr;
  int ownedSize_ = 0;
};

class Fact : public Event {
 public:
  Fact() = default;
  Fact(const char* text, int duration, BaseItem* sender);
  Fact(const char* text, int tag, const void* data, int duration, BaseItem* sender);
  explicit Fact(const Fact& other);

  // Re-parses text, takes the typed value and the new duration.
  void set(const char* text, const MData* source, int newDuration);
  void set(const char* text, int tag, const void* data, int newDuration);

  int32_t duration = 0;
};
