// Behaviour trees: building rules and placement, the check, picking, node records of old and
// damaged files, ".bvt" export and import, copies, the manager's names and list records
// (inline and one file per tree) and the database member.
#include "behaviour/behaviour_tree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "behaviour/btree_manager.h"
#include "behaviour/logic.h"
#include "behaviour/tests/support/behaviour_env.h"
#include "behaviour/tests/support/store_env.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/folder.h"
#include "dbobj/repository.h"
#include "dbobj/obj_list.h"
#include "link/ring_records.h"
#include "platform/fs.h"

namespace {

// "name:type/kind@x,y[children]" of a subtree.
std::string shape(BhvTreeNodeRep* n) {
  std::string s = std::string(n->name ? n->name : "") + ":" + std::to_string(n->type) + "/" +
                  std::to_string(n->kind) + "@" + std::to_string(n->x) + "," +
                  std::to_string(n->y);
  if (n->childCount() == 0) return s;
  s += "[";
  for (int i = 0; i < n->childCount(); i++) s += (i ? " " : "") + shape(n->child(i));
  return s + "]";
}

// Root > Sequence "Seq" > (Inverter "Inv" > Function "Go"), Function "Check".
void fill(BhvTreeRep* t) {
  ASSERT_EQ(t->root->addSequence(0, 0, "Seq"), 1);
  BhvTreeNodeRep* seq = t->root->child(0);
  ASSERT_EQ(seq->addInverter(0, 0, "Inv"), 1);
  ASSERT_EQ(seq->addFunction(0, 0, "Check"), 1);
  ASSERT_EQ(seq->child(0)->addFunction(0, 0, "Go"), 1);
  seq->child(1)->conditionScope = 1;
  seq->child(1)->kindParam = 7;
  seq->child(1)->cycleRate = RateDef(15.0f);
}

const char* const kFilled =
    "Root:138/0@250,100[Seq:140/100@250,200[Inv:139/200@250,300[Go:141/300@250,400] "
    "Check:141/300@400,300]]";

}  // namespace

TEST(BehaviourTrees, ANewTreeAndWhatItsNodesAccept) {
  BhvTreeRep t("T");
  t.root->changeName("Root");
  EXPECT_EQ(t.root->countNodes(), 1);
  EXPECT_EQ(t.root->type, TT_BtRoot);
  EXPECT_EQ(t.root->x, 250);
  EXPECT_EQ(t.root->y, 100);
  EXPECT_EQ(t.root->width, 60);
  EXPECT_EQ(t.root->height, 50);
  EXPECT_EQ(t.root->colour, 0x808080);
  EXPECT_EQ(t.root->behaviorTree, &t);
  // The root takes one Sequence only, never an Inverter or a Function.
  EXPECT_EQ(t.root->addInverter(0, 0, nullptr), 0);
  EXPECT_EQ(t.root->addFunction(0, 0, nullptr), 0);
  ASSERT_EQ(t.root->addSequence(0, 0, nullptr), 1);
  EXPECT_EQ(t.root->addSequence(0, 0, nullptr), 0);
  BhvTreeNodeRep* seq = t.root->child(0);
  EXPECT_STREQ(seq->name, "Sequence");
  EXPECT_EQ(seq->width, 100);
  EXPECT_EQ(seq->colour, 0xBE8858);
  // Under a composite any kind goes; placement below, then 150 to the right.
  EXPECT_EQ(seq->addFunction(0, 0, nullptr), 1);
  EXPECT_EQ(seq->addInverter(0, 0, nullptr), 1);
  EXPECT_EQ(seq->addSequence(500, 600, "Placed"), 1);
  EXPECT_EQ(shape(t.root),
            "Root:138/0@250,100[Sequence:140/100@250,200[Function:141/300@250,300 "
            "Inverter:139/200@400,300 Placed:140/100@500,600]]");
  EXPECT_EQ(seq->child(0)->order, 1);
  EXPECT_EQ(seq->child(2)->order, 3);
  EXPECT_EQ(seq->child(1)->colour, 0x404080);
  EXPECT_EQ(seq->child(0)->colour, 0x386B37);
  // Default code by kind.
  EXPECT_STREQ(seq->getSource(), "// Use cycle variable [1..n]\n\n");
  EXPECT_NE(strstr(seq->child(0)->getSource(), "return Bhv_Success;\n"), nullptr);
}

