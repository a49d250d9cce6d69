// File and shell helpers of the tools' tests: a scratch folder removed with what it holds,
// whole files read and written, and a shell command's output with its status.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <stdlib.h>
#include <sys/wait.h>

// A scratch folder, removed with what it holds.
struct Scratch {
  std::string dir;
  Scratch() {
    char tmpl[] = "/tmp/tool_test_XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~Scratch() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string file(const std::string& name) const { return dir + "/" + name; }
};

// The whole file ("" when it cannot be read).
inline std::string readFile(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

// Writes the bytes as the whole file; false when it cannot be written.
inline bool writeFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

inline bool fileExists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// Output of a shell command and its status; the command runs with /bin/sh.
inline std::string commandOutput(const std::string& cmd, int* status = nullptr) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}
