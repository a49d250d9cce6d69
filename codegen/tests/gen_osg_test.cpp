// The OSG and OsgEarth automatic-code blocks in the stored user code of the classes fixture:
// inserted once under a viewer with its automatic-code option, removed (giving the texts back)
// when the option or the viewer goes, the guards, and an open block refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/families/gen_osg.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/viewer_list.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "platform/environment.h"

namespace {

using gentest::dataDir;
using gentest::count;

std::string start(const char* family, int tag) {
  return std::string("//>> ") + family + " " + std::to_string(tag) + " === automatic code start ===\n";
}

class GenOsg : public ::testing::Test {
 public:
  void SetUp() override {
    static bool done = false;
    if (!done) {
      done = true;
      const char* bin = std::getenv("CRV_BIN_DIR");
      if (bin) envSet("CORVANE_DIR", (std::string(bin) + "/..").c_str());
      genProcessSetUp();
    }
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, (dataDir() + "/gen_classes").c_str(), &why), 1) << why;
  }
  ViewerList& viewers() { return dynamic_cast<ViewersMember*>(db.viewers)->list; }
  // The current viewer becomes a new one of that kind with the automatic-code option given.
  void useViewer(int kind, int autoCode) {
    ViewerList& list = viewers();
    for (int i = 0; i < list.viewers.count(); i++)
      if (auto* v = dynamic_cast<Viewer*>(list.viewers.get(i))) v->enabled = 0;
    Viewer* v = list.create(400, 400, kind);
    ASSERT_NE(v, nullptr);
    v->enabled = 1;
    if (auto* osg = dynamic_cast<OsgViewer*>(v->definition)) osg->autoCode = autoCode;
    if (auto* earth = dynamic_cast<OsgEarthViewer*>(v->definition)) earth->autoCode = static_cast<int16_t>(autoCode);
  }
  void setAutoCode(int autoCode) {
    Viewer* v = viewers().getCurrent();
    ASSERT_NE(v, nullptr);
    if (auto* osg = dynamic_cast<OsgViewer*>(v->definition)) osg->autoCode = autoCode;
    if (auto* earth = dynamic_cast<OsgEarthViewer*>(v->definition)) earth->autoCode = static_cast<int16_t>(autoCode);
  }
  std::string all(std::vector<std::string>* problems = nullptr) {
    GenOptions options;
    options.name = db.options.targetName;
    GenTexts t;
    std::vector<std::string> lines;
    const int ok = genSources(db, options, t, lines);
    if (problems) *problems = lines;
    else EXPECT_EQ(ok, 1) << (lines.empty() ? "" : lines[0]);
    return t.header + t.intf + t.code;
  }
  UserClass* cls(int type, const char* name) {
    return dynamic_cast<UserClass*>(dynamic_cast<UserClassSet*>(db.userClasses)->findByName(type, name));
  }
  // Every stored text the blocks may touch, raw.
  std::map<std::string, std::string> stored() {
    std::map<std::string, std::string> out;
    auto raw = [](const char* t) { return std::string(t ? t : "<null>"); };
    auto* set = dynamic_cast<UserClassSet*>(db.userClasses);
    for (int type : {TT_ScnCode, TT_EntCode})
      for (int i = 0; i < set->family(type)->nbElem(); i++) {
        UserClass* c = set->family(type)->get(i);
        const std::string n = c->name;
        out[n + ".include"] = raw(c->code.include.text);
        out[n + ".init"] = raw(c->code.init.text);
        out[n + ".source"] = raw(c->code.source.text);
        out[n + ".variables"] = raw(c->code.variables.text);
      }
    for (int i = 0; i < db.scenarios.nbElem(); i++) {
      ScnRep* s = db.scenarios.get(i);
      for (int k = 0; k < s->entityCount(); k++) {
        EntRep* e = s->entity(k);
        out[std::string(e->name) + ".init"] = raw(e->initCode.text);
        out[std::string(e->name) + ".draw"] = raw(e->displayCode.sim.text);
      }
    }
    return out;
  }
  EntRep* entity(const char* scenario, const char* name) {
    for (int i = 0; i < db.scenarios.nbElem(); i++) {
      ScnRep* s = db.scenarios.get(i);
      if (std::string(s->name) != scenario) continue;
      for (int k = 0; k < s->entityCount(); k++)
        if (std::string(s->entity(k)->name) == name) return s->entity(k);
    }
    return nullptr;
  }
  Database db;
};

