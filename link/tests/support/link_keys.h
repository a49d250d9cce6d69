// Test helpers of the engine link: keys of this test process for the four blocks (set in the
// environment, removed afterwards) and a full release of the link so that each test starts
// with nothing attached. Free of other helpers, so that any test program can include it.
#pragma once

#include <cstdio>

#include "core/shared_memory.h"
#include "core/tests/support/child_process.h"
#include "link/link_attach.h"
#include "platform/environment.h"
#include "platform/shared_memory.h"

// Sets CRV_RTC/UPD/IFC/ENT_SHMKEY to keys of this process (slots base .. base+3, IFC+50 free).
inline void setLinkKeys(int base) {
  const char* names[4] = {"CRV_RTC_SHMKEY", "CRV_UPD_SHMKEY", "CRV_IFC_SHMKEY", "CRV_ENT_SHMKEY"};
  for (int i = 0; i < 4; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(testKey(base + i)));
    envSet(names[i], text);
  }
}

inline void removeLinkKeys(int base) {
  for (int i = 0; i < 4; ++i) shmRemoveKey(testKey(base + i));
  shmRemoveKey(static_cast<int32_t>(static_cast<uint32_t>(testKey(base + 2)) + 50));
}

// Forgets every block of the link in this process.
inline void releaseLink() {
  rtGraphics.detach();
  rtMonitor.detach();
  simInterface.detach();
  guiInterface.detach();
  simEvents.detach();
  guiEvents.detach();
  entityPool.detach();
  rtc_shm = nullptr;
  upd_shm = nullptr;
  engineAutostart = 0;
  SharedMemMgr::releaseAll();
}
