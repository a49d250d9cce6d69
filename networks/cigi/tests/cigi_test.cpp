// The CIGI manager: link settings, packet definitions and packets through the database's
// files, exchange files, old records, checks, geometry and runtime records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/database.h"
#include "dbobj/arrow.h"
#include "dbobj/interface_class.h"
#include "core/log_file.h"
#include "database/entity.h"
#include "database/scenario.h"
#include "dbobj/point_rep.h"
#include "dbobj/services.h"
#include "link/link_state.h"
#include "link/ring_records.h"
#include "platform/fs.h"
#include "database/tests/support/db_test_env.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

using CigiTest = NetworksTest;

// A main file from its third line (the second holds the random number drawn at each save).
std::string fromLine3(const std::string& t) { return t.substr(t.find('\n', t.find('\n') + 1)); }

}  // namespace

// Writes the filled manager as text, reads it into a second container as version 610 and writes it
// again. relinkAll runs between the read and the second write because the arrows need their
// targets again before the texts can be compared.
TEST_F(CigiTest, SectionReadsBackAndWritesByteIdentical) {
  Networks n;
  fillCigi(&n);
  const std::string text = bodyText(&n.cigi);
  Networks copy;
  ASSERT_EQ(readBodyText(&copy.cigi, text, 610), 1);
  copy.relinkAll();
  EXPECT_EQ(bodyText(&copy.cigi), text);
  EXPECT_EQ(copy.cigi.list.count(), 3);
  EXPECT_EQ(copy.cigi.definitions.list.count(), 2);
}

TEST_F(CigiTest, SavedDatabaseLoadsWithEveryLinkAndSavesAgainByteIdentical) {
  // Runs both storage forms: with 0 the packets go to a separate cigipkts.db in the database's
  // folder, with 1 that file must not exist and the packets have to come back from the main file.
  for (int oneFile : {0, 1}) {
    SCOPED_TRACE(oneFile);
    prefs->saveWithoutFolder = oneFile;
    const std::string dbName = oneFile ? "one" : "lists";
    Database db;
    fillCigi(databaseNetworks(&db));
    ASSERT_EQ(db.save(parent.c_str(), dbName.c_str()), 1) << (db.messages ? db.messages : "");
    const std::string folder = parent + "/" + dbName + "/";
    EXPECT_EQ(fileExists((folder + "cigipkts.db").c_str()), !oneFile);
    // The text is kept before the second save overwrites the same files. Starting after line two
    // leaves out the random number, which would make two saves differ even when nothing changed.
    const std::string main = fromLine3(readWholeFile(folder + dbName + ".db"));
    const std::string list = oneFile ? "" : readWholeFile(folder + "cigipkts.db");
    Database again;
    ASSERT_EQ(again.load(parent.c_str(), dbName.c_str()), 1);
    PacketList& c = databaseNetworks(&again)->cigi;
    ASSERT_EQ(again.save(parent.c_str(), dbName.c_str()), 1);
    EXPECT_EQ(fromLine3(readWholeFile(folder + dbName + ".db")), main);
    EXPECT_EQ(oneFile ? "" : readWholeFile(folder + "cigipkts.db"), list);
    Packet* a = c.findByName("ViewCtrl");
    ASSERT_NE(a, nullptr);
    // The link is tested in both directions: the arrow points at the target object of the loaded
    // database, and a search by that target leads back to the packet that owns the arrow.
    EXPECT_EQ(a->arrow->link.to, c.findByName("EntityCtrl"));
    EXPECT_EQ(c.findByArrowTarget(c.findByName("EntityCtrl")), a);
    ASSERT_NE(a->entryPoint, nullptr);
    ASSERT_NE(a->exitPoint, nullptr);
    ASSERT_NE(a->folder, nullptr);
    EXPECT_STREQ(a->folder->name, "Views");
    ASSERT_NE(c.findByName("SoF")->folder, nullptr);
    EXPECT_STREQ(c.findByName("SoF")->folder->name, "Frames");
    EXPECT_EQ(a->entityName, "drone");
    EXPECT_EQ(a->dataModelName, "Body");
    EXPECT_EQ(a->identifier, "CIGI_VIEW_CTRL");
    EXPECT_EQ(a->once, 1);
    ASSERT_NE(a->iface, nullptr);
    PacketDef* cam = static_cast<PacketDef*>(c.definitions.findByName("Camera"));
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->iface, nullptr);
    ASSERT_NE(cam->folder, nullptr);
    EXPECT_EQ(static_cast<PacketDef*>(c.definitions.findByName("HatHot"))->identifier,
              "CIGI_HAT_HOT_RESP");
    EXPECT_EQ(c.settings.address, "10.2.3.4");
    EXPECT_EQ(c.settings.reserved, 3);
    EXPECT_EQ(c.disabled, 1);
  }
}

