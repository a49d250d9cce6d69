// Chain links of the attachment hooks and the user-class look-up. A library that answers for
// some attachments or classes installs a link above the one already installed: it keeps that
// as next, overrides what it answers, and every other question goes on to next, or gets the
// neutral answer of the interface when there is no next.
#pragma once

#include "database/object_seams.h"

class ForwardingAttachmentHooks : public AttachmentHooks {
 public:
  Base* duplicateFor(Base* attachment, int mode) override;
  void setEntity(Base* attachment, EntRep* entity) override;
  int isGroupMember(Base* attachment) override;
  void addGroupMembers(Base* attachment, GfxObjList* out) override;
  void connectArrows(Base* attachment, GfxObjList* list) override;
  void relinkParams(Base* attachment, EntRep* entity) override;
  void resolveGroup(Base* attachment) override;
  void refreshLabels(Base* attachment) override;
  void registerHook(Base* attachment) override;
  void refreshHook(Base* attachment, int code) override;
  Base* target(Base* attachment) override;
  const char* targetName(Base* attachment) override;
  int hasParentNamed(Base* target, const char* name) override;
  int targetIsOn(Base* attachment) override;
  void registerValidation(Base* attachment, EntRep* entity, int on) override;
  int canWriteAttachment(Base* attachment) override;
  int writeAttachment(Base* attachment, FILE* f) override;
  Base* readAttachment(int kind, EntRep* entity, FILE* f, int version) override;
  void notifyTree(Base* attachment) override;
  int monitorRecord(EntRep* entity, MonRecord* msg, int typed) override;
  Base* groupOf(Base* attachment) override;
  int isGroup(Base* attachment) override;
  void makeGroup(Base* attachment) override;
  int joinGroup(Base* group, Base* member) override;
  void unbind(Base* attachment) override;
  void rebindByName(Base* attachment) override;

  AttachmentHooks* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral hooks when there is none.
  AttachmentHooks* nextOrNeutral();
};

class ForwardingUserClassLookup : public UserClassLookup {
 public:
  int hasClass(int type, const char* name) override;
  int isDerivedFrom(int type, const char* name, const char* base) override;

  UserClassLookup* next = nullptr;   // installed before this link (not owned)

 protected:
  // next, or the neutral look-up when there is none.
  UserClassLookup* nextOrNeutral();
};
