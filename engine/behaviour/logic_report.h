// The report records that logics and knowledge send the GUI about their declared variables
// (the entity, the attachment and the class, then one record per variable and an end record),
// and the reading of new values the GUI sends for them.
#pragma once

class BaseItem;
class Cv_Base;
class UsrInterface;

namespace BehaviourReport {
// Records 14 (the owner's entity name), the attachment's kind and design name (69 and an empty
// name without an attachment) and 82 (the class).
void open(Cv_Base* owner, BaseItem* attachment, const char* className);
// The opening records, one variable, the end record; the ring's report counter raised.
void one(Cv_Base* owner, BaseItem* attachment, const char* className, const char* name,
         const char* value);
// One user-data message from the GUI for the design object, handed to apply (and deleted
// after); 0 when the ring held no set.
int readInterface(BaseItem* design, const char* who, void (*apply)(void* self, UsrInterface* set),
                  void* self);
}  // namespace BehaviourReport
