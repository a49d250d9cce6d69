// The STANAG 4586 family: the VSM class `Stanag4586` (joined to the manager's group through the
// message handler, answering the control station's messages, building the runtime messages
// from the message table), the runtime messages "Stn%c_%s" ('R' received, 'E' emitted) on
// `Cv_StnMsg`, the table `msg_tbl` with the factory, the entry line, and the message-set
// headers of the definitions. The engine dialect of this text is in codegen/README.md.
#include "codegen/families/networks/gen_stanag.h"
#include "codegen/driver/gen_context.h"

#include <map>
#include <set>
#include <vector>

#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "codegen/driver/gen_section.h"
#include "codegen/families/networks/gen_networks.h"
#include "codegen/templates/stanag.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "database/database.h"
#include "networks/networks.h"
#include "networks/stanag/stn_def.h"
#include "networks/stanag/stn_msg.h"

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
  if (!text.empty() && text.back() != '\n') genEmit(f, kStanagLineEnd);
}

const StanagFieldType kFieldTypes[14] = {
    {"push_byte", "read_byte", "char"},
    {"push_int16", "read_int16", "short"},
    {"push_int32", "read_int32", "int"},
    {"push_float", "read_float", "float"},
    {"push_double", "read_double", "double"},
    {"push_int8", "read_int8", "byte"},
    {"push_int16", "read_int16", "short"},
    {"push_int24", "read_int24", "int"},
    {"push_int32", "read_int32", "int"},
    {"push_int40", "read_int40", "__int64"},
    {"push_int48", "read_int48", "__int64"},
    {"push_int56", "read_int56", "__int64"},
    {"push_int64", "read_int64", "__int64"},
    {"push_string", "read_string", "char"},
};

// ---- the message-set headers ----------------------------------------------------------------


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
  return genFill(cast ? kStanagNameCastRow : kStanagNameRow, {{"number", number}, {"literal", lit(name)}});
}

std::string messageNamesHeader(StnDefList& defs) {
  std::string t = kStanagMessageNamesHead;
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
  t += kStanagMessageNamesTail;
  return t;
}

std::string messageTypesHeader(StnDefList& defs) {
  std::string t = kStanagMessageTypesHead;
  for (int i = 0; i < defs.list.count(); i++) t += genStanagMessageClass(*static_cast<StnDef*>(defs.list.get(i)));
  t += kStanagMessageTypesTail;
  return t;
}

std::string vehicleNamesHeader(StnDefList& defs) {
  std::string t = kStanagVehicleNamesHead;
  for (const StnNameRecord& entry : defs.vehicleNames) t += namesLine(entry.number, entry.name, true);
  t += kStanagVehicleNamesTail;
  return t;
}

std::string countryNamesHeader(StnDefList& defs) {
  std::string t = kStanagCountryNamesHead;
  for (const StnNameRecord& entry : defs.countryNames) t += namesLine(entry.number, entry.name, false);
  t += kStanagCountryNamesTail;
  return t;
}

std::string messageBuilderHeader(StnMsgList& stn) {
  stn.markUsedDefinitions();
  std::string t = kStanagMessageBuilderHead;
  for (int i = 0; i < stn.definitions.list.count(); i++) {
    StnDef* d = definitionAt(stn, i);
    if (d->used)
      t += genFill(kStanagBuilderCase, {{"number", d->number}, {"name", nameOf(d)}});
  }
  t += kStanagMessageBuilderTail;
  return t;
}

// ---- one message ------------------------------------------------------------------------------

void messageInit(StnMsg* m, FILE* f) {
  genEmit(f, kStanagMessageInitHead, {{"letter", std::string(1, letter(m))}, {"name", nameOf(m)}});
  putLines(f, genExpand(m->getInit()));
  genEmit(f, kStanagMessageInitTail);
}

// ---- the manager ------------------------------------------------------------------------------

template <typename F>
void eachMessage(StnMsgList& stn, F fn) {
  for (int i = 0; i < stn.list.count(); i++) fn(messageAt(stn, i));
}

void managerClasses(StnMsgList& stn, FILE* f) {
  genEmit(f, kStanagMessageBase);
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, GenSection::ClassDecl); });
  genEmit(f, kStanagVsmClassHead);
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, GenSection::StanagSlotDecl); });
  genEmit(f, kStanagVsmClassTail);
}

void managerTables(StnMsgList& stn, FILE* f) {
  genEmit(f, kStanagTableHead);
  int rows = 0;
  eachMessage(stn, [&](StnMsg* m) {
    if (m->off) return;
    genEmit(f, kStanagTableRow, {{"id", m->id}, {"literal", lit(nameOf(m))}});
    rows++;
  });
  genEmit(f, kStanagTableEndAndFactory);
  eachMessage(stn, [f](StnMsg* m) {
    if (!m->off) genEmit(f, kStanagFactoryCase, {{"id", m->id}, {"letter", std::string(1, letter(m))},
                                                 {"name", nameOf(m)}});
  });
  if (!rows) genEmit(f, kStanagFactoryUnused);
  genEmit(f, kStanagFactoryEnd);
}

