// The HLA 1.3 federate (RTI kinds 2, 7 and 5): the text of one fixture federation per kind
// against goldens, the checked differences between the kinds, the edge cases of the item
// classes, the ambassador and its reflect/receive/request bodies, and the sound forms the
// generated text takes where the described one would overflow, hang or dereference null.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_program.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/hla/hla13_ambassador.h"
#include "codegen/families/networks/hla/hla13_exchange.h"
#include "codegen/families/networks/hla/hla13_item.h"
#include "codegen/families/networks/hla/hla_blocks.h"
#include "codegen/families/networks/hla/hla_frame.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "codegen/families/networks/hla/tests/hla_fixture.h"
#include "codegen/tests/support/golden.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "networks/networks.h"
#include "platform/fs.h"

using hlatest::addEntry;
using hlatest::addItem;
using hlatest::setSection;

namespace {

// The federation step's sections in the driver's order.
const GenSection kFederationSections[] = {GenSection::Includes,      GenSection::ClassDecl, GenSection::IntfGlobals,
                                          GenSection::FederateTable, GenSection::Tables,    GenSection::CodeGlobals,
                                          GenSection::Bodies};

// The federation of the fixture: a publisher object item Radar (Aircraft with speed, data
// model Flight, entity-based), a subscriber interaction item Fire (Fire.Event with foo), an
// entity-based subscriber object item Watch (Aircraft with speed, data model Flight) and an
// excluded item.
class Hla13Test : public testing::Test {
 protected:
  // Before the fixture's database is made: its networks come from the installed services.
  static void SetUpTestSuite() { gentest::setUpProcess(); }
  void SetUp() override {
    genTakeSideFiles();
    genTakeNotes();
    pendingBlocks().clear();
    hla = &dynamic_cast<Networks*>(db.networks)->hla;
    std::snprintf(db.generatorName, sizeof db.generatorName, "%s", "radar.db");
  }
  void TearDown() override {
    genTakeSideFiles();
    genTakeNotes();
  }

  void fixture(int kind) {
    hla->def.rtiKind = kind;
    hla->def.federationName = "Corvane";
    hla->def.fomPath = "C:\\fed\\corvane.fed";
    hla->def.timeRegulating = 1;
    hla->def.timeConstrained = 1;
    hla->def.lookahead = 0.5f;
    hla->syncLabel = "ready";
    for (int& m : hla->modes) m = 3;
    radar = addItem(*hla, "Radar", 4, 0, 0);
    radar->paired = 1;
    radar->dataModelName = "Flight";
    addEntry(radar, SOM_ObjectClass, "Aircraft", 11);
    setSection(addEntry(radar, SOM_Attribute, "speed", 12), SomEntry::Code,
               "   attributes->add(_pOaircraft->SpeedId, (char*)&dmodel->speed, sizeof(double));\n");
    fire = addItem(*hla, "Fire", 5, 1, 1);
    SomEntry* top = addEntry(fire, SOM_Interaction, "Fire", 21, 0);
    (void)top;
    SomEntry* event = addEntry(fire, SOM_Interaction, "Event", 22);
    event->scope = "Fire";
    addEntry(fire, SOM_Parameter, "foo", 23, 1, "HLAinteger32BE")->used = 1;
    watch = addItem(*hla, "Watch", 6, 1, 0);
    watch->paired = 1;
    watch->dataModelName = "Flight";
    addEntry(watch, SOM_ObjectClass, "Aircraft", 31);
    addEntry(watch, SOM_Attribute, "speed", 32)->used = 1;
    FedItem* spare = addItem(*hla, "Spare", 7, 0, 0);
    spare->off = 1;
    addEntry(spare, SOM_ObjectClass, "Ship", 41);
    addEntry(spare, SOM_Attribute, "heading", 42);
  }

  // Everything the federation step writes, in the driver's order of the codes.
  std::string all() {
    std::string out;
    for (GenSection code : kFederationSections) {
      out += "//==== section " + std::to_string(genCode(code)) + "\n";
      out += gentest::emit([&](FILE* f) { emitFamily(GF_Hla, db, f, code); });
    }
    return out;
  }
  std::string ambassador(GenSection section) {
    return gentest::emit([&](FILE* f) { hlaAmbassador(db, *hla, f, section); });
  }
  std::string item(FedItem* i, GenSection section) {
    return gentest::emit([&](FILE* f) { hlaItem(db, *i, f, section); });
  }
  std::string itemText(FedItem* i) {
    return item(i, GenSection::Includes) + item(i, GenSection::ClassDecl) + item(i, GenSection::Bodies);
  }
  void prepare() { hla->rebuildClassList(); }

