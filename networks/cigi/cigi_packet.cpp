/*
 * Implements the packet as a box on the diagram, as a database record and as a holder of user
 * code. The centre, posX and posY, is the reference for the geometry: updateOutline derives the
 * outline and the corner x, y from it, so code that changes the centre or the size has to call it
 * afterwards. dragState tells what a move affects: 0 the whole box, 1 the start of the arrow, 2
 * its free end; moveTo acts on it and update ends the drag. After read, relink restores what a
 * record cannot hold as pointers, above all the arrow's target, which it looks up by name.
 */
#include "networks/cigi/cigi_packet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "networks/net_box.h"
#include "networks/net_manager.h"
#include "core/identifiers.h"
#include "core/random.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/entity.h"
#include "database/record_io.h"
#include "database/scenario.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/ring_records.h"
#include "networks/cigi/cigi_def.h"
#include "networks/cigi/cigi_list.h"
#include "networks/net_io.h"

const char* cigiPacketMethods(const char* name);

namespace {

// Moves the text into storage from strGetNew, as the caller's std::string is gone once it returns.
// The length given leaves out the terminator, which the copy of size + 1 bytes includes.
const char* tempCopy(const std::string& t) {
  char* out = strGetNew((int)t.size());
  memcpy(out, t.c_str(), t.size() + 1);
  return out;
}

// Uses the same width of 80 and the same flag as read does for the identifier, so one taken from a
// definition follows the rules of one read from a file.
std::string noSpaces(const std::string& s) { return fieldText(s.c_str(), 80, true); }

}  // namespace

// px and py are the centre of the box. fitSize has to run after posX and posY are set, since it
// places the outline around them.
Packet::Packet(int px, int py, const char* pktName) : CopiedItem(TT_CigiPkt, px, py, pktName) {
  if (!pktName || !pktName[0]) changeName("");  // named by the manager it joins
  arrow->setFromPort(5);
  posX = px;
  posY = py;
  if (!netBuild().laysOutBoxes()) {
    width = height = 0;   // the engine build: no box, no networks container
    return;
  }
  fitSize();
  linkNetworks(this, currentNetworksLink());
}

Packet::Packet(Packet* source) : CopiedItem(TT_CigiPkt, 0, 0, nullptr) {
  if (source) source->copyInto(this);
}

Packet::~Packet() { unlinkInterfaces(); }

void Packet::clear() {
  ArrowNodeObj::clear();
  runtime.freeText();
  unlinkInterfaces();
}

const char* Packet::defaultInit() { return kCigiCallbackTemplate; }
const char* Packet::defaultSource() { return cigiPacketMethods(name); }
const char* Packet::defaultVariables() { return kCigiPacketVariables; }

const char* Packet::defaultRuntime() {
  std::string t =
      "// Add here your runtime code:\n// Send: *mgr->OmsgPtr << packet; \n// Receive: Class* "
      "pkt = (Class*)(packet); \n\n\n\n";
  t += direction ? "  //Class* pkt = (Class*)(packet); // cast the received packet \n"
                 : "  //*mgr->OmsgPtr << pkt; // serialize your packet into the buffer \n  "
                   "mgr->nb_pkt++; // informs that a new message has been added";
  return tempCopy(t);
}

// The copy shares the source's owner but gets an interface set of its own and the id -1. The
// outline is derived again after the centre is copied, which also attaches the target's own arrow
// and points when it is not being dragged.
void Packet::copyInto(Packet* target) {
  if (!target || target == this) return;
  target->assign(static_cast<ArrowNodeObj*>(this));
  target->rate = rate;
  target->posX = posX, target->posY = posY;
  target->identifier = identifier;
  target->entityName = entityName;
  target->dataModelName = dataModelName;
  target->disabled = disabled, target->flagA = flagA, target->flagB = flagB;
  target->direction = direction, target->once = once, target->mark = mark;
  runtime.copyTo(&target->runtime);
  target->unlinkInterfaces();
  if (iface) {
    target->iface = iface->duplicate();
    target->iface->ownerObject = target;
  }
  target->owner = owner;
  target->updateOutline();
  target->id = -1;
}

