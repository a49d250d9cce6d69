/*
 * Maps type names between HLA and C++ by searching small tables from the top, and answers size
 * questions about C types. The two directions have separate tables and are not exact inverses:
 * "int" becomes "HLAinteger", which converts to "_int32", and that name passes through
 * convCTypeToHla unchanged. Names without an entry come back as the pointer that was searched for,
 * so a caller must not free a result or assume it is a constant.
 */
#include "core/ctypes.h"

#include <cstring>

#include "core/strings.h"

namespace {

struct TypePair {
  const char* from;
  const char* to;
};

// First match wins.
const TypePair hlaToC[] = {
    {"boolean", "bool"},
    {"HLAboolean", "bool"},
    {"HLAoctet", "char"},
    {"HLAbyte", "char"},
    {"HLAstring", "std::string"},
    {"HLAshort", "short"},
    {"HLAinteger", "_int32"},
    {"HLAlong", "_int64"},
    {"HLAfloat", "float"},
    {"HLAdouble", "double"},
    {"HLAoctetPairBE", "short"},
    {"HLAoctetPairLE", "short"},
    {"HLAfloat32BE", "float"},
    {"HLAfloat64BE", "double"},
    {"HLAinteger16BE", "short"},
    {"HLAinteger32BE", "_int32"},
    {"HLAinteger64BE", "_int64"},
    {"Unsignedinteger16BE", "unsigned short"},
    {"Unsignedinteger32BE", "unsigned _int32"},
    {"Unsignedinteger64BE", "unsigned _int64"},
    {"OMT13any", "char"},
    {"HLAinteger16LE", "short"},
    {"HLAinteger32LE", "_int32"},
    {"HLAinteger64LE", "_int64"},
    {"HLAinteger64Time", "_int64"},
    {"HLAfloat32LE", "float"},
    {"HLAfloat64LE", "double"},
    {"HLAfloat64Time", "double"},
    {"UnsignedShort", "unsigned short"},
    {"UnsignedInteger", "unsigned _int32"},
    {"UnsignedLong", "unsigned _int64"},
    {"HLAunicodeString", "std::wstring"},
    {"HLAunicodeChar", "wchar_t"},
    {"HLAASCIIstring", "std::string"},
    {"HLAASCIIchar", "char"},
};

struct TypeBits {
  const char* name;
  int bits;
};

const TypeBits cTypeBits[] = {
    {"bool", 8},          {"octet", 8},         {"char", 8},
    {"unsigned char", 8}, {"short", 16},        {"unsigned short", 16},
    {"char*", 32},        {"int", 32},          {"long", 32},
    {"float", 32},        {"unsigned int", 32}, {"unsigned long", 32},
    {"double", 64},       {"long long", 64},    {"unsigned long long", 64},
    {"std::string", 192},
};

// strIsCType accepts these words in any order and number; it does not check that the combination
// is a valid type, so "short double" passes.
const char* const cTypeWords[] = {"unsigned", "signed", "bool",  "char",  "short",
                                  "int",      "long",   "float", "double"};

bool containsNoCase(const char* text, const char* pattern) {
  return text && strFind(pattern, text, 0) != nullptr;
}

}  // namespace

const char* convHlaTypeToC(const char* hlaType) {
  const char* name = hlaType;
  // The qualifier has to go before the search because the table holds bare names.
  if (name && std::strstr(name, "::")) name = strAfterPattern(name, "::");
  for (const TypePair& p : hlaToC)
    if (strEqual(name, p.from)) return p.to;
  return name;
}

const char* convCTypeToHla(const char* cType) {
  if (strEqual(cType, "bool")) return "HLAboolean";
  if (strEqual(cType, "octet")) return "HLAoctet";
  if (strEqual(cType, "char")) return "HLAoctet";
  // A substring test, so "std::string" and other names containing "string" are settled here,
  // before the table of exact names.
  if (containsNoCase(cType, "string")) return "HLAstring";
  const TypePair rest[] = {
      {"short", "HLAshort"},
      {"int", "HLAinteger"},
      {"long", "HLAlong"},
      {"float", "HLAfloat"},
      {"double", "HLAdouble"},
      {"unsigned short", "UnsignedShort"},
      {"unsigned int", "UnsignedInteger"},
      {"unsigned long", "UnsignedLong"},
      {"long long", "_int64"},
      {"std::string", "HLAstring"},
  };
  for (const TypePair& p : rest)
    if (strEqual(cType, p.from)) return p.to;
  return cType;
}

int cTypeBitSize(const char* cType) {
  for (const TypeBits& t : cTypeBits)
    if (strEqual(cType, t.name)) return t.bits;
  return 32;
}

const char* cTypeForBits(int bits, const char* typeText) {
  // Widths 8 and 16 are decided before the type text is looked at. After that, 64 picks the wide
  // type and any other count the 32-bit one: 64 with "float" gives "double", 24 without it gives
  // "_int32".
  if (bits == 8) return "char";
  if (bits == 16) return "short";
  if (containsNoCase(typeText, "float")) return bits == 64 ? "double" : "float";
  return bits == 64 ? "_int64" : "_int32";
}

bool strIsCType(const char* text) {
  if (!text) return false;
  // The blanks and tabs are edited in place, so the caller's text is copied first.
  char* copy = strDupTemp(text);
  strCollapseBlanks(copy);
  strTrimLeft(copy, '\t');
  strTrimRight(copy, '\t');
  if (!*copy) return false;
  for (char* word = copy; *word;) {
    char* end = std::strchr(word, ' ');
    size_t length = end ? static_cast<size_t>(end - word) : std::strlen(word);
    bool known = false;
    // Comparing the length as well demands a whole word: "in" and "integer" both fail against
    // "int". This comparison is case-sensitive, so "Int" fails too.
    for (const char* keyword : cTypeWords)
      if (std::strlen(keyword) == length && std::strncmp(word, keyword, length) == 0) known = true;
    if (!known) return false;
    // After the last word this lands on the terminator, which ends the loop.
    word = end ? end + 1 : word + length;
  }
  return true;
}
