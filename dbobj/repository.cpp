// The repository of reusable items. See repository.h.
#include "dbobj/repository.h"

#include <cstdlib>
#include <cstring>

#include "core/id_counter.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/type_codes.h"
#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/services.h"
#include "core/whole_file.h"

namespace {

// Stands in until services are installed, so the calls made through repositoryServices() have an
// object to go to from program start on.
RepositoryServices g_neutralServices;
RepositoryServices* g_services = &g_neutralServices;

// Index version from which item lines carry ids and kind files are read on demand.
constexpr int kIdsVersion = 30;

// The storable kinds, in registration order.
const int kKinds[] = {1,  38, 7,   5,   70,  6,  8,  9,  10, 13, 28, 137, 29,
                      18, 40, 106, 105, 46,  41, 98, 42, 80, 99, 65, 81};

// The stores of whole objects: scenarios and entities.
const int kStores[] = {17, 14};

// Kinds whose current object is refreshed through its template.
bool refreshesTemplate(int type) {
  switch (type) {
    case 7: case 18: case 40: case 46: case 105: case 106: case 29: case 42: case 80: case 99:
      return true;
    default:
      return false;
  }
}

// The next line that holds more than blanks; false at the end of the file.
bool readNonBlankLine(FILE* f, std::string& out) {
  // Only spaces and tabs count as blank. Header and kind lines are read this way;
  // RepKind::readNames takes its lines raw, because a blank name line still counts as one of the
  // announced names.
  while (dbReadLine(f, out))
    if (out.find_first_not_of(" \t") != std::string::npos) return true;
  return false;
}

// Copies text into a name field, cut to the field's width less one. True when it was cut.
bool setName(char (&field)[80], const char* text) {
  // A null text gives an empty name. A text of 79 characters fits whole in the 80 bytes; one of 80
  // is cut to 79, which leaves room for the terminator.
  size_t length = text ? std::strlen(text) : 0;
  bool cut = length >= sizeof field;
  if (cut) length = sizeof field - 1;
  if (length > 0) std::memcpy(field, text, length);
  field[length] = '\0';
  return cut;
}

// The name on one line: a line end inside it would split the record.
void writeName(FILE* f, const char* name) {
  for (const char* p = name ? name : ""; *p; p++) fputc(*p == '\n' || *p == '\r' ? ' ' : *p, f);
}

// "<folder>/<name>", or "" (with a diagnostic) when either would send the files elsewhere: an
// empty folder (the file-system root) or a name that is not plain (isPlainName).
std::string repositoryFolder(const char* folder, const char* name, const char* what) {
  std::string dir = folder ? folder : "";
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  std::string base = name ? name : "";
  if (dir.empty() || !isPlainName(base.c_str())) {
    kernelReport("cannot %s repository <%s> in folder <%s>: a folder and a plain name are "
                 "needed; nothing done\n", what, base.c_str(), dir.c_str());
    return "";
  }
  // Folder "data/" and name "base" give "data/base". load and save add ".rep" to it for the index,
  // and the kind and store files lie inside it as a folder.
  return dir + "/" + base;
}

}  // namespace

RepositoryServices* repositoryServices() { return g_services; }

namespace {

// The repository's viewer list as the holder of kind 65: the kind file holds the list's own
// form; a stored viewer is its own ownerLink7.
class ViewerHolder : public RepositoryServices {
 public:
  explicit ViewerHolder(ViewerList* list) : list_(list) {}
  int readKind(int kind, FILE* f, int version) override {
    (void)kind;
    // loadKind may run more than once for the kind, so the old viewers go first; otherwise a
    // second read would add to them.
    list_->clear();
    if (!list_->read(f, version)) return 0;
    list_->relinkAndSort();
    return 1;
  }
  void clearKind(int kind) override {
    (void)kind;
    list_->clear();
  }
  int writeKind(int kind, FILE* f) override {
    (void)kind;
    return list_->write(f);
  }
  Base* find(int kind, const char* name) override {
    (void)kind;
    return name != nullptr ? list_->find(name, nullptr) : nullptr;
  }
  int store(int kind, Base* copy) override {
    BaseObj* viewer = dynamic_cast<BaseObj*>(copy);
    // A refused copy stays with the caller: Repository::add deletes it when store returns 0.
    if (viewer == nullptr || viewer->type != kind) return 0;
    viewer->setOwnerLink7(viewer);
    list_->viewers.addElem(viewer, UNIQ);
    // The list is kept in name order after each store, as relinkAndSort leaves it after a read.
    list_->viewers.sortByName();
    return 1;
  }
  void remove(int kind, const char* name) override {
    if (Base* viewer = find(kind, name)) list_->viewers.removeObj(viewer, MDELETE);
  }

