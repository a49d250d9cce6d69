// The executors' shared part: the end of a step, the focus test and the GUI reports.
#include "engine/behaviour/diagram.h"

#include "engine/behaviour/logic_report.h"
#include "engine/entity/cv_entity.h"
#include "engine/kernel/rtc.h"
#include "engine/models/model_member.h"

Cv_Diagram::Cv_Diagram(int newId, int kind) : Cv_Base(newId, kind), facts(this) {}

const char* Cv_Diagram::name() const {
  BaseItem* design = designDiagram();
  return design && design->name ? design->name : "";
}

int Cv_Diagram::focusedAs(int focusKind) const {
  return cv_rtc && entity && cv_rtc->focusEntity == entity && cv_rtc->focusKind == focusKind &&
         cv_rtc->focusObject == this;
}

int Cv_Diagram::finishStep(int second) {
  facts.expire(second);
  const int result = tic();
  if (traceCountdown) traceCountdown--;
  return done ? QUIT : result;
}

void Cv_Diagram::startUpdate(const char* className) {
  BehaviourReport::open(this, reportDesign(), className);
  updatePending = 1;
}

void Cv_Diagram::update(const char* variable, const char* value) {
  if (updatePending) MemberReport::variable(variable, value);
}

int Cv_Diagram::endUpdate() {
  MemberReport::close();
  updatePending = 0;
  return 1;
}

void Cv_Diagram::push(int code, const char* text) { MemberReport::push(code, "", "", text); }

void Cv_Diagram::updateOne(const char* className, const char* variable, const char* value) {
  BehaviourReport::one(this, reportDesign(), className, variable, value);
}

int Cv_Diagram::readInterface() {
  return BehaviourReport::readInterface(
      designDiagram(), name(),
      [](void* self, UsrInterface* set) { static_cast<Cv_Diagram*>(self)->setUserData(set); },
      this);
}
