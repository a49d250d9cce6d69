#include "core/text_io.h"
#include "core/text_decode_chunks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/tests/support/scratch_dir.h"

namespace {

// A temporary stream holding the given bytes, positioned at its start.
FILE* streamOf(const std::string& bytes) {
  FILE* f = std::tmpfile();
  fwrite(bytes.data(), 1, bytes.size(), f);
  rewind(f);
  return f;
}

// Everything written to the stream so far.
std::string bytesOf(FILE* f) {
  fflush(f);
  long end = ftell(f);
  rewind(f);
  std::string s(end, '\0');
  size_t n = fread(&s[0], 1, end, f);
  s.resize(n);
  return s;
}

std::string withCrLf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string readText(FILE* f) {
  char* t = fileReadText(f);
  std::string s = t ? t : "<null>";
  std::free(t);
  return s;
}

}  // namespace

// --- number lines --------------------------------------------------------------------------

// Blank lines are skipped as a number scan skips them, CR LF ends read like LF, and a line
// longer than the buffer is cut without the rest being taken for the next line.
TEST(TextIoFilledLine, SkipsBlankLinesAndCutsLongOnes) {
  const std::string bytes = "\n  \t\r\n1\t2.5\r\n" + std::string(40, '7') + "\n3\n";
  FILE* f = streamOf(bytes);
  char line[16];
  ASSERT_EQ(fileReadFilledLine(f, line, sizeof line), 1);
  EXPECT_STREQ(line, "1\t2.5");
  ASSERT_EQ(fileReadFilledLine(f, line, sizeof line), 1);
  EXPECT_EQ(std::string(line), std::string(15, '7'));
  ASSERT_EQ(fileReadFilledLine(f, line, sizeof line), 1);
  EXPECT_STREQ(line, "3");
  EXPECT_EQ(fileReadFilledLine(f, line, sizeof line), 0);
  fclose(f);
  EXPECT_EQ(fileReadFilledLine(nullptr, line, sizeof line), 0);
}

// --- token lines ---------------------------------------------------------------------------

TEST(TextIoToken, WritesExactBytesAndReadsBack) {
  struct Case {
    const char* in;
    const char* stored;
    const char* back;
  };
  const Case cases[] = {
      {"a b", "a@b\n", "a b"},
      {"", "***\n", ""},
      {nullptr, "***\n", ""},
      {"***", "***\n", ""},                        // the marker itself reads back empty
      {"x@y", "x@y\n", "x y"},                     // '@' comes back as a space
      {"l1\r\nl2", "l1\xA3\xACl2\n", "l1\r\nl2"},  // CR and LF as 0xA3 / 0xAC
      {"a\tb", "a@b\n", "a b"},                    // a tab must not split the token
      {"  lead", "@@lead\n", "  lead"},
  };
  for (const Case& c : cases) {
    FILE* f = std::tmpfile();
    fileWriteString(f, c.in);
    EXPECT_EQ(bytesOf(f), c.stored) << (c.in ? c.in : "null");
    rewind(f);
    EXPECT_STREQ(fileReadString(f), c.back) << (c.in ? c.in : "null");
    fclose(f);
  }
}

// Tokens of every length up to a few 16-byte pieces, their marks anywhere and any whitespace
// after them: the token ends at its first whitespace and its marks come back as text.
TEST(TextIoToken, LongTokensEndAtTheirWhitespaceAndDecodeEveryMark) {
  const char marks[] = {'a', '@', '\xA3', '\xAC', 'z', '\x80', '~'};
  const char separators[] = {' ', '\t', '\n', '\v', '\f', '\r'};
  std::mt19937 gen(2718);
  std::uniform_int_distribution<int> pick(0, sizeof marks - 1);
  for (int length = 1; length <= 80; length++) {
    for (char sep : separators) {
      std::string token, expected;
      for (int k = 0; k < length; k++) {
        const char c = marks[pick(gen)];
        token += c;
        expected += c == '@' ? ' ' : c == '\xA3' ? '\r' : c == '\xAC' ? '\n' : c;
      }
      FILE* f = streamOf(token + sep + "  next\n");
      EXPECT_EQ(std::string(fileReadString(f)), expected) << "length " << length << " sep "
                                                          << int(sep);
      EXPECT_STREQ(fileReadString(f), "next");
      fclose(f);
    }
  }
}

