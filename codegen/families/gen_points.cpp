// Points, point tables and the feature factory.
#include "codegen/families/gen_points.h"

#include <string>

#include "behaviour/attachment.h"
#include "codegen/codegen.h"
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

const char* safe(const char* s) { return s ? s : ""; }

// The owner prefix O: the owning logic's name, else the owning context's, else "Cgi" for a
// CIGI packet target, "Tpk" for a topic; "" when none.
std::string ownerPrefix(PointRep* p) {
  if (p->logic && p->logic->name) return p->logic->name;
  if (p->knowledge && p->knowledge->name) return p->knowledge->name;
  if (p->target && p->target->type == 127) return "Cgi";
  if (p->target && p->target->type == 146) return "Tpk";
  return "";
}

std::string scopedName(PointRep* p) {
  const char* scope = p->target ? p->target->baseClass : nullptr;
  const char* s = strScopedName(scope && *scope ? scope : nullptr, safe(p->name));
  return s ? s : safe(p->name);
}

std::string groupPath(PointRep* p) { return genReplace(p->baseClass, "::", "_"); }

void ownerAndGroup(PointRep* p, FILE* f, const std::string& o) {
  if (p->logic && p->target) {
    const char* cls = p->target->genClassName(p->target->baseClass, o.c_str());
    genPrint(f, "  %s* _owner = (%s*) parent;\n\n", cls, cls);
  } else if (!p->logic && p->knowledge && p->target) {
    genPrint(f, "  %s_Ctx_%s* _owner = (%s_Ctx_%s*) parent;\n\n", o.c_str(), safe(p->target->name),
             o.c_str(), safe(p->target->name));
  }
  if (p->baseClass && *p->baseClass) {
    const std::string path = groupPath(p);
    genPrint(f, "  %s_Grp_%s* _group = (%s_Grp_%s*) group;\n\n", o.c_str(), path.c_str(), o.c_str(),
             path.c_str());
  }
}

bool eventKind(int mode) { return mode == 14 || mode == 18; }

}  // namespace

std::string pointConditionText(PointRep* p) {
  const char* t = p->trigger.condition.text;
  if (t && *t) return p->trigger.condition.getText();
  return "// The function must return true to Trigger\n// and false to keep trying\n\nreturn false;\n";
}

std::string pointFilterText(PointRep* p) {
  const char* t = p->trigger.filter.text;
  if (t && *t) return p->trigger.filter.getText();
  return "// Argument is Event* _event or Fact* _fact\n// return true to accept or false to ignore.\n\nreturn true;\n";
}

void genPoint(PointRep* p, FILE* f, int section) {
  if (!p || p->wordA != 0) return;   // the skip flag (wordA, saved): the point writes nothing
  const Trigger& t = p->trigger;
  const char e = p->type == TT_XPoint ? 'x' : 'e';
  const std::string s = scopedName(p);
  const std::string o = ownerPrefix(p);
  const int targetType = p->target ? p->target->type : 0;
  const int targetId = p->target ? p->target->id : 0;
  switch (section) {
    case 5: case 28: case 48: case 125:
      genPrint(f, "\t{1, %s, %d, \"%s\", \"%s\", %s, %d },\n", getTreeTagName(p->type), p->id,
               cLiteral(p->name).c_str(), cLiteral(p->baseClass).c_str(), getTreeTagName(targetType),
               targetId);
      break;
    case 6:
      if (p->logic || p->knowledge)
        genPrint(f, "  if (id == %d) return new %s_PntDef(%s, id, %s, %d);\n", p->id, o.c_str(),
                 getTreeTagName(p->type), getTreeTagName(targetType), targetId);
      break;
    case 7:
      if (t.conditionMode == 15)
        genPrint(f, "  if (sel_func == %d) return %cPntCond_%s();\n", p->id, e, s.c_str());
      break;
    case 70:
      if (t.eventMode != 0)
        genPrint(f, "  if (sel_func == %d) return %cPntValid_%s(param);\n", p->id, e, s.c_str());
      break;
    case 8:
      if (t.conditionMode == 15) genPrint(f, "   int %cPntCond_%s();\n", e, s.c_str());
      if (t.eventMode != 0) genPrint(f, "   int %cPntValid_%s(void*);\n", e, s.c_str());
      break;
    case 10:
      if (o.empty()) break;
      if (t.conditionMode == 15) {
        genPrint(f, "//**********************************\nint %s_PntDef::%cPntCond_%s()\n{\n", o.c_str(), e,
                 s.c_str());
        ownerAndGroup(p, f, o);
        genPut(f, genExpand(pointConditionText(p).c_str()));
        genPut(f, "}\n\n");
      }
      if (t.eventMode != 0) {
        genPrint(f, "//**********************************\nint %s_PntDef::%cPntValid_%s(void* param)\n{\n",
                 o.c_str(), e, s.c_str());
        if (!t.filter.text || !*t.filter.text) {
          genPut(f, "  return true;");
        } else {
          ownerAndGroup(p, f, o);
          genPut(f, eventKind(t.eventMode) ? "  Event* _event = (Event*) param;\n"
                                           : "  Fact* _fact = (Fact*) param;\n");
          genPut(f, genExpand(pointFilterText(p).c_str()));
        }
        genPut(f, "\n}\n\n");
      }
      break;
    case 31: case 51: case 126:
      if (t.conditionMode == 15) {
        genPrint(f, "     case %d: {\n", p->id);
        genPut(f, genExpand(pointConditionText(p).c_str()));
        genPut(f, "     } break;\n");
      }
      break;
    case 68: case 69: case 127:
      if (t.filter.text && *t.filter.text && (eventKind(t.eventMode) || t.eventMode == 16)) {
        genPrint(f, "     case %d: {\n", p->id);
        genPut(f, eventKind(t.eventMode) ? "       Event* _event = (Event*) param;\n"
                                         : "       Fact* _fact = (Fact*) param;\n");
        genPut(f, genExpand(pointFilterText(p).c_str()));
        genPut(f, "     } break;\n");
      }
      break;
    default:
      break;
  }
}

