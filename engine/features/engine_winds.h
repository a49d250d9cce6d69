// The engine's wind manager: its zones start without a name and keep an empty one when they
// are added or read (a tube made by newTube is still named "Tube_<count + 1>"). Each scenario
// of an engine owns one (installEngineWinds, from installEngine()).
#pragma once

#include "navigation/wind_mgr.h"

class EngineWindMgr : public WindMgr {
 public:
  void nameNewZone(WindZone* zone) override;
  bool needsUniqueName(const WindZone* zone) const override;
  WindMgr* makeEmpty() const override;
};

// Every scenario built afterwards owns an EngineWindMgr.
void installEngineWinds();
