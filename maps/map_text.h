// Reading the map-area body field by field. Every read checks that its line is there and
// holds all its values; the first miss names the field in the process log and makes every
// later read fail too, so that a body cut short loads nothing. Writing uses the plain
// formats (fprintf, fileWriteString, WCoord::write).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

class WCoord;

class MapIn {
 public:
  MapIn(FILE* f, const char* what) : f_(f), what_(what) {}

  // One line scanned with fmt (scanf conversions); fails unless all count values convert.
  int line(const char* field, int count, const char* fmt, ...)
      __attribute__((format(scanf, 4, 5)));
  // A token line (fileReadString); fails at the end of the file.
  int token(const char* field, std::string* out);
  // The three lines of a WCoord ("%f\t%f\t%f", "%d\t%d\t%d", "%f"); a type outside 0..99 is
  // guessed as WCoord::read does.
  int coord(const char* field, WCoord* c);
  // Records a failure (a value the body cannot take); always 0.
  int fail(const char* field);
  int ok() const { return ok_; }
  FILE* file() const { return f_; }

 private:
  FILE* f_;
  const char* what_;
  int ok_ = 1;
};

// A token line; empty or null text is written "***" (fileWriteString).
void mapWriteToken(FILE* f, const std::string& text);

// One line in the process log (standard error when there is none).
void mapLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mapLogV(const char* format, va_list args);
// Where a layer file is looked for: the path, the data folder's layer folder with the file
// name, the current folder with the file name.
std::vector<std::string> layerFileTries(const char* file, const char* folder);
