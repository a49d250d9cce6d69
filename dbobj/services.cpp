/*
 * Keeps the subsystem implementations in use in one slot per interface, and writes the framework's
 * diagnostics. A setter swaps the pointer in its slot and the matching getter hands out whatever
 * stands there, so callers can use the result without a null test. The slots are process-wide and
 * unlocked.
 */
#include "dbobj/services.h"

#include <cstdarg>

#include "core/log_file.h"

namespace {
DatabaseServices defaultDatabase;
NavigationServices defaultNavigation;
NetworksServices defaultNetworks;
BehaviourServices defaultBehaviour;
ModelServices defaultModels;
CodeGenServices defaultCodeGen;

// The services of one kind in use, and the neutral defaults that stand in while none are
// installed (both set before any code runs).
template <class S>
struct Installed {
  S* current;
  S* neutral;
  // Replaces the pointer and forgets the earlier one without deleting it. A caller that wants to
  // hand requests on to the services installed before must fetch them with the getter first.
  void install(S* services) { current = services != nullptr ? services : neutral; }
};

Installed<DatabaseServices> databaseSlot{&defaultDatabase, &defaultDatabase};
Installed<NavigationServices> navigationSlot{&defaultNavigation, &defaultNavigation};
Installed<NetworksServices> networksSlot{&defaultNetworks, &defaultNetworks};
Installed<BehaviourServices> behaviourSlot{&defaultBehaviour, &defaultBehaviour};
Installed<ModelServices> modelsSlot{&defaultModels, &defaultModels};
Installed<CodeGenServices> codeGenSlot{&defaultCodeGen, &defaultCodeGen};
}  // namespace

DatabaseServices* databaseServices() { return databaseSlot.current; }
NavigationServices* navigationServices() { return navigationSlot.current; }
NetworksServices* networksServices() { return networksSlot.current; }
BehaviourServices* behaviourServices() { return behaviourSlot.current; }
ModelServices* modelServices() { return modelsSlot.current; }
CodeGenServices* codeGenServices() { return codeGenSlot.current; }

void setDatabaseServices(DatabaseServices* services) { databaseSlot.install(services); }
void setNavigationServices(NavigationServices* services) { navigationSlot.install(services); }
void setNetworksServices(NetworksServices* services) { networksSlot.install(services); }
void setBehaviourServices(BehaviourServices* services) { behaviourSlot.install(services); }
void setModelServices(ModelServices* services) { modelsSlot.install(services); }
void setCodeGenServices(CodeGenServices* services) { codeGenSlot.install(services); }

void kernelLog(const char* format, ...) {
  if (logFile == nullptr) return;
  va_list args;
  va_start(args, format);
  vfprintf(logFile, format, args);
  va_end(args);
  // Flushed on every call, so that the text has already left the stdio buffer if the process dies
  // later.
  fflush(logFile);
}

void kernelReport(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
  fflush(stdout);
  if (logFile != nullptr) {
    // The first vfprintf has used up args, so the list must be started again before the log can be
    // written from it.
    va_start(args, format);
    vfprintf(logFile, format, args);
    va_end(args);
    fflush(logFile);
  }
}
