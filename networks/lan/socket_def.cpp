/*
 * Keeps one socket's settings, its versioned text record and its box in the diagram. Reading
 * parses into locals and hands the values to the socket's own fields once the whole record is in;
 * importing goes through a temporary socket that is then copied over this one. Position and size
 * are the stored geometry, while the outline is derived from them and must be recomputed after
 * they change. Where the design and engine builds differ, the choice is made through netBuild.
 */
#include "networks/lan/socket_def.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "networks/net_box.h"
#include "networks/net_manager.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "networks/net_io.h"

const char* const Socket::kSendDefault =
    "// Sending data:\n// Send   : declare MyMsg msg; (for ie:)\n"
    "//          if \"Cycle on Event\" set, use getEvent() of type Event*.\n"
    "//          if \"Cycle at\" set, no argument available. \n"
    "//          send msg using send(&msg);\n\n";
const char* const Socket::kReceiveDefault =
    "// Receiving data:\n// Receive: if use MsgData, cast variable msg: ie (MyMsg*)msg\n\n";

namespace {

const char* const kSocketInit =
    "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
    "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n  case RESET: {\n"
    "  } break;\n\n  case CLEAN: {\n  } break;\n\n  case ADD_ENTITY: {\n"
    "     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n\n  case DEL_ENTITY: {\n"
    "     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n\n  case ENTITY_FOCUS: {\n"
    "     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n\n  case ENTITY_UNFOCUS: {\n"
    "     Entity* ent = _udata(Entity);\n     (void) ent;\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n"
    "  case RESTORE: {\n  } break;\n\n  case REBUILD: {\n  } break;\n}\n";
const char* const kSocketVariables = "// Declare here your private socket data\n\n";
const char* const kSocketSource = "// The function must return true or false\n\nreturn false;\n";

// The text into a code block through setText (which takes a writable copy).
void setBlockText(CodeItem* block, const char* text, const char* defaultText) {
  std::vector<char> copy(text ? text : "", text ? text + strlen(text) + 1 : nullptr);
  if (copy.empty()) copy.push_back('\0');
  block->setText(copy.data(), defaultText);
}

}  // namespace

Socket::Socket(int px, int py, const char* socketName) : CopiedItem(TT_Socket, socketName) {
  if (!socketName || !socketName[0]) changeName("");  // named by the list it joins
  address = fieldText(getLocalIp(), 20, true);
  x = (int16_t)px;
  if (!netBuild().laysOutBoxes()) {
    // The engine build: the position as given, no box and no networks container.
    y = (int16_t)py;
    width = height = 0;
    return;
  }
  y = (int16_t)(py - diagramScrollY());
  linkNetworks(this, currentNetworksLink());
}

Socket::Socket(Socket* source) : CopiedItem(TT_Socket, nullptr) {
  // The copy ends up with id -1, since copyInto resets the id of its target.
  if (source) source->copyInto(this);
}

Socket::~Socket() {
  sendCode.freeText();
  receiveCode.freeText();
}

const char* Socket::defaultInit() { return kSocketInit; }
const char* Socket::defaultSource() { return kSocketSource; }
const char* Socket::defaultVariables() { return kSocketVariables; }

// The field order here is the one read expects at version 560 and above, so a change needs a
// matching version gate in read. An earlier failure on the stream also gives 0, because ferror
// stays set until it is cleared.
int Socket::write(FILE* f) {
  if (!BaseObj::write(f)) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\n", transport, direction, port, castMode);
  fileWriteString(f, address.c_str());
  fileWriteString(f, text2.c_str());
  fileWriteString(f, linkedName.c_str());
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", x, y, width, height, disabled, words[0],
          words[1], words[2]);
  fprintf(f, "%d\t%d\n", anyAddress, sharedPort);
  fileWriteString(f, configPath.c_str());
  rate.write(f);
  // The design build labels the sections first; the engine build writes the labels they hold.
  if (netBuild().buildsFromCode()) sendCode.attachTo(this, 10, "send", 0);
  sendCode.write(f);
  if (netBuild().buildsFromCode()) receiveCode.attachTo(this, 11, "receive", 0);
  receiveCode.write(f);
  return !ferror(f);
}

