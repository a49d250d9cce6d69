// Links of the attachment hooks and the user-class look-up that hand every question on to the
// one installed before them (dbobj/service_link.h); a library's link derives from one and
// overrides what it answers.
#pragma once

#include "database/object_seams.h"
#include "dbobj/service_link.h"

class ForwardingAttachmentHooks : public ServiceLink<AttachmentHooks> {
 public:
  Base* duplicateFor(Base* attachment, int mode) override {
    return nextOrNeutral()->duplicateFor(attachment, mode);
  }
  void setEntity(Base* attachment, EntRep* entity) override {
    nextOrNeutral()->setEntity(attachment, entity);
  }
  int isGroupMember(Base* attachment) override {
    return nextOrNeutral()->isGroupMember(attachment);
  }
  void addGroupMembers(Base* attachment, GfxObjList* out) override {
    nextOrNeutral()->addGroupMembers(attachment, out);
  }
  void connectArrows(Base* attachment, GfxObjList* list) override {
    nextOrNeutral()->connectArrows(attachment, list);
  }
  void relinkParams(Base* attachment, EntRep* entity) override {
    nextOrNeutral()->relinkParams(attachment, entity);
  }
  void resolveGroup(Base* attachment) override { nextOrNeutral()->resolveGroup(attachment); }
  void refreshLabels(Base* attachment) override { nextOrNeutral()->refreshLabels(attachment); }
  void registerHook(Base* attachment) override { nextOrNeutral()->registerHook(attachment); }
  void refreshHook(Base* attachment, int code) override {
    nextOrNeutral()->refreshHook(attachment, code);
  }
  Base* target(Base* attachment) override { return nextOrNeutral()->target(attachment); }
  const char* targetName(Base* attachment) override {
    return nextOrNeutral()->targetName(attachment);
  }
  int hasParentNamed(Base* target, const char* name) override {
    return nextOrNeutral()->hasParentNamed(target, name);
  }
  int targetIsOn(Base* attachment) override { return nextOrNeutral()->targetIsOn(attachment); }
  void registerValidation(Base* attachment, EntRep* entity, int on) override {
    nextOrNeutral()->registerValidation(attachment, entity, on);
  }
  int canWriteAttachment(Base* attachment) override {
    return nextOrNeutral()->canWriteAttachment(attachment);
  }
  int writeAttachment(Base* attachment, FILE* f) override {
    return nextOrNeutral()->writeAttachment(attachment, f);
  }
  Base* readAttachment(int kind, EntRep* entity, FILE* f, int version) override {
    return nextOrNeutral()->readAttachment(kind, entity, f, version);
  }
  void notifyTree(Base* attachment) override { nextOrNeutral()->notifyTree(attachment); }
  int monitorRecord(EntRep* entity, MonRecord* msg, int typed) override {
    return nextOrNeutral()->monitorRecord(entity, msg, typed);
  }
  Base* groupOf(Base* attachment) override { return nextOrNeutral()->groupOf(attachment); }
  int isGroup(Base* attachment) override { return nextOrNeutral()->isGroup(attachment); }
  void makeGroup(Base* attachment) override { nextOrNeutral()->makeGroup(attachment); }
  int joinGroup(Base* group, Base* member) override {
    return nextOrNeutral()->joinGroup(group, member);
  }
  void unbind(Base* attachment) override { nextOrNeutral()->unbind(attachment); }
  void rebindByName(Base* attachment) override { nextOrNeutral()->rebindByName(attachment); }
};

class ForwardingUserClassLookup : public ServiceLink<UserClassLookup> {
 public:
  int hasClass(int type, const char* name) override {
    return nextOrNeutral()->hasClass(type, name);
  }
  int isDerivedFrom(int type, const char* name, const char* base) override {
    return nextOrNeutral()->isDerivedFrom(type, name, base);
  }
};
