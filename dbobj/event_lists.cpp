/*
 * Keeps three kinds of named lists, events with callback code, facts with a value and scope, and
 * orders that can be sent as GUI events, and reads and writes them as text records. Names are
 * brought to one stored form when entries are made. Each list owns its entries and deletes them
 * when it is cleared or destroyed. Reading goes through a temporary list, and the entries are
 * handed over only after the last record has parsed, so a broken file leaves the list as it was.
 * The version passed to read selects the record layout.
 */
#include "dbobj/event_lists.h"

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/kernel_flavour.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "dbobj/services.h"
#include "link/link_attach.h"
#include "link/link_state.h"

// Stored in place of a null or empty callback by setCallback and addEvent, so that the user finds
// a hint in the editor text.
const char* const EVENT_DEFAULT_CALLBACK = "// Add here the Event* _event callback\n\n";

namespace {

// Longest old-form event name.
constexpr int kOldEventNameWidth = 511;
// Largest element count a list file may announce.
constexpr int kMaxListCount = 1000000;

bool isEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// The name as the lists keep it: every space replaced by '_'.
std::string listName(const char* name) {
  // A null name becomes an empty one, so callers need no check of their own.
  std::string out = name != nullptr ? name : "";
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

// The fact name as a label keeps it (normalised, cut to 31 characters).
std::string factName(const char* name) {
  // A real label does the conversion, so a search applies the same rules as storing. Names that
  // agree in their first 31 normalised characters therefore mean the same fact.
  LabelText probe;
  probe.setText(listName(name).c_str());
  return probe.text;
}

// strcoll follows the current locale, so the order of events and facts can differ between locales.
// A null name sorts as an empty one.
int collate(const char* a, const char* b) { return strcoll(a ? a : "", b ? b : ""); }

int compareEvents(CodeItem* a, CodeItem* b) { return collate(a->name, b->name); }
int compareFacts(LabelText* a, LabelText* b) { return collate(a->text, b->text); }

template <class T>
int swapItems(Array<T>& list, int a, int b) {
  // Equal or out-of-range positions change nothing and give 0.
  if (a == b || a < 0 || b < 0 || a >= list.count() || b >= list.count()) return 0;
  T* t = list.items[a];
  list.items[a] = list.items[b];
  list.items[b] = t;
  // The slots are written directly, past the array's own methods, so the change counter has to be
  // raised by hand.
  list.changes++;
  return 1;
}

// The count line of a list; 0 with a diagnostic when it is missing or not plausible.
int readCount(FILE* f, const char* what, int* count) {
  // The "\n" in the format skips all white space after the number, which is fine here because a
  // text record follows. Where raw bytes may follow, use readCountLine.
  if (fscanf(f, "%d\n", count) != 1 || *count < 0 || *count > kMaxListCount) {
    kernelReport("cannot read %s: count line missing or invalid; list unchanged\n", what);
    return 0;
  }
  return 1;
}

// The count line of the order list, which raw bytes may follow (a scenario's start date in
// records of versions 294 to 403): the line end is consumed and nothing after it, so that a
// date whose first bytes look like blanks is not eaten.
int readCountLine(FILE* f, const char* what, int* count) {
  if (fscanf(f, "%d", count) != 1 || *count < 0 || *count > kMaxListCount) {
    kernelReport("cannot read %s: count line missing or invalid; list unchanged\n", what);
    return 0;
  }
  int c = fgetc(f);
  while (c == ' ' || c == '\t' || c == '\r') c = fgetc(f);
  // Anything other than the line end belongs to the next record and is put back.
  if (c != '\n' && c != EOF) ungetc(c, f);
  return 1;
}

// Reads a word of at most width characters and exactly one line end after it.
// 1 done; 0 at the end of the file or for a longer word.
int readNameLine(FILE* f, std::string& out, int width) {
  out.clear();
  int c = fgetc(f);
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = fgetc(f);
  while (c != EOF && !isspace(c)) {
    // Checked before appending: a word of exactly width characters is accepted, and the next
    // character makes the read fail.
    if ((int)out.size() >= width) return 0;
    out += (char)c;
    c = fgetc(f);
  }
  while (c == ' ' || c == '\t') c = fgetc(f);
  if (c == '\r') c = fgetc(f);
  // Only one line end may be taken. The callback's bytes start right after it, so a callback that
  // begins with a blank line would otherwise lose bytes and the counted read would run into the
  // next event.
  if (c != '\n' && c != EOF) ungetc(c, f);
  return out.empty() ? 0 : 1;
}

// An event of the form before version 556: "%d\n" length, the name line, then exactly that
// many bytes of encoded callback text.
CodeItem* readOldEvent(FILE* f, int index) {
  int length = 0;
  // The line end after the number is left in the file; readNameLine skips it along with other
  // leading white space.
  if (fscanf(f, "%d", &length) != 1 || length < 0) {
    kernelReport("cannot read event %d: length line missing; event list unchanged\n", index);
    return nullptr;
  }
  std::string eventName;
  if (!readNameLine(f, eventName, kOldEventNameWidth)) {
    kernelReport("cannot read event %d: name missing or longer than %d characters; "
                 "event list unchanged\n", index, kOldEventNameWidth);
    return nullptr;
  }
  // Read as it arrives, so that a length larger than the file allocates no more than the
  // file holds.
  std::string text;
  // Counts down the bytes still due. A length of 10000 is read as 4096, 4096 and 1808 bytes.
  size_t left = (size_t)length;
  char chunk[4096];
  while (left > 0) {
    size_t n = fread(chunk, 1, left < sizeof chunk ? left : sizeof chunk, f);
    // Nothing more to read, by end of file or by error; left stays above 0 and the event is
    // rejected below.
    if (n == 0) break;
    text.append(chunk, n);
    left -= n;
  }
  if (left > 0) {
    kernelReport("cannot read event <%s>: callback cut short; event list unchanged\n",
                 eventName.c_str());
    return nullptr;
  }
  // Decodes in the string's own buffer. For a length of 0, &text[0] is the terminator, so the call
  // still gets a valid empty text.
  textDecode(&text[0]);
  CodeItem* event = new (std::nothrow) CodeItem();
  if (event == nullptr) return nullptr;
  event->setText(&text[0], nullptr);
  event->name = strAlloc(eventName.c_str());
  return event;
}

}  // namespace

// =============================================================================================
// EventList

EventList::EventList() : BaseItem(75, "EventList") { events.mode = MDELETE; }

EventList::~EventList() { events.clean(MDELETE); }

void EventList::clear() {
  BaseItem::clear();
  events.clean(MDELETE);
}

// The wanted name is converted first, so "On Start" finds the event stored as "On_Start". The
// first match is returned.
CodeItem* EventList::find(const char* eventName) {
  std::string wanted = listName(eventName);
  for (int i = 0; i < events.count(); i++) {
    CodeItem* e = events.get(i);
    if (e != nullptr && strEqual(e->name, wanted.c_str())) return e;
  }
  return nullptr;
}

const char* EventList::getCallback(const char* eventName) {
  CodeItem* e = find(eventName);
  // An unknown event gives an empty string instead of null.
  return e != nullptr ? e->getText() : "";
}

void EventList::setCallback(const char* eventName, const char* code) {
  CodeItem* e = find(eventName);
  // setCallback and addEvent hand over to each other, but each does so only on the opposite result
  // of find, so the calls cannot go round in circles.
  if (e == nullptr) {
    addEvent(eventName, code);
    return;
  }
  // A local copy, because setText takes writable text while code is const.
  std::string text = isEmpty(code) ? EVENT_DEFAULT_CALLBACK : code;
  e->setText(&text[0], nullptr);
}

void EventList::addEvent(const char* eventName, const char* code) {
  if (find(eventName) != nullptr) {
    setCallback(eventName, code);
    return;
  }
  CodeItem* e = new (std::nothrow) CodeItem();
  if (e == nullptr) return;
  std::string text = isEmpty(code) ? EVENT_DEFAULT_CALLBACK : code;
  e->setText(&text[0], nullptr);
  e->name = strAlloc(listName(eventName).c_str());
  // The list takes ownership only if addElem succeeds; otherwise the event has to be deleted here.
  if (!events.addElem(e)) {
    delete e;
    return;
  }
  sort();
}

// Takes ownership of the event, even on failure. Unlike addEvent it neither looks for an existing
// name nor sorts.
void EventList::add(CodeItem* event) {
  if (event != nullptr && !events.addElem(event)) delete event;
}

void EventList::removeEvent(const char* eventName) {
  std::string wanted = listName(eventName);
  for (int i = 0; i < events.count(); i++) {
    CodeItem* e = events.get(i);
    if (e != nullptr && strEqual(e->name, wanted.c_str())) {
      // Deleting shifts the positions, so the loop ends at once; only the first event of that name
      // is removed.
      events.delElem(i, MDELETE);
      return;
    }
  }
}

int EventList::swap(int a, int b) { return swapItems(events, a, b); }

int EventList::sort() {
  events.bubbleSort(compareEvents);
  // The last valid index, which is -1 for an empty list. The other sort methods and setFact return
  // the same kind of value.
  return events.count() - 1;
}

void EventList::copyList(EventList* target) {
  if (target == nullptr || target == this) return;
  // The target's old events are deleted first. If memory runs out below, the target keeps the
  // copies made so far.
  target->events.clean(MDELETE);
  copyItem(target);
  for (int i = 0; i < events.count(); i++) {
    CodeItem* copy = new (std::nothrow) CodeItem();
    if (copy == nullptr) return;
    events.get(i)->copyTo(copy);
    target->add(copy);
  }
}

int EventList::searchCode(const char* pattern, const char* replacement, int replace,
                          int nameOnly, Array<BaseItem>* hits) {
  if (isEmpty(pattern)) return 0;
  int total = 0;
  for (int i = 0; i < events.count(); i++) {
    CodeItem* e = events.get(i);
    if (e == nullptr) continue;
    if (nameOnly) {
      // In name mode the whole stored name has to match, and the pattern is used as given, with no
      // change of spaces. Names are counted but never replaced.
      if (strEqual(e->name, pattern)) {
        total++;
        // The hit is this list, not the single event, and UNIQ is passed because several events
        // may match.
        if (hits != nullptr) hits->addElem(this, UNIQ);
      }
      continue;
    }
    if (e->text == nullptr || strstr(e->text, pattern) == nullptr) continue;
    // Counted before the replacement, since setText then changes the text. A null replacement
    // removes the pattern.
    total += strCountPattern(e->text, pattern);
    if (replace) {
      std::string out = strReplaceAll(pattern, replacement ? replacement : "", e->text);
      e->setText(&out[0], nullptr);
    }
    if (hits != nullptr) hits->addElem(this, UNIQ);
  }
  return total;
}

int EventList::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n", events.count());
  int holderId = holder != nullptr ? holder->id : -1;
  int ok = 1;
  for (int i = 0; i < events.count(); i++) {
    CodeItem* e = events.get(i);
    // The owner data has to be set before the write: type 75 as in the constructor, the holder's
    // id or -1 without one, the position counted from 1, and the event's name.
    e->setOwner(75, holderId, i + 1, e->name, 0);
    // The &= does not stop at a failure: the remaining events are still written, and the failure
    // shows in the result.
    ok &= e->write(f);
  }
  return ok && !ferror(f) ? 1 : 0;
}

