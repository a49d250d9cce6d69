// The runtime scenario's services by name: look-ups, freezing and switching entities, names
// for templates, picking an entity at a screen point of the map area, the map view, and
// messages for the GUI. Also `TempText`.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/type_codes.h"
#include "database/scenario.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/rtc.h"
#include "link/link_attach.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "maps/terrain_rep.h"
#include "navigation/wind_zone.h"

namespace {

// Incremented before each use, so the first template made gets suffix 1. No code here sets it
// back, so numbers keep rising when another scenario takes over.
int templateCounter = 0;  // shared by every scenario

// The map area's view factor (zoom times scale, in pixels per metre).
float viewFactor(const TerrainRep* t) { return t->scale * t->pixelsPerMetre; }

}  // namespace

// Picks the container by type code. Both wind types share one container, so the kind is passed on
// to tell an area from a tube. An unlisted kind gives null, the same answer as an unknown name.
void* Cv_Scenario::find(int kind, const char* name) {
  if (!name) return nullptr;
  switch (kind) {
    case TT_Entity: return findEntity(name);
    case TT_Feature: return features.findByName(name);
    case TT_Mesh: return meshes.findByName(name);
    case WIND_AREA_TYPE:
    case WIND_TUBE_TYPE: return winds.find(kind, name);
    default: return nullptr;
  }
}

Feature* Cv_Scenario::findFeature(const char* name) { return name ? features.findByName(name) : nullptr; }

Cv_Entity* Cv_Scenario::findCatalog(int catalogId) { return templates.findById(catalogId); }

// The answer tells whether the name was found, not whether the state changed: freezing an entity
// that is already frozen still gives 1.
int Cv_Scenario::freezeEntity(const char* name) {
  Cv_Entity* e = findEntity(name);
  if (e) e->freeze();
  return e ? 1 : 0;
}

int Cv_Scenario::unfreezeEntity(const char* name) {
  Cv_Entity* e = findEntity(name);
  if (e) e->unfreeze();
  return e ? 1 : 0;
}

int Cv_Scenario::switchEntity(const char* name, int mode) {
  Cv_Entity* e = findEntity(name);
  if (!e) return 0;
  // Each mode acts only on an entity in the opposite state, so repeating a switch does not
  // activate or deactivate twice. Any other mode changes nothing, yet the answer is still 1
  // because the entity exists.
  if (mode == 1 && e->disabled) e->activate(event, this);
  if (mode == 2 && !e->disabled) e->deactivate(QUIT);
  return 1;
}

const char* Cv_Scenario::templateName(BaseItem* base) {
  if (!base) return nullptr;
  char* text = strGetNew(80);
  // At most 60 characters of the name are kept, so name, underscore, a ten-digit number and the
  // terminator need 72 of the 80 bytes. A base named "Tank" gives "Tank_1" on the first call; one
  // without a name gives "_1".
  std::snprintf(text, 80, "%.60s_%d", base->name ? base->name : "", ++templateCounter);
  return text;
}

Cv_Entity* Cv_Scenario::pickEntity(int sx, int sy) {
  const TerrainRep* t = static_cast<const TerrainRep*>(terrain.db);
  if (!t) return nullptr;
  for (int i = 0; i < entities.count(); i++) {
    Cv_Entity* e = entities.get(i);
    const float px = t->toScreenX(e->pos.x);
    const float py = t->toScreenY(e->pos.y);
    // The hit box is 40 pixels wide but shifted from the entity's point: 10 left and 10 down. For
    // an entity drawn at (100, 100), sx from 71 to 109 and sy from 91 to 129 hit. The first match
    // in list order wins, even if a later entity is nearer.
    if (std::fabs(px - 10.0f - static_cast<float>(sx)) < 20.0f &&
        std::fabs(py + 10.0f - static_cast<float>(sy)) < 20.0f) {
      return e;
    }
  }
  return nullptr;
}

Cv_Entity* Cv_Scenario::pickEntity(const WCoord& at) {
  const TerrainRep* t = static_cast<const TerrainRep*>(terrain.db);
  if (!t) return nullptr;
  // The casts drop the fraction of a pixel, which the box of the other overload easily absorbs.
  return pickEntity(static_cast<int>(t->toScreenX(at.x)), static_cast<int>(t->toScreenY(at.y)));
}

