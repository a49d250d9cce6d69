// Batches and the batch list of a database.
#include "models/batch.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "dbobj/arrow.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "models/graph.h"

namespace {

constexpr int kVersion = 610;
constexpr int kHalfWidth = 24;
constexpr int kHalfHeight = 25;
constexpr int kMinHalf = 25;
constexpr float kScreenFactor = 1.3f;
constexpr int kHandleReach = 10;
constexpr int kArrowFromHandle = 10;
constexpr int kArrowToHandle = 11;

const char* const kDefaultInit =
    "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
    "  case INIT: {\n  } break;\n\n  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } break;\n\n"
    "}\n";
const char* const kDefaultSource =
    "// Runtime part called at each iteration.\n// Use cIter() for the current iteration\n"
    "// cIter() change from [1..nbIter()]\n\n\n   return AGAIN; // DONE or QUIT\n";
const char* const kDefaultVariables =
    "// Define here all batch Members\n// Retreive this batch with: cv_rtc->findBatch(...)\n\n";
const char* const kDefaultInline =
    "// Function called every second during run.\n// Return AGAIN to continue iterations\n"
    "// or DONE to quit the batch.\n// You can use chrono.time(\"start\")\n\nreturn AGAIN; // or DONE\n";

int compareNames(Base* a, Base* b) { return std::strcmp(a->name, b->name); }

// A decimal text of a runtime record, bounded to the int range; 0 when it is no number.
int boundedDecimal(const char* text) {
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (end == text) return 0;
  if (errno == ERANGE || v > INT_MAX) return v < 0 ? INT_MIN : INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}

// The object name of a record, read inside its field.
std::string objectNameOf(const MonRecord* msg) {
  char text[sizeof msg->object];
  copyFieldText(text, sizeof text, msg->object, sizeof msg->object);
  return text;
}

}  // namespace

// --- BatchRep -----------------------------------------------------------------------------------

BatchRep::BatchRep(BatchList* owner, int cx, int cy, const char* objName)
    : ArrowNodeObj(TT_Batch, cx, cy, objName), list(owner) {
  x = cx;
  y = cy;
  width = kHalfWidth;
  height = kHalfHeight;
  ownerLink8 = this;
  updateBox();
}

BatchRep::~BatchRep() = default;

const char* BatchRep::defaultInit() { return kDefaultInit; }
const char* BatchRep::defaultSource() { return kDefaultSource; }
const char* BatchRep::defaultVariables() { return kDefaultVariables; }
const char* BatchRep::defaultInline() { return kDefaultInline; }

void BatchRep::clear() {
  linkedName[0] = '\0';
  ArrowNodeObj::clear();
}

int BatchRep::write(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\t%d\t%d\n", 0, idle, active, word);
  fileWriteString(f, linkedName);
  return ArrowNodeObj::write(f);
}

int BatchRep::read(FILE* f, int version) {
  if (f == nullptr) return 0;
  RecordIn in(f, "batch");
  int skipped = 0, idleFlag = 1, activeFlag = 0, w = 0;
  std::string linked;
  if (!in.num(&skipped, "batch word") || !in.num(&idleFlag, "idle flag") ||
      !in.num(&activeFlag, "active flag") || !in.num(&w, "stored word"))
    return 0;
  if (version >= 287 && !in.token(&linked, "linked name", sizeof linkedName)) return 0;
  if (!ArrowNodeObj::read(f, version)) return 0;
  idle = idleFlag;
  active = activeFlag;
  word = w;
  std::snprintf(linkedName, sizeof linkedName, "%s", linked.c_str());
  ownerLink8 = this;
  if (version < 562) fitSize();
  updateBox();
  return 1;
}

void BatchRep::updateBox() {
  const float zoom = scale;
  const float hw = (float)width * kScreenFactor * zoom;
  const float hh = (float)height * kScreenFactor * zoom;
  const float cx = (float)x * zoom, cy = (float)y * zoom;
  bounds[0] = (int)(cx - hw);
  bounds[1] = (int)(cy - hh);
  bounds[2] = (int)(cx + hw);
  bounds[3] = (int)(cy + hh);
  const float mx = (float)(bounds[0] + bounds[2]) / 2, my = (float)(bounds[1] + bounds[3]) / 2;
  anchors[0][0] = (float)bounds[0];
  anchors[0][1] = my;
  anchors[1][0] = mx;
  anchors[1][1] = (float)bounds[1];
  anchors[2][0] = (float)bounds[2];
  anchors[2][1] = my;
  anchors[3][0] = mx;
  anchors[3][1] = (float)bounds[3];
}

