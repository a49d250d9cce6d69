// The runtime DIS PDUs: the Entity State PDU on the wire, the PDU's life, and the DIS
// manager's build, passes and intake of datagrams.
#include "engine/networks/dis/cv_pdu.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/log_file.h"
#include "core/type_codes.h"
#include "core/wcoord.h"
#include "engine/entity/cv_entity.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "link/link_attach.h"
#include "networks/networks.h"
#include "platform/clock.h"

// ---- the wire ----------------------------------------------------------------------------------

namespace {

// The writers take the pointer by reference and leave it after the bytes written, so successive
// calls lay out fields in order, high byte first: put16 of 0x1234 writes 12 34. They check no end;
// the caller provides the room.
void put8(uint8_t*& p, uint8_t v) { *p++ = v; }
void put16(uint8_t*& p, uint16_t v) {
  *p++ = static_cast<uint8_t>(v >> 8);
  *p++ = static_cast<uint8_t>(v);
}
void put32(uint8_t*& p, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) *p++ = static_cast<uint8_t>(v >> s);
}
void put64(uint8_t*& p, uint64_t v) {
  for (int s = 56; s >= 0; s -= 8) *p++ = static_cast<uint8_t>(v >> s);
}
// Sends the IEEE 754 bit pattern, copied with memcpy because a pointer cast would break the
// aliasing rules: 1.0f goes out as 3F 80 00 00.
void putFloat(uint8_t*& p, float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  put32(p, u);
}
void putDouble(uint8_t*& p, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  put64(p, u);
}

// The readers mirror the writers and do not check for the end either, so the size has to be tested
// before the first call.
uint8_t get8(const uint8_t*& p) { return *p++; }
uint16_t get16(const uint8_t*& p) {
  uint16_t v = static_cast<uint16_t>((p[0] << 8) | p[1]);
  p += 2;
  return v;
}
uint32_t get32(const uint8_t*& p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; i++) v = (v << 8) | *p++;
  return v;
}
uint64_t get64(const uint8_t*& p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; i++) v = (v << 8) | *p++;
  return v;
}
float getFloat(const uint8_t*& p) {
  uint32_t u = get32(p);
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}
double getDouble(const uint8_t*& p) {
  uint64_t u = get64(p);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

}  // namespace

// Maps the time within the hour onto 31 bits and shifts it up by one; the low bit stays 0, which
// in DIS marks a relative timestamp. Both 1800 s and 5400 s give half of 2^31, shifted to
// 0x80000000.
uint32_t disRelativeTimestamp(double seconds) {
  double past = std::fmod(seconds, 3600.0);
  if (!(past >= 0.0)) past = 0.0;   // negative or not a number
  double units = past / 3600.0 * 2147483648.0;
  // Keeps the value within 31 bits, so the shift cannot push out the top bit.
  if (units > 2147483647.0) units = 2147483647.0;
  return static_cast<uint32_t>(units) << 1;
}

// The length is that of the whole PDU, header included. It lands in bytes 8 and 9, where deliver()
// compares it with the datagram's size.
void disEncodeHeader(uint8_t out[DIS_HEADER_SIZE], uint8_t exercise, uint8_t pduType,
                     uint8_t family, uint32_t timestamp, uint16_t length) {
  uint8_t* p = out;
  put8(p, DIS_VERSION);
  put8(p, exercise);
  put8(p, pduType);
  put8(p, family);
  put32(p, timestamp);
  put16(p, length);
  put8(p, 0);   // PDU status
  put8(p, 0);   // padding
}

