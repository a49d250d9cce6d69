// Events, facts and target kinds.
#include "engine/kernel/event.h"

#include <cstdlib>
#include <cstring>

#include "core/strings.h"
#include "core/temp_strings.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"

namespace {

// One table serves both directions: text to kind and kind to text. A kind without a row here has
// no text.
struct KindText {
  int kind;
  const char* text;
};
const KindText kKindTexts[] = {
    {TK_Context, "Context"},   {TK_Group, "Group"},         {TK_Logic, "Logic"},
    {TK_Knowledge, "Knowledge"}, {TK_Model, "Model"},       {TK_Entity, "Entity"},
    {TK_Scenario, "Scenario"}, {TK_Network, "Network"},     {TK_Socket, "Socket"},
    {TK_FedItem, "FedItem"},   {TK_Player, "Player"},       {TK_Component, "Component"},
    {TK_Master, "Master"},     {TK_Members, "Members"},     {TK_Batch, "Batch"},
    {TK_Pdu, "PDU"},           {TK_Formation, "Formation"}, {TK_FlightPlan, "FlightPlan"},
    {TK_Hmi, "HMI"},           {TK_Packet, "Packet"},       {TK_Topic, "Topic"},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Matching is exact, case included. "Unit" is a second spelling of TK_Master, so it does not
// survive a round trip: "Unit" gives TK_Master, which targetKindText writes as "Master". Null or
// empty text means TK_Default, while unknown text gives -1, so callers can tell the two apart.
int targetKindFromText(const char* text) {
  if (!text || !*text) return TK_Default;
  if (std::strcmp(text, "Unit") == 0) return TK_Master;
  for (const KindText& k : kKindTexts) {
    if (std::strcmp(k.text, text) == 0) return k.kind;
  }
  return -1;
}

const char* targetKindText(int kind) {
  for (const KindText& k : kKindTexts) {
    if (k.kind == kind) return k.text;
  }
  return "";
}

// ---- Event ----------------------------------------------------------------------------------

Event::Event() { stamp = static_cast<float>(getCurrentTime()); }

// The payload goes in before the text is parsed, because a textual value in the text ("alarm red")
// replaces tag and data with T_Text and that string.
Event::Event(const char* text, int newTag, const void* pointer, BaseItem* from) : sender(from) {
  set(newTag, pointer);
  parse(text);
  stamp = static_cast<float>(getCurrentTime());
}

Event::Event(const char* text, const MData* source, BaseItem* from) : sender(from) {
  if (source) copyFrom(*source);
  value.d = 0.0;
  parse(text);
  stamp = static_cast<float>(getCurrentTime());
}

// The copy is stamped with the current time, not with the other event's stamp. A private payload
// is duplicated because each event frees its own block on destruction; any other payload goes
// through copyFrom.
Event::Event(const Event& other) : MData(), sender(other.sender) {
  std::memcpy(name, other.name, sizeof name);
  multi = other.multi;
  if (other.ownedCopy_ && other.data == other.ownedCopy_) {
    // The copy gets its own private payload copy.
    takeCopyOf(other.ownedCopy_, other.ownedSize_);
    // takeCopyOf leaves the tag at T_Pointer, so the original tag is put back afterwards.
    tag = other.tag;
  } else {
    copyFrom(other);
  }
  value = other.value;
  stamp = static_cast<float>(getCurrentTime());
}

Event::~Event() {
  MData::release();
  std::free(ownedCopy_);
  ownedCopy_ = nullptr;
}

// Splits "name value" text. "speed 12.5" gives the name "speed" and value.d 12.5, "count 3" gives
// value.i 3, and "say hello all" gives the T_Text payload "hello all", inner blanks kept. "a,b"
// stays whole as the name, with multi set for splitNames to divide it later.
void Event::parse(const char* text) {
  std::memset(name, 0, sizeof name);
  multi = 0;
  if (!text) return;
  if (std::strchr(text, ',')) multi = 1;
  const char* p = text;
  while (isBlank(*p)) ++p;
  // The name: the first blank-separated field, cut to 31 characters.
  const char* nameEnd = p;
  while (*nameEnd && !isBlank(*nameEnd)) ++nameEnd;
  size_t n = static_cast<size_t>(nameEnd - p);
  if (n > sizeof name - 1) n = sizeof name - 1;
  std::memcpy(name, p, n);
  if (!*nameEnd) return;  // no value
  // The value: from the first blank to the next comma or the end, leading blanks dropped.
  const char* v = nameEnd;
  while (isBlank(*v)) ++v;
  const char* comma = std::strchr(v, ',');
  const size_t len = comma ? static_cast<size_t>(comma - v) : std::strlen(v);
  if (len == 0) return;
  char* valueText = strGetNew(static_cast<int>(len));
  if (!valueText) return;
  std::memcpy(valueText, v, len);
  valueText[len] = '\0';
  if (!strIsNumber(valueText)) {
    set(T_Text, valueText);
  } else if (strIsDecimal(valueText)) {
    value.d = std::atof(valueText);
  } else {
    // The double is cleared first so that nothing of an earlier value stays beside the integer.
    value.d = 0.0;
    value.i = std::atoi(valueText);
  }
}

int Event::isName(const char* text) const { return text && std::strcmp(name, text) == 0; }

// Without multi the whole name goes into row 0 and the count is 1, even for an empty name. Callers
// thus read a table in both cases.
char** Event::splitNames(int* count) const {
  if (multi) return strSplitStatic(name, ',', count);
  char** table = strSplitTable();
  if (!table) {
    if (count) *count = 0;
    return nullptr;
  }
  const size_t n = strnlen(name, STR_SPLIT_FIELD_SIZE - 1);
  std::memcpy(table[0], name, n);
  table[0][n] = '\0';
  if (count) *count = 1;
  return table;
}

// With refs at 2 this returns 1 and the event lives on; with 1 or 0 it deletes the event, which
// must therefore come from new, and the caller may not touch it again.
int Event::releaseLast() {
  if (refs > 0) refs--;
  if (refs > 0) return refs;
  delete this;
  return 0;
}

// The old copy is freed before the new one is made, so bytes must not point into it. Null bytes, a
// size of 0 or a failed allocation leave data null with the tag T_Pointer.
void Event::takeCopyOf(const void* bytes, int size) {
  MData::release();
  std::free(ownedCopy_);
  ownedCopy_ = nullptr;
  ownedSize_ = 0;
  if (bytes && size > 0) {
    ownedCopy_ = std::malloc(static_cast<size_t>(size));
    if (ownedCopy_) {
      std::memcpy(ownedCopy_, bytes, static_cast<size_t>(size));
      ownedSize_ = size;
    }
  }
  tag = T_Pointer;
  data = ownedCopy_;
}

// Fields go out in the order restore reads them, and the first failed write stops the rest. The
// value and the sender are not written.
int Event::snapshot(SnapshotStream* stream) const {
  if (!stream) return 0;
  int ok = stream->putString(name);
  ok = ok && stream->putFloat(stamp);
  ok = ok && stream->putInt16(multi);
  ok = ok && stream->putInt32(tag);
  // The data word as it is in memory (its low 32 bits); it means nothing to another process.
  ok = ok && stream->putInt32(static_cast<int32_t>(reinterpret_cast<uintptr_t>(data)));
  return ok;
}

// Everything is read into locals first, so a record cut short returns 0 and leaves the event as it
// was.
int Event::restore(SnapshotStream* stream) {
  if (!stream) return 0;
  char text[sizeof name];
  float when = 0;
  int16_t isMulti = 0;
  int32_t storedTag = 0, storedData = 0;
  if (!stream->getString(text, sizeof text) || !stream->getFloat(&when) ||
      !stream->getInt16(&isMulti) || !stream->getInt32(&storedTag) ||
      !stream->getInt32(&storedData)) {
    return 0;
  }
  MData::release();
  std::memcpy(name, text, sizeof name);
  stamp = when;
  multi = isMulti ? 1 : 0;
  // A stored pointer is never taken back: the data stays empty.
  tag = storedTag;
  data = nullptr;
  return 1;
}

// ---- Fact -----------------------------------------------------------------------------------

Fact::Fact(const char* text, int newDuration, BaseItem* from)
    : Event(text, T_None, nullptr, from), duration(newDuration) {}

Fact::Fact(const char* text, int newTag, const void* pointer, int newDuration, BaseItem* from)
    : Event(text, newTag, pointer, from), duration(newDuration) {}

// The duration is carried over, but the stamp is the time of copying, as for any copied event.
Fact::Fact(const Fact& other) : Event(other), duration(other.duration) {}

// Refills an existing fact without touching its stamp or sender. The text is parsed last, so a
// value in it wins over the one from source.
void Fact::set(const char* text, const MData* source, int newDuration) {
  MData::release();
  value.d = 0.0;
  if (source) copyFrom(*source);
  parse(text);
  duration = newDuration;
}

void Fact::set(const char* text, int newTag, const void* pointer, int newDuration) {
  MData::release();
  value.d = 0.0;
  // Qualified because the set overloads of Fact hide the inherited one.
  MData::set(newTag, pointer);
  parse(text);
  duration = newDuration;
}
