// The FOM file readers of HlaDef: HLA 1.3 FED (parenthesised, line by line), IEEE 1516-2000
// (one element per line, values in attributes; an element over several lines is joined) and
// IEEE 1516-2010 (blocks of elements, one or several to a line, values in child elements).
// Each reads into a fresh model; loadFom takes it over only when the whole file was accepted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/xml.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/hla/hla_def.h"
#include "networks/hla/omt_def.h"
#include "platform/fs.h"
#include "networks/net_box.h"

namespace {

// Identification slots of the OMT document.
enum {
  kIdName, kIdType, kIdVersion, kIdDate, kIdPurpose, kIdDomain, kIdSponsor, kIdPocName,
  kIdPocOrg, kIdPocPhone, kIdPocEmail, kIdReferences, kIdTag, kIdDtdVersion
};

void refuse(const std::string& path, int line, const char* what) {
  kernelReport("%s:%d: %s; the object model is not loaded\n", path.c_str(), line, what);
}

// One line of at most max - 1 characters, without its line end. 1 read, 0 end of file, -1
// a longer line (refused, never split).
int readLine(FILE* f, size_t max, std::string& out) {
  out.clear();
  int c;
  bool any = false;
  while ((c = fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (out.size() + 1 >= max) return -1;
    out.push_back((char)c);
  }
  if (!any) return 0;
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return 1;
}

std::string trimRight(const std::string& s) {
  size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) e--;
  return s.substr(0, e);
}

std::string trim(const std::string& s) {
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) b++;
  return trimRight(s.substr(b));
}

bool has(const std::string& line, const char* pattern) {
  return line.find(pattern) != std::string::npos;
}

std::string ident(const std::string& s) {
  const char* r = strToIdentifier(s.c_str(), nullptr);
  return r ? r : "";
}

std::string text(const std::string& s) {
  if (!netBuild().editsObjectModel()) return "";   // the engine build keeps no texts of the model
  std::vector<char> b(s.begin(), s.end());
  b.push_back('\0');
  strBlankNewlines(b.data(), '\t');
  strCollapseBlanks(b.data());
  return b.data();
}

int integer(const std::string& s) { return atoi(s.c_str()); }

// --- HLA 1.3 FED -----------------------------------------------------------------------------

// The n-th word (from 1) after the first occurrence of pattern; words end at blanks, ")" or
// the end of the line; "" when there are fewer.
std::string fedWord(const char* pattern, int n, const std::string& line) {
  size_t at = line.find(pattern);
  if (at == std::string::npos) return "";
  size_t p = at + strlen(pattern);
  for (int k = 1;; k++) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) p++;
    if (p >= line.size() || line[p] == ')') return "";
    size_t e = p;
    while (e < line.size() && line[e] != ' ' && line[e] != '\t' && line[e] != ')') e++;
    if (k == n) return line.substr(p, e - p);
    p = e;
  }
}

bool nestHas(const std::vector<FedNestEntry>& nest, const char* name) {
  for (size_t i = nest.size(); i-- > 0;)
    if (nest[i].name == name) return true;
  return false;
}

bool nestHasValue(const std::vector<FedNestEntry>& nest, const char* value) {
  for (size_t i = nest.size(); i-- > 0;)
    if (nest[i].value == value) return true;
  return false;
}

// A class or a member joins its list: a class is a MOM one by its name (or, in a FED file,
// inside the manager's classes), its members are when it is.
void joinClass(std::vector<std::unique_ptr<HlaClass>>& list, int& last,
               std::unique_ptr<HlaClass> c, bool manager = false) {
  c->mom = (isMomName(c->name.c_str()) || manager) ? 1 : 0;
  last = (int)list.size();
  list.push_back(std::move(c));
}

void joinMember(std::vector<std::unique_ptr<HlaClass>>& list, int last,
                std::unique_ptr<HlaClass> c) {
  c->mom = last >= 0 ? list[last]->mom : 0;
  list.push_back(std::move(c));
}

// What sets object classes and interaction classes apart in the readers.
struct ClassSide {
  int kind;            // of the class; kind + 1 of its members
  const char* open;    // the class's element
  const char* member;  // its members' element
  const char* closing; // the end of the class (in a FED file, the list it stands in)
  const char* partEnd; // in 1516-2010, the end of the class's own values
  std::vector<std::unique_ptr<HlaClass>>& list;
  int& last;           // the list's last class, whose members follow
};

// A class or a member of a FED file, by kind, from the words after pattern: the name, and for
// attributes and interaction classes the transportation, the order and the routing space.
std::unique_ptr<HlaClass> fedClass(int kind, const char* pattern, const std::string& line) {
  auto c = std::make_unique<HlaClass>();
  c->kind = kind;
  c->name = fieldCut(ident(fedWord(pattern, 1, line)).c_str(), 512);
  if (kind == 1 || kind == 2) {
    c->transportation = fieldCut(fedWord(pattern, 2, line).c_str(), 20);
    c->order = fieldCut(fedWord(pattern, 3, line).c_str(), 20);
    std::string dims = fedWord(pattern, 4, line);
    if (!dims.empty()) c->dimensions = fieldCut(dims.c_str(), 50);
  }
  return c;
}

}  // namespace