int EventList::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  int count = 0;
  if (!readCount(f, "event list", &count)) return 0;
  // Collects the events until all have been read. The early returns below leave the list's own
  // events untouched.
  DArray<CodeItem> read;
  for (int i = 0; i < count; i++) {
    CodeItem* e;
    if (version >= 556) {
      e = new (std::nothrow) CodeItem();
      if (e != nullptr && !e->read(f, version)) {
        kernelReport("cannot read event %d of %d: event list unchanged\n", i + 1, count);
        delete e;
        e = nullptr;
      }
    } else {
      e = readOldEvent(f, i + 1);
    }
    // Reached with null after a failed allocation as well as after a bad record, in either layout.
    if (e == nullptr) return 0;
    // An engine keeps the texts as the runtime export holds them.
    if (version <= 550 && !kernelIsEngine() && e->text != nullptr &&
        strstr(e->text, "FlightManage") != nullptr) {
      // The strstr test is also true for a text that already holds "FlightManager", since that
      // contains the shorter word; which places change is left to codeReplaceTokens.
      std::string upgraded = e->text;
      codeReplaceTokens(upgraded, "FlightManage", "FlightManager");
      e->setText(&upgraded[0], nullptr);
    }
    read.addElem(e);
  }
  events.clean(MDELETE);
  for (int i = 0; i < read.count(); i++) events.addElem(read.get(i));
  // The events now belong to the list, so the temporary one must let go of them without deleting
  // them.
  read.clean(MKEEP);
  sort();
  return 1;
}

