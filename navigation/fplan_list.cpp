/*
 * Keeps the flight plans in one pointer array, sorted by name, and walks that array for nearly
 * every operation. Plans enter through add(), which settles id, name, run mark and navigation
 * links before sorting; create() and read() both go through it. Plans leave through remove() or
 * clear(), and both take the pointer out of the array before any delete. A run marks the plans it
 * adds with runCount, and removeRuntimePlans() later deletes by that mark. Lookups are linear,
 * compare names exactly and give the first match.
 */
#include "navigation/fplan_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/temp_strings.h"
#include "database/database.h"
#include "database/gui_state.h"
#include "database/record_io.h"
#include "dbobj/code_item.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "navigation/navigation.h"

namespace {

const char* const kPlanTag = "Fpl";

// A temporary copy of a name (at most 80 characters).
const char* tempName(const std::string& text) {
  char* s = strGetNew(80);
  if (!s) return "";
  snprintf(s, 81, "%s", text.c_str());
  return s;
}

// The stem "Fpl" and the number 12 give "Fpl_12".
std::string numbered(const char* stem, int number) {
  return std::string(stem) + "_" + std::to_string(number);
}

}  // namespace

FPlanList::~FPlanList() { clear(); }

Base* FPlanList::find(const char* name, const char*) { return findByName(name); }

FlightPlan* FPlanList::findByName(const char* name) {
  if (!name) return nullptr;
  // A plan without a name is skipped, so it can't be found this way, not even with an empty
  // string.
  for (int i = 0; i < plans.count(); i++)
    if (plan(i)->name && strcmp(plan(i)->name, name) == 0) return plan(i);
  return nullptr;
}

FlightPlan* FPlanList::findOther(const char* name, const FlightPlan* except) {
  if (!name) return nullptr;
  for (int i = 0; i < plans.count(); i++)
    if (plan(i) != except && plan(i)->name && strcmp(plan(i)->name, name) == 0) return plan(i);
  return nullptr;
}

FlightPlan* FPlanList::get(int index) {
  return index >= 0 && index < plans.count() ? plan(index) : nullptr;
}

void FPlanList::sortByName() {
  // Byte order; equal names keep theirs.
  plans.bubbleSort([](Base* a, Base* b) {
    return strcmp(a && a->name ? a->name : "", b && b->name ? b->name : "");
  });
}

FlightPlan* FPlanList::add(FlightPlan* p) {
  if (!p) return nullptr;
  if (p->id < 0) p->newId();
  // An engine keeps the plan's name and marks no plan as made during the run.
  const bool engine = kernelIsEngine() != 0;
  // With an engine, other stays null, so the renaming below is skipped and two plans may share a
  // name; findByName() then gives the first of them.
  FlightPlan* other = engine ? nullptr : findByName(p->name);
  // Adding a plan that is already listed finds the plan itself, which must not count as a clash or
  // it would lose its name.
  if (other && other != p) {
    const char* candidate = makeUniqueName(kPlanTag, nullptr);
    // The fallbacks use the plan's id, which is why the id is given out first: plan 12 tries
    // "Fpl_12" and, if that is taken, "fplan_12".
    if (!candidate || findByName(candidate)) candidate = tempName(numbered(kPlanTag, p->id));
    if (findByName(candidate)) candidate = tempName(numbered("fplan", p->id));
    p->setName(candidate, 0);
  }
  if (!engine && linkRunIsLive()) p->runCount = 1;
  if (nav) {
    p->setNav(nav);
    p->setNavigation(&nav->anchor);
  }
  // A second add of the same plan leaves one entry. The sort follows because the name may have
  // changed above.
  plans.addUnique(p);
  sortByName();
  return p;
}

FlightPlan* FPlanList::create(int x, int y, const char* name) {
  return add(new FlightPlan(nav, x, y, name));
}

bool FPlanList::remove(FlightPlan* p, bool deleteIt) {
  // A plan that isn't in this list is refused before the delete, so deleteIt can't destroy a plan
  // held elsewhere.
  if (!p || !plans.hasElem(p)) return false;
  while (plans.hasElem(p)) plans.delItem(p, MKEEP, 0);
  if (deleteIt) delete p;
  return true;
}

void FPlanList::clear() {
  // The count is read afresh on each turn and the last plan goes first; each is out of the array
  // before it is deleted, so the array holds no dangling pointer.
  while (plans.count() > 0) {
    FlightPlan* p = plan(plans.count() - 1);
    plans.delItem(p, MKEEP, 0);
    delete p;
  }
}

