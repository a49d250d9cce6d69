/*
 * Holds the items of an OMT document in one list and finds, numbers, checks, draws, lays out,
 * saves and loads them. Classes and interactions refer to their parent by identifier (superId).
 * relink turns these numbers into superclass pointers, after it has completed the standard types
 * and made the identifiers unique; the highlighting, the scoped look-ups and the check follow
 * those links. read empties the document first and leaves it without items on failure. Ordinary
 * look-ups walk the list, so relink builds a hashed index for its own passes.
 */
#include "networks/hla/omt_def.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/id_counter.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/net_box.h"
#include "networks/net_io.h"
#include "networks/hla/fed_list.h"

OmtDef* currentOmtDocument() {
  FedList* hla = fedListOf(nullptr);
  return hla ? &hla->omt : nullptr;
}

namespace {

// Items in the order of their keys, equal keys keeping their order.
template <class Less>
void exchangeSort(std::vector<OmtRep*>& list, Less less) {
  // Stability matters to layout, which sorts by name first and then by depth and counts on the
  // name order surviving within a depth.
  std::stable_sort(list.begin(), list.end(), less);
}

// The relink's look-ups in one pass over the document: per kind, the first item of each name
// in document order (as OmtDef::find answers), and the first class or interaction of each
// identifier (as OmtDef::findByIdent answers). Items appended while it is in use are told with
// added(); names and identifiers must not change meanwhile.
class RelinkIndex {
 public:
  explicit RelinkIndex(OmtDef& doc) {
    for (int i = 0; i < doc.count(); i++) added(doc.item(i));
  }
  void added(OmtRep* it) {
    if (it->kind < 0 || it->kind >= kKinds) return;
    byName_[it->kind].emplace(it->omtName, it);  // the first of the name stays
    // Classes and interactions are numbered independently, so class 3 and interaction 3 sit in
    // separate maps. emplace keeps the first holder of a shared identifier.
    if (it->kind == OMT_Class || it->kind == OMT_Interaction)
      byIdent_[it->kind == OMT_Class ? 0 : 1].emplace(it->getIdent(), it);
  }
  OmtRep* find(int kind, const std::string& n) const {
    if (kind < 0 || kind >= kKinds) return nullptr;
    auto at = byName_[kind].find(n);
    return at == byName_[kind].end() ? nullptr : at->second;
  }
  // The kinds in the order OmtDef::findType tries them.
  OmtRep* findType(const std::string& n) const {
    for (int kind : {OMT_Basic, OMT_Simple, OMT_Enumeration, OMT_Complex, OMT_Variant, OMT_Array})
      if (OmtRep* it = find(kind, n)) return it;
    return nullptr;
  }
  OmtRep* findByIdent(int kind, int ident) const {
    if (kind != OMT_Class && kind != OMT_Interaction) return nullptr;
    const auto& ids = byIdent_[kind == OMT_Class ? 0 : 1];
    auto at = ids.find(ident);
    return at == ids.end() ? nullptr : at->second;
  }

 private:
  static constexpr int kKinds = OMT_Note + 1;
  std::unordered_map<std::string, OmtRep*> byName_[kKinds];
  std::unordered_map<int, OmtRep*> byIdent_[2];
};

// Identifiers shared by items of one kind (classes or interactions): the first item of each
// shared identifier, in document order, keeps it; the others, in document order, take the next
// numbers above the highest identifier, the groups in the order of their first items. (A new
// number is above every identifier, so it never joins a group.)
template <class Item>
void renumberSharedIdents(OmtDef& doc, int kind) {
  // Example: identifiers 1, 2, 2, 5, 5 in document order become 1, 2, 6, 5, 7. superId values are
  // not touched, so children that name a shared identifier stay with the item that keeps it.
  std::unordered_map<int, std::vector<Item*>> byIdent;
  std::vector<Item*> order;
  for (int i = 0; i < doc.count(); i++) {
    if (doc.item(i)->kind != kind) continue;
    auto* it = static_cast<Item*>(doc.item(i));
    byIdent[it->ident].push_back(it);
    order.push_back(it);
  }
  int top = doc.maxIndex(kind);
  for (Item* it : order) {
    auto group = byIdent.find(it->ident);
    if (group == byIdent.end() || group->second.size() < 2) continue;
    // it is the group's first: the others were renumbered when an earlier member was met
    for (Item* other : group->second)
      if (other != it) other->ident = ++top;
    group->second.assign(1, it);
  }
}

bool isDifImported() {
  Database* db = currentDatabase();
  return db && db->difImported == 1;
}

}  // namespace

OmtDef::OmtDef() { removeKind(ALL); }

OmtDef::~OmtDef() { clear(); }

// Deletes the items itself and then empties the list; the name and the identification stay.
void OmtDef::clear() {
  for (int i = 0; i < items.count(); i++) {
    items.get(i)->clear();
    delete items.get(i);
  }
  items.clear();
}

