// The copies of an entity: its attachments, its record, its lists and its display into
// another entity, the design copy and the runtime copy.
#include "database/entity.h"
#include "database/entity_internal.h"
#include "database/entity_track.h"
#include "dbobj/plan_point.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/object_seams.h"

using namespace entity_internal;

// --- copies ---------------------------------------------------------------------------------

void EntRep::copyAttachments(GfxObjList& from, int mode, EntRep* target, GfxObjList& to) {
  AttachmentHooks* hooks = attachmentHooks();
  // The target's old attachments go first, which is why the four callers turn away a target that
  // is this entity: from and to would be one list, emptied before it is read.
  deleteAll(to);
  // Appends a copy and, in turn, the members of the copy's group.
  struct Adder {
    AttachmentHooks* hooks;
    EntRep* target;
    GfxObjList& to;
    void add(Base* copy) {
      if (!copy) return;
      hooks->setEntity(copy, target);
      copy->setScenario(target->scenario);
      // A copy the list refuses ends the recursion here, so groups that name each other as members
      // cannot send add round in a circle.
      if (!to.addElem(copy, UNIQ)) return;
      GfxObjList group("groupMembers");
      hooks->addGroupMembers(copy, &group);
      for (int i = 0; i < group.nbElem(); i++)
        if (!to.hasElem(group.get(i))) add(group.get(i));
    }
  } adder{hooks, target, to};
  for (int i = 0; i < from.nbElem(); i++) {
    Base* att = from.get(i);
    // Group members are passed over here, because add brings them in behind the copy of their
    // group.
    if (!att || hooks->isGroupMember(att)) continue;
    adder.add(hooks->duplicateFor(att, mode));
  }
  // Arrows are joined in a second pass over the finished list, so connectArrows is given the full
  // set of copies, including those appended after the one it works on.
  GfxObjList snapshot("snapshot");
  for (int i = 0; i < to.nbElem(); i++) snapshot.addElem(to.get(i));
  for (int i = 0; i < to.nbElem(); i++) hooks->connectArrows(to.get(i), &snapshot);
}

void EntRep::copyLogkTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(logics, mode, target, target->logics);
}
void EntRep::copyKnowTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(knowledges, mode, target, target->knowledges);
}
void EntRep::copyModlTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(models, mode, target, target->models);
}
void EntRep::copyBhvTreeTo(int mode, EntRep* target) {
  if (target && target != this) copyAttachments(btrees, mode, target, target->btrees);
}

namespace {

// The plain fields of an entity (both parts), without its owned texts, lists and links.
void copyPlainFields(const EntRep& from, EntRep& to) {
  to.infoSize = from.infoSize;
  to.infoWidth = from.infoWidth;
  to.infoHeight = from.infoHeight;
  to.infoAngle = from.infoAngle;
  to.infoX = from.infoX;
  to.infoY = from.infoY;
  to.membersFollow = from.membersFollow;
  to.editMark = from.editMark;
  to.exportOrigin = from.exportOrigin;
  // The place in the diagram is taken unchanged; copyTo shifts it later, while a runtime copy
  // keeps it.
  to.diagX = from.diagX;
  to.diagY = from.diagY;
  to.symbolCode = from.symbolCode;
  to.shapeKind = from.shapeKind;
  to.symbolType = from.symbolType;
  to.displayA = from.displayA;
  to.displayB = from.displayB;
  to.shapeSize = from.shapeSize;
  to.displayOpt = from.displayOpt;
  to.flag17Copy = from.flag17Copy;
  to.displayOn = from.displayOn;
  to.fromCatalog = from.fromCatalog;
}

}  // namespace

// Must run before members are duplicated: releaseMembers at the end would otherwise drop the
// duplicates that copyTo adds.
void EntRep::copyRecordTo(EntRep* target) {
  // A fresh private record holding this entity's values; the copy is no runtime clone and
  // remembers where it came from. It is no member of this entity's unit.
  target->newPrivateRecord();
  *target->exportRec = *exportRec;
  target->exportRec->rt_clone = 0;
  target->exportRec->copied_from = (int16_t)id;
  target->id = -1;
  target->unit = nullptr;
  target->setMemberOf(0);
  // Both track objects are deleted and made anew, so no track is shared, and a source without one
  // leaves the target without one.
  delete target->ftrack;
  target->ftrack = ftrack ? new EntFTrack(*ftrack) : nullptr;
  delete target->track;
  target->track = nullptr;
  if (track) {
    target->track = new EntTrack(target);
    track->copySettingsTo(target->track);
  }
  target->linked = nullptr;
  target->releaseMembers();
}

// copyListsTo runs this on the target after the list copies, so that names and holder pointers end
// up the target's own whatever the copies brought with them.
void EntRep::nameLists() {
  facts.setName("Ent_Facts", 0);
  events.setName("Ent_Events", 0);
  orders.setName("Ent_Orders", 0);
  facts.holder = this;
  events.holder = this;
  orders.holder = this;
}

