// The recorder behind the RTI doubles: handles by name, failures, scripted and answered callbacks,
// and the script reader's refusals.
#include "doubles/hla/hla_double.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

// The recorder is one shared instance, so it is reset both before and after a test: scripts,
// failure orders, call counts or handles left by one test would change what the next one sees.
class Recorder : public ::testing::Test {
 protected:
  void SetUp() override { d.reset(); }
  void TearDown() override { d.reset(); }
  HlaDouble& d = HlaDouble::instance();
};

// Numbers come from one counter shared by the kinds of handle, and a handle is found again by its
// kind and text together. Here the class takes 1, the attribute 2, the repeated class name gives 1
// again, and the same text asked as an instance takes 3.
TEST_F(Recorder, OneNameOneHandleNumberedInTheOrderAsked) {
  EXPECT_EQ(d.handle(HlaHandleKind::ObjectClass, "HLAobjectRoot.Aircraft"), 1u);
  EXPECT_EQ(d.handle(HlaHandleKind::Attribute, "HLAobjectRoot.Aircraft.speed"), 2u);
  EXPECT_EQ(d.handle(HlaHandleKind::ObjectClass, "HLAobjectRoot.Aircraft"), 1u);
  // The same text for another kind of handle is another handle.
  EXPECT_EQ(d.handle(HlaHandleKind::Instance, "HLAobjectRoot.Aircraft"), 3u);
  // A name nobody asked for has number 0, which is never given out because numbering starts at 1.
  // nameOf(0) therefore reads "none", and a number not yet given out, such as 99, is shown as
  // "#99" rather than failing.
  EXPECT_EQ(d.knownHandle(HlaHandleKind::InteractionClass, "Fire"), 0u);
  EXPECT_EQ(d.nameOf(2), "HLAobjectRoot.Aircraft.speed");
  EXPECT_EQ(d.nameOf(0), "none");
  EXPECT_EQ(d.nameOf(99), "#99");
}

TEST_F(Recorder, FailuresCountDownOrHoldAlways) {
  // With a count of 2 the failure is used up by the two calls that get it, and the third call goes
  // through. The order below has no count and holds until it is replaced.
  d.failOn("joinFederationExecution", "RTIinternalError", 2);
  d.failOn("createFederationExecution", "FederationExecutionAlreadyExists");
  EXPECT_EQ(d.failureFor("joinFederationExecution"), "RTIinternalError");
  EXPECT_EQ(d.failureFor("joinFederationExecution"), "RTIinternalError");
  EXPECT_EQ(d.failureFor("joinFederationExecution"), "");
  for (int i = 0; i < 3; i++) EXPECT_EQ(d.failureFor("createFederationExecution"), "FederationExecutionAlreadyExists");
  // A new order for the same method replaces the old one; the count of 0 lifts the standing
  // failure.
  d.failOn("createFederationExecution", "", 0);
  EXPECT_EQ(d.failureFor("createFederationExecution"), "");
}

TEST_F(Recorder, AnswersAndDelayedScriptsBecomePendingOnTheirCall) {
  HlaCallback discover;
  discover.kind = HlaCallback::Discover;
  discover.name = "Aircraft";
  discover.instance = "A-1";
  // The 2 counts calls of the method as noteCall sees them. The single update before the first
  // takePending leaves the discovery waiting, and the second update makes it due.
  d.scriptAfter("updateAttributeValues", 2, discover);
  // Refusals are counted too: the first reservation (A-1) fails and the next one (A-2) succeeds.
  d.refuseReservations(1);
  d.noteCall("reserveObjectInstanceName", "A-1");
  d.noteCall("reserveObjectInstanceName", "A-2");
  d.noteCall("updateAttributeValues");
  // The third argument is the requested time, which the answering grant carries back unchanged.
  d.noteCall("timeAdvanceRequest", "", 2.5);
  std::vector<HlaCallback> due = d.takePending();
  // Two reservation answers and one grant, in the order of the calls that caused them. The
  // scripted discovery is not among them yet.
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[0].kind, HlaCallback::ReservationFailed);
  EXPECT_EQ(due[0].name, "A-1");
  EXPECT_EQ(due[1].kind, HlaCallback::ReservationSucceeded);
  EXPECT_EQ(due[1].name, "A-2");
  EXPECT_EQ(due[2].kind, HlaCallback::Grant);
  EXPECT_EQ(due[2].time, 2.5);
  // takePending hands the callbacks over and empties the queue, so nothing is delivered twice.
  EXPECT_TRUE(d.takePending().empty());
  d.noteCall("updateAttributeValues");
  due = d.takePending();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].instance, "A-1");
  // With answers off, a request that would otherwise be answered by itself leaves nothing pending.
  d.setAnswers(false);
  d.noteCall("registerFederationSynchronizationPoint", "ready");
  EXPECT_TRUE(d.takePending().empty());
}

