// The runtime GUI's handlers.
#include "rundesk/desk.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/temp_strings.h"
#include "core/time_texts.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/gui_state.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "database/validation_set.h"
#include "dbobj/base.h"
#include "dbobj/repository.h"
#include "hmi/sprite_mgr.h"
#include "install/install.h"
#include "draw/opengl_lib.h"
#include "link/engine_notices.h"
#include "link/link_attach.h"
#include "link/ring_records.h"
#include "link/rt_events.h"
#include "link/shared_word.h"
#include "maps/terrain_rep.h"
#include "platform/clock.h"
#include "rundesk/catalogues.h"
#include "rundesk/launcher.h"
#include "rundesk/pump.h"

namespace {

// The design revision bumped on entering and on leaving one of the desk's actions: anything the
// action changes makes the entities' kept checks stale (see Rundesk::paint).
struct DesignTouch {
  DesignTouch() { bumpDesignRevision(); }
  ~DesignTouch() { bumpDesignRevision(); }
  DesignTouch(const DesignTouch&) = delete;
  DesignTouch& operator=(const DesignTouch&) = delete;
};

Rundesk* instance = nullptr;
constexpr int kAllTypes = 1112;

int32_t controlWord(int32_t RtcSharedMem::*word) {
  return rtc_shm ? wordLoad(&(rtc_shm->*word)) : 0;
}
void setControlWord(int32_t RtcSharedMem::*word, int32_t value) {
  if (rtc_shm) wordStore(&(rtc_shm->*word), value);
}

bool live() { return linkRunIsLive(); }

// A map area without layer data, none of whose scenario's entities lies inside it, is laid
// over the entities (with a quarter of their spread around them), so that the loaded scenario
// shows on the map.
void fitBareMap(ScnRep* s) {
  TerrainRep* map = s ? s->mapArea : nullptr;
  if (!map || map->hasLayerData() || s->entityCount() == 0) return;
  for (int i = 0; i < s->entityCount(); i++) {
    const EntityExport* r = s->entity(i)->exportRec;
    if (map->isInBounds(WCoord(r->x, r->y, r->z, map->minBound.ctype))) return;
  }
  map->computeBounds(1);
  WCoord lo = map->minBound, hi = map->maxBound;
  const double mx = (hi.x - lo.x) * 0.25 + 100.0, my = (hi.y - lo.y) * 0.25 + 100.0;
  lo.x -= mx;
  lo.y -= my;
  hi.x += mx;
  hi.y += my;
  map->setBounds(lo, hi);
}

}  // namespace

int guiDiagramScrolled() { return guiState.diagramScrolled; }
int guiScrollX() { return guiState.scrollX; }
int guiScrollY() { return guiState.scrollY; }

Rundesk::Rundesk(DeskLists* lists) : lists_(lists) {
  instance = this;
  // Every database the GUI loads is read with the design kernel's members.
  installDesignKernel();
  // Every enabled sprite kind of the catalogue, before the first database makes its managers.
  SpriteConfig::loadCatalogue();
  // The process-wide repository of reusable objects.
  repository_ = new Repository;
}

Rundesk::~Rundesk() {
  destroyView();
  delete repository_;
  // The sprite kinds the constructor loaded, once no database holds their managers.
  SpriteConfig::unloadAll();
  if (instance == this) instance = nullptr;
}

void Rundesk::tell(const std::string& text) {
  lastMessage_ = text;
  if (logFile) {
    std::fprintf(logFile, "%s\n", text.c_str());
    std::fflush(logFile);
  }
  if (lists_) lists_->message(text.c_str());
}

void Rundesk::resetToolHook() {
  if (instance) instance->toolState_ = TOOL_NONE;
}

void Rundesk::clearSelectionHook() {
  if (!instance) return;
  instance->scenario_ = nullptr;
  instance->selection_ = nullptr;
  instance->previous_ = nullptr;
  guiState.currentScenario = nullptr;
  guiState.selectedEntity = nullptr;
}

