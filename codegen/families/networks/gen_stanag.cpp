// The STANAG 4586 family: the VSM class `Stanag4586` (joined to the manager's group through the
// message handler, answering the control station's messages, building the runtime messages
// from the message table), the runtime messages "Stn%c_%s" ('R' received, 'E' emitted) on
// `Cv_StnMsg`, the table `msg_tbl` with the factory, the entry line, and the message-set
// headers of the definitions. The engine dialect of this text is in codegen/README.md.
#include "codegen/families/networks/gen_stanag.h"

#include <map>
#include <set>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/text/gen_out.h"
#include "database/database.h"
#include "networks/networks.h"
#include "networks/stn_def.h"
#include "networks/stn_msg.h"

namespace {

StnMsgList* stanagOf(Database& db) {
  auto* nets = dynamic_cast<Networks*>(db.networks);
  return nets ? &nets->stn : nullptr;
}

const char* nameOf(BaseItem* item) { return item && item->name ? item->name : ""; }
std::string lit(const char* text) { return cLiteral(text); }
std::string lit(const std::string& text) { return cLiteral(text.c_str()); }

StnMsg* messageAt(StnMsgList& stn, int i) { return static_cast<StnMsg*>(stn.list.get(i)); }
StnDef* definitionAt(StnMsgList& stn, int i) { return static_cast<StnDef*>(stn.definitions.list.get(i)); }

bool received(StnMsg* m) { return m->direction == 1; }
char letter(StnMsg* m) { return received(m) ? 'R' : 'E'; }
const char* definitionName(StnMsg* m) { return m->definition ? nameOf(m->definition) : ""; }
int definitionNumber(StnMsg* m) { return m->definition ? m->definition->number : 0; }

// User code, ended by a line end when it has none: a last line that is a comment would
// otherwise swallow what is written after it.
void putLines(FILE* f, const std::string& text) {
  genPut(f, text);
  if (!text.empty() && text.back() != '\n') genPut(f, "\n");
}

const StanagFieldType kFieldTypes[14] = {
    {"    b.push_byte(%s);\n", "    if (!b.read_byte(%s)) return false;\n", "char"},
    {"    b.push_int16(%s);\n", "    if (!b.read_int16(%s)) return false;\n", "short"},
    {"    b.push_int32(%s);\n", "    if (!b.read_int32(%s)) return false;\n", "int"},
    {"    b.push_float(%s);\n", "    if (!b.read_float(%s)) return false;\n", "float"},
    {"    b.push_double(%s);\n", "    if (!b.read_double(%s)) return false;\n", "double"},
    {"    b.push_int8(%s);\n", "    if (!b.read_int8(%s)) return false;\n", "byte"},
    {"    b.push_int16(%s);\n", "    if (!b.read_int16(%s)) return false;\n", "short"},
    {"    b.push_int24(%s);\n", "    if (!b.read_int24(%s)) return false;\n", "int"},
    {"    b.push_int32(%s);\n", "    if (!b.read_int32(%s)) return false;\n", "int"},
    {"    b.push_int40(%s);\n", "    if (!b.read_int40(%s)) return false;\n", "__int64"},
    {"    b.push_int48(%s);\n", "    if (!b.read_int48(%s)) return false;\n", "__int64"},
    {"    b.push_int56(%s);\n", "    if (!b.read_int56(%s)) return false;\n", "__int64"},
    {"    b.push_int64(%s);\n", "    if (!b.read_int64(%s)) return false;\n", "__int64"},
    {"    b.push_string(%s);\n", "    if (!b.read_string(%s)) return false;\n", "char"},
};

// ---- the message-set headers ----------------------------------------------------------------

std::string formatted(const char* format, const std::string& a) {
  return genFormatted([&](FILE* f) { genPrint(f, format, a.c_str()); });
}

// The declared type of a field: the table's, with "unsigned" before it when the field's switch
// is on; an unsigned byte is "unsigned char" and an unsigned 40- to 64-bit field "unsigned long
// long" (`byte` and `__int64` are type names here, which "unsigned" cannot qualify). A float or
// a double has no unsigned form, and the message library reads a character and a text only
// into `char`: the switch leaves those four as they are.
std::string declaredType(const StnField& field) {
  const int code = field.typeCode;
  const std::string type = kFieldTypes[code].cType;
  if (!field.isUnsigned || code == 0 || code == 3 || code == 4 || code == 13) return " " + type;
  if (code == 5) return "unsigned char";
  if (code >= 9 && code <= 12) return "unsigned long long";
  return "unsigned " + type;
}

std::string commentOf(const std::string& comment) {
  std::string c = comment;
  for (char& ch : c)
    if (ch == '\n' || ch == '\r') ch = ' ';   // a comment stays on its line
  if (c.compare(0, 2, "//") == 0) return c;
  return "// " + c;
}

std::string namesLine(int number, const std::string& name, bool cast) {
  return genFormatted([&](FILE* f) {
    genPrint(f, cast ? "        names[%d] = (char*)\"%s\";\n" : "        names[%d] = \"%s\";\n", number,
             lit(name).c_str());
  });
}

std::string messageNamesHeader(StnDefList& defs) {
  std::string t = "#ifndef MESSAGE_NAMES_H \n#define MESSAGE_NAMES_H \n\n#include <map> \n\n"
                  "class MessageNames { \n\n  private: \n     MessageNames() { \n";
  std::set<int> listed;
  for (const StnNameRecord& entry : defs.messageNames) {
    listed.insert(entry.number);
    StnDef* d = defs.findByNumber(entry.number);
    t += d ? namesLine(d->number, nameOf(d), true) : namesLine(entry.number, entry.name, true);
  }
  for (int i = 0; i < defs.list.count(); i++) {
    auto* d = static_cast<StnDef*>(defs.list.get(i));
    if (!listed.count(d->number)) t += namesLine(d->number, nameOf(d), true);
  }
  t += "   } \n\n   ~MessageNames () {} \n\n  public: \n   static void kill () { \n"
       "      if (msg_names != NULL) { \n        delete msg_names; \n        msg_names = NULL; \n     } \n     } \n\n"
       "     static const char* getName(unsigned short msgType) { \n        if (msg_names == NULL) { \n"
       "           msg_names = new MessageNames; \n        } \n"
       "        std::map<unsigned short, char*>::iterator it = msg_names->names.find(msgType); \n"
       "        if (it != msg_names->names.end()) \n           return msg_names->names.find(msgType)->second; \n"
       "        else return \"Not Identified\"; \n     } \n\n  private: \n"
       "     std::map<unsigned short, char*> names;  \n     static MessageNames *msg_names; \n}; \n\n"
       "// singleton initialisation to NULL  \nMessageNames* MessageNames::msg_names = NULL; \n\n"
       "#endif // MESSAGE_NAMES_H \n";
  return t;
}

std::string messageTypesHeader(StnDefList& defs) {
  std::string t = "\n#ifndef MESSAGE_TYPES_H \n#define MESSAGE_TYPES_H \n\n#include \"message.h\" \n\n";
  for (int i = 0; i < defs.list.count(); i++) t += genStanagMessageClass(*static_cast<StnDef*>(defs.list.get(i)));
  t += "#endif // MESSAGE_TYPES_H\n\n";
  return t;
}

std::string vehicleNamesHeader(StnDefList& defs) {
  std::string t = "#ifndef VEHICLE_NAMES_H \n#define VEHICLE_NAMES_H \n\n#include <map> \n\n"
                  "class VehicleNames { \n\nprivate: \n    VehicleNames() {\n";
  for (const StnNameRecord& entry : defs.vehicleNames) t += namesLine(entry.number, entry.name, true);
  t += "    } \n\n    ~VehicleNames () {} \n\npublic:\n    static void kill () { \n"
       "        if (vehicle_names != NULL) {\n           delete vehicle_names; \n           vehicle_names = NULL;\n"
       "        }\n    } \n\n    static const char* getName(unsigned short msgType) { \n"
       "        if (vehicle_names == NULL) {\n            vehicle_names = new VehicleNames; \n        }  \n"
       "        std::map<unsigned short, char*>::iterator it = vehicle_names->names.find(msgType); \n"
       "        if (it != vehicle_names->names.end()) \n"
       "            return vehicle_names->names.find(msgType)->second; \n        return \"Not Identified\"; \n"
       "    }  \n\nprivate: \n    static std::map<unsigned short, char*> names; \n"
       "    static VehicleNames *vehicle_names; \n}; \n\n// singleton initialisation to NULL \n"
       "VehicleNames *VehicleNames::vehicle_names = NULL;\n\n#endif // VEHICLE_NAMES_H \n";
  return t;
}

std::string countryNamesHeader(StnDefList& defs) {
  std::string t = "#ifndef COUNTRY_NAMES_H\n#define COUNTRY_NAMES_H\n\n#include <map> \n\n"
                  "class CountryNames { \n\nprivate: \n    CountryNames() { \n";
  for (const StnNameRecord& entry : defs.countryNames) t += namesLine(entry.number, entry.name, false);
  t += "    } \n\n    ~CountryNames () {} \npublic: \n    static void kill () { \n"
       "      if(country_names != NULL) { \n          delete country_names; \n          country_names = NULL; \n"
       "        } \n    } \n\n    static const char* getName(unsigned short msgType) { \n"
       "        if(country_names == NULL) { \n            country_names = new CountryNames; \n        } \n"
       "        std::map<unsigned short, char*>::iterator it = country_names->names.find(msgType); \n"
       "        if(it != country_names->names.end())\n"
       "            return country_names->names.find(msgType)->second; \n        return \"Not Identified\";\n"
       "    } \n\nprivate: \n    static std::map<unsigned short, char*> names;\n"
       "    static CountryNames *country_names;\n};\n\n// singleton initialisation to NULL \n"
       "CountryNames *CountryNames::country_names = NULL; \n\n#endif // COUNTRY_NAMES_H \n";
  return t;
}

std::string messageBuilderHeader(StnMsgList& stn) {
  stn.markUsedDefinitions();
  std::string t = "#ifndef MESSAGEBUILDER_H \n#define MESSAGEBUILDER_H \n\n#include <QtCore/QSharedPointer>\n\n"
                  "#include \"message_types.h\" \n#include \"data_types.h\"\n\n"
                  "static char iddversion[] = { '3', '0', 0, 0, 0, 0, 0 }; \n\n"
                  "class MessageBuilder \n{ \n  public: \n MessageBuilder(); \n\n"
                  " static QSharedPointer<Message>  get_msg(IddVersion ver, int type) \n { \n"
                  "    if (!memcmp(ver.data, iddversion, 7)) // check version \n    { \n       switch(type) { \n";
  for (int i = 0; i < stn.definitions.list.count(); i++) {
    StnDef* d = definitionAt(stn, i);
    if (d->used)
      t += genFormatted([&](FILE* f) {
        genPrint(f, "          case %d : return QSharedPointer<Message>(new %s); \n", d->number, nameOf(d));
      });
  }
  t += "       } \n    } \n    return QSharedPointer<Message> (); \n } \n};\n\n#endif // MESSAGEBUILDER_H \n";
  return t;
}

// ---- one message ------------------------------------------------------------------------------

void messageInit(StnMsg* m, FILE* f) {
  genPut(f, "//**********************************\n");
  genPrint(f, "int Stn%c_%s::init(int _phase, MData* _mdata)\n", letter(m), nameOf(m));
  genPut(f, "{\n   (void) _phase; (void) _mdata; \n   scenario = cvCurrentScenario;\n\n");
  putLines(f, genExpand(m->getInit()));
  genPut(f, "   return 0; \n} \n\n");
}

// ---- the manager ------------------------------------------------------------------------------

template <typename F>
void eachMessage(StnMsgList& stn, F fn) {
  for (int i = 0; i < stn.list.count(); i++) fn(messageAt(stn, i));
}

void managerClasses(StnMsgList& stn, FILE* f) {
  genPut(f, "// -------------------\ntypedef struct { \n  int   valid; \n  int   id; \n  char  name[NAME_SIZE];\n"
            "} StnTbl; \n\n\n\n//==================================\n"
            "class Cv_StnMsg : public Cv_Base, public Cv_CycleRate\n{\n  public:\n"
            "    Cv_StnMsg(int i): Cv_Base(i, TT_StnMsg), msg_id(0), db(NULL) {} \n\n"
            "    int   cond() override { return false; } \n"
            "    BaseItem* getDb() override { return db; } \n"
            "    int   rebuild() override { return 0; } \n"
            "    Net*  net(); \n\n  public: \n    int msg_id; \n    StnMsg* db; \n  private: \n}; \n\n"
            "inline Net* Cv_StnMsg::net() { return (Net*)Cv_Base::network; } \n\n");
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, 1); });
  genPut(f, "\n\n//====================================================\n"
            "class Stanag4586 : public QObject \n{\n  Q_OBJECT \n  public:\n"
            "    Stanag4586(); \n    ~Stanag4586(); \n\n"
            "    int  join(); \n    int  tic(); \n    int  quit(); \n       void build(); \n"
            "    void traceIt(int, const char*);\n    void send_disconnection_message();\n\n");
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, 113); });
  genPut(f, "\n  public slots: \n    void handle_msg(QSharedPointer<Message>, QHostAddress, unsigned short);\n\n"
            "  public:\n    MessageHandler* msg_handler; \n    Interface4586*  stanag_cpt; \n\n"
            "    QHostAddress    addressGroup;\n    QHostAddress    addressCucs; \n\n"
            "    unsigned short  portGroup; \n    unsigned short  portCucs; \n\n"
            "     bool trajectoryReceived; \n     int  vehicleId; \n     int  cucsId; \n     int  vsmId; \n"
            "     int  enabled; \n\n     StnMsgList* db; \n     DArray<Cv_StnMsg> items; \n\n"
            "  private:\n     StnTbl*    get4586Tbl(); \n     Cv_StnMsg* createMsg(int); \n\n    int  valid; \n}; \n");
}

