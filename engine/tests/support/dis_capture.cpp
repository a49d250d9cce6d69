// Datagrams into a pcap file and tshark's decoding of them as DIS.
#include "engine/tests/support/dis_capture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Wraps UDP payloads in hand-built IPv4 and UDP headers, stores them as a pcap file and reads
// tshark's JSON decoding of that file back into maps of strings. Payloads that LoopbackUdp::drain
// collects, with their times, can go to writeDisPcap, whose returned path then goes to
// tsharkDecodeDis. The port given when writing must be the one given when decoding, since tshark
// chooses the protocol by it. The temporary file is left on disk for the caller.
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v >> 8));
  s.push_back(static_cast<char>(v));
}

}  // namespace

// A pcap file (raw IPv4 link type) of the datagrams, each from 127.0.0.1:4000 to port.
std::string writeDisPcap(const std::vector<std::vector<uint8_t>>& datagrams, int port,
                         const std::vector<double>* times) {
  std::vector<PcapDatagram> all;
  for (size_t k = 0; k < datagrams.size(); k++) {
    PcapDatagram d;
    d.bytes = datagrams[k];
    d.to = port;
    // A list of times shorter than the datagrams is allowed: the rest get time 0.
    d.time = times && k < times->size() ? (*times)[k] : 0.0;
    all.push_back(d);
  }
  return writeUdpPcap(all);
}

std::string writeUdpPcap(const std::vector<PcapDatagram>& datagrams) {
  // mkstemp fills in the X's in place, so this must be a writable array; it then holds the name to
  // return.
  char path[] = "/tmp/udp_capture_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  close(fd);
  FILE* f = std::fopen(path, "wb");
  // Words go out in host byte order, which readers tell from the magic in front. On a
  // little-endian host 2 | (4 << 16) lays down major version 2, then minor 4.
  const uint32_t global[6] = {0xa1b2c3d4u, 2u | (4u << 16), 0, 0, 65535, 101};
  std::fwrite(global, 4, 6, f);
  for (const PcapDatagram& datagram : datagrams) {
    const std::vector<uint8_t>& d = datagram.bytes;
    std::string ip;
    const uint16_t total = static_cast<uint16_t>(20 + 8 + d.size());
    ip += "\x45";
    ip.push_back(0);
    put16(ip, total);
    put16(ip, 1);
    put16(ip, 0);
    ip.push_back(64);
    ip.push_back(17);
    // The checksum field, bytes 10 and 11, has to be zero while the sum below runs over the
    // header.
    put16(ip, 0);
    // The length is explicit because the addresses contain zero bytes, at which a plain C string
    // would end.
    ip += std::string("\x7f\x00\x00\x01\x7f\x00\x00\x01", 8);
    // One's complement sum of the ten header words, carries folded back in. With 144 payload
    // bytes, total is 172, the sum 0x183c0 folds to 0x83c1 and the stored check is 0x7c3e.
    uint32_t sum = 0;
    for (size_t i = 0; i < 20; i += 2)
      sum += (static_cast<uint8_t>(ip[i]) << 8) | static_cast<uint8_t>(ip[i + 1]);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    const uint16_t check = static_cast<uint16_t>(~sum);
    ip[10] = static_cast<char>(check >> 8);
    ip[11] = static_cast<char>(check);
    put16(ip, static_cast<uint16_t>(datagram.from));
    put16(ip, static_cast<uint16_t>(datagram.to));
    put16(ip, static_cast<uint16_t>(8 + d.size()));
    // Zero in a UDP checksum over IPv4 means that none was computed.
    put16(ip, 0);
    ip.append(reinterpret_cast<const char*>(d.data()), d.size());
    const double t = datagram.time;
    const uint32_t seconds = static_cast<uint32_t>(t);
    const uint32_t micros = static_cast<uint32_t>((t - seconds) * 1e6);
    const uint32_t record[4] = {seconds, micros, static_cast<uint32_t>(ip.size()), static_cast<uint32_t>(ip.size())};
    std::fwrite(record, 4, 4, f);
    std::fwrite(ip.data(), 1, ip.size(), f);
  }
  std::fclose(f);
  return path;
}

