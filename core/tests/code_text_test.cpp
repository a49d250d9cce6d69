#include "core/code_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string str(const char* s) { return s ? s : "<null>"; }
}  // namespace

TEST(CodeTextBlock, NestedBlockWithQuotedParenthesisThenNextBlock) {
  const char* text = "(Item (name \"a)b\") (x 1))\n(Item (name \"c\"))\n";
  const char* pos = text;
  EXPECT_STREQ(strGetBlock("(Item", &pos), "(Item (name \"a)b\") (x 1))");
  EXPECT_EQ(*pos, '(');  // past the ')' and the line end after it
  EXPECT_STREQ(strGetBlock("(Item", &pos), "(Item (name \"c\"))");
  EXPECT_EQ(*pos, 0);
  const char* end = pos;
  EXPECT_STREQ(strGetBlock("(Item", &pos), "");
  EXPECT_EQ(pos, end);

  // A pattern not starting with '(' gives its first character alone.
  const char* other = "xx Item";
  EXPECT_STREQ(strGetBlock("Item", &other), "I");

  // The char** form for callers holding a writable text.
  char buf[] = "(a (b)) rest";
  char* p = buf;
  EXPECT_STREQ(strGetBlock("(a", &p), "(a (b))");
  EXPECT_STREQ(p, "rest");
}

TEST(CodeTextBlock, UnclosedBlockPrintsOnceAndLeavesPosition) {
  const char* text = "(Open (a b)";
  const char* pos = text;
  testing::internal::CaptureStdout();
  EXPECT_STREQ(strGetBlock("(Open", &pos), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "strGetBlock((Open... is not closed!\n");
  EXPECT_EQ(pos, text);
}