void managerTables(StnMsgList& stn, FILE* f) {
  genPut(f, "\n\n//==================================\nStnTbl msg_tbl[] = {\n");
  int rows = 0;
  eachMessage(stn, [&](StnMsg* m) {
    if (m->off) return;
    genPrint(f, "\t{1, %d, \"%s\" },\n", m->id, lit(nameOf(m)).c_str());
    rows++;
  });
  genPut(f, "\t{0, 0, \"\" }\n};\n\n//**********************************\nStnTbl* Stanag4586::get4586Tbl()\n{\n"
            "   return msg_tbl;\n}\n\n//**********************************\nCv_StnMsg* Stanag4586::createMsg(int id)\n{\n");
  eachMessage(stn, [f](StnMsg* m) {
    if (!m->off) genPrint(f, "   if (id == %d) return new Stn%c_%s(%d);\n", m->id, letter(m), nameOf(m), m->id);
  });
  if (!rows) genPut(f, "   (void) id; \n");
  genPut(f, "   return NULL;\n}\n\n");
}

void managerBodies(StnMsgList& stn, FILE* f) {
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, 2); });
  genPut(f, "// ************************************************* \nStanag4586::Stanag4586() :\n"
            "   stanag_cpt(NULL), \n   portGroup(0), \n   portCucs(0), \n   trajectoryReceived(false), \n"
            "   vehicleId(-1), \n   cucsId(-1), \n   vsmId(-1), \n   enabled(1), \n   db(NULL), \n   valid(0) \n{ \n"
            "   msg_handler = new MessageHandler(this);\n\n   QObject::connect(msg_handler, \n"
            "                    SIGNAL(message_arrived(QSharedPointer<Message>, QHostAddress, unsigned short)),\n"
            "                    this, SLOT(handle_msg(QSharedPointer<Message>, QHostAddress, unsigned short)));\n\n"
            "   if (cvCurrentScenario != NULL) { \n"
            "      stanag_cpt = genPlayerComponent<Interface4586>(\"Interface4586\"); \n   } \n");
  genPrint(f, "   addressGroup.setAddress(QString(\"%s\")); \n", lit(stn.settings.address).c_str());
  genPrint(f, "   portGroup = %d; \n}\n\n", stn.settings.port);
  genPut(f, "// *************************************************\nStanag4586::~Stanag4586() \n{ \n"
            "   delete msg_handler; \n} \n\n");
  genPut(f, "// ************************************************* \nvoid Stanag4586::build() \n{ \n"
            " if (valid) return; \n Cv_Network* net = cv_rtc->networks; \n if (!net) return;\n"
            " Networks* db = net->db;\n StnTbl* obj_tbl = get4586Tbl();\n\n"
            " if (!obj_tbl || !db || db->stn.settings.off) return;\n\n"
            " for (int i=0; obj_tbl[i].valid; i++) { \n    StnTbl &obj = obj_tbl[i]; \n"
            "    Cv_StnMsg *msg = createMsg(obj.id);\n    if (!msg) return; \n\n    msg->id = obj.id; \n"
            "    StnMsg* db_obj = (StnMsg*) db->findByName(TT_StnMsg, obj.name); \n    if (db_obj) {  \n"
            "       msg->msg_id  = db_obj->definition ? db_obj->definition->number : 0; \n"
            "       msg->db      = db_obj; \n       msg->network = net; \n"
            "       if (db_obj->off) msg->disabled = 1; \n    }  \n    else { \n       char str[128]; \n"
            "        snprintf(str, sizeof str, \"Cannot build Stanag Message (%s)!\\n\", obj.name); \n"
            "        cv_rtc->inform(\"STANAG\", str); \n    }  \n    items.addElem(msg, UNIQ);  \n } \n"
            " valid = 1; \n} \n\n");
  genPut(f, "// *************************************************\nint Stanag4586::join() \n{  \n"
            "   if (msg_handler->join_group(addressGroup, portGroup)) return 1; \n   else return 0; \n}  \n\n");
  genPut(f, "// ************************************************* \nint Stanag4586::tic()\n{ \n"
            "   msg_handler->datagram_arrived(); \n   return 1;\n} \n\n");
  genPut(f, "// ************************************************* \nint Stanag4586::quit()\n{ \n"
            "   msg_handler->leave_group(addressGroup); \n   send_disconnection_message(); \n   return 1;\n}\n\n");
  genPut(f, "// ************************************************* \nvoid Stanag4586::send_disconnection_message()\n{ \n"
            "   if (addressCucs.toString() != \"\" && portCucs != 0) { \n"
            "      QSharedPointer<VSMAuthorisationResponse> response(new VSMAuthorisationResponse);\n"
            "      response->access_authorized = AccessAuthorized::RELINQUISH_HANDOVER;\n"
            "      msg_handler->send_msg(response, addressCucs, portCucs, vsmId, cucsId); \n"
            "      addressCucs.clear();\n      portCucs = 0;  \n   } \n} \n\n");
  genPut(f, "// ************************************************* \nvoid Stanag4586::traceIt(int val, const char* name) \n{ \n"
            "  if (cv_rtc->canMonitor() && cv_rtc->focusKind == EE_4586) { \n"
            "     if (val == 2 && cv_rtc->getCurrentTime() == ltrace) return; \n"
            "     else ltrace = cv_rtc->getCurrentTime(); // record last trace time\n     // trace now\n"
            "       rtMonitor.push((float) cv_rtc->getCurrentTime(),\n                     NSTNMSG, \n"
            "                      DNETWORK,\n");
  for (int i = 0; i < 4; i++) genPut(f, "                     \"\", \n");
  genPut(f, "                     name, \n                     val,\n                     \"\");\n  } \n}\n");
  genPut(f, "// ************************************************* \n// Process message depending on his type \n"
            "void Stanag4586::handle_msg(QSharedPointer<Message> message, QHostAddress address, unsigned short port) \n"
            "{ \n   if (!genStanagPeerAllowed(address, port)) return; \n"
            "   addressCucs = address; \n   portCucs = port;\n\n   switch (message->type()) \n   { \n");
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, 112); });
  genPut(f, "   } // switch\n} \n\n");
}

