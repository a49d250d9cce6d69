// The test database's batch table and batch factory (what generated code gives the engine).
#pragma once

#include "engine/control/cv_batches.h"

// The id of the batch "twice" in the batch table; the test's design batch carries it.
constexpr int kTestBatchId = 811;

const BatchTableRow* testGetBatchTbl();
Cv_Batch* testCreateBatch(int id);
