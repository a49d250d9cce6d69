// The network and HMI parts of the fixture databases that codegen_make_fixture writes: the DDS
// topics, the CIGI packets, the network exchange (sockets, PDUs, CIGI, DDS), the HMI panel, the
// HLA federation and the STANAG 4586 messages.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>
#include "codegen/driver/gen_program.h"
#include "core/folders.h"
#include "core/id_counter.h"
#include "core/random.h"
#include "behaviour/attachment.h"
#include "behaviour/behaviour_tree.h"
#include "behaviour/btree_manager.h"
#include "behaviour/routine.h"
#include "behaviour/user_class.h"
#include "behaviour/context.h"
#include "behaviour/delay.h"
#include "behaviour/knowledge.h"
#include "behaviour/knowledge_manager.h"
#include "behaviour/rule.h"
#include "behaviour/logic.h"
#include "behaviour/synchro.h"
#include "behaviour/action.h"
#include "behaviour/attachment.h"
#include "behaviour/choice.h"
#include "behaviour/group.h"
#include "behaviour/splitter.h"
#include "behaviour/state.h"
#include "behaviour/task.h"
#include "behaviour/transition.h"
#include "dbobj/node.h"
#include "dbobj/trigger.h"
#include "dbobj/point_rep.h"
#include "behaviour/logic_manager.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/run_logs.h"
#include "models/batch.h"
#include "models/model_list.h"
#include "models/pattern.h"
#include "plugins/hmi_horizon/hmi_horizon.h"
#include "plugins/hmi_label/hmi_label.h"
#include "models/component.h"
#include "models/data_model.h"
#include "models/graph.h"
#include "models/model.h"
#include "models/sql_schema.h"
#include "networks/networks.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/stanag/stn_def.h"
#include "networks/stanag/stn_msg.h"
#include "database/scenario.h"
#include "platform/fs.h"
#include "dbobj/plan_point.h"
#include "navigation/mesh_grid.h"
#include "navigation/mesh_mgr.h"
#include "networks/dds/dds_list.h"
#include "networks/dds/dds_types.h"
#include "networks/networks.h"
#include "navigation/mesh_wind_parts.h"
#include "navigation/wind_mgr.h"
#include "navigation/wind_zone.h"
#include "hmi/hmi_member.h"
#include "hmi/hmi_rep.h"
#include "hmi/sprite.h"
#include "hmi/sprite_mgr.h"
#include "hmi/viewer.h"
#include "hmi/viewer_def.h"
#include "hmi/viewers_part.h"
#include "codegen/tests/make_fixture_parts.h"

