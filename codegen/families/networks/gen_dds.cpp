// The DDS family: topic classes, the manager's class, table and factory, the generated
// entry's lines, and the IDL writer of the data types. The engine dialect of this text is in
// codegen/README.md.
#include "codegen/families/networks/gen_dds.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "codegen/codegen.h"
#include "codegen/driver/gen_section.h"
#include "codegen/templates/dds.h"
#include "codegen/text/gen_out.h"
#include "codegen/text/gen_template.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "networks/dds/dds_list.h"
#include "networks/dds/dds_types.h"
#include "networks/networks.h"

namespace {

// Turns the DDS list of a database into generated C++ text and into IDL. genDdsManager writes the
// C++ one section at a time and starts from genDdsLive, so a list that is off, or holds only
// switched-off topics, leaves no text. The IDL takes a second path: genDdsIdl hands the
// definitions to IdlWriter, which checks names, builds each type's text while noting the types it
// uses, then orders the types by those uses. Both paths rely on hasTypes, so the types include and
// the IDL file appear together. A networks object of another class gives null here and counts as
// not live.
TopicList* ddsOf(Database& db) {
  auto* nets = dynamic_cast<Networks*>(db.networks);
  return nets ? &nets->dds : nullptr;
}

// Null items and null names become "", because the result goes into std::string, which must not be
// built from a null pointer.
const char* nameOf(BaseItem* item) { return item && item->name ? item->name : ""; }

// The cast is unchecked: the list must hold topics only, and i must be below nbElem().
Topic* topicAt(TopicList& dds, int i) { return static_cast<Topic*>(dds.list.get(i)); }

// N, the name of the generated files.
std::string fileStem(Database& db) {
  // Cuts the first ".db" wherever it stands: "demo.db" gives "demo", and a name without one stays
  // as it is.
  std::string n = db.generatorName;
  const size_t at = n.find(".db");
  if (at != std::string::npos) n.erase(at, 3);
  return n;
}

// ---- the topics ----------------------------------------------------------------------------------

// User code, ended by a line end when it has none: a last line that is a comment would
// otherwise swallow the return written after it.
void putLines(FILE* f, const std::string& text) {
  genPut(f, text);
  if (!text.empty() && text.back() != '\n') genEmit(f, kDdsLineEnd);
}

// The switched-off test sits here, so genDdsManager can loop over the whole list for Includes,
// ClassDecl, Tables and Bodies. The id table and the factory do not come through here and test the
// flag themselves.
void topicEmit(Topic* t, FILE* f, GenSection section) {
  if (t->disabled) return;
  const char* n = nameOf(t);
  switch (section) {
    case GenSection::Includes:
      genPut(f, t->getInclude());
      genEmit(f, kDdsBlankLines);
      break;
    case GenSection::ClassDecl:
      genEmit(f, kDdsTopicClass, {{"name", n}});
      // The user's variables go between the two templates, so they become part of the class that
      // kDdsTopicClass opens.
      genPut(f, t->getVariables());
      genEmit(f, kDdsTopicAccessors, {{"name", n}});
      break;
    case GenSection::Tables:
      genEmit(f, kDdsTopicReact, {{"name", n}});
      break;
    case GenSection::Bodies:
      // Both bodies are written in one run. kDdsBodyEnd comes once, after tic, so whatever closes
      // init has to be part of kDdsTopicTicHead.
      genEmit(f, kDdsTopicInitHead, {{"name", n}});
      putLines(f, genExpand(t->getInit()));
      genEmit(f, kDdsTopicTicHead, {{"name", n}});
      putLines(f, genExpand(t->getSource()));
      // This return follows the user's source, so it applies only when that source runs to its end
      // without returning by itself.
      genEmit(f, t->once ? kDdsReturnDone : kDdsReturnAgain);
      genEmit(f, kDdsBodyEnd);
      break;
    default:
      break;
  }
}

// True when the manager holds a structured type, an enumeration or a union.
bool hasTypes(TopicList& dds) {
  // Definitions of other kinds do not count. The three kinds here must stay those the IdlWriter
  // constructor collects, or the generated code would include types that no IDL declares.
  for (int i = 0; i < dds.definitions.list.nbElem(); i++) {
    const int k = static_cast<TopicDef*>(dds.definitions.list.get(i))->kind;
    if (k == TT_TopicType || k == TT_TopicEnum || k == TT_TopicUnion) return true;
  }
  return false;
}

}  // namespace

