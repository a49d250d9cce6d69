// The platform status.
#include "engine/models/dyn_status.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/strings.h"
#include "dbobj/interface_set.h"
#include "database/entity.h"
#include "engine/entity/cv_entity.h"

namespace {

// A name's position is its stored code, so the order is fixed; the table lengths are repeated by
// hand in the functions below and must follow any change.
const char* const kCategs[] = {"Land", "Wing", "Surface", "SubSurface", "Helo", "LifeForm",
                               "Site", "Weapon", "ECM/Decoy", "Space", "Other", "Explosive"};
const char* const kTypes[] = {"Unknown",   "Transport", "Ship",     "Helicopter", "Aircraft",
                              "Fighter",   "Submarine", "Infantry", "Truck",      "Tank",
                              "Launcher",  "Building",  "Missile",  "Factory",    "UAV",
                              "Carrier",   "Soldier",   "Civilian", "Torpedo",    "Mine",
                              "Emitter",   "Satellite", "Car",      "Chaff",      "Flare",
                              "Electronic", "Acoustic", "Frigate",  "SmallBoat",  "IED"};
const char* const kDamages[] = {"Fine", "Damaged", "Critical", "Dead"};
const char* const kForces[] = {"Blue", "Red", "White"};
const char* const kIffs[] = {"Friend", "Foe", "Neutral", "Undefined"};

// Returns the first matching position, or -1 for null or unknown text, which lets each caller
// choose its own fallback.
int lookup(const char* const* names, int n, const char* text) {
  if (!text) return -1;
  for (int i = 0; i < n; i++)
    if (strEqual(names[i], text)) return i;
  return -1;
}

}  // namespace

const char* PtfStatus::categName(int c) { return c >= 0 && c < 12 ? kCategs[c] : "--err categ--"; }
const char* PtfStatus::typeName(int t) { return t >= 0 && t < 30 ? kTypes[t] : "--err type--"; }
const char* PtfStatus::damageName(int d) { return d >= 0 && d < 4 ? kDamages[d] : "--err damage--"; }
const char* PtfStatus::forceName(int f) { return f >= 0 && f < 3 ? kForces[f] : "--err force--"; }
const char* PtfStatus::iffName(int f) { return f >= 0 && f < 4 ? kIffs[f] : "--err IFF--"; }

int PtfStatus::categFromName(const char* name) {
  const int i = lookup(kCategs, 12, name);
  if (i >= 0) return i;
  // Other accepted spellings; null and unknown text end up as 0 too, so the result cannot tell
  // them from Land.
  if (name && strEqual(name, "Ground")) return 0;
  if (name && strEqual(name, "Air")) return 1;
  if (name && strEqual(name, "Sub-Surface")) return 3;
  if (name && strEqual(name, "Life-Form")) return 5;
  return 0;
}

int PtfStatus::typeFromName(const char* name) {
  // "Frigate" is read back as the name it is written with.
  const int i = lookup(kTypes, 30, name);
  if (i >= 0) return i;
  if (name && strEqual(name, "Land")) return 7;
  return 0;
}

int PtfStatus::damageFromName(const char* name) {
  const int i = lookup(kDamages, 4, name);
  return i >= 0 ? i : 0;
}

int PtfStatus::forceFromName(const char* name) {
  const int i = lookup(kForces, 3, name);
  if (i >= 0) return i;
  if (name && strEqual(name, "Neutral")) return 2;
  return 0;
}

int PtfStatus::iffFromName(const char* name) {
  // Only three names are searched: Undefined and unknown text both fall through to 3.
  const int i = lookup(kIffs, 3, name);
  return i >= 0 ? i : 3;
}

PtfStatus::PtfStatus() = default;
PtfStatus::~PtfStatus() = default;

int PtfStatus::init(int phase, MData*) {
  // Only INIT restores full health; a restart that skips INIT keeps it.
  if (phase == INIT) setFine();
  return 0;
}

void PtfStatus::setDefault() {
  categ = 0;
  type = 1;
  force = 0;
  lid = 1;
  shield = 0;
  ghost = 0;
}

void PtfStatus::setUserData(UsrInterface* u) {
  if (!u) return;
  CInterface* c = memberInterface(u, "PtfStatus");
  if (!c) return;
  // Turns a missing value into text, because strcmp and atoi below must not get null. Each field
  // is therefore overwritten, present in the data or not.
  auto value = [c](const char* name) {
    const char* v = c->getValue(name);
    return v ? v : "";
  };
  categ = categFromName(value("categ"));
  type = typeFromName(value("type"));
  std::snprintf(subtype, sizeof subtype, "%s", value("subtype"));
  damage = damageFromName(value("damage"));
  force = forceFromName(value("force"));
  // Runs after force is read, so Foe wins over it; other iff texts change nothing.
  if (std::strcmp(value("iff"), "Foe") == 0) force = 1;
  lid = std::atoi(value("lid"));
  shield = std::atoi(value("shield"));
  // Keeps the factor in applyDamage between 0 and 1; a shield above 100 would turn hits into
  // healing.
  if (shield < 0) shield = 0;
  if (shield > 100) shield = 100;
  ghost = strMeansTrue(value("ghost")) ? 1 : 0;
}

