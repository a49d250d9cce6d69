/*
 * Holds what makes something fire (mode numbers, three time texts, keywords and two pieces of user
 * code) and moves it between triggers and files. copyTo duplicates the owned texts, while takeFrom
 * moves them out of the source. read relies on the latter: it parses into a scratch trigger and
 * takes that over only after the last field has been read. The owner is a mere link, cleared by
 * copyTo and left alone by takeFrom; write and searchCode use it, so the holder must set it before
 * them.
 */
#include "dbobj/trigger.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/strings.h"
#include "core/text_io.h"
#include "dbobj/base.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"

namespace {

const char* const kDefaultCondition =
    "// The function must return true to Trigger\n// and false to keep trying\n\nreturn false;\n";
const char* const kDefaultFilter =
    "// Argument is Event* _event or Fact* _fact\n// return true to accept or false to ignore.\n\n"
    "return true;\n";
const char* const kMidnight = "00:00:00";

// Heap copy of text without its spaces; null when nothing remains.
char* withoutSpaces(const char* text) {
  if (text == nullptr) return nullptr;
  std::string s;
  // Only the space character is dropped, tabs stay: "a, b" becomes "a,b", and a text of spaces
  // alone gives null.
  for (const char* p = text; *p; p++)
    if (*p != ' ') s += *p;
  return s.empty() ? nullptr : strAlloc(s.c_str());
}

void setField(char* field, int size, const std::string& text) {
  // Cuts a long text to size - 1 characters and always terminates it. The text goes in as an
  // argument, so a percent sign in it has no effect.
  snprintf(field, (size_t)size, "%s", text.c_str());
}


// Sets a code item's text from a caller's text, which is not changed.
void setCode(CodeItem& item, const char* code, const char* defaultText) {
  if (code == nullptr) {
    item.setText(nullptr, defaultText);
    return;
  }
  std::string buffer = code;
  item.setText(&buffer[0], defaultText);
}

}  // namespace

Trigger::Trigger() = default;

Trigger::~Trigger() {
  free(keywords);
  keywords = nullptr;
}

const char* Trigger::defaultCondition() { return strDup(kDefaultCondition); }
const char* Trigger::defaultFilter() { return strDup(kDefaultFilter); }

void Trigger::setKeywords(const char* text) {
  // The copy is made before the old keywords are freed, so text may be the keywords themselves.
  char* copy = withoutSpaces(text);
  free(keywords);
  keywords = copy;
}

// The default comes from the virtual call, so a derived class that replaces defaultCondition also
// changes what the code is compared with.
void Trigger::setCondition(const char* code) { setCode(condition, code, defaultCondition()); }
void Trigger::setFilter(const char* code) { setCode(filter, code, defaultFilter()); }

// Touches the three modes only; times, keywords and codes stay.
void Trigger::reset() {
  kind = 0;
  eventMode = 0;
  conditionMode = 0;
}

// The counterpart of reset: frees the owned texts and leaves the modes, times and name.
void Trigger::clear() {
  free(keywords);
  keywords = nullptr;
  condition.freeText();
  filter.freeText();
}

void Trigger::copyTo(Trigger* target) {
  if (target == nullptr || target == this) return;
  memcpy(target->name, name, sizeof name);
  target->kind = kind;
  memcpy(target->time1, time1, sizeof time1);
  memcpy(target->time2, time2, sizeof time2);
  memcpy(target->time3, time3, sizeof time3);
  target->timeReference = timeReference;
  target->fifthWord = fifthWord;
  target->eventMode = eventMode;
  target->conditionMode = conditionMode;
  condition.copyTo(&target->condition);
  filter.copyTo(&target->filter);
  target->typeCode = typeCode;
  char* copy = keywords != nullptr ? strAlloc(keywords) : nullptr;
  free(target->keywords);
  target->keywords = copy;
  // The copy belongs to another holder, which has to set itself as owner before the copy is
  // written or searched.
  target->owner = nullptr;
}

// Keywords change hands as a pointer, so other must drop its own or both destructors would free
// the same block. typeCode is not taken over.
void Trigger::takeFrom(Trigger& other) {
  memcpy(name, other.name, sizeof name);
  kind = other.kind;
  memcpy(time1, other.time1, sizeof time1);
  memcpy(time2, other.time2, sizeof time2);
  memcpy(time3, other.time3, sizeof time3);
  timeReference = other.timeReference;
  fifthWord = other.fifthWord;
  eventMode = other.eventMode;
  conditionMode = other.conditionMode;
  condition.takeFrom(other.condition);
  filter.takeFrom(other.filter);
  free(keywords);
  keywords = other.keywords;
  other.keywords = nullptr;
}

