// The network definitions as a database member: what the database's view and a run ask of
// them beyond the record every member keeps. networks/ implements it; the database reaches it
// through Database::networksPart(), null while the member is not the networks' (no diagram to
// lay out, no federation item to take a user).
#pragma once

#include "database/db_parts.h"

class Base;

class NetworksDbPart : public DbPart {
 public:
  // The diagram geometry of the current category computed again (after a view change).
  virtual void updateGeometry() = 0;
  // "_FedUsedBy" of a run: delta +1 adds the user once to the user list of the federation
  // item of that name, -1 takes it out; 1 when an item took it.
  virtual int onUsedBy(int delta, Base* user, const char* itemName) = 0;
};
