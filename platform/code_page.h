// The ANSI code page of double-byte text (default "CP936", simplified Chinese GBK): which bytes
// lead a two-byte character, and the Unicode value of a character code (lead * 256 + trail, or
// a single byte). Conversions go through the C library's iconv. One thread uses these.
#pragma once

#include <cstdint>

// Selects the code page by its iconv name ("CP936", "CP950", "CP932", "CP949", or a single-byte
// page such as "CP1252"); 1, or 0 when iconv does not know it (the old page stays).
int codePageSet(const char* name);
// The current code page's name.
const char* codePageName();
// True when the byte starts a two-byte character in the current code page.
bool codePageIsLeadByte(unsigned char byte);
// Unicode scalar value of a character code of the current page; 0 when it has none.
uint32_t codePageToUnicode(uint32_t code);
