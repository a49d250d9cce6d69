#include "networks/dds/dds_list.h"

#include <cstring>

#include "networks/net_link.h"
#include "core/kernel_flavour.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/services.h"
#include "link/ring_records.h"
#include "networks/cigi/cigi_def.h"
#include "networks/net_io.h"
#include "networks/net_list.h"
#include "networks/networks.h"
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

Topic::Topic(int px, int py, const char* topicName) : PlainObj(TT_Topic, topicName), x(px), y(py) {
  if (!topicName || !topicName[0]) changeName("");  // named by the manager it joins
  if (kernelIsEngine()) {
    width = height = 0;   // the engine build: no box, no networks container
    return;
  }
  updateOutline();
  linkNetworks(this, currentNetworksLink());
}

Topic::Topic(Topic* source) : PlainObj(TT_Topic, nullptr) {
  if (source) source->copyInto(this);
}

const char* Topic::defaultInit() {
  // The packet definitions' callback without the RESET call of setupParams.
  std::string t = kCigiCallbackTemplate;
  const std::string call = "\n     setupParams();";
  size_t at = t.find(call);
  if (at != std::string::npos) t.erase(at, call.size());
  char* out = strGetNew((int)t.size());
  memcpy(out, t.c_str(), t.size() + 1);
  return out;
}
const char* Topic::defaultSource() { return kTopicSource; }
const char* Topic::defaultVariables() { return kTopicVariables; }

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
  return !ferror(f);
}

int Topic::read(FILE* f, int v) {
  if (!Base::read(f, v)) return 0;
  if (!CodeParts::read(f, v)) {
    kernelReport("cannot read DDS topic <%s>: code parts cut short\n", name);
    return 0;
  }
  RecordIn in(f, "DDS topic");
  if (!rate.read(f, v)) return in.fail("rate");
  if (!readField(in, &identifier, 80, true, "identifier") || !in.num(&width, "width") ||
      !in.num(&height, "height") || !in.num(&x, "x") || !in.num(&y, "y") ||
      !in.num(&direction, "direction") || !in.num(&once, "once") ||
      !in.num(&disabled, "disabled") || !in.num(&flagA, "flag A") || !in.num(&flagB, "flag B"))
    return 0;
  if (!kernelIsEngine()) updateOutline();
  return 1;
}

void Topic::moveBy(int dx, int dy) {
  x += dx;
  y += dy;
  updateOutline();
}

void Topic::moveTo(int px, int py) {
  if (dragState == 0) {
    if (direction == 0 && py + height > 0) py = -height;
    else if (direction != 0 && py - height < 0) py = height;
  }
  word3 = px - x;
  word4 = py - y;
  if (!locked) {
    x = px;
    y = py;
  }
  updateOutline();
}

int Topic::relink() {
  linkNetworks(this, networksLink(owner ? owner->owner : nullptr));
  BaseObj::relink();
  return 0;
}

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
    TopicList* dds = ddsManagerOf(networks);
    return dds ? std::make_pair(static_cast<BaseList*>(dds), &dds->list)
               : std::make_pair(static_cast<BaseList*>(nullptr), static_cast<GfxObjList*>(nullptr));
  });
}

// --- TopicList -----------------------------------------------------------------------------------

TopicList::TopicList() : BaseItem(TT_DDS, "DDS") {
  nameFolderTree(sendFolders, TT_DDS, name, "folders_s");
  nameFolderTree(receiveFolders, TT_DDS, name, "folders_r");
}

TopicList::~TopicList() { clearAll(1); }

TopicList* ddsManagerOf(Base* link) {
  Networks* n = Networks::of(link ? link : currentNetworksLink());
  return n ? &n->dds : nullptr;
}

Base* TopicList::find(const char* n, const char*) { return findByName(n); }

Topic* TopicList::findByName(const char* n) {
  return n ? static_cast<Topic*>(list.findByName(n)) : nullptr;
}

Base* TopicList::findByTypeName(int type, const char* n) {
  Base* b = findByName(n);
  if (b && (type == ALL || type == TT_Topic)) return b;
  if (type == TT_Folder)
    if (Base* f = findDirectedFolder(this, n)) return f;
  return definitions.findByTypeName(type, n);
}

Base* TopicList::findByTypeId(int type, int id) {
  if (type == ALL || type == TT_Topic)
    for (int i = 0; i < list.count(); i++)
      if (list.get(i)->id == id) return list.get(i);
  if (type == TT_Folder)
    if (Base* f = findDirectedFolderId(this, id)) return f;
  return definitions.findByTypeId(type, id);
}

Base* TopicList::findById(int id) {
  for (int i = 0; i < list.count(); i++)
    if (list.get(i)->id == id) return list.get(i);
  return definitions.findById(id);
}

int TopicList::newId() {
  list.newIds();
  definitions.newId();
  sendFolders.renumber();
  receiveFolders.renumber();
  return 0;
}

int TopicList::writeSection(FILE* f, int withDefinitions) {
  writeFlags(f);
  writeOwnedCode(f, &runtime, TT_DDS, 1, 1, "runtime");
  fprintf(f, "%d\t%d\n", disabled, withDefinitions ? 1 : 0);
  fprintf(f, "%d\n", list.count());
  int ok = 1;
  for (int i = 0; i < list.count(); i++) ok &= list.get(i)->write(f);
  if (withDefinitions) ok &= definitions.write(f);
  ok &= sendFolders.write(f);
  ok &= receiveFolders.write(f);
  return ok && !ferror(f);
}

