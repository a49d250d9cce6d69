// Field readers of the map-area body (see map_text.h).
#include "maps/map_text.h"

#include <cctype>
#include <cstdarg>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/text_io.h"
#include "core/wcoord.h"

// Reads text records one field at a time and turns the first bad one into a lasting failure. line
// and token do the reading, coord chains three line calls, and fail logs the field and clears ok_.
// With ok_ at 0 the readers return 0 without touching the file, so a caller can chain reads and
// test only the last result. The free functions write tokens and log lines and list the paths to
// try for a layer file.
int MapIn::fail(const char* field) {
  if (ok_ && logFile)
    std::fprintf(logFile, "%s: cut short or malformed at %s; nothing of it was taken\n", what_,
                 field);
  ok_ = 0;
  return 0;
}

int MapIn::line(const char* field, int count, const char* fmt, ...) {
  if (!ok_) return 0;
  char text[512];
  if (!f_ || !fileReadFilledLine(f_, text, sizeof text)) return fail(field);
  va_list args;
  va_start(args, fmt);
  const int got = std::vsscanf(text, fmt, args);
  va_end(args);
  // The count must match exactly: "4 5" read for three values gives 2 and fails.
  if (got != count) {
    if (ok_ && logFile)
      std::fprintf(logFile, "%s: \"%.60s\" is not the %s line\n", what_, text, field);
    return fail(field);
  }
  return 1;
}

int MapIn::token(const char* field, std::string* out) {
  if (!ok_) return 0;
  if (!f_) return fail(field);
  int c;
  while ((c = std::getc(f_)) != EOF && std::isspace(c)) {
  }
  if (c == EOF) return fail(field);
  // The first non-blank character goes back so that fileReadString sees the whole token.
  std::ungetc(c, f_);
  *out = fileReadString(f_);
  return 1;
}

int MapIn::coord(const char* field, WCoord* c) {
  if (!ok_) return 0;
  double x = 0, y = 0, z = 0;
  int type = 0, zone = 0, letter = 0;
  float third = 0;
  if (!line(field, 3, "%lf %lf %lf", &x, &y, &z) ||
      !line(field, 3, "%d %d %d", &type, &zone, &letter) || !line(field, 1, "%f", &third))
    return 0;
  // c is changed only once the three lines are read, so a failure leaves it as it was.
  c->x = x;
  c->y = y;
  c->z = z;
  c->zone = static_cast<int16_t>(zone);
  c->letter = static_cast<int16_t>(letter);
  // Type 120 with x 48.5 and y 11.2 fits the degree ranges and becomes WC_LLA; with x 4500000 it
  // becomes WC_XYZ.
  if (type >= 0 && type <= 99)
    c->ctype = type;
  else
    c->ctype = (x >= -180.0 && x <= 180.0 && y >= -90.0 && y <= 90.0) ? WC_LLA : WC_XYZ;
  return 1;
}

void mapWriteToken(FILE* f, const std::string& text) { fileWriteString(f, text.c_str()); }

void mapLogV(const char* format, va_list args) {
  FILE* out = logFile ? logFile : stderr;
  std::vfprintf(out, format, args);
  std::fputc('\n', out);
  std::fflush(out);
}

void mapLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  mapLogV(format, args);
  va_end(args);
}

std::vector<std::string> layerFileTries(const char* file, const char* folder) {
  const std::string name = pathGetName(file);
  std::vector<std::string> tries = {file};
  if (const char* data = getCorvaneData()) tries.push_back(std::string(data) + "/" + folder + "/" + name);
  tries.push_back("./" + name);
  return tries;
}
