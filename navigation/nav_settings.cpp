/*
 * Writes and reads the navigation display settings, and the orbits and catalogue after the flight
 * plans, as plain text fields. NavDisplaySettings handles the version and the toggles, then has
 * NavSymbol handle one definition after another in a fixed order. The writer has a single form,
 * version 130; the reader uses the version to decide which fields are present, and an absent field
 * keeps the value it had. Reading stops at the first bad field and returns 0, with earlier fields
 * already replaced. NavTailPart passes the database's calls on to the orbit holder, if there is
 * one.
 */
#include "navigation/nav_settings.h"

#include "core/kernel_flavour.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "dbobj/small_types.h"

namespace {
// Toggles on each text line. The sum, 4 + 7 + 6 + 8 + 5 + 4 = 34, must stay equal to kToggleCount,
// because write and read step through the toggle array by these lengths.
constexpr int kToggleLines[6] = {4, 7, 6, 8, 5, 4};
}

// A temporary SymbolDef applies the path rules and its results are copied out, null becoming an
// empty string. pictureFlag is left alone, so a caller that needs it to agree sets it afterwards,
// as the NavDisplaySettings constructor does.
void NavSymbol::setPicture(const std::string& picture) {
  SymbolDef d;
  d.setPath(picture.c_str());
  path = d.path ? d.path : "";
  format = d.format ? d.format : "";
}

void NavSymbol::setName(const std::string& text) {
  SymbolDef d;
  d.setName(text.c_str());
  name = d.name ? d.name : "";
}

// The fields carry no labels, so their order and number must match what read expects at version
// 130. The -911 and 0 fill the two places that read takes into marker and texture and then drops.
void NavSymbol::write(FILE* f) const {
  fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%f\n", code, kind, -911, 0, word1, word2, (double)size);
  fileWriteString(f, format.c_str());
  fileWriteString(f, name.c_str());
  fileWriteString(f, path.c_str());
  fprintf(f, "%d\t%d\t%f\t%f\t%f\t%f\t%d\t%d\n", pictureFlag, short5, (double)minScale,
          (double)floats5[0], (double)floats5[1], (double)floats5[2], int5, short5b);
  fprintf(f, "%d\t%d\t%d\n", modeShort, displayMode, short6);
  fprintf(f, "%d\t%d\t%d\t%f\t%f\n", colour, short7a, short7b, (double)floats7[0],
          (double)floats7[1]);
  fprintf(f, "%d\t%f\n", short8, (double)float8);
}

int NavSymbol::read(RecordIn& in, int v) {
  int marker = 0, texture = 0;
  std::string type, text, picture;
  if (!in.num(&code, "symbol code") || !in.num(&kind, "symbol kind") ||
      !in.num(&marker, "symbol marker") || !in.num(&texture, "texture id") ||
      !in.num(&word1, "symbol word") || !in.num(&word2, "symbol word") ||
      !in.real(&size, "symbol size") || !in.token(&type, "picture type") ||
      !in.token(&text, "symbol name") || !in.token(&picture, "picture path"))
    return 0;
  // The picture type just read is not used: setPicture derives format from the path again.
  setName(text);
  setPicture(picture);
  if (!in.num(&pictureFlag, "picture flag") || !in.num(&short5, "symbol line 5") ||
      !in.real(&minScale, "minimum scale") || !in.real(&floats5[0], "symbol line 5") ||
      !in.real(&floats5[1], "symbol line 5") || !in.real(&floats5[2], "symbol line 5") ||
      !in.num(&int5, "symbol line 5") || !in.num(&short5b, "symbol line 5"))
    return 0;
  if (v >= 105) {
    if (!in.num(&modeShort, "mode") || !in.num(&displayMode, "display mode")) return 0;
    short6 = 0;
    if (v >= 130 && !in.num(&short6, "symbol line 6")) return 0;
    // Below 109 the two modes are taken as flags: nonzero becomes 3, zero becomes 1.
    if (v < 109) {
      modeShort = modeShort ? 3 : 1;
      displayMode = displayMode ? 3 : 1;
    }
  }
  // Version 120 has no colour line, while 111 to 119 and 121 upwards do. Reading one there would
  // swallow the start of the next definition, so at 120 the colour stays as it was.
  if (((v >= 111 && v <= 119) || v > 120) &&
      (!in.num(&colour, "colour") || !in.num(&short7a, "symbol line 7") ||
       !in.num(&short7b, "symbol line 7") || !in.real(&floats7[0], "symbol line 7") ||
       !in.real(&floats7[1], "symbol line 7")))
    return 0;
  if (v > 124 && (!in.num(&short8, "symbol line 8") || !in.real(&float8, "symbol line 8")))
    return 0;
  return 1;
}