// Tokens that end where the shared line buffer does, or just after: all of one that fits is
// kept, a longer one is cut with its diagnostic, and the next field is read after either.
TEST(TextIoToken, TokensAtTheLineBufferEnd) {
  struct Case {
    size_t length;
    bool cut;
  };
  const Case cases[] = {{2030, false}, {2031, false}, {2032, false}, {2046, false},
                        {2047, false}, {2048, true},  {2063, true}};
  ScratchDir scratch;
  const std::string path = scratch.file("tokens_at_end.txt");
  for (const Case& c : cases) {
    FILE* out = fileOpen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    const std::string token(c.length, '@');
    fprintf(out, "%s\nnext\n", token.c_str());
    fclose(out);
    FILE* f = fileOpen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    testing::internal::CaptureStderr();
    const std::string first = fileReadString(f);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, std::string(c.cut ? 2047 : c.length, ' ')) << c.length;
    EXPECT_EQ(err.find("longer than") != std::string::npos, c.cut) << c.length << ": " << err;
    EXPECT_STREQ(fileReadString(f), "next") << c.length;
    fclose(f);
  }
}

TEST(TextIoToken, EndOfFileGivesEmptyStringNeverNull) {
  FILE* f = streamOf("only\n\n\n");
  EXPECT_STREQ(fileReadString(f), "only");
  char* s = fileReadString(f);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, "");
  fclose(f);
}

TEST(TextIoToken, OverlongTokenIsCutWithDiagnosticAndNextFieldStaysInStep) {
  std::string longToken(3000, 'x');
  FILE* f = streamOf(longToken + "\nnext\n");
  testing::internal::CaptureStderr();
  std::string first = fileReadString(f);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, std::string(2047, 'x'));
  EXPECT_NE(err.find("3000"), std::string::npos) << err;
  EXPECT_STREQ(fileReadString(f), "next");
  fclose(f);

  // The writer cuts the same way, so what it writes reads back as the cut string.
  FILE* g = std::tmpfile();
  testing::internal::CaptureStderr();
  fileWriteString(g, longToken.c_str());
  fileWriteString(g, "after");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cut"), std::string::npos);
  rewind(g);
  EXPECT_EQ(std::string(fileReadString(g)), std::string(2047, 'x'));
  EXPECT_STREQ(fileReadString(g), "after");
  fclose(g);
}

TEST(TextIoChar, SpaceIsStoredAsA3) {
  FILE* f = std::tmpfile();
  fileWriteChar(f, ' ');
  fileWriteChar(f, 'Q');
  EXPECT_EQ(bytesOf(f), "\xA3\nQ\n");
  rewind(f);
  EXPECT_EQ(fileReadChar(f), ' ');
  EXPECT_EQ(fileReadChar(f), 'Q');
  EXPECT_EQ(fileReadChar(f), 0);  // end of file
  fclose(f);
}

// --- counted blocks ------------------------------------------------------------------------

TEST(TextIoBlock, StoredFormAndNormalisedReadBack) {
  struct Case {
    const char* name;
    const char* in;
    const char* stored;
    const char* back;
  };
  const Case cases[] = {
      {"one line of six", "abcdef", "6\nabcdef", "abcdef"},
      // Two leading spaces, one CR LF, nine other characters: 12 bytes.
      {"worked example", "  abcd\r\nefghi", "12\n\xBD\xBD" "abcd\xBC" "efghi", "  abcd\nefghi"},
      {"three LF become two", "a\n\n\nb", "5\na\xBC\xBC\xBC" "b", "a\n\nb"},
      {"lone CR becomes a space", "a\rb", "3\na\xBD" "b", "a b"},
      {"marker bytes neutralised", "x\xBDy\xBCz", "5\nx y z", "x y z"},
      {"open quote closed at line end", "s = \"abc\nt", "10\ns = \"ab\"\xBC" "t",
       "s = \"ab\"\nt"},
      {"quote directly before line end", "q \"\nr", "5\nq  \xBC" "r", "q  \nr"},
      {"line end inside closed quotes", "p(\"a b\");\n", "10\np(\"a b\");\xBC",
       "p(\"a b\");\n"},
      {"escaped quote stays inside", "\"a\\\"b\"\nc", "8\n\"a\\\"b\"\xBC" "c", "\"a\\\"b\"\nc"},
      {"leading tab kept", "\tindented\n", "10\n\tindented\xBC", "\tindented\n"},
      // A character literal '"' opens no string: the user's ';' at the line end survives.
      {"character literal quote", "c = '\"'; x++;\ny", "15\nc = '\"'; x++;\xBC" "y",
       "c = '\"'; x++;\ny"},
  };
  for (const Case& c : cases) {
    FILE* f = std::tmpfile();
    char* text = strdup(c.in);
    fileWriteText(f, text);
    EXPECT_EQ(bytesOf(f), c.stored) << c.name;
    EXPECT_STREQ(text, c.back) << c.name << ": the caller's text is left normalised";
    rewind(f);
    EXPECT_EQ(readText(f), c.back) << c.name;
    std::free(text);

    char* again = strdup(c.in);
    EXPECT_STREQ(textNormalize(again), c.back) << c.name;
    std::free(again);
    fclose(f);
  }
}

