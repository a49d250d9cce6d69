#include "models/member_text.h"

#include <cctype>
#include <cstring>

namespace member_text {

int readLine(FILE* f, std::string& line) {
  line.clear();
  if (f == nullptr) return 0;
  int c = fgetc(f);
  if (c == EOF) return 0;
  while (c != EOF && c != '\n') {
    if (line.size() < kLineWidth) line += (char)c;
    c = fgetc(f);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return 1;
}

std::string trimLeft(const std::string& line) {
  size_t b = 0;
  while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) b++;
  return line.substr(b);
}

std::string trim(const std::string& line) {
  std::string s = trimLeft(line);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

bool startsWith(const std::string& line, const char* keyword) {
  std::string s = trimLeft(line);
  return keyword != nullptr && s.compare(0, std::strlen(keyword), keyword) == 0;
}

std::string colonValue(const std::string& line) {
  size_t at = line.find(':');
  if (at == std::string::npos) return std::string();
  return trim(line.substr(at + 1));
}

std::string quotedValue(const std::string& line) {
  size_t a = line.find('"');
  if (a == std::string::npos) return std::string();
  size_t b = line.find('"', a + 1);
  if (b == std::string::npos) return std::string();
  return line.substr(a + 1, b - a - 1);
}

std::string folderOf(const char* path) {
  if (path == nullptr) return std::string();
  std::string p = path;
  size_t at = p.find_last_of("/\\");
  return at == std::string::npos ? std::string() : p.substr(0, at + 1);
}

void putField(char* field, size_t width, const char* text) {
  if (field == nullptr || width == 0) return;
  std::string copy = text != nullptr ? text : "";
  std::strncpy(field, copy.c_str(), width - 1);
  field[width - 1] = '\0';
}

std::string lower(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = (char)std::tolower((unsigned char)c);
  return out;
}

}  // namespace member_text
