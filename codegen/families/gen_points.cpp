// Points, point tables and the feature factory.
#include "codegen/families/gen_points.h"
#include "codegen/driver/gen_context.h"

#include <string>

#include "behaviour/attachment.h"
#include "codegen/codegen.h"
#include "codegen/templates/points.h"
#include "codegen/text/gen_template.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_summaries.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/features.h"
#include "dbobj/obj_list.h"
#include "dbobj/point_rep.h"
#include "dbobj/trigger.h"

namespace {

// Writes the generated code for entry and exit points, the point tables of an entity or player,
// and the feature factory. An entity's tables are framed by genEntityPointTables, which forwards
// the section to the generate call of each attachment; genAttachmentPoints hands an attachment's
// two points to genPoint. A point's code is thus spread over many calls, one for each section, and
// its rows, declarations, calls and bodies fit together only because each call derives the same
// names and tests the same trigger modes. Nothing is remembered from one section to the next.
const char* safe(const char* s) { return s ? s : ""; }

// The owner prefix O: the owning logic's name, else the owning context's, else "Cgi" for a
// CIGI packet target, "Tpk" for a topic; "" when none.
std::string ownerPrefix(PointRep* p) {
  // An owner whose name is null falls through to the next test. The result qualifies the method
  // bodies, and genPoint writes no bodies when it is empty.
  if (p->logic && p->logic->name) return p->logic->name;
  if (p->knowledge && p->knowledge->name) return p->knowledge->name;
  if (p->target && p->target->type == 127) return "Cgi";
  if (p->target && p->target->type == 146) return "Tpk";
  return "";
}

std::string scopedName(PointRep* p) {
  // An empty base class counts as none, so strScopedName gets either a real scope or null. If it
  // returns null, the plain name is used.
  const char* scope = p->target ? p->target->baseClass : nullptr;
  const char* s = strScopedName(scope && *scope ? scope : nullptr, safe(p->name));
  return s ? s : safe(p->name);
}

// Turns a scope path into a single identifier: "Air::Left" becomes "Air_Left".
std::string groupPath(PointRep* p) { return genReplace(p->baseClass, "::", "_"); }

// Writes the lines that open a user body and give it access to its owner and its group. They
// belong between the method's head and the user's code.
void ownerAndGroup(PointRep* p, FILE* f, const std::string& o) {
  // The logic takes precedence: the context's line is written only for a point without a logic. A
  // point without a target gets neither line.
  if (p->logic && p->target) {
    const char* cls = p->target->genClassName(p->target->baseClass, o.c_str());
    genEmit(f, kPointOwner, {{"cls", cls}});
  } else if (!p->logic && p->knowledge && p->target) {
    genEmit(f, kPointContextOwner, {{"owner", o.c_str()}, {"ctx", safe(p->target->name)}});
  }
  if (p->baseClass && *p->baseClass) {
    const std::string path = groupPath(p);
    genEmit(f, kPointGroup, {{"owner", o.c_str()}, {"path", path.c_str()}});
  }
}

// Chooses between the event and the fact parameter line in front of a filter's code; both places
// that write a filter body ask here, so they agree.
bool eventKind(int mode) { return mode == 14 || mode == 18; }

}  // namespace

std::string pointConditionText(PointRep* p) {
  // The stored text is tested for null and empty before getText is called, and an empty condition
  // gives the default, so that a condition body has something to hold.
  const char* t = p->trigger.condition.text;
  if (t && *t) return p->trigger.condition.getText();
  return kPointDefaultCondition;
}

std::string pointFilterText(PointRep* p) {
  const char* t = p->trigger.filter.text;
  if (t && *t) return p->trigger.filter.getText();
  return kPointDefaultFilter;
}