// BaseObj::read fills the inherited part at once, so a failure further on leaves that part changed
// while the socket's own fields keep their old values. importFile avoids the mix by reading into a
// fresh socket.
int Socket::read(FILE* f, int v) {
  if (!BaseObj::read(f, v)) return 0;
  RecordIn in(f, "socket");
  // Seeded with the present values, so a cast mode that the version lacks (below 304) stays as it
  // was.
  int16_t link[4] = {transport, direction, port, castMode};
  for (int i = 0; i < (v >= 304 ? 4 : 3); i++)
    if (!in.num(&link[i], "transport line")) return 0;
  std::string addr, second, linked;
  if (!readField(in, &addr, 20, true, "address") || !readField(in, &second, 80, true, "text"))
    return 0;
  if (v >= 34 && !readField(in, &linked, 80, false, "linked name")) return 0;
  // The box line: x, y, width, height, disabled, then the words each version has.
  int16_t box[8] = {x, y, width, height, disabled, words[0], words[1], words[2]};
  int count = 8;
  bool withPath = true;
  // The number of values does not simply grow with the version: 351 to 369 went from six to seven,
  // 370 to 380 have five and no config path, 381 to 383 have six, 384 to 411 seven, and 412
  // onwards eight. Words that are not in the line keep their seeded values.
  if (v < 351 || (v >= 370 && v <= 380)) {
    count = 5;
    withPath = false;
  } else if ((v >= 351 && v <= 353) || (v >= 381 && v <= 383)) {
    count = 6;
  } else if (v >= 354 && v <= 369) {
    count = 7;
  } else if (v >= 384 && v <= 411) {
    count = 7;
  }
  // At version 360 the line "5 6 110 50 1 7 9" puts 7 in box[5] and 9 in box[7], so words {1, 1,
  // 1} become {7, 1, 9}.
  for (int i = 0; i < count; i++) {
    // From 354 to 369 the seventh value is the third word.
    int slot = (v >= 354 && v <= 369 && i == 6) ? 7 : i;
    if (!in.num(&box[slot], "box line")) return 0;
  }
  int16_t any = anyAddress, shared = sharedPort;
  if (v >= 560 && (!in.num(&any, "any address") || !in.num(&shared, "shared port"))) return 0;
  std::string config;
  // Without a path in the record config stays empty, and the assignment below then clears
  // configPath.
  if (withPath && !in.token(&config, "config path")) return 0;
  RateDef r;
  if (!r.read(f, v)) return in.fail("rate");
  CodeItem send, receive;
  if (v >= 500 && (!in.code(&send, v, "send block") || !in.code(&receive, v, "receive block")))
    return 0;
  // Everything read: the socket takes it.
  transport = link[0], direction = link[1], port = link[2];
  if (v >= 304) castMode = link[3];
  address = addr;
  text2 = second;
  linkedName = linked;
  x = box[0], y = box[1], width = box[2], height = box[3], disabled = box[4];
  words[0] = box[5], words[1] = box[6], words[2] = box[7];
  anyAddress = any, sharedPort = shared;
  configPath = config;
  rate = r;
  const NetBuild& build = netBuild();
  // Below 316 the stored width and height are read to keep the line in step, then replaced by the
  // standard 100 x 40.
  if (build.laysOutBoxes() && v < 316) fitSize();
  if (v >= 500) {
    sendCode.takeFrom(send);
    receiveCode.takeFrom(receive);
  } else if (build.buildsFromCode()) {
    // The code was kept in the source part: it moves into the block of the direction (the
    // engine build leaves the parts as read).
    std::string old = getSource();
    if (direction == 0)
      setBlockText(&sendCode, old.c_str(), kSendDefault);
    else
      setBlockText(&receiveCode, old.c_str(), kReceiveDefault);
    // Freed once the text is in its new block, so the same code is not held twice.
    CodeParts::source.freeText();
  }
  // The outline is not part of the record and has to be rebuilt from the values just read.
  if (build.laysOutBoxes()) computeOutline();
  return 1;
}

