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

DatabaseServices* installedDatabase = &defaultDatabase;
NavigationServices* installedNavigation = &defaultNavigation;
NetworksServices* installedNetworks = &defaultNetworks;
BehaviourServices* installedBehaviour = &defaultBehaviour;
ModelServices* installedModels = &defaultModels;
CodeGenServices* installedCodeGen = &defaultCodeGen;
}  // namespace

DatabaseServices* databaseServices() { return installedDatabase; }
NavigationServices* navigationServices() { return installedNavigation; }
NetworksServices* networksServices() { return installedNetworks; }
BehaviourServices* behaviourServices() { return installedBehaviour; }
ModelServices* modelServices() { return installedModels; }
CodeGenServices* codeGenServices() { return installedCodeGen; }

void setDatabaseServices(DatabaseServices* services) {
  installedDatabase = services ? services : &defaultDatabase;
}
void setNavigationServices(NavigationServices* services) {
  installedNavigation = services ? services : &defaultNavigation;
}
void setNetworksServices(NetworksServices* services) {
  installedNetworks = services ? services : &defaultNetworks;
}
void setBehaviourServices(BehaviourServices* services) {
  installedBehaviour = services ? services : &defaultBehaviour;
}
void setModelServices(ModelServices* services) {
  installedModels = services ? services : &defaultModels;
}
void setCodeGenServices(CodeGenServices* services) {
  installedCodeGen = services ? services : &defaultCodeGen;
}

void kernelLog(const char* format, ...) {
  if (logFile == nullptr) return;
  va_list args;
  va_start(args, format);
  vfprintf(logFile, format, args);
  va_end(args);
  fflush(logFile);
}

void kernelReport(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
  fflush(stdout);
  if (logFile != nullptr) {
    va_start(args, format);
    vfprintf(logFile, format, args);
    va_end(args);
    fflush(logFile);
  }
}