void OmtDef::removeKind(int kind) {
  // Walks backwards because remove shortens the list under the index.
  for (int i = items.count() - 1; i >= 0; i--)
    if (kind == ALL || item(i)->kind == kind) remove(item(i));
  if (kind == ALL || kind == OMT_Infos) {
    // Removing the identification alone keeps the document's tag; removing everything puts the tag
    // back to "HLA".
    std::string tag = ident[12];
    resetIdentification();
    if (kind == OMT_Infos) ident[12] = tag;
  }
}

// An item already in the list is returned as it is. Names are compared over all kinds here: an
// empty or used name is replaced by one from makeUniqueName and, if that is used too, by the type
// tag and the id, so that id 42 gives a name ending in "_42".
OmtRep* OmtDef::add(OmtRep* it) {
  if (!it) return nullptr;
  if (it->id == -1) it->BaseItem::newId();
  if (items.hasElem(it)) return it;
  if (it->omtName.empty() || findByName(it->omtName.c_str())) {
    std::string candidate = makeUniqueName(it->omtName.c_str(), nullptr);
    if (findByName(candidate.c_str()))
      candidate = std::string(getTypeTag(TT_OmtItem)) + "_" + std::to_string(it->id);
    it->rename(candidate.c_str(), 0);
  }
  items.addElem(it, UNIQ);
  return it;
}

OmtRep* OmtDef::newItem(int kind, int x, int y, const char* n) {
  OmtRep* it = newOmtItem(kind, x, y, n);
  if (!it) return nullptr;
  if (kind == OMT_Enumeration) it->id = maxIndex(OMT_Enumeration) + 1;
  // The first class or interaction of a document is numbered 1.
  if (kind == OMT_Class || kind == OMT_Interaction) {
    // maxIndex answers -999999999 when the document has no item of the kind; raised to 0 this
    // gives 1, while a highest number of 7 gives 8.
    const int id = std::max(maxIndex(kind), 0) + 1;
    if (kind == OMT_Class)
      static_cast<OmtClass*>(it)->ident = id;
    else
      static_cast<OmtInteraction*>(it)->ident = id;
  }
  return add(it);
}

// Null and items that are not in this list are ignored, so the result of find can be passed
// straight in, as relink and addBasicTypes do.
void OmtDef::remove(OmtRep* it) {
  if (!it || !items.hasElem(it)) return;
  items.unlinkAll(it);
  if (Database* db = currentDatabase()) db->unlinkObject(it);
  items.removeObj(it, 1);
}

void OmtDef::removeAt(int index) {
  if (index >= 0 && index < items.count()) remove(item(index));
}

// 0 means that newName is in use, also when the item itself has it. 1 does not prove a rename: a
// missing oldName gives 1 too.
int OmtDef::renameItem(const char* oldName, const char* newName) {
  if (findByName(newName)) return 0;
  if (OmtRep* it = findByName(oldName)) it->rename(newName, 0);
  return 1;
}

// Copies the items alone; the name and the identification of the other document stay. The items
// are duplicates, so the two documents share none of them.
void OmtDef::copyTo(OmtDef* other) {
  if (!other || other == this) return;
  other->items.clear();
  for (int i = 0; i < items.count(); i++) {
    auto* copy = static_cast<OmtRep*>(item(i)->duplicate());
    // The engine build keeps the copied ids.
    if (!netBuild().editsObjectModel())
      copy->id = item(i)->id;
    else if (copy->kind == OMT_Enumeration)
      copy->id = std::max(other->maxIndex(0), 0) + 1;
    other->items.addElem(copy);
  }
}

// --- lookups -----------------------------------------------------------------------------------

OmtRep* OmtDef::findByName(const char* n, const char*) {
  if (!n) return nullptr;
  for (int i = 0; i < items.count(); i++)
    if (item(i)->omtName == n) return item(i);
  return nullptr;
}

OmtRep* OmtDef::find(int kind, const char* n) { return findItem(kind, n, nullptr); }

OmtRep* OmtDef::findItem(int kind, const char* n, const char* scope) {
  if (!n) return nullptr;
  for (int i = 0; i < items.count(); i++) {
    OmtRep* it = item(i);
    if (it->kind != kind || it->omtName != n) continue;
    // A null or empty scope accepts the first item of the name. Otherwise the superclass must have
    // the scope's name, which needs the superclass links already set; an item without a superclass
    // is passed over.
    if (scope && scope[0] && !(it->hasSuper() && it->getSuper()->omtName == scope)) continue;
    return it;
  }
  return nullptr;
}

OmtRep* OmtDef::findByIdent(int kind, int ident) {
  if (kind != OMT_Class && kind != OMT_Interaction) return nullptr;
  for (int i = 0; i < items.count(); i++)
    if (item(i)->kind == kind && item(i)->getIdent() == ident) return item(i);
  return nullptr;
}

// A name used by two kinds gives the basic type before the array, and so on in this order;
// RelinkIndex::findType repeats the list, so the two have to change together.
OmtRep* OmtDef::findType(const char* n) {
  for (int kind : {OMT_Basic, OMT_Simple, OMT_Enumeration, OMT_Complex, OMT_Variant, OMT_Array})
    if (OmtRep* it = findItem(kind, n, nullptr)) return it;
  return nullptr;
}

