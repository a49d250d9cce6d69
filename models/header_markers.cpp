#include "models/header_markers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/code_text.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/text_io.h"
#include "database/database.h"
#include "database/preferences.h"
#include "dbobj/base_item.h"
#include "dbobj/services.h"

namespace {

// The value of the last look-up (see the header).
std::string g_value;

bool isSep(char c) { return c == '/' || c == '\\'; }

std::string candidate(const char* folder, const char* header) {
  std::string path = std::string(folder) + "/include/" + header;
  if (std::strstr(header, ".h") == nullptr) path += ".h";
  return path;
}

// Blanks and tabs off both ends, every tab out, line ends off the end.
std::string cleanValue(const char* text) {
  std::string s(text);
  size_t b = s.find_first_not_of(" \t");
  s = b == std::string::npos ? std::string() : s.substr(b);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::string out;
  for (char c : s)
    if (c != '\t') out += c;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  const char* stripped = strStripComments(out.c_str(), 0);
  return stripped != nullptr ? std::string(stripped) : std::string();
}

bool isMarkerLine(const std::string& line) {
  return line.find("[!CV]") != std::string::npos || line.find("[!VL]") != std::string::npos;
}

FILE* openHeader(const char* header) {
  std::string path = headerFilePath(header);
  return path.empty() ? nullptr : fileOpen(path.c_str(), "r");
}

}  // namespace

int headerNameIsSafe(const char* header) {
  if (header == nullptr || header[0] == '\0') return 0;
  if (isSep(header[0]) || pathHasDrive(header)) return 0;
  // No ".." component anywhere.
  const char* p = header;
  while (*p) {
    const char* end = p;
    while (*end && !isSep(*end)) end++;
    if (end - p == 2 && p[0] == '.' && p[1] == '.') return 0;
    p = *end ? end + 1 : end;
  }
  return 1;
}

std::string headerFilePath(const char* header) {
  if (!headerNameIsSafe(header)) {
    if (header != nullptr && header[0] != '\0')
      kernelReport("class header name \"%s\" refused: it must name a file of the include "
                   "folder\n", header);
    return std::string();
  }
  const char* folders[3] = {nullptr, preferences()->modelFolder, getCorvaneDir()};
  Database* db = currentDatabase();
  if (db != nullptr && db->folder[0] != '\0') folders[0] = db->folder;
  for (const char* folder : folders) {
    if (folder == nullptr || folder[0] == '\0') continue;
    std::string path = candidate(folder, header);
    if (fileExists(path.c_str())) return path;
  }
  return std::string();
}

const char* headerGetKey(const char* key, const char* header) {
  if (header == nullptr || header[0] == '\0' || key == nullptr) return nullptr;
  FILE* f = openHeader(header);
  if (f == nullptr) return nullptr;
  g_value.clear();
  bool found = false;
  std::string line;
  while (dbReadLine(f, line)) {
    if (isMarkerLine(line) && line.find(key) != std::string::npos) {
      found = true;
      std::string rest = cleanValue(line.c_str() + line.find(key) + std::strlen(key));
      if (!rest.empty()) {
        g_value = rest;
        break;
      }
      if (line.find("[!VL]") != std::string::npos) break;
      continue;   // a section: its body follows
    }
    if (!found) continue;
    if (line.find("[!CV]") != std::string::npos && line.find("END") != std::string::npos) break;
    g_value += line;
    g_value += '\n';
  }
  fclose(f);
  return g_value.c_str();
}

int headerGetBool(const char* key, const char* header, int def) {
  const char* value = headerGetKey(key, header);
  if (value == nullptr || value[0] == '\0') return def;
  const char* lower = strLower(value);
  if (std::strcmp(lower, "true") == 0 || std::strcmp(lower, "on") == 0) return 1;
  if (std::strcmp(lower, "false") == 0 || std::strcmp(lower, "off") == 0) return 0;
  return std::atoi(value);
}

int headerHasKey(const char* key, const char* header) {
  if (header == nullptr || header[0] == '\0' || key == nullptr) return 0;
  FILE* f = openHeader(header);
  if (f == nullptr) return 0;
  std::string line;
  int hit = 0;
  while (!hit && dbReadLine(f, line))
    if (isMarkerLine(line) && line.find(key) != std::string::npos) hit = 1;
  fclose(f);
  return hit;
}
