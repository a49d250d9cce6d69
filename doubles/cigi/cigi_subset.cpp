// The CIGI subset: packet layouts, the outgoing and incoming messages and the UDP link.
#include "doubles/cigi/cigi_subset.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/net_socket.h"

namespace {

// Field writers and readers in host order; a reader swaps when the sender's order differs.
template <typename T>
void put(uint8_t* out, int at, T v) {
  // The copy goes byte by byte, so the offset needs no alignment for T. Callers name T explicitly
  // because sizeof v sets how many bytes are written: put<uint16_t> at 6 fills bytes 6 and 7.
  std::memcpy(out + at, &v, sizeof v);
}
// Copies the field out before touching it, so the received message stays unchanged. With swap set
// the bytes are mirrored around the middle: 01 02 03 04 becomes 04 03 02 01. Going through raw
// bytes lets float and double fields be swapped without ever loading a reversed value as a number.
template <typename T>
T get(const uint8_t* in, int at, bool swap) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, in + at, sizeof b);
  if (swap)
    for (size_t i = 0; i < sizeof b / 2; i++) std::swap(b[i], b[sizeof b - 1 - i]);
  T v;
  std::memcpy(&v, b, sizeof v);
  return v;
}

// Must run first in a Pack, since it clears the whole packet. Bytes that no field covers, such as
// 5 and 20 to 23 of the IG Control, therefore go out as 0 whatever the buffer held before. The
// size has to fit in one byte.
void header(uint8_t* out, uint8_t opcode, int size) {
  std::memset(out, 0, static_cast<size_t>(size));
  out[0] = opcode;
  out[1] = static_cast<uint8_t>(size);
}

}  // namespace

// ---- IG Control: opcode 1, 24 bytes ----------------------------------------------------------
// 2 major version, 3 database, 4 mode (bits 0-1), time stamp valid (2), smoothing (3), minor
// version (4-7), 6 magic, 8 host frame, 12 time stamp, 16 last IG frame.

void CigiBaseIGCtrl::Pack(uint8_t* out) const {
  header(out, GetPacketID(), GetPacketSize());
  out[2] = 3;
  out[3] = static_cast<uint8_t>(database_);
  // Mode 1 with a valid stamp, no smoothing and minor 3 gives 1 + 4 + 48 = 53. The masks keep an
  // oversized mode or minor out of its neighbours' bits.
  out[4] = static_cast<uint8_t>((mode_ & 3) | (stampValid_ ? 4 : 0) | (smoothing_ ? 8 : 0) | ((minor_ & 15) << 4));
  put<uint16_t>(out, 6, kCigiMagic);
  put<uint32_t>(out, 8, frame_);
  put<uint32_t>(out, 12, stamp_);
  put<uint32_t>(out, 16, lastIgFrame_);
}

// Reads neither opcode, size nor magic; the caller has to have checked them and worked out swap.
void CigiBaseIGCtrl::Unpack(const uint8_t* in, bool swap) {
  // The cast restores the sign: byte 0xFF reads back as -1.
  database_ = static_cast<int8_t>(in[3]);
  mode_ = in[4] & 3;
  stampValid_ = (in[4] & 4) != 0;
  smoothing_ = (in[4] & 8) != 0;
  // Replaces the minor version set by the constructor, so a CigiIGCtrlV3_3 that decodes a 3.2
  // packet reports 2.
  minor_ = in[4] >> 4;
  frame_ = get<uint32_t>(in, 8, swap);
  stamp_ = get<uint32_t>(in, 12, swap);
  lastIgFrame_ = get<uint32_t>(in, 16, swap);
}

// ---- Start of Frame: opcode 101, 24 bytes ------------------------------------------------------
// 2 major version, 3 database, 4 IG status, 5 mode (bits 0-1), time stamp valid (2), minor
// version (4-7), 6 magic, 8 IG frame, 12 time stamp, 16 last host frame.

void CigiSOFV3_2::Pack(uint8_t* out) const {
  header(out, GetPacketID(), GetPacketSize());
  out[2] = 3;
  out[3] = static_cast<uint8_t>(database_);
  out[4] = status_;
  // The minor version is the constant 2 here, as the class keeps no member for it, and Unpack
  // passes over those bits. Mode 1 with a valid stamp gives 1 + 4 + 32 = 37.
  out[5] = static_cast<uint8_t>((mode_ & 3) | (stampValid_ ? 4 : 0) | (2 << 4));
  put<uint16_t>(out, 6, kCigiMagic);
  put<uint32_t>(out, 8, frame_);
  put<uint32_t>(out, 12, stamp_);
  put<uint32_t>(out, 16, lastHostFrame_);
}

