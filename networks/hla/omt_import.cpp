// OMT file import: an HLA 1.3 OMT Data Interchange Format text (parenthesised blocks read
// here) or an IEEE 1516 XML object model (read by the FOM readers of a temporary HLA manager
// and converted with importFom). The file is imported into a fresh document that replaces
// this one's items and identification only when the whole file was accepted.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/code_text.h"
#include "core/identifiers.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/hla/fed_list.h"
#include "networks/hla/omt_def.h"

namespace {

// The argument of a key matched as a whole keyword ("(Accuracy" does not match
// "(AccuracyCondition"): up to ")" or the closing quote, quotes removed, blanks and tabs
// trimmed; "" when absent.
std::string arg(const char* key, const std::string& text) {
  const size_t n = strlen(key);
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    // The character after the key decides whether it is a whole word. A key that ends the text
    // gets '\0' here and is not accepted, as nothing follows it to read.
    const char next = at + n < text.size() ? text[at + n] : '\0';
    if (next != ' ' && next != '\t' && next != '\n' && next != '\r' && next != '"' &&
        next != ')')
      continue;
    size_t p = at + n;
    int quotes = 0;
    std::string out;
    for (; p < text.size(); p++) {
      const char c = text[p];
      // A parenthesis ends the argument unless one quote is open. In (Name "Tank (M1)") the inner
      // parentheses come while quotes is 1 and are kept; the second quote ends the reading, and
      // trimming the leading blank gives Tank (M1).
      if (c == ')' && quotes != 1) break;
      if (c == '"') {
        if (++quotes == 2) break;
        continue;
      }
      out += c;
    }
    size_t b = out.find_first_not_of(" \t\r\n");
    size_t e = out.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : out.substr(b, e - b + 1);
  }
  return "";
}

// Reads leading digits: "12 m" gives 12, and text without a number gives 0, so a missing key and a
// written 0 look alike. errno is cleared first because strtol does not reset it on success. A
// value outside int gives 0 instead of being cut.
int number(const std::string& s) {
  errno = 0;
  long v = strtol(s.c_str(), nullptr, 10);
  if (errno || v > INT_MAX || v < INT_MIN) return 0;
  return (int)v;
}

std::string recordName(const std::string& s) {
  // A null answer becomes an empty string, since a std::string must not be built from a null
  // pointer.
  const char* r = strToIdentifier(s.c_str(), ".");
  return r ? r : "";
}

std::string collapsed(const std::string& s) {
  // strCollapseBlanks works on a writable, terminated buffer, hence the copy. The result is read
  // up to its terminator, so it may be shorter than s.
  std::vector<char> b(s.begin(), s.end());
  b.push_back('\0');
  strCollapseBlanks(b.data());
  return b.data();
}

// The sub-blocks of one keyword in a block, in order.
std::vector<std::string> subBlocks(const char* key, const std::string& block) {
  std::vector<std::string> out;
  const char* pos = block.c_str();
  for (;;) {
    const char* at = strstr(pos, key);
    if (!at) break;
    std::string sub = strGetBlock(key, &pos);
    // An unclosed block leaves pos where it was; without this break the loop would find the same
    // keyword again and again.
    if (sub.empty()) break;
    out.push_back(sub);
  }
  return out;
}

// The block's own keys: the text before its first sub-block.
std::string head(const std::string& block, const char* subKey) {
  // Searching from 1 passes over the block's own opening parenthesis. The cut keeps the keys of
  // sub-blocks out of reach of arg: a class without a description would otherwise get that of its
  // first attribute.
  size_t at = block.find(subKey, 1);
  return at == std::string::npos ? block : block.substr(0, at);
}

// A value given in the file wins; the name decides when there is none.
std::string momOf(const std::string& given, const std::string& name) {
  if (!given.empty()) return fieldCut(given, 10);
  return isMomName(name.c_str()) ? "true" : "false";
}