TEST(BehaviourTrees, CheckOfScenarioConditions) {
  struct Case {
    const char* code;
    int scope;
    bool reported;
  } cases[] = {
      {"return E:alive ? Bhv_Success : Bhv_Failure;", 1, true},
      {"return e:alive ? Bhv_Success : Bhv_Failure;", 1, true},
      {"return E:alive ? Bhv_Success : Bhv_Failure;", 0, false},
      {"return Bhv_Running;", 1, false},
  };
  for (const Case& c : cases) {
    BhvTreeRep t("T");
    t.root->addSequence(0, 0, nullptr);
    t.root->child(0)->addFunction(0, 0, "Leaf");
    BhvTreeNodeRep* leaf = t.root->child(0)->child(0);
    leaf->conditionScope = static_cast<int16_t>(c.scope);
    std::string code = c.code;
    leaf->setSource(&code[0]);
    const char* msg = t.check();
    if (c.reported)
      EXPECT_STREQ(msg, "BhvTreeRep: Cannot use E: in a Scenario Condition") << c.code;
    else
      EXPECT_EQ(msg, nullptr) << c.code;
  }
}

TEST(BehaviourTrees, PickingResizingReparentingAndCopies) {
  ScratchInstall install;
  BhvTreeRep t("T");
  t.root->changeName("Root");
  fill(&t);
  BhvTreeNodeRep* seq = t.root->child(0);
  BhvTreeNodeRep* check = seq->child(1);
  // Inside the box, on a corner, and outside.
  EXPECT_EQ(t.pick(400, 300, 0), check);
  EXPECT_EQ(check->pickPart, 0);
  EXPECT_EQ(t.pick(350, 275, 0), check);   // top-left corner of Check
  EXPECT_EQ(check->pickPart, 1);
  EXPECT_TRUE(check->isResizeHandle(450, 325));
  EXPECT_EQ(t.pick(600, 600, 0), nullptr);
  // A collapsed node hides its children from picking.
  seq->collapsed = 1;
  EXPECT_EQ(t.pick(400, 300, 0), nullptr);
  seq->collapsed = 0;
  // Dragging a corner keeps the opposite one.
  check->select(1);
  check->pickPart = 5;
  t.root->moveTo(480, 345);
  EXPECT_EQ(check->width, 130);
  EXPECT_EQ(check->height, 70);
  EXPECT_EQ(check->x - check->width / 2, 350);
  EXPECT_EQ(check->y - check->height / 2, 275);
  check->unselect();
  // Reparenting: Check moves under Inv, 150 below it.
  t.selectedNode = check;
  t.targetNode = seq->child(0);
  t.reparentSelected();
  EXPECT_EQ(seq->childCount(), 1);
  ASSERT_EQ(seq->child(0)->childCount(), 2);
  EXPECT_EQ(seq->child(0)->child(1), check);
  EXPECT_EQ(check->y, 450);
  EXPECT_EQ(check->order, 2);
  // A node never moves below itself.
  t.selectedNode = seq;
  t.targetNode = check;
  t.reparentSelected();
  EXPECT_EQ(t.root->child(0), seq);
  // A copy holds every node (the tree's duplicate copies the whole tree).
  Base* copy = t.duplicate();
  BhvTreeRep* dup = static_cast<BhvTreeRep*>(copy);
  EXPECT_EQ(shape(dup->root), shape(t.root));
  EXPECT_NE(dup->root->child(0), seq);
  EXPECT_EQ(dup->root->behaviorTree, dup);
  EXPECT_EQ(dup->id, -1);
  delete copy;
  // Rectangle selection picks whole boxes only; a collapsed node takes its subtree.
  EXPECT_EQ(t.root->isInside(190, 160, 310, 240), 1);
  t.unselect();
  seq->collapsed = 1;
  EXPECT_EQ(t.root->isInside(190, 160, 310, 240), 4);
  EXPECT_EQ(t.root->countSelected(ALL), 4);
}

