// WindMgr (type 129, "WindMgr", shown as "Winds"): the wind zones of a scenario, areas and
// tubes in two owning lists. Saves them in the scenario's wind file
// "<database folder>/<scenario>.wnd", appends them to the runtime export, draws them through
// the "WindDraw" plug-in, turns the editor's mouse gestures into picks, tube moves and
// pending creations (tools 116 area, 117 tube in guiState.editorTool), and answers which
// sample applies at a point (areas before tubes).
#pragma once

#include <cstdio>

#include "core/array.h"
#include "dbobj/base_item.h"
#include "navigation/wind_zone.h"

constexpr int WIND_MGR_TYPE = 129;

class WindMgr : public BaseItem {
 public:
  WindMgr();
  ~WindMgr() override;

  void clear() override;
  int write(FILE* f) override;
  // 0 when a count or a zone record is cut short or malformed; the manager is then as it was.
  int read(FILE* f, int version) override;

  // Files: saveFile 1 written, 0 not; loadFile: a missing file keeps the zones (1), a file
  // cut short or malformed keeps them too (0).
  int saveFile(const char* folder, const char* scenarioName);
  int loadFile(const char* folder, const char* scenarioName);
  int writeRuntime(FILE* f);
  int readRuntime(FILE* f);

  int pluginDraw(void* drawArg);
  void refreshScreens();
  void refreshAll();
  void copyTo(WindMgr* target);
  void applyAll();

  WindArea* createArea(const WCoord& pos, float width, float height);
  WindTube* createTube(const WCoord& pos);
  // Engine build: a tube named "Tube_<count + 1>" with the default values, added.
  WindTube* newTube(const WCoord& pos);
  int addZone(WindZone* zone);
  // The zones' names: a new zone's first one (its kind's first free "Tube_<n>" or "Area_<n>"),
  // and whether an added zone is renamed that way (when another zone holds its name).
  virtual void nameNewZone(WindZone* zone);
  virtual bool needsUniqueName(const WindZone* zone) const;
  // An empty manager of the same kind (the one a read fills before it takes its lists).
  virtual WindMgr* makeEmpty() const;
  void removeZone(WindZone* zone);
  WindZone* findByName(const char* name) const;
  WindZone* getSelected() const;
  void unselect(WindZone* zone);
  void unselectAll();
  // Areas (116) or tubes (117) in order; one list for every manager, refilled at each call.
  Array<WindZone>* getZones(int type);
  WindPoint* sampleAt(const WCoord& q);

  WindZone* onMouseDown(float x, float y);
  int onMouseMove(int x, int y);
  int onMouseUp(int x, int y) { (void)x, (void)y; return 0; }
  int onDoubleClick(int x, int y) { (void)x, (void)y; return 0; }

  int32_t locked = 0;
  Base* scenario = nullptr;
  float dragX0 = 0, dragY0 = 0, dragX1 = 0, dragY1 = 0;
  int32_t createPending = 0;
  Array<WindArea> areas;
  Array<WindTube> tubes;

 private:
  void takeLists(WindMgr& other);
};
