// The scenario's side of the engine link: the runtime entities built at START and dropped
// at STOP, the requests posted to the engine, the events, graphics records and interface
// messages the engine sends back, and the drawing of each frame. Everything read from an
// engine record (ids, slots, kinds, texts) is checked before use: any local process of the
// user may write the shared blocks.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/orbit_seam.h"
#include "database/db_parts.h"
#include "database/gui_state.h"
#include "database/networks_db_part.h"
#include "database/entity_track.h"
#include "database/features.h"
#include "database/object_seams.h"
#include "database/scenario.h"
#include "database/validation_set.h"
#include "database/viewers_db_part.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_class.h"
#include "dbobj/interface_set.h"
#include "dbobj/plan_point.h"
#include "dbobj/services.h"
#include "draw/opengl_lib.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "link/rt_interface.h"

namespace {

// Events are posted with a zeroed payload: no byte of this process's memory goes out.
EvtData zeroPayload() {
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  return payload;
}

// With no shared block attached (rtc_shm null) this is false, so the request methods that test it
// go ahead and post.
bool replaying() { return rtc_shm && rtc_shm->logger_mode == 126; }

// Copied byte by byte because a payload offset need not be aligned for an int32_t. The caller must
// pass an offset that leaves four bytes inside raw.
int32_t wordAt(const EvtRecord* e, int offset) {
  int32_t v;
  std::memcpy(&v, e->evt_dt.raw + offset, sizeof v);
  return v;
}

float floatAt(const EvtRecord* e, int offset) {
  float v;
  std::memcpy(&v, e->evt_dt.raw + offset, sizeof v);
  return v;
}

// A text of the payload from offset up to the next field the event uses (width bytes),
// terminated in out whatever the engine wrote.
void textAt(const EvtRecord* e, int offset, int width, char* out, int outSize) {
  copyFieldText(out, outSize, reinterpret_cast<const char*>(e->evt_dt.raw + offset), width);
}

void putText(EvtData& payload, int offset, int width, const char* text) {
  putFieldText(reinterpret_cast<char*>(payload.raw + offset), width, text);
}

}  // namespace

// --- START and STOP -------------------------------------------------------------------------

void ScnRep::sendGuiReady() {
  // The start of a run: the parts start first, the runtime entities of an earlier run are dropped,
  // then new ones are built from the design entities. readyFlag stays 0 from before the build
  // until after update(), so code that tests it does not take a half-built list for a finished
  // one.
  for (ScnPart* p : parts)
    if (p) p->startRun();
  runtimeEntities.clean(MDELETE);
  callPlugin(PLG_ScenDraw, 1, this, 16);
  callPlugin(PLG_EntList, 0, this, 16);
  readyFlag = 0;
  for (int i = 0; i < entities.nbElem(); i++) {
    EntRep* e = entity(i);
    if (!e) continue;
    // A member that has its unit is left out here, because buildRuntimeEntity reaches it through
    // that unit. One with member_of set but a null unit has nobody to reach it, so it is built as
    // if it stood alone.
    const bool member = e->exportRec->member_of != 0 && e->unit != nullptr;
    if (!member) buildRuntimeEntity(e, 1);
  }
  Database* db = database ? database : currentDatabase();
  ViewersDbPart* viewers = db ? db->viewersPart() : nullptr;
  // The event is held back in one case, when the viewers part answers 1. With no database or no
  // viewers part it is still posted.
  if (!(viewers && viewers->currentIsNimbrel() == 1)) {
    EvtData payload = zeroPayload();
    guiEvents.push("_GuiReady", "", &payload, 0, 0);
  }
  update();
  readyFlag = 1;
}

