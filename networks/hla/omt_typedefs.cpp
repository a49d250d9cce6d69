// The data types of the OMT document as C type definitions: a typedef per basic and simple
// type, an enumeration per enumerated type, a structure per fixed record, a structure with a
// union per variant record and a vector or pointer per array. Generated federate code and the
// data models made from the object model name these types.
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ctypes.h"
#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/strings.h"
#include "networks/hla/omt_def.h"

namespace {

// The typedefs already written, as (C type, name) pairs kept whole: one list for basic
// representations, one for simple types.
std::set<std::pair<std::string, std::string>> g_basicTypedefs, g_simpleTypedefs;

std::string identifier(const std::string& name) {
  const char* id = strToIdentifier(name.c_str(), ".");
  return id ? id : "";
}

// "typedef T N;\n" unless the pair was written already, T is N, or N is a C type.
std::string typedefLine(std::set<std::pair<std::string, std::string>>& written,
                        const std::string& type, const std::string& name) {
  if (type == name || strIsCType(name.c_str())) return "";
  if (!written.insert({type, name}).second) return "";
  return "typedef " + type + " " + name + ";\n";
}

// The array count of a cardinality text ("4" gives 4, "Dynamic" 0).
int cardinalityCount(const std::string& text) { return atoi(text.c_str()); }

}  // namespace

void OmtDef::forgetWrittenTypedefs() {
  g_basicTypedefs.clear();
  g_simpleTypedefs.clear();
}

std::string OmtDef::writeBasicTypedef(OmtBasic* item) {
  const std::string n = identifier(item->omtName);
  std::string t = convHlaTypeToC(item->omtName.c_str());
  if (t == item->omtName) t = cTypeForBits(item->size, item->encoding.c_str());
  return typedefLine(g_basicTypedefs, t, n);
}

std::string OmtDef::writeSimpleTypedef(OmtSimple* item) {
  const char* rep = item->representation.c_str();
  const char* c = settings ? settings->getCppType(rep) : convHlaTypeToC(rep);
  return typedefLine(g_simpleTypedefs, c ? c : item->representation, identifier(item->omtName));
}

std::string OmtDef::writeEnumTypedef(OmtEnum* item, int number) {
  std::string out = "//====================\ntypedef enum {\n";
  char line[64];
  for (const HlaEnumerator& e : item->enumerators) {
    const std::string name = identifier(e.name);
    if (item->prefixed())
      snprintf(line, sizeof line, "    e%d_", number);
    else
      snprintf(line, sizeof line, "    ");
    out += line + name;
    snprintf(line, sizeof line, " =%d,\n", e.value);
    out += line;
  }
  return out + "} " + identifier(item->omtName) + ";\n\n";
}

// A member line of a record or an alternative: "<indent>T N[n];" for a count of 2 or more,
// else "<indent>T N;" with an enumeration's storage type for an enumerated type.
std::string OmtDef::memberLine(const OmtField& f, const char* indent) {
  const int count = cardinalityCount(f.cardinality);
  const std::string name = identifier(f.name);
  if (count >= 2) return std::string(indent) + f.dataType + " " + name + "[" + std::to_string(count) + "];\n";
  std::string type = f.dataType;
  if (auto* e = static_cast<OmtEnum*>(find(OMT_Enumeration, f.dataType.c_str()))) type = e->cTypeName();
  return std::string(indent) + type + " " + name + ";\n";
}

std::string OmtDef::writeStructTypedef(OmtComplex* item) {
  std::string out = "//====================\ntypedef struct {\n";
  for (const OmtField& f : item->fields) out += memberLine(f, "    ");
  return out + "} " + identifier(item->omtName) + ";\n\n";
}

std::string OmtDef::writeVariantTypedef(OmtVariant* item) {
  std::string out = "//====================\ntypedef struct {\n";
  out += "    " + item->discriminant.dataType + " " + identifier(item->discriminant.name) + ";\n";
  out += "   union {\n";
  for (const OmtField& f : item->fields) out += memberLine(f, "      ");
  out += "   };\n";
  return out + "} " + identifier(item->omtName) + ";\n\n";
}