 private:
  // Not owned: it points to the viewers member of the Repository that made this holder.
  ViewerList* list_;
};

}  // namespace

// Viewers live in the repository itself, so their kind is served by a private holder, made at the
// first request and kept from then on. The other kinds go to the installed services, looked up at
// each call, so a later setRepositoryServices takes effect at once.
RepositoryServices* Repository::holderOf(int type) {
  if (type != TT_Viewer) return repositoryServices();
  if (viewerHolder == nullptr) viewerHolder.reset(new ViewerHolder(&viewers));
  return viewerHolder.get();
}

// Null brings the neutral services back, so repositoryServices() does not return null. Only the
// pointer is kept: the caller still owns the services and must keep them alive while they are
// installed.
void setRepositoryServices(RepositoryServices* services) {
  g_services = services ? services : &g_neutralServices;
}

// ---------------------------------------------------------------------------------------------
// RepKind

RepKind::RepKind(int kindType) : type(kindType), items("items") {}

// Reads count name lines and returns how many were consumed; a result below count tells load that
// the position in the index is lost and reading must stop. Items read before the failure stay in
// the list.
int RepKind::readNames(FILE* f, int count, int version) {
  std::string line;
  for (int i = 0; i < count; i++) {
    if (!dbReadLine(f, line)) {
      kernelReport("repository index: kind %s cut short after %d of %d names\n",
                   getTypeName(type), i, count);
      return i;
    }
    RepItem* item = new RepItem;
    item->type = type;
    std::string name = line;
    if (version >= kIdsVersion) {
      // The last tab is the separator, so a name may itself contain tabs: "A", tab, "B", tab, "7"
      // gives the name "A", tab, "B" and the id 7.
      size_t tab = line.rfind('\t');
      char* end = nullptr;
      long value = tab == std::string::npos ? 0 : std::strtol(line.c_str() + tab + 1, &end, 10);
      // strtol leaves end at its start when it finds no digits, so a line with a tab but no number
      // after it is refused as well as one without a tab.
      if (tab == std::string::npos || end == line.c_str() + tab + 1) {
        kernelReport("repository index: kind %s, name line <%s> has no id; names after it "
                     "not read\n", getTypeName(type), line.c_str());
        delete item;
        return i;
      }
      name = line.substr(0, tab);
      item->id = (int32_t)value;
    }
    if (setName(item->name, name.c_str()))
      kernelReport("repository index: kind %s, name <%s...> cut to %d characters\n",
                   getTypeName(type), item->name, (int)sizeof item->name - 1);
    // An item the list refuses still belongs to this method and is deleted. Its line has been
    // consumed all the same, so it counts in the result.
    if (!items.addElem(item)) delete item;
  }
  return count;
}

int RepKind::writeNames(FILE* f) {
  // The count written here must match the lines that follow, since readNames relies on it to find
  // where the next kind begins.
  fprintf(f, "%d\t%d\n", type, items.count());
  for (int i = 0; i < items.count(); i++) {
    writeName(f, items.get(i)->name);
    fprintf(f, "\t%d\n", items.get(i)->id);
  }
  return 1;
}

void RepKind::add(Base* obj) {
  if (obj == nullptr) return;
  RepItem* item = new RepItem;
  item->type = type;
  item->id = obj->id;
  setName(item->name, obj->name);
  // The item only links to the object; the object itself is kept by the kind's holder, which has
  // taken it before Repository::add calls this.
  item->object = obj;
  if (!items.addElem(item)) delete item;
}

void RepKind::remove(const char* name) {
  if (name == nullptr) return;
  // Goes from the end so that a deletion does not shift items still to be visited. Each item of
  // that name goes, not just the first.
  for (int i = items.count() - 1; i >= 0; i--)
    if (std::strcmp(items.get(i)->name, name) == 0) items.delElem(i, MDELETE);
}

int RepKind::rename(const char* oldName, const char* newName) {
  // Names are the key between index and holder, so an empty name or one already in the kind is
  // refused. That includes renaming an item to its present name, which returns 0.
  if (newName == nullptr || newName[0] == '\0' || find(newName) != nullptr) return 0;
  RepItem* item = find(oldName);
  if (item == nullptr) return 0;
  setName(item->name, newName);
  // The object is renamed with its item, because relinkKind and Repository::find look it up in the
  // holder by the item's name. An item not linked yet has no object to rename.
  if (item->object != nullptr) item->object->changeName(newName);
  return 1;
}

