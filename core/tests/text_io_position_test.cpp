// The line readers take whole runs from the stream's buffer: a file opened with fileOpen is
// read in large pieces, and after every field the position that ftell, fscanf and getc see
// is the one reading byte by byte gave, also where a field crosses a piece of the buffer.
#include "core/text_io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class TextIoPosition : public ::testing::Test {
 protected:
  void SetUp() override {
    path = "/tmp/crv_text_io_position_" + std::to_string(getpid()) + ".txt";
  }
  void TearDown() override { std::remove(path.c_str()); }
  void write(const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
    std::fclose(f);
  }
  std::string path;
};

}  // namespace

TEST_F(TextIoPosition, EveryReaderLeavesTheStreamWhereAByteByByteReadDid) {
  // Fields placed so that tokens, a number and a block cross the 4 KiB and 64 KiB marks.
  std::string text = std::string(4090, 'a') + "\n";  // a token cut to 2047 bytes
  text += "\n  straddling@token \t\r\n";
  text += std::string(65536 - 3 - text.size(), 'b') + "\n";
  text += "across@the@mark\n   42\n3\nabcZ\n  ***\nlast";
  const long afterFirst = (long)text.find("straddling");
  const long afterSecond = (long)text.find('b');
  const long afterFiller = (long)text.find("across");
  const long afterToken = (long)text.find("42");
  const long afterNumber = afterToken + 2;
  const long afterBlock = (long)text.find("Z\n");
  const long afterChar = (long)text.find("***");
  const long afterEmpty = (long)text.find("last");
  write(text);

  FILE* f = fileOpen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(std::string(fileReadString(f)), std::string(2047, 'a'));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("longer than 2047"), std::string::npos);
  EXPECT_EQ(ftell(f), afterFirst);
  EXPECT_STREQ(fileReadString(f), "straddling token");
  EXPECT_EQ(ftell(f), afterSecond);
  EXPECT_EQ(std::string(fileReadString(f)), std::string(2047, 'b'));
  EXPECT_EQ(ftell(f), afterFiller);
  EXPECT_STREQ(fileReadString(f), "across the mark");
  EXPECT_EQ(ftell(f), afterToken);
  int number = 0;
  ASSERT_EQ(std::fscanf(f, "%d", &number), 1);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(ftell(f), afterNumber);
  char* block = fileReadText(f);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "abc");
  std::free(block);
  EXPECT_EQ(ftell(f), afterBlock);
  EXPECT_EQ(fileReadChar(f), 'Z');
  EXPECT_EQ(ftell(f), afterChar);
  EXPECT_STREQ(fileReadString(f), "");  // "***"
  EXPECT_EQ(ftell(f), afterEmpty);
  EXPECT_EQ(std::getc(f), 'l');
  std::ungetc('l', f);
  EXPECT_STREQ(fileReadString(f), "last");
  EXPECT_EQ(ftell(f), (long)text.size());
  EXPECT_STREQ(fileReadString(f), "");
  std::fclose(f);
}

TEST_F(TextIoPosition, ManyFilesOpenAtOnceEachKeepTheirOwnBytes) {
  write("first@file\nsecond\n");
  FILE* files[5];
  for (FILE*& f : files) {
    f = fileOpen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
  }
  for (FILE* f : files) EXPECT_STREQ(fileReadString(f), "first file");
  for (FILE* f : files) {
    EXPECT_STREQ(fileReadString(f), "second");
    std::fclose(f);
  }
  // Descriptors (and their buffers) are used again by the next files opened.
  for (int round = 0; round < 3; ++round) {
    FILE* f = fileOpen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(fileReadString(f), "first file");
    std::fclose(f);
  }
}