// =============================================================================================
// FactList

FactList::FactList() : BaseItem(76, "FactList") { facts.mode = MDELETE; }

FactList::~FactList() { facts.clean(MDELETE); }

void FactList::clear() {
  BaseItem::clear();
  facts.clean(MDELETE);
}

LabelText* FactList::find(const char* factNameText) {
  // Converted once before the loop and compared with the stored text, which has been through the
  // same rules.
  std::string wanted = factName(factNameText);
  for (int i = 0; i < facts.count(); i++) {
    LabelText* fact = facts.get(i);
    if (fact != nullptr && wanted == fact->text) return fact;
  }
  return nullptr;
}

// Updates the fact of that name or creates it. The return value is the last index of the list, not
// the position of the fact, which sort may have moved.
int FactList::setFact(const char* factNameText, int hasValue, int value, int scope) {
  LabelText* fact = find(factNameText);
  if (fact == nullptr) {
    fact = new (std::nothrow) LabelText(listName(factNameText).c_str());
    if (fact == nullptr) return facts.count() - 1;
    if (!facts.addElem(fact)) {
      delete fact;
      return facts.count() - 1;
    }
  }
  // A fact without a value is stored with 0, whatever was passed as value.
  fact->value = hasValue ? value : 0;
  fact->setLongText(scope, nullptr);
  sort();
  return facts.count() - 1;
}

