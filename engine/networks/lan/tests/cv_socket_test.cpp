// Runtime sockets on loopback (127.0.0.1, a group joined on the loopback interface,
// 127.255.255.255): messages over UDP unicast, multicast and broadcast and over TCP reaching
// get(MsgData*) byte for byte, raw reads, callbacks by type, the connection steps and their
// retries, the own-message filter, closing and reopening, the error posts, the dump, and what
// a peer may send wrongly (sizes, lengths, cut and lying streams).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <ctime>
#include <vector>

#include "core/log_file.h"
#include "engine/kernel/engine_clock.h"
#include "engine/networks/cv_network.h"
#include "engine/tests/support/test_sockets.h"
#include "link/link_attach.h"
#include "platform/net_socket.h"

namespace {

// Runs net for n steps (at most), stopping early when done() holds.
template <class Done>
bool stepUntil(Cv_Network* net, int n, Done done) {
  // done() is asked after each update: a done that is true at once runs exactly one step, one that
  // is false runs n steps and the answer is false. The time passed starts at 0 again with each
  // call, while the engine's cycle goes on counting.
  for (int i = 0; i < n; i++) {
    engineClock.cycle++;
    net->update(i * 0.033);
    if (done()) return true;
  }
  return false;
}

// The engine log of a test: a temporary file read back whole.
class LogCapture {
 public:
  // logFile is a global, so the capture holds for whatever logs during its lifetime, and the old
  // value is kept to be put back.
  LogCapture() {
    saved_ = logFile;
    file_ = std::tmpfile();
    logFile = file_;
  }
  ~LogCapture() {
    // The global is put back before the file is closed, so that it doesn't point at a closed file.
    logFile = saved_;
    std::fclose(file_);
  }
  std::string text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string t;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) t.append(buf, n);
    // Back to the end, so that the next log line is appended. C also asks for a seek between
    // reading a stream and writing to it.
    std::fseek(file_, 0, SEEK_END);
    return t;
  }
  // Counts in the whole log so far. A test that wants the lines of one step compares the counts
  // before and after it.
  int count(const std::string& what) {
    std::string t = text();
    int c = 0;
    for (size_t p = t.find(what); p != std::string::npos; p = t.find(what, p + 1)) c++;
    return c;
  }

 private:
  FILE* saved_;
  FILE* file_;
};

// The GUI's event ring of the test (the engine's posts land there).
class PostCapture {
 public:
  PostCapture() {
    header_ = EvtRingHeader{};
    // The ring has room for 32 records, which live in this object.
    simEvents.bind(&header_, slots_, sizeof slots_, 32, true);
  }
  // Detached before the header and the slots go away with the object.
  ~PostCapture() { simEvents.detach(); }
  // "title|text" of every post.
  std::vector<std::string> posts() {
    std::vector<std::string> list;
    // Popping empties the ring, so a second call gives only the posts made since the first.
    while (const EvtRecord* r = simEvents.pop())
      list.push_back(std::string(r->name2) + "|" + reinterpret_cast<const char*>(r->evt_dt.raw));
    return list;
  }

 private:
  EvtRingHeader header_{};
  unsigned char slots_[32 * sizeof(EvtRecord)];
};

// Holds back standard output for one scope. googletest allows one capture of it at a time, which
// is why the looping tests make a new Silence in each round.
class Silence {
 public:
  Silence() { testing::internal::CaptureStdout(); }
  // What was held back shows again when the test failed meanwhile (failures print there too).
  ~Silence() {
    out();
    if (testing::Test::HasFailure()) std::fputs(text_.c_str(), stdout);
  }
  std::string out() {
    // The capture can be fetched only once, so the text is kept for later calls. What is printed
    // after the first out() is no longer held back.
    if (!taken_) text_ = testing::internal::GetCapturedStdout();
    taken_ = true;
    return text_;
  }

 private:
  bool taken_ = false;
  std::string text_;
};

// Protocol is 0 for TCP and 1 for UDP; role is 0 for sending (a TCP client) and 1 for receiving (a
// TCP server). Fields not set here keep the defaults of SocketSpec.
SocketSpec spec(const char* name, int protocol, int role, int port, const char* address = "127.0.0.1") {
  SocketSpec s;
  s.name = name;
  s.protocol = protocol;
  s.role = role;
  s.port = port;
  s.address = address;
  return s;
}

