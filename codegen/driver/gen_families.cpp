// The families the driver itself writes (viewers, scenarios with their entities' point tables)
// and the services installed into the object framework.
#include "codegen/driver/gen_families.h"

#include "codegen/driver/gen_context.h"

#include <string>

#include "codegen/codegen.h"
#include "codegen/families/behaviour/gen_btrees.h"
#include "codegen/build_files/gen_build_files.h"
#include "codegen/families/gen_classes.h"
#include "codegen/families/networks/hla/hla_frame.h"
#include "codegen/families/gen_navigation.h"
#include "codegen/families/gen_hmi.h"
#include "codegen/families/networks/gen_cigi.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/families/gen_osg.h"
#include "codegen/families/gen_patterns.h"
#include "codegen/families/behaviour/gen_knowledge.h"
#include "codegen/families/behaviour/gen_logics.h"
#include "codegen/families/gen_models.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_points.h"
#include "codegen/templates/points.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/gen_summaries.h"
#include "codegen/families/gen_sql.h"
#include "codegen/families/networks/gen_stanag.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "behaviour/attachment.h"
#include "behaviour/knowledge.h"
#include "behaviour/logic.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewers_part.h"
#include "models/sql_schema.h"

namespace {

// Writes the viewers' and the scenarios' share of the generated files and answers the object
// framework's describe and generate calls. The driver reaches the first two through kViewersFamily
// and kScenariosFamily; a scenario section passes from scenariosEmit through genScenario into
// scenarioEmit, which picks the work by section. installCodeGen registers GenServices, which sends
// an object to its family's function by dynamic type. Point tables depend on the database's set of
// generated names, which genSources clears before and after a formatting, so a table written in
// one file is not repeated in a later one.
ViewerList* viewerListOf(Database& db) {
  auto* member = dynamic_cast<ViewersMember*>(db.viewers);
  return member ? &member->list : nullptr;
}

void viewersEmit(GenContext& g, FILE* f, GenSection section) {
  if (ViewerList* list = viewerListOf(*g.db)) list->generate(f, genCode(section));
}

// The scenario emitter's share of one scenario: its player's and its entities' point tables
// (the Player... and Entity... point sections, both for the point filters), the bindings of its
// entities under its id (SetUserDataBindings), and its navigation (Includes, ClassDecl, Bodies).
// Entities come first, then the catalog entries; an entry shared by two scenarios is written
// once.
void scenarioEmit(Database& db, ScnRep* s, FILE* f, GenSection section) {
  // The key joins section and id, so an entity is written once per section, not once in all: id 40
  // at a section with code 12 gives "pt12_40". The underscore keeps that apart from id 240 at code
  // 1, "pt1_240". The test also records the key, so call it only right before writing.
  auto once = [&](EntRep* e) {
    if (!e) return false;
    const std::string key = "pt" + std::to_string(genCode(section)) + "_" + std::to_string(e->id);
    if (db.isGeneratedName(key.c_str())) return false;
    db.addGeneratedName(key.c_str());
    return true;
  };
  auto entities = [&](GenSection code) {
    for (int i = 0; i < s->entityCount(); i++)
      if (once(s->entity(i))) genEntityPointTables(s->entity(i), f, code);
    for (int i = 0; i < s->catalogCount(); i++)
      if (once(s->catalog->get(i))) genEntityPointTables(s->catalog->get(i), f, code);
  };
  switch (section) {
    case GenSection::PlayerPointTableDecl:
    case GenSection::PlayerPointTable:
    case GenSection::PlayerPoints:
    case GenSection::PlayerPointTableLookup:
    case GenSection::PlayerPointConditions:
    case GenSection::PlayerFindAccessors:
      if (once(&s->player)) genEntityPointTables(&s->player, f, section);
      break;
    case GenSection::EntityPointTableDecl:
    case GenSection::EntityPointTable:
    case GenSection::EntityPoints:
    case GenSection::EntityPointTableLookup:
    case GenSection::EntityPointConditions:
    case GenSection::EntityFindAccessors:
      entities(section);
      break;
    case GenSection::Includes:
    case GenSection::ClassDecl:
    case GenSection::Bodies:
      genScenarioNavigation(s, f, section);
      break;
    case GenSection::SetUserDataBindings:
      // The entities' bindings of this scenario (not the catalog's), under its id.
      genEmit(f, kScenarioBindingsHead, {{"id", s->id}, {"name", s->name ? s->name : ""}});
      // No once() here: the block belongs to one scenario id, so an entity shared by two scenarios
      // is bound in both.
      for (int i = 0; i < s->entityCount(); i++) genEntityPointTables(s->entity(i), f, section);
      genEmit(f, kScenarioBindingsEnd);
      break;
    case GenSection::EntityPointFilters:
    case GenSection::PlayerPointFilters:
      // Player and entities share one section code here, hence one set of keys. The two filter
      // sections have different codes, so what one has written does not hold back the other.
      if (once(&s->player)) genEntityPointTables(&s->player, f, section);
      entities(section);
      break;
    default:
      break;
  }
}

void scenariosEmit(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  for (int i = 0; i < db.scenarios.nbElem(); i++) genScenario(db, db.scenarios.get(i), f, section);
}

// The names every scenario turns into identifiers or string literals and its user code.
void scenarioNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    // A scenario without a name is still reported, with "", and its id tells which one it is.
    names.push_back({"Scenario", s->name ? s->name : "", s->id, ""});
    // Empty texts are left out; a null name becomes "" because a std::string cannot be made from a
    // null pointer.
    auto code = [&](const char* kind, const char* name, int id, const char* text) {
      if (text && *text) codes.push_back({kind, name ? name : "", id, text});
    };
    code("Scenario", s->name, s->id, s->initCode.text);
    code("Scenario", s->name, s->id, s->runtimeCode.text);
    code("Scenario", s->name, s->id, s->display.sim.text);
    for (int e = 0; e < s->events.events.nbElem(); e++) {
      CodeItem* ev = s->events.events.get(e);
      // An event is reported under its scenario's id, not one of its own.
      if (ev) code("Event", ev->name, s->id, ev->text);
    }
    // The identifier is the base class, not the entity's name: entity "Tank" with id 7 and base
    // class "Vehicle" gives {"Entity", "Tank", 7, "Vehicle"}. Without a base class nothing is
    // added.
    auto entity = [&](const char* kind, EntRep* e) {
      if (!e) return;
      if (e->baseClass && *e->baseClass) names.push_back({kind, e->name ? e->name : "", e->id, e->baseClass});
    };
    entity("Player", &s->player);
    for (int e = 0; e < s->entityCount(); e++) entity("Entity", s->entity(e));
  }
}

