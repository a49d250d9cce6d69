// What arrives from an image generator: the input is one message handed to the CIGI subset's
// incoming message manager, with processors for Start of Frame and Entity Control. A message
// shorter than a packet header, a packet size of 0 or past the end, a first packet that is no
// Start of Frame or whose magic number is wrong must be dropped without reading past the
// message; an unknown opcode is skipped by its size.
#include <cstddef>
#include <cstdint>

#include "doubles/cigi/cigi_subset.h"

namespace {

struct Sink : CigiBaseEventProcessor {
  void OnPacketReceived(CigiBasePacket* packet) override { seen += packet->GetPacketID(); }
  unsigned seen = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CigiIncomingMsg in;
  Sink sink;
  in.RegisterEventProcessor(CIGI_SOF_PACKET_ID_V3, &sink);
  in.RegisterEventProcessor(CIGI_ENTITY_CTRL_PACKET_ID_V3, &sink);
  in.RegisterEventProcessor(CIGI_IG_CTRL_PACKET_ID_V3, &sink);
  in.ProcessIncomingMsg(data, static_cast<int>(size > 1 << 20 ? 1 << 20 : size));
  return 0;
}
