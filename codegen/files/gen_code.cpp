// The code file "<N>_code.cpp": the engine clock's set-up and the bodies of the database's
// Scenario class, the point conditions and the fact loading of player and entities.
#include <string>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/event_lists.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"

namespace {

void scenarios(GenContext& g, FILE* f, int section) { emitFamily(GF_Scenarios, *g.db, f, section); }

void caseHead(FILE* f, const char* indent, int id, const char* name) {
  genPrint(f, "%scase %d: {  // %s %s %s\n", indent, id, "******************************",
           name ? name : "", "******************************");
}

const char* codeOr(CodeItem& item, const char* fallback) {
  return item.text && *item.text ? item.text : fallback;
}

void factLines(FILE* f, FactList& facts, const char* format) {
  for (int i = 0; i < facts.facts.nbElem(); i++) {
    LabelText* fact = facts.facts.get(i);
    if (fact) genPrint(f, format, cLiteral(fact->text).c_str(), fact->value);
  }
}

}  // namespace

void genCodeFile(GenContext& g, FILE* f) {
  Database& db = *g.db;
  // 1.
  emitFamily(GF_Viewers, db, f, 45);
  if (g.vegaPrime && g.viewers->getCurrent()) {
    auto* vp = dynamic_cast<VegaPrimeViewer*>(g.viewers->getCurrent()->definition);
    if (vp) {
      std::string acf = genReplace(vp->acfFile, "\\", "/");
      genPrint(f, "char* getAcfFile() { return (char*)\"%s\"; }\n", cLiteral(acf.c_str()).c_str());
    }
  }
  genPut(f, "\n\n");
  // 2.
  if (g.hla && g.rtiKind == 7) genPut(f, "#include \"stdafx13.h\"  \n#include <RTI.h> \n#include \"KdFederateAmbassador.h\" \n");
  genPrint(f, "#include \"./%s\"\n\n", g.headerName.c_str());
  // 3.
  if (g.sql) {
    emitFamily(GF_SqlSchemas, db, f, 46);
    genPut(f, "\n");
  }
  emitFamily(GF_UserClasses, db, f, 46);
  // 4.
  if (g.features) emitFamily(GF_Features, db, f, 0);
  if (g.hmi) emitFamily(GF_SpriteCatalog, db, f, 0);
  emitFamily(GF_Viewers, db, f, 0);
  // 5.
  genPut(f, "#include \"array.cpp\"\n\n\n"
            "#define udata() (_mdata?_mdata->data:NULL) \n"
            "#define edata() (gEvent()?gEvent()->data:NULL) \n"
            "#define ename() (gEvent()?gEvent()->name:NULL) \n"
            "#define _udata(x) (x*)udata() // simplifier \n"
            "#define _edata(x) (x*)edata() // simplifier \n"
            "#define owner() _owner \n"
            "#define from()  _from \n"
            "#define to()    _to \n"
            "#define group() _group \n"
            "#define graph() cv_rtc->graphs // Cv_GraphMgr* \n"
            "#define pattern() cv_rtc->patterns // Cv_PatternMgr* \n"
            "#define terrain() scen()->terrain // Cv_Terrain* \n"
            "#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* \n"
            "#define clBlack 0x00000000 \n\n\n");
  // 6.
  if (g.hmi) emitFamily(GF_HmiText, db, f, 0);
  if (g.hla) {
    emitFamily(GF_Hla, db, f, 40);
    genPut(f, "\n");
  }
  if (g.stanag) {
    emitFamily(GF_Stanag, db, f, 40);
    genPut(f, "\n");
  }
  if (g.componentModels) {
    emitFamily(GF_Models, db, f, 56);
    genPut(f, "\n");
  }
  // 7.
  genPut(f, "OpenGlLib* ogl_draw = NULL;\nextern OpenGlLib* hmi_draw;\nextern Preferences& prefs;\n");
  if (g.hmi) {
    genPut(f, "extern AllSprites s;    // deprecated\nextern AllSprites& hmi; // alias of s\n");
    emitFamily(GF_HmiText, db, f, 46);
  }
  if (g.cigi) genPut(f, "extern AllCigiPkt cigi; \n");
  if (g.lan) genPut(f, "extern AllLanSck lan; \n");
  // 8. Drawing plug-ins are called through the engine's plug-in table: no declarations.
  genPut(f, "\n\n");
  // 9.
  emitFamily(GF_UserClasses, db, f, 3);
  emitFamily(GF_OsgMaintenance, db, f, 2);
  // 10.
  genPut(f, "\n//**********************************\nvoid runtimeSetup(Cv_RTC* cv_rtc)\n{\n");
  if (db.options.asynchronous == 0) {
    genPrint(f, "   cv_rtc->options.asynchronous = 0;\n   cv_rtc->setClockFreq(%d);\n"
                "   cv_rtc->setIntegrationTime(1.0 /cv_rtc->getClockFreq());\n",
             db.options.clockFrequency);
  } else {
    const int step = db.options.asyncStepMs > 0 ? db.options.asyncStepMs : 1;
    genPrint(f, "   cv_rtc->options.asynchronous = 1;\n   cv_rtc->setClockFreq(%d);\n"
                "   cv_rtc->setIntegrationTime(%f);\n",
             static_cast<int>(1000.0 / step), step / 1000.0);
  }
  genPrint(f, "}\n\n//**********************************\nint worldCoordType() { return %d; }\n\n\n",
           db.options.worldCoordType);
  // 11.
  if (g.hmi) {
    emitFamily(GF_Sprites, db, f, 3);
    emitFamily(GF_HmiText, db, f, 117);
    emitFamily(GF_HmiText, db, f, 3);
  }
  scenarios(g, f, 3);
  emitFamily(GF_Logics, db, f, 3);
  emitFamily(GF_Knowledge, db, f, 3);
  emitFamily(GF_Models, db, f, 3);
  emitFamily(GF_Graphs, db, f, 3);
  emitFamily(GF_Patterns, db, f, 3);
  emitFamily(GF_Networks, db, f, 3);
  emitFamily(GF_Batches, db, f, 3);
  // 12.
  genPut(f, "//**********************************\nint Ent_PntDef::cond()\n{\n  switch (sel_func) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    genScenario(db, db.scenarios.get(i), f, 31);
    genScenario(db, db.scenarios.get(i), f, 51);
  }
  genPut(f, "  }\n  return false;\n}\n\n"
            "//**********************************\nint Ent_PntDef::accept(void* param)\n{\n  (void) param; \n  switch (sel_func) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    genScenario(db, db.scenarios.get(i), f, 68);
    genScenario(db, db.scenarios.get(i), f, 69);
  }
  genPut(f, "  }\n  return true;\n}\n\n\n");
  // 13.
  emitFamily(GF_OsgMaintenance, db, f, 7);
  UserClass* scn = genRootClass(db, TT_ScnCode);
  genPut(f, genReplace(genClassPart(scn, 0), " Scn::", " Scenario::"));
  genPut(f, "\n");
  // 14. Scenario::init.
  genPut(f, "\n\n//**********************************\n"
            "int Scenario::init(int _phase, MData* _mdata)\n{\n"
            "  if (_phase == CLEAN) {\n  }\n"
            "  if (_phase == DEL_ENTITY) {\n"
            "     Entity* ent = _udata(Entity); \n     (void) ent; \n  }\n\n");
  emitFamily(GF_OsgMaintenance, db, f, 6);
  genPut(f, genExpand(genClassPart(scn, 1)));
  genPut(f, "  \n//Scenario specific init code\n   switch (getId()) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    genPut(f, "        // road cost function setting\n");
    genPrint(f, "        Cv_Scenario::roads.setRoadCostFunc(%s_RoadCostFunc);\n", s->name ? s->name : "");
    genPut(f, genExpand(codeOr(s->initCode, ScnRep::callbackTemplate())));
    genPut(f, "     } break;\n");
  }
  genPut(f, "  }\n  return 0;\n}\n");
  // 15. Scenario::draw.
  genPut(f, "\n\n//**********************************\nvoid Scenario::draw(int _phase)\n{\n  (void) _phase; \n"
            "  //Scenario specific 3D code\n   switch (getId()) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    const char* draw = s->display.sim.text;
    if (!draw || !*draw) continue;
    caseHead(f, "     ", s->id, s->name);
    genPut(f, genExpand(draw));
    genPut(f, "     } break;\n");
  }
  genPut(f, "  }\n}\n");
  // 16. Scenario::drawExtras.
  genPut(f, "\n\n//**********************************\nvoid Scenario::drawExtras()\n{\n"
            "   features.draw(ogl_draw);\n}\n");
  // 17. Scenario::tic.
  genPut(f, "\n\n//**********************************\nint Scenario::tic()\n{\n  switch (getId()) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    genPut(f, genExpand(genReplace(codeOr(s->runtimeCode, ScnRep::cycleTemplate()), " Scn::",
                                   " Scenario::").c_str()));
    genPut(f, "     } break;\n");
  }
  genPut(f, "  }\n  return AGAIN;\n}\n");
  // 18. Scenario::react.
  genPut(f, "\n\n//**********************************\nint Scenario::react(Event* _event)\n{\n  switch (getId()) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    for (int e = 0; e < s->events.events.nbElem(); e++) {
      CodeItem* event = s->events.events.get(e);
      if (!event) continue;
      genPrint(f, "     if (SAMESTR(_event->name, \"%s\")) {\n", cLiteral(event->name).c_str());
      genPut(f, "        setEvent(_event);\n");
      genPut(f, genExpand(event->text));
      genPut(f, "     }\n");
    }
    genPut(f, "     } break;\n");
  }
  genPut(f, "  }\n  return 0;\n}\n");
  // 19. Scenario::loadFacts.
  genPut(f, "\n\n//**********************************\nvoid Scenario::loadFacts()\n{\n  switch (getId()) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    factLines(f, s->facts, "     genAddFact(fbase, \"%s\", %d, this->db);\n");
    genPut(f, "     } break;\n");
  }
  genPut(f, "  }\n}\n");
  // 20.
  emitFamily(GF_UserClasses, db, f, 2);
  // 21. Player::loadFacts.
  genPut(f, "\n\n//**********************************\nvoid Player::loadFacts()\n{\n"
            "  \n//Player specific loadFacts code\n  int _id = getId(); \n  if (copied) _id = copied; \n\n"
            "  switch (scenario->getId()) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    genPut(f, "        switch (_id) {\n");
    caseHead(f, "       ", s->player.id, s->player.name);
    factLines(f, s->player.facts, "         genAddFact(fbase, \"%s\", %d, NULL);\n");
    genPut(f, "       } break;\n        }\n     } break;\n");
  }
  genPut(f, "\n  }\n}\n");
  // 22. Entity::loadFacts.
  genPut(f, "\n\n//**********************************\nvoid Entity::loadFacts()\n{\n"
            "  \n//Entity specific loadFacts code\n  int _id = getId(); \n  if (copied) _id = copied; \n\n"
            "  switch (scenario->getId()) {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    caseHead(f, "     ", s->id, s->name);
    genPut(f, "        switch (_id) {\n");
    auto entityCase = [&](EntRep* e) {
      if (!e) return;
      caseHead(f, "       ", e->id, e->name);
      factLines(f, e->facts, "         genAddFact(fbase, \"%s\", %d, NULL);\n");
      genPut(f, "       } break;\n");
    };
    for (int e = 0; e < s->entityCount(); e++) entityCase(s->entity(e));
    for (int c = 0; c < s->catalogCount(); c++) entityCase(s->catalog->get(c));
    genPut(f, "        }\n     } break;\n");
  }
  genPut(f, "\n  }\n}\n");
}