void EntRep::copyListsTo(EntRep* target) {
  orders.copyTo(&target->orders);
  events.copyList(&target->events);
  facts.copyList(&target->facts);
  target->nameLists();
  labelStyle.copyTo(&target->labelStyle);
}

void EntRep::copyDisplayTo(EntRep* target) {
  model1.copyTo(&target->model1);
  model2.copyTo(&target->model2);
  target->dropPrivateSymbol();
  free(target->picture);
  target->picture = nullptr;
  // The pointer of an owned symbol is not handed over, since two entities would then hold one
  // private symbol; the target goes through setPicture. A symbol that is not owned is shared, and
  // just the picture text is copied.
  if (symbolOwned) {
    target->setPicture(picture, 0);
  } else {
    target->symbol = symbol;
    replaceText(&target->picture, picture);
  }
  target->forgetLookups();
  target->shownLogicGroup = target->shownKnowledgeGroup = nullptr;
  target->shownModelGroup = target->shownBtreeGroup = nullptr;
}

// The design copy.
void EntRep::copyTo(EntRep* target) {
  // Copying onto itself must stop here, because the steps below drop the target's plans and
  // members, which would be the source's own.
  if (!target || target == this) return;
  copyPlainFields(*this, *target);
  Base::copyTo(target);
  copyRecordTo(target);
  target->dropPlans();
  if (plans) {
    target->plans = new PlanList(plans);
    target->plans->setEntity(target);
  }
  if (isUnit()) {
    for (int i = 0; i < members.nbElem(); i++) {
      EntRep* dup = static_cast<EntRep*>(members.get(i)->duplicate());
      dup->setMemberOf(target->id);
      dup->exportRec->unit_side = target->exportRec->unit_side;
      // Side and unit are set on the duplicate itself, because copyRecordTo leaves a copy with no
      // unit.
      dup->unit = target;
      target->members.addElem(dup, UNIQ);
    }
  }
  copyListsTo(target);
  initCode.copyTo(&target->initCode);
  runtimeCode.copyTo(&target->runtimeCode);
  displayCode.copyTo(&target->displayCode);
  copyLogkTo(COPY_DESIGN, target);
  copyKnowTo(COPY_DESIGN, target);
  copyModlTo(COPY_DESIGN, target);
  copyBhvTreeTo(COPY_DESIGN, target);
  GfxObjList* fromNotes[4] = {&logicNotes, &knowledgeNotes, &modelNotes, &btreeNotes};
  GfxObjList* toNotes[4] = {&target->logicNotes, &target->knowledgeNotes, &target->modelNotes,
                            &target->btreeNotes};
  for (int k = 0; k < 4; k++) {
    deleteAll(*toNotes[k]);
    for (int i = 0; i < fromNotes[k]->nbElem(); i++) {
      Base* copy = fromNotes[k]->get(i) ? fromNotes[k]->get(i)->duplicate() : nullptr;
      if (copy) toNotes[k]->addElem(copy, UNIQ);
    }
  }
  // A source at 100, 80 gives a copy at 110, 90. The shift has to follow copyPlainFields, which
  // brings the unshifted values.
  target->diagX = (int16_t)(diagX + 10);
  target->diagY = (int16_t)(diagY + 10);
  replaceText(&target->tags, tags);
  replaceText(&target->baseClass, baseClass);
  copyDisplayTo(target);
  // The design copy drops the catalog name although fromCatalog is copied; copyToRT hands the name
  // on through setCatalog.
  replaceText(&target->catalogName, nullptr);
}

// The runtime copy: no members, no user code, attachments for the runtime.
void EntRep::copyToRT(EntRep* target) {
  if (!target || target == this) return;
  copyPlainFields(*this, *target);
  Base::copyToRT(target);
  copyRecordTo(target);
  target->dropPlans();
  if (plans) {
    target->plans = plans->duplicateRT();
    target->plans->setEntity(target);
  }
  copyListsTo(target);
  target->initCode.freeText();
  target->runtimeCode.freeText();
  target->displayCode.clear();
  copyLogkTo(COPY_RUNTIME, target);
  copyKnowTo(COPY_RUNTIME, target);
  copyModlTo(COPY_RUNTIME, target);
  copyBhvTreeTo(COPY_RUNTIME, target);
  // Null texts become an empty text and "Entity" here, where copyTo passes the null on.
  replaceText(&target->tags, tags ? tags : "");
  replaceText(&target->baseClass, baseClass ? baseClass : "Entity");
  copyDisplayTo(target);
  target->setCatalog(catalogName);
  target->update();
}

Base* EntRep::duplicate() { return new EntRep(this); }

EntRep* EntRep::cloneForRuntime() {
  EntRep* clone = new EntRep();
  copyToRT(clone);
  // These marks come after copyToRT, which copies exportOrigin from the source and sets rt_clone
  // to 0. The caller owns the clone.
  clone->exportOrigin = 2;
  clone->decHighlight();
  clone->exportRec->rt_clone = 1;
  return clone;
}
