// Behaviour trees and behaviour attachments in generated code.
#include "codegen/families/behaviour/gen_btrees.h"
#include "codegen/driver/gen_context.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/btrees.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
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

// Trees without a root are skipped here, so the callbacks can use t->root without testing it. A
// database whose behaviourTrees is not a BTreePart gives a null manager, and the loop then runs
// zero times.
template <class F> void eachTree(Database& db, F fn) {
  BTreeMgr* mgr = treesOf(db);
  for (int i = 0; mgr && i < mgr->count(); i++)
    if (BhvTreeRep* t = mgr->tree(i))
      if (t->root) fn(t);
}

// The nodes below the root in tree order (a node, then each child's subtree in child order).
void below(BhvTreeNodeRep* node, const std::function<void(BhvTreeNodeRep*)>& fn) {
  // A null node or one without children ends the recursion. The starting node itself is never
  // passed to fn, so callers that start at a root deal with the root on their own.
  for (int i = 0; node && i < node->childCount(); i++)
    if (BhvTreeNodeRep* c = node->child(i)) {
      fn(c);
      below(c, fn);
    }
}

bool isComposite(int kind) { return kind >= 100 && kind <= 102; }
bool isLeaf(int kind) { return kind == 300 || kind == 301; }

// Null means that the kind has no class. treeNodeClass turns that into an empty string, which the
// emitters test before they write anything for the node.
const char* kindWord(int kind) {
  if (isComposite(kind)) return "BhvComposite";
  if (kind == 200) return "BhvDeco";
  if (isLeaf(kind)) return "BhvLeaf";
  return nullptr;
}

// The class declarations of a composite or a leaf: its class, with the accessors of the
// entity, scenario and player that the nodes' code reaches (E:, S:, P:).
void nodeClass(BhvTreeNodeRep* n, FILE* f) {
  // Decorators give null here as well as unknown kinds: treesEmit writes them through decoClass in
  // a pass of its own, because their template takes nothing but the class name.
  const char* word = isLeaf(n->kind) ? "BhvLeaf" : isComposite(n->kind) ? "BhvComposite" : nullptr;
  if (!word) return;
  genEmit(f, kTreeNodeClass, {{"cls", std::string(safe(n->name)) + "_" + word},
                              {"word", word},
                              {"variables", genExpand(static_cast<CodeParts*>(n)->variables.text)}});
}

// A decorator class, named B (the root's R).
void decoClass(const std::string& B, FILE* f) { genEmit(f, kTreeDecoClass, {{"cls", B + "_BhvDeco"}}); }

// The bodies of a composite's or a leaf's tic and init: tic runs the node's code (a
// composite's then goes over its children), init the node's init part.
void nodeBodies(BhvTreeNodeRep* n, FILE* f) {
  const std::string cls = treeNodeClass(n);
  // Decorators are left out because they have a class name but no tic or init written here;
  // without the test on 200 they would get bodies their class template was not given the user's
  // code for.
  if (cls.empty() || n->kind == 200) return;
  genEmit(f, kTreeNodeBodies, {{"cls", cls},
                               {"source", genExpand(n->getSource())},
                               {"children", isComposite(n->kind) ? kTreeCompositeTic : ""},
                               {"init", genExpand(static_cast<CodeParts*>(n)->init.text)}});
}

void factoryLine(int id, const std::string& cls, FILE* f) {
  genEmit(f, kTreeFactoryLine, {{"id", id}, {"cls", cls}});
}

