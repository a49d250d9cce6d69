// MeshMgr (type 130, "MeshMgr", shown as "Meshes"): the meshes of a scenario, one owning list
// per mesh kind. Saves them in the scenario's mesh file "<database folder>/<scenario>.msh",
// appends them to the runtime export, follows the engine's "_MeshData" reports while a run is
// live (meshes created during the run go with it), and serves the map editor's mouse
// gestures on meshes (the editor state lives in guiState: creation tool 59, the selected
// object and the edited mesh).
#pragma once

#include <cstdio>

#include "core/array.h"
#include "dbobj/base_item.h"
#include "navigation/mesh_grid.h"

class Base;
struct MeshDataPayload;

constexpr int MESH_MGR_TYPE = 130;

class MeshMgr : public BaseItem {
 public:
  MeshMgr();
  ~MeshMgr() override;

  int newId() override;
  void clear() override;
  int write(FILE* f) override;
  // 0 when a count or a mesh record is cut short or malformed; the manager is then as it was.
  int read(FILE* f, int version) override;

  void addMesh(MeshRep* m);
  void removeMesh(MeshRep* m);
  MeshRep* findByName(const char* name) const;
  MeshRep* findById(int id) const;
  MeshRep* getSelected() const;
  // Kind 1, 2 or 4: that list; any other value: a shared list of every mesh (material, then
  // proximity, then user), refilled at each call.
  Array<MeshRep>* getList(int kind);
  MeshRep* newMesh(const WCoord& topLeft, const WCoord& bottomRight);
  // A material mesh made ready for the engine's path search over the box (corners of any
  // ctype, north-west first): built with its screen points at the cell size (the
  // constructor's when not positive), its steep terrain marked from the scenario's map area,
  // proximity applied (spread or not) and its weights computed; then added, selected and
  // edited as newMesh does. Null (nothing added) when no grid can be built.
  MeshRep* createMesh(const WCoord& topLeft, const WCoord& bottomRight, float cellSize,
                      int spread);
  int loadShared(const char* name);
  void updateScreen();
  void cutAllDiagonals();
  void clearRunData();
  void copyTo(MeshMgr* other);
  int searchReplace(const char* pattern, const char* text, int replace, int ignored,
                    Array<BaseItem>* list);
  void startRun();
  void endRun();
  // Calls the "MeshDraw" entry of the current database's plug-in table (drawArg, the current
  // scenario, 0); 0 when none is bound.
  int draw(void* drawArg);
  int countMeshes() const {
    return materialMeshes.nbElem() + proxMeshes.nbElem() + userMeshes.nbElem();
  }

  // Files: "<folder>/<scenario>.msh" ("610" and the manager record). A scenario name that is
  // not a plain file name names no file. saveFile: 1 written, 0 not. loadFile: a missing file
  // changes nothing (1); 0 when it is cut short or malformed (the manager keeps its meshes).
  int saveFile(const char* folder, const char* scenarioName);
  int loadFile(const char* folder, const char* scenarioName);
  // The runtime export part, appended to an open file; read back with the same steps by both
  // flavours. readRuntime refuses meshes without a grid; 0 when the part is cut short.
  int writeRuntime(FILE* f);
  int readRuntime(FILE* f);
  // The payload of an engine "_MeshData" event (size bytes). Malformed payloads are dropped
  // with a log line; 1 when the payload was taken.
  int onMeshData(const void* payload, int size);

  // Editor.
  MeshRep* onClick(float x, float y);
  int onDrag(int x, int y);
  void unselectAll();
  void unselect(MeshRep* m);

  int32_t hiddenKinds = 0;
  Base* scenario = nullptr;
  float pressX = 0, pressY = 0, dragX = 0, dragY = 0;
  int32_t newBoxDragged = 0;
  Array<MeshRep> materialMeshes, proxMeshes, userMeshes;
  int32_t paintMode = 0;
  Array<MeshRep> runMeshes;
  // Engine build: meshes waiting for flushRemovals (kept, not owned) and how many it removed.
  Array<MeshRep> removalQueue;
  int32_t removedCount = 0;
  // Takes the queued meshes off in order, each cleared, removed from the lists and deleted.
  void flushRemovals();

 private:
  Array<MeshRep>* listOf(int kind);
  int readLists(FILE* f, int version, bool threeLists);
  void paintAt(float x, float y);
  void takeLists(MeshMgr& other);
};
