/*
 * Runs the string library through tables of inputs and expected texts, grouped by task from
 * copying and comparing to replacing and splitting. Most tests share a fixture whose teardown
 * calls strGetReset(), so temporary results are good only within one test. Ownership differs by
 * function: some results are temporaries, some are heap strings the test frees, and in-place edits
 * return the buffer they were given. Where a pointer is compared instead of a text, the test pins
 * that the result is the argument itself or a position inside it. Null input has its own test near
 * the end, and the last one checks that a temporary outlives many later ones.
 */
#include "core/strings.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/temp_strings.h"

namespace {

// A std::string must not be built from a null pointer. The marker text also keeps null apart from
// an empty string, which strExtractNameNumber tells apart.
std::string str(const char* s) { return s ? std::string(s) : std::string("(null)"); }

// Copies the elements, so the result stays valid after the array is deleted. No element may be
// null.
std::vector<std::string> items(const Array<char>& a) {
  std::vector<std::string> v;
  for (int i = 0; i < a.nbElem(); i++) v.push_back(a[i]);
  return v;
}

class StringsTest : public ::testing::Test {
 protected:
  // Also releases the table of strSplitStatic, so no test sees fields split by another one.
  void TearDown() override { strGetReset(); }
};

TEST_F(StringsTest, CopiesAndBuffers) {
  const char* src = "abcdef";
  char* d = strDup(src);
  EXPECT_STREQ(d, "abcdef");
  EXPECT_NE(d, src);
  EXPECT_EQ(strDup(nullptr), nullptr);
  // Null turns into an empty text here, while strDup above passes the null on.
  EXPECT_STREQ(strDupTemp(nullptr), "");
  EXPECT_STREQ(strDupN("abcdef", 3), "abc");
  EXPECT_STREQ(strDupN("ab", 5), "ab");
  // A negative count gives an empty string, and a count beyond the end stops at the terminator.
  EXPECT_STREQ(strDupN("ab", -1), "");

  char buf[6];
  // Filled with 'x' first, so that the zero in buf[5] can only come from the padding of strNCopy.
  std::memset(buf, 'x', sizeof buf);
  strNCopy(buf, "ab", 6);
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(buf[5], '\0');  // zero-filled
  char exact[4];
  strNCopy(exact, "abcdefgh", 4);  // exactly 4 bytes, no terminator, no overrun
  // The length is given because the array has no terminator to stop at.
  EXPECT_EQ(std::string(exact, 4), "abcd");
  EXPECT_EQ(strNCopy(nullptr, "a", 3), nullptr);

  char* h = strAlloc("heap");
  EXPECT_STREQ(h, "heap");
  // Results of strAlloc and strNewBuffer belong to the caller and go back through std::free;
  // strGetReset() is not what releases them.
  std::free(h);
  EXPECT_EQ(strAlloc(nullptr), nullptr);
  char* b = strNewBuffer(10);
  EXPECT_STREQ(b, "");
  std::free(b);
  EXPECT_EQ(strNewBuffer(0), nullptr);

  EXPECT_STREQ(strFromChar('q'), "q");
  EXPECT_STREQ(strFill(3, '-'), "---");
  EXPECT_STREQ(strFill(0, '-'), "");
  EXPECT_STREQ(strFill(-4, '-'), "");
  EXPECT_EQ(std::strlen(strSpaces(5)), 5u);
  // The run of blanks is capped at 256, so the result can be shorter than asked.
  EXPECT_EQ(std::strlen(strSpaces(1000)), 256u);
  EXPECT_STREQ(strSpaces(0), "");

  const char* ten = "0123456789";
  // The limit includes the three dots: 8 leaves five characters of text. A text as long as the
  // limit is cut as well, so ten characters need a limit of 11 to come back whole.
  EXPECT_STREQ(strEllipsis(ten, 8), "01234...");
  EXPECT_EQ(strEllipsis(ten, 11), ten);  // shorter: the string itself
  EXPECT_STREQ(strEllipsis(ten, 10), "0123456...");
}

TEST_F(StringsTest, NumberTexts) {
  struct Case {
    float in;
    const char* out;
  };
  // Trailing zeros go, and the point goes with them when no decimals are left: 100 and not "100."
  // or "1". 1e-7 vanishes in the printed decimals and becomes "0", and 1e30f shows the exact value
  // of the nearest float.
  const Case cases[] = {{2.5f, "2.5"},   {-0.25f, "-0.25"}, {100.0f, "100"}, {3.0f, "3"},
                        {0.0f, "0"},     {10.5f, "10.5"},   {1e-7f, "0"},    {0.125f, "0.125"},
                        {1e30f, "1000000015047466219876688855040"}};
  for (const auto& c : cases) EXPECT_STREQ(trimFloat(c.in), c.out) << c.in;
  // The largest float prints 46 characters: the whole text, no overrun.
  EXPECT_EQ(std::strlen(trimFloat(3.4e38f)), 39u);
  EXPECT_STREQ(trimInt(-42), "-42");
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
  // applied only after the literal is read.
  EXPECT_STREQ(trimInt(-2147483647 - 1), "-2147483648");
  EXPECT_STREQ(trimLong(2147483647), "2147483647");
  EXPECT_STREQ(trimBool(1), "true");
  EXPECT_STREQ(trimBool(0), "false");
}

TEST_F(StringsTest, Joining) {
  // Null parts are skipped, and with nothing left the result is an empty string and not null.
  EXPECT_STREQ(strAdd(nullptr, nullptr), "");
  EXPECT_STREQ(strAdd("a", nullptr), "a");
  EXPECT_STREQ(strAdd("a", "b", "c"), "abc");
  EXPECT_STREQ(strAdd(nullptr, "b", nullptr), "b");
  EXPECT_STREQ(strAddChar("ab", 'c'), "abc");
  EXPECT_STREQ(strAddChar(nullptr, 'c'), "c");
  EXPECT_STREQ(strJoinBlank("a", "b"), "a b");
  // The blank is a separator, so it is left out when one side is missing.
  EXPECT_STREQ(strJoinBlank("a", nullptr), "a");
  // The "::" becomes a single underscore and another one joins the name. An empty or null scope
  // adds no leading underscore.
  EXPECT_STREQ(strScopedName("Ns::Cls", "x"), "Ns_Cls_x");
  EXPECT_STREQ(strScopedName("", "x"), "x");
  EXPECT_STREQ(strScopedName(nullptr, "x"), "x");
  std::string longScope(400, 's');
  // 400 + 1 + 1 characters would be needed. The cut falls inside the scope, so the name itself is
  // lost.
  EXPECT_EQ(std::strlen(strScopedName(longScope.c_str(), "x")), 255u);  // cut, not overrun

  // Must start as null or a heap string, because strAppendTo replaces the pointer through its
  // address as the text grows. Appending null changes nothing, and the caller frees the final
  // string.
  char* var = nullptr;
  strAppendTo(&var, "ab");
  strAppendTo(&var, "cd");
  strAppendTo(&var, nullptr);
  EXPECT_STREQ(var, "abcd");
  std::free(var);
}

TEST_F(StringsTest, ComparisonAndTruthWords) {
  // Case is ignored although the name does not say so. Two nulls do not count as equal.
  EXPECT_TRUE(strEqual("Speed", "speed"));
  EXPECT_FALSE(strEqual("speed", nullptr));
  EXPECT_FALSE(strEqual(nullptr, nullptr));
  EXPECT_FALSE(strEqual("speed", "speeds"));
  EXPECT_TRUE(strEqualNoCase("ABC", "abc"));
  EXPECT_FALSE(strEqualNoCase("ABC", "abcd"));
  EXPECT_FALSE(strEqualNoCase(nullptr, "a"));

  EXPECT_EQ(strCompare("a", "b"), -1);
  EXPECT_EQ(strCompare("b", "a"), 1);
  EXPECT_EQ(strCompare("a", "a"), 0);
  EXPECT_EQ(strCompare("a", "ab"), -1);
  // strcmp compares unsigned bytes and would order these two the other way round.
  EXPECT_EQ(strCompare("\xe9", "a"), -1);  // signed bytes: 0xE9 is negative
  EXPECT_EQ(strCompare(nullptr, nullptr), -1);
  EXPECT_EQ(strCompare("a", nullptr), 1);

  // The star counts only as the whole pattern, and it does not match an empty text.
  EXPECT_TRUE(strMatchStar("*", "x"));
  EXPECT_FALSE(strMatchStar("*", ""));
  EXPECT_FALSE(strMatchStar("a*", "ab"));
  // Blanks after the separator are ignored, but an item must match as a whole: "gre" does not find
  // "green". An item "*" accepts any word asked for here.
  EXPECT_TRUE(strIsInList("red, green,blue", "green", ','));
  EXPECT_TRUE(strIsInList("red,*", "anything", ','));
  EXPECT_FALSE(strIsInList("red,green", "gre", ','));
  EXPECT_TRUE(strIsInList("red", "red", ','));

  const char* a = "abcX";
  const char* b = "abcY";
  // The result points into the first text at the first difference. When one text is a prefix of
  // the other, it points into the longer one, which may be the second argument.
  EXPECT_EQ(strDiffFrom(a, b), a + 3);
  EXPECT_EQ(strDiffFrom("ab", b), b + 2);  // prefix: rest of the longer
  EXPECT_EQ(strDiffFrom(a, "ab"), a + 2);
  EXPECT_EQ(strDiffFrom(nullptr, b), b);

  EXPECT_TRUE(strBeginsWith("Logic1", "Logic"));
  EXPECT_TRUE(strBeginsWith("x", nullptr));
  EXPECT_FALSE(strBeginsWith(nullptr, "x"));
  // Takes the pattern first and skips blanks and tabs at the start of the text; the last argument
  // asks for exact case. strBeginsWith takes the text first, and a null prefix matches there,
  // while an empty pattern fails here.
  EXPECT_TRUE(strStartWith("int", " \tint x;", 1));
  EXPECT_FALSE(strStartWith("int", "// int x;", 1));
  EXPECT_TRUE(strStartWith("INT", "  int", 0));
  EXPECT_FALSE(strStartWith("", "abc", 1));
  EXPECT_TRUE(strEndWith(".TXT", "a.txt", 0));
  EXPECT_FALSE(strEndWith(".TXT", "a.txt", 1));
  // A pattern longer than the text must be turned down before the end is compared, or the
  // comparison would begin in front of the text.
  EXPECT_FALSE(strEndWith("long pattern", "short", 1));
  EXPECT_TRUE(strIsWordOf("alpha beta gamma", "beta"));
  EXPECT_FALSE(strIsWordOf("alpha betas", "beta"));
  // Two replacements, k to s and e to i, and one added g make 3.
  EXPECT_EQ(strEditDistance("kitten", "sitting"), 3);
  EXPECT_EQ(strEditDistance("", "abc"), 3);

  struct Truth {
    const char* text;
    bool isTrue;
    bool isFalse;
  };
  // "2", "01" and null are neither true nor false, so a caller must not read "not true" as false.
  const Truth truths[] = {{"YES", true, false}, {"1", true, false},   {"On", true, false},
                          {"ok", true, false},  {"2", false, false},  {"01", false, false},
                          {"Off", false, true}, {"no", false, true},  {"0", false, true},
                          {"FALSE", false, true}, {nullptr, false, false}};
  for (const auto& t : truths) {
    EXPECT_EQ(strMeansTrue(t.text), t.isTrue) << str(t.text);
    EXPECT_EQ(strMeansFalse(t.text), t.isFalse) << str(t.text);
  }
  EXPECT_TRUE(strSameTruth("yes", "1"));
  EXPECT_TRUE(strSameTruth("off", "No"));
  EXPECT_FALSE(strSameTruth("yes", "no"));

  EXPECT_TRUE(isIpText("192.168.1.20"));
  EXPECT_TRUE(isIpText("LocalHost"));
  EXPECT_FALSE(isIpText("1.2.3.4.5"));
  EXPECT_FALSE(isIpText("1000.1000.1000.1"));  // 16 characters
  EXPECT_TRUE(strIsNumber("-1.5e3"));
  EXPECT_FALSE(strIsNumber(" 1"));
  EXPECT_FALSE(strIsNumber("1x"));
  EXPECT_FALSE(strIsNumber(""));
  // Accepts digits with at least one point, even several, so it does not prove that the text is
  // one number.
  EXPECT_TRUE(strIsDecimal("1.2.3"));
  EXPECT_FALSE(strIsDecimal("12"));
  EXPECT_FALSE(strIsDecimal("1.a"));
  EXPECT_EQ(strCountLetters("a1b2-C"), 3);
  EXPECT_EQ(strCountDigits("a1b2-C"), 2);
  EXPECT_EQ(hexDigitValue('F'), 15);
  EXPECT_EQ(hexDigitValue('a'), 10);
  EXPECT_EQ(hexDigitValue('7'), 7);
  int x = 0, y = 0;
  EXPECT_EQ(strScanf("3 4", "%d %d", &x, &y), 2);
  EXPECT_EQ(x + y, 7);
  EXPECT_EQ(strScanf(nullptr, "%d", &x), 0);
}

// The order the C library's strcasecmp and strncasecmp give, which the option lists, the
// preferences, the flight plans and the network definitions relied on before.
TEST_F(StringsTest, CaseBlindCompareOrdersAsTheCLibrary) {
  struct Case { const char* a; const char* b; size_t n; };
  // "_" and "[" lie between the capital and the small letters, so "_x" against "Ax" shows which
  // way case is folded: small letters give a negative result, capitals a positive one. The limit 8
  // stops HLAfloat64 and hlafloat32 before their digits and makes them equal, while 9 reaches '6'
  // against '3'.
  const Case cases[] = {
      {"Alpha", "alpha", SIZE_MAX}, {"alpha", "ALPHB", SIZE_MAX},  {"abc", "ab", SIZE_MAX},
      {"", "", SIZE_MAX},             {"", "a", SIZE_MAX},           {"Z", "a", SIZE_MAX},
      {"_x", "Ax", SIZE_MAX},         {"[", "a", SIZE_MAX},          {"\xe9", "\xc9", SIZE_MAX},
      {"\xff", "a", SIZE_MAX},         {"HLAfloat64", "hlafloat32", 8}, {"HLAfloat64", "hlafloat32", 9},
      {"abc", "abd", 0},              {"ab", "abc", 2},              {"ab", "abc", 3},
  };
  // The C library promises only the sign of the result, so the two values are reduced to -1, 0 or
  // 1 before they are compared.
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : cases) {
    // SIZE_MAX in the table stands for "no limit" and selects the unbounded function.
    const int want = c.n == SIZE_MAX ? strcasecmp(c.a, c.b) : strncasecmp(c.a, c.b, c.n);
    EXPECT_EQ(sign(strCompareNoCase(c.a, c.b, c.n)), sign(want)) << c.a << " / " << c.b << " / " << c.n;
  }
}

