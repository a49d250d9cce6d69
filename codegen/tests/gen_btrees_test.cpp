// Behaviour trees and behaviour attachments in generated code: the node classes, "btree_tbl"
// and "createBhvNode" of the classes fixture's tree "Drive" and their edge cases, the refusal
// of node classes that collide, the binding lines and find accessors of the model parts, and
// the summaries of batches, formations and attachments.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_program.h"
#include "codegen/tests/support/gen_test_env.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "models/batch.h"
#include "models/pattern.h"

namespace {

using gentest::count;
using gentest::dataDir;
using gentest::setUpProcess;

// Holds the database of one test case with shortcuts to its parts. A case builds its own Loaded,
// so what its change does to the tree or the entities is gone for the next one. trees(), drive()
// and node() use what they look up without a check: load() must have returned true first, and
// node() needs a database that holds the tree "Drive".
struct Loaded {
  Database db;
  bool load(const char* name) {
    setUpProcess();
    std::string why;
    // EXPECT reports the loader's reason and lets the function go on to return false. The caller
    // then stops with ASSERT_TRUE, since a gtest ASSERT cannot stand in a function that returns a
    // value.
    const int ok = genLoadDatabase(db, (dataDir() + "/" + name).c_str(), &why);
    EXPECT_EQ(ok, 1) << why;
    return ok == 1;
  }
  int generate(GenTexts& t, std::vector<std::string>* problems = nullptr) {
    GenOptions options;
    // genSources reads the engine name from its own options record, so the name stored in the
    // database is carried over here.
    options.name = db.options.targetName;
    std::vector<std::string> lines;
    const int ok = genSources(db, options, t, lines);
    // Replaces the caller's list instead of adding to it: after two calls with one list, it holds
    // the problems of the second.
    if (problems) *problems = lines;
    return ok;
  }
  BTreeMgr& trees() { return dynamic_cast<BTreePart*>(db.behaviourTrees)->manager; }
  BhvTreeRep* drive() { return trees().findByName("Drive"); }
  // The node of the tree "Drive" with that name.
  BhvTreeNodeRep* node(const char* name) { return findAny(drive()->root, name); }
  // Searches depth first, a node before its children, and returns the first match or null. A node
  // without a name is stepped over but its children are still searched, and the off flag is not
  // looked at, so the switched-off "Skip" is found like the others.
  static BhvTreeNodeRep* findAny(BhvTreeNodeRep* n, const char* name) {
    if (n->name && std::string(n->name) == name) return n;
    for (int i = 0; i < n->childCount(); i++)
      if (BhvTreeNodeRep* found = findAny(n->child(i), name)) return found;
    return nullptr;
  }
  // Looks through the entity list of the first scenario and returns null if the name is not there.
  // The catalog entries and the player are not searched here; the binding cases reach them through
  // the scenario itself.
  EntRep* entity(const char* name) {
    ScnRep* s = db.scenarios.get(0);
    for (int i = 0; i < s->entityCount(); i++)
      if (std::string(s->entity(i)->name) == name) return s->entity(i);
    return nullptr;
  }
};

// The text of one class of the header, from its head to its closing line.
std::string classText(const std::string& header, const std::string& head) {
  // A missing class gives an empty text, in which each later count is 0, so a case that expects
  // the accessor fails on its count. The cut ends at the first "};" that stands alone on a line
  // after the head, which keeps the members of the following class out.
  const size_t at = header.find(head);
  if (at == std::string::npos) return "";
  return header.substr(at, header.find("\n};\n", at) - at);
}

// The trees' emitters over the fixture's tree "Drive" (root, the sequence "Steps" with "Count",
// the inverter "Flip" over "Fail", the switched-off "Skip" and "Done"), and changed copies.
TEST(GenTrees, NodeClassesTableAndFactoryByCase) {
  // A case with a null change runs on the fixture as it was loaded. Pieces in header and intf are
  // looked for in that text alone, while those in absent must be missing from both.
  struct Case {
    const char* what;
    const char* fixture;
    std::function<void(Loaded&)> change;
    std::vector<std::string> header, intf;   // each present once
    std::vector<std::string> absent;         // in neither file
  };
  // Builds the table row expected for a node, with the id read from the loaded tree, so the test
  // does not depend on the numbers in the fixture. The root is asked for by the tree's name and
  // reached through drive()->root. A node "Count" with id 3 would give the row {1, 3, "Count" }.
  auto row = [](Loaded& l, const char* name) {
    const int id = std::string(name) == "Drive" ? l.drive()->root->id : l.node(name)->id;
    return "\t{1, " + std::to_string(id) + ", \"" + name + "\" },\n";
  };
  // Switching a node off takes away its factory line only: in the first case "Skip" still has its
  // class in the header while "new Skip_BhvLeaf" is absent, and the third case shows the same for
  // the root. Once the root has a name of its own, that name replaces the tree's, so
  // "Drive_BhvDeco" must be gone from both texts.
  const Case cases[] = {
      {"as stored", "gen_classes", nullptr,
       {"class Count_BhvLeaf : public Cv_BhvLeaf\n{\n  public:\n    Count_BhvLeaf(int id): Cv_BhvLeaf(id) {}\n"
        "    ~Count_BhvLeaf() { init(CLEAN, NULL); }\n\n    int  tic() override;\n",
        "class Steps_BhvComposite : public Cv_BhvComposite\n{\n  public:\n"
        "    Steps_BhvComposite(int id): Cv_BhvComposite(id) {}\n",
        "class Flip_BhvDeco : public Cv_BhvDeco\n{\n  public:\n    Flip_BhvDeco(int id): Cv_BhvDeco(id) {}\n"
        "    ~Flip_BhvDeco() {}\n",
        "class Drive_BhvDeco : public Cv_BhvDeco\n", "class Skip_BhvLeaf : public Cv_BhvLeaf\n"},
       {"int Steps_BhvComposite::tic()\n{\n// Use cycle variable [1..n]\n\n  return Cv_BhvComposite::tic();\n}\n",
        "int Done_BhvLeaf::tic()\n{\n  static int n = 0;\n  if (++n == 1) printf(\"Drive done for %s\\n\", ent()->getName());\n",
        "int Count_BhvLeaf::init(int _phase, MData* _mdata)\n{\n  (void) _phase; (void) _mdata;\n  return 0;\n}\n",
        "   table.btreeTable = btree_tbl; \n   table.createBhvNode = createBhvNode; \n"},
       {"new Skip_BhvLeaf"}},
      {"a named root names the root class and row", "gen_classes",
       [](Loaded& l) { l.drive()->root->changeName("Wheel"); },
       {"class Wheel_BhvDeco : public Cv_BhvDeco\n"},
       {"const BhvTreeTableRow btree_tbl[] = {\n\t{1, "},
       {"Drive_BhvDeco"}},
      {"a switched-off root keeps its row but has no factory line", "gen_classes",
       [](Loaded& l) { l.drive()->root->off = 1; },
       {"class Drive_BhvDeco : public Cv_BhvDeco\n"}, {}, {"new Drive_BhvDeco"}},
      {"without trees the table holds its end row and the factory makes nothing", "gen_fixture", nullptr,
       {},
       {"const BhvTreeTableRow btree_tbl[] = {\n\t{0, 0, \"\" }\n};\n",
        "Cv_BhvNode* createBhvNode(int id)\n{\n  (void) id;\n  return NULL;\n}\n"},
       {"_BhvDeco", "_BhvLeaf", "_BhvComposite"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l;
    ASSERT_TRUE(l.load(c.fixture));
    if (c.change) c.change(l);
    GenTexts t;
    ASSERT_EQ(l.generate(t), 1);
    // The count must be exactly 1, so a class or function written twice fails just like a missing
    // one.
    for (const std::string& piece : c.header) EXPECT_EQ(count(t.header, piece), 1u) << piece;
    for (const std::string& piece : c.intf) EXPECT_EQ(count(t.intf, piece), 1u) << piece;
    for (const std::string& piece : c.absent) {
      EXPECT_EQ(count(t.header, piece), 0u) << piece;
      EXPECT_EQ(count(t.intf, piece), 0u) << piece;
    }
    // The whole table and factory are compared for the unchanged tree only, because their expected
    // text is put together from ids that are known after loading and from the stored names.
    if (std::string(c.what) == "as stored") {
      // Rows in tree order, the root's first; the switched-off node keeps its row; the
      // decorator below the root gets its factory line like the others.
      const std::string table = "const BhvTreeTableRow btree_tbl[] = {\n" + row(l, "Drive") + row(l, "Steps") +
                                row(l, "Count") + row(l, "Flip") + row(l, "Fail") + row(l, "Skip") + row(l, "Done") +
                                "\t{0, 0, \"\" }\n};\n";
      EXPECT_EQ(count(t.intf, table), 1u) << t.intf;
      std::string factory = "Cv_BhvNode* createBhvNode(int id)\n{\n";
      // "Skip" is left out of this list although it is in the table above: the factory must make
      // no object for a switched-off node.
      for (const char* n : {"Drive", "Steps", "Count", "Flip", "Fail", "Done"}) {
        const int id = std::string(n) == "Drive" ? l.drive()->root->id : l.node(n)->id;
        // Picks the class ending by the kind of node: "Drive" and "Flip" are decorators, "Steps"
        // is a sequence and so a composite, and the remaining three are leaves.
        const char* word = std::string(n) == "Drive" || std::string(n) == "Flip" ? "BhvDeco"
                           : std::string(n) == "Steps"                         ? "BhvComposite"
                                                                               : "BhvLeaf";
        // A node "Count" with id 3 gives: if (id == 3) return new Count_BhvLeaf(3);
        factory += "  if (id == " + std::to_string(id) + ") return new " + n + "_" + word + "(" + std::to_string(id) + ");\n";
      }
      // The closing lines are joined to the last factory line before the search, so an extra line
      // after "Done" would break the match.
      EXPECT_EQ(count(t.intf, factory + "  return NULL;\n}\n"), 1u) << t.intf;
      // The decorator classes come after the other nodes' classes, the root's last.
      EXPECT_LT(t.header.find("class Done_BhvLeaf"), t.header.find("class Flip_BhvDeco"));
      EXPECT_LT(t.header.find("class Flip_BhvDeco"), t.header.find("class Drive_BhvDeco"));
    }
  }
}

// Node classes of two trees that collide, and names that make no identifier, are refused.
TEST(GenTrees, CollidingAndBadNodeClassesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(Loaded&)> change;
    std::string problem;
  };
  // Each case spoils one thing and names the problem text it must cause.
  const Case cases[] = {
      {"a leaf named like a leaf of another tree",
       [](Loaded& l) {
         // The new sequence is called "Steps2" so that its composite class differs from that of
         // "Steps"; the leaf "Count" is then the name the two trees share. Both trees write their
         // classes into one header, so the same class name cannot stand there twice.
         BhvTreeRep* other = l.trees().newTree("Other");
         other->root->addSequence(0, 0, "Steps2");
         other->root->child(0)->addFunction(0, 0, "Count");
       },
       "\"Count_BhvLeaf\" is also the class of Count of tree Drive"},
      {"a tree whose name makes no identifier", [](Loaded& l) { l.drive()->setName("Drive 2", 0); },
       "\"Drive 2_BhvDeco\" is not an identifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l;
    ASSERT_TRUE(l.load("gen_classes"));
    c.change(l);
    GenTexts t;
    std::vector<std::string> problems;
    EXPECT_EQ(l.generate(t, &problems), 0);
    bool found = false;
    // Looks through the whole list, since the expected problem need not be the first or the only
    // one reported.
    for (const std::string& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << (problems.empty() ? "no problem" : problems[0]);
  }
}

// The model parts of the fixture's rover (the component FxTick and the data model FxData):
// binding lines in setUserData and one find accessor per part and pass, whichever entities
// carry it; a switched-off attachment keeps its binding but gets no accessor.
TEST(GenBindings, FindAccessorsOncePerPassAndBindingLines) {
  // The expected lines are spelled out with their blanks, because count() compares plain text. The
  // type code in the accessor tells a component from a data model, and the cast follows it.
  const std::string tick = "     inline FxTick* findFxTick()  { return (FxTick*) genFindMember(this, TT_Component, \"FxTick\"); }\n";
  const std::string data = "     inline FxData* findFxData()  { return (FxData*) genFindMember(this, TT_DataModel, \"FxData\"); }\n";
  const std::string bindTick = "     if (entity) compt = (Cv_Component*) entity->find(TT_Component, \"FxTick\");\n";
  const std::string bindData = "     if (entity) dmodl = (Cv_DataModel*) entity->find(TT_DataModel, \"FxData\");\n";
  // Attaches the rover's own model part to a second entity, so that two entities share one target
  // object and the generator has to write its lines once. The match goes by the target's name and
  // ignores the off flag. The ASSERT inside leaves only this lambda, not the test.
  auto attachSame = [](Loaded& l, EntRep* to, const char* member) {
    EntRep* rover = l.entity("rover");
    for (int i = 0; i < rover->models.count(); i++) {
      auto* a = dynamic_cast<BaseBhv*>(rover->models.get(i));
      if (a && a->targetObject() && std::string(a->targetObject()->name) == member) {
        ASSERT_NE(attachTo(to, a->targetObject(), 0, 0, 0), nullptr);
      }
    }
  };
  // Switches off each attachment of the rover that targets a data model; the data model itself is
  // left as it is.
  auto switchOffData = [](Loaded& l) {
    EntRep* rover = l.entity("rover");
    for (int i = 0; i < rover->models.count(); i++) {
      auto* a = dynamic_cast<BaseBhv*>(rover->models.get(i));
      if (a && a->targetObject() && a->targetObject()->type == TT_DataModel) a->off = 1;
    }
  };
  // The numbers are expected counts: accessors in class Entity, accessors in class Player, then
  // binding lines in setUserData. The rover and the catalog entry fall under Entity, so a part
  // carried by both still counts 1 there, whereas the player adds its own accessor in Player.
  struct Case {
    const char* what;
    std::function<void(Loaded&)> change;
    int entityTick, entityData, playerTick, bindingsTick, bindingsData;
  };
  const Case cases[] = {
      {"as stored", nullptr, 1, 1, 0, 1, 1},
      {"the catalog entry carries the component too",
       [&](Loaded& l) { attachSame(l, l.db.scenarios.get(0)->catalog->get(0), "FxTick"); }, 1, 1, 0, 1, 1},
      {"the player carries the component too",
       [&](Loaded& l) { attachSame(l, &l.db.scenarios.get(0)->player, "FxTick"); }, 1, 1, 1, 1, 1},
      {"the data model's attachment is switched off", [&](Loaded& l) { switchOffData(l); }, 1, 0, 0, 1, 1},
      {"switched off on the rover, on in the catalog entry",
       [&](Loaded& l) {
         // The attachment on the rover goes off first, then a new one is made on the catalog
         // entry. One active attachment in the pass is enough to bring the accessor back, hence
         // entityData is 1 here and 0 in the case before.
         switchOffData(l);
         attachSame(l, l.db.scenarios.get(0)->catalog->get(0), "FxData");
       },
       1, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l;
    ASSERT_TRUE(l.load("gen_fixture"));
    if (c.change) c.change(l);
    GenTexts t;
    ASSERT_EQ(l.generate(t), 1);
    const std::string entity = classText(t.header, "class Entity : public Cv_Entity\n");
    const std::string player = classText(t.header, "class Player : public Cv_Entity\n");
    EXPECT_EQ(count(entity, tick), static_cast<size_t>(c.entityTick)) << entity;
    EXPECT_EQ(count(entity, data), static_cast<size_t>(c.entityData)) << entity;
    EXPECT_EQ(count(player, tick), static_cast<size_t>(c.playerTick)) << player;
    // No case attaches the data model to the player, so this count is 0 throughout.
    EXPECT_EQ(count(player, data), 0u) << player;
    // Cuts out the body of setUserData, up to the first closing brace at the start of a line, so
    // that a binding line elsewhere in the text is not counted.
    const size_t at = t.intf.find("void setUserData(int id)\n");
    const std::string setup = t.intf.substr(at, t.intf.find("\n}\n", at) - at);
    EXPECT_EQ(count(setup, bindTick), static_cast<size_t>(c.bindingsTick)) << setup;
    EXPECT_EQ(count(setup, bindData), static_cast<size_t>(c.bindingsData)) << setup;
  }
}

// The summaries of batches, formations and attachments, with and without a description.
TEST(GenSummaries, BatchesFormationsAndAttachments) {
  Loaded l;
  ASSERT_TRUE(l.load("gen_classes"));
  auto* batches = dynamic_cast<BatchList*>(l.db.batches);
  auto* patterns = dynamic_cast<PatternList*>(l.db.patterns);
  ASSERT_TRUE(batches && patterns);
  EntRep* rover = l.entity("rover");
  ASSERT_TRUE(rover && rover->btrees.count() == 1);
  auto* drive = dynamic_cast<BaseBhv*>(rover->btrees.get(0));
  ASSERT_NE(drive, nullptr);
  BaseObj* vee = patterns->findByName("Wedge")->formations.at(0);
  // Checks the three objects before the table below is built, which reads vee->name.
  for (BaseObj* o : std::vector<BaseObj*>{batches->findByName("A"), vee, drive}) ASSERT_NE(o, nullptr);
  auto describe = [](Base* o) {
    std::ostringstream out;
    o->describe(out);
    return out.str();
  };
  struct Case {
    Base* object;
    const char* description;
    std::string expected;
  };
  // The order matters: a description set by one case stays on the object. The formation and the
  // attachment therefore come first without a description and then with one.
  const Case cases[] = {
      {batches->findByName("A"), nullptr, "Batch <A>: \n"},
      {batches->findByName("B"), "Runs twice.", "Batch <B>: Runs twice.\n"},
      {vee, nullptr, std::string("Formation <") + vee->name + ">: \n"},
      {vee, "A vee of four.", std::string("Formation <") + vee->name + ">: A vee of four.\n"},
      {drive, nullptr, "Behavior <Drive> Activated at Start\n\n\n"},
      {drive, "Drives the rover.", "Behavior <Drive> Activated at Start\n\nDrives the rover.\n"},
  };
  for (const Case& c : cases) {
    auto* o = dynamic_cast<BaseObj*>(c.object);
    ASSERT_NE(o, nullptr);
    if (c.description) {
      // setText is handed a writable buffer, which the literal in the table is not, so the text
      // goes through a local string.
      std::string text(c.description);
      o->description.setText(&text[0], "");
    }
    EXPECT_EQ(describe(c.object), c.expected);
  }
  // corvane_gen --describe lists them after the logics and knowledge.
  std::ostringstream report;
  // Runs after the loop on the same database, so batch "B" still has the description "Runs twice."
  // that its case gave it.
  describeDatabase(l.db, report);
  const std::string all = report.str();
  EXPECT_LT(all.find("Batch <B>: Runs twice.\n"), all.find("Behavior <Drive>")) << all;
  // Counts the formations of the whole database, not just the one described above.
  EXPECT_EQ(count(all, "Formation <"), 2u) << all;
}

// An attachment that sends an event at its end names it last in its summary; not set, nothing.
TEST(GenSummaries, AttachmentEndEvent) {
  Loaded l;
  ASSERT_TRUE(l.load("gen_classes"));
  EntRep* rover = l.entity("rover");
  ASSERT_TRUE(rover && rover->btrees.count() == 1);
  auto* drive = dynamic_cast<BaseBhv*>(rover->btrees.get(0));
  ASSERT_NE(drive, nullptr);
  // Captures by reference and writes into a fresh stream at each call, so the second call shows
  // the event set in between and none of the earlier text.
  auto describe = [&] {
    std::ostringstream out;
    drive->describe(out);
    return out.str();
  };
  EXPECT_EQ(describe(), "Behavior <Drive> Activated at Start\n\n\n");
  // The type says what the attachment sends at its end and the text names it, and the summary uses
  // both. With no description stored, the event line stands where the empty line was before.
  drive->label.type = TT_Event;
  drive->label.label.setText("Parked");
  EXPECT_EQ(describe(), "Behavior <Drive> Activated at Start\n\nsend Event (Parked)\n");
}

}  // namespace
