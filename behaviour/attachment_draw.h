// Drawing of an entity's behaviour page through a drawing context: the attachments of one kind
// that lie in the page's shown group (logic diamonds, knowledge and behaviour-tree tags, model
// rectangles; a group with a second frame inside its outline), their entry points and exit
// arrows, then the page's notes. Positions are unscaled diagram pixels as in
// dbobj/diagram_draw.h. An attachment is filled with its colour unless that is the default
// white, in which case its kind's colour is used (logic 0xA0C8F0, knowledge 0xF0D890, behaviour
// tree 0xB8E0B0; a model stays white); the frame is black, blue when selected, red while lit.
#pragma once

class OpenGlLib;
class EntRep;
class BaseBhv;

void drawAttachment(OpenGlLib* gl, BaseBhv* attachment);
// kind: 15 logic, 16 knowledge, 39 model, 136 behaviour tree.
void drawBehaviourPage(OpenGlLib* gl, EntRep* entity, int kind);
