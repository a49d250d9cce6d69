// The OSG and OsgEarth automatic-code blocks.
#include "codegen/families/gen_osg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "behaviour/user_class.h"
#include "codegen/driver/gen_context.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "core/code_text.h"
#include "core/strings.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"

namespace {

typedef std::vector<const char*> Lines;

ViewerList* viewers(Database& db) {
  auto* member = dynamic_cast<ViewersMember*>(db.viewers);
  return member ? &member->list : nullptr;
}

// The direction of a call with mode m: +m insert, -m remove, 0 nothing (OsgEarth without the
// OsgEarth viewer).
int direction(Database& db, bool earth, int m) {
  ViewerList* list = viewers(db);
  Viewer* current = list ? list->getCurrent() : nullptr;
  if (earth) {
    if (!list || !list->isOsgEarth() || !current) return 0;
    auto* def = dynamic_cast<OsgEarthViewer*>(current->definition);
    return def && def->autoCode ? m : -m;
  }
  if (list && list->isOsg() && current) {
    auto* def = dynamic_cast<OsgViewer*>(current->definition);
    return def && def->autoCode ? m : -m;
  }
  return db.hmiUsesSprite(16) ? m : -m;
}

bool present(const std::string& text, const std::string& pattern) {
  return strFind(pattern.c_str(), text.c_str(), 1) || strFind(pattern.c_str(), text.c_str(), 0);
}

std::string tagText(bool earth, int tag) { return std::string(earth ? "OsgEarth " : "OSG ") + std::to_string(tag); }

enum Place { AFTER_FIRST, AFTER_LAST, APPEND };

// Inserts the block unless its tag (or the guard) is present.
void insert(std::string& text, bool earth, int tag, Place place, const char* anchor, const char* guard,
            const Lines& body) {
  if (present(text, tagText(earth, tag))) return;
  if (guard && present(text, guard)) return;
  const std::string block = osgBlock(earth ? "OsgEarth" : "OSG", tag, body);
  const char* out = nullptr;
  if (place == AFTER_FIRST && anchor) out = strInsertAfter(block.c_str(), text.c_str(), anchor, 1);
  else if (place == AFTER_LAST && anchor) out = strInsert(block.c_str(), text.c_str(), anchor, 1);
  text = out ? std::string(out) : text + block;
}

// Removes the blocks of the tags, then drops the user-code markers of a text it changed (a
// text without markers is left as the removal gives it).
void remove(std::string& text, bool earth, std::initializer_list<int> tags) {
  const std::string before = text;
  for (int tag : tags) text = osgRemoveBlocks(text, tagText(earth, tag));
  if (text == before || !present(text, "//@@")) return;
  std::string copy = text;
  const char* user = strGetUserBlock(&copy[0]);
  text = user ? std::string(user) : copy;
}

// Writes an edited text back as its setter does (a text equal to the default leaves the item
// empty) but as it is: the setter's normalisation would merge the line end that opens a block
// with blank lines before it, and a later removal could not give the text back.
void store(CodeItem& item, const std::string& text, const std::string& def) {
  if (text.size() <= 1 || text == def) {
    item.freeText();
    return;
  }
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return;
  std::memcpy(copy, text.c_str(), text.size() + 1);
  item.freeText();
  item.text = copy;
  item.shared = 0;
}

// A code part of a class, read with its default and written back through its setter.
struct PartRef {
  UserClass* cls;
  int which;   // 0 include, 1 init, 2 source, 3 variables
  std::string read() const {
    if (!cls) return "";
    const char* t = which == 0 ? cls->code.getInclude() : which == 1 ? cls->code.getInit()
                    : which == 2 ? cls->code.getSource() : cls->code.getVariables();
    return t ? t : "";
  }
  void write(const std::string& text) const {
    if (!cls || text == read()) return;
    CodeItem& item = which == 0 ? cls->code.include : which == 1 ? cls->code.init
                     : which == 2 ? cls->code.source : cls->code.variables;
    const char* def = which == 0 ? cls->code.defaultInclude() : which == 1 ? cls->code.defaultInit()
                      : which == 2 ? cls->code.defaultSource() : cls->code.defaultVariables();
    store(item, text, def ? def : "");
  }
};

template <typename Edit>
void editPart(const PartRef& ref, Edit edit) {
  std::string text = ref.read();
  edit(text);
  ref.write(text);
}

// An entity's code item with its default text.
void editItem(CodeItem& item, const char* fallback, const std::function<void(std::string&)>& edit) {
  std::string def = fallback ? fallback : "";
  std::string text = item.text && *item.text ? item.text : def;
  const std::string before = text;
  edit(text);
  if (text == before) return;
  store(item, text, def);
}

const Lines kEntDraw = {"   // update visual object position and attitude \n", "   if (ent_pat) { \n",
                        "      float dz = body? body->getHAT(): 0.f; \n",
                        "      ent_pat->setPosition(cvOsg::sim2osg(pos, dz)); \n\n",
                        "      ent_pat->setAttitude(osg::Quat(+dyn->getElev(), osg::Vec3f(1.0, 0.0, 0.0),   \n",
                        "                                     +dyn->getRoll(), osg::Vec3f(0.0, 1.0, 0.0),   \n",
                        "                                     -dyn->getAzim(), osg::Vec3f(0.0, 0.0, 1.0))); \n",
                        "   } \n"};

// The three position pairs of the globe blocks at an indentation.
void pair(std::string& out, int indent, const char* kind) {
  const std::string pad(indent, ' ');
  if (std::strcmp(kind, "ecef") == 0) {
    out += pad + "ent_modl->setPosition( GeoPoint(earth_root->ecefSRS, real_pos.x, real_pos.y, real_pos.z) ); \n";
    out += pad + "ent_labl->setPosition( GeoPoint(earth_root->ecefSRS, real_pos.x, real_pos.y, real_pos.z+10) ); \n";
    return;
  }
  const char* mode = std::strcmp(kind, "abs") == 0 ? "ALTMODE_ABSOLUTE" : "ALTMODE_RELATIVE";
  out += pad + "ent_modl->setPosition( GeoPoint(earth_root->geoSRS, real_pos.lon, real_pos.lat, real_pos.alt, " + mode + ") ); \n";
  out += pad + "ent_labl->setPosition( GeoPoint(earth_root->geoSRS, real_pos.lon, real_pos.lat, real_pos.alt+10, " + mode + ") ); \n";
}

// Lines kept alive for the blocks built from strings.
const char* keep(const std::string& s) {
  static std::vector<std::string> store;
  for (const std::string& k : store)
    if (k == s) return k.c_str();
  store.push_back(s);
  return store.back().c_str();
}

Lines globeLoader() {
  std::string ecef, abs, rel;
  pair(ecef, 14, "ecef");
  pair(abs, 17, "abs");
  pair(rel, 17, "rel");
  return {"     if (udata()) earth_root = (EarthRoot*) udata(); \n", "     // position the entity \n",
          "     if (!ent_node) { \n", "        if (db->sim_3d.file) { \n",
          "           printf(\"Loading model %s...\", getFileName(db->sim_3d.file)); fflush(stdout); \n",
          "           ent_node = osgDB::readNodeFile(db->sim_3d.file); \n", "           puts(\"done\"); \n",
          "        } \n", "        if (ent_node) { \n", "           // object offseting \n",
          "           ent_pat = new osg::PositionAttitudeTransform(); \n", "           float size = db->sim_3d.scale; \n",
          "           ent_pat->setAttitude(osg::Quat(+db->sim_3d.dt_elev, osg::Vec3f(1.0, 0.0, 0.0), \n",
          "                                          +db->sim_3d.dt_roll, osg::Vec3f(0.0, 1.0, 0.0), \n",
          "                                          -db->sim_3d.dt_azim, osg::Vec3f(0.0, 0.0, 1.0)));\n",
          "           ent_pat->setPosition(osg::Vec3f(0,0,db->sim_3d.dt_offz)); \n",
          "           ent_pat->setScale(osg::Vec3f(size,size,size)); \n", "           ent_pat->addChild( ent_node ); \n",
          "           Style modelStyle;  \n", "           if (db->mdl_2d.file) {  \n",
          "              modelStyle.getOrCreate<IconSymbol>()->url()->setLiteral( db->mdl_2d.file );  \n",
          "              modelStyle.getOrCreate<IconSymbol>()->declutter() = true; \n", "           }  \n",
          "           modelStyle.getOrCreate<ModelSymbol>()->setModel( ent_pat );\n", "           // object building \n",
          "           ent_modl = new ModelNode( earth_root->earth, modelStyle);  \n",
          "           WCoord real_pos = convertPos(entity);\n", "           if (hasEci()) { \n",
          "              ent_labl = cvEarth::createLabel(getName(), real_pos, Color::Yellow); \n", keep(ecef),
          "           } \n", "           else { \n",
          "              ent_labl = cvEarth::createLabel(getName(), real_pos, Color::Yellow); \n",
          "              if (db->isGrounded()) { \n", keep(abs), "              } \n", "              else { \n", keep(rel),
          "              } \n", "           } \n", "           if (isEnabled()) { \n",
          "              earth_root->models->addChild(ent_modl); \n", "              earth_root->labels->addChild(ent_labl); \n",
          "           } \n", "        } \n",
          "        else informGUI(strAdd(\"Cannot Load 3D model for: \", getName())); \n", "     } \n"};
}

Lines globeUpdate() {
  std::string ecef, abs, rel;
  pair(ecef, 9, "ecef");
  pair(abs, 12, "abs");
  pair(rel, 12, "rel");
  return {"   // update visual object position and attitude \n", "   if (ent_pat) { \n", kEntDraw[4], kEntDraw[5],
          kEntDraw[6], "   } \n", "   if (ent_modl) { \n", "      WCoord real_pos = convertPos(entity);\n",
          "      if (hasEci()) { \n", keep(ecef), "      } \n", "      else { \n", "         if (db->isGrounded()) { \n",
          keep(abs), "         } \n", "         else { \n", keep(rel), "         } \n", "      } \n", "   } \n"};
}

Lines osgLoader(EntRep* e) {
  const char* file = e && e->model1.file && *e->model1.file ? e->model1.file : "NULL";
  return {"   if (osg_root && !osg_node && db->sim_3d.type != MD_NONE) {\n",
          "      // load the object defined in entity prop window \n",
          keep(std::string("      // load: ") + file + " \n"), "      if (db->sim_3d.file) { \n",
          "           printf(\"Loading model %s...\\n\", getFileName(db->sim_3d.file)); \n",
          "           osg_node = osgDB::readNodeFile(db->sim_3d.file); \n", "           printf(\"Done\\n\"); \n",
          "      } \n", "      else osg_node = NULL; \n", "      if (osg_node) { \n", "         // node manipulator - offseting\n",
          "         node_pat = new osg::PositionAttitudeTransform();\n", "         float size = db->sim_3d.scale;\n",
          "         node_pat->setAttitude(osg::Quat(+db->sim_3d.dt_elev, osg::Vec3f(1.0, 0.0, 0.0),\n",
          "                                        +db->sim_3d.dt_roll, osg::Vec3f(0.0, 1.0, 0.0),\n",
          "                                        -db->sim_3d.dt_azim, osg::Vec3f(0.0, 0.0, 1.0)));\n",
          "         node_pat->setPosition(osg::Vec3f(db->sim_3d.dt_offx, db->sim_3d.dt_offy, db->sim_3d.dt_offz)); \n",
          "         node_pat->setScale(osg::Vec3f(size, size, size));\n", "         node_pat->addChild(osg_node);\n",
          "         // entity manipulator - positionning\n", "         ent_pat = new osg::PositionAttitudeTransform(); \n",
          "         ent_pat->setPosition(cvOsg::sim2osg(getImport().x, getImport().y, getImport().z)); \n",
          "         osg::StateSet* state = osg_node->getOrCreateStateSet(); \n", "         state->setMode(GL_NORMALIZE, 1); \n",
          "         if (db->sim_3d.dlight) { \n", "            state->setMode(GL_LIGHTING, 1); \n",
          "            state->setMode(GL_LIGHT0, 1); \n", "         } \n", "         else { \n",
          "            state->setMode(GL_LIGHTING, 0); \n", "            state->setMode(GL_LIGHT0, 0); \n",
          "            state->setMode(GL_LIGHT1, 1); // extra light \n", "         } \n",
          "         osg_node->setStateSet(state); \n", "         ent_pat->addChild(node_pat); \n\n",
          "         if (isEnabled()) osg_root->models->addChild(ent_pat); \n", "      } \n",
          "      else informGUI(strAdd(\"Cannot Load 3D model for: \", getName())); \n", "   } \n"};
}

// The class-set edits of one family with a signed code; the global block for code 2.
std::string editSet(Database& db, bool earth, int code) {
  const int m = direction(db, earth, code);
  if (m == 0) return "";
  UserClass* ent = genRootClass(db, TT_EntCode);
  UserClass* scn = genRootClass(db, TT_ScnCode);
  const PartRef eVars{ent, 3}, eSource{ent, 2}, sInclude{scn, 0}, sInit{scn, 1}, sSource{scn, 2}, sVars{scn, 3};
  if (code == 2) {
    if (!earth) return osgBlock("OSG", 1700, {"extern OsgRoot* osg_root;\n"});
    return osgBlock("OsgEarth", 2500, {"#include \"OSG/Earth/cv_earth.h\"\n\n", "extern EarthRoot* earth_root;\n",
                                       "extern Coord3D ECItoECEF(Coord3D*); // defined in orbit_tle.cpp \n",
                                       "extern WCoord convertPos(Cv_Entity*); // defined in orbit_tle.cpp \n",
                                       "extern WCoord getNadirPos(Cv_Entity*); // defined in orbit_tle.cpp \n"});
  }
  const bool in = m > 0;
  if (!earth) {
    switch (code) {
      case 3:
        editPart(eVars, [&](std::string& t) {
          if (in) insert(t, false, 1733, AFTER_LAST, "public:", "osg::Node* osg_node",
                         {"     osg::Node* osg_node; // 3D model\n",
                          "     osg::PositionAttitudeTransform* node_pat; // design adjusment\n",
                          "     osg::PositionAttitudeTransform* ent_pat;  // runtime setting\n"});
          else remove(t, false, {1733});
        });
        break;
      case 4:
        editPart(eVars, [&](std::string& t) {
          if (in) insert(t, false, 1744, AFTER_FIRST, "public:", "void* requestData(int)", {"   virtual void* requestData(int); \n"});
          else remove(t, false, {1744});
        });
        editPart(eSource, [&](std::string& t) {
          if (in) insert(t, false, 1745, APPEND, nullptr, "Entity::requestData(",
                         {"// ****************************************\n", "void* Entity::requestData(int type) \n", "{  \n",
                          "   switch(type) { \n", "     case 11: return osg_node; \n", "     case 12: return node_pat; \n",
                          "     case 13: return ent_pat; \n", "   } \n", "   return NULL; \n", "} \n"});
          else remove(t, false, {1745});
        });
        break;
      case 5:
        editPart(sVars, [&](std::string& t) {
          if (in) {
            insert(t, false, 1753, AFTER_FIRST, "public:", "myGetAlt", {"     static float myGetAlt(WCoord& pos, float offset);\n"});
            insert(t, false, 1754, AFTER_LAST, "public:", nullptr,
                   {"     // OSG Part\n", "     osg::Node* osg_node;\n", "     osg::PositionAttitudeTransform* ent_pat;\n"});
          } else {
            remove(t, false, {1753, 1754});
          }
        });
        break;
      case 6:
        editPart(sInit, [&](std::string& t) {
          if (in) insert(t, false, 1763, AFTER_FIRST, "INIT: {", "myGetAlt", {"     terrain.changeGetAltWith(myGetAlt);\n"});
          else remove(t, false, {1763});
        });
        break;
      case 7:
        editPart(sSource, [&](std::string& t) {
          if (in) insert(t, false, 1773, APPEND, nullptr, "myGetAlt",
                         {"// warning: this function is static! \n", "float Scenario::myGetAlt(WCoord& pos, float offset) \n",
                          "{ \n", "   if (!osg_root) return cv_rtc->scenario->terrain.getDb()->getAlt(pos); \n",
                          "   osg::Vec3 pt = cvOsg::computeTerrainIntersection(osg_root->terrain, pos.x, pos.y); \n",
                          "   return pt[2]; \n", "} \n"});
          else remove(t, false, {1773});
        });
        break;
      case 8:
        editPart(sInclude, [&](std::string& t) {
          if (in) insert(t, false, 1773, APPEND, nullptr, "osg_terrain.h", {"#include \"osg_terrain.h\"\n"});
          else remove(t, false, {1773});
        });
        break;
      default:
        break;
    }
    return "";
  }
  switch (code) {
    case 3:
      editPart(eVars, [&](std::string& t) {
        if (in) insert(t, true, 2533, AFTER_LAST, "public:", "osg::Node* ent_node",
                       {"     // OsgEarth Part\n", "     ModelNode* ent_modl; \n", "     osg::Node* ent_node; \n",
                        "     osg::PositionAttitudeTransform* ent_pat;\n"});
        else remove(t, true, {2533});
      });
      break;
    case 4:
      editPart(eVars, [&](std::string& t) {
        if (in) insert(t, true, 2544, AFTER_FIRST, "public:", "void* requestData(int)",
                       {"   virtual void* requestData(int); \n", "   virtual WCoord getPosLLA(); \n"});
        else remove(t, true, {2544});
      });
      editPart(eSource, [&](std::string& t) {
        if (in) insert(t, true, 2545, APPEND, nullptr, "Entity::requestData(",
                       {"// ****************************************  \n", "WCoord Entity::getPosLLA() \n", "{ \n",
                        "   WCoord ll_pos = pos; \n", "   ll_pos.convertToLLA(); \n", "   return ll_pos; \n", "} \n\n",
                        "// ****************************************\n", "void* Entity::requestData(int type) \n", "{  \n",
                        "   switch(type) { \n", "     case 11: return ent_node; \n", "     case 12: return ent_modl; \n",
                        "   } \n", "   return NULL; \n", "} \n"});
        else remove(t, true, {2545});
      });
      break;
    case 5:
      editPart(sVars, [&](std::string& t) {
        if (in) insert(t, true, 2554, AFTER_FIRST, "public:", nullptr, {"static float myGetAlt(WCoord& pos, float offset); \n"});
        else remove(t, true, {2554});
      });
      editPart(sInit, [&](std::string& t) {
        if (in) insert(t, true, 2555, AFTER_FIRST, "INIT:", nullptr, {"      terrain.changeGetAltWith(myGetAlt); \n"});
        else remove(t, true, {2555});
      });
      editPart(sSource, [&](std::string& t) {
        if (in) insert(t, true, 2556, APPEND, nullptr, nullptr,
                       {"// warning: this function is static! \n", "float Scn::myGetAlt(WCoord& pos, float offset) \n", "{ \n",
                        "   double alt = cvEarth::getGroundAltAt(pos, earth_root->earth); \n",
                        "   return (alt >= 0? alt: 0.f); \n", "} \n"});
        else remove(t, true, {2554, 2555, 2556});
      });
      break;
    default:
      break;
  }
  return "";
}

void osgEmit(Database& db, FILE* f, int section) {
  if (section < 2 || section > 8) return;
  const std::string osg = editSet(db, false, section);
  const std::string earth = section <= 5 ? editSet(db, true, section) : "";
  if (section == 2) {
    genPut(f, osg);
    genPut(f, earth);
  }
}

// The texts the maintenance edits, each refused when a block opened by "//>>" is not closed.
void osgCheck(Database& db, std::vector<std::string>& problems) {
  auto check = [&](const char* kind, const char* name, int id, const char* text) {
    if (osgHasOpenBlock(text))
      problems.push_back(std::string("Cannot generate: ") + kind + " " + (name ? name : "") + " (id " +
                         std::to_string(id) + "): an automatic code block opened by \"//>>\" has no \"//<<\" end line");
  };
  for (int type : {TT_ScnCode, TT_EntCode}) {
    auto* set = dynamic_cast<UserClassSet*>(db.userClasses);
    Array<UserClass>* list = set ? set->family(type) : nullptr;
    for (int i = 0; list && i < list->nbElem(); i++) {
      UserClass* c = list->get(i);
      if (!c) continue;
      for (CodeItem* item : {&c->code.include, &c->code.init, &c->code.source, &c->code.variables})
        check("Class", c->name, c->id, item->text);
    }
  }
  for (int i = 0; i < db.scenarios.nbElem(); i++) {
    ScnRep* s = db.scenarios.get(i);
    auto entity = [&](EntRep* e) {
      if (!e) return;
      check("Entity", e->name, e->id, e->initCode.text);
      check("Entity", e->name, e->id, e->displayCode.sim.text);
    };
    for (int k = 0; k < s->entityCount(); k++) entity(s->entity(k));
    for (int k = 0; k < s->catalogCount(); k++) entity(s->catalog->get(k));
  }
}

}  // namespace

