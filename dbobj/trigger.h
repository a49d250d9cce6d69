// Trigger: when an entry or exit point or a behaviour element fires: at start (kind 12), at
// a time (13) or between two times (17); on events (event mode 14 or 18) or facts (16) named
// in its keywords, filtered by user code; or on a condition written in user code (condition
// mode 15). Embedded by value in its holder, which sets itself as owner before each write
// and after each copy. Times are "hh:mm:ss" texts (at most 9 characters), the name at most
// 79 characters; longer texts from a file are cut. Owns its keywords and both code texts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "dbobj/code_item.h"

class Base;
class GfxObjList;

// Trigger kinds and modes.
enum TriggerMode {
  TRG_AT_START = 12,
  TRG_AT_TIME = 13,
  TRG_ON_EVENT = 14,
  TRG_ON_CONDITION = 15,
  TRG_ON_FACT = 16,
  TRG_BETWEEN = 17,
  TRG_ON_EVENTS = 18
};

class Trigger {
 public:
  static constexpr int kNameSize = 80;
  static constexpr int kTimeSize = 10;

  Trigger();
  virtual ~Trigger();
  Trigger(const Trigger&) = delete;
  Trigger& operator=(const Trigger&) = delete;

  // Virtual operations, in slot order: the default texts (temporary strings).
  virtual const char* defaultCondition();
  virtual const char* defaultFilter();

  // Replaces the keywords; a non-empty text is stored without its spaces.
  void setKeywords(const char* text);
  // A time field (time1, time2 or time3) from a file token: blanks become '_', the text is
  // cut to 9 characters, and an empty token gives "00:00:00".
  static void setTimeText(char field[kTimeSize], const std::string& token);
  // The code texts; a text equal to the default is not stored.
  void setCondition(const char* code);
  void setFilter(const char* code);
  void reset();                          // kind, event mode and condition mode 0
  void clear();                          // keywords and both code texts freed
  // Every field, the keywords and both codes; the copy's owner is cleared.
  void copyTo(Trigger* target);
  // Occurrences of pattern in both codes (replaced when asked) and in the keywords; a hit
  // adds the owner to hits (once). Returns the total.
  int searchCode(const char* pattern, const char* replacement, int replace, GfxObjList* hits);
  // "%d\t%d\t%d\t%d\t%d\n" kind, time reference, event mode, condition mode, fifth word;
  // token lines time 1, time 2, time 3, keywords, name; the condition, then the filter.
  int write(FILE* f);
  // Reads the form of a file of that version. 1 done; 0 with a diagnostic when the form is
  // cut short (the trigger is then unchanged).
  int read(FILE* f, int version);

  // Fields, in order.
  char name[kNameSize] = {0};
  int32_t kind = 0;                          // 0, 12, 13 or 17
  char time1[kTimeSize] = "00:00:00";        // "between" bounds
  char time2[kTimeSize] = "00:00:00";
  char time3[kTimeSize] = "00:00:00";        // "at" time
  int32_t timeReference = 0;                 // 1 absolute, otherwise relative
  int32_t fifthWord = 0;                     // saved from version 105
  int32_t eventMode = 0;                     // 0, 14, 16 or 18
  int32_t conditionMode = 0;                 // 0 or 15
  CodeItem condition;                        // returns true to fire
  CodeItem filter;                           // accepts or ignores the event or fact
  int32_t typeCode = 78;
  char* keywords = nullptr;                  // owned; comma-separated names, no spaces
  Base* owner = nullptr;                     // the holder (link)

  // Takes over other's fields, keywords and codes (with their owner data); other's keywords
  // and code texts end empty. The owner link stays. For readers that parse into a scratch
  // trigger first.
  void takeFrom(Trigger& other);
};
