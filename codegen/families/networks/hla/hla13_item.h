// The class of one federation item of an HLA 1.3 federate (RTI kinds 2 Pitch, 7 KD and 5 MAK):
// "Fed%c_%s" derived from the engine's Cv_FedItem, with its preamble (GenSection::Includes),
// declaration (ClassDecl) and method bodies (Bodies); the section comes as its code. The
// ambassador (hla13_ambassador.h) declares the handle holders the class points to. Other
// sections and excluded items write nothing. The
// MAK text differs in two places: the value holder of `subscribe` and the class blocks of
// `remove` taking an object handle, written for every item.
#pragma once

#include "codegen/driver/gen_section.h"

#include <cstdio>

class Database;
class FedItem;

// Kinds 2 and 7.
void genHla13Item(Database& db, FedItem& item, FILE* f, GenSection section);
// Kind 5.
void genMak13Item(Database& db, FedItem& item, FILE* f, GenSection section);
