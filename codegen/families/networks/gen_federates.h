// The HLA federate generators by RTI kind: the table through which the HLA manager's emitter
// (gen_networks.cpp) reaches the ambassador generator and the item emitter of its RTI kind.
// Kinds 7 and 2 share the HLA 1.3 generators; a kind without a row, or a row whose entry is
// null, writes no ambassador or item text (the manager still writes its own lines around
// them: the macros, the adapter includes, the table and the factory).
#pragma once

#include <cstdio>

#include "codegen/driver/gen_section.h"

class Database;
class FedList;
class FedItem;

struct FederateGenerators {
  int rtiKind;
  // The federate ambassador of the manager for one section.
  void (*ambassador)(Database& db, FedList& hla, FILE* f, GenSection section);
  // One federation item (switched on) for one section.
  void (*item)(Database& db, FedItem& item, FILE* f, GenSection section);
};

// The row of an RTI kind (7, 2, 1, 3, 5 or 4); null for any other kind.
const FederateGenerators* federateGenerators(int rtiKind);