  Database db;
  FedList* hla = nullptr;
  FedItem* radar = nullptr;
  FedItem* fire = nullptr;
  FedItem* watch = nullptr;
};

bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// ---- goldens and the differences of the kinds ------------------------------------------------

TEST_F(Hla13Test, FixtureTextPerKindEqualsItsGolden) {
  for (int kind : {2, 7, 5}) {
    SCOPED_TRACE(kind);
    Hla13Test::TearDown();
    hla->clearAll(1);
    fixture(kind);
    EXPECT_TRUE(gentest::matchesGolden("hla13_kind" + std::to_string(kind) + ".txt", all()));
  }
}

// Kinds 2 and 7: identical item text; ambassadors differ only in the section-1 includes and the
// value holder of the reflect and receive bodies. Kind 5: the differences of its table, kept
// as a reviewed diff.
TEST_F(Hla13Test, KindsDifferOnlyWhereTheirTablesSay) {
  struct Texts {
    std::string items, amb1, amb2;
  };
  auto texts = [&](int kind) {
    hla->clearAll(1);
    fixture(kind);
    prepare();
    Texts t;
    for (FedItem* i : {radar, fire, watch}) t.items += itemText(i);
    t.amb1 = ambassador(GenSection::ClassDecl);
    t.amb2 = ambassador(GenSection::Tables);
    return t;
  };
  const Texts k2 = texts(2), k7 = texts(7), k5 = texts(5);
  EXPECT_EQ(k2.items, k7.items);
  EXPECT_EQ(gentest::lineDiff(k2.amb1, k7.amb1), "-#include \"hla13/PitchFederateAmbassador.h\"\n-#include \"fedtime.hh\"\n");
  EXPECT_EQ(gentest::lineDiff(k2.amb2, k7.amb2),
            "-            ParameterValue item(theParameters.getValuePointer(i,length));\n"
            "+            VariableLengthData item(theParameters.getValuePointer(i,length));\n"
            "-               ParameterValue item(theAttributes.getValuePointer(i,length));\n"
            "+               VariableLengthData item(theAttributes.getValuePointer(i,length));\n");
  EXPECT_TRUE(gentest::matchesGolden("hla13_diff_kind2_kind5.txt", gentest::lineDiff(k2.items, k5.items) + "//==== ambassador section 1\n" + gentest::lineDiff(k2.amb1, k5.amb1) +
                   "//==== ambassador section 2\n" + gentest::lineDiff(k2.amb2, k5.amb2)));
}

// The fixture database of the IEEE 1516 federates ("hla_federate" of the generator's test
// data) generated for the HLA 1.3 kinds: the federation step's text per kind equals its golden,
// and kinds 2 and 7 differ only in the includes and the value holder.
TEST(Hla13Fixture, FederateOfTheFixtureDatabasePerKind) {
  gentest::setUpProcess();
  const char* source = std::getenv("CRV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string scratch = gentest::freshScratch("hla13_fixture");
  ASSERT_TRUE(gentest::copyFiles(std::string(source) + "/codegen/tests/data/hla_federate", scratch + "/hla_federate"));
  Database db;
  std::string why;
  ASSERT_EQ(genLoadDatabase(db, (scratch + "/hla_federate").c_str(), &why), 1) << why;
  FedList& hla = dynamic_cast<Networks*>(db.networks)->hla;
  std::string text[8];
  for (int kind : {2, 7, 5}) {
    hla.def.rtiKind = kind;
    for (GenSection code : kFederationSections) {
      text[kind] += "//==== section " + std::to_string(genCode(code)) + "\n";
      text[kind] += gentest::emit([&](FILE* f) { emitFamily(GF_Hla, db, f, code); });
    }
    genTakeSideFiles();
    EXPECT_TRUE(gentest::matchesGolden("hla13_fixture_kind" + std::to_string(kind) + ".txt", text[kind]));
  }
  EXPECT_EQ(gentest::lineDiff(text[2], text[7]),
            "-#include \"Hla13/PitchFederateAmbassador.h\" \n+#include \"Hla13/KdFederateAmbassador.h\" \n"
            "-#include \"hla13/PitchFederateAmbassador.h\"\n-#include \"fedtime.hh\"\n"
            "-            ParameterValue item(theParameters.getValuePointer(i,length));\n"
            "+            VariableLengthData item(theParameters.getValuePointer(i,length));\n"
            "-               ParameterValue item(theAttributes.getValuePointer(i,length));\n"
            "+               VariableLengthData item(theAttributes.getValuePointer(i,length));\n");
  fsRemoveTree(scratch.c_str());
}

// ---- item classes ----------------------------------------------------------------------------

TEST_F(Hla13Test, ItemClassEdgeCases) {
  fixture(2);
  prepare();
  const std::string sub = item(fire, GenSection::Bodies), pub = item(radar, GenSection::Bodies),
                    watched = item(watch, GenSection::Bodies);
  // A subscriber's tic of two statements and setUserData of its declarations only.
  EXPECT_TRUE(has(sub, "int FedS_Fire::tic()\n{\n  int _act;\n\n  return AGAIN; \n}\n"));
  EXPECT_TRUE(has(sub, "  const char* value; \n\n\n}\n"));
  // A publisher's empty focusOn, store and subscribe; its remove of a handle returns 0 at once.
  EXPECT_TRUE(has(pub, "int FedP_Radar::focusOn(int id, void* theObject)\n{\n   return 0;\n}\n"));
  EXPECT_TRUE(has(pub, "void FedP_Radar::store(RTI::ObjectHandle handle, Cv_Entity* entity, void* ptr)\n{\n}\n"));
  EXPECT_TRUE(has(pub, "int FedP_Radar::subscribe(int id, void* items)\n{\n   return 0;\n}\n"));
  EXPECT_TRUE(has(pub, "int FedP_Radar::remove(RTI::ObjectHandle const& theObject) \n{\n\n   return 0;\n}\n"));
  // No active object: no handle list methods and no object holder pointer.
  const std::string subDecl = item(fire, GenSection::ClassDecl);
  for (const char* absent : {"getHandles", "getEntity", "unregisterObject", "OHandle"})
    EXPECT_FALSE(has(subDecl + sub, absent)) << absent;
  // An interaction item: no discover and no data-model binding.
  EXPECT_FALSE(has(subDecl + sub, "discover("));
  // The tag line only in the block of the head entry, and only when it is active.
  EXPECT_FALSE(has(sub, "_userTag"));
  EXPECT_TRUE(has(watched, "   if (id == 31) { // ::Aircraft\n      char* _userTag = (char*) items;\n"));
  EXPECT_EQ(gentest::count(watched, "_userTag"), 1u);
  // The remove text of the entity-based item already calls entity->remove(): no second call.
  EXPECT_EQ(gentest::count(watched, "entity->remove();"), 1u);
  // Entity-based discovery without a catalog entity adds and pairs nothing.
  EXPECT_TRUE(has(watched, "         if (entity) add(entity);  \n         if (entity) store(entity); \n"));
  // focusOn tests the entity before asking its name, and prints the handle's number.
  EXPECT_TRUE(has(watched, "   if (entity && !local) {\n"));
  EXPECT_TRUE(has(watched, "failed to retreive Entity!\\n\", (int)id, (int)*handle);"));
  // Without the entity-based flag discover holds no class block and returns null.
  watch->paired = 0;
  const std::string plain = item(watch, GenSection::Bodies);
  EXPECT_FALSE(has(plain, "if (theObjectClass == cv_amb->"));
  EXPECT_TRUE(has(plain, "   cv_amb->_discovering = true;\n\n   cv_amb->_discovering = false;\n   return entity;\n"));
  // A first entry inactive: the first group opens at the first active top-level entry, with no
  // close before it.
  FedItem* late = addItem(*hla, "Late", 8, 0, 1);
  addEntry(late, SOM_Interaction, "Old", 51, 0);
  addEntry(late, SOM_Interaction, "Shot", 52);
  addEntry(late, SOM_Parameter, "power", 53);
  const std::string lateText = item(late, GenSection::Bodies);
  const size_t open = lateText.find("  _act = Shot_Cond();\n  if (_act && _act != SKIP) { // PROCEED|CONTINUE == Shot ==\n");
  ASSERT_NE(open, std::string::npos) << lateText;
  EXPECT_EQ(lateText.find("  } // if..."), lateText.rfind("  } // if..."));
  EXPECT_GT(lateText.find("  } // if..."), open);
  EXPECT_FALSE(has(lateText, "Old_Cond"));
}

// ---- the ambassador ----------------------------------------------------------------------------

TEST_F(Hla13Test, AmbassadorEdgeCases) {
  fixture(2);
  // An object class as the last entry, and one without attributes: handle struct and member,
  // no publication, subscription or registration.
  FedItem* lone = addItem(*hla, "Lone", 9, 0, 0);
  addEntry(lone, SOM_ObjectClass, "Buoy", 61);
  // An interaction whose flags are all clear: struct, member and Som_def line, no publication.
  FedItem* quiet = addItem(*hla, "Quiet", 10, 0, 1);
  SomEntry* q = addEntry(quiet, SOM_Interaction, "Hush", 71, 0);
  q->publish = 0;
  SomEntry* qp = addEntry(quiet, SOM_Parameter, "level", 72, 0);
  qp->publish = 0;
  prepare();
  const std::string decl = ambassador(GenSection::ClassDecl), body = ambassador(GenSection::Tables);
  EXPECT_TRUE(has(decl, "   BaseSom instances;\n} pOHandleBuoy;\n"));
  EXPECT_TRUE(has(decl, "    pOHandleBuoy _pObuoy;\n"));
  EXPECT_FALSE(has(body, "_pObuoy.Id = "));
  EXPECT_FALSE(has(body, "\"Buoy\""));
  EXPECT_TRUE(has(decl, "} sIHandleHush;\n"));
  EXPECT_TRUE(has(decl, "    sIHandleHush _sIhush;\n"));
  EXPECT_TRUE(has(decl, "I ::Hush ( , )\n"));
  EXPECT_FALSE(has(body, "_sIhush.Id"));
  // With the flags of the fixture: time regulation and constraint requested at reset.
  EXPECT_TRUE(has(body, "      if (!cv_amb->_timeConstrained) cv_amb->setTimeConstrained(true);\n"));
  // The default publish texts clear useTime: every update goes without a time stamp unless
  // the user's publish code sets it again.
  EXPECT_TRUE(has(body, "   int useTime = true;\n"));
  EXPECT_TRUE(has(body, "useTime = false;"));
}

TEST_F(Hla13Test, DisabledFederationHasEmptyInitAndExit) {
  fixture(2);
  prepare();
  hla->hlaOff = 1;
  const std::string body = ambassador(GenSection::Tables);
  EXPECT_TRUE(has(body, "void CorvaneAmbassadorInit()\n{\n}\n"));
  EXPECT_TRUE(has(body, "void CorvaneAmbassadorExit()\n{\n}\n"));
  EXPECT_TRUE(has(body, "int CorvaneAmbassador::connect()"));
}

// The generation modes of connect (the others follow the same rule).
TEST_F(Hla13Test, GenerationModesOfConnect) {
  fixture(2);
  prepare();
  const struct {
    int mode;
    const char* head;    // what follows the first line
    const char* tail;    // the method's end
    bool body;
  } cases[] = {
      {0, "   if (!usrConnect()) return 0;\n   printf(\"Create", "   return _joined;\n}\n", true},
      {1, "   printf(\"Create", "   return usrConnect();\n}\n", true},
      {2, "   return usrConnect();\n   return _joined;\n}\n", "   return usrConnect();\n   return _joined;\n}\n", false},
      {3, "   printf(\"Create", "   return _joined;\n}\n", true},
  };
  for (const auto& c : cases) {
    hla->modes[0] = c.mode;
    const std::string body = ambassador(GenSection::Tables);
    const size_t at = body.find("int CorvaneAmbassador::connect()\n{\n   if (_enabled) return 1;\n");
    ASSERT_NE(at, std::string::npos);
    const std::string method = body.substr(at, body.find("\n}\n", at) + 3 - at);
    const std::string after = method.substr(std::string("int CorvaneAmbassador::connect()\n{\n   if (_enabled) return 1;\n").size());
    EXPECT_EQ(after.rfind(c.head, 0), 0u) << c.mode << "\n" << method;
    EXPECT_EQ(method.substr(method.size() - std::string(c.tail).size()), c.tail) << c.mode;
    EXPECT_EQ(has(method, "createFederationExecution"), c.body) << c.mode;
  }
}

// Registration of late objects: an item with two published object blocks names the second
// block's instances with "~{1}".
TEST_F(Hla13Test, LateObjectsOfASecondBlockAreMarked) {
  fixture(2);
  addEntry(radar, SOM_ObjectClass, "Glider", 13);
  addEntry(radar, SOM_Attribute, "lift", 14);
  FedItem target(0, 0, "Target");
  radar->pairedObjects.push_back({77, 1, &target});
  prepare();
  const std::string body = ambassador(GenSection::Tables);
  EXPECT_TRUE(has(body, "registerObject((char*)\"Aircraft\", (char*)\"Target\", cvCurrentScenario->findEntity(77));"));
  EXPECT_TRUE(has(body, "registerObject((char*)\"Glider\", (char*)\"Target~{1}\", cvCurrentScenario->findEntity(77));"));
  radar->pairedObjects.clear();  // target goes before the fixture's database
}

TEST_F(Hla13Test, SynchronisationTimeAndRuntimeSwitches) {
  fixture(2);
  prepare();
  auto method = [&](const std::string& body, const char* head) {
    const size_t at = body.find(head);
    return at == std::string::npos ? std::string() : body.substr(at, body.find("\n}\n", at) + 3 - at);
  };
  // Without the synchronisation flag: synchronize returns 1, runtime never waits for the point.
  std::string body = ambassador(GenSection::Tables);
  EXPECT_EQ(method(body, "int CorvaneAmbassador::synchronize()"), "int CorvaneAmbassador::synchronize()\n{\n   return 1;\n}\n");
  EXPECT_FALSE(has(method(body, "int CorvaneAmbassador::runtime()"), "waitForSyncPoint"));
  // A master regulates time whatever the regulating flag says, and waits a bounded time.
  hla->def.synchronize = 1;
  hla->def.master = 1;
  hla->def.waitFor = 3;
  hla->def.timeRegulating = 0;
  body = ambassador(GenSection::Tables);
  const std::string sync = method(body, "int CorvaneAmbassador::synchronize()");
  EXPECT_TRUE(has(sync, "   if (!cv_amb->_timeRegulating) cv_amb->setTimeRegulation(true);\n"));
  EXPECT_TRUE(has(sync, "   while (_numberOfFederates < 3) {\n      if (genRtcStopping() || time(0) > _waitEnd)"));
  EXPECT_TRUE(has(method(body, "int CorvaneAmbassador::runtime()"), "waitForSyncPoint"));
  // Automatic runtime off: no tick and no time advance in runtime.
  hla->rtiTimeSync = 0;
  const std::string runtime = method(ambassador(GenSection::Tables), "int CorvaneAmbassador::runtime()");
  EXPECT_FALSE(has(runtime, "tick("));
  EXPECT_FALSE(has(runtime, "timeAdvanceRequest"));
}

// The sound forms: the joined name through snprintf (an over-long name noted), bounded waits,
// resignation only when joined inside the try.
TEST_F(Hla13Test, JoinedNameWaitsAndResignationAreSound) {
  fixture(5);
  std::snprintf(db.generatorName, sizeof db.generatorName, "%s", "a_federate_name_of_thirty_chars.db");
  prepare();
  const std::string body = ambassador(GenSection::Tables);
  EXPECT_TRUE(has(body, "snprintf(_fedname, sizeof(_fedname), \"%s-%ld\", \"a_federate_name_of_thirty_chars\", fed_id);"));
  EXPECT_FALSE(has(body, "strcpy(_fedname"));
  const auto notes = genTakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(has(notes[0], "longer than the 25 characters")) << notes[0];
  EXPECT_TRUE(has(body, "      try {\n         if (_joined) _rtiAmbassador.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);\n"));
  // Every while loop that waits for the RTI has its bound (MAK's time switches included).
  size_t loops = 0;
  for (size_t at = body.find("   while ("); at != std::string::npos; at = body.find("   while (", at + 1)) {
    const size_t end = body.find("\n   }", at);
    const std::string loop = body.substr(at, end - at);
    EXPECT_TRUE(has(loop, "if (genRtcStopping() || time(0) > _waitEnd)")) << loop;
    loops++;
  }
  EXPECT_GE(loops, 4u);
  EXPECT_TRUE(has(body, "            _rtiAmbassador.tick(0.1, 1);\n"));
}

// ---- reflect, receive, request updates ---------------------------------------------------------

TEST_F(Hla13Test, ReflectReceiveAndRequestBodies) {
  fixture(2);
  // A second subscribed interaction (chained by else) without parameters, a subscribed class
  // whose attributes are all unsubscribed, a subscriber with two classes.
  FedItem* alarm = addItem(*hla, "Alarm", 11, 1, 1);
  addEntry(alarm, SOM_Interaction, "Ring", 81);
  FedItem* deaf = addItem(*hla, "Deaf", 12, 1, 0);
  addEntry(deaf, SOM_ObjectClass, "Tank", 91);
  SomEntry* armour = addEntry(deaf, SOM_Attribute, "armour", 92);
  armour->subscribe = 0;
  armour->used = 1;
  addEntry(watch, SOM_ObjectClass, "Glider", 33);
  addEntry(watch, SOM_Attribute, "lift", 34)->used = 1;
  prepare();
  const std::string receive = gentest::emit([&](FILE* f) { genHla13ReceiveInteraction(*hla, f); });
  EXPECT_TRUE(has(receive, "   if (theInteraction == _sIevent.Id) { // Event\n"));
  EXPECT_TRUE(has(receive, "   }\n   else    if (theInteraction == _sIring.Id) { // Ring\n"
                           "     for (unsigned int i=0; i < theParameters.size(); ++i) {\n     }\n"
                           "     cv_rtc->networks->feditems.subscribe(11, 81, (void*)theTag); // Ring -> Alarm\n   }\n"));
  const std::string reflect = gentest::emit([&](FILE* f) { genHla13ReflectAttributes(*hla, f); });
  EXPECT_TRUE(has(reflect, "        int _RTank = 0;\n        cv_rtc->networks->feditems.focusOn(12, 91, (void*)&theObject); // Tank -> Deaf\n"
                           "        for (unsigned int i=0; i < theAttributes.size(); ++i) {\n        }\n"
                           "        if (_RTank) "));
  const std::string request = gentest::emit([&](FILE* f) { genHla13RequestUpdates(*hla, f); });
  EXPECT_TRUE(has(request, "   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(4);\n"
                           "   _subscribeAttributes->add(_sOaircraft.SpeedId);\n   _subscribeAttributes->add(_sOglider.LiftId);\n\n"
                           "   if (_subscribeAttributes->size()) \n"
                           "      cv_amb->_rtiAmbassador.requestClassAttributeValueUpdate(_sOglider.Id, *_subscribeAttributes);\n\n"
                           "   delete _subscribeAttributes;\n"));
  EXPECT_EQ(gentest::count(request, "_subscribeAttributes = "), 4u);  // the subscribers only
  // Every subscriber's set is deleted before the next one is made.
  EXPECT_EQ(gentest::count(request, "   delete _subscribeAttributes;\n"), 4u);
  // An interaction item subscribes no attribute: its set is only created and deleted.
  EXPECT_TRUE(has(request, "   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(3);\n"
                           "   delete _subscribeAttributes;\n"));
}

TEST(Hla13Count, CountEntryRun) {
  FedItem owner(0, 0, "x");
  std::vector<std::unique_ptr<SomEntry>> list;
  for (int kind : {SOM_ObjectClass, SOM_Attribute, SOM_Attribute, SOM_Interaction, SOM_Parameter}) {
    list.emplace_back(new SomEntry(&owner));
    list.back()->kind = kind;
  }
  const struct {
    int kind, start, expected;
  } cases[] = {{SOM_Attribute, 1, 2}, {SOM_Attribute, 2, 1}, {SOM_Attribute, 0, 0}, {SOM_Parameter, 4, 1},
               {SOM_Parameter, 5, 0}, {SOM_Attribute, 9, 0}};
  for (const auto& c : cases) EXPECT_EQ(countEntryRun(c.kind, list, c.start), c.expected) << c.kind << " " << c.start;
}

// A subscribed entry that no subscriber item holds is left out with a note, not dereferenced.
TEST_F(Hla13Test, EntryWithoutSubscriberItemIsSkippedWithANote) {
  fixture(7);
  prepare();
  // A class-list entry whose subscriber item has gone (renamed in that item).
  watch->entry(1)->setName("velocity", 0);
  const std::string reflect = gentest::emit([&](FILE* f) { genHla13ReflectAttributes(*hla, f); });
  EXPECT_FALSE(has(reflect, "_sOaircraft.SpeedId"));
  EXPECT_TRUE(has(reflect, "focusOn(6, 31"));
  const auto notes = genTakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(has(notes[0], "Aircraft::speed (id 32) is held by no subscriber item")) << notes[0];
}

// The generators fill their templates' named slots ("@name@") whatever the switches: with no
// '@' in the database's names and code, none is left in the text of any kind, generation mode,
// flag or dialect (a misspelt slot would stay in the text of the branch that uses it).
TEST_F(Hla13Test, NoTemplateSlotIsLeftWhateverTheSwitches) {
  struct Switches {
    int mode, verbose, regions, synchronize, master, joinAtStart, fixedName, standard;
  };
  const Switches cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {2, 1, 0, 1, 0, 0, 1, 0},
      {3, 0, 1, 1, 0, 1, 0, 1}, {0, 1, 1, 1, 1, 0, 0, 1},
  };
  for (int kind : {2, 7, 5}) {
    for (const Switches& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " mode " + std::to_string(c.mode));
      Hla13Test::TearDown();
      hla->clearAll(1);
      fixture(kind);
      for (int& m : hla->modes) m = c.mode;
      hla->verbose = c.verbose;
      hla->useRegions = c.regions;
      hla->def.synchronize = c.synchronize;
      hla->def.master = c.master;
      hla->joinAtStart = c.joinAtStart;
      hla->fixedName = c.fixedName;
      hlatext::setStandardRti(c.standard == 1);
      prepare();
      const std::string text = all();
      hlatext::setStandardRti(false);
      const size_t at = text.find('@');
      EXPECT_EQ(at, std::string::npos) << text.substr(at == std::string::npos ? 0 : at, 80);
      EXPECT_TRUE(has(text, "int CorvaneAmbassador::connect()"));
    }
  }
}

