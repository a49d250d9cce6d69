// What entities and scenarios ask of behaviour attachments (AttachmentHooks), attaching an
// object to an entity, unique names on a page, the routing of runtime monitor records, and the
// interface services reach an attachment's parameter set through getInterface.
#include <cstring>
#include <string>

#include "behaviour/attachment.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "database/object_seams.h"
#include "database/validation_set.h"
#include "dbobj/arrow.h"
#include "link/link_state.h"
#include "dbobj/interface_set.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"

// Connects entities with their behaviour attachments. attachTo builds an attachment for a target
// object and places it on the entity's page, and routeMonitorRecord passes a runtime record to the
// page and to the attachment it names. The hook class is the way in for callers that hold only a
// Base pointer: each hook casts to BaseBhv and forwards to the attachment, or falls back to the
// AttachmentHooks answer when the cast fails. installAttachments registers the single hook object,
// and uninstallAttachments withdraws it.
std::string uniqueAttachmentName(EntRep* entity, const char* text, int kind) {
  if (entity == nullptr) return text != nullptr ? text : "";
  return entity->uniqueAttachmentName(text, kind);
}

// The target's type decides the kind, and the kind decides the page; without a page null is
// returned before anything is created. The new attachment belongs to a page of the entity from
// addElem on, so the returned pointer is for use and not for deleting.
BaseBhv* attachTo(EntRep* entity, BaseObj* target, int connect, int dx, int dy) {
  int kind = target != nullptr ? attachmentKindFor(target->type) : 0;
  GfxObjList* page = entity != nullptr ? entity->attachmentList(kind) : nullptr;
  if (page == nullptr) return nullptr;
  BaseBhv* a = makeAttachment(kind, entity);
  page->addElem(a, UNIQ);
  // An id of -1 marks an attachment that has no number yet; one that already has an id keeps it.
  if (a->id == -1) a->newId();
  // The name is derived from the target's only when binding succeeds; otherwise the attachment
  // keeps the name it was made with.
  if (a->bind(target)) {
    std::string unique = uniqueAttachmentName(entity, target->name, kind);
    a->changeName(unique.c_str());
  }
  a->moveBy(dx, dy);
  a->fitSize();
  if (kind == TT_EntModl) {
    // A model attachment takes over its target's colour and gets no entry point, even when connect
    // is set.
    a->colour = target->colour;
  } else if (connect || page->count() == 1) {
    int anchor[2];
    // The anchor is read after moveBy and fitSize because both can change where the port lies; an
    // anchor at (100, 200) puts the entry point at (95, 160).
    a->spotPos(a->pointPort(2), anchor);
    PointRep* entry = new PointRep(anchor[0] - 5, anchor[1] - 40, 2, a);
    entry->setScenario(a->scenario);
    a->setPoint(entry);
  }
  a->layout(1.0f);
  // Joining the shown group matters for display: drawBehaviourPage skips attachments whose group
  // is not the one on show.
  if (BaseBhv* g = dynamic_cast<BaseBhv*>(entity->shownGroup(kind))) g->add(a);
  entity->update();
  return a;
}

