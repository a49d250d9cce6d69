// `Cv_Winds`: the runtime side of a scenario's wind manager: one runtime zone per area and
// tube (made by the generated factories), lookups for user code, and the wind at a position
// (summed over the tubes, the first covering area alone). One simulation thread.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "core/wcoord.h"

class WindArea;
class WindMgr;
class WindTube;
class WindZone;

struct WindVector {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

class Cv_WindZone {
 public:
  Cv_WindZone(int id, WindZone* zone) : id(id), db(zone) {}
  virtual ~Cv_WindZone() = default;
  // 1 when the zone's name equals the text exactly.
  virtual int isNamed(const char* name);
  virtual const char* getName();

  int32_t id;
  WindZone* db;
};

class Cv_WindArea : public Cv_WindZone {
 public:
  Cv_WindArea(int id, WindArea* zone);
  WindArea* area() const;
};

class Cv_WindTube : public Cv_WindZone {
 public:
  Cv_WindTube(int id, WindTube* zone);
  WindTube* tube() const;
};

class Cv_Winds {
 public:
  Cv_Winds();
  ~Cv_Winds();
  Cv_Winds(const Cv_Winds&) = delete;
  Cv_Winds& operator=(const Cv_Winds&) = delete;

  void build(WindMgr* manager);
  void activate() {}
  void deactivate() {}
  void refresh();
  // Type 116 areas, 117 tubes; null for any other type.
  Cv_WindZone* find(int type, const char* name);
  Cv_WindZone* findByName(const char* name);
  Cv_WindZone* findById(int id);
  // The wind blowing to (x east, y north; z 0) at the position; the zero vector where no zone
  // covers it.
  WindVector* tubeWindAt(WindVector* out, const WCoord& p);
  WindVector* areaWindAt(WindVector* out, const WCoord& p);

  WindMgr* mgr = nullptr;
  Array<Cv_WindArea> areas;
  Array<Cv_WindTube> tubes;
};
