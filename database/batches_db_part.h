// The batch list as a database member: what the database's checks and drawing mode ask of the
// batches. models/ implements it; the database reaches it through Database::batchesPart(),
// null while the member is not the batches' (no batch, so none active).
#pragma once

#include "database/db_parts.h"

class BatchesDbPart : public DbPart {
 public:
  // 1 when a batch is active.
  virtual int hasActiveBatch() = 0;
};
