// Registration of the pattern list and the batch list as members of every new database, and
// the repository's patterns (98), formations (99) and batches (81).
#include "core/type_codes.h"
#include "database/db_parts.h"
#include "dbobj/forwarding_repository_services.h"
#include "models/batch.h"
#include "models/pattern.h"

namespace {

// Kinds that pass this test are answered here, the others by the next services in the chain.
// refreshTemplate relies on it too: a call for a pattern or a batch ends there without being
// forwarded.
bool isPatternKind(int kind) {
  return kind == TT_Pattern || kind == TT_Formation || kind == TT_Batch;
}

// The stored patterns, the pattern template "_repository" that holds stored formations, and
// the stored batches; every other kind goes to the services installed before.
class PatternRepository : public ForwardingRepositoryServices {
 public:
  int readKind(int kind, FILE* f, int version) override {
    if (!isPatternKind(kind)) return nextOrNeutral()->readKind(kind, f, version);
    // Reading replaces the stored objects of this kind instead of adding to them. They are gone
    // before anything is read, so a failed read does not bring them back.
    clearKind(kind);
    int ok = 0;
    if (kind == TT_Pattern) {
      ok = patterns.load(f, version, nullptr);
      patterns.relinkAll();
    } else if (kind == TT_Formation) {
      ok = patternTemplate.formations.read(f, version, &patternTemplate);
      // The links are renewed whatever ok says, so members read before a failure are linked as
      // well.
      patternTemplate.relink();
    } else {
      ok = batches.readList(f, version);
      batches.relinkAll();
    }
    return ok;
  }
  void clearKind(int kind) override {
    if (kind == TT_Pattern) patterns.deleteAll();
    else if (kind == TT_Formation) patternTemplate.formations.deleteAll();
    else if (kind == TT_Batch) batches.deleteAll();
    else nextOrNeutral()->clearKind(kind);
  }
  int writeKind(int kind, FILE* f) override {
    if (kind == TT_Pattern) return patterns.save(f, nullptr);
    if (kind == TT_Formation) return patternTemplate.formations.write(f);
    if (kind == TT_Batch) {
      batches.writeList(f);
      // The stream's error flag decides the result here, so an error left on f by an earlier write
      // also gives 0.
      return !ferror(f);
    }
    return nextOrNeutral()->writeKind(kind, f);
  }
  Base* find(int kind, const char* name) override {
    if (kind == TT_Pattern) return patterns.find(name, nullptr);
    if (kind == TT_Formation) return patternTemplate.findByTypeName(TT_Formation, name);
    if (kind == TT_Batch) return batches.find(name, nullptr);
    return nextOrNeutral()->find(kind, name);
  }
  int store(int kind, Base* copy) override {
    if (!isPatternKind(kind)) return nextOrNeutral()->store(kind, copy);
    // On a result of 0 the copy is neither stored nor deleted, so it still belongs to the caller.
    // The type tag is tested first, then the dynamic_cast below confirms the class before the
    // object enters a list.
    if (copy == nullptr || copy->type != kind) return 0;
    if (kind == TT_Pattern) {
      PatternRep* p = dynamic_cast<PatternRep*>(copy);
      if (p == nullptr) return 0;
      p->linkMembers();
      patterns.patterns.addElem(p, UNIQ);
      patterns.relinkAll();
      return 1;
    }
    if (kind == TT_Formation) {
      FormationRep* f = dynamic_cast<FormationRep*>(copy);
      if (f == nullptr) return 0;
      // The template must be the owner, as for formations passed to bindToTemplate; a copy may
      // arrive still pointing to the pattern it was taken from.
      f->pattern = &patternTemplate;
      patternTemplate.formations.members.addElem(f, UNIQ);
      patternTemplate.formations.members.sortByName();
      return 1;
    }
    BatchRep* b = dynamic_cast<BatchRep*>(copy);
    if (b == nullptr) return 0;
    // A stored batch is its own owner and points to the repository's list, whatever links the copy
    // came with.
    b->ownerLink8 = b;
    b->list = &batches;
    batches.batches.addElem(b, UNIQ);
    batches.batches.sortByName();
    return 1;
  }
  void remove(int kind, const char* name) override {
    if (!isPatternKind(kind)) {
      nextOrNeutral()->remove(kind, name);
      return;
    }
    Base* obj = find(kind, name);
    // An unknown name is no error; the call does nothing.
    if (obj == nullptr) return;
    if (kind == TT_Pattern) patterns.removeObject(obj);
    else if (kind == TT_Formation) patternTemplate.removeElement(static_cast<BaseObj*>(obj));
    else batches.batches.removeObj(obj, MDELETE);
  }
  void clearHolders() override {
    patterns.deleteAll();
    patternTemplate.formations.deleteAll();
    batches.deleteAll();
    nextOrNeutral()->clearHolders();
  }
  void deselectAll() override {
    patterns.deselectAll(0);
    patternTemplate.unselect();
    batches.unselectAll();
    nextOrNeutral()->deselectAll();
  }
  void bindToTemplate(Base* obj) override {
    if (obj != nullptr && obj->type == TT_Formation) {
      static_cast<BaseObj*>(obj)->pattern = &patternTemplate;
      return;
    }
    nextOrNeutral()->bindToTemplate(obj);
  }
  void refreshTemplate(int kind, int arg, float value) override {
    // A formation refresh uses neither arg nor value; they matter just to the services further
    // down.
    if (kind == TT_Formation) {
      patternTemplate.refreshEditingFormation();
      return;
    }
    if (!isPatternKind(kind)) nextOrNeutral()->refreshTemplate(kind, arg, value);
  }

  PatternList patterns;
  // Stored formations point to this object, so it has to live as long as they do.
  PatternRep patternTemplate{"_repository"};
  BatchList batches;
};

PatternRepository* g_repository = nullptr;

DbPart* makePatternList(Database* db) {
  PatternList* list = new PatternList;
  list->setDatabase(db);
  return list;
}

DbPart* makeBatchList(Database* db) {
  BatchList* list = new BatchList;
  list->setDatabase(db);
  return list;
}

}  // namespace

void installPatterns() {
  static bool installed = false;
  // A second run would put another, empty repository in front of the first and hide what that one
  // stores.
  if (installed) return;
  installed = true;
  g_repository = new PatternRepository;
  // The services installed so far must be fetched before the new ones are set. In the reverse
  // order the repository would become its own successor, and forwarding a foreign kind would never
  // end.
  g_repository->next = repositoryServices();
  setRepositoryServices(g_repository);
  setDbPartMaker(DBP_Patterns, makePatternList);
  setDbPartMaker(DBP_Batches, makeBatchList);
}