int HlaDef::readFed() {
  clear();
  fedNest.clear();
  FILE* f = fsOpen(fomPath.c_str(), "r");
  if (!f) {
    kernelReport("%s: cannot open the FED file\n", fomPath.c_str());
    return 0;
  }
  std::string raw;
  int lineNo = 0, got;
  std::vector<int> open;  // line of every "(" still open, outside quotes and comments
  HlaSpace* space = nullptr;
  int lastObject = -1, lastInteraction = -1;
  // In a FED file the classes stand in the lists "objects" and "interactions".
  ClassSide sides[2] = {
      {0, "(class", "(attribute", "objects", nullptr, objectClasses, lastObject},
      {2, "(class", "(parameter", "interactions", nullptr, interactionClasses, lastInteraction}};
  auto push = [this](const char* name, const std::string& value = "") {
    fedNest.push_back({name, fieldCut(value.c_str(), 80)});
  };
  while ((got = readLine(f, 2048, raw)) == 1) {
    lineNo++;
    std::string line = trim(raw);
    if (line.empty() || line[0] == ';') continue;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '(') open.push_back(lineNo);
      if (c == ')') {
        if (open.empty()) {
          fclose(f);
          refuse(fomPath, lineNo, "a closing parenthesis without its opening one");
          return 0;
        }
        open.pop_back();
      }
    }
    if (line.compare(0, 8, "(objects") == 0) push("objects");
    if (has(line, "(interactions")) push("interactions");
    if (has(line, "(spaces")) {
      push("spaces");
      continue;
    }
    if (nestHas(fedNest, "spaces")) {
      if (has(line, "(space")) {
        auto s = std::make_unique<HlaSpace>();
        s->name = ident(fedWord("(space", 1, line));
        space = s.get();
        spaces.push_back(std::move(s));
      }
      if (has(line, "(dimension")) {
        HlaDimension d;
        d.name = ident(fedWord("(dimension", 1, line));
        push("dimension", d.name);
        if (space) space->dimensions.push_back(d);  // none without a space to join
      }
    }
    const bool manager = nestHasValue(fedNest, "Manager");
    for (ClassSide& side : sides) {
      if (!nestHas(fedNest, side.closing)) continue;
      if (has(line, side.open)) {
        auto c = fedClass(side.kind, side.open, line);
        c->parent = currentParent();
        push("class", c->name);
        pushParent(c->name.c_str());
        joinClass(side.list, side.last, std::move(c), manager);
      }
      if (has(line, side.member)) {
        auto c = fedClass(side.kind + 1, side.member, line);
        c->parent = currentParent();
        push(side.member + 1, c->name);
        joinMember(side.list, side.last, std::move(c));
      }
    }
    for (char c : line) {
      if (c != ')' || fedNest.empty()) continue;
      std::string popped = fedNest.back().name;
      fedNest.pop_back();
      if (popped == "class") popParent();
    }
  }
  fclose(f);
  if (got < 0) {
    refuse(fomPath, lineNo + 1, "a line longer than 2047 characters");
    return 0;
  }
  if (!open.empty()) {
    refuse(fomPath, open.back(), "a parenthesis opened here is never closed");
    return 0;
  }
  fomFormat = 1;
  return 1;
}

// --- IEEE 1516-2000 ---------------------------------------------------------------------------

namespace {

// Value of the attribute called name (matched as a whole name) of an element line; sets
// broken when its quoted value is not closed on the line.
struct AttrReader {
  const std::string& line;
  bool broken = false;

  std::string get(const char* name) {
    std::string pattern = std::string(name) + "=";
    for (size_t at = line.find(pattern); at != std::string::npos;
         at = line.find(pattern, at + 1)) {
      if (at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t' && line[at - 1] != '<')
        continue;
      size_t q1 = line.find('"', at + pattern.size());
      if (q1 == std::string::npos) return "";
      size_t q2 = line.find('"', q1 + 1);
      if (q2 == std::string::npos) {
        broken = true;
        return "";
      }
      return decoded(line.substr(q1 + 1, q2 - q1 - 1));
    }
    return "";
  }

  // The five named entities and ASCII character references of an attribute value; anything
  // else stays as written.
  static std::string decoded(const std::string& v) {
    static const struct {
      const char* entity;
      char c;
    } kNamed[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); i++) {
      if (v[i] != '&') {
        out += v[i];
        continue;
      }
      bool done = false;
      for (const auto& n : kNamed)
        if (v.compare(i, strlen(n.entity), n.entity) == 0) {
          out += n.c;
          i += strlen(n.entity) - 1;
          done = true;
          break;
        }
      if (!done && v.compare(i, 2, "&#") == 0) {
        const size_t end = v.find(';', i);
        const bool hex = i + 2 < v.size() && (v[i + 2] == 'x' || v[i + 2] == 'X');
        const std::string digits =
            end == std::string::npos ? "" : v.substr(i + (hex ? 3 : 2), end - i - (hex ? 3 : 2));
        char* stop = nullptr;
        const long code = digits.empty() ? -1 : strtol(digits.c_str(), &stop, hex ? 16 : 10);
        if (code > 0 && code < 128 && stop && *stop == '\0') {
          out += char(code);
          i = end;
          done = true;
        }
      }
      if (!done) out += '&';
    }
    return out;
  }
};


bool is(const std::string& tag, const char* name) { return strEqualNoCase(tag.c_str(), name); }

// --- the values of the records, by name ------------------------------------------------------
// A record's values carry the same names in both XML forms: attributes of the element in
// 1516-2000, child elements in 1516-2010. A table of them says for each name where its value
// goes and how it is kept.

enum class As { Written, Ident, Text };

std::string kept(As as, const std::string& v) {
  return as == As::Ident ? ident(v) : as == As::Text ? text(v) : v;
}

template <class R>
struct Value {
  const char* name;
  std::string R::*to = nullptr;
  As as = As::Written;
  size_t width = 0;           // the most characters kept; 0 for all
  int R::*number = nullptr;   // for a whole number instead of to

