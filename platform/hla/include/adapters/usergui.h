// Helpers the generated federate ambassadors call beside the engine's services: text between the
// RTI's wide strings and the engine's narrow ones (one byte a character; wider characters become
// '?'), the two-argument prefix test and the random draw of a slave's synchronisation label.
// wstring2char returns a buffer of a ring of 64 of its own: the text stays valid for the next 63
// calls; copy it to keep it.
#pragma once

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

inline char* wstring2char(std::wstring const& text) {
  static std::string ring[64];
  static unsigned next = 0;
  std::string& out = ring[next++ % 64];
  out.clear();
  for (wchar_t c : text) out += (c > 0 && c < 256) ? (char)c : '?';
  return &out[0];
}

inline std::wstring char2wstring(const char* text) {
  std::wstring out;
  if (text)
    for (const char* p = text; *p; p++) out += (wchar_t)(unsigned char)*p;
  return out;
}

inline std::wstring string2wstring(std::string const& text) { return char2wstring(text.c_str()); }
inline void string2wstring(std::wstring& out, std::string const& text) { out = char2wstring(text.c_str()); }

// The text starts with the pattern, blanks before it allowed, case ignored; an empty pattern
// matches nothing.
inline bool strStartWith(const char* pattern, const char* text) {
  if (!pattern || !text || !*pattern) return false;
  while (*text == ' ' || *text == '\t') text++;
  for (; *pattern; pattern++, text++)
    if (std::tolower((unsigned char)*pattern) != std::tolower((unsigned char)*text)) return false;
  return true;
}

// A whole number from low to high, both included.
#ifndef RANDOM
#define RANDOM(low, high) ((low) + std::rand() % ((high) - (low) + 1))
#endif