std::string osgBlock(const char* family, int tag, const Lines& lines) {
  const bool earth = std::strcmp(family, "OsgEarth") == 0;
  std::string out = std::string("\n//>> ") + family + " " + std::to_string(tag) + " === automatic code start ===\n";
  out += earth ? "#ifdef _VOsgEarth\n" : "#ifdef _VOSG\n";
  for (const char* l : lines) out += l;
  out += "#endif\n//<< === automatic code end ===\n";
  return out;
}

std::string osgRemoveBlocks(const std::string& text, const std::string& t) {
  std::string cur = text;
  size_t from = 0;
  for (;;) {
    size_t marker = std::string::npos;
    for (size_t m = cur.find("//>>", from); m != std::string::npos; m = cur.find("//>>", m + 4)) {
      const size_t at = cur.find(t, m);
      if (at != std::string::npos && at - m <= 10) {
        marker = m;
        break;
      }
    }
    if (marker == std::string::npos) break;
    const size_t close = cur.find("//<<", marker);
    if (close == std::string::npos) break;   // an open block is refused by the check, never cut
    size_t end = cur.find('\n', close);
    end = end == std::string::npos ? cur.size() : end + 1;
    // The block's own leading line end goes with it.
    size_t start = marker;
    if (start > 0 && cur[start - 1] == '\n') start--;
    cur.erase(start, end - start);
    from = start;
  }
  return cur;
}