// Points 0 to 7 run around the box and 8 and 9 are the middles of the two horizontal edges. The
// divisions are done in integers before scaling: a 60 by 35 box at (100, 100) with scale 1 uses
// 30, 20, 8 and 17, so point 0 is (70, 92), point 1 is (80, 83) and point 8 is (100, 117).
void Packet::updateOutline() {
  const float s = scale;
  const float half = (float)(width / 2) * s, third = (float)(width / 3) * s;
  const float quarter = (float)(height / 4) * s, halfH = (float)(height / 2) * s;
  auto pt = [](float px, float py) { return NetPoint{(int)px, (int)py}; };
  const float cx = (float)posX, cy = (float)posY;
  outline[0] = pt(cx - half, cy - quarter);
  outline[1] = pt(cx - third, cy - halfH);
  outline[2] = pt(cx + third, cy - halfH);
  outline[3] = pt(cx + half, cy - quarter);
  outline[4] = pt(cx + half, cy + quarter);
  outline[5] = pt(cx + third, cy + halfH);
  outline[6] = pt(cx - third, cy + halfH);
  outline[7] = pt(cx - half, cy + quarter);
  outline[8] = pt(cx, cy + halfH);
  outline[9] = pt(cx, cy - halfH);
  // The corner ignores the scale. read relies on this relation in reverse to find the centre of
  // older records.
  x = posX - width / 2;
  y = posY - height / 2;
  // During a drag the arrow and the points are left where they are, or each redraw would pull the
  // dragged end back to the box.
  if (dragState == 0) {
    if (arrow) arrow->link.setFrom(this, 5);
    if (entryPoint) entryPoint->setAnchor(1, -5, -30);
    if (exitPoint) exitPoint->setAnchor(3, 5, 30);
  }
}

void Packet::getPos(int handle, int out[2]) {
  // Maps handles 1 to 6 to outline points 1, 2, 5, 6, 8 and 9; another handle falls back to point
  // 1. The outline has to be up to date before this is called.
  static const int index[7] = {1, 1, 2, 5, 6, 8, 9};
  const NetPoint& p = outline[handle >= 1 && handle <= 6 ? index[handle] : 1];
  out[0] = p.x;
  out[1] = p.y;
}

void Packet::fitSize() {
  // The margin is 15, where a definition uses 20: a label of 50 gives 65, and one of 40 gives 55
  // and is raised to 60.
  width = std::max(60, labelWidth() + 15);
  height = 35;
  updateOutline();
}

// Writes the newest layout; read has to accept the same order in its branches for the highest
// versions.
int Packet::write(FILE* f) {
  if (!ArrowNodeObj::write(f)) return 0;
  fileWriteString(f, entityName.c_str());
  fileWriteString(f, identifier.c_str());
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", direction, once, disabled, flagA, flagB);
  fprintf(f, "%d\t%d\n", posX, posY);
  rate.write(f);
  fileWriteString(f, dataModelName.c_str());
  if (netBuild().buildsFromCode()) runtime.attachTo(this, 20, "runtime", 0);
  runtime.write(f);
  return writeInterface(f) && !ferror(f);
}

