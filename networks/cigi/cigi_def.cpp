/*
 * Implements packet definitions and their list, and keeps them exchangeable with packets:
 * takeFromPacket fills a definition from a packet, and Packet::takeFromDefinition goes the other
 * way. write and read share one field order, and read has version tests for older records. A
 * definition owns its interface set, so copyInto, clear and the destructor go through
 * unlinkInterfaces before the pointer is replaced or given up. relink then finds the networks
 * container and, in a build that works from code, derives the interface set again from that code.
 */
#include "networks/cigi/cigi_def.h"

#include <algorithm>
#include <cstring>

#include "networks/net_box.h"
#include "networks/net_manager.h"
#include "core/identifiers.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/cigi/cigi_packet.h"
#include "networks/cigi/cigi_list.h"
#include "networks/net_io.h"

const char* const kCigiCallbackTemplate =
    "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) "
    "{\n\n  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n  case RESET: "
    "{\n     setupParams();\n  } break;\n\n  case CLEAN: {\n  } break;\n\n  case SNAPSHOT: {\n  "
    "} break;\n\n  case RESTORE: {\n  } break;\n\n  case REBUILD: {\n  } break;\n\n  case "
    "ADD_ENTITY: {\n   Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case DEL_ENTITY: {\n   "
    "Entity* ent = _udata(Entity);\n   (void) ent;\n  } break;\n\n  case ENTITY_FOCUS: {\n   Entity* ent = "
    "_udata(Entity);\n   (void) ent;\n  } break;\n\n  case ENTITY_UNFOCUS: {\n     Entity* ent = "
    "_udata(Entity);\n     (void) ent;\n  } break;\n}\n";
const char* const kCigiPacketVariables =
    "// Declare here your interface data and the packet class\npublic:\n\n   //CigiClassV3 "
    "pkt;\n\n   //int myDefVar; //&&\n\n\n// Declare below your methods\npublic:\n\nprivate:\n   "
    "void setupParams() {}\n";

namespace {

// The two characters of "%s" are counted in strlen(fmt) but vanish from the result, so the length
// asked for leaves room: with the name "Abc" the text is one character longer than fmt, while
// three more were requested. A null name is printed as an empty one.
const char* packetMethodsText(const char* name) {
  const char* fmt = "// Implement here all your Packet methods\n// void Pkt|CigiPkt_%s::method(...\n\n";
  const char* n = name ? name : "";
  char* out = strGetNew((int)(strlen(fmt) + strlen(n)));
  sprintf(out, fmt, n);
  return out;
}

}  // namespace

const char* cigiPacketMethods(const char* name) { return packetMethodsText(name); }

// --- PacketDef -----------------------------------------------------------------------------------

PacketDef::PacketDef(int px, int py, const char* defName)
    : CopiedItem(TT_PacketDef, px, py, defName) {
  if (netBuild().laysOutBoxes()) fitSize();
}

// A null source leaves a definition with its default members.
PacketDef::PacketDef(PacketDef* source) : CopiedItem(TT_PacketDef) {
  if (source) source->copyInto(this);
}

PacketDef::~PacketDef() { unlinkInterfaces(); }

void PacketDef::clear() {
  BaseObj::clear();
  runtime.freeText();
  identifier.clear();
  unlinkInterfaces();
}

const char* PacketDef::defaultSource() { return packetMethodsText(name); }

// The stub depends on direction at the time of the call: 0 gives the sending lines, which also
// raise nb_pkt, and another value gives the cast of a received packet. A text already stored does
// not follow a later change of direction.
const char* PacketDef::defaultRuntime() {
  std::string t =
      "// Add here your runtime code:\n// Send: *mgr->OmsgPtr << packet;\n// Receive: Class* pkt = "
      "(Class*)(packet);\n\n\n\n";
  t += direction ? "  //Class* pkt = (Class*)(packet); // cast the received packet \n"
                 : "  //*mgr->OmsgPtr << pkt; // serialize your packet into the buffer \n  "
                   "mgr->nb_pkt++; // informs that a new message has been added \n";
  char* out = strGetNew((int)t.size());
  memcpy(out, t.c_str(), t.size() + 1);
  return out;
}

// Overwrites the target with a deep copy; a null target or the definition itself is left alone.
void PacketDef::copyInto(PacketDef* target) {
  if (!target || target == this) return;
  target->copyFrom(this);
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->direction = direction;
  target->x = x, target->y = y, target->width = width, target->height = height;
  std::copy(outline, outline + 6, target->outline);
  runtime.copyTo(&target->runtime);
  target->identifier = identifier;
  // Has to come before the pointer is overwritten, or the target's previous set would be lost
  // without being released. The duplicate then gets the target as its owner, so neither definition
  // refers to the other's set.
  target->unlinkInterfaces();
  if (iface) {
    target->iface = iface->duplicate();
    target->iface->ownerObject = target;
  }
  // Set after the base copies, so that the copy cannot keep the source's id.
  target->id = -1;
}

// The order here is the file format: base record, code parts, the five numbers, identifier,
// runtime code, interface. read takes them in the same order, so a new field needs a version test
// there.
int PacketDef::write(FILE* f) {
  if (!Base::write(f) || !CodeParts::write(f)) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\t%d\n", direction, width, height, x, y);
  fileWriteString(f, identifier.c_str());
  if (netBuild().buildsFromCode()) runtime.attachTo(this, 20, "runtime", 0);
  runtime.write(f);
  return writeInterface(f) && !ferror(f);
}

