#include "networks/tests/support/networks_test_env.h"

#include <cstdio>
#include <functional>

#include "core/rates.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/arrow.h"
#include "dbobj/interface_class.h"
#include "install/install.h"
#include "maps/terrain_rep.h"

void NetworksTest::SetUp() {
  DatabaseFolderTest::SetUp();
  prefs->saveWithoutFolder = 0;  // list files beside the main file
  ids.reset(new MemoryIds(100));
  installDesignKernel();
}

void NetworksTest::TearDown() {
  ids.reset();
  DatabaseFolderTest::TearDown();
}

void fillNetworks(Networks* n) {
  DisPdu* a = n->pdus.create(10, 20, "Alpha");
  a->disabled = 1;
  a->linkedName = "Target";
  a->text1 = "abc";
  a->rate.setPeriod(3);
  setCodeText(&a->source, "send();\n");
  DisPdu* b = n->pdus.create(200, 20, "Beta");
  b->rate.setPeriod(15);
  setCodeText(&n->pdus.declaration, "struct Pdu {};\n");
  n->pdus.word = 7;

  Socket* rx1 = n->lan.create(10, 100, "RxOne");
  rx1->direction = 1;
  rx1->port = 5000;
  rx1->configPath = "conf/rx.cfg";
  setCodeText(&rx1->receiveCode, "read(msg);\n");
  Socket* rx2 = n->lan.create(150, 100, "RxTwo");
  rx2->direction = 1;
  rx2->port = 5000;
  rx2->anyAddress = 1;
  Socket* tx = n->lan.create(10, -100, "TxCast");
  tx->castMode = 2;
  tx->address = "10.1.1.255";
  tx->transport = 1;
  setCodeText(&tx->sendCode, "send(&msg);\n");
  n->lan.words[0] = 1, n->lan.words[2] = 4, n->lan.words[3] = 5, n->lan.words[4] = 6;
  setCodeText(&n->lan.declaration, "class Msg {};\n");

  StnDef* d1 = n->stn.definitions.createDef(0, 0, "VehicleId");
  d1->number = 20;
  d1->sender = "VSM";
  d1->maxLatency = 100;
  d1->pushPull = 1;
  d1->loi[0] = 1, d1->loi[3] = 3;
  d1->setDescription("Vehicle identification\nmessage");
  StnField f1 = d1->newField();
  f1.comment = "the id";
  f1.defaultValue = "7";
  f1.minimum = 0.5f;
  d1->fields.push_back(f1);
  StnField f2 = d1->newField();
  f2.typeCode = 13;
  f2.size = 16;
  d1->fields.push_back(f2);
  StnDef* d2 = n->stn.definitions.createDef(0, 0, "Ack");
  d2->number = 17000;
  n->stn.definitions.layout(0);

  StnMsg* m1 = n->stn.createMessage(50, -200, "SendId");
  m1->definition = d1;
  m1->eventName = "IdSent";
  m1->rate.setPeriod(10);
  CInterface* group = new CInterface("SendId");
  group->addVariable("speed", "12");
  m1->iface->add(group);
  StnMsg* m2 = n->stn.createMessage(50, 200, "GetAck");
  m2->direction = 1;
  m2->definition = d2;
  m2->off = 1;
  Folder* sent = n->stn.sentFolders.newFolder("Outgoing");
  sent->changeName("Outgoing");
  sent->BaseItem::newId();
  sent->add(m1);
  n->stn.settings.edition = 3;
  n->stn.settings.port = 45000;
  n->stn.settings.address = "239.1.2.3";
  n->stn.settings.texts[2] = "station";
  n->relinkAll();
}