namespace {

// A file holding text, read back through read (the file), as the managers read their records.
template <class F>
int readFromText(const std::string& text, F read) {
  FILE* f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  // The stream has just been written, so it must be repositioned before it may be read. This also
  // puts the reader at the first byte.
  rewind(f);
  int ok = read(f);
  fclose(f);
  return ok;
}

// A code block of an old file: its length, then its text with line ends as the files keep them.
std::string codeBlock(int v, const std::string& text) {
  // The length is counted before the line ends are replaced. It stays right because each newline
  // becomes exactly one byte: "go();\n" is written as 6, then five characters and \xBC. Below
  // version 546 nothing follows the text, so only the length tells a reader where the block stops.
  std::string s = std::to_string(text.size()) + "\n";
  for (char c : text) s += c == '\n' ? '\xBC' : c;
  if (v >= 557) s += "***\n";
  if (v >= 546) s += "0\t0\t0\n***\n";
  return s;
}

// The settings part of a section of version v, written as that version's layout holds it:
// link mode 1, ports 8100/8101, synchronous 1, version code 32, the database number 5,
// smoothing off 0, IG trace 1, time stamp valid 1, trace 0, start-up wait 9, wait 0, reserved 4
// (each where the version holds it) and the address "224.1.1.9".
std::string settingsText(int v) {
  // One empty code block opens the record in each version. From 470 two more blocks and the link
  // mode follow, so a version such as 391 has no link mode to read and keeps 0.
  const std::string code = emptyCodeText(v);
  std::string s = code;
  if (v > 469) s += code + code + "1\n";
  if (v > 390) {
    // The longer link line belongs to versions 480 to 499 and again from 506. Versions 500 to 505
    // fall back to the short form, so a plain "from 480" test would misread 503.
    if ((v >= 480 && v <= 499) || v >= 506) {
      s += "8100\t8101\t1\t32\n";
      // The tail of the line grows by version: two values up to 515, three at 516, seven from 517
      // to 538 and eight from 539. A reader that expects the wrong number runs into the address
      // line or leaves values behind.
      if (v <= 515) s += "5\t0\n";
      else if (v == 516) s += "5\t0\t1\n";
      else if (v <= 538) s += "5\t0\t1\t1\t0\t9\t0\n";
      else s += "5\t0\t1\t1\t0\t9\t0\t4\n";
    } else {
      // The fifth value, 77, turns up in no expected result: the versions with this line still
      // expect database number 0 and smoothing off 1, the values of new settings.
      s += "8100\t8101\t1\t32\t77\n";
    }
    s += "224.1.1.9\n";
  }
  // Two more code blocks come in at different versions, one from 471 and one from 474, after the
  // address rather than beside the first three.
  if (v > 470) s += code;
  if (v > 473) s += code;
  // The variable (from 542 its flags line has four values) and its file path.
  if (v > 535) s += std::string("dbvar\n***\n***\n") + (v < 542 ? "0\t0\t0\n" : "0\t0\t0\t0\n") + "***\n";
  return s;
}

}  // namespace

