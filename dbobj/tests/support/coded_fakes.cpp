#include "coded_fakes.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "core/log_file.h"
#include "link/link_state.h"

int CodedBox::isInside(int x1, int y1, int x2, int y2) {
  return x > x1 && y > y1 && x + w < x2 && y + h < y2;
}

Base* CodedBox::pick(int px, int py, int mode) {
  (void)mode;
  return px > x && px < x + w && py > y && py < y + h ? this : nullptr;
}

Base* CodedBox::duplicate() {
  CodedBox* copy = new CodedBox(type, name, x, y, w, h);
  copyTo(copy);
  return copy;
}

void CodedBox::getPos(int spot, int out[2]) {
  const int px[9] = {x + w / 2, x, x + w / 2, x + w, x + w, x + w, x + w / 2, x, x};
  const int py[9] = {y + h / 2, y, y, y, y + h / 2, y + h, y + h, y + h, y + h / 2};
  if (spot < 0 || spot > 8) return;
  out[0] = px[spot];
  out[1] = py[spot];
}

int CodedBox::hitSide(int px, int py) {
  for (int spot = 0; spot <= 8; spot++) {
    int p[2];
    getPos(spot, p);
    if (abs(px - p[0]) <= 10 && abs(py - p[1]) <= 10) return spot;
  }
  return -1;
}

Base* CodedBox::findByTypeName(int t, const char* n) {
  if (t == ALL)
    for (BaseObj* m : members)
      if (m->equalName(n)) return m;
  return BaseObj::findByTypeName(t, n);
}

// ---------------------------------------------------------------------------------------------

const char* FakeBehaviour::openGroup(BaseObj* logic) {
  (void)logic;
  return open.empty() ? nullptr : open.c_str();
}

GfxObjList* FakeBehaviour::openGroupMembers(BaseObj* logic, int type) {
  (void)logic;
  scratch.clear();
  for (int i = 0; i < groupMembers.count(); i++)
    if (type == ALL || groupMembers.get(i)->type == type) scratch.addElem(groupMembers.get(i));
  return &scratch;
}

GfxObjList* FakeBehaviour::logicListOf(BaseObj* logic, int type, int selector) {
  (void)logic;
  (void)selector;
  auto it = lists.find(type);
  return it != lists.end() ? it->second : nullptr;
}

GfxObjList* FakeBehaviour::groupContent(BaseObj* logic, int selector) {
  (void)logic;
  (void)selector;
  return &view;
}

GfxObjList* FakeBehaviour::knowledgeListOf(BaseObj* knowledge, int type, int selector) {
  (void)knowledge;
  (void)type;
  (void)selector;
  return &knowledgeMembers;
}

BaseObj* FakeBehaviour::findElement(BaseObj* logic, int type, const char* n,
                                    const char* groupPath) {
  (void)logic;
  findCalls.push_back(std::to_string(type) + " " + (n ? n : "") + " " +
                      (groupPath ? groupPath : ""));
  GfxObjList* list = logicListOf(logic, type, 0);
  if (list == nullptr) return nullptr;
  for (int i = 0; i < list->count(); i++) {
    BaseObj* e = dynamic_cast<BaseObj*>(list->get(i));
    if (e != nullptr && e->equalName(n) && e->hasBaseClassName(groupPath)) return e;
  }
  return nullptr;
}

Base* FakeBehaviour::arrowTarget(Base* element) {
  auto it = arrows.find(element);
  return it != arrows.end() ? it->second : nullptr;
}

int FakeBehaviour::linksTo(Base* element, Base* obj) {
  auto it = anchorLinks.find(element);
  return it != anchorLinks.end() && it->second == obj;
}

Base* FakeBehaviour::transitionSource(Base* transition) {
  auto it = transitions.find(transition);
  return it != transitions.end() ? it->second.first : nullptr;
}

Base* FakeBehaviour::transitionTarget(Base* transition) {
  auto it = transitions.find(transition);
  return it != transitions.end() ? it->second.second : nullptr;
}

int FakeBehaviour::addSyncInput(BaseObj* synchro, Base* input) {
  std::vector<Base*>& inputs = syncInputs[synchro];
  for (Base* b : inputs)
    if (b == input) return (int)inputs.size();
  if (input->type == 2)
    inputs.insert(inputs.begin(), input);
  else
    inputs.push_back(input);
  return (int)inputs.size();
}

int FakeBehaviour::removeSyncInput(BaseObj* synchro, Base* input) {
  std::vector<Base*>& inputs = syncInputs[synchro];
  for (size_t i = 0; i < inputs.size(); i++) {
    if (inputs[i] == input) {
      inputs.erase(inputs.begin() + (long)i);
      break;
    }
  }
  return (int)inputs.size();
}

GfxObjList* FakeModels::graphListOf(BaseObj* graph, int type, int selector) {
  (void)graph;
  (void)selector;
  return type == 42 ? &curves : nullptr;
}

void RecordingCodeGen::describe(Base* object, std::ostream& report) {
  described++;
  report << "described " << object->name << "\n";
}

void RecordingCodeGen::generate(Base* object, FILE* f, int section) {
  generated++;
  fprintf(f, "generated %s %d\n", object->name, section);
}

LiveRun::LiveRun(int state) : previous_(rtc_shm) {
  block_.sim_mode = state;
  rtc_shm = &block_;
}

LiveRun::~LiveRun() { rtc_shm = previous_; }

LogToString::LogToString() : previous_(logFile), file_(tmpfile()) { logFile = file_; }

LogToString::~LogToString() {
  logFile = previous_;
  if (file_ != nullptr) fclose(file_);
}

std::string LogToString::text() {
  if (file_ == nullptr) return "";
  fflush(file_);
  long end = ftell(file_);
  std::string out(end > 0 ? (size_t)end : 0, '\0');
  rewind(file_);
  size_t n = fread(&out[0], 1, out.size(), file_);
  out.resize(n);
  fseek(file_, 0, SEEK_END);
  return out;
}
