// Send and user-value blocks of the federation items, for both families of RTI kinds.
#include "codegen/families/networks/hla/hla_blocks.h"

#include <cstring>

#include "codegen/codegen.h"
#include "codegen/templates/hla/hla_item_blocks.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "codegen/families/networks/hla/hla_mapping.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "codegen/families/networks/hla/hla_text.h"
#include "core/ctypes.h"
#include "core/strings.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/hla_def.h"
#include "networks/hla/omt_items.h"

namespace {

int rtiKindOf(FedItem* item) { return item->owner ? item->owner->def.rtiKind : 0; }
bool verboseOf(FedItem* item) { return item->owner && item->owner->verbose; }

int countOf(const std::string& text, const char* pattern) {
  int n = 0;
  const size_t len = std::strlen(pattern);
  for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + len))
    n++;
  return n;
}

using hlatext::format;
using namespace hlablockstpl;

// A name as it may stand inside a printf format in a string literal.
std::string printfLiteral(const char* text) { return genReplace(cLiteral(text).c_str(), "%", "%%"); }

// A name as it may stand in a line comment (line ends would end the comment).
std::string commentText(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

// The end of the member run of the class entry at pos: the first position after it whose
// kind is not the member kind of the class.
int runEnd(FedItem* item, int pos, int memberKind) {
  int end = pos + 1;
  while (end < item->entryCount() && item->entry(end)->kind == memberKind) end++;
  return end;
}

// A member left out of the user values: a dynamic array of the object model that is no string.
bool skippedMember(FedItem* item, SomEntry* member) {
  if (isHlaStringType(member->dataType.c_str()) || !item->owner) return false;
  auto* array = dynamic_cast<OmtArray*>(
      item->owner->omt.findItem(OMT_Array, member->dataType.c_str(), nullptr));
  return array && strEqualNoCase(array->cardinality.c_str(), "Dynamic");
}

// The line that reads the member's entered value.
std::string valueLine(SomEntry* member) {
  return genFill(kValueLine, {{"id", member->id}, {"scope", commentText(member->scope.c_str())},
                              {"name", commentText(member->name)}});
}

std::string verboseLine(SomEntry* member) {
  return genFill(kVerboseLine, {{"scope", printfLiteral(member->scope.c_str())},
                                {"name", printfLiteral(member->name)}});
}

std::string classComment(const char* indent, SomEntry* cls) {
  return genFill(kClassComment, {{"indent", indent}, {"path", commentText(cls->pathName())}});
}
std::string updateObjectLine(const char* indent, FedItem* item, SomEntry* cls) {
  return genFill(kUpdateObject, {{"indent", indent}, {"item", item->id}, {"cls", cls->id},
                                 {"name", commentText(cls->name)}});
}
std::string sendInteractionLine(const char* indent, FedItem* item, SomEntry* cls) {
  return genFill(kSendInteraction, {{"indent", indent}, {"item", item->id}, {"cls", cls->id},
                                    {"name", commentText(cls->name)}});
}
std::string monitorLine(const char* indent) { return genFill(kMonitor, {{"indent", indent}}); }
std::string blockClose(const char* indent) { return genFill(kBlockClose, {{"indent", indent}}); }

// The automatic value of an attribute put into the kind's attribute container, under the
// guard of an entered value.
std::string guardedAttribute(SomEntry* classEntry, const std::string& mapping, int kind) {
  bool unfinished = false;
  std::string line = mapping;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  const std::string call = codeRewriteAssignment(line.c_str(), classEntry->name,
                                                 classEntry->publish != 0, kind, HC_Attributes,
                                                 &unfinished);
  return genFill(kGuardedValue, {{"call", call}});
}

}  // namespace

std::vector<std::string>& pendingBlocks() {
  static std::vector<std::string> blocks;
  return blocks;
}

void appendPendingBlock(const std::string& block) { pendingBlocks().push_back(block); }

void flushPendingBlocks(FILE* f) {
  std::vector<std::string>& blocks = pendingBlocks();
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) genPut(f, *it);
  blocks.clear();
}

const char* hlaCTypeName(const char* t) {
  if (!t) return "";
  if (std::strstr(t, "HLAinteger16")) return "short";
  if (std::strstr(t, "HLAinteger32")) return "int";
  if (std::strstr(t, "HLAinteger64")) return "long";
  if (strEqualNoCase(t, "HLAoctet")) return "char";
  if (strEqualNoCase(t, "UnsignedShort")) return "unsigned short";
  if (std::strstr(t, "HLAfloat32")) return "float";
  if (std::strstr(t, "HLAfloat64")) return "double";
  if (strEqualNoCase(t, "String")) return "std::string";
  if (strEqualNoCase(t, "HLAASCIIstring")) return "std::string";
  if (strEqualNoCase(t, "HLAunicodeString")) return "std::wstring";
  return t;
}

