// Drawing of a logic diagram through a drawing context: the elements of the logic's current
// group view (the top level, or the open group's members) in the order tasks, groups, then the
// transitions (black lines with their heads, blue when selected, red while highlighted), then
// the notes. Positions are unscaled diagram pixels as in dbobj/diagram_draw.h.
#pragma once

class OpenGlLib;
class LogkRep;

void drawLogic(OpenGlLib* gl, LogkRep* logic);