void genPoint(PointRep* p, FILE* f, GenSection section) {
  // Tested before any section, so a skipped point is left out of rows, factory, declarations and
  // bodies alike.
  if (!p || p->wordA != 0) return;   // the skip flag (wordA, saved): the point writes nothing
  const Trigger& t = p->trigger;
  // This letter keeps the methods of an entry point and an exit point apart when both have the
  // same scoped name.
  const char e = p->type == TT_XPoint ? 'x' : 'e';
  const std::string s = scopedName(p);
  const std::string o = ownerPrefix(p);
  // Without a target both values are 0, and they still go into the table row and the factory case.
  const int targetType = p->target ? p->target->type : 0;
  const int targetId = p->target ? p->target->id : 0;
  switch (section) {
    case GenSection::PointRows:
    case GenSection::EntityPointTable:
    case GenSection::PlayerPointTable:
    case GenSection::CigiPointTable:
      genEmit(f, kPointRow,
              {{"tab", "\t"},
               {"type", getTreeTagName(p->type)},
               {"id", p->id},
               {"name", cLiteral(p->name).c_str()},
               {"group", cLiteral(p->baseClass).c_str()},
               {"target", getTreeTagName(targetType)},
               {"targetId", targetId}});
      break;
    case GenSection::PointFactory:
      // Only a point with a logic or a context gets a factory case. The "Cgi" and "Tpk" prefixes
      // come from the target and do not count here.
      if (p->logic || p->knowledge)
        genEmit(f, kPointFactoryCase,
                {{"id", p->id},
                 {"owner", o.c_str()},
                 {"type", getTreeTagName(p->type)},
                 {"target", getTreeTagName(targetType)},
                 {"targetId", targetId}});
      break;
    case GenSection::PointConditionCalls:
      // The same test on the condition mode guards the call, the declaration, the body and the
      // selector case. Change them together, or a call may be left without its method.
      if (t.conditionMode == 15)
        genEmit(f, kPointConditionCall, {{"id", p->id}, {"kind", std::string(1, e)}, {"name", s.c_str()}});
      break;
    case GenSection::PointFilterCalls:
      // A filter call depends on the mode alone, not on there being a filter text; the declaration
      // and the body follow the same rule.
      if (t.eventMode != 0)
        genEmit(f, kPointFilterCall, {{"id", p->id}, {"kind", std::string(1, e)}, {"name", s.c_str()}});
      break;
    case GenSection::PointMethodDecl:
      if (t.conditionMode == 15)
        genEmit(f, kPointConditionDecl, {{"kind", std::string(1, e)}, {"name", s.c_str()}});
      if (t.eventMode != 0) genEmit(f, kPointFilterDecl, {{"kind", std::string(1, e)}, {"name", s.c_str()}});
      break;
    case GenSection::PointMethodBodies:
      // The bodies are defined outside the class and need the owner's name to qualify them.
      if (o.empty()) break;
      if (t.conditionMode == 15) {
        genEmit(f, kPointConditionHead,
                {{"owner", o.c_str()}, {"kind", std::string(1, e)}, {"name", s.c_str()}});
        ownerAndGroup(p, f, o);
        genPut(f, genExpand(pointConditionText(p).c_str()));
        genEmit(f, kPointConditionEnd);
      }
      if (t.eventMode != 0) {
        genEmit(f, kPointFilterHead,
                {{"owner", o.c_str()}, {"kind", std::string(1, e)}, {"name", s.c_str()}});
        // The method is declared and called even when the user wrote no filter, so it still needs
        // a body: a fixed one that uses neither the owner nor the parameter.
        if (!t.filter.text || !*t.filter.text) {
          genEmit(f, kPointFilterAccepts);
        } else {
          ownerAndGroup(p, f, o);
          genEmit(f, eventKind(t.eventMode) ? kPointEventParam : kPointFactParam, {{"indent", "  "}});
          genPut(f, genExpand(pointFilterText(p).c_str()));
        }
        genEmit(f, kPointFilterEnd);
      }
      break;
    case GenSection::EntityPointConditions:
    case GenSection::PlayerPointConditions:
    case GenSection::CigiPointConditions:
      // In these sections the user's condition stands directly inside a case chosen by the point's
      // id, with no method and no owner lines around it.
      if (t.conditionMode == 15) {
        genEmit(f, kPointCase, {{"id", p->id}});
        genPut(f, genExpand(pointConditionText(p).c_str()));
        genEmit(f, kPointCaseEnd);
      }
      break;
    case GenSection::EntityPointFilters:
    case GenSection::PlayerPointFilters:
    case GenSection::CigiPointFilters:
      // Stricter than the method sections: a case is written only for a filter that has text and
      // has mode 14, 16 or 18. Mode 16 takes the fact parameter, the other two the event
      // parameter.
      if (t.filter.text && *t.filter.text && (eventKind(t.eventMode) || t.eventMode == 16)) {
        genEmit(f, kPointCase, {{"id", p->id}});
        genEmit(f, eventKind(t.eventMode) ? kPointEventParam : kPointFactParam, {{"indent", "       "}});
        genPut(f, genExpand(pointFilterText(p).c_str()));
        genEmit(f, kPointCaseEnd);
      }
      break;
    default:
      break;
  }
}


void describePoint(PointRep* p, std::ostream& report) {
  if (!p || p->wordA != 0) return;
  report << (p->type == TT_XPoint ? "Deactivated " : "Activated ");
  // Kind 12 has a fixed text; any other trigger is put into words by genTriggerText.
  if (p->trigger.kind == 12)
    report << "at Start\n";
  else
    report << genTriggerText(p->trigger);
  if (p->description.text && *p->description.text) report << p->description.text;
  report << genEndEventText(p->label) << "\n";
}

