// The display settings of the navigation reference data, as the database's navigation record
// and the ".rnav" file keep them: 34 toggles on six lines and twelve symbol definitions of
// eight lines each, led by their version ("130" when written).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "database/navigation_db_part.h"
#include "database/orbit_seam.h"

class RecordIn;

// The colour of a symbol definition made while no database is loaded, and always in an engine.
constexpr int kNavSymbolColour = 0x222222;
// The colour a new symbol definition takes: on the design side the loaded database's display
// colour when there is one; an engine never takes it from the database or the GUI.
int navSymbolDefaultColour();

// One list's display settings, in the eight-line form.
struct NavSymbol {
  int code = 0, kind = 0, word1 = 0, word2 = 0;
  float size = 1.0f;
  std::string format, name, path;  // picture type, name, picture path
  int pictureFlag = 0;
  int16_t short5 = 10;
  float minScale = 1.0f, floats5[3] = {0.2f, 20.0f, 1.0f};
  int int5 = 0;
  int16_t short5b = 0;
  int16_t modeShort = 0, displayMode = 0, short6 = 0;
  int colour = kNavSymbolColour;
  int16_t short7a = 4, short7b = 0;
  float floats7[2] = {1.0f, 0.08f};
  int16_t short8 = 0;
  float float8 = 1.0f;

  // A picture path with an extension is kept with its extension in capitals as the picture
  // type; a name is kept unless empty or a number.
  void setPicture(const std::string& picture);
  void setName(const std::string& text);
  void write(FILE* f) const;
  // v: the version of the display settings.
  int read(RecordIn& in, int v);
};

// Symbol lists: navaids, waypoints, holdings, airports, routes, SIDs, STARs, approaches,
// finals, runways, regions, restricted areas.
enum NavSymbolList {
  NavSymNavaids, NavSymWaypoints, NavSymHoldings, NavSymAirports, NavSymRoutes, NavSymSids,
  NavSymStars, NavSymApproaches, NavSymFinals, NavSymRunways, NavSymRegions, NavSymRestricted,
  NavSymCount
};

struct NavDisplaySettings {
  static constexpr int kToggleCount = 34;

  // The ten toggles of known role on, the navaid and waypoint pictures set, every colour
  // navSymbolDefaultColour().
  NavDisplaySettings();
  // The texts of the symbol definitions released (the picture flags stay).
  void releaseTexts();
  void write(FILE* f) const;
  // dv: the database version, or -1 for a ".rnav" file. The settings' own version (which
  // governs the data that follows), or 0 after a diagnostic. The binary toggle forms of
  // versions before 120 are refused.
  int read(RecordIn& in, int dv);

  int16_t toggles[kToggleCount] = {};
  NavSymbol symbols[NavSymCount];
};

// What follows the flight plans in the database's navigation record (the navigation container
// writes the reference data and its plans itself): from database version 383 "0" orbits, the
// orbit-list flag and the satellite catalogue's name and file; orbits above 0 are refused with
// a message.
// With an orbit holder registered (database/orbit_seam.h) the orbits are the holder's: their
// count, records and list flag take the place of "0" and the flag, and it loads the catalogue
// named here; the name and file are written back as read.
struct NavRecordTail {
  NavRecordTail() : orbits(makeOrbitHolder()) {}
  // What follows the plans (their count and list flag): the orbits and the catalogue.
  void writeAfterPlans(FILE* f) const;
  int readAfterPlans(RecordIn& in, int dv);

  int orbitListLocked = 0;
  std::string catalogueName, cataloguePath;
  std::unique_ptr<OrbitHolder> orbits;  // null while no orbit subsystem is registered
};

// A navigation part with the record tail: forwards the database's bookkeeping, the run and
// the drawing to the tail's orbits. Parts that override one of these call it here too.
class NavTailPart : public NavigationDbPart {
 public:
  void clear() override;
  void setDatabase(Database* db) override;
  void relink() override;
  void renewIds() override;
  void updateAll() override;
  void saveValues() override;
  void restoreValues() override;
  int countObjects() override;
  Base* findObject(int type, int id) override;
  Base* findSelected(int type) override;
  void addSelected(GfxObjList* out) override;
  int countSelected() override;
  void unselectAll() override;
  void unlinkObject(Base* object) override;
  int removeObject(Base* object) override;
  void draw(OpenGlLib* context) override;
  OrbitHolder* orbitHolder() override { return tail.orbits.get(); }

  NavRecordTail tail;  // flight plans, orbits, satellite catalogue
};
