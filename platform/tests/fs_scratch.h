// A fresh folder for one test of the file layer, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct FsScratch {
  std::filesystem::path dir;
  FsScratch() {
    // mkdtemp writes the final name into this string, so it has to be a modifiable copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "crv_fs_XXXXXX").string();
    dir = mkdtemp(&pattern[0]);
  }
  ~FsScratch() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do. Links
    // inside are removed, not followed.
    std::filesystem::remove_all(dir, ec);
  }
  std::string at(const std::string& rel) const { return (dir / rel).string(); }
  void write(const std::string& rel, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk when write
    // returns.
    std::ofstream(at(rel), std::ios::binary) << text;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(at(rel), std::ios::binary);
    // Keeps a missing file apart from an empty one, which reads as "".
    if (!in) return "<missing>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};
