// The fact database of one engine object.
#include "engine/kernel/fact_db.h"

#include <cstring>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "engine/kernel/cv_base.h"
#include "engine/kernel/engine_clock.h"

namespace {

// Keeps one object's facts in a list that owns them, looked up by linear search on the exact name.
// Asserting a name through add, set or put either refreshes the fact already listed or appends a
// new one, so the stamp tells the latest assertion. Ageing and expiry both measure from that stamp
// in truncated whole seconds. Removal by name, position, expiry or clearing deletes the fact, so a
// pointer obtained from find, put or at is good only until then.
int elapsedSeconds(const Fact* f) {
  return static_cast<int>(getCurrentTime() - static_cast<double>(f->stamp));
}

// The name of a fact text: its first blank-separated word, cut to the event's field.
void nameOf(const char* text, char out[32]) {
  // Zeroing all 32 bytes supplies the terminator, since at most 31 are copied; a null text leaves
  // an empty name.
  std::memset(out, 0, 32);
  if (!text) return;
  int n = 0;
  while (text[n] && text[n] != ' ' && text[n] != '\t' && n < 31) n++;
  std::memcpy(out, text, n);
}

}  // namespace

FactDatabase::FactDatabase(Cv_Base* ownerObject) : owner(ownerObject) { facts.mode = MDELETE; }

FactDatabase::~FactDatabase() { facts.clean(MDELETE); }

// A duration of 0 leaves the present one in force, so a limited fact cannot be made unlimited this
// way.
void FactDatabase::restamp(Fact* present, int duration, void* data) {
  if (duration != 0) present->duration = duration;
  if (data) {
    // The tag is read before the release so that the new data goes in under the fact's former
    // type; an untagged fact becomes T_Pointer.
    const int tag = present->tag;
    present->MData::release();
    present->MData::set(tag == T_None ? T_Pointer : tag, data);
  }
  present->stamp = static_cast<float>(getCurrentTime());
}

int FactDatabase::add(Fact* fact) {
  if (!fact) return 0;
  Fact* present = find(fact->name);
  if (present) {
    // Adding a fact that is already listed only renews its stamp; going on would delete an object
    // the list still holds.
    if (present == fact) {
      fact->stamp = static_cast<float>(getCurrentTime());
      return 0;
    }
    if (fact->duration != 0) present->duration = fact->duration;
    if (fact->data) {
      present->MData::release();
      present->MData::set(fact->tag, fact->data);   // a text is copied, a pointer borrowed
    }
    present->stamp = static_cast<float>(getCurrentTime());
    delete fact;
    return 0;
  }
  if (!facts.addElem(fact)) {
    std::printf("Array allocation error! No more memory!\n");
    delete fact;
  }
  return 1;
}

int FactDatabase::set(const char* text, int unused, void* data, int duration, BaseItem* sender) {
  (void)unused;
  if (!text) return 0;
  char name[32];
  nameOf(text, name);
  // A present fact is matched by the first word alone: with "speed 12" a listed "speed" is
  // restamped, but the 12 is not parsed into it.
  if (Fact* present = find(name)) {
    restamp(present, duration, data);
    return 0;
  }
  Fact* f = new Fact(text, 0, sender);
  f->duration = duration;
  if (data) {
    // Data given by the caller replaces whatever value the text itself carried.
    f->MData::release();
    f->MData::set(T_Pointer, data);
  }
  if (!facts.addElem(f)) {
    std::printf("Array allocation error! No more memory!\n");
    delete f;
  }
  return 1;
}

Fact* FactDatabase::put(const char* text, int duration, BaseItem* sender) {
  if (!text) return nullptr;
  char name[32];
  nameOf(text, name);
  if (Fact* present = find(name)) {
    restamp(present, duration, nullptr);
    return present;
  }
  Fact* f = new Fact(text, duration, sender);
  if (!facts.addElem(f)) {
    std::printf("Array allocation error! No more memory!\n");
    delete f;
    return nullptr;
  }
  return f;
}