namespace fixture {

// The DDS topics of "net_exchange": the keyed structure
// Track (id, x, count, name, path) and two topics of it on loopback with the DDS tests' own
// participant: "tracks_out" writes a track every third step, "tracks_in" prints the tracks
// that arrive. Their DDS topic names end with the environment's FX_DDS_TAG, which keeps the
// runs of one machine apart; FX_DDS_READ names another topic for "tracks_in" to read, and
// FX_DDS_STATS has it print how many tracks arrived a second instead.
bool addDds(Database& db) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return false;
  auto* track = new TopicType(0, 0, "Track");
  const struct {
    const char* name;
    int kind;
    const char* text;
    int key;
  } fields[] = {{"id", 6, "", 1}, {"x", 11, "", 0}, {"count", 6, "", 0}, {"name", 50, "", 0}, {"path", 52, "long", 0}};
  for (const auto& spec : fields) {
    std::unique_ptr<TopicField> f = track->newField();
    f->name = spec.name;
    f->kind = spec.kind;
    f->text = spec.text;
    f->shortAttribute = static_cast<int16_t>(spec.key);
    track->fields.push_back(std::move(f));
  }
  if (!nets->dds.definitions.add(track)) return false;
  const char* include = "#include <cstdlib>\n#include <cstring>\n#include <string>";
  const char* tagged = "    const char* tag = getenv(\"FX_DDS_TAG\");\n";
  struct Spec {
    const char* name;
    int direction;
    float rate;
    std::string init, source;
  };
  const std::string clean = "  if (_phase == CLEAN) { printf(\"tracks_in clean\\n\"); fflush(stdout); }\n";
  const Spec specs[] = {
      {"tracks_out", 0, 3,
       std::string("  if (_phase == INIT) {\n") + tagged +
           "    createWriter(&Dds_Track_desc, (std::string(\"EngineTrack\") + (tag ? tag : \"\")).c_str());\n  }\n",
       "  int32_t path[3] = {1, 2, 3};\n  Dds_Track t;\n  memset(&t, 0, sizeof t);\n  t.id = 7;\n  t.x = 1.5;\n"
       "  t.count = ++sent_;\n  t.name = (char*) \"rover\";\n  t.path._length = t.path._maximum = 3;\n"
       "  t.path._buffer = path;\n  write(&t);\n"},
      {"tracks_in", 1, 1,
       std::string("  // FX_DDS_READ names another topic to read (engines reading each other's tracks)\n"
                   "  if (_phase == INIT) {\n") + tagged +
           "    const char* other = getenv(\"FX_DDS_READ\");\n"
           "    createReader(&Dds_Track_desc, other ? other : (std::string(\"PeerTrack\") + (tag ? tag : \"\")).c_str());\n  }\n" +
           clean,
       "  // every track that arrives; with FX_DDS_STATS, one line a second of how many arrived\n"
       "  static const bool stats = getenv(\"FX_DDS_STATS\") != NULL;\n"
       "  static int samples = 0, second = -1;\n"
       "  if (stats) {\n"
       "    takeEach([](const void*) { samples++; });\n"
       "    if ((int) getCurrentTime() != second) {\n"
       "      if (second >= 0) printf(\"tracks_in stats second=%d samples=%d\\n\", second, samples);\n"
       "      fflush(stdout);\n"
       "      second = (int) getCurrentTime();\n"
       "      samples = 0;\n"
       "    }\n"
       "    return AGAIN;\n"
       "  }\n"
       "  takeEach([](const void* sample) {\n    const Dds_Track* s = (const Dds_Track*) sample;\n"
       "    printf(\"tracks_in got id=%d x=%.3f count=%d name=%s path=\", s->id, s->x, s->count, s->name);\n"
       "    for (uint32_t k = 0; k < s->path._length; k++) printf(\"%s%d\", k ? \",\" : \"\", s->path._buffer[k]);\n"
       "    printf(\"\\n\");\n    fflush(stdout);\n  });\n"},
  };
  for (const Spec& spec : specs) {
    Topic* t = nets->dds.create(0, 0, spec.name);
    if (!t) return false;
    t->direction = static_cast<int16_t>(spec.direction);
    t->rate.period = spec.rate;
    std::string text = include;
    t->setInclude(&text[0]);
    text = spec.init;
    t->setInit(&text[0]);
    text = spec.source;
    t->setSource(&text[0]);
    text = "  int sent_ = 0;\n";
    t->setVariables(&text[0]);
  }
  return true;
}

