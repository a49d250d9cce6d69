// DDS topics in the runtime network: a writing and a reading topic derived by hand as
// generated code derives them, exchanging Dds::Track samples over loopback with the test's
// own participant in a child process (dds_peer); the schedule of the topics (activation
// pass, rate, DONE ending the cycle, switched-off topics, events) and the manager's place in
// the network (look-up, snapshot).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/type_codes.h"
#include "engine/control/database_world.h"
#include "engine/entity/cv_scenario.h"
#include "engine/kernel/engine_clock.h"
#include "engine/kernel/generated_entry.h"
#include "engine/kernel/rtc.h"
#include "engine/kernel/snapshot_stream.h"
#include "engine/networks/cv_network.h"
#include "engine/networks/dds/cv_dds.h"
#include "engine/tests/support/engine_run.h"
#include "engine/tests/support/fixture_world.h"
#include "exchange.h"
#include "networks/dds/dds_list.h"
#include "link/link_attach.h"
#include "link/shared_word.h"
#include "networks/networks.h"
#include "platform/environment.h"

extern char** environ;

namespace {

// Keeps the participants of this process and of its children on the loopback interface,
// discovering each other by unicast.
const char* kLoopbackConfig =
    "<CycloneDDS><Domain id=\"any\"><General><Interfaces><NetworkInterface address=\"127.0.0.1\"/>"
    "</Interfaces><AllowMulticast>false</AllowMulticast></General><Discovery>"
    "<ParticipantIndex>auto</ParticipantIndex><MaxAutoParticipantIndex>100</MaxAutoParticipantIndex>"
    "<Peers><Peer address=\"127.0.0.1\"/></Peers></Discovery></Domain></CycloneDDS>";

struct TrackCopy {
  int id = 0;
  double x = 0;
  int count = 0;
  std::string name;
  std::vector<int> path;
};

// A topic as generated code derives it: records its phases; a writer (direction 0) writes a
// fixed track at each tic, a reader takes and keeps what arrives. `done` makes tic end.
class TestTopic : public Cv_DdsTopic {
 public:
  using Cv_DdsTopic::Cv_DdsTopic;
  int init(int phase, MData*) override {
    phases.push_back(phase);
    if (phase == INIT && exchange) {
      if (def && def->direction == 1) createReader(&Dds_Track_desc);
      else createWriter(&Dds_Track_desc);
    }
    return 0;
  }
  int tic() override {
    tics++;
    if (exchange && writer > 0) {
      int32_t path[3] = {1, 2, 3};
      Dds_Track t{};
      t.id = 7;
      t.x = 1.5;
      t.count = tics;
      t.name = const_cast<char*>("drone \"one\"");
      t.path._length = t.path._maximum = 3;
      t.path._buffer = path;
      write(&t);
    }
    if (exchange && reader > 0) {
      takeEach([this](const void* sample) {
        const Dds_Track* s = static_cast<const Dds_Track*>(sample);
        TrackCopy c{s->id, s->x, s->count, s->name ? s->name : "", {}};
        for (uint32_t k = 0; k < s->path._length; k++) c.path.push_back(s->path._buffer[k]);
        std::printf("%s: id=%d x=%.2f name=%s\n", getName(), c.id, c.x, c.name.c_str());
        got.push_back(c);
      });
    }
    return quit ? QUIT : done ? DONE : AGAIN;
  }
  int react(Event*) override {
    reacts++;
    return 0;
  }

