// The path helpers the database's source files share: the last component of a path and two
// paths joined by one slash. Internal to the database folder.
#pragma once

#include <string>

namespace database_internal {

inline std::string lastComponent(const char* path) {
  std::string s = path ? path : "";
  while (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  size_t p = s.find_last_of("/\\");
  return p == std::string::npos ? s : s.substr(p + 1);
}

inline std::string joinPath(const std::string& a, const std::string& b) {
  std::string s = a;
  while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  if (s.empty()) return b;
  return s + "/" + b;
}

}  // namespace database_internal
