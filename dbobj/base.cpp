/*
 * Supplies the common state of database objects, namely flags, lock, selection count, owner
 * pointers and description, and plain defaults for many operations. Loading has two stages:
 * readBaseFields fills a separate structure and applyBaseFields moves it into the object, so a
 * failed read changes nothing. Copying is layered: assign takes over nearly the whole state, and
 * copyTo and copyToRT call it first and then reset what a copy must not inherit.
 */
#include "dbobj/base.h"

#include <cstring>
#include <ostream>
#include <string>

#include "core/kernel_flavour.h"
#include "core/identifiers.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "dbobj/obj_list.h"
#include "dbobj/services.h"

namespace {
// Longest name of the old (before version 138) form: a plain word of at most 79 characters.
constexpr int kOldNameWidth = 79;
}  // namespace

Base::Base(int typeCode, const char* objectName) : BaseItem(typeCode, objectName) {
  // A new object is its own origin. assign passes the source's origin on.
  origin = this;
}

Base::~Base() { description.freeText(); }

void Base::clear() {
  BaseItem::clear();
  description.freeText();
}

// Item fields, flags line and description come in the order that readBaseFields expects from
// version 138 on.
int Base::write(FILE* f) {
  if (!BaseItem::write(f)) return 0;
  fprintf(f, "%d\t%d\n", userFlag, locked);
  return description.write(f);
}

// Touches only out, which may be partly filled when 0 is returned, so a caller must drop it then.
int Base::readBaseFields(FILE* f, int version, BaseFields& out) {
  if (f == nullptr) return 0;
  if (version >= 138) {
    if (!readItemFields(f, version, out.item)) return 0;
    if (fscanf(f, "%hd\t%hd\n", &out.userFlag, &out.locked) != 2) {
      kernelReport("cannot read object <%s>: user flag and lock line missing or cut short; "
                   "object unchanged\n", out.item.name.c_str());
      return 0;
    }
  } else {
    // Old form: a plain word (not decoded) of at most 79 characters; a longer one is refused.
    out.oldForm = true;
    std::string& word = out.item.name;
    int got = dbReadWord(f, word, kOldNameWidth);
    if (got == 0) {
      kernelReport("cannot read object: file ends before its name; object unchanged\n");
      return 0;
    }
    if (got < 0) {
      kernelReport("cannot read object <%s...>: name longer than %d characters; "
                   "object unchanged\n", word.c_str(), kOldNameWidth);
      return 0;
    }
    // The old form keeps four values together: "12 4 0 1" means id 12, type 4, user flag 0 and
    // locked 1.
    if (fscanf(f, "%d\t%d\t%hd\t%hd\n", &out.item.id, &out.item.type, &out.userFlag,
               &out.locked) != 4) {
      kernelReport("cannot read object <%s>: id, type and flags line missing or cut short; "
                   "object unchanged\n", word.c_str());
      return 0;
    }
  }
  if (!out.description.read(f, version)) {
    kernelReport("cannot read object <%s>: description cut short; object unchanged\n",
                 out.item.name.c_str());
    return 0;
  }
  return 1;
}

// Cannot fail, and uses up the description in in, so the same fields cannot be applied twice. The
// old form carried only name, type and id, which are therefore set one by one.
void Base::applyBaseFields(BaseFields& in) {
  if (in.oldForm) {
    changeName(in.item.name.c_str());
    type = in.item.type;
    id = in.item.id;
  } else {
    applyItemFields(in.item);
  }
  userFlag = in.userFlag;
  locked = in.locked;
  description.takeFrom(in.description);
}

int Base::read(FILE* f, int version) {
  BaseFields fields;
  if (!readBaseFields(f, version, fields)) return 0;
  applyBaseFields(fields);
  return 1;
}