  bool exchange = false;
  bool done = false, quit = false;
  int tics = 0, reacts = 0;
  std::vector<int> phases;
  std::vector<TrackCopy> got;
};

struct TopicSpec {
  std::string name;
  std::string identifier;
  int direction = 0;
  int disabled = 0;
  float rate = 1;   // base ticks
};

std::vector<DdsTopicTbl> topicTable;

const DdsTopicTbl* testTopicTable() { return topicTable.data(); }
Cv_DdsTopic* createTestTopic(int id) {
  for (const DdsTopicTbl& row : topicTable)
    if (row.valid && row.id == id) return new TestTopic(id);
  return nullptr;
}
Cv_TopicMgrBase* createTestDdsMgr() { return new Cv_DdsMgr; }

// The topic definitions in a networks container and the generated entry over them.
class TopicWorld {
 public:
  explicit TopicWorld(const std::vector<TopicSpec>& specs, bool withManager = true) {
    topicTable.clear();
    int id = 700;
    for (const TopicSpec& s : specs) {
      Topic* d = definitions.dds.create(0, 0, s.name.c_str());
      d->id = ++id;
      d->identifier = s.identifier;
      d->direction = static_cast<int16_t>(s.direction);
      d->disabled = static_cast<int16_t>(s.disabled);
      d->rate.period = s.rate;
      d->rate.mode = 0;
      if (s.disabled) continue;   // a switched-off topic has no row
      DdsTopicTbl row{1, id, {0}};
      std::snprintf(row.name, sizeof row.name, "%s", s.name.c_str());
      topicTable.push_back(row);
    }
    topicTable.push_back(DdsTopicTbl{0, 0, {0}});
    if (withManager) table.createDdsMgr = createTestDdsMgr;
    table.getDdsTopicTbl = testTopicTable;
    table.createDdsTopic = createTestTopic;
    cvSetGenerated(&table);
  }
  ~TopicWorld() { cvSetGenerated(nullptr); }
  Cv_Network* makeNetwork() {
    auto* net = new Cv_Network(0);
    net->build(&definitions);
    return net;
  }
  static TestTopic* topic(Cv_Network* net, const char* name) {
    return static_cast<TestTopic*>(net->find(TT_Topic, name));
  }

