// Interface message ring.
#include "link/rt_interface.h"

#include <cstring>

#include "link/field_texts.h"
#include "link/shared_word.h"

// Carries messages of a code and three texts over one of two shared rings, which attach picks by
// name. The report count lives in the same header but apart from the ring, so push does not raise
// it; the sender calls addReport and the receiver takeReport. While detached, header_ is null and
// the count reads 0.
void RtInterface::attach(UpdSharedMem* upd, const char* name, bool created) {
  detach();
  if (!upd || !name) return;
  IfcMessage* slots = nullptr;
  if (std::strcmp(name, "gui") == 0) {
    header_ = &upd->gui_interface;
    slots = upd->gui_interface_slots;
  } else if (std::strcmp(name, "sim") == 0) {
    header_ = &upd->sim_interface;
    slots = upd->sim_interface_slots;
  } else {
    return;
  }
  ring_.bind(&header_->write, &header_->read, &header_->pending, slots, sizeof(IfcMessage),
             sizeof(IfcMessage), RING_SLOTS, created);
  // bind is handed only the index words, so the report count needs its own reset.
  if (created) wordStore(&header_->reports, 0);
}

void RtInterface::detach() {
  ring_.unbind();
  header_ = nullptr;
}

int RtInterface::push(int code, const char* name, const char* value, const char* extra) {
  if (side_ == LINK_ENGINE && engineWritesSuppressed()) return 1;
  if (!ring_.bound()) return 0;
  IfcMessage message;
  message.code = code;
  putFieldText(message.value, sizeof message.value, value);
  putFieldText(message.extra, sizeof message.extra, extra);
  putFieldText(message.name, sizeof message.name, name);
  ring_.push(&message, false);
  return 1;
}

const IfcMessage* RtInterface::pop() {
  if (!popInto(&last_)) return nullptr;
  endFieldTexts(last_.value, last_.extra, last_.name);
  return &last_;
}

int RtInterface::reports() const { return header_ ? wordLoad(&header_->reports) : 0; }

void RtInterface::addReport() {
  if (header_) wordAdd(&header_->reports, 1);
}

int RtInterface::discardQueued() {
  if (header_) wordStore(&header_->reports, 0);
  return ring_.discardQueued();
}

void RtInterface::takeReport() {
  // Both processes change this word, so the test and the decrement are one atomic step and the
  // count cannot be taken below zero here.
  if (header_) wordDecrementIfPositive(&header_->reports);
}
