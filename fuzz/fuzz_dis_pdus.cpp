// What arrives at the DIS manager from the wire: the input is cut into datagrams (a length
// byte pair before each, the rest when it runs out) and each goes through `Cv_DisMgr::deliver`
// to a PDU that keeps Entity States of exercises 1 and 3. The manager must drop every
// datagram whose header, version or Entity State length does not fit, and nothing may read
// past a datagram.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/networks/cv_network.h"
#include "engine/networks/dis/cv_pdu.h"
#include "fuzz/fuzz_support.h"

namespace {

class FuzzPdu : public Cv_Pdu {
 public:
  FuzzPdu() : Cv_Pdu(1) {}
  int init(int, MData*) override { return 1; }
  void remove(Cv_Entity*) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzInstall();
  Cv_DisMgr mgr;
  FuzzPdu* first = new FuzzPdu;
  FuzzPdu* second = new FuzzPdu;
  second->exercise = 3;
  mgr.items.addElem(first);
  mgr.items.addElem(second);
  size_t at = 0;
  while (at < size) {
    size_t n = size - at;
    if (n >= 2) {
      const size_t announced = (static_cast<size_t>(data[at]) << 8) | data[at + 1];
      at += 2;
      n = announced < size - at ? announced : size - at;
    }
    // A copy of exactly the datagram's bytes, so that a read past it is seen.
    std::vector<uint8_t> datagram(data + at, data + at + n);
    mgr.deliver(datagram.data(), static_cast<int>(datagram.size()));
    at += n;
  }
  return 0;
}