TEST(TextIoBlock, NullAndZeroLengthReadAsNullAndReadNothingMore) {
  FILE* f = std::tmpfile();
  fileWriteText(f, nullptr);
  fileWriteString(f, "tok");
  EXPECT_EQ(bytesOf(f), "0\ntok\n");
  rewind(f);
  EXPECT_EQ(fileReadText(f), nullptr);
  EXPECT_STREQ(fileReadString(f), "tok");
  EXPECT_EQ(fileReadText(f), nullptr);  // end of file: no length to scan
  fclose(f);
}

TEST(TextIoBlock, FieldsFollowABlockDirectly) {
  FILE* f = std::tmpfile();
  char a[] = "abc";
  char b[] = " \tstarts with blanks";
  fileWriteText(f, a);
  fileWriteText(f, b);
  fileWriteString(f, "after");
  fileWriteChar(f, 'z');
  rewind(f);
  EXPECT_EQ(readText(f), "abc");
  EXPECT_EQ(readText(f), " \tstarts with blanks");
  EXPECT_STREQ(fileReadString(f), "after");
  EXPECT_EQ(fileReadChar(f), 'z');
  fclose(f);
}

TEST(TextIoBlock, TruncatedBlockKeepsWhatWasReadAndSaysSo) {
  FILE* f = streamOf("10\nabc");
  testing::internal::CaptureStderr();
  EXPECT_EQ(readText(f), "abc");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cut short"), std::string::npos) << err;
  fclose(f);

  // A length far beyond the file allocates only what arrives.
  FILE* g = streamOf("2000000000\nxyz");
  testing::internal::CaptureStderr();
  EXPECT_EQ(readText(g), "xyz");
  testing::internal::GetCapturedStderr();
  fclose(g);
}

TEST(TextIoBlock, BadLengthGivesNullWithDiagnostic) {
  const char* inputs[] = {"-5\nabcde", "abc\n", "99999999999999\nx"};
  for (const char* in : inputs) {
    FILE* f = streamOf(in);
    testing::internal::CaptureStderr();
    EXPECT_EQ(fileReadText(f), nullptr) << in;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("fileReadText"), std::string::npos)
        << in;
    fclose(f);
  }
}

// A database-like record written with LF reads the same after its line ends become CR LF.
TEST(TextIoFile, CrLfLineEndsReadLikeLf) {
  FILE* f = std::tmpfile();
  fprintf(f, "%d\t%d\n", 14, 610);
  fileWriteString(f, "name with spaces");
  char code[] = "  int x = 1;\r\n\r\n\r\n// end\n";
  fileWriteText(f, code);
  fileWriteChar(f, ' ');
  fileWriteText(f, nullptr);
  fileWriteString(f, nullptr);
  fprintf(f, "%f\n", 2.5);
  std::string lf = bytesOf(f);
  fclose(f);

  for (const std::string& bytes : {lf, withCrLf(lf)}) {
    FILE* g = streamOf(bytes);
    int type = 0, version = 0;
    ASSERT_EQ(fscanf(g, "%d\t%d\n", &type, &version), 2);
    EXPECT_EQ(type, 14);
    EXPECT_EQ(version, 610);
    EXPECT_STREQ(fileReadString(g), "name with spaces");
    EXPECT_EQ(readText(g), "  int x = 1;\n\n// end\n");
    EXPECT_EQ(fileReadChar(g), ' ');
    EXPECT_EQ(fileReadText(g), nullptr);
    EXPECT_STREQ(fileReadString(g), "");
    float v = 0;
    ASSERT_EQ(fscanf(g, "%f\n", &v), 1);
    EXPECT_FLOAT_EQ(v, 2.5f);
    fclose(g);
  }
}

