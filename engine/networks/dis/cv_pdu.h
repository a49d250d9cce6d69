// The runtime DIS PDUs. `Cv_DisPdu` is one PDU definition of the database at run time, a
// scheduled object of the runtime network (type 55) whose generated class supplies `init` and
// `remove`; `Cv_Pdu` is the PDU on the wire that generated classes derive from: the engine
// owns the IEEE 1278.1 framing (the 12-byte header, the Entity State PDU of version 7, 144
// bytes, big-endian), the user code picks the socket (`setSocket`) and the content.
//
// Its tic sends the Entity State PDU of its entity when the definition names one: exercise,
// site and application from user code (defaults 1, 1 and the LAN's source id or 1); entity
// number the entity's id; geocentric location (metres, through core/geodesy), velocity and
// orientation in the geocentric frame; dead-reckoning algorithm 2; the entity's name cut to
// 11 ASCII characters as marking. Another PDU type sends the body its user code fills behind
// the engine's header (`sendBody`). The DIS manager runs after the scenario's step, so the
// location is the one the time stamp names. Velocity and orientation come from the entity's
// dynamics; an entity without one (moved by its own code, say) gets them from its motion: the
// PDU follows the entity after every step (`follow`), and the difference of its last two
// geocentric positions over their times is the velocity, its direction the heading and pitch
// (kept while the entity stands still), the roll 0.
//
// What arrives is checked once by `Cv_DisMgr::deliver` (see cv_network.h) before any PDU sees
// it; `Cv_Pdu::receive` keeps the last Entity State of each sender of its exercise and raises
// the PDU's name to the scenario with the sender's entity number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/kernel/cv_base.h"
#include "engine/networks/cv_net_object.h"

class Cv_Network;
class Cv_Socket;
class DisPdu;
class SnapshotStream;

// ---- the wire ----------------------------------------------------------------------------------

constexpr int DIS_HEADER_SIZE = 12;
constexpr int DIS_ENTITY_STATE_SIZE = 144;
constexpr int DIS_VERSION = 7;
constexpr int DIS_MARKING_LEN = 11;

struct DisEntityId {
  uint16_t site = 1;
  uint16_t application = 1;
  uint16_t entity = 0;
  bool operator<(const DisEntityId& o) const {
    if (site != o.site) return site < o.site;
    if (application != o.application) return application < o.application;
    return entity < o.entity;
  }
};

// The fields of an Entity State PDU this engine writes and reads.
struct DisEntityState {
  uint8_t version = DIS_VERSION;
  uint8_t exercise = 1;
  uint32_t timestamp = 0;
  DisEntityId id;
  uint8_t force = 0;
  uint8_t kind = 0, domain = 0;
  uint16_t country = 0;
  uint8_t category = 0, subcategory = 0, specific = 0, extra = 0;
  float velocity[3] = {0, 0, 0};      // m/s, geocentric frame
  double location[3] = {0, 0, 0};     // m, geocentric
  float orientation[3] = {0, 0, 0};   // psi, theta, phi (rad) to the geocentric frame
  uint32_t appearance = 0;
  uint8_t deadReckoning = 2;
  char marking[DIS_MARKING_LEN + 1] = {0};
  uint32_t capabilities = 0;
};

// The header's relative timestamp of a simulation time: units of 3600 / 2^31 s past the hour,
// the low bit 0.
uint32_t disRelativeTimestamp(double seconds);
// Writes the 144 bytes of the state (no variable parameters) into out.
void disEncodeEntityState(const DisEntityState& state, uint8_t out[DIS_ENTITY_STATE_SIZE]);
// Writes a header of that type and family for a PDU of length bytes into out (12 bytes).
void disEncodeHeader(uint8_t out[DIS_HEADER_SIZE], uint8_t exercise, uint8_t type, uint8_t family,
                     uint32_t timestamp, uint16_t length);
// Reads an Entity State PDU checked by the DIS manager (at least 144 bytes): 1, else 0.
int disDecodeEntityState(const uint8_t* data, int size, DisEntityState* state);

// ---- the runtime PDU ---------------------------------------------------------------------------

extern template class Cv_NetItem<DisPdu>;

class Cv_DisPdu : public Cv_NetItem<DisPdu> {
 public:
  explicit Cv_DisPdu(int id = 0);
  ~Cv_DisPdu() override;

  // The first activation finds the definition's entity in the scenario; then the network
  // object's activation.
  int activate(Event* event, Cv_Base* caller) override;
  // A datagram the DIS manager checked; 1 when the PDU took it.
  virtual int receive(const uint8_t* data, int size) = 0;
  // After the scenario's step at that time: notes where the PDU's entity is (nothing here).
  virtual void follow(double time) { (void)time; }

  int32_t firstActivation = 1;
};

class Cv_Pdu : public Cv_DisPdu {
 public:
  explicit Cv_Pdu(int id = 0);
  ~Cv_Pdu() override;

  // Sends the entity's Entity State PDU through the socket (when both are there).
  int tic() override;
  // An Entity State PDU of the PDU's exercise: kept by sender, the name raised.
  int receive(const uint8_t* data, int size) override;
  // Keeps the entity's geocentric position at that time beside the one before (a time before
  // the last, as after a restore, starts again from this one; another entity, too).
  void follow(double time) override;

  // ---- used by user code ----
  // Binds the UDP socket of the LAN manager of that name: 1 found, 0 not (with a log line).
  int setSocket(const char* name);
  // The Entity State PDU of the entity now (its time the simulation's).
  int entityState(DisEntityState* state);
  // A header of type and family followed by size bytes of body; 1 when sent whole.
  int sendBody(uint8_t pduType, uint8_t family, const void* body, int size);
  // The last Entity State received from that sender; null when none.
  const DisEntityState* lastState(const DisEntityId& sender) const;

  Cv_Socket* socket = nullptr;
  uint8_t exercise = 1;
  uint16_t site = 1;
  uint16_t application = 0;   // 0: the LAN's source id (or 1)
  int32_t sent = 0;
  int32_t received = 0;
  std::map<DisEntityId, DisEntityState> states;

  // The motion of the entity as `follow` saw it: its last two geocentric positions ([1] the
  // latest) and their times, and the last heading and pitch (local, radians) its motion gave.
  struct Motion {
    const Cv_Entity* entity = nullptr;
    int samples = 0;
    double time[2] = {0, 0};
    double ecef[2][3] = {{0, 0, 0}, {0, 0, 0}};
    double heading = 0, pitch = 0;
  };
  Motion motion;

 private:
  // The velocity (m/s, geocentric) of the last two positions; 0 when there are not two.
  int motionVelocity(double v[3]) const;
};
