#include "navigation/tests/support/mesh_wind_env.h"

#include "core/id_counter.h"
#include "database/gui_state.h"
#include "maps/terrain_rep.h"

IdScope::IdScope() : previous_(getIdMode()) { setIdMode(1); }
IdScope::~IdScope() { setIdMode(previous_); }

FlatScene::FlatScene() : scenario(new ScnRep(static_cast<Database*>(nullptr))) {
  if (scenario->mapArea) placeFlat(scenario->mapArea, 0, 0, 1000, 1000, 1000, 1000);
}

FlatScene::~FlatScene() {
  guiState.editorTool = 0;
  guiState.selectedObject = nullptr;
  guiState.editedMesh = nullptr;
}