// Points run clockwise from the top left: 0 and 1 the top corners, 2 the right middle, 3 and 4 the
// bottom corners, 5 the left middle. The corners stand a third of the width from x, not half. A
// direction other than 0 or 1 leaves the outline untouched.
void Socket::computeOutline() {
  const float s = scale;
  const float Y = y * s + diagramScrollY();
  const int X = x, F = (int)Y;
  const int m = (int)((width / 3) * s), o = (int)((height / 2) * s);
  if (direction != 0 && direction != 1) return;
  outline[0] = {X - m, F - o};
  outline[1] = {X + m, F - o};
  outline[3] = {X + m, F + o};
  outline[4] = {X - m, F + o};
  // A sender has a tip beyond its right corners, a receiver a notch in its left side. With width
  // 100, scale 1 and x 200 the corners are at 167 and 233, the sender's tip at 246 and the
  // receiver's notch at 180.
  if (direction == 0) {
    outline[2] = {X + (int)((7 * width / 15) * s), F};
    outline[5] = {X - (int)((width / 3) * s), (int)Y};
  } else {
    outline[2] = {X + m, F};
    outline[5] = {X - (int)((width / 5) * s), (int)Y};
  }
}

void Socket::setPosition(int px, int py) {
  x = (int16_t)px;
  if (!netBuild().laysOutBoxes()) {
    y = (int16_t)py;   // the engine build stores the position only
    return;
  }
  // Inverse of the vertical formula in computeOutline, so the box is drawn centred on py again, up
  // to rounding. A scale of zero or less counts as 1 to avoid the division.
  y = (int16_t)(int)((py - diagramScrollY()) / (scale > 0 ? scale : 1.0f));
  computeOutline();
}

void Socket::placeByDirection() {
  // Uses the height held before fitSize sets it to 40: a height of 40 gives y -120 for a sender
  // and 120 for a receiver.
  y = (int16_t)(direction == 0 ? -3 * height : 3 * height);
  fitSize();
}

void Socket::moveBy(int dx, int dy) {
  x = (int16_t)(x + dx);
  y = (int16_t)(y + dy);
  computeOutline();
}

// Drags the whole box (handle 0 or less) or one corner (1 to 4, as set by pick). The direction
// limit comes first and drops the corner, so a drag across the axis becomes a move of the whole
// box.
void Socket::moveTo(int px, int py) {
  const float s = scale > 0 ? scale : 1.0f;
  const int scroll = diagramScrollY();
  // With height 40 and scale 1 a sender dragged to 50 is held at -40, a full height from the axis
  // although its box reaches only half a height.
  if (direction == 0 && py + height * s > 0) {
    py = (int)(-height * s);
    handle = 0;
  } else if (direction == 1 && py - height * s < 0) {
    py = (int)(height * s);
    handle = 0;
  }
  // The offset is recorded before the lock test, so a locked socket reports it too but does not
  // move.
  word3 = px - x;
  word4 = py - y;
  if (locked) return;
  if (handle <= 0) {
    x = (int16_t)(int)(px * s);
    y = (int16_t)(int)(((int)((py + scroll) * s) - scroll) / s);
  } else {
    int p[2];
    getPos(handle, p);
    int w = width, h = height;
    // The size grows by the cursor's distance from the corner and the centre shifts by half of it:
    // corner 2 pulled 10 to the right adds 10 to the width and 5 to x.
    switch (handle) {
      case 1: w += p[0] - px, h += p[1] - py; break;
      case 2: w += px - p[0], h += p[1] - py; break;
      case 3: w += px - p[0], h += py - p[1]; break;
      case 4: w += p[0] - px, h += py - p[1]; break;
      default: break;
    }
    x = (int16_t)(x + (px - p[0]) / 2);
    y = (int16_t)(y + (py - p[1]) / 2);
    // Clamped while still int, so a corner pulled past the opposite side gives 5 and not a
    // negative size.
    width = (int16_t)(w < 5 ? 5 : w);
    height = (int16_t)(h < 5 ? 5 : h);
  }
  if (width < 5) width = 5;
  if (height < 5) height = 5;
  computeOutline();
}