// The text is turned into an identifier first, and the uniqueness test sees that form. Null or a
// text that leaves nothing gives 0 and keeps the old name. With check at 0, duplicates are
// accepted.
int Base::rename(const char* newName, int check) {
  std::string ident = strToIdentifier(newName ? newName : "", nullptr);
  if (ident.empty()) return 0;
  if (check && !isNameFree(ident.c_str())) return 0;
  changeName(ident.c_str());
  return 1;
}

void Base::attachPoint(Base* point) { (void)point; }

Base* Base::getSelectedOf(int typeCode) {
  if (selCount > 0 && (typeCode == type || typeCode == ALL)) return this;
  return nullptr;
}

Base* Base::getSelected() { return selCount > 0 ? this : nullptr; }

// Unlike getSelectedOf, this compares with the object's own type only and does not treat ALL as a
// wildcard. The result is a newly allocated list, or null when nothing matches.
GfxObjList* Base::getAllSelected(int typeCode) {
  if (selCount <= 0 || typeCode != type) return nullptr;
  GfxObjList* list = new GfxObjList();
  list->addElem(this, UNIQ);
  return list;
}

GfxObjList* Base::getAllSelected() {
  if (selCount <= 0) return nullptr;
  GfxObjList* list = new GfxObjList();
  list->addElem(this, UNIQ);
  return list;
}

void Base::setScenario(Base* owner) { scenario = owner; }
void Base::setContext(Base* owner) { context = owner; }
void Base::setNetworks(Base* owner) { networks = owner; }
void Base::setNavigation(Base* owner) { navigation = owner; }

// Counts instead of setting a flag: select(1) then select(2) leaves 3, and only 0 clears it at
// once. The return value is n, not the new count.
int Base::select(int n) {
  if (n == 0) {
    selCount = 0;
    return 0;
  }
  selCount = (int16_t)(selCount + n);
  return n;
}

// A shorter form than write: it leaves out the name and the lock, and readCode leaves both
// untouched.
int Base::writeCode(FILE* f) {
  if (f == nullptr) return 0;
  fprintf(f, "%d\t%d\t%d\n", id, type, userFlag);
  return description.write(f);
}

int Base::readCode(FILE* f, int version) {
  if (f == nullptr) return 0;
  int readId = 0;
  int readType = 0;
  short readFlag = 0;
  if (fscanf(f, "%d\t%d\t%hd\n", &readId, &readType, &readFlag) != 3) {
    kernelReport("cannot read code of <%s>: id, type and flag line missing; object unchanged\n",
                 name);
    return 0;
  }
  // Read aside, so that a description cut short leaves id, type and flag unchanged too.
  CodeItem readDescription;
  if (!readDescription.read(f, version)) return 0;
  id = readId;
  type = readType;
  userFlag = readFlag;
  description.takeFrom(readDescription);
  return 1;
}

int Base::relink() {
  needsRelink = 0;
  return 0;
}

void Base::resetOwners() {}

int Base::update() { return 1; }

int Base::toggleLock() {
  // Any nonzero lock value becomes 0, so the result is always 0 or 1.
  locked = locked ? 0 : 1;
  return locked;
}

void Base::afterLoad() {}

void Base::unlink(Base* obj) { (void)obj; }

int Base::isOrphan() { return 0; }

const char* Base::check() { return nullptr; }

namespace {
// One counter for the whole program. Two equal readings mean that no bump came between them.
uint64_t g_designRevision = 1;
}  // namespace

uint64_t designRevision() { return g_designRevision; }
void bumpDesignRevision() { g_designRevision++; }

const char* Base::checkData() { return nullptr; }

void Base::describe(std::ostream& report) { (void)report; }

namespace {
const char* const kNoDescription = "No Description";
}  // namespace

const char* Base::getDescription() {
  if (description.text != nullptr) return description.getText();
  // The fallback text goes through strDup instead of handing out the constant itself.
  return strDup(kNoDescription);
}

const char* Base::defaultDescription() {
  return kernelIsEngine() ? nullptr : strDup(kNoDescription);
}