int Rundesk::createView(int width, int height) {
  const DesignTouch touch;
  width_ = width;
  height_ = height;
  Preferences* prefs = preferences();
  // The database object is there before the attach: its options hold the link's switches.
  db_ = new Database;
  GuiLinkSetup setup;
  setup.settingsLoaded = prefs->settingsMissing ? 0 : 1;
  setup.monitorLink = db_->options.monitorSwitch;
  setup.interfaceLink = db_->options.interfaceSwitch;
  setup.entityPoolSize = prefs->rtEntPoolSize;
  setup.simEventPool = prefs->simEvtPoolSize;
  setup.guiEventPool = prefs->guiEvtPoolSize;
  setup.resetToolState = resetToolHook;
  setup.openLog = openGuiLog;
  setup.clearSelection = clearSelectionHook;
  attached_ = attachLink(setup);
  loadFeatureList("features.lst", true);
  loadFeatureList("features_user.lst");
  ogl_drw.setInterface(&toolState_, nullptr, nullptr, nullptr, &selectRect_, &zoomRect_, rtc_shm,
                       logFile);
  ogl_drw.setViewport(width, height);

  const char* install = getCorvaneDir();
  if (!install || !*install) {
    delete db_;
    db_ = nullptr;
    tell("CORVANE_DIR is not set: there is no install folder to load the database \"viredored\" "
         "from; the map window is not created");
    return -1;
  }
  const int fits = std::snprintf(prefs->pluginFolder, sizeof prefs->pluginFolder, "%s/plugins",
                                 install);
  if (fits < 0 || fits >= static_cast<int>(sizeof prefs->pluginFolder)) {
    // Cut to its field, every folder below the install would name another place.
    delete db_;
    db_ = nullptr;
    tell("CORVANE_DIR is " + std::to_string(std::strlen(install)) + " characters long: the " +
         "install folder may be at most " +
         std::to_string(sizeof prefs->pluginFolder - sizeof "/plugins") +
         "; the map window is not created");
    return -1;
  }
  const std::string first = std::string(install) + "/data/db/console";
  const std::string second = std::string(install) + "/data/samples/console";
  // The samples are the fallback: the first folder is tried only when it holds the database,
  // so that a run from the samples does not begin with a failed load in the log.
  const bool firstHoldsIt = fileExists((first + "/viredored/viredored.db").c_str());
  if (!(firstHoldsIt && db_->load(first.c_str(), "viredored")) &&
      !db_->load(second.c_str(), "viredored")) {
    std::string why = "Cannot load the database \"viredored\" from " + first + " or " + second;
    if (db_->messages && *db_->messages) why += std::string(": ") + db_->messages;
    why += "; the map window is not created";
    delete db_;
    db_ = nullptr;
    tell(why);
    return -1;
  }
  db_->bindDrawContext();
  // The attach wrote the entity-pool switch before any database was loaded: the loaded
  // database's option decides it, so that the runtime entities read their engine's records.
  if (upd_shm) wordStore(&upd_shm->pool_switch, db_->options.entityPoolFlag ? 1 : 0);
  scenario_ = nullptr;
  guiState.currentScenario = nullptr;
  return 0;
}

void Rundesk::destroyView() {
  const DesignTouch touch;
  if (db_) {
    db_->clear();
    delete db_;
    db_ = nullptr;
  }
  scenario_ = nullptr;
  selection_ = previous_ = nullptr;
  guiState.currentScenario = nullptr;
  guiState.selectedEntity = nullptr;
  if (attached_) quitLink();
  attached_ = 0;
}

void Rundesk::fillScenarios() {
  const DesignTouch touch;
  if (!lists_) return;
  lists_->clear(IDC_SCENARIOS);
  if (!db_) return;
  for (int i = 0; i < db_->scenarios.nbElem(); i++)
    lists_->add(IDC_SCENARIOS, db_->scenarios.get(i)->name);
}

