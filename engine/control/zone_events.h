// The engine's side of the special zones' screen editing: a shape's mouse notifications
// ("<shape>:Down", ":Move", ":Up") become runtime events of the running scenario, and the HMI's
// GdiMap areas show the running scenario's map and hand their pointer to its shapes.
#pragma once

class ShapeRep;

// Installs the shape mouse hook of the zone kind and the factory of the HMI's GdiMap areas'
// map views (`Cv_MapView`, one per area). Called once when the engine installs its classes.
void installZoneHooks();

// What the hook does: an event of that name, stamped with the engine's current time and
// carrying the shape (a borrowed pointer, T_Pointer), dispatched by the running scenario
// with target 7. 0 when no scenario runs, else 1.
int raiseShapeEvent(ShapeRep* shape, const char* eventName);
