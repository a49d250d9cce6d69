// The build that holds the network definitions: what the protocol objects do with the records
// beyond reading and writing them. The design build (NetBuild itself) lays the diagram boxes
// out, names, links and files the objects it is given, keeps the code labelled and the
// interface sets built from it, checks every part and edits the HLA object model. An engine
// holds the records as the design side wrote them: it registers its own build
// (setEngineNetBuild, engine/networks/engine_net_build.h), which the objects use in the engine
// flavour of the kernel (core/kernel_flavour.h).
#pragma once

class Database;

class NetBuild {
 public:
  virtual ~NetBuild() = default;

  // The boxes and outlines of the diagram objects are sized and placed (the editor's scroll
  // taken off); else an object keeps the position it is given or reads.
  virtual bool laysOutBoxes() const { return true; }
  // A new object takes a unique name, its networks link and a place in the current folder; a
  // relinked one its networks link; the lists' folders and definitions may be removed.
  virtual bool filesObjects() const { return true; }
  // Code sections are labelled and the interface sets rebuilt from the objects' code before
  // they are written or relinked; empty code stands for its default text.
  virtual bool buildsFromCode() const { return true; }
  // A check covers the settings, the nodes, the folders and the ids; else the definitions (or
  // items) only.
  virtual bool checksAll() const { return true; }
  // The HLA object model is kept and edited: the model's texts, the OMT document's items and
  // standard types, new ids for copies, the entries of the federation items.
  virtual bool editsObjectModel() const { return true; }
  // The database a failed write posts its read-only message to (null: none).
  virtual Database* messageTarget(Database* db) const { return db; }
};

// The build of the network objects: the engine's in the engine flavour when one is registered,
// else the design build.
NetBuild& netBuild();
// Registers the engine's build (null: none; the engine flavour then builds as the design).
void setEngineNetBuild(NetBuild* build);
