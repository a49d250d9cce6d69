// A design program that makes only the install calls its arguments name ("kernel" for the root
// installDesignKernel; "networks", "viewers", "hmi" for one owner's own call, as a program that
// wrote its own list would), then saves a database of one scenario
// as <parent>/probe, writes its runtime export beside it and loads it back, as a user's own
// program would. Prints "save <r> export <r> load <r>" (1 done, 0 refused), then the database's
// messages. Usage: codegen_kernel_probe <parent> [kernel] [networks] [viewers] [hmi]
#include <cstdio>
#include <cstring>
#include <string>

#include "database/database.h"
#include "database/scenario.h"
#include "hmi/hmi_member.h"
#include "hmi/viewers_part.h"
#include "core/id_counter.h"
#include "install/install.h"
#include "networks/networks.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (int i = 2; i < argc; i++) {
    if (std::strcmp(argv[i], "kernel") == 0) installDesignKernel();
    else if (std::strcmp(argv[i], "networks") == 0) installNetworks();
    else if (std::strcmp(argv[i], "viewers") == 0) installViewers();
    else if (std::strcmp(argv[i], "hmi") == 0) installHmi();
    else return 2;
  }
  setIdMode(1);
  const std::string parent = argv[1];
  Database db;
  db.options.setTargetName("probe");
  auto* s = new ScnRep(&db);
  s->setName("Only", 1);
  db.addScenario(s);
  const int saved = db.save(parent.c_str(), "probe");
  const int exported = db.writeRuntime(parent.c_str(), "probe");
  Database again;
  const int loaded = again.load(parent.c_str(), "probe");
  std::printf("save %d export %d load %d\n", saved, exported, loaded);
  if (db.messages) std::printf("messages: %s\n", db.messages);
  if (again.messages) std::printf("load messages: %s\n", again.messages);
  return 0;
}
