// A fact database for tests, keyed by name: a fact of a name already held replaces it, and
// every fact held reports the same age.
#pragma once

#include <map>
#include <string>

#include "engine/kernel/event.h"
#include "engine/kernel/runtime_routes.h"

class NamedFacts : public FactStore {
 public:
  ~NamedFacts() override { clear(); }
  int age(const char* name) override { return facts.count(name) ? ageOf : 0; }
  Fact* find(const char* name) override {
    auto it = facts.find(name);
    return it == facts.end() ? nullptr : it->second;
  }
  int remove(const char* name) override {
    auto it = facts.find(name);
    if (it == facts.end()) return 0;
    delete it->second;
    facts.erase(it);
    return 1;
  }
  int add(Fact* fact) override {
    Fact*& slot = facts[fact->name];
    delete slot;
    slot = fact;
    return 1;
  }
  int clear() override {
    const int n = static_cast<int>(facts.size());
    for (auto& f : facts) delete f.second;
    facts.clear();
    return n;
  }
  std::map<std::string, Fact*> facts;
  int ageOf = 1;
};
