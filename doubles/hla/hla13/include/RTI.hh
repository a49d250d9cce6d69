// The HLA 1.3 C++ interface as the generated HLA 1.3 federates use it (RTI kinds 2, 5 and 7),
// written from the published HLA 1.3 interface; no RTI is packaged for this platform.
// Only what the generated text names is declared: the handle types, the handle sets and the
// handle-value pair sets with their factories, the federate ambassador's callbacks, the RTI
// ambassador's services and the exceptions the federates catch. Like C++17, it puts no
// throw() lists on its functions. The RTI ambassador is implemented by the recording RTI
// double (doubles/hla/hla13, crv_hla13_double); a user's machine uses a real RTI's header.
#pragma once

#include <string>
#include <vector>

namespace RTI {

// All handle types below are the same unsigned long. The compiler will not notice an attribute
// handle passed where a class handle belongs, and overloads cannot be told apart by handle type.
typedef unsigned long ULong;
typedef long Long;
typedef ULong Handle;
typedef Handle ObjectHandle;
typedef Handle ObjectClassHandle;
typedef Handle AttributeHandle;
typedef Handle InteractionClassHandle;
typedef Handle ParameterHandle;
typedef Handle FederateHandle;
typedef Handle SpaceHandle;
typedef ULong UniqueID;
// A plain pair without constructors: a variable declared without an initializer has undefined
// contents until both members are set.
struct EventRetractionHandle_s {
  UniqueID theSerialNumber;
  FederateHandle sendingFederate;
};
typedef struct EventRetractionHandle_s EventRetractionHandle;

// The values are spelled out as part of the interface. The combined action is its own enumerator;
// or-ing two others yields an int, which does not convert back without a cast.
enum ResignAction {
  RELEASE_ATTRIBUTES = 1,
  DELETE_OBJECTS = 2,
  DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES = 3,
  NO_ACTION = 4
};

// The base of every exception of the interface: its name and the reason text.
class Exception {
 public:
  // A null reason becomes empty text, because building a std::string from null is undefined. The
  // class does not derive from std::exception, so a handler for that type will not catch it.
  explicit Exception(const char* reason = "") : _reason(reason ? reason : ""), _name("RTI::Exception") {}
  virtual ~Exception() = default;
  // The pointer belongs to this object; copy the text if it is needed after the handler ends.
  const char* what() const { return _reason.c_str(); }
  std::string _reason;
  // Set to string literals by the classes here, so it is not freed, and copies of an exception can
  // share it.
  const char* _name;
};

// Defines one exception class per name. #Name turns the argument into text that joins the literal
// before it, so NameNotFound reports "RTI::NameNotFound". The name is assigned in the
// constructor's body because _name belongs to the base, which has already set its own.
#define CRV_RTI13_EXCEPTION(Name)                                       \
  class Name : public Exception {                                       \
   public:                                                              \
    explicit Name(const char* reason = "") : Exception(reason) { _name = "RTI::" #Name; } \
  };
// The classes are siblings directly below Exception. A handler for one does not catch another, and
// a handler for Exception& has to come after the specific ones or it takes them all.
CRV_RTI13_EXCEPTION(FederateInternalError)
CRV_RTI13_EXCEPTION(FederationExecutionAlreadyExists)
CRV_RTI13_EXCEPTION(FederationExecutionDoesNotExist)
CRV_RTI13_EXCEPTION(FederatesCurrentlyJoined)
CRV_RTI13_EXCEPTION(FederateAlreadyExecutionMember)
CRV_RTI13_EXCEPTION(FederateNotExecutionMember)
CRV_RTI13_EXCEPTION(NameNotFound)
CRV_RTI13_EXCEPTION(InvalidFederationTime)
CRV_RTI13_EXCEPTION(ObjectNotKnown)
CRV_RTI13_EXCEPTION(ObjectClassNotDefined)
CRV_RTI13_EXCEPTION(InteractionClassNotDefined)
CRV_RTI13_EXCEPTION(RTIinternalError)
CRV_RTI13_EXCEPTION(ConcurrentAccessAttempted)
#undef CRV_RTI13_EXCEPTION

// Logical time: the abstract time of the interface; fedtime.hh gives RTIfedTime.
class FedTime {
 public:
  // Lets a time object be deleted through a FedTime pointer.
  virtual ~FedTime() = default;
  virtual double getTime() const = 0;
  // The way to change a time through the abstract type, which queryFederateTime receives by
  // non-const reference.
  virtual void setTo(double t) = 0;
};

// Carries no data; the services take regions by reference or pointer, so a derived class can be
// passed.
class Region {
 public:
  virtual ~Region() = default;
};

// A set of attribute handles.
class AttributeHandleSet {
 public:
  virtual ~AttributeHandleSet() = default;
  // Appends without looking for duplicates: adding handle 5 twice gives size 2, while isMember
  // answers as it would after one add. Handles keep the order in which they were added.
  void add(AttributeHandle h) { handles.push_back(h); }
  ULong size() const { return (ULong)handles.size(); }
  // Gives 0 for an index past the end. A stored 0 looks the same, so loops should be bounded by
  // size() and not by the returned handle.
  AttributeHandle getHandle(ULong i) const { return i < handles.size() ? handles[i] : 0; }
  // A linear search, and false for an empty set.
  bool isMember(AttributeHandle h) const {
    for (AttributeHandle x : handles)
      if (x == h) return true;
    return false;
  }
  std::vector<AttributeHandle> handles;
};

struct AttributeHandleSetFactory {
  // The count argument is ignored, as the vector grows when needed. The caller owns the returned
  // set and has to delete it.
  static AttributeHandleSet* create(ULong) { return new AttributeHandleSet; }
};

// Handle and value pairs, the values copied in.
class HandleValuePairSet {
 public:
  virtual ~HandleValuePairSet() = default;
  // Copies length bytes, so the caller may reuse its buffer at once. Values are binary: the length
  // decides where one ends, and zero bytes inside it are kept. A null value is stored as an empty
  // one whatever length says. As in the attribute set, a handle added twice makes two pairs.
  void add(Handle h, const char* value, ULong length) {
    pairs.push_back({h, std::string(value ? value : "", value ? length : 0)});
  }
  ULong size() const { return (ULong)pairs.size(); }
  // Gives 0 past the end, as AttributeHandleSet does.
  Handle getHandle(ULong i) const { return i < pairs.size() ? pairs[i].handle : 0; }
  // The value of pair i and its length (null and 0 beyond the set).
  char* getValuePointer(ULong i, ULong& length) const {
    // The length is written on this path too, so a caller that looks at it first sees 0 and not an
    // old value.
    if (i >= pairs.size()) {
      length = 0;
      return nullptr;
    }
    length = (ULong)pairs[i].value.size();
    // Points into the set itself, without a copy. The pointer must not be used after the set is
    // destroyed, and a later add may move the strings and invalidate it. The cast is there because
    // the interface returns a non-const pointer from a const method; treat the bytes as read-only.
    return const_cast<char*>(pairs[i].value.data());
  }
  struct Pair {
    // The string serves as a byte container that knows its length, not as text.
    Handle handle;
    std::string value;
  };
  std::vector<Pair> pairs;
};
// Two separate types with the same behaviour, so the compiler rejects a parameter set passed to
// updateAttributeValues or an attribute set passed to sendInteraction.
class AttributeHandleValuePairSet : public HandleValuePairSet {};
class ParameterHandleValuePairSet : public HandleValuePairSet {};

// Like the other factories, ignores the count and leaves deletion to the caller; the base's
// virtual destructor makes deletion through a HandleValuePairSet pointer work.
struct AttributeSetFactory {
  static AttributeHandleValuePairSet* create(ULong) { return new AttributeHandleValuePairSet; }
};
struct ParameterSetFactory {
  static ParameterHandleValuePairSet* create(ULong) { return new ParameterHandleValuePairSet; }
};

// The callbacks of the RTI, every one of the standard's pure, as in a real RTI's header: a
// federate ambassador defines them all (the adapters of Hla13/ do).
class FederateAmbassador {
 public:
  virtual ~FederateAmbassador() = default;
  // These two report the outcome of registerFederationSynchronizationPoint, which itself returns
  // nothing.
  virtual void synchronizationPointRegistrationSucceeded(const char*) = 0;
  virtual void synchronizationPointRegistrationFailed(const char*) = 0;
  virtual void announceSynchronizationPoint(const char*, const char*) = 0;
  // In HLA 1.3 this follows once the federates concerned have called synchronizationPointAchieved
  // for the label.
  virtual void federationSynchronized(const char*) = 0;
  virtual void initiateFederateSave(const char*) = 0;
  virtual void federationSaved() = 0;
  virtual void federationNotSaved() = 0;
  virtual void requestFederationRestoreSucceeded(const char*) = 0;
  virtual void requestFederationRestoreFailed(const char*, const char*) = 0;
  virtual void federationRestoreBegun() = 0;
  virtual void initiateFederateRestore(const char*, FederateHandle) = 0;
  virtual void federationRestored() = 0;
  virtual void federationNotRestored() = 0;
  virtual void startRegistrationForObjectClass(ObjectClassHandle) = 0;
  virtual void stopRegistrationForObjectClass(ObjectClassHandle) = 0;
  virtual void turnInteractionsOn(InteractionClassHandle) = 0;
  virtual void turnInteractionsOff(InteractionClassHandle) = 0;
  // Gives the object's handle together with its class. The callbacks that follow for the object
  // carry the object handle alone, so a federate has to remember the class or ask getObjectClass.
  virtual void discoverObjectInstance(ObjectHandle, ObjectClassHandle, const char*) = 0;
  // The form for updates with a time stamp, adding the time and a retraction handle; the next one
  // is for updates without a time. Both are pure, so an ambassador that overrides just one remains
  // abstract. Interactions and removals below come in the same two forms.
  virtual void reflectAttributeValues(ObjectHandle, const AttributeHandleValuePairSet&, const FedTime&, const char*, EventRetractionHandle) = 0;
  virtual void reflectAttributeValues(ObjectHandle, const AttributeHandleValuePairSet&, const char*) = 0;
  virtual void receiveInteraction(InteractionClassHandle, const ParameterHandleValuePairSet&, const FedTime&, const char*, EventRetractionHandle) = 0;
  virtual void receiveInteraction(InteractionClassHandle, const ParameterHandleValuePairSet&, const char*) = 0;
  virtual void removeObjectInstance(ObjectHandle, const FedTime&, const char*, EventRetractionHandle) = 0;
  virtual void removeObjectInstance(ObjectHandle, const char*) = 0;
  virtual void attributesInScope(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void attributesOutOfScope(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void provideAttributeValueUpdate(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void turnUpdatesOnForObjectInstance(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void turnUpdatesOffForObjectInstance(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void requestAttributeOwnershipAssumption(ObjectHandle, const AttributeHandleSet&, const char*) = 0;
  virtual void attributeOwnershipDivestitureNotification(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void attributeOwnershipAcquisitionNotification(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void attributeOwnershipUnavailable(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void requestAttributeOwnershipRelease(ObjectHandle, const AttributeHandleSet&, const char*) = 0;
  virtual void confirmAttributeOwnershipAcquisitionCancellation(ObjectHandle, const AttributeHandleSet&) = 0;
  virtual void informAttributeOwnership(ObjectHandle, AttributeHandle, FederateHandle) = 0;
  virtual void attributeIsNotOwned(ObjectHandle, AttributeHandle) = 0;
  virtual void attributeOwnedByRTI(ObjectHandle, AttributeHandle) = 0;
  // The answer to enableTimeRegulation. In HLA 1.3 the request alone does not switch regulation
  // on; it takes effect with this callback, which carries the federate's time.
  // timeConstrainedEnabled does the same for enableTimeConstrained.
  virtual void timeRegulationEnabled(const FedTime&) = 0;
  virtual void timeConstrainedEnabled(const FedTime&) = 0;
  // Completes a timeAdvanceRequest. Until it arrives the federate has not reached the requested
  // time.
  virtual void timeAdvanceGrant(const FedTime&) = 0;
  virtual void requestRetraction(EventRetractionHandle) = 0;
};

// The services of the RTI the federates call.
class RTIambassador {
 public:
  RTIambassador();
  ~RTIambassador();
  // Copying is forbidden, so two objects cannot stand for the same joined federate.
  RTIambassador(const RTIambassador&) = delete;
  RTIambassador& operator=(const RTIambassador&) = delete;

  // In HLA 1.3 the usual order is create, join, work, resign, destroy. Several federates may try
  // to create the same execution, so FederationExecutionAlreadyExists is commonly caught and
  // followed by a join; likewise FederatesCurrentlyJoined when destroying.
  void createFederationExecution(const char* executionName, const char* fed);
  void destroyFederationExecution(const char* executionName);
  // The ambassador is passed as a raw pointer and has to stay alive as long as callbacks can
  // arrive.
  FederateHandle joinFederationExecution(const char* federateName, const char* executionName,
                                         FederateAmbassador* ambassador);
  void resignFederationExecution(ResignAction action);
  void registerFederationSynchronizationPoint(const char* label, const char* tag);
  void synchronizationPointAchieved(const char* label);

  ObjectClassHandle getObjectClassHandle(const char* name);
  // Attribute names are resolved within a class, so the class handle has to be fetched first;
  // parameters depend on their interaction class in the same way.
  AttributeHandle getAttributeHandle(const char* name, ObjectClassHandle cls);
  InteractionClassHandle getInteractionClassHandle(const char* name);
  ParameterHandle getParameterHandle(const char* name, InteractionClassHandle cls);
  ObjectClassHandle getObjectClass(ObjectHandle object);

  // In HLA 1.3 a class has to be published before objects of it are registered or its attributes
  // updated.
  void publishObjectClass(ObjectClassHandle cls, const AttributeHandleSet& attributes);
  void subscribeObjectClassAttributes(ObjectClassHandle cls, const AttributeHandleSet& attributes);
  void subscribeObjectClassAttributesWithRegion(ObjectClassHandle cls, Region& region,
                                                const AttributeHandleSet& attributes);
  void publishInteractionClass(InteractionClassHandle cls);
  void subscribeInteractionClass(InteractionClassHandle cls);
  void subscribeInteractionClassWithRegion(InteractionClassHandle cls, Region& region);
  void enableAsynchronousDelivery();

  ObjectHandle registerObjectInstance(ObjectClassHandle cls, const char* name);
  // The form the generated registering lines of the use-regions setting name.
  ObjectHandle registerObjectInstanceWithRegions(ObjectClassHandle cls, Region* regions[], const char* name);
  void deleteObjectInstance(ObjectHandle object, const char* tag);
  // This overload and the next differ by the time argument, so leaving it out quietly selects the
  // update without a time stamp.
  void updateAttributeValues(ObjectHandle object, const AttributeHandleValuePairSet& values, const FedTime& time,
                             const char* tag);
  void updateAttributeValues(ObjectHandle object, const AttributeHandleValuePairSet& values, const char* tag);
  void sendInteraction(InteractionClassHandle cls, const ParameterHandleValuePairSet& values, const FedTime& time,
                       const char* tag);
  void sendInteraction(InteractionClassHandle cls, const ParameterHandleValuePairSet& values, const char* tag);
  void sendInteractionWithRegion(InteractionClassHandle cls, const ParameterHandleValuePairSet& values,
                                 const FedTime& time, const char* tag, const Region& region);
  void sendInteractionWithRegion(InteractionClassHandle cls, const ParameterHandleValuePairSet& values,
                                 const char* tag, const Region& region);
  void requestClassAttributeValueUpdate(ObjectClassHandle cls, const AttributeHandleSet& attributes);

  // The lookahead is a promise: in HLA 1.3 the federate sends no time-stamped event earlier than
  // its current time plus this value. At time 10 with lookahead 2, the earliest stamp is 12.
  void enableTimeRegulation(const FedTime& time, const FedTime& lookahead);
  void disableTimeRegulation();
  void enableTimeConstrained();
  void disableTimeConstrained();
  // Returns before the advance is done; the federate keeps calling tick until timeAdvanceGrant
  // arrives.
  void timeAdvanceRequest(const FedTime& time);
  // Writes the result into the caller's object. FedTime is abstract, so the caller supplies a
  // concrete time such as RTIfedTime.
  void queryFederateTime(FedTime& time);

  // Delivers the callbacks that are due; true when more wait.
  bool tick(double minimum, double maximum);
  // The form without time bounds. In HLA 1.3 callbacks are made from within tick, so a federate
  // that stops calling it receives none.
  bool tick();

 private:
  // Null in a new object. It is a plain pointer, so its type implies no ownership of the
  // federate's ambassador.
  FederateAmbassador* federate_ = nullptr;
};

}  // namespace RTI
