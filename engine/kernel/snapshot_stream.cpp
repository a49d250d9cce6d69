// Little-endian value stream over a C file.
#include "engine/kernel/snapshot_stream.h"

#include <cstring>

namespace {

// The low size bytes of value, least significant first.
int putLittle(SnapshotStream* stream, uint64_t value, int size) {
  // The buffer bounds size to 8; the callers pass 2, 4 or 8.
  unsigned char b[8];
  // Shifting makes the file order independent of the host's: 0x01020304 with size 4 gives 04 03 02
  // 01.
  for (int i = 0; i < size; i++) b[i] = static_cast<unsigned char>(value >> (8 * i));
  return stream->putBytes(b, size);
}

// size bytes, least significant first, into *value; 0 when they cannot be read.
int getLittle(SnapshotStream* stream, int size, uint64_t* value) {
  unsigned char b[8];
  if (!stream->getBytes(b, size)) return 0;
  *value = 0;
  // Each byte is widened before the shift, as an int could not be shifted by the 32 to 56 bits
  // that bytes 4 to 7 need.
  for (int i = 0; i < size; i++) *value |= static_cast<uint64_t>(b[i]) << (8 * i);
  return 1;
}

}  // namespace

int SnapshotStream::put(const unsigned char* bytes, int size) {
  // One failed transfer blocks all later puts and gets until setFile clears the flag.
  if (!file_ || failed_) return 0;
  // Size 0 succeeds without touching the pointer, which lets putString pass a null text.
  if (size > 0 && std::fwrite(bytes, 1, static_cast<size_t>(size), file_) != static_cast<size_t>(size)) {
    failed_ = true;
    return 0;
  }
  return 1;
}

int SnapshotStream::get(unsigned char* bytes, int size) {
  if (!file_ || failed_) return 0;
  if (size > 0 && std::fread(bytes, 1, static_cast<size_t>(size), file_) != static_cast<size_t>(size)) {
    failed_ = true;
    return 0;
  }
  return 1;
}

int SnapshotStream::putInt32(int32_t value) {
  return putLittle(this, static_cast<uint32_t>(value), 4);
}

int SnapshotStream::putInt16(int16_t value) {
  return putLittle(this, static_cast<uint16_t>(value), 2);
}

int SnapshotStream::putFloat(float value) {
  uint32_t bits;
  // Copying the bit pattern keeps the exact value, including infinities and NaNs.
  std::memcpy(&bits, &value, 4);
  return putLittle(this, bits, 4);
}

int SnapshotStream::putDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return putLittle(this, bits, 8);
}

int SnapshotStream::putBytes(const void* bytes, int size) {
  // A refused argument returns 0 but does not mark the stream failed, unlike a short write.
  if (size < 0 || (size > 0 && !bytes)) return 0;
  return put(static_cast<const unsigned char*>(bytes), size);
}

int SnapshotStream::putString(const char* text) {
  const size_t n = text ? std::strlen(text) : 0;
  // Checked before the length goes out, so a refused text leaves no partial record.
  if (n > static_cast<size_t>(SNAPSHOT_MAX_STRING)) return 0;
  if (!putInt32(static_cast<int32_t>(n))) return 0;
  return put(reinterpret_cast<const unsigned char*>(text), static_cast<int>(n));
}

int SnapshotStream::getInt32(int32_t* value) {
  uint64_t bits;
  if (!getLittle(this, 4, &bits)) return 0;
  if (value) *value = static_cast<int32_t>(static_cast<uint32_t>(bits));
  return 1;
}

int SnapshotStream::getInt16(int16_t* value) {
  uint64_t bits;
  if (!getLittle(this, 2, &bits)) return 0;
  // Going through uint16_t restores the sign: bytes FE FF read as 65534 and become -2.
  if (value) *value = static_cast<int16_t>(static_cast<uint16_t>(bits));
  return 1;
}

int SnapshotStream::getFloat(float* value) {
  uint64_t bits;
  if (!getLittle(this, 4, &bits)) return 0;
  const uint32_t low = static_cast<uint32_t>(bits);
  if (value) std::memcpy(value, &low, 4);
  return 1;
}

int SnapshotStream::getDouble(double* value) {
  uint64_t bits;
  if (!getLittle(this, 8, &bits)) return 0;
  if (value) std::memcpy(value, &bits, 8);
  return 1;
}

int SnapshotStream::getBytes(void* bytes, int size) {
  if (size < 0 || (size > 0 && !bytes)) return 0;
  return get(static_cast<unsigned char*>(bytes), size);
}

int SnapshotStream::getString(char* out, int outSize) {
  if (!out || outSize <= 0) return 0;
  out[0] = '\0';
  int32_t n = 0;
  if (!getInt32(&n)) return 0;
  if (n < 0 || n > SNAPSHOT_MAX_STRING) {
    failed_ = true;
    return 0;
  }
  int kept = 0;
  // All n bytes are consumed even when out is full, so the next read starts at the next record.
  // With n = 6 and outSize = 4, "abcdef" leaves "abc" and the position after "f".
  for (int32_t i = 0; i < n; i++) {
    unsigned char c;
    if (!get(&c, 1)) return 0;
    if (kept < outSize - 1) out[kept++] = static_cast<char>(c);
  }
  out[kept] = '\0';
  return 1;
}

int SnapshotStream::putBlock(const std::string& bytes) {
  if (bytes.size() > static_cast<size_t>(SNAPSHOT_MAX_BLOCK)) return 0;
  const int size = static_cast<int>(bytes.size());
  return putInt32(size) && put(reinterpret_cast<const unsigned char*>(bytes.data()), size);
}

int SnapshotStream::getBlock(std::string* out) {
  if (!out) return 0;
  out->clear();
  int32_t n = 0;
  if (!getInt32(&n)) return 0;
  // The bytes left in the file bound the count before it sizes anything.
  const long here = std::ftell(file_);
  // Stays -1 when the file cannot be measured, and the check below then refuses the block.
  long left = -1;
  if (here >= 0 && std::fseek(file_, 0, SEEK_END) == 0) {
    const long end = std::ftell(file_);
    // The position must return to just after the count, where the block's bytes begin. With here =
    // 4 and end = 104, left is 100, so a count of 101 fails.
    if (std::fseek(file_, here, SEEK_SET) == 0 && end >= here) left = end - here;
  }
  if (n < 0 || n > SNAPSHOT_MAX_BLOCK || left < 0 || n > left) {
    failed_ = true;
    return 0;
  }
  out->resize(static_cast<size_t>(n));
  return get(reinterpret_cast<unsigned char*>(&(*out)[0]), n);
}
