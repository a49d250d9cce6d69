// The HMI as a database member: what the database, its checks, its runtime export and the code
// generator ask of the HMI beyond the record every member keeps. hmi/ implements it; the
// database reaches it through Database::hmiPart(), null while the member is not the HMI's (no
// HMI: no sprites, no windows, the runtime export's empty sprite section).
#pragma once

#include <cstdio>

#include "database/db_parts.h"

class BaseItem;
class RtEvents;

class HmiDbPart : public DbPart {
 public:
  // Its section at the end of the runtime export: the sections of the sprite managers;
  // drawMode is the database's HMI drawing mode. read: 1 read, 0 refused or cut short (a
  // diagnostic names "what").
  virtual int writeRuntimeSprites(FILE* f, int drawMode) = 0;
  virtual int readRuntimeSprites(FILE* f, const char* what) = 0;
  // The ring the sprites report their events on (not owned; null: none).
  virtual void setEventRing(RtEvents* ring) = 0;
  // The name and height of its window when it has exactly one, else null.
  virtual const char* singleWindowName(int* height) = 0;
  // The sprite of that name in its sprite manager of that kind, or null.
  virtual BaseItem* findSprite(int kind, const char* name) = 0;
  // The sprite libraries' use counts zeroed, then one use per manager holding sprites.
  virtual void countSpriteUse() = 0;
  // 1 when it draws on its own (forces its own drawing).
  virtual int drawsOnItsOwn() = 0;
  // Sprites held, of every kind and of one kind.
  virtual int spriteCount() = 0;
  virtual int spriteCountOfKind(int kind) = 0;
};
