// An entity of the benchmarks: no points, no dynamics, body or status, and a step that asks
// for the next one.
#pragma once

#include "core/type_codes.h"
#include "engine/entity/cv_entity.h"

class BenchEntity : public Cv_Entity {
 public:
  explicit BenchEntity(int id) : Cv_Entity(TT_Entity, id) {}
  int init(int, MData*) override { return 0; }
  int tic() override { return AGAIN; }
  const PointRow* getPointTbl() override { return nullptr; }
  Cv_Base* createPoint(int, int, int, int) override { return nullptr; }
  void remoteControl(EvtData&) override {}
  void updateGUI(Cv_Entity*, const char*, const char*) override {}
  int react(Event*) override { return 0; }
  void loadFacts() override {}
  void draw() override {}
  BasicDyn* getDyn() override { return nullptr; }
  PtfBody* getBody() override { return nullptr; }
  PtfStatus* getStatus() override { return nullptr; }
};