void FactList::removeFact(const char* factNameText) {
  std::string wanted = factName(factNameText);
  bool removed = false;
  for (int i = 0; i < facts.count(); i++) {
    LabelText* fact = facts.get(i);
    if (fact != nullptr && wanted == fact->text) {
      delete fact;
      // Slots are only emptied here and closed up after the loop, so the indices stay valid while
      // it runs. Unlike removeEvent, this removes every fact of that name.
      facts.items[i] = nullptr;
      removed = true;
    }
  }
  if (removed) {
    facts.compact();
    facts.changes++;
  }
}

int FactList::swap(int a, int b) { return swapItems(facts, a, b); }

int FactList::sort() {
  facts.bubbleSort(compareFacts);
  return facts.count() - 1;
}

void FactList::copyList(FactList* target) {
  if (target == nullptr || target == this) return;
  target->facts.clean(MDELETE);
  copyItem(target);
  for (int i = 0; i < facts.count(); i++) {
    LabelText* from = facts.get(i);
    LabelText* copy = new (std::nothrow) LabelText(from->text);
    if (copy == nullptr) return;
    copy->value = from->value;
    copy->scope = from->scope;
    if (!target->facts.addElem(copy)) delete copy;
  }
}

int FactList::searchCode(const char* pattern, const char* replacement, int replace,
                         int nameOnly, Array<BaseItem>* hits) {
  (void)replacement;
  (void)replace;
  // Facts hold no code, so a search in code finds nothing. In name mode the pattern must equal the
  // stored text exactly, and it is never replaced.
  if (!nameOnly || pattern == nullptr) return 0;
  int total = 0;
  for (int i = 0; i < facts.count(); i++) {
    if (strcmp(facts.get(i)->text, pattern) == 0) {
      total++;
      if (hits != nullptr) hits->addElem(this, UNIQ);
    }
  }
  return total;
}

