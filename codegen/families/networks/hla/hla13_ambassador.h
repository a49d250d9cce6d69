// The federate ambassador of an HLA 1.3 federation (RTI kinds 2 Pitch, 7 KD and 5 MAK): the
// class CorvaneAmbassador derived from the adapter's BaseFederateAmbassador, its support
// types and handle holders (GenSection::ClassDecl), the global pointer (IntfGlobals), the code
// source's includes (CodeGlobals), the bodies and the seven entry points (Tables) and the six
// user hooks (Bodies); the section comes as its code. Kind 7 differs from kind 2 in its header
// includes and its received-value holder; kind 5 in the places hla13_ambassador.cpp lists.
//
// Written sound where the generated federate would otherwise overflow, hang or end: the joined
// name through snprintf (an over-long federate name is cut, with a generation note); every wait
// for the RTI ends when the controller stops or after kHla13WaitSeconds, with a message; the
// federate resigns only when joined, inside the try; an entry no subscriber item holds is left
// out of the dispatch with a generation note.
#pragma once

#include "codegen/driver/gen_section.h"

#include <cstdio>

class Database;
class FedList;

// How long a generated wait for an RTI callback lasts at most (seconds of the wall clock).
constexpr int kHla13WaitSeconds = 60;

// Kinds 2 and 7.
void genAmbassadorHla13(Database& db, FedList& hla, FILE* f, GenSection section);
// Kind 5.
void genAmbassadorMak13(Database& db, FedList& hla, FILE* f, GenSection section);