// Returns the runtime entity standing for e, cloning it if there is none yet, and calls itself for
// the members of a unit. The clone keeps the id and the export slot of the design entity, so
// engine messages that carry the id can find it.
EntRep* ScnRep::buildRuntimeEntity(EntRep* e, int flag) {
  if (!e) return nullptr;
  EntRep* known = e->id == player.id ? &player
                  : linkRunIsLive()  ? findRtEntityById(e->id)
                                     : findDesignEntityById(e->id);
  // A hit ends the call if it is the player or is already listed in runtimeEntities. With no live
  // run the lookup gives a design entity, which is not in that list, so the clone is made.
  if (known && (known == &player || runtimeEntities.hasElem(known))) return known;
  EntRep* clone = e->cloneForRuntime();
  clone->id = e->id;
  clone->exportOrigin = (int16_t)flag;
  clone->bindExport(e->exportRec->slot);
  // The clone is listed before its members are built, because each member's own call looks its
  // unit up by id further down and has to be able to find it.
  runtimeEntities.addElem(clone, UNIQ);
  clone->setScenario(this);
  if (e->isUnit()) {
    for (int i = 0; i < e->members.nbElem(); i++) {
      EntRep* m = e->members.get(i);
      // Members are matched by name to design entities, which are then built in turn. One without
      // a name or a match is logged and skipped, and the rest of the unit is still built. The
      // later test against clone keeps a unit that lists itself from becoming its own member.
      EntRep* design = m && m->name ? findDesignEntity(m->name) : nullptr;
      if (!design) {
        linkLog("Error!!!");
        continue;
      }
      EntRep* rt = buildRuntimeEntity(design, flag);
      if (rt && rt != clone) clone->addMember(rt);
    }
  }
  // The same link made from the member's side, for an entity whose unit already has its runtime
  // entity. A unit not yet built is logged, and the clone is still returned, without a unit.
  if (e->memberOfId() != 0 && e->unit) {
    EntRep* unitRt = findRtEntityById(e->unit->id);
    if (unitRt && unitRt != clone)
      unitRt->addMember(clone);
    else if (!unitRt)
      linkLog("Error!!!");
  }
  return clone;
}

void ScnRep::resetEntities() {
  // Passes each object in the four attachment lists of an entity to the attachment hooks, with
  // null entries skipped. It is run on the design entities and the player, not on the runtime
  // clones.
  auto notify = [](EntRep* e) {
    if (!e) return;
    for (GfxObjList* page : {&e->logics, &e->knowledges, &e->models, &e->btrees})
      for (int i = 0; i < page->nbElem(); i++)
        if (Base* a = page->get(i)) attachmentHooks()->notifyTree(a);
  };
  for (int i = 0; i < entities.nbElem(); i++) notify(entity(i));
  notify(&player);
}

void ScnRep::onStop() {
  // The parts end their run first, while the runtime entities still exist. The plugins are called
  // after the list has been emptied, so they see it without the old entities.
  for (ScnPart* p : parts)
    if (p) p->endRun();
  runtimeEntities.clean(MDELETE);
  callPlugin(PLG_ScenDraw, 1, this, 16);
  callPlugin(PLG_EntList, 0, this, 16);
  readyFlag = 0;
}

// --- runtime monitor records ----------------------------------------------------------------

namespace {

// The database member that takes records of that kind (networks 8 to 10, 26, 28; batches
// 15), or null for the kinds that go to an entity.
DbPart* runtimeMsgReceiver(Database* db, int kind) {
  if (!db) return nullptr;
  if ((kind >= 8 && kind <= 10) || kind == 26 || kind == 28) return db->networks;
  if (kind == 15) return db->batches;
  return nullptr;
}

// The entity name of a record, read inside its field whatever the engine wrote.
std::string entityNameOf(const MonRecord* msg) {
  char name[sizeof msg->entity];
  copyFieldText(name, sizeof name, msg->entity, sizeof msg->entity);
  return name;
}

// Must name the same kinds as runtimeMsgReceiver. A kind listed only here would get a null
// receiver and be dropped with 0, and one listed only there would be looked up as an entity. Kind
// 9 goes to networks and 15 to batches, while 11 goes to the entity named in the record.
bool goesToDatabaseMember(int kind) {
  return (kind >= 8 && kind <= 10) || kind == 26 || kind == 28 || kind == 15;
}

}  // namespace

int ScnRep::routeRuntimeMsg(MonRecord* msg) {
  if (!msg) return 0;
  // A value of -2 or the scenario's own type is not meant for one receiver: it refreshes the
  // runtime entities as a whole and returns 0.
  if (msg->value != -2 && msg->type != TT_Scenario) {
    if (goesToDatabaseMember(msg->domain)) {
      DbPart* receiver = runtimeMsgReceiver(database ? database : currentDatabase(), msg->domain);
      return receiver ? receiver->onRuntimeMsg(msg, 0) : 0;
    }
    EntRep* e = findEntity(entityNameOf(msg).c_str());
    return e ? attachmentHooks()->monitorRecord(e, msg, 0) : 0;
  }
  updateRuntimeEntities();
  return 0;
}

