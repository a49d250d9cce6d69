// The network family: the generated network class `Net` with its factory, and the managers
// of the networks container in their fixed order (LAN sockets, HLA federation, DIS PDUs,
// STANAG 4586, CIGI, DDS) with the sections each writes.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>

#include "codegen/driver/gen_section.h"

class Database;


// The networks container's emitter (GF_Networks, with the family's names and checks), the LAN
// manager's (GF_LanSockets, IntfGlobals) and the HLA manager's (GF_Hla, IntfGlobals and
// CodeGlobals). NetworkEntries is the section of the generated entry table (`generatedEngine()`
// of the interface file): the network factory, the socket table and factory, and the tables
// and factories of the managers that are live.
extern const GenFamilyEntry kNetworksFamily;
extern const GenFamilyEntry kLanSocketsFamily;
extern const GenFamilyEntry kHlaManagerFamily;
