// WatchRep: a watcher of a logic diagram (type code 73, tag "Wch"): a lamp whose code runs
// once a second (period 30 base ticks) in the engine and returns ON or OFF; while an engine
// runs, runtime messages switch the lamp between its ON colour (65280) and OFF colour
// (10066329) and show a display text beside it. A watcher links to nothing. Lamp colour and
// display text are run-time state only and never written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "core/type_codes.h"
#include "dbobj/pointless_obj.h"
#include "core/rates.h"

class WatchRep : public PointlessObj {
 public:
  static constexpr int kOnColour = 65280;
  static constexpr int kOffColour = 10066329;
  static constexpr int kDisplayWidth = 127;

  WatchRep(int x, int y, const char* name);
  explicit WatchRep(WatchRep* source);   // BaseObj part, rate, settings, position, lamp; id -1
  ~WatchRep() override;

  void clear() override;   // the logic forgets the watcher
  // Rate line, BaseObj record, "%d\t%d\t%d\t%d\t%d\t%d\t%d\n" size, setting, x, y, ON and OFF
  // colour, off switch.
  int write(FILE* f) override;
  int read(FILE* f, int version) override;   // 1 done; 0 with a diagnostic when cut short
  void moveBy(int dx, int dy) override;
  void moveTo(int x, int y) override;
  int isInside(int x1, int y1, int x2, int y2) override;
  Base* pick(int x, int y, int mode) override;
  Base* duplicate() override;
  void getPos(int spot, int out[2]) override;   // 0 centre, 1 lower right corner
  const char* check() override;
  void describe(std::ostream& report) override;
  int hitSide(int x, int y) override;   // 0 within 10 pixels of the centre
  int decHighlight() override;
  int onRuntimeMsg(MonRecord* msg) override;        // lamp OFF, text emptied
  int onRuntimeMsgTyped(MonRecord* msg) override;   // lamp ON, text from the message
  void fitSize() override { size = 15; }
  int isOn() override { return offSwitch == 0 ? 1 : 0; }
  int isOff() override { return offSwitch; }
  const char* defaultSource() override;

  static int isPort(int port) { return port == 0 || port == 1 ? 1 : 0; }

  // Fields.
  RateDef rate;
  int32_t size = 15;
  int32_t offSwitch = 0;
  int32_t setting = 0;
  int32_t onColour = kOnColour;
  int32_t offColour = kOffColour;
  int32_t x = 0, y = 0;
  int32_t lampColour = kOffColour;
  char display[kDisplayWidth + 1] = {0};
};

extern const char* const WATCHER_DEFAULT_SOURCE;