// Unlike routeRuntimeMsg it has no refresh case, and it hands the receiver 1 instead of 0 as its
// last argument.
int ScnRep::routeRuntimeMsg2(MonRecord* msg) {
  if (!msg) return 0;
  if (goesToDatabaseMember(msg->domain)) {
    DbPart* receiver = runtimeMsgReceiver(database ? database : currentDatabase(), msg->domain);
    return receiver ? receiver->onRuntimeMsg(msg, 1) : 0;
  }
  // Taken anew before the entity lookup, so it is brought up to date even when no entity has that
  // name. Records for a database member return earlier and leave it alone.
  highlight = static_cast<int16_t>(databaseServices()->highlightLength());
  EntRep* e = findEntity(entityNameOf(msg).c_str());
  return e ? attachmentHooks()->monitorRecord(e, msg, 1) : 0;
}

// --- requests to the engine -----------------------------------------------------------------

void ScnRep::newEntity(const char* catalogName, int x, int y) {
  // Nothing is created here. The request goes to the engine, and the entity is built when
  // dispatchRuntimeEvent receives _NewEnt with an id and a slot. During a replay, for an unknown
  // catalog name or without a usable map, the call ends silently.
  if (replaying()) return;
  EntRep* entry = findCatalog(catalogName);
  if (!entry) return;
  double wx = 0, wy = 0;
  MapAreaSeam* maps = mapAreaSeam();
  if (!maps || !mapArea || !maps->screenToWorld(mapArea, x, y, &wx, &wy)) return;
  EvtData payload = zeroPayload();
  // The text fields lie end to end: 12 + 80 = 92, 92 + 32 = 124, 124 + 32 = 156.
  // dispatchRuntimeEvent reads the creation events at these same offsets, so both sides must
  // change together.
  putText(payload, 12, 80, entry->name);
  putText(payload, 92, 32, catalogName);
  putText(payload, 124, 32, entry->baseClassName());
  payload.new_ent.x = (float)wx;
  payload.new_ent.y = (float)wy;
  payload.new_ent.z = 0;
  guiEvents.push("_NewEnt", "", &payload, 0, 0);
}

void ScnRep::newEntityAtCentre(const char* catalogName) {
  int w = 0, h = 0;
  // Without a map the size stays 0 by 0, and newEntity then refuses the request for want of that
  // same map. A viewport of 801 by 600 gives the point 400, 300.
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->getViewport(mapArea, &w, &h);
  newEntity(catalogName, w / 2, h / 2);
}

void ScnRep::cloneEntity(const char* entityName) {
  if (replaying()) return;
  EntRep* e = findEntity(entityName);
  if (!e) return;
  double wx = 0, wy = 0;
  if (!e->screenDelta(10, 10, &wx, &wy)) return;
  EvtData payload = zeroPayload();
  putText(payload, 12, 80, e->name);
  // An entity with no catalog name sends "default", so the pointer given to putText is not null.
  putText(payload, 92, 32, e->catalogName ? e->catalogName : "default");
  putText(payload, 124, 32, e->baseClassName());
  payload.new_ent.x = (float)wx;
  payload.new_ent.y = (float)wy;
  guiEvents.push("_CloneEnt", "", &payload, 0, 0);
}

void ScnRep::removeEntity(const char* entityName) {
  if (replaying()) return;
  EntRep* e = findEntity(entityName);
  // An entity whose export record is in use is not removed: neither the request nor the local
  // removal takes place.
  if (!e || e->exportRec->in_use) return;
  e->select(0);
  EvtData payload = zeroPayload();
  // The id goes at 0, the type at 4 and the name at 8. The payload must be filled and posted
  // before removeRuntimeEntity, which may delete e, and nothing after that call may use e.
  const int32_t words[2] = {e->id, e->type};
  std::memcpy(payload.raw, words, sizeof words);
  putText(payload, 8, 80, e->name);
  guiEvents.push("_RemoveEnt", "", &payload, 0, 0);
  removeRuntimeEntity(e);
  guiState.selectedEntity = nullptr;
}