const char* hlaValueConverter(const char* t) {
  if (!t) return nullptr;
  auto has = [t](const char* word) { return strFind(word, t, 0) != nullptr; };
  for (const char* w : {"bool", "short", "octet", "int", "integer", "long"})
    if (has(w)) return "atoi";
  for (const char* w : {"float", "double"})
    if (has(w)) return "atof";
  for (const char* w : {"HLAunicodeString", "wstring"})
    if (has(w)) return "char2wstring";
  for (const char* w : {"char*", "string"})
    if (has(w)) return "";
  return nullptr;
}

std::string hlaVariablesCode(FedItem* item, SomEntry* entry) {
  const char* text = entry->sections[SomEntry::Variables].getText();
  if (text && *text) return text;
  const char* def = item->defaultVariablesCode(entry);
  return def ? def : "";
}

std::string hlaEntryCode(FedItem* item, SomEntry* entry) {
  const char* text = entry->sections[SomEntry::Code].getText();
  if (text && *text) return text;
  const char* def = item->defaultReflectCode(entry);
  return def ? def : "";
}

namespace {

// The send code of the active members of a class's run (pos to end): an attribute's assignments
// replaced, a parameter's mapped to the class; count adds the set entries it fills (pattern).
std::string sendMembersCode(FedItem* item, SomEntry* cls, int pos, int end, const char* pattern,
                            int* count) {
  const int kind = rtiKindOf(item);
  std::string body;
  for (int i = pos + 1; i < end; i++) {
    SomEntry* m = item->entry(i);
    if (!m->active) continue;
    const std::string code = cls->kind == SOM_ObjectClass
        ? genExpand(codeReplaceAssignments(hlaEntryCode(item, m).c_str()).c_str())
        : genExpand(codeMapAssignments(hlaEntryCode(item, m).c_str(), cls, m, kind).c_str());
    *count += countOf(code, pattern);
    body += code;
  }
  return body;
}

}  // namespace

// ---- IEEE 1516 ------------------------------------------------------------------------------

void gen1516SendBlock(FedItem* item, SomEntry* cls, int pos) {
  if (cls->kind == SOM_ObjectClass) {
    const int end = runEnd(item, pos, SOM_Attribute);
    int count = 0;
    const std::string body = sendMembersCode(item, cls, pos, end, "attributes[", &count);
    if (count == 0) return;
    std::string block = classComment("  ", cls);
    block += kSendAttributesOpen;
    block += body;
    block += updateObjectLine("    ", item, cls);
    block += monitorLine("    ");
    block += blockClose("  ");
    appendPendingBlock(block);
  } else if (cls->kind == SOM_Interaction) {
    const int end = runEnd(item, pos, SOM_Parameter);
    int count = 0;
    const std::string body = sendMembersCode(item, cls, pos, end, "parameters[", &count);
    std::string block = kSendParametersOpen;
    if (count > 0) block += body;
    block += sendInteractionLine("       ", item, cls);
    // The item has no monitor flag of its own: the controller's monitor test (as in HLA 1.3).
    block += monitorLine("       ");
    block += blockClose("  ");
    appendPendingBlock(block);
  }
}

