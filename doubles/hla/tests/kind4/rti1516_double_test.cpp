// The double through our IEEE 1516 header under kind 4's names (rti1516) and the MAK adapter, with
// the forms the generated kind-4 text uses: a catch of `exception` with both std and rti1516 in
// use, the time in seconds, the join with the federate ambassador.
#include <RTI/RTI1516.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/logicalTimeFactoryImpl.h>
#include <RTI/logicalTimeImpl.h>
#include <RTI/logicalTimeIntervalImpl.h>

#include <gtest/gtest.h>

#include "Hla1516/MakFederateAmbassador.h"
#include "doubles/hla/hla_double.h"

using namespace std;
using namespace rti1516;

namespace {

// Same role as a generated federate on this adapter, whose signatures differ: value maps come by
// const reference and the scope callbacks take the object handle by value. A discovery and a grant
// are written to "seen"; the other callbacks are accepted silently.
class Federate : public BaseFederateAmbassador {
 public:
  vector<string> seen;
  // Takes the granted time, and the test computes its next request and its time stamp from it.
  LogicalTimeImpl _rtiTime;
  void _discoverObjectInstance(ObjectInstanceHandle const&, ObjectClassHandle const& theObjectClass,
                               wstring const& theObjectInstanceName) override {
    // A handle's text is the name it was asked for, so the line needs no handle numbers.
    seen.push_back("discover " + hlaNarrow(theObjectClass.toString()) + " " +
                   hlaNarrow(theObjectInstanceName));
  }
  void _removeObjectInstance(ObjectInstanceHandle const&) override {}
  void _attributesInScope(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void _attributesOutOfScope(ObjectInstanceHandle, AttributeHandleSet const&) override {}
  void _timeAdvanceGrant(LogicalTime const& theTime) override {
    // Assigns from the abstract time to the concrete one. The line in "seen" carries no value; the
    // test reads the time from this member instead.
    _rtiTime = theTime;
    seen.push_back("grant");
  }
  void _timeRegulationEnabled(LogicalTime const&) override {}
  void _timeConstrainedEnabled(LogicalTime const&) override {}
  void _objectInstanceNameReservationSucceeded(wstring const&) override {}
  void _objectInstanceNameReservationFailed(wstring const&) override {}
  void _synchronizationPointRegistrationSucceeded(wstring const&) override {}
  void _synchronizationPointRegistrationFailed(wstring const&, SynchronizationFailureReason) override {}
  void _announceSynchronizationPoint(wstring const&, VariableLengthData const&) override {}
  void _federationSynchronized(wstring const&) override {}
  void _receiveInteraction(InteractionClassHandle const&, ParameterHandleValueMap const&,
                           VariableLengthData const&) override {}
  void _reflectAttributeValues(ObjectInstanceHandle const&, AttributeHandleValueMap const&,
                               VariableLengthData const&) override {}
};

TEST(Mak1516, JoinWithTheAmbassadorTimeInSecondsAndStandardExceptions) {
  HlaDouble& d = HlaDouble::instance();
  d.reset();
  // Both failures are set for one call. The first is caught by its own type, and the join then
  // goes ahead, as for a federate that finds the federation already created.
  d.failOn("createFederationExecution", "FederationExecutionAlreadyExists", 1);
  d.failOn("getInteractionClassHandle", "RTIinternalError", 1);
  Federate fed;
  vector<wstring> args;
  RTIambassadorFactory* factory = new RTIambassadorFactory();
  auto_ptr<RTIambassador> rti = factory->createRTIambassador(args);
  delete factory;
  bool exists = false;
  try {
    // The literal holds two backslashes, and the expected log line holds two as well: the log
    // writes the characters as they are, without escaping them.
    rti->createFederationExecution(L"Corvane", L"fom\\\\Corvane.xml");
  } catch (FederationExecutionAlreadyExists&) {
    exists = true;
  }
  EXPECT_TRUE(exists);
  // This form passes the federate ambassador but no time factories, so the log line ends after the
  // federation's name.
  FederateHandle federateHandle = rti->joinFederationExecution(L"drone-123", L"Corvane", fed);
  EXPECT_TRUE(federateHandle.isValid());
  string caught;
  try {
    rti->getInteractionClassHandle(L"Fire");
  } catch (exception& e) {  // std::exception: the one the generated text names
    caught = e.what();
  }
  EXPECT_EQ(caught, "RTIinternalError");
  LogicalTimeImpl rtcTime(5.0);
  // The time starts at 0, and the lookahead brings it to 0.25, below the 5.0 of rtcTime.
  LogicalTimeImpl nextTime(fed._rtiTime);
  LogicalTimeIntervalImpl lookahead(0.25);
  nextTime += lookahead;
  ASSERT_TRUE(rtcTime > nextTime);
  rti->timeAdvanceRequest(nextTime);
  // The grant arrives inside this call; before it, _rtiTime still holds the old time.
  rti->evokeMultipleCallbacks(0.1, 0.2);
  EXPECT_EQ(fed._rtiTime.getTime(), 0.25);
  LogicalTimeImpl userTime(fed._rtiTime);
  // 0.25 plus 0.5 gives the time stamp 0.75 seen in the log. It belongs to the update alone and
  // does not move the federate's time.
  userTime += 0.5;
  // The calls run from the inside out, so the log shows the class handle, the registration and
  // then the update. An object registered without a name gets one from the double, HLAobject-1.
  rti->updateAttributeValues(rti->registerObjectInstance(rti->getObjectClassHandle(L"Aircraft")),
                             AttributeHandleValueMap(), VariableLengthData(0, 0), userTime);
  // Here the result goes into the caller's time, and the return value says whether there is one.
  // It equals the last grant, 0.25, and not the later stamp of 0.75.
  LogicalTimeImpl galt;
  EXPECT_TRUE(rti->queryGALT(galt));
  EXPECT_EQ(galt.getTime(), 0.25);
  rti->resignFederationExecution(DELETE_OBJECTS);
  // A federate's own calls start at the margin, and what came of them is indented by two spaces:
  // an exception thrown or a callback delivered. The call is logged before its exception, so a
  // failed call still leaves its line.
  const vector<string> expected = {
      "createRTIambassador()",
      "createFederationExecution(\"Corvane\", \"fom\\\\Corvane.xml\")",
      "  throws FederationExecutionAlreadyExists",
      "joinFederationExecution(\"drone-123\", \"Corvane\")",
      "getInteractionClassHandle(\"Fire\")",
      "  throws RTIinternalError",
      "timeAdvanceRequest(0.25)",
      "evokeMultipleCallbacks(0.1, 0.2)",
      "  -> timeAdvanceGrant(0.25)",
      "getObjectClassHandle(\"Aircraft\")",
      "registerObjectInstance(Aircraft)",
      "updateAttributeValues(HLAobject-1, {}, \"\", time 0.75)",
      "queryGALT()",
      "resignFederationExecution(DELETE_OBJECTS)",
  };
  EXPECT_EQ(d.log(), expected);
  EXPECT_EQ(fed.seen, vector<string>({"grant"}));
  d.reset();
}

}  // namespace
