// Behaviour trees and behaviour attachments in generated code.
#include "codegen/families/behaviour/gen_btrees.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/gen_points.h"
#include "codegen/families/gen_summaries.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/arrow.h"
#include "dbobj/point_rep.h"

namespace {

const char* safe(const char* s) { return s ? s : ""; }

BTreeMgr* treesOf(Database& db) {
  auto* part = dynamic_cast<BTreePart*>(db.behaviourTrees);
  return part ? &part->manager : nullptr;
}

template <class F> void eachTree(Database& db, F fn) {
  BTreeMgr* mgr = treesOf(db);
  for (int i = 0; mgr && i < mgr->count(); i++)
    if (BhvTreeRep* t = mgr->tree(i))
      if (t->root) fn(t);
}

// The nodes below the root in tree order (a node, then each child's subtree in child order).
void below(BhvTreeNodeRep* node, const std::function<void(BhvTreeNodeRep*)>& fn) {
  for (int i = 0; node && i < node->childCount(); i++)
    if (BhvTreeNodeRep* c = node->child(i)) {
      fn(c);
      below(c, fn);
    }
}

bool isComposite(int kind) { return kind >= 100 && kind <= 102; }
bool isLeaf(int kind) { return kind == 300 || kind == 301; }

const char* kindWord(int kind) {
  if (isComposite(kind)) return "BhvComposite";
  if (kind == 200) return "BhvDeco";
  if (isLeaf(kind)) return "BhvLeaf";
  return nullptr;
}

// The accessors of the entity, scenario and player that the nodes' code reaches (E:, S:, P:).
void accessors(FILE* f) {
  genPut(f, "    Scenario* scen() { return (Scenario*)scenario; }\n"
            "    Entity*   ent()  { return (Entity*)entity; }\n"
            "    Player*   ply()  { return scen()->ply(); }\n\n");
}

// Code 1 of a composite or a leaf: its class.
void nodeClass(BhvTreeNodeRep* n, FILE* f) {
  const char* word = isLeaf(n->kind) ? "BhvLeaf" : isComposite(n->kind) ? "BhvComposite" : nullptr;
  if (!word) return;
  const char* B = safe(n->name);
  genPrint(f, "//==================================\nclass %s_%s : public Cv_%s\n{\n  public:\n"
              "    %s_%s(int id): Cv_%s(id) {}\n    ~%s_%s() { init(CLEAN, NULL); }\n\n"
              "    int  tic() override;\n    int  init(int _phase, MData*) override;\n\n",
           B, word, word, B, word, word, B, word);
  accessors(f);
  genPut(f, genExpand(static_cast<CodeParts*>(n)->variables.text));
  genPut(f, "};\n\n");
}

// Code 121: a decorator class, named B (the root's R).
void decoClass(const std::string& B, FILE* f) {
  genPrint(f, "//==================================\nclass %s_BhvDeco : public Cv_BhvDeco\n{\n  public:\n"
              "    %s_BhvDeco(int id): Cv_BhvDeco(id) {}\n    ~%s_BhvDeco() {}\n\n",
           B.c_str(), B.c_str(), B.c_str());
  accessors(f);
  genPut(f, "};\n\n");
}

// The bodies of a composite's or a leaf's tic and init: tic runs the node's code (a
// composite's then goes over its children), init the node's init part.
void nodeBodies(BhvTreeNodeRep* n, FILE* f) {
  const std::string cls = treeNodeClass(n);
  if (cls.empty() || n->kind == 200) return;
  genPrint(f, "//**********************************\nint %s::tic()\n{\n", cls.c_str());
  genPut(f, genExpand(n->getSource()));
  if (isComposite(n->kind)) genPut(f, "  return Cv_BhvComposite::tic();\n");
  genPut(f, "}\n\n");
  genPrint(f, "//**********************************\nint %s::init(int _phase, MData* _mdata)\n{\n"
              "  (void) _phase; (void) _mdata;\n",
           cls.c_str());
  genPut(f, genExpand(static_cast<CodeParts*>(n)->init.text));
  genPut(f, "  return 0;\n}\n\n");
}

void factoryLine(int id, const std::string& cls, FILE* f) {
  genPrint(f, "  if (id == %d) return new %s(%d);\n", id, cls.c_str(), id);
}

void treesEmit(Database& db, FILE* f, int section) {
  if (section == 1) {
    eachTree(db, [&](BhvTreeRep* t) {
      below(t->root, [&](BhvTreeNodeRep* n) { nodeClass(n, f); });
      below(t->root, [&](BhvTreeNodeRep* n) {
        if (n->kind == 200) decoClass(safe(n->name), f);
      });
      decoClass(treeRootName(t), f);
    });
    return;
  }
  if (section != 2) return;
  genPut(f, "\n\n//==================================\nconst BhvTreeTableRow btree_tbl[] = {\n");
  eachTree(db, [&](BhvTreeRep* t) {
    genPrint(f, "\t{1, %d, \"%s\" },\n", t->root->id, cLiteral(treeRootName(t).c_str()).c_str());
    below(t->root, [&](BhvTreeNodeRep* n) {
      genPrint(f, "\t{1, %d, \"%s\" },\n", n->id, cLiteral(n->name).c_str());
    });
  });
  genPut(f, "\t{0, 0, \"\" }\n};\n\n");
  genPut(f, "//**********************************\nCv_BhvNode* createBhvNode(int id)\n{\n");
  int lines = 0;
  eachTree(db, [&](BhvTreeRep* t) {
    if (!t->root->isOff()) {
      factoryLine(t->root->id, treeRootName(t) + "_BhvDeco", f);
      lines++;
    }
    below(t->root, [&](BhvTreeNodeRep* n) {
      const std::string cls = treeNodeClass(n);
      if (n->isOff() || cls.empty()) return;
      factoryLine(n->id, cls, f);
      lines++;
    });
  });
  if (!lines) genPut(f, "  (void) id;\n");
  genPut(f, "  return NULL;\n}\n\n");
  eachTree(db, [&](BhvTreeRep* t) { below(t->root, [&](BhvTreeNodeRep* n) { nodeBodies(n, f); }); });
}

std::string who(BhvTreeNodeRep* n, BhvTreeRep* t) {
  return std::string(safe(n->name)) + " of tree " + safe(t->name);
}

// The class names of the trees and their nodes' user code.
void treeNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  eachTree(db, [&](BhvTreeRep* t) {
    names.push_back({"Behaviour tree", safe(t->name), t->id, treeRootName(t) + "_BhvDeco"});
    below(t->root, [&](BhvTreeNodeRep* n) {
      const std::string cls = treeNodeClass(n);
      if (cls.empty()) return;
      names.push_back({"Tree node", who(n, t), n->id, cls});
      CodeParts* parts = n;
      for (const CodeItem* c : {&parts->source, &parts->init, &parts->variables})
        if (c->text && *c->text) codes.push_back({"Tree node", who(n, t), n->id, c->text});
    });
  });
}

