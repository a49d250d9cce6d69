// Test helper: the payload and the record of a feature event (code 1003) as the engine's items
// post them, the texts cut to their fields.
#pragma once

#include <cstring>

#include "link/ring_records.h"
#include "mapfeatures/map_features.h"

inline EvtData featurePayload(int mgrKind, int kind, int code, int itemId, const char* itemName,
                              const char* text, float x = 0, float y = 0, float z = 0,
                              int shape = 0) {
  FeaturePayload p;
  std::memset(&p, 0, sizeof p);
  p.itemId = itemId;
  p.kind = kind;
  p.shape = shape;
  p.mgrKind = mgrKind;
  p.code = code;
  std::strncpy(p.name, itemName, sizeof p.name - 1);
  std::strncpy(p.text, text, sizeof p.text - 1);
  p.x = x;
  p.y = y;
  p.z = z;
  EvtData data;
  std::memcpy(&data, &p, sizeof data);
  return data;
}

inline EvtRecord featureEvent(const char* name, int mgrKind, int kind, int code, int itemId,
                              const char* itemName, const char* text, float x = 0, float y = 0,
                              float z = 0, int shape = 0) {
  EvtRecord e;
  std::memset(&e, 0, sizeof e);
  std::strncpy(e.name, name, sizeof e.name - 1);
  e.code = kFeatureEventPayload;
  e.evt_dt = featurePayload(mgrKind, kind, code, itemId, itemName, text, x, y, z, shape);
  return e;
}