// A raw UDP sender to 127.0.0.1:port.
struct RawUdp {
  SOCKET s = netOpen(1);
  sockaddr_in to{};
  explicit RawUdp(int port) { netMakeAddress(&to, htonl(INADDR_LOOPBACK), port); }
  ~RawUdp() { netClose(s); }
  // Each call is one datagram, and an empty vector sends an empty one.
  void send(const std::vector<unsigned char>& bytes) {
    netSendTo(s, bytes.data(), bytes.size(), to);
  }
};

// A raw TCP client of 127.0.0.1:port (blocking connect).
struct RawTcp {
  SOCKET s = netOpen(0);
  bool connected = false;
  // The system completes a connect as soon as the port listens, before the server's accept step
  // has run. A false `connected` therefore means that nobody was listening.
  explicit RawTcp(int port) {
    sockaddr_in to{};
    netMakeAddress(&to, htonl(INADDR_LOOPBACK), port);
    connected = netConnect(s, to) == 0;
  }
  ~RawTcp() { netClose(s); }
  void send(const std::vector<unsigned char>& bytes, size_t from = 0, size_t count = SIZE_MAX) {
    // Cut down to the bytes left after `from`, so the default count means the rest. `from` must
    // not lie beyond the end, since the subtraction is unsigned.
    count = std::min(count, bytes.size() - from);
    netSendAll(s, bytes.data() + from, count);
  }
};

class SocketTest : public testing::Test {
 protected:
  // The clock is shared by the tests, so each one starts from cycle 0.
  void SetUp() override { engineClock.cycle = 0; }
};

// ---- messages on the wire ----------------------------------------------------------------------

TEST_F(SocketTest, AMessageOfType7ReachesGetByteForByte) {
  struct Case {
    const char* what;
    int protocol;
    int castMode;
    const char* sendTo;
    const char* bindTo;
  };
  const Case cases[] = {
      {"UDP unicast", 1, 0, "127.0.0.1", "127.0.0.1"},
      {"UDP multicast on the loopback interface", 1, 1, "239.255.77.85", "239.255.77.85"},
      {"UDP broadcast", 1, 2, "127.255.255.255", "127.255.255.255"},
      {"TCP", 0, 0, "127.0.0.1", "127.0.0.1"},
  };
  // Makes the group join and the sends use the loopback interface. It is set before the networks
  // exist and removed after the loop, so that other tests don't run with it.
  setenv("CORVANE_MCAST_IF", "127.0.0.1", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Silence quiet;
    const int port = freeLoopbackPort(c.protocol);
    SocketSpec rx = spec("Rx", c.protocol, 1, port, c.bindTo);
    rx.castMode = c.castMode;
    SocketSpec tx = spec("Tx", c.protocol, 0, port, c.sendTo);
    tx.castMode = c.castMode;
    // Address reuse is switched on for the multicast and broadcast cases only.
    tx.reuse = rx.reuse = c.castMode != 0;
    SocketWorld world({rx, tx});
    Cv_Network* net = world.makeNetwork();
    TestSocket* in = world.socket(net, "Rx");
    TestSocket* out = world.socket(net, "Tx");
    ASSERT_TRUE(in && out);
    // The receiver first (a TCP client connects to a listening server, which then accepts).
    in->activate(nullptr, nullptr);
    // One step is enough for a UDP receiver to be connected. A TCP server only gets as far as
    // listening, hence the 0 expected below.
    stepUntil(net, 1, [] { return true; });
    EXPECT_EQ(in->connected, c.protocol == 1 ? 1 : 0);
    // Type 7, 40 bytes with the header, source 9.
    std::vector<unsigned char> msg = testMessage(7, 40, 9);
    out->outgoing = msg;
    out->activate(nullptr, nullptr);
    // TCP needs the many steps: the server made its first attempt in the step above and tries
    // accept again only 31 steps later.
    ASSERT_TRUE(stepUntil(net, 200, [&] { return !in->messages.empty(); })) << quiet.out();
    EXPECT_EQ(in->messages[0], msg);
    // The sender may have sent more than once before the first message was seen, so only a lower
    // bound holds.
    EXPECT_GE(out->sent, 1);
    delete net;
  }
  unsetenv("CORVANE_MCAST_IF");
}

TEST_F(SocketTest, RawModeReadsThroughReceive) {
  Silence quiet;
  const int port = freeLoopbackPort(1);
  SocketSpec rx = spec("Raw", 1, 1, port);
  // Without message headers the socket calls get() instead of get(MsgData*). The five bytes sent
  // below would be too short for a header and would be dropped in message mode.
  rx.msgData = 0;
  SocketWorld world({rx});
  Cv_Network* net = world.makeNetwork();
  TestSocket* in = world.socket(net, "Raw");
  in->activate(nullptr, nullptr);
  ASSERT_TRUE(stepUntil(net, 5, [&] { return in->connected; }));
  RawUdp peer(port);
  peer.send({'h', 'e', 'l', 'l', 'o'});
  ASSERT_TRUE(stepUntil(net, 20, [&] { return !in->raw.empty(); }));
  EXPECT_EQ(in->raw, "hello");
  delete net;
}

