// The HLA 1.3 RTI ambassador of RTI.hh as the recording RTI double: every call is recorded in
// the process-wide HlaDouble with its arguments (handles by the names they were given for,
// values as hexadecimal bytes), a failure the double was asked for is thrown as the named
// RTI::... exception, and the callbacks the double holds (scripted, or its own answers) are
// delivered only inside tick.
#include <string>

#include "RTI.hh"
#include "fedtime.hh"
#include "doubles/hla/hla_double.h"

namespace RTI {

namespace {

// Every RTIambassador in the process shares this one instance, and with it one log, one handle
// table and one callback queue. A test that needs an empty log has to reset it first.
HlaDouble& rec() { return HlaDouble::instance(); }

// A null pointer and an empty string both come out as a pair of quotes, so the log doesn't tell
// them apart.
std::string quoted(const char* s) { return std::string("\"") + (s ? s : "") + "\""; }
std::string nameOf(Handle h) { return rec().nameOf(h); }

// The opening brace already counts as one character, so a size above 1 means an element precedes
// this one and needs the separator. An empty set gives {}, a single speed attribute gives
// {Aircraft.speed}.
std::string setText(const AttributeHandleSet& s) {
  std::string out = "{";
  for (AttributeHandle h : s.handles) out += (out.size() > 1 ? ", " : "") + nameOf(h);
  return out + "}";
}

// The bytes are written in the order they lie in the buffer, without regard to type. A double of
// 12.5 copied in on a little-endian machine therefore reads 0000000000002940, with the high byte
// last.
std::string valuesText(const HandleValuePairSet& s) {
  std::string out = "{";
  for (const auto& p : s.pairs)
    out += (out.size() > 1 ? ", " : "") + nameOf(p.handle) + "=" + hlaHex(p.value.data(), p.value.size());
  return out + "}";
}

// A tag as text when it is printable, else as hexadecimal bytes.
std::string tagText(const char* tag) {
  // No quotes here: a null tag reads none, while a tag with that text reads "none" and an empty
  // tag reads "".
  if (!tag) return "none";
  const std::string t = tag;
  // One unsuitable character turns the whole tag to hexadecimal, so a tab between a and b gives
  // hex:610962. A quote counts as unsuitable because it would blur where the quoted text ends.
  // Bytes above 127 fail the test whether char is signed (negative, below 32) or unsigned (above
  // 126).
  for (char c : t)
    if (c < 32 || c > 126 || c == '"') return "hex:" + hlaHex(t.data(), t.size());
  return "\"" + t + "\"";
}

// The arguments of an update or a send: the handle, its values, the time when one is given,
// the tag.
std::string sendText(Handle h, const HandleValuePairSet& values, const FedTime* time, const char* tag) {
  // A null time drops out together with its comma, so the log shows which overload was called:
  // three arguments without a time, four with one.
  return nameOf(h) + ", " + valuesText(values) + ", " + (time ? hlaTimeText(time->getTime()) + ", " : "") +
         tagText(tag);
}

// C++ can't throw a type chosen by a string, so the name is compared with each listed type in
// turn. The macro uses one token both as the text to match and as the type to construct, which
// keeps the two from drifting apart. A new exception needs its own line here; until then its name
// ends in the RTIinternalError below, which carries the requested name in its reason.
[[noreturn]] void throwNamed(const std::string& name) {
#define CRV_THROW_IF(Name) \
  if (name == #Name) throw Name("thrown by the RTI double");
  CRV_THROW_IF(FederateInternalError)
  CRV_THROW_IF(FederationExecutionAlreadyExists)
  CRV_THROW_IF(FederationExecutionDoesNotExist)
  CRV_THROW_IF(FederatesCurrentlyJoined)
  CRV_THROW_IF(FederateAlreadyExecutionMember)
  CRV_THROW_IF(FederateNotExecutionMember)
  CRV_THROW_IF(NameNotFound)
  CRV_THROW_IF(InvalidFederationTime)
  CRV_THROW_IF(ObjectNotKnown)
  CRV_THROW_IF(ObjectClassNotDefined)
  CRV_THROW_IF(InteractionClassNotDefined)
  CRV_THROW_IF(RTIinternalError)
  CRV_THROW_IF(ConcurrentAccessAttempted)
#undef CRV_THROW_IF
  throw RTIinternalError(("the RTI double was asked for an unknown exception: " + name).c_str());
}

// Records a call; throws what the double was asked to throw from it; otherwise lets the double
// count it and prepare its answer (text argument and time).
// True while tick delivers a callback: an RTI refuses its own services from inside one.
bool delivering = false;

// The services run through here before they change anything of their own, so a throw leaves the
// ambassador as it was. The line is recorded first, which keeps refused and failed calls in the
// log, followed by an indented line with the exception.
void call(const std::string& method, const std::string& args, const std::string& answer = "", double time = 0) {
  rec().record(method + "(" + args + ")");
  // Checked before the requested failures, so a call refused inside a callback doesn't consult
  // failureFor at all.
  if (delivering) {
    rec().record("  throws ConcurrentAccessAttempted (called from a callback)");
    throw ConcurrentAccessAttempted("Calling ambassador from callback!");
  }
  const std::string failure = rec().failureFor(method);
  if (!failure.empty()) {
    rec().record("  throws " + failure);
    throwNamed(failure);
  }
  // Reached only when nothing was thrown: a failed timeAdvanceRequest, for example, isn't noted
  // and so prepares no grant.
  rec().noteCall(method, answer, time);
}

}  // namespace

RTIambassador::RTIambassador() = default;
RTIambassador::~RTIambassador() = default;

void RTIambassador::createFederationExecution(const char* executionName, const char* fed) {
  call("createFederationExecution", quoted(executionName) + ", " + quoted(fed));
}

void RTIambassador::destroyFederationExecution(const char* executionName) {
  call("destroyFederationExecution", quoted(executionName));
}

FederateHandle RTIambassador::joinFederationExecution(const char* federateName, const char* executionName,
                                                      FederateAmbassador* ambassador) {
  call("joinFederationExecution", quoted(federateName) + ", " + quoted(executionName));
  // Set only after the call has succeeded, so a failed join keeps the previous pointer. The
  // ambassador isn't deleted here; the caller has to keep it alive until it resigns or stops
  // calling tick.
  federate_ = ambassador;
  return rec().handle(HlaHandleKind::Federate, federateName ? federateName : "");
}

void RTIambassador::resignFederationExecution(ResignAction action) {
  // Indexed directly by the number of the ResignAction, so the order must follow that enumeration.
  // The empty entry fills position 0, which the range check below never selects.
  static const char* const actions[] = {"", "RELEASE_ATTRIBUTES", "DELETE_OBJECTS",
                                        "DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES", "NO_ACTION"};
  const unsigned a = (unsigned)action;
  // A number outside 1 to 4 is logged in decimal instead of indexing the table. The unsigned cast
  // turns a negative value into a large one, so the upper bound catches it too.
  call("resignFederationExecution", a >= 1 && a <= 4 ? actions[a] : std::to_string(a));
  // From here on tick logs callbacks as not delivered. If the resignation throws, this line isn't
  // reached and the federate stays connected.
  federate_ = nullptr;
}

void RTIambassador::registerFederationSynchronizationPoint(const char* label, const char* tag) {
  // The label goes in twice: quoted for the log line, and bare as the answer text handed to
  // noteCall.
  call("registerFederationSynchronizationPoint", quoted(label) + ", " + tagText(tag), label ? label : "");
}

void RTIambassador::synchronizationPointAchieved(const char* label) {
  call("synchronizationPointAchieved", quoted(label), label ? label : "");
}

ObjectClassHandle RTIambassador::getObjectClassHandle(const char* name) {
  call("getObjectClassHandle", quoted(name));
  return rec().handle(HlaHandleKind::ObjectClass, name ? name : "");
}

AttributeHandle RTIambassador::getAttributeHandle(const char* name, ObjectClassHandle cls) {
  call("getAttributeHandle", quoted(name) + ", " + nameOf(cls));
  // The class name is part of the key, so speed of Aircraft is stored as Aircraft.speed and the
  // same attribute name in another class gets a different entry. tick builds the same key for a
  // reflection, which is why the federate sees the handle it was given here.
  return rec().handle(HlaHandleKind::Attribute, nameOf(cls) + "." + (name ? name : ""));
}

InteractionClassHandle RTIambassador::getInteractionClassHandle(const char* name) {
  call("getInteractionClassHandle", quoted(name));
  return rec().handle(HlaHandleKind::InteractionClass, name ? name : "");
}

ParameterHandle RTIambassador::getParameterHandle(const char* name, InteractionClassHandle cls) {
  call("getParameterHandle", quoted(name) + ", " + nameOf(cls));
  // Keyed like an attribute, by the interaction class: foo of Fire.Event becomes Fire.Event.foo.
  // The receive branch of tick relies on this form.
  return rec().handle(HlaHandleKind::Parameter, nameOf(cls) + "." + (name ? name : ""));
}

ObjectClassHandle RTIambassador::getObjectClass(ObjectHandle object) {
  // Reads the double's own table, not a service, so it isn't subject to the callback check; the
  // refusal comes from the call on the next line.
  const std::string cls = rec().classOfInstance(nameOf(object));
  call("getObjectClass", nameOf(object));
  // An instance whose class was neither registered nor discovered gives handle 0, not an
  // exception.
  return cls.empty() ? 0 : rec().handle(HlaHandleKind::ObjectClass, cls);
}

void RTIambassador::publishObjectClass(ObjectClassHandle cls, const AttributeHandleSet& attributes) {
  call("publishObjectClass", nameOf(cls) + ", " + setText(attributes));
}

void RTIambassador::subscribeObjectClassAttributes(ObjectClassHandle cls, const AttributeHandleSet& attributes) {
  call("subscribeObjectClassAttributes", nameOf(cls) + ", " + setText(attributes));
}

// The region is left unnamed because its contents aren't recorded. The log holds just the word
// region, so calls that differ only in their region look the same.
void RTIambassador::subscribeObjectClassAttributesWithRegion(ObjectClassHandle cls, Region&,
                                                             const AttributeHandleSet& attributes) {
  call("subscribeObjectClassAttributesWithRegion", nameOf(cls) + ", region, " + setText(attributes));
}

void RTIambassador::publishInteractionClass(InteractionClassHandle cls) { call("publishInteractionClass", nameOf(cls)); }

void RTIambassador::subscribeInteractionClass(InteractionClassHandle cls) {
  call("subscribeInteractionClass", nameOf(cls));
}

void RTIambassador::subscribeInteractionClassWithRegion(InteractionClassHandle cls, Region&) {
  call("subscribeInteractionClassWithRegion", nameOf(cls) + ", region");
}

void RTIambassador::enableAsynchronousDelivery() { call("enableAsynchronousDelivery", ""); }

ObjectHandle RTIambassador::registerObjectInstance(ObjectClassHandle cls, const char* name) {
  call("registerObjectInstance", nameOf(cls) + ", " + quoted(name));
  const std::string instance = name ? name : "";
  // Ties the instance name to its class, which getObjectClass and later reflections look up. It
  // comes after the call, so a failed registration leaves no entry.
  rec().setClassOfInstance(instance, nameOf(cls));
  return rec().handle(HlaHandleKind::Instance, instance);
}

ObjectHandle RTIambassador::registerObjectInstanceWithRegions(ObjectClassHandle cls, Region*[], const char* name) {
  call("registerObjectInstanceWithRegions", nameOf(cls) + ", regions, " + quoted(name));
  const std::string instance = name ? name : "";
  rec().setClassOfInstance(instance, nameOf(cls));
  return rec().handle(HlaHandleKind::Instance, instance);
}

void RTIambassador::deleteObjectInstance(ObjectHandle object, const char* tag) {
  call("deleteObjectInstance", nameOf(object) + ", " + tagText(tag));
}

void RTIambassador::updateAttributeValues(ObjectHandle object, const AttributeHandleValuePairSet& values,
                                          const FedTime& time, const char* tag) {
  call("updateAttributeValues", sendText(object, values, &time, tag));
}

void RTIambassador::updateAttributeValues(ObjectHandle object, const AttributeHandleValuePairSet& values,
                                          const char* tag) {
  call("updateAttributeValues", sendText(object, values, nullptr, tag));
}

void RTIambassador::sendInteraction(InteractionClassHandle cls, const ParameterHandleValuePairSet& values,
                                    const FedTime& time, const char* tag) {
  call("sendInteraction", sendText(cls, values, &time, tag));
}

void RTIambassador::sendInteraction(InteractionClassHandle cls, const ParameterHandleValuePairSet& values,
                                    const char* tag) {
  call("sendInteraction", sendText(cls, values, nullptr, tag));
}

void RTIambassador::sendInteractionWithRegion(InteractionClassHandle cls, const ParameterHandleValuePairSet& values,
                                              const FedTime& time, const char* tag, const Region&) {
  // The region marker follows the tag here, matching the parameter order of the service, while the
  // subscriptions put it before the attributes.
  call("sendInteractionWithRegion", sendText(cls, values, &time, tag) + ", region");
}

void RTIambassador::sendInteractionWithRegion(InteractionClassHandle cls, const ParameterHandleValuePairSet& values,
                                              const char* tag, const Region&) {
  call("sendInteractionWithRegion", sendText(cls, values, nullptr, tag) + ", region");
}

void RTIambassador::requestClassAttributeValueUpdate(ObjectClassHandle cls, const AttributeHandleSet& attributes) {
  call("requestClassAttributeValueUpdate", nameOf(cls) + ", " + setText(attributes));
}

// Both times are logged, but only the first is passed on as the time of the answer. Enabling at 0
// with a lookahead of 0.5 leads to timeRegulationEnabled with 0.
void RTIambassador::enableTimeRegulation(const FedTime& time, const FedTime& lookahead) {
  call("enableTimeRegulation", hlaTimeText(time.getTime()) + ", " + hlaTimeText(lookahead.getTime()), "",
       time.getTime());
}

void RTIambassador::disableTimeRegulation() { call("disableTimeRegulation", ""); }

void RTIambassador::enableTimeConstrained() { call("enableTimeConstrained", ""); }

void RTIambassador::disableTimeConstrained() { call("disableTimeConstrained", ""); }

// Returns without granting anything: the requested time is noted, and the federate sees its grant
// in a later tick.
void RTIambassador::timeAdvanceRequest(const FedTime& time) {
  call("timeAdvanceRequest", hlaTimeText(time.getTime()), "", time.getTime());
}

void RTIambassador::queryFederateTime(FedTime& time) {
  call("queryFederateTime", "");
  (void)time;  // the federate's own time stays as the RTI last granted it
}

bool RTIambassador::tick() { return tick(0, 0); }

// Works through the pending callbacks in two steps each: build the log line, then call the
// federate's handler. The two limits are only logged; the function neither waits for the minimum
// nor stops at the maximum.
bool RTIambassador::tick(double minimum, double maximum) {
  // As tick itself passes through call, a handler that calls tick is refused. Deliveries therefore
  // don't nest, and one plain flag is enough to mark them.
  call("tick", hlaTimeText(minimum) + ", " + hlaTimeText(maximum));
  // Services called from a handler are refused before noteCall, so they can't add answers while
  // this loop runs.
  for (const HlaCallback& cb : rec().takePending()) {
    std::string line;
    // This switch only builds text and touches no federate, so a callback that can't be delivered
    // is still logged in full.
    switch (cb.kind) {
      case HlaCallback::Discover: line = "discoverObjectInstance(" + cb.name + ", " + cb.instance + ")"; break;
      case HlaCallback::Remove: line = "removeObjectInstance(" + cb.instance + ")"; break;
      case HlaCallback::Reflect:
      // The two kinds differ only in the opening part of the line. An interaction Fire.Event with
      // foo set to the text 42 gives receiveInteraction(Fire.Event, {foo=3432}).
      case HlaCallback::Receive: {
        line = cb.kind == HlaCallback::Reflect ? "reflectAttributeValues(" + cb.instance : "receiveInteraction(" + cb.name;
        line += ", {";
        for (size_t i = 0; i < cb.values.size(); i++)
          line += (i ? ", " : "") + cb.values[i].first + "=" + hlaHex(cb.values[i].second.data(), cb.values[i].second.size());
        line += "})";
        break;
      }
      case HlaCallback::SyncRegistrationSucceeded:
        line = "synchronizationPointRegistrationSucceeded(\"" + cb.name + "\")";
        break;
      case HlaCallback::SyncRegistrationFailed: line = "synchronizationPointRegistrationFailed(\"" + cb.name + "\")"; break;
      case HlaCallback::Announce: line = "announceSynchronizationPoint(\"" + cb.name + "\")"; break;
      case HlaCallback::Synchronized: line = "federationSynchronized(\"" + cb.name + "\")"; break;
      case HlaCallback::RegulationEnabled: line = "timeRegulationEnabled(" + hlaTimeText(cb.time) + ")"; break;
      case HlaCallback::ConstrainedEnabled: line = "timeConstrainedEnabled(" + hlaTimeText(cb.time) + ")"; break;
      case HlaCallback::Grant: line = "timeAdvanceGrant(" + hlaTimeText(cb.time) + ")"; break;
      case HlaCallback::ReservationSucceeded:
      case HlaCallback::ReservationFailed:
        rec().record("  not delivered, HLA 1.3 has no name reservation: \"" + cb.name + "\"");
        // Continues the for loop, not the switch, so these kinds skip the delivery below.
        continue;
    }
    // Tested for each callback, not once per tick. What can't be delivered is logged and dropped,
    // not put back for a later tick.
    if (!federate_) {
      rec().record("  not delivered, no federate ambassador: " + line);
      continue;
    }
    rec().record("  -> " + line);
    // The federate's handler runs as inside an RTI's callback (reset also when it throws).
    struct Delivering {
      Delivering() { delivering = true; }
      // Without the reset in a destructor, an exception from a handler would leave the flag set
      // and every later service call would be refused.
      ~Delivering() { delivering = false; }
    } inCallback;
    // The handle lookups below go straight to the double and not through call, so the raised flag
    // doesn't affect them.
    switch (cb.kind) {
      case HlaCallback::Discover:
        // Must precede any reflection for the same instance, which carries no class name of its
        // own. Storing it before the handler runs also makes the class known once tick has
        // returned.
        rec().setClassOfInstance(cb.instance, cb.name);
        federate_->discoverObjectInstance(rec().handle(HlaHandleKind::Instance, cb.instance),
                                          rec().handle(HlaHandleKind::ObjectClass, cb.name), cb.instance.c_str());
        break;
      case HlaCallback::Remove:
        federate_->removeObjectInstance(rec().handle(HlaHandleKind::Instance, cb.instance), "");
        break;
      case HlaCallback::Reflect: {
        // Recovers the class to complete the attribute key: Other-2 was discovered as Aircraft, so
        // speed becomes Aircraft.speed.
        const std::string cls = rec().classOfInstance(cb.instance);
        // Local to this case, so a handler that needs the values after it returns has to copy
        // them.
        AttributeHandleValuePairSet values;
        for (const auto& v : cb.values)
          values.add(rec().handle(HlaHandleKind::Attribute, cls + "." + v.first), v.second.data(), (ULong)v.second.size());
        federate_->reflectAttributeValues(rec().handle(HlaHandleKind::Instance, cb.instance), values, "");
        break;
      }
      case HlaCallback::Receive: {
        // No class lookup is needed here, since the callback's name is the interaction class and
        // prefixes each parameter directly.
        ParameterHandleValuePairSet values;
        for (const auto& v : cb.values)
          values.add(rec().handle(HlaHandleKind::Parameter, cb.name + "." + v.first), v.second.data(), (ULong)v.second.size());
        federate_->receiveInteraction(rec().handle(HlaHandleKind::InteractionClass, cb.name), values, "");
        break;
      }
      case HlaCallback::SyncRegistrationSucceeded: federate_->synchronizationPointRegistrationSucceeded(cb.name.c_str()); break;
      case HlaCallback::SyncRegistrationFailed: federate_->synchronizationPointRegistrationFailed(cb.name.c_str()); break;
      case HlaCallback::Announce: federate_->announceSynchronizationPoint(cb.name.c_str(), ""); break;
      case HlaCallback::Synchronized: federate_->federationSynchronized(cb.name.c_str()); break;
      // The time is a temporary that lives until the handler returns; a federate should keep its
      // value, not a reference to it.
      case HlaCallback::RegulationEnabled: federate_->timeRegulationEnabled(RTIfedTime(cb.time)); break;
      case HlaCallback::ConstrainedEnabled: federate_->timeConstrainedEnabled(RTIfedTime(cb.time)); break;
      case HlaCallback::Grant: federate_->timeAdvanceGrant(RTIfedTime(cb.time)); break;
      // The reservation kinds don't get this far, as the first switch has already moved on to the
      // next callback.
      default: break;
    }
  }
  // False on every normal return, whether or not something was delivered, so a loop that repeats
  // while tick returns true ends after one pass.
  return false;
}

}  // namespace RTI
