#include "core/identifiers.h"

#include <cstring>

#include "core/temp_strings.h"

char* strToIdentifier(const char* name, const char* extra) {
  if (name == nullptr) return nullptr;
  char* out = strGetNew((int)strlen(name));
  if (out == nullptr) return nullptr;
  char* w = out;
  for (const char* r = name; *r; r++) {
    char c = *r;
    if (c == '<' || c == '>' || c == '#' || c == '\r' || c == '\n') continue;
    if (c == ' ' || c == '-' || c == '/' || c == '.' || c == ',' || c == ';' || c == '\t')
      c = '_';
    else if (c == '&')
      c = 'n';
    // The extra characters apply last, to the text as changed so far (an '&' already 'n').
    if (extra != nullptr && std::strchr(extra, c) != nullptr) c = '_';
    *w++ = c;
  }
  *w = '\0';
  return out;
}
