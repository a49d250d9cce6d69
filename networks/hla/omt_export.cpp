// The OMT document exported as an HLA 1.3 FED file and as an IEEE 1516 XML file. Both texts
// are made in memory and written through a temporary file beside the target, so a refused
// model or a failed write leaves an existing file as it was.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/ctypes.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "database/file_commit.h"
#include "networks/hla/omt_def.h"

namespace {

// Appends printf-style text to out. The first vsnprintf writes nothing and returns the length; the
// second writes into the grown string. With "ab" in out and a result of 3 characters, out grows to
// 6, the text takes positions 2 to 4, the terminator position 5, and the last resize cuts back to
// 5. A length of zero or an error leaves out as it was.
void put(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void put(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first vsnprintf uses args up, so the second needs its own copy, taken before the first
  // call. Both lists must be ended, also on the path where nothing is written.
  va_list again;
  va_copy(again, args);
  const int n = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    const size_t at = out.size();
    out.resize(at + size_t(n) + 1);
    vsnprintf(&out[at], size_t(n) + 1, format, again);
    out.resize(at + size_t(n));
  }
  va_end(again);
}

// format goes to fprintf as it is and must hold exactly one %s, filled from a; a percent sign
// inside a is printed as text. With no log open the call does nothing.
void logLine(const char* format, const std::string& a) {
  if (logFile) fprintf(logFile, format, a.c_str());
}

// A FED word is read up to the next blank or parenthesis: a name holding one cannot be
// written.
bool fedWordOk(const std::string& word) {
  // An empty word passes. That is needed because fedModelWritable also tests the dimensions of
  // attributes and interactions, which are empty when no routing space is given.
  return word.find_first_of(" \t\r\n()") == std::string::npos;
}

// The item's index and its parent's; -1 for an item that is neither class nor interaction.
int indexOf(OmtRep* item) { return item->getIdent(); }
// superId holds an index, not a pointer, so a parent is found by comparing numbers. That works
// within a list of one kind: class 3 and interaction 3 are different items. The casts rely on kind
// naming the concrete class.
int parentIndexOf(OmtRep* item) {
  if (item->kind == OMT_Class) return static_cast<OmtClass*>(item)->superId;
  if (item->kind == OMT_Interaction) return static_cast<OmtInteraction*>(item)->superId;
  return -1;
}

// The next child of parent left in the list (from its start), null when none is left.
OmtRep* nextChild(std::vector<OmtRep*>& list, OmtRep* parent) {
  // The search starts at the front each time because the writers remove the child and its
  // descendants from this very list between two calls, which would invalidate a kept iterator.
  // Comparing the pointers keeps an item whose superId is its own index from being returned as its
  // own child.
  for (OmtRep* it : list)
    if (it != parent && parentIndexOf(it) == indexOf(parent)) return it;
  return nullptr;
}

// Takes out the pointer; the item itself is not deleted and stays with the document. std::remove
// keeps the order of the rest, so the list does not have to be sorted again.
void dropFromList(std::vector<OmtRep*>& list, OmtRep* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Empty text and "NA" both stand for no routing space. The match is exact, so "na" counts as a
// name.
bool hasRoutingSpace(const std::string& text) { return !text.empty() && text != "NA"; }

// Attribute values and note texts: the five characters XML reserves become entities.
std::string xmlText(const std::string& s) {
  // The loop reads s and writes out, so the ampersand of an entity just added is not escaped a
  // second time. R&D comes out 7 characters long, with a five-character entity in the middle.
  // Other bytes pass unchanged, so the text keeps the encoding it has.
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Writes `\n<lead>name="value"` with the value escaped; only when set for the optional form.
void attr(std::string& out, const char* lead, const char* name, const std::string& value) {
  // lead carries what must stand before the name: a line break and a blank or, for the first
  // attribute of an element, its opening tag. lead and name are not escaped, so callers pass fixed
  // texts there and put document text in value.
  put(out, "%s%s=\"%s\"", lead, name, xmlText(value).c_str());
}
void attrIfSet(std::string& out, const char* lead, const char* name, const std::string& value) {
  if (!value.empty()) attr(out, lead, name, value);
}
std::string hlaType(const std::string& type) {
  // A null answer leaves the name as it is, so a type the converter does not translate is written
  // under its own name. The answer is copied into the returned string, so no caller keeps the
  // converter's pointer.
  const char* t = convCTypeToHla(type.c_str());
  return t ? t : type;
}

// Hands commitFile a writer that reports 1 for success and 0 for failure. With an element size of
// 1, fwrite returns a count of bytes, so a short write shows as a number below text.size(). What
// commitFile returns becomes the result of the export.
int writeText(const char* path, const char* what, const std::string& text) {
  return commitFile(path, what, [&text](FILE* f) {
    return fwrite(text.data(), 1, text.size(), f) == text.size() ? 1 : 0;
  });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// HLA 1.3 FED

std::vector<OmtRep*> OmtDef::listByIndex(int kind) {
  // The vector from newListOf is deleted here by unique_ptr, after its content has been copied for
  // the caller. The copy holds the document's own item pointers, so the writers can empty their
  // list without removing anything from the document.
  std::unique_ptr<std::vector<OmtRep*>> list(newListOf(kind, 0));
  sortByIndex(kind, *list);
  return *list;
}

// Writes item and, by recursion, its subclasses inside its parentheses. n is the indent in blanks:
// a class at n = 3 has its attributes at 5 and its subclasses at 9. What has been written leaves
// list, so the loop in writeFed does not meet a nested class again at the front.
int OmtDef::writeFedClass(std::string& out, OmtRep* item, std::vector<OmtRep*>& list, int n) {
  auto* c = static_cast<OmtClass*>(item);
  const std::string s(size_t(n), ' ');
  put(out, "%s(class %s", s.c_str(), c->omtName.c_str());
  bool closed = false;
  // Decides whether the parenthesis opened above closes on the same line. countWithScope must
  // agree with what nextChild finds: if it gave 0 for a class that still has a child in list, that
  // child would be written after the closing parenthesis, beside its parent instead of inside it.
  if (!c->attributes.empty() || countWithScope(c) > 0) {
    out += "\n";
  } else {
    out += ")\n";
    closed = true;
  }
  for (OmtAttribute& a : c->attributes) {
    put(out, "  %s(attribute %s", s.c_str(), a.name.c_str());
    put(out, " %s", a.transportation.c_str());
    put(out, " %s", a.order.c_str());
    // The routing space is an optional last word. For an empty or "NA" value the line ends after
    // the order, and no filler word is written.
    if (hasRoutingSpace(a.dimensions)) put(out, " %s", a.dimensions.c_str());
    out += ")\n";
  }
  while (OmtRep* child = nextChild(list, c)) writeFedClass(out, child, list, n + 6);
  if (!closed) put(out, "%s)\n", s.c_str());
  // This removal lets the loops move on: the parent's loop asks nextChild again and writeFed takes
  // list.front() again, and both would get this same class if it stayed in the list.
  dropFromList(list, c);
  return 1;
}

// The same walk as writeFedClass; the text uses the word class for an interaction too.
// Transportation, order and routing space stand on the class line because they belong to the
// interaction as a whole, while a parameter line carries just a name.
int OmtDef::writeFedInteraction(std::string& out, OmtRep* item, std::vector<OmtRep*>& list,
                                int n) {
  auto* in = static_cast<OmtInteraction*>(item);
  const std::string s(size_t(n), ' ');
  put(out, "%s(class %s", s.c_str(), in->omtName.c_str());
  put(out, " %s", in->transportation.c_str());
  put(out, " %s", in->order.c_str());
  if (hasRoutingSpace(in->dimensions)) put(out, " %s", in->dimensions.c_str());
  bool closed = false;
  if (!in->parameters.empty() || countWithScope(in) > 0) {
    out += "\n";
  } else {
    out += ")\n";
    closed = true;
  }
  for (HlaRecordField& p : in->parameters) put(out, "  %s(parameter %s)\n", s.c_str(), p.name.c_str());
  while (OmtRep* child = nextChild(list, in)) writeFedInteraction(out, child, list, n + 6);
  if (!closed) put(out, "%s)\n", s.c_str());
  dropFromList(list, in);
  return 1;
}

// Every word the FED text carries must stay one word: the first that would not names the
// model's part in the log and refuses the export.
static bool fedModelWritable(OmtDef& doc) {
  // Logs and returns false, so that a failed check can report and leave in one return statement.
  // The text passed in must name the part and its owner; the log line adds the reason.
  auto refuse = [](const std::string& what) {
    logLine("Cannot write FED file: %s holds a blank or a parenthesis\n", what);
    return false;
  };
  // Without settings there is no federation name or routing space to test; writeFed then writes an
  // empty name and an empty spaces block.
  if (doc.settings) {
    if (!fedWordOk(doc.settings->federationName))
      return refuse("federation name <" + doc.settings->federationName + ">");
    for (auto& space : doc.settings->spaces) {
      if (!fedWordOk(space->name)) return refuse("routing space <" + space->name + ">");
      for (HlaDimension& d : space->dimensions)
        if (!fedWordOk(d.name)) return refuse("dimension <" + d.name + "> of <" + space->name + ">");
    }
  }
  // Items of other kinds are passed over because writeFed puts nothing of them into the text. If a
  // further word is ever written there, it needs a test here as well, or a blank in it would split
  // it in two for the reader of the file.
  for (int i = 0; i < doc.count(); i++) {
    OmtRep* it = doc.item(i);
    if (it->kind == OMT_Class) {
      auto* c = static_cast<OmtClass*>(it);
      if (!fedWordOk(c->omtName)) return refuse("class <" + c->omtName + ">");
      // These are the four words writeFedClass can put on an attribute line. "NA" as dimensions
      // passes here and is left out there.
      for (OmtAttribute& a : c->attributes)
        for (const std::string* w : {&a.name, &a.transportation, &a.order, &a.dimensions})
          if (!fedWordOk(*w)) return refuse("attribute <" + a.name + "> of class <" + c->omtName + ">");
    } else if (it->kind == OMT_Interaction) {
      auto* in = static_cast<OmtInteraction*>(it);
      for (const std::string* w : {&in->omtName, &in->transportation, &in->order, &in->dimensions})
        if (!fedWordOk(*w)) return refuse("interaction <" + in->omtName + ">");
      for (HlaRecordField& p : in->parameters)
        if (!fedWordOk(p.name))
          return refuse("parameter <" + p.name + "> of interaction <" + in->omtName + ">");
    }
  }
  return true;
}

int OmtDef::writeFed(const char* path) {
  if (!path || !*path) return 0;
  // The test comes before the text is built, because the writers below print names without looking
  // at them.
  if (!fedModelWritable(*this)) return 0;
  std::string out;
  out += "(FED \n";
  put(out, "(Federation %s)\n", settings ? settings->federationName.c_str() : "");
  out += "(FEDversion v1.3) \n";
  out += "(spaces \n";
  if (settings)
    for (auto& space : settings->spaces) {
      put(out, "  (space %s\n", space->name.c_str());
      for (HlaDimension& d : space->dimensions) put(out, "    (dimension %s)\n", d.name.c_str());
      out += "  ) \n";
    }
  out += ") \n";
  out += "(objects \n";
  // The front item starts a tree: when the call returns, it and the descendants written with it
  // are gone from the list. A class whose superId matches no listed class is therefore still
  // written, at the outer level, once it reaches the front.
  std::vector<OmtRep*> list = listByIndex(OMT_Class);
  while (!list.empty()) writeFedClass(out, list.front(), list, 3);
  out += ")\n";
  out += "(interactions \n";
  // The loop above ends with list empty, so the same vector can take the interactions.
  list = listByIndex(OMT_Interaction);
  while (!list.empty()) writeFedInteraction(out, list.front(), list, 3);
  out += ")\n";
  out += ")\n";
  return writeText(path, "FED file", out);
}

// ---------------------------------------------------------------------------------------------
// IEEE 1516 XML

int OmtDef::writeXmlObjectClass(std::string& out, OmtRep* item, std::vector<OmtRep*>& list) {
  auto* c = static_cast<OmtClass*>(item);
  attr(out, "<objectClass\n ", "name", c->hlaName());
  attrIfSet(out, "\n ", "nameNotes", c->nameNotes);
  attr(out, "\n ", "sharing", c->sharingText());
  attrIfSet(out, "\n ", "semantics", c->semantics);
  bool complete = false;
  // An element without content closes itself with a slash; one with attributes or subclasses stays
  // open and needs the end tag below. complete remembers which form was used, so that the element
  // is closed once.
  if (!c->attributes.empty() || countWithScope(c) > 0) {
    out += ">\n";
  } else {
    out += "/>\n";
    complete = true;
  }
  for (OmtAttribute& a : c->attributes) {
    // The start tag of the attribute element stays open through the calls that follow. A further
    // XML attribute has to be added before the closing slash at the end of the loop body.
    attr(out, "  <attribute\n ", "name", c->hlaAttributeName(a.name.c_str()));
    attrIfSet(out, "\n ", "nameNotes", a.nameNotes);
    attr(out, "\n ", "dataType", hlaType(OmtClass::attrDataType(a)));
    attr(out, "\n ", "updateType", OmtClass::attrUpdateType(a));
    attr(out, "\n ", "updateCondition", OmtClass::attrUpdateCondition(a));
    attrIfSet(out, "\n ", "updateConditionNotes", a.updateConditionNotes);
    attr(out, "\n ", "ownership", OmtClass::attrOwnership(a));
    attr(out, "\n ", "sharing", OmtClass::attrSharing(a));
    attr(out, "\n ", "dimensions", OmtClass::attrDimensions(a));
    attr(out, "\n ", "transportation", OmtClass::attrTransportation(a));
    attr(out, "\n ", "order", OmtClass::attrOrder(a));
    attrIfSet(out, "\n ", "semantics", a.semantics);
    out += "/>\n";
  }
  while (OmtRep* child = nextChild(list, c)) writeXmlObjectClass(out, child, list);
  if (!complete) out += "</objectClass>\n";
  dropFromList(list, c);
  return 1;
}

// Dimensions, transportation and order are written on the interaction element itself, where
// writeXmlObjectClass writes them for each attribute. A parameter carries its name, data type and,
// when set, notes and semantics.
int OmtDef::writeXmlInteractionClass(std::string& out, OmtRep* item,
                                     std::vector<OmtRep*>& list) {
  auto* in = static_cast<OmtInteraction*>(item);
  attr(out, "<interactionClass\n ", "name", in->hlaName());
  attrIfSet(out, "\n ", "nameNotes", in->nameNotes);
  attr(out, "\n ", "sharing", in->sharingText());
  attr(out, "\n ", "dimensions", in->dimensionsText());
  attr(out, "\n ", "transportation", in->transportationText());
  attr(out, "\n ", "order", in->orderText());
  attrIfSet(out, "\n ", "semantics", in->semantics);
  bool complete = false;
  if (!in->parameters.empty() || countWithScope(in) > 0) {
    out += ">\n";
  } else {
    out += "/>\n";
    complete = true;
  }
  for (HlaRecordField& p : in->parameters) {
    attr(out, "  <parameter\n ", "name", in->hlaParameterName(p.name.c_str()));
    attrIfSet(out, "\n ", "nameNotes", p.nameNotes);
    attr(out, "\n ", "dataType", hlaType(OmtInteraction::paramDataType(p)));
    attrIfSet(out, "\n ", "semantics", p.semantics);
    out += "/>\n";
  }
  while (OmtRep* child = nextChild(list, in)) writeXmlInteractionClass(out, child, list);
  if (!complete) out += "</interactionClass>\n";
  dropFromList(list, in);
  return 1;
}

namespace {

// Collects in document order, not in index order. The cast is unchecked, so Item must be the class
// that belongs to kind. The match is exact: asking for OMT_Complex does not return variant
// records, although OmtVariant derives from OmtComplex, so a variant is not written as a fixed
// record too.
template <class Item>
std::vector<Item*> itemsOf(OmtDef& doc, int kind) {
  std::vector<Item*> found;
  for (int i = 0; i < doc.count(); i++)
    if (doc.item(i)->kind == kind) found.push_back(static_cast<Item*>(doc.item(i)));
  return found;
}

// The dataTypes element is written even for a document without types, but a section with no items
// is left out whole, tags included. Values passed to attr appear even when empty; those passed to
// attrIfSet then disappear.
void writeDataTypes(std::string& out, OmtDef& doc) {
  out += "<dataTypes>\n";
  if (auto basics = itemsOf<OmtBasic>(doc, OMT_Basic); !basics.empty()) {
    out += "<basicDataRepresentations>\n";
    for (OmtBasic* b : basics) {
      attr(out, "<basicData\n ", "name", b->omtName);
      // The size is a number and needs no escaping, so it goes straight through put with its
      // quotes written here.
      put(out, "\n size=\"%d\"", b->size);
      attr(out, "\n ", "interpretation", b->interpretation);
      attr(out, "\n ", "endian", b->endian);
      attr(out, "\n ", "encoding", b->encoding);
      out += "/>\n";
    }
    out += "</basicDataRepresentations>\n";
  }
  if (auto simples = itemsOf<OmtSimple>(doc, OMT_Simple); !simples.empty()) {
    out += "<simpleDataTypes>\n";
    for (OmtSimple* s : simples) {
      attr(out, "<simpleData\n ", "name", s->omtName);
      attr(out, "\n ", "representation", s->representation);
      attrIfSet(out, "\n ", "units", s->units);
      attrIfSet(out, "\n ", "unitsNotes", s->unitsNotes);
      attrIfSet(out, "\n ", "resolution", s->resolution);
      attrIfSet(out, "\n ", "accuracy", s->accuracy);
      attrIfSet(out, "\n ", "semantics", s->semantics);
      out += "/>\n";
    }
    out += "</simpleDataTypes>\n";
  }
  if (auto enums = itemsOf<OmtEnum>(doc, OMT_Enumeration); !enums.empty()) {
    out += "<enumeratedDataTypes>\n";
    for (OmtEnum* e : enums) {
      attr(out, "<enumeratedData \n ", "name", e->omtName);
      attrIfSet(out, "\n ", "nameNotes", e->nameNotes);
      // An enumeration without a representation is written with HLAinteger, so this attribute does
      // not come out empty.
      attr(out, "\n ", "representation", e->representation.empty() ? "HLAinteger" : e->representation);
      attrIfSet(out, "\n ", "semantics", e->semantics);
      // Without enumerators the element closes itself. The continue skips the end tag below, which
      // would have no open element to match.
      if (e->enumerators.empty()) {
        out += "/>\n";
        continue;
      }
      out += ">\n";
      for (HlaEnumerator& en : e->enumerators) {
        attr(out, "<enumerator\n ", "name", en.name);
        put(out, "\n values=\"%d\"/>\n", en.value);
      }
      out += "</enumeratedData>\n";
    }
    out += "</enumeratedDataTypes>\n";
  }
  if (auto arrays = itemsOf<OmtArray>(doc, OMT_Array); !arrays.empty()) {
    out += "<arrayDataTypes>\n";
    for (OmtArray* a : arrays) {
      attr(out, "<arrayData\n ", "name", a->omtName);
      attr(out, "\n ", "dataType", hlaType(a->dataType));
      attr(out, "\n ", "cardinality", a->cardinality);
      attr(out, "\n ", "encoding", a->encoding);
      attrIfSet(out, "\n ", "semantics", a->semantics);
      out += "/>\n";
    }
    out += "</arrayDataTypes>\n";
  }
  if (auto records = itemsOf<OmtComplex>(doc, OMT_Complex); !records.empty()) {
    out += "<fixedRecordDataTypes>\n";
    for (OmtComplex* r : records) {
      // A fixed record gets a start and an end tag even when it has no fields, unlike an
      // enumeration without enumerators.
      attr(out, "<fixedRecordData \n ", "name", r->omtName);
      attr(out, "\n ", "encoding", r->encoding);
      attrIfSet(out, "\n ", "nameNotes", r->nameNotes);
      attrIfSet(out, "\n ", "semantics", r->semantics);
      out += ">\n";
      for (OmtField& f : r->fields) {
        attr(out, "<field\n ", "name", f.name);
        attrIfSet(out, "\n ", "nameNotes", f.nameNotes);
        attr(out, "\n ", "dataType", hlaType(f.dataType));
        attrIfSet(out, "\n ", "semantics", f.semantics);
        out += "/>\n";
      }
      out += "</fixedRecordData>\n";
    }
    out += "</fixedRecordDataTypes>\n";
  }
  if (auto variants = itemsOf<OmtVariant>(doc, OMT_Variant); !variants.empty()) {
    out += "<variantRecordDataTypes>\n";
    for (OmtVariant* v : variants) {
      attr(out, "<variantRecordData \n ", "name", v->omtName);
      attr(out, "\n ", "discriminant", v->discriminant.name);
      attr(out, "\n ", "dataType", v->discriminant.dataType);
      out += "\n encoding=\"HLAvariantRecord\"";
      attrIfSet(out, "\n ", "nameNotes", v->nameNotes);
      attrIfSet(out, "\n ", "semantics", v->semantics);
      out += ">\n";
      // The document keeps an alternative's name and type, not its enumerator: the name
      // stands for both, so that the file read back keeps every alternative.
      for (OmtField& f : v->fields) {
        attr(out, "<alternative\n ", "enumerator", f.name);
        attr(out, "\n ", "name", f.name);
        attr(out, "\n ", "dataType", hlaType(f.dataType));
        attrIfSet(out, "\n ", "nameNotes", f.nameNotes);
        attrIfSet(out, "\n ", "semantics", f.semantics);
        out += "/>\n";
      }
      out += "</variantRecordData>\n";
    }
    out += "</variantRecordDataTypes>\n";
  }
  out += "</dataTypes>\n";
}

}  // namespace

// Builds the whole object model in one string, in a fixed order of elements, and fills dimensions,
// time, synchronizations, transportations and switches with defaults where the settings are empty.
// Returns 0 for a null or empty path, otherwise the result of the commit.
int OmtDef::writeXml(const char* path) {
  if (!path || !*path) return 0;
  // Without settings, def refers to this empty HlaDef, so the code below needs no null tests and
  // takes the default of each section. It has to live as long as def is used, which is to the end
  // of the function.
  HlaDef empty;
  HlaDef& def = settings ? *settings : empty;
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<!DOCTYPE objectModel SYSTEM \"HLA.dtd\">\n";
  out += "<objectModel";
  out += "\n\t DTDversion=\"1516.2\"";
  // Position i names ident[i], so the order here and in ident must change together. importFile
  // copies 14 entries of ident; the first twelve have a name here.
  static const char* const kIdentNames[12] = {"name",    "type",      "version", "date",
                                              "purpose", "appDomain", "sponsor", "pocName",
                                              "pocOrg",  "pocPhone",  "pocEmail", "references"};
  for (int i = 0; i < 12; i++) {
    // A copy, so that the fallback for an empty model name, taken from the target path, does not
    // change the document. The other identification values are written even when empty.
    std::string value = ident[i];
    if (i == 0 && value.empty()) value = pathGetName(path);
    attr(out, "\n\t ", kIdentNames[i], value);
  }
  put(out, "\n\t other=\"Generated by Corvane %d.%d\"", 7, 0);
  out += ">\n";

  std::vector<OmtRep*> list = listByIndex(OMT_Class);
  // Tested before the loop, because the loop empties the list and the end tag must match a start
  // tag that was written.
  if (!list.empty()) {
    out += "<objects>\n";
    while (!list.empty()) writeXmlObjectClass(out, list.front(), list);
    out += "</objects>\n";
  }
  list = listByIndex(OMT_Interaction);
  if (!list.empty()) {
    out += "<interactions>\n";
    while (!list.empty()) writeXmlInteractionClass(out, list.front(), list);
    out += "</interactions>\n";
  }

  out += "<dimensions>\n";
  // The two default dimensions are for a document with no routing space at all. If there are
  // spaces but none has a dimension record, the dimensions element stays empty.
  if (def.spaces.empty()) {
    out += "<dimension name=\"Federate\" dataType=\"HLAfederateHandle\" upperBound=\"200000000\" "
           "normalization=\"Normalize Federate Handle service\" value=\"Excluded\"/>\n";
    out += "<dimension name=\"ServiceGroup\" dataType=\"HLAserviceGroupName\" upperBound=\"7\" "
           "normalization=\"Normalize Service Group service\" value=\"Excluded\"/>\n";
  }
  for (auto& space : def.spaces) {
    if (space->dimensions.empty()) {
      logLine("XML export: routing space <%s> has no dimension record; no dimension written\n",
              space->name);
      continue;
    }
    // A routing space gives one dimension element, made from its first record; the name written is
    // the record's, not the space's.
    const HlaDimension& d = space->dimensions.front();
    attr(out, "<dimension\n ", "name", d.name);
    attr(out, "\n ", "dataType", hlaType(d.dataType));
    attrIfSet(out, "\n ", "upperBound", d.upperBound);
    attrIfSet(out, "\n ", "upperBoundNotes", d.upperBoundNotes);
    attrIfSet(out, "\n ", "normalization", d.normalization);
    attr(out, "\n ", "value", d.value);
    out += "/>\n";
  }
  out += "</dimensions>\n";

  out += "<time>\n";
  // An unset time stamp or lookahead type becomes "NA", so both elements carry a data type.
  attr(out, "<timeStamp\n ", "dataType", def.timeStampType.empty() ? "NA" : def.timeStampType);
  out += "/>\n";
  attr(out, "<lookahead\n ", "dataType", def.lookaheadType.empty() ? "NA" : def.lookaheadType);
  out += "/>\n";
  out += "</time>\n";

  out += "<synchronizations>\n";
  // The defaults are for an empty list: a single synchronization point of the document's own
  // replaces both.
  if (def.syncPoints.empty()) {
    out += "<synchronization label=\"First\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n";
    out += "<synchronization label=\"Second\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n";
  }
  for (auto& p : def.syncPoints) {
    attr(out, "<synchronization ", "label", p->label);
    // The name is tested before the conversion, so hlaType is not asked about an empty one.
    if (!p->dataType.empty()) attr(out, " ", "dataType", hlaType(p->dataType));
    attrIfSet(out, " ", "capability", p->capability);
    out += "/>\n";
  }
  out += "</synchronizations>\n";

  out += "<transportations>\n";
  // A document that lists just one transportation gets that one and neither default.
  if (def.transportations.empty()) {
    out += "<transportation name=\"HLAreliable\" description=\"Provide reliable delivery of data "
           "in the sense that TCP/IP delivers its data reliably\"/>\n";
    out += "<transportation name=\"HLAbestEffort\" description=\"Make an effort to deliver data "
           "in the sense that UDP provides best-effort delivery\"/> \n";
  }
  for (auto& t : def.transportations) {
    attr(out, "<transportation\n ", "name", t->name);
    attr(out, "\n ", "description", t->description);
    out += "/>\n";
  }
  out += "</transportations>\n";

  // Switches in the order of the predefined types block; the relevance advisories of object
  // classes and interactions default to enabled, the others to disabled.
  static const char* const kSwitches[7] = {
      "autoProvide",        "conveyRegionDesignatorSets",  "attributeScopeAdvisory",
      "attributeRelevanceAdvisory", "objectClassRelevanceAdvisory",
      "interactionRelevanceAdvisory", "serviceReporting"};
  out += "<switches";
  // Slot 2 is skipped, so position and slot differ from the third entry on: i = 2,
  // attributeScopeAdvisory, reads slot 3, and i = 6, serviceReporting, reads slot 7. This table
  // and kSwitches must be changed together.
  static const int kSwitchSlots[7] = {0, 1, 3, 4, 5, 6, 7};  // in kHlaSwitchNames
  for (int i = 0; i < 7; i++) {
    const std::string& set = def.switches[kSwitchSlots[i]];
    // The test uses positions in kSwitches, not slots. With i = 4 an empty slot 5 gives "Enabled";
    // with i = 3 an empty slot 4 gives "Disabled". A switch inserted before these two would shift
    // them.
    const char* fallback = (i == 4 || i == 5) ? "Enabled" : "Disabled";
    attr(out, "\n ", kSwitches[i], set.empty() ? fallback : set);
  }
  out += "/>\n";

  // The data types come from the document's items, not from def, so they are written without
  // settings too.
  writeDataTypes(out, *this);

  if (!def.notes.empty()) {
    out += "<notes>\n";
    for (auto& note : def.notes) {
      attr(out, "<note ", "name", note->name);
      attrIfSet(out, "\n ", "semantics", note->semantics);
      out += "/>\n";
    }
    out += "</notes>\n";
  }
  out += "</objectModel>\n";
  return writeText(path, "XML file", out);
}