TEST(TextIoQuotes, ReplaceOutsideQuotesRespectsRunLimit) {
  struct Case {
    char a, b;
    int limit;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {'x', 'y', 999999, "axxb\"xx\"x", "ayyb\"xx\"y"},
      {'x', 'y', 2, "xxxxaxxx", "yyayy"},
      {'x', 'y', 1, "x\"x\"x", "y\"x\"y"},  // the quote ends a run
  };
  for (const Case& c : cases) {
    char* t = strdup(c.in);
    EXPECT_STREQ(strReplaceOutsideQuotes(c.a, c.b, t, c.limit), c.out) << c.in;
    std::free(t);
  }
  EXPECT_EQ(strReplaceOutsideQuotes('a', 'b', nullptr, 1), nullptr);
}

// The encoder and decoder make their passes in one; they must give what the passes of the
// stored form, one after the other, give.
TEST(TextIoQuotes, EncodeAndDecodeEqualTheirPassesInTurn) {
  const char alphabet[] = {'x', ' ', '"', '\\', '\r', '\n', '\xBD', '\xBC', 'y', '\''};
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int> pick(0, sizeof(alphabet) - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 20000; i++) {
    std::string in;
    for (int n = length(gen); n > 0; n--) in += alphabet[pick(gen)];

    std::string byPasses = in;
    for (size_t k = 0; k < byPasses.size() && byPasses[k] == ' '; k++) byPasses[k] = '\r';
    std::string noCrLf;
    for (size_t k = 0; k < byPasses.size(); k++)
      if (!(byPasses[k] == '\r' && k + 1 < byPasses.size() && byPasses[k + 1] == '\n'))
        noCrLf += byPasses[k];
    byPasses = noCrLf;
    strReplaceOutsideQuotes('\xBD', ' ', &byPasses[0], 999999);
    strReplaceOutsideQuotes('\xBC', ' ', &byPasses[0], 999999);
    strReplaceOutsideQuotes('\r', '\xBD', &byPasses[0], 999999);
    strReplaceOutsideQuotes('\n', '\xBC', &byPasses[0], 999999);
    byPasses.resize(strlen(byPasses.c_str()));

    std::string encoded = in;
    textEncode(&encoded[0]);
    encoded.resize(strlen(encoded.c_str()));
    ASSERT_EQ(encoded, byPasses) << "case " << i;

    std::string decodedByPasses = encoded;
    strReplaceOutsideQuotes('\xBD', ' ', &decodedByPasses[0], 999999);
    strReplaceOutsideQuotes('\xBC', '\n', &decodedByPasses[0], 2);
    decodedByPasses.resize(strlen(decodedByPasses.c_str()));
    std::string decoded = encoded;
    textDecode(&decoded[0]);
    decoded.resize(strlen(decoded.c_str()));
    ASSERT_EQ(decoded, decodedByPasses) << "case " << i;
  }
}

// The decoder takes long texts without line ends 64 bytes at a time; whatever the text (line
// ends, character literals, runs of markers across 64-byte pieces, NUL bytes inside a block),
// it must give what its two passes give one after the other.
TEST(TextIoQuotes, DecodeOfLongTextsEqualsItsPassesInTurn) {
  const char alphabet[] = {'x', ' ', '"', '\\', '\xBD', '\xBC', '\xBC', '\xBC', '\'', '\r', '\n'};
  std::mt19937 gen(4242);
  std::uniform_int_distribution<int> length(0, 300);
  for (int i = 0; i < 20000; i++) {
    // Most texts without line ends or apostrophes, as the encoder leaves user code.
    const int kinds = i % 4 == 0 ? int(sizeof alphabet) : int(sizeof alphabet) - 3;
    std::uniform_int_distribution<int> pick(0, kinds - 1);
    std::string in;
    for (int n = length(gen); n > 0; n--) in += alphabet[pick(gen)];
    if (i % 50 == 0 && !in.empty()) in[in.size() / 2] = 0;

    std::string byPasses = in;
    strReplaceOutsideQuotes('\xBD', ' ', &byPasses[0], 999999);
    strReplaceOutsideQuotes('\xBC', '\n', &byPasses[0], 2);
    byPasses.resize(strlen(byPasses.c_str()));
    std::string decoded = in;
    textDecode(&decoded[0]);
    decoded.resize(strlen(decoded.c_str()));
    ASSERT_EQ(decoded, byPasses) << "case " << i;

    // A block of the same bytes read from a file (its length known, a NUL byte kept in it).
    if (i % 10 != 0) continue;
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    fprintf(f, "%zu\n", in.size());
    fwrite(in.data(), 1, in.size(), f);
    rewind(f);
    char* block = fileReadText(f);
    fclose(f);
    EXPECT_EQ(std::string(block ? block : ""), byPasses) << "case " << i;
    free(block);
  }
}