// A MsgCallback is a plain function pointer without user data, so the callbacks report through
// globals.
int typeSevenCalls = 0, typeEightCalls = 0;
std::vector<unsigned char> lastCallback;
void onSeven(MsgData* m) {
  typeSevenCalls++;
  // The whole message is copied, header included, because the test compares it after the callback
  // has returned.
  lastCallback.assign(reinterpret_cast<unsigned char*>(m), reinterpret_cast<unsigned char*>(m) + m->size);
}
void onEight(MsgData*) { typeEightCalls++; }

TEST_F(SocketTest, CallbacksByType) {
  Silence quiet;
  LogCapture log;
  const int port = freeLoopbackPort(1);
  SocketWorld world({spec("Cb", 1, 1, port)});
  Cv_Network* net = world.makeNetwork();
  TestSocket* in = world.socket(net, "Cb");
  in->activate(nullptr, nullptr);
  ASSERT_TRUE(stepUntil(net, 5, [&] { return in->connected; }));
  EXPECT_EQ(in->addCallback(7, 24, onSeven), 1);
  EXPECT_EQ(in->addCallback(7, 24, onSeven), 0) << "the same type and function once";
  EXPECT_EQ(in->addCallback(8, 16, onEight), 1);
  EXPECT_EQ(in->callbacks.nbElem(), 2);
  // Reset here since globals would keep the counts of an earlier run in the same process.
  typeSevenCalls = typeEightCalls = 0;
  // From here on the network is no longer stepped, so pollCallbacks() is what takes the messages
  // and not the listen pass of update().
  EXPECT_EQ(in->pollCallbacks(), 0) << "nothing waiting";
  RawUdp peer(port);
  // The two numbers are totals after the step, not increments: the dropped messages in the middle
  // leave them at 1 and 1.
  struct Step {
    std::vector<unsigned char> msg;
    int sevens, eights;
  };
  const Step steps[] = {
      {testMessage(7, 24), 1, 0},
      {testMessage(8, 16), 1, 1},
      {testMessage(7, 30), 1, 1},   // a callback of another size: dropped, with a line
      {testMessage(9, 16), 1, 1},   // no callback of that type: dropped, with a line
      {testMessage(7, 24, 3), 2, 1},
  };
  for (const Step& s : steps) {
    peer.send(s.msg);
    int polled = 0;
    // Polls again while the datagram has not arrived. A message that is dropped answers 1 as well,
    // because it was waiting and was taken.
    for (int i = 0; i < 200 && polled == 0; i++) polled = in->pollCallbacks();
    EXPECT_EQ(polled, 1);
    EXPECT_EQ(typeSevenCalls, s.sevens);
    EXPECT_EQ(typeEightCalls, s.eights);
  }
  // Source 3 tells this message from the first one of type 7 and 24 bytes.
  EXPECT_EQ(lastCallback, testMessage(7, 24, 3));
  EXPECT_EQ(in->pollCallbacks(), 0) << "every message was taken";
  EXPECT_NE(log.text().find("meets a callback of 24 bytes"), std::string::npos);
  EXPECT_NE(log.text().find("type 9 has no callback"), std::string::npos);
  delete net;
}

// ---- the socket's edge cases ----------------------------------------------------------------

TEST_F(SocketTest, OwnMessageFilter) {
  struct Case {
    int filter;
    int16_t sourceId;
    uint16_t source;
    bool delivered;
  };
  // Only a message whose source equals the engine's own nonzero id is held back, and only with the
  // filter on. An own id of 0 switches the filtering off even for source 0.
  const Case cases[] = {{1, 5, 5, false}, {1, 5, 6, true}, {1, 0, 5, true}, {1, 0, 0, true},
                        {0, 5, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.filter << " " << c.sourceId << " " << c.source);
    Silence quiet;
    const int port = freeLoopbackPort(1);
    SocketWorld world({spec("Own", 1, 1, port)});
    // Word 3 of the LAN settings is the filter flag and word 4 the engine's own source id. Both
    // are set before the network is made.
    world.definitions.lan.words[3] = static_cast<int16_t>(c.filter);
    world.definitions.lan.words[4] = c.sourceId;
    Cv_Network* net = world.makeNetwork();
    TestSocket* in = world.socket(net, "Own");
    in->activate(nullptr, nullptr);
    ASSERT_TRUE(stepUntil(net, 5, [&] { return in->connected; }));
    RawUdp peer(port);
    peer.send(testMessage(7, 12, c.source));
    // The marker's arrival shows that the first message was dropped and is not merely late.
    peer.send(testMessage(7, 12, 77));   // a marker behind it
    // Waits for both messages when the first should pass, otherwise for the marker alone.
    stepUntil(net, 200, [&] { return in->messages.size() >= (c.delivered ? 2u : 1u); });
    ASSERT_FALSE(in->messages.empty());
    EXPECT_EQ(in->messages.size(), c.delivered ? 2u : 1u);
    delete net;
  }
}

