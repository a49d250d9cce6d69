// The IEEE 1516-2010 double through our API header and the kind-3 adapter, used as a generated
// federate uses them: every call in the log, handles by name, exceptions of the API on request,
// callbacks (scripted and answered) only inside evokeMultipleCallbacks, through the adapter's
// underscore methods.
#include <RTI/RTI1516.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <RTI/time/HLAinteger64TimeFactory.h>

#include <gtest/gtest.h>

#include <chrono>

#include "HlaEvolved/PitchFederateAmbassador.h"
#include "logicaltimedouble.h"
#include "doubles/hla/hla_double.h"

using namespace std;
using namespace rti1516e;

namespace {

// What reached the federate, one line a callback.
class Federate : public BaseFederateAmbassador {
 public:
  // Kept in order of arrival, so a test checks the sequence of callbacks as well as their content.
  vector<string> seen;
  // A copy of the whole map, so that a test can look at the bytes after the callback has returned.
  AttributeHandleValueMap lastReflected;
  ObjectInstanceHandle lastObject;

  void _discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const& theObjectClass,
                               wstring const& theObjectInstanceName) override {
    lastObject = theObject;
    seen.push_back("discover " + hlaNarrow(theObjectClass.toString()) + " " +
                   hlaNarrow(theObjectInstanceName));
  }
  void _removeObjectInstance(ObjectInstanceHandle const& theObject) override {
    seen.push_back("remove " + hlaNarrow(theObject.toString()));
  }
  void _attributesInScope(ObjectInstanceHandle const&, AttributeHandleSet const&) override {}
  void _attributesOutOfScope(ObjectInstanceHandle const&, AttributeHandleSet const&) override {}
  void _timeAdvanceGrant(LogicalTime const& theTime) override {
    HLAinteger64Time t;
    // The assignment works for the integer implementation; a time of another one is refused with
    // InvalidLogicalTime. Tests that provoke a grant to this federate therefore create their
    // federation with HLAinteger64Time.
    t = theTime;
    seen.push_back("grant " + to_string(t.getTime()));
  }
  void _timeRegulationEnabled(LogicalTime const& theTime) override {
    // Uses the time's own text, so unlike the grant above it does not depend on which
    // implementation arrives.
    seen.push_back("regulating at " + hlaNarrow(theTime.toString()));
  }
  void _timeConstrainedEnabled(LogicalTime const&) override { seen.push_back("constrained"); }
  void _objectInstanceNameReservationSucceeded(wstring const& name) override {
    seen.push_back("reserved " + hlaNarrow(name));
  }
  void _objectInstanceNameReservationFailed(wstring const& name) override {
    seen.push_back("refused " + hlaNarrow(name));
  }
  void _synchronizationPointRegistrationSucceeded(wstring const& label) override {
    seen.push_back("registered " + hlaNarrow(label));
  }
  void _synchronizationPointRegistrationFailed(wstring const& label, SynchronizationPointFailureReason) override {
    seen.push_back("not registered " + hlaNarrow(label));
  }
  void _announceSynchronizationPoint(wstring const& label, VariableLengthData const&) override {
    seen.push_back("announced " + hlaNarrow(label));
  }
  void _federationSynchronized(wstring const& label) override {
    seen.push_back("synchronized " + hlaNarrow(label));
  }
  void _receiveInteraction(InteractionClassHandle const& theInteraction, ParameterHandleValueMap const& theParameterValues,
                           VariableLengthData const&) override {
    string line = "receive " + hlaNarrow(theInteraction.toString());
    // Parameters are appended in the map's handle order. The values are read as C strings, so a
    // script must send them as "text:", which ends them with a zero byte.
    for (auto const& p : theParameterValues)
      line += " " + hlaNarrow(p.first.toString()) + "=" + string((const char*)p.second.data());
    seen.push_back(line);
  }
  void _reflectAttributeValues(ObjectInstanceHandle const& theObject, AttributeHandleValueMap const& theAttributeValues,
                               VariableLengthData const&) override {
    lastReflected = theAttributeValues;
    seen.push_back("reflect " + hlaNarrow(theObject.toString()));
  }
};