// Blocks read one after another from a file of the system's readers, as a database is read:
// most are decoded straight from the stream's buffer (the last one ending where the file
// ends), some lie across the end of what the buffer holds. Whatever their bytes (backslashes
// before quotes in one piece and the quotes in the next, markers inside and outside quotes,
// runs of 0xBC across pieces, apostrophes beside quotes, line ends, NUL bytes), each gives
// what its two passes give, and the token line after it is read whole.
TEST(TextIoQuotes, BlocksReadInTurnFromAFileEqualTheirPasses) {
  // Every byte value but NUL and those given.
  auto everyByteBut = [](const char* left) {
    std::string all;
    for (int c = 1; c < 256; c++)
      if (!strchr(left, c)) all += static_cast<char>(c);
    return all;
  };
  struct Mix {
    const char* name;
    std::string alphabet;
  };
  const Mix mixes[] = {
      {"user code", std::string("xxxxxxxx \"\\\xBD\xBC")},
      {"backslashes and quotes", std::string("x\\\\\"\"\xBC")},
      {"runs of line ends", std::string("\xBC\xBC\xBC\xBCx\"")},
      {"apostrophes", std::string("x'\"\xBD\xBC")},
      {"line ends and NUL bytes", std::string("xxxxxxxx\"\xBC\r\n\0", 13)},
      {"every other byte", everyByteBut("\r\n")},
  };
  ScratchDir scratch;
  const std::string path = scratch.file("blocks_in_turn.txt");
  std::mt19937 gen(9001);
  for (const Mix& mix : mixes) {
    std::uniform_int_distribution<size_t> pick(0, mix.alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 200);
    // First, backslashes at the end of a piece with nothing else to decode, before a quote
    // that begins the next piece (escaped by one backslash, not by two), and at the start.
    std::vector<std::string> blocks;
    for (int at = 60; at <= 66; at++)
      for (int run = 1; run <= 3; run++)
        blocks.push_back(std::string(at - run, 'x') + std::string(run, '\\') +
                         "\"a\xBC\xBC\xBC" "b\"\xBD\xBC" + std::string(70, 'y') +
                         "\"\xBC\xBC\xBC");
    blocks.push_back("\\\"\xBC\"\xBC");
    blocks.push_back("x\\\"\xBC\"\xBC");
    FILE* out = fileOpen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    for (const std::string& in : blocks) {
      fprintf(out, "%zu\n", in.size());
      fwrite(in.data(), 1, in.size(), out);
      fileWriteString(out, ("after" + std::to_string(&in - &blocks[0])).c_str());
    }
    for (long written = 0; written < 200000;) {
      std::string in;
      // Lengths about multiples of 64, where the pass's pieces end, as often as others.
      const int n =
          blocks.size() % 2 ? length(gen) : 64 * (1 + length(gen) % 4) - 2 + length(gen) % 5;
      for (int k = 0; k < n; k++) in += mix.alphabet[pick(gen)];
      fprintf(out, "%zu\n", in.size());
      fwrite(in.data(), 1, in.size(), out);
      fileWriteString(out, ("after" + std::to_string(blocks.size())).c_str());
      written += (long)in.size() + 16;
      blocks.push_back(in);
    }
    // The last block ends the file.
    const std::string last(130, '\xBC');
    fprintf(out, "%zu\n", last.size());
    fwrite(last.data(), 1, last.size(), out);
    blocks.push_back(last);
    fclose(out);

    FILE* f = fileOpen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    for (size_t i = 0; i < blocks.size(); i++) {
      std::string byPasses = blocks[i];
      strReplaceOutsideQuotes('\xBD', ' ', &byPasses[0], 999999);
      strReplaceOutsideQuotes('\xBC', '\n', &byPasses[0], 2);
      byPasses.resize(strlen(byPasses.c_str()));
      char* block = fileReadText(f);
      ASSERT_EQ(std::string(block ? block : ""), byPasses) << mix.name << ", block " << i;
      free(block);
      if (i + 1 < blocks.size()) {
        ASSERT_EQ(std::string(fileReadString(f)), "after" + std::to_string(i)) << mix.name;
      }
    }
    EXPECT_EQ(fileReadText(f), nullptr) << mix.name << ": nothing after the last block";
    fclose(f);
  }
}

