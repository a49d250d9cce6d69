// Event rings in their own blocks.
#include "link/rt_events.h"

#include <climits>
#include <cstring>

#include "core/shared_memory.h"
#include "link/field_texts.h"
#include "link/shared_word.h"

// Every early return leaves the ring unbound, because the old binding is dropped first and only
// the final bind sets a new one.
int RtEvents::attach(UpdSharedMem* upd, const char* name, int capacity) {
  detach();
  if (!upd || capacity < 2) return 0;
  // The capacity comes from the settings: a block's length is an int.
  constexpr int kMostEvents = INT_MAX / static_cast<int>(sizeof(EvtRecord));
  if (capacity > kMostEvents) {
    linkLog("Event ring %s of %d events refused: a block holds at most %d\n", name ? name : "sim",
            capacity, kMostEvents);
    return 0;
  }
  int32_t key = linkKey("CRV_IFC_SHMKEY", IFC_DEFAULT_KEY);
  linkLog("using CRV_IFC_SHMKEY 0x%08x\n", static_cast<unsigned>(key));
  const bool gui = name && std::strcmp(name, "gui") == 0;
  EvtRingHeader* header = gui ? &upd->gui_events : &upd->sim_events;
  // Key 0 stays private for both rings.
  if (gui && key != 0) key = static_cast<int32_t>(static_cast<uint32_t>(key) + GUI_EVENTS_KEY_STEP);
  int how = 0;
  void* block = SharedMemMgr::connect(key, capacity * static_cast<int>(sizeof(EvtRecord)), &how);
  if (!block) {
    linkLog("Cannot connect/create the %s event ring (key 0x%08x)\n", gui ? "gui" : "sim",
            static_cast<unsigned>(key));
    return 0;
  }
  SharedMemList::add(key, gui ? "gui" : (name ? name : "sim"), block);
  // Under key 0 the slots are private, yet the header lives in the update block and may still hold
  // indexes from earlier use. Treating the block as created zeroes them.
  const bool created = how == SHM_HOW_CREATED || key == 0;
  return bind(header, block, SharedMemMgr::usableLength(block), capacity, created);
}

int RtEvents::bind(EvtRingHeader* header, void* slots, int blockBytes, int capacity,
                   bool created) {
  detach();
  if (!header || !slots || blockBytes <= 0) return 0;
  // Whole events only: 24576 bytes hold 50 events of 484 bytes, and the 376 left over stay unused.
  const int inBlock = blockBytes / static_cast<int>(sizeof(EvtRecord));
  if (inBlock < 2) return 0;
  int size;
  if (created) {
    size = capacity < inBlock ? capacity : inBlock;
    wordStore(&header->capacity, size);
  } else {
    // Both sides wrap their indexes at this stored size, so it wins over the requested one: with
    // 50 stored and 80 asked, the ring stays at 50 and only a log line results.
    size = wordLoad(&header->capacity);
    if (size < 2 || size > inBlock) {
      linkLog("RtEvents: header capacity %d does not fit its block of %d events: ring reset\n",
              size, inBlock);
      size = inBlock;
      wordStore(&header->capacity, size);
      // Indexes kept under an unusable capacity say nothing reliable about the slots, so the
      // ring's bind is made to zero them.
      created = true;
    } else if (size < capacity) {
      linkLog("Cannot increase Event Pool!\nRestart Corvane with the current database!\n");
    }
  }
  header_ = header;
  // Records are copied up to reserved, 476 of each slot's 484 bytes; the slot stride remains 484.
  ring_.bind(&header->write, &header->read, &header->pending, slots, sizeof(EvtRecord),
             offsetof(EvtRecord, reserved), size, created);
  return ring_.bound() ? 1 : 0;
}

void RtEvents::detach() {
  ring_.unbind();
  header_ = nullptr;
}

int RtEvents::push(const char* name, const char* name2, const EvtData* payload, int code,
                   int value, int* pending) {
  // Suppressed writes report success and the current count, so the engine's callers carry on as if
  // the event had been queued.
  if (side_ == LINK_ENGINE && engineWritesSuppressed()) {
    if (pending) *pending = ring_.pending();
    return 1;
  }
  if (!ring_.bound()) {
    if (pending) *pending = 0;
    return 0;
  }
  EvtRecord event;
  std::memset(&event, 0, sizeof event);
  putFieldText(event.name, sizeof event.name, name);
  putFieldText(event.name2, sizeof event.name2, name2);
  if (payload) std::memcpy(&event.evt_dt, payload, sizeof event.evt_dt);
  event.code = code;
  event.value = value;
  // Not expendable: a full ring sends the event to the overflow stack. The count reported below
  // covers the ring alone, without stacked events.
  ring_.push(&event, false);
  if (pending) *pending = ring_.pending();
  return 1;
}

const EvtRecord* RtEvents::pop() {
  if (!popInto(&last_)) return nullptr;
  std::memset(last_.reserved, 0, sizeof last_.reserved);
  terminateEventTexts(&last_);
  return &last_;
}

void RtEvents::reset() {
  ring_.resetIndexes();
  // Stacked events would otherwise enter the emptied ring at the next push or flush.
  ring_.clearStack();
}

void terminateEventTexts(EvtRecord* event) {
  if (!event) return;
  // Must come first, since the strcmp calls below need a terminated name.
  endFieldTexts(event->name, event->name2);
  EvtData& data = event->evt_dt;
  // The payload is a union, so code or name decides which member's texts may be terminated; ending
  // the wrong member's would overwrite other data.
  if (event->code == EVT_INFO_CODE) endFieldTexts(data.message.value);
  if (std::strcmp(event->name, "_NewEnt") == 0 || std::strcmp(event->name, "_CloneEnt") == 0) {
    endFieldTexts(data.new_ent.name, data.new_ent.catg, data.new_ent.base);
  }
  if (event->code == 1010) endFieldTexts(data.layer_update.path);
}