int FPlanList::write(FILE* f) {
  if (!f) return 0;
  // Set to 0 only while the plans write themselves, and put back before the flag line even when a
  // plan fails. The loop has no early return for that reason.
  int savedOmit = omitCode;
  omitCode = 0;
  int ok = 1;
  fprintf(f, "%d\n", plans.count());
  for (int i = 0; i < plans.count(); i++) ok &= plan(i)->write(f);
  omitCode = savedOmit;
  fprintf(f, "%d\n", locked);
  return ok && !ferror(f);
}

int FPlanList::read(FILE* f, int version) {
  clear();
  RecordIn in(f, "flight plans");
  int n = 0;
  if (!in.num(&n, "flight plan count")) return 0;
  // A negative result switches the size test off. With 80 bytes left, a count of 10 passes and 11
  // is refused before any plan is allocated.
  long left = navBytesLeft(f);
  // A plan takes more than 8 bytes of text: a count beyond that cannot be in the file.
  if (n < 0 || (left >= 0 && n > left / 8)) {
    kernelReport("flight plans: count %d missing or beyond the end of the file\n", n);
    return 0;
  }
  for (int i = 0; i < n; i++) {
    auto* p = new FlightPlan(nav, 0, 0, nullptr);
    // The plan joins the list only after a full read, because add() needs its name and id. A
    // failed plan is therefore deleted here by hand, while clear() deletes those already added.
    if (!p->read(f, version)) {
      delete p;
      clear();
      return in.fail("flight plan");
    }
    add(p);
  }
  word0 = 0;
  // Records below version 73 end after the plans; locked then keeps the value it had before the
  // read.
  if (version >= 73) {
    int flag = 0;
    if (!in.num(&flag, "plan list flag")) {
      clear();
      return 0;
    }
    locked = flag;
  }
  return 1;
}

void FPlanList::update() {
  repairCount = 0;
  for (int i = 0; i < plans.count(); i++) {
    FlightPlan* p = plan(i);
    // Reset for each plan so that the sum covers this pass alone and not repairs counted earlier.
    p->repairs = 0;
    p->relink();
    p->computeTurns();
    repairCount = (int16_t)(repairCount + p->repairs);
  }
  // An engine never recomputes the reference data from its plans.
  if (repairCount != 0 && nav && !kernelIsEngine()) nav->link();
}

void FPlanList::refreshAll() {
  for (int i = 0; i < plans.count(); i++) plan(i)->computeTurns();
}

void FPlanList::computeAllLegs() {
  for (int i = 0; i < plans.count(); i++) plan(i)->computeLegs();
}

void FPlanList::draw(TerrainRep* area) {
  for (int i = 0; i < plans.count(); i++) plan(i)->computeScreen(area);
}

int FPlanList::timeToGo(const char* planName, float speed, const char* pointName) {
  FlightPlan* p = findByName(planName);
  return p ? p->timeToGo(speed, pointName) : -1;
}

void FPlanList::arrangeIcons() {
  if (autoArrange == 0) return;
  sortByName();
  int x = 50, y = 150;
  for (int i = 0; i < plans.count(); i++) {
    FlightPlan* p = plan(i);
    int n = p->name ? (int)strlen(p->name) : 0;
    // A name of 12 characters shifts x by 36 before and again after its icon: from 50 it is placed
    // at 86, and the next starts at 172. Names of up to 8 characters stand 50 apart, at 50, 100,
    // 150 and 200; the fifth would be at 250 and starts a new row at x 50, y 230.
    if (n > 8) x += n * 6 / 2;
    int w = (n < 9 ? 0 : n / 2) * 6;
    if (x > 200) {
      y += 80;
      x = w + 50;
    }
    p->moveTo(x, y);
    x += w + 50;
  }
}

void FPlanList::unlinkObject(Base* object) {
  if (!object) return;
  // Runs backwards because remove() shortens the array; a forward loop would skip the plan after a
  // removed one.
  for (int i = plans.count() - 1; i >= 0; i--) {
    FlightPlan* p = plan(i);
    if (p == object) continue;
    p->unlink(object);
    int before = p->count();
    int removed = p->unlinkObject(object);
    // The count taken before tells a plan emptied by this call from one that had no points
    // already; the latter stays listed.
    if (removed > 0 && before > 0 && p->count() == 0) remove(p, false);
  }
  if (object->type == TT_FlightPlan) remove(static_cast<FlightPlan*>(object), false);
}

