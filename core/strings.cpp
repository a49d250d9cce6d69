// String operations. Temporaries come from strGetNew; every copy into a fixed-size buffer is
// bounded, so over-long input is cut, never written past the buffer.
#include "core/strings.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/temp_strings.h"

namespace {

const size_t kExplodeFieldMax = 511;  // the explode field buffer is 512 bytes
const size_t kScopedNameMax = 255;    // 256-byte result
const size_t kVersionPartMax = 14;    // 15-byte results
const size_t kNameNumberMax = 79;     // 80-byte static buffers

// The character tests and case changes here are ASCII only and ignore the locale; bytes above 127
// pass through unchanged.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A temporary holding n bytes of s (s may be null when n is 0).
char* tempCopy(const char* s, size_t n) {
  // Keeps n + 1, the size with its terminator, within an int.
  if (n > (size_t)INT_MAX - 1) n = (size_t)INT_MAX - 1;
  char* t = strGetNew((int)n);
  if (t == nullptr) return nullptr;
  if (n > 0) std::memcpy(t, s, n);
  t[n] = '\0';
  return t;
}

char* tempCopy(const std::string& s) { return tempCopy(s.data(), s.size()); }
// Writes no terminator of its own and relies on the block that strGetNew(0) returns.
char* tempEmpty() { return strGetNew(0); }

// Unlike tempCopy the result is a malloc block, so whoever receives it must free it.
char* heapCopy(const char* s, size_t n) {
  char* h = static_cast<char*>(std::malloc(n + 1));
  if (h == nullptr) return nullptr;
  std::memcpy(h, s, n);
  h[n] = '\0';
  return h;
}

// First occurrence of pattern in s, without regard to case.
const char* findNoCase(const char* pattern, const char* s) {
  size_t plen = std::strlen(pattern);
  for (const char* p = s;; p++) {
    // Compares at each position, stopping at the end of s so that no byte past the terminator is
    // read. An empty pattern matches at once, at the start of s.
    size_t k = 0;
    while (k < plen && p[k] != '\0' && lower(p[k]) == lower(pattern[k])) k++;
    if (k == plen) return p;
    if (*p == '\0') return nullptr;
  }
}

bool equalNoCase(const char* a, const char* b) {
  while (*a && *b) {
    if (lower(*a) != lower(*b)) return false;
    a++;
    b++;
  }
  // At least one string has ended here, so the two bytes are equal only when both have.
  return *a == *b;
}

// The field walk of strExplode: calls emit(field, length) for every non-empty field.
template <class Emit>
void explodeWalk(const char* text, char separator, int dropLeadingSpaces, Emit emit) {
  if (text == nullptr) return;
  char field[kExplodeFieldMax + 1];
  size_t len = 0;
  const char* p = text;
  while (*p != '\0') {
    char c = *p;
    // Tested before the newline rule below, so a newline given as separator still splits.
    if (c == separator || c == '\t') {
      if (len > 0) emit(field, len);
      len = 0;
      p++;
      if (c == separator)
        while (*p != '\0' && *p == separator) p++;
      continue;
    }
    p++;
    // Newlines inside a field vanish and join its parts: "a\nb" becomes "ab".
    if (c == '\n') continue;
    // Only blanks at the head of a field are dropped; later ones stay.
    if (dropLeadingSpaces && c == ' ' && len == 0) continue;
    field[len++] = c;
    if (len == kExplodeFieldMax) {  // buffer full: the field is cut, the rest ignored
      emit(field, len);
      return;
    }
  }
  // The last field has no separator after it, so it is emitted here.
  if (len > 0) emit(field, len);
}

// Scans the next word from p; returns its start (null when none) and sets end.
const char* scanWord(const char* p, const char** end) {
  while (*p != '\0' && isWordDelimiter(*p)) p++;
  *end = p;
  if (!(isAlpha(*p) || isDigit(*p) || *p == '#')) return nullptr;
  const char* start = p;
  while (*p != '\0' && !isWordDelimiter(*p)) p++;
  *end = p;
  return start;
}

// Scans the next number of strGetNumber; returns its start (null when none) and sets end.
const char* scanNumber(const char* p, const char** end) {
  while (*p != '\0' && !isDigit(*p) && *p != '-' && *p != '+') p++;
  if (*p == '\0') {
    *end = p;
    return nullptr;
  }
  const char* start = p;
  p++;
  while (isDigit(*p) || *p == '.') p++;
  *end = p;
  return start;
}

// s must be the start of the whole text, not of the current search, or the character before the
// match would go unseen and the tail of a longer word would pass as a word.
bool wholeWordAt(const char* s, const char* at, size_t len) {
  bool before = at == s || isWordDelimiter(at[-1]);
  bool after = at[len] == '\0' || isWordDelimiter(at[len]);
  return before && after;
}

}  // namespace

// ---- Copies, buffers and number texts ----

char* strDup(const char* s) { return s ? tempCopy(s, std::strlen(s)) : nullptr; }

char* strDupTemp(const char* s) { return s ? tempCopy(s, std::strlen(s)) : tempEmpty(); }

char* strDupN(const char* s, int n) {
  if (s == nullptr) return nullptr;
  if (n < 0) n = 0;
  // strnlen reads no more than n bytes, so s needs no terminator within them.
  return tempCopy(s, strnlen(s, (size_t)n));
}

// Fills all n bytes, padding with zeros. When src has n characters or more there is no terminator:
// "abcdef" with n = 3 leaves just 'a', 'b', 'c'.
char* strNCopy(char* dst, const char* src, int n) {
  if (dst == nullptr || n <= 0) return dst;
  std::memset(dst, 0, (size_t)n);
  if (src != nullptr) std::memcpy(dst, src, strnlen(src, (size_t)n));
  return dst;
}

// The copy comes from malloc and belongs to the caller, unlike the temporaries of strDup.
char* strAlloc(const char* s) { return s ? heapCopy(s, std::strlen(s)) : nullptr; }

// size counts the terminator too, so the buffer holds at most size - 1 characters. It starts as an
// empty string.
char* strNewBuffer(int size) {
  if (size <= 0) return nullptr;
  char* b = static_cast<char*>(std::malloc((size_t)size));
  if (b != nullptr) b[0] = '\0';
  return b;
}

char* strFromChar(char c) { return tempCopy(&c, c == '\0' ? 0 : 1); }

