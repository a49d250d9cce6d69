// Records carried by the message rings between the runtime GUI and an engine: the 244-byte
// interface message, the 484-byte event with its 356-byte payload union, the 476-byte
// drawing record and the 720-byte trace record. These bytes are read by another program:
// every size and offset is fixed (little-endian, fixed-width fields, no pointers) and checked
// below. Texts are NUL-terminated within their field and cut to the field length less one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// ---- interface message (RtInterface) --------------------------------------------------------
struct IfcMessage {
  int32_t code;      // message code (14 entity, 82 class, 84 line, 83 nested interface, 0 end)
  char value[80];    // value text
  char extra[80];    // second text
  char name[80];     // name text
};
static_assert(sizeof(IfcMessage) == 244, "interface message is 244 bytes");
static_assert(offsetof(IfcMessage, value) == 4, "value at 4");
static_assert(offsetof(IfcMessage, extra) == 84, "extra at 84");
static_assert(offsetof(IfcMessage, name) == 164, "name at 164");

// ---- event payload (EvtData) ---------------------------------------------------------------
struct EvtMessage {
  char value[128];   // information text of a code-1000 event
};

struct EvtNewEnt {
  int32_t id;        // id of the entity's database object
  int32_t slot;      // its slot in the runtime entity pool
  int32_t unit;      // id of the unit's master, 0 when not a unit member
  char name[80];     // entity name
  char catg[32];     // catalog entry ("default" when none)
  char base[32];     // base class ("Entity" when none); the cloned entity for "_CloneEnt"
  float x, y, z;     // position
};
static_assert(offsetof(EvtNewEnt, name) == 12, "new_ent name at 12");
static_assert(offsetof(EvtNewEnt, catg) == 92, "new_ent catg at 92");
static_assert(offsetof(EvtNewEnt, base) == 124, "new_ent base at 124");
static_assert(offsetof(EvtNewEnt, x) == 156 && offsetof(EvtNewEnt, z) == 164, "new_ent xyz");

// A flight plan or one of its points ("__FlightPlan", code 1001), or a follower of a plan
// (code 1005). A point's text starts at 92; its position floats lie inside the text's room
// (at 220), written before the text: a text of 128 characters or more covers them, so readers
// take the position from the text.
struct EvtFlightPlan {
  int32_t id;          // id of the plan or point
  int32_t type;        // 119 plan, 121 point
  int32_t kind;        // 22 plan, 20 point; followers: 19 join, 21 leave, other update
  char name[80];       // the plan's name
  char text[264];      // point text or follower numbers, terminated
  static constexpr int kPosInText = 128;
  void putPos(const float xyz[3]) { std::memcpy(text + kPosInText, xyz, 3 * sizeof(float)); }
  void getPos(float xyz[3]) const { std::memcpy(xyz, text + kPosInText, 3 * sizeof(float)); }
};
static_assert(offsetof(EvtFlightPlan, type) == 4 && offsetof(EvtFlightPlan, kind) == 8,
              "flight plan type at 4, kind at 8");
static_assert(offsetof(EvtFlightPlan, name) == 12, "flight plan name at 12");
static_assert(offsetof(EvtFlightPlan, text) == 92, "flight plan text at 92");
static_assert(offsetof(EvtFlightPlan, text) + EvtFlightPlan::kPosInText == 220,
              "flight plan position at 220");
static_assert(sizeof(EvtFlightPlan) == 356, "flight plan payload is 356 bytes");

// A navigation record the GUI moved ("__RNav", GUI to engine): the record's kind (2301 navaid,
// 2302 waypoint, 2304 airport), the event kind (25 moved), its identifier and region (not
// terminated when they fill their fields) and its new latitude and longitude in degrees.
struct EvtRNav {
  int32_t refKind;
  int32_t kind;
  char ident[5];
  char region[3];
  float latitude;
  float longitude;
};
static_assert(offsetof(EvtRNav, kind) == 4 && offsetof(EvtRNav, ident) == 8 &&
                  offsetof(EvtRNav, region) == 13 && offsetof(EvtRNav, latitude) == 16 &&
                  offsetof(EvtRNav, longitude) == 20,
              "rnav: kinds at 0 and 4, ident 8, region 13, latitude 16, longitude 20");

// Remote-control operations of EvtAction::oper.
enum EvtActionOper {
  EA_UpdSpeed = 2,
  EA_UpdHeading = 3,
  EA_UpdAltitude = 4,
  EA_UpdPosition = 5,
  EA_UpdPitch = 6,
  EA_UpdRoll = 7,
  EA_UpdVS = 8
};