const char* FPlanList::checkAll() {
  for (int i = 0; i < plans.count(); i++)
    if (const char* c = plan(i)->check()) return c;
  return nullptr;
}

const char* FPlanList::checkDataAll() {
  for (int i = 0; i < plans.count(); i++)
    if (const char* c = plan(i)->checkData()) return c;
  return nullptr;
}

const char* FPlanList::uniqueName(FlightPlan* p) {
  if (!p) return nullptr;
  const char* own = p->name ? p->name : "";
  // For a plan "Alpha" with id 7 the order is "Alpha" if no other plan has it, then the result of
  // makeUniqueName(), then "FPlan_7", then "Alpha_7". The plan itself isn't renamed; the caller
  // has to apply the result.
  if (own[0] && !findOther(own, p)) return tempName(own);
  const char* candidate = own[0] ? makeUniqueName(own, nullptr) : nullptr;
  if (!candidate || candidate == own || findByName(candidate))
    candidate = tempName(numbered("FPlan", p->id));
  if (findByName(candidate)) candidate = tempName(numbered(own, p->id));
  return candidate;
}

GfxObjList* FPlanList::getAll(int type) {
  if (type != TT_FlightPlan) return nullptr;
  auto* list = new GfxObjList("FPlanList::getAll");
  for (int i = 0; i < plans.count(); i++) list->addElem(plan(i));
  return list;
}

FlightPlan* FPlanList::findByFollower(const Base* object) {
  for (int i = 0; i < plans.count(); i++)
    if (plan(i)->hasFollower(object)) return plan(i);
  return nullptr;
}

void FPlanList::saveValues() {
  for (int i = 0; i < plans.count(); i++) plan(i)->saveValues();
}

void FPlanList::removeRuntimePlans() {
  // Backwards for the same reason as in unlinkObject(). Followers are cleared on every plan,
  // including those about to be deleted.
  for (int i = plans.count() - 1; i >= 0; i--) {
    FlightPlan* p = plan(i);
    p->clearFollowers();
    if (p->runCount != 0) remove(p, true);
  }
}

int FPlanList::onRuntimeMsg(const EvtRecord* event) {
  if (!event) return 0;
  const EvtFlightPlan& r = event->evt_dt.flight_plan;
  // findByName() compares with strcmp, which would read past the field if the name had no
  // terminating zero.
  if (!memchr(r.name, 0, sizeof r.name)) {
    kernelReport("flight plans: follower record refused: plan name not terminated\n");
    return 0;
  }
  FlightPlan* p = findByName(r.name);
  if (!p) return 0;
  p->onRuntimeMsg(event);
  return 1;
}

int FPlanList::moveSelected(int dx, int dy) {
  int n = 0;
  for (int i = 0; i < plans.count(); i++)
    if (plan(i)->selCount > 0) {
      plan(i)->moveBy(dx, dy);
      n++;
    }
  return n;
}

int FPlanList::selectByName(const char* name) {
  FlightPlan* p = findByName(name);
  if (!p) return 0;
  p->select(1);
  return 1;
}

Base* FPlanList::firstSelected(int type) {
  for (int i = 0; i < plans.count(); i++)
    if (Base* b = plan(i)->getSelected2(type)) return b;
  return nullptr;
}

void FPlanList::deselectAll() {
  for (int i = 0; i < plans.count(); i++) plan(i)->unselect();
}

int FPlanList::deselectFor(int, int, int type, int) {
  if (type != 1118) deselectAll();
  return 0;
}

int FPlanList::countSelected() {
  int n = 0;
  for (int i = 0; i < plans.count(); i++)
    if (plan(i)->selCount > 0) n++;
  return n;
}

int FPlanList::decHighlight() {
  int r = 0;
  for (int i = 0; i < plans.count(); i++) r = plan(i)->decHighlight();
  return r;
}

int FPlanList::pluginDraw(OpenGlLib* value) {
  Database* db = currentDatabase();
  if (!db) return 0;
  const PluginSlot& slot = db->plugins.slot(PLG_FlightPlanDraw);
  if (!slot.entry) return 0;
  return slot.call(value, guiState.currentScenario, 0);
}
