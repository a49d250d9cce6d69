// A stand-in "Editor3D" plug-in for the map area's altitude tests: to the altitude request
// (code 34) it answers 1 and leaves 42 + the position's x / 1000 in the GUI's shared pick
// record; to any other code it answers 0.
#include "core/wcoord.h"
#include "database/gui_state.h"

extern "C" int Editor3D(void* context, void* subject, int code) {
  (void)context;
  if (code != 34 || !subject) return 0;
  const WCoord* position = static_cast<const WCoord*>(subject);
  guiState.pick.z = 42.0 + position->x / 1000.0;
  return 1;
}