// The CIGI manager of "net_exchange": a unicast link to an image generator on 127.0.0.1 (the
// ports 8004 and 8005, which the wire test changes in its copy for free ones), CIGI 3.3 with
// the database 7, waiting a second for the image generator at start; its runtime code prints
// the image generator's mode, database and frame every tenth step. The sending packet
// "RoverCtl", started at the run's start, queues the Entity Control of the rover (entity 3,
// its latitude, longitude and altitude, converted from its flat position) every third step.
bool addCigi(Database& db) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return false;
  PacketList& cigi = nets->cigi;
  CigiSettings& s = cigi.settings;
  s.linkMode = 0;
  s.address = "127.0.0.1";
  s.hostPort = 8004;
  s.igPort = 8005;
  s.versionCode = 33;
  s.dbNumber = 7;
  s.startupWait = 1;
  s.waitForIg = 1;
  s.synchronous = 0;
  s.trace = 0;
  s.igTrace = 0;
  setText(s.codes[CigiSettings::Include], "#include <cigi_subset.h>\n");
  setText(s.codes[CigiSettings::Runtime],
          "   static int ticks = 0; \n"
          "   if (++ticks % 10 == 0) { \n"
          "      printf(\"CIGI ig_mode=%d ig_db=%d ig_frame=%d\\n\", (int) ig_mode, ig_db, ig_frame); \n"
          "      fflush(stdout); \n"
          "   } \n");
  Packet* p = cigi.create(0, -60, "RoverCtl");
  if (!p) return false;
  p->direction = 0;
  p->identifier = "CIGI_ENTITY_CTRL_PACKET_ID_V3";
  p->entityName = "rover";
  p->rate.period = 3;
  p->rate.mode = 0;
  if (!p->addPoint(2) || !p->entryPoint) return false;
  p->entryPoint->trigger.kind = TRG_AT_START;
  setText(p->runtime,
          "  // the rover's Entity Control, queued after the IG Control of the message\n"
          "  if (!mgr || !mgr->initialized || !ent()) return AGAIN;\n"
          "  CigiEntityCtrlV3_3 ec;\n  ec.SetEntityID(3);\n  ec.SetEntityState(1);\n"
          "  // CIGI wants geodetic degrees: the flat metres of the map area converted\n"
          "  WCoord at = ent()->pos;\n  at.convertToLLA();\n"
          "  ec.SetLat(at.lat);\n  ec.SetLon(at.lon);\n  ec.SetAlt(at.alt);\n"
          "  *mgr->OmsgPtr << ec;\n  mgr->nb_pkt++;\n");
  return true;
}