std::string OmtDef::writeArrayTypedef(OmtArray* item) {
  std::string out = "//====================\n";
  std::string& card = item->cardinality;
  if (!card.empty() && card[0] == '[') {
    // "[a..b]" holds b + 1 elements; a text that does not read so is a dynamic array.
    const size_t dots = card.find("..");
    const size_t close = card.find(']');
    char* end = nullptr;
    long lo = 0, hi = -1;
    bool ok = dots != std::string::npos && close != std::string::npos && dots < close;
    if (ok) {
      lo = strtol(card.c_str() + 1, &end, 10);
      ok = end == card.c_str() + dots;
    }
    if (ok) {
      hi = strtol(card.c_str() + dots + 2, &end, 10);
      ok = end == card.c_str() + close && hi >= lo && hi < 1000000;
    }
    if (ok) {
      card = std::to_string(hi + 1);
    } else {
      if (logFile)
        fprintf(logFile, "Array <%s>: cardinality <%s> cannot be read; written as dynamic\n",
                item->omtName.c_str(), card.c_str());
      card = "Dynamic";
    }
  }
  const char* elem = item->dataType.c_str();
  std::string e = findType(elem) ? convHlaTypeToC(elem)
                                 : (settings ? settings->getCppType(elem) : convHlaTypeToC(elem));
  const std::string n = identifier(item->omtName);
  if (strEqualNoCase(card.c_str(), "dynamic") || cardinalityCount(card) > 1)
    return out + "typedef std::vector<" + e + "> " + n + ";\n";
  return out + "typedef " + e + "* " + n + ";\n";
}

std::string OmtDef::writeSimpleTypedefs(std::vector<OmtRep*>& list) {
  std::string out = "//====================\n";
  for (OmtRep* it : list)
    if (it->mark && it->kind == OMT_Simple) out += writeSimpleTypedef(static_cast<OmtSimple*>(it));
  return out + "\n\n";
}

std::string OmtDef::writeEnumTypedefs(std::vector<OmtRep*>& list) {
  std::string out;
  int number = 0;
  for (OmtRep* it : list)
    if (it->mark && it->kind == OMT_Enumeration)
      out += writeEnumTypedef(static_cast<OmtEnum*>(it), ++number);
  return out + "\n\n";
}

std::string OmtDef::writeRecordTypedefs(std::vector<OmtRep*>& list) {
  // A record used by a field of an earlier record moves before it; at most n squared passes,
  // ending after a pass without a move.
  auto usesName = [](OmtRep* rec, const std::string& name) {
    if (rec->kind != OMT_Complex && rec->kind != OMT_Variant) return false;
    auto* c = static_cast<OmtComplex*>(rec);
    for (const OmtField& f : c->fields)
      if (f.dataType == name) return true;
    return rec->kind == OMT_Variant && static_cast<OmtVariant*>(rec)->discriminant.dataType == name;
  };
  const size_t n = list.size();
  for (size_t pass = 0; pass < n * n; pass++) {
    bool moved = false;
    for (size_t i = 0; i < n && !moved; i++)
      for (size_t k = i + 1; k < n; k++)
        if (usesName(list[i], list[k]->omtName)) {
          OmtRep* used = list[k];
          list.erase(list.begin() + long(k));
          list.insert(list.begin() + long(i), used);
          moved = true;
          break;
        }
    if (!moved) break;
  }
  std::string out;
  for (OmtRep* it : list) {
    if (!it->mark) continue;
    if (it->kind == OMT_Complex) out += writeStructTypedef(static_cast<OmtComplex*>(it));
    if (it->kind == OMT_Variant) out += writeVariantTypedef(static_cast<OmtVariant*>(it));
  }
  return out + "\n\n";
}

