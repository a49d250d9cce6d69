// Helpers of the viewer tests: a scratch install with the viewer kinds installed, the
// environment variables the kinds read set for the life of a test, and whole-text capture
// of what a writer puts into a stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/kernel_flavour.h"
#include "core/temp_strings.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/object_test_env.h"
#include "hmi/viewers_part.h"

// An environment variable set (or unset with null) for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
    utilCleanup();
  }
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
    utilCleanup();
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};

// The engine flavour for the life of the object.
class EngineFlavour {
 public:
  EngineFlavour() { kernelSetEngine(1); }
  ~EngineFlavour() { kernelSetEngine(0); }
};

// What write puts into a stream.
inline std::string captured(const std::function<void(FILE*)>& write) {
  FILE* f = std::tmpfile();
  write(f);
  std::string text;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

// A stream that reads text (closed by the caller).
inline FILE* streamOf(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { installViewers(); }
  TestInstall install;
  MemoryIds ids{100};
  EnvVar nimbrel{"NIMBREL_DIR", nullptr};
  EnvVar triton{"TRITON_PATH", nullptr};
  EnvVar silver{"SILVERLINING_PATH", nullptr};
  EnvVar delta{"DELTA_ROOT", nullptr};
};
