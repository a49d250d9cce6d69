/*
 * Implements the DDS topic, as a drawn box and as a text record, and the parts of its manager that
 * the shared manager template leaves open. A topic's centre and size determine its outline, so
 * each method that moves or resizes the box recomputes the outline last. The record is written and
 * read field by field in one fixed order, with the base and code parts first. The manager passes
 * selection and mark resets on to the topics, the data types and both folder trees, while lookups
 * and removals try the topics before the data types.
 */
#include "networks/dds/dds_list.h"

#include <cstring>

#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "link/ring_records.h"
#include "networks/cigi/cigi_def.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/net_manager.h"
#include "networks/stanag/stn_def.h"

namespace {

const char* const kTopicSource =
    "// Add here your user code:\n// To access foo user-defined variable, use CGI:foo\n// "
    "Receive: use topic of type cTopic*\n// Send   : if \"Cycle on Event\" set, use getEvent() "
    "of type Event*.\n\n\n\n   //*mgr->OmsgPtr << ... // serialize your packet into the buffer "
    "\n   mgr->nb_msg++; // tells the manager a new message has been added";
const char* const kTopicVariables = "// Declare here your private DDS data\n\n";

}  // namespace

// --- Topic ---------------------------------------------------------------------------------------

Topic::Topic(int px, int py, const char* topicName)
    : CopiedItem(TT_Topic, topicName), x(px), y(py) {
  if (!topicName || !topicName[0]) changeName("");  // named by the manager it joins
  if (!netBuild().laysOutBoxes()) {
    width = height = 0;   // the engine build: no box, no networks container
    return;
  }
  updateOutline();
  linkNetworks(this, currentNetworksLink());
}

Topic::Topic(Topic* source) : CopiedItem(TT_Topic, nullptr) {
  if (source) source->copyInto(this);
}

const char* Topic::defaultInit() {
  // The packet definitions' callback without the RESET call of setupParams.
  std::string t = kCigiCallbackTemplate;
  const std::string call = "\n     setupParams();";
  size_t at = t.find(call);
  if (at != std::string::npos) t.erase(at, call.size());
  // The text has to outlive t, which is destroyed on return, so it is copied into a buffer of its
  // own; size() + 1 takes the terminating zero along.
  char* out = strGetNew((int)t.size());
  memcpy(out, t.c_str(), t.size() + 1);
  return out;
}
const char* Topic::defaultSource() { return kTopicSource; }
const char* Topic::defaultVariables() { return kTopicVariables; }

// The base parts are copied first and the topic's own fields after them. The outline is recomputed
// once the box is in place, and the id is set to -1 last, so the target never ends up with the
// source's id. A null target or the topic itself is ignored.
void Topic::copyInto(Topic* target) {
  if (!target || target == this) return;
  target->copyFrom(this);
  BaseObj::copyTo(static_cast<BaseObj*>(target));
  target->rate = rate;
  target->identifier = identifier;
  target->disabled = disabled, target->flagA = flagA, target->flagB = flagB;
  target->direction = direction, target->once = once, target->mark = mark;
  target->x = x, target->y = y, target->width = width, target->height = height;
  target->owner = owner;
  target->updateOutline();
  target->id = -1;
}

// Builds a box whose two corners on the y - e side are cut off by a quarter of the height. Halves
// are integer divisions: 60 x 35 at (0, 0) gives b = 30, e = 17, q = 8 and the points (-30, 17),
// (-30, -8), (-22, -17), (22, -17), (30, -8), (30, 17).
void Topic::updateOutline() {
  const int b = width / 2, e = height / 2, q = height / 4;
  outline[0] = {x - b, y + e};
  outline[1] = {x - b, y - q};
  outline[2] = {x - b + q, y - e};
  outline[3] = {x + b - q, y - e};
  outline[4] = {x + b, y - q};
  outline[5] = {x + b, y + e};
}

void Topic::getPos(int corner, int out[2]) { defCorner(outline, corner, out); }

int Topic::write(FILE* f) {
  if (!Base::write(f) || !CodeParts::write(f)) return 0;
  rate.write(f);
  fileWriteString(f, identifier.c_str());
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", width, height, x, y, direction, once,
          disabled, flagA, flagB);
  // The stream's error flag is sticky, so this one test covers the writes above as well.
  return !ferror(f);
}

int Topic::read(FILE* f, int v) {
  if (!Base::read(f, v)) return 0;
  if (!CodeParts::read(f, v)) {
    kernelReport("cannot read DDS topic <%s>: code parts cut short\n", name);
    return 0;
  }
  // The fields go straight into the topic in the order write gives them. A failure part-way
  // therefore leaves the fields before it already overwritten.
  RecordIn in(f, "DDS topic");
  if (!rate.read(f, v)) return in.fail("rate");
  if (!readField(in, &identifier, 80, true, "identifier") || !in.num(&width, "width") ||
      !in.num(&height, "height") || !in.num(&x, "x") || !in.num(&y, "y") ||
      !in.num(&direction, "direction") || !in.num(&once, "once") ||
      !in.num(&disabled, "disabled") || !in.num(&flagA, "flag A") || !in.num(&flagB, "flag B"))
    return 0;
  if (netBuild().laysOutBoxes()) updateOutline();
  return 1;
}

