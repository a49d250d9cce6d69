// The network family: the generated network class `Net` with its factory, and the managers
// of the networks container in their fixed order (LAN sockets, HLA federation, DIS PDUs,
// STANAG 4586, CIGI, DDS) with the sections each writes.
#pragma once

#include <cstdio>

#include "codegen/driver/gen_section.h"

class Database;

// The section of the generated entry table (`generatedEngine()` of the interface file) in
// which the network family writes its entries: the network factory, the socket table and
// factory, and the tables and factories of the managers that are live: GenSection::NetworkEntries
// as the code the driver's call passes.
constexpr int GEN_NETWORK_ENTRIES = genCode(GenSection::NetworkEntries);

// The networks container's emitter (GF_Networks), the LAN manager's (GF_LanSockets,
// IntfGlobals) and the HLA manager's (GF_Hla, IntfGlobals and CodeGlobals), with the family's
// names and checks.
void registerNetworkFamily();