void warnWord(const char* what, const std::string& cls, const std::string& attr,
              const std::string& value) {
  if (logFile)
    fprintf(logFile, "Warning: Class<%s>Attribute<%s> %s<%s> unknown!\n", cls.c_str(),
            attr.c_str(), what, value.c_str());
}

// An exact, case-sensitive match. An empty word can be listed, which readClassBlock uses to accept
// a missing key without a warning.
bool in(const std::string& v, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (v == w) return true;
  return false;
}

}  // namespace

// Each block reader takes the next block of its keyword from pos; false (pos unchanged) when
// that block is not closed.
bool OmtDef::readClassBlock(const char*& pos) {
  std::string block = strGetBlock("(Class", &pos);
  if (block.empty()) return false;
  const std::string own = head(block, "(Attribute");
  auto* c = new OmtClass(0, 0, arg("(Name", own).c_str());
  c->ident = number(arg("(ID", own));
  const std::string caps = arg("(PSCapabilities", own);
  // Publishing and subscribing are read from the letters: "PS" sets both, "S" sets subscribe
  // alone, and text with neither letter leaves both at 0.
  c->publish = strCountCharIn('P', caps.c_str());
  c->subscribe = strCountCharIn('S', caps.c_str());
  c->superId = number(arg("(SuperClass", own));
  std::string d = arg("(Description", own);
  if (!d.empty()) c->semantics = collapsed(d);
  c->mom = momOf(arg("(MOMClass", own), c->omtName);
  // The class joins the items before its attributes are read; c still points to it and is filled
  // in below.
  items.addElem(c);
  for (const std::string& sub : subBlocks("(Attribute", block)) {
    const std::string read = arg("(Name", sub);
    if (read.empty()) continue;
    OmtAttribute a = OmtClass::newAttribute();
    a.name = fieldCut(recordName(read), 512);
    a.dataType = fieldCut(recordName(arg("(DataType", sub)), 512);
    a.cardinality = fieldCut(arg("(Cardinality", sub), 30);
    a.units = fieldCut(arg("(Units", sub), 10);
    a.resolution = fieldCut(arg("(Resolution", sub), 20);
    a.accuracy = fieldCut(arg("(Accuracy", sub), 10);
    a.accuracyCondition = fieldCut(arg("(AccuracyCondition", sub), 40);
    a.updateType = fieldCut(arg("(UpdateType", sub), 15);
    a.updateCondition = fieldCut(arg("(UpdateCondition", sub), 40);
    // Keeps the attribute's name different from its type and its class. The order matters: an
    // attribute Speed of type Speed becomes speed, and if the class is called speed, the next line
    // makes it _speed. The second fieldCut is there because the underscore adds a character.
    if (a.name == a.dataType) a.name = strToggleFirstCase(a.name.c_str());
    if (a.name == c->omtName) a.name = fieldCut("_" + a.name, 512);
    // The defaults of newAttribute are cleared, so that the words of the file decide. An unknown
    // word is logged, its flags stay 0 and the attribute is still kept.
    a.divest = a.acquire = a.publish = a.subscribe = 0;
    const std::string ta = arg("(TransferAccept", sub);
    if (in(ta, {"t", "transfer", "divest"})) a.divest = 1;
    else if (in(ta, {"a", "accept", "acquire"})) a.acquire = 1;
    else if (in(ta, {"ta", "transferAccept", "divestAcquire"})) a.divest = a.acquire = 1;
    else if (!in(ta, {"n", "notransfer", "no-transfer", ""}))
      warnWord("ownership", c->omtName, read, ta);
    const std::string ur = arg("(UpdateReflect", sub);
    if (in(ur, {"u", "update", "publish"})) a.publish = 1;
    else if (in(ur, {"r", "reflect", "subscribe"})) a.subscribe = 1;
    else if (in(ur, {"ur", "updateReflect", "publishSubscribe"})) a.publish = a.subscribe = 1;
    else if (!ur.empty())
      warnWord("sharing", c->omtName, read, ur);
    d = arg("(Description", sub);
    if (!d.empty()) a.semantics = collapsed(d);
    c->attributes.push_back(a);
  }
  return true;
}

