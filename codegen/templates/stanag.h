// The fixed text of the STANAG 4586 family (the VSM class Stanag4586, the runtime messages, the
// message-set headers), with its named slots (codegen/text/gen_template.h).
// A table row's leading tab is spelt "\t" ahead of the raw string.
#pragma once

// ---- a runtime message: init, the base class, the VSM class, msg_tbl and createMsg, the VSM's
// bodies
constexpr const char kStanagLineEnd[] = R"(
)";

// Belongs between kStanagMessageBuilderHead and its tail, inside the switch of get_msg(). It
// returns at once and so needs no break. Two rows with the same number would be duplicate case
// labels and would not compile.
constexpr const char kStanagBuilderCase[] = R"(          case @number@ : return QSharedPointer<Message>(new @name@); 
)";

// Opens init() and sets scenario before the code that follows, in whichever phase init() is
// called, so that code can rely on it. kStanagMessageInitTail must close the function.
constexpr const char kStanagMessageInitHead[] = R"(//**********************************
int Stn@letter@_@name@::init(int _phase, MData* _mdata)
{
   (void) _phase; (void) _mdata; 
   scenario = cvCurrentScenario;

)";

constexpr const char kStanagMessageInitTail[] = R"(   return 0; 
} 

)";

// A StnTbl row with valid 0 ends a table. In Cv_StnMsg, id is the row's id from msg_tbl, while
// msg_id is the number of the message definition; build() fills msg_id and db, which are 0 and
// NULL until then. The name has to fit in NAME_SIZE with its terminating zero, or the table does
// not compile.
constexpr const char kStanagMessageBase[] = R"(// -------------------
typedef struct { 
  int   valid; 
  int   id; 
  char  name[NAME_SIZE];
} StnTbl; 



//==================================
class Cv_StnMsg : public Cv_Base, public Cv_CycleRate
{
  public:
    Cv_StnMsg(int i): Cv_Base(i, TT_StnMsg), msg_id(0), db(NULL) {} 

    int   cond() override { return false; } 
    BaseItem* getDb() override { return db; } 
    int   rebuild() override { return 0; } 
    Net*  net(); 

  public: 
    int msg_id; 
    StnMsg* db; 
  private: 
}; 

inline Net* Cv_StnMsg::net() { return (Net*)Cv_Base::network; } 

)";

// Leaves the class open for further member declarations ahead of kStanagVsmClassTail. Q_OBJECT
// means the emitted class has to go through Qt's moc, which the signal and slot connection in the
// constructor depends on.
constexpr const char kStanagVsmClassHead[] = R"(

//====================================================
class Stanag4586 : public QObject 
{
  Q_OBJECT 
  public:
    Stanag4586(); 
    ~Stanag4586(); 

    int  join(); 
    int  tic(); 
    int  quit(); 
       void build(); 
    void traceIt(int, const char*);
    void send_disconnection_message();

)";

// handle_msg has to stay under "public slots" with exactly these parameter types: the constructor
// connects it by its signature as text, so a mismatch shows up at run time and not when compiling.
// The private valid flag is what makes build() run its loop once.
constexpr const char kStanagVsmClassTail[] = R"(
  public slots: 
    void handle_msg(QSharedPointer<Message>, QHostAddress, unsigned short);

  public:
    MessageHandler* msg_handler; 
    Interface4586*  stanag_cpt; 

    QHostAddress    addressGroup;
    QHostAddress    addressCucs; 

    unsigned short  portGroup; 
    unsigned short  portCucs; 

     bool trajectoryReceived; 
     int  vehicleId; 
     int  cucsId; 
     int  vsmId; 
     int  enabled; 

     StnMsgList* db; 
     DArray<Cv_StnMsg> items; 

  private:
     StnTbl*    get4586Tbl(); 
     Cv_StnMsg* createMsg(int); 

    int  valid; 
}; 
)";

constexpr const char kStanagTableHead[] = R"(

//==================================
StnTbl msg_tbl[] = {
)";

// The id must have a case in createMsg(), since build() stops at the first row whose id gives
// NULL. The literal is the name that build() looks up in the database, and it has to arrive
// already escaped for a C string.
constexpr const char kStanagTableRow[] = "\t" R"({1, @id@, "@literal@" },
)";

// The row with valid 0 ends the loop in build(). The text then leaves createMsg() open for the
// factory cases, and kStanagFactoryEnd closes it.
constexpr const char kStanagTableEndAndFactory[] = "\t" R"({0, 0, "" }
};