bool osgHasOpenBlock(const char* text) {
  if (!text) return false;
  const std::string s = text;
  for (size_t m = s.find("//>>"); m != std::string::npos; m = s.find("//>>", m + 4)) {
    const size_t close = s.find("//<<", m);
    if (close == std::string::npos) return true;
    const size_t next = s.find("//>>", m + 4);
    if (next != std::string::npos && next < close) return true;
  }
  return false;
}

void genOsgClassInit(Database& db, UserClass* cls) {
  for (bool earth : {false, true}) {
    const int m = direction(db, earth, 1);
    if (m == 0 || !cls) continue;
    editPart(PartRef{cls, 1}, [&](std::string& t) {
      if (m < 0) {
        remove(t, earth, earth ? std::initializer_list<int>{2523, 2528} : std::initializer_list<int>{1723, 1728});
        return;
      }
      if (!earth) {
        insert(t, false, 1723, AFTER_FIRST, "case INIT:", nullptr,
               {"     osg_node = NULL; \n", "     node_pat = NULL; \n", "     ent_pat  = NULL; \n"});
        insert(t, false, 1728, AFTER_FIRST, "case CLEAN:", nullptr,
               {"   if (ent_pat) {\n", "       osg_root->models->removeChild(ent_pat); \n", "       ent_pat = NULL; \n", "   } \n"});
      } else {
        insert(t, true, 2523, AFTER_FIRST, "case INIT:", nullptr,
               {"     ent_node = NULL; \n", "     ent_modl = NULL; \n", "     ent_pat  = NULL; \n"});
        insert(t, true, 2528, AFTER_FIRST, "case CLEAN:", nullptr,
               {"   if (ent_modl) {\n", "       earth_root->models->removeChild(ent_modl); \n", "       ent_modl = NULL; \n",
                "       ent_node = NULL; \n", "       ent_pat  = NULL; \n", "   } \n"});
      }
    });
  }
}