// Resets the shared recorder around each test and keeps the federate, its ambassador and its
// handle. Tests that need a failure before the join, or another kind of time, set up the
// ambassador themselves instead of calling join().
class Evolved : public ::testing::Test {
 protected:
  void SetUp() override { HlaDouble::instance().reset(); }
  void TearDown() override { HlaDouble::instance().reset(); }
  const vector<string>& log() { return HlaDouble::instance().log(); }
  // Connected and joined as the generated connect does it.
  void join() {
    // The order is fixed: the ambassador, the connection that hands over the federate, the
    // federation and then the join. These four calls are the first four log lines of a test that
    // begins with join().
    RTIambassadorFactory factory;
    rti = factory.createRTIambassador();
    rti->connect(fed, HLA_EVOKED, L"rti://localhost:8989");
    vector<wstring> fom;
    fom.push_back(L"fom/Corvane.xml");
    // The last argument chooses the federation's time implementation. Without it the federation
    // has floating time and would refuse the integer lookahead used further down.
    rti->createFederationExecution(L"Corvane", fom, L"HLAinteger64Time");
    handle = rti->joinFederationExecution(L"drone-123", L"Corvane", fom);
  }
  // Declared before rti on purpose or not, the order counts: members are destroyed in reverse, so
  // the ambassador goes before the federate it was connected to.
  Federate fed;
  unique_ptr<RTIambassador> rti;
  FederateHandle handle;
};

TEST_F(Evolved, EveryCallIsLoggedWithItsArgumentsAndHandlesByName) {
  join();
  ObjectClassHandle aircraft = rti->getObjectClassHandle(L"HLAobjectRoot.Aircraft");
  AttributeHandle speed = rti->getAttributeHandle(aircraft, L"speed");
  InteractionClassHandle fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire.Event");
  ParameterHandle foo = rti->getParameterHandle(fire, L"foo");
  // Asking again gives an equal handle, yet the repeated call still gets its own line in the log.
  EXPECT_EQ(rti->getObjectClassHandle(L"HLAobjectRoot.Aircraft"), aircraft);
  EXPECT_NE(speed.hash(), aircraft.hash());
  EXPECT_TRUE(handle.isValid());
  EXPECT_FALSE(ObjectInstanceHandle().isValid());
  // The handle's text is the class name, a dot and the name asked for, which is how the log below
  // writes it.
  EXPECT_EQ(foo.toString(), L"HLAinteractionRoot.Fire.Event.foo");
  AttributeHandleSet attributes;
  attributes.insert(speed);
  rti->publishObjectClassAttributes(aircraft, attributes);
  rti->subscribeInteractionClass(fire);
  ObjectInstanceHandle a1 = rti->registerObjectInstance(aircraft, L"Aircraft-1");
  AttributeHandleValueMap values;
  const double v = 12.5;
  // The bytes go out as they lie in memory. 12.5 is 4029000000000000, so on a little-endian
  // machine the log shows 0000000000002940.
  values[speed] = VariableLengthData(&v, sizeof(double));
  const char* tag = "entity-3";
  // The tag is sent with its closing zero, but the log shows it as plain text, "entity-3".
  rti->updateAttributeValues(a1, values, VariableLengthData(tag, strlen(tag) + 1));
  LogicalTimeDouble stamp(1.5);
  // 1.5 plus 0.5 is logged as "time 2", without decimals.
  stamp += 0.5;
  rti->updateAttributeValues(a1, values, VariableLengthData(0, 0), stamp);
  ParameterHandleValueMap parameters;
  // Two bytes, the letter and its closing zero, which the log writes as 7800.
  parameters[foo] = VariableLengthData("x", 2);
  rti->sendInteraction(fire, parameters, VariableLengthData(0, 0));
  rti->deleteObjectInstance(a1, VariableLengthData(0, 0));
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->destroyFederationExecution(L"Corvane");
  const vector<string> expected = {
      "createRTIambassador()",
      "connect(HLA_EVOKED, \"rti://localhost:8989\")",
      "createFederationExecution(\"Corvane\", {\"fom/Corvane.xml\"}, \"HLAinteger64Time\")",
      "joinFederationExecution(\"drone-123\", \"Corvane\", \"fom/Corvane.xml\")",
      "getObjectClassHandle(\"HLAobjectRoot.Aircraft\")",
      "getAttributeHandle(HLAobjectRoot.Aircraft, \"speed\")",
      "getInteractionClassHandle(\"HLAinteractionRoot.Fire.Event\")",
      "getParameterHandle(HLAinteractionRoot.Fire.Event, \"foo\")",
      "getObjectClassHandle(\"HLAobjectRoot.Aircraft\")",
      "publishObjectClassAttributes(HLAobjectRoot.Aircraft, {HLAobjectRoot.Aircraft.speed})",
      "subscribeInteractionClass(HLAinteractionRoot.Fire.Event)",
      "registerObjectInstance(HLAobjectRoot.Aircraft, \"Aircraft-1\")",
      "updateAttributeValues(Aircraft-1, {HLAobjectRoot.Aircraft.speed=0000000000002940}, \"entity-3\")",
      "updateAttributeValues(Aircraft-1, {HLAobjectRoot.Aircraft.speed=0000000000002940}, \"\", time 2)",
      "sendInteraction(HLAinteractionRoot.Fire.Event, {HLAinteractionRoot.Fire.Event.foo=7800}, \"\")",
      "deleteObjectInstance(Aircraft-1, \"\")",
      "resignFederationExecution(DELETE_OBJECTS)",
      "destroyFederationExecution(\"Corvane\")",
  };
  EXPECT_EQ(log(), expected);
  // Nothing was evoked, so no callback may have reached the federate.
  EXPECT_TRUE(fed.seen.empty());
}