int Packet::read(FILE* f, int v) {
  // Records before 468 hold no arrow or points, so the plain object reader is used and the box
  // follows further down.
  if (!(v < 468 ? BaseObj::read(f, v) : ArrowNodeObj::read(f, v))) return 0;
  RecordIn in(f, "CIGI packet");
  std::string dropped;
  if (v < 473 && !in.token(&dropped, "old text")) return 0;
  if (!readField(in, &entityName, 80, false, "entity name")) return 0;
  identifier.clear();
  if (v > 455 && !readField(in, &identifier, 80, true, "packet identifier")) return 0;
  // Reset first, because records before 472 do not contain this flag.
  once = 0;
  if (v < 468) {
    if (!in.num(&x, "box x") || !in.num(&y, "box y") || !in.num(&width, "box width") ||
        !in.num(&height, "box height") || !in.num(&direction, "direction") ||
        !in.num(&disabled, "disabled") || !in.num(&flagA, "flag A") || !in.num(&flagB, "flag B"))
      return 0;
  } else if (v < 472) {
    if (!in.num(&direction, "direction") || !in.num(&disabled, "disabled") ||
        !in.num(&flagA, "flag A") || !in.num(&flagB, "flag B"))
      return 0;
  } else if (!in.num(&direction, "direction") || !in.num(&once, "once") ||
             !in.num(&disabled, "disabled") || !in.num(&flagA, "flag A") ||
             !in.num(&flagB, "flag B")) {
    return 0;
  }
  if (v > 529) {
    if (!in.num(&posX, "position x") || !in.num(&posY, "position y")) return 0;
  } else {
    // Older records give the corner, so the centre is computed from it: x 70 with width 60 gives
    // 100. updateOutline later turns this back into the same corner.
    posX = x + width / 2;
    posY = y + height / 2;
  }
  // The rate reads from the file directly, so an earlier failure of the reader has to be caught
  // before it starts.
  if (!in.ok() || !rate.read(f, v)) return in.fail("rate");
  dataModelName.clear();
  if (v > 530 && !readField(in, &dataModelName, 80, false, "data model name")) return 0;
  // Records before 532 have no runtime block of their own: their source text becomes the runtime
  // code, and source is emptied after it has been handed over.
  if (v < 532) {
    setCodeText(&runtime, source.text);
    source.freeText();
  } else if (!in.code(&runtime, v, "runtime code")) {
    return 0;
  }
  unlinkInterfaces();
  if (v > 532) {
    if (!readInterface(in, v)) return 0;
    if (iface) {
      // The sets named after the packet are rebuilt from its code on relink (an engine, which
      // holds no code, keeps them).
      for (int i = netBuild().buildsFromCode() ? iface->classes.count() - 1 : -1; i >= 0; i--)
        if (name && strcmp(iface->classes.get(i)->name, name) == 0) iface->classes.delElem(i);
      snprintf(iface->name, sizeof iface->name, "%s", name ? name : "");
    }
  }
  // The engine build sizes no box; the outline is still drawn up, as the start of the arrow
  // that the record writes is placed on it.
  if (v < 500 && netBuild().laysOutBoxes()) fitSize();
  updateOutline();
  return 1;
}

int Packet::rename(const char* newName, int check) {
  const char* ident = strToIdentifier(newName ? newName : "", nullptr);
  std::string candidate = ident ? ident : "";
  // Done before the base renames the packet, as the interface set is searched by the old name.
  if ((!name || candidate != name) && iface)
    iface->renameInterface(name ? name : "", candidate.c_str());
  return ArrowNodeObj::rename(candidate.c_str(), check);
}

void Packet::moveBy(int dx, int dy) {
  ArrowNodeObj::moveBy(dx, dy);
  posX += dx;
  posY += dy;
  // Derives x and y again from the centre, so whatever the base move did to them is not added
  // twice.
  updateOutline();
}

void Packet::moveTo(int px, int py) {
  const float s = scale;
  if (dragState != 2) {
    // Sent packets stay at negative y and received ones at positive y, at least one scaled height
    // from the zero line. With height 35 and scale 1, a sent packet asked to go to -10 is put at
    // -35, and a received one asked to go to 20 is put at 35. Reaching the limit also resets
    // dragState, so the whole box moves.
    if (direction == 0 && py + height * s > 0) {
      py = (int)(-height * s);
      dragState = 0;
    } else if (direction != 0 && py - height * s < 0) {
      py = (int)(height * s);
      dragState = 0;
    }
  }
  // The step is measured from the old centre, so it has to be taken before posX and posY change.
  word3 = px - posX;
  word4 = py - posY;
  if (arrow) arrow->moveTo(px, py);
  if (locked) return;
  if (dragState == 0) {
    if (entryPoint) entryPoint->moveBy(word3, word4);
    if (exitPoint) exitPoint->moveBy(word3, word4);
    if (arrow) arrow->moveBy(word3, word4);
    posX = px;
    posY = py;
    updateOutline();
  } else if (dragState == 2 && arrow && !arrow->link.to) {
    // The free end follows the pointer as long as the arrow has no target; a connected arrow stays
    // attached.
    arrow->link.toPoint.x = px;
    arrow->link.toPoint.y = py;
  }
}

