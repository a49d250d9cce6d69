// Hand-derived test federation items and their definitions.
#include "engine/tests/support/test_feditems.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/type_codes.h"
#include "dbobj/interface_set.h"
#include "networks/networks.h"

int TestFedItem::init(int phase, MData* data) {
  (void)data;
  phases.push_back(phase);
  return 1;
}

int TestFedItem::tic() {
  tics++;
  return ticResult;
}

int TestFedItem::start() {
  calls.push_back("start");
  return 1;
}

int TestFedItem::react(Event* event) {
  calls.push_back(std::string("react ") + (event ? event->name : ""));
  // The event is held only for the length of the tick, so a tic called outside react does not find
  // an old one. A null event is logged with an empty name.
  setEvent(event);
  tic();
  clearEvent();
  return 1;
}

int TestFedItem::subscribe(int entry, void* value) {
  (void)value;
  calls.push_back("subscribe " + std::to_string(entry));
  return answer;
}

int TestFedItem::focusOn(int entry, void* object) {
  (void)object;
  calls.push_back("focusOn " + std::to_string(entry));
  return answer;
}

void TestFedItem::remove(Cv_Entity* leaving) { removed.push_back(leaving); }

void TestFedItem::setUserData(UsrInterface* set) {
  // A null set ends the loop at once and records nothing. Otherwise each variable gives one entry,
  // such as "Radar.range=5" for class Radar and variable range.
  for (int i = 0; set && i < set->classes.nbElem(); i++) {
    CInterface* cls = set->classes[i];
    for (int k = 0; k < cls->variables.nbElem(); k++) {
      Variable* v = cls->variables[k];
      userData.push_back(std::string(cls->name) + "." + v->name + "=" + cls->getValue(v->name));
    }
  }
}

namespace {

// Kept at file level because the table's functions carry no context; a new FedWorld overwrites the
// rows and specs of the previous one.
std::vector<FedTbl> fedTable;
std::vector<FedSpec> fedSpecs;

const FedTbl* testFedTable() { return fedTable.data(); }
Cv_FedItem* createTestFed(int id, Cv_Network* net) {
  for (size_t i = 0; i < fedTable.size(); i++) {
    if (!fedTable[i].valid || fedTable[i].id != id) continue;
    TestFedItem* item = new TestFedItem(id);
    item->network = net;
    // Extra rows lie past the end of the specs, so their items are made too, but without class
    // handles.
    if (i < fedSpecs.size())
      for (int h : fedSpecs[i].handles) item->addHdl(h);
    return item;
  }
  return nullptr;
}

}  // namespace

FedWorld::FedWorld(const std::vector<FedSpec>& items, const std::vector<std::string>& extraRows,
                   const std::vector<SocketSpec>& socketSpecs)
    : sockets(socketSpecs, &table) {
  fedTable.clear();
  fedSpecs = items;
  int id = 700;
  for (const FedSpec& s : items) {
    FedItem* d = sockets.definitions.hla.createItem(s.kind, 0, 0, s.name.c_str());
    // The id is raised before use, so items start at 701. The extra rows carry on from there:
    // after two items the first extra row is 703.
    d->id = ++id;
    d->changeName(s.name.c_str());
    d->direction = s.direction;
    d->kind = s.kind;
    d->eventName = s.events;
    d->rate.period = s.rate;
    d->rate.mode = 0;
    d->off = s.off;
    for (const auto& u : s.users) d->pairedObjects.push_back(FedItem::PairedObject{u.first, u.second, nullptr});
    FedTbl row{1, id, {0}};
    std::snprintf(row.name, sizeof row.name, "%s", s.name.c_str());
    fedTable.push_back(row);
  }
  for (const std::string& extra : extraRows) {
    FedTbl row{1, ++id, {0}};
    // Copies raw bytes, unlike the formatted names above: a shorter name is followed by the row's
    // zeros, while one as long as the field fills it with no closing zero.
    std::memcpy(row.name, extra.data(), std::min(extra.size(), sizeof row.name));
    fedTable.push_back(row);
  }
  // The row with valid 0 ends the table, and the factory skips it.
  fedTable.push_back(FedTbl{0, 0, {0}});
  table.getFederateTbl = testFedTable;
  table.createFederate = createTestFed;
  // Installed last, once the rows and both functions are in place.
  cvSetGenerated(&table);
}

// Uninstalls the table before the member it points to is destroyed.
FedWorld::~FedWorld() { cvSetGenerated(nullptr); }

Cv_Network* FedWorld::makeNetwork() { return sockets.makeNetwork(); }

TestFedItem* FedWorld::item(Cv_Network* net, const char* name) {
  // The cast holds because createTestFed makes each item as a TestFedItem.
  return static_cast<TestFedItem*>(net->find(TT_FedItem, name));
}

FedItem* FedWorld::definition(const char* name) { return sockets.definitions.hla.findItem(name); }
