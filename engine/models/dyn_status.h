// `PtfStatus`: the platform status data model of the model library: category, type, free
// subtype, force, and damage (a level and a health from 0 to 100, with a shield absorbing part
// of every hit). Entities return it from `getStatus`.
#pragma once

#include <cstdint>

#include "engine/models/model_member.h"

class PtfStatus : public PlainMember<Cv_DataModel> {
 public:
  PtfStatus();
  ~PtfStatus() override;

  int init(int phase, MData* data) override;
  int tic() override { return 0; }
  void setUserData(UsrInterface* u) override;
  void update(const char* text = nullptr) override;
  void setDefault() override;

  virtual void damageOf(int amount) { applyDamage(amount, true); }
  virtual void setDamage(int level, int newHealth);
  virtual int getDamage() { return damage; }
  virtual int getHealth() { return health; }
  virtual void setHealth(int h);
  virtual void applyDamage(int amount, bool useShield);
  virtual bool isOpponent(PtfStatus* other);
  virtual bool isOpponent(Cv_Entity* other);
  virtual void randomFine();
  virtual void randomDamaged();
  virtual void randomCritical();
  virtual void randomDead();
  virtual void setLid(int value) { lid = value; }
  virtual void setFine();

  void setSymbol(int kind);
  void setForce(int a) { force = a == 1 ? 1 : a == 0 ? 0 : 2; }
  int getForce() const { return force == 1 ? 1 : force == 0 ? 0 : 2; }
  bool isForce(int t) const { return t >= 0 && t <= 2 && force == t; }

  static const char* categName(int code);
  static const char* typeName(int code);
  static const char* damageName(int code);
  static const char* forceName(int code);
  static const char* iffName(int code);
  static int categFromName(const char* name);
  static int typeFromName(const char* name);
  static int damageFromName(const char* name);
  static int forceFromName(const char* name);
  static int iffFromName(const char* name);

  int32_t categ = 0;
  int32_t type = 1;
  char subtype[80] = "";
  int32_t damage = 0;
  int32_t force = 0;
  int32_t lid = 1;
  int32_t shield = 0;
  int32_t ghost = 0;
  int32_t health = 100;
};

// The symbol of kind 5 that setSymbol gives an entity of that category, type and force; null
// when none changes.
const char* statusSymbolName(int categ, int type, int force);