int TopicList::readBody(FILE* f, int v) {
  RecordIn in(f, "DDS manager");
  int flag = 0, withDefinitions = 1, n = 0;
  if (v >= 73 && !in.num(&flag, "read-only flag")) return 0;
  if (!in.code(&runtime, v, "runtime code") || !in.num(&disabled, "disabled")) return 0;
  if (v >= 544 && !in.num(&withDefinitions, "with definitions")) return 0;
  locked = flag;
  if (!readCount(in, &n, 8, "DDS topics")) return 0;
  GfxObjList topics;
  for (int i = 0; i < n; i++) {
    Topic* t = new Topic(0, 0, "");
    t->owner = this;
    if (!t->read(f, v)) {
      delete t;
      topics.clean(MDELETE);
      return in.fail("DDS topic");
    }
    topics.addElem(t);
  }
  if (withDefinitions && !definitions.read(f, v)) {
    topics.clean(MDELETE);
    return in.fail("DDS data types");
  }
  FolderMgr send, receive;
  if (v >= 524 && (!send.read(f, v) || !receive.read(f, v))) {
    topics.clean(MDELETE);
    return in.fail("topic folders");
  }
  list.clean(MDELETE);
  list.moveFrom(topics);
  if (v >= 524) {
    sendFolders.clear();
    receiveFolders.clear();
    takeFolders(sendFolders, send);
    takeFolders(receiveFolders, receive);
  }
  return 1;
}

Topic* TopicList::add(Topic* t) { return addDirectedNode(this, t, TT_Topic); }

Topic* TopicList::create(int x, int y, const char* n) { return add(new Topic(x, y, n)); }

int TopicList::renameObject(const char* oldName, const char* newName) {
  return renameDirectedNode(this, oldName, newName);
}

int TopicList::remove(Base* obj) {
  if (!obj) return 0;
  unlinkAll(obj);
  if (list.hasElem(obj)) return list.removeObj(obj, MDELETE);
  return definitions.remove(obj);
}

int TopicList::removeFolder(Folder* folder) { return removeDirectedFolder(this, folder); }

void TopicList::unlinkAll(Base* obj) {
  if (!obj) return;
  list.unlinkAll(obj);
  definitions.unlinkAll(obj);
  sendFolders.removeMember(obj);
  receiveFolders.removeMember(obj);
}

void TopicList::deselectAll() {
  list.deselectAll();
  definitions.deselectAll();
  sendFolders.deselect(ALL);
  receiveFolders.deselect(ALL);
}

void TopicList::clearMarks() {
  for (int i = 0; i < list.count(); i++) static_cast<Topic*>(list.get(i))->mark = 0;
  definitions.clearMarks();
  sendFolders.clearMarks();
  receiveFolders.clearMarks();
}

void TopicList::updateGeometry() {
  for (int i = 0; i < list.count(); i++) static_cast<Topic*>(list.get(i))->updateOutline();
}

void TopicList::decHighlight() {
  list.decHighlight();
  definitions.list.decHighlight();
}

void TopicList::saveValues() {
  list.saveValues();
  definitions.list.saveValues();
}

void TopicList::restoreValues() {
  list.restoreValues();
  definitions.list.restoreValues();
}

namespace {

Base* findInTopics(void* context, int type, const char* name) {
  return static_cast<TopicList*>(context)->findByTypeName(type, name);
}

}  // namespace

void TopicList::relinkAll() {
  for (int i = 0; i < list.count(); i++) {
    Topic* t = static_cast<Topic*>(list.get(i));
    t->owner = this;
    t->relink();
  }
  definitions.owner = owner;
  definitions.relinkAll();
  relinkFolderTree(sendFolders, findInTopics, this);
  relinkFolderTree(receiveFolders, findInTopics, this);
  list.sortByName();
}

void TopicList::clearAll(int all) {
  if (all) {
    runtime.freeText();
    definitions.clear();
  }
  list.clean(MDELETE);
  sendFolders.clear();
  receiveFolders.clear();
}

const char* TopicList::check() {
  // The engine build checks the definition list only.
  if (kernelIsEngine()) return definitions.check();
  if (const char* m = list.check()) return m;
  return definitions.check();
}

const char* TopicList::checkData() {
  return kernelIsEngine() ? definitions.list.checkData() : list.checkData();
}

int TopicList::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                          GfxObjList*) {
  // The manager is no database object: its hits are counted, not listed.
  return nameOnly ? 0 : runtime.searchReplace(pattern, replacement, replace);
}

void TopicList::copyTo(TopicList* other) {
  if (!other || other == this) return;
  copyItem(other);
  other->list.clean(MDELETE);
  for (int i = 0; i < list.count(); i++) {
    Topic* copy = new Topic(static_cast<Topic*>(list.get(i)));
    copy->owner = other;
    other->list.addElem(copy);
  }
  definitions.copyTo(&other->definitions);
}

void TopicList::collectInto(GfxObjList* out) {
  if (!out) return;
  for (int i = 0; i < list.count(); i++) out->addElem(list.get(i), UNIQ);
}

int TopicList::hasCurrentFolder() { return sendFolders.current || receiveFolders.current; }

void TopicList::leaveCurrentFolder() { leaveDirectedFolder(this); }

void TopicList::resetCurrentFolders() {
  sendFolders.current = nullptr;
  receiveFolders.current = nullptr;
}

int TopicList::exportFile(const char* p) {
  return writeExchange(exchangePath(p, "dds"), TT_DDS,
                       [this](FILE* f) { return writeSection(f, 0); });
}

int TopicList::importFile(const char* p) {
  return importCheckedExchange(this, exchangePath(p, "dds"), TT_DDS, "DDS manager");
}