void Cv_Scenario::leaveRoads(Cv_Entity* e) {
  if (e) roads.removeVehicle(e);
}

void Cv_Scenario::resize() {
  init(RESIZE, nullptr);
  if (player) player->resize();
  entities.resize();
  refreshMapObjects();
  // Without terrain the player, entities and map objects are still resized; just the navigation
  // drawing and the view update are skipped.
  if (TerrainRep* t = static_cast<TerrainRep*>(terrain.db)) {
    navigation.draw(t);
    t->updateView(VIEW_CHANGED);
  }
}

// setPan and setViewSize call this after storing their new view values, so the map objects are
// refreshed against the current view.
void Cv_Scenario::refreshMapObjects() {
  features.relinkItems();
  meshes.refresh();
  winds.refresh();
}

void Cv_Scenario::drawMap(OpenGlLib* context) { features.draw(context); }

void Cv_Scenario::setPan(int dx, int dy) {
  TerrainRep* t = static_cast<TerrainRep*>(terrain.db);
  if (!t) return;
  // The pan is replaced, not added to. With scale 2 and 3 pixels per metre the factor is 6, so dx
  // 10 gives panX 60 however often it is set.
  t->panX = static_cast<float>(dx) * viewFactor(t);
  t->panY = static_cast<float>(dy) * viewFactor(t);
  refreshMapObjects();
}

void Cv_Scenario::setViewSize(int width, int height) {
  TerrainRep* t = static_cast<TerrainRep*>(terrain.db);
  if (!t) return;
  t->setDesignSize(width, height);
  t->setSize(width, height);
  refreshMapObjects();
}

void pushInfoMessage(const char* eventName, const char* name2, const char* text, int sourceKind) {
  if (!cv_rtc) return;
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  putFieldText(payload.message.value, sizeof payload.message.value, text ? text : "");
  const int32_t kind[2] = {sourceKind, 0};
  // The source kind goes in as two 32-bit words at byte 256, the second zero. It is written after
  // the text, so the text cannot overwrite it.
  std::memcpy(payload.raw + 256, kind, sizeof kind);
  simEvents.push(eventName, name2, &payload, EVT_INFO_CODE, 0);
}

void Cv_Scenario::sendMessage(const char* text) { pushInfoMessage(getName(), "", text, TT_Scenario); }

void Cv_Scenario::setReferenceTime(int64_t time) {
  if (db) ScnRep::timeToDate(time, db->startDate);
  EvtData payload;
  std::memset(&payload, 0, sizeof payload);
  // The date above is computed from the full 64-bit time, while the event carries its low 32 bits
  // in the first word; the rest of the payload stays zero.
  const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(time & 0xffffffffu));
  std::memcpy(payload.raw, &low, sizeof low);
  simEvents.push("_UpdReferenceTime", "", &payload, 0, 0);
}

// ---- temporary texts ------------------------------------------------------------------------------

void TempText::set(const char* source) {
  if (!source) {
    text = nullptr;
    return;
  }
  const size_t n = std::strlen(source);
  text = strGetNew(static_cast<int>(n + 1));
  std::memcpy(text, source, n + 1);
}

TempText& TempText::append(const char* more) {
  if (!more) return *this;
  if (text) {
    // strAdd's result replaces the pointer, since the joined text may lie elsewhere. A first
    // append has no text to join and goes through set.
    text = strAdd(text, more);
  } else {
    set(more);
  }
  return *this;
}

int Cv_Scenario::recordEntities(Event* event) {
  Logger* logger = cv_rtc ? cv_rtc->logger : nullptr;
  if (!logger || !logger->inMode(RTC_LoggerRecording)) return 0;
  for (int i = 0; i < entities.count(); i++) {
    // Disabled entities are recorded too. The answer 1 means the logger was recording, even if the
    // list is empty.
    Cv_Entity* e = entities.get(i);
    logger->logRestore(e->getName(), event, e->id);
  }
  return 1;
}
