// A viewer (type code 65): a box of the viewer diagram that owns one viewer definition
// (viewer_def.h) and says whether the front end takes part in generation. Its name comes from
// its kind ("OSG", "OSG2" ...). Geometry in diagram pixels: the centre of the box, its size
// (100 x 60) and the half extents the box operations test (set by a drawing front end).
// Record: the definition's record, "%d\t%d\t%d\t%d\t%d\n" x, y, width, height, enabled, then
// the coded-object part.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dbobj/base_obj.h"

class ViewerDef;
class ViewerList;
struct MonRecord;

class Viewer : public PlainObj {
 public:
  // Disabled, empty name, a definition of the kind (none for a code that is not a kind).
  Viewer(int x, int y, int kind);
  // Shown; a copy of src (its definition copied into one of this viewer's own) when given.
  explicit Viewer(const Viewer* src);
  ~Viewer() override;

  void clear() override;
  int write(FILE* f) override;
  // 1 done; 0 with a diagnostic when cut short or malformed.
  int read(FILE* f, int version) override;
  void generate(FILE* f, int section) override;
  const char* check() override;
  int relink() override;
  void unlink(Base* obj) override;
  void saveValues() override;
  void restoreValues() override;
  int isOn() override { return enabled; }
  int isOff() override { return !enabled; }
  void fitSize() override;
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  int decHighlight() override;
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;
  const char* getCode() override { return BaseObj::getCode(); }

  // Copies the coded-object part and the geometry and flags into dst, which gets the id -1
  // and a copy of this definition of its own.
  void copyWithDef(Viewer* dst);
  // "Console" ... "Titan", "???" without a definition.
  const char* kindName() const;
  int kind() const;
  // Corner n (1 to 4) of the box; the corner within 10 pixels of (x, y), else -1.
  void cornerPos(int n, int out[2]) const;
  int hitCorner(int x, int y) const;

  ViewerDef* definition = nullptr;   // owned
  ViewerList* list = nullptr;        // the list that holds it (link)
  int16_t x = 0, y = 0, width = 100, height = 60;
  int16_t enabled = 0;
  int16_t shown = 0;
  int16_t viewerMark = 0;
  int16_t halfWidth = 0, halfHeight = 0;
  int16_t dragHandle = 0;
  int16_t dragDx = 0, dragDy = 0;
};