// Removes the object with e's id together with its members, and returns 0 when no object has that
// id. The three plugins are called first, while the object is still whole.
int ScnRep::removeRuntimeEntity(EntRep* e) {
  if (!e) return 0;
  EntRep* object = findEntityById(e->id);
  if (!object) return 0;
  callPlugin(PLG_Editor3D, 1, object, 38);
  callPlugin(PLG_ScenDraw, 1, object, 38);
  callPlugin(PLG_GfxDraw, 1, object, 38);
  // Members go from the last to the first. A successful recursive call takes m out of the list
  // through m->unit, and one that finds nothing leaves that to the explicit removeMember. The loop
  // ends only if each turn shortens the list, so m->unit has to point back to this object.
  while (object->members.nbElem() > 0) {
    EntRep* m = object->members.get(object->members.nbElem() - 1);
    if (!removeRuntimeEntity(m)) object->removeMember(m);
  }
  // The unit and the selection let go of the object before it may be deleted, so neither is left
  // with a dangling pointer.
  if (object->unit) object->unit->removeMember(object);
  if (guiState.selectedEntity == object) {
    guiState.selectedEntity = nullptr;
    highlighted = nullptr;
  }
  // A design entity or the player is not in this list. It loses its members and its unit above but
  // is not deleted, and the result is still 1.
  if (runtimeEntities.hasElem(object)) runtimeEntities.delItem(object, MDELETE);
  if (changeCounter) (*changeCounter)++;
  return 1;
}

// --- engine events --------------------------------------------------------------------------

namespace {

enum CreateResult { CREATE_DONE, CREATE_WARNED };

}  // namespace