  Value(const char* n, std::string R::*s, As a = As::Written, size_t w = 0)
      : name(n), to(s), as(a), width(w) {}
  Value(const char* n, int R::*i) : name(n), number(i) {}

  void keep(R& r, const std::string& v) const {
    if (number) {
      r.*number = integer(v);
      return;
    }
    const std::string s = kept(as, v);
    r.*to = width ? fieldCut(s, width) : s;
  }
};

template <class R>
using Values = std::vector<Value<R>>;

template <class R>
Values<R> joined(Values<R> a, const Values<R>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The value called name into r; false when the table has no such name.
template <class R>
bool keepValue(R& r, const Values<R>& values, const std::string& name, const std::string& v) {
  for (const Value<R>& one : values)
    if (is(name, one.name)) {
      one.keep(r, v);
      return true;
    }
  return false;
}

using D = HlaDimension;
const Values<D> kDimension = {{"name", &D::name, As::Ident},
                              {"dataType", &D::dataType, As::Ident},
                              {"upperBound", &D::upperBound},
                              {"upperBoundNotes", &D::upperBoundNotes, As::Text},
                              {"normalization", &D::normalization, As::Text},
                              {"value", &D::value}};
using B = HlaBasicData;
const Values<B> kBasicData = {{"name", &B::name, As::Ident}, {"size", &B::size},
                              {"interpretation", &B::interpretation, As::Text},
                              {"endian", &B::endian}, {"encoding", &B::encoding, As::Text}};
using S = HlaSimpleData;
const Values<S> kSimpleData = {{"name", &S::name, As::Ident}, {"representation", &S::representation},
                               {"units", &S::units}, {"unitsNotes", &S::unitsNotes},
                               {"resolution", &S::resolution}, {"accuracy", &S::accuracy},
                               {"semantics", &S::semantics, As::Text}};
using Sy = HlaSyncPoint;
const Values<Sy> kSyncPoint = {{"label", &Sy::label, As::Ident},
                               {"dataType", &Sy::dataType, As::Ident},
                               {"capability", &Sy::capability}};
using Tr = HlaTransportation;
const Values<Tr> kTransportation = {{"name", &Tr::name, As::Ident},
                                    {"description", &Tr::description, As::Text}};
using E = HlaEnumData;
const Values<E> kEnumData = {{"name", &E::name, As::Ident}, {"representation", &E::representation},
                             {"nameNotes", &E::nameNotes}, {"semantics", &E::semantics, As::Text}};
using A = HlaArrayData;
const Values<A> kArrayData = {{"name", &A::name, As::Ident}, {"dataType", &A::dataType, As::Ident},
                              {"cardinality", &A::cardinality}, {"encoding", &A::encoding},
                              {"semantics", &A::semantics, As::Text}};
using F = HlaFixedRecord;
const Values<F> kFixedRecord = {{"name", &F::name, As::Ident}, {"nameNotes", &F::nameNotes},
                                {"semantics", &F::semantics, As::Text}};
using Fi = HlaRecordField;
const Values<Fi> kField = {{"name", &Fi::name, As::Ident, 512},
                           {"nameNotes", &Fi::nameNotes, As::Written, 64},
                           {"dataType", &Fi::dataType, As::Ident, 512},
                           {"semantics", &Fi::semantics, As::Text}};
using V = HlaVariantRecord;
const Values<V> kVariantRecord = {{"name", &V::name, As::Ident}, {"discriminant", &V::discriminant},
                                  {"dataType", &V::dataType, As::Ident},
                                  {"encoding", &V::encoding}, {"nameNotes", &V::nameNotes},
                                  {"semantics", &V::semantics, As::Text}};
using Al = HlaAlternative;
const Values<Al> kAlternative = {{"enumerator", &Al::enumerator, As::Ident},
                                 {"name", &Al::name, As::Ident},
                                 {"dataType", &Al::dataType, As::Ident},
                                 {"semantics", &Al::semantics, As::Text}};
using N = HlaNote;
const Values<N> kNote = {{"name", &N::name}, {"semantics", &N::semantics, As::Text}};

// The classes and their members. The dimensions are one value in 1516-2000 and a list of
// elements in 1516-2010, so each reader keeps them its own way.
using C = HlaClass;
const Values<C> kObjectClass = {{"name", &C::name, As::Ident, 512},
                                {"sharing", &C::sharing, As::Written, 20},
                                {"nameNotes", &C::nameNotes, As::Written, 66},
                                {"semantics", &C::semantics, As::Text}};
const Values<C> kParameter = {{"name", &C::name, As::Ident, 512},
                              {"dataType", &C::dataType, As::Ident, 512},
                              {"nameNotes", &C::nameNotes, As::Written, 66},
                              {"semantics", &C::semantics, As::Text}};
// How the values of interaction classes and attributes travel.
const Values<C> kDelivery = {{"transportation", &C::transportation, As::Written, 20},
                             {"order", &C::order, As::Written, 20},
                             {"updateType", &C::updateType, As::Written, 20},
                             {"ownership", &C::ownership, As::Written, 20}};
const Values<C> kInteractionClass =
    joined(joined(kObjectClass, {{"dataType", &C::dataType, As::Ident, 512}}), kDelivery);
const Values<C> kAttribute =
    joined(joined(kParameter, kDelivery),
           {{"updateCondition", &C::updateCondition, As::Written, 40},
            {"updateConditionNotes", &C::updateConditionNotes, As::Written, 64},
            {"sharing", &C::sharing, As::Written, 20}});
const Values<C> kDimensions2000 = {{"dimensions", &C::dimensions, As::Written, 50}};

// Which values of a kind of class, and which of its members.
const Values<C>& classValues(int kind) {
  static const Values<C>* const of[4] = {&kObjectClass, &kAttribute, &kInteractionClass,
                                         &kParameter};
  return *of[kind];
}

// The record, in the list when its key (its name) is not empty.
template <class R>
void keepNamed(std::vector<std::unique_ptr<R>>& list, std::unique_ptr<R> r,
               std::string R::*key = &R::name) {
  if (!((*r).*key).empty()) list.push_back(std::move(r));
}

// The identification's slots and their names in the two XML forms (none where the form has
// no such value, or fills it its own way: the references of 1516-2000). The type is kept as an
// identifier in 1516-2000 only.
struct IdentValue {
  int slot;
  const char* in2000;
  const char* in2010;
  As as;
};
const IdentValue kIdent[] = {
    {kIdName, "name", "name", As::Ident},
    {kIdType, "type", "type", As::Ident},
    {kIdVersion, "version", "version", As::Written},
    {kIdDtdVersion, "DTDversion", nullptr, As::Written},
    {kIdDate, "date", "modificationDate", As::Written},
    {kIdPurpose, "purpose", "purpose", As::Text},
    {kIdDomain, "appDomain", "applicationDomain", As::Text},
    {kIdSponsor, "sponsor", nullptr, As::Written},
    {kIdReferences, nullptr, "description", As::Text},
    {kIdPocName, "pocName", "pocName", As::Written},
    {kIdPocOrg, "pocOrg", "pocOrg", As::Written},
    {kIdPocPhone, "pocPhone", "pocTelephone", As::Written},
    {kIdPocEmail, "pocEmail", "pocEmail", As::Written}};

// The values of a 1516-2000 element from its attributes (an absent one is read as empty).
template <class R>
void fillFromAttributes(R& r, const Values<R>& values, AttrReader& a) {
  for (const Value<R>& one : values) one.keep(r, a.get(one.name));
}

template <class R>
R fromAttributes(const Values<R>& values, AttrReader& a) {
  R r;
  fillFromAttributes(r, values, a);
  return r;
}

// A class or a member (by kind) from its attributes.
std::unique_ptr<HlaClass> classFromAttributes(int kind, AttrReader& a) {
  auto c = std::make_unique<HlaClass>();
  c->kind = kind;
  fillFromAttributes(*c, classValues(kind), a);
  if (kind == 1 || kind == 2) fillFromAttributes(*c, kDimensions2000, a);
  return c;
}

template <class R>
std::unique_ptr<R> newFromAttributes(const Values<R>& values, AttrReader& a) {
  return std::make_unique<R>(fromAttributes(values, a));
}

// A record whose parts stand one to a line between its start and its end element (a fixed
// record's fields, a variant record's alternatives). A new start drops a record left open; a
// part outside a record is logged and dropped.
template <class R, class P>
struct OpenRecord {
  std::unique_ptr<R> r;
  int line = 0;  // where r starts

  // The line's share of the record; true when it ends it.
  bool step(const std::string& row, int at, AttrReader& a, const char* open,
            const Values<R>& values, const char* part, const Values<P>& partValues,
            std::vector<P> R::*parts, const char* close, std::vector<std::unique_ptr<R>>& list) {
    if (has(row, open)) {
      r = newFromAttributes(values, a);
      line = at;
    }
    if (has(row, part)) {
      if (r)
        ((*r).*parts).push_back(fromAttributes(partValues, a));
      else if (logFile)
        fprintf(logFile, "Problem reading %s!!\n", part);
    }
    if (!has(row, close)) return false;
    if (r) list.push_back(std::move(r));
    return true;
  }
};

}  // namespace

int HlaDef::read1516() {
  clear();
  FILE* f = fsOpen(fomPath.c_str(), "r");
  if (!f) {
    kernelReport("%s: cannot open the object model file\n", fomPath.c_str());
    return 0;
  }
  std::unique_ptr<HlaEnumData> openEnum;
  OpenRecord<HlaFixedRecord, HlaRecordField> openFixed;
  OpenRecord<HlaVariantRecord, HlaAlternative> openVariant;
  int lastObject = -1, lastInteraction = -1;
  int lineNo = 0, got;
  int enumLine = 0;
  std::vector<int> openClasses;  // lines of the class elements still open
  ClassSide sides[2] = {
      {0, "<objectClass", "<attribute", "</objectClass", nullptr, objectClasses, lastObject},
      {2, "<interactionClass", "<parameter", "</interactionClass", nullptr, interactionClasses,
       lastInteraction}};
  std::string raw, more;
  auto fail = [&](int at, const char* what) {
    fclose(f);
    refuse(fomPath, at, what);
    return 0;
  };
  while ((got = readLine(f, 2048, raw)) == 1) {
    lineNo++;
    const int start = lineNo;
    std::string line = trim(raw);
    if (!line.empty() && line[0] == '<' && line.back() != '>') {
      for (;;) {
        int g = readLine(f, 1024, more);
        if (g < 0) return fail(lineNo + 1, "a line longer than 1023 characters");
        if (g == 0) return fail(start, "an element opened here is never closed");
        lineNo++;
        line += trimRight(more);
        if (!line.empty() && line.back() == '>') break;
      }
    }
    AttrReader a{line};
    auto v = [&a](const char* name) { return a.get(name); };
    if (has(line, "<objectModel")) {
      identRead = true;
      for (const IdentValue& one : kIdent)
        if (one.in2000) modelIdent[one.slot] = kept(one.as, v(one.in2000));
      std::string refs = v("references");
      modelIdent[kIdReferences] = text(refs.empty() ? v("other") : refs);
    }
    if (has(line, "<basicData")) keepNamed(basicData, newFromAttributes(kBasicData, a));
    if (has(line, "<simpleData")) keepNamed(simpleData, newFromAttributes(kSimpleData, a));
    if (has(line, "<dimension")) {
      auto s = std::make_unique<HlaSpace>();
      s->dimensions.push_back(fromAttributes(kDimension, a));
      s->name = s->dimensions.back().name;
      keepNamed(spaces, std::move(s));
    }
    if (has(line, "<timeStamp")) timeStampType = fieldCut(v("dataType").c_str(), 40);
    if (has(line, "<lookahead")) lookaheadType = fieldCut(v("dataType").c_str(), 40);
    static const char* const tags[7] = {"<updateReflectTag",      "<sendReceiveTag",
                                        "<deleteRemoveTag",       "<divestitureRequestTag",
                                        "<divestitureCompletionTag", "<acquisitionRequestTag",
                                        "<requestUpdateTag"};
    for (int i = 0; i < 7; i++)
      if (has(line, tags[i])) tagTypes[i] = fieldCut(v("dataType").c_str(), 20);
    if (has(line, "<synchronization"))
      keepNamed(syncPoints, newFromAttributes(kSyncPoint, a), &HlaSyncPoint::label);
    if (has(line, "<transportation"))
      keepNamed(transportations, newFromAttributes(kTransportation, a));
    if (has(line, "<switches"))
      for (int i = 0; i < 11; i++) switches[i] = fieldCut(v(kHlaSwitchNames[i]).c_str(), 10);
    bool closed = false;
    if (has(line, "<enumeratedData")) {
      if (openEnum && !openEnum->name.empty()) enumData.push_back(std::move(openEnum));
      openEnum = newFromAttributes(kEnumData, a);
      enumLine = start;
    }
    if (has(line, "<enumerator")) {
      if (openEnum)
        openEnum->enumerators.push_back({fieldCut(ident(v("name")).c_str(), 512),
                                         integer(v("values"))});
      else if (logFile)
        fprintf(logFile, "Problem reading <enumerator!!\n");
    }
    if (has(line, "</enumeratedData")) {
      if (openEnum && !openEnum->name.empty()) enumData.push_back(std::move(openEnum));
      openEnum.reset();
      closed = true;
    }
    if (!closed && has(line, "<arrayData")) keepNamed(arrayData, newFromAttributes(kArrayData, a));
    if (!closed)
      closed = openFixed.step(line, start, a, "<fixedRecordData", kFixedRecord, "<field", kField,
                              &HlaFixedRecord::fields, "</fixedRecordData", fixedRecords);
    if (!closed)
      closed = openVariant.step(line, start, a, "<variantRecordData", kVariantRecord,
                                "<alternative", kAlternative, &HlaVariantRecord::alternatives,
                                "</variantRecordData", variantRecords);
    if (!closed) {
      if (has(line, "<note")) keepNamed(notes, newFromAttributes(kNote, a));
      for (ClassSide& side : sides) {
        if (has(line, side.open)) {
          auto c = classFromAttributes(side.kind, a);
          c->parent = currentParent();
          if (!has(line, "/>")) {
            pushParent(c->name.c_str());
            openClasses.push_back(start);
          }
          joinClass(side.list, side.last, std::move(c));
        }
        if (has(line, side.member)) {
          auto c = classFromAttributes(side.kind + 1, a);
          c->parent = currentParent();
          joinMember(side.list, side.last, std::move(c));
        }
        if (has(line, side.closing)) {
          popParent();
          if (!openClasses.empty()) openClasses.pop_back();
        }
      }
    }
    if (a.broken) return fail(start, "a quoted value is not closed on its line");
  }
  fclose(f);
  if (got < 0) {
    refuse(fomPath, lineNo + 1, "a line longer than 2047 characters");
    return 0;
  }
  int openAt = !openClasses.empty() ? openClasses.back() : 0;
  for (int at : {openEnum ? enumLine : 0, openFixed.r ? openFixed.line : 0,
                 openVariant.r ? openVariant.line : 0})
    openAt = std::max(openAt, at);
  if (openAt) {
    refuse(fomPath, openAt, "an element opened here is never closed");
    return 0;
  }
  fomFormat = 2;
  return 1;
}

// --- IEEE 1516-2010 ---------------------------------------------------------------------------

namespace {

// Splits one trimmed line of a 1516-2010 file into one piece per element, so that elements
// written on one line ("<modelIdentification><name>X</name><type>FOM</type>") are read as if
// each stood on its own: a break goes between two tags with only blanks between them, except
// between an empty element's start and end tag ("<name></name>"). Text content stays with its
// tags ("<name>X</name>").
void splitElements(const std::string& line, int lineNo, std::vector<std::string>& out,
                   std::vector<int>& lineOf) {
  size_t start = 0, open = std::string::npos;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); i++) {
    const char c = line[i];
    if (c == '"' && open != std::string::npos) quoted = !quoted;
    if (quoted) continue;
    if (c == '<') open = i;
    if (c != '>' || open == std::string::npos) continue;
    size_t next = i + 1;
    while (next < line.size() && (line[next] == ' ' || line[next] == '\t')) next++;
    if (next >= line.size() || line[next] != '<') continue;
    // An empty element: the start tag just closed is followed by its own end tag.
    if (line[open + 1] != '/' && line[open + 1] != '?' && line[open + 1] != '!' &&
        line[i - 1] != '/' && next + 1 < line.size() && line[next + 1] == '/') {
      size_t nameEnd = open + 1;
      while (nameEnd < i && line[nameEnd] != ' ' && line[nameEnd] != '\t') nameEnd++;
      const std::string name = line.substr(open + 1, nameEnd - open - 1);
      if (line.compare(next + 2, name.size(), name) == 0 && next + 2 + name.size() < line.size() &&
          line[next + 2 + name.size()] == '>')
        continue;
    }
    out.push_back(line.substr(start, i + 1 - start));
    lineOf.push_back(lineNo);
    start = next;
    open = std::string::npos;
  }
  if (start < line.size() || start == 0) {
    out.push_back(line.substr(start));
    lineOf.push_back(lineNo);
  }
}

