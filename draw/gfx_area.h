// GfxArea: the drawable screen area that the map area (TerrainRep) and the HMI root (HmiRep)
// derive from: window position, a second position, pixel size and its larger side, design
// size, zoom, the pan and shift offsets (pixels) and the window centre. This is the base with
// its plain behaviour; the map and HMI subsystems override what they need. Eleven virtual
// operations in a fixed slot order; getType is abstract.
#pragma once

#include <cstdint>
#include <cstdio>

class GfxArea {
 public:
  int32_t posX = 100, posY = 100;
  int32_t pos2X = 100, pos2Y = 100;
  int32_t width = 100, height = 100;
  int32_t maxSide = 100;
  int32_t designWidth = 300, designHeight = 200;
  float zoom = 1.0f;
  float panY = 0, panX = 0;      // pan offsets
  float shiftY = 0, shiftX = 0;  // further offsets added to the pan offsets
  float centreY = 50, centreX = 50;

  GfxArea() = default;
  virtual ~GfxArea() = default;

  virtual int getType() = 0;
  // width, height and the larger side; returns the larger side.
  virtual int setSize(int w, int h);
  virtual void setPlacement(int x, int y, int dw, int dh);
  virtual void setDesignSize(int dw, int dh);
  virtual void setPosition2(int x, int y);
  // Half the pixel size on the design side; (0, 0) in an engine.
  virtual void updateCentre();
  // zoom = h / designHeight (the first argument is not used).
  virtual void setZoomFromHeight(int ignored, int h);
  // The four view-offset setters, in declaration order of the offsets.
  virtual void setPanY(float v);
  virtual void setPanX(float v);
  virtual void setShiftY(float v);
  virtual void setShiftX(float v);

  // Offsets 0, zoom 1, then setSize with the current size and updateCentre (both virtual).
  void resetView();

  // Four "%d\t%d\n" lines: (width, height), (designWidth, designHeight), (posX, posY),
  // (pos2X, pos2Y).
  void write(FILE* f) const;
  // The lines of a file of that version: (width, height); above 198 the design size; above
  // 240 the two positions, above 282 as integer lines, else as "%f\t%f\n" pairs cut to
  // integers (the second pair only above 280). 0 when a line is missing or malformed: what
  // was read before stays, the rest keeps its values.
  int read(FILE* f, int version);
};
