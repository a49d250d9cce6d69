// The codes and typed values that flow between runtime objects and generated code: the
// phases passed to `init`, the reason codes of `deactivate` and `tic`, the `MData` tags, the
// typed value `MData` (8-byte value, tag, data pointer) and `NamedValue`. The numbers are a
// contract with generated code and never change.
#pragma once

#include <cstdint>

// Phases passed to init(phase, MData*).
enum RuntimePhase {
  INIT = 111,
  CLEAN = 113,
  RESET = 114,
  EXIT = 115,
  ENABLE = 116,
  DISABLE = 117,
  SNAPSHOT = 118,
  RESTORE = 119,
  REBUILD = 120,
  ENTITY_FOCUS = 121,
  START = 122,
  PAUSE = 123,
  STOP = 124,
  RECORD = 125,
  REPLAY = 126,
  ADD_ENTITY = 127,
  DEL_ENTITY = 128,
  TIME_JUMP = 132,
  UPDATE = 133,
  RESUME = 135,
  ON_OPEN = 136,    // an HMI panel shown, a window opened (the panel and window callbacks)
  ON_CLOSE = 137,   // an HMI panel hidden, a window closed
  RESIZE = 138,
  EVENT = 140,
  ENTITY_UNFOCUS = 141,
  ENTITY_REPOS = 143,
  // A generated class's own INIT part only (it does not call its base with it).
  _INIT = 199
};

// Reason codes of deactivate and answers of tic.
enum RuntimeReason {
  AGAIN = 0,   // go on
  DONE = 1,
  QUIT = 2,    // end the owner
  LEFT = 3,    // left through a transition
  RESTART = 4,
  ABORT = 5,   // end without the exit event or fact
  SKIP = 6,    // skip the rest of the step
  HELD = 7     // a held model member
};

// MData tags.
enum MDataTag {
  T_None = 0,       // no typed data; a number from an event text sits in the value
  T_Text = 1001,    // owned heap copy of a text
  T_Pointer = 1002, // borrowed pointer
  T_Float = 1003,   // four bytes copied from the pointer into the value; data stays null
  T_Entity = 1004,  // borrowed runtime entity
  T_Keyboard = 1005,
  T_Message = 1006,
  T_Mouse = 1007,
  T_File = 1008,    // borrowed open recording or replay file
  T_Init = 1099     // start-up data given to the controller's init
};

// A typed value. Copying is explicit (copyFrom), as a text value is owned.
class MData {
 public:
  MData() = default;
  MData(int tag, const void* pointer) { set(tag, pointer); }
  ~MData() { release(); }
  MData(const MData&) = delete;
  MData& operator=(const MData&) = delete;

  // T_Text stores an owned copy of the text (null stores nothing), T_Float copies four
  // bytes from the pointer into the value (null leaves it), every other tag keeps the
  // pointer. A previous owned text is freed first.
  void set(int tag, const void* pointer);
  // Frees an owned text (T_Text), then clears tag and data. The value stays.
  void release();
  // Tag, data and value of another MData (an owned text is duplicated).
  void copyFrom(const MData& other);

  double asDouble() const { return value.d; }
  int32_t asInt() const { return value.i; }
  float asFloat() const { return value.f; }

  union Value {
    double d;
    int32_t i;
    float f;
    unsigned char bytes[8];
  } value = {0.0};
  int32_t tag = T_None;
  void* data = nullptr;
};

// A named typed value with four int32 words, for generated code.
class NamedValue : public MData {
 public:
  NamedValue() = default;
  // name (cut to 80 characters less the terminator), tag and data as MData::set.
  NamedValue(const char* name, int tag, const void* pointer);
  // Name, words, tag and data of another (a text value duplicated; a T_Float value copied).
  void copyFrom(const NamedValue& other);
  void setName(const char* text);

  char name[80] = {0};
  int32_t words[4] = {0, 0, 0, 0};
};