// The lines of a 1516-2010 file and the block walker over them.
struct Blocks {
  const std::string& path;
  std::vector<std::string> lines;
  std::vector<int> lineOf;  // the file's line (1-based) of each entry of lines
  size_t at = 0;        // the line being examined
  int failedAt = 0;     // line of a block never closed (1-based), 0 while fine

  // Walks the lines after the opening one up to the one holding closeTag (consumed); each
  // other line's first tag goes to child (tag, value); a tag child does not take and that
  // holds no "/" is reported with the message. False when the block never closes.
  bool block(const char* closeTag, const char* message,
             const std::function<bool(const std::string&, const std::string&)>& child) {
    const size_t open = at;
    while (++at < lines.size()) {
      const std::string& line = lines[at];
      if (strFind(closeTag, line.c_str(), 0)) return true;
      std::string tag = xmlParseTag(line.c_str());
      std::string value = xmlAttrValue(0);
      if (tag.empty()) continue;
      if (!child(tag, value) && tag.find('/') == std::string::npos && logFile)
        fprintf(logFile, message, tag.c_str());
    }
    if (!failedAt) failedAt = lineOf[open];
    return false;
  }

  using More = std::function<bool(const std::string&, const std::string&)>;

  // A block read into r by the table of its values; a child the table has not goes to more.
  template <class R>
  void fill(R& r, const char* closeTag, const char* message, const Values<R>& values,
            const More& more = nullptr) {
    block(closeTag, message, [&](const std::string& t, const std::string& v) {
      return keepValue(r, values, t, v) || (more && more(t, v));
    });
  }

