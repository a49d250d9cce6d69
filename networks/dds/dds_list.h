// DDS topics (Topic, type 146) and the DDS manager (TopicList, "DDS", 145) of the networks
// container. A topic is published (direction 0) or subscribed (1) by the generated engine: user
// code, a rate, an identifier (80-byte field, no spaces) and a detached box of 60 x 35. The
// manager holds a runtime code block, a disabled flag, two folder trees (sent and received
// topics), the data types (TopicDefList) and the topics; its section goes into the database
// file or "dds.db" (data types inline) and into ".dds" exchange files (without them). Single
// topics travel in ".pkt" files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/rates.h"
#include "database/record_io.h"
#include "dbobj/base_item.h"
#include "dbobj/base_obj.h"
#include "dbobj/code_item.h"
#include "dbobj/folder.h"
#include "dbobj/obj_list.h"
#include "networks/dds/dds_types.h"
#include "networks/net_box.h"
#include "networks/net_manager.h"

class TopicList;

class Topic : public CopiedItem<Topic, NetItem<PlainObj>> {
 public:
  Topic(int x, int y, const char* name);
  explicit Topic(Topic* source);

  int write(FILE* f) override;
  // 1 read; 0 with a diagnostic when the record is cut short or malformed.
  int read(FILE* f, int version) override;
  void moveBy(int dx, int dy) override;
  void moveTo(int px, int py) override;
  void getPos(int corner, int out[2]) override;
  int relink() override;
  int update() override { return 1; }
  const char* check() override { return nullptr; }
  const char* checkData() override { return nullptr; }
  int hitSide(int px, int py) override { return hitHandle(this, px, py, 1, 4); }
  int onRuntimeMsg(MonRecord* msg) override;
  int onRuntimeMsgTyped(MonRecord* msg) override;
  void fitSize() override;
  int isOn() override { return !disabled; }
  int isOff() override { return disabled; }
  int isDetached() override { return 1; }
  const char* defaultInit() override;
  const char* defaultSource() override;
  const char* defaultVariables() override;

  void copyInto(Topic* target);
  void placeDefault();
  void placeAt(int px, int py);
  void updateOutline();
  int exportFile(const char* path);
  int importFile(const char* path, const char* ext);

  RateDef rate{1.0f};
  std::string identifier;  // 80-byte field, no spaces
  int16_t disabled = 0, flagA = 0, flagB = 1, direction = 0, once = 0, mark = 0;
  int x = 0, y = 0, width = 60, height = 35;
  NetPoint outline[6];
  int dragState = 0;
  TopicList* owner = nullptr;
};

class TopicList : public NodeManager<TopicList, Topic, TopicDefList> {
 public:
  TopicList();
  ~TopicList() override;

  Base* findByTypeId(int type, int id);
  int remove(Base* obj);
  void deselectAll();
  void clearMarks();
  const char* check();
  const char* checkData();
  int searchCode(const char* pattern, const char* replacement, int replace, int nameOnly,
                 GfxObjList* hits);
  void addToCounters(int value) {
    counters[0] += value;
    counters[1] += value;
  }

  CodeItem runtime;
  int counters[2] = {0, 0};

 protected:
  void writeSettings(FILE* f) override;
  int readSettings(RecordIn& in, int v) override { return in.code(&runtime, v, "runtime code"); }
  void freeSettings() override { runtime.freeText(); }
};

// The DDS manager of a networks link (null: the current database's), or null.
TopicList* ddsManagerOf(Base* networks);