void managerEmit(Database& db, FILE* f, int section) {
  StnMsgList* stn = stanagOf(db);
  if (!stn || !genStanagLive(*stn)) return;
  const int edition = stn->settings.edition;
  switch (section) {
    case 0:
      if (edition == 2) genPut(f, "#include <4586/ed2/message_handler.h>\n");
      if (edition == 3) genPut(f, "#include <4586/ed3/message_handler.h>\n");
      genPut(f, "#include <4586/interface.h>\n\n#include <cv_stanag.h>\n");
      break;
    case 39:
      genPut(f, "// #include \"usergui.h\"  (no such header here: the engine's GUI link is its own)\n");
      break;
    case 1:
      managerClasses(*stn, f);
      break;
    case 111:
      managerTables(*stn, f);
      break;
    case 2:
      managerBodies(*stn, f);
      break;
    case 3:
      eachMessage(*stn, [f](StnMsg* m) { genStanagMessage(m, f, 3); });
      break;
    case GEN_NETWORK_ENTRIES:
      genPut(f, "   table.createStanag = []() -> Cv_StanagLink* { return new Cv_StanagOf<Stanag4586>; }; \n");
      break;
    default:
      break;
  }
  genStanagDefinitions(*stn, section);
}

// ---- names and checks ---------------------------------------------------------------------------