//**********************************
StnTbl* Stanag4586::get4586Tbl()
{
   return msg_tbl;
}

//**********************************
Cv_StnMsg* Stanag4586::createMsg(int id)
{
)";

// Calls the constructor that takes an id, which does not run init(); in kStanagMessageClass the
// default constructor is the one that calls init(INIT, NULL).
constexpr const char kStanagFactoryCase[] = R"(   if (id == @id@) return new Stn@letter@_@name@(@id@);
)";

// For a factory without cases, where the parameter id would otherwise be reported as unused.
constexpr const char kStanagFactoryUnused[] = R"(   (void) id; 
)";

constexpr const char kStanagFactoryEnd[] = R"(   return NULL;
}

)";

// build() does nothing until a network with STANAG switched on exists, and leaves valid at 0 in
// that case so that a later call can try again. A message missing from the database is reported
// but still added to items, with db NULL. send_disconnection_message() clears the peer's address
// and port after sending, so a second call sends nothing. In traceIt(), val 2 is traced once per
// time value: of two messages at time 4.0, the second finds ltrace at 4.0 and returns. The text
// ends inside the argument list of push(), which kStanagTraceTailAndHandler completes.
constexpr const char kStanagVsmBodies[] = R"(// ************************************************* 
Stanag4586::Stanag4586() :
   stanag_cpt(NULL), 
   portGroup(0), 
   portCucs(0), 
   trajectoryReceived(false), 
   vehicleId(-1), 
   cucsId(-1), 
   vsmId(-1), 
   enabled(1), 
   db(NULL), 
   valid(0) 
{ 
   msg_handler = new MessageHandler(this);

   QObject::connect(msg_handler, 
                    SIGNAL(message_arrived(QSharedPointer<Message>, QHostAddress, unsigned short)),
                    this, SLOT(handle_msg(QSharedPointer<Message>, QHostAddress, unsigned short)));

   if (cvCurrentScenario != NULL) { 
      stanag_cpt = genPlayerComponent<Interface4586>("Interface4586"); 
   } 
   addressGroup.setAddress(QString("@addressLiteral@")); 
   portGroup = @port@; 
}

// *************************************************
Stanag4586::~Stanag4586() 
{ 
   delete msg_handler; 
} 

// ************************************************* 
void Stanag4586::build() 
{ 
 if (valid) return; 
 Cv_Network* net = cv_rtc->networks; 
 if (!net) return;
 Networks* db = net->db;
 StnTbl* obj_tbl = get4586Tbl();

 if (!obj_tbl || !db || db->stn.settings.off) return;

 for (int i=0; obj_tbl[i].valid; i++) { 
    StnTbl &obj = obj_tbl[i]; 
    Cv_StnMsg *msg = createMsg(obj.id);
    if (!msg) return; 

    msg->id = obj.id; 
    StnMsg* db_obj = (StnMsg*) db->findByName(TT_StnMsg, obj.name); 
    if (db_obj) {  
       msg->msg_id  = db_obj->definition ? db_obj->definition->number : 0; 
       msg->db      = db_obj; 
       msg->network = net; 
       if (db_obj->off) msg->disabled = 1; 
    }  
    else { 
       char str[128]; 
        snprintf(str, sizeof str, "Cannot build Stanag Message (%s)!\n", obj.name); 
        cv_rtc->inform("STANAG", str); 
    }  
    items.addElem(msg, UNIQ);  
 } 
 valid = 1; 
} 

// *************************************************
int Stanag4586::join() 
{  
   if (msg_handler->join_group(addressGroup, portGroup)) return 1; 
   else return 0; 
}  

// ************************************************* 
int Stanag4586::tic()
{ 
   msg_handler->datagram_arrived(); 
   return 1;
} 

// ************************************************* 
int Stanag4586::quit()
{ 
   msg_handler->leave_group(addressGroup); 
   send_disconnection_message(); 
   return 1;
}

// ************************************************* 
void Stanag4586::send_disconnection_message()
{ 
   if (addressCucs.toString() != "" && portCucs != 0) { 
      QSharedPointer<VSMAuthorisationResponse> response(new VSMAuthorisationResponse);
      response->access_authorized = AccessAuthorized::RELINQUISH_HANDOVER;
      msg_handler->send_msg(response, addressCucs, portCucs, vsmId, cucsId); 
      addressCucs.clear();
      portCucs = 0;  
   } 
} 

