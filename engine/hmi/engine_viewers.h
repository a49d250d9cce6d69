// The engine's viewer definitions: each kind of hmi/viewer_def.h as the engine holds it. An
// engine reads its viewers from the runtime export, so its definitions take no design default
// (no runtime source, header, configuration file or build folder under the install), write
// nothing for generation, check nothing, are never add-ons and drop the positions of legacy
// 3D records; the GEarth kind keeps the ids of the objects it is handed. installEngineViewers()
// makes them the viewer definitions of the process (setViewerDefMaker).
#pragma once

#include <cstdio>
#include <type_traits>

#include "hmi/viewer_def.h"

class Base;

template <class Kind>
class EngineViewerDef : public Kind {
 public:
  explicit EngineViewerDef(Viewer* owner) : Kind(owner) {}
  void generate(FILE* f, int section) override {
    (void)f;
    (void)section;
  }
  const char* check() override { return nullptr; }
  int isAddOn() override { return 0; }

 protected:
  bool keepsLegacyView() override { return false; }
};

// The GEarth kind: the engine's run hands it the objects whose ids it shows.
class EngineGEarthViewer : public EngineViewerDef<GEarthViewer> {
 public:
  explicit EngineGEarthViewer(Viewer* owner) : EngineViewerDef<GEarthViewer>(owner) {}
  void addObjectId(Base* obj) override;
};

// The engine class of a kind class.
template <class Kind>
using EngineViewerKind = std::conditional_t<std::is_same<Kind, GEarthViewer>::value,
                                            EngineGEarthViewer, EngineViewerDef<Kind>>;

// A new engine definition of the kind owned by owner; null for a code that is not a kind.
ViewerDef* makeEngineViewerDef(int kind, Viewer* owner);

// Makes makeEngineViewerDef the maker of the process's viewer definitions.
void installEngineViewers();
