// Behaviour trees and behaviour attachments in generated code: the node classes of every tree
// (header), one "btree_tbl" and one "createBhvNode" for all trees with the nodes' bodies
// (interface file); an attachment's points, its binding line in setUserData
// (GenSection::SetUserDataBindings) and the find accessor of a model part (the player's and
// the entity's find accessors, once per pass); the attachment's summary.
#pragma once

#include "codegen/driver/gen_families.h"
#include <ostream>
#include <string>

class BaseBhv;
class BhvTreeRep;
class BhvTreeNodeRep;

// The attachment's share of a section (a GenSection's code).
void genAttachment(BaseBhv* attachment, std::FILE* f, GenSection section);
void describeAttachment(BaseBhv* attachment, std::ostream& report);

// The name R of a tree's root class "<R>_BhvDeco" and of its table row: the root node's own
// name, else (a root keeps its type's tag, "???", until it is named) the tree's; the engine
// finds a tree's row by the tree's name.
std::string treeRootName(BhvTreeRep* tree);
// A node's class: "<B>_BhvComposite" (kinds 100-102), "<B>_BhvDeco" (200), "<B>_BhvLeaf"
// (300, 301); "" for other kinds.
std::string treeNodeClass(BhvTreeNodeRep* node);

// The family of behaviour trees.
extern const GenFamilyEntry kBehaviourTreeFamily;