const char* OmtDef::arrayElementType(const char* n) {
  auto* a = static_cast<OmtArray*>(find(OMT_Array, n));
  return a ? a->dataType.c_str() : "";
}

// Positive results tell which kind holds the name, -2 stands for NA and N/A, -1 for a name
// starting with HLA that the document lacks, and 0 for other unknown names. Once relink has added
// the basic type "HLAoctet", that name gives 8.
int OmtDef::typeCategory(const char* n) {
  if (!n) return 0;
  if (strcmp(n, "NA") == 0 || strcmp(n, "N/A") == 0) return -2;
  static const int order[6][2] = {{OMT_Basic, 8},   {OMT_Simple, 9},  {OMT_Enumeration, 1},
                                  {OMT_Array, 7},   {OMT_Variant, 6}, {OMT_Complex, 2}};
  for (const auto& o : order)
    if (find(o[0], n)) return o[1];
  return strStartWith("HLA", n, 1) ? -1 : 0;
}

int OmtDef::countOf(int kind) {
  int n = 0;
  for (int i = 0; i < items.count(); i++) n += item(i)->kind == kind;
  return n;
}

int OmtDef::countWithScope(OmtRep* it) {
  int n = 0;
  for (int i = 0; i < items.count(); i++) n += item(i)->getSuper() == it;
  return n;
}

// Classes and interactions are compared by identifier, enumerations by id. For another kind, or
// when there is no item of the kind, the start value -999999999 comes back.
int OmtDef::maxIndex(int kind) {
  int best = -999999999;
  for (int i = 0; i < items.count(); i++) {
    OmtRep* it = item(i);
    if (it->kind != kind) continue;
    if (kind == OMT_Class || kind == OMT_Interaction) best = std::max(best, it->getIdent());
    if (kind == OMT_Enumeration) best = std::max(best, it->id);
  }
  return best;
}

// Without an item of the kind the result is 999999999, which is why addMomRoots tests countOf
// first.
int OmtDef::minIndex(int kind) {
  int best = 999999999;
  if (kind != OMT_Class && kind != OMT_Interaction) return best;
  for (int i = 0; i < items.count(); i++)
    if (item(i)->kind == kind) best = std::min(best, item(i)->getIdent());
  return best;
}

// A superId of 0 means no parent and stays 0; a positive one moves with the identifiers, so the
// link holds. With delta 1, class 2 under parent 1 becomes class 3 under parent 2.
void OmtDef::shiftIndices(int kind, int delta) {
  for (int i = 0; i < items.count(); i++) {
    OmtRep* it = item(i);
    if (it->kind != kind) continue;
    if (kind == OMT_Class) {
      auto* c = static_cast<OmtClass*>(it);
      c->ident += delta;
      if (c->superId != 0) c->superId += delta;
    } else if (kind == OMT_Interaction) {
      auto* c = static_cast<OmtInteraction*>(it);
      c->ident += delta;
      if (c->superId != 0) c->superId += delta;
    }
  }
}

bool OmtDef::isClassIdFree(OmtRep* it) {
  if (!it || it->kind != OMT_Class) return true;
  for (int i = 0; i < items.count(); i++)
    if (item(i) != it && item(i)->kind == OMT_Class && item(i)->getIdent() == it->getIdent())
      return false;
  return true;
}

// --- lists -------------------------------------------------------------------------------------

std::vector<OmtRep*>* OmtDef::newListOf(int kind, int sorted) {
  // The caller owns the list and deletes it, but not the items. Sorting compares bytes, so "Zoo"
  // comes before "apple".
  auto* out = new std::vector<OmtRep*>;
  for (int i = 0; i < items.count(); i++)
    if (item(i)->kind == kind) out->push_back(item(i));
  if (sorted) exchangeSort(*out, [](OmtRep* a, OmtRep* b) { return a->omtName < b->omtName; });
  return out;
}

void OmtDef::sortItems(std::vector<OmtRep*>& list) {
  // The levels are zeroed before the first crossRef. crossRef receives the document and can reach
  // other items through raiseLevelOf, so zeroing within the second loop could wipe levels raised
  // by earlier items.
  for (OmtRep* it : list) it->level = 0;
  for (OmtRep* it : list) it->crossRef(1, this);
  exchangeSort(list, [](OmtRep* a, OmtRep* b) { return a->level > b->level; });
}

void OmtDef::sortByIndex(int kind, std::vector<OmtRep*>& list) {
  if (kind != OMT_Class && kind != OMT_Interaction) return;
  exchangeSort(list, [](OmtRep* a, OmtRep* b) { return a->getIdent() < b->getIdent(); });
}