// Single bytes are taken as they are; swap matters just for the three 32-bit counters.
void CigiSOFV3_2::Unpack(const uint8_t* in, bool swap) {
  database_ = static_cast<int8_t>(in[3]);
  status_ = in[4];
  mode_ = in[5] & 3;
  stampValid_ = (in[5] & 4) != 0;
  frame_ = get<uint32_t>(in, 8, swap);
  stamp_ = get<uint32_t>(in, 12, swap);
  lastHostFrame_ = get<uint32_t>(in, 16, swap);
}

// ---- Entity Control: opcode 2, 48 bytes --------------------------------------------------------
// 2 entity id, 4 state (bits 0-1), attach (2), 6 alpha, 8 type, 10 parent, 12 roll, 16 pitch,
// 20 yaw (floats), 24 latitude or x, 32 longitude or y, 40 altitude or z (doubles).

void CigiEntityCtrlV3_3::Pack(uint8_t* out) const {
  header(out, GetPacketID(), GetPacketSize());
  put<uint16_t>(out, 2, entity_);
  // State and attach flag share the byte: state 1 while attached gives 5.
  out[4] = static_cast<uint8_t>((state_ & 3) | (attached_ ? 4 : 0));
  out[6] = alpha_;
  put<uint16_t>(out, 8, type_);
  put<uint16_t>(out, 10, parent_);
  put<float>(out, 12, roll_);
  put<float>(out, 16, pitch_);
  put<float>(out, 20, yaw_);
  put<double>(out, 24, lat_);
  put<double>(out, 32, lon_);
  put<double>(out, 40, alt_);
}

// Needs 48 readable bytes at in, because the altitude ends at byte 47. ProcessIncomingMsg
// guarantees this by comparing the length before it creates the packet.
void CigiEntityCtrlV3_3::Unpack(const uint8_t* in, bool swap) {
  entity_ = get<uint16_t>(in, 2, swap);
  state_ = in[4] & 3;
  attached_ = (in[4] & 4) != 0;
  alpha_ = in[6];
  type_ = get<uint16_t>(in, 8, swap);
  parent_ = get<uint16_t>(in, 10, swap);
  roll_ = get<float>(in, 12, swap);
  pitch_ = get<float>(in, 16, swap);
  yaw_ = get<float>(in, 20, swap);
  lat_ = get<double>(in, 24, swap);
  lon_ = get<double>(in, 32, swap);
  alt_ = get<double>(in, 40, swap);
}

// ---- messages ----------------------------------------------------------------------------------

CigiOutgoingMsg& CigiOutgoingMsg::operator<<(const CigiBasePacket& packet) {
  // The old end is noted before the buffer grows, and data() is asked for after, since resize may
  // move the storage. An Entity Control after an IG Control lands at 24 and brings the message to
  // 72 bytes.
  const size_t at = buffer_.size();
  buffer_.resize(at + static_cast<size_t>(packet.GetPacketSize()));
  packet.Pack(buffer_.data() + at);
  return *this;
}

// Hands out a pointer into buffer_, not a copy. It is good until the next operator<<, BeginMsg or
// FreeMsg, so the message has to be sent before then. On a throw, buffer and size keep their old
// values.
void CigiOutgoingMsg::PackageMsg(unsigned char** buffer, int& size) {
  if (buffer_.empty() || buffer_[0] != CIGI_IG_CTRL_PACKET_ID_V3)
    throw CigiException("the message does not begin with an IG Control packet");
  *buffer = buffer_.data();
  size = static_cast<int>(buffer_.size());
}