bool OmtDef::readInteractionBlock(const char*& pos) {
  std::string block = strGetBlock("(Interaction", &pos);
  if (block.empty()) return false;
  const std::string own = head(block, "(Parameter");
  auto* it = new OmtInteraction(0, 0, arg("(Name", own).c_str());
  it->ident = number(arg("(ID", own));
  const std::string isr = arg("(ISRType", own);
  // "I" stands for publishing and "R" for subscribing, so "IR" sets both.
  it->publish = strCountCharIn('I', isr.c_str());
  it->subscribe = strCountCharIn('R', isr.c_str());
  it->superId = number(arg("(SuperInteraction", own));
  std::string d = arg("(Description", own);
  if (!d.empty()) it->semantics = collapsed(d);
  it->mom = momOf(arg("(MOMInteraction", own), it->omtName);
  items.addElem(it);
  for (const std::string& sub : subBlocks("(Parameter", block)) {
    const std::string read = arg("(Name", sub);
    if (read.empty()) continue;
    HlaRecordField p = OmtInteraction::newParameter();
    p.name = fieldCut(recordName(read), 512);
    p.dataType = fieldCut(recordName(arg("(DataType", sub)), 512);
    d = arg("(Description", sub);
    if (!d.empty()) p.semantics = collapsed(d);
    if (p.name == p.dataType) p.name = strToggleFirstCase(p.name.c_str());
    if (p.name == it->omtName) p.name = fieldCut("_" + p.name, 512);
    it->parameters.push_back(p);
  }
  return true;
}

bool OmtDef::readEnumBlock(const char*& pos) {
  std::string block = strGetBlock("(EnumeratedDataType", &pos);
  if (block.empty()) return false;
  const std::string own = head(block, "(Enumeration");
  auto* e = new OmtEnum(0, 0, arg("(Name", own).c_str());
  e->mom = fieldCut(arg("(MOMEnumeratedDataType", own), 10);
  // Taken before the item is added, so the item does not count itself. The first enumeration gets
  // 1, and after a highest index of 4 the next gets 5.
  e->id = std::max(maxIndex(OMT_Enumeration), 0) + 1;
  std::string d = arg("(Description", own);
  if (!d.empty()) e->semantics = collapsed(d);
  items.addElem(e);
  for (const std::string& sub : subBlocks("(Enumeration", block)) {
    const std::string n = arg("(Enumerator", sub);
    if (n.empty()) continue;
    e->addEnumerator(recordName(n).c_str(), number(arg("(Representation", sub)));
  }
  return true;
}

// One reader serves both kinds, as OmtVariant is an OmtComplex and keeps its components in the
// same fields list; variant selects the keywords and the class created.
bool OmtDef::readComplexBlock(const char*& pos, bool variant) {
  const char* key = variant ? "(VariantDataType" : "(ComplexDataType";
  const char* subKey = variant ? "(VariantComponent" : "(ComplexComponent";
  std::string block = strGetBlock(key, &pos);
  if (block.empty()) return false;
  const std::string own = head(block, subKey);
  const std::string n = arg("(Name", own);
  OmtComplex* c = variant ? new OmtVariant(0, 0, n.c_str()) : new OmtComplex(0, 0, n.c_str());
  c->mom = fieldCut(arg(variant ? "(MOMVariantDataType" : "(MOMComplexDataType", own), 10);
  std::string d = arg("(Description", own);
  if (!d.empty()) c->semantics = collapsed(d);
  items.addElem(c);
  for (const std::string& sub : subBlocks(subKey, block)) {
    const std::string read = arg("(FieldName", sub);
    if (read.empty()) continue;
    OmtField f = OmtComplex::newField();
    f.name = fieldCut(recordName(read), 512);
    f.dataType = fieldCut(recordName(arg("(DataType", sub)), 512);
    f.cardinality = fieldCut(arg("(Cardinality", sub), 30);
    f.units = fieldCut(arg("(Units", sub), 10);
    f.resolution = fieldCut(arg("(Resolution", sub), 20);
    f.accuracy = fieldCut(arg("(Accuracy", sub), 10);
    f.accuracyCondition = fieldCut(arg("(AccuracyCondition", sub), 40);
    d = arg("(Description", sub);
    if (!d.empty()) f.semantics = collapsed(d);
    if (f.name == f.dataType) f.name = strToggleFirstCase(f.name.c_str());
    c->fields.push_back(f);
  }
  return true;
}