int FactList::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\n", facts.count());
  int ok = 1;
  for (int i = 0; i < facts.count(); i++) ok &= facts.get(i)->writeValued(f);
  return ok && !ferror(f) ? 1 : 0;
}

int FactList::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  int count = 0;
  if (!readCount(f, "fact list", &count)) return 0;
  DArray<LabelText> read;
  for (int i = 0; i < count; i++) {
    LabelText::Block block;
    int value = 0;
    std::string second;
    // One fact is a label block, a value line and a text token, in that order. Any part that fails
    // ends the whole read.
    if (!LabelText::readBlock(f, version, block) || fscanf(f, "%d\n", &value) != 1 ||
        !dbReadToken(f, second)) {
      kernelReport("cannot read fact %d of %d: fact list unchanged\n", i + 1, count);
      return 0;
    }
    LabelText* fact = new (std::nothrow) LabelText();
    if (fact == nullptr) return 0;
    fact->applyBlock(block);
    fact->value = value;
    // Set after applyBlock, so the separately stored text is the last one applied to the label.
    fact->setText(second.c_str());
    read.addElem(fact);
  }
  facts.clean(MDELETE);
  for (int i = 0; i < read.count(); i++) facts.addElem(read.get(i));
  read.clean(MKEEP);
  sort();
  return 1;
}

// =============================================================================================
// Order

Order::Order(const char* orderName) : BaseItem(68, nullptr) {
  // A single "-" makes a separator and is set directly with setName. Other names have their spaces
  // replaced and go through changeName; a null name becomes an empty one.
  if (orderName != nullptr && strcmp(orderName, "-") == 0)
    setName("-", 0);
  else
    changeName(listName(orderName).c_str());
}

Order::Order(Order* source) : BaseItem(68, nullptr) {
  if (source == nullptr) return;
  source->copyItem(this);
  target = source->target;
  parameterKind = source->parameterKind;
  // The group needs a copy of its own, because each order frees its group in the destructor. The
  // target entity and object below are plain pointers that both orders share and neither deletes.
  group = source->group != nullptr ? strAlloc(source->group) : nullptr;
  memcpy(staticText, source->staticText, sizeof staticText);
  memcpy(requestText, source->requestText, sizeof requestText);
  option2 = source->option2;
  option1 = source->option1;
  position = source->position;
  reserved = 0;
  targetEntity = source->targetEntity;
  targetObject = source->targetObject;
  modeWord = source->modeWord;
}

Order::~Order() {
  free(group);
  group = nullptr;
}

void Order::setGroup(const char* text) {
  // Copied before the old group is freed, so that text may point into the current group. An empty
  // text is kept as null, which is what "no group" means to describe and the sort.
  char* copy = isEmpty(text) ? nullptr : strAlloc(text);
  free(group);
  group = copy;
}

void Order::set(const char* newGroup, int newTarget, int kind, const char* newStatic,
                const char* newRequest, int newOption1, int newOption2) {
  setGroup(newGroup);
  target = newTarget;
  parameterKind = kind;
  // A text longer than the field is cut to fit, and null is stored as an empty text.
  snprintf(staticText, sizeof staticText, "%s", newStatic != nullptr ? newStatic : "");
  snprintf(requestText, sizeof requestText, "%s", newRequest != nullptr ? newRequest : "");
  option1 = newOption1;
  option2 = newOption2;
}

int Order::isSeparator() const { return name != nullptr && strcmp(name, "-") == 0 ? 1 : 0; }

