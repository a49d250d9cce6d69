// Test helper: datagrams written into a pcap file (raw IPv4 link type, each from
// 127.0.0.1:4000 to a port, with the times given) and decoded by tshark as DIS, field by field.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The fields tshark shows for one decoded datagram (the first value of each key; the
// dead-reckoning algorithm under "dead_reckoning").
using DisFields = std::map<std::string, std::string>;

// One UDP datagram on 127.0.0.1 from a port to a port, at a time in seconds.
struct PcapDatagram {
  std::vector<uint8_t> bytes;
  int from = 4000, to = 0;
  double time = 0.0;
};
// A temporary pcap file of the datagrams ("" when it cannot be made).
std::string writeUdpPcap(const std::vector<PcapDatagram>& datagrams);
// The fields of the keys tshark shows for each packet of the file, the port decoded as that
// protocol (the first value of each key in the packet; none when tshark cannot be run).
std::vector<DisFields> tsharkDecode(const std::string& pcap, int port, const char* protocol,
                                    const std::vector<std::string>& keys);

// A temporary pcap file of the datagrams ("" when it cannot be made); times in seconds (all 0
// when not given).
std::string writeDisPcap(const std::vector<std::vector<uint8_t>>& datagrams, int port,
                         const std::vector<double>* times = nullptr);
// Runs tshark on the file, the port decoded as DIS; one entry per packet (none when tshark
// cannot be run: the callers check that it is installed).
std::vector<DisFields> tsharkDecodeDis(const std::string& pcap, int port);
// A UDP socket of the test on 127.0.0.1 (a free port), also sending.
class LoopbackUdp {
 public:
  LoopbackUdp();
  ~LoopbackUdp();
  LoopbackUdp(const LoopbackUdp&) = delete;
  LoopbackUdp& operator=(const LoopbackUdp&) = delete;
  int port() const { return port_; }
  // Every datagram waiting now; with times, the monotonic time each was read, in seconds.
  void drain(std::vector<std::vector<uint8_t>>& into, std::vector<double>* times = nullptr);
  void sendTo(int port, const void* data, size_t size);

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A field as a number (NAN when absent).
double disFieldNumber(const DisFields& fields, const char* key);
