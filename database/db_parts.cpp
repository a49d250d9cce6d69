// The member registry of a Database (db_parts.h): the makers the owning subsystems register,
// the members the database owns itself (the run logs, the validation table), and the refusing
// member that stands where no owner is installed.
#include <string>

#include "database/database.h"
#include "database/db_parts.h"
#include "database/run_logs.h"
#include "database/validation_set.h"
#include "dbobj/services.h"

namespace {

DbPartMaker g_makers[DBP_COUNT] = {};
DbFilePartMaker g_fileMakers[DBF_COUNT] = {};

// What each member is called in its line, and the owner it lacks.
struct MemberName {
  const char* record;
  const char* owner;
};
const MemberName kMembers[DBP_COUNT] = {
    {"logics", "the logics"},
    {"knowledge", "the knowledge objects"},
    {"behaviour trees", "the behaviour trees"},
    {"models", "the models"},
    {"graphs", "the graphs"},
    {"networks", "the network definitions"},
    {"user classes", "the user classes"},
    {"viewers", "the viewers"},
    {"batches", "the batches"},
    {"patterns", "the patterns"},
    {"SQL schemas", "the SQL schemas"},
    {"run logs", "the run logs"},
    {"navigation", "the navigation data"},
    {"HMI", "the HMI"},
};

// "of database <name>" when the database has a name, else "".
std::string ofDatabase(Database* db) {
  return db && db->name[0] ? std::string(" of database ") + db->name : std::string();
}

// A member whose owner is not installed: it holds nothing, and every read and write of its
// record fails with one line naming the member and its owner.
class MissingOwnerPart : public DbPart {
 public:
  explicit MissingOwnerPart(DbPartId id) : id_(id) {}
  int write(FILE*, const char*) override { return refuse("write", "nothing written"); }
  int read(FILE*, int, const char*) override { return refuse("read", "database unchanged"); }
  const char* owner() const { return kMembers[id_].owner; }

 private:
  int refuse(const char* verb, const char* outcome) {
    kernelReport("cannot %s the %s record%s: no owner of %s is installed "
                 "(installDesignKernel() was not called); %s\n", verb, kMembers[id_].record,
                 ofDatabase(database).c_str(), owner(), outcome);
    return 0;
  }
  DbPartId id_;
};

// The members the database itself owns: they need no maker.
DbPart* makeOwnPart(DbPartId id, Database* db) {
  return id == DBP_RunLogs ? makeRunLogs(db) : nullptr;
}

}  // namespace

void setDbPartMaker(DbPartId id, DbPartMaker maker) {
  if (id >= 0 && id < DBP_COUNT) g_makers[id] = maker;
}

DbPartMaker dbPartMaker(DbPartId id) { return id >= 0 && id < DBP_COUNT ? g_makers[id] : nullptr; }

void setDbFilePartMaker(DbFilePartId id, DbFilePartMaker maker) {
  if (id >= 0 && id < DBF_COUNT) g_fileMakers[id] = maker;
}

DbPart* makeDbPart(DbPartId id, Database* db) {
  if (id < 0 || id >= DBP_COUNT) return nullptr;
  DbPart* p = g_makers[id] ? g_makers[id](db) : nullptr;
  if (!p) p = makeOwnPart(id, db);
  if (!p) p = new MissingOwnerPart(id);
  p->setDatabase(db);
  return p;
}

DbFilePart* makeDbFilePart(DbFilePartId id, Database* db) {
  if (id < 0 || id >= DBF_COUNT) return nullptr;
  DbFilePart* p = g_fileMakers[id] ? g_fileMakers[id](db) : nullptr;
  return p ? p : makeValidationSet(db);
}

const char* missingOwnerOf(DbPart* part) {
  MissingOwnerPart* missing = dynamic_cast<MissingOwnerPart*>(part);
  return missing ? missing->owner() : nullptr;
}