const char* Order::describe() {
  static const char* const kDashes = "--------------------";
  std::string out;
  if (isSeparator()) {
    out = group != nullptr ? std::string("[") + group + "] " + kDashes : kDashes;
  } else {
    // Group "Nav", name "Go", target 1, kind 1 with static text "fast" and options 1 and 0 give
    // "[Nav] Go :   -> position   (static: fast)   [1,0]".
    out = group != nullptr ? std::string("[") + group + "] " + name : std::string(name);
    out += " :   ";
    if (target == 1) out += "-> position   ";
    if (target == 2) out += "-> select   ";
    if (parameterKind == 1) out += std::string("(static: ") + staticText + ")   ";
    if (parameterKind == 2)
      out += requestText[0] != '\0' ? std::string("(request ") + requestText + ")   "
                                    : std::string("(request data)   ");
    out += "[";
    out += option1 ? "1," : "0,";
    out += option2 ? "1" : "0";
    out += "]";
  }
  const int size = 150;
  char* text = strGetNew(size);
  if (text == nullptr) return "";
  // Cuts the text to 150 characters plus the terminator, so strGetNew(size) has to provide one
  // byte more than size.
  snprintf(text, (size_t)size + 1, "%s", out.c_str());
  return text;
}

void Order::buildPayload(OrderPayload* out) {
  // Clears the whole block first, including padding and the rest of the text field, because send
  // copies it byte by byte into the event.
  memset(out, 0, sizeof *out);
  out->parameterKind = parameterKind;
  out->entityType = targetEntity != nullptr ? targetEntity->type : 0;
  out->objectWord = targetObject != nullptr ? targetObject->word2 : 0;
  // The object's id goes before the entity's, and -1 stands for no target. The entity type is
  // filled in separately, so it can accompany an object's id.
  out->targetId = targetObject != nullptr ? targetObject->id
                  : targetEntity != nullptr ? targetEntity->id
                                            : -1;
  out->x = (float)position.x;
  out->y = (float)position.y;
  out->z = (float)position.z;
  snprintf(out->text, sizeof out->text, "%s", staticText);
}

// Clears only what was chosen for one sending; the order's kind, texts and options stay.
void Order::resetTarget() {
  targetEntity = nullptr;
  targetObject = nullptr;
  reserved = 0;
  position = WCoord();
}

int Order::send(const char* text) {
  // Without a live run nothing is pushed and the chosen target is kept.
  if (!linkRunIsLive()) return 0;
  OrderPayload payload;
  buildPayload(&payload);
  EvtData data;
  // The payload travels as raw bytes in EvtData, so both types must have the same size; a change
  // to one of them stops the build here.
  static_assert(sizeof data == sizeof payload, "order payload fills the event payload");
  memcpy(&data, &payload, sizeof data);
  char eventName[32];
  // The event carries at most 31 characters of the name.
  snprintf(eventName, sizeof eventName, "%s", name != nullptr ? name : "");
  int result = guiEvents.push(eventName, text != nullptr ? text : "", &data, 0, 0);
  // Done whatever push returned, so the target has to be chosen again before the next send.
  resetTarget();
  return result;
}

int Order::searchName(const char* pattern, const char* replacement, int replace, int nameOnly,
                      Array<BaseItem>* hits) {
  (void)replacement;
  (void)replace;
  if (!nameOnly || !strStartWith(pattern, name, 1)) return 0;
  if (hits != nullptr) hits->addElem(this, UNIQ);
  return 1;
}

int Order::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", type, target, parameterKind, option1, option2, modeWord);
  fileWriteString(f, name);
  fileWriteString(f, group);
  fileWriteString(f, staticText);
  fileWriteString(f, requestText);
  return ferror(f) ? 0 : 1;
}

