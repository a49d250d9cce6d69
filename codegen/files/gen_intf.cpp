// The interface file "<N>_intf.cpp": what binds the generated classes to the engine runtime
// (settings, start-up, the tables and factories, the Entity constructors), ending with
// generatedEngine(), the table the engine's main runs.
#include <string>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/gen_hmi.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/text/gen_out.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/gui_state.h"
#include "database/plugin_table.h"
#include "database/preferences.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer_def.h"

namespace {

void scenarios(GenContext& g, FILE* f, int section) { emitFamily(GF_Scenarios, *g.db, f, section); }

const char* slotEntry(Database& db, const char* slot) {
  const PluginSlot* s = db.plugins.find(slot);
  return s && s->dllName[0] ? s->entryName : nullptr;
}

// The eight Entity constructors: head, base-class line, build line, message, close, start.
struct EntityCtor {
  const char* separator;
  const char* head;
  const char* baseLine;
  const char* buildLine;
  char message;   // 'B' base with name, 'C' catalog with name, 'b', 'c' without name
  const char* close;
  const char* elseLine;
  int start;      // 1 S1, 2 S2, 3 S3
  bool parent;
};

const EntityCtor kCtors[8] = {
    {"//********************************** \n", "Entity::Entity(Cv_Entity* base, const char* nname) :\n",
     "   Cv_Entity(base, nname)\n", "  if (!buildFrom(base, Cv_Entity::pos)) {\n", 'B', "   } \n", "   else { \n", 1, false},
    {"//********************************** \n", "Entity::Entity(Cv_Entity* base, WCoord& npos, const char* nname) :\n",
     "   Cv_Entity(base, npos, nname)\n", "  if (!buildFrom(base, npos)) {\n", 'B', "   } \n", "   else { \n", 1, false},
    {"//********************************** \n", "Entity::Entity(Entity* base, const char* nname) :\n",
     "   Cv_Entity(base, nname)\n", "  if (!buildFrom(base, Cv_Entity::pos)) {\n", 'B', "  } \n", "   else { \n", 1, false},
    {"//********************************** \n", "Entity::Entity(Entity* base, WCoord& npos, const char* nname) :\n",
     "   Cv_Entity(base, npos, nname)\n", "  if (!buildFrom(base, npos)) {\n", 'B', "   } \n", "   else { \n", 1, false},
    {"//**********************************\n", "Entity::Entity(const char* catg, const char* nname) : \n",
     "   Cv_Entity(catg, nname) \n", "  if (!buildFrom(catg, Cv_Entity::pos)) {\n", 'C', "   } \n", "   else { \n", 2, false},
    {"//**********************************\n", "Entity::Entity(const char* catg, WCoord& npos, const char* nname) : \n",
     "   Cv_Entity(catg, npos, nname) \n", "  if (!buildFrom(catg, npos)) {\n", 'C', "  } \n", "   else { \n", 2, false},
    {"//********************************** \n", "Entity::Entity(Cv_Entity* base, Cv_Entity* parent, WCoord& npos) :\n",
     "   Cv_Entity(base, npos, NULL)\n", "  if (!buildFrom(base, npos)) {\n", 'b', "  } \n", "   else { \n", 3, true},
    {"//**********************************\n", "Entity::Entity(const char* catg, Cv_Entity* parent, WCoord& npos) : \n",
     "   Cv_Entity(catg, npos, NULL) \n", "  if (!buildFrom(catg, npos)) {\n", 'c', "  } \n", "  else { \n", 2, true},
};

void writeCtor(FILE* f, const EntityCtor& c) {
  genPut(f, c.separator);
  genPut(f, c.head);
  genPut(f, c.baseLine);
  genPut(f, "{\n");
  if (c.parent) genPut(f, "  master = parent;\n");
  genPut(f, c.buildLine);
  genPut(f, "     char msg[100];\n");
  // The message is formatted within the buffer and written as text, never as a format.
  switch (c.message) {
    case 'B':
      genPut(f, "     snprintf(msg, sizeof msg, \"Cannot create Entity(%s) from Base<%s>\\n\", nname?nname:\"\", base?base->getName():\"NULL\");\n");
      break;
    case 'C':
      genPut(f, "     snprintf(msg, sizeof msg, \"Cannot create Entity(%s) from Catalog<%s>\\n\", nname?nname:\"\", catg?catg:\"NULL\");\n");
      break;
    case 'b':
      genPut(f, "     snprintf(msg, sizeof msg, \"Cannot create Entity from Base<%s>\\n\", base?base->getName():\"NULL\");\n");
      break;
    default:
      genPut(f, "     snprintf(msg, sizeof msg, \"Cannot create Entity from Catalog<%s>\\n\", catg?catg:\"NULL\");\n");
      break;
  }
  genPut(f, "     if (fout) fputs(msg, fout);\n");
  genPut(f, "     cv_rtc->inform(\"Error\", msg);\n");
  genPut(f, c.close);
  genPut(f, c.elseLine);
  const char* scen = c.start == 2 ? "cvCurrentScenario" : "base->scenario";
  const char* indent = c.start == 3 ? "      " : "     ";
  genPrint(f, "%sinitiateEntity(noEvent, %s, true); \n", indent, scen);
  genPrint(f, "%sCv_Entity::resetEntity(); \n", indent);
  genPrint(f, "%sinform(ADD_ENTITY, scenario); \n", indent);
  genPut(f, "   } \n} \n\n");
}

}  // namespace