TEST_F(Evolved, RequestedFailuresThrowTheApisExceptions) {
  HlaDouble& d = HlaDouble::instance();
  // The failures are set before the first call. The one without a count holds for good; the others
  // are used up after one, two and one calls.
  d.failOn("destroyFederationExecution", "FederationExecutionDoesNotExist");
  d.failOn("createFederationExecution", "FederationExecutionAlreadyExists", 1);
  d.failOn("joinFederationExecution", "FederationExecutionDoesNotExist", 2);
  d.failOn("getAttributeHandle", "NameNotFound", 1);
  RTIambassadorFactory factory;
  rti = factory.createRTIambassador();
  // Connecting without an address is allowed, and the log still shows that argument, as an empty
  // text.
  rti->connect(fed, HLA_IMMEDIATE);
  EXPECT_THROW(rti->destroyFederationExecution(L"Corvane"), FederationExecutionDoesNotExist);
  bool exists = false;
  try {
    rti->createFederationExecution(L"Corvane", L"Corvane.xml");
  } catch (rti1516e::FederationExecutionAlreadyExists&) {
    exists = true;
  }
  EXPECT_TRUE(exists);
  int tries = 0;
  bool joined = false;
  // The first two joins throw and the third succeeds, so "tries" ends at 3: once "joined" is true
  // the condition stops before it increments again. The limit of 5 keeps a failure that never ends
  // from looping forever.
  while (!joined && tries++ < 5) {
    try {
      rti->joinFederationExecution(L"drone", L"Corvane");
      joined = true;
    } catch (rti1516e::Exception& e) {
      // In this API what() gives wide text, hence the L on the expected name.
      EXPECT_EQ(e.what(), L"FederationExecutionDoesNotExist");
    }
  }
  EXPECT_EQ(tries, 3);
  ObjectClassHandle aircraft = rti->getObjectClassHandle(L"Aircraft");
  // The exception comes from the failure order and not from the misspelling: the double gives a
  // handle for whatever name it is asked.
  EXPECT_THROW(rti->getAttributeHandle(aircraft, L"spede"), NameNotFound);
  EXPECT_TRUE(rti->getAttributeHandle(aircraft, L"speed").isValid());
  const vector<string> expected = {
      "createRTIambassador()",
      "connect(HLA_IMMEDIATE, \"\")",
      "destroyFederationExecution(\"Corvane\")",
      "  throws FederationExecutionDoesNotExist",
      "createFederationExecution(\"Corvane\", \"Corvane.xml\")",
      "  throws FederationExecutionAlreadyExists",
      "joinFederationExecution(\"drone\", \"Corvane\")",
      "  throws FederationExecutionDoesNotExist",
      "joinFederationExecution(\"drone\", \"Corvane\")",
      "  throws FederationExecutionDoesNotExist",
      "joinFederationExecution(\"drone\", \"Corvane\")",
      "getObjectClassHandle(\"Aircraft\")",
      "getAttributeHandle(Aircraft, \"spede\")",
      "  throws NameNotFound",
      "getAttributeHandle(Aircraft, \"speed\")",
  };
  EXPECT_EQ(log(), expected);
  // A name the API does not know is an internal error of the RTI, saying so.
  d.failOn("enableTimeConstrained", "NoSuchException", 1);
  try {
    rti->enableTimeConstrained();
    // Reached just when the call above did not throw, which would otherwise pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (RTIinternalError& e) {
    EXPECT_EQ(e.what(), L"the RTI double was asked for an unknown exception: NoSuchException");
  }
}