// The pass 64 bytes at a time with the classes taken 16 bytes at a time, as a processor
// without AVX2 runs it (textDecode above takes the AVX2 classes where the processor has
// them): on texts it may take, it gives what the two passes give.
TEST(TextIoQuotes, DecodeByPiecesWithSixteenByteClassesEqualsItsPasses) {
  const char alphabet[] = {'x', ' ', '"', '\\', '\xBD', '\xBC', '\xBC', '\xBC', 'y'};
  std::mt19937 gen(31415);
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<int> pick(0, sizeof alphabet - 1);
  for (int i = 0; i < 5000; i++) {
    std::string in;
    for (int n = length(gen); n > 0; n--) in += alphabet[pick(gen)];
    std::string byPasses = in;
    strReplaceOutsideQuotes('\xBD', ' ', &byPasses[0], 999999);
    strReplaceOutsideQuotes('\xBC', '\n', &byPasses[0], 2);
    byPasses.resize(strlen(byPasses.c_str()));
    std::string decoded = in;
    text_chunks::decodeByChunksWith<text_chunks::Sse2Classes>(&decoded[0], decoded.size());
    decoded.resize(strlen(decoded.c_str()));
    ASSERT_EQ(decoded, byPasses) << "case " << i;
  }
}

// --- line searches -------------------------------------------------------------------------

TEST(TextIoSeek, SecondSearchOnSameLineReadsNothing) {
  FILE* f = streamOf("first\nalpha beta\ngamma\n");
  lineBufferClear();
  EXPECT_EQ(fileSeekLine(f, 1, "alpha"), 1);
  long at = ftell(f);
  EXPECT_EQ(fileSeekLine(f, 2, "zzz", "beta"), 1);
  EXPECT_EQ(ftell(f), at);
  EXPECT_STREQ(lineBuffer(), "alpha beta\n");
  EXPECT_EQ(fileSeekLine(f, 3, "gamma", nullptr, "gamma"), 1);
  EXPECT_STREQ(lineBuffer(), "gamma\n");
  EXPECT_EQ(fileSeekLine(f, 1, "missing"), 0);
  fclose(f);
}

TEST(TextIoSeek, ValueAfterPattern) {
  struct Case {
    const char* file;
    const char* pattern;
    const char* value;  // null: no line
  };
  const Case cases[] = {
      {"x\nLABEL   \"long name\") tail\n", "LABEL", "long name"},
      {"key 42\n", "key", "42\n"},          // no ')': the line end stays
      {"key 42\r\n", "key", "42\n"},        // CR LF read as LF
      {"key\n", "key", ""},                 // no space after the pattern
      {"other\n", "key", nullptr},
      {"a\tkey=\t \"v\")\n", "key", "v"},  // first space after the pattern, then blanks
  };
  for (const Case& c : cases) {
    FILE* f = streamOf(c.file);
    lineBufferClear();
    char* v = fileSeekValue(f, c.pattern);
    if (!c.value) {
      EXPECT_EQ(v, nullptr) << c.file;
    } else {
      ASSERT_NE(v, nullptr) << c.file;
      EXPECT_STREQ(v, c.value) << c.file;
    }
    std::free(v);
    fclose(f);
  }
}