// Under the OSG viewer with its option on: each block once per text it belongs to, the same
// after a second generation; then with the option off every block goes and the stored texts
// are back byte for byte.
TEST_F(GenOsg, OsgBlocksInsertedOnceAndRemoved) {
  const std::map<std::string, std::string> before = stored();
  useViewer(VK_Osg, 1);
  const std::string first = all();
  const std::string second = all();
  EXPECT_EQ(first, second);
  struct Tag {
    int tag;
    size_t times;
  };
  // Three entity classes (1723, 1728), the rover, its catalog entry and the scout (1727,
  // 1729), the scout's draw code only (1734: the rover's is empty and stays so); 1773 in the
  // scenario's include and source.
  const Tag tags[] = {{1700, 1}, {1733, 1}, {1744, 1}, {1745, 1}, {1753, 1}, {1754, 1}, {1763, 1},
                      {1773, 2}, {1723, 3}, {1728, 3}, {1727, 3}, {1729, 3}, {1734, 1}};
  for (const Tag& t : tags) EXPECT_EQ(count(first, start("OSG", t.tag)), t.times) << t.tag;
  EXPECT_EQ(count(first, "OsgEarth"), 0u);
  EXPECT_EQ(entity("Basic", "rover")->displayCode.sim.text, nullptr);
  // The class init without "case INIT:" gets its blocks at its end.
  const char* init = cls(TT_EntCode, "Rover2")->code.init.text;
  ASSERT_NE(init, nullptr);
  const std::string text = init;
  EXPECT_EQ(text.find("  if (_phase == START) printf(\"Rover2 class init %s\\n\", getName());\n"), 0u) << text;
  EXPECT_NE(text.find(start("OSG", 1723)), std::string::npos) << text;
  // The rover's init (no "case RESET:" either) ends with the loader naming no model file.
  const std::string rover = entity("Basic", "rover")->initCode.text;
  EXPECT_NE(rover.find("      // load: NULL \n"), std::string::npos) << rover;

  setAutoCode(0);
  const std::string off = all();
  EXPECT_EQ(count(off, "//>> OSG"), 1u) << "the global block only";
  EXPECT_EQ(count(off, "//<< === automatic code end ==="), 1u);
  const auto after = stored();
  for (const auto& kv : before)
    if (after.at(kv.first) != kv.second) ADD_FAILURE() << kv.first << "\n[" << kv.second << "]\n[" << after.at(kv.first) << "]";
}

// A hand-written myGetAlt in the scenario's variables keeps 1753 out, not 1754.
TEST_F(GenOsg, HandWrittenMyGetAltSuppresses1753Only) {
  UserClass* scn = cls(TT_ScnCode, "Scenario");
  ASSERT_NE(scn, nullptr);
  std::string vars = "public:\n     static float myGetAlt(WCoord& pos, float offset);\n";
  scn->code.setVariables(&vars[0]);
  useViewer(VK_Osg, 1);
  const std::string out = all();
  EXPECT_EQ(count(out, start("OSG", 1753)), 0u);
  EXPECT_EQ(count(out, start("OSG", 1754)), 1u);
}

// The OsgEarth viewer with its option: the OsgEarth blocks once each, the OSG ones removed
// (no OSG viewer, no OSG sprite); without the option none.
TEST_F(GenOsg, OsgEarthBlocks) {
  const std::map<std::string, std::string> before = stored();
  useViewer(VK_OsgEarth, 1);
  const std::string out = all();
  struct Tag {
    int tag;
    size_t times;
  };
  const Tag tags[] = {{2500, 1}, {2533, 1}, {2544, 1}, {2545, 1}, {2554, 1}, {2555, 1},
                      {2556, 1}, {2523, 3}, {2528, 3}, {2529, 3}, {2532, 1}};
  for (const Tag& t : tags) EXPECT_EQ(count(out, start("OsgEarth", t.tag)), t.times) << t.tag;
  EXPECT_EQ(count(out, "//>> OSG "), 1u);
  // The scenario's myGetAlt is written as a Scenario method.
  EXPECT_NE(out.find("float Scenario::myGetAlt(WCoord& pos, float offset) \n"), std::string::npos);
  EXPECT_NE(out.find("              ent_modl->setPosition( GeoPoint(earth_root->ecefSRS, real_pos.x, real_pos.y, "
                     "real_pos.z) ); \n"),
            std::string::npos);
  setAutoCode(0);
  const std::string off = all();
  EXPECT_EQ(count(off, "//>> OsgEarth"), 1u) << "the global block only";
  EXPECT_EQ(stored(), before);
}

