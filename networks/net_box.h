// What every network item shares: the build that holds it (NetBuild: the design's answers or
// the engine's), the link to the networks container that owns its manager (NetOwner, reached
// through a NetworksAnchor), the item bases (NetItem, CopiedItem) and the
// boxed objects of the network diagrams (DIS PDUs and sockets): a six-point outline in screen
// units (times the scale; corners 0, 1, 3 and 4, side middles 2 and 5), the handle held by the
// last pick (0 body, 1 to 4 corners, -1 none) and the name of a linked object (80-byte field),
// with the picks, hits and links they share. Hits are tested with the diagram scroll of the
// editor added.
#pragma once

#include <cstdio>
#include <string>

#include "dbobj/base_obj.h"
#include "dbobj/container_anchor.h"
#include "dbobj/interface_set.h"
#include "networks/net_io.h"

class Database;

// The build that holds the network definitions: what the protocol objects do with the records
// beyond reading and writing them. The design build (NetBuild itself) lays the diagram boxes
// out, names, links and files the objects it is given, keeps the code labelled and the
// interface sets built from it, checks every part and edits the HLA object model. An engine
// holds the records as the design side wrote them: it registers its own build
// (setEngineNetBuild, engine/networks/engine_net_build.h), which the objects use in the engine
// flavour of the kernel (core/kernel_flavour.h).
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

// Diagram scroll of the editor (see GuiState): offsets added to picks when it is scrolled.
int diagramScrolled();
int diagramScrollX();
int diagramScrollY();

struct NetPoint {
  int x = 0, y = 0;
};

// The handle of obj (from first to last, through its getPos) within 10 units of a point; -1
// for none.
int hitHandle(Base* obj, int px, int py, int first, int last);

class Database;

// What the protocol code reaches of the networks container that owns its managers.
class NetOwner {
 public:
  virtual ~NetOwner() = default;
  // The Base the container's objects hold as their networks link.
  virtual Base* link() = 0;
  // The database the container is the networks member of, or null.
  virtual Database* ownerDatabase() = 0;
  // The manager whose own type code that is (TT_HLA, TT_DDS, 101 for CIGI, ...), or null.
  virtual BaseItem* manager(int type) = 0;
  // By object type code, as the container answers them.
  virtual Base* add(Base* obj) = 0;
  virtual Base* findByName(int type, const char* name) = 0;
  virtual void remove(Base* obj) = 0;

  // The owner a networks link leads to, or null.
  static NetOwner* of(Base* link);
};

// The Base that network objects hold as their networks link.
class NetworksAnchor : public ContainerAnchor<NetOwner> {
 public:
  explicit NetworksAnchor(NetOwner* container) : ContainerAnchor(container, "Networks") {}
};

inline NetOwner* NetOwner::of(Base* link) {
  auto* a = dynamic_cast<NetworksAnchor*>(link);
  return a ? a->owner : nullptr;
}

// The networks link of the objects of an owner (null: the current database's).
Base* networksLink(NetOwner* owner);
// The networks link of the current database, or null when it has no container of this
// library's.
Base* currentNetworksLink();

// The networks container a network definition keeps: stored by the design build only (the
// engine build of the definitions never stores it).
inline void linkNetworks(Base* definition, Base* networks) {
  if (definition && netBuild().filesObjects()) definition->setNetworks(networks);
}

// A network item on Obj that its diagram reaches through its own outline and sides (hitSide),
// not through the rectangle or point pick of the base, and that keeps the interface set its
// declarations build (owned; null for an item without one): the run's values saved and
// restored are that set's.
template <class Obj>
class NetItem : public Obj {
 public:
  using Obj::Obj;
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  UsrInterface* getInterface() override { return iface; }
  void saveValues() override {
    if (iface) iface->saveValues();
  }
  void restoreValues() override {
    if (iface) iface->restoreValues();
  }

  // The set in a record: a flag line, then the set refreshed from the declarations (an engine
  // holds no user code: its set stays as read). 0 when the set cannot be written.
  int writeInterface(FILE* f) {
    fprintf(f, "%d\n", iface ? 1 : 0);
    if (!iface) return 1;
    if (netBuild().buildsFromCode()) iface->addFromObject(this);
    return iface->write(f);
  }
  // The flag line and the set it announces, in place of the set held: 1 read; 0 (with in's
  // diagnostic) when cut short or malformed.
  int readInterface(RecordIn& in, int v) {
    int withIface = 0;
    if (!in.num(&withIface, "interface flag")) return 0;
    dropOwnedInterface(iface);
    if (!withIface) return 1;
    iface = new UsrInterface(this, this->name);
    return iface->read(in.file(), v) ? 1 : in.fail("interface");
  }

  UsrInterface* iface = nullptr;
};

// A network item copied through its copy constructor (Self(Self* source)).
template <class Self, class Obj>
class CopiedItem : public Obj {
 public:
  using Obj::Obj;
  Base* duplicate() override { return new Self(static_cast<Self*>(this)); }
};

class NetBox : public PlainObj {
 public:
  using PlainObj::PlainObj;

  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  void getPos(int handle, int out[2]) override;
  int relink() override;
  void unlink(Base* obj) override;
  int hitSide(int x, int y) override { return hitHandle(this, x, y, 1, 4); }
  // A box sits in its diagram, never detached.
  int isDetached() override { return 0; }

  std::string linkedName;  // 80-byte field
  NetPoint outline[6];
  int handle = -1;
};
