/*
 * Keeps named two-line element sets together with the file they belong to. The record carries just
 * the catalogue's name and path: read and copyTo bring those over, and the sets themselves come
 * from a separate call of load. Paths go through setFile, which stores one only if the file opens.
 * load adds to the entries already present, so a caller who wants a fresh catalogue clears it
 * first.
 */
#include "models/space_db.h"

#include <cctype>
#include <cstring>

#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/record_io.h"

namespace {

bool fileExists(const std::string& p) {
  if (p.empty()) return false;
  // A file counts as existing only if it can be opened for reading.
  FILE* f = fileOpen(p.c_str(), "r");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

std::string underscored(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '_';
  return s.substr(0, 79);
}

// The text after the prefix, without trailing blanks, CR and LF.
std::string nameOf(const char* text) {
  std::string s = text;
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n' ||
                        s.back() == '\t'))
    s.pop_back();
  return s;
}

// A set line ending in CR LF, cut to the field.
void putLine(char* out, size_t size, const char* line) {
  std::string s = line;
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  // Three bytes are kept for CR, LF and the terminator, so an 80-byte field holds at most 77
  // characters of the line.
  if (s.size() > size - 3) s.resize(size - 3);
  s += "\r\n";
  std::snprintf(out, size, "%s", s.c_str());
}

}  // namespace

void SpaceDb::clear() {
  name = "NoSpaceDb";
  entries.clear();
  setFile(nullptr);
}

void SpaceDb::reset() { clear(); }

void SpaceDb::setFile(const char* p) {
  path.clear();
  if (p == nullptr || p[0] == '\0') return;
  std::string candidate = p;
  // Example: if "data/sat.tle" does not open, "./sat.tle" is tried. If that fails too, the path
  // stays empty.
  if (!fileExists(candidate)) candidate = std::string("./") + pathGetName(p);
  if (fileExists(candidate)) path = candidate;
}

void SpaceDb::write(FILE* f) const {
  fileWriteString(f, name.c_str());
  fileWriteString(f, path.c_str());
}

int SpaceDb::read(RecordIn& in) {
  std::string n, p;
  if (!in.token(&n, "satellite catalogue name", 80) ||
      !in.token(&p, "satellite catalogue file"))
    return 0;
  name = underscored(n);
  setFile(p.c_str());
  return 1;
}

void SpaceDb::copyTo(SpaceDb* other) const {
  other->id = id;
  other->type = type;
  // The target's old sets are dropped and this catalogue's are not copied; the target needs a load
  // of its own.
  other->entries.clear();
  other->name = name;
  other->setFile(path.c_str());
}

const SpaceDbEntry* SpaceDb::find(const char* entryName) const {
  if (entryName == nullptr) return nullptr;
  for (const SpaceDbEntry& e : entries)
    if (std::strcmp(e.name, entryName) == 0) return &e;
  return nullptr;
}

int SpaceDb::load(const char* p) {
  FILE* f = p != nullptr ? fileOpen(p, "r") : nullptr;
  if (f == nullptr) return 0;
  char buf[100];
  std::string current, line1;
  bool haveLine1 = false;
  int added = 0;
  while (std::fgets(buf, sizeof buf, f) != nullptr) {
    size_t len = std::strlen(buf);
    // A line longer than the buffer: the rest of it is skipped.
    if (len > 0 && buf[len - 1] != '\n' && !std::feof(f)) {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
    }
    const char* s = buf;
    while (*s == ' ' || *s == '\t') s++;
    // A name line may carry the "0 " prefix or not: "0 ISS" and "ISS" both give "ISS".
    if (std::strncmp(s, "0 ", 2) == 0 || std::isalpha((unsigned char)*s)) {
      std::string n = nameOf(std::strncmp(s, "0 ", 2) == 0 ? s + 2 : s);
      for (const SpaceDbEntry& e : entries)
        if (strCompareNoCase(e.name, n.c_str()) == 0) {
          // A name already stored, compared without regard to case, gets the number of entries so
          // far as a suffix: "ISS" with 5 entries present becomes "ISS_5".
          n += "_" + std::to_string(entries.size());
          break;
        }
      current = n;
      // A new name drops a first line still waiting for its second, so lines of two different sets
      // are never paired.
      haveLine1 = false;
    } else if (std::strncmp(s, "1 ", 2) == 0) {
      // Copied because buf is overwritten by the next line.
      line1 = s;
      haveLine1 = true;
    } else if (std::strncmp(s, "2 ", 2) == 0 && haveLine1) {
      SpaceDbEntry e;
      std::snprintf(e.name, sizeof e.name, "%s", current.c_str());
      putLine(e.line1, sizeof e.line1, line1.c_str());
      putLine(e.line2, sizeof e.line2, s);
      entries.push_back(e);
      added++;
      haveLine1 = false;
    }
  }
  std::fclose(f);
  return added;
}
