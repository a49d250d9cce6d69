// Chain link of the repository's holders. A library that holds some kinds installs a link
// above the services already installed: it keeps those as next, overrides what it holds, and
// every other kind and question goes on to next, or gets the neutral answer of
// RepositoryServices when there is no next.
#pragma once

#include "dbobj/repository.h"

class ForwardingRepositoryServices : public RepositoryServices {
 public:
  int readKind(int kind, FILE* f, int version) override {
    return nextOrNeutral()->readKind(kind, f, version);
  }
  void clearKind(int kind) override { nextOrNeutral()->clearKind(kind); }
  int writeKind(int kind, FILE* f) override { return nextOrNeutral()->writeKind(kind, f); }
  Base* find(int kind, const char* name) override { return nextOrNeutral()->find(kind, name); }
  int store(int kind, Base* copy) override { return nextOrNeutral()->store(kind, copy); }
  void remove(int kind, const char* name) override { nextOrNeutral()->remove(kind, name); }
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

  RepositoryServices* next = nullptr;   // installed before this link (not owned)

 protected:
  RepositoryServices* nextOrNeutral() {
    static RepositoryServices neutral;
    return next != nullptr ? next : &neutral;
  }
};