TEST(CodeTextArg, Table) {
  struct Case {
    const char* pattern;
    const char* text;
    const char* out;
  };
  const Case cases[] = {
      {"name", "(name \"value one\")", "value one"},
      {"size", "(size   12)", "12"},
      {"NAME", "(name \"x\")", "x"},       // found again without regard to case
      {"v", "(v \"a)b\")", "a"},            // the first ')' ends it, also inside quotes
      {"size", "(size 12", ""},             // not ended
      {"missing", "(size 12)", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(strGetArg(c.pattern, c.text), c.out) << c.text;
}

TEST(CodeTextParen, Table) {
  EXPECT_STREQ(strGetParen("call(arg rest"), "(arg");
  EXPECT_STREQ(strGetParen("f(x)"), "(x");
  EXPECT_STREQ(strGetParen("none"), "");
  EXPECT_STREQ(strGetParen("f(abc"), "");
}

TEST(CodeTextComments, StripTable) {
  struct Case {
    const char* name;
    const char* in;
    int leadingOnly;
    const char* out;
  };
  const Case cases[] = {
      {"code then comment", "int a; // note\nint b;\n", 0, "int a; \nint b;\n"},
      {"comment-only line dropped", "// only\nint b;\n", 0, "int b;\n"},
      {"indented comment-only line", "x;\n   // c\ny;", 0, "x;\ny;"},
      {"block joins the line", "a/* mid */b", 0, "ab"},
      {"nested blocks", "x /* o /* i */ still */ y", 0, "x  y"},
      {"multi-line block", "a /* 1\n2\n */b\n", 0, "a b\n"},
      {"stray close mark", "a */ b", 0, "a  b"},
      {"line comment inside a block", "/* see http://x */ code\nmore", 0, "code\nmore"},
      {"block mark inside a line comment", "a; // x /* y\nb;", 0, "a; \nb;"},
      {"leading only", "// header\n/* more */\n\n  int x; // c\n  ", 1, "int x; // c\n"},
      {"leading only, all comment", "// a\n", 1, ""},
      {"only comments", "/* a */ /* b */", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(str(strStripComments(c.in, c.leadingOnly)), c.out) << c.name;
  EXPECT_EQ(strStripComments(nullptr, 0), nullptr);
}

TEST(CodeTextComments, StripBlockOnly) {
  EXPECT_STREQ(strStripBlockComments("a /* x */ b // c", 0), "a  b // c");
  EXPECT_STREQ(strStripBlockComments("/* h */\n  code /* t */ ", 1), "code /* t */ ");
  EXPECT_STREQ(strStripBlockComments("", 0), "");
}

TEST(CodeTextComments, IsCommentLine) {
  struct Case {
    const char* in;
    bool out;
  };
  const Case cases[] = {{"\t// x", true}, {"  /* x", true}, {"", false},
                        {"\n// x", false}, {"code // x", false}, {"/", false}};
  for (const Case& c : cases) EXPECT_EQ(isCommentLine(c.in), c.out) << c.in;
  EXPECT_FALSE(isCommentLine(nullptr));
}

TEST(CodeTextMarkers, RemoveTwoTaggedBlocksKeepAnother) {
  const char* text =
      "keep1\n"
      "//>> GEN tagA\na\n//<< tagA\n"
      "keep2\n"
      "//>> GEN tagB\nb\n//<< tagB\n"
      "keep3\n"
      "//>> tagA\nc\n//<<\n"
      "keep4\n"
      "//>>                  tagA far\n"
      "keep5\n";
  EXPECT_STREQ(strRemoveCodeBlock("tagA", text),
               "keep1\n\nkeep2\n//>> GEN tagB\nb\n//<< tagB\nkeep3\n\nkeep4\n"
               "//>>                  tagA far\nkeep5\n");
  // No end marker: the rest is dropped; text before the marker on its line stays.
  EXPECT_STREQ(strRemoveCodeBlock("t", "a\nx //>> t\nb\n"), "a\nx ");
  EXPECT_STREQ(strRemoveCodeBlock("none", "plain"), "plain");
}

TEST(CodeTextMarkers, UserBlock) {
  char wrapped[] = "  //@@ BEGIN user code\nint x;\nx++;\n//@@ END\ntrailing";
  EXPECT_STREQ(strGetUserBlock(wrapped), "int x;\nx++;\n");
  EXPECT_STREQ(wrapped, "  //@@ BEGIN user code\nint x;\nx++;\n");  // cut in place

  char plain[] = "no markers\n";
  EXPECT_STREQ(strGetUserBlock(plain), "no markers\n");

  char lower[] = "code\n//@@ end\n";
  EXPECT_STREQ(strGetUserBlock(lower), "code\n");
}

TEST(CodeTextLines, DeleteLinesWith) {
  struct Case {
    const char* in;
    const char* pattern;
    int atStart;
    const char* out;
  };
  const Case cases[] = {
      {"a\n//@@ BEGIN\nb\n//@@ END", "//@@", 0, "a\nb\n"},
      {"x //@@ keep\n//@@ drop\ny", "//@@", 1, "x //@@ keep\ny"},
      {"p1\np2\nq", "p", 0, "q"},
      {"nothing", "p", 0, "nothing"},
  };
  for (const Case& c : cases) {
    std::string buf(c.in);
    EXPECT_STREQ(strDeleteLinesWith(c.pattern, &buf[0], c.atStart), c.out) << c.in;
  }
}

TEST(CodeTextLines, DeleteLineWithAndBetween) {
  EXPECT_STREQ(strDeleteLineWith("x", "a x\nb x\nc", "b"), "a x\nc");
  EXPECT_STREQ(strDeleteLineWith("x", "a x\nb x\nc", nullptr), "b x\nc");
  const char* same = "a\nb";
  EXPECT_EQ(strDeleteLineWith("z", same, nullptr), same);
  EXPECT_EQ(strDeleteLineWith("a", same, "zz"), same);

  EXPECT_STREQ(strDeleteLinesBetween("del", "del0\nSTART\ndel1\nkeep\ndel2\nEND\ndel3\n",
                                     "START", "END"),
               "del0\nSTART\nkeep\nEND\ndel3\n");
  const char* noEnd = "START\ndel1\n";
  EXPECT_EQ(strDeleteLinesBetween("del", noEnd, "START", "END"), noEnd);
}

TEST(CodeTextLines, LineStartAndLineFrom) {
  const char* text = "first\nsecond line\nthird";
  EXPECT_EQ(strLineStart(text, text + 9), text + 6);  // a place inside the text
  EXPECT_EQ(strLineStart(text, "line"), text + 6);    // a pattern
  EXPECT_EQ(strLineStart(text, "absent"), nullptr);
  EXPECT_STREQ(strGetLineFrom(text, "line"), "second line");
  EXPECT_STREQ(strGetLineFrom(text, "thi"), "third");
  EXPECT_STREQ(strGetLineFrom(text, "absent"), "");
  EXPECT_TRUE(strHasAt(text, 6, "second"));
  EXPECT_FALSE(strHasAt(text, 5, "second"));
  EXPECT_FALSE(strHasAt(text, 99, "x"));
}

TEST(CodeTextWords, WordBefore) {
  EXPECT_STREQ(strWordBefore("call(alpha  beta) beta", "beta"), "alpha");
  EXPECT_STREQ(strWordBeforeLast("a x b x", "x"), "b");
  EXPECT_STREQ(strWordBefore("beta", "beta"), "");  // the occurrence starts the text
  EXPECT_STREQ(strWordBefore("(x", "x"), "");      // a delimiter just before
  EXPECT_EQ(strWordBefore("abc", "zz"), nullptr);
  EXPECT_EQ(strWordBefore("ab", "abc"), nullptr);  // longer than the text
}

TEST(CodeTextInsert, Table) {
  EXPECT_STREQ(strInsertAfter("X", "ab ab", "ab", 0), "abX ab");
  EXPECT_STREQ(strInsertAfterNth("X", "ab ab", "ab", 2, 0), "ab abX");
  EXPECT_STREQ(strInsert("X", "ab ab\ncd", "ab", 0), "ab abX\ncd");
  EXPECT_STREQ(strInsert("X", "a1\r\nb", "a", 1), "a1X\r\nb");  // before the CR
  EXPECT_STREQ(strInsertAfter("X", "a1\nb", "a", 1), "a1X\nb");
  EXPECT_STREQ(strInsertAfter("X", "abc", "zz", 0), "abcX");   // pattern missing: appended
  EXPECT_STREQ(strInsertAfter("X", "abc", "b", 1), "abcX");    // no line end: appended
  EXPECT_STREQ(strInsertAfterNth("X", "ab", "ab", 3, 0), "abX");
  EXPECT_STREQ(strInsertAt("X", "abc", 1), "aXbc");
  const char* t = "abc";
  EXPECT_EQ(strInsertAt("X", t, 0), t);
  EXPECT_EQ(strInsertAt("X", t, 3), t);
}

TEST(CodeTextReplace, Between) {
  EXPECT_STREQ(strReplaceBetween("<<", ">>", "R", "a<<x>>b<<y>>"), "aRb<<y>>");
  const char* t = "a<<x";
  EXPECT_EQ(strReplaceBetween("<<", ">>", "R", t), t);
  const char* backwards = "a>>b<<c";
  EXPECT_EQ(strReplaceBetween("<<", ">>", "R", backwards), backwards);
}

TEST(CodeTextReplace, TokenTable) {
  struct Case {
    const char* in;
    int tokenOnly;
    const char* out;
  };
  const Case cases[] = {
      {"P:x = 1;", 1, "ply()->x = 1;"},
      {"a = P:x + P:y;", 1, "a = ply()->x + ply()->y;"},
      {"MyP:y", 1, "MyP:y"},          // after a letter
      {"1P:y", 1, "1P:y"},            // after a digit
      {"s = \"P:x\";", 1, "s = \"P:x\";"},  // after a quote
      {"a P::b", 1, "a P::b"},        // followed by ':'
      {"f(\" C:\\\\x\")", 1, "f(\" C:\\\\x\")"},
      {"MyP:y", 0, "Myply()->y"},
      {"P::b()", 1, "P::b()"},        // a scope at the start of the text stays
      {"P:b", 1, "ply()->b"},         // a shorthand at the start expands
  };
  for (const Case& c : cases) {
    const char* pattern = c.in[0] == 'f' ? "C:" : "P:";
    const char* repl = c.in[0] == 'f' ? "cc()->" : "ply()->";
    EXPECT_STREQ(strReplaceToken(pattern, repl, c.in, c.tokenOnly), c.out) << c.in;
  }
}

TEST(CodeTextReplace, TypedShortcut) {
  EXPECT_STREQ(expandTypedShortcut("E(Plane):speed = P(Ply):alt + E(Plane):x;", "E(", "ent"),
               "((Plane*)ent())->speed = P(Ply):alt + ((Plane*)ent())->x;");
  EXPECT_STREQ(expandTypedShortcut("E(A):x; E(B):y;", "E(", "ent"),
               "((A*)ent())->x; ((B*)ent())->y;");
  const char* lineEnd = "E(Pla\nne):x";
  EXPECT_EQ(expandTypedShortcut(lineEnd, "E(", "ent"), lineEnd);
  const char* call = "E(x) + E(A):y";
  EXPECT_EQ(expandTypedShortcut(call, "E(", "ent"), call);  // ')' without ':' ends it
  std::string longName = "E(" + std::string(76, 'T') + "):x";
  EXPECT_STREQ(expandTypedShortcut(longName.c_str(), "E(", "ent"), longName.c_str());
}

TEST(CodeTextHtml, NewlinesToBr) {
  EXPECT_STREQ(strNewlinesToBr("\na\nb>\nc\xB5"), "\na<br>b>\nc<br>");
}