TEST_F(Recorder, ScriptOrdersAndValues) {
  std::string error;
  // The script mixes comment, blank and CRLF-ended lines on purpose: were the carriage return
  // kept, the count on the "fail" line would not read as 1. An order without "after" is pending as
  // soon as the script is read, while "after" without a number waits for the first call of its
  // method.
  ASSERT_TRUE(d.parseScript("# a comment\n"
                            "\n"
                            "fail joinFederationExecution RTIinternalError 1\r\n"
                            "refuse-reservations 2\n"
                            "discover HLAobjectRoot.Aircraft Aircraft-7\n"
                            "after evokeMultipleCallbacks#3 reflect Aircraft-7 speed=double:12.5 tag=hex:00ff "
                            "fast=float64be:20 count=int32be:-2\n"
                            "after updateAttributeValues receive Fire.Event foo=text:hi\n"
                            "after timeAdvanceRequest grant 4\n",
                            "script", &error))
      << error;
  EXPECT_EQ(d.failureFor("joinFederationExecution"), "RTIinternalError");
  EXPECT_EQ(d.failureFor("joinFederationExecution"), "");
  std::vector<HlaCallback> due = d.takePending();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].kind, HlaCallback::Discover);
  EXPECT_EQ(due[0].name, "HLAobjectRoot.Aircraft");
  EXPECT_EQ(due[0].instance, "Aircraft-7");
  // "#3" means the third call, so two calls must still give nothing.
  d.noteCall("evokeMultipleCallbacks");
  d.noteCall("evokeMultipleCallbacks");
  EXPECT_TRUE(d.takePending().empty());
  d.noteCall("evokeMultipleCallbacks");
  due = d.takePending();
  ASSERT_EQ(due.size(), 1u);
  ASSERT_EQ(due[0].values.size(), 4u);
  const double speed = 12.5;
  EXPECT_EQ(due[0].values[0].first, "speed");
  // "double:" keeps this machine's own byte order, so the expected text is the memory of a local
  // double.
  EXPECT_EQ(due[0].values[0].second, std::string(reinterpret_cast<const char*>(&speed), 8));
  // The length is given because the first byte is zero and would otherwise end the string.
  EXPECT_EQ(due[0].values[1].second, std::string("\0\xff", 2));
  // The object model's big-endian representations, whatever this machine's order.
  EXPECT_EQ(due[0].values[2].second, std::string("\x40\x34\0\0\0\0\0\0", 8));
  // -2 in two's complement is fffffffe, highest byte first.
  EXPECT_EQ(due[0].values[3].second, std::string("\xff\xff\xff\xfe", 4));
  d.noteCall("updateAttributeValues");
  due = d.takePending();
  ASSERT_EQ(due.size(), 1u);
  // "text:" adds a closing zero byte, so "hi" becomes three bytes and a federate can read it as a
  // C string.
  EXPECT_EQ(due[0].values[0].second, std::string("hi\0", 3));
  // "refuse-reservations 2" covers the first two of these calls; the third is granted although the
  // name is the same.
  d.noteCall("reserveObjectInstanceName", "x");
  d.noteCall("reserveObjectInstanceName", "x");
  d.noteCall("reserveObjectInstanceName", "x");
  due = d.takePending();
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[1].kind, HlaCallback::ReservationFailed);
  EXPECT_EQ(due[2].kind, HlaCallback::ReservationSucceeded);
}