TEST_F(StringsTest, SearchWithCaseRetry) {
  const char* s = "Alpha Beta beta";
  EXPECT_EQ(strFind("beta", s, 1), s + 11);
  EXPECT_EQ(strFind("BETA", s, 1), nullptr);
  EXPECT_EQ(strFind("BETA", s, 0), s + 6);  // position mapped back into the text
  EXPECT_EQ(strFind(nullptr, s, 0), nullptr);
  EXPECT_EQ(strFindInFirstLine("b", "a\nb", 1), nullptr);
  const char* fl = "ab\nb";
  EXPECT_EQ(strFindInFirstLine("b", fl, 1), fl + 1);

  const char* code = "x=1; {y=2;} z=3;";
  // The '=' at position 1 lies before the "{" and is passed over; the one at 7 is inside the
  // braces.
  EXPECT_EQ(strFindBetween("=", code, "{", "}", 1), code + 7);
  EXPECT_EQ(strFindBetween("z", code, "{", "}", 1), nullptr);  // after the end pattern
  EXPECT_EQ(strFindBetween("y", code, "{", "]", 1), nullptr);  // end pattern absent
  EXPECT_EQ(strFindBetween("x", code, nullptr, nullptr, 1), code);
  // A null bound leaves that side open, but a bound that is given and not found makes the search
  // fail.
  EXPECT_EQ(strFindBetween("x", code, "#", nullptr, 1), nullptr);

  const char* w = "speedX+speed";
  EXPECT_EQ(strFindWord("speed", w, 1), w + 7);  // first one ends a longer word
  const char* w2 = "maxspeed speed";
  // The "speed" inside "maxspeed" is rejected because a letter stands before it, so the search
  // goes on to position 9.
  EXPECT_EQ(strFindWord("speed", w2, 1), w2 + 9);
  EXPECT_EQ(strFindWord("SPEED", w2, 0), w2 + 9);
  EXPECT_EQ(strFindWord("speed", "speeds", 1), nullptr);

  const char* path = "a/b/c";
  EXPECT_EQ(strFindChar('/', path), path + 1);
  EXPECT_EQ(strSkipTo(path, '/'), path + 2);
  // Without the character strSkipTo gives null, while strAfterLast gives the whole text.
  EXPECT_EQ(strSkipTo(path, '#'), nullptr);
  EXPECT_EQ(strAfterLast(path, '/'), path + 4);
  EXPECT_EQ(strAfterLast(path, '#'), path);
  EXPECT_EQ(strLastChar("abc"), 'c');
  EXPECT_EQ(strLastChar(""), '\0');
  // Stops before 127 on purpose: where char is signed, a bound that lets 127 through would
  // overflow the counter.
  for (char c = 0; c < 127; c++) {
    // strchr also finds the terminator of the list, so zero has to be excluded by hand.
    bool expected = std::strchr("\t\n\r &()*+,-./:;<=>[]|", c) != nullptr && c != 0;
    EXPECT_EQ(isWordDelimiter(c), expected) << (int)c;
  }
}