// Applies one engine event by its name, in two chains of comparisons. Names of the first chain are
// handled and also passed on to the extra drawing plugin, names of the second are handled only
// here, and an unknown name is just passed on.
void ScnRep::dispatchRuntimeEvent(const EvtRecord* event) {
  if (!event) return;
  // Names of the record terminated whatever the engine wrote.
  char name[32], name2[80];
  copyFieldText(name, sizeof name, event->name, sizeof event->name);
  copyFieldText(name2, sizeof name2, event->name2, sizeof event->name2);
  // The leading words are read before the event is known, and their meaning depends on it: the
  // word at 4 is an export slot for a creation, a command for a track and the unit's id for
  // _JoinUnit. For a creation the word at 8 is the unit's id, so the text read from 8 means
  // nothing there.
  const int32_t id = wordAt(event, 0);
  const int32_t slot = wordAt(event, 4);
  const int32_t unitId = wordAt(event, 8);
  char text[80], text88[80];
  textAt(event, 8, 80, text, sizeof text);      // entity name of most events
  // This field ends at 88 + 128 = 216, where the number words of the track and symbol events
  // begin. Its text is cut to fit the 80 bytes of text88.
  textAt(event, 88, 128, text88, sizeof text88);

  bool handledFirst = true;
  const bool isNew = strcmp(name, "_NewEnt") == 0;
  const bool isClone = strcmp(name, "_CloneEnt") == 0;
  const bool isRestore = strcmp(name, "_RestoreEnt") == 0;
  if (isNew || isClone || isRestore) {
    char newName[80], catalogName[32], sourceName[32];
    textAt(event, 12, 80, newName, sizeof newName);
    textAt(event, 92, 32, catalogName, sizeof catalogName);
    textAt(event, 124, 32, sourceName, sizeof sourceName);
    // Each kind of creation has its own source: a catalog entry named at 92, an existing entity
    // named at 124, or the design entity that bears the new name itself.
    EntRep* source = isNew ? findCatalog(catalogName)
                     : isClone ? findEntity(sourceName)
                               : findDesignEntity(newName);
    // With no source or a slot of -1 nothing is built, but the event still goes on to the plugin.
    if (source && slot != -1) {
      // An id already taken is refused, since later events find entities by id. This return also
      // skips the plugin call and the change counter.
      if (findEntityById(id)) {
        linkLog("Warning %s(%d)", name, id);
        return;
      }
      EntRep* clone = source->cloneForRuntime();
      clone->bindExport(slot);
      if (isNew) {
        clone->setTypeRecursive(TT_Entity);
        // The mark stays at -99 while the new entity is joined to its unit, added and placed, and
        // becomes 0 at the end. For cloned and restored entities it is not touched here.
        clone->mark = -99;
      }
      // A unit id of 0 means no unit. An id that finds nothing is treated the same way, and
      // member_of is set to 0 so that the clone does not refer to an absent unit.
      EntRep* unitRt = unitId != 0 ? findEntityById(unitId) : nullptr;
      if (unitRt && unitRt != clone) {
        clone->setMemberOf(unitRt->id);
        unitRt->addMember(clone);
      } else {
        clone->setMemberOf(0);
      }
      addEntityWithId(clone, id, newName, 1);
      clone->placeAt(floatAt(event, 156), floatAt(event, 160), floatAt(event, 164));
      clone->followTerrain();
      if (isNew) clone->mark = 0;
    }
  } else if (strcmp(name, "_RemoveEnt") == 0) {
    EntRep* e = findEntityById(id);
    if (e) {
      removeRuntimeEntity(e);
    } else {
      linkLog("Cannot _RemoveEnt(%s, %d)", text, id);
    }
  } else if (strcmp(name, "_RenameEnt") == 0) {
    EntRep* e = findEntity(text);
    // An empty new name is ignored, so an entity cannot lose its name through this event.
    if (e && text88[0]) e->setName(text88, 1);
  } else if (strcmp(name, "_EntHTrack") == 0) {
    EntRep* e = findEntity(text);
    if (e) {
      const int32_t v1 = wordAt(event, 216), v2 = wordAt(event, 220), v3 = wordAt(event, 224);
      // Command 37 sets the track up with the three words, 38 calls the same setter with zeros,
      // and 39 and 41 act on a track that already exists.
      switch (slot) {   // the command word at 4
        case 37: e->setHistoryTrack(1, v1, v2, v3); break;
        case 38: e->setHistoryTrack(0, 0, 0, 0); break;
        case 39:
          if (e->track) e->track->clear();
          break;
        case 41:
          if (e->track) e->track->colour = v1;
          break;
        default: break;
      }
    }
  } else {
    handledFirst = false;
  }

  // True here for the events handled above, which the plugin must see as well. The second chain
  // sets it again only for a name it does not know.
  bool toExtraDraw = handledFirst;
  if (!handledFirst) {
    EntRep* e = nullptr;
    if (strcmp(name, "_EntFTrack") == 0) {
      if ((e = findEntity(text))) {
        const int32_t v1 = wordAt(event, 216), v2 = wordAt(event, 220), v3 = wordAt(event, 224);
        // The command numbers are those of _EntHTrack, but 39 has no effect on this track.
        if (slot == 37) e->setFutureTrack(1, v1, v2, v3);
        if (slot == 38) e->setFutureTrack(0, 0, 0, 0);
        if (slot == 41 && e->ftrack) e->ftrack->colour = v1;
      }
    } else if (strcmp(name, "_SymbolChange") == 0) {
      if ((e = findEntity(text))) {
        // Codes 3 and 4 take the text at 88 as a picture or symbol name; any other value is itself
        // the symbol code, kept in 16 bits. A scale of 0 means the size stays: code 7 with scale 0
        // sets symbolCode to 7 and leaves shapeSize alone.
        const int32_t code = wordAt(event, 216);
        if (code == 3)
          e->setPicture(text88, 0);
        else if (code == 4)
          e->bindSymbolByName(0, text88, 0);
        else
          e->symbolCode = (int16_t)code;
        const float scale = floatAt(event, 228);
        if (scale != 0) e->shapeSize = scale;
      }
    } else if (strcmp(name, "_MakeUnit") == 0) {
      if ((e = findEntityById(id))) e->makeUnit(slot);
    } else if (strcmp(name, "_FreeUnit") == 0) {
      if ((e = findEntityById(id))) e->freeUnit();
    } else if (strcmp(name, "_JoinUnit") == 0) {
      EntRep* member = findEntityById(id);
      EntRep* unitRt = findEntityById(slot);
      if (member && unitRt) unitRt->addMember(member);
    } else if (strcmp(name, "_LeaveUnit") == 0) {
      if ((e = findEntityById(id)) && e->unit) e->unit->removeMember(e);
    } else if (strcmp(name, "_RoutineDone") == 0) {
      // This event and _PlanDone name the entity in the record's second name, not in the payload.
      // The word at 0 is the plan point to flag.
      if ((e = findEntity(name2)) && e->plans) e->plans->flagPoint(id);
    } else if (strcmp(name, "_PlanDone") == 0) {
      if ((e = findEntity(name2)) && e->plans) e->plans->flagAll();
    } else if (strcmp(name, "_Restart") == 0) {
      restoreValues();
      callPlugin(PLG_GfxDraw, 1, nullptr, 13);
      callPlugin(PLG_Editor3D, 1, this, 16);
      callPlugin(PLG_GlobeDraw, 1, this, 16);
      callPlugin(PLG_ScenDraw, 1, this, 16);
      callPlugin(PLG_EntList, 1, this, 16);
    } else if (strcmp(name, "_MouseCursor") == 0) {
    } else if (strcmp(name, "_UpdReferenceTime") == 0) {
      // The values are saved before startDate is overwritten, and not again once savedDate is set,
      // so restoreValues can bring back the earlier ones on _Restart.
      if (linkRunIsLive() && !savedDate) saveValues();
      // The word is taken as unsigned before it is widened: the bits of -1 become 4294967295, not
      // a negative time.
      timeToDate((int64_t)(uint32_t)id, startDate);
    } else if (strcmp(name, "_LoadLayer") == 0 || strcmp(name, "_CleanLayer") == 0) {
      // Kind at 0, path at 8 (the layout the engine writes); the path is a bounded copy.
      const int load = name[1] == 'L';
      // name[1] is the letter after the underscore, L for load and C for clean. A clean request
      // goes out with an empty path, and its failure is not logged.
      char path[256] = "";
      if (load)
        copyFieldText(path, sizeof path, event->evt_dt.layer_file.path,
                      sizeof event->evt_dt.layer_file.path);
      const int kind = event->evt_dt.layer_file.kind;
      MapAreaSeam* maps = mapAreaSeam();
      if (!(maps && maps->layerRequest(mapArea, database, kind, load, path)) && load)
        linkLog("Layer %d: <%s> not loaded", kind, path);
    } else if (strcmp(name, "_CreateOrbit") == 0 || strcmp(name, "_UpdateOrbit") == 0 ||
               strcmp(name, "_DeleteOrbit") == 0) {
      // Orbit messages of the engine go to the navigation data's orbit list.
      if (OrbitHolder* orbits = databaseOrbits(database)) orbits->applyRuntimeMessage(event->evt_dt);
    } else if (strcmp(name, "_MeshData") == 0) {
      // The parts are offered the event in order until one accepts it.
      for (ScnPart* p : parts)
        if (p && p->onRuntimeEvent(event)) break;
    } else if (strcmp(name, "_FedUsedBy") == 0) {
      // +1 or -1 at 4, the entity's name at 8, the federation item's at 88 (read within their
      // fields above); anything unknown is logged and dropped.
      EntRep* user = findEntity(text);
      NetworksDbPart* networks = database ? database->networksPart() : nullptr;
      if ((slot != 1 && slot != -1) || !user || !networks ||
          !networks->onUsedBy(slot, user, text88))
        linkLog("_FedUsedBy %d: entity <%s> or item <%s> unknown; dropped", (int)slot, text,
                text88);
    } else {
      toExtraDraw = true;
    }
  }
  if (toExtraDraw) {
    // The event is const, so the scenario's address is written into a copy. That copy lives on the
    // stack, and the plugin must not keep a pointer to it after the call.
    EvtRecord copy = *event;
    ScnRep* self = this;
    std::memcpy(copy.reserved, &self, sizeof self);
    callPlugin(PLG_ExtraDraw, 1, &copy, 26);
  }
  if (changeCounter) (*changeCounter)++;
}