TEST_F(Recorder, AMalformedLineRefusesTheWholeScript) {
  struct Case {
    const char* line;
    const char* why;
  };
  // Each line breaks one rule of the reader, paired with the exact reason it must give. 4294967296
  // is 2 to the 32nd, just too large for any 32-bit integer.
  const Case cases[] = {
      {"fail joinFederationExecution", "fail <method> <exception> [times]"},
      {"fail join RTIinternalError many", "fail <method> <exception> [times]"},
      {"refuse-reservations", "refuse-reservations <n>"},
      {"discover Aircraft", "discover <class> <instance>"},
      {"reflect A-1 speed", "a value is <name>=<kind>:<value>, not \"speed\""},
      {"reflect A-1 speed=hex:abc", "odd number of hexadecimal digits in \"speed=hex:abc\""},
      {"reflect A-1 speed=hex:zz", "not a hexadecimal digit in \"speed=hex:zz\""},
      {"receive Fire foo=double:x", "not a number in \"foo=double:x\""},
      {"receive Fire foo=float:1", "a value is hex:, double:, float64be:, int32be: or text:, not \"foo=float:1\""},
      {"receive Fire foo=int32be:1.5", "not a 32-bit integer in \"foo=int32be:1.5\""},
      {"receive Fire foo=int32be:4294967296", "not a 32-bit integer in \"foo=int32be:4294967296\""},
      {"after evokeMultipleCallbacks#0 grant 1", "after <method>#<n>: n is 1 or more"},
      {"after evokeMultipleCallbacks", "after <method>[#<n>] <callback> ..."},
      {"grant soon", "grant <time>"},
      {"explode now", "unknown order \"explode\""},
  };
  for (const Case& c : cases) {
    d.reset();
    std::string error;
    // The bad line comes third, behind two good orders. That fixes the line number in the message
    // at 3 and shows that orders read before the mistake are dropped with it.
    const std::string text = std::string("discover HLAobjectRoot.Aircraft A-1\nfail create RTIinternalError\n") + c.line + "\n";
    EXPECT_FALSE(d.parseScript(text, "s.txt", &error)) << c.line;
    EXPECT_EQ(error, std::string("s.txt:3: ") + c.why) << c.line;
    // Nothing of the refused script is kept.
    EXPECT_TRUE(d.takePending().empty()) << c.line;
    EXPECT_EQ(d.failureFor("create"), "") << c.line;
  }
  std::string error;
  // A file that cannot be opened is reported by its path, without a line number, since nothing was
  // read.
  EXPECT_FALSE(d.loadScript("/nonexistent/script.txt", &error));
  EXPECT_EQ(error, "cannot read the script </nonexistent/script.txt>");
}

TEST_F(Recorder, LogLinesGoToTheLogFileAsTheyCome) {
  // The random number keeps test runs that share a temporary folder from writing to the same file.
  const std::string path = testing::TempDir() + "hla_double_log_" + std::to_string(std::random_device{}()) + ".txt";
  ASSERT_TRUE(d.logTo(path));
  d.record("connect(HLA_IMMEDIATE, \"\")");
  d.record("resignFederationExecution(DELETE_OBJECTS)");
  // This call detaches the file, so the record after it must be missing from the text read below.
  d.logTo("");
  d.record("not in the file");
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "connect(HLA_IMMEDIATE, \"\")\nresignFederationExecution(DELETE_OBJECTS)\n");
  std::remove(path.c_str());
  EXPECT_FALSE(d.logTo("/nonexistent/folder/log.txt"));
}

TEST(HlaTexts, TimesHexAndNarrowing) {
  EXPECT_EQ(hlaTimeText(0), "0");
  EXPECT_EQ(hlaTimeText(1.5), "1.5");
  EXPECT_EQ(hlaTimeText(0.333), "0.333");
  // The value rounds to zero, and the text must then lose its minus sign as well: "0", not "-0".
  EXPECT_EQ(hlaTimeText(-0.0000001), "0");
  EXPECT_EQ(hlaHex("\x01\xab", 2), "01ab");
  // A character that does not fit in one byte becomes a question mark. In the other direction byte
  // e9 must widen to code e9, without its high bit being extended as a sign.
  EXPECT_EQ(hlaNarrow(L"a\x263a"), "a?");
  EXPECT_EQ(hlaWiden("\xe9"), std::wstring(L"\xe9"));
}

}  // namespace
