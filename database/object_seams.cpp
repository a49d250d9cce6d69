#include "database/object_seams.h"

#include <cstring>

#include "database/entity.h"
#include "dbobj/base.h"
#include "dbobj/services.h"
#include "link/ring_records.h"

namespace {
AttachmentHooks g_defaultHooks;
AttachmentHooks* g_hooks = &g_defaultHooks;
UserClassLookup g_defaultLookup;
UserClassLookup* g_lookup = &g_defaultLookup;
}  // namespace

Base* AttachmentHooks::duplicateFor(Base* attachment, int mode) {
  (void)mode;
  return attachment ? attachment->duplicate() : nullptr;
}

int UserClassLookup::hasClass(int type, const char* name) {
  if (!name) return 0;
  switch (type) {
    case 31: return strcmp(name, "Scenario") == 0;
    case 32: return strcmp(name, "Entity") == 0;
    case 33: return strcmp(name, "Global") == 0;
    case 64: return strcmp(name, "Player") == 0;
    default: return 0;
  }
}

AttachmentHooks* attachmentHooks() { return g_hooks; }
void setAttachmentHooks(AttachmentHooks* hooks) { g_hooks = hooks ? hooks : &g_defaultHooks; }
bool attachmentHooksInstalled() { return g_hooks != &g_defaultHooks; }
UserClassLookup* userClassLookup() { return g_lookup; }
void setUserClassLookup(UserClassLookup* lookup) { g_lookup = lookup ? lookup : &g_defaultLookup; }

int AttachmentHooks::monitorRecord(EntRep* entity, MonRecord* msg, int typed) {
  if (entity == nullptr || msg == nullptr) return 0;
  if (typed)
    entity->highlight = static_cast<int16_t>(databaseServices()->highlightLength());
  else if (msg->type == entity->type)
    entity->decHighlight();
  return 0;
}