void describePoint(PointRep* p, std::ostream& report) {
  if (!p || p->wordA != 0) return;
  report << (p->type == TT_XPoint ? "Deactivated " : "Activated ");
  if (p->trigger.kind == 12)
    report << "at Start\n";
  else
    report << genTriggerText(p->trigger);
  if (p->description.text && *p->description.text) report << p->description.text;
  report << genEndEventText(p->label) << "\n";
}

void genAttachmentPoints(BaseBhv* a, FILE* f, int section) {
  if (!a) return;
  for (int kind : {TT_EPoint, TT_XPoint})
    if (auto* p = dynamic_cast<PointRep*>(a->getPoint(kind))) genPoint(p, f, section);
}

void genEntityPointTables(EntRep* ent, FILE* f, int section) {
  if (!ent) return;
  GfxObjList* points[3] = {&ent->logics, &ent->knowledges, &ent->btrees};
  auto forward = [&](GfxObjList* const* lists, int n, int code) {
    for (int l = 0; l < n; l++)
      for (int i = 0; i < lists[l]->count(); i++)
        if (BaseObj* a = dynamic_cast<BaseObj*>(lists[l]->get(i))) a->generate(f, code);
  };
  const int id = ent->id;
  switch (section) {
    case 27: case 47:
      genPrint(f, "     static const PointRow point_tbl_%d[];\n", id);
      break;
    case 28: case 48:
      genPrint(f, "const PointRow %s::point_tbl_%d[] = {\n", section == 28 ? "Entity" : "Player", id);
      forward(points, 3, section);
      genPut(f, "\t{0, TT_Void, 0, \"\", \"\", TT_Void, 0}\n};\n\n");
      break;
    case 29: case 31: case 49: case 51: case 68: case 69:
      forward(points, 3, section);
      break;
    case 81: case 82: {
      GfxObjList* models[1] = {&ent->models};
      forward(models, 1, section);
      break;
    }
    case 30: case 50:
      genPrint(f, "  if (isId(%d)) return point_tbl_%d;\n", id, id);
      break;
    case 59: {
      genPrint(f, "     // === Ent(%s) === \n", safe(ent->name));
      genPrint(f, "     entity = cvCurrentScenario->findEntity(\"%s\");\n", cLiteral(ent->name).c_str());
      GfxObjList* all[4] = {&ent->logics, &ent->knowledges, &ent->models, &ent->btrees};
      for (GfxObjList* list : all)
        for (int i = 0; i < list->count(); i++) {
          BaseObj* a = dynamic_cast<BaseObj*>(list->get(i));
          if (a) a->generate(f, 59);   // a switched-off attachment keeps its binding
        }
      break;
    }
    default:
      break;
  }
}

void genFeatures(Database& db, FILE* f, int section) {
  (void)db;
  FeatureLibs* libs = featureLibs();
  const int n = libs ? libs->count() : 0;
  if (section == 0 || section == 39) {
    // The feature kinds are compiled into the engine: their headers come with cv_scenarios.h.
    genPut(f, "\n");
    for (int i = 0; i < n; i++)
      genPrint(f, "// #include \"%s.h\"  (compiled into the engine)\n", libs->get(i)->include);
    return;
  }
  if (section != 2) return;
  genPut(f, "\n//==================================\nMapFeatureMgr* createFeature(const char* name)\n{\n");
  for (int i = 0; i < n; i++)
    genPrint(f, "  if (SAMESTR(name, \"%s\")) return genCreateFeature(name);\n",
             cLiteral(libs->get(i)->name).c_str());
  genPut(f, "  return NULL;\n}\n\n");
}
