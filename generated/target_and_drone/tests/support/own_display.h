// Test helper: an X server of the test's own (Xvfb, 1280 x 1024 x 24), so that windows of other
// programs on the shared display (which may carry the same title) are not taken for the
// engine's. While it lives, DISPLAY names it in this process and in the programs it starts.
#pragma once

#include <string>

class OwnDisplay {
 public:
  OwnDisplay();
  // The server stopped, DISPLAY given back.
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  bool ready() const { return !name_.empty(); }
  // ":N", or the reason it could not be started.
  const std::string& name() const { return name_; }
  const std::string& error() const { return error_; }

 private:
  int pid_ = 0;
  std::string name_, error_, previous_;
  bool hadPrevious_ = false;
};