int Trigger::searchCode(const char* pattern, const char* replacement, int replace,
                        GfxObjList* hits) {
  int total = condition.searchReplace(pattern, replacement, replace);
  total += filter.searchReplace(pattern, replacement, replace);
  // Keywords are counted but never replaced, even when replace is set; a null or empty pattern
  // skips them.
  if (keywords != nullptr && pattern != nullptr && pattern[0] != '\0')
    total += strCount(pattern, keywords, 1);
  if (total != 0 && hits != nullptr && owner != nullptr) hits->addElem(owner, UNIQ);
  return total;
}

void Trigger::setTimeText(char field[kTimeSize], const std::string& token) {
  std::string t;
  // "12:30:00 PM" becomes "12:30:00_PM" and is then cut to the 9 characters "12:30:00_".
  for (char c : token) t += c == ' ' ? '_' : c;
  setField(field, kTimeSize, t.empty() ? std::string(kMidnight) : t);
}

int Trigger::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", kind, timeReference, eventMode, conditionMode, fifthWord);
  fileWriteString(f, time1);
  fileWriteString(f, time2);
  fileWriteString(f, time3);
  fileWriteString(f, keywords);
  fileWriteString(f, name);
  // Without an owner the codes are written with owner id -1. Their owner data is set anew at each
  // write, so it follows the holder's current id.
  int ownerId = owner != nullptr ? owner->id : -1;
  condition.setOwner(78, ownerId, 14, "condition", 0);
  filter.setOwner(78, ownerId, 15, "event", 0);
  // The filter is written even when the condition failed; ferror also catches failures of the
  // earlier lines, whose results are not checked.
  int ok = condition.write(f);
  ok &= filter.write(f);
  return ok && !ferror(f) ? 1 : 0;
}

// Forms by file version: before 72 "%d\t%d\t%d\n" (a, b, event mode; the time reference is a
// when a is not 0, else b); 72 to 104 "%d\t%d\t%d\t%d\n" (kind, time reference, event mode,
// condition mode); from 105 the fifth word too. Then the three times (blanks to '_'), the
// keywords (without spaces), the name, and from version 71 the condition and the filter.
int Trigger::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  // On each early return its destructor frees what was read so far, and this trigger has not been
  // touched.
  Trigger in;
  bool ok;
  if (version < 72) {
    int a = 0, b = 0;
    ok = fscanf(f, "%d\t%d\t%d\n", &a, &b, &in.eventMode) == 3;
    // With a = 0 and b = 1 the time reference is 1; with a = 2 and b = 1 it is 2.
    in.timeReference = a != 0 ? a : b;
  } else if (version < 105) {
    ok = fscanf(f, "%d\t%d\t%d\t%d\n", &in.kind, &in.timeReference, &in.eventMode,
                &in.conditionMode) == 4;
  } else {
    // Files before version 105 leave the fifth word of the scratch trigger at 0, and takeFrom then
    // puts that 0 in place of ours.
    ok = fscanf(f, "%d\t%d\t%d\t%d\t%d\n", &in.kind, &in.timeReference, &in.eventMode,
                &in.conditionMode, &in.fifthWord) == 5;
  }
  if (!ok) {
    kernelReport("cannot read trigger: mode line missing or cut short; trigger unchanged\n");
    return 0;
  }
  std::string tokens[5];   // time 1, time 2, time 3, keywords, name
  for (std::string& token : tokens) {
    if (!dbReadToken(f, token)) {
      kernelReport("cannot read trigger: file ends before its times, keywords and name; "
                   "trigger unchanged\n");
      return 0;
    }
  }
  setTimeText(in.time1, tokens[0]);
  setTimeText(in.time2, tokens[1]);
  setTimeText(in.time3, tokens[2]);
  in.setKeywords(tokens[3].c_str());
  setField(in.name, kNameSize, tokens[4]);
  // Version 71 is the one that has both codes but still the short mode line of three numbers.
  if (version >= 71) {
    if (!in.condition.read(f, version) || !in.filter.read(f, version)) {
      kernelReport("cannot read trigger <%s>: condition or filter code cut short; "
                   "trigger unchanged\n", in.name);
      return 0;
    }
  }
  // Kind and modes read from the file replace ours; before version 72 kind and condition
  // mode are not in the file and become 0.
  in.typeCode = typeCode;
  if (version < 71) {
    // No codes in the file: ours stay.
    in.condition.takeFrom(condition);
    in.filter.takeFrom(filter);
  }
  takeFrom(in);
  return 1;
}
