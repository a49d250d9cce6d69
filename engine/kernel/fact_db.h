// `FactDatabase`: the facts one engine object (an entity, a player, a scenario, a logic, a
// knowledge, a rule context, a logic group) currently knows, each with the simulation time it
// was last asserted at and its duration in whole seconds (0: until withdrawn). Names are
// compared exactly; a name is held once when facts come in through add, set or put. The
// owner's step lets expired facts drop out once per simulation second. Owns its facts.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/array.h"
#include "engine/kernel/event.h"
#include "engine/kernel/runtime_routes.h"

class Cv_Base;

class FactDatabase : public FactStore {
 public:
  explicit FactDatabase(Cv_Base* owner = nullptr);
  ~FactDatabase() override;
  FactDatabase(const FactDatabase&) = delete;
  FactDatabase& operator=(const FactDatabase&) = delete;

  // A present fact of that name takes the new one's duration (when not 0) and data pointer
  // (when not null) and is restamped; the new one is deleted (unless it is the present one)
  // and 0 returned. Otherwise the fact is kept: 1 (also when the list cannot grow: the fact
  // is then deleted, so the caller never keeps a pointer to it).
  int add(Fact* fact) override;
  // The same from a text "name [value]"; data (when not null) as a borrowed pointer.
  int set(const char* text, int unused, void* data, int duration, BaseItem* sender);
  // As set without data: the present or the new fact (null when the list cannot grow).
  Fact* put(const char* text, int duration, BaseItem* sender);
  // put, then the value stored at the start of the fact's 8-byte value slot; the slot.
  void* putShort(const char* text, int16_t value, int duration, BaseItem* sender);
  void* putInt(const char* text, int32_t value, int duration, BaseItem* sender);
  void* putLong(const char* text, int32_t value, int duration, BaseItem* sender);
  void* putFloat(const char* text, float value, int duration, BaseItem* sender);
  void* putInt64(const char* text, int64_t value, int duration, BaseItem* sender);

  // Whole seconds since the fact was stamped (truncated) plus 1; 0 when absent.
  int age(const char* name) override;
  Fact* find(const char* name) override;
  int remove(const char* name) override;
  int removeLike(const Fact* model);
  bool take(const char* name);
  bool popFirst();
  bool popLast();
  int clear() override;
  // Once per whole second: drops the facts whose duration is below their elapsed whole
  // seconds. Returns how many were dropped.
  int expire(int second) override;
  // "%s %s Fact Database:\n", one line per fact, "\n" (null: the engine log).
  void dump(FILE* file);
  void print();

  int count() const { return facts.nbElem(); }
  Fact* at(int i) const { return facts.get(i); }

  Cv_Base* owner;
  Array<Fact> facts;
  int32_t lastSecond = 0;

 private:
  void restamp(Fact* present, int duration, void* data);
  template <class T>
  void* putValue(const char* text, T value, int duration, BaseItem* sender);
};

// The fact database builder of entities and scenarios (fills `entityBuilders.newFacts`
// when no other unit did).
FactStore* newFactDatabase(Cv_Base* owner);
