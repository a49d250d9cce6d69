// `PtfBody`: the platform body data model of the model library: a platform's body dimensions
// and steering geometry, the axle, nose and tail points derived around its entity, and the one
// body outline sent to the map display when the simulation starts. Sizes in metres, the
// steering angle in degrees.
#pragma once

#include <cstdint>

#include "core/wcoord.h"
#include "engine/models/model_member.h"

class PtfBody : public PlainMember<Cv_DataModel> {
 public:
  PtfBody();
  ~PtfBody() override;

  // START (122) and the start of a model for an entity made during the run (112): drawBody.
  int init(int phase, MData* data) override;
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;
  void setDefault() override;
  virtual float getWidth() { return width; }
  virtual float getLength() { return length; }

  float getSize() const;
  // The axle points around the entity as it stands now (only with an entity).
  void updateAxles();
  // Infinite for a steering angle of 0.
  float getTurnRadius() const;
  WCoord aheadOfFrontAxle(double d);
  WCoord behindRearAxle(double d);
  WCoord aheadOfNose(double d);
  WCoord behindTail(double d);
  // The outline (kind 65540) on the graphics ring, once per reset and only when shown.
  void drawBody();

  float width = 0, length = 0, height = 0;
  int32_t show_body = 0;
  float weight = 0;
  float max_steer = 45;
  float f_axle_ofst = 2;
  float r_axle_ofst = -2;
  WCoord eye_pos;
  WCoord frontAxle;
  WCoord rearAxle;
  float hat = 0, tilt = 0;
  uint8_t bodyDrawn = 0;

 private:
  WCoord along(double bearing, double range);
};

// The entity's body (the first `PtfBody` among its models' data models), or null.
class Cv_Entity;
PtfBody* entityBody(Cv_Entity* e);