void PtfStatus::update(const char* text) {
  if (text) push(83, text);
  startUpdate("PtfStatus");
  Cv_DataModel::update("categ", categName(categ));
  Cv_DataModel::update("type", typeName(type));
  if (subtype[0]) Cv_DataModel::update("subtype", subtype);
  // Goes through the virtual getter, so a derived class can report another level.
  Cv_DataModel::update("damage", damageName(getDamage()));
  Cv_DataModel::update("force", forceName(force));
  Cv_DataModel::update("lid", trimInt(lid));
  Cv_DataModel::update("shield", trimInt(shield));
  Cv_DataModel::update("ghost", ghost ? "Yes" : "No");
  endUpdate();
}

// The level is stored as given. A health of 0 or more is taken as it is, neither clamped nor
// matched to the level; a negative one asks for a random health within the level's band.
void PtfStatus::setDamage(int level, int newHealth) {
  damage = level;
  if (newHealth >= 0) {
    health = newHealth;
    return;
  }
  switch (level) {
    case 0: randomFine(); break;
    case 1: randomDamaged(); break;
    case 2: randomCritical(); break;
    case 3: randomDead(); break;
    default: break;
  }
}

// The four draws give 65 to 100, 30 to 59, 10 to 24 and 0 to 4, each inside the band that
// applyDamage maps to the same level.
void PtfStatus::randomFine() { health = std::rand() % 36 + 65; }
void PtfStatus::randomDamaged() { health = std::rand() % 30 + 30; }
void PtfStatus::randomCritical() { health = std::rand() % 15 + 10; }
void PtfStatus::randomDead() { health = std::rand() % 5; }

void PtfStatus::setFine() {
  damage = 0;
  health = 100;
}

void PtfStatus::setHealth(int h) {
  health = h;
  // A hit of 0 clamps the value and derives the level: 130 becomes 100 and Fine, -5 becomes 0 and
  // Dead.
  applyDamage(0, false);
}

void PtfStatus::applyDamage(int amount, bool useShield) {
  float x = static_cast<float>(amount);
  // With shield 25 a hit of 10 becomes 7.5, which rounds up to 8, so health 100 falls to 92.
  if (useShield) x = (1.0f - static_cast<float>(shield) / 100.0f) * static_cast<float>(amount);
  int n = static_cast<int>(x);
  if (x - static_cast<float>(n) >= 0.5f) n++;
  health -= n;
  if (health < 0) health = 0;
  if (health > 100) health = 100;
  damage = health >= 60 ? 0 : health >= 25 ? 1 : health >= 5 ? 2 : 3;
}

bool PtfStatus::isOpponent(PtfStatus* other) {
  if (!other) return false;
  // Force 2 is neutral: it opposes nobody and nobody opposes it.
  return force != other->force && force != 2 && other->force != 2;
}

bool PtfStatus::isOpponent(Cv_Entity* other) {
  if (!other) return false;
  if (PtfStatus* s = other->getStatus()) return isOpponent(s);
  std::printf("%s needs getStatus() defined to use isOpponent()!\n",
              other->db && other->db->name ? other->db->name : "");
  return false;
}

// The result points into a static string that the next successful call overwrites, so a caller
// that keeps the name must copy it.
const char* statusSymbolName(int categ, int type, int force) {
  static std::string symbol;
  const char* base = nullptr;
  switch (categ) {
    case 0: base = type == 9 ? "Artillery" : type == 7 ? "Infantry" : "Ground"; break;
    case 1: base = "Plane"; break;
    case 2: base = type == 15 ? "LandingShip" : "Frigate"; break;
    case 3: base = "Submarine"; break;
    case 4: base = "Helicopter"; break;
    case 5: base = "Civilian_Male"; break;
    // Only types Building and Emitter have a symbol here; other sites give null.
    case 6: base = type == 11 ? "Building" : type == 20 ? "Radar" : nullptr; break;
    case 7:
    case 8: base = "Missile"; break;
    case 10: base = "Force"; break;
    default: base = nullptr; break;
  }
  if (!base) return nullptr;
  const char* suffix = force == 1 ? "_Hostile" : force == 0 ? "_Friend" : force == 2 ? "_Neutral" : nullptr;
  if (!suffix) return nullptr;
  // Neutral life forms borrow the friendly symbol: category 5 with force 2 gives
  // Civilian_Male_Friend.
  if (categ == 5 && force == 2) suffix = "_Friend";
  symbol = std::string(base) + suffix;
  return symbol.c_str();
}

void PtfStatus::setSymbol(int kind) {
  if (kind != 5) return;
  const char* name = statusSymbolName(categ, type, force);
  // Without a name the entity keeps the symbol it has.
  if (name && entity) entity->setSymbol(kind, name, 0.0f);
}