struct EvtAction {
  int32_t head;        // not used by the remote-control operation
  int32_t oper;        // EvtActionOper
  uint8_t gap[220];
  float f1;            // operation value
  float f2;            // second value (position only)
};
static_assert(offsetof(EvtAction, oper) == 4, "action oper at 4");
static_assert(offsetof(EvtAction, f1) == 228 && offsetof(EvtAction, f2) == 232, "action f1 f2");

#pragma pack(push, 1)
// Layer file and placement of an "_Update" event (code 1010); pos is an unaligned double.
struct LayerUpdate {
  char path[256];
  int32_t kind;        // 50/51 elevation, 66 shapefile
  int16_t valid;       // 1 when the rest is meaningful
  int16_t flag;
  int32_t ctype;       // coordinate type of pos (99 none)
  double pos;
  float z;
  int16_t zone;        // UTM zone
  uint8_t letter;      // UTM zone letter
  uint8_t pad;
};
#pragma pack(pop)
static_assert(sizeof(LayerUpdate) == 284, "layer_update is 284 bytes");
static_assert(offsetof(LayerUpdate, kind) == 256 && offsetof(LayerUpdate, valid) == 260 &&
                  offsetof(LayerUpdate, flag) == 262 && offsetof(LayerUpdate, ctype) == 264 &&
                  offsetof(LayerUpdate, pos) == 268 && offsetof(LayerUpdate, z) == 276 &&
                  offsetof(LayerUpdate, zone) == 280 && offsetof(LayerUpdate, letter) == 282,
              "layer_update offsets");

// Layer file of a "_LoadLayer" event (engine to GUI), and the layer kind of "_CleanLayer":
// the engine writes it, the GUI reads it with this one layout.
struct EvtLayerFile {
  int32_t kind;        // layer type code (45, 50, 57, 66, 74, 94, 95, 115, 143)
  int32_t code;        // update code (17 or 18)
  char path[256];      // layer file
};
static_assert(offsetof(EvtLayerFile, code) == 4 && offsetof(EvtLayerFile, path) == 8,
              "layer file: kind at 0, code at 4, path at 8");

// Key of a "__Keyboard" event (GUI to engine): the key's text and the modifier flags.
struct EvtKeyboard {
  char key[32];        // key text, terminated within the field
  int32_t shift;       // 1 while shift is down
  int32_t control;     // 1 while control is down
};
static_assert(offsetof(EvtKeyboard, shift) == 32 && offsetof(EvtKeyboard, control) == 36,
              "keyboard: key at 0, shift at 32, control at 36");

constexpr int EVT_DATA_SIZE = 356;

// Mesh report of a "_MeshData" event (engine to GUI): action 26 create, 27 rename, 29 delete.
// Packed to 4 so that the record fills the payload exactly (doubles at 8, name at 44).
#pragma pack(push, 4)
struct MeshDataPayload {
  int16_t id;          // mesh id
  int16_t action;
  int16_t kind;        // 1 material, 2 proximity, 4 user
  int16_t ctype;       // coordinate type of both corners
  double topLeftX, topLeftY;
  double bottomRightX, bottomRightY;
  float cellSize;
  char name[EVT_DATA_SIZE - 44];  // zero-terminated inside the field
};
#pragma pack(pop)
static_assert(sizeof(MeshDataPayload) == EVT_DATA_SIZE, "mesh report fills the payload");
static_assert(offsetof(MeshDataPayload, action) == 2 && offsetof(MeshDataPayload, kind) == 4 &&
                  offsetof(MeshDataPayload, ctype) == 6 &&
                  offsetof(MeshDataPayload, topLeftX) == 8 &&
                  offsetof(MeshDataPayload, bottomRightY) == 32 &&
                  offsetof(MeshDataPayload, cellSize) == 40 &&
                  offsetof(MeshDataPayload, name) == 44,
              "mesh report: id 0, action 2, kind 4, ctype 6, corners 8 to 32, cell 40, name 44");

union EvtData {
  EvtMessage message;
  EvtNewEnt new_ent;
  EvtFlightPlan flight_plan;
  EvtRNav rnav;
  EvtAction action;
  LayerUpdate layer_update;
  EvtLayerFile layer_file;
  EvtKeyboard keyboard;
  MeshDataPayload mesh_data;
  uint8_t raw[EVT_DATA_SIZE];
};
static_assert(sizeof(EvtData) == EVT_DATA_SIZE, "event payload is 356 bytes");

// ---- event (RtEvents) ------------------------------------------------------------------------
constexpr int EVT_INFO_CODE = 1000;  // information messages

struct EvtRecord {
  char name[32];       // event name, at most 31 characters
  char name2[80];      // second name, at most 79 characters, empty when none
  int32_t code;        // event code
  int32_t value;       // integer value
  EvtData evt_dt;      // payload
  uint8_t reserved[8]; // never written
};
static_assert(sizeof(EvtRecord) == 484, "event is 484 bytes");
static_assert(offsetof(EvtRecord, name2) == 32, "name2 at 32");
static_assert(offsetof(EvtRecord, code) == 112, "code at 112");
static_assert(offsetof(EvtRecord, value) == 116, "value at 116");
static_assert(offsetof(EvtRecord, evt_dt) == 120, "evt_dt at 120");
static_assert(offsetof(EvtRecord, reserved) == 476, "reserved at 476");

