// Drawing of the flow elements of a logic diagram (actions with their own delays, states,
// choices, synchros, splitters, free delays and watchers) through a drawing context, in the
// diagram drawing's conventions (unscaled diagram pixels times the element's scale, y down
// from the top of the window; fill in the element's colour, black outline, blue when
// selected, red while highlighted; arrows and points as the framework draws them).
#pragma once

class OpenGlLib;
class BaseObj;

// One element of those kinds (nothing for other kinds).
void drawFlowElement(OpenGlLib* gl, BaseObj* element);