void OmtDef::sortByDepth(int kind, std::vector<OmtRep*>& list) {
  auto depthOf = [](OmtRep* it) {
    if (it->kind == OMT_Class) return static_cast<OmtClass*>(it)->depth();
    if (it->kind == OMT_Interaction) return static_cast<OmtInteraction*>(it)->depth();
    return 0;
  };
  if (kind != OMT_Class && kind != OMT_Interaction) return;
  // Depths are taken once per item before the sort; calling depth() in the comparison would repeat
  // the work many times. Equal depths keep the order of the list.
  std::unordered_map<OmtRep*, int> depth;
  for (OmtRep* it : list) depth.emplace(it, depthOf(it));
  exchangeSort(list, [&depth](OmtRep* a, OmtRep* b) { return depth[a] < depth[b]; });
}

// --- validation and numbering ------------------------------------------------------------------

const char* OmtDef::check() {
  // The engine build checks the items only (no id or superclass checks).
  if (!netBuild().checksAll()) return items.check();
  // Stops at the first problem and returns its text; items after that one keep their earlier
  // errorState. 1 marks a negative identifier, 2 a missing superclass.
  for (int i = 0; i < items.count(); i++) {
    OmtRep* it = item(i);
    it->errorState = 0;
    if (it->kind != OMT_Class && it->kind != OMT_Interaction) continue;
    const char* what = it->kind == OMT_Class ? "Class" : "Interaction";
    if (it->getIdent() < 0) {
      it->errorState = 1;
      return strAdd(strAdd("ID of ", what, ": "), it->omtName.c_str(), " is incorrect!");
    }
    if (!it->isMom() && !it->hasSuper()) {
      it->errorState = 2;
      return strAdd(strAdd(what, ": "), it->omtName.c_str(), " needs a SuperClass!");
    }
  }
  return items.check();
}

void OmtDef::uniqueClassIds() { renumberSharedIdents<OmtClass>(*this, OMT_Class); }

void OmtDef::uniqueInteractionIds() {
  renumberSharedIdents<OmtInteraction>(*this, OMT_Interaction);
}

// --- diagram -----------------------------------------------------------------------------------

void OmtDef::draw(int mode, int flag) {
  omtDisplay.hideMom = hideMom;
  omtDisplay.page = page;
  for (int i = items.count() - 1; i >= 0; i--) item(i)->drawLinks(mode, flag);
}

namespace {

OmtRep* highlighted(OmtDef* doc, Base* hit) {
  auto* it = dynamic_cast<OmtRep*>(hit);
  if (it) {
    doc->highlightAncestors(it);
    doc->highlightDescendants(it);
  }
  return it;
}

}  // namespace

// Old highlights go first, so a miss leaves nothing highlighted. This also matters to
// highlightAncestors, which stops at an item already highlighted.
OmtRep* OmtDef::pick(int x, int y, int mode) {
  clearHighlights();
  return highlighted(this, items.pick(x, y, mode));
}

OmtRep* OmtDef::pickType(int x, int y, int mode, int type) {
  clearHighlights();
  return highlighted(this, items.pickType(x, y, mode, type));
}

OmtRep* OmtDef::pickTypeExcept(int x, int y, int mode, int type, Base* except) {
  clearHighlights();
  return highlighted(this, items.pickTypeExcept(x, y, mode, type, except));
}

// Unlike the other picks, this one leaves the highlights alone.
OmtRep* OmtDef::pickExcept(int x, int y, int mode, Base* except) {
  return dynamic_cast<OmtRep*>(items.pickExcept(x, y, mode, except));
}

void OmtDef::clearHighlights() {
  for (int i = 0; i < items.count(); i++) item(i)->highlighted = 0;
}

void OmtDef::highlightAncestors(OmtRep* it) {
  if (!it) return;
  it->highlighted = 1;
  // Stopping at a highlighted item ends the walk when superclasses form a circle, as in A under B
  // under A.
  for (OmtRep* s = it->getSuper(); s && !s->highlighted; s = s->getSuper()) s->highlighted = 1;
}

// The item is marked before its children are visited and marked children are skipped, so a circle
// of superclasses ends here too. Each step of the recursion walks the whole list.
void OmtDef::highlightDescendants(OmtRep* it) {
  if (!it) return;
  it->highlighted = 1;
  for (int i = 0; i < items.count(); i++)
    if (item(i)->getSuper() == it && !item(i)->highlighted) highlightDescendants(item(i));
}

int OmtDef::selectNonMom() {
  int n = 0;
  for (int i = 0; i < items.count(); i++)
    if (!item(i)->isMom()) {
      item(i)->select(1);
      n++;
    }
  return n;
}