void disEncodeEntityState(const DisEntityState& s, uint8_t out[DIS_ENTITY_STATE_SIZE]) {
  // Fields that are only stepped over below go out as zero because of this.
  std::memset(out, 0, DIS_ENTITY_STATE_SIZE);
  disEncodeHeader(out, s.exercise, 1, 1, s.timestamp, DIS_ENTITY_STATE_SIZE);
  // The header was written with DIS_VERSION; the record's own version replaces it.
  out[0] = s.version;
  uint8_t* p = out + DIS_HEADER_SIZE;
  put16(p, s.id.site);
  put16(p, s.id.application);
  put16(p, s.id.entity);
  put8(p, s.force);
  // This is byte 19, from which deliver() works out the expected length; it must agree with the
  // fixed size sent here.
  put8(p, 0);   // no variable parameters
  put8(p, s.kind);
  put8(p, s.domain);
  put16(p, s.country);
  put8(p, s.category);
  put8(p, s.subcategory);
  put8(p, s.specific);
  put8(p, s.extra);
  p += 8;       // alternative entity type
  // Velocity starts at byte 36, location at 48, orientation at 72 and appearance at 84. The
  // decoder walks the same offsets, so a change here needs the same change there.
  for (float v : s.velocity) putFloat(p, v);
  for (double v : s.location) putDouble(p, v);
  for (float v : s.orientation) putFloat(p, v);
  put32(p, s.appearance);
  put8(p, s.deadReckoning);
  p += 15 + 12 + 12;   // other parameters, acceleration, angular velocity
  put8(p, 1);          // ASCII
  for (int i = 0; i < DIS_MARKING_LEN; i++) {
    char c = s.marking[i];
    if (!c) break;
    p[i] = static_cast<uint8_t>(c);
  }
  // The loop indexed from p without moving it, so the whole field is skipped however short the
  // text was.
  p += DIS_MARKING_LEN;
  put32(p, s.capabilities);
}

// Accepts type 1 of at least the fixed size and leaves *s untouched otherwise. Anything behind the
// fixed part is ignored; version and length field are not examined here but in deliver().
int disDecodeEntityState(const uint8_t* data, int size, DisEntityState* s) {
  if (!data || !s || size < DIS_ENTITY_STATE_SIZE || data[2] != 1) return 0;
  const uint8_t* p = data;
  s->version = get8(p);
  s->exercise = get8(p);
  p += 2;
  s->timestamp = get32(p);
  // Skips the length, status and padding that end the header.
  p += 4;
  s->id.site = get16(p);
  s->id.application = get16(p);
  s->id.entity = get16(p);
  s->force = get8(p);
  p += 1;
  s->kind = get8(p);
  s->domain = get8(p);
  s->country = get16(p);
  s->category = get8(p);
  s->subcategory = get8(p);
  s->specific = get8(p);
  s->extra = get8(p);
  p += 8;
  for (float& v : s->velocity) v = getFloat(p);
  for (double& v : s->location) v = getDouble(p);
  for (float& v : s->orientation) v = getFloat(p);
  s->appearance = get32(p);
  s->deadReckoning = get8(p);
  // The last 1 is the character set byte: the marking is read as ASCII whatever it says.
  p += 15 + 12 + 12 + 1;
  std::memset(s->marking, 0, sizeof s->marking);
  for (int i = 0; i < DIS_MARKING_LEN; i++) {
    uint8_t c = p[i];
    // A byte outside printable ASCII is stored as NUL, so the text reads as ended there: "AB",
    // 0x01, "C" reads as "AB".
    s->marking[i] = c >= 32 && c < 127 ? static_cast<char>(c) : '\0';
    if (!c) break;
  }
  p += DIS_MARKING_LEN;
  s->capabilities = get32(p);
  return 1;
}

// ---- the runtime PDU ---------------------------------------------------------------------------

template class Cv_NetItem<DisPdu>;

Cv_DisPdu::Cv_DisPdu(int newId) : Cv_NetItem<DisPdu>(newId, TT_DisPdu, {1037, 16, 8}) {}

Cv_DisPdu::~Cv_DisPdu() = default;