bool genDdsLive(Database& db) {
  TopicList* dds = ddsOf(db);
  if (!dds || dds->disabled) return false;
  // One topic that is on is enough: of three topics with two switched off, the manager is live.
  for (int i = 0; i < dds->list.nbElem(); i++)
    if (!topicAt(*dds, i)->disabled) return true;
  return false;
}

// The order of the operands matters: genDdsLive is false for a null list, so ddsOf is dereferenced
// only when there is one.
bool genDdsWritesIdl(Database& db) { return genDdsLive(db) && hasTypes(*ddsOf(db)); }

void genDdsManager(Database& db, FILE* f, GenSection section) {
  // This return also guards the next line, since a live manager implies that ddsOf is not null.
  if (!genDdsLive(db)) return;
  TopicList& dds = *ddsOf(db);
  const int count = dds.list.nbElem();
  switch (section) {
    case GenSection::Includes:
      genEmit(f, kDdsInclude);
      if (hasTypes(dds)) genEmit(f, kDdsTypesInclude, {{"stem", fileStem(db)}});
      genEmit(f, kDdsLineEnd);
      for (int i = 0; i < count; i++) topicEmit(topicAt(dds, i), f, GenSection::Includes);
      break;
    case GenSection::ClassDecl:
      genEmit(f, kDdsManagerClass);
      for (int i = 0; i < count; i++) topicEmit(topicAt(dds, i), f, GenSection::ClassDecl);
      break;
    case GenSection::DdsTopicTable:
      genEmit(f, kDdsTopicTableHead);
      for (int i = 0; i < count; i++) {
        Topic* t = topicAt(dds, i);
        // The row filter here and the case filter of the factory below are the same, so each id in
        // the table has a case that creates its class. Change them together.
        if (!t->disabled) genEmit(f, kDdsTableRow, {{"id", t->id}, {"literal", cLiteral(nameOf(t))}});
      }
      genEmit(f, kDdsTableEnd);
      break;
    case GenSection::Tables:
      genEmit(f, kDdsFactoryHead);
      for (int i = 0; i < count; i++) {
        Topic* t = topicAt(dds, i);
        if (!t->disabled) genEmit(f, kDdsFactoryCase, {{"id", t->id}, {"name", nameOf(t)}});
      }
      genEmit(f, kDdsFactoryEnd);
      for (int i = 0; i < count; i++) topicEmit(topicAt(dds, i), f, GenSection::Tables);
      break;
    case GenSection::Bodies:
      for (int i = 0; i < count; i++) topicEmit(topicAt(dds, i), f, GenSection::Bodies);
      break;
    case GenSection::NetworkEntries:
      genEmit(f, kDdsEntries);
      break;
    default:
      break;   // 45, 92 and 130 write nothing
  }
}

// ---- the IDL writer ------------------------------------------------------------------------------

