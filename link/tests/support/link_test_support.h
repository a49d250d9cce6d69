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
#include "link/tests/support/link_keys.h"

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