void OmtDef::layout(int reset) {
  if (reset)
    for (int i = 0; i < items.count(); i++) item(i)->x = item(i)->y = 0;
  // The position 0,0 stands for not placed yet; an item with another position keeps it. Hidden MOM
  // items get no position until they are shown and the layout runs again.
  auto skip = [this](OmtRep* it) {
    return (it->x != 0 || it->y != 0) || (hideMom && it->isMom());
  };
  static const struct {
    int kind, x, y, step;
  } columns[] = {{OMT_Enumeration, 100, 100, 250}, {OMT_Complex, 100, 100, 250},
                 {OMT_Variant, 150, 100, 300},     {OMT_Array, 150, 100, 300},
                 {OMT_Basic, 100, 100, 300},       {OMT_Simple, 100, 100, 300}};
  for (const auto& c : columns) {
    // Each kind starts at its own corner and fills a column downwards: from y 100 in steps of 80,
    // the first column takes 24 items down to y 1940; 2020 is past the limit, so the next column
    // starts at y 80, one step to the right.
    int cx = c.x, cy = c.y;
    for (int i = 0; i < items.count(); i++) {
      OmtRep* it = item(i);
      if (it->kind != c.kind || skip(it)) continue;
      it->x = (int16_t)cx;
      it->y = (int16_t)cy;
      cy += 80;
      if (cy > 2000) {
        cy = 80;
        cx += c.step;
      }
    }
  }
  for (int kind : {OMT_Class, OMT_Interaction}) {
    std::unique_ptr<std::vector<OmtRep*>> list(newListOf(kind, 1));
    sortByDepth(kind, *list);
    int rowY = 100, run = 0, current = 0;
    for (OmtRep* it : *list) {
      if (skip(it)) continue;
      const int d = kind == OMT_Class ? static_cast<OmtClass*>(it)->depth()
                                      : static_cast<OmtInteraction*>(it)->depth();
      // A deeper level starts at the left of a new row, 100 lower, so items of different depth do
      // not share a row.
      if (d > current) {
        rowY += 100;
        run = 0;
        current = d;
      }
      it->y = (int16_t)rowY;
      it->x = (int16_t)(run + 100);
      // The gap between neighbours is 50: an item 150 wide at x 100 puts the next one at x 300.
      // Once run is past 2000 the row wraps.
      run += 50 + it->width;
      if (run > 2000) {
        run = 0;
        rowY += 100;
      }
    }
  }
  for (int i = 0; i < items.count(); i++) item(i)->updateBox();
}

void OmtDef::describeAll(std::ostream& report) {
  for (int i = 0; i < items.count(); i++) item(i)->describe(report);
}

void OmtDef::clearMarks() {
  for (int i = 0; i < items.count(); i++) item(i)->setMark(0);
}

void OmtDef::raiseLevelOf(const char* n, int lvl) {
  if (OmtRep* it = findByName(n)) it->crossRef(lvl, this);
}

// --- the document block ------------------------------------------------------------------------

void OmtDef::write(FILE* f) {
  fileWriteString(f, name.c_str());
  fprintf(f, "%d\n", hideMom);
  // With omitCode the count is written as 0 and the items are left out, so the block keeps its
  // form for read. The identification is still written.
  const int n = omitCode ? 0 : items.count();
  fprintf(f, "%d\n", n);
  for (int i = 0; i < n; i++) {
    // The kind goes before the item, because read needs it to create the right class before the
    // item can read itself.
    fprintf(f, "%d\n", item(i)->kind);
    item(i)->write(f);
  }
  writeIdentification(f);
}

int OmtDef::read(FILE* f, int v) {
  RecordIn in(f, "OMT document");
  return read(in, v);
}

bool OmtDef::enumIdTaken(int id) {
  for (int i = 0; i < items.count(); i++)
    if (item(i)->kind == OMT_Enumeration && item(i)->id == id) return true;
  return false;
}

int OmtDef::read(RecordIn& in, int v) {
  clear();
  int n = 0;
  if (!in.token(&name, "OMT document name", 256)) return 0;
  // Files up to version 210 do not hold this value; hideMom then keeps what it had.
  if (v > 210 && !in.num(&hideMom, "hideMom")) return 0;
  if (!readCount(in, &n, 20, "OMT items")) return 0;
  for (int i = 0; i < n; i++) {
    int kind = -1;
    if (!in.num(&kind, "OMT item kind")) break;
    OmtRep* it = newOmtItem(kind, 0, 0, "");
    // The length of an unknown item's record cannot be told, so reading stops instead of skipping
    // it.
    if (!it) {
      kernelReport("database file: unknown OMT item kind %d at line %d\n", kind,
                   fileLineAt(in.file()));
      in.fail("OMT item kind");
      break;
    }
    if (!it->read(in.file(), v)) {
      // The item is not in the list yet, so the clear at the end would not free it.
      delete it;
      in.fail("OMT item");
      break;
    }
    // An enumeration keeps the id it was stored with unless another enumeration has it (or
    // it has none): then it is numbered after the largest, so that a save after a load
    // writes the same block.
    if (kind == OMT_Enumeration && (it->id < 0 || enumIdTaken(it->id)))
      it->id = maxIndex(OMT_Enumeration) + 1;
    // The engine build reads every item and keeps none: its document holds the header texts.
    if (!netBuild().editsObjectModel() ||
        ((kind == OMT_Class || kind == OMT_Interaction) && it->omtName == "RTIprivate"))
      delete it;
    else
      items.addElem(it);
  }
  // The identification is tried after a good read of the items; if either part fails, the items
  // read so far are dropped.
  if (!in.ok() || !readIdentification(in, v)) {
    clear();
    return 0;
  }
  return 1;
}

// --- the identification ------------------------------------------------------------------------

