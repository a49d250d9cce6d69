/*
 * Passes each question about the database, its scenario and its data models to the next services
 * in the chain and returns that answer unchanged. The methods pick their receiver through
 * nextOrNeutral at the moment of the call, so a change of next takes effect with the following
 * question. Where the chain ends, a plain InterfaceServices answers with the interface's own
 * defaults.
 */
#include "dbobj/forwarding_interface_services.h"

InterfaceServices* ForwardingInterfaceServices::nextOrNeutral() {
  // One instance for all links, built on the first call and kept until the program ends;
  // InterfaceServices must stay free of pure virtual methods for this to compile.
  static InterfaceServices neutral;
  return next != nullptr ? next : &neutral;
}

const char* ForwardingInterfaceServices::databaseFolder() {
  return nextOrNeutral()->databaseFolder();
}

int ForwardingInterfaceServices::hasCurrentScenario() {
  return nextOrNeutral()->hasCurrentScenario();
}

int ForwardingInterfaceServices::scenarioEntityCount(int runtime) {
  return nextOrNeutral()->scenarioEntityCount(runtime);
}

BaseItem* ForwardingInterfaceServices::scenarioEntity(int runtime, int index) {
  return nextOrNeutral()->scenarioEntity(runtime, index);
}

int ForwardingInterfaceServices::attachmentCount(BaseItem* entity) {
  return nextOrNeutral()->attachmentCount(entity);
}

BaseObj* ForwardingInterfaceServices::attachment(BaseItem* entity, int index) {
  return nextOrNeutral()->attachment(entity, index);
}

const char* ForwardingInterfaceServices::attachmentDefinitionName(BaseObj* attachment) {
  return nextOrNeutral()->attachmentDefinitionName(attachment);
}

int ForwardingInterfaceServices::entityRuntimeState(BaseItem* entity, EntityRuntimeState* out) {
  // out goes down the chain as it came; this link neither checks nor fills it, so its content
  // depends on the link that answers.
  return nextOrNeutral()->entityRuntimeState(entity, out);
}

BaseObj* ForwardingInterfaceServices::findModelObject(int type, const char* name) {
  return nextOrNeutral()->findModelObject(type, name);
}

BaseObj* ForwardingInterfaceServices::findClassObject(int type, const char* name) {
  return nextOrNeutral()->findClassObject(type, name);
}

BaseObj* ForwardingInterfaceServices::baseDataModel(BaseObj* dataModel) {
  return nextOrNeutral()->baseDataModel(dataModel);
}

int ForwardingInterfaceServices::declarationSource(BaseObj* dataModel) {
  return nextOrNeutral()->declarationSource(dataModel);
}

const char* ForwardingInterfaceServices::headerFileName(BaseObj* dataModel) {
  return nextOrNeutral()->headerFileName(dataModel);
}

const char* ForwardingInterfaceServices::routineDataText(BaseObj* routine) {
  return nextOrNeutral()->routineDataText(routine);
}

const char* ForwardingInterfaceServices::routineDefaultDataText() {
  return nextOrNeutral()->routineDefaultDataText();
}

const char* ForwardingInterfaceServices::hlaCppType(const char* typeName) {
  return nextOrNeutral()->hlaCppType(typeName);
}
