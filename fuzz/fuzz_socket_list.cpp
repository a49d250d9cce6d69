// A socket list file from elsewhere: written into the scratch install and read for a socket's
// address, port and cast mode. Lines, fields and addresses that do not fit are refused with
// a post; the address stays within its 22 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/networks/lan/cv_socket.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzzInstall() + "/socket_list.txt";
  if (!fuzzWriteFile(path, data, size)) return 0;
  char address[22] = "127.0.0.1";
  int16_t port = 50;
  int castMode = 0;
  readSocketList(path.c_str(), "Fuzz", address, &port, &castMode);
  if (std::memchr(address, 0, sizeof address) == nullptr || castMode < 0 || castMode > 2) __builtin_trap();
  return 0;
}