char* strFill(int n, char c) {
  if (n <= 0) return tempEmpty();
  char* t = strGetNew(n);
  if (t == nullptr) return nullptr;
  std::memset(t, c, (size_t)n);
  t[n] = '\0';
  return t;
}

char* strSpaces(int n) { return strFill(n > 256 ? 256 : n, ' '); }

// A text shorter than n comes back as the same pointer, not a copy. Otherwise the result has
// exactly n characters: "abcdef" with n = 6 becomes "abc...", since a length equal to n is already
// cut.
char* strEllipsis(const char* s, int n) {
  if (s == nullptr) return nullptr;
  if (n < 3) n = 3;
  size_t len = std::strlen(s);
  if (len < (size_t)n) return const_cast<char*>(s);
  std::string r(s, (size_t)n - 3);
  r += "...";
  return tempCopy(r);
}

char* trimFloat(float value) {
  char buf[64];
  int len = std::snprintf(buf, sizeof buf, "%f", (double)value);
  if (len < 0) len = 0;
  if (len >= (int)sizeof buf) len = (int)sizeof buf - 1;
  // Zeros are stripped only behind a decimal point: "2.500000" becomes "2.5" and "3.000000"
  // becomes "3". Texts without a point, such as "inf", stay as they are.
  if (std::memchr(buf, '.', (size_t)len) != nullptr) {
    while (len > 0 && buf[len - 1] == '0') len--;
    if (len > 0 && buf[len - 1] == '.') len--;
  }
  return tempCopy(buf, (size_t)len);
}

char* trimInt(int value) {
  char buf[24];
  int len = std::snprintf(buf, sizeof buf, "%d", value);
  return tempCopy(buf, (size_t)len);
}

char* trimLong(int32_t value) {
  char buf[24];
  int len = std::snprintf(buf, sizeof buf, "%ld", (long)value);
  return tempCopy(buf, (size_t)len);
}

char* trimBool(int flag) { return strDup(flag ? "true" : "false"); }

// ---- Joining ----

char* strAdd(const char* a, const char* b) {
  size_t la = a ? std::strlen(a) : 0, lb = b ? std::strlen(b) : 0;
  char* t = strGetNew((int)(la + lb));
  if (t == nullptr) return nullptr;
  if (la) std::memcpy(t, a, la);
  if (lb) std::memcpy(t + la, b, lb);
  t[la + lb] = '\0';
  return t;
}

char* strAdd(const char* a, const char* b, const char* c) { return strAdd(strAdd(a, b), c); }

char* strAddChar(const char* s, char c) {
  std::string r = s ? s : "";
  if (c != '\0') r += c;
  return tempCopy(r);
}

// The blank is added only when both parts are non-null; an empty part still gets it, so "" and "x"
// give " x".
char* strJoinBlank(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return strAdd(a, b);
  return strAdd(a, " ", b);
}

// Each "::" in the scope becomes '_' and one more '_' precedes the name: "A::B" and "x" give
// "A_B_x". A single ':' is kept, and without a scope the name stands alone.
char* strScopedName(const char* scope, const char* name) {
  std::string r;
  if (scope != nullptr && scope[0] != '\0') {
    for (const char* p = scope; *p;) {
      if (p[0] == ':' && p[1] == ':') {
        r += '_';
        p += 2;
      } else {
        r += *p++;
      }
    }
    r += '_';
  }
  if (name != nullptr) r += name;
  if (r.size() > kScopedNameMax) r.resize(kScopedNameMax);
  return tempCopy(r);
}

// *var must be null or a malloc block, because it is freed here. Other pointers to the old value
// are invalid after a successful call.
char* strAppendTo(char** var, const char* text) {
  if (var == nullptr) return nullptr;
  size_t lo = *var ? std::strlen(*var) : 0, lt = text ? std::strlen(text) : 0;
  char* n = static_cast<char*>(std::malloc(lo + lt + 1));
  if (n == nullptr) return *var;  // no memory: the old value stays
  if (lo) std::memcpy(n, *var, lo);
  if (lt) std::memcpy(n + lo, text, lt);
  n[lo + lt] = '\0';
  // Freed only after both copies are made, so text may point into the old value.
  std::free(*var);
  *var = n;
  return n;
}

// ---- Comparison and truth words ----

bool strEqual(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  return std::strcmp(a, b) == 0 || equalNoCase(a, b);
}

bool strEqualNoCase(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  return equalNoCase(a, b);
}

// Compares at most n characters and stops at a shared terminator. Neither pointer is checked for
// null. The sign of the result orders the bytes as unsigned, unlike strCompare.
int strCompareNoCase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; i++) {
    const int ca = static_cast<unsigned char>(lower(a[i]));
    const int cb = static_cast<unsigned char>(lower(b[i]));
    if (ca != cb || ca == 0) return ca - cb;
  }
  return 0;
}