namespace {

// Widths of the identification fields (0: an owned text) and which are text lines.
constexpr size_t kIdentWidth[OmtDef::kIdentLines] = {512, 512, 10, 22, 0, 0, 40,
                                                     40,  50,  20, 42, 0, 92, 20};
// True at 4, 5 and 11, the entries with width 0 in the table above; the two tables have to change
// together.
constexpr bool kIdentIsText[OmtDef::kIdentLines] = {false, false, false, false, true,
                                                    true,  false, false, false, false,
                                                    false, true,  false, false};

}  // namespace

void OmtDef::resetIdentification() {
  for (std::string& line : ident) line.clear();
  ident[1] = "FOM";
  ident[2] = "1.0";
  ident[12] = "HLA";
}

void OmtDef::writeIdentification(FILE* f) {
  for (int i = 0; i < kIdentLines; i++) {
    if (kIdentIsText[i]) collapseBlanks(&ident[i]);
    fileWriteString(f, ident[i].c_str());
  }
}

int OmtDef::readIdentification(RecordIn& in, int v) {
  if (v <= 117) return 1;
  // The lines go into a local array and are taken over after the last one succeeded, so a block
  // cut short leaves ident as it was. Lines that a version lacks come out empty: version 210 fills
  // ident[12] and empties ident[13], version 208 empties both.
  std::string read[kIdentLines];
  for (int i = 0; i < 12; i++)
    if (!in.token(&read[i], "OMT identification", kIdentWidth[i])) return 0;
  if (v > 208 && !in.token(&read[12], "OMT tag", kIdentWidth[12])) return 0;
  if (v > 221 && !in.token(&read[13], "OMT DTD version", kIdentWidth[13])) return 0;
  for (int i = 0; i < kIdentLines; i++) ident[i] = read[i];
  return 1;
}

// --- standard types, roots and links -----------------------------------------------------------

template <class Item>
Item* OmtDef::ensure(int kind, const char* n) {
  if (OmtRep* it = find(kind, n)) return static_cast<Item*>(it);
  // n serves the look-up alone: the new item is not given this name here, so the callers name it
  // with set afterwards. add gives it an id where needed and puts it in the list.
  auto* it = new Item();
  add(it);
  return it;
}

void OmtDef::relink() {
  items.relinkAll();
  // The engine build keeps no items (see read): its document gets no standard types either,
  // which would draw ids that a design relink draws and a runtime export never carries.
  if (!netBuild().editsObjectModel()) return;
  if (!find(OMT_Array, "HLAhandle")) {
    auto* h = new OmtArray();
    h->set("HLAhandle", "HLAbyte", "Dynamic", "HLAvariableArray",
           "An encoded logical time. An empty array shall indicate that the value is not "
           "defined");
    h->BaseItem::newId();
    items.addElem(h);
  }
  // addEnumTypes tests the same RTI kind, so HLAboolean is not put back a few steps later.
  if (settings && settings->rtiKind == 3) remove(find(OMT_Enumeration, "HLAboolean"));
  // The order of the steps counts. The roots come before the identifiers are made unique, and both
  // before linkClasses and linkInteractions, which look parents up by identifier. Basic types
  // precede the simple types that refer to them, and the type steps precede the class links, which
  // look up type names.
  addMomRoots();
  addBasicTypes();
  addEnumTypes();
  uniqueClassIds();
  uniqueInteractionIds();
  addSimpleTypes();
  linkComplexTypes();
  linkVariantTypes();
  addArrayTypes();
  linkClasses();
  linkInteractions();
  for (int i = 0; i < items.count(); i++) {
    OmtRep* it = item(i);
    it->changeName(it->omtName.c_str());
    if (it->id < 0) it->id = nextId();
    it->highlighted = 0;
  }
}

void OmtDef::addMomRoots() {
  if (!isDifImported() || items.count() == 0) return;
  // A root takes the ID below the smallest of its kind, the IDs moving up while that would
  // be below 1; a document without items of the kind gives the root ID 1.
  auto rootId = [this](int kind) {
    if (countOf(kind) == 0) return 1;
    // Example: identifiers 1, 2, 3 move to 2, 3, 4 and the root gets 1; a smallest identifier of 5
    // gives the root 4 without a move. The loop ends because each shift raises the smallest by
    // one.
    int m = minIndex(kind);
    while (m - 1 < 1) {
      shiftIndices(kind, 1);
      m = minIndex(kind);
    }
    return m - 1;
  };
  if (!find(OMT_Class, "ObjectRoot")) {
    const int id = rootId(OMT_Class);
    auto* root = new OmtClass(0, 0, "ObjectRoot");
    root->ident = id;
    root->mom = "true";
    root->publish = root->subscribe = 0;
    root->superId = 0;
    root->semantics = "Class Root";
    OmtAttribute a;
    a.name = "privilegeToDelete";
    a.cardinality = a.units = a.resolution = a.accuracy = a.accuracyCondition = "";
    a.updateType = a.updateCondition = "";
    a.divest = a.acquire = a.publish = a.subscribe = 0;
    root->attributes.push_back(a);
    add(root);
  }
  if (!find(OMT_Interaction, "InteractionRoot")) {
    const int id = rootId(OMT_Interaction);
    auto* root = new OmtInteraction(0, 0, "InteractionRoot");
    root->ident = id;
    root->mom = "true";
    root->publish = root->subscribe = 1;
    root->superId = 0;
    root->semantics = "Interaction Root";
    add(root);
  }
}