TEST(TextIoSeek, FindLineUsesSizeAndReturnsNullAtEnd) {
  FILE* f = streamOf("abc\nthe needle here\nz\n");
  char* line = fileFindLine(f, "needle", 64);
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "the needle here\n");
  EXPECT_EQ(fileFindLine(f, "needle", 64), nullptr);
  EXPECT_EQ(fileFindLine(nullptr, "needle", 64), nullptr);
  fclose(f);
}

TEST(TextIoSeek, HasLineIgnoresTheLineOfAnotherFile) {
  ScratchDir dir;
  dir.write("a.txt", "has needle\n");
  dir.write("b.txt", "nothing\r\nhere\r\n");
  FILE* f = fileOpen(dir.file("a.txt").c_str(), "r");
  lineBufferClear();
  ASSERT_EQ(fileSeekLine(f, 1, "needle"), 1);
  fclose(f);
  EXPECT_EQ(fileHasLine(dir.file("b.txt").c_str(), "needle"), 0);
  EXPECT_EQ(fileHasLine(dir.file("b.txt").c_str(), "here"), 1);
  EXPECT_EQ(fileHasLine(dir.file("missing.txt").c_str(), "here"), 0);
}

// --- stream scanning -----------------------------------------------------------------------

TEST(TextIoStream, SeekNameLeavesStreamAfterIt) {
  FILE* f = streamOf("<!-- a comment -->rest");
  EXPECT_EQ(streamSeekName(f, "-->"), 1);
  EXPECT_EQ(getc(f), 'r');
  EXPECT_EQ(streamSeekName(f, "-->"), 0);
  fclose(f);

  FILE* g = streamOf("<SVG width");
  EXPECT_EQ(streamSeekName(g, "<svg"), 1);  // without regard to case
  fclose(g);

  // Bytes read for a failed comparison are not read again: a name starting inside is missed.
  FILE* h = streamOf("--->");
  EXPECT_EQ(streamSeekName(h, "-->"), 0);
  fclose(h);

  EXPECT_EQ(streamSeekName(nullptr, "x"), -1);
  FILE* e = streamOf("x");
  EXPECT_EQ(streamSeekName(e, ""), -1);
  fclose(e);
}

TEST(TextIoStream, ReadUntilCollectsEverythingBefore) {
  FILE* f = streamOf("<path d=\"M 0 0\"/>tail");
  char* s = streamReadUntil(f, "/>");
  EXPECT_STREQ(s, "<path d=\"M 0 0\"");
  std::free(s);
  EXPECT_EQ(getc(f), 't');
  char* rest = streamReadUntil(f, "/>");
  EXPECT_STREQ(rest, "ail");
  std::free(rest);
  char* empty = streamReadUntil(f, "/>");
  EXPECT_STREQ(empty, "");
  std::free(empty);
  fclose(f);

  // A failed comparison keeps its bytes in order, followed by the next character.
  FILE* g = streamOf("ab<c<stop>tail");
  char* t = streamReadUntil(g, "<stop>");
  EXPECT_STREQ(t, "ab<c<stop>tail");
  std::free(t);
  fclose(g);

  // Longer than the first 1024-byte buffer.
  std::string big(5000, 'q');
  FILE* b = streamOf(big + "END");
  char* u = streamReadUntil(b, "end");
  EXPECT_EQ(std::string(u), big);
  std::free(u);
  fclose(b);
}

// --- whole files ---------------------------------------------------------------------------

TEST(TextIoWhole, ReadAllWriteAll) {
  ScratchDir dir;
  std::string path = dir.file("out.txt");
  ASSERT_EQ(fileWriteAll(path.c_str(), "one\r\ntwo\rthree\n"), 1);
  EXPECT_EQ(dir.read("out.txt"), "one\ntwothree\n");

  dir.write("crlf.txt", "a\r\nb\r\n\r\nc");
  char* all = fileReadAll(dir.file("crlf.txt").c_str());
  EXPECT_STREQ(all, "a\nb\n\nc");
  std::free(all);

  // Backslash separators and a name in another case are found.
  char* again = fileReadAll((dir.path() + "\\CRLF.TXT").c_str());
  EXPECT_STREQ(again, "a\nb\n\nc");
  std::free(again);

  testing::internal::CaptureStderr();
  char* none = fileReadAll(dir.file("missing.txt").c_str());
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none, "");
  EXPECT_NE(err.find("missing.txt"), std::string::npos);
  std::free(none);

  char* nothing = fileReadAll(nullptr);
  EXPECT_STREQ(nothing, "");
  std::free(nothing);

  testing::internal::CaptureStderr();
  EXPECT_EQ(fileWriteAll(dir.file("no/such/folder.txt").c_str(), "x"), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create"), std::string::npos);
}

