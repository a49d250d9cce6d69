// The class of one federation item for the IEEE 1516 kinds: 3 (Pitch IEEE 1516-2010), 1
// (Pitch IEEE 1516) and 4 (MAK IEEE 1516). "Fed%c_%s" derives from the engine's runtime
// federation item and binds the item's HLA classes to entities and data models: the section
// Includes writes the item's preamble into the header, ClassDecl its declaration, Bodies its
// bodies (GenSection); every other section,
// and an excluded item, nothing. The three kinds differ only in the lines of the
// difference table (the handle number, the tag type, the received value's type, the includes).
#pragma once

#include "codegen/driver/gen_section.h"

#include <cstdio>

class Database;
class FedItem;

void genItemEvolved(Database& db, FedItem& item, FILE* f, GenSection section);
void genItemPitch1516(Database& db, FedItem& item, FILE* f, GenSection section);
void genItemMak1516(Database& db, FedItem& item, FILE* f, GenSection section);