void fillCigi(Networks* n) {
  PacketList& c = n->cigi;
  c.settings.address = "10.2.3.4";
  c.settings.hostPort = 9004;
  c.settings.versionCode = 32;
  c.settings.reserved = 3;
  setCodeText(&c.settings.codes[CigiSettings::Include], "#include <cigi.h>\n");
  c.disabled = 1;
  Packet* a = c.create(0, -100, "ViewCtrl");
  a->identifier = "CIGI_VIEW_CTRL";
  a->entityName = "drone";
  a->dataModelName = "Body";
  a->rate.setPeriod(5);
  a->once = 1;
  a->flagA = 2;
  setCodeText(&a->variables, "int zoom; //&&\n");
  setCodeText(&a->runtime, "send(zoom);\n");
  a->buildInterface();
  a->addPoint(2);
  a->addPoint(3);
  Packet* b = c.create(120, -100, "EntityCtrl");
  a->arrow->setTo(b, 4);
  Packet* r = c.create(0, 100, "SoF");
  r->direction = 1;
  r->placeAt(0, 100);
  r->disabled = 1;
  Folder* sent = c.sendFolders.newFolder("Views");
  sent->changeName("Views");
  sent->BaseItem::newId();
  sent->add(a);
  Folder* got = c.receiveFolders.newFolder("Frames");
  got->changeName("Frames");
  got->BaseItem::newId();
  got->add(r);
  PacketDef* d1 = c.definitions.create(0, 0, "Camera");
  setCodeText(&d1->variables, "float fov; //&&\n");
  d1->buildInterface();
  PacketDef* d2 = c.definitions.create(0, 0, "HatHot");
  d2->direction = 1;
  d2->setIdentifier("CIGI_HAT_HOT_RESP");
  setCodeText(&d2->runtime, "read();\n");
  Folder* defs = c.definitions.folders.newFolder("Sensors");
  defs->changeName("Sensors");
  defs->BaseItem::newId();
  defs->add(d1);
  n->relinkAll();
}

void fillDds(Networks* n) {
  TopicList& d = n->dds;
  setCodeText(&d.runtime, "pump();\n");
  Topic* out = d.create(0, -100, "Track");
  out->identifier = "TRACK_TOPIC";
  out->once = 1;
  out->rate.setPeriod(6);
  setCodeText(&out->source, "publish();\n");
  Topic* in = d.create(0, 100, "Orders");
  in->direction = 1;
  in->flagA = 3;
  Folder* sent = d.sendFolders.newFolder("Published");
  sent->changeName("Published");
  sent->BaseItem::newId();
  sent->add(out);
  Folder* got = d.receiveFolders.newFolder("Subscribed");
  got->changeName("Subscribed");
  got->BaseItem::newId();
  got->add(in);
  d.definitions.create(0, 0, "Plain");
  auto* pos = static_cast<TopicType*>(d.definitions.add(new TopicType(0, 0, "Position")));
  pos->typeText = "position of a track";
  for (int kind : {11, 11, 52}) {
    std::unique_ptr<TopicField> field = pos->newField();
    field->kind = kind;
    pos->fields.push_back(std::move(field));
  }
  pos->fields[2]->text = "bounded";
  setCodeText(&pos->fields[2]->code, "sequence<double, 8>\n");
  auto* mode = static_cast<TopicEnum*>(d.definitions.add(new TopicEnum(0, 0, "Mode")));
  mode->keys.push_back(mode->newKey());
  mode->keys.push_back(mode->newKey());
  auto* choice = static_cast<TopicUnion*>(d.definitions.add(new TopicUnion(0, 0, "Choice")));
  for (int i = 0; i < 2; i++) {
    std::unique_ptr<TopicMember> m = choice->newMember();
    m->fields.emplace_back(new TopicField);
    m->fields.back()->name = "value" + std::to_string(i);
    m->fields.back()->kind = i ? 50 : 6;
    choice->members.push_back(std::move(m));
  }
  Folder* types = d.definitions.folders.newFolder("Types");
  types->changeName("Types");
  types->BaseItem::newId();
  types->add(pos);
  n->relinkAll();
}

HlaClass* addClass(HlaDef& d, int kind, const char* name, const char* parent) {
  auto c = std::make_unique<HlaClass>();
  c->name = name;
  c->parent = parent;
  c->kind = kind;
  if (kind == SOM_Attribute || kind == SOM_Parameter) c->dataType = "HLAfloat32BE";
  HlaClass* raw = c.get();
  (kind == SOM_Interaction || kind == SOM_Parameter ? d.interactionClasses : d.objectClasses)
      .push_back(std::move(c));
  return raw;
}

// Object classes BaseEntity (under the MOM root), Aircraft with Speed and Altitude; the
// interaction Fire with Ammo.
void fillModel(HlaDef& d) {
  addClass(d, SOM_ObjectClass, "BaseEntity", "HLAobjectRoot");
  addClass(d, SOM_ObjectClass, "Aircraft", "BaseEntity");
  addClass(d, SOM_Attribute, "Speed", "Aircraft");
  addClass(d, SOM_Attribute, "Altitude", "Aircraft");
  addClass(d, SOM_Interaction, "Fire", "HLAinteractionRoot");
  addClass(d, SOM_Parameter, "Ammo", "Fire");
}

FedItem* makeItem(FedList& l, const char* name, int direction, int kind) {
  FedItem* it = l.createItem(kind, 0, direction ? 50 : -50, name);
  it->setDirection(direction);
  return it;
}