// Two nodes (of any trees) that would make the same class.
void treeChecks(Database& db, std::vector<std::string>& problems) {
  std::map<std::string, std::string> seen;
  auto take = [&](const std::string& cls, const std::string& name, int id) {
    auto other = seen.find(cls);
    if (other == seen.end()) {
      seen[cls] = name;
      return;
    }
    problems.push_back("Cannot generate: Tree node " + name + " (id " + std::to_string(id) +
                       "): its class \"" + cls + "\" is also the class of " + other->second);
  };
  eachTree(db, [&](BhvTreeRep* t) {
    take(treeRootName(t) + "_BhvDeco", std::string("the root of tree ") + safe(t->name), t->root->id);
    below(t->root, [&](BhvTreeNodeRep* n) {
      const std::string cls = treeNodeClass(n);
      if (!cls.empty()) take(cls, who(n, t), n->id);
    });
  });
}

// The binding of code 59: the variable, the runtime class and the type of the object found.
struct Binding {
  const char* var;
  const char* cls;
  const char* type;
};

bool bindingOf(BaseBhv* a, Binding& out) {
  BaseObj* target = a->targetObject();
  switch (a->type) {
    case TT_EntLogk: out = {"logic", "Cv_Logic", "TT_Logic"}; return true;
    case TT_EntKnow: out = {"know", "Cv_Knowledge", "TT_Knowledge"}; return true;
    case TT_EntBhvT: out = {"btree", "Cv_BehaveTree", "TT_BehaveTree"}; return true;
    case TT_EntModl: break;
    default: return false;
  }
  switch (target ? target->type : 0) {
    case TT_DataModel: out = {"dmodl", "Cv_DataModel", "TT_DataModel"}; return true;
    case TT_Component: out = {"compt", "Cv_Component", "TT_Component"}; return true;
    case TT_Simulink: out = {"simlk", "Cv_Component", "TT_Simulink"}; return true;
    case TT_GlStudio: out = {"glscp", "Cv_Component", "TT_GlStudio"}; return true;
    default: return false;
  }
}