  Networks definitions;
  GeneratedEngine table;
};

class Peer {
 public:
  Peer(const std::string& readTopic, const std::string& writeTopic) {
    out_ = std::string("/tmp/dds_peer_") + std::to_string(getpid()) + ".out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string program = std::string(std::getenv("CRV_BIN_DIR") ? std::getenv("CRV_BIN_DIR") : ".") + "/dds_peer";
    std::vector<std::string> args = {program, readTopic, writeTopic, "20"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    spawned_ = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Peer() {
    if (spawned_ && !waited_) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::remove(out_.c_str());
  }
  bool spawned() const { return spawned_; }
  // The exit status once the child ended, -1 while it runs.
  int poll() {
    if (waited_) return status_;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) != pid_) return -1;
    waited_ = true;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
    return status_;
  }
  std::string output() const {
    std::ifstream in(out_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  pid_t pid_ = 0;
  bool spawned_ = false, waited_ = false;
  int status_ = -1;
  std::string out_;
};

}  // namespace

TEST(DdsExchange, AChildParticipantReadsTheWritingTopicAndFeedsTheReadingOne) {
  setenv("CYCLONEDDS_URI", kLoopbackConfig, 1);
  // Names of this run only: other runs on the machine share the domain.
  const std::string tag = std::to_string(getpid());
  const std::string out = "EngineTrack_" + tag, in = "PeerTrack_" + tag;
  TopicWorld world({{"tracks_out", out, 0, 0, 3}, {"tracks_in", in, 1, 0, 1}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  ASSERT_TRUE(net->dds);
  TestTopic* writerTopic = TopicWorld::topic(net.get(), "tracks_out");
  TestTopic* readerTopic = TopicWorld::topic(net.get(), "tracks_in");
  ASSERT_TRUE(writerTopic && readerTopic);
  writerTopic->exchange = readerTopic->exchange = true;
  net->activate(nullptr, nullptr);

  Peer peer(out, in);
  ASSERT_TRUE(peer.spawned()) << "dds_peer could not be started";
  int status = -1;
  for (int i = 0; i < 3000 && status < 0; i++) {
    engineClock.cycle++;
    net->update(i * 0.01);
    usleep(10000);
    status = peer.poll();
  }
  for (int i = 0; i < 20; i++) net->update(0);   // what is still on its way
  const std::string text = peer.output();
  ASSERT_EQ(status, 0) << "the peer did not finish: " << text;
  EXPECT_GT(writerTopic->written, 0);
  // The peer's line of the first sample it read: key, numbers, string and sequence.
  const size_t at = text.find("got id=7 x=1.500 count=");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string line = text.substr(at, text.find('\n', at) - at);
  EXPECT_NE(line.find(" name=drone \"one\" path=1,2,3"), std::string::npos) << line;
  ASSERT_FALSE(readerTopic->got.empty());
  const TrackCopy& c = readerTopic->got.front();
  EXPECT_EQ(c.id, 99);
  EXPECT_EQ(c.x, -2.25);
  EXPECT_EQ(c.count, 7);
  EXPECT_EQ(c.name, "peer");
  EXPECT_EQ(c.path, (std::vector<int>{5, 6}));
  EXPECT_EQ(readerTopic->taken, static_cast<int>(readerTopic->got.size()));
  // The writing topic runs every third step.
  EXPECT_LE(writerTopic->tics, readerTopic->tics / 3 + 1);
}

TEST(DdsTopics, ScheduleLikeThePdus) {
  TopicWorld world({{"a", "", 0, 0, 1}, {"b", "", 0, 0, 2}, {"off", "", 0, 1, 1}});
  std::unique_ptr<Cv_Network> net(world.makeNetwork());
  ASSERT_TRUE(net->dds);
  EXPECT_EQ(net->dds->count(), 2);   // the switched-off topic has no row
  EXPECT_EQ(TopicWorld::topic(net.get(), "off"), nullptr);
  TestTopic* a = TopicWorld::topic(net.get(), "a");
  TestTopic* b = TopicWorld::topic(net.get(), "b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->type, TT_Topic);
  EXPECT_EQ(a->ddsMgr, net->dds);
  net->activate(nullptr, nullptr);
  EXPECT_EQ(std::count(a->phases.begin(), a->phases.end(), INIT), 1);   // the network's reset
  for (int i = 0; i < 6; i++) net->update(0);
  EXPECT_EQ(std::count(a->phases.begin(), a->phases.end(), INIT), 2);   // and the activation pass
  EXPECT_EQ(a->tics, 6);
  EXPECT_EQ(b->tics, 3);
  // DONE ends the cycle; the other topic goes on.
  a->done = true;
  net->update(0);
  for (int i = 0; i < 4; i++) net->update(0);
  EXPECT_EQ(a->tics, 7);
  EXPECT_EQ(b->tics, 6);   // steps 1, 3, 5 ... (a new rate fires at once)
  // An event reaches every topic's react once, whatever the number of its names.
  Event* ev = new Event("Go,Now", T_None, nullptr, nullptr);
  net->dispatchEvent(ev, 0);
  EXPECT_EQ(a->reacts, 1);
  EXPECT_EQ(b->reacts, 1);
  EXPECT_EQ(b->gEvent(), ev);
  ev->release();
  // QUIT (2) ends the cycle and asks the network to stop.
  b->quit = true;
  for (int i = 0; i < 2; i++) net->update(0);
  EXPECT_EQ(net->stopFlag, 1);
  net->deactivate(1);
  EXPECT_NE(std::find(b->phases.begin(), b->phases.end(), STOP), b->phases.end());
}

// The network's record, as a string of bytes.
std::string networkRecord(Cv_Network* net) {
  FILE* f = std::tmpfile();
  SnapshotStream out(f);
  const int ok = net->snapshot(&out);
  std::string bytes;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return ok ? bytes : std::string();
}

int restoreRecord(Cv_Network* net, const std::string& bytes) {
  FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  SnapshotStream in(f);
  const int ok = net->restore(&in);
  std::fclose(f);
  return ok;
}

TEST(DdsTopics, TheSnapshotCarriesTheTopicsOnlyWhenTheEngineHasThem) {
  std::string withTopics, without;
  {
    TopicWorld world({{"a", "", 0, 0, 2}});
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    net->activate(nullptr, nullptr);
    TestTopic* a = TopicWorld::topic(net.get(), "a");
    for (int i = 0; i < 5; i++) net->update(0);
    a->written = 12;
    withTopics = networkRecord(net.get());
    ASSERT_FALSE(withTopics.empty());
    // Restored into a network of the same topics.
    std::unique_ptr<Cv_Network> again(world.makeNetwork());
    ASSERT_TRUE(restoreRecord(again.get(), withTopics));
    TestTopic* b = TopicWorld::topic(again.get(), "a");
    EXPECT_EQ(b->written, 12);
    EXPECT_EQ(b->rate.counter, a->rate.counter);
    EXPECT_EQ(b->rate.runs, a->rate.runs);
    EXPECT_NE(std::find(b->phases.begin(), b->phases.end(), RESTORE), b->phases.end());
    // A record cut short is refused.
    EXPECT_FALSE(restoreRecord(again.get(), withTopics.substr(0, withTopics.size() - 4)));
  }
  {
    TopicWorld world({{"a", "", 0, 0, 2}}, false);   // an engine without the DDS library
    std::unique_ptr<Cv_Network> net(world.makeNetwork());
    EXPECT_EQ(net->dds, nullptr);
    EXPECT_EQ(net->find(TT_Topic, "a"), nullptr);
    without = networkRecord(net.get());
  }
  // An engine without topics keeps the record it had; the topics' part follows it.
  EXPECT_GT(withTopics.size(), without.size());
}

namespace {

// The controller's world over the topic definitions of the running test.
Networks* traceDefinitions = nullptr;
class TopicDatabase : public DatabaseWorld {
 public:
  Networks* networkDefinitions() override { return traceDefinitions; }
};
RuntimeWorld* makeTopicWorld() { return new TopicDatabase; }
Cv_Network* makeTopicNetwork() { return new Cv_Network(0); }
const char* topicRuntimePath() { return std::getenv("CORVANE_RT_DIR"); }
void monitorSetup(Cv_RTC* rtc) {
  rtc->options.asynchronous = 1;
  rtc->options.monitorSwitch = 1;
}

}

// A running topic's traces, watched from the GUI, reach the topic's definition in the design's
// network lists (not a DIS PDU of that name).
TEST(DdsTopics, TracesOfARunningTopicReachItsDefinition) {
  testing::internal::CaptureStdout();
  EngineRun engine;
  envSet("CORVANE_DIR", engine.installDir().c_str());
  envSet("CORVANE_RT_DIR", engine.runtimeDir().c_str());
  engine.writeScenarios({ExportScenario{"Basic", {{"Alpha", 10, 20, true}}, {}, true}});
  TopicWorld world({{"a", "", 0, 0, 1}});
  world.definitions.pdus.create(0, 0, "a");   // a PDU of the same name must stay untouched
  traceDefinitions = &world.definitions;
  world.table.databaseName = "test_world";
  world.table.createWorld = makeTopicWorld;
  world.table.runtimeSetup = monitorSetup;
  world.table.getRuntimePath = topicRuntimePath;
  world.table.scenarioTable = fixtureScenarioTable;
  world.table.createScenario = fixtureCreateScenario;
  world.table.createNetwork = makeTopicNetwork;
  Cv_RTC* rtc = new Cv_RTC;
  rtc->checkMonitor();
  ASSERT_TRUE(rtMonitor.isBound());
  wordStore(&rtc->rtc_shm->sim_mode, RTC_Starting);
  ASSERT_EQ(rtc->tic(), RTC_Starting);
  while (rtMonitor.pop()) {
  }
  rtc->focusKind = 1037;
  rtc->networks->deactivate(QUIT);
  rtc->networks->activate(rtc->startEvent, nullptr);
  for (int i = 0; i < 3; i++) rtc->tic();
  std::vector<MonRecord> started;
  while (const MonRecord* r = rtMonitor.pop())
    if (std::strcmp(r->object, "a") == 0 && r->value == 1) started.push_back(*r);
  endInProcessEngine(rtc);
  traceDefinitions = nullptr;
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_FALSE(started.empty()) << out;
  Topic* topic = world.definitions.dds.findByName("a");
  ASSERT_NE(topic, nullptr);
  // The GUI's routing of a plain trace: the matching object's highlight counts down one.
  DisPdu* pdu = world.definitions.pdus.findByName("a");
  topic->highlight = pdu->highlight = 5;
  EXPECT_EQ(world.definitions.onRuntimeRecord(&started[0], 0), 1);
  EXPECT_EQ(topic->highlight, 4);
  EXPECT_EQ(pdu->highlight, 5);
}