// ************************************************* 
void Stanag4586::traceIt(int val, const char* name) 
{ 
  if (cv_rtc->canMonitor() && cv_rtc->focusKind == EE_4586) { 
     if (val == 2 && cv_rtc->getCurrentTime() == ltrace) return; 
     else ltrace = cv_rtc->getCurrentTime(); // record last trace time
     // trace now
       rtMonitor.push((float) cv_rtc->getCurrentTime(),
                     NSTNMSG, 
                      DNETWORK,
)";

// An optional extra argument of push(), emitted between DNETWORK and name. Whether it belongs
// there depends on the parameter list of the push() that the output is compiled against.
constexpr const char kStanagTraceEmptyArg[] = R"(                     "", 
)";

// Completes push() and traceIt(), then opens handle_msg() and its switch. The peer check comes
// before addressCucs and portCucs are stored, so a refused sender cannot change where
// send_disconnection_message() sends its reply.
constexpr const char kStanagTraceTailAndHandler[] = R"(                     name, 
                     val,
                     "");
  } 
}
// ************************************************* 
// Process message depending on his type 
void Stanag4586::handle_msg(QSharedPointer<Message> message, QHostAddress address, unsigned short port) 
{ 
   if (!genStanagPeerAllowed(address, port)) return; 
   addressCucs = address; 
   portCucs = port;

   switch (message->type()) 
   { 
)";

// The switch has no default: a message type without a case is ignored, though its sender has by
// then become the current peer.
constexpr const char kStanagHandlerEnd[] = R"(   } // switch
} 

)";

constexpr const char kStanagEd2Include[] = R"(#include <4586/ed2/message_handler.h>
)";

constexpr const char kStanagEd3Include[] = R"(#include <4586/ed3/message_handler.h>
)";

constexpr const char kStanagIncludes[] = R"(#include <4586/interface.h>

#include <cv_stanag.h>
)";

constexpr const char kStanagGuiNote[] = R"(// #include "usergui.h"  (no such header here: the engine's GUI link is its own)
)";

// The lambda captures nothing, so it does not depend on any object living on after the table is
// filled. A call hands its caller a new link object.
constexpr const char kStanagEntry[] = R"(   table.createStanag = []() -> Cv_StanagLink* { return new Cv_StanagOf<Stanag4586>; }; 
)";

// ---- a definition's message class (message_types.h)
constexpr const char kStanagClassHead[] = R"(// ============================================================== 
class @name@ : public Message 
{ 
  public: 
  @name@() { 
    // set msg version 
    memset(msg_version.data, 0, 7); 
    msg_version.data[0] = '3'; 
    msg_version.data[1] = '0'; 
    // set msg_type 
    msg_type = @number@; 
)";

// Goes into the constructor, after kStanagClassHead, because a plain array member starts with
// undefined content. The size must be the one given to kStanagTextField; memset counts bytes, so
// the two agree for one-byte element types.
constexpr const char kStanagTextClear[] = R"(    memset(@name@, 0, @size@);
)";

// The first brace closes the constructor, so the text clears must come before this and the encode
// lines after it.
constexpr const char kStanagEncodeHead[] = R"(  } 

  void encode(Buffer & b) { 
)";

// Closes encode() and opens decode(); the decode lines follow.
constexpr const char kStanagDecodeHead[] = R"(  } 

  bool decode(Buffer & b) { 
    // range check is omitted here 
)";

// Reached when no decode line has returned false. The class itself stays open for its fields,
// until kStanagClassEnd.
constexpr const char kStanagDecodeTail[] = R"(    return true; 
  } 

)";

// Has no line end, so more text can follow on the field's line; the line has to be ended
// separately, as it does for kStanagField.
constexpr const char kStanagTextField[] = R"(  @type@ @name@[@size@]; )";

constexpr const char kStanagField[] = R"(  @type@ @name@; )";

constexpr const char kStanagClassEnd[] = R"(}; // @name@

)";

// ---- a runtime message "Stn<R|E>_<name>": class, slot declaration, handler case and slot body
constexpr const char kStanagMessageClass[] = R"(

//==================================
class Stn@letter@_@name@ : public Cv_StnMsg
{
  public:
    Stn@letter@_@name@() : Cv_StnMsg(0) { init(INIT, NULL); } 
    Stn@letter@_@name@(int id) : Cv_StnMsg(id) {}  
    ~Stn@letter@_@name@() { init(CLEAN, NULL); } 

