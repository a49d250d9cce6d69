// Writing generated text.
#include "codegen/text/gen_out.h"

#include <cstdarg>
#include <cstring>

#include "codegen/codegen.h"
#include "core/code_shortcuts.h"

void genPut(FILE* f, const char* text) {
  if (f && text) std::fputs(text, f);
}

void genPut(FILE* f, const std::string& text) {
  if (f) std::fwrite(text.data(), 1, text.size(), f);
}

void genPrint(FILE* f, const char* format, ...) {
  if (!f) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(f, format, args);
  va_end(args);
}

std::string genReplace(const char* text, const char* pattern, const char* replacement) {
  std::string out = text ? text : "";
  if (!pattern || !*pattern) return out;
  const size_t n = std::strlen(pattern), m = std::strlen(replacement);
  // The search goes on behind the inserted text, so a replacement that contains the pattern cannot
  // loop: "a" to "aa" turns "aba" into "aabaa".
  for (size_t at = out.find(pattern); at != std::string::npos; at = out.find(pattern, at + m))
    out.replace(at, n, replacement);
  return out;
}

std::string genExpand(const char* text) {
  if (!text || !*text) return "";
  // expandCodeShortcuts takes a writable buffer; the copy keeps the caller's text unchanged.
  std::string copy = text;
  const char* expanded = expandCodeShortcuts(&copy[0]);
  return expanded ? expanded : "";
}

std::string cLiteral(const char* text) {
  std::string out;
  if (!text) return out;
  for (const char* p = text; *p; p++) {
    // Where char is signed, bytes from 0x80 up would be negative and fall into the octal branch;
    // as unsigned they pass unchanged.
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char esc[8];
          // An octal escape ends after three digits, so a digit that follows stays separate: byte
          // 1 before "2" gives \0012.
          std::snprintf(esc, sizeof esc, "\\%03o", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

// The pieces are joined with nothing between them: with marker "//", "a //x\nb //y" gives "xy". A
// second marker on the same line is kept as text.
std::string extractComments(const char* text, const char* marker) {
  std::string out;
  if (!text || !marker || !*marker) return out;
  const size_t n = std::strlen(marker);
  for (const char* at = std::strstr(text, marker); at; at = std::strstr(at, marker)) {
    at += n;
    const char* end = at;
    while (*end && *end != '\n' && *end != '\r') end++;
    out.append(at, end);
    at = end;
  }
  return out;
}