// Returns null when there is nothing to report. The message lives in a static string that the next
// report overwrites, so a caller that keeps it must copy it.
const char* Socket::checkData() {
  if (direction != 0 || castMode != 2) return nullptr;
  // The fourth dot-separated word of the address.
  std::string fourth;
  int word = 1;
  for (char c : address) {
    if (c == '.') {
      word++;
      continue;
    }
    // An address with fewer than four words leaves fourth empty and is reported as well, for
    // example "10.1.1".
    if (word == 4) fourth += c;
  }
  if (fourth == "255") return nullptr;
  static std::string message;
  message = std::string("Socket ") + (name ? name : "") +
            " broadcast to an address\nnot ending with 255";
  return message.c_str();
}

int Socket::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                       GfxObjList* hits) {
  int n = BaseObj::searchCode(pattern, replacement, replace, nameOnly, hits);
  if (nameOnly) return n;
  // Each block with a match adds one to the result, however many matches it holds.
  for (CodeItem* block : {&sendCode, &receiveCode})
    if (block->searchReplace(pattern, replacement, replace) > 0) {
      n++;
      if (hits) hits->addElem(this, UNIQ);
    }
  return n;
}

int Socket::decHighlight() {
  highlight = 0;
  return 0;
}

int Socket::onRuntimeMsg(MonRecord* msg) {
  // A record for another socket answers 0, which a caller cannot tell from a matching record with
  // value 0.
  if (!recordIsFor(msg, name)) return 0;
  if (msg->value == -99) {
    linkState = 0;
    highlight = 1;
  } else {
    highlight = 0;
  }
  return msg->value;
}

int Socket::onRuntimeMsgTyped(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  if (msg->value == 2 || msg->value == 99) {
    linkState = 1;
    highlight = 1;
    return 1;
  }
  // Value 3 changes the highlight only; linkState keeps what an earlier record set.
  if (msg->value == 3) {
    highlight = 5;
    return 5;
  }
  highlight = (int16_t)msg->value;
  return msg->value;
}

void Socket::fitSize() {
  width = 100;
  height = 40;
  computeOutline();
}

void Socket::copyInto(Socket* target) {
  if (!target || target == this) return;
  target->copyFrom(this);
  target->transport = transport, target->direction = direction, target->port = port;
  target->castMode = castMode;
  target->address = address, target->text2 = text2, target->linkedName = linkedName;
  target->configPath = configPath;
  target->x = x, target->y = y, target->width = width, target->height = height;
  target->disabled = disabled;
  for (int i = 0; i < 3; i++) target->words[i] = words[i];
  target->anyAddress = anyAddress, target->sharedPort = sharedPort;
  sendCode.copyTo(&target->sendCode);
  receiveCode.copyTo(&target->receiveCode);
  target->linkState = linkState;
  for (int i = 0; i < 6; i++) target->outline[i] = outline[i];
  // The id is reset after both base copies, so neither can leave the source's id in the target.
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->rate = rate;
  target->id = -1;
}

int Socket::exportFile(const char* p) {
  return writeExchange(exchangePath(p, "skt"), TT_Socket, [this](FILE* f) { return write(f); });
}

int Socket::importFile(const char* p) {
  Socket fresh(0, 0, "");
  auto read = [&fresh](FILE* f, int v) { return fresh.read(f, v); };
  if (!readExchange(exchangePath(p, "skt"), TT_Socket, 478, "socket", read)) return 0;
  // copyInto sets this socket's id to -1, so the id from the file is kept aside and put back
  // before relink.
  int readId = fresh.id;
  fresh.copyInto(this);
  id = readId;
  relink();
  return 1;
}
