// The CIGI family: the generated CIGI manager `CigiMgr` (stub or live), its packet classes
// "CigiPkt_%s", the packet and point tables, the packet factory and the globals `cigi` and
// `cigi_mgr`. The engine dialect of this text is in codegen/README.md.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>

#include "codegen/driver/gen_section.h"

class Database;
class Packet;

// The CIGI manager's sections, reached from the network family for Includes, ClassDecl, Tables,
// Bodies, CigiPacketTable, CigiPointTable and NetworkEntries; GF_Cigi answers IntfGlobals (the
// globals of the interface file).
void genCigiManager(Database& db, FILE* f, GenSection section);

// One packet's sections (Includes, ClassDecl, Tables, Bodies, CigiPointTable,
// CigiPointConditions, CigiPointFilters); a switched-off packet writes nothing.
void genCigiPacket(Packet* packet, FILE* f, GenSection section);

// True when the manager holds a packet and is not disabled.
bool genCigiLive(Database& db);

// GF_Cigi with its names (the classes "CigiPkt_%s" and the members of `cigi`) and checks.
extern const GenFamilyEntry kCigiFamily;