TEST_F(Evolved, CallbacksArriveOnlyInsideEvokeMultipleCallbacks) {
  HlaDouble& d = HlaDouble::instance();
  std::string error;
  // The numbers count calls of evokeMultipleCallbacks, so the script is spread over three of them,
  // and two orders share the third.
  ASSERT_TRUE(d.parseScript("discover HLAobjectRoot.Aircraft Aircraft-7\n"
                            "after evokeMultipleCallbacks#2 reflect Aircraft-7 speed=double:12.5\n"
                            "after evokeMultipleCallbacks#3 receive HLAinteractionRoot.Fire.Event foo=text:bang\n"
                            "after evokeMultipleCallbacks#3 remove Aircraft-7\n",
                            "script", &error))
      << error;
  join();
  ObjectClassHandle aircraft = rti->getObjectClassHandle(L"HLAobjectRoot.Aircraft");
  AttributeHandle speed = rti->getAttributeHandle(aircraft, L"speed");
  // The discovery has been pending since the script was read, but neither the join nor the handle
  // requests may deliver it.
  EXPECT_TRUE(fed.seen.empty());
  // The result says whether this call had a callback to deliver; the fourth call below has none
  // and returns false.
  EXPECT_TRUE(rti->evokeMultipleCallbacks(0.1, 0.2));
  EXPECT_EQ(fed.seen, vector<string>({"discover HLAobjectRoot.Aircraft Aircraft-7"}));
  EXPECT_TRUE(rti->evokeMultipleCallbacks(0.1, 0.2));
  ASSERT_EQ(fed.lastReflected.size(), 1u);
  // The reflected value comes under the handle the federate asked for, with its bytes.
  ASSERT_EQ(fed.lastReflected.count(speed), 1u);
  double v = 0;
  // Copies the bytes into a double instead of casting the pointer, as the buffer's alignment is
  // not known here.
  memcpy(&v, fed.lastReflected[speed].data(), sizeof v);
  EXPECT_EQ(v, 12.5);
  // Both orders for the third call come in this one evoke, in script order: the interaction first,
  // then the removal.
  EXPECT_TRUE(rti->evokeMultipleCallbacks(0.1, 0.2));
  EXPECT_FALSE(rti->evokeMultipleCallbacks(0.1, 0.2));
  EXPECT_EQ(fed.seen, vector<string>({"discover HLAobjectRoot.Aircraft Aircraft-7", "reflect Aircraft-7",
                                      "receive HLAinteractionRoot.Fire.Event HLAinteractionRoot.Fire.Event.foo=bang",
                                      "remove Aircraft-7"}));
  // Takes the last eight lines, which leaves out the join and the handle requests. The log names
  // values as the script does ("speed"), while the federate sees them under the full handle name.
  // 62616e6700 is "bang" with its closing zero.
  EXPECT_EQ(vector<string>(log().end() - 8, log().end()),
            vector<string>({
                "evokeMultipleCallbacks(0.1, 0.2)",
                "  -> discoverObjectInstance(HLAobjectRoot.Aircraft, Aircraft-7)",
                "evokeMultipleCallbacks(0.1, 0.2)",
                "  -> reflectAttributeValues(Aircraft-7, {speed=0000000000002940})",
                "evokeMultipleCallbacks(0.1, 0.2)",
                "  -> receiveInteraction(HLAinteractionRoot.Fire.Event, {foo=62616e6700})",
                "  -> removeObjectInstance(Aircraft-7)",
                "evokeMultipleCallbacks(0.1, 0.2)",
            }));
}

