// STANAG 4586 definition importers (".def" message descriptions and XML message sets of the
// "msgSet3" schema) and the edition's name tables. A file is read into new definitions that
// join the list only when the whole file was accepted; a refused file leaves the list, its
// name tables and its edition as they were.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/log_file.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/temp_strings.h"
#include "core/xml.h"
#include "database/record_io.h"
#include "dbobj/services.h"
#include "networks/stanag/stn_def.h"
#include "networks/stanag/stn_msg.h"
#include "platform/fs.h"
#include "core/whole_file.h"

namespace {

// Bytes taken by each type code, indexed by the code itself, so code 7 (int24) gives 3 and code 12
// (int64) gives 8. Code 13 is the array, whose size comes from the brackets in the file, so its
// entry is 0. The word table in importDefFile must keep to these codes.
const int kTypeSizes[14] = {1, 2, 4, 4, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0};

// The lines of a file, each shorter than max; false (with a diagnostic) for a missing file or
// a longer line.
bool readLines(const char* path, size_t max, std::vector<std::string>& lines) {
  FILE* f = fsOpen(path, "r");
  if (!f) {
    kernelReport("%s: cannot open the file\n", path);
    return false;
  }
  std::string line;
  int c;
  // True while characters were read since the last newline, so a last line without a newline is
  // still stored. "a\nb" gives two lines, "a\n" gives one, and an empty file gives none and still
  // succeeds.
  bool any = false;
  while ((c = fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') {
      // Files with CR LF line ends give the same lines as files with LF alone.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      any = false;
      continue;
    }
    // Tested before the character is stored: with max 512 a line may hold 511 characters and the
    // next one refuses the file. A carriage return counts towards that limit because it is removed
    // later, at the newline.
    if (line.size() + 1 >= max) {
      fclose(f);
      kernelReport("%s:%zu: a line longer than %zu characters; nothing imported\n", path,
                   lines.size() + 1, max - 1);
      return false;
    }
    line.push_back((char)c);
  }
  if (any) lines.push_back(line);
  fclose(f);
  return true;
}

// The quoted value of the attribute called name, matched as a whole name; null when absent.
const char* attr(const std::string& line, const char* name, std::string& out) {
  // The returned pointer belongs to out and lasts until out changes. When the attribute is absent
  // out is left as it was, so callers must test the result before they use it.
  const std::string pattern = std::string(name) + "=\"";
  for (size_t at = line.find(pattern); at != std::string::npos;
       at = line.find(pattern, at + 1)) {
    // A hit inside a longer name is passed over and the search goes on one character later.
    // Looking for "type" thus skips the tail of "xsi:type" and finds the separate attribute.
    if (at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t') continue;
    const size_t start = at + pattern.size();
    const size_t end = line.find('"', start);
    // A value whose closing quote is not on the same line counts as absent.
    if (end == std::string::npos) return nullptr;
    out = line.substr(start, end - start);
    return out.c_str();
  }
  return nullptr;
}

// An absent attribute and an empty one both give an empty text; use attr where the difference
// matters.
std::string attrText(const std::string& line, const char* name) {
  std::string v;
  return attr(line, name, v) ? v : "";
}

void removeFirst(std::string& s, const char* what) {
  size_t at = s.find(what);
  if (at != std::string::npos) s.erase(at, strlen(what));
}

// A field size from the file: 0 to 32767 (field sizes are 16-bit).
bool sizeInRange(long n) { return n >= 0 && n <= 32767; }

// Shared by loadNameTables and importMessageSet, so a table is written to the same place it is
// later looked for, such as "<root>/4586/ed3".
std::string nameFolder(const std::string& root, int edition) {
  return root + "/4586/ed" + std::to_string(edition);
}

}  // namespace

// Sets the sign and the type code of a field from its xsi:type and its size in bytes. Returns 1
// for a kind in the table, even when the size is not listed for it: then the type code stays as it
// was and a problem is recorded. Returns 0 for other kinds, which importMessageSet turns into a
// note in the message's description.
int StnDefList::classifyField(int msgNumber, StnField* field, const char* kind, int size) {
  const std::string k = kind ? kind : "";
  bool listed = false;
  // importKinds gathers each distinct kind once, including unknown ones, in the order they are
  // met.
  for (const std::string& s : importKinds) listed = listed || s == k;
  if (!listed) importKinds.push_back(k);
  field->isUnsigned = 0;
  struct Row {
    const char* kind;
    int isUnsigned;
    std::vector<std::pair<int, int>> sizes;  // size, type code; size -1: any but 0; -2: any
  };
  // The size pairs are tried from left to right. An UnsignedIntegerField of 3 bytes matches {3, 7}
  // and gets code 7, and a StringField of 20 matches the -1 entry and gets code 13.
  static const Row rows[] = {
      {"msgSet3:TimestampEd2Field", 1, {{8, 4}}},
      {"msgSet3:TimestampEd3Field", 1, {{5, 9}}},
      {"msgSet3:PresenceVectorEd3Field", 1, {{5, 9}, {4, 8}, {3, 7}, {2, 6}, {1, 5}}},
      {"msgSet3:ID_Ed2Field", 0, {{4, 2}, {2, 1}}},
      {"msgSet3:EnumeratedField", 1, {{2, 1}, {1, 0}}},
      {"msgSet3:BitmapField", 1, {{4, 2}, {2, 1}, {1, 0}}},
      {"msgSet3:BitSequenceField", 1, {{5, 9}, {4, 8}, {3, 7}, {2, 6}, {1, 5}}},
      {"msgSet3:UnsignedIntegerField", 1, {{8, 12}, {4, 8}, {3, 7}, {2, 6}, {1, 5}}},
      {"msgSet3:IntegerField", 0, {{8, 12}, {4, 8}, {3, 7}, {2, 6}, {1, 5}}},
      {"msgSet3:StringField", 1, {{-1, 13}}},
      {"msgSet3:VariableStringField", 1, {{-1, 13}}},
      {"msgSet3:FloatField", 0, {{8, 4}, {4, 3}}},
      {"msgSet3:IPv4Field", 1, {{4, 8}}},
      {"msgSet3:SignedEnumeratedField", 0, {{1, 0}}},
      {"msgSet3:CompositeField", 1, {{1, 0}}},
      {"msgSet3:BinDataField", 0, {{-2, 13}}},
      {"msgSet3:ConditionalMessageFields", 0, {}},
  };
  char text[600];
  for (const Row& r : rows) {
    if (k != r.kind) continue;
    field->isUnsigned = (int16_t)r.isUnsigned;
    // A kind without sizes is accepted with its type code untouched; for ConditionalMessageFields
    // the nested "<ifTrue" line supplies the type afterwards.
    if (r.sizes.empty()) return 1;
    for (const auto& s : r.sizes)
      if (s.first == size || s.first == -2 || (s.first == -1 && size != 0)) {
        field->typeCode = (int16_t)s.second;
        return 1;
      }
    snprintf(text, sizeof text, "#%d: Size %d not defined for: %.500s", msgNumber, size,
             k.c_str());
    importProblems.push_back(text);
    if (logFile) fprintf(logFile, "%s\n", text);
    return 1;
  }
  // Repeated fields get their own wording but end like an unknown kind, with 0 and a recorded
  // problem.
  if (k == "msgSet3:RepeatedFields")
    snprintf(text, sizeof text, "Unsupported type: %.500s", k.c_str());
  else
    snprintf(text, sizeof text, "#%d: Unknown type: %.500s", msgNumber, k.c_str());
  importProblems.push_back(text);
  if (logFile) fprintf(logFile, "%s\n", text);
  return 0;
}

// Reads level n from a "<LOI" line. The plain attribute is tried first: LOI2="optional" gives 2,
// and a yes or no gives 1 or 0. Any other value, or no such attribute, falls through to the longer
// names, where LOI3ControlAndMonitor set to yes gives 3. Nothing usable gives 0.
int StnDefList::readLoi(int n, const char* line) {
  const std::string l = line ? line : "";
  std::string v;
  const std::string base = "LOI" + std::to_string(n);
  if (attr(l, base.c_str(), v)) {
    if (strMeansFalse(v.c_str())) return 0;
    if (strMeansTrue(v.c_str())) return 1;
    if (v == "optional") return 2;
  }
  const struct {
    const char* suffix;
    int yes;
  } forms[] = {{"ControlOnly", 1}, {"MonitorOnly", 2}, {"ControlAndMonitor", 3}};
  for (const auto& form : forms)
    if (attr(l, (base + form.suffix).c_str(), v)) {
      if (strMeansFalse(v.c_str())) return 0;
      if (strMeansTrue(v.c_str())) return form.yes;
    }
  return 0;
}

// Returns 1 when the table was replaced, and 0 with the caller's table unchanged when the file is
// missing or refused.
int StnDefList::readNameTable(const char* path, std::vector<StnNameRecord>& table) {
  std::vector<std::string> lines;
  if (!path) return 0;
  // A missing table is a normal case, but readLines would report it, so the file is probed quietly
  // first.
  if (FILE* probe = fsOpen(path, "r"))
    fclose(probe);
  else
    return 0;  // no table there
  if (!readLines(path, 512, lines)) return 0;
  std::vector<StnNameRecord> read;
  for (std::string line : lines) {
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) continue;
    line = line.substr(b);
    line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
    if (line.empty()) continue;
    const std::string number = strGetNumber(1, line.c_str());
    const size_t space = line.find(' ');
    // The name starts after the first space, so a line without one has no name and is skipped.
    if (space == std::string::npos) continue;
    // Blanks inside the name go too: "20 Vehicle ID" is stored as 20 and "VehicleID". The result
    // is cut to fit 128.
    std::string n = line.substr(space + 1);
    n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
    n.erase(std::remove(n.begin(), n.end(), '\t'), n.end());
    if (n.empty()) continue;
    read.push_back({atoi(number.c_str()), fieldCut(n, 128)});
  }
  // Assigned after the loop, so the rows replace the old table in one step instead of being added
  // to it.
  table = std::move(read);
  return 1;
}

