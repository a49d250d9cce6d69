// A link of the repository's holders that hands every kind and question on to the services
// installed before it (dbobj/service_link.h); a library's link derives from it and overrides
// what it holds.
#pragma once

#include "dbobj/repository.h"
#include "dbobj/service_link.h"

// Lets a derived holder serve its own kinds and leave the rest to the chain: its override tests
// kind and calls this class's method for those it doesn't hold.
class ForwardingRepositoryServices : public ServiceLink<RepositoryServices> {
 public:
  int readKind(int kind, FILE* f, int version) override {
    return nextOrNeutral()->readKind(kind, f, version);
  }
  void clearKind(int kind) override { nextOrNeutral()->clearKind(kind); }
  int writeKind(int kind, FILE* f) override { return nextOrNeutral()->writeKind(kind, f); }
  Base* find(int kind, const char* name) override { return nextOrNeutral()->find(kind, name); }
  int store(int kind, Base* copy) override { return nextOrNeutral()->store(kind, copy); }
  void remove(int kind, const char* name) override { nextOrNeutral()->remove(kind, name); }
  // Names no kind, so it concerns the whole chain: a derived link that overrides this, renumber or
  // deselectAll has to call the version here as well, or the holders after it never get the
  // request.
  void clearHolders() override { nextOrNeutral()->clearHolders(); }
  void renumber() override { nextOrNeutral()->renumber(); }
  void deselectAll() override { nextOrNeutral()->deselectAll(); }
  void bindToTemplate(Base* obj) override { nextOrNeutral()->bindToTemplate(obj); }
  void refreshTemplate(int kind, int arg, float value) override {
    nextOrNeutral()->refreshTemplate(kind, arg, value);
  }
  void setSettingsRepositoryName(const char* name) override {
    nextOrNeutral()->setSettingsRepositoryName(name);
  }
  // This and the three store methods below select by type, not by kind. A link that claims a type
  // here needs to override the other three for it, since otherwise they go past it to next.
  int keepsStore(int type) override { return nextOrNeutral()->keepsStore(type); }
  void clearStore(int type) override { nextOrNeutral()->clearStore(type); }
  int readStore(int type, FILE* f, int version, const char* path, int apply) override {
    return nextOrNeutral()->readStore(type, f, version, path, apply);
  }
  int writeStore(int type, FILE* f) override { return nextOrNeutral()->writeStore(type, f); }
};
