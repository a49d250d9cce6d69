// Reading from a stream's own buffer: what is buffered, and a move over it that the stream's
// other readers then see.
#include "platform/stream_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

TEST(StreamBuffer, BufferedBytesFollowThePositionAndConsumeMovesIt) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("hello world\n42\n", f);
  std::rewind(f);
  const char* bytes = nullptr;
  EXPECT_EQ(streamBuffered(f, &bytes), 0u);  // nothing read yet: nothing buffered
  ASSERT_EQ(std::getc(f), 'h');              // the read fills the buffer
  size_t held = streamBuffered(f, &bytes);
  ASSERT_EQ(held, std::strlen("ello world\n42\n"));
  EXPECT_EQ(std::string(bytes, held), "ello world\n42\n");
  streamConsume(f, 5);                       // "ello "
  EXPECT_EQ(std::ftell(f), 6);
  EXPECT_EQ(std::getc(f), 'w');
  streamConsume(f, 100);                     // more than is buffered: ignored
  EXPECT_EQ(std::ftell(f), 7);
  int n = 0;
  streamConsume(f, 5);                       // "orld\n"
  ASSERT_EQ(std::fscanf(f, "%d", &n), 1);
  EXPECT_EQ(n, 42);
  std::fclose(f);
}

TEST(StreamBuffer, NothingIsBufferedWhileAWriteIsPending) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("pending", f);
  const char* bytes = nullptr;
  EXPECT_EQ(streamBuffered(f, &bytes), 0u);
  EXPECT_EQ(streamBuffered(nullptr, &bytes), 0u);
  std::fclose(f);
}
