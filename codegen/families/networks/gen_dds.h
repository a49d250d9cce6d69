// The DDS family: the topics' classes "DdsTopic_%s", the manager's class `DdsMgr`, the topic
// table and factory and the generated entry's lines, written at the DDS manager's place of
// the network emitter; and the database's DDS data types written as IDL ("<N>_dds.idl"),
// which the generated CMake file hands to idlc.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "codegen/driver/gen_section.h"

class Database;

// The DDS manager's sections, called by the network emitter at the manager's place of each
// section (Includes, ClassDecl, Tables, Bodies, FirstIncludes, TypeDefs, DdsTopicTable the
// table step, NetInit inside `Net::init`, NetworkEntries). The manager is live when it is on
// and holds a topic that is on; otherwise it writes nothing. Live: Includes the includes and
// each topic's include text; ClassDecl `class DdsMgr : public Cv_DdsMgr {};`, the table's and
// factory's declarations and the topic classes; DdsTopicTable the topic table
// "dds_topic_tbl"; Tables its accessor, the factory and the topics' `react`; Bodies the topics'
// `init` and `tic`; NetworkEntries the entry's manager, table and factory. FirstIncludes,
// TypeDefs and NetInit write nothing.
void genDdsManager(Database& db, FILE* f, GenSection section);

// True when the database's DDS manager is live (see genDdsManager).
bool genDdsLive(Database& db);
// True when the generation writes "<N>_dds.idl": the manager is live and holds a structured
// type, an enumeration or a union.
bool genDdsWritesIdl(Database& db);

// The IDL text of the database's DDS data types (structured types, enumerations, unions) in
// a module "Dds", each after the types it uses; "" when the manager is not live or holds no
// type. False, with one line "Cannot generate: DDS type ..." per fault in problems, when a
// field names a type the list does not hold (or one of another kind), a name
// is one IDL cannot take (no identifier, a keyword, two names of one scope equal but for
// case), a kind has no IDL form here (wchar, wstring, long double, fixed), a union member
// does not hold exactly one field, or types use each other in a circle.
bool genDdsIdl(Database& db, std::string& idl, std::vector<std::string>& problems);