// Takes over passing state as well, such as selection, lock and highlight. Owners are copied as
// pointers, so both objects then refer to the same ones.
void Base::assign(Base* src) {
  if (src == nullptr || src == this) return;
  src->copyItem(this);
  needsRelink = src->needsRelink;
  selCount = src->selCount;
  origin = src->origin;
  folder = src->folder;
  scale = src->scale;
  pickPart = src->pickPart;
  locked = src->locked;
  highlight = src->highlight;
  flagB = src->flagB;
  userFlag = src->userFlag;
  scenario = src->scenario;
  context = src->context;
  networks = src->networks;
  navigation = src->navigation;
  src->description.copyTo(&description);
}

void Base::copyTo(Base* target) {
  if (target == nullptr || target == this) return;
  target->assign(this);
  copyItem(target);   // the item fields again: name copy, id -1, stamp now, mark 0
  if (kernelIsEngine()) {
    // The engine keeps no descriptions on copies.
    target->description.freeText();
    // The description's name is separate from its text and must be released on its own.
    free(target->description.name);
    target->description.name = nullptr;
  } else {
    description.copyTo(&target->description);
  }
  // A copy starts unlocked and is marked for relinking. The selection count and highlight from
  // assign are left alone, unlike in copyToRT.
  target->locked = 0;
  target->needsRelink = 1;
}

// Differs from copyTo in dropping the description text in every flavour, clearing selection and
// highlight, and not marking the target for relinking.
void Base::copyToRT(Base* target) {
  if (target == nullptr || target == this) return;
  target->assign(this);
  copyItem(target);
  target->description.freeText();
  target->selCount = 0;
  target->locked = 0;
  target->highlight = 0;
}

// Only the listed types are compared with others; any other type, a missing owner or a missing
// list makes the name free.
int Base::isNameFree(const char* candidate) {
  if (candidate == nullptr) return 1;
  BaseList* manager = nullptr;
  switch (type) {
    case 53: case 54: case 90: case 125: case 126: case 127: case 146: case 147: case 162:
      if (networks == nullptr) return 1;
      manager = networksServices()->definitionManager(networks, type);
      break;
    case 119: case 131:
      if (navigation == nullptr) return 1;
      manager = navigationServices()->manager(navigation, type);
      break;
    default:
      return 1;
  }
  GfxObjList* list = manager != nullptr ? manager->getList() : nullptr;
  if (list == nullptr) return 1;
  for (int i = 0; i < list->nbElem(); i++) {
    // The object itself is not skipped, so its current name counts as taken if it is in the list.
    // The comparison is exact, including case.
    Base* member = list->get(i);
    if (member != nullptr && member->name != nullptr && strcmp(member->name, candidate) == 0)
      return 0;
  }
  return 1;
}

int Base::searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                     GfxObjList* hits) {
  if (kernelIsEngine()) return 0;
  // In this mode only the name is tested and nothing is replaced, even when replace is set; the
  // result is 0 or 1. Otherwise the count comes from the description.
  if (nameOnly) {
    if (pattern != nullptr && strStartWith(pattern, name, 1)) {
      if (hits != nullptr) hits->addElem(this, UNIQ);
      return 1;
    }
    return 0;
  }
  int count = description.searchReplace(pattern, replacement, replace);
  if (count > 0 && hits != nullptr) hits->addElem(this, UNIQ);
  return count;
}

// A null on either side is unequal, even when both are null.
int Base::equalName(const char* text) {
  return text != nullptr && name != nullptr && strcmp(name, text) == 0 ? 1 : 0;
}

void Base::updateName(const char* text) {
  if (text == nullptr) return;
  // setName is called only for a real change, and directly, without the identifier conversion and
  // uniqueness test that rename makes.
  if (name == nullptr || strcmp(name, text) != 0) setName(text, 1);
}