int navSymbolDefaultColour() {
  if (kernelIsEngine()) return kNavSymbolColour;
  Database* db = currentDatabase();
  return db ? db->options.displayRecord.colour : kNavSymbolColour;
}

NavDisplaySettings::NavDisplaySettings() {
  const int colour = navSymbolDefaultColour();
  for (NavSymbol& s : symbols) s.colour = colour;
  // The toggles are numbered from 1 here, hence i - 1: number 16 is toggles[15].
  for (int i : {1, 2, 3, 5, 10, 11, 15, 16, 18, 19}) toggles[i - 1] = 1;
  symbols[NavSymNavaids].setPicture("ndb.tga");
  symbols[NavSymWaypoints].setPicture("wpt.tga");
  // Must follow the setPicture calls, since the flag is taken from the path they leave.
  for (NavSymbol& s : symbols) s.pictureFlag = s.path.empty() ? 0 : 1;
}

void NavDisplaySettings::releaseTexts() {
  for (NavSymbol& s : symbols) {
    s.format.clear();
    s.name.clear();
    s.path.clear();
  }
}

void NavDisplaySettings::write(FILE* f) const {
  fprintf(f, "%d\n", 130);
  int t = 0;
  for (int n : kToggleLines) {
    for (int i = 0; i < n; i++) fprintf(f, i ? "\t%d" : "%d", toggles[t++]);
    fprintf(f, "\n");
  }
  // File order, not enum order: runways come before approaches. read takes the definitions in this
  // same order, so the two must change together.
  for (int s : {NavSymNavaids, NavSymWaypoints, NavSymHoldings, NavSymAirports, NavSymRoutes,
                NavSymSids, NavSymStars, NavSymRunways, NavSymApproaches, NavSymFinals,
                NavSymRegions, NavSymRestricted})
    symbols[s].write(f);
}

int NavDisplaySettings::read(RecordIn& in, int dv) {
  int v = 0;
  if (!in.num(&v, "display settings version")) return 0;
  // An engine reads by the settings' own version alone: it is never told the database's.
  const bool engine = kernelIsEngine();
  // Comes before the range check, which would refuse 110. The record is then read by the rules of
  // 120, without a colour line, and 120 is also the version returned to the caller.
  if (v == 110 && dv == 507 && !engine) v = 120;
  if (v < 120 || v > 999999) {
    kernelReport("%s: navigation display settings of version %d (toggles kept in binary "
                 "form) cannot be read by this build\n",
                 dv < 0 ? "reference file" : "database file", v);
    return 0;
  }
  // The third line holds six toggles in databases from 510 on and in reference files
  // above 121, four before; always six in an engine.
  bool sixOnThird = engine || (dv < 0 ? v > 121 : dv >= 510);
  int t = 0;
  for (int line = 0; line < 6; line++) {
    int n = line == 2 && !sixOnThird ? 4 : kToggleLines[line];
    for (int i = 0; i < n; i++)
      if (!in.num(&toggles[t + i], "display toggles")) return 0;
    // Moves on by the full length even after a short line, so later toggles keep their places.
    // With four values on the third line, toggles[11] to toggles[14] are read, 15 and 16 keep
    // their values, and the fourth line starts at 17.
    t += kToggleLines[line];
  }
  for (int s : {NavSymNavaids, NavSymWaypoints, NavSymHoldings, NavSymAirports, NavSymRoutes})
    if (!symbols[s].read(in, v)) return 0;
  if (v > 101) {
    if (!symbols[NavSymSids].read(in, v)) return 0;
    if (v >= 108) {
      if (!symbols[NavSymStars].read(in, v)) return 0;
    } else {
      symbols[NavSymStars] = symbols[NavSymSids];
    }
    if (!symbols[NavSymRunways].read(in, v)) return 0;
  }
  if (v > 102 && !symbols[NavSymApproaches].read(in, v)) return 0;
  // At versions 120 to 125 the finals have no definition in the data and keep their earlier
  // values.
  if (v > 125 && !symbols[NavSymFinals].read(in, v)) return 0;
  if (v >= 106 &&
      (!symbols[NavSymRegions].read(in, v) || !symbols[NavSymRestricted].read(in, v)))
    return 0;
  return v;
}

