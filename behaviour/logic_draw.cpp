// Logic diagram drawing (see logic_draw.h).
#include "behaviour/logic_draw.h"

#include "behaviour/element_draw.h"
#include "behaviour/logic.h"
#include "dbobj/diagram_draw.h"
#include "dbobj/text_note.h"
#include "draw/opengl_lib.h"

void drawLogic(OpenGlLib* gl, LogkRep* logic) {
  if (gl == nullptr || logic == nullptr) return;
  for (ElementList* list : {logic->listOf(TT_Task), logic->listOf(TT_Group)})
    for (int i = 0; i < list->count(); i++) {
      ArrowNodeObj* node = dynamic_cast<ArrowNodeObj*>(list->at(i));
      if (node != nullptr && logic->isInOpenGroup(node)) drawArrowNode(gl, node);
    }
  for (int kind : {TT_State, TT_Action, TT_Choice, TT_Synchro, TT_Splitter, TT_Delay, TT_Watcher}) {
    ElementList* list = logic->listOf(kind);
    for (int i = 0; i < list->count(); i++)
      if (list->at(i) != nullptr && logic->isInOpenGroup(list->at(i)))
        drawFlowElement(gl, list->at(i));
  }
  for (int i = 0; i < logic->transitions.count(); i++) {
    LinkRep* link = static_cast<LinkRep*>(logic->transitions.at(i));
    if (link == nullptr || !logic->isInOpenGroup(link)) continue;
    int pen = 0x000000;
    if (link->highlight > 0)
      pen = 0x0000FF;   // red (the pen takes 0x00BBGGRR)
    else if (link->selCount > 0)
      pen = 0xFF0000;   // blue
    gl->setColor(pen);
    drawLink(gl, &link->geom, link->scale);
  }
  for (int i = 0; i < logic->texts.count(); i++) {
    Info* note = dynamic_cast<Info*>(logic->texts.get(i));
    if (note != nullptr && logic->isInOpenGroup(note)) drawNote(gl, note);
  }
}