void genIntfFile(GenContext& g, FILE* f) {
  Database& db = *g.db;
  Preferences* prefs = preferences();
  // 1.
  genPut(f, "\n\n");
  if (g.hla && g.rtiKind == 7) {
    genPut(f, "#include \"stdafx13.h\"  \n#include <RTI.h> \n#include \"KdFederateAmbassador.h\" \n");
  }
  genPrint(f, "#include \"./%s\"\n", g.headerName.c_str());
  // 2.
  if (g.features) emitFamily(GF_Features, db, f, 39);
  if (g.hmi) emitFamily(GF_SpriteCatalog, db, f, 39);
  // 3.
  genPut(f, "#include \"basic_dyn.h\"\n#include \"array.cpp\"\n\n");
  genPut(f, g.library ? "Cv_RTC* cv_rtc;\n\n" : "extern Cv_RTC* cv_rtc;\n\n");
  genPut(f, "Preferences& prefs = *preferences();\n\n");
  genPut(f, "OpenGlLib* hmi_draw = NULL;\n");
  if (g.hmi) genPut(f, "AllSprites s;        // deprecated, use hmi below\nAllSprites& hmi = s; // alias\n");
  // 4.
  emitFamily(GF_LanSockets, db, f, 39);
  emitFamily(GF_Hla, db, f, 39);
  emitFamily(GF_Stanag, db, f, 39);
  emitFamily(GF_Cigi, db, f, 39);
  emitFamily(GF_Models, db, f, 39);
  emitFamily(GF_Viewers, db, f, 39);
  // 5.
  genPrint(f, "const char* curr_db = \"%s\";", cLiteral(db.options.targetName).c_str());
  genPut(f, "\n\n"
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
            "#define cTerrain() cvCurrentScenario->terrain.db // TerrainRep* \n\n");
  // 6.
  if (g.hla) {
    genPut(f, "extern void CorvaneAmbassadorInit(); \nextern void CorvaneAmbassadorExit(); \n"
              "extern void CorvaneAmbassadorReset(); \nextern void CorvaneAmbassadorState(int); \n"
              "extern void CorvaneAmbassadorReflect(int); \nextern void CorvaneAmbassadorExport(Cv_Entity*); \n");
  }
  // 7. The exports of a library build.
  if (g.library) {
    genPut(f, "//================================== \n"
              "DLL_EXPORT initRtc(void* data)\n{ \n  if (cv_rtc) return 0;\n  else cv_rtc = new Cv_RTC; \n"
              "  autorun(); \n  if (data) cv_rtc->init(new MData(T_Init, data));  \n  return 1; \n} \n\n"
              "//================================== \n"
              "DLL_EXPORT startRtc(void* data)\n{  \n  if (cv_rtc) { \n     cv_rtc->start(); \n     return 1; \n  } \n"
              "  else return 0; \n} \n\n"
              "//================================== \n"
              "DLL_EXPORT stopRtc(void* data)\n{  \n  if (cv_rtc) { \n     cv_rtc->stop(); \n     return 1; \n  } \n"
              "  else return 0; \n} \n\n"
              "//================================== \n"
              "DLL_EXPORT_PTR getRtc(void* data)\n{  \n  return (void*) cv_rtc; \n} \n\n"
              "//================================== \n"
              "DLL_EXPORT ticRtc(void* data)\n{  \n  return cv_rtc->tic(); \n} \n\n"
              "//================================== \n"
              "DLL_EXPORT cleanRtc(void* data)\n{ \n  if (cv_rtc) delete cv_rtc; \n  cv_rtc = NULL; \n  return 1; \n} \n\n");
  }
  // 8.
  if (g.qtGui || g.gdiMap) {
    for (const char* slot : {"GfxDraw", "ScenDraw"})
      if (const char* e = slotEntry(db, slot)) genPrint(f, "extern int %s(OpenGlLib*, void* data, int mode);\n", e);
  }
  genPut(f, "\n\n");
  // 9.
  emitFamily(GF_SqlSchemas, db, f, 2);
  emitFamily(GF_UserClasses, db, f, 83);
  emitFamily(GF_UserClasses, db, f, 84);
  emitFamily(GF_Sprites, db, f, g.hmi ? 2 : 104);
  // 10, 11. The sprite table and factory (rows and cases from the sprites' own text).
  genPut(f, "\n\n//==================================\nconst SpriteTbl sprite_tbl[] = {\n");
  if (g.hmi) emitFamily(GF_HmiText, db, f, 34);
  genPut(f, "\t{0, 0, SP_Void, 0, 0, NULL }\n};\n\n");
  genPut(f, "\n\n//==================================\nCv_Sprite* createSprite(const SpriteTbl& def, Sprite* obj)\n{\n"
            "   (void) def; (void) obj; \n");
  if (g.hmi) emitFamily(GF_HmiText, db, f, 102);
  genPut(f, "   return NULL;\n}\n\n");
  // 12. The console handler only asks: the engine's main loop stops the run.
  genPut(f, "//================================== \n"
            "BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) \n{ \n"
            "   (void) dwCtrlType; \n"
            "   return true; \n} \n\n");
  // 13. autorun.
  genPut(f, "//================================== \nvoid autorun()\n{\n"
            "   SetConsoleCtrlHandler(myCtrlHandler, true); \n\n"
            "   // Create the HLA root manager and connect to the federation if specified \n");
  if (g.lanStart) genPut(f, "   if (cv_rtc && cv_rtc->networks) cv_rtc->networks->sockets.connect(); \n\n");
  if (g.hla) genPut(f, "   cv_amb = new CorvaneAmbassador(); \n   CorvaneAmbassadorInit(); \n\n");
  genPut(f, "   if (cv_rtc && cv_rtc->rtc_shm) wordStore(&cv_rtc->rtc_shm->batch, genStartsBatch()); \n\n"
            "   genApplyOptions(); \n\n");
  if (g.startScenario) {
    genPrint(f, "   cv_rtc->selectScenario(\"%s\");\n", cLiteral(g.startScenario->name).c_str());
    genPut(f, "   cv_rtc->checkMonitor();\n   cv_rtc->checkRtInterface();\n   cv_rtc->start();\n");
  }
  genPut(f, "}\n\n");
  // 14.
  genPut(f, "//================================== \nDatabase* getDatabase()\n{\n"
            "   return genDatabase();\n}\n\n");
  genPrint(f, "//================================== \nconst char* getDatabasePath()\n{\n"
              "  return \"%s/%s\"; \n}\n\n",
           cLiteral(db.folder).c_str(), cLiteral(db.name).c_str());
  // 15.
  genPrint(f, "//================================== \nconst char* getRuntimePath()\n{\n"
              "  static const char* rtpath = getenv(\"CORVANE_RT_DIR\"); \n"
              "  if (!rtpath) { \n     rtpath = \"%s\";\n  } \n  return rtpath; \n}\n\n",
           cLiteral(db.options.getBuildPath()).c_str());
  genPut(f, "//================================== \nconst char* getRuntimePath(const char* file)\n{\n"
            "  return strAdd(getRuntimePath(), \"/\", file); \n}\n\n");
  // 16.
  genPut(f, "//================================== \nint standalone(int rt)\n{\n");
  ScnRep* current = guiState.currentScenario;
  const bool currentStandalone = current && db.scenarios.hasElem(current) && current->standalone;
  if (g.viewers && g.viewers->isNimbrel()) genPut(f, "  return true;\n");
  else if (currentStandalone) genPut(f, "  return true;\n");
  else if (!g.startScenario) genPut(f, "  return false;\n");
  else genPut(f, "  if (rt) return !cv_rtc->rtc_shm->gui;\n  else return true;\n");
  genPut(f, "}\n\n");
  // 17.
  genPut(f, "//================================== \nint autostart()\n{\n");
  genPut(f, db.options.autoStart == 2 ? "  return true;\n" : "  return false;\n");
  genPut(f, "}\n\n");
  // 18.
  genPut(f, "//================================== \nvoid processGraphics(GphItem* gph)\n{\n   (void) gph; \n}\n\n");
  // 19.
  genPrint(f, "//================================== \nint rtEntPoolSize()\n{\n  return %d;\n}\n\n",
           prefs->rtEntPoolSize);
  genPrint(f, "//================================== \nconst char* getSnapshotPath()\n{\n"
              "  static const char* snpath = getenv(\"CORVANE_SNAP_DIR\"); \n"
              "  if (!snpath) { \n     snpath = \"%s\";\n  } \n  return snpath; \n}\n\n",
           cLiteral(prefs->snapFolder).c_str());
  genPrint(f, "//================================== \nint sgEvtPoolSize(const char* mode)\n{\n"
              "   if (SAMESTR(mode, \"sim\")) return %d;\n"
              "   if (SAMESTR(mode, \"gui\")) return %d;\n"
              "   return %d;\n}\n",
           prefs->simEvtPoolSize, prefs->guiEvtPoolSize, 0);
  // 20.
  emitFamily(GF_Features, db, f, 2);
  emitFamily(GF_SpriteCatalog, db, f, 2);
  emitFamily(GF_Batches, db, f, 74);
  emitFamily(GF_Patterns, db, f, 90);
  // 21. Scenario table.
  genPut(f, "\n\n//==================================\nScenarioTableRow scenario_tbl[] = {\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    genPrint(f, "\t{1, %d, \"%s\" },\n", s->id, cLiteral(s->name).c_str());
  }
  genPut(f, "\t{0, 0, \"\" }\n};");
  genPut(f, "\n\n//==================================\n");
  // 22.
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    genScenario(db, db.scenarios.get(i), f, 28);
    genScenario(db, db.scenarios.get(i), f, 48);
  }
  scenarios(g, f, 2);
  emitFamily(GF_Logics, db, f, 2);
  emitFamily(GF_Knowledge, db, f, 2);
  emitFamily(GF_BehaviourTrees, db, f, 2);
  emitFamily(GF_Models, db, f, 2);
  emitFamily(GF_Graphs, db, f, 2);
  emitFamily(GF_Patterns, db, f, 2);
  emitFamily(GF_Networks, db, f, 2);
  emitFamily(GF_Navigation, db, f, 2);
  emitFamily(GF_Batches, db, f, 2);
  // 23. Factories.
  genPut(f, "\n\n//**********************************\n"
            "ScenarioTableRow* getScenarioTbl() { return scenario_tbl; }\n"
            "\n\n//**********************************\n"
            "Scenario* createScenario(int id)\n{\n  return new Scenario(id);\n}\n\n"
            "//**********************************\n"
            "Scenario::~Scenario()\n{\n  init(CLEAN, NULL);\n}\n\n"
            "//**********************************\n"
            "Cv_Entity* Scenario::createPlayer(int id)\n{\n");
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    const char* cls = s->player.baseClass && *s->player.baseClass ? s->player.baseClass : "Entity";
    genPrint(f, "  if (id == %d) return new %s(TT_Player, %d);\n", s->id, cls, s->player.id);
  }
  genPut(f, "  return NULL;\n}\n\n");
  // 24. Player points.
  const char* pointBody =
      "{\n  int lid = id; \n  Ent_PntDef* pt; \n\n"
      "  if (copied) {  // get the original point \n"
      "    lid = genOriginalPointId(this, id);  // use original id \n  }\n\n"
      "  pt = new Ent_PntDef(type, id, ptype, pid);\n  pt->sel_func = lid; \n  return pt;\n}\n\n";
  genPut(f, "//**********************************\n"
            "Cv_Base* Player::createPoint(int type, int id, int ptype, int pid)\n");
  genPut(f, pointBody);
  genPut(f, "//**********************************\nconst PointRow* Player::getPointTbl()\n{\n");
  scenarios(g, f, 50);
  genPut(f, "  return NULL;\n}\n\n");
  // 25. Entity factories, one case per class of the entity list.
  std::vector<std::string> classes;
  if (auto* set = dynamic_cast<UserClassSet*>(db.userClasses)) {
    if (Array<UserClass>* list = set->family(TT_EntCode))
      for (int i = 0; i < list->nbElem(); i++)
        if (list->get(i) && list->get(i)->name) classes.push_back(list->get(i)->name);
  }
  if (classes.empty()) classes.push_back("Entity");
  genPut(f, "//**********************************\n"
            "Cv_Entity* Scenario::createEntity(const char* base_cl, const char* catalog, WCoord& pos, const char* name)\n{\n");
  for (const std::string& c : classes)
    genPrint(f, "  if (SAMESTR(base_cl, \"%s\"))      return genBuilt(new %s(catalog, pos, name));\n",
             cLiteral(c.c_str()).c_str(), c.c_str());
  genPut(f, "  return NULL;\n}\n\n");
  genPut(f, "//**********************************\n"
            "Cv_Entity* Scenario::createEntity(const char* base_cl, Cv_Entity* base, WCoord& pos, const char* name)\n{\n");
  for (const std::string& c : classes)
    genPrint(f, "  if (base && SAMESTR(base_cl, \"%s\")) {\n"
                "     if (base->type == TT_Entity) return genBuilt(new %s(base, pos, name));\n"
                "     else return createEntity(base_cl, base->getName(), pos, name);\n  }\n",
             cLiteral(c.c_str()).c_str(), c.c_str());
  genPut(f, "  return NULL;\n}\n\n");
  genPut(f, "//**********************************\n"
            "Cv_Entity* Scenario::createEntity(const char* base_cl, int type, int id)\n{\n");
  for (const std::string& c : classes)
    genPrint(f, "  if (SAMESTR(base_cl, \"%s\"))      return new %s(type, id);\n",
             cLiteral(c.c_str()).c_str(), c.c_str());
  genPut(f, "  return NULL;\n}\n\n");
  // 26. setUserData.
  genPut(f, "//**********************************\nvoid setUserData(int id)\n{\n"
            "   Cv_Entity*    entity = NULL; \n   Cv_Component* compt  = NULL; \n"
            "   Cv_Component* simlk  = NULL; \n   Cv_Component* glscp  = NULL; \n"
            "   Cv_DataModel* dmodl  = NULL; \n   Cv_Logic*     logic  = NULL; \n"
            "   Cv_Knowledge* know   = NULL; \n   Cv_BehaveTree* btree = NULL; \n\n");
  genPut(f, "   (void) id; (void) entity; (void) compt; (void) simlk; (void) glscp; (void) dmodl; (void) logic; (void) know; (void) btree; \n");
  scenarios(g, f, 59);
  genPut(f, "}\n\n");
  // 27. Entity points.
  genPut(f, "//**********************************\n"
            "Cv_Base* Entity::createPoint(int type, int id, int ptype, int pid)\n");
  genPut(f, pointBody);
  genPut(f, "//**********************************\nconst PointRow* Entity::getPointTbl()\n{\n");
  scenarios(g, f, 30);
  genPut(f, "  return NULL;\n}\n\n");
  // 28. The eight constructors.
  for (const EntityCtor& c : kCtors) writeCtor(f, c);
  // 29. updateGUI: every text copied within its field.
  genPut(f, "//********************************** \n"
            "void Entity::updateGUI(Cv_Entity* base, const char* catg, const char* mess) \n{ \n"
            "   EvtData evt_dt; \n   memset(&evt_dt, 0, sizeof evt_dt); \n\n"
            "   evt_dt.new_ent.x = pos.x;  \n   evt_dt.new_ent.y = pos.y;  \n   evt_dt.new_ent.z = pos.z;  \n"
            "   evt_dt.new_ent.id = db->id;   \n"
            "   evt_dt.new_ent.slot = getExport()? getExport()->slot: -1; \n"
            "   evt_dt.new_ent.unit = ((isMember() && master)? master->getId(): 0); \n"
            "   putFieldText(evt_dt.new_ent.name, sizeof evt_dt.new_ent.name, getName());  \n"
            "   if (strEqual(mess, \"_CloneEnt\")) putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, base->getName()); \n"
            "   else putFieldText(evt_dt.new_ent.base, sizeof evt_dt.new_ent.base, (base && base->db? base->db->baseClassName(): \"Entity\")); \n"
            "   putFieldText(evt_dt.new_ent.catg, sizeof evt_dt.new_ent.catg, (catg? catg: (base && base->db && base->db->catalogName? base->db->catalogName: \"default\"))); \n"
            "   simEvents.push(mess, \"\", &evt_dt, 0, 0);  \n} \n\n");
  // 30. buildFrom an entity.
  genPut(f, "//********************************** \n"
            "int Entity::buildFrom(Cv_Entity* base, WCoord& lpos)\n{\n"
            "   WCoord ipos; \n"
            "   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); \n"
            "   if (!base || !db) return 0; \n"
            "   if (base->type == TT_Entity) { \n"
            "      Cv_Scenario* scen = base->scenario; \n"
            "      if (!scen) return 0; \n"
            "      if (db->exportRec) db->exportRec->slot = -1; \n"
            "      if (isUnit()) ipos.set(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); \n"
            "      initPos(lpos);\n"
            "      scen->entities.add(scen->entities.build(this, db, scen)); \n"
            "      pos = lpos; updateExport(true); \n"
            "      if (getExport()) getExport()->member_of = master? master->getId(): 0;\n"
            "      if (getExport()) getExport()->is_frozen = 0;\n"
            "      relink();\n"
            "      if (isUnit()) { \n"
            "         updateGUI(base, NULL, \"_CloneEnt\"); \n"
            "         for (int i=0; i<base->members.nbElem(); i++) { \n"
            "            Cv_Entity* mbr_base = base->members.get(i); \n"
            "            WCoord npos = mbr_base->pos; \n"
            "            npos.x += ipos.x; npos.y += ipos.y; npos.z += ipos.z; \n"
            "            Entity* nent = new Entity(mbr_base, this, npos); \n"
            "            if (nent->db) members.addElem(nent, UNIQ); \n"
            "         } \n"
            "      }    \n"
            "      else updateGUI(base, NULL, \"_CloneEnt\"); \n"
            "      if (isMember() && master) { \n"
            "         master->members.addElem(this, UNIQ); \n"
            "      } \n"
            "      if (base->db) db->setCatalog(base->db->catalogName); \n"
            "   }  \n");
  if (g.hla) genPut(f, "   CorvaneAmbassadorExport(this); \n");
  genPut(f, "   return 1; \n} \n\n");
  // 31. buildFrom a catalog entry.
  genPut(f, "//**********************************\n"
            "int Entity::buildFrom(const char* catg, WCoord& lpos) \n{\n"
            "   WCoord ipos; \n"
            "   if (lpos.ctype == WC_LLA) lpos.convertToXYZ(); \n"
            "   Cv_Scenario* scen = cvCurrentScenario; \n"
            "   if (!db || !scen) return 0; \n"
            "   db->setCatalog(catg); \n"
            "   // add it to the current scenario \n"
            "   if (db->exportRec) db->exportRec->slot = -1; \n"
            "   initPos(lpos);\n"
            "   scen->entities.add(scen->entities.build(this, db, scen)); \n"
            "   pos = lpos; updateExport(true); \n"
            "   if (getExport()) getExport()->member_of = master? master->getId(): 0; \n"
            "   if (getExport()) getExport()->is_frozen = 0;\n"
            "   relink();\n"
            "   updateGUI(NULL, catg, \"_NewEnt\"); \n"
            "   if (isMember() && master) { \n"
            "      master->members.addElem(this, UNIQ); \n"
            "   } \n");
  if (g.hla) genPut(f, "   CorvaneAmbassadorExport(this); \n");
  genPut(f, "   return 1; \n} \n\n");
  // 32. remoteControl: the event's value is its own copy (nothing allocated here).
  genPut(f, "//**********************************\n"
            "void Entity::remoteControl(EvtData& data)\n{\n"
            "    float val = data.action.f1;  \n"
            "    switch (data.action.oper) { \n"
            "       case EA_UpdSpeed: {\n"
            "          setSpeed(data.action.f1, 0); \n"
            "          raiseEvent(\"_ManualSpeed\", T_Float, &val, 0); \n"
            "       } break; \n"
            "       case EA_UpdVS: {\n"
            "          if (getDyn()) getDyn()->setVerticalSpeed(data.action.f1, 0); \n"
            "       } break; \n"
            "       case EA_UpdHeading: {\n"
            "          setHeading(data.action.f1, 0); \n"
            "          if (getDyn()) getDyn()->switchAutoPilot(ON); \n"
            "          raiseEvent(\"_ManualHeading\", T_Float, &val, 0); \n"
            "       } break; \n"
            "       case EA_UpdAltitude: { \n"
            "          if (getDyn()) getDyn()->setAltitude(data.action.f1); \n"
            "          if (getDyn()) getDyn()->switchAutoPilot(ON); \n"
            "          raiseEvent(\"_ManualAltitude\", T_Float, &val, 0); \n"
            "       } break; \n"
            "       case EA_UpdPitch: {\n"
            "          if (getDyn()) getDyn()->setPitch(data.action.f1); \n"
            "          if (getDyn()) getDyn()->switchAutoPilot(OFF); \n"
            "          raiseEvent(\"_ManualPitch\", T_Float, &val, 0);  \n"
            "       } break; \n"
            "       case EA_UpdRoll: {\n"
            "          if (getDyn()) getDyn()->setRoll(data.action.f1); \n"
            "          if (getDyn()) getDyn()->switchAutoPilot(OFF); \n"
            "          raiseEvent(\"_ManualRoll\", T_Float, &val, 0);  \n"
            "       } break; \n"
            "       case EA_UpdPosition: { \n"
            "          genMoveEntity(this, data.action.f1, data.action.f2); \n"
            "       } break;\n"
            "    }\n}\n\n");
  // 33.
  genPut(f, "//**********************************\n"
            "Ent_PntDef::Ent_PntDef(int type, int id, int ptype, int pid) :\n"
            "    Cv_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n");
  // 34. Mesh and wind factories.
  struct Factory { const char* head; const char* first; int code; const char* ret; };
  const Factory factories[5] = {
      {"Cv_MshMatl* createMshMatl(MeshRep* mesh_db)\n", "   Cv_MshMatl* mesh= NULL;\n", 43, "   return mesh;\n"},
      {"Cv_MshProx* createMshProx(MeshRep* mesh_db)\n", "   Cv_MshProx* mesh= NULL;\n", 44, "   return mesh;\n"},
      {"Cv_MshUser* createMshUser(MeshRep* mesh_db)\n", "   Cv_MshUser* mesh= NULL;\n", 116, "   return mesh;\n"},
      {"Cv_WindArea* createWindArea(WindArea* wind_db)\n", "   Cv_WindArea* wind= NULL;\n", 106, "   return wind;\n"},
      {"Cv_WindTube* createWindTube(WindTube* wind_db)\n", "   Cv_WindTube* wind= NULL;\n", 107, "   return wind;\n"}};
  for (const Factory& fac : factories) {
    genPut(f, "\n//**********************************\n");
    genPut(f, fac.head);
    genPut(f, "{\n");
    genPut(f, fac.code < 100 || fac.code == 116 ? "   (void) mesh_db; \n" : "   (void) wind_db; \n");
    genPut(f, fac.first);
    emitFamily(GF_Navigation, db, f, fac.code);
    genPut(f, fac.ret);
    genPut(f, "}\n\n");
  }
  // The table the engine's main runs (cvEngineMain in the engine library).
  genPrint(f, "//**********************************\n"
              "void globalInit(int _phase, MData* _mdata);  // in the code file\n\n"
              "const GeneratedEngine* generatedEngine()\n{\n"
              "   static GeneratedEngine table; \n"
              "   table.databaseName = curr_db; \n"
              "   table.autostart = autostart; \n"
              "   table.runtimeSetup = runtimeSetup; \n"
              "   table.getRuntimePath = []() -> const char* { return getRuntimePath(); }; \n"
              "   table.rtEntPoolSize = rtEntPoolSize; \n"
              "   table.sgEvtPoolSize = sgEvtPoolSize; \n"
              "   table.autorun = autorun; \n"
              "   table.createWorld = genCreateWorld; \n"
              "   table.scenarioTable = scenario_tbl; \n"
              "   table.createScenario = [](int id) -> Cv_Scenario* { return createScenario(id); }; \n"
              "   table.logicTable = logic_tbl; \n"
              "   table.createLogic = createLogic; \n"
              "   table.knowledgeTable = knowledge_tbl; \n"
              "   table.createKnowledge = createKnowledge; \n"
              "   table.btreeTable = btree_tbl; \n"
              "   table.createBhvNode = createBhvNode; \n"
              "   table.getSnapshotPath = getSnapshotPath; \n"
              "   table.getDatabasePath = getDatabasePath; \n"
              "   table.modelTable = model_tbl; \n"
              "   table.createModel = createModel; \n"
              "   table.getGraphTbl = getGraphTbl; \n"
              "   table.createGraph = createGraph; \n"
              "   table.createMshMatl = createMshMatl; \n"
              "   table.createMshProx = createMshProx; \n"
              "   table.createMshUser = createMshUser; \n"
              "   table.createWindArea = createWindArea; \n"
              "   table.createWindTube = createWindTube; \n"
              "   table.globalInit = globalInit; \n"
              "   table.createPlanPoint = createPlanPoint; \n"
              "   table.getBatchTbl = getBatchTbl; \n"
              "   table.createBatch = createBatch; \n"
              "   table.getPatternTbl = getPatternTbl; \n"
              "   table.createPattern = createPattern; \n");
  if (g.sql) genPut(f, "   table.createSql = []() -> SqlObject* { return new Cv_SqlDb; }; \n");
  emitFamily(GF_Networks, db, f, GEN_NETWORK_ENTRIES);
  if (g.hmi) {
    emitFamily(GF_Sprites, db, f, GEN_HMI_ENTRIES);
    emitFamily(GF_SpriteCatalog, db, f, GEN_HMI_ENTRIES);
  }
  genPut(f, "   return &table; \n}\n\n");
}