    int  init(int _phase, MData*) override;
    int  tic() override { return 0; }
    void react(Event* evt) { setEvent(evt); tic(); clearEvent(); }
    void handle_msg(QSharedPointer<Message>); 
  public: 
  private: 
}; 

)";

// Name and parameter types must match kStanagReceivedHead and the call in kStanagHandlerCase. The
// slot takes the definition's own class, whereas an emitted message's slot takes the base class
// Message.
constexpr const char kStanagReceivedDecl[] = R"(    void @name@_msg(QSharedPointer<@definition@>, QHostAddress, unsigned short); 
)";

constexpr const char kStanagEmittedDecl[] = R"(    void @name@_tic(QSharedPointer<Message>, QHostAddress, unsigned short); 
)";

// The dynamic cast turns the base pointer into the definition's class and gives a null pointer if
// the object is of another class. The trace uses val 2, so it is subject to the once per time
// value rule in traceIt().
constexpr const char kStanagHandlerCase[] = R"(      case @number@ : { // @definition@
         QSharedPointer<@definition@> msg = qSharedPointerDynamicCast<@definition@>(message); 
         traceIt(2, "@literal@"); 
         @name@_msg(msg, address, port); 
      } break; 
)";

constexpr const char kStanagRule[] = R"(// ************************************************* 
)";

// The first parameter is called message here but msg in kStanagEmittedHead, so body code and the
// unused-argument text must use the name that fits the head.
constexpr const char kStanagReceivedHead[] = R"(// Process @definition@ message 
void Stanag4586::@name@_msg(QSharedPointer<@definition@> message, QHostAddress address, unsigned short port) 
)";

constexpr const char kStanagEmittedHead[] = R"(// Send @definition@ message 
void Stanag4586::@name@_tic(QSharedPointer<Message> msg, QHostAddress address, unsigned short port) 
)";

// Code placed after this text runs only while the engine runs; the slot returns before it
// otherwise.
constexpr const char kStanagSlotBodyHead[] = R"({ 
 @unusedArg@ (void) address; (void) port; 
 if (!genEngineRunning()) return; 
)";

// Has to follow kStanagSlotBodyHead, so that no event is raised while the engine is stopped.
constexpr const char kStanagRaiseEvent[] = R"( cv_rtc->raiseNamedToAll("@eventLiteral@", TK_Scenario); 
)";

constexpr const char kStanagSlotBodyEnd[] = R"(} 

)";
// ---- the message-set headers
constexpr const char kStanagNameCastRow[] = R"~(        names[@number@] = (char*)"@literal@";
)~";

// Assigns through the map's index operator, so a repeated number keeps the last name: rows 7 "A"
// and 7 "B" make getName(7) return "B".
constexpr const char kStanagNameRow[] = R"(        names[@number@] = "@literal@";
)";

// Ends inside the private constructor, where the name rows go. Being private, it leaves getName()
// as the way an instance comes into being.
constexpr const char kStanagMessageNamesHead[] = R"(#ifndef MESSAGE_NAMES_H 
#define MESSAGE_NAMES_H 

#include <map> 

class MessageNames { 

  private: 
     MessageNames() { 
)";

// The first getName() creates the instance and thereby fills the map; kill() deletes it and resets
// the pointer, so a later getName() builds it again. Returned names are string literals and
// outlive kill(). The static pointer is defined in the header itself, so the header may be
// included in just one source file of a program, or the linker finds the symbol twice.
constexpr const char kStanagMessageNamesTail[] = R"(   } 

   ~MessageNames () {} 

  public: 
   static void kill () { 
      if (msg_names != NULL) { 
        delete msg_names; 
        msg_names = NULL; 
     } 
     } 

     static const char* getName(unsigned short msgType) { 
        if (msg_names == NULL) { 
           msg_names = new MessageNames; 
        } 
        std::map<unsigned short, char*>::iterator it = msg_names->names.find(msgType); 
        if (it != msg_names->names.end()) 
           return msg_names->names.find(msgType)->second; 
        else return "Not Identified"; 
     } 

  private: 
     std::map<unsigned short, char*> names;  
     static MessageNames *msg_names; 
}; 

// singleton initialisation to NULL  
MessageNames* MessageNames::msg_names = NULL; 

#endif // MESSAGE_NAMES_H 
)";