// The message of the socket pairs, the printing receivers, the sliding rover and the DIS PDUs
// of "net_exchange". Each socket reads its address, port and cast mode from its list file
// "<name>.lst" (beside the engine program, written by the test with free ports).
int addNetExchange(Database& db, EntRep* rover) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return 0;
  setText(rover->runtimeCode,
          "  // slides east along the x axis at 20 m/s from x = 1000\n"
          "  pos.x = 1000 + 20 * getCurrentTime();\n  return AGAIN;\n");
  SocketList& lan = nets->lan;
  lan.words[1] = 0;   // the LAN on
  lan.words[4] = 5;   // the engine's source id
  setText(lan.declaration,
          "class Probe : public MsgData {\n  public:\n"
          "     Probe() { size = sizeof(*this); type = 7; seq = 0; value = 0; text[0] = 0; }\n\n"
          "  public:\n     int seq;\n     double value;\n     char text[16];\n};\n");
  struct Pair {
    const char* out;
    const char* in;
    int transport;   // 0 TCP, 1 UDP
    const char* tag;
  };
  const Pair pairs[] = {{"UniOut", "UniIn", 1, "uni"}, {"McOut", "McIn", 1, "mc"},
                        {"BcOut", "BcIn", 1, "bc"}, {"TcpOut", "TcpIn", 0, "tcp"}};
  int y = 0;
  for (const Pair& p : pairs) {
    Socket* out = lan.create(0, y, p.out);
    Socket* in = lan.create(200, y, p.in);
    if (!out || !in) return 0;
    y += 60;
    for (Socket* s : {out, in}) {
      s->transport = static_cast<int16_t>(p.transport);
      s->configPath = std::string(s == out ? p.out : p.in) + ".lst";
      s->words[2] = 1;   // framed messages, handed to get(MsgData*)
    }
    out->direction = 0;
    in->direction = 1;
    out->rate.setPeriod(15);   // 2 Hz
    in->rate.setPeriod(1);
    const std::string send = std::string("  // a numbered probe twice a second (counted once sent)\n"
                             "  static int n = 0;\n  Probe msg;\n  msg.seq = n + 1;\n  msg.value = msg.seq * 1.5;\n"
                             "  snprintf(msg.text, sizeof msg.text, \"") + p.tag + "-%d\", msg.seq);\n"
                             "  if (send(&msg)) n++;\n";
    setText(out->sendCode, send.c_str());
    const std::string receive = std::string("  // every probe that arrives, field by field\n"
                                "  if (msg->type == 7 && msg->size == (int) sizeof(Probe)) {\n"
                                "     Probe* p = (Probe*) msg;\n"
                                "     printf(\"") + p.in + " got seq=%d value=%.2f text=%.15s source=%d\\n\", "
                                "p->seq, p->value, p->text, (int) msg->source);\n     fflush(stdout);\n  }\n";
    setText(in->receiveCode, receive.c_str());
    if (std::string(p.out) == "UniOut")
      setText(static_cast<CodeParts*>(out)->init, "  if (_phase == CLEAN) { printf(\"UniOut clean\\n\"); fflush(stdout); }\n");
  }
  // DIS: the PDU's datagrams go out through DisOut; DisIn reads raw datagrams.
  Socket* disOut = lan.create(0, y, "DisOut");
  Socket* disIn = lan.create(200, y, "DisIn");
  if (!disOut || !disIn) return 0;
  for (Socket* s : {disOut, disIn}) {
    s->transport = 1;
    s->configPath = std::string(s == disOut ? "DisOut" : "DisIn") + ".lst";
  }
  disOut->direction = 0;
  disOut->words[2] = 1;
  disOut->rate.setPeriod(30);
  setText(disOut->sendCode, "  // the PDU EsOut sends through this socket\n");
  disIn->direction = 1;
  disIn->words[2] = 0;   // raw datagrams, handed to get()
  disIn->rate.setPeriod(1);
  {
    std::string include = "#include <cstdlib>\n#include <sys/ioctl.h>\n#include <sys/time.h>\n#include <linux/sockios.h>";
    disIn->setInclude(&include[0]);
  }
  setText(disIn->receiveCode,
          "  // The engine calls this once a step: every datagram waiting is read, at most 256 a step\n"
          "  // go to the DIS manager, and the others (at most 4,096 more) are dropped, counted on one\n"
          "  // engine-log line a second. What the PDU EsIn keeps of a sender's first Entity State is\n"
          "  // printed, and the type of another PDU it does not keep. With\n"
          "  // FX_DIS_STATS set, one line a second: datagrams taken and dropped, senders kept, and\n"
          "  // the age (wall time taken less the time it arrived) of the datagrams taken.\n"
          "  static const bool stats = getenv(\"FX_DIS_STATS\") != NULL;\n"
          "  static int dropped = 0, taken = 0, second = -1;\n"
          "  static double ageSum = 0, ageMax = 0;\n"
          "  Cv_Pdu* in = (Cv_Pdu*) net()->find(TT_DisPdu, \"EsIn\");\n"
          "  unsigned char buf[2048];\n"
          "  int got = 0;\n"
          "  for (int reads = 0; reads < 256 + 4096; reads++) {\n"
          "    const int n = receive(buf, sizeof buf);\n"
          "    if (n <= 0) break;\n"
          "    if (got == 256) {\n"
          "      dropped++;\n"
          "      continue;\n"
          "    }\n"
          "    got++;\n"
          "    if (stats) {\n"
          "      timeval arrived, now;\n"
          "      if (ioctl(handle, SIOCGSTAMP, &arrived) == 0 && gettimeofday(&now, NULL) == 0) {\n"
          "        const double age = (now.tv_sec - arrived.tv_sec) + (now.tv_usec - arrived.tv_usec) * 1e-6;\n"
          "        ageSum += age;\n"
          "        if (age > ageMax) ageMax = age;\n"
          "      }\n"
          "    }\n"
          "    taken++;\n"
          "    DisEntityState s;\n"
          "    const bool state = in && disDecodeEntityState(buf, n, &s);\n"
          "    const bool known = state && in->lastState(s.id);\n"
          "    const int took = net()->dis->deliver(buf, n);\n"
          "    if (took > 0 && state && !known) {\n"
          "      const DisEntityState* k = in->lastState(s.id);\n"
          "      if (k)\n"
          "        printf(\"DisIn marking=%s entity=%d site=%d application=%d location=%.3f,%.3f,%.3f \"\n"
          "               \"velocity=%.3f,%.3f,%.3f orientation=%.4f,%.4f,%.4f\\n\", k->marking, (int) k->id.entity,\n"
          "               (int) k->id.site, (int) k->id.application, k->location[0], k->location[1], k->location[2],\n"
          "               k->velocity[0], k->velocity[1], k->velocity[2], k->orientation[0], k->orientation[1],\n"
          "               k->orientation[2]);\n"
          "      fflush(stdout);\n"
          "    } else if (took == 0 && n >= 12 && buf[2] != 1 && !stats) {\n"
          "      // another PDU type that passed the manager's checks: no PDU keeps it\n"
          "      printf(\"DisIn pdu type=%d length=%d exercise=%d\\n\", buf[2], n, buf[1]);\n"
          "      fflush(stdout);\n"
          "    }\n"
          "  }\n"
          "  const int now = (int) getCurrentTime();\n"
          "  if (now != second) {\n"
          "    if (dropped) fprintf(fout, \"DisIn: %d datagrams dropped (more than 256 in a step)\\n\", dropped);\n"
          "    if (stats && second >= 0) {\n"
          "      printf(\"DisIn stats second=%d taken=%d dropped=%d senders=%d age_mean=%.4f age_max=%.4f\\n\", second,\n"
          "             taken, dropped, in ? (int) in->states.size() : 0, taken ? ageSum / taken : 0.0, ageMax);\n"
          "      fflush(stdout);\n"
          "    }\n"
          "    second = now;\n"
          "    dropped = taken = 0;\n"
          "    ageSum = ageMax = 0;\n"
          "  }\n"
          "  return got;\n");
  DisPdu* esOut = nets->pdus.create(0, 0, "EsOut");
  DisPdu* esIn = nets->pdus.create(200, 0, "EsIn");
  if (!esOut || !esIn) return 0;
  esOut->text1 = "rover";
  esOut->rate.setPeriod(6);   // 5 Hz
  setText(static_cast<CodeParts*>(esOut)->init,
          "  // the site of FX_DIS_SITE (engines on one exercise each send as a site of their own)\n"
          "  if (_phase == INIT) {\n    setSocket(\"DisOut\");\n"
          "    if (const char* own = getenv(\"FX_DIS_SITE\")) site = (uint16_t) atoi(own);\n  }\n");
  {
    std::string include = "#include <cstdlib>";
    esOut->setInclude(&include[0]);
  }
  esIn->rate.setPeriod(6);
  setText(static_cast<CodeParts*>(esIn)->init,
          "  // receives only: no socket of its own\n"
          "  if (_phase == CLEAN) { printf(\"EsIn clean\\n\"); fflush(stdout); }\n");
  return 1;
}

