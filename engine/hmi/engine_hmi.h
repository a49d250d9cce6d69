// The engine's HMI member and root. An engine takes no sprite plug-in and reads no sprite file:
// its managers come with the runtime export, made by the generated factory
// (setSpriteMgrFactory). Its root keeps no current list or selection of its own making, draws
// each sprite itself, collects no text, always writes its managers into the runtime export and
// reads them back, and saves the files of every manager that holds sprites (deleting none).
// installEngineHmi() makes this member the database's HMI member.
#pragma once

#include <cstdio>
#include <string>

#include "hmi/hmi_member.h"
#include "hmi/sprite_mgr.h"

class OpenGlLib;

class EngineHmiSprites : public HmiSprites {
 public:
  std::string collectText(int what) override;
  void drawSprite(Sprite* sprite, OpenGlLib* context) override;
  void managerDetached(SpriteMgr* manager) override;
  int listNewSprite(Sprite* sprite) override;
  void dropSelected(Sprite* sprite) override;
  int saveSprites(const char* folder, const char* base) override;
  int writeRt(FILE* f, int drawMode) override;
  int readRt(FILE* f, const char* what) override;
};

class EngineHmiMember : public HmiMember {
 public:
  EngineHmiMember();
  // The drawing context only: an engine takes no plug-in.
  void bindDrawContext(OpenGlLib* drawContext, Array<SpriteConfig>* plugins) override;

 protected:
  int loadOwnSprites(int version, const char* folder) override;
  void importOldSprites() override {}
};

// Registers EngineHmiMember as the database's HMI member.
void installEngineHmi();