void BatchRep::moveBy(int dx, int dy) {
  const int mx = (int)((float)dx * scale), my = (int)((float)dy * scale);
  ArrowNodeObj::moveBy(mx, my);
  updateBox();
}

void BatchRep::moveTo(int px, int py) {
  if (activeSpot == 5 || activeSpot == 6) {
    width = (px - x) / 2;
    height = (py - y) / 2;
  }
  if (activeSpot != 0) {
    if (width < kMinHalf) width = kMinHalf;
    if (height < kMinHalf) height = kMinHalf;
    updateBox();
    return;
  }
  const int dx = px - x, dy = py - y;
  ArrowNodeObj::moveBy(dx, dy);
  updateBox();
}

int BatchRep::isInside(int x1, int y1, int x2, int y2) {
  updateBox();
  if (bounds[0] > x1 && bounds[1] > y1 && bounds[2] < x2 && bounds[3] < y2) {
    select(1);
    return 1;
  }
  return 0;
}

int BatchRep::hitSide(int px, int py) {
  updateBox();
  auto near = [px, py](float ax, float ay) {
    return std::abs((float)px - ax) <= kHandleReach && std::abs((float)py - ay) <= kHandleReach;
  };
  for (int i = 0; i < 4; i++)
    if (near(anchors[i][0], anchors[i][1])) return i + 1;
  if (near((float)bounds[0], (float)bounds[1])) return 5;
  if (near((float)bounds[2], (float)bounds[3])) return 6;
  return -1;
}

int BatchRep::acceptsSpot(int spot) {
  return (spot >= 1 && spot <= 3) || spot == 5 || spot == 6;
}

Base* BatchRep::pick(int px, int py, int mode) {
  if (isDetached()) return nullptr;
  activeSpot = 0;
  int spot = hitSide(px, py);
  if (acceptsSpot(spot)) {
    activeSpot = (int16_t)spot;
    pickPart = (int16_t)spot;
    return this;
  }
  if (px > bounds[0] && px < bounds[2] && py > bounds[1] && py < bounds[3]) {
    pickPart = 0;
    return this;
  }
  return arrow != nullptr ? arrow->pick(px, py, mode) : nullptr;
}

Base* BatchRep::duplicate() {
  BatchRep* copy = new BatchRep(list, x, y, name);
  copyInto(copy);
  return copy;
}

void BatchRep::copyInto(BatchRep* other) {
  if (other == nullptr || other == this) return;
  ArrowNodeObj::copyTo(static_cast<ArrowNodeObj*>(other));
  other->idle = idle;
  other->active = active;
  other->word = word;
  std::memcpy(other->linkedName, linkedName, sizeof linkedName);
  other->list = list;
  other->ownerLink8 = other;
  other->updateBox();
}

void BatchRep::getPos(int anchor, int out[2]) {
  updateBox();
  // Anchors 1 to 4; the arrow leaves a new batch at the bottom.
  int i = anchor >= 1 && anchor <= 4 ? anchor - 1 : 3;
  out[0] = (int)anchors[i][0];
  out[1] = (int)anchors[i][1];
}

BatchRep* BatchRep::next() {
  return arrow != nullptr ? dynamic_cast<BatchRep*>(arrow->link.to) : nullptr;
}

int BatchRep::relink() {
  ArrowNodeObj::relink();
  ownerLink8 = this;
  if (arrow == nullptr || arrow->link.to != nullptr) return 0;
  const char* target = arrow->link.toName;
  if (target == nullptr || target[0] == '\0') return 0;
  BatchRep* found = list != nullptr ? list->findByName(target) : nullptr;
  if (found == nullptr) {
    linkLog("Cannot link Batch <%s>!!\n", name);
    return 0;
  }
  int port = arrow->link.toPort;
  arrow->link.dropPendingTo();
  arrow->setTo(found, port >= 1 && port <= 4 ? port : 2);
  return 0;
}

