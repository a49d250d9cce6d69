// Double-byte code pages through iconv (see code_page.h).
#include "platform/code_page.h"

#include <iconv.h>

#include <cstdio>
#include <cstring>

namespace {

char g_name[32] = "CP936";
iconv_t g_cd = reinterpret_cast<iconv_t>(-1);

// Lead-byte ranges of the double-byte pages; single-byte pages have none.
bool leadByteOf(const char* page, unsigned char b) {
  if (!strcmp(page, "CP932") || !strcmp(page, "SHIFT_JIS") || !strcmp(page, "SJIS"))
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  if (!strcmp(page, "CP936") || !strcmp(page, "GBK") || !strcmp(page, "GB2312") ||
      !strcmp(page, "CP949") || !strcmp(page, "CP950") || !strcmp(page, "BIG5"))
    return b >= 0x81 && b <= 0xFE;
  return false;
}

iconv_t converter() {
  // Opened on first use, since the default page never passes through codePageSet; a failed open
  // leaves the -1 marker, so the next call tries again.
  if (g_cd == reinterpret_cast<iconv_t>(-1)) g_cd = iconv_open("UTF-32LE", g_name);
  return g_cd;
}

}  // namespace

int codePageSet(const char* name) {
  // The name must fit g_name with its terminator, so 31 characters at most.
  if (!name || !*name || strlen(name) >= sizeof g_name) return 0;
  // Opened before the old descriptor is closed, so a refused name leaves both g_cd and g_name as
  // they were.
  iconv_t cd = iconv_open("UTF-32LE", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    fprintf(stderr, "unknown code page %s; keeping %s\n", name, g_name);
    return 0;
  }
  if (g_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(g_cd);
  g_cd = cd;
  snprintf(g_name, sizeof g_name, "%s", name);
  // leadByteOf compares case-sensitively with upper-case names: "gbk" stored unchanged would have
  // no lead bytes.
  for (char* p = g_name; *p; p++)
    if (*p >= 'a' && *p <= 'z') *p = char(*p - 'a' + 'A');
  return 1;
}

const char* codePageName() { return g_name; }

bool codePageIsLeadByte(unsigned char byte) { return leadByteOf(g_name, byte); }

uint32_t codePageToUnicode(uint32_t code) {
  // ASCII codes bypass iconv, so they resolve even when no converter opens.
  if (code < 0x80) return code;
  iconv_t cd = converter();
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  char in[2];
  size_t inLeft;
  if (code > 0xFF) {
    in[0] = char((code >> 8) & 0xFF);
    in[1] = char(code & 0xFF);
    inLeft = 2;
  } else {
    in[0] = char(code);
    inLeft = 1;
  }
  unsigned char out[8] = {0};
  char* ip = in;
  char* op = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  // Exactly one UTF-32 unit must come out and all input be used; a lone lead byte fails here and
  // gives 0.
  if (iconv(cd, &ip, &inLeft, &op, &outLeft) == size_t(-1) || inLeft != 0 ||
      sizeof out - outLeft != 4)
    return 0;
  // In CP936, 0xB0A1 goes in as B0 A1 and comes out as 4A 55 00 00, giving 0x554A on a host of
  // either byte order.
  return uint32_t(out[0]) | (uint32_t(out[1]) << 8) | (uint32_t(out[2]) << 16) |
         (uint32_t(out[3]) << 24);
}