TEST_F(StringsTest, Counting) {
  EXPECT_EQ(strCount("aa", "aaaa", 1), 3);  // overlapping
  EXPECT_EQ(strCount("AA", "aaaa", 0), 3);
  // An empty pattern counts as no match, here and in strCountPattern, though it would fit at every
  // position.
  EXPECT_EQ(strCount("", "aaaa", 1), 0);
  EXPECT_EQ(strCountPattern("aaaa", "aa"), 2);  // non-overlapping
  EXPECT_EQ(strCountPattern("aaaa", ""), 0);
  EXPECT_EQ(strCountChar("a,b,c", ','), 2);
  EXPECT_EQ(strCountCharIn(',', "a,b,c"), 2);
  EXPECT_EQ(strCountWords("  one two\tthree  "), 3);
  EXPECT_EQ(strCountWords(""), 0);

  struct Lines {
    const char* text;
    int lines;
  };
  // The counts fit one line plus one for each \r or \n that still has text after it. So "a\r\nb"
  // gives 3, trailing line ends add nothing, and an empty text is one line while null is none.
  const Lines lines[] = {{"a\r\nb", 3}, {"a\r\nb\r\n", 3}, {"a\nb\nc", 3}, {"a", 1},
                         {"", 1},       {"\n\n", 1},       {nullptr, 0}};
  for (const auto& l : lines) EXPECT_EQ(strCountLines(l.text), l.lines) << str(l.text);
  EXPECT_EQ(strLongestLine("ab\r\nabcd\nabc"), 4);
  // 'A' is 65 and 'B' is 66. Bytes are added as signed values, so 0xFF counts as -1.
  EXPECT_EQ(strByteSum("AB"), 131);
  EXPECT_EQ(strByteSum("\xff"), -1);
}