int PacketDef::read(FILE* f, int v) {
  if (!Base::read(f, v)) return 0;
  if (!CodeParts::read(f, v)) {
    kernelReport("cannot read CIGI packet definition <%s>: code parts cut short\n", name);
    return 0;
  }
  RecordIn in(f, "CIGI packet definition");
  if (!in.num(&direction, "direction") || !in.num(&width, "width") ||
      !in.num(&height, "height") || !in.num(&x, "x") || !in.num(&y, "y"))
    return 0;
  // Emptied before the version test, so a record older than 540, which holds no identifier, cannot
  // leave the previous one in place.
  identifier.clear();
  if (v >= 540 && !readField(in, &identifier, 0, false, "identifier")) return 0;
  if (!in.code(&runtime, v, "runtime code") || !readInterface(in, v)) return 0;
  // Redraws the outline from the stored width and height; fitSize would replace them with values
  // taken from the label.
  if (netBuild().laysOutBoxes()) updateOutline();
  return 1;
}

int PacketDef::rename(const char* newName, int check) {
  const char* ident = strToIdentifier(newName ? newName : "", nullptr);
  std::string candidate = ident ? ident : "";
  // The interface set is renamed while name still holds the old name, which renameInterface needs
  // in order to find what to change. Base::rename replaces it afterwards.
  if ((!name || candidate != name) && iface) iface->renameInterface(name ? name : "", candidate.c_str());
  return Base::rename(candidate.c_str(), check);
}

int PacketDef::relink() {
  if (!networks) linkNetworks(this, currentNetworksLink());  // the link its list gave it stays
  BaseObj::relink();
  if (iface && netBuild().buildsFromCode()) {
    // A set with more than one class is emptied before the code is scanned again, so classes that
    // the code no longer declares do not linger.
    if (iface->classes.count() > 1) iface->clear(ALL);
    iface->addFromObject(this);
    iface->ownerObject = this;
  }
  if (netBuild().laysOutBoxes()) updateOutline();
  return 0;
}

const char* PacketDef::check() { return iface ? iface->checkValues() : nullptr; }

int PacketDef::searchCode(const char* pattern, const char* replacement, int replace,
                          int nameOnly, GfxObjList* hits) {
  int n = BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  // A search by name ends with the base result, as the runtime body has no name to match.
  if (nameOnly) return n;
  int r = runtime.searchReplace(pattern, replacement, replace);
  // UNIQ keeps the definition from being listed twice when the base search has already reported
  // it.
  if (r > 0 && hits) hits->addElem(this, UNIQ);
  return n + r;
}

// The width follows the label with a floor of 60: a label of 30 gives 50 and is raised to 60, one
// of 70 gives 90.
void PacketDef::fitSize() {
  width = std::max(60, labelWidth() + 20);
  height = 35;
  updateOutline();
}

// Unlike Packet::takeFromDefinition, this takes over the direction instead of requiring it to
// match. A packet without runtime text hands over its default text, so the definition stores a
// concrete body.
int PacketDef::takeFromPacket(Packet* p) {
  if (!p) return 0;
  changeName(p->name);
  direction = p->direction;
  identifier = p->identifier;
  setCodeText(&variables, p->variables.text);
  setCodeText(&init, p->init.text);
  setCodeText(&source, p->source.text);
  setCodeText(&runtime, p->runtime.text ? p->runtime.text : p->defaultRuntime());
  setCodeText(&description, p->description.text);
  copyOwnedInterface(this, iface, p->iface);
  return 1;
}

void PacketDef::buildInterface() { buildOwnedInterface(this, iface); }

void PacketDef::setInterface(UsrInterface* other) { takeOwnedInterface(this, iface, other); }

void PacketDef::unlinkInterfaces() { dropOwnedInterface(iface); }

void PacketDef::setIdentifier(const char* text) { identifier = text ? text : ""; }

void PacketDef::placeDefault() {
  x = 50;
  y = 50;
  fitSize();
}

int PacketDef::exportFile(const char* p) {
  return writeExchange(exchangePath(p, "pdef"), TT_PacketDef, [this](FILE* f) { return write(f); });
}

// A null or empty extension means "pdef". The callback supplies the definitions among which
// importSingle looks for namesakes, or null when no CIGI manager is found.
int PacketDef::importFile(const char* p, const char* ext) {
  return importSingle(this, p, ext && ext[0] ? ext : "pdef", TT_PacketDef, "definition", [this] {
    PacketList* cigi = cigiManagerOf(networks);
    return namesakesIn(cigi ? &cigi->definitions : nullptr);
  });
}

// --- PktDefList ----------------------------------------------------------------------------------

namespace {

const NetDefList::Kind kPktDefKind = {TT_PacketDef, TT_PacketDef, "cigidef.db",
                                      "CIGI Definition is read-only!", "pdef",
                                      "CIGI packet definitions"};

}  // namespace

PktDefList::PktDefList() : NetDefList(101, "CIGI-DEF", kPktDefKind) {}

// The cast relies on add returning the object it was given, which here is a PacketDef.
PacketDef* PktDefList::create(int px, int py, const char* n) {
  return static_cast<PacketDef*>(add(new PacketDef(px, py, n)));
}

int PktDefList::searchCode(const char* pattern, const char* replacement, int replace,
                           int nameOnly, GfxObjList* hits) {
  int n = 0;
  for (int i = 0; i < list.count(); i++)
    n += static_cast<PacketDef*>(list.get(i))->searchCode(pattern, replacement, replace,
                                                           nameOnly, hits);
  return n;
}