int OmtDef::importFile(const char* path) {
  if (!path || !*path) return 0;
  OmtDef fresh;
  // fresh works with this document's settings and hideMom, which is why neither is copied back at
  // the end.
  fresh.settings = settings;
  fresh.hideMom = hideMom;
  fresh.name = fieldCut(path, 256);
  // The extension chooses the reader, not the content: a path without xml is read as parenthesised
  // text.
  if (pathCheckExt(path, "xml")) {
    FedList reader;
    reader.def.document = &fresh;
    reader.def.setFomFile(path);
    if (!reader.def.loadFom()) {
      kernelReport("cannot import %s: the object model is not readable; nothing changed\n",
                   path);
      return 0;
    }
    fresh.importFom(&reader.def);
    fresh.name = fieldCut(path, 256);
    // reader ends with this block, so the items must not keep a fomRecord from this reading.
    // reader.def lets go of fresh for the same reason.
    for (int i = 0; i < fresh.count(); i++) fresh.item(i)->fomRecord = nullptr;
    reader.def.document = nullptr;
  } else {
    if (!fileExists(path)) {
      kernelReport("cannot import %s: no such file; nothing changed\n", path);
      return 0;
    }
    char* all = fileReadAll(path);
    const std::string text = all ? all : "";
    free(all);
    // pos points into text, so text must stay unchanged while the loop runs. A reader that
    // succeeds moves pos past its block.
    const char* pos = text.c_str();
    for (;;) {
      std::string token = strGetParen(pos);
      token = token.substr(0, token.find_first_of("\t\r\n"));  // a keyword ends at a line end too
      if (token.empty()) break;
      // The start of the block is kept before reading, for the line number of a possible error.
      const char* at = strstr(pos, token.c_str());
      bool ok = true;
      // An unknown keyword has its block skipped whole. For (ObjectModel just the keyword is
      // passed, so the blocks inside it are then met one by one.
      if (token == "(ComplexDataType") ok = fresh.readComplexBlock(pos, false);
      else if (token == "(VariantDataType") ok = fresh.readComplexBlock(pos, true);
      else if (token == "(EnumeratedDataType") ok = fresh.readEnumBlock(pos);
      else if (token == "(Class") ok = fresh.readClassBlock(pos);
      else if (token == "(Interaction") ok = fresh.readInteractionBlock(pos);
      else if (token == "(ObjectModel") pos = at + token.size();
      else ok = strGetBlock(token.c_str(), &pos)[0] != '\0';
      if (!ok) {
        int line = 1;
        for (const char* p = text.c_str(); p < at; p++) line += *p == '\n';
        kernelReport("%s:%d: a block opened here is never closed; nothing imported\n", path,
                     line);
        return 0;
      }
    }
    // The root classes of the completion follow an HLA 1.3 import.
    if (Database* db = currentDatabase()) db->difImported = 1;
  }
  // Both formats end in the same completion, run on fresh while this document still has its old
  // content.
  fresh.addMomRoots();
  fresh.addBasicTypes();
  fresh.addEnumTypes();
  fresh.addSimpleTypes();
  fresh.linkComplexTypes();
  fresh.linkVariantTypes();
  fresh.addArrayTypes();
  fresh.linkClasses();
  fresh.linkInteractions();
  fresh.layout(0);

  // Accepted: the fresh items and identification replace this document's.
  removeKind(ALL);
  name = fresh.name;
  for (int i = 0; i < 14; i++) ident[i] = fresh.ident[i];
  // The items change owner here, before fresh goes out of scope at the end of the function.
  items.moveFrom(fresh.items);
  strGetReset();
  return 1;
}
