/*
 * Makes the engine's viewer definitions by kind and stores object ids as text copies, ignoring a
 * null object.
 */
#include "engine/hmi/engine_viewers.h"

#include "core/strings.h"
#include "dbobj/base_obj.h"

void EngineGEarthViewer::addObjectId(Base* obj) {
  if (obj == nullptr) return;
  objectIds.addElem(strAlloc(trimInt(obj->id)));
}

ViewerDef* makeEngineViewerDef(int kind, Viewer* owner) {
  return newViewerOfKind<EngineViewerKind>(kind, owner);
}

void installEngineViewers() { setViewerDefMaker(makeEngineViewerDef); }
