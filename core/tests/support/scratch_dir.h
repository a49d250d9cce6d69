// A fresh folder under the system's temporary folder for one test, removed with everything
// in it when the test ends.
#pragma once

#include <string>

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return dir; }
  // dir + "/" + name
  std::string file(const std::string& name) const;
  // Writes bytes exactly as given (binary).
  void write(const std::string& name, const std::string& bytes) const;
  // The file's bytes exactly as stored; empty when missing.
  std::string read(const std::string& name) const;

 private:
  std::string dir;
};