// Ends a drag. In state 1 the arrow starts from the side found at its present start point, or from
// port 4 when no side is hit. In state 2 the target is dropped and the arrow is marked dangling,
// which tells relink that an arrow without a target name is intended.
int Packet::update() {
  if (arrow && dragState == 1) {
    int fx = 0, fy = 0;
    arrow->link.getFromPoint(&fx, &fy);
    int h = hitSide(fx, fy);
    arrow->setFromPort(h > 0 ? h : 4);
  } else if (arrow && dragState == 2) {
    arrow->setTo(nullptr, -1);
    arrow->dangling = 1;
  }
  dragState = 0;
  return 1;
}

int Packet::relink() {
  // The points belong to this packet whatever name they read (they look for no element).
  if (entryPoint) entryPoint->setTarget(this, 0);
  if (exitPoint) exitPoint->setTarget(this, 0);
  ArrowNodeObj::relink();
  linkNetworks(this, networksLink(owner ? owner->owner : nullptr));
  if (iface && netBuild().buildsFromCode()) {
    // More than one class means leftovers may be present, so the set is emptied before the code
    // fills it again.
    if (iface->classes.count() > 1) iface->clear(ALL);
    iface->addFromObject(this);
    iface->ownerObject = this;
  }
  if (arrow) {
    arrow->link.setFrom(this, arrow->link.fromPort);
    const bool named = arrow->link.toName && arrow->link.toName[0];
    // Covers an arrow that has no target yet but either names one or is not marked dangling. An
    // unnamed dangling arrow is left as it is.
    if (!arrow->link.to && (named || !arrow->dangling)) {
      if (arrow->sourceId == -1) arrow->sourceId = id;
      Base* target = owner && named ? owner->find(arrow->link.toName, nullptr) : nullptr;
      if (target && target != this) {
        arrow->setTo(target, arrow->link.toPort);
      } else {
        // Borrows the end-of-drag step to leave the arrow dangling. If the arrow names "B" and the
        // owner has no "B", or the name leads back to this packet, the packet still loads and a
        // line is logged.
        dragState = 2;
        update();
        kernelLog("Cannot link CIGI Packet <%s>!!\n", name ? name : "");
      }
    }
  }
  return 0;
}

void Packet::afterLoad() {
  if (iface) {
    // Also reached from the branch below, which creates the set and calls this method again. iface
    // is then no longer null, so the recursion stops after one step.
    iface->removeDuplicates();
    iface->syncNames(this);
  } else if (variables.text && strstr(variables.text, "//&&")) {
    iface = new UsrInterface(this, name);
    iface->addFromObject(this);
    afterLoad();
  }
}

void Packet::unlink(Base* obj) {
  ArrowNodeObj::unlink(obj);
  // The data model is remembered by name and not by pointer, so the base unlink cannot clear it.
  if (obj && obj->type == 40 && obj->name && dataModelName == obj->name) dataModelName.clear();
}

const char* Packet::check() {
  if (iface)
    if (const char* m = iface->checkValues()) return m;
  return ArrowNodeObj::check();
}

// Returns the text of a warning, or null when no entity is named or no scenario is present. The
// entity is looked up first because the data model is searched within it.
const char* Packet::checkData() {
  ScnRep* scn = dynamic_cast<ScnRep*>(scenario);
  if (entityName.empty() || !scn) return nullptr;
  EntRep* ent = scn->findEntity(entityName.c_str());
  char* out = strGetNew(400);
  if (!ent) {
    // The size 401 counts the terminator, while strGetNew was given the 400 characters without it.
    // Longer names are cut off.
    snprintf(out, 401, "CigiPkt %s:\nEntity <%s> not found!\nentity pointer will be NULL!", name,
             entityName.c_str());
    return out;
  }
  if (!dataModelName.empty() && !ent->findDataModel(dataModelName.c_str(), 1)) {
    snprintf(out, 401,
             "CigiPkt %s:\nEntity <%s> is missing <%s> DataModel.\ndata pointer will be NULL!",
             name, entityName.c_str(), dataModelName.c_str());
    return out;
  }
  return nullptr;
}