int Cv_DisPdu::activate(Event* newEvent, Cv_Base* caller) {
  // The entity is looked up by the name in the definition's text1, in the PDU's own scenario or
  // else the current one. The flag is cleared even when nothing was found, so a later activation
  // does not search again while it stays clear.
  if (firstActivation) {
    Cv_Scenario* scen = scenario ? scenario : cvCurrentScenario;
    if (def && !def->text1.empty() && scen) entity = scen->entities.findByName(def->text1.c_str());
    firstActivation = 0;
  }
  return Cv_NetItem<DisPdu>::activate(newEvent, caller);
}

// ---- the PDU on the wire -----------------------------------------------------------------------

Cv_Pdu::Cv_Pdu(int newId) : Cv_DisPdu(newId) {}

Cv_Pdu::~Cv_Pdu() = default;

// A failed look-up also drops the socket set before; tic() and sendBody() then send nothing.
int Cv_Pdu::setSocket(const char* name) {
  socket = network && name ? network->findSocket(name) : nullptr;
  if (!socket) {
    char line[200];
    std::snprintf(line, sizeof line, "PDU %s: no socket <%s>\n", getName(), name ? name : "");
    logText(line);
    return 0;
  }
  return 1;
}

namespace {

constexpr double DEG = M_PI / 180.0;

// Rows of the rotation from local north-east-down axes at lat, lon (degrees) to the
// geocentric axes.
void nedToEcef(double lat, double lon, double r[3][3]) {
  const double sl = std::sin(lat * DEG), cl = std::cos(lat * DEG);
  const double so = std::sin(lon * DEG), co = std::cos(lon * DEG);
  // Unit vectors of north, east and down in geocentric components. At latitude 0, longitude 0 they
  // are (0,0,1), (0,1,0) and (-1,0,0).
  const double n[3] = {-sl * co, -sl * so, cl};
  const double e[3] = {-so, co, 0.0};
  const double d[3] = {-cl * co, -cl * so, -sl};
  // The vectors become columns: r[i][j] is geocentric component i of local axis j. Multiplying by
  // r goes from local to geocentric, and by its transpose back, as entityState() does with the
  // velocity.
  for (int i = 0; i < 3; i++) {
    r[i][0] = n[i];
    r[i][1] = e[i];
    r[i][2] = d[i];
  }
}

// The geocentric position (metres) of a flat world position, and the latitude and longitude
// (degrees) on the way.
void flatToEcef(const WCoord& p, double out[3], double* lat, double* lon) {
  // The conversions work in place, so they run on a copy and the caller's position stays as it is.
  WCoord w(p.x, p.y, p.z);
  w.convertXYZtoLLA();
  if (lat) *lat = w.lat;
  if (lon) *lon = w.lon;
  w.convertLLAtoECEF();
  out[0] = w.x;
  out[1] = w.y;
  out[2] = w.z;
}

}  // namespace

// Keeps the two latest positions, the newest at index 1, for motionVelocity(). The first position,
// or a time that runs backwards, starts again with one sample.
void Cv_Pdu::follow(double time) {
  if (!entity) {
    motion.entity = nullptr;
    motion.samples = 0;
    return;
  }
  double at[3];
  flatToEcef(entity->pos, at, nullptr, nullptr);
  // Another entity clears the whole record, including the remembered heading and pitch, which a
  // step back in time keeps.
  if (motion.entity != entity) motion = Motion();
  if (motion.entity != entity || motion.samples == 0 || time < motion.time[1]) {
    motion.entity = entity;
    motion.samples = 1;
  } else if (time > motion.time[1]) {
    // The newest sample moves down only when time has advanced, so the two times differ.
    motion.time[0] = motion.time[1];
    std::memcpy(motion.ecef[0], motion.ecef[1], sizeof motion.ecef[0]);
    if (motion.samples < 2) motion.samples = 2;
  }
  // The same time again (a step that moved no clock): the latest position is replaced.
  motion.time[1] = time;
  std::memcpy(motion.ecef[1], at, sizeof at);
}