namespace {

// The lines of one member of a user-value block, both families. The automatic path of a
// parameter rewrites the built mapping line into the container call; of an attribute, puts
// the value into the attribute container under the guard of an entered value.
std::string memberLines(FedItem* item, SomEntry* cls, SomEntry* m, bool hla13) {
  const int kind = rtiKindOf(item);
  const bool parameter = m->kind == SOM_Parameter;
  std::string out;
  if (!m->flagB) {
    out += valueLine(m);
    const std::string vars = hlaVariablesCode(item, m);
    out += genExpand((parameter ? codeMapAssignments(vars.c_str(), cls, m, kind)
                                : codeReplaceAssignments(vars.c_str()))
                         .c_str());
    return out;
  }
  const std::string var = "_" + hlaIdentifier(m->name);
  if (hla13) {
    const std::string mapping =
        genFill(kAutomaticMapping, {{"member", m->name}, {"type", "char*"}, {"value", "value"}});
    out += valueLine(m);
    if (verboseOf(item)) out += verboseLine(m);
    if (parameter)
      out += "     if (GOTSTR(value)) " + genExpand(codeMapAssignments(mapping.c_str(), cls, m, kind).c_str());
    else
      out += guardedAttribute(cls, mapping, kind);
    return out;
  }
  const char* type = hlaCTypeName(m->dataType.c_str());
  const std::string mapping = genFill(kAutomaticMapping, {{"member", m->name}, {"type", type}, {"value", var}});
  out += valueLine(m);
  if (verboseOf(item)) out += verboseLine(m);
  const char* converter = hlaValueConverter(m->dataType.c_str());
  if (!converter) {
    out += genFill(kCannotConvert, {{"type", convHlaTypeToC(type)}, {"var", var}});
    return out;
  }
  out += genFill(kConvertedValue, {{"type", convHlaTypeToC(type)}, {"var", var}, {"converter", converter}});
  if (parameter)
    out += genExpand(codeMapAssignments(mapping.c_str(), cls, m, kind).c_str());
  else
    out += guardedAttribute(cls, mapping, kind);
  return out;
}

// The data-model line of an object item, straight into the stream.
void dataModelLine(FILE* f, FedItem* item, const char* indent) {
  if (!item->isPaired() || item->kind != 0) return;
  genEmit(f, kDataModelLine, {{"indent", indent}, {"model", hlaIdentifier(item->dataModelName.c_str())},
                              {"modelName", cLiteral(item->dataModelName.c_str())}});
}

// The user data block of one class and its run of members, as both RTI generations write it:
// 1516 opens with its fixed set lines; 1.3 sizes its set by the members' count and deletes it
// after the send (also when no member was written, as the set is made before they are known).
int userDataBlock(FILE* f, FedItem* item, SomEntry* cls, int pos, bool hla13) {
  const bool object = cls->kind == SOM_ObjectClass;
  if (object && !cls->active) return pos;
  if (!object && cls->kind != SOM_Interaction) return pos;
  std::string block;
  if (object) {
    block = classComment("   ", cls);
    block += hla13 ? genFill(kHla13AttributesOpen, {{"count", "nb"}}) : std::string(kUserAttributesOpen);
    dataModelLine(f, item, hla13 ? "    " : "   ");
  } else {
    block = hla13 ? genFill(kHla13ParametersOpen, {{"indent", "   "}, {"count", "nb"}})
                  : std::string(kUserParametersOpen);
  }
  const int end = runEnd(item, pos, object ? SOM_Attribute : SOM_Parameter);
  int count = 0;
  for (int i = pos + 1; i < end; i++) {
    SomEntry* m = item->entry(i);
    if (!m->active || skippedMember(item, m)) continue;
    block += memberLines(item, cls, m, hla13);
    count++;
  }
  if (count > 0) {
    block += object ? updateObjectLine("     ", item, cls) : sendInteractionLine("     ", item, cls);
    block += monitorLine("     ");
  }
  if (hla13)
    block += genFill(kHla13DeleteSet, {{"indent", "     "}, {"set", object ? "attributes" : "parameters"}});
  block += blockClose("   ");
  appendPendingBlock(block);
  return pos + count;
}

}  // namespace

int gen1516UserDataBlock(FILE* f, FedItem* item, SomEntry* cls, int pos) {
  return userDataBlock(f, item, cls, pos, false);
}

// ---- HLA 1.3 --------------------------------------------------------------------------------

int genHla13SendBlock(FedItem* item, SomEntry* cls, int pos) {
  if (cls->kind == SOM_ObjectClass) {
    const int end = runEnd(item, pos, SOM_Attribute);
    int count = 0;
    const std::string body = sendMembersCode(item, cls, pos, end, "attributes->add(", &count);
    if (count == 0) return pos;
    std::string block = classComment("   ", cls);
    block += genFill(kHla13AttributesOpen, {{"count", count}});
    block += body;
    block += updateObjectLine("     ", item, cls);
    block += monitorLine("     ");
    block += genFill(kHla13DeleteSet, {{"indent", "     "}, {"set", "attributes"}});
    block += blockClose("   ");
    appendPendingBlock(block);
    return end - 1;
  }
  if (cls->kind == SOM_Interaction) {
    const int end = runEnd(item, pos, SOM_Parameter);
    int count = 0;
    const std::string body = sendMembersCode(item, cls, pos, end, "parameters->add(", &count);
    std::string block = genFill(kHla13ParametersOpen, {{"indent", "     "}, {"count", count}});
    if (count > 0) block += body;
    block += sendInteractionLine("       ", item, cls);
    block += kHla13SendMonitor;
    block += genFill(kHla13DeleteSet, {{"indent", "       "}, {"set", "parameters"}});
    block += blockClose("     ");
    appendPendingBlock(block);
    return count > 0 ? end - 1 : pos;
  }
  return pos;
}

int genHla13UserDataBlock(FILE* f, FedItem* item, SomEntry* cls, int pos) {
  return userDataBlock(f, item, cls, pos, true);
}
