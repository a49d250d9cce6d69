/*
 * Passes a DbPart's records through temporary files so that tests can handle them as strings, and
 * adds text helpers and a sample scenario record. recordText and readRecordText mirror each other:
 * one has the part write and returns the text, the other has the part read the text it is given.
 */
#include "record_text.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "database/db_parts.h"

std::string recordText(DbPart* part, const char* folder, int* result) {
  FILE* f = tmpfile();
  // Without a temporary file, result is left as the caller set it.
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
  // The part's read leaves the file where it stopped, so what follows is the input it did not
  // consume.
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
  // Only the first match is replaced. A missing text fails the test here but returns the input
  // unchanged, so the caller goes on.
  EXPECT_NE(at, std::string::npos) << "missing: " << from;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string afterSpace(const std::string& s) {
  size_t at = s.find_first_not_of(" \t\r\n");
  return at == std::string::npos ? "" : s.substr(at);
}

std::string scenario290Text(const std::string& planList) {
  // One layout for an entity record, used below for the player; name and idType are the only parts
  // that vary.
  auto entity = [](const char* name, const char* idType) {
    return std::string(name) + "\n" + idType + "\n0\t0\n0\n"
           "10.000000\t20.000000\t3.000000\t0.500000\t0.000000\n"
           "1\t1\t0\t1\n0\t0\t0\t255\n0\n"
           "0\n0\n"
           "0\n0\t1\n"
           "0\t1\t2\t0\t1.500000\t0\t0\t0\n100\t80\n"
           "0\n0\n0\n0\n0\n"
           "0\n0\n0\n0\n"
           "Entity\n0\nNULL\n"
           "0\t1.000000\t0.000000\t0.000000\t0.000000\nNULL\n0.000000\n"
           "0\t1.000000\t0.000000\t0.000000\t0.000000\nNULL\n0.000000\n"
           "***\n";
  };
  // planList goes in right after the orders count of 0 and must bring its own line ends.
  return "Harbour\n5\t17\n0\t0\n0\n0\n"
         "0\t1\t0\t1\t0\t0\t0\t0\t0\n"
         "120\t240\t1\t0\n0\t0\t1.000000\n"
         "0\n0\n0\n0\n0\n"
         "0\n0\n0\n"                                              // entities, catalog, facts
         "1500.000000\t2500.000000\t3.000000\n"                   // map-area body
         "800\t600\n800\t600\n0\t0\n0\t0\nPanel\n1\n0\n0\n0\t0\t0\t0\n"  // HMI
         "models/old.ive\n" + entity("ScnPlayer", "8\t60") +      // 3D record, player
         "0\n" + planList +                                        // orders, plan list
         "10.000000\t20.000000\t0.000000\n0\t0\t0\n0.000000\n1.000000\n";
}
