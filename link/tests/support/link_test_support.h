// Test helpers of the engine link: keys of this test process for the four blocks, a capture of
// the process log, a pair of bound rings over private memory, and a full release of the link
// so that each test starts with nothing attached.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/log_file.h"
#include "core/shared_memory.h"
#include "core/tests/support/child_process.h"
#include "platform/environment.h"
#include "link/link_attach.h"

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

// Sends the process log to a temporary file for the life of the object.
class LogCapture {
 public:
  LogCapture() : previous_(logFile), file_(std::tmpfile()) { logFile = file_; }
  ~LogCapture() {
    if (logFile == file_) logFile = previous_;
    if (file_) std::fclose(file_);
  }
  std::string text() const {
    if (!file_) return std::string();
    std::fflush(file_);
    long end = std::ftell(file_);
    std::string out(static_cast<size_t>(end > 0 ? end : 0), '\0');
    std::rewind(file_);
    size_t n = std::fread(&out[0], 1, out.size(), file_);
    out.resize(n);
    std::fseek(file_, 0, SEEK_END);
    return out;
  }
  int count(const std::string& what) const {
    const std::string all = text();
    int n = 0;
    for (size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1)) ++n;
    return n;
  }

 private:
  FILE* previous_;
  FILE* file_;
};
