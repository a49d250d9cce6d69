#include "record_text.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "database/db_parts.h"

std::string recordText(DbPart* part, const char* folder, int* result) {
  FILE* f = tmpfile();
  if (!f) return "";
  int r = part->write(f, folder);
  if (result) *result = r;
  fflush(f);
  std::string text;
  rewind(f);
  int c;
  while ((c = fgetc(f)) != EOF) text += (char)c;
  fclose(f);
  return text;
}

int readRecordText(DbPart* part, const std::string& text, int version, const char* folder,
                   std::string* rest) {
  FILE* f = tmpfile();
  if (!f) return 0;
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  int r = part->read(f, version, folder);
  if (rest) {
    rest->clear();
    int c;
    while ((c = fgetc(f)) != EOF) *rest += (char)c;
  }
  fclose(f);
  return r;
}

std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "missing: " << from;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string afterSpace(const std::string& s) {
  size_t at = s.find_first_not_of(" \t\r\n");
  return at == std::string::npos ? "" : s.substr(at);
}