TEST_F(Evolved, TheDoubleAnswersTimeReservationAndSynchronisationRequests) {
  // One refusal: Aircraft-1 is turned down and Aircraft-2 is reserved.
  HlaDouble::instance().refuseReservations(1);
  join();
  HLAinteger64Interval lookahead;
  lookahead = 0.1;  // as the generated reset writes it
  rti->enableTimeRegulation(lookahead);
  rti->enableTimeConstrained();
  rti->reserveObjectInstanceName(L"Aircraft-1");
  rti->reserveObjectInstanceName(L"Aircraft-2");
  // Three wide characters without a closing zero; the size is in bytes, so it depends on the
  // platform's wchar_t.
  VariableLengthData tag(L"123", 3 * sizeof(wchar_t));
  rti->registerFederationSynchronizationPoint(L"ready", tag);
  HLAinteger64Time next(3);
  rti->timeAdvanceRequest(next);
  EXPECT_TRUE(fed.seen.empty());
  // One evoke delivers the seven answers that have piled up, in the order of the requests. The
  // registration of the point gives two of them, its success and its announcement.
  rti->evokeMultipleCallbacks(0.1, 1);
  // The federation counts as synchronized once this federate has reported the point, so that
  // callback belongs to the next evoke.
  rti->synchronizationPointAchieved(L"ready");
  rti->evokeMultipleCallbacks(0.1, 0.2);
  EXPECT_EQ(fed.seen, vector<string>({"regulating at 0", "constrained", "refused Aircraft-1", "reserved Aircraft-2",
                                      "registered ready", "announced ready", "grant 3", "synchronized ready"}));
  HLAinteger64Time galt;
  EXPECT_TRUE(rti->queryGALT(galt));
  // The bound reported is the time last granted, 3.
  EXPECT_EQ(galt.getTime(), 3);
}

TEST_F(Evolved, CallbacksBeforeAFederateIsConnectedAreLoggedAsNotDelivered) {
  HlaCallback grant;
  grant.kind = HlaCallback::Grant;
  grant.time = 1;
  // Pending at once, without waiting for a call.
  HlaDouble::instance().script(grant);
  RTIambassadorFactory factory;
  rti = factory.createRTIambassador();
  // True although nobody received it: the callback was taken from the queue, and the log records
  // it as not delivered.
  EXPECT_TRUE(rti->evokeMultipleCallbacks(0.1, 0.2));
  EXPECT_EQ(log().back(), "  not delivered, no federate ambassador: timeAdvanceGrant(1)");
}

// A federate's waiting loop calls evokeMultipleCallbacks over and over: with nothing due the
// double waits the minimum time, as an RTI does, instead of letting the loop spin.
TEST_F(Evolved, AnEvokeWithNothingDueWaitsItsMinimumTime) {
  // Joining causes no callbacks of its own, so the evoke below finds nothing due.
  join();
  const auto before = chrono::steady_clock::now();
  EXPECT_FALSE(rti->evokeMultipleCallbacks(0.05, 0.2));
  // Checks against 0.045 rather than 0.05 to leave room for timer rounding. The steady clock is
  // used because it does not jump when the system time is set.
  EXPECT_GE(chrono::duration<double>(chrono::steady_clock::now() - before).count(), 0.045);
}

