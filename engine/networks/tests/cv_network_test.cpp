// The runtime network: event dispatch (names last to first, kinds, a disabled network), the
// step, look-ups by type code, activations, the snapshot record written, restored and written
// again byte-identical; and the socket list file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/log_file.h"
#include "core/paths.h"
#include "core/type_codes.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "engine/tests/support/test_sockets.h"
#include "link/link_attach.h"

namespace {

class Quiet {
 public:
  Quiet() { testing::internal::CaptureStdout(); }
  ~Quiet() {
    std::string text = testing::internal::GetCapturedStdout();
    if (testing::Test::HasFailure()) std::fputs(text.c_str(), stdout);
  }
};

SocketSpec listener(const char* name, const char* events, int role = 0) {
  SocketSpec s;
  s.name = name;
  s.port = freeLoopbackPort(1);
  s.events = events;
  s.role = role;
  return s;
}

void dispatch(Cv_Network* net, const char* names, int kind) {
  Event* e = new Event(names, T_None, nullptr, nullptr);
  net->dispatchEvent(e, kind);
  e->release();
}

TEST(Network, EventsReachSocketsByNameLastNameFirst) {
  Quiet quiet;
  SocketWorld world({listener("A", "a"), listener("B", "b,c"), listener("Both", "A,B")});
  Cv_Network* net = world.makeNetwork();
  std::vector<std::string> order;
  for (const char* n : {"A", "B", "Both"})
    world.socket(net, n)->onTic = [&order](TestSocket* s) {
      order.push_back(s->getName());
      return -1;
    };
  dispatch(net, "a,b", TK_Network);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "Both", "A", "Both"}))
      << "b before a; names compared without regard to case";
  EXPECT_EQ(world.socket(net, "Both")->reacts, (std::vector<std::string>{"a,b", "a,b"}))
      << "the event itself each time";
  struct Case {
    int kind;
    bool reached;
  };
  const Case kinds[] = {{0, true}, {8, true}, {9, true}, {10, false}, {26, false}, {27, false},
                        {28, false}, {7, false}, {20, false}};
  for (const Case& c : kinds) {
    SCOPED_TRACE(c.kind);
    order.clear();
    dispatch(net, "c", c.kind);
    EXPECT_EQ(order.size(), c.reached ? 1u : 0u);
  }
  delete net;
}

TEST(Network, ADisabledNetworkTakesNoEventAndItsStepAnswers2) {
  Quiet quiet;
  SocketWorld world({listener("A", "a")});
  Cv_Network* net = world.makeNetwork();
  TestSocket* a = world.socket(net, "A");
  net->activate(nullptr, nullptr);
  EXPECT_EQ(net->update(0.1), 0);
  net->deactivate(QUIT);
  EXPECT_EQ(net->disabled, 1);
  const int tics = a->tics;
  dispatch(net, "a", TK_Network);
  EXPECT_EQ(a->tics, tics);
  EXPECT_EQ(net->update(0.2), 2);
  EXPECT_EQ(net->idle(), 2);
  // A halted network answers 0 and runs nothing.
  net->activate(nullptr, nullptr);
  net->halt = 1;
  EXPECT_EQ(net->update(0.3), 0);
  EXPECT_TRUE(net->sockets.connectList.hasElem(a)) << "not started while halted";
  delete net;
}

TEST(Network, ASocketThatAnswers2StopsTheNetwork) {
  Quiet quiet;
  SocketSpec sender = listener("Cyc", "");
  SocketWorld world({sender});
  Cv_Network* net = world.makeNetwork();
  TestSocket* s = world.socket(net, "Cyc");
  s->ticResult = QUIT;
  net->activate(nullptr, nullptr);
  int answer = 0;
  for (int i = 0; i < 5 && answer == 0; i++) {
    engineClock.cycle++;
    answer = net->update(i);
  }
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(s->tics, 1);
  EXPECT_FALSE(net->sockets.cycleWait.hasElem(s));
  net->activate(nullptr, nullptr);
  EXPECT_EQ(net->stopFlag, 0) << "cleared at activation";
  delete net;
}

