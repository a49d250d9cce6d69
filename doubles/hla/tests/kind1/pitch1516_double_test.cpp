// The double through our IEEE 1516 header under kind 1's names (RTI) and the Pitch adapter, with
// the forms the generated kind-1 text uses: the factory's host and port arguments, the join with
// the time factories, UserSuppliedTag, handle numbers through getImplementation(), received values
// by pointer, the time in seconds with setTo/increaseBy/isGreaterThan, queryGALT's owned time.
#include <RTI/RTI1516.h>

#include <gtest/gtest.h>

#include "Hla1516/LogicalTimeDouble.h"
#include "Hla1516/PitchFederateAmbassador.h"
#include "doubles/hla/hla_double.h"

using namespace std;
using namespace RTI;

namespace {

// Stands where the generated federate stands: the adapter calls the underscore methods, and those
// the test checks leave a line in "seen". The empty ones leave no trace, which is why the
// synchronization point registered below does not show up in the expected list.
class Federate : public BaseFederateAmbassador {
 public:
  vector<string> seen;
  // Set by a grant and, at the end of the test, from queryGALT; the next request is computed from
  // it.
  LogicalTimeDouble _rtiTime;
  void _discoverObjectInstance(ObjectInstanceHandle const& theObject, ObjectClassHandle const&,
                               wstring const& theObjectInstanceName) override {
    // Writes the handle's number rather than its name, so the expected text also pins the order in
    // which handles were given out.
    seen.push_back("discover " + hlaNarrow(theObjectInstanceName) + " h(" +
                   to_string(int(theObject.getImplementation())) + ")");
  }
  void _removeObjectInstance(ObjectInstanceHandle const&) override {}
  void _attributesInScope(ObjectInstanceHandle const&, auto_ptr<AttributeHandleSet>) override {}
  void _attributesOutOfScope(ObjectInstanceHandle const&, auto_ptr<AttributeHandleSet>) override {}
  void _timeAdvanceGrant(LogicalTime const& theTime) override {
    // setTo copies the value out of the abstract time, so nothing here refers to theTime after the
    // callback returns.
    _rtiTime.setTo(theTime);
    seen.push_back("grant " + hlaNarrow(_rtiTime.toString()));
  }
  void _timeRegulationEnabled(LogicalTime const&) override {}
  void _timeConstrainedEnabled(LogicalTime const&) override {}
  void _objectInstanceNameReservationSucceeded(wstring const&) override {}
  void _objectInstanceNameReservationFailed(wstring const&) override {}
  void _synchronizationPointRegistrationSucceeded(wstring const&) override {}
  void _synchronizationPointRegistrationFailed(wstring const&, SynchronizationFailureReason) override {}
  void _announceSynchronizationPoint(wstring const&, UserSuppliedTag const&) override {}
  void _federationSynchronized(wstring const&) override {}
  void _receiveInteraction(InteractionClassHandle const&, ParameterHandleValueMap* theParameterValues,
                           UserSuppliedTag const&) override {
    // The map comes as a plain pointer; it is read here and not deleted. Reading data() as a C
    // string works because the script's "text:" values end in a zero byte.
    for (ParameterHandleValueMap::const_iterator i = theParameterValues->begin(); i != theParameterValues->end(); ++i)
      seen.push_back("parameter " + string((const char*)i->second.data()));
  }
  void _reflectAttributeValues(ObjectInstanceHandle const&, AttributeHandleValueMap* theAttributeValues,
                               UserSuppliedTag const&) override {
    // Records the size alone: a scripted "double:" value must arrive as 8 bytes.
    for (AttributeHandleValueMap::iterator i = theAttributeValues->begin(); i != theAttributeValues->end(); ++i)
      seen.push_back("attribute of " + to_string(i->second.size()) + " bytes");
  }
};

TEST(Pitch1516, FactoryArgumentsJoinWithFactoriesAndValuesByPointer) {
  HlaDouble& d = HlaDouble::instance();
  // There is no fixture here, so the test clears the shared recorder itself before it loads its
  // script.
  d.reset();
  std::string error;
  ASSERT_TRUE(d.parseScript("discover Aircraft Aircraft-9\n"
                            "after evokeMultipleCallbacks reflect Aircraft-9 speed=double:3\n"
                            "after evokeMultipleCallbacks receive Fire foo=text:go\n",
                            "script", &error))
      << error;
  Federate fed;
  LogicalTimeDoubleFactory timeFactory;
  LogicalTimeIntervalFactoryDouble intervalFactory;
  RTIambassadorFactory* rtiAmbassadorFactory = new RTIambassadorFactory();
  vector<wstring> args;
  // The arguments are free text to the double: they are joined here as the generated code joins
  // them and turn up word for word in the first log line.
  args.push_back(wstring(L"crcHost = ").append(L"localhost"));
  args.push_back(wstring(L"crcPort = ").append(L"8989"));
  auto_ptr<RTIambassador> rti = rtiAmbassadorFactory->createRTIambassador(args);
  // The factory can go at once, since the ambassador is held by the auto_ptr.
  delete rtiAmbassadorFactory;
  rti->createFederationExecution(L"Corvane", L"fom/Corvane.xml");
  FederateHandle federateHandle(0);
  federateHandle = rti->joinFederationExecution(L"drone-123", L"Corvane", fed, timeFactory, intervalFactory);
  EXPECT_NE(federateHandle.getImplementation(), 0u);
  // The order of these requests matters to the expected text. The federate, Aircraft, speed, Fire
  // and foo take handles 1 to 5, so Aircraft-9, named when it is discovered, gets 6.
  ObjectClassHandle aircraft = rti->getObjectClassHandle(L"Aircraft");
  rti->getAttributeHandle(aircraft, L"speed");
  rti->getParameterHandle(rti->getInteractionClassHandle(L"Fire"), L"foo");
  const char* str = "x";
  // The length counts the closing zero, so the tag can be read as a C string.
  UserSuppliedTag tag(str, strlen(str) + 1);
  rti->registerFederationSynchronizationPoint(L"ready", tag);
  // A call is counted before its callbacks are taken, so this first evoke delivers the discovery
  // and also the two orders that wait for "after evokeMultipleCallbacks".
  rti->evokeMultipleCallbacks(0.1, 0.2);
  rti->evokeMultipleCallbacks(0.1, 0.2);
  // No grant has come yet, so the time starts at 0 and the step makes it 0.5. That is below the
  // 1.0 of rtcTime, the condition for asking for an advance.
  LogicalTimeDouble nextTime(fed._rtiTime);
  nextTime.increaseBy(LogicalTimeIntervalDouble(0.5));
  LogicalTimeDouble rtcTime(1.0);
  ASSERT_TRUE(rtcTime.isGreaterThan(nextTime));
  rti->timeAdvanceRequest(nextTime);
  rti->evokeMultipleCallbacks(0.1, 0.2);
  // queryGALT returns a time the caller owns. The temporary lives to the end of this statement,
  // long enough for setTo to copy it. The double reports the time last granted, 0.5.
  fed._rtiTime.setTo(*rti->queryGALT());
  EXPECT_EQ(fed._rtiTime.getSeconds(), 0.5);
  EXPECT_EQ(fed.seen, vector<string>({"discover Aircraft-9 h(6)", "attribute of 8 bytes", "parameter go",
                                      "grant 0.5"}));
  EXPECT_EQ(d.log().front(), "createRTIambassador(\"crcHost = localhost\", \"crcPort = 8989\")");
  // Entry 2 follows the creation of the ambassador and of the federation. The factories have no
  // printable value, so the log notes just that they were passed.
  EXPECT_EQ(d.log()[2], "joinFederationExecution(\"drone-123\", \"Corvane\", time factories)");
  bool caught = false;
  // The failure is set for one call, and the exception must be catchable through the namespace's
  // own base type.
  d.failOn("resignFederationExecution", "FederateOwnsAttributes", 1);
  try {
    rti->resignFederationExecution(DELETE_OBJECTS);
  } catch (RTI::exception&) {
    caught = true;
  }
  EXPECT_TRUE(caught);
  d.reset();
}

}  // namespace
