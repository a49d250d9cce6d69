// The knowledge family of the generator: knowledge classes, their point classes, contexts and
// rules, context tables and factories, and the knowledge manager's table and factory.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>

class KnowRep;

// One knowledge's share of a section (a GenSection's code: Includes, ClassDecl, Tables,
// Bodies).
void genKnowledge(KnowRep* knowledge, FILE* f, GenSection section);
// The family of knowledge.
extern const GenFamilyEntry kKnowledgeFamily;