TEST(TextIoWhole, ReadAllDropsOnlyTheCrOfCrLf) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"no line end", "no line end"},
      {"\r\n", "\n"},
      {"lone\rcr", "lone\rcr"},
      {"ends with cr\r", "ends with cr\r"},
      {"\r\r\n\n", "\r\n\n"},
      {"a\r\nb\rc\r\r\r\nd\r", "a\nb\rc\r\r\nd\r"},
      {std::string(70000, 'x') + "\r\n" + std::string(70000, 'y') + "\r",
       std::string(70000, 'x') + "\n" + std::string(70000, 'y') + "\r"},
      // A CR as the last byte of a piece of the read (256 KiB), its LF in the next.
      {std::string(262143, 'x') + "\r\nz\r\r", std::string(262143, 'x') + "\nz\r\r"},
      {std::string(262143, 'x') + "\rz", std::string(262143, 'x') + "\rz"},
      {std::string(262144, 'x') + "\r", std::string(262144, 'x') + "\r"},
      // Larger than the buffers given huge pages: CR LF pairs on either side of a 2 MiB
      // boundary and at the end.
      {std::string((2 << 20) - 1, 'x') + "\r\n" + std::string(3 << 20, 'y') + "\r\n",
       std::string((2 << 20) - 1, 'x') + "\n" + std::string(3 << 20, 'y') + "\n"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    dir.write("cr.txt", c.bytes);
    char* all = fileReadAll(dir.file("cr.txt").c_str());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(std::string(all), c.text) << c.bytes.size();
    std::free(all);
    EXPECT_EQ(std::string(fileReadShared(dir.file("cr.txt").c_str())), c.text) << c.bytes.size();
  }
}

TEST(TextIoWhole, SharedBufferGrowsAndClears) {
  ScratchDir dir;
  std::string big(3 * 1048576 + 17, 'k');
  dir.write("big.txt", big);
  dir.write("small.txt", "small\r\n");
  char* s = fileReadShared(dir.file("big.txt").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(strlen(s), big.size());
  s = fileReadShared(dir.file("small.txt").c_str());
  EXPECT_STREQ(s, "small\n");
  EXPECT_STREQ(fileReadShared(""), "");
  testing::internal::CaptureStderr();
  EXPECT_STREQ(fileReadShared(dir.file("missing").c_str()), "");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(fileReadShared(nullptr), nullptr);
}

TEST(TextIoStream, SkipAndReadUntilAnExactMarker) {
  struct Case {
    const char* bytes;
    const char* marker;
    int found;           // fileSkipUntil
    const char* before;  // fileReadUntil on the same bytes
    int next;            // the byte after the marker (EOF at the end)
  };
  const Case cases[] = {
      {"a comment --> <svg", "-->", 1, "a comment ", ' '},
      {"ends in --->x", "-->", 1, "ends in -", 'x'},  // a marker starting inside a miss
      {"--x", "-->", 0, "--x", EOF},                  // never comes: the rest of the file
      {"text</TEXT></text>!", "</text>", 1, "text</TEXT>", '!'},  // exact case
      {"line one\nline two</text>", "</text>", 1, "line one\nline two", EOF},
  };
  for (const Case& c : cases) {
    FILE* f = streamOf(c.bytes);
    EXPECT_EQ(fileSkipUntil(f, c.marker), c.found) << c.bytes;
    if (c.found) {
      EXPECT_EQ(getc(f), c.next) << c.bytes;
    }
    fclose(f);
    FILE* g = streamOf(c.bytes);
    char* s = fileReadUntil(g, c.marker);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, c.before) << c.bytes;
    EXPECT_EQ(getc(g), c.next) << c.bytes;
    std::free(s);
    fclose(g);
  }
  FILE* e = streamOf("x");
  EXPECT_EQ(fileSkipUntil(e, ""), -1);
  EXPECT_EQ(fileSkipUntil(nullptr, "x"), -1);
  EXPECT_EQ(fileReadUntil(e, ""), nullptr);
  fclose(e);
}
