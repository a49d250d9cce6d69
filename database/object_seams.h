// What scenarios and entities ask of subsystems built on top of them: the behaviour
// attachments of an entity (logic 15, knowledge 16, model 39 and behaviour tree 136, owned by
// the entity's four attachment lists) and the user-class set of the database (the four class
// families with their roots "Global", "Scenario", "Entity" and "Player"). The subsystem that
// owns the real thing installs its implementation once at start (not owned here); until then
// the neutral defaults below answer: attachments are plain objects with no target, and the
// user-class set holds the four roots only.
#pragma once

#include <cstdio>

class Base;
class EntRep;
class GfxObjList;
struct MonRecord;

class AttachmentHooks {
 public:
  virtual ~AttachmentHooks() = default;

  // A copy of the attachment: mode ALL (1112) a design copy, 1113 a runtime copy. Null when
  // it cannot be copied.
  virtual Base* duplicateFor(Base* attachment, int mode);
  // The attachment belongs to entity from now on.
  virtual void setEntity(Base* attachment, EntRep* entity) {
    (void)attachment;
    (void)entity;
  }
  // 1 when the attachment is a member of a group attachment (copied with its group).
  virtual int isGroupMember(Base* attachment) {
    (void)attachment;
    return 0;
  }
  // Appends the members of a group attachment (not their members) to out.
  virtual void addGroupMembers(Base* attachment, GfxObjList* out) {
    (void)attachment;
    (void)out;
  }
  // The attachment reconnects its arrows among the attachments of list.
  virtual void connectArrows(Base* attachment, GfxObjList* list) {
    (void)attachment;
    (void)list;
  }
  // Relink steps of the entity: parameters bound to the entity, then (after the entity's
  // update) the group resolved, the state and labels refreshed and the interface set aligned
  // with the user classes.
  virtual void relinkParams(Base* attachment, EntRep* entity) {
    (void)attachment;
    (void)entity;
  }
  virtual void resolveGroup(Base* attachment) { (void)attachment; }
  virtual void refreshLabels(Base* attachment) { (void)attachment; }
  // The attachment kind's registration hook and refresh hook.
  virtual void registerHook(Base* attachment) { (void)attachment; }
  virtual void refreshHook(Base* attachment, int code) {
    (void)attachment;
    (void)code;
  }
  // The object the attachment names (a logic, knowledge, model member or behaviour tree), or
  // null; and the name it binds by.
  virtual Base* target(Base* attachment) {
    (void)attachment;
    return nullptr;
  }
  virtual const char* targetName(Base* attachment) {
    (void)attachment;
    return nullptr;
  }
  // 1 when the target's nested parents include one named name (components inside components).
  virtual int hasParentNamed(Base* target, const char* name) {
    (void)target;
    (void)name;
    return 0;
  }
  // 1 when the attachment's target is switched on (model attachments).
  virtual int targetIsOn(Base* attachment) {
    (void)attachment;
    return 0;
  }
  // Registers (on) or unregisters (off) a model attachment with the validation table.
  virtual void registerValidation(Base* attachment, EntRep* entity, int on) {
    (void)attachment;
    (void)entity;
    (void)on;
  }
  // The attachment records of the entity files. writeAttachment writes the record of an
  // attachment (1 done); readAttachment makes an attachment of kind (15 logic, 16 knowledge,
  // 39 model, 136 behaviour tree) for entity and reads its record of that file version (null
  // when it cannot). Until the kinds are registered neither can: an entity holding
  // attachments is not saved, and a record holding some is refused.
  virtual int canWriteAttachment(Base* attachment) {
    (void)attachment;
    return 0;
  }
  virtual int writeAttachment(Base* attachment, FILE* f) {
    (void)attachment;
    (void)f;
    return 0;
  }
  virtual Base* readAttachment(int kind, EntRep* entity, FILE* f, int version) {
    (void)kind;
    (void)entity;
    (void)f;
    (void)version;
    return nullptr;
  }
  // A live run starts: a behaviour-tree attachment lets its tree know (other kinds do
  // nothing).
  virtual void notifyTree(Base* attachment) { (void)attachment; }
  // A runtime monitor record naming entity (typed: the typed form). The attachment it names
  // on its page handles and keeps it; the answer is the record's value word when one did,
  // else 0. Without attachments: a plain record of the entity's own type counts the entity's
  // highlight down, a typed one lights it; nothing else happens.
  virtual int monitorRecord(EntRep* entity, MonRecord* msg, int typed);
  // Groups and binding for the entity's page operations: the group attachment the attachment
  // belongs to (null at the top level); 1 when it is a group; the attachment made a group;
  // member joins group (1 done); the target unbound; the target found again by name.
  virtual Base* groupOf(Base* attachment) {
    (void)attachment;
    return nullptr;
  }
  virtual int isGroup(Base* attachment) {
    (void)attachment;
    return 0;
  }
  virtual void makeGroup(Base* attachment) { (void)attachment; }
  virtual int joinGroup(Base* group, Base* member) {
    (void)group;
    (void)member;
    return 0;
  }
  virtual void unbind(Base* attachment) { (void)attachment; }
  virtual void rebindByName(Base* attachment) { (void)attachment; }
};

class UserClassLookup {
 public:
  virtual ~UserClassLookup() = default;
  // 1 when the set holds a class of that family type code (31 scenario, 32 entity, 33 global,
  // 64 player) and name. The default knows the four roots.
  virtual int hasClass(int type, const char* name);
  // 1 when the class of that family and name derives from base (anywhere up its chain).
  virtual int isDerivedFrom(int type, const char* name, const char* base) {
    (void)type;
    (void)name;
    (void)base;
    return 0;
  }
};

// The installed hooks; never null.
AttachmentHooks* attachmentHooks();
void setAttachmentHooks(AttachmentHooks* hooks);
// Whether hooks other than the defaults are installed (the attachment kinds are registered).
bool attachmentHooksInstalled();
UserClassLookup* userClassLookup();
void setUserClassLookup(UserClassLookup* lookup);