TEST(BehaviourTrees, NodeRecordsOfEachVersionAndDamagedOnes) {
  BhvTreeRep t("T");
  t.root->changeName("Root");
  fill(&t);
  // Stamps from long ago: a reader that gives fresh ones is caught.
  t.root->stamp = 1000;
  t.root->child(0)->child(1)->stamp = 2000;
  FILE* f = tmpfile();
  ASSERT_EQ(t.write(f), 1);
  std::string text = fileText(f);
  fclose(f);
  // Read back whole: every node, field and rate.
  {
    FILE* in = tmpfile();
    fputs(text.c_str(), in);
    rewind(in);
    BhvTreeRep back;
    ASSERT_EQ(back.read(in, 610), 1);
    fclose(in);
    EXPECT_EQ(shape(back.root), kFilled);
    BhvTreeNodeRep* check = back.root->child(0)->child(1);
    EXPECT_EQ(check->conditionScope, 1);
    EXPECT_EQ(check->kindParam, 7);
    EXPECT_EQ(check->cycleRate.period, 15.0f);
    EXPECT_EQ(check->parent, back.root->child(0));
    EXPECT_EQ(back.root->stamp, t.root->stamp);
    EXPECT_EQ(check->stamp, t.root->child(0)->child(1)->stamp);
    EXPECT_EQ(back.root->behaviorTree, &back);
  }
  // A tree record without nodes (older files) keeps a bare root and leaves what follows.
  {
    FILE* src = tmpfile();
    BhvTreeRep bare("Bare");
    ASSERT_EQ(bare.BaseObj::write(src), 1);
    fputs("7\n", src);
    std::string old = fileText(src);
    fclose(src);
    FILE* in = tmpfile();
    fputs(old.c_str(), in);
    rewind(in);
    BhvTreeRep back;
    ASSERT_EQ(back.read(in, 610), 1);
    EXPECT_STREQ(back.name, "Bare");
    EXPECT_EQ(back.root->countNodes(), 1);
    int next = 0;
    EXPECT_EQ(fscanf(in, "%d", &next), 1);
    EXPECT_EQ(next, 7);
    fclose(in);
  }
  // Cut short anywhere, a damaged child count, a wrong node type: nothing read, tree kept.
  Diagnostics quiet;
  std::string damagedCount = text;
  size_t last = damagedCount.rfind("0\n");
  damagedCount.replace(last, 2, "-3\n");
  std::string wrongType = text;
  size_t rootType = wrongType.find("\t138\t");
  ASSERT_NE(rootType, std::string::npos);
  wrongType.replace(rootType, 5, "\t137\t");
  for (const std::string& bad :
       {text.substr(0, text.size() / 2), text.substr(0, text.size() - 3), damagedCount,
        wrongType}) {
    FILE* in = tmpfile();
    fputs(bad.c_str(), in);
    rewind(in);
    BhvTreeRep kept("Kept");
    kept.root->addSequence(0, 0, "Only");
    EXPECT_EQ(kept.read(in, 610), 0);
    fclose(in);
    EXPECT_STREQ(kept.name, "Kept");
    EXPECT_EQ(kept.root->countNodes(), 2);
  }
  EXPECT_NE(quiet.text().find("behaviour"), std::string::npos);
}