// Both RTI families read an item's flags alike: the print flag is the item base's user word
// (subscribe prints each value's name), and the "register entities" word is no name prefix.
TEST_F(Hla13Test, PrintAndNamePrefixFlagsReadAlikeByEveryFamily) {
  fixture(3);
  radar->registerEntities = 1;
  for (int kind : {3, 1, 4, 2, 7, 5}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    hla->def.rtiKind = kind;
    for (int print : {0, 1}) {
      watch->userFlag = static_cast<int16_t>(print);
      prepare();
      const std::string text = all();
      EXPECT_EQ(has(text, "      puts(\"Aircraft::speed\");\n"), print == 1);
      EXPECT_EQ(has(text, "      if (fout) fprintf(fout, \"Aircraft::speed\\n\");\n"), print == 1);
      EXPECT_TRUE(has(text, "buildEntityName(ent, (char*)\"\")") || has(text, "buildEntityName(ent,\"\")"));
      EXPECT_FALSE(has(text, "buildEntityName(ent, (char*)\"Radar\")") || has(text, "buildEntityName(ent,\"Radar\")"));
    }
  }
}

}  // namespace

// ---- a real compiler -------------------------------------------------------------------------

namespace {

// The generated sources of the generator's fixture database with the HLA 1.3 federation of the
// kind (the header with the support types, the ambassador and the item classes; the interface
// source with the ambassador's bodies and entry points; the code source with the items' bodies
// and the user hooks), compiled by the real compiler (syntax only) against the HLA 1.3 headers
// of our own, the adapters (with the build tree's second adapter names) and the engine's include
// folder; "" when they compile, else the first errors.
std::string compileFixture(int kind, void (*federation)(FedList&)) {
  const char* source = std::getenv("CRV_SOURCE_DIR");
  if (!source) return "CRV_SOURCE_DIR is not set";
  const char* names = std::getenv("CRV_HLA_ADAPTER_NAMES");
  if (!names) return "CRV_HLA_ADAPTER_NAMES is not set";
  if (std::system("g++ --version > /dev/null 2>&1") != 0) return "g++ is needed";
  gentest::setUpProcess();
  Database db;
  std::string why;
  if (!genLoadDatabase(db, (std::string(source) + "/codegen/tests/data/gen_fixture").c_str(), &why)) return why;
  FedList& hla = dynamic_cast<Networks*>(db.networks)->hla;
  hla.def.rtiKind = kind;
  federation(hla);
  GenTexts t;
  GenOptions options;
  options.name = "gen_fixture";
  std::vector<std::string> lines;
  if (genSources(db, options, t, lines) != 1) return "generation failed: " + (lines.empty() ? "" : lines[0]);
  const std::string dir = gentest::freshScratch("hla13_compile_" + std::to_string(kind));
  fsMakeDirs((dir + "/include/hla13").c_str());
  std::ofstream(dir + "/" + t.configName) << t.config;
  std::ofstream(dir + "/" + t.headerName) << t.header;
  std::ofstream(dir + "/" + t.intfName) << t.intf;
  std::ofstream(dir + "/" + t.codeName) << t.code;
  for (const auto& side : t.sideFiles) std::ofstream(dir + "/" + side.first) << side.second;
  // The adapter requires every callback method: an ambassador that misses one is abstract.
  std::ofstream(dir + "/federate.cpp") << "#include \"" << t.headerName << "\"\n#include <type_traits>\n"
                                       << "static_assert(!std::is_abstract<CorvaneAmbassador>::value, "
                                          "\"the ambassador answers every callback\");\n";
  std::string errors;
  for (const std::string& file : {std::string("federate.cpp"), t.intfName, t.codeName}) {
    const std::string cmd = "g++ -std=c++17 -fsyntax-only -Wno-unknown-pragmas -Wno-deprecated-declarations -I'" + dir +
                            "/include/hla13' -I'" + source + "/doubles/hla/hla13/include' -I'" + source +
                            "/doubles/hla/include/adapters' -I'" + names + "' -I'" + source + "/engine/gen_include' -I'" + source +
                            "' -I'" + dir + "' '" + dir + "/" + file + "' > '" + dir + "/errors.txt' 2>&1";
    if (std::system(cmd.c_str()) != 0) errors += file + ":\n" + gentest::readAll(dir + "/errors.txt").substr(0, 4000);
  }
  if (errors.empty()) fsRemoveTree(dir.c_str());
  return errors;
}

void compiledFederation(FedList& hla) {
  hla.def.federationName = "Corvane";
  hla.def.timeRegulating = hla.def.timeConstrained = 1;
  hla.syncLabel = "ready";
  hla.def.synchronize = 1;
  FedItem* radar = addItem(hla, "Radar", 4, 0, 0);
  radar->paired = 1;
  addEntry(radar, SOM_ObjectClass, "Aircraft", 11);
  setSection(addEntry(radar, SOM_Attribute, "speed", 12), SomEntry::Code,
             "   double speed = 12.5;\n   attributes->add(_pOaircraft->SpeedId, (char*)&speed, sizeof(double));\n");
  FedItem* fire = addItem(hla, "Fire", 5, 1, 1);
  addEntry(fire, SOM_Interaction, "Event", 22);
  addEntry(fire, SOM_Parameter, "foo", 23, 1, "HLAinteger32BE")->used = 1;
  FedItem* watch = addItem(hla, "Watch", 6, 1, 0);
  watch->paired = 1;
  addEntry(watch, SOM_ObjectClass, "Aircraft", 31);
  addEntry(watch, SOM_Attribute, "speed", 32)->used = 1;
  FedItem* shot = addItem(hla, "Shot", 8, 0, 1);
  addEntry(shot, SOM_Interaction, "Fire", 51);
  addEntry(shot, SOM_Parameter, "power", 52);
}

TEST(Hla13Compile, GeneratedFederatesCompileAgainstOurHeadersAndTheEngine) {
  for (int kind : {2, 7, 5}) EXPECT_EQ(compileFixture(kind, compiledFederation), "") << "kind " << kind;
}

}  // namespace
