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
#include "core/kernel_flavour.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/xml.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/hla/hla_def.h"
#include "networks/hla/omt_def.h"
#include "platform/fs.h"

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
  if (kernelIsEngine()) return "";   // the engine build keeps no texts of the model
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
    if (nestHas(fedNest, "objects")) {
      if (has(line, "(class")) {
        auto c = std::make_unique<HlaClass>();
        c->kind = 0;
        c->name = fieldCut(ident(fedWord("(class", 1, line)).c_str(), 512);
        c->parent = currentParent();
        push("class", c->name);
        pushParent(c->name.c_str());
        c->mom = (isMomName(c->name.c_str()) || manager) ? 1 : 0;
        lastObject = (int)objectClasses.size();
        objectClasses.push_back(std::move(c));
      }
      if (has(line, "(attribute")) {
        auto a = std::make_unique<HlaClass>();
        a->kind = 1;
        a->name = fieldCut(ident(fedWord("(attribute", 1, line)).c_str(), 512);
        a->transportation = fieldCut(fedWord("(attribute", 2, line).c_str(), 20);
        a->order = fieldCut(fedWord("(attribute", 3, line).c_str(), 20);
        std::string dims = fedWord("(attribute", 4, line);
        if (!dims.empty()) a->dimensions = fieldCut(dims.c_str(), 50);
        a->parent = currentParent();
        push("attribute", a->name);
        a->mom = lastObject >= 0 ? objectClasses[lastObject]->mom : 0;
        objectClasses.push_back(std::move(a));
      }
    }
    if (nestHas(fedNest, "interactions")) {
      if (has(line, "(class")) {
        auto c = std::make_unique<HlaClass>();
        c->kind = 2;
        c->name = fieldCut(ident(fedWord("(class", 1, line)).c_str(), 512);
        c->transportation = fieldCut(fedWord("(class", 2, line).c_str(), 20);
        c->order = fieldCut(fedWord("(class", 3, line).c_str(), 20);
        std::string dims = fedWord("(class", 4, line);
        if (!dims.empty()) c->dimensions = fieldCut(dims.c_str(), 50);
        c->parent = currentParent();
        push("class", c->name);
        pushParent(c->name.c_str());
        c->mom = (isMomName(c->name.c_str()) || manager) ? 1 : 0;
        lastInteraction = (int)interactionClasses.size();
        interactionClasses.push_back(std::move(c));
      }
      if (has(line, "(parameter")) {
        auto p = std::make_unique<HlaClass>();
        p->kind = 3;
        p->name = fieldCut(ident(fedWord("(parameter", 1, line)).c_str(), 512);
        p->parent = currentParent();
        push("parameter", p->name);
        p->mom = lastInteraction >= 0 ? interactionClasses[lastInteraction]->mom : 0;
        interactionClasses.push_back(std::move(p));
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

}  // namespace

int HlaDef::read1516() {
  clear();
  FILE* f = fsOpen(fomPath.c_str(), "r");
  if (!f) {
    kernelReport("%s: cannot open the object model file\n", fomPath.c_str());
    return 0;
  }
  std::unique_ptr<HlaEnumData> openEnum;
  std::unique_ptr<HlaFixedRecord> openFixed;
  std::unique_ptr<HlaVariantRecord> openVariant;
  int lastObject = -1, lastInteraction = -1;
  int lineNo = 0, got;
  int enumLine = 0, fixedLine = 0, variantLine = 0;
  std::vector<int> openClasses;  // lines of the class elements still open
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
      modelIdent[kIdName] = ident(v("name"));
      modelIdent[kIdType] = ident(v("type"));
      modelIdent[kIdVersion] = v("version");
      modelIdent[kIdDtdVersion] = v("DTDversion");
      modelIdent[kIdDate] = v("date");
      modelIdent[kIdPurpose] = text(v("purpose"));
      modelIdent[kIdDomain] = text(v("appDomain"));
      modelIdent[kIdSponsor] = v("sponsor");
      modelIdent[kIdPocName] = v("pocName");
      modelIdent[kIdPocOrg] = v("pocOrg");
      modelIdent[kIdPocPhone] = v("pocPhone");
      modelIdent[kIdPocEmail] = v("pocEmail");
      std::string refs = v("references");
      modelIdent[kIdReferences] = text(refs.empty() ? v("other") : refs);
    }
    if (has(line, "<basicData")) {
      auto b = std::make_unique<HlaBasicData>();
      b->name = ident(v("name"));
      b->size = integer(v("size"));
      b->interpretation = text(v("interpretation"));
      b->endian = v("endian");
      b->encoding = text(v("encoding"));
      if (!b->name.empty()) basicData.push_back(std::move(b));
    }
    if (has(line, "<simpleData")) {
      auto s = std::make_unique<HlaSimpleData>();
      s->name = ident(v("name"));
      s->representation = v("representation");
      s->units = v("units");
      s->unitsNotes = v("unitsNotes");
      s->resolution = v("resolution");
      s->accuracy = v("accuracy");
      s->semantics = text(v("semantics"));
      if (!s->name.empty()) simpleData.push_back(std::move(s));
    }
    if (has(line, "<dimension")) {
      auto s = std::make_unique<HlaSpace>();
      HlaDimension d;
      s->name = d.name = ident(v("name"));
      d.dataType = ident(v("dataType"));
      d.upperBound = v("upperBound");
      d.upperBoundNotes = text(v("upperBoundNotes"));
      d.normalization = text(v("normalization"));
      d.value = v("value");
      s->dimensions.push_back(d);
      if (!s->name.empty()) spaces.push_back(std::move(s));
    }
    if (has(line, "<timeStamp")) timeStampType = fieldCut(v("dataType").c_str(), 40);
    if (has(line, "<lookahead")) lookaheadType = fieldCut(v("dataType").c_str(), 40);
    static const char* const tags[7] = {"<updateReflectTag",      "<sendReceiveTag",
                                        "<deleteRemoveTag",       "<divestitureRequestTag",
                                        "<divestitureCompletionTag", "<acquisitionRequestTag",
                                        "<requestUpdateTag"};
    for (int i = 0; i < 7; i++)
      if (has(line, tags[i])) tagTypes[i] = fieldCut(v("dataType").c_str(), 20);
    if (has(line, "<synchronization")) {
      auto s = std::make_unique<HlaSyncPoint>();
      s->label = ident(v("label"));
      s->dataType = ident(v("dataType"));
      s->capability = v("capability");
      if (!s->label.empty()) syncPoints.push_back(std::move(s));
    }
    if (has(line, "<transportation")) {
      auto t = std::make_unique<HlaTransportation>();
      t->name = ident(v("name"));
      t->description = text(v("description"));
      if (!t->name.empty()) transportations.push_back(std::move(t));
    }
    if (has(line, "<switches"))
      for (int i = 0; i < 11; i++) switches[i] = fieldCut(v(kHlaSwitchNames[i]).c_str(), 10);
    bool closed = false;
    if (has(line, "<enumeratedData")) {
      if (openEnum && !openEnum->name.empty()) enumData.push_back(std::move(openEnum));
      openEnum = std::make_unique<HlaEnumData>();
      enumLine = start;
      openEnum->name = ident(v("name"));
      openEnum->representation = v("representation");
      openEnum->nameNotes = v("nameNotes");
      openEnum->semantics = text(v("semantics"));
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
    if (!closed && has(line, "<arrayData")) {
      auto r = std::make_unique<HlaArrayData>();
      r->name = ident(v("name"));
      r->dataType = ident(v("dataType"));
      r->cardinality = v("cardinality");
      r->encoding = v("encoding");
      r->semantics = text(v("semantics"));
      if (!r->name.empty()) arrayData.push_back(std::move(r));
    }
    if (!closed && has(line, "<fixedRecordData")) {
      openFixed = std::make_unique<HlaFixedRecord>();
      fixedLine = start;
      openFixed->name = ident(v("name"));
      openFixed->nameNotes = v("nameNotes");
      openFixed->semantics = text(v("semantics"));
    }
    if (!closed && has(line, "<field")) {
      if (openFixed)
        openFixed->fields.push_back({fieldCut(ident(v("name")).c_str(), 512),
                                     fieldCut(ident(v("dataType")).c_str(), 512),
                                     fieldCut(v("nameNotes").c_str(), 64), text(v("semantics"))});
      else if (logFile)
        fprintf(logFile, "Problem reading <field!!\n");
    }
    if (!closed && has(line, "</fixedRecordData")) {
      if (openFixed) fixedRecords.push_back(std::move(openFixed));
      closed = true;
    }
    if (!closed && has(line, "<variantRecordData")) {
      openVariant = std::make_unique<HlaVariantRecord>();
      variantLine = start;
      openVariant->name = ident(v("name"));
      openVariant->discriminant = v("discriminant");
      openVariant->dataType = ident(v("dataType"));
      openVariant->encoding = v("encoding");
      openVariant->nameNotes = v("nameNotes");
      openVariant->semantics = text(v("semantics"));
    }
    if (!closed && has(line, "<alternative")) {
      if (openVariant)
        openVariant->alternatives.push_back({ident(v("enumerator")), ident(v("name")),
                                             ident(v("dataType")), text(v("semantics"))});
      else if (logFile)
        fprintf(logFile, "Problem reading <alternative!!\n");
    }
    if (!closed && has(line, "</variantRecordData")) {
      if (openVariant) variantRecords.push_back(std::move(openVariant));
      closed = true;
    }
    if (!closed) {
      if (has(line, "<note")) {
        auto n = std::make_unique<HlaNote>();
        n->name = v("name");
        n->semantics = text(v("semantics"));
        if (!n->name.empty()) notes.push_back(std::move(n));
      }
      if (has(line, "<objectClass")) {
        auto c = std::make_unique<HlaClass>();
        c->kind = 0;
        c->name = fieldCut(ident(v("name")).c_str(), 512);
        c->sharing = fieldCut(v("sharing").c_str(), 20);
        c->nameNotes = fieldCut(v("nameNotes").c_str(), 66);
        c->semantics = text(v("semantics"));
        c->parent = currentParent();
        if (!has(line, "/>")) {
          pushParent(c->name.c_str());
          openClasses.push_back(start);
        }
        c->mom = isMomName(c->name.c_str()) ? 1 : 0;
        lastObject = (int)objectClasses.size();
        objectClasses.push_back(std::move(c));
      }
      if (has(line, "<attribute")) {
        auto c = std::make_unique<HlaClass>();
        c->kind = 1;
        c->name = fieldCut(ident(v("name")).c_str(), 512);
        c->dataType = fieldCut(ident(v("dataType")).c_str(), 512);
        c->transportation = fieldCut(v("transportation").c_str(), 20);
        c->order = fieldCut(v("order").c_str(), 20);
        c->updateType = fieldCut(v("updateType").c_str(), 20);
        c->updateCondition = fieldCut(v("updateCondition").c_str(), 40);
        c->updateConditionNotes = fieldCut(v("updateConditionNotes").c_str(), 64);
        c->ownership = fieldCut(v("ownership").c_str(), 20);
        c->sharing = fieldCut(v("sharing").c_str(), 20);
        c->dimensions = fieldCut(v("dimensions").c_str(), 50);
        c->nameNotes = fieldCut(v("nameNotes").c_str(), 66);
        c->semantics = text(v("semantics"));
        c->parent = currentParent();
        c->mom = lastObject >= 0 ? objectClasses[lastObject]->mom : 0;
        objectClasses.push_back(std::move(c));
      }
      if (has(line, "</objectClass")) {
        popParent();
        if (!openClasses.empty()) openClasses.pop_back();
      }
      if (has(line, "<interactionClass")) {
        auto c = std::make_unique<HlaClass>();
        c->kind = 2;
        c->name = fieldCut(ident(v("name")).c_str(), 512);
        c->dataType = fieldCut(ident(v("dataType")).c_str(), 512);
        c->transportation = fieldCut(v("transportation").c_str(), 20);
        c->order = fieldCut(v("order").c_str(), 20);
        c->updateType = fieldCut(v("updateType").c_str(), 20);
        c->ownership = fieldCut(v("ownership").c_str(), 20);
        c->sharing = fieldCut(v("sharing").c_str(), 20);
        c->dimensions = fieldCut(v("dimensions").c_str(), 50);
        c->nameNotes = fieldCut(v("nameNotes").c_str(), 66);
        c->semantics = text(v("semantics"));
        c->parent = currentParent();
        if (!has(line, "/>")) {
          pushParent(c->name.c_str());
          openClasses.push_back(start);
        }
        c->mom = isMomName(c->name.c_str()) ? 1 : 0;
        lastInteraction = (int)interactionClasses.size();
        interactionClasses.push_back(std::move(c));
      }
      if (has(line, "<parameter")) {
        auto c = std::make_unique<HlaClass>();
        c->kind = 3;
        c->name = fieldCut(ident(v("name")).c_str(), 512);
        c->dataType = fieldCut(ident(v("dataType")).c_str(), 512);
        c->nameNotes = fieldCut(v("nameNotes").c_str(), 66);
        c->semantics = text(v("semantics"));
        c->parent = currentParent();
        c->mom = lastInteraction >= 0 ? interactionClasses[lastInteraction]->mom : 0;
        interactionClasses.push_back(std::move(c));
      }
      if (has(line, "</interactionClass")) {
        popParent();
        if (!openClasses.empty()) openClasses.pop_back();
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
  for (int at : {openEnum ? enumLine : 0, openFixed ? fixedLine : 0,
                 openVariant ? variantLine : 0})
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
};

bool is(const std::string& tag, const char* name) { return strEqualNoCase(tag.c_str(), name); }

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
  static const char* const tags[7] = {"<updateReflectTag>",      "<sendReceiveTag>",
                                      "<deleteRemoveTag>",       "<divestitureRequestTag>",
                                      "<divestitureCompletionTag>", "<acquisitionRequestTag>",
                                      "<requestUpdateTag>"};
  auto found = [&b](const char* tag) { return strFind(tag, b.lines[b.at].c_str(), 0) != nullptr; };
  auto exact = [&b](const char* tag) { return has(b.lines[b.at], tag); };
  // A class's own part: lines up to a child attribute/parameter, a nested class or the end of
  // the class, none of which it consumes.
  auto classPart = [&](HlaClass& c, const char* member, const char* nested, const char* end,
                       const char* message) {
    const size_t open = b.at;
    while (++b.at < b.lines.size()) {
      const std::string& line = b.lines[b.at];
      if (has(line, member) || has(line, nested) || has(line, end)) return;
      std::string tag = xmlParseTag(line.c_str());
      std::string value = xmlAttrValue(0);
      if (tag.empty()) continue;
      if (is(tag, "name")) {
        c.name = fieldCut(ident(value).c_str(), 512);
        c.parent = currentParent();
        pushParent(c.name.c_str());
      } else if (is(tag, "sharing")) c.sharing = fieldCut(value.c_str(), 20);
      else if (is(tag, "nameNotes")) c.nameNotes = fieldCut(value.c_str(), 66);
      else if (is(tag, "semantics")) c.semantics = text(value);
      else if (c.kind == 2 && is(tag, "dataType")) c.dataType = fieldCut(ident(value).c_str(), 512);
      else if (c.kind == 2 && is(tag, "transportation")) c.transportation = fieldCut(value.c_str(), 20);
      else if (c.kind == 2 && is(tag, "order")) c.order = fieldCut(value.c_str(), 20);
      else if (c.kind == 2 && is(tag, "updateType")) c.updateType = fieldCut(value.c_str(), 20);
      else if (c.kind == 2 && is(tag, "ownership")) c.ownership = fieldCut(value.c_str(), 20);
      else if (c.kind == 2 && is(tag, "dimensions")) c.dimensions.clear();
      else if (c.kind == 2 && is(tag, "dimension"))
        c.dimensions = fieldCut((c.dimensions.empty() ? value : c.dimensions + " " + value).c_str(), 50);
      else if (tag.find('/') == std::string::npos && logFile)
        fprintf(logFile, message, tag.c_str());
    }
    if (!b.failedAt) b.failedAt = b.lineOf[open];
  };
  auto member = [&](HlaClass& c) {
    return [&c](const std::string& tag, const std::string& value) {
      if (is(tag, "name")) c.name = fieldCut(ident(value).c_str(), 512);
      else if (is(tag, "dataType")) c.dataType = fieldCut(ident(value).c_str(), 512);
      else if (is(tag, "nameNotes")) c.nameNotes = fieldCut(value.c_str(), 66);
      else if (is(tag, "semantics")) c.semantics = text(value);
      else if (c.kind == 3) return false;
      else if (is(tag, "transportation")) c.transportation = fieldCut(value.c_str(), 20);
      else if (is(tag, "order")) c.order = fieldCut(value.c_str(), 20);
      else if (is(tag, "updateType")) c.updateType = fieldCut(value.c_str(), 20);
      else if (is(tag, "updateCondition")) c.updateCondition = fieldCut(value.c_str(), 40);
      else if (is(tag, "updateConditionNotes")) c.updateConditionNotes = fieldCut(value.c_str(), 64);
      else if (is(tag, "ownership")) c.ownership = fieldCut(value.c_str(), 20);
      else if (is(tag, "sharing")) c.sharing = fieldCut(value.c_str(), 20);
      else if (is(tag, "dimensions")) c.dimensions.clear();
      else if (is(tag, "dimension"))
        c.dimensions = fieldCut((c.dimensions.empty() ? value : c.dimensions + " " + value).c_str(), 50);
      else return false;
      return true;
    };
  };

  for (b.at = 0; b.at < b.lines.size() && !b.failedAt; b.at++) {
    bool again = false;
    if (found("<modelIdentification>")) {
      identRead = true;
      modelIdent[kIdPurpose] = modelIdent[kIdDomain] = modelIdent[kIdReferences] = "";
      b.block("</modelIdentification>", "<modelIdentification>, tag %s unknown!\n",
              [this](const std::string& t, const std::string& v) {
                if (is(t, "name")) modelIdent[kIdName] = ident(v);
                else if (is(t, "type")) modelIdent[kIdType] = v;
                else if (is(t, "version")) modelIdent[kIdVersion] = v;
                else if (is(t, "modificationDate")) modelIdent[kIdDate] = v;
                else if (is(t, "purpose")) modelIdent[kIdPurpose] = text(v);
                else if (is(t, "applicationDomain")) modelIdent[kIdDomain] = text(v);
                else if (is(t, "description")) modelIdent[kIdReferences] = text(v);
                else if (is(t, "pocName")) modelIdent[kIdPocName] = v;
                else if (is(t, "pocOrg")) modelIdent[kIdPocOrg] = v;
                else if (is(t, "pocTelephone")) modelIdent[kIdPocPhone] = v;
                else if (is(t, "pocEmail")) modelIdent[kIdPocEmail] = v;
                else return false;
                return true;
              });
    } else if (found("<basicData>")) {
      auto r = std::make_unique<HlaBasicData>();
      HlaBasicData& d = *r;
      b.block("</basicData>", "<basicData>, tag %s unknown!\n",
              [&d](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = ident(v);
                else if (is(t, "size")) d.size = integer(v);
                else if (is(t, "interpretation")) d.interpretation = text(v);
                else if (is(t, "endian")) d.endian = v;
                else if (is(t, "encoding")) d.encoding = text(v);
                else return false;
                return true;
              });
      if (!d.name.empty()) basicData.push_back(std::move(r));
    } else if (found("<simpleData>")) {
      auto r = std::make_unique<HlaSimpleData>();
      HlaSimpleData& d = *r;
      b.block("</simpleData>", "<simpleData>, tag %s unknown!\n",
              [&d](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = ident(v);
                else if (is(t, "representation")) d.representation = v;
                else if (is(t, "units")) d.units = v;
                else if (is(t, "unitsNotes")) d.unitsNotes = v;
                else if (is(t, "resolution")) d.resolution = v;
                else if (is(t, "accuracy")) d.accuracy = v;
                else if (is(t, "semantics")) d.semantics = text(v);
                else return false;
                return true;
              });
      if (!d.name.empty()) simpleData.push_back(std::move(r));
    } else if (found("<dimension>")) {
      HlaDimension d;
      b.block("</dimension>", "<dimension>, tag %s unknown!\n",
              [&d](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = ident(v);
                else if (is(t, "dataType")) d.dataType = ident(v);
                else if (is(t, "upperBound")) d.upperBound = v;
                else if (is(t, "upperBoundNotes")) d.upperBoundNotes = text(v);
                else if (is(t, "normalization")) d.normalization = text(v);
                else if (is(t, "value")) d.value = v;
                else return false;
                return true;
              });
      if (!d.name.empty()) {
        auto s = std::make_unique<HlaSpace>();
        s->name = d.name;
        s->dimensions.push_back(d);
        spaces.push_back(std::move(s));
      }
    } else if (found("<timeStamp>")) {
      b.block("</timeStamp>", "<timeStamp>, tag %s unknown!\n",
              [this](const std::string& t, const std::string& v) {
                if (!is(t, "dataType")) return false;
                timeStampType = fieldCut(v.c_str(), 40);
                return true;
              });
    } else if (int tag = [&] {
                 for (int i = 0; i < 7; i++)
                   if (found(tags[i])) return i + 1;
                 return 0;
               }()) {
      if (b.at + 1 < b.lines.size()) {
        b.at++;
        xmlParseTag(b.lines[b.at].c_str());
        tagTypes[tag - 1] = fieldCut(xmlAttrValue(0), 20);
      }
    } else if (found("<lookahead>")) {
      b.block("</lookahead>", "<lookahead>, tag %s unknown!\n",
              [this](const std::string& t, const std::string& v) {
                if (!is(t, "dataType")) return false;
                lookaheadType = fieldCut(v.c_str(), 40);
                return true;
              });
    } else if (found("<synchronizationPoint>")) {
      auto r = std::make_unique<HlaSyncPoint>();
      HlaSyncPoint& d = *r;
      b.block("</synchronizationPoint>", "<synchronization>, tag %s unknown!\n",
              [&d](const std::string& t, const std::string& v) {
                if (is(t, "label")) d.label = ident(v);
                else if (is(t, "dataType")) d.dataType = ident(v);
                else if (is(t, "capability")) d.capability = v;
                else return false;
                return true;
              });
      if (!d.label.empty()) syncPoints.push_back(std::move(r));
    } else if (found("<transportations>")) {
      b.block("</transportations>", "<transportations>, tag %s unknown!\n",
              [&](const std::string& t, const std::string&) {
                if (!is(t, "transportation")) return false;
                auto r = std::make_unique<HlaTransportation>();
                HlaTransportation& d = *r;
                b.block("</transportation>", "<transportations>, tag %s unknown!\n",
                        [&d](const std::string& t2, const std::string& v) {
                          if (is(t2, "name")) d.name = ident(v);
                          else if (is(t2, "description")) d.description = text(v);
                          else return false;
                          return true;
                        });
                if (!d.name.empty()) transportations.push_back(std::move(r));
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
      auto r = std::make_unique<HlaEnumData>();
      HlaEnumData& d = *r;
      b.block("</enumeratedData>", "<enumeratedData>, tag %s unknown!\n",
              [&](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = ident(v);
                else if (is(t, "representation")) d.representation = v;
                else if (is(t, "nameNotes")) d.nameNotes = v;
                else if (is(t, "semantics")) d.semantics = text(v);
                else if (is(t, "enumerator")) {
                  HlaEnumerator e;
                  b.block("</enumerator>", "<enumerator>, tag %s unknown!\n",
                          [&e](const std::string& t2, const std::string& v2) {
                            if (is(t2, "name")) e.name = fieldCut(ident(v2).c_str(), 512);
                            else if (is(t2, "value")) e.value = integer(v2);
                            else return false;
                            return true;
                          });
                  if (!e.name.empty()) d.enumerators.push_back(e);
                } else return false;
                return true;
              });
      if (!d.name.empty()) enumData.push_back(std::move(r));
    } else if (found("<arrayData>")) {
      auto r = std::make_unique<HlaArrayData>();
      HlaArrayData& d = *r;
      b.block("</arrayData>", "<arrayData>, tag %s unknown!\n",
              [&d](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = ident(v);
                else if (is(t, "dataType")) d.dataType = ident(v);
                else if (is(t, "cardinality")) d.cardinality = v;
                else if (is(t, "encoding")) d.encoding = v;
                else if (is(t, "semantics")) d.semantics = text(v);
                else return false;
                return true;
              });
      if (!d.name.empty()) arrayData.push_back(std::move(r));
    } else if (found("<fixedRecordData>")) {
      auto r = std::make_unique<HlaFixedRecord>();
      HlaFixedRecord& d = *r;
      b.block("</fixedRecordData>", "<fixedRecordData>, tag %s unknown!\n",
              [&](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = ident(v);
                else if (is(t, "nameNotes")) d.nameNotes = v;
                else if (is(t, "semantics")) d.semantics = text(v);
                else if (is(t, "field")) {
                  HlaRecordField e;
                  b.block("</field>", "<field>, tag %s unknown!\n",
                          [&e](const std::string& t2, const std::string& v2) {
                            if (is(t2, "name")) e.name = fieldCut(ident(v2).c_str(), 512);
                            else if (is(t2, "nameNotes")) e.nameNotes = fieldCut(v2.c_str(), 64);
                            else if (is(t2, "dataType")) e.dataType = fieldCut(ident(v2).c_str(), 512);
                            else if (is(t2, "semantics")) e.semantics = text(v2);
                            else return false;
                            return true;
                          });
                  if (!e.name.empty()) d.fields.push_back(e);
                } else return false;
                return true;
              });
      if (!d.name.empty()) fixedRecords.push_back(std::move(r));
    } else if (exact("<variantRecordData>")) {
      auto r = std::make_unique<HlaVariantRecord>();
      HlaVariantRecord& d = *r;
      b.block("</variantRecordData>", "<variantRecordData>, tag %s unknown!\n",
              [&](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = ident(v);
                else if (is(t, "discriminant")) d.discriminant = v;
                else if (is(t, "dataType")) d.dataType = ident(v);
                else if (is(t, "encoding")) d.encoding = v;
                else if (is(t, "nameNotes")) d.nameNotes = v;
                else if (is(t, "semantics")) d.semantics = text(v);
                else if (t == "alternative") {
                  HlaAlternative e;
                  b.block("</alternative>", "<alternative>, tag %s unknown!\n",
                          [&e](const std::string& t2, const std::string& v2) {
                            if (is(t2, "enumerator")) e.enumerator = ident(v2);
                            else if (is(t2, "name")) e.name = ident(v2);
                            else if (is(t2, "dataType")) e.dataType = ident(v2);
                            else if (is(t2, "semantics")) e.semantics = text(v2);
                            else return false;
                            return true;
                          });
                  if (!e.name.empty()) d.alternatives.push_back(e);
                } else return false;
                return true;
              });
      if (!d.name.empty()) variantRecords.push_back(std::move(r));
    } else if (exact("<note>")) {
      auto r = std::make_unique<HlaNote>();
      HlaNote& d = *r;
      b.block("</note>", "<note>, tag %s unknown!\n",
              [&d](const std::string& t, const std::string& v) {
                if (is(t, "name")) d.name = v;
                else if (is(t, "semantics")) d.semantics = text(v);
                else return false;
                return true;
              });
      if (!d.name.empty()) notes.push_back(std::move(r));
    } else if (exact("<objectClass>")) {
      auto c = std::make_unique<HlaClass>();
      c->kind = 0;
      openClasses.push_back(b.lineOf[b.at]);
      classPart(*c, "<attribute>", "<objectClass>", "</objectClass>",
                "<objectClass>, tag %s unknown!\n");
      if (!c->name.empty()) {
        c->mom = isMomName(c->name.c_str()) ? 1 : 0;
        lastObject = (int)objectClasses.size();
        objectClasses.push_back(std::move(c));
      }
      again = true;
    } else if (exact("<attribute>")) {
      auto c = std::make_unique<HlaClass>();
      c->kind = 1;
      b.block("</attribute>", "<attribute>, tag %s unknown!\n", member(*c));
      if (!c->name.empty()) {
        c->parent = currentParent();
        c->mom = lastObject >= 0 ? objectClasses[lastObject]->mom : 0;
        objectClasses.push_back(std::move(c));
      }
    } else if (exact("</objectClass")) {
      popParent();
      if (!openClasses.empty()) openClasses.pop_back();
    } else if (exact("<interactionClass>")) {
      auto c = std::make_unique<HlaClass>();
      c->kind = 2;
      openClasses.push_back(b.lineOf[b.at]);
      classPart(*c, "<parameter>", "<interactionClass>", "interactionClass>",
                "<interactionClass>, tag %s unknown!\n");
      if (!c->name.empty()) {
        c->mom = isMomName(c->name.c_str()) ? 1 : 0;
        lastInteraction = (int)interactionClasses.size();
        interactionClasses.push_back(std::move(c));
      }
      again = true;
    } else if (exact("<parameter>")) {
      auto c = std::make_unique<HlaClass>();
      c->kind = 3;
      b.block("</parameter>", "<parameter>, tag %s unknown!\n", member(*c));
      if (!c->name.empty()) {
        c->parent = currentParent();
        c->mom = lastInteraction >= 0 ? interactionClasses[lastInteraction]->mom : 0;
        interactionClasses.push_back(std::move(c));
      }
    } else if (exact("</interactionClass")) {
      popParent();
      if (!openClasses.empty()) openClasses.pop_back();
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