// Each viewer's entity blocks name its own members: requestData hands them out as 11, 12, ... in
// order, the class init clears them and the clean takes the model away from the viewer's root.
TEST_F(GenOsg, EntityBlocksNameTheViewersMembers) {
  struct Case {
    int kind;
    const char* requestCases;
    const char* init;
    const char* clean;
  };
  const Case cases[] = {
      {VK_Osg,
       "   switch(type) { \n     case 11: return osg_node; \n     case 12: return node_pat; \n"
       "     case 13: return ent_pat; \n   } \n   return NULL; \n} \n",
       "     osg_node = NULL; \n     node_pat = NULL; \n     ent_pat  = NULL; \n",
       "   if (ent_pat) {\n       osg_root->models->removeChild(ent_pat); \n       ent_pat = NULL; \n   } \n"},
      {VK_OsgEarth,
       "   return ll_pos; \n} \n\n// ****************************************\nvoid* Entity::requestData(int type) \n"
       "{  \n   switch(type) { \n     case 11: return ent_node; \n     case 12: return ent_modl; \n   } \n",
       "     ent_node = NULL; \n     ent_modl = NULL; \n     ent_pat  = NULL; \n",
       "   if (ent_modl) {\n       earth_root->models->removeChild(ent_modl); \n       ent_modl = NULL; \n"
       "       ent_node = NULL; \n       ent_pat  = NULL; \n   } \n"},
  };
  for (const Case& c : cases) {
    useViewer(c.kind, 1);
    const std::string out = all();
    for (const char* text : {c.requestCases, c.init, c.clean})
      EXPECT_NE(out.find(text), std::string::npos) << c.kind << ":\n" << text;
  }
}

// A stored text with a start line and no end line is refused, naming the object.
TEST_F(GenOsg, OpenBlockIsRefused) {
  UserClass* rover2 = cls(TT_EntCode, "Rover2");
  std::string init = "  int a = 0;\n" + start("OSG", 1723) + "#ifdef _VOSG\n  int b = 0;\n";
  rover2->code.setInit(&init[0]);
  useViewer(VK_Osg, 0);
  std::vector<std::string> problems;
  all(&problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Cannot generate: Class Rover2 (id " + std::to_string(rover2->id) +
                             "): an automatic code block opened by \"//>>\" has no \"//<<\" end line");
  EXPECT_EQ(std::string(rover2->code.init.text), init) << "never cut";
}

// The text operations: a removal takes the block with its own line end, so that an insertion
// followed by a removal gives the text back, wherever the block stood.
TEST(GenOsgText, RemovalGivesTheTextBack) {
  const std::string block = osgBlock("OSG", 1723, {"     osg_node = NULL; \n"});
  EXPECT_EQ(block, "\n" + start("OSG", 1723) + "#ifdef _VOSG\n     osg_node = NULL; \n#endif\n"
                   "//<< === automatic code end ===\n");
  struct Case {
    std::string text;
    size_t at;   // where the block goes (a line end, or the end of the text)
  };
  const Case cases[] = {{"switch (_phase) {\n  case INIT: {\n  } break;\n}\n", 30},
                        {"no anchor here", 14},
                        {"", 0},
                        {"a\r\nb\r\n", 1}};
  for (const Case& c : cases) {
    std::string with = c.text;
    with.insert(c.at, block);
    EXPECT_EQ(osgRemoveBlocks(with, "OSG 1723"), c.text);
    EXPECT_EQ(osgRemoveBlocks(with, "OSG 1728"), with) << "another tag";
    EXPECT_FALSE(osgHasOpenBlock(with.c_str()));
  }
  EXPECT_TRUE(osgHasOpenBlock(("x\n" + start("OSG", 1723)).c_str()));
}

}  // namespace