TEST(Network, FindByTypeCode) {
  Quiet quiet;
  SocketWorld world({listener("S1", "")});
  Cv_Network* net = world.makeNetwork();
  struct Case {
    int type;
    const char* name;
    bool found;
  };
  const Case cases[] = {{TT_Socket, "S1", true}, {TT_Socket, "s1", false}, {TT_Network, "S1", false},
                        {TT_FedItem, "S1", false}, {TT_DisPdu, "S1", false}, {TT_CigiPkt, "S1", false},
                        {14, "S1", false},          {TT_Socket, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(net->find(c.type, c.name) != nullptr, c.found);
  }
  EXPECT_EQ(net->findSocket("S1"), net->find(TT_Socket, "S1"));
  EXPECT_EQ(net->disableObject(TT_Socket, "S1"), 1);
  EXPECT_EQ(net->findSocket("S1")->disabled, 1);
  EXPECT_EQ(net->enableObject(TT_Socket, "S1"), 1);
  EXPECT_EQ(net->disableObject(TT_DisPdu, "S1"), 0);
  EXPECT_EQ(net->deactivateObject(TT_Socket, "missing"), 0);
  delete net;
}

TEST(Network, TwoActivationsPutNoSocketTwiceOnAList) {
  Quiet quiet;
  SocketWorld world({listener("Ev", "go"), listener("Rx", "", 1), listener("Cy", "")});
  Cv_Network* net = world.makeNetwork();
  net->activate(nullptr, nullptr);
  net->activate(nullptr, nullptr);
  EXPECT_EQ(net->sockets.connectList.nbElem(), 3);
  for (int i = 0; i < 3; i++) {
    engineClock.cycle++;
    net->update(i);
  }
  net->activate(nullptr, nullptr);
  for (int i = 0; i < 3; i++) {
    engineClock.cycle++;
    net->update(i);
  }
  EXPECT_EQ(net->sockets.eventWait.nbElem(), 1);
  EXPECT_EQ(net->sockets.listenList.nbElem(), 1);
  EXPECT_EQ(net->sockets.cycleWait.nbElem(), 1);
  EXPECT_EQ(net->sockets.connectList.nbElem(), 0);
  TestSocket* ev = world.socket(net, "Ev");
  EXPECT_EQ(ev->phases.front(), INIT) << "the network's first reset";
  delete net;
}

TEST(Network, DisabledLanBuildsNoSocketAndADisabledDefinitionADisabledSocket) {
  Quiet quiet;
  SocketSpec off = listener("Off", "");
  off.disabled = 1;
  SocketWorld world({listener("On", ""), off});
  Cv_Network* net = world.makeNetwork();
  EXPECT_EQ(net->count(), 2);
  EXPECT_EQ(net->sockets.countEnabled(), 1);
  EXPECT_EQ(world.socket(net, "Off")->activate(nullptr, nullptr), 0);
  delete net;
  world.definitions.lan.words[1] = 1;
  net = world.makeNetwork();
  EXPECT_EQ(net->count(), 0);
  delete net;
}

std::string recordOf(Cv_Network* net) {
  FILE* f = std::tmpfile();
  SnapshotStream s(f);
  EXPECT_EQ(net->snapshot(&s), 1);
  std::rewind(f);
  std::string bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

TEST(Network, TheRecordIsWrittenRestoredAndWrittenAgainByteIdentical) {
  Quiet quiet;
  SocketWorld world({listener("Ev", "go"), listener("Rx", "", 1), listener("Cy", "")});
  Cv_Network* net = world.makeNetwork();
  net->activate(nullptr, nullptr);
  for (int i = 0; i < 4; i++) {
    engineClock.cycle++;
    net->update(i);
  }
  net->stopFlag = 1;
  net->reserved = 0;
  const std::string first = recordOf(net);
  Cv_Network* again = world.makeNetwork();
  FILE* f = std::tmpfile();
  std::fwrite(first.data(), 1, first.size(), f);
  std::rewind(f);
  SnapshotStream in(f);
  ASSERT_EQ(again->restore(&in), 1);
  std::fclose(f);
  EXPECT_EQ(recordOf(again), first);
  EXPECT_EQ(again->stopFlag, 1);
  EXPECT_EQ(world.socket(again, "Cy")->phases.back(), SNAPSHOT);
  // A record cut short anywhere is refused.
  for (size_t cut : {size_t{0}, size_t{3}, first.size() / 2, first.size() - 1}) {
    SCOPED_TRACE(cut);
    FILE* g = std::tmpfile();
    std::fwrite(first.data(), 1, cut, g);
    std::rewind(g);
    SnapshotStream part(g);
    Cv_Network* other = world.makeNetwork();
    EXPECT_EQ(other->restore(&part), 0);
    delete other;
    std::fclose(g);
  }
  delete again;
  delete net;
}

// ---- the socket list file ----------------------------------------------------------------------

struct ListResult {
  std::string address;
  int port;
  int castMode;
};

class ListFile : public testing::Test {
 protected:
  void SetUp() override {
    header_ = EvtRingHeader{};
    simEvents.bind(&header_, slots_, sizeof slots_, 32, true);
  }
  void TearDown() override { simEvents.detach(); }
  std::string write(const std::string& text) {
    std::string path = testing::TempDir() + "/skt_list_" + std::to_string(++n_) + ".txt";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  ListResult read(const std::string& path, int* opened = nullptr) {
    ListResult r{"1.1.1.1", 50, 0};
    char address[22];
    std::snprintf(address, sizeof address, "%s", r.address.c_str());
    int16_t port = 50;
    int cast = 0;
    int ok = readSocketList(path.c_str(), "Lst", address, &port, &cast);
    if (opened) *opened = ok;
    // The socket uses the 16 bits as an unsigned port.
    return {address, static_cast<uint16_t>(port), cast};
  }
  std::vector<std::string> posts() {
    std::vector<std::string> list;
    while (const EvtRecord* r = simEvents.pop())
      list.push_back(std::string(r->name2) + "|" + reinterpret_cast<const char*>(r->evt_dt.raw));
    return list;
  }
  EvtRingHeader header_{};
  unsigned char slots_[32 * sizeof(EvtRecord)];
  int n_ = 0;
};

TEST_F(ListFile, LinesAndTheirValues) {
  const std::string format = "Socket Lst|Config file format error:\n ip, port, {Unicast|Multicast|Broadcast}";
  struct Case {
    const char* what;
    std::string text;
    ListResult result;
    int formatErrors;
  };
  const Case cases[] = {
      {"the last valid line counts", "10.0.0.5, 3000\n239.1.1.1, 4000, multicast\n", {"239.1.1.1", 4000, 1}, 0},
      {"broadcast in any case, tabs", "10.1.1.255\t7000\tBROADCAST\r\n", {"10.1.1.255", 7000, 2}, 0},
      {"a fourth field leaves unicast", "10.0.0.7, 5000, Multicast, more\n", {"10.0.0.7", 5000, 0}, 0},
      {"an unknown word is unicast", "10.0.0.7, 5000, Anycast\n", {"10.0.0.7", 5000, 0}, 0},
      {"comments and empty lines change nothing", " # 10.0.0.9, 1\n\n#x\n", {"1.1.1.1", 50, 0}, 0},
      {"runs of separators count as one", ",,10.0.0.8,,\t, 6000\n", {"10.0.0.8", 6000, 0}, 0},
      {"an address alone is a format error; the next line applies",
       "10.0.0.5\n10.0.0.6, 1234\n", {"10.0.0.6", 1234, 0}, 1},
      {"a port that is no number gives 0", "10.0.0.5, abc\n", {"10.0.0.5", 0, 0}, 0},
      {"an address over 21 characters", "100.100.100.100.100.100, 1\n", {"1.1.1.1", 50, 0}, 1},
      {"a name is no address", "host.example, 1\n", {"1.1.1.1", 50, 0}, 1},
      {"no line end at the end", "10.0.0.5, 3000, Multicast", {"10.0.0.5", 3000, 1}, 0},
      {"a line of 509 characters is read", "10.0.0.5, 9" + std::string(498, ' ') + "\n", {"10.0.0.5", 9, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int opened = 0;
    ListResult r = read(write(c.text), &opened);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(r.address, c.result.address);
    EXPECT_EQ(r.port, c.result.port);
    EXPECT_EQ(r.castMode, c.result.castMode);
    std::vector<std::string> p = posts();
    EXPECT_EQ(p.size(), static_cast<size_t>(c.formatErrors));
    for (const std::string& one : p) EXPECT_EQ(one, format);
  }
}

TEST_F(ListFile, APortOutsideSixteenBitsRefusesItsLine) {
  struct Case {
    const char* what;
    std::string text;
    ListResult result;
    int refused;
  };
  const Case cases[] = {
      {"the upper half of the ports", "10.0.0.5, 50000\n", {"10.0.0.5", 50000, 0}, 0},
      {"the last port", "10.0.0.5, 65535, Multicast\n", {"10.0.0.5", 65535, 1}, 0},
      {"one past the last port", "10.0.0.5, 65536\n", {"1.1.1.1", 50, 0}, 1},
      {"a port that would wrap to 4464", "10.0.0.5, 70000\n", {"1.1.1.1", 50, 0}, 1},
      {"a negative port", "10.0.0.5, -1\n", {"1.1.1.1", 50, 0}, 1},
      {"a port beyond a long", "10.0.0.5, 99999999999999999999\n", {"1.1.1.1", 50, 0}, 1},
      {"the valid line before a refused one counts", "10.0.0.5, 3000\n10.0.0.6, 80000, Broadcast\n",
       {"10.0.0.5", 3000, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListResult r = read(write(c.text));
    EXPECT_EQ(r.address, c.result.address);
    EXPECT_EQ(r.port, c.result.port);
    EXPECT_EQ(r.castMode, c.result.castMode);
    std::vector<std::string> p = posts();
    ASSERT_EQ(p.size(), static_cast<size_t>(c.refused));
    for (const std::string& one : p) EXPECT_NE(one.find("is not 0 to 65535"), std::string::npos) << one;
  }
}

TEST_F(ListFile, ALineOver509CharactersIsRefusedNeverSplit) {
  // The tail of the long line holds what would be a valid line of its own.
  std::string longLine = "10.0.0.5, 1111" + std::string(490, ' ') + "10.0.0.9, 2222\n";
  ListResult r = read(write(longLine + "10.0.0.6, 3333\n"));
  EXPECT_EQ(r.address, "10.0.0.6");
  EXPECT_EQ(r.port, 3333);
  std::vector<std::string> p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0], "Socket Lst|Config file line 1 is longer than 509 characters");
  r = read(write(longLine));
  EXPECT_EQ(r.address, "1.1.1.1") << "nothing of it applies";
}

TEST_F(ListFile, AMissingFileIsReadBesideTheProgramOrPosted) {
  int opened = 1;
  const std::string missing = testing::TempDir() + "/no_such_dir/none_85.lst";
  ListResult r = read(missing, &opened);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(r.address, "1.1.1.1");
  EXPECT_EQ(r.port, 50);
  std::vector<std::string> p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0], "Socket Lst|Cannot open config file: " + missing);
  // A copy of the same name beside the test program is read instead.
  const std::string beside = std::string(getModuleDir()) + "beside_85.lst";
  std::ofstream(beside) << "10.0.0.42, 4242\n";
  r = read("/no/such/folder/beside_85.lst", &opened);
  std::remove(beside.c_str());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(r.address, "10.0.0.42");
  EXPECT_EQ(r.port, 4242);
}

TEST_F(ListFile, TheSocketBuildAppliesItsDefinitionsFile) {
  Quiet quiet;
  SocketSpec s = listener("Listed", "");
  s.listFile = write("127.0.0.1, 4000\n239.1.1.1, 4001, multicast\n");
  s.address = "10.9.9.9";
  SocketWorld world({s});
  Cv_Network* net = world.makeNetwork();
  TestSocket* t = world.socket(net, "Listed");
  EXPECT_STREQ(t->address, "239.1.1.1");
  EXPECT_EQ(t->port, 4001);
  EXPECT_EQ(t->castMode, 1);
  EXPECT_EQ(world.definition("Listed")->address, "10.9.9.9") << "the definition stays";
  delete net;
}

}  // namespace