// --- graphics and interface messages --------------------------------------------------------

void ScnRep::applyGraphicsRecord(GphItem* record) {
  if (record) {
    record->ctime = rtc_shm ? rtc_shm->current_time : 0.0f;
    char first[80], second[80];
    copyFieldText(first, sizeof first, record->att1, sizeof record->att1);
    copyFieldText(second, sizeof second, record->att2, sizeof record->att2);
    // An empty name leaves the attachment set by an earlier record in place, so it carries over
    // from one record to the next.
    if (first[0]) ogl_drw.gfx_att1 = findEntity(first);
    if (second[0]) ogl_drw.gfx_att2 = findEntity(second);
  }
  callPlugin(PLG_GfxDraw, 1, record, 13);
}

namespace {

// The value text (at 164) and the variable name (at 4) of an interface message, terminated.
struct IfcTexts {
  char value[80];
  char variable[80];
  explicit IfcTexts(const IfcMessage* m) {
    copyFieldText(value, sizeof value, m->name, sizeof m->name);
    copyFieldText(variable, sizeof variable, m->value, sizeof m->value);
  }
};

// Takes messages up to and including the next kind 0; false when the ring ran dry first.
void skipGroup(RtInterface* ring) {
  // Leaves the ring at the start of the next group, so the rest of a refused group is not read as
  // a new header. A null ring counts as empty.
  for (;;) {
    const IfcMessage* m = ring ? ring->pop() : nullptr;
    if (!m || m->code == 0) return;
  }
}

// Sets the variables of cls from the following messages up to and including kind 0.
void setVariables(CInterface* cls, RtInterface* ring) {
  for (;;) {
    const IfcMessage* m = ring ? ring->pop() : nullptr;
    if (!m) return;
    const int code = m->code;
    // Kind 83 opens a nested interface: three more messages are taken and dropped, then the values
    // up to its own kind 0 go to the inner class. With kinds 5, 83, three dropped, 5, 0, 5, 0, the
    // first 5 and the last two messages set variables of cls, and the 5 and 0 between them set
    // those of the inner one.
    if (code == 83) {
      IfcTexts t(m);
      UsrInterface* nested = cls ? cls->getUsrInterface(t.value) : nullptr;
      CInterface* inner = nested ? nested->get(nullptr) : nullptr;
      for (int k = 0; k < 3; k++)
        if (!ring->pop()) return;
      // An unknown nested interface still has its values taken off the ring. Otherwise its kind 0
      // would end the outer group too early.
      if (!inner) {
        skipGroup(ring);
      } else {
        setVariables(inner, ring);
      }
      continue;
    }
    IfcTexts t(m);
    if (cls) cls->setValue(t.variable, t.value);
    // The test comes after setValue because the closing message carries a value of its own.
    if (code == 0) return;
  }
}

}  // namespace