std::string OmtDef::writeArrayTypedefs(std::vector<OmtRep*>& list) {
  std::string out;
  for (OmtRep* it : list)
    if (it->mark && it->kind == OMT_Array) out += writeArrayTypedef(static_cast<OmtArray*>(it));
  return out + "\n\n";
}

namespace {

// The C names the type definitions declare: each type name, and each enumerator name as
// written. Two items that give one name are refused, naming both.
bool namesAreDistinct(const std::vector<OmtRep*>& sorted, std::string* clash) {
  std::map<std::string, std::string> taken;  // generated name -> what gave it
  auto claim = [&taken, clash](const std::string& name, const std::string& what) {
    auto [at, fresh] = taken.emplace(name, what);
    if (fresh) return true;
    const std::string line = at->second + " and " + what + " both give the C name <" + name + ">";
    if (clash) *clash = line;
    if (logFile) fprintf(logFile, "Cannot generate: %s\n", line.c_str());
    return false;
  };
  int number = 0;
  for (OmtRep* it : sorted) {
    const int k = it->kind;
    if (k != OMT_Basic && k != OMT_Simple && k != OMT_Enumeration && k != OMT_Complex &&
        k != OMT_Variant && k != OMT_Array)
      continue;
    const std::string n = identifier(it->omtName);
    // A basic type the C language already has, or that maps onto its own name, declares
    // nothing.
    if (k == OMT_Basic && (strIsCType(n.c_str()) || convHlaTypeToC(it->omtName.c_str()) == n))
      continue;
    if (!claim(n, std::string(it->kindLabel()) + " <" + it->omtName + ">")) return false;
    if (k != OMT_Enumeration) continue;
    auto* e = static_cast<OmtEnum*>(it);
    number++;
    for (const HlaEnumerator& en : e->enumerators) {
      std::string c = identifier(en.name);
      if (e->prefixed()) c = "e" + std::to_string(number) + "_" + c;
      if (!claim(c, "enumerator <" + en.name + "> of <" + e->omtName + ">")) return false;
    }
  }
  return true;
}

}  // namespace

std::string OmtDef::typeDefinitions(int* ok, std::string* clash) {
  // The arrays, then the variants, records, enumerations, simple and basic types, ordered so
  // that an item used by others comes before them.
  std::vector<OmtRep*> combined;
  for (int kind : {OMT_Array, OMT_Variant, OMT_Complex, OMT_Enumeration, OMT_Simple, OMT_Basic})
    for (int i = 0; i < count(); i++)
      if (item(i)->kind == kind) combined.push_back(item(i));
  sortItems(combined);
  *ok = namesAreDistinct(combined, clash) ? 1 : 0;
  if (!*ok) return "";
  std::string out;
  for (int i = 0; i < count(); i++)
    if (item(i)->kind == OMT_Basic) out += writeBasicTypedef(static_cast<OmtBasic*>(item(i)));
  for (int i = 0; i < count(); i++)
    if (item(i)->kind == OMT_Simple) out += writeSimpleTypedef(static_cast<OmtSimple*>(item(i)));
  forgetWrittenTypedefs();
  int number = 0;
  for (OmtRep* it : combined) {
    switch (it->kind) {
      case OMT_Enumeration: out += writeEnumTypedef(static_cast<OmtEnum*>(it), ++number); break;
      case OMT_Complex: out += writeStructTypedef(static_cast<OmtComplex*>(it)); break;
      case OMT_Variant: out += writeVariantTypedef(static_cast<OmtVariant*>(it)); break;
      case OMT_Array: out += writeArrayTypedef(static_cast<OmtArray*>(it)); break;
      default: break;
    }
  }
  return out;
}

int OmtDef::generate(FILE* f, int section) {
  if (section == 1 || section == 2 || section == 3) {
    for (int i = 0; i < count(); i++) item(i)->generate(f, section);
    return 1;
  }
  if (section != 92) return 1;
  int ok = 0;
  const std::string text = typeDefinitions(&ok);
  if (ok && f) fputs(text.c_str(), f);
  return ok;
}