  template <class R>
  std::unique_ptr<R> record(const char* closeTag, const char* message, const Values<R>& values,
                            const More& more = nullptr) {
    auto r = std::make_unique<R>();
    fill(*r, closeTag, message, values, more);
    return r;
  }

  // A record with parts of its own (an enumeration's enumerators, a fixed record's fields, a
  // variant record's alternatives): each child element partTag is a block read by partValues,
  // kept in the record's list when it is named.
  template <class R, class P>
  std::unique_ptr<R> withParts(const char* closeTag, const char* message, const Values<R>& values,
                               const char* partTag, bool caseMatters, std::vector<P> R::*parts,
                               const Values<P>& partValues) {
    const std::string partClose = std::string("</") + partTag + ">";
    const std::string partMessage = std::string("<") + partTag + ">, tag %s unknown!\n";
    auto r = std::make_unique<R>();
    fill(*r, closeTag, message, values, [&](const std::string& t, const std::string&) {
      if (caseMatters ? t != partTag : !is(t, partTag)) return false;
      P p;
      fill(p, partClose.c_str(), partMessage.c_str(), partValues);
      if (!p.name.empty()) ((*r).*parts).push_back(p);
      return true;
    });
    return r;
  }
};

using En = HlaEnumerator;
const Values<En> kEnumerator2010 = {{"name", &En::name, As::Ident, 512}, {"value", &En::value}};