namespace {

// From a key's closing quote, finds the next string value. When the key holds a nested object, the
// search runs on to the first string inside it, which tsharkDecodeDis uses for the dead-reckoning
// entry.
std::string firstValue(const std::string& text, size_t from) {
  size_t colon = text.find("\": \"", from);
  if (colon == std::string::npos) return "";
  size_t end = text.find('"', colon + 4);
  return text.substr(colon + 4, end - colon - 4);
}

}  // namespace

std::vector<DisFields> tsharkDecodeDis(const std::string& pcap, int port) {
  const std::vector<std::string> keys = {
      "dis.proto_ver", "dis.exer_id", "dis.pdu_type", "dis.proto_fam",
      "dis.pdu_length", "dis.entity_id_site", "dis.entity_id_application",
      "dis.entity_id_entity", "dis.entity_location.x", "dis.entity_location.y",
      "dis.entity_location.z", "dis.entity_orientation.psi",
      "dis.entity_orientation.theta", "dis.entity_orientation.phi",
      "dis.entity_linear_velocity.x", "dis.entity_linear_velocity.y",
      "dis.entity_linear_velocity.z", "dis.entity_marking",
      "dis.num_articulation_params", "Dead Reckoning Parameters"};
  std::vector<DisFields> packets = tsharkDecode(pcap, port, "dis", keys);
  for (DisFields& f : packets) {
    auto dr = f.find("Dead Reckoning Parameters");
    if (dr == f.end()) continue;
    // Inserting into a map leaves dr valid, so the value can be copied first and the old key
    // erased after.
    f["dead_reckoning"] = dr->second;
    f.erase(dr);
  }
  return packets;
}

std::vector<DisFields> tsharkDecode(const std::string& pcap, int port, const char* protocol,
                                    const std::vector<std::string>& keys) {
  std::vector<DisFields> packets;
  std::string cmd = "tshark -r " + pcap + " -d udp.port==" + std::to_string(port) + "," + protocol +
                    " -T json 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return packets;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  // Each packet is cut out from one "_index" to the next, so that a key missing in one packet is
  // not found in its successor.
  size_t at = out.find("\"_index\"");
  while (at != std::string::npos) {
    size_t next = out.find("\"_index\"", at + 1);
    std::string packet = out.substr(at, next == std::string::npos ? std::string::npos : next - at);
    DisFields f;
    for (const std::string& k : keys) {
      // The quotes on both sides keep a key from matching inside a longer name. For
      // "dis.pdu_type", 12 characters, pos + 13 is the closing quote that firstValue starts from.
      size_t pos = packet.find("\"" + k + "\"");
      if (pos != std::string::npos) f[k] = firstValue(packet, pos + k.size() + 1);
    }
    packets.push_back(f);
    at = next;
  }
  return packets;
}

double disFieldNumber(const DisFields& f, const char* key) {
  auto it = f.find(key);
  // NAN keeps an absent field apart from a real 0, and it compares unequal to every number.
  return it == f.end() ? NAN : std::atof(it->second.c_str());
}

LoopbackUdp::LoopbackUdp() {
  fd_ = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  // The bind left the port at 0, so the system chose one; it has to be read back here.
  getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
}

LoopbackUdp::~LoopbackUdp() { close(fd_); }

void LoopbackUdp::drain(std::vector<std::vector<uint8_t>>& into, std::vector<double>* times) {
  uint8_t buf[2048];
  for (;;) {
    // MSG_DONTWAIT makes an empty queue return -1 at once, which ends the loop instead of blocking
    // the test.
    long n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n <= 0) return;
    into.emplace_back(buf, buf + n);
    if (times) {
      timespec t;
      clock_gettime(CLOCK_MONOTONIC, &t);
      times->push_back(t.tv_sec + t.tv_nsec * 1e-9);
    }
  }
}

void LoopbackUdp::sendTo(int port, const void* data, size_t size) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  sendto(fd_, data, size, 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
}
