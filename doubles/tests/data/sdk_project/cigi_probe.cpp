// Packs an IG control packet with the CIGI library's code and prints its id, size and frame.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cigi_subset.h"

int main() {
  CigiIGCtrlV3_3 control;
  control.SetFrameCntr(4242);
  uint8_t bytes[kCigiIgCtrlSize];
  control.Pack(bytes);
  CigiIGCtrlV3_3 back;
  back.Unpack(bytes, false);
  std::printf("cigi %d %d %u\n", bytes[0], control.GetPacketSize(), static_cast<unsigned>(back.GetFrameCntr()));
  return 0;
}