// The HMI of "gen_hmi": the panel "Main" with the horizon "Att" and the label "Clock" of the
// catalogue's plug-ins, whose runtime code turns the horizon's roll and writes the label's
// text from the simulated time. Both lie inside the root's frame (600 x 400 at 50, 50, in
// design units as the designer places them): the horizon a brown band of 240 x 40 seen
// through a clip window of 140 x 140 centred on it, the label white text on its black
// background. The database generates for the sprites in use only.
bool addHmi(Database& db) {
  HmiSprites* root = hmiOf(&db);
  if (!root) return false;
  db.options.usedSpritesOnly = 1;
  root->clearPanels();
  root->current = nullptr;
  std::vector<Sprite*> made;
  for (const char* kind : {"Horizon", "Label"}) {
    SpriteMgr* mgr = root->findMgrByName(kind);
    const char* name = made.empty() ? "Att" : "Clock";
    if (!mgr || mgr->createSprite(name, 0)) {
      std::fprintf(stderr, "no sprite kind %s (CORVANE_DIR must name the build folder)\n", kind);
      return false;
    }
    Sprite* sprite = mgr->findSprite(name);
    if (!sprite) return false;
    made.push_back(sprite);
  }
  auto* horizon = dynamic_cast<Horizon*>(made[0]);
  auto* label = dynamic_cast<Label*>(made[1]);
  if (!horizon || !label) {
    std::fputs("the catalogue's Horizon and Label are not the plug-ins' classes\n", stderr);
    return false;
  }
  horizon->frame.x = 200;
  horizon->frame.y = 250;
  horizon->frame.w = 240;
  horizon->frame.h = 40;
  horizon->fillEnabled = 1;
  horizon->setColor(0x1F4F8F);
  horizon->clipCentreX = 200;
  horizon->clipCentreY = 250;
  horizon->clipWidth = 140;
  horizon->clipHeight = 140;
  label->frame.x = 450;
  label->frame.y = 250;
  label->frame.w = 120;
  label->frame.h = 30;
  label->backgroundMode = 1;
  label->setColor(0x000000);
  for (Sprite* sprite : made) {
    sprite->setVisible(1);
    sprite->layout();
  }
  setText(made[0]->runtime,
          "   if (Horizon* h = dynamic_cast<Horizon*>(db)) { \n"
          "      h->rollValue = (float) sin(cv_rtc->getCurrentTime()); \n"
          "      h->layout(); \n"
          "   } \n");
  setText(made[1]->runtime,
          "   if (Label* l = dynamic_cast<Label*>(db)) { \n"
          "      char text[40]; \n"
          "      snprintf(text, sizeof text, \"T %.1f\", cv_rtc->getCurrentTime()); \n"
          "      l->setText(text); \n"
          "   } \n");
  HmiPanel* main = root->getOrCreatePanel("Main");
  main->placeSprite(nullptr, made[0]);
  main->placeSprite(nullptr, made[1]);
  root->title = "gen_hmi";
  root->prepare();
  return true;
}