int CigiIncomingMsg::ProcessIncomingMsg(const unsigned char* message, int size) {
  if (!message || size < 2) {
    std::fprintf(stderr, "CIGI: message of %d bytes is shorter than a packet header; dropped\n", size);
    return 0;
  }
  // The full size is required here so that the magic number at bytes 6 and 7 can be read below.
  if (message[0] != CIGI_SOF_PACKET_ID_V3 || message[1] != kCigiSofSize || size < kCigiSofSize) {
    std::fprintf(stderr, "CIGI: message does not begin with a Start of Frame; dropped\n");
    return 0;
  }
  // Read unswapped on purpose: the value tells the byte order. 0x8000 means the sender's order is
  // ours, while 0x0080 is the same number with its two bytes exchanged.
  const uint16_t magic = get<uint16_t>(message, 6, false);
  bool swap = false;
  if (magic == 0x0080) {
    swap = true;
  } else if (magic != kCigiMagic) {
    std::fprintf(stderr, "CIGI: wrong byte-swap magic number 0x%04x; message dropped\n", magic);
    return 0;
  }
  int delivered = 0;
  int at = 0;
  while (at < size) {
    if (size - at < 2) {
      std::fprintf(stderr, "CIGI: %d byte(s) after the last packet are no packet header; rest dropped\n", size - at);
      break;
    }
    const int opcode = message[at], length = message[at + 1];
    // A length of 0 would leave the loop standing on the same packet forever, and one beyond the
    // remaining bytes would let Unpack read past the message.
    if (length == 0 || length > size - at) {
      std::fprintf(stderr, "CIGI: packet %d at byte %d has size %d (message of %d bytes); rest dropped\n", opcode,
                   at, length, size);
      break;
    }
    // Stays null for an unknown opcode, and also for a known one with an unexpected length; such a
    // packet is passed over without a log line.
    std::unique_ptr<CigiBasePacket> packet;
    if (opcode == CIGI_SOF_PACKET_ID_V3 && length == kCigiSofSize) packet = std::make_unique<CigiSOFV3_2>();
    else if (opcode == CIGI_ENTITY_CTRL_PACKET_ID_V3 && length == kCigiEntityCtrlSize)
      packet = std::make_unique<CigiEntityCtrlV3_3>();
    else if (opcode == CIGI_IG_CTRL_PACKET_ID_V3 && length == kCigiIgCtrlSize)
      packet = std::make_unique<CigiIGCtrlV3_3>();
    // find, unlike operator[], adds no empty entry for an opcode nobody registered.
    auto processor = processors_.find(opcode);
    if (packet && processor != processors_.end() && processor->second) {
      packet->Unpack(message + at, swap);
      // The packet is destroyed at the end of this pass, so a processor has to copy what it wants
      // to keep.
      processor->second->OnPacketReceived(packet.get());
      delivered++;
    }
    at += length;
  }
  return delivered;
}

// ---- the UDP link ------------------------------------------------------------------------------

bool CigiNetwork::openSocket(const char* igAddress, int portToIg, int localPort) {
  // Any earlier link is closed first, so a failed call leaves the object closed, not on its old
  // socket.
  closeSocket();
  uint32_t address = 0;
  if (!igAddress || !netParseIpv4(igAddress, &address)) {
    std::fprintf(stderr, "CIGI: the IG address \"%s\" is no IPv4 address\n", igAddress ? igAddress : "");
    return false;
  }
  const SOCKET s = netOpen(1);
  if (s == INVALID_SOCKET) return false;
  netSetReuseAddress(s);
  // The socket is made non-blocking before it is stored, so recv cannot stall the caller's loop.
  if (netBind(s, NetEndpoint{NET_ANY_ADDRESS, localPort}) != 0 || netSetNonBlocking(s, 1) != 0) {
    std::fprintf(stderr, "CIGI: cannot bind the local port %d\n", localPort);
    netClose(s);
    return false;
  }
  // The members are set once everything has succeeded; until then socket_ is -1 and send and recv
  // refuse to work.
  socket_ = s;
  address_ = address;
  port_ = portToIg;
  return true;
}

int CigiNetwork::recv(unsigned char* buffer, int size) {
  if (socket_ < 0 || !buffer || size <= 0) return -1;
  const long n = netRecv(static_cast<SOCKET>(socket_), buffer, static_cast<size_t>(size));
  return n < 0 ? 0 : static_cast<int>(n);
}

int CigiNetwork::send(const unsigned char* buffer, int size) {
  if (socket_ < 0 || !buffer || size <= 0) return -1;
  const long n = netSendTo(static_cast<SOCKET>(socket_), buffer, static_cast<size_t>(size), NetEndpoint{address_, port_});
  return static_cast<int>(n);
}

// Can be called repeatedly: after the first call socket_ is -1 and nothing is closed twice. The
// destructor relies on this.
void CigiNetwork::closeSocket() {
  if (socket_ >= 0) netClose(static_cast<SOCKET>(socket_));
  socket_ = -1;
}