// Mean velocity between the two samples, in geocentric axes: 5 m along x in 0.1 s gives 50 m/s.
// Returns 0 with v zeroed when there are not two samples of the present entity.
int Cv_Pdu::motionVelocity(double v[3]) const {
  v[0] = v[1] = v[2] = 0.0;
  if (motion.entity != entity || motion.samples < 2) return 0;
  const double dt = motion.time[1] - motion.time[0];
  if (!(dt > 0.0)) return 0;
  for (int i = 0; i < 3; i++) v[i] = (motion.ecef[1][i] - motion.ecef[0][i]) / dt;
  return 1;
}

// Not const: without dynamics it stores the heading and pitch derived from the motion, for later
// calls to fall back on.
int Cv_Pdu::entityState(DisEntityState* s) {
  if (!s || !entity) return 0;
  *s = DisEntityState();
  s->exercise = exercise;
  s->timestamp = disRelativeTimestamp(getCurrentTime());
  s->id.site = site;
  uint16_t app = application;
  // An application number of 0 counts as unset: the socket list's source id is used if positive,
  // otherwise 1.
  if (!app) {
    SocketList* lan = network && network->db ? &network->db->lan : nullptr;
    app = lan && lan->sourceId() > 0 ? static_cast<uint16_t>(lan->sourceId()) : 1;
  }
  s->id.application = app;
  s->id.entity = static_cast<uint16_t>(entity->id);
  double lat = 0, lon = 0;
  flatToEcef(entity->pos, s->location, &lat, &lon);
  double ned[3][3];
  nedToEcef(lat, lon, ned);
  // Body axes to local axes (heading about down, pitch, roll), then to geocentric axes: from
  // the dynamics, else from the entity's motion.
  double psi = 0, theta = 0, phi = 0, speed = 0, velocity[3] = {0, 0, 0};
  const bool dynamics = entity->getDyn() != nullptr;
  if (dynamics) {
    psi = entity->getHeading();
    theta = entity->getPitch();
    phi = entity->getRoll();
    speed = entity->getSpeed();
  } else if (motionVelocity(velocity)) {
    // Transposed product, taking the geocentric velocity into local axes.
    double local[3] = {0, 0, 0};   // north, east, down
    for (int j = 0; j < 3; j++)
      for (int i = 0; i < 3; i++) local[j] += ned[i][j] * velocity[i];
    const double ground = std::hypot(local[0], local[1]);
    // Standing still (under a millimetre a second) keeps the last heading and pitch.
    if (std::hypot(ground, local[2]) > 1e-3) {
      // Heading is 0 to the north and grows towards the east: 10 m/s due east gives pi/2. Down is
      // negated for the pitch, so a climb is positive. Roll cannot be told from motion and stays
      // 0.
      motion.heading = std::atan2(local[1], local[0]);
      motion.pitch = std::atan2(-local[2], ground);
    }
    psi = motion.heading;
    theta = motion.pitch;
  } else {
    // No velocity can be measured yet, so the stored angles are used and the velocity goes out as
    // zero.
    psi = motion.heading;
    theta = motion.pitch;
  }
  const double cps = std::cos(psi), sps = std::sin(psi), cth = std::cos(theta),
               sth = std::sin(theta), cph = std::cos(phi), sph = std::sin(phi);
  // Column 0 is the nose direction in north, east, down; its last element is -sin(theta), so a
  // raised nose points away from down.
  const double body[3][3] = {
      {cth * cps, sph * sth * cps - cph * sps, cph * sth * cps + sph * sps},
      {cth * sps, sph * sth * sps + cph * cps, cph * sth * sps - sph * cps},
      {-sth, sph * cth, cph * cth}};
  double m[3][3];
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) m[i][j] = ned[i][0] * body[0][j] + ned[i][1] * body[1][j] + ned[i][2] * body[2][j];
  // Reads the three angles back from the combined matrix, which has the same form as body. Level
  // and heading east at latitude 0, longitude 0, the nose is (0,1,0) and the right wing (0,0,-1),
  // giving 90, 0 and -90 degrees, in radians.
  s->orientation[0] = static_cast<float>(std::atan2(m[1][0], m[0][0]));
  // Rounding can take the element slightly past 1, where asin would return NaN.
  s->orientation[1] = static_cast<float>(-std::asin(std::max(-1.0, std::min(1.0, m[2][0]))));
  s->orientation[2] = static_cast<float>(std::atan2(m[2][1], m[2][2]));
  // With dynamics the entity is taken to move along its nose at its speed; otherwise the measured
  // velocity is sent.
  for (int i = 0; i < 3; i++)
    s->velocity[i] = static_cast<float>(dynamics ? m[i][0] * speed : velocity[i]);
  s->deadReckoning = 2;
  const char* name = entity->getName();
  // Cuts a long name to the field and always terminates it; a null name gives an empty marking.
  std::snprintf(s->marking, sizeof s->marking, "%s", name ? name : "");
  return 1;
}

