// The adapter of the HLA 1.3 federates: BaseFederateAmbassador receives the RTI's callbacks and
// forwards each to the method of the same name with a leading underscore, which the generated
// CorvaneAmbassador replaces. The time type of the time callbacks is the vendor's: RTI::FedTime
// for Pitch and KD, RTIfedTime for MAK.
#pragma once

#include <type_traits>

#include "RTI.hh"
#include "fedtime.hh"

template <class Time>
class BaseFederateAmbassador13 : public RTI::FederateAmbassador {
 public:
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
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, const char* name) override {
    _discoverObjectInstance(object, cls, name);
  }
  void reflectAttributeValues(RTI::ObjectHandle object, const RTI::AttributeHandleValuePairSet& values,
                              const char* tag) override {
    _reflectAttributeValues(object, values, tag);
  }
  void receiveInteraction(RTI::InteractionClassHandle cls, const RTI::ParameterHandleValuePairSet& values,
                          const char* tag) override {
    _receiveInteraction(cls, values, tag);
  }
  void removeObjectInstance(RTI::ObjectHandle object, const char*) override { _removeObjectInstance(object); }
  void attributesInScope(RTI::ObjectHandle object, const RTI::AttributeHandleSet& set) override {
    _attributesInScope(object, set);
  }
  void attributesOutOfScope(RTI::ObjectHandle object, const RTI::AttributeHandleSet& set) override {
    _attributesOutOfScope(object, set);
  }
  void timeRegulationEnabled(const RTI::FedTime& t) override { _timeRegulationEnabled(asTime(t)); }
  void timeConstrainedEnabled(const RTI::FedTime& t) override { _timeConstrainedEnabled(asTime(t)); }
  void timeAdvanceGrant(const RTI::FedTime& t) override { _timeAdvanceGrant(asTime(t)); }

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