// ---- drawing record (RtGraphics) -------------------------------------------------------------
// The payload is kind-dependent; offsets below are counted from the start of the record.
enum GphOp { GPH_CREATE = 1, GPH_REMOVE = 2, GPH_UPDATE = 3 };
constexpr int GPH_PAYLOAD = 188;       // first payload byte
constexpr int GPH_MAX_POINTS = 10;     // points per polyline record

struct GphItem {
  int16_t id;            // record identifier
  int16_t kind;          // shape kind
  int16_t op;            // GphOp
  int16_t attA;          // one-shot attribute (default 1)
  int16_t attB;          // persistent attribute (default 7)
  int16_t attC;          // one-shot attribute (default 0)
  int16_t attD;          // persistent attribute (default 0)
  int16_t attE;          // one-shot scalar times 100, truncated
  char att1[80];         // entity the shape is attached to, or empty
  char att2[80];         // second entity, or empty
  float duration;        // the last float argument of a create
  float ctime;           // time stamp (engine time when queued, GUI time when applied)
  int32_t create_value;  // the integer argument of a create
  uint8_t payload[288];
};
static_assert(sizeof(GphItem) == 476, "drawing record is 476 bytes");
static_assert(offsetof(GphItem, kind) == 2 && offsetof(GphItem, op) == 4 &&
                  offsetof(GphItem, attA) == 6 && offsetof(GphItem, attB) == 8 &&
                  offsetof(GphItem, attC) == 10 && offsetof(GphItem, attD) == 12,
              "record head");
static_assert(offsetof(GphItem, attE) == 14, "attribute E at 14");
static_assert(offsetof(GphItem, att1) == 16 && offsetof(GphItem, att2) == 96, "att1/att2");
static_assert(offsetof(GphItem, duration) == 176 && offsetof(GphItem, ctime) == 180 &&
                  offsetof(GphItem, create_value) == 184,
              "duration, ctime, create value");
static_assert(offsetof(GphItem, payload) == GPH_PAYLOAD, "payload at 188");

// The body outline's kind, 65540, does not fit the record's int16 kind field. Its record
// carries the low 16 bits (4) there and the whole kind as an int32 in the record's last four
// bytes, which a record of kind 4 never writes (its payload ends at byte 212). Both sides read
// the kind through gphKindOf and write it with gphSetKind.
constexpr int32_t GPH_KIND_OUTLINE = 65540;
constexpr int GPH_WIDE_KIND = 472;
inline int32_t gphKindOf(const GphItem& r) {
  if (r.kind != static_cast<int16_t>(GPH_KIND_OUTLINE & 0xffff)) return r.kind;
  int32_t wide;
  std::memcpy(&wide, reinterpret_cast<const unsigned char*>(&r) + GPH_WIDE_KIND, sizeof wide);
  return wide == GPH_KIND_OUTLINE ? wide : r.kind;
}
inline void gphSetKind(GphItem& r, int32_t kind) {
  r.kind = static_cast<int16_t>(kind & 0xffff);
  const int32_t wide = kind == GPH_KIND_OUTLINE ? kind : 0;
  std::memcpy(reinterpret_cast<unsigned char*>(&r) + GPH_WIDE_KIND, &wide, sizeof wide);
}
static_assert(GPH_WIDE_KIND + 4 == sizeof(GphItem), "the wide kind ends the record");

// ---- trace record (RtMonitor) ----------------------------------------------------------------
struct MonRecord {
  char scenario[80];
  char entity[80];
  char owner[80];      // logic, model or manager
  char text[256];
  char object[80];
  char text2[128];
  int32_t value;       // negative values take the GUI's first routing
  int32_t domain;      // trace domain; domain 15 is still traced while the engine runs unpaced
  int32_t type;        // type code of the traced object
  float time;          // simulated time of the trace
};
static_assert(sizeof(MonRecord) == 720, "trace record is 720 bytes");
static_assert(offsetof(MonRecord, entity) == 80 && offsetof(MonRecord, owner) == 160 &&
                  offsetof(MonRecord, text) == 240 && offsetof(MonRecord, object) == 496 &&
                  offsetof(MonRecord, text2) == 576,
              "trace texts");
static_assert(offsetof(MonRecord, value) == 704 && offsetof(MonRecord, domain) == 708 &&
                  offsetof(MonRecord, type) == 712 && offsetof(MonRecord, time) == 716,
              "trace words");