RepItem* RepKind::find(const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < items.count(); i++)
    if (std::strcmp(items.get(i)->name, name) == 0) return items.get(i);
  return nullptr;
}

RepItem* RepKind::findId(int wanted) {
  for (int i = 0; i < items.count(); i++)
    if (items.get(i)->id == wanted) return items.get(i);
  return nullptr;
}

bool RepKind::has(int wantedType, const char* name) {
  return wantedType == type && find(name) != nullptr;
}

void RepKind::clear() {
  items.clean(MDELETE);
  dirty = 0;
  // An emptied kind counts as loaded, so add does not read the kind file back in.
  // Repository::forgetAll sets 0 instead, because there the file is still to be read.
  loaded = 1;
}

// ---------------------------------------------------------------------------------------------
// Repository

Repository::Repository() : kinds("kinds") {
  // One RepKind for each storable type, made once. save writes the kinds to the index in this
  // order; load finds them by type code, so it accepts them in another order.
  for (int type : kKinds) kinds.addElem(new RepKind(type));
}

Repository::~Repository() {
  // Must come before the kinds are deleted, as clear() walks them.
  clear();
  kinds.clean(MDELETE);
}

// Runs fn with new ids drawn from idCounter, then puts back the id mode and counter that were in
// force. Code that gives ids to repository objects goes through here, as add and reset do;
// otherwise it would use up ids of the open database.
template <class Fn> void Repository::withOwnCounter(Fn fn) {
  // Memory only: the ids come from the repository's word and the open database's
  // "last_id.txt" is neither read nor advanced.
  int32_t* before = setIdFileCounter(&idCounter);
  int mode = getIdMode();
  setIdMode(1);
  fn();
  setIdMode(mode);
  setIdFileCounter(before);
}

// Built from the current folder, which is why save sets folder before it calls saveKind.
std::string Repository::kindPath(int type) const {
  return folder + "/" + getTypeName(type) + ".db";
}

// Empties holders, index and stores ahead of a new load. Dirty marks are dropped too, so changes
// not yet saved are lost. The folder, the open flag and idCounter are left to load.
void Repository::forgetAll() {
  for (int i = 0; i < kinds.count(); i++) {
    RepKind* kind = kinds.get(i);
    holderOf(kind->type)->clearKind(kind->type);
    kind->items.clean(MDELETE);
    kind->loaded = 0;
    kind->dirty = 0;
  }
  for (int type : kStores) repositoryServices()->clearStore(type);
  // The current object may have been one of those just cleared, so the link must not outlive them.
  current = nullptr;
  currentKind = 0;
}

bool Repository::isStore(int type) {
  for (int t : kStores)
    if (t == type) return true;
  return false;
}

// With apply 0 the store files are only checked; with apply 1 they are read in. load makes both
// passes, the first before it gives up its old content. The first bad store ends the pass with 0.
int Repository::readStores(const std::string& base, int apply) {
  for (int type : kStores) {
    if (!repositoryServices()->keepsStore(type)) continue;
    std::string path = base + "/" + getTypeName(type) + ".db";
    FILE* f = fileOpen(path.c_str(), "r");
    // A missing file is no error: it means an empty store, so the check passes and the real read
    // just clears the store.
    if (f == nullptr) {
      if (apply) repositoryServices()->clearStore(type);
      continue;
    }
    std::string line;
    int code = 0, version = 0;
    int ok = 1;
    // The first line holds type and version, as writeStores puts them. Both are checked before the
    // services see the rest, so a file of another kind or a newer version is not handed to
    // readStore.
    if (!dbReadLine(f, line) || sscanf(line.c_str(), "%d %d", &code, &version) != 2) {
      kernelReport("cannot read repository store %s: line 1: no type and version; %s\n",
                   path.c_str(), apply ? "store emptied" : "repository unchanged");
      ok = 0;
    } else if (code != type) {
      kernelReport("cannot read repository store %s: line 1: names kind %d, not %s (%d); %s\n",
                   path.c_str(), code, getTypeName(type), type,
                   apply ? "store emptied" : "repository unchanged");
      ok = 0;
    } else if (version <= 0 || version > DB_FILE_VERSION) {
      kernelReport("cannot read repository store %s: line 1: version %d is not one this build "
                   "reads; %s\n", path.c_str(), version,
                   apply ? "store emptied" : "repository unchanged");
      ok = 0;
    } else {
      ok = repositoryServices()->readStore(type, f, version, path.c_str(), apply);
    }
    fclose(f);
    if (!ok) {
      // A store that failed halfway is emptied rather than left with part of its content.
      if (apply) repositoryServices()->clearStore(type);
      return 0;
    }
  }
  return 1;
}