void Rundesk::paint(int width, int height) {
  width_ = width;
  height_ = height;
  if (ogl_drw.vpWidth != width || ogl_drw.vpHeight != height) ogl_drw.setViewport(width, height);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  const int bg = db_ ? db_->options.mapBackground : 0;
  auto setBackground = [bg] {
    ogl_drw.setScreenBackground((bg & 0xff) / 255.0f, ((bg >> 8) & 0xff) / 255.0f,
                                ((bg >> 16) & 0xff) / 255.0f);
  };
  // A frame clears with the colour the frame before it set; the first frame after Load has
  // no such frame of its scenario and clears with the database's background, not the black
  // of the frames without a scenario.
  if (scenario_ && justLoaded_) setBackground();
  justLoaded_ = 0;
  ogl_drw.beginFrame();
  if (!scenario_) {
    ogl_drw.setScreenBackground(0, 0, 0);
    ogl_drw.setColor(1.0f, 1.0f, 1.0f);
    ogl_drw.drawBoxedText(10, height - 30, "Select a scenario and click Load", 5);
  } else {
    setBackground();
    guiState.selectedEntity = selection_;
    // Between two frames the design changes only inside the desk's actions and the pump, which
    // bump the design revision: the entities' checks are asked again only then.
    EntBase::reuseChecks(true);
    scenario_->draw(&ogl_drw, 0);
    EntBase::reuseChecks(false);
  }
  checkEngineGone();
  if (live()) {
    char status[128];
    std::snprintf(status, sizeof status, "%s - %d hz",
                  secondsToDuration(rtc_shm ? floatLoad(&rtc_shm->current_time) : 0.0f),
                  controlWord(&RtcSharedMem::eff_freq));
    ogl_drw.setColor(1.0f, 0.0f, 1.0f);
    ogl_drw.drawBoxedText(300, 50, status, 5);
    if (pumpEngine(scenario_, db_, pumpSettings(db_)) != 0) bumpDesignRevision();
    // Entities the engine made or removed (Create, Delete, its own) show in the list.
    if (scenario_ && scenario_->runtimeEntities.changes != runtimeListed_) refreshEntities();
  }
  TerrainRep* map = scenario_ ? scenario_->mapArea : nullptr;
  if (map && map->zoom != 1.0f) {
    char text[64];
    std::snprintf(text, sizeof text, "zoom: %.2f", map->getScale());
    ogl_drw.setColor(0.0f, 0.0f, 0.0f);
    ogl_drw.drawText(10, height - 30, text, 5);
  }
  auto outline = [](const GuiRect& r, float red, float green, float blue) {
    glColor3f(red, green, blue);
    glBegin(GL_LINE_LOOP);
    glVertex2f(r.left, r.top);
    glVertex2f(r.right, r.top);
    glVertex2f(r.right, r.bottom);
    glVertex2f(r.left, r.bottom);
    glEnd();
  };
  if (toolState_ == TOOL_SELECT_RECT) outline(selectRect_, 0.6f, 0.4f, 0.4f);
  if (toolState_ == TOOL_ZOOM_RECT) outline(zoomRect_, 0.4f, 0.6f, 0.4f);
  ogl_drw.endFrame();
}

double Rundesk::frameInterval() const {
  // A run that is starting, running, pausing, paused, resuming or stopping: the engine moves
  // the state word on by itself, and each frame pumps what it sent. The map redraws
  // continuously then, at the frame clock's ticks, whatever the engine's rate: the pictures
  // between two steps move the view, the selection and the tracks on, and a pump finds the
  // rings empty at little cost.
  const int32_t mode = controlWord(&RtcSharedMem::sim_mode);
  if (!live() && (mode < RTC_Starting || mode > RTC_Stopping)) return 0.0;
  return 1.0 / kLiveFrameRate;
}

void Rundesk::dialogPaint() {
  if (selectionChanged_ && !live() && scenario_ && lists_) {
    const int row = scenario_->entities.indexOf(selection_);
    if (row >= 0) lists_->setCurrent(IDC_ENTITIES, row);
  }
  selectionChanged_ = 0;
}

void Rundesk::refreshEntities() {
  const DesignTouch touch;
  if (!scenario_ || !lists_) return;
  runtimeListed_ = scenario_->runtimeEntities.changes;
  lists_->clear(IDC_ENTITIES);
  if (live()) {
    for (int i = 0; i < scenario_->runtimeEntities.nbElem(); i++)
      lists_->add(IDC_ENTITIES, scenario_->runtimeEntities.get(i)->name);
  } else {
    for (int i = 0; i < scenario_->entityCount(); i++)
      lists_->add(IDC_ENTITIES, scenario_->entity(i)->name);
  }
}

