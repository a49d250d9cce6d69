/*
 * Pins the text maps between HLA representation names and C type names, and the bit sizes that go
 * with them. Names missing from a map are passed through rather than rejected, and an unknown type
 * still gets a size of 32 bits. The last test switches the global kernel flavour, collects results
 * and switches back, to show that both flavours share the same maps.
 */
#include "core/ctypes.h"

#include "core/kernel_flavour.h"

#include <gtest/gtest.h>

#include <string>

TEST(CTypesHlaToC, TableCutAndCaseRules) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"HLAinteger32BE", "_int32"},
      {"ns::HLAfloat64BE", "double"},  // cut after "::"
      {"hlaboolean", "bool"},          // comparison ignores case
      {"boolean", "bool"},
      {"HLAstring", "std::string"},
      {"HLAlong", "_int64"},
      {"Unsignedinteger64BE", "unsigned _int64"},
      {"UnsignedLong", "unsigned _int64"},
      {"HLAunicodeString", "std::wstring"},
      {"HLAunicodeChar", "wchar_t"},
      {"HLAASCIIchar", "char"},
      {"OMT13any", "char"},
      {"HLAfloat64Time", "double"},
      {"MyRecord", "MyRecord"},      // no translation: the name itself
      {"ns::MyRecord", "MyRecord"},  // ... after the cut
  };
  for (const auto& c : cases) EXPECT_STREQ(convHlaTypeToC(c.in), c.out) << c.in;
  const char* unknown = "Vec3";
  // EXPECT_EQ compares addresses here, not text: an unknown name comes back as the caller's own
  // pointer, so the result lives only as long as the argument.
  EXPECT_EQ(convHlaTypeToC(unknown), unknown);
}

TEST(CTypesCToHla, FirstMatchInOrder) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Matching is by substring and ignores case, so order decides: "unsigned short" and "long long"
  // must be tried before the "short" and "long" they contain.
  const Case cases[] = {
      {"bool", "HLAboolean"},
      {"char", "HLAoctet"},
      {"octet", "HLAoctet"},
      {"std::string", "HLAstring"},
      {"mystring", "HLAstring"},  // contains "string"
      {"MyString", "HLAstring"},
      {"short", "HLAshort"},
      {"INT", "HLAinteger"},
      {"long", "HLAlong"},
      {"float", "HLAfloat"},
      {"double", "HLAdouble"},
      {"unsigned short", "UnsignedShort"},
      {"unsigned int", "UnsignedInteger"},
      {"unsigned long", "UnsignedLong"},
      {"long long", "_int64"},
      {"Vec3", "Vec3"},
  };
  for (const auto& c : cases) EXPECT_STREQ(convCTypeToHla(c.in), c.out) << c.in;
}

TEST(CTypesBitSize, SizesWithLongAt32Bits) {
  struct Case {
    const char* in;
    int bits;
  };
  // These are fixed model sizes, not sizeof: long and pointers count 32 bits even on platforms
  // where they take 64.
  const Case cases[] = {
      {"bool", 8},          {"unsigned char", 8}, {"short", 16},     {"unsigned short", 16},
      {"char*", 32},        {"int", 32},          {"long", 32},      {"unsigned long", 32},
      {"Float", 32},        {"double", 64},       {"long long", 64}, {"unsigned long long", 64},
      {"std::string", 192}, {"Vec3", 32},
  };
  for (const auto& c : cases) EXPECT_EQ(cTypeBitSize(c.in), c.bits) << c.in;
}

TEST(CTypesForBits, FloatAndIntegerFamilies) {
  struct Case {
    int bits;
    const char* text;
    const char* out;
  };
  // The text only picks the family, and null means integer. A size without an entry falls back to
  // the family's 32-bit type, so 12 gives float and 24 gives _int32.
  const Case cases[] = {
      {8, "float", "char"},      {16, "float", "short"},  {32, "float", "float"},
      {64, "Float64", "double"}, {12, "float", "float"},  {8, "int", "char"},
      {16, "int", "short"},      {32, "int", "_int32"},   {64, "int", "_int64"},
      {24, "uint24", "_int32"},  {64, nullptr, "_int64"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(cTypeForBits(c.bits, c.text), c.out)
        << c.bits << " " << (c.text ? c.text : "null");
}

TEST(CTypesIsCType, KeywordWordsOnly) {
  struct Case {
    const char* in;
    bool out;
  };
  // Words are split at spaces and tabs, and one unknown word makes the whole text fail; "int*" is
  // a single word and matches no keyword.
  const Case cases[] = {
      {"", false},
      {"   \t ", false},
      {"unsigned long", true},
      {"long long", true},
      {"\t unsigned \t  int  ", true},
      {"int*", false},
      {"std::string", false},
      {"Int", false},  // words compare exactly
      {"unsigned myint", false},
      {"double", true},
      {nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(strIsCType(c.in), c.out) << (c.in ? c.in : "null");
}

// An engine translates representation names and sizes C types with the same maps as the GUI,
// so that an object model loads with the same sizes in both programs.
TEST(CTypesEngine, TheSameMapsAsTheGui) {
  kernelSetEngine(1);
  const char* name = "HLAboolean";
  const char* translated = convHlaTypeToC(name);
  const int bits[] = {cTypeBitSize("bool"), cTypeBitSize("double"), cTypeBitSize("std::string")};
  const char* cut = convHlaTypeToC("ns::HLAfloat64BE");
  // Switched back before the comparisons, so the calls inside them run as the GUI and are set
  // against the engine's results taken above.
  kernelSetEngine(0);
  EXPECT_STREQ(translated, convHlaTypeToC(name));
  EXPECT_STREQ(cut, convHlaTypeToC("ns::HLAfloat64BE"));
  EXPECT_EQ(bits[0], cTypeBitSize("bool"));
  EXPECT_EQ(bits[1], cTypeBitSize("double"));
  EXPECT_EQ(bits[2], cTypeBitSize("std::string"));
  // Equal results alone would also pass if both flavours returned the same wrong size, so one is
  // tied to a known value.
  EXPECT_EQ(bits[0], 8);
}