// One store that fails does not stop the next from being written; the result is 0 if at least one
// failed. A store the services do not keep is passed over and its file is not touched.
int Repository::writeStores() {
  int result = 1;
  for (int type : kStores) {
    if (!repositoryServices()->keepsStore(type)) continue;
    std::string path = folder + "/" + getTypeName(type) + ".db";
    FILE* f = wholeFileCreate(path.c_str());
    if (f == nullptr) {
      kernelReport("cannot write repository store %s; store not saved\n", path.c_str());
      result = 0;
      continue;
    }
    fprintf(f, "%d\t%d\n", type, DB_FILE_VERSION);
    int written = repositoryServices()->writeStore(type, f);
    // Buffered output may fail only when it is flushed, so the stream is flushed and tested before
    // wholeFileFinish learns whether the writing went well.
    bool ok = fflush(f) == 0 && ferror(f) == 0;
    ok = wholeFileFinish(f, ok);
    if (!ok || !written) {
      kernelReport("cannot write repository store %s; store not saved\n", path.c_str());
      result = 0;
    }
  }
  return result;
}

int Repository::load(const char* dir, const char* name) {
  std::string base = repositoryFolder(dir, name, "load");
  if (base.empty()) {
    open = 0;
    return 0;
  }
  FILE* f = fileOpen((base + ".rep").c_str(), "r");
  if (f == nullptr) {
    folder = base;
    open = 1;
    // The fallback ends here: a missing index is replaced by "base" once, and if that is missing
    // too the repository is closed, which makes loadKind refuse. Without this test the call would
    // repeat itself endlessly.
    if (std::strcmp(name, "base") == 0) {
      open = 0;
      return 0;
    }
    repositoryServices()->setSettingsRepositoryName("base");
    return load(dir, "base");
  }
  // The stores are checked before anything is forgotten: a damaged one leaves the repository
  // as it was.
  if (!readStores(base, 0)) {
    kernelReport("repository %s.rep not loaded; repository unchanged\n", base.c_str());
    fclose(f);
    return 0;
  }
  folder = base;
  open = 1;
  // From here on the old content is gone: a failure further down returns 0 with whatever was read
  // up to then, not with the former repository.
  forgetAll();
  std::string line;
  int version = 0, counter = 0;
  if (!readNonBlankLine(f, line) || sscanf(line.c_str(), "%d %d", &version, &counter) != 2) {
    kernelReport("cannot read repository index %s: header line missing or malformed; "
                 "nothing read\n", indexPath().c_str());
    fclose(f);
    return 0;
  }
  // Ids continue from the saved value, so that objects added later do not reuse ids handed out
  // before. A header "30 412" gives version 30 and counter 412.
  idCounter = counter;
  int result = 1;
  while (readNonBlankLine(f, line)) {
    int code = 0, count = 0;
    if (sscanf(line.c_str(), "%d %d", &code, &count) != 2 || count < 0) {
      kernelReport("cannot read repository index %s: kind line <%s> malformed; the names "
                   "before it kept\n", indexPath().c_str(), line.c_str());
      result = 0;
      break;
    }
    RepKind* kind = findKind(code);
    if (kind == nullptr) {
      // A kind this program does not keep: its names are skipped.
      RepKind skipped(code);
      // The names must still be read, or the first of them would be taken for the next kind line.
      if (skipped.readNames(f, count, version) < count) {
        result = 0;
        break;
      }
      continue;
    }
    if (kind->readNames(f, count, version) < count) {
      result = 0;
      break;
    }
    // An index below version 30 has no ids, so the kind file is read at once and each item takes
    // the id of its object. From version 30 on the kind files wait until needed.
    if (version < kIdsVersion) {
      loadKind(code);
      relinkKind(code);
    }
  }
  fclose(f);
  if (!readStores(folder, 1)) result = 0;
  return result;
}

