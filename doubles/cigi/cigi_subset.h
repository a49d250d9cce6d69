// The part of a CIGI class library that generated CIGI managers use, written for this system:
// the host session with its outgoing and incoming message managers, the IG Control packet
// (versions 3.2 and 3.3), the Start-of-Frame packet, the Entity Control packet, the event
// processors, the exception and the UDP network class. Packets are encoded in the sender's
// byte order; the first packet of every message carries the byte-swap magic number, by which a
// receiver of the other byte order swaps the fields back. Sizes and opcodes follow the CIGI 3.3
// interface control document.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

constexpr uint16_t kCigiMagic = 0x8000;

enum CigiOpcode : uint8_t {
  CIGI_IG_CTRL_PACKET_ID_V3 = 1,
  CIGI_ENTITY_CTRL_PACKET_ID_V3 = 2,
  CIGI_SOF_PACKET_ID_V3 = 101,
};
constexpr int kCigiIgCtrlSize = 24;
constexpr int kCigiEntityCtrlSize = 48;
constexpr int kCigiSofSize = 24;

class CigiException : public std::exception {
 public:
  explicit CigiException(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

class CigiBasePacket {
 public:
  virtual ~CigiBasePacket() = default;
  virtual uint8_t GetPacketID() const = 0;
  virtual int GetPacketSize() const = 0;
  // Writes the packet in host byte order into out (GetPacketSize() bytes).
  virtual void Pack(uint8_t* out) const = 0;
  // Reads it from in (GetPacketSize() bytes); swap: the sender's byte order is the other one.
  virtual void Unpack(const uint8_t* in, bool swap) = 0;
};

class CigiBaseIGCtrl : public CigiBasePacket {
 public:
  enum IGModeGrp { Standby = 0, Operate = 1, Debug = 2, OfflineMaint = 3 };
  uint8_t GetPacketID() const override { return CIGI_IG_CTRL_PACKET_ID_V3; }
  int GetPacketSize() const override { return kCigiIgCtrlSize; }
  void Pack(uint8_t* out) const override;
  void Unpack(const uint8_t* in, bool swap) override;

  void SetDatabaseID(int id) { database_ = static_cast<int8_t>(id); }
  void SetIGMode(IGModeGrp mode) { mode_ = static_cast<uint8_t>(mode & 3); }
  void SetTimeStampValid(bool valid) { stampValid_ = valid; }
  void SetSmoothingEn(bool on) { smoothing_ = on; }
  void SetFrameCntr(uint32_t frame) { frame_ = frame; }
  void SetTimeStamp(uint32_t stamp) { stamp_ = stamp; }
  void SetLastRcvdIGFrame(uint32_t frame) { lastIgFrame_ = frame; }
  int GetDatabaseID() const { return database_; }
  int GetIGMode() const { return mode_; }
  bool GetTimeStampValid() const { return stampValid_; }
  bool GetSmoothingEn() const { return smoothing_; }
  uint32_t GetFrameCntr() const { return frame_; }
  uint32_t GetTimeStamp() const { return stamp_; }
  uint32_t GetLastRcvdIGFrame() const { return lastIgFrame_; }
  int GetMinorVersion() const { return minor_; }

 protected:
  explicit CigiBaseIGCtrl(int minor) : minor_(minor) {}
  int minor_;
  int8_t database_ = 0;
  uint8_t mode_ = 0;
  bool stampValid_ = false, smoothing_ = false;
  uint32_t frame_ = 0, stamp_ = 0, lastIgFrame_ = 0;
};

class CigiIGCtrlV3_2 : public CigiBaseIGCtrl {
 public:
  CigiIGCtrlV3_2() : CigiBaseIGCtrl(2) {}
};
class CigiIGCtrlV3_3 : public CigiBaseIGCtrl {
 public:
  CigiIGCtrlV3_3() : CigiBaseIGCtrl(3) {}
};
// CIGI 3.0 (the minor-version digit 0 of a generated manager): the same layout, minor 0.
class CigiIGCtrlV3_0 : public CigiBaseIGCtrl {
 public:
  CigiIGCtrlV3_0() : CigiBaseIGCtrl(0) {}
};

class CigiSOFV3_2 : public CigiBasePacket {
 public:
  uint8_t GetPacketID() const override { return CIGI_SOF_PACKET_ID_V3; }
  int GetPacketSize() const override { return kCigiSofSize; }
  void Pack(uint8_t* out) const override;
  void Unpack(const uint8_t* in, bool swap) override;

  void SetDatabaseID(int id) { database_ = static_cast<int8_t>(id); }
  void SetIGStatus(int status) { status_ = static_cast<uint8_t>(status); }
  void SetIGMode(int mode) { mode_ = static_cast<uint8_t>(mode & 3); }
  void SetTimeStampValid(bool valid) { stampValid_ = valid; }
  void SetFrameCntr(uint32_t frame) { frame_ = frame; }
  void SetTimeStamp(uint32_t stamp) { stamp_ = stamp; }
  void SetLastRcvdHostFrame(uint32_t frame) { lastHostFrame_ = frame; }
  int GetDatabaseID() const { return database_; }
  int GetIGStatus() const { return status_; }
  int GetIGMode() const { return mode_; }
  bool GetTimeStampValid() const { return stampValid_; }
  uint32_t GetFrameCntr() const { return frame_; }
  uint32_t GetTimeStamp() const { return stamp_; }
  uint32_t GetLastRcvdHostFrame() const { return lastHostFrame_; }

 private:
  int8_t database_ = 0;
  uint8_t status_ = 0, mode_ = 0;
  bool stampValid_ = false;
  uint32_t frame_ = 0, stamp_ = 0, lastHostFrame_ = 0;
};

class CigiEntityCtrlV3_3 : public CigiBasePacket {
 public:
  uint8_t GetPacketID() const override { return CIGI_ENTITY_CTRL_PACKET_ID_V3; }
  int GetPacketSize() const override { return kCigiEntityCtrlSize; }
  void Pack(uint8_t* out) const override;
  void Unpack(const uint8_t* in, bool swap) override;

  void SetEntityID(uint16_t id) { entity_ = id; }
  void SetEntityState(int state) { state_ = static_cast<uint8_t>(state & 3); }
  void SetAttachState(bool attached) { attached_ = attached; }
  void SetAlpha(uint8_t alpha) { alpha_ = alpha; }
  void SetEntityType(uint16_t type) { type_ = type; }
  void SetParentID(uint16_t id) { parent_ = id; }
  void SetRoll(float v) { roll_ = v; }
  void SetPitch(float v) { pitch_ = v; }
  void SetYaw(float v) { yaw_ = v; }
  void SetLat(double v) { lat_ = v; }
  void SetLon(double v) { lon_ = v; }
  void SetAlt(double v) { alt_ = v; }
  uint16_t GetEntityID() const { return entity_; }
  int GetEntityState() const { return state_; }
  bool GetAttachState() const { return attached_; }
  uint8_t GetAlpha() const { return alpha_; }
  uint16_t GetEntityType() const { return type_; }
  uint16_t GetParentID() const { return parent_; }
  float GetRoll() const { return roll_; }
  float GetPitch() const { return pitch_; }
  float GetYaw() const { return yaw_; }
  double GetLat() const { return lat_; }
  double GetLon() const { return lon_; }
  double GetAlt() const { return alt_; }

 private:
  uint16_t entity_ = 0, type_ = 0, parent_ = 0;
  uint8_t state_ = 0, alpha_ = 255;
  bool attached_ = false;
  float roll_ = 0, pitch_ = 0, yaw_ = 0;
  double lat_ = 0, lon_ = 0, alt_ = 0;
};

class CigiBaseEventProcessor {
 public:
  virtual ~CigiBaseEventProcessor() = default;
  virtual void OnPacketReceived(CigiBasePacket* packet) = 0;
};

// The host's outgoing message: the IG Control first, then the packets queued after it.
class CigiOutgoingMsg {
 public:
  void BeginMsg() { buffer_.clear(); }
  CigiOutgoingMsg& operator<<(const CigiBasePacket& packet);
  // The message and its size; a message that does not begin with an IG Control throws.
  void PackageMsg(unsigned char** buffer, int& size);
  void FreeMsg() { buffer_.clear(); }

 private:
  std::vector<uint8_t> buffer_;
};

// The host's incoming messages (from the IG): each begins with a Start of Frame. A decoded
// packet goes to the processor registered for its opcode; an opcode without a decoder or a
// processor is skipped by its size.
class CigiIncomingMsg {
 public:
  void SetReaderCigiVersion(int major, int minor) { major_ = major, minor_ = minor; }
  void UsingIteration(bool) {}
  void RegisterEventProcessor(int opcode, CigiBaseEventProcessor* processor) { processors_[opcode] = processor; }
  // A malformed message (shorter than a packet header, a packet size of 0 or past the end, a
  // first packet that is no Start of Frame or whose magic number is wrong) gets one line on
  // standard error and the rest of it is dropped; the packets before the fault are delivered.
  // Returns the number of packets delivered.
  int ProcessIncomingMsg(const unsigned char* message, int size);

 private:
  int major_ = 3, minor_ = 3;
  std::map<int, CigiBaseEventProcessor*> processors_;
};

class CigiHostSession {
 public:
  CigiHostSession(int, int, int, int) {}
  CigiOutgoingMsg& GetOutgoingMsgMgr() { return out_; }
  CigiIncomingMsg& GetIncomingMsgMgr() { return in_; }
  void SetCigiVersion(int major, int minor) { major_ = major, minor_ = minor; }
  void SetSynchronous(bool synchronous) { synchronous_ = synchronous; }
  bool IsSynchronous() const { return synchronous_; }

 private:
  CigiOutgoingMsg out_;
  CigiIncomingMsg in_;
  int major_ = 3, minor_ = 3;
  bool synchronous_ = false;
};

// The UDP link: sends to the IG's address and port, receives on the local port (non-blocking).
class CigiNetwork {
 public:
  CigiNetwork() = default;
  ~CigiNetwork() { closeSocket(); }
  CigiNetwork(const CigiNetwork&) = delete;
  CigiNetwork& operator=(const CigiNetwork&) = delete;
  bool openSocket(const char* igAddress, int portToIg, int localPort);
  // Bytes of one datagram, 0 when none is waiting, -1 on a failure.
  int recv(unsigned char* buffer, int size);
  int send(const unsigned char* buffer, int size);
  void closeSocket();

 private:
  long long socket_ = -1;
  uint32_t address_ = 0;   // network order
  int port_ = 0;
};