int Order::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  // Numbers and texts are gathered in locals first, and the order is changed only once all of them
  // have been read.
  int numbers[6];
  if (fscanf(f, "%d\t%d\t%d\t%d\t%d\t%d\n", &numbers[0], &numbers[1], &numbers[2], &numbers[3],
             &numbers[4], &numbers[5]) != 6) {
    kernelReport("cannot read order: numbers line missing or cut short; order unchanged\n");
    return 0;
  }
  std::string tokens[4];   // name, group, static text, request text
  for (int i = 0; i < 4; i++) {
    // Records before version 487 have no group text. Its slot is passed over, so the texts that
    // follow still land in their places, and the order's group is left alone below.
    if (i == 1 && version < 487) continue;
    if (!dbReadToken(f, tokens[i])) {
      kernelReport("cannot read order: file ends before its texts; order unchanged\n");
      return 0;
    }
  }
  type = numbers[0];
  target = numbers[1];
  parameterKind = numbers[2];
  option1 = numbers[3];
  option2 = numbers[4];
  modeWord = numbers[5];
  setName(tokens[0].c_str(), 0);
  if (version >= 487) setGroup(tokens[1].c_str());
  snprintf(staticText, sizeof staticText, "%s", tokens[2].c_str());
  snprintf(requestText, sizeof requestText, "%s", tokens[3].c_str());
  return 1;
}

// =============================================================================================
// OrderList

OrderList::OrderList() : BaseItem(77, "OrderList") { orders.mode = MDELETE; }

OrderList::~OrderList() { clear(); }

void OrderList::clear() {
  BaseItem::clear();
  orders.clean(MDELETE);
}

Order* OrderList::find(const char* orderName) {
  // The comparison is exact, and the first order of that name is returned; for "-" that is the
  // first separator.
  if (orderName == nullptr) return nullptr;
  for (int i = 0; i < orders.count(); i++) {
    Order* o = orders.get(i);
    if (o != nullptr && strcmp(o->name, orderName) == 0) return o;
  }
  return nullptr;
}

void OrderList::setOrder(const char* orderName, const char* group, int target, int kind,
                         const char* staticText, const char* requestText, int option1,
                         int option2) {
  Order* o = find(orderName);
  // Separators all share the name "-", so an existing one is never reused: each call with "-" adds
  // another.
  if (o != nullptr && !o->isSeparator()) {
    o->set(group, target, kind, staticText, requestText, option1, option2);
    return;
  }
  o = new (std::nothrow) Order(orderName);
  if (o == nullptr) return;
  o->set(group, target, kind, staticText, requestText, option1, option2);
  add(o);
}

void OrderList::add(Order* order) {
  // Takes ownership. An order already in the list is not added twice, and one that cannot be added
  // is deleted, so the caller must not use the pointer after a failure.
  if (order != nullptr && !orders.hasElem(order) && !orders.addElem(order)) delete order;
  sort();
}

void OrderList::removeOrder(const char* orderName) {
  Order* o = find(orderName);
  if (o != nullptr) orders.delItem(o, MDELETE);
}

void OrderList::remove(Order* order) {
  if (order != nullptr && orders.hasElem(order)) orders.delItem(order, MDELETE);
}

int OrderList::replace(const char* orderName, Order* order) {
  if (orderName == nullptr) return 0;
  for (int i = 0; i < orders.count(); i++) {
    Order* o = orders.get(i);
    if (o != nullptr && strcmp(o->name, orderName) == 0) {
      // The new pointer takes over the slot without a sort, and the previous order is not deleted
      // here. A null order leaves an empty slot, which is why the other methods test for null.
      orders.items[i] = order;
      orders.changes++;
      return 1;
    }
  }
  return 0;
}

int OrderList::swap(int a, int b) { return swapItems(orders, a, b); }

