// The STANAG 4586 family in generated text: the VSM's manager (empty, disabled, editions), the
// received and emitted messages, the message-set headers of the definitions (names, types,
// builder, editions), the field type table and the family's refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/driver/gen_program.h"
#include "codegen/families/networks/gen_stanag.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "models/sql_schema.h"
#include "networks/networks.h"
#include "networks/hla/omt_items.h"
#include "networks/stanag/stn_def.h"
#include "networks/stanag/stn_msg.h"
#include "platform/fs.h"

namespace {

using gentest::dataDir;

// Plain substring search, exact to the character: the trailing blanks and line ends in the
// expected pieces count, so a change of spacing in the generated text fails a test just as a
// changed word does.
bool has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// Writes the name straight into the item, so it holds exactly the given characters, even a quote
// as in Vehicle"Id. The old string goes back through free and the new one comes from strdup, so
// the field stays a C heap string; new[] or a literal here would break the next free.
void rawName(BaseItem* item, const char* name) {
  std::free(item->name);
  item->name = strdup(name);
}

// Each test gets a fresh object of this fixture and so its own database, and may change settings,
// names and lists freely. The side files do not live in the database: free functions collect them,
// and they would outlast a test if they were not taken.
class GenStanag : public testing::Test {
 public:
  // The asserts are fatal, and googletest skips the test body after a fatal failure here, so the
  // tests use nets and stn without checking them.
  void SetUp() override {
    gentest::setUpProcess();
    // Called for its effect alone: taking the list empties it, so files left by earlier generation
    // in this process cannot show up in this test.
    genTakeSideFiles();
    std::string why;
    ASSERT_EQ(genLoadDatabase(db, (dataDir() + "/gen_fixture").c_str(), &why), 1) << why;
    nets = databaseNetworks(&db);
    ASSERT_NE(nets, nullptr);
    stn = &nets->stn;
    // Known settings for the tests: the edition picks the include folder 4586/ed3, and the group
    // address and port come back as text in the generated tables. Tests that change the edition do
    // so after this.
    stn->settings.edition = 3;
    stn->settings.address = "238.255.60.20";
    stn->settings.port = 45125;
  }
  void TearDown() override { genTakeSideFiles(); }

  // Adds a definition to the list the generator reads. The number is the message type on the wire
  // side: it becomes the case label in the dispatch and in the builder, and the msg_type of the
  // class. It is separate from the id of a message that uses the definition.
  StnDef* definition(const char* name, int number, std::vector<StnField> fields = {}) {
    StnDef* d = stn->definitions.createDef(0, 0, name);
    rawName(d, name);
    d->number = number;
    d->fields = fields;
    return d;
  }
  // Adds a message of either direction: 1 is received (class StnR_, slot _msg, a case in the
  // dispatch), 0 is emitted (class StnE_, slot _tic). The id is the key of msg_tbl and createMsg.
  // The definition may be null, which the tests for a missing definition use, and an empty event
  // name means that no event is raised.
  StnMsg* message(const char* name, int id, int direction, StnDef* def, const char* event = "") {
    StnMsg* m = stn->createMessage(0, 0, name);
    rawName(m, name);
    m->id = id;
    m->direction = direction;
    m->definition = def;
    m->eventName = event;
    std::string src = "  // source of " + std::string(name);   // no line end: one is added
    // Passes a writable, null-terminated buffer, which a const string could not give. The buffer
    // ends with this function, while the bodies are generated later.
    m->setSource(&src[0]);
    // Unlike the source above, this text brings its own line end, so the expected bodies cover
    // both forms: each must come out with exactly one line end after it.
    std::string init = "   // init of " + std::string(name) + "\n";
    m->setInit(&init[0]);
    return m;
  }
  // Calls the STANAG manager alone for one section, so the result can be compared as a whole, with
  // no text of other networks in it.
  std::string manager(GenSection section) {
    return gentest::emit([&](FILE* f) { genStanagManager(db, f, section); });
  }
  std::string emit(GenSection section) {
    // Goes through the whole networks family instead, so the text also holds what other networks
    // write, such as the DIS socket table. Use it to check order and presence, not whole texts.
    return gentest::emit([&](FILE* f) { emitFamily(GF_Networks, db, f, section); });
  }
  std::string messageText(StnMsg* m, GenSection section) {
    return gentest::emit([&](FILE* f) { genStanagMessage(m, f, section); });
  }
  // The side files written while the manager's classes are formatted.
  std::vector<std::pair<std::string, std::string>> headers() {
    // Empties the list first: an earlier manager call for the class declarations has queued files
    // too, and they would be returned along with the new ones. The text of the call below is
    // dropped, as it is made for the files it queues.
    genTakeSideFiles();
    manager(GenSection::ClassDecl);
    return genTakeSideFiles();
  }
  // Generates the headers anew on each call, so it follows the settings and definitions of that
  // moment.
  std::string header(const std::string& path) {
    for (const auto& file : headers())
      if (file.first == path) return file.second;
    // A visible marker instead of an empty string, so that a missing file shows up as such in the
    // failure text of a comparison.
    return "<none>";
  }
  std::vector<std::string> problems() { return gentest::generationProblems(db); }