TEST(BehaviourTrees, ExportImportAndNameClashes) {
  ScratchInstall install;
  Database db;
  BTreeMgr* m = databaseBTreeMgr();
  ASSERT_NE(m, nullptr);
  BhvTreeRep* t = m->newTree("Patrol");
  t->root->changeName("Root");
  fill(t);
  ASSERT_EQ(t->exportFile("Patrol"), 1);
  std::string file = readWholeFile(install.data("shared/Patrol.bvt"));
  EXPECT_EQ(file.rfind("137\t610\n", 0), 0u);
  // Re-imported by the tree itself: its own name.
  ASSERT_EQ(t->importFile("Patrol"), 1);
  EXPECT_STREQ(t->name, "Patrol");
  EXPECT_EQ(shape(t->root), kFilled);
  // Imported as a new tree beside it: a numbered name, every node.
  BhvTreeRep* other = m->newTree("Other");
  ASSERT_EQ(other->importFile(install.data("shared/Patrol.bvt").c_str()), 1);
  EXPECT_STREQ(other->name, "Patrol2");
  EXPECT_EQ(shape(other->root), kFilled);
  EXPECT_NE(other->id, t->id);
  // Wrong type, cut short, missing: refused, tree unchanged.
  Diagnostics quiet;
  writeWholeFile(install.data("shared/L.bvt"), "1\t610\n");
  writeWholeFile(install.data("shared/Half.bvt"), file.substr(0, file.size() / 2));
  for (const char* bad : {"L", "Half", "Missing"}) {
    EXPECT_EQ(other->importFile(bad), 0) << bad;
    EXPECT_STREQ(other->name, "Patrol2");
    EXPECT_EQ(shape(other->root), kFilled);
  }
}

TEST(BehaviourTreeManager, NamesPlacesAndLooksUp) {
  ScratchInstall install;
  BTreeMgr m;
  BhvTreeRep* a = m.newTree("A");
  EXPECT_EQ(a->y, 150);
  BhvTreeRep* a2 = m.newTree("A");
  EXPECT_STREQ(a2->name, "A2");
  EXPECT_EQ(a2->y, 250);
  BhvTreeRep* unnamed = m.newTree(nullptr);
  EXPECT_STRNE(unnamed->name, "");
  EXPECT_EQ(m.rename("A", "A2"), 0);
  EXPECT_EQ(m.rename("A", "B"), 1);
  EXPECT_STREQ(a->name, "B");
  EXPECT_EQ(m.findByName("B"), a);
  EXPECT_EQ(m.findById(a->root->id), a->root);
  a->root->addSequence(0, 0, "S");
  EXPECT_EQ(m.findByTypeId(TT_BtComposite, a->root->child(0)->id), a->root->child(0));
  a->select(1);
  EXPECT_EQ(m.moveSelected(5, 7), 1);
  EXPECT_EQ(a->y, 157);
  EXPECT_EQ(m.remove(a2), 1);
  EXPECT_EQ(m.count(), 2);
}

TEST(BehaviourTreeManager, InlineAndFolderDatabasesKeepEveryNode) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  for (int withoutFolder : {1, 0}) {
    SCOPED_TRACE(withoutFolder);
    SaveMode mode(withoutFolder);
    {
      Database db;
      BhvTreeRep* t = databaseBTreeMgr()->newTree("Patrol");
      t->root->changeName("Root");
      fill(t);
      databaseBTreeMgr()->newTree("Empty");
      ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
    }
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    BTreeMgr* m = databaseBTreeMgr();
    ASSERT_EQ(m->count(), 2);
    ASSERT_NE(m->findByName("Patrol"), nullptr);
    EXPECT_EQ(shape(m->findByName("Patrol")->root), kFilled);
    EXPECT_EQ(m->findByName("Empty")->root->countNodes(), 1);
    EXPECT_EQ(db.behaviourTrees->countObjects(), 2);
    EXPECT_EQ(folderOwners()->find(TT_BTreeMgr, TT_BehaveTree, "Patrol"),
              m->findByName("Patrol"));
    if (!withoutFolder) {
      std::string file = readWholeFile(parent + "/D/Patrol.bvt");
      ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
      EXPECT_EQ(readWholeFile(parent + "/D/Patrol.bvt"), file);
    }
  }
}