// The federation of "hla_federate" (IEEE 1516-2010): the publisher object item "Plane"
// (Aircraft with its speed, the data model "FxData", the rover paired and registered; its
// condition picks the rover and its speed goes out each update), the subscriber interaction
// item "Fire" (Fire.Event with foo, each printed), the entity-based subscriber object item
// "Watch" (Aircraft with speed: a discovered aircraft becomes an entity of the catalog entry
// "default", its speed printed), and the excluded item "Spare"; values go out and come in as
// the object model declares them (HLAfloat64BE, through the API's encoding class). Time
// regulating and constrained, the master of a synchronisation point, joined at start-up.
SomEntry* addSom(FedList& hla, FedItem* item, int kind, const char* name, const char* scope, int active,
                 const char* code = nullptr) {
  auto* e = new SomEntry(item);
  e->setName(name, 0);
  e->kind = kind;
  e->id = hla.takeEntryId();
  e->scope = scope;
  e->active = active;
  e->used = 0;
  e->publish = item->direction == 0;
  e->subscribe = item->direction == 1;
  e->flagB = 0;
  e->dataType = kind == SOM_Attribute || kind == SOM_Parameter ? "HLAfloat64BE" : "";
  if (code) setText(e->sections[SomEntry::Code], code);
  item->entries.emplace_back(e);
  return e;
}

