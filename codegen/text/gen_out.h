// Writing generated text: every line goes straight to the stream (no work buffer, so a line
// of any length is written whole), and texts put into string literals are escaped.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Writes text unchanged (nothing for null).
void genPut(FILE* f, const char* text);
void genPut(FILE* f, const std::string& text);
// A formatted line.
void genPrint(FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Every occurrence of pattern in text replaced by replacement ("" for a null text).
std::string genReplace(const char* text, const char* pattern, const char* replacement);
// A user code text with the code shortcuts expanded ("" for null).
std::string genExpand(const char* text);

// The text a writer puts into a stream, formatted in memory (no file touched).
template <class Fn>
std::string genFormatted(Fn fn) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  if (!f) return std::string();
  fn(f);
  std::fclose(f);
  std::string out(buffer ? buffer : "", size);
  std::free(buffer);
  return out;
}