void stanagNames(Database& db, std::vector<GenName>& names, std::vector<GenCode>& codes) {
  StnMsgList* stn = stanagOf(db);
  if (!stn || !genStanagLive(*stn)) return;
  eachMessage(*stn, [&](StnMsg* m) {
    if (m->off) return;
    names.push_back({"STANAG 4586 message", nameOf(m), m->id, std::string("Stn") + letter(m) + "_" + nameOf(m)});
    names.push_back({"STANAG 4586 message", nameOf(m), m->id, ""});   // the slot "%s_msg" / "%s_tic"
    for (const char* text : {m->getInit(), m->getSource()})
      if (text && *text) codes.push_back({"STANAG 4586 message", nameOf(m), m->id, text});
  });
  for (int i = 0; i < stn->definitions.list.count(); i++) {
    StnDef* d = definitionAt(*stn, i);
    names.push_back({"STANAG 4586 definition", nameOf(d), d->id, ""});
    for (const StnField& field : d->fields)
      names.push_back({"STANAG 4586 definition", nameOf(d), d->id, field.name});
  }
}

std::string faultLine(const std::string& kind, const char* name, int id, const std::string& why) {
  return "Cannot generate: " + kind + " " + name + " (id " + std::to_string(id) + "): " + why;
}

// Field types outside the table and string fields without room; two definitions of one class
// name or one message number; a message class named like another.
void stanagChecks(Database& db, std::vector<std::string>& problems) {
  StnMsgList* stn = stanagOf(db);
  if (!stn || !genStanagLive(*stn)) return;
  std::map<std::string, int> classes;
  std::map<int, std::string> numbers;
  for (int i = 0; i < stn->definitions.list.count(); i++) {
    StnDef* d = definitionAt(*stn, i);
    const char* n = nameOf(d);
    for (const StnField& field : d->fields) {
      if (!genStanagFieldType(field.typeCode))
        problems.push_back(faultLine("STANAG 4586 definition", n, d->id,
                                     "the field " + field.name + " has the type code " +
                                         std::to_string(field.typeCode) + ", which no message class encodes"));
      else if (field.typeCode == 13 && field.size < 1)
        problems.push_back(faultLine("STANAG 4586 definition", n, d->id,
                                     "the text field " + field.name + " has the size " + std::to_string(field.size)));
    }
    for (const char* library : {"Message", "Buffer", "IddVersion", "MessageHandler", "Interface4586",
                                "VSMAuthorisationResponse", "AccessAuthorized", "MessageBuilder", "MessageNames",
                                "VehicleNames", "CountryNames", "Stanag4586", "Cv_StnMsg", "StnTbl"})
      if (std::string(n) == library)
        problems.push_back(faultLine("STANAG 4586 definition", n, d->id,
                                     "its class is named like the library's or the VSM's " + std::string(library)));
    if (!classes.emplace(n, d->id).second)
      problems.push_back(faultLine("STANAG 4586 definition", n, d->id,
                                   "its class is also that of definition id " + std::to_string(classes[n])));
    auto [at, fresh] = numbers.emplace(d->number, n);
    if (!fresh)
      problems.push_back(faultLine("STANAG 4586 definition", n, d->id,
                                   "its message number " + std::to_string(d->number) + " is also that of " +
                                       at->second));
  }
  eachMessage(*stn, [&](StnMsg* m) {
    if (m->off) return;
    const std::string cls = std::string("Stn") + letter(m) + "_" + nameOf(m);
    if (!classes.emplace(cls, m->id).second)
      problems.push_back(faultLine("STANAG 4586 message", nameOf(m), m->id, "its class \"" + cls + "\" is taken"));
    if (received(m) && !m->definition)
      problems.push_back(faultLine("STANAG 4586 message", nameOf(m), m->id, "a received message needs its definition"));
  });
}

}  // namespace

