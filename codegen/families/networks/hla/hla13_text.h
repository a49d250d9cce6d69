// Small text helpers shared by the HLA 1.3 generators (item classes, ambassador, reflect and
// receive bodies): names as identifiers, string literals, printf formats and comments, and the
// tests on SOM entries they all make. Header-only; generation is single-threaded.
#pragma once

#include <cstdio>
#include <string>

#include "codegen/codegen.h"
#include "codegen/text/gen_out.h"
#include "codegen/families/networks/hla/hla_names.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/hla_def.h"

namespace hla13 {

inline const char* nameOf(const SomEntry* e) { return e && e->name ? e->name : ""; }
inline const char* nameOf(const FedItem* i) { return i && i->name ? i->name : ""; }

// A database name inside a generated string literal.
inline std::string lit(const char* text) { return cLiteral(text ? text : ""); }
// A database name inside a printf format of a generated string literal.
inline std::string fmtLit(const char* text) { return genReplace(lit(text).c_str(), "%", "%%"); }
// A database name inside a generated line comment.
inline std::string note(const char* text) {
  std::string out = text ? text : "";
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}
// A number as printf's "%f" writes it (six decimals).
inline std::string decimal(double value) {
  char text[400];  // room for any double
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}
// A name that becomes (part of) an identifier.
inline std::string ident(const char* text) { return hlaIdentifier(text); }

inline bool isObject(const SomEntry* e) { return e->kind == SOM_ObjectClass; }
inline bool isInteraction(const SomEntry* e) { return e->kind == SOM_Interaction; }
// The second selection flag: kept for the entries of subscriber items only; like the active
// flag it admits a member and asks for trace lines on reception.
inline bool isTraced(const SomEntry* e) { return e->used && e->owner && e->owner->direction == 1; }
inline bool activeOrTraced(const SomEntry* e) { return e->active || isTraced(e); }
// The name-prefix flag: instance names are prefixed with the item's name.
inline bool prefixesNames(const FedItem* it) { return hlaPrefixesNames(it); }
// The prefix of the item's instance names, as a literal ("" without the flag).
inline std::string prefixOf(const FedItem* it) { return prefixesNames(it) ? lit(nameOf(it)) : ""; }
// An entry whose parent name is empty or a MOM name.
inline bool isTopLevel(const SomEntry* e) { return e->scope.empty() || isMomName(e->scope.c_str()); }

// "_pOaircraft" and "pOHandleAircraft" of a class entry.
inline std::string member(const SomEntry* cls) {
  return hlaHolderMember(hlaHolderLetter(cls), isObject(cls), cls->name);
}
inline std::string holder(const SomEntry* cls) {
  return hlaHolderType(hlaHolderLetter(cls), isObject(cls), cls->name);
}
// The member of the class entry with the letter 's' whatever its publish flag.
inline std::string subscribedMember(const SomEntry* cls) {
  return hlaHolderMember('s', isObject(cls), cls->name);
}

}  // namespace hla13