// AGAIN is returned in each case, so a PDU without socket or entity skips its sending but stays in
// the cycle.
int Cv_Pdu::tic() {
  if (!socket || !entity) return AGAIN;
  DisEntityState s;
  if (!entityState(&s)) return AGAIN;
  uint8_t bytes[DIS_ENTITY_STATE_SIZE];
  disEncodeEntityState(s, bytes);
  if (socket->send(bytes, DIS_ENTITY_STATE_SIZE)) sent++;
  return AGAIN;
}

// The header's length field has 16 bits, so with 12 header bytes the body may hold at most 65523.
// A null body is accepted with size 0 and sends the header alone.
int Cv_Pdu::sendBody(uint8_t pduType, uint8_t family, const void* body, int size) {
  if (!socket || size < 0 || size > 65535 - DIS_HEADER_SIZE || (size && !body)) return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(DIS_HEADER_SIZE + size));
  disEncodeHeader(bytes.data(), exercise, pduType, family, disRelativeTimestamp(getCurrentTime()),
                  static_cast<uint16_t>(bytes.size()));
  if (size) std::memcpy(bytes.data() + DIS_HEADER_SIZE, body, static_cast<size_t>(size));
  if (!socket->send(bytes.data(), static_cast<int>(bytes.size()))) return 0;
  sent++;
  return 1;
}

// Takes an Entity State of its own exercise and keeps the latest one per sender. The state is
// stored before the event is raised, so whoever handles the event finds it through lastState().
int Cv_Pdu::receive(const uint8_t* data, int size) {
  DisEntityState s;
  if (!disDecodeEntityState(data, size, &s) || s.exercise != exercise) return 0;
  states[s.id] = s;
  received++;
  raiseEvent(getName(), static_cast<int>(s.id.entity), TK_Scenario, def);
  return 1;
}

// Null if that sender has not been heard. The pointer is to the stored record, which the sender's
// next accepted state overwrites.
const DisEntityState* Cv_Pdu::lastState(const DisEntityId& sender) const {
  auto it = states.find(sender);
  return it == states.end() ? nullptr : &it->second;
}

// ---- the DIS manager ---------------------------------------------------------------------------

int Cv_DisMgr::build(Cv_Network* net, Networks* definitions) {
  if (definitions) {
    settings[0] = definitions->pdus.word;
    settings[1] = 0;
  }
  const GeneratedEngine& gen = cvGenerated();
  const PduTbl* table = gen.getPduTbl ? gen.getPduTbl() : nullptr;
  // A row with valid 0 ends the table. Without a table or a factory the list gains nothing.
  for (int i = 0; table && gen.createPdu && table[i].valid; i++) {
    Cv_DisPdu* pdu = gen.createPdu(table[i].id, net);
    if (!pdu) continue;
    pdu->id = table[i].id;
    // The definition is matched by name, whereas the runtime id comes from the table row.
    DisPdu* d = definitions ? static_cast<DisPdu*>(definitions->findByName(TT_DisPdu, table[i].name))
                            : nullptr;
    pdu->takeDefinition(d, net);
    if (d) {
      // The period is cut to whole ticks and is at least 1: 2.9 becomes 2 and 0.5 becomes 1.
      const int ticks = static_cast<int>(d->rate.period);
      pdu->rate.reset(ticks > 0 ? ticks : 1, d->rate.mode, 1);
    }
    // A second entry for the same PDU would make the passes handle it twice.
    if (!items.hasElem(pdu)) items.addElem(pdu);
  }
  return items.nbElem();
}

