// The CIGI family: the generated CIGI manager `CigiMgr` (stub or live), its packet classes
// "CigiPkt_%s", the packet and point tables, the packet factory and the globals `cigi` and
// `cigi_mgr`. The engine dialect of this text is in codegen/README.md.
#pragma once

#include <cstdio>

class Database;
class Packet;

// The CIGI manager's sections, reached from the network family for the codes 0, 1, 2, 3, 119,
// 125 and the entry table's; GF_Cigi answers code 39 (the globals of the interface file).
void genCigiManager(Database& db, FILE* f, int section);

// One packet's sections (0, 1, 2, 3, 125, 126, 127); a switched-off packet writes nothing.
void genCigiPacket(Packet* packet, FILE* f, int section);

// True when the manager holds a packet and is not disabled.
bool genCigiLive(Database& db);

// GF_Cigi with its names (the classes "CigiPkt_%s" and the members of `cigi`) and checks.
void registerCigiFamily();