namespace {

bool hasGroup(const Order* o) { return o->group != nullptr; }
bool isDash(const Order* o) { return o->isSeparator() != 0; }

// One pass of the order sort: exchanges neighbours for which wantsSwap holds, restarting from
// the beginning after every exchange. An empty slot is never exchanged.
template <class Rule>
void sortPass(Array<Order>& list, Rule wantsSwap) {
  // Ends only if the rule is strict, meaning it never wants to swap a pair back. Equal entries
  // must give false, or the pass would exchange them forever.
  int i = 0;
  while (i + 1 < list.count()) {
    Order* a = list.items[i];
    Order* b = list.items[i + 1];
    if (a != nullptr && b != nullptr && wantsSwap(a, b)) {
      list.items[i] = b;
      list.items[i + 1] = a;
      i = 0;
      continue;
    }
    i++;
  }
}

}  // namespace

int OrderList::sort() {
  // Grouped orders move in front of those without a group. With C ungrouped, X in group "b" and Y
  // in group "a", C X Y becomes X Y C here, and the next pass makes it Y X C.
  sortPass(orders, [](Order* a, Order* b) { return !hasGroup(a) && hasGroup(b); });
  sortPass(orders, [](Order* a, Order* b) {
    return hasGroup(a) && hasGroup(b) && strcmp(a->group, b->group) > 0;
  });
  // Sorts names inside a group. Only neighbours are compared and separators never take part, so an
  // order cannot move past a separator: D, -, B stays as it is, and each stretch is sorted by
  // itself.
  sortPass(orders, [](Order* a, Order* b) {
    return strEqual(a->group, b->group) && !isDash(a) && !isDash(b) &&
           strcmp(a->name, b->name) > 0;
  });
  // The same for orders without a group. It relies on the first pass having put them together at
  // the end.
  sortPass(orders, [](Order* a, Order* b) {
    return !hasGroup(a) && !isDash(a) && !isDash(b) && strcmp(a->name, b->name) > 0;
  });
  return orders.count() - 1;
}

void OrderList::copyTo(OrderList* target) {
  if (target == nullptr || target == this) return;
  target->orders.clean(MDELETE);
  copyItem(target);
  for (int i = 0; i < orders.count(); i++) {
    // Empty slots are left out of the copy. Each add sorts the target again, so the copy ends up
    // sorted even if this list is not.
    if (orders.get(i) == nullptr) continue;
    Order* copy = new (std::nothrow) Order(orders.get(i));
    if (copy == nullptr) return;
    target->add(copy);
  }
}

int OrderList::searchCode(const char* pattern, const char* replacement, int replace,
                          int nameOnly, Array<BaseItem>* hits) {
  int total = 0;
  for (int i = 0; i < orders.count(); i++)
    if (orders.get(i) != nullptr)
      total += orders.get(i)->searchName(pattern, replacement, replace, nameOnly, hits);
  return total;
}

int OrderList::write(FILE* f) {
  if (f == nullptr) return 0;
  // Only filled slots are counted, so that the count line matches the number of records written
  // below.
  int count = 0;
  for (int i = 0; i < orders.count(); i++)
    if (orders.get(i) != nullptr) count++;
  fprintf(f, "%d\n", count);
  int ok = 1;
  for (int i = 0; i < orders.count(); i++)
    if (orders.get(i) != nullptr) ok &= orders.get(i)->write(f);
  return ok && !ferror(f) ? 1 : 0;
}

int OrderList::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  // Such old files are taken to have no order list: nothing is read, and the call succeeds with
  // the list as it was.
  if (version < 50) return 1;
  int count = 0;
  if (!readCountLine(f, "order list", &count)) return 0;
  DArray<Order> read;
  for (int i = 0; i < count; i++) {
    // The separator name is only a start value; a successful read replaces it.
    Order* o = new (std::nothrow) Order("-");
    if (o == nullptr) return 0;
    if (!o->read(f, version)) {
      kernelReport("cannot read order %d of %d: order list unchanged\n", i + 1, count);
      delete o;
      return 0;
    }
    read.addElem(o);
  }
  // The orders are appended in file order, without a sort and after any that are already in the
  // list, whereas events and facts replace the old entries.
  for (int i = 0; i < read.count(); i++) orders.addElem(read.get(i));
  read.clean(MKEEP);
  return 1;
}