const StanagFieldType* genStanagFieldType(int code) { return code >= 0 && code <= 13 ? &kFieldTypes[code] : nullptr; }

bool genStanagLive(StnMsgList& stn) { return stn.definitions.list.count() > 0 && !stn.settings.off; }

std::string genStanagMessageClass(StnDef& def) {
  const char* n = nameOf(&def);
  std::string t = genFormatted([&](FILE* f) {
    genPut(f, "// ============================================================== \n");
    genPrint(f, "class %s : public Message \n{ \n  public: \n  %s() { \n", n, n);
    genPut(f, "    // set msg version \n    memset(msg_version.data, 0, 7); \n    msg_version.data[0] = '3'; \n"
              "    msg_version.data[1] = '0'; \n    // set msg_type \n");
    genPrint(f, "    msg_type = %d; \n", def.number);
    for (const StnField& field : def.fields)
      if (field.typeCode == 13) genPrint(f, "    memset(%s, 0, %d);\n", field.name.c_str(), field.size);
    genPut(f, "  } \n\n  void encode(Buffer & b) { \n");
    for (const StnField& field : def.fields)
      if (const StanagFieldType* type = genStanagFieldType(field.typeCode))
        genPut(f, formatted(type->encoder, field.name));
    genPut(f, "  } \n\n  bool decode(Buffer & b) { \n    // range check is omitted here \n");
    for (const StnField& field : def.fields)
      if (const StanagFieldType* type = genStanagFieldType(field.typeCode))
        genPut(f, formatted(type->decoder, field.name));
    genPut(f, "    return true; \n  } \n\n");
    for (const StnField& field : def.fields) {
      if (!genStanagFieldType(field.typeCode)) continue;
      const std::string type = declaredType(field);
      if (field.typeCode == 13)
        genPrint(f, "  %s %s[%d]; ", type.c_str(), field.name.c_str(), field.size);
      else
        genPrint(f, "  %s %s; ", type.c_str(), field.name.c_str());
      if (!field.comment.empty()) genPut(f, commentOf(field.comment));
      genPut(f, "\n");
    }
    genPrint(f, "}; // %s\n\n", n);
  });
  return t;
}

