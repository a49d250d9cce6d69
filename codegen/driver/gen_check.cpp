// The checks made before anything is written: names that become C++ identifiers and user code
// texts that the generated files hold.
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "behaviour/user_class.h"
#include "codegen/codegen.h"
#include "codegen/driver/gen_families.h"
#include "core/type_codes.h"
#include "database/database.h"

namespace {

// These words pass isIdentifier, so they need a test of their own. The lookup is case-sensitive:
// "class" is refused, "Class" is not.
const std::set<std::string>& keywords() {
  static const std::set<std::string> words = {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
      "case", "catch", "char", "char16_t", "char32_t", "class", "compl", "const", "constexpr",
      "const_cast", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast",
      "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
      "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
      "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
      "reinterpret_cast", "return", "short", "signed", "sizeof", "static", "static_assert",
      "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
      "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
      "volatile", "wchar_t", "while"};
  return words;
}

// An empty name and a leading digit are refused: "3d" fails, "_3d" passes. The casts matter
// because the ctype functions are undefined for negative char values, which bytes above 127 can
// be.
bool isIdentifier(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string fault(const std::string& kind, const std::string& name, int id, const std::string& why) {
  return "Cannot generate: " + kind + " " + name + " (id " + std::to_string(id) + "): " + why;
}

// 0 when braces balance outside strings, character literals and comments; else a reason.
const char* braceFault(const char* text) {
  int depth = 0;
  for (const char* p = text; *p; p++) {
    if (p[0] == '/' && p[1] == '/') {
      while (*p && *p != '\n') p++;
      // Stop on the terminator here, else the loop's own p++ would step past the end of the text.
      if (!*p) break;
    } else if (p[0] == '/' && p[1] == '*') {
      const char* end = std::strstr(p + 2, "*/");
      if (!end) return "a comment is not closed";
      // Leaves p on the closing slash, and the loop's p++ then moves beyond it.
      p = end + 1;
    } else if (*p == '"' || *p == '\'') {
      const char quote = *p;
      for (p++; *p && *p != quote; p++) {
        // An escaped quote must not end the literal. The test of p[1] keeps a backslash at the
        // very end of the text from carrying p over the terminator.
        if (*p == '\\' && p[1]) p++;
        if (*p == '\n') return quote == '"' ? "a string is not closed" : "a character literal is not closed";
      }
      if (!*p) return quote == '"' ? "a string is not closed" : "a character literal is not closed";
    } else if (*p == '{') {
      depth++;
    } else if (*p == '}') {
      // Order counts as well as the total: "}{" sums to zero but is refused at its first
      // character.
      if (--depth < 0) return "a closing brace without its opening brace";
    }
  }
  return depth ? "an opening brace without its closing brace" : nullptr;
}

// The names of this generator's own files and classes: the engine name and the entity and
// player classes; and the user code of the root classes.
void ownNames(Database& db, const std::string& engine, std::vector<GenName>& names,
              std::vector<GenCode>& codes) {
  // The empty last field means that the name itself is the generated one. An empty engine name is
  // not added, so it gives no line here.
  if (!engine.empty()) names.push_back({"Database", engine, db.id, ""});
  auto* set = dynamic_cast<UserClassSet*>(db.userClasses);
  if (!set) return;
  for (int kind : {TT_ScnCode, TT_PlyCode, TT_EntCode, TT_GblCode}) {
    Array<UserClass>* list = set->family(kind);
    for (int i = 0; list && i < list->nbElem(); i++) {
      UserClass* c = list->get(i);
      if (!c) continue;
      // A class without a name is still listed, as "", so that the identifier check reports it.
      const std::string name = c->name ? c->name : "";
      names.push_back({"Class", name, c->id, ""});
      const CodeItem* parts[5] = {&c->code.include, &c->code.init, &c->code.source,
                                  &c->code.variables, &c->code.inlineCode};
      // Each part becomes an entry of its own, so its braces must balance within that part.
      for (const CodeItem* part : parts)
        if (part->text && *part->text) codes.push_back({"Class", name, c->id, part->text});
    }
  }
}

}  // namespace

// Gathers all names and texts first, then checks them without stopping at a fault, so one call
// reports as many as it can.
int checkGenerationInput(Database& db, std::vector<std::string>& problems) {
  std::vector<GenName> names;
  std::vector<GenCode> codes;
  // The name of the generated files (the last call's, else the engine name).
  std::string engine = db.generatorName[0] ? db.generatorName : db.options.targetName;
  // "demo.db" becomes "demo"; with the dot left in, the identifier check would refuse it.
  const size_t suffix = engine.find(".db");
  if (suffix != std::string::npos) engine.erase(suffix, 3);
  ownNames(db, engine, names, codes);
  collectFamilyNames(db, names, codes);
  // The caller's list may already hold lines, so the result depends only on whether this call adds
  // some.
  const size_t before = problems.size();
  // The map points into names, which must not grow from here on.
  std::map<std::string, const GenName*> seen;
  for (const GenName& n : names) {
    const std::string generated = n.generated.empty() ? n.name : n.generated;
    // The engine name becomes file names and a guard: '-' is allowed there.
    std::string ident = generated;
    // "my-base" is tested as "my_base", while a fault line still shows the name with its '-'.
    if (n.kind == "Database")
      for (char& c : ident)
        if (c == '-') c = '_';
    if (!isIdentifier(ident)) {
      problems.push_back(fault(n.kind, n.name, n.id, "\"" + generated + "\" is not an identifier"));
      continue;
    }
    if (keywords().count(ident)) {
      problems.push_back(fault(n.kind, n.name, n.id, "\"" + generated + "\" is a C++ keyword"));
      continue;
    }
    // Clashes are sought only among classes that generate under their own name; other entries are
    // finished here.
    if (n.kind != "Class" || !n.generated.empty()) continue;
    const std::string key = n.kind + ":" + ident;
    auto found = seen.find(key);
    // The same id met twice is one object, not a clash. On a clash the first holder stays in the
    // map, so a third class of that name is reported against the first too.
    if (found != seen.end() && found->second->id != n.id) {
      problems.push_back(fault(n.kind, n.name, n.id,
                               "gives the generated name \"" + ident + "\" of id " +
                                   std::to_string(found->second->id) + " too"));
    } else {
      seen[key] = &n;
    }
  }
  // At most one line per text, since braceFault returns at the first fault it meets.
  for (const GenCode& c : codes)
    if (const char* why = braceFault(c.text.c_str())) problems.push_back(fault(c.kind, c.name, c.id, why));
  collectFamilyFaults(db, problems);
  return problems.size() == before;
}
