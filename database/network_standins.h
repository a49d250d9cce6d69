// The network managers as a database reads and writes them without their objects: the LAN,
// HLA, DIS, STANAG 4586, CIGI and DDS managers' settings, code blocks and empty object lists
// (see database/db_parts.h for the records). The stand-in networks member is made of all six;
// the networks library derives its HLA manager from the one here (keeping its fields and
// settings, reading and writing the whole body with the federation items, folders and OMT
// document itself), and shares the CIGI settings record.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "core/kernel_flavour.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/rates.h"
#include "core/text_io.h"
#include "database/record_io.h"
#include "dbobj/code_item.h"
#include "dbobj/interface_variable.h"

namespace network_standins {

inline int readLocked(RecordIn& in, int version, int* locked) {
  return version < 73 || in.num(locked, "read-only flag");
}


// A text line of the OMT document: tabs become blanks, runs of blanks one blank.
inline void collapseBlanks(std::string* text) {
  std::string out;
  for (char c : *text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  *text = out;
}

// The LAN manager ("LAN", 86): five words and the declaration code of the sockets.
class LanManager : public ListBody {
 public:
  void clear() { declaration.freeText(); }
  void writeBody(FILE* f) override {
    fprintf(f, "%d\n", locked);
    writeOwnedCode(f, &declaration, 86, 1, 10, "declare");
    fprintf(f, "%d\t%d\n", words[1], words[2]);
    fprintf(f, "%d\t%d\t%d\n", words[0], words[4], words[3]);
    fprintf(f, "%d\n", 0);
  }
  int readBody(FILE* f, int v) override {
    RecordIn in(f, "LAN manager");
    words[3] = words[4] = 0;
    if (!readLocked(in, v, &locked)) return 0;
    if (v < 558) {
      if (v >= 26 && !in.num(&words[0], "first word")) return 0;
      if (v >= 386 && (!in.num(&words[4], "fifth word") || !in.num(&words[3], "fourth word")))
        return 0;
      if (words[4] == 1125 && v < 432) words[3] = words[4] = 0;
    }
    if (!in.code(&declaration, v, "declaration code")) return 0;
    if (v >= 257 && v <= 430) {
      if (!in.num(&words[1], "second word")) return 0;
    } else if (v >= 431) {
      if (!in.num(&words[1], "second word") || !in.num(&words[2], "third word")) return 0;
      if (v >= 558 && (!in.num(&words[0], "first word") || !in.num(&words[4], "fifth word") ||
                       !in.num(&words[3], "fourth word")))
        return 0;
    }
    return in.none("socket messages");
  }

  int locked = 0;
  int16_t words[5] = {0, 1, 0, 0, 0};
  CodeItem declaration;
};

// The DIS manager ("DIS", 87): the declaration code of the PDUs and one word.
class DisManager : public ListBody {
 public:
  void clear() { declaration.freeText(); }
  void writeBody(FILE* f) override {
    fprintf(f, "%d\n", locked);
    writeOwnedCode(f, &declaration, 87, 1, 1, "declare");
    fprintf(f, "%d\n", word);
    fprintf(f, "%d\n", 0);
  }
  int readBody(FILE* f, int v) override {
    RecordIn in(f, "DIS manager");
    if (!readLocked(in, v, &locked) || !in.code(&declaration, v, "declaration code") ||
        !in.num(&word, "word"))
      return 0;
    return in.none("PDU definitions");
  }

  int locked = 0;
  int word = 1;
  CodeItem declaration;
};

// The federate settings block of the HLA manager (time management, FOM file and name, RTI
// host, port and kind, tick times, CRC name, extra sources, ambassador files, rate) as the
// stand-in keeps it; the networks library's object model (HlaDef) derives from it.
struct HlaSettings {
  virtual ~HlaSettings() = default;

  virtual void reset() {
    fomName.clear();
    fomPath.clear();
    federationName = "Corvane";
    ambHeader.clear();
    ambSource.clear();
    rtiHost = "localhost";
    rtiPort = 8989;
    crcName.clear();
    useCrc = 0;
    fomByFile = 0;
    rtiKind = 0;
    for (std::string& s : sources) s.clear();
    rate.setPeriod(2);
    tickMin = 0.001f;
    tickMax = 0.01f;
    timeConstrained = timeRegulating = 0;
    asynchronous = 1;
    lookahead = 0.1f;
    master = 1;
    waitFor = 1;
    synchronize = 0;
  }

  void writeSettings(FILE* f) {
    fprintf(f, "%d\t%d\t%d\t%f\n", timeRegulating, timeConstrained, asynchronous,
            (double)lookahead);
    for (const std::string* s : {&fomName, &fomPath, &rtiHost, &federationName})
      fileWriteString(f, s->c_str());
    fprintf(f, "%d\t%d\t%d\t%d\n", rtiPort, rtiKind, useCrc, fomByFile);
    fprintf(f, "%f\t%f\n", (double)tickMin, (double)tickMax);
    fileWriteString(f, crcName.c_str());
    for (const std::string& s : sources) fileWriteString(f, s.c_str());
    fileWriteString(f, ambHeader.c_str());
    fileWriteString(f, ambSource.c_str());
    rate.write(f);
  }

  // The block of a file of version v; 0 (with the reader's diagnostic) when cut short.
  int readSettings(RecordIn& in, int v) {
    if (!in.num(&timeRegulating, "time regulating") ||
        !in.num(&timeConstrained, "time constrained") ||
        !in.num(&asynchronous, "asynchronous delivery") || !in.real(&lookahead, "lookahead") ||
        !in.token(&fomName, "FOM name", 80) || !in.token(&fomPath, "FOM path", 256) ||
        !in.token(&rtiHost, "RTI host"))
      return 0;
    // The engine build reads the object-model path and drops it (no name derived from it).
    const bool engine = kernelIsEngine() != 0;
    if (engine) fomPath.clear();
    if (fomName.empty() && !fomPath.empty()) fomName = fieldCut(pathGetBase(fomPath.c_str()), 80);
    std::string host;
    for (char c : rtiHost)
      if (c != ' ') host += c;
    rtiHost = fieldCut(host, 20);
    if (v >= 230 && !in.token(&federationName, "federation name", 80)) return 0;
    if (!in.num(&rtiPort, "RTI port") || !in.num(&rtiKind, "RTI kind")) return 0;
    if (v >= 230 && !in.num(&useCrc, "use CRC name")) return 0;
    if (v >= 231 && !in.num(&fomByFile, "FOM by file name")) return 0;
    if (v > 261 && (!in.real(&tickMin, "tick minimum") || !in.real(&tickMax, "tick maximum")))
      return 0;
    if (tickMin <= 1e-7f) tickMin = 0.001f;
    if (tickMax <= 1e-7f) tickMax = 0.01f;
    if (v > 608 && !in.token(&crcName, "CRC name", 52)) return 0;
    for (std::string& s : sources)
      if (!in.token(&s, "extra source", 512)) return 0;
    if (v < 53) {
      // The engine build keeps the ambassador settings as read (none in such a file).
      if (!engine) {
        setDefaultAmbassador();
        if (rtiKind == 2 || rtiKind == 3 || rtiKind == 5 || rtiKind == 7) sources[0].clear();
        if (rtiKind == 1) sources[0] = "$(CORVANE_DIR)/src/Hla1516/LogicalTimeDouble.cpp";
      }
    } else {
      if (!in.token(&ambHeader, "ambassador header", 256) ||
          !in.token(&ambSource, "ambassador source", 256))
        return 0;
      ambHeader = forwardSlashes(ambHeader);
      ambSource = forwardSlashes(ambSource);
      if (!engine && v < 143 && ambHeader.find("BaseFederateAmbassador") != std::string::npos)
        setDefaultAmbassador();
    }
    if (v >= 54 && in.ok() && !rate.read(in.file(), v)) return in.fail("rate");
    if (v < 428) rate.mode = 1;
    return in.ok();
  }

  // The ambassador files of the RTI kind under the install folder (none for kinds 0 and 6).
  void setDefaultAmbassador() {
    static const struct {
      int kind;
      const char* header;
      const char* source;
    } files[] = {
        {1, "/include/Hla1516/PitchFederateAmbassador.h", "/src/Hla1516/PitchFederateAmbassador.cpp"},
        {2, "/include/Hla13/PitchFederateAmbassador.h", "/src/Hla13/PitchFederateAmbassador.cpp"},
        {3, "/include/HlaEvolved/PitchFederateAmbassador.h",
         "/src/HlaEvolved/PitchFederateAmbassador.cpp"},
        {4, "/include/Hla1516/MakFederateAmbassador.h", "/src/Hla1516/MakFederateAmbassador.cxx"},
        {5, "/include/Hla13/MakFederateAmbassador.h", "/src/Hla13/MakFederateAmbassador.cxx"},
        {7, "/include/Hla13/KdFederateAmbassador.h", "/src/Hla13/KdFederateAmbassador.cpp"},
    };
    ambHeader.clear();
    ambSource.clear();
    const char* install = getCorvaneDir();
    for (const auto& e : files)
      if (e.kind == rtiKind) {
        std::string base = install ? install : "";
        ambHeader = fieldCut(forwardSlashes(base + e.header), 256);
        ambSource = fieldCut(forwardSlashes(base + e.source), 256);
      }
  }

  static std::string forwardSlashes(std::string s) {
    for (char& c : s)
      if (c == '\\') c = '/';
    return s;
  }

  int timeRegulating = 0, timeConstrained = 0, asynchronous = 1;
  float lookahead = 0.1f;
  std::string fomName, fomPath, rtiHost = "localhost", federationName = "Corvane", crcName,
                                ambHeader, ambSource;
  std::string sources[5];
  int rtiPort = 8989, rtiKind = 0, useCrc = 0, fomByFile = 0;
  float tickMin = 0.001f, tickMax = 0.01f;
  RateDef rate;
  // Kept and written by the HLA manager.
  int master = 1, waitFor = 1, synchronize = 0;
};

// The HLA manager ("HLA", 85): the federate settings of the object model, the federation
// settings and seven code sections, the OMT document's name and identification, and no
// items, OMT items or folders. The networks library's manager (FedList) replaces the settings
// record (settings()) and the body's reading and writing with its own.
class HlaManager : public ListBody {
 public:
  static constexpr int kSections = 7;
  enum Section { Define, Connect, Runtime, Regions, PubSub, Synchro, Disconnect };

  HlaManager() {
    standInSettings.rate.mode = 1;
    nextEntryId = rand15() % 51;
    omtIdentification();
    clear();
  }

  // The federate settings record.
  virtual HlaSettings& settings() { return standInSettings; }

  // Emptied with the database: section texts freed, the settings reset.
  void clear() {
    for (CodeItem& c : sections) c.freeText();
    settings().reset();
    // The list's own.
    fixedName = 0;
    useRegions = 0;
    for (int& m : modes) m = 1;
    syncLabel.clear();
  }

  void writeBody(FILE* f) override {
    HlaSettings& s = settings();
    fprintf(f, "%d\n", locked);
    s.writeSettings(f);
    fprintf(f, "%d\t%d\t%d\n", nextEntryId, hlaOff, fixedName);
    for (int c : {Define, Connect, Runtime, Regions, PubSub, Synchro}) writeSection(f, c);
    fprintf(f, "%d\t%d\t%d\t%d\t%d\n", modes[0], modes[1], modes[2], modes[3], modes[4]);
    fprintf(f, "%d\t%d\t%d\t%d\n", useRegions, s.master, s.waitFor, s.synchronize);
    fileWriteString(f, syncLabel.c_str());
    writeSection(f, Disconnect);
    fprintf(f, "%d\t%d\t%d\t%d\t%d\n", modes[5], verbose, joinAtStart, rtiTimeSync,
            requestUpdates);
    fprintf(f, "%d\n", 0);  // federation items
    writeOmt(f);
    fprintf(f, "%d\n%d\n", 0, 0);  // publish and subscribe folders
  }

  int readBody(FILE* f, int v) override {
    RecordIn in(f, "HLA manager");
    HlaSettings& s = settings();
    if (!readLocked(in, v, &locked) || !readSettings(in, v)) return 0;
    int off = 0;
    if (!in.num(&nextEntryId, "next entry id") || !in.num(&off, "HLA off")) return 0;
    hlaOff = off != 0;
    if (v >= 84 && !in.num(&fixedName, "fixed name")) return 0;
    if (!in.code(&sections[Define], v, "define section")) return 0;
    if (v < 53) {
      CodeItem dropped;
      if (!in.code(&dropped, v, "old section") || !in.code(&dropped, v, "old section"))
        return 0;
    }
    if (!in.code(&sections[Connect], v, "connect section") ||
        !in.code(&sections[Runtime], v, "runtime section"))
      return 0;
    std::string dropped;
    if (v >= 85 && v <= 229 && !in.token(&dropped, "old runtime text")) return 0;
    if (v > 90) {
      for (int c : {Regions, PubSub, Synchro})
        if (!in.code(&sections[c], v, "section")) return 0;
      for (int i = 0; i < 5; i++)
        if (!in.num(&modes[i], "placement modes")) return 0;
      if (!in.num(&useRegions, "use regions") || !in.num(&s.master, "master federate") ||
          !in.num(&s.waitFor, "federates to wait for") ||
          !in.num(&s.synchronize, "synchronize") ||
          !in.token(&syncLabel, "synchronization label", 80))
        return 0;
      if (v > 91) {
        requestUpdates = 1;
        if (!in.code(&sections[Disconnect], v, "disconnect section") ||
            !in.num(&modes[5], "disconnect mode"))
          return 0;
        if (v >= 94 && !in.num(&verbose, "verbose")) return 0;
        if (v >= 95 && (!in.num(&joinAtStart, "join at start") ||
                        !in.num(&rtiTimeSync, "RTI-time synchronization")))
          return 0;
        if (v >= 223 && !in.num(&requestUpdates, "request updates")) return 0;
      }
    }
    if (!in.none("federation items")) return 0;
    if (v > 114 && !readOmt(in, v)) return 0;
    if (v > 527 && (!in.none("publish folders") || !in.none("subscribe folders"))) return 0;
    return 1;
  }

  int locked = 0;
  HlaSettings standInSettings;
  // Federation settings.
  int nextEntryId = 0, hlaOff = 0, fixedName = 0;
  CodeItem sections[kSections];
  int modes[6] = {1, 1, 1, 1, 1, 1};  // connect, regions, publish/subscribe, synchro, runtime,
                                      // disconnect
  int useRegions = 0;
  std::string syncLabel;
  int verbose = 0, joinAtStart = 0, rtiTimeSync = 1, requestUpdates = 1;
  // OMT document: its name, hideMom and the identification lines (model name, type, version,
  // date, purpose, application domain, sponsor, POC name, organisation, phone, e-mail,
  // references, tag, DTD version).
  static constexpr int kIdentLines = 14;
  std::string omtName;
  int hideMom = 0;
  std::string ident[kIdentLines];

 protected:
  // The settings block (the networks library's manager also rebuilds its object model).
  virtual int readSettings(RecordIn& in, int v) { return settings().readSettings(in, v); }
  // The OMT block of the manager: the document's name, hideMom, its items and identification.
  virtual void writeOmt(FILE* f) {
    fileWriteString(f, omtName.c_str());
    fprintf(f, "%d\n", hideMom);
    fprintf(f, "%d\n", 0);  // OMT items
    writeIdentification(f, ident);
  }
  virtual int readOmt(RecordIn& in, int v) {
    if (!in.token(&omtName, "OMT document name", 256)) return 0;
    if (v > 210 && !in.num(&hideMom, "hideMom")) return 0;
    if (!in.none("OMT items")) return 0;
    return readIdentification(in, v, ident);
  }

 public:
  // The identification lines of an OMT block (text lines collapsed in place), and their
  // reading: none before version 118, the tag from 209 and the DTD version from 222 (empty
  // when absent).
  static void writeIdentification(FILE* f, std::string* lines) {
    for (int i = 0; i < kIdentLines; i++) {
      if (kIdentIsText[i]) collapseBlanks(&lines[i]);
      fileWriteString(f, lines[i].c_str());
    }
  }
  static int readIdentification(RecordIn& in, int v, std::string* lines) {
    if (v <= 117) return 1;
    std::string read[kIdentLines];
    for (int i = 0; i < 12; i++)
      if (!in.token(&read[i], "OMT identification", kIdentWidth[i])) return 0;
    if (v > 208 && !in.token(&read[12], "OMT tag", kIdentWidth[12])) return 0;
    if (v > 221 && !in.token(&read[13], "OMT DTD version", kIdentWidth[13])) return 0;
    for (int i = 0; i < kIdentLines; i++) lines[i] = read[i];
    return 1;
  }

 public:
  // Widths of the identification fields (0: an owned text) and which are text lines.
  static constexpr size_t kIdentWidth[kIdentLines] = {512, 512, 10, 22, 0, 0, 40,
                                                      40,  50,  20, 42, 0, 92, 20};
  static constexpr bool kIdentIsText[kIdentLines] = {false, false, false, false, true,
                                                     true,  false, false, false, false,
                                                     false, true,  false, false};
  // Model name, DTD version, date, texts, sponsor and POC fields empty; type "FOM", version
  // "1.0", tag "HLA".
  static void resetIdentification(std::string* lines) {
    for (int i = 0; i < kIdentLines; i++) lines[i].clear();
    lines[1] = "FOM";
    lines[2] = "1.0";
    lines[12] = "HLA";
  }

 private:
  void omtIdentification() { resetIdentification(ident); }

  void writeSection(FILE* f, int s) {
    static const char* const labels[kSections] = {"define",  "connect", "runtime",
                                                  "regions", "publish/subscribe",
                                                  "synchro", "disconnect"};
    static const int tags[kSections] = {10, 11, 12, 13, 14, 15, 16};
    writeOwnedCode(f, &sections[s], 85, 1, tags[s], labels[s]);
  }
};

// The STANAG 4586 manager ("STANAG-4586-MSG", 124): the link settings, a counter and a
// reserved word, no messages; its definition list ("STANAG-4586-DEF") with its reserved word
// and no definitions or folders.
class StnManager : public ListBody {
 public:
  StnManager() { counter = rand15() % 51; }
  void clear() {}
  void writeBody(FILE* f) override {
    fprintf(f, "%d\n", locked);
    rate.write(f);
    fprintf(f, "%d\t%d\t%d\n", edition, off, port);
    fileWriteString(f, address.c_str());
    fileWriteString(f, text.c_str());
    for (const std::string& s : texts) fileWriteString(f, s.c_str());
    fprintf(f, "%d\t%d\t%d\n", counter, off, reserved);
    fprintf(f, "%d\n", 0);                       // messages
    fprintf(f, "%d\n%d\n%d\n", 0, defReserved, 0);  // definitions: count, word, folders
    fprintf(f, "%d\n%d\n", 0, 0);                // sent and received folders
  }
  int readBody(FILE* f, int v) override {
    RecordIn in(f, "STANAG 4586 manager");
    if (!readLocked(in, v, &locked)) return 0;
    if (!rate.read(f, v)) return in.fail("link rate");
    if (!in.num(&edition, "edition") || !in.num(&off, "link off")) return 0;
    if (v >= 320 && (!in.num(&port, "port") || !in.token(&address, "group address")))
      return 0;
    if (!in.token(&text, "link text", 256)) return 0;
    for (std::string& s : texts)
      if (!in.token(&s, "link texts", 80)) return 0;
    int offAgain = 0;
    if (!in.num(&counter, "counter") || !in.num(&offAgain, "link off") ||
        !in.num(&reserved, "reserved word"))
      return 0;
    off = offAgain != 0;
    if (!in.none("STANAG 4586 messages") || !in.none("STANAG 4586 definitions") ||
        !in.num(&defReserved, "definitions word"))
      return 0;
    if (v > 526 && (!in.none("definition folders") || !in.none("sent message folders") ||
                    !in.none("received message folders")))
      return 0;
    return 1;
  }

  int locked = 0;
  RateDef rate;
  int edition = 0, off = 0, port = 45125;
  std::string address = "238.255.60.20", text;
  std::string texts[8];
  int counter = 0, reserved = 0, defReserved = 0;
};

inline const char* const kCigiControlDefault =
    "// User setting of the IG Control message\n// Use igCtrl variable (class CigiIGCtrlVx); \n\n";

// The CIGI link settings as the CIGI manager's section holds them: the five code blocks, the
// ports, flags and address, and the database-number variable with its file path. The stand-in
// manager below and the networks library's CIGI manager read and write them alike.
struct CigiSettingsRecord {
  enum Code { Include, Variables, Init, Runtime, Control };
  void freeTexts() {
    for (CodeItem& c : codes) c.freeText();
  }
  void write(FILE* f) {
    for (int c : {Variables, Init, Runtime}) writeCode(f, c);
    fprintf(f, "%d\n", linkMode);
    fprintf(f, "%d\t%d\t%d\t%d\n", hostPort, igPort, synchronous, versionCode);
    fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", dbNumber, smoothingOff, igTrace, stampValid,
            trace, startupWait, waitForIg, reserved);
    fileWriteString(f, address.c_str());
    for (int c : {Control, Include}) writeCode(f, c);
    dbNumberVariable.write(f);
    fileWriteString(f, variablePath.c_str());
  }
  // The settings of a section of that version; 0 (with the reader's diagnostic) when cut short.
  int read(RecordIn& in, int v) {
    if (!in.code(&codes[Variables], v, "variables code")) return 0;
    if (v > 469 && (!in.code(&codes[Init], v, "init code") ||
                    !in.code(&codes[Runtime], v, "runtime code") ||
                    !in.num(&linkMode, "link mode")))
      return 0;
    if (v > 390 && !readPorts(in, v)) return 0;
    if (v > 470) {
      if (!in.code(&codes[Control], v, "control code")) return 0;
      // An old block gets the default text; the engine build clears it instead.
      if (v <= 479 || (v >= 500 && v <= 505)) {
        if (kernelIsEngine())
          codes[Control].freeText();
        else
          setCodeText(&codes[Control], kCigiControlDefault);
      }
    }
    if (v > 473 && !in.code(&codes[Include], v, "include code")) return 0;
    if (v > 535) {
      if (!in.ok() || !dbNumberVariable.read(in.file(), v))
        return in.fail("database-number variable");
      if (!in.token(&variablePath, "variable file path")) return 0;
    }
    return 1;
  }

  CodeItem codes[5];
  int linkMode = 0, hostPort = 8004, igPort = 8005;
  int16_t synchronous = 0, stampValid = 0, versionCode = 33, dbNumber = 0, startupWait = 2;
  int16_t smoothingOff = 1, trace = 1, igTrace = 0, waitForIg = 1, reserved = 0;
  std::string address = "224.0.0.1";  // 20-byte field
  Variable dbNumberVariable;
  std::string variablePath;

 private:
  void writeCode(FILE* f, int c) {
    static const char* const names[5] = {"include", "variables", "init", "runtime", "control"};
    writeOwnedCode(f, &codes[c], 101, 1, c + 1, names[c]);
  }
  int readPorts(RecordIn& in, int v) {
    if (!in.num(&hostPort, "host-to-IG port") || !in.num(&igPort, "IG-to-host port") ||
        !in.num(&synchronous, "synchronous") || !in.num(&versionCode, "version code"))
      return 0;
    if ((v >= 480 && v <= 499) || v >= 506) {
      if (!in.num(&dbNumber, "database number") || !in.num(&smoothingOff, "smoothing off"))
        return 0;
      if (v >= 516 && !in.num(&igTrace, "IG trace")) return 0;
      if (v >= 517 && (!in.num(&stampValid, "time stamp valid") || !in.num(&trace, "trace") ||
                       !in.num(&startupWait, "start-up wait") ||
                       !in.num(&waitForIg, "wait for the IG")))
        return 0;
      if (v >= 539 && !in.num(&reserved, "reserved flag")) return 0;
    } else {
      int dropped = 0;
      if (!in.num(&dropped, "port line")) return 0;
    }
    return in.token(&address, "IG address", 20);
  }
};

// The CIGI manager ("CIGI-MSG", 101): the link settings, the disabled flag, no packets; its
// definition list ("CIGI-DEF") inline with no definitions or folders.
class CigiManager : public ListBody {
 public:
  void clear() { settings.freeTexts(); }
  void writeBody(FILE* f) override {
    fprintf(f, "%d\n", locked);
    settings.write(f);
    fprintf(f, "%d\t%d\n", disabled, 1);
    fprintf(f, "%d\n", 0);  // packets
    fprintf(f, "%d\n%d\n%d\n%d\n", defLocked, defSpare, 0, 0);  // definitions
    fprintf(f, "%d\n%d\n", 0, 0);  // send and receive folders
  }
  int readBody(FILE* f, int v) override {
    RecordIn in(f, "CIGI manager");
    if (!readLocked(in, v, &locked) || !settings.read(in, v)) return 0;
    int withDefinitions = 1;
    if (!in.num(&disabled, "disabled")) return 0;
    if (v >= 544 && !in.num(&withDefinitions, "with definitions")) return 0;
    if (!in.none("CIGI packets")) return 0;
    if (v > 533 && withDefinitions) {
      if (!readLocked(in, v, &defLocked) || !in.num(&defSpare, "definitions word") ||
          !in.none("CIGI packet definitions"))
        return 0;
      if (v > 524 && !in.none("definition folders")) return 0;
    }
    if (v > 522 && (!in.none("send folders") || !in.none("receive folders"))) return 0;
    return 1;
  }

