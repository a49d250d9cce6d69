#include "database/forwarding_seams.h"

// ---------------------------------------------------------------------------------------------
// ForwardingAttachmentHooks

AttachmentHooks* ForwardingAttachmentHooks::nextOrNeutral() {
  static AttachmentHooks neutral;
  return next != nullptr ? next : &neutral;
}

Base* ForwardingAttachmentHooks::duplicateFor(Base* attachment, int mode) {
  return nextOrNeutral()->duplicateFor(attachment, mode);
}

void ForwardingAttachmentHooks::setEntity(Base* attachment, EntRep* entity) {
  nextOrNeutral()->setEntity(attachment, entity);
}

int ForwardingAttachmentHooks::isGroupMember(Base* attachment) {
  return nextOrNeutral()->isGroupMember(attachment);
}

void ForwardingAttachmentHooks::addGroupMembers(Base* attachment, GfxObjList* out) {
  nextOrNeutral()->addGroupMembers(attachment, out);
}

void ForwardingAttachmentHooks::connectArrows(Base* attachment, GfxObjList* list) {
  nextOrNeutral()->connectArrows(attachment, list);
}

void ForwardingAttachmentHooks::relinkParams(Base* attachment, EntRep* entity) {
  nextOrNeutral()->relinkParams(attachment, entity);
}

void ForwardingAttachmentHooks::resolveGroup(Base* attachment) {
  nextOrNeutral()->resolveGroup(attachment);
}

void ForwardingAttachmentHooks::refreshLabels(Base* attachment) {
  nextOrNeutral()->refreshLabels(attachment);
}

void ForwardingAttachmentHooks::registerHook(Base* attachment) {
  nextOrNeutral()->registerHook(attachment);
}

void ForwardingAttachmentHooks::refreshHook(Base* attachment, int code) {
  nextOrNeutral()->refreshHook(attachment, code);
}

Base* ForwardingAttachmentHooks::target(Base* attachment) {
  return nextOrNeutral()->target(attachment);
}

const char* ForwardingAttachmentHooks::targetName(Base* attachment) {
  return nextOrNeutral()->targetName(attachment);
}

int ForwardingAttachmentHooks::hasParentNamed(Base* target, const char* name) {
  return nextOrNeutral()->hasParentNamed(target, name);
}

int ForwardingAttachmentHooks::targetIsOn(Base* attachment) {
  return nextOrNeutral()->targetIsOn(attachment);
}

void ForwardingAttachmentHooks::registerValidation(Base* attachment, EntRep* entity, int on) {
  nextOrNeutral()->registerValidation(attachment, entity, on);
}

int ForwardingAttachmentHooks::canWriteAttachment(Base* attachment) {
  return nextOrNeutral()->canWriteAttachment(attachment);
}

int ForwardingAttachmentHooks::writeAttachment(Base* attachment, FILE* f) {
  return nextOrNeutral()->writeAttachment(attachment, f);
}

Base* ForwardingAttachmentHooks::readAttachment(int kind, EntRep* entity, FILE* f,
                                                int version) {
  return nextOrNeutral()->readAttachment(kind, entity, f, version);
}

void ForwardingAttachmentHooks::notifyTree(Base* attachment) {
  nextOrNeutral()->notifyTree(attachment);
}

int ForwardingAttachmentHooks::monitorRecord(EntRep* entity, MonRecord* msg, int typed) {
  return nextOrNeutral()->monitorRecord(entity, msg, typed);
}

Base* ForwardingAttachmentHooks::groupOf(Base* attachment) {
  return nextOrNeutral()->groupOf(attachment);
}

int ForwardingAttachmentHooks::isGroup(Base* attachment) {
  return nextOrNeutral()->isGroup(attachment);
}

void ForwardingAttachmentHooks::makeGroup(Base* attachment) {
  nextOrNeutral()->makeGroup(attachment);
}

int ForwardingAttachmentHooks::joinGroup(Base* group, Base* member) {
  return nextOrNeutral()->joinGroup(group, member);
}

void ForwardingAttachmentHooks::unbind(Base* attachment) { nextOrNeutral()->unbind(attachment); }

void ForwardingAttachmentHooks::rebindByName(Base* attachment) {
  nextOrNeutral()->rebindByName(attachment);
}

// ---------------------------------------------------------------------------------------------
// ForwardingUserClassLookup

UserClassLookup* ForwardingUserClassLookup::nextOrNeutral() {
  static UserClassLookup neutral;
  return next != nullptr ? next : &neutral;
}

int ForwardingUserClassLookup::hasClass(int type, const char* name) {
  return nextOrNeutral()->hasClass(type, name);
}

int ForwardingUserClassLookup::isDerivedFrom(int type, const char* name, const char* base) {
  return nextOrNeutral()->isDerivedFrom(type, name, base);
}