void genOsgEntity(Database& db, EntRep* e, int mode) {
  if (!e || (mode != 2 && mode != 3)) return;
  // Empty draw code is not edited (the entity then has no draw case).
  if (mode == 3 && !(e->displayCode.sim.text && *e->displayCode.sim.text)) return;
  for (bool earth : {false, true}) {
    const int m = direction(db, earth, mode);
    if (m == 0) continue;
    if (mode == 2) {
      editItem(e->initCode, EntRep::callbackTemplate(), [&](std::string& t) {
        if (m < 0) {
          remove(t, earth, earth ? std::initializer_list<int>{2529} : std::initializer_list<int>{1727, 1729});
        } else if (!earth) {
          insert(t, false, 1727, AFTER_FIRST, "case INIT:", nullptr,
                 {"   if (udata()) osg_root = (OsgRoot*) udata(); \n", "   osg_node = NULL; \n"});
          insert(t, false, 1729, AFTER_FIRST, "case RESET:", nullptr, osgLoader(e));
        } else {
          insert(t, true, 2529, AFTER_FIRST, "case RESET:", nullptr, globeLoader());
        }
      });
    } else {
      editItem(e->displayCode.sim, nullptr, [&](std::string& t) {
        if (m < 0) {
          remove(t, earth, earth ? std::initializer_list<int>{2532} : std::initializer_list<int>{1732, 1734});
        } else if (!earth) {
          t = osgRemoveBlocks(t, tagText(false, 1732));   // the obsolete block goes first
          insert(t, false, 1734, APPEND, nullptr, nullptr, kEntDraw);
        } else {
          insert(t, true, 2532, APPEND, nullptr, nullptr, globeUpdate());
        }
      });
    }
  }
}

void registerOsgMaintenance() {
  registerFamily(GF_OsgMaintenance, osgEmit);
  registerFamilyCheck(GF_OsgMaintenance, osgCheck);
}