void Topic::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
  updateOutline();
}

void Topic::moveTo(int px, int py) {
  // Outside a drag, published topics stay at or below y = -height and the others at or above y =
  // height. With height 35, a published topic sent to y = -10 lands on -35, and a subscribed one
  // sent to 20 lands on 35.
  if (dragState == 0) {
    if (direction == 0 && py + height > 0) py = -height;
    else if (direction != 0 && py - height < 0) py = height;
  }
  // The offset must be taken before x and y change. It is recorded even for a locked topic, which
  // itself stays where it is.
  word3 = px - x;
  word4 = py - y;
  if (!locked) {
    x = px;
    y = py;
  }
  updateOutline();
}

// Takes the link anew from the container that owns the manager, replacing the one set at
// construction; a topic without a manager passes null.
int Topic::relink() {
  linkNetworks(this, networksLink(owner ? owner->owner : nullptr));
  BaseObj::relink();
  return 0;
}

// Each record addressed to this topic's name takes one step off the highlight, down to 0, whereas
// onRuntimeMsgTyped restarts it at full length. Records for other names change nothing and give 0.
int Topic::onRuntimeMsg(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  if (highlight > 0) highlight--;
  return msg->value;
}

int Topic::onRuntimeMsgTyped(MonRecord* msg) {
  if (!recordIsFor(msg, name)) return 0;
  highlight = (int16_t)databaseServices()->highlightLength();
  return highlight;
}

void Topic::fitSize() {
  width = 60;
  height = 35;
  updateOutline();
}

// Moves a topic that is on the wrong side or too near the zero line to three heights away: with
// height 35, a published topic at y = 0 goes to -105, a subscribed one to 105. The old height is
// used here, since fitSize resets it only afterwards.
void Topic::placeDefault() {
  if (direction == 0 && y > -height) y = -3 * height;
  else if (direction != 0 && y < height) y = 3 * height;
  fitSize();
}

void Topic::placeAt(int px, int py) {
  x = px;
  y = py;
  updateOutline();
}

int Topic::exportFile(const char* p) {
  return writeExchange(exchangePath(p, "pkt"), TT_Topic, [this](FILE* f) { return write(f); });
}

int Topic::importFile(const char* p, const char* ext) {
  return importSingle(this, p, ext && ext[0] ? ext : "pkt", TT_Topic, "topic", [this] {
    return namesakesIn(ddsManagerOf(networks));
  });
}

// --- TopicList -----------------------------------------------------------------------------------

namespace {

const TopicList::Kind kDdsManager = {TT_Topic, TT_DDS, "dds", "DDS manager", "DDS topic",
                                     "DDS topics", "DDS data types", "topic folders", 0, 524,
                                     false};

}  // namespace

TopicList::TopicList() : NodeManager(TT_DDS, "DDS", kDdsManager) {}

TopicList::~TopicList() { clearAll(1); }

TopicList* ddsManagerOf(Base* link) { return managerOf<TopicList>(link, TT_DDS); }

// Topics are searched first, so with ALL a topic wins over a definition of the same id. Folders
// are searched only when TT_Folder is asked for, and a miss there still goes on to the
// definitions.
Base* TopicList::findByTypeId(int type, int id) {
  if (type == ALL || type == TT_Topic)
    for (int i = 0; i < list.count(); i++)
      if (list.get(i)->id == id) return list.get(i);
  if (type == TT_Folder)
    if (Base* f = findFolderId(id)) return f;
  return definitions.findByTypeId(type, id);
}

void TopicList::writeSettings(FILE* f) { writeOwnedCode(f, &runtime, TT_DDS, 1, 1, "runtime"); }

int TopicList::remove(Base* obj) {
  if (!obj) return 0;
  // Unlinking comes first because it needs obj alive, and the removal below may delete it.
  unlinkAll(obj);
  if (list.hasElem(obj)) return list.removeObj(obj, MDELETE);
  return definitions.remove(obj);
}

void TopicList::deselectAll() {
  list.deselectAll();
  definitions.deselectAll();
  sendFolders.deselect(ALL);
  receiveFolders.deselect(ALL);
}

void TopicList::clearMarks() {
  for (int i = 0; i < list.count(); i++) node(i)->mark = 0;
  definitions.clearMarks();
  sendFolders.clearMarks();
  receiveFolders.clearMarks();
}

const char* TopicList::check() {
  // The engine build checks the definition list only.
  if (!netBuild().checksAll()) return definitions.check();
  // The first message found is returned, so the definitions are checked only once the topics pass.
  if (const char* m = list.check()) return m;
  return definitions.check();
}

const char* TopicList::checkData() {
  return !netBuild().checksAll() ? definitions.list.checkData() : list.checkData();
}

int TopicList::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                          GfxObjList*) {
  // The manager is no database object: its hits are counted, not listed.
  return nameOnly ? 0 : runtime.searchReplace(pattern, replacement, replace);
}