// Includes message.h first because the message classes that follow derive from Message, which must
// be complete by then.
constexpr const char kStanagMessageTypesHead[] = R"(
#ifndef MESSAGE_TYPES_H 
#define MESSAGE_TYPES_H 

#include "message.h" 

)";

constexpr const char kStanagMessageTypesTail[] = R"(#endif // MESSAGE_TYPES_H

)";

constexpr const char kStanagVehicleNamesHead[] = R"(#ifndef VEHICLE_NAMES_H 
#define VEHICLE_NAMES_H 

#include <map> 

class VehicleNames { 

private: 
    VehicleNames() {
)";

// Closes the constructor around the vehicle rows. An unknown number gives the text "Not
// Identified" and not NULL, so callers can print the result without a test.
constexpr const char kStanagVehicleNamesTail[] = R"(    } 

    ~VehicleNames () {} 

public:
    static void kill () { 
        if (vehicle_names != NULL) {
           delete vehicle_names; 
           vehicle_names = NULL;
        }
    } 

    static const char* getName(unsigned short msgType) { 
        if (vehicle_names == NULL) {
            vehicle_names = new VehicleNames; 
        }  
        std::map<unsigned short, char*>::iterator it = vehicle_names->names.find(msgType); 
        if (it != vehicle_names->names.end()) 
            return vehicle_names->names.find(msgType)->second; 
        return "Not Identified"; 
    }  

private: 
    static std::map<unsigned short, char*> names; 
    static VehicleNames *vehicle_names; 
}; 

// singleton initialisation to NULL 
VehicleNames *VehicleNames::vehicle_names = NULL;

#endif // VEHICLE_NAMES_H 
)";

constexpr const char kStanagCountryNamesHead[] = R"(#ifndef COUNTRY_NAMES_H
#define COUNTRY_NAMES_H

#include <map> 

class CountryNames { 

private: 
    CountryNames() { 
)";

// Follows the country rows and works like the vehicle names: created on first use, dropped by
// kill(), with "Not Identified" for a number that has no row.
constexpr const char kStanagCountryNamesTail[] = R"(    } 

    ~CountryNames () {} 
public: 
    static void kill () { 
      if(country_names != NULL) { 
          delete country_names; 
          country_names = NULL; 
        } 
    } 

    static const char* getName(unsigned short msgType) { 
        if(country_names == NULL) { 
            country_names = new CountryNames; 
        } 
        std::map<unsigned short, char*>::iterator it = country_names->names.find(msgType); 
        if(it != country_names->names.end())
            return country_names->names.find(msgType)->second; 
        return "Not Identified";
    } 

private: 
    static std::map<unsigned short, char*> names;
    static CountryNames *country_names;
};

// singleton initialisation to NULL 
CountryNames *CountryNames::country_names = NULL; 

#endif // COUNTRY_NAMES_H 
)";

// The version check compares seven bytes, '3', '0' and five zeros, the same value that
// kStanagClassHead puts into msg_version; a change to one needs the other. A version of '3', '0',
// '1' differs in the third byte and gets no message. get_msg() is static, so no MessageBuilder
// object is needed.
constexpr const char kStanagMessageBuilderHead[] = R"(#ifndef MESSAGEBUILDER_H 
#define MESSAGEBUILDER_H 

#include <QtCore/QSharedPointer>

#include "message_types.h" 
#include "data_types.h"

static char iddversion[] = { '3', '0', 0, 0, 0, 0, 0 }; 

class MessageBuilder 
{ 
  public: 
 MessageBuilder(); 

 static QSharedPointer<Message>  get_msg(IddVersion ver, int type) 
 { 
    if (!memcmp(ver.data, iddversion, 7)) // check version 
    { 
       switch(type) { 
)";

// Another version and a type without a case both end here with a null pointer, so callers must
// test the result before using it.
constexpr const char kStanagMessageBuilderTail[] = R"(       } 
    } 
    return QSharedPointer<Message> (); 
 } 
};

#endif // MESSAGEBUILDER_H 
)";

// Emit these in the same field order as the decode lines, with the push and read of a field
// handling the same type, so that decode() can read back what encode() wrote.
constexpr const char kStanagEncodeLine[] = R"(    b.@push@(@field@);
)";

// The first read that fails ends decode() with false. With three fields and a failure at the
// second, the first already holds its new value and the third is untouched, so a message that
// failed to decode may be partly filled.
constexpr const char kStanagDecodeLine[] = R"(    if (!b.@read@(@field@)) return false;
)";