void Rundesk::load() {
  const DesignTouch touch;
  if (!db_ || !lists_) return;
  const int row = lists_->current(IDC_SCENARIOS);
  if (row < 0 || row >= db_->scenarios.nbElem()) return;
  scenario_ = db_->scenarios.get(row);
  guiState.currentScenario = scenario_;
  scenario_->select(1);
  if (ValidationSet* validation = dynamic_cast<ValidationSet*>(db_->validation))
    validation->clearQueues();
  scenario_->update();
  justLoaded_ = 1;
  fitBareMap(scenario_);
  scenario_->resize(width_, height_);
  db_->resizeView(width_, height_);
  refreshEntities();
}

void Rundesk::selectEntity() {
  const DesignTouch touch;
  if (!scenario_ || !lists_) return;
  const int row = lists_->current(IDC_ENTITIES);
  if (row < 0) return;
  scenario_->unselectAll(kAllTypes);
  EntRep* e = nullptr;
  if (live())
    e = row < scenario_->runtimeEntities.nbElem() ? scenario_->runtimeEntities.get(row) : nullptr;
  else
    e = row < scenario_->entityCount() ? scenario_->entity(row) : nullptr;
  selection_ = e;
  if (e) e->select(1);
}

void Rundesk::deleteEntity() {
  const DesignTouch touch;
  if (!scenario_) return;
  if (EntRep* e = dynamic_cast<EntRep*>(selection_)) {
    if (live())
      scenario_->removeEntity(e->name);
    else
      scenario_->deleteEntity(e);
    selection_ = previous_ = nullptr;
    guiState.selectedEntity = nullptr;
  }
  refreshEntities();
}

void Rundesk::create() {
  const DesignTouch touch;
  if (!scenario_ || !lists_) return;
  const int row = lists_->current(IDC_CATALOG);
  if (row < 0) return;
  if (row >= scenario_->catalogCount()) {
    selection_ = nullptr;
    refreshEntities();
    return;
  }
  EntRep* entry = scenario_->catalog->get(row);
  if (live()) {
    scenario_->newEntityAtCentre(entry->name);
  } else if (EntRep* copy = dynamic_cast<EntRep*>(entry->duplicate())) {
    copy->setTypeRecursive(TT_Entity);
    copy->fromCatalog = 1;
    scenario_->insertEntity(copy, 0);
  }
  refreshEntities();
}