void genAttachmentPoints(BaseBhv* a, FILE* f, GenSection section) {
  if (!a) return;
  // The entry point comes before the exit point. The cast turns a missing point into null, which
  // is skipped.
  for (int kind : {TT_EPoint, TT_XPoint})
    if (auto* p = dynamic_cast<PointRep*>(a->getPoint(kind))) genPoint(p, f, section);
}


void genEntityPointTables(EntRep* ent, FILE* f, GenSection section) {
  if (!ent) return;
  // The lists whose members can own points. Models are not among them and are added only in the
  // sections that need them.
  GfxObjList* points[3] = {&ent->logics, &ent->knowledges, &ent->btrees};
  // Passes a section on to each object of the lists in order; the objects write their own share.
  // Entries that are not a BaseObj are skipped.
  auto forward = [&](GfxObjList* const* lists, int n, GenSection code) {
    for (int l = 0; l < n; l++)
      for (int i = 0; i < lists[l]->count(); i++)
        if (BaseObj* a = dynamic_cast<BaseObj*>(lists[l]->get(i))) a->generate(f, genCode(code));
  };
  const int id = ent->id;
  switch (section) {
    case GenSection::EntityPointTableDecl:
    case GenSection::PlayerPointTableDecl:
      genEmit(f, kPointTableDecl, {{"id", id}});
      break;
    case GenSection::EntityPointTable:
    case GenSection::PlayerPointTable:
      genEmit(f, kPointTableHead,
              {{"cls", section == GenSection::EntityPointTable ? "Entity" : "Player"}, {"id", id}});
      // The rows must fall between the table's head and its end, so the attachments are called
      // here and write to the same file.
      forward(points, 3, section);
      genEmit(f, kPointTableEnd, {{"tab", "\t"}});
      break;
    case GenSection::EntityPoints:
    case GenSection::EntityPointConditions:
    case GenSection::PlayerPoints:
    case GenSection::PlayerPointConditions:
    case GenSection::EntityPointFilters:
    case GenSection::PlayerPointFilters:
      forward(points, 3, section);
      break;
    case GenSection::PlayerFindAccessors:
    case GenSection::EntityFindAccessors: {
      // The find accessors come from the entity's models alone.
      GfxObjList* models[1] = {&ent->models};
      forward(models, 1, section);
      break;
    }
    case GenSection::EntityPointTableLookup:
    case GenSection::PlayerPointTableLookup:
      genEmit(f, kPointTableLookup, {{"id", id}});
      break;
    case GenSection::SetUserDataBindings: {
      // The name is needed twice: bare, as part of the code, and as a quoted literal.
      genEmit(f, kPointBinding, {{"name", safe(ent->name)}, {"literal", cLiteral(ent->name).c_str()}});
      GfxObjList* all[4] = {&ent->logics, &ent->knowledges, &ent->models, &ent->btrees};
      for (GfxObjList* list : all)
        for (int i = 0; i < list->count(); i++) {
          BaseObj* a = dynamic_cast<BaseObj*>(list->get(i));
          if (a) a->generate(f, genCode(GenSection::SetUserDataBindings));   // a switched-off attachment keeps its binding
        }
      break;
    }
    default:
      break;
  }
}

void genFeatures(GenContext& g, FILE* f, GenSection section) {
  (void)g;
  FeatureLibs* libs = featureLibs();
  // Without any libraries n is 0; the heads and ends below are still written, so the factory
  // exists but has no cases.
  const int n = libs ? libs->count() : 0;
  if (section == GenSection::Includes || section == GenSection::IntfGlobals) {
    // The feature kinds are compiled into the engine: their headers come with cv_scenarios.h.
    genEmit(f, kFeatureIncludesHead);
    for (int i = 0; i < n; i++)
      genEmit(f, kFeatureInclude, {{"include", libs->get(i)->include}});
    return;
  }
  // Features have text in three sections only: the two include sections handled above and Tables.
  if (section != GenSection::Tables) return;
  genEmit(f, kFeatureFactoryHead);
  for (int i = 0; i < n; i++)
    genEmit(f, kFeatureFactoryCase, {{"name", cLiteral(libs->get(i)->name).c_str()}});
  genEmit(f, kFeatureFactoryEnd);
}

// Features report no names, so the collector slot is null, as is the last one.
const GenFamilyEntry kFeaturesFamily = {GF_Features, genFeatures, nullptr, nullptr};
