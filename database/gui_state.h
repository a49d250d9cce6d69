// The runtime GUI's state that scenarios and entities read: the current scenario, the active
// tool, the shared pick record of the 3D editor, the keep-selection switch, the entity symbol
// half-size and the process-wide edit mark. One process-wide instance, written by the GUI
// (rundesk) and read by the design objects; a program without a GUI leaves the defaults.
#pragma once

#include <cstdint>

class Base;
class ScnRep;

constexpr int TOOL_EDITOR3D = 3;   // active tool: the 3D editor

struct GuiPickRecord {
  Base* object = nullptr;          // object the 3D editor picked
  int32_t mouseX = 0, mouseY = 0;  // window point handed to the 3D editor
  double x = 0, y = 0, z = 0;      // world point the 3D editor answered
};

struct GuiState {
  ScnRep* currentScenario = nullptr;  // forgotten when that scenario is destroyed
  int32_t activeTool = 0;
  GuiPickRecord pick;
  int32_t keepSelection = 0;          // picking keeps the previous grab marks
  int32_t symbolHalfSize = 8;         // entity symbol half-size in pixels
  int32_t editMark = 0;               // cleared with a selection
  Base* selectedEntity = nullptr;     // the GUI's selected entity (forgotten when removed)
  // The design editor's state: its creation tool (a type code: 59 while a mesh box is drawn,
  // 116 while a wind area is drawn, 117 for a wind tube; 0 none), its selected object, the
  // edit-in-progress flag (1 while roads are appended to or inserted into, else 0) and the
  // mesh being edited (forgotten when removed).
  int32_t editorTool = 0;
  Base* selectedObject = nullptr;
  int32_t editInProgress = 0;
  Base* editedMesh = nullptr;
  // The scroll of the editor's network diagram: set while it is scrolled, and its offsets in
  // diagram units (the runtime GUI has no such editor: 0, 0, 0).
  int32_t diagramScrolled = 0;
  int32_t scrollX = 0, scrollY = 0;
};

extern GuiState guiState;