// Empties all three number tables before reading, so names of a former edition cannot linger when
// the new one has no file. The type names do not depend on the edition and are set each time.
void StnDefList::loadNameTables() {
  messageNames.clear();
  vehicleNames.clear();
  countryNames.clear();
  typeNames = {"char/byte", "short", "int",   "float", "double", "int8",
               "int16",     "int24", "int32", "int40", "int64",  "array"};
  const int edition = messages ? messages->settings.edition : 0;
  // Tables exist for editions 2 and 3; any other value, or a list without its message manager,
  // leaves the names empty.
  if (edition != 2 && edition != 3) return;
  const char* data = getCorvaneData();
  const char* install = getCorvaneDir();
  // A table the data folder holds (a message-set import writes there) before the install's.
  auto load = [&](const char* file, std::vector<StnNameRecord>& table) {
    for (std::string root : {std::string(data ? data : ""),
                             install ? std::string(install) + "/data" : std::string()}) {
      if (root.empty()) continue;
      const std::string path = nameFolder(root, edition) + "/" + file;
      // The first folder with a readable table wins and the second is not consulted, so the two
      // tables are never merged.
      if (readNameTable(path.c_str(), table)) return;
    }
  };
  load("message_names.def", messageNames);
  load("vehicle_names.def", vehicleNames);
  if (edition == 3) load("country_names.def", countryNames);
}