// Null sorts first, and two nulls give -1, not 0.
int strCompare(const char* a, const char* b) {
  if (a == nullptr) return -1;
  if (b == nullptr) return 1;
  for (;; a++, b++) {
    // The cast fixes the order on every platform: bytes from 128 up are negative and sort before
    // ASCII.
    signed char x = (signed char)*a, y = (signed char)*b;
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

// The star counts only as the whole pattern; "a*" is compared literally. An empty text matches
// nothing, not even "*".
bool strMatchStar(const char* pattern, const char* text) {
  if (pattern == nullptr || text == nullptr || text[0] == '\0') return false;
  return std::strcmp(pattern, "*") == 0 || std::strcmp(pattern, text) == 0;
}

bool strIsInList(const char* list, const char* text, char separator) {
  if (list == nullptr || text == nullptr) return false;
  // A list without the separator is one pattern compared whole, so its leading blanks are not
  // dropped as they are in a split list.
  if (separator == '\0' || std::strchr(list, separator) == nullptr)
    return strMatchStar(list, text);
  if (text[0] == '\0') return false;
  const size_t length = std::strlen(text);
  bool found = false;
  // The walk cannot be stopped from here, so once a match is found the later fields are just
  // passed over. With ',' the list "a, b" contains "b", because leading blanks are dropped.
  explodeWalk(list, separator, 1, [&](const char* f, size_t n) {
    // strMatchStar of the field, without a copy of it.
    if (!found) found = (n == 1 && f[0] == '*') || (n == length && std::memcmp(f, text, n) == 0);
  });
  return found;
}

// Returns a pointer into one of the arguments, never a copy: the rest of a from the first
// difference, or the rest of b when a ends first. "abc" and "abd" give "c"; "ab" and "abcd" give
// "cd"; equal texts give an empty tail.
char* strDiffFrom(const char* a, const char* b) {
  if (a == nullptr) return const_cast<char*>(b);
  if (b == nullptr) return const_cast<char*>(a);
  size_t i = 0;
  while (a[i] != '\0' && a[i] == b[i]) i++;
  if (a[i] == '\0') return const_cast<char*>(b + i);  // a ended: the rest of b (or its end)
  if (b[i] == '\0') return const_cast<char*>(a + i);
  return const_cast<char*>(a + i);
}

// A null prefix fits any non-null text, whereas strStartWith refuses a null or empty pattern.
bool strBeginsWith(const char* s, const char* prefix) {
  if (s == nullptr) return false;
  if (prefix == nullptr) return true;
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

bool strStartWith(const char* pattern, const char* s, int exact) {
  if (pattern == nullptr || s == nullptr || pattern[0] == '\0') return false;
  const char* p = strFind(pattern, s, exact);
  if (p == nullptr) return false;
  // Only blanks and tabs may stand before the match: "  abc" starts with "abc", "x abc" does not.
  for (const char* q = s; q < p; q++)
    if (*q != ' ' && *q != '\t') return false;
  return true;
}

bool strEndWith(const char* pattern, const char* s, int exact) {
  if (pattern == nullptr || s == nullptr) return false;
  size_t lp = std::strlen(pattern), ls = std::strlen(s);
  // Checked first, or the tail pointer would fall before the start of s.
  if (lp > ls) return false;
  const char* tail = s + ls - lp;
  return exact ? std::strcmp(tail, pattern) == 0 : equalNoCase(tail, pattern);
}

bool strIsWordOf(const char* text, const char* name) {
  if (text == nullptr || name == nullptr) return false;
  // The whole text is compared first, so a name that itself contains blanks can match; the loop
  // below compares single blank-separated words.
  if (std::strcmp(text, name) == 0) return true;
  size_t ln = std::strlen(name);
  for (const char* p = text; *p;) {
    while (*p == ' ') p++;
    const char* start = p;
    while (*p && *p != ' ') p++;
    // Trailing blanks leave an empty last word; the ln > 0 test keeps an empty name from matching
    // it.
    if ((size_t)(p - start) == ln && ln > 0 && std::strncmp(start, name, ln) == 0) return true;
  }
  return false;
}

// Counts the fewest single-character insertions, deletions and substitutions that turn one text
// into the other, so "cat" and "cut" give 1. A null text gives 0, the same as equal texts.
int strEditDistance(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return 0;
  size_t la = std::strlen(a), lb = std::strlen(b);
  std::vector<int> prev(la + 1), cur(la + 1);
  // Only two rows of the table are kept. prev[i] is the distance from the first i characters of a
  // to the part of b handled so far, which is empty at first, hence i.
  for (size_t i = 0; i <= la; i++) prev[i] = (int)i;
  for (size_t j = 1; j <= lb; j++) {
    cur[0] = (int)j;
    for (size_t i = 1; i <= la; i++) {
      int best = prev[i] + 1;
      if (cur[i - 1] + 1 < best) best = cur[i - 1] + 1;
      // A diagonal step costs nothing when the characters agree and 1 when one replaces the other.
      int diag = prev[i - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      if (diag < best) best = diag;
      cur[i] = best;
    }
    // The finished row becomes the previous one; after the last swap the answer is therefore in
    // prev.
    prev.swap(cur);
  }
  return prev[la];
}

bool strMeansTrue(const char* text) {
  if (text == nullptr) return false;
  return std::strcmp(text, "1") == 0 || equalNoCase(text, "true") || equalNoCase(text, "yes") ||
         equalNoCase(text, "ok") || equalNoCase(text, "on");
}

bool strMeansFalse(const char* text) {
  if (text == nullptr) return false;
  return std::strcmp(text, "0") == 0 || equalNoCase(text, "false") || equalNoCase(text, "off") ||
         equalNoCase(text, "no");
}

// Words that mean neither true nor false never agree, not even with themselves: "maybe" and
// "maybe" give false.
bool strSameTruth(const char* a, const char* b) {
  return (strMeansTrue(a) && strMeansTrue(b)) || (strMeansFalse(a) && strMeansFalse(b));
}

bool isIpText(const char* text) {
  if (text == nullptr) return false;
  if (equalNoCase(text, "localhost")) return true;
  return std::strlen(text) <= 15 && strCountChar(text, '.') == 3;
}

bool strIsNumber(const char* text) {
  if (text == nullptr || text[0] == '\0') return false;
  // strtod skips leading white space by itself, so it is refused here first.
  if (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r')) return false;
  char* end = nullptr;
  std::strtod(text, &end);
  // The whole text must be consumed, so "12 " fails. Whatever strtod reads is accepted, including
  // "1e5" and "inf".
  return end != text && *end == '\0';
}

// Needs a point and otherwise nothing but digits: "1.5" passes, while "12" and "-1.5" do not.
bool strIsDecimal(const char* text) {
  if (text == nullptr || text[0] == '\0') return false;
  bool point = false;
  for (const char* p = text; *p; p++) {
    if (*p == '.')
      point = true;
    else if (!isDigit(*p))
      return false;
  }
  return point;
}

int strCountLetters(const char* text) {
  int n = 0;
  for (const char* p = text; p && *p; p++) n += isAlpha(*p);
  return n;
}

int strCountDigits(const char* text) {
  int n = 0;
  for (const char* p = text; p && *p; p++) n += isDigit(*p);
  return n;
}

// The argument must already be a hexadecimal digit; anything else falls through to the last line
// and yields a meaningless value.
int hexDigitValue(char c) {
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - '0';
}

int strScanf(const char* text, const char* format, ...) {
  if (text == nullptr || format == nullptr) return 0;
  va_list args;
  va_start(args, format);
  // The count is that of vsscanf, so it is negative when the text ends before the first
  // conversion.
  int n = std::vsscanf(text, format, args);
  va_end(args);
  return n;
}

// ---- Search and counting ----

bool isWordDelimiter(char c) {
  switch (c) {
    case '\t': case '\n': case '\r': case ' ': case '&': case '[': case ']': case '|':
      return true;
    default:
      // The ranges cover ( ) * + , - . / and : ; < = >, so a minus or a decimal point splits
      // words, while '_', '#' and quotes belong to them.
      return (c >= '(' && c <= '/') || (c >= ':' && c <= '>');
  }
}

char* strFind(const char* pattern, const char* s, int exact) {
  if (pattern == nullptr || s == nullptr) return nullptr;
  const char* p = std::strstr(s, pattern);
  // The case-blind search runs only when no exact match exists, so an exact match further on wins
  // over an earlier one that differs in case.
  if (p == nullptr && !exact) p = findNoCase(pattern, s);
  return const_cast<char*>(p);
}

char* strFindInFirstLine(const char* pattern, const char* s, int exact) {
  char* p = strFind(pattern, s, exact);
  // A newline before the match puts it on a later line; '\r' alone does not end the line here.
  if (p != nullptr && std::memchr(s, '\n', (size_t)(p - s)) != nullptr) return nullptr;
  return p;
}

char* strFindBetween(const char* pattern, const char* s, const char* start, const char* end,
                     int exact) {
  if (pattern == nullptr || s == nullptr) return nullptr;
  const char* from = s;
  const char* endFrom = s;
  if (start != nullptr) {
    // The pattern is searched from the start marker itself, but the end marker only behind it, so
    // equal markers such as two quotes work.
    from = strFind(start, s, exact);
    if (from == nullptr) return nullptr;
    endFrom = from + std::strlen(start);
  }
  char* p = strFind(pattern, from, exact);
  if (p == nullptr || end == nullptr) return p;
  const char* e = strFind(end, endFrom, exact);
  // The match must begin before the end marker, and an end marker that is asked for but absent
  // means no result.
  if (e == nullptr || p >= e) return nullptr;
  return p;
}

char* strFindWord(const char* pattern, const char* s, int exact) {
  if (pattern == nullptr || s == nullptr || pattern[0] == '\0') return nullptr;
  size_t len = std::strlen(pattern);
  for (const char* from = s; *from;) {
    char* p = strFind(pattern, from, exact);
    if (p == nullptr) return nullptr;
    if (wholeWordAt(s, p, len)) return p;
    // A hit inside a longer word is passed by one character: "cat" in "concat cat" is refused at
    // offset 3 and found at offset 7.
    from = p + 1;
  }
  return nullptr;
}

char* strFindChar(char c, const char* s) {
  return s ? const_cast<char*>(std::strchr(s, c)) : nullptr;
}

char* strSkipTo(const char* s, char c) {
  // strchr would find the terminator for '\0', and p + 1 would then lie beyond the string.
  if (s == nullptr || c == '\0') return nullptr;
  const char* p = std::strchr(s, c);
  return p ? const_cast<char*>(p + 1) : nullptr;
}

// Falls back to s itself when c is absent, so "a/b/c" and "c" both give "c" for '/'. The result
// points into s.
char* strAfterLast(const char* s, char c) {
  if (s == nullptr) return nullptr;
  const char* p = c ? std::strrchr(s, c) : nullptr;
  return const_cast<char*>(p ? p + 1 : s);
}

char strLastChar(const char* s) {
  if (s == nullptr || s[0] == '\0') return '\0';
  return s[std::strlen(s) - 1];
}

int strCount(const char* pattern, const char* s, int exact) {
  if (pattern == nullptr || s == nullptr || pattern[0] == '\0') return 0;
  int n = 0;
  // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
  // strCountPattern steps over the whole match and counts one.
  for (const char* p = strFind(pattern, s, exact); p; p = strFind(pattern, p + 1, exact)) {
    n++;
    if (p[0] == '\0') break;
  }
  return n;
}

int strCountPattern(const char* s, const char* pattern) {
  if (s == nullptr || pattern == nullptr || pattern[0] == '\0') return 0;
  size_t len = std::strlen(pattern);
  int n = 0;
  for (const char* p = std::strstr(s, pattern); p; p = std::strstr(p + len, pattern)) n++;
  return n;
}

int strCountChar(const char* s, char c) {
  if (s == nullptr || c == '\0') return 0;
  int n = 0;
  for (; *s; s++) n += *s == c;
  return n;
}

int strCountCharIn(char c, const char* s) { return strCountChar(s, c); }

// Tabs and runs of blanks separate words too: "a  b\tc" gives 3.
int strCountWords(const char* text) {
  int n = 0;
  explodeWalk(text, ' ', 0, [&](const char*, size_t) { n++; });
  return n;
}

int strCountLines(const char* text) {
  if (text == nullptr) return 0;
  size_t last = std::strlen(text);
  while (last > 0 && isLineEnd(text[last - 1])) last--;
  // Line ends at the tail add no line, and a text with nothing else, or an empty one, still counts
  // as one.
  if (last == 0) return 1;
  int n = 1;
  for (size_t i = 0; i + 1 < last; i++) n += isLineEnd(text[i]);
  return n;
}

int strLongestLine(const char* text) {
  if (text == nullptr) return 0;
  int longest = 0, cur = 0;
  for (const char* p = text; *p; p++) {
    if (isLineEnd(*p)) {
      cur = 0;
    } else if (++cur > longest) {
      longest = cur;
    }
  }
  return longest;
}

int strByteSum(const char* text) {
  int sum = 0;
  // The cast makes bytes from 128 up count as negative on every platform: 0xE9 adds -23.
  for (const char* p = text; p && *p; p++) sum += (signed char)*p;
  return sum;
}

// ---- In-place edits ----

char* strRemoveAll(char c, char* s) {
  if (s == nullptr || c == '\0') return s;
  // The write pointer never overtakes the read pointer, so the text can be closed up in place.
  char* w = s;
  for (char* r = s; *r; r++)
    if (*r != c) *w++ = *r;
  *w = '\0';
  return s;
}

char* strRemoveCharAll(char* s, char c) { return strRemoveAll(c, s); }

// Removes c only inside the stretches between start and end; the markers themselves stay. With '
// ', "(" and ")", the text "a b(c d)" becomes "a b(cd)". An empty or null marker stands for the
// start or the end of the text.
char* strRemoveCharBetween(char c, char* s, const char* start, const char* end) {
  if (s == nullptr || c == '\0') return s;
  if (start == nullptr) start = "";
  if (end == nullptr) end = "";
  size_t ls = std::strlen(start), le = std::strlen(end);
  // With an open side there is just one stretch, so the loop ends after one round; repeating it
  // would begin again at s when start is empty.
  bool single = ls == 0 || le == 0;
  char* pos = s;
  while (true) {
    char* a = ls ? std::strstr(pos, start) : s;
    if (a == nullptr) break;
    a += ls;
    char* b = le ? std::strstr(a, end) : a + std::strlen(a);
    if (b == nullptr) break;
    // Close up the stretch [a, b) without c, then move the rest down.
    char* w = a;
    for (char* r = a; r < b; r++)
      if (*r != c) *w++ = *r;
    // memmove, because the two parts overlap; the + 1 carries the terminator along.
    if (w != b) std::memmove(w, b, std::strlen(b) + 1);
    if (single) break;
    // The end marker has moved down to w, so the search resumes right behind it.
    pos = w + le;
  }
  return s;
}

char* strReplaceChar(char a, char b, char* s) {
  if (s == nullptr || a == '\0') return s;
  for (char* p = s; *p; p++)
    if (*p == a) {
      *p = b;
      // Replacing by '\0' cuts the string at the first hit; without the break the loop would step
      // over the new terminator.
      if (b == '\0') break;
    }
  return s;
}

char* strBlankNewlines(char* s, char c) {
  if (s == nullptr) return s;
  for (char* p = s; *p; p++)
    if (*p == '\r' || *p == '\n' || *p == c) *p = ' ';
  return s;
}

char* strCollapseBlanks(char* s) {
  if (s == nullptr) return s;
  char* w = s;
  for (char* r = s; *r; r++) {
    char c = *r == '\t' ? ' ' : *r;
    // A tab has already become a blank, so a mixed run leaves a single one: "a \t b" gives "a b".
    // A run at the start also shrinks to one blank and does not vanish.
    if (c == ' ' && w > s && w[-1] == ' ') continue;
    *w++ = c;
  }
  *w = '\0';
  return s;
}

void collapseBlanks(std::string* text) {
  if (text == nullptr) return;
  std::string out;
  for (char c : *text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  *text = out;
}

// Removes the first blank after each occurrence of the pattern: with "-" the text "x- 1, y- 2"
// becomes "x-1, y-2". Only one blank goes per occurrence.
char* strCloseGaps(const char* pattern, char* s) {
  if (pattern == nullptr || s == nullptr || pattern[0] == '\0') return s;
  char* p = std::strstr(s, pattern);
  while (p != nullptr) {
    char* q = p;
    while (true) {
      char c = *q;
      // The whole pass ends here, not just this occurrence, when the text, the line, a quote or a
      // slash comes before a blank.
      if (c == '\0' || c == '\r' || c == '\n' || c == '"' || c == '/') return s;
      if (c == ' ') break;
      q++;
    }
    std::memmove(q, q + 1, std::strlen(q + 1) + 1);
    // Searching from the closed gap keeps the same occurrence from being handled twice.
    p = std::strstr(q, pattern);
  }
  return s;
}

// Drops blanks and, unless it is '\0', also c, in any mixture; strTrimLeftChar drops c alone. The
// rest moves to the front, so s keeps its address and can still be freed.
char* strTrimLeft(char* s, char c) {
  if (s == nullptr) return s;
  char* p = s;
  while (*p == ' ' || (c != '\0' && *p == c)) p++;
  if (p != s) std::memmove(s, p, std::strlen(p) + 1);
  return s;
}

char* strTrimRight(char* s, char c) {
  if (s == nullptr) return s;
  size_t n = std::strlen(s);
  while (n > 0 && (s[n - 1] == ' ' || (c != '\0' && s[n - 1] == c))) n--;
  s[n] = '\0';
  return s;
}

char* strTrimLeftChar(char* s, char c) {
  if (s == nullptr || c == '\0') return s;
  char* p = s;
  while (*p == c) p++;
  if (p != s) std::memmove(s, p, std::strlen(p) + 1);
  return s;
}

char* strTrimChar(char* s, char c) {
  if (s == nullptr || c == '\0') return s;
  size_t n = std::strlen(s);
  while (n > 0 && s[n - 1] == c) n--;
  s[n] = '\0';
  return s;
}

char* strCutAtChar(char* s, char c) {
  if (s == nullptr || c == '\0') return s;
  char* p = std::strchr(s, c);
  if (p) *p = '\0';
  return s;
}

// Keeps the first c and cuts behind it: "a;b" becomes "a;", where strCutAtChar leaves "a".
char* strCutAfterChar(char* s, char c) {
  if (s == nullptr || c == '\0') return s;
  char* p = std::strchr(s, c);
  if (p) p[1] = '\0';
  return s;
}

char* strRemoveNewlines(char* text) {
  if (text == nullptr) return text;
  // Newlines go before carriage returns because a line ends in "\r\n": the '\r' is last only once
  // the '\n' is gone.
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == '\n') n--;
  while (n > 0 && text[n - 1] == '\r') n--;
  text[n] = '\0';
  return text;
}

// ---- New copies with changes ----

char* strBlankTo(char c, const char* s) {
  if (s == nullptr) return nullptr;
  // Without a blank the argument itself comes back, so the result may be the caller's own string
  // and not a temporary.
  if (std::strchr(s, ' ') == nullptr) return const_cast<char*>(s);
  char* t = strDup(s);
  if (t) strReplaceChar(' ', c, t);
  return t;
}

char* strRemove(const char* s, const char* pattern) {
  if (s == nullptr) return nullptr;
  if (pattern == nullptr || pattern[0] == '\0') return const_cast<char*>(s);
  const char* p = std::strstr(s, pattern);
  if (p == nullptr) return strDup(s);
  // Only the first occurrence is left out; the rest of the text is kept as it is.
  std::string r(s, (size_t)(p - s));
  r += p + std::strlen(pattern);
  return tempCopy(r);
}

char* strRemoveChar(const char* s, char c) {
  char* t = strDup(s);
  return strRemoveAll(c, t);
}

// Takes out each stretch from open to the next close: "a(b)c" gives "ac" with drop and "a()c"
// without. Pairs are not nested; the first close ends the stretch.
char* strRemoveBetweenChars(const char* s, char open, char close, int drop) {
  if (s == nullptr) return nullptr;
  std::string r;
  for (const char* p = s; *p;) {
    const char* e = *p == open ? std::strchr(p + 1, close) : nullptr;
    // An open without a close is copied as ordinary text. The '\0' test matters because strchr
    // then finds the terminator, and p = e + 1 would run past the end.
    if (e == nullptr || close == '\0') {
      r += *p++;
      continue;
    }
    if (!drop) {
      r += open;
      r += close;
    }
    p = e + 1;
  }
  return tempCopy(r);
}

// Cuts the text where the last run of c begins, together with everything after it: for '/', "a//b"
// gives "a" and "path///" gives "path".
char* strCutLastRun(const char* s, char c) {
  if (s == nullptr) return nullptr;
  const char* last = c ? std::strrchr(s, c) : nullptr;
  if (last == nullptr) return const_cast<char*>(s);
  while (last > s && last[-1] == c) last--;
  return tempCopy(s, (size_t)(last - s));
}

char* strLower(const char* s) {
  char* t = strDup(s);
  for (char* p = t; p && *p; p++) *p = lower(*p);
  return t;
}

char* strUpper(const char* s) {
  char* t = strDup(s);
  for (char* p = t; p && *p; p++) *p = upper(*p);
  return t;
}

char* strUncapitalize(const char* s) {
  if (s == nullptr || s[0] == '\0') return const_cast<char*>(s);
  char* t = strDup(s);
  if (t) t[0] = lower(t[0]);
  return t;
}

char* strCapitalize(const char* s) {
  if (s == nullptr || s[0] == '\0') return const_cast<char*>(s);
  char* t = strDup(s);
  if (t) t[0] = upper(t[0]);
  return t;
}

char* strCapitalizeWords(const char* s) {
  char* t = strDup(s);
  for (char* p = t; p && *p; p++)
    if (p == t || p[-1] == ' ') *p = upper(*p);
  return t;
}

char* strToggleFirstCase(const char* s) {
  if (s == nullptr) return nullptr;
  if (s[0] >= 'A' && s[0] <= 'Z') return strUncapitalize(s);
  if (s[0] >= 'a' && s[0] <= 'z') return strCapitalize(s);
  return const_cast<char*>(s);
}

char* strVersionDir5To6(const char* path) {
  if (path == nullptr) return nullptr;
  // Works on a copy and treats both kinds of slash. Only a directory named exactly 5 matches, so
  // "/a/5/b" changes and "/a/15/b" does not.
  return strReplaceAll("/5/", "/6/", strReplaceAll("\\5\\", "\\6\\", strDup(path)));
}

char* strUpgradeVersionDir(const char* path) {
  // Directories 5 become 6 first and then all 6 become 7, so both older numbers end at 7.
  char* p = strVersionDir5To6(path);
  if (p == nullptr) return nullptr;
  return strReplaceAll("/6/", "/7/", strReplaceAll("\\6\\", "\\7\\", p));
}

// ---- Extraction ----

char* strSub(const char* s, int start, int n) {
  if (s == nullptr) return nullptr;
  size_t len = std::strlen(s);
  if (start < 0) start = 0;
  if ((size_t)start > len) start = (int)len;
  if (n < 0) n = 0;
  size_t take = len - (size_t)start;
  if ((size_t)n < take) take = (size_t)n;
  return tempCopy(s + start, take);
}

// Fields count from 1, and empty ones count too, unlike in strExplode: field 2 of "a,,c" is empty.
// A missing field is also an empty string, so the two cases look alike.
char* strGetField(const char* text, int n, char separator) {
  if (text == nullptr) return nullptr;
  if (n < 1) n = 1;
  const char* p = text;
  for (int k = 1; k < n; k++) {
    p = separator ? std::strchr(p, separator) : nullptr;
    if (p == nullptr) return tempEmpty();
    p++;
  }
  const char* e = separator ? std::strchr(p, separator) : nullptr;
  return tempCopy(p, e ? (size_t)(e - p) : std::strlen(p));
}

char* strBetween(const char* text, char start, char end, int keep) {
  if (text == nullptr) return nullptr;
  const char* a = start ? std::strchr(text, start) : nullptr;
  if (a == nullptr) return tempEmpty();
  const char* p = a + 1;
  while (*p && *p != end && !isLineEnd(*p)) p++;
  bool endFound = *p != '\0' && *p == end;
  if (!keep) return tempCopy(a + 1, (size_t)(p - a - 1));
  // The end character is included only if it was really there: "x(ab)y" gives "(ab)", "x(ab" gives
  // "(ab".
  return tempCopy(a, (size_t)(p - a) + (endFound ? 1 : 0));
}

char* strBetweenChars(const char* text, char open, char close) {
  if (text == nullptr) return nullptr;
  const char* a = open ? std::strchr(text, open) : nullptr;
  if (a == nullptr) {
    // Without the open character the text before close is taken; with neither of them the result
    // is empty.
    const char* e = close ? std::strchr(text, close) : nullptr;
    return e ? tempCopy(text, (size_t)(e - text)) : tempEmpty();
  }
  a++;
  const char* e = close ? std::strchr(a, close) : nullptr;
  return tempCopy(a, e ? (size_t)(e - a) : std::strlen(a));
}

char* strBetweenPatterns(const char* text, const char* start, const char* end) {
  if (text == nullptr) return nullptr;
  const char* a = text;
  if (start != nullptr && start[0] != '\0') {
    const char* f = std::strstr(text, start);
    // A start pattern that is not found is ignored, so the copy begins at the text's start.
    // strAfterPattern therefore returns the whole text when its pattern is absent, and
    // strBeforePattern does the same through the missing end.
    if (f) a = f + std::strlen(start);
  }
  const char* e = (end != nullptr && end[0] != '\0') ? std::strstr(a, end) : nullptr;
  return tempCopy(a, e ? (size_t)(e - a) : std::strlen(a));
}

char* strAfterPattern(const char* text, const char* pattern) {
  return strBetweenPatterns(text, pattern, nullptr);
}

char* strBeforePattern(const char* text, const char* pattern) {
  return strBetweenPatterns(text, nullptr, pattern);
}

char* strBeforeLast(const char* text, const char* pattern) {
  if (text == nullptr) return nullptr;
  if (pattern == nullptr || pattern[0] == '\0') return tempEmpty();
  const char* last = nullptr;
  // Steps by one character so that overlapping matches are seen: in "aaa" the last "aa" begins at
  // 1, which leaves "a".
  for (const char* p = std::strstr(text, pattern); p; p = std::strstr(p + 1, pattern)) last = p;
  return last ? tempCopy(text, (size_t)(last - text)) : tempEmpty();
}

// Null means that c was not found, whereas strBeforeChar returns an empty string then.
char* strBefore(const char* text, char c) {
  if (text == nullptr || c == '\0') return nullptr;
  const char* p = std::strchr(text, c);
  return p ? tempCopy(text, (size_t)(p - text)) : nullptr;
}

char* strBeforeChar(const char* text, char c) {
  if (text == nullptr) return nullptr;
  const char* p = c ? std::strchr(text, c) : nullptr;
  return p ? tempCopy(text, (size_t)(p - text)) : tempEmpty();
}

char* strAfterChar(const char* text, char c) {
  if (text == nullptr) return nullptr;
  const char* p = c ? std::strchr(text, c) : nullptr;
  return p ? strDup(p + 1) : tempEmpty();
}

// Words count from 1 and are split as in scanWord: word 3 of "int a=5" is "5". The first character
// that cannot start a word ends the search with null.
char* strGetWord(int n, const char* text) {
  if (text == nullptr || n < 1) return nullptr;
  const char* p = text;
  for (int k = 1;; k++) {
    const char* end = nullptr;
    const char* w = scanWord(p, &end);
    if (w == nullptr) return nullptr;
    if (k == n) return tempCopy(w, (size_t)(end - w));
    p = end;
  }
}

char* strFirstWord(const char* text) { return strGetWord(1, text); }

char* strLastWord(const char* text) {
  int n = strCountWords(text);
  return n > 0 ? strGetWord(n, text) : nullptr;
}

char* strNextWord(const char* text, const char** next) {
  if (text == nullptr) {
    if (next) *next = nullptr;
    return nullptr;
  }
  const char* end = nullptr;
  const char* w = scanWord(text, &end);
  // next is set even when no word is found; it then points at the character where the scan
  // stopped.
  if (next) *next = end;
  return w ? tempCopy(w, (size_t)(end - w)) : nullptr;
}

char* strIdentifier(const char* text) {
  if (text == nullptr) return nullptr;
  // The text must begin with the identifier itself; leading blanks give null. A '#' directly
  // before a letter is kept: "#define X" gives "#define".
  if (isAlpha(text[0])) return strGetWord(1, text);
  if (text[0] == '#' && isAlpha(text[1])) return strAdd("#", strGetWord(1, text + 1));
  return nullptr;
}

char* strGetNumber(int n, const char* text) {
  if (text == nullptr || n < 1) return nullptr;
  const char* p = text;
  for (int k = 1;; k++) {
    const char* end = nullptr;
    const char* start = scanNumber(p, &end);
    // A missing number is an empty string here, while a missing word in strGetWord is null.
    if (start == nullptr) return tempEmpty();
    if (k == n) return tempCopy(start, (size_t)(end - start));
    p = end;
  }
}

char* strNextNumber(const char* text, const char** next) {
  if (text == nullptr) {
    if (next) *next = nullptr;
    return nullptr;
  }
  const char* end = nullptr;
  const char* start = scanNumber(text, &end);
  if (next) *next = end;
  return start ? tempCopy(start, (size_t)(end - start)) : tempEmpty();
}

// Stricter about points than strGetNumber but looser about signs. A number takes one point, and
// only with a digit behind it, so "1.2.3" gives "1.2" and then "3". A '-' applies to the next
// number even with other text in between, and '+' is ignored.
char* strNumberAt(const char* text, int n) {
  if (text == nullptr) return nullptr;
  bool negative = false;
  int found = 0;
  for (const char* p = text; *p;) {
    if (*p == '-') {
      negative = true;
      p++;
      continue;
    }
    if (!isDigit(*p)) {
      p++;
      continue;
    }
    const char* start = p;
    bool point = false;
    while (isDigit(*p) || (*p == '.' && !point && isDigit(p[1]))) {
      if (*p == '.') point = true;
      p++;
    }
    if (++found == n) {
      std::string r = negative ? "-" : "";
      r.append(start, (size_t)(p - start));
      return tempCopy(r);
    }
    // Each sign serves one number: "-5 7" gives "-5", then "7".
    negative = false;
  }
  return tempEmpty();
}

char* strFirstNumber(const char* text) { return strNumberAt(text, 1); }

// Sorts digits and points into one text and letters into the other, skipping the rest: "9.3 beta
// x" gives "9.3" and "beta". Each output pointer may be null when it is not wanted.
void strSplitVersion(const char* text, char** number, char** letters) {
  if (text == nullptr) {
    if (number) *number = nullptr;
    if (letters) *letters = nullptr;
    return;
  }
  std::string num, let;
  for (const char* p = text; *p; p++) {
    // A blank ends the scan only when both parts have begun, so the blank between "9.3" and "beta"
    // is passed over.
    if ((*p == ' ' || *p == '\t') && !num.empty() && !let.empty()) break;
    if (isDigit(*p) || *p == '.') {
      if (num.size() < kVersionPartMax) num += *p;
    } else if (isAlpha(*p)) {
      if (let.size() < kVersionPartMax) let += *p;
    }
  }
  if (number) *number = tempCopy(num);
  if (letters) *letters = tempCopy(let);
}

// Splits off the trailing digits and points: "file12.5" gives "file" and "12.5". The results lie
// in static buffers that the next call overwrites, so callers must copy what they keep. Without
// trailing digits the number is an empty string; for an all-number name it is null.
void strExtractNameNumber(const char* name, char** namePart, char** numberPart) {
  static char nameBuf[kNameNumberMax + 1];
  static char numberBuf[kNameNumberMax + 1];
  char* nameOut = nullptr;
  char* numberOut = nullptr;
  if (name != nullptr && name[0] != '\0') {
    size_t len = std::strlen(name);
    size_t i = len;
    while (i > 0 && (isDigit(name[i - 1]) || name[i - 1] == '.')) i--;
    size_t nameLen = i == 0 ? len : i;  // all digits and points: the whole name
    if (nameLen > kNameNumberMax) nameLen = kNameNumberMax;
    std::memcpy(nameBuf, name, nameLen);
    nameBuf[nameLen] = '\0';
    nameOut = nameBuf;
    if (i > 0) {
      size_t numLen = len - i;
      if (numLen > kNameNumberMax) numLen = kNameNumberMax;
      std::memcpy(numberBuf, name + i, numLen);
      numberBuf[numLen] = '\0';
      numberOut = numberBuf;
    }
  }
  if (namePart) *namePart = nameOut;
  if (numberPart) *numberPart = numberOut;
}

char* strGetLine(const char* text, int n) {
  if (text == nullptr) return nullptr;
  if (n < 1) return tempEmpty();
  const char* p = text;
  for (int k = 1; k < n; k++) {
    while (*p && !isLineEnd(*p)) p++;
    if (*p == '\0') return tempEmpty();
    while (isLineEnd(*p)) p++;
  }
  const char* e = p;
  while (*e && !isLineEnd(*e)) e++;
  return tempCopy(p, (size_t)(e - p));
}

// ---- Replacement ----

char* strReplace(const char* pattern, const char* replacement, const char* text, int once) {
  // With nothing to search for the caller's own pointer comes back; otherwise the result is a new
  // copy, even when nothing matched.
  if (text == nullptr || pattern == nullptr || pattern[0] == '\0') return const_cast<char*>(text);
  if (replacement == nullptr) replacement = "";
  size_t lp = std::strlen(pattern);
  std::string r;
  const char* p = text;
  for (const char* f = std::strstr(p, pattern); f; f = std::strstr(p, pattern)) {
    r.append(p, (size_t)(f - p));
    r += replacement;
    // Inserted text is never searched again, so replacing "a" by "aa" ends.
    p = f + lp;  // the search goes on after the inserted text
    if (once) break;
  }
  r += p;
  return tempCopy(r);
}

char* strReplaceAll(const char* pattern, const char* replacement, const char* text) {
  return strReplace(pattern, replacement, text, 0);
}

char* strReplaceOnce(const char* pattern, const char* replacement, const char* text) {
  return strReplace(pattern, replacement, text, 1);
}

char* strReplaceWord(const char* pattern, const char* replacement, const char* text) {
  if (pattern == nullptr || replacement == nullptr || text == nullptr || pattern[0] == '\0')
    return const_cast<char*>(text);
  size_t lp = std::strlen(pattern);
  std::string r;
  const char* p = text;
  // p marks the text not yet copied and from the place to search next. They part when a hit is no
  // whole word, which moves only from, so the passed-over text is still copied with the next
  // piece.
  const char* from = text;
  for (const char* f = std::strstr(from, pattern); f; f = std::strstr(from, pattern)) {
    if (wholeWordAt(text, f, lp)) {
      r.append(p, (size_t)(f - p));
      r += replacement;
      p = f + lp;
      from = p;
    } else {
      from = f + 1;
    }
  }
  r += p;
  return tempCopy(r);
}

// ---- Splitting into lists ----

Array<char>* strExplode(const char* text, char separator, int dropLeadingSpaces) {
  Array<char>* a = new Array<char>();
  // Set before the array is filled, because the fields it will own are malloc blocks from
  // heapCopy. The array itself comes from new and belongs to the caller.
  a->mode = MFREE;
  strExplodeInto(text, separator, a, dropLeadingSpaces);
  return a;
}

int strExplodeInto(const char* text, char separator, Array<char>* array, int dropLeadingSpaces) {
  if (array == nullptr) return 0;
  array->clean(-1);
  explodeWalk(text, separator, dropLeadingSpaces, [&](const char* f, size_t n) {
    char* h = heapCopy(f, n);
    // An element that the array does not take still belongs to this function and would leak
    // without the free.
    if (h != nullptr && !array->addElem(h, MULTIPLE)) std::free(h);
  });
  return array->nbElem();
}

// Adds to what the array already holds and returns only the number added. Empty lines are kept,
// but a final newline adds none: "a\n\nb\n" gives "a", "" and "b". A '\r' before the newline stays
// in the line.
int strSplitLines(const char* text, Array<char>* array) {
  if (text == nullptr || array == nullptr) return 0;
  int added = 0;
  const char* p = text;
  while (*p) {
    const char* e = std::strchr(p, '\n');
    size_t n = e ? (size_t)(e - p) : std::strlen(p);
    char* h = heapCopy(p, n);
    if (h != nullptr) {
      if (array->addElem(h, MULTIPLE))
        added++;
      else
        std::free(h);
    }
    if (e == nullptr) break;
    p = e + 1;
  }
  return added;
}

// The result is a table shared by all calls, so a new split overwrites the fields of the last one.
// Runs of separators count as one, and no field is empty.
char** strSplitStatic(const char* text, char separator, int* count) {
  if (count) *count = 0;
  char** table = strSplitTable();
  if (table == nullptr) return nullptr;
  // Clears every field first, so that strSplitField finds no leftovers of an earlier, longer
  // split.
  for (int i = 0; i < STR_SPLIT_FIELDS; i++) table[i][0] = '\0';
  if (text == nullptr) return table;
  int n = 0;
  const char* p = text;
  // At least one field always stays empty, which marks the end for callers that do not use the
  // count.
  while (*p && n < STR_SPLIT_FIELDS - 1) {
    while (*p && *p == separator) p++;
    if (*p == '\0') break;
    const char* start = p;
    while (*p && *p != separator) p++;
    size_t len = (size_t)(p - start);
    // An overlong field is cut, but p has already passed all of it, so its rest does not become
    // the next field.
    if (len > (size_t)STR_SPLIT_FIELD_SIZE - 1) len = (size_t)STR_SPLIT_FIELD_SIZE - 1;
    std::memcpy(table[n], start, len);
    table[n][len] = '\0';
    n++;
  }
  if (count) *count = n;
  return table;
}

// Reads the fields of the last strSplitStatic call; an index past its count but inside the table
// gives an empty string. The pointer leads into the shared table, so the next split changes its
// text.
char* strSplitField(int index) {
  char** table = strSplitTableIfMade();
  if (table == nullptr || index < 0 || index >= STR_SPLIT_FIELDS) return nullptr;
  return table[index];
}