void OmtDef::addBasicTypes() {
  static const char* const i16 = "Integer in the range [-2^15, 2^15 - 1]";
  static const char* const e16 =
      "16-bit two's complement signed integer. The most significant bit contains the sign.";
  static const char* const i32 = "Integer in the range [-2^31, 2^31 - 1]";
  static const char* const e32 =
      "32-bit two's complement signed integer. The most significant bit contains the sign.";
  static const char* const i64 = "Integer in the range [-2^63, 2^63 - 1]";
  static const char* const e64 =
      "64-bit two's complement signed integer first. The most significant bit contains the "
      "sign.";
  static const char* const f32 = "Single-precision floating point number";
  static const char* const g32 = "32-bit IEEE normalized single-precision format.";
  static const char* const f64 = "Double-precision floating point number";
  static const char* const g64 = "64-bit IEEE normalized double-precision format.";
  static const struct {
    const char* name;
    int size;
    const char* interpretation;
    const char* encoding;
  } basics[] = {
      {"HLAinteger16LE", 16, i16, e16},
      {"HLAinteger32LE", 32, i32, e32},
      {"HLAinteger64LE", 64, i64, e64},
      {"HLAfloat32LE", 32, f32, g32},
      {"HLAfloat64LE", 64, f64, g64},
      {nullptr, 0, nullptr, nullptr},  // the old C-named basic items go here
      {"HLAoctet", 8, "8-bit value", "Assumed to be portable among hardware devices."},
      {"HLAshort", 16, i16, e16},
      {"HLAinteger", 32, i32, e32},
      {"HLAlong", 64, i64, e64},
      {"HLAfloat", 32, f32, g32},
      {"HLAdouble", 64, f64, g64},
      {"UnsignedShort", 16, "Integer in the range [0, 2^16 - 1]",
       "16-bit IEEE normalized unsigned integer format."},
      {"UnsignedInteger", 32, "Integer in the range [0, 2^32 - 1]",
       "32-bit IEEE normalized unsigned integer format."},
      {"UnsignedLong", 64, "Integer in the range [0, 2^64 - 1]",
       "64-bit IEEE normalized unsigned integer format."},
  };
  for (const auto& b : basics) {
    if (!b.name) {
      for (const char* old : {"octet", "short", "int", "long", "float", "double"})
        remove(find(OMT_Basic, old));
      continue;
    }
    // A type already in the document keeps its fields, also when they differ from the table.
    // Missing types are appended in the order of the table.
    if (find(OMT_Basic, b.name)) continue;
    ensure<OmtBasic>(OMT_Basic, b.name)->set(b.name, b.size, b.interpretation, "Little",
                                              b.encoding);
  }
}

void OmtDef::addEnumTypes() {
  if (!(settings && settings->rtiKind == 3) && !find(OMT_Enumeration, "HLAboolean")) {
    auto* e = ensure<OmtEnum>(OMT_Enumeration, "HLAboolean");
    e->set("HLAboolean", "HLAinteger32LE", "Standard boolean type.");
    e->addEnumerator("HLAfalse", 0);
    e->addEnumerator("HLAtrue", 1);
  }
  if (!find(OMT_Enumeration, "HLAserviceGroupName")) {
    auto* e = ensure<OmtEnum>(OMT_Enumeration, "HLAserviceGroupName");
    e->set("HLAserviceGroupName", "HLAinteger32LE", "Service group identifier.");
    // The values follow the list from FederationManagement 0 to SupportServices 6, so a name put
    // in between would renumber those after it.
    int v = 0;
    for (const char* n : {"FederationManagement", "DeclarationManagement", "ObjectManagement",
                          "OwnershipManagement", "TimeManagement", "DataDistributionManagement",
                          "SupportServices"})
      e->addEnumerator(n, v++);
  }
}

