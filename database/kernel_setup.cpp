// The install calls offered and made. See kernel_setup.h.
#include "database/kernel_setup.h"

#include <string>
#include <vector>

#include "database/database.h"
#include "dbobj/services.h"

namespace {

struct InstallCall {
  std::string name;
  bool offered = false;
  bool made = false;
};

// Built on first use: libraries offer their calls while they are loaded, in any order.
std::vector<InstallCall>& calls() {
  static std::vector<InstallCall> list;
  return list;
}

InstallCall& callNamed(const char* name) {
  const std::string wanted = name ? name : "";
  for (InstallCall& c : calls())
    if (c.name == wanted) return c;
  calls().push_back(InstallCall{wanted});
  return calls().back();
}

}  // namespace

void kernelOffersInstall(const char* call) { callNamed(call).offered = true; }

void kernelInstallMade(const char* call) { callNamed(call).made = true; }

std::string kernelMissingInstalls() {
  std::string text;
  for (const InstallCall& c : calls())
    if (c.offered && !c.made) text += (text.empty() ? "" : ", ") + c.name;
  return text;
}

namespace {

// "<what>: the kernel is not set up: <calls> was (were) not called (...); <outcome>", or ""
// when it is set up.
std::string notSetUpLine(const char* what, const char* outcome) {
  const std::string missing = kernelMissingInstalls();
  if (missing.empty()) return missing;
  const bool several = missing.find(',') != std::string::npos;
  return std::string(what) + ": the kernel is not set up: " + missing + (several ? " were" : " was") +
         " not called (each install call of the kernel is made once, before the first Database); " +
         outcome;
}

}  // namespace

void kernelWarnOnce() {
  static bool warned = false;
  if (warned) return;
  const std::string line =
      notSetUpLine("Database", "its loads, saves and runtime exports are refused");
  if (line.empty()) return;
  warned = true;
  kernelReport("%s\n", line.c_str());
}

int kernelNotSetUp(Database* db, const char* what, const char* outcome) {
  const std::string line = notSetUpLine(what, outcome);
  if (line.empty()) return 0;
  kernelReport("%s\n", line.c_str());
  if (db) db->addMessage(line.c_str());
  return 1;
}
