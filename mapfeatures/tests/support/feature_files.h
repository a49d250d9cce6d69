// Helpers of the feature tests: records written to text, texts as files, the event ring the
// managers report on.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "link/ring_records.h"
#include "link/rt_events.h"
#include "mapfeatures/map_features.h"

// The rest of an open file from its start, closed.
inline std::string drainFile(FILE* t) {
  std::rewind(t);
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, t)) > 0) text.append(buf, n);
  std::fclose(t);
  return text;
}

// The whole file, or "" when it cannot be opened.
inline std::string slurp(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  return f ? drainFile(f) : "";
}

inline bool put(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  return std::fclose(f) == 0;
}

// The record the item's writer gives (an empty text when it fails).
inline std::string written(MapFeature* f) {
  FILE* t = std::tmpfile();
  if (f->writeBody(t) != 1) {
    std::fclose(t);
    return "";
  }
  return drainFile(t);
}

// A temporary file holding the text, at its start.
inline FILE* textFile(const std::string& text) {
  FILE* t = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), t);
  std::rewind(t);
  return t;
}

// The event definition record of an empty definition as its writer gives it.
inline std::string emptyEvent() {
  PlacedObject e;
  FILE* t = std::tmpfile();
  e.write(t);
  return drainFile(t);
}

// An event ring in memory that the managers report on.
struct MemoryRing {
  MemoryRing() : slots(32 * sizeof(EvtRecord)) {
    ring.bind(&header, slots.data(), (int)slots.size(), 32, true);
  }
  std::vector<EvtRecord> drain() {
    std::vector<EvtRecord> out;
    while (const EvtRecord* e = ring.pop()) out.push_back(*e);
    return out;
  }
  static FeaturePayload payload(const EvtRecord& e) {
    FeaturePayload p;
    std::memcpy(&p, &e.evt_dt, sizeof p);
    return p;
  }
  EvtRingHeader header{};
  std::vector<char> slots;
  RtEvents ring;
};
