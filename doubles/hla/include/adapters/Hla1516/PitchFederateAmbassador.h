// The RTI adapter of RTI kind 1 (Pitch IEEE 1516): BaseFederateAmbassador receives the RTI's
// callbacks and forwards each to the method of the same name with a leading underscore, which
// the generated federate ambassador (CorvaneAmbassador) defines; every one of them is required
// (pure), so a generated declaration that does not match is a compile error, not a lost callback.
// Beside 1516-2010's: tags are UserSuppliedTag, received values arrive by pointer, the scope
// callbacks hand over their attribute set (auto_ptr) and a failed synchronisation point gives a
// SynchronizationFailureReason. Built against our API header (doubles/hla/include/pitch1516) or a real RTI's.
#pragma once

#include <RTI/RTI1516.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // auto_ptr, as the generated text has it

class BaseFederateAmbassador : public RTI::NullFederateAmbassador {
 public:
  // ---- what the generated federate defines ----
  virtual void _discoverObjectInstance(RTI::ObjectInstanceHandle const& theObject,
                                       RTI::ObjectClassHandle const& theObjectClass,
                                       std::wstring const& theObjectInstanceName) = 0;
  virtual void _removeObjectInstance(RTI::ObjectInstanceHandle const& theObject) = 0;
  virtual void _attributesInScope(RTI::ObjectInstanceHandle const& theObject,
                                  std::auto_ptr<RTI::AttributeHandleSet> theAttributes) = 0;
  virtual void _attributesOutOfScope(RTI::ObjectInstanceHandle const& theObject,
                                     std::auto_ptr<RTI::AttributeHandleSet> theAttributes) = 0;
  virtual void _timeAdvanceGrant(RTI::LogicalTime const& theTime) = 0;
  virtual void _timeRegulationEnabled(RTI::LogicalTime const& theTime) = 0;
  virtual void _timeConstrainedEnabled(RTI::LogicalTime const& theTime) = 0;
  virtual void _objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) = 0;
  virtual void _objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) = 0;
  virtual void _synchronizationPointRegistrationSucceeded(std::wstring const& label) = 0;
  virtual void _synchronizationPointRegistrationFailed(std::wstring const& label,
                                                       RTI::SynchronizationFailureReason reason) = 0;
  virtual void _announceSynchronizationPoint(std::wstring const& label,
                                             RTI::UserSuppliedTag const& theUserSuppliedTag) = 0;
  virtual void _federationSynchronized(std::wstring const& label) = 0;
  virtual void _receiveInteraction(RTI::InteractionClassHandle const& theInteraction,
                                   RTI::ParameterHandleValueMap* theParameterValues,
                                   RTI::UserSuppliedTag const& theUserSuppliedTag) = 0;
  virtual void _reflectAttributeValues(RTI::ObjectInstanceHandle const& theObject,
                                       RTI::AttributeHandleValueMap* theAttributeValues,
                                       RTI::UserSuppliedTag const& theUserSuppliedTag) = 0;

  // ---- the RTI's callbacks, forwarded ----
  void discoverObjectInstance(RTI::ObjectInstanceHandle theObject, RTI::ObjectClassHandle theObjectClass,
                              std::wstring const& theObjectInstanceName) override {
    _discoverObjectInstance(theObject, theObjectClass, theObjectInstanceName);
  }
  void removeObjectInstance(RTI::ObjectInstanceHandle theObject, RTI::VariableLengthData const&) override {
    _removeObjectInstance(theObject);
  }
  void reflectAttributeValues(RTI::ObjectInstanceHandle theObject,
                              RTI::AttributeHandleValueMap const& theAttributeValues,
                              RTI::VariableLengthData const& theUserSuppliedTag) override {
    RTI::AttributeHandleValueMap values(theAttributeValues);
    _reflectAttributeValues(theObject, &values, theUserSuppliedTag);
  }
  void receiveInteraction(RTI::InteractionClassHandle theInteraction,
                          RTI::ParameterHandleValueMap const& theParameterValues,
                          RTI::VariableLengthData const& theUserSuppliedTag) override {
    RTI::ParameterHandleValueMap values(theParameterValues);
    _receiveInteraction(theInteraction, &values, theUserSuppliedTag);
  }
  void attributesInScope(RTI::ObjectInstanceHandle theObject,
                         RTI::AttributeHandleSet const& theAttributes) override {
    _attributesInScope(theObject, std::auto_ptr<RTI::AttributeHandleSet>(new RTI::AttributeHandleSet(theAttributes)));
  }
  void attributesOutOfScope(RTI::ObjectInstanceHandle theObject,
                            RTI::AttributeHandleSet const& theAttributes) override {
    _attributesOutOfScope(theObject,
                          std::auto_ptr<RTI::AttributeHandleSet>(new RTI::AttributeHandleSet(theAttributes)));
  }
  void timeAdvanceGrant(RTI::LogicalTime const& theTime) override { _timeAdvanceGrant(theTime); }
  void timeRegulationEnabled(RTI::LogicalTime const& theTime) override { _timeRegulationEnabled(theTime); }
  void timeConstrainedEnabled(RTI::LogicalTime const& theTime) override { _timeConstrainedEnabled(theTime); }
  void objectInstanceNameReservationSucceeded(std::wstring const& theObjectInstanceName) override {
    _objectInstanceNameReservationSucceeded(theObjectInstanceName);
  }
  void objectInstanceNameReservationFailed(std::wstring const& theObjectInstanceName) override {
    _objectInstanceNameReservationFailed(theObjectInstanceName);
  }
  void synchronizationPointRegistrationSucceeded(std::wstring const& label) override {
    _synchronizationPointRegistrationSucceeded(label);
  }
  void synchronizationPointRegistrationFailed(std::wstring const& label,
                                              RTI::SynchronizationFailureReason reason) override {
    _synchronizationPointRegistrationFailed(label, reason);
  }
  void announceSynchronizationPoint(std::wstring const& label,
                                    RTI::VariableLengthData const& theUserSuppliedTag) override {
    _announceSynchronizationPoint(label, theUserSuppliedTag);
  }
  void federationSynchronized(std::wstring const& label) override { _federationSynchronized(label); }
};

#pragma GCC diagnostic pop