  // Owns what the two pointers below refer to; they are set in SetUp and point into this database.
  Database db;
  Networks* nets = nullptr;
  StnMsgList* stn = nullptr;
};

// Takes plain ints so that the tables of cases can pass loop variables, and narrows them to the
// 16-bit members. The size shows in the generated class for a text field (type code 13), as the
// length of its char array.
StnField field(const char* name, int type, int size = 4, int isUnsigned = 0, const char* comment = "") {
  StnField f;
  f.name = name;
  f.typeCode = static_cast<int16_t>(type);
  f.size = static_cast<int16_t>(size);
  f.isUnsigned = static_cast<int16_t>(isUnsigned);
  f.comment = comment;
  return f;
}

// ---- the manager ----------------------------------------------------------------------------------

TEST_F(GenStanag, WithoutDefinitionsOrDisabledTheManagerWritesNothing) {
  struct Case {
    const char* what;
    bool withDefinition;
    int off;
  };
  // The order matters: the database is shared by both rounds, so the round without a definition
  // has to come first. Once VehicleId is added it stays.
  for (const Case& c : {Case{"no definition", false, 0}, Case{"disabled", true, 1}}) {
    SCOPED_TRACE(c.what);
    // Adds a definition and a message that uses it, so in this round the off switch alone is what
    // keeps the manager silent.
    if (c.withDefinition && stn->definitions.list.count() == 0) message("Pos", 4, 1, definition("VehicleId", 20));
    // A message without a definition is present on purpose: messages by themselves do not make the
    // manager write, a definition does.
    if (!c.withDefinition) message("Lone", 7, 0, nullptr);
    stn->settings.off = c.off;
    for (GenSection section : {GenSection::Includes, GenSection::ClassDecl, GenSection::Tables, GenSection::Bodies,
                               GenSection::IntfGlobals, GenSection::CodeGlobals, GenSection::StanagTable,
                               GenSection::StanagHandlerCases, GenSection::StanagSlotDecl, GenSection::NetworkEntries})
      EXPECT_EQ(manager(section), "") << genCode(section);
    // Checked apart from the sections, since the headers leave through the side file list and not
    // through the returned text.
    EXPECT_TRUE(headers().empty());
    // The family may still write the text of other networks here, so this looks for the STANAG
    // pieces instead of an empty result.
    EXPECT_FALSE(has(emit(GenSection::ClassDecl), "Stanag4586"));
    EXPECT_FALSE(has(emit(GenSection::Tables), "msg_tbl"));
  }
}

TEST_F(GenStanag, EditionsChooseTheHandlerInclude) {
  // Needed even though its content plays no part: without a definition the manager writes nothing
  // and each comparison below would meet an empty text.
  definition("VehicleId", 20);
  struct Case {
    int edition;
    const char* include;
  };
  // Edition 4 stands for one without a message handler: its line drops out, but the interface and
  // cv_stanag includes remain.
  for (const Case& c : {Case{2, "#include <4586/ed2/message_handler.h>\n"},
                        Case{3, "#include <4586/ed3/message_handler.h>\n"}, Case{4, ""}}) {
    stn->settings.edition = c.edition;
    EXPECT_EQ(manager(GenSection::Includes), std::string(c.include) + "#include <4586/interface.h>\n\n#include <cv_stanag.h>\n")
        << c.edition;
  }
  // Runs with edition 4, which the loop has left in the settings; the expected line names no
  // edition.
  EXPECT_EQ(manager(GenSection::IntfGlobals), "// #include \"usergui.h\"  (no such header here: the engine's GUI link is its own)\n");
}

// Four messages cover the cases: received with an event (Ask), received without one (Hush),
// emitted (Report) and received but switched off (Off). The ids 4, 5, 6 and 8 differ from the
// definition numbers 20 and 1001, so a mix-up of the two shows in the text.
TEST_F(GenStanag, ReceivedAndEmittedMessagesInTheClassTablesAndDispatch) {
  StnDef* vehicle = definition("VehicleId", 20);
  StnDef* status = definition("VehicleStatus", 1001);
  message("Ask", 4, 1, vehicle, "GotId");
  message("Hush", 5, 1, vehicle);
  message("Report", 6, 0, status);
  message("Off", 8, 1, vehicle)->off = 1;

  const std::string h = manager(GenSection::ClassDecl);
  // Compares everything ahead of the first received class. If that class is missing, find returns
  // npos, substr then yields the whole text, and the comparison fails rather than passing by
  // chance.
  EXPECT_EQ(h.substr(0, h.find("\n\n//==================================\nclass StnR_Ask")),
            "// -------------------\ntypedef struct { \n  int   valid; \n  int   id; \n  char  name[NAME_SIZE];\n"
            "} StnTbl; \n\n\n\n//==================================\n"
            "class Cv_StnMsg : public Cv_Base, public Cv_CycleRate\n{\n  public:\n"
            "    Cv_StnMsg(int i): Cv_Base(i, TT_StnMsg), msg_id(0), db(NULL) {} \n\n"
            "    int   cond() override { return false; } \n    BaseItem* getDb() override { return db; } \n"
            "    int   rebuild() override { return 0; } \n    Net*  net(); \n\n"
            "  public: \n    int msg_id; \n    StnMsg* db; \n  private: \n}; \n\n"
            "inline Net* Cv_StnMsg::net() { return (Net*)Cv_Base::network; } \n\n");
  // The emitted class has a tic that does nothing and returns 0; the user's source for sending
  // goes into the Report_tic slot of the manager, as the bodies below show.
  EXPECT_TRUE(has(h, "\n\n//==================================\nclass StnE_Report : public Cv_StnMsg\n{\n  public:\n"
                     "    StnE_Report() : Cv_StnMsg(0) { init(INIT, NULL); } \n"
                     "    StnE_Report(int id) : Cv_StnMsg(id) {}  \n    ~StnE_Report() { init(CLEAN, NULL); } \n\n"
                     "    int  init(int _phase, MData*) override;\n    int  tic() override { return 0; }\n"
                     "    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }\n"
                     "    void handle_msg(QSharedPointer<Message>); \n  public: \n  private: \n}; \n\n"));
  // Slots: a received message has its "_msg" slot, an emitted one its "_tic"; the switched-off none.
  EXPECT_TRUE(has(h, "    void send_disconnection_message();\n\n"
                     "    void Ask_msg(QSharedPointer<VehicleId>, QHostAddress, unsigned short); \n"
                     "    void Hush_msg(QSharedPointer<VehicleId>, QHostAddress, unsigned short); \n"
                     "    void Report_tic(QSharedPointer<Message>, QHostAddress, unsigned short); \n"
                     "\n  public slots: \n"));
  // A bare, case-sensitive search: it catches the message in a class name, a slot or anywhere else
  // in the section, and it would also trip over a new fixed text that contains "Off".
  EXPECT_FALSE(has(h, "Off"));
  EXPECT_FALSE(has(h, "Report_msg"));
  EXPECT_FALSE(has(h, "Ask_tic"));

  // The table and the factory share the message id as key: Report with id 6 gives the row {1, 6,
  // "Report"} and the line that creates StnE_Report(6). The closing row has valid 0 and an empty
  // name. Id 8 appears in neither, as that message is off.
  EXPECT_EQ(manager(GenSection::StanagTable),
            "\n\n//==================================\nStnTbl msg_tbl[] = {\n\t{1, 4, \"Ask\" },\n"
            "\t{1, 5, \"Hush\" },\n\t{1, 6, \"Report\" },\n\t{0, 0, \"\" }\n};\n\n"
            "//**********************************\nStnTbl* Stanag4586::get4586Tbl()\n{\n   return msg_tbl;\n}\n\n"
            "//**********************************\nCv_StnMsg* Stanag4586::createMsg(int id)\n{\n"
            "   if (id == 4) return new StnR_Ask(4);\n   if (id == 5) return new StnR_Hush(5);\n"
            "   if (id == 6) return new StnE_Report(6);\n   return NULL;\n}\n\n");
  const std::string code = manager(GenSection::Tables);
  // The dispatch has a case for each received message, none for the emitted one.
  EXPECT_TRUE(has(code, "{ \n   if (!genStanagPeerAllowed(address, port)) return; \n"
                        "   addressCucs = address; \n   portCucs = port;\n\n"
                        "   switch (message->type()) \n   { \n"
                        "      case 20 : { // VehicleId\n"
                        "         QSharedPointer<VehicleId> msg = qSharedPointerDynamicCast<VehicleId>(message); \n"
                        "         traceIt(2, \"Ask\"); \n         Ask_msg(msg, address, port); \n      } break; \n"
                        "      case 20 : { // VehicleId\n"
                        "         QSharedPointer<VehicleId> msg = qSharedPointerDynamicCast<VehicleId>(message); \n"
                        "         traceIt(2, \"Hush\"); \n         Hush_msg(msg, address, port); \n      } break; \n"
                        "   } // switch\n} \n\n"));
  // The address and port set in SetUp, written into the generated code as constants.
  EXPECT_TRUE(has(code, "   addressGroup.setAddress(QString(\"238.255.60.20\")); \n   portGroup = 45125; \n}\n\n"));
  // The link from a generated object to its database item goes by name, so the name in msg_tbl has
  // to stay equal to that of the item.
  EXPECT_TRUE(has(code, "    StnMsg* db_obj = (StnMsg*) db->findByName(TT_StnMsg, obj.name); \n"));
  EXPECT_EQ(manager(GenSection::NetworkEntries),
            "   table.createStanag = []() -> Cv_StanagLink* { return new Cv_StanagOf<Stanag4586>; }; \n");

  // Bodies: the event after the user's source, none without an event name.
  const std::string bodies = manager(GenSection::Bodies);
  // Order inside the slot: the engine check returns first if the engine is not running, then comes
  // the user's source, then the event. The source was given without a line end; one is added, or
  // the raise would land on the comment line and be lost.
  EXPECT_TRUE(has(bodies, "// ************************************************* \n// Process VehicleId message \n"
                          "void Stanag4586::Ask_msg(QSharedPointer<VehicleId> message, QHostAddress address, "
                          "unsigned short port) \n{ \n (void) message; (void) address; (void) port; \n"
                          " if (!genEngineRunning()) return; \n  // source of Ask\n"
                          " cv_rtc->raiseNamedToAll(\"GotId\", TK_Scenario); \n} \n\n"
                          "//**********************************\nint StnR_Ask::init(int _phase, MData* _mdata)\n{\n"
                          "   (void) _phase; (void) _mdata; \n   scenario = cvCurrentScenario;\n\n"
                          "   // init of Ask\n   return 0; \n} \n\n"));
  // The closing brace follows the source directly, which shows that an empty event name writes no
  // raise at all.
  EXPECT_TRUE(has(bodies, " if (!genEngineRunning()) return; \n  // source of Hush\n} \n\n"));
  // An emitted message gets the same engine check and source, but its slot takes the general
  // Message type, while a received one takes the class of its definition.
  EXPECT_TRUE(has(bodies, "// ************************************************* \n// Send VehicleStatus message \n"
                          "void Stanag4586::Report_tic(QSharedPointer<Message> msg, QHostAddress address, "
                          "unsigned short port) \n{ \n (void) msg; (void) address; (void) port; \n"
                          " if (!genEngineRunning()) return; \n  // source of Report\n} \n\n"));
  EXPECT_FALSE(has(bodies, "Off"));
  EXPECT_FALSE(has(code, "Off"));

  // The network puts the tables after the DIS table and the entry among the network's.
  const std::string intf = emit(GenSection::Tables);
  EXPECT_LT(intf.find("socket_tbl[] = {"), intf.find("msg_tbl[] = {"));
  // The comparison above cannot stand alone: a missing msg_tbl gives npos, the largest value, and
  // would pass as "after" the DIS table.
  EXPECT_NE(intf.find("msg_tbl[] = {"), std::string::npos);
  EXPECT_TRUE(has(gentest::emit([&](FILE* f) { emitFamily(GF_Networks, db, f, GenSection::NetworkEntries); }),
                  "table.createStanag"));
}

// A definition is enough for the manager to exist, so the functions that normally list messages
// must still be complete when there are none.
TEST_F(GenStanag, AManagerWithoutMessagesStillWritesItsClassAndAnEmptyFactory) {
  definition("VehicleId", 20);
  // With no id to compare, the parameter would be unused; the cast to void keeps that from drawing
  // a compiler warning.
  EXPECT_TRUE(has(manager(GenSection::StanagTable), "Cv_StnMsg* Stanag4586::createMsg(int id)\n{\n   (void) id; \n   return NULL;\n}\n\n"));
  EXPECT_TRUE(has(manager(GenSection::Tables), "   switch (message->type()) \n   { \n   } // switch\n"));
}

// ---- the message-set headers ----------------------------------------------------------------------

TEST_F(GenStanag, EditionThreeWritesFiveHeadersIntoTheGenerationFolderAndEditionTwoFour) {
  StnDef* d = definition("VehicleId", 20);
  message("Ask", 4, 1, d);
  stn->definitions.vehicleNames = {{3, "Rover"}};
  stn->definitions.countryNames = {{33, "Ruritania"}};
  std::vector<std::string> paths;
  // Keeps the paths alone. The comparison is of whole vectors, so the order in which the files are
  // queued is checked as well as their names.
  for (const auto& file : headers()) paths.push_back(file.first);
  EXPECT_EQ(paths, (std::vector<std::string>{"include/4586/ed3/message_names.h", "include/4586/ed3/message_types.h",
                                             "include/4586/ed3/vehicle_names.h", "include/4586/ed3/country_names.h",
                                             "include/4586/ed3/message_builder.h"}));
  // The country names are still filled in, so the missing country_names.h comes from edition 2 and
  // not from an empty list.
  stn->settings.edition = 2;
  paths.clear();
  for (const auto& file : headers()) paths.push_back(file.first);
  EXPECT_EQ(paths, (std::vector<std::string>{"include/4586/ed2/message_names.h", "include/4586/ed2/message_types.h",
                                             "include/4586/ed2/vehicle_names.h", "include/4586/ed2/message_builder.h"}));
  // Another edition has no folder: nothing, and a line among the generation's notes.
  stn->settings.edition = 5;
  // This call also runs the generation that leaves the note read next, so the two steps cannot
  // change places.
  EXPECT_TRUE(headers().empty());
  const std::vector<std::string> notes = genTakeNotes();
  // Exactly one: the runs for editions 3 and 2 above must have added no note of their own. Fatal,
  // because the next line reads the first element.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "STANAG 4586: edition 5 has no message-set headers (editions 2 and 3 have); none are written");

  stn->settings.edition = 3;
  const std::string vehicles =
            "#ifndef VEHICLE_NAMES_H \n#define VEHICLE_NAMES_H \n\n#include <map> \n\nclass VehicleNames { \n\n"
            "private: \n    VehicleNames() {\n        names[3] = (char*)\"Rover\";\n";
  // Compares the beginning only, up to and including the line of the one vehicle name.
  EXPECT_EQ(header("include/4586/ed3/vehicle_names.h").substr(0, vehicles.size()), vehicles);
  EXPECT_TRUE(has(header("include/4586/ed3/country_names.h"),
                  "    CountryNames() { \n        names[33] = \"Ruritania\";\n    } \n\n"));
}

// Three cases in one map: number 1 is listed without a definition and keeps its listed name;
// number 20 is in both, and the definition's name replaces the listed VehicleID; number 4000 has
// only a definition and is added after the listed ones.
TEST_F(GenStanag, MessageNamesTakeTheDefinitionsNamesAndAddTheUnlistedAfter) {
  // The quote in the name has to come out escaped, as it ends up inside a string literal of the
  // generated header.
  definition("Vehicle\"Id", 20);
  definition("Extra", 4000);
  stn->definitions.messageNames = {{1, "CUCSAuthorisationRequest"}, {20, "VehicleID"}};
  EXPECT_EQ(header("include/4586/ed3/message_names.h"),
            "#ifndef MESSAGE_NAMES_H \n#define MESSAGE_NAMES_H \n\n#include <map> \n\nclass MessageNames { \n\n"
            "  private: \n     MessageNames() { \n"
            "        names[1] = (char*)\"CUCSAuthorisationRequest\";\n"
            "        names[20] = (char*)\"Vehicle\\\"Id\";\n"
            "        names[4000] = (char*)\"Extra\";\n"
            "   } \n\n   ~MessageNames () {} \n\n  public: \n   static void kill () { \n"
            "      if (msg_names != NULL) { \n        delete msg_names; \n        msg_names = NULL; \n     } \n     } \n\n"
            "     static const char* getName(unsigned short msgType) { \n        if (msg_names == NULL) { \n"
            "           msg_names = new MessageNames; \n        } \n"
            "        std::map<unsigned short, char*>::iterator it = msg_names->names.find(msgType); \n"
            "        if (it != msg_names->names.end()) \n           return msg_names->names.find(msgType)->second; \n"
            "        else return \"Not Identified\"; \n     } \n\n  private: \n"
            "     std::map<unsigned short, char*> names;  \n     static MessageNames *msg_names; \n}; \n\n"
            "// singleton initialisation to NULL  \nMessageNames* MessageNames::msg_names = NULL; \n\n"
            "#endif // MESSAGE_NAMES_H \n");
}

// Unused has a definition but no message. It gets its class in message_types.h, yet no case 21 in
// the builder, which covers the numbers 20 and 1001 that messages refer to; for another type the
// builder returns a null pointer.
TEST_F(GenStanag, TheBuilderHasCasesOnlyForUsedDefinitionsAndTheTypesAClassForEach) {
  StnDef* used = definition("VehicleId", 20);
  definition("Unused", 21);
  StnDef* sent = definition("Status", 1001);
  message("Ask", 4, 1, used);
  message("Report", 6, 0, sent);
  EXPECT_EQ(header("include/4586/ed3/message_builder.h"),
            "#ifndef MESSAGEBUILDER_H \n#define MESSAGEBUILDER_H \n\n#include <QtCore/QSharedPointer>\n\n"
            "#include \"message_types.h\" \n#include \"data_types.h\"\n\n"
            "static char iddversion[] = { '3', '0', 0, 0, 0, 0, 0 }; \n\n"
            "class MessageBuilder \n{ \n  public: \n MessageBuilder(); \n\n"
            " static QSharedPointer<Message>  get_msg(IddVersion ver, int type) \n { \n"
            "    if (!memcmp(ver.data, iddversion, 7)) // check version \n    { \n       switch(type) { \n"
            "          case 20 : return QSharedPointer<Message>(new VehicleId); \n"
            "          case 1001 : return QSharedPointer<Message>(new Status); \n"
            "       } \n    } \n    return QSharedPointer<Message> (); \n } \n};\n\n#endif // MESSAGEBUILDER_H \n");
  const std::string types = header("include/4586/ed3/message_types.h");
  const std::string head = "\n#ifndef MESSAGE_TYPES_H \n#define MESSAGE_TYPES_H \n\n#include \"message.h\" \n\n";
  EXPECT_EQ(types.substr(0, head.size()), head);
  for (const char* cls : {"class VehicleId : public Message", "class Unused : public Message", "class Status : public Message"})
    EXPECT_TRUE(has(types, cls)) << cls;
  const std::string tail = "}; // Status\n\n#endif // MESSAGE_TYPES_H\n\n";
  // Compares the end of the file, so the class of Status, the last one defined, must also be the
  // last one written, with the closing #endif after it.
  EXPECT_EQ(types.substr(types.size() - tail.size()), tail);
}

// The table of field types: each code's encoder, decoder and declaration in a message class.
TEST_F(GenStanag, FieldTypeTable) {
  // One row per type code: the Buffer calls and the full declaration line of a field named v,
  // plain and unsigned. The blanks are part of it: an unsigned form starts with two, the others
  // with three.
  struct Row {
    int code;
    const char* push;
    const char* read;
    const char* declared;
    const char* declaredUnsigned;
  };
  // Widths that C++ lacks travel in the next larger type: 24 bits in an int, and 40, 48 and 56
  // bits in a 64-bit integer. Codes 0, 3, 4 and 13 have the same text in both columns, as the
  // unsigned switch does not change them.
  const Row rows[] = {
      {0, "push_byte", "read_byte", "   char v; ", "   char v; "},
      {1, "push_int16", "read_int16", "   short v; ", "  unsigned short v; "},
      {2, "push_int32", "read_int32", "   int v; ", "  unsigned int v; "},
      {3, "push_float", "read_float", "   float v; ", "   float v; "},
      {4, "push_double", "read_double", "   double v; ", "   double v; "},
      {5, "push_int8", "read_int8", "   byte v; ", "  unsigned char v; "},
      {6, "push_int16", "read_int16", "   short v; ", "  unsigned short v; "},
      {7, "push_int24", "read_int24", "   int v; ", "  unsigned int v; "},
      {8, "push_int32", "read_int32", "   int v; ", "  unsigned int v; "},
      {9, "push_int40", "read_int40", "   __int64 v; ", "  unsigned long long v; "},
      {10, "push_int48", "read_int48", "   __int64 v; ", "  unsigned long long v; "},
      {11, "push_int56", "read_int56", "   __int64 v; ", "  unsigned long long v; "},
      {12, "push_int64", "read_int64", "   __int64 v; ", "  unsigned long long v; "},
      {13, "push_string", "read_string", "   char v[12]; ", "   char v[12]; "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    const StanagFieldType* type = genStanagFieldType(r.code);
    // Fatal, since the next lines read through the pointer.
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->push, r.push);
    EXPECT_STREQ(type->read, r.read);
    // A definition on the stack, in no list: the class text is built from the definition alone.
    StnDef def(nullptr, 0, 0, "T");
    def.number = 7;
    // The same size 12 goes to each code, and it shows up in just one row, as char v[12] for code
    // 13; the numeric types take their width from the code.
    def.fields = {field("v", r.code, 12)};
    const std::string cls = genStanagMessageClass(def);
    EXPECT_TRUE(has(cls, "  void encode(Buffer & b) { \n    b." + std::string(r.push) + "(v);\n  } \n\n"));
    // The generated decode gives up with false at a read that fails, and returns true once the
    // fields are through.
    EXPECT_TRUE(has(cls, "    // range check is omitted here \n    if (!b." + std::string(r.read) +
                             "(v)) return false;\n    return true; \n"));
    EXPECT_TRUE(has(cls, "  } \n\n" + std::string(r.declared) + "\n}; // T\n\n")) << cls;
    // Changes the same definition in place and formats it again, so the unsigned switch is the
    // sole difference between the two texts.
    def.fields[0].isUnsigned = 1;
    EXPECT_TRUE(has(genStanagMessageClass(def), std::string(r.declaredUnsigned) + "\n}; // T\n\n"));
  }
  // The valid codes run from 0 to 13; the values just outside on both sides give null, so a caller
  // has to check before use.
  EXPECT_EQ(genStanagFieldType(-1), nullptr);
  EXPECT_EQ(genStanagFieldType(14), nullptr);
}

// A definition holding each field type twice, plain and with the unsigned switch on: its class
// in the generated message_types.h compiles with the real compiler against the library's
// headers of the edition, and encodes and decodes every field (a float or a double, which have
// no unsigned form, and a character or a text, which the library reads only as `char`, stay as
// they are).
TEST_F(GenStanag, EveryFieldTypeSignedAndUnsignedCompiles) {
  std::vector<StnField> fields;
  // Builds 28 fields, s0, u0, s1, u1 and so on up to s13, u13. The prefix keeps the member names
  // distinct within the class.
  for (int code = 0; code <= 13; code++)
    for (int isUnsigned : {0, 1})
      fields.push_back(field(((isUnsigned ? "u" : "s") + std::to_string(code)).c_str(), code, 6, isUnsigned));
  message("Ask", 4, 1, definition("Every", 1300, fields));
  const std::string types = header("include/4586/ed3/message_types.h");
  ASSERT_TRUE(has(types, "class Every : public Message"));
  const char* source = std::getenv("CRV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string dir = gentest::freshScratch("gen_stanag_types");
  fsMakeDirs(dir.c_str());
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before the compiler reads it.
  std::ofstream(dir + "/message_types.h") << types;
  std::ofstream(dir + "/every.cpp") << "#include \"message_types.h\"\n"
                                       "int main() {\n  Every m;\n  Buffer b;\n  m.encode(b);\n"
                                       "  return m.decode(b) ? 0 : 1;\n}\n";
  const std::string lib = std::string(source) + "/doubles/stanag4586/include";
  // The generated message_types.h is found beside every.cpp, where a quoted include looks first;
  // the message.h it needs comes from the two library folders. An empty result means no errors; on
  // failure the generated header is printed.
  EXPECT_EQ(gentest::syntaxErrors(dir, {"every.cpp"}, {lib + "/4586/ed3", lib}), "") << types;
}

TEST_F(GenStanag, AMessageClassInFull) {
  // Three fields for three rules: a text field is cleared in the constructor with its size,
  // memset(name, 0, 8); encode and decode go through the fields in the same order, as the buffer
  // carries no names; an unsigned field changes its declaration but still uses push_int32 and
  // read_int32.
  StnDef def(nullptr, 0, 0, "Pos");
  def.number = 1101;
  // The first comment already starts with slashes, which must not be doubled. The second holds a
  // line end, which must become a blank, or "second" would stand outside the comment in the
  // generated class.
  def.fields = {field("name", 13, 8, 0, "// vehicle name"), field("speed", 3, 4, 0, "metres a\nsecond"),
                field("id", 8, 4, 1)};
  EXPECT_EQ(genStanagMessageClass(def),
            "// ============================================================== \n"
            "class Pos : public Message \n{ \n  public: \n  Pos() { \n    // set msg version \n"
            "    memset(msg_version.data, 0, 7); \n    msg_version.data[0] = '3'; \n    msg_version.data[1] = '0'; \n"
            "    // set msg_type \n    msg_type = 1101; \n    memset(name, 0, 8);\n  } \n\n"
            "  void encode(Buffer & b) { \n    b.push_string(name);\n    b.push_float(speed);\n    b.push_int32(id);\n"
            "  } \n\n  bool decode(Buffer & b) { \n    // range check is omitted here \n"
            "    if (!b.read_string(name)) return false;\n    if (!b.read_float(speed)) return false;\n"
            "    if (!b.read_int32(id)) return false;\n    return true; \n  } \n\n"
            "   char name[8]; // vehicle name\n   float speed; // metres a second\n  unsigned int id; \n"
            "}; // Pos\n\n");
}

// ---- refusals -------------------------------------------------------------------------------------

TEST_F(GenStanag, FaultsOfTheDefinitionsAndMessagesStopTheGeneration) {
  // Two faults in one definition: type code 14 is one past the last known code, and a text of size
  // 0 would leave its array without room.
  StnDef* d = definition("Pos", 20, {field("a", 14), field("s", 13, 0)});
  // Takes the number 20 of Pos again; the problem is reported for the later definition and names
  // the earlier one.
  definition("Other", 20);
  definition("VSMAuthorisationResponse", 21);
  message("Lost", 4, 1, nullptr);
  message("Ask", 5, 1, d);
  std::string all;
  // Joins the lines so that each fault can be looked for on its own, whatever the order. It also
  // shows that the check goes on after the first fault and reports them together.
  for (const std::string& line : problems()) all += line + "\n";
  // The id here is that of the database item, read back from the object, and not the message
  // number 20.
  EXPECT_TRUE(has(all, "Cannot generate: STANAG 4586 definition Pos (id " + std::to_string(d->id) +
                           "): the field a has the type code 14, which no message class encodes"))
      << all;
  EXPECT_TRUE(has(all, "the text field s has the size 0")) << all;
  EXPECT_TRUE(has(all, "definition Other")) << all;
  EXPECT_TRUE(has(all, "its message number 20 is also that of Pos")) << all;
  EXPECT_TRUE(has(all, "VSMAuthorisationResponse (id")) << all;
  EXPECT_TRUE(has(all, "its class is named like the library's or the VSM's VSMAuthorisationResponse")) << all;
  // For a message the id in the text is the one given to it, 4. Ask, which has its definition, is
  // there as a received message without this fault.
  EXPECT_TRUE(has(all, "Cannot generate: STANAG 4586 message Lost (id 4): a received message needs its definition"))
      << all;
}


// The summary lines of STANAG definitions, SQL tables and object-model items are each ended; the
// text report (corvane_gen --describe) holds the tables' and the definitions' after the others.
TEST_F(GenStanag, DefinitionsTablesAndObjectModelItemsHaveTheirSummaryLines) {
  StnDef* def = definition("VehicleId", 20);
  // The database holds the schemas under a more general type, so the cast is checked before a
  // schema is created.
  auto* sql = dynamic_cast<SqlDbList*>(db.sqlSchemas);
  ASSERT_NE(sql, nullptr);
  SqlDbRep* schema = sql->create("fleet");
  ASSERT_NE(schema, nullptr);
  SqlTableRep* table = schema->createTable(103, 0, 0, "tracks");
  ASSERT_NE(table, nullptr);
  OmtRep* first = nets->hla.omt.newItem(OMT_Enumeration, 0, 0, "Colour");
  // A second item is needed to see a missing line end: with a single one, nothing would follow
  // that could run into it.
  OmtRep* second = nets->hla.omt.newItem(OMT_Basic, 0, 0, "Meters");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  struct Case {
    const char* what;
    Base* object;
    const char* line;
  } cases[] = {
      {"definition", def, "4586 <VehicleId>: \n"},
      {"table", table, "Table <tracks>: \n"},
      {"object-model item", first, "Omt <Colour>: \n"},
  };
  for (const Case& c : cases) {
    std::ostringstream line;
    c.object->describe(line);
    EXPECT_EQ(line.str(), c.line) << c.what;
  }
  // Describes the whole list into one stream; the two lines must follow each other directly, in
  // the order in which the items were made.
  std::ostringstream items;
  nets->hla.omt.describeAll(items);
  EXPECT_NE(items.str().find("Omt <Colour>: \nOmt <Meters>: \n"), std::string::npos)
      << "the items' lines run together: " << items.str();

  std::ostringstream report;
  describeDatabase(db, report);
  const std::string r = report.str();
  // The leading line end in each piece requires the line to start fresh, so a summary before it
  // that is not ended would fail here too.
  for (const char* line : {"\n4586 <VehicleId>: \n", "\nTable <tracks>: \n"})
    EXPECT_NE(r.find(line), std::string::npos) << line << " in " << r;
  // Relies on the loop above: if the definition's line were missing, npos would still compare as
  // later.
  EXPECT_LT(r.find("Table <tracks>"), r.find("4586 <VehicleId>")) << r;
  // The object-model items have summary lines, as shown above, but the report does not include
  // them.
  EXPECT_EQ(r.find("Omt <"), std::string::npos) << r;
}

}  // namespace