// Writes to two sections and ignores the others. The header gets the classes; the interface file
// gets the name table, the factory and then the bodies, each from its own walk over all trees,
// since one table and one factory serve them all.
void treesEmit(GenContext& g, FILE* f, GenSection s) {
  Database& db = *g.db;
  if (s == GenSection::ClassDecl) {
    eachTree(db, [&](BhvTreeRep* t) {
      below(t->root, [&](BhvTreeNodeRep* n) { nodeClass(n, f); });
      // A second walk, so that within a tree the composites and leaves come first, then the
      // decorators, and the root's class last.
      below(t->root, [&](BhvTreeNodeRep* n) {
        if (n->kind == 200) decoClass(safe(n->name), f);
      });
      decoClass(treeRootName(t), f);
    });
    return;
  }
  if (s != GenSection::Tables) return;
  genEmit(f, kTreeTableHead);
  eachTree(db, [&](BhvTreeRep* t) {
    // The row carries the root node's id, not the tree's, and the factory line below uses the same
    // id, so the two have to change together.
    genEmit(f, kTreeTableRow, {{"id", t->root->id}, {"name", cLiteral(treeRootName(t).c_str())}});
    below(t->root, [&](BhvTreeNodeRep* n) {
      // Rows are written for switched-off nodes and for kinds without a class too; those nodes are
      // left out of the factory only.
      genEmit(f, kTreeTableRow, {{"id", n->id}, {"name", cLiteral(n->name)}});
    });
  });
  genEmit(f, kTreeTableEnd);
  genEmit(f, kTreeFactoryHead);
  // Counts the factory lines over all trees, since a factory with none gets the extra
  // kTreeFactoryUnused text before its end.
  int lines = 0;
  eachTree(db, [&](BhvTreeRep* t) {
    if (!t->root->isOff()) {
      factoryLine(t->root->id, treeRootName(t) + "_BhvDeco", f);
      lines++;
    }
    below(t->root, [&](BhvTreeNodeRep* n) {
      const std::string cls = treeNodeClass(n);
      // Returning here skips this node alone. The walk still goes on to its children, so an active
      // leaf under a switched-off composite keeps its factory line.
      if (n->isOff() || cls.empty()) return;
      factoryLine(n->id, cls, f);
      lines++;
    });
  });
  if (!lines) genEmit(f, kTreeFactoryUnused);
  genEmit(f, kTreeFactoryEnd);
  // The bodies follow the closed factory and are written without looking at isOff, just as the
  // classes in the header are, so that declarations and definitions match.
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
      // A node of an unknown kind gives neither a name nor its code to the lists, as nothing is
      // generated from it.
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
  // The first holder of a class name stays in the map, so a third node of that name is reported
  // against the first one, not the second. The kind is part of the class: a leaf "Patrol" and a
  // decorator "Patrol" can stand together, but a decorator "Patrol" and a root "Patrol" both give
  // "Patrol_BhvDeco" and are refused.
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

// The binding line in setUserData: the variable, the runtime class and the type of the object found.
struct Binding {
  const char* var;
  const char* cls;
  const char* type;
};

// Fills out and returns true when the attachment can be bound; on false, out is left unset and
// must not be read. Logics, knowledge and trees are settled by the attachment's own type, whereas
// a model attachment needs the type of the object it points to.
bool bindingOf(BaseBhv* a, Binding& out) {
  BaseObj* target = a->targetObject();
  switch (a->type) {
    case TT_EntLogk: out = {"logic", "Cv_Logic", "TT_Logic"}; return true;
    case TT_EntKnow: out = {"know", "Cv_Knowledge", "TT_Knowledge"}; return true;
    case TT_EntBhvT: out = {"btree", "Cv_BehaveTree", "TT_BehaveTree"}; return true;
    case TT_EntModl: break;
    default: return false;
  }
  // A model attachment without a target is switched on as 0 and is meant to end in the default,
  // with no binding line.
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
  // The name is tested first because the generated line looks the object up by it; bindingOf must
  // succeed before b is used.
  if (!X || !*X || !bindingOf(a, b)) return;
  genEmit(f, kAttachmentBinding, {{"var", b.var}, {"cls", b.cls}, {"type", b.type}, {"name", cLiteral(X)}});
}

// Writes a find accessor for a model part that is on and has a name. The database's record of
// generated names keeps a part attached several times from getting the same accessor twice.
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
  // Only the first letter is raised, so "engine" gives "Engine" while the name and the literal
  // keep "engine". The cast to unsigned char is needed because toupper is undefined for negative
  // values other than EOF.
  cap[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cap[0])));
  genEmit(f, kAttachmentFindAccessor,
          {{"prefix", prefix}, {"name", X}, {"cap", cap}, {"type", kind}, {"literal", cLiteral(X)}});
  // Recorded only after the accessor is written, and without the prefix, so it is the same key
  // that isGeneratedName is asked for above.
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

// For example, kind 101 named "Seq" gives "Seq_BhvComposite". The table, factory, bodies, name
// list and checks rely on this one rule; nodeClass and decoClass build the same text themselves
// and must stay in step with it.
std::string treeNodeClass(BhvTreeNodeRep* node) {
  const char* word = node ? kindWord(node->kind) : nullptr;
  return word ? std::string(safe(node->name)) + "_" + word : std::string();
}

// The points are offered every section and genAttachmentPoints sorts out its own; the binding and
// accessor lines are added for their sections. Player and entity accessors are the same text.
void genAttachment(BaseBhv* a, FILE* f, GenSection s) {
  if (!a) return;
  genAttachmentPoints(a, f, s);
  if (s == GenSection::SetUserDataBindings) binding(a, f);
  if (s == GenSection::PlayerFindAccessors || s == GenSection::EntityFindAccessors) accessor(a, f);
}

void describeAttachment(BaseBhv* a, std::ostream& r) {
  if (!a) return;
  std::ostringstream points;
  // The entry point is described before the exit point, and a point that is absent or not a
  // PointRep is passed over.
  for (int kind : {TT_EPoint, TT_XPoint})
    if (auto* p = dynamic_cast<PointRep*>(a->getPoint(kind))) p->describe(points);
  std::ostringstream arrow;
  // An arrow that leads nowhere is left out of the summary.
  if (a->arrow && a->arrow->link.to) a->arrow->describe(arrow);
  r << genFill(kAttachmentSummary, {{"name", safe(a->name)},
                                    {"points", points.str()},
                                    {"description", safe(a->description.text)},
                                    {"arrow", arrow.str()},
                                    {"event", genEndEventText(a->label)}});
}

// The extern declaration in the header gives this constant external linkage; without that include,
// a const at namespace scope would be private to this source.
const GenFamilyEntry kBehaviourTreeFamily = {GF_BehaviourTrees, treesEmit, treeNames, treeChecks};