// Returns the record's value only when an attachment with the record's object name was found, and
// 0 otherwise. A 0 can therefore also be the value of a record that was delivered.
int routeMonitorRecord(EntRep* entity, MonRecord* msg, int typed) {
  if (entity == nullptr || msg == nullptr) return 0;
  if (typed) entity->highlight = static_cast<int16_t>(databaseServices()->highlightLength());
  // An untyped record of the entity's own type concerns the entity alone: it lowers the highlight
  // and goes no further. A typed record of that type carries on to the attachments.
  if (!typed && msg->type == entity->type) {
    entity->decHighlight();
    return 0;
  }
  if (msg->object[0] == '\0') return 0;
  char objectName[sizeof msg->object];
  copyFieldText(objectName, sizeof objectName, msg->object, sizeof msg->object);
  // The domain number selects the page searched for the named object; an unlisted domain gives
  // kind 0.
  int kind = msg->domain == 3 ? TT_EntLogk : msg->domain == 4 ? TT_EntKnow
             : msg->domain == 12 ? TT_EntModl : msg->domain == 25 ? TT_EntBhvT : 0;
  GfxObjList* page = entity->attachmentList(kind);
  BaseBhv* a = page != nullptr ? dynamic_cast<BaseBhv*>(page->findByName(objectName)) : nullptr;
  // This list is chosen by the record's type, not its domain, so it can differ from the page
  // searched above. It gets the record even when no attachment matches the name.
  if (GfxObjList* whole = entity->attachmentList(msg->type)) {
    if (typed)
      whole->onRuntimeMsgTyped(msg);
    else
      whole->onRuntimeMsg(msg);
  }
  if (a == nullptr) return 0;
  if (typed) {
    a->onRuntimeMsgTyped(msg);
  } else {
    a->onRuntimeMsg(msg);
  }
  a->addRuntimeMsg(msg);
  if (!typed && (msg->type == TT_Logic || msg->type == TT_Knowledge ||
                 msg->type == TT_BehaveTree || msg->type == 18)) {
    char second[sizeof msg->owner];
    copyFieldText(second, sizeof second, msg->owner, sizeof msg->owner);
    const char* tn = a->targetName();
    // Only an untyped record with empty text2 whose owner field equals the target's name gets
    // here. It lights the arrow for the full highlight length while the attachment's own highlight
    // is lowered, so the light moves on from the attachment to its exit arrow.
    if (msg->text2[0] == '\0' && tn != nullptr && strcmp(second, tn) == 0) {
      a->notifyTree();
      if (a->arrow != nullptr)
        a->arrow->highlight = static_cast<int16_t>(databaseServices()->highlightLength());
      a->decHighlight();
    }
  }
  return msg->value;
}