TEST_F(SocketTest, AgainDrainsEveryMessageInOneStepAnyOtherAnswerReadsOne) {
  struct Case {
    int answer;
    size_t afterOneStep;
  };
  // From get(), QUIT only ends the reading of this step, as DONE does. It doesn't stop the network
  // as it would from tic(), which the last check shows: the other messages still arrive.
  const Case cases[] = {{AGAIN, 5}, {DONE, 1}, {QUIT, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Silence quiet;
    const int port = freeLoopbackPort(1);
    SocketWorld world({spec("Drain", 1, 1, port)});
    Cv_Network* net = world.makeNetwork();
    TestSocket* in = world.socket(net, "Drain");
    in->getResult = c.answer;
    in->activate(nullptr, nullptr);
    ASSERT_TRUE(stepUntil(net, 5, [&] { return in->connected; }));
    RawUdp peer(port);
    // The loop number goes in as the source, so the five messages differ.
    for (int i = 0; i < 5; i++) peer.send(testMessage(7, 16, static_cast<uint16_t>(i)));
    // The five are on the loopback queue before the step.
    for (int i = 0; i < 100 && netPending(in->handle) == 0; i++) {
    }
    stepUntil(net, 1, [] { return true; });
    EXPECT_EQ(in->messages.size(), c.afterOneStep);
    // Ten more steps are enough for the four messages left after a DONE or QUIT, at one per step.
    stepUntil(net, 10, [] { return false; });
    EXPECT_EQ(in->messages.size(), 5u);
    delete net;
  }
}

// A server without a client must keep its listening socket between attempts. A new bind on the
// same port would fail and log a socket error, which the count of 0 below rules out.
TEST_F(SocketTest, ATcpServerWaitsForItsClientAtAccept) {
  Silence quiet;
  LogCapture log;
  const int port = freeLoopbackPort(0);
  SocketWorld world({spec("Server", 0, 1, port)});
  Cv_Network* net = world.makeNetwork();
  TestSocket* server = world.socket(net, "Server");
  server->activate(nullptr, nullptr);
  // Attempts at steps 1, 32 and 63; the first binds and listens, the others resume at accept.
  std::vector<int> attempts;
  for (int i = 1; i <= 70; i++) {
    // An attempt logs one line, so a higher count after the step shows that this step made one.
    const int before = log.count("Server trying to connect");
    stepUntil(net, 1, [] { return true; });
    if (log.count("Server trying to connect") > before) attempts.push_back(i);
  }
  // 1 + 31 = 32 and 32 + 31 = 63; the next attempt would be at step 94, after the 70 steps run
  // here.
  EXPECT_EQ(attempts, (std::vector<int>{1, 32, 63}));
  // Step 3 is the accept, where later attempts go on without binding again.
  EXPECT_EQ(server->connectStep, 3);
  EXPECT_EQ(log.count("Socket Error"), 0) << "bound once";
  EXPECT_EQ(server->connected, 0);
  EXPECT_NE(quiet.out().find("Waiting for Client..."), std::string::npos);
  delete net;
}

// A refused connect must not be repeated at each step, nor put the socket out of use: the attempts
// keep the same spacing as a waiting server's.
TEST_F(SocketTest, AFailedClientTriesAgainExactly31StepsLater) {
  Silence quiet;
  LogCapture log;
  const int port = freeLoopbackPort(0);   // nobody listens there
  SocketWorld world({spec("Client", 0, 0, port)});
  Cv_Network* net = world.makeNetwork();
  TestSocket* client = world.socket(net, "Client");
  client->activate(nullptr, nullptr);
  std::vector<int> attempts;
  for (int i = 1; i <= 64; i++) {
    const int before = log.count("Client trying to connect");
    stepUntil(net, 1, [] { return true; });
    if (log.count("Client trying to connect") > before) attempts.push_back(i);
  }
  EXPECT_EQ(attempts, (std::vector<int>{1, 32, 63}));
  EXPECT_NE(quiet.out().find("Connection to Server..."), std::string::npos);
  // Once a server listens, the next attempt connects.
  SOCKET listener = netOpen(0);
  sockaddr_in at{};
  netMakeAddress(&at, htonl(INADDR_LOOPBACK), port);
  netSetReuseAddress(listener);
  ASSERT_EQ(netBind(listener, at), 0);
  ASSERT_EQ(netListen(listener, 1), 0);
  // The last attempt was at step 63 and 64 steps have run, so the next one, at step 94, is the
  // 30th of these 31.
  EXPECT_TRUE(stepUntil(net, 31, [&] { return client->connected; }));
  netClose(listener);
  delete net;
}

// connect() can be called before the run to have the connections ready. It must skip disabled
// sockets and leave the wait lists alone, because activation is what fills them.
TEST_F(SocketTest, ConnectBeforeTheRunNeedsNoAttemptAtStart) {
  Silence quiet;
  const int port = freeLoopbackPort(1);
  SocketWorld world({spec("Early", 1, 1, port), spec("Off", 1, 1, freeLoopbackPort(1))});
  // Set on the definition before makeNetwork(), which builds the sockets from the definitions.
  world.definition("Off")->disabled = 1;
  Cv_Network* net = world.makeNetwork();
  TestSocket* early = world.socket(net, "Early");
  TestSocket* off = world.socket(net, "Off");
  net->sockets.connect();
  EXPECT_EQ(early->connected, 1);
  EXPECT_EQ(off->connected, 0) << "disabled";
  EXPECT_EQ(net->sockets.connectList.nbElem(), 0) << "lists untouched";
  early->activate(nullptr, nullptr);
  // The step's start() finds the socket connected already, so it goes to the listen list at once.
  stepUntil(net, 1, [] { return true; });
  EXPECT_EQ(net->sockets.listenList.nbElem(), 1) << "started at the first step";
  delete net;
}

TEST_F(SocketTest, SocketsCloseOnStopWhenAskedAndAtTheEndAndReopen) {
  struct Case {
    int closeOnStop;
    int state;
    bool closed;
  };
  // State 8 closes the socket only when the LAN settings ask for it, state 9 in both settings.
  const Case cases[] = {{1, 8, true}, {0, 8, false}, {0, 9, true}, {1, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.closeOnStop << " " << c.state);
    Silence quiet;
    const int port = freeLoopbackPort(1);
    SocketWorld world({spec("Life", 1, 1, port)});
    // Word 2 of the LAN settings is the close-on-stop flag.
    world.definitions.lan.words[2] = static_cast<int16_t>(c.closeOnStop);
    Cv_Network* net = world.makeNetwork();
    TestSocket* s = world.socket(net, "Life");
    net->activate(nullptr, nullptr);
    ASSERT_TRUE(stepUntil(net, 5, [&] { return s->connected; }));
    // The state is announced before the deactivation, the order in which this test expects the
    // closing to be decided.
    net->onEngineState(c.state);
    net->deactivate(QUIT);
    EXPECT_EQ(s->handle == INVALID_SOCKET, c.closed);
    EXPECT_EQ(quiet.out().find("Socket Life closed") != std::string::npos, c.closed);
    // The next run opens it again.
    net->activate(nullptr, nullptr);
    // Holds for both outcomes: a closed socket is opened again on the same port, and one that
    // stayed open goes back to the listen list.
    EXPECT_TRUE(stepUntil(net, 5, [&] { return s->connected && net->sockets.listenList.hasElem(s); }));
    RawUdp peer(port);
    // A bare header of 8 bytes, the smallest valid message.
    peer.send(testMessage(7, 8));
    EXPECT_TRUE(stepUntil(net, 200, [&] { return !s->messages.empty(); }));
    delete net;
  }
}

TEST_F(SocketTest, ErrorsArePostedUnderTheSocketsNameWhenItReports) {
  struct Case {
    const char* address;
    int report;
    const char* post;
  };
  // The second address has 26 characters and the socket's address field holds 21 and the
  // terminator, so it must be refused for its length and not cut to fit.
  const Case cases[] = {
      {"10.0.0", 1, "Socket Bad|Bad: Address <10.0.0> is not a dotted IPv4 address!\n"},
      {"10.0.0", 0, ""},
      {"1.2.3.4.5.6.7.8.9.10.11.12", 1,
       "Socket Bad|Bad: Address <1.2.3.4.5.6.7.8.9.10.11.12> is longer than 21 characters!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    Silence quiet;
    LogCapture log;
    PostCapture posts;
    SocketSpec bad = spec("Bad", 1, 1, freeLoopbackPort(1), c.address);
    bad.report = c.report;
    SocketWorld world({bad});
    Cv_Network* net = world.makeNetwork();
    TestSocket* s = world.socket(net, "Bad");
    s->activate(nullptr, nullptr);
    // Only the first of the two steps makes an attempt, as the next one is 31 steps away.
    stepUntil(net, 2, [] { return false; });
    EXPECT_EQ(s->connected, 0);
    std::vector<std::string> got = posts.posts();
    // An empty `post` means that nothing may reach the GUI; the log line below is expected in both
    // cases.
    if (*c.post) {
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got[0], c.post);
    } else {
      EXPECT_TRUE(got.empty());
    }
    EXPECT_NE(log.text().find("Bad: Address <"), std::string::npos) << "always logged";
    delete net;
  }
}

TEST_F(SocketTest, DumpOfTheNetworkAndItsLists) {
  Silence quiet;
  const int port = freeLoopbackPort(1);
  SocketWorld world({spec("Listener", 1, 1, port)});
  Cv_Network* net = world.makeNetwork();
  FILE* f = std::tmpfile();
  // Dumped before activation, when the four lists are empty, and again once the socket listens.
  // Both dumps go to one file, so a single comparison covers them.
  net->dump(f);
  net->activate(nullptr, nullptr);
  // By then the socket has connected and moved from the connect list to the listen list.
  stepUntil(net, 3, [] { return false; });
  net->dump(f);
  std::rewind(f);
  std::string text;
  char buf[2048];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  EXPECT_EQ(text,
            "    +++ Network Networks is enabled\n"
            "    *** Socket Manager Lists ***\n"
            "No Connect List\nNo Listen List\nNo Event List\nNo Cycle List\n"
            "    *****************************\n"
            "    +++ Network Networks is enabled\n"
            "    *** Socket Manager Lists ***\n"
            "No Connect List\nListen List (1)\n   Socket: (Listener) is enabled\n"
            "No Event List\nNo Cycle List\n"
            "    *****************************\n");
  delete net;
}

// ---- what a peer may send wrongly --------------------------------------------------------------

TEST_F(SocketTest, BadDatagramsAreDroppedWithOneLine) {
  struct Case {
    const char* what;
    std::vector<unsigned char> datagram;
    const char* line;
  };
  // The bad sizes are written over bytes 4 to 7, the header's size field; type and source stay
  // valid.
  std::vector<unsigned char> small = testMessage(7, 16);
  int32_t four = 4;
  std::memcpy(small.data() + 4, &four, 4);
  std::vector<unsigned char> huge = testMessage(7, 16);
  int32_t big = 1000000000;
  std::memcpy(huge.data() + 4, &big, 4);
  std::vector<unsigned char> longer = testMessage(7, 64);
  // resize() changes the bytes sent but not the header, which still announces 64.
  longer.resize(100);
  std::vector<unsigned char> shorter = testMessage(7, 64);
  shorter.resize(40);
  const Case cases[] = {
      {"a size below 8", small, "a datagram of 16 bytes announcing 4 is dropped"},
      {"a size beyond every datagram", huge, "a datagram of 16 bytes announcing 1000000000"},
      {"a datagram longer than its size", longer, "a datagram of 100 bytes announcing 64"},
      {"a datagram shorter than its size", shorter, "a datagram of 40 bytes announcing 64"},
      {"a datagram shorter than a header", {1, 2, 3}, "a datagram of 3 bytes"},
      {"an empty datagram", {}, "a datagram of 0 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Silence quiet;
    LogCapture log;
    const int port = freeLoopbackPort(1);
    SocketWorld world({spec("Guard", 1, 1, port)});
    Cv_Network* net = world.makeNetwork();
    TestSocket* in = world.socket(net, "Guard");
    in->activate(nullptr, nullptr);
    ASSERT_TRUE(stepUntil(net, 5, [&] { return in->connected; }));
    RawUdp peer(port);
    peer.send(c.datagram);
    peer.send(c.datagram);
    // It arrives only if reading goes on after a drop. Being the single message delivered, it also
    // shows that neither bad datagram reached get().
    peer.send(testMessage(5, 12));   // a good one behind them
    ASSERT_TRUE(stepUntil(net, 300, [&] { return !in->messages.empty(); }));
    EXPECT_EQ(in->messages.size(), 1u);
    EXPECT_EQ(in->messages[0], testMessage(5, 12));
    const std::string text = log.text();
    EXPECT_NE(text.find(std::string("Socket Guard: ") + c.line), std::string::npos) << text;
    // Two in the same second: one line (a second one would say how many it stands for).
    EXPECT_LE(log.count("Socket Guard: a datagram"), 2);
    delete net;
  }
}

// A peer that floods the socket must not flood the log. The first refusal of a second is written,
// and the rest are counted for the next line.
TEST_F(SocketTest, RefusalsAreCountedOnTheNextSecondsLine) {
  Silence quiet;
  LogCapture log;
  const int port = freeLoopbackPort(1);
  SocketWorld world({spec("Noisy", 1, 1, port)});
  Cv_Network* net = world.makeNetwork();
  TestSocket* in = world.socket(net, "Noisy");
  in->activate(nullptr, nullptr);
  ASSERT_TRUE(stepUntil(net, 5, [&] { return in->connected; }));
  RawUdp peer(port);
  for (int i = 0; i < 50; i++) peer.send({1, 2, 3});
  stepUntil(net, 100, [] { return false; });
  // Of the 50 refused datagrams one is written and 49 are only counted.
  EXPECT_EQ(log.count("Socket Noisy: a datagram of 3 bytes"), 1);
  // A second later the next one says how many were not written.
  struct timespec pause = {1, 100000000};
  // Waits 1.1 seconds, so the next refusal falls in a later second and may be written.
  nanosleep(&pause, nullptr);
  peer.send({1, 2, 3});
  stepUntil(net, 50, [&] { return log.count("Socket Noisy: a datagram of 3 bytes") == 2; });
  EXPECT_EQ(log.count("Socket Noisy: a datagram of 3 bytes"), 2);
  EXPECT_NE(log.text().find("(49 more since the last line)"), std::string::npos) << log.text();
  delete net;
}

// TCP has no message borders, so the server must put messages together from whatever pieces
// arrive, and split pieces that hold more than one.
TEST_F(SocketTest, AStreamKeepsAMessageCutAcrossSteps) {
  Silence quiet;
  const int port = freeLoopbackPort(0);
  SocketWorld world({spec("Stream", 0, 1, port)});
  Cv_Network* net = world.makeNetwork();
  TestSocket* server = world.socket(net, "Stream");
  server->activate(nullptr, nullptr);
  // The server has to listen before the client's single connect is made.
  stepUntil(net, 1, [] { return true; });
  RawTcp client(port);
  ASSERT_TRUE(client.connected);
  // The accept comes with the next attempt, 31 steps after the first, so 40 steps cover it.
  ASSERT_TRUE(stepUntil(net, 40, [&] { return server->connected; }));
  std::vector<unsigned char> msg = testMessage(7, 300);
  // 3 bytes of header, then the rest of the header and part of the body, then the end.
  const size_t cuts[] = {0, 3, 120, 300};
  for (int i = 0; i < 3; i++) {
    client.send(msg, cuts[i], cuts[i + 1] - cuts[i]);
    // The steps between the pieces let the server read each one by itself, so the cuts are real.
    stepUntil(net, 5, [] { return false; });
    if (i < 2) {
      EXPECT_TRUE(server->messages.empty()) << "not whole after piece " << i;
    }
  }
  ASSERT_TRUE(stepUntil(net, 50, [&] { return !server->messages.empty(); }));
  EXPECT_EQ(server->messages[0], msg);
  // Two messages in one piece: both, in order.
  std::vector<unsigned char> two = testMessage(8, 20);
  // Nine bytes: the header and a single byte of body.
  std::vector<unsigned char> three = testMessage(9, 9);
  std::vector<unsigned char> both(two);
  both.insert(both.end(), three.begin(), three.end());
  // 29 bytes in one send, where only the size of 20 in the first header tells where the second
  // message begins.
  client.send(both);
  ASSERT_TRUE(stepUntil(net, 50, [&] { return server->messages.size() == 3; }));
  EXPECT_EQ(server->messages[1], two);
  EXPECT_EQ(server->messages[2], three);
  delete net;
}

// After a wrong size the start of the next message in a stream can't be found, so the connection
// is given up. The server must then serve another client on the same port.
TEST_F(SocketTest, ALyingStreamHeaderDropsThePeerAndTheServerWaitsAgain) {
  struct Case {
    const char* what;
    int32_t size;
  };
  // A size of 0 is not sent: it marks the case in which the peer closes without a word.
  const Case cases[] = {{"below 8", 3},
                        {"above the stream cap", NET_TCP_MESSAGE_MAX + 1},
                        {"negative", -20},
                        {"no header: the peer leaves", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Silence quiet;
    LogCapture log;
    const int port = freeLoopbackPort(0);
    SocketWorld world({spec("Srv", 0, 1, port)});
    Cv_Network* net = world.makeNetwork();
    TestSocket* server = world.socket(net, "Srv");
    server->activate(nullptr, nullptr);
    stepUntil(net, 1, [] { return true; });
    {
      RawTcp liar(port);
      ASSERT_TRUE(liar.connected);
      ASSERT_TRUE(stepUntil(net, 40, [&] { return server->connected; }));
      // The listening socket was closed at accept: nobody else can connect now.
      RawTcp second(port);
      EXPECT_FALSE(second.connected);
      if (c.size != 0) {
        std::vector<unsigned char> header = testMessage(7, 8);
        std::memcpy(header.data() + 4, &c.size, 4);
        liar.send(header);
      } else {
        netClose(liar.s);
        // Keeps the destructor from closing the old handle number a second time, when it may
        // belong to another socket.
        liar.s = INVALID_SOCKET;
      }
      ASSERT_TRUE(stepUntil(net, 50, [&] { return !server->connected; }));
      EXPECT_NE(log.text().find(c.size ? "the peer's header lies" : "the peer closed the stream"),
                std::string::npos);
    }
    // Back at accept: the next client is served.
    stepUntil(net, 35, [] { return false; });
    RawTcp honest(port);
    ASSERT_TRUE(honest.connected);
    // Leaves room for two more attempts of the server, 31 steps apart.
    ASSERT_TRUE(stepUntil(net, 70, [&] { return server->connected; }));
    honest.send(testMessage(7, 12));
    ASSERT_TRUE(stepUntil(net, 50, [&] { return !server->messages.empty(); }));
    EXPECT_EQ(server->messages[0], testMessage(7, 12));
    delete net;
  }
}

// A raw send carries no header, and its size is not bound by the message cap: the 3 MB here are
// three times NET_TCP_MESSAGE_MAX.
TEST_F(SocketTest, RawTcpSendsLoopUntilEveryByteIsOut) {
  Silence quiet;
  const int port = freeLoopbackPort(0);
  SOCKET listener = netOpen(0);
  sockaddr_in at{};
  netMakeAddress(&at, htonl(INADDR_LOOPBACK), port);
  // Listening before the client is activated, so that its first attempt connects and the 3 steps
  // below are enough.
  ASSERT_EQ(netBind(listener, at), 0);
  ASSERT_EQ(netListen(listener, 1), 0);
  SocketWorld world({spec("Big", 0, 0, port)});
  Cv_Network* net = world.makeNetwork();
  TestSocket* client = world.socket(net, "Big");
  client->activate(nullptr, nullptr);
  ASSERT_TRUE(stepUntil(net, 3, [&] { return client->connected; }));
  SOCKET peer = netAccept(listener);
  ASSERT_NE(peer, INVALID_SOCKET);
  // A reader drains the peer while the blocking send goes on.
  std::vector<char> data(3 << 20);
  // The value changes from one byte to the next, so lost or misplaced bytes show in the
  // comparison.
  for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<char>(i * 7);
  std::string got;
  // The send blocks once the socket buffers are full, so the reading needs its own thread; on this
  // one the test would hang.
  std::thread reader([&] {
    char buf[65536];
    while (got.size() < data.size()) {
      long n = netRecv(peer, buf, sizeof buf);
      // A closed stream or an error ends the reader, and the comparison below then fails on the
      // missing bytes.
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
  });
  EXPECT_EQ(client->send(data.data(), static_cast<int>(data.size())), 1);
  // `got` is written by the reader thread and may be looked at only after the join.
  reader.join();
  EXPECT_EQ(got, std::string(data.begin(), data.end()));
  // A message announcing more than a stream takes is not sent.
  std::vector<unsigned char> tooBig = testMessage(7, 8);
  int32_t size = NET_TCP_MESSAGE_MAX + 1;
  std::memcpy(tooBig.data() + 4, &size, 4);
  // The buffer holds just 8 bytes while its header announces 1048577, so the refusal must come
  // before the body is read.
  EXPECT_EQ(client->send(reinterpret_cast<MsgData*>(tooBig.data())), 0);
  netClose(peer);
  netClose(listener);
  delete net;
}

}  // namespace
