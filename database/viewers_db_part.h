// The viewer list as a database member: what the database's checks, the runtime and the code
// generator's folder choice ask of the viewers. hmi/ implements it; the database reaches it
// through Database::viewersPart(), null while the member is not the viewers' (no viewer).
#pragma once

#include "database/db_parts.h"

class ViewersDbPart : public DbPart {
 public:
  // -1 when no viewer of that kind is held, else the first one's enabled flag (0 or 1).
  virtual int viewerState(int kind) = 0;
  // 1 when the viewer of that kind lets the OpenGL layer mix with the HMI.
  virtual int viewerAllowsMix(int kind) = 0;
  // 1 when the current viewer is of the Nimbrel kind.
  virtual int currentIsNimbrel() = 0;
};