// A 2010 class's dimensions: the element <dimensions> starts the list anew, each <dimension>
// in it adds a name.
bool keepDimension(HlaClass& c, const std::string& tag, const std::string& value) {
  if (is(tag, "dimensions")) c.dimensions.clear();
  else if (is(tag, "dimension"))
    c.dimensions = fieldCut((c.dimensions.empty() ? value : c.dimensions + " " + value).c_str(), 50);
  else return false;
  return true;
}

}  // namespace

int HlaDef::readXml2010() {
  clear();
  Blocks b{fomPath, {}, {}};
  {
    FILE* f = fsOpen(fomPath.c_str(), "r");
    if (!f) {
      kernelReport("%s: cannot open the object model file\n", fomPath.c_str());
      return 0;
    }
    std::string raw;
    int got, lineNo = 0;
    while ((got = readLine(f, 2048, raw)) == 1) splitElements(trim(raw), ++lineNo, b.lines, b.lineOf);
    fclose(f);
    if (got < 0) {
      refuse(fomPath, lineNo + 1, "a line longer than 2047 characters");
      return 0;
    }
  }
  int lastObject = -1, lastInteraction = -1;
  std::vector<int> openClasses;  // lines of the classes still open
  ClassSide sides[2] = {
      {0, "<objectClass>", "<attribute>", "</objectClass", "</objectClass>", objectClasses,
       lastObject},
      {2, "<interactionClass>", "<parameter>", "</interactionClass", "interactionClass>",
       interactionClasses, lastInteraction}};
  static const char* const tags[7] = {"<updateReflectTag>",      "<sendReceiveTag>",
                                      "<deleteRemoveTag>",       "<divestitureRequestTag>",
                                      "<divestitureCompletionTag>", "<acquisitionRequestTag>",
                                      "<requestUpdateTag>"};
  auto found = [&b](const char* tag) { return strFind(tag, b.lines[b.at].c_str(), 0) != nullptr; };
  auto exact = [&b](const char* tag) { return has(b.lines[b.at], tag); };
  // A class's own part: lines up to a child attribute/parameter, a nested class or the end of
  // the class, none of which it consumes.
  auto classPart = [&](HlaClass& c, const ClassSide& side, const char* message) {
    const size_t open = b.at;
    while (++b.at < b.lines.size()) {
      const std::string& line = b.lines[b.at];
      if (has(line, side.member) || has(line, side.open) || has(line, side.partEnd)) return;
      std::string tag = xmlParseTag(line.c_str());
      std::string value = xmlAttrValue(0);
      if (tag.empty()) continue;
      if (is(tag, "name")) {
        c.name = fieldCut(ident(value).c_str(), 512);
        c.parent = currentParent();
        pushParent(c.name.c_str());
      } else if (keepValue(c, classValues(c.kind), tag, value)) {
      } else if (c.kind == 2 && keepDimension(c, tag, value)) {
      } else if (tag.find('/') == std::string::npos && logFile)
        fprintf(logFile, message, tag.c_str());
    }
    if (!b.failedAt) b.failedAt = b.lineOf[open];
  };
  // Which of the seven tag elements the line holds (from 1), 0 for none.
  auto tagIndex = [&] {
    for (int i = 0; i < 7; i++)
      if (found(tags[i])) return i + 1;
    return 0;
  };
  // The data type of <timeStamp> or <lookahead>.
  auto dataTypeInto = [&b](std::string& slot, const char* closeTag, const char* message) {
    b.block(closeTag, message, [&slot](const std::string& t, const std::string& v) {
      if (!is(t, "dataType")) return false;
      slot = fieldCut(v.c_str(), 40);
      return true;
    });
  };

  for (b.at = 0; b.at < b.lines.size() && !b.failedAt; b.at++) {
    bool again = false;
    if (found("<modelIdentification>")) {
      identRead = true;
      modelIdent[kIdPurpose] = modelIdent[kIdDomain] = modelIdent[kIdReferences] = "";
      b.block("</modelIdentification>", "<modelIdentification>, tag %s unknown!\n",
              [this](const std::string& t, const std::string& v) {
                for (const IdentValue& one : kIdent)
                  if (one.in2010 && is(t, one.in2010)) {
                    modelIdent[one.slot] = one.slot == kIdType ? v : kept(one.as, v);
                    return true;
                  }
                return false;
              });
    } else if (found("<basicData>")) {
      keepNamed(basicData, b.record("</basicData>", "<basicData>, tag %s unknown!\n", kBasicData));
    } else if (found("<simpleData>")) {
      keepNamed(simpleData,
                b.record("</simpleData>", "<simpleData>, tag %s unknown!\n", kSimpleData));
    } else if (found("<dimension>")) {
      HlaDimension d;
      b.fill(d, "</dimension>", "<dimension>, tag %s unknown!\n", kDimension);
      if (!d.name.empty()) {
        auto s = std::make_unique<HlaSpace>();
        s->name = d.name;
        s->dimensions.push_back(d);
        spaces.push_back(std::move(s));
      }
    } else if (found("<timeStamp>")) {
      dataTypeInto(timeStampType, "</timeStamp>", "<timeStamp>, tag %s unknown!\n");
    } else if (int tag = tagIndex()) {
      if (b.at + 1 < b.lines.size()) {
        b.at++;
        xmlParseTag(b.lines[b.at].c_str());
        tagTypes[tag - 1] = fieldCut(xmlAttrValue(0), 20);
      }
    } else if (found("<lookahead>")) {
      dataTypeInto(lookaheadType, "</lookahead>", "<lookahead>, tag %s unknown!\n");
    } else if (found("<synchronizationPoint>")) {
      keepNamed(syncPoints,
                b.record("</synchronizationPoint>", "<synchronization>, tag %s unknown!\n",
                         kSyncPoint),
                &HlaSyncPoint::label);
    } else if (found("<transportations>")) {
      b.block("</transportations>", "<transportations>, tag %s unknown!\n",
              [&](const std::string& t, const std::string&) {
                if (!is(t, "transportation")) return false;
                keepNamed(transportations,
                          b.record("</transportation>", "<transportations>, tag %s unknown!\n",
                                   kTransportation));
                return true;
              });
    } else if (found("<switches>")) {
      b.block("</switches>", "<switches>, %s unknown!\n",
              [this](const std::string& t, const std::string& v) {
                for (int i = 0; i < 11; i++)
                  if (is(t, kHlaSwitchNames[i])) {
                    switches[i] = fieldCut(v.c_str(), 10);
                    return true;
                  }
                return false;
              });
    } else if (found("<enumeratedData>")) {
      keepNamed(enumData, b.withParts("</enumeratedData>", "<enumeratedData>, tag %s unknown!\n",
                                      kEnumData, "enumerator", false, &HlaEnumData::enumerators,
                                      kEnumerator2010));
    } else if (found("<arrayData>")) {
      keepNamed(arrayData, b.record("</arrayData>", "<arrayData>, tag %s unknown!\n", kArrayData));
    } else if (found("<fixedRecordData>")) {
      keepNamed(fixedRecords,
                b.withParts("</fixedRecordData>", "<fixedRecordData>, tag %s unknown!\n",
                            kFixedRecord, "field", false, &HlaFixedRecord::fields, kField));
    } else if (exact("<variantRecordData>")) {
      // The alternatives' element is matched as written, the other parts in any case.
      keepNamed(variantRecords,
                b.withParts("</variantRecordData>", "<variantRecordData>, tag %s unknown!\n",
                            kVariantRecord, "alternative", true, &HlaVariantRecord::alternatives,
                            kAlternative));
    } else if (exact("<note>")) {
      keepNamed(notes, b.record("</note>", "<note>, tag %s unknown!\n", kNote));
    } else {
      for (ClassSide& side : sides) {
        if (exact(side.open)) {
          auto c = std::make_unique<HlaClass>();
          c->kind = side.kind;
          openClasses.push_back(b.lineOf[b.at]);
          classPart(*c, side, (std::string(side.open) + ", tag %s unknown!\n").c_str());
          if (!c->name.empty()) joinClass(side.list, side.last, std::move(c));
          again = true;
        } else if (exact(side.member)) {
          auto c = std::make_unique<HlaClass>();
          c->kind = side.kind + 1;
          const std::string close = std::string("</") + (side.member + 1);
          b.fill(*c, close.c_str(), (std::string(side.member) + ", tag %s unknown!\n").c_str(),
                 classValues(c->kind), [&c](const std::string& t, const std::string& v) {
                   return c->kind == 1 && keepDimension(*c, t, v);
                 });
          if (!c->name.empty()) {
            c->parent = currentParent();
            joinMember(side.list, side.last, std::move(c));
          }
        } else if (exact(side.closing)) {
          popParent();
          if (!openClasses.empty()) openClasses.pop_back();
        } else {
          continue;
        }
        break;
      }
    }
    if (again && b.at < b.lines.size()) b.at--;  // the line that ended the class, again
  }
  if (!b.failedAt && !openClasses.empty()) b.failedAt = openClasses.back();
  if (b.failedAt) {
    refuse(fomPath, b.failedAt, "a block opened here is never closed");
    return 0;
  }
  fomFormat = 3;
  return 1;
}