void Cv_DisMgr::update(Cv_Network* net, double time) {
  startActivatedOnCycle(activation, cycleWait);
  // Positions are sampled at each update, even for PDUs not due, and before the due ones run. The
  // velocity thus spans the last time step rather than the PDU's own period.
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_DisPdu* pdu = static_cast<Cv_DisPdu*>(items[i]);
    if (!pdu->disabled) pdu->follow(time);
  }
  runDueCycle<Cv_DisPdu>(cycleWait, net);
}

void Cv_DisMgr::eventPass(Event* event) {
  if (!event) return;
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_Base* pdu = items[i];
    if (pdu->disabled) continue;
    // The event is set first so that tic() can see it. This call bypasses the rate, and its result
    // is ignored, so DONE here does not end the cycle.
    pdu->setEvent(event);
    pdu->tic();
  }
}

Cv_DisPdu* Cv_DisMgr::findById(int pduId) {
  for (int i = 0; i < items.nbElem(); i++)
    if (items[i]->id == pduId) return static_cast<Cv_DisPdu*>(items[i]);
  return nullptr;
}

// Logs at most one line per reason within the same clock second and counts the rest. Of five
// refusals in one second the first is logged; the next line for that reason, in another second,
// reports 4 more. The reason indexes refusals_, so a new one needs its own slot.
void Cv_DisMgr::refuse(int reason, const char* what, int size) {
  Refusal& r = refusals_[reason];
  const int64_t now = clockNowNs() / 1000000000LL;
  if (r.second == now) {
    r.count++;
    return;
  }
  char line[240];
  if (r.count > 0)
    std::snprintf(line, sizeof line, "DIS: a datagram of %d bytes dropped: %s (%d more since the last line)\n",
                  size, what, r.count);
  else
    std::snprintf(line, sizeof line, "DIS: a datagram of %d bytes dropped: %s\n", size, what);
  logText(line);
  r.second = now;
  r.count = 0;
}

// Returns how many PDUs took the datagram; 0 can mean refused or simply wanted by none. The size
// test comes first because the later checks read header bytes.
int Cv_DisMgr::deliver(const void* bytes, int size) {
  const uint8_t* data = static_cast<const uint8_t*>(bytes);
  if (!data || size < DIS_HEADER_SIZE) {
    refuse(0, "shorter than the 12-byte header", size < 0 ? 0 : size);
    return 0;
  }
  const int length = (data[8] << 8) | data[9];
  if (length != size) {
    refuse(1, "the header's length is not the datagram's", size);
    return 0;
  }
  if (data[0] < 5 || data[0] > 7) {
    refuse(2, "a version outside 5 to 7", size);
    return 0;
  }
  if (data[2] == 1) {
    // Byte 19 is read only once the size covers it. With 2 parameters the length has to be 144 +
    // 32 = 176.
    const int params = size >= DIS_ENTITY_STATE_SIZE ? data[19] : 0;
    if (size < DIS_ENTITY_STATE_SIZE || length != DIS_ENTITY_STATE_SIZE + 16 * params) {
      refuse(3, "an Entity State whose length is not 144 + 16 per parameter", size);
      return 0;
    }
  }
  int taken = 0;
  // The loop does not stop at the first taker, so several PDUs can accept the same datagram.
  for (int i = 0; i < items.nbElem(); i++) {
    Cv_DisPdu* pdu = static_cast<Cv_DisPdu*>(items[i]);
    if (!pdu->disabled && pdu->receive(data, size)) taken++;
  }
  return taken;
}
