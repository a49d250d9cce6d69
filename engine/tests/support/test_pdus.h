// Test helper: DIS PDUs derived from `Cv_Pdu` by hand as generated code derives them (their
// init binds a socket by name), their definitions in a LAN world's networks, the generated
// entry's PDU table and factory over them, and the Entity State PDUs of the DIS tests.
#pragma once

#include <string>
#include <vector>

#include "engine/networks/dis/cv_pdu.h"
#include "engine/tests/support/test_sockets.h"

class TestPdu : public Cv_Pdu {
 public:
  using Cv_Pdu::Cv_Pdu;
  // Records the phase; INIT binds `socketName` (when set), as the generated init code does.
  int init(int phase, MData* data) override;
  void remove(Cv_Entity* leaving) override;

  std::string socketName;
  std::vector<int> phases;
  std::vector<const void*> focusData;   // the entity of each ENTITY_FOCUS
  int removes = 0;
};

struct PduSpec {
  std::string name;
  std::string entity;
  int disabled = 0;
  float rate = 1;        // base ticks
  std::string socket;    // bound at INIT
};

// The PDU definitions added to world's networks and the generated entry's PDU table over
// them (the table's socket part is the world's). The destructor removes the table.
class PduWorld {
 public:
  PduWorld(const std::vector<SocketSpec>& sockets, const std::vector<PduSpec>& pdus);
  ~PduWorld();
  PduWorld(const PduWorld&) = delete;
  PduWorld& operator=(const PduWorld&) = delete;

  Cv_Network* makeNetwork();
  TestPdu* pdu(Cv_Network* net, const char* name);

  GeneratedEngine table;
  SocketWorld sockets;
};

// An Entity State PDU with every field this engine writes set to a value of its own.
DisEntityState sampleEntityState();
