// The helpers the database's source files share: the last component of a path, two paths
// joined by one slash, the name order of sorted lists and the short temporary texts of
// unique names. Internal to the database folder.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "core/temp_strings.h"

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

// The order of two named objects by their names in the current locale (no name: "").
template <class T>
int compareByName(T* a, T* b) {
  return strcoll(a && a->name ? a->name : "", b && b->name ? b->name : "");
}

// format with a text and a number, in a temporary of at most 80 characters.
inline const char* temp80(const char* format, const char* text, int value) {
  char* s = strGetNew(80);
  snprintf(s, 81, format, text, value);
  return s;
}

}  // namespace database_internal