int BatchRep::update() {
  if (arrow != nullptr && arrow->pickPart == kArrowFromHandle) {
    int fx = 0, fy = 0;
    arrow->link.getFromPoint(&fx, &fy);
    int side = hitSide(fx, fy);
    arrow->link.setFrom(this, side >= 1 && side <= 4 ? side : 2);
  } else if (arrow != nullptr && arrow->pickPart == kArrowToHandle) {
    int tx = 0, ty = 0;
    arrow->link.getToPoint(&tx, &ty);
    BatchRep* target = nullptr;
    int side = -1;
    for (int i = 0; list != nullptr && i < list->count() && target == nullptr; i++) {
      BatchRep* b = list->at(i);
      int s = b->hitSide(tx, ty);
      if (s >= 1 && s <= 4) {
        target = b;
        side = s;
      }
    }
    if (target != nullptr) arrow->setTo(target, side);
    else arrow->setTarget(nullptr);
  }
  if (list != nullptr) list->resetChain();
  if (arrow != nullptr) arrow->pickPart = -1;
  activeSpot = 0;
  return 1;
}

void BatchRep::unlink(Base* obj) {
  ArrowNodeObj::unlink(obj);
  if (obj != nullptr && obj->name != nullptr && std::strcmp(linkedName, obj->name) == 0)
    linkedName[0] = '\0';
}

void BatchRep::unselect() {
  BaseObj::unselect();
  if (arrow != nullptr) arrow->unselect();
}

int BatchRep::decHighlight() {
  state = 0;
  return ArrowNodeObj::decHighlight();
}

int BatchRep::onRuntimeMsg(MonRecord* msg) {
  if (msg == nullptr || name == nullptr || objectNameOf(msg) != name) return 0;
  state = 0;
  return msg->value;
}

int BatchRep::onRuntimeMsgTyped(MonRecord* msg) {
  if (msg == nullptr || name == nullptr || objectNameOf(msg) != name) return 0;
  char text[sizeof msg->text2];
  copyFieldText(text, sizeof text, msg->text2, sizeof msg->text2);
  state = msg->value;
  iteration = boundedDecimal(text);
  return msg->value;
}

void BatchRep::fitSize() {
  width = kHalfWidth;
  height = kHalfHeight;
  updateBox();
}

// --- BatchList ----------------------------------------------------------------------------------

BatchList::~BatchList() { deleteAll(); }

Base* BatchList::find(const char* batchName, const char*) { return batches.findByName(batchName); }

BatchRep* BatchList::findByName(const char* batchName) {
  return static_cast<BatchRep*>(find(batchName, nullptr));
}

BatchRep* BatchList::create(int px, int py, const char* batchName) {
  BatchRep* b = new BatchRep(this, px, py, batchName);
  add(b);
  return b;
}

void BatchList::add(BatchRep* b) {
  if (b == nullptr) return;
  if (b->id == -1) b->newId();
  b->list = this;
  // An engine keeps the names it reads; only the design side makes them unique.
  if (!kernelIsEngine()) {
    std::string candidate = "Bat";
    if (find(candidate.c_str(), nullptr) != nullptr) {
      candidate = makeUniqueName("Bat", nullptr);
      if (find(candidate.c_str(), nullptr) != nullptr) {
        candidate = "Bat_" + std::to_string(b->id);
        if (find(candidate.c_str(), nullptr) != nullptr)
          candidate = "batch_" + std::to_string(b->id);
      }
    }
    b->changeName(candidate.c_str());
  }
  batches.addElem(b, UNIQ);
  batches.bubbleSort(compareNames);
}

int BatchList::renameBatch(const char* oldName, const char* newName) {
  if (newName == nullptr || !*newName || find(newName, nullptr) != nullptr) return 0;
  BatchRep* b = findByName(oldName);
  if (b == nullptr) return 0;
  b->changeName(newName);
  batches.bubbleSort(compareNames);
  return 1;
}

void BatchList::addAndUpdate(BatchRep* b) {
  if (b != nullptr && !batches.hasElem(b)) add(b);
  updateActive();
}

void BatchList::updateActive() {
  for (int i = 0; i < count(); i++) at(i)->updateBox();
  if (rtc_shm != nullptr) rtc_shm->batch = findActive() != nullptr ? 1 : 0;
}