TEST_F(StringsTest, InPlaceEdits) {
  struct Case {
    const char* in;
    // Lambdas without captures convert to this plain pointer, which lets one table hold functions
    // with different parameters.
    char* (*edit)(char*);
    const char* out;
  };
  // An empty bound of strRemoveCharBetween means the start or the end of the text, and a missing
  // ")" leaves the text alone. strTrimLeft drops blanks and the given character in any mix, while
  // strTrimLeftChar drops only the character. strRemoveNewlines takes "\r\n\n" off the end, but
  // from "\n\r" only the last byte. A quote right after "->" keeps strCloseGaps from closing later
  // gaps too.
  const Case cases[] = {
      {"a b,c", [](char* s) { return strRemoveAll(' ', s); }, "ab,c"},
      {"a,b,,c", [](char* s) { return strRemoveCharAll(s, ','); }, "abc"},
      {"f(a, b) g(c, d) h", [](char* s) { return strRemoveCharBetween(' ', s, "(", ")"); },
       "f(a,b) g(c,d) h"},
      {"a b (c d", [](char* s) { return strRemoveCharBetween(' ', s, "(", ")"); }, "a b (c d"},
      {"a b=c d", [](char* s) { return strRemoveCharBetween(' ', s, "", "="); }, "ab=c d"},
      {"a b=c d", [](char* s) { return strRemoveCharBetween(' ', s, "=", ""); }, "a b=cd"},
      {"a.b.c", [](char* s) { return strReplaceChar('.', '/', s); }, "a/b/c"},
      {"a\r\nb;c", [](char* s) { return strBlankNewlines(s, ';'); }, "a  b c"},
      {"a \t  b\t\tc", [](char* s) { return strCollapseBlanks(s); }, "a b c"},
      {"x-> a-> b", [](char* s) { return strCloseGaps("->", s); }, "x->a->b"},
      {"x->\" a-> b", [](char* s) { return strCloseGaps("->", s); }, "x->\" a-> b"},
      {"x->/ a", [](char* s) { return strCloseGaps("->", s); }, "x->/ a"},
      {"  __a_ ", [](char* s) { return strTrimLeft(s, '_'); }, "a_ "},
      {" _a _ _", [](char* s) { return strTrimRight(s, '_'); }, " _a"},
      {"__ a", [](char* s) { return strTrimLeftChar(s, '_'); }, " a"},
      {"a __", [](char* s) { return strTrimChar(s, '_'); }, "a "},
      {"key=value=x", [](char* s) { return strCutAtChar(s, '='); }, "key"},
      {"key=value", [](char* s) { return strCutAfterChar(s, '='); }, "key="},
      {"line\r\n\n", [](char* s) { return strRemoveNewlines(s); }, "line"},
      {"line\n\r", [](char* s) { return strRemoveNewlines(s); }, "line\n"},
  };
  for (const auto& c : cases) {
    // The edits write into their argument, so each literal is copied to a writable buffer first; a
    // new case must fit 64 bytes.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s", c.in);
    EXPECT_EQ(c.edit(buf), buf) << c.in;
    EXPECT_STREQ(buf, c.out) << c.in;
  }
  EXPECT_EQ(strTrimLeft(nullptr, 'x'), nullptr);
  EXPECT_EQ(strRemoveNewlines(nullptr), nullptr);
}

