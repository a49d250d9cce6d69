// The HLA 1.3 ambassador of the recording RTI double behind our RTI.hh, driven as a generated
// federate drives it through the Pitch, KD and MAK adapters: calls recorded with their
// arguments, handles by dotted name, failures thrown on request, and callbacks delivered only
// inside tick, each reaching the adapter's underscore method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The vendors' adapters each name their instance BaseFederateAmbassador; a federate includes
// one (the generated ones compile against each in the generator's tests).
#include "Hla13/BaseFederateAmbassador13.h"
#include "doubles/hla/hla_double.h"

namespace {

// What a federate saw, one line per callback, through the adapter of one vendor.
template <class Base, class Time>
class Federate : public Base {
 public:
  std::vector<std::string> seen;
  void _discoverObjectInstance(RTI::ObjectHandle o, RTI::ObjectClassHandle c, const char* name) override {
    seen.push_back("discover " + std::to_string(o) + " " + std::to_string(c) + " " + name);
  }
  void _reflectAttributeValues(RTI::ObjectHandle o, const RTI::AttributeHandleValuePairSet& v, const char*) override {
    RTI::ULong length = 0;
    const char* p = v.getValuePointer(0, length);
    seen.push_back("reflect " + std::to_string(o) + " " + std::to_string(v.getHandle(0)) + " " + std::string(p, length));
  }
  void _receiveInteraction(RTI::InteractionClassHandle c, const RTI::ParameterHandleValuePairSet& v, const char*) override {
    RTI::ULong length = 0;
    const char* p = v.getValuePointer(0, length);
    seen.push_back("receive " + std::to_string(c) + " " + std::string(p, length));
  }
  void _removeObjectInstance(RTI::ObjectHandle const& o) override { seen.push_back("remove " + std::to_string(o)); }
  void _timeAdvanceGrant(const Time& t) override { seen.push_back("grant " + std::to_string(t.getTime())); }
  void _timeRegulationEnabled(const Time& t) override { seen.push_back("regulating " + std::to_string(t.getTime())); }
  void _timeConstrainedEnabled(const Time& t) override { seen.push_back("constrained " + std::to_string(t.getTime())); }
  void _announceSynchronizationPoint(const char* label, const char*) override {
    seen.push_back(std::string("announce ") + label);
  }
  void _synchronizationPointRegistrationSucceeded(const char* label) override {
    seen.push_back(std::string("registered ") + label);
  }
  void _federationSynchronized(const char* label) override { seen.push_back(std::string("synchronized ") + label); }
  void _synchronizationPointRegistrationFailed(const char* label) override {
    seen.push_back(std::string("not registered ") + label);
  }
  void _attributesInScope(RTI::ObjectHandle o, const RTI::AttributeHandleSet&) override {
    seen.push_back("in scope " + std::to_string(o));
  }
  void _attributesOutOfScope(RTI::ObjectHandle o, const RTI::AttributeHandleSet&) override {
    seen.push_back("out of scope " + std::to_string(o));
  }
};

template <class F>
void driveFederate() {
  HlaDouble& d = HlaDouble::instance();
  d.reset();
  F federate;
  RTI::RTIambassador rti;
  rti.createFederationExecution("Corvane", "corvane.fed");
  EXPECT_EQ(rti.joinFederationExecution("radar-123", "Corvane", &federate), 1u);
  const RTI::ObjectClassHandle cls = rti.getObjectClassHandle("Aircraft");
  const RTI::AttributeHandle speed = rti.getAttributeHandle("speed", cls);
  EXPECT_EQ(rti.getObjectClassHandle("Aircraft"), cls);  // one name, one handle
  const RTI::InteractionClassHandle fire = rti.getInteractionClassHandle("Fire.Event");
  RTI::AttributeHandleSet* set = RTI::AttributeHandleSetFactory::create(1);
  set->add(speed);
  rti.subscribeObjectClassAttributes(cls, *set);
  delete set;
  RTI::AttributeHandleValuePairSet* values = RTI::AttributeSetFactory().create(1);
  const double v = 12.5;
  values->add(speed, (const char*)&v, sizeof v);
  const RTI::ObjectHandle mine = rti.registerObjectInstance(cls, "Plane-1");
  rti.updateAttributeValues(mine, *values, RTIfedTime(2.5), "entity-7");
  delete values;
  // Scripted callbacks wait for tick; the double's own answers to time requests too.
  HlaCallback discover;
  discover.kind = HlaCallback::Discover;
  discover.name = "Aircraft";
  discover.instance = "Other-2";
  d.script(discover);
  HlaCallback reflect;
  reflect.kind = HlaCallback::Reflect;
  reflect.instance = "Other-2";
  reflect.values = {{"speed", "fast"}};
  d.script(reflect);
  HlaCallback receive;
  receive.kind = HlaCallback::Receive;
  receive.name = "Fire.Event";
  receive.values = {{"foo", "42"}};
  d.script(receive);
  rti.enableTimeRegulation(RTIfedTime(0), RTIfedTime(0.5));
  rti.timeAdvanceRequest(RTIfedTime(0.5));
  EXPECT_TRUE(federate.seen.empty());
  rti.tick(0.001, 0.01);
  const RTI::ObjectHandle other = d.knownHandle(HlaHandleKind::Instance, "Other-2");
  const std::vector<std::string> expected = {
      "discover " + std::to_string(other) + " " + std::to_string(cls) + " Other-2",
      "reflect " + std::to_string(other) + " " + std::to_string(speed) + " fast",
      "receive " + std::to_string(fire) + " 42",
      "regulating 0.000000",
      "grant 0.500000",
  };
  EXPECT_EQ(federate.seen, expected);
  EXPECT_EQ(rti.getObjectClass(other), cls);
  // A failure on request: thrown as the named exception, recorded.
  d.failOn("joinFederationExecution", "FederateAlreadyExecutionMember", 1);
  EXPECT_THROW(rti.joinFederationExecution("radar-123", "Corvane", &federate), RTI::FederateAlreadyExecutionMember);
  rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  rti.destroyFederationExecution("Corvane");
  const std::vector<std::string> log(d.log().begin(), d.log().begin() + 9);
  const std::vector<std::string> head = {
      "createFederationExecution(\"Corvane\", \"corvane.fed\")",
      "joinFederationExecution(\"radar-123\", \"Corvane\")",
      "getObjectClassHandle(\"Aircraft\")",
      "getAttributeHandle(\"speed\", Aircraft)",
      "getObjectClassHandle(\"Aircraft\")",
      "getInteractionClassHandle(\"Fire.Event\")",
      "subscribeObjectClassAttributes(Aircraft, {Aircraft.speed})",
      "registerObjectInstance(Aircraft, \"Plane-1\")",
      "updateAttributeValues(Plane-1, {Aircraft.speed=0000000000002940}, 2.5, \"entity-7\")",
  };
  EXPECT_EQ(log, head);
  const std::vector<std::string>& all = d.log();
  auto has = [&](const std::string& line) {
    for (const std::string& l : all)
      if (l == line) return true;
    return false;
  };
  EXPECT_TRUE(has("tick(0.001, 0.01)"));
  EXPECT_TRUE(has("  -> discoverObjectInstance(Aircraft, Other-2)"));
  EXPECT_TRUE(has("  -> timeAdvanceGrant(0.5)"));
  EXPECT_TRUE(has("  throws FederateAlreadyExecutionMember"));
  EXPECT_TRUE(has("resignFederationExecution(DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES)"));
}

TEST(Rti13Double, PitchFederateThroughItsAdapter) { driveFederate<Federate<BaseFederateAmbassador13<RTI::FedTime>, RTI::FedTime>>(); }

TEST(Rti13Double, MakFederateThroughItsAdapterTakesRtiFedTime) {
  driveFederate<Federate<BaseFederateAmbassador13<RTIfedTime>, RTIfedTime>>();
}

// A callback scripted while no federate is joined is recorded as not delivered.
TEST(Rti13Double, CallbackWithoutFederateIsNotDelivered) {
  HlaDouble& d = HlaDouble::instance();
  d.reset();
  RTI::RTIambassador rti;
  HlaCallback remove;
  remove.kind = HlaCallback::Remove;
  remove.instance = "Other-2";
  d.script(remove);
  rti.tick(0.1, 0.2);
  ASSERT_EQ(d.log().size(), 2u);
  EXPECT_EQ(d.log()[1], "  not delivered, no federate ambassador: removeObjectInstance(Other-2)");
}

}  // namespace

