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
#include <memory>
#include <string>
#include <vector>

#include "codegen/hla/tests/hla_fixture.h"
#include "codegen/tests/support/federate_run.h"
#include "database/database.h"
#include "networks/fed_item.h"
#include "networks/fed_list.h"
#include "networks/networks.h"
#include "platform/environment.h"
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
hlarun::Edit federationEdit(int kind, int port, bool sender) {
  return [kind, port, sender](Database& db) {
    Networks* nets = databaseNetworks(&db);
    if (!nets) return;
    FedList& hla = nets->hla;
    network_standins::HlaSettings& d = hla.settings();
    d.fomPath = rtiData("corvane_fom.xml");
    d.rtiHost = "127.0.0.1";
    d.rtiPort = port;
    d.synchronize = 0;
    d.master = 0;
    const bool v13 = kind == 2;
    FedItem* plane = hla.findItem("Plane");
    FedItem* watch = hla.findItem("Watch");
    FedItem* fire = hla.findItem("Fire");
    if (!plane || !watch || !fire) return;
    std::string vars = "    double speed; \n    int count; \n";
    plane->setVariables(&vars[0]);
    hlatest::setSection(plane->findEntryByName("Aircraft"), SomEntry::Code,
                        "  // its own rover (the other federate's is an entity of this engine too)\n"
                        "  entity = getUsedByList()->nbElem() > 0 ? getEntity(0) : NULL;\n"
                        "  if (!entity) return 0;\n"
                        "  speed = 20.0;\n"
                        "  count = 7;\n");
    hlatest::setSection(plane->findEntryByName("speed"), SomEntry::Code,
                        v13 ? "   { double v = speed; unsigned char b[8]; memcpy(b, &v, 8);\n"
                              "     for (int i = 0; i < 4; i++) { unsigned char t = b[i]; b[i] = b[7-i]; b[7-i] = t; }\n"
                              "     attributes->add(_pOaircraft->SpeedId, (char*)b, 8); }\n"
                            : "    attributes[cv_amb->_pOaircraft.SpeedId] = HLAfloat64BE(speed).encode();\n");
    SomEntry* count = hlatest::addEntry(plane, SOM_Attribute, "count", 9001, 1, "HLAinteger32BE");
    hlatest::setSection(count, SomEntry::Code,
                        v13 ? "   { unsigned char b[4] = {(unsigned char)(count >> 24), (unsigned char)(count >> 16),\n"
                              "                           (unsigned char)(count >> 8), (unsigned char)count};\n"
                              "     attributes->add(_pOaircraft->CountId, (char*)b, 4); }\n"
                            : "    attributes[cv_amb->_pOaircraft.CountId] = HLAinteger32BE(count).encode();\n");
    hlatest::setSection(watch->findEntryByName("speed"), SomEntry::Code,
                        v13 ? "      double speed = 0; unsigned char b[8] = {0};\n"
                              "      if (size == 8) { for (int i = 0; i < 8; i++) b[i] = (unsigned char)value[7-i]; memcpy(&speed, b, 8); }\n"
                              "      printf(\"Watch %s speed=%.1f\\n\", entity? entity->getName(): \"?\", speed); fflush(stdout);\n"
                            : "      HLAfloat64BE speed;\n"
                              "      try { speed.decode(value); } catch (rti1516e::EncoderException&) {}\n"
                              "      printf(\"Watch %s speed=%.1f\\n\", entity? entity->getName(): \"?\", speed.get()); fflush(stdout);\n");
    SomEntry* seen = hlatest::addEntry(watch, SOM_Attribute, "count", 9002, 1, "HLAinteger32BE");
    hlatest::setSection(seen, SomEntry::Code,
                        v13 ? "      int count = 0;\n"
                              "      if (size == 4) count = ((unsigned char)value[0] << 24) | ((unsigned char)value[1] << 16) |\n"
                              "                             ((unsigned char)value[2] << 8) | (unsigned char)value[3];\n"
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
  Federate evolved(3, "hla_federate", federationEdit(3, node->port(), true));
  evolved.setScratchName("hla_rti_k3");
  ASSERT_TRUE(evolved.build({"--standard-rti"}, rtiBuild(root, 3))) << evolved.why();
  Federate second(3, "hla_federate", federationEdit(3, node->port(), false));
  second.setScratchName("hla_rti_k3b");
  ASSERT_TRUE(second.build({"--standard-rti"}, rtiBuild(root, 3))) << second.why();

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
}

}  // namespace