bool addHla(Database& db, ScnRep* s, EntRep* rover) {
  Networks* nets = databaseNetworks(&db);
  if (!nets || !s->addCatalogCopy(rover, "default")) return false;
  FedList& hla = nets->hla;
  HlaDef& d = hla.def;
  d.rtiKind = 3;
  d.federationName = "Corvane";
  d.fomPath = "C:\\Corvane\\\\Fom\\corvane_fom.xml";
  d.rtiHost = "localhost";
  d.rtiPort = 8989;
  d.timeRegulating = d.timeConstrained = 1;
  d.lookahead = 0.5f;
  d.synchronize = 1;
  d.master = 1;
  d.waitFor = 2;
  hla.syncLabel = "ReadyToRun";
  hla.joinAtStart = 0;
  hla.rtiTimeSync = 1;
  hla.requestUpdates = 0;
  for (int& m : hla.modes) m = 3;

  FedItem* plane = hla.createItem(0, 0, 0, "Plane");
  FedItem* fire = hla.createItem(1, 0, 80, "Fire");
  FedItem* watch = hla.createItem(0, 0, 160, "Watch");
  FedItem* spare = hla.createItem(0, 0, 240, "Spare");
  if (!plane || !fire || !watch || !spare) return false;
  plane->setDirection(0);
  fire->setDirection(1);
  watch->setDirection(1);
  spare->setDirection(0);
  plane->dataModelName = "FxData";
  plane->paired = 1;
  plane->registerEntities = 1;
  plane->addReference(rover);
  watch->paired = 1;
  watch->dataModelName = "FxData";
  spare->off = 1;
  std::string vars = "    double speed; \n";
  plane->setVariables(&vars[0]);
  addSom(hla, plane, SOM_ObjectClass, "Aircraft", "HLAobjectRoot", 1,
         "  // the rover while it is there, at its speed\n"
         "  entity = scen()->findEntity(\"rover\");\n"
         "  if (!entity) return 0;\n"
         "  _pOaircraft->instances.getHandle(entity);\n"
         "  speed = 20.0;\n");
  addSom(hla, plane, SOM_Attribute, "speed", "Aircraft", 1,
         "    attributes[cv_amb->_pOaircraft.SpeedId] = HLAfloat64BE(speed).encode();\n");
  addSom(hla, fire, SOM_Interaction, "Fire", "HLAinteractionRoot", 0);
  addSom(hla, fire, SOM_Interaction, "Event", "Fire", 1,
         "      printf(\"Fire.Event received\\n\"); fflush(stdout);\n");
  addSom(hla, fire, SOM_Parameter, "foo", "Event", 1,
         "      HLAfloat64BE foo;\n"
         "      try { foo.decode(value); } catch (rti1516e::EncoderException&) {}\n"
         "      printf(\"Fire.Event foo=%.1f\\n\", foo.get()); fflush(stdout);\n");
  addSom(hla, watch, SOM_ObjectClass, "Aircraft", "HLAobjectRoot", 1);
  addSom(hla, watch, SOM_Attribute, "speed", "Aircraft", 1,
         "      HLAfloat64BE speed;\n"
         "      try { speed.decode(value); } catch (rti1516e::EncoderException&) {}\n"
         "      printf(\"Watch %s speed=%.1f\\n\", entity? entity->getName(): \"?\", speed.get()); fflush(stdout);\n");
  addSom(hla, spare, SOM_ObjectClass, "Aircraft", "HLAobjectRoot", 1);
  addSom(hla, spare, SOM_Attribute, "speed", "Aircraft", 1, "\"speed\" <- (double) &speed;\n");
  hla.rebuildClassList();
  return true;
}