void NavRecordTail::writeAfterPlans(FILE* f) const {
  if (orbits)
    orbits->write(f);
  else
    fprintf(f, "%d\n%d\n", 0, orbitListLocked);
  fileWriteString(f, catalogueName.c_str());
  fileWriteString(f, cataloguePath.c_str());
}

// Below version 383 nothing is read, the members stay as they are and the answer is still 1.
int NavRecordTail::readAfterPlans(RecordIn& in, int dv) {
  if (dv >= 383) {
    std::string text;
    if (orbits) {
      // The holder reads from the same FILE, so it has to stop exactly where the catalogue name
      // begins.
      if (!orbits->read(in.file(), dv)) return in.fail("orbits");
    } else if (!in.none("orbits") || !in.num(&orbitListLocked, "orbit list flag")) {
      return 0;
    }
    if (!in.token(&text, "satellite catalogue name", 80) ||
        !in.token(&cataloguePath, "satellite catalogue file"))
      return 0;
    // The name is kept, and later written, without spaces: "my list" becomes "my_list".
    for (char& c : text)
      if (c == ' ') c = '_';
    catalogueName = text;
    if (orbits) orbits->loadCatalogue(catalogueName.c_str(), cataloguePath.c_str());
  }
  return 1;
}

// --- NavTailPart ------------------------------------------------------------------------------

void NavTailPart::clear() {
  // NavigationPart::clear calls this after emptying its container, because Navigation::clear does
  // not touch the orbits.
  if (tail.orbits) tail.orbits->clear();
}

void NavTailPart::setDatabase(Database* db) {
  // The base version runs first; the other forwards here call no base version.
  DbPart::setDatabase(db);
  if (tail.orbits) tail.orbits->setDatabase(db);
}

// NavigationPart replaces this with Navigation::update, which relinks the same holder itself, so
// calling both would relink the orbits twice.
void NavTailPart::relink() {
  if (tail.orbits) tail.orbits->relink();
}

void NavTailPart::renewIds() {
  if (tail.orbits) tail.orbits->renewIds();
}

// NavigationPart calls this last, once the reference data are linked and the plans updated.
void NavTailPart::updateAll() {
  if (tail.orbits) tail.orbits->updateAll();
}

void NavTailPart::saveValues() {
  if (tail.orbits) tail.orbits->saveValues();
}

void NavTailPart::restoreValues() {
  if (tail.orbits) tail.orbits->restoreValues();
}

int NavTailPart::countObjects() { return tail.orbits ? tail.orbits->countObjects() : 0; }

Base* NavTailPart::findObject(int type, int id) {
  // In NavigationPart this is the fallback, reached when no plan or plan point matches.
  return tail.orbits ? tail.orbits->findObject(type, id) : nullptr;
}

Base* NavTailPart::findSelected(int type) {
  return tail.orbits ? tail.orbits->findSelected(type) : nullptr;
}

void NavTailPart::addSelected(GfxObjList* out) {
  if (tail.orbits) tail.orbits->addSelected(out);
}

int NavTailPart::countSelected() { return tail.orbits ? tail.orbits->countSelected() : 0; }

void NavTailPart::unselectAll() {
  if (tail.orbits) tail.orbits->unselectAll();
}

void NavTailPart::unlinkObject(Base* object) {
  if (tail.orbits) tail.orbits->unlinkObject(object);
}

int NavTailPart::removeObject(Base* object) {
  return tail.orbits ? tail.orbits->removeObject(object) : 0;
}

void NavTailPart::draw(OpenGlLib* context) {
  if (tail.orbits) tail.orbits->draw(context);
}
