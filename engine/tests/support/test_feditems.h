// Test helper: federation items derived from `Cv_FedItem` by hand as the federate generators
// derive them (each call records what reached it, standing for the federate ambassador's side),
// their definitions in the HLA manager of a test's networks, and the generated entry's
// federation item table and factory over them. The factory gives each item the class handles
// of its `FedSpec`, as the generated code does once the runtime infrastructure named them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/networks/hla/cv_feditems.h"
#include "engine/tests/support/test_sockets.h"

class TestFedItem : public Cv_FedItem {
 public:
  using Cv_FedItem::Cv_FedItem;
  using Cv_FedItem::remove;
  int init(int phase, MData* data) override;
  int tic() override;
  int start() override;
  int react(Event* event) override;
  int subscribe(int entry, void* value) override;
  int focusOn(int entry, void* object) override;
  void remove(Cv_Entity* leaving) override;
  void setUserData(UsrInterface* set) override;

  std::vector<int> phases;
  std::vector<std::string> calls;        // "subscribe 3", "focusOn 4", "start", "react go"
  std::vector<Cv_Entity*> removed;
  std::vector<std::string> userData;     // "class.variable=value" of each set received
  int tics = 0;
  int ticResult = AGAIN;
  int answer = 7;                        // what subscribe and focusOn answer
};

struct FedSpec {
  std::string name;
  int direction = 0;                     // 0 publish, 1 subscribe
  int kind = 0;                          // 0 object class, 1 interaction
  std::vector<int> handles;              // class handles
  std::string events;
  float rate = 1;                        // base ticks; negative: none
  int off = 0;
  std::vector<std::pair<int, int>> users;  // entity id, in-use flag
};

// The item definitions added to the HLA manager of world's networks and the generated entry's
// table over them, in the order given, then a row for each extra name (no definition has it).
// The destructor removes the table.
class FedWorld {
 public:
  explicit FedWorld(const std::vector<FedSpec>& items, const std::vector<std::string>& extraRows = {},
                    const std::vector<SocketSpec>& sockets = {});
  ~FedWorld();
  FedWorld(const FedWorld&) = delete;
  FedWorld& operator=(const FedWorld&) = delete;

  Cv_Network* makeNetwork();
  TestFedItem* item(Cv_Network* net, const char* name);
  FedItem* definition(const char* name);

  GeneratedEngine table;
  SocketWorld sockets;
};