namespace {

std::string lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// IDL keywords (compared without case) and the C and C++ words idlc's C text and the engine's
// C++ would trip on (compared as they are).
bool reservedWord(const std::string& s) {
  // Entries of this set must be lower case, since the lookup lowers the name first: "Enum" is
  // refused through "enum". The second set is compared as written, so "class" is refused while
  // "Class" passes.
  static const std::set<std::string> idl = {
      "abstract", "any", "alias", "attribute", "bitfield", "bitmask", "bitset", "boolean", "case",
      "char", "component", "connector", "const", "consumes", "context", "custom", "default",
      "double", "exception", "emits", "enum", "eventtype", "factory", "false", "finder", "fixed",
      "float", "getraises", "getter", "home", "import", "in", "inout", "interface", "local",
      "long", "manages", "map", "mirrorport", "module", "multiple", "native", "object", "octet",
      "oneway", "out", "primarykey", "private", "provides", "public", "publishes", "raises",
      "readonly", "setraises", "setter", "sequence", "short", "string", "struct", "supports",
      "switch", "true", "truncatable", "typedef", "typeid", "typename", "typeprefix", "unsigned",
      "union", "uses", "valuebase", "valuetype", "void", "wchar", "wstring", "int8", "uint8",
      "int16", "int32", "int64", "uint16", "uint32", "uint64"};
  static const std::set<std::string> c = {
      "auto", "break", "continue", "do", "else", "extern", "for", "goto", "if", "inline", "int",
      "register", "restrict", "return", "signed", "sizeof", "static", "volatile", "while",
      "bool", "class", "delete", "new", "namespace", "operator", "protected", "template", "this",
      "throw", "try", "catch", "using", "virtual", "friend", "mutable", "explicit", "nullptr",
      "NULL", "and", "or", "not", "xor", "asm", "export", "wchar_t"};
  return idl.count(lower(s)) > 0 || c.count(s) > 0;
}

// Why IDL cannot take the name; null when it can.
const char* idlNameFault(const std::string& s) {
  // The empty test must precede the look at s[0]. The order also picks the message, as only the
  // first reason is returned: "_x" fails on its first character, "x_1" passes, and "Long" passes
  // the character tests but is refused as reserved.
  if (s.empty()) return "the name is empty";
  if (!std::isalpha(static_cast<unsigned char>(s[0])))
    return "the name does not begin with a letter";
  for (char ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return "the name holds a character IDL does not take";
  if (reservedWord(s)) return "the name is a reserved word of IDL or of the generated C";
  return nullptr;
}

// With "DDS type", "Pos", 4 and "the union has no members" this gives "Cannot generate: DDS type
// Pos (id 4): the union has no members".
std::string fault(const char* kind, const std::string& name, int id, const std::string& why) {
  return "Cannot generate: " + std::string(kind) + " " + name + " (id " + std::to_string(id) + "): " + why;
}

// The IDL spelling of a basic kind code; null for the others.
const char* basicIdl(int code) {
  // Null is an answer callers test for, not an error. Codes 3 and 12, the string and type kinds
  // and the -1 of kindOfName all end there, and fieldType then tries its other forms or refuses
  // the field.
  switch (code) {
    case 0: return "boolean";
    case 1: return "octet";
    case 2: return "char";
    case 4: return "short";
    case 5: return "unsigned short";
    case 6: return "long";
    case 7: return "unsigned long";
    case 8: return "long long";
    case 9: return "unsigned long long";
    case 10: return "float";
    case 11: return "double";
    default: return nullptr;
  }
}

// The kind code of a kind name of the table ("long", "string" ...), -1 when none.
int kindOfName(const std::string& name) {
  // The names come from TopicField::nameOf, so only the codes are listed here. A new kind has to
  // be added to this list before a sequence can name it as its element.
  static const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 50, 51, 52, 53, 100, 101, 102};
  for (int code : codes)
    if (name == TopicField::nameOf(code)) return code;
  return -1;
}

// Any code but 100 and 101 gives the union kind, so callers must have checked that the code is
// 100, 101 or 102, as fieldType does.
int definitionKindOf(int fieldKind) {
  return fieldKind == 100 ? TT_TopicEnum : fieldKind == 101 ? TT_TopicType : TT_TopicUnion;
}

const char* kindWord(int definitionKind) {
  return definitionKind == TT_TopicEnum ? "enumeration" : definitionKind == TT_TopicType ? "structured type" : "union";
}

// Serves one call of write(): the uses, the order and the fault count build up and are never
// reset. It keeps pointers to the list's definitions and a reference to the caller's problems, so
// both must outlive it.
class IdlWriter {
 public:
  IdlWriter(TopicDefList& list, std::vector<std::string>& problems) : problems_(problems) {
    for (int i = 0; i < list.list.nbElem(); i++) {
      auto* d = static_cast<TopicDef*>(list.list.get(i));
      if (d->kind == TT_TopicType || d->kind == TT_TopicEnum || d->kind == TT_TopicUnion) defs_.push_back(d);
    }
  }

  bool write(std::string& idl) {
    // Names and bodies are both gone through even after a fault, so one run reports the faults of
    // both passes. Ordering waits for a clean result, because a refused field leaves its use out
    // of uses_. The count is tested again afterwards since visit can refuse a circle. On failure
    // idl is left untouched.
    checkNames();
    std::map<TopicDef*, std::string> bodies;
    // body() also fills uses_, so this loop must finish for all types before the first visit()
    // reads it.
    for (TopicDef* d : defs_) bodies[d] = body(d);
    if (!faults_) {
      for (TopicDef* d : defs_) visit(d, bodies);
    }
    if (faults_) return false;
    idl = kDdsIdlHead;
    for (TopicDef* d : order_) idl += bodies[d];
    idl += kDdsIdlTail;
    return true;
  }

 private:
  void refuse(TopicDef* d, const std::string& why) {
    problems_.push_back(fault("DDS type", nameOf(d), d->id, why));
    faults_++;
  }