template <class T>
void* FactDatabase::putValue(const char* text, T value, int duration, BaseItem* sender) {
  Fact* f = put(text, duration, sender);
  if (!f) return nullptr;
  // Only the bytes of T are written, so a 2-byte value leaves the other six of the slot as they
  // were. The returned address lives as long as the fact.
  std::memcpy(&f->value, &value, sizeof value);
  return &f->value;
}

void* FactDatabase::putShort(const char* text, int16_t value, int duration, BaseItem* sender) {
  return putValue(text, value, duration, sender);
}
void* FactDatabase::putInt(const char* text, int32_t value, int duration, BaseItem* sender) {
  return putValue(text, value, duration, sender);
}
void* FactDatabase::putLong(const char* text, int32_t value, int duration, BaseItem* sender) {
  return putValue(text, value, duration, sender);
}
void* FactDatabase::putFloat(const char* text, float value, int duration, BaseItem* sender) {
  return putValue(text, value, duration, sender);
}
void* FactDatabase::putInt64(const char* text, int64_t value, int duration, BaseItem* sender) {
  return putValue(text, value, duration, sender);
}

int FactDatabase::age(const char* name) {
  Fact* f = find(name);
  // The 1 added keeps a fact stamped just now (1) apart from an absent one (0); after 2.7 seconds
  // the result is 3.
  return f ? elapsedSeconds(f) + 1 : 0;
}

Fact* FactDatabase::find(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < facts.nbElem(); i++) {
    if (std::strcmp(facts.get(i)->name, name) == 0) return facts.get(i);
  }
  return nullptr;
}

int FactDatabase::remove(const char* name) {
  if (!name) return 0;
  int n = 0;
  // The index stays put after a deletion because the next fact moves into the freed place.
  for (int i = 0; i < facts.nbElem();) {
    if (std::strcmp(facts.get(i)->name, name) == 0) {
      facts.delElem(i, MDELETE);
      n++;
    } else {
      i++;
    }
  }
  return n;
}

int FactDatabase::removeLike(const Fact* model) {
  if (!model) return 0;
  char name[32];
  std::memcpy(name, model->name, sizeof name);  // the model may be one of ours
  return remove(name);
}

bool FactDatabase::take(const char* name) { return remove(name) > 0; }

bool FactDatabase::popFirst() { return facts.nbElem() > 0 && facts.delElem(0, MDELETE); }

bool FactDatabase::popLast() {
  return facts.nbElem() > 0 && facts.delElem(facts.nbElem() - 1, MDELETE);
}

int FactDatabase::clear() {
  const int n = facts.nbElem();
  facts.clean(MDELETE);
  lastSecond = 0;
  return n;
}

int FactDatabase::expire(int second) {
  // Any change of second starts a pass, also a step backwards; repeated calls within one second
  // cost nothing.
  if (second == lastSecond) return 0;
  lastSecond = second;
  int n = 0;
  for (int i = 0; i < facts.nbElem();) {
    Fact* f = facts.get(i);
    // The comparison is strict: with duration 5 and stamp 10.0, the fact remains at 15.9 (elapsed
    // 5) and goes at 16.0 (elapsed 6).
    if (f->duration != 0 && f->duration < elapsedSeconds(f)) {
      facts.delElem(i, MDELETE);
      n++;
    } else {
      i++;
    }
  }
  return n;
}

void FactDatabase::dump(FILE* file) {
  FILE* out = file ? file : logFile;
  if (!out) return;
  BaseItem* design = owner ? owner->getDb() : nullptr;
  std::fprintf(out, "%s %s Fact Database:\n", getTypeName(owner ? owner->type : 0),
               design && design->name ? design->name : "");
  for (int i = 0; i < facts.nbElem(); i++) {
    Fact* f = facts.get(i);
    if (f->duration != 0) {
      std::fprintf(out, ".   %s (%.1f) - Brief(%d)\n", f->name, f->value.d, f->duration);
    } else {
      std::fprintf(out, ".   %s (%.1f) - Unlimited\n", f->name, f->value.d);
    }
  }
  std::fprintf(out, "\n");
}

void FactDatabase::print() { dump(stdout); }

FactStore* newFactDatabase(Cv_Base* owner) { return new FactDatabase(owner); }
