// Helpers of the scenario, entity and database-query tests: ids drawn in memory (no ID file),
// a capture of the process log, behaviour attachments that name a target object, and the
// attachment hooks that read them.
#pragma once

#include <string>

#include "database/object_seams.h"
#include "dbobj/base.h"
#include "dbobj/base_obj.h"
#include "dbobj/interface_set.h"

// Ids come from memory, starting above `start`; the file mode comes back at the end.
class MemoryIds {
 public:
  explicit MemoryIds(int start = 100);
  ~MemoryIds();
};

// The process log goes to a scratch file while the capture lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::string text();

 private:
  FILE* file_;
  FILE* previous_;
};

// A plain database object for the tests (a note, a target, an attachment).
class TestObject : public Base {
 public:
  TestObject(int type, const char* name) : Base(type, name) {}
  void moveBy(int dx, int dy) override {
    x += dx;
    y += dy;
  }
  void moveTo(int nx, int ny) override {
    x = nx;
    y = ny;
  }
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  Base* duplicate() override;
  void getPos(int, int out[2]) override {
    out[0] = x;
    out[1] = y;
  }
  const char* getCode() override { return nullptr; }
  const char* check() override { return error.empty() ? nullptr : error.c_str(); }

  int x = 0, y = 0;
  Base* target = nullptr;      // what an attachment names
  Base* parent = nullptr;      // nested parent of a target (components)
  std::string error;           // what check answers
  static int alive;
  TestObject* counted();       // counts this object in `alive` until it is destroyed
  ~TestObject() override;

 private:
  bool counted_ = false;
};

// A database object with an interface set (a component or data model of an entity's
// models, or an attachment whose variables take part in bindings).
class InterfaceObject : public PlainObj {
 public:
  InterfaceObject(int type, const char* name) : PlainObj(type, name), set(this, name) {}
  void moveBy(int, int) override {}
  void moveTo(int, int) override {}
  int isInside(int, int, int, int) override { return 0; }
  Base* pick(int, int, int) override { return nullptr; }
  Base* duplicate() override { return nullptr; }
  void getPos(int, int out[2]) override { out[0] = out[1] = 0; }
  UsrInterface* getInterface() override { return &set; }
  UsrInterface set;
};

// Attachment hooks over TestObject attachments; installed for the scope.
class TestAttachmentHooks : public AttachmentHooks {
 public:
  TestAttachmentHooks();
  ~TestAttachmentHooks() override;
  Base* target(Base* attachment) override;
  const char* targetName(Base* attachment) override;
  int hasParentNamed(Base* target, const char* name) override;
  void registerHook(Base* attachment) override;
  int registered = 0;

 private:
  AttachmentHooks* previous_;
};