int Rundesk::start() {
  const DesignTouch touch;
  if (!scenario_ || !db_) return 0;
  // A run under way (this dialog's or another's on the same blocks) has its engine: a second
  // one launched onto the blocks would run beside it.
  const int32_t state = controlWord(&RtcSharedMem::sim_mode);
  if (state >= RTC_Starting && state <= RTC_Stopping) {
    tell("START refused: a run is under way on this link (state " + std::to_string(state) +
         "); STOP it first");
    return 0;
  }
  strGetReset();
  if (!db_->writeRuntime()) {
    tell(std::string("START: the runtime export could not be written into ") +
         db_->options.getBuildPath());
    return 0;
  }
  // An engine that a scenario kept from the last run waits, ready, for the next start: no
  // second engine is launched onto the same blocks. Otherwise the state word is cleared before
  // the launch, so that only the new engine's own "ready" ends the wait (the GUI's attach
  // leaves it reading ready).
  const bool engineWaiting =
      controlWord(&RtcSharedMem::sim) == 1 && controlWord(&RtcSharedMem::sim_mode) == RTC_Idle;
  // What the last run's engine sent after the GUI stopped reading (the removals of its stop
  // among it) belongs to no entity of the new run.
  discardEngineRecords();
  if (!engineWaiting) {
    // An engine that STOP told to quit may still be on its way out, and its last words (state
    // 9, run word 0) would end the new engine's run: the launch waits, a bounded time, until
    // nothing but this GUI holds the control block.
    for (int waitedOut = 0; linkControlHolders() > 1 && waitedOut < quitWaitMs; waitedOut += 100)
      clockSleepMs(100);
    // Still held: an engine that does not quit (or another GUI on the same keys) would share
    // the blocks with the one launched now.
    if (linkControlHolders() > 1) {
      char text[256];
      std::snprintf(text, sizeof text,
                    "START refused: another process still holds this link's control block "
                    "after %g s (an engine that did not quit?); end it, then START again",
                    quitWaitMs / 1000.0);
      tell(text);
      return 0;
    }
    setControlWord(&RtcSharedMem::sim_mode, RTC_Fresh);
    std::string why;
    if (writeStartBatch(db_, &why) < 0) {
      tell(why);
      return 0;
    }
  }
  int waited = 0;
  do {
    clockSleepMs(500);
    waited += 500;
  } while (controlWord(&RtcSharedMem::sim_mode) != RTC_Idle && waited < startWaitMs);
  if (controlWord(&RtcSharedMem::sim_mode) != RTC_Idle) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "The engine \"%s\" did not report ready within %d s; see its log sim_out.txt "
                  "in the install folder",
                  db_->options.targetName, startWaitMs / 1000);
    tell(text);
    return 0;
  }
  // What the engine sent while it started: an engine that could load no runtime export says
  // so there, and is not given a run; the rest is handed on once the run is set up, as the
  // first frame's pump would.
  std::vector<EvtRecord> early;
  std::string noDatabase;
  for (int n = 0; simEvents.isBound() && simEvents.pending() > 0 && n < 1000; n++) {
    const EvtRecord* e = simEvents.pop();
    if (!e) break;
    char name[sizeof e->name + 1], title[sizeof e->name2 + 1];
    copyFieldText(name, sizeof name, e->name, sizeof e->name);
    copyFieldText(title, sizeof title, e->name2, sizeof e->name2);
    if (e->code == EVT_INFO_CODE && std::strcmp(name, "RTC") == 0 &&
        std::strcmp(title, kNoDatabaseTitle) == 0) {
      char text[sizeof e->evt_dt.message.value + 1];
      copyFieldText(text, sizeof text, e->evt_dt.message.value, sizeof e->evt_dt.message.value);
      noDatabase = text;
    } else {
      early.push_back(*e);
    }
  }
  if (!noDatabase.empty()) {
    tell(std::string("START: the engine \"") + db_->options.targetName +
         "\" could load no runtime export (tried " + noDatabase + "; this START wrote " +
         db_->options.getBuildPath() + "/" + db_->options.targetName +
         ".rt); see its log sim_out.txt in the install folder. The engine is told to quit");
    setControlWord(&RtcSharedMem::sim_mode, RTC_Terminated);
    setControlWord(&RtcSharedMem::sim, 0);
    return 0;
  }
  setControlWord(&RtcSharedMem::sim_mode, RTC_Starting);
  db_->resetRuntime();
  db_->startRuntime();
  clockSleepMs(500);
  scenario_->sendGuiReady();
  scenario_->resetEntities();
  refreshEntities();
  if (lists_) {
    lists_->clear(IDC_CATALOG);
    for (int i = 0; i < scenario_->catalogCount(); i++)
      lists_->add(IDC_CATALOG, scenario_->catalog->get(i)->name);
  }
  if (rtc_shm) floatStore(&rtc_shm->req_speed, 0.125f);
  for (const EvtRecord& e : early) dispatchEngineEvent(scenario_, db_, &e);
  return 1;
}

void Rundesk::freeze() {
  const DesignTouch touch;
  const int32_t mode = controlWord(&RtcSharedMem::sim_mode);
  if (mode == RTC_Paused) {
    setControlWord(&RtcSharedMem::sim_mode, RTC_Resuming);
  } else if (mode == RTC_Started) {
    setControlWord(&RtcSharedMem::sim_mode, RTC_Pausing);
    clockSleepMs(100);
  }
}