  // The module's names (types and enumerators) and each scope's names, unique without case.
  void checkNames() {
    // A scope maps the lowered name to the words used for its owner in a message. Seeding it with
    // "dds" refuses a type or enumerator called "DDS".
    std::map<std::string, std::string> module = {{"dds", "the module Dds"}};
    auto claim = [&](std::map<std::string, std::string>& scope, TopicDef* d, const std::string& name,
                     const std::string& what) {
      // A name that IDL cannot take is not entered in the scope, so it causes no second message
      // about a clash.
      if (const char* why = idlNameFault(name)) {
        refuse(d, what + " " + name + ": " + why);
        return;
      }
      // The first claim keeps the name and the later one is refused: after "Pos", a type "POS"
      // gives "the type POS is named like the type Pos".
      auto it = scope.find(lower(name));
      if (it != scope.end()) {
        refuse(d, what + " " + name + " is named like " + it->second + " (IDL names differ by more than case)");
        return;
      }
      scope[lower(name)] = what + " " + name;
    };
    // All types claim their names before any enumerator does, so a clash between the two is
    // reported at the key whatever the list order. Enumerators share the module's scope, hence two
    // enumerations cannot both have a key "Red".
    for (TopicDef* d : defs_) claim(module, d, nameOf(d), "the type");
    for (TopicDef* d : defs_) {
      if (d->kind == TT_TopicEnum) {
        if (d->keys.empty()) refuse(d, "the enumeration has no keys");
        for (const TopicKey& k : d->keys) claim(module, d, k.name, "the key");
      } else if (d->kind == TT_TopicType) {
        // Each structured type starts a scope of its own, so two types may both have a field "x".
        // The seed refuses a field named like its type, such as "pos" in "Pos".
        std::map<std::string, std::string> scope = {{lower(nameOf(d)), "its type"}};
        for (const auto& field : d->fields) claim(scope, d, field->name, "the field");
      } else {
        std::map<std::string, std::string> scope = {{lower(nameOf(d)), "its type"}};
        if (d->members.empty()) refuse(d, "the union has no members");
        for (const auto& member : d->members) {
          // Without the skip that ends this branch, a member with no fields would be read at
          // fields[0] below.
          if (member->fields.size() != 1) {
            refuse(d, "member " + std::to_string(member->position) + " holds " +
                          std::to_string(member->fields.size()) + " fields (a union member holds one)");
            continue;
          }
          claim(scope, d, member->fields[0]->name, "the field");
        }
      }
    }
  }

  // The match is exact in case, unlike the name check: a field that names "pos" does not find
  // "Pos".
  TopicDef* find(const std::string& name) {
    for (TopicDef* d : defs_)
      if (name == nameOf(d)) return d;
    return nullptr;
  }

  // The IDL type of a field; "" after a refusal. uses: the definitions it names.
  std::string fieldType(TopicDef* d, const TopicField& field, std::vector<TopicDef*>& uses) {
    const int k = field.kind;
    if (const char* basic = basicIdl(k)) return basic;
    // For a string the attribute is its bound: 32 gives "string<32>", while 0 or less gives an
    // unbounded "string".
    if (k == 50) return field.attribute > 0 ? "string<" + std::to_string(field.attribute) + ">" : "string";
    if (k == 100 || k == 101 || k == 102) {
      TopicDef* used = find(field.text);
      if (!used) {
        refuse(d, "the field " + field.name + " names the " + TopicField::nameOf(k) + " type <" + field.text +
                      ">, which the DDS data types do not hold");
        return "";
      }
      // A name alone is not enough: a field of kind 100 that names a union is refused here, as its
      // kind asks for an enumeration.
      if (used->kind != definitionKindOf(k)) {
        refuse(d, "the field " + field.name + " names <" + field.text + ">, which is a " + kindWord(used->kind) +
                      ", not a " + kindWord(definitionKindOf(k)));
        return "";
      }
      // Recording the use is what makes visit() place the named type ahead of this one.
      uses.push_back(used);
      return nameOf(used);
    }
    if (k == 52) {
      std::string element;
      // The element is given by name, tried first as a kind and then as a definition. A name that
      // is a known kind without an IDL form gives a code above -1, skips the definition lookup and
      // is refused.
      const int ek = kindOfName(field.text);
      if (const char* basic = basicIdl(ek)) {
        element = basic;
      } else if (ek == 50) {
        element = "string";
      } else if (ek < 0 && find(field.text)) {
        TopicDef* used = find(field.text);
        // Sequence elements count as uses like plain fields, so a type that holds a sequence of
        // itself is refused as a circle.
        uses.push_back(used);
        element = nameOf(used);
      } else {
        refuse(d, "the sequence " + field.name + " names the element type <" + field.text +
                      ">, which is neither a basic kind nor a DDS data type");
        return "";
      }
      // Here the attribute bounds the sequence, not its element: "short" with 8 gives
      // "sequence<short, 8>", and with 0 "sequence<short>".
      return field.attribute > 0 ? "sequence<" + element + ", " + std::to_string(field.attribute) + ">"
                                 : "sequence<" + element + ">";
    }
    refuse(d, "the field " + field.name + " is of the kind " + TopicField::nameOf(k) + ", which has no IDL form here");
    return "";
  }

