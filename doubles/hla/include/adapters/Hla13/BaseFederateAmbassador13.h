// The adapter of the HLA 1.3 federates: BaseFederateAmbassador receives the RTI's callbacks and
// forwards each to the method of the same name with a leading underscore, which the generated
// CorvaneAmbassador replaces; it defines every callback of the standard, which a real RTI's
// header declares pure (as our RTI.hh does). The time type of the time callbacks is the vendor's: RTI::FedTime
// for Pitch and KD, RTIfedTime for MAK.
#pragma once

#include <type_traits>

#include "RTI.hh"
#include "fedtime.hh"

template <class Time>
class BaseFederateAmbassador13 : public RTI::FederateAmbassador {
 public:
  // Every callback of the standard: the ones a generated federate answers go to its
  // underscore methods (the time-stamped forms of a reflection, an interaction and a removal
  // to the same method as the others), the rest are taken and ignored.
  void synchronizationPointRegistrationSucceeded(const char* label) override {
    _synchronizationPointRegistrationSucceeded(label);
  }
  void synchronizationPointRegistrationFailed(const char* label) override {
    _synchronizationPointRegistrationFailed(label);
  }
  void announceSynchronizationPoint(const char* label, const char* tag) override {
    _announceSynchronizationPoint(label, tag);
  }
  void federationSynchronized(const char* label) override { _federationSynchronized(label); }
  void initiateFederateSave(const char*) override {}
  void federationSaved() override {}
  void federationNotSaved() override {}
  void requestFederationRestoreSucceeded(const char*) override {}
  void requestFederationRestoreFailed(const char*, const char*) override {}
  void federationRestoreBegun() override {}
  void initiateFederateRestore(const char*, RTI::FederateHandle) override {}
  void federationRestored() override {}
  void federationNotRestored() override {}
  void startRegistrationForObjectClass(RTI::ObjectClassHandle) override {}
  void stopRegistrationForObjectClass(RTI::ObjectClassHandle) override {}
  void turnInteractionsOn(RTI::InteractionClassHandle) override {}
  void turnInteractionsOff(RTI::InteractionClassHandle) override {}
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, const char* name) override {
    _discoverObjectInstance(object, cls, name);
  }
  void reflectAttributeValues(RTI::ObjectHandle object, const RTI::AttributeHandleValuePairSet& values,
                              const RTI::FedTime&, const char* tag, RTI::EventRetractionHandle) override {
    _reflectAttributeValues(object, values, tag);
  }
  void reflectAttributeValues(RTI::ObjectHandle object, const RTI::AttributeHandleValuePairSet& values,
                              const char* tag) override {
    _reflectAttributeValues(object, values, tag);
  }
  void receiveInteraction(RTI::InteractionClassHandle cls, const RTI::ParameterHandleValuePairSet& values,
                          const RTI::FedTime&, const char* tag, RTI::EventRetractionHandle) override {
    _receiveInteraction(cls, values, tag);
  }
  void receiveInteraction(RTI::InteractionClassHandle cls, const RTI::ParameterHandleValuePairSet& values,
                          const char* tag) override {
    _receiveInteraction(cls, values, tag);
  }
  void removeObjectInstance(RTI::ObjectHandle object, const RTI::FedTime&, const char*,
                            RTI::EventRetractionHandle) override {
    _removeObjectInstance(object);
  }
  void removeObjectInstance(RTI::ObjectHandle object, const char*) override { _removeObjectInstance(object); }
  void attributesInScope(RTI::ObjectHandle object, const RTI::AttributeHandleSet& set) override {
    _attributesInScope(object, set);
  }
  void attributesOutOfScope(RTI::ObjectHandle object, const RTI::AttributeHandleSet& set) override {
    _attributesOutOfScope(object, set);
  }
  void provideAttributeValueUpdate(RTI::ObjectHandle, const RTI::AttributeHandleSet&) override {}
  void turnUpdatesOnForObjectInstance(RTI::ObjectHandle, const RTI::AttributeHandleSet&) override {}
  void turnUpdatesOffForObjectInstance(RTI::ObjectHandle, const RTI::AttributeHandleSet&) override {}
  void requestAttributeOwnershipAssumption(RTI::ObjectHandle, const RTI::AttributeHandleSet&, const char*) override {}
  void attributeOwnershipDivestitureNotification(RTI::ObjectHandle, const RTI::AttributeHandleSet&) override {}
  void attributeOwnershipAcquisitionNotification(RTI::ObjectHandle, const RTI::AttributeHandleSet&) override {}
  void attributeOwnershipUnavailable(RTI::ObjectHandle, const RTI::AttributeHandleSet&) override {}
  void requestAttributeOwnershipRelease(RTI::ObjectHandle, const RTI::AttributeHandleSet&, const char*) override {}
  void confirmAttributeOwnershipAcquisitionCancellation(RTI::ObjectHandle, const RTI::AttributeHandleSet&) override {}
  void informAttributeOwnership(RTI::ObjectHandle, RTI::AttributeHandle, RTI::FederateHandle) override {}
  void attributeIsNotOwned(RTI::ObjectHandle, RTI::AttributeHandle) override {}
  void attributeOwnedByRTI(RTI::ObjectHandle, RTI::AttributeHandle) override {}
  void timeRegulationEnabled(const RTI::FedTime& t) override { _timeRegulationEnabled(asTime(t)); }
  void timeConstrainedEnabled(const RTI::FedTime& t) override { _timeConstrainedEnabled(asTime(t)); }
  void timeAdvanceGrant(const RTI::FedTime& t) override { _timeAdvanceGrant(asTime(t)); }
  void requestRetraction(RTI::EventRetractionHandle) override {}

  // Required of the federate (pure): a generated declaration that does not match fails to
  // compile instead of leaving a callback unanswered.
  virtual void _synchronizationPointRegistrationSucceeded(const char*) = 0;
  virtual void _synchronizationPointRegistrationFailed(const char*) = 0;
  virtual void _announceSynchronizationPoint(const char*, const char*) = 0;
  virtual void _federationSynchronized(const char*) = 0;
  virtual void _discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, const char*) = 0;
  virtual void _reflectAttributeValues(RTI::ObjectHandle, const RTI::AttributeHandleValuePairSet&, const char*) = 0;
  virtual void _receiveInteraction(RTI::InteractionClassHandle, const RTI::ParameterHandleValuePairSet&,
                                   const char*) = 0;
  virtual void _removeObjectInstance(RTI::ObjectHandle const&) = 0;
  virtual void _attributesInScope(RTI::ObjectHandle, const RTI::AttributeHandleSet&) = 0;
  virtual void _attributesOutOfScope(RTI::ObjectHandle, const RTI::AttributeHandleSet&) = 0;
  virtual void _timeRegulationEnabled(const Time&) = 0;
  virtual void _timeConstrainedEnabled(const Time&) = 0;
  virtual void _timeAdvanceGrant(const Time&) = 0;

 private:
  // The RTI's time as the vendor's time type.
  template <class T = Time>
  static typename std::enable_if<std::is_same<T, RTI::FedTime>::value, const RTI::FedTime&>::type asTime(
      const RTI::FedTime& t) {
    return t;
  }
  template <class T = Time>
  static typename std::enable_if<!std::is_same<T, RTI::FedTime>::value, T>::type asTime(const RTI::FedTime& t) {
    return T(t);
  }
};
