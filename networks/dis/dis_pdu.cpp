/*
 * Draws, edits, stores and copies PDU boxes, and reads and writes the body of the manager that
 * owns them. The box is held as a centre and size in diagram units, and each edit changes those
 * numbers first and then calls computeOutline, which derives the screen points from them. Records
 * have a fixed line order shared by the write and read sides, with version checks for lines that
 * older files lack. The manager's readBody builds PDUs one at a time, lets each read its own
 * record and hands the good ones to its list, which then owns them.
 */
#include "networks/dis/dis_pdu.h"

#include <cstdlib>
#include <cstring>

#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/gui_state.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/net_manager.h"

int diagramScrolled() { return guiState.diagramScrolled; }
int diagramScrollX() { return guiState.scrollX; }
int diagramScrollY() { return guiState.scrollY; }

namespace {

const char* const kPduInit =
    "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
    "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n  case RESET: {\n"
    "  } break;\n\n  case CLEAN: {\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n"
    "  case RESTORE: {\n  } break;\n\n  case REBUILD: {\n  } break;\n\n  case ADD_ENTITY: {\n"
    "   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case DEL_ENTITY: {\n"
    "   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case ENTITY_FOCUS: {\n"
    "   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case ENTITY_UNFOCUS: {\n"
    "     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n}\n";
const char* const kPduSource =
    "// If pdu mode is:\n// Receive: use msg of type MsgData* and cast it.\n"
    "// Send   : if \"Cycle on Event\" set, use getEvent() of type Event*.\n"
    "//        : if \"Cycle at\" set, no argument available. Use scen()\n\n";
const char* const kPduVariables =
    "// Declare here your private pdu data\n// Put in Global all message declaration\n"
    "// class MyMsg : public MsgData { }; \n\n";

}  // namespace

// --- DisPdu ------------------------------------------------------------------------------------

DisPdu::DisPdu(int px, int py, const char* pduName) : CopiedItem(TT_DisPdu, pduName) {
  if (!pduName || !pduName[0]) changeName("");  // named by the list it joins
  x = px;
  y = py;
  if (!netBuild().laysOutBoxes()) {
    // The engine build: no box and no networks container.
    width = height = 0;
    return;
  }
  linkNetworks(this, currentNetworksLink());
  computeOutline();
}

// A null source leaves a nameless PDU with the default box. Otherwise copyInto fills it and leaves
// its id at -1.
DisPdu::DisPdu(DisPdu* source) : CopiedItem(TT_DisPdu, nullptr) {
  if (source) source->copyInto(this);
}

const char* DisPdu::defaultInit() { return kPduInit; }
const char* DisPdu::defaultSource() { return kPduSource; }
const char* DisPdu::defaultVariables() { return kPduVariables; }

// The line order here is the file format, and read takes the lines back in the same order. The
// single ferror test at the end is enough because a stream keeps its error flag once set.
int DisPdu::write(FILE* f) {
  if (!BaseObj::write(f)) return 0;
  fileWriteString(f, text1.c_str());
  fileWriteString(f, linkedName.c_str());
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", x, y, width, height, disabled);
  rate.write(f);
  return !ferror(f);
}

// Values go into locals first and reach the members only after the rate has been read. A record
// that breaks off midway therefore leaves the texts, box and rate as they were, though
// BaseObj::read has already run by then.
int DisPdu::read(FILE* f, int version) {
  if (!BaseObj::read(f, version)) return 0;
  RecordIn in(f, "DIS PDU");
  std::string t1, linked;
  int box[5] = {0, 0, 0, 0, 0};
  if (!readField(in, &t1, 80, true, "first text")) return 0;
  // Records below version 34 have no such line, so linked stays empty and clears linkedName
  // further down.
  if (version >= 34 && !readField(in, &linked, 80, false, "linked name")) return 0;
  for (int& v : box)
    if (!in.num(&v, "box line")) return 0;
  RateDef r;
  if (!r.read(f, version)) return in.fail("rate");
  text1 = t1;
  linkedName = linked;
  x = box[0], y = box[1], width = box[2], height = box[3], disabled = box[4];
  rate = r;
  if (netBuild().laysOutBoxes()) computeOutline();
  return 1;
}

// Points 0, 1, 3 and 4 are the corners and 2 and 5 the middles of the right and left edges. At
// scale 1, a 120 x 60 box centred on (100, 100) gives l 40, r 160, t 70, b 130 and m 100.
void DisPdu::computeOutline() {
  const float s = scale;
  const int l = (int)((x - width / 2) * s), r = (int)((x + width / 2) * s);
  const int t = (int)((y - height / 2) * s), b = (int)((y + height / 2) * s);
  const int m = (int)(y * s);
  outline[0] = {l, t};
  outline[1] = {r, t};
  outline[2] = {r, m};
  outline[3] = {r, b};
  outline[4] = {l, b};
  outline[5] = {l, m};
}