// Follows a group of messages down from the entity (kind 14) to a plan point (93) or child object,
// then to an interface class (82), and last to the values. Returns 1 once values are handed to an
// interface, else 0. When a step fails, the rest of the group is skipped, unless the message just
// read was the closing kind 0.
int ScnRep::applyIfcMessage(const IfcMessage* first, RtInterface* ring) {
  if (!first) return 0;
  IfcTexts head(first);
  EntRep* e = first->code == 14 ? findEntity(head.value) : nullptr;
  if (first->code == 0) return 0;
  if (!e) {
    skipGroup(ring);
    return 0;
  }
  const IfcMessage* m = ring ? ring->pop() : nullptr;
  if (!m) return 0;
  IfcTexts target(m);
  const int kind = m->code;
  if (kind == 0) return 0;
  PlanPoint* point = nullptr;
  Base* child = nullptr;
  if (kind == 93) {
    char* end = nullptr;
    // A point is looked up only if at least one digit was read: "12abc" looks for 12, while "abc"
    // finds no point and the group is skipped.
    const long n = strtol(target.value, &end, 10);
    if (e->plans && end != target.value) point = e->plans->findId((int)n);
  } else {
    child = e->findChild(kind, target.value, nullptr);
  }
  if (!point && !child) {
    skipGroup(ring);
    return 0;
  }
  m = ring->pop();
  if (!m) return 0;
  if (m->code != 82) {
    if (m->code != 0) skipGroup(ring);
    return 0;
  }
  IfcTexts cls(m);
  BaseObj* coded = child ? dynamic_cast<BaseObj*>(child) : nullptr;
  UsrInterface* set = point ? point->params : coded ? coded->getInterface() : nullptr;
  // A plan point uses the default class of its parameters and ignores the class name in the
  // message; a child object needs the class of that name.
  CInterface* ifc = set ? (point ? set->get(nullptr) : set->get(cls.value)) : nullptr;
  if (!ifc) {
    skipGroup(ring);
    return 0;
  }
  setVariables(ifc, ring);
  return 1;
}

// --- drawing --------------------------------------------------------------------------------

