/*
 * Backs the scenario and entity tests with ids from memory, log capture, a plain database object
 * and hooks that resolve attachments. MemoryIds, LogCapture and TestAttachmentHooks change
 * process-wide state in their constructors and undo it in their destructors, so instances of one
 * kind must be nested, not interleaved.
 */
#include "object_test_env.h"

#include <cstdio>
#include <cstring>

#include "core/id_counter.h"
#include "core/log_file.h"

MemoryIds::MemoryIds(int start) {
  setIdMode(1);
  setIdCounter(start);
}

MemoryIds::~MemoryIds() { setIdMode(0); }

LogCapture::LogCapture() : file_(tmpfile()), previous_(logFile) { logFile = file_; }

LogCapture::~LogCapture() {
  logFile = previous_;
  if (file_) fclose(file_);
}

std::string LogCapture::text() {
  if (!file_) return "";
  fflush(file_);
  // The position is the text's length, since writing happens at the end; the seek below returns
  // there so that further log lines do not overwrite earlier ones.
  long end = ftell(file_);
  std::string out((size_t)end, '\0');
  rewind(file_);
  size_t n = fread(&out[0], 1, (size_t)end, file_);
  out.resize(n);
  fseek(file_, 0, SEEK_END);
  return out;
}

int TestObject::alive = 0;

Base* TestObject::duplicate() {
  TestObject* copy = new TestObject(type, name);
  copy->x = x;
  copy->y = y;
  copy->target = target;
  copy->parent = parent;
  copy->error = error;
  // A copy counts in alive only if its source did.
  if (counted_) copy->counted();
  return copy;
}

TestObject* TestObject::counted() {
  if (!counted_) {
    counted_ = true;
    alive++;
  }
  return this;
}

TestObject::~TestObject() {
  if (counted_) alive--;
}

TestAttachmentHooks::TestAttachmentHooks() : previous_(attachmentHooks()) {
  setAttachmentHooks(this);
}

TestAttachmentHooks::~TestAttachmentHooks() { setAttachmentHooks(previous_); }

Base* TestAttachmentHooks::target(Base* attachment) {
  TestObject* t = dynamic_cast<TestObject*>(attachment);
  return t ? t->target : nullptr;
}

const char* TestAttachmentHooks::targetName(Base* attachment) {
  Base* t = target(attachment);
  return t ? t->name : nullptr;
}

int TestAttachmentHooks::hasParentNamed(Base* t, const char* name) {
  TestObject* o = dynamic_cast<TestObject*>(t);
  // Starts at the parent, so the target's own name does not match. A parent that is no TestObject
  // is still compared, then ends the walk.
  for (Base* p = o ? o->parent : nullptr; p; p = dynamic_cast<TestObject*>(p) ? dynamic_cast<TestObject*>(p)->parent : nullptr)
    if (p->name && name && strcmp(p->name, name) == 0) return 1;
  return 0;
}

void TestAttachmentHooks::registerHook(Base* attachment) {
  (void)attachment;
  registered++;
}
