// The federate ambassador of the IEEE 1516 kinds: 3 (Pitch IEEE 1516-2010), 1 (Pitch IEEE
// 1516) and 4 (MAK IEEE 1516). One generator writes the three: the kinds differ in their RTI
// vocabulary (namespace, time classes, tag type, exception base, a handle's number), in the
// body of `connect` and in a few signatures and messages. By section (GenSection, from the int
// code the generators are called with): IntfGlobals writes the global pointer, CodeGlobals the
// includes and externs of the code source, ClassDecl the handle holders and the class
// `CorvaneAmbassador`, Ambassador1516Bodies every body and the engine's entry points,
// Ambassador1516Hooks the six user hooks; every other section writes nothing. The text is in
// codegen/templates/hla/hla1516_ambassador*.h; the generator is split into hla_amb1516.cpp
// (declarations, globals, hooks), hla_amb1516_setup.cpp and hla_amb1516_exchange.cpp (bodies).
//
// The three per-entry pieces every IEEE 1516 ambassador holds (the bodies of
// `requestUpdates`, `_receiveInteraction` and `_reflectAttributeValues`) are written by
// gen1516RequestUpdates, gen1516ReceiveInteraction and gen1516ReflectAttributes, which
// choose their kind-dependent text from the manager's RTI kind.
#pragma once

#include "codegen/driver/gen_section.h"

#include <cstdio>
#include <string>

class Database;
class FedList;
class SomEntry;

void genAmbassadorEvolved(Database& db, FedList& hla, FILE* f, GenSection section);
void genAmbassadorPitch1516(Database& db, FedList& hla, FILE* f, GenSection section);
void genAmbassadorMak1516(Database& db, FedList& hla, FILE* f, GenSection section);

void gen1516RequestUpdates(FedList& hla, FILE* f);
void gen1516ReceiveInteraction(FedList& hla, FILE* f);
void gen1516ReflectAttributes(FedList& hla, FILE* f);

// The class name an entry registers under: its qualified name when set, else its name.
std::string somHlaName(const SomEntry* entry);
// The federate name the generated federate joins with: the engine name of the database.
std::string hlaFederateName(Database& db);
// The FOM reference of createFederationExecution for the kind, as it stands inside the wide
// string literal: forward slashes (or the bare file name with the reference-form flag); kind 4
// then writes each separator as two backslash characters, a doubled separator collapsed first.
std::string hlaFomReference(const FedList& hla, int rtiKind);
