// Chain link of the repository's holders. A library that holds some kinds installs a link
// above the services already installed: it keeps those as next, overrides what it holds, and
// every other kind and question goes on to next, or gets the neutral answer of
// RepositoryServices when there is no next.
#pragma once

#include "dbobj/repository.h"

class ForwardingRepositoryServices : public RepositoryServices {
 public:
  int readKind(int kind, FILE* f, int version) override;
  void clearKind(int kind) override;
  int writeKind(int kind, FILE* f) override;
  Base* find(int kind, const char* name) override;
  int store(int kind, Base* copy) override;
  void remove(int kind, const char* name) override;
  void clearHolders() override;
  void renumber() override;
  void deselectAll() override;
  void bindToTemplate(Base* obj) override;
  void refreshTemplate(int kind, int arg, float value) override;
  void setSettingsRepositoryName(const char* name) override;

  RepositoryServices* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral services when there is none.
  RepositoryServices* nextOrNeutral();
};