// Writes the index first, then the folder, the dirty kinds and the stores. If the index fails,
// folder and open keep their values and nothing else is written.
int Repository::save(const char* dir, const char* name) {
  std::string base = repositoryFolder(dir, name, "save");
  if (base.empty()) return 0;
  std::string index = base + ".rep";
  FILE* f = wholeFileCreate(index.c_str());
  if (f == nullptr) {
    kernelReport("cannot write repository index %s; repository not saved\n", index.c_str());
    return 0;
  }
  fprintf(f, "%d\t%d\n", DB_FILE_VERSION, idCounter);
  for (int i = 0; i < kinds.count(); i++) kinds.get(i)->writeNames(f);
  bool ok = fflush(f) == 0 && ferror(f) == 0;
  ok = wholeFileFinish(f, ok);
  if (!ok) {
    kernelReport("cannot write repository index %s; repository not saved\n", index.c_str());
    return 0;
  }
  open = 1;
  folder = base;
  // The kind files' folder, made through the file system (never a command shell).
  if (!dirExists(folder.c_str()) && !dirCreate(folder.c_str())) {
    kernelReport("cannot create repository folder %s; kind files not saved\n", folder.c_str());
    return 0;
  }
  int result = 1;
  for (int i = 0; i < kinds.count(); i++) {
    RepKind* kind = kinds.get(i);
    // A kind that fails stays dirty and the others are still tried, so the next save takes it up
    // again.
    if (kind->dirty && !saveKind(kind->type)) result = 0;
  }
  if (!writeStores()) result = 0;
  // Cleared only when every part was written, so a partial save still shows as changed.
  if (result) changed = 0;
  return result;
}

int Repository::loadKind(int type) {
  if (!open) return 0;
  RepKind* kind = findKind(type);
  if (kind == nullptr) return 0;
  std::string path = kindPath(type);
  FILE* f = fileOpen(path.c_str(), "r");
  if (f == nullptr) return 0;
  int version = 0;
  // The line break in the format skips all white space after the version, so the holder starts at
  // the first character that is not blank.
  if (fscanf(f, "%d\n", &version) != 1) {
    kernelReport("cannot read repository kind file %s: version line missing; kind not read\n",
                 path.c_str());
    fclose(f);
    return 0;
  }
  // The holder is emptied and read again: items resolve anew against what it holds now.
  for (int i = 0; i < kind->items.count(); i++) kind->items.get(i)->object = nullptr;
  int ok = holderOf(type)->readKind(type, f, version);
  fclose(f);
  // Done even after a failed read, so that items whose objects did arrive are linked again. It
  // also marks the kind as loaded.
  relinkKind(type);
  if (!ok) {
    kernelReport("cannot read repository kind file %s: content malformed\n", path.c_str());
    return 0;
  }
  return 1;
}

int Repository::saveKind(int type) {
  RepKind* kind = findKind(type);
  if (kind == nullptr || folder.empty()) return 0;
  std::string path = kindPath(type);
  FILE* f = wholeFileCreate(path.c_str());
  if (f == nullptr) {
    kernelReport("cannot write repository kind file %s; kind stays unsaved\n", path.c_str());
    return 0;
  }
  fprintf(f, "%d\n", DB_FILE_VERSION);
  int written = holderOf(type)->writeKind(type, f);
  bool ok = fflush(f) == 0 && ferror(f) == 0;
  ok = wholeFileFinish(f, ok);
  if (!ok || !written) {
    kernelReport("cannot write repository kind file %s; kind stays unsaved\n", path.c_str());
    return 0;
  }
  kind->dirty = 0;
  return 1;
}

// Links each item without an object to the holder's object of the same name. Items already linked
// are skipped, which is why loadKind sets the links to null before it reads. A name the holder
// lacks keeps its item, unlinked.
void Repository::relinkKind(int type) {
  RepKind* kind = findKind(type);
  if (kind == nullptr) return;
  for (int i = 0; i < kind->items.count(); i++) {
    RepItem* item = kind->items.get(i);
    if (item->object != nullptr) continue;
    Base* obj = holderOf(type)->find(type, item->name);
    if (obj == nullptr) continue;
    item->object = obj;
    // An id from the index is kept; only an item that has none yet takes its object's.
    if (item->id == -1) item->id = obj->id;
  }
  kind->loaded = 1;
}