// The framework hands over a bare Base*, so both methods try one type after another and the first
// match wins: a new type has to be tested before any type it derives from. An object that matches
// no test in generate writes nothing.
class GenServices : public CodeGenServices {
 public:
  void describe(Base* object, std::ostream& report) override {
    if (genDescribe(object, report)) return;   // logics, their elements, knowledge, contexts
    if (auto* attachment = dynamic_cast<BaseBhv*>(object)) return describeAttachment(attachment, report);
    if (describeBatchOrFormation(object, report)) return;

    if (auto* point = dynamic_cast<PointRep*>(object)) describePoint(point, report);
    else if (auto* table = dynamic_cast<SqlTableRep*>(object)) describeSqlTable(table, report);
    else if (auto* member = dynamic_cast<BaseObj*>(object)) {
      // The order counts: each function runs only when the one before it returned false for the
      // member.
      if (!describeWrappedMember(member, report) && !describeModelObject(member, report))
        describeGraphMember(member, report);
    }
  }
  // The design objects' generate(FILE*, int code): the code is a section's value.
  void generate(Base* object, FILE* f, int code) override {
    const GenSection section = static_cast<GenSection>(code);
    if (auto* attachment = dynamic_cast<BaseBhv*>(object)) return genAttachment(attachment, f, section);

    if (auto* point = dynamic_cast<PointRep*>(object)) genPoint(point, f, section);
    else if (auto* logic = dynamic_cast<LogkRep*>(object)) genLogic(logic, f, section);
    else if (auto* knowledge = dynamic_cast<KnowRep*>(object)) genKnowledge(knowledge, f, section);
    else if (auto* schema = dynamic_cast<SqlDbRep*>(object)) genSqlSchema(schema, f, section);
    else if (auto* table = dynamic_cast<SqlTableRep*>(object)) genSqlTable(table, f, section);
    else if (auto* member = dynamic_cast<BaseObj*>(object)) genWrappedMember(member, f, section);
  }
};

}  // namespace

// Null scenarios stop here, since scenarioEmit uses its argument untested.
void genScenario(Database& db, ScnRep* scenario, FILE* f, GenSection section) {
  if (scenario) scenarioEmit(db, scenario, f, section);
}

// Scenarios A and B give A's entities, A's player, B's entities, B's player; two calls through the
// family would put B's entities before A's player.
void genScenarioPoints(Database& db, FILE* f, GenSection entities, GenSection players) {
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    genScenario(db, db.scenarios.get(i), f, entities);
    genScenario(db, db.scenarios.get(i), f, players);
  }
}

// The collecting functions skip the null members. The extern declarations in gen_families.h are
// needed: a const object at namespace scope is otherwise local to its file, and the family list
// could not link to it.
const GenFamilyEntry kViewersFamily = {GF_Viewers, viewersEmit, nullptr, nullptr};
const GenFamilyEntry kScenariosFamily = {GF_Scenarios, scenariosEmit, scenarioNames, nullptr};

// The object is static because its address is handed over and has to stay valid after the return;
// a second call passes the same object.
void installCodeGen() {
  static GenServices services;
  setCodeGenServices(&services);
}
