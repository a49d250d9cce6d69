// The engine's build of the network definitions (networks/net_build.h): an engine holds the
// records as the design side wrote them. No box is laid out (an object keeps the position it
// is given or reads), no object is named, linked to its networks container or filed in a
// folder, code is neither labelled nor stands for a default text, the interface sets stay as
// read, a check covers the definitions (or items) only, the HLA object model keeps neither
// texts nor OMT items and its entries are not edited, and a failed write posts no message (it
// stays a line of the log).
#pragma once

#include "networks/net_box.h"

class EngineNetBuild : public NetBuild {
 public:
  bool laysOutBoxes() const override { return false; }
  bool filesObjects() const override { return false; }
  bool buildsFromCode() const override { return false; }
  bool checksAll() const override { return false; }
  bool editsObjectModel() const override { return false; }
  Database* messageTarget(Database*) const override { return nullptr; }
};

// Registers the engine's build with the network definitions (installEngine() calls it).
void installEngineNetBuild();