void Rundesk::stop() {
  const DesignTouch touch;
  if (!scenario_ || !db_) return;
  setControlWord(&RtcSharedMem::sim_mode, RTC_Stopping);
  setControlWord(&RtcSharedMem::max_speed, 0);
  dropRun();
  clockSleepMs(100);
  if (!scenario_->keepEngine) {
    setControlWord(&RtcSharedMem::sim_mode, RTC_Terminated);
    setControlWord(&RtcSharedMem::sim, 0);
  }
  refreshEntities();
  if (lists_) lists_->clear(IDC_CATALOG);
}

void Rundesk::dropRun() {
  if (EntRep* e = dynamic_cast<EntRep*>(selection_)) {
    if (scenario_->runtimeEntities.indexOf(e) >= 0) {
      selection_ = previous_ = nullptr;
      guiState.selectedEntity = nullptr;
    }
  }
  scenario_->applyGraphicsRecord(nullptr);
  scenario_->onStop();
  db_->resetRuntime();
}

bool Rundesk::checkEngineGone() {
  const int32_t mode = controlWord(&RtcSharedMem::sim_mode);
  if (mode < RTC_Starting || mode > RTC_Stopping || linkControlHolders() != 1) return false;
  const DesignTouch touch;
  // Nobody but this GUI holds the control block: the engine ended without a word (killed or
  // crashed). The run is over; a stale "running" would keep the map and START waiting on it.
  setControlWord(&RtcSharedMem::sim_mode, RTC_Terminated);
  setControlWord(&RtcSharedMem::sim, 0);
  char text[512];
  std::snprintf(text, sizeof text,
                "The engine \"%s\" ended during the run (state %d); see its log sim_out.txt in "
                "the install folder. The run is over",
                db_ ? db_->options.targetName : "", mode);
  tell(text);
  if (scenario_ && db_) {
    dropRun();
    refreshEntities();
    if (lists_) lists_->clear(IDC_CATALOG);
  }
  return true;
}

void Rundesk::mouseDown(int button, int x, int y) {
  const DesignTouch touch;
  if (button != 1) {
    button_ = 1;
    return;
  }
  button_ = -1;
  lastX_ = static_cast<float>(x);
  lastY_ = static_cast<float>(height_ - y);
  Base* hit = scenario_ ? scenario_->pick(x, height_ - y, kAllTypes) : nullptr;
  if (hit) {
    if (toolState_ != TOOL_DRAG) scenario_->unselectAll(kAllTypes);
    if (live()) {
      scenario_->updateRuntimeEntities();
    } else {
      guiState.selectedEntity = nullptr;
    }
    selection_ = hit;
    hit->select(1);
  } else {
    if (scenario_) scenario_->unselectAll(kAllTypes);
    selection_ = nullptr;
    toolState_ = TOOL_NONE;
  }
  selectionChanged_ = hit != previous_ ? 1 : 0;
  previous_ = hit;
}

void Rundesk::mouseUp(int) {
  const DesignTouch touch;
  button_ = 0;
}

void Rundesk::mouseMove(int x, int y) {
  const DesignTouch touch;
  if (button_ == 0 || !scenario_) return;
  const int yUp = height_ - y;
  if (toolState_ == TOOL_SELECT_RECT) {
    selectRect_.right = x;
    selectRect_.bottom = yUp;
  }
  if (toolState_ == TOOL_DRAG) {
    // Every selected entity moves by the mouse's way. (The scenario's own mouseMoveEntities
    // places each entity at the offset itself, so the walk is done here.)
    if (scenario_->countSelected(TT_Entity) > 0 && !scenario_->Base::locked) {
      const int dx = static_cast<int>(x - lastX_), dy = static_cast<int>(yUp - lastY_);
      for (int i = 0; i < scenario_->activeCount(); i++) {
        EntRep* e = scenario_->activeEntity(i);
        if (e && e->selCount > 0) e->EntBase::moveBy(dx, dy);
      }
    }
    lastX_ = static_cast<float>(x);
    lastY_ = static_cast<float>(yUp);
    return;
  }
  if (selection_ && selection_->selCount > 0 && !selection_->locked) {
    selection_->moveTo(x, yUp);
    if (db_) db_->modified = 1;
  }
}