// Returns the number of messages added, or 0 when the file was refused or held none. Definitions
// stay in made, which frees them on every early return, and reach the list after the last line was
// accepted.
int StnDefList::importDefFile(const char* path) {
  std::vector<std::string> lines;
  if (!path || !readLines(path, 1024, lines)) return 0;
  auto refuse = [path](size_t line, const char* what) {
    kernelReport("%s:%zu: %s; nothing imported\n", path, line, what);
    return 0;
  };
  if (lines.size() < 3) return refuse(lines.size() + 1, "the type, version and edition lines are missing");
  // The header goes by position: the type is on the first line and the edition on the third. The
  // second line must be present but is not examined.
  const std::string type = xmlLineValue(lines[0].c_str(), "type");
  const std::string edition = xmlLineValue(lines[2].c_str(), "edition");
  const int wanted = messages ? messages->settings.edition : 0;
  if (type != "messages" || atoi(edition.c_str()) != wanted) {
    kernelReport("%s: not a message description of edition %d; nothing imported\n", path, wanted);
    return 0;
  }
  // The first word found in the type text decides, so the order matters. "long long" must stand
  // before "long", and "int16" and its like before "int", or the shorter word would win. "["
  // stands before "char" so that "char[20]" becomes an array.
  static const struct {
    const char* word;
    int code;
  } words[] = {{"byte", 0},   {"short", 1},  {"float", 3},  {"double", 4},  {"long long", 12},
               {"long", 8},   {"int8", 5},   {"int16", 6},  {"int24", 7},   {"int32", 8},
               {"int40", 9},  {"int48", 10}, {"int56", 11}, {"int64", 12},  {"int", 2},
               {"[", 13},     {"char", 0}};
  std::vector<std::unique_ptr<StnDef>> made;
  // Boxes are laid out in columns: y runs from 100 to 580 in steps of 80, seven to a column, then
  // x moves 200 to the right.
  int x = 100, y = 100;
  size_t i = 3;
  for (;;) {
    while (i < lines.size() && !xmlLineHasTag(lines[i].c_str(), "class")) i++;
    if (i >= lines.size()) break;
    // The increment does two jobs: i now indexes the name line, and the same number is the
    // one-based line of the "class" tag for diagnostics.
    const size_t classLine = ++i;
    if (i >= lines.size()) return refuse(classLine, "a message without its name line");
    const std::string nameLine = lines[i++];
    const std::string msgName = strGetField(nameLine.c_str(), 1, '\t');
    const std::string msgNumber = strGetField(nameLine.c_str(), 2, '\t');
    auto def = std::make_unique<StnDef>(this, x, y, msgName.c_str());
    // Without a number on the name line the definition keeps the one its constructor gave it.
    if (!msgNumber.empty()) def->number = atoi(msgNumber.c_str());
    y += 80;
    if (y > 600) {
      y = 100;
      x += 200;
    }
    while (i < lines.size() && !xmlLineHasTag(lines[i].c_str(), "args")) i++;
    if (i >= lines.size()) return refuse(classLine, "a message without its \"args\" block");
    const size_t argsLine = ++i;
    for (;; i++) {
      if (i >= lines.size()) return refuse(argsLine, "an \"args\" block never closed");
      const std::string& line = lines[i];
      if (xmlLineHasTag(line.c_str(), "/args")) {
        i++;
        break;
      }
      std::vector<std::string> parts;
      // Splits the line at tabs and drops leading spaces from each part. The text after the last
      // tab is a part too, even when empty.
      for (size_t p = 0;;) {
        size_t tab = line.find('\t', p);
        std::string part = line.substr(p, tab == std::string::npos ? std::string::npos : tab - p);
        part.erase(0, part.find_first_not_of(' ') == std::string::npos ? part.size()
                                                                       : part.find_first_not_of(' '));
        parts.push_back(part);
        if (tab == std::string::npos) break;
        p = tab + 1;
      }
      // A line without a tab, such as a blank one, describes no field.
      if (parts.size() < 2) continue;
      std::string typeText = parts[1], comment;
      if (parts.size() >= 3) {
        comment = parts[2];
      } else if (size_t at = typeText.find("//"); at != std::string::npos) {
        comment = typeText.substr(at);
        typeText = typeText.substr(0, at > 0 ? at - 1 : 0);
      }
      StnField f = def->newField();
      f.name = fieldCut(parts[0], 80);
      int code = -1;
      for (const auto& w : words)
        if (strFind(w.word, typeText.c_str(), 0)) {
          code = w.code;
          break;
        }
      // An unknown type does not refuse the file. It is logged, and the field joins the message
      // with the type and size newField gave it.
      if (code < 0) {
        if (logFile)
          fprintf(logFile, "4586 Importer: Cannot find type<%s> for <%s>\n", typeText.c_str(),
                  parts[0].c_str());
      } else if (code == 13) {
        // Code 13 is chosen by finding "[", so the bracket is there; "char[20]" gives the size 20.
        const size_t open = typeText.find('[');
        const long n = strtol(typeText.c_str() + open + 1, nullptr, 10);
        if (!sizeInRange(n)) return refuse(i + 1, "an array size out of range (0 to 32767)");
        f.typeCode = 13;
        f.size = (int16_t)n;
      } else {
        f.typeCode = (int16_t)code;
        f.size = (int16_t)kTypeSizes[code];
      }
      f.isUnsigned = typeText.find("unsigned") != std::string::npos;
      f.comment = comment;
      def->fields.push_back(f);
    }
    made.push_back(std::move(def));
  }
  for (auto& d : made) add(d.release());
  // The released pointers leave empty slots in the vector, so its size is still the number of
  // messages added.
  return (int)made.size();
}

