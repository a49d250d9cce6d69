/*
 * Drives the option scan with short command lines against one small table, then checks the stored
 * values, the error text and the help flag. The number readers and the usage text are tested
 * directly, without a scan. No test starts a process or reads a real command line.
 */
#include "tools/tool_common/tool_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<ToolOption> kTable = {
    {"/o", 1, "<file>", "output"},
    {"/ll", 2, "<x> <y>", "lower left"},
    {"/coords", 3, "<type> <zone> <letter>", "frame"},
    {"/spl", 1, "<metres>", "spacing"},
};

// Keeps the scan's answer beside its arguments, so a test can look at both. The arguments outlive
// the words, as the scan stores copies.
struct Scan {
  ToolArgs args;
  bool ok;
  explicit Scan(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    ok = args.scan(static_cast<int>(argv.size()), argv.data(), kTable);
  }
};

TEST(ToolArgs, OptionsTakeTheirWordsAndOtherWordsAreSkippedAlone) {
  struct Case {
    std::vector<std::string> words;
    const char* option;
    std::vector<std::string> values;
  };
  // In the "/O" rows the wrong case makes that word and "f" unknown, then "/ll" swallows "/o" and
  // "2"; "/o" therefore counts as not given.
  const std::vector<Case> cases = {
      {{"tool", "/ll", "1200", "3400"}, "/ll", {"1200", "3400"}},
      {{"tool", "junk", "/o", "a b;c", "x"}, "/o", {"a b;c"}},
      {{"tool", "/o", "first", "/o", "second"}, "/o", {"second"}},   // a repeat overrides
      {{"tool", "/coords", "0", "1", "X", "/o", "f"}, "/coords", {"0", "1", "X"}},
      {{"tool", "/coords", "0", "1", "X", "/o", "f"}, "/o", {"f"}},
      {{"tool", "/O", "f", "/ll", "/o", "2"}, "/ll", {"/o", "2"}},   // case matters; values are words
      {{"tool", "/O", "f", "/ll", "/o", "2"}, "/o", {}},
      {{"/o", "self"}, "/o", {"self"}},                              // the first word counts too
  };
  for (const Case& c : cases) {
    Scan s(c.words);
    ASSERT_TRUE(s.ok) << s.args.error();
    EXPECT_EQ(s.args.values(c.option), c.values) << c.words.size() << " " << c.option;
    // This equality holds because every option in kTable takes at least one value.
    EXPECT_EQ(s.args.has(c.option), !c.values.empty());
  }
}

TEST(ToolArgs, AnOptionWithoutAllItsValuesIsACommandLineError) {
  struct Case {
    std::vector<std::string> words;
    const char* named;
  };
  // The last row shows that an earlier complete "/spl 1" does not excuse a later one without its
  // value.
  const std::vector<Case> cases = {{{"tool", "/o"}, "/o"},
                                   {{"tool", "/ll", "1"}, "/ll"},
                                   {{"tool", "/coords", "3", "32"}, "/coords"},
                                   {{"tool", "/spl", "1", "/spl"}, "/spl"}};
  for (const Case& c : cases) {
    Scan s(c.words);
    EXPECT_FALSE(s.ok) << c.named;
    EXPECT_NE(s.args.error().find(c.named), std::string::npos) << s.args.error();
  }
}

TEST(ToolArgs, HelpAnywhereWinsOverEveryOtherWord) {
  // The scan stops at the help word, so the "/ll" without values behind it is never reached and
  // raises no error.
  Scan s({"tool", "/o", "x", "--help", "/ll"});
  EXPECT_TRUE(s.ok);
  EXPECT_TRUE(s.args.helpAsked());
  Scan t({"tool", "/o", "--help"});  // a value word, not a request
  EXPECT_FALSE(t.args.helpAsked());
}

TEST(ToolNumbers, ReadLikeTheCLibrary) {
  struct Case {
    const char* word;
    int i;
    double r;
  };
  // The two readers part at "1e3": the integer stops at the 'e' and gives 1, the real gives 1000.
  const Case cases[] = {{"2.9", 2, 2.9}, {"1e3", 1, 1000}, {"-12abc", -12, -12},
                        {"x5", 0, 0},    {"", 0, 0},       {" +7", 7, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(toolInt(c.word), c.i) << c.word;
    EXPECT_DOUBLE_EQ(toolReal(c.word), c.r) << c.word;
  }
}

TEST(ToolArgs, UsageListsEveryOption) {
  char* text = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&text, &size);
  printToolUsage(f, "tool", "[options]", kTable);
  // Closing the stream is what brings text and size up to date, so it must come before they are
  // read; the buffer is then the caller's to free.
  std::fclose(f);
  const std::string s(text, size);
  free(text);
  EXPECT_EQ(s.rfind("usage: tool [options]\n", 0), 0u);
  for (const ToolOption& o : kTable) EXPECT_NE(s.find(o.name), std::string::npos) << o.name;
}

}  // namespace
