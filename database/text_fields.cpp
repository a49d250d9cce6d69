#include "database/text_fields.h"

#include <cctype>
#include <cstdarg>
#include <cstring>

#include "core/text_io.h"

int textAtEnd(FILE* f) {
  if (!f) return 1;
  int c;
  while ((c = fgetc(f)) != EOF) {
    if (!isspace(c)) {
      ungetc(c, f);
      return 0;
    }
  }
  return 1;
}

int textReadToken(FILE* f, char* dst, size_t size) {
  if (textAtEnd(f)) return 0;
  textCopy(dst, fileReadString(f), size);
  return 1;
}

void textCopy(char* dst, const char* src, size_t size) {
  if (!dst || size == 0) return;
  if (!src) src = "";
  size_t n = strlen(src);
  if (n >= size) n = size - 1;
  memcpy(dst, src, n);
  dst[n] = 0;
}

int textReadIntsTo(FILE* f, std::initializer_list<int*> targets) {
  int got = 0;
  for (int* target : targets) {
    int value = 0;
    if (fscanf(f, "%d", &value) != 1) break;
    if (target) *target = value;
    got++;
  }
  // The rest of the line (its end) is consumed by the next scan's leading whitespace skip.
  return got;
}

int textScanLine(FILE* f, int expected, const char* format, ...) {
  char line[1024];
  if (!fileReadFilledLine(f, line, sizeof line)) return 0;
  va_list ap;
  va_start(ap, format);
  int got = vsscanf(line, format, ap);
  va_end(ap);
  return got == expected;
}