int Packet::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                       GfxObjList* hits) {
  int n = ArrowNodeObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (nameOnly) return n;
  int r = runtime.searchReplace(pattern, replacement, replace);
  if (r > 0 && hits) hits->addElem(this, UNIQ);
  return n + r;
}

void Packet::unselect() {
  BaseObj::unselect();
  if (entryPoint) entryPoint->unselect();
  if (exitPoint) exitPoint->unselect();
  if (arrow) arrow->unselect();
}

// Counts the highlight down by one for each record that carries this packet's name;
// onRuntimeMsgTyped starts it. Records for another name return 0 and change nothing.
int Packet::onRuntimeMsg(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  if (highlight > 0) highlight--;
  return msg->value;
}

int Packet::onRuntimeMsgTyped(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  const int16_t length = (int16_t)databaseServices()->highlightLength();
  // Type 2 lights the entry point, type 3 the exit point and another type the packet itself, the
  // same numbers addPoint uses. If the point does not exist, nothing is lit and the result is 0.
  Base* target = msg->type == 2 ? static_cast<Base*>(entryPoint)
                 : msg->type == 3 ? static_cast<Base*>(exitPoint)
                                  : this;
  if (!target) return 0;
  target->highlight = length;
  return target->highlight;
}

int Packet::takeFromDefinition(PacketDef* def) {
  // Directions are compared as zero or not zero, so 1 and 2 count as equal. On a mismatch the
  // packet stays unchanged.
  if (!def || (def->direction != 0) != (direction != 0)) return 0;
  changeName(def->name);
  identifier = noSpaces(def->identifier);
  setCodeText(&variables, def->variables.text);
  setCodeText(&init, def->init.text);
  setCodeText(&source, def->source.text);
  std::string text = def->runtime.text ? def->runtime.text : def->defaultRuntime();
  setCodeText(&runtime, text == defaultRuntime() ? nullptr : text.c_str());
  setCodeText(&description, def->description.text);
  copyOwnedInterface(this, iface, def->iface);
  // The name has changed, and with it the width of the label.
  fitSize();
  return 1;
}

void Packet::buildInterface() { buildOwnedInterface(this, iface); }

void Packet::setInterface(UsrInterface* other) { takeOwnedInterface(this, iface, other); }

void Packet::unlinkInterfaces() { dropOwnedInterface(iface); }

void Packet::placeAt(int px, int py) {
  posX = px;
  posY = py;
  updateOutline();
}

// The random part adds at most 98, so new packets are spread between y 50 and 148 instead of lying
// on one spot.
void Packet::placeDefault() {
  posX = 50;
  posY = 50 + rand15() % 99;
  fitSize();
}

// Kind 2 is the entry point, and another value is treated as the exit point, 3. An existing point
// is kept and 0 is returned.
int Packet::addPoint(int kind) {
  if (getPoint(kind == 2 ? 2 : 3)) return 0;
  int p[2];
  getPos(kind == 2 ? 1 : 3, p);
  PointRep* point = kind == 2 ? new PointRep(p[0] - 5, p[1] - 40, 2, this)
                              : new PointRep(p[0] + 5, p[1] + 40, 3, this);
  // The point has to be attached before fitSize, whose outline update anchors it to the box.
  setPoint(point);
  fitSize();
  return 1;
}

// PacketList::remove offers each packet an object it may not own, so a mismatch has to do nothing.
// The null tests keep a missing point from counting as a match.
void Packet::deletePointOf(Base* point) {
  if (point && point == entryPoint) deletePoint(2);
  if (point && point == exitPoint) deletePoint(3);
}

int Packet::exportFile(const char* p) {
  return writeExchange(exchangePath(p, "pkt"), TT_CigiPkt, [this](FILE* f) { return write(f); });
}

// Looks for namesakes among the manager's packets, where PacketDef::importFile looks among the
// definitions.
int Packet::importFile(const char* p, const char* ext) {
  return importSingle(this, p, ext && ext[0] ? ext : "pkt", TT_CigiPkt, "packet", [this] {
    return namesakesIn(cigiManagerOf(networks));
  });
}