  int locked = 0;
  CigiSettingsRecord settings;
  int disabled = 0;
  int defLocked = 0, defSpare = 0;
};

// The DDS manager ("DDS", 145): the runtime code and the disabled flag, no topics; its
// definition list ("DDS-DEF") inline with no data types or folders.
class DdsManager : public ListBody {
 public:
  void clear() { runtime.freeText(); }
  void writeBody(FILE* f) override {
    fprintf(f, "%d\n", locked);
    writeOwnedCode(f, &runtime, 145, 1, 1, "runtime");
    fprintf(f, "%d\t%d\n", disabled, 1);
    fprintf(f, "%d\n", 0);  // topics
    fprintf(f, "%d\n%d\n%d\n%d\n", defLocked, defSpare, 0, 0);  // definitions
    fprintf(f, "%d\n%d\n", 0, 0);  // send and receive folders
  }
  int readBody(FILE* f, int v) override {
    RecordIn in(f, "DDS manager");
    int withDefinitions = 1;
    if (!readLocked(in, v, &locked) || !in.code(&runtime, v, "runtime code") ||
        !in.num(&disabled, "disabled"))
      return 0;
    if (v >= 544 && !in.num(&withDefinitions, "with definitions")) return 0;
    if (!in.none("DDS topics")) return 0;
    if (withDefinitions) {
      if (!readLocked(in, v, &defLocked) || !in.num(&defSpare, "definitions word") ||
          !in.none("DDS data types"))
        return 0;
      if (v > 524 && !in.none("definition folders")) return 0;
    }
    if (v >= 524 && (!in.none("send folders") || !in.none("receive folders"))) return 0;
    return 1;
  }

  int locked = 0;
  CodeItem runtime;
  int disabled = 0;
  int defLocked = 0, defSpare = 0;
};

}  // namespace network_standins