  std::string body(TopicDef* d) {
    std::vector<TopicDef*>& uses = uses_[d];
    std::string text;
    const char* n = nameOf(d);
    if (d->kind == TT_TopicEnum) {
      // Sorts a copy, so the database keeps its own order. The sort is stable, so keys with equal
      // positions stay in list order. Keys B at 2 and A at 1 give the text " A, B".
      std::vector<TopicKey> keys = d->keys;
      std::stable_sort(keys.begin(), keys.end(), [](const TopicKey& a, const TopicKey& b) { return a.position < b.position; });
      std::string list;
      for (size_t i = 0; i < keys.size(); i++) list += (i ? ", " : " ") + keys[i].name;
      text = genFill(kDdsIdlEnum, {{"name", n}, {"keys", list}});
    } else if (d->kind == TT_TopicType) {
      text = genFill(kDdsIdlStructHead, {{"name", n}});
      for (const auto& field : d->fields) {
        const std::string type = fieldType(d, *field, uses);
        text += genFill(kDdsIdlField, {{"key", field->shortAttribute ? "@key " : ""}, {"type", type},
                                       {"field", field->name}});
      }
      text += kDdsIdlScopeEnd;
    } else {
      text = genFill(kDdsIdlUnionHead, {{"name", n}});
      for (const auto& member : d->members) {
        // checkNames has already refused such a member; the skip only keeps fields[0] valid while
        // the other members are still checked.
        if (member->fields.size() != 1) continue;
        const TopicField& field = *member->fields[0];
        const std::string type = fieldType(d, field, uses);
        text += genFill(kDdsIdlUnionCase, {{"position", member->position}, {"type", type}, {"field", field.name}});
      }
      text += kDdsIdlScopeEnd;
    }
    return text;
  }

  // Each type after the types it uses, in list order otherwise; a circle is refused.
  void visit(TopicDef* d, std::map<TopicDef*, std::string>& bodies) {
    // A type reached by two routes is written once. This test comes before the circle test, which
    // concerns only types whose uses are still being followed.
    if (std::find(order_.begin(), order_.end(), d) != order_.end()) return;
    if (std::find(path_.begin(), path_.end(), d) != path_.end()) {
      std::string circle;
      // Starts at the first place of d on the path, so types that merely lead into the circle are
      // left out. If A uses B and B uses A, the path is A, B and the text reads "A -> B -> A".
      for (auto it = std::find(path_.begin(), path_.end(), d); it != path_.end(); ++it) circle += std::string(nameOf(*it)) + " -> ";
      refuse(d, "the types use each other in a circle (" + circle + nameOf(d) + ")");
      return;
    }
    path_.push_back(d);
    for (TopicDef* used : uses_[d]) {
      visit(used, bodies);
      if (faults_) break;
    }
    path_.pop_back();
    // A type is added after its uses: for the list A, B, C where A uses B, the order becomes B, A,
    // C.
    if (!faults_) order_.push_back(d);
  }

  std::vector<std::string>& problems_;
  // defs_ keeps the list's order, order_ is the order of writing, and path_ holds the types now
  // being visited, outermost first.
  std::vector<TopicDef*> defs_, order_, path_;
  std::map<TopicDef*, std::vector<TopicDef*>> uses_;
  // Counts this writer's own refusals, because problems_ may already hold lines from elsewhere.
  int faults_ = 0;
};

}  // namespace

bool genDdsIdl(Database& db, std::string& idl, std::vector<std::string>& problems) {
  idl.clear();
  // Having no live manager is a success with an empty text, not a fault.
  if (!genDdsLive(db)) return true;
  TopicList& dds = *ddsOf(db);
  // Lines already in problems must not make this call fail, so only growth beyond this size
  // counts.
  const size_t before = problems.size();
  IdlWriter writer(dds.definitions, problems);
  const bool ok = writer.write(idl);
  // With no types write() still succeeds and returns the bare head and tail, which are dropped
  // here.
  if (!hasTypes(dds)) idl.clear();   // no module without types
  if (!ok || problems.size() != before) {
    idl.clear();
    return false;
  }
  return true;
}