void DisPdu::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
  computeOutline();
}

// The pointer arrives in screen units and is divided by the scale, with a scale of zero or less
// taken as 1. Handles 1 to 4 resize by a corner, and a handle of 0 or less moves the whole box.
void DisPdu::moveTo(int px, int py) {
  const float s = scale > 0 ? scale : 1.0f;
  px = (int)(px / s);
  py = (int)(py / s);
  int hx = 0, hy = 0;
  if (handle >= 1 && handle <= 4) {
    int p[2];
    getPos(handle, p);
    hx = (int)(p[0] / s);
    hy = (int)(p[1] / s);
  }
  // Stored ahead of the locked test, so a locked box records the offsets too although it does not
  // move.
  word3 = px - x;  // last drag offsets
  word4 = py - y;
  if (locked) return;
  if (handle <= 0) {
    x = px;
    y = py;
  } else {
    // The opposite corner must stay put, so the size changes by the full drag and the centre by
    // half of it. Dragging handle 3 of a 120 x 60 box at (100, 100) from (160, 130) to (180, 150)
    // gives 140 x 80 at (110, 110), with the top left still at (40, 70).
    const int dx = px - hx, dy = py - hy;
    switch (handle) {
      case 1: width += hx - px, height += hy - py; break;
      case 2: width += px - hx, height += hy - py; break;
      case 3: width += px - hx, height += py - hy; break;
      case 4: width += hx - px, height += py - hy; break;
      default: break;
    }
    x += dx / 2;
    y += dy / 2;
  }
  if (width < 5) width = 5;
  if (height < 5) height = 5;
  computeOutline();
}

int DisPdu::decHighlight() {
  runtimeValue = 0;
  return 0;
}

// Clears the shown value but still returns the record's own, whereas onRuntimeMsgTyped stores it.
// A return of 0 can mean either a record for another name or a value of 0.
int DisPdu::onRuntimeMsg(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  runtimeValue = 0;
  return msg->value;
}

int DisPdu::onRuntimeMsgTyped(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  runtimeValue = msg->value;
  return msg->value;
}

void DisPdu::fitSize() {
  width = 120;
  height = 60;
  computeOutline();
}

void DisPdu::copyInto(DisPdu* target) {
  if (!target || target == this) return;
  target->copyFrom(this);
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->text1 = text1;
  target->linkedName = linkedName;
  target->x = x, target->y = y, target->width = width, target->height = height;
  target->disabled = disabled;
  for (int i = 0; i < 6; i++) target->outline[i] = outline[i];
  target->rate = rate;
  // Set after the base copies, so that whatever id they left is replaced and the copy does not
  // pass for the original.
  target->id = -1;
}

// --- PduList -----------------------------------------------------------------------------------

namespace {

const PduList::Kind kDisManager = {TT_DisPdu, TT_DisPdu, 0, "pdu", "DIS manager"};

}  // namespace

PduList::PduList() : BoxManager(TT_DIS, "DIS", kDisManager) {}

PduList::~PduList() { clearAll(1); }

void PduList::writeBody(FILE* f) {
  writeFlags(f);
  writeOwnedCode(f, &declaration, TT_DIS, 1, 1, "declare");
  fprintf(f, "%d\n", word);
  fprintf(f, "%d\n", list.count());
  for (int i = 0; i < list.count(); i++) list.get(i)->write(f);
}

// Appends to the list without emptying it, and a failure does not undo what was already taken in.
// A caller that needs the old content kept on failure has to read into a separate manager.
int PduList::readBody(FILE* f, int v) {
  RecordIn in(f, "DIS manager");
  int flag = 0, n = 0;
  if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
  free(path);
  path = nullptr;
  locked = flag;
  if (!in.code(&declaration, v, "declaration code") || !in.num(&word, "word") ||
      !readCount(in, &n, 8, "PDU definitions"))
    return 0;
  for (int i = 0; i < n; i++) {
    DisPdu* pdu = new DisPdu(0, 0, "");
    // Until addElem the PDU belongs to this loop, so a failed record has to delete it here.
    if (!pdu->read(f, v)) {
      delete pdu;
      return in.fail("PDU definition");
    }
    list.addElem(pdu, UNIQ);
  }
  return 1;
}

// The declaration code survives when withCode is 0, which is how clear() calls it. The destructor
// passes 1.
void PduList::clearAll(int withCode) {
  if (withCode) declaration.freeText();
  list.clean(MDELETE);
}

const char* PduList::defaultDeclaration() { return "//\n\n"; }