void ScnRep::draw(OpenGlLib* context, int mode) {
  Database* db = database ? database : currentDatabase();
  if (!db || !context) return;
  PluginTable& plg = db->plugins;
  // Mode 2 leaves out the grid, the roads and the scenario plugin. The overlay below needs mode 0
  // and a globe.
  if (mode != 2) {
    plg.call(PLG_GridDraw, context, this, 0);
    if (roads) roads->draw(context);
    plg.call(PLG_ScenDraw, context, this, 0);
  }
  if (mode == 0 && globe) plg.call(PLG_OvrlyDraw, context, this, 2);
  // Features are left out in edit states 3 and 9 to 11, so states 8 and 12 still show them.
  if (features && editState != 3 && (editState < 9 || editState > 11)) features->draw(context);
  // Meshes, then winds.
  for (ScnPart* p : parts)
    if (p) p->draw(context);
  if (ValidationSet* v = validationSetOf(db)) v->drawAll(context, linkRunIsLive() ? 35 : 0);
  plg.call(PLG_GfxDraw, context, this, 0);
  plg.call(PLG_ExtraDraw, &ogl_drw, this, 0);
  if (displayFlags[0]) {
    // The entities' names are drawn together once every symbol is down (so a name is never
    // hidden under a neighbour's symbol); their symbols, tracks and crosses are gathered and
    // drawn together too, each over the ones before it as if drawn at once.
    context->beginTextBatch();
    context->beginShapeBatch();
    // A live run draws the runtime clones, otherwise the design entities are drawn. Drawing both
    // would show an entity twice.
    if (linkRunIsLive()) {
      for (int i = 0; i < runtimeEntities.nbElem(); i++) {
        EntRep* e = runtimeEntities.get(i);
        if (e) e->drawFrame(context);
      }
    } else {
      for (int i = 0; i < entities.nbElem(); i++) {
        EntRep* e = entity(i);
        if (e && e->scenario && e->exportRec) e->drawFrame(context);
      }
    }
    // The batches close in the reverse of the order they were opened, shapes before texts, so that
    // the names end up on top.
    context->endShapeBatch();
    context->endTextBatch();
  }
  // Stands outside the displayFlags test, so the notice appears even when the entities are
  // switched off.
  if (Base::locked) {
    context->setColor(1.0f, 1.0f, 0.0f);
    context->drawText(10, 56, " Locked! ", 4);
  }
}

int ScnRep::drawByMode(OpenGlLib* context, int mode, int code) {
  Database* db = database ? database : currentDatabase();
  if (!db) return 0;
  const PluginId slot = mode == 3 ? PLG_Editor3D : mode == 2 ? PLG_GlobeDraw : PLG_ScenDraw;
  db->plugins.call(slot, context, this, code);
  if (ValidationSet* v = validationSetOf(db)) v->drawAll(context, code);
  return 0;
}

void ScnRep::drawValidation(int mode) {
  // The engine process has no drawing to do here.
  if (kernelIsEngine()) return;
  Database* db = database ? database : currentDatabase();
  if (ValidationSet* v = validationSetOf(db)) v->drawAll(&ogl_drw, mode);
}

void ScnRep::notifyViewChange() {
  for (ScnPart* p : parts)
    if (p) p->viewChanged();
  callPlugin(PLG_GfxDraw, 0, this, 32);
  callPlugin(PLG_ExtraDraw, 0, this, 32);
}

void ScnRep::refreshView(int mode) {
  (void)mode;
  // Layers and roads are brought up to date before notifyViewChange tells the parts and plugins,
  // so these do not react to the old ones.
  if (MapAreaSeam* maps = mapAreaSeam(); maps && mapArea) maps->reloadLayers(mapArea);
  if (roads) roads->refreshView();
  if (linkRunIsLive())
    for (int i = 0; i < runtimeEntities.nbElem(); i++) {
      EntRep* e = runtimeEntities.get(i);
      if (e) e->drawTrack(&ogl_drw);
    }
  notifyViewChange();
}

// --- features -------------------------------------------------------------------------------

void ScnRep::unhookPlansFrom(Feature* feature) {
  // Covers the design entities, the runtime clones and the player. A holder left out could keep a
  // plan hooked to the feature after it is gone.
  for (int i = 0; i < entities.nbElem(); i++)
    if (entity(i)) entity(i)->unhookPlans(feature);
  for (int i = 0; i < runtimeEntities.nbElem(); i++)
    if (runtimeEntities.get(i)) runtimeEntities.get(i)->unhookPlans(feature);
  player.unhookPlans(feature);
}

void ScnRep::updatePlanHooks() {
  for (int i = 0; i < entities.nbElem(); i++)
    if (entity(i)) entity(i)->updatePlanHooks();
  player.updatePlanHooks();
}

Feature* ScnRep::findFeature(int kindId, int featureId) {
  return features ? features->findFeature(kindId, featureId) : nullptr;
}

int ScnRep::usesFeatures() { return features && features->featureCount() > 0 ? 1 : 0; }

int ScnRep::featureCount() { return features ? features->featureCount() : 0; }

void ScnRep::bindFeatures() {
  // The feature set gets its own eventSink back, so binding it to this scenario does not change
  // where its events go.
  if (features) features->bind(database, this, features->eventSink);
}