namespace {

// A federate that asks the RTI for an instance's class inside the reflection, as the reflect
// body once did: the double refuses it as an RTI does, and its services work again after tick.
class AsksInsideTheCallback : public Federate<BaseFederateAmbassador13<RTI::FedTime>, RTI::FedTime> {
 public:
  RTI::RTIambassador* rti = nullptr;
  std::string refused;
  void _reflectAttributeValues(RTI::ObjectHandle o, const RTI::AttributeHandleValuePairSet&, const char*) override {
    try {
      rti->getObjectClass(o);
    } catch (RTI::ConcurrentAccessAttempted& e) {
      refused = e._reason;
    }
  }
};

TEST(Rti13Double, ServicesAreRefusedInsideACallback) {
  HlaDouble& d = HlaDouble::instance();
  d.reset();
  AsksInsideTheCallback federate;
  RTI::RTIambassador rti;
  federate.rti = &rti;
  rti.joinFederationExecution("radar-1", "Corvane", &federate);
  HlaCallback discover;
  discover.kind = HlaCallback::Discover;
  discover.name = "Aircraft";
  discover.instance = "Other-2";
  d.script(discover);
  HlaCallback reflect;
  reflect.kind = HlaCallback::Reflect;
  reflect.instance = "Other-2";
  reflect.values = {{"speed", "fast"}};
  d.script(reflect);
  rti.tick(0.001, 0.01);
  EXPECT_EQ(federate.refused, "Calling ambassador from callback!");
  EXPECT_EQ(d.log().back(), "  throws ConcurrentAccessAttempted (called from a callback)");
  EXPECT_EQ(rti.getObjectClass(d.knownHandle(HlaHandleKind::Instance, "Other-2")), rti.getObjectClassHandle("Aircraft"));
}

}  // namespace