TEST_F(StringsTest, CollapseBlanksOnAStringKeepsEveryOtherByte) {
  struct Case {
    std::string in, out;
  };
  // Runs of blanks and tabs shrink to one blank, even at the ends, where they are not trimmed.
  // Line breaks are no blanks and stay. The last case needs explicit lengths, as a std::string
  // made from the bare literal would stop at the zero byte.
  const Case cases[] = {
      {"a \t  b\t\tc", "a b c"},
      {"\t\tlead", " lead"},
      {"trail \t ", "trail "},
      {"line\n  next\r\n\tend", "line\n next\r\n end"},
      {"", ""},
      // The whole string, past a zero byte (the char* form stops there).
      {std::string("a  \0\t b", 7), std::string("a \0 b", 5)},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    collapseBlanks(&text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  collapseBlanks(nullptr);
}

TEST_F(StringsTest, ChangedCopies) {
  const char* nospace = "abc";
  // With nothing to change the argument itself comes back, so a caller cannot count on having a
  // copy of its own.
  EXPECT_EQ(strBlankTo('_', nospace), nospace);
  EXPECT_STREQ(strBlankTo('@', "a b c"), "a@b@c");
  // Only the first match goes, whereas strRemoveChar takes out every one.
  EXPECT_STREQ(strRemove("abcabc", "bc"), "aabc");
  EXPECT_EQ(strRemove(nospace, ""), nospace);
  EXPECT_STREQ(strRemoveChar("a-b-c", '-'), "abc");
  // The last argument decides whether the brackets go with their contents. An opening bracket
  // without its partner changes nothing.
  EXPECT_STREQ(strRemoveBetweenChars("f(x) + g(y)", '(', ')', 1), "f + g");
  EXPECT_STREQ(strRemoveBetweenChars("f(x) + g(y)", '(', ')', 0), "f() + g()");
  EXPECT_STREQ(strRemoveBetweenChars("f(x", '(', ')', 1), "f(x");
  // Cuts from the last run of the character to the end of the text, the whole run included.
  EXPECT_STREQ(strCutLastRun("a__b__c", '_'), "a__b");
  EXPECT_STREQ(strCutLastRun("abc__", '_'), "abc");
  EXPECT_EQ(strCutLastRun(nospace, '_'), nospace);
  EXPECT_STREQ(strLower("MiXeD"), "mixed");
  EXPECT_STREQ(strUpper("MiXeD"), "MIXED");
  EXPECT_EQ(strLower(nullptr), nullptr);
  EXPECT_STREQ(strUncapitalize("Speed"), "speed");
  EXPECT_STREQ(strCapitalize("speed"), "Speed");
  const char* empty = "";
  EXPECT_EQ(strCapitalize(empty), empty);
  EXPECT_STREQ(strCapitalizeWords("max speed of car"), "Max Speed Of Car");
  EXPECT_STREQ(strToggleFirstCase("abc"), "Abc");
  EXPECT_STREQ(strToggleFirstCase("Abc"), "abc");
  const char* digit = "1abc";
  EXPECT_EQ(strToggleFirstCase(digit), digit);
  EXPECT_STREQ(strVersionDir5To6("C:\\viewer\\5\\bin"), "C:\\viewer\\6\\bin");
  EXPECT_STREQ(strVersionDir5To6("/opt/viewer/5/bin"), "/opt/viewer/6/bin");
  // Both 5 and 6 are raised to 7, but only as complete directory names, so 15 stays.
  EXPECT_STREQ(strUpgradeVersionDir("C:\\v\\5\\x\\6\\y"), "C:\\v\\7\\x\\7\\y");
  EXPECT_STREQ(strUpgradeVersionDir("/v/15/x"), "/v/15/x");
}

TEST_F(StringsTest, FieldsAndPatterns) {
  // The start counts from zero and the next number is a length. Too great a length is cut at the
  // end of the text, and a start behind it gives an empty string.
  EXPECT_STREQ(strSub("abcdef", 2, 3), "cde");
  EXPECT_STREQ(strSub("abcdef", 4, 10), "ef");
  EXPECT_STREQ(strSub("abc", 9, 2), "");
  // Fields count from 1, and 0 is taken as 1. Empty fields keep their place, so "d" is the fourth;
  // a number past the end gives the same empty string as an empty field.
  EXPECT_STREQ(strGetField("a,b,,d", 0, ','), "a");
  EXPECT_STREQ(strGetField("a,b,,d", 1, ','), "a");
  EXPECT_STREQ(strGetField("a,b,,d", 2, ','), "b");
  EXPECT_STREQ(strGetField("a,b,,d", 3, ','), "");
  EXPECT_STREQ(strGetField("a,b,,d", 4, ','), "d");
  EXPECT_STREQ(strGetField("a,b,,d", 5, ','), "");
  EXPECT_STREQ(strBetween("f(a,b) c", '(', ')', 0), "a,b");
  EXPECT_STREQ(strBetween("f(a,b) c", '(', ')', 1), "(a,b)");
  // The search for the closing character ends at a line break, and what was found up to there is
  // returned.
  EXPECT_STREQ(strBetween("f(a\nb)", '(', ')', 0), "a");
  EXPECT_STREQ(strBetween("f(a\nb)", '(', ')', 1), "(a");
  EXPECT_STREQ(strBetweenChars("x[ab]y", '[', ']'), "ab");
  // A missing bound is replaced by the start or the end of the text; only when both are missing is
  // the result empty.
  EXPECT_STREQ(strBetweenChars("x[ab", '[', ']'), "ab");
  EXPECT_STREQ(strBetweenChars("x[]y", '[', ']'), "");
  EXPECT_STREQ(strBetweenChars("ab]y", '[', ']'), "ab");
  EXPECT_STREQ(strBetweenChars("aby", '[', ']'), "");
  EXPECT_STREQ(strBetweenPatterns("a<<b>>c", "<<", ">>"), "b");
  EXPECT_STREQ(strBetweenPatterns("a<<b>>c", "##", ">>"), "a<<b");
  EXPECT_STREQ(strBetweenPatterns("a<<b>>c", "<<", nullptr), "b>>c");
  EXPECT_STREQ(strAfterPattern("Ns::Cls", "::"), "Cls");
  EXPECT_STREQ(strBeforePattern("Ns::Cls", "::"), "Ns");
  EXPECT_STREQ(strBeforeLast("a.b.c", "."), "a.b");
  EXPECT_STREQ(strBeforeLast("abc", "."), "");
  EXPECT_STREQ(strBefore("key=v", '='), "key");
  // Null tells that the character is missing. strBeforeChar returns an empty string instead, which
  // could also mean that the character comes first.
  EXPECT_EQ(strBefore("key", '='), nullptr);
  EXPECT_STREQ(strBeforeChar("key", '='), "");
  EXPECT_STREQ(strAfterChar("key=v=w", '='), "v=w");
  EXPECT_STREQ(strAfterChar("key", '='), "");
  // Lines count from 1 and empty ones are not counted, so "two" is the second line although a bare
  // "\r\n" stands before it. The \r is dropped as well.
  EXPECT_STREQ(strGetLine("one\r\n\r\ntwo\nthree", 2), "two");
  EXPECT_STREQ(strGetLine("one\r\n\r\ntwo\nthree", 3), "three");
  EXPECT_STREQ(strGetLine("one\ntwo", 5), "");
}

TEST_F(StringsTest, WordsAndNumbers) {
  EXPECT_STREQ(strGetWord(2, "(a+b)"), "b");
  EXPECT_EQ(strGetWord(2, "single"), nullptr);
  EXPECT_EQ(strGetWord(0, "a b"), nullptr);
  EXPECT_EQ(strGetWord(1, "  _x"), nullptr);  // a word begins with a letter, digit or '#'
  EXPECT_STREQ(strGetWord(1, "#include <a.h>"), "#include");
  EXPECT_STREQ(strFirstWord("  speed = 3;"), "speed");
  EXPECT_STREQ(strLastWord("int max speed"), "speed");
  const char* next = nullptr;
  EXPECT_STREQ(strNextWord("a.b c", &next), "a");
  // The cursor is both the text to read and the place for the new position. After the last word it
  // can be passed once more and gives null, which ends a loop.
  EXPECT_STREQ(strNextWord(next, &next), "b");
  EXPECT_STREQ(strNextWord(next, &next), "c");
  EXPECT_EQ(strNextWord(next, &next), nullptr);
  EXPECT_STREQ(strIdentifier("speed=1"), "speed");
  EXPECT_STREQ(strIdentifier("#define X"), "#define");
  EXPECT_EQ(strIdentifier("1abc"), nullptr);
  // A '#' needs a letter after it here.
  EXPECT_EQ(strIdentifier("#1"), nullptr);

  EXPECT_STREQ(strGetNumber(1, "x=12.5, y=-3"), "12.5");
  EXPECT_STREQ(strGetNumber(2, "x=12.5, y=-3"), "-3");
  // Asking past the last number gives an empty string, but number 0 gives null; strGetWord gives
  // null in both cases.
  EXPECT_STREQ(strGetNumber(3, "x=12.5, y=-3"), "");
  EXPECT_EQ(strGetNumber(0, "1"), nullptr);
  EXPECT_STREQ(strNextNumber("a 7 b 8", &next), "7");
  EXPECT_STREQ(strNextNumber(next, &next), "8");
  // A number takes one point at most, so "1.2.3" is read as 1.2 and then 3.
  EXPECT_STREQ(strNumberAt("v1.2.3", 1), "1.2");
  EXPECT_STREQ(strNumberAt("v1.2.3", 2), "3");
  // The blank between the sign and the digits is left out of the result.
  EXPECT_STREQ(strNumberAt("t = - 40 deg", 1), "-40");
  EXPECT_STREQ(strNumberAt("none", 1), "");
  EXPECT_STREQ(strFirstNumber("speed 250 kt"), "250");

  char* number = nullptr;
  char* letters = nullptr;
  // Letters on both sides of the number are collected, "v" and "b", and the text after the blank
  // that follows them is ignored.
  strSplitVersion("v 10.2b extra 99", &number, &letters);
  EXPECT_STREQ(number, "10.2");
  EXPECT_STREQ(letters, "vb");
  std::string longVersion(100, '7');
  strSplitVersion(longVersion.c_str(), &number, &letters);
  EXPECT_EQ(std::strlen(number), 14u);  // cut to the 15-byte result
  EXPECT_STREQ(letters, "");
}

TEST_F(StringsTest, ExtractNameNumber) {
  struct Case {
    const char* name;
    const char* namePart;
    const char* numberPart;
  };
  // A name without digits gets an empty number part. A text that is a number as a whole goes into
  // the name part, and its number part is null.
  const Case cases[] = {
      {"Target12", "Target", "12"}, {"Target", "Target", ""},  {"1.25", "1.25", nullptr},
      {"v1.2", "v", "1.2"},         {"", nullptr, nullptr},    {nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // The pointers start with a value that is neither null nor usable, so a null seen afterwards
    // must have been stored by the function.
    char* n = reinterpret_cast<char*>(1);
    char* d = reinterpret_cast<char*>(1);
    strExtractNameNumber(c.name, &n, &d);
    EXPECT_EQ(str(n), str(c.namePart)) << str(c.name);
    EXPECT_EQ(str(d), str(c.numberPart)) << str(c.name);
  }
  std::string longName(200, 'n');
  longName += std::string(150, '4');
  char* n = nullptr;
  char* d = nullptr;
  strExtractNameNumber(longName.c_str(), &n, &d);
  EXPECT_EQ(std::strlen(n), 79u);  // cut to the 80-byte buffers
  EXPECT_EQ(std::strlen(d), 79u);
}

TEST_F(StringsTest, Replacement) {
  struct Case {
    const char* from;
    const char* to;
    const char* in;
    int once;
    const char* out;
  };
  // The search runs from left to right and goes on behind each match: "aaa" gives "b" for the
  // first two letters and keeps the third. A null replacement removes the match.
  const Case cases[] = {
      {"ab", "abab", "abab", 0, "abababab"},  // inserted text is not searched again
      {"a", "b", "", 0, ""},
      {"a", "", "banana", 0, "bnn"},
      {"an", "AN", "banana", 1, "bANana"},
      {"x", nullptr, "axbx", 0, "ab"},
      {"aa", "b", "aaa", 0, "ba"},
  };
  for (const auto& c : cases) EXPECT_STREQ(strReplace(c.from, c.to, c.in, c.once), c.out) << c.in;
  const char* text = "abc";
  EXPECT_EQ(strReplace("", "x", text, 0), text);
  EXPECT_EQ(strReplace("a", "x", nullptr, 0), nullptr);
  // Each "1" becomes "22" around the middle "2", five characters in all.
  EXPECT_STREQ(strReplaceAll("1", "22", "121"), "22222");
  EXPECT_STREQ(strReplaceOnce("1", "22", "121"), "2221");
  EXPECT_STREQ(strReplaceWord("x", "y", "x+xx"), "y+xx");
  EXPECT_STREQ(strReplaceWord("pos", "p", "pos.x = mypos + pos"), "p.x = mypos + p");
  // Null leaves the text as it is, unlike in strReplace, where it deletes.
  EXPECT_EQ(strReplaceWord("x", nullptr, text), text);
}

TEST_F(StringsTest, ExplodeAndSplit) {
  Array<char>* a = strExplode(",a,,b,\tc,", ',', 0);
  EXPECT_EQ(a->mode, MFREE);
  // Empty fields are skipped, and the tab before "c" is dropped even with the last argument 0.
  EXPECT_EQ(items(*a), (std::vector<std::string>{"a", "b", "c"}));
  delete a;
  a = strExplode(" x, y ,\n z", ',', 1);
  // Blanks and line breaks in front of a field are dropped, but the blank behind "y" stays.
  EXPECT_EQ(items(*a), (std::vector<std::string>{"x", "y ", "z"}));
  delete a;
  a = strExplode(nullptr, ',', 0);
  EXPECT_EQ(a->nbElem(), 0);
  delete a;

  // A field of 511 characters or more is cut there and the rest of the text is ignored.
  std::string longText = "first," + std::string(600, 'L') + ",last";
  Array<char> list;
  // The element added below comes from strAlloc and has to be released with free, so the mode is
  // set before the list takes it.
  list.mode = MFREE;
  list.addElem(strAlloc("old"));
  // The list is emptied before it is filled: two fields are counted and "old" is gone.
  EXPECT_EQ(strExplodeInto(longText.c_str(), ',', &list, 0), 2);
  EXPECT_EQ(std::string(list[0]), "first");
  EXPECT_EQ(std::strlen(list[1]), 511u);
  EXPECT_EQ(strExplodeInto("a", ',', nullptr, 0), 0);

  Array<char> lines;
  lines.mode = MFREE;
  // Splits at \n only, so the \r stays on "one", and the empty line is kept. The final line end
  // opens no fourth line.
  EXPECT_EQ(strSplitLines("one\r\n\ntwo\n", &lines), 3);
  EXPECT_EQ(items(lines), (std::vector<std::string>{"one\r", "", "two"}));

  int count = -1;
  char** table = strSplitStatic("::a:bb::c", ':', &count);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(table[1], "bb");
  EXPECT_STREQ(strSplitField(2), "c");
  // Index 3 lies inside the 256 entries but holds no field, so it gives an empty string; indexes
  // outside the table give null.
  EXPECT_STREQ(strSplitField(3), "");
  EXPECT_EQ(strSplitField(256), nullptr);
  EXPECT_EQ(strSplitField(-1), nullptr);

  std::string many;
  for (int i = 0; i < 300; i++) many += "f" + std::to_string(i) + " ";
  strSplitStatic(many.c_str(), ' ', &count);
  // Of 300 fields 255 are kept, which leaves the last entry empty.
  EXPECT_EQ(count, 255);
  EXPECT_STREQ(strSplitField(254), "f254");
  EXPECT_STREQ(strSplitField(255), "");

  std::string wide = std::string(1000, 'w') + " x";
  strSplitStatic(wide.c_str(), ' ', &count);
  // The cut field does not end the split, "x" is still found. strExplodeInto stops at such a
  // field.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::strlen(strSplitField(0)), 255u);  // cut to the 256-byte buffer
  strGetReset();  // releases the table
  EXPECT_EQ(strSplitField(0), nullptr);
}

// Every function of the library on null arguments: null, false or 0, never a crash.
TEST_F(StringsTest, NullArgumentsAreHarmless) {
  // Two typed nulls are needed: the reading functions take const text, the in-place edits a
  // writable one.
  const char* n = nullptr;
  char* m = nullptr;
  EXPECT_EQ(strDupN(n, 3), nullptr);
  EXPECT_EQ(strEllipsis(n, 5), nullptr);
  EXPECT_EQ(strAppendTo(nullptr, "x"), nullptr);
  EXPECT_FALSE(strMatchStar(n, "a"));
  EXPECT_FALSE(strIsInList(n, "a", ','));
  EXPECT_FALSE(strStartWith(n, "a", 0));
  EXPECT_FALSE(strEndWith("a", n, 0));
  EXPECT_FALSE(strIsWordOf(n, "a"));
  // A distance of 0 therefore does not prove that two texts are equal unless both are known to be
  // set.
  EXPECT_EQ(strEditDistance(n, "a"), 0);
  EXPECT_FALSE(isIpText(n));
  EXPECT_FALSE(strIsNumber(n));
  EXPECT_FALSE(strIsDecimal(n));
  EXPECT_EQ(strCountLetters(n), 0);
  EXPECT_EQ(strFindInFirstLine("a", n, 0), nullptr);
  EXPECT_EQ(strFindBetween("a", n, "b", "c", 0), nullptr);
  EXPECT_EQ(strFindWord("a", n, 0), nullptr);
  EXPECT_EQ(strFindChar('a', n), nullptr);
  EXPECT_EQ(strSkipTo(n, 'a'), nullptr);
  EXPECT_EQ(strAfterLast(n, 'a'), nullptr);
  EXPECT_EQ(strCount("a", n, 0), 0);
  EXPECT_EQ(strCountPattern(n, "a"), 0);
  EXPECT_EQ(strCountChar(n, 'a'), 0);
  EXPECT_EQ(strCountWords(n), 0);
  EXPECT_EQ(strLongestLine(n), 0);
  EXPECT_EQ(strByteSum(n), 0);
  EXPECT_EQ(strRemoveAll('a', m), nullptr);
  EXPECT_EQ(strRemoveCharBetween('a', m, "(", ")"), nullptr);
  EXPECT_EQ(strReplaceChar('a', 'b', m), nullptr);
  EXPECT_EQ(strBlankNewlines(m, 'a'), nullptr);
  EXPECT_EQ(strCollapseBlanks(m), nullptr);
  EXPECT_EQ(strCloseGaps("a", m), nullptr);
  EXPECT_EQ(strTrimRight(m, 'a'), nullptr);
  EXPECT_EQ(strTrimLeftChar(m, 'a'), nullptr);
  EXPECT_EQ(strTrimChar(m, 'a'), nullptr);
  EXPECT_EQ(strCutAtChar(m, 'a'), nullptr);
  EXPECT_EQ(strCutAfterChar(m, 'a'), nullptr);
  EXPECT_EQ(strBlankTo('a', n), nullptr);
  EXPECT_EQ(strRemove(n, "a"), nullptr);
  EXPECT_EQ(strRemoveChar(n, 'a'), nullptr);
  EXPECT_EQ(strRemoveBetweenChars(n, '(', ')', 1), nullptr);
  EXPECT_EQ(strCutLastRun(n, 'a'), nullptr);
  EXPECT_EQ(strCapitalizeWords(n), nullptr);
  EXPECT_EQ(strToggleFirstCase(n), nullptr);
  EXPECT_EQ(strUpgradeVersionDir(n), nullptr);
  EXPECT_EQ(strSub(n, 0, 1), nullptr);
  EXPECT_EQ(strGetField(n, 1, ','), nullptr);
  EXPECT_EQ(strBetween(n, '(', ')', 0), nullptr);
  EXPECT_EQ(strBetweenChars(n, '(', ')'), nullptr);
  EXPECT_EQ(strBetweenPatterns(n, "a", "b"), nullptr);
  EXPECT_EQ(strBeforeLast(n, "a"), nullptr);
  EXPECT_EQ(strBeforeChar(n, 'a'), nullptr);
  EXPECT_EQ(strAfterChar(n, 'a'), nullptr);
  EXPECT_EQ(strLastWord(n), nullptr);
  const char* next = "x";
  EXPECT_EQ(strNextWord(n, &next), nullptr);
  EXPECT_EQ(strNextNumber(n, &next), nullptr);
  EXPECT_EQ(strIdentifier(n), nullptr);
  EXPECT_EQ(strNumberAt(n, 1), nullptr);
  char* a = reinterpret_cast<char*>(1);
  char* b = reinterpret_cast<char*>(1);
  // Both results are stored even when there is no text, so the caller's old pointers do not
  // linger.
  strSplitVersion(n, &a, &b);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(strGetLine(n, 1), nullptr);
  EXPECT_EQ(strReplaceWord("a", "b", n), nullptr);
  EXPECT_EQ(strSplitLines(n, nullptr), 0);
  int count = 7;
  // The table itself is returned for null text too; only the count, preset to 7, falls to 0.
  ASSERT_NE(strSplitStatic(n, ',', &count), nullptr);
  EXPECT_EQ(count, 0);
}

// Many chained temporaries stay within the ring's lifetime rule.
TEST_F(StringsTest, ChainedTemporariesStayValid) {
  char* kept = strAdd("keep", "-", "me");
  // Each pass chains three calls, 900 in all, and each inner result must last until the outer call
  // has read it. The first string has to survive them all.
  for (int i = 0; i < 300; i++) strUpper(strAdd("x", trimInt(i)));
  EXPECT_STREQ(kept, "keep-me");
}

}  // namespace
