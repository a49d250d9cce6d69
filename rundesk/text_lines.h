// Reads a text file line by line for the catalogue and build-error readers: each line is cut to
// limit characters (the rest of a longer line is skipped), line end kept when it fits.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Calls f(const char* line) for every line; false when the file does not open.
template <class F>
bool eachTextLine(const std::string& path, size_t limit, F f) {
  FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return false;
  std::vector<char> line(limit + 1);
  while (std::fgets(line.data(), static_cast<int>(line.size()), in)) {
    const size_t n = std::strlen(line.data());
    if (n == limit && line[n - 1] != '\n') {
      int c;
      while ((c = std::fgetc(in)) != EOF && c != '\n') {
      }
    }
    f(static_cast<const char*>(line.data()));
  }
  std::fclose(in);
  return true;
}
