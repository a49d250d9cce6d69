/*
 * Creates a uniquely named folder with mkdtemp, resolves names inside it for byte-exact reads and
 * writes, and deletes the whole tree on destruction.
 */
#include "core/tests/support/scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/fs.h"

ScratchDir::ScratchDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/crv_test_XXXXXX";
  // mkdtemp fills in the six X characters in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back(0);
  if (mkdtemp(buf.data())) dir = buf.data();
}

ScratchDir::~ScratchDir() {
  // dir stays empty when mkdtemp failed; there is then nothing to remove.
  if (!dir.empty()) fsRemoveTree(dir.c_str());
}

std::string ScratchDir::file(const std::string& name) const { return dir + "/" + name; }

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out << bytes;
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
