// The batch and pattern families: each batch that is on becomes a class "<B>_BatDef" derived
// from Cv_Batch, listed in batch_tbl and built by createBatch; the patterns are listed in
// pattern_tbl, built by createPattern, and their formations by the one createFormation.
#pragma once

#include "codegen/driver/gen_families.h"
#include <ostream>
#include <string>
#include <vector>

class Base;
class BatchList;
class BatchRep;

// Registers both families (GF_Batches, GF_Patterns) and their names.
// The summaries of a batch ("Batch <N>: ") and of a formation ("Formation <N>: "), each with
// its description; false for any other object.
bool describeBatchOrFormation(Base* object, std::ostream& report);

// The family of batches.
extern const GenFamilyEntry kBatchFamily;
// The family of patterns and formations.
extern const GenFamilyEntry kPatternFamily;

// The batches in arrow order: a batch stands before the batch its arrow points to. Arrows
// that close a cycle are not followed; the batches of each cycle are named in a line of
// cycles (the rest keep arrow order).
std::vector<BatchRep*> batchesInArrowOrder(BatchList* list, std::vector<std::string>* cycles);
