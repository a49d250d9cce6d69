// The HLA manager of the networks container: the stand-in manager's federation settings and
// code sections (database/network_standins.h) with the real federate settings and object
// model (HlaDef) and the OMT document with its items (OmtDef). Federation items and folders
// are still refused on reading.
#pragma once

#include "database/network_standins.h"
#include "networks/hla_def.h"
#include "networks/omt_def.h"

class HlaList : public network_standins::HlaManager {
 public:
  HlaList() {
    omt.settings = &def;
    clear();
  }
  network_standins::HlaSettings& settings() override { return def; }

  // Emptied with the database: the stand-in's part, the settings with the model, the OMT
  // items.
  void clearAll() {
    clear();
    omt.clear();
  }

  HlaDef def;
  OmtDef omt;

 protected:
  int readSettings(RecordIn& in, int v) override { return def.read(in, v); }
  void writeOmt(FILE* f) override { omt.write(f); }
  int readOmt(RecordIn& in, int v) override { return omt.read(in, v); }
};