namespace {

BaseBhv* asAttachment(Base* b) { return dynamic_cast<BaseBhv*>(b); }

// The hooks of the behaviour attachments; an object that is no attachment gets the answers of
// a plain object (AttachmentHooks' own).
class BehaviourAttachmentHooks : public AttachmentHooks {
 public:
  // The mode only selects the copy routine: ALL fills the new object through copyIntoIndependent,
  // any other value through copyInto.
  Base* duplicateFor(Base* attachment, int mode) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::duplicateFor(attachment, mode);
    BaseBhv* copy = a->makeSame(nullptr);
    if (mode == ALL)
      a->copyIntoIndependent(copy);
    else
      a->copyInto(copy);
    return copy;
  }
  void setEntity(Base* attachment, EntRep* entity) override {
    if (BaseBhv* a = asAttachment(attachment))
      a->setEntity(entity);
    else
      AttachmentHooks::setEntity(attachment, entity);
  }
  // Asks whether the attachment lies in a group, whereas isGroup asks whether it has members of
  // its own. A nested group answers yes to both.
  int isGroupMember(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    return a != nullptr ? a->group != nullptr : AttachmentHooks::isGroupMember(attachment);
  }
  void addGroupMembers(Base* attachment, GfxObjList* out) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::addGroupMembers(attachment, out);
    for (int i = 0; i < a->memberCount(); i++) out->addElem(a->member(i), UNIQ);
  }
  void connectArrows(Base* attachment, GfxObjList* list) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::connectArrows(attachment, list);
    a->connectArrow(list);
  }
  void relinkParams(Base* attachment, EntRep* entity) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::relinkParams(attachment, entity);
    a->relinkParams(entity);
  }
  void resolveGroup(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::resolveGroup(attachment);
    a->resolveGroup();
  }
  void refreshLabels(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::refreshLabels(attachment);
    a->updateLabels();
    // Labels are updated before the layout so that it works with the new texts; it runs at the
    // attachment's present scale, unlike the fixed 1.0 in attachTo.
    a->layout(a->scale);
  }
  // Registration: an attachment that came without its target (the scenario was built or read
  // apart from the database) finds it by name; a model attachment among the model members.
  void registerHook(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::registerHook(attachment);
    if (a->entity != nullptr) a->setScenario(a->entity->scenario);
    // The cheaper assumption comes first: link tries with the entity, and the search by name runs
    // only if there is still no target. Groups are left out of that search because they have
    // members instead of a target.
    if (a->targetObject() == nullptr) a->link(a->entity);
    if (a->targetObject() == nullptr && a->members == nullptr) a->rebindByName();
    a->bindInModels();
  }
  Base* target(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    return a != nullptr ? a->targetObject() : AttachmentHooks::target(attachment);
  }
  const char* targetName(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    return a != nullptr ? a->targetName() : AttachmentHooks::targetName(attachment);
  }
  // A model attachment joins (on) or leaves the validation table of its entity's database.
  void registerValidation(Base* attachment, EntRep* entity, int on) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::registerValidation(attachment, entity, on);
    if (a->type != TT_EntModl) return;
    // Leaving ignores the entity argument and covers every validation table, so it works even
    // after the attachment's entity has changed.
    if (!on) return unregisterEverywhere(static_cast<Base*>(a));
    // An entity passed in takes precedence over the attachment's own, both for finding the table
    // and for the registration itself.
    if (ValidationSet* v = validationSetFor(entity != nullptr ? entity : a->entity))
      v->registerAttachment(a, entity != nullptr ? entity : a->entity);
  }
  int targetIsOn(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::targetIsOn(attachment);
    return a->targetObject() != nullptr && a->targetObject()->isOn();
  }
  int canWriteAttachment(Base* attachment) override {
    return asAttachment(attachment) != nullptr || AttachmentHooks::canWriteAttachment(attachment);
  }
  int writeAttachment(Base* attachment, FILE* f) override {
    BaseBhv* a = asAttachment(attachment);
    return a != nullptr ? a->write(f) : AttachmentHooks::writeAttachment(attachment, f);
  }
  void notifyTree(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::notifyTree(attachment);
    a->notifyTree();
  }
  int monitorRecord(EntRep* entity, MonRecord* msg, int typed) override {
    return routeMonitorRecord(entity, msg, typed);
  }
  Base* readAttachment(int kind, EntRep* entity, FILE* f, int version) override {
    BaseBhv* a = makeAttachment(kind, entity);
    if (a == nullptr) return AttachmentHooks::readAttachment(kind, entity, f, version);
    if (!a->read(f, version)) {
      // A failed read deletes the partly filled attachment here, so the caller gets either a
      // completely read object or null and has nothing to tidy up.
      delete a;
      return nullptr;
    }
    return a;
  }

  Base* groupOf(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    return a != nullptr ? a->group : AttachmentHooks::groupOf(attachment);
  }
  int isGroup(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    return a != nullptr ? a->members != nullptr : AttachmentHooks::isGroup(attachment);
  }
  void makeGroup(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::makeGroup(attachment);
    a->makeGroup();
  }
  // Walks from the group up through its enclosing groups and refuses if it meets the member. If B
  // lies in A, joining A to B visits B, then A, and returns 0; without this the group chain would
  // become a ring and such walks would not end.
  int joinGroup(Base* group, Base* member) override {
    BaseBhv* g = asAttachment(group);
    BaseBhv* m = asAttachment(member);
    if (g == nullptr || m == nullptr) return AttachmentHooks::joinGroup(group, member);
    // A group cannot join itself or one of its own members' groups.
    for (BaseBhv* up = g; up != nullptr; up = up->group)
      if (up == m) return 0;
    return g->add(m);
  }
  void unbind(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::unbind(attachment);
    a->bind(nullptr);
  }
  void rebindByName(Base* attachment) override {
    BaseBhv* a = asAttachment(attachment);
    if (a == nullptr) return AttachmentHooks::rebindByName(attachment);
    // A group is skipped for the same reason as in registerHook.
    if (a->members == nullptr) a->rebindByName();
  }
};

BehaviourAttachmentHooks g_hooks;
bool g_installed = false;

}  // namespace

// The flag makes a repeated install do nothing, and an uninstall without a prior install leaves
// the current hooks alone.
void installAttachments() {
  if (g_installed) return;
  g_installed = true;
  setAttachmentHooks(&g_hooks);
}

void uninstallAttachments() {
  if (!g_installed) return;
  g_installed = false;
  setAttachmentHooks(nullptr);
}