BatchRep* BatchList::findActive() {
  for (int i = 0; i < count(); i++)
    if (at(i)->active) return at(i);
  return nullptr;
}

namespace {

// The batch and those its arrows lead to, one after the other, leave the idle state (each
// once, so that a chain that loops ends).
void wakeChain(BatchRep* first) {
  std::vector<BatchRep*> seen;
  for (BatchRep* b = first; b != nullptr; b = b->next()) {
    for (BatchRep* s : seen)
      if (s == b) return;
    seen.push_back(b);
    b->idle = 0;
  }
}

}  // namespace

void BatchList::setActive(BatchRep* batch) {
  for (int i = 0; i < count(); i++) {
    at(i)->idle = 1;
    if (at(i) != batch) at(i)->active = 0;
  }
  if (batch == nullptr) return;
  batch->active = 1;
  wakeChain(batch);
}

void BatchList::resetChain() {
  for (int i = 0; i < count(); i++) at(i)->idle = 1;
  wakeChain(findActive());
}

int BatchList::allIdle() {
  for (int i = 0; i < count(); i++) at(i)->idle = 1;
  return count();
}

void BatchList::relinkAll() {
  for (int i = 0; i < count(); i++) {
    at(i)->list = this;
    at(i)->relink();
  }
  batches.bubbleSort(compareNames);
  updateActive();
}

void BatchList::deleteAll() { batches.clean(MDELETE); }

void BatchList::copyTo(BatchList* other) {
  if (other == nullptr || other == this) return;
  other->deleteAll();
  for (int i = 0; i < count(); i++) {
    BatchRep* copy = new BatchRep(other, 0, 0, at(i)->name);
    at(i)->copyInto(copy);
    copy->list = other;
    other->batches.addElem(copy);
  }
}

void BatchList::orderByChain() {
  bool moved = true;
  // Each exchange moves a batch before the batch its arrow leads to; a loop in the chain
  // would exchange for ever, so the passes are bounded.
  for (int pass = 0; moved && pass <= count(); pass++) {
    moved = false;
    for (int i = 0; i < count(); i++) {
      BatchRep* target = at(i)->next();
      if (target == nullptr) continue;
      int j = batches.indexOf(target);
      if (j >= 0 && j < i) {
        Base* a = batches.items[i];
        batches.items[i] = batches.items[j];
        batches.items[j] = a;
        moved = true;
      }
    }
  }
}

const char* BatchList::firstError() {
  const char* e = batches.check();
  return e != nullptr ? (errorText_ = e).c_str() : nullptr;
}

const char* BatchList::firstDataError() {
  const char* e = batches.checkData();
  return e != nullptr ? (errorText_ = e).c_str() : nullptr;
}

void BatchList::collectIds(GfxObjList* out) {
  if (out == nullptr) return;
  for (int i = 0; i < count(); i++) out->addElem(at(i), UNIQ);
}

void BatchList::unselectAll() {
  for (int i = 0; i < count(); i++) at(i)->unselect();
}

void BatchList::renewIds() {
  for (int i = 0; i < count(); i++) at(i)->newId();
}

void BatchList::updateAll() {
  for (int i = 0; i < count(); i++) {
    at(i)->iteration = 0;
    at(i)->state = 0;
  }
  resetChain();
  updateActive();
}

void BatchList::resetRuntime() {
  for (int i = 0; i < count(); i++) at(i)->state = 0;
}

void BatchList::saveValues() {
  for (int i = 0; i < count(); i++) at(i)->saveValues();
}

Base* BatchList::findObject(int type, int objId) {
  for (int i = 0; i < count(); i++) {
    BatchRep* b = at(i);
    if (b->type == type && b->id == objId) return b;
    if (b->arrow != nullptr && b->arrow->type == type && b->arrow->id == objId) return b->arrow;
  }
  return nullptr;
}

Base* BatchList::findSelected(int type) {
  for (int i = 0; i < count(); i++)
    if (Base* hit = at(i)->getSelectedOf(type)) return hit;
  return nullptr;
}

void BatchList::addSelected(GfxObjList* out) {
  for (int i = 0; i < count(); i++)
    if (at(i)->selCount > 0) out->addElem(at(i), UNIQ);
}