// Stores a duplicate and returns the caller's own object in every case, so the result does not
// tell whether something was stored. A type that cannot be stored, or a name already in the kind,
// changes nothing.
Base* Repository::add(Base* obj) {
  if (obj == nullptr || !isStorable(obj->type) || has(obj->type, obj->name)) return obj;
  Base* copy = obj->duplicate();
  if (copy == nullptr) return obj;
  RepKind* kind = findKind(copy->type);
  if (kind == nullptr) {  // a copy of another kind than its original: nothing to keep it in
    delete copy;
    return obj;
  }
  int stored = 0;
  withOwnCounter([&] {
    if (copy->id == -1) copy->newId();
    copy->resetOwners();
    // The kind file is read before the copy goes in, since a later loadKind empties the holder and
    // would take the copy with it.
    if (!kind->loaded) loadKind(obj->type);
    stored = holderOf(copy->type)->store(copy->type, copy);
  });
  if (!stored) {
    kernelReport("repository: no holder takes %s <%s>; nothing stored\n",
                 getTypeName(copy->type), copy->name);
    delete copy;
    return obj;
  }
  kind->add(copy);
  kind->dirty = 1;
  changed = 1;
  return obj;
}

void Repository::remove(int type, const char* name) {
  RepKind* kind = findKind(type);
  if (kind != nullptr && name != nullptr) {
    std::string wanted = name;  // name may belong to the object deleted below
    // The holder is asked first, while the index still lists the name; then the items go.
    holderOf(type)->remove(type, wanted.c_str());
    kind->remove(wanted.c_str());
    kind->dirty = 1;
  }
  changed = 1;
  // The current object may be the one just deleted, so the selection is dropped whichever object
  // it was.
  current = nullptr;
  currentKind = 0;
}

void Repository::removeId(int type, int wanted) {
  RepKind* kind = findKind(type);
  RepItem* item = kind != nullptr ? kind->findId(wanted) : nullptr;
  if (item == nullptr) return;
  std::string name = item->name;
  remove(type, name.c_str());
}

bool Repository::isStorable(int type) {
  for (int k : kKinds)
    if (k == type) return true;
  return false;
}

bool Repository::has(int type, const char* name) {
  RepKind* kind = findKind(type);
  return kind != nullptr && kind->has(type, name);
}

Base* Repository::find(int type, const char* name) {
  if (findKind(type) == nullptr || name == nullptr) return nullptr;
  return holderOf(type)->find(type, name);
}

// Goes from id to name through the index, then from name to object through the holder. Nothing
// here loads a kind, so an object not read yet gives null although its id is listed.
Base* Repository::findId(int type, int wanted) {
  RepKind* kind = findKind(type);
  RepItem* item = kind != nullptr ? kind->findId(wanted) : nullptr;
  return item != nullptr ? find(type, item->name) : nullptr;
}

RepKind* Repository::findKind(int type) {
  for (int i = 0; i < kinds.count(); i++)
    if (kinds.get(i)->type == type) return kinds.get(i);
  return nullptr;
}

void Repository::clear() {
  for (int i = 0; i < kinds.count(); i++) kinds.get(i)->clear();
  repositoryServices()->clearHolders();
  viewers.clear();
  for (int type : kStores) repositoryServices()->clearStore(type);
  current = nullptr;
  currentKind = 0;
}

void Repository::reset() {
  idCounter = 0;
  // Renumbering starts from 0 on the repository's own counter, so idCounter ends up matching the
  // ids given out.
  withOwnCounter([] { repositoryServices()->renumber(); });
  for (int i = 0; i < kinds.count(); i++) {
    RepKind* kind = kinds.get(i);
    // The index keeps the ids the objects have now.
    for (int j = 0; j < kind->items.count(); j++) {
      RepItem* item = kind->items.get(j);
      if (item->object != nullptr) item->id = item->object->id;
    }
    // The files on disk still hold the old ids, so the kind must be written at the next save.
    if (kind->items.count() > 0) kind->dirty = 1;
  }
}

void Repository::deselectAll() { repositoryServices()->deselectAll(); }

// An object and a kind exclude each other as the current choice: setting one resets the other.
// Null just clears both.
void Repository::setCurrent(Base* obj) {
  current = obj;
  currentKind = 0;
  if (obj != nullptr) repositoryServices()->bindToTemplate(obj);
}

void Repository::setCurrentKind(int kind) {
  current = nullptr;
  currentKind = kind;
}

// Changes no selection: it refreshes the template of the current object's type, and does nothing
// without a current object or for a type outside refreshesTemplate.
void Repository::setCurrentObject(int arg) {
  if (current != nullptr && refreshesTemplate(current->type))
    repositoryServices()->refreshTemplate(current->type, arg, 1.0f);
}