void managerBodies(StnMsgList& stn, FILE* f) {
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, GenSection::Tables); });
  genEmit(f, kStanagVsmBodies, {{"addressLiteral", lit(stn.settings.address)}, {"port", stn.settings.port}});
  for (int i = 0; i < 4; i++) genEmit(f, kStanagTraceEmptyArg);
  genEmit(f, kStanagTraceTailAndHandler);
  eachMessage(stn, [f](StnMsg* m) { genStanagMessage(m, f, GenSection::StanagHandlerCases); });
  genEmit(f, kStanagHandlerEnd);
}

void managerSections(Database& db, FILE* f, GenSection section) {
  StnMsgList* stn = stanagOf(db);
  if (!stn || !genStanagLive(*stn)) return;
  const int edition = stn->settings.edition;
  switch (section) {
    case GenSection::Includes:
      if (edition == 2) genEmit(f, kStanagEd2Include);
      if (edition == 3) genEmit(f, kStanagEd3Include);
      genEmit(f, kStanagIncludes);
      break;
    case GenSection::IntfGlobals:
      genEmit(f, kStanagGuiNote);
      break;
    case GenSection::ClassDecl:
      managerClasses(*stn, f);
      break;
    case GenSection::StanagTable:
      managerTables(*stn, f);
      break;
    case GenSection::Tables:
      managerBodies(*stn, f);
      break;
    case GenSection::Bodies:
      eachMessage(*stn, [f](StnMsg* m) { genStanagMessage(m, f, GenSection::Bodies); });
      break;
    case GenSection::NetworkEntries:
      genEmit(f, kStanagEntry);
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
    genEmit(f, kStanagClassHead, {{"name", n}, {"number", def.number}});
    for (const StnField& field : def.fields)
      if (field.typeCode == 13) genEmit(f, kStanagTextClear, {{"name", field.name}, {"size", field.size}});
    genEmit(f, kStanagEncodeHead);
    for (const StnField& field : def.fields)
      if (const StanagFieldType* type = genStanagFieldType(field.typeCode))
        genEmit(f, kStanagEncodeLine, {{"push", type->push}, {"field", field.name}});
    genEmit(f, kStanagDecodeHead);
    for (const StnField& field : def.fields)
      if (const StanagFieldType* type = genStanagFieldType(field.typeCode))
        genEmit(f, kStanagDecodeLine, {{"read", type->read}, {"field", field.name}});
    genEmit(f, kStanagDecodeTail);
    for (const StnField& field : def.fields) {
      if (!genStanagFieldType(field.typeCode)) continue;
      const std::string type = declaredType(field);
      if (field.typeCode == 13)
        genEmit(f, kStanagTextField, {{"type", type}, {"name", field.name}, {"size", field.size}});
      else
        genEmit(f, kStanagField, {{"type", type}, {"name", field.name}});
      if (!field.comment.empty()) genPut(f, commentOf(field.comment));
      genEmit(f, kStanagLineEnd);
    }
    genEmit(f, kStanagClassEnd, {{"name", n}});
  });
  return t;
}

void genStanagDefinitions(StnMsgList& stn, GenSection section) {
  if (section != GenSection::ClassDecl || stn.definitions.list.count() == 0) return;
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

void genStanagMessage(StnMsg* m, FILE* f, GenSection section) {
  if (!m || m->off) return;
  const char* n = nameOf(m);
  const char c = letter(m);
  switch (section) {
    case GenSection::ClassDecl:
      genEmit(f, kStanagMessageClass, {{"letter", std::string(1, c)}, {"name", n}});
      break;
    case GenSection::StanagSlotDecl:
      if (received(m))
        genEmit(f, kStanagReceivedDecl, {{"name", n}, {"definition", definitionName(m)}});
      else
        genEmit(f, kStanagEmittedDecl, {{"name", n}});
      break;
    case GenSection::StanagHandlerCases:
      if (!received(m)) break;
      genEmit(f, kStanagHandlerCase, {{"number", definitionNumber(m)}, {"definition", definitionName(m)},
                                      {"literal", lit(n)}, {"name", n}});
      break;
    case GenSection::Bodies:
      genEmit(f, kStanagRule);
      if (received(m)) {
        genEmit(f, kStanagReceivedHead, {{"definition", definitionName(m)}, {"name", n}});
      } else {
        genEmit(f, kStanagEmittedHead, {{"definition", definitionName(m)}, {"name", n}});
      }
      genEmit(f, kStanagSlotBodyHead, {{"unusedArg", received(m) ? "(void) message;" : "(void) msg;"}});
      putLines(f, genExpand(m->getSource()));
      if (received(m) && !m->eventName.empty())
        genEmit(f, kStanagRaiseEvent, {{"eventLiteral", lit(m->eventName)}});
      genEmit(f, kStanagSlotBodyEnd);
      messageInit(m, f);
      break;
    default:
      break;
  }
}

void genStanagManager(Database& db, FILE* f, GenSection section) { managerSections(db, f, section); }

namespace {

// GF_Stanag's emitter.
void managerEmit(GenContext& g, FILE* f, GenSection section) {
  Database& db = *g.db;
  managerSections(db, f, section);
}

}  // namespace

const GenFamilyEntry kStanagFamily = {GF_Stanag, managerEmit, stanagNames, stanagChecks};