void OmtDef::addSimpleTypes() {
  static const struct {
    const char *name, *rep, *resolution, *semantics;
  } simples[] = {
      {"HLAfederateHandle", "HLAinteger32LE", "NA",
       "The type of the argument to Normalize Federate Handle service.This is a pointer to an "
       "RTI-defined programming language object, not an integer 32"},
      {"VerfierIntegerTime", "HLAinteger64LE", "1", "Time and Time imterval"},
      {"HLAASCIIchar", "HLAoctet", "NA", "Standard ASCII character (see ANSI Std x3.4-1986)"},
      {"HLAbyte", "HLAoctet", "NA", "Standard byte character (see ANSI Std x3.4-1986)"},
  };
  for (const auto& s : simples)
    if (!find(OMT_Simple, s.name))
      ensure<OmtSimple>(OMT_Simple, s.name)->set(s.name, s.rep, "NA", s.resolution, "NA",
                                                  s.semantics);
  RelinkIndex index(*this);
  for (int i = 0; i < items.count(); i++) {
    if (item(i)->kind != OMT_Simple) continue;
    auto* s = static_cast<OmtSimple*>(item(i));
    s->basic = static_cast<OmtBasic*>(index.find(OMT_Basic, s->representation));
    if (s->basic) continue;
    const char* rep = s->representation.c_str();
    if (logFile)
      fprintf(logFile, "Cannot find Basic Type<%s> for <%s>!\nFix it!\n", s->omtName.c_str(), rep);
    // The first match decides, and 32 is the size when none is found: "HLAfloat64BE" gives 64 bits
    // and, by its ending, Big; "octet" gives 8 and Little.
    int size = 32;
    if (strFind("16", rep, 0)) size = 16;
    else if (strFind("32", rep, 0)) size = 32;
    else if (strFind("64", rep, 0)) size = 64;
    else if (strFind("short", rep, 0)) size = 16;
    else if (strFind("octet", rep, 0)) size = 8;
    const size_t len = s->representation.size();
    const bool big = len >= 2 && s->representation.compare(len - 2, 2, "BE") == 0;
    auto* b = new OmtBasic();
    add(b);
    // The name is set after add, so it stays exactly the representation, even if an item of
    // another kind has it.
    b->set(rep, size, "", big ? "Big" : "Little", "Automatically generated by Corvane");
    // Without this, a second simple type with the same representation would get a second generated
    // basic type. It follows set because the index files the item by its name.
    index.added(b);
    s->basic = b;
  }
}

void OmtDef::linkComplexTypes() {
  const RelinkIndex index(*this);
  for (int i = 0; i < items.count(); i++) {
    if (item(i)->kind != OMT_Complex) continue;
    auto* c = static_cast<OmtComplex*>(item(i));
    // Emptied first, since relink can run repeatedly on the same items and old references would
    // otherwise remain.
    c->referencedTypes.clear();
    for (const OmtField& d : c->fields) c->addReference(index.findType(d.dataType));
  }
}

void OmtDef::linkVariantTypes() {
  const RelinkIndex index(*this);
  for (int i = 0; i < items.count(); i++) {
    if (item(i)->kind != OMT_Variant) continue;
    auto* c = static_cast<OmtVariant*>(item(i));
    c->referencedTypes.clear();
    for (const OmtField& d : c->fields) c->addReference(index.findType(d.dataType));
    // The discriminant's type is sought among the enumerations alone, unlike the alternatives,
    // whose types may be of the kinds that findType covers.
    c->addReference(index.find(OMT_Enumeration, c->discriminant.dataType));
  }
}

void OmtDef::addArrayTypes() {
  for (const char* n : {"HLAASCIIstring", "HLAstring"})
    if (!find(OMT_Array, n))
      ensure<OmtArray>(OMT_Array, n)->set(n, "HLAASCIIchar", "Dynamic", "HLAvariableArray",
                                          "ASCII string representation");
  // Built after the two string types are in, as this index is not told of later items; an array of
  // HLAASCIIstring could otherwise miss its element type.
  const RelinkIndex index(*this);
  for (int i = 0; i < items.count(); i++) {
    if (item(i)->kind != OMT_Array) continue;
    auto* a = static_cast<OmtArray*>(item(i));
    a->referencedTypes.clear();
    a->addReference(index.findType(a->dataType));
  }
}

template <class Item>
void OmtDef::linkSupers(int kind, const char* rootName, const char* hlaRootName) {
  const bool dif = isDifImported();
  // Identifiers and type names do not change in this pass; a class renamed to the root's name
  // may change which item is the first of that name, so the root is looked up again after one.
  const RelinkIndex index(*this);
  Item* root = nullptr;
  bool rootKnown = false;
  for (int i = 0; i < items.count(); i++) {
    if (item(i)->kind != kind) continue;
    auto* c = static_cast<Item*>(item(i));
    c->superclass = static_cast<Item*>(index.findByIdent(kind, c->superId));
    // After a DIF import an item without a parent is hung under the root, the root itself
    // excepted. An item with the HLA root name is first renamed to rootName, so it counts as a
    // root and gets no parent here.
    if (dif && !c->superclass) {
      if (c->omtName == hlaRootName) {
        c->setOmtName(rootName);
        rootKnown = false;
      }
      if (c->omtName != rootName) {
        if (!rootKnown) {
          root = static_cast<Item*>(find(kind, rootName));
          rootKnown = true;
        }
        if (root) {
          c->superclass = root;
          // The number is stored as well, so the link survives the next relink, which starts from
          // superId.
          c->superId = root->ident;
        }
      }
    }
    c->referencedTypes.clear();
    for (const std::string& n : c->referencedNames()) c->addReference(index.findType(n));
  }
}

void OmtDef::linkClasses() { linkSupers<OmtClass>(OMT_Class, "ObjectRoot", "HLAobjectRoot"); }

void OmtDef::linkInteractions() {
  linkSupers<OmtInteraction>(OMT_Interaction, "InteractionRoot", "HLAinteractionRoot");
}