// The repository keeps stored trees in its own tree manager: a copy with every node, bound to
// its root, written to the kind file and read back by a repository that opens it later.
TEST(BehaviourTreeManager, RepositoryStoresTreesWithEveryNode) {
  ScratchInstall install;
  std::string folder = install.file("repo");
  fsMakeDirs(folder.c_str());
  BhvTreeRep source("Patrol");
  source.root->changeName("Root");
  fill(&source);
  {
    Repository repo;
    EXPECT_EQ(repo.add(&source), &source);
    EXPECT_EQ(repo.add(&source), &source);   // the name is stored: nothing more
    BhvTreeRep* stored = dynamic_cast<BhvTreeRep*>(repo.find(TT_BehaveTree, "Patrol"));
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &source);
    EXPECT_NE(stored->root, source.root);
    EXPECT_EQ(stored->root->behaviorTree, stored);
    EXPECT_EQ(shape(stored->root), kFilled);
    ASSERT_EQ(repo.save(folder.c_str(), "lib"), 1);
    repo.clear();
    EXPECT_EQ(repo.find(TT_BehaveTree, "Patrol"), nullptr);
  }
  Repository repo;
  ASSERT_EQ(repo.load(folder.c_str(), "lib"), 1);
  ASSERT_EQ(repo.loadKind(TT_BehaveTree), 1);
  BhvTreeRep* back = dynamic_cast<BhvTreeRep*>(repo.find(TT_BehaveTree, "Patrol"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(shape(back->root), kFilled);
  ASSERT_NE(repo.findKind(TT_BehaveTree), nullptr);
  RepItem* item = repo.findKind(TT_BehaveTree)->find("Patrol");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->object, back);
  repo.remove(TT_BehaveTree, "Patrol");
  EXPECT_EQ(repo.find(TT_BehaveTree, "Patrol"), nullptr);
  // Other kinds still reach the logic holders above and below.
  LogkRep logic(nullptr, "Walker");
  EXPECT_EQ(repo.add(&logic), &logic);
  EXPECT_NE(repo.find(TT_Logic, "Walker"), nullptr);
  repo.clear();
}

TEST(BehaviourTreeManager, ADamagedTreeFileKeepsItsTreeEmptyAndTheFile) {
  ScratchInstall install;
  std::string parent = install.file("dbs");
  fsMakeDirs(parent.c_str());
  SaveMode mode(0);
  {
    Database db;
    fill(databaseBTreeMgr()->newTree("Patrol"));
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
  }
  // A damaged tree file: the tree stays empty under its name, its file is kept by a save.
  std::string full = readWholeFile(parent + "/D/Patrol.bvt");
  std::string cut = full.substr(0, full.size() / 2);
  writeWholeFile(parent + "/D/Patrol.bvt", cut);
  {
    Diagnostics quiet;
    Database db;
    ASSERT_EQ(db.load(parent.c_str(), "D"), 1);
    ASSERT_NE(databaseBTreeMgr()->findByName("Patrol"), nullptr);
    EXPECT_EQ(databaseBTreeMgr()->findByName("Patrol")->root->countNodes(), 1);
    ASSERT_EQ(db.save(parent.c_str(), "D"), 1);
    EXPECT_EQ(readWholeFile(parent + "/D/Patrol.bvt"), cut);
    EXPECT_NE(quiet.text().find("Patrol.bvt"), std::string::npos);
  }
}

TEST(BehaviourTrees, RuntimeMessagesLightTheNodeTheyName) {
  BhvTreeRep t("T");
  fill(&t);
  MonRecord msg;
  memset(&msg, 0, sizeof msg);
  strcpy(msg.object, "Go");
  msg.value = 3;
  msg.type = TT_BtLeaf;
  BhvTreeNodeRep* go = t.root->child(0)->child(0)->child(0);
  EXPECT_EQ(t.onRuntimeMsgTyped(&msg), 3);
  int lit = go->highlight;
  EXPECT_EQ(t.onRuntimeMsg(&msg), 3);
  EXPECT_EQ(go->highlight, lit > 0 ? lit - 1 : 0);
  strcpy(msg.object, "Nobody");
  EXPECT_EQ(t.onRuntimeMsgTyped(&msg), 0);
}
