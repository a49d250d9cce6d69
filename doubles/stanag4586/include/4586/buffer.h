// The byte buffer of a STANAG 4586 message: the push and read operations the generated message
// classes call (one per field type), every value in network byte order (big-endian). Integers
// of 1 to 8 bytes take any integral type; a read fills a signed type with the sign of the bytes
// read and fails, consuming nothing, when fewer bytes remain than the field needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

  const std::vector<unsigned char>& bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }
  size_t remaining() const { return bytes_.size() - at_; }
  void rewind() { at_ = 0; }

  void push_byte(char v) { put(static_cast<unsigned char>(v), 1); }
  template <class T> void push_int8(T v) { put(v, 1); }
  template <class T> void push_int16(T v) { put(v, 2); }
  template <class T> void push_int24(T v) { put(v, 3); }
  template <class T> void push_int32(T v) { put(v, 4); }
  template <class T> void push_int40(T v) { put(v, 5); }
  template <class T> void push_int48(T v) { put(v, 6); }
  template <class T> void push_int56(T v) { put(v, 7); }
  template <class T> void push_int64(T v) { put(v, 8); }
  void push_float(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    put(u, 4);
  }
  void push_double(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    put(u, 8);
  }
  // The whole array, as many bytes as it holds.
  template <size_t N> void push_string(const char (&s)[N]) {
    bytes_.insert(bytes_.end(), reinterpret_cast<const unsigned char*>(s),
                  reinterpret_cast<const unsigned char*>(s) + N);
  }

  bool read_byte(char& v) { return get(v, 1); }
  template <class T> bool read_int8(T& v) { return get(v, 1); }
  template <class T> bool read_int16(T& v) { return get(v, 2); }
  template <class T> bool read_int24(T& v) { return get(v, 3); }
  template <class T> bool read_int32(T& v) { return get(v, 4); }
  template <class T> bool read_int40(T& v) { return get(v, 5); }
  template <class T> bool read_int48(T& v) { return get(v, 6); }
  template <class T> bool read_int56(T& v) { return get(v, 7); }
  template <class T> bool read_int64(T& v) { return get(v, 8); }
  bool read_float(float& v) {
    uint32_t u;
    if (!get(u, 4)) return false;
    std::memcpy(&v, &u, sizeof v);
    return true;
  }
  bool read_double(double& v) {
    uint64_t u;
    if (!get(u, 8)) return false;
    std::memcpy(&v, &u, sizeof v);
    return true;
  }
  template <size_t N> bool read_string(char (&s)[N]) {
    if (remaining() < N) return false;
    std::memcpy(s, bytes_.data() + at_, N);
    at_ += N;
    return true;
  }

 private:
  template <class T> void put(T v, int n) {
    static_assert(std::is_integral<T>::value || std::is_enum<T>::value, "an integer field");
    const uint64_t u = static_cast<uint64_t>(v);
    for (int i = n - 1; i >= 0; i--) bytes_.push_back(static_cast<unsigned char>(u >> (8 * i)));
  }
  template <class T> bool get(T& v, int n) {
    static_assert(std::is_integral<T>::value, "an integer field");
    if (remaining() < static_cast<size_t>(n)) return false;
    uint64_t u = 0;
    for (int i = 0; i < n; i++) u = (u << 8) | bytes_[at_ + static_cast<size_t>(i)];
    at_ += static_cast<size_t>(n);
    if (std::is_signed<T>::value && n < 8 && ((u >> (8 * n - 1)) & 1u)) u |= ~uint64_t(0) << (8 * n);
    v = static_cast<T>(u);
    return true;
  }

  std::vector<unsigned char> bytes_;
  size_t at_ = 0;
};
