/*
 * Sends reading, writing, lookup and upkeep of the repository's kinds to the next holder, with a
 * neutral RepositoryServices at the chain's end. It holds no objects itself and doesn't tell kinds
 * apart, so an unknown kind passes through like any other.
 */
#include "dbobj/forwarding_repository_services.h"

RepositoryServices* ForwardingRepositoryServices::nextOrNeutral() {
  static RepositoryServices neutral;
  return next != nullptr ? next : &neutral;
}

int ForwardingRepositoryServices::readKind(int kind, FILE* f, int version) {
  // f is not touched here, so the next link finds the file position just where the caller left it.
  return nextOrNeutral()->readKind(kind, f, version);
}

void ForwardingRepositoryServices::clearKind(int kind) { nextOrNeutral()->clearKind(kind); }

int ForwardingRepositoryServices::writeKind(int kind, FILE* f) {
  return nextOrNeutral()->writeKind(kind, f);
}

Base* ForwardingRepositoryServices::find(int kind, const char* name) {
  return nextOrNeutral()->find(kind, name);
}

int ForwardingRepositoryServices::store(int kind, Base* copy) {
  // copy is neither kept nor deleted on the way down.
  return nextOrNeutral()->store(kind, copy);
}

void ForwardingRepositoryServices::remove(int kind, const char* name) {
  nextOrNeutral()->remove(kind, name);
}

void ForwardingRepositoryServices::clearHolders() { nextOrNeutral()->clearHolders(); }

void ForwardingRepositoryServices::renumber() { nextOrNeutral()->renumber(); }

void ForwardingRepositoryServices::deselectAll() { nextOrNeutral()->deselectAll(); }

void ForwardingRepositoryServices::bindToTemplate(Base* obj) {
  nextOrNeutral()->bindToTemplate(obj);
}

void ForwardingRepositoryServices::refreshTemplate(int kind, int arg, float value) {
  nextOrNeutral()->refreshTemplate(kind, arg, value);
}

void ForwardingRepositoryServices::setSettingsRepositoryName(const char* name) {
  nextOrNeutral()->setSettingsRepositoryName(name);
}
