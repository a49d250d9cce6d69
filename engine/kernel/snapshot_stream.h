// The stream handed to every runtime object's snapshot and restore: little-endian int32,
// int16, float and double values and strings (an int32 length, then the bytes without a
// terminator, length 0 for none) on an open file that the snapshot manager owns. Every read
// checks what it gets; a read past the end or a length out of range fails (0) and leaves the
// stream failed, so that a restore can stop at the first bad record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

constexpr int32_t SNAPSHOT_MAX_STRING = 1 << 20;  // longest string a restore accepts
constexpr int32_t SNAPSHOT_MAX_BLOCK = 64 << 20;  // largest block a restore accepts

class SnapshotStream {
 public:
  explicit SnapshotStream(FILE* file = nullptr) : file_(file) {}

  FILE* file() const { return file_; }
  void setFile(FILE* file) { file_ = file; failed_ = false; }
  bool failed() const { return failed_; }

  int putInt32(int32_t value);
  int putInt16(int16_t value);
  int putFloat(float value);
  int putDouble(double value);
  int putBytes(const void* bytes, int size);
  // Length and bytes of text (null or empty: length 0).
  int putString(const char* text);
  // A block of bytes another writer produced: an int32 byte count, then the bytes.
  int putBlock(const std::string& bytes);

  int getInt32(int32_t* value);
  int getInt16(int16_t* value);
  int getFloat(float* value);
  int getDouble(double* value);
  int getBytes(void* bytes, int size);
  // Reads a string into out (at most outSize - 1 bytes kept, always terminated; the rest of
  // a longer stored string is skipped). 0 on a short file or a length out of range.
  int getString(char* out, int outSize);
  // A block written by putBlock. A count that is negative, above SNAPSHOT_MAX_BLOCK or beyond
  // the bytes left in the file fails before anything is allocated.
  int getBlock(std::string* out);

 private:
  int put(const unsigned char* bytes, int size);
  int get(unsigned char* bytes, int size);

  FILE* file_;
  bool failed_ = false;
};