// --- loading ----------------------------------------------------------------------------------

void HlaDef::takeModel(HlaDef& o) {
  objectClasses = std::move(o.objectClasses);
  interactionClasses = std::move(o.interactionClasses);
  spaces = std::move(o.spaces);
  basicData = std::move(o.basicData);
  simpleData = std::move(o.simpleData);
  enumData = std::move(o.enumData);
  arrayData = std::move(o.arrayData);
  fixedRecords = std::move(o.fixedRecords);
  variantRecords = std::move(o.variantRecords);
  syncPoints = std::move(o.syncPoints);
  transportations = std::move(o.transportations);
  notes = std::move(o.notes);
  for (int i = 0; i < 11; i++) switches[i] = o.switches[i];
  for (int i = 0; i < 7; i++) tagTypes[i] = o.tagTypes[i];
  timeStampType = o.timeStampType;
  lookaheadType = o.lookaheadType;
  parentStack = o.parentStack;
  fedNest = o.fedNest;
  fomFormat = o.fomFormat;
  identRead = o.identRead;
  for (int i = 0; i < 14; i++) modelIdent[i] = o.modelIdent[i];
}

int HlaDef::loadFom() {
  clear();
  fomFormat = 0;
  identRead = false;
  if (fomPath.empty() || !fileExists(fomPath.c_str())) return 0;
  FILE* f = fsOpen(fomPath.c_str(), "r");
  if (!f) {
    kernelReport("%s: cannot open the FOM file\n", fomPath.c_str());
    return 0;
  }
  // The format: the first line that names one; else IEEE 1516-2000.
  int format = 2, lineNo = 0, got;
  std::string raw;
  while ((got = readLine(f, 2048, raw)) == 1) {
    lineNo++;
    if (has(raw, "(FEDversion")) {
      format = 1;
      break;
    }
    if (has(raw, "<modelIdentification>")) {
      format = 3;
      break;
    }
  }
  fclose(f);
  if (got < 0) {
    refuse(fomPath, lineNo + 1, "a line longer than 2047 characters");
    return 0;
  }
  HlaDef fresh;
  fresh.fomPath = fomPath;
  if (document)
    for (int i = 0; i < 14; i++) fresh.modelIdent[i] = document->ident[i];
  int ok = format == 1 ? fresh.readFed() : format == 3 ? fresh.readXml2010() : fresh.read1516();
  if (!ok) return 0;
  takeModel(fresh);
  if (identRead && document)
    for (int i = 0; i < 14; i++) document->ident[i] = modelIdent[i];
  return 1;
}
