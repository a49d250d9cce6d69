// The list base of the graph list, the pattern list and the SQL manager: naming, renaming and
// the main-file section of their objects.
#include "models/manager_list.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/kernel_flavour.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/file_commit.h"
#include "database/record_io.h"
#include "dbobj/services.h"

namespace {
constexpr int kVersion = 610;   // the version of an object's own file

// strcmp compares bytes, so upper case sorts before lower case: "Zeta" comes before "alpha".
// Neither name may be null.
int compareNames(Base* a, Base* b) { return std::strcmp(a->name, b->name); }
}  // namespace

void sortByName(GfxObjList& list) { list.bubbleSort(compareNames); }

// Zero passes and stands for an empty list; a number that cannot be read or is below zero makes
// the load fail.
int readListCount(RecordIn& in, const char* what, int* n) {
  const std::string label = std::string(what) + " count";
  if (!in.num(n, label.c_str())) return 0;
  if (*n < 0) return in.fail(label.c_str());
  return 1;
}

// Call it before the object joins the list: find would otherwise meet the object itself and treat
// its own name as taken. The id is settled first because the fallback names are built from it.
void nameForList(BaseList* list, Base* object, const char* tag) {
  if (object->id == -1) object->newId();
  // An engine keeps the names it reads; only the design side makes them unique.
  if (kernelIsEngine()) return;
  const char* n = object->name;
  if (n != nullptr && n[0] != '\0' && list->find(n, nullptr) == nullptr) return;
  // A named object starts from its own name, an unnamed one from the tag. The answer is looked up
  // again, and if it is taken the id makes the difference: tag "item" and id 12 give "item_12".
  std::string candidate = list->makeUniqueName(n != nullptr && n[0] ? n : tag, nullptr);
  if (list->find(candidate.c_str(), nullptr) != nullptr) {
    candidate = std::string(tag) + "_" + std::to_string(object->id);
    if (list->find(candidate.c_str(), nullptr) != nullptr)
      candidate = std::string(n != nullptr ? n : "") + "_" + std::to_string(object->id);
  }
  object->changeName(candidate.c_str());
}

int renameListMember(BaseList* list, GfxObjList& members, const char* oldName,
                     const char* newName) {
  Base* m = list->find(oldName, nullptr);
  // Renaming a member to the name it already has is refused as well, since the look-up of the new
  // name then finds the member itself.
  if (m == nullptr || newName == nullptr || newName[0] == '\0' ||
      list->find(newName, nullptr) != nullptr)
    return 0;
  m->changeName(newName);
  // The new name may belong at another place, so an index taken before the rename may now mean a
  // different member.
  sortByName(members);
  return 1;
}

int writeListMember(FILE* f, const char* folder, Base* object, const char* ext, Database* db,
                    const char* label) {
  if (folder == nullptr) return object->write(f);
  // The name goes into the section even when the member's own file then fails. The section so
  // keeps as many names as the count written ahead of them, and readListMembers can step through
  // it.
  fileWriteString(f, object->name);
  std::string path = std::string(folder) + "/" + object->name + ext;
  // The name becomes part of the path, so it is tested first; when it is refused, commitFile is
  // not called.
  int written = isPlainName(object->name) &&
                commitFile(path.c_str(), getTypeName(object->type), [object](FILE* out) {
                  fprintf(out, "%d\t%d\n", object->type, kVersion);
                  return object->write(out);
                });
  // With a null db, as saveObjects passes for an engine, the failure shows only in the result.
  if (!written && db != nullptr)
    db->addMessage((std::string(label) + " <" + object->name + "> is read-only!").c_str());
  return written;
}

int readListMembers(RecordIn& in, int version, const char* folder, int n,
                    const std::function<BaseObj*(int)>& make,
                    const std::function<FILE*(const std::string&, int*)>& openMember,
                    std::vector<BaseObj*>* out) {
  // Deletes whatever out holds, so the caller has to pass it in empty.
  auto drop = [out]() {
    for (BaseObj* m : *out) delete m;
    out->clear();
  };
  // Each member is read before the next is made: a count beyond the file's end stops there.
  for (int i = 0; i < n; i++) {
    BaseObj* m = make(i);
    // Stored before it is read, so that drop also deletes a member whose record failed half way.
    out->push_back(m);
    if (folder == nullptr) {
      // Inline records follow one another in the section's own stream, so each read has to consume
      // exactly what the matching write produced.
      if (m->read(in.file(), version)) continue;
      drop();
      return in.fail("record");
    }
    std::string memberName;
    if (!in.token(&memberName, "name")) {
      drop();
      return 0;
    }
    m->changeName(memberName.c_str());
    int fileVersion = 0;
    FILE* mf = isPlainName(memberName.c_str()) ? openMember(memberName, &fileVersion) : nullptr;
    // This is no failure: with three members and the second file gone, all three are returned, the
    // second with the defaults from make and its name.
    if (mf == nullptr) continue;
    int ok = fileVersion > 0 && m->read(mf, fileVersion);
    fclose(mf);
    if (!ok) {
      kernelReport("the %s file of <%s> is cut short or malformed; nothing loaded\n", in.what(),
                   memberName.c_str());
      drop();
      return 0;
    }
  }
  return 1;
}


// --- MemberHolder --------------------------------------------------------------------------------

int MemberHolder::newId() {
  int r = BaseObj::newId();
  // The walk stops at the first null list, so memberListAt must not answer null for a list in the
  // middle; the later ones would be skipped. The other walks below depend on this too.
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    for (int i = 0; i < list->count(); i++) list->get(i)->newId();
  return r;
}

int MemberHolder::isInside(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int k = 0; GfxObjList* list = memberListAt(k); k++) n += list->countInside(x1, y1, x2, y2);
  return n;
}

// The first list with a hit decides: where members of two lists lie under the same point, the one
// from the lower list index wins.
Base* MemberHolder::pick(int px, int py, int mode) {
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    if (Base* hit = list->pick(px, py, mode)) return hit;
  return nullptr;
}

Base* MemberHolder::pickTypeExcept(int px, int py, int mode, int type, Base* except) {
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    if (Base* hit = list->pickTypeExcept(px, py, mode, type, except)) return hit;
  return nullptr;
}

Base* MemberHolder::pickType(int px, int py, int mode, int type) {
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    if (Base* hit = list->pickType(px, py, mode, type)) return hit;
  return nullptr;
}

Base* MemberHolder::pickExcept(int px, int py, int mode, Base* except) {
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    if (Base* hit = list->pickExcept(px, py, mode, except)) return hit;
  return nullptr;
}

Base* MemberHolder::getSelectedOf(int ownOrMemberType) {
  // For the holder's own type the answer is final: when it is not selected the result is null and
  // the members are not searched.
  if (ownOrMemberType == type) return selCount > 0 ? this : nullptr;
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    for (int i = 0; i < list->count(); i++)
      if (Base* hit = list->get(i)->getSelectedOf(ownOrMemberType)) return hit;
  return nullptr;
}

// Searches the members alone; a holder that is itself selected is answered by getSelectedOf with
// its own type.
Base* MemberHolder::getSelected() {
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    if (Base* hit = list->getSelected()) return hit;
  return nullptr;
}

Base* MemberHolder::findInLists(int objId) {
  if (id == objId) return this;
  for (int k = 0; GfxObjList* list = memberListAt(k); k++)
    if (Base* hit = list->findById(objId)) return hit;
  return nullptr;
}
