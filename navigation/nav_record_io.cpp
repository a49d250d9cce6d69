/*
 * Converts single record fields to text and back for the navIo templates, whose call order is the
 * file layout. The reader picks a field's form by file version. Its failures collect in the shared
 * RecordIn, which ok() reports.
 */
#include "navigation/nav_record_io.h"

#include <cstdlib>
#include <cstring>

#include "core/text_io.h"
#include "dbobj/base_item.h"

// Null text clears the field, and the tail is zeroed too: "KLAX" into width 3 leaves "KL" and one
// zero.
void navCopyText(char* field, size_t n, const char* text) {
  if (n == 0) return;
  size_t len = text ? strnlen(text, n - 1) : 0;
  if (len) memcpy(field, text, len);
  memset(field + len, 0, n - len);
}

int procKindRef(int procKind) {
  switch (procKind) {
    case PK_Sid: return NRK_Sid;
    case PK_Star: return NRK_Star;
    case PK_Approach: return NRK_Approach;
    case PK_Final: return NRK_Final;
    default: return 0;
  }
}

void NavWriter::writeText(const char* field, size_t n) {
  std::string text(field, strnlen(field, n));
  fileWriteString(f_, text.c_str());
}

void NavWriter::coord(WCoord& c, bool latLon) {
  line();
  if (latLon && !c.isType(WC_LLA)) {
    WCoord copy;
    c.convertedCopy(copy, WC_LLA);
    copy.write(f_);
  } else {
    c.write(f_);
  }
}

void NavReader::readText(char* field, size_t n) {
  std::string text;
  if (in_.token(&text, "text field", n)) navCopyText(field, n, text.c_str());
}

// The character of a line of its own (files before version 120): line ends are skipped, the
// byte 0xA3 reads as a blank.
int NavReader::rawChar() {
  if (!in_.ok()) return 0;
  FILE* f = in_.file();
  // Held as int so that EOF stays distinct from byte 0xFF.
  int c = fgetc(f);
  while (c == '\n' || c == '\r') c = fgetc(f);
  if (c == EOF) return in_.fail("character field"), 0;
  return c == 0xA3 ? ' ' : c;
}

void NavReader::mark(int16_t& m) {
  if (v_ >= 120) {
    in_.num(&m, "mark");
  } else {
    m = rawChar() == '1' ? 1 : 0;
  }
}

void NavReader::chr(char& c) {
  if (v_ >= 120) {
    int16_t value = 0;
    // The writer prints a signed value, so byte 0xA3 is stored as -93 and the mask gives 163 back.
    if (in_.num(&value, "character field")) c = (char)(value & 0xff);
  } else {
    c = (char)rawChar();
  }
}

void NavReader::seq(int16_t& s) {
  if (v_ >= 107) {
    in_.num(&s, "sequence");
    return;
  }
  std::string text;
  if (in_.token(&text, "sequence")) s = (int16_t)atoi(text.c_str());
}

void NavReader::coord(WCoord& c, bool latLon) {
  (void)latLon;
  // Before version 128 nothing is consumed and c keeps its value.
  if (v_ >= 128) pointCoord(c);
}

void NavReader::pointCoord(WCoord& c) {
  if (in_.ok() && !c.read(in_.file())) in_.fail("position");
}
