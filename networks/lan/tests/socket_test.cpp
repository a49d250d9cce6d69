// Socket message definitions and the LAN manager: records and manager bodies by version, the
// broadcast check, shared ports, the outline and dragging, and the ".skt" and ".lan" files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/paths.h"
#include "core/type_codes.h"
#include "database/gui_state.h"
#include "platform/fs.h"
#include "database/tests/support/record_text.h"
#include "networks/tests/support/networks_test_env.h"

namespace {

// A socket record of that version: the coded-object part, then the lines each version has.
std::string socketText(int v, const char* box, const char* afterBox, const char* code) {
  std::string s = codedObjectText(v, "Sock", TT_Socket);
  // Transport 1, direction 1 (a receiver), port 6000 and, from 304, cast mode 1.
  s += v >= 304 ? "1\t1\t6000\t1\n" : "1\t1\t6000\n";
  s += "10.0.0.7\nsecond@text\n";
  if (v >= 34) s += "Linked\n";
  s += std::string(box) + afterBox;
  // From 429 the rate line carries two more values, so the helper has to follow that gate as well
  // as the socket's own.
  s += v >= 429 ? "0\t2.000000\t0\t30\n" : "0\t2.000000\n";
  s += code;
  return s;
}

}  // namespace

// Reads one record per layout, with words, sizes and flags chosen so that a value landing in the
// wrong field shows up.
TEST_F(NetworksTest, SocketRecordsOfEveryVersionGate) {
  struct Case {
    int version;
    const char* box;
    const char* afterBox;  // any-address line and config path, where the version has them
    int16_t words[3];
    int16_t castMode, anyAddress;
    const char* config;
  };
  // The versions sit on or between the gates of Socket::read: 303 and 304 around the cast mode,
  // 353 and 383 at the end of the six-value lines, 360 where the seventh value is the third word,
  // 375 back at five values, 412 the first with eight, and 560 the first with the any-address
  // line. At 450 the config path "***" reads as empty.
  const Case cases[] = {
      {303, "5\t6\t110\t50\t1\n", "", {1, 1, 1}, 0, 0, ""},
      {304, "5\t6\t110\t50\t1\n", "", {1, 1, 1}, 1, 0, ""},
      {353, "5\t6\t110\t50\t1\t7\n", "cfg/a.txt\n", {7, 1, 1}, 1, 0, "cfg/a.txt"},
      {360, "5\t6\t110\t50\t1\t7\t9\n", "cfg/a.txt\n", {7, 1, 9}, 1, 0, "cfg/a.txt"},
      {375, "5\t6\t110\t50\t1\n", "", {1, 1, 1}, 1, 0, ""},
      {383, "5\t6\t110\t50\t1\t7\n", "cfg/a.txt\n", {7, 1, 1}, 1, 0, "cfg/a.txt"},
      {412, "5\t6\t110\t50\t1\t7\t8\t9\n", "cfg/a.txt\n", {7, 8, 9}, 1, 0, "cfg/a.txt"},
      {450, "5\t6\t110\t50\t1\t7\t8\t9\n", "***\n", {7, 8, 9}, 1, 0, ""},
      {560, "5\t6\t110\t50\t1\t7\t8\t9\n", "1\t0\ncfg/a.txt\n", {7, 8, 9}, 1, 1, "cfg/a.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // From 500 a send and a receive block close the record, both empty here.
    std::string code = c.version >= 500 ? emptyCodeText(c.version) + emptyCodeText(c.version) : "";
    Socket s(0, 0, "x");
    ASSERT_EQ(readObjectText(&s, socketText(c.version, c.box, c.afterBox, code.c_str()) + "next\n",
                             c.version),
              1);
    EXPECT_EQ(s.port, 6000);
    EXPECT_EQ(s.castMode, c.castMode);
    EXPECT_EQ(s.address, "10.0.0.7");
    EXPECT_EQ(s.text2, "secondtext") << "spaces are dropped";
    EXPECT_EQ(s.x, 5);
    // The text says 110 in every case; at 303 and 304 fitSize has replaced it by 100.
    EXPECT_EQ(s.width, c.version < 316 ? 100 : 110) << "fitted below 316";
    for (int i = 0; i < 3; i++) EXPECT_EQ(s.words[i], c.words[i]) << i;
    EXPECT_EQ(s.anyAddress, c.anyAddress);
    EXPECT_EQ(s.configPath, c.config);
  }
}

// Version 499 is the last without separate blocks, so the code in the source part must end up in
// the receive block of this receiver.
TEST_F(NetworksTest, OldSocketSourceMovesIntoTheBlockOfItsDirection) {
  std::string text = socketText(499, "5\t6\t110\t50\t1\t7\t8\t9\n", "***\n", "");
  // The source part (the fifth code part) holds the old code.
  std::string parts = codedObjectText(499, "Sock", TT_Socket);
  // The last match is the empty source part, because the earlier code parts come before it in the
  // record.
  size_t at = parts.rfind("0\n16777215\n");
  ASSERT_NE(at, std::string::npos);
  // The length 10 counts the nine characters of "get(msg);" and the byte after them. The literal
  // is split there because a hex escape would otherwise take the following digits as its own.
  std::string withSource = parts.substr(0, at) + "10\nget(msg);\xBC" "16777215\n";
  // text begins with the same coded-object part as parts, so cutting that many characters leaves
  // the socket lines to follow the altered part.
  text = withSource + text.substr(parts.size());
  Socket s(0, 0, "x");
  ASSERT_EQ(readObjectText(&s, text, 499), 1);
  EXPECT_EQ(s.direction, 1);
  ASSERT_NE(s.receiveCode.text, nullptr);
  EXPECT_NE(strstr(s.receiveCode.text, "get(msg);"), nullptr);
  // The default text for sending must not appear in the block of the other direction.
  EXPECT_EQ(s.sendCode.text, nullptr);
  EXPECT_EQ(s.source.text, nullptr) << "the source part is left empty";
}

TEST_F(NetworksTest, SocketTextsAreCutToTheirFields) {
  Socket s(0, 0, "Long");
  std::string text = objectText(&s);
  text = replaced(text, "127.0.0.1\n", std::string(60, '1') + "\n");
  Socket read(0, 0, "x");
  ASSERT_EQ(readObjectText(&read, text, 610), 1);
  // A 20-byte field holds 19 characters and the terminator.
  EXPECT_EQ(read.address.size(), 19u);
}

TEST_F(NetworksTest, BroadcastCheckReportsSendersOnly) {
  struct Case {
    int direction;
    int cast;
    const char* address;
    bool reported;
  };
  // Only a sender (direction 0) with cast mode 2 is examined. The last case has three words, so
  // there is no fourth to equal 255 and it is reported.
  const Case cases[] = {{0, 2, "10.1.1.1", true},   {0, 2, "10.1.1.255", false},
                        {1, 2, "10.1.1.1", false},  {0, 1, "10.1.1.1", false},
                        {0, 2, "10.1.1", true}};
  for (const Case& c : cases) {
    Socket s(0, 0, "Cast");
    s.direction = (int16_t)c.direction;
    s.castMode = (int16_t)c.cast;
    s.address = c.address;
    const char* m = s.checkData();
    EXPECT_EQ(m != nullptr, c.reported) << c.address;
    if (m) {
      EXPECT_STREQ(m, "Socket Cast broadcast to an address\nnot ending with 255");
    }
  }
}

TEST_F(NetworksTest, SharedPortsFollowPortChanges) {
  Networks n;
  Socket* a = n.lan.create(0, 0, "A");
  Socket* b = n.lan.create(0, 0, "B");
  Socket* c = n.lan.create(0, 0, "C");
  a->port = b->port = 5000;
  c->port = 6000;
  // The ports were set after create, so the flags are brought up to date here through afterRelink.
  n.lan.relinkAll();
  EXPECT_EQ(a->sharedPort, 1);
  EXPECT_EQ(b->sharedPort, 1);
  EXPECT_EQ(c->sharedPort, 0);
  // Changing a port does not touch the flags by itself. After check A is cleared too, although
  // only B was edited, since A has lost its partner.
  b->port = 5001;
  n.lan.check();
  EXPECT_EQ(a->sharedPort, 0);
  EXPECT_EQ(b->sharedPort, 0);
  // New sockets have direction 0, so removing the senders empties the list.
  n.lan.removeDirection(0);
  EXPECT_EQ(n.count(TT_Socket), 0);
}

TEST_F(NetworksTest, SocketOutlineAndDrags) {
  Socket tx(0, 0, "Tx");
  tx.x = 200;
  tx.y = -100;
  tx.computeOutline();
  EXPECT_EQ(tx.outline[2].x, 246) << "7 x 100 / 15 = 46 right of x";
  Socket rx(0, 0, "Rx");
  rx.direction = 1;
  rx.x = 200;
  rx.computeOutline();
  // A third of 100 is 33, so the right side is at 200 + 33; the notch lies a fifth, 20, left of x.
  EXPECT_EQ(rx.outline[2].x, 233);
  EXPECT_EQ(rx.outline[5].x, 180);
  // A sender dragged below the axis stops with its box above it; the corner is dropped.
  ASSERT_EQ(tx.pick(tx.outline[0].x, tx.outline[0].y, 0), &tx);
  EXPECT_EQ(tx.handle, 1);
  // 50 + 40 is past the axis, so the drag is held at -40 and the handle goes from 1 to 0. The
  // width staying 100 shows that no corner was pulled.
  tx.moveTo(200, 50);
  EXPECT_EQ(tx.handle, 0);
  EXPECT_EQ(tx.y, -40);
  EXPECT_LE(tx.y + tx.height / 2, 0);
  EXPECT_EQ(tx.width, 100);
  // A receiver dragged above the axis stops below it.
  rx.y = 100;
  // -30 - 40 is negative, so the receiver is put at its own height, 40.
  rx.moveTo(200, -30);
  EXPECT_EQ(rx.y, 40);
  // The scroll offsets of a scrolled diagram move the pick point.
  guiState.diagramScrolled = 1;
  guiState.scrollX = 1000;
  // The scroll is added to the pick point: 200 becomes 1200 and misses the box, while -800 becomes
  // 200 and hits its centre.
  EXPECT_EQ(rx.pick(200, 40, 0), nullptr);
  EXPECT_EQ(rx.pick(-800, 40, 0), &rx);
  // guiState is global, so it is put back for whatever runs next in the process.
  guiState.diagramScrolled = 0;
  guiState.scrollX = 0;
}

TEST_F(NetworksTest, LanBodiesOfEveryVersionGate) {
  struct Case {
    int version;
    const char* text;
    int16_t words[5];
  };
  // Each row adds what its version has: the first word at 200, the second after the code at 300,
  // the fifth and fourth before the code at 400, the third at 440, and at 610 all five after the
  // code. At 400 a fifth word of 1125 sets both it and the fourth to 0; at 440 the same value is
  // kept.
  const Case cases[] = {
      {200, "0\n3\n0\n0\n", {3, 1, 0, 0, 0}},
      {300, "0\n3\n0\n4\n0\n", {3, 4, 0, 0, 0}},
      {400, "0\n3\n1125\t7\n0\n4\n0\n", {3, 4, 0, 0, 0}},
      {440, "0\n3\n1125\t7\n0\n4\t5\n0\n", {3, 4, 5, 7, 1125}},
      {610, "0\n0\n***\n0\t0\t0\n***\n4\t5\n3\t6\t7\n0\n", {3, 4, 5, 7, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    SocketList lan;
    ASSERT_EQ(readBodyText(&lan, c.text, c.version), 1);
    for (int i = 0; i < 5; i++) EXPECT_EQ(lan.words[i], c.words[i]) << i;
    // Written back and read at 610: the same five words.
    SocketList again;
    // The writer has a single layout, so bodies from older versions must survive being read back
    // at 610.
    ASSERT_EQ(readBodyText(&again, bodyText(&lan), 610), 1);
    for (int i = 0; i < 5; i++) EXPECT_EQ(again.words[i], c.words[i]) << i;
  }
}

TEST_F(NetworksTest, SocketAndLanFilesRoundTripAndRefuseOtherTypes) {
  Networks n;
  fillNetworks(&n);
  std::string folder = dir.path();
  Socket* rx = n.lan.findByName("RxOne");
  ASSERT_EQ(rx->exportFile((folder + "/one.txt").c_str()), 1);
  Socket copy(0, 0, "x");
  // Export was given "one.txt" and import "one": both paths lead to the same ".skt" file.
  ASSERT_EQ(copy.importFile((folder + "/one").c_str()), 1);
  EXPECT_STREQ(copy.name, "RxOne");
  EXPECT_EQ(copy.configPath, "conf/rx.cfg");
  // The import is a new edit: the stamp after type and id is the time of the copy.
  auto unstamped = [](std::string text) {
    const size_t third = text.find('\n', text.find('\n') + 1) + 1;
    const size_t end = text.find('\n', third);
    const size_t tab = text.rfind('\t', end);
    return text.erase(tab + 1, end - tab - 1);
  };
  EXPECT_EQ(unstamped(objectText(&copy)), unstamped(objectText(rx)));
  ASSERT_EQ(n.lan.exportFile((folder + "/all").c_str()), 1);
  Networks m;
  ASSERT_EQ(m.lan.importFile((folder + "/all.lan").c_str()), 1);
  EXPECT_EQ(m.count(TT_Socket), 3);
  // The flag follows from the ports of the whole list, so it must be right after the import
  // without a separate check.
  EXPECT_EQ(m.lan.findByName("RxTwo")->sharedPort, 1);
  // Another header type from version 478 answers 0 and changes nothing; below 478 the type is
  // not checked.
  const std::string lan = readWholeFile(folder + "/all.lan");
  struct Case {
    const char* header;
    int answer;
  };
  // 54 is the socket type and 86 the LAN type, so the first header is wrong for this file; the
  // third has the wrong type too but a version where that is accepted.
  const Case cases[] = {{"54\t610", 0}, {"86\t610", 1}, {"54\t477", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // A 477 body has the older layout: the same manager written without settings lines.
    std::string body = lan.substr(lan.find('\n') + 1);
    // In order: read-only flag, first word, fifth and fourth, empty code, second and third, and a
    // count of 0.
    if (std::string(c.header).find("477") != std::string::npos)
      body = "0\n0\n5\t0\n0\n4\t5\n0\n";
    writeWholeFile(folder + "/case.lan", std::string(c.header) + "\n" + body);
    Networks k;
    k.lan.create(0, 0, "Kept");
    // Captures the printed diagnostic of a refused file so it stays out of the test output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(k.lan.importFile((folder + "/case.lan").c_str()), c.answer);
    testing::internal::GetCapturedStdout();
    // An accepted file replaces the list, so "Kept" survives only a refusal.
    EXPECT_EQ(k.lan.findByName("Kept") != nullptr, c.answer == 0);
  }
  writeWholeFile(folder + "/bad.skt", "86\t610\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(copy.importFile((folder + "/bad.skt").c_str()), 0);
  testing::internal::GetCapturedStdout();
  // The refused import leaves the socket with the name it got from the earlier one.
  EXPECT_STREQ(copy.name, "RxOne");
}