// Items of both directions and kinds with entries, code, a data model, an event, flags, a
// paired entity (when given), the federation sections and settings, folders and an OMT item.
void fillFed(Networks* n, EntRep* paired) {
  FedList& l = n->hla;
  fillModel(l.def);
  l.def.rtiKind = 2;
  l.fixedName = 1;
  l.modes[2] = 0;
  l.modes[5] = 2;
  l.verbose = 1;
  l.syncLabel = "ReadyToRun";
  setCodeText(&l.sections[FedList::Connect], "connectFederation();\n");
  setCodeText(&l.sections[FedList::Disconnect], "leave();\n");
  Folder* out = l.publishFolders.newFolder("Out");
  out->rename("Out", 0);
  FedItem* pub = makeItem(l, "PubAircraft", 0, 0);
  pub->addClassTree(l.def.findClass(SOM_ObjectClass, "Aircraft"));
  pub->dataModelName = "Body";
  pub->eventName = "Go";
  pub->registerEntities = 1;
  setCodeText(&pub->entry(1)->sections[SomEntry::Code], "return PROCEED;\n");
  setCodeText(&pub->entry(2)->sections[SomEntry::Code], "\"Speed\" <- (float) &v;\n");
  out->add(pub);
  FedItem* sub = makeItem(l, "SubAircraft", 1, 0);
  sub->addClassTree(l.def.findClass(SOM_ObjectClass, "Aircraft"));
  sub->collapseEntry(sub->entry(1));  // BaseEntity.Aircraft
  sub->removeEntry("Altitude", "BaseEntity.Aircraft", SOM_Attribute);
  sub->entry(1)->used = 1;
  sub->paired = 1;
  if (paired) sub->addReference(paired);
  FedItem* fire = makeItem(l, "PubFire", 0, 1);
  fire->addClassTree(l.def.findClass(SOM_Interaction, "Fire"));
  FedItem* hit = makeItem(l, "SubFire", 1, 1);
  hit->addClassTree(l.def.findClass(SOM_Interaction, "Fire"));
  hit->off = 1;
  Folder* in = l.subscribeFolders.newFolder("In");
  in->rename("In", 0);
  in->add(hit);
  l.omt.newItem(OMT_Class, 0, 0, "Vehicle");
  n->relinkAll();
}

// A scenario "Basic" with the entity "drone"; its map area's range as a load computes it.
EntRep* addDrone(Database& db) {
  ScnRep* scn = new ScnRep(&db);
  scn->setName("Basic", 1);
  db.addScenario(scn);
  EntRep* ent = new EntRep(scn, TT_Entity, "drone");
  scn->addEntity(ent, 0);
  if (scn->mapArea) scn->mapArea->updateRange();
  return ent;
}

namespace {

// What write puts into a scratch file, as text.
std::string writtenText(const std::function<void(FILE*)>& write) {
  FILE* f = tmpfile();
  write(f);
  long size = ftell(f);
  rewind(f);
  std::string text(size, '\0');
  size_t got = fread(&text[0], 1, size, f);
  fclose(f);
  text.resize(got);
  return text;
}

// What read gives for a scratch file holding text.
int readText(const std::string& text, const std::function<int(FILE*)>& read) {
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  int ok = read(f);
  fclose(f);
  return ok;
}

}  // namespace

std::string bodyText(ListBody* body) {
  return writtenText([body](FILE* f) { body->writeBody(f); });
}

int readBodyText(ListBody* body, const std::string& text, int version) {
  return readText(text, [=](FILE* f) { return body->readBody(f, version); });
}

std::string objectText(Base* obj) {
  return writtenText([obj](FILE* f) { obj->write(f); });
}

int readObjectText(Base* obj, const std::string& text, int version) {
  return readText(text, [=](FILE* f) { return obj->read(f, version); });
}

std::string emptyCodeText(int v) {
  std::string s = "0\n";
  if (v >= 557) s += "***\n";
  if (v >= 546) s += "0\t0\t0\n***\n";
  return s;
}

std::string codedObjectText(int v, const char* name, int type) {
  std::string s = "NULL\n";
  s += std::string(name) + "\n";
  if (v >= 138)
    s += (v >= 500 ? "5\t" + std::to_string(type) + "\t0\n" : "5\t" + std::to_string(type) + "\n") +
         "0\t0\n";
  else
    s += "5\t" + std::to_string(type) + "\t0\t0\n";
  s += emptyCodeText(v);  // description
  s += "-1\n";            // callback kind
  for (int part = 0; part < (v >= 20 ? 5 : 4); part++) s += emptyCodeText(v);
  if (v >= 410) s += "16777215\n";
  return s;
}