// Reads the file line by line without an XML tree: the start of a line selects the tag, and its
// attributes are taken from that same line. The message and field opened last receive what the
// nested lines say.
int StnDefList::importMessageSet(const char* path) {
  std::vector<std::string> lines;
  importKinds.clear();
  importProblems.clear();
  if (!path || !readLines(path, 2500, lines)) return 0;
  std::vector<std::unique_ptr<StnDef>> made;
  std::vector<StnNameRecord> names;
  // Points at a definition owned by made. It stays valid as made grows, since only the owning
  // pointers move. Null means that no message is open, and field lines are then skipped.
  StnDef* current = nullptr;
  int field = -1;
  int found = 0, x = 50, y = 50;
  auto refuse = [&](size_t line, const char* what) {
    // The recorded problems are dropped with the definitions, because the diagnostic already says
    // why nothing was imported.
    kernelReport("%s:%zu: %s; nothing imported\n", path, line, what);
    importProblems.clear();
    return 0;
  };
  // lengthInBytes, defaultValue and xsi:type of a "<fields" or "<ifTrue" line.
  auto apply = [&](const std::string& line, size_t at, StnField& f) {
    std::string v;
    if (attr(line, "lengthInBytes", v)) {
      const long n = strtol(v.c_str(), nullptr, 10);
      if (!sizeInRange(n)) return refuse(at, "a field length out of range (0 to 32767)");
      f.size = (int16_t)n;
    }
    if (attr(line, "defaultValue", v)) {
      for (const char* w : {"&lt;", "&gt;", "auto-generated", "<", ">"}) removeFirst(v, w);
      f.defaultValue = fieldCut(v, 22);
    }
    // The sum separates three results: 0 is a refused file, 1 an unknown kind and 2 a known one.
    // Without a lengthInBytes attribute the size already in the field is used.
    return classifyField(current->number, &f, attrText(line, "xsi:type").c_str(), f.size) + 1;
  };
  for (size_t i = 0; i < lines.size(); i++) {
    const std::string& line = lines[i];
    const char* l = line.c_str();
    if (strStartWith("<msgSet3:MessageSet", l, 1)) {
      const std::string n = attrText(line, "name");
      // The edition is taken from the set's name. If neither text occurs, found stays 0 and no
      // name table is written.
      if (n.find("Edition 2") != std::string::npos) found = 2;
      if (n.find("Edition 3") != std::string::npos) found = 3;
    } else if (strStartWith("</messages>", l, 1)) {
      current = nullptr;
    } else if (strStartWith("</fields>", l, 1)) {
      field = -1;
    } else if (strStartWith("<messages", l, 1)) {
      auto def = std::make_unique<StnDef>(this, x, y, attrText(line, "name").c_str());
      // Boxes go in rows here: x takes 50, 200, 350 and 500, then the next row starts 80 lower.
      x += 150;
      if (x > 600) {
        x = 50;
        y += 80;
      }
      def->setDescription(attrText(line, "description").c_str());
      def->number = atoi(attrText(line, "type").c_str());
      def->maxLatency = atoi(attrText(line, "maxLatency").c_str());
      def->sender = fieldCut(attrText(line, "source"), 8);
      const std::string pp = attrText(line, "pushPull");
      def->pushPull = pp == "Push" ? 1 : pp == "Pull" ? 2 : 0;
      bool named = false;
      // The first message with a number gives that number its name. A later one with the same
      // number still becomes a definition but adds no second row.
      for (const StnNameRecord& r : names) named = named || r.number == def->number;
      if (!named) names.push_back({def->number, fieldCut(def->name ? def->name : "", 128)});
      current = def.get();
      field = -1;
      made.push_back(std::move(def));
    } else if (strStartWith("<LOI", l, 1)) {
      // Levels 2 to 5 land in loi[0] to loi[3]. Each such line sets all four, with 0 for a level
      // it does not name.
      if (current)
        for (int n = 2; n <= 5; n++) current->loi[n - 2] = (int16_t)readLoi(n, l);
    } else if (strStartWith("<fields", l, 1)) {
      if (!current) continue;
      StnField f = current->newField();
      f.name = fieldCut(attrText(line, "name"), 80);
      const int known = apply(line, i + 1, f);
      if (known == 0) return 0;
      if (known == 2) {
        f.comment = attrText(line, "description");
      } else {
        // A field of unknown kind is kept. The problem just recorded is added to the message's
        // description on a line of its own, after the field's name, and the message is marked.
        std::string d = current->descriptionText;
        d += (d.empty() ? "" : "\n") + f.name + ": " +
             (importProblems.empty() ? std::string() : importProblems.back());
        current->setDescription(d.c_str());
        current->defMark = 1;
      }
      current->fields.push_back(f);
      field = (int)current->fields.size() - 1;
    } else if (strStartWith("<ifTrue", l, 1)) {
      // The nested line gives its length, default and type to the field already open instead of
      // making a new one. Only a result of 0, an impossible length, stops the import; an unknown
      // kind passes.
      if (current && field >= 0 && apply(line, i + 1, current->fields[field]) == 0) return 0;
    } else if (strStartWith("<conversion", l, 1)) {
      std::string v;
      if (current && field >= 0 && attr(line, "fieldToEU", v))
        current->fields[field].scale = (float)atof(v.c_str());
    } else if (strStartWith("<ranges", l, 1)) {
      std::string v;
      if (current && field >= 0) {
        if (attr(line, "minimum", v)) current->fields[field].minimum = (float)atof(v.c_str());
        if (attr(line, "maximum", v)) current->fields[field].maximum = (float)atof(v.c_str());
      }
    }
  }
  // Accepted: the definitions join the list, the edition and the message names follow.
  const int count = (int)made.size();
  for (auto& d : made) add(d.release());
  // Set this late because a refused file must leave the edition alone.
  if (messages) messages->settings.edition = found;
  messageNames = names;
  if (found) {
    const char* data = getCorvaneData();
    const std::string folder = nameFolder(data ? data : "", found);
    const std::string file = folder + "/message_names.def";
    // Without a data folder, or when its directories cannot be made, f is null and the failure is
    // reported below. The imported definitions stay in either case.
    FILE* f = data && fsMakeDirs(folder.c_str()) ? wholeFileCreateAsGiven(file.c_str()) : nullptr;
    if (f) {
      // "number name": the form the table reader takes back.
      for (const StnNameRecord& r : names) fprintf(f, "%d %s\n", r.number, r.name.c_str());
      if (!wholeFileCommit(f)) kernelReport("%s: cannot write the message name table\n", file.c_str());
    } else {
      kernelReport("%s: cannot write the message name table\n", file.c_str());
    }
  }
  importProblems.clear();
  return count;
}

// The extension picks the reader, and any other extension gives 0. The layout runs only when
// messages were added, so a refused file does not move existing boxes.
int StnDefList::importFile(const char* path) {
  int n = 0;
  if (!path) return 0;
  if (pathCheckExt(path, "def"))
    n = importDefFile(path);
  else if (pathCheckExt(path, "xml"))
    n = importMessageSet(path);
  if (n) {
    layout(0);
    strGetReset();
  }
  return n;
}