void genStanagDefinitions(StnMsgList& stn, int section) {
  if (section != 1 || stn.definitions.list.count() == 0) return;
  const int edition = stn.settings.edition;
  if (edition != 2 && edition != 3) {
    genNote("STANAG 4586: edition " + std::to_string(edition) +
            " has no message-set headers (editions 2 and 3 have); none are written");
    return;
  }
  const std::string dir = "include/4586/ed" + std::to_string(edition) + "/";
  StnDefList& defs = stn.definitions;
  genSideFile(dir + "message_names.h", messageNamesHeader(defs));
  genSideFile(dir + "message_types.h", messageTypesHeader(defs));
  genSideFile(dir + "vehicle_names.h", vehicleNamesHeader(defs));
  if (edition == 3) genSideFile(dir + "country_names.h", countryNamesHeader(defs));
  genSideFile(dir + "message_builder.h", messageBuilderHeader(stn));
}

void genStanagMessage(StnMsg* m, FILE* f, int section) {
  if (!m || m->off) return;
  const char* n = nameOf(m);
  const char c = letter(m);
  switch (section) {
    case 1:
      genPut(f, "\n\n//==================================\n");
      genPrint(f, "class Stn%c_%s : public Cv_StnMsg\n{\n  public:\n", c, n);
      genPrint(f, "    Stn%c_%s() : Cv_StnMsg(0) { init(INIT, NULL); } \n", c, n);
      genPrint(f, "    Stn%c_%s(int id) : Cv_StnMsg(id) {}  \n", c, n);
      genPrint(f, "    ~Stn%c_%s() { init(CLEAN, NULL); } \n\n", c, n);
      genPut(f, "    int  init(int _phase, MData*) override;\n    int  tic() override { return 0; }\n"
                "    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }\n"
                "    void handle_msg(QSharedPointer<Message>); \n  public: \n  private: \n}; \n\n");
      break;
    case 113:
      if (received(m))
        genPrint(f, "    void %s_msg(QSharedPointer<%s>, QHostAddress, unsigned short); \n", n, definitionName(m));
      else
        genPrint(f, "    void %s_tic(QSharedPointer<Message>, QHostAddress, unsigned short); \n", n);
      break;
    case 112:
      if (!received(m)) break;
      genPrint(f, "      case %d : { // %s\n", definitionNumber(m), definitionName(m));
      genPrint(f, "         QSharedPointer<%s> msg = qSharedPointerDynamicCast<%s>(message); \n", definitionName(m),
               definitionName(m));
      genPrint(f, "         traceIt(2, \"%s\"); \n", lit(n).c_str());
      genPrint(f, "         %s_msg(msg, address, port); \n      } break; \n", n);
      break;
    case 3:
      genPut(f, "// ************************************************* \n");
      if (received(m)) {
        genPrint(f, "// Process %s message \n", definitionName(m));
        genPrint(f, "void Stanag4586::%s_msg(QSharedPointer<%s> message, QHostAddress address, unsigned short port) \n",
                 n, definitionName(m));
      } else {
        genPrint(f, "// Send %s message \n", definitionName(m));
        genPrint(f, "void Stanag4586::%s_tic(QSharedPointer<Message> msg, QHostAddress address, unsigned short port) \n",
                 n);
      }
      genPrint(f, "{ \n %s (void) address; (void) port; \n if (!genEngineRunning()) return; \n",
               received(m) ? "(void) message;" : "(void) msg;");
      putLines(f, genExpand(m->getSource()));
      if (received(m) && !m->eventName.empty())
        genPrint(f, " cv_rtc->raiseNamedToAll(\"%s\", TK_Scenario); \n", lit(m->eventName).c_str());
      genPut(f, "} \n\n");
      messageInit(m, f);
      break;
    default:
      break;
  }
}

void genStanagManager(Database& db, FILE* f, int section) { managerEmit(db, f, section); }

void registerStanagFamily() {
  registerFamily(GF_Stanag, managerEmit, stanagNames);
  registerFamilyCheck(GF_Stanag, stanagChecks);
}