// The time arithmetic the generated runtime step writes, in the federation's integer time, and
// the seconds of logicaltimedouble.h taken from it; the standard's time implementations do not
// mix: an operand of the other one is refused, as by a real RTI's.
TEST(EvolvedTime, RuntimeStepArithmetic) {
  // The starting values are overwritten by plain numbers below, so the step is 0 plus 2, and 5 is
  // greater than 2.
  HLAinteger64Time rtiTime(0);
  HLAinteger64Interval lookahead(333);
  rtiTime = 0;
  lookahead = 2;
  HLAinteger64Time rtcTime(5);
  HLAinteger64Time nextTime(rtiTime);
  nextTime += lookahead;
  ASSERT_TRUE(rtcTime > nextTime);
  // Assigns through the abstract type, as a callback does with the time it is given; the value
  // must still reach the concrete object.
  LogicalTime& granted = rtiTime;
  granted = nextTime;
  EXPECT_EQ(rtiTime.getTime(), 2);
  // Built from the integer time 2, this one can hold fractions: adding 0.5 gives 2.5. It reports
  // the standard's floating implementation, which is why the integer time refuses it below.
  LogicalTimeDouble userTime(rtiTime);
  userTime += 0.5;
  EXPECT_EQ(userTime.getTime(), 2.5);
  EXPECT_EQ(userTime.toString(), L"2.5");
  EXPECT_EQ(userTime.implementationName(), L"HLAfloat64Time");
  LogicalTime& integer = rtiTime;
  EXPECT_THROW(integer = userTime, InvalidLogicalTime);
  EXPECT_THROW(rtiTime += HLAfloat64Interval(0.5), InvalidLogicalTimeInterval);
  // The comparison is run for its exception; the cast drops the result that is not used.
  EXPECT_THROW((void)(rtiTime > userTime), InvalidLogicalTime);
}

// The time implementation is the federation's: named at its creation, else the standard's
// floating time, whose federation refuses an integer lookahead.
TEST_F(Evolved, TimeRegulationTakesOnlyTheFederationsTimeImplementation) {
  RTIambassadorFactory factory;
  rti = factory.createRTIambassador();
  rti->connect(fed, HLA_EVOKED, L"rti://localhost:8989");
  vector<wstring> fom(1, L"fom/Corvane.xml");
  // No time implementation is named here, so the federation gets HLAfloat64Time.
  rti->createFederationExecution(L"Corvane", fom);
  rti->joinFederationExecution(L"drone-1", L"Corvane", fom);
  // The refusal depends on the type of the interval and not on its size. The log adds the reason
  // in brackets, so a failed run shows which time the federation has.
  EXPECT_THROW(rti->enableTimeRegulation(HLAinteger64Interval(500000)), InvalidLookahead);
  EXPECT_EQ(log().back(), "  throws InvalidLookahead (the federation's time is HLAfloat64Time)");
  EXPECT_NO_THROW(rti->enableTimeRegulation(HLAfloat64Interval(0.5)));
  // The same name is created again, this time with integer time. The latest creation decides, and
  // the integer lookahead refused above is now accepted without a new join.
  rti->createFederationExecution(L"Corvane", fom, L"HLAinteger64Time");
  EXPECT_NO_THROW(rti->enableTimeRegulation(HLAinteger64Interval(500000)));
}

// The basic data representations encode in their byte order and size, and a value of another
// size is refused.
TEST(EvolvedEncoding, BasicDataInTheirByteOrder) {
  // 20.0 is 4034000000000000, highest byte first; the little-endian form below is the same eight
  // bytes reversed. The encoded temporary lives until the end of the statement, so its data() can
  // be read here.
  EXPECT_EQ(hlaHex(HLAfloat64BE(20.0).encode().data(), 8), "4034000000000000");
  EXPECT_EQ(hlaHex(HLAfloat64LE(20.0).encode().data(), 8), "0000000000003440");
  EXPECT_EQ(hlaHex(HLAinteger32BE(7).encode().data(), 4), "00000007");
  // -2 in 16 bits is fffe, so a negative number keeps its sign within the two bytes.
  EXPECT_EQ(hlaHex(HLAinteger16BE(-2).encode().data(), 2), "fffe");
  HLAfloat64BE back;
  back.decode(HLAfloat64BE(42.5).encode());
  EXPECT_EQ(back.get(), 42.5);
  HLAinteger32BE count;
  // Eight encoded bytes are offered to a four-byte integer; decoding must throw rather than read
  // the first half.
  EXPECT_THROW(count.decode(HLAfloat64BE(1.0).encode()), EncoderException);
}

}  // namespace
