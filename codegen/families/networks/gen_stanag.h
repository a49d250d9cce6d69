// The STANAG 4586 family: the generated VSM (`Stanag4586`, a Qt object over the message-handler
// library), the runtime messages `Cv_StnMsg` and "Stn%c_%s", the message table and factory,
// and the message-set headers of the database's definitions (message_names.h, message_types.h,
// vehicle_names.h, country_names.h, message_builder.h), written into the generation folder's
// include/4586/ed<edition>. The engine dialect of this text is in codegen/README.md.
#pragma once

#include "codegen/driver/gen_families.h"
#include <cstdio>
#include <string>

#include "codegen/driver/gen_section.h"

class Database;
class StnMsg;
class StnMsgList;
class StnDef;

// The manager's sections (Includes, ClassDecl, Tables, Bodies, IntfGlobals, StanagTable and
// NetworkEntries), reached from the network family and (IntfGlobals, CodeGlobals) from the
// driver; a manager without definitions or disabled writes nothing.
void genStanagManager(Database& db, FILE* f, GenSection section);

// True when the definition list holds a definition and the manager is not disabled.
bool genStanagLive(StnMsgList& stn);

// One message's sections (ClassDecl, Tables, Bodies, StanagHandlerCases, StanagSlotDecl); a
// switched-off message writes nothing.
void genStanagMessage(StnMsg* msg, FILE* f, GenSection section);

// The definition list's section: ClassDecl writes the message-set headers (as side files of the
// generation); every other section writes nothing.
void genStanagDefinitions(StnMsgList& stn, GenSection section);

// One definition's message class (the body of message_types.h for it).
std::string genStanagMessageClass(StnDef& def);

// The field type table: the message buffer's encoder and decoder functions ("push_int16",
// "read_int16") and the declared C type of a type code 0 to 13 (null outside).
struct StanagFieldType {
  const char* push;
  const char* read;
  const char* cType;
};
const StanagFieldType* genStanagFieldType(int code);

// The family of STANAG 4586.
extern const GenFamilyEntry kStanagFamily;