void binding(BaseBhv* a, FILE* f) {
  Binding b;
  const char* X = a->targetName();
  if (!X || !*X || !bindingOf(a, b)) return;
  genPrint(f, "     if (entity) %s = (%s*) entity->find(%s, \"%s\");\n", b.var, b.cls, b.type,
           cLiteral(X).c_str());
}

void accessor(BaseBhv* a, FILE* f) {
  BaseObj* target = a->targetObject();
  if (a->type != TT_EntModl || !target || a->isOff() || !target->name || !*target->name) return;
  const char* X = target->name;
  const char* prefix = nullptr;
  const char* kind = nullptr;
  switch (target->type) {
    case TT_Component: prefix = ""; kind = "TT_Component"; break;
    case TT_Simulink: prefix = "s_"; kind = "TT_Simulink"; break;
    case TT_GlStudio: prefix = "g_"; kind = "TT_GlStudio"; break;
    case TT_DataModel: prefix = ""; kind = "TT_DataModel"; break;
    default: return;
  }
  Database* db = a->database();
  if (!db) db = currentDatabase();   // a catalog entry outside the scenarios
  if (!db || db->isGeneratedName(X)) return;
  std::string cap = X;
  cap[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cap[0])));
  genPrint(f, "     inline %s%s* find%s()  { return (%s%s*) genFindMember(this, %s, \"%s\"); }\n", prefix, X,
           cap.c_str(), prefix, X, kind, cLiteral(X).c_str());
  db->addGeneratedName(X);
}

}  // namespace

std::string treeRootName(BhvTreeRep* tree) {
  if (!tree) return "";
  // A root without a name of its own bears its type's tag (none for roots: "???").
  const char* tag = getTypeTag(TT_BtRoot);
  const char* own = tree->root ? tree->root->name : nullptr;
  if (own && *own && std::string(own) != (tag ? tag : "???")) return own;
  return safe(tree->name);
}

std::string treeNodeClass(BhvTreeNodeRep* node) {
  const char* word = node ? kindWord(node->kind) : nullptr;
  return word ? std::string(safe(node->name)) + "_" + word : std::string();
}

void genAttachment(BaseBhv* a, FILE* f, int section) {
  if (!a) return;
  genAttachmentPoints(a, f, section);
  if (section == 59) binding(a, f);
  if (section == 81 || section == 82) accessor(a, f);
}

void describeAttachment(BaseBhv* a, std::ostream& r) {
  if (!a) return;
  r << "Behavior <" << safe(a->name) << "> ";
  for (int kind : {TT_EPoint, TT_XPoint})
    if (auto* p = dynamic_cast<PointRep*>(a->getPoint(kind))) p->describe(r);
  if (a->description.text && *a->description.text) r << a->description.text;
  if (a->arrow && a->arrow->link.to) a->arrow->describe(r);
  r << genEndEventText(a->label) << "\n";
}

void registerBehaviourTreeFamily() {
  registerFamily(GF_BehaviourTrees, treesEmit, treeNames);
  registerFamilyCheck(GF_BehaviourTrees, treeChecks);
}
