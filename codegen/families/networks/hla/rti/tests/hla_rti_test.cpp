// Generated federates on a real RTI: the fixture "hla_federate" generated in the standard RTI
// dialect for IEEE 1516-2010 (kind 3) and HLA 1.3 (kind 2), built with its CMake file's
// CORVANE_RTI_* variables pointed at an installed OpenRTI (CRV_HLA_RTI_ROOT) and run as two
// engines in one federation on the RTI's own server, rtinode: both join, publish and subscribe,
// register their rover and discover the other's, reflect each other's attribute updates with
// the values sent (a float and an integer, big-endian as the object model declares them),
// one receives the interaction the other sends, time advances are granted, both resign at the
// end. A class the RTI does not know gives a message and a clean resignation.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "codegen/families/networks/hla/tests/hla_fixture.h"
#include "codegen/tests/support/federate_run.h"
#include "codegen/tests/support/gen_test_env.h"
#include "database/database.h"
#include "database/scenario.h"
#include "networks/hla/fed_item.h"
#include "networks/hla/fed_list.h"
#include "networks/networks.h"
#include "platform/fs.h"
#include "platform/process.h"

namespace {

using hlarun::Federate;

// The installed RTI of CRV_HLA_RTI_ROOT, or "" with the reason.
std::string rtiRoot(std::string* why) {
  const char* root = std::getenv("CRV_HLA_RTI_ROOT");
  const std::string hint =
      " (an installed OpenRTI is needed: configure with -DCRV_HLA_RTI_ROOT=<its prefix>; scripts/install-deps "
      "builds one into $HOME/.cache/corvane/openrti when OPENRTI_SOURCE names its source tarball)";
  if (!root || !*root) {
    *why = "no real HLA RTI: CRV_HLA_RTI_ROOT is not set" + hint;
    return "";
  }
  for (const char* part : {"/bin/rtinode", "/include/rti1516e/RTI/RTI1516.h", "/include/RTI13/RTI.hh",
                           "/lib/librti1516e.so", "/lib/libfedtime1516e.so", "/lib/libRTI-NG.so", "/lib/libFedTime.so"}) {
    FsInfo info;
    if (!fsStat((std::string(root) + part).c_str(), &info)) {
      *why = std::string("no real HLA RTI: CRV_HLA_RTI_ROOT=") + root + " has no " + (part + 1) + hint;
      return "";
    }
  }
  return root;
}

// A free TCP port of the loopback interface.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

// True once something listens on the port.
bool listening(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons((uint16_t)port);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// The RTI's server on a port of the loopback interface, for the life of the object.
class RtiNode {
 public:
  RtiNode(const std::string& root, const std::string& log) {
    port_ = freePort();
    const std::string program = root + "/bin/rtinode";
    const std::string address = "rti://127.0.0.1:" + std::to_string(port_);
    const char* argv[] = {program.c_str(), "-i", address.c_str(), nullptr};
    ProcSpawnOptions options;
    options.outputPath = log.c_str();
    if (port_ == 0 || procSpawn(program.c_str(), argv, &options, &pid_) != 1) return;
    for (int i = 0; i < 100 && !listening(port_); i++) usleep(50000);
  }
  ~RtiNode() {
    if (pid_ > 0) procKillAndReap(pid_);
  }
  bool up() const { return pid_ > 0 && listening(port_); }
  int port() const { return port_; }

 private:
  int port_ = 0;
  int pid_ = 0;
};

std::string rtiData(const char* name) {
  const char* d = std::getenv("CRV_TEST_DATA");
  return std::string(d ? d : ".") + "/" + name;
}

// The fixture for a federation on the RTI at port: its object model, the RTI's address, no
// synchronisation point; the publisher's Aircraft also carries an integer count, both written
// and read through their basic data representation (the API's encoding classes on 1516-2010,
// big-endian bytes by hand on HLA 1.3). With sender, the item "Fire" sends Fire.Event
// (foo = 7.5) instead of receiving it.
hlarun::Edit federationEdit(int kind, int port, bool sender, const std::string& fom) {
  return [kind, port, sender, fom](Database& db) {
    Networks* nets = databaseNetworks(&db);
    if (!nets) return;
    FedList& hla = nets->hla;
    HlaDef& d = hla.def;
    d.fomPath = fom;
    d.rtiHost = "127.0.0.1";
    d.rtiPort = port;
    d.synchronize = 0;
    d.master = 0;
    const bool v13 = kind == 2;
    // The HLA 1.3 time (RTIfedTime, seconds as a double) and the federation's integer time of
    // the 1516-2010 federate do not mix: the HLA 1.3 engine runs without time management.
    if (v13) d.timeRegulating = d.timeConstrained = 0;
    // The 1516-2010 federate prints its grants.
    if (!v13) hla.verbose = 1;
    FedItem* plane = hla.findItem("Plane");
    FedItem* watch = hla.findItem("Watch");
    FedItem* fire = hla.findItem("Fire");
    if (!plane || !watch || !fire) return;
    std::string vars = "    double speed; \n    int count; \n";
    plane->setVariables(&vars[0]);
    hlatest::setSection(plane->findEntryByName("Aircraft"), SomEntry::Code,
                        "  // its own rover (the other federate's is an entity of this engine too)\n"
                        "  entity = getUsedByList()->nbElem() > 0 ? getUsedByList()->get(0) : NULL;\n"
                        "  if (!entity) return 0;\n"
                        "  _pOaircraft->instances.getHandle(entity);\n"
                        "  speed = 20.0;\n"
                        "  count = 7;\n");
    if (v13) hlatest::valuesByHand(db, true);
    // Each federate registers its rover under a name of its own: HLA 1.3 reserves no names.
    if (v13) {
      ScnRep* scenario = db.findScenario("Basic");
      EntRep* rover = scenario ? scenario->findEntity("rover") : nullptr;
      if (rover) rover->setName("rover13", 0);
    }
    SomEntry* count = hlatest::addEntry(plane, SOM_Attribute, "count", 9001, 1, "HLAinteger32BE");
    hlatest::setSection(count, SomEntry::Code,
                        v13 ? "   { unsigned char _c[4] = {(unsigned char)(count >> 24), (unsigned char)(count >> 16),\n"
                              "                            (unsigned char)(count >> 8), (unsigned char)count};\n"
                              "     attributes->add(_pOaircraft->CountId, (char*)_c, 4); }\n"
                            : "    attributes[cv_amb->_pOaircraft.CountId] = HLAinteger32BE(count).encode();\n");
    SomEntry* seen = hlatest::addEntry(watch, SOM_Attribute, "count", 9002, 1, "HLAinteger32BE");
    hlatest::setSection(seen, SomEntry::Code,
                        v13 ? "      int count = 0;\n"
                              "      if (value.size() == 4) { const unsigned char* _b = (const unsigned char*)value.data();\n"
                              "        count = (int)(((unsigned)_b[0] << 24) | ((unsigned)_b[1] << 16) | ((unsigned)_b[2] << 8) | _b[3]); }\n"
                              "      printf(\"Watch %s count=%d\\n\", entity? entity->getName(): \"?\", count); fflush(stdout);\n"
                            : "      HLAinteger32BE count;\n"
                              "      try { count.decode(value); } catch (rti1516e::EncoderException&) {}\n"
                              "      printf(\"Watch %s count=%d\\n\", entity? entity->getName(): \"?\", count.get()); fflush(stdout);\n");
    if (sender) {
      fire->setDirection(0);
      fire->rate.setPeriod(10.0f);
      for (int i = 0; i < fire->entryCount(); i++) {
        SomEntry* e = fire->entry(i);
        e->publish = 1;
        e->subscribe = 0;
      }
      hlatest::setSection(fire->findEntryByName("Event"), SomEntry::Code, "  return 1;\n");
      hlatest::setSection(fire->findEntryByName("foo"), SomEntry::Code,
                          "    parameters[cv_amb->_pIevent.FooId] = HLAfloat64BE(7.5).encode();\n");
    }
    hla.rebuildClassList();
  };
}

std::vector<std::string> rtiBuild(const std::string& root, int kind) {
  if (kind == 2)
    return {"-DCORVANE_RTI_INCLUDE=" + root + "/include/RTI13",
            "-DCORVANE_RTI_LIBRARIES=" + root + "/lib/libRTI-NG.so;" + root + "/lib/libFedTime.so"};
  return {"-DCORVANE_RTI_INCLUDE=" + root + "/include/rti1516e",
          "-DCORVANE_RTI_LIBRARIES=" + root + "/lib/librti1516e.so;" + root + "/lib/libfedtime1516e.so"};
}

class HlaRealRti : public testing::Test {
 protected:
  void SetUp() override {
    root = rtiRoot(&why);
    ASSERT_FALSE(root.empty()) << why;
    scratch = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/hla_rti_" + std::to_string(getpid());
    fsMakeDirs(scratch.c_str());
    node = std::make_unique<RtiNode>(root, scratch + "/rtinode.txt");
    ASSERT_TRUE(node->up()) << "rtinode did not start on port " << node->port();
  }
  void TearDown() override {
    node.reset();
    fsRemoveTree(scratch.c_str());
  }
  std::string root, why, scratch;
  std::unique_ptr<RtiNode> node;
};

// The two federates' course: both ready (each waited for in turn, so that each run's control
// block is its own), both started, run past 3 s of simulation, stopped and ended.
TEST_F(HlaRealRti, FederationOfTwoGeneratedEngines) {
  Federate evolved(3, "hla_federate", federationEdit(3, node->port(), true, rtiData("corvane_fom.xml")));
  evolved.setScratchName("hla_rti_k3");
  ASSERT_TRUE(evolved.build({"--standard-rti"}, rtiBuild(root, 3))) << evolved.why();
  // The HLA 1.3 federate's FED file is put in place once it is built: the design side's
  // object model document does not take the FED file's root classes (ObjectRoot,
  // InteractionRoot) without a superclass, the RTI needs them.
  const std::string fed = scratch + "/corvane_fom.fed";
  Federate second(2, "hla_federate", federationEdit(2, node->port(), false, fed));
  second.setScratchName("hla_rti_k2");
  ASSERT_TRUE(second.build({"--standard-rti"}, rtiBuild(root, 2))) << second.why();
  std::ofstream(fed, std::ios::binary) << gentest::readAll(rtiData("corvane_fom.fed"));

  ASSERT_TRUE(evolved.start()) << evolved.why();
  ASSERT_TRUE(evolved.waitIdle()) << evolved.why();
  ASSERT_TRUE(second.start()) << second.why();
  ASSERT_TRUE(second.waitIdle()) << second.why();
  ASSERT_TRUE(evolved.startSimulation()) << evolved.why();
  ASSERT_TRUE(second.startSimulation()) << second.why();
  ASSERT_TRUE(evolved.runUntil(3.0f)) << evolved.why();
  ASSERT_TRUE(second.runUntil(3.0f)) << second.why();
  ASSERT_TRUE(evolved.stopSimulation()) << evolved.why();
  ASSERT_TRUE(second.stopSimulation()) << second.why();
  ASSERT_TRUE(evolved.quit()) << evolved.why();
  ASSERT_TRUE(second.quit()) << second.why();
  const std::string a = evolved.output(), b = second.output();
  for (const std::string* out : {&a, &b}) {
    EXPECT_NE(out->find("Joined Federation"), std::string::npos) << *out;
    EXPECT_NE(out->find("Having discovered: "), std::string::npos) << *out;
    EXPECT_NE(out->find(" speed=20.0\n"), std::string::npos) << *out;
    EXPECT_NE(out->find(" count=7\n"), std::string::npos) << *out;
    EXPECT_NE(out->find("Federation left!"), std::string::npos) << *out;
    EXPECT_EQ(out->find("NameNotFound"), std::string::npos) << *out;
  }
  EXPECT_NE(b.find("Fire.Event foo=7.5\n"), std::string::npos) << b;
  EXPECT_NE(a.find("Enable time regulation"), std::string::npos) << a;
  EXPECT_NE(a.find("Time Advance Granted to: "), std::string::npos) << a;
}

// A class the object model does not have: the look-up is refused (NameNotFound), the federate
// says which class, resigns and leaves the federation; the engine runs on and ends cleanly,
// on both APIs.
TEST_F(HlaRealRti, AClassTheRtiDoesNotKnowLeavesTheFederationCleanly) {
  for (int kind : {3, 2}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const std::string fed = scratch + "/refused.fed";
    const hlarun::Edit base = federationEdit(kind, node->port(), false, kind == 2 ? fed : rtiData("corvane_fom.xml"));
    Federate f(kind, "hla_federate", [base](Database& db) {
      base(db);
      FedList& hla = databaseNetworks(&db)->hla;
      FedItem* watch = hla.findItem("Watch");
      SomEntry* cls = watch ? watch->findEntryByName("Aircraft") : nullptr;
      if (cls) cls->setName("Helicopter", 0);
      for (int i = 0; watch && i < watch->entryCount(); i++)
        if (watch->entry(i)->scope == "Aircraft") watch->entry(i)->scope = "Helicopter";
      hla.rebuildClassList();
    });
    f.setScratchName("hla_rti_refused_k" + std::to_string(kind));
    ASSERT_TRUE(f.build({"--standard-rti"}, rtiBuild(root, kind))) << f.why();
    if (kind == 2) std::ofstream(fed, std::ios::binary) << gentest::readAll(rtiData("corvane_fom.fed"));
    ASSERT_TRUE(f.start()) << f.why();
    ASSERT_TRUE(f.wholeRun(1.0f)) << f.why();
    const std::string out = f.output();
    EXPECT_NE(out.find("Helicopter: NameNotFound!"), std::string::npos) << out;
    EXPECT_NE(out.find("Helicopter: not known to the RTI, nothing published or subscribed"), std::string::npos) << out;
    EXPECT_NE(out.find("Cannot publish or subscribe: leaving the federation"), std::string::npos) << out;
    EXPECT_NE(out.find("Federation left!"), std::string::npos) << out;
  }
}

}  // namespace
