// The database header "<N>_hdr.h": the engine classes Scenario, Player and Entity of the
// database, the point classes, and every family's declarations at their places.
#include <cctype>
#include <string>

#include "behaviour/user_class.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "core/type_codes.h"
#include "database/database.h"

UserClass* genRootClass(Database& db, int kind) {
  auto* set = dynamic_cast<UserClassSet*>(db.userClasses);
  return set ? set->root(kind) : nullptr;
}

const char* genClassPart(UserClass* cls, int part) {
  if (!cls) return "";
  const char* text = nullptr;
  switch (part) {
    case 0: text = cls->code.source.text; break;
    case 1: text = cls->code.init.text; break;
    case 2: text = cls->code.variables.text; break;
    case 3: text = cls->code.inlineCode.text; break;
    default: break;
  }
  return text ? text : "";
}

namespace {

void scenarios(GenContext& g, FILE* f, int section) {
  emitFamily(GF_Scenarios, *g.db, f, section);
}

}  // namespace

void genHeaderFile(GenContext& g, FILE* f) {
  Database& db = *g.db;
  // 1. Guard.
  std::string guard = "gen_" + g.name + "_h";
  for (char& c : guard) c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  genPrint(f, "\n\n#ifndef %s\n#define %s\n\n\n", guard.c_str(), guard.c_str());
  // 2. Pragmas.
  if (g.hla && (g.rtiKind == 1 || g.rtiKind == 4)) genPut(f, "#pragma warning(disable:4786)\n#pragma warning(disable:4290)\n");
  genPut(f, "#pragma warning(disable:4251)\n#pragma warning(disable:4018)\n"
            "#pragma warning(disable:4060)\n#pragma warning(disable:4275)\n\n");
  // 3. Compiler define.
  if (g.compiler == 5) genPut(f, "#define _VISUAL2010\n");
  if (g.compiler == 7) genPut(f, "#define _VISUAL2015\n");
  genPut(f, "#include <vector>\n");
  // 4. Orbits.
  if (g.orbits) genPut(f, "#define _ORBITS\n");
  // 5. Code 45.
  emitFamily(GF_SqlSchemas, db, f, 45);
  emitFamily(GF_Networks, db, f, 45);
  emitFamily(GF_Viewers, db, f, 45);
  emitFamily(GF_Viewers, db, f, 128);
  emitFamily(GF_UserClasses, db, f, 45);
  if (g.hmi) emitFamily(GF_HmiText, db, f, 45);
  if (g.batches) emitFamily(GF_Batches, db, f, 45);
  // 6. Engine includes (the last one holds what generated text needs of this engine).
  genPut(f, "#include <cv_scenarios.h>\n#include <cv_logics.h>\n#include <cv_knowledge.h>\n"
            "#include <cv_models.h>\n#include <cv_networks.h>\n#include <cv_rtc.h>\n"
            "#include <cv_generated.h>\n");
  // 7. Code 0.
  if (g.features) emitFamily(GF_Features, db, f, 0);
  if (g.hmi) emitFamily(GF_SpriteCatalog, db, f, 0);
  emitFamily(GF_UserClasses, db, f, 0);
  emitFamily(GF_Networks, db, f, 0);
  emitFamily(GF_Models, db, f, 0);
  emitFamily(GF_Logics, db, f, 0);
  emitFamily(GF_Knowledge, db, f, 0);
  emitFamily(GF_Batches, db, f, 0);
  scenarios(g, f, 0);
  // 8. Type definitions.
  genPut(f, "\n//========== TYPEDEF START =========\n\n");
  emitFamily(GF_Networks, db, f, 92);
  genPut(f, "\n//========== TYPEDEF END ===========\n\n");
  emitFamily(GF_Networks, db, f, 124);
  // 9. Declarations (a).
  if (g.hmi) {
    emitFamily(GF_HmiText, db, f, 118);
    emitFamily(GF_HmiText, db, f, 1);
    emitFamily(GF_Sprites, db, f, 1);
  }
  emitFamily(GF_Models, db, f, 1);
  emitFamily(GF_Batches, db, f, 1);
  emitFamily(GF_SqlSchemas, db, f, 1);

  // 10. Class Scenario.
  genPut(f, "\n\nclass Entity;\nclass Player;\n");
  genPut(f, "\n\n//==================================\n"
            "class Scenario : public Cv_Scenario\n{\n  public:\n"
            "     Scenario(int id): Cv_Scenario(id) {}\n     ~Scenario();\n\n"
            "     // create a runtime entity. cls must be \"Entity\" or any child name if any.\n"
            "     // catalog must exist, name is optional\n"
            "     Cv_Entity* createEntity(const char* cls, const char* catalog, WCoord&, const char* name =NULL) override;\n\n"
            "     // create a runtime entity. cls must be \"Entity\" or any child name if any.\n"
            "     // base is either entity or catalog. Name is optional.\n"
            "     Cv_Entity* createEntity(const char* cls, Cv_Entity* base, WCoord&, const char* name =NULL) override;\n\n"
            "     // private! Use the two functions above to create entity at runtime.\n"
            "     Cv_Entity* createEntity(const char* cls, int type, int id) override;\n"
            "     Cv_Entity* createPlayer(int) override; // private use!\n\n"
            "     int init(int _phase, MData*) override;\n"
            "     void draw(int _phase) override;\n"
            "     void drawExtras() override;\n"
            "     int  tic() override;\n"
            "     int react(Event*) override;\n"
            "     void loadFacts() override;\n"
            "     Scenario* scen();\n"
            "     Player*   ply();\n\n"
            "     Entity* findEntity(std::string);\n"
            "     Entity* findEntity(const char*);\n"
            "     Entity* findEntity(int);\n\n"
            "     // Behavior Tree condition main\n"
            "     int behavTreeCond(int scn, int cond);\n\n");
  // 11. The OSG maintenance, then the scenario's variables part.
  emitFamily(GF_OsgMaintenance, db, f, 5);
  UserClass* scn = genRootClass(db, TT_ScnCode);
  genPut(f, genClassPart(scn, 2));
  // 12.
  genPut(f, "\n};\n\n"
            "inline Scenario* Scenario::scen() { return this; }\n"
            "inline Player* Scenario::ply() { return (Player*)player; }\n"
            "inline Entity* Scenario::findEntity(std::string name) { return findEntity(name.c_str()); }\n"
            "inline Entity* Scenario::findEntity(const char* name) { return (Entity*)Cv_Scenario::findEntity(name); }\n"
            "inline Entity* Scenario::findEntity(int id) { return (Entity*)Cv_Scenario::findEntity(id); }\n\n");
  // 13. The scenario's inline part.
  genPut(f, genExpand(genReplace(genClassPart(scn, 3), " Scn::", " Scenario::").c_str()));
  genPut(f, "\n");
  // 14. Routine classes.
  emitFamily(GF_UserClasses, db, f, 85);
  // 15. Class Player.
  genPut(f, "//==================================\n"
            "class Player : public Cv_Entity\n{\n  public: \n"
            "     Player(int type, int id): Cv_Entity(type, id) {}\n\n"
            "  public:\n"
            "     const PointRow*  getPointTbl() override;\n"
            "     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;\n\n"
            "     int init(int _phase, MData*) override;\n"
            "     void remoteControl(EvtData&) override {}\n"
            "     void draw() override;\n"
            "     int  tic() override;\n"
            "     int react(Event*) override;\n"
            "     void loadFacts() override;\n"
            "     BasicDyn* getDyn() override { return entityDynamics(this); }\n"
            "     PtfBody* getBody() override { return NULL; }\n"
            "     PtfStatus* getStatus() override { return entityStatus(this); }\n\n"
            "     Scenario* scen();\n"
            "     Player*   ply();\n\n"
            "  private:\n"
            "     void updateGUI(Cv_Entity*, const char*, const char*) override {}\n"
            "     int isId(int n) { return (copied ? copied : id) == n; }\n");
  // 16.
  scenarios(g, f, 47);
  db.clearGeneratedNames();
  genPut(f, "\n  public:\n");
  scenarios(g, f, 81);
  genPut(f, "\n  public:\n");
  UserClass* ply = genRootClass(db, TT_PlyCode);
  genPut(f, genClassPart(ply, 2));
  // 17.
  genPut(f, "\n};\n\n"
            "inline Scenario* Player::scen() { return (Scenario*)scenario; }\n"
            "inline Player*   Player::ply()  { return this; }\n\n");
  genPut(f, genReplace(genClassPart(ply, 3), " Ply::", " Player::"));
  genPut(f, "\n\n");
  // 18.
  emitFamily(GF_OsgMaintenance, db, f, 4);
  // 19. Class Entity.
  genPut(f, "//==================================\n"
            "class Entity : public Cv_Entity\n{\n  public: \n"
            "     Entity(const char*, const char* =NULL);\n"
            "     Entity(const char*, WCoord&, const char* =NULL);\n"
            "     Entity(Entity*, const char* =NULL);\n"
            "     Entity(Entity*, WCoord&, const char* =NULL);\n"
            "     Entity(Cv_Entity*, const char* =NULL);\n"
            "     Entity(Cv_Entity*, WCoord&, const char* =NULL);\n"
            "     Entity(int type, int id): Cv_Entity(type, id) { init(INIT,0); }\n\n"
            "  private: \n"
            "     Entity(const char*, Cv_Entity*, WCoord&);\n"
            "     Entity(Cv_Entity*, Cv_Entity*, WCoord&);\n\n"
            "  public:\n"
            "     const PointRow*  getPointTbl() override;\n"
            "     Cv_Base*  createPoint(int type, int id, int ptype, int pid) override;\n\n"
            "     virtual int   init(int _phase, MData*) override;\n"
            "     virtual void  draw() override;\n"
            "     virtual int   tic() override;\n"
            "     virtual int   react(Event*) override;\n\n"
            "     void remoteControl(EvtData&) override;\n"
            "     void loadFacts() override;\n"
            "     BasicDyn* getDyn() override { return entityDynamics(this); }\n"
            "     PtfBody* getBody() override { return entityBody(this); }\n"
            "     PtfStatus* getStatus() override { return entityStatus(this); }\n"
            "     Scenario* scen();\n"
            "     Entity*   ent();\n"
            "     Entity*   duplicate();\n\n"
            "  private:\n"
            "     int  buildFrom(Cv_Entity*, WCoord&);\n"
            "     int  buildFrom(const char*, WCoord&);\n"
            "     void updateGUI(Cv_Entity*, const char*, const char*) override;\n"
            "     int isId(int n) { return (copied ? copied : id) == n; }\n\n");
  // 20.
  scenarios(g, f, 27);
  db.clearGeneratedNames();
  genPut(f, "\n  public:\n");
  scenarios(g, f, 82);
  genPut(f, "     // Behavior Tree conditions\n"
            "     int behavTreeCond(int scn, int ent, int cond);\n\n"
            "\n  public:\n");
  emitFamily(GF_OsgMaintenance, db, f, 3);
  UserClass* ent = genRootClass(db, TT_EntCode);
  genPut(f, genClassPart(ent, 2));
  // 21.
  genPut(f, "\n};\n\n"
            "inline Scenario* Entity::scen() { return (Scenario*)scenario; }\n"
            "inline Entity*   Entity::ent()  { return this; }\n"
            "inline Entity*   Entity::duplicate()  { return new Entity(this); }\n\n");
  genPut(f, genReplace(genClassPart(ent, 3), " Ent::", " Entity::"));
  genPut(f, "\n\n");
  // 22. Classes derived from Entity and Player.
  emitFamily(GF_UserClasses, db, f, 1);
  // 23. Point classes.
  genPut(f, "//==================================\n"
            "class Ent_PntDef : public Cv_Point\n{\n  public:\n"
            "    Ent_PntDef(int type, int id, int ptype, int pid);\n"
            "    ~Ent_PntDef() {}\n\n"
            "    int sel_func; \n"
            "    int accept(void*) override;\n"
            "    int cond() override;\n\n"
            "  public: \n"
            "    Scenario* scen();\n"
            "    Entity*   ent();\n"
            "    Player*   ply();\n\n"
            "};\n\n"
            "inline Scenario* Ent_PntDef::scen() { return (Scenario*)(ent()->scenario); }\n"
            "inline Entity*   Ent_PntDef::ent()  { return (Entity*)entity; }\n"
            "inline Player*   Ent_PntDef::ply()  { return scen()->ply(); }\n\n"
            "//==================================\n"
            "class Cgi_PntDef : public Cv_Point\n{\n  public:\n"
            "    Cgi_PntDef(int type, int id, int ptype, int pid);\n"
            "    ~Cgi_PntDef() {}\n\n"
            "    int sel_func; \n"
            "    int accept(void*) override;\n"
            "    int cond() override;\n\n"
            "  public: \n"
            "  Scenario* scen();\n"
            "};\n\n"
            "inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }\n");
  // 24. Code 1 (c).
  scenarios(g, f, 1);
  emitFamily(GF_Logics, db, f, 1);
  emitFamily(GF_Knowledge, db, f, 1);
  emitFamily(GF_BehaviourTrees, db, f, 1);
  emitFamily(GF_Graphs, db, f, 1);
  emitFamily(GF_Patterns, db, f, 1);
  emitFamily(GF_Networks, db, f, 1);
  // 25.
  genPut(f, "\n\n#endif\n\n");
}