TEST_F(CigiTest, SettingsOfEveryLayoutReadTheirFields) {
  struct Case {
    int version;
    int linkMode, hostPort, versionCode, dbNumber, smoothingOff, igTrace, stampValid, waitFor;
    int reserved;
    const char* address;
    bool controlIsDefault;  // the control code replaced by its default text
  };
  // The versions sit at or near the edges of the layouts, such as 390 and 391, 479 and 480, 515
  // and 516. Fields that a version lacks are expected at their defaults, as in 390: port 8004,
  // version code 33, smoothing off 1. The control code is replaced by the default in 471, 474, 479
  // and 503, which hold the link mode together with the short link line.
  const Case cases[] = {
      {390, 0, 8004, 33, 0, 1, 0, 0, 1, 0, "224.0.0.1", false},
      {391, 0, 8100, 32, 0, 1, 0, 0, 1, 0, "224.1.1.9", false},
      {471, 1, 8100, 32, 0, 1, 0, 0, 1, 0, "224.1.1.9", true},
      {474, 1, 8100, 32, 0, 1, 0, 0, 1, 0, "224.1.1.9", true},
      {479, 1, 8100, 32, 0, 1, 0, 0, 1, 0, "224.1.1.9", true},
      {480, 1, 8100, 32, 5, 0, 0, 0, 1, 0, "224.1.1.9", false},
      {503, 1, 8100, 32, 0, 1, 0, 0, 1, 0, "224.1.1.9", true},
      {506, 1, 8100, 32, 5, 0, 0, 0, 1, 0, "224.1.1.9", false},
      {515, 1, 8100, 32, 5, 0, 0, 0, 1, 0, "224.1.1.9", false},
      {516, 1, 8100, 32, 5, 0, 1, 0, 1, 0, "224.1.1.9", false},
      {537, 1, 8100, 32, 5, 0, 1, 1, 0, 0, "224.1.1.9", false},
      {539, 1, 8100, 32, 5, 0, 1, 1, 0, 4, "224.1.1.9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // New settings for each case, because a field that the record lacks must show its default and
    // not what the case before it read.
    CigiSettings s;
    // The extra line marks the end of the record. If the reader takes a value too few or too many,
    // the line read after it is no longer "next".
    const std::string text = settingsText(c.version) + "next\n";
    std::string rest;
    ASSERT_EQ(readFromText(text,
                           [&](FILE* f) {
                             RecordIn in(f, "settings");
                             int ok = s.read(in, c.version);
                             char line[16] = "";
                             if (fgets(line, sizeof line, f)) rest = line;
                             return ok;
                           }),
              1);
    EXPECT_EQ(rest, "next\n") << "the whole record and nothing more is read";
    EXPECT_EQ(s.linkMode, c.linkMode);
    EXPECT_EQ(s.hostPort, c.hostPort);
    EXPECT_EQ(s.versionCode, c.versionCode);
    EXPECT_EQ(s.dbNumber, c.dbNumber);
    EXPECT_EQ(s.smoothingOff, c.smoothingOff);
    EXPECT_EQ(s.igTrace, c.igTrace);
    EXPECT_EQ(s.stampValid, c.stampValid);
    EXPECT_EQ(s.waitForIg, c.waitFor);
    EXPECT_EQ(s.reserved, c.reserved);
    EXPECT_EQ(s.address, c.address);
    const char* control = s.codes[CigiSettings::Control].text;
    // The text may be null when the code is empty, so that is tested before strcmp is called.
    EXPECT_EQ(control != nullptr && strcmp(control, kCigiControlDefault) == 0,
              c.controlIsDefault);
  }
}

TEST_F(CigiTest, ChecksAndVersionDigitFollowTheSettings) {
  struct Case {
    const char* address;
    int linkMode;
    int packets;
    const char* message;  // null: none
  };
  const Case cases[] = {
      {"224.0.0.1", 0, 1, "CIGI: Unicast and IP are incompatible!"},  // a new database's
      {"224.0.0.1", 0, 0, nullptr},                                   // no packet: no check
      {"10.1.2.3", 1, 1, "CIGI: Multicast and IP are incompatible!"},
      {"239.1.2.3", 1, 1, nullptr},
      {"10.1.2.3", 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    Networks n;
    n.cigi.settings.address = c.address;
    n.cigi.settings.linkMode = c.linkMode;
    // The packets make the check run at all. The second case has the same mismatch as the first
    // but no packet, and expects no message.
    for (int i = 0; i < c.packets; i++) n.cigi.create(0, -100, "");
    const char* m = n.check();
    // Null and the empty text both become "", so a case without a message compares equal without a
    // null pointer reaching std::string.
    EXPECT_EQ(m ? std::string(m) : "", c.message ? c.message : "");
  }
  CigiSettings s;
  // Version codes 32 and 33 have digits of their own, 2 and 3. The others tried, 31 and 0, give 0.
  const std::pair<int, char> digits[] = {{31, '0'}, {32, '2'}, {33, '3'}, {0, '0'}};
  for (auto d : digits) {
    s.versionCode = (int16_t)d.first;
    EXPECT_EQ(s.versionDigit(), d.second) << d.first;
  }
}

TEST_F(CigiTest, IgStatusTakesAFixedCopyAndIgnoresShortRecords) {
  CigiSettings s;
  // A full record has 18 bytes: 16 status bytes and a two-byte word. Byte i holds 100 + i, so the
  // last status byte is 115 and the word is made of 116 and 117.
  uint8_t record[18];
  for (int i = 0; i < 18; i++) record[i] = (uint8_t)(100 + i);
  // Both calls must leave the status at zero: a null record even with a large length, and a record
  // of 17 bytes, one short of the full size.
  s.setIgStatus(nullptr, 100);
  s.setIgStatus(record, 17);
  EXPECT_EQ(s.igStatus[0], 0);
  s.setIgStatus(record, sizeof record);
  EXPECT_EQ(s.igStatus[15], 115);
  int16_t word;
  // The expected word is copied from the same two bytes in the machine's own byte order, so the
  // comparison does not depend on that order, and the copy needs no alignment.
  memcpy(&word, record + 16, 2);
  EXPECT_EQ(s.igStatusWord, word);
  s.clearIgStatus();
  EXPECT_EQ(s.igStatus[15], 0);
}

namespace {

// The coded-object part of a record of version v whose source part holds source.
std::string codedWithSource(int v, const char* name, int type, const std::string& source) {
  // codedObjectText ends with an empty source block and, from version 410, the colour line. Both
  // are cut off by their lengths, the given source is put in and the colour goes back behind it,
  // so the order of the record is kept.
  std::string s = codedObjectText(v, name, type);
  const std::string colour = v >= 410 ? "16777215\n" : "";
  s.resize(s.size() - colour.size() - emptyCodeText(v).size());
  return s + codeBlock(v, source) + colour;
}

// A packet record of version v: received, disabled, flag A 2, flag B 0, once where the
// version holds it, the identifier "ID X", entity "drone", data model "Body", position (5, 60)
// where held; the source part holds "go();" and, from 532, the runtime code "run();".
std::string packetText(int v) {
  std::string s;
  // From version 468 the packet starts with base lines that hold its box, here -30, -117, 60, 35.
  // Older records have no such lines and keep the box further down, beside the flags.
  if (v < 468)
    s = codedWithSource(v, "Old", 127, "go();\n");
  else
    s = "NULL\n-30\t-117\t60\t35\nNULL\nNULL\n" + codedWithSource(v, "Old", 127, "go();\n");
  // Versions below 473 hold one more line here. The reader has to step over it, or the entity name
  // would come out as "dropped".
  if (v < 473) s += "dropped\n";
  s += "drone\n";
  // The identifier exists from version 456. "ID@X" stands for "ID X", and as an identifier holds
  // no spaces the test expects "IDX".
  if (v > 455) s += "ID@X\n";  // a blank is written as @
  // Below 468 the line has the box and four flags, from 468 to 471 the flags alone, and from 472
  // five values because once has joined them. A four-flag record must therefore leave once at 0.
  if (v < 468) s += "10\t20\t70\t35\t1\t1\t2\t0\n";
  else if (v < 472) s += "1\t1\t2\t0\n";
  else s += "1\t1\t1\t2\t0\n";
  // Without a stored position the centre of the box is expected, with halves cut to whole numbers:
  // 10 + 70/2 = 45 and 20 + 35/2 = 37 in the old form, -30 + 60/2 = 0 and -117 + 35/2 = -100 from
  // 468. From 530 the stored (5, 60) counts instead.
  if (v > 529) s += "5\t60\n";
  s += v <= 428 ? "0\t2.000000\n" : "0\t2.000000\t0\t30\n";
  if (v > 530) s += "Body\n";
  // The runtime code has its own block from 532. Before that the source block is the only code in
  // the record, and "go();" is expected as the runtime text.
  if (v >= 532) s += codeBlock(v, "run();\n");
  if (v > 532) s += "0\n";
  return s;
}

}  // namespace

TEST_F(CigiTest, PacketsOfEveryLayoutReadTheirFields) {
  struct Case {
    int version;
    const char* identifier;
    int once;
    const char* dataModel;
    const char* runtime;
    int posX, posY;
  };
  const Case cases[] = {
      {455, "", 0, "", "go();\n", 45, 37},        // the box's centre; no identifier
      {467, "IDX", 0, "", "go();\n", 45, 37},
      {470, "IDX", 0, "", "go();\n", 0, -100},    // four flags, runtime from the source part
      {472, "IDX", 1, "", "go();\n", 0, -100},
      {499, "IDX", 1, "", "go();\n", 0, -100},
      {530, "IDX", 1, "", "go();\n", 5, 60},
      {533, "IDX", 1, "Body", "run();\n", 5, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Packet p(0, 0, "");
    std::string rest;
    ASSERT_EQ(readFromText(packetText(c.version) + "next\n",
                           [&](FILE* f) {
                             int ok = p.read(f, c.version);
                             char word[16] = "";
                             // The leading blank in the format skips a line end that the packet's
                             // reader may leave unread, so only the next word counts.
                             if (fscanf(f, " %15s", word) == 1) rest = word;
                             return ok;
                           }),
              1);
    EXPECT_EQ(rest, "next");
    EXPECT_STREQ(p.name, "Old");
    EXPECT_EQ(p.entityName, "drone");
    EXPECT_EQ(p.identifier, c.identifier);
    EXPECT_EQ(p.direction, 1);
    EXPECT_EQ(p.disabled, 1);
    EXPECT_EQ(p.flagA, 2);
    EXPECT_EQ(p.flagB, 0);
    EXPECT_EQ(p.once, c.once);
    EXPECT_EQ(p.dataModelName, c.dataModel);
    EXPECT_STREQ(p.runtime.text, c.runtime);
    EXPECT_EQ(p.source.text == nullptr, c.version < 532) << "before 532 it became the runtime";
    EXPECT_EQ(p.posX, c.posX);
    EXPECT_EQ(p.posY, c.posY);
  }
}

TEST_F(CigiTest, OldSectionsAddEntryPointsAndTheDefinitionsFollowTheirFlag) {
  // Before 469 a packet without entry point gets one, left of and above its handle 1.
  {
    const int v = 468;
    // The last count is 1, for the single packet that follows. Version 468 is the newest that must
    // add the missing entry point; the exit point stays null.
    const std::string text = "0\n" + settingsText(v) + "0\n1\n" + packetText(v);
    Networks n;
    ASSERT_EQ(readBodyText(&n.cigi, text, v), 1);
    ASSERT_EQ(n.cigi.list.count(), 1);
    Packet* p = static_cast<Packet*>(n.cigi.list.get(0));
    ASSERT_NE(p->entryPoint, nullptr);
    EXPECT_EQ(p->exitPoint, nullptr);
  }
  // From 544 the definitions are read only when the section says it holds them.
  for (int withDefinitions : {0, 1}) {
    const int v = 610;
    // The second value of this line says whether definitions follow. It has to agree with the text
    // added below, or the reader would take the wrong lines for definitions.
    std::string text = "0\n" + settingsText(v) + "0\t" + std::to_string(withDefinitions) + "\n0\n";
    // The definition is written by a temporary container inside the lambda. The text is returned
    // by value, so it remains after that container is gone.
    if (withDefinitions) text += "0\n0\n1\n" + [] {
      Networks src;
      PacketDef* d = src.cigi.definitions.create(0, 0, "Def");
      return objectText(d);
    }() + "0\n";
    text += "0\n0\n";
    Networks n;
    ASSERT_EQ(readBodyText(&n.cigi, text, v), 1) << withDefinitions;
    EXPECT_EQ(n.cigi.definitions.list.count(), withDefinitions);
  }
}

TEST_F(CigiTest, DefinitionsHoldAnIdentifierFrom540) {
  for (int v : {539, 540}) {
    SCOPED_TRACE(v);
    std::string coded = codedObjectText(v, "Def", 162);
    // Cuts the five characters of "NULL\n" from the front and the nine of "16777215\n" from the
    // end, as a definition record has neither line. A change to either line in codedObjectText
    // needs new numbers here.
    std::string text = coded.substr(5, coded.size() - 5 - 9);  // no base-class nor colour line
    // The direction comes first, then the size before the position, so 80 is the width and 10 is
    // x. A packet's old box line has the position first.
    text += "1\t80\t35\t10\t20\n";
    if (v >= 540) text += "CIGI_SOF\n";
    text += emptyCodeText(v) + "0\n";
    PacketDef d(0, 0, "");
    ASSERT_EQ(readObjectText(&d, text, v), 1);
    EXPECT_EQ(d.identifier, v >= 540 ? "CIGI_SOF" : "");
    EXPECT_EQ(d.direction, 1);
    EXPECT_EQ(d.width, 80);
    EXPECT_EQ(d.x, 10);
  }
}

TEST_F(CigiTest, ExchangeFilesImportBackAndOtherTypesChangeNothing) {
  Networks n;
  fillCigi(&n);
  const std::string folder = dir.file("x") + "/";
  fsMakeDirs(folder.c_str());
  // The manager: settings and packets, no definitions; an import keeps the definitions.
  ASSERT_EQ(n.cigi.exportFile((folder + "all").c_str()), 1);
  Networks other;
  // "Mine" tells the two kinds of import apart: it must outlive the import of the manager's file,
  // which holds no definitions, and be gone after the import of a definition list, which replaces
  // the list.
  other.cigi.definitions.create(0, 0, "Mine");
  ASSERT_EQ(other.cigi.importFile((folder + "all").c_str()), 1);
  EXPECT_EQ(other.cigi.list.count(), 3);
  EXPECT_EQ(other.cigi.settings.address, "10.2.3.4");
  EXPECT_EQ(other.cigi.definitions.list.count(), 1);
  EXPECT_NE(other.cigi.definitions.findByName("Mine"), nullptr);
  EXPECT_EQ(other.cigi.findByName("ViewCtrl")->arrow->link.to,
            other.cigi.findByName("EntityCtrl"));
  // The definition list, a single definition and a single packet.
  ASSERT_EQ(n.cigi.definitions.exportFile((folder + "defs").c_str()), 1);
  ASSERT_EQ(other.cigi.definitions.importFile((folder + "defs").c_str()), 1);
  EXPECT_EQ(other.cigi.definitions.list.count(), 2);
  EXPECT_EQ(other.cigi.definitions.findByName("Mine"), nullptr);
  PacketDef* hat = static_cast<PacketDef*>(n.cigi.definitions.findByName("HatHot"));
  ASSERT_EQ(hat->exportFile((folder + "HatHot").c_str()), 1);
  PacketDef* fresh = other.cigi.definitions.create(0, 0, "Fresh");
  // Null selects the object's default extension. The list imported just before already holds a
  // "HatHot", so the name read from the file has to be changed to stay unique.
  ASSERT_EQ(fresh->importFile((folder + "HatHot").c_str(), nullptr), 1);
  EXPECT_EQ(fresh->identifier, "CIGI_HAT_HOT_RESP");
  EXPECT_STRNE(fresh->name, "HatHot") << "a namesake in the list makes the import unique";
  Packet* view = n.cigi.findByName("ViewCtrl");
  ASSERT_EQ(view->exportFile((folder + "ViewCtrl").c_str()), 1);
  Packet* p = other.cigi.create(0, -50, "Another");
  ASSERT_EQ(p->importFile((folder + "ViewCtrl").c_str(), nullptr), 1);
  EXPECT_EQ(p->entityName, "drone");
  // Another type code, or no file, answers 0 and changes nothing.
  const std::string before = bodyText(&other.cigi);
  // Giving the other type's extension makes the import open a file that does exist, so the 0 comes
  // from the type code in the record and not from a missing file.
  EXPECT_EQ(p->importFile((folder + "HatHot").c_str(), "pdef"), 0);
  EXPECT_EQ(fresh->importFile((folder + "ViewCtrl").c_str(), "pkt"), 0);
  EXPECT_EQ(other.cigi.importFile((folder + "defs").c_str()), 0);  // no such ".cigi"
  EXPECT_EQ(other.cigi.definitions.importFile((folder + "none").c_str()), 0);
  EXPECT_EQ(bodyText(&other.cigi), before);
}

TEST_F(CigiTest, OutlinesSizesAndPlaces) {
  // The definition box of (100, 100), 60 by 35.
  PacketDef d(100, 100, "Ab");
  EXPECT_EQ(d.width, 60);
  EXPECT_EQ(d.height, 35);
  // Six outline points with the lower corners cut. The box spans x from 100 - 30 = 70 to 130, and
  // y from 100 - 17 = 83 to 117, the last of its 35 rows. The cut is 8 pixels across and 9 up,
  // which gives (70, 108) and (78, 117) on the left.
  const int expected[6][2] = {{70, 83}, {70, 108}, {78, 117}, {122, 117}, {130, 108}, {130, 83}};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(d.outline[i].x, expected[i][0]) << i;
    EXPECT_EQ(d.outline[i].y, expected[i][1]) << i;
  }
  // A point 9 pixels in from the top left corner still counts as handle 1. A point 20 across and
  // 17 down is on no handle and gives -1.
  EXPECT_EQ(d.hitSide(79, 92), 1);
  EXPECT_EQ(d.hitSide(90, 100), -1);
  d.changeName("ABCDEFGHIJ");  // a label of 60 pixels
  // The width follows the new label once fitSize runs: 60 pixels of text give 80, so a definition
  // adds 20 where a packet adds 15.
  d.fitSize();
  EXPECT_EQ(d.width, 80);
  // Packets: label width + 15, at least 60.
  struct Size {
    const char* name;
    int width;
  };
  for (Size s : {Size{"ABCDEFGHIJ", 75}, Size{"A", 60}}) {
    Packet p(0, -100, s.name);
    EXPECT_EQ(p.width, s.width) << s.name;
    EXPECT_EQ(p.height, 35);
  }
  // A sent packet stays above the axis, a received one below.
  Packet sent(0, -100, "S");
  // Moving to y = -10 would bring the box too near the axis, so the centre is held at 35 pixels
  // from it, at -35. The received packet below is held at +35 in the same way.
  sent.moveTo(0, -10);
  EXPECT_EQ(sent.posY, -35);
  Packet got(0, 100, "R");
  // The direction is set before the move, because it decides on which side of the axis the packet
  // is held.
  got.direction = 1;
  got.moveTo(0, 10);
  EXPECT_EQ(got.posY, 35);
  got.placeDefault();
  EXPECT_EQ(got.posX, 50);
  // The default place fixes x at 50 but leaves y open within 50 to 148, so the test asks for a
  // range and not for one value.
  EXPECT_GE(got.posY, 50);
  EXPECT_LE(got.posY, 148);
}

TEST_F(CigiTest, PacketChecksNameTheMissingEntityAndDataModel) {
  Database db;
  ScnRep* scn = new ScnRep(&db);
  scn->setName("Basic", 1);
  db.addScenario(scn);
  EntRep* ent = new EntRep(scn, TT_Entity, "drone");
  scn->addEntity(ent, 0);
  Packet p(0, -100, "View");
  // With a scenario set, the entity is looked up by name. The data model name is still empty at
  // first, so nothing is reported until "Body" is filled in.
  p.entityName = "drone";
  EXPECT_EQ(p.checkData(), nullptr) << "no scenario: no message";
  p.scenario = scn;
  EXPECT_EQ(p.checkData(), nullptr);
  p.dataModelName = "Body";
  EXPECT_STREQ(p.checkData(),
               "CigiPkt View:\nEntity <drone> is missing <Body> DataModel.\ndata pointer will be NULL!");
  // "Body" is still set, yet only the entity is reported: without an entity there is none in which
  // to look for the data model.
  p.entityName = "ghost";
  EXPECT_STREQ(p.checkData(), "CigiPkt View:\nEntity <ghost> not found!\nentity pointer will be NULL!");
  p.scenario = nullptr;
  // A data model of that name leaving the database clears the name; another leaves it.
  PacketDef other(0, 0, "Other"), body(0, 0, "Body");  // stand for data models (type 40)
  // The type is changed so that unlink takes these objects for data models. The first differs from
  // the packet's data model name and must leave it alone; the second matches and clears it.
  other.type = body.type = 40;
  p.unlink(&other);
  EXPECT_EQ(p.dataModelName, "Body");
  p.unlink(&body);
  EXPECT_EQ(p.dataModelName, "");
}

TEST_F(CigiTest, AnArrowWhoseTargetIsGoneIsLoggedAndLeftDangling) {
  Networks n;
  fillCigi(&n);
  n.cigi.remove(n.cigi.findByName("EntityCtrl"));
  const std::string text = bodyText(&n.cigi);
  FILE* saved = logFile;
  // The log is a global stream. It is pointed at a temporary file while the links are resolved, so
  // that the message can be read back, and is restored before the log text is checked.
  logFile = tmpfile();
  Networks copy;
  ASSERT_EQ(readBodyText(&copy.cigi, text, 610), 1);
  copy.relinkAll();
  fflush(logFile);
  rewind(logFile);
  char line[256] = "";
  std::string log;
  while (fgets(line, sizeof line, logFile)) log += line;
  fclose(logFile);
  logFile = saved;
  EXPECT_NE(log.find("Cannot link CIGI Packet <ViewCtrl>!!\n"), std::string::npos) << log;
  Packet* view = copy.cigi.findByName("ViewCtrl");
  // A missing target is no reason to refuse the load: the packet stays, its arrow has a null
  // target and is marked as dangling.
  EXPECT_EQ(view->arrow->link.to, nullptr);
  EXPECT_EQ(view->arrow->dangling, 1);
}

TEST_F(CigiTest, InterfaceCopiesOutliveTheirSourceEitherWay) {
  // Both orders of deletion are run, since sharing between an object and its copy may show only
  // when a particular one of them goes first.
  for (int deleteSourceFirst : {0, 1}) {
    Packet* p = new Packet(0, -100, "View");
    setCodeText(&p->variables, "int zoom; //&&\n");
    p->buildInterface();
    ASSERT_NE(p->iface, nullptr);
    Packet* copy = static_cast<Packet*>(p->duplicate());
    PacketDef* def = new PacketDef(0, 0, "");
    // The set is passed from packet to definition and from there to a second packet, so both
    // directions of the transfer have to make a copy.
    ASSERT_EQ(def->takeFromPacket(p), 1);
    ASSERT_NE(def->iface, nullptr);
    Packet* back = new Packet(0, -100, "");
    ASSERT_EQ(back->takeFromDefinition(def), 1);
    ASSERT_NE(back->iface, nullptr);
    EXPECT_NE(copy->iface, p->iface);
    if (deleteSourceFirst) {
      delete p;
      delete def;
      // Read after the source has been deleted. If the copy only pointed at the source's classes,
      // this line would use freed memory.
      EXPECT_NE(copy->iface->classes.count(), 0);
      delete copy;
      delete back;
    } else {
      delete back;
      delete copy;
      delete def;
      EXPECT_NE(p->iface->classes.count(), 0);
      delete p;
    }
  }
}

TEST_F(CigiTest, BadListFilesRefuseTheLoadAndKeepTheDatabase) {
  Database db;
  fillCigi(databaseNetworks(&db));
  fillDds(databaseNetworks(&db));
  ASSERT_EQ(db.save(parent.c_str(), "good"), 1);
  const std::string cigi = readWholeFile(parent + "/good/cigipkts.db");
  const std::string dds = readWholeFile(parent + "/good/dds.db");
  const size_t iface = cigi.find("ViewCtrl.runtime\n1\n");
  // Needed before the position is used: npos + 24 wraps round to 23, and the case below would then
  // cut the file near its start instead of inside the interface block.
  ASSERT_NE(iface, std::string::npos);
  struct Case {
    const char* what;
    const char* file;
    std::string text;
  };
  // Each case damages one list file. The marker found above is 19 characters long, so cutting at
  // iface + 24 leaves five characters after it. The count case turns 3 packets into 3000000, far
  // more than the file can hold.
  const Case cases[] = {
      {"cut short", "cigipkts.db", cigi.substr(0, cigi.size() / 2)},
      {"interface block cut short", "cigipkts.db", cigi.substr(0, iface + 24)},
      {"count above the rest", "cigipkts.db", replaced(cigi, "\n1\t1\n3\n", "\n1\t1\n3000000\n")},
      {"malformed number", "dds.db", replaced(dds, "TopicKeys\n2\n", "TopicKeys\nx\n")},
      {"negative count", "dds.db", replaced(dds, "TopicMembers\n2\n", "TopicMembers\n-2\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is rebuilt for each case, so that the file damaged in one case cannot make the
    // next one fail.
    fsRemoveTree((parent + "/bad").c_str());
    fsMakeDirs((parent + "/bad").c_str());
    for (const char* f : {"pdus.db", "sockets.db", "stanag4586.db", "feditems.db",
                          "cigipkts.db", "dds.db"})
      writeWholeFile(parent + "/bad/" + f, readWholeFile(parent + "/good/" + f));
    // The main file has the database's name, so it is renamed along with the folder. The damaged
    // file is written after the good ones, or the copy would overwrite it.
    writeWholeFile(parent + "/bad/bad.db", readWholeFile(parent + "/good/good.db"));
    writeWholeFile(parent + "/bad/" + c.file, c.text);
    Database target;
    // The target holds packets but no topics before the load. Three packets and zero topics
    // afterwards show that nothing from the refused files was kept, even when the damage is in
    // dds.db.
    fillCigi(databaseNetworks(&target));
    testing::internal::CaptureStdout();
    EXPECT_EQ(target.load(parent.c_str(), "bad"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.file), std::string::npos) << out;
    EXPECT_NE(out.find("line"), std::string::npos) << out;
    EXPECT_EQ(databaseNetworks(&target)->count(TT_CigiPkt), 3) << "the database is unchanged";
    EXPECT_EQ(databaseNetworks(&target)->count(TT_Topic), 0);
  }
}

TEST_F(CigiTest, RuntimeRecordsAndDefinitionManagersReachPacketsAndTopics) {
  Networks n;
  fillCigi(&n);
  fillDds(&n);
  const int length = databaseServices()->highlightLength();
  struct Case {
    int kind;
    const char* name;
    int typed;
    int answer;
  };
  // Kind 24 goes to the packets and 29 to the topics. An untyped record answers with its value, 7,
  // and a typed one with the highlight length. An unknown name gives 0, and so does "ViewCtrl"
  // under kind 29, as the kind decides which objects are searched.
  const Case cases[] = {{24, "ViewCtrl", 0, 7}, {24, "ViewCtrl", 1, length},
                        {24, "Nobody", 0, 0},   {29, "Track", 0, 7},
                        {29, "Track", 1, length}, {29, "ViewCtrl", 0, 0}};
  for (const Case& c : cases) {
    MonRecord m;
    // Clears the whole record first, so that fields the case does not set hold zero and not
    // leftover stack contents.
    memset(&m, 0, sizeof m);
    m.type = c.kind;
    m.value = 7;
    putFieldText(m.object, sizeof m.object, c.name);
    EXPECT_EQ(n.onRuntimeMsg(&m, c.typed), c.answer) << c.kind << " " << c.name;
  }
  NetworksServices* s = networksServices();
  // The managers are compared as BaseList pointers, the type the service answers with. The packets
  // and their definitions have separate lists, although the second is a member of the first.
  EXPECT_EQ(s->definitionManager(&n.anchor, TT_CigiPkt), static_cast<BaseList*>(&n.cigi));
  EXPECT_EQ(s->definitionManager(&n.anchor, TT_PacketDef),
            static_cast<BaseList*>(&n.cigi.definitions));
  EXPECT_EQ(s->definitionManager(&n.anchor, TT_Topic), static_cast<BaseList*>(&n.dds));
  EXPECT_EQ(s->definitionManager(&n.anchor, TT_TopicDef),
            static_cast<BaseList*>(&n.dds.definitions));
}

TEST_F(CigiTest, RenamingCarriesTheInterfaceSetNamedAfterTheObject) {
  PacketDef d(0, 0, "Camera");
  setCodeText(&d.variables, "float fov; //&&\n");
  d.buildInterface();
  ASSERT_NE(d.iface, nullptr);
  ASSERT_NE(d.iface->get("Camera"), nullptr);
  // The interface set is found by its owner's name. rename has to change both, or a search under
  // the new name would find nothing.
  d.rename("Lens", 0);
  EXPECT_STREQ(d.name, "Lens");
  EXPECT_NE(d.iface->get("Lens"), nullptr);
  Packet p(0, -100, "View");
  setCodeText(&p.variables, "int zoom; //&&\n");
  p.buildInterface();
  ASSERT_NE(p.iface, nullptr);
  p.rename("Zoom", 0);
  EXPECT_NE(p.iface->get("Zoom"), nullptr);
}

TEST_F(CigiTest, EmptyFoldersOfEveryTreeAreRemovedThroughTheContainer) {
  Networks n;
  Folder* sent = n.cigi.sendFolders.newFolder("A");
  Folder* got = n.cigi.receiveFolders.newFolder("B");
  Folder* topics = n.dds.receiveFolders.newFolder("C");
  // The container is given only the folder, not its tree, so it has to find the owner among the
  // send and receive trees of both managers.
  n.remove(sent);
  n.remove(got);
  n.remove(topics);
  EXPECT_EQ(n.cigi.sendFolders.folders.count(), 0);
  EXPECT_EQ(n.cigi.receiveFolders.folders.count(), 0);
  EXPECT_EQ(n.dds.receiveFolders.folders.count(), 0);
}