// The STANAG 4586 messages of "gen_stanag" (edition 3, group 238.255.60.20:45125): the
// definition "AllTypes" (number 1101) with a field of every type code 0 to 13, some unsigned;
// the definition "VehicleId" (number 20). The received message "FromCucs" prints every field
// and raises "GotAllTypes", which the rover's react prints; it answers through the emitted
// message "Reply" (a VehicleId of 77 to the sender). The rover plays the control station: at
// its third tic it sends an AllTypes to the group with a handler of its own, and prints the
// messages that come back.
bool addStanag(Database& db, EntRep* rover) {
  Networks* nets = databaseNetworks(&db);
  if (!nets) return false;
  StnMsgList& stn = nets->stn;
  stn.settings.edition = 3;
  stn.settings.address = "238.255.60.20";
  stn.settings.port = 45125;
  StnDef* all = stn.definitions.createDef(0, 0, "AllTypes");
  StnDef* vehicle = stn.definitions.createDef(0, 100, "VehicleId");
  if (!all || !vehicle) return false;
  all->number = 1101;
  vehicle->number = 20;
  struct Field {
    const char* name;
    int type, size, isUnsigned;
    const char* comment;
  };
  const Field fields[] = {{"c0", 0, 1, 0, "character"}, {"s1", 1, 2, 0, ""},        {"i2", 2, 4, 0, ""},
                          {"f3", 3, 4, 0, ""},          {"d4", 4, 8, 0, "// double"}, {"b5", 5, 1, 0, ""},
                          {"s6", 6, 2, 1, ""},          {"i7", 7, 3, 0, ""},        {"i8", 8, 4, 1, ""},
                          {"l9", 9, 5, 0, ""},          {"l10", 10, 6, 0, ""},      {"l11", 11, 7, 1, ""},
                          {"l12", 12, 8, 0, ""},        {"t13", 13, 12, 0, "a name"}};
  for (const Field& f : fields) {
    StnField field = all->newField();
    field.name = f.name;
    field.typeCode = static_cast<int16_t>(f.type);
    field.size = static_cast<int16_t>(f.size);
    field.isUnsigned = static_cast<int16_t>(f.isUnsigned);
    field.comment = f.comment;
    all->fields.push_back(field);
  }
  StnField id = vehicle->newField();
  id.name = "vehicle";
  id.typeCode = 8;
  id.size = 4;
  vehicle->fields.push_back(id);

  StnMsg* from = stn.createMessage(0, 0, "FromCucs");
  StnMsg* reply = stn.createMessage(0, 100, "Reply");
  if (!from || !reply) return false;
  from->direction = 1;
  from->definition = all;
  from->eventName = "GotAllTypes";
  std::string fromSource =
      "  printf(\"FromCucs c0=%c s1=%d i2=%d f3=%.2f d4=%.2f b5=%u s6=%u i7=%d i8=%u l9=%lld l10=%lld \"\n"
      "         \"l11=%llu l12=%lld t13=%s\\n\", message->c0, message->s1, message->i2, message->f3,\n"
      "         message->d4, (unsigned) message->b5, (unsigned) message->s6, message->i7, message->i8,\n"
      "         (long long) message->l9, (long long) message->l10, (unsigned long long) message->l11,\n"
      "         (long long) message->l12, message->t13);\n"
      "  fflush(stdout);\n"
      "  Reply_tic(message, address, port);\n";
  from->setSource(&fromSource[0]);
  reply->direction = 0;
  reply->definition = vehicle;
  std::string replySource =
      "  QSharedPointer<VehicleId> id(new VehicleId);\n  id->vehicle = 77;\n"
      "  msg_handler->send_msg(id, address, port, 1, 2);\n";
  reply->setSource(&replySource[0]);

  setText(rover->runtimeCode,
          "  static int n = 0;\n"
          "  static MessageHandler* cucs = NULL;\n"
          "  if (!cucs) {\n"
          "    cucs = new MessageHandler;\n"
          "    QObject::connect(cucs, &MessageHandler::message_arrived,\n"
          "                     [](QSharedPointer<Message> m, QHostAddress, unsigned short) {\n"
          "                       QSharedPointer<VehicleId> v = qSharedPointerDynamicCast<VehicleId>(m);\n"
          "                       printf(\"cucs got message %d vehicle %u\\n\", m->type(), v ? v->vehicle : 0u);\n"
          "                       fflush(stdout);\n"
          "                     });\n"
          "  }\n"
          "  if (++n == 3) {\n"
          "    QSharedPointer<AllTypes> m(new AllTypes);\n"
          "    m->c0 = 'Z'; m->s1 = -1234; m->i2 = -123456789; m->f3 = 1.5f; m->d4 = -2.25; m->b5 = 200;\n"
          "    m->s6 = 65000; m->i7 = -1000000; m->i8 = 4000000000u; m->l9 = -549755813887LL;\n"
          "    m->l10 = 140737488355327LL; m->l11 = 72057594037927935ULL; m->l12 = -9000000000000000000LL;\n"
          "    strcpy(m->t13, \"Ruritania\");\n"
          "    cucs->send_msg(m, QHostAddress(QString(\"238.255.60.20\")), 45125, 1, 2);\n"
          "  }\n"
          "  cucs->datagram_arrived();\n"
          "  return AGAIN;\n");
  rover->events.addEvent("GotAllTypes", "            printf(\"rover got GotAllTypes\\n\");\n            fflush(stdout);\n");
  return true;
}

}  // namespace fixture