int BatchList::countSelected() {
  int n = 0;
  for (int i = 0; i < count(); i++) n += at(i)->selCount > 0 ? 1 : 0;
  return n;
}

void BatchList::unlinkObject(Base* object) {
  for (int i = 0; i < count(); i++) at(i)->unlink(object);
}

int BatchList::removeObject(Base* object) {
  if (object == nullptr || !batches.hasElem(object)) return 0;
  for (int i = 0; i < count(); i++)
    if (at(i) != object) at(i)->unlink(object);
  batches.removeObj(object, MDELETE);
  resetChain();
  updateActive();
  return 1;
}

int BatchList::onRuntimeMsg(MonRecord* msg, int typed) {
  if (msg == nullptr) return 0;
  for (int i = 0; i < count(); i++) {
    BatchRep* b = at(i);
    int answer = typed ? b->onRuntimeMsgTyped(msg) : b->onRuntimeMsg(msg);
    if (objectNameOf(msg) == b->name) return answer;
  }
  return 0;
}

void BatchList::writeList(FILE* f) {
  writeFlags(f);
  fprintf(f, "%d\n", count());
  for (int i = 0; i < count(); i++) {
    fprintf(f, "%d\n", TT_Batch);
    at(i)->write(f);
  }
}

int BatchList::readList(FILE* f, int version) {
  RecordIn in(f, "batch list");
  int lockFlag = 0, n = 0;
  if (version >= 73 && !in.num(&lockFlag, "lock flag")) return 0;
  if (!in.num(&n, "batch count")) return 0;
  if (n < 0) return in.fail("batch count");
  std::vector<BatchRep*> read;
  auto drop = [&read]() {
    for (BatchRep* b : read) delete b;
  };
  // Each batch is read before the next is made: a count beyond the file's end stops there.
  for (int i = 0; i < n; i++) {
    int typeLine = 0;
    if (!in.num(&typeLine, "batch type")) {
      drop();
      return 0;
    }
    BatchRep* b = new BatchRep(this, 0, 0, "");
    if (!b->read(f, version)) {
      delete b;
      drop();
      return in.fail("batch record");
    }
    read.push_back(b);
  }
  deleteAll();
  locked = lockFlag;
  word0 = 0;
  for (BatchRep* b : read) batches.addElem(b, UNIQ);
  return 1;
}

int BatchList::save(FILE* f, const char* folder) {
  if (f == nullptr) return 0;
  // An engine skips a file it cannot write without a message.
  Database* reportTo = kernelIsEngine() ? nullptr : database;
  return writeListFile(f, folder, "batchs.db", TT_Batch, "Batchs are read-only!", reportTo, this);
}

int BatchList::load(FILE* f, int version, const char* folder) {
  if (f == nullptr) return 0;
  return readListFile(f, version, folder, "batch", this);
}

int BatchList::exportFile(const char* path) {
  std::string file = exchangeFilePath(path, ".vwr", "shared");
  if (file.empty()) return 0;
  return commitFile(file.c_str(), "batch list", [this](FILE* out) {
    fprintf(out, "%d\t%d\n", TT_Batch, kVersion);
    writeList(out);
    return 1;
  });
}

int BatchList::importFile(const char* path) {
  std::string file = exchangeFilePath(path, ".vwr", "shared");
  if (file.empty()) return 0;
  FILE* in = fileOpen(file.c_str(), "r");
  if (in == nullptr) {
    kernelReport("cannot open batch file %s\n", file.c_str());
    return 0;
  }
  int type = 0, version = 0;
  int ok = fscanf(in, "%d %d", &type, &version) == 2;
  if (!ok || type != TT_Batch || version <= 0 || version > kVersion) {
    kernelReport("%s holds no batch list (type %d); nothing imported\n", file.c_str(), type);
    fclose(in);
    return 0;
  }
  BatchList scratch;
  ok = scratch.readList(in, version);
  fclose(in);
  if (!ok) return 0;
  deleteAll();
  for (int i = 0; i < scratch.count(); i++) {
    scratch.at(i)->list = this;
    batches.addElem(scratch.at(i));
  }
  scratch.batches.clear();
  relinkAll();
  renewIds();
  return 1;
}
